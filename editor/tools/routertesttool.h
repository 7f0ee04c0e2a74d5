#pragma once
// RouterTestTool: the route finder's test cases of the map in a dialog. It lists the tests, names,
// creates, deletes and runs them, and edits the current test's start and target points in the
// 3-D view (add, move, delete; Ctrl deletes, Shift picks the test nearest the click). The tests
// live in the route finder; the dialog only points to them. Nothing here is undone.
#include "editor/editortool.h"
#include "engine/math/visvector.h"

class PathTest;
class XEditBox;
class XListBox;
class XToggleButton;

class RouterTestTool : public EditorTool {
 public:
  enum PointMode { kAdd = 0, kMove = 1, kDelete = 2, kEdit = 3 };

  RouterTestTool();
  ~RouterTestTool() override;

  void Open();
  void Close();
  bool IsOpen() const;
  void Enter() override { Open(); }
  void Leave() override { Close(); }
  bool OnEvent(const XEvent& event) override;

  // Makes the test current (null or a test the list does not hold: none).
  void SelectTest(PathTest* test);
  void RefreshList();
  // A new map: no current test, an empty list.
  void Reset();
  PathTest* GetCurrent() const { return mCurrent; }
  int GetPointMode() const { return mPointMode; }
  bool IsDragging() const { return mDragging; }

  // The 3-D view's steps at a floor point, with the modifier keys given.
  bool PressAt(const VisVector_cl& floor, bool shift, bool leftControl);
  void DragTo(const VisVector_cl& floor);
  bool ReleaseAt(const VisVector_cl& floor);
  void DeleteSelected();
  // Every test with its results.
  void DrawTests() const;

 private:
  bool OnClick(XControl* sender);
  bool OnChange(const XEvent& event);
  void SetPointMode(int mode);
  void EnablePointButtons(bool enabled);
  // The test whose start or target lies nearest within 100, or null.
  PathTest* NearestTest(const VisVector_cl& point) const;

  XListBox* mList = nullptr;
  XEditBox* mName = nullptr;
  XControl* mNew = nullptr;
  XControl* mDeleteTest = nullptr;
  XControl* mRunTests = nullptr;
  XControl* mRunSingle = nullptr;
  XToggleButton* mPointButtons[4] = {};
  PathTest* mCurrent = nullptr;
  int mPointMode = kAdd;
  bool mDragging = false;
};
