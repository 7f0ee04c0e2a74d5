/*
 * Keeps the state of a pressable element and turns input into state changes and events. The mouse
 * handlers drop input while it is disabled and pass button presses and releases to OnButtonDown
 * and OnButtonUp, which are empty in this class; Press and Release do the state work through
 * ChangeState. Pick narrows the rectangle by masks, whose files are named during loading and read
 * in Initialize. The last three methods load and size images for subclasses.
 */
#include "ui/uiselectable.h"

#include "baselib/console/console.h"
#include "gfx/vbitmap.h"
#include "ui/uibitmaps.h"
#include "ui/uievent.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"

namespace {

// The index is the UISelectableState value, so the order must follow the enum.
const char* const kStateNames[4] = {"disabled", "normal", "highlighted", "pressed"};

}  // namespace

int UISelectable::StateFromName(const char16_t* name) {
  for (int i = 0; i < 4; ++i)
    if (UIIsName(name, kStateNames[i])) return i;
  return -1;
}

const char* UISelectable::StateName(int state) { return state >= 0 && state < 4 ? kStateNames[state] : "unknown"; }

bool UISelectable::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() == 0) {
    if (UIIsName(name, "selectionpriority")) return ReadInt(name, value, mSelectionPriority);
    if (UIIsName(name, "hotspot")) {
      mMaskSets[UIS_NORMAL].file = BLString(value != nullptr ? value : u"");
      return true;
    }
    if (UIIsName(name, "enable")) {
      // Set directly, so loading runs no state hooks and posts no event.
      mState = ParseBool(value) ? UIS_NORMAL : UIS_DISABLED;
      return true;
    }
    if (UIIsName(name, "tooltip")) {
      mTooltip = BLWString(value != nullptr ? value : u"");
      ++mTooltipChanges;
      return true;
    }
  } else if (context.GetDepth() == 1 && UIIsName(name, "activationMask")) {
    const int state = StateFromName(context.GetInnermost());
    // The normal state is left out, as its mask file comes from the hotspot attribute.
    if (state == UIS_DISABLED || state == UIS_HIGHLIGHTED || state == UIS_PRESSED) {
      mMaskSets[state].file = BLString(value != nullptr ? value : u"");
      return true;
    }
  }
  return UIElement::ProcessAttribute(context, name, value);
}

bool UISelectable::AcceptSubNode(UILoadContext& context) {
  if (context.GetDepth() == 1 && StateFromName(context.GetInnermost()) >= 0) return true;
  return UIElement::AcceptSubNode(context);
}

bool UISelectable::Initialize() {
  for (int state = 0; state < 4; ++state) {
    MaskSet& set = mMaskSets[state];
    if (set.file.IsEmpty()) continue;
    auto mask = std::make_shared<UIActivationMask>();
    // The mask is loaded for the element's present size, so that must be settled before this runs.
    if (!mask->Load(set.file.Text(), GetWidth(), GetHeight(), 0.0f, 0.0f, GetWidth(), GetHeight())) return false;
    set.masks.push_back(mask);
  }
  return UIElement::Initialize();
}

// Bypasses ChangeState, so no hook runs and no state event is posted; a disabled element becomes
// normal too.
void UISelectable::ResetState() {
  UIElement::ResetState();
  mState = UIS_NORMAL;
  Invalidate();
}

int UISelectable::GetMaskCount(int state) const {
  return state >= 0 && state < 4 ? static_cast<int>(mMaskSets[state].masks.size()) : 0;
}

// Keeps the lowest priority above current, and the first element asked wins a tie. From current
// 10, priorities 30 and 20 lead to 20. INT_MIN keeps an element out of the order.
int UISelectable::FindNextInTabOrder(int current, int& best, UISelectable*& result) {
  if (mState != UIS_DISABLED && mSelectionPriority != INT_MIN && current < mSelectionPriority &&
      mSelectionPriority < best) {
    best = mSelectionPriority;
    result = this;
  }
  return 0;
}

// Keeps the highest priority below current; here the last element asked wins a tie.
int UISelectable::FindPrevInTabOrder(int current, int& best, UISelectable*& result) {
  if (mState != UIS_DISABLED && mSelectionPriority != INT_MIN && mSelectionPriority < current &&
      mSelectionPriority >= best) {
    best = mSelectionPriority;
    result = this;
  }
  return 0;
}

bool UISelectable::Pick(float x, float y, const UITransform& parent, UIElement** result) {
  UITransform t = mTransform;
  t.Combine(parent);
  if (!t.Contains(x, y)) return false;
  MaskSet& set = mMaskSets[mState >= 0 && mState < 4 ? mState : UIS_NORMAL];
  // As set is a reference, this copies the hotspot's list into the state's own set, sharing the
  // masks, and later picks in that state find it there. With no hotspot either, the whole
  // rectangle counts.
  if (set.masks.empty() && &set != &mMaskSets[UIS_NORMAL]) set = mMaskSets[UIS_NORMAL];
  if (!set.masks.empty()) {
    const float dx = x - t.GetOffsetX(), dy = y - t.GetOffsetY();
    bool hit = false;
    for (const auto& mask : set.masks)
      if (mask->Hit(dx, dy)) {
        hit = true;
        break;
      }
    if (!hit) return false;
  }
  return UIElement::Pick(x, y, parent, result);
}

// OnStateChanging still sees the old state; OnStateChanged sees the new one and gets the old as
// its argument. Equal states are not filtered here, so callers test first.
void UISelectable::ChangeState(int state) {
  const int old = mState;
  OnStateChanging();
  mState = state;
  Invalidate();
  OnStateChanged(old);
}

void UISelectable::Post(int type) {
  if (UIManager* manager = UIManager::GetExisting()) manager->PostEvent(UIEvent(type, this));
}

void UISelectable::OnStateChanged(int) { Post(UIE_STATECHANGED); }

void UISelectable::Highlight() {
  if (mState == UIS_NORMAL) ChangeState(UIS_HIGHLIGHTED);
}

void UISelectable::Unhighlight() {
  if (mState == UIS_DISABLED || mState == UIS_NORMAL) return;
  // Release takes the element to highlighted and posts the button event; the next test reads the
  // state again and goes on to normal.
  if (mState == UIS_PRESSED) Release(0);
  if (mState == UIS_HIGHLIGHTED) ChangeState(UIS_NORMAL);
}

void UISelectable::Disable() {
  if (mState != UIS_DISABLED) ChangeState(UIS_DISABLED);
}

void UISelectable::Enable() {
  if (mState == UIS_DISABLED) ChangeState(UIS_NORMAL);
}

void UISelectable::Press(int button) {
  if (button == 0) {
    if (UIManager* manager = UIManager::GetExisting()) manager->OnSelectablePressed(this);
    // A normal element passes through highlighted, so it changes state twice before UIE_PRESSED is
    // posted; one already pressed posts nothing more.
    if (mState == UIS_NORMAL) Highlight();
    if (mState == UIS_PRESSED) return;
    ChangeState(UIS_PRESSED);
    Post(UIE_PRESSED);
  } else if (button == 1) {
    Post(UIE_RIGHTPRESSED);
  } else if (button == 2) {
    Post(UIE_MIDDLEPRESSED);
  }
}

// The button event is posted even when the state stays as it was, as for a highlighted element.
void UISelectable::Release(int button) {
  if (mState == UIS_NORMAL || mState == UIS_PRESSED) ChangeState(UIS_HIGHLIGHTED);
  if (UIManager* manager = UIManager::GetExisting()) manager->PostEvent(UIButtonEvent(this, button));
}

void UISelectable::OnDoubleClick(float, float) {
  if (mState != UIS_DISABLED) Post(UIE_DOUBLECLICK);
}

void UISelectable::OnLeftButtonDown(float, float) {
  if (mState != UIS_DISABLED) OnButtonDown(0);
}

void UISelectable::OnLeftButtonUp(float, float) {
  if (mState != UIS_DISABLED) OnButtonUp(0);
}

void UISelectable::OnMiddleButtonDown(float, float) {
  if (mState != UIS_DISABLED) OnButtonDown(2);
}

void UISelectable::OnMiddleButtonUp(float, float) {
  if (mState != UIS_DISABLED) OnButtonUp(2);
}

void UISelectable::OnRightButtonDown(float, float) {
  if (mState != UIS_DISABLED) OnButtonDown(1);
}

void UISelectable::OnRightButtonUp(float, float) {
  if (mState != UIS_DISABLED) OnButtonUp(1);
}

bool UISelectable::ReadBitmap(const char16_t* file, VBitmap*& slot) {
  VBitmap* bitmap = UIGetBitmap(file);
  if (bitmap == nullptr) {
    LogPrintf("?%s '%s': Could not create bitmap '%S'", GetTypeName(), GetId().Text(), file);
    return false;
  }
  // The old bitmap is released only once the new one exists, so a failure leaves the slot as it
  // was.
  UIReleaseBitmap(slot);
  slot = bitmap;
  return true;
}

// Only an answer of false means the name is free for other handling. A width of 0.5 is below the
// minimum of 1, so it gives true with ok false.
bool UISelectable::ProcessPieceAttribute(UIFramePiece& piece, const char16_t* name, const char16_t* value, bool& ok) {
  const char16_t* text = value != nullptr ? value : u"";
  ok = true;
  if (UIIsName(name, "image")) {
    ok = ReadBitmap(text, piece.image);
    return true;
  }
  if (UIIsName(name, "width") || UIIsName(name, "height")) {
    const bool width = UIIsName(name, "width");
    float v = 0.0f;
    if (!ReadFloat(name, value, v)) {
      ok = false;
      return true;
    }
    if (v < 1.0f) {
      LogPrintf(width ? "?%s '%s': Invalid image width '%S'" : "?%s '%s': Invalid image height '%S'", GetTypeName(),
                GetId().Text(), text);
      ok = false;
      return true;
    }
    (width ? piece.width : piece.height) = v;
    return true;
  }
  if (UIIsName(name, "activationMask")) {
    piece.mask = BLString(text);
    return true;
  }
  return false;
}

void UISelectable::SizePiece(UIFramePiece& piece) const {
  if (piece.image == nullptr) {
    if (!piece.mask.IsEmpty())
      LogPrintf("!%s '%s': Unused activation mask '%s'", GetTypeName(), GetId().Text(), piece.mask.Text());
    return;
  }
  float w = 0.0f, h = 0.0f;
  piece.image->GetTextureSize(w, h);
  // Each side is decided separately: a 64 by 32 texture with only a width of 100 given becomes 100
  // by 32.
  if (piece.width > 0.0f) w = piece.width;
  if (piece.height > 0.0f) h = piece.height;
  piece.width = w;
  piece.height = h;
  piece.image->SetImageSize(w, h);
}
