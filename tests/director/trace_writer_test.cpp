#include "director/trace_writer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "director/frame_cues.h"
#include "director/scene_state.h"

namespace director {
namespace {

// A trace line's values by path ("heading", "gunners[2].aimStep",
// "rival.scale"), in the order written. An array of plain values (a scale,
// the cues) is one value, its text as written.
using Leaves = std::vector<std::pair<std::string, std::string>>;

class LineReader {
public:
    explicit LineReader(const std::string& line) : line_(line) {}

    // The values, or none with `error` set when the text is not one line
    // of one JSON object.
    Leaves Read() {
        Leaves leaves;
        at_ = 0;
        if (!Object("", leaves) || at_ + 1 != line_.size() || line_[at_] != '\n') {
            error = "malformed at " + std::to_string(at_) + ": " + line_;
            leaves.clear();
        }
        return leaves;
    }

    std::string error;

private:
    bool Object(const std::string& path, Leaves& leaves) {
        if (!Take('{')) return false;
        if (Take('}')) return true;
        do {
            std::string key;
            if (!String(key) || !Take(':')) return false;
            if (!Value(path.empty() ? key : path + "." + key, leaves)) return false;
        } while (Take(','));
        return Take('}');
    }

    bool Value(const std::string& path, Leaves& leaves) {
        if (Peek() == '{') return Object(path, leaves);
        if (Peek() == '[' && at_ + 1 < line_.size() && line_[at_ + 1] == '{') {
            Take('[');
            int index = 0;
            do {
                if (!Object(path + "[" + std::to_string(index++) + "]", leaves)) return false;
            } while (Take(','));
            return Take(']');
        }
        const std::size_t start = at_;
        if (!Plain()) return false;
        leaves.emplace_back(path, line_.substr(start, at_ - start));
        return true;
    }

    // A string, a number, a literal or an array of them.
    bool Plain() {
        if (Peek() == '"') {
            std::string ignored;
            return String(ignored);
        }
        if (Take('[')) {
            if (Take(']')) return true;
            do {
                if (!Plain()) return false;
            } while (Take(','));
            return Take(']');
        }
        const std::size_t start = at_;
        while (at_ < line_.size() && std::strchr(",]}\n\"{[", line_[at_]) == nullptr) ++at_;
        return at_ > start;
    }

    bool String(std::string& text) {
        if (!Take('"')) return false;
        while (at_ < line_.size() && line_[at_] != '"') {
            if (line_[at_] == '\\') ++at_;
            if (at_ < line_.size()) text += line_[at_++];
        }
        return Take('"');
    }

    char Peek() const { return at_ < line_.size() ? line_[at_] : '\0'; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++at_;
        return true;
    }

    const std::string& line_;
    std::size_t at_ = 0;
};

// One written line, read back.
struct TraceLine {
    // Writes `scene` with `writer`, whose caches carry over from line to line.
    TraceLine(std::ostringstream& out, TraceWriter& writer, const Scene& scene, long long frame = 7,
              const char* countdown = "x", const FrameCues& cues = FrameCues()) {
        out.str("");
        writer.WriteFrame(frame, scene, countdown, cues);
        text = out.str();
        LineReader reader(text);
        leaves = reader.Read();
        error = reader.error;
    }

    std::string At(const std::string& path) const {
        for (const auto& leaf : leaves) {
            if (leaf.first == path) return leaf.second;
        }
        return "<missing>";
    }

    std::string text;
    Leaves leaves;
    std::string error;
};

std::string WriteOne(const Scene& scene, const std::string& path) {
    std::ostringstream out;
    TraceWriter writer(out);
    return TraceLine(out, writer, scene).At(path);
}

// The keys of the object at `path` ("" for the line), in the order written.
std::vector<std::string> KeysOf(const Leaves& leaves, const std::string& path) {
    const std::string prefix = path.empty() ? "" : path + ".";
    std::vector<std::string> keys;
    for (const auto& leaf : leaves) {
        if (leaf.first.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = leaf.first.substr(prefix.size());
        const std::string key = rest.substr(0, rest.find_first_of(".["));
        if (keys.empty() || keys.back() != key) keys.push_back(key);
    }
    return keys;
}

// Each figure record the scene's table writes, and the path it goes under.
struct RecordPlace {
    std::string path;
    FigureState* record;
};

std::vector<RecordPlace> FigureRecords(Scene& s) {
    std::vector<RecordPlace> places;
    for (const SceneField& row : kSceneFields) {
        if (row.kind == TraceKind::kFigure) {
            places.push_back({row.key, &(s.*row.figureValue)});
        } else if (row.kind == TraceKind::kFigureArray) {
            for (std::size_t i = 0; i < kGunnerRecords; ++i) {
                places.push_back({std::string(row.key) + "[" + std::to_string(i) + "]",
                                  &(s.*row.figureArrayValue)[i]});
            }
        }
    }
    return places;
}

// Halves are written exactly and briefly: 12.5 is "12.5".
float Half(int n) { return static_cast<float>(n) + 0.5f; }
std::string HalfText(int n) { return std::to_string(n) + ".5"; }

// Gives the field a value of its own, made from `n`, through its row, and
// returns the text that value is written as.
std::string SetThroughRow(Scene& s, const SceneField& row, int n) {
    switch (row.kind) {
        case TraceKind::kInt:
            s.*row.intValue = 1000 + n;
            return std::to_string(1000 + n + row.bias);
        case TraceKind::kFloat:
            s.*row.floatValue = Half(n);
            return HalfText(n);
        case TraceKind::kBool:
            s.*row.boolValue = !(s.*row.boolValue);
            return s.*row.boolValue ? "true" : "false";
        case TraceKind::kRobotFloat:
            s.robot.*row.robotValue = Half(n);
            return HalfText(n);
        case TraceKind::kFloatTriple:
        case TraceKind::kFigure:
        case TraceKind::kFigureArray:
            break;
    }
    return "<not a plain scene field>";
}

std::string SetThroughRow(FigureState& f, const FigureField& row, int n) {
    switch (row.kind) {
        case TraceKind::kInt:
            f.*row.intValue = 1000 + n;
            return std::to_string(1000 + n);
        case TraceKind::kFloat:
            f.*row.floatValue = Half(n);
            return HalfText(n);
        case TraceKind::kBool:
            f.*row.boolValue = !(f.*row.boolValue);
            return f.*row.boolValue ? "true" : "false";
        case TraceKind::kFloatTriple:
            for (int i = 0; i < 3; ++i) (f.*row.tripleValue)[i] = Half(n + i);
            return "[" + HalfText(n) + "," + HalfText(n + 1) + "," + HalfText(n + 2) + "]";
        case TraceKind::kRobotFloat:
        case TraceKind::kFigure:
        case TraceKind::kFigureArray:
            break;
    }
    return "<not a figure field>";
}

// `changed` differs from `plain` at `path` alone, where it shows `expected`.
void ExpectOnlyChangeAt(const TraceLine& plain, const TraceLine& changed, const std::string& path,
                        const std::string& expected) {
    ASSERT_EQ(changed.error, "");
    ASSERT_EQ(changed.leaves.size(), plain.leaves.size()) << changed.text;
    int found = 0;
    for (std::size_t i = 0; i < plain.leaves.size(); ++i) {
        const auto& leaf = changed.leaves[i];
        ASSERT_EQ(leaf.first, plain.leaves[i].first);
        if (leaf.first == path) {
            ++found;
            EXPECT_EQ(leaf.second, expected);
        } else {
            EXPECT_EQ(leaf.second, plain.leaves[i].second) << "at " << leaf.first;
        }
    }
    EXPECT_EQ(found, 1) << changed.text;
}

TEST(TraceWriterTest, WritesOneLineWithTheKeysOfTheTablesInOrder) {
    Scene scene;
    FrameCues cues;
    cues.Add("SHOOT", true);
    cues.Add("CLUNK", true);
    std::ostringstream out;
    TraceWriter writer(out);
    const TraceLine line(out, writer, scene, 12, "0 Years, 1 Days, 2 Hours, 3 Minutes, 4 Seconds", cues);
    ASSERT_EQ(line.error, "");

    std::vector<std::string> expected = {"frame"};
    for (const SceneField& row : kSceneFields) expected.push_back(row.key);
    expected.push_back("countdown");
    expected.push_back("cues");
    EXPECT_EQ(KeysOf(line.leaves, ""), expected);

    std::vector<std::string> figureKeys;
    for (const FigureField& row : kFigureFields) figureKeys.push_back(row.key);
    const std::vector<RecordPlace> records = FigureRecords(scene);
    EXPECT_EQ(records.size(), kGunnerRecords + 1);  // the gunners and the rival
    for (const RecordPlace& place : records) {
        SCOPED_TRACE(place.path);
        EXPECT_EQ(KeysOf(line.leaves, place.path), figureKeys);
    }

    EXPECT_EQ(line.At("frame"), "12");
    EXPECT_EQ(line.At("countdown"), "\"0 Years, 1 Days, 2 Hours, 3 Minutes, 4 Seconds\"");
    EXPECT_EQ(line.At("cues"), "[\"SHOOT\",\"CLUNK\"]");
}

// Each row's field, given a value of its own through the row, shows exactly
// that value under the row's key and changes nothing else in the line. The
// one writer writes every line, so what it caches from the line before must
// give way to the changed value and come back after it.
TEST(TraceWriterTest, EachSceneFieldShowsItsOwnValueUnderItsKey) {
    std::ostringstream out;
    TraceWriter writer(out);
    const TraceLine plain(out, writer, Scene());
    ASSERT_EQ(plain.error, "");
    int n = 0;
    for (const SceneField& row : kSceneFields) {
        if (row.kind == TraceKind::kFigure || row.kind == TraceKind::kFigureArray) continue;
        SCOPED_TRACE(row.key);
        Scene s;
        const std::string expected = SetThroughRow(s, row, ++n);
        ExpectOnlyChangeAt(plain, TraceLine(out, writer, s), row.key, expected);
    }
    // What this frame's drawing calls saw is not written: stunPhase is the
    // running value.
    Scene s;
    s.robotDraw[0].stunPhase = 0.5f;
    s.robotDraw[1].stunPhase = 0.75f;
    EXPECT_EQ(TraceLine(out, writer, s).text, plain.text);
}

TEST(TraceWriterTest, EachFigureFieldShowsItsOwnValueInItsOwnRecord) {
    std::ostringstream out;
    TraceWriter writer(out);
    const TraceLine plain(out, writer, Scene());
    ASSERT_EQ(plain.error, "");
    Scene unchanged;
    const std::size_t records = FigureRecords(unchanged).size();
    for (std::size_t k = 0; k < records; ++k) {
        for (const FigureField& row : kFigureFields) {
            Scene s;
            const RecordPlace place = FigureRecords(s)[k];
            const std::string path = place.path + "." + row.key;
            SCOPED_TRACE(path);
            const std::string expected = SetThroughRow(*place.record, row, 100 * static_cast<int>(k + 1));
            ExpectOnlyChangeAt(plain, TraceLine(out, writer, s), path, expected);
        }
    }
}

// Stands for one value of any type in an aggregate's initializer.
struct AnyValue {
    template <class T>
    constexpr operator T() const {  // NOLINT: converts to anything on purpose
        return T{};
    }
};

template <class T, class... A>
constexpr auto TakesValues(int) -> decltype(T{std::declval<A>()...}, true) {
    return true;
}
template <class T, class... A>
constexpr bool TakesValues(long) {
    return false;
}

// How many values an aggregate's initializer takes: one per member, an
// array's elements one by one.
template <class T, class... A>
constexpr std::size_t ValuesIn() {
    if constexpr (TakesValues<T, A..., AnyValue>(0)) {
        return ValuesIn<T, A..., AnyValue>();
    } else {
        return sizeof...(A);
    }
}

// A field left out of the figure table would be missing from the trace and
// from every test that walks the table: the table holds as many values as a
// record does (and the walks above see each member once).
TEST(TraceWriterTest, TheFigureTableNamesEveryValueOfARecord) {
    std::size_t values = 0;
    for (const FigureField& row : kFigureFields) values += row.kind == TraceKind::kFloatTriple ? 3 : 1;
    EXPECT_EQ(values, ValuesIn<FigureState>());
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
        const std::string text = WriteOne(scene, "stance");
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
        EXPECT_EQ(WriteOne(scene, "topple"), "null");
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
