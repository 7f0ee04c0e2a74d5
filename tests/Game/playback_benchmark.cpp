// A fixed step of a scene of 2,000 objects while a recording of all of them plays back,
// beside the same step of the same scene without a playback (the goal: the playback step at
// most 1.2 times the normal one). All run through the game's per-frame update, one step of
// game time per iteration. Three normal steps: one where the objects stand still (no work of their
// own), one of the scene the recording was made in, where the mission's update moves every
// object as the recording saw it move each step, and the same for the scene a whole playback
// left (its objects made from the recording's snapshots, as the playback's are).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/gamerecorder.h"
#include "Game/missionhooks.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/threads/timermanager.h"
#include "tests/app/appdevices.h"
#include "tests/support/files.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kRecordedSteps = 400;

class QuietHooks : public MissionHooks {
 public:
  bool Update() override {
    for (EGenericObject* box : moving) {
      VisVector_cl p = box->GetPosition();
      p.y += 1.0f;
      box->SetPositionAndRotation(p, box->mRotation);
    }
    return true;
  }
  std::vector<EGenericObject*> moving;
};

// The timed frame apart, so that an instruction profile counts its calls and cost alone.
[[gnu::noinline]] void TimedUpdate() { gGame->Update(true); }

struct World {
  World() {
    RegisterAll();
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    std::filesystem::create_directories(dir.File("save"));
    devices = std::make_unique<AppDevices>(true);
    gScene = new EScene();
    gGame = new VI3::Game();
    VI3::Game::InstallCommands();
    TimerManager::GetInstance()->SetFixedFrameRate(1000.0);
    auto hooks = std::make_unique<QuietHooks>();
    this->hooks = hooks.get();
    mission = std::make_unique<EMission>(std::move(hooks));
    gGame->SetMission(mission.get());
    for (int i = 0; i < kObjects; ++i) {
      auto* box = new EGenericObject(ACTOR_OBJECT);
      box->SetName(u"Box1");
      gScene->AddActor(box, false);
      box->SetPositionAndRotation(VisVector_cl(10.0f * static_cast<float>(i), 0.0f, 0.0f), VisMatrix3x3_cl());
      boxes.push_back(box->mID);
    }
    gGame->Update(true);  // the clock's first reading
  }
  ~World() {
    gGame->GetRecorder().StopRecording();
    gGame->SetMission(nullptr);
    mission.reset();
    delete gGame;
    gGame = nullptr;
    delete gScene;
    gScene = nullptr;
    TimerManager::GetInstance()->SetFixedFrameRate(0.0);
    devices.reset();
  }
  static bool Run(const char* line) { return CommandManager::GetInstance()->Execute(line); }
  // Every box moves a little each step of the recording.
  void Record() {
    Run("z4_recordobj Box1");
    Run("z4_beginrecord bench");
    for (int step = 0; step < kRecordedSteps; ++step) {
      for (int id : boxes) {
        EGenericObject* box = gScene->GetObject(id);
        VisVector_cl p = box->GetPosition();
        p.y += 1.0f;
        box->SetPositionAndRotation(p, box->mRotation);
      }
      gGame->GetRecorder().Step();
    }
    Run("z4_endrecord");
  }
  // One step period of game time, then the frame that runs the step.
  static void OneStep(benchmark::State& state) {
    state.PauseTiming();
    for (int i = 0; i < 50; ++i) TimerManager::GetInstance()->Tick();
    state.ResumeTiming();
    TimedUpdate();
  }
  TempDir dir;
  std::unique_ptr<AppDevices> devices;
  std::unique_ptr<EMission> mission;
  QuietHooks* hooks = nullptr;
  std::vector<int> boxes;
};

void BM_StepWithoutPlayback(benchmark::State& state) {
  World world;
  world.Record();
  for (auto _ : state) World::OneStep(state);
  state.counters["objects"] = kObjects;
  state.counters["steps"] = gGame->GetStepCounter();
}
BENCHMARK(BM_StepWithoutPlayback)->Unit(benchmark::kMicrosecond);

void BM_StepOfTheMovingScene(benchmark::State& state) {
  World world;
  world.Record();
  for (int id : world.boxes) world.hooks->moving.push_back(gScene->GetObject(id));
  for (auto _ : state) World::OneStep(state);
  world.hooks->moving.clear();
  state.counters["objects"] = kObjects;
  state.counters["steps"] = gGame->GetStepCounter();
}
BENCHMARK(BM_StepOfTheMovingScene)->Unit(benchmark::kMicrosecond);

void BM_StepOfTheMovingPlayedScene(benchmark::State& state) {
  World world;
  world.Record();
  World::Run("z4_play bench");
  while (gGame->GetRecorder().IsPlaying()) {
    for (int i = 0; i < 50; ++i) TimerManager::GetInstance()->Tick();
    gGame->Update(true);
  }
  for (int id : world.boxes) world.hooks->moving.push_back(gScene->GetObject(id));
  for (auto _ : state) World::OneStep(state);
  world.hooks->moving.clear();
  state.counters["objects"] = kObjects;
  state.counters["steps"] = gGame->GetStepCounter();
}
BENCHMARK(BM_StepOfTheMovingPlayedScene)->Unit(benchmark::kMicrosecond);

void BM_StepWithPlayback(benchmark::State& state) {
  World world;
  world.Record();
  int plays = 0;
  for (auto _ : state) {
    if (!gGame->GetRecorder().IsPlaying()) {
      state.PauseTiming();
      if (World::Run("z4_play bench")) ++plays;
      state.ResumeTiming();
    }
    World::OneStep(state);
  }
  state.counters["objects"] = kObjects;
  state.counters["plays"] = plays;
  state.counters["steps"] = gGame->GetStepCounter();
}
BENCHMARK(BM_StepWithPlayback)->Unit(benchmark::kMicrosecond);

}  // namespace
