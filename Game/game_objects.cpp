// The object pass of the fixed step: every object of the scene's table runs
// its step when it is due, and the mission's object counters are counted.
#include <cstring>

#include "Game/emission.h"
#include "Game/game.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"

namespace VI3 {

namespace {

// The counters, in the order they are stored.
// clang-format off
const char* const kCounterNames[] = {
    "Objects", "Persons", "Houses", "Vehicles", "Squad Vehicles", "Burning Objects", "Burnt Objects",
    "Burning Houses", "Burnt Houses", "Burnt Vehicles", "Smoking Vehicles", "Civils", "Squads", "Animals",
    "Gangsters", "Drowning", "Injured Civils", "Injured Squads", "Injured Gangsters", "Injured Persons",
    "Contaminated Persons", "Contaminated Civils", "Contaminated Animals", "Contaminated Gangsters",
    "Contaminated Squads", "Dead Civils", "Dead Squads", "Dead Gangsters", "Dead Persons", "Dead Animals",
    "Vehicles should move", "Vehicles moving", "Usable Objects", "Bulldozable Objects", "Transportable Objects",
    "Pullable Objects", "Accessible Objects", "Coolable Objects", "Shootable Objects", "Cutable Objects",
    "Usable with megaphone Objects", "Recoverable Objects", "Flotsam Objects", "Hidden Objects",
    "Carryable by bulldozer Objects", "Objects with fireextinguisher", "Objects with shears",
    "Objects with chainsaw", "Objects with hose", "Objects with jumppad", "Objects with roadblock",
    "Objects with flashgrenade", "Objects with fireaxe", "Usable nb Objects", "Bulldozable nb Objects",
    "Transportable nb Objects", "Pullable nb Objects", "Accessible nb Objects", "Coolable nb Objects",
    "Shootable nb Objects", "Cutable nb Objects", "Usable with megaphone nb Objects", "Recoverable nb Objects",
    "Flotsam nb Objects", "Hidden nb Objects", "Carryable by bulldozer nb Objects",
    "nb Objects with fireextinguisher", "nb Objects with shears", "nb Objects with chainsaw",
    "nb Objects with hose", "nb Objects with jumppad", "nb Objects with roadblock",
    "nb Objects with flashgrenade", "nb Objects with fireaxe", "Free TFMB", "Free FMB", "Empty FGRR_TRL",
    "Empty FGRR_RL", "Coolable_Objects", "Extinguishable Objects", "Wounded Squads", "Accessible Houses",
    "Free rescue dogs", "Car with enclosed person", "Cutable_Objects", "Locked Houses", "Free hose connections",
    "Askable Persons", "Free DLKs", "Repairable cars", "Houses for jumppad", "Installed Jumppads",
    "Installed Roadblocks", "AreaLights", "PickableAnimal"};
// The count is derived from the array, so adding a name changes it by itself. The assertion on 95
// then fails until the stored number and the enumerators below have been brought into line with
// it.
constexpr int kCounterCount = static_cast<int>(sizeof kCounterNames / sizeof kCounterNames[0]);
// clang-format on
static_assert(kCounterCount == 95, "the object pass stores 95 counters");

// clang-format off
enum CounterIndex {
  // An enumerator's value is the position of its name in kCounterNames, so names and enumerators
  // may only be inserted or moved together. Swapping two entries on one side still passes both
  // assertions but stores the counts under the wrong names.
  kObjects = 0, kPersons, kHouses, kVehicles, kSquadVehicles, kBurningObjects, kBurntObjects, kBurningHouses,
  kBurntHouses, kBurntVehicles, kSmokingVehicles, kCivils, kSquads, kAnimals, kGangsters, kDrowning,
  kInjuredCivils, kInjuredSquads, kInjuredGangsters, kInjuredPersons, kContaminatedPersons, kContaminatedCivils,
  kContaminatedAnimals, kContaminatedGangsters, kContaminatedSquads, kDeadCivils, kDeadSquads, kDeadGangsters,
  kDeadPersons, kDeadAnimals, kVehiclesShouldMove, kVehiclesMoving, kFirstFlag,
  // The flag counters form two parallel blocks of 21, in the order of kCounterFlags: flag f counts
  // at kFirstFlag + f for every carrier and at kFirstAvailableFlag + f for the available ones.
  // With kFirstFlag = 32 the second block starts at 53, so OF_PULLABLE (f = 3) uses 35 and 56.
  kFirstAvailableFlag = kFirstFlag + 21,
  // These two are aliases into the blocks, 37 and 58. They reset the automatic numbering, which is
  // why kFreeTFMB below needs an explicit value, 53 + 21 = 74, to continue behind the second
  // block.
  kCoolableObjects = kFirstFlag + 5, kCoolableAvailable = kFirstAvailableFlag + 5,
  kFreeTFMB = kFirstAvailableFlag + 21, kFreeFMB, kEmptyTRL, kEmptyRL, kCoolable, kExtinguishable, kWoundedSquads,
  kAccessibleHouses, kFreeRescueDogs, kEnclosedPerson, kCutable, kLockedHouses, kFreeHoseConnections,
  kAskablePersons, kFreeDLKs, kRepairableCars, kHousesForJumppad, kInstalledJumppads, kInstalledRoadblocks,
  kAreaLights, kPickableAnimal,
};
// clang-format on
static_assert(kPickableAnimal == 94, "the counter indices follow the names");

// The flags of the flag counters, in the order of their names.
const int32_t kCounterFlags[21] = {OF_USABLE,
                                   OF_BULLDOZABLE,
                                   OF_TRANSPORTABLE,
                                   OF_PULLABLE,
                                   OF_ACCESSIBLE,
                                   OF_COOLABLE,
                                   OF_SHOOTABLE,
                                   OF_CUTABLE,
                                   OF_USABLE_WITH_MEGAPHONE,
                                   OF_RECOVERABLE,
                                   OF_FLOTSAM,
                                   OF_HIDDEN,
                                   OF_CARRYABLE_BY_BULLDOZER,
                                   OF_HAS_FIRE_EXTINGUISHER,
                                   OF_HAS_SHEARS,
                                   OF_HAS_CHAINSAW,
                                   OF_HAS_HOSE,
                                   OF_HAS_JUMPPAD,
                                   OF_HAS_ROADBLOCK,
                                   OF_HAS_FLASHGRENADE,
                                   OF_HAS_FIREAXE};

// The values EPerson::GetRole() is compared with. A person with another role still counts among
// all persons, and in the overall injured, dead and contaminated totals where its state calls for
// it.
constexpr int kRoleCivilian = 1;
constexpr int kRoleSquad = 2;
constexpr int kRoleGangster = 3;
constexpr int kRoleDrowning = 4;
constexpr int kRoleAnimal = 5;

// The counter names as strings with their hashes, made once for the run.
struct CounterKeys {
  BLString names[kCounterCount];
  uint32_t hashes[kCounterCount];
  CounterKeys() {
    // The name has to be assigned before its hash is taken. Doing both here spares the object pass
    // from building and hashing 95 strings on each step.
    for (int i = 0; i < kCounterCount; ++i) {
      names[i] = kCounterNames[i];
      hashes[i] = names[i].GetHash();
    }
  }
};

// The static is built on the first call and lives until the program ends, so references to it can
// be kept.
const CounterKeys& Keys() {
  static const CounterKeys keys;
  return keys;
}

bool BurntOut(const EGenericObject* object) { return object->mBurnStatus == OBS_FULLBURNED; }

// Heat above zero in one of its fire objects.
bool IsHot(const EGenericObject* object) {
  // Slots of the fire list may be null and are passed over. One child above zero is enough, and an
  // object without fire children is not hot.
  for (int i = 0; i < object->mFireChildren.GetCount(); ++i)
    if (object->mFireChildren[i] != nullptr && object->mFireChildren[i]->mTemperature > 0.0f) return true;
  return false;
}

// Adds one person to the counters. The groups overlap on purpose: a dead squad member raises the
// persons, the squads, the dead persons and the dead squads in one call.
void CountPerson(EPerson* person, bool available, int* c) {
  ++c[kPersons];
  const int role = person->GetRole();
  switch (role) {
    case kRoleCivilian: ++c[kCivils]; break;
    case kRoleSquad: ++c[kSquads]; break;
    case kRoleAnimal: ++c[kAnimals]; break;
    case kRoleGangster: ++c[kGangsters]; break;
    case kRoleDrowning: ++c[kDrowning]; break;
    default: break;
  }
  const bool animal = role == kRoleAnimal;
  // Animals are left out of all injured counters; they have only dead and contaminated counters of
  // their own.
  if (person->mState > EPerson::PERSONSTATE_NORMAL && !animal) {
    ++c[kInjuredPersons];
    if (role == kRoleSquad) ++c[kInjuredSquads];
    if (role == kRoleGangster) ++c[kInjuredGangsters];
    // A drowning person has its own role counter but is taken as a civilian when injured or dead.
    // In the contamination counters below it appears in the persons' total only.
    if (role == kRoleCivilian || role == kRoleDrowning) ++c[kInjuredCivils];
  }
  if (person->mState == EPerson::PERSONSTATE_DEAD) {
    if (animal) {
      ++c[kDeadAnimals];
      // Only a dead animal that can also be pulled counts as pickable.
      if (person->mFlags & OF_PULLABLE) ++c[kPickableAnimal];
    } else {
      ++c[kDeadPersons];
      if (role == kRoleSquad) ++c[kDeadSquads];
      if (role == kRoleGangster) ++c[kDeadGangsters];
      if (role == kRoleCivilian || role == kRoleDrowning) ++c[kDeadCivils];
    }
  }
  if (person->IsContaminated()) {
    if (animal) {
      ++c[kContaminatedAnimals];
    } else {
      ++c[kContaminatedPersons];
      if (role == kRoleSquad) ++c[kContaminatedSquads];
      if (role == kRoleGangster) ++c[kContaminatedGangsters];
      if (role == kRoleCivilian) ++c[kContaminatedCivils];
    }
  }
  (void)available;
}

// Adds one vehicle to the counters. The totals and the movement counters take every vehicle, while
// those after the availability test leave out burnt-out and hidden ones.
void CountVehicle(EVehicle* vehicle, bool available, int* c) {
  ++c[kVehicles];
  // A burnt-out vehicle counts as burnt whoever owns it and no longer as a squad vehicle, so the
  // squad counter holds only vehicles that are not burnt out.
  if (BurntOut(vehicle))
    ++c[kBurntVehicles];
  else if (!vehicle->IsCivil())
    ++c[kSquadVehicles];
  if (vehicle->HasAnyAction()) ++c[kVehiclesShouldMove];
  if (vehicle->mMoving) ++c[kVehiclesMoving];
  if (!available) return;
  if (vehicle->mFlags & OF_PERSON_ENCLOSED) ++c[kEnclosedPerson];
  // Repairable means damaged but above a tenth of full energy, with both ends excluded. With a
  // maximum of 200, an energy of 150 counts, while 200 (undamaged) and 15 (too far gone) do not.
  if (!vehicle->IsCivil() && vehicle->mEnergy < vehicle->mMaxEnergy && vehicle->mEnergy > 0.1f * vehicle->mMaxEnergy)
    ++c[kRepairableCars];
}

}  // namespace

// Returns the static table itself, in storage order; the caller must not free it. The count may be
// null when only the names are wanted.
const char* const* Game::GetObjectCounterNames(int* count) {
  if (count != nullptr) *count = kCounterCount;
  return kCounterNames;
}

// Counts and steps the objects in a single walk. Each object is counted before its own step, so
// one that is removed by that step is still in this pass's numbers, and changes made by the step
// show in the next pass. The counters start at zero each time, so nothing carries over.
void Game::UpdateObjectGroups() {
  int c[kCounterCount] = {};
  const bool client = IsClientMode(mGameMode);
  const bool visualOnly = IsVisualOnlyMode(mGameMode);
  if (gScene != nullptr) {
    growarray<EGenericObject*>& table = gScene->mUpdateObjects;
    // The size is read again on every turn because a step may change the table. The index moves on
    // only at the end of the body, since a removal can put another object at the same place.
    for (int i = 0; i < table.GetCount() && i < kMaxObjectSlots;) {
      EGenericObject* object = table[i];
      if (object == nullptr) break;
      const bool available = !BurntOut(object) && (object->mFlags & OF_HIDDEN) == 0;
      // Vehicles, persons and open houses keep this value and step every time; only plain objects
      // and closed houses may be skipped.
      bool due = true;
      // The state is sampled before the step and used for all tests of this turn, so counting and
      // due-checking agree even if the step lights or puts out the fire.
      const bool burning = object->mBurning;
      switch (object->mType) {
        case ACTOR_VEHICLE: CountVehicle(static_cast<EVehicle*>(object), available, c); break;
        case ACTOR_OBJECT:
          ++c[kObjects];
          if (burning)
            ++c[kBurningObjects];
          else if (BurntOut(object))
            ++c[kBurntObjects];
          // An idle object is skipped unless it burns or its burning has just changed. The last
          // test gives it one closing step after the fire: burning false with the last value true
          // makes it due, then the stored value becomes false and the next pass skips it.
          due = client || object->HasAnyAction() || burning || burning != object->mBurningLastStep;
          break;
        case ACTOR_HOUSE:
        case ACTOR_OPEN_HOUSE:
          ++c[kHouses];
          if (burning)
            ++c[kBurningHouses];
          else if (BurntOut(object))
            ++c[kBurntHouses];
          if (object->mType == ACTOR_HOUSE) {
            due = client || object->HasAnyAction() || burning || burning != object->mBurningLastStep;
          } else if (available) {
            // The cast holds because closed houses were handled in the branch before. An unlocked
            // house must also carry the accessible flag to count, while a locked one counts with
            // or without it.
            EOpenHouse* house = static_cast<EOpenHouse*>(object);
            if ((object->mFlags & OF_ACCESSIBLE) && !house->IsLocked()) ++c[kAccessibleHouses];
            if (house->IsLocked()) ++c[kLockedHouses];
          }
          break;
        case ACTOR_PERSON: CountPerson(static_cast<EPerson*>(object), available, c); break;
        default: break;
      }
      // Stored for skipped objects too, and only after the due test has compared the old value.
      object->mBurningLastStep = burning;
      // Most objects carry no flag: their flag counters are skipped at once.
      if (object->mFlags != 0) {
        for (int f = 0; f < 21; ++f) {
          const int32_t flag = kCounterFlags[f];
          // The coolable flag is left out because its two counters are set to fixed values after
          // the walk; actual heat is counted separately in kCoolable.
          if (flag == OF_COOLABLE || (object->mFlags & flag) == 0) continue;
          ++c[kFirstFlag + f];
          if (available) ++c[kFirstAvailableFlag + f];
        }
      }
      if ((object->mFlags & OF_COOLABLE) && !BurntOut(object) && IsHot(object)) ++c[kCoolable];
      if (burning && !BurntOut(object) && IsHot(object)) ++c[kExtinguishable];
      if ((object->mFlags & OF_CUTABLE) && !burning) ++c[kCutable];
      if (object->mHydrant && !object->mHydrantInUse) ++c[kFreeHoseConnections];
      // An object lands in at most one of these three counters, with the jumppad tested first and
      // the area light last.
      if (object->mJumppad)
        ++c[kInstalledJumppads];
      else if (object->mRoadblock)
        ++c[kInstalledRoadblocks];
      else if (object->mAreaLight)
        ++c[kAreaLights];
      if (due) {
        // The replica's step in the modes that mirror the host.
        const bool remove = visualOnly ? object->UpdateReplica() : object->Update();
        if (remove) {
          const int before = table.GetCount();
          // The object must not be touched after this call, so the loop continues at once.
          gScene->RemoveActor(object);
          // The table closed the gap: the object now at i is visited next.
          if (table.GetCount() >= before) ++i;
          continue;
        }
        if (!object->IsPhysicsFreezed() && object->mType != ACTOR_VEHICLE && object->mType != ACTOR_PERSON)
          object->mInterpolateFirst = true;
      }
      ++i;
    }
  }
  // Both are 1 whatever the scene holds, even with no scene at all.
  c[kCoolableObjects] = 1;
  c[kCoolableAvailable] = 1;
  c[kFirstAvailableFlag + 11] = 0;  // hidden objects are never available
  // Without a mission the objects have still been stepped; only the storing of the counters is
  // left out.
  if (mMission == nullptr) return;
  const CounterKeys& keys = Keys();
  for (int i = 0; i < kCounterCount; ++i) mMission->SetCounter(keys.names[i], keys.hashes[i], c[i]);
}

}  // namespace VI3
