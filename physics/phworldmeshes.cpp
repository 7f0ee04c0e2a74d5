// Rigid bodies against the collision meshes of their partners (collision objects and the
// world mesh): a fast body is taken back to the first sub-step of its move that meets a mesh,
// each geom's contacts become contact joints against the static world, floating volumes push
// bodies out, and water lifts immersed geoms.
#include <cmath>

#include "physics/phbody.h"
#include "physics/phcollisionmanager.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phgeom.h"
#include "physics/phphysicsobject.h"
#include "physics/phworldode.h"

namespace {

// Limits the sub-steps asked for by box geoms only. The counts taken from the smallest extent have
// their own ceiling of 1000.
constexpr int kMaxSubSteps = 64;

// ODE keeps a quaternion with w first, so index 0 goes to w and x, y, z follow. Mixing up the
// order would give a valid-looking but different rotation.
PHQuaternion OdeQuaternion(dBodyID body) {
  const dReal* q = dBodyGetQuaternion(body);
  PHQuaternion out;
  out.w = static_cast<float>(q[0]);
  out.x = static_cast<float>(q[1]);
  out.y = static_cast<float>(q[2]);
  out.z = static_cast<float>(q[3]);
  return out;
}

PHQuaternion Normalised(const PHQuaternion& q) {
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // The negated comparison also catches a NaN length, and the finite check catches an overflowed
  // one. Either way the caller gets a default-constructed quaternion instead of a division by a
  // useless length.
  if (!(length > 1e-6f) || !std::isfinite(length)) return PHQuaternion();
  PHQuaternion out;
  out.x = q.x / length;
  out.y = q.y / length;
  out.z = q.z / length;
  out.w = q.w / length;
  return out;
}

VisMatrix3x3_cl Rotation(const PHQuaternion& q) {
  VisMatrix3x3_cl r;
  // Normalised first, because a quaternion that isn't of unit length would not give a pure
  // rotation matrix.
  MatrixFromQuaternion(r, Normalised(q));
  return r;
}

// The geom's eight corners in the body's frame (a sphere's bounding cube).
void BodyCorners(const PHGeom* geom, VisVector_cl* out) {
  for (int k = 0; k < 8; ++k)
    out[k] = geom->GetClass() == PHGeom::kSphere
                 ? geom->GetLocalCorner(k) + geom->GetLocalPosition()
                 : geom->GetLocalRotation() * geom->GetLocalCorner(k) + geom->GetLocalPosition();
}

// The world box of the geom at a body pose.
void GeomBox(const PHGeom* geom, const VisVector_cl& position, const VisMatrix3x3_cl& rotation, VisVector_cl& lo,
             VisVector_cl& hi) {
  VisVector_cl corners[8];
  BodyCorners(geom, corners);
  // The bounds start inverted, so the first corner replaces every component and no real corner is
  // compared with a made-up one.
  lo.Set(1e38f, 1e38f, 1e38f);
  hi.Set(-1e38f, -1e38f, -1e38f);
  for (const VisVector_cl& c : corners) {
    const VisVector_cl w = rotation * c + position;
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::fmin(lo[k], w[k]);
      hi[k] = std::fmax(hi[k], w[k]);
    }
  }
}

// Shrinks (or restores) a geom's sizes by the margin.
void Resize(PHGeom* geom, float margin) {
  // The margin comes off each size once, so a sphere of radius 10 with margin 1 becomes 9. Calling
  // again with the negated margin puts the sizes back; each shrink must be paired with that second
  // call, since the geom itself is altered.
  switch (geom->GetClass()) {
    case PHGeom::kBox: {
      auto* box = static_cast<PHBoxGeom*>(geom);
      float w, h, l;
      box->GetSize(w, h, l);
      box->SetSize(w - margin, h - margin, l - margin);
      break;
    }
    case PHGeom::kSphere: {
      auto* sphere = static_cast<PHSphereGeom*>(geom);
      sphere->SetRadius(sphere->GetRadius() - margin);
      break;
    }
    case PHGeom::kCylinder: {
      auto* cylinder = static_cast<PHCylinderGeom*>(geom);
      float r, l;
      cylinder->GetSize(r, l);
      cylinder->SetSize(r - margin, l - margin);
      break;
    }
    case PHGeom::kCapsule: {
      auto* capsule = static_cast<PHCapsuleGeom*>(geom);
      float r, l;
      capsule->GetSize(r, l);
      capsule->SetSize(r - margin, l - margin);
      break;
    }
    default: break;
  }
}

// The unit vector from a to b, or the difference itself when shorter than 1e-6.
VisVector_cl Away(const VisVector_cl& from, const VisVector_cl& to) {
  const VisVector_cl d = to - from;
  const float length = d.GetLength();
  // Points that nearly coincide give a tiny vector instead of a division by almost zero, so a push
  // built on it nearly vanishes.
  return length < 1e-6f ? d : d / length;
}

}  // namespace

void PHWorld::CollideObjectWithMeshes(PHPhysicsObject* object) {
  // The world mesh joins the list as an entry with neither partner set. The contact code later
  // reads that missing partner as plain static world.
  if (mWorldMesh != nullptr && (object->GetCollisionMode() & PHYSIC_COLLISION_NOWORLD) == 0)
    object->AddCollisionInfo(nullptr, nullptr, mWorldMesh);
  for (int b = 0; b < object->GetNumBodies(); ++b) {
    PHBody* body = object->GetBody(b);
    dBodyID ode = body->GetOdeBody();
    if (ode == nullptr) continue;
    const PHQuaternion currentQ = OdeQuaternion(ode);
    const VisVector_cl currentP = phode::FromOde3(dBodyGetPosition(ode));
    const VisVector_cl storedP = body->GetStoredPosition();
    const PHQuaternion storedQ = body->GetStoredQuaternion();
    // The pose is stored before the skip test below, so a body left out of this update doesn't
    // later sweep from an outdated start. The previous pose lives on in storedP and storedQ.
    body->SetStoredPose(currentP, currentQ);
    if (!object->NeedsSimulation() && (body->GetCollisionMode() == PHYSIC_COLLISION_NONE || !dBodyIsEnabled(ode)))
      continue;

    // Sub-steps of a move longer than the body's smallest extent.
    const float e = body->GetSmallestExtent();
    const VisMatrix3x3_cl storedR = Rotation(storedQ), currentR = Rotation(currentQ);
    const float moved = (currentP - storedP).GetLength();
    float turned = 0.0f;
    for (int g = 0; g < body->GetNumGeoms(); ++g) {
      VisVector_cl corners[8];
      BodyCorners(body->GetGeom(g), corners);
      // Measures how far rotation alone carries a corner, with the translation left out. A long
      // body spinning on the spot can therefore need sub-steps even though moved is zero.
      for (const VisVector_cl& c : corners) turned = std::fmax(turned, (currentR * c - storedR * c).GetLength());
    }
    // Whole extents covered by the move: 50 units with an extent of 20 give 2, while a move no
    // longer than the extent gives 0. The limit is applied before the cast so that a huge distance
    // still fits an int.
    auto count = [e](float d) { return d > e && e > 0.0f ? static_cast<int>(std::fmin(d / e, 1000.0f)) : 0; };
    int n = std::max(count(moved), count(turned));
    // The box check finds a corner only within a third of the box behind a face: a fast box
    // moves no farther than that from one sub-step to the next.
    if (n > 0)
      for (int g = 0; g < body->GetNumGeoms(); ++g) {
        if (body->GetGeom(g)->GetClass() != PHGeom::kBox) continue;
        float w, h, l;
        static_cast<const PHBoxGeom*>(body->GetGeom(g))->GetSize(w, h, l);
        // The 1.0 taken off matches the margin by which sub-steps shrink the geom. A box with a
        // smallest side of 10 has a reach of 3, so a move of 45 asks for 15 poses, making n at
        // least 14. The floor of 0.5 keeps thin boxes from dividing by zero or a negative reach.
        const float reach = std::fmax((std::fmin(w, std::fmin(h, l)) - 1.0f) / 3.0f, 0.5f);
        const float steps = std::fmin(std::ceil(std::fmax(moved, turned) / reach), kMaxSubSteps + 1.0f);
        n = std::max(n, static_cast<int>(steps) - 1);
      }
    float fraction = 1.0f;
    if (n > 0) {
      // With n + 1 poses the last one has factor 1, the body's current pose. For n = 3 the factors
      // are 0.25, 0.5, 0.75 and 1.
      fraction = 1.0f / static_cast<float>(n + 1);
      // The box swept over the whole move (the first sub-step's alone lets a far wall through).
      bool blocked = false;
      for (int g = 0; g < body->GetNumGeoms() && !blocked; ++g) {
        VisVector_cl lo, hi, lo2, hi2;
        GeomBox(body->GetGeom(g), storedP, storedR, lo, hi);
        GeomBox(body->GetGeom(g), currentP, currentR, lo2, hi2);
        for (int k = 0; k < 3; ++k) {
          // Joins the boxes at both ends of the move and widens the result by one unit on each
          // side.
          lo[k] = std::fmin(lo[k], lo2[k]) - 1.0f;
          hi[k] = std::fmax(hi[k], hi2[k]) + 1.0f;
        }
        const float box[6] = {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z};
        blocked = mCollisionManager->IsBoxBlocked(object->GetCollisionInfos(), object->GetCollisionInfoCount(), lo, hi,
                                                  box, VisMatrix3x3_cl());
      }
      // Nothing lies in the way, so the sub-steps are dropped and the loop below makes a single
      // check at the current pose.
      if (!blocked) {
        n = 0;
        fraction = 1.0f;
      }
    }
    int found = 0;
    // Poses before the last pass a positive margin, which asks for a shrunken trial check first.
    // The last pose passes a negative one and is checked at full size only.
    for (int i = 0; i <= n; ++i) {
      VisVector_cl position;
      PHQuaternion orientation;
      float deepest = 0.0f;
      CollideBodyWithMeshes(object, body, storedP, currentP, currentR, storedQ, currentQ, n > 0, i, fraction, position,
                            orientation, found, deepest, i < n ? 1.0f : -1.0f);
      // Stops at the earliest pose with contacts. Position and orientation are filled in only
      // while sub-stepping, which i < n guarantees. A hit at the last pose needs no move, as the
      // body is already there.
      if (found > 0 && i < n) {
        dBodySetPosition(ode, position.x, position.y, position.z);
        const PHQuaternion q = Normalised(orientation);
        const dQuaternion odeQ = {q.w, q.x, q.y, q.z};
        dBodySetQuaternion(ode, odeQ);
        // The stored pose must follow the body back, or the next update would sweep from the end
        // of a move that was cut short.
        body->SetStoredPose(position, q);
        if (i == 0 && deepest > 2.0f) body->SetDeepContact(true);
        break;
      }
    }
    if (object->NeedsSimulation() && found > 0) {
      bool deep = false;
      for (int k = 0; k < found && !deep; ++k) deep = mContactsA[static_cast<size_t>(k)].depth > 1.0f;
      if (deep) object->WakeUp();
    }
  }
}

void PHWorld::CollideBodyWithMeshes(PHPhysicsObject* object, PHBody* body, const VisVector_cl& storedPosition,
                                    const VisVector_cl& currentPosition, const VisMatrix3x3_cl& currentRotation,
                                    const PHQuaternion& storedQuaternion, const PHQuaternion& currentQuaternion,
                                    bool subStepping, int subStep, float fraction, VisVector_cl& outPosition,
                                    PHQuaternion& outQuaternion, int& outCount, float& outDeepest, float margin) {
  // Checks each geom at one pose, then turns its contacts into joints and forces on the ODE body.
  // It never moves that body: while sub-stepping it reports the pose it used, and the caller
  // decides whether to apply it.
  outCount = 0;
  outDeepest = 0.0f;
  VisVector_cl position = currentPosition;
  VisMatrix3x3_cl rotation = currentRotation;
  if (subStepping) {
    const float f = static_cast<float>(subStep + 1) * fraction;
    position = storedPosition + (currentPosition - storedPosition) * f;
    SlerpQuaternion(outQuaternion, storedQuaternion, currentQuaternion, f);
    outQuaternion = Normalised(outQuaternion);
    rotation = Rotation(outQuaternion);
    outPosition = position;
  }
  // Cleared before the geom checks and read after the geom loop, so a volume noted in an earlier
  // call can't push the body now.
  body->SetInsideObject(nullptr);
  PHCollisionContact* contacts = mContactsA.data();
  const int capacity = static_cast<int>(mContactsA.size());
  const float totalMass = body->GetMass();
  const bool noResponse = (object->GetCollisionMode() & PHYSIC_COLLISION_NORESPONSE) != 0;
  bool lifted = false;
  dBodyID ode = body->GetOdeBody();
  for (int g = 0; g < body->GetNumGeoms(); ++g) {
    PHGeom* geom = body->GetGeom(g);
    const VisVector_cl geomPosition = position + rotation * geom->GetLocalPosition();
    const VisMatrix3x3_cl geomRotation = rotation * geom->GetLocalRotation();
    int n = 0;
    if (margin > 0.0f) {
      // The shrunken trial ignores surfaces that the geom merely grazes, so sliding along a floor
      // doesn't stop the body at every sub-step. The bounds are refreshed to match the smaller
      // size for the check.
      Resize(geom, margin);
      body->UpdateGeomBounds(g, &position, &rotation);
      mCollisionManager->CollideGeom(object->GetCollisionInfos(), object->GetCollisionInfoCount(), geom, geomPosition,
                                     geomRotation, contacts, capacity, n);
      Resize(geom, -margin);
    }
    // Brings the bounds back to the full size after the trial, ahead of the full check and the use
    // of the world corners below.
    body->UpdateGeomBounds(g, &position, &rotation);
    if (margin > 0.0f && n == 0) {
      geom->SetLastMaterial(-1);
    } else {
      // After a hit in the trial the check is repeated at full size, so the contacts carry the
      // depth of the real geom and not of the shrunken one.
      n = 0;
      mCollisionManager->CollideGeom(object->GetCollisionInfos(), object->GetCollisionInfoCount(), geom, geomPosition,
                                     geomRotation, contacts, capacity, n);
      if (n == 0) geom->SetLastMaterial(-1);
    }
    for (int k = 0; k < n; ++k) outDeepest = std::fmax(outDeepest, contacts[k].depth);

    // Water lifts an immersed geom at its lowest corner.
    const float immersion = geom->GetImmersionRatio();
    if (immersion > 0.0f && object->GetFloatingSuppression() == 0) {
      if (object->GetWaterCallback() != nullptr) object->GetWaterCallback()(object->GetWaterUser(), geom, 0.0f, 0.0f);
      const VisVector_cl* corners = geom->GetWorldCorners();
      VisVector_cl lowest = corners[0];
      for (int c = 1; c < 8; ++c)
        if (corners[c].z < lowest.z) lowest = corners[c];
      const float q = body->GetDensityFigure();
      // The lift for the whole body is applied once per call, however many geoms are immersed, and
      // the product test keeps the division from meeting zero. Immersion 0.5, volume 20000 and a
      // product of 10 give 1000 * 0.5 * 1 / 10 = 50.
      if (!lifted && totalMass * q > 0.0f) {
        lifted = true;
        const float lift = 1000.0f * immersion * (body->GetVolume() * 0.00005f) / (totalMass * q);
        body->AddForceAtPosition(position, mUp * lift);
      }
      // This part is added per geom and grows with the square of the immersion: a half-immersed
      // geom of mass 10 gets 2.5. Acting at the lowest corner, it can also turn the body.
      body->AddForceAtPosition(lowest, mUp * (immersion * immersion * geom->GetMass()));
      if (ode != nullptr) {
        const VisVector_cl v = phode::FromOde3(dBodyGetLinearVel(ode));
        // The squared speed is compared, so damping starts above about 4.5 units. It takes one
        // percent per immersed geom, and the velocity is read afresh for each.
        if (v.GetLengthSqr() > 20.0f) {
          const VisVector_cl w = phode::FromOde3(dBodyGetAngularVel(ode));
          dBodySetLinearVel(ode, v.x * 0.99f, v.y * 0.99f, v.z * 0.99f);
          dBodySetAngularVel(ode, w.x * 0.99f, w.y * 0.99f, w.z * 0.99f);
        }
      }
    }

    // Each contact: a joint against the static world, or the push of a floating volume.
    for (int k = 0; k < n && ode != nullptr; ++k) {
      const PHCollisionContact& c = contacts[k];
      const float f = c.friction, gf = geom->GetFriction();
      dContact joint;
      joint.surface.mode = dContactBounce;
      // The harmonic mean of both frictions: 0.5 and 1 give about 0.67, and a frictionless side
      // makes the result 0. The test avoids dividing by zero when both are 0.
      joint.surface.mu = f + gf > 0.0f ? 2.0f * f * gf / (f + gf) : 0.0f;
      joint.surface.bounce = (c.bounce + geom->GetBounce()) / 2.0f;
      joint.surface.bounce_vel = (c.bounceVelocity + geom->GetBounceVelocity()) / 2.0f;
      if (!std::isfinite(joint.surface.mu) || joint.surface.mu < 0) joint.surface.mu = mDefaultFriction;
      // Written as a negated range so that NaN fails it too and gets the default.
      if (!(joint.surface.bounce >= 0 && joint.surface.bounce <= 1)) joint.surface.bounce = 0.2;
      if (!(joint.surface.bounce_vel >= 0 && std::isfinite(joint.surface.bounce_vel))) joint.surface.bounce_vel = 0.1;
      joint.geom.pos[0] = c.position.x;
      joint.geom.pos[1] = c.position.y;
      joint.geom.pos[2] = c.position.z;
      // ODE expects the normal to point into the first body of the joint, so the contact normal
      // has to lead out of the mesh towards this body.
      joint.geom.normal[0] = c.normal.x;
      joint.geom.normal[1] = c.normal.y;
      joint.geom.normal[2] = c.normal.z;
      joint.geom.depth = c.depth;
      joint.geom.g1 = geom->GetOdeGeom();
      joint.geom.g2 = nullptr;
      joint.geom.side1 = joint.geom.side2 = 0;
      const PHCollisionInfo& info = object->GetCollisionInfo(c.infoIndex);
      PHObject* partner = info.collisionPartner != nullptr ? info.collisionPartner : info.physicsPartner;
      // Without response the contacts still count in outCount and outDeepest, so a fast body is
      // taken back all the same, but it gets no joint or push from them.
      if (noResponse) continue;
      if (partner != nullptr && partner->GetFloatageFactor() > 0.0f) {
        const float strength = totalMass * partner->GetFloatageFactor();
        if (!(strength > 0.0f)) continue;
        const VisVector_cl u = Away(partner->GetPosition(), position);
        // Pushes along the normal and away from the partner's position, scaled by depth. Mass 10
        // and factor 2 give strength 20; with both directions up and depth 3 the force is 120
        // upwards.
        body->AddForceAtPosition(c.position, (c.normal * strength + u * strength) * c.depth);
        body->SetDampingSteps(10);
        // This joint is not attached here and is not counted as a rigid contact. It gives
        // OfferContact a joint to go with the contact.
        dJointID made = dJointCreateContact(mOdeWorld, mContactGroup, &joint);
        geom->OfferContact(c, made);
      } else {
        dJointID made = dJointCreateContact(mOdeWorld, mContactGroup, &joint);
        // A null second body makes ODE treat the other side as the immovable environment.
        dJointAttach(made, ode, nullptr);
        geom->OfferContact(c, made);
        ++mStepContacts;
        ++mRigidBodyContacts;
      }
    }
    outCount += n;
  }
  // Inside a floating volume: pushed out from its centre.
  PHObject* inside = body->GetInsideObject();
  if (inside != nullptr && inside->GetFloatageFactor() > 0.0f && !noResponse) {
    // Unlike the push at a contact, this one doesn't depend on depth, and it acts at the body's
    // position instead of at a contact point.
    body->AddForceAtPosition(position,
                             Away(inside->GetPosition(), position) * (totalMass * inside->GetFloatageFactor()));
    body->SetDampingSteps(10);
  }
}
