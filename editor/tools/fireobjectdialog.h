#pragma once
// FireObjectDialog: the fire object tool. It edits one fire object at a time: its centre, its two
// radii, its material and its small and large effect lists, each entry with its offset and
// direction. The fire-objects list chooses the object, shows the dialog and hands it the 3-D
// view's events. While an effect list is edited its effects run in the view. The fire's own
// setters record their commands while the dialog is shown; the tool opens the drag groups.
#include "editor/editortool.h"
#include "engine/math/visvector.h"

class EFireObject;
class XDropList;
class XListBox;
class XRadioButton;
class XRadioGroup;
struct XEvent;

class FireObjectDialog : public EditorTool {
 public:
  enum EditMode { kFireObject = 0, kSmallEffects = 1, kLargeEffects = 2 };

  FireObjectDialog();
  ~FireObjectDialog() override;

  // Stops the previous object's effects; the object (null allowed) becomes current in mode 0.
  void SetFireObject(EFireObject* fire);
  EFireObject* GetFireObject() const { return mFire; }
  // Fills the effect names and the entries, then shows the dialog.
  void ShowDialog();
  // Both effect lists of the current object stop.
  void StopEffects();
  bool OnEvent(const XEvent& event) override;

  int GetEditMode() const { return mEditMode; }
  // The fire's material name selected in "Material", "none" when it is empty or unknown (then
  // emptied on the fire).
  void FillMaterials();
  void FillEffectNames();
  void FillEntries();
  void RefreshLabels();
  // The group of the edit mode (0 small, 1 large) and its selected entry's index, or -1.
  int SelectedEntry() const;

 private:
  bool OnDesktop(const XEvent& event);
  bool OnControl(const XEvent& event);
  void SetEditMode(int mode);
  void SyncEffectChoice();
  void RestartEffects();
  void MoveOverFloor(float x, float y);
  void MoveVertically(float x, float y);
  void ResizeTo(float x, float y);
  void AimAt(float x, float y);

  EFireObject* mFire = nullptr;  // the scene's
  int mEditMode = kFireObject;
  bool mPicked = false;
  VisVector_cl mLast;
  XControl* mToFloor = nullptr;
  XControl* mCenterToFloor = nullptr;
  XControl* mDefaultSize = nullptr;
  XDropList* mMaterials = nullptr;
  XControl* mCenter = nullptr;
  XControl* mInner = nullptr;
  XControl* mOuter = nullptr;
  XRadioGroup* mModes = nullptr;
  XRadioButton* mModeButtons[3] = {nullptr, nullptr, nullptr};
  XDropList* mEffects = nullptr;
  XListBox* mEntries = nullptr;
  XControl* mAdd = nullptr;
  XControl* mRemove = nullptr;
};
