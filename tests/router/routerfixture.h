#pragma once
// The route finder's test fixture: a fake world installed, a fresh route
// finder, the route finder's variables and commands registered, and a
// console that records what is printed.
#include <gtest/gtest.h>

#include "app/registrations/actionregistrations.h"
#include "router/eroutefinder.h"
#include "router/eroutersearch.h"
#include "tests/router/support/fakerouterworld.h"
#include "tests/router/support/faketown.h"
#include "tests/support/recordingconsole.h"

class RouterTest : public ::testing::Test {
 protected:
  RouterTest() {
    RegisterActionVariables();
    RegisterActionCommands();
    InstallRouterCommands();
    SetRouterWorld(&world);
  }
  ~RouterTest() override {
    ERouteFinder::Destroy();
    SetRouterWorld(nullptr);
  }

  ERouteFinder& Router() { return *ERouteFinder::GetInstance(); }

  // Adds the record and registers it as the scene would.
  FakeActor* AddObject(const FakeActor& record) {
    FakeActor* actor = world.Add(record);
    if (actor->type == RouterWorld::kActorVirtualObject)
      Router().AddVirtualObject(FakeRouterWorld::Actor(actor));
    else
      Router().AddObject(FakeRouterWorld::Object(actor));
    return actor;
  }

  static EGenericObject* Obj(FakeActor* actor) { return FakeRouterWorld::Object(actor); }
  static EActor* Act(FakeActor* actor) { return FakeRouterWorld::Actor(actor); }

  // A search start where the owner stands, turned as it is.
  static RouterSearchStart StartFrom(FakeActor* owner, const ERouterTarget* target, uint32_t parameter = 0) {
    RouterSearchStart start;
    start.owner = Obj(owner);
    start.position = owner->position;
    start.rotation = owner->rotation;
    start.target = target;
    start.parameter = parameter;
    return start;
  }

  FakeRouterWorld world;
  RecordingConsole console;
};

// A rotation about z by a heading in radians.
inline VisMatrix3x3_cl HeadingMatrix(float a) {
  const float c = std::cos(a), s = std::sin(a);
  return VisMatrix3x3_cl(c, -s, 0, s, c, 0, 0, 0, 1);
}
