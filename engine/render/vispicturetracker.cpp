/*
 * Detects changes between frames by comparing hashes instead of pixels. Look takes a snapshot: one
 * hash and bounding rectangle for each visible mask, plus a single hash for the rest of the view.
 * Examine takes a new snapshot and compares it with the accepted one, and Accept then makes the
 * new snapshot the reference. Accept therefore belongs after an Examine, once that frame has been
 * drawn.
 */
#include "engine/render/vispicturetracker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/viscore.h"
#include "engine/render/vismaskquads.h"
#include "engine/render/visrendercontext.h"
#include "engine/render/visscreenmask.h"
#include "engine/render/vistextureobject.h"
#include "engine/render/visvideo.h"
#include "engine/scene/viscontextcamera.h"

namespace {

// FNV-1a over the bytes of plain values.
class PictureHash {
 public:
  // Hashes the object's raw bytes, so T must have no padding, whose content is undefined. Floats
  // count by bit pattern: 0.0 and -0.0 hash differently.
  template <typename T>
  void Add(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) m_iHash = (m_iHash ^ bytes[i]) * 1099511628211ull;
  }
  void AddVector(const VisVector_cl& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void AddColor(const VColorRef& c) {
    // Packing the channels into one integer makes the hash independent of how VColorRef is laid
    // out.
    Add(uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24);
  }
  uint64_t Get() const { return m_iHash; }

 private:
  uint64_t m_iHash = 14695981039346656037ull;
};

// Any property of a mask that affects its picture has to be added here, or a change to it goes
// unnoticed.
uint64_t MaskHash(const VisScreenMask_cl& m) {
  PictureHash d;
  float a, b, c, e;
  const VTextureObject* texture = m.GetTextureObject();
  // The pointer reveals a switch to another texture, the version a change of content within the
  // same one.
  d.Add(texture);
  d.Add(texture != nullptr ? texture->GetVersion() : 0u);
  m.GetPos(a, b);
  d.Add(a);
  d.Add(b);
  d.Add(m.GetZVal());
  m.GetTargetSize(a, b);
  d.Add(a);
  d.Add(b);
  m.GetTextureRange(a, b, c, e);
  d.Add(a);
  d.Add(b);
  d.Add(c);
  d.Add(e);
  d.AddColor(m.GetColor());
  d.Add(m.GetTransparencyType());
  d.Add(m.GetTransparencyAlpha());
  d.Add(m.GetVisibleBitmask());
  d.Add(m.GetOrder());
  d.Add(m.GetRotationAngle());
  d.Add(m.GetEffect());
  d.Add(m.GetFrameCount());
  for (int i = 0; i < m.GetFrameCount(); ++i) {
    // Entries of another kind or without a frame add no fields of their own, but still count
    // through the frame count above.
    const VisScreenMaskFrame_t* f = m.GetFrames()[i].kind == 1 ? m.GetFrames()[i].frame : nullptr;
    if (f == nullptr) continue;
    d.Add(f->texX);
    d.Add(f->texY);
    d.Add(f->texWidth);
    d.Add(f->texHeight);
    d.Add(f->x);
    d.Add(f->y);
    d.Add(f->width);
    d.Add(f->height);
    d.AddColor(f->color);
    d.Add(f->flags[0]);
    d.Add(f->flags[1]);
    d.Add(f->angle);
  }
  return d.Get();
}

}  // namespace

void VisPictureTracker_cl::Look() {
  VisCore& core = VisCore::Get();
  // The visible masks in drawing order.
  static std::vector<VisScreenMask_cl*> masks;
  masks.clear();
  for (VisScreenMask_cl* m : VisScreenMask_cl::GetDrawOrder())
    if (m->IsVisible()) masks.push_back(m);
  static std::vector<VisQuad2D_t> quads;
  m_Current.clear();
  for (VisScreenMask_cl* m : masks) {
    // A mask that yields no quads keeps this zero rectangle.
    Mask_t r{MaskHash(*m), 0.0f, 0.0f, 0.0f, 0.0f};
    quads.clear();
    VisMaskQuads(m, quads);
    // The first corner sets all four bounds; starting from zero would stretch every box to the
    // screen's origin.
    bool first = true;
    for (const VisQuad2D_t& q : quads)
      for (int k = 0; k < 4; ++k) {
        r.x0 = first ? q.x[k] : std::min(r.x0, q.x[k]);
        r.y0 = first ? q.y[k] : std::min(r.y0, q.y[k]);
        r.x1 = first ? q.x[k] : std::max(r.x1, q.x[k]);
        r.y1 = first ? q.y[k] : std::max(r.y1, q.y[k]);
        first = false;
      }
    m_Current.push_back(r);
  }

  // From here on everything goes into one hash without a position, so a difference can only be
  // reported as a whole.
  PictureHash d;
  for (const VisDebugLine_t& l : core.m_Lines) {
    d.AddVector(l.a);
    d.AddVector(l.b);
    d.AddColor(l.color);
    d.Add(l.width);
  }
  for (const VisDebugLine2D_t& l : core.m_Lines2D) {
    d.Add(l.x1);
    d.Add(l.y1);
    d.Add(l.x2);
    d.Add(l.y2);
    d.AddColor(l.color);
    d.Add(l.width);
  }
  if (const VisRenderContext_cl* main = core.m_pMainContext) {
    if (const VisContextCamera_cl* camera = main->GetCamera()) {
      d.AddVector(camera->GetPosition());
      const VisMatrix3x3_cl r = camera->GetRotation();
      for (float v : r.m) d.Add(v);
    }
    float fx = 0, fy = 0;
    // The resolved field of view and viewport are hashed, not the raw settings, so a change of the
    // renderer's perspective or the screen size behind a default is noticed too.
    main->GetFinalFOV(fx, fy);
    d.Add(fx);
    d.Add(fy);
    int x = 0, y = 0, w = 0, h = 0;
    main->GetViewport(x, y, w, h);
    d.Add(x);
    d.Add(y);
    d.Add(w);
    d.Add(h);
  }
  d.Add(core.m_iEntityChanges);
  d.Add(core.m_Entities.size());
  d.Add(Vision::Video.GetXRes());
  d.Add(Vision::Video.GetYRes());
  m_iCurrentRest = d.Get();
}

VisPictureChange_e VisPictureTracker_cl::Examine(int& x, int& y, int& width, int& height) {
  Look();
  x = y = width = height = 0;
  // Masks are paired by index below, which needs lists of equal length; a mask shown or hidden
  // therefore redraws everything.
  if (!m_bAccepted || m_iCurrentRest != m_iAcceptedRest || m_Current.size() != m_Accepted.size())
    return VIS_PICTURE_WHOLE;
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  auto cover = [&](const Mask_t& r) {
    x0 = any ? std::min(x0, r.x0) : r.x0;
    y0 = any ? std::min(y0, r.y0) : r.y0;
    x1 = any ? std::max(x1, r.x1) : r.x1;
    y1 = any ? std::max(y1, r.y1) : r.y1;
    any = true;
  };
  for (size_t i = 0; i < m_Current.size(); ++i) {
    if (m_Current[i].hash == m_Accepted[i].hash) continue;
    // The old rectangle is included so that what the mask leaves behind is drawn over. Two masks
    // that trade places in the order differ in both slots, and both get covered.
    cover(m_Accepted[i]);
    cover(m_Current[i]);
  }
  if (!any) return VIS_PICTURE_SAME;
  // Rounding outward keeps partly covered pixels: 10.4 to 20.2 becomes x = 10 and width = 21 - 10
  // = 11.
  x = int(std::floor(x0));
  y = int(std::floor(y0));
  width = int(std::ceil(x1)) - x;
  height = int(std::ceil(y1)) - y;
  return VIS_PICTURE_PART;
}

void VisPictureTracker_cl::Accept() {
  // Swapping avoids a copy; the older list left in m_Current is cleared by the next Look.
  m_Accepted.swap(m_Current);
  m_iAcceptedRest = m_iCurrentRest;
  m_bAccepted = true;
}
