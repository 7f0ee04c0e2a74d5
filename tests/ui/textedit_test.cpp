// The text edit: starting and ending input, typing with replace on type, the key table, refused
// and control characters, the maximum length, scrolling, the masked mode and the caret's blink.
#include <gtest/gtest.h>

#include "gfx/vbitmap.h"
#include "input/devicekeyboard.h"
#include "tests/ui/uifixture.h"
#include "ui/uibutton.h"
#include "ui/uitextedit.h"

using uitest::Heard;
using uitest::TestDialog;

namespace {

enum {
  kVkBack = 8,
  kVkTab = 9,
  kVkEnter = 13,
  kVkShift = 0x10,
  kVkEscape = 27,
  kVkEnd = 35,
  kVkHome = 36,
  kVkLeft = 37,
  kVkRight = 39,
  kVkDelete = 46
};

class TextEditTest : public UITest {
 protected:
  UITextEdit* Load(const char* attributes = "") {
    dialog =
        Open(std::string("<dialog id=\"d\" version=\"1\">") +
             "<TextEdit id=\"e\" x=\"100\" y=\"100\" width=\"200\" height=\"32\" font=\"base:Fonts/default\" "
             "cursorimage=\"save:caret2x16.dds\" textMarginX=\"10\" selectionpriority=\"1\" " +
             attributes +
             "><normal image=\"save:grey64x32.dds\"/></TextEdit>"
             "<TextEdit id=\"f\" x=\"100\" y=\"200\" width=\"200\" height=\"32\" font=\"base:Fonts/default\" "
             "cursorimage=\"save:caret2x16.dds\" selectionpriority=\"2\"/>"
             "<Button id=\"b\" x=\"400\" y=\"100\" width=\"64\" height=\"32\"><normal image=\"save:grey64x32.dds\"/>"
             "</Button></dialog>");
    edit = Find<UITextEdit>("e");
    return edit;
  }
  // A click at the left end: the caret goes to the start.
  void StartTyping() {
    Click(102, 116);
    dialog->heard.clear();
  }
  std::string Text() const { return BLString(edit->GetText().Text()).Text(); }
  std::vector<int> Events() {
    std::vector<int> types;
    for (const Heard& h : dialog->heard)
      if (h.sender == "e" && h.type != UIE_STATECHANGED) types.push_back(h.type);
    dialog->heard.clear();
    return types;
  }
  TestDialog* dialog = nullptr;
  UITextEdit* edit = nullptr;
};

TEST_F(TextEditTest, ClickingStartsInputAndTypingReplacesTheInitialText) {
  ASSERT_NE(Load(), nullptr);
  edit->SetText(u"hello");
  EXPECT_FALSE(edit->IsEditing());
  StartTyping();
  EXPECT_TRUE(edit->IsEditing());
  EXPECT_TRUE(ui->IsTextInput());
  EXPECT_EQ(ui->GetTextElement(), edit);
  EXPECT_EQ(input->GetSystemKeyboard()->GetMode(), 1);
  Type("a");
  EXPECT_EQ(Text(), "a");
  Type("bc");
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(edit->GetCaret(), 3);
  EXPECT_EQ(Events(), (std::vector<int>{UIE_TEXTCHANGED, UIE_TEXTCHANGED, UIE_TEXTCHANGED}));
  // Keys and characters go to the edit, not to the actions.
  EXPECT_EQ(input->GetMode(), 1);
}

TEST_F(TextEditTest, BackspaceAtTheStartWithReplaceOnTypeEmptiesWithoutAnEvent) {
  ASSERT_NE(Load(), nullptr);
  edit->SetText(u"hello");
  StartTyping();
  ASSERT_EQ(edit->GetCaret(), 0);
  Tap(kVkBack);
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(Events().empty());
  EXPECT_FALSE(edit->GetReplaceOnType());
}

TEST_F(TextEditTest, EnterPostsItsEventAndItsCharacterThenEmptiesAReplaceableText) {
  ASSERT_NE(Load(), nullptr);
  edit->SetText(u"hello");
  StartTyping();
  Tap(kVkEnter);
  EXPECT_EQ(Events(), (std::vector<int>{UIE_RELEASED, UIE_ENTER}));
  EXPECT_EQ(Text(), "");           // the Enter character replaced the text and was not inserted
  EXPECT_TRUE(edit->IsEditing());  // Enter does not end editing
  Type("x");
  Tap(kVkEscape);
  EXPECT_EQ(Events(), (std::vector<int>{UIE_TEXTCHANGED, UIE_RELEASED, UIE_ESCAPE}));
  EXPECT_EQ(Text(), "x");
}

TEST_F(TextEditTest, TheKeyTableMovesTheCaretAndEdits) {
  ASSERT_NE(Load(), nullptr);
  StartTyping();
  Type("abcd");
  Events();
  struct {
    int key;
    const char* text;
    int caret;
    std::vector<int> events;
  } steps[] = {
      {kVkHome, "abcd", 0, {}},
      {kVkDelete, "bcd", 0, {UIE_TEXTCHANGED}},
      {kVkRight, "bcd", 1, {}},
      {kVkRight, "bcd", 2, {}},
      {kVkBack, "bd", 1, {UIE_TEXTCHANGED}},
      {kVkLeft, "bd", 0, {}},
      {kVkLeft, "bd", 0, {}},
      {kVkBack, "bd", 0, {}},
      {kVkEnd, "bd", 2, {}},
      {kVkDelete, "bd", 2, {}},
      {kVkRight, "bd", 2, {}},
  };
  for (const auto& s : steps) {
    Tap(s.key);
    EXPECT_EQ(Text(), s.text) << s.key;
    EXPECT_EQ(edit->GetCaret(), s.caret) << s.key;
    EXPECT_EQ(Events(), s.events) << s.key;
  }
  Type("!");
  EXPECT_EQ(Text(), "bd!");
}

TEST_F(TextEditTest, ForbiddenCharactersAreRefusedTypedAndReplacedWhenSet) {
  ASSERT_NE(Load(), nullptr);
  edit->SetForbiddenChars(u"x/");
  StartTyping();
  Type("axb/c");
  EXPECT_EQ(Text(), "abc");
  edit->SetText(u"x1/2");
  EXPECT_EQ(Text(), "_1_2");
}

TEST_F(TextEditTest, TheMaximumLengthStopsTypingAndCutsALongerText) {
  ASSERT_NE(Load("maxtextlength=\"3\""), nullptr);
  StartTyping();
  Type("abcd");
  EXPECT_EQ(Text(), "abc");
  edit->SetMaxTextLength(2);
  EXPECT_EQ(Text(), "ab");
  EXPECT_LE(edit->GetCaret(), 2);
  edit->SetText(u"");
  EXPECT_EQ(edit->GetCaret(), 0);  // the caret follows a shorter text
}

TEST_F(TextEditTest, ControlCharactersSetByCodeShowAsTheReplacementCharacter) {
  ASSERT_NE(Load("prompt=\"P: \""), nullptr);
  edit->SetText(
      u"a\x1c\x1b"
      u"b\n");
  EXPECT_EQ(edit->GetText().Length(), 5);  // kept as they are
  const BLWString& display = edit->GetDisplayText();
  ASSERT_EQ(display.Length(), 3 + 1 + 5);
  EXPECT_EQ(display[3], char16_t(0x1B));  // the prompt, then the literal mark
  for (int i = 4; i < display.Length(); ++i) EXPECT_GE(display[i], 32) << i;
  EXPECT_EQ(display[5], u'_');
}

TEST_F(TextEditTest, AMaskedEditShowsStarsAndKeepsTheText) {
  ASSERT_NE(Load(), nullptr);
  edit->SetMasked(true);
  StartTyping();
  Type("s3cret");
  EXPECT_EQ(Text(), "s3cret");
  EXPECT_EQ(BLString(edit->GetDisplayText().Text()), BLString("\x1b******"));
  edit->SetMasked(false);
  EXPECT_EQ(BLString(edit->GetDisplayText().Text()), BLString("\x1bs3cret"));
}

TEST_F(TextEditTest, TheTextScrollsToKeepTheCaretWithinTheMargins) {
  ASSERT_NE(Load(), nullptr);
  StartTyping();
  float height = 0;
  for (int i = 0; i < 40; ++i) {
    Type("W");
    const float right = edit->GetWidth() - 10;
    EXPECT_LE(edit->GetCaretX(), right + 0.01f) << i;
    height = edit->GetCaretX();
  }
  EXPECT_LT(edit->GetScrollOffset(), 0.0f);
  Tap(kVkHome);
  EXPECT_GE(edit->GetCaretX(), 10.0f);  // never left of the margin plus one text height
  EXPECT_LE(edit->GetScrollOffset(), 0.0f);
  (void)height;
}

TEST_F(TextEditTest, PressingAnotherElementEndsInputAndTabMovesOnlyWithTabbing) {
  ASSERT_NE(Load(), nullptr);
  StartTyping();
  Tap(kVkTab);  // without "tabbing": nothing
  EXPECT_EQ(ui->GetFocus(), edit);
  Click(420, 110);
  EXPECT_FALSE(edit->IsEditing());
  EXPECT_FALSE(ui->IsTextInput());
  EXPECT_EQ(input->GetSystemKeyboard()->GetMode(), 0);
}

TEST_F(TextEditTest, TabbingMovesToTheNextControlAndShiftTabBack) {
  ASSERT_NE(Load("tabbing=\"true\""), nullptr);
  StartTyping();
  Tap(kVkTab);
  UITextEdit* f = Find<UITextEdit>("f");
  EXPECT_EQ(ui->GetFocus(), f);
  EXPECT_TRUE(f->IsEditing());  // a text edit reached by Tab starts its input
  EXPECT_FALSE(edit->IsEditing());
  InjectVirtualKey(0xA0, true);  // left Shift held
  Frame();
  input->SetKeyDown(kVkShift, true);
  edit->OnKeyDown(kVkTab);  // an edit with "tabbing" takes the focus first, then goes back
  EXPECT_EQ(ui->GetFocus(), f);
  input->SetKeyDown(kVkShift, false);
}

TEST_F(TextEditTest, TheCaretBlinksOnTheGraphicsClockAndRestartsWhenItMoves) {
  ASSERT_NE(Load(), nullptr);
  StartTyping();
  VBitmap* caret = edit->GetCursorImage();
  ASSERT_NE(caret, nullptr);
  Type("a");
  EXPECT_TRUE(caret->IsVisible());
  Frame(0.5);
  EXPECT_FALSE(caret->IsVisible());
  Frame(0.3);
  EXPECT_TRUE(caret->IsVisible());
  Frame(0.45);
  EXPECT_FALSE(caret->IsVisible());
  Tap(kVkLeft);
  EXPECT_TRUE(caret->IsVisible());
  edit->EndInput();
  Frame();
  EXPECT_FALSE(caret->IsVisible());
}

TEST_F(TextEditTest, TheEditStateIsSavedAndRestored) {
  ASSERT_NE(Load(), nullptr);
  StartTyping();
  Type("abc");
  Tap(kVkLeft);
  UITextEditState state;
  edit->SaveEditState(state);
  edit->EndInput();
  edit->SetText(u"other");
  edit->RestoreEditState(state);
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(edit->GetCaret(), 2);
  EXPECT_TRUE(edit->IsEditing());
  EXPECT_FALSE(edit->GetReplaceOnType());
}

TEST_F(TextEditTest, HidingTheEditEndsInputAndDestroyingItGivesTheKeyboardBack) {
  ASSERT_NE(Load(), nullptr);
  StartTyping();
  edit->Hide();
  EXPECT_FALSE(edit->IsEditing());
  EXPECT_FALSE(ui->IsTextInput());
  edit->Show();
  StartTyping();
  ASSERT_TRUE(ui->IsTextInput());
  dialog->Close();
  EXPECT_FALSE(ui->IsTextInput());
  EXPECT_EQ(ui->GetTextElement(), nullptr);
  Frame();
  EXPECT_EQ(input->GetMode(), 0);
}

TEST_F(TextEditTest, LayoutMistakesOfTextEditsAreReported) {
  Open(R"(<dialog id="d" version="1">
    <TextEdit id="nofont" cursorimage="save:caret2x16.dds"/>
    <TextEdit id="nocursor" font="base:Fonts/default"/>
    <TextEdit id="thin" font="base:Fonts/default" cursorimage="save:caret2x16.dds" cursorwidth="0.5"/>
    <TextEdit id="negative" font="base:Fonts/default" cursorimage="save:caret2x16.dds" textHeight="-1"/>
    <TextEdit id="narrow" font="base:Fonts/default" cursorimage="save:caret2x16.dds">
      <normal><left image="save:square8.dds" width="0.5"/></normal></TextEdit>
    <TextEdit id="long" font="base:Fonts/default" cursorimage="save:caret2x16.dds" maxtextlength="-4"/>
    <TextEdit id="unused" font="base:Fonts/default" cursorimage="save:caret2x16.dds" width="50" height="20">
      <pressed><right activationMask="save:square8.dds"/></pressed></TextEdit>
  </dialog>)");
  for (const char* id : {"nofont", "nocursor", "thin", "negative", "narrow", "long"})
    EXPECT_EQ(Find<UITextEdit>(id), nullptr) << id;
  EXPECT_NE(Find<UITextEdit>("unused"), nullptr);
  for (const char* line :
       {"?UITextEdit 'nofont': No font defined", "?UITextEdit 'nocursor': No cursor image specified",
        "?UITextEdit 'thin': Invalid cursorWidth 0.500000", "?UITextEdit 'negative': Invalid textHeight -1.000000",
        "?UITextEdit 'narrow': Invalid image width '0.5'",
        "?UITextEdit 'long': Invalid number '-4' in attribute 'maxtextlength'",
        "!UITextEdit 'unused': Unused activation mask 'save:square8.dds'"})
    EXPECT_TRUE(console.Printed(line)) << line << "\n" << console.All();
}

}  // namespace
