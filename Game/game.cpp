#include "Game/game.h"

#include <initializer_list>

#include "Game/emission.h"
#include "Game/mpremoveparticleeffectevent.h"
#include "Game/performancemonitor.h"
#include "app/loadtimeprofiler.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/streams/streamstringdictionary.h"
#include "baselib/strings/blwstring.h"
#include "engine/core/visglobals.h"
#include "engine/core/vistimer.h"
#include "gfx/particleeffect.h"
#include "physics/phcontrol.h"
#include "router/eroutefinder.h"
#include "world/escene.h"
#include "world/liquid.h"
#include "world/mapfile.h"
#include "world/scenelink.h"

VI3::Game* gGame = nullptr;

namespace VI3 {

namespace {

float VarFloat(const char* name, float unregistered) {
  ConfigVarManager* vars = ConfigVarManager::GetInstance();
  ConfigVar* var = vars != nullptr ? vars->Find(name) : nullptr;
  return var != nullptr ? var->GetFloat() : unregistered;
}

// The game's step counter, for the screams' one per step.
int CurrentStep() { return gGame != nullptr ? gGame->GetStepCounter() : 0; }

bool InModes(Game::Mode mode, std::initializer_list<Game::Mode> modes) {
  for (Game::Mode m : modes)
    if (m == mode) return true;
  return false;
}

// The same on a mode number, which may lie outside the named modes.
bool InModeNumbers(int mode, std::initializer_list<Game::Mode> modes) {
  for (Game::Mode m : modes)
    if (static_cast<int>(m) == mode) return true;
  return false;
}

}  // namespace

// Both ends of a connection begin with an empty string dictionary.
Game::Game() {
  if (StreamStringDictionary* dictionary = StreamStringDictionary::GetInstance()) dictionary->Clear();
  if (PHControl* physics = PHControl::GetInstance()) physics->SetContactCallback(&Game::OnPhysicsContact, this);
  UnitVoices::Clock clock;
  clock.step = CurrentStep;
  UnitVoices::SetClock(clock);
  LoadUnitVoices();
  if (!ParticleManager::IsDestroyed()) ParticleManager::GetInstance()->SetListener(this);
}

Game::~Game() {
  if (!ParticleManager::IsDestroyed()) ParticleManager::GetInstance()->ClearListener();
  if (PHControl* physics = PHControl::GetCurrent()) physics->SetContactCallback(nullptr, nullptr);
  UnitVoices::SetClock(UnitVoices::Clock());
}

void Game::LoadUnitVoices() {
  mCommandVoices.LoadCommands(u"mod:/Specs/audiocommands.xml");
  mScreamVoices.LoadReasons(u"mod:/Specs/audioscreams.xml");
}

void Game::OnEffectCreated(ParticleEffect*) {}

void Game::OnEffectDestroyed(ParticleEffect* effect) {
  if (effect == nullptr || !effect->HasNetworkId()) return;
  if (mGameMode != kHostMatch && mGameMode != kHostLobby && mGameMode != kHostMatch9 && mGameMode != kHostMatch12)
    return;
  const SceneLink& link = GetSceneLink();
  if (link.queueEventForClients != nullptr)
    link.queueEventForClients(new MPRemoveParticleEffectEvent(effect->GetNetworkId()));
}

// The objects of the game session react to no contact yet.
void Game::OnPhysicsContact(void*, const PHContactEvent&) {}

bool Game::OnGameSpeedChange(ConfigVar& var, int phase, const BLString&) {
  if (phase != ConfigVar::kAfter) return true;
  const float speed = var.GetFloat();
  Vision::Timer.SetSlowMotion(true);
  Vision::Timer.SetSlowMotionTimeScale(speed);
  if (PHControl* physics = PHControl::GetInstance()) physics->SetTimeScale(speed);
  return true;
}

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
  if (mMission != nullptr) mMission->CheckTriggers();
  if (gScene != nullptr)
    for (auto* n = gScene->mLiquids.First(); n != nullptr; n = gScene->mLiquids.Next(n)) n->value->UpdateFade();
  // The world clock and the traffic-light junctions go with the step.
  if (gScene != nullptr) {
    gScene->AdvanceTime(1.0f / VarFloat("z4_tickspersecond", 20.0f));
    gScene->UpdateTrafficLights();
  }
}

double Game::GetStepLength() const {
  const double ticks = VarFloat("z4_tickspersecond", 20.0f);
  const double speed = VarFloat("z4_gamespeed", 1.0f);
  return 1.0 / ticks / speed / GetTimeScale();
}

double Game::GetTimeScale() const {
  if (!IsClientMode() || mHostStep < 0) return 1.0;
  const int ahead = mStepCounter - mHostStep;
  if (ahead <= 0) return 1.0;
  double x = (ahead - 5) / 15.0;
  if (x < 0.0) x = 0.0;
  if (x > 1.0) x = 1.0;
  return 1.0 - 0.75 * x;
}

bool Game::LoadMap(const BLWString& mapFile) {
  GetLoadTimeProfiler().Begin("Game::LoadMap");
  const bool loaded = MapFile::Load(mapFile);
  if (loaded)
    if (PHControl* physics = PHControl::GetInstance()) physics->Reset();
  GetLoadTimeProfiler().End("Game::LoadMap");
  return loaded;
}

// No mission or network session can run yet; the effects the network knows
// go with the game's end.
void Game::EndGame(bool) {
  if (!ParticleManager::IsDestroyed()) ParticleManager::GetInstance()->DestroyNetworkEffects();
}
void Game::PrepareLoad() {}
void Game::NetPoll() {}
void Game::NetSend() {}

bool Game::IsMultiplayerMode(int mode) { return mode >= kHostStarting && mode <= kHostMatch12; }
bool Game::IsServerMode(int mode) {
  return InModeNumbers(mode, {kHostStarting, kHost2, kHostMatch, kHostLobby, kHostMatch9, kHostMatch12});
}
bool Game::IsServerSessionMode(int mode) { return InModeNumbers(mode, {kHostMatch, kHostLobby, kHostMatch9, kHostMatch12}); }
bool Game::IsClientMode(int mode) {
  return InModeNumbers(mode, {kClientStarting, kClient5, kClientMatch, kClientLobby, kClientMatch10, kClientMatch11});
}
bool Game::IsClientMatchMode(int mode) { return InModeNumbers(mode, {kClientMatch, kClientMatch10, kClientMatch11}); }
bool Game::IsReplicaMode(int mode) {
  return mode > kHostMatch12 ||
         InModeNumbers(mode, {kHostStarting, kHost2, kClientStarting, kClient5, kClientMatch, kClientLobby, kClientMatch10});
}
bool Game::IsSimulationMode(int mode) {
  return InModeNumbers(mode,
                       {kSinglePlayer, kHostMatch, kClientMatch, kHostMatch9, kClientMatch10, kClientMatch11, kHostMatch12});
}
bool Game::IsMatchMode() const {
  return InModes(mGameMode, {kHostMatch, kClientMatch, kHostMatch9, kClientMatch10, kClientMatch11, kHostMatch12});
}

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
