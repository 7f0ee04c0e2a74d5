/*
 * Records which bodies a joint connects, where they stood at that moment, and the anchor in each
 * body's frame. SetBodies has to come before SetAnchor, which needs the bodies' poses.
 * ConnectBodiesWithBallJoint runs the whole sequence and ends by handing the joint to the object's
 * world, if it has one.
 */
#include "physics/phjoint.h"

#include "baselib/core/blerror.h"
#include "physics/phbody.h"
#include "physics/phphysicsobject.h"
#include "physics/phworld.h"

bool PHJoint::SetBodies(PHBody* first, PHBody* second) {
  // Two null bodies are equal as well, so they are refused here too. On refusal the earlier bodies
  // stay.
  if (first == second) {
    BLError error("Can't connect a body to itself.", 2, nullptr, -1);
    return false;
  }
  mFirst = first;
  if (first != nullptr) {
    mFirstPosition = first->GetPosition();
    mFirstRotation = first->GetRotation();
  }
  mSecond = second;
  if (second != nullptr) {
    mSecondPosition = second->GetPosition();
    mSecondRotation = second->GetRotation();
  }
  return true;
}

bool PHJoint::SetAnchor(const VisVector_cl& anchor) {
  mAnchor = anchor;
  if (mFirst == nullptr) {
    BLError error(
        "No bodies for the joint are set. First set the bodies than the anchor. Only body parameter 2 for "
        "'SetBodies' can be NULL.",
        2, nullptr, -1);
    return false;
  }
  // The transposed rotation is the inverse one, so this turns the world offset into the body's
  // frame. For an unrotated body at (10, 0, 0), anchor (12, 0, 0) becomes (2, 0, 0).
  mLocalAnchor1 = mFirst->GetRotation().TransposedMul(anchor - mFirst->GetPosition());
  if (mSecond != nullptr) mLocalAnchor2 = mSecond->GetRotation().TransposedMul(anchor - mSecond->GetPosition());
  return true;
}

bool PHJoint::ConnectBodiesWithBallJoint(PHPhysicsObject* object, PHBody* a, PHBody* b) {
  if (object == nullptr || a == nullptr || b == nullptr || a == b) return false;
  PHJoint* joint = nullptr;
  if (object->GetNumBodies() > 0) {
    for (int i = 0; i < a->GetNumJoints() && joint == nullptr; ++i) {
      PHJoint* j = a->GetJoint(i);
      if ((j->GetFirstBody() == a && j->GetSecondBody() == b) || (j->GetFirstBody() == b && j->GetSecondBody() == a))
        joint = j;
    }
  }
  if (joint == nullptr) joint = PHWorld::CreateBallJoint();
  // Body b becomes the first body. A reused joint has its placements recorded anew from the
  // current poses.
  if (!joint->SetBodies(b, a)) return false;
  joint->SetAnchor(a->GetBoneJointWorld(0));
  PHWorld* world = object->GetWorld();
  if (world == nullptr) {
    // Outside a world only the lists are kept.
    bool listed = false;
    for (int i = 0; i < b->GetNumJoints(); ++i) listed = listed || b->GetJoint(i) == joint;
    if (!listed) {
      b->AddJoint(joint);
      a->AddJoint(joint);
    }
    // False here means that no world took the joint; the bodies' lists hold it all the same.
    return false;
  }
  return world->AddJoint(joint);
}
