#pragma once
// BrushCursor: the terrain mode's ground marker under the mouse, a quad of the brush's size and
// image in the colour of the brush's operation. Its mesh buffer and mesh object live as long as
// the editor; the object is hidden outside the terrain mode.
#include <cstdint>

#include "engine/render/vistextureobject.h"

class VisMeshBuffer_cl;
class VisMeshBufferObject_cl;

// What the cursor shows of the terrain dialog's brush: the operation (0 lower, 1 raise, 2 set,
// 3 soften), the size in heightmap cells, the brush (its identity) with its image, and whether
// the dialog edits masks instead of painting.
struct BrushCursorSettings {
  int mode = 0;
  int size = 10;
  const void* brush = nullptr;
  VTextureObject* texture = nullptr;
  bool masksDown = false;
};

class BrushCursor {
 public:
  static constexpr int kVertexBytes = 24;
  // Drawn with the scene's overlays (the units' rings), after the ground and its effects.
  static constexpr int kRenderOrder = 0x8000, kSortKey = -19999;
  struct Vertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
  };
  static_assert(sizeof(Vertex) == kVertexBytes);

  // The buffer of four vertices with the built-in texture and its object, hidden.
  BrushCursor();
  ~BrushCursor();
  BrushCursor(const BrushCursor&) = delete;
  BrushCursor& operator=(const BrushCursor&) = delete;

  void Hide();
  // Shows the cursor on the ground under the screen point and rebuilds the quad when the brush,
  // the operation or the size changed; w is the heightmap's width in samples.
  void Update(const BrushCursorSettings& settings, int w, float screenX, float screenY);

  bool IsVisible() const;
  float GetHalfSize() const { return mHalfSize; }
  int GetRebuildCount() const { return mRebuilds; }
  // A copy of a vertex of the quad (0 .. 3).
  Vertex GetVertex(int index) const;
  VisMeshBuffer_cl* GetBuffer() const { return mBuffer; }
  VisMeshBufferObject_cl* GetObject() const { return mObject; }

 private:
  void Rebuild(const BrushCursorSettings& settings, float halfSize);

  VisMeshBuffer_cl* mBuffer = nullptr;        // one reference held
  VisMeshBufferObject_cl* mObject = nullptr;  // one reference held
  VTextureObjectPtr mPlain;
  const void* mLastBrush = nullptr;
  int mLastMode = -1;
  float mHalfSize = -1.0f;
  int mRebuilds = 0;
};
