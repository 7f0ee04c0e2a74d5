#include "ui/uimodaldialog.h"

#include "baselib/console/console.h"
#include "gfx/vbitmap.h"
#include "ui/uibitmaps.h"
#include "ui/uiloadcontext.h"
#include "ui/uisensitivearea.h"

UIModalDialog::~UIModalDialog() { ReleaseBackground(); }

void UIModalDialog::ReleaseBackground() { UIReleaseBitmap(mBackground); }

bool UIModalDialog::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() == 0) {
    if (UIIsName(name, "bgimage")) {
      VBitmap* bitmap = UIGetBitmap(value);
      if (bitmap == nullptr) {
        LogPrintf("?UIDialog: Could not create background image '%S'", value);
        return false;
      }
      ReleaseBackground();
      mBackground = bitmap;
      return true;
    }
    if (UIIsName(name, "bgcolor")) {
      mBackgroundColour = Colour(value != nullptr ? value : u"");
      return true;
    }
  }
  return UIDialog::ProcessAttribute(context, name, value);
}

void UIModalDialog::Clear() {
  ReleaseBackground();
  UIDialog::Clear();
}

int UIModalDialog::Render(const UITransform& parent, int order) {
  order = UIDialog::Render(parent, order);
  if (mBackground == nullptr || mSleeping) return order;
  UITransform screen = parent;
  screen.DrawBitmap(mBackground, 0.0f, 0.0f, 1024.0f, 768.0f, mBackgroundColour, false);
  mBackground->SetOrder(order);
  return order + 1;
}

void UIModalDialog::HideVisuals() {
  if (mBackground != nullptr) mBackground->SetVisible(false);
  UIDialog::HideVisuals();
}

bool UIModalDialog::Pick(float x, float y, const UITransform& parent, UIElement** result) {
  if (!UIDialog::Pick(x, y, parent, result) && result != nullptr) *result = nullptr;
  return true;
}

bool UIModalDialog::PickSensitiveArea(float x, float y, const UITransform& parent, bool covered,
                                      UISensitiveAreaBase*& result) {
  UISensitiveAreaBase* found = nullptr;
  UIDialog::PickSensitiveArea(x, y, parent, covered, found);
  result = found != nullptr ? found : &UISensitiveArea::GetModalBlocker();
  return true;
}

int UIModalDialog::FindNextInTabOrder(int current, int& best, UISelectable*& result) {
  UIDialog::FindNextInTabOrder(current, best, result);
  return 1;
}

int UIModalDialog::FindPrevInTabOrder(int current, int& best, UISelectable*& result) {
  UIDialog::FindPrevInTabOrder(current, best, result);
  return 1;
}
