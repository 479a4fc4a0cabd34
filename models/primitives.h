#pragma once

#include "models/model_drawing.h"

namespace models {

// Hand-made shapes of the robot. They give no normals: they are lit with the
// normal the last quadric left current. Each draws inside its own matrix
// group and changes nothing else.

// Closed box centred at the origin: x ±w/2, y ±h/2, z ±d/2.
void DrawBox(ModelDrawing& d, float w, float h, float depth);

// The same box spanning z from 0 to depth.
void DrawBoxFromBase(ModelDrawing& d, float w, float h, float depth);

// Open four-sided tapered shell along z: x ±0.05, y ±0.075 at z = 0 widening
// to x ±0.075, y ±0.1 at z = 0.12.
void DrawCentreFoot(ModelDrawing& d);

// The same shell laid along x: z ±0.05, y ±0.075 at x = 0 widening to
// z ±0.075, y ±0.1 at x = 0.12.
void DrawSideFoot(ModelDrawing& d);

}  // namespace models
