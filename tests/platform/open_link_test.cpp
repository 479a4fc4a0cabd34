#include "platform/open_link.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

// A stand-in xdg-open first on PATH that writes the arguments it was given,
// one a line, so the test sees exactly what reached it.
class OpenLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kxorb-open-XXXXXX";
        dir_ = mkdtemp(pattern);
        log_ = dir_ + "/args";
        const std::string script = dir_ + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << log_
                              << ".tmp\"\nmv \"" << log_ << ".tmp\" \"" << log_ << "\"\n";
        chmod(script.c_str(), 0755);
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // The opener runs detached: wait for its record.
    std::string Received() {
        for (int i = 0; i < 200; ++i) {
            std::ifstream in(log_);
            if (in) {
                std::stringstream text;
                text << in.rdbuf();
                return text.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "(nothing)";
    }
    std::string dir_, log_, oldPath_;
};

TEST_F(OpenLinkTest, PassesTheAddressAsOneArgumentNeverThroughAShell) {
    const std::string addresses[] = {
        "https://kxorb.example.org/",
        "mailto:saver@kxorb.example.org",
        // Shell syntax stays text: nothing is run, nothing is split.
        "https://example.org/a b;touch /tmp/kxorb-open-injected$(id)`id`&x=|y",
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        unlink(log_.c_str());
        EXPECT_TRUE(OpenLink(address));
        EXPECT_EQ(Received(), address + "\n");
    }
    EXPECT_NE(access("/tmp/kxorb-open-injected", F_OK), 0);
}

TEST_F(OpenLinkTest, ReportsAMissingOpener) {
    setenv("PATH", "/nonexistent", 1);
    EXPECT_FALSE(OpenLink("https://kxorb.example.org/"));
}

}  // namespace
}  // namespace platform
