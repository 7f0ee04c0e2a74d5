/*
 * Loads a list from its tags, builds a fixed set of rows from one template and slides that window
 * over the items. The attributes and sub-tags must be read first, because Initialize works out the
 * number of rows from them and loads each row from the template. After that, scrolling and
 * selecting mostly just change mFirst and mSelected; Refresh, run at the start of each Render,
 * brings them into range and hands the rows their items. The slider works both ways: OnEvent reads
 * it and Refresh writes it.
 */
#include "ui/uilist.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/xmlelement.h"
#include "ui/uibutton.h"
#include "ui/uievent.h"
#include "ui/uilistelement.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"
#include "ui/uislider.h"

UIList::~UIList() { delete mTemplate; }

bool UIList::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() != 0) return UIContainer::ProcessAttribute(context, name, value);
  if (UIIsName(name, "elementHeight")) {
    float h = 0.0f;
    if (!ReadFloat(name, value, h)) return false;
    if (h < 1.0f) {
      LogPrintf("?%s '%s': Invalid elementHeight '%S'", GetTypeName(), GetId().Text(), value);
      return false;
    }
    mElementHeight = h;
    return true;
  }
  if (UIIsName(name, "contentTopEdge")) return ReadFloat(name, value, mContentTop);
  if (UIIsName(name, "numDisplayElements")) return ReadIntInRange(name, value, INT_MIN, kMaxRows, mDisplayCount);
  if (UIIsName(name, "fixedknobsize")) {
    mFixedKnobSize = ParseBool(value);
    return true;
  }
  if (UIIsName(name, "canselect")) {
    mCanSelect = ParseBool(value);
    return true;
  }
  if (UIIsName(name, "enforceselection")) {
    mEnforceSelection = ParseBool(value);
    return true;
  }
  if (UIIsName(name, "enforceSelectionInDisplay")) {
    mEnforceInDisplay = ParseBool(value);
    return true;
  }
  return UIContainer::ProcessAttribute(context, name, value);
}

bool UIList::ProcessSubElement(UILoadContext& context, const XmlElement& element) {
  if (context.GetDepth() != 0) return UIContainer::ProcessSubElement(context, element);
  const char16_t* tag = element.Value();
  UIElement* part = nullptr;
  if (UIIsName(tag, "prev")) {
    part = mPrev;
    // The static_cast that follows is unchecked, so the type name given here and the cast must
    // stay in step.
    if (!AddPart("UIButton", element, part)) return false;
    mPrev = static_cast<UIButton*>(part);
    return true;
  }
  if (UIIsName(tag, "next")) {
    part = mNext;
    if (!AddPart("UIButton", element, part)) return false;
    mNext = static_cast<UIButton*>(part);
    return true;
  }
  if (UIIsName(tag, "slider")) {
    part = mSlider;
    if (!AddPart("UISlider", element, part)) return false;
    mSlider = static_cast<UISlider*>(part);
    return true;
  }
  if (UIIsName(tag, "element")) {
    if (mTemplate != nullptr) LogPrintf("!UIList::ProcessSubElement(): duplicate tag 'element'");
    // The default of -1 means no height yet; an elementHeight read earlier wins, and the tag's own
    // height is then not looked at.
    if (mElementHeight < 0.0f) {
      const char16_t* height = element.Attribute("height");
      if (height == nullptr) {
        LogPrintf("?UIList::ProcessSubElement(): missing attribute 'height' for tag 'element'");
        return false;
      }
      const float h = BLLeadingFloat(BLString(height).Text());
      // The negated test also rejects NaN, and isfinite rejects infinity, which would leave room
      // for zero rows.
      if (!(h >= 1.0f) || !std::isfinite(h)) {
        LogPrintf("?UIList::ProcessSubElement(): invalid element height '%S'", height);
        return false;
      }
      mElementHeight = h;
    }
    // Initialize loads every row from this copy later. The old template goes only once the copy
    // exists, so a failed clone keeps it.
    XmlElement* copy = static_cast<XmlElement*>(element.Clone());
    if (copy == nullptr) return false;
    delete mTemplate;
    mTemplate = copy;
    return true;
  }
  return UIContainer::ProcessSubElement(context, element);
}

bool UIList::Initialize() {
  if (mEnforceSelection || mEnforceInDisplay) mCanSelect = true;
  if (mTemplate == nullptr) {
    LogPrintf("?UIList::SetDefaults(): missing tag 'element'");
    return false;
  }
  if (mSlider == nullptr && mPrev == nullptr) {
    LogPrintf("?UIList::SetDefaults(): missing tag 'prev'");
    return false;
  }
  if (mSlider == nullptr && mNext == nullptr) {
    LogPrintf("?UIList::SetDefaults(): missing tag 'next'");
    return false;
  }
  if (mDisplayCount < 1) {
    // Whole rows only: a height of 100 with elements of 30 gives 3. The element height is set by
    // now, since no template is accepted without one.
    const float rows = std::floor(GetHeight() / mElementHeight);
    // Negated so that NaN fails too, before the cast to int that could not represent it.
    if (!(rows <= static_cast<float>(kMaxRows))) {
      LogPrintf("?UIList::SetDefaults(): %s '%s' would have %g rows, at most %d", GetTypeName(), GetId().Text(), rows,
                kMaxRows);
      return false;
    }
    mDisplayCount = static_cast<int>(rows);
    if (mDisplayCount < 1) {
      LogPrintf("UIList::SetDefaults(): Not enough space for elements.");
      return false;
    }
  }
  // With no contentTopEdge given, the spare height is split above and below: 3 rows of 30 in 100
  // start at 5.
  if (mContentTop < -1e11f) mContentTop = (GetHeight() - static_cast<float>(mDisplayCount) * mElementHeight) * 0.5f;
  for (int i = 0; i < mDisplayCount; ++i) {
    UIBase* created = UIManager::CreateElement(GetElementTypeName());
    UIListElement* row = dynamic_cast<UIListElement*>(created);
    if (row == nullptr) {
      delete created;
      return false;
    }
    if (!OnElementCreated(row)) {
      Destroy(row);
      return false;
    }
    // The row is attached before it loads, so a failed load has to detach it before destroying it.
    AddChild(row);
    if (!row->LoadPart(*mTemplate)) {
      RemoveChild(row);
      Destroy(row);
      return false;
    }
    row->SetY(mContentTop + static_cast<float>(i) * mElementHeight);
    mRows.push_back(row);
  }
  return UIContainer::Initialize();
}

void UIList::Clear() {
  delete mTemplate;
  mTemplate = nullptr;
  // Rows, buttons and slider are children, so only the list's own pointers to them are dropped
  // here.
  mRows.clear();
  mPrev = mNext = nullptr;
  mSlider = nullptr;
  mElementHeight = -1.0f;
  mContentTop = -1e12f;
  mDisplayCount = -1;
  mFirst = 0;
  mSelected = -1;
  UIContainer::Clear();
}

// With force set, each row showing an item is filled again even if its index and selection are
// unchanged, as needed when the item's content changed.
void UIList::Refresh(bool force) {
  const int n = std::max(0, GetItemCount());
  const int r = static_cast<int>(mRows.size());
  // With 10 items and 4 rows mFirst ends up in 0 to 6; with fewer items than rows n - r is
  // negative and the outer max gives 0.
  mFirst = std::max(0, std::min(mFirst, n - r));
  for (UIElement* control :
       {static_cast<UIElement*>(mSlider), static_cast<UIElement*>(mPrev), static_cast<UIElement*>(mNext)}) {
    if (control == nullptr) continue;
    if (mDisplayCount < n)
      control->Show();
    else
      control->Hide();
  }
  if (mSlider != nullptr) {
    float position = 0.0f, fraction = 1.0f, tolerance = 0.0001f;
    if (n > r) {
      // For 10 items, 4 rows and mFirst 3 the position is 0.5, the knob 0.4 and the tolerance
      // 1/12, half an item's step, so a slider dragged within that step is not pulled back.
      position = static_cast<float>(mFirst) / static_cast<float>(n - r);
      fraction = static_cast<float>(r) / static_cast<float>(n);
      tolerance = 0.5f / static_cast<float>(n - r);
    }
    if (!mFixedKnobSize) mSlider->SetKnobSize(fraction);
    if (std::fabs(mSlider->GetValue() - position) > tolerance) {
      // The flag makes OnEvent ignore a change event caused by this write, which would otherwise
      // set mFirst again.
      mSliderUpdate = true;
      mSlider->SetValue(position);
      mSliderUpdate = false;
    }
  }
  if (mCanSelect && n > 0) {
    // When held to the display, the range is the visible one, say 3 to 6: scrolling then drags an
    // enforced selection along and drops an optional one.
    const int low = mEnforceInDisplay ? mFirst : 0;
    const int high = mEnforceInDisplay ? std::min(n, mFirst + r) - 1 : n - 1;
    if (mEnforceSelection)
      mSelected = std::clamp(mSelected, low, high);
    else if (mSelected < low || mSelected > high)
      mSelected = -1;
  } else {
    mSelected = -1;
  }
  for (int i = 0; i < r; ++i) {
    UIListElement* row = mRows[static_cast<size_t>(i)];
    const int item = mFirst + i;
    if (item < n) {
      const bool selected = item == mSelected;
      if (force || row->GetItemIndex() != item || row->IsSelected() != selected) row->SetItem(this, item, i, selected);
      row->Show();
    } else {
      row->Hide();
    }
  }
}

void UIList::SetSelection(int item) {
  if (!mCanSelect) return;
  // The item is not checked here; Refresh clamps or drops it. The window moves as little as
  // possible: with 4 rows from 0, item 6 makes mFirst 3.
  mSelected = item;
  if (mEnforceInDisplay) {
    const int r = static_cast<int>(mRows.size());
    if (item < mFirst)
      mFirst = item;
    else if (item >= mFirst + r)
      mFirst = item + 1 - r;
  }
}

void UIList::ClearSelection() {
  if (!mEnforceSelection) mSelected = -1;
}

void UIList::RefreshItem(int item) {
  const int row = item - mFirst;
  if (row >= 0 && row < static_cast<int>(mRows.size()) && item < GetItemCount())
    mRows[static_cast<size_t>(row)]->SetItem(this, item, row, item == mSelected);
}

void UIList::SetFirstVisible(int item) {
  mFirst = item;
  Refresh(false);
}

void UIList::Scroll(int delta) {
  mFirst += delta;
  Refresh(false);
}

int UIList::Render(const UITransform& parent, int order) {
  Refresh(false);
  const int end = UIContainer::Render(parent, order);
  // The rows follow the items every frame.
  mDirty = true;
  return end;
}

bool UIList::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  if (event.GetType() == UIE_PRESSED && sender != nullptr) {
    if (sender == mPrev) {
      // This may go below 0; the Refresh in the next Render puts it back into range.
      --mFirst;
      return true;
    }
    if (sender == mNext) {
      ++mFirst;
      return true;
    }
  }
  if (event.GetType() == UIE_VALUECHANGED && sender != nullptr && sender == mSlider && !mSliderUpdate) {
    const int n = std::max(0, GetItemCount()), r = static_cast<int>(mRows.size());
    // Rounds to the nearest item: 10 items, 4 rows and a value of 0.45 give floor(2.7 + 0.5) = 3.
    mFirst = static_cast<int>(std::floor(static_cast<float>(n - r) * mSlider->GetValue() + 0.5f));
  }
  return UIContainer::OnEvent(event);
}
