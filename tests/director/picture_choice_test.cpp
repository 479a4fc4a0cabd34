#include "director/picture_choice.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace director {
namespace {

struct StyleCase {
    int first;
    int last;
    std::set<int> styles;
};

// Style by index: title and general pictures below 11 show on the waving
// sheet or scanned, the other general pictures on the sheet, faces traced,
// cards and NoPicture scanned.
TEST(PictureChoiceTest, StyleFollowsTheIndex) {
    const StyleCase cases[] = {
        {0, 10, {kWavingSheetStyle, kScanStyle}},
        {11, 35, {kWavingSheetStyle}},
        {36, 42, {kOutlineStyle}},
        {43, 57, {kScanStyle}},
        {58, 58, {kScanStyle}},
    };
    Random random(11);
    for (const StyleCase& c : cases) {
        for (int index = c.first; index <= c.last; ++index) {
            SCOPED_TRACE(testing::Message() << "index " << index);
            std::set<int> seen;
            for (int draw = 0; draw < 50; ++draw) {
                seen.insert(BuiltInPictureStyle(index, random));
            }
            EXPECT_EQ(seen, c.styles);
        }
    }
}

struct DrawCase {
    const char* what;
    bool useDir;
    int fileCount;
    int values;  // how many different draws there are
};

// Every draw is uniform over its values and never the previous one; with
// external pictures on the built-in pictures stay in and NoPicture is never
// drawn, without them (or with an empty directory) NoPicture can be.
TEST(PictureChoiceTest, DrawsUniformlyAndNeverTheSameTwice) {
    const DrawCase cases[] = {
        {"built-in only", false, 0, 59},
        {"external on, empty directory", true, 0, 59},
        {"external off, files present", false, 12, 59},
        {"external on, 12 files", true, 12, 70},
        {"external on, 1 file", true, 1, 59},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        Random random(5);
        std::vector<int> counts(c.values, 0);
        const bool external = c.useDir && c.fileCount > 0;
        int previous = scene.LastPictureDraw;
        const int draws = c.values * 400;
        for (int n = 0; n < draws; ++n) {
            const int file = ChooseNextPicture(scene, random, c.useDir, c.fileCount);
            ASSERT_NE(scene.LastPictureDraw, previous);
            previous = scene.LastPictureDraw;
            ASSERT_GE(scene.LastPictureDraw, 0);
            ASSERT_LT(scene.LastPictureDraw, c.values);
            ++counts[scene.LastPictureDraw];
            if (external && scene.LastPictureDraw < c.fileCount) {
                ASSERT_EQ(file, scene.LastPictureDraw);
                ASSERT_EQ(scene.CurrentPicture, kExternalPicture);
                ASSERT_EQ(scene.PictureStyle, kWavingSheetStyle);
            } else {
                ASSERT_EQ(file, -1);
                const int index = scene.LastPictureDraw - (external ? c.fileCount : 0);
                ASSERT_EQ(scene.CurrentPicture, index);
                ASSERT_NE(scene.CurrentPicture, external ? kNoPicture : -2);
            }
        }
        for (int value = 0; value < c.values; ++value) {
            SCOPED_TRACE(testing::Message() << "value " << value);
            EXPECT_GT(counts[value], 400 * 0.8);
            EXPECT_LT(counts[value], 400 * 1.2);
        }
    }
}

}  // namespace
}  // namespace director
