/*
 * Sets up the default town with the real searches, draws start-target pairs and runs local
 * searches between them. The constructor installs the world before it asks for the route finder,
 * and the destructor takes them down in reverse. MakePairs tests its points against the registered
 * town; RunLocal places the pair's owner, then steps the router until the search has an answer.
 */
#include "tests/router/support/searchtown.h"

#include <cmath>

#include "baselib/core/gamerandom.h"
#include "router/epointtarget.h"
#include "router/eroutefinder.h"
#include "router/erouterhelisearch.h"
#include "router/erouterlocalsearch.h"
#include "router/erouterstreetsearch.h"
#include "router/routerconstants.h"

namespace {

float TownRandom01() { return static_cast<float>(GameRand()) / 32767.0f; }

}  // namespace

SearchTown::SearchTown() {
  SetRouterWorld(&world);
  RegisterLocalSearch();
  RegisterStreetSearch();
  RegisterHeliSearch();
  town = BuildFakeTown(world, FakeTownOptions());
  ERouteFinder& router = *ERouteFinder::GetInstance();
  RegisterFakeTown(world, router);
  car = world.Add(MakeCar(VisVector_cl(town.min, town.min, 0), 0.0f, false));
  person = world.Add(MakePerson(VisVector_cl(town.min, town.min, 0), RouterWorld::kRoleSquad, 0));
  router.AddObject(FakeRouterWorld::Object(car));
  router.AddObject(FakeRouterWorld::Object(person));
}

SearchTown::~SearchTown() {
  ERouteFinder::Destroy();
  SetRouterWorld(nullptr);
}

void SearchTown::MakePairs(int count) {
  ERouteFinder& router = *ERouteFinder::GetInstance();
  pairs.clear();
  GameSRand(100);
  const VisMatrix3x3_cl identity;
  // Rejected tries are drawn again until enough pairs are found. Each try takes its four random
  // numbers before any check, so a rejection always uses up the same number of draws.
  while (static_cast<int>(pairs.size()) < count) {
    SearchPair p;
    // Counts accepted pairs: of every five, 0 to 2 go to the car, 3 and 4 to the person.
    p.person = pairs.size() % 5 >= 3;
    // y before x: the stored tables were drawn in that order.
    const float ry = TownRandom01();
    const float rx = TownRandom01();
    p.from = VisVector_cl(town.min + 500 + (town.max - town.min - 1000) * rx,
                          town.min + 500 + (town.max - town.min - 1000) * ry, 0);
    const float a = 6.2831855f * TownRandom01();
    const float d = 300.0f + 2200.0f * TownRandom01();
    p.to = p.from + VisVector_cl(d * std::cos(a), d * std::sin(a), 0);
    if (p.to.x < town.min + 100 || p.to.x > town.max - 100 || p.to.y < town.min + 100 || p.to.y > town.max - 100)
      continue;
    EGenericObject* owner = FakeRouterWorld::Object(p.person ? person : car);
    if (router.HasCollision(owner, p.from, identity, 0, 0.0f) || router.HasCollision(owner, p.to, identity, 0, 0.0f))
      continue;
    pairs.push_back(p);
  }
}

FakeActor* SearchTown::Place(const SearchPair& pair) {
  FakeActor* owner = pair.person ? person : car;
  owner->position = pair.from;
  owner->rotation = VisMatrix3x3_cl();
  // The record is changed directly, so the router has to be told before a search starts from the
  // new place.
  ERouteFinder::GetInstance()->UpdateObject(FakeRouterWorld::Object(owner));
  return owner;
}

SearchOutcome SearchTown::RunLocal(const SearchPair& pair) {
  ERouteFinder& router = *ERouteFinder::GetInstance();
  EGenericObject* object = FakeRouterWorld::Object(Place(pair));
  EPointTarget target(pair.to);
  router.StartLocalSearch(object, pair.from, VisMatrix3x3_cl(), &target, 0);
  const auto* search = static_cast<const ERouterLocalSearch*>(router.GetSearch(object));
  SearchOutcome outcome;
  // The figures are read after each step and before the result is asked for, so the finishing step
  // is recorded too. The target is passed by address and lives until the loop has ended.
  for (;;) {
    router.UpdateStep();
    if (search != nullptr) {
      outcome.placements = search->GetPlacements();
      outcome.iterations = search->GetIterations();
      outcome.cutOff = search->IsTargetCutOff();
      outcome.hitLimit = search->HasHitLimit();
      outcome.unplaceable = search->IsTargetUnplaceable();
      outcome.replays = search->GetWorkDone().replays;
      outcome.stretchSkips = search->GetWorkDone().stretchSkips;
      outcome.work = search->GetWork();
      outcome.boxes.push_back(search->GetCollisionBox().GetBox());
    }
    outcome.state = router.GetSearchResult(object, outcome.path, &outcome.reached);
    if (outcome.state != SEARCH_COMPUTING) break;
  }
  return outcome;
}
