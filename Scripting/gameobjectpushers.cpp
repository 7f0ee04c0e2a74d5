// GameObject's action pushers: each checks its handles, finds its target in
// the scene and pushes one action class onto the object's list through
// PushAction<TAction> (or the object's push operation built on it). Every
// move of an object that lays a hose is the move with the hose.
#include <cmath>

#include "Scripting/scripthandles.h"
#include "Scripting/scriptobjecthelpers.h"
#include "actions/eactionaim.h"
#include "actions/eactionaimend.h"
#include "actions/eactionaskperson.h"
#include "actions/eactioncheckfreeconnector.h"
#include "actions/eactioncool.h"
#include "actions/eactioncannonextinguish.h"
#include "actions/eactionemptyboat.h"
#include "actions/eactionevacuate.h"
#include "actions/eactionexecutecommand.h"
#include "actions/eactionfindpath.h"
#include "actions/eactionflyto.h"
#include "actions/eactionjump.h"
#include "actions/eactionmovewithhose.h"
#include "actions/eactionjumponpad.h"
#include "actions/eactionloadup.h"
#include "actions/eactionmovetopoint.h"
#include "actions/eactionnegotiate.h"
#include "actions/eactionopendoor.h"
#include "actions/eactionprepareaim.h"
#include "actions/eactionredirectcar.h"
#include "actions/eactionreturntobase.h"
#include "actions/eactionscout.h"
#include "actions/eactionsendpeople.h"
#include "actions/eactiontag.h"
#include "actions/eactionthrowmolotov.h"
#include "actions/eactionturnto.h"
#include "actions/eactionunload.h"
#include "actions/eactionunloadtransevac.h"
#include "actions/eactionusepath.h"
#include "baselib/strings/blstring.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroleblf.h"
#include "world/evirtualobject.h"
#include "world/ebridgeinstallpoint.h"
#include "world/efirehose.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"

namespace ScriptApi {

namespace {

// Scripts can hand over any integer as a mode. The test relies on ACTION_APPEND and
// ACTION_REPLACEFIRST being the first and last enumerators, so a mode added outside them would be
// refused by every pusher that goes through PusherObject.
bool PusherModeKnown(int mode) { return mode >= ACTION_APPEND && mode <= ACTION_REPLACEFIRST; }

// The pusher's own object: valid handle and a mode the list knows; else null.
EGenericObject* PusherObject(const GameObject* self, int mode) {
  // Validity is tested before GetObject is called. The single null result for both kinds of
  // failure is what lets a pusher be one if statement; the script gets no report of a refused
  // push.
  return self->IsValid() && PusherModeKnown(mode) ? self->GetObject() : nullptr;
}

// The object of a target handle, found again by its id; null for a missing or invalid handle.
EGenericObject* PusherTargetObject(const Actor* target) {
  if (target == nullptr || !target->IsValid() || gScene == nullptr) return nullptr;
  // Asking the scene by id yields what the scene holds at the time of the push, so callers must
  // still expect null from a handle that passed IsValid.
  return gScene->GetObject(target->GetID());
}

// The type must match exactly. A target of the wrong kind gives the same null as a missing one, so
// the callers skip the push in both cases.
EGenericObject* PusherTargetOfKind(const Actor* target, int type) {
  EGenericObject* object = PusherTargetObject(target);
  return object != nullptr && object->mType == type ? object : nullptr;
}

// Takes a bare id and knows nothing of handles, so a caller holding an Actor must test it for null
// and validity before reading the id.
EOpenHouse* PusherTargetHouse(int id) { return gScene != nullptr ? gScene->GetOpenHouse(id) : nullptr; }

// Stands in for a null string from a script, so that strings and actions are built from a real
// pointer. The push still goes ahead with an empty text.
const char* PusherText(const char* text) { return text != nullptr ? text : ""; }

// The object must not be null: callers test their own object first. The answer holds for the time
// of the push, and the move pushers choose their action by it.
bool PusherLaysHose(const EGenericObject* object) { return object->mFireHose != nullptr; }

}  // namespace

// ---- the mode alone

void GameObject::PushActionNOP(ActionInsertMode Mode_) {
  // The declaration inside the if is both lookup and guard: a null object skips the push. The
  // pushers below that need no further check follow the same form.
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionNOP(Mode_);
}

void GameObject::PushActionDeleteOwner(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionDeleteOwner(Mode_);
}

void GameObject::PushActionReturnToBase(ActionInsertMode Mode_) {
  // Names the action class and pushes it through the template, while the pushers that call an
  // operation of the same name leave the choice of action to the object.
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushAction<EActionReturnToBase>(Mode_);
}

void GameObject::PushActionRedirect(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionRedirect(Mode_);
}

void GameObject::PushActionUnloadPerson(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionUnloadPerson(Mode_);
}

void GameObject::PushActionUnloadTransEvac(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushAction<EActionUnloadTransEvac>(Mode_);
}

void GameObject::PushActionUseCannon(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionUseCannon(Mode_);
}

void GameObject::PushActionStopUseCannon(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionStopUseCannon(Mode_);
}

void GameObject::PushActionWaterOn(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionWaterOn(Mode_);
}

void GameObject::PushActionWaterOff(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionWaterOff(Mode_);
}

void GameObject::PushActionRemoveEquipment(ActionInsertMode Mode_) {
  // The object is kept in a variable here, because two steps depend on it: taking away the hose
  // and pushing the action.
  EGenericObject* self = PusherObject(this, Mode_);
  if (self == nullptr) return;
  // The hose goes first, even when the push is refused.
  if (self->mFireHose != nullptr && gScene != nullptr) gScene->RemoveHose(self->mFireHose->mId);
  // Just the equipment removal is pushed as an action. The hose is taken out of the scene during
  // this call, even if the action still has to wait its turn in the list. Without a scene the hose
  // step is skipped and the push still happens.
  self->PushActionRemoveEquipment(Mode_);
}

void GameObject::PushActionRelease(ActionInsertMode Mode_) {
  // Releasing is the object's unlink operation, the counterpart of PushActionLinkPerson; it is not
  // the one behind PushActionDrop.
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionUnlinkPerson(Mode_);
}

void GameObject::PushActionStopPulling(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionStopPulling(Mode_);
}
void GameObject::PushActionDrop(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionDrop(Mode_);
}
// PushActionPrepareAim, PushActionAim and PushActionAimEnd each push their own action class, and
// none of them checks whether the others have been pushed.
void GameObject::PushActionPrepareAim(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushAction<EActionPrepareAim>(Mode_);
}
void GameObject::PushActionAimEnd(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushAction<EActionAimEnd>(Mode_);
}
void GameObject::PushActionDeinstall(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionDeinstall(Mode_);
}
// Needs no position, unlike PushActionBasketDown, which must be told where to go.
void GameObject::PushActionBasketUp(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionBasketUp(Mode_);
}
void GameObject::PushActionDogSearch(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionDogSearch(Mode_);
}
void GameObject::PushActionEmptyBoat(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushAction<EActionEmptyBoat>(Mode_);
}
void GameObject::PushActionScoutArea(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionScoutArea(Mode_);
}
void GameObject::PushActionLetDownEngineer(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionLetDownEngineer(Mode_);
}
void GameObject::PushActionUnfastenPerson(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionUnfastenPerson(Mode_);
}

// ---- plain values

void GameObject::PushActionSwitchAnim(ActionInsertMode Mode_, const char* Anim_) {
  // A null animation name does not cancel the push; it is queued with an empty name. A missing
  // target, by contrast, makes the target pushers give up.
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionSwitchAnim(Mode_, BLString(PusherText(Anim_)));
}

void GameObject::PushActionShowHide(ActionInsertMode Mode_, bool Hide_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionShowHide(Mode_, Hide_);
}

void GameObject::PushActionWait(ActionInsertMode mode_, float time_) {
  EGenericObject* self = PusherObject(this, mode_);
  // NaN and infinity are refused before they reach the list: comparisons with NaN are false, so an
  // action counting towards such a time might never see it reached. Zero and negative times pass,
  // as the test is for finiteness alone. The same holds for the other times, speeds and ranges
  // tested this way below.
  if (self != nullptr && std::isfinite(time_)) self->PushActionWait(mode_, time_);
}

void GameObject::PushActionEquipWeapon(ActionInsertMode Mode_, bool equip_) {
  // The object's operation takes a number here, so true is passed as 1 and false as 0.
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionEquipWeapon(Mode_, equip_ ? 1 : 0);
}

// The two flags are handed on in the order of the parameters. Both are bool, so swapping them at a
// call would compile without a word.
void GameObject::PushActionRedirectCar(ActionInsertMode Mode_, bool doNotChangePathDirection_, bool skipCheckOnFirst_) {
  if (EGenericObject* self = PusherObject(this, Mode_))
    self->PushAction<EActionRedirectCar>(Mode_, doNotChangePathDirection_, skipCheckOnFirst_);
}

// Works in steps because looking up a path by name can fail: create and push the action,
// initialise it, then either drop it or record it. The overload taking a Path already has its path
// and needs a single push.
void GameObject::PushActionUsePath(ActionInsertMode Mode_, const char* Path_, float Speed_, bool forward_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EActionUsePath* action = nullptr;
  // The action pointer is filled in by PushCreated and may be used just when that returns true. A
  // null object ends the test before PushCreated is called.
  if (self == nullptr || !self->PushCreated(Mode_, action)) return;
  if (!action->InitWithName(self, PusherText(Path_), Speed_, forward_)) {
    // The action is already pushed when its initialisation fails, so it has to be taken back here;
    // otherwise one without a usable path would stay behind. The pointer must not be used after
    // this.
    self->DropPushed(action);
    return;
  }
  // Recording comes last, so that an action dropped above is not recorded.
  self->RecordAction(Mode_, action);
}

// The direction comes before the speed here, the reverse of the overload taking a name. Since bool
// and float convert into each other silently, a call with the two swapped still compiles: 5.0f as
// direction becomes true, and true as speed becomes 1.0.
void GameObject::PushActionUsePath(ActionInsertMode Mode_, Path* Path_, bool Forward_, float Speed_, bool forceUseRF_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self == nullptr || Path_ == nullptr || !Path_->IsValid() || !std::isfinite(Speed_)) return;
  self->PushAction<EActionUsePath>(Mode_, Path_->GetPath(), Forward_, Speed_, forceUseRF_);
}

void GameObject::PushActionEmitParticles(ActionInsertMode Mode_, const char* name_, float time_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // The name is passed on as plain text, not wrapped in a BLString as the animation names are. A
  // null name arrives as an empty text.
  if (self != nullptr && std::isfinite(time_)) self->PushActionEmitParticles(Mode_, PusherText(name_), time_);
}

void GameObject::PushActionEnableEffect(ActionInsertMode Mode_, bool enable_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionEnableEffect(Mode_, enable_);
}

void GameObject::PushActionInterruptAnim(ActionInsertMode Mode_, const char* Anim_) {
  if (EGenericObject* self = PusherObject(this, Mode_))
    self->PushActionInterruptAnim(Mode_, BLString(PusherText(Anim_)));
}

// The longer form lets the script choose the time and whether to return to idle; the shorter one
// leaves both to the object's operation.
void GameObject::PushActionInterruptAnim(ActionInsertMode Mode_, const char* Anim_, float Time_, bool ReturnToIdle_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self != nullptr && std::isfinite(Time_))
    self->PushActionInterruptAnim(Mode_, BLString(PusherText(Anim_)), Time_, ReturnToIdle_);
}

void GameObject::PushActionDogDig(ActionInsertMode Mode_, float time_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self != nullptr && std::isfinite(time_)) self->PushActionDogDig(Mode_, time_);
}

void GameObject::PushActionDisappear(ActionInsertMode Mode_, float DisappearTime_, float WaitTime_, bool fadeOut_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // Both times must be finite. One bad value drops the whole push; it is not replaced by a
  // default.
  if (self != nullptr && std::isfinite(DisappearTime_) && std::isfinite(WaitTime_))
    self->PushActionDisappear(Mode_, DisappearTime_, WaitTime_, fadeOut_);
}

void GameObject::PushActionLightOn(ActionInsertMode Mode_, bool on_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionLightOn(Mode_, on_);
}

void GameObject::PushActionAppear(ActionInsertMode Mode_, float speed_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self != nullptr && std::isfinite(speed_)) self->PushActionAppear(Mode_, speed_);
}

void GameObject::PushActionTag(ActionInsertMode Mode_, const char* Tag_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushAction<EActionTag>(Mode_, Tag_);
}
// The id of the unload point is handed to the action as given; it is not looked up here.
void GameObject::PushActionUnload(ActionInsertMode Mode_, int unloadPointID_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushAction<EActionUnload>(Mode_, unloadPointID_);
}
void GameObject::PushActionHalt(ActionInsertMode Mode_, float radius, HaltType type) {
  EGenericObject* self = PusherObject(this, Mode_);
  // The object's operation takes the halt type as a number, hence the cast. The value itself is
  // not range-checked, unlike the insert mode.
  if (self != nullptr && std::isfinite(radius)) self->PushActionHalt(Mode_, radius, static_cast<int>(type));
}
void GameObject::PushActionDive(ActionInsertMode Mode_, float duration) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self != nullptr && std::isfinite(duration)) self->PushActionDive(Mode_, duration);
}
// The direction is a flag of its own and is not worked out from the target height, so the caller
// has to keep the two in agreement.
void GameObject::PushActionLiftDown(ActionInsertMode Mode_, float targetHeight_, float speed_, bool downward_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self != nullptr && std::isfinite(targetHeight_) && std::isfinite(speed_))
    self->PushActionLiftDown(Mode_, targetHeight_, speed_, downward_);
}

// ---- a target found as an object by its id

void GameObject::PushActionExtinguish(ActionInsertMode Mode_, Actor* Target_, float Energy_) {
  // Own object and target are both looked up before either is tested. That is harmless, as a null
  // on one side does not disturb the other lookup, and one condition then covers both. The pushers
  // with a target follow this order.
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr && std::isfinite(Energy_))
    self->PushActionExtinguish(Mode_, target, Energy_);
}

void GameObject::PushActionTurnTo(ActionInsertMode mode_, Actor* Target_, float Duration_) {
  EGenericObject* self = PusherObject(this, mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  // Turning towards an object goes through the object's own operation, while the overload taking a
  // position pushes EActionTurnTo itself with the coordinates.
  if (self != nullptr && target != nullptr && std::isfinite(Duration_))
    self->PushActionTurnTo(mode_, target, Duration_);
}

void GameObject::PushActionShoot(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  // The script has no say in the last argument. Both overloads of PushActionShoot pass the same
  // -1.0f, so a change to one belongs in the other as well.
  if (self != nullptr && target != nullptr) self->PushActionShoot(Mode_, target, -1.0f);
}

void GameObject::PushActionShoot(ActionInsertMode Mode_, int TargetID_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // With a bare id there is no handle to test, so the scene's answer alone decides; an id that
  // finds nothing pushes nothing.
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(TargetID_) : nullptr;
  if (self != nullptr && target != nullptr) self->PushActionShoot(Mode_, target, -1.0f);
}

void GameObject::PushActionRepair(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushActionRepair(Mode_, target);
}

// The house actions take an open house: a target of another kind queues nothing.
void GameObject::PushActionEnterHouse(ActionInsertMode Mode_, Actor* Target_) {
  // Tests just the target handle and leaves the insert mode, the own object and the kind of target
  // to the overload taking an id.
  if (Target_ != nullptr && Target_->IsValid()) PushActionEnterHouse(Mode_, Target_->GetID());
}

void GameObject::PushActionEnterHouse(ActionInsertMode Mode_, int TargetID_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EOpenHouse* house = PusherTargetHouse(TargetID_);
  if (self != nullptr && house != nullptr) self->PushActionEnterHouse(Mode_, house);
}

void GameObject::PushActionLeaveHouse(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // The handle is tested in place, since PusherTargetHouse accepts a bare id. A null target pushes
  // nothing here, unlike in PushActionEvacuate.
  EOpenHouse* house = Target_ != nullptr && Target_->IsValid() ? PusherTargetHouse(Target_->GetID()) : nullptr;
  if (self != nullptr && house != nullptr) self->PushActionLeaveHouse(Mode_, house);
}

void GameObject::PushActionCannonExtinguish(ActionInsertMode Mode_, Actor* Target_, float Energy_, bool Cool_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr && std::isfinite(Energy_))
    self->PushActionCannonExtinguish(Mode_, target, Energy_, Cool_);
}

void GameObject::PushActionRotateTarget(ActionInsertMode Mode_, Actor* Target_, float pitch_, float yaw_, float roll_,
                                        float timeInSec_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  // The finiteness test for coordinates serves for the three angles too; all of them and the time
  // must be finite, or the target is not turned at all.
  if (self != nullptr && target != nullptr && IsFiniteXYZ(pitch_, yaw_, roll_) && std::isfinite(timeInSec_))
    self->PushActionRotateTarget(Mode_, target, pitch_, yaw_, roll_, timeInSec_);
}

void GameObject::PushActionHeliFollow(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushActionHeliFollow(Mode_, target);
}

void GameObject::PushActionFistFight(ActionInsertMode Mode_, Actor* Target_, bool StreetFight_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  // The fight flag becomes 1 or 0, and the last argument is fixed at 1.0f, so scripts cannot set
  // it.
  if (self != nullptr && target != nullptr) self->PushActionFistFight(Mode_, target, StreetFight_ ? 1 : 0, 1.0f);
}

void GameObject::PushActionPull(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushActionPull(Mode_, target);
}
void GameObject::PushActionPickUp(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushActionPickUp(Mode_, target);
}
void GameObject::PushActionPush(ActionInsertMode Mode_, Actor* Target_, float Power_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr && std::isfinite(Power_)) self->PushActionPush(Mode_, target, Power_);
}
void GameObject::PushActionGetEquipment(ActionInsertMode Mode_, Actor* Target_, EquipmentType Equipment_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  // The equipment type is passed as a number without a range check; just the two objects are
  // tested here.
  if (self != nullptr && target != nullptr) self->PushActionGetEquipment(Mode_, target, static_cast<int>(Equipment_));
}
void GameObject::PushActionLoadUp(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushAction<EActionLoadUp>(Mode_, target);
}
void GameObject::PushActionMoveBucket(ActionInsertMode Mode_, Actor* Target_, bool up_) {
  // A target that is null, invalid or no longer found does not stop the push: the lookup result
  // goes straight to the operation, which must accept null. PushActionPull and its like refuse in
  // that case.
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionMoveBucket(Mode_, PusherTargetObject(Target_), up_);
}
void GameObject::PushActionPlanate(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushActionPlanate(Mode_, target);
}
// The number param_ is handed on as it comes. The overload taking a position has no such
// parameter.
void GameObject::PushActionUseEquipment(ActionInsertMode mode_, Actor* Target_, int param_, float time_) {
  EGenericObject* self = PusherObject(this, mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr && std::isfinite(time_))
    self->PushActionUseEquipment(mode_, target, param_, time_);
}
void GameObject::PushActionAim(ActionInsertMode Mode_, Actor* Target_, float range_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  // The range must be finite, but zero or a negative value passes on to the action.
  if (self != nullptr && target != nullptr && std::isfinite(range_)) self->PushAction<EActionAim>(Mode_, target, range_);
}
void GameObject::PushActionNegotiate(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushAction<EActionNegotiate>(Mode_, target);
}
void GameObject::PushActionInstall(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushActionInstall(Mode_, target);
}
// A bridge install point takes only the pontoon-bridge vehicle.
void GameObject::PushActionInstall(ActionInsertMode Mode_, int ID_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // The order of the tests matters: static_cast does not check anything at run time, so the object
  // may be treated as an EVehicle only after mType has shown that it is one. The || stops at the
  // first true test, which keeps the cast from being reached for a null object or another kind.
  if (self == nullptr || self->mType != ACTOR_VEHICLE ||
      static_cast<EVehicle*>(self)->GetVehicleType() != VehicleRoleBLF::kType)
    return;
  // The number is looked up as a bridge install point, not as an object, so the id of some other
  // object does not stand in for one. The overload taking an Actor searches the scene's objects
  // instead.
  EBridgeInstallPoint* point = gScene != nullptr ? gScene->GetBridgeInstallPoint(ID_) : nullptr;
  if (point != nullptr) self->PushActionInstall(Mode_, point);
}
void GameObject::PushActionTurnBase(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushActionTurnBase(Mode_, target);
}
void GameObject::PushActionCool(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushActionCool(Mode_, target);
}
void GameObject::PushActionLiftWithCrane(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushActionLiftWithCrane(Mode_, target);
}
void GameObject::PushActionUse(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // Searches with GetActor where the other pushers use GetObject, because the operation takes an
  // EActor; PusherTargetObject would limit the target to an EGenericObject.
  EActor* target = Target_ != nullptr && Target_->IsValid() && gScene != nullptr ? gScene->GetActor(Target_->GetID())
                                                                                 : nullptr;
  if (self != nullptr && target != nullptr) self->PushActionUse(Mode_, target);
}
void GameObject::PushActionJumpOnPad(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* pad = PusherTargetObject(Target_);
  if (self != nullptr && pad != nullptr) self->PushActionJumpOnPad(Mode_, pad);
}
void GameObject::PushActionEvacuate(ActionInsertMode Mode_, Actor* Target_) {
  // Three cases are kept apart: a null target pushes the action without a house, a handle of an
  // open house pushes it with that house, and a handle that is invalid or names something else
  // pushes nothing. Merging the first and the last would turn a lost house into a general
  // announcement.
  EGenericObject* self = PusherObject(this, Mode_);
  if (self == nullptr) return;
  // Without a house the vehicle only announces the evacuation.
  if (Target_ == nullptr) {
    // The null is passed on purpose and means "no house" to the operation.
    self->PushActionEvacuate(Mode_, nullptr);
    return;
  }
  // Reached just with a target that is not null, so testing IsValid is enough before its id is
  // read.
  if (EOpenHouse* house = Target_->IsValid() ? PusherTargetHouse(Target_->GetID()) : nullptr)
    self->PushActionEvacuate(Mode_, house);
}
void GameObject::PushActionCheckFreeConnector(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushActionCheckFreeConnector(Mode_, target);
}

// ---- a target of a kind

void GameObject::PushActionEnterCar(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // The target must be a vehicle. A person or any other kind gives null here and the script's call
  // has no effect.
  EGenericObject* vehicle = PusherTargetOfKind(Target_, ACTOR_VEHICLE);
  if (self != nullptr && vehicle != nullptr) self->PushActionEnterCar(Mode_, vehicle);
}

void GameObject::PushActionPutInCar(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* vehicle = PusherTargetOfKind(Target_, ACTOR_VEHICLE);
  if (self != nullptr && vehicle != nullptr) self->PushActionPutInCar(Mode_, vehicle);
}

void GameObject::PushActionPutInBase(ActionInsertMode Mode_) {
  if (EGenericObject* self = PusherObject(this, Mode_)) self->PushActionPutInBase(Mode_);
}

// The vehicle to leave must be named by the script; it is not taken from the object's own state,
// and without a valid one nothing is pushed.
void GameObject::PushActionLeaveCar(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* vehicle = PusherTargetOfKind(Target_, ACTOR_VEHICLE);
  if (self != nullptr && vehicle != nullptr) self->PushActionLeaveCar(Mode_, vehicle);
}

void GameObject::PushActionHeal(ActionInsertMode Mode_, Actor* Target_, bool JustStabilize_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* patient = PusherTargetOfKind(Target_, ACTOR_PERSON);
  // Healing runs through the object's treat operation. JustStabilize_ is handed on, while the last
  // argument is fixed at false, out of the script's reach.
  if (self != nullptr && patient != nullptr) self->PushActionTreatPerson(Mode_, patient, JustStabilize_, false);
}

void GameObject::PushActionCrossBridge(ActionInsertMode Mode_, int BridgeID_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // The id is that of a bridge install point, the same kind of id PushActionInstall takes. There
  // is no test of the vehicle type here, so objects other than the bridge vehicle can be sent
  // across.
  EBridgeInstallPoint* bridge = gScene != nullptr ? gScene->GetBridgeInstallPoint(BridgeID_) : nullptr;
  if (self != nullptr && bridge != nullptr) self->PushActionCrossBridge(Mode_, bridge);
}

void GameObject::PushActionAskPerson(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // Just a person can be asked; handles of vehicles, houses and other kinds end in null here.
  EGenericObject* person = PusherTargetOfKind(Target_, ACTOR_PERSON);
  if (self != nullptr && person != nullptr) self->PushAction<EActionAskPerson>(Mode_, person);
}
// Accepts a person only, whereas PushActionLiftWithRope takes any object the scene finds by the
// id.
void GameObject::PushActionLift(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* person = PusherTargetOfKind(Target_, ACTOR_PERSON);
  if (self != nullptr && person != nullptr) self->PushActionLiftPerson(Mode_, person);
}
void GameObject::PushActionLiftWithRope(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushActionLiftWithRope(Mode_, target);
}
void GameObject::PushActionOpenDoor(ActionInsertMode Mode_, Actor* Target_, int childID_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // The door belongs to an open house, so the target is looked up as one. The child id that tells
  // which part is meant goes to the action without a lookup.
  EOpenHouse* house = Target_ != nullptr && Target_->IsValid() ? PusherTargetHouse(Target_->GetID()) : nullptr;
  if (self != nullptr && house != nullptr) self->PushActionOpenDoor(Mode_, house, childID_);
}
void GameObject::PushActionArrest(ActionInsertMode Mode_, Actor* Target_, bool Fight_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // An arrest needs a person as target; Fight_ is passed on unchanged and plays no part in the
  // checks.
  EGenericObject* target = PusherTargetOfKind(Target_, ACTOR_PERSON);
  if (self != nullptr && target != nullptr) self->PushActionArrest(Mode_, target, Fight_);
}
void GameObject::PushActionCallDog(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushActionCallDog(Mode_, target);
}
void GameObject::PushActionEvacuatePerson(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushActionEvacuatePerson(Mode_, target);
}
void GameObject::PushActionEnterBasket(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* target = PusherTargetObject(Target_);
  if (self != nullptr && target != nullptr) self->PushActionEnterBasket(Mode_, target);
}
void GameObject::PushActionExamineVehicle(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  const Actor* target = Target_;
  // The scene's vehicle lookup does the work of the kind test, so mType need not be compared. The
  // cast widens the result to the type the operation takes.
  EGenericObject* vehicle = target != nullptr && target->IsValid() && gScene != nullptr
                                ? static_cast<EGenericObject*>(gScene->GetVehicle(target->GetID()))
                                : nullptr;
  if (self != nullptr && vehicle != nullptr) self->PushActionExamineVehicle(Mode_, vehicle);
}
void GameObject::PushActionScoutHouse(ActionInsertMode Mode_, Actor* Target_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EOpenHouse* house = Target_ != nullptr && Target_->IsValid() ? PusherTargetHouse(Target_->GetID()) : nullptr;
  if (self != nullptr && house != nullptr) self->PushActionScoutHouse(Mode_, house);
}

// ---- the handle's own object

void GameObject::PushActionMoveFollow(ActionInsertMode Mode_, Actor* Target_, float NearDist_, float HaltDist_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // Wraps the target in a GameObject handle and lets that decide whether it is usable. The object
  // is then taken from the handle, without the search by id that PusherTargetObject makes.
  GameObject target(Target_);
  if (self == nullptr || !target.IsValid() || !std::isfinite(NearDist_) || !std::isfinite(HaltDist_)) return;
  // Following is a path search with the target kind TARGET_FOLLOW, passed as a number. The 0.0f
  // before the two distances is fixed; NearDist_ and HaltDist_ are handed over in that order, and
  // their relation to each other is not tested.
  self->PushAction<EActionFindPath>(Mode_, target.GetObject(), static_cast<int>(TARGET_FOLLOW), 0.0f, NearDist_,
                                    HaltDist_);
}

// Flies along a path between two nodes. The node numbers are not compared with the path here; just
// the path handle is tested. The overload taking a Vector flies to a single point.
void GameObject::PushActionFlyTo(ActionInsertMode Mode_, Path* path_, int startNode_, int endNode_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self != nullptr && path_ != nullptr && path_->IsValid())
    self->PushActionFlyAlongPath(Mode_, path_->GetPath(), startNode_, endNode_);
}

void GameObject::PushActionExecuteCommand(ActionInsertMode Mode_, const char* Command_, Actor* Target_, int ChildID_,
                                          bool CheckTarget_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self == nullptr) return;
  // A missing or invalid target becomes null and the command is still pushed, so commands that
  // need no target work. The actor comes from the handle itself, not from a search by id.
  EActor* target = Target_ != nullptr && Target_->IsValid() ? Target_->GetActor() : nullptr;
  self->PushActionExecuteCommand(Mode_, PusherText(Command_), target, ChildID_, CheckTarget_);
}

// Sends the object to where the target is now. The action is given a position and a rotation, not
// the target, so it does not follow when the target moves later.
void GameObject::PushActionMoveToPoint(ActionInsertMode Mode_, GameObject* Target_, float Speed_, float Time_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self == nullptr || Target_ == nullptr || !Target_->IsValid() || !std::isfinite(Speed_) || !std::isfinite(Time_))
    return;
  EGenericObject* target = Target_->GetObject();
  // Remembers the state on entry, so that a target that was visible is not hidden at the end.
  const bool wasHidden = target->mHidden;
  // A hidden target is shown before its position is read, and stays shown until the action has
  // been pushed.
  if (wasHidden) target->Show();
  VisVector_cl position = target->mPosition;
  // The same rule as in GetPosition: without placement the height is kept in mHeight. A target at
  // (5, 5, 0) with mHeight 30 is thus approached at (5, 5, 30).
  if (target->mPlacement == PLACEMENT_NONE) position.z = target->mHeight;
  self->PushAction<EActionMoveToPoint>(Mode_, position, target->mRotation, Speed_, Time_);
  // The handle is asked again after the push, before the plain pointer is used once more; a target
  // that is gone by then is left alone.
  if (wasHidden && Target_->IsValid()) target->Hide();
}

void GameObject::PushActionWolfpackWait(ActionInsertMode Mode_, Actor* VObject_, int TargetNumber_) {
  EGenericObject* self = PusherObject(this, Mode_);
  const Actor* area = VObject_;
  // The area is searched among the scene's virtual objects, so the handle of an ordinary object
  // finds nothing. The cast widens the result to the EActor the operation takes.
  EActor* virtualObject = area != nullptr && area->IsValid() && gScene != nullptr
                              ? static_cast<EActor*>(gScene->GetVirtualObject(area->GetID()))
                              : nullptr;
  if (self != nullptr && virtualObject != nullptr) self->PushActionWolfpackWait(Mode_, virtualObject, TargetNumber_);
}
void GameObject::PushActionEquipmentToObject(ActionInsertMode Mode_, GameObject* Object_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* object = PusherTargetObject(Object_);
  if (self != nullptr && object != nullptr) self->PushActionEquipmentToObject(Mode_, object);
}
void GameObject::PushActionLinkPerson(ActionInsertMode Mode_, Person* Person_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // The kind is tested once more on the scene's object, although the parameter is already a Person
  // handle; the handle's type alone does not decide.
  EGenericObject* person = PusherTargetOfKind(Person_, ACTOR_PERSON);
  if (self != nullptr && person != nullptr) self->PushActionLinkPerson(Mode_, person);
}
void GameObject::PushActionCheckVictim(ActionInsertMode Mode_, Person* Person_, float WaitTime_) {
  EGenericObject* self = PusherObject(this, Mode_);
  EGenericObject* person = PusherTargetOfKind(Person_, ACTOR_PERSON);
  if (self != nullptr && person != nullptr && std::isfinite(WaitTime_))
    self->PushActionCheckVictim(Mode_, person, WaitTime_);
}
void GameObject::PushActionContaminationByObject(ActionInsertMode Mode_, GameObject* parent_,
                                                 ContaminationType contaminationType_, float range_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // A parent handle that is given must name an object still in the scene.
  EGenericObject* parent = parent_ != nullptr ? PusherTargetObject(parent_) : nullptr;
  // Null for the parent has two meanings, told apart by parent_: when none was given the push goes
  // ahead without one, but a given parent that was not found ends it. A non-finite range ends it
  // too.
  if (self == nullptr || (parent_ != nullptr && parent == nullptr) || !std::isfinite(range_)) return;
  self->PushActionContaminationByObject(Mode_, parent, static_cast<int>(contaminationType_), range_);
}

// ---- positions

void GameObject::PushActionMove(ActionInsertMode Mode_, const Vector& Pos_, bool direct_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self == nullptr || !IsFiniteVector(Pos_)) return;
  // The choice falls at the time of the push: an object that gets or loses its hose later keeps
  // the kind of move pushed here. The object was tested for null above, which PusherLaysHose
  // needs.
  if (PusherLaysHose(self)) {
    // The move with the hose has no direct option, so direct_ is ignored on this branch.
    self->PushActionMoveWithHose(Mode_, Pos_.x, Pos_.y, Pos_.z);
    return;
  }
  self->PushActionMove(Mode_, EngineVectorOf(Pos_), direct_);
}

// Towards an object's target point; the direct flag has no effect here.
void GameObject::PushActionMove(ActionInsertMode Mode_, Actor* Target_, TargetPoint Pnt_, bool) {
  // Checks the target handle and passes on its id. The false fills the unnamed flag of the other
  // overload, which does not read it.
  if (Target_ != nullptr && Target_->IsValid()) PushActionMove(Mode_, Target_->GetID(), Pnt_, false);
}

void GameObject::PushActionMove(ActionInsertMode Mode_, int TargetID_, TargetPoint Pnt_, bool) {
  EGenericObject* self = PusherObject(this, Mode_);
  // Any actor will do at this stage, since the hose branch needs just a point from it. The
  // narrower test of the kind follows for the branch that plans a route.
  EActor* target = gScene != nullptr ? gScene->GetActor(TargetID_) : nullptr;
  if (self == nullptr || target == nullptr) return;
  if (PusherLaysHose(self)) {
    // To the target's point of the kind.
    const VisVector_cl p = target->GetTargetPoint(self, Pnt_, nullptr);
    // The point was worked out just now for this object, so the hose is laid to fixed coordinates
    // even if the target moves afterwards.
    self->PushActionMoveWithHose(Mode_, p.x, p.y, p.z);
    return;
  }
  // The route finder plans to objects only: the kinds with a model.
  if (!IsModelActorType(target->mType)) return;
  // The cast is good because the test above let through only the kinds with a model. Here the
  // target itself is handed over, not a point, and the final 0 is fixed.
  self->PushActionMoveToObject(Mode_, static_cast<EGenericObject*>(target), Pnt_, 0);
}

void GameObject::PushActionTurnTo(ActionInsertMode mode_, const Vector& Pos_, float Duration_) {
  EGenericObject* self = PusherObject(this, mode_);
  if (self != nullptr && IsFiniteVector(Pos_) && std::isfinite(Duration_))
    self->PushAction<EActionTurnTo>(mode_, Pos_.x, Pos_.y, Pos_.z, Duration_);
}

void GameObject::PushActionFlyTo(ActionInsertMode Mode_, const Vector& Pos_, bool landing_, float landingDirection_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // The landing direction must be finite even when landing_ is false, so a script that does not
  // land still has to pass a proper number.
  if (self != nullptr && IsFiniteVector(Pos_) && std::isfinite(landingDirection_))
    self->PushActionFlyTo(Mode_, Pos_.x, Pos_.y, Pos_.z, landing_, landingDirection_);
}

void GameObject::PushActionAirExtinguish(ActionInsertMode Mode_, const Vector& Pos_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self != nullptr && IsFiniteVector(Pos_)) self->PushActionAirExtinguish(Mode_, Pos_.x, Pos_.y, Pos_.z);
}

void GameObject::PushActionThrowStone(ActionInsertMode Mode_, const Vector& Pos_, float lifeDuration_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self != nullptr && IsFiniteVector(Pos_) && std::isfinite(lifeDuration_))
    self->PushActionThrowStone(Mode_, Pos_.x, Pos_.y, Pos_.z, lifeDuration_);
}

void GameObject::PushActionThrowMolotov(ActionInsertMode Mode_, const Vector& TargetPos_, float Power_, float Radius_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // Position, power and radius must all be finite. The closing -1 is fixed and cannot be set from
  // a script.
  if (self != nullptr && IsFiniteVector(TargetPos_) && std::isfinite(Power_) && std::isfinite(Radius_))
    self->PushActionThrowMolotov(Mode_, EngineVectorOf(TargetPos_), Power_, Radius_, -1);
}

// Here the position is the command's target, so a non-finite one cancels the push, while the
// overload taking an Actor goes on without a target. Pos_ is a non-const reference, so a temporary
// cannot be passed, though it is not changed.
void GameObject::PushActionExecuteCommand(ActionInsertMode Mode_, const char* Command_, Vector& Pos_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self != nullptr && IsFiniteVector(Pos_))
    self->PushActionExecuteCommand(Mode_, PusherText(Command_), EngineVectorOf(Pos_));
}

void GameObject::PushActionUseEquipment(ActionInsertMode mode_, const Vector& Pos_, float time_) {
  EGenericObject* self = PusherObject(this, mode_);
  // Builds the engine vector from the coordinates, which selects the object's operation for a
  // position, not the one for a target object.
  if (self != nullptr && IsFiniteVector(Pos_) && std::isfinite(time_))
    self->PushActionUseEquipment(mode_, VisVector_cl(Pos_.x, Pos_.y, Pos_.z), time_);
}
void GameObject::PushActionThrow(ActionInsertMode Mode_, const Vector& Pos_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self != nullptr && IsFiniteVector(Pos_)) self->PushActionThrow(Mode_, EngineVectorOf(Pos_));
}
void GameObject::PushActionMoveWithHose(ActionInsertMode Mode_, const Vector& Pos_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // Pushes the hose move without asking whether the object has a hose. PushActionMove makes that
  // test itself, so scripts can normally use it for both cases.
  if (self != nullptr && IsFiniteVector(Pos_)) self->PushActionMoveWithHose(Mode_, Pos_.x, Pos_.y, Pos_.z);
}
void GameObject::PushActionMoveWithDog(ActionInsertMode Mode_, const Vector& Pos_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self != nullptr && IsFiniteVector(Pos_)) self->PushActionMoveWithDog(Mode_, Pos_.x, Pos_.y, Pos_.z);
}
void GameObject::PushActionBasketDown(ActionInsertMode Mode_, const Vector& Pos_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self != nullptr && IsFiniteVector(Pos_)) self->PushActionBasketDown(Mode_, VisVector_cl(Pos_.x, Pos_.y, Pos_.z));
}
void GameObject::PushActionLetDownOnRope(ActionInsertMode Mode_, const Vector& Pos_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self != nullptr && IsFiniteVector(Pos_)) self->PushActionLetDownOnRope(Mode_, Pos_.x, Pos_.y, Pos_.z);
}
void GameObject::PushActionDropWithCrane(ActionInsertMode Mode_, const Vector& Pos_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self != nullptr && IsFiniteVector(Pos_)) self->PushActionDropWithCrane(Mode_, Pos_.x, Pos_.y, Pos_.z);
}
void GameObject::PushActionJump(ActionInsertMode Mode_, const Vector& Pos_, bool useFindFreePos_) {
  EGenericObject* self = PusherObject(this, Mode_);
  // The flag asking for a free position is handed on with the point as given; no free place is
  // searched for during the push.
  if (self != nullptr && IsFiniteVector(Pos_)) self->PushActionJump(Mode_, Pos_.x, Pos_.y, Pos_.z, useFindFreePos_);
}
// The radius comes before the position here, unlike in PushActionThrowMolotov. Both must be finite
// before the action is pushed.
void GameObject::PushActionSendPeople(ActionInsertMode Mode_, float Radius_, const Vector& TargetPos_) {
  EGenericObject* self = PusherObject(this, Mode_);
  if (self != nullptr && std::isfinite(Radius_) && IsFiniteVector(TargetPos_))
    self->PushAction<EActionSendPeople>(Mode_, Radius_, EngineVectorOf(TargetPos_));
}

}  // namespace ScriptApi
