#pragma once

#include <cstdint>

#include "platform/application.h"

namespace shell {

// Decides, message by message, whether user input ends the saver: a key going
// down or up, a mouse button press, a real loss of activation, or a
// horizontal pointer move of more than 5 pixels from where the pointer was
// when the saver appeared. Vertical moves, button releases and the wheel
// never end it, and the first three messages of any kind (timer ticks
// included) can't end it by pointer movement.
class SaverInputHook {
public:
    explicit SaverInputHook(int startCursorX) : startCursorX_(startCursorX) {}

    bool Ends(const platform::Message& message);

    std::uint8_t MessageCount() const { return messageCount_; }

private:
    int startCursorX_;
    std::uint8_t messageCount_ = 0;  // counted up to 5, then held
    // The window manager moves the focus about while the window appears; only
    // a loss after the window has first had the focus is the user's doing.
    bool hadFocus_ = false;
};

}  // namespace shell
