/*
 * Builds a scrolling text column from its layout and keeps the view in step with the slider. The
 * layout supplies a window, a line template and a slider, and Initialize refuses the element if
 * one is missing. AddText makes a line from the template inside an inner content box, stacks it
 * below the others and works out mOverflow, the height by which the content exceeds the window.
 * The slider value times mOverflow, negated, is the y of the content box.
 */
#include "Gui/uivi3scrolltext.h"

#include <algorithm>

#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "baselib/xml/xmlelement.h"
#include "ui/uibox.h"
#include "ui/uievent.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"
#include "ui/uislider.h"
#include "ui/uistatictext.h"

namespace {

// Through the manager, which frees it once no frame or event uses it.
void DestroyElement(UIBase* element) {
  if (UIManager* manager = UIManager::GetExisting()) manager->DestroyElement(element);
  else delete element;
}

// The element made by the manager from the tag, a child of the parent; null when it fails.
template <class T>
T* MakeChild(UIContainer& parent, const char* typeName, const XmlElement* element) {
  UIBase* created = UIManager::CreateElement(typeName);
  T* child = dynamic_cast<T*>(created);
  if (child == nullptr) {
    // The element has no parent yet when the type is wrong, so a plain delete is enough.
    delete created;
    return nullptr;
  }
  parent.AddChild(child);
  // The child is already in the parent when its part is loaded, so a failure has to detach it
  // first, or the parent would keep a pointer to a destroyed element.
  if (element != nullptr && !child->LoadPart(*element)) {
    parent.RemoveChild(child);
    DestroyElement(child);
    return nullptr;
  }
  return child;
}

}  // namespace

// The template is a private clone outside the element tree, so no container frees it.
UIVi3ScrollText::~UIVi3ScrollText() { delete mTemplate; }

bool UIVi3ScrollText::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() == 0) {
    if (UIIsName(name, "fixedknobsize")) {
      mFixedKnobSize = ParseBool(value);
      return true;
    }
    if (UIIsName(name, "maxnumlines")) return ReadIntInRange(name, value, 0, 100000, mMaxLines);
    if (UIIsName(name, "linespace")) return ReadFloat(name, value, mLineSpace);
  }
  return UIContainer::ProcessAttribute(context, name, value);
}

bool UIVi3ScrollText::ProcessSubElement(UILoadContext& context, const XmlElement& element) {
  if (context.GetDepth() == 0) {
    const char16_t* tag = element.Value();
    if (UIIsName(tag, "textwindow")) {
      if (mWindow != nullptr) {
        LogPrintf("?UIVi3ScrollText('%s'): multiple textwindows defined", GetId().Text());
        return false;
      }
      mWindow = MakeChild<UIBox>(*this, "UIBox", &element);
      if (mWindow == nullptr) return false;
      // The content box is the part that moves while the window stays in place. It has no tag of
      // its own, so its id, position and width are set here, after the window has loaded and its
      // width is known.
      mContent = MakeChild<UIBox>(*mWindow, "UIBox", nullptr);
      if (mContent == nullptr) return false;
      mContent->SetId("boxTextContent");
      mContent->SetPosition(0.0f, 0.0f);
      mContent->SetWidth(mWindow->GetWidth());
      return true;
    }
    if (UIIsName(tag, "texttemplate")) {
      // A second template replaces the first, while a second window or slider fails the load.
      if (mTemplate != nullptr) {
        LogPrintf("UIVi3ScrollText('%s'): multiple texttemplates defined", GetId().Text());
        delete mTemplate;
        mTemplate = nullptr;
      }
      mTemplate = dynamic_cast<XmlElement*>(element.Clone());
      return true;
    }
    if (UIIsName(tag, "slider")) {
      if (mSlider != nullptr) {
        LogPrintf("?UIVi3ScrollText('%s'): multiple sliders defined", GetId().Text());
        return false;
      }
      mSlider = MakeChild<UISlider>(*this, "UISlider", &element);
      return mSlider != nullptr;
    }
  }
  return UIContainer::ProcessSubElement(context, element);
}

bool UIVi3ScrollText::Initialize() {
  // Parts are tested in this order, and the log names the first one missing.
  const char* missing = mWindow == nullptr ? "textwindow" : mTemplate == nullptr ? "texttemplate"
                                                         : mSlider == nullptr   ? "slider"
                                                                                : nullptr;
  if (missing != nullptr) {
    LogPrintf("UIVi3ScrollText('%s'): '%s' missing", GetId().Text(), missing);
    return false;
  }
  mSlider->Hide();
  return UIContainer::Initialize();
}

// Puts the line at y and returns its bottom edge, the y for the next line. The gap is left out at
// the top: with a space of 4 and heights of 20, the first line sits at 0 and returns 20, the
// second sits at 24 and returns 44.
float UIVi3ScrollText::PlaceLine(UIStaticText* line, float y) const {
  if (y != 0.0f) y += mLineSpace;
  line->SetY(y);
  // A wrapped text is as tall as its lines: its element clips it to its own rectangle.
  const float height = line->GetTextHeight();
  if (line->GetHeight() < height) line->SetHeight(height);
  return y + height;
}

void UIVi3ScrollText::AddText(const BLWString& text, const Colour& colour) {
  if (mWindow == nullptr || mSlider == nullptr || mContent == nullptr || mTemplate == nullptr) return;
  UIStaticText* line = MakeChild<UIStaticText>(*mContent, "UIStaticText", mTemplate);
  if (line == nullptr) return;
  line->SetText(text);
  line->SetColour(colour);
  float y = mContentHeight;
  // A limit of n keeps n - 1 lines, and at least one.
  const size_t keep = static_cast<size_t>(std::max(1, mMaxLines - 1));
  // The new line is not in mLines yet, so room is made for it: with a limit of 5, keep is 4, four
  // old lines shrink to three and the new one makes four again. A limit of 0 removes nothing.
  if (mMaxLines != 0 && mLines.size() >= keep) {
    while (mLines.size() >= keep) {
      UIStaticText* oldest = mLines.front();
      mLines.erase(mLines.begin());
      mContent->RemoveChild(oldest);
      DestroyElement(oldest);
    }
    // With the top lines gone, the kept ones are stacked again from 0, which also gives the y for
    // the new line.
    y = 0.0f;
    for (UIStaticText* kept : mLines) y = PlaceLine(kept, y);
  }
  mLines.push_back(line);
  y = PlaceLine(line, y);
  mContentHeight = y;
  mContent->SetHeight(y);
  // For a window of 100 and a content of 150 this is 50: the knob takes two thirds of the slider
  // and the content moves to -50, showing its bottom. An exact fit gives 0 and a full-size knob.
  mOverflow = mContentHeight - mWindow->GetHeight();
  if (mOverflow < 0.0f) {
    mSlider->Hide();
    return;
  }
  mSlider->Show();
  if (!mFixedKnobSize) mSlider->SetKnobSize(mOverflow > 0.0f ? mWindow->GetHeight() / mContentHeight : 1.0f);
  mSlider->SetValue(1.0f);
  mContent->SetY(-mOverflow);
}

void UIVi3ScrollText::AddTextById(const char* id) {
  StringsMetaList* strings = StringsMetaList::GetInstance();
  // Without the string table the id itself is shown, in white.
  AddText(strings != nullptr ? strings->GetString(id) : BLWString(id), UIRgba(255, 255, 255, 255));
}

void UIVi3ScrollText::ClearLines() {
  for (UIStaticText* line : mLines) {
    if (mContent != nullptr) mContent->RemoveChild(line);
    DestroyElement(line);
  }
  mLines.clear();
  // The next AddText starts from this height, so it has to return to 0 with the lines.
  mContentHeight = 0.0f;
  mOverflow = 0.0f;
}

void UIVi3ScrollText::SetScrollPos(float pos) {
  if (mSlider == nullptr || mContent == nullptr) return;
  mSlider->SetValue(pos);
  // The value is read back from the slider, so text and knob agree on what the slider accepted.
  mContent->SetY(-mOverflow * mSlider->GetValue());
}

int UIVi3ScrollText::Render(const UITransform& parent, int order) {
  // Moving the knob does not pass through SetScrollPos, so the position is derived again at each
  // render.
  if (mContent != nullptr && mSlider != nullptr && mOverflow > 0.0f) mContent->SetY(-(mSlider->GetValue() * mOverflow));
  return UIContainer::Render(parent, order);
}

bool UIVi3ScrollText::OnEvent(const UIEvent& event) {
  const int type = event.GetType();
  if ((type == kScrollUpEvent || type == kScrollDownEvent) && event.GetSender() != nullptr &&
      (event.GetSender() == this || IsDescendant(event.GetSender()))) {
    // The event is consumed even if there is nothing to scroll. One step is a twentieth of the
    // overflow: 20 units for an overflow of 400.
    if (mOverflow > 0.0f && mSlider != nullptr) {
      const float step = type == kScrollUpEvent ? -kWheelStep : kWheelStep;
      SetScrollPos(std::clamp(mSlider->GetValue() + step, 0.0f, 1.0f));
    }
    return true;
  }
  return UIContainer::OnEvent(event);
}

void UIVi3ScrollText::Clear() {
  // Lines, window, slider and content belong to the element tree, so their pointers are just
  // dropped before the base class clears; the template is freed by hand.
  mLines.clear();
  mWindow = nullptr;
  mSlider = nullptr;
  mContent = nullptr;
  delete mTemplate;
  mTemplate = nullptr;
  mContentHeight = 0.0f;
  mOverflow = 0.0f;
  UIContainer::Clear();
}
