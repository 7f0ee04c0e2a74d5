// The ScriptInterface namespace of the script API called from scripts,
// headless: windows put to sleep stay closed, blinking buttons and their
// queries, the command panel's current command, the radar picture only when
// its ".dds" exists, the ticker line for all players and the cursor.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/eorderstack.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "baselib/streams/memoryarchive.h"
#include "Game/gamecommandmanager.h"
#include "Game/interfacecontrol.h"
#include "Game/screens.h"
#include "tests/Scripting/scriptworld.h"

namespace {

// Runs one nearly empty script per test and evaluates API calls in its process, pid. The effects
// are read back through further script queries or from the headless state in screens.
class ScriptInterfaceTest : public ScriptWorldFixture {
 protected:
  void SetUp() override {
    ScriptWorldFixture::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked for
    // here before a script is started in a half-built world.
    if (HasFatalFailure()) return;
    // The variables start at -1 so that GetMousePos, which writes to them in a later test, visibly
    // changes them.
    pid = Start("interface.script", "float mx = -1, my = -1;\n");
    ASSERT_GT(pid, 0) << console.All();
  }
  void TearDown() override {
    // The world goes first, then the command, then the manager. mCommand owns the command; the
    // manager was only handed its raw pointer.
    ScriptWorldFixture::TearDown();
    mCommand.reset();
    GameCommandManager::Destroy();
  }
  int pid = 0;
  std::unique_ptr<GameCommand> mCommand;
};

TEST_F(ScriptInterfaceTest, WindowsAsleepDoNotOpen) {
  const struct {
    const char* statement;
    long long navigatorOpen;
  } steps[] = {
      {"ScriptInterface::OpenNavigator()", 1},
      {"ScriptInterface::HideNavigator()", 0},
      {"ScriptInterface::OpenNavigator()", 0},  // asleep: stays closed
      {"ScriptInterface::DisableNavigator(false)", 1},
      {"ScriptInterface::DisableNavigator()", 0},
      {"ScriptInterface::ShowNavigator()", 1},
  };
  // The steps build on each other and must run in this order. Hiding puts the navigator to sleep,
  // so the next open gives 0; DisableNavigator(false) wakes it and shows it, giving 1.
  for (const auto& s : steps) {
    Eval(pid, s.statement);
    EXPECT_EQ(EvalInt(pid, "ScriptInterface::IsNavigatorWindowOpen()"), s.navigatorOpen) << s.statement;
  }
  Eval(pid, "ScriptInterface::ShowBriefing()");
  EXPECT_EQ(EvalInt(pid, "ScriptInterface::IsObjectivesWindowOpen()"), 0) << "the briefing is page 3";
  screens::InterfaceControl("BaseWindow.ShowPage", nullptr, 2);
  EXPECT_EQ(EvalInt(pid, "ScriptInterface::IsObjectivesWindowOpen()"), 1);
  // Members without an effect change nothing.
  const size_t before = screens::HeadlessInterface().size();
  // The comma operators run four calls in one evaluation. A call that recorded its effect under a
  // new name would make the map larger than before.
  Eval(pid, "ScriptInterface::CloseObjectives(), ScriptInterface::UnlockExit(), ScriptInterface::ShowTips(), "
            "ScriptInterface::SetEnableActionButtonsBlinking(true)");
  EXPECT_EQ(screens::HeadlessInterface().size(), before);
}

TEST_F(ScriptInterfaceTest, ButtonsBlinkByName) {
  // The second call passes a null name, which must neither fail the evaluation nor disturb the
  // first button.
  Eval(pid, "ScriptInterface::BlinkCrewButton(\"Chief\", true), ScriptInterface::BlinkCrewButton(nullptr, true)");
  Eval(pid, "ScriptInterface::BlinkSendVehicleTargetButton(true)");
  // The key is the name of the interface function, a space and the button's name.
  EXPECT_EQ(screens::HeadlessInterface()["CrewButton.Blink Chief"], 1);
  EXPECT_EQ(EvalInt(pid, "ScriptInterface::IsTargetOkButtonBlinking()"), 1);
  Eval(pid, "ScriptInterface::BlinkSendVehicleTargetButton(false)");
  EXPECT_EQ(EvalInt(pid, "ScriptInterface::IsTargetOkButtonBlinking()"), 0);
  EXPECT_EQ(EvalInt(pid, "ScriptInterface::IsFireDepartmentVehicleSelected(nullptr)"), 0);
}

TEST_F(ScriptInterfaceTest, CurrentCommandTickerRadarAndCursor) {
  mCommand = std::make_unique<GameCommand>(BLString("Extinguish"), nullptr, false);
  GameCommandManager::GetInstance()->RegisterCommand(mCommand.get());
  EXPECT_EQ(EvalInt(pid, "ScriptInterface::IsCurrentCommand(\"Extinguish\")"), 0);
  Eval(pid, "ScriptInterface::SetCurrentCommand(\"NoSuchCommand\")");
  // An unknown name selects nothing, so the current command is still null.
  EXPECT_EQ(screens::CurrentCommand(), nullptr);
  Eval(pid, "ScriptInterface::SetCurrentCommand(\"Extinguish\")");
  EXPECT_EQ(EvalInt(pid, "ScriptInterface::IsCurrentCommand(\"Extinguish\")"), 1);
  EXPECT_EQ(EvalInt(pid, "ScriptInterface::IsCurrentCommand(nullptr)"), 0);

  // Emptied so that a match below can only come from the ticker call.
  console.printed.clear();
  Eval(pid, "ScriptInterface::ShowMessageTickerTextForAll(\"M_HELLO\")");
  EXPECT_TRUE(console.Mentions("M_HELLO")) << console.All();

  // The radar picture is the file's ".dds", taken only when it exists.
  Eval(pid, "ScriptInterface::SetRadarTexture(\"base:/Maps/none.tga\")");
  // There is no none.dds beside the requested name, so the texture name stays empty.
  EXPECT_EQ(screens::Headless().radarTexture.Length(), 0);
  Put("base/Maps/yard.dds", "DDS ");
  Eval(pid, "ScriptInterface::SetRadarTexture(\"base:/Maps/yard.tga\")");
  EXPECT_EQ(BLString(screens::Headless().radarTexture.Text()), BLString("base:/Maps/yard.dds"));

  Eval(pid, "ScriptInterface::HideMouseCursor(true)");
  EXPECT_FALSE(screens::Headless().uiCursorShown);
  Eval(pid, "ScriptInterface::HideMouseCursor(false)");
  EXPECT_TRUE(screens::Headless().uiCursorShown);
  Eval(pid, "ScriptInterface::SetMission(\"m_sample\")");
  EXPECT_EQ(screens::Headless().objectivesMission, BLString("m_sample"));
  Eval(pid, "ScriptInterface::GetMousePos(mx, my)");
  // Untouched variables would add up to -2; the origin gives 0.
  EXPECT_DOUBLE_EQ(EvalReal(pid, "mx + my"), 0.0) << "no mouse: the origin";
}

// The order list by the catalogue's unit names: orders on their way and
// orders waiting for a target, with or without one.
TEST_F(ScriptInterfaceTest, OrderedVehiclesByUnitName) {
  for (const char* unit : {"ENGINE", "LADDER"})
    Put(std::string("base/Units/Vehicles/Fire Department/") + unit + "/unit.xml",
        std::string("<?xml version=\"1.0\" ?>\n<unit id=\"") + unit +
            "\"><campaign><missions value=\"0\"><prototype name=\"mod:Prototypes/Vehicles/Test/" + unit +
            ".z4p\" alternative=\"\"/><price value=\"0\"/></missions></campaign></unit>\n");
  // A catalogue of the test's own, filled from the two unit files written above. Their prototype
  // paths link a unit name such as ENGINE to the orders made below.
  EUnitCatalog catalog;
  catalog.ScanUnits();
  ASSERT_EQ(catalog.GetVehicles().size(), 2u) << console.All();
  // The global is switched only after the ASSERT above, so a failed scan returns with it
  // unchanged.
  EUnitCatalog* const previous = gUnitCatalog;
  gUnitCatalog = &catalog;
  // Builds one of the two queries around the unit's name, for example
  // ScriptInterface::IsVehicleOrdered("ENGINE").
  const auto ordered = [&](const char* name, bool withTarget) {
    return EvalInt(pid, std::string(withTarget ? "ScriptInterface::IsVehicleOrderedWithTarget(\""
                                               : "ScriptInterface::IsVehicleOrdered(\"") +
                            name + "\")");
  };
  EXPECT_EQ(ordered("ENGINE", false), 0) << "nothing ordered";
  EOrder engine;
  engine.prototype = u"mod:Prototypes/Vehicles/Test/ENGINE.z4p";
  // A pending order without a target: the plain query counts it, the one that asks for a target
  // does not.
  gGame->GetOrderStack().PushPending(engine);
  EXPECT_EQ(ordered("ENGINE", false), 1) << "waiting for its target";
  EXPECT_EQ(ordered("ENGINE", true), 0);
  EXPECT_EQ(ordered("LADDER", false), 0);
  EOrder ladder;
  ladder.prototype = u"mod:Prototypes/Vehicles/Test/LADDER.z4p";
  ladder.hasTarget = true;
  ladder.target = VisVector_cl(100, 200, 0);
  ladder.remaining = 30.0f;
  // On its way, as a save brings it back (the test has no prototypes to order from).
  MemoryArchive saved;
  // The values have to be written in the order in which SerializeFrom reads them. The ladder is
  // the only order put in, and it comes back as the single one in transit.
  saved.Write(1);
  ladder.SerializeTo(saved);
  saved.Write(0);
  saved.Write(-1.0f);
  // Reading goes through a second archive over the stream that the first one filled.
  MemoryArchive in(*saved.GetStream());
  EXPECT_TRUE(gGame->GetOrderStack().SerializeFrom(in));
  EXPECT_EQ(gGame->GetOrderStack().GetTransit().size(), 1u) << console.All();
  EXPECT_EQ(ordered("LADDER", false), 1);
  EXPECT_EQ(ordered("LADDER", true), 1);
  EXPECT_EQ(ordered("PLANE", false), 0);
  // The cast gives the 0 the type of a name; a null name matches no order.
  EXPECT_EQ(EvalInt(pid, "ScriptInterface::IsVehicleOrdered((const char*)0)"), 0);
  gGame->GetOrderStack().Clear();
  // The catalogue is local to this test, so the global must stop pointing to it before it is
  // destroyed.
  gUnitCatalog = previous;
}

}  // namespace
