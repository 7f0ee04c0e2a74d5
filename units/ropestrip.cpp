/*
 * Keeps a small vertex buffer and rewrites its corners so that the rope faces the camera. Create
 * must come first: without a buffer the build calls end in Write doing nothing. The strip starts
 * hidden, so it also needs Show, and Release drops both references and allows a new Create.
 */
#include "units/ropestrip.h"

#include <cmath>

#include "engine/core/vision.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "app/vcamera.h"
#include "world/escene.h"

namespace {

VisVector_cl UnitOrZero(const VisVector_cl& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A zero vector stays zero; dividing by its length would spread invalid numbers into the
  // vertices.
  return length > 0.0f ? v * (1.0f / length) : VisVector_cl(0, 0, 0);
}

VisVector_cl Cross(const VisVector_cl& a, const VisVector_cl& b) {
  return VisVector_cl(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

RopeVertex MakeVertex(const VisVector_cl& p, float u, float v) { return RopeVertex{p.x, p.y, p.z, u, v, 255, 255, 255, 255}; }

}  // namespace

void RopeStrip::Create() {
  if (mMesh != nullptr) return;
  VisMBVertexDescriptor_t layout;
  // The offsets must match RopeVertex: three floats take 12 bytes, two texture coordinates end at
  // 20, and four colour bytes make 24.
  layout.m_iStride = sizeof(RopeVertex);
  layout.m_iPosOfs = 0;
  layout.m_iTexCoordOfs = 12;
  layout.m_iColorOfs = 20;
  mMesh = new VisMeshBuffer_cl(layout, 4, VIS_MB_TRIANGLESTRIP);
  mMesh->AddRef();
  if (Vision::IsInitialized()) mMesh->SetBaseTexture(kTexture);
  if (auto* v = static_cast<RopeVertex*>(mMesh->LockVertices())) {
    // The low bit of the index gives u and the high bit v, so vertex 2 gets (0, 1), the same order
    // as in Write.
    for (int i = 0; i < 4; ++i) v[i] = MakeVertex(VisVector_cl(0, 0, 0), float(i & 1), float(i >> 1));
    mMesh->UnLockVertices();
  }
  mObject = new VisMeshBufferObject_cl(mMesh);
  mObject->AddRef();
  mObject->SetOrder(8, 0);
  Show(false);
}

void RopeStrip::Release() {
  if (mObject != nullptr) mObject->Release();
  if (mMesh != nullptr) mMesh->Release();
  mObject = nullptr;
  mMesh = nullptr;
  mShown = false;
}

void RopeStrip::Write(const VisVector_cl& top, const VisVector_cl& topSide, const VisVector_cl& end,
                      const VisVector_cl& endSide) {
  if (mMesh == nullptr) return;
  auto* v = static_cast<RopeVertex*>(mMesh->LockVertices());
  if (v == nullptr) return;
  v[0] = MakeVertex(top - topSide, 0.0f, 0.0f);
  v[1] = MakeVertex(top + topSide, 1.0f, 0.0f);
  v[2] = MakeVertex(end - endSide, 0.0f, 1.0f);
  v[3] = MakeVertex(end + endSide, 1.0f, 1.0f);
  mMesh->UnLockVertices();
}

// With the camera at the origin and a rope from (0, 100, 50) to (0, 100, -50), the side is (-2.5,
// 0, 0) and the strip is 5 wide.
void RopeStrip::BuildFacingEachEnd(const VisVector_cl& top, const VisVector_cl& end, const VisVector_cl& camera) {
  const VisVector_cl rope = end - top;
  Write(top, UnitOrZero(Cross(top - camera, rope)) * kHalfWidth, end, UnitOrZero(Cross(end - camera, rope)) * kHalfWidth);
}

// Sharing one side vector keeps the long edges parallel. If camera and rope lie on one line the
// side is zero and the strip has no width.
void RopeStrip::BuildFacingPlane(const VisVector_cl& top, const VisVector_cl& end, const VisVector_cl& camera) {
  const VisVector_cl side = UnitOrZero(Cross(top - camera, end - camera)) * kHalfWidth;
  Write(top, side, end, side);
}

void RopeStrip::Show(bool shown) {
  // Without an object the strip counts as hidden even when asked to show.
  mShown = shown && mObject != nullptr;
  if (mObject != nullptr) mObject->SetVisibleBitmask(shown ? 0xffffffffu : 0u);
}

const RopeVertex* RopeStrip::Vertices() const {
  // The size is checked before the cast, since callers may read all four vertices, 96 bytes.
  if (mMesh == nullptr || mMesh->GetVertexData().size() < 4 * sizeof(RopeVertex)) return nullptr;
  return reinterpret_cast<const RopeVertex*>(mMesh->GetVertexData().data());
}

VisVector_cl RopeStrip::CameraPosition() {
  if (gScene != nullptr && gScene->GetCamera() != nullptr) return gScene->GetCamera()->GetPosition();
  return VisVector_cl(0, 0, 0);
}
