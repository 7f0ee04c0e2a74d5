#pragma once
// The base of every world thing that carries a model: plain objects,
// houses, open houses, persons and vehicles. It holds the prototype the
// object was made from, its transform, its flag word, its action queue and
// the relations and switches that the scene and the network classification
// read.
#include <cstdint>

#include "actions/eactionlist.h"
#include "baselib/containers/array.h"
#include "engine/math/vismatrix3x3.h"
#include "world/eactor.h"

class EFireObject;
class EPath;
class LightObject;
class Prototype;
class VisBaseEntity_cl;

// The object flags, as the scripts see them.
enum ObjectFlag : int32_t {
  OF_NONE = 0,
  OF_PERSON_ENCLOSED = 1,
  OF_LOCKED = 2,
  OF_USABLE = 4,
  OF_BULLDOZABLE = 8,
  OF_TRANSPORTABLE = 16,
  OF_PULLABLE = 32,
  OF_ACCESSIBLE = 64,
  OF_COOLABLE = 128,
  OF_SHOOTABLE = 256,
  OF_CUTABLE = 512,
  OF_USABLE_WITH_MEGAPHONE = 1024,
  OF_RECOVERABLE = 2048,
  OF_FLOTSAM = 4096,
  OF_HIDDEN = 8192,
  OF_CARRYABLE_BY_BULLDOZER = 32768,
  OF_HAS_FIRE_EXTINGUISHER = 65536,
  OF_HAS_SHEARS = 131072,
  OF_HAS_CHAINSAW = 262144,
  OF_HAS_HOSE = 524288,
  OF_HAS_JUMPPAD = 1048576,
  OF_HAS_ROADBLOCK = 2097152,
  OF_HAS_FLASHGRENADE = 4194304,
  OF_HAS_FIREAXE = 8388608,
  OF_BLOCKED = INT32_MIN,
};

// The placement modes, as the scripts see them.
enum FloorPlacement : int32_t {
  PLACEMENT_NONE = 0,
  PLACEMENT_AXISALIGNED = 1,
  PLACEMENT_BOXALIGNED = 2,
  PLACEMENT_ALIGNED_CORNERS = 3,
  PLACEMENT_ALIGNED_SAMPLED = 4,
  PLACEMENT_PHYSICS = 5,
  PLACEMENT_CUSTOM_PLACEMENT = 6,
  PLACEMENT_ALIGNED_CORNERS_FLOOR = 7,
};

// The model variants.
enum ObjectBurnStatus : int32_t { OBS_NORMAL = 1, OBS_HALFBURNED = 2, OBS_FULLBURNED = 4 };

// The main loop's frame share: 1 / the frames drawn per game step. Every
// model-carrying object adds it to its render interpolation factor once per
// drawn frame.
extern float MainLoopFrameShare;

class EGenericObject : public EActor {
 public:
  // An empty object of the type, to be read from a map or save stream.
  explicit EGenericObject(int type, bool preview = false);
  // An object of the type made from the prototype: placement, collision,
  // physics switches, flags and terrain class come from it.
  EGenericObject(int type, Prototype* prototype, bool preview = false);
  ~EGenericObject() override;

  // Decides mStatic: inert decoration leaves the scene's per-frame list.
  void ClassifyStatic();

  EActionList* GetActionList() { return &mActions; }
  // The object path the object follows; null when it follows none.
  EPath* GetCurrentPath() const { return mObjectPath; }

  // Once per drawn frame: adds the frame share to the render interpolation
  // factor, capped at 1.
  void InterpolateEntityTransform();
  float GetInterpolationFactor() const { return mInterpolation; }
  void ResetInterpolation() { mInterpolation = 0.0f; }

  VisBaseEntity_cl* mEntity = nullptr;
  Prototype* mPrototype = nullptr;  // not owned
  VisVector_cl mPosition{-65500.0f, 65500.0f, -65500.0f};
  VisMatrix3x3_cl mRotation;
  EActionList mActions;
  int32_t mFlags = 0;
  int32_t mTerrain = 0;
  int32_t mBurnStatus = OBS_NORMAL;
  int32_t mParentHouseID = -1;
  growarray<LightObject*> mLights;  // owned
  EPath* mObjectPath = nullptr;     // not owned
  int32_t mPlacement = 0;
  bool mCollision = true;
  bool mPhysicsEnabled = false;
  bool mStartFrozen = true;
  growarray<EFireObject*> mFireChildren;  // scene actors, not owned
  bool mRouterRegistered = false;
  int32_t mTrafficGroup = -1;
  bool mHasBlockedPerson = false;
  bool mRoadblock = false;
  bool mJumppad = false;
  bool mHydrant = false;
  bool mAreaLight = false;
  bool mPreview = false;
  bool mStatic = false;

 private:
  float mInterpolation = 0.0f;
};
