#pragma once

#include <GL/gl.h>

namespace models {

// One material: ambient, diffuse and specular RGBA; shininess is 100 in all.
struct MaterialColours {
    float ambient[4];
    float diffuse[4];
    float specular[4];
};

constexpr int kMaterialCount = 15;
constexpr float kMaterialShininess = 100.0f;

// Materials 1..15 in list order (element 0 is material 1). Lists 1..8 are the
// colour choices Red, Purple, White, Green, Black, Yellow, Silver, Blue.
extern const MaterialColours kMaterials[kMaterialCount];

// Light 0, fixed to the viewer (set while the modelview matrix is the
// identity): a white directional light from above, right and in front. Turns
// on lighting and colour tracking of ambient and diffuse.
void SetUpLighting();

// Compiles display lists 1..15, one material each; glCallList(n) then selects
// material n. Colour tracking ignores glMaterial for the tracked values on
// Mesa, so each list first switches tracking off: a list call always sets all
// four values. Code that colours surfaces with glColor calls
// TrackColourCalls() (outside glBegin/glEnd) before them.
void BuildMaterialLists();

// Selects material n, one of the lists above; list 0 is none, and keeps the
// material as it was.
inline void Material(GLuint n) { glCallList(n); }

// Lets following glColor calls replace the ambient and diffuse material until
// the next material list call.
void TrackColourCalls();

}  // namespace models
