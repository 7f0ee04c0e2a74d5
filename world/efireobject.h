#pragma once
// EFireObject: a fire of the world, either a fire child of an object (placed
// relative to its owner and feeding the owner's burning state) or a free
// fire of the map. This is its heat model without spreading, effects and
// soot mesh: heat input, temperature, ignition, energy burnt down, water.
#include <cstdint>
#include <vector>

#include "baselib/strings/blstring.h"
#include "engine/math/vismatrix3x3.h"
#include "world/eactor.h"
#include "world/prototypefirechild.h"

class EGenericObject;
class Material;

class EFireObject : public EActor {
 public:
  EFireObject();
  ~EFireObject() override;

  // The material of the name, else "Standard".
  void SetMaterial(const BLString& name);
  const Material* GetMaterial() const { return mMaterial; }
  // The inner radius is clamped to 0 .. outer; the outer one never below the inner.
  void SetInnerRadius(float radius);
  void SetOuterRadius(float radius);
  // The fire's centre and orientation; the box follows and the fire is filed
  // in the scene grid again. Nothing while a game runs and the fire is inactive.
  void SetPosition(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  const VisVector_cl& GetFirePosition() const { return mFirePosition; }
  void AddSmallEmitter(const FireEffect& effect) { mSmallEmitters.push_back(effect); }
  void AddLargeEmitter(const FireEffect& effect) { mLargeEmitters.push_back(effect); }
  void SetSootPatch(const PrototypeFireChild& template_);

  // Ignites the fire at once; the owner's burning follows.
  void Burn();
  // Heat input: amount x factor; a positive amount is ignored while the fire
  // burns. Negative amounts are water.
  void AddEnergy(float amount, float factor, EFireObject* source);
  // Put out: temperature -3000, not burning, no heat input.
  void Extinguish();
  void SetSmutIntensity(float level);
  void SetVisible(bool visible) { mVisible = visible; }
  // One run of the fire over dt seconds of game time.
  void Think(float dt);

  // Active and burning.
  bool IsFireBurning() const { return mActive && mBurning; }
  bool IsBurnedOut() const { return mEnergy <= 0.0f; }

  VisVector_cl mFirePosition;
  VisMatrix3x3_cl mFireRotation;
  float mInnerRadius = 50.0f;
  float mOuterRadius = 100.0f;
  BLString mMaterialName;
  float mTemperature = 0.0f;
  float mHeatInput = 0.0f;
  float mEnergy = 1.0f;  // the fuel left: 1 full, 0 empty
  float mSmutIntensity = 0.0f;
  float mSmutTarget = 0.0f;
  bool mInside = false;
  EGenericObject* mOwner = nullptr;  // not owned
  std::vector<FireEffect> mSmallEmitters;
  std::vector<FireEffect> mLargeEmitters;
  EGenericObject* mHost = nullptr;
  BLString mSootTexture;
  int32_t mSootColumns = 0;
  int32_t mSootRows = 0;
  bool mExploded = false;
  int32_t mFireChildId = -1;
  bool mActive = true;
  bool mRegistered = false;
  bool mFollowsOwner = false;
  int32_t mStarter = -1;
  bool mVisible = true;
  // The heat handed in by energy calls since the fire was made (water
  // negative), for the owners' tests.
  float mReceivedEnergy = 0.0f;

 private:
  void Register();
  void UpdateBounds();
  void StopBurning();

  const Material* mMaterial = nullptr;  // the scene's
};
