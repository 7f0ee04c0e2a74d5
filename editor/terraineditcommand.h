#pragma once
// TerrainEditCommand: one dab of the terrain brush, "Edit terrain: x y w h". It keeps the samples
// of its rectangle; undo and redo exchange them with the heightmap's and let the terrain tool
// refresh the rectangle (the objects on it at the next frame tick).
#include <cstdint>
#include <vector>

#include "world/undocommand.h"

class TerrainEditCommand : public UndoCommand {
 public:
  // Copies the rectangle's samples as they are now.
  TerrainEditCommand(int x, int y, int w, int h);

  bool Undo() override;
  bool Redo() override { return Undo(); }
  int GetSize() const override { return mW * mH * 2 + 44; }

  int GetX() const { return mX; }
  int GetY() const { return mY; }
  int GetW() const { return mW; }
  int GetH() const { return mH; }

 private:
  int mX, mY, mW, mH;
  // The heightmap's size when the copy was made: a map of another size is not touched.
  int mMapWidth = 0, mMapHeight = 0;
  std::vector<uint16_t> mSamples;
};
