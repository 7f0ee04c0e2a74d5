#pragma once
// PHGeom: one collision shape of a rigid body, placed in the body's frame,
// with its mass, density and surface values, and the kinds box (class 1),
// sphere (2), cylinder (3) and capsule (4). The body computes the world
// corners and bounds; the world gives the geom its ODE shape.
#include "engine/math/vismatrix3x3.h"
#include "physics/phcollisioncontact.h"

class PHBody;
struct dxGeom;
struct dxJoint;

class PHGeom {
 public:
  static constexpr short kBox = 1;
  static constexpr short kSphere = 2;
  static constexpr short kCylinder = 3;
  static constexpr short kCapsule = 4;

  virtual ~PHGeom() = default;
  PHGeom(const PHGeom&) = delete;
  PHGeom& operator=(const PHGeom&) = delete;

  virtual float GetMinExtent() const = 0;
  virtual float GetMaxExtent() const = 0;
  virtual float GetVolume() const = 0;
  const VisVector_cl* GetWorldCorners() const { return mWorldCorners; }
  const VisVector_cl& GetLocalCorner(int index) const { return mLocalCorners[index & 7]; }
  const VisVector_cl* GetLocalCorners() const { return mLocalCorners; }
  void SetWorldCorners(const VisVector_cl* corners);

  short GetClass() const { return mClass; }
  void SetClass(short geomClass) { mClass = geomClass; }
  // The size parameters of the kind (box: w, h, l; sphere: r; cylinder and capsule: r, l).
  virtual int GetSizeCount() const = 0;
  virtual float GetSizeParameter(int index) const = 0;
  // True when every size, the mass and the density are finite and above 0,
  // and the local pose is finite: the geom can be given to the simulation.
  bool IsUsable() const;

  void SetMass(float mass) { mMass = mass; }
  float GetMass() const { return mMass; }
  // Makes the owner recompute its density figure.
  void SetDensity(float density);
  float GetDensity() const { return mDensity; }
  void SetFriction(float friction) { mFriction = friction; }
  float GetFriction() const { return mFriction; }
  void SetBounce(float bounce) { mBounce = bounce; }
  float GetBounce() const { return mBounce; }
  void SetBounceVelocity(float velocity) { mBounceVelocity = velocity; }
  float GetBounceVelocity() const { return mBounceVelocity; }

  void SetLocalPosition(const VisVector_cl& position) { mLocalPosition = position; }
  const VisVector_cl& GetLocalPosition() const { return mLocalPosition; }
  // The angles-given flag stays as it is.
  void SetLocalRotation(const VisMatrix3x3_cl& rotation) { mLocalRotation = rotation; }
  const VisMatrix3x3_cl& GetLocalRotation() const { return mLocalRotation; }
  // Radians; the rotation is built from them and they are written back.
  void SetAngles(float yaw, float pitch, float roll);
  void GetAngles(float& yaw, float& pitch, float& roll) const;
  bool HasAngles() const { return mAnglesGiven; }

  void SetBounds(const float* bounds);
  const float* GetBounds() const { return mBounds; }

  void SetBody(PHBody* body) { mBody = body; }
  PHBody* GetBody() const { return mBody; }
  void SetOdeGeom(dxGeom* geom) { mOdeGeom = geom; }
  dxGeom* GetOdeGeom() const { return mOdeGeom; }

  // Depth of the deepest contact of the last step, -1 without one.
  float GetContactDepth() const { return mContactDepth; }
  void SetContactDepth(float depth) { mContactDepth = depth; }
  float GetImmersionRatio() const { return mImmersion; }
  void SetImmersionRatio(float ratio) { mImmersion = ratio; }
  // The plane of the last water face the geom met (normal . p + d = 0).
  void SetWaterPlane(const VisVector_cl& normal, float d) {
    mWaterNormal = normal;
    mWaterDistance = d;
  }
  const VisVector_cl& GetWaterNormal() const { return mWaterNormal; }
  float GetWaterDistance() const { return mWaterDistance; }
  // The stored value of the last mesh face the geom collided with, -1 without one.
  void SetLastMaterial(int material) { mLastMaterial = material; }
  int GetLastMaterial() const { return mLastMaterial; }

  // Keeps the record when it is deeper than the current step's deepest.
  void OfferContact(const PHCollisionContact& contact, dxJoint* joint);
  void GetDeepestContact(PHCollisionContact& contact, dxJoint*& joint) const;
  // The current deepest depth becomes the contact depth; the candidate is cleared.
  void CommitContact();

  // A new geom of the class with the same values; null for an unknown class.
  PHGeom* Clone() const;

 protected:
  explicit PHGeom(short geomClass);
  // The local corners of a box of the half sizes, in the corner order.
  void SetHalfSizes(float x, float y, float z);

 private:
  VisVector_cl mWorldCorners[8];
  VisVector_cl mLocalCorners[8];
  dxGeom* mOdeGeom = nullptr;
  float mMass = 1.0f;
  float mFriction = 30.0f;
  float mBounce = 0.2f;
  float mBounceVelocity = 0.1f;
  VisMatrix3x3_cl mLocalRotation;
  float mYaw = 0.0f, mPitch = 0.0f, mRoll = 0.0f;
  bool mAnglesGiven = false;
  VisVector_cl mLocalPosition;
  float mBounds[6] = {0, 0, 0, 0, 0, 0};
  short mClass = 0;
  PHBody* mBody = nullptr;
  float mContactDepth = -1.0f;
  float mImmersion = 0.0f;
  VisVector_cl mWaterNormal;
  float mWaterDistance = 0.0f;
  int mLastMaterial = -1;
  PHCollisionContact mDeepest;
  dxJoint* mDeepestJoint = nullptr;
  float mDensity = 1.0f;
};

class PHBoxGeom : public PHGeom {
 public:
  PHBoxGeom() : PHGeom(kBox) {}
  void SetSize(float width, float height, float length);
  void GetSize(float& width, float& height, float& length) const;
  float GetMinExtent() const override;
  float GetMaxExtent() const override;
  float GetVolume() const override { return mVolume; }
  int GetSizeCount() const override { return 3; }
  float GetSizeParameter(int index) const override;

 private:
  float mWidth = 0.0f, mHeight = 0.0f, mLength = 0.0f, mVolume = 0.0f;
};

class PHSphereGeom : public PHGeom {
 public:
  PHSphereGeom() : PHGeom(kSphere) {}
  void SetRadius(float radius);
  float GetRadius() const { return mRadius; }
  float GetMinExtent() const override { return 2.0f * mRadius; }
  float GetMaxExtent() const override { return 2.0f * mRadius; }
  float GetVolume() const override { return mVolume; }
  int GetSizeCount() const override { return 1; }
  float GetSizeParameter(int) const override { return mRadius; }

 private:
  float mRadius = 0.0f, mVolume = 0.0f;
};

class PHCylinderGeom : public PHGeom {
 public:
  PHCylinderGeom() : PHGeom(kCylinder) {}
  void SetSize(float radius, float length);
  void GetSize(float& radius, float& length) const;
  float GetMinExtent() const override;
  float GetMaxExtent() const override;
  float GetVolume() const override { return mVolume; }
  int GetSizeCount() const override { return 2; }
  float GetSizeParameter(int index) const override { return index == 0 ? mRadius : mLength; }

 private:
  float mRadius = 0.0f, mLength = 0.0f, mVolume = 0.0f;
};

class PHCapsuleGeom : public PHGeom {
 public:
  PHCapsuleGeom() : PHGeom(kCapsule) {}
  void SetSize(float radius, float length);
  void GetSize(float& radius, float& length) const;
  float GetMinExtent() const override;
  float GetMaxExtent() const override;
  float GetVolume() const override { return mVolume; }
  int GetSizeCount() const override { return 2; }
  float GetSizeParameter(int index) const override { return index == 0 ? mRadius : mLength; }

 private:
  float mRadius = 0.0f, mLength = 0.0f, mVolume = 0.0f;
};
