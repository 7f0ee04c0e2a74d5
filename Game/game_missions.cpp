// Loading maps and missions, the mission's start, the console command
// "mission", the fire cursor and the order targets.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Game/controlscreens.h"
#include "Game/eawardlist.h"
#include "Game/ecampaign.h"
#include "Game/emission.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Game/orderscreens.h"
#include "Game/gamecommandmanager.h"
#include "Game/screens.h"
#include "app/loadtimeprofiler.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/serviceregistrations.h"
#include "app/scriptservices.h"
#include "app/stringsmetalist.h"
#include "audio/musicmanager.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blfilepath.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "input/inputmanager.h"
#include "physics/phcontrol.h"
#include "router/eroutefinder.h"
#include "tools/xdesktop.h"
#include "tools/xguimenu.h"
#include "world/ebridgeinstallpoint.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/mapfile.h"
#include "world/prototypeperson.h"
#include "world/prototypevehicle.h"
#include "world/scenegrid.h"
#include "world/voicegridoverlay.h"
#include "world/waitingpoint.h"

namespace VI3 {

namespace {

constexpr int kMissionPriority = 2;  // NORMAL

// With no file system present the answer is false, so LoadMap then reports the map as one it could
// not open.
bool Exists(const BLWString& file) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  return fs != nullptr && fs->Exists(file);
}

void AcquireInput() {
  if (InputManager* input = InputManager::GetInstance()) input->AcquireDevices();
}

// The world extents of the map: its outer boundary, or the whole terrain for a map whose
// boundary encloses no area.
void SetMinimapFromMap() {
  if (gScene == nullptr) return;
  const Polygon& area = gScene->mMapOuterBoundaries;
  float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
  // The first vertex seeds all four extents. Starting from the zeros instead would pull the box to
  // the origin: a map reaching from x 100 to 500 would get a minX of 0.
  bool first = true;
  for (auto* n = area.GetVertices().GetHead(); n != nullptr; n = n->next) {
    const PolygonVertex* v = n->value;
    if (first) {
      minX = maxX = v->x;
      minY = maxY = v->y;
      first = false;
    }
    minX = std::min(minX, v->x);
    minY = std::min(minY, v->y);
    maxX = std::max(maxX, v->x);
    maxY = std::max(maxY, v->y);
  }
  // An outline without vertices leaves all four values at zero, and a straight line along an axis
  // has no width or height; both end here. The negated comparisons also hold for NaN, so broken
  // coordinates fall back to the terrain's extent too.
  if (!(maxX > minX) || !(maxY > minY)) {
    minX = minY = -SceneGrid::kHalfExtent;
    maxX = maxY = SceneGrid::kHalfExtent;
  }
  screens::SetMinimapBounds(minX, minY, maxX, maxY);
}

void DrawLoadingFrames() {
  for (int i = 0; i < 3; ++i) screens::DrawLoadingFrame();
}

// A transport mission's squad is the one the transport menu put together: the navigator's
// department switches are off and the department keys locked.
void LockDepartmentsForTransportMission(const Game& game) {
  ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
  const ECampaignMission* entry = campaign != nullptr ? campaign->FindMission(game.GetMissionIndex()) : nullptr;
  // A mission without a campaign entry leaves the switches as they are. LoadMission turns them on
  // for each mission, so this lock has to come after it, as it does from PrepareMissionStart.
  if (entry != nullptr && entry->transevac) screens::EnableDepartmentSwitches(false);
}

// The first ordered unit answers that it sets off: "spawnBase" in free play, else "spawn", in
// the voice of its prototype.
void PlaySpawnReply(Game& game) {
  if (game.IsClientMode() || EPrototypeManager::IsDestroyed()) return;
  const EOrderStack& stack = game.GetOrderStack();
  // Orders in transit go first; the pending ones are looked at only when none are under way. Only
  // the front order of the chosen list decides the voice.
  const std::list<EOrder>& orders = !stack.GetTransit().empty() ? stack.GetTransit() : stack.GetPending();
  if (orders.empty()) return;
  const Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(orders.front().prototype);
  if (prototype == nullptr) return;
  // These defaults stay for a prototype that is neither vehicle nor person. The casts below rest
  // on mCategory alone, so a new category needs its own branch before any of its fields are read.
  int gender = 0, voice = -1;
  if (prototype->mCategory == Prototype::kVehicles) {
    gender = static_cast<const PrototypeVehicle*>(prototype)->mGender;
    voice = static_cast<const PrototypeVehicle*>(prototype)->mSound;
  } else if (prototype->mCategory == Prototype::kPersons) {
    gender = static_cast<const PrototypePerson*>(prototype)->mGender;
    voice = static_cast<const PrototypePerson*>(prototype)->mVoice;
  }
  game.GetCommandVoices().PlayCommandReply(BLWString(game.IsFreeplay() ? u"spawnBase" : u"spawn"),
                                           BLString(Game::GetGenderName(gender)).ToWide(), voice);
}

}  // namespace

void Game::UpdateMinimapBounds() { SetMinimapFromMap(); }

// Each way out shows the cursor, acquires the input devices and ends the profiler section, and a
// new early return must do the same. A missing file is caught before the frame counter and fire
// cursor are reset, so those keep their values; a file that fails while loading has already reset
// them.
bool Game::LoadMap(const BLWString& fileName) {
  GetLoadTimeProfiler().Begin("Game::LoadMap");
  screens::ShowObjectInfo(nullptr);
  if (!Exists(fileName)) {
    LogPrintf("?Could not open map %S", fileName.Text());
    screens::ShowUiCursor(true);
    AcquireInput();
    GetLoadTimeProfiler().End("Game::LoadMap");
    return false;
  }
  mUpdatedFrames = 0;
  // The cursor is a key into the scene's fire objects and means nothing in another map. At -1
  // there is no cursor, and OnObjectRemoved returns at once.
  mFireCursor = -1;
  screens::SetLoadingProgress(0.0f);
  const bool loaded = MapFile::Load(fileName);
  if (!loaded) {
    screens::ShowUiCursor(true);
    AcquireInput();
    GetLoadTimeProfiler().End("Game::LoadMap");
    return false;
  }
  if (PHControl* physics = PHControl::GetInstance()) physics->Reset();
  if (gScene != nullptr && !IsClientMode(mGameMode)) gScene->InitTrafficLights();
  // Persons and vehicles start on their paths (not on a client).
  if (gScene != nullptr) gScene->StartObjectPaths();
  // The radar's picture beside the map; without one the radar shows its own, not the last map's.
  const BLWFilePath path(fileName);
  // Only the extension differs from the map's path: default.z4m looks for default.dds in the same
  // directory. The member keeps this name even if the file is absent; just the radar is given an
  // empty one.
  mMinimapTexture = BLWString::Printf(u"%s%s%s.dds", path.mDevice.c_str(), path.mDirectory.c_str(), path.mName.c_str());
  screens::SetRadarTexture(Exists(mMinimapTexture) ? mMinimapTexture : BLWString());
  SetMinimapFromMap();
  AddRadarSymbols();
  if (gScene != nullptr && gScene->GetVoiceGrid() != nullptr) gScene->GetVoiceGrid()->Build(*gScene);
  screens::ShowUiCursor(true);
  AcquireInput();
  GetLoadTimeProfiler().End("Game::LoadMap");
  return true;
}

void Game::AddRadarSymbols() {
  if (gScene == nullptr) return;
  for (auto* n = gScene->mWaitingPoints.First(); n != nullptr; n = gScene->mWaitingPoints.Next(n)) {
    WaitingPoint* point = n->value;
    // Kind 7 gets a symbol in any state, kind 6 only if it is active at the moment the map is
    // loaded.
    if (point != nullptr && (point->mKind == 7 || (point->mKind == 6 && point->IsActive())))
      screens::AddRadarWaitingPointSymbol(point->GetPointPosition(), false);
  }
  for (auto* n = gScene->mBridgeInstallPoints.First(); n != nullptr; n = gScene->mBridgeInstallPoints.Next(n))
    if (n->value != nullptr) screens::AddRadarBridgePointSymbol(n->value->GetPosition(), false);
}

// Resets the session and speed, then obtains the mission; it loads no map and does not start the
// mission. Callers load the map themselves and go on to BeginPlay, where PrepareMissionStart calls
// the mission's Start.
void Game::LoadMission(const BLString& scriptFile) {
  GetLoadTimeProfiler().Begin("LoadMission");
  ResetSession();
  Resume();
  cvar::z4_gamespeed().SetFloat(1.0f);
  screens::ShowObjectInfo(nullptr);
  screens::RefreshGameSpeedWindow();
  screens::Headless().departmentSwitches = true;  // the department lock cleared
  mHostStep = -1;
  mMissionName = scriptFile;
  // In free play no script is run and no stand-alone mission is created here, which is why users
  // of mMission such as PrepareMissionStart and SetOrderTarget test it for null.
  if (!mFreeplay) {
    const ScriptServices& scripts = GetScriptServices();
    // A save of a map without a mission script names none.
    if (scripts.runScript != nullptr && !scriptFile.IsEmpty())
      scripts.runScript(scriptFile.ToWide().c_str(), kMissionPriority, true);
    // A script that did not bind a mission plays without one.
    if (mMission == nullptr) (new EMission())->SetOwnedByGame(true);
  }
  mAutosaveCountdown = cvar::z4_autosave_time().GetFloat();
  mInputLock = false;
  GetLoadTimeProfiler().End("LoadMission");
}

// The counters, clock and fire cursor are reset before the mission's Start, so whatever Start does
// builds on fresh values and is not wiped afterwards. The two window refreshes come last to show
// the state that Start and the department lock leave.
void Game::PrepareMissionStart() {
  screens::SetNewVehicleHighlight(true);
  screens::ResetIngameWindows();
  mSpawnedUnits = 0;
  mUpdatedFrames = 0;
  mFireCursor = -1;
  mStepCounter = 0;
  mClock.Reset();
  if (mMission != nullptr) {
    mMission->Start();
    // Called after Start so that it works on the money as Start leaves it.
    mMission->KeepStartMoney();
  }
  LockDepartmentsForTransportMission(*this);
  screens::RefreshGameSpeedWindow();
  screens::RefreshCrewWindow();
}

// Expects the map and mission to be loaded already. The in-game GUI and cursor are hidden while
// the loading frames are drawn and the mission is prepared; the GUI resumes and the loading screen
// closes only after that, so the player does not see a half-prepared state.
void Game::BeginPlay() {
  screens::HideIngameGui();
  screens::ShowLoadingText("");
  screens::ShowUiCursor(false);
  DrawLoadingFrames();
  screens::EnableBaseWindows(true);
  if (orderscreens::InGamePageExists()) {
    // The briefing map shows this map's points, none of the mission before.
    orderscreens::ResetInGameMap();
    RestoreInGameMapFromScene();
  }
  PrepareMissionStart();
  StartFadeIn();
  // PrepareMissionStart has zeroed this already, but the mission's Start and the fade-in have run
  // since. Setting it again makes play begin at step 0 whatever they did.
  mStepCounter = 0;
  screens::ResumeIngameGui();
  screens::CloseLoadingScreen();
  AcquireInput();
  if (!cvar::ui_hardwarecursor().GetBool()) screens::CentreMouseCursor();
}

// The running game is ended and the default map loaded before any catalogue is reloaded, so no
// mission is in play while the data changes. Each catalogue is optional and skipped if it does not
// exist.
void Game::ReloadModData() {
  EndGame(true);
  LoadMap(BLWString(u"mod:Maps/default/default.z4m"));
  if (gUnitCatalog != nullptr) gUnitCatalog->Reload();
  if (MusicManager* music = MusicManager::GetInstance()) music->Reload();
  if (ECampaign* campaign = ECampaign::GetInstance()) campaign->ReloadCampaign();
  if (EAwardList* awards = EAwardList::GetInstance()) awards->Reload();
  if (StringsMetaList* strings = StringsMetaList::GetInstance()) {
    // Emptied first, so entries that are no longer in the list file do not linger beside the new
    // ones.
    strings->Clear();
    strings->LoadMetaList("mod:Specs/metastrings.xml");
  }
}

namespace {
// Characters no file name holds: quotes, wildcards, redirections, control
// characters.
bool HasForbiddenCharacter(const char* text) {
  // The cast matters where char is signed: bytes from 128 up, as in UTF-8 letters, would be
  // negative there and be taken for control characters.
  for (const char* p = text; *p != 0; ++p)
    if (static_cast<unsigned char>(*p) < 32 || std::strchr("\"*?<>|", *p) != nullptr) return true;
  return false;
}
}  // namespace

// Accepts a relative path with subfolders, such as "camp/one", since MissionCommand builds script
// paths below the mission folder from it. A leading separator or a colon is refused because either
// could name a place outside that folder.
bool Game::IsPlainMissionName(const BLString& name) {
  const char* text = name.Text();
  if (text[0] == 0 || text[0] == '/' || text[0] == '\\') return false;
  if (name.Find(':') >= 0 || HasForbiddenCharacter(text)) return false;
  // No part of the path may go up.
  const char* part = text;
  // The loop has no end condition because the terminator is handled like a separator; otherwise
  // the last part would go unchecked. In "a/../b" the second slash finds a part of two dots and
  // refuses it, while "..a" is three characters long and passes. In "a/" the last part starts at
  // the terminator, so it counts as empty.
  for (const char* p = text;; ++p) {
    if (*p == '/' || *p == '\\' || *p == 0) {
      if (p - part == 2 && part[0] == '.' && part[1] == '.') return false;
      // No empty part: neither "a//b" nor a folder without a name after it.
      if (p == part) return false;
      if (*p == 0) break;
      part = p + 1;
    }
  }
  return true;
}

// Stricter than IsPlainMissionName: a single name without any folder, so "camp/one" passes there
// and fails here. The names "." and ".." are refused because they stand for directories.
bool Game::IsPlainFileName(const BLString& name) {
  const char* text = name.Text();
  if (text[0] == 0 || name == "." || name == ".." || HasForbiddenCharacter(text)) return false;
  for (const char* p = text; *p != 0; ++p)
    if (*p == '/' || *p == '\\' || *p == ':') return false;
  return true;
}

// A number known to the campaign is tried first, then the argument is taken as a script name.
// Success means the request was passed on: a transport mission has only had its menu opened by
// then, and results of loading are not checked.
bool Game::MissionCommand(const BLString& args) {
  const BLString argument = args;
  if (argument.IsEmpty()) {
    LogPrintf("?Usage: mission <scriptname | mission index>");
    return false;
  }
  if (gGame == nullptr) {
    LogPrintf("?Game is not running, use startgame");
    return false;
  }
  if (!IsPlainMissionName(argument)) {
    LogPrintf("?The mission name %s is no plain name in the mission folder", argument.Text());
    return false;
  }
  Game& game = *gGame;
  if (screens::IsMainMenuShown()) screens::HideMainMenu();
  // Text without leading digits gives 0, and only the leading digits count, so "3a" gives 3. The
  // script branch is reached when the campaign has no entry under the resulting number.
  const int index = std::atoi(argument.Text());
  ECampaign* campaign = ECampaign::GetInstance();
  const ECampaignMission* campaignMission = campaign != nullptr ? campaign->FindMission(index) : nullptr;
  // A special mission skips the transport menu even if it is marked transevac, and starts directly
  // through the campaign.
  if (campaignMission != nullptr && campaignMission->transevac && !campaignMission->specialMission) {
    // The squad is put together first; the transport menu starts the mission.
    screens::StopSupervisorVideo();
    controlscreens::OpenTransportMenu(index);
  } else if (campaignMission != nullptr) {
    LogPrintf("Starting campaign mission %i (%S)", index, campaignMission->name.c_str());
    campaign->StartMission(index, 0);
  } else {
    // Free play has to be left before LoadMission, which runs the script only while mFreeplay is
    // off.
    game.LeaveFreeplay();
    const BLFilePath path(argument);
    BLString directory = path.mDirectory;
    // The format below puts in its own slash, so trailing separators are taken off first. For
    // "camp/one" the directory becomes "camp" and the script
    // "mod:/scripts/game/mission/camp/one.script".
    while (!directory.IsEmpty() &&
           (directory[directory.Length() - 1] == '/' || directory[directory.Length() - 1] == '\\'))
      directory = directory.Left(directory.Length() - 1);
    const BLString script =
        directory.IsEmpty()
            ? BLString::Printf("mod:/scripts/game/mission/%s.script", path.mName.Text())
            : BLString::Printf("mod:/scripts/game/mission/%s/%s.script", directory.Text(), path.mName.Text());
    game.LoadMission(script);
    // The map is looked up by bare name, without the subfolder: "camp/one" uses
    // "mod:/Maps/one.z4m". If there is no such file, the map loaded before stays.
    const BLWString map = BLWString::Printf(u"mod:/Maps/%s.z4m", path.mName.ToWide().c_str());
    if (Exists(map)) game.LoadMap(map);
  }
  // Play begins here just for a mission started by script name. The other two branches leave the
  // start to the transport menu or to the campaign's StartMission.
  if (campaignMission == nullptr) {
    game.BeginPlay();
    screens::SetObjectivesMission("");
    screens::SetTipsText(BLWString(u" "));
  }
  if (XGUIMenu* tools = XGUIMenu::IsDestroyed() ? nullptr : XGUIMenu::GetInstance())
    if (XDesktop* desktop = tools->GetDesktop()) desktop->Show(false);
  return true;
}

// Moves the fire cursor off the fires of an object that is going away, so it does not keep the key
// of a fire about to vanish. The object's fires should still be in the scene's map at this point,
// since the search for the next one starts from the cursor's own entry.
void Game::OnObjectRemoved(EGenericObject* object) {
  if (object == nullptr || mFireCursor < 0 || gScene == nullptr) return;
  maptree<int32_t, EFireObject*>& fires = gScene->mFireObjects;
  const int start = mFireCursor;
  auto* cursor = fires.Find(mFireCursor);
  // A fire belongs to the object either by its owner pointer or by being listed among the object's
  // fire children, so both have to be checked.
  const auto belongs = [object](EFireObject* fire) {
    if (fire == nullptr) return false;
    if (fire->mOwner == object) return true;
    for (int i = 0; i < object->mFireChildren.GetCount(); ++i)
      if (object->mFireChildren[i] == fire) return true;
    return false;
  };
  // With fires 4, 7 and 9 and the cursor on 7, a fire 7 of this object moves the cursor to 9. If 9
  // belongs to it as well, the search goes back to the front, to 4.
  if (cursor != nullptr && belongs(cursor->value)) cursor = fires.Next(cursor);
  if (cursor != nullptr && belongs(cursor->value)) cursor = fires.First();
  auto* first = fires.First();
  // Handles running off the end and a key no longer found. With fires 4 and 7 and the cursor on 7,
  // nothing follows 7, so the cursor wraps to 4. If 7 is the only fire, the first key equals the
  // start and the cursor becomes -1.
  if (cursor == nullptr && first != nullptr && first->key != start) cursor = first;
  mFireCursor = cursor != nullptr ? cursor->key : -1;
}

// The mission is asked first, so a refused target leaves the orders, the command and the windows
// untouched and the player can pick another point. A session without a mission accepts any point.
bool Game::SetOrderTarget(const VisVector_cl& point) {
  if (mMission != nullptr && !mMission->OnCheckSendToTarget(&point)) return false;
  mOrderStack.SetPendingTarget(point);
  if (!ParticleManager::IsDestroyed())
    if (ParticleEffect* effect = ParticleManager::GetInstance()->CreateEffect("unitmove_b")) {
      effect->SetPosition(VisVector_cl(point.x, point.y, point.z + 5.0f));
      AddEffect(effect);
    }
  PlaySpawnReply(*this);
  screens::SetCurrentCommand(nullptr);
  screens::CloseBaseWindows();
  screens::SetNavigatorTargetMode(false);
  return true;
}

// Pending orders take precedence: the point becomes their target and the selection is not looked
// at. Without them the point serves the current move or fly command. False means that nothing was
// ordered, or the result of ExecuteCommand is passed on.
bool Game::SendToRadarPoint(const VisVector_cl& point) {
  if (mOrderStack.HasPendingOrders()) {
    screens::SetNavigatorTargetMode(false);
    screens::CloseBaseWindows();
    mOrderStack.SetPendingTarget(point);
    PlaySpawnReply(*this);
    screens::SetCurrentCommand(nullptr);
    return true;
  }
  GameCommandManager* commands = GameCommandManager::GetExisting();
  GameCommand* current = screens::CurrentCommand();
  // Only the move and fly commands take a point from the radar; with any other current command the
  // call ends without effect.
  if (commands == nullptr || current == nullptr ||
      (current != commands->GetMoveCommand() && current != commands->GetFlyCommand()))
    return false;
  if (gScene == nullptr || gScene->GetSelection().GetCount() == 0) return false;
  // The first selected object stands for the whole selection when a free position is sought.
  EGenericObject* first = gScene->GetSelection().GetHead()->value;
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (first == nullptr || router == nullptr) return false;
  VisVector_cl position = point;
  bool found = false;
  // The radius widens only after a failure, so the destination stays as near the chosen point as
  // the search allows. The position is passed in and written by the search, so each try starts
  // again from the original point.
  for (float radius : {200.0f, 1000.0f, 5000.0f}) {
    position = point;
    if (router->FindAvailablePosition(first, position, radius, 8192)) {
      found = true;
      break;
    }
  }
  if (!found) return false;
  // ExecuteCommand is handed no position here, so the target has to be stored before the call.
  screens::SetCommandTargetPosition(position);
  return ExecuteCommand(current, nullptr, -1, true);
}

void Game::ShowMoveEffect() {
  VisVector_cl position;
  if (!screens::CommandTargetPosition(position) || ParticleManager::IsDestroyed()) return;
  // One vehicle is enough: a mixed selection of persons and vehicles shows the vehicle effect, and
  // an empty one the plain effect.
  bool vehicle = false;
  if (gScene != nullptr)
    for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next)
      if (n->value != nullptr && n->value->mType == ACTOR_VEHICLE) vehicle = true;
  if (ParticleEffect* effect = ParticleManager::GetInstance()->CreateEffect(vehicle ? "unitmove_b" : "unitmove")) {
    effect->SetPosition(VisVector_cl(position.x, position.y, position.z + 5.0f));
    AddEffect(effect);
  }
}

}  // namespace VI3
