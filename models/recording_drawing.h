#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "models/model_drawing.h"

namespace models {

// Every call of a frame's drawing, with its arguments bit for bit, in order:
// two frames with the same record made the same calls, so they draw the same
// pixels (given the same shapes, lists and textures, which the stage adds to
// the record where they can change).
using DrawingRecord = std::vector<std::uint32_t>;

// Appends the bits of a value to a record: floats and doubles as they are
// stored (0 and -0 differ: a record tells when two frames are surely alike,
// not when they might be).
void RecordWord(DrawingRecord& record, std::uint32_t word);
void RecordFloat(DrawingRecord& record, float value);
void RecordDouble(DrawingRecord& record, double value);

// Passes every call on to another back end and writes it into a record,
// with the answers of the calls that ask (IsEnabled, BeyondNearPlane).
class RecordingDrawing : public ModelDrawing {
public:
    RecordingDrawing(ModelDrawing& inner, DrawingRecord& record) : inner_(inner), record_(record) {}

    void PushMatrix() override;
    void PopMatrix() override;
    void Translate(float x, float y, float z) override;
    void Rotate(float degrees, float x, float y, float z) override;
    void Scale(float x, float y, float z) override;

    void Shape(RobotShape shape) override;
    void Shape(FigureShape shape) override;
    void Quadric(const QuadricShape& shape, QuadricObject object) override;

    void Begin(GLenum mode) override;
    void Vertex(float x, float y, float z) override;
    void Colour(float r, float g, float b, float a) override;
    void TexCoord(float s, float t) override;
    void End() override;
    void Normal(float x, float y, float z) override;

    void Material(unsigned list) override;
    void TrackColourCalls() override;
    void Enable(GLenum capability) override;
    void Disable(GLenum capability) override;
    bool IsEnabled(GLenum capability) override;
    void BlendFunc(GLenum source, GLenum destination) override;
    void LineWidth(float width) override;
    void ClipPlane(GLenum plane, const GLdouble (&equation)[4]) override;
    void DecalTexture(GLuint texture) override;
    bool BeyondNearPlane(float radius) override;

    void EndFigure() override;

private:
    void Call(std::uint32_t op) { RecordWord(record_, op); }
    void Floats(std::uint32_t op, std::initializer_list<float> values);

    ModelDrawing& inner_;
    DrawingRecord& record_;
};

}  // namespace models
