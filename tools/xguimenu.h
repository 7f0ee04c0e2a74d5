#pragma once
// The tool-window toolkit: its desktop and menu, and the per-frame begin and
// end of its drawing.
#include "baselib/core/singleton.h"

class XDesktop;

class XGUIMenu : public Singleton<XGUIMenu> {
 public:
  // The instance while one exists; never creates it.
  static XGUIMenu* GetExisting() { return sExisting; }

  XGUIMenu();   // creates the desktop
  ~XGUIMenu() override;

  XDesktop* GetDesktop() const { return mDesktop; }
  // Switches the tool layer on or off.
  void SetActive(bool active) { mActive = active; }
  bool IsActive() const { return mActive; }
  // Whether the tool-window menu is open (the game's interface then leaves the input mode alone).
  void SetOpen(bool open) { mOpen = open; }
  bool IsOpen() const { return mOpen; }

  void BeginFrame();
  void EndFrame();

 private:
  XDesktop* mDesktop = nullptr;  // owned
  bool mActive = true;
  bool mOpen = false;
  static inline XGUIMenu* sExisting = nullptr;
};

// "Init XGUI...": creates the toolkit, its desktop and menu.
void InitXGUI();
// "Destroy XGUI...".
void DestroyXGUI();
