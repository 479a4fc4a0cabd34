// The rules the dialog's controls keep whatever the widgets, and the
// settings value shown in them and read back.
#include "dialog/settings_controls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/dialog/fake_settings_controls.h"
#include "tests/config/print_settings.h"
#include "tests/support/scratch_dir.h"

namespace dialog {
using support::ScratchDir;
using support::WriteFile;
namespace {

// An index outside the list is not ignored: it clears the selection, and ItemIndex then gives -1.
// The rows sit on both sides of the limits, so ColBody takes 7 and not 8, RelMonth 11 and not 12,
// RelDay 30 and not 31. Indexes count from 0, which makes 30 the thirty-first day.
TEST(SettingsControls, ListsTakeOnlyTheirOwnIndexes) {
    struct Case {
        ChoiceList list;
        int index;
        int selected;
    };
    const Case cases[] = {
        {ChoiceList::ColBody, 0, 0},   {ChoiceList::ColBody, 7, 7},   {ChoiceList::ColBody, 8, -1},
        {ChoiceList::ColHead, -1, -1}, {ChoiceList::ColOther, 9, -1}, {ChoiceList::RelMonth, 11, 11},
        {ChoiceList::RelMonth, 12, -1}, {ChoiceList::RelDay, 30, 30}, {ChoiceList::RelDay, 31, -1},
        {ChoiceList::RelDay, -2147483647 - 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.list)) + " " + std::to_string(c.index));
        FakeSettingsControls controls;
        // Item 3 is valid in each of these lists, so a -1 afterwards must come from the second
        // call. RelDay goes 3, then 31, then reads -1; a control that merely ignored bad indexes
        // would still read 3.
        controls.SelectItem(c.list, 3);
        controls.SelectItem(c.list, c.index);
        EXPECT_EQ(controls.ItemIndex(c.list), c.selected);
    }
}

// Unlike the lists, the delay pulls a bad position to the nearer end of 5 to 60: 4 and -1 become
// 5, 61 and the largest int become 60. The control therefore has a usable value after any of these
// calls.
TEST(SettingsControls, TheDelayStaysWithinItsRange) {
    const std::pair<int, int> cases[] = {{5, 5}, {60, 60}, {4, 5}, {0, 5}, {-1, 5}, {61, 60}, {2147483647, 60}, {33, 33}};
    for (const auto& [position, kept] : cases) {
        SCOPED_TRACE(position);
        FakeSettingsControls controls;
        controls.SetPictDelayPosition(position);
        EXPECT_EQ(controls.PictDelayPosition(), kept);
    }
}

// The field only cuts to length here; it does not judge what the characters are, so "abcd" and
// "-199" stay and "20245" loses its last digit. Text set by the program can thus be something that
// typing into the field would refuse.
TEST(SettingsControls, TheYearFieldKeepsFourPlacesAsTheyAre) {
    // The literals with a euro sign are split before "cd" and "c" because a hex escape runs on
    // through every hex digit: written together, the c and d would become part of \xAC.
    const std::pair<std::string, std::string> cases[] = {
        {"1999", "1999"}, {"", ""},         {"12", "12"},         {"20245", "2024"},
        {"abcd", "abcd"}, {"19a9", "19a9"}, {"-199", "-199"},     {" 1 2", " 1 2"},
        // Four characters, not four bytes: a UTF-8 sequence stays whole.
        {"\xC3\xA9t\xC3\xA9s", "\xC3\xA9t\xC3\xA9s"}, {"ab\xE2\x82\xAC" "cd", "ab\xE2\x82\xAC" "c"},
    };
    for (const auto& [text, kept] : cases) {
        SCOPED_TRACE("[" + text + "]");
        FakeSettingsControls controls;
        controls.SetRelYearText(text);
        EXPECT_EQ(controls.RelYearText(), kept);
    }
}

// Each pair of switches is tried from all enabled and from all disabled, eight runs in all. A rule
// that only ever enabled, or only ever disabled, would pass from one start and fail from the
// other.
TEST(SettingsControls, EnablingFollowsUseDirAndCountDown) {
    struct Case {
        bool cd;
        bool useDir;
    };
    const Case cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const bool startEnabled : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("CD ") + (c.cd ? "on" : "off") + ", UseDir " +
                         (c.useDir ? "on" : "off") + ", controls " + (startEnabled ? "enabled" : "disabled"));
            FakeSettingsControls controls;
            // The cast relies on the six controls checked below having the values 0 to 5; a
            // further dependent control needs a higher bound here and its own check.
            for (int i = 0; i < 6; ++i) controls.SetEnabled(static_cast<DependentControl>(i), startEnabled);
            controls.SetChecked(CheckBox::CD, c.cd);
            controls.SetChecked(CheckBox::UseDir, c.useDir);
            EnableDependentControls(controls);
            EXPECT_EQ(controls.Enabled(DependentControl::DirectoryList), c.useDir);
            EXPECT_EQ(controls.Enabled(DependentControl::PictureCount), c.useDir);
            EXPECT_EQ(controls.Enabled(DependentControl::ReleaseDateLabel), c.cd);
            EXPECT_EQ(controls.Enabled(DependentControl::RelMonth), c.cd);
            EXPECT_EQ(controls.Enabled(DependentControl::RelDay), c.cd);
            EXPECT_EQ(controls.Enabled(DependentControl::RelYear), c.cd);
            // The rule reads the two check boxes and must leave them alone, or showing settings
            // would alter the values later read back.
            EXPECT_EQ(controls.Checked(CheckBox::CD), c.cd);
            EXPECT_EQ(controls.Checked(CheckBox::UseDir), c.useDir);
        }
    }
}

TEST(DirectoryList, TheFileListFollowsOnlyARealChange) {
    ScratchDir dir;
    WriteFile(dir / "one.jpg", "");
    std::filesystem::create_directory(dir / "other");
    WriteFile(dir / "other/two.jpg", "");
    FakeSettingsControls controls(dir.Path());
    EXPECT_EQ(controls.CurrentDirectory(), dir.Path());
    EXPECT_EQ(controls.PictureFiles(), std::vector<std::string>{dir / "one.jpg"});

    // The same directory, however written, changes nothing: the list isn't re-read.
    WriteFile(dir / "three.jpg", "");
    // Four spellings of the current directory: plain, with a trailing slash, by way of "..", and
    // empty, which means stay. The new three.jpg gives away a second reading, since it would then
    // appear in the list.
    for (const std::string& same : {dir.Path(), dir.Path() + "/", dir / "other/..", std::string()}) {
        SCOPED_TRACE("[" + same + "]");
        controls.ChangeDirectory(same);
        EXPECT_EQ(controls.CurrentDirectory(), dir.Path());
        EXPECT_EQ(controls.PictureFiles(), std::vector<std::string>{dir / "one.jpg"});
    }

    controls.ChangeDirectory(dir / "other/");
    // The trailing slash passed in is gone from the directory reported, so the stored setting has
    // one spelling.
    EXPECT_EQ(controls.CurrentDirectory(), dir / "other");
    EXPECT_EQ(controls.PictureFiles(), std::vector<std::string>{dir / "other/two.jpg"});

    // A failed change leaves both lists where they were.
    EXPECT_THROW(controls.ChangeDirectory(dir / "missing"), pictures::DirectoryError);
    EXPECT_EQ(controls.CurrentDirectory(), dir / "other");
    EXPECT_EQ(controls.PictureFiles(), std::vector<std::string>{dir / "other/two.jpg"});
    // A direct change reports failure by throwing and shows no message; ShowSettings is the one
    // that turns a failure into text in Errors().
    EXPECT_EQ(controls.Errors(), "");
}

TEST(SettingsFromControls, ReadsEveryControl) {
    ScratchDir dir;
    FakeSettingsControls controls;
    // The five lists get five different indexes, so two lists read in each other's place would
    // fail the comparison. The indexes go into the settings unconverted: item 4 of RelMonth is
    // relMonth 4.
    controls.SelectItem(ChoiceList::ColBody, 1);
    controls.SelectItem(ChoiceList::ColHead, 2);
    controls.SelectItem(ChoiceList::ColOther, 3);
    controls.SelectItem(ChoiceList::RelMonth, 4);
    controls.SelectItem(ChoiceList::RelDay, 5);
    controls.SetRelYearText("2077");
    controls.SetPictDelayPosition(7);
    controls.SetChecked(CheckBox::CD, false);
    controls.SetChecked(CheckBox::SoundBox, false);
    controls.SetChecked(CheckBox::UseDir, true);
    controls.ChangeDirectory(dir.Path());
    config::Settings expected;
    expected.colBody = 1;
    expected.colHead = 2;
    expected.colOther = 3;
    expected.relMonth = 4;
    expected.relDay = 5;
    expected.relYear = "2077";
    expected.pictDelay = 7;
    expected.countDown = false;
    expected.sound = false;
    expected.usePics = true;
    expected.pictureDirectory = dir.Path();
    EXPECT_EQ(SettingsFromControls(controls), expected);
}

// The value shown in the controls reads back as it was, the enabling rule
// applied.
TEST(ShowSettings, TheControlsGiveBackTheValueTheyShow) {
    ScratchDir dir;
    const std::string pictures = dir / "pictures";
    std::filesystem::create_directory(pictures);
    config::Settings edited;
    edited.colBody = 5;
    // No selection is a value of its own and has to survive the round trip, as do the end values 0
    // and 30 below.
    edited.colHead = -1;
    edited.relMonth = 0;
    edited.relDay = 30;
    edited.relYear = "2031";
    edited.pictDelay = 33;
    edited.countDown = false;
    edited.sound = false;
    edited.pictureDirectory = pictures;
    edited.usePics = true;
    for (const config::Settings& shown : {config::Settings{}, edited}) {
        SCOPED_TRACE(testing::PrintToString(shown));
        // The list starts in the parent of the edited value's directory, so that value can only
        // read back if ShowSettings really changes directory.
        FakeSettingsControls controls(dir.Path());
        ShowSettings(controls, shown);
        EXPECT_EQ(SettingsFromControls(controls), shown);
        EXPECT_EQ(controls.Errors(), "");
        // EnableDependentControls isn't called by the test, so ShowSettings has to leave the
        // enabling right by itself.
        EXPECT_EQ(controls.Enabled(DependentControl::DirectoryList), shown.usePics);
        EXPECT_EQ(controls.Enabled(DependentControl::PictureCount), shown.usePics);
        EXPECT_EQ(controls.Enabled(DependentControl::ReleaseDateLabel), shown.countDown);
        EXPECT_EQ(controls.Enabled(DependentControl::RelMonth), shown.countDown);
        EXPECT_EQ(controls.Enabled(DependentControl::RelDay), shown.countDown);
        EXPECT_EQ(controls.Enabled(DependentControl::RelYear), shown.countDown);
    }
}

// Values the controls can't hold are held as the controls' rules say, and
// an empty directory leaves the list where it was.
TEST(ShowSettings, TheControlsKeepTheirOwnRules) {
    ScratchDir dir;
    config::Settings odd;
    // Each of these values lies just past what its control holds. The two indexes come back as -1,
    // the delay as 60 and the year as its first four characters.
    odd.colOther = 8;
    odd.relDay = 31;
    odd.pictDelay = 61;
    odd.relYear = "20245";
    odd.pictureDirectory = "";
    FakeSettingsControls controls(dir.Path());
    ShowSettings(controls, odd);
    // Starting from a copy of the input also checks that the fields not corrected below come
    // through unchanged.
    config::Settings expected = odd;
    expected.colOther = -1;
    expected.relDay = -1;
    expected.pictDelay = 60;
    expected.relYear = "2024";
    expected.pictureDirectory = dir.Path();
    EXPECT_EQ(SettingsFromControls(controls), expected);
    EXPECT_EQ(controls.Errors(), "");
}

// A stored picture directory that can't be entered (a USB stick or a share
// not mounted) shows its message, yet stays the setting, and so does
// UsePics, until the user enters a directory, even the one the list shows;
// the rest of the value is shown all the same.
TEST(ShowSettings, AStoredDirectoryThatCantBeEnteredIsKept) {
    ScratchDir dir;
    WriteFile(dir / "a file", "");
    // This picture lies where the list starts, so the empty PictureFiles() expected later means
    // something: without it the list would be empty anyway.
    WriteFile(dir / "x.jpg", "");
    std::filesystem::create_directory(dir / "other");
    WriteFile(dir / "other/y.jpg", "");
    struct Case {
        std::string directory;
        std::string reason;
        std::string chosen;  // what the user enters afterwards
    };
    // The second case enters the directory the list already stands in. Normally that counts as no
    // change, but while an unreachable stored directory is being kept it must count as a choice
    // and fill the file list.
    const Case cases[] = {
        {dir / "missing", "No such file or directory", dir / "other"},
        {dir / "a file", "Not a directory", dir.Path()},  // the list's own directory
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        config::Settings stored;
        stored.colBody = 1;
        stored.countDown = false;
        stored.pictDelay = 30;
        stored.pictureDirectory = c.directory;
        stored.usePics = true;
        FakeSettingsControls controls(dir.Path());
        ShowSettings(controls, stored);
        EXPECT_EQ(controls.Errors(), "Cannot open directory " + c.directory + ": " + c.reason + "\n");
        // What reads back is the path that failed, not the scratch directory the list is in;
        // otherwise pressing OK would overwrite the stored folder.
        EXPECT_EQ(SettingsFromControls(controls), stored);
        // No picture of the directory list's own directory stands in for them.
        EXPECT_TRUE(controls.PictureFiles().empty());
        // With UsePics still on, the directory list stays enabled, which lets the user pick
        // another folder.
        EXPECT_TRUE(controls.Enabled(DependentControl::DirectoryList));
        EXPECT_FALSE(controls.Enabled(DependentControl::RelMonth));

        // The user changes only a colour: the folder and the switch stay as they were.
        controls.SelectItem(ChoiceList::ColBody, 3);
        config::Settings edited = stored;
        edited.colBody = 3;
        EXPECT_EQ(SettingsFromControls(controls), edited);

        // The user enters a folder and turns the switch off: those are what OK saves.
        controls.ChangeDirectory(c.chosen);
        controls.SetChecked(CheckBox::UseDir, false);
        edited.pictureDirectory = c.chosen;
        edited.usePics = false;
        EXPECT_EQ(SettingsFromControls(controls), edited);
        EXPECT_EQ(controls.PictureFiles(), pictures::ListPictureFiles(c.chosen));
        // Without this check, two empty lists would satisfy the comparison above.
        EXPECT_FALSE(controls.PictureFiles().empty());
    }
}

}  // namespace
}  // namespace dialog
