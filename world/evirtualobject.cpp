/*
 * Keeps several things derived from one polygon, height and terrain type in step: the prism mesh,
 * the actor's box and grid entry, the route finder's shape and the static water body. RebuildMesh
 * does its work when the polygon's change count differs from mKnownChangeCount. UpdateWaterBody
 * builds its body from the resulting mesh object, so the mesh has to come first. Refresh runs the
 * whole chain, while the two load paths leave out the route finder. The map, save and network
 * methods come in pairs that must handle their fields in the same order.
 */
#include "world/evirtualobject.h"

#include <vector>

#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/streams/streamstringdictionary.h"
#include "engine/core/visglobals.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "gfx/shaderselection.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontrol.h"
#include "physics/phentitycollision.h"
#include "physics/phworld.h"
#include "router/eroutefinder.h"
#include "world/areaprism.h"
#include "world/blockreader.h"
#include "world/elementblock.h"
#include "world/escene.h"
#include "world/scenelink.h"
#include "world/terrainmanager.h"

namespace virtualmesh {

PHWorld* World() {
  PHControl* control = PHControl::GetInstance();
  return control != nullptr ? control->GetWorld() : nullptr;
}

}  // namespace virtualmesh

EVirtualObject::EVirtualObject() : EActor(ACTOR_VIRTUAL) {
  // Equal counts mean nothing to rebuild, so a new object without an outline does not trigger a
  // Refresh in CollectActors.
  mKnownChangeCount = mPolygon.mChangeCount;
  SetTerrain(BLString("Freely accessible"));
}

EVirtualObject::~EVirtualObject() {
  SetVisible(false);
  ReleaseWaterBody();
  ReleaseMesh();
  // SetVisible leaves the grid alone in the editor or when no mesh exists, so the entry is removed
  // here in every case; the grid must not keep a pointer to a destroyed actor.
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
}

// A car value of 0 alone is not enough: with car 0 and boat 0.5 the area is water, with car, boat,
// ship and diver all 0 it is merely closed.
bool EVirtualObject::IsWaterArea() const {
  return GetTerrainValue(TERRAIN_CAR) <= 0.0f &&
         (GetTerrainValue(TERRAIN_BOAT) > 0.0f || GetTerrainValue(TERRAIN_SHIP) > 0.0f ||
          GetTerrainValue(TERRAIN_DIVER) > 0.0f);
}

// Filed by the scene's addition, while the route finder's registration is
// wired (without it the scene files nothing).
bool EVirtualObject::IsKnownToRouter() const {
  return GetSceneLink().routerAdd != nullptr && gScene != nullptr && gScene->GetActor(mID) == this && !mHidden &&
         !mIsTwin;
}

void EVirtualObject::UpdateRouter() {
  if (!IsKnownToRouter()) return;
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->UpdateVirtualObject(this);
}

// Touches the outline and the route finder alone. Mesh, box, grid entry and water body follow with
// the next Refresh, which CollectActors also runs when it finds the change counts different.
void EVirtualObject::SetPolygon(const Polygon& polygon) {
  mPolygon.Copy(polygon);
  // Filed with an empty outline, the route finder's shape would stay empty.
  UpdateRouter();
}

// Copies the table entry and nothing more; what depends on the terrain, such as the route finder's
// data and the water body, is left to the caller.
void EVirtualObject::SetTerrain(const BLString& name) {
  TerrainManager* terrains = TerrainManager::GetInstance();
  if (const TerrainType* type = terrains != nullptr ? terrains->Find(name) : nullptr) mTerrainType = *type;
}

void EVirtualObject::SetHeight(float height) {
  mHeight = height;
  // The polygon itself has not changed, so the known count is set to a marker that makes
  // RebuildMesh see a difference.
  mKnownChangeCount = -1;
  Refresh();
}

void EVirtualObject::Refresh() {
  RebuildMesh();
  UpdateRouter();
  UpdateWaterBody();
}

void EVirtualObject::ReleaseMesh() {
  mMeshObject = nullptr;
  mMeshBuffer = nullptr;
}

void EVirtualObject::ReleaseWaterBody() {
  if (mWaterBody == nullptr) return;
  // A body that is in the current physics world leaves through that world, which holds it too; the
  // direct delete is for a body the current world does not hold.
  if (PHWorld* world = virtualmesh::World(); world != nullptr && mWaterBody->GetWorld() == world)
    world->RemoveObject(mWaterBody);
  else
    delete mWaterBody;
  mWaterBody = nullptr;
}

// Showing forces a rebuild, hiding drops the mesh. The early return on an unchanged state also
// ends the recursion with RebuildMesh: for an outline under three points, showing calls
// RebuildMesh, which calls SetVisible(false), which finds no mesh buffer and returns.
void EVirtualObject::SetVisible(bool visible) {
  if (visible == mVisible) return;
  mVisible = visible;
  const SceneLink& link = GetSceneLink();
  if (!visible) {
    if (mMeshBuffer == nullptr) return;
    ReleaseMesh();
    // In the editor a hidden area stays in the grid; elsewhere it leaves and comes back when
    // RebuildMesh files it again.
    if (!link.InEditor() && gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
    return;
  }
  if (mMeshBuffer != nullptr) return;
  // One less than the current count, so that RebuildMesh runs although the outline may be the same
  // as before hiding.
  mKnownChangeCount = mPolygon.mChangeCount - 1;
  RebuildMesh();
  UpdateRouter();
  UpdateWaterBody();
}

void EVirtualObject::RebuildMesh() {
  if (mPolygon.mChangeCount == mKnownChangeCount) return;
  // Recorded before the vertex check, so an outline that is too short is handled once and not
  // again on each call.
  mKnownChangeCount = mPolygon.mChangeCount;
  const int n = mPolygon.GetVertexCount();
  if (n < 3) {
    SetVisible(false);
    return;
  }
  // Set directly, because SetVisible(true) would call back into this method.
  mVisible = true;
  if (mMeshBuffer == nullptr) mMeshBuffer = new VisMeshBuffer_cl(AreaPrismLayout(), 0, VIS_MB_TRIANGLELIST);
  if (mMeshObject == nullptr) {
    mMeshObject = new VisMeshBufferObject_cl(mMeshBuffer);
    mMeshObject->SetOrder(32, 0);
  }
  std::vector<VisVector_cl> points;
  for (auto* node = mPolygon.GetVertices().GetHead(); node != nullptr; node = node->next)
    points.push_back(node->value->Position());
  static constexpr uint8_t kColour[4] = {0, 128, 255, 64};
  const std::vector<AreaPrismVertex> vertices = BuildAreaPrism(mPolygon, mHeight, kColour, true);
  const size_t k = vertices.size();
  mMeshBuffer->AllocateVertices(AreaPrismLayout(), int(k));
  auto* data = static_cast<AreaPrismVertex*>(mMeshBuffer->LockVertices());
  if (data != nullptr) std::copy(vertices.begin(), vertices.end(), data);
  mMeshBuffer->UnLockVertices();
  // The list has no indices, so three vertices make one triangle: 36 vertices give 12 primitives.
  mMeshBuffer->SetPrimitiveCount(int(k / 3));
  mMeshBuffer->SetTransparency(VIS_TRANSP_ALPHA);
  mMeshBuffer->SetDepthWrite(false);

  // The actor leaves the grid before its box changes and is filed again afterwards, so that the
  // entry matches the new outline. The box takes in each point and the same point raised by
  // mHeight: a point at z 10 with height 512 spans 10 to 522.
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
  ResetBox();
  for (const VisVector_cl& p : points) {
    ExtendBox(p);
    ExtendBox(p.x, p.y, p.z + mHeight);
  }
  if (gScene != nullptr) gScene->GetSceneGrid().AddActor(this);
  const bool editor = !GetSceneLink().HasGame();
  // With a game running the mesh object exists but is drawn in no view; UpdateWaterBody still
  // needs it as the source of the collision shape.
  mMeshObject->SetVisibleBitmask(editor ? 0xffffffffu : 0u);
  if (Vision::IsInitialized())
    if (ShaderSelection* shaders = ShaderSelection::GetInstance())
      SetMeshObjectEffect(mMeshObject, shaders->GetEffect(24, 0));
}

// Releases the old body first, so repeated calls leave at most one. A state twin gets none, since
// it only mirrors values and must not add a second surface to the physics world.
void EVirtualObject::UpdateWaterBody() {
  ReleaseWaterBody();
  if (mPolygon.GetVertexCount() < 3 || !IsWaterArea() || mMeshObject == nullptr || mIsTwin) return;
  PHCollisionObject* body = nullptr;
  CreateCollisionObjectFromMeshBuffer(mMeshObject, this, 6, &body);
  if (body == nullptr) return;
  body->SetStatic(true);
  body->SetSuspended(true);
  // mWaterBody is set only once a world has taken the body; without a world the body is deleted
  // here and the member stays null.
  if (PHWorld* world = virtualmesh::World()) {
    world->AddObject(body);
    mWaterBody = body;
  } else {
    delete body;
  }
  // In a game the mesh object has served its purpose once the body is built. The buffer stays, and
  // it is the buffer that SetVisible tests to tell whether a mesh exists.
  if (GetSceneLink().HasGame()) mMeshObject = nullptr;
}

void EVirtualObject::CollectActors(int typeMask) {
  mCollected.Clear();
  // The outline can be edited through the non-const GetPolygon, so the box used for the query
  // below may be out of date until this Refresh.
  if (mPolygon.mChangeCount != mKnownChangeCount) Refresh();
  if (gScene == nullptr) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(this, 0.0f, typeMask)) return;
  const growarray<EActor*>& found = grid.GetResults();
  for (int i = 0; i < found.GetCount(); ++i) {
    EActor* actor = found[i];
    if (actor->mHidden) continue;
    // The grid query only narrows the choice by nearness and type mask; this test against the
    // prism decides. mCollected holds plain pointers, good until the actors go away.
    if (ActorBoxInPrism(mPolygon, mBox, actor->mBox, AreaEdgeTest::kTouching)) mCollected.Add(actor);
  }
}

// Draws points in the box until one falls inside the polygon. A draw of 0 gives lo.x and 32767
// gives hi.x; with a box from 100 to 300, 16384 gives about 200. The limit keeps a thin outline
// from looping for long: if the polygon fills half its box, all eleven tries miss about once in
// 2048 calls. An empty polygon falls back to the box's low corner.
VisVector_cl EVirtualObject::GetTargetPoint(EActor* initiator, int kind, VisVector_cl* extra) {
  if (kind != 34) return EActor::GetTargetPoint(initiator, kind, extra);
  const VisVector_cl& lo = mBox.m_vMin;
  const VisVector_cl& hi = mBox.m_vMax;
  for (int attempt = 0; attempt < 11; ++attempt) {
    const float x = float(GameRand()) * (hi.x - lo.x) / 32767.0f + lo.x;
    const float y = float(GameRand()) * (hi.y - lo.y) / 32767.0f + lo.y;
    if (mPolygon.IsInside(x, y)) return VisVector_cl(x, y, lo.z);
  }
  const PolygonVertex* first = mPolygon.GetPoint(0);
  return first != nullptr ? VisVector_cl(first->x, first->y, lo.z) : VisVector_cl(lo.x, lo.y, lo.z);
}

void EVirtualObject::DrawEditor() const {
  const SceneLink& link = GetSceneLink();
  if (link.drawLine3D == nullptr) return;
  const auto& points = mPolygon.GetVertices();
  for (auto* node = points.GetHead(); node != nullptr; node = node->next) {
    const PolygonVertex* a = node->value;
    // The last point joins back to the first, closing the outline. A single point would join to
    // itself, so the loop ends there without drawing.
    const PolygonVertex* b = node->next != nullptr ? node->next->value : points.GetHead()->value;
    if (node->next == nullptr && a == b) break;
    const VisVector_cl pa = a->Position(), pb = b->Position();
    link.drawLine3D(pa - VisVector_cl(0, 0, 1), pb - VisVector_cl(0, 0, 1), 255, 255, 255, 1.0f);
    link.drawLine3D(pa + VisVector_cl(0, 0, mHeight + 1), pb + VisVector_cl(0, 0, mHeight + 1), 255, 255, 255, 2.0f);
    link.drawLine3D(pa - VisVector_cl(0, 0, 1), pa + VisVector_cl(0, 0, mHeight + 1), 255, 255, 255, 2.0f);
    if (gScene == nullptr) continue;
    SceneGrid& grid = gScene->GetSceneGrid();
    const float ha = grid.GetTerrainHeight(pa.x, pa.y), hb = grid.GetTerrainHeight(pb.x, pb.y);
    // Where the ground passes strictly between bottom and top at both ends, the edge gets a line
    // along the ground. For z 0 and height 512, ground at 40 counts, ground at 0 or 600 does not.
    const bool cutA = ha > pa.z && ha<pa.z + mHeight, cutB = hb> pb.z && hb < pb.z + mHeight;
    if (cutA && cutB) link.drawLine3D(VisVector_cl(pa.x, pa.y, ha), VisVector_cl(pb.x, pb.y, hb), 255, 160, 160, 2.0f);
  }
}

// ---------------------------------------------------------------- network

int EVirtualObject::WriteNetUpdate(MemoryArchive* stream, int mode) {
  auto* twin = static_cast<EVirtualObject*>(mStateTwin);
  const bool changed = twin != nullptr && twin->mTerrainType.mName != mTerrainType.mName;
  if (mode == 0) return changed ? 2 : EActor::WriteNetUpdate(stream, 0);
  int result = EActor::WriteNetUpdate(stream, mode);
  if (stream == nullptr) return result;
  stream->Write(static_cast<unsigned char>(changed ? 1 : 0));
  if (!changed) return result;
  StreamStringDictionary::GetInstance()->Write(*stream, mTerrainType.mName);
  // The twin takes over what was just sent; otherwise the same name would count as changed and be
  // sent again next time.
  twin->SetTerrain(mTerrainType.mName);
  mNetStaleness = 0;
  return 1;
}

void EVirtualObject::ReadNetUpdate(MemoryArchive* stream) {
  EActor::ReadNetUpdate(stream);
  if (stream == nullptr) return;
  unsigned char flag = 0;
  // A short read or a flag other than 1 means no name follows, so nothing more may be taken from
  // the stream.
  if (stream->Read(flag) == 0 || flag != 1) return;
  BLString name;
  if (!StreamStringDictionary::GetInstance()->Read(*stream, name)) return;
  SetTerrain(name);
  if (IsKnownToRouter())
    if (ERouteFinder* router = ERouteFinder::GetInstance()) router->UpdateObjectTerrain(this);
}

// ---------------------------------------------------------------- blocks

bool EVirtualObject::WriteToMap(BLFile* file) {
  if (!EActor::WriteToMap(file)) return false;
  FileBlockWriter out(file);
  out.UInt(kMapVersion);
  out.Float(mHeight);
  out.Narrow(mTerrainType.mName);
  if (!out.Ok() || !mPolygon.WriteMap(file)) return false;
  out.Byte(mFootprints ? 1 : 0);
  out.Byte(mSnowEffects ? 1 : 0);
  out.Byte(mDustEffects ? 1 : 0);
  out.Narrow(mDustEffectFile);
  return out.Ok();
}

// Reads into locals and assigns them after the last read succeeded, so a failure here leaves this
// class's own fields untouched. The version tests skip what older files lack: version 258 has the
// terrain name and footprint flag, while the snow and dust flags stay false.
bool EVirtualObject::ReadFromMap(BLFile* file) {
  if (!EActor::ReadFromMap(file)) return false;
  const ElementBlockName name("Virtual object", mID);
  FileBlockReader in(file, name.Text());
  uint32_t version = 0;
  if (!in.UInt(version, "the version") || !AcceptBlockVersion("Virtual object", mID, version, kMapVersion))
    return false;
  float height = 512.0f;
  BLString terrain, dustFile;
  uint8_t footprints = 0, snow = 0, dust = 0;
  if (!in.Float(height, "the height")) return false;
  if (version >= 257 && !in.Narrow(terrain, "the terrain name")) return false;
  Polygon polygon;
  if (!polygon.ReadMap(file)) return in.Fail("the polygon could not be read");
  if (version >= 258 && !in.Byte(footprints, "the footprint flag")) return false;
  if (version >= 259 && !in.Byte(snow, "the snow flag")) return false;
  if (version >= 260 && (!in.Byte(dust, "the dust flag") || !in.Narrow(dustFile, "the dust effect"))) return false;
  mHeight = height;
  if (version >= 257) SetTerrain(terrain);
  mPolygon.Copy(polygon);
  mFootprints = footprints != 0;
  mSnowEffects = snow != 0;
  mDustEffects = dust != 0;
  mDustEffectFile = dustFile;
  // The scene's addition files it with the route finder.
  RebuildMesh();
  UpdateWaterBody();
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorToolListAdd != nullptr) link.editorToolListAdd(this);
  return true;
}

// No version number is written, so field order and types must match SerializeFrom exactly.
bool EVirtualObject::SerializeTo(Archive& a) {
  if (!EActor::SerializeTo(a) || !mPolygon.SerializeTo(a)) return false;
  a.Write(mHeight);
  a.Write(mTerrainType.mName);
  a.Write(mFootprints);
  a.Write(mVisible);
  a.Write(mSnowEffects);
  a.Write(mDustEffects);
  a.Write(mDustEffectFile);
  return true;
}

bool EVirtualObject::SerializeFrom(Archive& a) {
  if (!EActor::SerializeFrom(a)) return false;
  const ElementBlockName name("Virtual object", mID);
  ArchiveBlockReader in(a, name.Text());
  Polygon polygon;
  if (!polygon.SerializeFrom(a)) return in.Fail("the polygon could not be read");
  float height = 512.0f;
  BLString terrain, dustFile;
  bool footprints = false, visible = false, snow = false, dust = false;
  if (!in.Float(height, "the height") || !in.Narrow(terrain, "the terrain name") ||
      !in.Bool(footprints, "the footprint flag") || !in.Bool(visible, "the visible flag") ||
      !in.Bool(snow, "the snow flag") || !in.Bool(dust, "the dust flag") || !in.Narrow(dustFile, "the dust effect"))
    return false;
  const bool closed = polygon.mClosed;
  mPolygon.Copy(polygon);
  // Set again after Copy, so the closed state is the one just read whatever Copy does with it.
  mPolygon.mClosed = closed;
  mHeight = height;
  SetTerrain(terrain);
  mFootprints = footprints;
  mSnowEffects = snow;
  mDustEffects = dust;
  mDustEffectFile = dustFile;
  // Twins and objects read while a state copy is being made hold values only: no mesh, grid entry
  // or water body.
  if (mIsTwin || (gScene != nullptr && gScene->mCreatingStateCopy[0])) return true;
  mKnownChangeCount = mPolygon.mChangeCount - 1;
  // Filed in the grid again, it keeps the query stamp it was saved with (the grid's counter comes
  // back with the save too).
  const int32_t stamp = mQueryStamp;
  RebuildMesh();
  UpdateWaterBody();
  mQueryStamp = stamp;
  return true;
}
