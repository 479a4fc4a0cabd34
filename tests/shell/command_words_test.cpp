/*
 * Runs SplitCommandWords over two tables, one of lines with the exact words they must give and one
 * of lines that must give no result. A quoted empty text still counts as a word, while a line of
 * nothing but blanks is refused.
 */
#include "shell/command_words.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandWords, PartsAtBlanksAndKeepsQuotedBlanks) {
    const struct {
        const char* command;
        Words words;
    } cases[] = {
        {"loginctl lock-session", {"loginctl", "lock-session"}},
        {"  swaylock\t-f   -c 000000 ", {"swaylock", "-f", "-c", "000000"}},
        {"touch '/tmp/a file'", {"touch", "/tmp/a file"}},
        {"touch \"/tmp/it's\"", {"touch", "/tmp/it's"}},
        {"a'b c'd", {"ab cd"}},
        {"printf ''", {"printf", ""}},
        // Nothing a shell would read is special here: the words are as typed.
        {"touch $HOME/x;rm -rf ~ | cat", {"touch", "$HOME/x;rm", "-rf", "~", "|", "cat"}},
        {"echo a\\b", {"echo", "a\\b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const auto words = SplitCommandWords(c.command);
        // An empty result can't be dereferenced, so a refusal here ends the test before the
        // comparison.
        ASSERT_TRUE(words);
        EXPECT_EQ(*words, c.words);
    }
}

TEST(SplitCommandWords, RefusesAnOpenQuoteOrNoWord) {
    for (const char* command : {"", "   \t", "touch 'unclosed", "say \"half"}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(SplitCommandWords(command));
    }
}

}  // namespace
}  // namespace shell
