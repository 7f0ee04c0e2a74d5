// The route finder's console commands.
#include <cmath>

#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/core/geometry.h"
#include "baselib/threads/timermanager.h"
#include "router/ecollisionbox.h"
#include "router/eroutefinder.h"
#include "router/erouterhelisearch.h"
#include "router/erouterlocalsearch.h"
#include "router/erouterstreetsearch.h"
#include "router/routerconstants.h"
#include "router/routershapeset.h"
#include "router/routerworld.h"

namespace {

constexpr const char* kTestPrototype = "mod:Prototypes/Vehicles/Ambulance/rtw.z4p";
// The timing commands print milliseconds per call as total * 0.01, which is 1000 ms divided by
// this count. Change the count and that factor has to change with it.
constexpr int kTestCalls = 100000;

// Without a timer manager both the start and the end reading are 0.0, so the timing commands still
// run and report a duration of zero.
double CommandsNow() {
  TimerManager* timers = TimerManager::GetInstance();
  return timers != nullptr ? static_cast<double>(timers->GetTime()) : 0.0;
}

// The generator's 0 .. 32767 spread over -4000 .. 4000.
float RandomCoordinate() { return static_cast<float>(GameRand()) * 0.24414808f - 4000.0f; }

// Maps the generator's 0 .. 32767 onto a full turn: 0 gives -3.1415927 and 32767 * 0.00019175345 -
// 3.1415927 gives about +3.14159. Each call takes one number from the generator.
VisMatrix3x3_cl RandomHeading() {
  return HeadingRotation(static_cast<float>(GameRand()) * 0.00019175345f - 3.1415927f);
}

// May return null, so each command tests the result before using it.
ERouteFinder* Router() { return ERouteFinder::GetInstance(); }

// Reports success even when there is no route finder; the command then does nothing.
bool OptBoxCommand(const BLString&) {
  if (ERouteFinder* router = Router()) router->OptimizeBoxes();
  return true;
}

bool OptAvoidCommand(const BLString&) {
  if (ERouteFinder* router = Router()) router->OptimizeAvoidance();
  return true;
}

bool UpdateStreetsCommand(const BLString&) {
  if (ERouteFinder* router = Router()) router->ResetStreets();
  return true;
}

// Both networks are checked even if the first one fails, and the outcome goes to the log only. The
// return value is false just when there is no route finder, not when a network is disconnected.
bool CheckStreetsCommand(const BLString&) {
  ERouteFinder* router = Router();
  if (router == nullptr) return false;
  if (router->CheckStreetConnectivity(ST_CARSTREET))
    LogPrintf("StreetCheck ST_CARSTREET succeded");
  else
    LogPrintf("StreetCheck ST_CARSTREET failed: nodes not connected");
  if (router->CheckStreetConnectivity(ST_WATERSTREET))
    LogPrintf("StreetCheck ST_WATERSTREET succeded");
  else
    LogPrintf("StreetCheck ST_WATERSTREET failed: nodes not connected");
  return true;
}

// The test vehicle of the timing commands, taken out of the scene again when
// the command ends.
class TestVehicle {
 public:
  // Creation can yield null, so a command must test Get() before it starts timing.
  TestVehicle() : mVehicle(GetRouterWorld().CreateTestVehicle(kTestPrototype)) {}
  // Runs on the early returns as well, so a vehicle created while the route finder was absent is
  // still deleted.
  ~TestVehicle() {
    if (mVehicle != nullptr) GetRouterWorld().DeleteTestVehicle(mVehicle);
  }
  // A copy would hold the same pointer and delete the vehicle a second time.
  TestVehicle(const TestVehicle&) = delete;
  TestVehicle& operator=(const TestVehicle&) = delete;
  EGenericObject* Get() const { return mVehicle; }

 private:
  // Owned by this object from construction to destruction; null when creation failed.
  EGenericObject* mVehicle;
};

bool GetSpeedCommand(const BLString&) {
  ERouteFinder* router = Router();
  TestVehicle vehicle;
  if (router == nullptr || vehicle.Get() == nullptr) {
    LogPrintf("?test_getspeed: no prototype found");
    return false;
  }
  // The fixed seed makes each run draw the same sequence of points, so timings taken before and
  // after a change can be compared.
  GameSRand(100);
  ERouterEnvironment& environment = router->GetEnvironment();
  const double start = CommandsNow();
  for (int i = 0; i < kTestCalls; ++i) {
    // The draws are separate statements because C++ leaves the evaluation order of function
    // arguments open; drawn inside the call, the same seed could give different points under
    // another compiler.
    const float x = RandomCoordinate();
    const float y = RandomCoordinate();
    const float z = RandomCoordinate();
    // The factor itself is discarded, as only the time spent matters. The random draws are part of
    // the measured time.
    environment.GetSpeedFactor(vehicle.Get(), VisVector_cl(x, y, z));
  }
  LogPrintf("test_getspeed: %.4f", CommandsNow() - start);
  return true;
}

bool HasCollisionCommand(const BLString&) {
  ERouteFinder* router = Router();
  TestVehicle vehicle;
  if (router == nullptr || vehicle.Get() == nullptr) {
    LogPrintf("?test_getspeed: no prototype found");
    return false;
  }
  GameSRand(100);
  ERouterEnvironment& environment = router->GetEnvironment();
  const double start = CommandsNow();
  for (int i = 0; i < kTestCalls; ++i) {
    const float x = RandomCoordinate();
    const float y = RandomCoordinate();
    const VisMatrix3x3_cl rotation = RandomHeading();
    // Height is fixed while x, y and heading vary. Flags and margin are zero and no terrain class
    // is passed, so this times the plain query.
    environment.HasCollision(vehicle.Get(), VisVector_cl(x, y, -780.0f), rotation, 0, 0.0f, false, 0);
  }
  const double total = CommandsNow() - start;
  // Seconds to milliseconds per call: a total of 2.5 s over 100000 calls gives 2.5 * 0.01 = 0.025
  // ms.
  LogPrintf("test_hascollision: num: %d    total: %.4f s    per call: %.4f ms", kTestCalls, total, total * 0.01);
  return true;
}

bool FindCollisionsCommand(const BLString&) {
  ERouteFinder* router = Router();
  TestVehicle vehicle;
  if (router == nullptr || vehicle.Get() == nullptr) {
    LogPrintf("?test_getspeed: no prototype found");
    return false;
  }
  GameSRand(100);
  ERouterEnvironment& environment = router->GetEnvironment();
  const double start = CommandsNow();
  for (int i = 0; i < kTestCalls; ++i) {
    const float x = RandomCoordinate();
    const float y = RandomCoordinate();
    const VisMatrix3x3_cl rotation = RandomHeading();
    // A fresh set for each call keeps hits from earlier placements out of the result; building and
    // destroying it counts towards the time.
    RouterShapeSet found;
    environment.FindCollisions(vehicle.Get(), VisVector_cl(x, y, -780.0f), rotation, found, 0, 0.0f);
  }
  const double total = CommandsNow() - start;
  LogPrintf("test_findcollisions: num: %d    total: %.4f s    per call: %.4f ms", kTestCalls, total, total * 0.01);
  return true;
}

bool IntersectsCommand(const BLString&) {
  ERouteFinder* router = Router();
  if (router == nullptr) return false;
  RouterShapeSet obstacles;
  // Gathers the obstacles in a cube 8000 units on a side around the origin, the same range
  // RandomCoordinate covers.
  router->GetEnvironment().QueryObstacles(VisVector_cl(-4000, -4000, -4000), VisVector_cl(4000, 4000, 4000), obstacles,
                                          0);
  // Too few obstacles to pair up. This also protects the modulo below from a count of zero.
  if (obstacles.GetCount() <= 1) {
    LogPrintf("?not enough boxes");
    return true;
  }
  GameSRand(100);
  constexpr int kDrawn = 1000;
  growarray<ECollisionObject*> drawn;
  // Drawn with replacement, so one obstacle may appear several times. The picks are made before
  // the clock starts, which keeps the generator out of the measurement.
  for (int i = 0; i < kDrawn; ++i) drawn.Add(obstacles.Get(GameRand() % obstacles.GetCount()));
  const double start = CommandsNow();
  int overlaps = 0;
  for (int i = 0; i < kDrawn; ++i) {
    // Areas and shapes without a box can't be the first partner of a test, but they stay in the
    // list and are still tested as the second one.
    ECollisionBox* box = drawn[i]->GetKind() != ECollisionObject::kArea ? drawn[i]->AsBox() : nullptr;
    if (box == nullptr) continue;
    for (int k = 0; k < kDrawn; ++k) overlaps += box->Intersects(*drawn[k]) ? 1 : 0;
  }
  const double total = CommandsNow() - start;
  (void)overlaps;
  // The factor is 1000 ms divided by the 1000 * 1000 pairs, so a total of 3 s prints as 0.003 ms.
  LogPrintf("test_intersects: num: %d    total: %.4f s    per call:    %.4f ms", kDrawn * kDrawn, total, total * 0.001);
  return true;
}

// Shared by the commands "oh" and "ch". The actors are gathered first and switched afterwards; an
// actor without an object is skipped.
void OpenHouses(bool open) {
  RouterWorld& world = GetRouterWorld();
  growarray<EActor*> houses;
  world.CollectActors(RouterWorld::kActorOpenHouse, houses);
  for (int i = 0; i < houses.GetCount(); ++i)
    if (EGenericObject* house = world.ObjectOf(houses[i])) world.OpenHouse(house, open);
}

bool OpenHousesCommand(const BLString&) {
  OpenHouses(true);
  return true;
}

bool CloseHousesCommand(const BLString&) {
  OpenHouses(false);
  return true;
}

bool RemoveInBlockedAreasCommand(const BLString&) {
  if (ERouteFinder* router = Router()) router->RemoveObjectsInBlockedAreas();
  return true;
}

}  // namespace

// The three searches are registered before the command manager is looked up, so they are in place
// even when there is no manager to take the console commands.
void InstallRouterCommands() {
  RegisterLocalSearch();
  RegisterStreetSearch();
  RegisterHeliSearch();
  CommandManager* commands = CommandManager::GetInstance();
  if (commands == nullptr) return;
  commands->SetHandler("rfOptBox", OptBoxCommand);
  commands->SetHandler("rfOptAvoid", OptAvoidCommand);
  commands->SetHandler("update_streets", UpdateStreetsCommand);
  commands->SetHandler("test_getspeed", GetSpeedCommand);
  commands->SetHandler("test_hascollision", HasCollisionCommand);
  commands->SetHandler("test_findcollisions", FindCollisionsCommand);
  commands->SetHandler("test_intersects", IntersectsCommand);
  commands->SetHandler("rfCheckStreets", CheckStreetsCommand);
  commands->SetHandler("oh", OpenHousesCommand);
  commands->SetHandler("ch", CloseHousesCommand);
  commands->SetHandler("z4_rf_rabso", RemoveInBlockedAreasCommand);
  commands->SetHandler("rf_extremes", RouterExtremesCommand);
  commands->SetHandler("rss", RouterStreetSearchCommand);
}
