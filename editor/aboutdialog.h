#pragma once
// AboutDialog: the editor's about window of the "&?" menu with its logo, "Ok" and "Website"; the
// web page is the setting editor_aboutpage (empty: none).
#include "tools/xlistener.h"

class XControl;
class XDialog;
class XImageBox;
class XMenuPopup;

class AboutDialog : public XListener {
 public:
  static constexpr const char* kDialogFile = "base:/UI/Dialogs/about.xml";
  static constexpr const char* kLogoFile = "base:/Textures/wmrlogo.dds";

  explicit AboutDialog(XMenuPopup* helpMenu);
  ~AboutDialog() override;
  AboutDialog(const AboutDialog&) = delete;
  AboutDialog& operator=(const AboutDialog&) = delete;

  bool OnEvent(const XEvent& event) override;

  XDialog* GetDialog() const { return mDialog; }
  XControl* GetMenuItem() const { return mItem; }
  bool IsShown() const;

 private:
  XDialog* mDialog = nullptr;
  XControl* mOk = nullptr;
  XControl* mWebsite = nullptr;
  XImageBox* mLogo = nullptr;
  XControl* mItem = nullptr;
};
