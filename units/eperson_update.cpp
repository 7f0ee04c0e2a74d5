// EPerson: the per-step update (host and single player) and the replica's
// update (clients), the end of a collapse, the water switch, the placement
// hook, the walking speed and following an object path node by node.
#include "actions/eactionclasstable.h"
#include "actions/eactionnop.h"
#include "app/registrations/appregistrations.h"
#include "engine/scene/visbaseentity.h"
#include "units/eperson.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/prototypeanimation.h"
#include "world/scenelink.h"

namespace {

// A missing animation matches no name.
bool PersonAnimationIs(const PrototypeAnimation* animation, const char* name) {
  return animation != nullptr && animation->GetEffectiveName() == name;
}

}  // namespace

// Returns true only when the base update does, and then the rest of the step is skipped. The order
// matters: state changes made early in the step decide which later parts still run.
bool EPerson::Update() {
  const SceneLink& link = GetSceneLink();
  mVoiceTimer += link.StepLength();
  UpdateRagdollRest();
  if (EGenericObject::Update()) return true;
  AttachEquipment();
  AttachRightHandObject();
  // The cheat can set the flag but does not take it back when switched off.
  if (!mClassified) mClassified = cvar::cheat_alwaysclassified().GetBool();
  // Stands before the test for death so that a person who died while falling still finishes the
  // collapse.
  UpdateCollapse();
  if (mState == PERSONSTATE_DEAD) {
    UpdateDeadContamination();
    return false;
  }
  if (mBlinded && link.gameTime != nullptr && link.gameTime() > mBlindedUntil) mBlinded = false;
  UpdateComatose();
  // The state is read again because UpdateComatose may have changed it since the test above.
  if (mState == PERSONSTATE_COMATOSE || mState == PERSONSTATE_DEAD) return false;
  const int voice = GetVoiceNumber();
  UpdateCarriedVoice(voice);
  UpdateInjured(voice);
  UpdateContamination(voice);
  // The role thinks for a normal person or a zombie, and not while hidden or driven by physics.
  if ((mState == PERSONSTATE_NORMAL || IsZombie()) && !mHidden && !IsPhysicsObject() && mRole != nullptr)
    mRole->Think();
  ReactToHits();
  // Without a fire cycle every step ends one, as ReactToHits counts it.
  if (link.fireCyclePhase == nullptr || link.fireCyclePhase() == 0) ClearReceivedEnergies();
  UpdateWaterSplash();
  UpdateIdleInitiative();
  return false;
}

// Runs no role thinking, injuries or contamination; it keeps the attached objects and the splash
// up to date and passes the step to the role's own UpdateReplica.
bool EPerson::UpdateReplica() {
  if (EGenericObject::UpdateReplica()) return true;
  AttachEquipment();
  AttachRightHandObject();
  UpdateWaterSplash();
  if (mState != PERSONSTATE_NORMAL || mHidden) return false;
  if (!IsPhysicsObject() && mRole != nullptr) mRole->UpdateReplica();
  return false;
}

void EPerson::UpdateCollapse() {
  if (!mCollapsing) return;
  // Once physics moves the body, the collapse simply ends, without the injured animation or the
  // lying trace box.
  if (IsPhysicsObject()) {
    mCollapsing = false;
    return;
  }
  if (!IsAnimationFinished()) return;
  // The flag is cleared before the animation changes, so the fall no longer counts as running when
  // the lying animation is chosen.
  mCollapsing = false;
  UpdateInjuredAnimation();
  SetLyingTraceBox(false);
}

void EPerson::SetInsideWater(bool inside) {
  const SceneLink& link = GetSceneLink();
  bool crossing = IsCurrentAction("EActionCrossBridge");
  // On a client the replicated action decides, and the answer from the local action list is
  // replaced.
  if (link.IsClient()) {
    EActionClassTable* table = EActionClassTable::GetInstance();
    crossing = table != nullptr && IsReplicatedAction(table->Find("EActionCrossBridge"));
  }
  // Someone crossing a bridge cannot enter the water, but leaving it is still accepted.
  if (inside && crossing) return;
  if (mInsideWater == inside) return;
  EGenericObject::SetInsideWater(inside);
  // In a game only a moving or idle person changes animation; any other action keeps the one it
  // plays.
  if (link.HasGame()) {
    if (mMoving)
      UpdateMoveAnimation(false);
    else if (IsIdle())
      UpdateIdleAnimation();
  } else if (link.InEditor()) {
    UpdateIdleAnimation();
  }
}

// Changes only the height. A bird is put 800 units above the terrain; anyone else goes on the
// floor, looked up from 100 units above the given height, so z 50 asks with 150.
void EPerson::CustomPlacement(VisVector_cl& position, VisMatrix3x3_cl&) {
  if (gScene == nullptr) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (IsBird())
    position.z = grid.GetTerrainHeight(position.x, position.y) + 800.0f;
  else
    position.z = grid.GetFloorHeight(VisVector_cl(position.x, position.y, position.z + 100.0f));
}

// With a role, the role's speed counts. Without one the base is 2, or 4 when running, 3 with
// shears or chainsaw, and half of that while carrying: running with a chainsaw and a load gives
// 1.5. The current factor differs from 1 only for a role that can dive, in water.
float EPerson::GetSpeed() {
  float factor = 1.0f;
  if (mRole != nullptr && mRole->CanDive() && mInsideWater && gScene != nullptr) {
    const VisVector_cl forward = mEntity != nullptr ? mEntity->GetRotationMatrix().GetColumn(0) : Facing();
    factor = gScene->GetCurrentFactor(forward);
  }
  if (mRole != nullptr) return mRole->GetSpeed() * factor;
  float speed = 2.0f;
  if (IsRunning()) speed = mEquipment == EQUIP_SHEARS || mEquipment == EQUIP_CHAINSAW ? 3.0f : 4.0f;
  if (mCarriedObjects.GetCount() > 0) speed *= 0.5f;
  return speed * factor;
}

void EPerson::FollowObjectPath() {
  EGenericObject::FollowObjectPath();
  if (mRole != nullptr) mRole->OnObjectPathStep();
}

// Sends the person to the next node of its path. Without force this happens when the person is
// idle, or when the try_path marker queued below has reached the head of the action list.
void EPerson::UpdateObjectPath(bool force) {
  StepPathSpeed();
  const EAction* head = mActions.GetHead();
  const bool tryPath = head != nullptr && BLString(head->GetClassName()) == EActionNOP::kClassName &&
                       head->GetTag() == "try_path";
  const bool direct = IsDirectPathMove();
  const bool sitting = PersonAnimationIs(mAnimation, "sit");
  if (!force && !tryPath) {
    if (!IsIdle() || mObjectPath == nullptr) return;
    if (mPathNode != nullptr) {
      const VisVector_cl node = PointOf(mPathNode->value);
      // An idle person more than 100 units from its node first walks back to it. The marker queued
      // behind that walk brings control here again, and the path then goes on from the next node.
      if (GetDistanceXYToPoint(node.x, node.y) > 100.0f) {
        PushActionWait(ACTION_APPEND, 3.0f);
        if (sitting) PushActionSwitchAnim(ACTION_APPEND, BLString("standup2"));
        PushActionMove(ACTION_APPEND, VisVector_cl(node.x, node.y, 0.0f), direct);
        PushActionNOP(ACTION_APPEND, "try_path");
        return;
      }
    }
  }
  if (mObjectPath == nullptr) return;
  bool reversed = false, atEnd = false;
  Polygon* lane = GetPathLane(reversed, atEnd);
  if (lane == nullptr || atEnd) return;
  // Without a current node the path starts at the first vertex of the lane.
  EPathNode* next = mPathNode != nullptr ? mObjectPath->NextNode(lane, mPathNode) : lane->GetVertices().GetHead();
  if (next == nullptr) return;
  // Set before the walk is queued, so mPathNode names the node being walked to, not the last one
  // reached.
  mPathNode = next;
  const VisVector_cl point = PointOf(next->value);
  if (!tryPath) {
    if (sitting) PushActionSwitchAnim(ACTION_APPEND, BLString("standup2"));
    PushActionMove(ACTION_APPEND, VisVector_cl(point.x, point.y, 0.0f), direct);
    return;
  }
  // The walk takes the place of the marker, which would otherwise stay at the head and be met
  // again. The stand-up is pushed after it as an insert, the reverse of the append order above.
  PushActionMove(ACTION_REPLACEFIRST, VisVector_cl(point.x, point.y, 0.0f), direct);
  if (sitting) PushActionSwitchAnim(ACTION_INSERT, BLString("standup2"));
}
