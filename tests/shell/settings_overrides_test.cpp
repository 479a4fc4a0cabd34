/*
 * Tests that options given on the command line replace the settings loaded from a file and leave
 * the others as they were. Two copies of the same loaded settings are made: one goes through
 * ApplyOverrides, the other is edited by hand to the expected result. Comparing them whole also
 * catches a change to a field that the case never mentions. The last test starts from typed
 * arguments, so it covers the parser and the overrides together.
 */
#include "shell/settings_overrides.h"

#include <gtest/gtest.h>

#include <ostream>

namespace config {
// Failure messages show the settings as the file's keys.
void PrintTo(const Settings& s, std::ostream* out) {
    *out << "{Body=" << s.colBody << " Head=" << s.colHead << " Other=" << s.colOther << " Month=" << s.relMonth
         << " Day=" << s.relDay << " Year=" << s.relYear << " Delay=" << s.pictDelay << " CountDown=" << s.countDown
         << " Sound=" << s.sound << " Picture Directory=" << s.pictureDirectory << " UsePics=" << s.usePics << "}";
}
}  // namespace config

namespace shell {
namespace {

// Settings as a file could hold them, none at its default, so that a value
// the line does not give is seen to stay.
config::Settings Loaded() {
    config::Settings settings;
    settings.colBody = 4;
    settings.colHead = 5;
    settings.colOther = 1;
    // Month and day are list indexes from 0, so 10 and 3 stand for the 4th of November.
    settings.relMonth = 10;
    settings.relDay = 3;
    settings.relYear = "2031";
    settings.pictDelay = 45;
    // Countdown and sound are off and pictures on, the opposite of what the cases below ask for,
    // so that an override that does nothing is noticed.
    settings.countDown = false;
    settings.sound = false;
    settings.pictureDirectory = "/srv/pictures";
    settings.usePics = true;
    return settings;
}

TEST(ApplyOverrides, ChangesWhatTheLineGivesAndNothingElse) {
    struct Case {
        const char* name;
        // Plain function pointers suffice because the lambdas capture nothing. The first fills in
        // fresh Options, the second edits the expected settings.
        void (*give)(Options&);
        void (*expect)(config::Settings&);  // applied to Loaded()
    };
    const Case cases[] = {
        {"nothing given", [](Options&) {}, [](config::Settings&) {}},
        {"colours",
         [](Options& o) {
             // Colour 0 is a value like the others: it must replace the loaded 4 and not be taken
             // for a colour that wasn't given.
             o.bodyColour = 0;
             o.headColour = 7;
             o.otherColour = 2;
         },
         [](config::Settings& s) {
             s.colBody = 0;
             s.colHead = 7;
             s.colOther = 2;
         }},
        {"one colour", [](Options& o) { o.headColour = 3; }, [](config::Settings& s) { s.colHead = 3; }},
        {"picture delay", [](Options& o) { o.pictureDelay = 5; }, [](config::Settings& s) { s.pictDelay = 5; }},
        {"pictures off", [](Options& o) { o.externalPictures = false; }, [](config::Settings& s) { s.usePics = false; }},
        {"picture folder", [](Options& o) { o.pictureDirectory = "/home/me/Pictures"; },
         [](config::Settings& s) { s.pictureDirectory = "/home/me/Pictures"; }},
        {"countdown on", [](Options& o) { o.countdown = true; }, [](config::Settings& s) { s.countDown = true; }},
        {"sound on", [](Options& o) { o.sound = true; }, [](config::Settings& s) { s.sound = true; }},
        // The month and the day become list indexes from 0, the year the
        // four places of its field.
        {"release date", [](Options& o) { o.releaseDate = CalendarDate{2030, 1, 31}; },
         [](config::Settings& s) {
             // 2030-01-31 becomes month 1 - 1 = 0 and day 31 - 1 = 30, while the year stays as it
             // is and turns into text.
             s.relYear = "2030";
             s.relMonth = 0;
             s.relDay = 30;
         }},
        {"release date, last day", [](Options& o) { o.releaseDate = CalendarDate{2099, 12, 1}; },
         [](config::Settings& s) {
             s.relYear = "2099";
             s.relMonth = 11;
             s.relDay = 0;
         }},
        {"release year below 1000", [](Options& o) { o.releaseDate = CalendarDate{999, 6, 15}; },
         [](config::Settings& s) {
             // The year is filled up with zeros on the left to four places, so 999 becomes 0999.
             s.relYear = "0999";
             s.relMonth = 5;
             s.relDay = 14;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New options for each case, so that nothing given in one case carries over into the next.
        Options options;
        c.give(options);
        config::Settings expected = Loaded();
        c.expect(expected);
        config::Settings settings = Loaded();
        ApplyOverrides(options, settings);
        EXPECT_EQ(settings, expected);
    }
}

// From the command line as typed to the settings a run takes.
TEST(ApplyOverrides, TakesTheParsedLine) {
    // The line mixes options that change settings with --root, which leaves no mark on the
    // expected settings. The 29th of February is a real date in 2028, a leap year.
    const ParseResult parsed =
        ParseCommandLine({"--root", "--body-colour", "yellow", "--picture-delay", "60", "--no-pictures",
                          "--picture-dir", "/media/usb", "--countdown", "--release", "2028-02-29", "--sound"});
    // Stops here with the parser's message, as the options of a line that failed to parse would
    // say nothing about the overrides.
    ASSERT_TRUE(parsed.ok) << parsed.error;
    config::Settings settings = Loaded();
    ApplyOverrides(parsed.options, settings);
    // Head and other colour aren't on the line and keep their loaded 5 and 1. Yellow is colour 5,
    // and 2028-02-29 gives month index 1 and day index 28.
    config::Settings expected = Loaded();
    expected.colBody = 5;
    expected.pictDelay = 60;
    expected.usePics = false;
    expected.pictureDirectory = "/media/usb";
    expected.countDown = true;
    expected.relYear = "2028";
    expected.relMonth = 1;
    expected.relDay = 28;
    expected.sound = true;
    EXPECT_EQ(settings, expected);
}

}  // namespace
}  // namespace shell
