#pragma once
// VWorld: the system's handle on the engine's world. It loads the engine
// world files of a map (base name + ".v3d", ".vsa" and ".xml"), prepares what
// was loaded (entity numbering, sun masks, physics bounds, collision objects
// of static models, cameras and textures), creates engine entities on
// request, answers surface questions by render primitive and draws the frame
// statistics.
#include "app/vsurfacemanager.h"
#include "baselib/strings/blwstring.h"
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"

class VisBaseEntity_cl;
class VisVector_cl;
class VMapInfo;

class VWorld : public Singleton<VWorld> {
 public:
  // The application's map-phase hook: 0 before a world loads, 1 once it is
  // prepared.
  using LoadPhaseHook = void (*)(int phase);

  VWorld() = default;
  ~VWorld() override;

  // The map's world files: a name without device lies in "base:Maps/"; its
  // extension is ignored. False when the world file does not exist (nothing
  // changes) or the engine cannot load it.
  bool LoadMap(const BLWString& name);
  // True while the engine has a world.
  bool IsMapLoaded() const;
  // A new engine entity with the next id; game entities build their physics.
  VisBaseEntity_cl* CreateEntity(const char* className, const VisVector_cl& position, VisBaseEntity_cl* parent,
                                 const char* modelFile, const char* parameters);

  // Surface properties of a render primitive; the outputs stay (or 0 is
  // returned) when it has no surface.
  void GetSurfacePhysics(int primitiveId, float& friction, float& bounce, float& bounceVelocity,
                         int& collisionMode) const;
  int GetSurfaceCollisionMode(int primitiveId) const;
  float GetSurfaceFriction(int primitiveId) const;
  float GetSurfaceBounce(int primitiveId) const;
  float GetSurfaceBounceVelocity(int primitiveId) const;

  // Per-frame drawing.
  void DrawStatistics();
  void RenderScene();
  // The scene's update of a frame that is not drawn (timer, animations, shaders).
  void UpdateScene();
  void RenderPostEffect();
  // A frame outside the main loop (a save's notice, a loading screen): the scene and the post
  // pass drawn as they stand. Nothing moves on: neither the timer, the animations and shaders of
  // the scene's update nor the particles and videos of the frame's update, so that drawing it
  // leaves the game's run as it was.
  void RedrawFrame();

  const BLWString& GetCurrentMap() const { return mCurrentMap; }
  bool HasLoadedMap() const { return mMapLoaded; }
  VMapInfo* GetMapInfo() const { return mMapInfo; }
  const VSurfaceManager& GetSurfaces() const { return mSurfaces; }
  // The entity of an id while the engine holds it, or null (ids hold until
  // the next load).
  VisBaseEntity_cl* GetEntity(int id) const;
  int GetLastEntityId() const { return mNextEntityId; }
  int GetEntityCount() const { return mEntities.GetCount(); }

  static void SetLoadPhaseHook(LoadPhaseHook hook) { sLoadPhaseHook = hook; }
  // The base name of a map name ("base:Maps/" for a name without device).
  static BLWString BaseName(const BLWString& name);

 private:
  // The scene's pass, with its update (timer, animations, shaders) or without; the screen masks
  // alone while no map is loaded.
  void DrawScene(bool updateScene);
  void RenumberEntities();
  void PrepareStaticModels();

  int mNextEntityId = 0;
  maptree<int, VisBaseEntity_cl*> mEntities;
  bool mMapLoaded = false;
  VMapInfo* mMapInfo = nullptr;  // owned
  VSurfaceManager mSurfaces;
  BLWString mCurrentMap{u""};
  // Frame statistics, kept across frames.
  float mSmoothedFps = 0.0f;
  float mFrameRate = 0.0f;
  long mShownFrames = 0;    // the video's count of frames shown at the last measure
  double mShownTime = 0.0;  // seconds since
  double mTriangleSum = 0.0;
  double mTimeSum = 0.0;
  double mTriangleRate = 0.0;

  static inline LoadPhaseHook sLoadPhaseHook = nullptr;
};
