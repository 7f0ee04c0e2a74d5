/*
 * Lets a unit fire at a target, one step per update, until the target is no longer worth it, is
 * out of reach or the mission refuses a shot. Update checks the target and hands over to the
 * routine for the owner's equipment. The pistol and the dummy rifle set mShotStart and mShotEnd
 * and share FireShot; the rifle traces and deals its damage itself. mShotTimer paces the shots
 * and, once mFinishing is set, measures the pause before the end. A squad member out of range
 * queues a path and a fresh shooting action behind this one, which then ends.
 */
#include "actions/eactionshoot.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionfindpath.h"
#include "app/registrations/actionregistrations.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "engine/core/visglobals.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personroleanimal.h"
#include "units/personrolegangster.h"
#include "units/vehicleroleheli.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/prototypeanimation.h"
#include "world/escene.h"
#include "world/geometryhelpers.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace {

const char* const kShootMuzzlePistol = "muzzleflash01";
const char* const kShootMuzzleRifle = "muzzleflash02";
const char* const kShootBlood = "bloodsplash01";
const char* const kShootImpact = "bulletimpact01";
const char* const kShootImpact2 = "bulletimpact02";

EPerson* ShootAsPerson(EGenericObject* object) {
  return object != nullptr && object->mType == ACTOR_PERSON ? static_cast<EPerson*>(object) : nullptr;
}

bool ShootIsSquad(EGenericObject* object) {
  EPerson* person = ShootAsPerson(object);
  return person != nullptr && person->GetRole() == ROLE_SQUAD;
}

bool ShootIsSharpshooter(EPerson* person) {
  return person != nullptr && person->GetRoleInfo() != nullptr && person->GetRoleInfo()->IsSharpshooter();
}

// An object without an animation gives an empty name, which matches none of the names the callers
// compare with.
BLString ShootAnimationName(EGenericObject* object) {
  return object->mAnimation != nullptr ? object->mAnimation->GetEffectiveName() : BLString("");
}

void ShootAnimate(EGenericObject* object, const char* name) { object->SetAnimation(BLString(name), true, false, false); }

// Column 0 is the forward direction. A heading of 0 gives the identity, and a quarter turn gives
// forward (0, 1, 0) and a second column of (-1, 0, 0).
VisMatrix3x3_cl ShootHeadingMatrix(float radians) {
  VisMatrix3x3_cl rotation;
  rotation.SetColumn(0, VisVector_cl(std::cos(radians), std::sin(radians), 0.0f));
  rotation.SetColumn(1, VisVector_cl(-std::sin(radians), std::cos(radians), 0.0f));
  rotation.SetColumn(2, VisVector_cl(0.0f, 0.0f, 1.0f));
  return rotation;
}

void ShootPlay(const char16_t* file, const VisVector_cl& at) {
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->PlaySample3D(BLWString(file), at.x, at.y, at.z, false);
}

// Without a mission hook every shot is allowed. The point may be null, as it is for a shot that
// met nothing.
bool ShootMissionAllows(EGenericObject* shooter, EGenericObject* hit, const VisVector_cl* point) {
  const SceneLink& link = GetSceneLink();
  return link.missionHit == nullptr || link.missionHit(shooter, hit, point);
}

// An effect that was never made counts as ended, so the wait in Update cannot hang on it.
bool ShootEffectEnded(const ActionParticleEffect& effect) {
  return effect.Get() == nullptr || effect.Get()->HasEnded();
}

void ShootMakeStopped(ActionParticleEffect& effect, const char* name) {
  if (effect.Create(BLString(name)) && effect.Get() != nullptr) effect.Get()->Stop();
}

// The trace accuracy of the target's entity for the time of a shot.
class ShootTraceAccuracy {
 public:
  // Raises the accuracy for as long as this object lives and keeps the former value for the
  // destructor. The entity has to outlive it, so the callers hold it in a narrow scope around the
  // trace. A target without an entity is left alone.
  explicit ShootTraceAccuracy(EGenericObject* target) : mEntity(target != nullptr ? target->mEntity : nullptr) {
    if (mEntity != nullptr) {
      mKept = mEntity->GetTraceAccuracy();
      mEntity->SetTraceAccuracy(2);
    }
  }
  ~ShootTraceAccuracy() {
    if (mEntity != nullptr) mEntity->SetTraceAccuracy(mKept);
  }
  ShootTraceAccuracy(const ShootTraceAccuracy&) = delete;
  ShootTraceAccuracy& operator=(const ShootTraceAccuracy&) = delete;

 private:
  VisBaseEntity_cl* mEntity;
  int mKept = 0;
};

}  // namespace

unsigned char EActionShoot::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// Starts from the console settings, which Init replaces for gangsters. The blood and impact
// effects are made ahead and stopped, while the muzzle flash waits for the first shot because its
// name depends on the weapon. mSquadRange equal to mRange means that no colleague is in the way.
EActionShoot::EActionShoot() {
  mSpread = cvar::z4_shooter_spread().GetFloat();
  mRange = cvar::z4_shooter_range().GetFloat();
  mPower = cvar::z4_shooter_power().GetFloat();
  mForce = 10.0f * mPower;
  mInterval = cvar::z4_shooter_idletime().GetFloat();
  mSquadRange = mRange;
  ShootMakeStopped(mBloodSplash, kShootBlood);
  ShootMakeStopped(mBulletImpact, kShootImpact);
  ShootMakeStopped(mBulletImpact2, kShootImpact2);
}

EActionShoot::~EActionShoot() = default;

// Binds the action and takes over a gangster's own shooting values. The target is kept by id and
// looked up again in each update, so it may disappear in the meantime.
bool EActionShoot::Init(EGenericObject* owner, EGenericObject* target, float power) {
  if (target == nullptr || !SetOwner(owner)) return false;
  mTargetId = target->mID;
  // Any value other than zero holds the first shot back until the interval has run out; ShotDue
  // fires only at exactly zero.
  mShotTimer = 0.1f;
  mFirstStep = true;
  EPerson* person = ShootAsPerson(owner);
  if (person != nullptr && person->GetRole() == ROLE_GANGSTER && person->GetRoleInfo() != nullptr) {
    const auto* role = static_cast<const PersonRoleGangster*>(person->GetRoleInfo());
    mSpread = role->mSpreadAngle;
    mRange = role->mShootRange * 50.0f;
    mPower = role->mShootPower;
    // The force is ten times the power but at most 10000: a power of 50 gives 500, and one of 1200
    // is cut from 12000 to 10000.
    mForce = mPower * 10.0f < 10000.0f ? mPower * 10.0f : 10000.0f;
    // The role holds milliseconds and the timer counts seconds, so 500 becomes 0.5.
    mInterval = float(role->mShootFrequency) * 0.001f;
    mSquadRange = mRange;
    // Only the two ids are compared. Update ends the action as soon as they differ.
    if (EPerson* victim = ShootAsPerson(target); victim != nullptr && victim->mEnteredHouseID == person->mEnteredHouseID)
      mSameHouse = true;
  }
  // Zero or a negative power keeps the value from the settings or the role; Approach passes -1 for
  // this.
  if (power > 0.0f) mPower = power;
  return true;
}

void EActionShoot::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].iValue = mTargetId;
  callback->Parameters[1].fValue = mRange;
  callback->Parameters[2].fValue = mPower;
  // This hands out the address of the member itself, so a callback can change the force in place.
  // The pointer is good only as long as the action exists.
  callback->Parameters[3].pValue = &mForce;
}

// The target must not be null. A person has to be in its normal state, outside any car and
// visible; objects that are neither persons nor vehicles always pass.
bool EActionShoot::IsWorthShooting(EGenericObject* target) {
  if (EPerson* person = ShootAsPerson(target))
    return person->GetState() == EPerson::PERSONSTATE_NORMAL && person->GetEnteredCarID() < 0 && !person->mHidden;
  if (target->mType != ACTOR_VEHICLE) return true;
  auto* vehicle = static_cast<EVehicle*>(target);
  if (vehicle->mDestroyed || vehicle->mHidden || vehicle->mSmoking) return false;
  const int type = vehicle->GetVehicleType();
  if (type == 9) return false;
  if (type == 16 || type == 22 || type == 29 || type == 102) {
    // Vehicles of these types are spared only while a helicopter role reports them off the ground.
    // One without such a role can still be shot at.
    auto* heli = dynamic_cast<VehicleRoleHeli*>(vehicle->GetRole());
    if (heli != nullptr && !heli->IsOnGround()) return false;
  }
  return true;
}

int EActionShoot::Update() {
  if (mOwner == nullptr) return UPDATE_ABORT;
  const float step = GetSceneLink().StepLength();
  // This comes before the target is looked up, so the action still ends in order when the last
  // shot has removed the target. It waits for the shot animation, the pause and the three effects.
  if (mFinishing) {
    if (!StopShooting() && mShotTimer >= cvar::z4_sharpshooter_idletime().GetFloat() &&
        ShootEffectEnded(mMuzzleFlash) && ShootEffectEnded(mBloodSplash) && ShootEffectEnded(mBulletImpact))
      return UPDATE_DONE;
    mShotTimer += step;
    return UPDATE_RUNNING;
  }
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  // These cases abort at once, whereas a target that is merely not worth shooting lets a running
  // shot animation finish first.
  if (target == nullptr || target->mHidden || target->IsFlagSet(OF_HIDDEN) || !target->IsFlagSet(OF_SHOOTABLE))
    return UPDATE_ABORT;
  const Polygon& area = gScene->GetAreaPolygon();
  // A scene without an area polygon sets no limit.
  if (area.GetVertexCount() > 0 && !area.IsInside(target->mPosition.x, target->mPosition.y)) return UPDATE_ABORT;
  if (!IsWorthShooting(target)) return StopShooting() ? UPDATE_RUNNING : UPDATE_DONE;
  EPerson* person = ShootAsPerson(mOwner);
  // An owner that is not a person has no equipment to choose by and takes the pistol routine,
  // which skips the animations and the muzzle flash for it.
  if (person == nullptr) return ShootPistol(target);
  if (mSameHouse) {
    EPerson* victim = ShootAsPerson(target);
    if (victim != nullptr && victim->mEnteredHouseID != person->mEnteredHouseID) return UPDATE_DONE;
  }
  switch (person->mEquipment) {
    case EQUIP_PISTOL:
      return ShootPistol(target);
    case EQUIP_RIFLE:
      return ShootRifle(person, target);
    case EQUIP_DUMMYRIFLE:
      return ShootDummyRifle(person, target);
    default:
      return UPDATE_ABORT;
  }
}

// Returns true while a shot animation is still playing, and the caller then tries again in the
// next update. Once it is over, a resting pose that suits the weapon is set and false is returned.
bool EActionShoot::StopShooting() {
  EPerson* person = ShootAsPerson(mOwner);
  if (person == nullptr) return false;
  const BLString animation = ShootAnimationName(person);
  if ((animation == "shootrifle" || animation == "pistolshoot") && !person->IsAnimationFinished()) return true;
  if (ShootIsSharpshooter(person)) {
    // In the first step the sharpshooter has not been told to kneel yet, so the pose stays as it
    // is.
    if (mFirstStep) return false;
    ShootAnimate(person, "kneelrifleidle");
  } else if (animation == "shootrifle" && person->HasAnimation(BLString("standrifle"))) {
    ShootAnimate(person, "standrifle");
  } else if (person->mEquipment == EQUIP_DUMMYRIFLE) {
    ShootAnimate(person, "mg_lie01");
  } else {
    person->UpdateIdleAnimation();
  }
  return false;
}

void EActionShoot::TurnToTarget(EGenericObject* target) {
  const VisVector_cl d = target->mPosition - mOwner->mPosition;
  // With the two almost on one spot the heading would be arbitrary, so the old one is kept.
  if (d.GetLength() < 0.01f) return;
  mOwner->SetRotation(ShootHeadingMatrix(std::atan2(d.y, d.x)));
}

// Due means that the timer stands at exactly zero; the caller adds the step after firing. With an
// interval of 1.0 and a step of 0.25 the timer goes from 0.1 through 0.35, 0.6 and 0.85 to 1.1,
// which is set back to zero and fires. From then on it fires at every fifth update, since 1.0 does
// not yet exceed the interval.
bool EActionShoot::ShotDue() {
  if (mShotTimer > mInterval) mShotTimer = 0.0f;
  return mShotTimer == 0.0f;
}

// Gives an angle in degrees, up to half of mSpread to either side: a spread of 10 yields -5 to 5.
// From upgrade level 2 on the shot goes straight.
float EActionShoot::DrawSpread() const {
  EPerson* person = ShootAsPerson(mOwner);
  const int level = person != nullptr ? person->mUpgradeLevel : 0;
  if (level >= 2) return 0.0f;
  return (float(GameRand()) * (1.0f / 32767.0f) - 0.5f) * mSpread;
}

// Queues the walk and then a new shooting action, in this order, behind the current one. The
// caller has to return UPDATE_DONE afterwards so that the queue moves on.
void EActionShoot::Approach(EGenericObject* target, float distance) {
  mOwner->PushAction<EActionFindPath>(ACTION_APPEND, target, int(TARGET_SHOOT), distance, 50.0f, 200.0f);
  mOwner->PushActionShoot(ACTION_APPEND, target, -1.0f);
  mSquadRange = mRange;
}

EGenericObject* EActionShoot::TracedObject(VisBaseEntity_cl* entity, EGenericObject* target) {
  if (entity == nullptr || gScene == nullptr) return nullptr;
  // The target is the most likely answer, so it is tried before the general lookup. The entity has
  // to point back to it and the scene still has to know it under its id.
  if (target != nullptr && entity == target->mEntity && entity->GetUserData() == target &&
      gScene->GetObject(target->mID) == target)
    return target;
  return gScene->GetObjectFromEntity(entity);
}

// Finds what the shot line meets, with the shooter's own entity left out. The result keeps traced
// and world false when the line meets nothing or the trace fails, and ShootRifle relies on telling
// that apart from a wall.
EActionShoot::Hit EActionShoot::TraceShot(EGenericObject* target, const VisVector_cl& start,
                                          const VisVector_cl& end) const {
  Hit hit;
  VisTraceLineInfo_t first;
  VisBaseEntity_cl* own = mOwner != nullptr ? mOwner->mEntity : nullptr;
  const bool squad = ShootIsSquad(mOwner);
  // Only a squad shooter passes over anyone, and only other squad members closer than
  // kColleagueGap. The target itself is never passed over.
  auto passedOver = [&](EGenericObject* object) {
    return squad && object != nullptr && object != target && ShootIsSquad(object) &&
           mOwner->GetBoundingRadiusDistXYToObject(object) < kColleagueGap;
  };
  // The nearest hit answers unless it is a squad colleague close by: only then
  // is the line traced again with every hit in its table.
  if (Vision::CollisionToolkit.TraceLine(start, end, 0xffffffffu, 0xffffffffu, own, nullptr, &first) != 0 ||
      !first.detected)
    return hit;
  hit.world = first.hitType == VIS_TRACETYPE_WORLD;
  EGenericObject* nearest = TracedObject(first.colliderEntity, target);
  if (!passedOver(nearest)) {
    // Something was met even if no object belongs to it: traced is then true and the object null,
    // as for a plain wall.
    hit.traced = true;
    hit.object = nearest;
    hit.point = first.touchPoint;
    return hit;
  }
  if (Vision::CollisionToolkit.TraceLine(start, end, 0xffffffffu, 0xffffffffu, own, nullptr, &first,
                                         VIS_TRACE_ALLHITS) != 0 ||
      !first.detected)
    return hit;
  const int count = Vision::CollisionToolkit.GetTraceInfoTable();
  if (count < 1) return hit;
  // A shot's table is short: it is read onto the stack, a longer one into the heap.
  VisTraceLineInfo_t few[8];
  std::vector<VisTraceLineInfo_t> many;
  VisTraceLineInfo_t* records = few;
  if (count > 8) {
    many.resize(static_cast<size_t>(count));
    records = many.data();
  }
  // The count returned by the copy bounds the loop, not the one asked for before. The first record
  // that is not passed over answers. If all are colleagues close by, the result stays untraced.
  const int got = Vision::CollisionToolkit.GetTraceInfoTable(records, count);
  for (int i = 0; i < got; ++i) {
    const VisTraceLineInfo_t& record = records[i];
    EGenericObject* object = TracedObject(record.colliderEntity, target);
    if (passedOver(object)) continue;
    hit.traced = true;
    hit.object = object;
    hit.point = record.touchPoint;
    return hit;
  }
  return hit;
}

// Tells the persons around the shooter about the shot. The one who was hit is left out, as is the
// shooter.
void EActionShoot::SendShotSound(EGenericObject* hit) const {
  if (gScene == nullptr || mOwner == nullptr) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(mOwner, kHearingRadius, ACTOR_PERSON)) return;
  // The persons within hearing and their distances are picked out first:
  // handing out energy may ask the grid again.
  struct Heard {
    EPerson* person;
    float distance;
  };
  const int count = grid.GetResultCount();
  Heard few[32];
  std::vector<Heard> many;
  Heard* heard = few;
  if (count > 32) {
    many.resize(static_cast<size_t>(count));
    heard = many.data();
  }
  const VisVector_cl from = mOwner->GetPosition();
  // The squared distance sorts out those far beyond hearing without a root;
  // the bound is a little wide, so the distance itself decides at the edge.
  constexpr float kBeyond = kHearingRadius * kHearingRadius * 1.0001f;
  // At most one entry is stored for each grid result, so the array sized by count cannot overflow.
  int within = 0;
  for (int i = 0; i < count; ++i) {
    EActor* actor = grid.GetResult(i);
    if (actor == mOwner || actor == hit || actor->mType != ACTOR_PERSON) continue;
    auto* person = static_cast<EPerson*>(actor);
    const float squared = (person->EGenericObject::GetPosition() - from).GetLengthSqr();
    // Written as a negated comparison so that a distance that is not a number is sorted out as
    // well.
    if (!(squared <= kBeyond)) continue;
    const float distance = std::sqrt(squared);
    if (distance <= kHearingRadius) heard[within++] = {person, distance};
  }
  for (int i = 0; i < within; ++i)
    heard[i].person->ReceiveEnergy(ENERGYTYPE_SHOTSOUND, heard[i].distance / kHearingRadius * 100.0f, mOwner);
}

// The victim's role is told even when the shot misses or the mission refuses it. Both sides have
// to be persons.
void EActionShoot::NotifyAttacked(EGenericObject* target) const {
  EPerson* victim = ShootAsPerson(target);
  EPerson* shooter = ShootAsPerson(mOwner);
  if (victim != nullptr && shooter != nullptr && victim->GetRoleInfo() != nullptr)
    victim->GetRoleInfo()->OnShotAt(shooter);
}

// Must run before the damage is dealt, because it works out the energy from before and after the
// shot.
void EActionShoot::CountCivilVehicle(EGenericObject* hit, float damage) const {
  const SceneLink& link = GetSceneLink();
  if (!ShootIsSquad(mOwner) || !link.IsServer() || hit == nullptr || hit->mType != ACTOR_VEHICLE) return;
  auto* vehicle = static_cast<EVehicle*>(hit);
  if (!vehicle->IsCivil()) return;
  const float limit = 0.1f * vehicle->mMaxEnergy;
  // Only the shot that crosses a tenth of the full energy counts. With a maximum of 1000, a hit of
  // 60 takes 150 down to 90 and is counted; a later one starting from 90 is not.
  if (vehicle->mEnergy > limit && vehicle->mEnergy - damage <= limit && link.addCommandStatistic != nullptr)
    link.addCommandStatistic(mOwner->mPlayer, 20);
}

void EActionShoot::ShowEffect(ActionParticleEffect& effect, const char* name, const VisVector_cl& at,
                              const VisMatrix3x3_cl& orientation) {
  // Makes the effect on first use and reuses it afterwards. An effect that cannot be made is
  // skipped without stopping the shot.
  if (effect.Get() == nullptr && !effect.Create(BLString(name))) return;
  ParticleEffect* shown = effect.Get();
  if (shown == nullptr) return;
  // It is placed and turned before it starts and before it is sent, so the clients get the final
  // position.
  shown->SetPosition(at);
  shown->SetOrientation(orientation);
  shown->Start();
  SendEffectToClients(shown);
}

void EActionShoot::ApplyPersonOrThingHit(const Hit& hit, EGenericObject* target, ActionParticleEffect& personEffect,
                                         ActionParticleEffect& thingEffect) {
  VisMatrix3x3_cl half;
  // The half turn makes the effect face back towards the shooter.
  RotationMatrixZDegrees(180.0f, half);
  const VisMatrix3x3_cl orientation = half * mOwner->mRotation;
  if (EPerson* person = ShootAsPerson(hit.object)) {
    person->ReceiveEnergy(ENERGYTYPE_SHOT, mPower, mOwner);
    ShowEffect(personEffect, personEffect.GetName().Text(), hit.point, orientation);
    if (ShootIsSquad(mOwner) && ShootIsSquad(person) &&
        (person->mPosition - mOwner->mPosition).GetLength() < (target->mPosition - mOwner->mPosition).GetLength())
      mSquadRange = person->GetBoundingRadiusDistXYToObject(target);
    return;
  }
  ShowEffect(thingEffect, thingEffect.GetName().Text(), hit.point, orientation);
  // The count has to come before the energy is taken, and it ignores anything but civil vehicles.
  CountCivilVehicle(hit.object, mPower);
  hit.object->ReceiveEnergy(ENERGYTYPE_SHOT, mPower, mOwner);
}

// Turns, checks the range, fires when due and keeps the aiming pose going between shots. Only
// squad members walk closer when out of range; others just end.
int EActionShoot::ShootPistol(EGenericObject* target) {
  EPerson* person = ShootAsPerson(mOwner);
  TurnToTarget(target);
  const float gap = mOwner->GetBoundingRadiusDistXYToObject(target);
  const bool squad = ShootIsSquad(mOwner);
  if (gap > mRange || (squad && gap > mSquadRange)) {
    if (person != nullptr) {
      if (squad) {
        // Aims 200 inside the range but no nearer than 50: a range of 1000 gives 800, one of 220
        // gives 50. A colleague in the line lowers it further through mSquadRange.
        float approach = mRange - 200.0f > 50.0f ? mRange - 200.0f : 50.0f;
        if (approach > mSquadRange) approach = mSquadRange;
        Approach(target, approach);
      }
      person->UpdateIdleAnimation();
    }
    return UPDATE_DONE;
  }
  if (mFirstStep && person != nullptr) ShootAnimate(person, "pistoltarget");
  bool vetoed = false;
  if (ShotDue()) {
    if (person != nullptr) {
      ShootAnimate(person, "pistolshoot");
      VisVector_cl muzzle;
      person->GetRightHandPoint(muzzle);
      muzzle.z += 2.0f;
      ShowEffect(mMuzzleFlash, kShootMuzzlePistol, muzzle, mOwner->mRotation);
    }
    mFirstStep = false;
    ShootPlay(u"mod:Audio/FX/equipment/Shot01.wav", mOwner->mPosition);
    mShotStart = mOwner->mPosition;
    mShotEnd = target->GetPosition();
    // A refusal is only noted here, so that the animation and the timer are still handled before
    // the action ends.
    vetoed = !FireShot(target, mBloodSplash, mBulletImpact);
  }
  if (person != nullptr && person->IsAnimationFinished()) ShootAnimate(person, "pistoltarget");
  mShotTimer += GetSceneLink().StepLength();
  return vetoed ? UPDATE_DONE : UPDATE_RUNNING;
}

// Expects mShotStart at the muzzle and mShotEnd at the target, and overwrites mShotEnd with the
// end of the traced line. Both therefore have to be set anew for every shot. Returns false when
// the mission refuses the hit.
bool EActionShoot::FireShot(EGenericObject* target, ActionParticleEffect& personEffect,
                           ActionParticleEffect& thingEffect) {
  // The spread turns the shot about the vertical; the line runs three times the distance.
  const float spread = DrawSpread() * 0.017453293f;
  // The factor above turns degrees into radians. A target 100 away along x gives, without spread,
  // a line ending at 300, so a shot that passes the target can still strike something behind it.
  const VisVector_cl v = mShotEnd - mShotStart;
  const VisVector_cl turned(v.x * std::cos(spread) - v.y * std::sin(spread),
                            v.x * std::sin(spread) + v.y * std::cos(spread), v.z);
  mShotEnd = mShotStart + turned * 3.0f;
  Hit hit;
  {
    // The scope ends right after the trace, which puts the target's accuracy back before any
    // damage is dealt.
    ShootTraceAccuracy accuracy(target);
    hit = TraceShot(target, mShotStart, mShotEnd);
  }
  bool allowed = true;
  if (hit.object == nullptr) {
    // The mission is asked even when no object was hit, and its answer can end the shooting as
    // well.
    allowed = ShootMissionAllows(mOwner, nullptr, nullptr);
  } else {
    allowed = ShootMissionAllows(mOwner, hit.object, &hit.point);
    if (allowed) ApplyPersonOrThingHit(hit, target, personEffect, thingEffect);
  }
  SendShotSound(hit.object);
  NotifyAttacked(target);
  return allowed;
}

// Traces a straight line without spread and sorts the damage by shooter and victim. A squad
// sharpshooter is not held to the range; any other sharpshooter ends when the target is too far.
int EActionShoot::ShootRifle(EPerson* owner, EGenericObject* target) {
  const bool sharpshooter = ShootIsSharpshooter(owner);
  const bool squad = owner->GetRole() == ROLE_SQUAD;
  const float gap = owner->GetBoundingRadiusDistXYToObject(target);
  if (!(sharpshooter && squad) && gap > mRange) {
    if (sharpshooter) {
      owner->UpdateIdleAnimation();
      return UPDATE_DONE;
    }
    if (ShootAnimationName(owner) == "shootrifle")
      owner->PushActionInterruptAnim(ACTION_APPEND, BLString("standrifle"), true);
    else
      owner->UpdateIdleAnimation();
    if (squad) {
      const float approach = mRange - 200.0f > 50.0f ? mRange - 200.0f : 50.0f;
      Approach(target, approach);
    }
    return UPDATE_DONE;
  }
  TurnToTarget(target);
  if (mFirstStep) {
    const BLString animation = ShootAnimationName(owner);
    if (animation != "kneelrifle" && animation != "kneelrifleidle" && animation != "targetrifle")
      ShootAnimate(owner, "kneelrifle");
    // A timer at zero makes ShotDue true in this same update, so a sharpshooter fires without
    // waiting for the interval.
    if (sharpshooter) mShotTimer = 0.0f;
    mFirstStep = false;
  }
  bool vetoed = false;
  if (ShotDue()) {
    ShootAnimate(owner, "shootrifle");
    VisVector_cl muzzle;
    owner->GetRightHandPoint(muzzle);
    // The offset is given in the owner's own axes and turned with it before it is added to the
    // hand's position.
    muzzle += owner->mRotation * VisVector_cl(38.0f, -10.0f, 16.0f);
    ShowEffect(mMuzzleFlash, kShootMuzzleRifle, muzzle, owner->mRotation);
    NotifyAttacked(target);
    const VisVector_cl toTarget = target->GetPosition() - owner->mPosition;
    Hit hit;
    {
      ShootTraceAccuracy accuracy(target);
      hit = TraceShot(target, owner->mPosition, owner->mPosition + toTarget * 2.0f);
      // The push needs a direction, so it is left out when shooter and target share one position.
      if (hit.object != nullptr && hit.object->IsPhysicsObject() && toTarget.GetLength() > 0.0f) {
        VisVector_cl push = toTarget;
        push.Normalize();
        hit.object->ApplyForce(0, push * mForce, hit.point);
      }
    }
    if (!hit.traced && !hit.world) {
      // The line met nothing and did not stop at the static world: the
      // target counts as hit.
      hit.object = target;
      hit.point = target->GetPosition();
    }
    SendShotSound(hit.object);
    ShootPlay(u"mod:Audio/FX/equipment/Shot02.wav", owner->mPosition);
    if (hit.object == nullptr) {
      // The point is passed on only when the line really met something, such as a wall.
      vetoed = !ShootMissionAllows(owner, nullptr, hit.traced ? &hit.point : nullptr);
    } else {
      vetoed = !ShootMissionAllows(owner, hit.object, &hit.point);
      if (!vetoed) {
        const VisMatrix3x3_cl orientation = VisMath_cl::MatrixLookAt(hit.object->mPosition, owner->mPosition);
        if (EPerson* victim = ShootAsPerson(hit.object)) {
          ShowEffect(mBloodSplash, kShootBlood, hit.point, orientation);
          if (!sharpshooter) {
            // A rifle hit is worth four times the power: 25 takes 100.
            victim->ReceiveEnergy(ENERGYTYPE_SHOT, 4.0f * mPower, owner);
          } else if (victim->GetRole() == ROLE_ANIMAL && victim->GetBehaviour() == BEHAVIOUR_ANIMAL_POLARBEAR) {
            victim->ReceiveEnergy(ENERGYTYPE_SHOT, 4.0f * mPower, owner);
          } else {
            if (cvar::cheat_sharpshooterphysic().GetBool() && victim->GetState() == EPerson::PERSONSTATE_NORMAL &&
                !victim->mInsideWater && !victim->IsAnimal()) {
              victim->EnablePhysicsSimulation(false, true);
              victim->EnablePhysics(false);
              victim->ApplyForce(GameRand() % 20, owner->mRotation * VisVector_cl(3000.0f, 0.0f, 0.0f), hit.point);
            }
            if (owner->mUpgradeLevel >= 3) {
              // From upgrade level 3 on the victim is injured instead of killed. The life is cut
              // to three quarters after that call, so the factor applies to whatever it leaves.
              victim->Injure(INJUREREASON_SHOT, true, -1);
              victim->mLife *= 0.75f;
            } else {
              victim->Kill(INJUREREASON_SHOT, owner);
            }
            victim->ReportSquadHit(owner);
          }
        } else {
          ShowEffect(mBulletImpact, kShootImpact, hit.point, orientation);
          if (hit.object->mType == ACTOR_VEHICLE) {
            const float damage = sharpshooter ? 2000.0f : 4.0f * mPower;
            // Counted with the same damage that is dealt in the next line, and ahead of it.
            CountCivilVehicle(hit.object, damage);
            hit.object->ReceiveEnergy(ENERGYTYPE_SHOT, damage, owner);
          } else {
            hit.object->ReceiveEnergy(ENERGYTYPE_SHOT, 4.0f * mPower, owner);
          }
        }
        if (sharpshooter) {
          // A sharpshooter is done after one accepted hit. The timer restarts here to measure the
          // pause in Update. A shot that met no object does not get this far and is repeated after
          // the interval.
          mFinishing = true;
          mShotTimer = 0.0f;
        }
      }
    }
  }
  if (owner->IsAnimationFinished()) ShootAnimate(owner, "targetrifle");
  mShotTimer += GetSceneLink().StepLength();
  return vetoed ? UPDATE_DONE : UPDATE_RUNNING;
}

// Fires from a lying pose and never moves: a target out of range, or outside a gangster's sight
// angle, simply ends the action.
int EActionShoot::ShootDummyRifle(EPerson* owner, EGenericObject* target) {
  const float gap = owner->GetBoundingRadiusDistXYToObject(target);
  if (gap > mRange) return UPDATE_DONE;
  if (owner->GetRole() == ROLE_GANGSTER && owner->GetRoleInfo() != nullptr &&
      !static_cast<PersonRoleGangster*>(owner->GetRoleInfo())->IsInSightAngle(target))
    return UPDATE_DONE;
  if (mFirstStep) ShootAnimate(owner, "mg_lie01");
  bool vetoed = false;
  if (ShotDue()) {
    ShootAnimate(owner, "mg_shoot01");
    const SceneLink& link = GetSceneLink();
    if (link.missionDummyRifleShoot != nullptr) link.missionDummyRifleShoot(owner, target);
    mFirstStep = false;
    ShootPlay(u"mod:Audio/FX/equipment/Shot01.wav", owner->mPosition);
    // The shot starts 250 ahead of the owner and 125 above its position, turned with the owner.
    mShotStart = owner->mPosition + owner->mRotation * VisVector_cl(250.0f, 0.0f, 125.0f);
    mShotEnd = target->GetPosition();
    // Persons and things get the same impact effect, so no blood is shown for this weapon.
    vetoed = !FireShot(target, mBulletImpact2, mBulletImpact2);
  }
  if (owner->IsAnimationFinished()) ShootAnimate(owner, "mg_lie01");
  mShotTimer += GetSceneLink().StepLength();
  return vetoed ? UPDATE_DONE : UPDATE_RUNNING;
}

namespace {

// Writes a flag first and the effect's state only when there is one; ReadShootEffect expects
// exactly this layout.
bool WriteShootEffect(Archive& archive, const ActionParticleEffect& effect) {
  archive.Write(effect.Get() != nullptr);
  if (effect.Get() != nullptr) archive.Write(effect.Get());
  return !archive.IsDamaged();
}

bool ReadShootEffect(Archive& archive, ArchiveBlockReader& in, ActionParticleEffect& effect, const char* name) {
  bool exists = false;
  if (!in.Bool(exists, name)) return false;
  // Nothing was saved, so the effect stays as the constructor left it.
  if (!exists) return true;
  return effect.ReadState(archive, BLString(name)) || in.Fail("cut off in the effect \"%s\"", name);
}

}  // namespace

// The order of the values is the saved format and has to match SerializeFrom, with the four
// effects last.
bool EActionShoot::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mShotTimer);
  archive.Write(mFirstStep);
  archive.Write(mShotStart);
  archive.Write(mShotEnd);
  archive.Write(mSpread);
  archive.Write(mRange);
  archive.Write(mPower);
  archive.Write(mForce);
  archive.Write(mInterval);
  archive.Write(mFinishing);
  archive.Write(mSameHouse);
  archive.Write(mSquadRange);
  return WriteShootEffect(archive, mMuzzleFlash) && WriteShootEffect(archive, mBloodSplash) &&
         WriteShootEffect(archive, mBulletImpact) && WriteShootEffect(archive, mBulletImpact2);
}

bool EActionShoot::SerializeFrom(Archive& archive) {
  if (archive.GetVersion() < static_cast<int>(EScene::kUnitActionBaseBlockVersion)) {
    // The earlier block: the power and the target; the shooting starts again.
    ArchiveBlockReader in(archive, kClassName);
    float power = 0.0f;
    int32_t target = -1;
    if (!in.Float(power, "the power") || !in.Int(target, "the target")) return false;
    if (!std::isfinite(power)) return in.Fail("the power is not a number");
    mPower = power;
    mTargetId = target;
    // The spread, range, force and interval are not in that block and keep the values the
    // constructor took from the settings. The base class is not read for it either.
    mShotTimer = 0.1f;
    return true;
  }
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1;
  float timer = 0.0f, spread = 0.0f, range = 0.0f, power = 0.0f, force = 0.0f, interval = 0.0f, squadRange = 0.0f;
  bool firstStep = true, finishing = false, sameHouse = false;
  VisVector_cl start, end;
  if (!in.Int(target, "the target") || !in.Float(timer, "the shot timer") || !in.Bool(firstStep, "the first step") ||
      !in.Vector(start, "the shot start") || !in.Vector(end, "the shot end") || !in.Float(spread, "the spread") ||
      !in.Float(range, "the range") || !in.Float(power, "the power") || !in.Float(force, "the force") ||
      !in.Float(interval, "the interval") || !in.Bool(finishing, "the finishing flag") ||
      !in.Bool(sameHouse, "the same-house flag") || !in.Float(squadRange, "the squad range"))
    return false;
  // Comparisons with a value that is not a number are always false, so the timer could never pass
  // the interval; such data is refused.
  for (float value : {timer, spread, range, power, force, interval, squadRange})
    if (!std::isfinite(value)) return in.Fail("a shooting value is not a number");
  if (!ReadShootEffect(archive, in, mMuzzleFlash, kShootMuzzlePistol) ||
      !ReadShootEffect(archive, in, mBloodSplash, kShootBlood) ||
      !ReadShootEffect(archive, in, mBulletImpact, kShootImpact) ||
      !ReadShootEffect(archive, in, mBulletImpact2, kShootImpact2))
    return false;
  // The plain values are taken over only after everything, the effects included, has been read.
  mTargetId = target;
  mShotTimer = timer;
  mFirstStep = firstStep;
  mShotStart = start;
  mShotEnd = end;
  mSpread = spread;
  mRange = range;
  mPower = power;
  mForce = force;
  mInterval = interval;
  mFinishing = finishing;
  mSameHouse = sameHouse;
  mSquadRange = squadRange;
  return true;
}

EActionShoot* EGenericObject::PushActionShoot(int mode, EGenericObject* target, float power) {
  return PushAction<EActionShoot>(mode, target, power);
}
