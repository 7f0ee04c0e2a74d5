#pragma once
// UIMouseCursor: the mouse pointer while the user interface runs, either the system pointer
// (hardware cursor) or an image the interface moves with the mouse's motion (software cursor).
// Positions are pixels of the window's client area.
class UIMouseCursor {
 public:
  virtual ~UIMouseCursor() = default;

  // Makes the pointer visible; the answer becomes the shown flag.
  virtual bool DoShow() = 0;
  // Hides the pointer; the shown flag becomes the opposite of the answer.
  virtual bool DoHide() = 0;
  virtual bool IsSoftware() const = 0;
  // Start-up after creation.
  virtual bool Init() {
    mShown = DoShow();
    return true;
  }
  virtual void Release() {}
  virtual void SetOverlayOff(bool) {}
  virtual void GetPosition(int& x, int& y) const = 0;
  virtual void Update() {}
  virtual bool SetImage(const char16_t*, int, int) { return false; }
  virtual void Freeze() {}
  virtual void Unfreeze() {}

  void Show() {
    if (!mShown) mShown = DoShow();
  }
  void Hide() {
    if (mShown) mShown = !DoHide();
  }
  bool IsShown() const { return mShown; }
  // The wait state: set while a campaign mission starts, cleared when the main menu opens.
  void SetWaiting(bool waiting) { mWaiting = waiting; }
  bool IsWaiting() const { return mWaiting; }

 protected:
  bool mShown = false;
  bool mWaiting = false;
};
