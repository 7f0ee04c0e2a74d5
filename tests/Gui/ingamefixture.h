#pragma once
// The in-game windows' tests: the interface fixture with a scene, a game in gGame with a mission,
// the in-game interface made by the front controller, commands that answer as a test says, and
// units that carry them.
#include <memory>
#include <string>
#include <vector>

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Gui/ingamewindows.h"
#include "app/registrations/gameregistrations.h"
#include "tests/Gui/guifixture.h"
#include "ui/uigeneralbutton.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenelink.h"

// A command whose checks answer what the test sets.
class TestCommand : public GameCommand {
 public:
  explicit TestCommand(const char* name) : GameCommand(BLString(name), nullptr, false) {}
  bool CheckPossible(EGenericObject*) override { return possible; }
  bool CheckTarget(EGenericObject*, EActor* target, int) override {
    ++targetChecks;
    return validFor == nullptr ? valid : target == validFor;
  }
  bool CheckGroupVisibility(EGenericObject*) override { return groupVisible; }
  bool possible = true;
  bool valid = false;
  bool groupVisible = true;
  // When set, only this target is valid.
  EActor* validFor = nullptr;
  int targetChecks = 0;
};

class IngameTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    SceneLink& link = GetSceneLink();
    link.findCommand = [](const char* name) { return GameCommandManager::GetInstance()->FindCommand(BLString(name)); };
    link.commandName = [](const GameCommand* command) { return command->GetName().Text(); };
    link.commandGroup = [](const GameCommand* command) { return command->GetGroup(); };
    gScene = new EScene();
    gGame = new VI3::Game();
    mission = std::make_unique<EMission>();
    gGame->SetMission(mission.get());
    ASSERT_TRUE(CreateIngameGui());
    Frame();
  }
  void TearDown() override {
    // The stand-ins are the fixture's own; the interface's browsers go with the interface.
    for (auto*& slot : GetIngameWindows().vehicleBrowsers)
      for (auto& browser : browsers)
        if (slot == browser.get()) slot = nullptr;
    for (auto& browser : browsers)
      if (browser->IsOpen()) browser->Close();
    DestroyIngameGui();
    ingame::SetMayOrderQuery(nullptr);
    commands.clear();
    if (gGame != nullptr) gGame->SetMission(nullptr);
    delete gGame;
    gGame = nullptr;
    delete gScene;
    gScene = nullptr;
    mission.reset();
    GameCommandManager::Destroy();
    GetSceneLink() = SceneLink();
    cvar::z4_gamespeed().SetFloat(1.0f);
    browsers.clear();
    GuiTest::TearDown();
    // Prototypes a map load read hold models of the engine just shut down.
    EPrototypeManager::Destroy();
  }

  TestCommand* Command(const char* name, int group = CGROUP_DEFAULT) {
    commands.push_back(std::make_unique<TestCommand>(name));
    commands.back()->mGroupId = group;
    return commands.back().get();
  }
  // A selected, commandable unit with the commands (by name, in order).
  EGenericObject* Unit(const char* name, const std::vector<const char*>& commandNames, bool select = true) {
    EGenericObject* unit = new EGenericObject(ACTOR_OBJECT);
    unit->SetName(BLString(name).ToWide());
    unit->mFlags = OF_USABLE;
    EXPECT_NE(gScene->AddActor(unit, false), nullptr);
    unit->SetCommandable(true);
    for (const char* c : commandNames) unit->AssignCommand(BLString(c), true);
    if (select) gScene->Select(unit);
    return unit;
  }
  // Clicks the middle of an element of the interface (or of one window) by id.
  void ClickOn(const char* id, int button = 0, UIContainer* window = nullptr) {
    UIBase* found = window != nullptr ? window->FindElementById(id) : ui->GetRoot().FindElementById(id);
    UIElement* element = found != nullptr ? found->AsElement() : nullptr;
    ASSERT_NE(element, nullptr) << id;
    float x = 0, y = 0;
    element->GetScreenPosition(x, y);
    Click(x + element->GetWidth() / 2, y + element->GetHeight() / 2, button);
  }
  // Four stand-in vehicle browsers in the front controller's order.
  void MakeBrowsers() {
    static const char* kLayout = "<dialog id=\"b\" version=\"1\" x=\"0\" y=\"100\" width=\"200\" height=\"200\"/>";
    for (int i = 0; i < 4; ++i) {
      // The interface's own browser gives way to the stand-in.
      if (UITransitionDialog*& own = GetIngameWindows().vehicleBrowsers[i]; own != nullptr) {
        own->CloseWindow();
        ui->DestroyElement(own);
        own = nullptr;
      }
      browsers.push_back(std::make_unique<TestTransitionDialog>(Layout("browser" + std::to_string(i) + ".xml", kLayout)));
      browsers.back()->OpenAndShow();
      browsers.back()->SetSlide(0, 100, -300, 100, 0.1f);
      browsers.back()->FinishHide();
      GetIngameWindows().vehicleBrowsers[i] = browsers.back().get();
    }
  }

  std::unique_ptr<EMission> mission;
  std::vector<std::unique_ptr<TestCommand>> commands;
  std::vector<std::unique_ptr<TestTransitionDialog>> browsers;
};
