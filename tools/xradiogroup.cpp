/*
 * Keeps a list of owned radio buttons and the one of them that is selected. A press goes to the
 * button under the cursor, which checks itself; UpdateSelection then finds the newly checked
 * button and unchecks the previous one, and the listener hears of it last. Slots in the list may
 * be null, so the loops test each entry before using it.
 */
#include "tools/xradiogroup.h"

#include "tools/xfont.h"
#include "tools/xradiobutton.h"

XRadioGroup::XRadioGroup(const XRect& rect, const char* caption) : XContainer(rect, caption) {
  mTextColour = 0xff000000u;
}

XRadioGroup::~XRadioGroup() {
  for (XRadioButton*& button : mButtons) {
    // The slot is emptied and the parent link cut first, so that during the delete neither leads
    // from the group to the button or back.
    XRadioButton* b = button;
    button = nullptr;
    if (b == nullptr) continue;
    b->SetParent(nullptr);
    delete b;
  }
  mButtons.clear();
}

void XRadioGroup::Activate(bool active) {
  XControl::Activate(active);
  for (XRadioButton* b : mButtons)
    if (b != nullptr) b->Activate(active);
}

void XRadioGroup::MoveBy(float dx, float dy) {
  XControl::MoveBy(dx, dy);
  for (XRadioButton* b : mButtons)
    if (b != nullptr) b->MoveBy(dx, dy);
}

XControl* XRadioGroup::AddChild(XControl*) { return nullptr; }

void XRadioGroup::Arrange() {
  const float top = mClientRect.y + LineHeight(GetFont()) + 3.0f;
  const float bottom = mClientRect.y + mClientRect.h;
  float x = mClientRect.x, y = top, column = 0.0f;
  for (XRadioButton* b : mButtons) {
    if (b == nullptr || !b->IsVisible()) continue;
    const XRect r = b->GetRect();
    // A button that would cross the bottom edge starts a new column, 10 pixels past the widest
    // button of the column before.
    if (y + r.h + 2.0f > bottom) {
      y = top;
      x += column + 10.0f;
      column = 0.0f;
    }
    b->MoveTo(x, y);
    y += r.h + 2.0f;
    if (r.w > column) column = r.w;
  }
}

void XRadioGroup::UpdateSelection() {
  for (XRadioButton* b : mButtons) {
    // With A selected and C just checked, A is skipped as the current selection, C takes its place
    // and A is cleared. When several are newly checked, the last in the list stays.
    if (b == nullptr || !b->IsChecked() || b == mSelected) continue;
    XRadioButton* previous = mSelected;
    mSelected = b;
    if (previous != nullptr) previous->SetChecked(false);
  }
}

XRadioButton* XRadioGroup::AddButton(const char* caption) {
  auto* button = new XRadioButton(mRect, caption);
  button->SetParent(this);
  button->SetListener(mListener);
  bool placed = false;
  for (XRadioButton*& slot : mButtons)
    if (slot == nullptr) {
      slot = button;
      placed = true;
      break;
    }
  if (!placed) {
    const size_t first = mButtons.size();
    // The vector grows by a block of null slots, which later calls fill before it grows again.
    mButtons.resize(first + kSlotGrowth, nullptr);
    mButtons[first] = button;
  }
  Arrange();
  return button;
}

void XRadioGroup::Select(XRadioButton* button) {
  if (button == nullptr) return;
  button->SetChecked(true);
  UpdateSelection();
}

void XRadioGroup::Draw() {
  if (XFont* bold = GetBoldFont()) {
    bold->SetColor(0xff000000u);
    bold->Draw(mRect.x, mRect.y, GetShownCaption().Text());
  }
  for (XRadioButton* b : mButtons)
    if (b != nullptr && b->IsVisible()) b->Draw();
}

bool XRadioGroup::HandleEvent(const XEvent& event) {
  if (event.type == XIN_LEFT_DOWN) {
    const float x = event.GetFloat(), y = event.GetFloat2();
    for (XRadioButton* b : mButtons) {
      if (b == nullptr || !b->IsShown() || !b->IsActive() || !b->GetRect().Contains(x, y)) continue;
      if (!b->HandleEvent(event)) continue;
      UpdateSelection();
      NotifyFloats(XEV_CLICK, x, y);
      return true;
    }
    return false;
  }
  if (event.type == XIN_HOTKEY) {
    for (XRadioButton* b : mButtons)
      if (b != nullptr && b->HandleEvent(event)) return true;
  }
  return false;
}
