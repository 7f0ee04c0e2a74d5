/*
 * Lays a strip of four vertices on the floor and fades it by rewriting their colours. Build
 * computes the corners, samples the floor under each and shows the quad; Update then derives the
 * colour from the print's age. Both change mVertices, the working copy, and pass it to the
 * engine's buffer through Upload. Saving and loading use the same field order, and loading
 * replaces the print's values only after the whole record has passed its checks.
 */
#include "world/egroundprint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/registrations/gameregistrations.h"
#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "gfx/shaderselection.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

constexpr int kFootPrintEffect = 53;  // "FootPrint"

// Must match GroundPrintVertex: three floats fill bytes 0 to 11, the colour 12 to 15 and the
// texture coordinates 16 to 23.
VisMBVertexDescriptor_t PrintLayout() {
  VisMBVertexDescriptor_t layout;
  layout.m_iStride = sizeof(GroundPrintVertex);
  layout.m_iPosOfs = 0;
  layout.m_iColorOfs = 12;
  layout.m_iTexCoordOfs = 16;
  return layout;
}

}  // namespace

EGroundPrint::EGroundPrint() : mTexture("") {
  // Starts with no vertices; the first Upload allocates the four. The object stays hidden until
  // Build or Update shows it.
  mBuffer = new VisMeshBuffer_cl(PrintLayout(), 0, VIS_MB_TRIANGLESTRIP);
  mBuffer->AddRef();
  mObject = new VisMeshBufferObject_cl(mBuffer);
  mObject->AddRef();
  mObject->SetOrder(8, -998);
  mObject->SetVisibleBitmask(0);
}

EGroundPrint::~EGroundPrint() {
  if (mObject != nullptr) mObject->Release();
  if (mBuffer != nullptr) mBuffer->Release();
}

void EGroundPrint::ApplyRenderState() {
  mBuffer->SetTransparency(VIS_TRANSP_ALPHA);
  mBuffer->SetDepthWrite(false);
}

void EGroundPrint::Upload() {
  if (mBuffer->GetVertexCount() != 4) mBuffer->AllocateVertices(4, 0);
  if (void* data = mBuffer->LockVertices()) {
    std::memcpy(data, mVertices, sizeof mVertices);
    mBuffer->UnLockVertices();
  }
}

void EGroundPrint::Build(const VisVector_cl& start, const VisVector_cl& end, float halfWidth, const BLString& texture,
                         float lifetime, bool footstep) {
  // The direction is flattened so that the width lies level; the height of each corner comes from
  // the floor.
  VisVector_cl d(end.x - start.x, end.y - start.y, 0.0f);
  d.Normalize();
  // Perpendicular to the direction: from (0, 0) to (10, 0) with a half-width of 3 it is (0, -3),
  // so the corners run (0, 3), (0, -3), (10, 3), (10, -3), the order the strip needs.
  const VisVector_cl side(d.y * halfWidth, -d.x * halfWidth, 0.0f);
  const VisVector_cl corners[4] = {start - side, start + side, end - side, end + side};
  // Either way the quad spans one full texture height, from 0 to 1 for footsteps and from 0.5 to
  // 1.5 otherwise.
  const float r = footstep ? 0.0f : 0.5f;
  const float uv[4][2] = {{0.0f, r}, {1.0f, r}, {0.0f, r + 1.0f}, {1.0f, r + 1.0f}};
  SceneGrid* grid = gScene != nullptr ? &gScene->GetSceneGrid() : nullptr;
  for (int i = 0; i < 4; ++i) {
    const VisVector_cl& p = corners[i];
    // The floor is asked for from 200 above the nearer end point, and each corner gets its own
    // height, so the quad tilts with the ground.
    const float above = (i < 2 ? start.z : end.z) + 200.0f;
    GroundPrintVertex& v = mVertices[i];
    v.x = p.x;
    v.y = p.y;
    v.z = grid != nullptr ? grid->GetFloorHeight(VisVector_cl(p.x, p.y, above)) : p.z;
    v.r = v.g = v.b = v.a = 255;
    v.u = uv[i][0];
    v.v = uv[i][1];
  }
  mLifetime = lifetime;
  mTexture = texture;
  Upload();
  // Inverted limits, so the first vertex replaces both and the box fits the heights found on the
  // floor.
  VisVector_cl low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
  for (const GroundPrintVertex& v : mVertices) {
    low.Set(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
    high.Set(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
  }
  mObject->SetVisibilityBoundingBox(VisBoundingBox_cl(low, high));
  mObject->SetVisibleBitmask(0xffffffffu);
  if (Vision::IsInitialized()) {
    BLString file;
    file.Format("Textures\\%s", mTexture.Text());
    mBuffer->SetBaseTexture(file.Text());
    if (!ShaderSelection::IsDestroyed())
      if (ShaderSelection* effects = ShaderSelection::GetInstance())
        mBuffer->SetEffect(effects->GetEffect(kFootPrintEffect, 0));
  }
  ApplyRenderState();
  const SceneLink& link = GetSceneLink();
  if (link.HasGame()) mBirthTime = link.GameTime();
}

bool EGroundPrint::Update() {
  // Zero means the previous update had already faded the print out, so the final colour is
  // uploaded once before the owner is told to delete it.
  if (mVertices[0].r == 0) return false;
  const SceneLink& link = GetSceneLink();
  if (link.HasGame())
    mCurrentTime = link.GameTime();
  else
    mCurrentTime += 1.0f / float(std::max(1, cvar::z4_tickspersecond().GetInt()));
  // A lifetime of 0 or less counts as over at once. With a lifetime of 8 and an age of 2 the share
  // is 0.25, and 191.25 is cut to 191.
  const float share = mLifetime > 0.0f ? (mCurrentTime - mBirthTime) / mLifetime : 1.0f;
  int c = static_cast<int>(255.0f * (1.0f - share));
  // Past its lifetime the value would turn negative, and with a birth time ahead of the clock it
  // would exceed 255; neither fits a byte.
  c = std::clamp(c, 0, 255);
  for (GroundPrintVertex& v : mVertices) v.r = v.g = v.b = v.a = static_cast<uint8_t>(c);
  Upload();
  mObject->SetVisibleBitmask(0xffffffffu);
  return true;
}

bool EGroundPrint::SerializeTo(Archive& a) {
  a.Write(mLifetime);
  a.Write(mCurrentTime);
  a.Write(mBirthTime);
  a.Write(mTexture);
  // Written field by field in the order SerializeFrom reads; a change here needs the same change
  // there.
  for (const GroundPrintVertex& v : mVertices) {
    a.Write(v.x);
    a.Write(v.y);
    a.Write(v.z);
    a.Write(static_cast<unsigned char>(v.r));
    a.Write(static_cast<unsigned char>(v.g));
    a.Write(static_cast<unsigned char>(v.b));
    a.Write(static_cast<unsigned char>(v.a));
    a.Write(v.u);
    a.Write(v.v);
  }
  return true;
}

bool EGroundPrint::SerializeFrom(Archive& a) {
  ArchiveBlockReader in(a, "Ground print");
  float lifetime = 0.0f, current = 0.0f, birth = 0.0f;
  BLString texture;
  GroundPrintVertex vertices[4];
  if (!in.Float(lifetime, "the lifetime") || !in.Float(current, "the current time") ||
      !in.Float(birth, "the birth time") || !in.Narrow(texture, "the texture name"))
    return false;
  if (texture.Length() > kMaxTextureName) return in.Fail("a texture name of %d characters", texture.Length());
  for (GroundPrintVertex& v : vertices) {
    if (!in.Float(v.x, "a vertex") || !in.Float(v.y, "a vertex") || !in.Float(v.z, "a vertex") ||
        !in.Byte(v.r, "a vertex") || !in.Byte(v.g, "a vertex") || !in.Byte(v.b, "a vertex") ||
        !in.Byte(v.a, "a vertex") || !in.Float(v.u, "a vertex") || !in.Float(v.v, "a vertex"))
      return false;
    const float values[] = {v.x, v.y, v.z, v.u, v.v};
    // A NaN or infinity is refused before it can reach the vertex buffer.
    for (float value : values)
      if (!std::isfinite(value)) return in.Fail("a vertex value that is no number");
  }
  if (!std::isfinite(lifetime) || !std::isfinite(current) || !std::isfinite(birth))
    return in.Fail("a time that is no number");
  mLifetime = lifetime;
  mCurrentTime = current;
  mBirthTime = birth;
  mTexture = texture;
  // The vertices are not uploaded here; the next Update does that and makes the print visible.
  std::memcpy(mVertices, vertices, sizeof mVertices);
  if (Vision::IsInitialized()) {
    BLString file, parameters;
    file.Format("Textures\\%s", mTexture.Text());
    parameters.Format("filename=\"%s\"", file.Text());
    mBuffer->SetDefaultEffect("FootPrint", parameters.Text());
    mBuffer->SetBaseTexture(file.Text());
  }
  ApplyRenderState();
  return true;
}
