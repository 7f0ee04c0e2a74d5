/*
 * Keeps a place where a bridge can be laid: an oriented area, two end points derived from it,
 * virtual objects that bar the way, and a marker drawn around the first end point. Changes to the
 * area run in one order, Unfile, change, UpdateEndPoints, Refile, because the grid files the actor
 * by the box that UpdateEndPoints rebuilds. SetTaken builds barricades or removes one, while
 * SetBridgeInstalled stops new ones from being made. Barricades live in the scene and are saved by
 * id; the marker is held here and let go by ReleaseMarker.
 */
#include "world/ebridgeinstallpoint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "router/eroutefinder.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/polygon.h"
#include "world/scenelink.h"

namespace {

bool BridgeReadRaw(BLFile* file, void* value, int32_t size) { return file->Read(value, size) == size; }
bool BridgeWriteRaw(BLFile* file, const void* value, int32_t size) { return file->Write(value, size) == size; }

// The matrix is stored by rows, so column i, the world direction of local axis i, takes every
// third value.
VisVector_cl Column(const VisMatrix3x3_cl& m, int i) { return VisVector_cl(m.m[i], m.m[3 + i], m.m[6 + i]); }

}  // namespace

EBridgeInstallPoint::EBridgeInstallPoint() : EActor(ACTOR_BRIDGEINSTALLPOINT) {}

EBridgeInstallPoint::~EBridgeInstallPoint() { ReleaseMarker(); }

void EBridgeInstallPoint::Unfile() {
  // An actor the scene does not find under its id is skipped here and in Refile, so the area can
  // be set before the point is registered.
  if (gScene != nullptr && gScene->GetActor(mID) == this) gScene->GetSceneGrid().RemoveActor(this, true);
}

void EBridgeInstallPoint::Refile() {
  if (gScene != nullptr && gScene->GetActor(mID) == this) gScene->GetSceneGrid().AddActor(this);
}

void EBridgeInstallPoint::UpdateEndPoints() {
  // The ends lie 50 units beyond the half length: with an x extent of 300 they are at local (350,
  // 400) and (-350, 400).
  const float r = mArea.mExtents.x + 50.0f;
  mEndA = mArea.mCentre + mArea.mRotation * VisVector_cl(r, 400.0f, 0.0f);
  mEndB = mArea.mCentre + mArea.mRotation * VisVector_cl(-r, 400.0f, 0.0f);
  // The box the grid files the point by.
  ResetBox();
  // All eight corners are needed because the rotation decides which are outermost.
  for (int i = 0; i < 8; ++i) ExtendBox(mArea.GetCorner(i));
}

void EBridgeInstallPoint::SetArea(const OrientedBox& area) {
  Unfile();
  mArea = area;
  mArea.UpdateWorldBox();
  UpdateEndPoints();
  Refile();
}

void EBridgeInstallPoint::Move(const VisVector_cl& delta) {
  Unfile();
  mArea.SetCentre(mArea.mCentre + delta);
  UpdateEndPoints();
  Refile();
}

void EBridgeInstallPoint::ChangeLength(float dx) {
  Unfile();
  VisVector_cl extents = mArea.mExtents;
  // Held at 1 or more: an extent of 30 changed by -50 ends at 1, not -20.
  extents.x = std::max(extents.x + dx, 1.0f);
  mArea.SetExtents(extents);
  UpdateEndPoints();
  Refile();
}

void EBridgeInstallPoint::Rotate(float degrees) {
  Unfile();
  const float a = degrees * 0.017453292f;
  const float c = std::cos(a), s = std::sin(a);
  const VisMatrix3x3_cl turn(c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f);
  // Multiplied on the right, so the turn happens in the area's own axes, before its present
  // rotation.
  mArea.SetRotation(mArea.mRotation * turn);
  UpdateEndPoints();
  Refile();
}

void EBridgeInstallPoint::SetBridgeInstalled() {
  mBridgeInstalled = true;
  // Only the pointer is cleared; the object itself is not removed from the scene here.
  mBarricadeA = nullptr;
}

void EBridgeInstallPoint::SetTaken(bool taken) {
  mTaken = taken;
  if (taken) {
    CreateBarricades();
    return;
  }
  // Giving the point up takes away only the far barricade; the one over the area stays. The
  // removal needs the scene still to know the object by its id.
  if (mBarricadeB != nullptr && gScene != nullptr && gScene->GetActor(mBarricadeB->mID) == mBarricadeB)
    gScene->RemoveActor(mBarricadeB);
  mBarricadeB = nullptr;
}

bool EBridgeInstallPoint::IsAreaFree() {
  ERouteFinder* router = ERouteFinder::GetInstance();
  // Without a router there is nothing to test against, and the area counts as free.
  if (router == nullptr) return true;
  const VisVector_cl& e = mArea.mExtents;
  // Widening by 325 and shifting the centre by as much covers the same strip as the two
  // barricades: with a y extent of 100 the half width is 455 around 325, from -130 to 780.
  const VisVector_cl extents(e.x, 1.3f * e.y + 325.0f, 2.0f * e.z);
  const VisVector_cl centre = mArea.mCentre + mArea.mRotation * VisVector_cl(0.0f, 325.0f, -e.z);
  return !router->TestBoxCollision(extents, centre, mArea.mRotation, 10, 8);
}

void EBridgeInstallPoint::CreateBarricades() {
  if (gScene == nullptr || !GetSceneLink().HasGame() || mBridgeInstalled) return;
  const VisVector_cl& e = mArea.mExtents;
  const VisMatrix3x3_cl& m = mArea.mRotation;
  const VisVector_cl c = mArea.mCentre - VisVector_cl(0.0f, 0.0f, 256.0f);
  const VisVector_cl p1 = c + m * VisVector_cl(-e.x, -1.3f * e.y, -e.z);
  const VisVector_cl p2 = c + m * VisVector_cl(e.x, -1.3f * e.y, -e.z);
  const VisVector_cl p3 = c + m * VisVector_cl(e.x, 1.3f * e.y, -e.z);
  const VisVector_cl p4 = c + m * VisVector_cl(-e.x, 1.3f * e.y, -e.z);
  const VisVector_cl far = m * VisVector_cl(0.0f, 650.0f, 0.0f);
  auto make = [](std::initializer_list<VisVector_cl> points) {
    EVirtualObject* barricade = gScene->CreateVirtualObject();
    if (barricade == nullptr) return barricade;
    Polygon polygon;
    polygon.mUndoable = false;
    for (const VisVector_cl& p : points) polygon.AddPoint(p);
    barricade->SetPolygon(polygon);
    barricade->SetTerrain(BLString("Barricade"));
    barricade->Refresh();
    return barricade;
  };
  mBarricadeA = make({p1, p2, p3, p4});
  // B begins at A's edge from p3 to p4 and reaches 650 further; the corners run round the outline
  // so that its sides do not cross.
  mBarricadeB = make({p3, p4, p4 + far, p3 + far});
}

void EBridgeInstallPoint::ReleaseMarker() {
  // The object goes before the mesh it draws.
  if (mMarker != nullptr) mMarker->Release();
  if (mMarkerMesh != nullptr) mMarkerMesh->Release();
  mMarker = nullptr;
  mMarkerMesh = nullptr;
}

void EBridgeInstallPoint::UpdateMarker(bool show, bool allPoints) {
  // With both flags unchanged there is no work, which spares the roughly 360 grid samples below.
  if (show == mMarkerShown && allPoints == mMarkerAllPoints) return;
  mMarkerShown = show;
  mMarkerAllPoints = allPoints;
  ReleaseMarker();
  mMarkerPoints.clear();
  if (!show || gScene == nullptr) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  std::vector<VisVector_cl> circle;
  std::vector<bool> water;
  const float step = 3.14159265f / 180.0f;
  for (float angle = 0.0f; angle <= 6.2831855f; angle += step) {
    const VisVector_cl p(mEndA.x + mMarkerRadius * std::cos(angle), mEndA.y + mMarkerRadius * std::sin(angle), 0.0f);
    circle.push_back(p);
    water.push_back(grid.IsWater(p.x, p.y, p.z, true));
  }
  std::vector<VisVector_cl> points;
  int entry = -1, exit = -1;
  for (size_t i = 0; i < circle.size(); ++i) {
    // The circle is sampled at every degree to find the shore, but a point is drawn only at every
    // tenth.
    if (i % 10 == 0 && (allPoints || water[i])) points.push_back(circle[i]);
    if (!allPoints && i > 0) {
      // entry is the first water sample after dry ground, exit the last one before it. Dry at 40,
      // wet from 41 to 90 and dry at 91 gives 41 and 90. With several stretches of water the last
      // crossings win.
      if (!water[i - 1] && water[i]) entry = int(i);
      if (water[i - 1] && !water[i]) exit = int(i) - 1;
    }
  }
  // Closes the water arc with a straight row of 17 points, from 0.01 to 0.97 of the way. A circle
  // wholly wet or wholly dry has no crossing and gets no row.
  if (!allPoints && entry >= 0 && exit >= 0)
    for (float f = 0.01f; f <= 1.0f; f += 0.06f)
      points.push_back(circle[size_t(entry)] + (circle[size_t(exit)] - circle[size_t(entry)]) * f);
  struct Vertex {
    float position[3];
    float uv[2];
  };
  std::vector<Vertex> vertices;
  for (VisVector_cl p : points) {
    float height = -42424244.0f;
    for (int corner = 0; corner < 4; ++corner) {
      const float dx = corner & 1 ? 20.0f : -20.0f, dy = corner & 2 ? 20.0f : -20.0f;
      // The highest floor under the four corners sets the height, so that no corner of the flat
      // quad sinks into a slope.
      height = std::max(height, grid.GetFloorHeight(VisVector_cl(p.x + dx, p.y + dy, 32000.0f)));
    }
    p.z = height;
    mMarkerPoints.push_back(p);
    const Vertex quad[6] = {{{p.x - 20, p.y - 20, p.z}, {0, 0}}, {{p.x + 20, p.y - 20, p.z}, {1, 0}},
                            {{p.x + 20, p.y + 20, p.z}, {1, 1}}, {{p.x - 20, p.y - 20, p.z}, {0, 0}},
                            {{p.x + 20, p.y + 20, p.z}, {1, 1}}, {{p.x - 20, p.y + 20, p.z}, {0, 1}}};
    vertices.insert(vertices.end(), quad, quad + 6);
  }
  ++mMarkerBuilds;
  if (vertices.empty()) return;
  VisMBVertexDescriptor_t layout;
  layout.m_iStride = sizeof(Vertex);
  layout.m_iPosOfs = 0;
  layout.m_iTexCoordOfs = 12;
  mMarkerMesh = new VisMeshBuffer_cl(layout, int(vertices.size()), VIS_MB_TRIANGLELIST);
  // This reference is the point's own; ReleaseMarker gives it back.
  mMarkerMesh->AddRef();
  if (void* data = mMarkerMesh->LockVertices()) {
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(Vertex));
    mMarkerMesh->UnLockVertices();
  }
  mMarker = new VisMeshBufferObject_cl(mMarkerMesh);
  mMarker->AddRef();
  mMarker->SetOrder(0x20000, -22000);
}

VisVector_cl EBridgeInstallPoint::GetTargetPoint(EActor* initiator, int kind, VisVector_cl* direction) {
  float r = 0.0f;
  if (initiator != nullptr)
    r = initiator->GetBoundingRadiusXY();
  else if (GetSceneLink().InEditor())
    r = 200.0f;
  const VisVector_cl x = Column(mArea.mRotation, 0), y = Column(mArea.mRotation, 1);
  VisVector_cl result;
  switch (kind) {
    case 20: result = mEndA + x * r; break;
    // Taking 400 off along y cancels the end point's offset and lands on the area's centre line:
    // with an x extent of 300 and a radius of 100, kind 20 gives local (450, 400), kind 29 (450,
    // 0) and kind 27 (-450, 0).
    case 29: result = mEndA + x * r - y * 400.0f; break;
    case 27: result = mEndB - x * r - y * 400.0f; break;
    default: return EActor::GetTargetPoint(initiator, kind, direction);
  }
  if (direction != nullptr) *direction = x;
  return result;
}

// ---------------------------------------------------------------- blocks

bool EBridgeInstallPoint::WriteToMap(BLFile* file) {
  if (file == nullptr) return false;
  const uint32_t version = kMapVersion;
  // The point's version comes first, then the actor part with a version of its own, so the two
  // formats can change separately.
  bool ok = BridgeWriteRaw(file, &version, 4) && EActor::WriteToMap(file) && mArea.WriteToMap(file);
  return ok && BridgeWriteRaw(file, &mMarkerRadius, 4) && BridgeWriteRaw(file, &mRegionA, 1) &&
         BridgeWriteRaw(file, &mRegionB, 1);
}

bool EBridgeInstallPoint::ReadFromMap(BLFile* file) {
  if (file == nullptr) return false;
  // Done before the actor part is read, since that replaces the id Unfile looks up and the box the
  // grid filed the point by.
  Unfile();
  uint32_t version = 0;
  if (!BridgeReadRaw(file, &version, 4)) {
    LogPrintf("?EBridgeInstallPoint: map block cut off before its version");
    return false;
  }
  if (version > kMapVersion) {
    LogPrintf("?Invalid EBridgeInstallPoint version");
    return false;
  }
  if (!EActor::ReadFromMap(file)) return false;
  OrientedBox area;
  if (!area.ReadFromMap(file)) {
    LogPrintf("?EBridgeInstallPoint %d: map block cut off in its area", mID);
    return false;
  }
  float radius = mMarkerRadius;
  // Fields that older blocks do not hold keep their present values: the radius is read from
  // version 257 on, the regions from 258.
  uint8_t regions[2] = {mRegionA, mRegionB};
  if ((version >= 257 && !BridgeReadRaw(file, &radius, 4)) || (version >= 258 && !BridgeReadRaw(file, regions, 2))) {
    LogPrintf("?EBridgeInstallPoint %d: map block cut off after its area", mID);
    return false;
  }
  mArea = area;
  mArea.UpdateWorldBox();
  mMarkerRadius = radius;
  mRegionA = regions[0];
  mRegionB = regions[1];
  UpdateEndPoints();
  Refile();
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorToolListAdd != nullptr) link.editorToolListAdd(this);
  return true;
}

bool EBridgeInstallPoint::SerializeTo(Archive& archive) {
  if (!EActor::SerializeTo(archive) || !mArea.SerializeTo(archive)) return false;
  // Barricades are written as ids, with -1 for none, since a pointer means nothing in a later
  // session.
  return archive.Write(mBridgeInstalled) != 0 && archive.Write(mEndA) != 0 &&
         archive.Write(int(mBarricadeA != nullptr ? mBarricadeA->mID : -1)) != 0 && archive.Write(mBridgeInUse) != 0 &&
         archive.Write(mMarkerRadius) != 0 && archive.Write(mEndB) != 0 && archive.Write(mTaken) != 0 &&
         archive.Write(mMarkerShown) != 0 && archive.Write(mMarkerAllPoints) != 0 &&
         archive.Write(static_cast<unsigned char>(mRegionA)) != 0 &&
         archive.Write(static_cast<unsigned char>(mRegionB)) != 0 &&
         archive.Write(int(mBarricadeB != nullptr ? mBarricadeB->mID : -1)) != 0;
}

bool EBridgeInstallPoint::SerializeFrom(Archive& archive) {
  if (!EActor::SerializeFrom(archive)) return false;
  OrientedBox area;
  if (!area.SerializeFrom(archive)) {
    LogPrintf("?EBridgeInstallPoint %d: save state damaged in its area", mID);
    return false;
  }
  bool installed = false, inUse = false, taken = false, shown = false, all = false;
  VisVector_cl endA, endB;
  int barricadeA = -1, barricadeB = -1;
  float radius = 0.0f;
  unsigned char regionA = 0, regionB = 0;
  const bool ok = archive.Read(installed) != 0 && archive.Read(endA) != 0 && archive.Read(barricadeA) != 0 &&
                  archive.Read(inUse) != 0 && archive.Read(radius) != 0 && archive.Read(endB) != 0 &&
                  archive.Read(taken) != 0 && archive.Read(shown) != 0 && archive.Read(all) != 0 &&
                  archive.Read(regionA) != 0 && archive.Read(regionB) != 0 && archive.Read(barricadeB) != 0;
  if (!ok) {
    LogPrintf("?EBridgeInstallPoint %d: save state cut off", mID);
    return false;
  }
  mArea = area;
  mBridgeInstalled = installed;
  mEndA = endA;
  mEndB = endB;
  mBridgeInUse = inUse;
  mMarkerRadius = radius;
  mTaken = taken;
  mRegionA = regionA;
  mRegionB = regionB;
  // Ids are turned back into pointers through the scene, so the virtual objects must be in it
  // before this runs.
  mBarricadeA = gScene != nullptr && barricadeA != -1 ? gScene->GetVirtualObject(barricadeA) : nullptr;
  mBarricadeB = gScene != nullptr && barricadeB != -1 ? gScene->GetVirtualObject(barricadeB) : nullptr;
  // Comes last because the marker is built around mEndA with mMarkerRadius; the call also stores
  // the two marker flags.
  UpdateMarker(shown, all);
  return true;
}
