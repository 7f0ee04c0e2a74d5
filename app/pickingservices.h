#pragma once
// What the picking functions take from the layers above them (the object
// core's scene grid, the editor's pick ray and line drawing), installed by
// the program's start-up; each may be empty: the floor is then at 0, the pick
// ray is the zero vector and no line is drawn.
class VisVector_cl;

struct PickingServices {
  // The floor height under the point.
  float (*floorHeight)(const VisVector_cl& point) = nullptr;
  // The pick ray through a screen point, from the camera (start) to its far end.
  void (*pickRay)(float screenX, float screenY, VisVector_cl& start, VisVector_cl& end) = nullptr;
  // Draws the world-space line as a screen line in the colour and width.
  int (*drawLine)(float x1, float y1, float z1, float x2, float y2, float z2, int red, int green, int blue,
                  float width) = nullptr;
};

void SetPickingServices(const PickingServices& services);
const PickingServices& GetPickingServices();
