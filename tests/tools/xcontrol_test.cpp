// The control base: captions with accelerators and hotkeys, hotkey matching, the container's
// slots and the listeners children inherit, and the style entries.
#include "tools/xcontrol.h"

#include <gtest/gtest.h>

#include "app/registrations/toolkitcolours.h"
#include "tests/support/recordingconsole.h"
#include "tools/xcontainer.h"
#include "tools/xhotkeynames.h"
#include "tools/xlistener.h"

namespace {

// Fills in Draw and HandleEvent with empty bodies, so the tests see only what XControl does by
// itself.
class PlainControl : public XControl {
 public:
  explicit PlainControl(const XRect& rect = XRect(), const char* caption = "") : XControl(rect, caption) {}
  void Draw() override {}
  bool HandleEvent(const XEvent&) override { return false; }
};

class ControlTest : public ::testing::Test {
 protected:
  // Key names in a hotkey text are looked up in this table, so it must be filled before a caption
  // with brackets is set.
  void SetUp() override { XHotkeyNames::Get().Fill(); }
  RecordingConsole console;
};

// The code holds the key in its low bits and the modifiers above them, in the same form as
// GetHotkey returns.
XEvent Hotkey(int code) { return XEvent::Ints(XIN_HOTKEY, nullptr, code, 0); }

TEST_F(ControlTest, CaptionsGiveTheirAcceleratorAndHotkey) {
  struct Case {
    const char* text;
    const char* caption;
    int accelerator;
    int hotkey;
    const char* hotkeyText;
  };
  // The accelerator is the code of the capital letter, so "&File" gives 70. In a hotkey Shift is
  // 0x10000, Ctrl or strg 0x20000 and Alt 0x40000: Ctrl+Shift+F5 is 0x10000 | 0x20000 | 116. A
  // hotkey text in brackets is cut from the caption.
  const Case cases[] = {
      {"&File", "&File", 70, 0, ""},
      {"&Quit[Ctrl+Q]", "&Quit", 81, 0x20000 | 81, "Ctrl+Q"},
      {"Save[strg+s]", "Save", 0, 0x20000 | 83, "strg+s"},
      {"Reload[Ctrl+Shift+F5]", "Reload", 0, 0x30000 | 116, "Ctrl+Shift+F5"},
      {"Menu[Alt+Enter]", "Menu", 0, 0x40000 | 13, "Alt+Enter"},
      {"Plus[Ctrl++]", "Plus", 0, 0x20000 | 187, "Ctrl++"},
      {"Fish && &Chips", "Fish && &Chips", 67, 0, ""},  // "&&" is a literal ampersand
      {"Tom &&Jerry", "Tom &&Jerry", 0, 0, ""},          // only doubled ampersands: none
      {"&One &Two", "&One &Two", 84, 0, ""},             // the last single "&" wins
      {"Bad&!", "Bad&!", 0, 0, ""},                      // a letter not in the table
      {"Trailing&", "Trailing&", 0, 0, ""},
      {"Note]", "Note]", 0, 0, ""},                      // "]" without "[": kept, no hotkey
      {"a[b]c", "a[b]c", 0, 0, ""},                      // the "]" is not the last character
      {"Two[x][F2]", "Two[x]", 0, 113, "F2"},            // the last "[" counts
  };
  for (const Case& c : cases) {
    // Each case needs a fresh control, because hotkey bits add up on one that already has some.
    PlainControl control;
    control.SetCaption(c.text);
    EXPECT_EQ(std::string(control.GetCaption().Text()), c.caption) << c.text;
    EXPECT_EQ(control.GetAccelKey(), c.accelerator) << c.text;
    EXPECT_EQ(control.GetHotkey(), c.hotkey) << c.text;
    EXPECT_EQ(std::string(control.GetHotkeyText().Text()), c.hotkeyText) << c.text;
  }
  // The captions with odd ampersands or brackets must pass silently too; only an unknown key name
  // warns.
  EXPECT_FALSE(console.Mentions("Illegal hotkey")) << console.All();
}

TEST_F(ControlTest, AnUnknownKeyNameWarnsAndKeepsOnlyTheModifiers) {
  PlainControl control;
  control.SetCaption("Jump[Ctrl+Space]");
  // The Ctrl bit was already set when "Space" was not found, so it stays with a key code of 0.
  EXPECT_EQ(control.GetHotkey(), 0x20000);
  EXPECT_TRUE(console.Printed("!Illegal hotkey \"Ctrl+Space\" defined for GUI element \"Jump[Ctrl+Space]\"."))
      << console.All();
  // A second hotkey text adds its bits to the first one's.
  control.SetHotkey("Alt+F1");
  // The Ctrl bit left from the failed text remains, so Alt+F1 ends up as 0x60070, which is
  // Ctrl+Alt+F1.
  EXPECT_EQ(control.GetHotkey(), 0x20000 | 0x40000 | 112);
}

TEST_F(ControlTest, AnAcceleratorNeedsTheControlShownAHotkeyOnlyActive) {
  PlainControl control;
  control.SetCaption("&Save[Ctrl+S]");
  // The accelerator matches the bare letter code; the next line matches the hotkey, which needs
  // its Ctrl bit.
  EXPECT_TRUE(control.MatchesHotkey(Hotkey(83)));
  EXPECT_TRUE(control.MatchesHotkey(Hotkey(0x20000 | 83)));
  EXPECT_FALSE(control.MatchesHotkey(Hotkey(0x40000 | 83)));
  // The code alone is not enough: an ordinary key-down event with the same code is refused.
  EXPECT_FALSE(control.MatchesHotkey(XEvent::Ints(XIN_KEY_DOWN, nullptr, 83, 0)));
  control.Show(false);
  EXPECT_FALSE(control.MatchesHotkey(Hotkey(83)));
  // Being hidden switches off the accelerator only. The hotkey works until the control is made
  // inactive.
  EXPECT_TRUE(control.MatchesHotkey(Hotkey(0x20000 | 83)));
  control.Activate(false);
  EXPECT_FALSE(control.MatchesHotkey(Hotkey(0x20000 | 83)));
  // A hidden parent hides the child too.
  XContainer parent;
  PlainControl* child = new PlainControl(XRect(), "&Go");
  parent.AddChild(child);
  EXPECT_TRUE(child->MatchesHotkey(Hotkey(71)));
  parent.Show(false);
  EXPECT_FALSE(child->IsShown());
  EXPECT_FALSE(child->MatchesHotkey(Hotkey(71)));
}

TEST_F(ControlTest, ChildrenTakeFreeSlotsAndThe33rdGrowsTheArray) {
  XContainer parent;
  // The count is the number of slots, empty ones included, so a new container already reports 32.
  // Code that walks the children must expect null entries.
  EXPECT_EQ(parent.GetChildCount(), 32);
  std::vector<PlainControl*> children;
  for (int i = 0; i < 32; ++i) children.push_back(static_cast<PlainControl*>(parent.AddChild(new PlainControl())));
  EXPECT_EQ(parent.GetChildCount(), 32);
  auto* extra = static_cast<PlainControl*>(parent.AddChild(new PlainControl()));
  EXPECT_EQ(parent.GetChildCount(), 64);
  EXPECT_EQ(parent.GetChild(32), extra);
  // A null child is refused and takes no slot.
  EXPECT_EQ(parent.AddChild(nullptr), nullptr);
  // A removed child leaves an empty slot that the next child takes.
  parent.RemoveChild(children[5]);
  EXPECT_EQ(parent.GetChild(5), nullptr);
  EXPECT_EQ(children[5]->GetParent(), nullptr);
  auto* reuse = parent.AddChild(new PlainControl());
  EXPECT_EQ(parent.GetChild(5), reuse);
  // Once removed, the child has no parent, so the test deletes it itself.
  delete children[5];
  // Deleting a child takes it out of its parent.
  delete children[7];
  EXPECT_EQ(parent.GetChild(7), nullptr);
  // Freed slots do not shrink the array.
  EXPECT_EQ(parent.GetChildCount(), 64);
}

TEST_F(ControlTest, ChildrenArePlacedInTheParentsClientArea) {
  XContainer parent(XRect(100.0f, 50.0f, 200.0f, 100.0f));
  // The client area is set to differ from the outer rectangle, so the sums below show which of the
  // two children are placed by.
  parent.SetClientRectRaw(XRect(110.0f, 70.0f, 180.0f, 70.0f));
  auto* child = new PlainControl(XRect(5.0f, 6.0f, 20.0f, 10.0f));
  parent.AddChild(child);
  // A rectangle given to a child is relative, but GetRect returns the placed one: 110 + 5 = 115
  // and 70 + 6 = 76.
  EXPECT_EQ(child->GetRect(), XRect(115.0f, 76.0f, 20.0f, 10.0f));
  child->SetRect(XRect(1.0f, 2.0f, 3.0f, 4.0f));
  EXPECT_EQ(child->GetRect(), XRect(111.0f, 72.0f, 3.0f, 4.0f));
  parent.MoveBy(10.0f, -5.0f);
  // The client origin and the child move together: 111 + 10 = 121 and 72 - 5 = 67.
  EXPECT_EQ(child->GetRect().x, 121.0f);
  EXPECT_EQ(child->GetRect().y, 67.0f);
  // The origin is now at 120, so this is 121 - 120 = 1, the x that SetRect was given.
  const float relative = child->GetRect().x - parent.GetClientOrigin().x;
  parent.RemoveChild(child);
  EXPECT_EQ(child->GetRect().x, relative);  // back to coordinates of its own
  delete child;
}

TEST_F(ControlTest, ListenersPassToChildrenThatHaveNone) {
  // Declared before the containers, the listeners are destroyed after them, so no control is left
  // with a dangling pointer.
  XListener mine, theirs, next;
  XContainer parent;
  parent.SetListener(&mine);
  auto* plain = new PlainControl();
  auto* own = new PlainControl();
  own->SetListener(&theirs);
  parent.AddChild(plain);
  parent.AddChild(own);
  EXPECT_EQ(plain->GetListener(), &mine);
  EXPECT_EQ(own->GetListener(), &theirs);
  // A new listener is passed on only to children that had the container's old one.
  parent.SetListener(&next);
  EXPECT_EQ(plain->GetListener(), &next);  // it had the container's listener
  EXPECT_EQ(own->GetListener(), &theirs);
  XContainer silent;
  auto* keeps = new PlainControl();
  keeps->SetListener(&theirs);
  silent.AddChild(keeps);
  // A container without a listener does not overwrite the child's with null.
  EXPECT_EQ(keeps->GetListener(), &theirs);
}

TEST_F(ControlTest, ResizingTellsTheListenerTheNewSize) {
  struct SizeListener : XListener {
    bool OnEvent(const XEvent& e) override {
      type = e.type;
      w = e.GetFloat();
      h = e.GetFloat2();
      return true;
    }
    uint32_t type = 0;
    float w = 0, h = 0;
  } listener;
  PlainControl control(XRect(0.0f, 0.0f, 40.0f, 30.0f));
  control.SetListener(&listener);
  // A width with a fraction shows that the size travels in the event as floats and is not rounded.
  control.SetSize(64.5f, 20.0f);
  EXPECT_EQ(listener.type, XEV_RESIZED);
  EXPECT_FLOAT_EQ(listener.w, 64.5f);
  EXPECT_FLOAT_EQ(listener.h, 20.0f);
}

TEST_F(ControlTest, FindChildByCaptionIgnoresCase) {
  XContainer parent;
  parent.AddChild(new PlainControl(XRect(), "&Edit"));
  auto* view = parent.AddChild(new PlainControl(XRect(), "&View"));
  EXPECT_EQ(parent.FindChildByCaption("&VIEW"), view);
  // Case is ignored but the ampersand is part of the caption, so "View" does not find "&View".
  EXPECT_EQ(parent.FindChildByCaption("View"), nullptr);
}

TEST(XControlStyle, TheEntriesStartAsTheTableAndTakeAtMostTheirCount) {
  EXPECT_EQ(XControl::GetStyleEntry(XControl::kStyleWindow), 0xFFA0B0C0u);
  EXPECT_EQ(XControl::GetStyleEntry(XControl::kStyleDoubleClickTime), 500u);
  uint32_t values[XControl::kStyleEntryCount + 3];
  // Each value carries its own index, so an entry read back shows which slot it came from.
  for (int i = 0; i < XControl::kStyleEntryCount + 3; ++i) values[i] = 0xFF000000u + i;
  XControl::SetStyleEntries(values, XControl::kStyleEntryCount + 3);
  EXPECT_EQ(XControl::GetStyleEntry(0), 0xFF000000u);
  EXPECT_EQ(XControl::GetStyleEntry(XControl::kStyleEntryCount - 1),
            0xFF000000u + XControl::kStyleEntryCount - 1);
  // An index past the end reads as 0, as does a negative one. The three surplus values were
  // dropped.
  EXPECT_EQ(XControl::GetStyleEntry(XControl::kStyleEntryCount), 0u);
  EXPECT_EQ(XControl::GetStyleEntry(-1), 0u);
  // The entries are shared by all controls, so the table is put back for the tests that run later.
  XControl::SetStyleEntries(toolkitcolours::kDefaultEntries, toolkitcolours::kEntryCount);
}

}  // namespace
