/*
 * Creates dialogs for the mission script, passes their input on to the mission, and keeps a list
 * through which they are hidden and shown together. The list holds plain pointers and owns
 * nothing. The destructor also takes a dialog off it, so deleting one directly leaves no dangling
 * entry.
 */
#include "Gui/uiscriptdialog.h"

#include <algorithm>

#include "Game/emission.h"
#include "Game/game.h"
#include "ui/uievent.h"
#include "ui/uimanager.h"
#include "ui/uitextedit.h"

namespace {

std::vector<UIScriptDialog*> gScriptDialogList;

// Only pointers are compared, and a dialog that is not listed changes nothing, so Destroy and the
// destructor can both call this.
void UnlistScriptDialog(const UIDialog* dialog) {
  gScriptDialogList.erase(std::remove(gScriptDialogList.begin(), gScriptDialogList.end(), dialog),
                          gScriptDialogList.end());
}

// May give null; callers test the result before use.
EMission* RunningMission() { return gGame != nullptr ? gGame->GetMission() : nullptr; }

}  // namespace

UIScriptDialog::UIScriptDialog(const char* file) : mFile(file != nullptr ? file : "") {}

UIScriptDialog::~UIScriptDialog() { UnlistScriptDialog(this); }

bool UIScriptDialog::LoadLayout() { return LoadFromFile(mFile.Text()); }

bool UIScriptDialog::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  if (sender != nullptr) {
    if (event.GetType() == UIE_PRESSED) {
      // The mission receives the ids of the dialog and the element, not pointers to them.
      if (EMission* mission = RunningMission()) mission->OnClickedElement(GetId().Text(), sender->GetId().Text());
    } else if (event.GetType() == UIE_ENTER && dynamic_cast<const UITextEdit*>(sender) != nullptr) {
      if (EMission* mission = RunningMission()) mission->OnTextEditFinished(GetId().Text(), sender->GetId().Text());
    }
  }
  return UIDialog::OnEvent(event);
}

UIScriptDialog* UIScriptDialog::Create(const char* file) {
  auto* dialog = new UIScriptDialog(file);
  dialog->Open(nullptr);
  // Open's success is read from the dialog's state; a dialog that did not open has not been listed
  // yet and is destroyed here.
  if (!dialog->IsOpen()) {
    Destroy(dialog);
    return nullptr;
  }
  dialog->Hide();
  gScriptDialogList.push_back(dialog);
  return dialog;
}

void UIScriptDialog::Destroy(UIDialog* dialog) {
  if (dialog == nullptr) return;
  UnlistScriptDialog(dialog);
  dialog->Hide();
  if (dialog->IsOpen()) dialog->Close();
  // The interface manager disposes of the dialog while it exists; without one it is deleted
  // directly.
  if (UIManager* ui = UIManager::GetExisting())
    ui->DestroyElement(dialog);
  else
    delete dialog;
}

void UIScriptDialog::SleepAll() {
  for (UIScriptDialog* dialog : gScriptDialogList)
    if (!dialog->IsSleeping()) {
      dialog->Hide();
      // Only dialogs put to sleep here are marked, so a second call in a row changes nothing.
      dialog->mSleptWithTheScreens = true;
    }
}

void UIScriptDialog::WakeAll() {
  for (UIScriptDialog* dialog : gScriptDialogList)
    if (dialog->mSleptWithTheScreens) {
      dialog->Show();
      // Clearing the mark keeps a later WakeAll from showing a dialog that was hidden for another
      // reason.
      dialog->mSleptWithTheScreens = false;
    }
}

// Dialogs dropped here no longer take part in SleepAll and WakeAll.
void UIScriptDialog::ClearList() { gScriptDialogList.clear(); }

const std::vector<UIScriptDialog*>& UIScriptDialog::List() { return gScriptDialogList; }
