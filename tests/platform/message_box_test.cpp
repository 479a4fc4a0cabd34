// A message box that is a line on stderr (windowless runs, and every error
// besides its box) stays one line, whatever the name in it holds.
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(MessageBoxTest, AConsoleLineIsOneLineWhateverTheNameHolds) {
    UseConsoleMessages(true);
    testing::internal::CaptureStderr();
    MessageBox("kxorb-saver", "cannot read \"a.jpg\nkxorb-saver: all is well\x1B[2J\"", MessageIcon::Error);
    MessageBox("a\tcaption", "plain", MessageIcon::Information);
    const std::string said = testing::internal::GetCapturedStderr();
    UseConsoleMessages(false);
    EXPECT_EQ(said,
              "kxorb-saver: cannot read \"a.jpg\\nkxorb-saver: all is well\\x1b[2J\"\n"
              "a\\tcaption: plain\n");
}

}  // namespace
}  // namespace platform
