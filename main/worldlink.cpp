#include "main/worldlink.h"

#include "baselib/console/console.h"

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Gui/cvi3infos.h"
#include "app/registrations/constanttexts.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "editor/editor.h"
#include "main/gameframework.h"
#include "main/moddatafilelist.h"
#include "router/eroutefinder.h"
#include "tools/xmessagebox.h"
#include "ui/uimanager.h"
#include "units/eperson.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenelink.h"
#include "world/undocommand.h"

namespace {

int CurrentGameMode() { return gGame != nullptr ? gGame->GetGameMode() : -1; }
bool EditorExists() { return gEditor != nullptr; }
int CurrentPlayerIndex() { return gGame != nullptr ? gGame->GetLocalPlayerIndex() : 0; }
int StepCounter() { return gGame != nullptr ? gGame->GetStepCounter() : 0; }
float StepLength() { return gGame != nullptr ? float(gGame->GetStepLength()) : 0.05f; }

GameCommand* FindCommand(const char* name) {
  GameCommandManager* commands = GameCommandManager::GetInstance();
  return commands != nullptr && name != nullptr ? commands->FindCommand(BLString(name)) : nullptr;
}
const char* CommandName(const GameCommand* command) { return command->GetName().Text(); }
int CommandGroup(const GameCommand* command) { return command->GetGroup(); }

void MissionCounter(const char* name, int amount) {
  if (gMission != nullptr) gMission->IncCounter(BLString(name), amount);
}
bool MissionAllowsExplosion(EGenericObject* object) { return gMission == nullptr || gMission->OnExplode(object); }
void MissionExploded(EGenericObject* object) {
  if (gMission != nullptr) gMission->OnExploded(object);
}
void MissionObjectRemoved(EGenericObject* object) {
  if (gMission != nullptr) gMission->OnObjectRemoved(object);
}
void MissionFullburned(EGenericObject* object) {
  if (gMission != nullptr) gMission->OnObjectFullburned(object);
}
void MissionContact(EGenericObject* object, int otherType, const VisVector_cl& point, float strength) {
  if (gMission != nullptr) gMission->OnContact(object, otherType, point, strength);
}

bool MissionCounterValue(const char* name, int* value) {
  if (gMission == nullptr) return false;
  *value = gMission->GetCounter(BLString(name));
  return true;
}
bool HasMission() { return gMission != nullptr; }
bool MissionUnitSelected(EGenericObject* object) { return gMission == nullptr || gMission->OnUnitSelected(object); }
void MissionCameraFlightDone() {
  if (gMission != nullptr) gMission->OnCameraTransitionFinished();
}
bool IsFreeplay() { return gGame != nullptr && gGame->IsFreeplay(); }
int FreeplayKind() { return gGame != nullptr ? gGame->GetFreeplayKind() : 0; }
void RouterUpdateObjectTerrain(EActor* actor) {
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->UpdateObjectTerrain(actor);
}

bool EditorLoadMap(const BLWString& fileName) { return gEditor != nullptr && gEditor->LoadMap(fileName); }

// The editor's errors: in the log, and in the tool windows' message box while they run.
void EditorMessageBox(const char* text, const char* caption) {
  LogPrintf("?%s: %s", caption != nullptr ? caption : "", text != nullptr ? text : "");
  XMessageBox::Tell(text, caption);
}

void CursorPosition(float& x, float& y) {
  if (UIManager* ui = UIManager::GetExisting()) ui->GetCursorPosition(x, y);
}

const Timer* StepTimer() { return GetFrameworkTimer(); }

void ModDataFilesFrame() {
  if (ModDataFileList* files = ModDataFileList::GetInstance()) files->Update();
}

void MissionTrigger(const char* name, EActor* actor) {
  if (gMission != nullptr) gMission->OnTrigger(name, actor);
}
// The history owns what it takes; without an editor the command goes.
void EditorPushUndo(UndoCommand* command) {
  if (gEditor != nullptr)
    gEditor->GetUndoHistory().AddCommand(command, true);
  else
    delete command;
}
void EditorPurgeUndo(const void* target) {
  if (gEditor != nullptr) gEditor->GetUndoHistory().Purge(target);
}
void EditorToolListAdd(EActor* actor) {
  if (gEditor != nullptr) gEditor->GetToolLists().Add(actor);
}
// A removed element leaves its tool's list.
void EditorActorRemoved(EActor* actor) {
  if (gEditor != nullptr) gEditor->GetToolLists().Remove(actor);
}
void EditorDrawLine(const VisVector_cl& start, const VisVector_cl& end, int red, int green, int blue, float width) {
  DrawLine3D(start, end, red, green, blue, width);
}
// ---- persons
void MissionPersonInjured(EGenericObject* person) {
  if (gMission != nullptr) gMission->OnPersonInjured(person);
}
void MissionPersonKilled(EGenericObject* person) {
  if (gMission != nullptr) gMission->OnPersonKilled(person);
}
void MissionStretcherCreated(EGenericObject* object) {
  if (gMission != nullptr) gMission->OnStretcherCreated(object);
}
void MissionPersonArrived(EGenericObject* person, const char* path) {
  if (gMission != nullptr && person != nullptr && path != nullptr) gMission->OnPersonArrived(person, BLString(path));
}
bool MissionCutsceneRunning() { return gMission != nullptr && gMission->IsCutSceneRunning(); }
int PlayScream(const char* reason, const char* voice, int number, const VisVector_cl& position) {
  if (gGame == nullptr) return 0;
  const float at[3] = {position.x, position.y, position.z};
  return gGame->GetScreamVoices().PlayReasonSample(BLString(reason).ToWide(), BLString(voice).ToWide(), number, at);
}
int PersonTicksPerSecond() {
  ConfigVar* ticks =
      ConfigVarManager::GetInstance() != nullptr ? ConfigVarManager::GetInstance()->Find("z4_tickspersecond") : nullptr;
  return ticks != nullptr && ticks->GetInt() > 0 ? ticks->GetInt() : 20;
}
float PersonGameTime() {
  return gGame != nullptr ? float(gGame->GetStepCounter()) / float(PersonTicksPerSecond()) : 0.0f;
}
int FireCyclePhase() {
  ConfigVar* steps =
      ConfigVarManager::GetInstance() != nullptr ? ConfigVarManager::GetInstance()->Find("z4_firesteps") : nullptr;
  const int cycle = steps != nullptr && steps->GetInt() > 0 ? steps->GetInt() : 5;
  return gGame != nullptr ? gGame->GetStepCounter() % cycle : 0;
}
int UnitUpgradeLevel(const BLWString&) { return 0; }

}  // namespace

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
  link.stepCounter = StepCounter;
  link.stepLength = StepLength;
  link.findCommand = FindCommand;
  link.commandName = CommandName;
  link.commandGroup = CommandGroup;
  link.missionCounter = MissionCounter;
  link.missionAllowsExplosion = MissionAllowsExplosion;
  link.missionExploded = MissionExploded;
  link.missionObjectRemoved = MissionObjectRemoved;
  link.missionFullburned = MissionFullburned;
  link.missionContact = MissionContact;
  link.missionCounterValue = MissionCounterValue;
  link.editorExists = EditorExists;
  link.editorLoadMap = EditorLoadMap;
  link.editorMessageBox = EditorMessageBox;
  link.cursorPosition = CursorPosition;
  link.stepTimer = StepTimer;
  link.modDataFilesFrame = ModDataFilesFrame;
  link.hasMission = HasMission;
  link.missionUnitSelected = MissionUnitSelected;
  link.missionCameraFlightDone = MissionCameraFlightDone;
  link.isFreeplay = IsFreeplay;
  link.freeplayKind = FreeplayKind;
  link.routerUpdateObjectTerrain = RouterUpdateObjectTerrain;
  link.missionTrigger = MissionTrigger;
  link.editorPushUndo = EditorPushUndo;
  link.editorPurgeUndo = EditorPurgeUndo;
  link.editorToolListAdd = EditorToolListAdd;
  link.editorActorRemoved = EditorActorRemoved;
  link.drawLine3D = EditorDrawLine;
  link.drawCircle3D = DrawCircle3D;
  // ---- persons
  link.missionPersonInjured = MissionPersonInjured;
  link.missionPersonKilled = MissionPersonKilled;
  link.missionStretcherCreated = MissionStretcherCreated;
  link.missionPersonArrived = MissionPersonArrived;
  link.missionCutsceneRunning = MissionCutsceneRunning;
  link.voiceName = constanttexts::GenderName;
  link.playReasonSample = PlayScream;
  link.personGameTime = PersonGameTime;
  link.fireCyclePhase = FireCyclePhase;
  link.unitUpgradeLevel = UnitUpgradeLevel;
  link.showObjectInfo = CVi3Infos::ShowObjectInfo;
  EPerson::InstallCommands();
  EScene::InstallCommands();
  EPrototypeManager::InstallCommands();
}
