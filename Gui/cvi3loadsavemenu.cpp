/*
 * Drives a list of save games in two modes, load and save, which two toggle buttons show and
 * store. OK, a double click or Enter leads to LoadSelected or SaveStep. Writing over an old save
 * takes three steps: SaveStep asks, the closing question sets mWritePending in OnEvent, and the
 * next Update calls WriteSelected. The load and save calls go through two function pointers shared
 * by all menus of this class. The menu holds the menu video from LoadLayout until Clear or the
 * destructor releases it.
 */
#include "Gui/cvi3loadsavemenu.h"

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/sessionsave.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/cvi3notice.h"
#include "Gui/frontcontroller.h"
#include "Gui/screenbuttons.h"
#include "Gui/uivi3savegamelist.h"
#include "baselib/console/console.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uitogglebutton.h"

namespace {

CVi3LoadSaveMenu::LoadFunction sLoad = LoadGameFromFile;
CVi3LoadSaveMenu::SaveFunction sSave = SaveGameToFile;

void SetToggle(UIToggleButton* button, bool on) {
  if (button != nullptr) button->SetChecked(on);
}

}  // namespace

bool CVi3LoadSaveMenu::CanSave() {
  if (gGame == nullptr || gGame->IsMultiplayerMode()) return false;
  EMission* mission = gGame->GetMission();
  if (mission == nullptr || mission->GetMissionState() != MISSION_RUNNING || mission->IsTutorial()) return false;
  if (!gGame->IsFreeplay()) return true;
  const int kind = gGame->GetFreeplayKind();
  // Reached only in free play, where kinds 1, 3 and 4 cannot be saved; kind 0, for example, can.
  return kind != 1 && kind != 3 && kind != 4;
}

void CVi3LoadSaveMenu::SetGameFunctions(LoadFunction load, SaveFunction save) {
  // A null argument puts the game's own function back, so both pointers can be called without a
  // test.
  sLoad = load != nullptr ? load : LoadGameFromFile;
  sSave = save != nullptr ? save : SaveGameToFile;
}

CVi3LoadSaveMenu::~CVi3LoadSaveMenu() {
  if (mAcquired) ReleaseMenuVideo(false);
}

bool CVi3LoadSaveMenu::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  auto button = [this](const char* id) { return dynamic_cast<UIGeneralButton*>(FindElementById(id)); };
  mOk = button("btnOk");
  mCancel = button("btnCancel");
  mScrollDown = button("btnScrollDown");
  mScrollUp = button("btnScrollUp");
  mSelectLoad = dynamic_cast<UIToggleButton*>(FindElementById("btnSelectLoad"));
  mSelectSave = dynamic_cast<UIToggleButton*>(FindElementById("btnSelectSave"));
  mList = dynamic_cast<UIVi3SaveGameList*>(FindElementById("listSavegames"));
  SetButtonEnabled(mOk, false);
  // The rows are read before the mode is chosen, because SelectSaveMode starts a new save in that
  // list.
  if (mList != nullptr) mList->RefreshEntries();
  if (CanSave()) {
    SelectSaveMode();
  } else {
    SetButtonEnabled(mSelectSave, false);
    SelectLoadMode();
  }
  mAsked = false;
  mWritePending = false;
  AcquireMenuVideo();
  // Set only once the video is held, so that Clear and the destructor release it once between them
  // and a failed load releases nothing.
  mAcquired = true;
  return true;
}

void CVi3LoadSaveMenu::Clear() {
  mOk = mCancel = mScrollDown = mScrollUp = nullptr;
  mSelectLoad = mSelectSave = nullptr;
  mList = nullptr;
  mAsked = false;
  mWritePending = false;
  UITransitionDialog::Clear();
  if (mAcquired) ReleaseMenuVideo(false);
  mAcquired = false;
}

bool CVi3LoadSaveMenu::IsLoadMode() const { return mSelectLoad != nullptr && mSelectLoad->IsChecked(); }

void CVi3LoadSaveMenu::SelectLoadMode() {
  SetToggle(mSelectLoad, true);
  SetToggle(mSelectSave, false);
  if (mList != nullptr) mList->CancelNewSave();
}

void CVi3LoadSaveMenu::SelectSaveMode() {
  // Leaves both toggles and the list untouched when the game cannot be saved now.
  if (!CanSave()) return;
  SetToggle(mSelectLoad, false);
  SetToggle(mSelectSave, true);
  if (mList != nullptr) mList->BeginNewSave();
}

void CVi3LoadSaveMenu::Update() {
  UITransitionDialog::Update();
  if (mWritePending) {
    mWritePending = false;
    WriteSelected();
    // A save that worked has closed the menu, so the buttons are not touched any more.
    if (!IsOpen()) return;
  }
  const bool either = (mSelectLoad != nullptr && mSelectLoad->IsChecked()) ||
                      (mSelectSave != nullptr && mSelectSave->IsChecked());
  // Row 0 is a valid choice; OK is disabled only for a negative selection.
  if (either && mList != nullptr) SetButtonEnabled(mOk, mList->GetSelection() >= 0);
}

void CVi3LoadSaveMenu::LoadSelected() {
  const SaveGameEntry* entry = mList != nullptr ? mList->GetSelectedEntry() : nullptr;
  if (entry == nullptr || entry->isNew) return;
  if (gMainMenu != nullptr) gMainMenu->StopMainTheme();
  // Copied out of the list's row, so the name for the log does not depend on what the load does to
  // this menu.
  const BLWString file = entry->fileName;
  if (!sLoad(file.Text())) LogPrintf("?CVi3LoadSaveMenu: the save game '%S' did not load", file.Text());
  // The menus close after a failed load as well.
  if (gMainMenu != nullptr && gMainMenu->IsOpen()) gMainMenu->Close();
  if (IsOpen()) Close();
}

void CVi3LoadSaveMenu::SaveStep() {
  const SaveGameEntry* entry = mList != nullptr ? mList->GetSelectedEntry() : nullptr;
  if (entry == nullptr) return;
  if (entry->isNew) {
    WriteSelected();
    return;
  }
  mAsked = true;
  GetMainMenuNotice().Ask("ID_LOADSAVE_REALLYOVERWRITE", true, this);
}

void CVi3LoadSaveMenu::WriteSelected() {
  // CanSave is asked again because the mission may have ended while the question was open.
  if (mList == nullptr || mList->GetSelectedEntry() == nullptr || !CanSave()) return;
  // CommitNewName may change the row, so a copy is kept to put back if the save fails.
  const SaveGameEntry before = *mList->GetSelectedEntry();
  mList->CommitNewName();
  SaveGameEntry* entry = mList->GetSelectedEntry();
  const BLWString file = entry->fileName;
  const BLWString comment(entry->header.comment);
  if (!sSave(file.Text(), comment.Text())) {
    // The save told the player why; the menu stays with the row as it was, for another try or
    // Cancel (a new row keeps the typed comment in its edit box).
    LogPrintf("?CVi3LoadSaveMenu: the game was not saved to '%S'", file.Text());
    *entry = before;
    mList->Refresh(true);
    return;
  }
  Close();
}

bool CVi3LoadSaveMenu::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  switch (event.GetType()) {
    case UIE_DOUBLECLICK: {
      const UIElement* element = sender != nullptr ? sender->AsElement() : nullptr;
      const UIContainer* parent = element != nullptr ? element->GetParent() : nullptr;
      // The click comes from an element inside a row, so the row is known by its parent's type
      // name.
      if (parent != nullptr && BLString(parent->GetTypeName()) == BLString("UIVi3SaveGameListElement") &&
          IsLoadMode()) {
        LoadSelected();
        return true;
      }
      break;
    }
    case UIE_RELEASED:
      if (sender == nullptr) break;
      if (sender == mCancel) {
        Close();
        return true;
      }
      if (sender == mOk) {
        if (IsLoadMode()) LoadSelected();
        else SaveStep();
        return true;
      }
      if (sender == mScrollDown || sender == mScrollUp) {
        if (mList != nullptr) mList->Scroll(sender == mScrollDown ? 1 : -1);
        return true;
      }
      if (sender == mSelectLoad) {
        SelectLoadMode();
        return true;
      }
      if (sender == mSelectSave) {
        SelectSaveMode();
        return true;
      }
      break;
    case UIE_DIALOGCLOSED:
      // The notice is shared, so its closing counts only if this menu is the listener and has
      // asked.
      if (sender == &GetMainMenuNotice() && GetMainMenuNotice().GetListener() == this && mAsked) {
        mAsked = false;
        mWritePending = GetMainMenuNotice().WasAccepted();
        return true;
      }
      break;
    case UIE_ENTER:
      if (mList != nullptr && mList->IsEditing()) {
        SaveStep();
        return true;
      }
      break;
    case UIE_ESCAPE:
      if (mList != nullptr && mList->IsEditing()) {
        Close();
        return true;
      }
      break;
    default:
      break;
  }
  return UITransitionDialog::OnEvent(event);
}
