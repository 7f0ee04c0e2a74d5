/*
 * Gives scripts a dialog loaded from a layout file and typed access to its elements by id. Load
 * replaces the held window, Release destroys it, and the element members go through FindTyped,
 * which checks the element's type and logs a miss. The text getters copy into strings shared by
 * all dialogs and return pointers into them.
 */
#include "Scripting/gamedialog.h"

#include <cstring>
#include <string>

#include "Game/screens.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blwstring.h"
#include "ui/uidialog.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"
#include "ui/uitogglebutton.h"

namespace ScriptApi {

namespace gamedialogtexts {

// The texts handed out, one per getter.
std::string gStaticText;
// Kept apart from gStaticText, so a script can hold one static text and one edit text at once.
// Reading an edit of another dialog still overwrites it.
std::string gTextEditText;

// The element of the id as the class its type name gives, else null with the
// member's line ("did not find element" / "is not a <tag>").
template <class T>
T* FindTyped(UIDialog* dialog, const char* member, const char* element, const char* typeName, const char* tag) {
  // An object with no dialog loaded fails silently; only a miss inside a loaded dialog prints a
  // line.
  if (dialog == nullptr) return nullptr;
  const char* id = element != nullptr ? element : "";
  UIBase* found = dialog->FindElementById(BLString(id));
  if (found == nullptr) {
    LogPrintf("?%s: did not find element %s", member, id);
    return nullptr;
  }
  // The name must match exactly, so an element of a derived class that reports its own type name
  // is refused even where the cast would succeed.
  T* typed = std::strcmp(found->GetTypeName(), typeName) == 0 ? dynamic_cast<T*>(found) : nullptr;
  if (typed == nullptr) LogPrintf("?%s: %s is not a <%s>", member, id, tag);
  return typed;
}

}  // namespace gamedialogtexts

using gamedialogtexts::FindTyped;

GameDialog::GameDialog() = default;

// The new object starts with a null mDialog and therefore owns nothing; sharing the pointer would
// make both destructors destroy one window.
GameDialog::GameDialog(const GameDialog&) { LogPrintf("?GameDialog copy constructor not supported"); }

GameDialog& GameDialog::operator=(const GameDialog&) {
  LogPrintf("?GameDialog = operator not supported");
  return *this;
}

GameDialog::~GameDialog() { Release(); }

void GameDialog::Release() {
  if (mDialog == nullptr) return;
  UIDialog* dialog = mDialog;
  // Cleared before the window is destroyed, so anything that asks this object for its dialog
  // during the teardown gets null, and a repeated Release does nothing.
  mDialog = nullptr;
  screens::DestroyScriptDialog(dialog);
}

bool GameDialog::Load(const char* file_) {
  // The old dialog goes first, whatever follows: after a failed Load the object is empty and does
  // not fall back to the earlier layout.
  Release();
  if (file_ == nullptr) return false;
  BLFileSystem* files = BLFileSystem::GetExisting();
  // A file system that has not been set up is reported the same way as a missing file.
  if (files == nullptr || !files->Exists(BLWString(file_))) {
    LogPrintf("?Dialog not found: %s", file_);
    return false;
  }
  mDialog = screens::CreateScriptDialog(file_);
  return mDialog != nullptr;
}

void GameDialog::Show(bool show_) {
  if (mDialog == nullptr) return;
  if (show_)
    mDialog->Show();
  else
    mDialog->Hide();
}

void GameDialog::Show(const char* element_, bool show_) {
  if (mDialog == nullptr) return;
  const char* id = element_ != nullptr ? element_ : "";
  UIBase* found = mDialog->FindElementById(BLString(id));
  if (found == nullptr) {
    LogPrintf("?Show: did not find element %s", id);
    return;
  }
  // An id may belong to something that is not a UIElement and so cannot be shown or hidden by
  // itself; that case gets its own line.
  UIElement* element = found->AsElement();
  if (element == nullptr) {
    LogPrintf("?Show: %s is not an element", id);
    return;
  }
  if (show_)
    element->Show();
  else
    element->Hide();
}

const char* GameDialog::StaticText_GetText(const char* element_) {
  // Emptied first, so a missing dialog or element gives an empty string and never null or the text
  // of an earlier call.
  gamedialogtexts::gStaticText.clear();
  if (auto* text = FindTyped<UIStaticText>(mDialog, "StaticText_GetText", element_, "UIStaticText", "statictext"))
    gamedialogtexts::gStaticText = text->GetText().ToNarrow().Text();
  return gamedialogtexts::gStaticText.c_str();
}

bool GameDialog::StaticText_SetText(const char* element_, const char* text_) {
  auto* text = FindTyped<UIStaticText>(mDialog, "StaticText_SetText", element_, "UIStaticText", "statictext");
  if (text == nullptr) return false;
  // A null text empties the element and still counts as success.
  text->SetText(BLWString(text_ != nullptr ? text_ : ""));
  return true;
}

const char* GameDialog::TextEdit_GetText(const char* element_) {
  gamedialogtexts::gTextEditText.clear();
  if (mDialog == nullptr) return gamedialogtexts::gTextEditText.c_str();
  auto* edit = FindTyped<UITextEdit>(mDialog, "TextEdit_GetText", element_, "UITextEdit", "textedit");
  // Unlike StaticText_GetText, a missing or wrongly typed element gives null here, while a missing
  // dialog gives an empty string. Callers have to test the pointer before reading it.
  if (edit == nullptr) return nullptr;
  gamedialogtexts::gTextEditText = edit->GetText().ToNarrow().Text();
  return gamedialogtexts::gTextEditText.c_str();
}

bool GameDialog::TextEdit_SetText(const char* element_, const char* text_) {
  auto* edit = FindTyped<UITextEdit>(mDialog, "TextEdit_SetText", element_, "UITextEdit", "textedit");
  if (edit == nullptr) return false;
  edit->SetText(BLWString(text_ != nullptr ? text_ : ""));
  return true;
}

bool GameDialog::Togglebutton_GetValue(const char* element_) {
  auto* toggle =
      FindTyped<UIToggleButton>(mDialog, "Togglebutton_GetValue", element_, "UIToggleButton", "togglebutton");
  // False can mean an unchecked button as well as a missing one; only the printed line tells them
  // apart.
  return toggle != nullptr && toggle->IsChecked();
}

bool GameDialog::Togglebutton_SetValue(const char* element_, bool value_) {
  auto* toggle =
      FindTyped<UIToggleButton>(mDialog, "Togglebutton_SetValue", element_, "UIToggleButton", "togglebutton");
  if (toggle == nullptr) return false;
  toggle->SetChecked(value_);
  return true;
}

}  // namespace ScriptApi
