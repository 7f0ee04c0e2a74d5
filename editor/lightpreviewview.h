#pragma once
// LightPreviewView: the lights editor's preview. It draws numbered handles on the corners of the
// selected light's light map (light mode) or on the points of its selected lit polygon (polygon
// mode). In light mode a left drag moves a corner (Shift: all four; Alt: up and down) or the
// light itself (a corona follows the cursor; Shift and Ctrl move the whole light). In polygon
// mode a left click adds a point where the ray meets the preview (Left Ctrl deletes the nearest
// point, a press near a point drags it), and a right drag turns the polygon about its centre.
#include <functional>

#include "editor/previewview.h"

struct LightPolygon;
class PrototypeLight;

class LightPreviewView : public PreviewView {
 public:
  static constexpr const char* kTextureFile = "base:/textures/previews/ChildActivatorView_512_RGB.tga";
  static constexpr float kOriginX = 30000.0f, kOriginY = 30000.0f, kOriginZ = -30000.0f;
  static constexpr float kCornerPick = 20.0f;
  static constexpr float kPointPick = 30.0f;
  enum Mode { kLightMode = 0, kPolygonMode = 1 };
  // The ray from start to end meets the preview's shown entities at point.
  using Tracer = std::function<bool(const VisVector_cl& start, const VisVector_cl& end, VisVector_cl& point)>;

  explicit LightPreviewView(const XRect& rect);

  // The light's first lit polygon comes with it.
  void SetLight(PrototypeLight* light);
  void SetPolygon(LightPolygon* polygon) { mPolygon = polygon; }
  void SetMode(int mode) { mMode = mode; }
  void SetTracer(Tracer tracer) { mTracer = std::move(tracer); }
  // The orbit framed on a box of that diagonal around the centre, and rendered.
  void Frame(float size, const VisVector_cl& centre);

  void Draw() override;
  bool OnInput(const XEvent& event) override;

  PrototypeLight* GetLight() const { return mLight; }
  LightPolygon* GetPolygon() const { return mPolygon; }
  int GetMode() const { return mMode; }
  int GetSelectedIndex() const { return mSelected; }
  bool IsDraggingLight() const { return mDraggingLight; }
  static VisVector_cl Origin() { return VisVector_cl(kOriginX, kOriginY, kOriginZ); }
  // Where a new point goes: after the first point of the edge nearest to it (the closing edge
  // included); at the end for fewer than two points.
  static int InsertIndex(const LightPolygon& polygon, const VisVector_cl& point);

 private:
  static bool HasLightMap(const PrototypeLight& light);
  // The index of the point nearest to (x, y) in control pixels, closer than the limit; -1.
  int NearestProjected(const VisVector_cl* points, int count, float x, float y, float limit) const;
  void PressLightMode(float x, float y);
  void MoveLightMode(float x, float y);
  void PressPolygonMode(float x, float y);
  void MovePolygonMode(float x, float y, float screenX, float screenY);
  // The plane of the polygon's first three points; false for fewer.
  bool PolygonPlane(VisVector_cl& normal) const;
  bool TraceAt(float x, float y, VisVector_cl& point) const;

  PrototypeLight* mLight = nullptr;
  LightPolygon* mPolygon = nullptr;
  int mMode = kLightMode;
  int mSelected = -1;
  bool mRotating = false;
  bool mDraggingLight = false;
  float mLastX = 0.0f, mLastY = 0.0f;
  VisVector_cl mAnchor{0.0f, 0.0f, 0.0f};
  Tracer mTracer;
};
