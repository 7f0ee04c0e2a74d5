// The quests page: rows by free play's quests, the solved box, the buy button by the money, and
// buying a unit.
#include "Gui/cvi3quests.h"

#include <gtest/gtest.h>

#include "Game/ecampaign.h"
#include "Game/eunitcatalog.h"
#include "Gui/cvi3basewindow.h"
#include "baselib/xml/xmldocument.h"
#include "units/eperson.h"
#include "world/eprototypemanager.h"
#include "world/prototype.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uistatictext.h"
#include "ui/uitogglebutton.h"

namespace {

// At file scope because the quest source is a plain function, which cannot carry a fixture's
// state.
std::vector<QuestRecord> sTestQuests;
// Hands out the vector itself, not a copy, so a purchase made by the page marks the test's own
// record as solved.
std::vector<QuestRecord>* TestQuestSource() { return &sTestQuests; }

class QuestsTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    if (HasFatalFailure()) return;
    quests = ingame::Quests();
    ASSERT_NE(quests, nullptr);
    ASSERT_NE(quests->GetBuy(9), nullptr);
    // The vector outlives each test, so records of an earlier one are dropped before the page can
    // read them.
    sTestQuests.clear();
    CVi3Quests::SetQuestSource(TestQuestSource);
    mission->SetMoney(1000);
  }
  void TearDown() override {
    // Takes the test's source away before the interface is torn down, so it does not stay set for
    // later tests.
    CVi3Quests::SetQuestSource(nullptr);
    IngameTest::TearDown();
  }
  // A missing element counts as not shown, so an EXPECT_FALSE on this also passes for a null
  // pointer.
  static bool Shown(const UIElement* e) { return e != nullptr && !e->IsSleeping(); }
  // One price fills all three amounts, so the same number is the cost and the number shown:
  // Quest(1, 500) reads "QUEST 500".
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
  // With 1000 in hand, 500 can be paid and 5000 cannot, so the first two rows differ only in
  // whether the button is enabled. The third is solved, which ticks its box and hides its button;
  // the fourth is of kind 3, which has no button even while unsolved.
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
    // A hidden button's enabled state is not checked, so buyEnabled means nothing in the last two
    // rows.
    if (r.buyShown) {
      EXPECT_EQ(!quests->GetBuy(i)->IsDisabled(), r.buyEnabled) << i;
    }
  }
  EXPECT_EQ(Narrow(quests->GetBuy(1)->GetTooltip()), "ID_CAMP_QUESTBUY_TIPP");
  EXPECT_GT(quests->GetText(1)->GetY(), quests->GetText(0)->GetY());
  // Rows beyond the four quests must have all three of their elements hidden.
  for (int i = 4; i < CVi3Quests::kRows; ++i) {
    EXPECT_FALSE(Shown(quests->GetText(i))) << i;
    EXPECT_FALSE(Shown(quests->GetCheck(i))) << i;
    EXPECT_FALSE(Shown(quests->GetBuy(i))) << i;
  }
}

TEST_F(QuestsTest, BuyingSpendsTheMoneyOnceAndOnlyWhenItIsThere) {
  sTestQuests = {Quest(1, 600), Quest(1, 600), Quest(3, 1)};
  quests->Refresh();
  // The event goes straight to the page, not through a mouse click, so the page itself has to
  // refuse a purchase that is solved or too dear.
  EXPECT_TRUE(quests->OnEvent(UIEvent(UIE_PRESSED, quests->GetBuy(0))));
  EXPECT_TRUE(sTestQuests[0].solved);
  // 1000 less 600 leaves 400, which is too little for the second quest at 600.
  EXPECT_EQ(mission->GetMoney(), 400);
  // Bought already: nothing more.
  quests->OnEvent(UIEvent(UIE_PRESSED, quests->GetBuy(0)));
  EXPECT_EQ(mission->GetMoney(), 400);
  // Too dear now.
  EXPECT_TRUE(quests->OnEvent(UIEvent(UIE_PRESSED, quests->GetBuy(1))));
  // The press was still answered with true: a refused purchase counts as handled, but changes
  // neither the record nor the money.
  EXPECT_FALSE(sTestQuests[1].solved);
  EXPECT_EQ(mission->GetMoney(), 400);
  // Another event or another sender is left to the window.
  EXPECT_FALSE(quests->OnEvent(UIEvent(UIE_RELEASED, quests->GetBuy(1))));
  EXPECT_FALSE(quests->OnEvent(UIEvent(UIE_PRESSED, quests->GetText(0))));
  // The page refreshes while shown.
  ingame::BaseWindow()->ShowPage(CVi3BaseWindow::kQuests);
  Frame();
  // The purchase solved record 0, and after a frame the row has to show it by both the tick and
  // the missing button.
  EXPECT_TRUE(quests->GetCheck(0)->IsChecked());
  EXPECT_FALSE(Shown(quests->GetBuy(0)));
}

// The unit has two looks at level 0 and two at level 1. One person is made from each level 0 look,
// and the upgrade must move each to its counterpart: main to main, alternative to alternative. A
// civilian outside the unit shows that others are left alone.
TEST_F(QuestsTest, AnUpgradeRaisesTheUnitsLevelAndGivesItsPersonsTheNewLook) {
  const char16_t* kLevel0 = u"mod:Prototypes/Persons/Ambulance/paramedics.z4p";
  const char16_t* kLevel0b = u"mod:Prototypes/Persons/Ambulance/paramedics_single.z4p";
  const char16_t* kLevel1 = u"mod:Prototypes/Persons/Ambulance/doctor.z4p";
  const char16_t* kLevel1b = u"mod:Prototypes/Persons/Ambulance/paramedicsinjured.z4p";
  EUnitCatalog catalog;
  XmlDocument document;
  document.Parse(BLWString(
      u"<unit id=\"MEDIC\"><campaign><missions value=\"0\">"
      u"<prototype name=\"mod:Prototypes/Persons/Ambulance/paramedics.z4p\" "
      u"alternative=\"mod:Prototypes/Persons/Ambulance/paramedics_single.z4p\"/>"
      u"<prototypes><prototype level=\"1\" name=\"mod:Prototypes/Persons/Ambulance/doctor.z4p\" "
      u"alternative=\"mod:Prototypes/Persons/Ambulance/paramedicsinjured.z4p\"/></prototypes>"
      u"<price value=\"100\"/></missions></campaign></unit>").c_str());
  catalog.LoadPersonnel(document, BLWString(u"mod:Units/Personnel/Ambulance/MEDIC/unit.xml"), 2);
  gUnitCatalog = &catalog;
  mission->SetIndex(0);
  ECampaign* campaign = ECampaign::GetInstance();
  // The campaign object is shared between tests, so the level is set to a known start here and put
  // back at the end.
  campaign->SetUnitUpgradeLevel(BLWString(u"MEDIC"), 0);
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  prototypes->Scan();
  auto person = [&](const char16_t* file) {
    Prototype* prototype = prototypes->GetPrototype(BLWString(file));
    // EXPECT and not ASSERT, since ASSERT returns without a value and this lambda returns a
    // pointer. A failure gives null, as does an object that is no person, and the assertions after
    // the calls stop the test.
    EXPECT_NE(prototype, nullptr);
    return prototype != nullptr ? dynamic_cast<EPerson*>(gScene->CreateObject(prototype, -1)) : nullptr;
  };
  EPerson* medic = person(kLevel0);
  EPerson* other = person(kLevel0b);
  EPerson* bystander = person(u"mod:Prototypes/Persons/Civil/civilian.z4p");
  ASSERT_NE(medic, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(bystander, nullptr);

  QuestRecord upgrade = Quest(2, 400);
  // Lower case on purpose: the catalogue's unit is MEDIC, and the upgrade has to find it all the
  // same.
  upgrade.upgradeUnit = BLWString(u"medic");
  upgrade.upgradeLevel = 1;
  sTestQuests = {upgrade};
  quests->Refresh();
  EXPECT_TRUE(quests->OnEvent(UIEvent(UIE_PRESSED, quests->GetBuy(0))));
  EXPECT_TRUE(sTestQuests[0].solved);
  // 1000 less 400.
  EXPECT_EQ(mission->GetMoney(), 600);
  EXPECT_EQ(campaign->GetUnitUpgradeLevel(BLWString(u"MEDIC")), 1);
  EXPECT_EQ(medic->mUpgradeLevel, 1);
  EXPECT_EQ(BLWString(medic->mPrototype->GetFileName()).ToNarrow(), BLWString(kLevel1).ToNarrow());
  EXPECT_EQ(other->mUpgradeLevel, 1);
  // This person began with the alternative look, so it gets the alternative of level 1 and not the
  // main one.
  EXPECT_EQ(BLWString(other->mPrototype->GetFileName()).ToNarrow(), BLWString(kLevel1b).ToNarrow());
  EXPECT_EQ(bystander->mUpgradeLevel, 0);

  // An upgrade dearer than the money changes nothing.
  QuestRecord dear = Quest(2, 5000);
  // The unit is spelled exactly here, so only the price of 5000 against the remaining 600 stands
  // in the way.
  dear.upgradeUnit = BLWString(u"MEDIC");
  dear.upgradeLevel = 2;
  sTestQuests = {dear};
  quests->Refresh();
  quests->OnEvent(UIEvent(UIE_PRESSED, quests->GetBuy(0)));
  EXPECT_FALSE(sTestQuests[0].solved);
  EXPECT_EQ(mission->GetMoney(), 600);
  EXPECT_EQ(campaign->GetUnitUpgradeLevel(BLWString(u"MEDIC")), 1);
  campaign->SetUnitUpgradeLevel(BLWString(u"MEDIC"), 0);
  // The catalogue is a local of this test and is gone before TearDown runs, so the global must not
  // keep pointing at it.
  gUnitCatalog = nullptr;
  // Persons hold a pointer to their prototype, so the scene is emptied before the prototypes are
  // destroyed.
  gScene->Clear();
  EPrototypeManager::Destroy();
}

}  // namespace
