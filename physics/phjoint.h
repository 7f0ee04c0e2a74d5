#pragma once
// PHJoint: connects two rigid bodies of a physics object, or one body to the
// world. It records where its bodies stood when it was connected and its
// anchor in each body's frame, so that the world can create the ODE joint
// later with the bodies moved to those placements. The kinds: ball (1),
// hinge (2), hinge-2 (4) and fixed (6).
#include "engine/math/vismatrix3x3.h"

class PHBody;
class PHPhysicsObject;
struct dxJoint;

class PHJoint {
 public:
  static constexpr short kBall = 1;
  static constexpr short kHinge = 2;
  static constexpr short kHinge2 = 4;
  static constexpr short kFixed = 6;

  virtual ~PHJoint() = default;
  PHJoint(const PHJoint&) = delete;
  PHJoint& operator=(const PHJoint&) = delete;

  // Records both bodies and where they stand now; the second may be null (the
  // world). A body joined to itself is refused (false) with the error's log line.
  virtual bool SetBodies(PHBody* first, PHBody* second);
  void GetBodies(PHBody*& first, PHBody*& second) const {
    first = mFirst;
    second = mSecond;
  }
  PHBody* GetFirstBody() const { return mFirst; }
  PHBody* GetSecondBody() const { return mSecond; }
  // Stores the anchor and its place in each body's frame; refused (false)
  // with the error's log line before the bodies are set.
  bool SetAnchor(const VisVector_cl& anchor);
  const VisVector_cl& GetAnchor() const { return mAnchor; }
  const VisVector_cl& GetLocalAnchor(int body) const { return body == 0 ? mLocalAnchor1 : mLocalAnchor2; }

  short GetKind() const { return mKind; }
  void SetKind(short kind) { mKind = kind; }

  // The placements recorded when the bodies were set.
  const VisVector_cl& GetFirstPosition() const { return mFirstPosition; }
  const VisMatrix3x3_cl& GetFirstRotation() const { return mFirstRotation; }
  const VisVector_cl& GetSecondPosition() const { return mSecondPosition; }
  const VisMatrix3x3_cl& GetSecondRotation() const { return mSecondRotation; }

  // The hinge's axis or the hinge-2's first axis; the hinge-2's second axis.
  // Axes are in the first body's frame.
  void SetAxis(const VisVector_cl& axis) { mAxis = axis; }
  const VisVector_cl& GetAxis() const { return mAxis; }
  void SetAxis2(const VisVector_cl& axis) { mAxis2 = axis; }
  const VisVector_cl& GetAxis2() const { return mAxis2; }

  float stopLo = 0.0f;
  float stopHi = 0.0f;
  float stopLo2 = 0.0f;  // hinge-2, second axis
  float stopHi2 = 0.0f;

  // The world's ODE joint, and the hinge-2's angular motor that goes with it.
  dxJoint* GetOdeJoint() const { return mOdeJoint; }
  void SetOdeJoint(dxJoint* joint) { mOdeJoint = joint; }
  dxJoint* GetOdeMotor() const { return mOdeMotor; }
  void SetOdeMotor(dxJoint* motor) { mOdeMotor = motor; }

  // Connects body B (first) and body A (second) with a ball joint anchored at
  // A's bone-joint point 0, reusing a joint that joins them already; the
  // world's answer to adding it.
  static bool ConnectBodiesWithBallJoint(PHPhysicsObject* object, PHBody* a, PHBody* b);

 protected:
  explicit PHJoint(short kind) : mKind(kind) {}

 private:
  short mKind;
  dxJoint* mOdeJoint = nullptr;
  dxJoint* mOdeMotor = nullptr;
  PHBody* mFirst = nullptr;
  PHBody* mSecond = nullptr;
  VisVector_cl mFirstPosition, mSecondPosition;
  VisMatrix3x3_cl mFirstRotation, mSecondRotation;
  VisVector_cl mAnchor, mLocalAnchor1, mLocalAnchor2;
  VisVector_cl mAxis, mAxis2;
};

class PHBallJoint : public PHJoint {
 public:
  PHBallJoint() : PHJoint(kBall) {}
};

class PHHingeJoint : public PHJoint {
 public:
  PHHingeJoint() : PHJoint(kHinge) {}
};

class PHHinge2Joint : public PHJoint {
 public:
  PHHinge2Joint() : PHJoint(kHinge2) {}
};

class PHFixedJoint : public PHJoint {
 public:
  PHFixedJoint() : PHJoint(kFixed) {}
};
