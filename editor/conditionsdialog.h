#pragma once
// ConditionsDialog: "Mission conditions", the editor of the map's positive and negative mission
// conditions. It edits the records of the conditions in place (no copy, no undo): one page lists
// the positives, the other the negatives; the current condition's fields follow every change of
// its controls. The list is filled again after every map read and emptied before the conditions
// are.
#include "editor/editortool.h"

class MapCondition;
class XCheckBox;
class XDropList;
class XListBox;
class XMenuPopup;
class XToggleButton;

class ConditionsDialog : public EditorTool {
 public:
  explicit ConditionsDialog(XMenuPopup* editMenu);

  // The page's conditions listed anew; no current condition, nothing selected.
  void Refresh();
  void ClearList();
  void ShowCondition(MapCondition* condition);
  // 0 the positives, 1 the negatives; the page's last condition becomes the current one.
  void SetPage(int page);
  bool OnEvent(const XEvent& event) override;

  int GetPage() const { return mPage; }
  MapCondition* GetCurrent() const { return mCurrent; }
  int GetCurrentIndex() const { return mIndex; }
  XControl* GetMenuItem() const { return mItem; }
  XControl* Control(const char* name) const;

 private:
  bool OnChange(const XEvent& event);

  XControl* mItem = nullptr;
  XListBox* mList = nullptr;
  XToggleButton* mPositives = nullptr;
  XToggleButton* mNegatives = nullptr;
  XControl* mAdd = nullptr;
  XControl* mDelete = nullptr;
  XControl* mName = nullptr;
  XCheckBox* mObjective = nullptr;
  XControl* mObjectiveId = nullptr;
  XDropList* mType = nullptr;
  XControl* mTarget = nullptr;
  XDropList* mOperation = nullptr;
  XControl* mValue = nullptr;
  int mPage = 0;
  MapCondition* mCurrent = nullptr;
  int mIndex = -1;
};
