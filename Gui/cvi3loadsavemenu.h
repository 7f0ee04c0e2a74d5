#pragma once
// CVi3LoadSaveMenu: lists the save games and loads one or writes the running game into a new or
// an existing slot.
#include "Gui/uitransitiondialog.h"

class CVi3LoadSaveMenu : public UITransitionDialog {
 public:
  // A running single-player mission that is no tutorial, outside challenge and multiplayer
  // free play.
  static bool CanSave();
};
