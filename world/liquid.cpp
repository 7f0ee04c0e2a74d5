/*
 * Turns an outline of points into a water mesh and keeps the mesh, its two render objects and the
 * scene grid entry in step. Setters store a value and, while the liquid is active, call Rebuild,
 * which picks the pool or river builder. Both builders run PrepareMesh, collect vertices through
 * MakeVertex, pass them to Upload and end in FinishMesh, which sets visibility, sort key and
 * bounding box and files the actor again. The two render objects draw the same buffer, so one
 * upload serves both. Loading fills local variables first, and a rebuild follows once the fields
 * are set.
 */
#include "world/liquid.h"

#include <algorithm>
#include <cmath>

#include "app/registrations/appregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/elementblock.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace liquidmesh {

constexpr float kTexelScale = 0.00048828125f;  // 1 / 2048
constexpr int kMainOrder = 32;
constexpr int kDistortionOrder = 2048;
constexpr int kSortingKey = -19000;

int DetailLevel() { return cvar::z4_detaillevel().GetInt(); }

// A vector shorter than 1e-6 comes back unchanged instead of being divided by nearly zero. Two
// outline points at the same place thus give a zero direction, not infinities or NaN, so callers
// must not count on unit length.
VisVector_cl UnitOrSame(const VisVector_cl& v) {
  const float length = v.GetLength();
  return length < 1e-6f ? v : v * (1.0f / length);
}

// The offsets mirror LiquidVertex: 12 bytes of position, 4 of colour, 8 of texture coordinate,
// then the normal from 24 to 36. The header's assertion checks the total size alone, so reordering
// the struct's fields means changing these numbers too.
VisMBVertexDescriptor_t Layout() {
  VisMBVertexDescriptor_t d;
  d.m_iStride = int(sizeof(LiquidVertex));
  d.m_iPosOfs = 0;
  d.m_iColorOfs = 12;
  d.m_iTexCoordOfs = 16;
  d.m_iNormalOfs = 24;
  return d;
}

// Copies the linked list into an array in outline order, because the builders and ContainsPoint
// need neighbours by index.
std::vector<VisVector_cl> OutlinePoints(const Polygon& outline) {
  std::vector<VisVector_cl> points;
  for (auto* n = outline.GetVertices().GetHead(); n != nullptr; n = n->next) points.push_back(n->value->Position());
  return points;
}

}  // namespace liquidmesh

Liquid::Liquid() : EActor(ACTOR_LIQUID) {
  mEffectName = "Liquid0";
  mDistortion = cvar::z4_distortfactor().GetInt();
  mBuffer = new VisMeshBuffer_cl(liquidmesh::Layout(), 0, VIS_MB_TRIANGLELIST);
  mMainObject = new VisMeshBufferObject_cl(mBuffer);
  mMainObject->SetOrder(liquidmesh::kMainOrder, liquidmesh::kSortingKey);
  // Hidden until a build ends in FinishMesh, since the buffer holds no vertices yet.
  mMainObject->SetVisibleBitmask(0);
  if (liquidmesh::DetailLevel() >= 2) {
    mDistortionObject = new VisMeshBufferObject_cl(mBuffer);
    mDistortionObject->SetOrder(liquidmesh::kDistortionOrder, liquidmesh::kSortingKey);
    mDistortionObject->SetVisibleBitmask(0);
    // Converted to the DistortionSource base before it is stored: Liquid has two bases, so this
    // address can differ from that of the Liquid itself, and a reader must take it back as a
    // DistortionSource.
    mDistortionObject->SetUserData(static_cast<DistortionSource*>(this));
  }
}

// Leaves the grid before the members go, so that the grid keeps no pointer to a destroyed liquid.
Liquid::~Liquid() { Unfile(); }

void Liquid::Unfile() {
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
}

void Liquid::File() {
  if (gScene == nullptr) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  // Removing first keeps a liquid that is already filed from being entered twice.
  grid.RemoveActor(this, true);
  grid.AddActor(this);
}

// ---------------------------------------------------------------- settings

void Liquid::Rebuild() {
  if (!mActive) return;
  if (mForm == kPool)
    BuildPool();
  else if (mForm == kRiver)
    BuildRiver();
}

void Liquid::SetActive(bool active) {
  if (active == mActive) return;
  // Set before Rebuild, which returns at once while the flag is false. Activation has to rebuild
  // because the setters only stored their values in the meantime.
  mActive = active;
  if (active) {
    Rebuild();
    return;
  }
  if (mMainObject != nullptr) mMainObject->SetVisibleBitmask(0);
  if (mDistortionObject != nullptr) mDistortionObject->SetVisibleBitmask(0);
  Unfile();
}

// The main object's mask is the sole record of visibility; there is no separate flag to keep in
// step.
bool Liquid::IsVisible() const { return mMainObject != nullptr && mMainObject->GetVisibleBitmask() != 0; }

void Liquid::SetVisible(bool visible) {
  if (mMainObject == nullptr || IsVisible() == visible) return;
  mMainObject->SetVisibleBitmask(visible ? 0xffffffffu : 0u);
  if (mDistortionObject != nullptr)
    mDistortionObject->SetVisibleBitmask(visible && liquidmesh::DetailLevel() >= 2 ? 0xffffffffu : 0u);
  if (visible && mActive)
    File();
  else
    Unfile();
}

bool Liquid::UpdateFade() {
  // A speed of 0 means no fade is running, which spares a rebuild on each step. With opacity 0.95
  // and speed 0.1 the sum 1.05 is cut to 1 and the speed becomes 0, so the next call ends here.
  if (mFadeSpeed == 0.0f) return true;
  mOpacity += mFadeSpeed;
  if (mOpacity <= 0.0f) {
    mOpacity = 0.0f;
    mFadeSpeed = 0.0f;
  } else if (mOpacity >= 1.0f) {
    mOpacity = 1.0f;
    mFadeSpeed = 0.0f;
  }
  // The opacity is stored in the vertex alpha, so a fade step needs new vertices.
  if (mActive) Rebuild();
  return true;
}

bool Liquid::ContainsPoint(float x, float y) const {
  if (mOutline.mClosed) return mOutline.IsInside(x, y);
  const std::vector<VisVector_cl> points = liquidmesh::OutlinePoints(mOutline);
  if (points.empty()) return false;
  // The search for the nearest point measures in three dimensions; taking the outline's centre
  // height keeps a distant z from swamping the ground distance. The reach tests below ignore
  // height.
  const VisVector_cl p(x, y, mOutline.GetCenter().z);
  size_t nearest = 0;
  float best = 3.4028235e38f;
  for (size_t i = 0; i < points.size(); ++i) {
    const float d = (points[i] - p).GetLengthSqr();
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  // With the default width of 150 a point counts as inside up to 214 units from the line.
  const float reach = mWidth + 64.0f;
  auto groundDistance = [&](const VisVector_cl& q) { return std::hypot(q.x - p.x, q.y - p.y); };
  if (groundDistance(points[nearest]) < reach) return true;
  auto segment = [&](const VisVector_cl& a, const VisVector_cl& b) {
    return groundDistance(ClosestPointOnSegment(p, a, b)) < reach;
  };
  // The index checks cover the ends of the line: the first point has no segment before it and the
  // last none after it. An outline of one point is decided by the distance test above.
  if (nearest > 0 && segment(points[nearest - 1], points[nearest])) return true;
  if (nearest + 1 < points.size() && segment(points[nearest], points[nearest + 1])) return true;
  return false;
}

void Liquid::SetWidth(float width) {
  mWidth = width;
  if (mActive) Rebuild();
}

void Liquid::SetBankWidth(float width) {
  mBankWidth = width;
  if (mActive) Rebuild();
}

void Liquid::SetOpacity(float opacity) {
  mOpacity = opacity;
  if (mActive) Rebuild();
}

void Liquid::SetWaterSurface(bool on) {
  mWaterSurface = on;
  if (mActive) Rebuild();
}

void Liquid::SetForm(int form) {
  if (form == mForm) return;
  mForm = form;
  mOutline.mClosed = form == kPool;
  // Must be emptied before the rebuild: FinishMesh chooses the default name of the new form only
  // when it finds none. An inactive liquid keeps the empty name until it is built.
  mEffectName = "";
  if (mActive) Rebuild();
}

void Liquid::SetEffectName(const BLString& name) {
  if (name.Length() > 0) mEffectName = name;
  if (mBuffer != nullptr) mBuffer->SetDefaultEffect(mEffectName.Text());
}

void Liquid::SetDistortion(int distortion) {
  // Switching off works at any detail level, switching on needs level 2. The value is stored
  // either way, and FinishMesh applies it at the next build.
  if (mDistortionObject != nullptr && (distortion == 0 || liquidmesh::DetailLevel() >= 2))
    mDistortionObject->SetVisibleBitmask(distortion != 0 ? 0xffffffffu : 0u);
  mDistortion = distortion;
}

void Liquid::SetOutline(const Polygon& outline) {
  mOutline.Copy(outline);
  // Set after the copy, so the form decides and not the flag of the outline passed in.
  mOutline.mClosed = mForm != kRiver;
  if (mActive) Rebuild();
}

// ---------------------------------------------------------------- meshes

LiquidVertex Liquid::MakeVertex(const VisVector_cl& p, bool water, float u, float v, const VisVector_cl& normal) const {
  LiquidVertex out;
  out.position[0] = p.x;
  out.position[1] = p.y;
  // The drawn surface lies 10 units above the outline; the bounding box in FinishMesh uses the
  // outline's own height.
  out.position[2] = p.z + 10.0f;
  out.colour[0] = out.colour[1] = out.colour[2] = 255;
  // Water vertices carry the opacity, cut down to a whole number (0.5 gives 127), and fringe
  // vertices carry 0, so the edge fades out across the bank. NaN is replaced by 1 first, because
  // clamp would pass it on and its conversion to a byte is undefined.
  out.colour[3] = water ? uint8_t(255.0f * std::clamp(std::isnan(mOpacity) ? 1.0f : mOpacity, 0.0f, 1.0f)) : 0;
  out.uv[0] = u;
  out.uv[1] = v;
  out.normal[0] = normal.x;
  out.normal[1] = normal.y;
  out.normal[2] = normal.z;
  return out;
}

// Used when the outline has too few points to build from: nothing is drawn and the liquid is out
// of the grid until a later build succeeds.
void Liquid::ClearMesh() {
  Unfile();
  if (mMainObject != nullptr) mMainObject->SetVisibleBitmask(0);
  if (mDistortionObject != nullptr) mDistortionObject->SetVisibleBitmask(0);
  if (mBuffer != nullptr) {
    mBuffer->AllocateVertices(liquidmesh::Layout(), 0);
    mBuffer->AllocateIndexList(0);
  }
}

void Liquid::PrepareMesh() {
  // The detail level is read anew at each build, so the object may have to be created after
  // construction. When the level drops it is only hidden, ready for reuse if the level rises
  // again.
  if (liquidmesh::DetailLevel() >= 2 && mDistortionObject == nullptr) {
    mDistortionObject = new VisMeshBufferObject_cl(mBuffer);
    mDistortionObject->SetOrder(liquidmesh::kDistortionOrder, liquidmesh::kSortingKey);
    mDistortionObject->SetVisibleBitmask(0);
    mDistortionObject->SetUserData(static_cast<DistortionSource*>(this));
  } else if (liquidmesh::DetailLevel() < 2 && mDistortionObject != nullptr) {
    mDistortionObject->SetVisibleBitmask(0);
  }
}

void Liquid::Upload(const std::vector<LiquidVertex>& vertices) {
  if (mBuffer == nullptr) return;
  mBuffer->AllocateVertices(liquidmesh::Layout(), int(vertices.size()));
  // No indices are used: each three consecutive vertices form a triangle, hence the primitive
  // count of size / 3. A quad takes 6 vertices and counts as 2.
  mBuffer->AllocateIndexList(0);
  mBuffer->SetPrimitiveType(VIS_MB_TRIANGLELIST);
  mBuffer->SetPrimitiveCount(int(vertices.size() / 3));
  if (!vertices.empty()) {
    auto* data = static_cast<LiquidVertex*>(mBuffer->LockVertices());
    if (data != nullptr) std::copy(vertices.begin(), vertices.end(), data);
    mBuffer->UnLockVertices();
  }
  mBuffer->SetTransparency(VIS_TRANSP_ALPHA);
  mBuffer->SetDepthWrite(false);
}

void Liquid::BuildPool() {
  PrepareMesh();
  if (mOutline.GetVertexCount() < 3) {
    ClearMesh();
    return;
  }
  growarray<VisVector_cl> corners;
  TriangulatePolygon(mOutline, corners);
  const VisVector_cl up(0.0f, 0.0f, 1.0f);
  mTriangles.clear();
  // The triangulation yields corners in threes; the bound i + 2 leaves out an incomplete last
  // group.
  for (int i = 0; i + 2 < corners.GetCount(); i += 3)
    for (int k = 0; k < 3; ++k) {
      const VisVector_cl& c = corners[i + k];
      // Texture coordinates come from the world position, growing by 1 per 2048 units, so the
      // pattern does not depend on the outline's shape.
      mTriangles.push_back(MakeVertex(c, true, c.x * liquidmesh::kTexelScale, c.y * liquidmesh::kTexelScale, up));
    }
  // The fringe is added to this copy, which keeps mTriangles to the water fill that GetTriangles
  // promises.
  std::vector<LiquidVertex> vertices = mTriangles;
  if (mBankWidth > 0.0f) {
    const std::vector<VisVector_cl> points = liquidmesh::OutlinePoints(mOutline);
    const size_t n = points.size();
    const bool ccw = mOutline.IsCounterClockwise() != 0;
    std::vector<VisVector_cl> fringe(n);
    for (size_t i = 0; i < n; ++i) {
      const VisVector_cl& p = points[i];
      // Adding n before the subtraction keeps the unsigned index from wrapping: with four points,
      // the one before 0 is 3.
      const VisVector_cl& prev = points[(i + n - 1) % n];
      const VisVector_cl& next = points[(i + 1) % n];
      const VisVector_cl d1 = p - prev, d2 = next - p;
      // (d.y, -d.x) points to the right of the edge, which is outward for a counter-clockwise
      // outline; a clockwise one is flipped below.
      const VisVector_cl n1 = liquidmesh::UnitOrSame(VisVector_cl(d1.y, -d1.x, 0.0f));
      const VisVector_cl n2 = liquidmesh::UnitOrSame(VisVector_cl(d2.y, -d2.x, 0.0f));
      // The fringe point lies the full bank width along the corner's bisector. At corner (0,0) of
      // a counter-clockwise square the normals (-1,0) and (0,-1) give (-0.707,-0.707), so a bank
      // of 50 puts it at about (-35.4,-35.4), roughly 35 units from each side's line. Opposite
      // normals cancel to zero and leave the point on the corner.
      VisVector_cl out = liquidmesh::UnitOrSame((n1 + n2) * 0.5f);
      if (!ccw) out = out * -1.0f;
      fringe[i] = p + out * mBankWidth;
    }
    auto edge = [&](const VisVector_cl& q, bool water) {
      return MakeVertex(q, water, q.x * liquidmesh::kTexelScale, q.y * liquidmesh::kTexelScale, up);
    };
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      const VisVector_cl fi(fringe[i].x, fringe[i].y, points[i].z), fj(fringe[j].x, fringe[j].y, points[j].z);
      // Two triangles fill the strip between this edge and its fringe; the modulo above lets the
      // last edge close the ring.
      vertices.push_back(edge(points[i], true));
      vertices.push_back(edge(fi, false));
      vertices.push_back(edge(points[j], true));
      vertices.push_back(edge(fi, false));
      vertices.push_back(edge(fj, false));
      vertices.push_back(edge(points[j], true));
    }
  }
  Upload(vertices);
  FinishMesh();
}

void Liquid::BuildRiver() {
  PrepareMesh();
  const std::vector<VisVector_cl> points = liquidmesh::OutlinePoints(mOutline);
  if (points.size() < 2) {
    ClearMesh();
    return;
  }
  // A river leaves this list empty, as it holds the fill of a pool.
  mTriangles.clear();
  const float w = mWidth, b = mBankWidth;
  const bool bank = b > 0.0f;
  auto frame = [](const VisVector_cl& from, const VisVector_cl& to, VisVector_cl& side, VisVector_cl& normal) {
    const VisVector_cl d = to - from;
    side = liquidmesh::UnitOrSame(VisVector_cl(d.y, -d.x, 0.0f));
    // The order of the cross product makes the normal point up: direction (1,0,0) gives side
    // (0,-1,0) and normal (0,0,1). On a slope the normal tilts with the river.
    normal = liquidmesh::UnitOrSame(side.Cross(d));
  };
  // Columns 0 .. 4 of a cross-section: fringe, water edge, centre, water
  // edge, fringe.
  auto section = [&](const VisVector_cl& p, const VisVector_cl& s, const VisVector_cl& m, float v,
                     LiquidVertex out[5]) {
    // With width 150 and bank 50 the columns lie at -200, -150, 0, 150 and 200 across the flow,
    // the positive ones on the right. The three inner columns are water.
    const float offsets[5] = {-(w + b), -w, 0.0f, w, w + b};
    for (int c = 0; c < 5; ++c)
      out[c] = MakeVertex(p + s * offsets[c], c >= 1 && c <= 3, offsets[c] * liquidmesh::kTexelScale, v, m);
  };
  std::vector<LiquidVertex> vertices;
  // Each segment has four strips of 6 vertices with a bank and two without. The check for two
  // points above keeps the subtraction from wrapping.
  vertices.reserve((points.size() - 1) * (bank ? 24 : 12));
  // Kept across the loop: the section that ends one segment and the one that starts the next use
  // the same side, normal and v, so the mesh has no gap at a bend.
  VisVector_cl side, normal;
  frame(points[0], points[1], side, normal);
  float v = 0.0f;
  for (size_t k = 0; k + 1 < points.size(); ++k) {
    LiquidVertex a[5], bsec[5];
    section(points[k], side, normal, v, a);
    // The coordinate along the river grows with the length travelled; a segment of 1024 units adds
    // 0.5.
    v += (points[k + 1] - points[k]).GetLength() * liquidmesh::kTexelScale;
    // An inner point's section is square to the segment leaving it. The last point has no such
    // segment and takes the direction of the one arriving.
    if (k + 2 < points.size())
      frame(points[k + 1], points[k + 2], side, normal);
    else
      frame(points[k], points[k + 1], side, normal);
    section(points[k + 1], side, normal, v, bsec);
    // Without a bank the outer columns are skipped and only strips 1 and 2, between the water
    // edges, are drawn.
    for (int j = bank ? 0 : 1; j < (bank ? 4 : 3); ++j) {
      vertices.push_back(a[j]);
      vertices.push_back(a[j + 1]);
      vertices.push_back(bsec[j]);
      vertices.push_back(a[j + 1]);
      vertices.push_back(bsec[j + 1]);
      vertices.push_back(bsec[j]);
    }
  }
  Upload(vertices);
  FinishMesh();
}

void Liquid::FinishMesh() {
  if (mMainObject != nullptr) {
    mMainObject->SetVisibleBitmask(0xffffffffu);
    mMainObject->SetOrder(liquidmesh::kMainOrder, liquidmesh::kSortingKey);
  }
  if (mDistortionObject != nullptr && liquidmesh::DetailLevel() >= 2) {
    mDistortionObject->SetVisibleBitmask(mDistortion >= 1 ? 0xffffffffu : 0u);
    mDistortionObject->SetOrder(liquidmesh::kDistortionOrder, liquidmesh::kSortingKey);
  }
  if (mEffectName.Length() == 0) mEffectName = mForm == kRiver ? "River0" : "Liquid0";
  if (mBuffer != nullptr) mBuffer->SetDefaultEffect(mEffectName.Text(), "");

  const SceneLink& link = GetSceneLink();
  growarray<EGenericObject*> around;
  constexpr int kPlaced = ACTOR_OBJECT | ACTOR_HOUSE | ACTOR_VEHICLE | ACTOR_PERSON | ACTOR_OPEN_HOUSE;
  auto collect = [&]() {
    if (gScene == nullptr || !gScene->GetSceneGrid().GetActorsNearActor(this, 0.0f, kPlaced)) return;
    const growarray<EActor*>& found = gScene->GetSceneGrid().GetResults();
    for (int i = 0; i < found.GetCount(); ++i) {
      // The cast is unchecked and relies on kPlaced: a kind added to that mask must be an
      // EGenericObject.
      auto* object = static_cast<EGenericObject*>(found[i]);
      bool listed = false;
      for (int k = 0; k < around.GetCount() && !listed; ++k) listed = around[k] == object;
      if (!listed) around.Add(object);
    }
  };
  // Collected once before the liquid moves and again after it is filed anew, so that objects near
  // the old water and near the new both have their placement updated, each one once.
  if (link.InEditor()) collect();
  // Taken out of the grid while the old box still stands; the box changes only between here and
  // File below.
  Unfile();

  const VisBoundingBox_cl outline = mOutline.GetBoundingBox();
  // A river's outline is its centre line, so its box grows by width and bank (150 + 50 = 200); a
  // pool's outline is already the water edge and needs the bank alone.
  const float widen = mForm == kRiver ? mWidth + mBankWidth : mBankWidth;
  ResetBox();
  if (outline.IsValid()) {
    ExtendBox(outline.m_vMin.x - widen, outline.m_vMin.y - widen, outline.m_vMin.z);
    ExtendBox(outline.m_vMax.x + widen, outline.m_vMax.y + widen, outline.m_vMax.z);
    // Heights from a damaged block may lie beyond the integers: the key stays in range.
    const float low = std::isfinite(mBox.m_vMin.z) ? std::clamp(mBox.m_vMin.z, -1.0e9f, 1.0e9f) : 0.0f;
    // Higher water gets a lower key: a lowest height of 300 gives -19300, one of -300 gives
    // -18700. The limit of 1e9 leaves room for the offset within an int.
    const int key = -int(low) + liquidmesh::kSortingKey;
    if (mMainObject != nullptr) {
      mMainObject->SetVisibilityBoundingBox(mBox);
      mMainObject->SetOrder(mMainObject->GetOrder(), key);
    }
    if (mDistortionObject != nullptr) {
      mDistortionObject->SetOrder(mDistortionObject->GetOrder(), key);
      // Both objects share one visibility object, so the box set on the main object serves the
      // distortion object too.
      if (mMainObject != nullptr) mDistortionObject->SetVisibilityObject(mMainObject->GetVisibilityObject());
    }
  }
  File();
  if (link.InEditor()) {
    collect();
    for (int i = 0; i < around.GetCount(); ++i) around[i]->UpdatePlacement();
  }
}

// ---------------------------------------------------------------- blocks

bool Liquid::WriteToMap(BLFile* file) {
  if (!EActor::WriteToMap(file)) return false;
  FileBlockWriter out(file);
  // The order of these writes is the block's format and must match ReadFromMap. A new field
  // belongs at the end, with a higher kMapVersion. Opacity and fade speed are not part of the map
  // block.
  out.UInt(kMapVersion);
  if (!out.Ok() || !mOutline.WriteMap(file)) return false;
  out.Float(mWidth);
  out.Float(mBankWidth);
  out.Int(mForm);
  out.Narrow(mEffectName);
  out.Byte(mActive ? 1 : 0);
  out.Int(mDistortion);
  out.Byte(mWaterSurface ? 1 : 0);
  return out.Ok();
}

bool Liquid::ReadFromMap(BLFile* file) {
  if (!EActor::ReadFromMap(file)) return false;
  const ElementBlockName name("Liquid", mID);
  FileBlockReader in(file, name.Text());
  uint32_t version = 0;
  if (!in.UInt(version, "the version")) return false;
  if (!AcceptBlockVersion("Liquid", mID, version, kMapVersion)) return false;
  Polygon outline;
  if (!outline.ReadMap(file)) return in.Fail("the outline could not be read");
  // These values stand in for fields that an older block lacks. A version 256 block ends after the
  // outline and becomes an active pool of width 150 and bank 50; the distortion keeps its present
  // value.
  float width = 150.0f, bank = 50.0f;
  int32_t form = kPool, distortion = mDistortion;
  BLString effect;
  uint8_t active = 1, surface = 1;
  if (version >= 257 &&
      (!in.Float(width, "the width") || !in.Float(bank, "the bank width") || !in.Int(form, "the form")))
    return false;
  if (version >= 258 && !in.Narrow(effect, "the effect name")) return false;
  if (version >= 259 && !in.Byte(active, "the active flag")) return false;
  if (version >= 260 && !in.Int(distortion, "the distortion")) return false;
  if (version >= 261 && !in.Byte(surface, "the water surface flag")) return false;
  // The liquid's own fields change from here on, after the last read that can fail.
  mOutline.Copy(outline);
  if (form == kPool) mOutline.mClosed = true;
  if (form == kRiver) mOutline.mClosed = false;
  mWidth = width;
  mBankWidth = bank;
  mForm = form;
  // Empty for blocks before version 258; FinishMesh then picks the default name for the form.
  mEffectName = effect;
  mActive = active != 0;
  mDistortion = distortion;
  mWaterSurface = surface != 0;
  if (mActive) Rebuild();
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorToolListAdd != nullptr) link.editorToolListAdd(this);
  return true;
}

bool Liquid::SerializeTo(Archive& a) {
  if (!EActor::SerializeTo(a) || !mOutline.SerializeTo(a)) return false;
  // This state has no version number of its own here, so SerializeFrom must read the same fields
  // in the same order. Unlike the map block it carries opacity and fade speed, which lets a
  // running fade continue.
  a.Write(mWidth);
  a.Write(mBankWidth);
  a.Write(static_cast<int>(mForm));
  a.Write(mEffectName);
  a.Write(mActive);
  a.Write(static_cast<int>(mDistortion));
  a.Write(mWaterSurface);
  a.Write(mOpacity);
  a.Write(mFadeSpeed);
  return true;
}

bool Liquid::SerializeFrom(Archive& a) {
  if (!EActor::SerializeFrom(a)) return false;
  const ElementBlockName name("Liquid", mID);
  ArchiveBlockReader in(a, name.Text());
  Polygon outline;
  if (!outline.SerializeFrom(a)) return in.Fail("the outline could not be read");
  float width = 0, bank = 0, opacity = 1, speed = 0;
  int32_t form = 0, distortion = 0;
  BLString effect;
  bool active = true, surface = true;
  if (!in.Float(width, "the width") || !in.Float(bank, "the bank width") || !in.Int(form, "the form") ||
      !in.Narrow(effect, "the effect name") || !in.Bool(active, "the active flag") ||
      !in.Int(distortion, "the distortion") || !in.Bool(surface, "the water surface flag") ||
      !in.Float(opacity, "the opacity") || !in.Float(speed, "the fade speed"))
    return false;
  // Refused before anything is stored, since these values would spread into vertex positions, the
  // bounding box and the opacity.
  if (!std::isfinite(width) || !std::isfinite(bank) || !std::isfinite(speed))
    return in.Fail("a width or the fade speed is not a number");
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // as well.
  if (!(opacity >= 0.0f && opacity <= 1.0f)) return in.Fail("the opacity lies outside 0..1");
  // The archived closed flag is put back after the copy; ReadFromMap instead derives it from the
  // form.
  const bool closed = outline.mClosed;
  mOutline.Copy(outline);
  mOutline.mClosed = closed;
  mWidth = width;
  mBankWidth = bank;
  mForm = form;
  mEffectName = effect;
  mActive = active;
  mDistortion = distortion;
  mWaterSurface = surface;
  mOpacity = opacity;
  mFadeSpeed = speed;
  if (mActive) Rebuild();
  return true;
}
