/*
 * Fills the modification list, mirrors the selected entry in the author and comment texts, and
 * switches modification on OK or on a double click. Update compares the list's selection with the
 * index last shown and touches the texts and the OK button only when the two differ. Both ways of
 * activating check the entry's version first and then go through ActivateSelected, which calls the
 * hook in the mods link. The menu video is acquired by a successful load and given back by Clear
 * or the destructor, whichever comes first.
 */
#include "Gui/cvi3modsmenu.h"

#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/frontcontroller.h"
#include "Gui/modslink.h"
#include "Gui/screenbuttons.h"
#include "Gui/uivi3modlist.h"
#include "app/stringsmetalist.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"

CVi3ModsMenu::~CVi3ModsMenu() {
  // Clear resets the flag, so a menu already cleared does not release the video a second time.
  if (mAcquired) ReleaseMenuVideo(false);
}

bool CVi3ModsMenu::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  auto button = [this](const char* id) { return dynamic_cast<UIGeneralButton*>(FindElementById(id)); };
  mOkButton = button("btnOk");
  SetButtonEnabled(mOkButton, false);
  mScrollUpButton = button("btnScrollUp");
  mScrollDownButton = button("btnScrollDown");
  mCancelButton = button("btnCancel");
  mList = dynamic_cast<UIVi3ModList*>(FindElementById("listMods"));
  if (mList != nullptr) mList->Fill();
  mAuthorText = dynamic_cast<UIStaticText*>(FindElementById("textAuthor"));
  mCommentText = dynamic_cast<UIStaticText*>(FindElementById("textComment"));
  if (mAuthorText != nullptr) mAuthorText->Hide();
  if (mCommentText != nullptr) mCommentText->Hide();
  // -1 stands for no selection and matches the hidden texts and disabled OK button set above, so
  // Update leaves them alone until a row is selected.
  mShownIndex = -1;
  AcquireMenuVideo();
  mAcquired = true;
  return true;
}

void CVi3ModsMenu::Clear() {
  mOkButton = mCancelButton = mScrollUpButton = mScrollDownButton = nullptr;
  mList = nullptr;
  mAuthorText = mCommentText = nullptr;
  mShownIndex = -1;
  UITransitionDialog::Clear();
  if (mAcquired) ReleaseMenuVideo(false);
  mAcquired = false;
}

bool CVi3ModsMenu::SelectedIsUsable() const {
  const GuiModEntry* entry = mList != nullptr ? mList->GetSelectedEntry() : nullptr;
  return entry != nullptr && IsModVersionUsable(entry->major, entry->minor);
}

void CVi3ModsMenu::Update() {
  UITransitionDialog::Update();
  if (mList == nullptr) return;
  // Every negative selection becomes -1, so that it compares equal to the stored index for
  // "nothing shown".
  const int selected = mList->GetSelection() < 0 ? -1 : mList->GetSelection();
  if (selected == mShownIndex) return;
  mShownIndex = selected;
  const GuiModEntry* entry = mList->GetEntry(selected);
  if (entry == nullptr) {
    if (mAuthorText != nullptr) mAuthorText->Hide();
    if (mCommentText != nullptr) mCommentText->Hide();
    SetButtonEnabled(mOkButton, false);
    return;
  }
  if (mAuthorText != nullptr) {
    StringsMetaList* strings = StringsMetaList::GetInstance();
    const BLWString label = strings != nullptr ? strings->GetString(u"ID_MOD_INFO_AUTHOR") : BLWString(u"ID_MOD_INFO_AUTHOR");
    mAuthorText->SetText(BLWString::Printf(u"%s: %s", label.c_str(), entry->author.c_str()));
    mAuthorText->Show();
  }
  if (mCommentText != nullptr) {
    mCommentText->SetText(entry->comment);
    mCommentText->Show();
  }
  SetButtonEnabled(mOkButton, IsModVersionUsable(entry->major, entry->minor));
}

void CVi3ModsMenu::ActivateSelected() {
  const GuiModEntry* entry = mList != nullptr ? mList->GetSelectedEntry() : nullptr;
  if (entry == nullptr) return;
  // The folder names the modification: display names may repeat.
  const BLWString directory = entry->directory;
  if (gMainMenu != nullptr) gMainMenu->StopMainTheme();
  // With no hook set, the theme is merely stopped and started again.
  if (GetModsLink().activateMod != nullptr) GetModsLink().activateMod(directory);
  if (gMainMenu != nullptr) gMainMenu->StartMainTheme();
}

bool CVi3ModsMenu::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  if (event.GetType() == UIE_DOUBLECLICK && sender != nullptr) {
    // The click may come from the row itself or from a direct child of it, so the sender and its
    // parent are both tested by type name.
    const UIContainer* parent = sender->AsElement() != nullptr ? sender->AsElement()->GetParent() : nullptr;
    const bool onRow = parent != nullptr && BLString(parent->GetTypeName()) == BLString("UIVi3ModListElement");
    if (onRow || BLString(sender->GetTypeName()) == BLString("UIVi3ModListElement")) {
      // A double click on an entry that cannot run is consumed but leaves the window open, whereas
      // OK closes it in either case.
      if (SelectedIsUsable()) {
        ActivateSelected();
        CloseWindow();
      }
      return true;
    }
  }
  if (event.GetType() == UIE_RELEASED && sender != nullptr) {
    if (sender == mOkButton) {
      if (SelectedIsUsable()) ActivateSelected();
      CloseWindow();
      return true;
    }
    if (sender == mScrollDownButton || sender == mScrollUpButton) {
      if (mList != nullptr) mList->Scroll(sender == mScrollDownButton ? 1 : -1);
      return true;
    }
    if (sender == mCancelButton) {
      CloseWindow();
      return true;
    }
  }
  return UITransitionDialog::OnEvent(event);
}
