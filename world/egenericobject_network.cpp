// EGenericObject: the multiplayer change record. The host compares the object
// with its state twin and writes the items that differ behind a presence
// bool each; the client applies a record to its copy. Counts in a record are
// bounded before anything is read into a list.
#include <cmath>

#include "actions/eaction.h"
#include "actions/eactionclasstable.h"
#include "baselib/console/console.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/streams/streamstringdictionary.h"
#include "engine/math/vismath.h"
#include "physics/phcollisionmode.h"
#include "physics/phobject.h"
#include "router/erouterpath.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototypeanimation.h"
#include "world/quaternion.h"
#include "world/scenelink.h"

namespace {

// Bounds of the lists a record may carry.
constexpr int32_t kMaxRecordIds = 4096;
constexpr int32_t kMaxRecordGroups = 256;
constexpr int32_t kMaxRecordCommands = 1024;
constexpr int32_t kMaxRecordLights = 1024;

// Order is ignored: 3, 7 equals 7, 3, so a mere reshuffle of the carried objects makes no record
// item. SameArray below compares slot by slot instead, and there the same reshuffle counts as a
// change.
bool SameIds(const list<int32_t>& a, const list<int32_t>& b) {
  if (a.GetCount() != b.GetCount()) return false;
  for (auto* n = a.GetHead(); n != nullptr; n = n->next)
    if (b.Find(n->value) == nullptr) return false;
  return true;
}

bool SameArray(const growarray<int32_t>& a, const growarray<int32_t>& b) {
  if (a.GetCount() != b.GetCount()) return false;
  for (int i = 0; i < a.GetCount(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The sum of the absolute differences of the nine entries, not an angle. Turning from the identity
// by 0.005 radians about one axis changes two entries by about 0.005 each, which gives roughly
// 0.01, the threshold PlanNetUpdate uses.
float MatrixDifference(const VisMatrix3x3_cl& a, const VisMatrix3x3_cl& b) {
  float sum = 0.0f;
  for (int i = 0; i < 9; ++i) sum += std::fabs(a.m[i] - b.m[i]);
  return sum;
}

// Gives 0 when there is no class table. Callers therefore test their own id against 0 first, or an
// object without an action would match a name that has no id.
unsigned char ClassIdOf(const char* name) {
  EActionClassTable* table = EActionClassTable::GetInstance();
  return table != nullptr ? table->Find(name) : 0;
}

// A count read from a record, refused (logged) when negative, beyond the
// bound or beyond the bits left.
bool ReadCount(MemoryArchive* s, int32_t& count, int32_t bound, int32_t entryBits, int id, const char* field) {
  // Reads into a local, so a refused count leaves the caller's variable as it was.
  int value = 0;
  if (s->Read(value) == 0) return false;
  // The record is a bit stream: a bool takes one bit, so the entries are
  // measured in bits (the whole bytes left hide up to seven more).
  const int64_t bitsLeft = int64_t(s->GetBytesLeft()) * 8 + 7;
  // The bound is tested before the bits. With 2 bytes left, bitsLeft is 23: two light switches of
  // 9 bits need 18 and pass, one 32-bit id does not. Callers pass the least size of an entry, so
  // passing here does not spare them from checking the reads that follow.
  if (value < 0 || value > bound || int64_t(value) * entryBits > bitsLeft) {
    LogPrintf("?Object %d: network record holds %d %s (at most %d, and %lld bits left)", id, value, field, bound,
              static_cast<long long>(bitsLeft));
    return false;
  }
  count = value;
  return true;
}

}  // namespace

// Progress counts only while the action at the head of the list is a path search or a move;
// otherwise it is 0. PlanNetUpdate then opens a further route window only while the distance sent
// is below 2000.
float EGenericObject::GetRouteProgress() {
  const list<EAction*>& actions = mActions.GetActions();
  if (actions.GetHead() == nullptr || actions.GetHead()->value == nullptr) return 0.0f;
  EAction* head = actions.GetHead()->value;
  const unsigned char id = head->GetClassId();
  if (id != 0 && (id == ClassIdOf("EActionFindPath") || id == ClassIdOf("EActionMove")))
    return head->GetRouteProgress();
  return 0.0f;
}

void EGenericObject::SetPulledObject(int32_t id) {
  // The id is stored even when the scene has no such object; the offset and rotation then keep
  // their former values.
  mPulledObjectID = id;
  EGenericObject* pulled = gScene != nullptr ? gScene->GetObject(id) : nullptr;
  if (pulled == nullptr) return;
  // The offset is a plain difference in world axes, not turned into this object's frame. The
  // relative rotation is built from differences of Euler angles, so both depend on the two poses
  // at the moment of the call.
  mPullOffset = pulled->mPosition - mPosition;
  VisVector_cl mine = VisMath_cl::MatrixToEuler(mRotation);
  VisVector_cl theirs = VisMath_cl::MatrixToEuler(pulled->mRotation);
  mPullRotation = VisMath_cl::EulerToMatrix(theirs.x - mine.x, theirs.y - mine.y, theirs.z - mine.z);
  // A pulled object with a physics body of its own stops being simulated and no longer collides
  // with the world or external bodies, so physics does not work against the pull.
  if (pulled->mPhysicsObject != nullptr && pulled->mPhysicsObject->GetKind() == PHObject::kPhysicsObject) {
    pulled->DisablePhysicsSimulation(false);
    pulled->mPhysicsObject->SetCollisionMode(PHYSIC_COLLISION_NOWORLD | PHYSIC_COLLISION_NOEXTERNALBODIES);
  }
}

// Phases 0 to 3 show lights 1, 2, 3 and 2: the last phase shares its light with phase 1 and
// differs by starting the timer. Another number leaves the display as it is.
void EGenericObject::SetTrafficLightPhaseDisplay(int phase) {
  switch (phase) {
    case 0: EnableTrafficLight(1); break;
    case 1: EnableTrafficLight(2); break;
    case 2: EnableTrafficLight(3); break;
    case 3:
      mTrafficTimer = 0.85f;
      EnableTrafficLight(2);
      break;
    default: break;
  }
}

// WriteNetStatus sends mLightChanges but does not empty it, so this call is what keeps the same
// switches out of the next record. The two command flags are also cleared by WriteNetCommands once
// they are written.
void EGenericObject::ClearNetChanges() {
  EActor::ClearNetChanges();
  mCommandsChanged = false;
  mCommandStateChanged = false;
  mLightChanges = growarray<uint8_t>();
  mAnimationSent = true;
  mAnimationRestart = false;
}

// ---------------------------------------------------------------- host

// What a change record compares: the route window to send and the items that
// differ from the state twin.
struct EGenericObject::NetPlan {
  bool movable = false, followsRoute = false;
  // Node indices of the route window, -1 while there is none. A window is due only when both are
  // set, because last must reach first.
  int first = -1, last = -1;
  // A working copy of mRouteSentPosition. A mode 0 query may pull it back without touching the
  // object; WriteNetMotion stores the result.
  float sentPosition = 0.0f;
  bool windowDue = false, restart = false;
  // Distance between the object and its twin. Above 2 the position is worth an item, above 500 it
  // is urgent.
  float jump = 0.0f;
  bool positionDue = false, rotationDue = false, speedHeld = false, speedDue = false, routePositionDue = false;
  bool placementDue = false, animationDue = false, carriedDue = false, contentsDue = false, lightsRemoved = false;
  // Ids rather than pointers, -1 for no hose, so that the comparison and the value written are the
  // same thing.
  int32_t hose = -1, twinHose = -1;
  uint8_t head = 0;
};

// Writes the items of a record, each behind its presence bool; a written item
// makes the object fresh and the record non-empty.
class NetRecordWriter {
 public:
  NetRecordWriter(MemoryArchive* stream, EGenericObject& object, int result)
      : mStream(stream), mObject(object), mResult(result) {}
  // The bool goes out even when the item is absent, because the reader expects one at that place.
  // The argument is returned so that the caller can write the value inside its if. A result the
  // actor already set is kept; only 0 is raised to 1.
  bool Item(bool present) {
    mStream->Write(present);
    if (present) {
      mObject.mNetStaleness = 0;
      if (mResult == 0) mResult = 1;
    }
    return present;
  }
  int Result() const { return mResult; }

  MemoryArchive* const mStream;

 private:
  EGenericObject& mObject;
  int mResult;
};

int EGenericObject::WriteNetUpdate(MemoryArchive* s, int mode) {
  const int actor = EActor::WriteNetUpdate(s, mode);
  EGenericObject* twin = static_cast<EGenericObject*>(mStateTwin);
  // Without a twin there is nothing to compare with, so only the actor's part is written.
  if (twin == nullptr) return actor;
  NetPlan p;
  // Planning comes before writing because the writers overwrite the twin item by item; a
  // comparison made afterwards would see the new values and find no change.
  PlanNetUpdate(twin, mode, p);
  // The query returns before the stream is tested and before a writer exists, so it adds nothing
  // to the record beyond the actor's call and leaves the twin's items alone.
  if (mode == 0) return NetUrgency(twin, p, actor);
  if (s == nullptr) return actor;
  NetRecordWriter out(s, *this, actor);
  WriteNetMotion(out, twin, p);
  WriteNetState(out, twin, p);
  WriteNetCommands(out, twin);
  WriteNetStatus(out, twin, p);
  return out.Result();
}

void EGenericObject::PlanNetUpdate(EGenericObject* twin, int mode, NetPlan& p) {
  p.movable = IsMovable();
  // While the object follows a route, its position and rotation are left out of the record; the
  // route window and route position describe the movement.
  p.followsRoute = mRouteMoving && mRoutePath != nullptr && mRoutePath->GetNodeCount() > 0;
  // The route window: from the first changed node, and ahead of the last
  // distance sent.
  p.sentPosition = mRouteSentPosition;
  if (p.movable && mRoutePath != nullptr) {
    if (mRoutePath->IsChanged()) {
      // Only mode 1 takes the change flag down. A mode 0 query leaves it up, so the record that
      // follows still finds the changed node.
      if (mode == 1) mRoutePath->SetChanged(false);
      // A twin without a route differs from the first node on.
      const int differs = twin->mRoutePath != nullptr ? mRoutePath->FindFirstDifference(*twin->mRoutePath) : 0;
      if (differs >= 0 && differs < mRoutePath->GetNodeCount()) {
        const float d = mRoutePath->GetNodeStartDistance(differs);
        // A change behind the distance already sent pulls that distance back to just before the
        // changed node. With 5000 sent and a change at 3000 it becomes 2999, so the stretch from
        // there on counts as unsent again.
        if (d < p.sentPosition) p.sentPosition = d - 1.0f;
        p.first = differs;
      }
    }
    const int nodes = mRoutePath->GetNodeCount();
    // A further stretch is due once the object is within 2000 of the end of what was sent and the
    // route goes on beyond it. With 5000 sent, that is from a progress just over 3000. If this
    // fails, last stays -1 and even a changed node waits.
    if (nodes > 0 && GetRouteProgress() > p.sentPosition - 2000.0f && mRoutePath->GetLength() > p.sentPosition) {
      const int from = p.sentPosition < 0.0f ? 0 : mRoutePath->FindSegment(p.sentPosition + 0.1f);
      // A changed node and the next unsent stretch are merged into one window by taking the
      // earlier start.
      p.first = p.first < 0 ? from : std::min(p.first, from);
      // The window reaches the segment 4000 past the distance sent, plus one, and is then cut to
      // the node count. With 5000 sent it runs to the segment at 9000.
      p.last = std::max(p.last, mRoutePath->FindSegment(p.sentPosition + 4000.0f) + 1);
      if (p.last > nodes) p.last = nodes;
    }
  }

  p.windowDue = p.first >= 0 && p.last >= p.first;
  // A window from node 0 replaces the client's whole route, so the route position is sent along
  // with it below, even when that value has not changed.
  p.restart = p.windowDue && p.first == 0;

  p.jump = (mPosition - twin->mPosition).GetLength();
  p.positionDue = p.movable && !p.followsRoute && mPhysicsFrozen && p.jump > 2.0f;
  p.rotationDue =
      p.movable && !p.followsRoute && mPhysicsFrozen && MatrixDifference(mRotation, twin->mRotation) > 0.01f;
  // A stop is held back for one record. With speed 0 and a twin at 12, speedDue stays false and
  // WriteNetMotion turns the twin to -12. The next comparison finds a difference of 12 and sends
  // the 0.
  p.speedHeld = mCurrentSpeed == 0.0f && twin->mCurrentSpeed > 0.0f;
  p.speedDue = p.movable && mPhysicsFrozen && !p.speedHeld && std::fabs(mCurrentSpeed - twin->mCurrentSpeed) > 0.1f;
  p.routePositionDue = p.movable && (mRoutePosition != twin->mRoutePosition || p.restart);
  p.placementDue = p.movable && mPlacement != twin->mPlacement;
  p.animationDue = mAnimation != twin->mAnimation;
  p.carriedDue = !SameIds(mCarriedObjects, twin->mCarriedObjects);
  p.contentsDue = !SameArray(mContents, twin->mContents);
  // Only the loss of the last light is noticed here; single switches travel through mLightChanges.
  p.lightsRemoved = mLights.GetCount() == 0 && twin->mLights.GetCount() > 0;
  p.hose = FireHoseId();
  p.twinHose = twin->FireHoseId();
  // Compared with mReplicatedAction, not with the twin; the object itself remembers the last class
  // id it sent.
  p.head = mActions.GetCurrentClassId();
}

// Mode 0 asks only how soon the object needs a record: 2 at once, 1 when
// it can wait, else what the actor's own items ask.
int EGenericObject::NetUrgency(EGenericObject* twin, const NetPlan& p, int actor) const {
  // Ownership, route, commands and switches cannot wait. A position joins them only for a large
  // jump: 600 asks for a record at once, 30 falls through to the waiting group below.
  const bool urgent =
      mCarrierID != twin->mCarrierID || mContainerID != twin->mContainerID || (p.movable && p.windowDue) ||
      p.routePositionDue || (p.positionDue && p.jump > 500.0f) || p.placementDue || mFlags != twin->mFlags ||
      mRouteMoving != twin->mRouteMoving || mLinkedPersonID != twin->mLinkedPersonID || p.carriedDue ||
      mCommandable != twin->mCommandable || mCanStopAction != twin->mCanStopAction || mCommandsChanged ||
      mCommandStateChanged || mSelectable != twin->mSelectable || mCanDive != twin->mCanDive ||
      mHydrantInUse != twin->mHydrantInUse || mCollision != twin->mCollision || p.contentsDue ||
      mHasBlockedPerson != twin->mHasBlockedPerson || mInsideWater != twin->mInsideWater ||
      mCarriedPersonID != twin->mCarriedPersonID || mPulledObjectID != twin->mPulledObjectID || p.hose != p.twinHose ||
      p.lightsRemoved || mPlayer != twin->mPlayer || p.head != mReplicatedAction ||
      mParentHouseID != twin->mParentHouseID || mContaminationEvent != twin->mContaminationEvent;
  if (urgent) return 2;
  const bool waits = p.speedDue || p.positionDue || p.rotationDue || p.animationDue ||
                     mTrafficPhase != twin->mTrafficPhase || mBurnStatus != twin->mBurnStatus ||
                     mFireSignalOn != twin->mFireSignalOn || mLightChanges.GetCount() > 0;
  return waits ? 1 : actor;
}

// Where it is: carrier, container, and for a movable object its speed, route
// window, position, rotation, route position and placement.
void EGenericObject::WriteNetMotion(NetRecordWriter& out, EGenericObject* twin, const NetPlan& p) {
  // After an item is written its value is copied to the twin, so the twin stands for what was last
  // sent and the next comparison yields only newer changes.
  MemoryArchive* s = out.mStream;
  auto item = [&out](bool present) { return out.Item(present); };
  if (item(mCarrierID != twin->mCarrierID)) {
    s->Write(static_cast<int>(mCarrierID));
    twin->mCarrierID = mCarrierID;
  }
  if (item(mContainerID != twin->mContainerID)) {
    s->Write(static_cast<int>(mContainerID));
    twin->mContainerID = mContainerID;
  }
  // An object that cannot move writes no bools for this block. The reader makes the same IsMovable
  // test, and the two must agree or the items after it are read from the wrong bits.
  if (p.movable) {
    // The negative value marks the stop as held. It can no longer pass the test for a positive
    // twin speed, so the next record sends the stop.
    if (p.speedHeld && mPhysicsFrozen) twin->mCurrentSpeed = -twin->mCurrentSpeed;
    if (item(p.speedDue)) {
      s->Write(mCurrentSpeed);
      twin->mCurrentSpeed = mCurrentSpeed;
    }
    if (item(p.windowDue)) {
      // last may equal the node count, which is not a node: with 10 nodes and last 10, the
      // distance is taken from node 9.
      mRouteSentPosition = mRoutePath->GetNodeStartDistance(std::min(p.last, mRoutePath->GetNodeCount() - 1));
      s->Write(static_cast<int>(p.first));
      mRoutePath->SerializeRangeTo(*s, p.first, p.last);
      // The twin takes the whole route although only a window was sent. FindFirstDifference then
      // reports later edits only, while mRouteSentPosition tracks what still has to go out.
      if (twin->mRoutePath != nullptr) twin->mRoutePath->CopyFrom(*mRoutePath);
    } else {
      // Keeps a distance that planning pulled back. The route's change flag may already be down,
      // so this is what makes the changed stretch go out later, when the object comes near it.
      mRouteSentPosition = p.sentPosition;
    }
    if (item(p.positionDue)) {
      s->WriteCompactPosition(mPosition);
      twin->mPosition = mPosition;
    }
    if (item(p.rotationDue)) {
      // Four floats replace the nine of the matrix; the reader rebuilds the matrix from them in
      // the order x, y, z, w.
      const Quaternion q = MatrixToQuaternion(mRotation);
      const float four[4] = {q.x, q.y, q.z, q.w};
      s->Write(four);
      twin->mRotation = mRotation;
    }
    if (item(p.routePositionDue)) {
      s->Write(mRoutePosition);
      twin->mRoutePosition = mRoutePosition;
    }
    if (item(p.placementDue)) {
      s->Write(static_cast<int>(mPlacement));
      twin->mPlacement = mPlacement;
    }
  }
}

// What it does: animation, flags, route movement, linked person, carried objects.
void EGenericObject::WriteNetState(NetRecordWriter& out, EGenericObject* twin, const NetPlan& p) {
  MemoryArchive* s = out.mStream;
  auto item = [&out](bool present) { return out.Item(present); };
  if (item(p.animationDue)) {
    // No animation is sent by the name "none", since the item needs a name to pass to SetAnimation
    // on the client.
    const BLString name = mAnimation != nullptr ? mAnimation->GetEffectiveName() : BLString("none");
    StreamStringDictionary::GetInstance()->Write(*s, name);
    s->Write(mAnimationSent);
    s->Write(mAnimationRestart);
    twin->mAnimation = mAnimation;
  }
  if (item(mFlags != twin->mFlags)) {
    s->Write(static_cast<unsigned int>(mFlags));
    twin->mFlags = mFlags;
  }
  if (item(mRouteMoving != twin->mRouteMoving)) {
    s->Write(mRouteMoving);
    twin->mRouteMoving = mRouteMoving;
  }
  if (item(mLinkedPersonID != twin->mLinkedPersonID)) {
    s->Write(static_cast<int>(mLinkedPersonID));
    twin->mLinkedPersonID = mLinkedPersonID;
  }
  if (item(p.carriedDue)) {
    // The list goes out whole, count first, so the client can replace its own without tracking
    // single additions or removals.
    s->Write(static_cast<int>(mCarriedObjects.GetCount()));
    for (auto* n = mCarriedObjects.GetHead(); n != nullptr; n = n->next) s->Write(static_cast<int>(n->value));
    twin->mCarriedObjects = mCarriedObjects;
  }
}

// What it can be told: the command switches, the command table and its enabled states.
void EGenericObject::WriteNetCommands(NetRecordWriter& out, EGenericObject* twin) {
  MemoryArchive* s = out.mStream;
  auto item = [&out](bool present) { return out.Item(present); };
  if (item(mCommandable != twin->mCommandable)) {
    s->Write(mCommandable);
    twin->mCommandable = mCommandable;
  }
  if (item(mCanStopAction != twin->mCanStopAction)) {
    s->Write(mCanStopAction);
    twin->mCanStopAction = mCanStopAction;
  }
  const SceneLink& link = GetSceneLink();
  if (item(mCommandsChanged)) {
    // The table is written as the group count, then for each group its key, its command count and
    // the pairs of name and enabled state. Commands travel by name because a pointer means nothing
    // in another process. A command without a name still writes an entry, which keeps the count
    // true.
    s->Write(static_cast<int>(mCommandGroups.GetCount()));
    for (auto* g = mCommandGroups.First(); g != nullptr; g = mCommandGroups.Next(g)) {
      s->Write(static_cast<int>(g->key));
      s->Write(static_cast<int>(g->value.GetCount()));
      for (auto* n = g->value.GetHead(); n != nullptr; n = n->next) {
        const char* name = link.commandName != nullptr ? link.commandName(n->value.mCommand) : nullptr;
        s->Write(BLString(name != nullptr ? name : ""));
        s->Write(n->value.mEnabled);
      }
    }
    // The copy comes before the state pass below. If both flags are up, that pass finds equal
    // states and writes just its closing false.
    twin->mCommandGroups = mCommandGroups;
    CountCommandChange();
    mCommandsChanged = false;
  }
  if (item(mCommandStateChanged)) {
    // Open-ended list: a true precedes each entry and a false closes it. Switching the second
    // command of group 3 writes true, 3, 1, the new state, then false.
    for (auto* g = mCommandGroups.First(); g != nullptr; g = mCommandGroups.Next(g)) {
      auto* twinGroup = twin->mCommandGroups.Find(g->key);
      auto* twinEntry = twinGroup != nullptr ? twinGroup->value.GetHead() : nullptr;
      int index = 0;
      for (auto* n = g->value.GetHead(); n != nullptr; n = n->next, ++index) {
        // The twin's group is walked in step with this one. Where the twin has no entry, the state
        // counts as different and is sent.
        const bool differs = twinEntry == nullptr || twinEntry->value.mEnabled != n->value.mEnabled;
        if (differs) {
          s->Write(true);
          s->Write(static_cast<int>(g->key));
          s->Write(static_cast<int>(index));
          s->Write(n->value.mEnabled);
          if (twinEntry != nullptr) twinEntry->value.mEnabled = n->value.mEnabled;
          CountCommandChange();
        }
        if (twinEntry != nullptr) twinEntry = twinEntry->next;
      }
    }
    s->Write(false);
    mCommandStateChanged = false;
  }
}

// Everything else: traffic phase, switches, contents, persons, hose, burning,
// lights, player, current action, parent house and contamination.
void EGenericObject::WriteNetStatus(NetRecordWriter& out, EGenericObject* twin, const NetPlan& p) {
  MemoryArchive* s = out.mStream;
  auto item = [&out](bool present) { return out.Item(present); };
  if (item(mTrafficPhase != twin->mTrafficPhase)) {
    s->Write(static_cast<int>(mTrafficPhase));
    twin->mTrafficPhase = mTrafficPhase;
  }
  // The order of these pairs is the order in the record. A pair added here needs its read at the
  // same place in ReadNetStatus, otherwise the items after it shift.
  for (auto [mine, theirs] : {std::pair<bool*, bool*>{&mSelectable, &twin->mSelectable},
                              std::pair<bool*, bool*>{&mCanDive, &twin->mCanDive},
                              std::pair<bool*, bool*>{&mHydrantInUse, &twin->mHydrantInUse},
                              std::pair<bool*, bool*>{&mCollision, &twin->mCollision}})
    if (item(*mine != *theirs)) {
      s->Write(*mine);
      *theirs = *mine;
    }
  if (item(p.contentsDue)) {
    s->Write(static_cast<int>(mContents.GetCount()));
    for (int i = 0; i < mContents.GetCount(); ++i) s->Write(static_cast<int>(mContents[i]));
    twin->mContents = mContents;
  }
  // A loop of its own because the contents lie between the two sets of switches in the record.
  for (auto [mine, theirs] : {std::pair<bool*, bool*>{&mHasBlockedPerson, &twin->mHasBlockedPerson},
                              std::pair<bool*, bool*>{&mInsideWater, &twin->mInsideWater}})
    if (item(*mine != *theirs)) {
      s->Write(*mine);
      *theirs = *mine;
    }
  for (auto [mine, theirs] : {std::pair<int32_t*, int32_t*>{&mCarriedPersonID, &twin->mCarriedPersonID},
                              std::pair<int32_t*, int32_t*>{&mPulledObjectID, &twin->mPulledObjectID}})
    if (item(*mine != *theirs)) {
      s->Write(static_cast<int>(*mine));
      *theirs = *mine;
    }
  if (item(p.hose != p.twinHose)) {
    s->Write(static_cast<int>(p.hose));
    twin->mFireHose = mFireHose;
  }
  if (item(mBurnStatus != twin->mBurnStatus)) {
    s->Write(static_cast<int>(mBurnStatus));
    twin->mBurnStatus = mBurnStatus;
  }
  if (item(mFireSignalOn != twin->mFireSignalOn)) {
    s->Write(mFireSignalOn);
    twin->mFireSignalOn = mFireSignalOn;
  }
  // The presence bool is the whole message: no value follows, and the client deletes its lights on
  // seeing it.
  if (item(p.lightsRemoved)) twin->mLights = growarray<ObjectLight>();
  if (item(mLightChanges.GetCount() > 0)) {
    // mLightChanges is a flat run of pairs, light group then on or off, so six bytes are three
    // entries.
    const int entries = mLightChanges.GetCount() / 2;
    s->Write(static_cast<int>(entries));
    for (int i = 0; i < entries; ++i) {
      s->Write(static_cast<char>(mLightChanges[2 * i]));
      s->Write(mLightChanges[2 * i + 1] != 0);
    }
  }
  if (item(mPlayer != twin->mPlayer)) {
    s->Write(static_cast<int>(mPlayer));
    twin->mPlayer = mPlayer;
  }
  if (item(p.head != mReplicatedAction)) {
    s->Write(static_cast<unsigned char>(p.head));
    mReplicatedAction = p.head;
  }
  if (item(mParentHouseID != twin->mParentHouseID)) {
    s->Write(static_cast<int>(mParentHouseID));
    twin->mParentHouseID = mParentHouseID;
  }
  if (item(mContaminationEvent != twin->mContaminationEvent)) {
    s->Write(static_cast<int>(mContaminationEvent));
    twin->mContaminationEvent = mContaminationEvent;
  }
}

// ---------------------------------------------------------------- client

// Reads the items of a record: each behind its presence bool.
class NetRecordReader {
 public:
  explicit NetRecordReader(MemoryArchive* stream) : mStream(stream) {}
  // A failed read counts as absent, so a record that ends early leaves the remaining items
  // unchanged.
  bool Present() {
    bool flag = false;
    return mStream->Read(flag) != 0 && flag;
  }
  // The target is written only after a successful read and otherwise keeps its old value; callers
  // that ignore the result rely on this.
  bool Int(int32_t& target) {
    int v = 0;
    if (mStream->Read(v) == 0) return false;
    target = v;
    return true;
  }
  bool Bool(bool& target) { return mStream->Read(target) != 0; }

  MemoryArchive* const mStream;
};

// The record's items in the order written; a damaged item ends the record.
void EGenericObject::ReadNetUpdate(MemoryArchive* s) {
  if (s == nullptr) return;
  EActor::ReadNetUpdate(s);
  EGenericObject* twin = static_cast<EGenericObject*>(mStateTwin);
  NetRecordReader in(s);
  // The parts must run in the order written, since the stream has no marks to find an item by.
  // When one part fails the later ones are skipped, but what was already applied stays.
  if (ReadNetMotion(in, twin) && ReadNetState(in) && ReadNetCommands(in)) ReadNetStatus(in, twin);
}

bool EGenericObject::ReadNetMotion(NetRecordReader& in, EGenericObject* twin) {
  MemoryArchive* s = in.mStream;
  auto present = [&in] { return in.Present(); };
  auto readInt = [&in](int32_t& target) { return in.Int(target); };
  if (present()) readInt(mCarrierID);
  if (present()) readInt(mContainerID);
  if (IsMovable()) {
    if (present()) s->Read(mCurrentSpeed);
    if (present()) {
      int32_t first = 0;
      ERouterPath window;
      // A damaged window ends the record, because the place where the next item starts is then
      // unknown.
      if (!readInt(first) || first < 0 || !window.SerializeFrom(*s)) {
        LogPrintf("?Object %d: network record holds a damaged route window", mID);
        return false;
      }
      if (twin != nullptr && twin->mRoutePath != nullptr) twin->mRoutePath->CopyFrom(window);
      if (mRoutePath != nullptr) {
        // The window replaces the route from node first on: with 10 nodes and first 6, the route
        // is cut at 6 and the window joined there. When first is not below the node count nothing
        // is cut and the window is just added.
        if (first < mRoutePath->GetNodeCount()) mRoutePath->Truncate(first);
        mRoutePath->Append(window, false);
      }
    }
    if (present()) {
      VisVector_cl position;
      if (s->ReadCompactPosition(position) == 0) return false;
      // With a twin, the object steps to the position the previous record left there and the new
      // one waits in the twin. If the twin holds A and the record brings B, the object goes to A
      // and the twin to B, so the two assignments must stay in this order. The rotation below
      // works the same way.
      if (twin != nullptr) {
        mPosition = twin->mPosition;
        twin->mPosition = position;
      } else {
        mPosition = position;
      }
    }
    if (present()) {
      float four[4] = {0.0f, 0.0f, 0.0f, 1.0f};
      if (s->Read(four) == 0) return false;
      Quaternion q;
      q.x = four[0], q.y = four[1], q.z = four[2], q.w = four[3];
      const VisMatrix3x3_cl rotation = QuaternionToMatrix(q);
      if (twin != nullptr) {
        mRotation = twin->mRotation;
        twin->mRotation = rotation;
      } else {
        mRotation = rotation;
      }
    }
    if (present()) s->Read(mRoutePosition);
    if (present()) readInt(mPlacement);
  }
  return true;
}

bool EGenericObject::ReadNetState(NetRecordReader& in) {
  MemoryArchive* s = in.mStream;
  auto present = [&in] { return in.Present(); };
  auto readInt = [&in](int32_t& target) { return in.Int(target); };
  auto readBool = [&in](bool& target) { return in.Bool(target); };
  if (present()) {
    BLString name;
    if (!StreamStringDictionary::GetInstance()->Read(*s, name)) return false;
    // Both switches are read before SetAnimation because the restart switch is one of its
    // arguments.
    readBool(mAnimationSent);
    readBool(mAnimationRestart);
    SetAnimation(name, mAnimationRestart, true, false);
  }
  if (present()) {
    unsigned int flags = 0;
    if (s->Read(flags) == 0) return false;
    // The old flags are kept so that OnFlagsChanged can compare; by then mFlags already holds the
    // new ones.
    const int32_t old = mFlags;
    mFlags = static_cast<int32_t>(flags);
    OnFlagsChanged(mFlags, old);
  }
  if (present()) readBool(mRouteMoving);
  if (present()) {
    readInt(mLinkedPersonID);
    const SceneLink& link = GetSceneLink();
    // Both hooks must be set before either is called; a removal without the matching add would
    // leave the object out of the router.
    if (link.routerRemove != nullptr && link.routerAdd != nullptr && mRouterRegistered) {
      link.routerRemove(this);
      link.routerAdd(this);
    }
  }
  if (present()) {
    int32_t count = 0;
    // The count is checked before the list is cleared, so a refused count leaves the old list in
    // place. If an id fails later, the list holds the ids read so far.
    if (!ReadCount(s, count, kMaxRecordIds, 32, mID, "carried objects")) return false;
    mCarriedObjects.Clear();
    for (int32_t i = 0; i < count; ++i) {
      int32_t id = 0;
      if (!readInt(id)) return false;
      mCarriedObjects.Append(id);
    }
  }
  return true;
}

bool EGenericObject::ReadNetCommands(NetRecordReader& in) {
  MemoryArchive* s = in.mStream;
  auto present = [&in] { return in.Present(); };
  auto readInt = [&in](int32_t& target) { return in.Int(target); };
  auto readBool = [&in](bool& target) { return in.Bool(target); };
  if (present()) readBool(mCommandable);
  if (present()) readBool(mCanStopAction);
  const SceneLink& link = GetSceneLink();
  if (present()) {
    int32_t groups = 0;
    // A group takes at least 64 bits, its key and its command count, even when it has no commands.
    if (!ReadCount(s, groups, kMaxRecordGroups, 64, mID, "command groups")) return false;
    mCommandGroups.Clear();
    CountCommandChange();
    for (int32_t g = 0; g < groups; ++g) {
      int32_t group = 0, count = 0;
      if (!readInt(group) || !ReadCount(s, count, kMaxRecordCommands, 33, mID, "commands")) return false;
      list<AssignedCommand> entries;
      for (int32_t i = 0; i < count; ++i) {
        BLString name;
        bool enabled = false;
        // A zero result from the name read ends the record only when no bytes are left; otherwise
        // reading goes on with the enabled state.
        if (s->Read(name) == 0 && s->GetBytesLeft() <= 0) return false;
        if (!readBool(enabled)) return false;
        GameCommand* command = link.findCommand != nullptr ? link.findCommand(name.Text()) : nullptr;
        // An unknown command is dropped only after its state has been read, so the stream stands
        // at the next entry.
        if (command == nullptr) continue;
        AssignedCommand entry;
        entry.mCommand = command;
        entry.mEnabled = enabled;
        entries.Append(entry);
      }
      // When a key comes twice, the first group is kept.
      if (mCommandGroups.Find(group) == nullptr) mCommandGroups.Insert(group, entries);
    }
  }
  if (present()) {
    // The loop normally ends at the closing false. The guard caps it at 1024 times 256, or 262144
    // entries, should a damaged stream keep yielding true.
    for (int guard = 0; guard < kMaxRecordCommands * kMaxRecordGroups; ++guard) {
      bool more = false;
      if (s->Read(more) == 0 || !more) break;
      int32_t group = 0, index = 0;
      bool enabled = false;
      if (!readInt(group) || !readInt(index) || !readBool(enabled)) return false;
      auto* node = mCommandGroups.Find(group);
      auto* entry = node != nullptr ? node->value.GetHead() : nullptr;
      for (int i = 0; entry != nullptr && i < index; ++i) entry = entry->next;
      // An index past the end has walked to null and is ignored. A negative one leaves the loop at
      // the head entry, so it needs its own test or it would switch the first command.
      if (entry != nullptr && index >= 0) entry->value.mEnabled = enabled;
      CountCommandChange();
    }
  }
  return true;
}

bool EGenericObject::ReadNetStatus(NetRecordReader& in, EGenericObject* twin) {
  MemoryArchive* s = in.mStream;
  auto present = [&in] { return in.Present(); };
  auto readInt = [&in](int32_t& target) { return in.Int(target); };
  auto readBool = [&in](bool& target) { return in.Bool(target); };
  if (present()) {
    readInt(mTrafficPhase);
    SetTrafficLightPhaseDisplay(mTrafficPhase);
  }
  if (present()) readBool(mSelectable);
  if (present()) readBool(mCanDive);
  if (present()) readBool(mHydrantInUse);
  if (present()) {
    // Starts from the current value, so a failed read looks like no change and leaves the grid
    // alone.
    bool collision = mCollision;
    readBool(collision);
    if (twin != nullptr) twin->mCollision = collision;
    // Grid membership follows the switch: the actor is added or removed only when the value really
    // changes, which avoids adding it twice.
    if (collision != mCollision) {
      mCollision = collision;
      if (gScene != nullptr) {
        if (collision)
          gScene->GetSceneGrid().AddActor(this);
        else
          gScene->GetSceneGrid().RemoveActor(this, true);
      }
    }
  }
  if (present()) {
    int32_t count = 0;
    if (!ReadCount(s, count, kMaxRecordIds, 32, mID, "contents")) return false;
    mContents = growarray<int32_t>();
    for (int32_t i = 0; i < count; ++i) {
      int32_t id = 0;
      if (!readInt(id)) return false;
      mContents.Add(id);
    }
  }
  if (present()) readBool(mHasBlockedPerson);
  if (present()) readBool(mInsideWater);
  if (present()) readInt(mCarriedPersonID);
  if (present()) {
    int32_t id = -1;
    // The pull offset is taken from the current poses, so this relies on ReadNetMotion having
    // already applied this object's position and rotation.
    if (readInt(id)) SetPulledObject(id);
  }
  if (present()) {
    int32_t id = -1;
    // An id of -1 gives null, which is how the client lets go of a hose.
    if (readInt(id)) mFireHose = FindFireHose(id);
  }
  if (present()) {
    int32_t status = mBurnStatus;
    // The status goes through SetModelVariant instead of straight into the field, so the model is
    // changed with it.
    if (readInt(status)) SetModelVariant(status, false);
  }
  if (present()) {
    bool on = false;
    if (readBool(on)) SetFireSignal(on);
  }
  // This comes before the light switches, so a record with both deletes the lights first and
  // applies the switches afterwards.
  if (present()) DeleteLights();
  if (present()) {
    int32_t count = 0;
    // An entry is 9 bits: 8 for the group and one for its state.
    if (!ReadCount(s, count, kMaxRecordLights, 9, mID, "light switches")) return false;
    for (int32_t i = 0; i < count; ++i) {
      char kind = 0;
      bool on = false;
      if (s->Read(kind) == 0 || !readBool(on)) return false;
      // The cast keeps groups above 127 positive: where char is signed, 200 arrives as -56 and
      // becomes 200 again.
      EnableLightGroup(static_cast<unsigned char>(kind), on);
    }
  }
  if (present()) {
    int32_t player = 0;
    if (readInt(player)) {
      mPlayer = player;
      // The twin takes the player too, so both copies agree as soon as the record is read.
      if (twin != nullptr) twin->mPlayer = player;
    }
  }
  if (present()) {
    unsigned char head = 0;
    if (s->Read(head) != 0) {
      mReplicatedAction = head;
      const unsigned char findPath = ClassIdOf("EActionFindPath");
      // The two activity flags are derived from the class id, not sent. A path search sets both, a
      // move only the first. The test against 0 keeps an idle object from matching when there is
      // no class table and ClassIdOf gives 0.
      mMoveActionActive = head != 0 && (head == findPath || head == ClassIdOf("EActionMove"));
      mFindPathActive = head != 0 && head == findPath;
    }
  }
  if (present()) readInt(mParentHouseID);
  if (present()) readInt(mContaminationEvent);
  return true;
}
