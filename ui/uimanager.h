#pragma once
// The user-interface manager: creates the elements of the game screens by
// type name, owns them, and draws and feeds them every frame.
#include "baselib/singleton.h"

class UIManager : public Singleton<UIManager> {
 public:
  UIManager();
  ~UIManager() override;

  // Draws the user interface once (used before a frame is presented at once).
  void Render();
  // The head-up display.
  void SetHudVisible(bool visible) { mHudVisible = visible; }
  bool IsHudVisible() const { return mHudVisible; }
  int GetElementCount() const { return 0; }

 private:
  bool mHudVisible = true;
};
