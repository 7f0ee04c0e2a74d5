// EGenericObject: the queries of the action queue, the recording of pushed
// actions, and the movement planner that turns a request to go somewhere
// into legs: on the ground, over bridges between banks, out of one open
// house and into another.
#include <algorithm>
#include <cstring>

#include "actions/eaction.h"
#include "actions/eactionclasstable.h"
#include "actions/eactioncreator.h"
#include "actions/eactioncrossbridge.h"
#include "actions/eactionenterhouse.h"
#include "actions/eactionleavehouse.h"
#include "actions/eactionfindpath.h"
#include "actions/eactionmove.h"
#include "actions/eactionwait.h"
#include "baselib/console/console.h"
#include "baselib/core/classcreator.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/textutil.h"
#include "units/eperson.h"
#include "world/ebridgeinstallpoint.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/objecttrace.h"
#include "world/scenelink.h"

namespace {

// Class names compare without regard to case; the same text is the same name.
bool NameIs(const EAction* action, const char* className) {
  // A null action or class name never matches, so callers can pass the head of an empty queue
  // without checking it first.
  if (action == nullptr || className == nullptr) return false;
  const char* name = action->GetClassName();
  if (name == className) return true;
  if (name == nullptr) name = "";
  // Folding keeps the length: names of other lengths differ. Most asks are of
  // other names, which share the prefix of every action class.
  if (std::strlen(name) != std::strlen(className)) return false;
  // The bytes both share fold alike; the first other one decides unless it
  // differs by case only.
  while (*name == *className && *name != '\0') {
    ++name;
    ++className;
  }
  // Reaching here with equal characters means both strings ended together. Otherwise a pair such
  // as "abX" and "abY" is settled by one folded character, and only a difference in case goes on
  // to the full comparison of the tails.
  if (*name == *className) return true;
  if (BLToLower(static_cast<unsigned char>(*name)) != BLToLower(static_cast<unsigned char>(*className))) return false;
  return BLStrICmp(name, className) == 0;
}

bool IsMovement(const EAction* action) {
  return NameIs(action, EActionFindPath::kClassName) || NameIs(action, EActionMove::kClassName);
}

// How many queued actions run before legs pushed with the mode.
int ActionsBefore(int mode, int count) {
  // With four actions queued, appending gives 4, inserting after the first gives 1 and inserting
  // before the last gives 3. An empty queue gives 0 for each of them, never -1.
  switch (mode) {
    case ACTION_APPEND:
    case ACTION_REPLACEFIRST: return count;
    case ACTION_INSERTAFTERFIRST: return count > 0 ? 1 : 0;
    case ACTION_INSERTBEFORELAST: return count > 0 ? count - 1 : 0;
    default: return 0;
  }
}

// The kinds are those PushPlannedMoves switches on: 1 goes to a point, 2 goes to an object, 3
// enters a house, 4 leaves one, 5 crosses a bridge. Kind 5 also needs bridge, and kind 2 reads
// targetKind and extra; callers set these on the returned leg.
EGenericObject::MoveLeg Leg(int kind, const VisVector_cl& point, EGenericObject* object = nullptr) {
  EGenericObject::MoveLeg leg;
  leg.kind = kind;
  leg.point = point;
  leg.object = object;
  return leg;
}

}  // namespace

// ---------------------------------------------------------------- queue queries

bool EGenericObject::IsCurrentAction(const char* className) const {
  return NameIs(mActions.GetHead(), className);
}

bool EGenericObject::IsNextAction(const char* className) const { return NameIs(mActions.GetNext(), className); }

bool EGenericObject::HasAction(const char* className) const {
  for (auto* n = mActions.GetActions().GetHead(); n != nullptr; n = n->next)
    if (NameIs(n->value, className)) return true;
  return false;
}

bool EGenericObject::IsReplicatedWaiting() const {
  // The class id is looked up on the first call and kept for later ones. An mReplicatedAction of 0
  // stands for no action and is ruled out before the ids are compared.
  static const unsigned char waitId = EActionRegisterClass(EActionWait::kClassName);
  return mReplicatedAction != 0 && mReplicatedAction == waitId;
}

bool EGenericObject::HeadInterruptible() const {
  const EAction* head = mActions.GetHead();
  // An empty queue counts as interruptible, since nothing is running that could object.
  return head == nullptr || head->IsInterruptible();
}

bool EGenericObject::CanStopAction() const {
  // A client answers from the stored flag and does not consult its own queue; otherwise the head
  // action decides.
  if (GetSceneLink().IsClient()) return mCanStopAction;
  return HeadInterruptible();
}

void EGenericObject::ClearActions() {
  // The actions are ended while they are still in the list; after Clear there would be none left
  // to end.
  mActions.EndAll(true);
  mActions.Clear();
}

void EGenericObject::RecordAction(int mode, EAction* action) {
  if (!mRecording || mRecordStream == nullptr || action == nullptr) return;
  Archive& archive = *mRecordStream;
  // The order of these writes is the record format: tag, class name, mode, object id, then the
  // action's own data. ReplayActionRecord must read the same order with the same types, so change
  // both together.
  archive.Write("action");
  archive.Write(action->GetClassName());
  archive.Write(int(mode));
  archive.Write(int(mID));
  action->SerializeTo(archive);
}

EAction* ReplayActionRecord(Archive& archive) {
  BLString className;
  int mode = 0, id = -1;
  // The "action" tag is not read here, so the caller must already have consumed it and left the
  // archive at the class name.
  if (archive.Read(className) == 0 || archive.Read(mode) == 0 || archive.Read(id) == 0) {
    LogPrintf("?Action record cut off");
    return nullptr;
  }
  EAction* action = CreateActionByName(className.Text());
  if (action == nullptr) {
    LogPrintf("?Action record of unknown class \"%s\"", className.Text());
    return nullptr;
  }
  // A missing owner is not rejected yet. The action's data is read first, so that the archive has
  // moved past it by the time the record is turned down.
  EGenericObject* owner = gScene != nullptr ? gScene->GetObject(id) : nullptr;
  if (!action->SerializeFrom(archive)) {
    LogPrintf("?Action record of %s for object %d is damaged", className.Text(), id);
    delete action;
    return nullptr;
  }
  if (owner == nullptr || mode < ACTION_APPEND || mode > ACTION_REPLACEFIRST) {
    LogPrintf("?Action record of %s: no object %d or mode %d out of range", className.Text(), id, mode);
    delete action;
    return nullptr;
  }
  // The qualified call runs the base class version even if the action's class overrides SetOwner.
  // The owner is set before the action enters the list.
  action->EAction::SetOwner(owner);
  // A refused action still belongs to this function and is deleted here. Once inserted it sits in
  // the owner's list, and the returned pointer is only a reference to it.
  if (!owner->GetActionList()->Insert(mode, action)) {
    delete action;
    return nullptr;
  }
  return action;
}

// ---------------------------------------------------------------- planning

VisVector_cl EGenericObject::PlanStartPoint(int mode, bool findPathOnly) const {
  VisVector_cl start = mPosition;
  // Only appended legs begin where the queued movement ends; the other modes plan from the present
  // position.
  if (mode != ACTION_APPEND) return start;
  for (auto* n = mActions.GetActions().GetHead(); n != nullptr; n = n->next) {
    const EAction* action = n->value;
    if (findPathOnly ? !NameIs(action, EActionFindPath::kClassName) : !IsMovement(action)) continue;
    const EActionInfo info = action->GetPlanInfo();
    // Later targets overwrite earlier ones, so the last one counts. With a find path to (10,0), a
    // wait and a move to (20,0) queued, the start is (20,0), or (10,0) when findPathOnly is set.
    if (info.hasTarget) start = info.target;
  }
  return start;
}

// Adds legs without clearing the list, which lets PlanMoveLegs put house legs before and after
// them. With a null list it only answers whether the route is complete. False means the legs stop
// short of a final leg to the target.
bool EGenericObject::PlanGroundLegs(const VisVector_cl& start, const VisVector_cl& target, std::vector<MoveLeg>* legs) {
  if (gScene == nullptr) {
    if (legs != nullptr) legs->push_back(Leg(1, target));
    return true;
  }
  SceneGrid& grid = gScene->GetSceneGrid();
  const Polygon& boundary = gScene->GetAreaPolygon();
  const uint8_t from = grid.GetRegionAt(start);
  // A target outside the area polygon takes the nearest region instead of the one at its own
  // position. An area without vertices sets no limit.
  const uint8_t to = boundary.GetVertexCount() == 0 || boundary.IsInside(target.x, target.y)
                         ? grid.GetRegionAt(target)
                         : grid.FindNearestRegion(target);
  // Region numbers from kRegionWater up are not banks that bridges are searched for. Those cases,
  // and two points on the same bank, get one plain leg.
  if (from >= SceneGrid::kRegionWater || to >= SceneGrid::kRegionWater || from == to) {
    if (legs != nullptr) legs->push_back(Leg(1, target));
    return true;
  }
  auto touches = [](const EBridgeInstallPoint* b, uint8_t region) {
    return b->mRegionA == region || b->mRegionB == region;
  };
  std::vector<EBridgeInstallPoint*> chain;
  EBridgeInstallPoint* direct = nullptr;
  bool complete = false;
  auto& bridges = gScene->mBridgeInstallPoints;
  // Each bridge at the starting bank is tried as the first link, and the search stops at the first
  // chain that reaches the target's bank.
  for (auto* n = bridges.First(); n != nullptr && !complete; n = bridges.Next(n)) {
    EBridgeInstallPoint* first = n->value;
    if (!touches(first, from)) continue;
    // A bridge touching both banks completes the chain at once if it is installed, so direct only
    // matters later for one that is not installed.
    if (touches(first, to)) direct = first;
    chain.assign(1, first);
    uint8_t region = from;
    while (chain.back()->mBridgeInstalled) {
      EBridgeInstallPoint* last = chain.back();
      // Crossing leads to the bridge's other bank. From bank 1, a bridge between 1 and 2 gives 2,
      // and the next one must touch 2.
      region = last->mRegionA == region ? last->mRegionB : last->mRegionA;
      if (region == to) {
        complete = true;
        break;
      }
      EBridgeInstallPoint* following = nullptr;
      for (auto* m = bridges.First(); m != nullptr && following == nullptr; m = bridges.Next(m)) {
        EBridgeInstallPoint* candidate = m->value;
        // Bridges already in the chain are left out. Without that the bridge just crossed would
        // match again, and the walk could go back and forth forever. The first match is taken,
        // with no return to try another.
        if (touches(candidate, region) && candidate->mBridgeInstalled &&
            std::find(chain.begin(), chain.end(), candidate) == chain.end())
          following = candidate;
      }
      if (following == nullptr) break;
      chain.push_back(following);
    }
  }
  if (!complete && direct != nullptr) chain.assign(1, direct);
  uint8_t region = from;
  for (EBridgeInstallPoint* bridge : chain) {
    VisVector_cl point;
    // The side the person arrives from picks the approach point, and region then moves to the far
    // bank for the next bridge. Two bridges in a complete chain give five legs: approach, cross,
    // approach, cross, target.
    if (region == bridge->mRegionA) {
      point = bridge->GetTargetPoint(this, TARGET_PONTON_BRIDGE, nullptr);
      region = bridge->mRegionB;
    } else {
      point = bridge->GetTargetPoint(this, TARGET_OPPOSITE_BRIDGE, nullptr);
      region = bridge->mRegionA;
    }
    if (legs != nullptr) {
      legs->push_back(Leg(1, point));
      MoveLeg cross = Leg(5, point);
      cross.bridge = bridge;
      legs->push_back(cross);
    }
  }
  // An empty chain means no bridge touches the starting bank; the target then gets a plain leg and
  // the plan counts as complete.
  if (complete || chain.empty()) {
    if (legs != nullptr) legs->push_back(Leg(1, target));
    return true;
  }
  return false;
}

// Returns whether the plan is complete, yet may fill legs even when it returns false, as for a
// locked house. A null list asks the question only.
bool EGenericObject::PlanMoveLegs(EGenericObject* floor, const VisVector_cl& target, int mode,
                                  std::vector<MoveLeg>* legs) {
  if (legs != nullptr) legs->clear();
  const VisVector_cl start = PlanStartPoint(mode, false);
  // Only persons can enter and leave houses, so other types are planned on the ground alone.
  if (mType != ACTOR_PERSON) return PlanGroundLegs(start, target, legs);
  if (gScene == nullptr) return PlanGroundLegs(start, target, legs);

  // The house of the target.
  EOpenHouse* t = nullptr;
  if (floor != nullptr && floor->mType == ACTOR_OPEN_HOUSE) {
    const std::vector<EGenericObject*> skip{this};
    // The trace runs from 50 above the target to 100 below it. A hit on the floor or on an object
    // whose parent is that house keeps the house; another house takes its place, and any other hit
    // or none means no house.
    EGenericObject* hit = TraceObjects(target + VisVector_cl(0, 0, 50.0f), target - VisVector_cl(0, 0, 100.0f), skip);
    if (hit == nullptr)
      t = nullptr;
    else if (hit != floor && hit->mParentHouseID != floor->mID)
      t = hit->mType == ACTOR_OPEN_HOUSE ? static_cast<EOpenHouse*>(hit) : nullptr;
    else
      t = static_cast<EOpenHouse*>(floor);
  } else if (floor != nullptr && floor->mType == ACTOR_PERSON) {
    t = gScene->GetOpenHouse(static_cast<EPerson*>(floor)->mEnteredHouseID);
  } else if (floor != nullptr && floor->mType == ACTOR_OBJECT) {
    t = floor->mParentHouseID != -1 ? gScene->GetOpenHouse(floor->mParentHouseID) : nullptr;
  }

  // The house the person is in when the new legs start.
  EOpenHouse* s = gScene->GetOpenHouse(static_cast<EPerson*>(this)->mEnteredHouseID);
  // The queue is played through up to the place where the legs go in. For a person in house 7 with
  // a leave and an enter of house 9 queued, appended legs start in house 9.
  int before = ActionsBefore(mode, mActions.GetCount());
  for (auto* n = mActions.GetActions().GetHead(); n != nullptr && before > 0; n = n->next, --before) {
    if (s != nullptr && NameIs(n->value, EActionLeaveHouse::kClassName))
      s = nullptr;
    else if (s == nullptr && NameIs(n->value, EActionEnterHouse::kClassName))
      s = gScene->GetOpenHouse(n->value->GetPlanInfo().houseId);
  }

  // The position asked for with true is the end that ground legs start from or arrive at. The one
  // asked for with false is where a person walks inside the house before leaving.
  auto entry = [](EOpenHouse* h) {
    VisVector_cl p;
    h->GetEntrancePosition(p, true);
    return p;
  };
  auto exitPoint = [](EOpenHouse* h) {
    VisVector_cl p;
    h->GetEntrancePosition(p, false);
    return p;
  };
  auto push = [&](int kind, const VisVector_cl& point, EGenericObject* object) {
    if (legs != nullptr) legs->push_back(Leg(kind, point, object));
  };

  if (s == nullptr) {
    if (t == nullptr) return PlanGroundLegs(start, target, legs);
    if (!t->HasGroundEntrance()) return false;
    if (t->IsLocked()) {
      if (legs == nullptr) return false;
      // A locked house still gets the walk to its entrance and the enter leg, but no leg to the
      // target inside, and the result stays false.
      if (!PlanGroundLegs(start, entry(t), legs)) return false;
      push(3, entry(t), t);
      return false;
    }
    PlanGroundLegs(start, entry(t), legs);
    push(3, entry(t), t);
    push(1, target, nullptr);
    return true;
  }
  // Here s is not null, so equality means both ends are in the same house and neither door nor
  // bridge is needed.
  if (s == t) {
    push(1, target, nullptr);
    return true;
  }
  if (!s->HasGroundEntrance()) return false;
  if (t == nullptr) {
    push(1, exitPoint(s), nullptr);
    push(4, exitPoint(s), s);
    // The ground route begins at the entrance of the house being left, not at start, which lies
    // inside it.
    return PlanGroundLegs(entry(s), target, legs);
  }
  if (!t->HasGroundEntrance()) return false;
  if (t->IsLocked()) {
    if (legs == nullptr) return false;
    push(1, exitPoint(s), nullptr);
    push(4, exitPoint(s), s);
    if (!PlanGroundLegs(entry(s), entry(t), legs)) return false;
    push(3, entry(t), t);
    return false;
  }
  push(1, exitPoint(s), nullptr);
  push(4, exitPoint(s), s);
  const bool ok = PlanGroundLegs(entry(s), entry(t), legs);
  push(3, entry(t), t);
  push(1, target, nullptr);
  return ok;
}

void EGenericObject::PushPlannedMoves(const std::vector<MoveLeg>& legs, int mode, bool direct) {
  auto pushLeg = [&](const MoveLeg& leg, int legMode) {
    switch (leg.kind) {
      case 1:
        if (direct)
          PushEActionMove(legMode, leg.point.x, leg.point.y, leg.point.z);
        else
          PushActionFindPath(legMode, leg.point.x, leg.point.y, leg.point.z);
        break;
      case 2:
        // An object leg without an object is dropped. A direct move fixes the object's point now,
        // while the find path action is handed the object itself.
        if (leg.object == nullptr) break;
        if (direct) {
          VisVector_cl p;
          leg.object->GetTargetPoint(p, this, leg.targetKind, nullptr);
          PushEActionMove(legMode, p.x, p.y, p.z);
        } else {
          PushActionFindPathToObject(legMode, leg.object, leg.targetKind, leg.extra);
        }
        break;
      case 3: PushActionEnterHouse(legMode, static_cast<EOpenHouse*>(leg.object)); break;
      case 4: PushActionLeaveHouse(legMode, static_cast<EOpenHouse*>(leg.object)); break;
      case 5: PushActionCrossBridge(legMode, leg.bridge); break;
      default: break;
    }
  };
  // Both modes insert at a fixed place, so each new leg lands ahead of the one before. Pushing C,
  // B, A leaves A, B, C in the queue.
  if (mode == ACTION_INSERT || mode == ACTION_INSERTAFTERFIRST) {
    for (auto it = legs.rbegin(); it != legs.rend(); ++it) pushLeg(*it, mode);
  } else if (mode == ACTION_INSERTBEFORELAST) {
    // Each leg goes right before the last action, so forward order holds: with X, L queued,
    // pushing A and then B gives X, A, B, L.
    for (const MoveLeg& leg : legs) pushLeg(leg, ACTION_INSERTBEFORELAST);
  } else {
    // Only the first leg uses the requested mode. Repeating it would let a later leg replace an
    // earlier one, so the rest are appended.
    for (size_t i = 0; i < legs.size(); ++i) pushLeg(legs[i], i == 0 ? mode : ACTION_APPEND);
  }
}

void EGenericObject::PushActionMove(int mode, const VisVector_cl& point, bool direct) {
  const std::vector<EGenericObject*> skip{this};
  EGenericObject* floor = TraceObjects(point + VisVector_cl(0, 0, 50.0f), point - VisVector_cl(0, 0, 100.0f), skip);
  PushActionMoveOntoFloor(mode, floor, point, direct);
}

void EGenericObject::PushActionMoveOntoFloor(int mode, EGenericObject* floor, const VisVector_cl& point, bool direct) {
  std::vector<MoveLeg> legs;
  PlanMoveLegs(floor, point, mode, &legs);
  // The planner's result is not needed here: legs of an incomplete plan are pushed too, and an
  // empty plan leaves the queue untouched.
  if (!legs.empty()) PushPlannedMoves(legs, mode, direct);
}

void EGenericObject::PushActionMoveToObject(int mode, EGenericObject* target, int kind, int extra) {
  if (target == nullptr) return;
  VisVector_cl point;
  target->GetTargetPoint(point, this, kind, nullptr);
  std::vector<MoveLeg> legs;
  if (kind == TARGET_FOLLOW) {
    const VisVector_cl start = PlanStartPoint(mode, true);
    if (gScene != nullptr) {
      SceneGrid& grid = gScene->GetSceneGrid();
      const uint8_t a = grid.GetRegionAt(start), b = grid.GetRegionAt(point);
      // Ground legs are needed only between two different banks. On the same bank the follow leg
      // alone does the work, and houses are not considered.
      if (a != b && a < SceneGrid::kRegionWater && b < SceneGrid::kRegionWater) {
        PlanGroundLegs(start, point, &legs);
      }
    }
    MoveLeg follow = Leg(2, point, target);
    follow.targetKind = TARGET_FOLLOW;
    legs.push_back(follow);
  } else if (PlanMoveLegs(target, point, mode, &legs) && !legs.empty() && legs.back().kind == 1) {
    // The final walk to a fixed point becomes a walk to the object, so the find path action
    // receives the target with its kind and extra. Plans that are incomplete or end otherwise are
    // pushed as they are.
    legs.back().kind = 2;
    legs.back().object = target;
    legs.back().targetKind = kind;
    legs.back().extra = extra;
  }
  PushPlannedMoves(legs, mode, false);
}

void EGenericObject::PushActionMoveOnGround(int mode, const VisVector_cl& point, bool direct) {
  std::vector<MoveLeg> legs;
  // Houses are left out of this plan, and an appended start point counts queued find path actions
  // only, not plain moves.
  PlanGroundLegs(PlanStartPoint(mode, true), point, &legs);
  PushPlannedMoves(legs, mode, direct);
}
