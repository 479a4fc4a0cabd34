/*
 * Pins down which window messages end the saver. A SaverInputHook gets the pointer's start
 * position, then one message at a time through Ends(), and what it answers depends on what came
 * before: the number of messages so far, and whether the window has had the focus. The cases
 * therefore feed whole sequences and judge the last message.
 */
#include "shell/saver_input_hook.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace shell {
namespace {

using platform::Message;
using platform::MessageKind;

// The default y equals the start height of the hooks below, so Move(x) is a purely horizontal
// move.
Message Move(int x, int y = 200) { return Message{MessageKind::MouseMove, x, y}; }
Message Of(MessageKind kind) { return Message{kind, 0, 0}; }
// For Activation the first number tells the direction: 0 is focus lost, 1 is focus gained.
Message FocusLost() { return Message{MessageKind::Activation, 0, 0}; }
Message FocusGained() { return Message{MessageKind::Activation, 1, 0}; }

TEST(SaverInputHook, EndsOnTheInputEventsOnly) {
    struct Case {
        std::string what;
        std::vector<Message> messages;  // the last one is the one judged
        bool ends;
    };
    const Message tick = Of(MessageKind::Timer);
    // Three ticks use up the messages during which moves are ignored, making the move the fourth.
    // Each axis is measured alone and must exceed 5 px: from (100, 200), Move(105, 195) is 5 and 5
    // and goes on, Move(105, 206) is 5 and 6 and ends.
    const Case cases[] = {
        {"key down", {Of(MessageKind::KeyDown)}, true},
        {"key up", {Of(MessageKind::KeyUp)}, true},
        {"button press", {Of(MessageKind::ButtonDown)}, true},
        {"button release alone", {Of(MessageKind::ButtonUp)}, false},
        {"wheel", {tick, tick, tick, Of(MessageKind::Wheel)}, false},
        {"timer tick", {Of(MessageKind::Timer)}, false},
        {"6 px right after three messages", {tick, tick, tick, Move(106)}, true},
        {"6 px left after three messages", {tick, tick, tick, Move(94)}, true},
        {"5 px is not enough", {tick, tick, tick, Move(105)}, false},
        {"10 px down", {tick, tick, tick, Move(100, 210)}, true},
        {"6 px up", {tick, tick, tick, Move(100, 194)}, true},
        {"3 px down is not enough", {tick, tick, tick, Move(100, 203)}, false},
        {"5 px across and 5 down is not enough", {tick, tick, tick, Move(105, 195)}, false},
        {"5 px across and 6 down", {tick, tick, tick, Move(105, 206)}, true},
        {"moves among the first three messages don't count", {tick, tick, Move(300)}, false},
        {"a far move counts from the fourth message", {tick, tick, Move(300), Move(300)}, true},
        {"focus changes while the window appears", {FocusLost()}, false},
        {"the first focus gained", {FocusLost(), FocusGained()}, false},
        {"a loss after the window had the focus", {FocusLost(), FocusGained(), FocusLost()}, true},
        {"regaining focus again", {FocusGained(), FocusGained()}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaverInputHook hook(100, 200);
        // Stops one short of the last message; a case with a single message skips the loop.
        for (std::size_t i = 0; i + 1 < c.messages.size(); ++i)
            ASSERT_FALSE(hook.Ends(c.messages[i])) << "message " << i;
        EXPECT_EQ(hook.Ends(c.messages.back()), c.ends);
    }
}

// Eight messages give counts of 1, 2, 3, 4, 5, 5, 5, 5.
TEST(SaverInputHook, CountsMessagesUpToFiveAndHolds) {
    SaverInputHook hook(0, 0);
    for (int i = 1; i <= 8; ++i) {
        hook.Ends(Of(MessageKind::Other));
        EXPECT_EQ(hook.MessageCount(), i < 5 ? i : 5);
    }
}

TEST(SaverInputHook, MeasuresFromTheStartPositionNotTheLastMove) {
    SaverInputHook hook(500, 200);
    for (int i = 0; i < 3; ++i) hook.Ends(Of(MessageKind::Timer));
    // Creeping 4 px at a time still ends once the total passes 5.
    EXPECT_FALSE(hook.Ends(Move(504)));
    // Only 4 px from the last move, but 8 px from the start at 500.
    EXPECT_TRUE(hook.Ends(Move(508)));
}

}  // namespace
}  // namespace shell
