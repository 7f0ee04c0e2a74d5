#pragma once
// XControl: the base of every element of the tool windows: a rectangle in screen pixels with a
// caption (with an optional "&" accelerator letter and a "[Ctrl+Q]" hotkey suffix), visibility,
// activity, colours and a listener that hears its notifications. The style entries hold the
// controls' default colours and the double-click time, copied in at start-up.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "tools/xevent.h"
#include "tools/xrect.h"

class XContainer;
class XFont;
class XListener;

class XControl {
 public:
  // The style entries, in the order of the start-up table (toolkitcolours.h).
  enum StyleEntry {
    kStyleColumnList = 0,
    kStyleColumnListText = 1,
    kStyleRowSelection = 2,
    kStyleSelection = 3,
    kStyleDoubleClickTime = 4,
    kStyleMenuText = 5,
    kStyleMenuSeparator = 6,
    kStyleMenuItem = 7,
    kStyleMenuPopup = 8,
    kStyleWindow = 9,
    kStyleTitleFocused = 10,
    kStyleTitleUnfocused = 11,
    kStyleWindowText = 12,
    kStyleDropHighlight = 13,
    kStyleSelectedText = 14,
    kStyleLabelText = 16,
    kStyleTreeView = 17,
    kStyleDesktop = 18,
    kStyleButton = 19,
    kStyleButtonText = 20,
    kStyleCheckBox = 21,
    kStyleCheckBoxText = 22,
    kStyleMenuBar = 23,
    kStyleScrollBar = 24,
    kStyleScrollKnob = 25,
    kStyleDropList = 26,
    kStyleListBox = 27,
    kStyleListBoxText = 28,
    kStyleListBoxSelection = 29,
    kStyleEditBox = 30,
    kStyleEditBoxText = 31,
    kStyleStateBox = 32,
    kStyleStateBoxText = 33,
    kStyleToggleButton = 34,
    kStyleToggleButtonText = 35,
  };
  static constexpr int kStyleEntryCount = 37;

  XControl();
  explicit XControl(const XRect& rect, const char* caption = "");
  // Leaves its parent and makes the desktop forget it.
  virtual ~XControl();
  XControl(const XControl&) = delete;
  XControl& operator=(const XControl&) = delete;

  // Copies count values (at most kStyleEntryCount) into the style entries.
  static void SetStyleEntries(const uint32_t* values, int count);
  // The entry; 0 for an index out of range.
  static uint32_t GetStyleEntry(int index);

  virtual void SetHighlighted(bool on) { mHighlighted = on; }
  virtual XRect GetRect() const { return mRect; }
  // Stores the rectangle as it is: no parent offset, no layout.
  virtual void SetRectRaw(const XRect& rect) { mRect = rect; }
  virtual XRect GetClientRect() const { return mClientRect; }
  virtual void SetClientRectRaw(const XRect& rect) { mClientRect = rect; }
  virtual BLString GetCaption() const { return mCaption; }
  // The client rectangle after a change of position or size; the base's is the rectangle.
  virtual void UpdateLayout() { mClientRect = mRect; }
  // After the parent container was resized.
  virtual void OnParentResized() {}
  // The rectangle relative to the parent's client area.
  virtual void SetRect(const XRect& rect);
  virtual XRect GetBounds() const { return mRect; }
  // Children take its x, y as their origin.
  virtual XRect GetClientOrigin() const { return mClientRect; }
  virtual void SetParent(XContainer* parent);
  XContainer* GetParent() const { return mParent; }
  bool IsHighlighted() const { return mHighlighted; }
  virtual void Show(bool shown);
  virtual void Activate(bool active) { mActive = active; }
  // Runs up the parents to the desktop.
  virtual void SetFocused(bool focused);
  // Visible, and every parent shown.
  virtual bool IsShown() const;
  bool IsVisible() const { return mVisible; }
  bool IsActive() const { return mActive; }
  bool IsFocused() const { return mFocused; }
  virtual void SetCaption(const char* text);
  // The text measured and drawn.
  virtual BLString GetText() const { return mCaption; }
  // The caption as the window shows it: its text in the string tables, where the tool windows'
  // captions have one per language; the caption itself without one. The caption stays as set.
  const BLString& GetShownCaption() const;
  // The text of a caption through the string tables (the text itself without an entry).
  static BLString ShownText(const BLString& caption);
  virtual void MoveBy(float dx, float dy);
  void MoveTo(float x, float y) { MoveBy(x - mRect.x, y - mRect.y); }
  virtual void SetSize(float w, float h) { ResizeBy(w - mRect.w, h - mRect.h); }
  // Lays out and tells the listener XEV_RESIZED with the new size.
  virtual void ResizeBy(float dw, float dh);
  virtual void SetColor(uint32_t colour) { mColour = colour; }
  uint32_t GetColor() const { return mColour; }
  virtual void SetTextColor(uint32_t colour) { mTextColour = colour; }
  uint32_t GetTextColor() const { return mTextColour; }
  virtual void Draw() = 0;
  // True when the input was used.
  virtual bool HandleEvent(const XEvent& event) = 0;
  // This when the point lies in the rectangle.
  virtual XControl* HitTest(float x, float y);
  // After a change of screen mode.
  virtual void OnScreenResize() {}
  virtual void SetListener(XListener* listener) { mListener = listener; }
  XListener* GetListener() const { return mListener; }
  // Whether the control takes the keyboard focus by Tab.
  virtual bool CanFocus() const { return false; }
  // A hotkey event for this control: the accelerator while it is shown, or the hotkey (also
  // while hidden); never for an inactive control.
  virtual bool MatchesHotkey(const XEvent& event) const;
  int GetAccelKey() const { return mAccelKey; }
  void SetAccelKey(int key) { mAccelKey = key; }
  int GetHotkey() const { return mHotkey; }
  const BLString& GetHotkeyText() const { return mHotkeyText; }
  // Parses "Shift+", "Ctrl+" ("Strg+"), "Alt+" and a key name into the hotkey; the bits are
  // or-ed into the current value.
  virtual void SetHotkey(const char* text);
  void SetHotkeyCode(int code) { mHotkey = code; }
  // Whether the editor's layout restore leaves its size alone.
  virtual bool IsFixedSize() const { return false; }

  // The owner's value, a second text and a flag byte of every control.
  intptr_t GetUserValue() const { return mUserValue; }
  void SetUserValue(intptr_t value) { mUserValue = value; }
  const BLString& GetText2() const { return mText2; }
  void SetText2(const char* text) { mText2 = text; }
  uint8_t GetFlag() const { return mFlag; }
  void SetFlag(uint8_t flag) { mFlag = flag; }

  // The desktop's fonts (null without a desktop).
  static XFont* GetFont();
  static XFont* GetBoldFont();
  static XFont* GetFixedFont();
  // The font's line height; 13 without a font.
  static float LineHeight(const XFont* font);
  // The colour with another alpha byte.
  static uint32_t WithAlpha(uint32_t colour, uint32_t alpha) { return (colour & 0x00FFFFFFu) | (alpha << 24); }

 protected:
  // Sends the event to the listener; false without one.
  bool Notify(const XEvent& event) const;
  bool NotifyInts(uint32_t type, int value, int value2) { return Notify(XEvent::Ints(type, this, value, value2)); }
  bool NotifyFloats(uint32_t type, float value, float value2) {
    return Notify(XEvent::Floats(type, this, value, value2));
  }

  bool mHighlighted = false;
  XListener* mListener = nullptr;
  BLString mCaption{64};
  mutable BLString mShownFrom, mShown;  // the caption looked up and its shown text
  mutable unsigned mShownRevision = 0;
  XRect mRect;
  XRect mClientRect;
  bool mVisible = true;
  bool mActive = true;
  bool mFocused = false;
  uint32_t mColour = 0xff808080u;
  uint32_t mTextColour = 0xff000000u;
  XContainer* mParent = nullptr;
  int mAccelKey = 0;
  int mHotkey = 0;
  BLString mHotkeyText;
  intptr_t mUserValue = 0;
  BLString mText2;
  uint8_t mFlag = 0;
};
