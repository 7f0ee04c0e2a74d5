// The command panel: the common commands of the selection in their order, a person in a vehicle,
// arming and disarming, the stop and get buttons, equipment, blinking, the floor rule of the
// target, the default commands and the row's limits.
#include "Gui/cvi3actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Gui/cvi3navigator.h"
#include "gfx/vbitmap.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uitogglebutton.h"

namespace {

CVi3Actions::Target sFakeTarget;
bool sFakeHit = false;

// The coordinates are ignored, so points such as 5, 5 or 10, 10 in the tests select nothing by
// themselves. The target is written even when the result is false.
bool FakeTrace(float, float, CVi3Actions::Target& out) {
  out = sFakeTarget;
  return sFakeHit;
}

class ActionsTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the lines below would go on with a user interface that was not set up.
    if (HasFatalFailure()) return;
    panel = ingame::CommandPanel();
    ASSERT_NE(panel, nullptr);
    sFakeTarget = CVi3Actions::Target();
    sFakeHit = false;
    CVi3Actions::SetTraceFunction(FakeTrace);
  }
  void TearDown() override {
    // Taken off before the base class tears down, the reverse of the order in SetUp.
    CVi3Actions::SetTraceFunction(nullptr);
    IngameTest::TearDown();
  }
  // Copies the names in row order, so a comparison checks the order as well as the content, and a
  // failure prints readable names instead of pointers.
  std::vector<std::string> Names(const std::vector<GameCommand*>& commands) {
    std::vector<std::string> names;
    for (GameCommand* c : commands) names.push_back(c->GetName().Text());
    return names;
  }
  // Counts the whole row, the stop and get buttons included, since they stand on command buttons
  // too. Two commands and a stop button give 3.
  int ShownButtons() {
    int shown = 0;
    for (int i = 0; i < CVi3Actions::kCommandButtons; ++i)
      if (!panel->GetCommandButton(i)->IsSleeping()) ++shown;
    return shown;
  }
  // A button that is no toggle button also gives false, so a false result says only that no check
  // mark shows there.
  bool Checked(int button) {
    UIToggleButton* t = panel->GetCommandButton(button)->AsToggleButton();
    return t != nullptr && t->IsChecked();
  }
  std::string Normal(UIGeneralButton* b) {
    const UIButtonStateRecord& r = b->GetRecord(UIS_NORMAL);
    return r.image != nullptr ? "set" : "none";
  }

  CVi3Actions* panel = nullptr;
};

// A command stays only if every selected unit has it, and the first unit gives the order. With
// Alpha, Beta, Gamma on the first unit and Gamma, Beta on the second, Alpha drops out and the row
// is Beta, Gamma, not the second unit's order.
TEST_F(ActionsTest, CommonCommandsInTheOrderOfFirstAppearance) {
  for (const char* n : {"Alpha", "Beta", "Gamma", "Delta"}) Command(n);
  struct Case {
    std::vector<std::vector<const char*>> units;
    std::vector<std::string> shown;
  } const cases[] = {
      {{}, {}},
      {{{"Alpha", "Beta"}}, {"Alpha", "Beta"}},
      {{{"Alpha", "Beta", "Gamma"}, {"Gamma", "Beta"}}, {"Beta", "Gamma"}},
      {{{"Delta", "Alpha"}, {"Alpha", "Delta"}}, {"Delta", "Alpha"}},
      {{{"Alpha"}, {"Beta"}}, {}},
  };
  // Runs on through all the cases, so no two units share a name: the third case makes u1 and u2,
  // the fourth u3 and u4. In a failure message it is the number of units made so far, not the
  // index of the case.
  int n = 0;
  for (const Case& c : cases) {
    std::vector<EGenericObject*> units;
    for (const auto& commandsOfUnit : c.units) units.push_back(Unit(("u" + std::to_string(n++)).c_str(), commandsOfUnit));
    panel->RefreshCommands(-1, -1, false, false);
    EXPECT_EQ(Names(panel->GetCommands()), c.shown) << n;
    EXPECT_EQ(panel->GetCommandCount(), static_cast<int>(c.shown.size()));
    // No stop and no get button without an armed command or equipment.
    EXPECT_EQ(panel->GetStopButton(), nullptr);
    EXPECT_EQ(panel->GetGetButton(), nullptr);
    EXPECT_EQ(ShownButtons(), static_cast<int>(c.shown.size()));
    // Units are selected when they are made, so they must leave the selection here. Otherwise they
    // would still count in the next case and shrink its common commands.
    for (EGenericObject* u : units) gScene->Deselect(u);
  }
}

TEST_F(ActionsTest, AGroupIsShownByItsFirstCommandEveryUnitSees) {
  Command("Drive");
  TestCommand* hidden = Command("CraneUp", CGROUP_CRANE);
  Command("CraneDown", CGROUP_CRANE);
  // CraneUp comes first in its group but may not stand for it now, so the group has to fall to
  // CraneDown. The second crane lists Drive last, yet Drive leads the row because the first
  // crane's order counts.
  hidden->groupVisible = false;
  EGenericObject* a = Unit("crane1", {"Drive", "CraneUp", "CraneDown"});
  Unit("crane2", {"CraneUp", "CraneDown", "Drive"});
  panel->RefreshCommands(-1, -1, false, false);
  EXPECT_EQ(Names(panel->GetCommands()), (std::vector<std::string>{"Drive", "CraneDown"}));
  // A unit without the group: the group goes.
  gScene->Deselect(a);
  // The second crane is still selected, so the selection is now that crane and the car. Only Drive
  // is on both.
  Unit("car", {"Drive"});
  panel->RefreshCommands(-1, -1, false, false);
  EXPECT_EQ(Names(panel->GetCommands()), std::vector<std::string>{"Drive"});
}

// The row counted once is kept between refreshes, and every change of the units' commands or of
// the selection shows at the next refresh.
TEST_F(ActionsTest, TheKeptCountFollowsEveryChangeOfTheUnitsCommandsAndTheSelection) {
  for (const char* n : {"Alpha", "Beta", "Gamma"}) Command(n);
  EGenericObject* a = Unit("a", {"Alpha", "Beta"});
  EGenericObject* b = Unit("b", {"Beta", "Alpha"});
  // Made without being selected, so that it can join in a later step.
  EGenericObject* c = Unit("c", {"Gamma"}, false);
  // Each call refreshes first and then reads the row, so a kept count that missed a change would
  // show up as the old row.
  auto row = [&] {
    panel->RefreshCommands(-1, -1, false, false);
    return Names(panel->GetCommands());
  };
  using Row = std::vector<std::string>;
  EXPECT_EQ(row(), (Row{"Alpha", "Beta"}));
  EXPECT_EQ(row(), (Row{"Alpha", "Beta"}));
  // The steps build on each other and can't be reordered: each starts from the commands and the
  // selection the one before left. For example, Beta is gone from the first unit in every step
  // after its removal.
  struct Step {
    const char* what;
    std::function<void()> change;
    Row shown;
  } const steps[] = {
      {"a command assigned to both",
       [&] {
         a->AssignCommand("Gamma", true);
         b->AssignCommand("Gamma", true);
       },
       Row{"Alpha", "Beta", "Gamma"}},
      {"switched off on one unit", [&] { b->EnableCommand("Alpha", false); }, Row{"Beta", "Gamma"}},
      {"switched on again", [&] { b->EnableCommand("Alpha", true); }, Row{"Alpha", "Beta", "Gamma"}},
      {"removed from one unit", [&] { a->RemoveCommand("Beta"); }, Row{"Alpha", "Gamma"}},
      {"the first unit leaves the selection", [&] { gScene->Deselect(a); }, Row{"Beta", "Alpha", "Gamma"}},
      {"a unit without them joins", [&] { gScene->Select(c); }, Row{"Gamma"}},
      {"it leaves, the first comes back last",
       [&] {
         gScene->Deselect(c);
         // The first unit now stands behind the second, whose order Beta, Alpha, Gamma leads. Beta
         // was removed from the first unit, so Alpha and Gamma remain.
         gScene->Select(a);
       },
       Row{"Alpha", "Gamma"}},
      {"every command of a unit goes", [&] { b->RemoveAllCommands(); }, Row{}},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(row(), step.shown) << step.what;
    // Nothing changed since the line above, so this refresh checks that an unchanged row comes out
    // the same a second time.
    EXPECT_EQ(row(), step.shown) << step.what << ", refreshed again";
  }
}

TEST_F(ActionsTest, APersonInAVehicleIsReplacedByTheVehicle) {
  Command("Drive");
  Command("Treat");
  EGenericObject* vehicle = Unit("car", {"Drive"}, false);
  EGenericObject* person = Unit("medic", {"Treat"});
  // Only the medic is selected, not the car. The refresh below therefore has to change the scene's
  // selection itself, not just the row, which the checks of the count and of the head show.
  ASSERT_TRUE(person->SetContainer(vehicle));
  panel->RefreshCommands(-1, -1, false, false);
  EXPECT_EQ(Names(panel->GetCommands()), std::vector<std::string>{"Drive"});
  ASSERT_EQ(gScene->GetSelection().GetCount(), 1);
  EXPECT_EQ(gScene->GetSelection().GetHead()->value, vehicle);
}

TEST_F(ActionsTest, ArmingAPressedCommandAndDisarmingItByPressingAgain) {
  TestCommand* extinguish = Command("Extinguish");
  extinguish->mValidTargets = ACTOR_OBJECT | ACTOR_HOUSE;  // needs a target
  TestCommand* now = Command("Horn");
  now->mValidTargets = -1;  // targetless
  Unit("engine", {"Extinguish", "Horn"});
  panel->RefreshCommands(-1, -1, false, false);
  ASSERT_EQ(panel->GetCommandCount(), 2);
  ClickOn("button0");
  EXPECT_EQ(panel->GetArmedCommand(), extinguish);
  EXPECT_TRUE(Checked(0));
  // The stop button follows the commands.
  ASSERT_NE(panel->GetStopButton(), nullptr);
  // The two commands take buttons 0 and 1, so the stop button stands on button 2, and three
  // buttons are shown in all.
  EXPECT_EQ(panel->GetStopButton(), panel->GetCommandButton(2));
  EXPECT_EQ(Narrow(panel->GetStopButton()->GetTooltip()), "Stop");
  EXPECT_EQ(ShownButtons(), 3);
  ClickOn("button0");
  EXPECT_EQ(panel->GetArmedCommand(), nullptr);
  EXPECT_FALSE(Checked(0));
  EXPECT_EQ(panel->GetStopButton(), nullptr);
  // A targetless command that does not execute is not armed.
  ClickOn("button1");
  EXPECT_EQ(panel->GetArmedCommand(), nullptr);
  // The stop button disarms.
  panel->SetArmedCommand(extinguish);
  ASSERT_NE(panel->GetStopButton(), nullptr);
  ClickOn("button2");
  EXPECT_EQ(panel->GetArmedCommand(), nullptr);
  // The armed command completed at a target the selection's owners accept.
  panel->SetArmedCommand(extinguish);
  EGenericObject* house = Unit("house", {}, false);
  // The command accepts this one object as its target, so the check succeeds with the house under
  // the point and fails once the object is taken away. A failed check alone must not disarm the
  // command.
  extinguish->validFor = house;
  sFakeHit = true;
  sFakeTarget.object = house;
  EXPECT_TRUE(panel->CheckArmedCommandAt(10, 10));
  sFakeTarget.object = nullptr;
  EXPECT_FALSE(panel->CheckArmedCommandAt(10, 10));
  EXPECT_EQ(panel->GetArmedCommand(), extinguish);
  // No selected unit owns it any more: cleared.
  gScene->Deselect(gScene->GetSelection().GetHead()->value);
  EXPECT_FALSE(panel->CheckArmedCommandAt(10, 10));
  EXPECT_EQ(panel->GetArmedCommand(), nullptr);
}

// A button takes its command's images again after the stop button stood on it, and after the
// command's icons changed.
TEST_F(ActionsTest, AButtonShowsItsCommandsIconsAfterTheStopButtonAndAfterAnIconChange) {
  TestCommand* treat = Command("Treat");
  treat->mValidTargets = ACTOR_OBJECT | ACTOR_HOUSE;
  Command("Heal");
  Command("Pickup");
  EGenericObject* unit = Unit("medic", {"Treat", "Heal", "Pickup"});
  // Gives the name of the image in the button's normal state, or an empty string without an image,
  // so a missing image fails the search below instead of being read through a null pointer.
  auto normal = [&](int button) {
    const VBitmap* image = panel->GetCommandButton(button)->GetRecord(UIS_NORMAL).image;
    return image != nullptr ? Narrow(image->GetName()) : std::string();
  };
  panel->RefreshCommands(-1, -1, false, false);
  EXPECT_NE(normal(0).find("Treat_normal"), std::string::npos) << normal(0);
  EXPECT_NE(normal(1).find("Heal_normal"), std::string::npos) << normal(1);
  EXPECT_NE(normal(2).find("Pickup_normal"), std::string::npos) << normal(2);
  // With Pickup gone the commands end at button 1, so arming Treat puts the stop button on button
  // 2, where Pickup's image was.
  unit->RemoveCommand(BLString("Pickup"));
  panel->RefreshCommands(-1, -1, false, false);
  panel->SetArmedCommand(treat);
  ASSERT_EQ(panel->GetStopButton(), panel->GetCommandButton(2));
  EXPECT_NE(normal(2).find("stop_normal"), std::string::npos) << normal(2);
  panel->SetArmedCommand(nullptr);
  // Pickup gets button 2 back from the stop button. The image has to be set again although the
  // same command stood there earlier.
  unit->AssignCommand(BLString("Pickup"), true);
  panel->RefreshCommands(-1, -1, false, false);
  ASSERT_EQ(panel->GetCommandCount(), 3);
  EXPECT_NE(normal(2).find("Pickup_normal"), std::string::npos) << normal(2);
  // The commands and their order stay as they are and only the icon name changes, so the refresh
  // can't rely on an unchanged row to mean unchanged images.
  treat->SetIcon("Heal");
  panel->RefreshCommands(-1, -1, false, false);
  EXPECT_NE(normal(0).find("Heal_normal"), std::string::npos) << normal(0);
}

TEST_F(ActionsTest, StatesFollowPossibleAndValidForTheTarget) {
  TestCommand* a = Command("Possible");
  TestCommand* b = Command("Impossible");
  TestCommand* c = Command("Valid");
  b->possible = false;
  c->valid = true;
  TestCommand* self = Command("Self");
  self->mSelfClickActivation = true;
  // Not valid by its own answer, so it can enter the list of valid commands only through the self
  // click, once the unit itself is the target.
  self->valid = false;
  EGenericObject* unit = Unit("u", {"Possible", "Impossible", "Valid", "Self"});
  sFakeHit = true;
  const auto& valid = panel->RefreshCommands(5, 5, true, false);
  EXPECT_EQ(Names(valid), std::vector<std::string>{"Valid"});
  EXPECT_EQ(panel->GetCommandState(0), CVi3Actions::kNormal);
  EXPECT_EQ(panel->GetCommandState(1), CVi3Actions::kDisabled);
  EXPECT_EQ(panel->GetCommandState(2), CVi3Actions::kValid);
  EXPECT_EQ(panel->GetCommandState(3), CVi3Actions::kNormal);
  EXPECT_TRUE(panel->GetCommandButton(1)->IsDisabled());
  (void)a;
  // The unit itself as the target: a command that allows its caller is valid, in the normal state.
  sFakeTarget.object = unit;
  const auto& onSelf = panel->RefreshCommands(5, 5, true, false);
  EXPECT_EQ(Names(onSelf), (std::vector<std::string>{"Valid", "Self"}));
  EXPECT_EQ(panel->GetCommandState(3), CVi3Actions::kNormal);
  // The mission's check can refuse.
  struct Refusing : EMission {
    bool OnCheckCommand(const char* command, EGenericObject*, EActor*) override {
      return std::string(command) != "Valid";
    }
  } refusing;
  gGame->SetMission(&refusing);
  // Without the unit as the target, Self drops out of the valid commands again. Valid is then the
  // only candidate, and the empty list comes from the mission's refusal.
  sFakeTarget.object = nullptr;
  EXPECT_TRUE(panel->RefreshCommands(5, 5, true, false).empty());
  // The refusing mission is a local object, so the game must get its own mission back before this
  // function ends, or it would keep a dangling pointer. The checks in between are not fatal, so a
  // failed one can't skip this line.
  gGame->SetMission(mission.get());
}

TEST_F(ActionsTest, EquipmentBehindTheGetButtonAndBlinkingByIndexAndName) {
  Command("Drive");
  Command("Cut");
  Command("Hose", CGROUP_GETEQUIPMENT);
  Command("Saw", CGROUP_GETEQUIPMENT);
  Unit("ff", {"Drive", "Cut", "Hose", "Saw"});
  panel->RefreshCommands(-1, -1, false, false);
  EXPECT_EQ(Names(panel->GetCommands()), (std::vector<std::string>{"Drive", "Cut"}));
  EXPECT_EQ(Names(panel->GetEquipment()), (std::vector<std::string>{"Hose", "Saw"}));
  // The get button takes button 0 and moves the commands one to the right: Drive stands on button
  // 1 and Cut on button 2.
  ASSERT_EQ(panel->GetGetButton(), panel->GetCommandButton(0));
  EXPECT_EQ(Narrow(panel->GetGetButton()->GetTooltip()), "GetEquipment");
  EXPECT_EQ(Narrow(panel->GetCommandButton(1)->GetTooltip()), "Drive");
  EXPECT_EQ(ShownButtons(), 3);

  // The index counts commands, while the expected button counts places in the row, the get button
  // included. Index 1 is Cut and gives button 2; -1 ends the blinking. Names are matched without
  // regard to case, as "cut" shows.
  struct Blink {
    bool byName;
    int index;
    const char* name;
    int button;
  } const blinks[] = {
      {false, 0, "", 1}, {false, 1, "", 2}, {true, 0, "GetEquipment", 0}, {true, 0, "cut", 2},
      {false, -1, "", -1}, {true, 0, "drive", 1},
  };
  for (const Blink& b : blinks) {
    if (b.byName) panel->BlinkActionButton(b.name);
    else panel->BlinkActionButton(b.index);
    EXPECT_EQ(panel->GetBlinkCommandIndex(), b.button) << b.name << b.index;
    panel->RefreshCommands(-1, -1, false, false);
    // At most one button blinks, so the one from the previous case must have stopped. For the case
    // with -1 no index matches and all three must be still.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->GetCommandButton(i)->IsBlinking(), i == b.button) << i;
  }
  panel->BlinkEquipmentButton("saw");
  EXPECT_EQ(panel->GetBlinkEquipmentIndex(), 1);
  // Only two pieces of equipment exist, so 12 is out of range and clears the index instead of
  // keeping the 1 set before.
  panel->BlinkEquipmentButton(12);
  EXPECT_EQ(panel->GetBlinkEquipmentIndex(), -1);

  // The get button shows the equipment row instead of the commands.
  ClickOn("button0");
  EXPECT_TRUE(panel->IsEquipmentMenuOpen());
  EXPECT_FALSE(panel->GetEquipmentButton(0)->IsSleeping());
  EXPECT_FALSE(panel->GetEquipmentButton(1)->IsSleeping());
  EXPECT_TRUE(panel->GetEquipmentButton(2)->IsSleeping());
  EXPECT_TRUE(panel->GetCommandButton(1)->IsSleeping());
  // An equipment button takes its command and leaves the equipment row.
  ClickOn("buttonEqu1");
  EXPECT_FALSE(panel->IsEquipmentMenuOpen());
  EXPECT_FALSE(panel->GetCommandButton(1)->IsSleeping());
  // No equipment possible: the get button is disabled.
  for (auto& c : commands)
    if (c->GetGroup() == CGROUP_GETEQUIPMENT) c->possible = false;
  // The equipment is still assigned to the unit and only its possible flag changed, so the get
  // button keeps its place but has nothing to offer.
  panel->RefreshCommands(-1, -1, false, false);
  EXPECT_EQ(panel->GetGetButtonMode(), 1);
  panel->LayoutButtons();
  EXPECT_TRUE(panel->GetGetButton()->IsDisabled());
}

TEST_F(ActionsTest, TheFloorBelowTheHitFarAboveItIsTheTarget) {
  EGenericObject* roof = Unit("roof", {}, false);
  // The rule compares heights only: a hit counts until it lies more than 10 below the floor. With
  // the floor at 0, -9 keeps the object, while -10.5 gives the floor's height and no object.
  // Without a floor even -50 stands.
  struct Case {
    bool hit;
    float hitZ;
    bool floor;
    float floorZ;
    bool object;
    float z;
  } const cases[] = {
      {true, 5.0f, true, 0.0f, true, 5.0f},     // above the floor
      {true, -9.0f, true, 0.0f, true, -9.0f},   // within 10 below
      {true, -10.5f, true, 0.0f, false, 0.0f},  // more than 10 below: the floor
      {false, 0.0f, true, 3.0f, false, 3.0f},   // only the floor
      {true, -50.0f, false, 0.0f, true, -50.0f},
  };
  for (const Case& c : cases) {
    CVi3Actions::Target out;
    // Both points share x and y, so the height alone decides. The roof is passed even in the case
    // without a hit, where it must not end up in the target.
    CVi3Actions::ApplyFloorRule(c.hit, VisVector_cl(1, 2, c.hitZ), roof, c.floor, VisVector_cl(1, 2, c.floorZ), out);
    EXPECT_EQ(out.object != nullptr, c.object) << c.hitZ << " " << c.floorZ;
    EXPECT_FLOAT_EQ(out.position.z, c.z);
  }
}

TEST_F(ActionsTest, TheOneDefaultCommandIsArmedWhileValid) {
  TestCommand* move = Command("MoveTo");
  TestCommand* fly = Command("FlyTo");
  Command("Horn");
  // FlyTo is valid as well but belongs to no unit yet, so it must not keep MoveTo from being armed
  // for the car.
  move->valid = fly->valid = true;
  EGenericObject* car = Unit("car", {"MoveTo", "Horn"});
  panel->RefreshCommands(5, 5, true, false);
  EXPECT_EQ(panel->GetArmedCommand(), move);
  // A default command armed shows no stop button.
  EXPECT_EQ(panel->GetStopButton(), nullptr);
  move->valid = false;
  panel->RefreshCommands(5, 5, true, false);
  EXPECT_EQ(panel->GetArmedCommand(), nullptr);
  // Both defaults in the selection: none armed by itself.
  move->valid = true;
  // The car has to go so that the selection is the helicopter alone, which has both default
  // commands. Both are valid then, so only their number keeps them from being armed.
  gScene->Deselect(car);
  Unit("heli", {"FlyTo", "MoveTo"});
  panel->RefreshCommands(5, 5, true, false);
  EXPECT_EQ(panel->GetArmedCommand(), nullptr);
}

TEST_F(ActionsTest, TheRowHoldsFiftyButtonsAndTenEquipment) {
  std::vector<const char*> names;
  std::vector<std::string> storage;
  for (int i = 0; i < 60; ++i) storage.push_back("C" + std::to_string(100 + i));
  for (int i = 0; i < 14; ++i) storage.push_back("E" + std::to_string(100 + i));
  for (int i = 0; i < 60; ++i) Command(storage[i].c_str());
  for (int i = 60; i < 74; ++i) Command(storage[i].c_str(), CGROUP_GETEQUIPMENT);
  // The pointers are taken only after the storage has all its strings. Adding a string can
  // reallocate the vector and move the others, which would leave earlier pointers dangling.
  for (const std::string& s : storage) names.push_back(s.c_str());
  Unit("big", names);
  panel->RefreshCommands(-1, -1, false, false);
  // Of the 50 buttons the get button takes one, so 49 of the 60 commands fit. The equipment is cut
  // from 14 to 10.
  EXPECT_EQ(panel->GetCommandCount(), 49);
  EXPECT_EQ(panel->GetEquipment().size(), 10u);
  EXPECT_EQ(ShownButtons(), 50);
  panel->SetCurrentCommand("c101");
  EXPECT_EQ(Narrow(BLString(panel->GetArmedCommand()->GetName()).ToWide()), "C101");
  // No room for the stop button after the last command.
  EXPECT_EQ(panel->GetStopButton(), nullptr);
  panel->ClearCommands();
  EXPECT_EQ(panel->GetCommandCount(), 0);
  EXPECT_EQ(panel->GetArmedCommand(), nullptr);
}

TEST_F(ActionsTest, AHiddenPanelEmptiesItsRowAndTheCommandBox) {
  Command("Drive");
  Unit("car", {"Drive"});
  panel->Hide();
  EXPECT_TRUE(panel->RefreshCommands(-1, -1, false, false).empty());
  panel->Show();
  EXPECT_EQ(panel->RefreshCommands(-1, -1, false, false).size(), 1u);
  // The command box in screen pixels (800 x 600 here).
  UIElement* box = Find<UIElement>("boxCommands");
  float x = 0, y = 0;
  box->GetScreenPosition(x, y);
  // The element's position is in the 1024 x 768 layout, while the panel is asked in screen pixels,
  // so both axes are scaled by 0.78125. The 5 added first puts the point inside the box instead of
  // on its corner.
  const float px = (x + 5) * 800.0f / 1024.0f, py = (y + 5) * 600.0f / 768.0f;
  EXPECT_TRUE(panel->IsPointOverCommandBox(px, py));
  EXPECT_FALSE(panel->IsPointOverCommandBox(2, 2));
}

}  // namespace
