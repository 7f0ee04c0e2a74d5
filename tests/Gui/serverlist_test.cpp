// The server list: the order of its five keys and directions with running games last, an update
// that keeps its row until the next sort, the selection that stays on its server when one is
// added at or before it (row 0 too) or the list is sorted, the rows' texts and colours, peer
// fields cleaned and records out of range refused, and the double click that posts event 10.
#include "Gui/uivi3serverlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Gui/guifixture.h"
#include "tests/Gui/listrowpicks.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

// Five rows of 60 fill the list's height of 300. The two select buttons cover the whole row and
// share its place, so which of them takes a click depends on which is awake. The open and running
// colours differ so that a test can tell them apart.
const char* const kServerListLayout =
    "<dialog id=\"d\" version=\"1\" x=\"0\" y=\"0\" width=\"800\" height=\"600\">"
    "<Vi3ServerList id=\"list\" x=\"0\" y=\"0\" width=\"600\" height=\"300\" numDisplayElements=\"5\" canselect=\"true\">"
    "<prev x=\"580\" y=\"0\" width=\"20\" height=\"20\"/><next x=\"580\" y=\"280\" width=\"20\" height=\"20\"/>"
    "<element height=\"60\">"
    "<Define id=\"colorOpen\" value=\"80ff80:ff\"/><Define id=\"colorRunning\" value=\"ff8080:c0\"/>"
    "<StaticBitmap id=\"bmpHighlight\" x=\"0\" y=\"0\" width=\"600\" height=\"60\"/>"
    "<StaticText id=\"textServerName\" x=\"40\" y=\"0\" width=\"300\" height=\"30\" font=\"base:Fonts/default\"/>"
    "<StaticText id=\"textSlots\" x=\"340\" y=\"0\" width=\"60\" height=\"30\" font=\"base:Fonts/default\"/>"
    "<StaticText id=\"textGameMode\" x=\"400\" y=\"0\" width=\"120\" height=\"30\" font=\"base:Fonts/default\"/>"
    "<StaticText id=\"textPing\" x=\"520\" y=\"0\" width=\"60\" height=\"30\" font=\"base:Fonts/default\"/>"
    "<StaticBitmap id=\"bmpLock\" x=\"0\" y=\"0\" width=\"30\" height=\"30\"/>"
    "<Vi3Button id=\"btnLockHelp\" x=\"0\" y=\"0\" width=\"30\" height=\"30\"></Vi3Button>"
    "<Vi3Button id=\"btnSelect\" x=\"0\" y=\"0\" width=\"600\" height=\"60\"></Vi3Button>"
    "<Vi3Button id=\"btnDoubleSelect\" x=\"0\" y=\"0\" width=\"600\" height=\"60\"></Vi3Button>"
    "</element></Vi3ServerList></dialog>";

// The defaults make a record the list accepts: an open, unlocked game with 1 of 4 places taken. A
// test names just the fields it is about. Records left with the default name tie on it, and
// another key then decides their order.
ServerListRecord ServerAnswerRecord(const char* address, int ping, const char16_t* name = u"game", int players = 1,
                        int places = 4, bool locked = false, int mode = 3, bool running = false) {
  ServerListRecord r;
  r.address = address;
  r.name = BLWString(name);
  r.ping = ping;
  r.numPlayers = players;
  r.maxPlayers = places;
  r.locked = locked;
  r.gameMode = mode;
  r.running = running;
  return r;
}

// Opens a dialog holding nothing but the list, with the sort order at its start value.
class ServerListTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    // The sort order belongs to the class and not to one list, so an order left by an earlier test
    // would carry over. It is reset before the list is made and again in TearDown.
    ServerListRecords::ResetSortOrder();
    dialog = Open(kServerListLayout, "serverlist.xml");
    list = Find<UIVi3ServerList>("list");
    ASSERT_NE(list, nullptr) << console.All();
  }
  void TearDown() override {
    ServerListRecords::ResetSortOrder();
    GuiTest::TearDown();
  }
  // The addresses from the top row down, read through the list itself, which makes a whole order
  // comparable in one line.
  std::vector<std::string> Order() const {
    std::vector<std::string> addresses;
    for (int i = 0; i < list->GetCount(); ++i) addresses.push_back(list->GetRecord(i)->address);
    return addresses;
  }
  UIVi3ServerListElement* Row(int row) { return dynamic_cast<UIVi3ServerListElement*>(list->GetRow(row)); }
  template <class T>
  T* InRow(int row, const char* id) {
    // Null when the id is missing or names another kind of element. Row itself must exist, since
    // its result is used unchecked, so tests draw a frame before they look into rows.
    return dynamic_cast<T*>(Row(row)->FindElementById(id));
  }
  uitest::TestDialog* dialog = nullptr;
  UIVi3ServerList* list = nullptr;
};

// The running game has the best ping, 10, and still has to come last in each case, also where the
// direction is reversed.
TEST_F(ServerListTest, EachKeyAndDirectionOrdersTheGamesWithRunningGamesLast) {
  list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.1", 120, u"bravo", 1, 4, true, 4));
  list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.2", 40, u"Alpha", 3, 4, false, 3));
  list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.3", 80, u"charlie", 1, 2, false, 4));
  list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.4", 10, u"delta", 0, 4, false, 3, true));
  // The cases build on each other, because a key moved to the front leaves the earlier ones behind
  // it to settle ties, with their directions. Ping was last set to descending, so on equal free
  // places 80 goes before 40. By game mode, servers 1 and 3 tie at 4, and the locked key used just
  // before puts the unlocked server 3 first, in both directions of the mode.
  struct Case {
    int key;
    int direction;
    std::vector<std::string> order;
  } const cases[] = {
      {ServerListRecords::kPing, 0, {"10.0.0.2", "10.0.0.3", "10.0.0.1", "10.0.0.4"}},
      {ServerListRecords::kPing, 1, {"10.0.0.1", "10.0.0.3", "10.0.0.2", "10.0.0.4"}},
      // Most free places first: 1 of 4 (-3), then 1 of 2 and 3 of 4 (-1) by the next key, ping.
      {ServerListRecords::kFreePlaces, 0, {"10.0.0.1", "10.0.0.3", "10.0.0.2", "10.0.0.4"}},
      {ServerListRecords::kLocked, 0, {"10.0.0.3", "10.0.0.2", "10.0.0.1", "10.0.0.4"}},
      {ServerListRecords::kGameMode, 0, {"10.0.0.2", "10.0.0.3", "10.0.0.1", "10.0.0.4"}},
      {ServerListRecords::kGameMode, 1, {"10.0.0.3", "10.0.0.1", "10.0.0.2", "10.0.0.4"}},
      {ServerListRecords::kName, 0, {"10.0.0.2", "10.0.0.1", "10.0.0.3", "10.0.0.4"}},
      {ServerListRecords::kName, 1, {"10.0.0.3", "10.0.0.1", "10.0.0.2", "10.0.0.4"}},
  };
  for (const Case& c : cases) {
    list->SortBy(c.key);
    // Set outright after each change of key, so no case depends on the direction the list had
    // before.
    list->SetSortDirection(c.direction);
    EXPECT_EQ(list->GetSortKey(), c.key);
    EXPECT_EQ(list->GetSortDirection(), c.direction);
    EXPECT_EQ(Order(), c.order) << "key " << c.key << " direction " << c.direction;
  }
}

TEST_F(ServerListTest, AnUpdateKeepsItsRowUntilTheNextSort) {
  list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.1", 120));
  list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.2", 40));
  EXPECT_EQ(Order(), (std::vector<std::string>{"10.0.0.2", "10.0.0.1"}));
  // An update reports success just as an addition does, so the count below is what shows that no
  // second row was made.
  EXPECT_TRUE(list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.1", 5)));
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(Order(), (std::vector<std::string>{"10.0.0.2", "10.0.0.1"}));
  // The new ping is stored at once although 5 would belong before the 40 above it; the row waits
  // for the next sort.
  EXPECT_EQ(list->GetRecord(1)->ping, 5);
  // The address is the key without regard to case.
  EXPECT_EQ(list->FindByAddress("10.0.0.1"), 1);
  // Ping is already the key in front, so going by way of the name makes the second call a real
  // change of key. Both names are equal, which leaves the final order to the ping.
  list->SortBy(ServerListRecords::kName);
  list->SortBy(ServerListRecords::kPing);
  EXPECT_EQ(Order(), (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
  // A new server after an update goes before the first record it orders before.
  list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.2", 1));
  // The rows now hold pings 5 and 1, out of order after the update. The new ping 3 goes before the
  // 5, the first record it beats, which gives 3, 5, 1. A search that takes the list for sorted
  // could end at another row.
  list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.3", 3));
  EXPECT_EQ(Order(), (std::vector<std::string>{"10.0.0.3", "10.0.0.1", "10.0.0.2"}));
}

TEST_F(ServerListTest, TheSelectionStaysOnItsServerWhenOneIsAddedAtOrBeforeIt) {
  struct Case {
    int selectedPing;
    int newPing;
    int expectedRow;
  } const cases[] = {
      {10, 5, 1},    // row 0 selected, a server before it
      {10, 10, 0},   // equal: the new one goes after
      {50, 20, 2},   // row 1 selected, a server before it
      {50, 90, 1},   // a server after it
  };
  for (const Case& c : cases) {
    // Each case starts from the same two servers, with ping 10 in row 0 and ping 50 in row 1.
    list->ClearServers();
    list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.10", 10));
    list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.50", 50));
    const std::string address = c.selectedPing == 10 ? "10.0.0.10" : "10.0.0.50";
    // The row is looked up after both servers are in, as an addition can move rows.
    list->SetSelection(list->FindByAddress(address));
    list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.99", c.newPing));
    // Row and address are both checked. In the first case a selection that did not move would stay
    // at row 0 and point at the new server, 10.0.0.99.
    EXPECT_EQ(list->GetSelection(), c.expectedRow) << c.selectedPing << " " << c.newPing;
    EXPECT_EQ(list->GetSelectedAddress(), address);
  }
  // A sort keeps it too.
  list->SortBy(ServerListRecords::kName);
  list->SetSortDirection(1);
  EXPECT_EQ(list->GetSelectedAddress(), "10.0.0.50");
  list->ClearServers();
  // Clearing the list takes the selection with it; -1 stands for no selection.
  EXPECT_EQ(list->GetSelection(), -1);
}

// Server 3 comes to row 1 and server 2 to row 2 although their pings are 90 and 70, because server
// 2 is running. The row numbers below follow from that.
TEST_F(ServerListTest, RowsShowTheirTextsInTheColourOfOpenOrRunningGames) {
  list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.1", 40, u"Open one", 2, 4, true, 3));
  list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.2", 70, u"Running one", 4, 4, false, 4, true));
  list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.3", 90, u"Odd mode", 1, 3, false, 2));
  list->SetSelection(0);
  Frame();
  // Must hold before any row is looked into, because the helpers use the row without checking it.
  ASSERT_GE(list->GetRowCount(), 3);
  EXPECT_EQ(Narrow(InRow<UIStaticText>(0, "textServerName")->GetText()), "Open one");
  EXPECT_EQ(Narrow(InRow<UIStaticText>(0, "textSlots")->GetText()), "2/4");
  EXPECT_EQ(Narrow(InRow<UIStaticText>(0, "textPing")->GetText()), "40");
  EXPECT_FALSE(InRow<UIStaticBitmap>(0, "bmpLock")->IsSleeping());
  EXPECT_FALSE(InRow<UIGeneralButton>(0, "btnLockHelp")->IsSleeping());
  EXPECT_FALSE(InRow<UIStaticBitmap>(0, "bmpHighlight")->IsSleeping());
  // On the selected row the select button sleeps and leaves the place to the double-click button
  // that covers the same area. Row 1, not selected, shows the opposite below.
  EXPECT_TRUE(InRow<UIGeneralButton>(0, "btnSelect")->IsSleeping());
  EXPECT_TRUE(InRow<UIStaticText>(0, "textPing")->GetColour() == Row(0)->GetOpenColour());
  // The odd mode is open, before the running game.
  EXPECT_EQ(Narrow(InRow<UIStaticText>(1, "textGameMode")->GetText()), "?");
  EXPECT_TRUE(InRow<UIStaticBitmap>(1, "bmpLock")->IsSleeping());
  EXPECT_TRUE(InRow<UIStaticBitmap>(1, "bmpHighlight")->IsSleeping());
  EXPECT_FALSE(InRow<UIGeneralButton>(1, "btnSelect")->IsSleeping());
  EXPECT_EQ(Narrow(InRow<UIStaticText>(2, "textServerName")->GetText()), "Running one");
  EXPECT_EQ(Narrow(InRow<UIStaticText>(2, "textPing")->GetText()), "-");
  EXPECT_TRUE(InRow<UIStaticText>(2, "textServerName")->GetColour() == Row(2)->GetRunningColour());
  // Gives the check before it its meaning: if both colours were equal, a running row drawn as open
  // would pass.
  EXPECT_FALSE(Row(2)->GetRunningColour() == Row(2)->GetOpenColour());
  // The record was sent with 70, but a running game's ping is stored as -1, which the row shows as
  // a dash.
  EXPECT_EQ(list->GetRecord(2)->ping, -1);
}

TEST_F(ServerListTest, PeerFieldsAreCleanedAndRecordsOutOfRangeRefused) {
  // The control characters 1c and 1b must go, while the section sign and the (5) after it stay as
  // plain text. A hex escape takes in every hex digit that follows it, so the character after each
  // one here is chosen not to be one.
  ServerListRecord tricky = ServerAnswerRecord("10.0.0.1", 40, u"x\x001c\u00a7(5)\x001bname");
  tricky.players = BLWString(u"Anna\x001b, Ben");
  EXPECT_TRUE(list->AddOrUpdateServer(tricky));
  EXPECT_EQ(Narrow(list->GetRecord(0)->name), Narrow(BLWString(u"x\u00a7(5)name")));
  EXPECT_EQ(Narrow(list->GetRecord(0)->players), "Anna, Ben");
  // One fault in each record: no address, fewer than 0 players, 5 places, and 7 players on 4
  // places. Four places are still accepted, as the other tests use them.
  struct Case {
    const char* address;
    int players, places;
  } const refused[] = {{"", 1, 4}, {"10.0.0.9", -1, 4}, {"10.0.0.9", 1, 5}, {"10.0.0.9", 7, 4}};
  for (const Case& c : refused) {
    // Counted anew for each case, so that every refusal is seen to print exactly one line.
    const size_t lines = console.printed.size();
    EXPECT_FALSE(list->AddOrUpdateServer(ServerAnswerRecord(c.address, 10, u"bad", c.players, c.places)));
    EXPECT_EQ(console.printed.size(), lines + 1);
  }
  // Eighty characters are too long for an address. The temporary string lives until the whole
  // statement ends, so the pointer stays valid for the call.
  EXPECT_FALSE(list->AddOrUpdateServer(ServerAnswerRecord(std::string(80, '1').c_str(), 10)));
  EXPECT_EQ(Order(), (std::vector<std::string>{"10.0.0.1"}));
  // An update out of range leaves the row as it was.
  EXPECT_FALSE(list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.1", 5, u"changed", 9, 4)));
  EXPECT_EQ(list->GetRecord(0)->ping, 40);
}

// Each press is measured against the one before it. The second comes about 0.2 seconds after the
// first and counts, the third about 0.1 after the second and counts again, since a double click
// does not start the measuring afresh. The fourth comes after more than 0.5 seconds, beyond the
// limit, and adds nothing.
TEST_F(ServerListTest, TwoClicksWithinAThirdOfASecondPostTheDoubleClick) {
  list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.1", 40));
  list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.2", 80));
  Frame();
  // Counts everything heard since the dialog opened, so the expected numbers grow from 0 to 2 and
  // are not per click.
  auto doubles = [&] {
    int count = 0;
    for (const uitest::Heard& h : dialog->heard)
      if (h.type == UIVi3ServerList::kDoubleClickEvent && h.sender == "list") ++count;
    return count;
  };
  UIVi3ServerListElement* row = Row(1);
  // The event is handed to the row directly, as if its button had sent it. The mouse's way through
  // the layout is tested on the bundled screen further down.
  row->OnEvent(UIEvent(UIE_PRESSED, InRow<UIGeneralButton>(1, "btnSelect")));
  EXPECT_EQ(list->GetSelection(), 1);
  // Lets the posted event reach the dialog before it is counted.
  Frame();
  EXPECT_EQ(doubles(), 0);
  Frame(0.2);
  row->OnEvent(UIEvent(UIE_PRESSED, InRow<UIGeneralButton>(1, "btnDoubleSelect")));
  Frame();
  EXPECT_EQ(doubles(), 1);
  Frame(0.1);
  row->OnEvent(UIEvent(UIE_PRESSED, InRow<UIGeneralButton>(1, "btnDoubleSelect")));
  Frame();
  EXPECT_EQ(doubles(), 2);
  Frame(0.5);
  row->OnEvent(UIEvent(UIE_PRESSED, InRow<UIGeneralButton>(1, "btnDoubleSelect")));
  Frame();
  EXPECT_EQ(doubles(), 2);
}

// The bundled matchmaking screen's list: a click anywhere on a row's texts selects it, a second
// one soon after is the double click that joins.
class BundledServerListTest : public GuiTest {};

TEST_F(BundledServerListTest, EveryPointOfARowAnswersAndTwoClicksOnItsNamePostTheDoubleClick) {
  uitest::TestDialog screen("base:UI/Game/Multiplayer/matchmaking.xml");
  screen.Open(nullptr);
  auto* list = Find<UIVi3ServerList>("listServers");
  ASSERT_NE(list, nullptr) << console.All();
  // One locked and one unlocked server, so the probing below covers a row with its lock and help
  // button awake and a row without them.
  list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.1", 40, u"first", 1, 4, true));
  list->AddOrUpdateServer(ServerAnswerRecord("10.0.0.2", 80, u"second"));
  Frame();
  for (int r = 0; r < 2; ++r) {
    auto* row = dynamic_cast<UIVi3ServerListElement*>(list->GetRow(r));
    ASSERT_NE(row, nullptr);
    // Collects the points of the row at which a click would not be answered; the description names
    // them if the test fails.
    const auto dead = listrows::DeadPoints(*ui, *row);
    EXPECT_TRUE(dead.empty()) << "row " << r << ": " << listrows::Describe(dead);
  }
  auto* row = dynamic_cast<UIVi3ServerListElement*>(list->GetRow(1));
  // The middle of the name's text and not of a button, because the click has to get through the
  // text to the target behind it. The point is taken once and serves both clicks.
  const listrows::Point name = listrows::Middle(*dynamic_cast<UIElement*>(row->FindElementById("textServerName")));
  Click(name.x, name.y);
  EXPECT_EQ(list->GetSelection(), 1);
  // The selected row still answers everywhere (its double-click target now).
  const auto dead = listrows::DeadPoints(*ui, *row);
  EXPECT_TRUE(dead.empty()) << "the selected row: " << listrows::Describe(dead);
  auto doubles = [&] {
    int count = 0;
    for (const uitest::Heard& h : screen.heard)
      if (h.type == UIVi3ServerList::kDoubleClickEvent) ++count;
    return count;
  };
  EXPECT_EQ(doubles(), 0);
  // No frames are asked for since the first click beyond what the clicks run themselves, which
  // keeps the two within the double-click time.
  Click(name.x, name.y);
  EXPECT_EQ(doubles(), 1);
  screen.Close();
}

}  // namespace

namespace {

// The servers of a frame that wait and join at the next read take the places one insertion
// after the other gives them, also after an update and a sort.
TEST(ServerListRecordsTest, WaitingServersJoinWhereOneByOneInsertionPutsThem) {
  ServerListRecords::ResetSortOrder();
  // Both lists get the same records in the same order. The last argument of AddOrUpdate is what
  // differs: false places a server at once, true lets it wait for the next read. The key order is
  // shared, so both compare alike.
  ServerListRecords one, batched;
  unsigned seed = 7;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xff;
  };
  // Reading the count and the records makes the waiting servers join, so the comparison itself
  // brings about the step under test. The assertion on the count leaves just this lambda; the test
  // goes on after it.
  auto check = [&] {
    ASSERT_EQ(one.GetCount(), batched.GetCount());
    for (int i = 0; i < one.GetCount(); ++i) EXPECT_EQ(one.Get(i)->address, batched.Get(i)->address) << i;
  };
  for (int round = 0; round < 3; ++round) {
    // Sixty records drawn from 40 addresses repeat at least 20 times, so updates also meet servers
    // that are still waiting. Each round has its own address range, so its first arrivals are new.
    for (int i = 0; i < 60; ++i) {
      // The few values for ping, name and players make many ties, where the place among equals
      // matters. The order in which the arguments draw their numbers is left to the compiler, but
      // both lists are given the one finished record.
      ServerListRecord r = ServerAnswerRecord(("10.1." + std::to_string(round) + "." + std::to_string(next() % 40)).c_str(),
                                  static_cast<int>(next() % 5), next() % 2 ? u"a" : u"B", static_cast<int>(next() % 3),
                                  4, next() % 2 == 0, 3 + static_cast<int>(next() % 2), next() % 5 == 0);
      one.AddOrUpdate(r, 0.0, false);
      batched.AddOrUpdate(r, 0.0, true);
    }
    check();
    // Changes the key for later comparisons without sorting, so both lists still stand in the old
    // key's order when the next 20 servers arrive. The rounds use name, locked and name again.
    ServerListRecords::MoveKeyToFront(round % 2 == 0 ? ServerListRecords::kName : ServerListRecords::kLocked);
    // These addresses are all different, so this part adds servers and updates none.
    for (int i = 0; i < 20; ++i) {
      ServerListRecord r = ServerAnswerRecord(("10.2." + std::to_string(round) + "." + std::to_string(i)).c_str(),
                                  static_cast<int>(next() % 5));
      one.AddOrUpdate(r, 0.0, false);
      batched.AddOrUpdate(r, 0.0, true);
    }
    one.Sort();
    // The batched list comes here with its 20 servers not yet read, so the sort has to take them
    // in too and give the same order, ties included.
    batched.Sort();
    check();
  }
  ServerListRecords::ResetSortOrder();
}

}  // namespace
