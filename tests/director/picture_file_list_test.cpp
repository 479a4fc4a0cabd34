/*
 * Checks that a picture list made from a callback runs it when the contents are first looked at
 * and keeps the result, and that lists made from ready values read back unchanged.
 */
#include "director/picture_file_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace director {
namespace {

TEST(PictureFileList, ADeferredListIsTakenOnceAtTheFirstLook) {
    int taken = 0;
    const PictureFileList list = PictureFileList::Deferred([&taken] {
        ++taken;
        return std::vector<std::string>{"/p/a.jpg", "/p/b.jpg"};
    });
    PictureFileList copy = list;  // settings are copied before the run
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1], "/p/b.jpg");
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(taken, 1);
    copy.push_back("/p/c.jpg");  // the copy takes its own, then adds
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_EQ(list.size(), 2u);
    copy.clear();
    EXPECT_TRUE(copy.empty());
    // Still 2: push_back had already taken the copy's files, so neither clear nor empty runs the
    // callback again.
    EXPECT_EQ(taken, 2);
}

TEST(PictureFileList, AGivenListIsReadAsItWasGiven) {
    const PictureFileList given = std::vector<std::string>{"/x.jpg"};
    const PictureFileList listed = {"/y.jpg", "/z.jpg"};
    EXPECT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0], "/x.jpg");
    EXPECT_EQ(listed[1], "/z.jpg");
    EXPECT_TRUE(PictureFileList().empty());
}

}  // namespace
}  // namespace director
