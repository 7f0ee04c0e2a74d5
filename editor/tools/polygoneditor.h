#pragma once
// PolygonEditor: the dialog "polygon.xml" and the mouse handling that edit the points of one
// Polygon in the 3-D view: add, insert, grab and drag, raise (Alt), rotate (right drag), select by
// rectangle, delete, and the whole-polygon buttons. The editor makes two for its whole run: the
// polygon editor (closed areas, mode Insert, "Closed" hidden) and the polyline editor (paths and
// streets, mode Add, new points on the floor). A tool binds it to its element's polygon and passes
// it the 3-D view's events; after every change the listener hears an XEV_SELECT from the editor's
// dialog window with the last field 1 while a mouse button is held (a drag step), else 0; the
// polygon is the editor's GetPolygon() (an event's 32-bit value holds no pointer).
#include <vector>

#include "editor/editortool.h"
#include "engine/math/visvector.h"

class Polygon;
struct PolygonVertex;
class XCheckBox;
class XControl;
class XLabel;
class XToggleButton;

class PolygonEditor : public EditorTool {
 public:
  enum Mode { kAdd = 0, kInsert = 1, kMove = 2, kDelete = 3 };

  explicit PolygonEditor(bool polyline);
  ~PolygonEditor() override;

  void SetPolygon(Polygon* polygon);
  Polygon* GetPolygon() const { return mPolygon; }
  void SetFixedHeight(bool on);
  bool OnEvent(const XEvent& event) override;

  int GetEditMode() const { return mEditMode; }
  bool IsDragging() const { return mDragging; }
  bool IsIdle() const { return mIdle; }
  const std::vector<PolygonVertex*>& GetSelection() const { return mSelection; }
  bool IsPolyline() const { return mPolyline; }

  XListener* listener = nullptr;       // the owning tool; not owned
  Polygon* referencePolygon = nullptr;  // drawn beside the edited one; not owned
  bool floorPick = false;

 private:
  void SetEditMode(int mode);
  void ShowStatus();
  void Notify();
  bool OnControl(XControl* sender);
  void LeftPress(float x, float y);
  void LeftDrag(float x, float y);
  void RightPress(float x, float y);
  void RotateStep(float x, float y);
  void DeleteSelected();
  PolygonVertex* PickAt(float x, float y) const;
  void SelectOnly(PolygonVertex* point);
  void Deselect(PolygonVertex* point);
  void Select(PolygonVertex* point);
  void ClearSelection();
  void PickOrAdd(float x, float y, bool insert);
  void DeleteAt(float x, float y);
  void RectangleSelect(float x, float y);

  Polygon* mPolygon = nullptr;
  std::vector<PolygonVertex*> mSelection;
  XToggleButton* mModeButtons[4] = {};
  XCheckBox* mClosed = nullptr;
  XControl* mToFloor = nullptr;
  XControl* mToGround = nullptr;
  XLabel* mStatus = nullptr;
  int mEditMode = kInsert;
  float mPressX = 0.0f, mPressY = 0.0f;
  VisVector_cl mAnchor{0.0f, 0.0f, 0.0f};
  bool mDragging = false;
  bool mIdle = true;
  bool mFixedHeight = false;
  bool mPolyline = false;
};
