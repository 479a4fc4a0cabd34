/*
 * Judges each message by the pointer's start position, the count of earlier messages and whether
 * the window has had the focus.
 */
#include "shell/saver_input_hook.h"

#include <cstdlib>

namespace shell {

bool SaverInputHook::Ends(const platform::Message& message) {
    using platform::MessageKind;
    bool end = false;
    if (message.kind == MessageKind::MouseMove && messageCount_ > 2) {
        // Exactly 5 pixels off on either axis goes on; 6 ends the saver.
        end = std::abs(message.x - startCursorX_) > 5 || std::abs(message.y - startCursorY_) > 5;
    } else {
        switch (message.kind) {
            case MessageKind::KeyDown:
            case MessageKind::KeyUp:
            case MessageKind::ButtonDown: end = true; break;
            case MessageKind::Activation:
                // An x of 0 is the loss of activation.
                if (message.x == 0)
                    end = hadFocus_;
                else
                    hadFocus_ = true;
                break;
            default: break;
        }
    }
    if (messageCount_ < 5) ++messageCount_;
    return end;
}

}  // namespace shell
