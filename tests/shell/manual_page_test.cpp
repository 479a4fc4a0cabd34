// The manual page against the usage: the page the build writes lists the
// same options as --help, and its entries are made as roff wants them.
#include "shell/manual_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "shell/command_line.h"

namespace shell {
namespace {

// "--name", "-h", "--no-name" as they stand in a line.
std::set<std::string> OptionsIn(const std::string& text) {
    static const std::regex option("(^|[ ,(])(--?[a-z][a-z0-9-]*)");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        names.insert((*it)[2]);
    return names;
}

// The options of the usage's left column, after the switches.
std::set<std::string> UsageOptions(const std::string& usage) {
    std::istringstream lines(usage);
    std::set<std::string> names;
    bool inOptions = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("options", 0) == 0) inOptions = true;
        if (!inOptions || line.rfind("  -", 0) != 0) continue;
        const std::size_t gap = line.find("  ", 2);
        const std::set<std::string> found = OptionsIn(line.substr(2, gap == std::string::npos ? gap : gap - 2));
        names.insert(found.begin(), found.end());
    }
    return names;
}

// The options the page's OPTIONS section gives an entry (the line after
// ".TP"), with roff's minus signs and fonts taken off.
std::set<std::string> PageOptions(const std::string& page) {
    std::istringstream lines(page);
    std::set<std::string> names;
    bool inOptions = false, tag = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH", 0) == 0) inOptions = line == ".SH OPTIONS";
        if (!inOptions) continue;
        if (tag) {
            line = std::regex_replace(line, std::regex(R"(\\f[BIRP])"), "");
            line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
            const std::set<std::string> found = OptionsIn(line);
            names.insert(found.begin(), found.end());
        }
        tag = line == ".TP";
    }
    return names;
}

TEST(ManualPage, TheBuiltPageListsExactlyTheOptionsOfTheUsage) {
    std::ifstream in(std::string(KXORB_BINARY_DIR) + "/kxorb-saver.6");
    std::ostringstream page;
    page << in.rdbuf();
    ASSERT_FALSE(page.str().empty()) << "the build wrote no manual page";
    const std::set<std::string> usage = UsageOptions(UsageText());
    ASSERT_GT(usage.size(), 25u);
    EXPECT_TRUE(usage.count("--no-sound") && usage.count("-h") && usage.count("--window-id"));
    const std::set<std::string> listed = PageOptions(page.str());
    for (const std::string& name : usage) EXPECT_TRUE(listed.count(name)) << name << " is not in the manual page";
    for (const std::string& name : listed) EXPECT_TRUE(usage.count(name)) << name << " is in the page, not the usage";
}

TEST(ManualPage, MakesAnEntryOfEachRowInPlaceOfTheMark) {
    const std::vector<OptionEntry> entries = {
        {"runs without a window:", "", "", false, "", ""},
        {"", "window-id", "", false, "ID", "draw in that window (hex 0x...)"},
        {"", "help", "h", false, "", "print the usage and exit"},
        {"", "sound", "", true, "", "sound on or off"},
        {"", "frames", "", false, "N", "frames of a --trace run, C:\\ style"},
        {"", "date", "", false, "YYYY-MM-DD", ".dotted first"},
    };
    const std::string page =
        ManualPage(std::string(".SH OPTIONS\nbefore\n") + kManualOptionsMark + "\nafter\n", entries);
    const struct {
        const char* line;
    } expected[] = {
        {".SH OPTIONS\nbefore\n.SS \"Runs without a window\"\n"},
        {".TP\n\\fB\\-\\-window\\-id\\fR \\fIID\\fR\nDraw in that window (hex 0x...).\n"},
        {".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nPrint the usage and exit.\n"},
        {".TP\n\\fB\\-\\-sound\\fR, \\fB\\-\\-no\\-sound\\fR\nSound on or off.\n"},
        // An option in the words is bold, a backslash is roff's "\e".
        {"\nFrames of a \\fB\\-\\-trace\\fP run, C:\\e style.\n"},
        // A line never starts a request by accident.
        {"\\fIYYYY\\-MM\\-DD\\fR\n\\&.dotted first.\nafter\n"},
    };
    for (const auto& e : expected) EXPECT_NE(page.find(e.line), std::string::npos) << e.line << "\nin\n" << page;
    EXPECT_EQ(page.find(kManualOptionsMark), std::string::npos);
}

TEST(ManualPage, EveryNoteBelongsToAnOption) {
    EXPECT_TRUE(NotesWithoutOption(OptionEntries()).empty());
    std::vector<OptionEntry> withoutRoot = OptionEntries();
    for (auto it = withoutRoot.begin(); it != withoutRoot.end(); ++it)
        if (it->name == "root") {
            withoutRoot.erase(it);
            break;
        }
    EXPECT_EQ(NotesWithoutOption(withoutRoot), std::vector<std::string>{"root"});
}

}  // namespace
}  // namespace shell
