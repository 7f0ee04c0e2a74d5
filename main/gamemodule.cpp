/*
 * Builds the globals and singletons of the game module and tears them down again. Start-up puts
 * the modification device and list first, then the scene, and later the catalogues and managers
 * that load data. Shutdown is no mirror of it: a running editor or game goes first, while the
 * scene still exists. Objects made with the non-throwing new may be null, so the code tests those
 * pointers before using them.
 */
#include "main/gamemodule.h"

#include <new>

#include "Game/eawardlist.h"
#include "Game/ecampaign.h"
#include "Game/emission.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "freeplay/freeplayinstall.h"
#include "Game/gamecommandmanager.h"
#include "Game/performancemonitor.h"
#include "Game/sessionevents.h"
#include "Game/voicetokenqueue.h"
#include "Gui/frontcontroller.h"
#include "app/engineframe.h"
#include "main/freeplaypricinglink.h"
#include "main/gamestart.h"
#include "main/moddatafilelist.h"
#include "main/modmanager.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/scriptservices.h"
#include "main/worldlink.h"
#include "multiplayer/sessionlinks.h"
#include "audio/microphonemixer.h"
#include "audio/musicmanager.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/modfsdevice.h"
#include "editor/editor.h"
#include "gfx/shaderselection.h"
#include "net/gverwenlayer.h"
#include "net/versioncheck.h"
#include "world/conditions.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/terrainmanager.h"

ModFSDevice* gModFSDevice = nullptr;

void GameModuleInit() {
  if (Console* console = Console::GetCurrent())
    console->LogOnly("KV4 Version %d.%d%s language %S", cvar::z4_ver_major().GetInt(), cvar::z4_ver_minor().GetInt(),
                     cvar::z4_ver_type().GetString(), cvar::s_language().GetWString());
  gModFSDevice = new (std::nothrow) ModFSDevice();
  if (ModManager* mods = ModManager::GetInstance()) mods->Scan();
  SetEngineDataDirectories();
  InstallWorldLink();
  // Works on a local copy: the filled entries count only once SetSessionEvents writes the table
  // back, and entries that FillSessionEvents leaves alone keep their values.
  SessionEvents session = GetSessionEvents();
  mpevents::FillSessionEvents(session);
  SetSessionEvents(session);
  gScene = new (std::nothrow) EScene();
  if (gScene != nullptr) gScene->InitTerrain();
  GameCommandManager::Create();
  VI3::Game::InstallCommands();
  InstallFreeplay();
  InstallFreeplayPricing();
  Conditions::Create();
  if (TerrainManager* terrain = TerrainManager::GetInstance()) terrain->Load();
  if (EPrototypeManager* prototypes = EPrototypeManager::GetInstance()) prototypes->Scan();
  gUnitCatalog = new (std::nothrow) EUnitCatalog();
  if (gUnitCatalog != nullptr) gUnitCatalog->ScanUnits();
  MusicManager::Create();
  ECampaign::Create();
  EAwardList::Create();
  ShaderSelection::Create();
  GVerWenLayer::Create();
  if (ModDataFileList* files = ModDataFileList::GetInstance()) files->Rebuild();
  VersionCheck::Create();
  MicrophoneMixer::Create();
  VoiceTokenQueue::Create();
  VoiceTokenQueue::InstallCommands();
}

void GameModuleShutdown() {
  // Must come before the scene is deleted, because the scene hands objects back to the editor
  // while the editor goes.
  if (gEditor != nullptr) QuitEditor();
  QuitGame();
  // QuitGame has already called this, with or without a game, so it runs a second time here and
  // has to bear that.
  ShutdownUserInterface();
  EAwardList::Destroy();
  ECampaign::Destroy();
  MusicManager::Destroy();
  EPrototypeManager::Destroy();
  GameCommandManager::Destroy();
  // The global turns null before the delete, so code that tests gScene during the destructor does
  // not reach a half-destroyed scene; the device and the catalogue go the same way.
  EScene* scene = gScene;
  gScene = nullptr;
  delete scene;
  // The data-file list may hold a file of the modification's device open: it goes first.
  ModDataFileList::Destroy();
  ModFSDevice* device = gModFSDevice;
  gModFSDevice = nullptr;
  delete device;
  if (GetScriptServices().destroyThinkLists != nullptr) GetScriptServices().destroyThinkLists();
  TerrainManager::Destroy();
  Conditions::Destroy();
  EUnitCatalog* catalog = gUnitCatalog;
  gUnitCatalog = nullptr;
  delete catalog;
  ShaderSelection::Destroy();
  GVerWenLayer::Destroy();
  VersionCheck::Destroy();
  PerformanceMonitor::Destroy();
}
