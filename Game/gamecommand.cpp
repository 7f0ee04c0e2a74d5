/*
 * Registers a game command, finds its icons and cursor, and decides who may give it and what it
 * may be aimed at. CheckPossible judges the caller, CheckTarget the target; both run the cheap
 * tests on masks, flags and mission counters first and ask the command's hooks last. PushActions
 * and PushActionsWithPosition repeat none of these tests and hand straight over to the hooks, so
 * callers have to check beforehand.
 */
#include "Game/gamecommand.h"

#include "Game/emission.h"
#include "Game/gamecommandmanager.h"
#include "app/profilingrows.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "engine/core/vision.h"
#include "gfx/bitmapmanager.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"

namespace {

constexpr int32_t kHydrantVehicleType = 200;
constexpr int kDrowningRole = 4;
constexpr int kAnimalRole = 5;

// Raised before use, so the first registration gets 1, and each BindHooks call takes a new number.
int gNextRegistrationId = 0;

bool FileExists(const BLWString& name) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  return fs != nullptr && fs->Exists(name);
}

void Preload(const BLWString& name) {
  if (!Vision::IsInitialized() || BitmapManager::IsDestroyed()) return;
  if (BitmapManager* bitmaps = BitmapManager::GetInstance()) bitmaps->Precache(name);
}

// A world thing that carries object flags: object, house, vehicle, person, open house.
bool IsWorldObject(const EActor* actor) {
  return actor != nullptr &&
         ((actor->mType >= ACTOR_OBJECT && actor->mType <= ACTOR_PERSON) || actor->mType == ACTOR_OPEN_HOUSE);
}

// Either the object's own flag or the vehicle type makes a hydrant, so a vehicle of that type
// counts without the flag.
bool IsHydrant(const EActor* actor) {
  if (!IsWorldObject(actor)) return false;
  if (static_cast<const EGenericObject*>(actor)->mHydrant) return true;
  return actor->mType == ACTOR_VEHICLE && static_cast<const EVehicle*>(actor)->GetVehicleType() == kHydrantVehicleType;
}

// Without a running mission each counter reads as 0, which makes the tests for "more than none"
// fail.
int MissionCounter(const char* name) {
  EMission* mission = GetRunningMission();
  return mission != nullptr ? mission->GetCounter(name) : 0;
}

// The object-flag bits of the restriction test, each with its flag.
struct FlagRestriction {
  int32_t restriction;
  int32_t flag;
};
// Each row can only demand that a flag is set. Restrictions that need a state, a role or the
// absence of something are tested by hand in CheckRestrictions.
const FlagRestriction kFlagRestrictions[] = {
    {RESTRICT_LOCKED, OF_LOCKED},
    {RESTRICT_USABLE, OF_USABLE},
    {RESTRICT_BULLDOZABLE, OF_BULLDOZABLE},
    {RESTRICT_TRANSPORTABLE, OF_TRANSPORTABLE},
    {RESTRICT_ACCESSIBLE, OF_ACCESSIBLE},
    {RESTRICT_COOLABLE, OF_COOLABLE},
    {RESTRICT_SHOOTABLE, OF_SHOOTABLE},
    {RESTRICT_CUTABLE, OF_CUTABLE},
    {RESTRICT_MEGAPHONE, OF_USABLE_WITH_MEGAPHONE},
    {RESTRICT_RECOVERABLE, OF_RECOVERABLE},
    {RESTRICT_FLOTSAM, OF_FLOTSAM},
    {RESTRICT_CARRYABLE_BD, OF_CARRYABLE_BY_BULLDOZER},
    {RESTRICT_HASFIREEXT, OF_HAS_FIRE_EXTINGUISHER},
    {RESTRICT_HASSHEARS, OF_HAS_SHEARS},
    {RESTRICT_HASCHAINSAW, OF_HAS_CHAINSAW},
    {RESTRICT_HASJUMPPAD, OF_HAS_JUMPPAD},
    {RESTRICT_HASROADBLOCK, OF_HAS_ROADBLOCK},
    {RESTRICT_HASFLASHGRENADE, OF_HAS_FLASHGRENADE},
    {RESTRICT_HASFIREAXE, OF_HAS_FIREAXE},
    {RESTRICT_PULLABLE, OF_PULLABLE},
};

// The counters of the possible-exists bits.
struct ExistsCounter {
  int32_t bit;
  const char* counter;
};
// Bit 64 has no row because it is the difference of two counters; PossibleExists works it out
// itself.
const ExistsCounter kExistsCounters[] = {
    {1, "Cutable_Objects"},
    {2, "Locked Houses"},
    {4, "Houses for jumppad"},
    {8, "Car with enclosed person"},
    {16, "Free hose connections"},
    {32, "Coolable_Objects"},
    {128, "Free DLKs"},
    {256, "Accessible Houses"},
    {1024, "Extinguishable Objects"},
    {2048, "Pullable Objects"},
    {4096, "Repairable cars"},
    {8192, "Askable Persons"},
    {16384, "Injured Persons"},
    {32768, "Wounded Squads"},
    {65536, "Usable with megaphone Objects"},
    {131072, "Drowning"},
};

// The counter and the equipment of a needs-car-with-flag value.
struct CarFlag {
  int32_t flag;
  const char* counter;
  int32_t equipment;
};
const CarFlag kCarFlags[] = {
    {OF_HAS_FIRE_EXTINGUISHER, "Objects with fireextinguisher", GameCommand::kEquipFireExtinguisher},
    {OF_HAS_SHEARS, "Objects with shears", GameCommand::kEquipShears},
    {OF_HAS_CHAINSAW, "Objects with chainsaw", GameCommand::kEquipChainsaw},
    {OF_HAS_HOSE, "Objects with hose", GameCommand::kEquipFirehose},
    {OF_HAS_JUMPPAD, "Objects with jumppad", GameCommand::kEquipJumppad},
    {OF_HAS_ROADBLOCK, "Objects with roadblock", GameCommand::kEquipRoadblock},
    {OF_HAS_FLASHGRENADE, "Objects with flashgrenade", GameCommand::kEquipFlashgrenade},
    {OF_HAS_FIREAXE, "Objects with fireaxe", GameCommand::kEquipFireaxe},
};

// One match is enough: bits 6 (2 + 4) pass when there are locked houses or houses for the jumppad.
// -1 demands nothing, whereas 0 matches nothing and gives false.
bool PossibleExists(int32_t bits) {
  if (bits == -1) return true;
  for (const ExistsCounter& e : kExistsCounters)
    if ((bits & e.bit) != 0 && MissionCounter(e.counter) > 0) return true;
  // Persons that are not injured.
  if ((bits & 64) != 0 && MissionCounter("Persons") - MissionCounter("Injured Persons") > 0) return true;
  return false;
}

// Standing free: in no vehicle or house, not linked.
bool StandsFree(const EPerson* person) {
  return person->GetEnteredCarID() == -1 && person->mEnteredHouseID == -1 && person->mLinkedPersonID == -1;
}

}  // namespace

GameCommand::GameCommand(const BLString& name, std::unique_ptr<CommandHooks> hooks, bool ownedByScript)
    : mOwnedByScript(ownedByScript), mName(name), mHooks(std::move(hooks)) {
  // The name has to be set by now, since BindHooks looks up the icons and the cursor by it.
  GameCommand::BindHooks();
}

GameCommand::~GameCommand() {
  // The manager that exists now (one made again after a destroyed one too).
  if (mRegistered)
    if (GameCommandManager* manager = GameCommandManager::GetExisting()) manager->UnregisterCommand(this);
}

// Besides registering, this puts the click settings, valid targets, icons and cursor back to their
// defaults. Values of a command's own must therefore be set after this call, or they are lost.
void GameCommand::BindHooks() {
  mRegistrationId = ++gNextRegistrationId;
  if (GameCommandManager* manager = GameCommandManager::GetInstance()) manager->RegisterCommand(this);
  mRegistered = true;
  mDoubleClickable = false;
  mActivationByLeftClick = false;
  // All bits set, so the type mask in CheckTarget turns no target type away.
  mValidTargets = -1;
  SetIcon(mName.Text());
  SetCursor(mName.Text());
}

// Looks for one file per button state: the name "Heal" gives Heal_disable, Heal_normal, Heal_over
// and Heal_mousedown. Each state falls back to the placeholder on its own, so one absent picture
// does not cost the other three. A null name is treated as empty.
void GameCommand::SetIcon(const char* name) {
  // Unique over all commands: a command made where a deleted one stood has another revision.
  static uint32_t revisions = 0;
  mIconRevision = ++revisions;
  static const char16_t* const kStates[4] = {u"disable", u"normal", u"over", u"mousedown"};
  const BLWString wide = BLString(name != nullptr ? name : "").ToWide();
  for (int i = 0; i < 4; ++i) {
    const BLWString path = BLWString::Printf(u"mod:UI/Game/Icons/Commands/%s_%s.dds", wide.c_str(), kStates[i]);
    if (FileExists(path)) {
      mIcons[i] = path;
      Preload(path);
    } else {
      LogPrintf("command icon %S not found", path.Text());
      mIcons[i] = BLWString(u"mod:UI/Game/Icons/Commands/missing.dds");
    }
  }
}

void GameCommand::SetCursor(const char* name) {
  const BLWString path =
      BLWString::Printf(u"mod:UI/Game/Icons/Cursor/%s.dds", BLString(name != nullptr ? name : "").ToWide().c_str());
  if (FileExists(path)) {
    mCursor = path;
  } else {
    LogPrintf("cursor %S not found", path.Text());
    mCursor = BLWString(u"mod:UI/Game/Icons/Cursor/missing.dds");
  }
}

// All restrictions set must hold together; the first one broken ends the test. A null target or
// one without object flags, such as the floor, passes, because the casts below are valid only for
// world objects.
bool GameCommand::CheckRestrictions(EActor* target) const {
  if (target == nullptr || !IsWorldObject(target)) return true;
  const EGenericObject* object = static_cast<const EGenericObject*>(target);
  EGenericObject* mutableObject = static_cast<EGenericObject*>(target);
  const int32_t r = mRestrictions;
  if ((r & RESTRICT_BURNING) && !mutableObject->IsBurning()) return false;
  if ((r & RESTRICT_NOTBURNING) && mutableObject->IsBurning()) return false;
  const int links = object->mLinkedPersonID != -1 ? 1 : 0;
  if ((r & RESTRICT_LINKED) && links < 1) return false;
  if ((r & RESTRICT_NOTLINKED) && links > 0) return false;
  for (const FlagRestriction& f : kFlagRestrictions)
    if ((r & f.restriction) && (object->mFlags & f.flag) == 0) return false;
  if ((r & RESTRICT_IDLE) && !object->IsIdle()) return false;
  if ((mRestrictions2 & RESTRICT2_ISHYDRANT) && !IsHydrant(target)) return false;
  // An animal can be picked up only when dead and pullable, and a drowning person in any state;
  // other persons cannot. Anything that is not a person needs just one of the two flags, flotsam
  // or carryable by bulldozer.
  if (mRestrictions2 & RESTRICT2_CANBEPICKEDUP) {
    if (target->mType == ACTOR_PERSON) {
      const EPerson* person = static_cast<const EPerson*>(target);
      if (person->GetRole() == kAnimalRole) {
        if (person->mState != EPerson::PERSONSTATE_DEAD || (object->mFlags & OF_PULLABLE) == 0) return false;
      } else if (person->GetRole() != kDrowningRole) {
        return false;
      }
    } else if ((object->mFlags & (OF_FLOTSAM | OF_CARRYABLE_BY_BULLDOZER)) == 0) {
      return false;
    }
  }
  if (target->mType == ACTOR_PERSON) {
    const EPerson* person = static_cast<const EPerson*>(target);
    // This relies on the order of the states: each one above NORMAL counts as injured, the dead
    // included if they rank there. Not injured means exactly NORMAL.
    if ((r & RESTRICT_INJURED) && person->mState <= EPerson::PERSONSTATE_NORMAL) return false;
    if ((r & RESTRICT_NOTINJURED) && person->mState != EPerson::PERSONSTATE_NORMAL) return false;
    if ((r & RESTRICT_ARRESTED) && !person->mArrested) return false;
    if ((r & RESTRICT_NOTARRESTED) && person->mArrested) return false;
  }
  // Restrictions on persons and on vehicles are skipped for other types, so a house passes
  // RESTRICT_NOTDESTROYED whatever its condition.
  if (target->mType == ACTOR_VEHICLE && (r & RESTRICT_NOTDESTROYED) && static_cast<const EVehicle*>(target)->mDestroyed)
    return false;
  return true;
}

// A null target stands for bare ground and passes only if ACTOR_FLOOR is among the valid targets.
// The hooks have the last word and must answer: with no hooks, or a hook that gives no answer, the
// target is refused.
bool GameCommand::CheckTarget(EGenericObject* caller, EActor* target, int child) {
  // Static, so the profiling row is registered on the first call only.
  static const int row = RegisterProfilingRow("CheckTarget");
  (void)row;
  if (target != nullptr) {
    if ((target->mType & mValidTargets) == 0) return false;
    // The type is checked before the cast, as mFlags belongs to generic objects and not to every
    // actor.
    if (IsWorldObject(target) && (static_cast<EGenericObject*>(target)->mFlags & OF_BLOCKED) != 0) return false;
    if ((mRestrictions & RESTRICT_SELFEXECUTE) && target != caller) return false;
    if ((mRestrictions2 & RESTRICT2_ISHYDRANTORSELF) &&
        !((IsWorldObject(target) && target == caller) || IsHydrant(target)))
      return false;
    if (!CheckRestrictions(target)) return false;
  } else if ((mValidTargets & ACTOR_FLOOR) == 0) {
    return false;
  }
  bool result = false;
  if (mHooks && mHooks->CheckTarget(caller, target, child, result)) return result;
  return false;
}

void GameCommand::PushActions(EGenericObject* caller, EActor* target, int child) {
  if (mHooks) mHooks->PushActions(caller, target, child);
}

void GameCommand::PushActionsWithPosition(EGenericObject* caller, const VisVector_cl& position) {
  if (mHooks) mHooks->PushActionsWithPosition(caller, position.x, position.y, position.z);
}

// Stays false unless a hook answers, so a command without this hook is not shown for a group.
bool GameCommand::CheckGroupVisibility(EGenericObject* caller) {
  static const int row = RegisterProfilingRow("CheckGroupVisibility");
  (void)row;
  bool result = false;
  if (mHooks && mHooks->CheckGroupVisibility(caller, result)) return result;
  return false;
}

// Tests the caller's type, then what exists in the mission, then for persons the hose, the
// equipment and the car. Unlike CheckTarget it ends in true when no hook answers, so a command
// without a hook is possible once these tests pass.
bool GameCommand::CheckPossible(EGenericObject* caller) {
  static const int row = RegisterProfilingRow("CheckPossible");
  (void)row;
  if (caller == nullptr || (caller->mType & mPossibleCallers) == 0) return false;
  if (!PossibleExists(mPossibleExists)) return false;
  if (caller->mType == ACTOR_PERSON) {
    const EPerson* person = static_cast<const EPerson*>(caller);
    const bool hose = caller->mFireHose != nullptr;
    // Any value other than CFN_NEEDED and CFN_FAIL leaves the hose out of the decision.
    if (mNeedsConnectedHose == CFN_NEEDED && !hose) return false;
    if (mNeedsConnectedHose == CFN_FAIL && hose) return false;
    // 0 asks for empty hands and -1 accepts anything. Another mask needs one shared bit: shears or
    // chainsaw passes a person who carries either.
    if (mPossibleEquipment == 0) {
      if (person->mEquipment != 0) return false;
    } else if (mPossibleEquipment != -1 && (person->mEquipment & mPossibleEquipment) == 0) {
      return false;
    }
    // The command is for fetching equipment from a car: the person must stand free, must not carry
    // that item yet, and the mission must count at least one object that has it. For
    // OF_HAS_SHEARS, someone already holding shears is refused. A flag without a row in kCarFlags
    // always fails.
    if (mNeedsCarWithFlagSet != 0) {
      const CarFlag* flag = nullptr;
      for (const CarFlag& f : kCarFlags)
        if (f.flag == mNeedsCarWithFlagSet) flag = &f;
      if (flag == nullptr || !StandsFree(person) || (person->mEquipment & flag->equipment) != 0 ||
          MissionCounter(flag->counter) <= 0)
        return false;
    }
  }
  bool result = true;
  // With z4_checkpossible off the hook is not called and the tests above decide alone.
  if (cvar::z4_checkpossible().GetBool() && mHooks && mHooks->CheckPossible(caller, result)) return result;
  return true;
}
