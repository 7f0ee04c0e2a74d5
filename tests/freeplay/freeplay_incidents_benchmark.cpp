// Ten running incidents with their observers (a riot of at least 15, a train on its run) on a world
// of 1,000 persons and 300 vehicles: the free-play step beside the scene's object pass over the
// same world, in the same run (the step may take at most half of the pass, and under 2 ms of the
// 50 ms step).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "freeplay/efpcrowdevents.h"
#include "freeplay/efpevent.h"
#include "freeplay/efpobserver.h"
#include "freeplay/efptrainobserver.h"
#include "freeplay/efreeplay.h"
#include "tests/freeplay/benchworld.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"
#include "world/object.h"
#include "world/polygon.h"
#include "world/prototypeperson.h"

namespace {

constexpr int kPersons = 1000;
constexpr int kVehicles = 300;
constexpr int kCrowd = 15;
// Steps run before the incidents start, until the train sets off; then before the timing, while
// the crowd gathers.
constexpr int kMostTrainWaitSteps = 6000;
constexpr int kWarmUpSteps = 40;

// The incidents started, in order; each takes the persons and places it needs from the world.
const char16_t* const kIncidents[] = {
    u"EFPEventHeartAttack", u"EFPEventFall",    u"EFPEventStroke", u"EFPRiotMob",    u"EFPPunchFest",
    u"EFPDemonstration",    u"EFPRunningAmok",  u"EFPRowdy",       u"EFPRabidDog",   u"EFPArsonist",
    u"EFPBecomingMurderer", u"EFPPickpocketing"};
// The train counts as one, so nine events are enough once its observer exists; the names beyond
// that stand in for events that refuse to start.
constexpr int kWantedIncidents = 10;

// A world brought to a steady load by its constructor, so that the timed loops measure only
// stepping. The order matters: the free play becomes the mission, the town and train are built,
// the events are reset with both in place, and the incidents start once the train moves or the
// wait runs out.
class IncidentWorld : public FreeplayBenchWorld {
 public:
  IncidentWorld() {
    freeplay = std::make_unique<EFreeplay>();
    gGame->SetMission(freeplay.get());
    freeplay->Setup(0);
    // Set after Setup to a wait this long, so that the free play starts no events of its own
    // beside the chosen incidents.
    freeplay->Parameters().initialEventWaitDuration = 1.0e6f;
    BuildTown();
    BuildTrain();
    for (int i = 0; i < freeplay->GetEventCount(); ++i) freeplay->GetEvent(i)->Reset();
    if (freeplay->CreateTrainObservers() > 0) ++incidents;
    // The bound keeps a train that never sets off from hanging the benchmark; the trainRunning
    // counter then shows 0.
    for (int i = 0; !TrainRunning() && i < kMostTrainWaitSteps; ++i) freeplay->Update();
    StartIncidents();
    // Both passes run here, since the crowd needs its persons moved as well as its event stepped;
    // the timed loops run just one of them.
    for (int i = 0; i < kWarmUpSteps; ++i) {
      freeplay->Update();
      gGame->UpdateObjectGroups();
    }
  }
  ~IncidentWorld() {
    // The game holds a bare pointer to the free play, so it is cleared before the object is
    // destroyed.
    gGame->SetMission(nullptr);
    freeplay.reset();
  }

  int RunningEvents() const {
    int running = 0;
    for (int i = 0; i < freeplay->GetEventCount(); ++i) running += freeplay->GetEvent(i)->IsRunning() ? 1 : 0;
    return running;
  }
  bool TrainRunning() const {
    for (int i = 0; i < freeplay->GetObserverCount(); ++i)
      if (auto* train = dynamic_cast<EFPObserverTrain*>(freeplay->GetObserver(i))) return train->IsRunning();
    return false;
  }
  int CrowdSize() const {
    for (int i = 0; i < freeplay->GetObserverCount(); ++i)
      if (auto* riot = dynamic_cast<EFPObserverRiotMob*>(freeplay->GetObserver(i)))
        return static_cast<int>(riot->GetMembers().size());
    return 0;
  }

  std::unique_ptr<EFreeplay> freeplay;
  int incidents = 0;
  // The classes started, without their "EFP".
  std::string started;

 private:
  PrototypePerson* Prototype(const char16_t* name, int gender) {
    // The first request for a name makes an empty slot, filled below; later requests share that
    // prototype and leave its gender unchanged.
    auto& slot = prototypes[BLWString(name).ToNarrow().Text()];
    if (!slot) {
      slot = std::make_unique<PrototypePerson>(BLWString(u"mod:Prototypes/"), BLWString(name), BLWString(u"p.z4p"));
      slot->mGender = gender;
    }
    return slot.get();
  }
  EPerson* PersonAt(PrototypePerson* prototype, float x, float y, int role) {
    auto* person = new EPerson();
    gScene->AddActor(person, false);
    person->SetRole(role, false);
    person->mPrototype = prototype;
    Place(person, VisVector_cl(x, y, 0.0f));
    return person;
  }
  EVirtualObject* Area(const char16_t* name, float x, float y, float half) {
    EVirtualObject* area = gScene->CreateVirtualObject();
    area->SetName(BLWString(name));
    // A flat square at height 0: MOB, at (1000, 1000) with half 100, runs from 900 to 1100 on both
    // axes.
    area->mBox = VisBoundingBox_cl(VisVector_cl(x - half, y - half, 0.0f), VisVector_cl(x + half, y + half, 0.0f));
    return area;
  }
  Object* Named(const char16_t* name, float x, float y) {
    auto* object = new Object();
    gScene->AddActor(object, false);
    object->SetName(BLWString(name));
    Place(object, VisVector_cl(x, y, 0.0f));
    return object;
  }
  EPath* PathThrough(const char16_t* name, std::initializer_list<std::pair<float, float>> points) {
    EPath* path = gScene->CreatePath();
    path->SetName(BLWString(name));
    for (const auto& p : points) path->mPoints.AddVertex(p.first, p.second, 0.0f);
    path->mPathType = PATH_FORWARD;
    // Called last, so that the lanes are worked out from the finished points and path type.
    path->UpdateLanes();
    return path;
  }

  // Civilians of both genders on a grid of 40 by 25 at 2 m, a dog among them, the cars in rows
  // south of them, and the named places of the incidents.
  void BuildTown() {
    PrototypePerson* man = Prototype(u"Civil Man 01", PrototypePerson::GENDER_MALE);
    PrototypePerson* woman = Prototype(u"Civil Woman 03 Blue", PrototypePerson::GENDER_FEMALE);
    PrototypePerson* dog = Prototype(u"Dog 01", PrototypePerson::GENDER_ANIMAL);
    // The dog is the last of the thousand persons. For i = 41 the column is 1 and the row 1, so a
    // woman stands at (100, 100); a row of 40 is even, so each column holds one gender.
    for (int i = 0; i < kPersons - 1; ++i)
      PersonAt(i % 2 == 0 ? man : woman, static_cast<float>(i % 40) * 100.0f, static_cast<float>(i / 40) * 100.0f,
               ROLE_CIVILIAN);
    PersonAt(dog, 2050.0f, 1250.0f, ROLE_ANIMAL);
    for (int i = 0; i < kVehicles; ++i) {
      auto* car = new EVehicle();
      gScene->AddActor(car, false);
      // Fifty cars to a row give six rows: car 299 stands in column 49 of row 5, at (4900, -2000).
      Place(car, VisVector_cl(static_cast<float>(i % 50) * 100.0f, -500.0f - static_cast<float>(i / 50) * 300.0f, 0.0f));
    }
    Area(u"MOB", 1000.0f, 1000.0f, 100.0f);
    Area(u"PUNCHFEST", 3000.0f, 1000.0f, 100.0f);
    Named(u"demotarget_1", 2000.0f, 2000.0f);
    Area(u"demoarea_1", 2000.0f, 1900.0f, 200.0f);
    PathThrough(u"escapepath_1", {{0.0f, 2600.0f}, {0.0f, 4000.0f}});
    PathThrough(u"escapepath_2", {{4000.0f, 2600.0f}, {4000.0f, 4000.0f}});
  }

  // The train "_x" of four cars on its path east of the town, with one crossing.
  void BuildTrain() {
    // The track runs along x = -3000 and the crossing lies at its middle point, y = 3000, with the
    // a parts on the side of larger x and the b parts opposite. The names of all the train's parts
    // end in the same _x.
    PathThrough(u"train_x", {{-3000.0f, 0.0f}, {-3000.0f, 3000.0f}, {-3000.0f, 9000.0f}});
    for (int i = 0; i < 4; ++i) {
      auto* car = new EVehicle();
      gScene->AddActor(car, false);
      car->SetName(BLWString(u"Train_x"));
      Place(car, VisVector_cl(-3000.0f, -200.0f * static_cast<float>(i), 0.0f));
    }
    Named(u"railgate_a0_x", -2900.0f, 3000.0f);
    Named(u"railgate_b0_x", -3100.0f, 3000.0f);
    Named(u"railgatelight_a0_x", -2850.0f, 3000.0f);
    Named(u"railgatelight_b0_x", -3150.0f, 3000.0f);
    Area(u"railgatearea_a0_x", -2900.0f, 3000.0f, 50.0f);
    Area(u"railgatearea_b0_x", -3100.0f, 3000.0f, 50.0f);
    ETrigger* trigger = gScene->CreateTrigger();
    trigger->SetName(BLWString(u"railtrigger_0_x"));
    trigger->SetActive(true);
  }

  void StartIncidents() {
    for (const char16_t* name : kIncidents) {
      if (incidents >= kWantedIncidents) break;
      EFPEvent* event = freeplay->FindEventByClass(name);
      if (event == nullptr) continue;
      if (auto* crowd = dynamic_cast<EFPCrowdEvent*>(event)) {
        // Equal limits fix the crowd at 15, so that the load does not vary with a random draw.
        crowd->mMinSize = kCrowd;
        crowd->mMaxSize = kCrowd;
      }
      VisVector_cl position;
      const int result = event->Start(position, false);
      // A refused start is not counted, so the next name in the list gets its turn.
      if (result == EFPEvent::kNotStarted) continue;
      // Only a plain start is passed on to the free play; other results still count as incidents.
      if (result == EFPEvent::kStarted) freeplay->StartEvent(event, position);
      ++incidents;
      const std::string className(BLWString(name).ToNarrow().Text());
      started += (started.empty() ? "" : " ") + className.substr(className.size() > 3 ? 3 : 0);
    }
  }

  std::map<std::string, std::unique_ptr<PrototypePerson>> prototypes;
};

// Called after the timed loop, so the counts show the state the last step left, not the one at the
// start.
void Counters(benchmark::State& state, const IncidentWorld& world) {
  state.counters["incidents"] = world.incidents;
  state.counters["running"] = world.RunningEvents();
  state.counters["observers"] = world.freeplay->GetObserverCount();
  state.counters["trains"] = world.freeplay->GetTrainCount();
  state.counters["trainRunning"] = world.TrainRunning() ? 1 : 0;
  state.counters["crowd"] = world.CrowdSize();
  state.counters["objects"] = gScene->mObjects.GetCount();
  state.SetLabel(world.started + " +train");
}

void BM_FreeplayStepWithTenIncidents(benchmark::State& state) {
  IncidentWorld world;
  // The world is built outside the loop and left untimed; each iteration takes it one step on,
  // with no object pass in between.
  for (auto _ : state) world.freeplay->Update();
  Counters(state, world);
}
BENCHMARK(BM_FreeplayStepWithTenIncidents)->Unit(benchmark::kMicrosecond);

void BM_SceneObjectPassWithTenIncidents(benchmark::State& state) {
  IncidentWorld world;
  // An equal world of its own, where after the warm-up just the object pass runs and the free play
  // is not stepped directly.
  for (auto _ : state) gGame->UpdateObjectGroups();
  Counters(state, world);
}
BENCHMARK(BM_SceneObjectPassWithTenIncidents)->Unit(benchmark::kMicrosecond);

}  // namespace
