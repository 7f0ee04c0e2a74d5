#pragma once
// UIGamePage: the game's page base (the loading screen, the in-game page): a page with an
// open-and-show operation.
#include "ui/uipage.h"

class UIGamePage : public UIPage {
 public:
  // Opens with no parent, then Show.
  virtual void OpenAndShow();
};
