// The chat window on the simulated clock: lines drop 25 s after they became the oldest, a burst
// drops the oldest at once, the input sends what is typed (nothing when empty), the chat key
// works only in a multiplayer game, and the pause page borrows the lines.
#include "Gui/cvi3chatwindow.h"

#include <gtest/gtest.h>

#include "Gui/cvi3pausepage.h"
#include "multiplayer/mpchatevents.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"

namespace {

class ChatWindowTest : public IngameTest {
 protected:
  CVi3ChatWindow* Chat() {
    CVi3ChatWindow* chat = ingame::ChatWindow();
    EXPECT_NE(chat, nullptr);
    return chat;
  }
  void Enter(CVi3ChatWindow* chat) { chat->OnEvent(UIEvent(UIE_ENTER, chat->GetInput())); }
};

TEST_F(ChatWindowTest, ALineDropsTwentyFiveSecondsAfterItBecameTheOldest) {
  CVi3ChatWindow* chat = Chat();
  ASSERT_NE(chat, nullptr);
  EXPECT_FALSE(chat->IsVisible());
  chat->AddLine(BLWString(u"Anna"), BLWString(u"first"));
  Frames(250);  // 5 s
  chat->AddLine(BLWString(u"Anna"), BLWString(u"second"));
  EXPECT_TRUE(chat->IsVisible());
  ASSERT_EQ(chat->GetLineCount(), 2);
  EXPECT_GT(chat->GetLine(1)->GetY(), 0.0f);
  Frames(995);  // 24.9 s after the first
  EXPECT_EQ(chat->GetLineCount(), 2);
  Frames(10);
  ASSERT_EQ(chat->GetLineCount(), 1);
  // The second line moved up and is the oldest from now: 25 s more, not 5.
  EXPECT_FLOAT_EQ(chat->GetLine(0)->GetY(), 0.0f);
  Frames(1000);
  EXPECT_EQ(chat->GetLineCount(), 1);
  Frames(300);
  EXPECT_EQ(chat->GetLineCount(), 0);
  EXPECT_FLOAT_EQ(chat->GetTextHeight(), 0.0f);
  Frames(20);
  EXPECT_FALSE(chat->IsVisible());
}

TEST_F(ChatWindowTest, ABurstBeyondTheBoxDropsTheOldestLinesAtOnce) {
  CVi3ChatWindow* chat = Chat();
  ASSERT_NE(chat, nullptr);
  chat->AddLine(BLWString(u"Anna"), BLWString(u"one"));
  ASSERT_EQ(chat->GetLineCount(), 1);
  const float lineHeight = chat->GetTextHeight();
  ASSERT_GT(lineHeight, 0.0f);
  const int fit = static_cast<int>(chat->GetTextBox()->GetHeight() / lineHeight);
  for (int i = 0; i < fit + 5; ++i) chat->AddLine(BLWString(u"Anna"), BLWString(u"more"));
  EXPECT_EQ(chat->GetLineCount(), fit);
  EXPECT_LE(chat->GetTextHeight(), chat->GetTextBox()->GetHeight());
}

TEST_F(ChatWindowTest, EnterSendsTheTypedLineAndAnEmptyInputSendsNothing) {
  CVi3ChatWindow* chat = Chat();
  ASSERT_NE(chat, nullptr);
  // Single player: the chat key does nothing.
  chat->OpenInput();
  EXPECT_TRUE(chat->GetInput()->IsSleeping());
  gGame->SetGameMode(VI3::Game::kHostMatch);
  gGame->SetLocalPlayerName(BLWString(u"Anna"));
  chat->OpenInput();
  EXPECT_FALSE(chat->GetInput()->IsSleeping());
  EXPECT_TRUE(chat->GetInput()->IsEditing());
  EXPECT_TRUE(chat->IsVisible());
  Enter(chat);
  EXPECT_EQ(gGame->GetClientEvents().GetCount(), 0);
  EXPECT_FALSE(chat->GetInput()->IsSleeping());
  chat->GetInput()->SetText(BLWString(u"hello all"));
  Enter(chat);
  ASSERT_EQ(gGame->GetClientEvents().GetCount(), 1);
  auto* sent = dynamic_cast<MPChatEvent*>(gGame->GetClientEvents().GetHead()->value);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(Narrow(sent->mSender), "Anna");
  EXPECT_EQ(Narrow(sent->mText), "hello all");
  EXPECT_TRUE(chat->GetInput()->IsSleeping());
  EXPECT_TRUE(chat->GetInput()->GetText().IsEmpty());
  // The host shows its own line.
  ASSERT_EQ(chat->GetLineCount(), 1);
  EXPECT_NE(Narrow(chat->GetLine(0)->GetText()).find("hello all"), std::string::npos);
  EXPECT_EQ(chat->GetInput()->GetMaxTextLength(), 256);
}

TEST_F(ChatWindowTest, EscapeClosesTheInputAndAWindowWithoutLinesFadesOut) {
  CVi3ChatWindow* chat = Chat();
  ASSERT_NE(chat, nullptr);
  gGame->SetGameMode(VI3::Game::kHostMatch);
  chat->OpenInput();
  chat->GetInput()->SetText(BLWString(u"draft"));
  chat->OnEvent(UIEvent(UIE_ESCAPE, chat->GetInput()));
  EXPECT_TRUE(chat->GetInput()->IsSleeping());
  EXPECT_TRUE(chat->GetInput()->GetText().IsEmpty());
  EXPECT_EQ(gGame->GetClientEvents().GetCount(), 0);
  EXPECT_FALSE(chat->IsVisible());
}

TEST_F(ChatWindowTest, ThePausePageBorrowsTheLinesAndGivesThemBack) {
  CVi3ChatWindow* chat = Chat();
  CVi3PausePage* pause = ingame::PausePage();
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(pause, nullptr);
  UIBase* content = chat->FindElementById("chatBoxContent");
  ASSERT_NE(content, nullptr);
  // Without lines the borrowed box is hidden.
  pause->Show();
  EXPECT_EQ(chat->FindElementById("chatBoxContent"), nullptr);
  EXPECT_EQ(pause->FindElementById("chatBoxContent"), content);
  EXPECT_TRUE(content->AsElement()->IsSleeping());
  chat->AddLine(BLWString(u"Ben"), BLWString(u"while paused"));
  EXPECT_FALSE(content->AsElement()->IsSleeping());
  // Showing twice lends nothing more.
  pause->Show();
  EXPECT_EQ(pause->FindElementById("chatBoxContent"), content);
  pause->Hide();
  EXPECT_EQ(chat->FindElementById("chatBoxContent"), content);
  EXPECT_EQ(pause->FindElementById("chatBoxContent"), nullptr);
  EXPECT_FALSE(content->AsElement()->IsSleeping());
  pause->Hide();
  EXPECT_EQ(chat->FindElementById("chatBoxContent"), content);
  // A clear empties the box wherever it is.
  chat->ClearChat();
  EXPECT_EQ(chat->GetLineCount(), 0);
  EXPECT_FALSE(chat->IsVisible());
}

TEST_F(ChatWindowTest, ChatMessagesOfTheGameReachTheWindow) {
  ShowChatMessage(u"\x0001", u"Ben joined");
  ASSERT_EQ(Chat()->GetLineCount(), 1);
  EXPECT_NE(Narrow(Chat()->GetLine(0)->GetText()).find("Ben joined"), std::string::npos);
}

}  // namespace
