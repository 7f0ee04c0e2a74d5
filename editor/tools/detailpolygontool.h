#pragma once
// DetailPolygonTool: the tool of the detail-polygon mode. It lists the map's detail polygons, makes
// and deletes them, edits their name, kind, blend, texture, widths and texture repeat, and binds the
// polygon editor (points on the floor) to the selected one; the mesh is rebuilt when a point edit
// completes.
#include "editor/editortool.h"
#include "engine/math/visvector.h"

class DetailPolygon;
class EActor;
class XDropList;
class XEditBox;
class XListBox;
class XRadioButton;
class XRadioGroup;

class DetailPolygonTool : public EditorTool {
 public:
  DetailPolygonTool();
  ~DetailPolygonTool() override;

  void Enter() override;
  void Leave() override;
  bool OnEvent(const XEvent& event) override;

  void AddToList(DetailPolygon* polygon);
  void Forget(EActor* actor);
  void Select(DetailPolygon* polygon);
  void Reset();
  void FillTextures();
  // The first detail polygon of the scene (in its order) the pick hits: a closed one holding the
  // floor point, an open one with a point within width + border width of the segment from the
  // floor point to the ray's far end.
  static DetailPolygon* PolygonAt(const VisVector_cl& floor, const VisVector_cl& rayEnd);

  DetailPolygon* GetCurrent() const { return mCurrent; }
  int GetIndex() const { return mIndex; }

  void AddWidth(float delta);
  void AddBorderWidth(float delta);
  void AddRepeat(float delta);

 private:
  bool OnClick(XControl* sender);
  bool OnRepeat(const XEvent& event);
  bool OnChange(const XEvent& event);

  XListBox* mList = nullptr;
  XEditBox* mName = nullptr;
  XRadioGroup* mKinds = nullptr;
  XRadioButton* mClosed = nullptr;
  XRadioButton* mOpen = nullptr;
  XRadioGroup* mBlends = nullptr;
  XRadioButton* mBlend = nullptr;
  XRadioButton* mModulate = nullptr;
  XRadioButton* mDetail = nullptr;
  XEditBox* mWidth = nullptr;
  XEditBox* mBorderWidth = nullptr;
  XEditBox* mRepeat = nullptr;
  XDropList* mTextures = nullptr;
  XControl* mNew = nullptr;
  XControl* mDelete = nullptr;
  XControl* mWidthPlus = nullptr;
  XControl* mWidthMinus = nullptr;
  XControl* mBorderPlus = nullptr;
  XControl* mBorderMinus = nullptr;
  XControl* mRepeatPlus = nullptr;
  XControl* mRepeatMinus = nullptr;
  DetailPolygon* mCurrent = nullptr;
  int mIndex = -1;
};
