#pragma once
// StreetEditor: the tool of the streets mode. It lists the scene's streets in id order, makes and
// deletes them, edits their name and type (car or water street, each type one graph of the route
// finder), binds the polyline editor to the selected one and drags its widths by their handles
// (Ctrl + left press), every change passed on to the route finder. While the route-finder test
// tool is open the 3-D view's events go to it first and the mouse editing here is off.
#include "editor/editortool.h"
#include "engine/math/visvector.h"

class EActor;
class EStreet;
class XEditBox;
class XListBox;
class XRadioButton;
class XRadioGroup;
struct PolygonVertex;

class StreetEditor : public EditorTool {
 public:
  StreetEditor();
  ~StreetEditor() override;

  void Enter() override;
  void Leave() override;
  bool OnEvent(const XEvent& event) override;

  void RebuildList();
  // A listed street becomes current; anything else: none.
  void Select(EStreet* street);
  void Forget(EActor* actor);
  void Reset();

  // A width drag by world points: the grab of a centre point (records "Alter street"), a step to
  // a point on the drag plane (all: every point takes the width).
  void GrabWidth(PolygonVertex* centrePoint, const VisVector_cl& dragReference);
  void DragWidthTo(const VisVector_cl& point, bool all);
  void ReleaseWidth() { mGrabbed = nullptr; }

  EStreet* GetCurrent() const { return mCurrent; }
  PolygonVertex* GetGrabbedPoint() const { return mGrabbed; }

 private:
  bool OnView(const XEvent& event);
  bool OnClick(XControl* sender);
  bool OnChange(const XEvent& event);
  void ShowPolyline();
  void HidePolyline();
  int SelectedType() const;
  void ShowType(int type);
  bool TestToolOpen() const;

  XListBox* mList = nullptr;
  XEditBox* mName = nullptr;
  XRadioGroup* mTypes = nullptr;
  XRadioButton* mTypeButtons[2] = {};
  XControl* mNew = nullptr;
  XControl* mDelete = nullptr;
  XControl* mRouterTest = nullptr;
  EStreet* mCurrent = nullptr;
  PolygonVertex* mGrabbed = nullptr;
  VisVector_cl mDragRef{0.0f, 0.0f, 0.0f};
};
