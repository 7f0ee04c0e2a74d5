/*
 * Holds a place where persons wait, files it in the scene grid by its box, and draws it in the
 * editor as a sphere plus a ring of quads on the ground. Most setters go through Record first,
 * which stores a copy of the old state for undo, then change the field and call Rebuild, the one
 * place that computes the box anew from position and radii. Both loaders read into locals and
 * assign only once all reads have succeeded, then rebuild. Persons and the owner are kept as ids
 * and looked up in the scene when needed, so an object that has gone yields null. Copies held by
 * undo commands carry mCommandCopy, which keeps them from recording, filing themselves or
 * releasing civilians.
 */
#include "world/waitingpoint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/picking.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "gfx/shaderselection.h"
#include "units/eperson.h"
#include "units/personrolecivilian.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/elementblock.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace waitingmesh {

// 16 bytes, with the colour at 12; SphereLayout repeats these offsets by hand, so a change here
// needs one there.
struct SphereVertex {
  float position[3];
  uint8_t colour[4];
};

// 20 bytes, with the texture coordinates at 12, as RingLayout states them.
struct RingVertex {
  float position[3];
  float uv[2];
};

VisMBVertexDescriptor_t SphereLayout() {
  VisMBVertexDescriptor_t d;
  d.m_iStride = int(sizeof(SphereVertex));
  d.m_iPosOfs = 0;
  d.m_iColorOfs = 12;
  return d;
}

VisMBVertexDescriptor_t RingLayout() {
  VisMBVertexDescriptor_t d;
  d.m_iStride = int(sizeof(RingVertex));
  d.m_iPosOfs = 0;
  d.m_iTexCoordOfs = 12;
  return d;
}

constexpr float kPi = 3.14159265f;

// Narrower than the set for destruction: switching off a taxi station or bus stop unbinds its
// civilians without sending them away, while destroying it does send them.
bool SendsCiviliansAwayOnSwitchOff(int kind) {
  return kind == WaitingPoint::kGazerLocation || kind == WaitingPoint::kGazerTarget;
}

bool SendsCiviliansAwayOnDestruction(int kind) { return kind >= 1 && kind <= 4; }

}  // namespace waitingmesh

WaitingPoint::WaitingPoint() : EActor(ACTOR_WAITINGPOINT) {}

WaitingPoint::WaitingPoint(const VisVector_cl& position, float radius) : EActor(ACTOR_WAITINGPOINT) {
  mPosition = position;
  mRadius = mCatchmentRadius = radius;
  Rebuild();
}

// Undo commands hold a plain pointer to the point, so they go before it does. A command's own copy
// skips both steps: it is deleted by its command, and no civilian is bound to it.
WaitingPoint::~WaitingPoint() {
  if (!mCommandCopy) {
    PurgeUndoCommands(this);
    ReleasePersons(waitingmesh::SendsCiviliansAwayOnDestruction(mKind));
  }
  mPersons.Clear();
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
}

void WaitingPoint::ReleasePersons(bool civiliansToo) {
  // Every civilian bound here lets go, listed or still on its way: none is
  // left pointing at a point that went or was switched off. Those of the
  // kinds that send their persons away resume their standard path.
  if (gScene != nullptr)
    for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
      EPerson* person = n->value;
      PersonRoleInfo* role = person != nullptr ? person->GetRoleInfo() : nullptr;
      if (role == nullptr || role->mType != ROLE_CIVILIAN) continue;
      auto* civilian = static_cast<PersonRoleCivilian*>(role);
      if (civilian->mWaitingPoint != this) continue;
      if (civiliansToo) {
        // SetWaitingPoint does the full change of role state; the other branch clears the three
        // binding fields directly, and they have to be cleared together.
        civilian->SetWaitingPoint(nullptr);
      } else {
        civilian->mWaitingPoint = nullptr;
        civilian->mWaitingPointID = -1;
        civilian->mAtWaitingPoint = false;
      }
    }
  mPersons.Clear();
}

EGenericObject* WaitingPoint::GetOwner() const {
  // Looked up on each call instead of keeping a pointer; -1 stands for no owner.
  return mOwnerId != -1 && gScene != nullptr ? gScene->GetObject(mOwnerId) : nullptr;
}

void WaitingPoint::SetOwner(EGenericObject* owner) { mOwnerId = owner != nullptr ? owner->mID : -1; }

// ---------------------------------------------------------------- editing

void WaitingPoint::Record(const char* change) {
  // Has to run before the field changes, since the command copies the point's state as it is now.
  // Command copies never record.
  if (mCommandCopy || !IsUndoRecording()) return;
  PushUndoCommand(new WaitingPointEditCommand(this, change));
}

void WaitingPoint::SetPosition(const VisVector_cl& position) {
  Record("Position");
  mPosition = position;
  Rebuild();
}

void WaitingPoint::SetRadius(float radius) {
  Record("Radius");
  mRadius = radius;
  Rebuild();
}

void WaitingPoint::SetCatchmentRadius(float radius) {
  Record("CatchmentRadius");
  if (GetSceneLink().InEditor()) {
    // Hiding the ring drops the mesh made with the old radius. ShowCatchmentRing does nothing when
    // its two flags are unchanged, so the ring has to be hidden here for the next draw to build it
    // with the new radius.
    ShowCatchmentRing(false, false);
    ShowCatchmentRing(false, true);
  }
  mCatchmentRadius = radius;
}

void WaitingPoint::SetDirection(const VisVector_cl& direction) {
  Record("Direction");
  mDirection = direction;
}

void WaitingPoint::Move(const VisVector_cl& offset) {
  Record("Move");
  mPosition += offset;
  Rebuild();
}

void WaitingPoint::MoveToFloor() {
  Record("MoveToFloor");
  // Lifts the centre by the radius so that the sphere rests on the ground: at ground height 50
  // with radius 100, z becomes 150. MoveCenterToFloor puts the centre itself on the ground.
  mPosition.z = GroundHeightAtPoint(mPosition) + mRadius;
  Rebuild();
}

void WaitingPoint::MoveCenterToFloor() {
  Record("MoveCenterToFloor");
  mPosition.z = GroundHeightAtPoint(mPosition);
  Rebuild();
}

void WaitingPoint::SetProbability(float probability) {
  // A NaN fails both comparisons and is ignored as well. This setter leaves no undo command.
  if (probability >= 0.0f && probability <= 1.0f) mProbability = probability;
}

void WaitingPoint::SetActive(bool active) {
  if (active == mActive) return;
  mActive = active;
  // Persons are released only on the change from on to off and only with a game running; kinds 1
  // and 4 send them away, the others just unbind them. Switching on again does not bring anyone
  // back.
  if (!active && GetSceneLink().HasGame()) ReleasePersons(waitingmesh::SendsCiviliansAwayOnSwitchOff(mKind));
}

void WaitingPoint::SetVisible(bool visible) {
  if (visible == mVisible) return;
  mVisible = visible;
  if (visible) {
    Rebuild();
    return;
  }
  // Only the sphere is dropped here; the ring goes at the next DrawEditor. Rebuild makes both
  // sphere parts again when the point is shown.
  mSphereObject = nullptr;
  mSphereBuffer = nullptr;
}

// ---------------------------------------------------------------- persons

void WaitingPoint::AddPerson(EGenericObject* person) {
  // Only the id is stored, and there is no check here for a person already listed. RemovePerson
  // takes out the first match alone.
  if (person != nullptr) mPersons.Add(person->mID);
}

bool WaitingPoint::RemovePerson(EGenericObject* person) {
  if (person == nullptr) return false;
  for (int i = 0; i < mPersons.GetCount(); ++i)
    if (mPersons[i] == person->mID) {
      mPersons.RemoveAt(i);
      return true;
    }
  return false;
}

// Ids whose object has gone are discarded on the way. With 7, 9, 12 listed and 7 gone, this
// returns 9 and leaves 12. Without a scene no id can be resolved, so the list ends up empty.
EGenericObject* WaitingPoint::PopFirst() {
  while (mPersons.GetCount() > 0) {
    const int32_t id = mPersons[0];
    mPersons.RemoveAt(0);
    if (EGenericObject* person = gScene != nullptr ? gScene->GetObject(id) : nullptr) return person;
  }
  return nullptr;
}

// ---------------------------------------------------------------- meshes and filing

void WaitingPoint::Rebuild() {
  // A command's copy must not reach the grid, or the scene would find a second waiting point at
  // the same place.
  if (mCommandCopy) return;
  // The sphere is for the editor only; the box and the filing below are done for hidden points and
  // in the game too.
  if (GetSceneLink().InEditor() && mVisible) {
    if (mSphereBuffer == nullptr) {
      mSphereBuffer = new VisMeshBuffer_cl(waitingmesh::SphereLayout(), 600, VIS_MB_TRIANGLELIST);
      mSphereBuffer->SetDefaultEffect("Sphere");
      mSphereBuffer->SetTransparency(VIS_TRANSP_ALPHA);
      mSphereBuffer->SetDepthWrite(false);
    }
    std::vector<waitingmesh::SphereVertex> vertices;
    vertices.reserve(600);
    // Point on the sphere relative to its centre: band 0 is the top pole, band 10 the bottom, and
    // sector 10 meets sector 0 again. Band 5, sector 0 gives (radius, 0, 0). The centre is left
    // out because the object's position supplies it.
    auto at = [&](int band, int sector) {
      const float theta = float(band) * waitingmesh::kPi / 10.0f;
      const float phi = float(sector) * 2.0f * waitingmesh::kPi / 10.0f;
      waitingmesh::SphereVertex v;
      v.position[0] = mRadius * std::sin(theta) * std::cos(phi);
      v.position[1] = mRadius * std::sin(theta) * std::sin(phi);
      v.position[2] = mRadius * std::cos(theta);
      v.colour[0] = 200;
      v.colour[1] = 200;
      v.colour[2] = 255;
      v.colour[3] = 64;
      return v;
    };
    // 10 bands x 10 sectors x 6 vertices make the 600 reserved above. In the first and last band
    // one of the two triangles shrinks to a line at the pole.
    for (int band = 0; band < 10; ++band)
      for (int sector = 0; sector < 10; ++sector) {
        vertices.push_back(at(band, sector));
        vertices.push_back(at(band + 1, sector));
        vertices.push_back(at(band + 1, sector + 1));
        vertices.push_back(at(band, sector));
        vertices.push_back(at(band + 1, sector + 1));
        vertices.push_back(at(band, sector + 1));
      }
    mSphereBuffer->AllocateVertices(waitingmesh::SphereLayout(), int(vertices.size()));
    auto* data = static_cast<waitingmesh::SphereVertex*>(mSphereBuffer->LockVertices());
    if (data != nullptr) std::copy(vertices.begin(), vertices.end(), data);
    mSphereBuffer->UnLockVertices();
    if (mSphereObject == nullptr) {
      mSphereObject = new VisMeshBufferObject_cl(mSphereBuffer);
      mSphereObject->SetOrder(0x20000, 0);
    }
    mSphereObject->SetPosition(mPosition);
    mSphereObject->SetVisibleBitmask(0xffffffffu);
  }
  // Taken out before the box changes and added after it, because the grid files the actor by its
  // box.
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
  ResetBox();
  ExtendBox(mPosition);
  // The larger radius decides: radius 100 with catchment radius 300 gives a cube 600 on a side.
  const float half = std::max(mRadius, mCatchmentRadius);
  mBox.m_vMin = mPosition - VisVector_cl(half, half, half);
  mBox.m_vMax = mPosition + VisVector_cl(half, half, half);
  if (gScene != nullptr) gScene->GetSceneGrid().AddActor(this);
}

// Any earlier binding is cleared first, so finding no seat leaves the point without an owner. The
// first match in the grid's result order wins.
void WaitingPoint::BindSeat() {
  mOwnerId = -1;
  if (gScene == nullptr) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(this, mRadius, ACTOR_OBJECT)) return;
  // A reference to the grid's own result list, so no other grid query may run inside the loop.
  const growarray<EActor*>& found = grid.GetResults();
  for (int i = 0; i < found.GetCount(); ++i) {
    auto* object = static_cast<EGenericObject*>(found[i]);
    if (object->mPrototype == nullptr) continue;
    BLString file = object->mPrototype->mFileName.ToNarrow();
    file.ToLower();
    const int length = file.Length();
    // Compares the five characters that begin nine from the end, which leaves four for the
    // extension. "wood_seat.abc" has 13 characters, so the comparison starts at 4 and matches. The
    // length test keeps the offset from going negative. The name was lowered first, so case does
    // not matter.
    if (length < 9 || std::strncmp(file.Text() + length - 9, "_seat", 5) != 0) continue;
    mOwnerId = object->mID;
    return;
  }
}

void WaitingPoint::ShowCatchmentRing(bool show, bool onWater) {
  // DrawEditor asks for the ring on each draw, and this return spares it from building the mesh
  // each time. Position and radius are not compared: whoever needs a fresh mesh after changing
  // them has to hide the ring first or alter the flags.
  if (show == mRingShown && onWater == mRingOnWater) return;
  mRingShown = show;
  mRingOnWater = onWater;
  mRingQuads = 0;
  if (!show) {
    mRingObject = nullptr;
    mRingBuffer = nullptr;
    return;
  }
  const float step = waitingmesh::kPi / 180.0f;
  std::vector<VisVector_cl> samples;
  std::vector<bool> selected;
  // One sample a degree around the circle. A sample is selected when it lies on the wanted side,
  // on water or off it.
  for (float angle = 0.0f; angle <= 2.0f * waitingmesh::kPi; angle += step) {
    const VisVector_cl p = mPosition + VisVector_cl(std::cos(angle), std::sin(angle), 0.0f) * mCatchmentRadius;
    const bool water = gScene != nullptr && gScene->GetSceneGrid().IsWater(p.x, p.y, p.z, true);
    samples.push_back(p);
    selected.push_back(water == onWater);
  }
  std::vector<VisVector_cl> centres;
  // Every tenth selected position gets a quad, so the quads stand about ten degrees apart along
  // the arc.
  for (size_t i = 0; i < samples.size(); i += 10)
    if (selected[i]) centres.push_back(samples[i]);
  // Finds where a selected stretch starts and ends; with several stretches the last start and the
  // last end are kept. A circle selected all the way round has no start, so it gets no connecting
  // line.
  int start = -1, end = -1;
  for (size_t i = 1; i < samples.size(); ++i) {
    if (selected[i] && !selected[i - 1]) start = int(i);
    if (selected[i] && (i + 1 == samples.size() || !selected[i + 1])) end = int(i);
  }
  if (start >= 0 && end >= 0)
    for (float t = 0.01f; t <= 1.0f; t += 0.06f)
      centres.push_back(samples[size_t(start)] + (samples[size_t(end)] - samples[size_t(start)]) * t);
  std::vector<waitingmesh::RingVertex> vertices;
  for (const VisVector_cl& c : centres) {
    const float x0 = c.x - 20.0f, x1 = c.x + 20.0f, y0 = c.y - 20.0f, y1 = c.y + 20.0f;
    // Each 40 x 40 quad is flat and takes the highest floor found under its four corners, plus 10,
    // so that none of its corners sinks into sloping ground. The corners are queried from z =
    // 32000, so the search starts far up.
    float z = -1e30f;
    for (const VisVector_cl& corner : {VisVector_cl(x0, y0, 32000), VisVector_cl(x1, y0, 32000),
                                       VisVector_cl(x1, y1, 32000), VisVector_cl(x0, y1, 32000)})
      z = std::max(z, gScene != nullptr ? gScene->GetSceneGrid().GetFloorHeight(corner) : 0.0f);
    z += 10.0f;
    const waitingmesh::RingVertex quad[6] = {{{x0, y0, z}, {0, 0}}, {{x1, y0, z}, {1, 0}}, {{x0, y1, z}, {0, 1}},
                                             {{x1, y0, z}, {1, 0}}, {{x1, y1, z}, {1, 1}}, {{x0, y1, z}, {0, 1}}};
    vertices.insert(vertices.end(), quad, quad + 6);
  }
  mRingQuads = int(centres.size());
  mRingBuffer = new VisMeshBuffer_cl(waitingmesh::RingLayout(), int(vertices.size()), VIS_MB_TRIANGLELIST);
  auto* data = static_cast<waitingmesh::RingVertex*>(mRingBuffer->LockVertices());
  if (data != nullptr) std::copy(vertices.begin(), vertices.end(), data);
  mRingBuffer->UnLockVertices();
  mRingBuffer->SetTransparency(VIS_TRANSP_ALPHA);
  if (Vision::IsInitialized())
    if (ShaderSelection* shaders = ShaderSelection::GetInstance())
      SetMeshBufferEffect(mRingBuffer, shaders->GetEffect(64, 0));
  mRingObject = new VisMeshBufferObject_cl(mRingBuffer);
  mRingObject->SetOrder(0x20000, -22000);
}

// Other must be a different point: the list is cleared before it is copied, so copying a point
// onto itself would lose its persons. Fields are assigned directly, so no undo command arises from
// it.
void WaitingPoint::CopyFrom(const WaitingPoint& other, bool rebuild) {
  mPosition = other.mPosition;
  mRadius = other.mRadius;
  mCatchmentRadius = other.mCatchmentRadius;
  mDirection = other.mDirection;
  mProbability = other.mProbability;
  mDuration = other.mDuration;
  mActive = other.mActive;
  mKind = other.mKind;
  mPersons.Clear();
  for (int i = 0; i < other.mPersons.GetCount(); ++i) mPersons.Add(other.mPersons[i]);
  if (rebuild) Rebuild();
}

void WaitingPoint::DrawEditor(bool ctrlHeld) const {
  const SceneLink& link = GetSceneLink();
  // Drawing is const for the callers, but the ring's mesh and flags are cached in the point and
  // change here.
  auto* self = const_cast<WaitingPoint*>(this);
  if (!mVisible) {
    self->ShowCatchmentRing(false, false);
    return;
  }
  if (link.drawLine3D != nullptr) {
    const VisVector_cl g(mPosition.x, mPosition.y, GroundHeightAtPoint(mPosition));
    auto cross = [&](const VisVector_cl& at, int r, int gr, int b) {
      link.drawLine3D(at - VisVector_cl(30, 0, 0), at + VisVector_cl(30, 0, 0), r, gr, b, 1.0f);
      link.drawLine3D(at - VisVector_cl(0, 30, 0), at + VisVector_cl(0, 30, 0), r, gr, b, 1.0f);
      link.drawLine3D(at - VisVector_cl(0, 0, 30), at + VisVector_cl(0, 0, 30), r, gr, b, 1.0f);
    };
    cross(g, 255, 255, 0);
    // The arrow starts on the ground below the centre and ends 20 beyond the radius, 120 away for
    // radius 100. The side vector is the direction turned a quarter in the plane: (1, 0, 0) gives
    // (0, -1, 0), which the two head strokes add and subtract.
    const VisVector_cl tip = g + mDirection * (mRadius + 20.0f);
    const VisVector_cl side(mDirection.y, -mDirection.x, 0.0f);
    link.drawLine3D(g, tip, 255, 255, 0, 2.0f);
    link.drawLine3D(tip - mDirection * 20.0f + side * 20.0f, tip, 255, 255, 0, 2.0f);
    link.drawLine3D(tip - mDirection * 20.0f - side * 20.0f, tip, 255, 255, 0, 2.0f);
    cross(mPosition, 255, 255, 255);
  }
  DrawGroundCircle(mPosition, mRadius, 20, 255, 255, 0, 1.0f);
  if (mKind == kGazerLocation || mKind == kGazerTarget || mKind == kTfmbLandingStage || mKind == kFmbLandingStage)
    DrawGroundCircle(mPosition, mCatchmentRadius, 20, 0, 255, 0, 1.0f);
  // Normally the part of the ring on water is shown, and with ctrl held the part off it. Pressing
  // or releasing the key flips the flag and so rebuilds the mesh.
  self->ShowCatchmentRing(true, !ctrlHeld);
}

// ---------------------------------------------------------------- blocks

bool WaitingPoint::WriteToMap(BLFile* file) {
  if (!EActor::WriteToMap(file)) return false;
  FileBlockWriter out(file);
  // The version leads, and the order below is the one ReadFromMap expects. A new field belongs at
  // the end with a higher kMapVersion, and the reader needs a matching version test. Waiting
  // persons are not part of a map.
  out.UInt(kMapVersion);
  out.Vector(mDirection);
  out.Vector(mPosition);
  out.Float(mRadius);
  out.Byte(mActive ? 1 : 0);
  out.Int(mKind);
  out.Float(mProbability);
  out.Float(mDuration);
  out.Float(mDurationVariation);
  out.Float(mCatchmentRadius);
  return out.Ok();
}

bool WaitingPoint::ReadFromMap(BLFile* file) {
  if (!EActor::ReadFromMap(file)) return false;
  const ElementBlockName name("Waiting point", mID);
  FileBlockReader in(file, name.Text());
  uint32_t version = 0;
  if (!in.UInt(version, "the version")) return false;
  // Refused before any field is read, as the layout of a later version is unknown here.
  if (version > kMapVersion) {
    LogPrintf("?Invalid waiting point version %u of waiting point %d (at most %u)", version, mID, kMapVersion);
    return false;
  }
  VisVector_cl direction(1, 0, 0), position;
  // These values stay for fields that an older version lacks. A version 258 block brings the flag,
  // kind, probability and duration, and leaves the variation at 3 and the catchment radius at 100.
  float radius = 100.0f, probability = 1.0f, duration = 5.0f, variation = 3.0f, catchment = 100.0f;
  uint8_t active = 1;
  int32_t kind = kCivilWait;
  if (!in.Vector(direction, "the direction") || !in.Vector(position, "the position") || !in.Float(radius, "the radius"))
    return false;
  if (version >= 257 && (!in.Byte(active, "the active flag") || !in.Int(kind, "the kind"))) return false;
  if (version >= 258 && (!in.Float(probability, "the probability") || !in.Float(duration, "the duration")))
    return false;
  if (version >= 259 && !in.Float(variation, "the duration variation")) return false;
  if (version >= 260 && !in.Float(catchment, "the catchment radius")) return false;
  // Reached only after every read has succeeded, so a cut block leaves these fields as they were.
  mDirection = direction;
  mPosition = position;
  mRadius = radius;
  mActive = active != 0;
  mKind = kind;
  mProbability = probability;
  mDuration = duration;
  mDurationVariation = variation;
  mCatchmentRadius = catchment;
  Rebuild();
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorToolListAdd != nullptr) link.editorToolListAdd(this);
  // Comes after Rebuild because the seat is searched around the point's new place, which needs the
  // box and radius to be set.
  if (mKind == kSeating) BindSeat();
  return true;
}

// The order differs from the map block: the catchment radius follows the radius, and the persons
// stand in the middle as a count and their ids. There is no version number, so SerializeFrom has
// to change together with this.
bool WaitingPoint::SerializeTo(Archive& a) {
  if (!EActor::SerializeTo(a)) return false;
  a.Write(mDirection);
  a.Write(mPosition);
  a.Write(mRadius);
  a.Write(mCatchmentRadius);
  a.Write(mVisible);
  a.Write(mActive);
  a.Write(static_cast<int>(mKind));
  a.WriteUInt(static_cast<unsigned int>(mPersons.GetCount()));
  for (int i = 0; i < mPersons.GetCount(); ++i) a.Write(static_cast<int>(mPersons[i]));
  a.Write(mProbability);
  a.Write(mDuration);
  a.Write(mDurationVariation);
  a.Write(mRingShown);
  a.Write(mRingOnWater);
  return true;
}

bool WaitingPoint::SerializeFrom(Archive& a) {
  if (!EActor::SerializeFrom(a)) return false;
  const ElementBlockName name("Waiting point", mID);
  ArchiveBlockReader in(a, name.Text());
  VisVector_cl direction, position;
  float radius = 0, catchment = 0, probability = 0, duration = 0, variation = 0;
  bool visible = true, active = true, ring = false, water = false;
  int32_t kind = 0;
  uint32_t count = 0;
  if (!in.Vector(direction, "the direction") || !in.Vector(position, "the position") ||
      !in.Float(radius, "the radius") || !in.Float(catchment, "the catchment radius") ||
      !in.Bool(visible, "the visible flag") || !in.Bool(active, "the active flag") || !in.Int(kind, "the kind") ||
      !in.Count(count, kMaxPersons, 4, "waiting persons"))
    return false;
  growarray<int32_t> persons;
  // Each id is read even if it is then dropped, to keep the stream in step. The objects have to be
  // in the scene by now: an id that cannot be found is lost from the list, and without a scene all
  // of them are.
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = -1;
    if (!in.Int(id, "the waiting persons")) return false;
    // Persons that are not in the scene are left out.
    if (gScene != nullptr && gScene->GetObject(id) != nullptr) persons.Add(id);
  }
  if (!in.Float(probability, "the probability") || !in.Float(duration, "the duration") ||
      !in.Float(variation, "the duration variation") || !in.Bool(ring, "the ring flag") ||
      !in.Bool(water, "the ring's water flag"))
    return false;
  mDirection = direction;
  mPosition = position;
  mRadius = radius;
  mCatchmentRadius = catchment;
  mVisible = visible;
  mActive = active;
  mKind = kind;
  mPersons.Clear();
  for (int i = 0; i < persons.GetCount(); ++i) mPersons.Add(persons[i]);
  mProbability = probability;
  mDuration = duration;
  mDurationVariation = variation;
  // Set to the opposite so that ShowCatchmentRing sees a change and does not return early; the
  // ring is then built from the loaded position and radius, or dropped.
  mRingShown = !ring;
  ShowCatchmentRing(ring, water);
  // Twins and state copies stop here, before Rebuild could file them in the grid.
  if (mIsTwin || (gScene != nullptr && gScene->mCreatingStateCopy[0])) return true;
  // The box as it was saved: a catchment radius set alone has not changed it yet.
  const VisBoundingBox_cl box = mBox;
  const bool boxEmpty = mBoxEmpty;
  Rebuild();
  // Example: saved with radius 100 after the catchment radius alone was set to 300, the box still
  // had half size 100, but Rebuild has just made it 300. The saved box is put back, again with
  // removal before the change and filing after it.
  if (!boxEmpty && (box.m_vMin != mBox.m_vMin || box.m_vMax != mBox.m_vMax)) {
    if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
    mBox = box;
    if (gScene != nullptr) gScene->GetSceneGrid().AddActor(this);
  }
  return true;
}

// ---------------------------------------------------------------- the undo record

namespace waitingmesh {

// The change "Radius" gives "Edit WaitingPoint : Radius"; null gives the text without a change.
// Longer texts are cut to 95 characters.
BLString CommandName(const char* change) {
  char text[96];
  std::snprintf(text, sizeof text, "Edit WaitingPoint %s%s", ": ", change != nullptr ? change : "");
  return BLString(text);
}

}  // namespace waitingmesh

// The default constructor does not file the copy, and the flag is set before anything else happens
// to it. The live point must outlive the command, which the point's destructor ensures by purging
// its commands.
WaitingPointEditCommand::WaitingPointEditCommand(WaitingPoint* point, const char* change)
    : UndoCommand(waitingmesh::CommandName(change), point), mPoint(point), mCopy(new WaitingPoint) {
  mCopy->mCommandCopy = true;
  mCopy->CopyFrom(*point, false);
}

WaitingPointEditCommand::~WaitingPointEditCommand() {
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(mCopy, true);
  delete mCopy;
}

// Swaps the two states, which is why Redo can be the same call. After a change of radius from 100
// to 150 the copy holds 100; undo gives the point 100 and the copy 150, and redo turns them back.
// The current state has to be saved before the old one is written over it.
bool WaitingPointEditCommand::Undo() {
  auto* current = new WaitingPoint;
  current->mCommandCopy = true;
  current->CopyFrom(*mPoint, false);
  // Rebuilds the live point, so its box and filing follow the restored values. The list of waiting
  // persons is swapped along with the edited fields.
  mPoint->CopyFrom(*mCopy, true);
  delete mCopy;
  mCopy = current;
  const SceneLink& link = GetSceneLink();
  if (link.editorRefreshWaitingPoint != nullptr) link.editorRefreshWaitingPoint(mPoint);
  return true;
}
