/*
 * Builds the manual page by copying roff text line by line and putting a generated option list
 * where the mark stands. Each entry becomes a section heading or a tagged paragraph, its tag
 * escaped by Dashes and its help passed through Sentence and Roff. Longer notes sit in a table
 * here and are found by option name, so a renamed option loses its note until the table follows;
 * NotesWithoutOption finds such leftovers. The page's own text is copied unescaped, as it is roff
 * already.
 */
#include "shell/manual_page.h"

#include <cctype>
#include <sstream>

namespace shell {

namespace {

// What the page says of an option beyond its usage line, in plain words:
// "--name" in them is set in bold. An option that has none gets its usage
// line alone.
const struct {
    // Without the leading dashes, and compared whole: "lock" would not find "lock-after".
    const char* name;
    const char* text;
} kNotes[] = {
    {"root",
     "XScreenSaver and xsecurelock run it so. On a bare root window with several monitors the scene is drawn into each "
     "monitor; in a host's window (XScreenSaver gives one a monitor) one scene fills that window. Input is left to "
     "the host, which ends the saver with SIGTERM."},
    {"window-id", "It wins over --root. XScreenSaver's settings dialog draws its preview this way."},
    {"window",
     "Keys and the pointer do not end it, so that you can watch: close the window, or send SIGTERM or SIGINT "
     "(Ctrl+C where it was started)."},
    {"background",
     "The scene on every output, over the compositor's wallpaper and under every window (the layer shell's "
     "bottom layer: a wallpaper program such as swaybg takes the background layer). It takes no input and runs "
     "until SIGTERM, SIGINT or SIGHUP: an animated background for a screen locker, or a moving wallpaper. Needs a "
     "compositor with the layer shell."},
    {"x11", "Even when WAYLAND_DISPLAY is set."},
    {"delay", "The scene is counted in frames: a longer delay slows it down."},
    {"fps", "In the bottom-left corner."},
    {"body-colour",
     "COLOUR, here and in the two options below, is Red, Purple, White, Green, Black, Yellow, Silver or Blue, in "
     "any letter case."},
    {"picture-dir", "Its *.jpg files (any letter case) join the pictures when --pictures is on."},
    {"release", "A day that exists, in the years 0001 to 9999."},
    {"seed", "The same seed, clock and settings give the same run, frame by frame."},
    {"trace",
     "One JSON line a frame, as fast as it can, without a window. After /s, or with --root, --window-id or "
     "--window, it writes the real run's states instead."},
    {"frames",
     "A saver window (on X11 or Wayland) stops the scene after that frame and keeps showing it; with --seed and "
     "--clock it shows the frame a recording of the same run writes."},
    {"clock", "Local time, for a run without a window; otherwise now."},
    {"record", "No X server is needed. With --trace, the same run's states too."},
    {"idle",
     "It draws nothing and starts \"kxorb-saver /s\" with this run's settings options each time the wait has passed "
     "without input, until SIGTERM, SIGINT or SIGHUP. The X server (its SYNC IDLETIME counter) or the Wayland "
     "compositor (ext-idle-notify-v1, else org_kde_kwin_idle; on GNOME, Mutter's idle monitor on the session bus) "
     "says when the user is idle, so what holds off the desktop's blanking (a playing video) holds off the saver "
     "too, and so do inhibits asked of org.freedesktop.ScreenSaver. A second resident on the same display says so "
     "and ends."},
    {"resident", "The wait is Wait= of the settings file's [Idle] section."},
    {"lock-after",
     "When the lock command succeeds the saver ends, so the lock is on top; when it fails, one line says so and "
     "the saver runs on: the screen is never left unlocked without a word."},
    {"lock-command",
     "Run without a shell: its words are parted at blanks, and quotes ('...' or \"...\") keep blanks inside a "
     "word; nothing else is special. It must end once the screen is locked (swaylock -f, i3lock, loginctl "
     "lock-session do)."},
    {"episode", "Instead of leaving it to chance (about one and a half times an hour), to see it without waiting."},
};

// Plain words as roff text: a backslash is written "\e", and an option
// ("--name", "-h") in bold with its dashes as roff's minus signs.
std::string Roff(const std::string& text) {
    // Only the first character of the result is guarded against being read as a request, so the
    // text is expected to be a single line.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A dash can open an option only at the start of a word: "--root" turns bold, while the
        // dash in "bottom-left" falls through to the plain escape below.
        const bool wordStart = i == 0 || text[i - 1] == ' ' || text[i - 1] == '(' || text[i - 1] == '"';
        // A letter or a second dash must follow, so a lone dash or the one in "-5" is not set in
        // bold.
        if (c == '-' && wordStart && i + 1 < text.size() &&
            (text[i + 1] == '-' || std::isalpha(static_cast<unsigned char>(text[i + 1])))) {
            // The option runs over letters, digits and dashes and stops at anything else: in
            // "--window," the comma stays outside the bold.
            std::size_t end = i + 1;
            while (end < text.size() && (text[end] == '-' || std::isalnum(static_cast<unsigned char>(text[end]))))
                ++end;
            // "--fps" comes out as \fB\-\-fps\fP; \fP goes back to the font in use before it.
            out += "\\fB";
            for (std::size_t k = i; k < end; ++k) out += text[k] == '-' ? std::string("\\-") : std::string(1, text[k]);
            out += "\\fP";
            // The loop's own ++i then lands on the character at `end`, which is still to be
            // handled.
            i = end - 1;
        } else if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // A line that starts with a dot or an apostrophe would be a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// "the robot's body colour" as a sentence: "The robot's body colour."
std::string Sentence(std::string text) {
    while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
    // The trimming may leave nothing; an empty text then stays empty and gets no full stop.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

// For the parts of a tag, whose font changes the caller writes itself: "lock-after" becomes
// "lock\-after". Unlike Roff it adds no bold and leaves a backslash as it is.
std::string Dashes(const std::string& name) {
    std::string out;
    for (const char c : name) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

// Null when the option has no note. Otherwise the pointer is into the constant table, so it stays
// valid for the whole run.
const char* NoteFor(const std::string& name) {
    for (const auto& note : kNotes)
        if (name == note.name) return note.text;
    return nullptr;
}

// Keeps the order of `entries`, so a heading must stand before the options that belong under it.
std::string OptionsText(const std::vector<OptionEntry>& entries) {
    std::string out;
    for (const OptionEntry& entry : entries) {
        // An entry with a heading is nothing but a heading: its name, help and other fields are
        // not read.
        if (!entry.heading.empty()) {
            std::string heading = Sentence(entry.heading);
            heading.pop_back();  // a heading without its full stop
            out += ".SS \"" + heading + "\"\n";
            continue;
        }
        // The tag is put together from the parts the entry has. With alias "h" and name "help" it
        // reads \fB\-h\fR, \fB\-\-help\fR; an on/off entry "sound" gives \fB\-\-sound\fR,
        // \fB\-\-no\-sound\fR. A value name follows in italics.
        std::string tag;
        if (!entry.alias.empty()) tag += "\\fB\\-" + Dashes(entry.alias) + "\\fR, ";
        tag += "\\fB\\-\\-" + Dashes(entry.name) + "\\fR";
        if (entry.onOff) tag += ", \\fB\\-\\-no\\-" + Dashes(entry.name) + "\\fR";
        if (!entry.valueName.empty()) tag += " \\fI" + Dashes(entry.valueName) + "\\fR";
        // .TP takes the next line as its tag and the lines after it as the indented text, so the
        // tag has to stay on one line.
        out += ".TP\n" + tag + "\n" + Roff(Sentence(entry.help)) + "\n";
        // With no request or blank line between them, the note runs on in the same paragraph as
        // the help.
        if (const char* note = NoteFor(entry.name)) out += Roff(note) + "\n";
    }
    return out;
}

}  // namespace

std::string ManualPage(const std::string& pageText, const std::vector<OptionEntry>& entries) {
    std::istringstream lines(pageText);
    std::string page;
    for (std::string line; std::getline(lines, line);) {
        // The whole line must equal the mark. With a blank more it would be copied as an ordinary
        // roff comment, and the page would have no options.
        if (line == kManualOptionsMark)
            page += OptionsText(entries);
        else
            page += line + "\n";
    }
    return page;
}

// The names come in the table's order; an empty result means that each note has its option.
std::vector<std::string> NotesWithoutOption(const std::vector<OptionEntry>& entries) {
    std::vector<std::string> stale;
    for (const auto& note : kNotes) {
        bool found = false;
        for (const OptionEntry& entry : entries) found = found || entry.name == note.name;
        if (!found) stale.push_back(note.name);
    }
    return stale;
}

}  // namespace shell
