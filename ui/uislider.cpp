/*
 * Loads, lays out and draws a slider, and turns mouse points into its value. ProcessAttribute
 * fills four tracks, one for each button state, and Initialize then replaces the sizes still
 * negative, which means not given, so it has to run before drawing or dragging. GetKnobCentre maps
 * the value to a place and SetValueFromPoint is its inverse; both use the same travel, the extent
 * less the knob's length along the axis. A press and a drag both end in SetValue, which clamps the
 * value and posts the event.
 */
#include "ui/uislider.h"

#include <algorithm>
#include <cmath>

#include "baselib/console/console.h"
#include "gfx/vbitmap.h"
#include "ui/uibitmaps.h"
#include "ui/uievent.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"

namespace {

// Both spellings name the same slot whatever the orientation is, so "top" in a horizontal slider
// still means its first end.
bool IsFirstName(const char16_t* tag) { return UIIsName(tag, "left") || UIIsName(tag, "top"); }
bool IsMiddleName(const char16_t* tag) { return UIIsName(tag, "middle") || UIIsName(tag, "center"); }
bool IsLastName(const char16_t* tag) { return UIIsName(tag, "right") || UIIsName(tag, "bottom"); }
bool IsPieceName(const char16_t* tag) { return IsFirstName(tag) || IsMiddleName(tag) || IsLastName(tag); }

}  // namespace

// Only the normal track starts with a colour. Initialize copies it to the states whose colour is
// still zero.
UISlider::UISlider() { mTracks[UIS_NORMAL].colour = UIRgba(255, 255, 255); }

UISlider::~UISlider() {
  for (Track& t : mTracks) {
    UIReleaseBitmap(t.background);
    UIReleaseBitmap(t.first.image);
    UIReleaseBitmap(t.middle.image);
    UIReleaseBitmap(t.last.image);
  }
}

bool UISlider::IsOwnStateSubTag(const char16_t* tag) const { return IsPieceName(tag); }

// The pointer leads into mTracks, so what is written through it changes the slider itself. A state
// outside 0 to 3 gives null before the array is indexed.
UISlider::Piece* UISlider::PieceOf(int state, const char16_t* tag) {
  if (state < 0 || state > 3) return nullptr;
  if (IsFirstName(tag)) return &mTracks[state].first;
  if (IsMiddleName(tag)) return &mTracks[state].middle;
  if (IsLastName(tag)) return &mTracks[state].last;
  return nullptr;
}

// The depth tells where the attribute stands: 0 is the slider's own tag, 1 a state tag, 2 a piece
// tag inside a state tag. Names not known at a level go on to a base class; a known name with a
// bad value returns false.
bool UISlider::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  const char16_t* text = value != nullptr ? value : u"";
  float v = 0.0f;
  if (context.GetDepth() == 0) {
    if (UIIsName(name, "extent")) {
      if (!ReadFloat(name, value, v)) return false;
      // Zero and negative values are refused because a negative extent marks one not given, which
      // Initialize replaces by the track's length.
      if (v <= 0.0f) {
        LogPrintf("?%s '%s': Invalid extent %f", GetTypeName(), GetId().Text(), v);
        return false;
      }
      mExtent = v;
      return true;
    }
    if (UIIsName(name, "orientation")) {
      if (UIIsName(text, "horizontal") || UIIsName(text, "horiz") || UIIsName(text, "h")) {
        mOrientation = 0;
      } else if (UIIsName(text, "vertical") || UIIsName(text, "vert") || UIIsName(text, "v")) {
        mOrientation = 1;
      } else {
        LogPrintf("?%s '%s': Invalid orientation '%S'", GetTypeName(), GetId().Text(), text);
        return false;
      }
      return true;
    }
    // The size is stored twice. The working copy may later be filled in by Initialize or changed
    // by SetKnobSize, while the given copy stays negative unless the attribute was present.
    if (UIIsName(name, "knobWidth") || UIIsName(name, "knobHeight")) {
      if (!ReadFloat(name, value, v)) return false;
      const bool width = UIIsName(name, "knobWidth");
      if (v <= 0.0f) {
        LogPrintf(width ? "?%s '%s': Invalid knob width %f" : "?%s '%s': Invalid knob height %f", GetTypeName(),
                  GetId().Text(), v);
        return false;
      }
      (width ? mKnobWidth : mKnobHeight) = v;
      (width ? mGivenKnobWidth : mGivenKnobHeight) = v;
      return true;
    }
    if (UIIsName(name, "minknobsize")) {
      if (!ReadFloat(name, value, v)) return false;
      // This minimum acts in SetKnobSize alone: with the default of 8, a knobWidth of 4 stays 4
      // until SetKnobSize is called.
      if (v < 1.0f) {
        LogPrintf("?%s '%s': Invalid minKnobSize %f", GetTypeName(), GetId().Text(), v);
        return false;
      }
      mMinKnobSize = v;
      return true;
    }
    return UIGeneralButton::ProcessAttribute(context, name, value);
  }
  // In a state tag the state is the innermost name; in a piece tag it is the name around it.
  const int state = StateFromName(context.GetDepth() == 1 ? context.GetInnermost() : context.GetOuter());
  if (context.GetDepth() == 1 && state >= 0) {
    if (UIIsName(name, "background")) {
      return ReadBitmap(text, mTracks[state].background);
    }
    if (UIIsName(name, "backgroundcolor")) {
      mTracks[state].colour = Colour(text);
      return true;
    }
    return UIGeneralButton::ProcessAttribute(context, name, value);
  }
  if (context.GetDepth() == 2 && state >= 0)
    if (Piece* piece = PieceOf(state, context.GetInnermost())) {
      // The return value says whether the piece knows the name, and ok whether its value was good.
      // Only unknown names are passed on to the button.
      bool ok = true;
      if (ProcessPieceAttribute(*piece, name, value, ok)) return ok;
      return UIGeneralButton::ProcessAttribute(context, name, value);
    }
  // Attributes of any other sub-tag (the blinking one too) are not the slider's.
  return UIBase::ProcessAttribute(context, name, value);
}

bool UISlider::AcceptSubNode(UILoadContext& context) {
  if (context.GetDepth() == 1 && StateFromName(context.GetInnermost()) >= 0) return true;
  if (context.GetDepth() == 2 && StateFromName(context.GetOuter()) >= 0 && IsPieceName(context.GetInnermost()))
    return true;
  return UIGeneralButton::AcceptSubNode(context);
}

bool UISlider::Initialize() {
  const Track& normal = mTracks[UIS_NORMAL];
  // Only the normal background gives a missing size. Each call sets one side and passes the other
  // unchanged, so a 200 x 20 background fills both sides when neither was given.
  if (normal.background != nullptr) {
    float w = 0.0f, h = 0.0f;
    normal.background->GetTextureSize(w, h);
    if (GetWidth() < 0.0f) mTransform.SetClip(mTransform.GetClipX(), mTransform.GetClipY(), w, GetHeight());
    if (GetHeight() < 0.0f) mTransform.SetClip(mTransform.GetClipX(), mTransform.GetClipY(), GetWidth(), h);
  }
  const float W = GetWidth(), H = GetHeight();
  for (int state = 0; state < 4; ++state) {
    Track& t = mTracks[state];
    if (t.background != nullptr) t.background->SetImageSize(W, H);
    // A zero colour counts as not given, so a single state cannot be set to zero while the normal
    // one differs.
    if (t.colour.IsZero()) t.colour = mTracks[UIS_NORMAL].colour;
    // The pieces need their sizes before the mask areas below are worked out from them.
    for (Piece* p : {&t.first, &t.last, &t.middle}) SizePiece(*p);
    // Only an end with a mask of its own takes room from the middle's mask. With W = 200, a masked
    // first end 16 wide and a last end without a mask, the middle's mask starts at 16 and is 184
    // wide.
    const bool firstMask = t.first.image != nullptr && !t.first.mask.IsEmpty();
    const bool lastMask = t.last.image != nullptr && !t.last.mask.IsEmpty();
    const float w1 = firstMask && !IsVertical() ? t.first.width : 0.0f;
    const float h1 = firstMask && IsVertical() ? t.first.height : 0.0f;
    const float w2 = lastMask && !IsVertical() ? t.last.width : 0.0f;
    const float h2 = lastMask && IsVertical() ? t.last.height : 0.0f;
    struct Area {
      const Piece* piece;
      float x, y, w, h;
    } areas[3] = {{&t.first, 0.0f, 0.0f, t.first.width, t.first.height},
                  {&t.last, W - t.last.width, H - t.last.height, t.last.width, t.last.height},
                  {&t.middle, w1, h1, W - w1 - w2, H - h1 - h2}};
    for (const Area& a : areas) {
      if (a.piece->image == nullptr || a.piece->mask.IsEmpty()) continue;
      auto mask = std::make_shared<UIActivationMask>();
      if (!mask->Load(a.piece->mask.Text(), a.w, a.h, a.x, a.y, a.w, a.h)) return false;
      mMaskSets[state].masks.push_back(mask);
    }
  }
  // Without a knob image the size across the axis falls back to the track's, but the size along
  // the axis has to be given. A horizontal slider thus gets H as its knob height and fails without
  // knobWidth.
  float kw = 0.0f, kh = 0.0f;
  const bool knobImage = GetNormalImageSize(kw, kh);
  if (mKnobWidth < 0.0f) {
    if (knobImage) {
      mKnobWidth = kw;
    } else if (IsVertical()) {
      mKnobWidth = W;
    } else {
      LogPrintf("?%s '%s': Explicit knob width required", GetTypeName(), GetId().Text());
      return false;
    }
  }
  if (mKnobHeight < 0.0f) {
    if (knobImage) {
      mKnobHeight = kh;
    } else if (!IsVertical()) {
      mKnobHeight = H;
    } else {
      LogPrintf("?%s '%s': Explicit knob height required", GetTypeName(), GetId().Text());
      return false;
    }
  }
  if (mExtent < 0.0f) mExtent = IsVertical() ? H : W;
  if (!UIGeneralButton::Initialize()) return false;
  // The images get the sizes as given in the attributes, not the fallbacks worked out above.
  for (int state = 0; state < 4; ++state)
    if (VBitmap* image = mRecords[state].image) image->SetImageSize(mGivenKnobWidth, mGivenKnobHeight);
  return true;
}

// The travel is centred on the element. With a width and extent of 200 and a knob 20 wide the
// travel is 180, so value 0 puts the centre at 10 and value 1 at 190, the knob's edges just
// meeting the ends.
void UISlider::GetKnobCentre(float& x, float& y) const {
  const float length = mExtent - (IsVertical() ? mKnobHeight : mKnobWidth);
  if (IsVertical()) {
    x = GetWidth() * 0.5f;
    y = (mValue - 0.5f) * length + GetHeight() * 0.5f;
  } else {
    x = (mValue - 0.5f) * length + GetWidth() * 0.5f;
    y = GetHeight() * 0.5f;
  }
}

// All four tracks are hidden, not just the current one, since Render may have borrowed pieces from
// the normal track.
void UISlider::HideTrack() {
  for (Track& t : mTracks)
    for (VBitmap* image : {t.background, t.first.image, t.middle.image, t.last.image})
      if (image != nullptr) image->SetVisible(false);
}

void UISlider::HideVisuals() {
  UIGeneralButton::HideVisuals();
  HideTrack();
}

// The track of the state that goes may differ from the next one's.
void UISlider::OnStateChanging() {
  UIGeneralButton::OnStateChanging();
  HideTrack();
}

// The order number grows from the knob through the ends and the middle to the background, which
// lies behind them all. The return value is the next free number.
int UISlider::Render(const UITransform& parent, int order) {
  if (mSleeping) return order;
  float cx, cy;
  GetKnobCentre(cx, cy);
  UIButtonStateRecord& knob = mRecords[mState];
  order = DrawState(knob, parent, order, cx - mKnobWidth * 0.5f, cy - mKnobHeight * 0.5f, mKnobWidth, mKnobHeight);
  UITransform t = mTransform;
  t.Combine(parent);
  const Track& own = mTracks[mState];
  const Track& normal = mTracks[UIS_NORMAL];
  // The fallback works piece by piece, so a state may replace just one end and keep the rest of
  // the normal track. The colour is always the state's own.
  const Piece& first = own.first.image != nullptr ? own.first : normal.first;
  const Piece& middle = own.middle.image != nullptr ? own.middle : normal.middle;
  const Piece& last = own.last.image != nullptr ? own.last : normal.last;
  VBitmap* background = own.background != nullptr ? own.background : normal.background;
  const float W = GetWidth(), H = GetHeight();
  // A missing end counts as zero, so the middle fills its place: with W = 200, a first end of 16
  // and no last end, it runs from 16 to 200.
  const float fw = first.image != nullptr ? first.width : 0.0f, fh = first.image != nullptr ? first.height : 0.0f;
  const float lw = last.image != nullptr ? last.width : 0.0f, lh = last.image != nullptr ? last.height : 0.0f;
  // A missing image uses up no order number.
  auto draw = [&](VBitmap* image, float x, float y, float w, float h) {
    if (image == nullptr) return;
    image->SetOrder(order);
    t.DrawBitmap(image, x, y, w, h, own.colour, false);
    ++order;
  };
  draw(first.image, 0.0f, 0.0f, first.width, first.height);
  draw(last.image, W - lw, H - lh, last.width, last.height);
  if (IsVertical())
    draw(middle.image, 0.0f, fh, W, H - fh - lh);
  else
    draw(middle.image, fw, 0.0f, W - fw - lw, H);
  draw(background, 0.0f, 0.0f, W, H);
  return order;
}

void UISlider::SetValue(float value) {
  // NaN would pass the clamp and differ from every stored value, itself included, so it is dropped
  // here. Infinities are ignored too, not clamped.
  if (!std::isfinite(value)) return;
  value = std::clamp(value, 0.0f, 1.0f);
  // The comparison follows the clamp, so dragging on beyond an end posts no further events.
  if (value == mValue) return;
  mValue = value;
  if (UIManager* manager = UIManager::GetExisting()) manager->PostEvent(UIEvent(UIE_VALUECHANGED, this));
}

// The value stays and no event is posted, though the knob's centre may move. With an extent of 200
// a fraction of 0.25 gives 50, and 0.01 gives the minimum, 8 by default, instead of 2.
void UISlider::SetKnobSize(float fraction) {
  const float length = std::max(mMinKnobSize, mExtent * fraction);
  if (IsVertical())
    mKnobHeight = length;
  else
    mKnobWidth = length;
}

void UISlider::SetValueFromPoint(float x, float y) {
  const float length = mExtent - (IsVertical() ? mKnobHeight : mKnobWidth);
  // A knob that fills the extent has no travel. The value then stays, and the division below is
  // avoided.
  if (length < 0.001f) return;
  UITransform t;
  GetScreenTransform(t);
  float px, py;
  // The value is worked out in the slider's own coordinates. With a width of 200, a travel of 180
  // and no grab offset, a point at 145 gives (145 - 100) / 180 + 0.5 = 0.75.
  t.InverseTransformPoint(x, y, px, py);
  if (IsVertical())
    SetValue((mGrabY + py - GetHeight() * 0.5f) / length + 0.5f);
  else
    SetValue((mGrabX + px - GetWidth() * 0.5f) / length + 0.5f);
}

void UISlider::OnLeftButtonDown(float x, float y) {
  UITransform t;
  GetScreenTransform(t);
  float px, py, cx, cy;
  t.InverseTransformPoint(x, y, px, py);
  GetKnobCentre(cx, cy);
  // A press on the knob keeps the distance from the pointer to the centre, so the knob does not
  // jump: centre 100 and press 104 store -4, which leads back to 100. Elsewhere the offset is zero
  // and the centre goes to the point. Later drags use the same offset.
  if (std::fabs(px - cx) <= mKnobWidth * 0.5f && std::fabs(py - cy) <= mKnobHeight * 0.5f) {
    mGrabX = cx - px;
    mGrabY = cy - py;
  } else {
    mGrabX = mGrabY = 0.0f;
  }
  UIGeneralButton::OnLeftButtonDown(x, y);
  SetValueFromPoint(x, y);
}

void UISlider::OnDrag(float x, float y) { SetValueFromPoint(x, y); }
