/*
 * Finds the actors inside a prism over a polygon and passes those that match the trigger's flags
 * and names to the mission hook. CheckMissionTriggers drives this: CollectActors asks the scene
 * grid for nearby actors of the flagged types, tests their boxes against the prism and fills
 * mCollected, then AdmitsForMission decides on each one. For the editor, RebuildMesh makes the
 * visible prism and files the trigger in the grid again with a new box. Map blocks hold the shape
 * and the filter, while archives also hold the running state.
 */
#include "world/etrigger.h"

#include <cmath>
#include <vector>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/textutil.h"
#include "engine/core/visglobals.h"
#include "engine/math/vcolorref.h"
#include "engine/math/vismath.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/scene/visgame.h"
#include "gfx/shaderselection.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/areaprism.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/elementblock.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace triggermesh {

constexpr int kTranslucentEffect = 24;

}  // namespace triggermesh

// The mesh object starts hidden although mVisible is already true; RebuildMesh fills the buffer
// and shows it.
ETrigger::ETrigger() : EActor(ACTOR_TRIGGER) {
  mMeshBuffer = new VisMeshBuffer_cl(AreaPrismLayout(), 0, VIS_MB_TRIANGLELIST);
  mMeshObject = new VisMeshBufferObject_cl(mMeshBuffer);
  mMeshObject->SetOrder(32, 0);
  mMeshObject->SetVisibleBitmask(0);
}

ETrigger::~ETrigger() {
  // The grid hands out actor pointers, so the trigger must leave it before it is gone.
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
}

// Copies only the outline; this class's mesh and box wait for Refresh or RebuildMesh.
void ETrigger::SetPolygon(const Polygon& polygon) { mPolygon.Copy(polygon); }

void ETrigger::SetHeight(float height) {
  mHeight = height;
  Refresh();
}

void ETrigger::Refresh() {
  if (GetSceneLink().InEditor() && mVisible) RebuildMesh();
}

void ETrigger::SetVisible(bool visible) {
  if (visible == mVisible) return;
  mVisible = visible;
  // Changes only the mask, the mesh stays as last built. Fewer than three points enclose no area
  // to show.
  if (mMeshObject != nullptr)
    mMeshObject->SetVisibleBitmask(visible && mPolygon.GetVertexCount() > 2 ? 0xffffffffu : 0u);
}

// ---------------------------------------------------------------- collection

void ETrigger::CollectActors(int typeMask) {
  // Cleared before the limit checks, so a used-up trigger leaves an empty list and not the
  // previous one.
  mCollected.Clear();
  if (mCollectionMode == kCollectOnce && mFireCount >= 1) return;
  // The count is of collections, not actors: with a maximum of 3, three that found something go
  // through and the next one stops here. Modes other than these two have no limit.
  if (mCollectionMode == kCollectUpToMaximum && mFireCount >= mMaximum) return;
  if (gScene == nullptr) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (grid.GetActorsNearActor(this, 0.0f, typeMask)) {
    const growarray<EActor*>& found = grid.GetResults();
    for (int i = 0; i < found.GetCount(); ++i) {
      EActor* actor = found[i];
      if (ActorBoxInPrism(mPolygon, mBox, actor->mBox, AreaEdgeTest::kCrossing)) mCollected.Add(actor);
    }
  }
  // Counted before any name or squad test: an actor of a fitting type is enough, even if
  // AdmitsForMission then turns it down.
  if (mCollected.GetCount() > 0) ++mFireCount;
}

// The squad bits widen to their whole type, as the mask can only tell types apart. Flags 12
// (persons by name) collect all three types, and AdmitsForMission then keeps only the persons.
int ETrigger::TypeMaskOfFlags(int flags) {
  int mask = 0;
  if (flags & kObjects) mask |= ACTOR_OBJECT;
  if (flags & (kVehicles | kSquadVehicles)) mask |= ACTOR_VEHICLE;
  if (flags & (kPersons | kSquadPersons)) mask |= ACTOR_PERSON;
  if (flags & kByName) mask |= ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON;
  return mask;
}

bool ETrigger::NameIs(EActor* actor, const BLWString& name) {
  return BLWStrICmp(actor->GetWideName().Text(), name.Text()) == 0;
}

bool ETrigger::AdmitsForMission(EActor* actor) {
  if (actor == nullptr) return false;
  // The by-name flag alone compares with the trigger's own name and accepts any type. Combined
  // with other bits, the type decides first and the name is compared with mNameFilter instead.
  if (mFlags == kByName) return NameIs(actor, GetWideName());
  bool admitted = false;
  switch (actor->mType) {
    case ACTOR_OBJECT: admitted = (mFlags & kObjects) != 0; break;
    case ACTOR_VEHICLE:
      admitted =
          (mFlags & kVehicles) != 0 || ((mFlags & kSquadVehicles) != 0 && !static_cast<EVehicle*>(actor)->IsCivil());
      break;
    case ACTOR_PERSON:
      admitted =
          (mFlags & kPersons) != 0 || ((mFlags & kSquadPersons) != 0 && static_cast<EPerson*>(actor)->IsSquadMember());
      break;
    default: break;
  }
  if (admitted && (mFlags & kByName) != 0) admitted = NameIs(actor, mNameFilter);
  return admitted;
}

// With flags 16 nothing passes here, while AdmitsForMission takes vehicles that are not civil.
bool ETrigger::AdmitsForHighlight(EActor* actor) {
  if (actor == nullptr) return false;
  if (mFlags == kByName) return NameIs(actor, GetWideName());
  const bool admitted = (actor->mType == ACTOR_OBJECT && (mFlags & kObjects) != 0) ||
                        (actor->mType == ACTOR_VEHICLE && (mFlags & kVehicles) != 0) ||
                        (actor->mType == ACTOR_PERSON && (mFlags & kPersons) != 0);
  return admitted && ((mFlags & kByName) == 0 || NameIs(actor, mNameFilter));
}

void CheckMissionTriggers(EScene& scene) {
  const SceneLink& link = GetSceneLink();
  // Returns before collecting, so no fire count moves while there is no hook.
  if (link.missionTrigger == nullptr) return;
  for (auto* n = scene.mTriggers.First(); n != nullptr; n = scene.mTriggers.Next(n)) {
    ETrigger* trigger = n->value;
    if (trigger == nullptr || !trigger->IsActive()) continue;
    trigger->CollectActors(ETrigger::TypeMaskOfFlags(trigger->mFlags));
    // A copy: the hook may collect again or remove actors.
    growarray<EActor*> collected;
    for (int i = 0; i < trigger->mCollected.GetCount(); ++i) collected.Add(trigger->mCollected[i]);
    const BLString name = trigger->GetName();
    for (int i = 0; i < collected.GetCount(); ++i)
      if (trigger->AdmitsForMission(collected[i])) link.missionTrigger(name.Text(), collected[i]);
  }
}

int ETrigger::CreateAreaLights(const BLWString& name, float spacing) {
  // The form !(spacing > 0) refuses NaN too; a spacing of 0 would never advance along an edge.
  if (mPolygon.GetVertexCount() < 2 || !(spacing > 0.0f) || gScene == nullptr) return 0;
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  Prototype* prototype =
      manager != nullptr ? manager->GetPrototype(BLWString(u"mod:Prototypes/Objects/Dummy/arealight.z4p")) : nullptr;
  if (prototype == nullptr) return 0;
  std::vector<VisVector_cl> points;
  for (auto* node = mPolygon.GetVertices().GetHead(); node != nullptr; node = node->next)
    points.push_back(node->value->Position());
  int made = 0;
  bool cut = false;
  for (size_t i = 0; i < points.size() && !cut; ++i) {
    const VisVector_cl& a = points[i];
    // The remainder joins the last point to the first, so the outline counts as closed whatever
    // the polygon's flag says. Two points give one edge walked both ways.
    const VisVector_cl& b = points[(i + 1) % points.size()];
    const float length = (b - a).GetLength();
    if (!(length > 0.0f)) continue;
    const VisVector_cl direction = (b - a) * (1.0f / length);
    const VisMatrix3x3_cl rotation = VisMath_cl::MatrixLookAt(a, b);
    // Starts afresh on each edge, one spacing in. An edge of 1000 with spacing 250 gets lights at
    // 250, 500 and 750.
    for (float d = spacing; d < length; d += spacing) {
      // Tested before the next light is made, so exactly 1000 lights log nothing; only a further
      // one that was due sets the cut.
      if (made >= kMaxAreaLights) {
        cut = true;
        break;
      }
      EGenericObject* light = gScene->CreateObject(prototype, -1);
      if (light == nullptr) continue;
      light->SetName(name);
      light->SetPosition(a + direction * d);
      light->SetRotation(rotation);
      ++made;
    }
  }
  if (cut)
    LogPrintf("?ETrigger %d: at most %d area lights are made at once; the rest of the outline stays dark", mID,
              kMaxAreaLights);
  return made;
}

// ---------------------------------------------------------------- editor display

void ETrigger::RebuildMesh() {
  const int n = mPolygon.GetVertexCount();
  // Too few points hide the mesh but leave the box and the grid entry as they were.
  if (n < 3) {
    if (mMeshObject != nullptr) mMeshObject->SetVisibleBitmask(0);
    return;
  }
  static constexpr uint8_t kColour[4] = {0, 255, 128, 64};
  int t = 0;
  std::vector<AreaPrismVertex> vertices = BuildAreaPrism(mPolygon, mHeight, kColour, false, &t);
  // The room left is the floor face's, which the trigger does not draw.
  const int used = int(vertices.size());
  // The extra vertices are allocated, but the primitive count below covers only the used ones:
  // with 30 used and t = 2, the buffer holds 36 and 10 triangles are drawn.
  vertices.resize(size_t(used + 3 * t));
  std::vector<VisVector_cl> points;
  for (auto* node = mPolygon.GetVertices().GetHead(); node != nullptr; node = node->next)
    points.push_back(node->value->Position());
  if (mMeshBuffer != nullptr) {
    mMeshBuffer->AllocateVertices(AreaPrismLayout(), int(vertices.size()));
    auto* data = static_cast<AreaPrismVertex*>(mMeshBuffer->LockVertices());
    if (data != nullptr) std::copy(vertices.begin(), vertices.end(), data);
    mMeshBuffer->UnLockVertices();
    mMeshBuffer->SetPrimitiveCount(used / 3);
    // Blending without depth writes keeps things behind or inside the prism visible.
    mMeshBuffer->SetTransparency(VIS_TRANSP_ALPHA);
    mMeshBuffer->SetDepthWrite(false);
  }
  // Taken out before the box changes and added again afterwards, so that the grid files the
  // trigger by its new extent.
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
  ResetBox();
  for (const VisVector_cl& p : points) {
    ExtendBox(p);
    // The box spans the foot and the top of the prism: ground points at z 0 and 100 with height
    // 512 give 0 to 612.
    ExtendBox(p.x, p.y, p.z + mHeight);
  }
  if (gScene != nullptr) gScene->GetSceneGrid().AddActor(this);
  if (mMeshObject != nullptr) {
    mMeshObject->SetVisibleBitmask(0xffffffffu);
    if (Vision::IsInitialized())
      if (ShaderSelection* shaders = ShaderSelection::GetInstance())
        SetMeshObjectEffect(mMeshObject, shaders->GetEffect(triggermesh::kTranslucentEffect, 0));
  }
}

void ETrigger::DrawEditor() const {
  const SceneLink& link = GetSceneLink();
  if (link.drawLine3D == nullptr) return;
  const auto& points = mPolygon.GetVertices();
  for (auto* node = points.GetHead(); node != nullptr; node = node->next) {
    const PolygonVertex* a = node->value;
    const PolygonVertex* b = node->next != nullptr ? node->next->value : points.GetHead()->value;
    // A single point would be joined to itself, so nothing is drawn for it.
    if (node->next == nullptr && a == b) break;
    const VisVector_cl pa = a->Position(), pb = b->Position();
    // The lines lie one unit beyond the prism's foot and top, clear of its faces: height 512 runs
    // from z - 1 to z + 513.
    link.drawLine3D(pa - VisVector_cl(0, 0, 1), pb - VisVector_cl(0, 0, 1), 255, 255, 255, 1.0f);
    link.drawLine3D(pa + VisVector_cl(0, 0, mHeight + 1), pb + VisVector_cl(0, 0, mHeight + 1), 255, 255, 255, 2.0f);
    link.drawLine3D(pa - VisVector_cl(0, 0, 1), pa + VisVector_cl(0, 0, mHeight + 1), 255, 255, 255, 2.0f);
  }
}

// ---------------------------------------------------------------- blocks

bool ETrigger::WriteToMap(BLFile* file) {
  if (!EActor::WriteToMap(file)) return false;
  FileBlockWriter out(file);
  out.UInt(kMapVersion);
  out.Float(mHeight);
  out.Int(mFlags);
  out.Wide(mNameFilter);
  return out.Ok() && mPolygon.WriteMap(file);
}

bool ETrigger::ReadFromMap(BLFile* file) {
  if (!EActor::ReadFromMap(file)) return false;
  const ElementBlockName name("Trigger", mID);
  FileBlockReader in(file, name.Text());
  uint32_t version = 0;
  if (!in.UInt(version, "the version") || !AcceptBlockVersion("Trigger", mID, version, kMapVersion)) return false;
  float height = 512.0f;
  int32_t flags = 0;
  BLWString filter;
  if (!in.Float(height, "the height") || !in.Int(flags, "the flags")) return false;
  // The filter is wide text from 258 on and narrow text in 257; older blocks have none and leave
  // it empty.
  if (version >= 258) {
    if (!in.Wide(filter, "the name filter")) return false;
  } else if (version == 257) {
    BLString narrow;
    if (!in.Narrow(narrow, "the name filter")) return false;
    filter = narrow.ToWide();
  }
  Polygon polygon;
  // The last read that can fail; the trigger's own fields change only after it.
  if (!polygon.ReadMap(file)) return in.Fail("the polygon could not be read");
  mHeight = height;
  mFlags = flags;
  mNameFilter = filter;
  mPolygon.Copy(polygon);
  const SceneLink& link = GetSceneLink();
  if (!link.InEditor()) return true;
  if (mVisible) RebuildMesh();
  if (link.editorToolListAdd != nullptr) link.editorToolListAdd(this);
  return true;
}

bool ETrigger::SerializeTo(Archive& a) {
  // The polygon comes first here but last in the map block, so the two layouts cannot share a
  // reader.
  if (!EActor::SerializeTo(a) || !mPolygon.SerializeTo(a)) return false;
  a.Write(mHeight);
  a.Write(static_cast<int>(mFlags));
  a.Write(mNameFilter);
  a.Write(mActive);
  a.Write(mVisible);
  a.Write(mReserved);
  a.Write(static_cast<int>(mCollectionMode));
  a.Write(static_cast<int>(mMaximum));
  a.Write(static_cast<int>(mFireCount));
  return true;
}

bool ETrigger::SerializeFrom(Archive& a) {
  if (!EActor::SerializeFrom(a)) return false;
  const ElementBlockName name("Trigger", mID);
  ArchiveBlockReader in(a, name.Text());
  Polygon polygon;
  if (!polygon.SerializeFrom(a)) return in.Fail("the polygon could not be read");
  float height = 0.0f;
  int32_t flags = 0, mode = 1, maximum = 0, count = 0;
  BLWString filter;
  bool active = true, visible = true, reserved = false;
  // Stops at the first field that cannot be read; the order has to match SerializeTo.
  if (!in.Float(height, "the height") || !in.Int(flags, "the flags") || !in.Wide(filter, "the name filter") ||
      !in.Bool(active, "the active flag") || !in.Bool(visible, "the visible flag") ||
      !in.Bool(reserved, "the reserved flag") || !in.Int(mode, "the collection mode") ||
      !in.Int(maximum, "the maximum") || !in.Int(count, "the fire count"))
    return false;
  // Set again after Copy, so the closed flag ends up as saved whatever Copy does with it.
  const bool closed = polygon.mClosed;
  mPolygon.Copy(polygon);
  mPolygon.mClosed = closed;
  mHeight = height;
  mFlags = flags;
  mNameFilter = filter;
  mActive = active;
  mReserved = reserved;
  mCollectionMode = mode;
  mMaximum = maximum;
  mFireCount = count;
  // Applied as SetVisible applies it.
  mVisible = !visible;
  // SetVisible returns early on an equal value. Storing the opposite first makes it set the mask
  // for the polygon just loaded.
  SetVisible(visible);
  return true;
}
