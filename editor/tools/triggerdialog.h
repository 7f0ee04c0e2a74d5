#pragma once
// TriggerDialog: the tool of the triggers mode. It lists the map's triggers, makes and deletes
// them, renames them, sets their height, the kinds of actors they react to and the name filter,
// and binds the polygon editor with its fixed height to the current one. Nothing here is undone;
// the polygon's point edits are recorded by the polygon, and a deleted trigger's polygon takes its
// commands out of the history with it.
#include "editor/editortool.h"
#include "editor/tools/triggerpickgrid.h"

class EActor;
class ETrigger;
class XCheckBox;
class XEditBox;
class XListBox;

class TriggerDialog : public EditorTool {
 public:
  static constexpr int kKindBoxes = 6;

  TriggerDialog();
  ~TriggerDialog() override;

  void Enter() override;
  void Leave() override;
  bool OnEvent(const XEvent& event) override;

  // The new entry's id; selection and current trigger unchanged.
  int AddTrigger(ETrigger* trigger);
  void Forget(EActor* actor);
  void Clear();
  void SelectTrigger(ETrigger* trigger);
  // The trigger with the lowest id whose outline holds the point (each tested in turn).
  static ETrigger* TriggerAt(float x, float y);
  // The same trigger, found through the tool's grid of the outlines (the Shift-pick).
  ETrigger* PickTrigger(float x, float y);
  const TriggerPickGrid& GetPickGrid() const { return mPickGrid; }

  ETrigger* GetCurrent() const { return mCurrent; }
  int GetEntry() const { return mEntry; }

 private:
  bool OnClick(XControl* sender);
  bool OnChange(const XEvent& event);
  void ShowTrigger();
  void EmptyControls();
  void AddHeight(int delta);

  XListBox* mList = nullptr;
  XEditBox* mName = nullptr;
  XEditBox* mHeight = nullptr;
  XEditBox* mFilter = nullptr;
  XCheckBox* mKinds[kKindBoxes] = {};
  XControl* mNew = nullptr;
  XControl* mDelete = nullptr;
  XControl* mHeightPlus = nullptr;
  XControl* mHeightMinus = nullptr;
  ETrigger* mCurrent = nullptr;
  int mEntry = -1;
  TriggerPickGrid mPickGrid;
};
