#pragma once
// Fixtures of the generic object: the fake game's link extended by a command
// table (names and groups), a mission (named counters, an explosion veto and
// the hooks it heard) and the acting player, over the plain world fixture or
// over the engine with the bundled prototypes catalogued.
#include <map>
#include <string>
#include <vector>

#include "baselib/strings/blwstring.h"
#include "engine/scene/visionscene.h"
#include "physics/phobject.h"
#include "tests/world/enginefixture.h"
#include "tests/world/worldfixture.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/scenelink.h"
#include "world/terrainmanager.h"

// The command of the fake table (the game's own class is not linked here).
class GameCommand {
 public:
  std::string mName;
  int mGroup = 0;
};

struct FakeMission {
  static FakeMission& Get() {
    static FakeMission mission;
    return mission;
  }
  std::map<std::string, int> counters;
  bool allowExplosion = true;
  std::vector<EGenericObject*> exploded, removed, fullburned, contacts;
  int player = 0;
  std::map<std::string, GameCommand> commands;
  // The burning hooks' answers and the owners they were asked about.
  bool allowStart = true, allowStop = true;
  std::vector<EGenericObject*> startAsked, stopAsked;

  // A mission runs: the fires ask its burning hooks.
  static void Run() {
    SceneLink& link = GetSceneLink();
    link.hasMission = [] { return true; };
    link.missionStartBurning = [](EGenericObject* o) {
      Get().startAsked.push_back(o);
      return Get().allowStart;
    };
    link.missionStopBurning = [](EGenericObject* o) {
      Get().stopAsked.push_back(o);
      return Get().allowStop;
    };
  }

  // The standard commands of the bundled prototypes and a few more, by group.
  static void Install() {
    FakeMission& m = Get();
    m = FakeMission();
    const std::pair<const char*, int> table[] = {{"Move", 1}, {"Extinguish", 2}, {"Enter", 1}, {"Drive", 1},
                                                 {"Talk", 3}, {"Pickup", 4}, {"ConnectHose", 2}, {"Dive", 1},
                                                 {"Treat", 5}, {"Arrest", 3}, {"MoveTo", 1}, {"EnterCar", 1},
                                                 {"EnterHouse", 1}, {"AttachFireHose", 2}, {"GetExtinguisher", 100},
                                                 {"GetChainsaw", 100}, {"GetFireAxe", 100}, {"GetJumppad", 100},
                                                 {"Lift", 3}, {"Use", 0}, {"GoHome", 0}, {"EmptyCar", 0},
                                                 {"FlyTo", 1}};
    for (const auto& [name, group] : table) {
      GameCommand command;
      command.mName = name;
      command.mGroup = group;
      m.commands[Lower(name)] = command;
    }
    SceneLink& link = GetSceneLink();
    link.findCommand = [](const char* name) -> GameCommand* {
      auto it = Get().commands.find(Lower(name != nullptr ? name : ""));
      return it != Get().commands.end() ? &it->second : nullptr;
    };
    link.commandName = [](const GameCommand* command) { return command->mName.c_str(); };
    link.commandGroup = [](const GameCommand* command) { return command->mGroup; };
    link.missionCounter = [](const char* name, int amount) { Get().counters[name] += amount; };
    link.missionAllowsExplosion = [](EGenericObject*) { return Get().allowExplosion; };
    link.missionExploded = [](EGenericObject* o) { Get().exploded.push_back(o); };
    link.missionObjectRemoved = [](EGenericObject* o) { Get().removed.push_back(o); };
    link.missionFullburned = [](EGenericObject* o) { Get().fullburned.push_back(o); };
    link.missionContact = [](EGenericObject* o, int, const VisVector_cl&, float) { Get().contacts.push_back(o); };
    link.currentPlayerIndex = [] { return Get().player; };
    link.isReplicaMode = [](int mode) {
      return mode == 1 || mode == 2 || mode == 4 || mode == 5 || mode == 6 || mode == 8 || mode == 10 || mode > 12;
    };
    link.stepLength = [] { return 0.05f; };
  }

  static std::string Lower(std::string text) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
  }
};

// The plain world: no engine, a scene, the fakes.
class ObjectFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    if (HasFatalFailure()) return;
    FakeMission::Install();
    MakeScene();
  }
};

// The engine on the null backend with the bundled data catalogued.
class ObjectEngineFixture : public WorldEngineFixture {
 protected:
  void SetUp() override {
    WorldEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    FakeMission::Install();
    TerrainManager::GetInstance()->Load();
    MakeScene();
    manager()->Scan();
  }

  // A new object of the bundled prototype, added to the scene at the position.
  EGenericObject* Create(const char16_t* file, const VisVector_cl& position = VisVector_cl(0, 0, 0)) {
    Prototype* prototype = Get(file);
    EXPECT_NE(prototype, nullptr);
    EGenericObject* object = gScene->CreateObject(prototype, -1);
    if (object != nullptr) object->SetPosition(position);
    return object;
  }
  // One game step of the owner's action list, then the frame that moves every
  // animation on by the step, as the game's frame follows its step.
  static int StepList(EGenericObject* owner) {
    const int result = owner->GetActionList()->Update();
    VisionScene_cl::HandleAnimations(GetSceneLink().StepLength());
    return result;
  }
  // The same for a prop whose physics body must stand where it was put.
  EGenericObject* Prop(const char16_t* file, const VisVector_cl& position) {
    EGenericObject* object = Create(file, position);
    if (object == nullptr) return nullptr;
    object->SyncPhysicsTransform(false);
    if (object->mPhysicsObject != nullptr) object->mPhysicsObject->RefileInGrid();
    return object;
  }
};
