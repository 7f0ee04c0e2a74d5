#pragma once
// Small drawing classes for on-screen bars and icons and for world rings: a flat rectangle in
// screen pixels (filled or a one-pixel frame), a textured tinted rectangle, a disc with a fading
// rim turned towards the camera, and the aiming crosshair. Each owns one mesh buffer and one
// mesh-buffer object.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/render/vismeshbufferobject.h"

class VisMeshBuffer_cl;
struct VisMBVertexDescriptor_t;

// A pixel point in clip space: hw and hh are the integer halves of r_xres and r_yres.
void ScreenToClip(float x, float y, float& cx, float& cy);

// The part the screen rectangles share: a clip-space alpha-blended strip without depth writes,
// drawn with effect 58 and hidden until Show.
class ScreenOverlay {
 public:
  ~ScreenOverlay();
  ScreenOverlay(const ScreenOverlay&) = delete;
  ScreenOverlay& operator=(const ScreenOverlay&) = delete;

  void Show();
  // False.
  bool Hide();
  void Release();
  bool IsShown() const { return mShown; }
  VisMeshBuffer_cl* GetMeshBuffer() const { return mBuffer; }
  VisMeshBufferObject_cl* GetObject() const { return mObject; }

 protected:
  ScreenOverlay(const VisMBVertexDescriptor_t& descriptor, int vertices, int order, int subOrder);

  VisMeshBuffer_cl* mBuffer = nullptr;
  VisMeshBufferObject_cl* mObject = nullptr;

 private:
  bool mShown = false;
};

class ScreenRect : public ScreenOverlay {
 public:
  static constexpr int kFrameVertices = 10;
  ScreenRect(bool outline, int order, int subOrder);

  void SetRect(float x1, float y1, float x2, float y2, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
  // The vertex (x, y, z) of the last SetRect.
  void GetVertex(int i, float& x, float& y, float& z) const;

 private:
  alignas(float) uint8_t mVertices[kFrameVertices * 16] = {};  // written as floats
  bool mOutline;
};

class ScreenIconQuad : public ScreenOverlay {
 public:
  ScreenIconQuad(const BLWString& texture, int order, int subOrder);

  void SetRect(float x1, float y1, float x2, float y2, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
};

// The ring's mesh object: it rebuilds the ring for the camera before it draws.
class RingMeshObject : public VisMeshBufferObject_cl {
 public:
  RingMeshObject(VisMeshBuffer_cl* buffer, const VisVector_cl& centre, float inner, float outer, int segments);
  void OnRender(VisRenderContext_cl* context) override;
  void Rebuild();
  VisVector_cl mCentre;
  float mInner, mOuter;
  int mSegments;
};

class RingMarker {
 public:
  RingMarker(const VisVector_cl& centre, float inner, float outer, int segments);
  ~RingMarker();
  RingMarker(const RingMarker&) = delete;
  RingMarker& operator=(const RingMarker&) = delete;

  const VisVector_cl& SetPosition(const VisVector_cl& centre);
  void SetInnerRadius(float radius);
  void SetOuterRadius(float radius);
  void Release();
  RingMeshObject* GetObject() const { return mObject; }
  VisMeshBuffer_cl* GetMeshBuffer() const { return mBuffer; }

 private:
  VisMeshBuffer_cl* mBuffer = nullptr;
  RingMeshObject* mObject = nullptr;
};

class CrosshairMeshObject : public VisMeshBufferObject_cl {
 public:
  CrosshairMeshObject(VisMeshBuffer_cl* buffer, const VisVector_cl& centre);
  void OnRender(VisRenderContext_cl* context) override;
  void Rebuild();
  VisVector_cl mCentre;
  float mRadius = 15.0f;
  int mSegments = 20;
};

class AimCrosshair {
 public:
  explicit AimCrosshair(const VisVector_cl& centre);
  ~AimCrosshair();
  AimCrosshair(const AimCrosshair&) = delete;
  AimCrosshair& operator=(const AimCrosshair&) = delete;

  void SetPosition(const VisVector_cl& centre);
  void Release();
  CrosshairMeshObject* GetObject() const { return mObject; }
  VisMeshBuffer_cl* GetMeshBuffer() const { return mBuffer; }

 private:
  VisMeshBuffer_cl* mBuffer = nullptr;
  CrosshairMeshObject* mObject = nullptr;
};
