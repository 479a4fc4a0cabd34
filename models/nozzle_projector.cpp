#include "models/nozzle_projector.h"

#include "models/material_numbers.h"
#include "models/materials.h"
#include "models/point_model.h"

namespace models {

namespace {

constexpr float kLineWidth = 1.5f;

// Blending for the translucent blues, and the projections' line width.
void BeginBlending(ModelDrawing& d) {
    d.Enable(GL_BLEND);
    d.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    d.LineWidth(kLineWidth);
}

void Blue(ModelDrawing& d, float alpha) {
    d.Colour(0, 0, 0.6f, alpha);
}

void Line(ModelDrawing& d, float x0, float y0, float z0, float x1, float y1, float z1) {
    d.Begin(GL_LINES);
    d.Vertex(x0, y0, z0);
    d.Vertex(x1, y1, z1);
    d.End();
}

// A beam line from a far point (its colour fading to `farAlpha`) back into
// the nozzle, where it is brightest.
void BeamLine(ModelDrawing& d, float farAlpha, float y, float z, float nozzleAlpha) {
    d.Begin(GL_LINES);
    Blue(d, farAlpha);
    d.Vertex(0, y, z);
    Blue(d, nozzleAlpha);
    d.Vertex(0, 0, 0);
    d.End();
}

// The flat fan of light the two cut-out styles project: a translucent
// triangle from the nozzle, its two edges drawn as beam lines, and a third
// line scanning down the picture from `scanTopY` as the scan offset grows.
struct ScanningFan {
    float nozzleAlpha;  // the sheet's colour at the nozzle...
    float edgeAlpha;    // ...and at its far corners
    float lowY, lowZ;   // the far corners
    float highY, highZ;
    float edgeLineAlpha;    // the edge lines' colour at the far end...
    float lineNozzleAlpha;  // ...and every line's at the nozzle
    float scanTopY;
};

constexpr ScanningFan kOutlineFan = {0.6f, 0.05f, -0.25f, 0.85f, 0.225f, 0.61f, 0.1f, 0.5f, 0.175f};
constexpr ScanningFan kScanFan = {0.5f, 0.1f, -0.225f, 0.6f, 0.225f, 0.8f, 0.2f, 0.6f, 0.125f};

void DrawScanningFan(ModelDrawing& d, const ScanningFan& fan, float scanOffset) {
    d.Begin(GL_TRIANGLES);  // the light sheet
    Blue(d, fan.nozzleAlpha);
    d.Vertex(0, 0, 0);
    Blue(d, fan.edgeAlpha);
    d.Vertex(0, fan.lowY, fan.lowZ);
    d.Vertex(0, fan.highY, fan.highZ);
    d.End();

    d.Material(kMaterialLineBlue);
    d.TrackColourCalls();  // the beam lines carry their own fading colours
    BeamLine(d, fan.edgeLineAlpha, fan.lowY, fan.lowZ, fan.lineNozzleAlpha);
    BeamLine(d, fan.edgeLineAlpha, fan.highY, fan.highZ, fan.lineNozzleAlpha);
    BeamLine(d, 0.2f, fan.scanTopY - scanOffset, 0.5f, fan.lineNozzleAlpha);
}

// The line from just behind the cut-outs to the marker being traced; the
// cut-outs are drawn at half size, so is the marker's position.
void TracingLine(ModelDrawing& d, const pictures::MarkerPosition& marker) {
    Line(d, 0, 0, -0.1f, 0.5f * marker.x, 0.5f * marker.y, 0);
}

// One of the eight swinging lines of the beam picture.
struct SwingLine {
    float firstAngle;   // times the sweep (lines 1-4) or fixed degrees (5-8)
    float firstAxisX;   // the first rotation is about (firstAxisX, 0, firstAxisZ)
    float firstAxisZ;
    float secondAngle;  // times 22.5 x fade (lines 1-4) or times the swing (5-8)
    float secondAxisX;  // the second rotation is about (secondAxisX, 0, 0)
    float nearZ;
    float farZ;
};

// Lines 1-4 circle the beam axis as the sweep turns; 5-8 open and shut as
// the swing counts 0 to 40.
constexpr SwingLine kSweepLines[] = {
    {1, 0, 1, 1, -1, 0.2f, 0.5f},
    {1, 0, 1, 1, 1, 0.1f, 0.55f},
    {-1, 0, 1, 1, -1, 0.3f, 0.6f},
    {-1, 0, 1, 1, 1, 0.2f, 0.575f},
};
constexpr SwingLine kSwingLines[] = {
    {22.5f, -1, 0, 1, 1, 0.2f, 0.65f},
    {22.5f, 1, 0, 1, -1, 0.2f, 0.65f},
    {22.5f, 1, 0, 0.5f, -1, 0.2f, 0.65f},
    {22.5f, -1, 0, 0.5f, 1, 0.2f, 0.65f},
};

void DrawSwingLine(ModelDrawing& d, const SwingLine& l, float first, float second) {
    d.PushMatrix();
    d.Rotate(first, l.firstAxisX, 0, l.firstAxisZ);
    d.Rotate(second, l.secondAxisX, 0, 0);
    Line(d, 0, 0, l.nearZ, 0, 0, l.farZ);
    d.PopMatrix();
}

// The waving sheet's grid has no point of its own beyond row and column 9,
// yet its last quads need a far edge: the far row and column repeat the
// heights of the row and column before them, so the edge ripples with its
// neighbours and keeps to their range.
int GridIndex(int i) {
    return i < director::kWaveGrid ? i : director::kWaveGrid - 1;
}

}  // namespace

void NozzleProjector::DrawBeamPicture(const director::Scene& scene, const ProjectedPicture& picture,
                                      float sweep, float swing, ModelDrawing& d, director::Random&) const {
    const float f = scene.pictureFade;
    BeginBlending(d);
    d.Scale(f, f, f);
    d.Rotate((1.0f - f) * -90.0f, 0, 0, 1);  // the fan unfolds a quarter turn as it grows

    // The light sheet, fanning out in the plane x = 0. Its colours are meant
    // for the lit surface, so colour tracking goes back on first.
    d.TrackColourCalls();
    d.Begin(GL_POLYGON);
    Blue(d, 0.5f);
    d.Vertex(0, 0, 0);
    Blue(d, 0.25f);
    d.Vertex(0, 0.35f, 0.75f);
    Blue(d, 0.05f);
    d.Vertex(0, 0.15f, 0.8f);
    d.Vertex(0, -0.3f, 0.9f);
    Blue(d, 0.25f);
    d.Vertex(0, -0.2275f, 0.525f);
    d.End();

    // The lines have no colour of their own: they show material 10.
    d.Material(kMaterialLineBlue);
    d.Rotate(180, 0, 0, 1);
    for (const SwingLine& l : kSweepLines) DrawSwingLine(d, l, l.firstAngle * sweep, l.secondAngle * 22.5f * f);
    for (const SwingLine& l : kSwingLines) DrawSwingLine(d, l, l.firstAngle, l.secondAngle * swing);

    d.EndFigure();  // the beam apart from the picture it lands on
    d.Disable(GL_BLEND);
    d.Rotate(-180, 0, 0, 1);
    d.Translate(0, 0, 0.95f);
    DrawWavingSheet(d, scene, picture);
}

void NozzleProjector::DrawWavingSheet(ModelDrawing& d, const director::Scene& scene, const ProjectedPicture& picture) {
    const director::ProjectionState& state = scene.projection;

    d.PushMatrix();
    d.Enable(GL_TEXTURE_2D);
    d.DecalTexture(picture.texture);
    d.Rotate(-90, 0, 0, 1);
    d.Rotate(20, 0, 1, 0);
    d.Rotate(90, 1, 0, 0);
    d.Scale(0.6f, 0.6f, 0.6f);
    d.Translate(-0.39f, -0.5f, 0.05f);

    // Blending is off: the picture is opaque. The first texture coordinate
    // runs along the picture's rows, the second along its columns.
    const float step = 0.1f;
    float u = 0;
    for (int i = 0; i < director::kWaveGrid; ++i, u += step) {
        float v = 0;
        for (int j = 0; j < director::kWaveGrid; ++j, v += step) {
            const int i1 = GridIndex(i + 1);
            const int j1 = GridIndex(j + 1);
            d.Begin(GL_POLYGON);
            d.TexCoord(u, v);
            d.Vertex(u, v, state.waveHeight[i][j]);
            d.TexCoord(u + step, v);
            d.Vertex(u + step, v, state.waveHeight[i1][j]);
            d.TexCoord(u + step, v + step);
            d.Vertex(u + step, v + step, state.waveHeight[i1][j1]);
            d.TexCoord(u, v + step);
            d.Vertex(u, v + step, state.waveHeight[i][j1]);
            d.End();
        }
    }

    d.Disable(GL_TEXTURE_2D);
    d.PopMatrix();
}

void NozzleProjector::DrawOutlinePolygons(ModelDrawing& d, const ProjectedPicture& picture, float fade, director::Random& jitter) {
    d.PushMatrix();
    d.Scale(0.5f, 0.5f, 0.5f);
    d.Enable(GL_TEXTURE_2D);
    d.DecalTexture(picture.texture);
    // The colour's alpha (0.75 x fade) makes the cut-outs translucent; it
    // reaches the lit surface only with colour tracking on.
    d.TrackColourCalls();
    if (picture.markers != nullptr) {
        for (const pictures::MarkerOutline& outline : picture.markers->outlines) {
            if (outline.count <= 0) continue;
            d.Begin(GL_POLYGON);
            for (int k = 0; k < outline.count && k < pictures::kMaxOutlinePoints; ++k) {
                const pictures::OutlinePoint& p = outline.points[static_cast<std::size_t>(k)];
                d.Colour(1, 1, 1, 0.75f * fade);
                d.TexCoord(p.s, p.t);
                // A fresh depth for every vertex on every draw: the cut-outs shimmer.
                d.Vertex(p.x, p.y, 0.001f * static_cast<float>(jitter.Below(50)));
            }
            d.End();
        }
    }
    d.Disable(GL_TEXTURE_2D);
    d.PopMatrix();
}

void NozzleProjector::DrawOutlineProjection(const director::Scene& scene, const ProjectedPicture& picture,
                                            ModelDrawing& d, director::Random& jitter) const {
    const director::ProjectionState& state = scene.projection;
    const float f = scene.pictureFade;
    d.PushMatrix();
    d.Scale(f, f, f);
    BeginBlending(d);
    d.Material(kMaterialBeamBlue);
    d.TrackColourCalls();

    DrawScanningFan(d, kOutlineFan, state.scanOffsetA);
    d.EndFigure();  // the fan apart from the cut-outs

    // Undo the robot's turn, so that the cut-outs face the viewer whichever
    // way the robot stands.
    d.Translate(0, 0, 0.75f);
    d.Rotate(-30, 1, 0, 0);
    d.Rotate(-scene.heading - 20.0f, 0, 1, 0);
    d.Rotate(-5, 0, 0, 1);

    TracingLine(d, TracedMarker(picture.markers, state.traceIndexA));  // in the last beam colour
    DrawOutlinePolygons(d, picture, f, jitter);

    d.Disable(GL_BLEND);
    d.PopMatrix();
}

void NozzleProjector::DrawScanProjection(const director::Scene& scene, const ProjectedPicture& picture,
                                         ModelDrawing& d, director::Random& jitter) const {
    const director::ProjectionState& state = scene.projection;
    const float f = scene.pictureFade;
    const bool noPicture = scene.CurrentPicture == pictures::kNoPicture;
    d.PushMatrix();
    d.Scale(f, f, f);
    BeginBlending(d);
    d.Material(kMaterialBeamBlue);
    d.TrackColourCalls();

    if (noPicture) {
        // A cone with its point at the nozzle; its length and mouth flicker
        // by up to 0.009.
        d.PushMatrix();
        d.Colour(0.1f, 0.1f, 0.6f, 0.45f * f);
        const float mouth = 0.15f * f + 0.001f * static_cast<float>(jitter.Below(10));
        const float length = 0.6f + 0.001f * static_cast<float>(jitter.Below(10));
        d.Quadric({QuadricShape::Kind::kCylinder, 0, mouth, length, 10, 5}, QuadricObject::kMain);
        d.PopMatrix();
    } else {
        DrawScanningFan(d, kScanFan, state.scanOffsetB);
    }
    d.EndFigure();  // the fan or the cone apart from the cut-outs or the globe

    // Turned towards the viewer, and in the upright stance after the head too.
    d.Translate(0, 0, 0.75f);
    d.Rotate(scene.stance < 0.5f ? 30.0f : 20.0f, 1, 0, 0);
    if (scene.stance == 1.0f) {
        d.Rotate(scene.headTurn - scene.heading - 20.0f, 0, 1, 0);
    } else {
        d.Rotate(-scene.heading - 20.0f, 0, 1, 0);
    }
    if (scene.stance < 0.5f) {
        if (scene.heading < 0) {
            d.Rotate(0.1f * scene.heading + 7.5f, 0, 0, 1);
        } else {
            d.Rotate(0.2f * scene.heading + 10.0f, 0, 0, 1);
        }
    }

    if (noPicture) {
        DrawPointModel(d, scene, f);
        d.Disable(GL_TEXTURE_2D);  // as the cut-outs leave it
    } else {
        TracingLine(d, TracedMarker(picture.markers, state.traceIndexB));
        DrawOutlinePolygons(d, picture, f, jitter);
    }

    d.Disable(GL_BLEND);
    d.PopMatrix();
}

void NozzleProjector::DrawPointModel(ModelDrawing& d, const director::Scene& scene, float fade) {
    d.PushMatrix();
    d.Rotate(static_cast<float>(scene.projection.pointModelSpin), 0, 1, 0);
    d.Colour(0, 1, 0, fade);
    // Shown 0.2 in radius and mirrored top to bottom.
    d.Begin(GL_POINTS);
    for (const ModelPoint& p : PointModel()) d.Vertex(0.05f * p.x, -0.05f * p.y, 0.05f * p.z);
    d.End();
    d.PopMatrix();
}

pictures::MarkerPosition TracedMarker(const pictures::PictureMarkers* markers, int index) {
    if (markers == nullptr || index < 0 || index >= pictures::kMaxMarkerPoints) return {};
    return markers->markerPoints.points[static_cast<std::size_t>(index)];
}

}  // namespace models
