/*
 * Keeps the start data, target copy, state and path of a route search, and makes searches by type
 * code through a table of registered factories. A derived search registers its factory first;
 * Create then calls it with a start, or with null for an empty search that SerializeFrom fills.
 * Both serializers handle the fields in the same fixed order, so a change to one needs the same
 * change in the other. The search owns its cloned or loaded target and deletes it in the
 * destructor.
 */
#include "router/eroutersearch.h"

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "router/eroutertarget.h"
#include "router/routerconstants.h"
#include "router/routerworld.h"

namespace {

// Indexed directly by type code, so slot 0 stays unused and codes 1 to 3 fit without an offset.
ERouterSearch::Factory gFactories[4] = {};

}  // namespace

int64_t ERouterSearch::ComputeWork(int64_t) {
  // The units asked for are ignored: one time slice of 0.012 runs, and the fixed count is returned
  // whatever it really took.
  Compute(static_cast<double>(0.012f));
  return kFixedWork;
}

ERouterSearch::ERouterSearch(int type, const RouterSearchStart* start) : mType(type), mState(SEARCH_COMPUTING) {
  // With a null start the members keep their defaults from the class, and only the type and the
  // computing state are set.
  if (start == nullptr) return;
  mOwner = start->owner;
  mOwnerTerrain = GetRouterWorld().GetTerrain(mOwner);
  mStartPosition = start->position;
  mStartRotation = start->rotation;
  mTarget = start->target != nullptr ? start->target->Clone() : nullptr;
  mParameter = start->parameter;
  mPriority = PriorityOf(mOwner);
}

ERouterSearch::~ERouterSearch() { delete mTarget; }

int ERouterSearch::PriorityOf(EGenericObject* owner) {
  RouterWorld& world = GetRouterWorld();
  EActor* actor = world.ActorOf(owner);
  if (actor == nullptr || world.GetActorType(actor) != RouterWorld::kActorPerson) return 3;
  const int role = world.GetRole(owner);
  if (role == RouterWorld::kRoleCivilian) return 2;
  if (role == RouterWorld::kRoleAnimal) return 1;
  return 3;
}

void ERouterSearch::RegisterType(int type, Factory factory) {
  if (type >= 1 && type <= 3) gFactories[type] = factory;
}

bool ERouterSearch::HasType(int type) { return type >= 1 && type <= 3 && gFactories[type] != nullptr; }

ERouterSearch* ERouterSearch::Create(int type, const RouterSearchStart* start) {
  return HasType(type) ? gFactories[type](start) : nullptr;
}

bool ERouterSearch::SerializeTo(Archive& archive) {
  RouterWorld& world = GetRouterWorld();
  EActor* owner = world.ActorOf(mOwner);
  archive.Write(mType);
  // An owner without an actor is stored as -1, which the reader turns back into a null owner.
  archive.Write(owner != nullptr ? world.GetId(owner) : -1);
  archive.Write(mStartPosition);
  archive.Write(mStartRotation);
  if (mTarget != nullptr) {
    archive.Write(mTarget->GetType());
    mTarget->SerializeTo(archive);
  } else {
    archive.Write(0);
  }
  archive.Write(static_cast<int>(mParameter));
  archive.Write(mState);
  archive.Write(mPriority);
  if (!mPath.SerializeTo(archive)) return false;
  // The saved form rounds the nodes to whole units: a result not yet taken
  // would reach its owner rounded after a load.
  return archive.GetVersion() < kExactPathVersion || mPath.WriteExact(archive);
}

bool ERouterSearch::SerializeFrom(Archive& archive) {
  RouterWorld& world = GetRouterWorld();
  int type = 0, ownerId = -1;
  if (archive.Read(type) == 0 || archive.Read(ownerId) == 0) return false;
  // The object was already built for one type, so data of another type is refused before any
  // member is changed.
  if (type != mType) {
    LogPrintf("?ERouterSearch::SerializeFrom: type %d where %d belongs", type, mType);
    return false;
  }
  mOwner = ownerId != -1 ? world.GetObject(ownerId) : nullptr;
  mOwnerTerrain = world.GetTerrain(mOwner);
  if (archive.Read(mStartPosition) == 0 || archive.Read(mStartRotation) == 0) return false;
  int targetType = 0;
  if (archive.Read(targetType) == 0) return false;
  delete mTarget;
  // Cleared at once, so that a failed read further down leaves no dangling pointer for the
  // destructor to delete again.
  mTarget = nullptr;
  if (targetType != 0) {
    mTarget = CreateRouterTarget(targetType);
    if (mTarget == nullptr) {
      LogPrintf("?ERouterSearch::SerializeFrom: target type %d unknown", targetType);
      return false;
    }
    if (!mTarget->SerializeFrom(archive)) return false;
  }
  // Read into locals first: the members take these values only after the range check has passed.
  int parameter = 0, state = 0, priority = 0;
  if (archive.Read(parameter) == 0 || archive.Read(state) == 0 || archive.Read(priority) == 0) return false;
  if (state < SEARCH_FAILED || state > SEARCH_COMPUTING || priority < 1 || priority > 3) {
    LogPrintf("?ERouterSearch::SerializeFrom: state %d or priority %d out of range", state, priority);
    return false;
  }
  mParameter = static_cast<uint32_t>(parameter);
  mState = state;
  mPriority = priority;
  if (!mPath.SerializeFrom(archive)) {
    LogPrintf("ERouterSearch::SerializeFrom failed with !mPath.SerializeFrom");
    return false;
  }
  if (archive.GetVersion() >= kExactPathVersion && !mPath.ReadExact(archive)) {
    LogPrintf("?ERouterSearch::SerializeFrom: the exact path is damaged");
    return false;
  }
  return true;
}
