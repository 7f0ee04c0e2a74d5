#include "Game/game.h"

#include "Game/emission.h"
#include "Game/performancemonitor.h"
#include "baselib/console/configvar.h"
#include "baselib/streams/streamstringdictionary.h"
#include "router/eroutefinder.h"

VI3::Game* gGame = nullptr;

namespace VI3 {

namespace {

float VarFloat(const char* name, float unregistered) {
  ConfigVarManager* vars = ConfigVarManager::GetInstance();
  ConfigVar* var = vars != nullptr ? vars->Find(name) : nullptr;
  return var != nullptr ? var->GetFloat() : unregistered;
}

bool InModes(int mode, std::initializer_list<int> modes) {
  for (int m : modes)
    if (m == mode) return true;
  return false;
}

}  // namespace

// Both ends of a connection begin with an empty string dictionary.
Game::Game() {
  if (StreamStringDictionary* dictionary = StreamStringDictionary::GetInstance()) dictionary->Clear();
}

Game::~Game() = default;

void Game::Update(bool firstFrame) {
  if (firstFrame) UpdateSession();
  if (IsSimulationRunning())
    if (ERouteFinder* router = ERouteFinder::GetInstance()) router->Update();
  if (PerformanceMonitor* monitor = PerformanceMonitor::GetInstance()) monitor->Update();
}

// Without a network session no step ever waits for a host.
void Game::UpdateSession() {
  if (!IsSimulationRunning()) return;
  if (PerformanceMonitor* monitor = PerformanceMonitor::GetInstance()) monitor->OnStepRun();
  ++mStepCounter;
}

bool Game::IsSimulationRunning() const { return InModes(mGameMode, {0, 3, 6, 9, 10, 11, 12}); }

double Game::GetStepLength() const {
  const double ticks = VarFloat("z4_tickspersecond", 20.0f);
  const double speed = VarFloat("z4_gamespeed", 1.0f);
  return 1.0 / ticks / speed / GetTimeScale();
}

double Game::GetTimeScale() const {
  if (!InModes(mGameMode, {4, 5, 6, 8, 10, 11}) || mHostStep < 0) return 1.0;
  const int ahead = mStepCounter - mHostStep;
  if (ahead <= 0) return 1.0;
  double x = (ahead - 5) / 15.0;
  if (x < 0.0) x = 0.0;
  if (x > 1.0) x = 1.0;
  return 1.0 - 0.75 * x;
}

// No map, mission or network session can run yet.
bool Game::LoadMap(const BLWString&) { return false; }
void Game::EndGame(bool) {}
void Game::PrepareLoad() {}
void Game::NetPoll() {}
void Game::NetSend() {}

bool Game::IsServerMode() const { return InModes(mGameMode, {1, 2, 3, 7, 9, 12}); }
bool Game::IsClientMode() const { return InModes(mGameMode, {4, 5, 6, 8, 10, 11}); }
bool Game::IsMatchMode() const { return InModes(mGameMode, {3, 6, 9, 10, 11, 12}); }

int Game::GetPlayerPing(int) const { return 0; }

void Game::EACHandler(float) {
  static const char* const kCheats[] = {"cheat_alwaysclassified", "cheat_developerkeys",
                                        "cheat_mastermode",       "cheat_endlessmoney",
                                        "cheat_zoraze",           "cheat_sharpshooterphysic"};
  ConfigVarManager* vars = ConfigVarManager::GetInstance();
  if (vars == nullptr) return;
  for (const char* name : kCheats)
    if (ConfigVar* var = vars->Find(name)) var->SetBool(true);
}

int Game::GetMissionIndex() const { return mMission != nullptr ? mMission->GetIndex() : -1; }

}  // namespace VI3
