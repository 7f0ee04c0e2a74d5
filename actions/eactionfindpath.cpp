/*
 * Brings a person or vehicle to a point, an object or a ready router target by asking the route
 * finder for paths and then following them. The Init methods only store the goal; Update builds
 * mTarget in PrepareTarget, starts a search in StartSearch and polls for its result in later
 * steps. A short way or a person needs one local search into mMainPath. A long vehicle way first
 * gets a street path in mMainPath, then a start leg onto it and a final leg off it. End cancels a
 * search still running.
 */
#include "actions/eactionfindpath.h"

#include <algorithm>
#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/groundmath.h"
#include "app/registrations/actionregistrations.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "router/ecollisionobject.h"
#include "router/emultipointtarget.h"
#include "router/eobjecttarget.h"
#include "router/epointtarget.h"
#include "router/eroutefinder.h"
#include "router/erouterstreetgraph.h"
#include "router/evisibleobjecttarget.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/scenelink.h"
#include "world/terraintype.h"

unsigned char EActionFindPath::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

namespace {

bool Finite(float x, float y, float z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

// A string's write answers its text's size, 0 for an empty one; a failed
// write marks the archive.
bool WriteName(Archive& archive, const BLString& name) {
  // The size returned by Write cannot tell an empty name from a failure, so the archive's damage
  // mark decides.
  archive.Write(name);
  return !archive.IsDamaged();
}

// Vehicle types whose extinguishing reach differs.
constexpr int kTypeTLF = 8;
constexpr int kTypeFLB = 10;
constexpr int kTypeLPF = 11;

ERouteFinder* Router() { return ERouteFinder::GetInstance(); }

float GameTime() { return GetSceneLink().GameTime(); }

// A null target is saved as the single code 0, which ReadTarget turns back into null. For other
// targets the type code comes first, because the reader must create the right class before it can
// read the rest.
bool WriteTarget(Archive& archive, const ERouterTarget* target) {
  if (target == nullptr) return archive.Write(0u) != 0;
  return archive.Write(static_cast<unsigned int>(target->GetType())) != 0 && target->SerializeTo(archive);
}

// A target recreated from its type code; it reads its own code again.
bool ReadTarget(Archive& archive, ERouterTarget*& out) {
  // out is set only on success, and the caller then owns the target. A target that fails to read
  // itself is deleted here, so nothing is left for the caller to free.
  unsigned int type = 0;
  if (archive.Read(type) == 0) return false;
  if (type == 0) {
    out = nullptr;
    return true;
  }
  ERouterTarget* target = CreateRouterTarget(int(type));
  if (target == nullptr) {
    LogPrintf("?EActionFindPath: unknown router target type %u", type);
    return false;
  }
  if (!target->SerializeFrom(archive)) {
    delete target;
    return false;
  }
  out = target;
  return true;
}

}  // namespace

EActionFindPath::EActionFindPath() = default;

// The action owns these three targets. Targets handed in from outside are cloned, so the caller's
// own copy is never deleted here.
EActionFindPath::~EActionFindPath() {
  delete mTarget;
  delete mStreetLegTarget;
  delete mWaypointTarget;
}

bool EActionFindPath::IsVehicle() const { return mOwner != nullptr && mOwner->mType == ACTOR_VEHICLE; }
bool EActionFindPath::IsPerson() const { return mOwner != nullptr && mOwner->mType == ACTOR_PERSON; }
EVehicle* EActionFindPath::Vehicle() const { return IsVehicle() ? static_cast<EVehicle*>(mOwner) : nullptr; }

// An owner moving on an object path has its speed in mPathSpeed, so that is taken instead of
// GetSpeed.
float EActionFindPath::OwnerSpeed() const {
  if (mOwner == nullptr) return 0.0f;
  return mOwner->mObjectPath != nullptr ? mOwner->mPathSpeed : mOwner->GetSpeed();
}

// Without a target the distance is huge, so the comparison in the final leg search never finds the
// legs longer than the direct way.
float EActionFindPath::TargetDistance(const VisVector_cl& point) const {
  return mTarget != nullptr ? mTarget->GetDistance(point) : 1e30f;
}

// Sets the state shared by the Init variants. A target id of -1 means that the goal is a point or
// a ready target; the object variant of Init must therefore store its id after this call.
bool EActionFindPath::InitCommon(EGenericObject* owner) {
  if (owner == nullptr) return false;

  mOwner = owner;
  mTargetId = -1;
  mHasHeading = false;
  mGroupOffsetApplied = mStreetAdjusted = mMovedOntoStreet = mInGroup = false;
  mRedirectQueued = owner->HasAction("EActionRedirectCar");
  mBlinker = 0;
  mBlinkerOff = 0.0f;
  return true;
}

bool EActionFindPath::Init(EGenericObject* owner, float x, float y, float z, int flags) {
  // The coordinates are checked before InitCommon, so a bad point changes nothing.
  // ComputeGroupFormation comes last because it needs mOwner.
  if (!Finite(x, y, z) || !InitCommon(owner)) return false;
  mTargetPoint = VisVector_cl(x, y, z);
  mInitFlags = uint32_t(flags);
  ComputeGroupFormation();
  return true;
}

bool EActionFindPath::Init(EGenericObject* owner, float x, float y, float z, float distance) {
  if (!std::isfinite(distance) || !Init(owner, x, y, z, 0)) return false;
  if (distance > 0.0f) {
    // A point target reached within the distance.
    EPointTarget target(mTargetPoint);
    // A point target's tolerance is a squared distance: a distance of 50 is stored as 2500. As
    // mTarget is now set, PrepareTarget takes it as it is, without group offset or search for a
    // free position.
    target.SetTolerance(distance * distance);
    delete mTarget;
    mTarget = target.Clone();
  }
  return true;
}

bool EActionFindPath::InitWithPositionAndHeading(EGenericObject* owner, float x, float y, float z, float heading) {
  if (!std::isfinite(heading) || !Init(owner, x, y, z, 0)) return false;
  // Set after Init, since InitCommon clears mHasHeading.
  mHasHeading = true;
  mHeading = heading;
  return true;
}

bool EActionFindPath::Init(EGenericObject* owner, EGenericObject* target, int kind, float parameter, float followStop,
                           float followHold) {
  if (owner == nullptr || target == nullptr || target == owner || !std::isfinite(parameter) ||
      !std::isfinite(followStop) || !std::isfinite(followHold))
    return false;
  if (!InitCommon(owner)) return false;
  mTargetId = target->mID;
  mTargetKind = uint32_t(kind);
  VisVector_cl point;
  // This first point serves the distance checks and the plan info until PrepareTarget asks the
  // object again, by which time it may have moved.
  target->GetTargetPoint(point, owner, kind, nullptr);
  mTargetPoint = point;
  mKindParameter = parameter;
  mFollowStop = followStop;
  mFollowHold = followHold;
  ComputeGroupFormation();
  return true;
}

bool EActionFindPath::Init(EGenericObject* owner, const std::vector<VisVector_cl>& route) {
  // Only the last point becomes the goal and the route finder plans the way there; the points
  // before it are just checked to be finite. An empty route is refused because back() needs an
  // element.
  if (route.empty()) return false;
  for (const VisVector_cl& p : route)
    if (!Finite(p.x, p.y, p.z)) return false;
  return Init(owner, route.back().x, route.back().y, route.back().z, 0);
}

bool EActionFindPath::InitWithTarget(EGenericObject* owner, const ERouterTarget* target) {
  if (target == nullptr || !InitCommon(owner)) return false;
  delete mTarget;
  mTarget = target->Clone();
  // mTargetPoint still matters with a ready target: StartSearch measures the distance to it to
  // choose between a street and a local search. A target without points leaves it unchanged.
  if (target->GetNumPoints() > 0) mTargetPoint = target->GetPoint(0);
  return true;
}

// ---- group formation

void EActionFindPath::ComputeGroupFormation() {
  // Gives the owner a place in a block of rows of three around the target point. Persons and
  // vehicles are counted separately, and persons get the rows further ahead. An owner without a
  // player selection of at least two, or not in it, gets no place and mInGroup stays false.
  if (gScene == nullptr || mOwner == nullptr) return;
  const list<EGenericObject*>& group = gScene->GetSelectionOf(mOwner->mPlayer);
  if (group.GetCount() < 2) return;
  bool found = false;
  VisVector_cl centre(0, 0, 0);
  int persons = 0, vehicles = 0, index = 0, count = 0;
  const bool ownerIsPerson = IsPerson();
  for (auto* node = group.GetHead(); node != nullptr; node = node->next) {
    EGenericObject* member = node->value;
    if (member == nullptr) continue;
    centre = centre + member->mPosition;
    ++count;
    const bool person = member->mType == ACTOR_PERSON;
    if (member == mOwner) {
      found = true;
      // The count before the owner itself is added, so index is its zero-based place among members
      // of its kind, in selection order.
      index = person ? persons : vehicles;
      if (!person && vehicles == 0) mFirstVehicleOfGroup = true;
    }
    if (person)
      ++persons;
    else if (member->mType == ACTOR_VEHICLE)
      ++vehicles;
  }
  if (!found || count == 0) return;
  mInGroup = true;
  mGroupCentre = centre * (1.0f / float(count));
  const int g = index;
  // Number of rows, rounded up: 1 to 3 members give one row, 4 give (4 - 1) / 3 + 1 = 2.
  const int hp = persons == 0 ? 0 : (persons - 1) / 3 + 1;
  const int hv = vehicles == 0 ? 0 : (vehicles - 1) / 3 + 1;
  const float pof = cvar::z4_rf_pof().GetFloat(), pos = cvar::z4_rf_pos().GetFloat();
  const float vof = cvar::z4_rf_vof().GetFloat(), vos = cvar::z4_rf_vos().GetFloat();
  float w = 0.0f;
  if (hv > 0) w += float(hv - 1) * vof;
  if (hp > 0) w += float(hp - 1) * pof;
  if (hv > 0 && hp > 0) w += 0.8f * vof;
  // w was the depth of the whole block from first to last row. Half of it, negated, centres the
  // block on the target point: two rows of persons alone get the offsets -0.5 and +0.5 times pof.
  w = -0.5f * w;
  // k is the number of members in the owner's own row, so that a last row that is not full is
  // centred too. With 5 persons, index 4 is in row 1 with rowEnd 6, k is 5 % 3 = 2 and the side
  // offset is (1 - 0.5) * pos; index 3 gets -0.5 * pos.
  const int rowEnd = (g / 3) * 3 + 3;
  if (ownerIsPerson) {
    const int k = persons < rowEnd ? persons % 3 : 3;
    mForwardOffset = float(g / 3) * pof + w;
    mSideOffset = (float(g % 3) - float(k - 1) * 0.5f) * pos;
  } else {
    const int k = vehicles < rowEnd ? vehicles % 3 : 3;
    // Vehicles start behind the last row of persons, with a gap of 0.8 * vof between the two
    // kinds.
    mForwardOffset = w + (hp > 0 ? float(hp - 1) * pof + 0.8f * vof : 0.0f) + float(g / 3) * vof;
    mSideOffset = (float(g % 3) - float(k - 1) * 0.5f) * vos;
  }
}

VisVector_cl EActionFindPath::ApplyGroupOffset(const VisVector_cl& point) {
  // The offset is applied once per action, so a target prepared again is not shifted a second
  // time. An owner with two or more actions keeps the exact point.
  if (mGroupOffsetApplied || mOwner == nullptr || mOwner->GetActionCount() >= 2) return point;
  mGroupOffsetApplied = true;
  VisVector_cl d = point - mGroupCentre;
  d.z = 0.0f;
  const float length = d.GetLength();
  // A target exactly at the group centre gives no direction; the x axis is taken so that nothing
  // is divided by zero.
  if (length <= 0.0f)
    d = VisVector_cl(1, 0, 0);
  else
    d = d * (1.0f / length);
  const VisVector_cl side(-d.y, d.x, 0.0f);
  // d points from the group to the target, so a positive forward offset lies on the near side of
  // the point and a negative one beyond it. side is d turned by 90 degrees.
  VisVector_cl offset = point - d * mForwardOffset + side * mSideOffset;
  if (gScene != nullptr) {
    const VisVector_cl probe(offset.x, offset.y, offset.z + 100.0f);
    offset.z = gScene->GetSceneGrid().GetFloorHeight(probe);
  }
  ERouteFinder* router = Router();
  // A place in the formation must not fall into another house than the target point, or out of its
  // house. If it does, the member goes to the point itself.
  if (router != nullptr && router->FindOpenHouseAt(offset) != router->FindOpenHouseAt(point)) return point;
  if (mOwner->GetOpenHouseAt(offset) != mOwner->GetOpenHouseAt(point)) return point;
  return offset;
}

VisVector_cl EActionFindPath::AdjustTargetToStreet(const VisVector_cl& point) {
  // Finds the street segment nearest to the point and returns the place on its edge, provided that
  // this is close enough. Like the group offset it works once per action; later calls return their
  // point unchanged.
  if (mStreetAdjusted) return point;
  mStreetAdjusted = true;
  ERouteFinder* router = Router();
  if (router == nullptr) return point;
  const growarray<StreetSegment>& segments =
      router->GetEnvironment().GetStreetGraph(mWaterVehicle != 0 ? 1 : 0).GetSplitSegments();
  float best = 1e30f;
  VisVector_cl nearest = point;
  for (int i = 0; i < segments.GetCount(); ++i) {
    const StreetSegment& s = segments[i];
    VisVector_cl ab = s.end - s.start;
    const float l2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    // t is the point's projection onto the segment, clamped so that q stays between the ends. A
    // segment of zero length uses its start.
    float t =
        l2 > 0.0f ? ((point - s.start).x * ab.x + (point - s.start).y * ab.y + (point - s.start).z * ab.z) / l2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    VisVector_cl q = s.start + ab * t;
    float d = (q - point).GetLength();
    // A segment more than 100 below the point is made to look much further away: at 150 below,
    // 1500 is added. A street at the point's own height is thus preferred to one passing
    // underneath.
    if (point.z - q.z > 100.0f) d += 10.0f * (point.z - q.z);
    if (d < best) {
      best = d;
      // Pushed back towards the query point by the half width.
      VisVector_cl back = point - q;
      const float bl = back.GetLength();
      const float half = std::fabs(s.sideOffset);
      // With a half width of 200 and the point 500 from the centre line, the result lies 200 from
      // the line on the point's side. A point already within the half width stays where it is.
      nearest = bl > half && bl > 0.0f ? q + back * (half / bl) : point;
    }
  }
  if (best < 1e30f && (nearest - point).GetLength() <= cvar::z4_rf_groupstreettargetdist().GetFloat()) {
    mMovedOntoStreet = true;
    return nearest;
  }
  mMovedOntoStreet = false;
  return point;
}

// ---- the target

bool EActionFindPath::PrepareTarget() {
  ERouteFinder* router = Router();
  // Point goals come first. They keep an mTarget that already exists, whether it came from Init or
  // from an earlier pass, while object goals further down are rebuilt each time because the object
  // may have moved.
  if (mTargetId == -1) {
    if (mTarget != nullptr) return true;
    const bool returning = IsVehicle() && mOwner->IsNextAction("EActionReturnToBase");
    if (mInGroup && !returning) {
      // For a far group trip the common point is kept in mStreetLegTarget, to be moved to the
      // street edge before the final leg search. This must happen before ApplyGroupOffset replaces
      // mTargetPoint with the member's own place.
      if (IsVehicle() && !mForceLocal &&
          groundmath::DistXY(mOwner->mPosition, mTargetPoint) >= cvar::z4_rf_minstreetdist().GetFloat()) {
        mMovedOntoStreet = true;
        EPointTarget* leg = mHasHeading ? new EPointTarget(mTargetPoint, mHeading) : new EPointTarget(mTargetPoint);
        leg->SetTolerance(400.0f);
        delete mStreetLegTarget;
        mStreetLegTarget = leg;
      }
      mTargetPoint = ApplyGroupOffset(mTargetPoint);
    }
    if (!returning && router != nullptr) {
      float radius = 300.0f;
      if (IsPerson())
        radius = 75.0f;
      else if (mOwner->mTerrain == TERRAIN_SHIP)
        radius = 800.0f;
      else if (mOwner->mTerrain == TERRAIN_BOAT)
        radius = 150.0f;
      router->FindAvailablePosition(mOwner, mTargetPoint, radius, 2);
    }
    EPointTarget* target = mHasHeading ? new EPointTarget(mTargetPoint, mHeading) : new EPointTarget(mTargetPoint);
    // Squared again: 150 units for a vehicle going back to base, 50 for others. Persons keep the
    // target's default.
    if (IsVehicle()) target->SetTolerance(returning ? 22500.0f : 2500.0f);
    mTarget = target;
    return true;
  }
  delete mTarget;
  mTarget = nullptr;
  EActor* actor = gScene != nullptr ? gScene->GetActor(mTargetId) : nullptr;
  // The object has left the scene or has no position to go to as a virtual actor; Update then
  // finishes the action.
  if (actor == nullptr || actor->mType == ACTOR_VIRTUAL) return false;
  auto* object = static_cast<EGenericObject*>(actor);
  VisVector_cl direction(1, 0, 0);
  VisVector_cl point;
  object->GetTargetPoint(point, mOwner, int(mTargetKind), &direction);
  // The way crosses a house wall, so the goal becomes an entrance: that of the owner's house if a
  // person is inside one, else that of the house the target person is in. If neither applies the
  // object's point stays.
  if (mOtherHouse) {
    EOpenHouse* ownerHouse = IsPerson() ? mOwner->GetOpenHouseAt(mOwner->mPosition) : nullptr;
    EOpenHouse* objectHouse = object->mType == ACTOR_PERSON ? object->GetOpenHouseAt(object->mPosition) : nullptr;
    if (ownerHouse != nullptr)
      ownerHouse->GetEntrancePosition(point, false);
    else if (objectHouse != nullptr)
      objectHouse->GetEntrancePosition(point, true);
  }
  mTargetPoint = point;
  if (mInGroup) mTargetPoint = ApplyGroupOffset(mTargetPoint);
  if (router != nullptr) {
    const float radius = IsPerson() ? 75.0f : mOwner->mTerrain == TERRAIN_SHIP ? 300.0f : 100.0f;
    router->FindAvailablePosition(mOwner, mTargetPoint, radius, 2);
  }
  // The tolerance is a squared distance, so 400 means 20 units; 0 leaves the default.
  auto pointTarget = [&](float tolerance) {
    auto* t = new EPointTarget(mTargetPoint);
    if (tolerance > 0.0f) t->SetTolerance(tolerance);
    return t;
  };
  // How near the owner must come to put water on the object. It depends on a person's equipment or
  // on the vehicle type; other owners get 0.
  auto reach = [&]() {
    if (IsPerson()) return (static_cast<EPerson*>(mOwner)->mEquipment & EQUIP_FIRE_EXTINGUISHER) != 0 ? 140.0f : 400.0f;
    switch (IsVehicle() ? Vehicle()->GetVehicleType() : -1) {
      case kTypeTLF: return 650.0f;
      case kTypeFLB: return 2000.0f;
      case kTypeLPF: return 400.0f;
      default: return 0.0f;
    }
  };
  switch (mTargetKind) {
    case TARGET_EQUIPMENTDOOR:
    case TARGET_SHEARSDOOR:
    case TARGET_PASSENGERDOOR:
    case TARGET_REARDOOR: mTarget = pointTarget(400.0f); break;
    case TARGET_EXTINGUISH: mTarget = new EObjectTarget(object, reach()); break;
    case TARGET_ENGINE_EXTINGUISH:
      mTarget = IsPerson() ? static_cast<ERouterTarget*>(pointTarget(0.0f)) : new EObjectTarget(object, reach());
      break;
    case TARGET_AXE:
    case TARGET_CHAINSAW:
    case TARGET_USE: mTarget = new EObjectTarget(object, 25.0f); break;
    case TARGET_MEGAPHONE_DISTANCE: mTarget = new EObjectTarget(object, 200.0f); break;
    case TARGET_LOADUP: mTarget = new EObjectTarget(object, 150.0f, 2); break;
    // GetTargetPoint gives the direction along with the point, and the owner has to arrive with
    // that heading. If it is left alone, the start value (1, 0, 0) gives heading 0.
    case TARGET_INSTALL_FGRB: mTarget = new EPointTarget(mTargetPoint, std::atan2(direction.y, direction.x)); break;
    case TARGET_SHOOT: mTarget = new EVisibleObjectTarget(object, mKindParameter); break;
    case TARGET_FOLLOW:
      // The route ends a little inside the stop distance: 50 gives 45. When a house lies between,
      // the goal is the entrance chosen above instead of the followed object.
      mTarget =
          mOtherHouse ? static_cast<ERouterTarget*>(pointTarget(0.0f)) : new EObjectTarget(object, 0.9f * mFollowStop);
      break;
    case TARGET_TOUCHPERSON: mTarget = new EObjectTarget(object, 10.0f); break;
    case TARGET_OBJECTSURFACE: mTarget = new EObjectTarget(object, 1.0f); break;
    case TARGET_HOUSE_SAFE_DISTANCE: mTarget = new EObjectTarget(object, 500.0f); break;
    default: mTarget = pointTarget(IsVehicle() ? 400.0f : 0.0f); break;
  }
  return true;
}

// ---- searches

void EActionFindPath::StartSearch() {
  mSearchStart = GameTime();
  mSearchStep = static_cast<uint32_t>(GetSceneLink().StepCounter());
  // Three starts without a path in between are allowed. The fourth call sets kFailed, which Update
  // answers with kFinished in the next step; a path found sets the count back to 0.
  if (mAttempts > 2) {
    mState = kFailed;
    return;
  }
  ++mAttempts;
  mOwner->SetMovingFlag(true);
  mOwner->SetFindPathActive(true);
  mOwner->SetMoveActionActive(true);
  if (EVehicle* vehicle = Vehicle()) {
    if (!vehicle->IsCivil()) {
      // mAttempts has just been raised, so 1 is the first try. The flag is set for that try only
      // and cleared for the repeats.
      if (mAttempts == 1) {
        mSearchFlags |= 0x10;
        mSquadFirstAttempt = true;
      } else {
        mSearchFlags &= ~0x10;
        mSquadFirstAttempt = false;
      }
    }
    if (vehicle->mTerrain == TERRAIN_SHIP || vehicle->mTerrain == TERRAIN_BOAT) mWaterVehicle = 1;
    // A vehicle on an object path or with a redirect queued must not take the street search.
    // mForceLocal stays set for later searches of this action.
    if (mRedirectQueued || vehicle->mObjectPath != nullptr) mForceLocal = true;
    // Within a group only the first vehicle sounds its siren, and only for trips longer than 1500.
    if ((!mInGroup || mFirstVehicleOfGroup) && groundmath::DistXY(vehicle->mPosition, mTargetPoint) > 1500.0f)
      vehicle->PlaySiren();
  } else if (IsPerson()) {
    auto* person = static_cast<EPerson*>(mOwner);
    PersonRoleInfo* role = person->GetRoleInfo();
    if (role != nullptr && role->CanDive()) mSearchFlags |= 0x8;
    if (person->HasReceivedEnergyOfKind(ENERGYTYPE_CARPUSH)) mSearchFlags &= ~0x2;
  }
  if ((mInitFlags & 2u) != 0) mSearchFlags |= 0x8000;
  mSpeedLimit = mCurrentSpeed = OwnerSpeed();
  mLimited = false;
  ERouteFinder* router = Router();
  const VisVector_cl position = mOwner->mPosition;
  const VisMatrix3x3_cl rotation = mOwner->mRotation;
  // Point targets cannot vanish, but an object target loses its object when that is gone. The cast
  // covers both object kinds, so EVisibleObjectTarget has to remain derived from EObjectTarget.
  auto targetGone = [&]() {
    if (mTarget == nullptr) return true;
    if (mTarget->GetType() != ERouterTarget::kObject && mTarget->GetType() != ERouterTarget::kVisibleObject)
      return false;
    return static_cast<EObjectTarget*>(mTarget)->GetObject() == nullptr;
  };
  if (IsVehicle()) {
    if (targetGone() || router == nullptr) {
      mState = kFailed;
      return;
    }
    // Short trips skip the streets, since driving onto one and off again would not pay.
    if (groundmath::DistXY(position, mTargetPoint) < cvar::z4_rf_minstreetdist().GetFloat() || mForceLocal) {
      mStreetRoute = false;
      router->StartLocalSearch(mOwner, position, rotation, mTarget, uint32_t(mSearchFlags));
    } else {
      mStreetRoute = true;
      router->StartStreetSearch(mOwner, position, rotation, mTarget, uint32_t(mSearchFlags), mWaterVehicle);
    }
  } else {
    mStreetRoute = false;
    if ((IsPerson() && targetGone()) || router == nullptr || mTarget == nullptr) {
      mState = kFailed;
      return;
    }
    router->StartLocalSearch(mOwner, position, rotation, mTarget, uint32_t(mSearchFlags));
  }
  mAccelerate = !IsPerson() && !GetSceneLink().IsMultiplayer();
  mWaiting = false;
  mSegment = 0;
  mDistance = 0.0f;
  // The state is set last; the failing branches above have returned with kFailed.
  mState = kFirstSearch;
}

// Called when the street path is in mMainPath. It collects path nodes where the owner could join
// the street and starts the search for the start leg to any of them, or falls back to a local
// search straight to the target.
void EActionFindPath::PlanStreetLegs() {
  ERouteFinder* router = Router();
  mNumWaypoints = 0;
  mChosenWaypoint = -1;
  // The owner keeps moving while the search runs, so nodes within the way it covers in the coming
  // steps are left out as joining points. Nodes where it would collide are left out as well.
  const float ahead =
      OwnerSpeed() * GetSceneLink().StepLength() * float(cvar::z4_rf_stepsinadvance().GetInt()) * 100.0f;
  for (int i = 0; i < mMainPath.GetNodeCount() && mNumWaypoints < kMaxWaypoints; ++i) {
    const ERouterPathNode& node = mMainPath.GetNode(i);
    if (groundmath::DistXY(node.position, mOwner->mPosition) <= ahead) continue;
    if (router != nullptr &&
        router->HasCollision(mOwner, node.position, groundmath::RotationOf(node.heading), 2, 50.0f))
      continue;
    mWaypoints[mNumWaypoints++] = i;
  }
  auto direct = [&]() {
    mStreetRoute = false;
    mState = kFirstSearch;
    if (router != nullptr)
      router->StartLocalSearch(mOwner, mOwner->mPosition, mOwner->mRotation, mTarget, uint32_t(mSearchFlags));
  };
  if (mNumWaypoints == 0) {
    direct();
    return;
  }
  const int last = mMainPath.GetNodeCount() - 1;
  const VisVector_cl end = mMainPath.GetNode(last).position;
  const float endToTarget = groundmath::DistXY(end, mTargetPoint);
  const float ownerToTarget = groundmath::DistXY(mOwner->mPosition, mTargetPoint);
  // Drops joining points from the far end while the street does not pay. With the target 3000 away
  // and the street's end 500 from it, a node 2800 away makes 3300 and goes, while one 2400 away
  // makes 2900 and stays. If the last one fails too, the search goes straight to the target.
  while (mNumWaypoints > 0) {
    const VisVector_cl wp = mMainPath.GetNode(mWaypoints[mNumWaypoints - 1]).position;
    const float fromOwner = groundmath::DistXY(wp, mOwner->mPosition);
    if (fromOwner >= 4000.0f || endToTarget >= 4000.0f || ownerToTarget < fromOwner + endToTarget) {
      if (mNumWaypoints == 1) {
        mNumWaypoints = 0;
        direct();
        return;
      }
      --mNumWaypoints;
      continue;
    }
    break;
  }
  mState = kStartLegSearch;
  growarray<VisVector_cl> points;
  growarray<float> directions;
  growarray<uint8_t> flags;
  for (int i = 0; i < mNumWaypoints; ++i) {
    const ERouterPathNode& node = mMainPath.GetNode(mWaypoints[i]);
    VisVector_cl p = node.position;
    if (gScene != nullptr) p.z = gScene->GetSceneGrid().GetFloorHeight(VisVector_cl(p.x, p.y, p.z + 100.0f));
    points.Add(p);
    directions.Add(node.heading);
    flags.Add(1);
  }
  // The target itself is added after the joining points, so the search may end there if that is
  // the better way. The three arrays must stay the same length, one entry per point; the flag
  // tells whether the direction counts.
  points.Add(mTarget != nullptr && mTarget->GetNumPoints() > 0 ? mTarget->GetPoint(0) : mTargetPoint);
  const bool heading = mTarget != nullptr && mTarget->GetNumPoints() > 0 && mTarget->HasDirection(0);
  directions.Add(heading ? mTarget->GetDirection(0) : 0.0f);
  flags.Add(heading ? 1 : 0);
  delete mWaypointTarget;
  mWaypointTarget = new EMultiPointTarget(points, directions, flags);
  if (router != nullptr)
    router->StartLocalSearch(mOwner, mOwner->mPosition, mOwner->mRotation, mWaypointTarget, uint32_t(mSearchFlags));
}

void EActionFindPath::PublishPath() {
  // On the server the legs are joined into the single path held by the owner: the start leg, the
  // street path from the joining node on, then the final leg if there is one. A local route is
  // just mMainPath.
  if (GetSceneLink().IsServer() && mOwner->GetRoutePath() != nullptr) {
    ERouterPath* replicated = mOwner->GetRoutePath();
    replicated->Clear();
    if (mStreetRoute) {
      replicated->CopyFrom(mStartLeg);
      const int from = mChosenWaypoint >= 0 ? mChosenWaypoint : 0;
      if (mMainPath.GetNodeCount() > from) replicated->Append(mMainPath, from, false);
      if (mFinalLeg.GetNodeCount() > 0) replicated->Append(mFinalLeg, false);
    } else {
      replicated->CopyFrom(mMainPath);
    }
  }
  mOwner->mRouteDistance = GetRemainingLength();
}

float EActionFindPath::GetRemainingLength() const {
  // Adds the lengths of the segments already passed to mDistance. In segment 1, with mDistance
  // 700, a start leg of 400 and the node after the joining point at 300, the result is 700 + 400 -
  // 300 = 800; the 300 is street before the joining point. Segment 2 adds the whole street path.
  float length = mDistance;
  if (mSegment >= 1 && mStartLeg.GetNodeCount() > 0) {
    float at = 0.0f;
    const int next = mChosenWaypoint + 1;
    if (next >= 0 && next < mMainPath.GetNodeCount()) at = mMainPath.GetNode(next).distance;
    length += mStartLeg.GetLength() - at;
  }
  if (mSegment >= 2) length += mMainPath.GetLength();
  return length;
}

// ---- the state machine

int EActionFindPath::Update() {
  if (mOwner == nullptr) return kFinished;
  ERouteFinder* router = Router();
  bool reached = false;
  switch (mState) {
    case kPrepare:
      if (!PrepareTarget()) return kFinished;
      StartSearch();
      return kRunning;
    case kFirstSearch: {
      // Result 0 means no path, 1 a path and 2 a path that is used but marked limited, so that
      // Update plans again at its end. 3 means wait; for other values the owner goes on processing
      // its route meanwhile. A missing route finder counts as 0.
      const int result = router != nullptr ? router->GetSearchResult(mOwner, mMainPath, &reached) : 0;
      if (result == 0) {
        // A failed street search is repeated once as a local one. mStreetRoute is cleared first,
        // so a second failure ends the action.
        if (IsVehicle() && mStreetRoute) {
          mStreetRoute = false;
          mLimited = false;
          if (router != nullptr)
            router->StartLocalSearch(mOwner, mOwner->mPosition, mOwner->mRotation, mTarget, uint32_t(mSearchFlags));
          return kRunning;
        }
        return kFinished;
      }
      if (result == 1 || result == 2) {
        if (result == 2) mLimited = true;
        mAttempts = 0;
        mOwner->ResetTrackPosition(mOwner->mPosition);
        if (IsVehicle() && mStreetRoute) {
          PlanStreetLegs();
          return kRunning;
        }
        PublishPath();
        mState = kFollowing;
        ResetSmoothing();
        break;
      }
      if (result == 3) {
        if (IsPerson()) Stop(false);
        return kRunning;
      }
      return mStreetRoute ? ProcessRoute() : ProcessNormal();
    }
    case kStartLegSearch: {
      const int result = router != nullptr ? router->GetSearchResult(mOwner, mStartLeg, &reached) : 0;
      if (result == 0) {
        // The street cannot be reached from here. With mForceLocal set, StartSearch does not
        // choose the street again.
        mForceLocal = true;
        StartSearch();
        return kRunning;
      }
      if (result == 3) return kRunning;
      if (result != 1 && result != 2) return ProcessRoute();
      if (result == 2) mLimited = true;
      mAttempts = 0;
      mOwner->ResetTrackPosition(mOwner->mPosition);
      const VisVector_cl end =
          mStartLeg.GetNodeCount() > 0 ? mStartLeg.GetNode(mStartLeg.GetNodeCount() - 1).position : mOwner->mPosition;
      // The search does not say which of its points it reached, so the joining node nearest to the
      // end of the start leg is looked up.
      float best = 1000000.0f;
      mChosenWaypoint = -1;
      for (int i = 0; i < mNumWaypoints; ++i) {
        const float d = groundmath::DistXY(mMainPath.GetNode(mWaypoints[i]).position, end);
        if (d < best) {
          best = d;
          mChosenWaypoint = mWaypoints[i];
        }
      }
      // Only if that node lies within half the owner's bounding radius did the leg end on the
      // street: with a radius of 200, within 100. Otherwise it led to the target itself, and below
      // it becomes the whole route.
      if (mChosenWaypoint >= 0 && best <= mOwner->GetBoundingRadiusXY() * 0.5f && mMainPath.GetNodeCount() > 0) {
        // The final leg is searched from the end of the street path with the heading there, not
        // from where the owner is now, so it fits onto the street path.
        const ERouterPathNode& last = mMainPath.GetNode(mMainPath.GetNodeCount() - 1);
        VisVector_cl start = last.position;
        if (gScene != nullptr)
          start.z = gScene->GetSceneGrid().GetFloorHeight(VisVector_cl(start.x, start.y, start.z + 100.0f));
        // In a group the street end is taken from the common point, not from the member's offset
        // place. Both targets are moved so that they keep naming the same spot.
        if (mMovedOntoStreet && mStreetLegTarget != nullptr && mTarget != nullptr) {
          const VisVector_cl adjusted = AdjustTargetToStreet(mStreetLegTarget->GetPoint(0));
          mStreetLegTarget->SetPoint(0, adjusted);
          mTarget->SetPoint(0, adjusted);
        }
        mState = kFinalLegSearch;
        mLimited = false;
        if (router != nullptr)
          router->StartLocalSearch(mOwner, start, groundmath::RotationOf(last.heading), mTarget,
                                   uint32_t(mSearchFlags));
        return kRunning;
      }
      // The copy has to come before the clear. mStreetRoute goes false because the route now
      // consists of mMainPath alone.
      mMainPath.CopyFrom(mStartLeg);
      mStartLeg.Clear();
      mStreetRoute = false;
      PublishPath();
      mState = kFollowing;
      ResetSmoothing();
      break;
    }
    case kFinalLegSearch: {
      const int result = router != nullptr ? router->GetSearchResult(mOwner, mFinalLeg, &reached) : 0;
      // Without a final leg the owner still follows the start leg and the street path to its end.
      if (result == 0) {
        PublishPath();
        mState = kFollowing;
        return kRunning;
      }
      if (result == 3) return kRunning;
      if (result != 1 && result != 2) return ProcessRoute();
      if (result == 2) mLimited = true;
      mAttempts = 0;
      mOwner->ResetTrackPosition(mOwner->mPosition);
      // The legs off the street alone are longer than the distance to the target, for example 900
      // + 700 against 1500, so the street route is given up for a local search.
      if (mStartLeg.GetLength() + mFinalLeg.GetLength() > TargetDistance(mOwner->mPosition)) {
        mState = kFirstSearch;
        mStreetRoute = false;
        mLimited = false;
        if (router != nullptr)
          router->StartLocalSearch(mOwner, mOwner->mPosition, mOwner->mRotation, mTarget, uint32_t(mSearchFlags));
        return kRunning;
      }
      PublishPath();
      mState = kFollowing;
      break;
    }
    case kFollowing: break;
    default: return kFinished;
  }
  DoSmoothing();
  const int result = mStreetRoute ? ProcessRoute() : ProcessNormal();
  // A limited path ended before the real goal. The state goes back to kPrepare, so the next step
  // builds the target again and searches from the new position.
  if (result == kFinished && mLimited && !mRedirectQueued && mState == kFollowing) {
    Stop(true);
    mState = kPrepare;
    return kRunning;
  }
  return result;
}

void EActionFindPath::End(bool aborted) {
  if (mOwner == nullptr) return;
  // Asked before Router(), so that an action ended during shutdown does not reach for a destroyed
  // route finder.
  ERouteFinder* router = ERouteFinder::IsDestroyed() ? nullptr : Router();
  // Relies on the three search states lying next to each other in the state order.
  if (mState >= kFirstSearch && mState <= kFinalLegSearch && router != nullptr) router->CancelSearch(mOwner);
  bool keep = false;
  if (!aborted) {
    // When another movement follows, the owner is not stopped, so it does not halt between two
    // actions. An aborted action always stops it.
    for (const char* next :
         {"EActionFindPath", "EActionMove", "EActionLeaveHouse", "EActionEnterHouse", "EActionTurnTo"})
      if (mOwner->IsNextAction(next)) keep = true;
  }
  if (!keep) Stop(true);
  mOwner->SetFindPathActive(false);
  mOwner->SetMoveActionActive(false);
  mOwner->mReversing = false;
  if (!keep) mOwner->OnMoveStop();
  // Takes back what PublishPath set: the shared path is emptied and the distance becomes -1.
  if (GetSceneLink().IsServer()) {
    if (ERouterPath* replicated = mOwner->GetRoutePath()) replicated->Clear();
    mOwner->mRouteDistance = -1.0f;
  }
}

EActionInfo EActionFindPath::GetPlanInfo() const {
  EActionInfo info;
  info.hasTarget = true;
  info.target = mTargetPoint;
  if (mTargetKind == TARGET_FOLLOW) info.followedId = mTargetId;
  return info;
}

void EActionFindPath::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].fValue = mTargetPoint.x;
  callback->Parameters[1].fValue = mTargetPoint.y;
  callback->Parameters[2].fValue = mTargetPoint.z;
}

// ---- the saved form

bool EActionFindPath::SerializeTo(Archive& a) {
  if (!EAction::SerializeTo(a)) return false;
  // The order of fields is the saved format and must match SerializeFrom one for one. The chain
  // stops at the first write that fails.
  bool ok = a.Write(mSearchStart) != 0 && a.Write(mLimited) != 0 && a.Write(mSlowWalk) != 0 &&
            a.Write(mGroupOffsetApplied) != 0 && a.Write(mStreetAdjusted) != 0 && a.Write(mInGroup) != 0 &&
            a.Write(mFirstVehicleOfGroup) != 0 && a.Write(mSideOffset) != 0 && a.Write(mForwardOffset) != 0 &&
            a.Write(mGroupCentre) != 0 && a.Write(mTargetPoint) != 0 && a.Write(int(mTargetId)) != 0 &&
            a.Write(mHasHeading) != 0 && a.Write(mHeading) != 0 &&
            a.Write(static_cast<unsigned int>(mTargetKind)) != 0 && a.Write(mKindParameter) != 0;
  ok = ok && WriteTarget(a, mTarget) && WriteTarget(a, mWaypointTarget) && a.Write(mMovedOntoStreet) != 0 &&
       WriteTarget(a, mStreetLegTarget) && a.Write(int(mNumWaypoints)) != 0;
  for (int i = 0; ok && i < mNumWaypoints; ++i) ok = a.Write(int(mWaypoints[i])) != 0;
  ok = ok && a.Write(int(mChosenWaypoint)) != 0 && a.Write(mSpeedLimit) != 0 && a.Write(mCurrentSpeed) != 0 &&
       a.Write(mDistance) != 0 && a.Write(int(mState)) != 0 && a.Write(mStreetRoute) != 0 &&
       a.Write(mForceLocal) != 0 && mStartLeg.SerializeTo(a) && mMainPath.SerializeTo(a) && mFinalLeg.SerializeTo(a) &&
       a.Write(int(mSegment)) != 0 && a.Write(mAccelerate) != 0 &&
       a.Write(static_cast<unsigned char>(mReverseFlag)) != 0 && a.Write(mWaiting) != 0 && a.Write(mWaitTimer) != 0 &&
       a.Write(int(mSearchFlags)) != 0 && a.Write(static_cast<unsigned int>(mInitFlags)) != 0 &&
       a.Write(int(mAttempts)) != 0 && a.Write(mFollowStop) != 0 && a.Write(mFollowHold) != 0 &&
       a.Write(mSquadFirstAttempt) != 0 && a.Write(int(mSmoothFirst)) != 0 && a.Write(int(mSmoothLast)) != 0 &&
       a.Write(int(mSmoothPath)) != 0 && a.Write(mOtherHouse) != 0 && a.Write(mBlinkerOff) != 0 &&
       a.Write(static_cast<unsigned int>(mBlinker)) != 0 && a.Write(static_cast<unsigned int>(mWaterVehicle)) != 0 &&
       a.Write(false) != 0 && WriteName(a, mEffectName);
  // Older archive versions end with the effect name. The extra block may only be written from this
  // version on, as the reader applies the same test.
  if (ok && a.GetVersion() >= static_cast<int>(EScene::kRouterRunStateVersion))
    ok = a.Write(static_cast<unsigned int>(mSearchStep)) != 0 && mStartLeg.WriteExact(a) && mMainPath.WriteExact(a) &&
         mFinalLeg.WriteExact(a);
  return ok;
}

bool EActionFindPath::SerializeFrom(Archive& a) {
  if (!EAction::SerializeFrom(a)) return false;
  // Everything is read into this temporary. If a read fails, its destructor frees the targets
  // loaded so far; after the swaps below it frees the action's former targets.
  EActionFindPath r;
  int targetId = -1, numWaypoints = 0, chosen = -1, state = 0, segment = 0, searchFlags = 0, attempts = 0;
  int smoothFirst = 0, smoothLast = 0, smoothPath = 0;
  unsigned int kind = 0, initFlags = 0, blinker = 0, water = 0;
  unsigned char reverse = 0;
  bool effect = false;
  bool ok = a.Read(r.mSearchStart) != 0 && a.Read(r.mLimited) != 0 && a.Read(r.mSlowWalk) != 0 &&
            a.Read(r.mGroupOffsetApplied) != 0 && a.Read(r.mStreetAdjusted) != 0 && a.Read(r.mInGroup) != 0 &&
            a.Read(r.mFirstVehicleOfGroup) != 0 && a.Read(r.mSideOffset) != 0 && a.Read(r.mForwardOffset) != 0 &&
            a.Read(r.mGroupCentre) != 0 && a.Read(r.mTargetPoint) != 0 && a.Read(targetId) != 0 &&
            a.Read(r.mHasHeading) != 0 && a.Read(r.mHeading) != 0 && a.Read(kind) != 0 && a.Read(r.mKindParameter) != 0;
  ok = ok && ReadTarget(a, r.mTarget) && ReadTarget(a, r.mWaypointTarget) && a.Read(r.mMovedOntoStreet) != 0 &&
       ReadTarget(a, r.mStreetLegTarget) && a.Read(numWaypoints) != 0;
  // Checked before the loop, because the count comes from the archive and mWaypoints has only
  // kMaxWaypoints places.
  if (ok && (numWaypoints < 0 || numWaypoints > kMaxWaypoints)) {
    LogPrintf("?EActionFindPath: %d street waypoints exceed the bound of %d", numWaypoints, kMaxWaypoints);
    return false;
  }
  for (int i = 0; ok && i < numWaypoints; ++i) {
    int node = 0;
    ok = a.Read(node) != 0;
    r.mWaypoints[i] = node;
  }
  ok = ok && a.Read(chosen) != 0 && a.Read(r.mSpeedLimit) != 0 && a.Read(r.mCurrentSpeed) != 0 &&
       a.Read(r.mDistance) != 0 && a.Read(state) != 0 && a.Read(r.mStreetRoute) != 0 && a.Read(r.mForceLocal) != 0 &&
       r.mStartLeg.SerializeFrom(a) && r.mMainPath.SerializeFrom(a) && r.mFinalLeg.SerializeFrom(a) &&
       a.Read(segment) != 0 && a.Read(r.mAccelerate) != 0 && a.Read(reverse) != 0 && a.Read(r.mWaiting) != 0 &&
       a.Read(r.mWaitTimer) != 0 && a.Read(searchFlags) != 0 && a.Read(initFlags) != 0 && a.Read(attempts) != 0 &&
       a.Read(r.mFollowStop) != 0 && a.Read(r.mFollowHold) != 0 && a.Read(r.mSquadFirstAttempt) != 0 &&
       a.Read(smoothFirst) != 0 && a.Read(smoothLast) != 0 && a.Read(smoothPath) != 0 && a.Read(r.mOtherHouse) != 0 &&
       a.Read(r.mBlinkerOff) != 0 && a.Read(blinker) != 0 && a.Read(water) != 0 && a.Read(effect) != 0;
  if (!ok) return false;
  // SerializeTo always writes false here. A true would be followed by data this reader cannot step
  // over, so the load is refused.
  if (effect) {
    LogPrintf("?EActionFindPath: a saved ground effect is not read by this build");
    return false;
  }
  // An empty name reads as nothing read: its length must be there.
  if (a.GetBytesLeft() >= 0 && a.GetBytesLeft() < 4) return false;
  a.Read(r.mEffectName);
  // From the version that saves the route finder's shapes: the search step
  // and the paths at their full precision over their saved form.
  unsigned int searchStep = 0;
  if (a.GetVersion() >= static_cast<int>(EScene::kRouterRunStateVersion) &&
      (a.Read(searchStep) == 0 || !r.mStartLeg.ReadExact(a) || !r.mMainPath.ReadExact(a) || !r.mFinalLeg.ReadExact(a)))
    return false;
  // Catches a damaged effect name, whose read result is not tested above.
  if (a.IsDamaged()) return false;
  // Both values steer later code: Update switches on the state, and GetRemainingLength takes the
  // segment as 0, 1 or 2.
  if (state < kPrepare || state > kFailed || segment < 0 || segment > 2) {
    LogPrintf("?EActionFindPath: state %d or route segment %d out of range", state, segment);
    return false;
  }
  // Taken over whole, so that a failed read leaves the action as it was.
  std::swap(mTarget, r.mTarget);
  std::swap(mWaypointTarget, r.mWaypointTarget);
  std::swap(mStreetLegTarget, r.mStreetLegTarget);
  mSearchStart = r.mSearchStart;
  mLimited = r.mLimited;
  mSlowWalk = r.mSlowWalk;
  mGroupOffsetApplied = r.mGroupOffsetApplied;
  mStreetAdjusted = r.mStreetAdjusted;
  mInGroup = r.mInGroup;
  mFirstVehicleOfGroup = r.mFirstVehicleOfGroup;
  mSideOffset = r.mSideOffset;
  mForwardOffset = r.mForwardOffset;
  mGroupCentre = r.mGroupCentre;
  mTargetPoint = r.mTargetPoint;
  mTargetId = targetId;
  mHasHeading = r.mHasHeading;
  mHeading = r.mHeading;
  mTargetKind = kind;
  mKindParameter = r.mKindParameter;
  mMovedOntoStreet = r.mMovedOntoStreet;
  mNumWaypoints = numWaypoints;
  for (int i = 0; i < kMaxWaypoints; ++i) mWaypoints[i] = r.mWaypoints[i];
  mChosenWaypoint = chosen;
  mSpeedLimit = r.mSpeedLimit;
  mCurrentSpeed = r.mCurrentSpeed;
  mDistance = r.mDistance;
  mState = state;
  mStreetRoute = r.mStreetRoute;
  mForceLocal = r.mForceLocal;
  mStartLeg.CopyFrom(r.mStartLeg);
  mMainPath.CopyFrom(r.mMainPath);
  mFinalLeg.CopyFrom(r.mFinalLeg);
  mSegment = segment;
  mAccelerate = r.mAccelerate;
  mReverseFlag = reverse;
  mWaiting = r.mWaiting;
  mWaitTimer = r.mWaitTimer;
  mSearchFlags = searchFlags;
  mInitFlags = initFlags;
  mAttempts = attempts;
  mFollowStop = r.mFollowStop;
  mFollowHold = r.mFollowHold;
  mSquadFirstAttempt = r.mSquadFirstAttempt;
  mSmoothFirst = smoothFirst;
  mSmoothLast = smoothLast;
  mSmoothPath = smoothPath;
  mOtherHouse = r.mOtherHouse;
  mBlinkerOff = r.mBlinkerOff;
  mBlinker = int32_t(blinker);
  mWaterVehicle = int32_t(water);
  mEffectName = r.mEffectName;
  // Not saved but derived: a route counts as started once some distance has been covered.
  mRouteStarted = mDistance > 0.0f;
  mSearchStep = searchStep;
  return true;
}

// ---- pushes

EActionFindPath* EGenericObject::PushActionFindPath(int mode, float x, float y, float z) {
  return PushAction<EActionFindPath>(mode, x, y, z, 0);
}

EActionFindPath* EGenericObject::PushActionFindPathWithDistance(int mode, float x, float y, float z, float distance) {
  return PushAction<EActionFindPath>(mode, x, y, z, distance);
}

EActionFindPath* EGenericObject::PushActionFindPathToObject(int mode, EGenericObject* target, int kind, int extra) {
  // extra is stored as the kind parameter, which is used for TARGET_SHOOT. 50 and 200 are the
  // follow stop and hold distances.
  return PushAction<EActionFindPath>(mode, target, kind, float(extra), 50.0f, 200.0f);
}

EActionFindPath* EGenericObject::PushActionFindPathOnPath(int mode, const std::vector<VisVector_cl>& route) {
  return PushAction<EActionFindPath>(mode, route);
}

EActionFindPath* EGenericObject::PushActionFindPathToTarget(int mode, const ERouterTarget* target) {
  EActionFindPath* action = nullptr;
  // This push goes through InitWithTarget, so its steps are done one by one: create, initialise,
  // record. A failed setup goes to DropPushed, and only an action that was set up is recorded.
  if (!PushCreated(mode, action)) return nullptr;
  if (!action->InitWithTarget(this, target)) return DropPushed(action);
  RecordAction(mode, action);
  return action;
}
