#pragma once
// RopeStrip: a rope drawn as one camera-facing strip of four vertices (top
// left, top right, bottom left, bottom right) of 24 bytes each, textured
// with the rope texture and drawn in order (8, 0). The helicopters' rescue
// rope and strap and the pontoon crane's rope use it; on the null engine the
// vertices are kept all the same.
#include <cstdint>

#include "engine/math/visvector.h"

class VisMeshBuffer_cl;
class VisMeshBufferObject_cl;

struct RopeVertex {
  float x, y, z;
  float u, v;
  uint8_t r, g, b, a;
};
static_assert(sizeof(RopeVertex) == 24, "a rope vertex is 24 bytes");

class RopeStrip {
 public:
  static constexpr const char* kTexture = "mod:/Textures/helirope.dds";
  static constexpr float kHalfWidth = 2.5f;

  RopeStrip() = default;
  ~RopeStrip() { Release(); }
  RopeStrip(const RopeStrip&) = delete;
  RopeStrip& operator=(const RopeStrip&) = delete;

  // The buffer and its object, hidden; nothing when they exist.
  void Create();
  void Release();
  bool Exists() const { return mMesh != nullptr; }
  // Each end's side vector is the unit cross product of the line from the
  // camera to that end and the rope, times the half width.
  void BuildFacingEachEnd(const VisVector_cl& top, const VisVector_cl& end, const VisVector_cl& camera);
  // One side vector for both ends: the unit normal of the plane through the
  // camera, the top and the end (zero when they lie on one line).
  void BuildFacingPlane(const VisVector_cl& top, const VisVector_cl& end, const VisVector_cl& camera);
  void Show(bool shown);
  bool IsShown() const { return mShown; }
  // The four vertices as last built; null without a buffer.
  const RopeVertex* Vertices() const;
  VisMeshBufferObject_cl* GetObject() const { return mObject; }

  // The scene's current camera position (the origin without one).
  static VisVector_cl CameraPosition();

 private:
  void Write(const VisVector_cl& top, const VisVector_cl& topSide, const VisVector_cl& end,
             const VisVector_cl& endSide);

  VisMeshBuffer_cl* mMesh = nullptr;          // one reference held
  VisMeshBufferObject_cl* mObject = nullptr;  // one reference held
  bool mShown = false;
};
