#pragma once
// XGUIMenu: the tool layer's switch and frame hooks. SetActive shows or hides the desktop
// together with the input manager's mode; FrameBegin sends the desktop's frame notification
// before the engine renders, FrameEnd draws the tool layer over the finished picture.
#include "baselib/core/singleton.h"
#include "tools/xlistener.h"

class XDesktop;

class XGUIMenu : public Singleton<XGUIMenu>, public XListener {
 public:
  // The instance while one exists; never creates it.
  static XGUIMenu* GetExisting() { return sExisting; }

  // Brings the layer flag in line with the desktop.
  XGUIMenu();
  ~XGUIMenu() override;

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

 private:
  bool mActive = true;
  static inline XGUIMenu* sExisting = nullptr;
};
