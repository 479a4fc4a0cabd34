#pragma once

#include <cstdint>

#include "platform/application.h"

namespace shell {

// Decides, message by message, whether user input ends the saver: a key going
// down or up, a mouse button press, a real loss of activation, or a pointer
// move of more than 5 pixels, across or up and down, from where the pointer
// was when the saver appeared. (A rule for sideways moves alone leaves a user
// who nudges the mouse forward looking at a saver that seems hung.) Button
// releases and the wheel never end it, and the first three messages of any
// kind (timer ticks included) can't end it by pointer movement.
class SaverInputHook {
public:
    SaverInputHook(int startCursorX, int startCursorY) : startCursorX_(startCursorX), startCursorY_(startCursorY) {}

    bool Ends(const platform::Message& message);

    std::uint8_t MessageCount() const { return messageCount_; }

private:
    int startCursorX_;
    int startCursorY_;
    std::uint8_t messageCount_ = 0;  // counted up to 5, then held
    // The window manager moves the focus about while the window appears; only
    // a loss after the window has first had the focus is the user's doing.
    bool hadFocus_ = false;
};

}  // namespace shell
