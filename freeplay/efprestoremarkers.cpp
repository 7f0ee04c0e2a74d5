/*
 * Rebuilds lost scene objects from a snapshot: prototype name, rotation, radius and collision
 * boxes. The tree and position markers take it in their constructors while the object still
 * exists; the accident car gets its data from ReadKindBlock. CheckBlocked and TryRestore answer
 * kGoOn, kWait or kPostpone, and Execute then acts without testing the place again, so it relies
 * on those answers coming first. The saved blocks are plain sequences without field tags, so a
 * write method and its read method must handle the same fields in the same order.
 */
#include "freeplay/efprestoremarkers.h"

#include <cmath>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpcaraccident.h"
#include "freeplay/efreeplay.h"
#include "router/ecollisionbox.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerole.h"
#include "units/vehiclerolegetaway.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototype.h"

namespace {

void WriteMarkerRotation(Archive& a, const VisMatrix3x3_cl& m) {
  for (float v : m.m) a.Write(v);
}

// Reads into a local matrix, so m keeps its old value when the block ends early or one of the
// numbers is infinite or not a number.
bool ReadMarkerRotation(ArchiveBlockReader& in, VisMatrix3x3_cl& m) {
  VisMatrix3x3_cl read;
  for (float& v : read.m) {
    if (!in.Float(v, "a rotation")) return false;
    if (!std::isfinite(v)) return in.Fail("a rotation that is not a number");
  }
  m = read;
  return true;
}

// An object without a prototype gives the empty name. MarkerPrototype answers null for it, so
// MarkerRebuild later makes nothing.
BLWString MarkerPrototypeName(const EGenericObject& object) {
  return object.mPrototype != nullptr ? object.mPrototype->GetFileName() : BLWString(u"");
}

Prototype* MarkerPrototype(const BLWString& name) {
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  return prototypes != nullptr && !name.IsEmpty() ? prototypes->GetPrototype(name) : nullptr;
}

// A new object of the prototype at the place (null when the prototype does not load).
EGenericObject* MarkerRebuild(const BLWString& prototypeName, const VisVector_cl& position,
                              const VisMatrix3x3_cl& rotation) {
  Prototype* prototype = MarkerPrototype(prototypeName);
  if (prototype == nullptr || gScene == nullptr) return nullptr;
  EGenericObject* object = gScene->CreateObject(prototype, -1);
  if (object == nullptr) return nullptr;
  // Takes the placement from the prototype, then sets the saved position and rotation. The dirty
  // flag comes before UpdatePlacement, as in EFPRestorePositionMarker::Execute.
  object->SetPlacement(prototype->mPlacement);
  object->SetPositionAndRotation(position, rotation);
  object->mPlacementDirty = true;
  object->UpdatePlacement();
  return object;
}

}  // namespace

// ---------------------------------------------------------------- the stored boxes

MarkerShapes::MarkerShapes() = default;
// Defined here because unique_ptr needs the complete ECollisionBox to delete it, and the header
// only declares that class.
MarkerShapes::~MarkerShapes() = default;

// Copies the boxes, so the marker does not depend on the object living on. Without a route finder
// the list stays empty, and Collides then reports the place as free.
void MarkerShapes::Take(EGenericObject& object) {
  mBoxes.clear();
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return;
  const int count = router->GetNumShapes(&object);
  // The limit counts boxes kept, not shapes looked at: of 70 shapes with 10 that are no boxes, 60
  // are stored. Read has the same limit, so it accepts any count written here.
  for (int i = 0; i < count && static_cast<int>(mBoxes.size()) < kMaxBoxes; ++i) {
    ECollisionObject* shape = router->GetShape(&object, i);
    ECollisionBox* box = shape != nullptr ? shape->AsBox() : nullptr;
    if (box != nullptr) mBoxes.push_back(std::make_unique<ECollisionBox>(*box));
  }
}

bool MarkerShapes::Write(Archive& a) const {
  if (a.Write(static_cast<int>(mBoxes.size())) == 0) return false;
  for (const auto& box : mBoxes)
    if (!box->SerializeTo(a)) return false;
  return true;
}

// The archive must be the one the block reader works on, since the count comes through the reader
// and the boxes directly from the archive. The swap at the end leaves the old boxes untouched on
// failure.
bool MarkerShapes::Read(ArchiveBlockReader& in, Archive& a) {
  int32_t count = 0;
  if (!in.Int(count, "the number of collision boxes")) return false;
  // Tested before the loop, so a damaged count cannot cause a huge number of allocations. 0 and 64
  // pass, -1 and 65 fail.
  if (count < 0 || count > kMaxBoxes)
    return in.Fail("%d collision boxes where 0 to %d belong", count, static_cast<int>(kMaxBoxes));
  std::vector<std::unique_ptr<ECollisionBox>> boxes;
  for (int32_t i = 0; i < count; ++i) {
    auto box = std::make_unique<ECollisionBox>();
    if (!box->SerializeFrom(a)) return in.Fail("a collision box cut off or damaged");
    boxes.push_back(std::move(box));
  }
  mBoxes.swap(boxes);
  return true;
}

// Tests the stored boxes as they were copied, with no object given to the route finder. An empty
// list counts as free.
bool MarkerShapes::Collides() const {
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return false;
  for (const auto& box : mBoxes)
    if (router->TestShape(nullptr, box.get(), 0, false, 0)) return true;
  return false;
}

// ---------------------------------------------------------------- kind 0: a chopped tree

EFPTreeMarker::EFPTreeMarker(EGenericObject* tree) : EFPDestructionMarker(MARKER_TREE, tree) {
  // Without a tree the fields keep their defaults until ReadKindBlock fills them.
  if (tree == nullptr) return;
  mPrototype = MarkerPrototypeName(*tree);
  mRotation = tree->mRotation;
  mRadius = tree->mRadius;
  mShapes.Take(*tree);
}

// People and fire have separate distances, so the area is scanned twice. The tree's own radius is
// added: a distance of 10 and a radius of 2 scan 12. Every obstacle here means waiting, never
// postponing.
int EFPTreeMarker::TryRestore() {
  const FreeplayCleanupParameters& cleanup = MarkerCleanup();
  if (ScanMarkerArea(mPosition, cleanup.choppedTreeNoPeople + mRadius).personOrVehicle) return kWait;
  if (ScanMarkerArea(mPosition, cleanup.choppedTreeNoFire + mRadius).burning) return kWait;
  return mShapes.Collides() ? kWait : kGoOn;
}

void EFPTreeMarker::Execute() { MarkerRebuild(mPrototype, mPosition, mRotation); }

bool EFPTreeMarker::WriteKindBlock(Archive& a) {
  a.Write(mPrototype);
  WriteMarkerRotation(a, mRotation);
  a.Write(mRadius);
  return mShapes.Write(a);
}

bool EFPTreeMarker::ReadKindBlock(ArchiveBlockReader& in, int) {
  return in.Wide(mPrototype, "the tree's prototype") && ReadMarkerRotation(in, mRotation) &&
         in.Float(mRadius, "the tree's radius") && mShapes.Read(in, in.GetArchive());
}

// ---------------------------------------------------------------- kind 5: an object put back

EFPRestorePositionMarker::EFPRestorePositionMarker(EGenericObject* object)
    : EFPDestructionMarker(MARKER_RESTORE_POSITION, object) {
  if (object == nullptr) return;
  mPrototype = MarkerPrototypeName(*object);
  mRotation = object->mRotation;
  mActorType = object->mType;
  mRadius = object->mRadius;
  mBurnStatus = object->mBurnStatus;
  mShapes.Take(*object);
}

// The base class decides first. A vanished object cannot hold the marker back, as Execute can make
// a new one. A living one must be out of hands and containers, not burning and frozen by physics
// before it may be moved.
int EFPRestorePositionMarker::CheckBlocked() {
  const int view = EFPDestructionMarker::CheckBlocked();
  if (view != kGoOn) return view;
  EGenericObject* object = GetObject();
  if (object == nullptr) return kGoOn;
  if (IsCarriedOrHidden(*object) || object->GetContainerObject() != nullptr || object->IsBurning()) return kPostpone;
  return object->IsPhysicsFreezed() ? kGoOn : kPostpone;
}

// Checks the place the object is taken from, if it still exists, and then the place it returns to.
// At each place a player unit is tested before fire, so when both are present the answer is kWait.
int EFPRestorePositionMarker::TryRestore() {
  const FreeplayCleanupParameters& cleanup = MarkerCleanup();
  EGenericObject* object = GetObject();
  if (object != nullptr) {
    const MarkerArea source = ScanMarkerArea(object->GetPosition(), cleanup.restoreSource + mRadius);
    if (source.playerUnit) return kWait;
    if (source.burning) return kPostpone;
  }
  const MarkerArea destination = ScanMarkerArea(mPosition, cleanup.restoreDestination + mRadius);
  if (destination.playerUnit) return kWait;
  if (destination.burning) return kPostpone;
  // A living object is tested itself at the target position; the stored boxes stand in only when
  // it is gone.
  if (object != nullptr) {
    ERouteFinder* router = ERouteFinder::GetInstance();
    return router != nullptr && router->HasCollision(object, mPosition, mRotation, 0, 0.0f) ? kWait : kGoOn;
  }
  return mShapes.Collides() ? kWait : kGoOn;
}

// Moves the living object back where possible. A vehicle whose burning status differs from the one
// at the marker's making is removed and replaced by a new one of its prototype.
void EFPRestorePositionMarker::Execute() {
  EGenericObject* object = GetObject();
  if (object != nullptr && (object->mType != ACTOR_VEHICLE || object->mBurnStatus == mBurnStatus)) {
    object->SetPositionAndRotation(mPosition, mRotation);
    object->mPlacementDirty = true;
    object->UpdatePlacement();
    return;
  }
  if (object != nullptr && gScene != nullptr) gScene->RemoveActor(object);
  // Reached with a changed vehicle just removed or with no object left. Other actor types, such as
  // persons, are not made anew.
  if (mActorType == ACTOR_OBJECT || mActorType == ACTOR_VEHICLE) MarkerRebuild(mPrototype, mPosition, mRotation);
}

bool EFPRestorePositionMarker::WriteKindBlock(Archive& a) {
  a.Write(mPrototype);
  WriteMarkerRotation(a, mRotation);
  a.Write(static_cast<int>(mActorType));
  a.Write(mRadius);
  a.Write(static_cast<int>(mBurnStatus));
  return mShapes.Write(a);
}

bool EFPRestorePositionMarker::ReadKindBlock(ArchiveBlockReader& in, int) {
  return in.Wide(mPrototype, "the object's prototype") && ReadMarkerRotation(in, mRotation) &&
         in.Int(mActorType, "the object's actor type") && in.Float(mRadius, "the object's radius") &&
         in.Int(mBurnStatus, "the object's burning status") && mShapes.Read(in, in.GetArchive());
}

// ---------------------------------------------------------------- kind 6: an accident car

EFPAccidentCarMarker::EFPAccidentCarMarker() : EFPDestructionMarker(MARKER_ACCIDENT_CAR, nullptr) {
  // The starting number comes from the cleanup parameters; ReadKindBlock replaces it with the
  // number still left when the game was saved.
  mPostponements = MarkerCleanup().sliceableCarWaitMultiplier;
}

int EFPAccidentCarMarker::CheckBlocked() {
  const int view = EFPDestructionMarker::CheckBlocked();
  if (view != kGoOn) return view;
  // Counts down only when the base class would go on. With 3 postponements, three such calls
  // answer kPostpone and the fourth goes on.
  if (mPostponements >= 1) {
    --mPostponements;
    return kPostpone;
  }
  return kGoOn;
}

// Searches the whole scene by name, because Execute gives the new car and person these same names.
// While either one still exists the marker is postponed, which keeps the pair from existing twice.
int EFPAccidentCarMarker::TryRestore() {
  if (gScene == nullptr) return kWait;
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n))
    if (n->value != nullptr && n->value->GetWideName() == mCarName) return kPostpone;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
    if (n->value != nullptr && n->value->GetWideName() == mPersonName) return kPostpone;
  return mShapes.Collides() ? kWait : kGoOn;
}

// Makes the car and the person together or not at all. Both prototypes must load before anything
// is created, and a later failure removes what was already made.
void EFPAccidentCarMarker::Execute() {
  Prototype* carPrototype = MarkerPrototype(mCarPrototype);
  Prototype* personPrototype = MarkerPrototype(mPersonPrototype);
  if (carPrototype == nullptr || personPrototype == nullptr || gScene == nullptr) return;
  EGenericObject* carObject = gScene->CreateObject(carPrototype, -1);
  if (carObject == nullptr) return;
  // The casts below are only valid for these actor types, so a prototype of another type ends the
  // attempt.
  if (carObject->mType != ACTOR_VEHICLE) {
    gScene->RemoveActor(carObject);
    return;
  }
  EGenericObject* personObject = gScene->CreateObject(personPrototype, -1);
  if (personObject == nullptr || personObject->mType != ACTOR_PERSON) {
    if (personObject != nullptr) gScene->RemoveActor(personObject);
    gScene->RemoveActor(carObject);
    return;
  }
  EVehicle* car = static_cast<EVehicle*>(carObject);
  EPerson* person = static_cast<EPerson*>(personObject);
  car->SetName(mCarName);
  car->SetPlacement(mCarPlacement);
  car->SetPositionAndRotation(mPosition, mCarRotation);
  car->SetHeight(mCarHeight);
  person->SetName(mPersonName);
  person->SetPlacement(mPersonPlacement);
  person->SetPositionAndRotation(mPersonPosition, mPersonRotation);
  person->SetHeight(mPersonHeight);
  // The enclosed person is linked by name, so this must be the name given to the person above. The
  // flag is added even if the saved flags lack it.
  car->mFlags = mCarFlags | OF_PERSON_ENCLOSED;
  car->mEnclosedPerson = mPersonName;
  car->AddPassenger(person);
  car->Hide();
  person->Hide();
  // The car joins the event's templates by its id, and only if it passes the event's own test. The
  // saved pool flag chooses which of the two events receives it.
  if (!EFPEventCarAccident::IsTemplateCar(car)) return;
  const char16_t* pool = mNoWaterPool ? u"EFPCarAccidentNoWater" : u"EFPEventCarAccident";
  if (auto* event = FPFindEvent<EFPEventCarAccident>(pool)) event->AddTemplate(car->mID);
}

bool EFPAccidentCarMarker::WriteKindBlock(Archive& a) {
  a.Write(mCarPrototype);
  a.Write(mCarName);
  a.Write(mPersonPrototype);
  a.Write(mPersonName);
  a.Write(static_cast<int>(mCarPlacement));
  a.Write(static_cast<int>(mPersonPlacement));
  a.Write(mCarHeight);
  a.Write(mPersonHeight);
  a.Write(mPersonPosition);
  WriteMarkerRotation(a, mCarRotation);
  WriteMarkerRotation(a, mPersonRotation);
  a.Write(static_cast<int>(mCarFlags));
  // The boxes take a varying amount of space in the middle of the block, so the radius, the
  // postponements and the pool flag can only be found by reading the boxes first.
  if (!mShapes.Write(a)) return false;
  a.Write(mCarRadius);
  a.Write(static_cast<int>(mPostponements));
  return a.Write(mNoWaterPool) != 0;
}

bool EFPAccidentCarMarker::ReadKindBlock(ArchiveBlockReader& in, int) {
  return in.Wide(mCarPrototype, "the car's prototype") && in.Wide(mCarName, "the car's name") &&
         in.Wide(mPersonPrototype, "the person's prototype") && in.Wide(mPersonName, "the person's name") &&
         in.Int(mCarPlacement, "the car's placement") && in.Int(mPersonPlacement, "the person's placement") &&
         in.Float(mCarHeight, "the car's height") && in.Float(mPersonHeight, "the person's height") &&
         in.Vector(mPersonPosition, "the person's position") && ReadMarkerRotation(in, mCarRotation) &&
         ReadMarkerRotation(in, mPersonRotation) && in.Int(mCarFlags, "the car's flags") &&
         mShapes.Read(in, in.GetArchive()) && in.Float(mCarRadius, "the car's radius") &&
         in.Int(mPostponements, "the postponements") && in.Bool(mNoWaterPool, "the pool flag");
}
