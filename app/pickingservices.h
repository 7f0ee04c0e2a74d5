#pragma once
// What the picking functions take from the layers above them (the object
// core's scene grid and flagged surfaces, the game's camera, the editor's line
// drawing), installed by the program's start-up; each may be empty: the floor
// is then at 0, the pick ray comes from the engine's main camera, no surface
// raises a picked point and no line is drawn.
class VisMatrix3x3_cl;
class VisVector_cl;

struct PickingServices {
  // The floor height under the point.
  float (*floorHeight)(const VisVector_cl& point) = nullptr;
  // The camera of the pick ray while a game has one; false when none answers.
  bool (*pickCamera)(VisVector_cl& position, VisMatrix3x3_cl& rotation) = nullptr;
  // The surface heights of the flagged objects within the radius of (x, y): at most maxCount
  // written, their number returned.
  int (*surfaceHeights)(float x, float y, float radius, float* heights, int maxCount) = nullptr;
  // Draws the world-space line as a screen line in the colour and width.
  int (*drawLine)(float x1, float y1, float z1, float x2, float y2, float z2, int red, int green, int blue,
                  float width) = nullptr;
};

void SetPickingServices(const PickingServices& services);
const PickingServices& GetPickingServices();
