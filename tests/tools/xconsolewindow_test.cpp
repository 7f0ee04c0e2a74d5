// The console window: its line view and colours, the input line with the history, scrolling,
// the layout on a resize, the focus, lines passed on to the console it replaced, and prints from
// other threads.
#include "tools/xconsolewindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "baselib/console/terminalconsole.h"
#include "tests/tools/toolwindowsfixture.h"
#include "tools/xconsoleview.h"
#include "tools/xfont.h"
#include "tools/xmenuitem.h"

namespace {

// These are the plain key codes that key events carry. A hotkey without modifiers is the same
// number, so kF10 can also be compared with the menu item's hotkey.
constexpr int kEnter = 13, kPageUp = 33, kPageDown = 34, kUp = 38, kDown = 40, kF10 = 0x79;

// The three pointers are borrowed from the menu's console window and are not deleted here. They
// are fetched anew for each test.
class ConsoleWindowTest : public ToolWindowsTest {
 protected:
  void SetUp() override {
    ToolWindowsTest::SetUp();
    // A fatal assertion in the base's SetUp returns only from that function. Without this check
    // the next line could use a menu that was not built.
    if (HasFatalFailure()) return;
    window = menu->GetConsoleWindow();
    ASSERT_NE(window, nullptr);
    line = window->GetInputLine();
    view = window->GetView();
  }
  // Types the text into the input line and sends a key from it.
  void Press(int key, const char* text = nullptr) {
    // Without a text the line keeps its caption, which the history steps rely on, since each one
    // starts from what the last one showed.
    if (text != nullptr) line->SetCaption(text);
    Send(window, XEV_KEY_DOWN, line, key);
  }
  // Copies what the view holds, which can differ from window->GetLines(): a print from another
  // thread reaches the window's lines first and the view later.
  std::vector<std::string> ViewLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < view->GetLineCount(); ++i) lines.push_back(view->GetLine(i).Text());
    return lines;
  }
  // Entries are in the order of the indices the history cursor counts, with the latest command
  // last.
  std::vector<std::string> History() {
    std::vector<std::string> entries;
    for (int i = 0; i < window->GetHistoryCount(); ++i) entries.push_back(window->GetHistory()[i].Text());
    return entries;
  }
  XConsoleWindow* window = nullptr;
  XEditBox* line = nullptr;
  XConsoleView* view = nullptr;
};

TEST_F(ConsoleWindowTest, TheWindowIsBuiltHiddenAndScrolledToTheNewestLine) {
  XWindow* w = window->GetWindow();
  EXPECT_STREQ(w->GetCaption().Text(), "Console");
  EXPECT_EQ(w->GetFlags(), 15);
  EXPECT_EQ(w->GetColor(), XConsoleWindow::kWindowColour);
  EXPECT_FALSE(w->IsVisible());
  EXPECT_EQ(w->GetRect(), XRect(150.0f, 110.0f, 500.0f, 375.0f));
  EXPECT_STREQ(window->GetMenuItem()->GetCaption().Text(), "Show &Console");
  EXPECT_EQ(window->GetMenuItem()->GetHotkey(), kF10);
  const int rows = view->GetVisibleRows();
  XFont* fixed = desktop->GetFixedFont();
  // The cast drops a row that fits only in part. With a font 14 high, (375 - 40 - 6) / (14 + 1) =
  // 21.93 would give 21 rows.
  EXPECT_EQ(rows, static_cast<int>((w->GetRect().h - 40.0f - 6.0f) / (fixed->GetHeight() + 1.0f)));
  // The scroll position is the index of the top line shown, so this value puts the last slot in
  // the bottom row.
  EXPECT_EQ(window->GetScrollPos(), Console::kLineCount - rows);
  EXPECT_TRUE(line->IsFreeInput());
  EXPECT_EQ(line->GetColor(), 0xff000000u);
  EXPECT_EQ(line->GetTextColor(), 0xffffffffu);
  // The lines printed before the window came were copied, and new ones show at the bottom.
  LogPrintf("the newest line");
  // The newest line is in the last slot, not after the last used one. That makes the bottom
  // position depend on the row count alone.
  EXPECT_EQ(window->GetLines()[Console::kLineCount - 1], BLString("the newest line"));
  EXPECT_EQ(ViewLines().back(), "the newest line");
  EXPECT_EQ(view->GetLineCount(), rows);
}

TEST_F(ConsoleWindowTest, LinesAreColouredByTheirFirstCharacterWhichIsNotDrawn) {
  struct Case {
    const char* text;
    uint32_t colour;
    // Glyphs expected without the marker: "?err" gives 3, while "plain" has no marker and keeps
    // all 5.
    int glyphs;
  };
  const Case cases[] = {{"?err", 0xffff0000u, 3}, {"!warn", 0xffffff00u, 4}, {"&note", 0xff00ff00u, 4},
                        {">echo", 0xff00ff80u, 4}, {"|cand", 0xff00ffffu, 4}, {"plain", 0xffffffffu, 5}};
  XFont* fixed = desktop->GetFixedFont();
  window->Open();
  for (const Case& c : cases) {
    view->Clear();
    view->AddLine(c.text);
    painter->Clear();
    view->Draw();
    int glyphs = 0;
    for (const auto& call : painter->Of(RecordingPainter::kQuad))
      if (call.texture == fixed->GetTexture() && call.c[0] == c.colour) ++glyphs;
    EXPECT_EQ(glyphs, c.glyphs) << c.text;
    // The total must equal the count in the expected colour. A drawn marker would make it one
    // more, and a glyph in another colour would show here but not above.
    EXPECT_EQ(painter->QuadsWith(fixed->GetTexture()), c.glyphs) << c.text;
  }
  // An empty slot takes no row; one row more than fits is drawn, cut by the clip.
  view->Clear();
  // One character per line makes the number of quads the number of rows drawn. Of the lines added,
  // rows + 4 have text, and only rows + 1 of them may appear.
  for (int i = 0; i < view->GetVisibleRows() + 5; ++i) view->AddLine(i == 1 ? "" : "x");
  painter->Clear();
  view->Draw();
  EXPECT_EQ(painter->QuadsWith(fixed->GetTexture()), view->GetVisibleRows() + 1);
}

TEST_F(ConsoleWindowTest, EnterRunsTheLineAndTheHistoryMovesInsteadOfCopying) {
  Press(kEnter, "echo first");
  Press(kEnter, "echo second");
  EXPECT_TRUE(console.Printed(">echo first"));
  EXPECT_TRUE(console.Printed("first"));
  EXPECT_STREQ(line->GetCaption().Text(), "");
  // The comparison ignores case. The history {echo first, echo second} becomes {echo second, echo
  // first}: the old entry moves to the end in its first spelling, and no third one is added.
  Press(kEnter, "ECHO FIRST");
  EXPECT_EQ(History(), (std::vector<std::string>{"echo second", "echo first"}));
  // -1 means that no entry is being browsed, so the next Up starts from the newest.
  EXPECT_EQ(window->GetHistoryCursor(), -1);
  EXPECT_EQ(window->GetScrollPos(), Console::kLineCount - view->GetVisibleRows());
  // An empty line runs nothing and prints nothing.
  const size_t printed = console.printed.size();
  Press(kEnter, "");
  // Comparing the size also catches a bare echo of the empty line.
  EXPECT_EQ(console.printed.size(), printed);
  EXPECT_EQ(History().size(), 2u);
}

TEST_F(ConsoleWindowTest, UpAndDownBrowseTheHistory) {
  Press(kUp, "typed");
  EXPECT_STREQ(line->GetCaption().Text(), "typed") << "no history";
  Press(kDown);
  EXPECT_STREQ(line->GetCaption().Text(), "typed") << "not browsing";
  Press(kEnter, "echo a");
  Press(kEnter, "echo b");
  struct Step {
    int key;
    const char* shown;
    int cursor;
  };
  // Two entries have the indices 0 and 1. Up from -1 goes to 1, then to 0, and stays there. Down
  // past index 1 empties the line and sets the cursor back to -1; a further Down changes nothing.
  const Step steps[] = {{kUp, "echo b", 1}, {kUp, "echo a", 0}, {kUp, "echo a", 0},
                        {kDown, "echo b", 1}, {kDown, "", -1},     {kDown, "", -1}};
  for (const Step& s : steps) {
    Press(s.key);
    EXPECT_STREQ(line->GetCaption().Text(), s.shown);
    EXPECT_EQ(window->GetHistoryCursor(), s.cursor);
  }
  Press(kUp);
  // "echo b" has six characters, so position 6 is behind the last one.
  EXPECT_EQ(line->GetCursor(), 6) << "the cursor goes after the text";
  Press(65);
  // The event is sent by hand because Press drops the result.
  EXPECT_FALSE(window->OnEvent(XEvent::Ints(XEV_KEY_DOWN, line, 65, 0))) << "other keys are the line's";
}

TEST_F(ConsoleWindowTest, PageUpAndDownMoveOneLineBetweenTheFirstLineAndTheBottom) {
  const int bottom = Console::kLineCount - view->GetVisibleRows();
  Press(kPageDown);
  EXPECT_EQ(window->GetScrollPos(), bottom);
  Press(kPageUp);
  EXPECT_EQ(window->GetScrollPos(), bottom - 1);
  Press(kPageDown);
  EXPECT_EQ(window->GetScrollPos(), bottom);
  // An amount larger than the distance to the top is cut, so the position stops at 0 and does not
  // become negative.
  window->ScrollUp(1000);
  EXPECT_EQ(window->GetScrollPos(), 0);
  Press(kPageUp);
  EXPECT_EQ(window->GetScrollPos(), 0);
  // At the top a further line follows the last full row, and the view takes it as the row that is
  // cut. At the bottom no such line is left, and the view holds exactly the visible rows.
  EXPECT_EQ(view->GetLineCount(), view->GetVisibleRows() + 1) << "the view shows from the first line";
}

TEST_F(ConsoleWindowTest, AResizeKeepsTheInputLineAboveTheBottomAndScrollsToTheNewestLine) {
  XWindow* w = window->GetWindow();
  // Leaving the bottom first lets the last check tell a jump to the newest line from a position
  // that was merely kept.
  window->ScrollUp(10);
  w->ResizeBy(60.0f, 45.0f);
  const XRect client = w->GetClientRect();
  const XRect input = line->GetRect();
  EXPECT_EQ(input.x, client.x + 1.0f);
  // The line is 15 high and starts 16 above the client area's lower edge, which leaves one pixel
  // below it.
  EXPECT_EQ(input.y, client.y + client.h - 16.0f);
  EXPECT_EQ(input.w, client.w - 20.0f);
  EXPECT_EQ(input.h, 15.0f);
  EXPECT_EQ(view->GetRect().w, w->GetBounds().w - 5.0f);
  EXPECT_EQ(view->GetRect().h, w->GetBounds().h - 40.0f);
  // The rows are read after the resize: a taller window fits more of them, so its bottom position
  // is a smaller number.
  EXPECT_EQ(window->GetScrollPos(), Console::kLineCount - view->GetVisibleRows());
}

TEST_F(ConsoleWindowTest, TheMenuEntryTheCloseButtonAndF10ToggleIt) {
  XMenuItem* item = window->GetMenuItem();
  EXPECT_TRUE(Send(window, XEV_CLICK, item));
  EXPECT_TRUE(window->GetWindow()->IsVisible());
  // The caption names what the next click will do, so it changes with each toggle.
  EXPECT_STREQ(item->GetCaption().Text(), "Hide &Console");
  EXPECT_TRUE(Send(window, XEV_CLOSE, window->GetWindow()));
  EXPECT_FALSE(window->GetWindow()->IsVisible());
  EXPECT_STREQ(item->GetCaption().Text(), "Show &Console");
  Tap(kF10);
  EXPECT_TRUE(window->GetWindow()->IsVisible());
  EXPECT_TRUE(window->IsOpen());
  EXPECT_EQ(desktop->GetFocus(), line);
  Tap(kF10);
  EXPECT_FALSE(window->GetWindow()->IsVisible());
}

TEST_F(ConsoleWindowTest, AClickIntoTheWindowOrItsViewFocusesTheInputLine) {
  window->Open();
  for (XControl* sender : {static_cast<XControl*>(window->GetWindow()), static_cast<XControl*>(view)}) {
    // The focus is cleared for each sender, or the second would pass on the focus left by the
    // first.
    desktop->SetFocus(nullptr);
    EXPECT_TRUE(Send(window, XEV_ACTIVATED, sender));
    EXPECT_EQ(desktop->GetFocus(), line);
  }
  desktop->SetFocus(nullptr);
  const XRect r = view->GetRect();
  Click(static_cast<int>(r.x + 20), static_cast<int>(r.y + 20));
  EXPECT_EQ(desktop->GetFocus(), line);
}

TEST_F(ConsoleWindowTest, TypedCommandsAnswerInTheView) {
  window->Open();
  Type("echo $s_guikey");
  Tap(kEnter);
  const std::vector<std::string> lines = ViewLines();
  ASSERT_GE(lines.size(), 2u);
  // The typed line is echoed with ">" before the command runs, so the answer comes after it as the
  // last line.
  EXPECT_EQ(lines[lines.size() - 2], ">echo $s_guikey");
  EXPECT_EQ(lines.back(), "Keyboard0.F11");
}

TEST_F(ConsoleWindowTest, APrintOfAnotherThreadWaitsForTheMainThread) {
  std::thread other([] { ConPrintf("from the other thread"); });
  // Joining first makes sure that the print has finished before its effects are checked.
  other.join();
  EXPECT_NE(ViewLines().back(), "from the other thread") << "the view is left alone";
  EXPECT_EQ(window->GetLines()[Console::kLineCount - 1], BLString("from the other thread"));
  EXPECT_TRUE(console.Printed("from the other thread")) << "passed on at once";
  // The stored lines already have the text; this call, made on the main thread, brings it into the
  // view.
  window->UpdateView();
  EXPECT_EQ(ViewLines().back(), "from the other thread");
}

class ConsoleWindowTerminalTest : public ToolWindowsTest {
 protected:
  // Holds the toolkit back so that the test can install its own console before the window takes
  // over.
  ConsoleWindowTerminalTest() { mStartToolkit = false; }
  // Calls ToolkitTest's SetUp directly, passing over the one of ToolWindowsTest. The test itself
  // calls PrepareToolWindows once the toolkit runs.
  void SetUp() override { ToolkitTest::SetUp(); }
};

TEST_F(ConsoleWindowTerminalTest, TheTerminalHearsEveryLineAndIsTheConsoleAgainAtTheEnd) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  {
    // The inner block ends the terminal's life before the file is read back; the file itself stays
    // open until fclose.
    TerminalConsole terminal(-1, out, false);
    Console* previous = Console::GetCurrent();
    // This has to come before StartToolkit, because the window forwards to the console that is
    // current when it takes over.
    Console::SetCurrent(&terminal);
    LogPrintf("before");
    StartToolkit();
    PrepareToolWindows();
    XConsoleWindow* window = menu->GetConsoleWindow();
    EXPECT_EQ(Console::GetCurrent(), window);
    EXPECT_EQ(window->GetForward(), &terminal);
    bool copied = false;
    // All slots are searched, since lines printed during the start push "before" away from the
    // last one.
    for (int i = 0; i < Console::kLineCount; ++i) copied = copied || window->GetLines()[i] == BLString("before");
    EXPECT_TRUE(copied) << "the lines before the window are copied";
    LogPrintf("?while the window is the console");
    window->GetInputLine()->SetCaption("echo typed");
    Send(window, XEV_KEY_DOWN, window->GetInputLine(), kEnter);
    XGUI::Destroy();
    EXPECT_EQ(Console::GetCurrent(), &terminal);
    LogPrintf("after");
    // The terminal is destroyed at the end of this block, so the current console must stop
    // pointing to it here.
    Console::SetCurrent(previous);
  }
  std::rewind(out);
  std::string text;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
  std::fclose(out);
  for (const char* expected : {"before\n", "while the window is the console\n", "echo typed\n", "typed\n",
                               "Destroy XGUI...\n", "after\n"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  // A line that was both printed and forwarded again would stand twice in a row.
  EXPECT_EQ(text.find("Init XGUI...\nInit XGUI..."), std::string::npos) << "no line twice";
}

}  // namespace
