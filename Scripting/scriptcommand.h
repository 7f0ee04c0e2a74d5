#pragma once
// The script API of unit commands: the base class of command scripts, whose
// object makes and owns its command and sets it up, the record of a planned
// move, and the two functions of Commands.
#include "Scripting/scripthandles.h"

class CommandScriptBinding;
class GameCommand;

namespace ScriptApi {

class CommandScript {
 public:
  // Makes the command of the script object (named as the object) with its
  // hooks; the object owns it.
  CommandScript(const char* Class_, const char* Object_);
  // A copy refers to the same command and owns nothing.
  CommandScript(const CommandScript&);
  virtual ~CommandScript();
  CommandScript& operator=(const CommandScript&);

  void SetBitmapName(const char* Name);
  void SetActionCursor(const char* Name);
  void SetIcon(const char* Name);
  void SetCursor(const char* Name);
  void SetCommandName(const char* Name);
  void SetInfotextVisible(bool Visible);
  void SetValidTargets(int Types_);
  void SetDoubleClickable(bool DblClickable_);
  void SetActivationByLeftClick(bool byLeftClick_);
  void SetGroupID(int ID_);
  void SetGroupLeader(bool IsLeader_);
  void SetRestrictions(int Restrictions_);
  void AddRestriction(CommandRestriction Restriction_);
  void RemoveRestriction(CommandRestriction Restriction_);
  int GetRestrictions() const;
  void SetRestrictions2(int Restrictions_);
  void AddRestriction2(CommandRestriction2 Restriction_);
  void RemoveRestriction2(CommandRestriction2 Restriction_);
  int GetRestrictions2() const;
  void SetHighlightingEnabled(bool enabled_);
  void SetKeepAsCurrentCommand(bool keep_);
  void SetDeselectCaller(bool deselect_);
  void SetPossibleExists(int Exists_);
  void SetPossibleEquipment(int Equipment_);
  void SetPossibleCallers(int Types_);
  void SetNeedsConnectedHose(CommandFirehoseNeed NeedsHose_);
  void SetNeedsCarWithFlagSet(int Flag_);
  void SetPriority(int Priority_);
  void SetSelfClickActivation(bool activate_);

  GameCommand* GetCommand() const { return mCommand; }

 private:
  GameCommand* mCommand;
  bool mOwner;
};

// How a unit moves to a clicked target.
struct MoveResult {
  MoveMode Mode;
  Vector Target;
  Vector Intermediate1;
  Vector Intermediate2;
  bool UnInstall;
  bool BasketDown;
  OpenHouse EnterHouse;
  OpenHouse LeaveHouse;
};

namespace Commands {

MoveResult CheckMoveConditions(GameObject* Caller, Actor* Target, int ChildID);
bool IsEnterCarPossible(GameObject* Caller);

}  // namespace Commands

}  // namespace ScriptApi
