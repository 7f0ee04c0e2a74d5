// The objectives window over a page of rows: the ring of ten free-play entries, their states,
// the mission's rows, the camera jump within 50 units, the round trip of its block and damaged
// blocks.
#include "Gui/cvi3objectives.h"

#include <gtest/gtest.h>

#include <string>

#include "Gui/cvi3messageticker.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uistatictext.h"
#include "ui/uitogglebutton.h"

namespace {

// Builds a page with the ids the objectives window looks for: ten rows of five elements each.
// Every row lies at y 0, so any order found later comes from the window's own layout. The defined
// colour is the pure green that the score of a solved entry is checked for.
std::string RowsLayout() {
  std::string xml = "<dialog id=\"page\" version=\"1\" x=\"0\" y=\"0\" width=\"600\" height=\"400\">"
                    "<Define id=\"defSolvedColorNormal\" color=\"00ff00:ff\"/>"
                    "<StaticText id=\"ob_maintext\" x=\"0\" y=\"0\" width=\"500\" height=\"300\" font=\"base:Fonts/default\"/>"
                    "<Box id=\"boxObjectives\" x=\"0\" y=\"0\" width=\"600\" height=\"400\">";
  for (int i = 0; i < 10; ++i) {
    const std::string n = std::to_string(i);
    xml += "<ToggleButton id=\"ob_button" + n + "\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>";
    xml += "<StaticText id=\"ob_text" + n + "\" x=\"20\" y=\"0\" width=\"300\" height=\"20\" font=\"base:Fonts/default\"/>";
    xml += "<StaticText id=\"ob_status" + n + "\" x=\"330\" y=\"0\" width=\"100\" height=\"20\" font=\"base:Fonts/default\"/>";
    xml += "<StaticText id=\"ob_score" + n + "\" x=\"440\" y=\"0\" width=\"100\" height=\"20\" font=\"base:Fonts/default\"/>";
    xml += "<Button id=\"btnSelect" + n + "\" x=\"20\" y=\"0\" width=\"300\" height=\"20\"/>";
  }
  return xml + "</Box></dialog>";
}

class ObjectivesTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    if (HasFatalFailure()) return;
    page = Open(RowsLayout(), "rows.xml");
    // The window works on the elements of this page, so the page has to be open before Setup.
    ASSERT_TRUE(objectives.Setup(page));
  }
  UIWindow* page = nullptr;
  CVi3Objectives objectives;
};

TEST_F(ObjectivesTest, TheRingKeepsTheTenNewestFirst) {
  EXPECT_TRUE(objectives.IsBriefingShown());
  objectives.EnableFreeplayList();
  EXPECT_TRUE(objectives.IsListShown());
  for (int i = 1; i <= 11; ++i)
    objectives.AddEntry(BLString::Printf("EVENT_%d", i).ToWide(), VisVector_cl(100.0f * i, 0, 0), i);
  // Eleven entries went in and ten are kept. New ones go to the front, so id 1 dropped off the end
  // and 2 is now the last.
  ASSERT_EQ(objectives.GetEntries().size(), 10u);
  EXPECT_EQ(objectives.GetEntries().front().id, 11);
  EXPECT_EQ(objectives.GetEntries().back().id, 2);
  // The ticker shows each new entry.
  ASSERT_NE(ingame::MessageTicker(), nullptr);
  // The ticker is not cut to ten: it still has all eleven.
  EXPECT_EQ(ingame::MessageTicker()->GetEntries().size(), 11u);
  // States: an unknown id changes nothing, a repeated id changes both.
  objectives.AddEntry(BLWString(u"EVENT_5"), VisVector_cl(0, 0, 0), 5);
  objectives.SetEntryState(99, true, 10);
  // The repeated add made a second entry with id 5 and pushed id 2 out, leaving 5, 11, 10 and so
  // on down to 3. The state goes to both entries with id 5, hence the count of two.
  objectives.SetEntryState(5, true, 250);
  int solved = 0;
  for (const ObjectiveEntry& e : objectives.GetEntries())
    if (e.state == 1) {
      ++solved;
      EXPECT_EQ(e.score, 250);
    }
  EXPECT_EQ(solved, 2);
  // A finished entry with false counts as failed and not as still running.
  objectives.SetEntryState(11, false, 0);
  objectives.Refresh();
  // Row 0 holds the newest entry (id 5, solved): its button hides, the score shows.
  EXPECT_TRUE(objectives.GetRowSelect(0)->IsSleeping());
  EXPECT_FALSE(objectives.GetRowScore(0)->IsSleeping());
  EXPECT_EQ(Narrow(objectives.GetRowScore(0)->GetText()), "250");
  EXPECT_EQ(objectives.GetRowScore(0)->GetColour().GetGreen(), 255);
  EXPECT_EQ(objectives.GetRowScore(0)->GetColour().GetRed(), 0);
  // Row 1 (id 11, failed): button shown, no score.
  EXPECT_FALSE(objectives.GetRowSelect(1)->IsSleeping());
  EXPECT_TRUE(objectives.GetRowScore(1)->IsSleeping());
  EXPECT_TRUE(objectives.GetRowSelect(1)->GetTooltip().IsEmpty());
  // A running one carries its tooltip id; the text has the time of day.
  EXPECT_EQ(Narrow(objectives.GetRowSelect(2)->GetTooltip()), "EVENT_10_TOOLTIP");
  // Six characters cover the hour, the minute and the blank before the event's own text.
  EXPECT_EQ(Narrow(objectives.GetRowText(2)->GetText()).substr(0, 6), "12:00 ");
}

TEST_F(ObjectivesTest, TheMissionsRowsShowTheFirstTenWithTheirTicks) {
  for (int i = 0; i < 12; ++i)
    mission->GetObjectives().AddObjective(BLString::Printf("obj%02d", i));
  // Only the second of the twelve is accomplished, so a tick on row 0 would mean that the rows are
  // shifted.
  mission->GetObjectives().SetObjectiveAccomplished(BLString("obj01"), true);
  objectives.ShowObjectives();
  objectives.Refresh();
  EXPECT_FALSE(objectives.GetRowTick(0)->AsToggleButton()->IsChecked());
  EXPECT_TRUE(objectives.GetRowTick(1)->AsToggleButton()->IsChecked());
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(objectives.GetRowText(i)->IsSleeping()) << i;
  // Rows lie one under the other.
  EXPECT_GT(objectives.GetRowText(1)->GetY(), objectives.GetRowText(0)->GetY());
  // No objectives: an empty list.
  mission->GetObjectives().RemoveAllObjectives();
  objectives.Refresh();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(objectives.GetRowText(i)->IsSleeping()) << i;
  objectives.ShowBriefing();
  EXPECT_TRUE(objectives.IsBriefingShown());
}

TEST_F(ObjectivesTest, TheBlockRoundTripsAndADamagedOneEmptiesTheList) {
  objectives.EnableFreeplayList();
  objectives.AddEntry(BLWString(u"FIRE"), VisVector_cl(1, 2, 3), 7);
  objectives.AddEntry(BLWString(u"CRASH"), VisVector_cl(4, 5, 6), 8);
  // Gives one entry a state and score other than those of a new one, so that losing them on the
  // way would be noticed.
  objectives.SetEntryState(7, true, 40);
  MemoryArchive saved;
  ASSERT_TRUE(objectives.Write(saved));
  CVi3Objectives loaded;
  ASSERT_TRUE(loaded.Read(saved)) << console.All();
  ASSERT_EQ(loaded.GetEntries().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const ObjectiveEntry& a = objectives.GetEntries()[i];
    const ObjectiveEntry& b = loaded.GetEntries()[i];
    EXPECT_EQ(Narrow(a.textId), Narrow(b.textId));
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.hour, b.hour);
    EXPECT_FLOAT_EQ(a.position.z, b.position.z);
    EXPECT_FLOAT_EQ(a.time, b.time);
  }
  // Counts above ten or below zero and an unknown state must each be refused with a message that
  // names the bad value.
  struct Case {
    int count;
    int state;
    const char* says;
  } const cases[] = {{11, 0, "the entry count 11"}, {-1, 0, "the entry count -1"}, {1, 3, "state 3"}};
  for (const Case& c : cases) {
    MemoryArchive a;
    a.Write(c.count);
    // A bad count is refused before any entry is read, so only the state case needs a whole one.
    // Its fields must be written in the order Read takes them, or the 3 would land in another
    // field.
    if (c.count == 1) {
      for (int v : {1, 2, 3, 4}) a.Write(v);
      a.Write(VisVector_cl(0, 0, 0));
      a.Write(0.0f);
      a.Write(c.state);
      a.Write(BLWString(u"X"));
      a.Write(0);
    }
    // Cleared for each case, so that a message from the one before cannot satisfy the check.
    console.printed.clear();
    EXPECT_FALSE(loaded.Read(a));
    EXPECT_TRUE(console.Mentions(c.says)) << console.All();
    // The list still held the two entries of the round trip before the first case. A refused block
    // empties it and does not keep the old content.
    EXPECT_TRUE(loaded.GetEntries().empty());
  }
  // Cut short.
  MemoryArchive cut;
  // Promises two entries, but the data ends after a single number.
  cut.Write(2);
  cut.Write(5);
  EXPECT_FALSE(loaded.Read(cut));
}

TEST_F(ObjectivesTest, AJumpNeedsARowAndACamera) {
  objectives.EnableFreeplayList();
  EXPECT_FALSE(objectives.JumpToEntry(0));
  objectives.AddEntry(BLWString(u"FIRE"), VisVector_cl(1, 2, 3), 7);
  // One entry fills row 0 only, so row 3 has nothing to jump to.
  EXPECT_FALSE(objectives.JumpToEntry(3));
}

}  // namespace
