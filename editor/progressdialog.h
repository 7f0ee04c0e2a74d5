#pragma once
// ProgressDialog: a small modal window of the editor that drives a long job one step per frame
// while it is the editor's active tool, showing the fraction done in the progress bar "blubb"
// laid over its label "progresslabel". Begin and End put the window on and off the desktop's
// modal stack and make it the active tool or none.
#include "tools/xlistener.h"

class XDialog;
class XProgressBar;
class XWindow;

class ProgressDialog : public XListener {
 public:
  ProgressDialog(const char* dialogFile, const char* caption);
  ~ProgressDialog() override;
  ProgressDialog(const ProgressDialog&) = delete;
  ProgressDialog& operator=(const ProgressDialog&) = delete;

  XDialog* GetDialog() const { return mDialog; }
  XWindow* GetWindow() const;
  XProgressBar* GetProgressBar() const { return mBar; }
  bool IsShown() const;

 protected:
  // Modal, shown, the editor's active tool.
  void Begin();
  // Hidden, off the modal stack, no active tool.
  void End();
  void ShowProgress(float fraction);

 private:
  XDialog* mDialog = nullptr;
  XProgressBar* mBar = nullptr;
};
