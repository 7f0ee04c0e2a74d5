#pragma once
// VideoSetupDialog: the tool window in which the screen mode is chosen (640 x 480 to 1600 x 1200,
// 16 or 32 bits, windowed or full screen). It only reads and writes r_xres, r_yres, r_colorbits
// and r_fullscreen, whose change handlers apply the mode or say that a restart of the video is
// needed. The controls "Resolution", "Colordepth", "Fullscreen", "Ok" and "Cancel" come from
// "base:UI/Dialogs/video.xml"; the choices are added here. "Video setup" in the "&Game" menu and
// Cancel show and hide it.
#include "tools/xlistener.h"

class XButton;
class XCheckBox;
class XDialog;
class XMenuItem;
class XRadioButton;
class XRadioGroup;

class VideoSetupDialog : public XListener {
 public:
  static constexpr const char* kDialogFile = "base:UI/Dialogs/video.xml";
  static constexpr int kModeCount = 6;
  struct Mode {
    const char* caption;
    int width, height;
  };
  static const Mode kModes[kModeCount];

  VideoSetupDialog();
  // The menu entry leaves its menu (the separator stays), then the dialog goes.
  ~VideoSetupDialog() override;

  // The controls from the four variables.
  void SyncFromSettings();
  // Always false: the events are never reported as consumed.
  bool OnEvent(const XEvent& event) override;

  XDialog* GetDialog() const { return mDialog; }
  XMenuItem* GetMenuItem() const { return mItem; }
  XRadioGroup* GetResolutionGroup() const { return mResolution; }
  XRadioGroup* GetDepthGroup() const { return mDepth; }
  XRadioButton* GetResolutionButton(int index) const { return mModeButtons[index]; }
  XRadioButton* GetDepthButton(int index) const { return mDepthButtons[index]; }
  XCheckBox* GetFullscreenBox() const { return mFullscreen; }
  XButton* GetOkButton() const { return mOk; }
  XButton* GetCancelButton() const { return mCancel; }
  bool IsShown() const;

 private:
  void Apply();

  XDialog* mDialog = nullptr;
  XRadioGroup* mResolution = nullptr;
  XRadioGroup* mDepth = nullptr;
  XRadioButton* mModeButtons[kModeCount] = {};
  XRadioButton* mDepthButtons[2] = {};
  XCheckBox* mFullscreen = nullptr;
  XMenuItem* mItem = nullptr;
  XButton* mOk = nullptr;
  XButton* mCancel = nullptr;
};
