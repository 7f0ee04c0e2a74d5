#pragma once
// Persons of the bundled prototypes in a scene on the null engine, with the
// fake mission of the object tests (counters and the hooks it heard) and a
// game mode that runs a mission.
#include <vector>

#include "tests/world/objectfixture.h"
#include "units/eperson.h"

struct FakePersonHooks {
  static FakePersonHooks& Get() {
    static FakePersonHooks hooks;
    return hooks;
  }
  std::vector<EGenericObject*> injured, killed;

  static void Install() {
    Get() = FakePersonHooks();
    SceneLink& link = GetSceneLink();
    link.hasMission = [] { return true; };
    link.missionPersonInjured = [](EGenericObject* person) { Get().injured.push_back(person); };
    link.missionPersonKilled = [](EGenericObject* person) { Get().killed.push_back(person); };
  }
};

class PersonFixture : public ObjectEngineFixture {
 protected:
  static constexpr const char16_t* kCivilian = u"mod:Prototypes/Persons/Civil/civilian.z4p";
  static constexpr const char16_t* kFirefighter = u"mod:Prototypes/Persons/Fire Department/firefighter.z4p";

  void SetUp() override {
    // The persons' own commands join the fake table before the catalogue
    // gives them to the prototypes' objects.
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    for (const char* name : {"Heal", "CallDog", "Negotiate", "Repair", "Shoot", "GetShears", "SendDog"}) {
      GameCommand command;
      command.mName = name;
      command.mGroup = 5;
      FakeMission::Get().commands[FakeMission::Lower(name)] = command;
    }
    FakePersonHooks::Install();
  }

  // A person of the bundled prototype in the scene.
  EPerson* Person(const char16_t* file = kCivilian, const VisVector_cl& position = VisVector_cl(0, 0, 0)) {
    EGenericObject* object = Create(file, position);
    EXPECT_NE(object, nullptr);
    EXPECT_TRUE(object == nullptr || object->mType == ACTOR_PERSON);
    return static_cast<EPerson*>(object);
  }

  // The game runs a single-player mission from here on.
  void RunMission() { FakeGame::Mode() = 0; }

  int Counter(const char* name) { return FakeMission::Get().counters[name]; }
};
