#include "config/settings_controls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "tests/config/scratch_dir.h"

namespace config {
namespace {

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
        PlainSettingsControls controls("/");
        controls.SelectItem(c.list, 3);
        controls.SelectItem(c.list, c.index);
        EXPECT_EQ(controls.ItemIndex(c.list), c.selected);
    }
}

TEST(SettingsControls, TheDelayStaysWithinItsRange) {
    const std::pair<int, int> cases[] = {{5, 5}, {60, 60}, {4, 5}, {0, 5}, {-1, 5}, {61, 60}, {2147483647, 60}, {33, 33}};
    for (const auto& [position, kept] : cases) {
        SCOPED_TRACE(position);
        PlainSettingsControls controls("/");
        controls.SetPictDelayPosition(position);
        EXPECT_EQ(controls.PictDelayPosition(), kept);
    }
}

TEST(SettingsControls, TheYearFieldKeepsFourPlacesAsTheyAre) {
    const std::pair<std::string, std::string> cases[] = {
        {"1999", "1999"}, {"", ""},         {"12", "12"},         {"20245", "2024"},
        {"abcd", "abcd"}, {"19a9", "19a9"}, {"-199", "-199"},     {" 1 2", " 1 2"},
        // Four characters, not four bytes: a UTF-8 sequence stays whole.
        {"\xC3\xA9t\xC3\xA9s", "\xC3\xA9t\xC3\xA9s"}, {"ab\xE2\x82\xAC" "cd", "ab\xE2\x82\xAC" "c"},
    };
    for (const auto& [text, kept] : cases) {
        SCOPED_TRACE("[" + text + "]");
        PlainSettingsControls controls("/");
        controls.SetRelYearText(text);
        EXPECT_EQ(controls.RelYearText(), kept);
    }
}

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
            PlainSettingsControls controls("/");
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
            EXPECT_EQ(controls.Checked(CheckBox::CD), c.cd);
            EXPECT_EQ(controls.Checked(CheckBox::UseDir), c.useDir);
        }
    }
}

class DirectoryListTest : public ::testing::Test {
protected:
    ScratchDir dir;
    std::ostringstream shown;
};

TEST_F(DirectoryListTest, TheFileListFollowsOnlyARealChange) {
    WriteFile(dir / "one.jpg", "");
    std::filesystem::create_directory(dir / "other");
    WriteFile(dir / "other/two.jpg", "");
    PlainSettingsControls controls(dir.Path(), "Caption", &shown);
    EXPECT_EQ(controls.CurrentDirectory(), dir.Path());
    EXPECT_EQ(controls.PictureFiles(), std::vector<std::string>{dir / "one.jpg"});

    // The same directory, however written, changes nothing: the list isn't re-read.
    WriteFile(dir / "three.jpg", "");
    for (const std::string& same : {dir.Path(), dir.Path() + "/", dir / "other/..", std::string()}) {
        SCOPED_TRACE("[" + same + "]");
        controls.ChangeDirectory(same);
        EXPECT_EQ(controls.CurrentDirectory(), dir.Path());
        EXPECT_EQ(controls.PictureFiles(), std::vector<std::string>{dir / "one.jpg"});
    }

    controls.ChangeDirectory(dir / "other/");
    EXPECT_EQ(controls.CurrentDirectory(), dir / "other");
    EXPECT_EQ(controls.PictureFiles(), std::vector<std::string>{dir / "other/two.jpg"});

    // A failed change leaves both lists where they were.
    EXPECT_THROW(controls.ChangeDirectory(dir / "missing"), DirectoryError);
    EXPECT_EQ(controls.CurrentDirectory(), dir / "other");
    EXPECT_EQ(controls.PictureFiles(), std::vector<std::string>{dir / "other/two.jpg"});
    EXPECT_EQ(shown.str(), "");
}

TEST_F(DirectoryListTest, AnUnreadableStartDirectoryGivesAnEmptyListSilently) {
    PlainSettingsControls controls(dir / "missing", "Caption", &shown);
    EXPECT_EQ(controls.CurrentDirectory(), dir / "missing");
    EXPECT_TRUE(controls.PictureFiles().empty());
    EXPECT_EQ(shown.str(), "");
}

TEST_F(DirectoryListTest, TheErrorBoxIsOneLineWithItsCaption) {
    PlainSettingsControls controls(dir.Path(), "KXORBUSS - Error", &shown);
    controls.ShowError("first\nsecond");
    EXPECT_EQ(shown.str(), "KXORBUSS - Error: first second\n");
}

TEST(SettingsValues, AreReadFromEveryControl) {
    ScratchDir dir;
    WriteFile(dir / "p.jpg", "");
    PlainSettingsControls controls("/");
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
    const SettingsValues v = ReadSettingsValues(controls);
    EXPECT_EQ(v.colBody, 1);
    EXPECT_EQ(v.colHead, 2);
    EXPECT_EQ(v.colOther, 3);
    EXPECT_EQ(v.relMonth, 4);
    EXPECT_EQ(v.relDay, 5);
    EXPECT_EQ(v.relYear, "2077");
    EXPECT_EQ(v.pictDelay, 7);
    EXPECT_FALSE(v.cd);
    EXPECT_FALSE(v.soundBox);
    EXPECT_TRUE(v.useDir);
    EXPECT_EQ(v.pictureDirectory, dir.Path());
    EXPECT_EQ(v.pictureFiles, std::vector<std::string>{dir / "p.jpg"});
}

// The file list is read only by whoever needs it: with pictures off nothing
// reads the folder, and a caller that takes the list later sees the folder
// as it is then.
TEST(SettingsValues, ThePictureListIsReadOnlyWhenUsed) {
    ScratchDir dir;
    WriteFile(dir / "p.jpg", "");
    struct Case {
        bool useDir;
        PictureList list;
        std::vector<std::string> read;   // the values' list
        std::vector<std::string> later;  // the controls' list once q.jpg was added
    };
    const Case cases[] = {
        {false, PictureList::kWhenUsed, {}, {dir / "p.jpg", dir / "q.jpg"}},
        {true, PictureList::kWhenUsed, {dir / "p.jpg"}, {dir / "p.jpg"}},
        {true, PictureList::kLeftOut, {}, {dir / "p.jpg", dir / "q.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.useDir ? "on" : "off") + (c.list == PictureList::kLeftOut ? ", left out" : ""));
        std::filesystem::remove(dir / "q.jpg");
        PlainSettingsControls controls("/");
        controls.ChangeDirectory(dir.Path());
        controls.SetChecked(CheckBox::UseDir, c.useDir);
        EXPECT_EQ(ReadSettingsValues(controls, c.list).pictureFiles, c.read);
        WriteFile(dir / "q.jpg", "");
        EXPECT_EQ(controls.PictureFiles(), c.later);
    }
}

}  // namespace
}  // namespace config
