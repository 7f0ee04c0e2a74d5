#pragma once
// UIVi3Page: the in-game page, the full-screen root the in-game windows lie over. It handles no
// input of its own: clicks into the world are the game's input actions.
#include "Gui/uigamepage.h"

class UIVi3Page : public UIGamePage {
 public:
  static constexpr const char* kLayout = "base:UI/Game/IngamePage.xml";

  ~UIVi3Page() override;
  const char* GetTypeName() const override { return "UIVi3Page"; }
  void Clear() override { UIGamePage::Clear(); }
  bool LoadLayout() override { return LoadFromFile(kLayout); }
};
