#pragma once
// PHPhysicsObject: a set of rigid bodies connected by joints, simulated by
// ODE through the world. Its position is the main body's plus an offset; it
// goes to sleep when its bodies come to rest and tells its sleep listener.
#include <cstdint>
#include <vector>

#include "physics/phobject.h"

class PHBody;
class PHGeom;
class PHObjectListener;
struct dxSpace;

class PHPhysicsObject : public PHObject {
 public:
  PHPhysicsObject();
  // Deletes the bodies (and with them their geoms and joints).
  ~PHPhysicsObject() override;

  VisVector_cl GetPosition() const override;
  // Moves every body by the difference.
  void SetPosition(const VisVector_cl& position, bool keepMotion = false) override;
  VisMatrix3x3_cl GetRotation() const override;
  // Turns the whole object about its main body.
  void SetRotation(const VisMatrix3x3_cl& rotation) override;
  const float* GetBounds() override;
  VisVector_cl GetInterpolatedPosition() const override;
  VisMatrix3x3_cl GetInterpolatedRotation() override;
  void SetStatic(bool isStatic) override { mStatic = isStatic; }
  // Copies the description into the target (null: a new object).
  virtual PHPhysicsObject* CloneInto(PHPhysicsObject* target) const;

  // --- bodies ---
  void AddBody(PHBody* body);
  // Deletes every body (the object must not be in a world).
  void DeleteBodies();
  PHBody* GetBody(int index) const;
  int GetNumBodies() const { return static_cast<int>(mBodies.size()); }
  int GetBodyIndex(const PHBody* body) const;  // -1 when not one of these
  void SetMainBody(int index, const VisVector_cl& offset);
  int GetMainBody(VisVector_cl* offset) const;
  PHBody* GetMainBodyPointer() const;
  void UpdatePosition();
  void SetInterpolation(float fraction);
  void SetModelTranslation(const VisVector_cl& translation) { mModelTranslation = translation; }
  const VisVector_cl& GetModelTranslation() const { return mModelTranslation; }

  // --- simulation state ---
  bool Enable();
  void Disable(bool allBodies);
  // Puts every body to rest; with clearVelocities their motion is stopped first.
  void Freeze(bool clearVelocities = false);
  void WakeUp();
  // True when every body rests (it went to sleep), false when one is awake.
  bool UpdateSleepState();
  bool IsSimulated() const { return mSimulated; }
  bool IsAtRest() const { return mRestSteps > 0; }
  bool NeedsSimulation() const { return mRestSteps == 0 || (mPushed && mSimulateWhileTouched); }
  uint32_t GetRestSteps() const { return mRestSteps; }
  void SetRestSteps(uint32_t steps) { mRestSteps = steps; }
  void ResetRestCounter() { mRestSteps = 0; }
  void CountRestStep() { ++mRestSteps; }
  int GetRestPeriod() const { return mRestPeriod; }
  void SetRestPeriod(int period) { mRestPeriod = period; }

  bool IsStatusChanged() const { return mStatusChanged; }
  void SetStatusChanged(bool changed) { mStatusChanged = changed; }
  bool IsResetRequested() const { return mResetRequest; }
  void RequestReset() { mResetRequest = true; }
  bool IsFreezeRequested() const { return mFreezeRequest; }
  void RequestFreeze() { mFreezeRequest = true; }
  void ClearFreezeRequest() { mFreezeRequest = false; }
  void ClearResetAndStatus() { mResetRequest = mStatusChanged = false; }

  void SetFreezed(bool frozen) { mFrozen = frozen; }
  bool IsFreezed() const { return mFrozen; }
  // Touched by a repositioned static mesh since the last collision pass.
  bool IsPushed() const { return mPushed; }
  void SetPushed(bool pushed) { mPushed = pushed; }
  void SetSimulateWhileTouched(bool on) { mSimulateWhileTouched = on; }
  bool GetSimulateWhileTouched() const { return mSimulateWhileTouched; }

  // Load state: the first value is non-zero while the object carries load.
  uint32_t GetLoad(int index) const { return mLoad[index & 1]; }
  void SetLoad(int index, uint32_t value) { mLoad[index & 1] = value; }

  // Called for each geom in water with the user value, the geom and two values (0 and 0).
  using WaterCallback = void (*)(void* user, PHGeom* geom, float a, float b);
  void SetWaterCallback(WaterCallback callback, void* user) {
    mWaterCallback = callback;
    mWaterUser = user;
  }
  WaterCallback GetWaterCallback() const { return mWaterCallback; }
  void* GetWaterUser() const { return mWaterUser; }
  // While above 0 the object gets no buoyancy.
  void SetFloatingSuppression(int count) { mFloatingSuppression = count; }
  int GetFloatingSuppression() const { return mFloatingSuppression; }

  void SetSleepListener(PHObjectListener* listener) { mSleepListener = listener; }
  PHObjectListener* GetSleepListener() const { return mSleepListener; }

  float GetTotalMass() const { return mTotalMass; }
  void GetName(BLString& name) const { name = mName; }
  const BLString& GetName() const { return mName; }
  void SetName(const BLString& name) { mName = name; }

  // Every geom's friction := value x 0.1.
  void SetFriction(float value);
  // The largest contact depth of all geoms, at least 0.
  float GetDeepestContact() const;
  bool IsFloating() const;
  void ApplyForce(const VisVector_cl& force);
  void ApplyForceField(const VisVector_cl& centre, float radius, float strength, int falloff, float minimumFactor,
                       const VisVector_cl* direction);
  const VisVector_cl& GetLastAppliedForce() const { return mLastForce; }

  // Yielding (1): contacts move only this object. Pushable by collision
  // objects; lifted (1).
  int GetYielding() const { return mYielding; }
  void SetYielding(int yielding) { mYielding = yielding; }
  bool IsPushable() const { return mPushable; }
  void SetPushable(bool pushable) { mPushable = pushable; }
  int GetLifted() const { return mLifted; }
  void SetLifted(int lifted) { mLifted = lifted; }
  float GetSkeletonScale() const { return mSkeletonScale; }
  void SetSkeletonScale(float scale) { mSkeletonScale = scale; }

  // The grid cells the world filed the object in (x0, y0, x1, y1; x1, y1 exclusive).
  void SetCellRange(const int* range);
  const int* GetCellRange() const { return mCellRange; }

  // A one-body object shares its host object's ODE space.
  void SetHostObject(PHPhysicsObject* host) { mHost = host; }
  PHPhysicsObject* GetHostObject() const { return mHost; }
  dxSpace* GetOdeSpace() const { return mOdeSpace; }
  void SetOdeSpace(dxSpace* space) { mOdeSpace = space; }
  bool HasOdeSide() const { return mHasOdeSide; }
  void SetHasOdeSide(bool has) { mHasOdeSide = has; }

 private:
  PHPhysicsObject* mHost = nullptr;
  BLString mName;
  bool mResetRequest = false;
  bool mStatusChanged = false;
  bool mSimulated = true;
  bool mFreezeRequest = false;
  int mRestPeriod = 30;
  VisVector_cl mModelTranslation;
  std::vector<PHBody*> mBodies;  // owned
  VisVector_cl mOffset;
  int mMainBody = 0;
  uint32_t mLoad[2] = {0, 0};
  int mCellRange[4] = {-1, -1, -1, -1};
  bool mFrozen = true;
  float mBounds[6] = {1e38f, 1e38f, 1e38f, -1e38f, -1e38f, -1e38f};
  int mYielding = 0;
  bool mPushable = true;
  int mLifted = 0;
  float mTotalMass = 0.0f;
  uint32_t mRestSteps = 0;
  VisVector_cl mPosition;
  VisVector_cl mLastForce;
  bool mPushed = false;
  float mSkeletonScale = 1.0f;
  bool mSimulateWhileTouched = true;
  PHObjectListener* mSleepListener = nullptr;
  dxSpace* mOdeSpace = nullptr;
  bool mHasOdeSide = false;
  WaterCallback mWaterCallback = nullptr;
  void* mWaterUser = nullptr;
  int mFloatingSuppression = 0;
};
