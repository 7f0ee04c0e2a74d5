#pragma once
// AnimationSetEditor: the dialog "AnimationSet Editor" over the scene's standard person
// animations: the play mode and speed of each, Save of "mod:/Specs/animationinfo.xml", and the
// modes and speeds pushed into every person prototype whose animations refer to them. Opened
// from "Edit AnimationSet[Ctrl+Shift+S]" of the "&Edit" menu; not modal.
#include "editor/editortool.h"

class XControl;
class XListBox;
class XMenuPopup;
class XRadioButton;
class XRadioGroup;
struct AnimationInfo;

class AnimationSetEditor : public EditorTool {
 public:
  static constexpr const char* kMenuEntry = "Edit AnimationSet[Ctrl+Shift+S]";

  explicit AnimationSetEditor(XMenuPopup* editMenu);

  using EditorTool::Show;
  void Show();
  void UpdateFields();
  bool OnEvent(const XEvent& event) override;

  // The standard animation of the selected entry, or null.
  AnimationInfo* GetSelected() const;
  XListBox* GetAnimationList() const { return mList; }
  XRadioGroup* GetModeGroup() const { return mModes; }
  XRadioButton* GetModeButton(int mode) const { return mode >= 0 && mode < 3 ? mModeButtons[mode] : nullptr; }
  XControl* GetControl(const char* name) const;
  XControl* GetMenuEntry() const { return mMenuEntry; }

 private:
  XControl* mMenuEntry = nullptr;
  XListBox* mList = nullptr;
  XRadioGroup* mModes = nullptr;
  XRadioButton* mModeButtons[3] = {};
  XControl* mSpeed = nullptr;
  XControl* mSpeedMinus = nullptr;
  XControl* mSpeedPlus = nullptr;
  XControl* mSave = nullptr;
  XControl* mResetProtos = nullptr;
};
