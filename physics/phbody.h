#pragma once
// PHBody: one rigid body of a physics object: its pose, collision geoms,
// joints, up to eight bone-joint points and the bookkeeping that decides when
// it may sleep. While its object is in the world an ODE body mirrors it: the
// setters write through and the getters read from it; without one the body
// keeps the values itself.
#include <cstdint>
#include <vector>

#include "baselib/strings/blstring.h"
#include "engine/math/vismatrix3x3.h"
#include "physics/phgeominfo.h"
#include "physics/phprimitives.h"

class PHGeom;
class PHJoint;
class PHObject;
class PHPhysicsObject;
struct dxBody;

// The ODE side of a body's motion at the simulation's own precision: what a
// save must keep for the next step to go on exactly.
struct PHBodyMotion {
  double position[3] = {0, 0, 0};
  double quaternion[4] = {1, 0, 0, 0};
  double linear[3] = {0, 0, 0};
  double angular[3] = {0, 0, 0};
  double force[3] = {0, 0, 0};
  double torque[3] = {0, 0, 0};
};

// The sums and averages of the rest test and the steps of damping left.
struct PHBodyRestState {
  float speedSum = 0.0f, spinSum = 0.0f, averageSpeed = 0.0f, averageSpin = 0.0f;
  int sampleCount = 0;
  int dampingSteps = 0;
};

class PHBody {
 public:
  static constexpr int kMaxBoneJoints = 8;

  PHBody();
  // Removes every joint from both of its bodies and deletes it, then the geoms.
  ~PHBody();
  PHBody(const PHBody&) = delete;
  PHBody& operator=(const PHBody&) = delete;

  // --- geoms ---
  void AddGeom(PHGeom* geom);
  int GetNumGeoms() const { return static_cast<int>(mGeoms.size()); }
  PHGeom* GetGeom(int index) const;
  // Deletes the geom at the index and stores the new one there.
  void ReplaceGeom(int index, PHGeom* geom);
  // Removes (order kept) and deletes the geom.
  void RemoveGeom(PHGeom* geom);
  // The sum over the geoms of (body volume / geom volume) x geom density.
  float GetDensityFigure();
  void ResetDensityFigure() { mDensityFigure = 0.0f; }

  // --- joints (a joint between two bodies is listed under both) ---
  void AddJoint(PHJoint* joint);
  int GetNumJoints() const { return static_cast<int>(mJoints.size()); }
  PHJoint* GetJoint(int index) const;
  // False, with the error's log line, when the body does not list the joint.
  bool RemoveJoint(PHJoint* joint);

  // --- pose ---
  void SetPosition(const VisVector_cl& p);
  void SetRotation(const VisMatrix3x3_cl& r);
  const VisVector_cl& GetPosition() const { return mPosition; }
  const VisMatrix3x3_cl& GetRotation() const { return mRotation; }
  void SetPreviousPosition(const VisVector_cl& p) { mPreviousPosition = p; }
  void SetPreviousRotation(const VisMatrix3x3_cl& r) { mPreviousRotation = r; }
  const VisVector_cl& GetPreviousPosition() const { return mPreviousPosition; }
  const VisMatrix3x3_cl& GetPreviousRotation() const { return mPreviousRotation; }
  void SetPreviousQuaternion(const PHQuaternion& q) { mPreviousQuaternion = q; }
  const PHQuaternion& GetPreviousQuaternion() const { return mPreviousQuaternion; }
  // The pose copied from ODE when the body comes to rest, and by the pose setters.
  void SetStoredPose(const VisVector_cl& p, const PHQuaternion& q) {
    mStoredPosition = p;
    mStoredQuaternion = q;
  }
  const VisVector_cl& GetStoredPosition() const { return mStoredPosition; }
  const PHQuaternion& GetStoredQuaternion() const { return mStoredQuaternion; }
  bool IsPositionSet() const { return mPositionSet; }
  bool IsRotationSet() const { return mRotationSet; }
  void ClearPoseFlags() { mPositionSet = mRotationSet = false; }
  // The world's own writes of the pose pulled from ODE.
  void SetPulledPose(const VisVector_cl& p, const VisMatrix3x3_cl& r) {
    mPosition = p;
    mRotation = r;
  }

  // --- motion: from ODE when there is an ODE body, else the stored values ---
  VisVector_cl GetLinearVelocity() const;
  VisVector_cl GetAngularVelocity() const;
  VisVector_cl GetForce() const;
  void SetLinearVelocity(const VisVector_cl& v);
  void SetAngularVelocity(const VisVector_cl& v);
  void SetForce(const VisVector_cl& f);
  const VisVector_cl& GetStoredLinearVelocity() const { return mLinearVelocity; }
  const VisVector_cl& GetStoredAngularVelocity() const { return mAngularVelocity; }
  const VisVector_cl& GetStoredForce() const { return mForce; }
  // Unless the owner is static: wakes it up and adds the force at the point.
  void AddForceAtPosition(const VisVector_cl& position, const VisVector_cl& force);

  // --- rest ---
  // True when the ODE body is disabled or there is none.
  bool IsResting() const;
  bool GetRestingFlag() const { return mResting; }
  void Rest();
  void WakeUp();
  // One rest sample per step; damps a slow awake body that is not yet ready.
  void UpdateRestState(float linearDamping, float angularDamping, uint32_t stepCounter);
  bool ReadyToRest(uint32_t stepCounter) const;
  // The number of steps of the rest test for this body's owner.
  int GetRestPeriod() const;
  void GetRestAverages(float& speed, float& spin) const {
    speed = mAverageSpeed;
    spin = mAverageSpin;
  }
  int GetRestSampleCount() const { return mSampleCount; }
  uint32_t GetRestStepStamp() const { return mRestStamp; }
  int GetDampingSteps() const { return mDampingSteps; }
  void SetDampingSteps(int steps) { mDampingSteps = steps; }
  float GetDampingGate() const { return mDampingGate; }
  PHBodyRestState GetRestState() const;
  void SetRestState(const PHBodyRestState& state);

  // A motion the world gives the ODE body when it makes it (once).
  void HoldMotion(const PHBodyMotion& motion) {
    mHeldMotion = motion;
    mMotionHeld = true;
  }
  bool HasHeldMotion() const { return mMotionHeld; }
  bool TakeHeldMotion(PHBodyMotion& motion) {
    if (!mMotionHeld) return false;
    motion = mHeldMotion;
    mMotionHeld = false;
    return true;
  }

  // The pose the mesh checks measure the next move from, given back with the held motion (once).
  void HoldStoredPose(const VisVector_cl& p, const PHQuaternion& q) {
    mHeldStoredPosition = p;
    mHeldStoredQuaternion = q;
    mStoredPoseHeld = true;
  }
  bool TakeHeldStoredPose(VisVector_cl& p, PHQuaternion& q) {
    if (!mStoredPoseHeld) return false;
    p = mHeldStoredPosition;
    q = mHeldStoredQuaternion;
    mStoredPoseHeld = false;
    return true;
  }

  // --- interpolation between steps ---
  void SetInterpolation(float fraction) { mInterpolation = fraction; }
  float GetInterpolation() const { return mInterpolation; }
  VisVector_cl GetInterpolatedPosition() const;
  const VisMatrix3x3_cl& GetInterpolatedRotation();

  // --- bone-joint points ---
  void SetBoneJoint(int index, const VisVector_cl& local);
  void SetBoneJointWorld(int index, const VisVector_cl& world);
  VisVector_cl GetBoneJoint(int index) const;
  VisVector_cl GetBoneJointWorld(int index) const;
  VisVector_cl GetBoneJointInterpolated(int index);
  int GetNumBoneJoints() const { return mBoneJointCount; }

  // --- geom placement and bounds ---
  VisVector_cl GetGeomWorldPosition(int index) const;
  VisMatrix3x3_cl GetGeomWorldRotation(int index) const;
  // With null position or rotation the body's own.
  void UpdateGeomBounds(int index, const VisVector_cl* position = nullptr, const VisMatrix3x3_cl* rotation = nullptr);
  void UpdateAllGeomBounds();
  const float* GetBounds();

  // A new body with the name, settings and clones of the geoms; no pose or joints.
  PHBody* Clone() const;

  // --- plain values ---
  void SetOwner(PHPhysicsObject* owner) { mOwner = owner; }
  PHPhysicsObject* GetOwner() const { return mOwner; }
  float GetMass() const { return mMass; }
  float GetVolume() const { return mVolume; }
  float GetSmallestExtent() const { return mSmallestExtent; }
  int GetCollisionMode() const { return mCollisionMode; }
  void SetCollisionMode(int mode) { mCollisionMode = mode; }
  int32_t GetCategoryBits() const { return mCategoryBits; }
  int32_t GetCollideBits() const { return mCollideBits; }
  void SetCategoryBits(int32_t bits) { mCategoryBits = bits; }
  void SetCollideBits(int32_t bits) { mCollideBits = bits; }
  float GetRollingFriction() const { return mRollingFriction; }
  void SetRollingFriction(float friction) { mRollingFriction = friction; }
  void SetName(BLString name) { mName = name; }
  const BLString& GetName() const { return mName; }
  int GetWorldStepValue() const { return mWorldStepValue; }
  void SetWorldStepValue(int value) { mWorldStepValue = value; }

  // The floating volume the collision checks found the body inside, or null.
  void SetInsideObject(PHObject* object) { mInsideObject = object; }
  PHObject* GetInsideObject() const { return mInsideObject; }
  // Set when a fast move was stopped deep in a mesh.
  void SetDeepContact(bool deep) { mDeepContact = deep; }
  bool HasDeepContact() const { return mDeepContact; }

  // The world's ODE mirror.
  dxBody* GetOdeBody() const { return mOdeBody; }
  void SetOdeBody(dxBody* body) { mOdeBody = body; }
  PHGeomInfo& GetGeomInfo() { return mGeomInfo; }

 private:
  void ClearRestStatistics();

  std::vector<PHGeom*> mGeoms;    // owned
  std::vector<PHJoint*> mJoints;  // a joint is deleted by the body that removes it last
  dxBody* mOdeBody = nullptr;
  PHGeomInfo mGeomInfo;
  VisVector_cl mPosition;
  VisMatrix3x3_cl mRotation;
  VisMatrix3x3_cl mInterpolatedRotation;
  VisVector_cl mPreviousPosition;
  VisMatrix3x3_cl mPreviousRotation;
  VisVector_cl mStoredPosition;
  PHQuaternion mStoredQuaternion;
  PHQuaternion mPreviousQuaternion;
  bool mPositionSet = false;
  bool mRotationSet = false;
  int mCollisionMode = 4;
  VisVector_cl mBoneJoints[kMaxBoneJoints];
  int mBoneJointCount = 0;
  float mInterpolation = 1.0f;
  PHPhysicsObject* mOwner = nullptr;
  float mDampingGate = 0.0f;
  float mRollingFriction = 0.1f;
  VisVector_cl mPositionCopy;
  VisMatrix3x3_cl mRotationCopy;
  float mSmallestExtent = 1e38f;
  float mMass = 0.0f;
  BLString mName;
  float mBounds[6] = {1e38f, 1e38f, 1e38f, -1e38f, -1e38f, -1e38f};
  int32_t mCategoryBits = 0;
  int32_t mCollideBits = 0;
  VisVector_cl mLinearVelocity;
  VisVector_cl mAngularVelocity;
  VisVector_cl mForce;
  bool mResting = false;
  float mVolume = 0.0f;
  float mDensityFigure = 0.0f;
  int mDampingSteps = 0;
  float mSpeedSum = 0.0f, mSpinSum = 0.0f, mAverageSpeed = 0.0f, mAverageSpin = 0.0f;
  int mSampleCount = 0;
  uint32_t mRestStamp = 0;
  int mWorldStepValue = 0;
  PHObject* mInsideObject = nullptr;
  bool mDeepContact = false;
  PHBodyMotion mHeldMotion;
  bool mMotionHeld = false;
  VisVector_cl mHeldStoredPosition;
  PHQuaternion mHeldStoredQuaternion;
  bool mStoredPoseHeld = false;
};
