#pragma once
// EScene: the one container of the world. It owns every actor and object,
// files them by id and by actor type, keeps their state copies, tells the
// clients of creations and removals, and holds the map-wide state and the
// "Specs" files of the modification (animation table, materials,
// mission information). Created once for the whole run by the program's
// start-up and reached through gScene.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "baselib/containers/array.h"
#include "baselib/containers/list.h"
#include "baselib/containers/maptree.h"
#include "baselib/streams/serializable.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"
#include "gfx/shadertexture.h"
#include "world/cameraflight.h"
#include "world/editorframelists.h"
#include "world/forcequeue.h"
#include "world/idtable.h"
#include "world/missioninfo.h"
#include "world/polygon.h"
#include "world/scenegrid.h"
#include "world/scenemaprecords.h"
#include "world/spawncountdowns.h"

class AmbientPolygon;
class CoronaLight;
class Flash;
class FloorTextureSet;
class Fog;
class Rain;
class SceneLens;
class Snow;
class Storm;
struct TrafficJunction;
class AmbientSoundManager;
class Archive;
class BLFile;
class Decal;
class DetailPolygon;
class EActor;
class EBloodSpot;
class EBridgeInstallPoint;
class EDirtSpot;
class EGroundPrint;
class EntryExitPoint;
struct PHFileRefCache;
class PHCollisionMesh;
class EFireHose;
class EFireObject;
class EGenericObject;
class EOpenHouse;
class EPath;
class EPerson;
class ESpawnPoint;
class EStoppingPoint;
class EStreet;
class ETrigger;
class EVehicle;
class EVirtualObject;
class ForceField;
class ForceVolume;
class House;
class Liquid;
class Material;
class NamedTexture;
class Prototype;
class SceneLighting;
class VCamera;
class VisBaseEntity_cl;
class VisSkeletalAnimationSet_cl;
class VTextureObject;
class VoiceGridOverlay;
class WaitingPoint;
class XmlDocument;
struct AnimationInfo;

class EScene : public Serializable {
 public:
  // Ids at or above this are the high range of objects that exist on one
  // machine only.
  static constexpr int32_t kHighIdBase = 1000000;
  static_assert(IdTable<EActor>::kHighBase == kHighIdBase, "the id index counts high ids from the scene's base");
  static constexpr int kVoiceRoles = 36;

  // Runs every step of the construction: renderer settings, physics world,
  // the engine's empty map, the camera, the clock, the adult animation set
  // and its table, the textures, the materials, the ambient sounds and the
  // mission information.
  EScene();
  ~EScene() override;
  EScene(const EScene&) = delete;
  EScene& operator=(const EScene&) = delete;

  // Removes every actor and resets the per-map state; the clock, camera
  // start, materials and the "Specs" tables stay.
  void Clear();
  // How often Clear ran: a reader that failed without clearing left the world untouched.
  uint32_t GetClearCount() const { return mClearCount; }
  // The editor's map load: the next Clear takes the actors out into the list instead of deleting
  // them, so that a refused map can put the very same actors back (SceneParking).
  void ParkNextClear(std::vector<EActor*>* parked) { mParking = parked; }

  // ---- registry: creation and filing
  // An empty actor of the type with the id, not filed; null for an unknown
  // type, and with the twin flag for the kinds without state copies.
  EActor* CreateActor(int type, int id, bool twin);
  // The class of the prototype's category; an id >= 0 is taken and becomes
  // the last id handed out.
  EGenericObject* NewObjectFromPrototype(Prototype* prototype, int id);
  EGenericObject* CreateObject(Prototype* prototype, int id);
  // Files a new actor, giving it an id when it has none. On a taken id the
  // actor is refused (null, logged) when it comes from a stream (map, save
  // game, network), since its reader must fail and keeps it; any other
  // actor gets a fresh id (logged). Answers the filed actor.
  EActor* AddActor(EActor* actor, bool high, bool fromStream = false);
  // Files without side effects (save-game reader, replay); a taken id is
  // refused with null and a log line, the caller keeps the actor.
  EActor* InsertActor(EActor* actor, bool high);
  void SendCreateActor(EActor* actor, bool high);
  Decal* CreateDecal();
  // A new decal with the other's texture, size and rotation, filed.
  Decal* CopyDecal(const Decal* other);
  Liquid* CreateLiquid();
  DetailPolygon* CreateDetailPolygon();
  AmbientPolygon* CreateAmbientPolygon();
  EBridgeInstallPoint* CreateBridgeInstallPoint();
  EStoppingPoint* CreateStoppingPoint();
  EVirtualObject* CreateVirtualObject();
  ETrigger* CreateTrigger();
  EFireObject* CreateFireObject(bool high);
  EPath* CreatePath();
  EStreet* CreateStreet();
  ESpawnPoint* CreateSpawnPoint();
  WaitingPoint* CreateWaitingPoint();
  int RegisterFireObject(EFireObject* fire);
  // The registered fires in the order of the ids (a saved order); those
  // not named keep their order behind them.
  void OrderBurningFires(const std::vector<int32_t>& ids);
  // The updated objects in the order of the ids (each object's first place); those not named
  // follow in the order they had.
  void OrderUpdateObjects(const std::vector<int32_t>& ids);
  void UnregisterFireObject(EFireObject* fire);
  void ActivateActor(EActor* actor);
  void DeactivateActor(EActor* actor);
  // After a map or save is loaded on a game start: classification, the host's
  // active list and the state copies.
  void PrepareLoadedActors();

  // ---- registry: removal (null ignored; an actor not filed is left alone)
  void RemoveActor(EActor* actor);
  // What a kind lets go of before it leaves the scene: a person its house,
  // an open house its persons; liquids and detail polygons are hidden.
  void PrepareRemoval(EActor* actor);

  // ---- look-ups (null when absent)
  EActor* GetActor(int id) const { return mActors.Lookup(id); }
  EGenericObject* GetObject(int id) const { return mObjects.Lookup(id); }
  EOpenHouse* GetOpenHouse(int id) const { return mOpenHouses.Lookup(id); }
  EPerson* GetPerson(int id) const { return mPersons.Lookup(id); }
  EVehicle* GetVehicle(int id) const { return mVehicles.Lookup(id); }
  Liquid* GetLiquid(int id) const;
  EBridgeInstallPoint* GetBridgeInstallPoint(int id) const;
  EStoppingPoint* GetStoppingPoint(int id) const;
  EVirtualObject* GetVirtualObject(int id) const;
  ETrigger* GetTrigger(int id) const;
  EFireObject* GetFireObject(int id) const { return mFireObjects.Lookup(id); }
  EPath* GetPath(int id) const;
  ForceField* GetForceField(int id) const;
  ESpawnPoint* GetSpawnPoint(int id) const;
  WaitingPoint* GetWaitingPoint(int id) const;
  Material* GetMaterial(const BLString& name) const;
  EGenericObject* GetObjectFromEntity(VisBaseEntity_cl* entity) const;
  // An object filed as static decoration that has since become more (a name,
  // an action to run) is classified again and, when no longer static, stepped.
  void ReclassifyStatic(EGenericObject* object);
  EPath* GetPathByName(const BLWString& name) const;
  EPath* FindPathByName(const char* name) const;
  int CountObjectsWithPrototype(const BLWString& fileName) const;
  int CountObjectsUsing(const Prototype* prototype) const;
  int CountUsableSquadVehicles(const BLWString& prototypeName) const;
  // The persons of the prototype name, and the vehicles of it that are not destroyed and keep
  // more than a tenth of their energy (names in any case).
  int CountPersonsOfPrototype(const BLWString& prototypeName) const;
  int CountVehiclesOfPrototype(const BLWString& prototypeName) const;
  // The same for every prototype in one pass: each counted vehicle adds one under its
  // prototype's PrototypeCountKey.
  void AddVehicleCountsByPrototype(std::unordered_map<std::u16string, int>& counts) const;
  // A prototype name folded as the counts compare it (A-Z to lower case).
  static std::u16string PrototypeCountKey(const char16_t* name);
  // The first vehicle (by id) whose role has the vehicle type; null when none.
  EVehicle* FirstVehicleOfType(int32_t type) const;
  int GetActorCount() const { return mActors.GetCount(); }
  // Every object takes its lighting and shadow variant again (after the detail settings
  // changed and the effect cache was emptied).
  void RefreshObjectLighting();

  // ---- materials
  // A new material of the name, null when the name exists.
  Material* AddMaterial(const BLString& name);
  // Take the entry out without deleting the material.
  void RemoveMaterial(const BLString& name);
  void RemoveMaterialByPointer(Material* material);
  // The material filed under its new name (it takes the name); false when another material holds
  // the name or the material is not the scene's.
  bool RefileMaterial(Material* material, const BLString& name);

  // ---- fire and energy (escene_fire.cpp)
  // A force field at the position (radius 100, force 100) and an empty force
  // volume, filed.
  ForceField* CreateForceField(const VisVector_cl& position);
  ForceVolume* CreateForceVolume();
  ForceVolume* GetForceVolume(int id) const;
  // One run of the registered fires of the cycle's share: the entries phase,
  // phase + shares, ... while they exist (the list may shrink meanwhile).
  void RunFires(int phase, int shares);
  // The game's force step: every field ticks, collects, expires or pushes
  // (a named one queues itself on the objects and vehicles it reaches);
  // then every volume applies the queued fields of its name.
  void UpdateForces();
  // Every fire looks its material up again by its stored name.
  void RefreshFireMaterials();
  // The scene takes the print or spot; a blood spot added on a host with
  // clients goes to them too.
  void AddPrint(EGroundPrint* print);
  void AddBloodSpot(EBloodSpot* spot);
  void AddDirtSpot(EDirtSpot* spot);
  // Every print and spot updates; those that say they are finished go.
  void UpdateGroundMarks();
  void DeleteGroundMarks();
  // The fires in the editor: their rings follow the visibility, and with the
  // view's "Show Fire Chains" they draw their heat links.
  void UpdateEditorFires();
  // The lights of the registered fires follow them (every frame, paused or not).
  void UpdateFireLights();
  growarray<EGroundPrint*> mPrints;   // owned
  growarray<EBloodSpot*> mBloodSpots;  // owned
  growarray<EDirtSpot*> mDirtSpots;    // owned
  ForceQueue mForceQueue;
  // One fixed step of every spawn point, in the scene's order; a step in
  // which none falls due only counts their lanes down.
  void StepSpawnPoints(float stepLength);
  SpawnCountdowns mSpawnCountdowns;  // the filed spawn points' countdowns

  // ---- state copies
  void CreateStateCopy(EActor* actor);
  void ReleaseStateCopy(EActor* actor);

  // ---- "Specs" files
  void SetupAdultAnimationSet();
  void ReadAnimationInfo();
  bool WriteAnimationInfo();
  AnimationInfo* GetAnimationInfo(int number) const;
  AnimationInfo* FindAnimationInfo(const BLString& name) const;
  int GetAnimationInfoCount() const { return mAnimationsByNumber.GetCount(); }
  void ReadMaterials();
  // The materials of a parsed materials document in place of the scene's
  // ("Standard" added when missing); every fire looks its own up again.
  void TakeMaterials(const XmlDocument& document);
  bool WriteMaterials();
  void ReadMissionInfos();
  bool WriteMissionInfos();
  const MissionInfo* GetMissionInfo(int index) const;

  // ---- map-wide state
  float GetCurrentFactor(const VisVector_cl& direction) const;
  bool IsInsideCameraBounds(float x, float y) const;
  bool IsObjectInsideCameraBounds(EGenericObject* object) const;
  bool IsWorldFrozen() const;
  bool IsInGroup(const EGenericObject* object, int group) const;
  void SetDefaultMessageGroup(const BLString& name) { mDefaultMessageGroup = name; }
  // The time-of-day light and the bloom, made with the scene.
  SceneLighting* GetLighting() const { return mLighting; }

  // ---- the frame's entry points
  SceneGrid& GetSceneGrid() { return mGrid; }
  // The map's area limit: the inner boundary when it has at least three
  // points, else the outer one; a polygon without points sets no limit.
  const Polygon& GetAreaPolygon() const {
    return mMapInnerBoundaries.GetVertexCount() >= 3 ? mMapInnerBoundaries : mMapOuterBoundaries;
  }
  // The scene's camera; null until the camera manager makes one.
  VCamera* GetCamera() const { return mSceneCamera; }
  // Once per drawn frame, before the engine application's step.
  void FrameUpdate();
  // The world update, once per drawn frame after the scripts' think hooks.
  void Update();
  void DebugDraw();
  void DrawLens();
  void DrawOverlay();
  // The editor's new map: an empty world at noon, then (with an editor) the
  // default map through the editor's map load.
  void LoadDefaultMap();

  // ---- terrain height map, collision and ambient sound areas (escene_terrain.cpp)
  // Flat ground's texel value and the height of a texel value.
  static constexpr uint16_t kFlatTexel = 20000;
  static float TexelHeight(uint16_t value) { return (float(value) - 20000.0f) * 0.0625f - 782.0f; }
  // At most as many triangle numbers a box query answers.
  static constexpr int kMaxQueriedTriangles = 300;
  void InitTerrain();
  // Sets the height map (width x height texels, row by row) in place of the
  // current one; false for a size that does not match the values.
  bool SetHeightMap(int width, int height, const uint16_t* values);
  // The terrain vertices of the texel rectangle, its rows counted from the south edge (texel row
  // 0 of the height map is the north edge; vertex row 0 lies at the south).
  void UpdateTerrainVertices(int x, int y, int width, int height);
  void ApplyHeightMap();
  // The same for a texel rectangle (rows from the north, as the height map's): the floor
  // texture's region and the engine's terrain vertices over it.
  void ApplyHeightMapRegion(int x, int y, int width, int height);
  // The height of terrain vertex (column, row) from the height map: texel (2 column, H - 1 -
  // 2 row), limited to the map.
  float VertexTexelHeight(int column, int row) const;
  void SetMapWindowArea(int tilesAcross, int tilesDown);
  void GetTerrainTriangle(int triangle, VisVector_cl out[3]) const;
  // The triangle numbers of the cells the box's x and y range covers.
  int QueryTerrainTriangles(const float* box, const int** triangles);
  // The terrain height at a grid corner (the height field's vertex there).
  float GetTerrainVertexHeight(int column, int row) const;
  void RebuildAmbientSounds();
  void ResetAmbientSounds();
  int mColorMapWidth = 0;
  int mColorMapHeight = 0;
  std::vector<uint16_t> mColorMap;
  std::vector<VisVector_cl> mTerrainVertices;
  std::vector<int> mTriangleQueryBuffer;
  float mMapWindowArea[4] = {0.0f, 0.0f, 0.0f, 0.0f};

  // ---- physics (escene_physics.cpp)
  // Installs the step handler and the physics file cache, and resets the
  // physics so that it steps; ReleasePhysics undoes it at the end.
  void InstallPhysics();
  // The engine world's load gives the physics world that world's extents; the empty world is
  // smaller than the floor, so the bounds are widened to hold the whole floor.
  void CoverFloorWithPhysics();
  void ReleasePhysics();
  static void OnPhysicsStep(void* scene);
  // The ground of the physics world: the terrain as the world's collision mesh, its faces
  // served from the terrain vertices (InitTerrain makes it and installs it).
  void InstallTerrainCollision();
  void ReleaseTerrainCollision();
  PHFileRefCache* mPhysicsFileCache = nullptr;  // owned, with its cached description
  PHCollisionMesh* mTerrainCollision = nullptr;  // owned (external to the physics world)

  // ---- entry and exit points of the map (the scene owns them)
  list<EntryExitPoint*> mEntryExitPoints;
  void ClearEntryExitPoints();
  // Loads the floor texture set and the radar texture.
  void SetupStartTextures();
  // Every liquid, then every detail polygon, rebuilds itself for the
  // current z4_detaillevel.
  void RefreshDetailObjects();
  // The terrain's colour map (the map's shader texture) and its mapping of
  // world x and y to u and v (two factors, a third for z, an offset); false
  // without one.
  bool GetTerrainColourMap(VTextureObject*& texture, float mapping[4]);
  // Neighbouring decals (within 500) share one engine visibility object with
  // the union of their boxes (after a map or save is loaded in a game).
  void MergeDecals();
  // The voice-control map overlay, made hidden with the scene.
  VoiceGridOverlay* GetVoiceGrid() const { return mVoiceGrid; }
  // Fills the scene's console commands.
  static void InstallCommands();
  // Fills "sethail".
  static void InstallFrameCommands();
  // Every plain object named as a traffic light joins its junction (after a
  // map is read into a game).
  void InitTrafficLights();

  // ---- the frame: clock, weather, floor tiles, traffic lights, debug drawing
  // (escene_frame.cpp)
  // The clock step of the game: seconds of game time.
  void AdvanceTime(float seconds);
  // Times outside the day are refused (false, logged).
  bool SetTime(int hours, int minutes, int seconds);
  // The hour alone; minutes and seconds stay. False outside 0 .. 23.
  bool SetHour(int hours);
  // The clock runs towards the time: a target behind the clock makes the
  // clock wait for it, one ahead is taken at once.
  void SetTargetTime(int hours, int minutes, int seconds);
  void UpdateLighting();
  void DrawDebug();
  // The junctions' lights step (the game's fixed step).
  void UpdateTrafficLights();
  // Seconds from the second time to the first, wrapped into -43200 .. 43200.
  static int TimeDifference(const int32_t a[3], const int32_t b[3]);
  // The signs on the map that follow the local player's selection: the
  // rings of the bridge install points, the highlighted open houses and the
  // rings of the landing stages.
  void UpdateSelectionSigns();
  void UpdateOpenHouseHighlights();
  void UpdateLandingStageRings();
  // The editor's display of the areas: shown or hidden by its switches, the
  // houses' upper parts and the triggers that hold what they watch.
  void UpdateAreaDisplay(unsigned displayOptions);
  // The editor's debug drawing of the door axes and the stopping points.
  void DrawAreaDebug(unsigned displayOptions);
  // The weather objects shown or hidden (the editor's weather switch).
  void ShowWeather(bool shown);
  // The frame's smooth movement of the objects between two game steps, by
  // the ticks the game's step timer advanced since the last frame.
  void InterpolateObjects();
  // After a load: the next frame moves the objects on by a whole step, as the first frame after
  // the save did in a game of one frame a step.
  void ResumeInterpolation();
  // "z4_showmousepos": the floor point and the object under the cursor.
  void ShowMousePosition();
  // The editor's display options on the kinds without a model, and its frame
  // work on the objects: fire thinking, light maps, names, halted
  // animations, hiding by kind and the selection's boxes. The hiding and the
  // animations follow a walk over every object, redone only after a change
  // of the options or of what EActor counts; each frame then visits only the
  // named, lit and moving objects that walk listed.
  void ShowEditorKinds(unsigned options);
  void UpdateEditorObjects(unsigned options, float frameTime);
  // The walk over every object behind UpdateEditorObjects: hiding by kind, animations, the lists.
  void WalkEditorObjects(unsigned options, bool engine);
  const EditorFrameLists& GetEditorFrameLists() const { return mEditorFrame; }
  // Out of the editor, every frame: the lights of the shown objects that carry them decide by the
  // clock and their switches (the list is made again after a change EActor counts).
  void UpdateObjectLights();
  static void ListLitObjects(const std::vector<EGenericObject*>& shown, std::vector<EGenericObject*>& lit);
  // Without a game: a compass in the screen's lower right corner.
  void DrawCompass();
  // A name of its own, not empty and not "Unnamed".
  static bool IsNamedObject(const EActor& actor);

  // ---- selections (escene_selection.cpp)
  // The local player's slot: the game's current player, 0 without a game.
  int LocalSlot() const;
  const list<EGenericObject*>& GetSelection() const { return mSelections[LocalSlot() & 3]; }
  list<EGenericObject*>& GetSelectionOf(int slot) { return mSelections[slot & 3]; }
  bool SelectForPlayer(int slot, EGenericObject* object, bool reply);
  bool Select(EGenericObject* object, bool reply = false);
  void DeselectForPlayer(int slot, EGenericObject* object);
  void Deselect(EGenericObject* object);
  // Takes the object out of every player's selection.
  void DeselectEverywhere(EGenericObject* object);
  void ClearPlayerSelection(int slot, bool undoable);
  void ClearSelection(bool undoable);
  void SendSelection();
  // A client's selection change on the host: only the sender's slot changes,
  // each object through the normal checks; unknown ids are skipped. The
  // sender's slot comes from its connection, never from the message.
  void ApplyClientSelection(int senderSlot, const int32_t* ids, int count);
  void SelectInRectangle(float x1, float y1, float x2, float y2);
  void SelectGroup(int group);

  // ---- camera flights, locations and the lens (escene_flights.cpp)
  CameraFlight* StartCameraTransition(const VisVector_cl& position, const VisVector_cl& orientation, float duration,
                                      bool smoothEnd, bool smoothStart);
  bool StartTransitionToLocation(const BLString& name, float duration, bool smoothEnd, bool smoothStart);
  // The fixed three-second flight of the console.
  bool FlyToLocation(const BLString& name);
  bool SetCameraToLocation(const BLString& name);
  void UpdateCameraFlight();
  void ClearCameraFlights();
  bool IsCameraTransitioning() const { return mCurrentFlight != nullptr; }
  // The camera location of the name (case-insensitive), or null.
  CameraFlight* FindCameraLocation(const BLString& name) const;
  // A new location, owned by the scene; an existing one of the name is
  // returned as it is.
  CameraFlight* AddCameraLocation(const BLString& name);
  // Files the location under the new name; false (nothing changed) when another location holds
  // that name or the location is not the scene's.
  bool RenameCameraLocation(CameraFlight* location, const BLString& name);
  // Takes the location out (and out of the flight queue) and deletes it; false when it is not
  // the scene's.
  bool RemoveCameraLocation(CameraFlight* location);
  void DeleteCameraLocations();
  void SetCameraStartPosition(const VisVector_cl& position) { mCameraStartPosition = position; }
  void SetCameraStartOrientation(const VisVector_cl& angles) { mCameraStartOrientation = angles; }
  SceneLens* GetLens() const { return mLensFlare; }

  // ---- unit groups and voice numbers (escene_groups.cpp)
  void AddToGroup(EGenericObject* object, int group);
  bool RemoveFromGroup(EGenericObject* object, int group);
  void StoreGroup(int group);
  bool AssignVoiceNumber(EVehicle* vehicle);
  bool ReleaseVoiceNumber(EVehicle* vehicle, bool undo);
  // The list of a vehicle role, -1 for a role outside the table.
  static int VoiceListIndex(int role);

  // ---- view tests (escene_viewtests.cpp)
  void UpdateGridViewArea();
  void UpdateOcclusion();
  // Reads last frame's answers, then asks the renderer about this frame's
  // corona lights; the list is emptied.
  void TestCoronas();
  void AddCoronaLight(CoronaLight* light);
  // A light that goes leaves the list and its pending query.
  void RemoveCoronaLight(CoronaLight* light);
  // The scene's lights are its objects' light objects: each advances its
  // fade (once per game step).
  void UpdateLightFades();
  int GetObjectId(const EGenericObject* object) const;
  // The engine entities of the model-carrying actors in the grid's visible
  // cells (their child models too), for the game's mouse picking; false
  // when the grid has none in view.
  bool CollectVisibleEntities(growarray<VisBaseEntity_cl*>& entities);

  // ---- frame data
  maptree<int32_t, TrafficJunction*> mTrafficLightGroups;  // owned
  maptree<BLString, CameraFlight*> mCameraLocations;       // owned
  CameraFlight* mCurrentFlight = nullptr;
  list<CameraFlight*> mFlights;
  float mFlightEaseIn = 0.0f;
  float mFlightEaseOut = 0.0f;
  float mFlightBlend[3] = {0.0f, 0.0f, 0.0f};
  VisVector_cl mFlightStartPosition;
  VisVector_cl mFlightStartOrientation;
  float mFlightElapsed = 0.0f;
  int64_t mFlightClock = -1;  // milliseconds; -1 after a reset
  list<CoronaLight*> mCoronaLights;
  Rain* mRain = nullptr;  // owned, like the four below
  Fog* mFog = nullptr;
  Snow* mSnow = nullptr;
  Storm* mStorm = nullptr;
  Flash* mFlash = nullptr;
  FloorTextureSet* mTerrainTextures = nullptr;  // owned
  SceneLens* mLensFlare = nullptr;              // owned
  bool mLensFlareActive = false;
  bool mFirstFrame = true;
  EditorFrameLists mEditorFrame;
  std::vector<EGenericObject*> mLitObjects;  // UpdateObjectLights' list
  bool mLitObjectsValid = false;
  uint32_t mLitObjectsChanges = 0;
  int32_t mLastSentTime[3] = {0, 0, 0};
  // The step timer's ticks at the last frame: -1 before the first one, kResumeStepTimer after a load.
  static constexpr int kResumeStepTimer = -2;
  int mLastStepTimer = -1;
  int64_t mLastAutosave = -1;  // milliseconds; -1 before the editor's first frame
  // The editor's map autosave: every 600 seconds while its switch is on and
  // no input device is busy.
  void UpdateAutosave(int64_t now);
  // Corona lights asked about in the last frame, with their query handles.
  struct CoronaQuery {
    CoronaLight* mLight;
    int mHandle;
  };
  growarray<CoronaQuery> mCoronaQueries;

  // The world's save stream after the save-game header; false on failure.
  bool SerializeTo(Archive& archive) override;
  // The stream in the layout of an earlier version (from kUpdateOrderVersion - 1 on), as an
  // older game wrote it: the readers' version gates are tried with it.
  bool WriteSaveStream(Archive& archive, uint32_t version);
  // Checks the stream's version and modification before the world is
  // touched, keeps the running world (SceneBackup) and reads the stream; a
  // later failure, or an archive that reports damage, puts the kept world
  // back. False on failure, with a line naming the file and what was wrong.
  bool SerializeFrom(Archive& archive) override;
  // The stream read into the scene as it stands, without keeping the running
  // world: false on failure, the world then partly read.
  bool ReadSaveStream(Archive& archive);

  // ---- the map's scene block (escene_map.cpp)
  static constexpr uint32_t kMapBlockVersion = 292;
  static constexpr uint32_t kSaveStreamVersion = 386;
  // From this version on the route finder's block is followed by its
  // shapes' ids and kinds and its scheduling.
  static constexpr uint32_t kRouterRunStateVersion = 281;
  // From this version on the blocks of the bridge crossing and of the
  // extinguishing start with the action's base part.
  static constexpr uint32_t kActionBaseBlockVersion = 282;
  // From this version on the blocks of the shot, the weapon, the fist fight, the wolf attack, the
  // transport unloading, the house entry and leaving, the jump pad and the aerial extinguishing
  // start with the action's base part too.
  static constexpr uint32_t kUnitActionBaseBlockVersion = 283;
  // From this version on the free-play block holds the weather's block after its observers, and
  // the lightning strike's event block its fires and hit person.
  static constexpr uint32_t kFreeplayWeatherBlockVersion = 284;
  // From this version on the blocks of the basket cannon, the seat check and the bus wait
  // start with the base part (the basket cannon's holds the fight's state).
  static constexpr uint32_t kRescueActionBlockVersion = 285;
  // From this version on the stone throw's block starts with the base part and holds the
  // throw's state, the thrown stone and the contact switch.
  static constexpr uint32_t kThrowStoneBlockVersion = 286;
  // From this version on the pick-up's block always ends with the target's
  // animation time (-1 for none), not only when the target exists.
  static constexpr uint32_t kPickUpBlockVersion = 288;
  // From this version on the blocks of the dog's digging, the unloading of a carried person and
  // the treatment start with the base part and hold their state.
  static constexpr uint32_t kCareActionBlockVersion = 287;
  // From this version on the free play's incident events write their own block (fields, the
  // persons, fires and vehicles of the run) after the base block.
  static constexpr uint32_t kFreeplayIncidentBlockVersion = 291;
  // From this version on the car accidents write their block too (before it they were plain
  // listed events).
  static constexpr uint32_t kFreeplayCarAccidentBlockVersion = 312;
  // From this version on the free-play block ends with the states of its master generator and of
  // the game generator.
  static constexpr uint32_t kFreeplayGeneratorBlockVersion = 313;
  // From this version on an object's save block holds its animation's time
  // after the animation's name.
  static constexpr uint32_t kAnimationTimeBlockVersion = 314;
  // From this version on the flight's block ends with its route at full
  // precision (the saved form rounds the points).
  static constexpr uint32_t kExactFlightPathVersion = 315;
  // From this version on an action list may hold the block of the move round a laid hose's
  // bends.
  static constexpr uint32_t kMoveWithHoseBlockVersion = 320;
  // From this version on the molotov throw's and the zombie bite's blocks start with the base
  // part (their tags and started flags were lost before).
  static constexpr uint32_t kThrowMolotovBlockVersion = 331;
  // From this version on the stream ends with the ids of the updated objects in the order of
  // their updates, so that a loaded game updates them as the saved one did.
  static constexpr uint32_t kUpdateOrderVersion = 369;
  // From this version on the stand-up's block starts with the base part too.
  static constexpr uint32_t kStandUpBlockVersion = 354;
  // From this version on the free-play block ends with its world clock (hour, minute, seconds),
  // which a load set back to its default before.
  static constexpr uint32_t kFreeplayClockBlockVersion = 370;
  // From this version on the weather's block ends with its running transition's duration, which a
  // load drew anew before (the next change of weather came at another step).
  static constexpr uint32_t kWeatherDurationBlockVersion = 370;
  // From this version on an open house's block ends with the door states its route finder's
  // boxes were built with (a load built them from the current states before, without the boxes
  // of the doors opened since).
  static constexpr uint32_t kHouseRouterDoorsVersion = 371;
  // From this version on the stream ends with the physics clock's stepping (step count, ticks not
  // yet stepped, settling), which a load started anew before: the bodies stepped at other frames.
  static constexpr uint32_t kPhysicsClockVersion = 372;
  // From this version on a lift-arm helicopter's block ends with its arm's clip and time: a load
  // found the arm at rest before, even in the middle of its swing.
  static constexpr uint32_t kLiftArmClipVersion = 373;
  // From this version on an object's look says whether its entity shows the half-burned model: a
  // full burn without a model of its own keeps that model, which a load replaced by the normal one.
  static constexpr uint32_t kHalfBurnedModelShownVersion = 374;
  // From this version on an object's look holds the phase a run or walk takes up again (a load
  // started the next run or walk from its beginning).
  static constexpr uint32_t kRunWalkPhaseVersion = 374;
  // From this version on an object's look says whether its animation plays backward (a ping-pong
  // animation on its way back went forward again after a load).
  static constexpr uint32_t kAnimationDirectionVersion = 374;
  // From this version on a rigid body's block holds ODE's pose and motion at full precision and the
  // body's rest counts (a loaded body in flight went on from rounded values and fresh counts).
  static constexpr uint32_t kExactPhysicsMotionVersion = 375;
  // From this version on the physics clock's stepping ends with the solver's random state: a load
  // left it as the loading process had it, and the first contacts after a load were solved
  // in another order than the saved game's.
  static constexpr uint32_t kPhysicsSolverSeedVersion = 376;
  // From this version on the stream ends with the particles' generator: an effect's lifetime draws
  // from it, and the end of an effect ends actions (a burst bottle goes when its explosion has
  // ended); a load left it as the loading process had it.
  static constexpr uint32_t kParticleRandomVersion = 376;
  // From this version on an object's rigid body is followed by whether the body's rest put the
  // object asleep: a load took that from the body's frozen flag, and a body that came to rest
  // unfrozen (one fallen out of the world among them) moved its object's pose on again.
  static constexpr uint32_t kPhysicsAsleepVersion = 376;
  // From this version on a rigid body's block holds the pose its mesh checks last saw (a load
  // measured the next move from the loaded pose, and a wall crossed just before the save was missed).
  static constexpr uint32_t kPhysicsCheckedPoseVersion = 376;
  // From this version on the stream ends with the update order of the particle effects it holds:
  // they draw from one generator, and a load updated them in the order it made them.
  static constexpr uint32_t kParticleOrderVersion = 377;
  // From this version on the particles' generator is followed by the rain's and the snow's run
  // state with their effects' states: a load started those effects anew, and their first update
  // drew thousands of numbers from the generator that the saved game never drew.
  static constexpr uint32_t kWeatherEffectsVersion = 378;
  // From this version on the route finder's record of a shape that is a box holds the box: a box
  // stays as placed while its owner changes (a house's burnt model), and a load made the box anew
  // from the owner as it then stood.
  static constexpr uint32_t kRouterBoxGeometryVersion = 380;
  // From this version on a route search's result path is followed by its full-precision form: a
  // result its owner had not yet taken reached it rounded to whole units after a load.
  static constexpr uint32_t kRouterExactResultVersion = 382;
  // From this version on an object's route path and the path a move along a map path built are
  // followed by their full-precision form: a unit under way went on along its path rounded to
  // whole units after a load.
  static constexpr uint32_t kExactRoutePathVersion = 385;
  // From this version on a person's block ends with the entity's trace accuracy and box: a load
  // set them up afresh, so a running person's long box or a standing one's own box was lost.
  static constexpr uint32_t kPersonTraceBoxVersion = 386;
  static constexpr int32_t kMaxTerrainSize = 513;
  // Bounds of the counts of a map block or a save stream.
  static constexpr int32_t kMaxMapActors = 1 << 20;
  static constexpr int32_t kMaxPrototypeNames = 1 << 16;
  static constexpr int32_t kMaxTableEntries = 1 << 16;
  // The block at the file's position; false when the file is null or a
  // block cannot be written (the caller abandons the file).
  bool WriteMap(BLFile* file);
  // Checks the version and the terrain before the world is cleared; a later
  // failure leaves the world cleared (the map file's load puts the running
  // world back). False (logged) on failure.
  bool ReadMap(BLFile* file);
  // The parts of the scene block after the terrain, in block order.
  enum MapPart {
    kMapPartOuterBoundaries,
    kMapPartInnerBoundaries,
    kMapPartObjects,  // the count, the prototype names and the objects
    kMapPartLiquids,
    kMapPartVirtualObjects,
    kMapPartPaths,
    kMapPartFireObjects,
    kMapPartForceFields,
    kMapPartForceVolumes,
    kMapPartTriggers,
    kMapPartStreets,
    kMapPartSpawnPoints,
    kMapPartTimeOfDay,
    kMapPartEntryExitPoints,
    kMapPartWeather,
    kMapPartShaderTexture,
    kMapPartDetailPolygons,
    kMapPartWaitingPoints,
    kMapPartAmbientPolygons,
    kMapPartStartCamera,
    kMapPartCameraLocations,
    kMapPartMessageGroups,
    kMapPartDefaultMessageGroup,
    kMapPartBridgeInstallPoints,
    kMapPartStoppingPoints,
    kMapPartWaypoints,
    kMapPartDecals,
    kMapPartScoring,
    kMapPartFlash,
    kMapPartBloom,
    kMapPartGrid,
    kMapPartPathTests,
    kMapPartVoiceControl,
    kMapPartCount
  };
  // One part of a scene block of the version read at the file's position onto the world as it
  // stands, as the whole block's read reads it (a part the version does not hold reads nothing);
  // a map's own actors are added to those there. False (logged) on failure.
  bool ReadMapPart(int part, BLFile* file, uint32_t version);
  MessageGroup* AddMessageGroup(const BLString& name);
  void RemoveMessageGroup(const BLString& name);
  void AddVoiceLocation(const BLString& name, const VisVector_cl& position, int32_t number);
  VoiceLocation* GetVoiceLocation(const BLString& name) const;
  VoiceLocation* GetVoiceLocationByNumber(int32_t number) const;
  // The weather objects' intensities by kind: clamped to 0..1 by the
  // objects, each shown above 0.01.
  enum WeatherKind { kRain = 0, kFog = 1, kSnow = 2, kStorm = 3, kFlash = 4 };
  void SetWeatherIntensity(int kind, float intensity);
  float GetWeatherIntensity(int kind) const;
  // Empties the tables of the map block (camera locations, message groups,
  // waypoints, voice locations, junctions) and resets the map-wide values.
  void ClearMapTables();
  // The sun follows the time of day.
  void ApplyTimeOfDay();
  // The shader texture of a map or save: a name split into folder, name and
  // extension and loaded; an empty one clears it.
  void LoadShaderTexture(const BLWString& fileName);
  // The name a map writes: the shader texture saved first when painted; when
  // that fails the name is empty and the editor says so in a message box.
  BLWString ShaderTextureForMap();
  // The registration of an actor read from a save game after its own read:
  // its post-load step, a state copy in a multiplayer game, the route
  // finder's registration when it had one.
  void RegisterLoadedActor(EActor* actor);
  // The burning-object sounds and the grid's ambient masks start again; the
  // sounds the audio settings hold are released.
  void ResetSounds();

  // ---- persons and fire hoses (escene_persons.cpp)
  static constexpr uint32_t kMaxHoses = 4096;
  // A hose of the person from the source (the next id for -1); it takes the
  // hose as its equipment. Null when a hose of that id exists or the person
  // or the source is missing.
  EFireHose* AddHose(EPerson* person, EGenericObject* source, int id);
  // The hose goes; with restoreEquipment its person holds an unconnected hose again.
  void RemoveHose(int id, bool restoreEquipment = true);
  EFireHose* GetHose(int id) const;
  void DeleteHoses();
  bool WriteHoses(Archive& archive);
  bool ReadHoses(Archive& archive);
  // Once per drawn frame: the persons' overlays (when the step advanced), the
  // editor's hand objects, every hose.
  void UpdatePersonsFrame();
  // After a map's message groups: which persons can be asked; after its grid:
  // the persons standing in open houses enter them.
  void UpdatePersonsAskable();
  void EnterPersonsIntoHouses();
  // After a map load in a game (not on a client): the persons take up their paths.
  void StartObjectPaths();
  maptree<int32_t, EFireHose*> mHoses;  // owned
  int32_t mOverlayStep = -1;

  // ---- the map's and the save's data
  BLWString mFloorTextureName;
  ShaderTexture mShaderTexture;
  maptree<BLString, MessageGroup*> mMessageGroups;  // owned
  std::vector<std::pair<float, float>> mMapWaypoints[3];
  maptree<BLString, VoiceLocation*> mVoiceLocations;  // owned
  float mVoiceGridOriginZ = 0.0f;
  bool mBloomOn = false;
  // Set while a save game's stream is read.
  bool mLoadingSave = false;
  // While a save loads: each actor's id and the grid query stamp its block held.
  std::vector<std::pair<int32_t, int32_t>> mLoadedQueryStamps;
  // Set while a map's scene block is read.
  bool mReadingMap = false;

  // ---- data
  IdTable<EActor> mActors;  // owned
  maptree<int32_t, Decal*> mDecals;
  IdTable<EGenericObject> mObjects;
  maptree<int32_t, EGenericObject*> mPlainObjects;
  IdTable<EVehicle> mVehicles;
  maptree<int32_t, EVehicle*> mSquadVehicles;
  IdTable<EPerson> mPersons;
  maptree<int32_t, House*> mHouses;
  IdTable<EOpenHouse> mOpenHouses;
  maptree<int32_t, Liquid*> mLiquids;
  maptree<int32_t, DetailPolygon*> mDetailPolygons;
  maptree<int32_t, AmbientPolygon*> mAmbientPolygons;
  maptree<int32_t, EVirtualObject*> mVirtualObjects;
  IdTable<EFireObject> mFireObjects;
  maptree<int32_t, EPath*> mPaths;
  maptree<int32_t, ForceField*> mForceFields;
  maptree<int32_t, ForceVolume*> mForceVolumes;
  maptree<int32_t, ETrigger*> mTriggers;
  maptree<int32_t, EStreet*> mStreets;
  maptree<int32_t, ESpawnPoint*> mSpawnPoints;
  maptree<int32_t, WaitingPoint*> mWaitingPoints;
  maptree<BLString, Material*> mMaterials;  // owned
  SceneGrid mGrid;
  list<EGenericObject*> mSelections[4];
  maptree<int32_t, EBridgeInstallPoint*> mBridgeInstallPoints;
  maptree<int32_t, EStoppingPoint*> mStoppingPoints;
  int32_t mScoring[23] = {};
  BLString mDefaultMessageGroup;
  growarray<EGenericObject*> mUpdateObjects;
  maptree<int32_t, EActor*> mStateCopies;  // owned
  growarray<EActor*> mActiveActors;
  growarray<EFireObject*> mBurningFires;
  int32_t mNextId = 0;
  Polygon mMapOuterBoundaries;
  Polygon mMapInnerBoundaries;
  BLString mWaypointMission;
  float mWaypointBase[2] = {0.0f, 0.0f};
  float mWaypointTarget[2] = {0.0f, 0.0f};
  VCamera* mSceneCamera = nullptr;  // owned by the camera manager
  bool mMapBoundsBlockCamera = true;
  VisVector_cl mCameraStartPosition{0.0f, 0.0f, 1800.0f};
  VisVector_cl mCameraStartOrientation{0.0f, 50.0f, 0.0f};
  VisSkeletalAnimationSet_cl* mAdultAnimationSet = nullptr;  // one reference held
  maptree<int32_t, AnimationInfo*> mAnimationsByNumber;      // owned
  maptree<BLString, AnimationInfo*> mAnimationsByName;       // the first entry of each name
  int32_t mTargetTime[3] = {12, 0, 0};
  bool mTimeCatchingUp = false;
  int32_t mTime[3] = {12, 0, 0};
  float mTimeFraction = 0.0f;
  int32_t mTimeSpeed = 1;
  AmbientSoundManager* mFireSounds = nullptr;  // owned
  NamedTexture* mTimeGradient = nullptr;       // owned
  NamedTexture* mHighlightTexture = nullptr;   // owned
  SceneLighting* mLighting = nullptr;          // owned
  VoiceGridOverlay* mVoiceGrid = nullptr;      // owned
  float mShaderParameter = 0.0f;
  bool mShowPhysics = false;
  uint32_t mClearCount = 0;
  std::vector<EActor*>* mParking = nullptr;
  bool mCreatingStateCopy[2] = {false, false};
  list<int32_t> mGroups[6];
  int32_t mLastSelectedGroup = -1;
  VisVector_cl mCurrentDirection{1.0f, 0.0f, 0.0f};
  float mCurrentAgainstFactor = 1.0f;
  float mCurrentAlongFactor = 1.0f;
  maptree<int32_t, MissionInfo> mMissionInfos;
  int32_t mNextVoiceNumber = 1;
  list<int32_t> mFreeVoiceNumbers[kVoiceRoles];
  float mVoiceGridOrigin[2] = {0.0f, 0.0f};
  float mVoiceGridCell = 1200.0f;
  int32_t mVoiceGridColumns = 26;
  int32_t mVoiceGridRows = 26;
  uint8_t mMapFlag = 0;

 private:
  // Files the actor under its type (and the object registration), without
  // the other steps of an addition.
  void FileByType(EActor* actor, bool squadVehicles);
  void UnfileByType(EActor* actor);
  void DeleteAnimationInfo();
  void DeleteMaterials();
  // The id is in mActors already.
  bool IsTaken(int32_t id) const { return mActors.Find(id) != nullptr; }
  // The next id that no actor has: the counter's next free value; when high,
  // the first free high id from that value lifted into the high range.
  int32_t FreshId(bool high = false);
  // While a map is read, a fire child an object made holds an id that the map
  // gives an actor read later: the child moves to a fresh id (its object
  // holds it by pointer). False when the actor is none such.
  bool MoveFireChildAside(EActor* taken);
  // The save stream's version and modification, checked before the world is
  // touched; then the rest of the stream into the cleared world.
  bool ReadSaveStreamHead(Archive& archive);
  bool ReadSaveStreamBody(Archive& archive);
};

// Appends to one of the scene's lists of actors, and removes by moving the
// last entry into the freed place (the order is not kept); an absent entry
// changes nothing.
template <class T>
void SceneListAdd(growarray<T*>& list, T* entry) {
  list.Add(entry);
}
template <class T>
bool SceneListRemove(growarray<T*>& list, T* entry) {
  for (int i = 0; i < list.GetCount(); ++i) {
    if (list[i] != entry) continue;
    list[i] = list[list.GetCount() - 1];
    list.RemoveAt(list.GetCount() - 1);
    return true;
  }
  return false;
}

// The world container; null before the start-up creates it and after the
// shutdown deletes it.
extern EScene* gScene;
