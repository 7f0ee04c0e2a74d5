/*
 * Handles typing, caret movement, scrolling and drawing for a one-line text field. The edited text
 * lives in mText, while mDisplay, built from it by BuildDisplay, is what gets measured and drawn.
 * Once the edit is set up, a change to mText, mPrompt or mMasked therefore has to be followed by
 * BuildDisplay and then PlaceCaret, in that order. PlaceCaret clamps the caret, restarts its
 * blinking and adjusts mScroll, which Render applies to the text. Input begins when the element
 * becomes pressed and stops in EndInput, and the manager is told of both.
 */
#include "ui/uitextedit.h"

#include <algorithm>
#include <cmath>

#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "baselib/threads/timer.h"
#include "gfx/gfx.h"
#include "gfx/textmanager.h"
#include "gfx/vbitmap.h"
#include "input/inputmanager.h"
#include "ui/uibitmaps.h"
#include "ui/uievent.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"
#include "ui/uivirtualscreen.h"

namespace {

constexpr int kMaxTextLength = 1 << 20;
constexpr char16_t kLiteral = 0x1B;

bool IsPartName(const char16_t* tag) {
  return UIIsName(tag, "left") || UIIsName(tag, "middle") || UIIsName(tag, "center") || UIIsName(tag, "right");
}

}  // namespace

UITextEdit::UITextEdit() : mText(u""), mPrompt(u""), mDisplay(u""), mFont(u""), mForbidden(u"") {
  // Initialize copies the normal colour into every state whose colour is zero, so the normal state
  // needs a usable default.
  mFrames[UIS_NORMAL].colour = UIRgba(255, 255, 255);
}

UITextEdit::~UITextEdit() {
  // BeginInput handed this pointer to the manager, so an edit destroyed while editing has to
  // withdraw it first.
  if (mEditing)
    if (UIManager* manager = UIManager::GetExisting()) manager->EndTextInput(this);
  UIReleaseBitmap(mCursorImage);
  for (Frame& f : mFrames) {
    UIReleaseBitmap(f.image);
    UIReleaseBitmap(f.left.image);
    UIReleaseBitmap(f.middle.image);
    UIReleaseBitmap(f.right.image);
  }
}

UITextEdit::Part* UITextEdit::PartOf(int state, const char16_t* tag) {
  // StateFromName gives a negative number for a tag that is no state, and that result may be
  // passed straight in.
  if (state < 0 || state > 3) return nullptr;
  if (UIIsName(tag, "left")) return &mFrames[state].left;
  if (UIIsName(tag, "middle") || UIIsName(tag, "center")) return &mFrames[state].middle;
  if (UIIsName(tag, "right")) return &mFrames[state].right;
  return nullptr;
}

bool UITextEdit::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  const char16_t* text = value != nullptr ? value : u"";
  float v = 0.0f;
  if (context.GetDepth() == 0) {
    if (UIIsName(name, "prompt")) {
      mPrompt = BLWString(text);
    } else if (UIIsName(name, "font")) {
      mFont = BLWString(text);
    } else if (UIIsName(name, "textColor")) {
      mTextColour = Colour(text);
    } else if (UIIsName(name, "textHeight")) {
      if (!ReadFloat(name, value, v)) return false;
      if (v < 0.0f) {
        LogPrintf("?%s '%s': Invalid textHeight %f", GetTypeName(), GetId().Text(), v);
        return false;
      }
      mTextHeight = v;
    } else if (UIIsName(name, "charSpaceH")) {
      return ReadFloat(name, value, mCharSpacing);
    } else if (UIIsName(name, "textHAlign")) {
      mHAlign = ParseAlignment(value);
    } else if (UIIsName(name, "textVAlign")) {
      mVAlign = ParseAlignment(value);
    } else if (UIIsName(name, "textMarginLeft")) {
      return ReadFloat(name, value, mMarginLeft);
    } else if (UIIsName(name, "textMarginTop")) {
      return ReadFloat(name, value, mMarginTop);
    } else if (UIIsName(name, "textMarginRight")) {
      return ReadFloat(name, value, mMarginRight);
    } else if (UIIsName(name, "textMarginBottom")) {
      return ReadFloat(name, value, mMarginBottom);
    } else if (UIIsName(name, "textMarginX")) {
      if (!ReadFloat(name, value, v)) return false;
      // This sets both sides, so where textMarginLeft or textMarginRight is given as well, the
      // attribute processed last wins.
      mMarginLeft = mMarginRight = v;
    } else if (UIIsName(name, "textMarginY")) {
      if (!ReadFloat(name, value, v)) return false;
      mMarginTop = mMarginBottom = v;
    } else if (UIIsName(name, "maxtextlength")) {
      // 0 means no limit: OnChar and SetMaxTextLength compare lengths only when mMaxLength is
      // above 0.
      return ReadIntInRange(name, value, 0, kMaxTextLength, mMaxLength);
    } else if (UIIsName(name, "tabbing")) {
      mTabbing = ParseBool(value);
    } else if (UIIsName(name, "cursorimage")) {
      if (!ReadBitmap(text, mCursorImage)) return false;
    } else if (UIIsName(name, "cursorcolor")) {
      mCursorColour = Colour(text);
    } else if (UIIsName(name, "cursorwidth") || UIIsName(name, "cursorheight")) {
      const bool width = UIIsName(name, "cursorwidth");
      if (!ReadFloat(name, value, v)) return false;
      // A given size is at least 1, which leaves the negative default free to mean "not set";
      // Initialize then takes the texture's size.
      if (v < 1.0f) {
        LogPrintf(width ? "?%s '%s': Invalid cursorWidth %f" : "?%s '%s': Invalid cursorHeight %f", GetTypeName(),
                  GetId().Text(), v);
        return false;
      }
      (width ? mCursorWidth : mCursorHeight) = v;
    } else {
      return UISelectable::ProcessAttribute(context, name, value);
    }
    return true;
  }
  if (context.GetDepth() == 1) {
    const int state = StateFromName(context.GetInnermost());
    if (state >= 0 && UIIsName(name, "image")) {
      return ReadBitmap(text, mFrames[state].image);
    }
    if (state >= 0 && UIIsName(name, "imagecolor")) {
      mFrames[state].colour = Colour(text);
      return true;
    }
    return UISelectable::ProcessAttribute(context, name, value);
  }
  if (context.GetDepth() == 2)
    if (Part* part = PartOf(StateFromName(context.GetOuter()), context.GetInnermost())) {
      // The return value of ProcessPieceAttribute says whether the name belongs to a piece, while
      // ok says whether its value could be used. Names it does not know go on to the base class.
      bool ok = true;
      if (ProcessPieceAttribute(*part, name, value, ok)) return ok;
    }
  return UISelectable::ProcessAttribute(context, name, value);
}

bool UITextEdit::AcceptSubNode(UILoadContext& context) {
  if (context.GetDepth() == 1 && StateFromName(context.GetInnermost()) >= 0) return true;
  if (context.GetDepth() == 2 && StateFromName(context.GetOuter()) >= 0 && IsPartName(context.GetInnermost()))
    return true;
  return UISelectable::AcceptSubNode(context);
}

bool UITextEdit::Validate(const XmlElement& element) {
  if (!UISelectable::Validate(element)) return false;
  if (mFont.IsEmpty()) {
    LogPrintf("?%s '%s': No font defined", GetTypeName(), GetId().Text());
    return false;
  }
  if (mCursorImage == nullptr) {
    LogPrintf("?%s '%s': No cursor image specified", GetTypeName(), GetId().Text());
    return false;
  }
  return true;
}

bool UITextEdit::Initialize() {
  // A negative width or height means "not set" and is taken from the normal background's texture,
  // each axis on its own: a width of 200 and a height of -1 with a 256 by 32 texture give 200 by
  // 32. This has to come before W and H, which size the pieces and the masks.
  if (VBitmap* background = mFrames[UIS_NORMAL].image) {
    float w = 0.0f, h = 0.0f;
    background->GetTextureSize(w, h);
    if (GetWidth() < 0.0f) mTransform.SetClip(mTransform.GetClipX(), mTransform.GetClipY(), w, GetHeight());
    if (GetHeight() < 0.0f) mTransform.SetClip(mTransform.GetClipX(), mTransform.GetClipY(), GetWidth(), h);
  }
  const float W = GetWidth(), H = GetHeight();
  for (int state = 0; state < 4; ++state) {
    Frame& f = mFrames[state];
    if (f.image != nullptr) f.image->SetImageSize(W, H);
    if (f.colour.IsZero()) f.colour = mFrames[UIS_NORMAL].colour;
    for (Part* p : {&f.left, &f.right, &f.middle}) SizePiece(*p);
    // An end piece narrows the middle's mask area only if it has both an image and a mask. With W
    // at 200, a masked left piece of 20 and an unmasked right piece of 30, the middle area starts
    // at 20 and is 180 wide.
    const float l = f.left.image != nullptr && !f.left.mask.IsEmpty() ? f.left.width : 0.0f;
    const float r = f.right.image != nullptr && !f.right.mask.IsEmpty() ? f.right.width : 0.0f;
    struct Area {
      const Part* part;
      float x, w;
    } areas[3] = {
        {&f.left, 0.0f, f.left.width}, {&f.right, W - f.right.width, f.right.width}, {&f.middle, l, W - l - r}};
    for (const Area& a : areas) {
      if (a.part->image == nullptr || a.part->mask.IsEmpty()) continue;
      auto mask = std::make_shared<UIActivationMask>();
      if (!mask->Load(a.part->mask.Text(), a.w, H, a.x, 0.0f, a.w, H)) return false;
      mMaskSets[state].masks.push_back(mask);
    }
  }
  if (mCursorImage != nullptr) {
    float w = 0.0f, h = 0.0f;
    mCursorImage->GetTextureSize(w, h);
    if (mCursorWidth < 0.0f) mCursorWidth = w;
    if (mCursorHeight < 0.0f) mCursorHeight = h;
    mCursorImage->SetImageSize(mCursorWidth, mCursorHeight);
  }
  BuildDisplay();
  return UISelectable::Initialize();
}

// --- the text ---

void UITextEdit::ApplyForbidden() {
  if (!mForbidden.IsEmpty()) mText.ReplaceAny(mForbidden.Text(), mReplacement);
}

// Adds exactly one display character for each character of mText, masked or not, so index i of
// mText is found at mPrompt.Length() + 1 + i in mDisplay; the 1 is the marker that starts the
// literal part. With the prompt "Name: " and the text "Bob", index 2 lies at 6 + 1 + 2 = 9.
// CaretPosition and PlaceCaret depend on this mapping.
void UITextEdit::BuildDisplay() {
  BLWString shown(u"");
  const int length = mText.Length();
  for (int i = 0; i < length; ++i) {
    // A control character would be a code of the text drawing (U+001C ends the literal part).
    const char16_t c = mMasked ? u'*' : (mText[i] < 32 ? mReplacement : mText[i]);
    const char16_t one[2] = {c, 0};
    shown += one;
  }
  const char16_t literal[2] = {kLiteral, 0};
  mDisplay = mPrompt + literal + shown;
}

// Text equal to the current one changes nothing, not even the blinking. Otherwise the caret keeps
// its index as far as the new length allows: a caret at 8 goes to 3 when the text becomes "abc".
void UITextEdit::SetText(const BLWString& text) {
  if (UISameText(text, mText)) return;
  mText = text.Text();
  ApplyForbidden();
  BuildDisplay();
  PlaceCaret(mCaret);
}

void UITextEdit::SetTextID(const BLWString& id) {
  StringsMetaList* strings = StringsMetaList::GetInstance();
  // Without string tables the id itself becomes the text.
  SetText(strings != nullptr ? strings->GetString(id.Text()) : id);
}

void UITextEdit::SetPrompt(const BLWString& prompt) {
  mPrompt = prompt.Text();
  BuildDisplay();
  PlaceCaret(mCaret);
}

void UITextEdit::SetForbiddenChars(const BLWString& set) {
  mForbidden = set.Text();
  ApplyForbidden();
  BuildDisplay();
  PlaceCaret(mCaret);
}

void UITextEdit::SetMaxTextLength(int length) {
  mMaxLength = length > 0 ? length : 0;
  // A lower limit cuts a longer text at once: with a limit of 3, "abcde" becomes "abc" and a caret
  // at 5 moves to 3.
  if (mMaxLength > 0 && mText.Length() > mMaxLength) {
    mText = mText.Left(mMaxLength);
    BuildDisplay();
    PlaceCaret(mCaret);
  }
}

void UITextEdit::SetMasked(bool masked) {
  mMasked = masked;
  BuildDisplay();
  PlaceCaret(mCaret);
}

void UITextEdit::TextChanged() {
  if (UIManager* manager = UIManager::GetExisting()) manager->PostEvent(UIEvent(UIE_TEXTCHANGED, this));
}

// --- the caret ---

float UITextEdit::PrepareFont() const {
  TextManager* text = TextManager::GetInstance();
  if (text == nullptr) return 0.0f;
  text->SetFont(mFont);
  text->SetTextScale(UIScreenHeight() * mTextHeight / 768.0f);
  text->SetCharSpacing(mCharSpacing);
  return ScreenToVirtualY(text->GetTextHeight());
}

void UITextEdit::CaretPosition(int index, float& x, float& y) const {
  TextManager* text = TextManager::GetInstance();
  const float h = PrepareFont();
  if (text == nullptr) {
    x = mMarginLeft + mScroll;
    y = mMarginTop;
    return;
  }
  // The whole display text is aligned first, and the caret is then offset by the width of what
  // stands before it. The prefix alone would not do, because the aligned start can depend on the
  // full width.
  float w = ScreenToVirtualX(text->GetTextWidth(mDisplay));
  float ox = mMarginLeft, oy = mMarginTop, th = h;
  UIAlign(ox, oy, w, th, GetWidth() - mMarginLeft - mMarginRight, GetHeight() - mMarginTop - mMarginBottom, mHAlign,
          mVAlign);
  const float pw = ScreenToVirtualX(text->GetTextWidth(mDisplay.Left(mPrompt.Length() + 1 + index)));
  x = ox + mScroll + pw;
  if (pw > 0.0f) x += ScreenToVirtualX(text->GetSpacingPixels());
  y = oy;
}

float UITextEdit::GraphicsTime() const {
  if (Timer* timer = GetGFXTimer()) return static_cast<float>(timer->GetTicks()) / 1000.0f;
  UIManager* manager = UIManager::GetExisting();
  return manager != nullptr ? manager->GetTime() : 0.0f;
}

void UITextEdit::SetCaret(int index) {
  index = std::clamp(index, 0, mText.Length());
  // An unchanged index keeps the blink and the scroll as they are. Code that has edited the text
  // calls PlaceCaret instead, since the same index can then lie at another position.
  if (index == mCaret) return;
  PlaceCaret(index);
}

void UITextEdit::PlaceCaret(int index) {
  mCaret = std::clamp(index, 0, mText.Length());
  // Restarting the blink here keeps the caret visible right after each move or typed character.
  // Render subtracts this from GraphicsTime too, so both times come from the same source.
  mBlinkStart = GraphicsTime();
  CaretPosition(mCaret, mCaretX, mCaretY);
  const float h = PrepareFont();
  // Keeps one text height free to the left of the caret, so that some of the text before it stays
  // in view. With a left margin of 4, h at 20 and mCaretX at 10, the scroll grows by 14 and the
  // caret moves to 24.
  if (mCaretX < mMarginLeft + h) {
    mScroll += mMarginLeft + h - mCaretX;
    mCaretX = mMarginLeft + h;
  }
  // The room kept on the right is the width of the character at the caret or one text height,
  // whichever is larger; at the end of the text the height alone counts. With right at 190,
  // mCaretX at 185 and c at 20, the scroll drops by 15 and the caret lands at 170. Coming after
  // the left check, this one wins in a field too narrow for both.
  float c = h;
  if (TextManager* text = TextManager::GetInstance()) {
    const int at = mPrompt.Length() + 1 + mCaret;
    if (at < mDisplay.Length()) c = std::max(h, ScreenToVirtualX(text->GetTextWidth(mDisplay.Mid(at, 1))));
  }
  const float right = GetWidth() - mMarginRight;
  if (mCaretX + c > right) {
    mScroll -= mCaretX + c - right;
    mCaretX = right - c;
  }
  if (mHAlign == 0) {
    // With alignment 0 the scroll never stays above 0, which undoes the left check while nothing
    // is scrolled out: a scroll of 14 gained there is dropped and the caret goes from 24 back to
    // 10.
    if (mScroll > 0.0f) {
      mCaretX -= mScroll;
      mScroll = 0.0f;
    }
  } else if (mHAlign == 2) {
    // k is the width at which Render draws the cursor image, scaled to the text height, and with
    // alignment 2 the scroll may not fall below -k. For a 2 by 20 cursor and h at 30, k is 3, so a
    // scroll of -10 becomes -3 and the caret moves right by 7.
    const float k = mCursorHeight > 0.0f ? mCursorWidth / mCursorHeight * h : 0.0f;
    if (mScroll + k < 0.0f) {
      mCaretX -= mScroll + k;
      mScroll = -k;
    }
  }
}

// --- input ---

void UITextEdit::BeginInput() {
  if (mSleeping) return;
  if (UIManager* manager = UIManager::GetExisting()) manager->BeginTextInput(this);
  // Input starts with the caret at 0, so callers that want it elsewhere, such as OnButtonDown and
  // RestoreEditState, have to place it afterwards.
  PlaceCaret(0);
  mEditing = true;
}

void UITextEdit::EndInput() {
  if (UIManager* manager = UIManager::GetExisting()) manager->EndTextInput(this);
  // The text returns to its unscrolled place once editing is over.
  mScroll = 0.0f;
  mEditing = false;
}

void UITextEdit::SaveEditState(UITextEditState& state) const {
  state.text = mText.Text();
  state.caret = mCaret;
  state.replaceOnType = mReplaceOnType;
  state.editing = mEditing;
}

void UITextEdit::RestoreEditState(const UITextEditState& state) {
  // Beginning input resets the caret and ending it resets the scroll, so this step comes first.
  // The caret is restored last, because PlaceCaret clamps it to the restored text and measures the
  // rebuilt display.
  if (!state.editing)
    EndInput();
  else
    BeginInput();
  mText = state.text.Text();
  mReplaceOnType = state.replaceOnType;
  BuildDisplay();
  PlaceCaret(state.caret);
}

// Render touches only the images of the current state and the normal ones it falls back on, so
// those of the state being left have to be hidden before the change.
void UITextEdit::OnStateChanging() { HideFrames(); }

void UITextEdit::OnStateChanged(int oldState) {
  if (mState == UIS_PRESSED && !mSleeping) BeginInput();
  UISelectable::OnStateChanged(oldState);
}

void UITextEdit::OnButtonDown(int button) {
  // The press can begin input, which puts the caret at 0, so the search for the clicked place has
  // to follow it.
  Press(button);
  UIManager* manager = UIManager::GetExisting();
  if (manager == nullptr) return;
  float mx, my, px, py;
  manager->GetCursorPosition(mx, my);
  UITransform t;
  GetScreenTransform(t);
  t.InverseTransformPoint(mx, my, px, py);
  int best = 0;
  float bestDistance = 0.0f;
  // The pointer is now in the element's own coordinates, as are the results of CaretPosition, and
  // the nearest of the Length() + 1 caret places wins; at equal distance the lower index stays.
  // With places at 10, 18 and 26 and px at 21, index 1 is chosen.
  for (int i = 0; i <= mText.Length(); ++i) {
    float x, y;
    CaretPosition(i, x, y);
    const float d = std::fabs(x - px);
    if (i == 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  SetCaret(best);
}

void UITextEdit::OnButtonUp(int) { Release(0); }

void UITextEdit::OnOtherPressed(UIElement*) { EndInput(); }

void UITextEdit::OnChar(unsigned character) {
  // The first input replaces the whole text. Clearing comes before the length test, so an edit
  // that is already full can still take the new character.
  if (mReplaceOnType) {
    SetText(BLWString(u""));
    mReplaceOnType = false;
  }
  if (character < 32 || character > 0xFFFF) return;
  if (mMaxLength > 0 && mText.Length() >= mMaxLength) return;
  const char16_t c = static_cast<char16_t>(character);
  // A forbidden character that is typed is dropped, whereas SetText turns it into mReplacement.
  if (mForbidden.Find(c) >= 0) return;
  const char16_t one[2] = {c, 0};
  mText.Insert(one, mCaret);
  BuildDisplay();
  PlaceCaret(mCaret + 1);
  TextChanged();
}

void UITextEdit::OnKeyDown(int key) {
  switch (key) {
    case kBackspace:
      if (mCaret > 0) {
        mText.Erase(mCaret - 1, 1);
        BuildDisplay();
        PlaceCaret(mCaret - 1);
        mReplaceOnType = false;
        TextChanged();
        return;
      }
      // At index 0, where BeginInput puts the caret, Backspace has nothing to its left to erase;
      // it clears the whole text instead while mReplaceOnType is still set.
      if (mReplaceOnType) SetText(BLWString(u""));
      mReplaceOnType = false;
      return;
    case kTab:
      if (mTabbing)
        if (UIManager* manager = UIManager::GetExisting()) {
          manager->SetFocus(this);
          InputManager* input = InputManager::GetExisting();
          if (input != nullptr && input->IsKeyDown(0x10))
            manager->SelectPrevControl();
          else
            manager->SelectNextControl();
        }
      return;
    case kEnter:
      Release(0);
      if (UIManager* manager = UIManager::GetExisting()) manager->PostEvent(UIEvent(UIE_ENTER, this));
      return;
    case kEscape:
      Release(0);
      if (UIManager* manager = UIManager::GetExisting()) manager->PostEvent(UIEvent(UIE_ESCAPE, this));
      return;
    case kEnd:
      SetCaret(mText.Length());
      mReplaceOnType = false;
      return;
    case kHome:
      SetCaret(0);
      mReplaceOnType = false;
      return;
    case kLeft:
      SetCaret(mCaret - 1);
      mReplaceOnType = false;
      return;
    case kRight:
      SetCaret(mCaret + 1);
      mReplaceOnType = false;
      return;
    case kDelete:
      mReplaceOnType = false;
      if (mCaret < mText.Length()) {
        mText.Erase(mCaret, 1);
        BuildDisplay();
        PlaceCaret(mCaret);
        TextChanged();
      }
      return;
    default: return;
  }
}

// --- drawing ---

void UITextEdit::HideFrames() {
  for (Frame& f : mFrames)
    for (VBitmap* image : {f.image, f.left.image, f.middle.image, f.right.image})
      if (image != nullptr) image->SetVisible(false);
}

void UITextEdit::HideVisuals() {
  if (mCursorImage != nullptr) mCursorImage->SetVisible(false);
  HideFrames();
  if (mEditing) EndInput();
}

int UITextEdit::Render(const UITransform& parent, int order) {
  if (mSleeping) return order;
  UITransform t = mTransform;
  t.Combine(parent);
  const float h = PrepareFont();
  // The caret shows for the first 0.4 seconds of every 0.75, counted from its last placement:
  // after 1.0 seconds the remainder is 0.25 and it shows, after 1.2 it is 0.45 and it is hidden.
  const float blink = std::fmod(GraphicsTime() - mBlinkStart, 0.75f);
  if (mEditing && mCursorImage != nullptr && blink <= 0.4f) {
    const float w = mCursorHeight > 0.0f ? h * mCursorWidth / mCursorHeight : h;
    mCursorImage->SetOrder(order);
    t.DrawBitmap(mCursorImage, mCaretX, mCaretY, w, h, mCursorColour, false);
    ++order;
  } else if (mCursorImage != nullptr) {
    mCursorImage->SetVisible(false);
  }
  const float W = GetWidth(), H = GetHeight();
  UITransform box = mTransform;
  box.SetClip(mMarginLeft, mMarginTop, W - mMarginLeft - mMarginRight, H - mMarginTop - mMarginBottom);
  box.Combine(parent);
  // Only the text needs this shift. mCaretX already contains mScroll, so the caret is drawn with t
  // instead.
  box.Translate(mScroll, 0.0f);
  box.DrawText(mDisplay, mFont, mTextHeight, mCharSpacing, 0.0f, mTextColour, order, mMarginLeft, mMarginTop,
               W - mMarginLeft - mMarginRight, H - mMarginTop - mMarginBottom, mHAlign, mVAlign);
  ++order;
  // A state lacking an image borrows the normal one, piece by piece, but it is drawn in the
  // state's own colour.
  const Frame& own = mFrames[mState];
  const Frame& normal = mFrames[UIS_NORMAL];
  const Part& left = own.left.image != nullptr ? own.left : normal.left;
  const Part& middle = own.middle.image != nullptr ? own.middle : normal.middle;
  const Part& right = own.right.image != nullptr ? own.right : normal.right;
  VBitmap* background = own.image != nullptr ? own.image : normal.image;
  const float lw = left.image != nullptr ? left.width : 0.0f, rw = right.image != nullptr ? right.width : 0.0f;
  // Missing images use up no order number. Starting at 10 with the caret showing, three pieces and
  // a background, the caret gets 10, the text 11, the pieces 12 to 14 and the background 15, and
  // Render returns 16.
  auto draw = [&](VBitmap* image, float x, float y, float w, float hh) {
    if (image == nullptr) return;
    image->SetOrder(order);
    t.DrawBitmap(image, x, y, w, hh, own.colour, false);
    ++order;
  };
  draw(left.image, 0.0f, 0.0f, left.width, H);
  draw(right.image, W - right.width, H - right.height, right.width, H);
  draw(middle.image, lw, 0.0f, W - lw - rw, H);
  draw(background, 0.0f, 0.0f, W, H);
  return order;
}
