#pragma once
// WaitingPointTool: the dialog "Waiting Point", the properties of the waiting point chosen in the
// list, and its mouse handling in the 3-D view: a left drag moves it (up and down with Alt), a
// right drag resizes its radius (its catchment radius with Shift, for the kinds that have one)
// or turns it (left Ctrl). Moves, turns and resizes are undone in groups.
#include "editor/editortool.h"
#include "engine/math/visvector.h"

class WaitingPoint;
class XCheckBox;
class XDropList;
class XEditBox;

class WaitingPointTool : public EditorTool {
 public:
  WaitingPointTool();
  ~WaitingPointTool() override;

  bool OnEvent(const XEvent& event) override;
  void SetPoint(WaitingPoint* point);
  WaitingPoint* GetPoint() const { return mPoint; }
  void Refresh();

  // Kinds with a catchment radius; kinds that wait by probability and duration.
  static bool HasCatchment(int kind);
  static bool HasDuration(int kind);

  // The drag steps: the reference point, a move on the floor, a move up and down by a pick ray,
  // a resize by a screen position and a turn towards a floor point.
  void SetReference(const VisVector_cl& point) { mReference = point; }
  const VisVector_cl& GetReference() const { return mReference; }
  void MoveHorizontally(const VisVector_cl& floorPoint);
  void MoveVertically(const VisVector_cl& rayStart, const VisVector_cl& rayEnd);
  void Resize(float screenX, float screenY, bool catchment);
  void TurnTowards(const VisVector_cl& floorPoint);

 private:
  bool OnControl(const XEvent& event);
  void SetProbability(float value);

  WaitingPoint* mPoint = nullptr;
  bool mGrabbed = false;
  VisVector_cl mReference{0.0f, 0.0f, 0.0f};
  XCheckBox* mActive = nullptr;
  XDropList* mTypes = nullptr;
  XEditBox* mDuration = nullptr;
  XEditBox* mVariance = nullptr;
};
