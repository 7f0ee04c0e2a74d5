/*
 * Steers the person of an attempt after the event has started, by reacting to finished paths, to
 * actions before and after they run, and to elapsed time. Update returns 0 while there is
 * something left to watch and 1 when the observer is done; mFinished carries that decision over
 * from the other callbacks. Chances and waiting times are fetched from the event by its class name
 * when needed, with fixed values if it is not found. The result mostly reaches the event
 * indirectly, as it polls whether the person is gone or dead.
 */
#include "freeplay/efpsuicideobservers.h"

#include <cstring>

#include "Game/missionhooks.h"
#include "actions/eactionlist.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpsuicideevents.h"
#include "freeplay/efreeplay.h"
#include "freeplay/fpincidents.h"
#include "units/eperson.h"
#include "units/personrolegangster.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"

namespace {

bool SuicideActionIs(const char* action, const char* name) { return action != nullptr && std::strcmp(action, name) == 0; }

int SuicideActionParameter(const MissionActionInfo& info, int i) { return static_cast<int32_t>(info.parameters[i]); }

EPerson* SuicideObserved(int id) { return gScene != nullptr && id >= 0 ? gScene->GetPerson(id) : nullptr; }

// Compares the beginning of the name only, so "drowning_02" passes for "drowning". The length is
// tested first, which rules out names shorter than the prefix.
bool SuicidePathNamed(const EPath* path, const char* prefix) {
  if (path == nullptr) return false;
  const BLWString wanted = BLString(prefix).ToWide();
  const BLWString& name = path->GetWideName();
  return name.Length() >= wanted.Length() && name.Left(wanted.Length()) == wanted;
}

// The path the person follows, else the one that finished.
EPath* SuicideFollowedPath(EGenericObject* object, EPath* finished) {
  EPath* current = object != nullptr ? object->GetCurrentPath() : nullptr;
  return current != nullptr ? current : finished;
}

// Makes up for the quiet start of the path events: the player hears of the attempt only when the
// walker has arrived.
void SuicideReport(const char16_t* eventClass, const VisVector_cl& position) {
  if (gFreeplay == nullptr) return;
  if (EFPEvent* event = gFreeplay->FindEventByClass(eventClass)) gFreeplay->ReportEventStarted(event, position);
  gFreeplay->RandomizeMusicLevel();
}

// The chance in percent that a negotiation talks the person down.
bool SuicideTalkedDown(float chancePercent) {
  // With 25 percent, a draw of 8000 (0.244) succeeds and one of 8200 (0.250 and a little) fails.
  // The comparison is strict, so a chance of 0 does not succeed even on a draw of 0.
  return chancePercent * 0.01f > static_cast<float>(GameRand()) / 32767.0f;
}

bool SuicideArrestedOrHurt(const EPerson& person) {
  return person.mArrested || person.GetState() != EPerson::PERSONSTATE_NORMAL;
}

}  // namespace

// The window kind needs its two constructors kept apart: the one with a person opens a door and
// fetches the waiting time, while the empty one leaves both alone for the loader to fill in.
EFPObserver* CreateSuicideObserver(int kind, int personId) {
  switch (kind) {
    case OBSERVER_SUICIDE_DROWNING: return new EFPObserverSuicideDrowning(personId);
    case OBSERVER_SUICIDE_TRACK: return new EFPObserverSuicideTrack(personId);
    case OBSERVER_SUICIDE_WINDOW:
      return personId >= 0 ? new EFPObserverSuicideWindow(personId) : new EFPObserverSuicideWindow();
    default: return nullptr;
  }
}

// ---- drowning

int EFPObserverSuicideDrowning::Update() { return FPIsFreeAndBusy(SuicideObserved(mObservedId)) ? 0 : 1; }

int EFPObserverSuicideDrowning::OnPathFinished(EPath* path, EGenericObject* object) {
  EPath* followed = SuicideFollowedPath(object, path);
  // Returning 0 leaves other paths to run as usual; PATH_STOP is returned only for a path of this
  // kind.
  if (!SuicidePathNamed(followed, "drowning")) return 0;
  EPerson* person = SuicideObserved(mObservedId);
  const int points = followed->mPoints.GetVertexCount();
  if (points < 2) {
    LogPrintf("?Freeplay: Drowning path has got only one node!");
  } else if (person != nullptr) {
    // The direction of the last stretch: with 3 points it is point 3 minus point 2, which is why
    // fewer than two points are turned away above.
    VisVector_cl direction = followed->GetPoint(points) - followed->GetPoint(points - 1);
    const float length = direction.GetLength();
    // If the last two points coincide the length is 0; the division is skipped and the jump goes
    // straight down.
    if (length > 0.0f) direction = direction * (1.0f / length);
    // ACTION_NEWLIST replaces what he is doing, so he must be idle or in an action that can be
    // interrupted. The report below is made either way.
    if (!person->IsPhysicsObject() && (person->IsIdle() || person->HeadInterruptible())) {
      // Aims 200 units beyond the path's end and 600 below his height: from (0, 0, 100) heading
      // along x, the target is (200, 0, -500).
      const VisVector_cl at = person->GetPosition() + direction * 200.0f;
      person->PushActionJump(ACTION_NEWLIST, at.x, at.y, person->GetPosition().z - 600.0f);
    }
    SuicideReport(u"EFPEventSuicideDrowning", person->GetPosition());
  }
  mFinished = true;
  return PATH_STOP;
}

bool EFPObserverSuicideDrowning::WriteKindBlock(Archive& a) { return a.Write(mFinished) != 0; }

bool EFPObserverSuicideDrowning::ReadKindBlock(ArchiveBlockReader& in) { return in.Bool(mFinished, "the finished flag"); }

// ---- railway track

int EFPObserverSuicideTrack::Update() {
  EPerson* person = SuicideObserved(mObservedId);
  if (!FPIsFreePerson(person)) mFinished = true;
  if (mFinished) return 1;
  // Above 0 only after a successful negotiation, which sets it to 1 second; at 0 nobody is about
  // to leave.
  if (mWalkOffTimer > 0.0f) {
    mWalkOffTimer -= EFreeplay::StepSeconds();
    if (mWalkOffTimer <= 0.0f) {
      // Takes back the gangster role he was given when he lay down, before he is sent fleeing
      // along the track path.
      FPMakeCivilian(*person);
      person->SetFleeing(true, true, true);
      if (EPath* path = FPFindNearestPathQuiet("path_suicide_track", person->GetPosition()))
        person->SetObjectPath(path, false, 0.0f, false);
      mFinished = true;
    }
  }
  return 0;
}

int EFPObserverSuicideTrack::OnPathFinished(EPath* path, EGenericObject* object) {
  EPath* followed = SuicideFollowedPath(object, path);
  if (!SuicidePathNamed(followed, "path_suicide_track")) return 0;
  if (followed->mPoints.GetVertexCount() < 2) {
    LogPrintf("?Freeplay: Track path has got only one node!");
    return PATH_STOP;
  }
  if (EPerson* person = SuicideObserved(mObservedId)) {
    person->SetAnimation(BLString("layingwounded03"), true, false, false);
    person->mDisableGangsterSymbol = true;
    // Lying on the track he counts as an unarmed gangster, with the gangster symbol switched off
    // beforehand.
    FPMakeGangster(*person, BEHAVIOUR_GANGSTER_CIVILUNARMED);
    SuicideReport(u"EFPEventSuicideTrack", person->GetPosition());
  }
  return PATH_STOP;
}

// Returns 0 in every case; it only prepares the person for an action whose first parameter is his
// id.
int EFPObserverSuicideTrack::OnPreAction(const char* action, const MissionActionInfo& info) {
  EPerson* person = SuicideObserved(mObservedId);
  if (person == nullptr || SuicideActionParameter(info, 0) != mObservedId) return 0;
  if (SuicideActionIs(action, "EActionNegotiate")) {
    if (info.owner != nullptr) person->PushActionTurnTo(ACTION_NEWLIST, info.owner);
  } else if (SuicideActionIs(action, "EActionArrest")) {
    // About three arrests in ten turn him into a fist fighter: draws up to 9830 of 32767 stay
    // below 0.3.
    if (static_cast<float>(GameRand()) / 32767.0f < 0.3f) FPMakeGangster(*person, BEHAVIOUR_GANGSTER_FISTFIGHT);
  }
  return 0;
}

int EFPObserverSuicideTrack::OnPostAction(const char* action, const MissionActionInfo& info) {
  EPerson* person = SuicideObserved(mObservedId);
  if (person == nullptr || !SuicideActionIs(action, "EActionNegotiate") || SuicideActionParameter(info, 0) != mObservedId)
    return 0;
  const auto* event = gFreeplay != nullptr
                          ? dynamic_cast<EFPSuicidePathEvent*>(gFreeplay->FindEventByClass(u"EFPEventSuicideTrack"))
                          : nullptr;
  if (SuicideTalkedDown(event != nullptr ? event->mChanceChangeMind : 25.0f)) {
    // Update does the rest when this second has passed.
    mWalkOffTimer = 1.0f;
  } else {
    // OnPreAction had him turn to the negotiator, so after a failed talk his actions are dropped
    // and he lies down again.
    person->ClearActions();
    person->SetAnimation(BLString("layingwounded03"), true, false, false);
  }
  return 0;
}

bool EFPObserverSuicideTrack::WriteKindBlock(Archive& a) { return a.Write(mFinished) != 0 && a.Write(mWalkOffTimer) != 0; }

bool EFPObserverSuicideTrack::ReadKindBlock(ArchiveBlockReader& in) {
  return in.Bool(mFinished, "the finished flag") && in.Float(mWalkOffTimer, "the walk-off timer");
}

// ---- window

namespace {

EFPEventSuicideWindow* SuicideWindowEvent() {
  return gFreeplay != nullptr ? dynamic_cast<EFPEventSuicideWindow*>(gFreeplay->FindEventByClass(u"EFPEventSuicideWindow"))
                              : nullptr;
}

}  // namespace

EFPObserverSuicideWindow::EFPObserverSuicideWindow(int personId) : EFPObserver(OBSERVER_SUICIDE_WINDOW, personId) {
  // Without the event the timer keeps its initial 120 seconds.
  if (const EFPEventSuicideWindow* event = SuicideWindowEvent()) mJumpTimer = event->mWaitingTime;
  if (EPerson* person = SuicideObserved(personId))
    if (EOpenHouse* house = person->GetEnteredHouse()) house->OpenDoor(house->GetEntranceDoorID());
}

EFPObserverSuicideWindow::~EFPObserverSuicideWindow() {
  // Looked up again by id, since he may have been deleted in the meantime.
  if (EPerson* person = SuicideObserved(mObservedId))
    if (EOpenHouse* house = person->GetEnteredHouse()) house->CloseDoor(house->GetEntranceDoorID());
}

int EFPObserverSuicideWindow::Update() {
  EPerson* person = SuicideObserved(mObservedId);
  // The comparison with >= takes in PERSONSTATE_INJURED and each state ordered after it, so it
  // depends on the order of that enum.
  if (person == nullptr || person->GetEnteredCarID() >= 0 || person->mCarrierID >= 0 ||
      person->GetState() >= EPerson::PERSONSTATE_INJURED || person->mHidden)
    return 1;
  if (mFinished) {
    person->mUserData = 0;
    return 1;
  }
  if (mJumpTimer > 0.0f) {
    mJumpTimer -= EFreeplay::StepSeconds();
    // Run out: below 0 from now on, never the jump pad's exact 0.
    if (mJumpTimer <= 0.0f) mJumpTimer = mJumpTimer < -1.0e-6f ? mJumpTimer : -1.0e-6f;
  }
  // The timer stays negative while he is busy or arrested, so the jump is only put off until he is
  // idle and free.
  if (mJumpTimer < 0.0f && person->IsIdle() && !person->mArrested) {
    // He is moved 150 units forward, out of the window, and taken out of the house before physics
    // takes over, so that the body falls outside.
    const VisVector_cl ahead = person->mPosition + person->mRotation.GetColumn(0) * kJumpAhead;
    person->SetPosition(ahead);
    person->SetEnteredHouse(nullptr);
    person->EnablePhysicsSimulation(false, true);
    person->Kill(INJUREREASON_UNKNOWN, nullptr);
    mFinished = true;
  }
  return 0;
}

int EFPObserverSuicideWindow::OnPostAction(const char* action, const MissionActionInfo& info) {
  EPerson* person = SuicideObserved(mObservedId);
  if (person == nullptr) return 0;
  const int target = SuicideActionParameter(info, 0);
  // Negotiating and setting up equipment are aimed at the house, not the person. The test for >= 0
  // keeps a target of -1 from matching somebody in no house.
  const bool atHisHouse = person->mEnteredHouseID >= 0 && target == person->mEnteredHouseID;
  EFPEventSuicideWindow* event = SuicideWindowEvent();
  if (SuicideActionIs(action, "EActionNegotiate") && atHisHouse) {
    if (SuicideTalkedDown(event != nullptr ? event->mChanceChangeMind : 25.0f)) {
      if (!SuicideArrestedOrHurt(*person)) {
        person->SetAnimation(BLString("idle"), true, false, false);
        if (person->IsIdle() || person->HeadInterruptible()) {
          // A wait that cannot start leaves the delete to happen at once.
          const bool waits = person->PushActionWait(ACTION_NEWLIST, 10.0f) != nullptr;
          // Deleting him is what ends the event as a success, as RunSuicideEnd then finds no
          // person. The 10 second wait lets him be seen calming down first.
          person->PushActionDeleteOwner(waits ? ACTION_APPEND : ACTION_NEWLIST);
        } else {
          person->PushActionDeleteOwner(ACTION_APPEND);
        }
      }
      mFinished = true;
    } else if (event != nullptr) {
      // A failed talk still buys time: with 20 seconds left and an increase of 300 he waits
      // another 320.
      mJumpTimer += event->mWaitingTimeIncrease;
    }
  } else if (SuicideActionIs(action, "EActionLeaveHouseByJumppad") && info.owner == person) {
    if (!SuicideArrestedOrHurt(*person)) {
      // He lives on and walks away, so polling would not find him gone; the event is therefore
      // finished from here.
      if (event != nullptr) event->Finish(true);
      person->SetObjectPathNamed(person->mStandardPath.Text(), true, 0.0f, false);
    }
    mFinished = true;
  } else if (SuicideActionIs(action, "EActionUseEquipment") && atHisHouse) {
    // Exactly 0 is neither above nor below 0, so Update neither counts down nor makes him jump.
    if (SuicideActionParameter(info, 2) == EQUIP_JUMPPAD) mJumpTimer = 0.0f;
  } else if (SuicideActionIs(action, "EActionUnlinkPerson") && target == mObservedId) {
    // Here the target is the person himself. He is sent on his way only if healthy, not arrested
    // and no longer inside a house.
    if (!SuicideArrestedOrHurt(*person) && person->mEnteredHouseID < 0)
      person->SetObjectPathNamed(person->mStandardPath.Text(), true, 0.0f, false);
    mFinished = true;
  }
  return 0;
}

bool EFPObserverSuicideWindow::WriteKindBlock(Archive& a) { return a.Write(mFinished) != 0 && a.Write(mJumpTimer) != 0; }

bool EFPObserverSuicideWindow::ReadKindBlock(ArchiveBlockReader& in) {
  return in.Bool(mFinished, "the finished flag") && in.Float(mJumpTimer, "the jump timer");
}
