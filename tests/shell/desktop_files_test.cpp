// XScreenSaver's settings entry against the command line it writes: what it
// names is what the parser takes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace shell {
namespace {

std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(KXORB_SOURCE_DIR) + "/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Every choice of the settings entry, as XScreenSaver puts it on the command
// line after --root: a number at its default and an empty text put nothing
// there, so the check gives those a value from their range.
TEST(XScreenSaverEntry, EveryChoiceIsAnOptionTheProgramTakes) {
    const std::string xml = ReadSource("shell/desktop/kxorb-saver.xml");
    ASSERT_FALSE(xml.empty());
    const std::regex element("<(number|boolean|option|file|string|command)\\b[^>]*>");
    const std::regex arg("\\barg(-set|-unset)?=\"([^\"]*)\"");
    const std::regex fallback("\\b(default|low)=\"([^\"]*)\"");
    const std::regex id("\\bid=\"([^\"]*)\"");
    int choices = 0;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), element); it != std::sregex_iterator(); ++it) {
        const std::string tag = it->str();
        std::smatch match;
        if (!std::regex_search(tag, match, arg)) continue;
        std::string line = match[2];
        const auto percent = line.find('%');
        if (percent != std::string::npos) {
            std::smatch value, name;
            std::string sample = "/home/me/Pictures";
            if (std::regex_search(tag, value, fallback))
                sample = value[2];
            else if (std::regex_search(tag, name, id) && name[1] == "release")
                sample = "2030-05-19";
            line.replace(percent, 1, sample);
        }
        SCOPED_TRACE(tag);
        std::vector<std::string> arguments = {"--root"};
        for (const std::string& word : Words(line)) arguments.push_back(word);
        const ParseResult result = ParseCommandLine(arguments);
        EXPECT_TRUE(result.ok) << line << ": " << result.error;
        EXPECT_EQ(result.options.action, Action::Saver) << line;
        ++choices;
    }
    // The frame rate, the fps, sound, the picture delay, folder and date,
    // pictures and countdown, and 8 colours for each of three parts.
    EXPECT_GE(choices, 35);
}

}  // namespace
}  // namespace shell
