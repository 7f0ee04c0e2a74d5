// Resetting the session for a new game, ending the game, and the update
// installer, which is not built.
#include "Game/ecampaign.h"
#include "Game/ecommentplayer.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "Game/orderscreens.h"
#include "Game/screens.h"
#include "app/registrations/gameregistrations.h"
#include "app/scriptservices.h"
#include "baselib/console/console.h"
#include "gfx/particlemanager.h"
#include "world/escene.h"

namespace VI3 {

void Game::ResetSession() {
  if (mMission != nullptr) {
    // The multiplayer session stops with the mission; the session control
    // comes with the multiplayer game.
  }
  mUpdateMissionWhilePaused = false;
  if (mOrderStack.HasPendingOrders()) {
    mOrderStack.ClearPending();
    screens::CancelCrewOrder();
    screens::SetNavigatorTargetMode(false);
  }
  mOrderStack.Clear();
  cvar::z4_gamespeed().SetFloat(1.0f);
  screens::ResetNavigator();
  screens::RefreshGameSpeedWindow();
  screens::ResetSessionWindows();
  if (mMission != nullptr) {
    EMission* mission = mMission;
    mission->Cleanup();
    const ScriptServices& scripts = GetScriptServices();
    const void* instance = mission->GetHooks() != nullptr ? mission->GetHooks()->GetScriptInstance() : nullptr;
    const int pid = instance != nullptr && scripts.instanceProcess != nullptr ? scripts.instanceProcess(instance) : 0;
    // A mission the game owns (a free play that ran a script's hooks, a mission whose script
    // faulted) goes here, after its script's process is reaped.
    const bool owned = mission->IsOwnedByGame();
    SetMission(nullptr);
    orderscreens::ResetInGameMap();
    if (pid > 0 && scripts.killProcess != nullptr) {
      // A script's object owns the mission it made: it goes when the process is reaped.
      scripts.killProcess(pid);
      if (scripts.tick != nullptr) scripts.tick();
    }
    if (owned) delete mission;
  }
  screens::StopSupervisorVideo();
  if (ECommentPlayer* comments = ECommentPlayer::GetInstance()) comments->Clear();
  screens::SleepPausePage();
  mPaused = false;
  screens::SetUiCursor("base:UI/Game/icons/cursor/default.dds", 0, 0);
  mMatchStartTime = 1e12;
  mActivePlayer = -1;
  mNavigatorCounter = "Injured Persons";
  if (ECampaign* campaign = ECampaign::GetInstance()) campaign->ResetCurrent();
}

int Game::EndGame(bool stay) {
  mEndRequest = true;
  mNetworkHold = false;
  screens::HideIngameGui();
  ResetSession();
  StopSession();
  if (gScene != nullptr) gScene->Clear();
  if (!ParticleManager::IsDestroyed()) ParticleManager::GetInstance()->DestroyNetworkEffects();
  for (auto* n = mEffects.GetHead(); n != nullptr; n = n->next)
    if (!ParticleManager::IsDestroyed()) ParticleManager::GetInstance()->DestroyEffect(n->value);
  mEffects.Clear();
  if (stay) return 0;
  screens::LeaveLobby();
  if (!screens::IsMainMenuShown()) screens::ShowMainMenu();
  if (screens::IsLoadingScreenShown()) screens::CloseLoadingScreen();
  return 0;
}

void Game::StopSession() {
  if (mPollingLinks) {
    mStopSessionPending = true;
    return;
  }
  mStopSessionPending = false;
  StopServer();
  StopClient();
}

void Game::InstallUpdate(const BLString& address) {
  if (mUpdateReported) return;
  mUpdateReported = true;
  LogPrintf("!A newer version is available (%s); the update installer is not available", address.Text());
}

}  // namespace VI3
