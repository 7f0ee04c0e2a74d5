/*
 * Draws a button together with one of two records, one for the unchecked and one for the checked
 * state. ProcessAttribute fills the records from the "false" and "true" tags, Initialize completes
 * their sizes, and a press or SetChecked switches between them. Render keeps the placement of the
 * shown record and reuses it while it still holds, so code that alters mChecked or a record after
 * loading has to call Invalidate. Redraw and AppendPlacedTexts work from the text that Render
 * stored.
 */
#include "ui/uitogglebutton.h"

#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "gfx/vbitmap.h"
#include "ui/uibitmaps.h"
#include "ui/uiloadcontext.h"

UIToggleButton::~UIToggleButton() {
  UIReleaseBitmap(mFalse.image);
  UIReleaseBitmap(mTrue.image);
}

bool UIToggleButton::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  const bool isFalse = UIIsName(context.GetInnermost(), "false"), isTrue = UIIsName(context.GetInnermost(), "true");
  if (context.GetDepth() != 1 || (!isFalse && !isTrue)) return UIGeneralButton::ProcessAttribute(context, name, value);
  UICheckRecord& r = isTrue ? mTrue : mFalse;
  const char16_t* text = value != nullptr ? value : u"";
  float v = 0.0f;
  if (UIIsName(name, "image")) {
    // The new bitmap is fetched before the old one is released, so a failed load leaves the
    // record's image as it was.
    VBitmap* bitmap = UIGetBitmap(text);
    if (bitmap == nullptr) {
      LogPrintf("?Could not create bitmap '%S'", text);
      return false;
    }
    UIReleaseBitmap(r.image);
    r.image = bitmap;
  } else if (UIIsName(name, "imageColor")) {
    r.imageColour = Colour(text);
  } else if (UIIsName(name, "imagewidth")) {
    return ReadFloat(name, value, r.imageWidth);
  } else if (UIIsName(name, "imageHeight")) {
    return ReadFloat(name, value, r.imageHeight);
  } else if (UIIsName(name, "text")) {
    r.textId = BLWString(text);
    // The id is looked up once, at load time: textId keeps the id and text holds what is drawn.
    // Without string tables the id itself is drawn.
    StringsMetaList* strings = StringsMetaList::GetInstance();
    r.text = strings != nullptr ? strings->GetString(text) : BLWString(text);
  } else if (UIIsName(name, "font")) {
    r.font = BLWString(text);
  } else if (UIIsName(name, "textHeight")) {
    if (!ReadFloat(name, value, v)) return false;
    if (v < 0.001f) {
      LogPrintf("?Invalid textHeight %f in %s '%s'", v, GetTypeName(), GetId().Text());
      return false;
    }
    r.textHeight = v;
  } else if (UIIsName(name, "charSpaceH")) {
    return ReadFloat(name, value, r.charSpacing);
  } else if (UIIsName(name, "textColor")) {
    r.textColour = Colour(text);
  } else if (UIIsName(name, "textHAlign")) {
    r.hAlign = ParseAlignment(value);
  } else if (UIIsName(name, "textVAlign")) {
    r.vAlign = ParseAlignment(value);
  } else if (UIIsName(name, "textMarginX")) {
    if (!ReadFloat(name, value, v)) return false;
    r.marginLeft = r.marginRight = v;
  } else if (UIIsName(name, "textMarginY")) {
    if (!ReadFloat(name, value, v)) return false;
    r.marginTop = r.marginBottom = v;
  } else if (UIIsName(name, "textMarginLeft")) {
    return ReadFloat(name, value, r.marginLeft);
  } else if (UIIsName(name, "textMarginTop")) {
    return ReadFloat(name, value, r.marginTop);
  } else if (UIIsName(name, "textMarginRight")) {
    return ReadFloat(name, value, r.marginRight);
  } else if (UIIsName(name, "textMarginBottom")) {
    return ReadFloat(name, value, r.marginBottom);
  } else if (UIIsName(name, "x")) {
    return ReadFloat(name, value, r.x);
  } else if (UIIsName(name, "y")) {
    return ReadFloat(name, value, r.y);
  } else if (UIIsName(name, "width")) {
    return ReadFloat(name, value, r.width);
  } else if (UIIsName(name, "height")) {
    return ReadFloat(name, value, r.height);
  } else if (UIIsName(name, "skipDefaultPaint")) {
    r.skipDefaultPaint = ParseBool(value);
  } else {
    return UIElement::ProcessAttribute(context, name, value);
  }
  return true;
}

bool UIToggleButton::AcceptSubNode(UILoadContext& context) {
  if (context.GetDepth() == 1 &&
      (UIIsName(context.GetInnermost(), "false") || UIIsName(context.GetInnermost(), "true")))
    return true;
  return UIGeneralButton::AcceptSubNode(context);
}

bool UIToggleButton::Initialize() {
  // Sizes below 1 count as not set. The record's own size is completed first because the image
  // size falls back on it: in a 120 by 40 button, a record given only a width of 100 becomes 100
  // by 40, and so does its image.
  for (UICheckRecord* r : {&mFalse, &mTrue}) {
    if (r->width < 1.0f) r->width = GetWidth();
    if (r->height < 1.0f) r->height = GetHeight();
    if (r->imageWidth < 1.0f) r->imageWidth = r->width;
    if (r->imageHeight < 1.0f) r->imageHeight = r->height;
    if (r->image != nullptr) r->image->SetImageSize(r->imageWidth, r->imageHeight);
  }
  return UIGeneralButton::Initialize();
}

void UIToggleButton::ResetCheckRecord(UICheckRecord& r) {
  r.x = r.y = 0.0f;
  // -1 lies below the limit of 1 in Initialize, so these sizes count as not set again.
  r.width = r.height = -1.0f;
  UIReleaseBitmap(r.image);
  r.imageWidth = r.imageHeight = -1.0f;
  r.textHeight = 1.0f;
  r.charSpacing = 0.0f;
  r.hAlign = r.vAlign = 1;
  r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = 0.0f;
  r.skipDefaultPaint = false;
}

void UIToggleButton::ResetState() {
  UIGeneralButton::ResetState();
  Invalidate();
  ResetCheckRecord(mFalse);
  ResetCheckRecord(mTrue);
  mChecked = false;
}

void UIToggleButton::HideCheckImage() {
  UICheckRecord& shown = mChecked ? mTrue : mFalse;
  if (shown.image != nullptr) shown.image->SetVisible(false);
}

void UIToggleButton::SetChecked(bool checked) {
  // HideCheckImage picks the record by mChecked, so it has to run before the flag changes;
  // afterwards it would hide the new image and leave the old one visible.
  HideCheckImage();
  mChecked = checked;
  Invalidate();
}

void UIToggleButton::SetCheckImage(UICheckRecord& record, const BLWString& file) {
  // Names are compared in normalised form, and a match returns before Invalidate, so setting the
  // same file again forces no new placement.
  if (record.image != nullptr && record.image->GetName() == NormaliseBitmapName(file)) return;
  Invalidate();
  UIReleaseBitmap(record.image);
  if (!file.IsEmpty()) record.image = UIGetBitmap(file);
}

void UIToggleButton::HideVisuals() {
  UIGeneralButton::HideVisuals();
  // When Render reuses a placement it does not call DrawBitmap, so without this the image hidden
  // below would not be drawn again.
  Invalidate();
  if (mFalse.image != nullptr) mFalse.image->SetVisible(false);
  if (mTrue.image != nullptr) mTrue.image->SetVisible(false);
}

void UIToggleButton::OnButtonDown(int button) {
  if (button == 0) {
    HideCheckImage();
    // The flag flips before the base class handles the press, so whatever that sets off already
    // finds the new value.
    mChecked = !mChecked;
    Invalidate();
  }
  UIGeneralButton::OnButtonDown(button);
}

int UIToggleButton::Render(const UITransform& parent, int order) {
  if (mSleeping) return order;
  UICheckRecord& r = mChecked ? mTrue : mFalse;
  // A bitmap that is also held elsewhere can be moved or reordered there, so the placement is
  // reused only while this record has the sole reference.
  const bool own = CanStayPlaced() && (r.image == nullptr || r.image->GetRefCount() == 1);
  const bool placed = own && IsPlaced(parent, order);
  const int first = order;
  if (placed) {
    mPlacedCheckText.Draw();
    // Numbering goes on where the record's parts ended when they were placed: text at 5 and image
    // at 6 give 7, the same start RenderStates had then.
    order = mPlacedCheckEnd;
  } else {
    BeginPlacing();
    UITransform t = mTransform;
    t.Combine(parent);
    // A record without text or font skips DrawText, and AppendPlacedTexts would then still report
    // the text placed earlier.
    mPlacedCheckText.drawn = false;
    if (!r.text.IsEmpty() && !r.font.IsEmpty()) {
      t.DrawText(r.text, r.font, r.textHeight, r.charSpacing, 0.0f, r.textColour, order, r.marginLeft, r.marginTop,
                 GetWidth() - r.marginLeft - r.marginRight, GetHeight() - r.marginTop - r.marginBottom, r.hAlign,
                 r.vAlign, &mPlacedCheckText);
      ++order;
    }
    if (r.image != nullptr) {
      r.image->SetOrder(order);
      t.DrawBitmap(r.image, r.x, r.y, r.width, r.height, r.imageColour, false);
      ++order;
    }
    mPlacedCheckEnd = order;
  }
  int end = order;
  if (r.skipDefaultPaint)
    mChildDirty = false;
  else
    end = RenderStates(parent, order, placed);
  if (!placed) {
    Placed(parent, first, end);
    // CanStayPlaced is asked again because drawing may have changed its answer. If the placement
    // cannot be kept, the element is marked dirty for the next pass.
    if (!own || !CanStayPlaced()) mDirty = true;
  }
  return end;
}

void UIToggleButton::Redraw() {
  mPlacedCheckText.Draw();
  // Makes the same choice as Render: with skipDefaultPaint the base class drew nothing, so it has
  // nothing to repeat.
  if (!(mChecked ? mTrue : mFalse).skipDefaultPaint) UIGeneralButton::Redraw();
}

void UIToggleButton::AppendPlacedTexts(std::vector<const UIPlacedText*>& out) const {
  // The pointer leads into this object, so the list must not be used after the button is gone.
  if (mPlacedCheckText.drawn) out.push_back(&mPlacedCheckText);
  if (!(mChecked ? mTrue : mFalse).skipDefaultPaint) UIGeneralButton::AppendPlacedTexts(out);
}
