/*
 * Builds a four-vertex strip that follows the ground and is drawn by two mesh objects from one
 * shared buffer. Lay and SetAlpha change the vertex copy kept here, and Upload carries it to the
 * buffer and renews the visibility box. Visibility is switched separately through the objects'
 * bitmasks, which start at 0. Read changes only the copy, so Upload must follow it before the
 * restored vertices can be drawn.
 */
#include "world/groundspotquad.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "gfx/shaderselection.h"
#include "world/blockreader.h"
#include "world/escene.h"

GroundSpotQuad::GroundSpotQuad(int sortKey, int firstEffect, int secondEffect)
    : mFirstEffect(firstEffect), mSecondEffect(secondEffect) {
  VisMBVertexDescriptor_t layout;
  // The offsets follow GroundSpotVertex: three floats end at 12, four colour bytes at 16, two
  // texture floats at 24 and the normal at 36. A change to the struct must be repeated here.
  layout.m_iStride = sizeof(GroundSpotVertex);
  layout.m_iPosOfs = 0;
  layout.m_iColorOfs = 12;
  layout.m_iTexCoordOfs = 16;
  layout.m_iNormalOfs = 24;
  mBuffer = new VisMeshBuffer_cl(layout, 4, VIS_MB_TRIANGLESTRIP);
  mBuffer->AddRef();
  mBuffer->SetTransparency(VIS_TRANSP_ALPHA);
  mBuffer->SetDepthWrite(false);
  mFirst = new VisMeshBufferObject_cl(mBuffer);
  mFirst->AddRef();
  mFirst->SetOrder(8, sortKey);
  mFirst->SetVisibleBitmask(0);
  mSecond = new VisMeshBufferObject_cl(mBuffer);
  mSecond->AddRef();
  mSecond->SetOrder(32, sortKey);
  mSecond->SetVisibleBitmask(0);
  ApplyEffects();
}

GroundSpotQuad::~GroundSpotQuad() {
  // Gives back the references taken in the constructor, the objects before the buffer they draw
  // from.
  if (mSecond != nullptr) mSecond->Release();
  if (mFirst != nullptr) mFirst->Release();
  if (mBuffer != nullptr) mBuffer->Release();
}

void GroundSpotQuad::ApplyEffects() {
  if (!Vision::IsInitialized() || ShaderSelection::IsDestroyed()) return;
  ShaderSelection* effects = ShaderSelection::GetInstance();
  if (effects == nullptr) return;
  // The buffer and the first object carry the first effect, the second object its own.
  VisCompiledEffect_cl* first = effects->GetEffect(mFirstEffect, 0);
  mBuffer->SetEffect(first);
  mFirst->SetEffect(first);
  mSecond->SetEffect(effects->GetEffect(mSecondEffect, 0));
}

void GroundSpotQuad::Lay(const VisVector_cl& centre, const VisVector_cl& a, const VisVector_cl& b, float opacity) {
  // Strip order: triangles 0-1-2 and 1-2-3 share the diagonal. The texture's u runs along b and
  // its v along a.
  const VisVector_cl corners[4] = {centre - a - b, centre - a + b, centre + a - b, centre + a + b};
  static const float kTexture[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  SceneGrid* grid = gScene != nullptr ? &gScene->GetSceneGrid() : nullptr;
  bool onFloor = false;
  if (grid != nullptr) {
    const float floor = grid->GetFloorHeight(centre);
    const float terrain = grid->GetTerrainHeight(centre.x, centre.y);
    // Decided once at the centre, so that all four corners use the same kind of surface. A floor
    // at 120 over terrain at 100 counts as a floor, one at 103 does not.
    onFloor = std::fabs(floor - terrain) > 5.0f;
  }
  // Clamping keeps the product within a byte; the cast cuts off the fraction, so 0.5 gives 127.
  const uint8_t alpha = static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f);
  for (int i = 0; i < 4; ++i) {
    GroundSpotVertex& v = mVertices[i];
    const VisVector_cl& p = corners[i];
    float height = p.z;
    VisVector_cl normal(0.0f, 0.0f, 1.0f);
    if (grid != nullptr) {
      height = onFloor ? grid->GetFloorHeight(VisVector_cl(p.x, p.y, centre.z + 50.0f)) : grid->GetTerrainHeight(p.x, p.y);
      normal = grid->GetTerrainNormal(p.x, p.y);
    }
    v.x = p.x;
    v.y = p.y;
    // Lifted so that the quad does not lie in the same plane as the ground and flicker against it.
    v.z = height + 0.4f;
    v.r = v.g = v.b = 255;
    v.a = alpha;
    v.u = kTexture[i][0];
    v.v = kTexture[i][1];
    v.nx = normal.x;
    v.ny = normal.y;
    v.nz = normal.z;
  }
  Upload();
}

void GroundSpotQuad::SetAlpha(uint8_t alpha) {
  for (GroundSpotVertex& v : mVertices) v.a = alpha;
  Upload();
}

void GroundSpotQuad::Upload() {
  // Without a lock the copy is skipped, but the box below is still renewed.
  if (void* data = mBuffer->LockVertices()) {
    std::memcpy(data, mVertices, sizeof mVertices);
    mBuffer->UnLockVertices();
  }
  VisVector_cl low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
  for (const GroundSpotVertex& v : mVertices) {
    low.Set(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
    high.Set(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
  }
  // A spot on level ground has no height, so the box is given some thickness.
  low.z -= 1.0f;
  high.z += 1.0f;
  mFirst->SetVisibilityBoundingBox(VisBoundingBox_cl(low, high));
  mSecond->SetVisibilityObject(mFirst->GetVisibilityObject());
}

void GroundSpotQuad::Show() {
  mFirst->SetVisibleBitmask(0xffffffffu);
  mSecond->SetVisibleBitmask(0xffffffffu);
}

// Leaves the second object's mask as it is; it does not hide it.
void GroundSpotQuad::ShowFirst() { mFirst->SetVisibleBitmask(0xffffffffu); }

void GroundSpotQuad::Hide() {
  mFirst->SetVisibleBitmask(0);
  mSecond->SetVisibleBitmask(0);
}

void GroundSpotQuad::SetTexture(const char* file) {
  if (Vision::IsInitialized()) mBuffer->SetBaseTexture(file);
}

void GroundSpotQuad::Write(Archive& a) const {
  for (const GroundSpotVertex& v : mVertices) {
    a.Write(v.x);
    a.Write(v.y);
    a.Write(v.z);
    a.Write(static_cast<unsigned char>(v.r));
    a.Write(static_cast<unsigned char>(v.g));
    a.Write(static_cast<unsigned char>(v.b));
    a.Write(static_cast<unsigned char>(v.a));
    a.Write(v.u);
    a.Write(v.v);
    a.Write(v.nx);
    a.Write(v.ny);
    a.Write(v.nz);
  }
}

bool GroundSpotQuad::Read(ArchiveBlockReader& in) {
  // Read into a local copy, so that a short block or a non-finite value leaves mVertices
  // unchanged. An infinite position would otherwise spread into the box Upload computes.
  GroundSpotVertex read[4];
  for (GroundSpotVertex& v : read) {
    if (!in.Float(v.x, "a vertex") || !in.Float(v.y, "a vertex") || !in.Float(v.z, "a vertex") ||
        !in.Byte(v.r, "a vertex") || !in.Byte(v.g, "a vertex") || !in.Byte(v.b, "a vertex") ||
        !in.Byte(v.a, "a vertex") || !in.Float(v.u, "a vertex") || !in.Float(v.v, "a vertex") ||
        !in.Float(v.nx, "a vertex") || !in.Float(v.ny, "a vertex") || !in.Float(v.nz, "a vertex"))
      return false;
    const float values[] = {v.x, v.y, v.z, v.u, v.v, v.nx, v.ny, v.nz};
    for (float value : values)
      if (!std::isfinite(value)) return in.Fail("a vertex value that is no number");
  }
  std::memcpy(mVertices, read, sizeof mVertices);
  return true;
}
