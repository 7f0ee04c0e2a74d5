// Starting a free-play game, and the console command "campaign".
#include <cstring>

#include "Game/emission.h"
#include "Game/freeplayservices.h"
#include "Game/game.h"
#include "Game/orderscreens.h"
#include "Game/screens.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "input/inputmanager.h"
#include "world/escene.h"

namespace VI3 {

namespace {

struct FreeplayKind {
  const char* loadingText;
  const char* defaultMap;
  const char* script;
};
// The index is the kind of free play used throughout this code. Kind 2 is the campaign, which
// starts without a script, and kinds 3 and 4 are the multiplayer games.
const FreeplayKind kKinds[5] = {
    {"ID_LOADING_FREEPLAY_NEVERENDING", "freeplay.z4m", "mod:Scripts/Game/Mission/fp_freeplay.script"},
    {"ID_LOADING_FREEPLAY_CHALLENGE", "freeplay.z4m", "mod:Scripts/Game/Mission/fp_challenge.script"},
    {"ID_LOADING_CAMPAIGN", "campaign.z4m", nullptr},
    {"ID_LOADING_FREEPLAY_NEVERENDING_MP", "multiplayer.z4m", "mod:Scripts/Game/Mission/mp_freeplay.script"},
    {"ID_LOADING_FREEPLAY_CHALLENGE_MP", "multiplayer.z4m", "mod:Scripts/Game/Mission/mp_challenge.script"},
};

// Gives null for a kind outside 0 to 4, so callers need their own fallback.
const FreeplayKind* KindOf(int kind) { return kind >= 0 && kind < 5 ? &kKinds[kind] : nullptr; }

}  // namespace

// Without a name the kind's default map is used, or freeplay.z4m for an unknown kind. A name
// without a dot gets the extension: "town" becomes "mod:Maps/town.z4m", while "town.z4m" is kept
// as it is.
BLWString Game::FreeplayMapFile(int kind, const BLString& mapName) {
  if (mapName.IsEmpty()) {
    const FreeplayKind* k = KindOf(kind);
    return BLString::Printf("mod:Maps/%s", k != nullptr ? k->defaultMap : "freeplay.z4m").ToWide();
  }
  const bool dot = mapName.Find('.') >= 0;
  return BLString::Printf("mod:Maps/%s%s", mapName.Text(), dot ? "" : ".z4m").ToWide();
}

const char* Game::FreeplayScript(int kind) {
  const FreeplayKind* k = KindOf(kind);
  return k != nullptr ? k->script : nullptr;
}

bool Game::StartFreeplay(int kind, const BLString& mapName) {
  const FreeplayServices& freeplay = GetFreeplayServices();
  if (freeplay.create == nullptr) {
    LogPrintf("?Free play is not available");
    return false;
  }
  // The name is pasted behind the map folder later. It is checked before anything is reset, so a
  // refused name leaves the running session as it was.
  if (!mapName.IsEmpty() && !IsPlainFileName(mapName)) {
    LogPrintf("?The map name %s leaves the map folder", mapName.Text());
    return false;
  }
  // Input devices stay released while the map loads. There is no return between here and the
  // matching AcquireDevices below, so the player gets them back on each path.
  if (InputManager* input = InputManager::GetInstance()) input->UnacquireDevices();
  mNetworkHold = false;
  // Has to come before the new controller is created, because it takes down whatever mission is
  // current.
  ResetSession();
  mFreeplay = true;
  mFreeplayKind = kind;
  screens::CloseMessageWindow();
  EMission* controller = freeplay.create();
  if (controller != nullptr) {
    // ResetSession deletes a mission only if it carries this mark, so without it the controller
    // would outlive its game.
    controller->SetOwnedByGame(true);
    // The controller may already have become the current mission while it was being created.
    if (mMission != controller) SetMission(controller);
  }
  screens::HideIngameGui();
  if (const FreeplayKind* k = KindOf(kind)) screens::ShowIngameLoadingText(k->loadingText);
  screens::ShowUiCursor(false);
  for (int i = 0; i < 3; ++i) screens::DrawLoadingFrame();
  LoadMap(FreeplayMapFile(kind, mapName));
  if (IsMultiplayerMode() && gScene != nullptr) gScene->PrepareLoadedActors();
  if (orderscreens::InGamePageExists()) RestoreInGameMapFromScene();
  mSpawnedUnits = 0;
  mFirePhase = 0;
  mFireCursor = -1;
  mStepCounter = 0;
  mClock.Reset();
  // The mission is started on the loaded map first, and only then does the free-play service start
  // its own part with the kind.
  if (mMission != nullptr) mMission->Start();
  if (freeplay.start != nullptr && mMission != nullptr) freeplay.start(mMission, kind);
  screens::ResetMissionTime();
  if (IsServerMode(mGameMode)) mPlayers[0].SetReady();
  screens::SetNewVehicleHighlight(true);
  screens::SetIngameLayout(kind == 2);
  // A multiplayer game stays in the waiting state here; a single-player game begins at once.
  if (IsMultiplayerMode()) {
    screens::ShowWaitingForPlayers("ID_MULTIPLAYER_WAITINGFORPLAYERS");
  } else {
    StartGameNow();
  }
  screens::SetMinimapName(FreeplayMapFile(kind, mapName));
  const char* script = FreeplayScript(kind);
  BLFileSystem* fs = BLFileSystem::GetExisting();
  if (script != nullptr && fs != nullptr && fs->Exists(BLString(script).ToWide())) {
    const BLString line = BLString::Printf("run %s", script);
    CommandManager::GetInstance()->Execute(line.Text());
  }
  if (InputManager* input = InputManager::GetInstance()) input->AcquireDevices();
  screens::ResumeIngameGui();
  return true;
}

void Game::StartGameNow() {
  // Replaces the far-off start time of 1e12 that ResetSession sets.
  mMatchStartTime = GetRealTimeSeconds();
  Resume();
  cvar::z4_gamespeed().SetFloat(1.0f);
  mStepCounter = 0;
  screens::ResetIngameInterface();
}

bool Game::CampaignCommand(const BLString&) {
  if (gGame == nullptr) {
    LogPrintf("?Game is not running, use startgame");
    return false;
  }
  if (GetFreeplayServices().create == nullptr) {
    LogPrintf("?Free play is not available");
    return false;
  }
  // StartFreeplay fails only without a create service or with a bad map name. The first was
  // checked above and the name is empty, so the result needs no test.
  gGame->StartFreeplay(2, BLString(""));
  return true;
}

}  // namespace VI3
