#pragma once
// EGroundPrint: one fading print on the ground, a pair of footsteps or a
// stretch of tyre tracks, drawn as one textured quad that follows the floor
// and fades out over its lifetime. The scene owns the prints, updates them
// every drawn frame and deletes them when they have faded.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "engine/math/visvector.h"

class Archive;
class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;

struct GroundPrintVertex {
  float x, y, z;
  uint8_t r, g, b, a;
  float u, v;
};
static_assert(sizeof(GroundPrintVertex) == 24, "a print vertex holds 24 bytes");

class EGroundPrint {
 public:
  // The longest texture name a save state may hold.
  static constexpr int32_t kMaxTextureName = 1024;

  EGroundPrint();
  ~EGroundPrint();
  EGroundPrint(const EGroundPrint&) = delete;
  EGroundPrint& operator=(const EGroundPrint&) = delete;

  // The quad from start to end, half-width to each side, on the floor; the
  // second half of the footstep texture first when footstep is clear.
  void Build(const VisVector_cl& start, const VisVector_cl& end, float halfWidth, const BLString& texture,
             float lifetime, bool footstep);
  // Once per drawn frame; false: the print had faded at the previous update
  // and the scene deletes it.
  bool Update();
  bool SerializeTo(Archive& archive);
  // False (logged, the print as it was) for a damaged state.
  bool SerializeFrom(Archive& archive);

  float mLifetime = 1.0f;
  float mCurrentTime = 0.0f;
  float mBirthTime = 0.0f;
  GroundPrintVertex mVertices[4] = {};
  BLString mTexture;
  VisMeshBuffer_cl* GetBuffer() const { return mBuffer; }
  VisMeshBufferObject_cl* GetObject() const { return mObject; }

 private:
  // The engine's settings of a transparent decal drawn after the terrain.
  void ApplyRenderState();
  void Upload();

  VisMeshBuffer_cl* mBuffer = nullptr;      // one reference held
  VisMeshBufferObject_cl* mObject = nullptr;  // one reference held
};
