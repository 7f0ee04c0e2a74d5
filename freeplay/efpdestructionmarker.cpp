/*
 * Puts changed places in the town back in order, one marker for each change. Update asks
 * CheckBlocked first, which applies the shared view rule and then the kind's own tests on the
 * object; if nothing blocks, and not too soon after the last attempt, TryRestore scans the
 * surroundings. Both answer with the same result codes, and Update only reports them: Execute is a
 * separate call that makes the change. Objects are held by id and looked up again at each step, so
 * each step copes with one that is gone. Saving writes a fixed part shared by the kinds, followed
 * by the kind's own block.
 */
#include "freeplay/efpdestructionmarker.h"

#include <cstring>

#include "Game/game.h"
#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/render/visvideo.h"
#include "engine/scene/visgame.h"
#include "freeplay/efprestoremarkers.h"
#include "freeplay/efreeplay.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenegrid.h"

namespace {

// Game seconds between two calls of TryRestore on one marker.
constexpr float kMarkerAttemptPause = 10.0f;
// The block's fixed part: creation time, position, object, last unseen time, last attempt, kind.
constexpr int kMarkerFixedBytes = 8 * 4;

// Puts the number together from little-endian bytes, so neither the alignment of the buffer nor
// the byte order of the machine matters. The bytes 2, 1, 0, 0 give 2 + 256 = 258. The casts to
// unsigned keep the shift by 24 out of the sign bit.
int32_t TakeInt(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

// Copies the bits instead of casting the pointer, which would break the aliasing rules.
float TakeFloat(const uint8_t* p) {
  const int32_t bits = TakeInt(p);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

}  // namespace

// The static defaults outlive the call, so a reference can be returned without free play too.
const FreeplayCleanupParameters& MarkerCleanup() {
  static const FreeplayCleanupParameters defaults;
  return gFreeplay != nullptr ? gFreeplay->GetParameters().cleanup : defaults;
}

// Without a scene, or when the grid query yields nothing, every flag stays false, which the
// callers read as a free place.
MarkerArea ScanMarkerArea(const VisVector_cl& at, float radius) {
  MarkerArea area;
  if (gScene == nullptr) return area;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsInArea(at.x, at.y, at.z, radius,
                            ACTOR_OBJECT | ACTOR_HOUSE | ACTOR_OPEN_HOUSE | ACTOR_PERSON | ACTOR_VEHICLE))
    return area;
  for (int i = 0; i < grid.GetResultCount(); ++i) {
    EActor* actor = grid.GetResult(i);
    if (actor == nullptr) continue;
    // The cast relies on the type mask of the query above; a type added there must also be an
    // EGenericObject.
    EGenericObject* object = static_cast<EGenericObject*>(actor);
    if (actor->mType == ACTOR_PERSON || actor->mType == ACTOR_VEHICLE) {
      area.personOrVehicle = true;
      if (object->IsCommandable()) area.playerUnit = true;
    }
    if (actor->mType == ACTOR_PERSON) {
      const EPerson* person = static_cast<EPerson*>(object);
      // Counts only somebody lying in the open, not a person in a car or being carried. The >=
      // takes in the states numbered after injured as well.
      if (person->GetState() >= EPerson::PERSONSTATE_INJURED && person->GetEnteredCarID() < 0 && person->mCarrierID < 0)
        area.injuredPerson = true;
    } else if (actor->mType == ACTOR_VEHICLE) {
      EVehicle* vehicle = static_cast<EVehicle*>(object);
      if (vehicle->HasEnclosedPerson() && object->IsFlagSet(OF_PERSON_ENCLOSED)) area.trappedVehicle = true;
    } else if (object->IsBurning()) {
      // Reached only for objects and houses: a burning person or vehicle does not set this flag.
      area.burning = true;
    }
  }
  return area;
}

bool IsCarriedOrHidden(const EGenericObject& object) { return object.mCarrierID >= 0 || object.mHidden; }

// Without an object the id stays -1 and the position at its default, as for the empty markers from
// Create that ReadBlock fills in later.
EFPDestructionMarker::EFPDestructionMarker(int kind, EGenericObject* object) : mKind(kind) {
  if (object != nullptr) {
    mObjectId = object->mID;
    mPosition = object->GetPosition();
  }
  mCreated = Now();
  mLastUnseen = mCreated;
}

float EFPDestructionMarker::Now() { return gFreeplay != nullptr ? static_cast<float>(gFreeplay->GetGameTime()) : 0.0f; }

// Null when the scene or the id is missing, so callers must test the result.
EGenericObject* EFPDestructionMarker::GetObject() const {
  return gScene != nullptr && mObjectId >= 0 ? gScene->GetObject(mObjectId) : nullptr;
}

// Update does not ask this itself; the waiting time is a separate question for the caller.
bool EFPDestructionMarker::IsDue() const { return Now() - mCreated >= MarkerCleanup().waitMin; }

// Starts both waiting times again but keeps the position, the object and a kind's own state, such
// as the postponements left.
void EFPDestructionMarker::Restart() {
  mCreated = Now();
  mLastUnseen = mCreated;
  mLastAttempt = 0.0f;
}

// Tests the stored position, not where the object may have been moved since.
bool EFPDestructionMarker::IsInView() const {
  // In a multiplayer game the place is in view near any player's view position.
  if (gGame != nullptr && gGame->IsMultiplayerMode() && gGame->IsNearAnyPlayer(mPosition)) return true;
  return EFreeplay::IsPointOnScreen(mPosition);
}

// A place in view blocks only until waitMax has passed since it was last out of view. With a
// waitMax of 300 and a last unseen time of 1000, it blocks up to 1300 and then goes on even while
// watched. The unseen time moves only when this is called, so a long gap between calls counts as
// time in view.
int EFPDestructionMarker::CheckBlocked() {
  if (IsInView()) {
    if (Now() - mLastUnseen < MarkerCleanup().waitMax) return kWait;
  } else {
    mLastUnseen = Now();
  }
  return kGoOn;
}

int EFPDestructionMarker::Update() {
  const int blocked = CheckBlocked();
  if (blocked != kGoOn) return blocked;
  // Tested after the block check, so a blocked marker does not use up its attempt. The time is
  // noted before TryRestore, whatever its result: after an attempt at 100 the next comes at 110 at
  // the earliest.
  if (Now() - mLastAttempt < kMarkerAttemptPause) return kWait;
  mLastAttempt = Now();
  return TryRestore();
}

// The order is the save format: ReadBlock depends on it, both in its checked reads and in its byte
// offsets. The first failed write ends the chain.
bool EFPDestructionMarker::SerializeTo(Archive& a) {
  return a.Write(mCreated) != 0 && a.Write(mPosition) != 0 && a.Write(static_cast<int>(mObjectId)) != 0 &&
         a.Write(mLastUnseen) != 0 && a.Write(mLastAttempt) != 0 && a.Write(static_cast<int>(mKind)) != 0 &&
         WriteKindBlock(a);
}

const BLString& EFPDestructionMarker::BlockName() {
  static const BLString kBlock("Free-play destruction marker");
  return kBlock;
}

bool EFPDestructionMarker::SerializeFrom(Archive& a) {
  ArchiveBlockReader in(a, BlockName());
  return ReadBlock(in);
}

bool EFPDestructionMarker::ReadBlock(ArchiveBlockReader& in) {
  // A file read ahead gives the fixed part straight from memory; one cut off or of another kind
  // goes through the checked reads below, which say why.
  Archive& archive = in.GetArchive();
  int ahead = 0;
  const uint8_t* bytes = archive.GetBytesAhead(ahead);
  // The kind lies behind 4 bytes of creation time, 12 of position and three more values of 4,
  // hence offset 28. It is compared before anything is taken over, so a mismatch leaves the marker
  // and the stream untouched for the checked reads.
  if (bytes != nullptr && ahead >= kMarkerFixedBytes && TakeInt(bytes + 28) == mKind) {
    mCreated = TakeFloat(bytes);
    mPosition = VisVector_cl(TakeFloat(bytes + 4), TakeFloat(bytes + 8), TakeFloat(bytes + 12));
    mObjectId = TakeInt(bytes + 16);
    mLastUnseen = TakeFloat(bytes + 20);
    mLastAttempt = TakeFloat(bytes + 24);
    // The values were taken from memory, so the stream must be moved past them before the kind's
    // block is read.
    archive.Advance(kMarkerFixedBytes);
    return ReadKindBlock(in, archive.GetVersion());
  }
  // Read into locals first: a failed read or a wrong kind leaves the marker's fields as they were.
  float created = 0.0f;
  float unseen = 0.0f;
  float attempt = 0.0f;
  VisVector_cl position;
  int32_t object = -1;
  int32_t kind = -1;
  if (!in.Float(created, "the creation time") || !in.Vector(position, "the position") ||
      !in.Int(object, "the object") || !in.Float(unseen, "the last unseen time") ||
      !in.Float(attempt, "the last attempt") || !in.Int(kind, "the marker kind"))
    return false;
  // Each kind has its own block after the fixed part, so reading on with another kind would
  // misread the data that follows.
  if (kind != mKind) return in.Fail("a marker block of kind %d where kind %d belongs", kind, mKind);
  mCreated = created;
  mPosition = position;
  mObjectId = object;
  mLastUnseen = unseen;
  mLastAttempt = attempt;
  return ReadKindBlock(in, in.GetArchive().GetVersion());
}

// The caller owns the new marker. A new kind needs a case here, or it cannot be loaded.
EFPDestructionMarker* EFPDestructionMarker::Create(int kind) {
  switch (kind) {
    case MARKER_KILLED_PERSON:
      return new EFPKilledPersonMarker();
    case MARKER_DELETE_OBJECT:
      return new EFPDeleteObjectMarker();
    case MARKER_WRECK:
      return new EFPWreckMarker();
    case MARKER_UNBURN:
      return new EFPUnburnMarker();
    case MARKER_HIDE_OBJECT:
      return new EFPHideObjectMarker();
    case MARKER_TREE:
      return new EFPTreeMarker();
    case MARKER_RESTORE_POSITION:
      return new EFPRestorePositionMarker();
    case MARKER_ACCIDENT_CAR:
      return new EFPAccidentCarMarker();
    default:
      return nullptr;
  }
}

// ---------------------------------------------------------------- kind 1: a killed person

EFPKilledPersonMarker::EFPKilledPersonMarker(EGenericObject* person) : EFPDestructionMarker(MARKER_KILLED_PERSON, person) {
  // The type is tested before the cast, since the constructor takes any object.
  if (person != nullptr && person->mType == ACTOR_PERSON && static_cast<EPerson*>(person)->IsAnimal()) mPostponements = 0;
}

// The view rule comes first, so no postponement is used up while the place makes the marker wait.
// A person who is gone lets the marker go on, and Execute then does nothing.
int EFPKilledPersonMarker::CheckBlocked() {
  const int view = EFPDestructionMarker::CheckBlocked();
  if (view != kGoOn) return view;
  EPerson* person = gScene != nullptr ? gScene->GetPerson(mObjectId) : nullptr;
  if (person == nullptr) return kGoOn;
  if (person->GetEnteredCarID() >= 0 || IsCarriedOrHidden(*person) || person->IsSelected()) return kPostpone;
  // Only calls that pass all the tests above count down. Starting from 3, three of them postpone
  // and the fourth goes on.
  if (mPostponements >= 1) {
    --mPostponements;
    return kPostpone;
  }
  return kGoOn;
}

int EFPKilledPersonMarker::TryRestore() {
  EPerson* person = gScene != nullptr ? gScene->GetPerson(mObjectId) : nullptr;
  // The body may have been moved since the marker was made, so the scan follows the person and
  // uses the stored position only when there is none.
  const VisVector_cl at = person != nullptr ? person->GetPosition() : mPosition;
  return ScanMarkerArea(at, MarkerCleanup().killedPerson).playerUnit ? kWait : kGoOn;
}

void EFPKilledPersonMarker::Execute() {
  EPerson* person = gScene != nullptr ? gScene->GetPerson(mObjectId) : nullptr;
  if (person == nullptr) return;
  // Deselected before the removal, so that no selection still holds the person afterwards.
  gScene->DeselectEverywhere(person);
  gScene->RemoveActor(person);
}

// Saved so that a loaded marker does not begin again with its starting count.
bool EFPKilledPersonMarker::WriteKindBlock(Archive& a) { return a.Write(static_cast<int>(mPostponements)) != 0; }

bool EFPKilledPersonMarker::ReadKindBlock(ArchiveBlockReader& in, int) {
  return in.Int(mPostponements, "the postponements");
}

// ---------------------------------------------------------------- kind 2: an object to clear away

int EFPDeleteObjectMarker::CheckBlocked() {
  const int view = EFPDestructionMarker::CheckBlocked();
  if (view != kGoOn) return view;
  EGenericObject* object = GetObject();
  return object != nullptr && (IsCarriedOrHidden(*object) || object->IsBurning()) ? kPostpone : kGoOn;
}

int EFPDeleteObjectMarker::TryRestore() {
  EGenericObject* object = GetObject();
  const MarkerArea area = ScanMarkerArea(object != nullptr ? object->GetPosition() : mPosition,
                                         MarkerCleanup().deleteObject);
  // Waiting takes precedence: with a player's unit and an injured person both in the square, the
  // result is kWait, not kPostpone.
  if (area.playerUnit || area.burning) return kWait;
  return area.trappedVehicle || area.injuredPerson ? kPostpone : kGoOn;
}

void EFPDeleteObjectMarker::Execute() {
  // GetObject returns an object only when there is a scene, so gScene needs no test of its own.
  if (EGenericObject* object = GetObject()) gScene->RemoveActor(object);
}

// ---------------------------------------------------------------- kind 3: a wreck

int EFPWreckMarker::CheckBlocked() {
  const int view = EFPDestructionMarker::CheckBlocked();
  if (view != kGoOn) return view;
  EVehicle* vehicle = gScene != nullptr ? gScene->GetVehicle(mObjectId) : nullptr;
  if (vehicle == nullptr) return kGoOn;
  if (IsCarriedOrHidden(*vehicle) || vehicle->GetContainerObject() != nullptr) return kPostpone;
  // The flag lifts this test and the one for trapped vehicles in TryRestore; both are needed, as
  // the scan can find the wreck itself.
  if (!mIgnoreTrapped && vehicle->HasEnclosedPerson()) return kPostpone;
  return vehicle->IsBurning() ? kPostpone : kGoOn;
}

int EFPWreckMarker::TryRestore() {
  EVehicle* vehicle = gScene != nullptr ? gScene->GetVehicle(mObjectId) : nullptr;
  const MarkerArea area = ScanMarkerArea(vehicle != nullptr ? vehicle->GetPosition() : mPosition,
                                         MarkerCleanup().deleteWreck);
  if (area.playerUnit || area.burning) return kWait;
  if ((!mIgnoreTrapped && area.trappedVehicle) || area.injuredPerson) return kPostpone;
  return kGoOn;
}

void EFPWreckMarker::Execute() {
  EVehicle* vehicle = gScene != nullptr ? gScene->GetVehicle(mObjectId) : nullptr;
  if (vehicle == nullptr) return;
  // A copy of both lists, because the loop takes people out of the vehicle while it walks through
  // them.
  std::vector<int32_t> riders = vehicle->mTransports;
  riders.insert(riders.end(), vehicle->mPassengers.begin(), vehicle->mPassengers.end());
  for (int32_t id : riders) {
    EPerson* person = id != 0 ? gScene->GetPerson(id) : nullptr;
    if (person == nullptr) continue;
    // The joined list no longer tells which of the two a person came from, so both removals are
    // called.
    vehicle->RemoveTransport(person);
    vehicle->RemovePassenger(person);
    gScene->RemoveActor(person);
  }
  // The trapped person is fetched before the field below is cleared, and the vehicle goes last
  // because the steps above still use it.
  if (EPerson* trapped = vehicle->GetEnclosedPerson()) gScene->RemoveActor(trapped);
  vehicle->mEnclosedPerson = BLWString(u"");
  gScene->RemoveActor(vehicle);
}

bool EFPWreckMarker::WriteKindBlock(Archive& a) { return a.Write(static_cast<unsigned char>(mIgnoreTrapped)) != 0; }

bool EFPWreckMarker::ReadKindBlock(ArchiveBlockReader& in, int version) {
  // Saves up to version 274 have no flag, and reading one would take a byte of the data that
  // follows. Version 275 is the first to read it.
  if (version <= 274) {
    mIgnoreTrapped = false;
    return true;
  }
  uint8_t flag = 0;
  if (!in.Byte(flag, "the ignore-trapped flag")) return false;
  mIgnoreTrapped = flag != 0;
  return true;
}

// ---------------------------------------------------------------- kind 4: a burnt object

int EFPUnburnMarker::CheckBlocked() {
  const int view = EFPDestructionMarker::CheckBlocked();
  if (view != kGoOn) return view;
  EGenericObject* object = GetObject();
  if (object == nullptr) return kGoOn;
  return IsCarriedOrHidden(*object) || object->GetContainerObject() != nullptr || object->IsBurning() ? kPostpone
                                                                                                        : kGoOn;
}

int EFPUnburnMarker::TryRestore() {
  EGenericObject* object = GetObject();
  const MarkerArea area = ScanMarkerArea(object != nullptr ? object->GetPosition() : mPosition,
                                         MarkerCleanup().unburnObject);
  if (area.playerUnit) return kWait;
  // Fire nearby postpones here, where the kinds that clear away or hide an object wait instead.
  // Trapped or injured people do not hold this kind back.
  return area.burning ? kPostpone : kGoOn;
}

void EFPUnburnMarker::Execute() {
  EGenericObject* object = GetObject();
  if (object == nullptr) return;
  object->SetModelVariant(1, false);
  object->mBurnStatus = OBS_NORMAL;
  // Each fire child is stopped, set back to cold with its energy at 1 and its flags cleared, and
  // only then activated, so that it starts from the reset values.
  for (int i = 0; i < object->mFireChildren.GetCount(); ++i) {
    EFireObject* fire = object->mFireChildren[i];
    if (fire == nullptr) continue;
    fire->StopEffects();
    fire->mTemperature = 0.0f;
    fire->mEnergy = 1.0f;
    fire->mExploded = false;
    fire->mEffectsFinished = false;
    fire->Activate();
  }
}

// ---------------------------------------------------------------- kind 7: an object to hide

int EFPHideObjectMarker::CheckBlocked() {
  const int view = EFPDestructionMarker::CheckBlocked();
  if (view != kGoOn) return view;
  EGenericObject* object = GetObject();
  return object != nullptr && (IsCarriedOrHidden(*object) || object->IsBurning()) ? kPostpone : kGoOn;
}

// Uses the same radius as a wreck, but trapped or injured people in the square do not hold it
// back.
int EFPHideObjectMarker::TryRestore() {
  EGenericObject* object = GetObject();
  const MarkerArea area = ScanMarkerArea(object != nullptr ? object->GetPosition() : mPosition,
                                         MarkerCleanup().deleteWreck);
  return area.playerUnit || area.burning ? kWait : kGoOn;
}

void EFPHideObjectMarker::Execute() {
  // The object is hidden, not removed from the scene, so its id can still be looked up.
  if (EGenericObject* object = GetObject()) object->Hide();
}
