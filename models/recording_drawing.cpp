/*
 * Turns a frame's drawing calls into a flat run of 32-bit words while passing each call on to the
 * inner back end. A call writes its code first and then its arguments, through Call, Floats and
 * the Record functions, which append to the one record that the caller owns. Calls that return an
 * answer ask the inner back end first, so that the answer can be written too. Nothing here clears
 * the record, so words pile up until its owner empties it.
 */
#include "models/recording_drawing.h"

#include <cstring>

namespace models {

namespace {

// One code a kind of call, so that calls with the same arguments differ.
enum Op : std::uint32_t {
    // Each code is followed by a fixed number of words, so a record needs no lengths or separators
    // to be unambiguous. A new call with a varying number of arguments would have to write its
    // count as well.
    kPushMatrix = 1,
    kPopMatrix,
    kTranslate,
    kRotate,
    kScale,
    kRobotShape,
    kFigureShape,
    kQuadric,
    kBegin,
    kVertex,
    kColour,
    kTexCoord,
    kEnd,
    kNormal,
    kMaterial,
    kTrackColourCalls,
    kEnable,
    kDisable,
    kIsEnabled,
    kBlendFunc,
    kLineWidth,
    kClipPlane,
    kDecalTexture,
    kBeyondNearPlane,
    kEndFigure,
};

}  // namespace

void RecordWord(DrawingRecord& record, std::uint32_t word) { record.push_back(word); }

// The bits are copied, not converted: a cast to an integer would turn both 0.25 and 0.5 into 0 and
// hide the change. Comparing bits also lets a NaN match itself.
void RecordFloat(DrawingRecord& record, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    record.push_back(bits);
}

// Takes two words in the order they lie in memory; narrowing to float first would lose small
// differences.
void RecordDouble(DrawingRecord& record, double value) {
    std::uint32_t bits[2];
    std::memcpy(bits, &value, sizeof bits);
    record.push_back(bits[0]);
    record.push_back(bits[1]);
}

// Translate(1, 0, 0) becomes four words: 3 for kTranslate, 0x3F800000 for 1.0f, then two zeros.
void RecordingDrawing::Floats(std::uint32_t op, std::initializer_list<float> values) {
    Call(op);
    for (float v : values) RecordFloat(record_, v);
}

void RecordingDrawing::PushMatrix() {
    Call(kPushMatrix);
    inner_.PushMatrix();
}

void RecordingDrawing::PopMatrix() {
    Call(kPopMatrix);
    inner_.PopMatrix();
}

void RecordingDrawing::Translate(float x, float y, float z) {
    Floats(kTranslate, {x, y, z});
    inner_.Translate(x, y, z);
}

void RecordingDrawing::Rotate(float degrees, float x, float y, float z) {
    Floats(kRotate, {degrees, x, y, z});
    inner_.Rotate(degrees, x, y, z);
}

void RecordingDrawing::Scale(float x, float y, float z) {
    Floats(kScale, {x, y, z});
    inner_.Scale(x, y, z);
}

void RecordingDrawing::Shape(RobotShape shape) {
    Call(kRobotShape);
    RecordWord(record_, static_cast<std::uint32_t>(shape));
    inner_.Shape(shape);
}

// Has a code of its own because a FigureShape and a RobotShape may share the same number once cast
// to a word.
void RecordingDrawing::Shape(FigureShape shape) {
    Call(kFigureShape);
    RecordWord(record_, static_cast<std::uint32_t>(shape));
    inner_.Shape(shape);
}

// All three sizes are written whatever the kind, though a sphere uses only a. Spheres that differ
// only in b or c thus count as different, which costs a redraw but never a wrong match.
void RecordingDrawing::Quadric(const QuadricShape& shape, QuadricObject object) {
    Call(kQuadric);
    RecordWord(record_, static_cast<std::uint32_t>(shape.kind));
    RecordDouble(record_, shape.a);
    RecordDouble(record_, shape.b);
    RecordDouble(record_, shape.c);
    RecordWord(record_, static_cast<std::uint32_t>(shape.slices));
    RecordWord(record_, static_cast<std::uint32_t>(shape.stacks));
    RecordWord(record_, static_cast<std::uint32_t>(object));
    inner_.Quadric(shape, object);
}

void RecordingDrawing::Begin(GLenum mode) {
    Call(kBegin);
    RecordWord(record_, mode);
    inner_.Begin(mode);
}

void RecordingDrawing::Vertex(float x, float y, float z) {
    Floats(kVertex, {x, y, z});
    inner_.Vertex(x, y, z);
}

void RecordingDrawing::Colour(float r, float g, float b, float a) {
    Floats(kColour, {r, g, b, a});
    inner_.Colour(r, g, b, a);
}

void RecordingDrawing::TexCoord(float s, float t) {
    Floats(kTexCoord, {s, t});
    inner_.TexCoord(s, t);
}

void RecordingDrawing::End() {
    Call(kEnd);
    inner_.End();
}

void RecordingDrawing::Normal(float x, float y, float z) {
    Floats(kNormal, {x, y, z});
    inner_.Normal(x, y, z);
}

// Only the list's number is recorded, so recompiling the list under the same number leaves the
// record unchanged.
void RecordingDrawing::Material(unsigned list) {
    Call(kMaterial);
    RecordWord(record_, list);
    inner_.Material(list);
}

void RecordingDrawing::TrackColourCalls() {
    Call(kTrackColourCalls);
    inner_.TrackColourCalls();
}

void RecordingDrawing::Enable(GLenum capability) {
    Call(kEnable);
    RecordWord(record_, capability);
    inner_.Enable(capability);
}

void RecordingDrawing::Disable(GLenum capability) {
    Call(kDisable);
    RecordWord(record_, capability);
    inner_.Disable(capability);
}

// The caller may branch on the answer, so it is recorded beside the question as 1 or 0.
bool RecordingDrawing::IsEnabled(GLenum capability) {
    const bool enabled = inner_.IsEnabled(capability);
    Call(kIsEnabled);
    RecordWord(record_, capability);
    RecordWord(record_, enabled ? 1 : 0);
    return enabled;
}

void RecordingDrawing::BlendFunc(GLenum source, GLenum destination) {
    Call(kBlendFunc);
    RecordWord(record_, source);
    RecordWord(record_, destination);
    inner_.BlendFunc(source, destination);
}

void RecordingDrawing::LineWidth(float width) {
    Floats(kLineWidth, {width});
    inner_.LineWidth(width);
}

// The four coefficients are doubles, so they take eight words after the plane's own.
void RecordingDrawing::ClipPlane(GLenum plane, const GLdouble (&equation)[4]) {
    Call(kClipPlane);
    RecordWord(record_, plane);
    for (double e : equation) RecordDouble(record_, e);
    inner_.ClipPlane(plane, equation);
}

void RecordingDrawing::DecalTexture(GLuint texture) {
    Call(kDecalTexture);
    RecordWord(record_, texture);
    inner_.DecalTexture(texture);
}

// The answer is not settled by the radius alone, so equal radii with different answers must give
// different records.
bool RecordingDrawing::BeyondNearPlane(float radius) {
    const bool beyond = inner_.BeyondNearPlane(radius);
    Floats(kBeyondNearPlane, {radius});
    RecordWord(record_, beyond ? 1 : 0);
    return beyond;
}

void RecordingDrawing::EndFigure() {
    Call(kEndFigure);
    inner_.EndFigure();
}

}  // namespace models
