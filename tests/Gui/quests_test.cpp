// The quests page: rows by free play's quests, the solved box, the buy button by the money, and
// buying a unit.
#include "Gui/cvi3quests.h"

#include <gtest/gtest.h>

#include "Gui/cvi3basewindow.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uistatictext.h"
#include "ui/uitogglebutton.h"

namespace {

std::vector<QuestRecord> sTestQuests;
std::vector<QuestRecord>* TestQuestSource() { return &sTestQuests; }

class QuestsTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    if (HasFatalFailure()) return;
    quests = ingame::Quests();
    ASSERT_NE(quests, nullptr);
    ASSERT_NE(quests->GetBuy(9), nullptr);
    sTestQuests.clear();
    CVi3Quests::SetQuestSource(TestQuestSource);
    mission->SetMoney(1000);
  }
  void TearDown() override {
    CVi3Quests::SetQuestSource(nullptr);
    IngameTest::TearDown();
  }
  static bool Shown(const UIElement* e) { return e != nullptr && !e->IsSleeping(); }
  static QuestRecord Quest(int kind, int price, bool solved = false) {
    QuestRecord q;
    q.kind = kind;
    q.textId = "QUEST %d";
    q.price = q.upgradePrice = q.value = price;
    q.unitName = BLWString(u"FIRE ENGINE");
    q.solved = solved;
    return q;
  }
  CVi3Quests* quests = nullptr;
};

TEST_F(QuestsTest, RowsShowTheirQuestsAndTheBuyButtonFollowsTheMoney) {
  sTestQuests = {Quest(1, 500), Quest(1, 5000), Quest(2, 300, true), Quest(3, 42)};
  quests->Refresh();
  struct Row {
    const char* text;
    bool checked, buyShown, buyEnabled;
  } const rows[] = {{"QUEST 500", false, true, true},
                    {"QUEST 5000", false, true, false},
                    {"QUEST 300", true, false, true},
                    {"QUEST 42", false, false, true}};
  for (int i = 0; i < 4; ++i) {
    const Row& r = rows[i];
    EXPECT_EQ(Narrow(quests->GetText(i)->GetText()), r.text) << i;
    EXPECT_EQ(quests->GetCheck(i)->IsChecked(), r.checked) << i;
    EXPECT_EQ(Shown(quests->GetBuy(i)), r.buyShown) << i;
    if (r.buyShown) EXPECT_EQ(!quests->GetBuy(i)->IsDisabled(), r.buyEnabled) << i;
  }
  EXPECT_EQ(Narrow(quests->GetBuy(1)->GetTooltip()), "ID_CAMP_QUESTBUY_TIPP");
  EXPECT_GT(quests->GetText(1)->GetY(), quests->GetText(0)->GetY());
  for (int i = 4; i < CVi3Quests::kRows; ++i) {
    EXPECT_FALSE(Shown(quests->GetText(i))) << i;
    EXPECT_FALSE(Shown(quests->GetCheck(i))) << i;
    EXPECT_FALSE(Shown(quests->GetBuy(i))) << i;
  }
}

TEST_F(QuestsTest, BuyingSpendsTheMoneyOnceAndOnlyWhenItIsThere) {
  sTestQuests = {Quest(1, 600), Quest(1, 600), Quest(3, 1)};
  quests->Refresh();
  EXPECT_TRUE(quests->OnEvent(UIEvent(UIE_PRESSED, quests->GetBuy(0))));
  EXPECT_TRUE(sTestQuests[0].solved);
  EXPECT_EQ(mission->GetMoney(), 400);
  // Bought already: nothing more.
  quests->OnEvent(UIEvent(UIE_PRESSED, quests->GetBuy(0)));
  EXPECT_EQ(mission->GetMoney(), 400);
  // Too dear now.
  EXPECT_TRUE(quests->OnEvent(UIEvent(UIE_PRESSED, quests->GetBuy(1))));
  EXPECT_FALSE(sTestQuests[1].solved);
  EXPECT_EQ(mission->GetMoney(), 400);
  // Another event or another sender is left to the window.
  EXPECT_FALSE(quests->OnEvent(UIEvent(UIE_RELEASED, quests->GetBuy(1))));
  EXPECT_FALSE(quests->OnEvent(UIEvent(UIE_PRESSED, quests->GetText(0))));
  // The page refreshes while shown.
  ingame::BaseWindow()->ShowPage(CVi3BaseWindow::kQuests);
  Frame();
  EXPECT_TRUE(quests->GetCheck(0)->IsChecked());
  EXPECT_FALSE(Shown(quests->GetBuy(0)));
}

}  // namespace
