#pragma once
// PHCollisionObject: the physics presence of a world object that the game
// moves itself (persons, vehicles, houses, props). Not simulated by ODE: an
// oriented box with an optional collision mesh and up to five capsule
// records, moved each world step by its own velocity, pushes and gravity.
#include <cstdint>

#include "physics/phgeominfo.h"
#include "physics/phobject.h"

class PHGeom;
struct dxBody;
struct dxGeom;

// One collision shape of a collision object.
struct PHCapsuleRecord {
  static constexpr int kSphere = 2;   // moved as a sphere of half the box height
  static constexpr int kCapsule = 4;  // carries a capsule body in ODE

  int type = 0;
  int orientationMode = 0;  // 1: the capsule follows the object's pitch
  int one = 1;
  float radius = 0.0f;
  float diameter = 0.0f;
  float diameter2 = 0.0f;
  float height = 0.0f;
};

// The ODE capsule body a collision object of capsule shape carries.
struct PHCapsuleBody {
  dxBody* body = nullptr;
  dxGeom* geom = nullptr;
  PHGeomInfo info;
};

class PHCollisionObject : public PHObject {
 public:
  static constexpr int kMaxCapsules = 5;

  PHCollisionObject();
  ~PHCollisionObject() override;

  VisVector_cl GetPosition() const override { return mPosition; }
  void SetPosition(const VisVector_cl& position, bool keepMotion = false) override;
  VisMatrix3x3_cl GetRotation() const override { return mRotation; }
  void SetRotation(const VisMatrix3x3_cl& rotation) override;
  // SetPosition (without keeping the motion), SetRotation and RefileInGrid:
  // the box is worked out once, by the refile, where nothing reads the box
  // SetPosition would work out with the old rotation in between (an object
  // in a world, neither suspended nor static).
  void SetPoseAndRefile(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  const float* GetBounds() override { return mBounds; }
  VisVector_cl GetInterpolatedPosition() const override;
  VisMatrix3x3_cl GetInterpolatedRotation() override { return mPreviousStepRotation; }
  void SetStatic(bool isStatic) override;
  // Radians, through MatrixFromEulerAngles (roll, pitch, yaw).
  virtual void SetRotationAngles(float roll, float pitch, float yaw);

  // --- box ---
  void SetBox(float width, float height, float length);
  float GetBoxWidth() const { return mBoxSize[0]; }
  float GetBoxHeight() const { return mBoxSize[1]; }
  float GetBoxLength() const { return mBoxSize[2]; }
  float GetSmallestSide() const;
  const VisVector_cl* GetWorldBoxCorners() const { return mWorldCorners; }
  const VisVector_cl* GetWorldSecondBoxCorners() const { return mSecondWorldCorners; }
  void SetModelOffset(const VisVector_cl& offset) { mModelOffset = offset; }
  const VisVector_cl& GetModelOffset() const { return mModelOffset; }
  // False while the second box is off.
  bool GetSecondBox(float* box) const;
  bool GetSecondBoxBounds(float* box) const;
  void UpdateBox();

  // --- mesh, suspension, activity ---
  // Switching it on for a mesh without triangles is refused (false) with the error's log line.
  bool SetMeshCollision(bool on);
  bool UsesMeshCollision() const { return mMeshCollision; }
  void SetSuspended(bool suspended);
  bool IsSuspended() const { return mSuspended; }
  void NotifyMoved();
  bool IsActive() const { return mActive; }
  void ResetCollisionState();

  // --- motion ---
  void SetGravity(bool on) { mGravity = on; }
  bool GetGravity() const { return mGravity; }
  void SetMoveMode(int mode);
  int GetMoveMode() const { return mMoveMode; }
  // Units per step; a rising velocity leaves the ground.
  void SetStepVelocity(const VisVector_cl& velocity);
  // Units per second.
  void SetVelocity(const VisVector_cl& velocity);
  const VisVector_cl& GetStepVelocity() const { return mStepVelocity; }
  void RememberVelocity(const VisVector_cl& vector);
  // One world step of the object's own motion.
  void Step();
  // The world's collision step moves the object without touching its motion state.
  void MovePosition(const VisVector_cl& position) {
    mPosition = position;
    UpdateBox();
  }
  void AssignStepVelocity(const VisVector_cl& velocity) { mStepVelocity = velocity; }
  void ClearPreviousExtraDisplacement() { mPreviousExtra.SetZero(); }
  void SetInterpolation(float fraction) { mInterpolation = fraction; }
  const VisVector_cl& GetForward() const { return mForward; }
  void ClearMovedFlag() { mRepositioned = 0; }
  int GetRepositioned() const { return mRepositioned; }

  // --- contact state of the world's collision step ---
  void SetContactFlags(bool touched, bool onGround, bool supported, bool standing) {
    mTouched = touched;
    mOnGround = onGround;
    mSupported = supported;
    mStanding = standing;
  }
  void SetTouched(bool touched) { mTouched = touched; }
  void SetOnGround(bool on) { mOnGround = on; }
  void SetSupported(bool on) { mSupported = on; }
  void SetStanding(bool on) { mStanding = on; }
  // The three flags as the first pass of a world step left them, for the second.
  void KeepPassFlags() {
    mPassOnGround = mOnGround;
    mPassSupported = mSupported;
    mPassStanding = mStanding;
  }
  void ClearPassFlags() { mPassOnGround = mPassSupported = mPassStanding = false; }
  bool GetPassOnGround() const { return mPassOnGround; }
  bool GetPassSupported() const { return mPassSupported; }
  bool GetPassStanding() const { return mPassStanding; }
  bool IsTouched() const { return mTouched; }
  bool IsOnGround() const { return mOnGround; }
  bool IsSupported() const { return mSupported; }
  bool IsStanding() const { return mStanding; }
  bool IsLanded() const { return mLanded; }
  int GetIdleSteps() const { return mIdleSteps; }
  int GetStepsSinceSupport() const { return mStepsSinceSupport; }
  int GetStepsWithoutGround() const { return mStepsWithoutGround; }
  const VisVector_cl& GetLastDisplacement() const { return mLastDisplacement; }
  void SetPush(const VisVector_cl& push) { mPush = push; }
  const VisVector_cl& GetPush() const { return mPush; }
  void SetExtraDisplacement(const VisVector_cl& d) { mExtra = d; }
  const VisVector_cl& GetExtraDisplacement() const { return mExtra; }
  const VisVector_cl& GetPreviousExtraDisplacement() const { return mPreviousExtra; }
  const VisVector_cl& GetStepStartPosition() const { return mStepStartPosition; }
  int GetContactCount() const { return mContactCount; }
  void IncrementContactCount(int n = 1) { mContactCount += n; }
  void ClearContactCount() { mContactCount = 0; }
  // The world's collision step: the material of a reported face and the water depth.
  void SetSupportIndex(int index) { mSupportIndex = index; }
  int GetSupportIndex() const { return mSupportIndex; }
  void SetSupportValue(float value) { mSupportValue = value; }
  float GetSupportValue() const { return mSupportValue; }
  // What the object stands on: the stored value of the face (-1 when none), the collision object
  // or the physics geom that a trace under it hit.
  void SetSupportValues(int face, PHCollisionObject* object, PHGeom* geom) {
    mSupportFace = face;
    mSupportObject = object;
    mSupportGeom = geom;
  }
  int GetSupportFace() const { return mSupportFace; }
  PHCollisionObject* GetSupportObject() const { return mSupportObject; }
  PHGeom* GetSupportGeom() const { return mSupportGeom; }
  // What the last motion of the world's collision step found.
  void SetSteepSlope(bool steep) { mSteepSlope = steep; }
  bool IsOnSteepSlope() const { return mSteepSlope; }
  void SetSteppedUp(bool up) { mSteppedUp = up; }
  bool HasSteppedUp() const { return mSteppedUp; }
  void SetLastContactDepth(float depth) { mLastContactDepth = depth; }
  float GetLastContactDepth() const { return mLastContactDepth; }
  void SetSlideVector(const VisVector_cl& slide) { mSlide = slide; }
  const VisVector_cl& GetSlideVector() const { return mSlide; }
  // The order of creation: decides which of two equally fast objects of a group meets the other.
  uint32_t GetSerial() const { return mSerial; }
  // Objects of one group (not 0) meet each other from one side only; 0 at construction.
  void SetGroup(int group) { mGroup = group; }
  int GetGroup() const { return mGroup; }
  // Units per second; read when the object pushes bodies (nothing in the layer sets it).
  void SetVelocityPerSecond(const VisVector_cl& velocity) { mVelocityPerSecond = velocity; }
  const VisVector_cl& GetVelocityPerSecond() const { return mVelocityPerSecond; }
  float GetPushFactor() const { return mPushFactor; }
  void SetSurface(float friction, float bounce, float bounceVelocity) {
    mSurface[0] = friction;
    mSurface[1] = bounce;
    mSurface[2] = bounceVelocity;
  }
  const float* GetSurface() const { return mSurface; }

  // --- capsules and pitch ---
  // Writes a sphere-type record (2) of the radius and height.
  void SetCapsule(int index, float radius, float height, int orientationMode);
  // Writes a capsule-type record (4): the world gives the object a capsule body of the radius
  // and full height, its axis along the object's local z.
  void SetCapsuleShape(int index, float radius, float height, int orientationMode);
  PHCapsuleRecord& GetCapsule(int index) { return mCapsules[index < 0 || index >= kMaxCapsules ? 0 : index]; }
  PHCapsuleRecord& GetCurrentCapsule() { return mCapsules[mCurrentCapsule]; }
  int GetCurrentCapsuleIndex() const { return mCurrentCapsule; }
  void SetCurrentCapsuleIndex(int index) {
    if (index >= 0 && index < kMaxCapsules) mCurrentCapsule = index;
  }
  void Pitch(int direction);
  float GetPitchAngle() const { return mPitchAngle; }
  float GetPitchRate() const { return mPitchRate; }
  const VisMatrix3x3_cl& GetPitchMatrix() const { return mPitchMatrix; }
  const VisMatrix3x3_cl& GetBaseRotation() const { return mBaseRotation; }
  void SetTurnPending(bool pending) { mTurnPending = pending; }
  bool IsTurnPending() const { return mTurnPending; }
  void SavePose();
  const VisVector_cl& GetSavedPosition() const { return mSavedPosition; }
  const VisMatrix3x3_cl& GetSavedRotation() const { return mSavedRotation; }
  // Back to the saved pose, standing still, with the turn to apply again at the next update.
  void ReturnToSavedPose();

  // The rotation and centre the object was built with from its model (a fallback box has none).
  void SetReferenceTransform(const VisMatrix3x3_cl& rotation, const VisVector_cl& centre) {
    mReferenceRotation = rotation;
    mReferenceCentre = centre;
    mHasReference = true;
  }
  bool HasReferenceTransform() const { return mHasReference; }
  const VisMatrix3x3_cl& GetReferenceRotation() const { return mReferenceRotation; }
  const VisVector_cl& GetReferenceCentre() const { return mReferenceCentre; }

  void SetCellRange(int x0, int y0, int x1, int y1) {
    mCellRange[0] = x0;
    mCellRange[1] = y0;
    mCellRange[2] = x1;
    mCellRange[3] = y1;
  }
  void GetCellRange(int& x0, int& y0, int& x1, int& y1) const {
    x0 = mCellRange[0];
    y0 = mCellRange[1];
    x1 = mCellRange[2];
    y1 = mCellRange[3];
  }
  const int* GetCellRange() const { return mCellRange; }

  // The world's capsule body; null without one.
  PHCapsuleBody* GetCapsuleBody() const { return mCapsuleBody; }
  void SetCapsuleBody(PHCapsuleBody* body) { mCapsuleBody = body; }
  void SetStepStartPosition(const VisVector_cl& p) { mStepStartPosition = p; }

 private:
  // Moving or turning a suspended object resumes it.
  void ResumeAfterChange();
  // SetPosition's state without the box, the counters of a change or the resumption.
  void PlaceWithoutBox(const VisVector_cl& position, bool keepMotion);

  bool mTouched = false;
  VisVector_cl mPosition, mStepStartPosition;
  VisMatrix3x3_cl mRotation, mStepStartRotation, mPreviousStepRotation;
  float mInterpolation = 0.0f;
  VisVector_cl mStepVelocity;
  VisVector_cl mExtra, mPreviousExtra;
  VisVector_cl mPush;
  float mBoxSize[3] = {0, 0, 0};
  VisVector_cl mBoxCorners[8];
  VisVector_cl mWorldCorners[8];
  float mBounds[6] = {0, 0, 0, 0, 0, 0};
  float mSecondBox[6] = {1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f};
  VisVector_cl mSecondCorners[8];
  VisVector_cl mSecondWorldCorners[8];
  float mSecondBounds[6] = {0, 0, 0, 0, 0, 0};
  VisVector_cl mForward;
  bool mGravity = false;
  bool mMeshCollision = false;
  // What the box was last worked out from: the same again leaves it as it is.
  struct BoxInputs {
    bool known = false;
    bool meshOn = false;
    const PHCollisionMesh* mesh = nullptr;
    VisVector_cl origin;
    VisMatrix3x3_cl rotation;
  } mBoxInputs;
  int mMoveMode = 0;
  VisVector_cl mModelOffset;
  int mContactCount = 0;
  bool mOnGround = false, mSupported = false, mStanding = false;
  bool mActive = false;
  int mCellRange[4] = {-1, -1, -1, -1};
  PHCapsuleRecord mCapsules[kMaxCapsules];
  int mCurrentCapsule = 0;
  bool mTurnPending = false;
  VisMatrix3x3_cl mBaseRotation;
  VisMatrix3x3_cl mPitchMatrix;
  float mPitchRate = 0.0f, mLastPitchStep = 0.0f, mPitchAngle = 0.0f;
  int mIdleSteps = 0, mStepsSinceSupport = 0, mStepsWithoutGround = 0;
  bool mLanded = false;
  VisVector_cl mLastDisplacement;
  float mPushFactor = 250.0f;
  int mSupportIndex = -1;
  float mSupportValue = -1.0f;
  int mSupportFace = -1;
  PHCollisionObject* mSupportObject = nullptr;
  PHGeom* mSupportGeom = nullptr;
  float mSurface[3] = {0, 0, 0};
  int mRepositioned = 0;
  VisVector_cl mSavedVelocity, mSavedVector;
  bool mRestorePending = false;
  VisVector_cl mSavedPosition;
  VisMatrix3x3_cl mSavedRotation, mSavedPitch;
  bool mSuspended = false;
  bool mPendingChange = false;
  PHCapsuleBody* mCapsuleBody = nullptr;
  bool mPassOnGround = false, mPassSupported = false, mPassStanding = false;
  bool mSteepSlope = false;
  bool mSteppedUp = false;
  float mLastContactDepth = 0.0f;
  VisVector_cl mSlide;
  int mGroup = 0;
  VisVector_cl mVelocityPerSecond;
  VisMatrix3x3_cl mReferenceRotation;
  VisVector_cl mReferenceCentre;
  bool mHasReference = false;
  uint32_t mSerial = 0;
};
