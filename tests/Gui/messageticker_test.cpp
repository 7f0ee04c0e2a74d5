// The message ticker on a simulated clock: empty texts, the separator, splitting (and a text
// without width shown whole), the blank filler, no jump after a pause, removal, the byte-exact
// round trip of its block and damaged blocks.
#include "Gui/cvi3messageticker.h"

#include <gtest/gtest.h>

#include <vector>

#include "baselib/streams/memoryarchive.h"
#include "tests/Gui/guifixture.h"
#include "tests/support/narrow.h"
#include "ui/uistatictext.h"

namespace {

// Ten units a character; "\x01" measures nothing.
float TenPerCharacter(const BLWString& text) {
  // Makes widths independent of the font: "abcdefghij" is 100 units wide, three "\x01" are 0.
  float w = 0.0f;
  for (int i = 0; i < text.Length(); ++i) w += text.Text()[i] == u'\x01' ? 0.0f : 10.0f;
  return w;
}

// The box is 300 wide, so a new text starts at x = 300, just outside its right edge. The text
// element is 1000 wide.
constexpr const char* kLine =
    "<dialog id=\"w\" version=\"1\" x=\"0\" y=\"0\" width=\"400\" height=\"40\">"
    "<Box id=\"boxMessageTicker\" x=\"10\" y=\"10\" width=\"300\" height=\"20\">"
    "<StaticText id=\"messagetext\" x=\"0\" y=\"0\" width=\"1000\" height=\"20\" font=\"base:Fonts/default\"/>"
    "</Box></dialog>";

class TickerTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    // Set before any text is added, since widths are measured with it. The function is shared by
    // all tickers, so TearDown takes it back.
    CVi3MessageTicker::SetMeasureFunction(TenPerCharacter);
    window = Open(kLine);
    ASSERT_TRUE(ticker.BindTo(window));
  }
  void TearDown() override {
    CVi3MessageTicker::SetMeasureFunction(nullptr);
    GuiTest::TearDown();
  }
  // The ticker moves only in Tick, which follows each frame. At 70 units a second a step of 0.05 s
  // is 3.5 units.
  void Run(int frames, double seconds = 0.05) {
    for (int i = 0; i < frames; ++i) {
      Frame(seconds);
      ticker.Tick();
    }
  }
  std::string Running() { return Narrow(ticker.GetText()->GetText()); }

  UIWindow* window = nullptr;
  CVi3MessageTicker ticker;
};

TEST_F(TickerTest, AnEmptyTextStartsNothing) {
  // -1 stands for a refused text; no entry is made and the state stays idle.
  EXPECT_EQ(ticker.AddText(BLWString(u""), 1, 1, 1), -1);
  EXPECT_EQ(ticker.GetState(), CVi3MessageTicker::kIdle);
  EXPECT_TRUE(ticker.GetEntries().empty());
  EXPECT_FALSE(ticker.BindTo(nullptr));
}

TEST_F(TickerTest, MessagesRunWithTheSeparatorAndLeaveAtTheFront) {
  const int a = ticker.AddText(BLWString(u"First"), 1, 1, 1);
  const int b = ticker.AddText(BLWString(u"Second"), 1, 0, 0);
  EXPECT_EQ(b, a + 1);
  // AddText only asks for a start. The scrolling begins in the ticks that follow.
  EXPECT_EQ(ticker.GetState(), CVi3MessageTicker::kStartRequested);
  EXPECT_FLOAT_EQ(ticker.GetText()->GetX(), 300.0f);
  Run(3);
  EXPECT_TRUE(ticker.IsScrolling());
  // The first message of a run has no separator; the second has.
  EXPECT_EQ(Running().rfind("First", 0), 0u);
  Run(20);
  // After 23 steps the text has moved at most 80.5 units. "First" is 50 wide, so its end is inside
  // the box and the second message has been appended behind it.
  EXPECT_NE(Running().find("   +++   Second"), std::string::npos) << Running();
  EXPECT_LT(ticker.GetText()->GetX(), 300.0f);
  // A shown entry cannot be removed; the text runs out and the ticker goes idle.
  EXPECT_FALSE(ticker.Remove(a));
  EXPECT_FALSE(ticker.Remove(-1));
  EXPECT_FALSE(ticker.Remove(99));
  // 400 steps are 20 s or 1400 units, far more than the box (300), both messages (50 and 60) and
  // the separator (90) together.
  Run(400);
  EXPECT_TRUE(ticker.GetEntries().empty());
  EXPECT_EQ(ticker.GetState(), CVi3MessageTicker::kIdle);
  EXPECT_FALSE(ticker.IsScrolling());
}

TEST_F(TickerTest, SplittingToTheRoom) {
  // 35 units hold three whole characters of ten, so "abc" stays and "defghij" is returned. A null
  // rest means that the entry was not split.
  struct Case {
    const char16_t* text;
    float room;
    const char* kept;
    const char* rest;
  } const cases[] = {
      {u"abcdefghij", 35.0f, "abc", "defghij"},
      {u"abcdefghij", 100.0f, "abcdefghij", nullptr},  // fits
      {u"abcdefghij", 5.0f, "abcdefghij", nullptr},    // not one character fits
      {u"abcdefghij", 0.0f, "abcdefghij", nullptr},
      {u"\x01\x01\x01", 1.0f, "\x01\x01\x01", nullptr},  // no width: shown whole
  };
  for (const Case& c : cases) {
    TickerEntry entry;
    entry.mText = BLWString(c.text);
    // Set by hand because the entry does not come from AddText, which would otherwise supply the
    // width.
    entry.mWidth = TenPerCharacter(entry.mText);
    // Shortens the entry in place and returns the remainder as a new object that the caller has to
    // delete, or null.
    TickerEntry* rest = ticker.Split(entry, c.room);
    EXPECT_EQ(Narrow(entry.mText), c.kept) << c.room;
    if (c.rest == nullptr) {
      EXPECT_EQ(rest, nullptr);
    } else {
      ASSERT_NE(rest, nullptr);
      EXPECT_EQ(Narrow(rest->mText), c.rest);
      EXPECT_TRUE(rest->mContinuation);
      // Both widths are brought up to date by the split: 30 + 70 = 100.
      EXPECT_FLOAT_EQ(entry.mWidth + rest->mWidth, 100.0f);
    }
    delete rest;
  }
}

TEST_F(TickerTest, ALongMessageIsSplitAndItsSecondHalfHasNoSeparator) {
  ticker.AddText(BLWString(u"short"), 1, 1, 1);
  // 120 characters are 1200 units, wider than both the box and the text element, so the message
  // cannot be shown in one piece.
  std::u16string longText(120, u'x');
  ticker.AddText(BLWString(longText.c_str()), 1, 1, 1);
  Run(40);
  int continuations = 0;
  for (const TickerEntry* e : ticker.GetEntries())
    if (e->mContinuation) {
      ++continuations;
      EXPECT_EQ(Narrow(e->mText).find("+++"), std::string::npos);
    }
  // Exactly one: the message is cut once, and the remainder waits as a single entry.
  EXPECT_EQ(continuations, 1);
}

TEST_F(TickerTest, NoJumpAfterAPauseOfMoreThanTwoSeconds) {
  ticker.AddText(BLWString(u"Paused"), 1, 1, 1);
  Run(10);
  const float before = ticker.GetText()->GetX();
  // A frame of 5 s would move the text 350 units. The tick drops such a gap, and the next normal
  // step is 3.5 units again.
  Frame(5.0);
  ticker.Tick();
  EXPECT_FLOAT_EQ(ticker.GetText()->GetX(), before);
  Run(1);
  EXPECT_NEAR(ticker.GetText()->GetX(), before - 0.05f * 70.0f, 0.01f);
  // Frozen, it stands still.
  ticker.SetFrozen(true);
  const float frozen = ticker.GetText()->GetX();
  Run(5);
  EXPECT_FLOAT_EQ(ticker.GetText()->GetX(), frozen);
}

std::vector<uint8_t> Bytes(MemoryArchive& a) {
  // GetSize counts bits, so it is rounded up to whole bytes: 9 bits need (9 + 7) / 8 = 2.
  std::vector<uint8_t> out((a.GetSize() + 7) / 8);
  if (!out.empty()) a.GetData(out.data());
  return out;
}

TEST_F(TickerTest, TheBlockRoundTripsByteForByte) {
  ticker.AddText(BLWString(u"One"), 1, 1, 1);
  ticker.AddText(BLWString(u"Two"), 1, 1, 1);
  // Differs from the 70 the ticker starts with, so the speed found after loading must come from
  // the block.
  ticker.SetSpeed(90.0f);
  Run(8);
  MemoryArchive first;
  ticker.SaveState(first);
  CVi3MessageTicker loaded;
  ASSERT_TRUE(loaded.BindTo(window));
  ASSERT_TRUE(loaded.LoadState(first)) << console.All();
  MemoryArchive second;
  loaded.SaveState(second);
  // Saving the loaded ticker again compares everything that is written, including the position in
  // mid-scroll, without naming each field.
  EXPECT_EQ(Bytes(first), Bytes(second));
  EXPECT_FLOAT_EQ(loaded.GetSpeed(), 90.0f);
  EXPECT_EQ(loaded.GetEntries().size(), ticker.GetEntries().size());
}

TEST_F(TickerTest, ADamagedBlockLeavesTheTickerEmpty) {
  ticker.AddText(BLWString(u"Kept"), 1, 1, 1);
  MemoryArchive good;
  ticker.SaveState(good);
  const std::vector<uint8_t> bytes = Bytes(good);
  // Cut anywhere: refused.
  for (size_t cut : {size_t(0), size_t(3), bytes.size() / 2, bytes.size() - 1}) {
    MemoryArchive damaged;
    // SetData takes the length in bits, hence the factor 8.
    damaged.SetData(bytes.data(), static_cast<int>(cut * 8));
    CVi3MessageTicker t;
    // Forgets earlier output, so the message found below belongs to this load.
    console.printed.clear();
    EXPECT_FALSE(t.LoadState(damaged)) << cut;
    EXPECT_TRUE(console.Mentions("?the message ticker")) << console.All();
    EXPECT_TRUE(t.GetEntries().empty());
  }
  // Fields out of range.
  struct Case {
    int state, count;
    // Each case has one bad field: state 9 comes with a valid count of 0, and the bad counts come
    // with the valid state 1, so the loader gets as far as the count.
    const char* says;
  } const cases[] = {{9, 0, "the state 9"}, {1, 5000, "the entry count 5000"}, {1, -1, "the entry count -1"}};
  for (const Case& c : cases) {
    MemoryArchive a;
    // Writes the start of a block by hand. Types and order must match what LoadState reads; if the
    // format changes, these lines have to change with it.
    a.Write(static_cast<unsigned char>(0));
    a.Write(1);
    a.Write(static_cast<unsigned char>(0));
    a.Write(70.0f);
    a.Write(0.0f);
    a.Write(c.state);
    a.Write(0.0f);
    a.Write(c.count);
    CVi3MessageTicker t;
    console.printed.clear();
    EXPECT_FALSE(t.LoadState(a));
    EXPECT_TRUE(console.Mentions(c.says)) << console.All();
  }
}

}  // namespace
