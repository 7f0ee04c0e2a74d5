// The free-play step over a world of 1,000 persons and 300 vehicles with 10 running events,
// beside the scene's object pass over the same world (the step may take at most a quarter of
// the pass, and well under 1 ms of the 50 ms step).
#include <benchmark/benchmark.h>

#include <memory>

#include "freeplay/efpevent.h"
#include "freeplay/efreeplay.h"
#include "tests/freeplay/benchworld.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/escene.h"
#include "world/prototypeperson.h"

namespace {

// A running event that stays running: its update looks its person up each step.
class WatchingEvent : public EFPEvent {
 public:
  WatchingEvent(const char16_t* name, int person) : EFPEvent(name, u"ID_FREEPLAY_EVENT_TEST"), mPerson(person) {}
  void Update() override {
    if (IsRunning() && gScene != nullptr) benchmark::DoNotOptimize(gScene->GetPerson(mPerson));
  }

 private:
  int mPerson;
};

struct FreeplayWorld : FreeplayBenchWorld {
  FreeplayWorld() {
    adult = std::make_unique<PrototypePerson>(BLWString(u"mod:Prototypes/"), BLWString(u"adult"), BLWString(u"a.z4p"));
    for (int i = 0; i < 1000; ++i) {
      EPerson* person = new EPerson();
      gScene->AddActor(person, false);
      person->SetRole(ROLE_CIVILIAN, false);
      person->mPrototype = adult.get();
      person->mCentre = VisVector_cl(static_cast<float>(i % 40) * 100.0f, static_cast<float>(i / 40) * 100.0f, 0.0f);
    }
    for (int i = 0; i < 300; ++i) gScene->AddActor(new EVehicle(), false);
    freeplay = std::make_unique<EFreeplay>();
    gGame->SetMission(freeplay.get());
    freeplay->Setup(0);
    freeplay->Parameters().initialEventWaitDuration = 0.0f;
    for (int i = 0; i < freeplay->GetEventCount(); ++i) freeplay->GetEvent(i)->SetEnabled(true);
    auto* first = gScene->mPersons.First();
    for (int i = 0; i < 10 && first != nullptr; ++i, first = gScene->mPersons.Next(first)) {
      auto event = std::make_unique<WatchingEvent>(i % 2 == 0 ? u"EFPWatchA" : u"EFPWatchB", first->value->mID);
      EFPEvent* raw = event.get();
      freeplay->AddEvent(std::move(event));
      freeplay->ReportEventStarted(raw, first->value->GetPosition());
    }
  }
  ~FreeplayWorld() {
    gGame->SetMission(nullptr);
    freeplay.reset();
  }
  std::unique_ptr<PrototypePerson> adult;
  std::unique_ptr<EFreeplay> freeplay;
};

void BM_FreeplayStep(benchmark::State& state) {
  FreeplayWorld world;
  for (auto _ : state) world.freeplay->Update();
  state.counters["events"] = world.freeplay->GetEventCount();
  state.counters["running"] = world.freeplay->GetEventsStarted();
}
BENCHMARK(BM_FreeplayStep)->Unit(benchmark::kMicrosecond);

void BM_SceneObjectPassSameWorld(benchmark::State& state) {
  FreeplayWorld world;
  for (auto _ : state) gGame->UpdateObjectGroups();
  state.counters["objects"] = gScene->mObjects.GetCount();
}
BENCHMARK(BM_SceneObjectPassSameWorld)->Unit(benchmark::kMicrosecond);

}  // namespace


