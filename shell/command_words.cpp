/*
 * Reads the command once, character by character, growing one word and storing it at each blank
 * outside quotes and at the end.
 */
#include "shell/command_words.h"

namespace shell {

std::optional<std::vector<std::string>> SplitCommandWords(const std::string& command) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (const char c : command) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '\'' || c == '"') {
            // A quote may open in the middle of a word: a'b c'd gives the single word ab cd.
            quote = c;
            inWord = true;  // '' is an empty word of its own
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quote) return std::nullopt;
    if (inWord) words.push_back(word);
    if (words.empty()) return std::nullopt;
    return words;
}

}  // namespace shell
