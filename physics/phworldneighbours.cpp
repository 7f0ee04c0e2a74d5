// Collision objects against the physics and collision objects of their grid cells, through
// their capsule bodies: the contacts, and what a meeting does to the other object (a body
// pushed, lifted, or held against the world; another object's velocity remembered).
#include <algorithm>
#include <cmath>

#include "physics/phbody.h"
#include "physics/phcollisionobject.h"
#include "physics/phgeom.h"
#include "physics/phphysicsobject.h"
#include "physics/phworldode.h"

namespace {

// Sizes the stack arrays found and held below, and both callers pass it as maxContacts, so one
// pair of geoms gives at most four contacts.
constexpr int kPairContacts = 4;

bool NeighbourNoResponse(const PHObject* o) { return (o->GetCollisionMode() & PHYSIC_COLLISION_NORESPONSE) != 0; }
// A flagged neighbour of either kind is skipped by CollideCollisionObjectWithObjects; the moving
// object's own flag is not asked there.
bool NeighbourNoExternal(const PHObject* o) { return (o->GetCollisionMode() & PHYSIC_COLLISION_NOEXTERNALBODIES) != 0; }

// The first contact of the largest depth above 0, or -1.
int Deepest(const PHCollisionContact* contacts, int count) {
  int best = -1;
  // Starting at 0 with a strict comparison lets touching contacts of depth 0 lose and ties go to
  // the earlier one: depths 0, 0.2, 0.5, 0.5 give index 2.
  float depth = 0.0f;
  for (int i = 0; i < count; ++i)
    if (contacts[i].depth > depth) {
      depth = contacts[i].depth;
      best = i;
    }
  return best;
}

}  // namespace

// Writes the contacts from contacts[0] on and returns their number; the callers pass contacts +
// count to append. A pushFactor of 0 or less, or noResponse, makes it report only. Otherwise the
// deepest contact decides whether the body behind other is pushed away or held.
int PHWorld::CollideCapsuleWithBodyGeom(dGeomID capsule, dGeomID other, int maxContacts, float pushFactor,
                                        const VisVector_cl& objectVelocity, PHCollisionContact* contacts, int capacity,
                                        bool reverseNormal, bool noResponse) {
  if (capsule == nullptr || other == nullptr || capacity <= 0) return 0;
  dContactGeom found[kPairContacts];
  // The smallest of the three limits keeps ODE inside found and the loop inside the caller's
  // array. dCollide must be asked for at least one contact, hence the return at 0.
  const int room = std::min({maxContacts, capacity, kPairContacts});
  if (room <= 0) return 0;
  // ODE's normal points into the first geom, so here it points out of other towards the capsule;
  // the signs of the forces below depend on this order.
  const int count = dCollide(capsule, other, room, found, sizeof(dContactGeom));
  int n = 0;
  for (int i = 0; i < count; ++i) {
    // The slot is filled before it is checked, and n moves on only for a contact in range, so a
    // rejected one is overwritten by the next.
    PHCollisionContact& c = contacts[n];
    c.friction = mDefaultFriction;
    c.bounceVelocity = 0.0f;
    c.bounce = 0.0f;
    for (VisVector_cl& corner : c.triangle) corner.SetZero();
    c.position = phode::FromOde3(found[i].pos);
    c.normal = phode::FromOde3(found[i].normal);
    c.planeNormal = c.normal;
    c.planeDistance = 0.0f;
    c.depth = static_cast<float>(found[i].depth);
    c.infoIndex = 10;
    if (!PHInRange(c.position) || !PHInRange(c.normal) || !std::isfinite(c.depth)) continue;
    ++n;
  }
  const int deepest = Deepest(contacts, n);
  if (!(pushFactor > 0.0f) || deepest < 0 || noResponse) return n;
  float k = pushFactor;
  // A reference into the caller's array: a normal reversed below also shows in the contact handed
  // back.
  PHCollisionContact& d = contacts[deepest];
  dBodyID body = dGeomGetBody(other);
  if (body == nullptr) return n;
  dVector3 pointVelocity;
  dBodyGetPointVel(body, d.position.x, d.position.y, d.position.z, pointVelocity);
  const VisVector_cl pv = phode::FromOde3(pointVelocity);
  if (reverseNormal) {
    d.normal = -objectVelocity;
    if (d.depth > 3.0f) k *= 2.0f;
  }
  // Cosine between the body's velocity at the contact and the object's motion. At 1 the body
  // already moves the same way and gets no push; below 0 it counts as 0 in Q.
  const float c = pv.GetNormalized().Dot(objectVelocity.GetNormalized());
  if (c >= 1.0f) return n;
  const float c2 = c >= 0.0f ? c : 0.0f;
  // objectVelocity is a distance per step, so mStepSize brings the body's speed to the same
  // measure. With length 2, step 0.02, c2 0.5, body speed 100 and k 10, Q is (2 - 0.5) * 10 = 15.
  const float Q = (objectVelocity.GetLength() - 0.5f * mStepSize * c2 * pv.GetLength()) * k;
  // Positive when the body moves away from the capsule, negative when it comes closer. A body
  // nearly at rest gets 1, so it can still be pushed.
  const float R = pv.GetLength() >= 1e-6f ? -pv.GetNormalized().Dot(d.normal) : 1.0f;
  const VisVector_cl& normal = d.normal;
  if (Q > 0.0f && R > -0.01f) {
    // The push goes against the normal, with 300 more on z to lift: Q 15 and normal.z -0.5 give an
    // upward force of 157.5.
    const VisVector_cl force(-Q * normal.x, -Q * normal.y, -(Q + 300.0f) * normal.z);
    if (PHInRange(force)) dBodyAddForceAtPos(body, force.x, force.y, force.z, d.position.x, d.position.y, d.position.z);
  }
  if (R <= -0.01f && pv.GetLength() > objectVelocity.GetLength()) {
    // The body runs into the object faster than the object moves: held against the world.
    dContact held[kPairContacts];
    // The geoms are swapped so that the normal points into other, whose body is attached first.
    // The stride is sizeof(dContact) because ODE writes into the geom member of each held entry.
    const int m = dCollide(other, capsule, room, &held[0].geom, sizeof(dContact));
    for (int i = 0; i < m; ++i) {
      held[i].surface.mode = dContactBounce;
      held[i].surface.mu = mDefaultFriction;
      held[i].surface.bounce = 0;
      held[i].surface.bounce_vel = 0;
      dJointID joint = dJointCreateContact(mOdeWorld, mContactGroup, &held[i]);
      // The null second body is the static world: the body stops as at a wall and the capsule's
      // own body feels nothing.
      dJointAttach(joint, body, nullptr);
      ++mStepContacts;
    }
  }
  return n;
}

// Appends contacts cell by cell and returns their number. With resolve false it only looks: no
// force is added, nobody is woken and no velocity is remembered.
int PHWorld::CollideCollisionObjectWithObjects(PHCollisionObject* object, PHCollisionContact* contacts, int capacity,
                                               bool skipPhysics, bool skipCollision, bool resolve) {
  // An object may lie in several cells; these lists keep one already handled in this call from
  // being handled again.
  mTestedCollision.clear();
  mTestedPhysics.clear();
  PHCapsuleBody* own = object->GetCapsuleBody();
  if (own == nullptr || !mHasGrid || capacity <= 0) return 0;
  int range[4];
  ComputeCellRange(object->GetBounds(), range);
  int count = 0;
  const bool noResponse = NeighbourNoResponse(object);
  const float push = object->GetPushFactor();
  for (int i = range[0]; i < range[2]; ++i)
    for (int j = range[1]; j < range[3]; ++j) {
      const size_t cell = static_cast<size_t>(i + j * mNx);
      if (!skipPhysics) {
        for (PHObject* o : mPhysicsGrid[cell]) {
          auto* p = static_cast<PHPhysicsObject*>(o);
          if (!p->IsSimulated() || NeighbourNoExternal(p) || InTested(mTestedPhysics, p)) continue;
          float box[6];
          GetPhysicsObjectBox(p, box);
          if (!BoxesOverlap(box, object->GetBounds())) continue;
          const int start = count;
          const bool yielding = p->GetYielding() == 1 && p->GetLifted() != 1;
          for (int b = 0; b < p->GetNumBodies(); ++b) {
            PHBody* body = p->GetBody(b);
            dBodyID odeBody = body->GetOdeBody();
            for (int g = 0; g < body->GetNumGeoms(); ++g) {
              float k = -1.0f;
              bool endBody = false;
              if (p->IsPushable() && resolve && odeBody != nullptr) {
                // Forward in the ground plane, tilted up: forward (1, 0) becomes (1, 0, 0.5) and,
                // at unit length, about (0.894, 0, 0.447).
                VisVector_cl d(object->GetForward().x, object->GetForward().y, 0.5f);
                if (d.GetLength() >= 1e-6f) d = d / d.GetLength();
                if (p->GetLifted() == 1) {
                  const VisVector_cl f = d * (push * 0.5f);
                  dBodyAddForce(odeBody, f.x, f.y, f.z);
                } else if (yielding) {
                  VisVector_cl f = d * (push * 0.125f);
                  // A yielding body gets a force of at least four times its mass: push 40 gives 5,
                  // which a mass of 2 raises to 8. A zero force stays zero.
                  const float least = 4.0f * body->GetMass();
                  if (f.GetLength() < least && f.GetLength() >= 1e-6f) f = f * (least / f.GetLength());
                  if (PHInRange(f)) dBodyAddForce(odeBody, f.x, f.y, f.z);
                  endBody = true;
                } else {
                  k = push;
                }
              }
              VisVector_cl v = object->GetVelocityPerSecond() * mStepSize;
              if (p->IsPushable() && p->GetLifted() != 1 && !yielding && resolve) v.z = object->GetStepVelocity().z;
              count += CollideCapsuleWithBodyGeom(own->geom, body->GetGeom(g)->GetOdeGeom(), kPairContacts, k, v,
                                                  contacts + count, capacity - count, yielding, noResponse);
              // Ends after the first geom, so the yielding force is added once per body, not once
              // per geom.
              if (endBody) break;
            }
          }
          // Contacts with a yielding object are dropped, so the caller never sees them as an
          // obstacle.
          if (yielding) count = start;
          if (resolve && count > start && p->IsAtRest()) p->WakeUp();
          if (static_cast<int>(mTestedPhysics.size()) < kTestedListLimit) mTestedPhysics.push_back(p);
        }
      }
      if (!skipCollision) {
        for (PHObject* o : mCollisionGrid[cell]) {
          auto* w = static_cast<PHCollisionObject*>(o);
          if (w == object || !w->IsActive() || w->UsesMeshCollision() || NeighbourNoExternal(w) ||
              NeighbourNoResponse(w) || w->GetCapsuleBody() == nullptr ||
              !BoxesOverlap(w->GetBounds(), object->GetBounds()) || InTested(mTestedCollision, w))
            continue;
          if (w->GetGroup() == object->GetGroup()) {
            const float mine = object->GetLastDisplacement().GetLengthSqr();
            const float theirs = w->GetLastDisplacement().GetLengthSqr();
            // When resolving, one of the pair handles the meeting: the one that moved further, or
            // at equal non-zero moves the lower serial. If neither moved, neither does.
            const bool handle =
                !resolve || mine > theirs || (mine == theirs && mine != 0.0f && object->GetSerial() < w->GetSerial());
            if (handle) {
              const int n = CollideCapsuleWithBodyGeom(own->geom, w->GetCapsuleBody()->geom, kPairContacts, -1.0f,
                                                       object->GetStepVelocity(), contacts + count, capacity - count,
                                                       false, noResponse);
              if (resolve)
                for (int k = count; k < count + n; ++k) {
                  float& depth = contacts[k].depth;
                  // Squeezes large depths below 3: a depth of 5 becomes 2.8, one of 10 becomes
                  // 2.9.
                  if (depth > 3.0f) depth = 3.0f - 1.0f / depth;
                }
              if (!noResponse) count += n;
            }
          } else if (object->GetGroup() == 0) {
            const int n = CollideCapsuleWithBodyGeom(own->geom, w->GetCapsuleBody()->geom, kPairContacts, -1.0f,
                                                     object->GetStepVelocity(), contacts + count, capacity - count,
                                                     false, noResponse);
            const int deepest = Deepest(contacts + count, n);
            if (deepest >= 0 && !noResponse) {
              if (resolve) {
                const PHCollisionContact& c = contacts[count + deepest];
                // The negated normal points from this object into w, so w remembers a shift out of
                // the overlap: normal (1, 0, 0) and depth 0.5 give (-0.5, 0, 0).
                w->RememberVelocity(-c.normal * c.depth);
              }
              count += n;
            }
          }
          if (static_cast<int>(mTestedCollision.size()) < kTestedListLimit) mTestedCollision.push_back(w);
        }
      }
    }
  return count;
}
