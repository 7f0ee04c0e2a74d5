/*
 * Connects the scene layer to the parts it cannot call itself: InstallWorldLink fills the shared
 * scene link with functions that ask the game, the running mission, free play, the unit catalogue,
 * the route finder and the editor. Entries that need one of these look it up at each call, so the
 * link can stay as it is while games and missions come and go. While it is missing, commands do
 * nothing, plain queries give a default, and questions that ask a mission for permission are
 * answered with yes. Client events and undo commands change owner with the call.
 */
#include "main/worldlink.h"

#include <cstring>

#include "Game/ecampaign.h"
#include "Game/ecutscene.h"
#include "Game/cameracontrol.h"
#include "Game/emission.h"
#include "Game/eunit.h"
#include "Game/eunitcatalog.h"
#include "Game/freeplayservices.h"
#include "freeplay/freeplaypenalties.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Game/screens.h"
#include "Gui/cvi3infos.h"
#include "Gui/cvi3transevacmenu.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingameservices.h"
#include "Gui/ingamewindows.h"
#include "actions/actioncallback.h"
#include "audio/ahelper.h"
#include "app/registrations/constanttexts.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/console.h"
#include "editor/editor.h"
#include "editor/mappropertiestool.h"
#include "editor/entryexiteditor.h"
#include "editor/tools/patheditor.h"
#include "editor/tools/waitingpointtool.h"
#include "main/gameframework.h"
#include "main/moddatafilelist.h"
#include "net/mpevent.h"
#include "router/eroutefinder.h"
#include "tools/xmessagebox.h"
#include "ui/uimanager.h"
#include "ui/uimousecursor.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/mpscenestateevent.h"
#include "world/prototypeperson.h"
#include "world/scenelink.h"
#include "world/undocommand.h"

namespace {

// -1 marks that there is no game, so a caller can tell that from a game's mode.
int CurrentGameMode() { return gGame != nullptr ? gGame->GetGameMode() : -1; }
bool EditorExists() { return gEditor != nullptr; }
// 0 is the answer without a game too, so it alone does not show that a game runs.
int CurrentPlayerIndex() { return gGame != nullptr ? gGame->GetCurrentPlayerIndex() : 0; }
bool IsFreeplay() { return gGame != nullptr && gGame->IsFreeplay(); }
int FreeplayKind() { return gGame != nullptr ? gGame->GetFreeplayKind() : 0; }
void RouterUpdateObjectTerrain(EActor* actor) {
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->UpdateObjectTerrain(actor);
}
bool EditorLoadMap(const BLWString& fileName) { return gEditor != nullptr && gEditor->LoadMap(fileName); }
bool EditorIsBusy() { return gEditor != nullptr && gEditor->IsPaused(); }
bool EditorAutosaveOn() { return gEditor != nullptr && gEditor->IsAutoSaveOn(); }
bool EditorSaveMap(const BLWString& fileName) { return gEditor != nullptr && gEditor->SaveMap(fileName); }
// The link's display options are the editor's hidden flags; without an editor no flag is set.
unsigned EditorDisplayOptions() { return gEditor != nullptr ? gEditor->GetHiddenFlags() : 0u; }
void EditorBeforeMapClear() {
  if (gEditor != nullptr) gEditor->BeforeMapClear();
}

// The editor's errors: in the log, and in the tool windows' message box while they run.
void EditorMessageBox(const char* text, const char* caption) {
  // Null becomes an empty text for the log, since printing a null pointer with %s is undefined.
  LogPrintf("?%s: %s", caption != nullptr ? caption : "", text != nullptr ? text : "");
  XMessageBox::Tell(text, caption);
}

// The interface's cursor in pixels of the window.
void CursorPosition(float& x, float& y) {
  UIManager* ui = UIManager::GetExisting();
  UIMouseCursor* cursor = ui != nullptr ? ui->GetCursor() : nullptr;
  // Without a cursor x and y keep what the caller put in, so they need a start value before the
  // call.
  if (cursor == nullptr) return;
  int px = 0, py = 0;
  cursor->GetPosition(px, py);
  x = static_cast<float>(px);
  y = static_cast<float>(py);
}

const Timer* StepTimer() { return GetFrameworkTimer(); }

void ModDataFilesFrame() {
  if (ModDataFileList* files = ModDataFileList::GetInstance()) files->Update();
}

// ---------------------------------------------------------------- the game session and the mission

int StepCounter() { return gGame != nullptr ? gGame->GetStepCounter() : 0; }
// Game time per step: waits, traffic lights, burning and path motion follow
// the game's steps, at every game speed and on a slowed client alike.
float StepLength() { return gGame != nullptr ? static_cast<float>(gGame->GetStepLength()) : 0.05f; }

// The event is handed over with the call: the game takes it, or it is deleted here when there is
// no game. The caller must not use or delete it afterwards.
void QueueEventForClients(MPEvent* event) {
  if (gGame != nullptr)
    gGame->QueueEventForClients(event);
  else
    delete event;
}
void QueueSelectionForServer(const int* ids, int count) {
  if (gGame != nullptr) gGame->QueueEventForServer(new MPSelectionChangedEvent(ids, count));
}
void QueueWeatherChange(const BLWString& name) {
  if (gGame != nullptr) gGame->QueueEventForClients(new MPChangeWeatherEvent(name));
}
void ResetFireCursor() {
  if (gGame != nullptr) gGame->ResetFireCursor();
}
void SessionObjectRemoved(EGenericObject* object) {
  if (gGame != nullptr) gGame->OnObjectRemoved(object);
}
// Paused without orders, or a cutscene runs.
bool IsGameFrozen() {
  if (gGame == nullptr) return false;
  // A pause alone does not freeze the game: while orders are allowed during the pause, only a
  // running cutscene does.
  if (gGame->IsPaused() && !gGame->AreOrdersAllowedWhilePaused()) return true;
  EMission* mission = gGame->GetMission();
  return mission != nullptr && mission->IsCutSceneRunning();
}
void AddCommandStatistic(int player, int statistic) {
  if (gGame != nullptr) gGame->AddCommandStatistic(player, statistic);
}
// A unit's voice: its gender's voice set and its reply number.
void PlaySelectReply(EGenericObject* object) {
  if (gGame == nullptr || object == nullptr) return;
  // A number below 0 means no voice. It starts at -1, so an object that is neither a person nor a
  // vehicle stays silent, and so does a unit whose own number is negative.
  int gender = 0, number = -1;
  if (object->mType == ACTOR_PERSON) {
    auto* person = static_cast<EPerson*>(object);
    // The category is checked before the cast, because only a prototype of the persons category is
    // read as a PrototypePerson; with another one or none the gender stays 0.
    if (person->mPrototype != nullptr && person->mPrototype->mCategory == Prototype::kPersons)
      gender = static_cast<const PrototypePerson*>(person->mPrototype)->mGender;
    number = person->GetVoiceNumber();
  } else if (object->mType == ACTOR_VEHICLE) {
    gender = static_cast<EVehicle*>(object)->mGender;
    number = static_cast<EVehicle*>(object)->mSound;
  }
  if (number < 0) return;
  gGame->GetCommandVoices().PlayCommandReply(BLWString(u"select"), BLString(VI3::Game::GetGenderName(gender)).ToWide(),
                                             number);
}

GameCommand* FindCommand(const char* name) {
  GameCommandManager* commands = GameCommandManager::GetExisting();
  // The name is checked before a BLString is made from it. Without a name or a manager the answer
  // is null, which CommandCheckTarget and the two push functions accept as no command.
  return commands != nullptr && name != nullptr ? commands->FindCommand(BLString(name)) : nullptr;
}
// This and CommandGroupOf need a real command, as neither checks for null.
const char* CommandName(const GameCommand* command) { return command->GetName().Text(); }
int CommandGroupOf(const GameCommand* command) { return command->GetGroup(); }

void MissionCounter(const char* name, int amount) {
  if (EMission* mission = GetRunningMission()) mission->IncCounter(BLString(name), amount);
}
// Without a mission nothing forbids the explosion, so the answer is true. The other hooks that ask
// a mission for permission, such as those for burning, hits and selection, follow the same rule.
bool MissionAllowsExplosion(EGenericObject* object) {
  EMission* mission = GetRunningMission();
  return mission == nullptr || mission->OnExplode(object);
}
void MissionFullburned(EGenericObject* object) {
  if (EMission* mission = GetRunningMission()) mission->OnObjectFullburned(object);
}
// The mission's contact hook takes a second party; none is known here, so null is passed, and the
// unnamed number is dropped.
void MissionContact(EGenericObject* object, int, const VisVector_cl& point, float strength) {
  if (EMission* mission = GetRunningMission()) mission->OnContact(object, nullptr, point, strength);
}
// The return value tells whether there was a mission to ask; on false, value is left as it was. A
// counter that stands at 0 gives true and 0.
bool MissionCounterValue(const char* name, int* value) {
  EMission* mission = GetRunningMission();
  if (mission == nullptr) return false;
  *value = mission->GetCounter(BLString(name));
  return true;
}
void MissionPhysicsEvent(EGenericObject* object) {
  if (EMission* mission = GetRunningMission()) mission->OnPhysicsEvent(object);
}
void MissionStartPhysicsMovement(EGenericObject* object) {
  if (EMission* mission = GetRunningMission()) mission->OnStartPhysicsMovement(object);
}
// The link names the object first and the path second, the mission's hook the other way round. 0
// is the answer without a mission.
int MissionPathFinished(EGenericObject* object, EPath* path) {
  EMission* mission = GetRunningMission();
  return mission != nullptr ? mission->OnPathFinished(path, object) : 0;
}
int MissionCheckMoveCollision(EGenericObject* object, EActor* obstacle) {
  EMission* mission = GetRunningMission();
  return mission != nullptr ? mission->OnCheckMoveCollision(object, obstacle) : 0;
}
void MissionHeliReachedFollowTarget(EGenericObject* heli, EGenericObject* target) {
  if (EMission* mission = GetRunningMission()) mission->OnHeliHasReachedFollowTarget(heli, target);
}
bool MissionRedirectVehicle(EPerson* person, EVehicle* vehicle) {
  EMission* mission = GetRunningMission();
  return mission == nullptr || mission->OnRedirectVehicle(person, vehicle);
}
// The action hooks: the mission's record of an action holds the owner and
// the eight parameter words as they are, so that a word pointing into the
// running action reaches the script unchanged.
MissionActionInfo ToMissionInfo(const ActionCallback* callback) {
  MissionActionInfo info;
  if (callback == nullptr) return info;
  info.owner = callback->Owner;
  // The bytes are copied, not converted, so each word arrives bit for bit. The size comes from the
  // mission's side, so its words must not be wider than the action's, and its array must hold at
  // least kParameterCount of them.
  for (int i = 0; i < ActionCallback::kParameterCount; ++i)
    std::memcpy(&info.parameters[i], &callback->Parameters[i], sizeof info.parameters[i]);
  return info;
}
// The hook gets a record built for this call: a change to a word in it does not come back to the
// action, while a change made through a pointer in such a word does. Without a mission the answer
// is 0.
int MissionPreAction(const char* className, ActionCallback* callback) {
  EMission* mission = GetRunningMission();
  return mission != nullptr ? mission->OnPreAction(className, ToMissionInfo(callback)) : 0;
}
int MissionPostAction(const char* className, ActionCallback* callback) {
  EMission* mission = GetRunningMission();
  return mission != nullptr ? mission->OnPostAction(className, ToMissionInfo(callback)) : 0;
}
void MissionAbortAction(const char* className, ActionCallback* callback) {
  if (EMission* mission = GetRunningMission()) mission->OnAbortAction(className, ToMissionInfo(callback));
}
// Without a command no target fits, so the answer is false, the opposite of the mission's
// permission questions. Callers can pass on what FindCommand returned without a check of their
// own.
bool CommandCheckTarget(GameCommand* command, EGenericObject* caller, EActor* target, int child) {
  return command != nullptr && command->CheckTarget(caller, target, child);
}
void CommandPushActions(GameCommand* command, EGenericObject* caller, EActor* target, int child) {
  if (command != nullptr) command->PushActions(caller, target, child);
}
void CommandPushActionsWithPosition(GameCommand* command, EGenericObject* caller, const VisVector_cl& position) {
  if (command != nullptr) command->PushActionsWithPosition(caller, position);
}
// A hint in the ticker of the unit's player and, outside multiplayer games,
// its voice sample.
void PlayerHint(EGenericObject* unit, const char* textId) {
  if (textId == nullptr || textId[0] == '\0') return;
  const int player = unit != nullptr ? unit->mPlayer : -1;
  screens::AddTickerMessage(textId, 1.0f, 1.0f, 1.0f, player);
  // The ticker line comes first, so a multiplayer game still shows the hint and leaves out only
  // the sample.
  if (GetSceneLink().IsMultiplayer()) return;
  // The text id doubles as the file name: an id of HINT_WATER plays
  // mod:Audio/FX/Voices/Hints/HINT_WATER.wav. Without a sound helper only the text appears.
  if (AHelper* sound = AHelper::GetExisting())
    sound->PlaySample(BLString::Printf("mod:Audio/FX/Voices/Hints/%s.wav", textId).ToWide(), false);
}
bool HasMission() { return GetRunningMission() != nullptr; }
bool MissionUnitSelected(EGenericObject* object) {
  EMission* mission = GetRunningMission();
  return mission == nullptr || mission->OnUnitSelected(object);
}
void MissionCameraFlightDone() {
  if (EMission* mission = GetRunningMission()) mission->OnCameraTransitionFinished();
}
// An actor that a trigger of the name admits.
void MissionTrigger(const char* name, EActor* actor) {
  if (EMission* mission = GetRunningMission()) mission->OnTrigger(name, actor);
}
// The running mission's cutscene, once per frame.
void MissionCutsceneFrame() {
  EMission* mission = GetRunningMission();
  if (mission != nullptr && mission->GetCutScene() != nullptr) mission->GetCutScene()->Update();
}

// ---- vehicles
// The catalogue's speed of the unit that names the prototype; 0 for a
// prototype no unit names, so that the vehicle keeps its own speed value.
float UnitSpeed(const BLWString& prototypeFile) {
  // The catalogue is asked for the unit before the speed, so 0 stands for an unknown prototype
  // whatever GetVehicleSpeed would give for it.
  if (gUnitCatalog == nullptr || gUnitCatalog->FindVehicleByPrototype(prototypeFile) == nullptr) return 0.0f;
  return gUnitCatalog->GetVehicleSpeed(prototypeFile);
}
void MissionVehicleDestroyed(EGenericObject* vehicle) {
  EMission* mission = GetRunningMission();
  // The type check comes before the cast, since reading another kind of object as an EVehicle
  // would be undefined behaviour. Such objects are ignored, not reported.
  if (mission != nullptr && vehicle != nullptr && vehicle->mType == ACTOR_VEHICLE)
    mission->OnVehicleDestroyed(static_cast<EVehicle*>(vehicle));
}
// Free play's controller is the running mission of a free play.
void FreeplayVehicleHit(EGenericObject* vehicle, EActor* source, int kind) {
  // The call ends here without a game, outside free play, without an object, or for an object that
  // is no vehicle. What passes goes on to the service as a generic object, without a cast.
  if (gGame == nullptr || !gGame->IsFreeplay() || vehicle == nullptr || vehicle->mType != ACTOR_VEHICLE) return;
  const FreeplayServices& freeplay = GetFreeplayServices();
  EMission* controller = gGame->GetMission();
  // Both sides can be missing: the free-play entry may not be set, and the game may have no
  // mission at the moment.
  if (freeplay.vehicleHit != nullptr && controller != nullptr) freeplay.vehicleHit(controller, vehicle, source, kind);
}
void FreeplayAnnounceIncident(int runId, const VisVector_cl& position) {
  // Outside free play the announcement is dropped even if a mission runs, since GetMission would
  // then give a mission that is no free-play controller.
  if (gGame == nullptr || !gGame->IsFreeplay()) return;
  const FreeplayServices& freeplay = GetFreeplayServices();
  EMission* controller = gGame->GetMission();
  if (freeplay.announceIncident != nullptr && controller != nullptr)
    freeplay.announceIncident(controller, runId, position);
}
// A client's shown value moves toward the host's by the share of the network tick gone.
float InterpolateToward(float shown, float received) {
  // Without a game there is no tick to interpolate over, so the received value is taken at once.
  return gGame != nullptr ? gGame->ClientInterpolate(shown, received) : received;
}
void MissionLFExtinguish(const VisVector_cl& point, float radius) {
  if (EMission* mission = GetRunningMission()) mission->OnLFExtinguish(point, radius);
}
void MissionSquadVehicleArrived(EGenericObject* vehicle) {
  EMission* mission = GetRunningMission();
  if (mission != nullptr && vehicle != nullptr && vehicle->mType == ACTOR_VEHICLE)
    mission->OnSquadVehicleArrived(static_cast<EVehicle*>(vehicle));
}
void MissionSquadArrived(EGenericObject* person) {
  EMission* mission = GetRunningMission();
  if (mission != nullptr && person != nullptr && person->mType == ACTOR_PERSON)
    mission->OnSquadArrived(static_cast<EPerson*>(person));
}
// The unit's prototypes for its upgrade level.
bool UnitPrototypes(const BLWString& unitName, BLWString& prototype, BLWString& second) {
  const EUnit* unit = gUnitCatalog != nullptr ? gUnitCatalog->FindUnitName(unitName) : nullptr;
  // On false both outputs keep their old values, so the caller must check the result before using
  // them.
  if (unit == nullptr) return false;
  // A unit that was found proves that the catalogue exists, so it is used here without a new
  // check.
  const EUnitLevel& level = gUnitCatalog->GetUnitPrototype(unit);
  prototype = level.prototype;
  second = level.alternative;
  return true;
}
// The camera that jumps along with the object stops at it.
void CameraStopFollowing(EGenericObject* object) {
  // The camera is released only when its jump target is this very object, so the call for another
  // object leaves the following as it is.
  if (gGame == nullptr || object == nullptr || gGame->GetJumpTarget() != object->mID) return;
  CameraControl& control = GetCameraControl();
  control.followingVehicle = false;
  control.followingIdleVehicle = false;
}
// The running mission's cutscene shakes the camera (the clients' too on a host).
void CameraShake(float seconds, float strength) {
  EMission* mission = GetRunningMission();
  if (mission != nullptr && mission->GetCutScene() != nullptr) mission->GetCutScene()->StartCamShake(seconds, strength, false);
}
float CameraShakeDraw() {
  EMission* mission = GetRunningMission();
  // The draw is 0 without a mission or a cutscene, so a caller can use the value without asking
  // first.
  return mission != nullptr && mission->GetCutScene() != nullptr ? mission->GetCutScene()->DrawShakeUnit() : 0.0f;
}

// The game camera's scroll speed (the frame smoothing's mode 2 asks for it).
float CameraScrollSpeed() { return gGame != nullptr ? gGame->GetScrollVelocity().GetLength() : 0.0f; }

// This and the three functions below give false both when there is no game and when the game's own
// call does, so the caller cannot tell the two apart.
bool WriteGameClock(Archive& archive) { return gGame != nullptr && gGame->WriteClock(archive); }
bool ReadGameClock(Archive& archive) { return gGame != nullptr && gGame->ReadClock(archive); }
bool WriteGameBlock(Archive& archive) { return gGame != nullptr && gGame->SerializeTo(archive); }
bool ReadGameBlock(Archive& archive) { return gGame != nullptr && gGame->SerializeFrom(archive); }

// Writes into the link that InstallWorldLink is filling. It neither clears nor replaces the table,
// so entries set before the call stay unless they are set again here.
void InstallSessionLink(SceneLink& link) {
  link.cameraScrollSpeed = CameraScrollSpeed;
  link.writeGameClock = WriteGameClock;
  link.readGameClock = ReadGameClock;
  link.writeGameBlock = WriteGameBlock;
  link.readGameBlock = ReadGameBlock;
  link.stepCounter = StepCounter;
  link.stepLength = StepLength;
  link.loadingProgress = screens::SetLoadingProgress;
  link.queueEventForClients = QueueEventForClients;
  link.queueSelectionForServer = QueueSelectionForServer;
  link.queueWeatherChange = QueueWeatherChange;
  link.resetFireCursor = ResetFireCursor;
  link.onObjectRemoved = SessionObjectRemoved;
  link.isGameFrozen = IsGameFrozen;
  link.addCommandStatistic = AddCommandStatistic;
  link.playSelectReply = PlaySelectReply;
  link.findCommand = FindCommand;
  link.commandName = CommandName;
  link.commandGroup = CommandGroupOf;
  link.missionCounter = MissionCounter;
  link.missionAllowsExplosion = MissionAllowsExplosion;
  link.missionFullburned = MissionFullburned;
  // An explosion ends in the destroyed model: the mission hears of it as of a burnt-out object.
  link.missionExploded = MissionFullburned;
  link.missionContact = MissionContact;
  link.missionCounterValue = MissionCounterValue;
  link.missionPhysicsEvent = MissionPhysicsEvent;
  link.missionStartPhysicsMovement = MissionStartPhysicsMovement;
  link.missionPathFinished = MissionPathFinished;
  link.missionCheckMoveCollision = MissionCheckMoveCollision;
  link.missionHeliReachedFollowTarget = MissionHeliReachedFollowTarget;
  link.missionRedirectVehicle = MissionRedirectVehicle;
  link.onPreAction = MissionPreAction;
  link.onPostAction = MissionPostAction;
  link.onAbortAction = MissionAbortAction;
  link.commandCheckTarget = CommandCheckTarget;
  link.commandPushActions = CommandPushActions;
  link.commandPushActionsWithPosition = CommandPushActionsWithPosition;
  link.playerHint = PlayerHint;
  link.hasMission = HasMission;
  link.missionUnitSelected = MissionUnitSelected;
  link.missionCameraFlightDone = MissionCameraFlightDone;
  link.missionCutsceneFrame = MissionCutsceneFrame;
  link.missionTrigger = MissionTrigger;
  link.unitSpeed = UnitSpeed;
  link.missionVehicleDestroyed = MissionVehicleDestroyed;
  link.freeplayVehicleHit = FreeplayVehicleHit;
  link.freeplayAnnounceIncident = FreeplayAnnounceIncident;
  link.freeplayPenalizeInnocentKilled = FreeplayPenalizeInnocentKilled;
  link.freeplayPenalizeInnocentWounded = FreeplayPenalizeInnocentWounded;
  link.freeplayApplyCivilInjuredPenalty = FreeplayApplyCivilInjuredPenalty;
  link.freeplayRecordBlockedSpawn = FreeplayRecordBlockedSpawn;
  link.cameraStopFollowing = CameraStopFollowing;
  link.cameraShake = CameraShake;
  link.cameraShakeDraw = CameraShakeDraw;
  link.interpolateToward = InterpolateToward;
  link.missionLFExtinguish = MissionLFExtinguish;
  link.missionSquadVehicleArrived = MissionSquadVehicleArrived;
  link.missionSquadArrived = MissionSquadArrived;
  link.unitPrototypes = UnitPrototypes;
  // The transport vehicle takes the squad of the transport-aid menu.
  link.transEvacMenu = []() -> const TransEvacLoad* {
    CVi3TransevacMenu* menu = ingame::TransevacMenu();
    // The pointer leads to the load that the menu hands out by reference, not to a copy made here,
    // so it should be used at once and not kept beyond the menu. Null means that there is no menu.
    return menu != nullptr ? &menu->GetLoad() : nullptr;
  };
  // The menu is looked up anew here, since it may have gone after the load was read.
  link.clearTransEvacMenu = [] {
    if (CVi3TransevacMenu* menu = ingame::TransevacMenu()) menu->ResetChosen();
  };
}

// The history owns what it takes; without an editor the command goes.
void EditorPushUndo(UndoCommand* command) {
  if (gEditor != nullptr)
    gEditor->RecordUndo(command);
  else
    delete command;
}
// Without an editor there is no history to purge, as EditorPushUndo has deleted each command at
// once.
void EditorPurgeUndo(const void* target) {
  if (gEditor != nullptr) gEditor->GetUndoHistory().Purge(target);
}
// A waiting point's own undo shows in the waiting-point editor while that is up.
void EditorRefreshWaitingPoint(WaitingPoint*) {
  // The point itself is not used: the tool refreshes what it shows, and only while it is shown.
  WaitingPointTool* tool = gEditor != nullptr ? gEditor->GetWaitingPointTool() : nullptr;
  if (tool != nullptr && tool->IsShown()) tool->Refresh();
}
void EditorToolListAdd(EActor* actor) {
  if (gEditor != nullptr) gEditor->AddToToolList(actor);
}
// A removed element leaves its tool's list.
void EditorActorAdded(EActor* actor) {
  if (gEditor != nullptr) gEditor->OnActorAdded(actor);
}
void EditorActorRemoved(EActor* actor) {
  if (gEditor != nullptr) gEditor->OnActorRemoved(actor);
}
// Lines go to the drawing function directly, so this entry works without an editor in spite of its
// name.
void EditorDrawLine(const VisVector_cl& start, const VisVector_cl& end, int red, int green, int blue, float width) {
  DrawLine3D(start, end, red, green, blue, width);
}
// ---- persons
EPerson* AsPerson(EGenericObject* object) {
  // Checks and casts in one step, so a null result covers both a missing object and one that is no
  // person. The person hooks below rely on it before they call the mission.
  return object != nullptr && object->mType == ACTOR_PERSON ? static_cast<EPerson*>(object) : nullptr;
}
void MissionPersonInjured(EGenericObject* person) {
  EMission* mission = GetRunningMission();
  if (mission != nullptr && AsPerson(person) != nullptr) mission->OnPersonInjured(AsPerson(person));
}
void MissionPersonKilled(EGenericObject* person) {
  EMission* mission = GetRunningMission();
  if (mission != nullptr && AsPerson(person) != nullptr) mission->OnPersonKilled(AsPerson(person));
}
void MissionStretcherCreated(EGenericObject* object) {
  if (EMission* mission = GetRunningMission()) mission->OnStretcherCreated(object);
}
void MissionPersonArrived(EGenericObject* person, const char* path) {
  EMission* mission = GetRunningMission();
  // A null path also ends the call, so the mission's hook gets a name it can read.
  if (mission != nullptr && AsPerson(person) != nullptr && path != nullptr)
    mission->OnPersonArrived(AsPerson(person), path);
}
void MissionVehicleArrived(EGenericObject* vehicle, const char* path) {
  EMission* mission = GetRunningMission();
  if (mission != nullptr && vehicle != nullptr && vehicle->mType == ACTOR_VEHICLE && path != nullptr)
    mission->OnVehicleArrived(static_cast<EVehicle*>(vehicle), path);
}
void MissionGangsterWarning(EGenericObject* gangster) {
  EMission* mission = GetRunningMission();
  if (mission != nullptr && AsPerson(gangster) != nullptr) mission->OnGangsterWarning(AsPerson(gangster));
}
// Asks only about the cutscene; IsGameFrozen also counts a pause without orders.
bool MissionCutsceneRunning() {
  EMission* mission = GetRunningMission();
  return mission != nullptr && mission->IsCutSceneRunning();
}
int PlayScream(const char* reason, const char* voice, int number, const VisVector_cl& position) {
  if (gGame == nullptr) return 0;
  const float at[3] = {position.x, position.y, position.z};
  return gGame->GetScreamVoices().PlayReasonSample(BLString(reason).ToWide(), BLString(voice).ToWide(), number, at);
}
int FireCyclePhase() {
  ConfigVar* steps =
      ConfigVarManager::GetInstance() != nullptr ? ConfigVarManager::GetInstance()->Find("z4_firesteps") : nullptr;
  // A missing variable or a value of 0 or less gives a cycle of 5, which also keeps the modulo
  // below from dividing by 0.
  const int cycle = steps != nullptr && steps->GetInt() > 0 ? steps->GetInt() : 5;
  // With a cycle of 5, step 23 gives phase 3 and step 25 gives phase 0, so the phase runs from 0
  // to 4.
  return gGame != nullptr ? gGame->GetStepCounter() % cycle : 0;
}
// The campaign's upgrade level of the personnel unit that the prototype spawns; 0 for none.
int UnitUpgradeLevel(const BLWString& prototypeFile) {
  const EUnit* unit = gUnitCatalog != nullptr ? gUnitCatalog->FindPersonnelByPrototype(prototypeFile) : nullptr;
  // IsDestroyed is asked before GetInstance, so that a late call during the shutdown does not
  // reach for a campaign that has been taken down.
  ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
  return unit != nullptr && campaign != nullptr ? campaign->GetUnitUpgradeLevel(unit->name) : 0;
}

// ---- fire and energy
bool MissionStartBurning(EGenericObject* owner) {
  EMission* mission = GetRunningMission();
  return mission == nullptr || mission->OnStartBurning(owner);
}
bool MissionStopBurning(EGenericObject* owner) {
  EMission* mission = GetRunningMission();
  return mission == nullptr || mission->OnStopBurning(owner);
}
// The game clock: the time of the running step's start.
float GameTime() {
  if (gGame == nullptr) return 0.0f;
  ConfigVar* ticks = ConfigVarManager::GetInstance() != nullptr ? ConfigVarManager::GetInstance()->Find("z4_tickspersecond")
                                                                : nullptr;
  // The default of 20 steps a second matches the 0.05 seconds that StepLength gives without a
  // game. A value of 0 or less is replaced too, as the number is the divisor below.
  const int perSecond = ticks != nullptr && ticks->GetInt() > 0 ? ticks->GetInt() : 20;
  // Both numbers become floats first, or whole-number division would cut the fraction: step 50 at
  // 20 steps a second is 2.5 seconds, not 2.
  return float(gGame->GetStepCounter()) / float(perSecond);
}
bool EditorFireDialogShown() { return gEditor != nullptr && gEditor->IsFireDialogShown(); }
// The path tool draws the paths while its dialog is shown.
bool EditorGetMapTime(int32_t out[3]) { return gEditor != nullptr && gEditor->GetMapTime(out); }
void EditorSetMapTime(const int32_t time[3]) {
  if (gEditor != nullptr) gEditor->TakeSceneTime(time);
}
void EditorResetMaterials() {
  if (gEditor != nullptr) gEditor->ResetMaterials();
}
void EditorConditionsRead() {
  if (gEditor != nullptr) gEditor->RefreshConditions();
}
// The editor, its path editor and the shown dialog are checked in this order, because each can
// only be asked once the one before it is there.
bool EditorPathToolShown() { return gEditor != nullptr && gEditor->GetPathEditor() != nullptr && gEditor->GetPathEditor()->IsShown(); }
bool EditorVoiceEditorShown() {
  // The tool is found by its file name, and the dynamic cast gives null if nothing was found or
  // the tool is of another class, so both cases end in false.
  auto* properties = gEditor != nullptr ? dynamic_cast<MapPropertiesTool*>(gEditor->FindTool("mapprops.xml")) : nullptr;
  return properties != nullptr && properties->IsVoiceEditorShown();
}
// A free fire read from a map joins the fire-object tool's list.
void EditorAddFireObject(EFireObject* fire) {
  if (gEditor != nullptr) gEditor->AddFireObject(fire);
}

// The shooting action's mission hooks.
bool MissionHit(EGenericObject* shooter, EGenericObject* hit, const VisVector_cl* point) {
  EMission* mission = GetRunningMission();
  return mission == nullptr || mission->OnHit(shooter, hit, point);
}
void MissionDummyRifleShoot(EGenericObject* shooter, EGenericObject* target) {
  if (EMission* mission = GetRunningMission()) mission->OnDummyRifleShoot(shooter, target);
}
void MissionActionTag(const char* tag) {
  if (EMission* mission = GetRunningMission()) mission->OnActionTag(tag);
}
void MissionLoadUp(EGenericObject* object) {
  if (EMission* mission = GetRunningMission()) mission->OnLoadUp(object);
}
void MissionTreeChopped(EGenericObject* tree) {
  if (EMission* mission = GetRunningMission()) mission->OnTreeChopped(tree);
}
void MissionTreeLogCreated(EGenericObject* log) {
  if (EMission* mission = GetRunningMission()) mission->OnTreeLogCreated(log);
}
bool MissionHalt(EPerson* person, EGenericObject* object) {
  EMission* mission = GetRunningMission();
  return mission == nullptr || mission->OnHalt(person, object);
}
void MissionStartPull(EGenericObject* object) {
  if (EMission* mission = GetRunningMission()) mission->OnStartPull(object);
}
void MissionStartLiftWithCrane(EGenericObject* object) {
  if (EMission* mission = GetRunningMission()) mission->OnStartLiftWithCrane(object);
}
void MissionVehicleStolen(EVehicle* vehicle) {
  if (EMission* mission = GetRunningMission()) mission->OnVehicleStolen(vehicle);
}
// An object that leaves the scene (a unit sent home among them).
void MissionObjectRemoved(EGenericObject* object) {
  // The mission hears of the removal under another name, OnMissionLeft. SessionObjectRemoved tells
  // the game of a removed object through a separate entry.
  if (EMission* mission = GetRunningMission()) mission->OnMissionLeft(object);
}
// Shows the same kind of ticker line as PlayerHint but plays no sample. Null and empty texts are
// dropped, so no blank line reaches the ticker, and without a unit the player is -1.
void TickerMessageToPlayer(EGenericObject* unit, const char* text) {
  if (text == nullptr || text[0] == '\0') return;
  screens::AddTickerMessage(text, 1.0f, 1.0f, 1.0f, unit != nullptr ? unit->mPlayer : -1);
}

}  // namespace

// Fills the shared link in place, so the order matters where an entry is set twice: what is
// assigned after FillIngameSceneLink replaces what that call wrote, and what is assigned before it
// can be replaced by it. A wrapper defined above takes effect only through its entry here or in
// InstallSessionLink.
void InstallWorldLink() {
  SceneLink& link = GetSceneLink();
  link.gameMode = CurrentGameMode;
  link.isMultiplayerMode = &VI3::Game::IsMultiplayerMode;
  link.isServerMode = &VI3::Game::IsServerMode;
  link.isServerSessionMode = &VI3::Game::IsServerSessionMode;
  link.isClientMode = &VI3::Game::IsClientMode;
  link.isClientMatchMode = &VI3::Game::IsClientMatchMode;
  link.isReplicaMode = &VI3::Game::IsReplicaMode;
  link.currentPlayerIndex = CurrentPlayerIndex;
  link.editorExists = EditorExists;
  link.editorLoadMap = EditorLoadMap;
  link.editorBeforeMapClear = EditorBeforeMapClear;
  link.isEditorBusy = EditorIsBusy;
  link.editorAutosaveOn = EditorAutosaveOn;
  link.editorSaveMap = EditorSaveMap;
  link.editorDisplayOptions = EditorDisplayOptions;
  link.editorMessageBox = EditorMessageBox;
  link.cursorPosition = CursorPosition;
  link.stepTimer = StepTimer;
  link.modDataFilesFrame = ModDataFilesFrame;
  link.isFreeplay = IsFreeplay;
  link.freeplayKind = FreeplayKind;
  link.routerUpdateObjectTerrain = RouterUpdateObjectTerrain;
  InstallSessionLink(link);
  link.editorPushUndo = EditorPushUndo;
  link.editorPurgeUndo = EditorPurgeUndo;
  link.editorToolListAdd = EditorToolListAdd;
  link.editorRefreshWaitingPoint = EditorRefreshWaitingPoint;
  link.editorActorAdded = EditorActorAdded;
  link.editorActorRemoved = EditorActorRemoved;
  link.drawLine3D = EditorDrawLine;
  link.drawCircle3D = DrawCircle3D;
  // ---- persons
  link.missionPersonInjured = MissionPersonInjured;
  link.missionPersonKilled = MissionPersonKilled;
  link.missionStretcherCreated = MissionStretcherCreated;
  link.missionPersonArrived = MissionPersonArrived;
  link.missionVehicleArrived = MissionVehicleArrived;
  link.missionGangsterWarning = MissionGangsterWarning;
  link.missionCutsceneRunning = MissionCutsceneRunning;
  link.voiceName = constanttexts::GenderName;
  link.playReasonSample = PlayScream;
  link.fireCyclePhase = FireCyclePhase;
  link.unitUpgradeLevel = UnitUpgradeLevel;
  link.showObjectInfo = CVi3Infos::ShowObjectInfo;
  // Three entries report a removed object to different listeners: this one to the interface,
  // onObjectRemoved to the game session and missionObjectRemoved to the mission.
  link.interfaceObjectRemoved = OnObjectRemoved;
  FillIngameSceneLink(link);
  EPerson::InstallCommands();
  link.missionStartBurning = MissionStartBurning;
  link.missionStopBurning = MissionStopBurning;
  link.gameTime = GameTime;
  link.editorFireDialogShown = EditorFireDialogShown;
  link.editorAddFireObject = EditorAddFireObject;
  link.editorPathToolShown = EditorPathToolShown;
  link.editorVoiceEditorShown = EditorVoiceEditorShown;
  link.editorGetMapTime = EditorGetMapTime;
  link.editorSetMapTime = EditorSetMapTime;
  link.editorConditionsRead = EditorConditionsRead;
  link.editorResetMaterials = EditorResetMaterials;
  link.vehicleTypeName = &EntryExitEditor::GetVehicleTypeName;
  EScene::InstallCommands();
  EPrototypeManager::InstallCommands();
  link.missionHit = MissionHit;
  link.missionDummyRifleShoot = MissionDummyRifleShoot;
  link.missionActionTag = MissionActionTag;
  link.missionLoadUp = MissionLoadUp;
  link.missionTreeChopped = MissionTreeChopped;
  link.missionTreeLogCreated = MissionTreeLogCreated;
  link.missionObjectRemoved = MissionObjectRemoved;
  link.tickerMessageToPlayer = TickerMessageToPlayer;
  link.missionHalt = MissionHalt;
  link.missionStartPull = MissionStartPull;
  link.missionStartLiftWithCrane = MissionStartLiftWithCrane;
  link.missionVehicleStolen = MissionVehicleStolen;
}
