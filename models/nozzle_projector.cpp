#include "models/nozzle_projector.h"

#include <GL/gl.h>

#include "models/material_numbers.h"
#include "models/materials.h"
#include "models/point_model.h"

namespace models {

namespace {

constexpr float kLineWidth = 1.5f;

// Blending for the translucent blues, and the projections' line width.
void BeginBlending() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(kLineWidth);
}

void Blue(float alpha) {
    glColor4f(0, 0, 0.6f, alpha);
}

void Line(float x0, float y0, float z0, float x1, float y1, float z1) {
    glBegin(GL_LINES);
    glVertex3f(x0, y0, z0);
    glVertex3f(x1, y1, z1);
    glEnd();
}

// A beam line from a far point (its colour fading to `farAlpha`) back into
// the nozzle, where it is brightest.
void BeamLine(float farAlpha, float y, float z, float nozzleAlpha) {
    glBegin(GL_LINES);
    Blue(farAlpha);
    glVertex3f(0, y, z);
    Blue(nozzleAlpha);
    glVertex3f(0, 0, 0);
    glEnd();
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

void DrawScanningFan(const ScanningFan& fan, float scanOffset) {
    glBegin(GL_TRIANGLES);  // the light sheet
    Blue(fan.nozzleAlpha);
    glVertex3f(0, 0, 0);
    Blue(fan.edgeAlpha);
    glVertex3f(0, fan.lowY, fan.lowZ);
    glVertex3f(0, fan.highY, fan.highZ);
    glEnd();

    Material(kMaterialLineBlue);
    TrackColourCalls();  // the beam lines carry their own fading colours
    BeamLine(fan.edgeLineAlpha, fan.lowY, fan.lowZ, fan.lineNozzleAlpha);
    BeamLine(fan.edgeLineAlpha, fan.highY, fan.highZ, fan.lineNozzleAlpha);
    BeamLine(0.2f, fan.scanTopY - scanOffset, 0.5f, fan.lineNozzleAlpha);
}

// The line from just behind the cut-outs to the marker being traced; the
// cut-outs are drawn at half size, so is the marker's position.
void TracingLine(const pictures::MarkerPosition& marker) {
    Line(0, 0, -0.1f, 0.5f * marker.x, 0.5f * marker.y, 0);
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

void DrawSwingLine(const SwingLine& l, float first, float second) {
    glPushMatrix();
    glRotatef(first, l.firstAxisX, 0, l.firstAxisZ);
    glRotatef(second, l.secondAxisX, 0, 0);
    Line(0, 0, l.nearZ, 0, 0, l.farZ);
    glPopMatrix();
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
                                      float sweep, float swing, GLUquadric*, director::Random&) const {
    const float f = scene.pictureFade;
    BeginBlending();
    glScalef(f, f, f);
    glRotatef((1.0f - f) * -90.0f, 0, 0, 1);  // the fan unfolds a quarter turn as it grows

    // The light sheet, fanning out in the plane x = 0. Its colours are meant
    // for the lit surface, so colour tracking goes back on first.
    TrackColourCalls();
    glBegin(GL_POLYGON);
    Blue(0.5f);
    glVertex3f(0, 0, 0);
    Blue(0.25f);
    glVertex3f(0, 0.35f, 0.75f);
    Blue(0.05f);
    glVertex3f(0, 0.15f, 0.8f);
    glVertex3f(0, -0.3f, 0.9f);
    Blue(0.25f);
    glVertex3f(0, -0.2275f, 0.525f);
    glEnd();

    // The lines have no colour of their own: they show material 10.
    Material(kMaterialLineBlue);
    glRotatef(180, 0, 0, 1);
    for (const SwingLine& l : kSweepLines) DrawSwingLine(l, l.firstAngle * sweep, l.secondAngle * 22.5f * f);
    for (const SwingLine& l : kSwingLines) DrawSwingLine(l, l.firstAngle, l.secondAngle * swing);

    glDisable(GL_BLEND);
    glRotatef(-180, 0, 0, 1);
    glTranslatef(0, 0, 0.95f);
    DrawWavingSheet(scene, picture);
}

void NozzleProjector::DrawWavingSheet(const director::Scene& scene, const ProjectedPicture& picture) {
    const director::ProjectionState& state = scene.projection;

    glPushMatrix();
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    glRotatef(-90, 0, 0, 1);
    glRotatef(20, 0, 1, 0);
    glRotatef(90, 1, 0, 0);
    glScalef(0.6f, 0.6f, 0.6f);
    glTranslatef(-0.39f, -0.5f, 0.05f);

    // Blending is off: the picture is opaque. The first texture coordinate
    // runs along the picture's rows, the second along its columns.
    const float step = 0.1f;
    float u = 0;
    for (int i = 0; i < director::kWaveGrid; ++i, u += step) {
        float v = 0;
        for (int j = 0; j < director::kWaveGrid; ++j, v += step) {
            const int i1 = GridIndex(i + 1);
            const int j1 = GridIndex(j + 1);
            glBegin(GL_POLYGON);
            glTexCoord2f(u, v);
            glVertex3f(u, v, state.waveHeight[i][j]);
            glTexCoord2f(u + step, v);
            glVertex3f(u + step, v, state.waveHeight[i1][j]);
            glTexCoord2f(u + step, v + step);
            glVertex3f(u + step, v + step, state.waveHeight[i1][j1]);
            glTexCoord2f(u, v + step);
            glVertex3f(u, v + step, state.waveHeight[i][j1]);
            glEnd();
        }
    }

    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void NozzleProjector::DrawOutlinePolygons(const ProjectedPicture& picture, float fade, director::Random& jitter) {
    glPushMatrix();
    glScalef(0.5f, 0.5f, 0.5f);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    // The colour's alpha (0.75 x fade) makes the cut-outs translucent; it
    // reaches the lit surface only with colour tracking on.
    TrackColourCalls();
    if (picture.markers != nullptr) {
        for (const pictures::MarkerOutline& outline : picture.markers->outlines) {
            if (outline.count <= 0) continue;
            glBegin(GL_POLYGON);
            for (int k = 0; k < outline.count && k < pictures::kMaxOutlinePoints; ++k) {
                const pictures::OutlinePoint& p = outline.points[static_cast<std::size_t>(k)];
                glColor4f(1, 1, 1, 0.75f * fade);
                glTexCoord2f(p.s, p.t);
                // A fresh depth for every vertex on every draw: the cut-outs shimmer.
                glVertex3f(p.x, p.y, 0.001f * static_cast<float>(jitter.Below(50)));
            }
            glEnd();
        }
    }
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void NozzleProjector::DrawOutlineProjection(const director::Scene& scene, const ProjectedPicture& picture,
                                            GLUquadric*, director::Random& jitter) const {
    const director::ProjectionState& state = scene.projection;
    const float f = scene.pictureFade;
    glPushMatrix();
    glScalef(f, f, f);
    BeginBlending();
    Material(kMaterialBeamBlue);
    TrackColourCalls();

    DrawScanningFan(kOutlineFan, state.scanOffsetA);

    // Undo the robot's turn, so that the cut-outs face the viewer whichever
    // way the robot stands.
    glTranslatef(0, 0, 0.75f);
    glRotatef(-30, 1, 0, 0);
    glRotatef(-scene.heading - 20.0f, 0, 1, 0);
    glRotatef(-5, 0, 0, 1);

    TracingLine(TracedMarker(picture.markers, state.traceIndexA));  // in the last beam colour
    DrawOutlinePolygons(picture, f, jitter);

    glDisable(GL_BLEND);
    glPopMatrix();
}

void NozzleProjector::DrawScanProjection(const director::Scene& scene, const ProjectedPicture& picture,
                                         GLUquadric* mainQuadric, director::Random& jitter) const {
    const director::ProjectionState& state = scene.projection;
    const float f = scene.pictureFade;
    const bool noPicture = scene.CurrentPicture == pictures::kNoPicture;
    glPushMatrix();
    glScalef(f, f, f);
    BeginBlending();
    Material(kMaterialBeamBlue);
    TrackColourCalls();

    if (noPicture) {
        // A cone with its point at the nozzle; its length and mouth flicker
        // by up to 0.009.
        glPushMatrix();
        glColor4f(0.1f, 0.1f, 0.6f, 0.45f * f);
        const float mouth = 0.15f * f + 0.001f * static_cast<float>(jitter.Below(10));
        const float length = 0.6f + 0.001f * static_cast<float>(jitter.Below(10));
        gluCylinder(mainQuadric, 0, mouth, length, 10, 5);
        glPopMatrix();
    } else {
        DrawScanningFan(kScanFan, state.scanOffsetB);
    }

    // Turned towards the viewer, and in the upright stance after the head too.
    glTranslatef(0, 0, 0.75f);
    glRotatef(scene.stance < 0.5f ? 30.0f : 20.0f, 1, 0, 0);
    if (scene.stance == 1.0f) {
        glRotatef(scene.headTurn - scene.heading - 20.0f, 0, 1, 0);
    } else {
        glRotatef(-scene.heading - 20.0f, 0, 1, 0);
    }
    if (scene.stance < 0.5f) {
        if (scene.heading < 0) {
            glRotatef(0.1f * scene.heading + 7.5f, 0, 0, 1);
        } else {
            glRotatef(0.2f * scene.heading + 10.0f, 0, 0, 1);
        }
    }

    if (noPicture) {
        DrawPointModel(scene, f);
        glDisable(GL_TEXTURE_2D);  // as the cut-outs leave it
    } else {
        TracingLine(TracedMarker(picture.markers, state.traceIndexB));
        DrawOutlinePolygons(picture, f, jitter);
    }

    glDisable(GL_BLEND);
    glPopMatrix();
}

void NozzleProjector::DrawPointModel(const director::Scene& scene, float fade) {
    glPushMatrix();
    glRotatef(static_cast<float>(scene.projection.pointModelSpin), 0, 1, 0);
    glColor4f(0, 1, 0, fade);
    // Shown 0.2 in radius and mirrored top to bottom.
    glBegin(GL_POINTS);
    for (const ModelPoint& p : PointModel()) glVertex3f(0.05f * p.x, -0.05f * p.y, 0.05f * p.z);
    glEnd();
    glPopMatrix();
}

pictures::MarkerPosition TracedMarker(const pictures::PictureMarkers* markers, int index) {
    if (markers == nullptr || index < 0 || index >= pictures::kMaxMarkerPoints) return {};
    return markers->markerPoints.points[static_cast<std::size_t>(index)];
}

}  // namespace models
