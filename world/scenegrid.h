#pragma once
// The scene's two-dimensional grid of cells of 128 units.
class VisVector_cl;

class SceneGrid {
 public:
  SceneGrid();
  ~SceneGrid();

  // The floor height under the point's x, y: the higher of the terrain height
  // there and the highest object floor at or below the point's z. 0 while the
  // grid holds no terrain and no floors.
  float GetFloorHeight(const VisVector_cl& point) const;
};
