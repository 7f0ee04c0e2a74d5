/*
 * Loads, sizes and draws a button from five records, one for each state and one for blinking.
 * Loading fills the records from the state tags, and Initialize() then derives the sizes the
 * layout left out. Render() either hands on again what the last drawing placed or goes through
 * RenderStatesAnew() to DrawState(), which picks text, image and children separately and falls
 * back to the normal record for each. Whatever changes the look must call Invalidate(), or the old
 * placement may stay. Blinking runs either on the UI clock while rendering or through a shared
 * shader effect set on the images.
 */
#include "ui/uigeneralbutton.h"

#include <cmath>

#include "app/stringsmetalist.h"
#include "audio/ahelper.h"
#include "baselib/console/console.h"
#include "baselib/strings/blwstringsame.h"
#include "baselib/xml/xmlelement.h"
#include "engine/core/vision.h"
#include "gfx/vbitmap.h"
#include "ui/uibitmaps.h"
#include "ui/uicontainer.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"

namespace {

// The position of a name is its index in mRecords, so the order must agree with the state numbers
// and with kBlinkingRecord = 4.
const char* const kRecordNames[5] = {"disabled", "normal", "highlighted", "pressed", "blinking"};

// The library of the effect "BlinkButton".
constexpr const char* kEffectLibrary = "base:Shaders/ui.fxlib";
VisCompiledEffect_cl* sBlinkEffect = nullptr;  // one reference held for the whole run
bool sBlinkEffectTried = false;

// The effect's colour constant: a grey pulsing between 63 and 102 on the UI clock.
void BlinkButtonShaderUpdate(Shader_t* shader, VisRenderContext_cl*) {
  if (shader == nullptr) return;
  UIManager* manager = UIManager::GetExisting();
  // Without a manager the time is 0, which gives the steady grey 82.
  const int g = UIBlinkGrey(manager != nullptr ? manager->GetTime() : 0.0f);
  shader->m_Color = VColorRef(uint8_t(g), uint8_t(g), uint8_t(g), 255);
  shader->m_bChanged = true;
}

VisCompiledEffect_cl* BlinkEffect() {
  if (sBlinkEffectTried) return sBlinkEffect;
  // Set before the work, so the first call settles the result for the run: after a failure later
  // calls return null at once and do not load again.
  sBlinkEffectTried = true;
  if (!Vision::IsInitialized()) return nullptr;
  Vision::Shaders.RegisterShaderCallbackPerRenderScene("BlinkButtonShaderUpdate", BlinkButtonShaderUpdate);
  if (Vision::Shaders.GetShaderFXLib(kEffectLibrary) == nullptr) Vision::Shaders.LoadShaderFXLibFile2(kEffectLibrary);
  sBlinkEffect = Vision::Shaders.CreateEffect("BlinkButton", nullptr, 1, nullptr);
  if (sBlinkEffect != nullptr) sBlinkEffect->AddRef();
  return sBlinkEffect;
}

// Results of a record attribute.
constexpr int kFailed = 0, kDone = 1, kNotMine = -1;
int Result(bool ok) { return ok ? kDone : kFailed; }

// Without the string list the id itself serves as the text.
BLWString LookUp(const char16_t* id) {
  StringsMetaList* strings = StringsMetaList::GetInstance();
  return strings != nullptr ? strings->GetString(id) : BLWString(id);
}

}  // namespace

// The sine is brought to 0..1 and then to 0.25..0.40 of 255. At 0 seconds that is 0.325 * 255 =
// 82.9, cut to 82. One pulse lasts 2 pi / 8, about 0.79 seconds.
int UIBlinkGrey(float seconds) {
  return static_cast<int>(((std::sin(8.0f * seconds) + 1.0f) * 0.5f * 0.15f + 0.25f) * 255.0f);
}

UIGeneralButton::UIGeneralButton() {
  // Only the four states own a child container; the blinking record gets none, which is why the
  // loops over children stop at 4 and DrawState() checks for null.
  for (int i = 0; i < 4; ++i) {
    mRecords[i].children = new UIContainer();
    mRecords[i].children->SetPosition(0.0f, 0.0f);
    mRecords[i].children->SetRect(-1000.0f, -1000.0f, 5000.0f, 5000.0f);
  }
}

UIGeneralButton::~UIGeneralButton() {
  // The effect is taken off first, while the records still hold the images it was set on.
  ApplyBlinkEffect(false);
  for (UIButtonStateRecord& record : mRecords) {
    UIReleaseBitmap(record.image);
    if (record.children != nullptr) {
      record.children->SetParent(nullptr);
      delete record.children;
      record.children = nullptr;
    }
  }
}

int UIGeneralButton::RecordFromName(const char16_t* name) {
  for (int i = 0; i < 5; ++i)
    if (UIIsName(name, kRecordNames[i])) return i;
  return -1;
}

// Numbers and flags are parsed from the raw value, while text-like attributes use a copy of the
// pointer in which null has become an empty string.
int UIGeneralButton::ProcessRecordAttribute(UIButtonStateRecord& r, const char16_t* name, const char16_t* value) {
  const char16_t* text = value != nullptr ? value : u"";
  if (UIIsName(name, "x")) return Result(ReadFloat(name, value, r.x));
  if (UIIsName(name, "y")) return Result(ReadFloat(name, value, r.y));
  if (UIIsName(name, "width")) return Result(ReadFloat(name, value, r.width));
  if (UIIsName(name, "height")) return Result(ReadFloat(name, value, r.height));
  if (UIIsName(name, "image")) {
    // The new bitmap is fetched before the old one is released, so a failed load leaves the
    // record's image as it was.
    VBitmap* bitmap = UIGetBitmap(text);
    if (bitmap == nullptr) {
      LogPrintf("?Could not create bitmap '%S'", text);
      return kFailed;
    }
    UIReleaseBitmap(r.image);
    r.image = bitmap;
    return kDone;
  }
  if (UIIsName(name, "imagecolor")) {
    r.imageColour = Colour(text);
    return kDone;
  }
  if (UIIsName(name, "imageFullSize")) {
    r.imageFullSize = ParseBool(value);
    return kDone;
  }
  if (UIIsName(name, "imagewidth")) return Result(ReadFloat(name, value, r.imageWidth));
  if (UIIsName(name, "imageheight")) return Result(ReadFloat(name, value, r.imageHeight));
  if (UIIsName(name, "text")) {
    // The id is kept beside the looked-up text because Validate() tests the id.
    r.textId = BLWString(text);
    r.text = LookUp(text);
    return kDone;
  }
  if (UIIsName(name, "font")) {
    r.font = BLWString(text);
    return kDone;
  }
  if (UIIsName(name, "textHeight")) {
    // Read into a local first, so that a rejected height does not overwrite the one in the record.
    float h = 0.0f;
    if (!ReadFloat(name, value, h)) return kFailed;
    if (h < 0.001f) {
      LogPrintf("?Invalid textHeight %f in %s '%s'", h, GetTypeName(), GetId().Text());
      return kFailed;
    }
    r.textHeight = h;
    return kDone;
  }
  if (UIIsName(name, "charSpaceH")) return Result(ReadFloat(name, value, r.charSpacing));
  if (UIIsName(name, "textColor")) {
    r.textColour = Colour(text);
    return kDone;
  }
  if (UIIsName(name, "textHAlign")) {
    r.hAlign = ParseAlignment(value);
    return kDone;
  }
  if (UIIsName(name, "textVAlign")) {
    r.vAlign = ParseAlignment(value);
    return kDone;
  }
  // Shared by the two attributes that set a pair of margins; the pair changes only after the
  // number has been read.
  float v = 0.0f;
  if (UIIsName(name, "textMarginLeft")) return Result(ReadFloat(name, value, r.marginLeft));
  if (UIIsName(name, "textMarginTop")) return Result(ReadFloat(name, value, r.marginTop));
  if (UIIsName(name, "textMarginRight")) return Result(ReadFloat(name, value, r.marginRight));
  if (UIIsName(name, "textMarginBottom")) return Result(ReadFloat(name, value, r.marginBottom));
  if (UIIsName(name, "textMarginX")) {
    if (!ReadFloat(name, value, v)) return kFailed;
    r.marginLeft = r.marginRight = v;
    return kDone;
  }
  if (UIIsName(name, "textMarginY")) {
    if (!ReadFloat(name, value, v)) return kFailed;
    r.marginTop = r.marginBottom = v;
    return kDone;
  }
  if (UIIsName(name, "sound")) {
    r.sound = BLWString(text);
    return kDone;
  }
  return kNotMine;
}

bool UIGeneralButton::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  // Depth 1 means the attribute stands directly in a sub-tag of the button. A record attribute
  // that fails ends here with false; only names the record does not know go on to the base class.
  if (context.GetDepth() == 1) {
    const int index = RecordFromName(context.GetInnermost());
    if (index >= 0) {
      const int result = ProcessRecordAttribute(mRecords[index], name, value);
      if (result != kNotMine) return result == kDone;
    }
  }
  return UISelectable::ProcessAttribute(context, name, value);
}

bool UIGeneralButton::AcceptSubNode(UILoadContext& context) {
  if (context.GetDepth() == 1 && RecordFromName(context.GetInnermost()) >= 0) return true;
  return UISelectable::AcceptSubNode(context);
}

bool UIGeneralButton::ProcessSubElements(UILoadContext& context, const XmlElement& element) {
  // The blinking record has no child container, so its sub-tags take the base class's path
  // together with tags that name no record.
  const int index = context.GetDepth() == 1 ? RecordFromName(context.GetInnermost()) : -1;
  if (index < 0 || index == kBlinkingRecord) return UISelectable::ProcessSubElements(context, element);
  // The element tags of a state tag become that state's children; their lines name the state.
  mRecords[index].children->SetId(GetId() + "." + kRecordNames[index]);
  // The container's id was just built from the button's, for example "ok.pressed" for the pressed
  // state of a button "ok". The first child that fails ends the loading of the button.
  for (const XmlElement* child = element.FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    if (IsOwnStateSubTag(child->Value())) {
      if (!ProcessSubElement(context, *child)) return false;
      continue;
    }
    // Each child starts with a context of its own, so the state tag around it does not count
    // towards its depth.
    UILoadContext own;
    if (!mRecords[index].children->ProcessSubElement(own, *child)) return false;
  }
  return true;
}

// A text without a font is only logged, once per button at the first such state, and loading goes
// on: DrawState() then uses the normal record's text instead.
bool UIGeneralButton::Validate(const XmlElement& element) {
  if (!UISelectable::Validate(element)) return false;
  for (int i = 0; i < 5; ++i)
    if (!mRecords[i].textId.IsEmpty() && mRecords[i].font.IsEmpty()) {
      LogPrintf("!Text without font in state '%s' of %s '%s'", kRecordNames[i], GetTypeName(), GetId().Text());
      break;
    }
  return true;
}

// Sizes below 1 count as not given. The button's own size must be settled first, because the
// records take theirs from it. With no button size, a 200 x 50 texture and imagewidth 120, the
// button becomes 120 x 50, and so does a state that gives no size.
bool UIGeneralButton::Initialize() {
  UIButtonStateRecord& normal = mRecords[UIS_NORMAL];
  if (normal.image != nullptr) {
    float w = 0.0f, h = 0.0f;
    normal.image->GetTextureSize(w, h);
    if (normal.imageWidth > 0.0f) w = normal.imageWidth;
    if (normal.imageHeight > 0.0f) h = normal.imageHeight;
    // Each call sets one side and passes the other back unchanged, so a width given in the layout
    // survives a missing height.
    if (GetWidth() < 1.0f) mTransform.SetClip(mTransform.GetClipX(), mTransform.GetClipY(), w, GetHeight());
    if (GetHeight() < 1.0f) mTransform.SetClip(mTransform.GetClipX(), mTransform.GetClipY(), GetWidth(), h);
    // The normal image falls back to the button's size, not to its record's: with a button 120
    // wide and a record 80 wide it is drawn from an image size of 120, where another state would
    // get 80.
    if (normal.imageWidth < 1.0f) normal.imageWidth = GetWidth();
    if (normal.imageHeight < 1.0f) normal.imageHeight = GetHeight();
  }
  for (int i = 0; i < 4; ++i) {
    UIButtonStateRecord& r = mRecords[i];
    if (r.width < 1.0f) r.width = GetWidth();
    if (r.height < 1.0f) r.height = GetHeight();
    // Must follow the two lines above, which may just have filled in the record's size.
    if (r.imageWidth < 1.0f) r.imageWidth = r.width;
    if (r.imageHeight < 1.0f) r.imageHeight = r.height;
    if (r.image != nullptr) r.image->SetImageSize(r.imageWidth, r.imageHeight);
  }
  return UISelectable::Initialize();
}

// The sizes return to -1, which Initialize() reads as not given.
void UIGeneralButton::ResetRecord(UIButtonStateRecord& r) {
  r.x = r.y = 0.0f;
  r.width = r.height = -1.0f;
  UIReleaseBitmap(r.image);
  r.imageFullSize = false;
  r.imageWidth = r.imageHeight = -1.0f;
  r.textHeight = 1.0f;
  r.charSpacing = 0.0f;
  r.hAlign = r.vAlign = 1;
  r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = 0.0f;
  if (r.children != nullptr) {
    r.children->SetPosition(0.0f, 0.0f);
    r.children->SetRect(-1000.0f, -1000.0f, 5000.0f, 5000.0f);
  }
}

void UIGeneralButton::ResetState() {
  UISelectable::ResetState();
  Invalidate();
  // Must come before the records are reset, since it reaches the screen masks through the images
  // released there.
  ApplyBlinkEffect(false);
  for (UIButtonStateRecord& r : mRecords) ResetRecord(r);
  mBlinking = false;
}

// Unlike ResetState() this keeps the records and only ends the blinking.
void UIGeneralButton::Reset() {
  UISelectable::Reset();
  Invalidate();
  ApplyBlinkEffect(false);
  mBlinking = false;
}

void UIGeneralButton::SetParent(UIContainer* parent) {
  UISelectable::SetParent(parent);
  // The state containers get the button's own parent, not the button, as theirs.
  for (int i = 0; i < 4; ++i) mRecords[i].children->SetParent(parent);
}

void UIGeneralButton::HideVisuals() {
  for (int i = 0; i < 4; ++i) {
    if (mRecords[i].image != nullptr) mRecords[i].image->SetVisible(false);
    mRecords[i].children->HideVisuals();
  }
  if (mRecords[kBlinkingRecord].image != nullptr) mRecords[kBlinkingRecord].image->SetVisible(false);
  // The images are hidden now, so the next Render() has to place them again rather than keep the
  // old placement.
  Invalidate();
}

void UIGeneralButton::OnStateChanging() {
  UIButtonStateRecord& current = mRecords[mState];
  // Same fallback as in DrawState(), so the image hidden is the one that was shown for this state.
  VBitmap* image = current.image != nullptr ? current.image : mRecords[UIS_NORMAL].image;
  if (image != nullptr) image->SetVisible(false);
}

void UIGeneralButton::OnStateChanged(int oldState) {
  UISelectable::OnStateChanged(oldState);
  const UIButtonStateRecord& current = mRecords[mState];
  // Only a rise plays a sound, such as highlighted to pressed; falling back from pressed is
  // silent. There is no fallback to the normal state's sound.
  if (mState > oldState && !current.sound.IsEmpty())
    if (AHelper* player = AHelper::GetExisting()) player->PlaySample(current.sound, false);
  // A press ends the blinking, so in tutorial mode the button then needs mTutorialEnabled to take
  // another.
  if (mState == UIS_PRESSED) SetBlinking(false, mEffectApplied);
  if (oldState >= 0 && oldState < 4) mRecords[oldState].children->HideVisuals();
}

void UIGeneralButton::OnButtonDown(int button) {
  UIManager* manager = UIManager::GetExisting();
  if (manager == nullptr || !manager->IsTutorialMode() || mBlinking || mTutorialEnabled) Press(button);
}

// Releases are not held back by tutorial mode, so a press taken before it began can still end.
void UIGeneralButton::OnButtonUp(int button) { Release(button); }

// Text, image and children take rising orders: from 10 with all present, text gets 10, the image
// 11 and the children start at 12. A part that is missing uses up no number.
int UIGeneralButton::DrawState(UIButtonStateRecord& record, const UITransform& parent, int order, float x, float y,
                               float width, float height) {
  UITransform t = mTransform;
  t.Combine(parent);
  const UIButtonStateRecord& normal = mRecords[UIS_NORMAL];
  // Text, font, colour, margins and alignment come from one record as a whole; a record needs both
  // text and font to use its own.
  const UIButtonStateRecord& layout = !record.text.IsEmpty() && !record.font.IsEmpty() ? record : normal;
  // Cleared first, so that a state without text does not hand on the text of an earlier drawing.
  mPlacedStateText.drawn = false;
  if (!layout.text.IsEmpty() && !layout.font.IsEmpty()) {
    // The text area is the button less its margins, whatever the record's size: 200 wide with
    // margins of 10 on both sides leaves 180.
    t.DrawText(layout.text, layout.font, layout.textHeight, layout.charSpacing, 0.0f, layout.textColour, order,
               layout.marginLeft, layout.marginTop, GetWidth() - layout.marginLeft - layout.marginRight,
               GetHeight() - layout.marginTop - layout.marginBottom, layout.hAlign, layout.vAlign, &mPlacedStateText);
    ++order;
  }
  // An image borrowed from the normal state brings its colour along but is drawn at the position
  // and size passed in.
  const UIButtonStateRecord& owner = record.image != nullptr ? record : normal;
  if (owner.image != nullptr) {
    owner.image->SetOrder(order);
    t.DrawBitmap(owner.image, x, y, width, height, owner.imageColour, false);
    ++order;
  }
  UIContainer* children = record.children;
  if (children == nullptr || children->GetChildCount() == 0) children = normal.children;
  // Children are placed relative to the record's corner and clipped to its size, then moved along
  // with the button.
  UITransform place;
  place.SetPosition(x, y);
  place.SetClip(0.0f, 0.0f, width, height);
  place.Combine(t);
  // Kept so that RenderStates() can render the same children again without working out their
  // place.
  mPlacedChildren = children;
  mPlacedChildPlace = place;
  mPlacedChildOrder = order;
  return children->Render(place, order);
}

// Blinking changes with time, and a bitmap with a second holder may be placed differently by that
// holder, so both force a new drawing on each Render().
bool UIGeneralButton::CanStayPlaced() const {
  if (mBlinking || mEffectApplied) return false;
  for (const UIButtonStateRecord& r : mRecords)
    if (r.image != nullptr && r.image->GetRefCount() != 1) return false;
  return true;
}

int UIGeneralButton::Render(const UITransform& parent, int order) {
  if (mSleeping) return order;
  const bool placed = CanStayPlaced() && IsPlaced(parent, order);
  if (!placed) BeginPlacing();
  const int end = RenderStates(parent, order, placed);
  if (!placed) {
    Placed(parent, order, end);
    // What cannot stay is left marked dirty after Placed() has recorded it.
    if (!CanStayPlaced()) mDirty = true;
  }
  return end;
}

void UIGeneralButton::Redraw() {
  // Only the text and the children are handed on again; the images are not touched.
  mPlacedStateText.Draw();
  if (mPlacedChildren != nullptr) mPlacedChildren->Redraw();
}

void UIGeneralButton::AppendPlacedTexts(std::vector<const UIPlacedText*>& out) const {
  if (mPlacedStateText.drawn) out.push_back(&mPlacedStateText);
  if (mPlacedChildren != nullptr) mPlacedChildren->AppendPlacedTexts(out);
}

int UIGeneralButton::RenderStates(const UITransform& parent, int order, bool placed) {
  // The children drawn are the state's own while it has any.
  UIContainer* children = mRecords[mState].children;
  if (children == nullptr || children->GetChildCount() == 0) children = mRecords[UIS_NORMAL].children;
  // The container must also be the one drawn last time; children added to an empty state since
  // then make its own container replace the normal one.
  if (placed && mPlacedChildren != nullptr && mPlacedChildren == children) {
    mPlacedStateText.Draw();
    const int end = mPlacedChildren->Render(mPlacedChildPlace, mPlacedChildOrder);
    // A child that changes on its own is reported through the button, even when the button itself
    // stays placed.
    mChildDirty = mPlacedChildren->NeedsRender();
    return end;
  }
  const int end = RenderStatesAnew(parent, order);
  mChildDirty = mPlacedChildren != nullptr && mPlacedChildren->NeedsRender();
  return end;
}

// Draws the current state, with blinking laid over it or swapped in.
int UIGeneralButton::RenderStatesAnew(const UITransform& parent, int order) {
  UIButtonStateRecord& current = mRecords[mState];
  // With the effect on, the shader does the pulsing, so the state is drawn plainly.
  if (mEffectApplied) return DrawState(current, parent, order, current.x, current.y, current.width, current.height);
  UIManager* manager = UIManager::GetExisting();
  const float time = manager != nullptr ? manager->GetTime() : 0.0f;
  // The fraction of the clock's second decides: at 12.5 the button is lit, at 12.8 it is not.
  bool phase = mBlinking && time - std::floor(time) < 0.7f;
  UIButtonStateRecord& blink = mRecords[kBlinkingRecord];
  if (blink.image != nullptr) {
    if (phase)
      order = DrawState(blink, parent, order, blink.x, blink.y, blink.width, blink.height);
    else
      blink.image->SetVisible(false);
    // The blinking image has been drawn in addition, so the current state follows as itself and is
    // not swapped for the highlighted one.
    phase = false;
  } else {
    // Without a blinking image the highlighted record stands in, but only for the normal state.
    // Both images are hidden first, or the one from the other phase would stay on screen.
    phase = phase && mState == UIS_NORMAL;
    if (mRecords[UIS_NORMAL].image != nullptr) mRecords[UIS_NORMAL].image->SetVisible(false);
    if (mRecords[UIS_HIGHLIGHTED].image != nullptr) mRecords[UIS_HIGHLIGHTED].image->SetVisible(false);
  }
  UIButtonStateRecord& shown = phase ? mRecords[UIS_HIGHLIGHTED] : current;
  return DrawState(shown, parent, order, shown.x, shown.y, shown.width, shown.height);
}

void UIGeneralButton::ApplyBlinkEffect(bool on) {
  // Switching off is free when nothing is applied, so callers need not check first.
  if (!on && !mEffectApplied) return;
  Invalidate();
  VisCompiledEffect_cl* effect = on ? BlinkEffect() : nullptr;
  // If the effect cannot be had, mEffectApplied stays as it was and the blinking runs on the clock
  // in RenderStatesAnew().
  if (on && effect == nullptr) return;
  // Only the normal, highlighted and pressed images carry the effect; SetStateImage() keeps to the
  // same range.
  for (int i = UIS_NORMAL; i <= UIS_PRESSED; ++i)
    if (VBitmap* image = mRecords[i].image)
      if (VisScreenMask_cl* mask = image->GetScreenMask()) mask->SetEffect(effect);
  mEffectApplied = on;
}

void UIGeneralButton::SetBlinking(bool on, bool animated) {
  // A button already blinking keeps its manner of blinking, even if animated differs now.
  if (on == mBlinking) return;
  mBlinking = on;
  Invalidate();
  if (on) {
    mEffectApplied = false;
    if (animated) ApplyBlinkEffect(true);
  } else {
    // An effect still on the images goes whatever the caller asks for.
    ApplyBlinkEffect(false);
  }
}

// May be called while blinking: the effect moves from the old image to the new one.
void UIGeneralButton::SetStateImage(const BLWString& file, int state) {
  if (state < 0 || state > 3) return;
  UIButtonStateRecord& r = mRecords[state];
  if (r.image != nullptr && BLWSameCharacters(r.image->GetName(), file)) return;
  // The name is compared again in its normalised form, so another spelling of the same file does
  // not reload it.
  if (r.image != nullptr && r.image->GetName() == NormaliseBitmapName(file)) return;
  Invalidate();
  if (r.image != nullptr) {
    // Taken off before the reference is given up, because the bitmap may live on with another
    // holder.
    if (VisScreenMask_cl* mask = r.image->GetScreenMask(); mask != nullptr && mEffectApplied) mask->SetEffect(nullptr);
    UIReleaseBitmap(r.image);
  }
  r.image = UIGetBitmap(file);
  // After a failed load the state has no image, and DrawState() shows the normal one in its place.
  if (r.image == nullptr) return;
  // Uses the size worked out by Initialize(), so the new file fills the same area whatever its
  // texture size.
  r.image->SetImageSize(r.imageWidth, r.imageHeight);
  if (mEffectApplied && state >= UIS_NORMAL)
    if (VisScreenMask_cl* mask = r.image->GetScreenMask()) mask->SetEffect(BlinkEffect());
}

void UIGeneralButton::SetAllStateImages(const BLWString& file) {
  for (int i = 0; i < 4; ++i) SetStateImage(file, i);
}

// Gives the texture's own size, not imagewidth and imageheight; without an image the arguments
// keep their values.
bool UIGeneralButton::GetNormalImageSize(float& width, float& height) const {
  const VBitmap* image = mRecords[UIS_NORMAL].image;
  if (image == nullptr) return false;
  image->GetTextureSize(width, height);
  return true;
}
