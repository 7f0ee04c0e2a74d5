#pragma once
// CVi3ModsMenu: the installed modifications with the selected one's author and comment; OK or a
// double click activates a modification this program can run.
#include "Gui/uitransitiondialog.h"

class UIGeneralButton;
class UIStaticText;
class UIVi3ModList;

class CVi3ModsMenu : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MainMenu/mods/modsmenu.xml";

  ~CVi3ModsMenu() override;
  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;

  // Switches to the selected modification with the main theme stopped meanwhile.
  void ActivateSelected();

  UIVi3ModList* GetList() const { return mList; }
  int GetShownIndex() const { return mShownIndex; }

 private:
  // The selected entry when this program can run it.
  bool SelectedIsUsable() const;

  UIGeneralButton* mOkButton = nullptr;
  UIGeneralButton* mCancelButton = nullptr;
  UIGeneralButton* mScrollUpButton = nullptr;
  UIGeneralButton* mScrollDownButton = nullptr;
  UIVi3ModList* mList = nullptr;
  UIStaticText* mAuthorText = nullptr;
  UIStaticText* mCommentText = nullptr;
  int mShownIndex = -1;
  bool mAcquired = false;
};
