#pragma once
// XWindow: the frame of a tool dialog: a movable rectangle with an optional title bar, close and
// help buttons and a size grip, holding the dialog's controls. It tells its listener when the
// close button was clicked (XEV_CLOSE), when it was resized (XEV_RESIZED) and the keys that
// reach it (XEV_KEY_DOWN, XEV_KEY_UP).
#include <cstdint>

#include "tools/xcontainer.h"

class XButton;

class XWindow : public XContainer {
 public:
  // Style flags.
  enum Flags {
    kTitle = 1,
    kMovable = 2,
    kResizable = 4,
    kCloseButton = 8,
    kHelpButton = 16,
  };
  static constexpr int kDefaultFlags = kTitle | kMovable;

  XWindow();
  XWindow(const XRect& rect, const char* caption, int flags);
  // Deletes both buttons, then the children.
  ~XWindow() override;

  void UpdateLayout() override;
  void SetParent(XContainer* parent) override;
  // A shown window comes to the front with the focus.
  void Show(bool shown) override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;
  XControl* HitTest(float x, float y) override;
  bool IsFixedSize() const override { return (mFlags & kResizable) == 0; }
  // The clicks of the close and help buttons.
  bool OnEvent(const XEvent& event) override;

  int GetFlags() const { return mFlags; }
  void SetHelpText(const char* text) { mHelpText = text != nullptr ? text : ""; }
  const BLString& GetHelpText() const { return mHelpText; }
  const XRect& GetTitleRect() const { return mTitle; }
  const XRect& GetFrameRect() const { return mFrame; }
  const XRect& GetGripRect() const { return mGrip; }
  XButton* GetCloseButton() const { return mCloseButton; }
  XButton* GetHelpButton() const { return mHelpButton; }
  bool IsDragging() const { return mDragging; }
  bool IsResizing() const { return mResizing; }

 private:
  void CreateButtons();
  void EndResize();

  XRect mTitle, mFrame, mGrip;
  bool mDragging = false;
  bool mResizing = false;
  int mFlags = kDefaultFlags;
  uint32_t mShowTime = 0;
  XButton* mCloseButton = nullptr;
  XButton* mHelpButton = nullptr;
  BLString mHelpText;
  float mLastX = 0.0f, mLastY = 0.0f;
};
