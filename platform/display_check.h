#pragma once

#include <string>

namespace platform {

// Checks that the X display can be opened and offers a GLX visual with
// 24-bit RGB colour, double buffering and a depth buffer of at least 16 bits.
// Returns an empty string when it does, else one line saying what is missing.
// On success the connection is handed to FLTK, so that the GL driver it
// loaded is not loaded a second time.
std::string CheckDisplayForGl();

}  // namespace platform
