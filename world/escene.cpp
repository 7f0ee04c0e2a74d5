/*
 * Builds, empties and destroys the world container, and answers a few questions about the current
 * map: the flow factor, the camera limits, whether the world is frozen and group membership. The
 * constructor needs the renderer and physics set up before the empty map, and the destructor runs
 * Clear part-way through, while the actors' tables, the materials and the physics still exist.
 * Clear is also the reset between maps, so it has to work both on a full world and on one whose
 * weather, lens and sound objects are already gone. Game and editor are reached through the
 * callbacks of the scene link, most of which are tested for null before use.
 */
#include "world/escene.h"
#include "world/voicegridoverlay.h"

#include <cmath>
#include <new>

#include "app/cameramanager.h"
#include "app/profilingrows.h"
#include "app/vcamera.h"
#include "app/vworld.h"
#include "audio/ambientsoundmanager.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "baselib/strings/blwstring.h"
#include "engine/core/vision.h"
#include "gfx/scenelighting.h"
#include "physics/phcontrol.h"
#include "physics/phworld.h"
#include "world/animationinfo.h"
#include "world/eactor.h"
#include "world/egenericobject.h"
#include "world/floortextureset.h"
#include "world/material.h"
#include "world/namedtexture.h"
#include "world/precipitation.h"
#include "world/scenelens.h"
#include "world/scenelink.h"
#include "world/trafficjunction.h"

// The constructor does not set this pointer, so steps it runs must work on the object itself and
// not count on gScene.
EScene* gScene = nullptr;

// Constant initialisation gives the link its value before any dynamic initialiser runs, so
// callbacks filled in early are not overwritten later.
constinit SceneLink gSceneLink;

// Runs with or without an initialised engine: without one, the map load and the animation set are
// skipped, while the tables, textures and weather objects are still made.
EScene::EScene() : mDefaultMessageGroup("Default"), mWaypointMission("") {
  LogPrintf("Init Scene...");
  const bool engine = Vision::IsInitialized();
  // Renderer settings of the world: height fields, no shadows, no hardware
  // occlusion, 32-bit textures.
  Vision::Renderer.SetHeightfields(true, false, 2, 3);
  Vision::Renderer.SetShadows(false, false);
  Vision::Renderer.SetUseHardwareOcclusion(false);
  Vision::Renderer.SetInternalTextureColorBits(32);

  if (PHControl* physics = PHControl::GetInstance()) {
    if (PHWorld* world = physics->GetWorld()) {
      // The three minimum coordinates come first, then the three maximum ones.
      const float bounds[6] = {-16384.0f, -16384.0f, -8192.0f, 16384.0f, 16384.0f, 8192.0f};
      world->SetBounds(false, bounds);
    }
  }

  if (engine) {
    if (VWorld* world = VWorld::GetInstance()) world->LoadMap(BLWString(u"mod:/Maps/empty"));
    // Has to follow LoadMap, whose own extents would otherwise replace the widened bounds.
    CoverFloorWithPhysics();
  }
  RegisterProfilingGroup("Kovrak 3");
  InstallPhysics();

  if (CameraManager* cameras = CameraManager::GetExisting()) {
    mSceneCamera = cameras->AddFreeCamera(BLString("SceneCamera"));
    if (mSceneCamera != nullptr) {
      // The member initialisers have already run, so this is their default start, 0, 0, 1800,
      // unless an earlier step changed it.
      mSceneCamera->SetPosition(mCameraStartPosition);
      mSceneCamera->SetOrientation(mCameraStartOrientation);
    }
  }

  if (engine) {
    mAdultAnimationSet = VisSkeletalAnimationSet_cl::Load("mod:Models/Persons/adult_anim");
    if (mAdultAnimationSet != nullptr) {
      // Holds the scene's own reference, which the destructor gives back with Release.
      mAdultAnimationSet->AddRef();
      SetupAdultAnimationSet();
    } else {
      LogPrintf("?Could not load adult animation set");
    }
  }
  // Runs even when the animation set failed to load, so look-ups by number or name do not depend
  // on the model data.
  ReadAnimationInfo();

  mTimeGradient = new NamedTexture("Textures/Timegradients/", "timegradient.tga");
  mHighlightTexture = new NamedTexture("Textures/", "highlight.tga");
  mTimeGradient->Load();
  mHighlightTexture->Load();
  mLighting = new SceneLighting();

  mLensFlare = new SceneLens();
  mLensFlareActive = false;
  mTerrainTextures = new FloorTextureSet();
  mTerrainTextures->Init();
  // The weather objects, in this order.
  mRain = new Rain();
  mFog = new Fog();
  mSnow = new Snow();
  mStorm = new Storm();
  mFlash = new Flash();

  ReadMaterials();
  mFireSounds = new AmbientSoundManager();
  mFireSounds->Init();
  ReadMissionInfos();
  mVoiceGrid = new VoiceGridOverlay();

  for (const char* name : {"Weather effects", "Lightsource updates", "ZBuffer readbacks", "Grid visibility update",
                           "Ambient sound update", "Update scene effects"})
    RegisterProfilingRow(name);

  if (Console* console = Console::GetCurrent()) {
    console->LogOnly("Scene: %d standard animations, %d materials, %d mission infos", mAnimationsByNumber.GetCount(),
                     mMaterials.GetCount(), mMissionInfos.GetCount());
    for (auto* n = mAnimationsByNumber.First(); n != nullptr; n = mAnimationsByNumber.Next(n))
      console->LogOnly("Standard animation %d: %s (%s, mode %d, speed %.2f)", n->value->mNumber,
                       n->value->mName.Text(), n->value->mMuscle ? "muscle" : "skeletal", n->value->mMode,
                       static_cast<double>(n->value->mSpeed));
  }
}

// Pointers are nulled after their delete because Clear runs further down and the code it reaches
// may still test them; Clear itself tests mVoiceGrid.
EScene::~EScene() {
  delete mRain;
  delete mFog;
  delete mSnow;
  delete mStorm;
  delete mFlash;
  mRain = nullptr;
  mFog = nullptr;
  mSnow = nullptr;
  mStorm = nullptr;
  mFlash = nullptr;
  delete mLensFlare;
  mLensFlare = nullptr;
  delete mLighting;
  mLighting = nullptr;
  delete mVoiceGrid;
  mVoiceGrid = nullptr;
  delete mTimeGradient;
  delete mHighlightTexture;
  mTimeGradient = mHighlightTexture = nullptr;
  if (mAdultAnimationSet != nullptr) mAdultAnimationSet->Release();
  mAdultAnimationSet = nullptr;
  DeleteAnimationInfo();
  if (mFireSounds != nullptr) mFireSounds->Shutdown();
  delete mFireSounds;
  mFireSounds = nullptr;
  // The actors go before the materials and the physics step handler and file cache, so none of
  // them outlives what it may still use.
  Clear();
  DeleteMaterials();
  ReleasePhysics();
  delete mTerrainTextures;
  mTerrainTextures = nullptr;
  LogPrintf("Destroy Scene...");
}

// Both tables point at the same entries, and the one by name holds just the first of each name.
// Deleting through the numbers therefore frees each entry once; deleting through both would free
// some twice.
void EScene::DeleteAnimationInfo() {
  for (auto* n = mAnimationsByNumber.First(); n != nullptr; n = mAnimationsByNumber.Next(n)) delete n->value;
  mAnimationsByNumber.Clear();
  mAnimationsByName.Clear();
}

void EScene::DeleteMaterials() {
  for (auto* n = mMaterials.First(); n != nullptr; n = mMaterials.Next(n)) delete n->value;
  mMaterials.Clear();
}

void EScene::Clear() {
  ++mClearCount;
  SceneLink& link = GetSceneLink();
  if (link.HasGame() && link.resetFireCursor != nullptr) link.resetFireCursor();
  // The selections hold plain pointers, so they are emptied before the actors behind them are
  // deleted.
  for (list<EGenericObject*>& selection : mSelections) selection.Clear();
  ClearEntryExitPoints();
  if (link.routerReset != nullptr) link.routerReset();
  DeleteHoses();
  const bool editor = link.InEditor();
  std::vector<EActor*>* parking = editor ? mParking : nullptr;
  // Parking is good for one Clear: the request is dropped here even when no editor is there to use
  // it.
  mParking = nullptr;
  while (auto* first = mActors.First()) {
    EActor* actor = first->value;
    // Kept now because the actor may be deleted before the table is checked again below.
    const int32_t id = first->key;
    // An actor whose id changed after it was filed is refused by the removal;
    // the scene owns it all the same.
    const bool refused = actor != nullptr && GetActor(actor->mID) != actor;
    RemoveActor(actor);
    // The editor keeps removed actors for undo; a clear deletes them.
    if (parking != nullptr && !refused)
      parking->push_back(actor);
    else if (editor || refused)
      delete actor;
    // Guarantees that the loop ends: an entry the removal left behind, such as one filed under an
    // old id or holding null, is taken out here. The actor may be deleted by now, so its pointer
    // is compared but not followed.
    if (auto* left = mActors.Find(id); left != nullptr && left->value == actor) mActors.RemoveAt(left);
  }
  mGrid.Clear();
  if (mVoiceGrid != nullptr) mVoiceGrid->SetVisible(0);
  mMapOuterBoundaries.RemoveAllPoints();
  mMapInnerBoundaries.RemoveAllPoints();
  mUpdateObjects = growarray<EGenericObject*>();
  mActiveActors = growarray<EActor*>();
  mBurningFires = growarray<EFireObject*>();
  mForceQueue.Clear();
  DeleteGroundMarks();
  // State copies are objects separate from the actors, so those still filed are deleted here
  // rather than just dropped.
  for (auto* n = mStateCopies.First(); n != nullptr; n = mStateCopies.Next(n)) delete n->value;
  mStateCopies.Clear();
  // The tables from here to the stopping points do not own their entries; the actors were dealt
  // with in the loop above.
  mActors.Clear();
  mDecals.Clear();
  mObjects.Clear();
  mPlainObjects.Clear();
  mVehicles.Clear();
  mSquadVehicles.Clear();
  mPersons.Clear();
  mHouses.Clear();
  mOpenHouses.Clear();
  mLiquids.Clear();
  mDetailPolygons.Clear();
  mAmbientPolygons.Clear();
  mVirtualObjects.Clear();
  mFireObjects.Clear();
  mPaths.Clear();
  mForceFields.Clear();
  mForceVolumes.Clear();
  mTriggers.Clear();
  mStreets.Clear();
  mSpawnPoints.Clear();
  mWaitingPoints.Clear();
  mBridgeInstallPoints.Clear();
  mStoppingPoints.Clear();
  for (auto* n = mTrafficLightGroups.First(); n != nullptr; n = mTrafficLightGroups.Next(n)) delete n->value;
  mTrafficLightGroups.Clear();
  // The queued flights first: a queued camera location is deleted below.
  for (auto* n = mFlights.GetHead(); n != nullptr; n = n->next)
    if (n->value != nullptr && n->value->mDeleteWhenDone) delete n->value;
  mFlights.Clear();
  // May point to a flight deleted just above; null also makes IsCameraTransitioning answer false.
  mCurrentFlight = nullptr;
  DeleteCameraLocations();
  mCoronaLights.Clear();
  mCoronaQueries = growarray<CoronaQuery>();
  if (editor && link.editorResetMaterials != nullptr) link.editorResetMaterials();
  mDefaultMessageGroup = "Default";
  mMapFlag = 0;
  ClearMapTables();
  for (int group = 0; group < 5; ++group) mGroups[group].Clear();
  mLastSelectedGroup = -1;
  // Counter and returned numbers restart together; a number left in a free list could otherwise be
  // handed out a second time once the counter reached it.
  mNextVoiceNumber = 1;
  for (list<int32_t>& numbers : mFreeVoiceNumbers) numbers.Clear();
}

float EScene::GetCurrentFactor(const VisVector_cl& direction) const {
  if (mCurrentAlongFactor == 1.0f && mCurrentAgainstFactor == 1.0f) return 1.0f;
  const float a = std::fabs(VisMath_cl::AngleBetweenVectors(mCurrentDirection, direction.GetNormalized()));
  if (a <= 90.0f) return mCurrentAlongFactor + a * (1.0f - mCurrentAlongFactor) / 90.0f;
  return 2.0f - a * (1.0f - mCurrentAgainstFactor) / 90.0f - mCurrentAgainstFactor;
}

// Uses the same choice of polygon as GetAreaPolygon. With the limit switched off, or with no
// boundary points at all, every position counts as inside.
bool EScene::IsInsideCameraBounds(float x, float y) const {
  if (!mMapBoundsBlockCamera) return true;
  const Polygon& bounds = mMapInnerBoundaries.GetVertexCount() >= 3 ? mMapInnerBoundaries : mMapOuterBoundaries;
  if (bounds.GetVertexCount() == 0) return true;
  return bounds.IsInside(x, y);
}

// Null counts as outside even when the limit is off; height plays no part.
bool EScene::IsObjectInsideCameraBounds(EGenericObject* object) const {
  if (object == nullptr) return false;
  const VisVector_cl p = object->GetPosition();
  return IsInsideCameraBounds(p.x, p.y);
}

// With a game present only the game is asked, even if the editor's callback is set. A callback
// that is not installed means not frozen.
bool EScene::IsWorldFrozen() const {
  const SceneLink& link = GetSceneLink();
  if (link.HasGame()) return link.isGameFrozen != nullptr && link.isGameFrozen();
  return link.isEditorBusy != nullptr && link.isEditorBusy();
}

bool EScene::IsInGroup(const EGenericObject* object, int group) const {
  // Groups 0 to 5 match the six lists of mGroups, so the test keeps the index within the array.
  if (object == nullptr || group < 0 || group > 5) return false;
  return mGroups[group].Find(object->mID) != nullptr;
}

void EScene::SetupStartTextures() {}
