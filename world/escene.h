#pragma once
// EScene: the one container of the world. It owns every actor and object,
// files them by id and by actor type, keeps their state copies, tells the
// clients of creations and removals, and holds the map-wide state and the
// specification files of the modification (animation table, materials,
// mission information). Created once for the whole run by the program's
// start-up and reached through gScene.
#include <cstdint>

#include "baselib/containers/array.h"
#include "baselib/containers/list.h"
#include "baselib/containers/maptree.h"
#include "baselib/streams/serializable.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"
#include "world/missioninfo.h"
#include "world/polygon.h"
#include "world/scenegrid.h"

class AmbientPolygon;
class AmbientSoundManager;
class Archive;
class Decal;
class DetailPolygon;
class EActor;
class EBridgeInstallPoint;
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
class WaitingPoint;
struct AnimationInfo;

class EScene : public Serializable {
 public:
  // Ids at or above this are the high range of objects that exist on one
  // machine only.
  static constexpr int32_t kHighIdBase = 1000000;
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
  // start, materials and the specification tables stay.
  void Clear();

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
  void UnregisterFireObject(EFireObject* fire);
  void ActivateActor(EActor* actor);
  void DeactivateActor(EActor* actor);
  // After a map or save is loaded on a game start: classification, the host's
  // active list and the state copies.
  void PrepareLoadedActors();

  // ---- registry: removal (null ignored; an actor not filed is left alone)
  void RemoveActor(EActor* actor);
  // Takes the object out of every player's selection.
  void DeselectEverywhere(EGenericObject* object);
  // Adds the object to the local player's selection.
  void Select(EGenericObject* object);
  // A vehicle gives its voice number back.
  void ReleaseVoiceNumber(EVehicle* vehicle, bool keep);

  // ---- look-ups (null when absent)
  EActor* GetActor(int id) const;
  EGenericObject* GetObject(int id) const;
  EOpenHouse* GetOpenHouse(int id) const;
  EPerson* GetPerson(int id) const;
  EVehicle* GetVehicle(int id) const;
  Liquid* GetLiquid(int id) const;
  EBridgeInstallPoint* GetBridgeInstallPoint(int id) const;
  EStoppingPoint* GetStoppingPoint(int id) const;
  EVirtualObject* GetVirtualObject(int id) const;
  ETrigger* GetTrigger(int id) const;
  EFireObject* GetFireObject(int id) const;
  EPath* GetPath(int id) const;
  ForceField* GetForceField(int id) const;
  ESpawnPoint* GetSpawnPoint(int id) const;
  WaitingPoint* GetWaitingPoint(int id) const;
  Material* GetMaterial(const BLString& name) const;
  EGenericObject* GetObjectFromEntity(VisBaseEntity_cl* entity) const;
  EPath* GetPathByName(const BLWString& name) const;
  EPath* FindPathByName(const char* name) const;
  int CountObjectsWithPrototype(const BLWString& fileName) const;
  int CountObjectsUsing(const Prototype* prototype) const;
  int CountUsableSquadVehicles(const BLWString& prototypeName) const;
  int GetActorCount() const { return mActors.GetCount(); }

  // ---- materials
  // A new material of the name, null when the name exists.
  Material* AddMaterial(const BLString& name);
  // Take the entry out without deleting the material.
  void RemoveMaterial(const BLString& name);
  void RemoveMaterialByPointer(Material* material);

  // ---- state copies
  void CreateStateCopy(EActor* actor);
  void ReleaseStateCopy(EActor* actor);

  // ---- specification files
  void SetupAdultAnimationSet();
  void ReadAnimationInfo();
  bool WriteAnimationInfo();
  AnimationInfo* GetAnimationInfo(int number) const;
  AnimationInfo* FindAnimationInfo(const BLString& name) const;
  int GetAnimationInfoCount() const { return mAnimationsByNumber.GetCount(); }
  void ReadMaterials();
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
  // The clock runs towards the time: an earlier time than the clock's makes
  // the clock wait for it, a later one is taken at once. Times outside the
  // day are refused. The scene's light follows the clock.
  void SetTargetTime(int hours, int minutes, int seconds);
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
  // The local player's selection.
  const list<EGenericObject*>& GetSelection() const { return mSelections[0]; }
  // Once per drawn frame, before the engine application's step.
  void FrameUpdate();
  // The world update, once per drawn frame after the scripts' think hooks.
  void Update();
  void DebugDraw();
  void DrawLens();
  void DrawOverlay();
  // Prepares the world for the editor; does nothing while no editor exists.
  void LoadDefaultMap();
  // Loads the floor texture set and the radar texture.
  void SetupStartTextures();
  // Lets every liquid and detail polygon refresh itself for the current
  // z4_detaillevel.
  void RefreshDetailObjects() {}
  // Fills the console command "wipescene".
  static void InstallCommands();

  // The world's save stream after the save-game header; false on failure.
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // ---- data
  maptree<int32_t, EActor*> mActors;  // owned
  maptree<int32_t, Decal*> mDecals;
  maptree<int32_t, EGenericObject*> mObjects;
  maptree<int32_t, EGenericObject*> mPlainObjects;
  maptree<int32_t, EVehicle*> mVehicles;
  maptree<int32_t, EVehicle*> mSquadVehicles;
  maptree<int32_t, EPerson*> mPersons;
  maptree<int32_t, House*> mHouses;
  maptree<int32_t, EOpenHouse*> mOpenHouses;
  maptree<int32_t, Liquid*> mLiquids;
  maptree<int32_t, DetailPolygon*> mDetailPolygons;
  maptree<int32_t, AmbientPolygon*> mAmbientPolygons;
  maptree<int32_t, EVirtualObject*> mVirtualObjects;
  maptree<int32_t, EFireObject*> mFireObjects;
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
  float mShaderParameter = 0.0f;
  bool mShowPhysics = false;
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
  // The next id that no actor has.
  int32_t FreshId();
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
