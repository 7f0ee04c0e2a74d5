#pragma once
// GameCommand: one unit command (drive, extinguish, treat ...), the game's
// side of a command script's object: the settings the script makes, the
// fixed tests that run before the script is asked, and the script's hooks.
// A command registers itself with the command manager when its hooks are
// bound; its destruction unregisters it.
#include <cstdint>
#include <memory>

#include "Game/commandhooks.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"

class EActor;
class EGenericObject;

// The restriction bits a target must meet, as the scripts see them.
enum CommandRestriction : int32_t {
  RESTRICT_NONE = 0,
  RESTRICT_LOCKED = 1,
  RESTRICT_USABLE = 2,
  RESTRICT_BULLDOZABLE = 4,
  RESTRICT_TRANSPORTABLE = 8,
  RESTRICT_ACCESSIBLE = 16,
  RESTRICT_COOLABLE = 32,
  RESTRICT_SHOOTABLE = 64,
  RESTRICT_CUTABLE = 128,
  RESTRICT_MEGAPHONE = 256,
  RESTRICT_RECOVERABLE = 512,
  RESTRICT_FLOTSAM = 1024,
  RESTRICT_NOTDESTROYED = 2048,
  RESTRICT_CARRYABLE_BD = 4096,
  RESTRICT_HASFIREEXT = 8192,
  RESTRICT_HASSHEARS = 16384,
  RESTRICT_HASCHAINSAW = 32768,
  RESTRICT_HASJUMPPAD = 65536,
  RESTRICT_HASROADBLOCK = 131072,
  RESTRICT_HASFLASHGRENADE = 262144,
  RESTRICT_HASFIREAXE = 524288,
  RESTRICT_HASFIREHOSE = 1048576,
  RESTRICT_PULLABLE = 2097152,
  RESTRICT_BURNING = 4194304,
  RESTRICT_NOTBURNING = 8388608,
  RESTRICT_LINKED = 16777216,
  RESTRICT_NOTLINKED = 33554432,
  RESTRICT_INJURED = 67108864,
  RESTRICT_NOTINJURED = 134217728,
  RESTRICT_ARRESTED = 268435456,
  RESTRICT_NOTARRESTED = 536870912,
  RESTRICT_IDLE = 1073741824,
  RESTRICT_SELFEXECUTE = INT32_MIN,
};
enum CommandRestriction2 : int32_t {
  RESTRICT2_NONE = 0,
  RESTRICT2_ISHYDRANT = 1,
  RESTRICT2_ISHYDRANTORSELF = 2,
  RESTRICT2_CANBEPICKEDUP = 4,
};
enum CommandPossibleExists : int32_t {
  CPE_CUTABLE_OBJECTS = 1,
  CPE_LOCKED_HOUSE = 2,
  CPE_HOUSE_FOR_JUMPPAD = 4,
  CPE_CAR_W_ENCLOSED_PERSON = 8,
  CPE_FREE_HOSE_CONNECTION = 16,
};
enum CommandFirehoseNeed : int32_t { CFN_IGNORE = 0, CFN_NEEDED = 1, CFN_FAIL = 2 };
enum CommandGroup : int32_t { CGROUP_DEFAULT = 0, CGROUP_CRANE = 16, CGROUP_GETEQUIPMENT = 100 };

class GameCommand {
 public:
  // The equipment bits the tests read.
  static constexpr int32_t kEquipFireExtinguisher = 1;
  static constexpr int32_t kEquipShears = 2;
  static constexpr int32_t kEquipChainsaw = 4;
  static constexpr int32_t kEquipJumppad = 8;
  static constexpr int32_t kEquipRoadblock = 16;
  static constexpr int32_t kEquipFlashgrenade = 32;
  static constexpr int32_t kEquipFirehose = 256;
  static constexpr int32_t kEquipFireaxe = 512;

  // The command of a script object (the name); the hooks may be null (no
  // script). Owned by the script's object when ownedByScript is set.
  GameCommand(const BLString& name, std::unique_ptr<CommandHooks> hooks, bool ownedByScript);

  // ---- the virtual operations, in slot order
  // Registers the command and sets its icon and cursor by its name.
  virtual void BindHooks();                                                                    // 0
  virtual ~GameCommand();                                                                      // 1
  virtual bool CheckTarget(EGenericObject* caller, EActor* target, int child);                 // 2
  virtual void PushActions(EGenericObject* caller, EActor* target, int child);                 // 3
  virtual void PushActionsWithPosition(EGenericObject* caller, const VisVector_cl& position);  // 4
  virtual bool CheckGroupVisibility(EGenericObject* caller);                                   // 5
  virtual bool CheckPossible(EGenericObject* caller);                                          // 6

  // The restriction test of a target; a missing target passes.
  bool CheckRestrictions(EActor* target) const;

  // "mod:UI/Game/Icons/Commands/<name>_disable.dds" and the three others
  // (a missing one becomes "missing.dds"); "mod:UI/Game/Icons/Cursor/<name>.dds".
  void SetIcon(const char* name);
  void SetCursor(const char* name);
  const BLWString& GetIcon(int state) const { return mIcons[state & 3]; }
  // Changes with each SetIcon and differs between commands, so that a button showing the icons
  // knows when to take them again.
  uint32_t GetIconRevision() const { return mIconRevision; }
  const BLWString& GetCursor() const { return mCursor; }

  const BLString& GetName() const { return mName; }
  void SetCommandName(const char* name) { mName = name != nullptr ? name : ""; }
  int GetGroup() const { return mGroupId; }
  int GetRegistrationId() const { return mRegistrationId; }
  bool IsRegistered() const { return mRegistered; }
  void SetRegistered(bool registered) { mRegistered = registered; }
  bool IsOwnedByScript() const { return mOwnedByScript; }
  CommandHooks* GetHooks() const { return mHooks.get(); }

  // The settings a command script makes.
  bool mInfotextVisible = true;
  int32_t mValidTargets = -1;
  bool mDoubleClickable = false;
  bool mActivationByLeftClick = false;
  int32_t mGroupId = CGROUP_DEFAULT;
  bool mGroupLeader = false;
  int32_t mRestrictions = 0;
  int32_t mRestrictions2 = 0;
  bool mHighlightingEnabled = true;
  bool mKeepAsCurrentCommand = false;
  bool mDeselectCaller = true;
  int32_t mPossibleExists = -1;
  int32_t mPossibleEquipment = -1;
  int32_t mPossibleCallers = -1;
  int32_t mNeedsConnectedHose = CFN_IGNORE;
  int32_t mNeedsCarWithFlagSet = 0;
  int32_t mPriority = 0;
  bool mSelfClickActivation = false;
  // The scene's unit group (0 to 5) whose members an armed command shows as its reach; -1 none.
  int32_t mTargetGroup = -1;

 private:
  int32_t mRegistrationId = 0;
  bool mRegistered = false;
  bool mOwnedByScript;
  BLWString mIcons[4];
  uint32_t mIconRevision = 0;
  BLWString mCursor;
  BLString mName;
  std::unique_ptr<CommandHooks> mHooks;
};
