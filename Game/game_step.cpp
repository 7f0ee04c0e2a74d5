// The game's per-frame update and its fixed step.
#include <algorithm>

#include "Game/ecampaign.h"
#include "Game/ecommentplayer.h"
#include "Game/ecutscene.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "Game/mousescreens.h"
#include "Game/orderscreens.h"
#include "Game/performancemonitor.h"
#include "Game/screens.h"
#include "Game/sessionsave.h"
#include "Game/voiceinput.h"
#include "app/registrations/gameregistrations.h"
#include "net/mpclientlink.h"
#include "net/mpserverlink.h"
#include "app/registrations/serviceregistrations.h"
#include "audio/musicmanager.h"
#include "baselib/console/console.h"
#include "baselib/threads/timer.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "net/mpevent.h"
#include "net/versioncheck.h"
#include "physics/phcontactevent.h"
#include "physics/phobject.h"
#include "router/eroutefinder.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/espawnpoint.h"
#include "world/forcefield.h"
#include "world/forcevolume.h"
#include "world/liquid.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace VI3 {

namespace {

float TicksPerSecond() { return static_cast<float>(std::max(1, cvar::z4_tickspersecond().GetInt())); }

}  // namespace

double Game::GetStepLength() const { return 1.0 / TicksPerSecond(); }

double Game::ClientSlowdownFactor() const {
  if (!IsClientMode(mGameMode) || mHostStep < 0 || mHostStep >= mStepCounter) return 1.0;
  const double x = std::clamp((mStepCounter - mHostStep - 5) / 15.0, 0.0, 1.0);
  return 1.0 - 0.75 * x;
}

double Game::GetStepPeriod() const {
  const double speed = std::max(0.0001f, cvar::z4_gamespeed().GetFloat());
  return GetStepLength() / speed / ClientSlowdownFactor();
}

float Game::ClientInterpolate(float a, float b) const {
  const float d = 1.0f / static_cast<float>(std::max(1, cvar::z4_nettickdivider().GetInt()));
  const float f = mClientTickFraction;
  if (f >= 1.0f) return b;
  const float k = d / (1.0f - (f - d));
  if (k >= 1.0f) return b;
  return a + (b - a) * k;
}

// ---------------------------------------------------------------- the frame

void Game::Update(bool runSteps) {
  // The online version check; a newer version's download is not built.
  if (VersionCheck* check = VersionCheck::IsDestroyed() ? nullptr : VersionCheck::GetInstance()) {
    check->Update();
    if (check->HasMatchmakingServer()) {
      if (VersionCheck::IsValidHost(check->GetMatchmakingServer().Text()))
        SetMasterServerAddress(check->GetMatchmakingServer().Text());
      check->ClearMatchmakingServer();
    }
    if (check->HasRedirect() && check->GetState() == VersionCheck::kFinished && check->IsNewer()) {
      InstallUpdate(check->GetRedirect());
      check->Acknowledge();
      return;
    }
  }
  if (PerformanceMonitor* monitor = PerformanceMonitor::GetInstance()) monitor->Update();

  if (mPendingMission != 0) {
    if (ECampaign* campaign = ECampaign::GetInstance()) campaign->StartMission(mPendingMission, mPendingMissionFlag);
    mPendingMission = 0;
    mPendingMissionFlag = false;
    cvar::z4_gamespeed().SetFloat(1.0f);
    screens::ResetIngameInterface();
    screens::ResumeIngameGui();
  }

  if (mMission == nullptr) {
    mStepCounter = 0;
    mHostStep = -1;
    if (IsMultiplayerMode()) {
      NetPoll();
      NetSend();
    }
    return;
  }

  // The frame's presentation: the music, then the comment player.
  if (!MusicManager::IsDestroyed())
    if (MusicManager* music = MusicManager::GetInstance()) music->Update();
  if (ECommentPlayer* comments = ECommentPlayer::GetInstance()) comments->Update();

  // Real time into the accumulator: at most one step per frame, at most ten
  // periods held.
  const uint32_t ticks = mRealTimer != nullptr ? static_cast<uint32_t>(mRealTimer->GetTicks()) : 0u;
  if (!mTimerStarted) {
    mLastTimerTicks = ticks;
    mTimerStarted = true;
  }
  // The difference of two wrapping counts.
  const uint32_t elapsedTicks = ticks - mLastTimerTicks;
  mLastTimerTicks = ticks;
  const float stepLength = static_cast<float>(GetStepLength());
  const float elapsed = std::clamp(static_cast<float>(elapsedTicks) * 0.001f, 0.0f, stepLength);
  mStepAccumulator += elapsed;
  // Ten periods of the step loop: at a high game speed the loop's 5 ms floor
  // must still fit, or no step would ever run.
  mStepAccumulator = std::min(mStepAccumulator, LoopPeriod() * 10.0f);

  // The frame's presentation: fade, camera, listener, help line and cursor.
  const float frameSeconds = static_cast<float>(elapsedTicks) * 0.001f;
  UpdateFade();
  UpdateCamera(std::min(frameSeconds, 0.33f));
  UpdateSoundListener(false);
  DrawHelpText(frameSeconds);
  UpdateMouseCursor();
  VoiceInput::Pump();

  if (mPaused) {
    if (mUpdateMissionWhilePaused) mMission->Update();
  } else if (IsSimulationMode(mGameMode)) {
    if (runSteps) UpdateSession();
    ++mUpdatedFrames;
    if (cvar::z4_autosave().GetBool() && !mInputLock && mAutosaveCountdown < 0.0f) {
      mAutosaveCountdown = cvar::z4_autosave_time().GetFloat();
      BLWString title;
      GetDefaultSaveGameComment(title);
      SaveGameToFile(u"mod:Save/autosave.z4s", (BLWString(u"Autosave ") + title).c_str());
    }
    if (cvar::z4_autoplaygame().GetBool() && !mInputLock && mAutoplayCountdown < 0.0f) {
      mAutoplayCountdown = cvar::z4_autoplaygame_time().GetFloat();
      ECampaign* campaign = ECampaign::GetInstance();
      if (campaign != nullptr && campaign->GetCurrentMission() >= 0)
        campaign->StartMission(campaign->GetCurrentMission(), false);
    }
    PurgeFinishedEffects();
    return;
  }
  // Not simulating: the network goes on; the starting modes wait.
  if (IsMultiplayerMode()) {
    NetPoll();
    NetSend();
  }
  if (IsStartingMode(mGameMode)) {
    if (screens::IngameWantsToLeave()) {
      screens::CloseIngameInterface();
      EndGame(false);
      return;
    }
    // The host's match starts once every player has loaded the map.
    if (mGameMode == kHostStarting && AllPlayersReady()) StartMatch();
  }
  PurgeFinishedEffects();
}

// ---------------------------------------------------------------- the fixed step

void Game::UpdateSession() {
  if (!IsSimulationMode(mGameMode)) return;
  if (mPaused || (mHostStep >= 0 && mStepCounter >= mHostStep + 20)) {
    if (IsMultiplayerMode()) {
      NetPoll();
      NetSend();
    }
    return;
  }
  const float speed = std::max(0.0001f, cvar::z4_gamespeed().GetFloat());
  const float period = std::max(0.005f, static_cast<float>(GetStepLength() / speed / ClientSlowdownFactor()));
  if (IsFrameRateSmoothing()) mStepAccumulator = 1.5f * period;
  // The accumulator is a sum of floats: a share of a period's rounding counts
  // as a whole period.
  while (mStepAccumulator >= period * 0.9999f) {
    NetPoll();
    if (mMission == nullptr) return;
    RunStep(period);
    mStepAccumulator -= period;
    // A mission that ended paused the game: no catch-up step follows.
    if (mPaused) break;
  }
}

float Game::LoopPeriod() const {
  const float speed = std::max(0.0001f, cvar::z4_gamespeed().GetFloat());
  return std::max(0.005f, static_cast<float>(GetStepLength() / speed / ClientSlowdownFactor()));
}

void Game::RunStep(float) {
  const float stepLength = static_cast<float>(GetStepLength());
  PerformanceMonitor* monitor = PerformanceMonitor::GetInstance();
  if (mHostStep >= 0 && mStepCounter >= mHostStep + 20) {
    if (monitor != nullptr) monitor->OnStepHeldBack();
    NetSend();
    return;
  }
  if (monitor != nullptr) monitor->OnStepRun();
  ++mStepCounter;
  screens::AdvanceMissionTime(stepLength);
  mOrderStack.Update(stepLength);
  orderscreens::AddMapElapsedTime(stepLength);
  if (gScene != nullptr && !GetSceneLink().InEditor()) gScene->AdvanceTime(stepLength);
  if (mousescreens::InterfaceExists()) UpdateMouseWorld();
  if (gScene != nullptr) gScene->UpdateTrafficLights();
  if (mMission != nullptr && mMissionFinished == 0) mMission->CheckTriggers();
  mRecorder.Step();
  if (gScene != nullptr)
    for (auto* n = gScene->mLiquids.First(); n != nullptr; n = gScene->mLiquids.Next(n)) n->value->UpdateFade();
  UpdateObjectGroups();
  // Route results are game state: the searches get a share of work per step
  // (z4_rf_stepwork), never a slice of the frame's real time.
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->UpdateStep();
  UpdateFireRoundRobin();
  UpdateForces();
  UpdateLights();
  UpdateSpawnPoints();
  UpdateMission();
  if (cvar::z4_autosave().GetBool()) mAutosaveCountdown -= stepLength;
  if (cvar::z4_autoplaygame().GetBool()) mAutoplayCountdown -= stepLength;
  mClock.Step(stepLength, static_cast<float>(GetRealTimeSeconds()));
  NetSend();
}

void Game::NetPoll() {
  if (mGameMode == kSinglePlayer || mNetworkHold) return;
  mPollingLinks = true;
  PollLinks();
  mPollingLinks = false;
  if (mStopSessionPending) StopSession();
}

void Game::PollLinks() {
  if (IsClientMode(mGameMode)) {
    mClientTickFraction += 1.0f / static_cast<float>(std::max(1, cvar::z4_nettickdivider().GetInt()));
    if (mClientTickFraction > 0.99f) mClientTickFraction = 1.0f;
  }
  if (mServerLink != nullptr) {
    mServerLink->Poll();
    HostTick();
  }
  if (mClientLink != nullptr) {
    mClientLink->Poll();
    // The poll may have ended the session.
    if (mClientLink != nullptr && IsClientMode(mGameMode)) ClientTick();
  }
}

void Game::NetSend() {
  if (!IsMultiplayerMode(mGameMode)) {
    // Outside a session what was queued for the peers has nobody to go to.
    ClearEventQueues();
    return;
  }
  if (mNetworkHold) return;
  const int divider = std::max(1, cvar::z4_nettickdivider().GetInt());
  if (mStepCounter % divider == 0 || cvar::z4_gamespeed().GetFloat() < 0.5f) {
    if (IsServerMode(mGameMode)) {
      HostSend();
      if (mMasterServerLink != nullptr) UpdateServerInfo();
    } else {
      ClientSend();
    }
  }
  UpdateHeartbeat();
  UpdateTurn();
}

std::vector<int> Game::FireShare(int phase, int count, int shares) {
  std::vector<int> indices;
  for (int i = phase; i < std::min(count, kMaxFireSlots); i += std::max(1, shares)) indices.push_back(i);
  return indices;
}

void Game::UpdateFireRoundRobin() {
  const int shares = std::max(1, cvar::z4_firesteps().GetInt());
  mFirePhase = mFirePhase + 1 >= shares ? 0 : mFirePhase + 1;
  if (gScene == nullptr) return;
  // The fire objects of the share run by the time since their last run.
  const float dt = static_cast<float>(GetStepLength()) * static_cast<float>(shares);
  // A replica's think runs its effects only; the host's state arrives by the network.
  growarray<EFireObject*>& fires = gScene->mBurningFires;
  for (int i : FireShare(mFirePhase, fires.GetCount(), shares)) {
    EFireObject* fire = fires[i];
    if (fire == nullptr) break;
    fire->Think(dt);
  }
}

// The force fields and volumes act; an expired field leaves the scene.
void Game::UpdateForces() {
  if (gScene != nullptr) gScene->UpdateForces();
}

// Every light of the scene advances its fade.
void Game::UpdateLights() {
  if (gScene != nullptr) gScene->UpdateLightFades();
}

// Every spawn point of the scene, in the scene's order; the mode and the
// step length are asked once for all.
void Game::UpdateSpawnPoints() {
  if (gScene == nullptr || !ESpawnPoint::StepsInThisMode()) return;
  gScene->StepSpawnPoints(GetSceneLink().StepLength());
}

void Game::UpdateMission() {
  if (mMission == nullptr) return;
  if (mMissionFinished == 0) {
    mMission->Update();
    if (mMission == nullptr) return;
    if (!mFreeplay && !mMission->IsTutorial()) {
      const int state = mMission->GetMissionState();
      if (state == 1 || state == 2) {
        if (state == 1)
          screens::ShowMissionSucceeded();
        else
          screens::ShowMissionFailed();
        screens::StopSupervisorVideo();
        screens::ShowUiCursor(true);
        if (ECutScene* cutscene = mMission->GetCutScene()) cutscene->Stop();
        Pause(false);
      }
    }
  }
  if (mMission != nullptr) mMissionFinished = mMission->GetStoredState();
}

void Game::PurgeFinishedEffects() {
  if (ParticleManager::IsDestroyed()) return;
  ParticleManager* particles = ParticleManager::GetInstance();
  for (auto* n = mEffects.GetHead(); n != nullptr;) {
    auto* next = n->next;
    if (n->value == nullptr || n->value->HasEnded()) {
      if (n->value != nullptr) particles->DestroyEffect(n->value);
      mEffects.RemoveAt(n);
    }
    n = next;
  }
}

void Game::AddEffect(ParticleEffect* effect) {
  if (effect != nullptr) mEffects.Append(effect);
}

void Game::OnPhysicsContact(void* context, const PHContactEvent& event) {
  Game* game = static_cast<Game*>(context);
  if (game == nullptr || game->mMission == nullptr) return;
  PHObject* objectA = event.GetObject();
  PHObject* objectB = event.GetPartner();
  EGenericObject* a = objectA != nullptr ? static_cast<EGenericObject*>(objectA->GetOwner()) : nullptr;
  EGenericObject* b = objectB != nullptr ? static_cast<EGenericObject*>(objectB->GetOwner()) : nullptr;
  if (a == nullptr) return;
  if (event.type == PHContactEvent::kBegan) game->mMission->OnCollision(a, b);
  // A rigid body that drives against a vehicle slows the vehicle down while
  // they touch.
  if (b == nullptr || b->mType != ACTOR_VEHICLE || b->IsPhysicsObject() || a->mType == ACTOR_VEHICLE) return;
  if (a->mPrototype == nullptr || a->mPrototype->mPhysicsTemplate == nullptr) return;
  if (event.type == PHContactEvent::kBegan) b->mSpeedLimit = 5.0f;
  if (event.type == PHContactEvent::kEnded) b->mSpeedLimit = 1000.0f;
}

}  // namespace VI3
