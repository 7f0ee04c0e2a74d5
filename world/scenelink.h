#pragma once
// What the world asks of the subsystems above it: the game session (its mode,
// its event queue towards the clients, its hooks on removed objects, its
// frozen state) and the editor (its presence, its object overview, its
// materials view), and the route finder's registration of obstacles. The
// program's composition root installs the entries; an empty entry answers as
// if there were no game and no editor, and a registration it stands for is
// skipped.
class Archive;
struct ActionCallback;
class BLWString;
class EActor;
class EFireObject;
class EGenericObject;
class EPath;
class EPerson;
class EVehicle;
class GameCommand;
class MPEvent;
class MemoryArchive;
class Timer;
class UndoCommand;
class VisVector_cl;
struct TransEvacLoad;
class WaitingPoint;

struct SceneLink {
  // The running game's mode, -1 while no game exists.
  int (*gameMode)() = nullptr;
  // The game's mode predicates on a mode number.
  bool (*isMultiplayerMode)(int mode) = nullptr;
  bool (*isServerMode)(int mode) = nullptr;
  bool (*isServerSessionMode)(int mode) = nullptr;
  bool (*isClientMode)(int mode) = nullptr;
  bool (*isClientMatchMode)(int mode) = nullptr;
  bool (*isReplicaMode)(int mode) = nullptr;
  // Queues an event for the clients; the queue owns it from then on.
  void (*queueEventForClients)(MPEvent* event) = nullptr;
  // The game's cursor into the fire objects starts again (the scene clears).
  void (*resetFireCursor)() = nullptr;
  // An object leaves the scene while a game exists.
  void (*onObjectRemoved)(EGenericObject* object) = nullptr;
  // With a game: its cutscene runs, or it is paused without its menu.
  bool (*isGameFrozen)() = nullptr;
  // The player on whose behalf the game acts (0 to 3), and whether the host
  // executes a request a client sent.
  int (*currentPlayerIndex)() = nullptr;
  bool (*actingForRemotePlayer)() = nullptr;
  // The game's step counter and the length of one step in seconds.
  int (*stepCounter)() = nullptr;
  float (*stepLength)() = nullptr;
  // The loading screen's progress bar (0 .. 1) while a map or a save loads.
  void (*loadingProgress)(float fraction) = nullptr;
  // Counts one statistic for a player.
  void (*addCommandStatistic)(int player, int statistic) = nullptr;
  // The unit catalogue's speed of the unit of a prototype file; 0 or less
  // when the catalogue does not know it.
  float (*unitSpeed)(const BLWString& prototypeFile) = nullptr;
  // The mission hears of a destroyed vehicle; free play of a vehicle hit by
  // a kind of energy from a source.
  void (*missionVehicleDestroyed)(EGenericObject* vehicle) = nullptr;
  void (*freeplayVehicleHit)(EGenericObject* vehicle, EActor* source, int kind) = nullptr;
  // The game's camera stops following the object; it shakes for a time with
  // a strength.
  void (*cameraStopFollowing)(EGenericObject* object) = nullptr;
  void (*cameraShake)(float seconds, float strength) = nullptr;
  // A draw in [0, 1] from the camera shake's own generator (0 without one).
  float (*cameraShakeDraw)() = nullptr;

  // The command manager: a command by name (null when unknown), its name and
  // its group number.
  GameCommand* (*findCommand)(const char* name) = nullptr;
  const char* (*commandName)(const GameCommand* command) = nullptr;
  int (*commandGroup)(const GameCommand* command) = nullptr;

  // The running mission (each skipped while none runs): a named counter
  // changed by an amount; whether the object may explode; the object
  // exploded, left the game, burnt out; a physics contact of the object.
  void (*missionCounter)(const char* name, int amount) = nullptr;
  bool (*missionAllowsExplosion)(EGenericObject* object) = nullptr;
  void (*missionExploded)(EGenericObject* object) = nullptr;
  void (*missionObjectRemoved)(EGenericObject* object) = nullptr;
  void (*missionFullburned)(EGenericObject* object) = nullptr;
  void (*missionContact)(EGenericObject* object, int otherType, const VisVector_cl& point, float strength) = nullptr;
  // The running mission's counter of the name (0 for an unknown name); false
  // while no mission runs.
  bool (*missionCounterValue)(const char* name, int* value) = nullptr;
  // The running mission's physics hooks: the object's physics event came;
  // the object started moving by the physics.
  void (*missionPhysicsEvent)(EGenericObject* object) = nullptr;
  void (*missionStartPhysicsMovement)(EGenericObject* object) = nullptr;
  // The running mission's answer to an object that reached its path's end
  // (0 without a mission).
  int (*missionPathFinished)(EGenericObject* object, EPath* path) = nullptr;
  // The running mission's OnCheckMoveCollision: what a straight move does
  // about an obstacle (0 without a mission or without the hook).
  int (*missionCheckMoveCollision)(EGenericObject* object, EActor* obstacle) = nullptr;
  // The running mission's OnHeliHasReachedFollowTarget: the helicopter came
  // within reach of the object it follows.
  void (*missionHeliReachedFollowTarget)(EGenericObject* heli, EGenericObject* target) = nullptr;
  // The running mission's OnRedirectVehicle: whether the person may turn the
  // vehicle back (true without a mission or without the hook).
  bool (*missionRedirectVehicle)(EPerson* person, EVehicle* vehicle) = nullptr;
  // The running mission's OnTrigger: an actor a trigger of the name admits.
  void (*missionTrigger)(const char* triggerName, EActor* actor) = nullptr;

  // ---- the action lists and the actions
  // The running mission's action hooks, with the action's class name and its
  // record: OnPreAction before the head first runs (0 run, 1 skip, 2 clear,
  // else run and ask again), OnPostAction when it finished (1 keeps it at the
  // head), OnAbortAction when it ends aborted. 0 without a mission.
  int (*onPreAction)(const char* className, ActionCallback* callback) = nullptr;
  int (*onPostAction)(const char* className, ActionCallback* callback) = nullptr;
  void (*onAbortAction)(const char* className, ActionCallback* callback) = nullptr;
  // A unit command's target check and its pushes (the command's script):
  // with a target (may be null) and a child id, or at a position.
  bool (*commandCheckTarget)(GameCommand* command, EGenericObject* caller, EActor* target, int child) = nullptr;
  void (*commandPushActions)(GameCommand* command, EGenericObject* caller, EActor* target, int child) = nullptr;
  void (*commandPushActionsWithPosition)(GameCommand* command, EGenericObject* caller,
                                         const VisVector_cl& position) = nullptr;
  // A hint to the unit's player: the text id in the player's message ticker
  // and, outside multiplayer games, the hint's voice sample.
  void (*playerHint)(EGenericObject* unit, const char* textId) = nullptr;

  // The in-game interface: the information bar stops showing the object (when
  // it does); the object leaves the interface (bar and vehicle lists).
  void (*infoBarForget)(EGenericObject* object) = nullptr;
  void (*interfaceObjectRemoved)(EGenericObject* object) = nullptr;

  bool (*editorExists)() = nullptr;
  // The game camera's scroll speed (frame smoothing mode 2).
  float (*cameraScrollSpeed)() = nullptr;
  // The editor's busy counter is above 0.
  bool (*isEditorBusy)() = nullptr;
  // The editor's object overview hears of added and removed actors.
  void (*editorActorAdded)(EActor* actor) = nullptr;
  void (*editorActorRemoved)(EActor* actor) = nullptr;
  void (*editorResetMaterials)() = nullptr;
  // The editor's map load of a file.
  bool (*editorLoadMap)(const BLWString& fileName) = nullptr;
  // A map passed every check of its reader and is about to replace the world: the editor lets go
  // of what it holds of the old one (tools, history, mouse object).
  void (*editorBeforeMapClear)() = nullptr;
  // The editor's message box (its text and caption).
  void (*editorMessageBox)(const char* text, const char* caption) = nullptr;

  // The route finder files and drops obstacles (objects, virtual objects,
  // streets) and forgets every object at a clear.
  void (*routerAdd)(EActor* actor) = nullptr;
  void (*routerRemove)(EActor* actor) = nullptr;
  void (*routerReset)() = nullptr;
  // The route finder's ground speed factor for the object at a point.
  float (*routerSpeedFactor)(EGenericObject* object, const VisVector_cl& point) = nullptr;

  // ---- the frame, selections, flights, groups, traffic lights and weather
  // A mission runs; it may veto a unit's selection (false: not selected);
  // a camera flight ended.
  bool (*hasMission)() = nullptr;
  bool (*missionUnitSelected)(EGenericObject* object) = nullptr;
  void (*missionCameraFlightDone)() = nullptr;
  // The selected object's spoken reply for the local player.
  void (*playSelectReply)(EGenericObject* object) = nullptr;
  // A client sends the local selection (object ids in order) to the host.
  void (*queueSelectionForServer)(const int* ids, int count) = nullptr;
  // The host tells the clients of a new weather state.
  void (*queueWeatherChange)(const BLWString& name) = nullptr;
  // The editor's undo history takes a command (and owns it); it drops the
  // commands whose target is the object.
  void (*editorPushUndo)(UndoCommand* command) = nullptr;
  void (*editorPurgeUndo)(const void* target) = nullptr;
  // A map element read in the editor joins its tool's list; the
  // waiting-point dialog shows its point again after an undo.
  void (*editorToolListAdd)(EActor* actor) = nullptr;
  void (*editorRefreshWaitingPoint)(WaitingPoint* point) = nullptr;
  // The editor's path tool draws the paths itself while its dialog is shown.
  bool (*editorPathToolShown)() = nullptr;
  // The map properties tool's voice editor is open (the scene's frame keeps the voice grid shown).
  bool (*editorVoiceEditorShown)() = nullptr;
  // The editor's world-space drawing for the frame: a line, and a circle of
  // 32 lines around the centre starting along the radius vector, in the plane
  // of the radius and its cross product with the axis (colour ARGB, width =
  // alpha / 255).
  void (*drawLine3D)(const VisVector_cl& start, const VisVector_cl& end, int red, int green, int blue,
                     float width) = nullptr;
  void (*drawCircle3D)(const VisVector_cl& centre, const VisVector_cl& radius, const VisVector_cl& axis,
                       unsigned argb) = nullptr;
  // The display name of a vehicle type in the entries tool (null: none).
  const char* (*vehicleTypeName)(int type) = nullptr;
  // The editor's autosave switch, its map save, and whether an input device
  // reports activity.
  bool (*editorAutosaveOn)() = nullptr;
  bool (*editorSaveMap)(const BLWString& fileName) = nullptr;
  bool (*inputActive)() = nullptr;
  // The editor's display options (bit 0 the lowest).
  unsigned (*editorDisplayOptions)() = nullptr;
  // The editor's time of day to apply: a map written in the editor stores it (false: none, the
  // scene's clock is written); the scene hands it the time a map read or the clock set.
  bool (*editorGetMapTime)(int32_t out[3]) = nullptr;
  void (*editorSetMapTime)(const int32_t time[3]) = nullptr;
  // A map's conditions block was read whole.
  void (*editorConditionsRead)() = nullptr;
  // Free play runs, and its kind (2: the campaign kind).
  bool (*isFreeplay)() = nullptr;
  int (*freeplayKind)() = nullptr;
  // The route finder reads a virtual object's terrain again.
  void (*routerUpdateObjectTerrain)(EActor* actor) = nullptr;
  // The physics ray of the occlusion test from the camera to a point of the
  // unit, with the unit's own body switched off: 0 nothing hit; 1 a hit
  // that does not hide (a vehicle, a person, the unit itself, a body of
  // kind 4, or one that does not really block the way); 2 a hiding hit.
  int (*traceOcclusion)(const VisVector_cl& from, const VisVector_cl& to, EGenericObject* unit) = nullptr;
  // The name of the command the player has armed ("Install", ...), null for
  // none.
  const char* (*currentCommandName)() = nullptr;
  // The radar's symbols of the bridge-installation points shown while the scene marks them active.
  void (*radarBridgePointActive)(const VisVector_cl& position, bool active) = nullptr;
  // The radar's row of a save stream: written while the radar exists (false: no radar, nothing
  // written), read back (false: a damaged row, the radar reset).
  bool (*writeRadarRow)(MemoryArchive& row) = nullptr;
  bool (*readRadarRow)(MemoryArchive& row) = nullptr;
  // The user interface's cursor in screen pixels.
  void (*cursorPosition)(float& x, float& y) = nullptr;
  // The game's step timer, whose ticks the smooth movement between two steps
  // follows (null: none, nothing moves).
  const Timer* (*stepTimer)() = nullptr;
  // The modification's data-file list does its per-frame work.
  void (*modDataFilesFrame)() = nullptr;
  // The mission's frame while a cutscene runs.
  void (*missionCutsceneFrame)() = nullptr;

  // ---- persons
  // The running mission's hooks on persons (each skipped while none runs).
  void (*missionPersonInjured)(EGenericObject* person) = nullptr;
  void (*missionPersonKilled)(EGenericObject* person) = nullptr;
  void (*missionStretcherCreated)(EGenericObject* object) = nullptr;
  void (*missionPersonArrived)(EGenericObject* person, const char* pathName) = nullptr;
  void (*missionVehicleArrived)(EGenericObject* vehicle, const char* pathName) = nullptr;
  // A hostage guard sees police nearing.
  void (*missionGangsterWarning)(EGenericObject* gangster) = nullptr;
  // A gangster gets out of its stopped getaway car.
  void (*missionGangsterLeftCar)(EGenericObject* gangster, EGenericObject* car) = nullptr;
  // The running mission plays a cutscene.
  bool (*missionCutsceneRunning)() = nullptr;
  // The game's voice name of a gender index (the fallback name outside 0 to 79).
  const char* (*voiceName)(int index) = nullptr;
  // The game's scream voices: a sample of the reason in the voice folder and
  // number at the point; the handle or 0.
  int (*playReasonSample)(const char* reason, const char* voice, int number, const VisVector_cl& position) = nullptr;
  // The fire cycle's phase (0 to z4_firesteps - 1).
  int (*fireCyclePhase)() = nullptr;
  // The campaign's upgrade level of the unit whose prototype is the file (0 for none).
  int (*unitUpgradeLevel)(const BLWString& prototypeFile) = nullptr;
  // The in-game information panel shows the object (null: clears it).
  void (*showObjectInfo)(EGenericObject* object) = nullptr;
  // Free play's calls (empty until free play installs them): a squad member's
  // shot killed or hit an innocent person (cause 2 = shot); the score penalty
  // of a squad member's hit; a blocked spawn; the object id of the bird-flu
  // incident (-1 for none).
  void (*freeplayPenalizeInnocentKilled)(EGenericObject* victim, EGenericObject* killer, int cause) = nullptr;
  void (*freeplayPenalizeInnocentWounded)(EGenericObject* victim, EActor* shooter, int cause) = nullptr;
  void (*freeplayApplyCivilInjuredPenalty)() = nullptr;
  void (*freeplayRecordBlockedSpawn)() = nullptr;
  int (*freeplayBirdFluId)() = nullptr;

  // ---- fire and energy
  // The running mission's OnStartBurning and OnStopBurning for a fire's
  // owner (null for a free fire; the mission answers true without one):
  // true, the fire may start or stop (an empty entry answers true).
  bool (*missionStartBurning)(EGenericObject* owner) = nullptr;
  bool (*missionStopBurning)(EGenericObject* owner) = nullptr;
  // The editor: its fire-object dialog is shown (the fire setters then
  // record undo commands); a fire object read from a map joins the
  // fire-object tool's list.
  bool (*editorFireDialogShown)() = nullptr;
  void (*editorAddFireObject)(EFireObject* fire) = nullptr;
  // The game clock in seconds of game time (the time of the running step's
  // start); 0 without a game.
  float (*gameTime)() = nullptr;

  // ---- the game's parts of the save stream
  // The game clock record right after the stream's version and modification name, and the game
  // block after the world's own members; false fails the save or the load. Without them the
  // stream holds the small placeholder parts.
  bool (*writeGameClock)(Archive& archive) = nullptr;
  bool (*readGameClock)(Archive& archive) = nullptr;
  bool (*writeGameBlock)(Archive& archive) = nullptr;
  bool (*readGameBlock)(Archive& archive) = nullptr;

  // ---- what the vehicles' superstructures ask of the game
  // The next shown value of a replicated value on its way to the received
  // one (the received one without a game).
  float (*interpolateToward)(float shown, float received) = nullptr;
  // The mission's hook on a fire-fighting aircraft's drop.
  void (*missionLFExtinguish)(const VisVector_cl& point, float radius) = nullptr;
  // The transport-aid menu's chosen units (null without the menu) and the
  // clearing of its lists.
  const TransEvacLoad* (*transEvacMenu)() = nullptr;
  void (*clearTransEvacMenu)() = nullptr;
  // The unit catalogue: the prototype of a unit (by its name) for its
  // upgrade level and its second variant; false for an unknown name.
  bool (*unitPrototypes)(const BLWString& unitName, BLWString& prototype, BLWString& second) = nullptr;
  // The mission's hooks on a squad vehicle and a squad person brought in.
  void (*missionSquadVehicleArrived)(EGenericObject* vehicle) = nullptr;
  void (*missionSquadArrived)(EGenericObject* person) = nullptr;

  // ---- police, gangster and technical unit actions
  // The running mission's OnHit: whether the shot's hit (object null for
  // none, point null for none) does its damage; true without a mission or
  // without the hook. Its OnDummyRifleShoot hears each dummy-rifle shot.
  bool (*missionHit)(EGenericObject* shooter, EGenericObject* hit, const VisVector_cl* point) = nullptr;
  void (*missionDummyRifleShoot)(EGenericObject* shooter, EGenericObject* target) = nullptr;
  // The point the unit's player aims at: the world point under the local
  // player's cursor while the unit is selected, or the point its remote
  // player last reported; false for none.
  bool (*playerAimPoint)(EGenericObject* unit, VisVector_cl& point) = nullptr;
  // The running mission's OnActionTag with a tag's text, and its OnLoadUp
  // with an object a tow truck lifted.
  void (*missionActionTag)(const char* tag) = nullptr;
  void (*missionLoadUp)(EGenericObject* object) = nullptr;
  // The running mission's OnTreeChopped with a felled tree, and its
  // OnTreeLogCreated with the log the tree left.
  void (*missionTreeChopped)(EGenericObject* tree) = nullptr;
  void (*missionTreeLogCreated)(EGenericObject* log) = nullptr;
  // A text (or text id) in the message ticker of the unit's player.
  void (*tickerMessageToPlayer)(EGenericObject* unit, const char* text) = nullptr;
  // The running mission's OnHalt: whether the person may stop the object
  // (true without a mission or without the hook).
  bool (*missionHalt)(EPerson* person, EGenericObject* object) = nullptr;
  // The running mission's OnStartPull with the object a person took hold of.
  void (*missionStartPull)(EGenericObject* object) = nullptr;
  // The running mission's OnStartLiftWithCrane with the object a crane hooked.
  void (*missionStartLiftWithCrane)(EGenericObject* object) = nullptr;
  // The running mission's OnVehicleStolen with a car a thief drives off in.
  void (*missionVehicleStolen)(EVehicle* vehicle) = nullptr;
  // Free play announces its incident of the id at a point (empty until free
  // play installs it: nothing is announced).
  void (*freeplayAnnounceIncident)(int incidentId, const VisVector_cl& position) = nullptr;

  int GameMode() const { return gameMode != nullptr ? gameMode() : -1; }
  bool HasGame() const { return GameMode() >= 0; }
  bool InEditor() const { return editorExists != nullptr && editorExists(); }
  // Each false without a game.
  bool IsMultiplayer() const { return Ask(isMultiplayerMode); }
  bool IsServer() const { return Ask(isServerMode); }
  bool IsServerSession() const { return Ask(isServerSessionMode); }
  bool IsClient() const { return Ask(isClientMode); }
  bool IsClientMatch() const { return Ask(isClientMatchMode); }
  // The modes in which objects mirror the host.
  bool IsReplica() const { return Ask(isReplicaMode); }
  // The acting player; 0 without a game.
  int CurrentPlayer() const { return HasGame() && currentPlayerIndex != nullptr ? currentPlayerIndex() : 0; }
  int StepCounter() const { return stepCounter != nullptr ? stepCounter() : 0; }
  float GameTime() const { return HasGame() && gameTime != nullptr ? gameTime() : 0.0f; }
  // 1 / 20 s without a game.
  float StepLength() const { return stepLength != nullptr ? stepLength() : 0.05f; }
  // Each does nothing (or answers the neutral value) while no mission runs.
  // The loading screen's progress, while a game exists.
  void LoadingProgress(float fraction) const {
    if (HasGame() && loadingProgress != nullptr) loadingProgress(fraction);
  }
  void MissionCounter(const char* name, int amount) const {
    if (HasGame() && missionCounter != nullptr) missionCounter(name, amount);
  }
  bool MissionAllowsExplosion(EGenericObject* object) const {
    return !HasGame() || missionAllowsExplosion == nullptr || missionAllowsExplosion(object);
  }

 private:
  bool Ask(bool (*predicate)(int)) const {
    const int mode = GameMode();
    return mode >= 0 && predicate != nullptr && predicate(mode);
  }
};

// The one table of the process: only null entries at start, so it is set up
// before any code runs and a call reaches it without a guard.
extern constinit SceneLink gSceneLink;
inline SceneLink& GetSceneLink() { return gSceneLink; }
