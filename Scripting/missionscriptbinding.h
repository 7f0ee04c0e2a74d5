/*
 * Connects a running mission's hook calls to the methods of its script class. One macro list of
 * names and signatures is the source of the hook members, so a listed hook gets a typed call and a
 * flag for whether the class defines it. The game enters through the MissionHooks overrides; a
 * script's answer comes back through a reference parameter, apart from the bool that the override
 * itself returns. OnThink stays with the ScriptBinding base and is reached through the registry's
 * per-frame pass instead.
 */
#pragma once
// The binding of a mission script's object (kind 4): the mission's hooks as
// typed calls of the script's methods of the same names. A handle argument is
// a temporary handle of the world object made for the call; the script may
// use it only during the call. A method the class does not define, a script
// that has ended and a call that faulted give the mission's default.
#include <string>
#include <type_traits>

#include "Game/missionhooks.h"
#include "Scripting/scriptaction.h"
#include "Scripting/scriptbinding.h"
#include "Scripting/scripthandles.h"
#include "Scripting/scriptmission.h"
#include "Scripting/scriptserializer.h"

// Only pointers to it are used here, so the incomplete type is enough.
class EMission;

// The hook signatures below use these four types. C++ has no portable way to turn a type into its
// source name, so the qualified name is repeated as text, and a renamed type needs its string
// changed as well.
KV4_SCRIPT_TYPE_NAME(ScriptApi::ActionCallback, "ScriptApi::ActionCallback");
KV4_SCRIPT_TYPE_NAME(ScriptApi::Mission::MissionScoring, "ScriptApi::Mission::MissionScoring");
KV4_SCRIPT_TYPE_NAME(ScriptApi::OrderGroupID, "ScriptApi::OrderGroupID");
KV4_SCRIPT_TYPE_NAME(ScriptApi::VehicleType, "ScriptApi::VehicleType");

// The hooks: name and the script method's signature, in the mission's slot
// order, then the four keys.
// clang-format off
#define KV4_MISSION_SCRIPT_HOOKS(X)                                                           \
  X(Update, void())                                                                          \
  X(GetMissionState, int())                                                                  \
  X(GetFailReason, const char*())                                                            \
  X(GetFailComment, const char*())                                                           \
  X(GetSuccessComment, const char*(ScriptApi::Mission::MissionScoring*))                     \
  X(GetRating, float())                                                                      \
  X(OnTrigger, void(const char*, ScriptApi::Actor*))                                         \
  X(OnCollision, void(ScriptApi::GameObject*, ScriptApi::GameObject*))                       \
  X(OnContact, void(ScriptApi::GameObject*, ScriptApi::GameObject*, float, float, float, float)) \
  X(OnPhysicsEvent, void(ScriptApi::GameObject*))                                            \
  X(OnCheckMoveCollision, int(ScriptApi::GameObject*, ScriptApi::Actor*))                    \
  X(OnPathFinished, int(const char*, ScriptApi::GameObject*))                                \
  X(OnCameraTransitionFinished, void())                                                      \
  X(OnPreAction, int(const char*, ScriptApi::ActionCallback*))                               \
  X(OnPostAction, int(const char*, ScriptApi::ActionCallback*))                              \
  X(OnAbortAction, int(const char*, ScriptApi::ActionCallback*))                             \
  X(OnActionTag, int(const char*))                                                           \
  X(UpdateCutScene, void())                                                                  \
  X(OnCountDownEnded, void())                                                                \
  X(OnPreCommand, void(const char*, ScriptApi::GameObject*, ScriptApi::Actor*))              \
  X(OnPostCommand, void(const char*, ScriptApi::GameObject*, ScriptApi::Actor*))             \
  X(OnCheckCommand, bool(const char*, ScriptApi::GameObject*, ScriptApi::Actor*))            \
  X(OnCheckSendToTarget, bool(ScriptApi::Vector*))                                           \
  X(OnTimer, void(const char*, float))                                                       \
  X(OnMissionLeft, void(ScriptApi::GameObject*))                                             \
  X(OnSquadVehicleArrived, void(ScriptApi::Vehicle*))                                        \
  X(OnSquadArrived, void(ScriptApi::Person*))                                                \
  X(OnPersonArrived, void(ScriptApi::Person*, const char*))                                  \
  X(OnVehicleArrived, void(ScriptApi::Vehicle*, const char*))                                \
  X(OnRedirectVehicle, bool(ScriptApi::Person*, ScriptApi::Vehicle*))                        \
  X(OnHalt, bool(ScriptApi::Person*, ScriptApi::GameObject*))                                \
  X(OnGangsterWarning, bool(ScriptApi::Person*))                                             \
  X(OnCommandPopup, bool(bool, ScriptApi::Actor*))                                           \
  X(OnLFExtinguish, bool(float, float, float, float))                                        \
  X(OnExplode, bool(ScriptApi::GameObject*))                                                 \
  X(OnStartBurning, bool(ScriptApi::GameObject*))                                            \
  X(OnStopBurning, bool(ScriptApi::GameObject*))                                             \
  X(OnJumpToEntryPoint, void())                                                              \
  X(OnUnitSelected, bool(ScriptApi::GameObject*))                                            \
  X(OnVehicleBrowserOpened, void(ScriptApi::OrderGroupID))                                   \
  X(OnVehicleBrowserClicked, void(ScriptApi::VehicleType))                                   \
  X(OnHit, bool(ScriptApi::GameObject*, ScriptApi::GameObject*, ScriptApi::Vector*))         \
  X(OnDummyRifleShoot, bool(ScriptApi::GameObject*, ScriptApi::GameObject*))                 \
  X(OnClickedElement, void(const char*, const char*))                                        \
  X(OnTextEditFinished, void(const char*, const char*))                                      \
  X(OnTreeChopped, void(ScriptApi::GameObject*))                                             \
  X(OnTreeLogCreated, void(ScriptApi::GameObject*))                                          \
  X(OnPersonKilled, void(ScriptApi::Person*))                                                \
  X(OnPersonInjured, void(ScriptApi::Person*))                                               \
  X(OnStretcherCreated, void(ScriptApi::GameObject*))                                        \
  X(OnVehicleDestroyed, void(ScriptApi::Vehicle*))                                           \
  X(OnVehicleStolen, void(ScriptApi::Vehicle*))                                              \
  X(OnObjectFullburned, void(ScriptApi::GameObject*))                                        \
  X(OnLoadUp, void(ScriptApi::GameObject*))                                                  \
  X(OnStartPhysicsMovement, void(ScriptApi::GameObject*))                                    \
  X(OnStartPull, void(ScriptApi::GameObject*))                                               \
  X(OnStartLiftWithCrane, void(ScriptApi::GameObject*))                                      \
  X(OnHeliHasReachedFollowTarget, void(ScriptApi::GameObject*, ScriptApi::GameObject*))      \
  X(OnGangsterLeaveGetwayCar, void(ScriptApi::Person*, ScriptApi::Vehicle*))                 \
  X(IsTutorial, bool())                                                                      \
  X(Start, void())                                                                           \
  X(SerializeTo, bool(ScriptApi::ScriptSerializer*))                                         \
  X(SerializeFrom, bool(ScriptApi::ScriptSerializer*))                                       \
  X(OnKey7, void(bool, bool))                                                                \
  X(OnKey8, void(bool, bool))                                                                \
  X(OnKey9, void(bool, bool))                                                                \
  X(OnKey0, void(bool, bool))
// clang-format on

// The hooks first: the game's calls reach them without an adjustment.
class MissionScriptBinding : public MissionHooks, public ScriptBinding {
 public:
  // While the ScriptBinding base is under construction, the hook members declared here do not
  // exist yet, and the base constructor binds OnThink alone. The mission's hooks therefore have to
  // be bound from this class's own constructor, after the base has found the instance.
  MissionScriptBinding(const char* className, const char* objectName);

  // The base's BindHook template resets a hook before it looks for the method and answers false
  // without an instance. Binding again after DetachInstance would thus clear a hook rather than
  // keep its earlier call.
  void BindHooks() override;
  // How many of the hooks the script's class defines (the four keys included).
  int CountDefinedHooks() const;

  // Gives out the instance as a bare address, so the game needs no script type to hold or compare
  // it. It turns null once DetachInstance has run.
  const void* GetScriptInstance() const override { return mInstance; }
  // The script's Update returns void, so there is no answer to hand back and no reference
  // parameter; the other void hooks follow the same pattern.
  bool Update() override;
  // The script method returns an int, and that value travels through state. The bool return is a
  // separate matter: a state of 0 and a false return do not mean the same.
  bool GetMissionState(int& state) override;
  bool GetFailReason(const char*& textId) override;
  bool GetFailComment(const char*& text) override;
  // The game's scoring is const here, while the script method takes a pointer to a non-const
  // record of the script API, so the argument cannot be forwarded as it stands.
  bool GetSuccessComment(const MissionScoring& scoring, const char*& text) override;
  bool GetRating(float& rating) override;
  bool OnTrigger(const char* trigger, EActor* actor) override;
  bool OnCollision(EGenericObject* a, EGenericObject* b) override;
  bool OnContact(EGenericObject* a, EGenericObject* b, float x, float y, float z, float value) override;
  bool OnPhysicsEvent(EGenericObject* object) override;
  // The verdict is an int, unlike the bool of OnCheckCommand and similar hooks; the type of result
  // has to agree with the return type in the hook list.
  bool OnCheckMoveCollision(EGenericObject* object, EActor* other, int& result) override;
  bool OnPathFinished(const char* path, EGenericObject* object, int& result) override;
  bool OnCameraTransitionFinished() override;
  // The script sees the action as a ScriptApi::ActionCallback instead of this record.
  // CopyParameters carries over parameter words 0 to 4; words 5 to 7 keep the null that the
  // constructor gave them.
  bool OnPreAction(const char* action, const MissionActionInfo& info, int& result) override;
  bool OnPostAction(const char* action, const MissionActionInfo& info, int& result) override;
  bool OnAbortAction(const char* action, const MissionActionInfo& info, int& result) override;
  bool OnActionTag(const char* tag, int& result) override;
  bool UpdateCutScene() override;
  bool OnCountDownEnded() override;
  bool OnPreCommand(const char* command, EGenericObject* caller, EActor* target) override;
  bool OnPostCommand(const char* command, EGenericObject* caller, EActor* target) override;
  bool OnCheckCommand(const char* command, EGenericObject* caller, EActor* target, bool& result) override;
  // The point comes as a pointer and so can be null, unlike the position of OnHit, which is a
  // reference.
  bool OnCheckSendToTarget(const VisVector_cl* point, bool& result) override;
  bool OnTimer(const char* timer, float value) override;
  bool OnMissionLeft(EGenericObject* object) override;
  bool OnSquadVehicleArrived(EVehicle* vehicle) override;
  bool OnSquadArrived(EPerson* person) override;
  bool OnPersonArrived(EPerson* person, const char* name) override;
  bool OnVehicleArrived(EVehicle* vehicle, const char* name) override;
  bool OnRedirectVehicle(EPerson* person, EVehicle* vehicle, bool& result) override;
  bool OnHalt(EPerson* person, EGenericObject* object, bool& result) override;
  bool OnGangsterWarning(EPerson* person, bool& result) override;
  // Both open and result are bool, but open is the script's first argument and result takes its
  // answer. Swapping them would still compile.
  bool OnCommandPopup(bool open, EActor* actor, bool& result) override;
  bool OnLFExtinguish(float x, float y, float z, float value, bool& result) override;
  bool OnExplode(EGenericObject* object, bool& result) override;
  bool OnStartBurning(EGenericObject* object, bool& result) override;
  bool OnStopBurning(EGenericObject* object, bool& result) override;
  bool OnJumpToEntryPoint() override;
  bool OnUnitSelected(EGenericObject* object, bool& result) override;
  // The game passes a plain number, which keeps script types out of its interface; the script
  // method takes a ScriptApi::OrderGroupID, so the number has to be converted on the way.
  // OnVehicleBrowserClicked does the same with VehicleType.
  bool OnVehicleBrowserOpened(int group) override;
  bool OnVehicleBrowserClicked(int type) override;
  bool OnHit(EGenericObject* a, EGenericObject* b, const VisVector_cl& position, bool& result) override;
  bool OnDummyRifleShoot(EGenericObject* a, EGenericObject* b, bool& result) override;
  bool OnClickedElement(const char* dialog, const char* element) override;
  bool OnTextEditFinished(const char* dialog, const char* element) override;
  bool OnTreeChopped(EGenericObject* object) override;
  bool OnTreeLogCreated(EGenericObject* object) override;
  bool OnPersonKilled(EPerson* person) override;
  bool OnPersonInjured(EPerson* person) override;
  bool OnStretcherCreated(EGenericObject* object) override;
  bool OnVehicleDestroyed(EVehicle* vehicle) override;
  bool OnVehicleStolen(EVehicle* vehicle) override;
  bool OnObjectFullburned(EGenericObject* object) override;
  bool OnLoadUp(EGenericObject* object) override;
  bool OnStartPhysicsMovement(EGenericObject* object) override;
  bool OnStartPull(EGenericObject* object) override;
  bool OnStartLiftWithCrane(EGenericObject* object) override;
  bool OnHeliHasReachedFollowTarget(EGenericObject* heli, EGenericObject* target) override;
  bool OnGangsterLeaveGetwayCar(EPerson* gangster, EVehicle* car) override;
  bool IsTutorial(bool& result) override;
  bool Start() override;
  // The script method takes a single ScriptSerializer, which stands for both the archive and the
  // text store. Its own success goes to result, not to the return value.
  bool SerializeTo(Archive& archive, ScriptTextStore& texts, bool& result) override;
  bool SerializeFrom(Archive& archive, ScriptTextStore& texts, bool& result) override;
  // One entry for four script methods: the key selects OnKey7, OnKey8, OnKey9 or OnKey0. The
  // script method receives just the two flags, since its name already tells the key.
  bool OnKey(int key, bool down, bool repeat) override;

  // The fault that ended the script: from then on the fail reason names it.
  void SetFault(const std::string& fault) { mFault = "the mission script failed: " + fault; }
  // Empty until SetFault has run, and never empty afterwards, because the prefix is stored even
  // with an empty fault. The reference follows later SetFault calls and ends with the binding.
  const std::string& GetFault() const { return mFault; }
  // A faulted script's mission is the game's: its script object must not delete it. Take
  // answers (once) whether the mission was left so; it compares addresses only, as the game
  // may have deleted the mission by then.
  static void LeaveToGame(const EMission* mission);
  // Answering once matters because memory can be reused: a mark that stayed would also match a new
  // mission created at the same address.
  static bool TakeLeftToGame(const EMission* mission);

 private:
  // R and A are deduced from the hook; type_identity_t keeps args out of deduction, so an argument
  // may convert to the script's parameter type instead of having to match it exactly. R is also
  // deduced from result, so a bool pointer for a hook that returns int does not compile. For a
  // void hook a bare nullptr gives nothing to deduce from; it needs a cast to void*.
  template <class R, class... A>
  bool Run(bool defined, ScriptHook<R(A...)>& hook, R* result, std::type_identity_t<A>... args);

// Update with void() becomes ScriptHook<void()> mHookUpdate and bool mHasUpdate = false. The
// commas inside a signature do not split the macro argument, because they stand within its
// parentheses. The flag starts false, so an unbound hook counts as not defined.
#define KV4_DECLARE_HOOK(name, signature) \
  ScriptHook<signature> mHook##name;      \
  bool mHas##name = false;
  // A hook added to the list gets its members here, but its override above must be declared by
  // hand.
  KV4_MISSION_SCRIPT_HOOKS(KV4_DECLARE_HOOK)
#undef KV4_DECLARE_HOOK
  std::string mFault;
};
