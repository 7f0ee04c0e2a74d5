#pragma once
// CVi3Actions: the command panel. Shows the commands the selected units have in common as a row of
// icon buttons (the buttons live in the navigator's layout), executes a pressed command for the
// selection or arms it until a click into the world completes it, offers the equipment row behind
// a get button, and keeps the commands valid for the object under the mouse.
#include <unordered_map>
#include <vector>

#include "Gui/uitransitiondialog.h"
#include "engine/math/visvector.h"

class EActor;
class EGenericObject;
class GameCommand;
class UIBox;
class UIGeneralButton;

class CVi3Actions : public UITransitionDialog {
 public:
  static constexpr int kCommandButtons = 50;
  static constexpr int kEquipmentButtons = 10;
  // Command states.
  static constexpr int kNormal = 0;
  static constexpr int kDisabled = 1;
  static constexpr int kValid = 2;

  // What a trace under the mouse found: the point, the object and its child (-1 none).
  struct Target {
    VisVector_cl position;
    EGenericObject* object = nullptr;
    int child = -1;
  };
  // The trace of a screen point into the world; false when it hits nothing. Tests put their own in.
  using TraceFunction = bool (*)(float x, float y, Target& out);
  static void SetTraceFunction(TraceFunction trace);
  // The engine's line trace with the floor point rule.
  static bool TraceWorld(float x, float y, Target& out);
  // A hit more than 10 units below the floor point under the mouse takes the floor point and no
  // object; without a hit the floor point; false when there is neither.
  static bool ApplyFloorRule(bool hit, const VisVector_cl& hitPoint, EGenericObject* hitObject, bool hasFloor,
                             const VisVector_cl& floor, Target& out);

  CVi3Actions() = default;
  ~CVi3Actions() override;
  const char* GetTypeName() const override { return "CVi3Actions"; }

  bool LoadLayout() override;
  void Clear() override;
  void OpenAndShow() override;
  void Show() override;
  void Hide() override;
  bool OnEvent(const UIEvent& event) override;

  const std::vector<GameCommand*>& RefreshCommands(float x, float y, bool returnValid, bool targetIsSelection);
  void LayoutButtons();
  void SetArmedCommand(GameCommand* command);
  GameCommand* GetArmedCommand() const { return mArmedCommand; }
  void ClearCommands();
  bool CheckArmedCommandAt(float x, float y);
  bool IsPointOverCommandBox(float x, float y) const;
  bool EnterEquipmentMode();
  bool LeaveEquipmentMode();

  // The script interface's operations.
  bool IsEquipmentMenuOpen() const { return mEquipmentMode; }
  void BlinkActionButton(int index);
  void BlinkActionButton(const char* name);
  void BlinkEquipmentButton(int index);
  void BlinkEquipmentButton(const char* name);
  void UnlockActionButton(int index);
  void SetCurrentCommand(const char* name);
  void SetEnableActionButtonsBlinking(bool) {}

  // What the row shows.
  const std::vector<GameCommand*>& GetCommands() const { return mCommands; }
  const std::vector<GameCommand*>& GetEquipment() const { return mEquipment; }
  const std::vector<GameCommand*>& GetValidCommands() const { return mValidCommands; }
  int GetCommandState(int i) const { return i >= 0 && i < kCommandButtons ? mCommandState[i] : -1; }
  int GetEquipmentState(int i) const { return i >= 0 && i < kEquipmentButtons ? mEquipmentState[i] : -1; }
  int GetCommandCount() const { return mCommandCount; }
  UIGeneralButton* GetCommandButton(int i) const { return i >= 0 && i < kCommandButtons ? mCommandButtons[i] : nullptr; }
  UIGeneralButton* GetEquipmentButton(int i) const {
    return i >= 0 && i < kEquipmentButtons ? mEquipmentButtons[i] : nullptr;
  }
  UIGeneralButton* GetStopButton() const { return mStopButton; }
  UIGeneralButton* GetGetButton() const { return mGetButton; }
  int GetGetButtonMode() const { return mGetButtonMode; }
  int GetBlinkCommandIndex() const { return mBlinkCommandIndex; }
  int GetBlinkEquipmentIndex() const { return mBlinkEquipmentIndex; }
  const Target& GetTarget() const { return mTarget; }
  // The last trace's target is forgotten (the mouse over the radar).
  void ClearTarget() { mTarget = Target(); }
  bool IsTargetInSelection() const { return mTargetInSelection; }

 private:
  struct TableEntry {
    GameCommand* command = nullptr;
    int units = 0;
    int firstPosition = 0;
    bool group = false;  // stands for a command group this refresh
  };
  // A command group the units have: how many units and where it first stood.
  struct Group {
    int kind = 0, units = 0, firstPosition = 0;
  };
  // A command of the row before the split into commands and equipment.
  struct Shown {
    GameCommand* command = nullptr;
    int firstPosition = 0;
  };
  // What counting the units' single and equipment commands found: the table rows counted by the
  // most units and owned by every unit, by first position; the groups; the move commands. Kept
  // while the same units stand in the same order and no object's commands changed.
  struct Counted {
    std::vector<EGenericObject*> units;
    uint32_t commandChanges = 0;
    const void* manager = nullptr;
    const GameCommand* move = nullptr;
    const GameCommand* fly = nullptr;
    bool valid = false;
    std::vector<size_t> rows;
    std::vector<Group> groups;
    int highest = 0;
    bool hasMove = false, hasFly = false;
  };
  TableEntry* Entry(GameCommand* command);
  void BuildTable();
  bool IsCountCurrent(const std::vector<EGenericObject*>& commandable) const;
  void CountCommands(const std::vector<EGenericObject*>& commandable);
  // The command standing for each group every unit has, with the group's first position.
  void ChooseGroupCommands(const std::vector<EGenericObject*>& commandable);
  void CollectSelection(std::vector<EGenericObject*>& commandable);
  void FindTarget(float x, float y, bool targetIsSelection, const std::vector<EGenericObject*>& commandable);
  void ComputeStates(const std::vector<EGenericObject*>& commandable, bool targetIsSelection, bool selfTargeting);
  void ApplyDefaultCommands(bool hasMove, bool hasFly);
  void Disarm();
  void UncheckAll();
  void StopAllBlinking();
  // What a command button's images were last taken from: the images are set again only for
  // another command, its icons changed, or the other normal image.
  struct ButtonFill {
    const GameCommand* command = nullptr;
    uint32_t icons = 0;
    bool lit = false;
    // The button's tooltip count once it showed the command's name.
    uint32_t tooltip = 0;
    bool named = false;
  };
  void FillButton(UIGeneralButton* button, ButtonFill& fill, GameCommand* command, int state);
  void ForgetFills();
  void SetupSpecialButton(UIGeneralButton* button, const char* name, const char* tooltip, bool enabled);
  int ButtonIndex(const UIBase* sender) const;
  int EquipmentIndex(const UIBase* sender) const;
  bool ExecutePressed(GameCommand* command, UIGeneralButton* pressed);
  int FirstCommandButton() const { return mEquipment.empty() ? 0 : 1; }

  UIGeneralButton* mCommandButtons[kCommandButtons] = {};
  UIGeneralButton* mEquipmentButtons[kEquipmentButtons] = {};
  ButtonFill mCommandFills[kCommandButtons];
  ButtonFill mEquipmentFills[kEquipmentButtons];
  UIBox* mCommandBox = nullptr;
  UIGeneralButton* mStopButton = nullptr;
  UIGeneralButton* mGetButton = nullptr;
  int mGetButtonMode = 0;
  std::vector<GameCommand*> mCommands;
  int mCommandState[kCommandButtons] = {};
  std::vector<GameCommand*> mEquipment;
  int mEquipmentState[kEquipmentButtons] = {};
  std::vector<GameCommand*> mValidCommands;
  std::vector<TableEntry> mTable;
  std::unordered_map<const GameCommand*, size_t> mTableIndex;
  // The table row each place of a unit's single commands found last: the units of a selection
  // mostly list the same commands in the same order.
  std::vector<size_t> mRowHints;
  Counted mCounted;
  // Kept between refreshes for their room.
  std::vector<EGenericObject*> mSelected;
  std::vector<EGenericObject*> mCommandable;
  std::vector<Shown> mChosen;
  std::vector<Shown> mShown;
  std::vector<GameCommand*> mValidEquipment;
  int mCommandCount = 0;
  bool mEquipmentMode = false;
  GameCommand* mArmedCommand = nullptr;
  Target mTarget;
  bool mTargetInSelection = false;
  bool mMultiSelection = false;
  int mBlinkCommandIndex = -1;
  int mBlinkEquipmentIndex = -1;
  bool mTableBuilt = false;
};
