#pragma once
// The tool-window toolkit: its desktop and menu, and the per-frame begin and
// end of its drawing.
#include "baselib/core/singleton.h"

class XDesktop;

class XGUIMenu : public Singleton<XGUIMenu> {
 public:
  XGUIMenu();   // creates the desktop
  ~XGUIMenu() override;

  XDesktop* GetDesktop() const { return mDesktop; }
  // Switches the tool layer on or off.
  void SetActive(bool active) { mActive = active; }
  bool IsActive() const { return mActive; }

  void BeginFrame();
  void EndFrame();

 private:
  XDesktop* mDesktop = nullptr;  // owned
  bool mActive = true;
};

// "Init XGUI...": creates the toolkit, its desktop and menu.
void InitXGUI();
// "Destroy XGUI...".
void DestroyXGUI();
