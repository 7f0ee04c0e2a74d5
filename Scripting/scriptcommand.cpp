// The command scripts' base class and the functions of Commands. The world's
// tests that the move planning combines answer from the world as it stands;
// those it does not yet keep answer "no".
#include "Scripting/scriptcommand.h"

#include <initializer_list>
#include <memory>

#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Game/screens.h"
#include "Scripting/commandscriptbinding.h"
#include "Scripting/scriptgame.h"
#include "Scripting/scripthandles.h"
#include "engine/math/visvector.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"

namespace ScriptApi {

// ---- CommandScript

CommandScript::CommandScript(const char* Class_, const char* Object_) : mCommand(nullptr), mOwner(true) {
  // The binding gets the two names as given, null included, and is moved into the command. A null
  // object name becomes an empty command name.
  auto hooks = std::make_unique<CommandScriptBinding>(Class_, Object_);
  mCommand = new GameCommand(BLString(Object_ != nullptr ? Object_ : ""), std::move(hooks), true);
}

// A copy shares the bare pointer, so it may be used only while the owning object lives. With
// mOwner false its destructor leaves the command alone.
CommandScript::CommandScript(const CommandScript& other) : mCommand(other.mCommand), mOwner(false) {}

CommandScript::~CommandScript() {
  if (mOwner) delete mCommand;
  mCommand = nullptr;
}

// An owner ignores the assignment. Taking the other pointer would lose its own command undeleted
// and leave two owners to delete the same one. A non-owner simply refers to the other's command
// from then on.
CommandScript& CommandScript::operator=(const CommandScript& other) {
  if (!mOwner && this != &other) mCommand = other.mCommand;
  return *this;
}

void CommandScript::SetBitmapName(const char*) {}
void CommandScript::SetActionCursor(const char*) {}
void CommandScript::SetIcon(const char* Name) {
  if (mCommand != nullptr) mCommand->SetIcon(Name);
}
void CommandScript::SetCursor(const char* Name) {
  if (mCommand != nullptr) mCommand->SetCursor(Name);
}
void CommandScript::SetCommandName(const char* Name) {
  if (mCommand != nullptr) mCommand->SetCommandName(Name);
}

// Each use defines one setter that overwrites a single field of the command. The first argument
// must match a method declared in the class, and the macro is undefined after the last use so that
// it does not leak into later code.
#define KV4_COMMAND_SETTER(Name, Type, field)         \
  void CommandScript::Name(Type value) {              \
    if (mCommand != nullptr) mCommand->field = value; \
  }
KV4_COMMAND_SETTER(SetInfotextVisible, bool, mInfotextVisible)
KV4_COMMAND_SETTER(SetValidTargets, int, mValidTargets)
KV4_COMMAND_SETTER(SetDoubleClickable, bool, mDoubleClickable)
KV4_COMMAND_SETTER(SetActivationByLeftClick, bool, mActivationByLeftClick)
KV4_COMMAND_SETTER(SetGroupID, int, mGroupId)
KV4_COMMAND_SETTER(SetGroupLeader, bool, mGroupLeader)
KV4_COMMAND_SETTER(SetRestrictions, int, mRestrictions)
KV4_COMMAND_SETTER(SetRestrictions2, int, mRestrictions2)
KV4_COMMAND_SETTER(SetHighlightingEnabled, bool, mHighlightingEnabled)
KV4_COMMAND_SETTER(SetKeepAsCurrentCommand, bool, mKeepAsCurrentCommand)
KV4_COMMAND_SETTER(SetDeselectCaller, bool, mDeselectCaller)
KV4_COMMAND_SETTER(SetPossibleExists, int, mPossibleExists)
KV4_COMMAND_SETTER(SetPossibleEquipment, int, mPossibleEquipment)
KV4_COMMAND_SETTER(SetPossibleCallers, int, mPossibleCallers)
KV4_COMMAND_SETTER(SetNeedsCarWithFlagSet, int, mNeedsCarWithFlagSet)
KV4_COMMAND_SETTER(SetPriority, int, mPriority)
KV4_COMMAND_SETTER(SetSelfClickActivation, bool, mSelfClickActivation)
#undef KV4_COMMAND_SETTER

void CommandScript::SetNeedsConnectedHose(CommandFirehoseNeed NeedsHose_) {
  if (mCommand != nullptr) mCommand->mNeedsConnectedHose = NeedsHose_;
}

// Adds bits to the mask and keeps the others, whereas SetRestrictions replaces the whole mask.
// With a mask of 5, adding 2 gives 7, and removing 4 from that gives 3.
void CommandScript::AddRestriction(CommandRestriction Restriction_) {
  if (mCommand != nullptr) mCommand->mRestrictions |= Restriction_;
}
void CommandScript::RemoveRestriction(CommandRestriction Restriction_) {
  if (mCommand != nullptr) mCommand->mRestrictions &= ~static_cast<int>(Restriction_);
}
int CommandScript::GetRestrictions() const { return mCommand != nullptr ? mCommand->mRestrictions : 0; }
// The second mask has its own enum and field, so the same bit value in the two masks stands for
// two separate restrictions.
void CommandScript::AddRestriction2(CommandRestriction2 Restriction_) {
  if (mCommand != nullptr) mCommand->mRestrictions2 |= Restriction_;
}
void CommandScript::RemoveRestriction2(CommandRestriction2 Restriction_) {
  if (mCommand != nullptr) mCommand->mRestrictions2 &= ~static_cast<int>(Restriction_);
}
int CommandScript::GetRestrictions2() const { return mCommand != nullptr ? mCommand->mRestrictions2 : 0; }

// ---- Commands

namespace {

// The caller can move at the point at all.
bool SpeedTest(EGenericObject* caller, const VisVector_cl& point) { return caller->GetSpeedFactor(point) > 0.0f; }

// An object the caller may stand on: not blocked for movement.
bool AdmitsStanding(EGenericObject* object) { return !object->IsFlagSet(OF_BLOCKED); }

// Without a scene there is no water, so a boat's move is refused. The last argument is the same
// one that Game::IsWater passes on as ignoreHeight_.
bool IsWaterAt(const VisVector_cl& point) {
  return gScene != nullptr && gScene->GetSceneGrid().IsWater(point.x, point.y, point.z, true);
}

// An open house a unit may go into: a ground-level entrance, not locked.
bool IsUsable(EOpenHouse* house) { return house != nullptr && house->HasGroundEntrance() && !house->IsLocked(); }

Vector ToCommandVector(const VisVector_cl& v) { return Vector(v.x, v.y, v.z); }

// The caller must have made sure that the house is not null and has a ground entrance, since
// neither is tested here. CheckMoveConditions does so through IsUsable or HasGroundEntrance.
Vector EntranceOf(EOpenHouse* house) {
  VisVector_cl entrance;
  house->GetEntrancePosition(entrance, true);
  return ToCommandVector(entrance);
}

// The type is tested before the cast, so null and actors of other kinds both come back as null.
// Callers can therefore use the result directly as a condition.
EOpenHouse* ValidOpenHouse(EActor* actor) {
  return actor != nullptr && actor->mType == ACTOR_OPEN_HOUSE ? static_cast<EOpenHouse*>(actor) : nullptr;
}

// Whether a squad vehicle of one of the types has the free passenger and transport places.
bool FreeSquadVehicle(std::initializer_list<VehicleType> types, int passengers, int transports) {
  // The types are asked one by one and the first match ends the search. Both kinds of places must
  // be free in the same vehicle.
  for (VehicleType type : types)
    if (Game::ExistsFreeSquadVehicle(type, passengers, transports)) return true;
  return false;
}

}  // namespace

namespace Commands {

// The plan starts as MOVE_ABORT, and a branch changes the mode only when its tests pass, so a
// combination that no branch handles stays refused. The cases go from callers that are not
// persons, through persons in a car and persons in a house, to persons outside.
MoveResult CheckMoveConditions(GameObject* Caller, Actor* Target, int ChildID) {
  MoveResult result;
  result.Mode = MOVE_ABORT;
  result.UnInstall = false;
  result.BasketDown = false;
  // This return comes before Target is filled in, so a caller should look at Mode first.
  if (Caller == nullptr || !Caller->IsValid()) return result;
  EGenericObject* caller = Caller->GetObject();
  VisVector_cl point;
  // The point comes from the screens and not from Target, so the speed tests below concern this
  // point even when an actor was hit.
  screens::CommandTargetPosition(point);
  result.Target = ToCommandVector(point);
  // An invalid target handle counts as no target, which makes the order a move to bare ground.
  EActor* target = Target != nullptr && Target->IsValid() ? Target->GetActor() : nullptr;
  EGenericObject* targetObject =
      target != nullptr && IsModelActorType(target->mType) ? static_cast<EGenericObject*>(target) : nullptr;
  (void)ChildID;

  // Vehicles and other callers that are not persons get no house modes. An open house as target
  // matches neither branch and stays refused.
  if (caller->mType != ACTOR_PERSON) {
    if (target == nullptr) {
      if (SpeedTest(caller, point)) result.Mode = MOVE_TO_POSITION;
    } else if (targetObject != nullptr && targetObject->mType == ACTOR_OBJECT) {
      if (AdmitsStanding(targetObject) && SpeedTest(caller, point)) result.Mode = MOVE_TO_POSITION;
    }
    if (caller->mType == ACTOR_VEHICLE) {
      // Runs after the general tests and can only withdraw a move they allowed.
      const int type = static_cast<EVehicle*>(caller)->GetVehicleType();
      // The boats go on water only.
      if ((type == VT_FIREFIGHTERS_FLB || type == VT_FIREFIGHTERS_FMB) && !IsWaterAt(point)) result.Mode = MOVE_ABORT;
    }
    return result;
  }

  auto* person = static_cast<EPerson*>(caller);
  if (person->GetEnteredCarID() != -1) return result;  // in a car
  // With no scene, or an id that leads to no open house, the person is treated as standing
  // outside.
  EOpenHouse* inside = gScene != nullptr && person->mEnteredHouseID >= 0
                           ? ValidOpenHouse(gScene->GetOpenHouse(person->mEnteredHouseID))
                           : nullptr;
  if (inside != nullptr) {
    // The target is the house the person is already in, so no house is left or entered and no
    // entrance is needed.
    if (target == inside) {
      result.Mode = MOVE_TO_POSITION;
      return result;
    }
    // Leaving asks only for a ground entrance. A lock does not hold the person inside, while
    // entering another house goes through IsUsable, which refuses a locked one.
    if (!inside->HasGroundEntrance()) return result;
    result.LeaveHouse = OpenHouse(inside);
    if (target == nullptr) {
      result.Mode = MOVE_HOUSE_TO_POSITION;
      result.Intermediate1 = EntranceOf(inside);
    } else if (EOpenHouse* other = ValidOpenHouse(target)) {
      if (IsUsable(other)) {
        result.Mode = MOVE_HOUSE_TO_HOUSE;
        result.EnterHouse = OpenHouse(other);
        // The way leads from the entrance of the house being left to that of the house being
        // entered. Target keeps the clicked point here.
        result.Intermediate1 = EntranceOf(inside);
        result.Intermediate2 = EntranceOf(other);
      }
    } else if (targetObject != nullptr && targetObject->mType == ACTOR_OBJECT) {
      if (AdmitsStanding(targetObject) && SpeedTest(caller, point)) {
        result.Mode = MOVE_HOUSE_TO_POSITION;
        result.Intermediate1 = EntranceOf(inside);
      }
    }
    // LeaveHouse was set before the outcome was known. It is emptied again so that a refused plan
    // names no house to leave.
    if (result.Mode == MOVE_ABORT) result.LeaveHouse = OpenHouse();
    return result;
  }

  if (target == nullptr) {
    if (SpeedTest(caller, point)) result.Mode = MOVE_TO_POSITION;
  } else if (EOpenHouse* house = ValidOpenHouse(target)) {
    if (IsUsable(house)) {
      result.Mode = MOVE_INTO_HOUSE;
      // The walk ends at the entrance, so it replaces the clicked point.
      result.Target = EntranceOf(house);
      result.EnterHouse = OpenHouse(house);
    }
  } else if (targetObject != nullptr && targetObject->mType == ACTOR_OBJECT) {
    if (AdmitsStanding(targetObject) && SpeedTest(caller, point)) result.Mode = MOVE_TO_POSITION;
  }
  return result;
}

// Tells whether some squad vehicle in the scene could take the caller, not whether a certain car
// can. Contamination is decided first, then the FMB that is open to any person, and last the types
// that suit the person's own type.
bool IsEnterCarPossible(GameObject* Caller) {
  if (Caller == nullptr || !Caller->IsValid() || Caller->GetObject()->mType != ACTOR_PERSON) return false;
  auto* person = static_cast<EPerson*>(Caller->GetObject());
  // The lookup can give null although the id is set. The flags below therefore use the ids, and a
  // companion needs a place even when not found; the pointers serve only the contamination test.
  EPerson* led = gScene != nullptr && person->mLinkedPersonID != -1 ? gScene->GetPerson(person->mLinkedPersonID) : nullptr;
  EPerson* carried =
      gScene != nullptr && person->mCarriedPersonID != -1 ? gScene->GetPerson(person->mCarriedPersonID) : nullptr;
  const bool linked = person->mLinkedPersonID != -1;
  const bool carrying = person->mCarriedPersonID != -1;
  const bool along = linked || carrying;
  const bool squad = person->GetRole() == ROLE_SQUAD;
  // A contaminated squad member takes a transport place instead of a passenger seat: one when
  // alone, two with a companion.
  if (squad && person->IsContaminated()) return FreeSquadVehicle({VT_FIREFIGHTERS_DEKONP}, 0, along ? 2 : 1);
  // A contaminated companion sends both to the same vehicle type, again on two transport places.
  if (squad && ((led != nullptr && led->IsContaminated()) || (carried != nullptr && carried->IsContaminated())))
    return FreeSquadVehicle({VT_FIREFIGHTERS_DEKONP}, 0, 2);
  if (FreeSquadVehicle({VT_FIREFIGHTERS_FMB}, 1, along ? 1 : 0)) return true;
  // The firefighter cases fall through, each adding its own vehicle before the shared ones.
  // PT_FIREFIGHTER_ABC, for example, tries DEKONP, then DLK, RW, TLF and LPF, then GTF. The order
  // of the cases is therefore part of the logic, and a new case must not be put between them.
  switch (Person(person).GetPersonType()) {
    case PT_ENGINEER: return FreeSquadVehicle({VT_THW_FGRI_EKW, VT_THW_FGRT_BH}, 1, 0);
    case PT_FIREFIGHTER_NORMAL:
    case PT_FIREFIGHTER_MASK:
      if (along) return false;
      if (FreeSquadVehicle({VT_FIREFIGHTERS_GTF}, 1, 0)) return true;
      [[fallthrough]];
    case PT_FIREFIGHTER_ABC:
      if (along) return false;
      if (FreeSquadVehicle({VT_FIREFIGHTERS_DEKONP}, 1, 0)) return true;
      [[fallthrough]];
    case PT_DIVER:
      if (along) return false;
      if (FreeSquadVehicle({VT_FIREFIGHTERS_DLK, VT_FIREFIGHTERS_RW, VT_FIREFIGHTERS_TLF, VT_FIREFIGHTERS_LPF}, 1, 0))
        return true;
      return FreeSquadVehicle({VT_FIREFIGHTERS_GTF}, 1, 0);
    case PT_SHOOTER: return !linked && FreeSquadVehicle({VT_POLICE_SW, VT_POLICE_MTW, VT_POLICE_PHC}, 1, 0);
    case PT_SHARPSHOOTER: return FreeSquadVehicle({VT_POLICE_SW, VT_POLICE_PHC}, 1, 0);
    case PT_PSYCHOLOGIST:
    case PT_POLICEMEN: return FreeSquadVehicle({VT_POLICE_SW, VT_POLICE_MTW, VT_POLICE_PHC, VT_POLICE_STW}, 1, 0);
    case PT_SCOUT: return FreeSquadVehicle({VT_POLICE_SW, VT_POLICE_MTW, VT_POLICE_PHC}, 1, 0);
    case PT_DOCTOR:
      return FreeSquadVehicle({VT_AMBULANCE_ITW, VT_AMBULANCE_NEF, VT_AMBULANCE_RHC, VT_AMBULANCE_RTW}, 1, 0);
    case PT_PARAMEDIC:
      // The passenger seat and the transport place must be free in the same vehicle, and the ITW
      // is not asked for here.
      if (carrying) return FreeSquadVehicle({VT_AMBULANCE_RHC, VT_AMBULANCE_RTW}, 1, 1);
      return FreeSquadVehicle({VT_AMBULANCE_ITW, VT_AMBULANCE_RHC, VT_AMBULANCE_RTW}, 1, 0);
    // A linked person takes a transport place besides the leader's seat.
    case PT_LEADERRESCUEDOG: return FreeSquadVehicle({VT_AMBULANCE_RHF}, 1, linked ? 1 : 0);
    default: return false;
  }
}

}  // namespace Commands

}  // namespace ScriptApi
