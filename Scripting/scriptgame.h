#pragma once
// The script API's Game namespace: the scene's lists and counters, making
// and removing objects, running unit commands, the session's switches,
// clocks and time of day, triggers, groups and localised texts. Without a
// session or a scene the members do nothing and give empty lists, invalid
// handles, 0 or false.
#include "Scripting/scriptenums.h"
#include "Scripting/scripthandles.h"
#include "Scripting/scriptlists.h"
#include "Scripting/vector.h"

namespace ScriptApi {

enum GameMode : int {
  GAMEMODE_SINGLEPLAYER = 0,
  GAMEMODE_MULTIPLAYER_SERVER_STARTING = 1,
  GAMEMODE_MULTIPLAYER_SERVER_ENDING = 2,
  GAMEMODE_MULTIPLAYER_SERVER = 3,
  GAMEMODE_MULTIPLAYER_CLIENT_STARTING = 4,
  GAMEMODE_MULTIPLAYER_CLIENT_CLOSING = 5,
  GAMEMODE_MULTIPLAYER_CLIENT = 6,
  GAMEMODE_RECORDER_RECORD = 7,
  GAMEMODE_RECORDER_PLAY = 8,
  GAMEMODE_CMDRECORDER_RECORD = 9,
  GAMEMODE_CMDRECORDER_PLAY = 10
};

namespace Game {

// Lists in ascending id order.
ActorList GetActors();
ActorList GetActors(const char* Name_);
// Kinds compared for equality, not as a mask.
ActorList GetActors(ActorType type_);
Actor GetActor(int ID_);
int GetNumActors(ActorType type_);
GameObjectList GetGameObjects();
GameObjectList GetGameObjects(GameObjectType type_);
GameObjectList GetGameObjects(const char* Name_);
GameObjectList GetGameObjectsWithPrefix(const char* Prefix_);
GameObjectList GetSelectedGameObjects();
int GetNumSelectedGameObjects();
PersonList GetParamedics();
PersonList GetDoctors();
PersonList GetFirefighters();
GameObject CreateObject(const char* Prototype_, const char* Name_);
Person CreatePerson(const char* Prototype_, const char* Name_);
Vehicle CreateVehicle(const char* Prototype_, const char* Name_);
void RemoveGameObject(GameObject* obj_);
// Only in the game modes 0, 1, 3, 9, 11 and 12.
bool ExecuteCommand(const char* Command_, GameObject* Caller_);
bool ExecuteCommand(const char* Command_, GameObject* Caller_, Actor* Target_);
float MetersToUnits(float Meters_);
float UnitsToMeters(float Units_);
// With a session its map load; without one (in the editor) the editor's.
bool LoadMap(const char* MapName_);
void ScheduleMissionStart(int Mission_, bool isNewMission_ = false);
// The named particle effect at the position, kept by the session until it ends.
void PlayEmitter(const char* File_, const Vector& Pos_);
float GetGameSpeed();
void SetGameSpeed(float Speed_);
float GetLastTickDuration();
float GetRealTime();
float GetTime();
void SetDefaultMessageGroup(const char* Default_);
void ShowHelpText(const char* Text_, float Duration_ = -1.0f);
void SetNavigatorCounter(const char* counter_);
const char* GetNavigatorCounter();
bool ActivateTrigger(const char* name);
bool DeactivateTrigger(const char* name);
int GetTick();
// Ignores what a remote player asks for.
void ActivateSceneLens(bool active_);
// The ambient polygons' sounds, by the polygon's name or the sound's.
void StopAmbientSound(const char* name_);
void SetAmbientSoundVolumeByName(const char* name_, float volume_);
void SetAmbientSoundVolumeBySound(const char* sound_, float volume_);
void SetMapBoundsBlockCamera(bool enable_);
void ForceShowContextMenu(bool enable_);
void EnableMultiSelection(bool enable_);
void GetTime(int& hour_, int& minute_, int& second_);
void SetTime(int hour_, int minute_, int second_);
int GetTimeSpeed();
void SetTimeSpeed(int speed_);
float GetGroundHeight(float posx_, float posy_);
GameMode GetGameMode();
bool HasNamePrefix(const char* Name_, const char* Prefix_);
void EnableUpdateMissionOnPause(bool enable_);
bool IsFreeplay();
bool IsMultiplayer();
bool IsCampaign();
bool IsMission();
void AddToGroup(GameObject* object_, int group_);
bool RemoveFromGroup(GameObject* object_, int group_);
bool IsInGroup(GameObject* object_, int group_);
// Copies the localised text with its terminator only when it fits; never
// writes past maxcount_ bytes.
bool GetGameString(const char* name_, char* buffer_, int maxcount_);

// Counts of objects by flag and the tests on the mission's counters.
int GetNrObjectsWithFlagSet(int flag_);
// One object flag of the counters' table; false for any other value.
bool ExistsObjectWithFlagSet(int flag_);
bool ExistsNormalObjectWithFlagSet(int flag_);
bool ExistsNonInjuredPerson();
bool ExistsFreeTFMB();
bool ExistsFreeFMB();
bool ExistsEmptyFGRR_TRL();
bool ExistsEmptyFGRR_RL();
bool ExistsCoolableobject();
bool ExistsExtinguishableObject();
bool ExistsDrowningPerson();
bool ExistsInjuredPerson();
bool ExistsWoundedSquad();
bool ExistsAccessibleHouse();
bool ExistsFreeRescueDog();
bool ExistsCarWithEnclosedPerson();
bool ExistsCutableObject();
bool ExistsLockedHouse();
bool ExistsFreeHoseConnection();
bool ExistsAskablePerson();
bool ExistsFreeDLK();
bool ExistsRepairableCar();
bool ExistsHouseForJumpad();
bool ExistsInstalledJumppad();
bool ExistsInstalledRoadblock();
bool ExistsPickableAnimal();
// A vehicle shown, not destroyed, of one of the types, with the free places.
bool ExistsFreeVehicle(VehicleType type_, int minFreePassengers, int minFreeTransports);
bool ExistsFreeVehicle(VehicleType type_, VehicleType type2_, int minFreePassengers, int minFreeTransports);
bool ExistsFreeVehicle(VehicleType type_, VehicleType type2_, VehicleType type3_, int minFreePassengers, int minFreeTransports);
bool ExistsFreeVehicle(VehicleType type_, VehicleType type2_, VehicleType type3_, VehicleType type4_, int minFreePassengers,
                       int minFreeTransports);
// The same among the squad vehicles.
bool ExistsFreeSquadVehicle(VehicleType type_, int minFreePassengers, int minFreeTransports);
bool ExistsFreeSquadVehicle(VehicleType type_, VehicleType type2_, int minFreePassengers, int minFreeTransports);
bool ExistsFreeSquadVehicle(VehicleType type_, VehicleType type2_, VehicleType type3_, int minFreePassengers,
                            int minFreeTransports);
bool ExistsFreeSquadVehicle(VehicleType type_, VehicleType type2_, VehicleType type3_, VehicleType type4_,
                            int minFreePassengers, int minFreeTransports);

// Triggers, liquids, waiting points, water and fires.
bool IsInTrigger(const char* name, const Vector& Pos_);
bool ActivateLiquid(const char* name);
bool DeactivateLiquid(const char* name);
bool ActivateWaitingPoint(const char* name_);
bool DeactivateWaitingPoint(const char* name_);
bool IsWater(const Vector& Pos_, bool ignoreHeight_ = true);
float GetFloorHeight(float posx_, float posy_);
int GetPhysicsStep();
void ExtinguishAllFires();
void HideObjects(const GameObjectList& list);
void ShowObjects(const GameObjectList& list);

bool IsSquadInTrigger(const char* trigger, unsigned int typefilter_ = ACTOR_PERSON | ACTOR_VEHICLE);
bool IsCivilianInTrigger(const char* trigger, unsigned int typefilter_ = ACTOR_PERSON, bool isInjured_ = false);
int GetNumInjuredPersonNotOnTransport(bool ignoreDead_ = false);
bool ExistsFreeLandingStage(bool tfmb_);
bool ExistsFreeBridgeInstallPoint();

// The scene's areas and free places (scriptgameareas.cpp); the members whose
// operation the game lacks give their fallback there: false, -1 or an empty
// list, and change nothing.
bool IsParamedicWithInjuredInSelection(GameObject* Caller_);
void PrintObjectText(Actor& Obj_, const char* Text_);
void ShowHelpTextWindow(const char* Text_, float Duration = -1.0f);
void CloseHelpTextWindow();
bool CollectObstaclesOnPath(const char* path, GameObjectList& list);
bool CollectObstaclesOnTrigger(const char* trigger, GameObjectList& list,
                               unsigned int typefilter_ = ACTOR_VEHICLE | ACTOR_PERSON | ACTOR_OBJECT);
bool CollectObstaclesOnVirtualObject(const char* vobj, GameObjectList& list,
                                     unsigned int typefilter_ = ACTOR_VEHICLE | ACTOR_PERSON | ACTOR_OBJECT);
bool IsSquadInVirtualObject(const char* vobj);
bool IsCivilianInVirtualObject(const char* vobj);
bool IsBurningObjectInVirtualObject(const char* vobj);
bool ExistsFreeDLKInstallPosition();
bool ExistsDiveArea();
void CreateAreaLightsAroundTrigger(const char* name_, const char* nameForLights_, float gap_);
bool IsSubmergible(const Vector& Pos_);
bool FindFreePosition(GameObject* obj_, Vector& Pos_, float radius_ = 100.0f);
bool FindAvailablePosition(GameObject* obj_, Vector& Pos_, float radius_ = 50.0f, bool allowHouses_ = true);
bool GetPotentialCollisions(Actor* obj_, ActorList& list_, float radius_, unsigned int typefilter_);
void SetObjectsSelectable(bool enable_);
void DrawPermanentLine(Vector& start, Vector& end, int R, int G, int B);
// The position of the command being carried out: a remote player's while the
// host runs that player's request, else the local player's last one.
Vector GetCommandPos();

// The running free play (scriptgamefreeplay.cpp): neutral without it.
bool IsHomicideEventRunning();
int GetMaxParkingSpace();
void SetMaxParkingSpace(int space_);
float GetGlobalEventFrequencyFactor();
void SetGlobalEventFrequencyFactor(float factor_);
float GetTimeActivePlayerSwitchMP();
void SetTimeActivePlayerSwitchMP(float time_);
int ShowEvent(const char* Text_, Vector Position_);
bool SetEventFinished(int eventID_, bool succesful_, int reward_);
bool IsPositionAcceptable(Vector Position_);

}  // namespace Game
}  // namespace ScriptApi
