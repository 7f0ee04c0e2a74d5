/*
 * Builds small meshes for screen rectangles and for discs that face the camera. The screen shapes
 * turn pixels into clip space in SetRect, upload them there and stay hidden until Show. The ring
 * and the crosshair store a centre and sizes, and their mesh objects rebuild the geometry in
 * OnRender, so a setter takes effect at the next draw. Each owner holds one reference to its
 * buffer and one to its object; Release gives both back and may be called again.
 */
#include "gfx/screenoverlays.h"

#include <cmath>
#include <cstring>

#include "app/registrations/engineregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "engine/core/vision.h"
#include "gfx/shaderselection.h"

namespace {

constexpr float kOverlayTwoPi = 6.2831855f;

void PutPosition(uint8_t* v, int stride, int i, float x, float y, float z) {
  float* f = reinterpret_cast<float*>(v + static_cast<size_t>(i * stride));
  f[0] = x, f[1] = y, f[2] = z;
}

void PutColour(uint8_t* v, int stride, int offset, int i, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  uint8_t* c = v + static_cast<size_t>(i * stride + offset);
  c[0] = r, c[1] = g, c[2] = b, c[3] = a;
}

// The byte count must fit the buffer: 4 * 16 = 64 for a filled rectangle, 10 * 16 = 160 for a
// frame. The unlock also runs when the lock returned null.
void Upload(VisMeshBuffer_cl* buffer, const uint8_t* data, int bytes) {
  if (buffer == nullptr) return;
  void* v = buffer->LockVertices(1, 0, -1);
  if (v != nullptr) std::memcpy(v, data, static_cast<size_t>(bytes));
  buffer->UnLockVertices();
}

void AssignEffect(VisMeshBuffer_cl* buffer, int number) {
  // Without such an effect the buffer keeps the one it has.
  if (VisCompiledEffect_cl* e = ShaderSelection::GetInstance()->GetEffect(number, 0)) buffer->SetEffect(e);
}

VisMBVertexDescriptor_t RectDescriptor() {
  VisMBVertexDescriptor_t d;
  d.m_iStride = 16;
  d.m_iPosOfs = 0;
  d.m_iColorOfs = 12;
  return d;
}

VisMBVertexDescriptor_t IconDescriptor() {
  VisMBVertexDescriptor_t d;
  d.m_iStride = 24;
  d.m_iPosOfs = 0;
  d.m_iColorOfs = 12;
  d.m_iTexCoordOfs = 16;
  return d;
}

}  // namespace

void ScreenToClip(float x, float y, float& cx, float& cy) {
  // The halves are cut to whole numbers. At 1280 by 720 the pixel (320, 90) becomes (320 - 640) /
  // 640 = -0.5 and -(90 - 360) / 360 = 0.75; y is negated because clip space grows upwards. A half
  // of zero yields 0 instead of a division.
  const float hw = static_cast<float>(cvar::r_xres().GetInt() / 2), hh = static_cast<float>(cvar::r_yres().GetInt() / 2);
  cx = hw != 0.0f ? (x - hw) / hw : 0.0f;
  cy = hh != 0.0f ? -(y - hh) / hh : 0.0f;
}

// --- ScreenOverlay ---

ScreenOverlay::ScreenOverlay(const VisMBVertexDescriptor_t& descriptor, int vertices, int order, int subOrder) {
  mBuffer = new VisMeshBuffer_cl(descriptor, vertices, VIS_MB_TRIANGLESTRIP, 0, -1, 0, 2);
  mBuffer->AddRef();
  mBuffer->SetClipSpace(true);
  mBuffer->SetTransparency(VIS_TRANSP_ALPHA);
  mBuffer->SetDepthWrite(false);
  mObject = new VisMeshBufferObject_cl(mBuffer);
  mObject->AddRef();
  mObject->SetOrder(order, subOrder);
  AssignEffect(mBuffer, 58);
  // Matches mShown, which starts false; Show and Hide touch the mask only when that flag flips.
  mObject->SetVisibleBitmask(0);
}

ScreenOverlay::~ScreenOverlay() { Release(); }

void ScreenOverlay::Show() {
  if (mShown) return;
  mShown = true;
  if (mObject != nullptr) mObject->SetVisibleBitmask(0xffffffffu);
}

bool ScreenOverlay::Hide() {
  if (mShown) {
    mShown = false;
    if (mObject != nullptr) mObject->SetVisibleBitmask(0);
  }
  return false;
}

// Clearing the pointers lets the destructor follow an explicit call without releasing twice.
// Afterwards Show and Hide change only the flag, and SetRect uploads nothing.
void ScreenOverlay::Release() {
  if (mObject != nullptr) mObject->Release();
  if (mBuffer != nullptr) mBuffer->Release();
  mObject = nullptr;
  mBuffer = nullptr;
}

// --- ScreenRect ---

ScreenRect::ScreenRect(bool outline, int order, int subOrder)
    : ScreenOverlay(RectDescriptor(), outline ? kFrameVertices : 4, order, subOrder), mOutline(outline) {}

void ScreenRect::SetRect(float x1, float y1, float x2, float y2, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  constexpr float z = -0.95f;
  if (!mOutline) {
    // Strip order is bottom left, top left, bottom right, top right, which makes two triangles.
    const float px[4] = {x1, x1, x2, x2}, py[4] = {y2, y1, y2, y1};
    for (int i = 0; i < 4; ++i) {
      float cx, cy;
      ScreenToClip(px[i], py[i], cx, cy);
      PutPosition(mVertices, 16, i, cx, cy, z);
      PutColour(mVertices, 16, 12, i, r, g, b, a);
    }
    Upload(mBuffer, mVertices, 4 * 16);
    return;
  }
  float L, T, R, B;
  ScreenToClip(x1, y1, L, T);
  ScreenToClip(x2, y2, R, B);
  const float hw = static_cast<float>(cvar::r_xres().GetInt() / 2), hh = static_cast<float>(cvar::r_yres().GetInt() / 2);
  // One pixel in clip space: the range of 2 spans 2 * hw pixels, so at 1280 wide it is 1 / 640.
  const float px = hw != 0.0f ? 1.0f / hw : 0.0f, py = hh != 0.0f ? 1.0f / hh : 0.0f;
  // Outer and inner corners alternate around the frame, and the last two repeat the first two to
  // close the strip: ten vertices, eight triangles. The inner corners lie inside only if x1 < x2
  // and y1 < y2.
  const float v[kFrameVertices][2] = {{L, T}, {L + px, T - py}, {R, T}, {R - px, T - py}, {R, B},
                                      {R - px, B + py}, {L, B}, {L + px, B + py}, {L, T}, {L + px, T - py}};
  for (int i = 0; i < kFrameVertices; ++i) {
    PutPosition(mVertices, 16, i, v[i][0], v[i][1], z);
    PutColour(mVertices, 16, 12, i, r, g, b, a);
  }
  Upload(mBuffer, mVertices, kFrameVertices * 16);
}

// Reads the clip-space copy that SetRect keeps, not pixels. The index must be 0 to 9 and is not
// checked; for a filled rectangle the entries from 4 on stay zero.
void ScreenRect::GetVertex(int i, float& x, float& y, float& z) const {
  const float* f = reinterpret_cast<const float*>(mVertices + static_cast<size_t>(i * 16));
  x = f[0], y = f[1], z = f[2];
}

// --- ScreenIconQuad ---

ScreenIconQuad::ScreenIconQuad(const BLWString& texture, int order, int subOrder)
    : ScreenOverlay(IconDescriptor(), 4, order, subOrder) {
  mBuffer->SetBaseTexture(BLString(texture.Text()).Text());
}

void ScreenIconQuad::SetRect(float x1, float y1, float x2, float y2, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  uint8_t v[4 * 24] = {};
  const float px[4] = {x1, x1, x2, x2}, py[4] = {y2, y1, y2, y1};
  const float uv[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    float cx, cy;
    ScreenToClip(px[i], py[i], cx, cy);
    PutPosition(v, 24, i, cx, cy, -0.95f);
    PutColour(v, 24, 12, i, r, g, b, a);
    float* t = reinterpret_cast<float*>(v + i * 24 + 16);
    t[0] = uv[i][0], t[1] = uv[i][1];
  }
  Upload(mBuffer, v, sizeof v);
}

// --- RingMarker ---

RingMeshObject::RingMeshObject(VisMeshBuffer_cl* buffer, const VisVector_cl& centre, float inner, float outer, int segments)
    : VisMeshBufferObject_cl(buffer), mCentre(centre), mInner(inner), mOuter(outer), mSegments(segments < 3 ? 3 : segments) {}

// Vertex 0 is the centre; segment i adds an inner point at 2i + 1 and an outer one at 2i + 2. The
// fan takes 3n indices and the band 6n, so three segments give 7 vertices and 27 indices. Indices
// have 16 bits, so 2n must not exceed 65535.
void RingMeshObject::Rebuild() {
  VisMeshBuffer_cl* mb = GetMeshBuffer();
  if (mb == nullptr) return;
  const int n = mSegments;
  VisContextCamera_cl* camera = Vision::Camera.GetMainCamera();
  // Without a camera the ring lies flat, as if seen from straight above.
  const VisVector_cl cam = camera != nullptr ? camera->GetPosition() : mCentre + VisVector_cl(0, 0, 1);
  const VisVector_cl d = cam - mCentre;
  // u and v span the plane at right angles to the line towards the camera. With the camera
  // straight above or below, the z axis is parallel to d and the product vanishes, so the y axis
  // takes over.
  VisVector_cl u = VisVector_cl(0, 0, 1).Cross(d);
  if (u.IsZero()) u = VisVector_cl(0, 1, 0).Cross(d);
  VisVector_cl v = d.Cross(u);
  u = u.GetNormalized();
  v = v.GetNormalized();
  // Storage is allocated only when the count differs, which includes the first draw, as the buffer
  // is created with no vertices.
  if (mb->GetVertexCount() != 2 * n + 1) mb->AllocateVertices(2 * n + 1, 2);
  if (mb->GetIndexCount() != 9 * n) mb->AllocateIndexList(9 * n);
  auto* base = static_cast<uint8_t*>(mb->LockVertices(1, 0, -1));
  if (base != nullptr) {
    PutPosition(base, 16, 0, mCentre.x, mCentre.y, mCentre.z);
    PutColour(base, 16, 12, 0, 255, 0, 0, 150);
    for (int i = 0; i < n; ++i) {
      const float a = static_cast<float>(i) * kOverlayTwoPi / static_cast<float>(n);
      const VisVector_cl r = u * std::cos(a) + v * std::sin(a);
      const VisVector_cl pi = mCentre + r * mInner, po = mCentre + r * mOuter;
      PutPosition(base, 16, 2 * i + 1, pi.x, pi.y, pi.z);
      PutColour(base, 16, 12, 2 * i + 1, 255, 0, 0, 150);
      PutPosition(base, 16, 2 * i + 2, po.x, po.y, po.z);
      // Alpha 50 here against 150 at the inner points makes the band fade outwards.
      PutColour(base, 16, 12, 2 * i + 2, 255, 255, 0, 50);
    }
  }
  mb->UnLockVertices();
  uint16_t* idx = mb->LockIndices(1);
  if (idx != nullptr) {
    int w = 0;
    for (int i = 0; i < n; ++i) {
      const int next = (i + 1) % n;
      idx[w++] = 0, idx[w++] = uint16_t(2 * i + 1), idx[w++] = uint16_t(2 * next + 1);
    }
    for (int i = 0; i < n; ++i) {
      const int next = (i + 1) % n;
      idx[w++] = uint16_t(2 * i + 1), idx[w++] = uint16_t(2 * i + 2), idx[w++] = uint16_t(2 * next + 1);
      idx[w++] = uint16_t(2 * next + 1), idx[w++] = uint16_t(2 * i + 2), idx[w++] = uint16_t(2 * next + 2);
    }
  }
  mb->UnLockIndices();
  // A cube with half side mOuter holds the ring at any tilt, provided mInner is not the larger
  // radius.
  const VisVector_cl e(mOuter, mOuter, mOuter);
  SetVisibilityBoundingBox(VisBoundingBox_cl(mCentre - e, mCentre + e));
  if (VisVisibilityObject_cl* vis = GetVisibilityObject()) vis->SetVisTestFlags(257);
}

void RingMeshObject::OnRender(VisRenderContext_cl* context) {
  // Must precede the base call, so that the draw uses the geometry for the current camera.
  Rebuild();
  VisMeshBufferObject_cl::OnRender(context);
}

RingMarker::RingMarker(const VisVector_cl& centre, float inner, float outer, int segments) {
  VisMBVertexDescriptor_t d;
  d.m_iStride = 16;
  d.m_iPosOfs = 0;
  d.m_iColorOfs = 12;
  mBuffer = new VisMeshBuffer_cl(d, 0, VIS_MB_TRIANGLELIST, 0, -1, 0, 2);
  mBuffer->AddRef();
  mBuffer->SetTransparency(VIS_TRANSP_ALPHA);
  mBuffer->SetDepthWrite(false);
  mObject = new RingMeshObject(mBuffer, centre, inner, outer, segments);
  mObject->AddRef();
  mObject->SetVisibleBitmask(0xffffffffu);
}

RingMarker::~RingMarker() { Release(); }

// The returned reference points into the mesh object and must not be kept past Release; after that
// call a shared default vector is returned instead.
const VisVector_cl& RingMarker::SetPosition(const VisVector_cl& centre) {
  static const VisVector_cl kNone;
  if (mObject == nullptr) return kNone;
  mObject->mCentre = centre;
  return mObject->mCentre;
}

void RingMarker::SetInnerRadius(float radius) {
  if (mObject != nullptr) mObject->mInner = radius;
}

void RingMarker::SetOuterRadius(float radius) {
  if (mObject != nullptr) mObject->mOuter = radius;
}

void RingMarker::Release() {
  if (mObject != nullptr) mObject->Release();
  if (mBuffer != nullptr) mBuffer->Release();
  mObject = nullptr;
  mBuffer = nullptr;
}

// --- AimCrosshair ---

CrosshairMeshObject::CrosshairMeshObject(VisMeshBuffer_cl* buffer, const VisVector_cl& centre)
    : VisMeshBufferObject_cl(buffer), mCentre(centre) {}

void CrosshairMeshObject::Rebuild() {
  VisMeshBuffer_cl* mb = GetMeshBuffer();
  VisContextCamera_cl* camera = Vision::Camera.GetMainCamera();
  if (mb == nullptr || camera == nullptr) return;
  const int n = mSegments;
  const VisMatrix3x3_cl rot = camera->GetRotation();
  VisVector_cl s = rot.GetColumn(1) * mRadius, c = rot.GetColumn(2) * mRadius;
  const VisVector_cl cam = camera->GetPosition();
  const VisVector_cl d = (mCentre - cam).GetNormalized();
  VisVector_cl point = mCentre;
  // With z4_cross_fix on, the disc sits 500 units from the camera on the line to the centre, so
  // its apparent size stays constant: 15 / 500 = 0.03. With it off, the disc stands at the centre
  // with radius 60 and shrinks with distance, reaching that same size at 2000 units.
  if (cvar::z4_cross_fix().GetBool()) {
    point = cam + d * 500.0f;
  } else {
    s *= 4.0f;
    c *= 4.0f;
  }
  if (mb->GetVertexCount() != n + 1) mb->AllocateVertices(n + 1, 2);
  if (mb->GetIndexCount() != 3 * n) mb->AllocateIndexList(3 * n);
  auto* base = static_cast<uint8_t*>(mb->LockVertices(1, 0, -1));
  if (base != nullptr) {
    auto uv = [base](int i, float u, float v) {
      // Byte 12 must agree with m_iTexCoordOfs in the AimCrosshair constructor, as must the stride
      // of 24.
      float* t = reinterpret_cast<float*>(base + i * 24 + 12);
      t[0] = u, t[1] = v;
    };
    PutPosition(base, 24, 0, point.x, point.y, point.z);
    uv(0, 0.5f, 0.5f);
    for (int i = 0; i < n; ++i) {
      const float a = static_cast<float>(i) * kOverlayTwoPi / static_cast<float>(n);
      const VisVector_cl p = point + s * std::sin(a) + c * std::cos(a);
      PutPosition(base, 24, i + 1, p.x, p.y, p.z);
      // The cosine and sine are moved from -1..1 to 0..1; at a = 0 the result is (1, 0.5).
      uv(i + 1, (std::cos(a) + 1.0f) * 0.5f, (std::sin(a) + 1.0f) * 0.5f);
    }
  }
  mb->UnLockVertices();
  uint16_t* idx = mb->LockIndices(1);
  for (int i = 0; i < n && idx != nullptr; ++i) {
    idx[3 * i] = 0;
    idx[3 * i + 1] = uint16_t(i + 1);
    // Rim vertices are 1 to n. For i = 19 of 20 this is 20 % 20 + 1 = 1, which closes the disc.
    idx[3 * i + 2] = uint16_t((i + 1) % n + 1);
  }
  mb->UnLockIndices();
}

void CrosshairMeshObject::OnRender(VisRenderContext_cl* context) {
  Rebuild();
  VisMeshBufferObject_cl::OnRender(context);
}

AimCrosshair::AimCrosshair(const VisVector_cl& centre) {
  VisMBVertexDescriptor_t d;
  d.m_iStride = 24;
  d.m_iPosOfs = 0;
  d.m_iTexCoordOfs = 12;
  d.m_iColorOfs = 20;
  mBuffer = new VisMeshBuffer_cl(d, 0, VIS_MB_TRIANGLELIST, 0, -1, 0, 2);
  mBuffer->AddRef();
  mBuffer->SetTransparency(VIS_TRANSP_ALPHA);
  mBuffer->SetDepthWrite(false);
  AssignEffect(mBuffer, 49);
  mObject = new CrosshairMeshObject(mBuffer, centre);
  mObject->AddRef();
  mObject->SetVisibleBitmask(0xffffffffu);
  // 2097152 is 0x200000, the order that SceneRenderLoop draws after the lines and before a late
  // bloom.
  mObject->SetOrder(2097152, 0);
}

AimCrosshair::~AimCrosshair() { Release(); }

void AimCrosshair::SetPosition(const VisVector_cl& centre) {
  if (mObject != nullptr) mObject->mCentre = centre;
}

void AimCrosshair::Release() {
  if (mObject != nullptr) mObject->Release();
  if (mBuffer != nullptr) mBuffer->Release();
  mObject = nullptr;
  mBuffer = nullptr;
}
