#pragma once
// XGUIMenu: the tool layer over the game or the editor. It puts the menu bar on the desktop with
// "&Game" ("&Quit[Ctrl+Q]" ends the program) and "&Tools", into which the tool windows put their
// own entries; it owns the tool windows that live for the whole run (console window, dialog
// editor, video setup, particle editor); it binds the control named by s_guikey to the layer
// switch, and carries the frame hooks. SetActive and the toggle key show or hide the desktop
// together with the input manager's mode.
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "tools/xlistener.h"

class ConfigVar;
class DlgEdit;
class ParticleEditor;
class VideoSetupDialog;
class XConsoleWindow;
class XDesktop;
class XMenuBar;
class XMenuItem;
class XMenuPopup;

class XGUIMenu : public Singleton<XGUIMenu>, public XListener {
 public:
  // The layer key when s_guikey names no control.
  static constexpr const char* kDefaultGuiKey = "Keyboard0.F11";

  // The instance while one exists; never creates it.
  static XGUIMenu* GetExisting() { return sExisting; }

  // The menu bar and its two menus on the desktop, the layer flag in line with the desktop, the
  // s_guikey handler and its binding.
  XGUIMenu();
  // The console window gives the program's console back, then every tool window goes.
  ~XGUIMenu() override;

  // The console window (it becomes the program's console), the dialog editor, the video setup
  // and the particle editor; once.
  void CreateToolWindows();

  XDesktop* GetDesktop() const;
  // Nothing when unchanged; otherwise the desktop is shown or hidden and the input manager's
  // mode becomes 1 (on) or 0 (off), its devices reset.
  void SetActive(bool active);
  bool IsActive() const { return mActive; }
  // Whether a toolkit menu (popup chain) is open; the game's interface then leaves the input
  // mode alone.
  bool IsOpen() const;

  // The desktop's frame notification, while it is shown.
  void FrameBegin();
  // The tool layer drawn (on black when no world is loaded), while the desktop is shown.
  void FrameEnd();

  // The quit item ends the program.
  bool OnEvent(const XEvent& event) override;
  // The handler of the s_guikey control: a press switches the layer.
  static void OnToggleKey(float value);
  void Toggle();
  // The change handler of s_guikey: a new control is bound first; the old one is unbound only
  // when that worked, else the change is refused.
  static bool OnGuiKeyChanged(ConfigVar& var, int phase, const BLString& text);

  XMenuBar* GetMenuBar() const { return mMenuBar; }
  XMenuPopup* GetGameMenu() const { return mGameMenu; }
  XMenuPopup* GetToolsMenu() const { return mToolsMenu; }
  XMenuItem* GetQuitItem() const { return mQuitItem; }
  XConsoleWindow* GetConsoleWindow() const { return mConsoleWindow; }
  DlgEdit* GetDialogEditor() const { return mDialogEditor; }
  VideoSetupDialog* GetVideoSetup() const { return mVideoSetup; }
  ParticleEditor* GetParticleEditor() const { return mParticleEditor; }

 private:
  XMenuBar* mMenuBar = nullptr;
  XMenuPopup* mGameMenu = nullptr;
  XMenuPopup* mToolsMenu = nullptr;
  XMenuItem* mQuitItem = nullptr;
  XConsoleWindow* mConsoleWindow = nullptr;
  DlgEdit* mDialogEditor = nullptr;
  VideoSetupDialog* mVideoSetup = nullptr;
  ParticleEditor* mParticleEditor = nullptr;
  bool mActive = true;
  static inline XGUIMenu* sExisting = nullptr;
};
