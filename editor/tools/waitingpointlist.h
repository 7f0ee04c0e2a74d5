#pragma once
// WaitingPointList: the tool of the waiting-points mode, the dialog "Waiting Points". It lists the
// map's waiting points by name (sorted), creates, deletes (both undoable), renames and finds them,
// picks one in the 3-D view with Shift and a click, and hands the 3-D view's events to the
// waiting-point editor while that edits the current point.
#include "editor/editortool.h"

class EActor;
class WaitingPoint;
class XEditBox;
class XListBox;

class WaitingPointList : public EditorTool {
 public:
  WaitingPointList();
  ~WaitingPointList() override;

  void Enter() override;
  void Leave() override;
  bool OnEvent(const XEvent& event) override;

  // The editor's reset before a map is loaded or made.
  void Reset();
  // Listed and made current; while the list shows, the editor edits it.
  void AddPoint(WaitingPoint* point);
  void Select(WaitingPoint* point);
  // Unlisted, its display off and taken out of the scene (not deleted).
  void Remove(WaitingPoint* point);
  // An actor that left the scene some other way leaves the list.
  void Forget(EActor* actor);

  WaitingPoint* GetCurrent() const { return mCurrent; }
  XListBox* GetList() const { return mList; }

 private:
  bool OnClick(XControl* sender);
  void SelectEntryOf(WaitingPoint* point);
  void EditCurrent(bool showEditor);

  XControl* mNew = nullptr;
  XControl* mDelete = nullptr;
  XControl* mGoto = nullptr;
  XListBox* mList = nullptr;
  XEditBox* mName = nullptr;
  WaitingPoint* mCurrent = nullptr;
};
