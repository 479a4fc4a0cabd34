#include "shell/host_table.h"

#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/display_host.h"

namespace shell {
namespace {

constexpr SaverHost kEveryHost[] = {SaverHost::FullScreen, SaverHost::Window, SaverHost::Root,
                                    SaverHost::WindowId, SaverHost::Background};

TEST(HostTable, EveryHostHasOneRow) {
    for (SaverHost host : kEveryHost) {
        int rows = 0;
        for (const HostRow& row : kHosts) rows += row.host == host ? 1 : 0;
        EXPECT_EQ(rows, 1) << HostOf(host).name;
        EXPECT_EQ(HostOf(host).host, host);
    }
    EXPECT_EQ(std::size(kHosts), std::size(kEveryHost));
}

// The rows say what the program does with each host: the command line that
// asks for it, the server it is drawn on, whether it takes the lock.
TEST(HostTable, RowsAreWhatTheRunsDo) {
    for (const HostRow& row : kHosts) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> arguments = {row.name};
        if (row.host == SaverHost::WindowId) arguments.push_back("0x2a");
        const ParseResult parsed = ParseCommandLine(arguments);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        EXPECT_EQ(parsed.options.host, row.host);
        // With both displays there, a host that may use either draws on Wayland.
        const HostChoice both = ChooseDisplayHost(parsed.options, "wayland-1", ":0");
        EXPECT_TRUE(both.problem.empty()) << both.problem;
        EXPECT_EQ(both.host, row.server == HostServer::kX11 ? DisplayHost::kX11 : DisplayHost::kWayland);
        // Only X11: a Wayland-only host can't run.
        const HostChoice x11 = ChooseDisplayHost(parsed.options, nullptr, ":0");
        EXPECT_EQ(x11.problem.empty(), row.server != HostServer::kWayland) << x11.problem;
        // The saver's input rule is for a run that takes the screen and the lock.
        if (row.input == HostInput::kSaverRule) {
            EXPECT_TRUE(row.takesLock);
        }
        // A host's window is never ours to lock.
        if (row.inHostWindow) {
            EXPECT_FALSE(row.takesLock);
        }
    }
}

}  // namespace
}  // namespace shell
