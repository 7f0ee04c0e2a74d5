// The game's own elements: the blinking text, the credits box and screen, the scroll text, the
// window background and the simple button, loaded from layouts as the screens use them.
#include <gtest/gtest.h>

#include <string>

#include "Gui/cvi3credits.h"
#include "Gui/uivi3blinktext.h"
#include "Gui/uivi3creditsbox.h"
#include "Gui/uivi3scrolltext.h"
#include "Gui/uivi3simplebutton.h"
#include "Gui/uivi3windowbg.h"
#include "tests/Gui/guifixture.h"
#include "ui/uievent.h"
#include "ui/uislider.h"
#include "ui/uistatictext.h"

namespace {

using ElementsTest = GuiTest;

// Turns the text into bytes with the low byte first, whatever the machine's own order: A becomes
// 41 00 and the mark U+FEFF becomes FF FE. The credits are read as such bytes.
std::string Utf16(const std::u16string& text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xff));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

TEST(CreditsLines, ByteOrderMarksCarriageReturnsAndLongLines) {
  // The cases fix the rules of the split. A line feed or a zero character ends a line, carriage
  // returns and byte order marks vanish wherever they stand, and a rest without an end still
  // counts as a line. A line is also ended at 255 characters: a line feed right after them ends a
  // further, empty line, and a 256th character starts the next one.
  struct Case {
    std::u16string text;
    std::vector<std::u16string> lines;
  } const cases[] = {
      {u"\ufeffA\r\nB\r\n\r\nC", {u"A", u"B", u"", u"C"}},  // the last line without its end
      {u"A\nB\n\nC\n", {u"A", u"B", u"", u"C"}},
      {std::u16string(u"A\0B", 3), {u"A", u"B"}},
      {u"x\r\ufeffy", {u"xy"}},
      {u"", {}},
      {u"\n", {u""}},
      {std::u16string(255, u'a') + u"b", {std::u16string(255, u'a'), u"b"}},
      {std::u16string(255, u'a') + u"\n", {std::u16string(255, u'a'), u""}},
  };
  for (const Case& c : cases) {
    const std::string bytes = Utf16(c.text);
    // The size is passed in bytes, not characters, and the text may contain zeros, so the length
    // cannot be found from the data.
    const std::vector<BLWString> got =
        UIVi3CreditsBox::SplitLines(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // Stops before the loop, which indexes the expected lines by the number of lines received.
    ASSERT_EQ(got.size(), c.lines.size()) << bytes.size();
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], BLWString(c.lines[i].c_str())) << i;
  }
  // An odd last byte is no character.
  const unsigned char odd[] = {'A', 0, 'B'};
  // Three bytes are one character and a half: the A makes the single line, and the lone B is left
  // out.
  ASSERT_EQ(UIVi3CreditsBox::SplitLines(odd, 3).size(), 1u);
}

std::string CreditsLayout(const std::string& box) { return "<dialog id=\"c\" version=\"1\">" + box + "</dialog>"; }

TEST_F(ElementsTest, ACreditsBoxStacksItsLinesWithGaps) {
  // The middle line is empty, to show that it takes up height without getting an element.
  Put("save/credits.txt", Utf16(u"\ufeffOne\r\n\r\nThree"));
  Open(CreditsLayout("<Vi3CreditsBox id=\"box\" creditsfile=\"save:credits.txt\"><texttemplate height=\"20\""
                     " width=\"300\" font=\"base:Fonts/default\"/></Vi3CreditsBox>"));
  auto* box = Find<UIVi3CreditsBox>("box");
  ASSERT_NE(box, nullptr) << console.All();
  EXPECT_FLOAT_EQ(box->GetLineHeight(), 20.0f);
  // Three lines of 20 units make 60, the empty one included, while the box has two children.
  EXPECT_FLOAT_EQ(box->GetContentHeight(), 60.0f);
  ASSERT_EQ(box->GetChildCount(), 2);
  std::vector<std::pair<std::u16string, float>> lines;
  for (UIElement* child : box->GetChildren()) {
    auto* text = dynamic_cast<UIStaticText*>(child);
    ASSERT_NE(text, nullptr);
    lines.emplace_back(text->GetText().c_str(), text->GetY());
  }
  // Sorted by height, because the test does not rely on the order in which the box keeps its
  // children.
  std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_EQ(lines[0], (std::pair<std::u16string, float>{u"One", 0.0f}));
  // The empty line keeps its place: the third line starts at 2 * 20 = 40, not at 20.
  EXPECT_EQ(lines[1], (std::pair<std::u16string, float>{u"Three", 40.0f}));
}

TEST_F(ElementsTest, ABrokenCreditsBoxIsRefusedWithItsReason) {
  Put("save/credits.txt", Utf16(u"x"));
  struct Case {
    std::string box, message;
  } const cases[] = {
      {"<Vi3CreditsBox id=\"box\" creditsfile=\"save:credits.txt\"><texttemplate height=\"0.5\"/></Vi3CreditsBox>",
       "invalid text height '0.5'"},
      {"<Vi3CreditsBox id=\"box\" creditsfile=\"save:credits.txt\"><texttemplate/></Vi3CreditsBox>",
       "missing attribute 'height' for tag 'texttemplate'"},
      {"<Vi3CreditsBox id=\"box\" creditsfile=\"save:credits.txt\"/>", "element 'texttemplate' missing"},
      {"<Vi3CreditsBox id=\"box\"><texttemplate height=\"20\"/></Vi3CreditsBox>", "attribute 'creditsfile' missing"},
      {"<Vi3CreditsBox id=\"box\" creditsfile=\"save:none.txt\"><texttemplate height=\"20\"/></Vi3CreditsBox>",
       "could not open 'save:none.txt'"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets its own file name, so a layout from an earlier case cannot be taken for the
    // new one.
    auto* dialog = Open(CreditsLayout(c.box), "broken" + std::to_string(n++) + ".xml");
    // The dialog opens without the refused box.
    EXPECT_EQ(dialog->FindElementById("box"), nullptr) << c.message;
    // The reason has to appear in the console, since the opened dialog itself does not tell why
    // the box is absent.
    EXPECT_TRUE(console.Mentions(c.message)) << c.message;
  }
}

TEST_F(ElementsTest, TheCreditsScreenScrollsInALoopAndCancelCloses) {
  CVi3Credits credits;
  ASSERT_TRUE(CreateMainMenu());
  credits.OpenAndShow();
  ASSERT_TRUE(credits.IsOpen()) << console.All();
  UIVi3CreditsBox* box = credits.GetBox();
  ASSERT_NE(box, nullptr);
  EXPECT_GT(box->GetContentHeight(), 0.0f);
  EXPECT_EQ(gMainMenuVideo != nullptr ? 1 : 0, 1);
  // Remembered from the layout, because both the distance scrolled and the reopening are measured
  // against it.
  const float start = box->GetY();
  Frames(50);  // one second
  // The box moves up by 20 units a second, which is 0.4 a frame. The tolerance of 0.5 allows for
  // about one frame more or less.
  EXPECT_NEAR(box->GetY(), start - 20.0f, 0.5f);
  // Puts the box 0.1 before its end. One frame moves it by 0.4, past the content's full height,
  // and the loop must then set it to 0.
  box->SetY(-box->GetContentHeight() + 0.1f);
  Frame();
  EXPECT_FLOAT_EQ(box->GetY(), 0.0f);
  credits.OnEvent(UIEvent(UIE_PRESSED, Find<UIGeneralButton>("btnCancel")));
  EXPECT_FALSE(credits.IsOpen());
  // Opened again, it starts at its layout position.
  credits.OpenAndShow();
  EXPECT_FLOAT_EQ(credits.GetBox()->GetY(), start);
  credits.Close();
}

TEST_F(ElementsTest, BlinkingPulsesForItsTimeAndRestoresTheColour) {
  // The blink colour differs from the text colour in the red, green and alpha values, so a pulse
  // shows in several channels at once.
  Open("<dialog id=\"b\" version=\"1\"><Vi3BlinkText id=\"t\" width=\"100\" height=\"20\" font=\"base:Fonts/default\""
       " text=\"x\" color=\"ff0000\" blinkcolor=\"00ff00:00\"/></dialog>");
  auto* text = Find<UIVi3BlinkText>("t");
  ASSERT_NE(text, nullptr) << console.All();
  EXPECT_FALSE(text->IsBlinking());
  text->SetBlinking(true, 2.0f);
  text->SetBlinking(true, 9.0f);  // no change, not even the time
  EXPECT_FLOAT_EQ(text->GetRemainingTime(), 2.0f);
  bool pulsed = false;
  // 60 frames are 1.2 s of the 2 s, so a pulse must have been seen and the blinking must still run
  // afterwards.
  for (int i = 0; i < 60; ++i) {
    Frame();
    // Asks for both in the same frame: some green and less than full alpha, so the alpha has to be
    // mixed along with the colour.
    if (text->GetColour().GetGreen() > 0 && text->GetColour().GetAlpha() < 255) pulsed = true;
  }
  EXPECT_TRUE(pulsed);
  EXPECT_TRUE(text->IsBlinking());
  // Brings the total to 110 frames or 2.2 s, past the given time.
  Frames(50);
  EXPECT_FALSE(text->IsBlinking());
  // The blinking may end in the middle of a pulse, so the original colour has to be put back
  // exactly, alpha included.
  EXPECT_EQ(text->GetColour().GetRed(), 255);
  EXPECT_EQ(text->GetColour().GetGreen(), 0);
  EXPECT_EQ(text->GetColour().GetAlpha(), 255);
  // Without a time it pulses until switched off.
  text->SetBlinking(true, 0.0f);
  // 200 frames are 4 s, longer than the timed pulse above, and it must still be running.
  Frames(200);
  EXPECT_TRUE(text->IsBlinking());
  text->SetBlinking(false, 0.0f);
  EXPECT_EQ(text->GetColour().GetRed(), 255);
}

TEST(BlinkColour, ThePulseRunsBetweenTheTwoColours) {
  // Opaque red and fully transparent green, so each channel moves over its whole range.
  const Colour red(uint8_t(255), 0, 0, 255), clear(uint8_t(0), 255, 0, 0);
  struct Case {
    float g;
    int r, gr, a;
  } const cases[] = {{0.0f, 255, 0, 255}, {1.0f, 0, 255, 0}, {0.5f, 127, 127, 127}};
  for (const Case& c : cases) {
    // 0 gives the first colour, 1 the second, and halfway 127.5 is cut down to 127, for falling
    // and rising channels alike.
    const Colour mixed = UIVi3BlinkText::Mix(red, clear, c.g);
    EXPECT_EQ(mixed.GetRed(), c.r) << c.g;
    EXPECT_EQ(mixed.GetGreen(), c.gr) << c.g;
    EXPECT_EQ(mixed.GetAlpha(), c.a) << c.g;
  }
}

// Builds a scroll text in a window 60 units high. The attributes go into its tag, and withSlider
// false leaves out the slider, a part the element cannot do without.
std::string ScrollLayout(const std::string& attributes, bool withSlider = true) {
  return "<dialog id=\"s\" version=\"1\"><Vi3ScrollText id=\"st\" width=\"300\" height=\"60\" " + attributes +
         "><textwindow width=\"280\" height=\"60\"/><texttemplate width=\"280\" font=\"base:Fonts/default\""
         " textheight=\"0.7\"/>" +
         (withSlider ? "<slider x=\"282\" width=\"16\" height=\"60\" knobWidth=\"16\" orientation=\"vertical\">"
                       "<normal image=\"save:grey64x32.dds\"/></slider>"
                     : "") +
         "</Vi3ScrollText></dialog>";
}

TEST_F(ElementsTest, ScrollTextStacksLinesAndWakesTheSliderWhenTheyOverflow) {
  Open(ScrollLayout("linespace=\"4\""));
  auto* scroll = Find<UIVi3ScrollText>("st");
  ASSERT_NE(scroll, nullptr) << console.All();
  UISlider* slider = scroll->GetSlider();
  EXPECT_TRUE(slider->IsSleeping());
  scroll->AddText(BLWString(u"first"), UIRgba(255, 0, 0));
  // A reference to the live list, not a copy: lines added further down show up in it, which the
  // check of the second line uses.
  const std::vector<UIStaticText*>& lines = scroll->GetLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FLOAT_EQ(lines[0]->GetY(), 0.0f);
  // The height comes from the font, so it is measured here and the later positions are computed
  // from it.
  const float h = lines[0]->GetTextHeight();
  ASSERT_GT(h, 0.0f);
  scroll->AddText(BLWString(u"second"), UIRgba(255, 255, 255));
  // The second line starts below the first plus the line space of 4 from the layout.
  EXPECT_FLOAT_EQ(lines[1]->GetY(), h + 4.0f);
  EXPECT_EQ(lines[0]->GetColour().GetGreen(), 0);
  int added = 2;
  // Adds lines until they overflow, however many the font allows. The limit of 20 ends the loop if
  // that never happens, and the ASSERT after it reports this.
  while (!scroll->CanScroll() && added < 20) {
    EXPECT_TRUE(slider->IsSleeping());
    scroll->AddText(BLWString(u"more"), UIRgba(255, 255, 255));
    ++added;
  }
  ASSERT_TRUE(scroll->CanScroll());
  EXPECT_FALSE(slider->IsSleeping());
  // A value of 1 is the bottom: after an overflow the newest line is in view, and the content is
  // moved up by exactly the part that does not fit.
  EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
  EXPECT_FLOAT_EQ(scroll->GetContentBox()->GetY(), -scroll->GetOverflow());
  // The wheel over a line scrolls by five per cent; over another element nothing happens here.
  EXPECT_TRUE(scroll->OnEvent(UIEvent(UIVi3ScrollText::kScrollUpEvent, lines[0])));
  EXPECT_NEAR(slider->GetValue(), 0.95f, 1e-5f);
  // A stand-alone button serves as a sender that is not one of the lines; the slider must keep its
  // 0.95.
  UIVi3SimpleButton other;
  scroll->OnEvent(UIEvent(UIVi3ScrollText::kScrollUpEvent, &other));
  EXPECT_NEAR(slider->GetValue(), 0.95f, 1e-5f);
  // 0 is the top, where the content lies at its unshifted place.
  scroll->SetScrollPos(0.0f);
  EXPECT_FLOAT_EQ(scroll->GetContentBox()->GetY(), 0.0f);
  scroll->ClearLines();
  EXPECT_TRUE(scroll->GetLines().empty());
  EXPECT_FALSE(scroll->CanScroll());
}

// A text wider than the window wraps, and its line is tall enough to show every wrapped line.
TEST_F(ElementsTest, AWrappedLineIsAsTallAsItsText) {
  Open(ScrollLayout("linespace=\"4\""));
  auto* scroll = Find<UIVi3ScrollText>("st");
  ASSERT_NE(scroll, nullptr) << console.All();
  scroll->AddText(BLWString(u"one"), UIRgba(255, 255, 255));
  // The height of a one-line text is the measure for the wrapped one.
  const float single = scroll->GetLines()[0]->GetTextHeight();
  scroll->AddText(BLWString(u"a text that is much wider than the two hundred and eighty units of its window"),
                  UIRgba(255, 255, 255));
  UIStaticText* wrapped = scroll->GetLines()[1];
  // Proves first that the text did wrap. Without this the height check below would also pass for a
  // single line.
  ASSERT_GT(wrapped->GetTextHeight(), single * 1.5f);
  EXPECT_GE(wrapped->GetHeight(), wrapped->GetTextHeight());
  // The content is the sum of both text heights and one gap of 4, so the wrapped line counts with
  // its full height.
  EXPECT_FLOAT_EQ(scroll->GetContentBox()->GetHeight(), single + 4.0f + wrapped->GetTextHeight());
}

TEST_F(ElementsTest, ALineLimitKeepsOneLessAndAtLeastOne) {
  // A limit of 3 keeps 2 lines and a limit of 2 keeps 1. A limit of 1 would leave none by the same
  // rule, but the newest line stays. 0 means no limit, so the five added lines remain.
  struct Case {
    int limit;
    size_t kept;
  } const cases[] = {{3, 2}, {2, 1}, {1, 1}, {0, 5}};
  int n = 0;
  for (const Case& c : cases) {
    Open(ScrollLayout("maxnumlines=\"" + std::to_string(c.limit) + "\""), "limit" + std::to_string(n++) + ".xml");
    auto* scroll = Find<UIVi3ScrollText>("st");
    ASSERT_NE(scroll, nullptr);
    for (int i = 0; i < 5; ++i) scroll->AddText(BLWString::Printf(u"line %d", i), UIRgba(255, 255, 255));
    ASSERT_EQ(scroll->GetLines().size(), c.kept) << c.limit;
    // The lines dropped are the oldest: the last text is still there, and the first one left has
    // moved up to the top.
    EXPECT_EQ(scroll->GetLines().back()->GetText(), BLWString(u"line 4"));
    EXPECT_FLOAT_EQ(scroll->GetLines().front()->GetY(), 0.0f);
    // Closed before the next case, which opens another layout with the same element ids.
    scroll->GetParent()->AsWindow()->Close();
  }
}

TEST_F(ElementsTest, AScrollTextWithoutItsPartsIsRefused) {
  // Opens the layout without its slider: the dialog comes up, the scroll text does not, and the
  // console names the element and the part.
  auto* dialog = Open(ScrollLayout("", false), "noslider.xml");
  EXPECT_EQ(dialog->FindElementById("st"), nullptr);
  EXPECT_TRUE(console.Mentions("UIVi3ScrollText('st'): 'slider' missing"));
}

TEST_F(ElementsTest, AWindowBackgroundSharesTheLengthBetweenItsFlesh) {
  // The row is 100 wide and its two bones take 10 each. The remaining 80 are shared by amount, 100
  // to 300, so the flesh pieces get 20 and 60.
  Open("<dialog id=\"w\" version=\"1\"><Vi3WindowBG id=\"bg\" width=\"100\" height=\"50\">"
       "<topRow><bone image=\"save:square8.dds\" width=\"10\" height=\"8\"/><flesh image=\"save:square8.dds\""
       " height=\"8\" amount=\"100\"/><flesh image=\"save:square8.dds\" height=\"8\" amount=\"300\"/>"
       "<bone image=\"save:square8.dds\" width=\"10\" height=\"8\"/></topRow>"
       "<background image=\"save:square8.dds\"/><contents topOffset=\"0\" leftOffset=\"5\"/></Vi3WindowBG></dialog>");
  auto* bg = Find<UIVi3WindowBG>("bg");
  ASSERT_NE(bg, nullptr) << console.All();
  // The list keeps the order of the layout: bone, flesh, flesh, bone.
  const auto& top = bg->GetList(UIMultiImage::kTopRow);
  ASSERT_EQ(top.size(), 4u);
  EXPECT_STREQ(top[1]->GetTypeName(), "UIVi3WindowBgBitmap");
  EXPECT_FLOAT_EQ(top[1]->GetX(), 10.0f);
  EXPECT_FLOAT_EQ(top[1]->GetWidth(), 20.0f);
  EXPECT_FLOAT_EQ(top[2]->GetWidth(), 60.0f);
  // 10 + 20 + 60 = 90, so the closing bone ends exactly at the width of 100.
  EXPECT_FLOAT_EQ(top[3]->GetX(), 90.0f);
  ASSERT_NE(bg->GetBackground(), nullptr);
  EXPECT_STREQ(bg->GetBackground()->GetTypeName(), "UIVi3WindowBgCenterBitmap");
  EXPECT_FLOAT_EQ(bg->GetBackground()->GetY(), 8.0f);  // below the first top piece
  ASSERT_NE(bg->GetContents(), nullptr);
  EXPECT_STREQ(bg->GetContents()->GetTypeName(), "UIVi3WindowBgContents");
  EXPECT_FLOAT_EQ(bg->GetContents()->GetY(), 0.0f);  // written 0 counts
  EXPECT_FLOAT_EQ(bg->GetContents()->GetX(), 5.0f);
  bg->SetSize(5, 5);  // raised to what the bones need
  // The two bones of 10 set the smallest width; the flesh between them may shrink to nothing.
  EXPECT_FLOAT_EQ(bg->GetWidth(), 20.0f);
}

TEST(SimpleButton, AValueOnlyOnceSet) {
  UIVi3SimpleButton button;
  EXPECT_FALSE(button.HasValue());
  // -1 is what an unset button returns. HasValue tells the two states apart, and 0 counts as a
  // value that was set.
  EXPECT_EQ(button.GetValue(), -1);
  button.SetValue(0);
  EXPECT_TRUE(button.HasValue());
  button.ResetValue();
  EXPECT_FALSE(button.HasValue());
  EXPECT_STREQ(button.GetTypeName(), "UIVi3SimpleButton");
}

}  // namespace
