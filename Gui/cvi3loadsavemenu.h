#pragma once
// CVi3LoadSaveMenu: lists the save games and loads one or writes the running game into a new or
// an existing slot; overwriting asks first.
#include "Gui/uitransitiondialog.h"

class UIGeneralButton;
class UIToggleButton;
class UIVi3SaveGameList;

class CVi3LoadSaveMenu : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MainMenu/LoadSave/loadsavemenu.xml";

  ~CVi3LoadSaveMenu() override;
  // A running single-player mission that is no tutorial, outside challenge and multiplayer
  // free play.
  static bool CanSave();

  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;

  void SelectLoadMode();
  void SelectSaveMode();
  bool IsLoadMode() const;
  UIVi3SaveGameList* GetList() const { return mList; }

  // The game's load and save; tests put their own in.
  using LoadFunction = bool (*)(const char16_t* fileName);
  using SaveFunction = bool (*)(const char16_t* fileName, const char16_t* comment);
  static void SetGameFunctions(LoadFunction load, SaveFunction save);

 private:
  void LoadSelected();
  void SaveStep();
  void WriteSelected();

  UIGeneralButton* mOk = nullptr;
  UIGeneralButton* mCancel = nullptr;
  UIGeneralButton* mScrollDown = nullptr;
  UIGeneralButton* mScrollUp = nullptr;
  UIToggleButton* mSelectLoad = nullptr;
  UIToggleButton* mSelectSave = nullptr;
  UIVi3SaveGameList* mList = nullptr;
  bool mAcquired = false;
  bool mAsked = false;
  // The overwrite was accepted: the save runs at the next update, once the question box has
  // closed (it shows the save's notices).
  bool mWritePending = false;
};
