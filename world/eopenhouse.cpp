// EOpenHouse: construction, the open and closed display, the persons inside
// and the per-step update.
#include "world/eopenhouse.h"

#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/core/visprofiling.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/lightobject.h"
#include "gfx/prototypelight.h"
#include "units/eperson.h"
#include "world/eprototypedoor.h"
#include "world/escene.h"
#include "world/object.h"
#include "world/prototypeopenhouse.h"
#include "world/scenelink.h"

namespace openhouse {

// The engine's profiling row of the update, made on first use.
int UpdateProfilingId() {
  // The id is kept for the whole program. It stays -1 while the engine is not initialised or no
  // number was accepted, so a later call tries again.
  static int id = -1;
  if (id == -1 && Vision::IsInitialized()) {
    // Tries 9000 to 9099 and keeps the first number AddElement accepts. If it refuses 9000 and
    // 9001 but takes 9002, the id becomes 9002 and the loop ends.
    for (int candidate = 9000; candidate < 9100 && id == -1; ++candidate)
      if (Vision::Profiling.AddElement(candidate, "Openhouse update", false)) id = candidate;
  }
  return id;
}

}  // namespace openhouse

EOpenHouse::EOpenHouse() : EGenericObject(ACTOR_OPEN_HOUSE) {}

EOpenHouse::EOpenHouse(Prototype* prototype) : EGenericObject(ACTOR_OPEN_HOUSE, prototype) {}

EOpenHouse::~EOpenHouse() {
  ReleaseParts();
  // The two house lights are owned here and deleted. The person lists below hold plain pointers,
  // so clearing them leaves the persons themselves alone.
  for (Object*& light : mHouseLights) {
    delete light;
    light = nullptr;
  }
  mDoorStates.Clear();
  mOpenAnimations.Clear();
  mCloseAnimations.Clear();
  mClosedAnimations.Clear();
  mSquadPersons.Clear();
  mNonSquadPersons.Clear();
}

const PrototypeOpenHouse* EOpenHouse::HousePrototype() const {
  // The category check guards the static_cast. A null prototype or one of another category gives
  // null, which callers treat as a house without doors.
  return mPrototype != nullptr && mPrototype->mCategory == Prototype::kOpenHouses
             ? static_cast<const PrototypeOpenHouse*>(mPrototype)
             : nullptr;
}

// ---------------------------------------------------------------- the display

bool EOpenHouse::ShouldBeOpen(int player) const {
  // A forced ceiling or a ladder basket at the house opens it for every player, even with nobody
  // inside.
  if (mCeilingForcedOpen || mLadderBasketAtHouse) return true;
  const bool multiplayer = GetSceneLink().IsMultiplayer();
  for (int i = 0; i < mSquadPersons.GetCount(); ++i) {
    const EPerson* person = mSquadPersons[i];
    // Only a squad person in the normal state counts. In multiplayer the person must also belong
    // to the asked player, so a house holding only player 2's men stays closed for player 1.
    if (person == nullptr || person->mState != EPerson::PERSONSTATE_NORMAL) continue;
    if (multiplayer && person->mPlayer != player) continue;
    return true;
  }
  return false;
}

bool EOpenHouse::IsOpen() const {
  const SceneLink& link = GetSceneLink();
  // While acting for a remote player the answer is worked out anew for that player, because
  // mOpened describes only the local display.
  if (link.actingForRemotePlayer != nullptr && link.actingForRemotePlayer()) return ShouldBeOpen(link.CurrentPlayer());
  return mOpened;
}

void EOpenHouse::Open(bool openEntrance) {
  if (mOpened) return;
  mOpened = true;
  SetUpperPartsVisible(false);
  if (openEntrance) OpenDoor(GetEntranceDoorID());
}

void EOpenHouse::Close(bool closeEntrance) {
  // A forced ceiling blocks closing, so a caller that wants the house closed must clear
  // mCeilingForcedOpen first, as ShowCeiling does.
  if (!mOpened || mCeilingForcedOpen) return;
  mOpened = false;
  SetUpperPartsVisible(true);
  // SetUpperPartsVisible does not touch the wall parts, so each wall gets its full visibility
  // mask, its trace accuracy and its particle effect back here.
  for (auto* n = mWallParts.First(); n != nullptr; n = mWallParts.Next(n)) {
    ChildModel& wall = n->value;
    if (wall.mEntity != nullptr) {
      wall.mEntity->SetVisibleBitmask(0xffffffffu);
      wall.mEntity->SetTraceAccuracy(7);
    }
    if (ParticleEffect* effect = GetChildParticleEffect(wall)) SetEffectVisible(effect, true);
  }
  if (closeEntrance) CloseDoor(GetEntranceDoorID());
}

void EOpenHouse::UpdateOpenCloseState() {
  const SceneLink& link = GetSceneLink();
  // Single player uses index 0. ShouldBeOpen ignores the index there anyway.
  const int player = link.IsMultiplayer() && link.currentPlayerIndex != nullptr ? link.currentPlayerIndex() : 0;
  if (ShouldBeOpen(player)) {
    if (mOpened) return;
    mOpened = true;
    SetUpperPartsVisible(false);
    OpenDoor(GetEntranceDoorID());
    return;
  }
  // Close checks mOpened and the forced flag itself, so this is harmless on a closed house.
  Close(true);
}

void EOpenHouse::ShowCeiling(bool forcedOpen, bool entrance, bool closeNow) {
  // The flag is stored before Open or Close runs, since Close returns early while it is set. With
  // both forcedOpen and closeNow false only the flag drops, and an open house is left for the next
  // update to judge.
  mCeilingForcedOpen = forcedOpen;
  if (forcedOpen)
    Open(entrance);
  else if (closeNow)
    Close(entrance);
}

void EOpenHouse::SetUpperPartsVisible(bool visible) {
  // The editor skips a repeated request. The game applies it each time, which RestoreDoorStates
  // relies on to hide the parts again while mOpened is already true.
  if (GetSceneLink().InEditor()) {
    if (visible == mLastUpperPartsVisible) return;
    mLastUpperPartsVisible = visible;
  }
  auto enable = [&](ChildModel& record) {
    record.mEnabled = visible;
    if (record.mEntity != nullptr) {
      // The trace accuracy goes to 0 together with the mask, so both are switched as a pair and
      // both come back together.
      record.mEntity->SetVisibleBitmask(visible ? 0xffffffffu : 0u);
      record.mEntity->SetTraceAccuracy(visible ? 7 : 0);
    }
    if (ParticleEffect* effect = GetChildParticleEffect(record)) SetEffectVisible(effect, visible);
  };
  // The id -1 marks a house without a ceiling part.
  if (mCeiling.mId != -1) enable(mCeiling);
  const EPrototypeDoor* entrance = EntranceDoor();
  // The entrance height is the reference for everything below, so without an entrance door only
  // the ceiling changes.
  if (entrance == nullptr) return;
  const float h = entrance->mPosition.z;
  if (mPrototype != nullptr)
    for (int i = 0; i < mPrototype->mChildren.GetCount(); ++i) {
      const PrototypeChild* entry = mPrototype->mChildren[i];
      // Children more than 125 above the entrance door count as upper parts. With the door at 50,
      // a child at 180 is switched and one at exactly 175 is not.
      if (entry == nullptr || !(entry->mPosition.z > h + 125.0f)) continue;
      if (auto* record = mChildren.Find(entry->mId)) enable(record->value);
    }
  for (int i = 0; i < mLights.GetCount(); ++i) {
    ObjectLight& light = mLights[i];
    if (light.mLight == nullptr) continue;
    // A polygon light contributes all its lit points and corners, any other light just its offset
    // height.
    std::vector<float> heights;
    if (light.mLight->mPolygon) {
      for (const LightPolygon* polygon : light.mLight->mLitPolygons)
        if (polygon != nullptr)
          for (const VisVector_cl& p : polygon->mPoints) heights.push_back(p.z);
      for (const VisVector_cl& corner : light.mLight->mCorners) heights.push_back(corner.z);
    } else {
      heights.push_back(light.mLight->mOffset[2]);
    }
    bool recorded = true;
    // Showing the parts returns a light to its recorded on or off state instead of simply lighting
    // it. A light without a record counts as on.
    if (const auto* state = mLightStates.Find(light.mId)) recorded = state->value;
    for (float z : heights) {
      // One point more than 375 above the entrance is enough to switch the whole light. With the
      // door at 50, a polygon with points at 300 and 430 is switched because of the second.
      if (!(z > h + 375.0f) || light.mObject == nullptr) continue;
      light.mObject->SetOn(visible ? recorded : false);
    }
  }
}

// ---------------------------------------------------------------- persons inside

namespace openhouse {

// Adding a person twice leaves one entry and returns the existing index, so RemovePersonFrom needs
// to take out just the first match.
int AddPersonTo(growarray<EPerson*>& persons, EPerson* person) {
  for (int i = 0; i < persons.GetCount(); ++i)
    if (persons[i] == person) return i;
  return persons.Add(person);
}

void RemovePersonFrom(growarray<EPerson*>& persons, EPerson* person) {
  for (int i = 0; i < persons.GetCount(); ++i)
    if (persons[i] == person) {
      persons.RemoveAt(i);
      return;
    }
}

}  // namespace openhouse

int EOpenHouse::AddSquadPerson(EPerson* person) { return openhouse::AddPersonTo(mSquadPersons, person); }
int EOpenHouse::AddNonSquadPerson(EPerson* person) { return openhouse::AddPersonTo(mNonSquadPersons, person); }
void EOpenHouse::RemoveSquadPerson(EPerson* person) { openhouse::RemovePersonFrom(mSquadPersons, person); }
void EOpenHouse::RemoveNonSquadPerson(EPerson* person) { openhouse::RemovePersonFrom(mNonSquadPersons, person); }

void EOpenHouse::RemoveAllPersons() {
  while (mSquadPersons.GetCount() > 0) {
    EPerson* person = mSquadPersons[0];
    const int before = mSquadPersons.GetCount();
    if (person != nullptr) person->SetEnteredHouse(nullptr);
    // SetEnteredHouse may already have taken the person out of the list. The entry is removed here
    // only if the count did not change, so every pass drops at least one and the loop ends, also
    // for null entries.
    if (mSquadPersons.GetCount() == before) mSquadPersons.RemoveAt(0);
  }
  while (mNonSquadPersons.GetCount() > 0) {
    EPerson* person = mNonSquadPersons[0];
    const int before = mNonSquadPersons.GetCount();
    if (person != nullptr) person->SetEnteredHouse(nullptr);
    if (mNonSquadPersons.GetCount() == before) mNonSquadPersons.RemoveAt(0);
  }
}

void EOpenHouse::EvacuateByJumppad(EGenericObject* target) {
  // Copied first: the pushes may take persons out of the house.
  growarray<EPerson*> persons;
  for (int i = 0; i < mNonSquadPersons.GetCount(); ++i) persons.Add(mNonSquadPersons[i]);
  for (int i = 0; i < persons.GetCount(); ++i)
    if (persons[i] != nullptr) persons[i]->PushActionLeaveHouseByJumppad(4, this, target);
}

// ---------------------------------------------------------------- the step

bool EOpenHouse::Update() {
  const int profiling = openhouse::UpdateProfilingId();
  if (profiling >= 0) Vision::Profiling.StartElementProfiling(profiling);
  const bool gone = EGenericObject::Update();
  // Once the base update reports the object gone, doors and display are left alone. The profiling
  // stop below still runs, so start and stop stay paired.
  if (!gone) {
    UpdateDoors();
    // Only an open house is judged again here. This is how it closes after the last squad member
    // has left.
    if (IsOpen()) UpdateOpenCloseState();
  }
  if (profiling >= 0) Vision::Profiling.StopElementProfiling(profiling);
  return gone;
}

bool EOpenHouse::UpdateReplica() {
  const bool gone = EGenericObject::UpdateReplica();
  UpdateDoors();
  if (IsOpen()) UpdateOpenCloseState();
  return gone;
}
