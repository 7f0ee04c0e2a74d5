#pragma once
// LiquidEditor: the tool of the liquids mode. It lists the map's seas and rivers, makes and
// deletes them, renames them, switches their kind, sets their widths, surface effect and
// distortion factor, switches them on and off and hands the selected outline to the polygon
// editor; the liquid rebuilds its surface after every consumed point edit.
#include "baselib/strings/blstring.h"
#include "editor/editortool.h"

class EActor;
class Liquid;
class XCheckBox;
class XDropList;
class XEditBox;
class XListBox;
class XRadioButton;
class XRadioGroup;

class LiquidEditor : public EditorTool {
 public:
  LiquidEditor();
  ~LiquidEditor() override;

  void Enter() override;
  void Leave() override;
  bool OnEvent(const XEvent& event) override;

  // The new entry's id.
  int AddToList(Liquid* liquid);
  void Forget(EActor* actor);
  void Clear();
  void Select(Liquid* liquid);
  // The distortion factor an effect name sets (letter case folded); z4_distortfactor for a name
  // outside the table.
  static int DistortFactorOf(const char* shader);
  // The first liquid of the scene (in its order) that the pick hits: a sea holding the floor
  // point, a river with a point within width + border width of the segment from the floor point
  // to the ray's far end.
  static Liquid* LiquidAt(const VisVector_cl& floor, const VisVector_cl& rayEnd);

  Liquid* GetSelected() const { return mSelected; }
  int GetSelectedItem() const { return mSelectedItem; }

  void AddWidth(float delta);
  void SetWidth(float value);
  void AddBorderWidth(float delta);
  void SetBorderWidth(float value);
  void AddDistortFactor(int delta);
  void SetDistortFactor(int value);

 private:
  bool OnClick(XControl* sender);
  bool OnRepeat(const XEvent& event);
  bool OnChange(const XEvent& event);
  void FillShaderList();
  void ChangeKind();
  void ShowValues();

  XListBox* mList = nullptr;
  XEditBox* mName = nullptr;
  XRadioGroup* mKinds = nullptr;
  XRadioButton* mSea = nullptr;
  XRadioButton* mRiver = nullptr;
  XEditBox* mWidth = nullptr;
  XEditBox* mBorderWidth = nullptr;
  XEditBox* mDistort = nullptr;
  XDropList* mShaders = nullptr;
  XCheckBox* mActive = nullptr;
  XCheckBox* mUpdateHeight = nullptr;
  XControl* mNew = nullptr;
  XControl* mDelete = nullptr;
  XControl* mWidthPlus = nullptr;
  XControl* mWidthMinus = nullptr;
  XControl* mBorderPlus = nullptr;
  XControl* mBorderMinus = nullptr;
  XControl* mDistortPlus = nullptr;
  XControl* mDistortMinus = nullptr;
  Liquid* mSelected = nullptr;
  int mSelectedItem = -1;
};
