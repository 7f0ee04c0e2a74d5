/*
 * Tests which actors' boxes reach into an outline extruded upwards, stores that prism in maps and
 * save states, and builds translucent meshes of it for the editor. CollectAffected takes
 * candidates from the scene grid and keeps those Holds accepts by mBox and the outline. Comparing
 * mSeenChangeCount with the polygon's mChangeCount shows whether meshes and box are stale;
 * UpdateVisuals then rebuilds them, but only while no game exists. Both loaders read into a
 * temporary volume and copy it over once its values have passed.
 */
#include "world/forcevolume.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/picking.h"
#include "baselib/console/console.h"
#include "baselib/core/geometry.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "engine/core/vision.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "gfx/shaderselection.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/scenelink.h"
#include "world/snapshoteditcommand.h"
#include "world/undocommand.h"

namespace {

struct VolumeVisualVertex {
  float x, y, z;
  uint8_t r, g, b, a;
};

// Overwrites both pointers without releasing them, so the caller releases an earlier pair first,
// as UpdateVisuals does. The references added here are the ones ReleaseVolumeVisual gives back.
void MakeVolumeVisual(const std::vector<VolumeVisualVertex>& vertices, const char* effect,
                      const VisVector_cl& position, VisMeshBuffer_cl*& mesh, VisMeshBufferObject_cl*& object) {
  VisMBVertexDescriptor_t layout;
  layout.m_iStride = sizeof(VolumeVisualVertex);
  layout.m_iPosOfs = 0;
  // Three floats of position fill bytes 0 to 11, so the colour starts at 12 and a vertex takes 16;
  // a change to VolumeVisualVertex must be followed here.
  layout.m_iColorOfs = 12;
  mesh = new VisMeshBuffer_cl(layout, int(vertices.size()), VIS_MB_TRIANGLELIST);
  mesh->AddRef();
  mesh->SetTransparency(VIS_TRANSP_ALPHA);
  mesh->SetDepthWrite(false);
  if (void* data = mesh->LockVertices()) {
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(VolumeVisualVertex));
    mesh->UnLockVertices();
  }
  if (Vision::IsInitialized() && effect != nullptr) {
    mesh->SetDefaultEffect(effect);
  } else if (Vision::IsInitialized() && !ShaderSelection::IsDestroyed()) {
    // The translucent area meshes' effect.
    if (ShaderSelection* effects = ShaderSelection::GetInstance()) mesh->SetEffect(effects->GetEffect(24, 0));
  }
  object = new VisMeshBufferObject_cl(mesh);
  object->AddRef();
  object->SetPosition(position);
}

void ReleaseVolumeVisual(VisMeshBuffer_cl*& mesh, VisMeshBufferObject_cl*& object) {
  if (object != nullptr) object->Release();
  if (mesh != nullptr) mesh->Release();
  object = nullptr;
  mesh = nullptr;
}

std::vector<VisVector_cl> OutlinePoints(const Polygon& polygon) {
  std::vector<VisVector_cl> points;
  for (auto* n = polygon.GetVertices().GetHead(); n != nullptr; n = n->next)
    points.emplace_back(n->value->x, n->value->y, n->value->z);
  return points;
}

bool FiniteVolumeVector(const VisVector_cl& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

ForceVolume::ForceVolume() : EActor(ACTOR_FORCEVOLUME) { mSeenChangeCount = mPolygon.mChangeCount; }

ForceVolume::~ForceVolume() {
  if (!mIsTwin) PurgeUndoCommands(this);
  if (gScene != nullptr && !mIsTwin) gScene->GetSceneGrid().RemoveActor(this, true);
  ReleaseVisuals();
  mAffected.Clear();
}

// ---------------------------------------------------------------- the prism's contents

bool ForceVolume::Holds(const VisVector_cl& low, const VisVector_cl& high) const {
  // Strict on both sides: with a prism from 0 to 50, a box that starts at 50 only touches it and
  // does not count. The range is mBox's, one for the whole outline even where the ground slopes.
  const bool overlap = mBox.m_vMax.z > low.z && high.z > mBox.m_vMin.z;
  if (!overlap) return false;
  const std::vector<VisVector_cl> outline = OutlinePoints(mPolygon);
  const double rect[4][2] = {{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}};
  for (size_t i = 0; i < outline.size(); ++i) {
    const VisVector_cl& a = outline[i];
    const VisVector_cl& b = outline[(i + 1) % outline.size()];
    for (int k = 0; k < 4; ++k) {
      double t = 0.0, x = 0.0, y = 0.0;
      if (IntersectSegments2D(a.x, a.y, b.x, b.y, rect[k][0], rect[k][1], rect[(k + 1) % 4][0], rect[(k + 1) % 4][1],
                              t, x, y))
        return true;
    }
  }
  // No edge crosses the rectangle here, so its four corners lie on the same side of the outline
  // and one of them answers for all.
  return mPolygon.IsInside(low.x, low.y);
}

void ForceVolume::CollectAffected() {
  // Cleared first, so the early returns below leave an empty result and not the last call's.
  mAffected.Clear();
  // Outside a game, an outline edited since the last rebuild gets its box and grid place renewed
  // before the grid is asked.
  if (mPolygon.mChangeCount != mSeenChangeCount) UpdateVisuals();
  if (gScene == nullptr || mBoxEmpty) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(this, 0.0f, ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON)) return;
  const growarray<EActor*>& found = grid.GetResults();
  for (int i = 0; i < found.GetCount(); ++i)
    if (found[i] != nullptr && Holds(found[i]->mBox.m_vMin, found[i]->mBox.m_vMax)) mAffected.Add(found[i]);
}

// ---------------------------------------------------------------- map block

bool ForceVolume::WriteToMap(BLFile* file) {
  if (!EActor::WriteToMap(file)) return false;
  FileBlockWriter out(file);
  out.UInt(kMapVersion);
  out.Vector(mPosition);
  if (!out.Ok() || !mPolygon.WriteMap(file)) return false;
  out.Float(mHeight);
  out.Vector(mDirection);
  out.Float(mForce);
  return out.Ok();
}

bool ForceVolume::ReadFromMap(BLFile* file) {
  if (!EActor::ReadFromMap(file)) return false;
  // The box the map stores is the game's.
  mBoxEmpty = false;
  BLString blockName;
  blockName.Format("Force volume %d", mID);
  FileBlockReader in(file, blockName.Text());
  uint32_t version = 0;
  if (!in.UInt(version, "the version")) return false;
  if (version > kMapVersion) return in.Fail("block version %u is newer than %u, which this reader knows", version, kMapVersion);
  // Read into a temporary, so a failure from here on leaves outline, position, height, direction
  // and force as they were; the base actor's part has been read by then.
  ForceVolume read;
  if (!in.Vector(read.mPosition, "the position")) return false;
  if (!read.mPolygon.ReadMap(file)) return in.Fail("the outline could not be read");
  if (!in.Float(read.mHeight, "the height") || !in.Vector(read.mDirection, "the direction") ||
      !in.Float(read.mForce, "the force"))
    return false;
  if (!FiniteVolumeVector(read.mPosition) || !FiniteVolumeVector(read.mDirection) || !std::isfinite(read.mHeight) ||
      !std::isfinite(read.mForce))
    return in.Fail("a position, height or force that is no number");
  Copy(read, false);
  UpdateVisuals();
  return true;
}

// ---------------------------------------------------------------- save state

bool ForceVolume::SerializeTo(Archive& a) {
  // SerializeFrom reads in this same order: base, outline, position, height, direction, force,
  // display. The map block differs, with the position before the outline and no display flag.
  if (!EActor::SerializeTo(a) || !mPolygon.SerializeTo(a)) return false;
  a.Write(mPosition);
  a.Write(mHeight);
  a.Write(mDirection);
  a.Write(mForce);
  a.Write(mDisplay);
  return true;
}

bool ForceVolume::SerializeFrom(Archive& a) {
  if (!EActor::SerializeFrom(a)) return false;
  BLString blockName;
  blockName.Format("Force volume %d", mID);
  ArchiveBlockReader in(a, blockName.Text());
  ForceVolume read;
  if (!read.mPolygon.SerializeFrom(a)) return in.Fail("the outline could not be read");
  if (!in.Vector(read.mPosition, "the position") || !in.Float(read.mHeight, "the height") ||
      !in.Vector(read.mDirection, "the direction") || !in.Float(read.mForce, "the force") ||
      !in.Bool(read.mDisplay, "the display flag"))
    return false;
  if (!FiniteVolumeVector(read.mPosition) || !FiniteVolumeVector(read.mDirection) || !std::isfinite(read.mHeight) ||
      !std::isfinite(read.mForce))
    return in.Fail("a position, height or force that is no number");
  Copy(read, false);
  mDisplay = read.mDisplay;
  // Marks the loaded outline as seen, so the next Draw or CollectAffected does not rebuild for it.
  mSeenChangeCount = mPolygon.mChangeCount;
  for (int32_t& cell : mGridCells) cell = -1;
  return true;
}

// ---------------------------------------------------------------- editing

// Recorded only while the editor exists.
void ForceVolume::RecordEdit(const char* property) {
  if (mIsTwin || !IsUndoRecording()) return;
  PushUndoCommand(new SnapshotEditCommand<ForceVolume>(this, "Edit ForceVolume", property, 236));
}

void ForceVolume::SetPosition(const VisVector_cl& position) {
  RecordEdit("Position");
  mPosition = position;
  if (mPrism != nullptr) mPrism->SetPosition(position);
}

void ForceVolume::SetPolygon(const Polygon& polygon) {
  RecordEdit("Polygon");
  mPolygon.Copy(polygon);
  UpdateVisuals();
}

void ForceVolume::SetHeight(float height) {
  RecordEdit("Height");
  mHeight = height;
  // The outline's count has not moved, so without the -1 UpdateVisuals could return at once and
  // leave prism and box at the old height.
  mSeenChangeCount = -1;
  UpdateVisuals();
}

void ForceVolume::SetDirection(const VisVector_cl& direction) {
  RecordEdit("Direction");
  mDirection = direction.GetNormalized();
}

void ForceVolume::SetForce(float force) {
  RecordEdit("Force");
  mForce = force;
  mSeenChangeCount = -1;
  UpdateVisuals();
}

void ForceVolume::SetDisplay(bool display) {
  mDisplay = display;
  mSeenChangeCount = -1;
  UpdateVisuals();
}

// Identity, display flag and box are not copied. The loaders pass rebuild as false and deal with
// the visuals themselves; true asks for a rebuild even if the outline's count has been seen.
void ForceVolume::Copy(const ForceVolume& other, bool rebuild) {
  mPosition = other.mPosition;
  mPolygon.Copy(other.mPolygon);
  mHeight = other.mHeight;
  mDirection = other.mDirection;
  mForce = other.mForce;
  if (!rebuild) return;
  mSeenChangeCount = -1;
  UpdateVisuals();
}

// ---------------------------------------------------------------- editor visuals

void ForceVolume::ComputeBox() {
  // The height is added to each point's own z: points at z 10 and 14 with a height of 50 give a
  // box from 10 to 64.
  ResetBox();
  for (const VisVector_cl& p : OutlinePoints(mPolygon)) {
    ExtendBox(p);
    ExtendBox(p.x, p.y, p.z + mHeight);
  }
}

void ForceVolume::Refile() {
  if (mIsTwin || mBoxEmpty || gScene == nullptr || gScene->GetActor(mID) != this) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (grid.RemoveActor(this, false)) grid.AddActor(this);
}

void ForceVolume::ReleaseVisuals() {
  ReleaseVolumeVisual(mArrowMesh, mArrow);
  ReleaseVolumeVisual(mPrismMesh, mPrism);
}

void ForceVolume::UpdateVisuals() {
  // While a game exists the box read from the map stays in force, since this returns before
  // ComputeBox.
  if (GetSceneLink().HasGame() || mPolygon.mChangeCount == mSeenChangeCount) return;
  // Noted before the exit below, so a hidden volume or an outline of two points is not worked
  // through again on every Draw.
  mSeenChangeCount = mPolygon.mChangeCount;
  ReleaseVisuals();
  if (mPolygon.GetVertexCount() <= 2 || !mDisplay) {
    if (gScene != nullptr && !mIsTwin) gScene->GetSceneGrid().RemoveActor(this, true);
    return;
  }
  std::vector<VolumeVisualVertex> arrow;
  array<VisVector_cl> cone;
  BuildCone(mDirection.GetNormalized(), mForce, kArrowSegments, cone);
  for (int i = 0; i < cone.GetSize(); ++i) arrow.push_back({cone[i].x, cone[i].y, cone[i].z, 255, 255, 0, 64});
  MakeVolumeVisual(arrow, "Arrow", mPolygon.GetCenter(), mArrowMesh, mArrow);

  std::vector<VolumeVisualVertex> prism;
  // Vertices are relative to mPosition because the mesh object is placed there: a point at x 110
  // with the volume at 100 is stored as 10.
  const auto add = [&](const VisVector_cl& p, float lift) {
    prism.push_back({p.x - mPosition.x, p.y - mPosition.y, p.z + lift - mPosition.z, 200, 200, 255, 64});
  };
  growarray<VisVector_cl> triangles;
  Triangulate(mPolygon, triangles);
  for (int i = 0; i + 2 < triangles.GetCount(); i += 3) {
    for (int k = 0; k < 3; ++k) add(triangles[i + k], mHeight);
    // The base takes the corners in reverse, so it faces the opposite way to the top.
    for (int k = 2; k >= 0; --k) add(triangles[i + k], 0.0f);
  }
  std::vector<VisVector_cl> outline = OutlinePoints(mPolygon);
  // With a positive height, the walls below face outwards only for a counter-clockwise outline.
  if (!mPolygon.IsCounterClockwise()) std::reverse(outline.begin(), outline.end());
  for (size_t i = 0; i < outline.size(); ++i) {
    const VisVector_cl& a = outline[i];
    const VisVector_cl& b = outline[(i + 1) % outline.size()];
    // Two triangles per edge. Four points that split into two triangles make 2 * 6 + 4 * 6 = 36
    // vertices in all.
    add(a, 0.0f);
    add(b, 0.0f);
    add(b, mHeight);
    add(a, 0.0f);
    add(b, mHeight);
    add(a, mHeight);
  }
  MakeVolumeVisual(prism, nullptr, mPosition, mPrismMesh, mPrism);
  // The box comes first, because Refile does nothing while it is empty.
  ComputeBox();
  Refile();
}

void ForceVolume::Draw() {
  if (mPolygon.mChangeCount != mSeenChangeCount) UpdateVisuals();
  if (!mDisplay || !Vision::IsInitialized()) return;
  const std::vector<VisVector_cl> outline = OutlinePoints(mPolygon);
  const VColorRef white(255, 255, 255, 255);
  for (size_t i = 0; i < outline.size(); ++i) {
    const VisVector_cl& a = outline[i];
    const VisVector_cl& b = outline[(i + 1) % outline.size()];
    // An outline that repeats its first point at the end would draw a closing edge of no length
    // and the first upright twice.
    if (i + 1 == outline.size() && a.x == b.x && a.y == b.y && a.z == b.z) continue;
    const VisVector_cl down(0.0f, 0.0f, -1.0f), up(0.0f, 0.0f, mHeight + 1.0f);
    Vision::Game.DrawSingleLine(a + down, b + down, white, 1.0f);
    Vision::Game.DrawSingleLine(a + up, b + up, white, 2.0f);
    Vision::Game.DrawSingleLine(a + down, a + up, white, 2.0f);
  }
}
