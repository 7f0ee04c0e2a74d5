/*
 * Lets a person use the tool in its hand on a target or at a position. Init binds the owner and
 * notes the tool; the first Update goes to FirstStep, which checks reach, starts animation and
 * sound, and may end the action. Later Updates count the time and call Finish, which applies the
 * result, such as a falling tree or a freed person. The jump pad, road block and hose leave this
 * timed path and run by animation, by their own states or in one step. Scene objects are held by
 * id and looked up at each use.
 */
#include "actions/eactionuseequipment.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactiondoorsplinter.h"
#include "actions/eactionjumppadblowup.h"
#include "actions/eactiontreechopped.h"
#include "audio/ahelper.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "router/ecollisionobject.h"
#include "router/eroutefinder.h"
#include "router/routershapeset.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolegtf.h"
#include "world/blockreader.h"
#include "world/ebloodspot.h"
#include "world/efirehose.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"
#include "world/terraintype.h"

namespace {

// The player's counters of the tools' uses.
constexpr int kChainsawStatistic = 10;
constexpr int kAxeStatistic = 11;
constexpr int kShearsStatistic = 12;

// Returns null for a negative id, so -1 can stand for no object, and also for an object that has
// since left the scene. Callers must test the result each time.
EGenericObject* UseObjectOf(int32_t id) { return id >= 0 && gScene != nullptr ? gScene->GetObject(id) : nullptr; }

// A non-null result also proves that gScene is set, which callers use when they remove the object
// again.
EGenericObject* NewObjectOf(const char16_t* file) {
  Prototype* prototype = gScene != nullptr ? EPrototypeManager::GetInstance()->GetPrototype(BLWString(file)) : nullptr;
  return prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
}

void PlayOnce(const char16_t* file, const VisVector_cl& at) {
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->PlaySample3D(BLWString(file), at.x, at.y, at.z, false);
}


}  // namespace

EActionUseEquipment::~EActionUseEquipment() {
  // Takes away road block models that are not yet laid, so an interrupted action leaves no hidden
  // objects in the scene.
  RemoveRoadblockObjects();
  StopSound();
}

unsigned char EActionUseEquipment::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// Shared start of both Init forms. It resets the progress and keeps the tool held now in
// mEquipment, because the person's own equipment can change or be removed while the action runs.
bool EActionUseEquipment::Bind(EGenericObject* owner, float seconds) {
  if (!SetOwner(owner) || owner == nullptr || !std::isfinite(seconds)) return false;
  mDuration = seconds;
  mElapsed = 0.0f;
  mAxeHitNext = true;
  mEnclosedPersonId = 0;
  mEquipment = owner->mType == ACTOR_PERSON ? static_cast<EPerson*>(owner)->mEquipment : EQUIP_NONE;
  mRolloutId = mRoadblockId = -1;
  mRoadblockState = 0;
  return true;
}

// For a jump pad the target must be an open house whose mJumppadState is 0, so a house with a pad
// already under way is refused. The other tools have their targets checked in FirstStep.
bool EActionUseEquipment::Init(EGenericObject* owner, EGenericObject* target, int param, float seconds) {
  if (target == nullptr || !Bind(owner, seconds)) return false;
  mTargetId = target->mID;
  mParam = param;
  if (mEquipment != EQUIP_JUMPPAD) return true;
  mInterruptible = false;
  return target->mType == ACTOR_OPEN_HOUSE && static_cast<EOpenHouse*>(target)->mJumppadState == 0;
}

bool EActionUseEquipment::Init(EGenericObject* owner, const VisVector_cl& position, float seconds) {
  if (!Bind(owner, seconds)) return false;
  mTargetId = -1;
  mParam = 0;
  mPosition = position;
  mHasPosition = true;
  if (mEquipment != EQUIP_JUMPPAD) return true;
  // A jump pad needs a house.
  mInterruptible = false;
  return false;
}

EGenericObject* EActionUseEquipment::GetRoadblock() const { return UseObjectOf(mRoadblockId); }
EGenericObject* EActionUseEquipment::GetRollout() const { return UseObjectOf(mRolloutId); }

// Handle 0 means no sound is playing. The handle is cleared even without a sound player, so a
// stale one is never stopped later.
void EActionUseEquipment::StopSound() {
  if (mSoundHandle != 0)
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->StopSample(mSoundHandle);
  mSoundHandle = 0;
}

void EActionUseEquipment::RemoveRoadblockObjects() {
  if (gScene == nullptr) return;
  // The loop runs over the addresses of the ids, so each member itself is reset to -1 and a second
  // call finds nothing.
  for (int32_t* id : {&mRolloutId, &mRoadblockId}) {
    if (EGenericObject* object = UseObjectOf(*id)) gScene->RemoveActor(object);
    *id = -1;
  }
}

void EActionUseEquipment::Statistic(int statistic) const {
  SceneLink& link = GetSceneLink();
  // Uses are counted on the server only, so one use in a network game is not counted again by each
  // client.
  if (link.IsServer() && link.addCommandStatistic != nullptr) link.addCommandStatistic(mOwner->mPlayer, statistic);
}

// Gives the vector between the owner and the target as the route finder measures it. Without a
// route finder or a result it is zero, which the length tests of the callers take as within reach.
VisVector_cl EActionUseEquipment::ReachTo(EGenericObject& target) const {
  VisVector_cl vector(0.0f, 0.0f, 0.0f);
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr || !router->GetDistanceToObject(&target, mOwner->mPosition, vector, nullptr))
    vector.Set(0.0f, 0.0f, 0.0f);
  return vector;
}

int EActionUseEquipment::Update() {
  if (mOwner == nullptr) return UPDATE_DONE;
  EPerson* person = mOwner->mType == ACTOR_PERSON ? static_cast<EPerson*>(mOwner) : nullptr;
  EGenericObject* target = UseObjectOf(mTargetId);
  // A target that vanished ends the work quietly, unless a position was given, which is enough to
  // go on.
  if (target == nullptr && !mHasPosition) {
    if (person != nullptr) person->UpdateIdleAnimation();
    return UPDATE_DONE;
  }
  if (mFirstStep) return FirstStep(person, target);
  const int equipment = person != nullptr ? person->mEquipment : EQUIP_NONE;
  // The pad is laid as soon as the animation of putting it down ends, even if work time is left.
  if (equipment == EQUIP_JUMPPAD && mOwner->IsAnimationFinished()) {
    LayJumppad(person, target);
    return UPDATE_DONE;
  }
  // StepRoadblock takes the road block out of the person's hand before the roll-out has ended.
  // From then on only the second test, the object still held by id, keeps the steps coming here.
  if (equipment == EQUIP_ROADBLOCK || GetRoadblock() != nullptr) return StepRoadblock(person);
  if (mEquipment == EQUIP_FIREAXE && target != nullptr && mOwner->IsAnimationFinished()) Swing(person, *target);
  // Time starts with the second Update, as the first went to FirstStep. With steps of 0.5 and a
  // duration of 1.0 the second Update reaches 0.5 and runs on, and the third reaches 1.0 and
  // finishes.
  mElapsed += GetSceneLink().StepLength();
  if (mElapsed < mDuration) return UPDATE_RUNNING;
  return Finish(person, target);
}

// Goes by the tool in the hand now. mFirstStep is cleared only when the work really starts, or
// before coupling a hose; the early returns end the action instead.
int EActionUseEquipment::FirstStep(EPerson* person, EGenericObject* target) {
  const int equipment = person != nullptr ? person->mEquipment : EQUIP_NONE;
  int result = UPDATE_RUNNING;
  switch (equipment) {
    case EQUIP_SHEARS:
      if (target == nullptr || mOwner->GetBoundingRadiusDistXYToObject(target) > kToolReach) return UPDATE_ABORT;
      mOwner->SetAnimation(BLString("usescissors"), true, false, false);
      // Only cutting at a vehicle moves its child parts, plays the looped sound, counts as a use
      // and can no longer be interrupted. On another target just the animation runs, and Finish
      // aborts.
      if (target->mType == ACTOR_VEHICLE) {
        mInterruptible = false;
        for (auto* n = target->mChildren.First(); n != nullptr; n = target->mChildren.Next(n))
          target->SetChildAnimation(n->value, BLString("slice"));
        // Any earlier sound must stop before its handle is overwritten, or a looped one could not
        // be stopped any more.
        StopSound();
        if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
          mSoundHandle = sounds->PlaySample3D(BLWString(kShearsSound), target->mPosition.x, target->mPosition.y,
                                              target->mPosition.z, true);
        Statistic(kShearsStatistic);
      }
      break;
    case EQUIP_FIRE_EXTINGUISHER:
    case EQUIP_FLASHGRENADE: break;
    case EQUIP_CHAINSAW: {
      if (target == nullptr) return UPDATE_ABORT;
      // Out of reach counts as done here, not as an abort as with the shears.
      if (ReachTo(*target).GetLength() > kToolReach) return UPDATE_DONE;
      mOwner->SetAnimation(BLString("usesaw"), true, false, false);
      Statistic(kChainsawStatistic);
      // The effect is made once; an existing one, such as one restored from an archive, is kept.
      if (mSawSplinters.Get() == nullptr && mSawSplinters.Create(BLString(kSawSplinters))) {
        mSawSplinters.Get()->SetPosition(mOwner->mPosition + mOwner->mRotation * VisVector_cl(40.0f, 0.0f, 70.0f));
        SendEffectToClients(mSawSplinters.Get());
      }
      StopSound();
      if (AHelper* helper = AHelper::GetExisting())
        mSoundHandle = helper->PlaySample3DAndReplace(BLWString(kSawStart), BLWString(kSawLoop), target->mPosition.x,
                                                      target->mPosition.y, target->mPosition.z);
      break;
    }
    case EQUIP_JUMPPAD:
      if (target == nullptr || target->mType != ACTOR_OPEN_HOUSE || !JumppadFits(*static_cast<EOpenHouse*>(target)))
        return UPDATE_ABORT;
      mOwner->SetAnimation(BLString("putobj03"), true, false, false);
      break;
    case EQUIP_ROADBLOCK: StartRoadblock(); break;
    // Coupling is complete within this one call, so its result is returned directly and no work
    // time is counted.
    case EQUIP_FIREHOSE: mFirstStep = false; return CoupleHose(person);
    case EQUIP_FIREAXE:
      if (target == nullptr) return UPDATE_ABORT;
      result = FirstAxe(person, *target);
      if (result != UPDATE_RUNNING) return result;
      break;
    default:
      if (person != nullptr) person->UpdateIdleAnimation();
      break;
  }
  mFirstStep = false;
  return result;
}

int EActionUseEquipment::FirstAxe(EPerson*, EGenericObject& target) {
  VisVector_cl reach;
  const bool house = target.mType == ACTOR_OPEN_HOUSE;
  if (house) {
    auto& open = static_cast<EOpenHouse&>(target);
    // A door id the house does not know becomes 0, and 0 stands for the entrance door here and in
    // Finish.
    if (mParam != 0 && open.GetDoorRecord(mParam) == nullptr) mParam = 0;
    VisVector_cl door;
    target.GetChildPosition(door, mParam != 0 ? mParam : open.GetEntranceDoorID());
    // The height is left out, since a door's origin may lie above or below the person's. From (0,
    // 0, 0) to a door at (30, 40, 100) the reach is 50, not about 112.
    reach.Set(mOwner->mPosition.x - door.x, mOwner->mPosition.y - door.y, 0.0f);
  } else {
    // A burning target is not chopped; for a house this is not tested.
    if (target.IsBurning()) return UPDATE_ABORT;
    reach = ReachTo(target);
  }
  if (reach.GetLength() > kToolReach) return UPDATE_DONE;
  mOwner->SetAnimation(BLString(house ? "useaxedoor" : "useaxe"), true, false, false);
  if (house) Statistic(kAxeStatistic);
  return UPDATE_RUNNING;
}

// Called each time an axe animation ends, and alternates between two of them. With mAxeHitNext set
// the blow lands now: sound, splinters and the second animation. Otherwise the first animation
// starts again and the next call is a blow.
void EActionUseEquipment::Swing(EPerson*, EGenericObject& target) {
  const bool house = target.mType == ACTOR_OPEN_HOUSE;
  if (!mAxeHitNext) {
    mOwner->SetAnimation(BLString(house ? "useaxedoor" : "useaxe"), true, false, false);
    mAxeHitNext = true;
    return;
  }
  StopSound();
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
    mSoundHandle = sounds->PlaySample3D(BLWString(kAxeSound), target.mPosition.x, target.mPosition.y,
                                        target.mPosition.z, false);
  if (mAxeSplinters.Get() != nullptr) {
    // Later blows restart the same effect where it stands; place and rotation are set only when it
    // is created.
    mAxeSplinters.Get()->Restart();
  } else if (mAxeSplinters.Create(BLString(kAxeSplinters))) {
    const VisVector_cl offset = house ? VisVector_cl(60.0f, 0.0f, 90.0f) : VisVector_cl(40.0f, 0.0f, 70.0f);
    mAxeSplinters.Get()->SetPosition(mOwner->mPosition + mOwner->mRotation * offset);
    mAxeSplinters.Get()->SetOrientation(mOwner->mRotation);
  }
  // Sent at every blow, for a restarted effect as well as a new one.
  if (mAxeSplinters.Get() != nullptr) SendEffectToClients(mAxeSplinters.Get());
  mOwner->SetAnimation(BLString(house ? "useaxedoor2" : "useaxe2"), true, false, false);
  mAxeHitNext = false;
}

void EActionUseEquipment::PushFall(EGenericObject& target) {
  // Points from the person to the target, so the tree falls away from the person. From (0, 0) to
  // (3, 4) the direction is (0.6, 0.8).
  VisVector_cl direction = target.mPosition - mOwner->mPosition;
  direction.Normalize();
  target.PushActionTreeChopped(ACTION_NEWLIST, direction);
}

// Decides by mEquipment, the tool noted at Init, not by what the hand holds now. The ways out that
// had a tool running also stop its sound, which matters for the looped ones.
int EActionUseEquipment::Finish(EPerson* person, EGenericObject* target) {
  if (person != nullptr) person->UpdateIdleAnimation();
  switch (mEquipment) {
    case EQUIP_SHEARS:
      if (target == nullptr || target->mType != ACTOR_VEHICLE) {
        StopSound();
        return UPDATE_ABORT;
      }
      if (static_cast<EVehicle*>(target)->HasEnclosedPerson()) FreeEnclosedPerson(*target);
      break;
    case EQUIP_CHAINSAW:
      // A target without OF_CUTABLE stays standing, and the action still counts as done.
      if (target != nullptr && target->IsFlagSet(OF_CUTABLE)) PushFall(*target);
      break;
    case EQUIP_FIREAXE:
      if (target == nullptr) break;
      // The flag is tested before the type, so a target that can be cut falls and only other open
      // houses have a door splintered.
      if (target->IsFlagSet(OF_CUTABLE)) {
        PushFall(*target);
      } else if (target->mType == ACTOR_OPEN_HOUSE) {
        auto* house = static_cast<EOpenHouse*>(target);
        target->PushActionDoorSplinter(ACTION_NEWLIST, mParam != 0 ? mParam : house->GetEntranceDoorID());
      }
      break;
    default:
      if (person != nullptr) person->UpdateIdleAnimation();
      break;
  }
  StopSound();
  return UPDATE_DONE;
}

// Brings the person out of the vehicle to the place at the shears' door. The caller has checked
// that the object is a vehicle, which the cast relies on.
void EActionUseEquipment::FreeEnclosedPerson(EGenericObject& object) {
  auto& vehicle = static_cast<EVehicle&>(object);
  if (EPerson* enclosed = vehicle.GetEnclosedPerson()) {
    mEnclosedPersonId = enclosed->mID;
    enclosed->Show();
    VisVector_cl p = vehicle.GetTargetPoint(mOwner, TARGET_SHEARSDOOR, nullptr);
    p.z += 10.0f;
    // With a scene the floor height replaces the raised z; without one the point stays 10 above
    // the door's.
    if (gScene != nullptr) p.z = gScene->GetSceneGrid().GetFloorHeight(p);
    ERouteFinder* router = ERouteFinder::GetInstance();
    bool placed = false;
    // Searches in growing circles of 100, 150 and so on up to 500, nine tries at most, and stops
    // at the first hit. If none fits, the person is still put at the point, and only a message is
    // logged.
    for (float radius = 100.0f; router != nullptr && radius <= 500.0f && !placed; radius += 50.0f)
      placed = router->FindFreePosition(enclosed, p, radius, 0.5f, 0);
    if (!placed) LogPrintf("?No free position found to place enclosed person");
    // The tie to a carrier is ended before the new position is set.
    enclosed->SetCarriedBy(nullptr, false);
    enclosed->SetPosition(p);
    if (enclosed->mBloodPuddle && gScene != nullptr) {
      auto* spot = new EBloodSpot();
      spot->Place(enclosed, enclosed->mPosition, 32.0f, 60.0f, false);
      gScene->AddBloodSpot(spot);
    }
  }
  // The vehicle gives up its record and flag even if no person was found.
  vehicle.mEnclosedPerson = BLWString(u"");
  vehicle.ClearFlag(OF_PERSON_ENCLOSED);
}

// Tests the place by putting a hidden test object where the pad would lie and asking the route
// finder what it touches. Contact with the person laying the pad is allowed, anything else refuses
// the place. Without a route finder the place counts as free.
bool EActionUseEquipment::JumppadFits(EOpenHouse& house) {
  EGenericObject* probe = NewObjectOf(kJumppadTest);
  if (probe == nullptr) return false;
  probe->Hide();
  probe->mTerrain = TERRAIN_SQUAD;
  probe->SetPlacement(PLACEMENT_NONE);
  probe->SetRotation(house.GetEntranceRotation());
  probe->SetPosition(mOwner->mPosition);
  probe->SetHeight(mOwner->mPosition.z);
  bool free = true;
  if (ERouteFinder* router = ERouteFinder::GetInstance()) {
    // The route finder must know the probe's new place and rotation before it is asked for
    // collisions.
    router->UpdateObject(probe);
    RouterShapeSet hits;
    router->FindCollisions(probe, probe->mPosition, probe->mRotation, hits, 0, 0.0f);
    // The loop ends through the flag rather than a return, so the probe is always removed from the
    // scene below.
    for (int i = 0; i < hits.GetCount() && free; ++i)
      free = hits.Get(i) != nullptr && hits.Get(i)->GetOwnerObject() == mOwner;
  }
  gScene->RemoveActor(probe);
  return free;
}

void EActionUseEquipment::LayJumppad(EPerson* person, EGenericObject* target) {
  // The pad leaves the hand first, so it is used up even if the house is gone by now.
  if (person != nullptr) person->RemoveEquipment();
  if (target == nullptr || target->mType != ACTOR_OPEN_HOUSE) return;
  EGenericObject* pad = NewObjectOf(kJumppad);
  if (pad == nullptr) return;
  auto* house = static_cast<EOpenHouse*>(target);
  pad->SetPlacement(PLACEMENT_NONE);
  pad->SetRotation(house->GetEntranceRotation());
  pad->SetPosition(mOwner->mPosition);
  pad->SetHeight(mOwner->mPosition.z);
  // The pad is taken out of the route finder so that it does not stand in the way there.
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->RemoveObject(pad);
  // From here the pad's own action does the rest, and this action keeps no id of it.
  pad->PushActionJumppadBlowup(ACTION_NEWLIST, house);
}

// Turns the person towards the given position or the best path, then creates the two hidden
// models, the road block and its roll-out. If no direction is found, the person keeps its rotation
// and the models are still created.
void EActionUseEquipment::StartRoadblock() {
  VisVector_cl direction;
  bool haveDirection = false;
  if (mHasPosition) {
    direction.Set(mPosition.x - mOwner->mPosition.x, mPosition.y - mOwner->mPosition.y, 0.0f);
    haveDirection = true;
  } else if (gScene != nullptr) {
    float best = 1e30f;
    for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n)) {
      EPath* path = n->value;
      if (path == nullptr) continue;
      const VisVector_cl nearest = path->GetNearestPoint(mOwner->mPosition);
      // The lowest score wins, and each point of path speed makes up for 10 units of distance. A
      // path 200 away with speed 5 scores 150 and beats one 170 away with speed 1, which scores
      // 160.
      const float score = (nearest - mOwner->mPosition).GetLength() - 10.0f * path->mPathSpeed;
      if (score < best) {
        best = score;
        direction.Set(nearest.x - mOwner->mPosition.x, nearest.y - mOwner->mPosition.y, 0.0f);
        haveDirection = true;
      }
    }
    if (!haveDirection) LogPrintf("?no path found for roadblock use.");
  }
  if (haveDirection) {
    const VisMatrix3x3_cl old = mOwner->mRotation;
    // The factor turns radians into degrees, so a direction of (0, 1) gives 90.
    mOwner->SetRotation(VisMath_cl::EulerToMatrix(std::atan2(direction.y, direction.x) * 57.29578f, 0.0f, 0.0f));
    VisVector_cl probe = mOwner->mPosition;
    ERouteFinder* router = ERouteFinder::GetInstance();
    // Only the answer matters: the search works on a copy of the position, and the person is not
    // moved. If it does not fit when turned, the old rotation comes back.
    if (router != nullptr && !router->FindFreePosition(mOwner, probe, 10.0f, 0.5f, 0)) {
      LogPrintf("?Could not rotate owner to face against path dir");
      mOwner->SetRotation(old);
    }
  }
  const VisVector_cl at = mOwner->mPosition + mOwner->mRotation * VisVector_cl(20.0f, 0.0f, 50.0f);
  // The hidden block already stands at its final place, so RoadblockSpotFree can test with its
  // real shape.
  if (EGenericObject* block = NewObjectOf(kRoadblock)) {
    block->SetPlacement(PLACEMENT_BOXALIGNED);
    block->SetHeight(10.0f);
    block->PlaceAt(at, mOwner->mRotation);
    block->Hide();
    mRoadblockId = block->mID;
  }
  if (EGenericObject* rollout = NewObjectOf(kRollout)) {
    rollout->SetPlacement(PLACEMENT_BOXALIGNED);
    rollout->PlaceAt(at, mOwner->mRotation);
    rollout->Hide();
    mRolloutId = rollout->mID;
  }
  mRoadblockState = 1;
}

// Only a vehicle that is not destroyed blocks the spot; persons, other objects and wrecks do not.
// Without a route finder the spot counts as free.
bool EActionUseEquipment::RoadblockSpotFree(EGenericObject& roadblock) const {
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return true;
  RouterShapeSet hits;
  router->FindCollisions(&roadblock, roadblock.mPosition, roadblock.mRotation, hits, 0, 0.0f);
  for (int i = 0; i < hits.GetCount(); ++i) {
    EGenericObject* owner = hits.Get(i) != nullptr ? hits.Get(i)->GetOwnerObject() : nullptr;
    if (owner != nullptr && owner->mType == ACTOR_VEHICLE && !static_cast<EVehicle*>(owner)->mDestroyed) return false;
  }
  return true;
}

// State 1 waits for a free spot, state 2 for the person's animation, and state 3 for the roll-out.
// The wait in state 1 has no time limit.
int EActionUseEquipment::StepRoadblock(EPerson* person) {
  EGenericObject* block = GetRoadblock();
  EGenericObject* rollout = GetRollout();
  if (block == nullptr && rollout == nullptr) return UPDATE_DONE;
  switch (mRoadblockState) {
    case 1:
      if (block == nullptr || RoadblockSpotFree(*block)) {
        mOwner->SetAnimation(BLString("putobj03"), true, false, false);
        mRoadblockState = 2;
      }
      return UPDATE_RUNNING;
    case 2:
      if (!mOwner->IsAnimationFinished()) return UPDATE_RUNNING;
      // A vehicle may have driven in during the animation, so the spot is tested again, and if
      // taken the whole movement is repeated from state 1.
      if (block != nullptr && !RoadblockSpotFree(*block)) {
        if (person != nullptr) person->UpdateIdleAnimation();
        mRoadblockState = 1;
        return UPDATE_RUNNING;
      }
      if (person != nullptr) {
        // The road block leaves the hand only now, so an interruption before this point costs the
        // person nothing.
        person->RemoveEquipment();
        person->UpdateIdleAnimation();
      }
      if (rollout != nullptr) {
        rollout->Show();
        rollout->SetAnimation(BLString("rollout"), true, false, false);
      }
      PlayOnce(u"mod:/Audio/FX/equipment/Roadblock01.wav", mOwner->mPosition);
      mRoadblockState = 3;
      // The equipment is gone and the block not yet visible, so an interruption here would lose
      // both.
      mInterruptible = false;
      return UPDATE_RUNNING;
    case 3:
      if (rollout != nullptr && !rollout->IsAnimationFinished()) return UPDATE_RUNNING;
      // The finished block takes the place of the roll-out model in the same step.
      if (block != nullptr) block->Show();
      if (rollout != nullptr) gScene->RemoveActor(rollout);
      // The road block now belongs to the world.
      mRoadblockId = mRolloutId = -1;
      return UPDATE_DONE;
    default: return UPDATE_RUNNING;
  }
}

// Works as a switch: a hose already there is taken off, otherwise one is laid. The target is
// either an object that carries the hose itself or a vehicle with the GTF role, whose connectors
// carry it.
int EActionUseEquipment::CoupleHose(EPerson* person) {
  EGenericObject* target = UseObjectOf(mTargetId);
  if (target == nullptr || gScene == nullptr) return UPDATE_ABORT;
  if (target->mType == ACTOR_OBJECT) {
    if (EFireHose* hose = target->mFireHose) {
      if (mOwner->GetBoundingRadiusDistXYToObject(target) > 500.0f) return UPDATE_ABORT;
      // Only the person holding this hose may take it off. The reach for that is 500, against 50
      // for laying one.
      if (hose->GetPerson() != person) return UPDATE_ABORT;
      target->mHydrantInUse = false;
      gScene->RemoveHose(hose->GetId());
      return UPDATE_DONE;
    }
    if (person == nullptr || mOwner->GetBoundingRadiusDistXYToObject(target) > 50.0f) return UPDATE_ABORT;
    gScene->AddHose(person, target, -1);
    // A negative parameter lays the hose not upright. It is looked up again because laying may
    // have failed.
    if (EFireHose* laid = target->mFireHose) laid->mUpright = mParam >= 0;
    return UPDATE_DONE;
  }
  if (target->mType != ACTOR_VEHICLE) return UPDATE_DONE;
  auto* vehicle = static_cast<EVehicle*>(target);
  auto* gtf = vehicle->GetVehicleType() == VehicleRoleGTF::kType ? dynamic_cast<VehicleRoleGTF*>(vehicle->GetRole())
                                                                  : nullptr;
  if (gtf == nullptr || person == nullptr) return UPDATE_ABORT;
  // A person already holding a hose gives it up, and the distance counts to that hose's own
  // source, not to the vehicle clicked as target.
  if (EFireHose* own = person->mFireHose) {
    EGenericObject* source = own->GetSource();
    if (source == nullptr || mOwner->GetBoundingRadiusDistXYToObject(source) > 500.0f) return UPDATE_ABORT;
    gScene->RemoveHose(own->GetId());
    return UPDATE_DONE;
  }
  const int slot = gtf->GetNearestFreeConnector(mOwner->mPosition);
  // A negative slot means no connector is free, which ends in the abort below.
  EGenericObject* connector = slot >= 0 ? gtf->GetConnector(slot) : nullptr;
  if (connector == nullptr || mOwner->GetBoundingRadiusDistXYToObject(connector) > kToolReach) return UPDATE_ABORT;
  vehicle->ClearActions();
  gScene->AddHose(person, connector, -1);
  if (EFireHose* laid = connector->mFireHose) laid->mUpright = false;
  PlayOnce(u"mod:Audio/FX/equipment/hosecoupling.wav", mOwner->mPosition);
  return UPDATE_DONE;
}

void EActionUseEquipment::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
  callback->Parameters[1].iValue = mParam;
  callback->Parameters[2].iValue = mEquipment;
  // Stays 0 until the shears have freed somebody.
  callback->Parameters[3].iValue = mEnclosedPersonId;
}

// SerializeFrom reads the fields in this same order, so both must be changed together.
bool EActionUseEquipment::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mDuration);
  archive.Write(mElapsed);
  archive.Write(mFirstStep);
  archive.Write(mTargetId);
  archive.Write(mParam);
  archive.Write(mEnclosedPersonId);
  // An id whose object has left the scene is written as -1.
  archive.Write(static_cast<int32_t>(GetRollout() != nullptr ? mRolloutId : -1));
  archive.Write(static_cast<int32_t>(GetRoadblock() != nullptr ? mRoadblockId : -1));
  archive.Write(mSoundHandle);
  for (ParticleEffect* effect : {mAxeSplinters.Get(), mSawSplinters.Get()}) {
    // The flag tells the reader whether an effect's state follows.
    archive.Write(effect != nullptr);
    if (effect != nullptr) archive.Write(effect);
  }
  archive.Write(mAxeHitNext);
  archive.Write(static_cast<uint32_t>(mEquipment));
  archive.Write(static_cast<uint32_t>(mRoadblockState));
  archive.Write(mPosition);
  archive.Write(mHasPosition);
  return !archive.IsDamaged();
}

bool EActionUseEquipment::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  float duration = 0.0f, elapsed = 0.0f;
  bool firstStep = true, axeHit = true, hasPosition = false, axe = false, saw = false;
  int32_t target = -1, param = 0, enclosed = 0, rollout = -1, roadblock = -1, sound = 0;
  uint32_t equipment = 0, state = 0;
  VisVector_cl position;
  if (!in.Float(duration, "the work time") || !in.Float(elapsed, "the time run") ||
      !in.Bool(firstStep, "the first step") || !in.Int(target, "the target") || !in.Int(param, "the parameter") ||
      !in.Int(enclosed, "the freed person") || !in.Int(rollout, "the roll-out model") ||
      !in.Int(roadblock, "the road block") || !in.Int(sound, "the sound"))
    return false;
  if (!std::isfinite(duration) || !std::isfinite(elapsed)) return in.Fail("the work time is not a number");
  // The effects are read straight into the members, so old ones go first. The plain values wait in
  // locals until everything has been read and checked.
  mAxeSplinters.Destroy();
  mSawSplinters.Destroy();
  if (!in.Bool(axe, "the axe splinters")) return false;
  if (axe && !mAxeSplinters.ReadState(archive, BLString(kAxeSplinters))) return in.Fail("cut off in the splinters");
  if (!in.Bool(saw, "the saw splinters")) return false;
  if (saw && !mSawSplinters.ReadState(archive, BLString(kSawSplinters))) return in.Fail("cut off in the splinters");
  if (!in.Bool(axeHit, "the next swing") || !in.UInt(equipment, "the equipment") ||
      !in.UInt(state, "the road block's state") || !in.Vector(position, "the position") ||
      !in.Bool(hasPosition, "the position flag"))
    return false;
  if (state > 3) return in.Fail("road block state %u out of range", unsigned(state));
  mDuration = duration;
  mElapsed = elapsed;
  mFirstStep = firstStep;
  mTargetId = target;
  mParam = param;
  mEnclosedPersonId = enclosed;
  // An id is kept only if the scene already holds the object, so the scene's objects must be there
  // before the actions are read.
  mRolloutId = UseObjectOf(rollout) != nullptr ? rollout : -1;
  mRoadblockId = UseObjectOf(roadblock) != nullptr ? roadblock : -1;
  mAxeHitNext = axeHit;
  mEquipment = static_cast<int32_t>(equipment);
  mRoadblockState = static_cast<int32_t>(state);
  mPosition = position;
  mHasPosition = hasPosition;
  StopSound();
  EGenericObject* at = UseObjectOf(mTargetId);
  // The stored handle means nothing in the new session; it only tells that a sound was playing.
  // The sound is started afresh at the target, chosen by the tool in the person's hand.
  if (sound != 0 && mOwner != nullptr && mOwner->mType == ACTOR_PERSON && at != nullptr) {
    const VisVector_cl& p = at->mPosition;
    switch (static_cast<EPerson*>(mOwner)->mEquipment) {
      case EQUIP_SHEARS:
        if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
          mSoundHandle = sounds->PlaySample3D(BLWString(kShearsSound), p.x, p.y, p.z, true);
        break;
      case EQUIP_CHAINSAW:
        if (AHelper* helper = AHelper::GetExisting())
          mSoundHandle = helper->PlaySample3DAndReplace(BLWString(kSawStart), BLWString(kSawLoop), p.x, p.y, p.z);
        break;
      case EQUIP_FIREAXE:
        if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
          mSoundHandle = sounds->PlaySample3D(BLWString(kAxeSound), p.x, p.y, p.z, false);
        break;
      default: break;
    }
  }
  return true;
}

EActionUseEquipment* EGenericObject::PushActionUseEquipment(int mode, EGenericObject* target, int param,
                                                            float seconds) {
  return PushAction<EActionUseEquipment>(mode, target, param, seconds);
}

// Without a target the shears, chainsaw, axe and hose abort at their first step. This form
// therefore suits the road block and the tools that only let their time run out.
EActionUseEquipment* EGenericObject::PushActionUseEquipment(int mode, const VisVector_cl& position, float seconds) {
  return PushAction<EActionUseEquipment>(mode, position, seconds);
}
