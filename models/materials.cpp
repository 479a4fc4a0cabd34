/*
 * Sets up the single light and compiles the material table into display lists, so that drawing
 * code can switch materials by number. Running a list turns colour tracking off; SetUpLighting()
 * and TrackColourCalls() turn it on. The lists must be built before the first glCallList that uses
 * them.
 */
#include "models/materials.h"

#include <GL/gl.h>

namespace models {

// The row decides the list number, so inserting one renumbers those after it. A lit surface takes
// its alpha from diffuse: with source-alpha blending, material 9 at 0.45 lets 0.55 of the
// background through.
const MaterialColours kMaterials[kMaterialCount] = {
    // ambient                 diffuse                    specular
    {{1, 0, 0, 1},             {1, 0, 0, 1},              {1, 1, 1, 1}},              // 1 red
    {{1, 0, 1, 1},             {1, 0, 1, 1},              {0.75f, 0.75f, 0.75f, 1}},  // 2 purple
    {{1, 1, 1, 1},             {1, 1, 1, 1},              {1, 1, 1, 1}},              // 3 white
    {{0, 0.4f, 0, 1},          {0, 0.6f, 0, 1},           {0.8f, 0.8f, 0.8f, 1}},     // 4 green
    {{0.1f, 0.1f, 0.1f, 1},    {0, 0, 0, 1},              {1, 1, 1, 1}},              // 5 black
    {{0.75f, 0.75f, 0, 1},     {1, 1, 0, 1},              {0.25f, 0.25f, 0.25f, 1}},  // 6 yellow
    {{0.5f, 0.5f, 0.5f, 1},    {0.7f, 0.7f, 0.7f, 1},     {1, 1, 1, 1}},              // 7 silver
    {{0, 0, 0.6f, 1},          {0, 0, 0.6f, 1},           {0, 0, 0.6f, 1}},           // 8 blue
    {{0, 0, 0.6f, 1},          {0, 0, 0.6f, 0.45f},       {0, 0, 0.6f, 1}},           // 9 beam blue
    {{0, 0, 0.8f, 1},          {0, 0, 0.8f, 0.75f},       {0, 0, 0.8f, 1}},           // 10 line blue
    {{0, 0, 0, 1},             {0.25f, 0.18f, 0, 1},      {0, 0, 0, 1}},              // 11 dark brown
    {{0, 0, 0, 1},             {0, 0, 0, 1},              {0, 0, 0, 1}},              // 12 dead black
    {{0, 0, 0, 1},             {0.45f, 0.18f, 0, 1},      {0, 0, 0, 1}},              // 13 brown
    {{0.25f, 0.35f, 1, 1},     {0.25f, 0.35f, 1, 1},      {0.25f, 0.35f, 1, 1}},      // 14 discharge
    {{0, 0, 0, 1},             {0.4f, 0.4f, 0.4f, 1},     {0.1f, 0.1f, 0.1f, 1}},     // 15 dull grey
};

void SetUpLighting() {
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat specular[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat position[] = {0.5f, 1.0f, 1.0f, 0.0f};  // w = 0: directional
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    // The position is transformed by the modelview matrix of this moment, so later matrix changes
    // leave the light where it is.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
}

void BuildMaterialLists() {
    for (int n = 1; n <= kMaterialCount; ++n) {
        const MaterialColours& m = kMaterials[n - 1];
        // GL_COMPILE only records, so building the lists leaves the current material and tracking
        // untouched.
        glNewList(static_cast<GLuint>(n), GL_COMPILE);
        glDisable(GL_COLOR_MATERIAL);
        glMaterialfv(GL_FRONT, GL_AMBIENT, m.ambient);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, m.diffuse);
        glMaterialfv(GL_FRONT, GL_SPECULAR, m.specular);
        glMaterialf(GL_FRONT, GL_SHININESS, kMaterialShininess);
        glEndList();
    }
}

// The tracking mode chosen in SetUpLighting() outlasts the disabling in the lists, so enabling is
// enough. The current colour takes effect at once; specular and shininess stay as they were.
void TrackColourCalls() {
    glEnable(GL_COLOR_MATERIAL);
}

}  // namespace models
