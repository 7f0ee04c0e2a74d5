/*
 * Carries mission events from the engine to the hooks of a mission script. BindHooks notes for
 * each entry of KV4_MISSION_SCRIPT_HOOKS whether the script has it. The event methods then wrap
 * engine pointers in temporary script handles and hand them to Run, which calls the hook only if
 * it is defined and an instance exists. The returned bool comes from that attempt, while the
 * script's own answer travels through a reference parameter. Separately, a list shared by all
 * bindings remembers missions that were left to the game.
 */
#include "Scripting/missionscriptbinding.h"

#include <algorithm>
#include <vector>

#include "engine/math/visvector.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"

namespace {

using ScriptApi::Actor;
using ScriptApi::GameObject;
using ScriptApi::Person;
using ScriptApi::Vehicle;

}  // namespace

MissionScriptBinding::MissionScriptBinding(const char* className, const char* objectName)
    : ScriptBinding(SBK_MISSION, className, objectName) {
  // The qualified name fixes which BindHooks runs; an override in a derived class could not be
  // reached from this constructor in any case.
  MissionScriptBinding::BindHooks();
}

void MissionScriptBinding::BindHooks() {
  // The base class binds its own hooks first; the list below covers only the mission's.
  ScriptBinding::BindHooks();
// For the entry Update this becomes mHasUpdate = BindHook(mHookUpdate, "Update"). The entry's name
// is therefore also the text passed to BindHook, and renaming it changes which script function is
// asked for.
#define KV4_BIND_HOOK(name, signature) mHas##name = BindHook(mHook##name, #name);
  KV4_MISSION_SCRIPT_HOOKS(KV4_BIND_HOOK)
#undef KV4_BIND_HOOK
}

// Counts only the entries of the mission list; hooks bound by the base class are not included.
int MissionScriptBinding::CountDefinedHooks() const {
  int count = 0;
#define KV4_COUNT_HOOK(name, signature) count += mHas##name ? 1 : 0;
  KV4_MISSION_SCRIPT_HOOKS(KV4_COUNT_HOOK)
#undef KV4_COUNT_HOOK
  return count;
}

// type_identity_t keeps args out of template deduction, so A comes from the hook's signature alone
// and the arguments convert to it as in a normal call. R is deduced from both hook and result, and
// the two must agree. That is why KV4_RUN passes a null pointer cast to void*: a bare nullptr
// would not match R*.
template <class R, class... A>
bool MissionScriptBinding::Run(bool defined, ScriptHook<R(A...)>& hook, R* result, std::type_identity_t<A>... args) {
  // Without a call, result is not written, so the caller's variable keeps the value it had.
  // Callers should set their default before asking.
  if (!defined || mInstance == nullptr) return false;
  if constexpr (std::is_void_v<R>) {
    return mInstance->CallHook(hook, static_cast<void*>(nullptr), args...);
  } else {
    return mInstance->CallHook(hook, result, args...);
  }
}

// The calls without a result.
#define KV4_RUN(name, ...) Run(mHas##name, mHook##name, static_cast<void*>(nullptr), ##__VA_ARGS__)

bool MissionScriptBinding::Update() { return KV4_RUN(Update); }

// A false return from a missing hook leaves state as it was, so state means something new only
// after a true one.
bool MissionScriptBinding::GetMissionState(int& state) {
  return Run(mHasGetMissionState, mHookGetMissionState, &state);
}

namespace {
// Lives outside the bindings, so an entry outlasts the binding that was in use when it was added.
// The pointers are only compared here, never followed.
std::vector<const EMission*> gMissionsLeftToGame;
}  // namespace

// Adding the same mission twice makes two entries, and each needs its own TakeLeftToGame.
void MissionScriptBinding::LeaveToGame(const EMission* mission) { gMissionsLeftToGame.push_back(mission); }

// Answers and clears in one step: after one LeaveToGame the first call returns true and the second
// false. A mere query would use the mark up.
bool MissionScriptBinding::TakeLeftToGame(const EMission* mission) {
  const auto found = std::find(gMissionsLeftToGame.begin(), gMissionsLeftToGame.end(), mission);
  if (found == gMissionsLeftToGame.end()) return false;
  gMissionsLeftToGame.erase(found);
  return true;
}

bool MissionScriptBinding::GetFailReason(const char*& textId) {
  // A recorded fault takes precedence, and the script's own hook is then not called at all.
  if (!mFault.empty()) {
    // This points into mFault's own storage, so the text is good only while the binding lives and
    // mFault is unchanged.
    textId = mFault.c_str();
    return true;
  }
  return Run(mHasGetFailReason, mHookGetFailReason, &textId);
}

bool MissionScriptBinding::GetFailComment(const char*& text) {
  return Run(mHasGetFailComment, mHookGetFailComment, &text);
}

bool MissionScriptBinding::GetSuccessComment(const MissionScoring& scoring, const char*& text) {
  // The script gets the address of a copy, so whatever it writes there does not reach the engine's
  // scoring. The values are given by position, so their order must follow the fields of the
  // script's struct.
  ScriptApi::Mission::MissionScoring copy{scoring.PersonResult, scoring.ThingsResult, scoring.BudgetResult,
                                          scoring.TimeResult, scoring.Efficiency};
  return Run(mHasGetSuccessComment, mHookGetSuccessComment, &text, &copy);
}

bool MissionScriptBinding::GetRating(float& rating) { return Run(mHasGetRating, mHookGetRating, &rating); }

bool MissionScriptBinding::OnTrigger(const char* trigger, EActor* actor) {
  // The handle lives on the stack until this method returns; a script may use the pointer during
  // the call but must not keep it. With a null actor the script still receives a pointer to a
  // handle, not a null pointer. The same goes for most handles below.
  Actor handle(actor);
  return KV4_RUN(OnTrigger, trigger, &handle);
}

bool MissionScriptBinding::OnCollision(EGenericObject* a, EGenericObject* b) {
  GameObject first(a);
  GameObject second(b);
  // With either object missing the second is a null pointer.
  return KV4_RUN(OnCollision, &first, a != nullptr && b != nullptr ? &second : nullptr);
}

// Unlike OnCollision, this passes the address of the second handle even if b is null, so the hook
// has to test the handle and not the pointer.
bool MissionScriptBinding::OnContact(EGenericObject* a, EGenericObject* b, float x, float y, float z, float value) {
  GameObject first(a);
  GameObject second(b);
  return KV4_RUN(OnContact, &first, &second, x, y, z, value);
}

bool MissionScriptBinding::OnPhysicsEvent(EGenericObject* object) {
  GameObject handle(object);
  return KV4_RUN(OnPhysicsEvent, &handle);
}

bool MissionScriptBinding::OnCheckMoveCollision(EGenericObject* object, EActor* other, int& result) {
  GameObject handle(object);
  Actor otherHandle(other);
  // Two different results are in play: the script's number goes into result, while the returned
  // bool only concerns the call.
  return Run(mHasOnCheckMoveCollision, mHookOnCheckMoveCollision, &result, &handle, &otherHandle);
}

bool MissionScriptBinding::OnPathFinished(const char* path, EGenericObject* object, int& result) {
  GameObject handle(object);
  return Run(mHasOnPathFinished, mHookOnPathFinished, &result, path, &handle);
}

bool MissionScriptBinding::OnCameraTransitionFinished() { return KV4_RUN(OnCameraTransitionFinished); }

namespace {

// The action's record for the script: its first five parameter words and a
// temporary handle of the acting object as the owner.
struct ActionRecord {
  explicit ActionRecord(const MissionActionInfo& info) : owner(info.owner) {
    callback.CopyParameters(info);
    // Owner points at the member beside it, so the record must stay where it was built. A copied
    // record would still point at the owner of the first one.
    callback.Owner = &owner;
  }
  GameObject owner;
  ScriptApi::ActionCallback callback;
};

}  // namespace

bool MissionScriptBinding::OnPreAction(const char* action, const MissionActionInfo& info, int& result) {
  // Built anew for each event and gone when the method returns, together with the owner handle
  // inside it. The post and abort events work the same way and differ only in the hook they call.
  ActionRecord record(info);
  return Run(mHasOnPreAction, mHookOnPreAction, &result, action, &record.callback);
}

bool MissionScriptBinding::OnPostAction(const char* action, const MissionActionInfo& info, int& result) {
  ActionRecord record(info);
  return Run(mHasOnPostAction, mHookOnPostAction, &result, action, &record.callback);
}

bool MissionScriptBinding::OnAbortAction(const char* action, const MissionActionInfo& info, int& result) {
  ActionRecord record(info);
  return Run(mHasOnAbortAction, mHookOnAbortAction, &result, action, &record.callback);
}

bool MissionScriptBinding::OnActionTag(const char* tag, int& result) {
  return Run(mHasOnActionTag, mHookOnActionTag, &result, tag);
}

bool MissionScriptBinding::UpdateCutScene() { return KV4_RUN(UpdateCutScene); }
bool MissionScriptBinding::OnCountDownEnded() { return KV4_RUN(OnCountDownEnded); }

bool MissionScriptBinding::OnPreCommand(const char* command, EGenericObject* caller, EActor* target) {
  GameObject callerHandle(caller);
  Actor targetHandle(target);
  return KV4_RUN(OnPreCommand, command, &callerHandle, &targetHandle);
}

bool MissionScriptBinding::OnPostCommand(const char* command, EGenericObject* caller, EActor* target) {
  GameObject callerHandle(caller);
  Actor targetHandle(target);
  return KV4_RUN(OnPostCommand, command, &callerHandle, &targetHandle);
}

// Unlike the hooks before and after a command, this one lets the script answer. If it is not
// defined, result keeps the caller's value, which then decides.
bool MissionScriptBinding::OnCheckCommand(const char* command, EGenericObject* caller, EActor* target, bool& result) {
  GameObject callerHandle(caller);
  Actor targetHandle(target);
  return Run(mHasOnCheckCommand, mHookOnCheckCommand, &result, command, &callerHandle, &targetHandle);
}

bool MissionScriptBinding::OnCheckSendToTarget(const VisVector_cl* point, bool& result) {
  ScriptApi::Vector position;
  if (point != nullptr) position.Set(point->x, point->y, point->z);
  // A missing point is passed as a null pointer, so the script can tell it apart from a real point
  // at the origin.
  return Run(mHasOnCheckSendToTarget, mHookOnCheckSendToTarget, &result, point != nullptr ? &position : nullptr);
}

bool MissionScriptBinding::OnTimer(const char* timer, float value) { return KV4_RUN(OnTimer, timer, value); }

bool MissionScriptBinding::OnMissionLeft(EGenericObject* object) {
  GameObject handle(object);
  return KV4_RUN(OnMissionLeft, &handle);
}

// The squad and arrival events use Person and Vehicle handles where the general ones use
// GameObject, matching the pointer types in the hooks' signatures.
bool MissionScriptBinding::OnSquadVehicleArrived(EVehicle* vehicle) {
  Vehicle handle(vehicle);
  return KV4_RUN(OnSquadVehicleArrived, &handle);
}

bool MissionScriptBinding::OnSquadArrived(EPerson* person) {
  Person handle(person);
  return KV4_RUN(OnSquadArrived, &handle);
}

bool MissionScriptBinding::OnPersonArrived(EPerson* person, const char* name) {
  Person handle(person);
  return KV4_RUN(OnPersonArrived, &handle, name);
}

bool MissionScriptBinding::OnVehicleArrived(EVehicle* vehicle, const char* name) {
  Vehicle handle(vehicle);
  return KV4_RUN(OnVehicleArrived, &handle, name);
}

bool MissionScriptBinding::OnRedirectVehicle(EPerson* person, EVehicle* vehicle, bool& result) {
  Person personHandle(person);
  Vehicle vehicleHandle(vehicle);
  return Run(mHasOnRedirectVehicle, mHookOnRedirectVehicle, &result, &personHandle, &vehicleHandle);
}

bool MissionScriptBinding::OnHalt(EPerson* person, EGenericObject* object, bool& result) {
  Person personHandle(person);
  GameObject objectHandle(object);
  return Run(mHasOnHalt, mHookOnHalt, &result, &personHandle, &objectHandle);
}

bool MissionScriptBinding::OnGangsterWarning(EPerson* person, bool& result) {
  Person handle(person);
  return Run(mHasOnGangsterWarning, mHookOnGangsterWarning, &result, &handle);
}

bool MissionScriptBinding::OnCommandPopup(bool open, EActor* actor, bool& result) {
  Actor handle(actor);
  // open is passed by value, so one hook serves both opening and closing and has to look at it to
  // tell them apart.
  return Run(mHasOnCommandPopup, mHookOnCommandPopup, &result, open, &handle);
}

bool MissionScriptBinding::OnLFExtinguish(float x, float y, float z, float value, bool& result) {
  return Run(mHasOnLFExtinguish, mHookOnLFExtinguish, &result, x, y, z, value);
}

bool MissionScriptBinding::OnExplode(EGenericObject* object, bool& result) {
  GameObject handle(object);
  return Run(mHasOnExplode, mHookOnExplode, &result, &handle);
}

bool MissionScriptBinding::OnStartBurning(EGenericObject* object, bool& result) {
  GameObject handle(object);
  return Run(mHasOnStartBurning, mHookOnStartBurning, &result, &handle);
}

bool MissionScriptBinding::OnStopBurning(EGenericObject* object, bool& result) {
  GameObject handle(object);
  return Run(mHasOnStopBurning, mHookOnStopBurning, &result, &handle);
}

bool MissionScriptBinding::OnJumpToEntryPoint() { return KV4_RUN(OnJumpToEntryPoint); }

bool MissionScriptBinding::OnUnitSelected(EGenericObject* object, bool& result) {
  GameObject handle(object);
  return Run(mHasOnUnitSelected, mHookOnUnitSelected, &result, &handle);
}

bool MissionScriptBinding::OnVehicleBrowserOpened(int group) {
  // The number is passed on unchanged under the script's enum type, so the caller's numbering must
  // agree with OrderGroupID. The next method does the same with VehicleType.
  return KV4_RUN(OnVehicleBrowserOpened, static_cast<ScriptApi::OrderGroupID>(group));
}

bool MissionScriptBinding::OnVehicleBrowserClicked(int type) {
  return KV4_RUN(OnVehicleBrowserClicked, static_cast<ScriptApi::VehicleType>(type));
}

bool MissionScriptBinding::OnHit(EGenericObject* a, EGenericObject* b, const VisVector_cl& position, bool& result) {
  GameObject first(a);
  GameObject second(b);
  // A copy of the position, because the hook takes a pointer to the script's own vector type;
  // changes made there do not come back.
  ScriptApi::Vector where(position.x, position.y, position.z);
  return Run(mHasOnHit, mHookOnHit, &result, &first, &second, &where);
}

bool MissionScriptBinding::OnDummyRifleShoot(EGenericObject* a, EGenericObject* b, bool& result) {
  GameObject first(a);
  GameObject second(b);
  return Run(mHasOnDummyRifleShoot, mHookOnDummyRifleShoot, &result, &first, &second);
}

bool MissionScriptBinding::OnClickedElement(const char* dialog, const char* element) {
  return KV4_RUN(OnClickedElement, dialog, element);
}

bool MissionScriptBinding::OnTextEditFinished(const char* dialog, const char* element) {
  return KV4_RUN(OnTextEditFinished, dialog, element);
}

// Defines a whole event method for hooks that take one object and give no result. The name must be
// an entry of the hook list, because KV4_RUN builds the mHas and mHook members from it. Handle has
// to be constructible from a Type pointer and must match the hook's parameter: OnPersonKilled
// takes an EPerson* and passes a Person*.
#define KV4_OBJECT_HOOK(name, Handle, Type)       \
  bool MissionScriptBinding::name(Type* object) { \
    Handle handle(object);                        \
    return KV4_RUN(name, &handle);                \
  }
KV4_OBJECT_HOOK(OnTreeChopped, GameObject, EGenericObject)
KV4_OBJECT_HOOK(OnTreeLogCreated, GameObject, EGenericObject)
KV4_OBJECT_HOOK(OnPersonKilled, Person, EPerson)
KV4_OBJECT_HOOK(OnPersonInjured, Person, EPerson)
KV4_OBJECT_HOOK(OnStretcherCreated, GameObject, EGenericObject)
KV4_OBJECT_HOOK(OnVehicleDestroyed, Vehicle, EVehicle)
KV4_OBJECT_HOOK(OnVehicleStolen, Vehicle, EVehicle)
KV4_OBJECT_HOOK(OnObjectFullburned, GameObject, EGenericObject)
KV4_OBJECT_HOOK(OnLoadUp, GameObject, EGenericObject)
KV4_OBJECT_HOOK(OnStartPhysicsMovement, GameObject, EGenericObject)
KV4_OBJECT_HOOK(OnStartPull, GameObject, EGenericObject)
KV4_OBJECT_HOOK(OnStartLiftWithCrane, GameObject, EGenericObject)
#undef KV4_OBJECT_HOOK

bool MissionScriptBinding::OnHeliHasReachedFollowTarget(EGenericObject* heli, EGenericObject* target) {
  // The order of the handles is part of the hook's contract: first the helicopter, then its
  // target. Both have the same type, so the compiler would not notice a swap.
  GameObject first(heli);
  GameObject second(target);
  return KV4_RUN(OnHeliHasReachedFollowTarget, &first, &second);
}

bool MissionScriptBinding::OnGangsterLeaveGetwayCar(EPerson* gangster, EVehicle* car) {
  Person person(gangster);
  Vehicle vehicle(car);
  return KV4_RUN(OnGangsterLeaveGetwayCar, &person, &vehicle);
}

bool MissionScriptBinding::IsTutorial(bool& result) { return Run(mHasIsTutorial, mHookIsTutorial, &result); }

bool MissionScriptBinding::Start() { return KV4_RUN(Start); }

bool MissionScriptBinding::SerializeTo(Archive& archive, ScriptTextStore& texts, bool& result) {
  // The serializer holds the addresses of archive and texts, so it must not be used after the
  // call. It is built the same way for saving and loading; the direction lies only in which hook
  // is called.
  ScriptApi::ScriptSerializer serializer(&archive, &texts);
  // The script's verdict goes into result. With no such hook, the serializer goes unused and
  // result stays as the caller set it.
  return Run(mHasSerializeTo, mHookSerializeTo, &result, &serializer);
}

bool MissionScriptBinding::SerializeFrom(Archive& archive, ScriptTextStore& texts, bool& result) {
  ScriptApi::ScriptSerializer serializer(&archive, &texts);
  return Run(mHasSerializeFrom, mHookSerializeFrom, &result, &serializer);
}

bool MissionScriptBinding::OnKey(int key, bool down, bool repeat) {
  // Only the keys 7, 8, 9 and 0 have hooks. Both 0 and 10 lead to OnKey0, so key 10 with down true
  // calls OnKey0(true, repeat), while key 3 returns false without reaching the script.
  switch (key) {
    case 7: return KV4_RUN(OnKey7, down, repeat);
    case 8: return KV4_RUN(OnKey8, down, repeat);
    case 9: return KV4_RUN(OnKey9, down, repeat);
    case 0:
    case 10: return KV4_RUN(OnKey0, down, repeat);
    default: return false;
  }
}

#undef KV4_RUN
