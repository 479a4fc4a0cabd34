#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <type_traits>
#include <utility>

#include "director/frame_cues.h"
#include "director/scene_state.h"

namespace director {

// How a traced value is held, and how it is written.
enum class TraceKind : unsigned char {
    kInt,          // an int, plus the row's bias, in decimal
    kFloat,        // the shortest text that reads back as the same float; null when not finite
    kBool,         // true or false
    kFloatTriple,  // a float[3], as [x,y,z]
    kRobotFloat,   // a float of the scene's running robot counters (`robot`)
    kFigure,       // one figure record, as an object of kFigureFields
    kFigureArray,  // the four gunner records, as an array of such objects
};

// The gunner records the scene holds.
inline constexpr std::size_t kGunnerRecords = std::extent_v<decltype(Scene::gunners)>;

// One written field of a figure record: the key it goes under and the
// member that holds it (the one pointer its kind names).
struct FigureField {
    const char* key;
    std::size_t keyLength;
    TraceKind kind;
    int FigureState::*intValue = nullptr;
    float FigureState::*floatValue = nullptr;
    bool FigureState::*boolValue = nullptr;
    float (FigureState::*tripleValue)[3] = nullptr;
};

// One written field of the scene, as FigureField.
struct SceneField {
    const char* key;
    std::size_t keyLength;
    TraceKind kind;
    int Scene::*intValue = nullptr;
    int bias = 0;  // added to an int as it is written
    float Scene::*floatValue = nullptr;
    bool Scene::*boolValue = nullptr;
    float RobotCounters::*robotValue = nullptr;
    FigureState Scene::*figureValue = nullptr;
    FigureState (Scene::*figureArrayValue)[kGunnerRecords] = nullptr;
};

namespace trace_rows {

template <std::size_t N>
constexpr FigureField Int(const char (&key)[N], int FigureState::*value) {
    FigureField f{key, N - 1, TraceKind::kInt};
    f.intValue = value;
    return f;
}
template <std::size_t N>
constexpr FigureField Float(const char (&key)[N], float FigureState::*value) {
    FigureField f{key, N - 1, TraceKind::kFloat};
    f.floatValue = value;
    return f;
}
template <std::size_t N>
constexpr FigureField Bool(const char (&key)[N], bool FigureState::*value) {
    FigureField f{key, N - 1, TraceKind::kBool};
    f.boolValue = value;
    return f;
}
template <std::size_t N>
constexpr FigureField Triple(const char (&key)[N], float (FigureState::*value)[3]) {
    FigureField f{key, N - 1, TraceKind::kFloatTriple};
    f.tripleValue = value;
    return f;
}

template <std::size_t N>
constexpr SceneField Int(const char (&key)[N], int Scene::*value, int bias = 0) {
    SceneField f{key, N - 1, TraceKind::kInt};
    f.intValue = value;
    f.bias = bias;
    return f;
}
template <std::size_t N>
constexpr SceneField Float(const char (&key)[N], float Scene::*value) {
    SceneField f{key, N - 1, TraceKind::kFloat};
    f.floatValue = value;
    return f;
}
template <std::size_t N>
constexpr SceneField Bool(const char (&key)[N], bool Scene::*value) {
    SceneField f{key, N - 1, TraceKind::kBool};
    f.boolValue = value;
    return f;
}
template <std::size_t N>
constexpr SceneField Robot(const char (&key)[N], float RobotCounters::*value) {
    SceneField f{key, N - 1, TraceKind::kRobotFloat};
    f.robotValue = value;
    return f;
}
template <std::size_t N>
constexpr SceneField Figure(const char (&key)[N], FigureState Scene::*value) {
    SceneField f{key, N - 1, TraceKind::kFigure};
    f.figureValue = value;
    return f;
}
template <std::size_t N>
constexpr SceneField Figures(const char (&key)[N], FigureState (Scene::*value)[kGunnerRecords]) {
    SceneField f{key, N - 1, TraceKind::kFigureArray};
    f.figureArrayValue = value;
    return f;
}

}  // namespace trace_rows

// A figure record's fields in the order they are written.
inline constexpr FigureField kFigureFields[] = {
    trace_rows::Float("placeAngle", &FigureState::placeAngle),
    trace_rows::Float("facingTarget", &FigureState::facingTarget),
    trace_rows::Float("distance", &FigureState::distance),
    trace_rows::Float("aimAngle", &FigureState::aimAngle),
    trace_rows::Float("speed", &FigureState::speed),
    trace_rows::Float("distanceTarget", &FigureState::distanceTarget),
    trace_rows::Float("aimStep", &FigureState::aimStep),
    trace_rows::Float("aimTarget", &FigureState::aimTarget),
    trace_rows::Float("turnStep", &FigureState::turnStep),
    trace_rows::Float("armRaise", &FigureState::armRaise),
    trace_rows::Float("armStep", &FigureState::armStep),
    trace_rows::Float("facing", &FigureState::facing),
    trace_rows::Float("waddleStep", &FigureState::waddleStep),
    trace_rows::Float("shotProgress", &FigureState::shotProgress),
    trace_rows::Bool("walking", &FigureState::walking),
    trace_rows::Bool("turning", &FigureState::turning),
    trace_rows::Bool("aiming", &FigureState::aiming),
    trace_rows::Bool("armMoving", &FigureState::armMoving),
    trace_rows::Bool("shooting", &FigureState::shooting),
    trace_rows::Bool("bobbing", &FigureState::bobbing),
    trace_rows::Int("activeArm", &FigureState::activeArm),
    trace_rows::Triple("scale", &FigureState::scale),
};

// The scene's fields in the order they are written, between the frame
// number and the countdown line.
inline constexpr SceneField kSceneFields[] = {
    trace_rows::Int("sceneState", &Scene::sceneState),
    trace_rows::Float("heading", &Scene::heading),
    trace_rows::Float("headingTarget", &Scene::headingTarget),
    trace_rows::Float("headTurn", &Scene::headTurn),
    trace_rows::Float("headTurnTarget", &Scene::headTurnTarget),
    trace_rows::Float("stance", &Scene::stance),
    trace_rows::Float("stanceStep", &Scene::stanceStep),
    trace_rows::Float("topple", &Scene::topple),
    trace_rows::Float("toppleStep", &Scene::toppleStep),
    trace_rows::Float("lift", &Scene::lift),
    trace_rows::Float("walkOffset", &Scene::walkOffset),
    trace_rows::Bool("walkingIn", &Scene::walkingIn),
    trace_rows::Bool("turning", &Scene::turning),
    trace_rows::Bool("headTurning", &Scene::headTurning),
    trace_rows::Bool("stanceChanging", &Scene::stanceChanging),
    trace_rows::Bool("lifting", &Scene::lifting),
    trace_rows::Bool("stunned", &Scene::stunned),
    trace_rows::Int("stunCount", &Scene::stunCount),
    trace_rows::Float("pictureFade", &Scene::pictureFade),
    trace_rows::Float("pictureTilt", &Scene::pictureTilt),
    trace_rows::Int("pictureHeading", &Scene::pictureHeading),
    trace_rows::Int("pictureSeconds", &Scene::pictureSeconds),
    trace_rows::Int("quietSeconds", &Scene::quietSeconds),
    trace_rows::Int("duelSeconds", &Scene::duelSeconds),
    trace_rows::Bool("gunnerEpisode", &Scene::gunnerEpisode),
    trace_rows::Int("gunnerStage", &Scene::gunnerStage),
    trace_rows::Float("hoistDrop", &Scene::hoistDrop),
    trace_rows::Bool("rivalEpisode", &Scene::rivalEpisode),
    trace_rows::Int("rivalStage", &Scene::rivalStage),
    trace_rows::Int("duelFacing", &Scene::duelFacing),
    trace_rows::Float("splitApart", &Scene::splitApart),
    trace_rows::Bool("soundOn", &Scene::soundOn),
    trace_rows::Int("CurrentPicture", &Scene::CurrentPicture),
    trace_rows::Int("PictureStyle", &Scene::PictureStyle),
    trace_rows::Int("LastPictureDraw", &Scene::LastPictureDraw),
    trace_rows::Float("headingStep", &Scene::headingStep),
    trace_rows::Float("headTurnStep", &Scene::headTurnStep),
    trace_rows::Float("walkSpeed", &Scene::walkSpeed),
    // The running value, not what a drawing call of this frame saw.
    trace_rows::Robot("stunPhase", &RobotCounters::stunPhase),
    // The half the last robot drawing call drew: 1 after a frame of the
    // cut state's two calls, else 0.
    trace_rows::Int("robotHalf", &Scene::robotDrawCalls, -1),
    trace_rows::Float("splitStep", &Scene::splitStep),
    trace_rows::Int("rivalPoseAngle", &Scene::rivalPoseAngle),
    trace_rows::Float("bladeLength", &Scene::bladeLength),
    trace_rows::Bool("bladeChanging", &Scene::bladeChanging),
    trace_rows::Float("bladeStep", &Scene::bladeStep),
    trace_rows::Figures("gunners", &Scene::gunners),
    trace_rows::Figure("rival", &Scene::rival),
};

namespace trace_rows {

// How many floats a table's fields hold, and how many figure records.
template <class Field, std::size_t N>
constexpr int FloatsIn(const Field (&fields)[N]) {
    int n = 0;
    for (const Field& f : fields) {
        if (f.kind == TraceKind::kFloat || f.kind == TraceKind::kRobotFloat) n += 1;
        if (f.kind == TraceKind::kFloatTriple) n += 3;
    }
    return n;
}
template <class Field, std::size_t N>
constexpr int FiguresIn(const Field (&fields)[N]) {
    int n = 0;
    for (const Field& f : fields) {
        if (f.kind == TraceKind::kFigure) n += 1;
        if (f.kind == TraceKind::kFigureArray) n += static_cast<int>(kGunnerRecords);
    }
    return n;
}

}  // namespace trace_rows

// Writes the scene's state after each frame as JSON Lines: one object per
// frame with the frame number (1 for the first frame stepped), the fields of
// kSceneFields by name and in order (figure records as objects of
// kFigureFields), the countdown line and the cues asked for in that frame.
// Floats are written as the shortest decimal that reads back as the same
// single-precision value; a value that is not finite is written as null.
// Usable from any run that has a scene, drawn or not; it allocates nothing
// per frame.
class TraceWriter {
public:
    explicit TraceWriter(std::ostream& out) : out_(out) {}

    void WriteFrame(long long frame, const Scene& scene, const char* countdownLine,
                    const FrameCues& cues);

private:
    void Append(const char* text, std::size_t n);
    template <std::size_t N>
    void Append(const char (&literal)[N]) { Append(literal, N - 1); }
    void AppendKeyText(const char* name, std::size_t n);
    void AppendIntValue(long long value);
    void AppendBoolValue(bool value) { Append(value ? "true" : "false", value ? 4 : 5); }
    void AppendNumber(float value);
    void AppendFigure(int slot, const FigureState& figure);
    template <std::size_t... I>
    void AppendFigureFields(const FigureState& figure, std::index_sequence<I...>);
    template <std::size_t I>
    void AppendFigureField(const FigureState& figure);
    template <std::size_t... I>
    void AppendSceneFields(const Scene& scene, std::index_sequence<I...>);
    template <std::size_t I>
    void AppendSceneField(const Scene& scene, int& figure);
    void AppendString(const char* text);

    template <std::size_t N>
    void AppendKey(const char (&name)[N]) { AppendKeyText(name, N - 1); }

    // The text of the float last written at each float's place in the line.
    struct CachedNumber {
        std::uint32_t bits = 0;
        unsigned char length = 0;  // 0: nothing cached
        char text[19] = {};        // "-1.1754944e-38" and the like
    };
    // The scene's own floats come first, then those of each record.
    static constexpr int kFigureNumbersBase = trace_rows::FloatsIn(kSceneFields);
    static constexpr int kFigureNumbers = trace_rows::FloatsIn(kFigureFields);
    static constexpr int kFigures = trace_rows::FiguresIn(kSceneFields);
    static constexpr int kCachedNumbers = kFigureNumbersBase + kFigures * kFigureNumbers;

    // The text of each figure record (four gunners, then the rival) as it
    // was last written, and the record it was written from.
    struct CachedFigure {
        FigureState record;
        std::size_t length = 0;  // 0: nothing cached
        char text[1024] = {};
    };

    std::ostream& out_;
    static constexpr std::size_t kCapacity = 8192;  // a frame's line is about 2.5 KB
    char line_[kCapacity];
    std::size_t length_ = 0;
    CachedNumber numbers_[kCachedNumbers];
    int nextNumber_ = 0;
    CachedFigure figures_[kFigures];
};

}  // namespace director
