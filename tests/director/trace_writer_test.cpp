#include "director/trace_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "director/frame_cues.h"
#include "director/scene_state.h"

namespace director {
namespace {

// The text of a key's value in a one-line JSON object of plain values.
std::string Field(const std::string& line, const std::string& key) {
    const std::string marker = "\"" + key + "\":";
    const std::size_t at = line.find(marker);
    if (at == std::string::npos) {
        return "<missing>";
    }
    std::size_t start = at + marker.size();
    std::size_t end = start;
    if (line[start] == '"') {
        end = line.find('"', start + 1) + 1;
    } else if (line[start] == '[') {
        end = line.find(']', start) + 1;
    } else {
        end = line.find_first_of(",}", start);
    }
    return line.substr(start, end - start);
}

std::vector<std::string> Keys(const std::string& line) {
    std::vector<std::string> keys;
    int depth = 0;
    bool inString = false;
    std::string current;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            if (c == '\\') {
                current += line[++i];
            } else if (c == '"') {
                inString = false;
                if (depth == 1 && line[i + 1] == ':') {
                    keys.push_back(current);
                }
            } else {
                current += c;
            }
        } else if (c == '"') {
            inString = true;
            current.clear();
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return keys;
}

TEST(TraceWriterTest, WritesEveryFieldByNameInOneLine) {
    Scene scene;
    FrameCues cues;
    cues.Add("SHOOT", true);
    cues.Add("CLUNK", true);
    std::ostringstream out;
    TraceWriter writer(out);
    writer.WriteFrame(12, scene, "0 Years, 1 Days, 2 Hours, 3 Minutes, 4 Seconds", cues);
    const std::string text = out.str();
    ASSERT_EQ(text.back(), '\n');
    ASSERT_EQ(text.find('\n'), text.size() - 1);
    const std::vector<std::string> expected = {
        "frame", "sceneState", "heading", "headingTarget", "headTurn", "headTurnTarget",
        "stance", "stanceStep", "topple", "toppleStep", "lift", "walkOffset", "walkingIn",
        "turning", "headTurning", "stanceChanging", "lifting", "stunned", "stunCount",
        "pictureFade", "pictureTilt", "pictureHeading", "pictureSeconds", "quietSeconds",
        "duelSeconds", "gunnerEpisode", "gunnerStage", "hoistDrop", "rivalEpisode", "rivalStage",
        "duelFacing", "splitApart", "soundOn", "CurrentPicture", "PictureStyle", "LastPictureDraw",
        "headingStep", "headTurnStep", "walkSpeed", "stunPhase", "robotHalf", "splitStep",
        "rivalPoseAngle", "bladeLength", "bladeChanging", "bladeStep", "gunners", "rival", "countdown",
        "cues"};
    EXPECT_EQ(Keys(text), expected);
    EXPECT_EQ(Field(text, "frame"), "12");
    EXPECT_EQ(Field(text, "sceneState"), "4");
    EXPECT_EQ(Field(text, "walkingIn"), "true");
    EXPECT_EQ(Field(text, "turning"), "false");
    EXPECT_EQ(Field(text, "walkOffset"), "-2");
    EXPECT_EQ(Field(text, "countdown"), "\"0 Years, 1 Days, 2 Hours, 3 Minutes, 4 Seconds\"");
    EXPECT_EQ(Field(text, "cues"), "[\"SHOOT\",\"CLUNK\"]");
}

// Each field carries its own global's value.
TEST(TraceWriterTest, WritesEachGlobalUnderItsOwnName) {
    Scene s;
    s.sceneState = 7;
    s.heading = 11;
    s.headingTarget = 12;
    s.headTurn = 13;
    s.headTurnTarget = 14;
    s.stance = 0.25f;
    s.stanceStep = -0.5f;
    s.topple = 0.75f;
    s.toppleStep = 0.125f;
    s.lift = 1.5f;
    s.walkOffset = -1.25f;
    s.walkingIn = false;
    s.turning = true;
    s.stunned = true;
    s.stunCount = 15;
    s.pictureFade = 0.375f;
    s.pictureTilt = 0.625f;
    s.pictureHeading = -35;
    s.pictureSeconds = 16;
    s.quietSeconds = 17;
    s.duelSeconds = 18;
    s.gunnerEpisode = true;
    s.gunnerStage = 19;
    s.hoistDrop = 0.875f;
    s.rivalStage = 20;
    s.duelFacing = 21;
    s.splitApart = 2.5f;
    s.soundOn = false;
    s.CurrentPicture = 22;
    s.PictureStyle = 23;
    s.LastPictureDraw = 24;
    s.headingStep = -5;
    s.headTurnStep = 5.5f;
    s.walkSpeed = 0.0625f;
    s.robot.stunPhase = 0.3125f;
    s.robotDraw[0].stunPhase = 0.5f;  // what a drawing call saw; the trace shows the running value
    s.robotDrawCalls = 2;
    s.splitStep = 0.00025f;
    s.rivalPoseAngle = 95;
    s.bladeLength = 1.03125f;
    s.bladeChanging = true;
    s.bladeStep = -0.1f;
    std::ostringstream out;
    TraceWriter(out).WriteFrame(5, s, "x", FrameCues());
    const std::string line = out.str();
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"sceneState", "7"},      {"heading", "11"},          {"headingTarget", "12"},
        {"headTurn", "13"},       {"headTurnTarget", "14"},   {"stance", "0.25"},
        {"stanceStep", "-0.5"},   {"topple", "0.75"},         {"toppleStep", "0.125"},
        {"lift", "1.5"},          {"walkOffset", "-1.25"},    {"walkingIn", "false"},
        {"turning", "true"},      {"headTurning", "false"},   {"stunned", "true"},
        {"stunCount", "15"},      {"pictureFade", "0.375"},   {"pictureTilt", "0.625"},
        {"pictureHeading", "-35"}, {"pictureSeconds", "16"},  {"quietSeconds", "17"},
        {"duelSeconds", "18"},    {"gunnerEpisode", "true"},  {"gunnerStage", "19"},
        {"hoistDrop", "0.875"},   {"rivalEpisode", "false"},  {"rivalStage", "20"},
        {"duelFacing", "21"},     {"splitApart", "2.5"},      {"soundOn", "false"},
        {"CurrentPicture", "22"}, {"PictureStyle", "23"},     {"countdown", "\"x\""},
        {"cues", "[]"},           {"frame", "5"},             {"LastPictureDraw", "24"},
        {"headingStep", "-5"},    {"headTurnStep", "5.5"},    {"walkSpeed", "0.0625"},
        {"stunPhase", "0.3125"},  {"robotHalf", "1"},         {"splitStep", "0.00025"},
        {"rivalPoseAngle", "95"}, {"bladeLength", "1.03125"}, {"bladeChanging", "true"},
        {"bladeStep", "-0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Field(line, c.key), c.value);
    }
}

// The text of the object that starts at the first '{' at or after `from`.
std::string ObjectAt(const std::string& line, std::size_t from) {
    const std::size_t start = line.find('{', from);
    int depth = 0;
    for (std::size_t i = start; i < line.size(); ++i) {
        if (line[i] == '{') ++depth;
        if (line[i] == '}' && --depth == 0) return line.substr(start, i - start + 1);
    }
    return "<unterminated>";
}

// Every FigureState field of each of the four gunners and of the rival, by
// its name, with the record's own value.
TEST(TraceWriterTest, WritesEveryFigureRecordFieldByName) {
    Scene s;
    FigureState* records[5] = {&s.gunners[0], &s.gunners[1], &s.gunners[2], &s.gunners[3], &s.rival};
    for (int k = 0; k < 5; ++k) {
        FigureState& f = *records[k];
        const float base = 100.0f * static_cast<float>(k + 1);  // every value differs per record
        f.placeAngle = base + 1;
        f.facingTarget = base + 2;
        f.distance = base + 3;
        f.aimAngle = base + 4;
        f.speed = base + 5;
        f.distanceTarget = base + 6;
        f.aimStep = base + 7;
        f.aimTarget = base + 8;
        f.turnStep = base + 9;
        f.armRaise = base + 10;
        f.armStep = base + 11;
        f.facing = base + 12;
        f.waddleStep = base + 13;
        f.shotProgress = base + 14.5f;
        f.walking = k % 2 == 0;
        f.turning = k % 2 == 1;
        f.aiming = k == 2;
        f.armMoving = k == 3;
        f.shooting = k == 4;
        f.bobbing = k == 0;
        f.activeArm = k - 1;
        f.scale[0] = base + 0.25f;
        f.scale[1] = base + 0.5f;
        f.scale[2] = base + 0.75f;
    }
    std::ostringstream out;
    TraceWriter(out).WriteFrame(1, s, "", FrameCues());
    const std::string line = out.str();
    const std::size_t gunnersAt = line.find("\"gunners\":[");
    const std::size_t rivalAt = line.find("\"rival\":{");
    ASSERT_NE(gunnersAt, std::string::npos);
    ASSERT_NE(rivalAt, std::string::npos);
    std::string objects[5];
    std::size_t from = gunnersAt;
    for (int k = 0; k < 4; ++k) {
        objects[k] = ObjectAt(line, from);
        from = line.find(objects[k], from) + objects[k].size();
    }
    objects[4] = ObjectAt(line, rivalAt);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k < 4 ? "gunner " + std::to_string(k) : std::string("rival"));
        const std::string& o = objects[k];
        const int base = 100 * (k + 1);
        auto number = [&](int offset) { return std::to_string(base + offset); };
        const std::vector<std::string> expectedKeys = {
            "placeAngle", "facingTarget", "distance", "aimAngle", "speed", "distanceTarget",
            "aimStep", "aimTarget", "turnStep", "armRaise", "armStep", "facing", "waddleStep",
            "shotProgress", "walking", "turning", "aiming", "armMoving", "shooting", "bobbing",
            "activeArm", "scale"};
        EXPECT_EQ(Keys(o), expectedKeys);
        const struct {
            const char* key;
            std::string value;
        } cases[] = {
            {"placeAngle", number(1)},  {"facingTarget", number(2)},   {"distance", number(3)},
            {"aimAngle", number(4)},    {"speed", number(5)},          {"distanceTarget", number(6)},
            {"aimStep", number(7)},     {"aimTarget", number(8)},      {"turnStep", number(9)},
            {"armRaise", number(10)},   {"armStep", number(11)},       {"facing", number(12)},
            {"waddleStep", number(13)}, {"shotProgress", number(14) + ".5"},
            {"walking", k % 2 == 0 ? "true" : "false"},  {"turning", k % 2 == 1 ? "true" : "false"},
            {"aiming", k == 2 ? "true" : "false"},       {"armMoving", k == 3 ? "true" : "false"},
            {"shooting", k == 4 ? "true" : "false"},     {"bobbing", k == 0 ? "true" : "false"},
            {"activeArm", std::to_string(k - 1)},
            {"scale", "[" + number(0) + ".25," + number(0) + ".5," + number(0) + ".75]"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(Field(o, c.key), c.value);
        }
    }
}

// Floats read back as the very same single-precision value; values that are
// not finite are written as null, so the line stays valid JSON.
TEST(TraceWriterTest, FloatsReadBackExactly) {
    const float values[] = {0.1f,      0.025f * 39,  1.00000012f, -7.4505806e-09f,
                            1e-45f,    3.4028235e38f, -360,        0.000125f * 64,
                            0.30000001f, 0, -0.0f,   1,            99999,
                            100000,    -100000,      16777216,    1e7f};
    for (float value : values) {
        SCOPED_TRACE(testing::Message() << value);
        Scene scene;
        scene.stance = value;
        std::ostringstream out;
        TraceWriter(out).WriteFrame(1, scene, "", FrameCues());
        const std::string text = Field(out.str(), "stance");
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value);
        EXPECT_EQ(std::signbit(std::strtof(text.c_str(), nullptr)), std::signbit(value));
        // The shortest form, whole numbers included ("1e+05", not "100000").
        char shortest[32];
        const std::to_chars_result end = std::to_chars(shortest, shortest + sizeof shortest, value);
        EXPECT_EQ(text, std::string(shortest, end.ptr));
    }
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float value : bad) {
        Scene scene;
        scene.topple = value;
        std::ostringstream out;
        TraceWriter(out).WriteFrame(1, scene, "", FrameCues());
        EXPECT_EQ(Field(out.str(), "topple"), "null");
    }
}

TEST(TraceWriterTest, EscapesStrings) {
    Scene scene;
    std::ostringstream out;
    TraceWriter(out).WriteFrame(1, scene, "a\"b\\c\nd", FrameCues());
    EXPECT_NE(out.str().find(R"("countdown":"a\"b\\c\u000ad")"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace director
