#pragma once
// The script API's dialog of the game's interface: a layout file loaded as a
// script dialog window of the game screens, asleep until shown, whose
// elements are read and set by their ids. A member naming an element that is
// missing or of another type prints a line and gives its default.
class UIDialog;

namespace ScriptApi {

class GameDialog {
 public:
  GameDialog();
  // Copies are refused with a line: a dialog has one owner.
  GameDialog(const GameDialog& other);
  GameDialog& operator=(const GameDialog& other);
  ~GameDialog();

  // Replaces the dialog held before; false for a missing file or a layout
  // that does not load.
  bool Load(const char* file_);
  void Show(bool show_);
  void Show(const char* element_, bool show_);
  // Held until the next call of the same getter.
  const char* StaticText_GetText(const char* element_);
  bool StaticText_SetText(const char* element_, const char* text_);
  const char* TextEdit_GetText(const char* element_);
  bool TextEdit_SetText(const char* element_, const char* text_);
  bool Togglebutton_GetValue(const char* element_);
  bool Togglebutton_SetValue(const char* element_, bool value_);

  UIDialog* GetDialog() const { return mDialog; }

 private:
  void Release();

  UIDialog* mDialog = nullptr;  // owned
};

}  // namespace ScriptApi

using ScriptApi::GameDialog;
