/*
 * Creates and destroys the one editor or the one game, held in gEditor and gGame, and wraps both
 * for the console. Each start tests both pointers and prints a refusal when either is set, which
 * is what keeps the two apart. StartGame sets up the user interface around the new game and falls
 * back on QuitGame when the map fails to load. The console wrappers return true even after a
 * refusal, as the start functions report nothing back.
 */
#include "main/gamestart.h"

#include <new>
#include <vector>

#include "Game/eawardlist.h"
#include "Game/ecampaign.h"
#include "Game/ecommentplayer.h"
#include "Game/game.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/frontcontroller.h"
#include "audio/ahelper.h"
#include "baselib/console/console.h"
#include "baselib/strings/blfilepath.h"
#include "editor/editor.h"
#include "editor/editorhooks.h"
#include "main/modmanager.h"
#include "tools/xguimenu.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"

namespace {

// The editor reaches the modification manager through its hook table.
std::vector<EditorModEntry> ListMods() {
  // The list keeps scan order and includes the base game, whose directory is empty.
  std::vector<EditorModEntry> mods;
  if (ModManager* manager = ModManager::GetInstance())
    for (auto* n = manager->GetMods().GetHead(); n != nullptr; n = n->next)
      if (n->value != nullptr) mods.push_back(EditorModEntry{n->value->name, n->value->directory});
  return mods;
}

void InstallEditorHooks() {
  EditorHooks& hooks = GetEditorHooks();
  hooks.listMods = ListMods;
  hooks.switchMod = [](const BLWString& name) {
    if (ModManager* manager = ModManager::GetInstance()) manager->SwitchTo(name);
  };
  hooks.rescanMods = [] {
    if (ModManager* manager = ModManager::GetInstance()) manager->Rescan();
  };
}

}  // namespace

void StartEditor() {
  if (gGame != nullptr) {
    ConPrintf("?Can't start editor while game is running");
    return;
  }
  if (gEditor != nullptr) {
    ConPrintf("?Editor already started");
    return;
  }
  // Filled before the constructor runs, so the hooks are there from the editor's first moment.
  // They look the manager up at call time and do nothing when there is none.
  InstallEditorHooks();
  gEditor = new (std::nothrow) Editor();
  if (gEditor == nullptr) return;
  gEditor->BuildMenus();
  if (gScene != nullptr) gScene->LoadDefaultMap();
}

// The editor is still the running one while it goes: the scene hands the objects it takes out
// (the mouse object, the world emptied) back to it instead of deleting them itself.
void QuitEditor() {
  if (gEditor == nullptr) return;
  delete gEditor;
  gEditor = nullptr;
}

// With mDirectory empty, the name "duel" gives "mod:/maps/duel.z4m". With mDirectory "coop/" the
// trailing slash is cut before the format adds its own, giving "mod:/maps/coop/duel.z4m" without a
// double slash.
BLWString MapFileOfName(const BLWString& mapName) {
  const BLWFilePath path(mapName);
  const BLWString& name = path.mName;
  if (path.mDirectory.IsEmpty()) return BLWString::Printf(u"mod:/maps/%s.z4m", name.c_str());
  BLWString directory = path.mDevice + path.mDirectory;
  directory.TrimRight(u'/');
  directory.TrimRight(u'\\');
  return BLWString::Printf(u"mod:/maps/%s/%s.z4m", directory.c_str(), name.c_str());
}

void StartGame(const BLWString& mapName) {
  if (XGUIMenu* tools = XGUIMenu::GetExisting()) tools->SetActive(false);
  if (gEditor != nullptr) {
    ConPrintf("?Can't start game while editor is running");
    return;
  }
  if (gGame != nullptr) {
    ConPrintf("?Game already started");
    return;
  }
  if (ECampaign* campaign = ECampaign::GetInstance()) campaign->ReloadCampaign();
  if (EAwardList* awards = EAwardList::GetInstance()) awards->Reload();
  InitUserInterface();
  gGame = new (std::nothrow) VI3::Game();
  if (gGame == nullptr) return;
  CreateIngameGui();
  CreateMainMenu();
  if (EPrototypeManager* prototypes = EPrototypeManager::GetInstance())
    prototypes->PrecachePrototypes(BLWString(u"mod:Specs/protoprecache.xml"));
  // A map that does not load starts nothing: its refusal said why, and the
  // game made for it goes again.
  if (!mapName.IsEmpty() && !gGame->LoadMap(MapFileOfName(mapName))) {
    // Shuts the user interface down as well and sets gGame back to null, so a later start is not
    // refused.
    QuitGame();
    return;
  }
  ECommentPlayer::Create();
}

void QuitGame() {
  // Without a game the rest still runs: the interface is shut down and the sound silenced. EndGame
  // and the interface shutdown run while gGame is still set; it turns null just before the delete.
  if (gGame != nullptr) gGame->EndGame(true);
  ShutdownUserInterface();
  if (AHelper* sound = AHelper::GetInstance()) {
    sound->Set2DVolume(0.0f, false);
    sound->Set3DVolume(0.0f, false);
    sound->SetMusicVolume(0.0f, false);
    sound->ReleaseAll();
  }
  ECommentPlayer::Destroy();
  VI3::Game* game = gGame;
  gGame = nullptr;
  delete game;
}

bool StartEditorCommand(const BLString&) {
  StartEditor();
  return true;
}

bool QuitEditorCommand(const BLString&) {
  QuitEditor();
  return true;
}

bool StartGameCommand(const BLString& args) {
  StartGame(args.ToWide());
  return true;
}

bool QuitGameCommand(const BLString&) {
  QuitGame();
  return true;
}
