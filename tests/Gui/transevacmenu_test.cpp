// The TransEvac menu and its transport-aid file: the table's reading rules, the presets within the
// slots and the budget, the left-out units, the departments, removing from the squad, the squad
// the transport vehicle takes, and the mission start.
#include <fstream>

#include "Game/controlscreens.h"
#include "Game/ecampaign.h"
#include "Game/game.h"
#include "Gui/controlscreenservices.h"
#include "Gui/cvi3transevacmenu.h"
#include "Gui/uivi3blinktext.h"
#include "Gui/uivi3squadlist.h"
#include "tests/Gui/listrowpicks.h"
#include "tests/Gui/orderingfixture.h"
#include "ui/uigeneralbutton.h"
#include "ui/uitogglebutton.h"

namespace {

void ReadTable(TransportAidTable& table, const char16_t* xml) {
  XmlDocument document;
  document.Parse(xml);
  table.Read(document);
}

}  // namespace

TEST(TransportAidTable, TheFirstMissionOfAnIdWinsAndCountsBelowMinusOneAreZero) {
  TransportAidTable table;
  ReadTable(table, u"<anyroot><mission id=\"3\"><person id=\"P\" count=\"2\"/><vehicle id=\"V\" count=\"1\"/>"
                   u"<vehicle id=\"W\" count=\"-7\"/><vehicle count=\"x\"/></mission>"
                   u"<mission id=\"3\"><vehicle id=\"LATER\" count=\"1\"/></mission><mission><person id=\"Q\" "
                   u"count=\"-1\"/></mission></anyroot>");
  EXPECT_EQ(table.GetMissionCount(), 2);
  const std::vector<TransportAidEntry>& three = table.GetEntries(3);
  ASSERT_EQ(three.size(), 4u);
  // Vehicles first, then persons, each in file order.
  EXPECT_EQ(three[0].unitName, BLWString(u"V"));
  EXPECT_TRUE(three[0].vehicle);
  EXPECT_EQ(three[1].count, 0);  // -7
  EXPECT_TRUE(three[2].unitName.IsEmpty());
  EXPECT_EQ(three[2].count, 0);  // "x"
  EXPECT_EQ(three[3].unitName, BLWString(u"P"));
  EXPECT_FALSE(three[3].vehicle);
  EXPECT_EQ(three[3].count, 2);
  // A mission without an id is mission 0.
  ASSERT_EQ(table.GetEntries(0).size(), 1u);
  EXPECT_EQ(table.GetEntries(0)[0].count, -1);
  EXPECT_TRUE(table.GetEntries(99).empty());
}

TEST_F(OrderingTest, AMissingOrDamagedTransportAidFileGivesNoPresetsAndOneLine) {
  TransportAidTable table;
  ReadTable(table, u"<t><mission id=\"1\"><vehicle id=\"V\" count=\"1\"/></mission></t>");
  ASSERT_EQ(table.GetMissionCount(), 1);
  EXPECT_FALSE(table.Load("save:none.xml"));
  EXPECT_EQ(table.GetMissionCount(), 0);
  EXPECT_TRUE(console.Mentions("?TransportAidTable: \"save:none.xml\" cannot be read"));
  Put("save/broken.xml", "<t><mission id=\"1\"><vehicle id=\"V\" count=\"1\"></t>");
  console.printed.clear();
  ReadTable(table, u"<t><mission id=\"1\"/></t>");
  EXPECT_FALSE(table.Load("save:broken.xml"));
  EXPECT_EQ(table.GetMissionCount(), 0);
  EXPECT_TRUE(console.Mentions("cannot be read"));
  // The bundled file reads.
  EXPECT_TRUE(CVi3TransevacMenu::ReloadTransportAid(TransportAidTable::kFile));
  EXPECT_EQ(CVi3TransevacMenu::GetTable().GetEntries(1).size(), 3u);
}

class TransevacTest : public OrderingTest {
 protected:
  void SetUp() override {
    OrderingTest::SetUp();
    if (HasFatalFailure()) return;
    XmlDocument campaign;
    campaign.Parse(u"<campaign version=\"1\"><mission index=\"0\" order=\"0\" transevac=\"1\" transevacBudget=\"10000\"/>"
                   u"<mission index=\"7\" order=\"1\" transevac=\"1\" specialMission=\"1\"/></campaign>");
    ASSERT_TRUE(ECampaign::GetInstance()->ReadCampaign(campaign));
    menu = ingame::TransevacMenu();
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override {
    if (menu != nullptr) menu->Deactivate();
    XmlDocument empty;
    empty.Parse(u"<campaign version=\"1\"/>");
    ECampaign::GetInstance()->ReadCampaign(empty);
    OrderingTest::TearDown();
  }
  // The menu shown for the mission with the test's table.
  void Open(int mission, const char16_t* table) {
    menu->ShowForMission(mission);
    ASSERT_TRUE(menu->IsOpen());
    ReadTable(CVi3TransevacMenu::GetTable(), table);
    menu->Setup(mission);
  }
  CVi3TransevacMenu* menu = nullptr;
};

TEST_F(TransevacTest, PresetsStopWhenTheBudgetIsSpentOrTheSlotsAreFull) {
  // Three trucks at 4000 with a budget of 10000: two.
  Open(0, u"<t><mission id=\"0\"><vehicle id=\"TRUCK\" count=\"3\"/></mission></t>");
  EXPECT_EQ(menu->GetVehicleCount(), 2);
  EXPECT_EQ(menu->GetRemainingBudget(), 2000);
  EXPECT_EQ(ShownText(menu->GetRemainingText()), "2.000,-");
  menu->Deactivate();
  // A count of a thousand million ends with the eight slots.
  Open(0, u"<t><mission id=\"0\"><vehicle id=\"SLOW\" count=\"1000000000\"/><person id=\"CREW\" count=\"999\"/>"
          u"</mission></t>");
  EXPECT_EQ(menu->GetVehicleCount(), 8);
  EXPECT_EQ(menu->GetPersonCount(), 12);
  EXPECT_EQ(menu->GetRemainingBudget(), 10000 - 800 - 3600);
}

TEST_F(TransevacTest, ALeftOutUnitsRowIsDisabled) {
  Open(0, u"<t><mission id=\"0\"><vehicle id=\"LF\" count=\"-1\"/></mission></t>");
  EXPECT_EQ(menu->GetCurrentDepartment(), BLWString(u"Fire Dept"));
  UIVi3SquadList* list = menu->GetSquadList();
  ASSERT_NE(list, nullptr);
  // Fire department: the vehicles ENGINE, HIDDEN, LF, SLOW, then the personnel CREW.
  ASSERT_EQ(list->GetItemCount(), 5);
  EXPECT_TRUE(list->FindEntry(2)->unavailable);
  EXPECT_FALSE(list->FindEntry(0)->unavailable);
  auto* row = dynamic_cast<UIVi3SquadListElement*>(list->GetRow(2));
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->GetSelectButton()->IsDisabled());
  EXPECT_EQ(row->GetSelectButton()->GetTooltip(), BLWString(u"ID_TOOLTIP_SQUADNOTAVAILABLE"));
  // The hidden unit too; personnel rows never show seats.
  EXPECT_TRUE(dynamic_cast<UIVi3SquadListElement*>(list->GetRow(1))->GetSelectButton()->IsDisabled());
  EXPECT_TRUE(dynamic_cast<UIVi3SquadListElement*>(list->GetRow(4))->GetSlotsImage()->IsSleeping());
  // Departments with units are enabled, the others not.
  EXPECT_FALSE(menu->GetDepartmentButton(0)->IsDisabled());  // fire
  EXPECT_FALSE(menu->GetDepartmentButton(1)->IsDisabled());  // THW
  EXPECT_FALSE(menu->GetDepartmentButton(2)->IsDisabled());  // police
  EXPECT_TRUE(menu->GetDepartmentButton(3)->IsDisabled());   // ambulance
  EXPECT_TRUE(menu->GetDepartmentButton(0)->IsChecked());
}

TEST_F(TransevacTest, EveryPointOfASquadRowAnswers) {
  Open(0, u"<t><mission id=\"0\"></mission></t>");
  Frames(10);
  UIVi3SquadList* list = menu->GetSquadList();
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->GetItemCount(), 0);
  for (int r = 0; r < list->GetItemCount() && r < list->GetRowCount(); ++r) {
    auto* row = dynamic_cast<UIVi3SquadListElement*>(list->GetRow(r));
    ASSERT_NE(row, nullptr);
    const auto dead = listrows::DeadPoints(*ui, *row);
    EXPECT_TRUE(dead.empty()) << "row " << r << ": " << listrows::Describe(dead);
  }
}

TEST_F(TransevacTest, AMissionWithoutUnitsShowsTheDummyDepartment) {
  Open(7, u"<t/>");
  EXPECT_EQ(menu->GetCurrentDepartment(), BLWString(u"Dummy"));
  EXPECT_EQ(menu->GetSquadList()->GetItemCount(), 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(menu->GetDepartmentButton(i)->IsDisabled()) << i;
    EXPECT_FALSE(menu->GetDepartmentButton(i)->IsChecked()) << i;
  }
}

TEST_F(TransevacTest, RemovalShiftsTheSlotsAndGivesTheMoneyBack) {
  Open(0, u"<t/>");
  ASSERT_TRUE(menu->AddVehicle(catalog.FindVehicle(u"ENGINE")));
  ASSERT_TRUE(menu->AddVehicle(catalog.FindVehicle(u"SLOW")));
  ASSERT_TRUE(menu->AddVehicle(catalog.FindVehicle(u"TRUCK")));
  EXPECT_EQ(menu->GetRemainingBudget(), 10000 - 4700);
  menu->RemoveVehicle(1);
  ASSERT_EQ(menu->GetVehicleCount(), 2);
  EXPECT_EQ(menu->GetChosenVehicle(1)->unitName, BLWString(u"TRUCK"));
  EXPECT_EQ(menu->GetChosenVehicle(2), nullptr);
  EXPECT_EQ(menu->GetVehicleSlot(1)->GetTooltip(), BLWString(u"ID_TOOLTIP_TRUCK"));
  EXPECT_TRUE(menu->GetVehicleSlot(2)->GetTooltip().IsEmpty());
  EXPECT_EQ(menu->GetRemainingBudget(), 10000 - 4600);
  // More than the budget: refused, the remaining budget blinks.
  ASSERT_TRUE(menu->AddVehicle(catalog.FindVehicle(u"TRUCK")));
  EXPECT_FALSE(menu->AddVehicle(catalog.FindVehicle(u"TRUCK")));
  EXPECT_TRUE(menu->GetRemainingText()->IsBlinking());
  // Persons by name only while the list offers them (the fire department's list).
  EXPECT_TRUE(menu->AddPersonByName(BLWString(u"crew")));
  EXPECT_FALSE(menu->AddVehicleByName(BLWString(u"PATROL")));
  EXPECT_TRUE(menu->IsUnitInMenu(BLWString(u"TRUCK")));
}

// The voice sentences' services work the shown menu: the department by its number, an entry by
// its name, a unit into the squad and the last of its name out of it, the squad sent.
TEST_F(TransevacTest, TheVoiceServicesWorkTheShownMenu) {
  ControlScreenServices services;
  FillControlScreenServices(services);
  EXPECT_FALSE(services.transportSelectEntry("ENGINE")) << "the menu is not shown";
  EXPECT_FALSE(services.transportAddUnit("ENGINE", true));
  Open(0, u"<t/>");
  EXPECT_TRUE(services.transportSelectEntry("ENGINE"));
  EXPECT_FALSE(services.transportSelectEntry("PATROL")) << "another department's unit";
  EXPECT_FALSE(services.transportSelectEntry(nullptr));
  for (const char* unit : {"ENGINE", "SLOW", "ENGINE"}) ASSERT_TRUE(services.transportAddUnit(unit, true)) << unit;
  ASSERT_TRUE(services.transportAddUnit("crew", false));
  EXPECT_TRUE(services.transportRemoveUnit("engine", true));
  ASSERT_EQ(menu->GetVehicleCount(), 2);
  EXPECT_EQ(menu->GetChosenVehicle(0)->unitName, BLWString(u"ENGINE"));
  EXPECT_EQ(menu->GetChosenVehicle(1)->unitName, BLWString(u"SLOW")) << "the last of the name went";
  EXPECT_FALSE(services.transportRemoveUnit("TRUCK", true)) << "not in the squad";
  EXPECT_FALSE(services.transportRemoveUnit("CREW", true)) << "a person is no vehicle";
  EXPECT_TRUE(services.transportRemoveUnit("CREW", false));
  EXPECT_EQ(menu->GetPersonCount(), 0);
  const struct {
    int department;
    const char16_t* name;
  } departments[] = {{1, u"Police"}, {3, u"THW"}, {0, u"Fire Dept"}};
  for (const auto& d : departments) {
    services.transportSelectDepartment(d.department);
    EXPECT_EQ(menu->GetCurrentDepartment(), BLWString(d.name)) << d.department;
  }
  services.transportSelectDepartment(1);
  EXPECT_TRUE(services.transportSelectEntry("PATROL"));
  services.transportConfirm();
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(gGame->GetPendingMission(), 0);
  EXPECT_TRUE(gGame->GetPendingMissionFlag());
}

TEST_F(TransevacTest, SendStartsTheMissionOrHandsTheSquadToTheTransport) {
  Open(0, u"<t><mission id=\"0\"><vehicle id=\"ENGINE\" count=\"1\"/><person id=\"CREW\" count=\"2\"/></mission></t>");
  const TransEvacLoad& load = menu->GetLoad();
  ASSERT_EQ(load.vehicles.size(), 1u);
  EXPECT_EQ(load.vehicles[0].prototype, BLWString(u"mod:Prototypes/Vehicles/Fire Department/fireengine.z4p"));
  EXPECT_EQ(load.vehicles[0].passengers, 2);
  ASSERT_EQ(load.persons.size(), 2u);
  EXPECT_EQ(load.persons[0].unit, BLWString(u"CREW"));
  menu->Send();
  EXPECT_EQ(gGame->GetPendingMission(), 0);
  EXPECT_TRUE(gGame->GetPendingMissionFlag());
  EXPECT_FALSE(menu->IsOpen());
  // The chosen squad stays for the transport vehicle until it is taken.
  EXPECT_EQ(menu->GetVehicleCount(), 1);
  menu->ResetChosen();
  EXPECT_TRUE(menu->GetLoad().IsEmpty());
  // A special mission without a transport vehicle in the world: a line, the squad is dropped.
  Open(7, u"<t/>");
  menu->Send();
  EXPECT_TRUE(console.Mentions("no transport vehicle"));
  EXPECT_FALSE(gGame->IsPaused());
}
