/*
 * Shows a text on one line or wrapped to the element's width, and measures it for layout. The
 * TextManager is shared and keeps the last font and spacing set, so PrepareText has to come before
 * each measurement. The manager works in screen pixels, while the element's sizes are virtual
 * units, hence the conversions in both directions. Render stores its result in mPlacedText and
 * draws from that again until something calls Invalidate.
 */
#include "ui/uistatictext.h"

#include <algorithm>

#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "gfx/textmanager.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"
#include "ui/uivirtualscreen.h"

UIStaticText::UIStaticText() : mTextId(u""), mText(u""), mFont(u"") {}

bool UIStaticText::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() != 0) return UIElement::ProcessAttribute(context, name, value);
  const char16_t* text = value != nullptr ? value : u"";
  if (UIIsName(name, "text")) {
    // The attribute is taken as a string id, not as the text itself.
    SetTextID(BLWString(text));
  } else if (UIIsName(name, "singleLine")) {
    mSingleLine = ParseBool(value);
  } else if (UIIsName(name, "font")) {
    mFont = BLWString(text);
  } else if (UIIsName(name, "textheight")) {
    return ReadFloat(name, value, mTextHeight);
  } else if (UIIsName(name, "charSpaceH") || UIIsName(name, "charSpace")) {
    return ReadFloat(name, value, mCharSpacing);
  } else if (UIIsName(name, "charSpaceV") || UIIsName(name, "lineSpace")) {
    return ReadFloat(name, value, mLineSpacing);
  } else if (UIIsName(name, "textHAlign")) {
    mHAlign = ParseAlignment(value);
  } else if (UIIsName(name, "textVAlign")) {
    mVAlign = ParseAlignment(value);
  } else if (UIIsName(name, "color") || UIIsName(name, "textcolor")) {
    mColour = Colour(text);
  } else if (UIIsName(name, "roundcoordinates")) {
    mRoundCoordinates = ParseBool(value);
  } else {
    return UIElement::ProcessAttribute(context, name, value);
  }
  return true;
}

bool UIStaticText::Validate(const XmlElement& element) {
  if (!UIElement::Validate(element)) return false;
  // PrepareText refuses to work without a font, so such an element could be neither measured nor
  // drawn.
  if (mFont.IsEmpty()) {
    LogPrintf("UIStaticText: No font defined for '%s'", GetId().Text());
    return false;
  }
  return true;
}

bool UIStaticText::PrepareText() const {
  TextManager* text = TextManager::GetInstance();
  if (text == nullptr || mFont.IsEmpty()) return false;
  text->SetFont(mFont);
  // The text height is meant for a screen 768 high: 24 becomes 48 on a screen 1536 high.
  text->SetTextScale(UIScreenHeight() * mTextHeight / 768.0f);
  text->SetCharSpacing(mCharSpacing);
  text->SetLineSpacing(mLineSpacing);
  return true;
}

// A size not given is the text's as it is drawn: its one-line width and its line height.
bool UIStaticText::Initialize() {
  // If the text cannot be prepared, a missing size stays negative and initialisation still goes
  // on.
  if (PrepareText()) {
    TextManager* text = TextManager::GetInstance();
    if (GetWidth() < 0.0f)
      mTransform.SetClip(mTransform.GetClipX(), mTransform.GetClipY(), ScreenToVirtualX(text->GetTextWidth(mText)),
                         GetHeight());
    if (GetHeight() < 0.0f)
      mTransform.SetClip(mTransform.GetClipX(), mTransform.GetClipY(), GetWidth(),
                         ScreenToVirtualY(text->GetTextHeight()));
  }
  return UIElement::Initialize();
}

void UIStaticText::SetTextID(const BLWString& id) {
  mTextId = id.Text();
  StringsMetaList* strings = StringsMetaList::GetInstance();
  // The string is looked up once, here; a later change in the list shows only after another call.
  // Without a list the id itself is shown.
  mText = strings != nullptr ? strings->GetString(id.Text()) : id;
  Invalidate();
}

void UIStaticText::SetText(const BLWString& text) {
  // The id is dropped even when the text is the same, since the text no longer comes from it.
  mTextId = BLWString(u"");
  if (UISameText(mText, text)) return;
  mText = text.Text();
  Invalidate();
}

void UIStaticText::WrapText(const BLWString& text, float& height, int& lines) {
  Invalidate();
  mTextId = BLWString(u"");
  height = 0.0f;
  lines = 0;
  // On failure the text is kept unwrapped, with height and line count reported as 0.
  if (!PrepareText()) {
    mText = text.Text();
    return;
  }
  BLWString out;
  float pixels = 0.0f;
  TextManager::GetInstance()->WrapText(text, VirtualToScreenX(GetWidth()), out, pixels, lines);
  mText = out;
  height = ScreenToVirtualY(pixels);
  // The line breaks are now part of the text, so Render must not measure it and wrap it a second
  // time.
  mSingleLine = true;
}

// This is the width without wrapping, whereas GetTextHeight below wraps the text to the element's
// width first.
float UIStaticText::GetTextWidth() const {
  if (!PrepareText()) return 0.0f;
  return ScreenToVirtualX(TextManager::GetInstance()->GetTextWidth(mText));
}

float UIStaticText::GetTextHeight() const {
  if (!PrepareText()) return 0.0f;
  float height = 0.0f;
  int lines = 0;
  TextManager::GetInstance()->MeasureText(mText, VirtualToScreenX(GetWidth()), height, lines);
  return ScreenToVirtualY(height);
}

int UIStaticText::Render(const UITransform& parent, int order) {
  if (mSleeping) return order;
  UIManager* manager = UIManager::GetExisting();
  const bool recordLinks =
      manager != nullptr && manager->GetElementUnderCursor() == this && manager->HasTooltipBackground();
  // Under the mouse the text records its tooltip areas: drawn anew.
  if (!recordLinks && IsPlaced(parent, order)) {
    // Unlike a bitmap, which stays where it was placed, text has to be drawn again on every frame,
    // here from the stored result.
    Redraw();
    return mPlacedEnd;
  }
  BeginPlacing();
  // If Render leaves early below, AppendPlacedTexts must not hand out the text of an earlier
  // frame.
  mPlacedText.drawn = false;
  UITransform t = mTransform;
  t.Combine(parent);
  // A text clipped away entirely takes no order number, and this too is recorded as a placing, so
  // later frames can skip the work.
  if (t.IsClipEmpty()) {
    Placed(parent, order, order);
    return order;
  }
  TextManager* text = TextManager::GetInstance();
  if (text == nullptr || !PrepareText()) {
    Placed(parent, order, order + 1);
    return order + 1;
  }
  if (mRoundCoordinates)
    text->EnableRounding();
  else
    text->DisableRounding();
  bool single = mSingleLine;
  // Text not marked as single line is measured first. If it fits on one line it goes through
  // DrawText, which alone gets the alignments; a longer text goes to DrawTextBox without them.
  if (!single) {
    float height = 0.0f;
    int lines = 0;
    text->MeasureText(mText, VirtualToScreenX(GetWidth()), height, lines);
    single = lines <= 1;
  }
  if (recordLinks)
    text->EnableLinkRegions();
  else
    text->DisableLinkRegions();
  if (single)
    t.DrawText(mText, mFont, mTextHeight, mCharSpacing, mLineSpacing, mColour, order, 0.0f, 0.0f, GetWidth(),
               GetHeight(), mHAlign, mVAlign, &mPlacedText);
  else
    t.DrawTextBox(mText, mFont, mTextHeight, mCharSpacing, mLineSpacing, mColour, order, 0.0f, 0.0f, GetWidth(),
                  &mPlacedText);
  // Link regions go off and rounding comes back on below, so that this element's settings do not
  // carry over to the next user of the shared manager.
  text->DisableLinkRegions();
  t.GetBoundsSize(mDrawnWidth, mDrawnHeight);
  text->EnableRounding();
  // The rounding is kept with the placed text because the manager has just been set back.
  mPlacedText.rounding = mRoundCoordinates ? 1 : 0;
  Placed(parent, order, order + 1);
  // The tooltip areas are recorded every frame while the mouse stays.
  if (recordLinks) mDirty = true;
  return order + 1;
}

void UIStaticText::Redraw() { mPlacedText.Draw(); }

// The pointers lead to a member of this element, so they are good only as long as it lives, and
// the next Render may change what they show.
void UIStaticText::AppendPlacedTexts(std::vector<const UIPlacedText*>& out) const {
  if (mPlacedText.drawn) out.push_back(&mPlacedText);
}
