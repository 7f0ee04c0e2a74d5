/*
 * Holds a spherical force field, finds the actors it reaches, stores it in maps and save states,
 * and shows it in the editor. Both readers fill a temporary field, check it and only then take its
 * values over through Copy. Setters record an undo command before they change a value, and those
 * that affect the shape call UpdateVisuals. That rebuilds the meshes and the bounding box and ends
 * in Refile, which brings the scene grid up to date.
 */
#include "world/forcefield.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "app/picking.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "engine/core/vision.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/scenelink.h"
#include "world/snapshoteditcommand.h"
#include "world/undocommand.h"

namespace {

// A vertex of the editor visuals: position and colour.
struct ForceVisualVertex {
  float x, y, z;
  uint8_t r, g, b, a;
};

VisMBVertexDescriptor_t ForceVisualLayout() {
  VisMBVertexDescriptor_t layout;
  // Stride and offsets must follow ForceVisualVertex: three floats take 12 bytes, and the four
  // colour bytes come after them.
  layout.m_iStride = sizeof(ForceVisualVertex);
  layout.m_iPosOfs = 0;
  layout.m_iColorOfs = 12;
  return layout;
}

// A translucent mesh of the triangle list with the library's effect of the
// name, drawn at the position.
void MakeForceVisual(const std::vector<ForceVisualVertex>& vertices, const char* effect, const VisVector_cl& position,
                     VisMeshBuffer_cl*& mesh, VisMeshBufferObject_cl*& object) {
  // Overwrites both pointers without releasing them, so the caller has to call ReleaseVisuals
  // first or the old references leak.
  mesh = new VisMeshBuffer_cl(ForceVisualLayout(), int(vertices.size()), VIS_MB_TRIANGLELIST);
  mesh->AddRef();
  mesh->SetTransparency(VIS_TRANSP_ALPHA);
  mesh->SetDepthWrite(false);
  // When the lock fails, the copy is skipped and the object is still created, so callers can use
  // it without a null test.
  if (void* data = mesh->LockVertices()) {
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(ForceVisualVertex));
    mesh->UnLockVertices();
  }
  if (Vision::IsInitialized()) mesh->SetDefaultEffect(effect);
  object = new VisMeshBufferObject_cl(mesh);
  object->AddRef();
  object->SetPosition(position);
}

// Gives back the references taken in MakeForceVisual, the object before the mesh it draws. The
// pointers become null, so a second call does nothing.
void ReleaseForceVisual(VisMeshBuffer_cl*& mesh, VisMeshBufferObject_cl*& object) {
  if (object != nullptr) object->Release();
  if (mesh != nullptr) mesh->Release();
  object = nullptr;
  mesh = nullptr;
}

bool FiniteForceVector(const VisVector_cl& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Replaces the header's default direction (0,0,1) with zero and builds no visuals, so the
// temporary fields of the readers create no meshes.
ForceField::ForceField() : EActor(ACTOR_FORCEFIELD), mPosition(0, 0, 0), mDirection(0, 0, 0), mForceVolume(u"") {}

ForceField::ForceField(const VisVector_cl& position, float radius, float force)
    : EActor(ACTOR_FORCEFIELD), mPosition(position), mRadius(radius), mForce(force), mForceVolume(u"") {
  UpdateVisuals();
}

ForceField::~ForceField() {
  // RecordEdit and Refile pass over twins, so a twin has no undo commands of its own to purge and
  // no place in the grid to give up.
  if (!mIsTwin) PurgeUndoCommands(this);
  if (gScene != nullptr && !mIsTwin) gScene->GetSceneGrid().RemoveActor(this, true);
  ReleaseVisuals();
  mAffected.Clear();
}

// ---------------------------------------------------------------- the sphere's reach

bool ForceField::Touches(const VisVector_cl& low, const VisVector_cl& high) const {
  const VisVector_cl& c = mPosition;
  const float r = mRadius;
  // First the box is compared with the cube around the sphere; a gap on one axis is enough to rule
  // out contact. Equal bounds pass.
  for (int i = 0; i < 3; ++i)
    if (low[i] > c[i] + r || high[i] < c[i] - r) return false;
  const auto within = [&](int i) { return c[i] > low[i] && c[i] < high[i]; };
  // The centre inside two slabs while the third one meets the cube.
  if ((within(1) && within(2)) || (within(0) && within(2)) || (within(0) && within(1))) return true;
  // The bits of corner choose low or high for x, y and z, giving all eight corners. The comparison
  // is strict: centre (11,11,11) is about 1.73 from corner (10,10,10), so radius 2 reaches it.
  for (int corner = 0; corner < 8; ++corner) {
    const VisVector_cl p((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
    if ((p - c).GetLength() < r) return true;
  }
  return false;
}

// Two stages: the grid preselects actors by area and class, then Touches tests their boxes. The
// list is cleared first, so it is empty without a scene or a hit. It holds plain pointers, valid
// only while the actors live.
void ForceField::CollectAffected() {
  mAffected.Clear();
  if (gScene == nullptr) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsInArea(mPosition.x, mPosition.y, mPosition.z, mRadius, ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON))
    return;
  const growarray<EActor*>& found = grid.GetResults();
  for (int i = 0; i < found.GetCount(); ++i)
    if (found[i] != nullptr && Touches(found[i]->mBox.m_vMin, found[i]->mBox.m_vMax)) mAffected.Add(found[i]);
}

// ---------------------------------------------------------------- map block

bool ForceField::WriteToMap(BLFile* file) {
  // The order and types written here must match ReadFromMap, and a change of layout needs a new
  // kMapVersion. Display flag and ticks are not part of the map block.
  if (!EActor::WriteToMap(file)) return false;
  FileBlockWriter out(file);
  out.UInt(kMapVersion);
  out.Vector(mPosition);
  out.Float(mRadius);
  out.Int(mFieldType);
  out.Vector(mDirection);
  out.Float(mDirectionVariation);
  out.Float(mForce);
  out.Float(mForceVariation);
  out.Int(mForceType);
  out.Float(mForceFactor);
  out.UInt(mDuration);
  out.Wide(mForceVolume);
  return out.Ok();
}

bool ForceField::ReadFromMap(BLFile* file) {
  if (!EActor::ReadFromMap(file)) return false;
  // The box the map stores is the game's.
  mBoxEmpty = false;
  BLString blockName;
  blockName.Format("Force field %d", mID);
  FileBlockReader in(file, blockName.Text());
  uint32_t version = 0;
  if (!in.UInt(version, "the version")) return false;
  // Older versions are read on; a newer one is refused because its layout is unknown here.
  if (version > kMapVersion) return in.Fail("block version %u is newer than %u, which this reader knows", version, kMapVersion);
  // Reading into a temporary keeps this field's own values untouched when a later read or check
  // fails.
  ForceField read;
  if (!in.Vector(read.mPosition, "the position") || !in.Float(read.mRadius, "the radius") ||
      !in.Int(read.mFieldType, "the field type") || !in.Vector(read.mDirection, "the direction") ||
      !in.Float(read.mDirectionVariation, "the direction variation") || !in.Float(read.mForce, "the force") ||
      !in.Float(read.mForceVariation, "the force variation") || !in.Int(read.mForceType, "the force type") ||
      !in.Float(read.mForceFactor, "the force factor") || !in.UInt(read.mDuration, "the duration"))
    return false;
  // Blocks from version 257 on hold the name as a wide string; version 256 and below hold a narrow
  // one, which is converted.
  if (version >= 257) {
    if (!in.Wide(read.mForceVolume, "the force volume")) return false;
  } else {
    BLString narrow;
    if (!in.Narrow(narrow, "the force volume")) return false;
    read.mForceVolume = narrow.ToWide();
  }
  if (read.mForceVolume.Length() > kMaxVolumeName) return in.Fail("a force-volume name of %d characters", read.mForceVolume.Length());
  // Rejected before Copy. With a NaN radius, for example, the comparisons in the first loop of
  // Touches would all be false and rule out no box, however far away. A radius of zero is
  // accepted.
  if (!FiniteForceVector(read.mPosition) || !FiniteForceVector(read.mDirection) || !std::isfinite(read.mRadius) ||
      !std::isfinite(read.mForce) || !std::isfinite(read.mForceFactor) || read.mRadius < 0.0f)
    return in.Fail("a position, radius or force that is no number");
  Copy(read, false);
  // While a game exists this returns at once and the box read from the map stays; otherwise the
  // box is made anew from position and radius.
  UpdateVisuals();
  return true;
}

// ---------------------------------------------------------------- save state

bool ForceField::SerializeTo(Archive& a) {
  // The order must match SerializeFrom. Unlike the map block, this one has no version of its own,
  // and it includes the display flag and the ticks, so a limited lifetime goes on where it stood.
  if (!EActor::SerializeTo(a)) return false;
  a.Write(mPosition);
  a.Write(mRadius);
  a.Write(static_cast<int>(mFieldType));
  a.Write(mDirection);
  a.Write(mDirectionVariation);
  a.Write(mForce);
  a.Write(mForceVariation);
  a.Write(static_cast<int>(mForceType));
  a.Write(mForceFactor);
  a.WriteUInt(mDuration);
  a.Write(mForceVolume);
  a.Write(mDisplay);
  a.WriteUInt(mTicks);
  return true;
}

bool ForceField::SerializeFrom(Archive& a) {
  if (!EActor::SerializeFrom(a)) return false;
  BLString blockName;
  blockName.Format("Force field %d", mID);
  ArchiveBlockReader in(a, blockName.Text());
  ForceField read;
  if (!in.Vector(read.mPosition, "the position") || !in.Float(read.mRadius, "the radius") ||
      !in.Int(read.mFieldType, "the field type") || !in.Vector(read.mDirection, "the direction") ||
      !in.Float(read.mDirectionVariation, "the direction variation") || !in.Float(read.mForce, "the force") ||
      !in.Float(read.mForceVariation, "the force variation") || !in.Int(read.mForceType, "the force type") ||
      !in.Float(read.mForceFactor, "the force factor") || !in.UInt(read.mDuration, "the duration") ||
      !in.Wide(read.mForceVolume, "the force volume") || !in.Bool(read.mDisplay, "the display flag") ||
      !in.UInt(read.mTicks, "the ticks"))
    return false;
  if (!FiniteForceVector(read.mPosition) || !FiniteForceVector(read.mDirection) || !std::isfinite(read.mRadius) ||
      !std::isfinite(read.mForce) || !std::isfinite(read.mForceFactor) || read.mRadius < 0.0f)
    return in.Fail("a position, radius or force that is no number");
  Copy(read, false);
  // Copy leaves these two out. The display flag has to be set before UpdateVisuals, which tests
  // it.
  mDisplay = read.mDisplay;
  mTicks = read.mTicks;
  // The grid cells read belong to the saved world.
  for (int32_t& cell : mGridCells) cell = -1;
  UpdateVisuals();
  return true;
}

// ---------------------------------------------------------------- editing

// Recorded only while the editor exists.
void ForceField::RecordEdit(const char* property) {
  // Setters call this before their assignment, while the field still holds the old value.
  if (mIsTwin || !IsUndoRecording()) return;
  PushUndoCommand(new SnapshotEditCommand<ForceField>(this, "Edit ForceField", property, 284));
}

void ForceField::SetPosition(const VisVector_cl& position) {
  RecordEdit("Position");
  mPosition = position;
  UpdateVisuals();
}

void ForceField::SetRadius(float radius) {
  RecordEdit("Radius");
  mRadius = radius;
  UpdateVisuals();
}

void ForceField::SetType(int32_t type) {
  RecordEdit("Type");
  mFieldType = type;
}

void ForceField::SetDirection(const VisVector_cl& direction) {
  RecordEdit("Direction");
  mDirection = direction;
  UpdateVisuals();
}

// Neither the meshes nor the box depend on the variation, so nothing is rebuilt.
void ForceField::SetDirectionVariation(float variation) {
  RecordEdit("Direction Variation");
  mDirectionVariation = variation;
}

// The force is an input of the arrow's cone, so the visuals are built again.
void ForceField::SetForce(float force) {
  RecordEdit("Force");
  mForce = force;
  UpdateVisuals();
}

void ForceField::SetForceVariation(float variation) {
  RecordEdit("Force Variation");
  mForceVariation = variation;
}

void ForceField::SetForceType(int32_t type) {
  RecordEdit("Force Type");
  mForceType = type;
}

void ForceField::SetForceFactor(float factor) {
  RecordEdit("Force Factor");
  mForceFactor = factor;
}

void ForceField::SetDuration(uint32_t steps) {
  RecordEdit("Duration");
  mDuration = steps;
}

void ForceField::SetForceVolume(const BLWString& name) {
  RecordEdit("ForceVolume");
  mForceVolume = name;
}

// Records no undo command. The flag is assigned first because UpdateVisuals does nothing while it
// is false. Switching off also takes the field out of the scene grid.
void ForceField::SetDisplay(bool display) {
  mDisplay = display;
  if (display) {
    UpdateVisuals();
    return;
  }
  ReleaseVisuals();
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
}

// Both readers pass their result through here, so a new stored field missing from this list would
// be lost on loading. Callers that go on to call UpdateVisuals themselves pass false, which avoids
// building the meshes twice.
void ForceField::Copy(const ForceField& other, bool rebuild) {
  mPosition = other.mPosition;
  mRadius = other.mRadius;
  mFieldType = other.mFieldType;
  mDirection = other.mDirection;
  mDirectionVariation = other.mDirectionVariation;
  mForce = other.mForce;
  mForceVariation = other.mForceVariation;
  mForceType = other.mForceType;
  mForceFactor = other.mForceFactor;
  mDuration = other.mDuration;
  mForceVolume = other.mForceVolume;
  if (rebuild) UpdateVisuals();
}

// ---------------------------------------------------------------- editor visuals

void ForceField::Refile() {
  // Only a field that the scene knows under its ID is filed. This keeps out twins, the readers'
  // temporaries and fields never added to the scene, as well as a field whose box is still empty.
  if (mIsTwin || mBoxEmpty || gScene == nullptr || gScene->GetActor(mID) != this) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (grid.RemoveActor(this, false)) grid.AddActor(this);
}

void ForceField::ReleaseVisuals() {
  ReleaseForceVisual(mSphereMesh, mSphere);
  ReleaseForceVisual(mArrowMesh, mArrow);
}

void ForceField::UpdateVisuals() {
  // Leaves the box alone too, not only the meshes.
  if (GetSceneLink().HasGame() || !mDisplay) return;
  ReleaseVisuals();
  std::vector<ForceVisualVertex> arrow;
  array<VisVector_cl> cone;
  BuildCone(mDirection.GetNormalized(), mForce, kArrowSegments, cone);
  for (int i = 0; i < cone.GetSize(); ++i) arrow.push_back({cone[i].x, cone[i].y, cone[i].z, 255, 255, 0, 64});
  MakeForceVisual(arrow, "Arrow", mPosition, mArrowMesh, mArrow);
  // The arrow is built for every type, but an empty mask hides it unless the field is directed.
  mArrow->SetVisibleBitmask(mFieldType == kDirected ? 0xffffffffu : 0u);

  std::vector<ForceVisualVertex> sphere;
  const float pi = 3.14159265f;
  const auto point = [&](int latitude, int longitude) {
    // Latitude runs from -90 to 90 degrees: step 0 is the lower pole (0,0,-radius), and step 5
    // with longitude 0 is (radius,0,0). The points are relative to the centre; the object's
    // position moves them into place.
    const float a = pi * float(latitude) / float(kSphereSlices) - 0.5f * pi;
    const float b = 2.0f * pi * float(longitude) / float(kSphereSlices);
    return ForceVisualVertex{mRadius * std::cos(a) * std::cos(b), mRadius * std::cos(a) * std::sin(b),
                             mRadius * std::sin(a), 200, 200, 255, 64};
  };
  for (int i = 0; i < kSphereSlices; ++i)
    for (int j = 0; j < kSphereSlices; ++j) {
      // Steps i + 1 and j + 1 reach 10, which closes the sphere at the upper pole and at the full
      // turn. Each quad is split along its diagonal from q[0] to q[2], giving 600 vertices in all.
      const ForceVisualVertex q[4] = {point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)};
      sphere.insert(sphere.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
  MakeForceVisual(sphere, "ForceField", mPosition, mSphereMesh, mSphere);

  // Started afresh, since extending the old box would keep its former reach after the radius
  // shrinks. Position x = 100 with radius 50 gives 50 to 150. Refile comes last because it needs
  // the new box.
  ResetBox();
  const VisVector_cl r(mRadius, mRadius, mRadius);
  ExtendBox(mPosition - r);
  ExtendBox(mPosition + r);
  Refile();
}

void ForceField::Draw() {
  if (!Vision::IsInitialized()) return;
  DrawGroundCircle(mPosition, mRadius, 20, 255, 255, 0, 1.0f);
  if (mFieldType != kDirected) return;
  // The line's length is the force times the length of the direction, which is not normalised
  // here. The zero z is unused: both ends take their height from the ground.
  const VisVector_cl end(mPosition.x + mDirection.x * mForce, mPosition.y + mDirection.y * mForce, 0.0f);
  Vision::Game.DrawSingleLine(VisVector_cl(mPosition.x, mPosition.y, GroundHeightAt(mPosition.x, mPosition.y)),
                              VisVector_cl(end.x, end.y, GroundHeightAt(end.x, end.y)), VColorRef(255, 255, 0, 255),
                              1.0f);
}

void ForceField::DrawSelected() {
  Draw();
  if (!Vision::IsInitialized()) return;
  for (int axis = 0; axis < 3; ++axis) {
    // Sets one component to 30, so the line reaches 30 units to either side of the centre along
    // that axis.
    VisVector_cl half;
    half[axis] = 30.0f;
    Vision::Game.DrawSingleLine(mPosition - half, mPosition + half, VColorRef(255, 255, 255, 255), 1.0f);
  }
}
