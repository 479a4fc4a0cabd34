// Writes the manual page from its text and the program's option table, so
// that the page lists exactly the options --help does:
//   write_manual_page PAGE_TEXT OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/command_line.h"
#include "shell/manual_page.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_manual_page PAGE_TEXT OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || text.str().find(shell::kManualOptionsMark) == std::string::npos) {
        std::fprintf(stderr, "write_manual_page: %s: cannot read it, or it has no line for the options\n", argv[1]);
        return 1;
    }
    const std::vector<shell::OptionEntry> entries = shell::OptionEntries();
    for (const std::string& name : shell::NotesWithoutOption(entries)) {
        std::fprintf(stderr, "write_manual_page: a note for --%s, which is no option\n", name.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << shell::ManualPage(text.str(), entries);
    out.close();
    if (!out) {
        std::fprintf(stderr, "write_manual_page: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
