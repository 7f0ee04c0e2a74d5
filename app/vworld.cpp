/*
 * Loads a map's world, gives its entities running ids, and drives the per-frame drawing and
 * statistics. LoadMap is the centre: it empties the physics world, has the engine load, rebuilds
 * the surface table, then numbers the entities, and the static model pass walks that numbering.
 * CreateEntity continues the same id counter, so its ids follow those of the load. The drawing
 * methods ask the application for its scene on each call and keep no pointer to it.
 */
#include "app/vworld.h"

#include <cmath>

#include "app/basegameentity.h"
#include "app/cameramanager.h"
#include "app/engineeventdispatcher.h"
#include "app/graphicsservices.h"
#include "app/physicsservices.h"
#include "app/registrations/engineregistrations.h"
#include "app/vmapinfo.h"
#include "app/vulpinewrapper.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/console/console.h"
#include "baselib/strings/blfilepath.h"
#include "engine/core/vision.h"

namespace {

// With no file system in existence a name counts as missing, so LoadMap returns before it touches
// the current map.
bool Exists(const BLWString& name) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  return fs != nullptr && fs->Exists(name, true);
}

// Compares the type name the entity reports, not its C++ type, so a derived class that reports
// another name is not plain.
bool IsPlainEngineEntity(const VisBaseEntity_cl* e) { return BLString(e->GetClassTypeName()) == "VisBaseEntity_cl"; }

void Notify(int event) {
  if (EngineEventDispatcher* events = EngineEventDispatcher::GetInstance()) events->Notify(event, nullptr);
}

}  // namespace

VWorld::~VWorld() { delete mMapInfo; }

// "arena.v3d" gives "base:Maps/arena", to which LoadMap appends its own extensions. The parts are
// joined without separators, so they have to bring their own colon and slashes.
BLWString VWorld::BaseName(const BLWString& name) {
  const BLWFilePath path(name);
  BLWString base(path.mDevice.IsEmpty() ? u"base:Maps/" : path.mDevice.c_str());
  if (!path.mDirectory.IsEmpty()) base += path.mDirectory;
  if (!path.mName.IsEmpty()) base += path.mName;
  return base;
}

bool VWorld::IsMapLoaded() const { return Vision::Game.GetContainerEntity() != nullptr; }

bool VWorld::LoadMap(const BLWString& name) {
  const BLWString base = BaseName(name);
  const BLWString worldFile = base + u".v3d";
  if (!Exists(worldFile)) {
    LogPrintf("?VWorld::LoadMap(\"%S\"): file not found", worldFile.c_str());
    return false;
  }
  const PhysicsServices& physics = GetPhysicsServices();
  // The services are function pointers that may be null, hence the test before the call. The old
  // collision world is emptied before the engine loads, and PrepareStaticModels fills it from the
  // new entities.
  if (physics.clearWorld != nullptr) physics.clearWorld();
  // The new name is set before the hook and the event, so both see the map being loaded. If the
  // engine fails, the old name is put back, while the old map info is already deleted and stays
  // null.
  const BLWString previousMap = mCurrentMap;
  mCurrentMap = base;
  delete mMapInfo;
  mMapInfo = nullptr;
  if (sLoadPhaseHook != nullptr) sLoadPhaseHook(0);
  Notify(EngineEventDispatcher::kMapLoadBegin);
  const GraphicsServices& graphics = GetGraphicsServices();
  if (graphics.deactivatePostProcessor != nullptr) graphics.deactivatePostProcessor();

  VulpineWrapper* wrapper = VulpineWrapper::GetInstance();
  const bool loaded = wrapper != nullptr && wrapper->LoadWorldFile(base);
  mSurfaces.Rebuild();
  if (loaded) {
    // loaded implies a non-null wrapper, so the pointer needs no further test in this branch.
    wrapper->ApplyCoronaSettings();
    const BLWString shaderFile = base + u".vsa";
    // The shader and info files are optional: a missing one does not make the load fail.
    if (Exists(shaderFile)) wrapper->LoadShaderAssignments(shaderFile, 1);
    const BLWString infoFile = base + u".xml";
    if (Exists(infoFile)) {
      mMapInfo = new VMapInfo();
      if (!mMapInfo->Load(infoFile)) {
        DebugLogPrintf("!VWorld::LoadMap(\"%S\": failed to load xml info file", worldFile.c_str());
        // An info object that failed to load is dropped, so after a load GetMapInfo gives one that
        // was read successfully or null.
        delete mMapInfo;
        mMapInfo = nullptr;
      }
    } else {
      DebugLogPrintf("!VWorld::LoadMap(\"%S\": no xml info file found", worldFile.c_str());
    }
    // Must come before PrepareStaticModels, which walks mEntities; until this call the table still
    // holds the pointers of the previous world.
    RenumberEntities();
    for (int i = 0; i < Vision::Game.GetLightSourceCount(); ++i) {
      VisLightSource_cl* light = Vision::Game.GetLightSource(i);
      if (light == nullptr) continue;
      // The second mask of an ordinary light is 257, bits 0 and 8; a light with the key "sun" gets
      // bit 0 alone.
      if (light->HasObjectKey("sun"))
        light->SetLightInfluenceBitMasks32(1, 1);
      else
        light->SetLightInfluenceBitMasks32(1, 257);
    }
    if (physics.setWorldBounds != nullptr) {
      float extents[6];
      Vision::World.GetWorldExtensions(extents[0], extents[1], extents[2], extents[3], extents[4], extents[5]);
      physics.setWorldBounds(extents);
    }
    PrepareStaticModels();
    if (CameraManager* cameras = CameraManager::GetInstance()) cameras->ReInitAll();
    if (graphics.reInitTextureCaches != nullptr) graphics.reInitTextureCaches();
    if (sLoadPhaseHook != nullptr) sLoadPhaseHook(1);
    // Slow motion is switched on at scale 1.0, which is normal speed.
    Vision::Timer.SetSlowMotion(true);
    Vision::Timer.SetSlowMotionTimeScale(1.0f);
    mMapLoaded = true;
  } else {
    mCurrentMap = previousMap;
  }
  // Sent after a failed load too, so that kMapLoadBegin gets its counterpart; phase 1 of the hook,
  // in contrast, means success.
  Notify(EngineEventDispatcher::kMapLoadEnd);
  return loaded;
}

// Ids start at 1 because the counter rises before use, and empty slots take none: slots A, null, B
// give ids 1 and 2. An id is therefore not a slot index.
void VWorld::RenumberEntities() {
  mEntities.Clear();
  mNextEntityId = 0;
  for (int slot = 0; slot < Vision::Game.GetEntityCount(); ++slot) {
    VisBaseEntity_cl* e = Vision::Game.GetEntity(slot);
    if (e == nullptr) continue;
    ++mNextEntityId;
    if (mEntities.Find(mNextEntityId) == nullptr) mEntities.Insert(mNextEntityId, e);
  }
}

void VWorld::PrepareStaticModels() {
  const PhysicsServices& physics = GetPhysicsServices();
  for (auto* node = mEntities.First(); node != nullptr; node = mEntities.Next(node)) {
    VisBaseEntity_cl* e = node->value;
    if (!IsPlainEngineEntity(e)) continue;
    if (physics.addStaticModel != nullptr) physics.addStaticModel(e);
    e->SetCacheability(true);
    e->SetReceivesNoWorldShadows(true);
    e->SetAnimationLODDistance(1000.0f);
  }
}

VisBaseEntity_cl* VWorld::CreateEntity(const char* className, const VisVector_cl& position, VisBaseEntity_cl* parent,
                                       const char* modelFile, const char* parameters) {
  VisBaseEntity_cl* e = Vision::Game.CreateEntity(className, position, parent, modelFile, parameters);
  if (e == nullptr) {
    DebugLogPrintf("?VWorld::CreateEntity(): failed to create entity");
    return nullptr;
  }
  // The id is taken after the engine has succeeded, so a failed creation leaves no gap. The entity
  // is in the table before CreatePhysics runs, so that code can already find it by
  // GetLastEntityId.
  ++mNextEntityId;
  mEntities.Insert(mNextEntityId, e);
  if (!IsPlainEngineEntity(e))
    if (auto* game = dynamic_cast<BaseGameEntity_cl*>(e)) game->CreatePhysics();
  return e;
}

// Table entries stay when the engine deletes an entity, so the stored pointer may be stale. It is
// compared with the engine's current pointers and not dereferenced. The cost grows with the number
// of entity slots.
VisBaseEntity_cl* VWorld::GetEntity(int id) const {
  auto* node = mEntities.Find(id);
  if (node == nullptr) return nullptr;
  // Only while the engine still holds the entity.
  for (int slot = 0; slot < Vision::Game.GetEntityCount(); ++slot)
    if (Vision::Game.GetEntity(slot) == node->value) return node->value;
  return nullptr;
}

void VWorld::GetSurfacePhysics(int primitiveId, float& friction, float& bounce, float& bounceVelocity,
                               int& collisionMode) const {
  const VSurfaceData* s = mSurfaces.GetByPrimitive(primitiveId);
  if (s == nullptr) return;
  friction = s->friction;
  bounce = s->bounce;
  bounceVelocity = s->bounceVelocity;
  collisionMode = s->collisionMode;
}

// A result of 0 from this getter or the three below does not tell a missing surface from one whose
// value is 0.
int VWorld::GetSurfaceCollisionMode(int primitiveId) const {
  const VSurfaceData* s = mSurfaces.GetByPrimitive(primitiveId);
  return s != nullptr ? s->collisionMode : 0;
}

float VWorld::GetSurfaceFriction(int primitiveId) const {
  const VSurfaceData* s = mSurfaces.GetByPrimitive(primitiveId);
  return s != nullptr ? s->friction : 0.0f;
}

float VWorld::GetSurfaceBounce(int primitiveId) const {
  const VSurfaceData* s = mSurfaces.GetByPrimitive(primitiveId);
  return s != nullptr ? s->bounce : 0.0f;
}

float VWorld::GetSurfaceBounceVelocity(int primitiveId) const {
  const VSurfaceData* s = mSurfaces.GetByPrimitive(primitiveId);
  return s != nullptr ? s->bounceVelocity : 0.0f;
}

void VWorld::DrawStatistics() {
  if (IsMapLoaded()) {
    int y = 70;
    // The figures count the frames shown: a frame that is not drawn changes none of them.
    mShownTime += Vision::Timer.GetFrameTime() / Vision::Timer.GetTimeBase();
    const long shown = Vision::Video.GetFrameCount();
    const bool measured = shown != mShownFrames;
    // Average seconds per shown frame since the last measure: 2 frames over 0.04 s give 0.02. The
    // division runs only when the count has changed, so the divisor is not 0.
    float duration = measured ? static_cast<float>(mShownTime / static_cast<double>(shown - mShownFrames)) : 0.0f;
    if (measured) {
      mShownFrames = shown;
      mShownTime = 0.0;
    }
    if (cvar::p_showfps().GetBool()) {
      if (measured) {
        // The negated test also catches NaN, and the floor limits the rate to 1000.
        if (!(duration >= 0.001f)) duration = 0.001f;
        mFrameRate = 1.0f / duration;
        // The weight depends on elapsed time, so smoothing acts alike at any frame rate. A frame
        // of 0.1 s has weight 1 - 0.9 = 0.1 and moves 50 towards 60 to 51; five frames of 0.02 s
        // together close the same tenth of the gap.
        mSmoothedFps += (1.0f - std::pow(0.9f, duration * 10.0f)) * (mFrameRate - mSmoothedFps);
      }
      Vision::Message.Print(1, 10, 85, "FPS: %.2f (%03.f)", static_cast<double>(mSmoothedFps),
                            static_cast<double>(mFrameRate));
      // Moves the triangle lines below the FPS line, to 100 and 115 instead of 85 and 100.
      y = 85;
    }
    if (cvar::p_showtricount().GetBool()) {
      const int triangles = Vision::Profiling.GetOverallPolygonCount();
      y += 15;
      Vision::Message.Print(1, 10, y, "Tris: %i", triangles);
      if (measured) {
        mTriangleSum += triangles;
        mTimeSum += duration;
        // The rate is renewed once at least a second has been summed and is printed unchanged in
        // between. Frames of 50000 triangles at 0.02 s each give 2500000 per second, shown as 2500
        // ktris/s.
        if (mTimeSum >= 1.0) {
          mTriangleRate = mTriangleSum / mTimeSum;
          mTriangleSum = 0.0;
          mTimeSum = 0.0;
        }
      }
      Vision::Message.Print(1, 10, y + 15, "%.f ktris/s", mTriangleRate * 0.001);
    }
  }
  // Runs without a map and with both figures switched off too, so DrawStatistics has to be called
  // even when it prints nothing.
  if (GetGraphicsServices().updateFrame != nullptr) GetGraphicsServices().updateFrame();
}

void VWorld::RenderScene() { DrawScene(true); }

void VWorld::UpdateScene() {
  IVisApp_cl* app = Vision::GetApplication();
  VisionScene_cl* scene = app != nullptr ? app->GetScene() : nullptr;
  if (IsMapLoaded() && scene != nullptr) scene->OnUpdateScene();
}

void VWorld::DrawScene(bool updateScene) {
  IVisApp_cl* app = Vision::GetApplication();
  VisionScene_cl* scene = app != nullptr ? app->GetScene() : nullptr;
  if (IsMapLoaded() && scene != nullptr) {
    // Skipping this step is what keeps RedrawFrame from advancing the scene; rendering and
    // finishing run either way.
    if (updateScene) scene->OnUpdateScene();
    scene->OnRenderScene();
    scene->OnFinishScene();
  } else {
    Vision::RenderScreenMasks();
  }
}

// After the scene pass: the active post processor's step.
void VWorld::RenderPostEffect() {
  if (GetGraphicsServices().renderPostEffect != nullptr) GetGraphicsServices().renderPostEffect();
}

void VWorld::RedrawFrame() {
  DrawScene(false);
  RenderPostEffect();
}
