#pragma once
// StoppingPointEditor: the tool of the stopping-point mode. It lists the map's bus stops, taxi
// stands and car halts in the order they were added, edits the selected one's name, kind, path and
// random-halt flag, and moves it (left drag; up and down with the left Alt key) and turns it (right
// drag) in the 3-D view. Nothing here is undone.
#include "editor/editortool.h"
#include "engine/math/visvector.h"

class EActor;
class EStoppingPoint;
class XCheckBox;
class XDropList;
class XEditBox;
class XListBox;
class XRadioButton;
class XRadioGroup;

class StoppingPointEditor : public EditorTool {
 public:
  StoppingPointEditor();
  ~StoppingPointEditor() override;

  void Enter() override;
  void Leave() override;
  bool OnEvent(const XEvent& event) override;

  void AddStoppingPoint(EStoppingPoint* point);
  void Forget(EActor* actor);
  void Reset();
  void FillPathList();
  void Select(EStoppingPoint* point);

  // The drag steps by world points: the reference point, a move to a point on the plane at the
  // stopping point's height, a vertical move by a pick ray, a turn towards a point on the plane.
  void SetDragReference(const VisVector_cl& point) { mDragRef = point; }
  const VisVector_cl& GetDragReference() const { return mDragRef; }
  void MoveHorizontally(const VisVector_cl& point);
  void MoveVertically(const VisVector_cl& rayStart, const VisVector_cl& rayEnd);
  void TurnTowards(const VisVector_cl& point);

  EStoppingPoint* GetCurrent() const { return mCurrent; }
  int GetCurrentIndex() const { return mCurrentIndex; }

 private:
  bool OnClick(XControl* sender);
  bool OnChange(const XEvent& event);
  bool PlanePoint(float x, float y, VisVector_cl& out) const;

  XListBox* mList = nullptr;
  XEditBox* mName = nullptr;
  XDropList* mPaths = nullptr;
  XRadioGroup* mKinds = nullptr;
  XRadioButton* mKindButtons[3] = {};
  XCheckBox* mRandomHalt = nullptr;
  XControl* mNew = nullptr;
  XControl* mDelete = nullptr;
  XControl* mGoto = nullptr;
  EStoppingPoint* mCurrent = nullptr;
  int mCurrentIndex = -1;
  VisVector_cl mDragRef{0.0f, 0.0f, 0.0f};
};
