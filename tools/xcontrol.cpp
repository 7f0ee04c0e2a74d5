/*
 * Implements what the controls share: placement, captions with their keys, hotkey matching and the
 * path to the listener. Rectangles come in relative to the parent and are stored in screen pixels,
 * so SetRect and SetParent add or take off the parent's client origin, while MoveBy shifts the
 * stored values directly. Changes of place or size end in the virtual UpdateLayout, which derives
 * the client rectangle. The style entries are one table shared by the whole program.
 */
#include "tools/xcontrol.h"

#include <cstring>

#include "app/registrations/toolkitcolours.h"
#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "tools/xcontainer.h"
#include "tools/xdesktop.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xhotkeynames.h"
#include "tools/xlistener.h"

// The enum and the start-up table are kept in two headers; these checks stop the build when their
// size or the double-click entry drifts apart.
static_assert(XControl::kStyleEntryCount == toolkitcolours::kEntryCount);
static_assert(XControl::kStyleDoubleClickTime == toolkitcolours::kDoubleClickEntry);

namespace {

// An array cannot be initialised from another one, so the elements are named singly. A longer
// table needs more lines here: an element without an initialiser would silently be 0.
uint32_t gStyleEntries[XControl::kStyleEntryCount] = {
#define KV4_STYLE_ENTRY(i) toolkitcolours::kDefaultEntries[i]
    KV4_STYLE_ENTRY(0),  KV4_STYLE_ENTRY(1),  KV4_STYLE_ENTRY(2),  KV4_STYLE_ENTRY(3),  KV4_STYLE_ENTRY(4),
    KV4_STYLE_ENTRY(5),  KV4_STYLE_ENTRY(6),  KV4_STYLE_ENTRY(7),  KV4_STYLE_ENTRY(8),  KV4_STYLE_ENTRY(9),
    KV4_STYLE_ENTRY(10), KV4_STYLE_ENTRY(11), KV4_STYLE_ENTRY(12), KV4_STYLE_ENTRY(13), KV4_STYLE_ENTRY(14),
    KV4_STYLE_ENTRY(15), KV4_STYLE_ENTRY(16), KV4_STYLE_ENTRY(17), KV4_STYLE_ENTRY(18), KV4_STYLE_ENTRY(19),
    KV4_STYLE_ENTRY(20), KV4_STYLE_ENTRY(21), KV4_STYLE_ENTRY(22), KV4_STYLE_ENTRY(23), KV4_STYLE_ENTRY(24),
    KV4_STYLE_ENTRY(25), KV4_STYLE_ENTRY(26), KV4_STYLE_ENTRY(27), KV4_STYLE_ENTRY(28), KV4_STYLE_ENTRY(29),
    KV4_STYLE_ENTRY(30), KV4_STYLE_ENTRY(31), KV4_STYLE_ENTRY(32), KV4_STYLE_ENTRY(33), KV4_STYLE_ENTRY(34),
    KV4_STYLE_ENTRY(35), KV4_STYLE_ENTRY(36),
#undef KV4_STYLE_ENTRY
};

// Lower-cases A to Z only.
BLString LowerAscii(const char* text) {
  BLString lower(text != nullptr ? text : "");
  for (int i = 0; i < lower.Length(); ++i)
    if (lower[i] >= 'A' && lower[i] <= 'Z') lower[i] = static_cast<char>(lower[i] - 'A' + 'a');
  return lower;
}

bool StartsWith(const BLString& text, const char* prefix) {
  return std::strncmp(text.Text(), prefix, std::strlen(prefix)) == 0;
}

}  // namespace

XControl::XControl() = default;

XControl::XControl(const XRect& rect, const char* caption) : mRect(rect), mClientRect(rect) {
  // The rectangle is taken as it is, since there is no parent yet; SetParent adds the origin
  // later. An override of SetCaption in a derived class is not reached from here.
  XControl::SetCaption(caption);
}

XControl::~XControl() {
  // RemoveChild empties the slot and calls SetParent(nullptr) back on this object, which at this
  // point runs the base version.
  if (mParent != nullptr) mParent->RemoveChild(this);
  XDesktop* desktop = XGUI::GetDesktop();
  // The desktop is skipped when it is itself the control being destroyed, as its derived part is
  // already gone.
  if (desktop != nullptr && desktop != static_cast<XControl*>(this)) desktop->OnControlDestroyed(this);
}

void XControl::SetStyleEntries(const uint32_t* values, int count) {
  if (values == nullptr) return;
  // A shorter list changes the first entries and leaves the rest; a negative count copies nothing.
  if (count > kStyleEntryCount) count = kStyleEntryCount;
  for (int i = 0; i < count; ++i) gStyleEntries[i] = values[i];
}

uint32_t XControl::GetStyleEntry(int index) {
  if (index < 0 || index >= kStyleEntryCount) return 0;
  return gStyleEntries[index];
}

XFont* XControl::GetFont() {
  XDesktop* desktop = XGUI::GetDesktop();
  return desktop != nullptr ? desktop->GetNormalFont() : nullptr;
}

XFont* XControl::GetBoldFont() {
  XDesktop* desktop = XGUI::GetDesktop();
  return desktop != nullptr ? desktop->GetBoldFont() : nullptr;
}

XFont* XControl::GetFixedFont() {
  XDesktop* desktop = XGUI::GetDesktop();
  return desktop != nullptr ? desktop->GetFixedFont() : nullptr;
}

float XControl::LineHeight(const XFont* font) { return font != nullptr ? font->GetHeight() : 13.0f; }

void XControl::SetRect(const XRect& rect) {
  mRect = rect;
  // With the parent's client origin at (100, 50), a rectangle at (10, 5) is stored at (110, 55).
  if (mParent != nullptr) {
    const XRect origin = mParent->GetClientOrigin();
    mRect.x += origin.x;
    mRect.y += origin.y;
  }
  UpdateLayout();
}

void XControl::SetParent(XContainer* parent) {
  // The place relative to the parent survives the change: x = 110 under an origin at 100 becomes
  // 10, then 310 under an origin at 300. Without a new parent it stays 10. The slots are the
  // business of AddChild and RemoveChild.
  if (mParent != nullptr) {
    const XRect origin = mParent->GetClientOrigin();
    mRect.x -= origin.x;
    mRect.y -= origin.y;
  }
  mParent = parent;
  if (parent != nullptr) {
    // A listener already set wins over the parent's, and an inherited one stays when the control
    // leaves.
    if (mListener == nullptr) mListener = parent->GetListener();
    const XRect origin = parent->GetClientOrigin();
    mRect.x += origin.x;
    mRect.y += origin.y;
  }
  UpdateLayout();
}

void XControl::Show(bool shown) {
  if (shown == mVisible) return;
  mVisible = shown;
  if (!shown)
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->ForgetControl(this);
}

void XControl::SetFocused(bool focused) {
  // The loss of focus runs up the parents as well, so between two siblings the old one has to be
  // told before the new one, or their parent ends up unfocused.
  mFocused = focused;
  if (mParent != nullptr) mParent->SetFocused(focused);
}

bool XControl::IsShown() const { return mVisible && (mParent == nullptr || mParent->IsShown()); }

void XControl::SetCaption(const char* text) {
  mCaption = text != nullptr ? text : "";
  // For "Quit[Ctrl+Q]" open is 4 and length 12: Mid(5, 6) gives "Ctrl+Q" and Left(4) leaves
  // "Quit". Searching from the end keeps earlier brackets, so "List[2][F5]" becomes "List[2]".
  const int open = mCaption.FindLast('[');
  const int length = mCaption.Length();
  if (open >= 0 && length > 0 && mCaption[length - 1] == ']') {
    const BLString hotkey = mCaption.Mid(open + 1, length - open - 2);
    SetHotkey(hotkey.Text());
    mCaption = mCaption.Left(open);
  }
  const int n = mCaption.Length();
  for (int i = 0; i < n; ++i) {
    if (mCaption[i] != '&') continue;
    if (i + 1 < n && mCaption[i + 1] == '&') {
      i += 2;  // "&&" and the character after it
      continue;
    }
    if (i + 1 >= n) break;
    char name[2] = {mCaption[i + 1], 0};
    if (name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] - 'A' + 'a');
    const int code = XHotkeyNames::Get().Find(name);
    // The loop goes on, so with several marked letters the last known one counts. An unknown
    // letter leaves the key as it was.
    if (code != 0) mAccelKey = code;
  }
}

BLString XControl::ShownText(const BLString& caption) {
  // Only a caption with a word in it has a text of its own: numbers and signs stay.
  int letters = 0;
  // Counting stops at two letters: "X:" stays as it is, "OK" is looked up.
  for (const char* p = caption.Text(); *p != 0 && letters < 2; ++p)
    if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')) ++letters;
  // Without tables loaded (revision 0) none is made.
  if (letters < 2 || StringsMetaList::GetRevision() == 0 || StringsMetaList::IsDestroyed()) return caption;
  // The tables hold the caption without the spaces around it, which the shown text keeps.
  const int length = caption.Length();
  int first = 0, end = length;
  while (first < end && caption[first] == ' ') ++first;
  while (end > first && caption[end - 1] == ' ') --end;
  // For "  Open " first is 2 and end is 6, so the key is "Open"; two spaces go back in front and
  // one behind.
  const BLWString key = caption.Mid(first, end - first).ToWide();
  const StringsMetaList* tables = StringsMetaList::GetInstance();
  if (tables == nullptr || !tables->HasString(key.Text())) return caption;
  return caption.Left(first) + tables->GetString(key.Text()).ToNarrow() + caption.Mid(end, length - end);
}

const BLString& XControl::GetShownCaption() const {
  const unsigned revision = StringsMetaList::GetRevision();
  // The lookup is repeated when the caption or the table revision has changed. The returned
  // reference is to the cached member, so its text can change with a later call.
  if (mShownRevision != revision || !(mShownFrom == mCaption)) {
    mShownFrom = mCaption;
    mShownRevision = revision;
    mShown = ShownText(mCaption);
  }
  return mShown;
}

void XControl::SetHotkey(const char* text) {
  mHotkeyText = text != nullptr ? text : "";
  BLString rest = LowerAscii(text);
  // Takes one prefix off per round, in whatever order they come: "ctrl+shift+f5" becomes
  // "shift+f5", then "f5". "ctrl++" leaves "+", which has no prefix and is looked up as the key.
  for (;;) {
    int bit = 0;
    if (StartsWith(rest, "shift+"))
      bit = XHK_SHIFT;
    else if (StartsWith(rest, "ctrl+") || StartsWith(rest, "strg+"))
      bit = XHK_CTRL;
    else if (StartsWith(rest, "alt+"))
      bit = XHK_ALT;
    if (bit == 0) break;
    mHotkey |= bit;
    const int plus = rest.Find('+');
    rest = rest.Mid(plus + 1, rest.Length() - plus - 1);
  }
  const int code = XHotkeyNames::Get().Find(rest.Text());
  if (code != 0)
    mHotkey |= code;
  else
    LogPrintf("!Illegal hotkey \"%s\" defined for GUI element \"%s\".", mHotkeyText.Text(), mCaption.Text());
}

void XControl::MoveBy(float dx, float dy) {
  mRect.x += dx;
  mRect.y += dy;
  UpdateLayout();
}

void XControl::ResizeBy(float dw, float dh) {
  mRect.w += dw;
  mRect.h += dh;
  UpdateLayout();
  // Sent after the layout, so that the listener finds the new client rectangle.
  if (mListener != nullptr) NotifyFloats(XEV_RESIZED, mRect.w, mRect.h);
}

XControl* XControl::HitTest(float x, float y) { return mRect.Contains(x, y) ? this : nullptr; }

bool XControl::MatchesHotkey(const XEvent& event) const {
  if (event.type != XIN_HOTKEY || !mActive) return false;
  const int code = event.GetInt();
  // The modifier bits are part of the code, so the match is exact. The tests against 0 keep a
  // control without a key from answering to code 0.
  if (mAccelKey != 0 && code == mAccelKey && IsShown()) return true;
  return mHotkey != 0 && code == mHotkey;
}

bool XControl::Notify(const XEvent& event) const { return mListener != nullptr && mListener->OnEvent(event); }
