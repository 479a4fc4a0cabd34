/*
 * Checks which display system a run is sent to. Parsed turns real arguments into Options, and
 * ChooseDisplayHost gets them together with the values of WAYLAND_DISPLAY and DISPLAY as plain
 * strings, so the tests do not depend on the desktop they run on. The answer carries a host and a
 * problem text, and the host counts only while that text is empty.
 */
#include "shell/display_host.h"

#include <gtest/gtest.h>

#include "shell/command_line.h"

namespace shell {
namespace {

// EXPECT_TRUE rather than ASSERT_TRUE, because the fatal form returns without a value and does not
// compile in a function that returns one.
Options Parsed(const std::vector<std::string>& arguments) {
    const ParseResult parsed = ParseCommandLine(arguments);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    return parsed.options;
}

TEST(ChooseDisplayHost, FollowsTheDisplaysAndTheSwitches) {
    struct Case {
        std::vector<std::string> arguments;
        const char* wayland;  // WAYLAND_DISPLAY, null: unset
        const char* x11;      // DISPLAY
        DisplayHost host;
        bool problem;
    };
    // An empty variable counts like an unset one: "" for WAYLAND_DISPLAY with ":0" for DISPLAY
    // gives X11, the same as null does.
    const Case cases[] = {
        // /s and --window: Wayland where it is, else X11; --x11 forces X11.
        {{"/s"}, "wayland-1", ":0", DisplayHost::kWayland, false},
        {{"/s"}, "wayland-1", nullptr, DisplayHost::kWayland, false},
        {{"/s"}, nullptr, ":0", DisplayHost::kX11, false},
        {{"/s"}, "", ":0", DisplayHost::kX11, false},
        {{"--window"}, "wayland-1", ":0", DisplayHost::kWayland, false},
        {{"/s", "--x11"}, "wayland-1", ":0", DisplayHost::kX11, false},
        {{"--window", "--x11"}, "wayland-1", ":0", DisplayHost::kX11, false},
        // Neither display: one line naming both.
        {{"/s"}, nullptr, nullptr, DisplayHost::kX11, true},
        {{"/s"}, "", "", DisplayHost::kX11, true},
        // XScreenSaver's hosting stays X11 on a Wayland desktop.
        {{"--root"}, "wayland-1", ":0", DisplayHost::kX11, false},
        {{"--window-id", "0x2a"}, "wayland-1", ":0", DisplayHost::kX11, false},
        // The background layer is Wayland's alone.
        {{"--background"}, "wayland-1", nullptr, DisplayHost::kWayland, false},
        {{"--background"}, nullptr, ":0", DisplayHost::kX11, true},
        {{"--background", "--x11"}, "wayland-1", ":0", DisplayHost::kX11, true},
        // The dialog is an X11 program.
        {{"/c"}, "wayland-1", ":0", DisplayHost::kX11, false},
        {{"/c"}, "wayland-1", nullptr, DisplayHost::kX11, true},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.arguments) line += a + " ";
        // A null pointer must not be added to a std::string, so unset variables are replaced by a
        // word.
        SCOPED_TRACE(line + "WAYLAND_DISPLAY=" + (c.wayland ? c.wayland : "(unset)") +
                     " DISPLAY=" + (c.x11 ? c.x11 : "(unset)"));
        const HostChoice choice = ChooseDisplayHost(Parsed(c.arguments), c.wayland, c.x11);
        EXPECT_EQ(choice.problem.empty(), !c.problem) << choice.problem;
        // The host in a row with a problem is only a filler and is not compared.
        if (!c.problem) {
            EXPECT_EQ(choice.host, c.host);
        }
    }
}

TEST(ChooseDisplayHost, SaysWhatIsMissing) {
    const std::string neither = ChooseDisplayHost(Parsed({"/s"}), nullptr, nullptr).problem;
    EXPECT_NE(neither.find("WAYLAND_DISPLAY"), std::string::npos) << neither;
    // "DISPLAY" alone would already be found inside "WAYLAND_DISPLAY", so the text after it is
    // part of the search.
    EXPECT_NE(neither.find("DISPLAY (X11)"), std::string::npos) << neither;
    EXPECT_EQ(neither.find('\n'), std::string::npos);
    const std::string dialog = ChooseDisplayHost(Parsed({"/c"}), "wayland-1", nullptr).problem;
    EXPECT_NE(dialog.find("X11"), std::string::npos) << dialog;
    EXPECT_NE(dialog.find("XWayland"), std::string::npos) << dialog;
}

}  // namespace
}  // namespace shell
