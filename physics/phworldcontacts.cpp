// The world's rigid-body contacts: ODE's near callback with its filters, the
// contact joints between bodies, partner registration and contact events.
#include <cmath>

#include "physics/phbody.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontactevent.h"
#include "physics/phgeom.h"
#include "physics/phgeominfo.h"
#include "physics/phphysicsobject.h"
#include "physics/phworldode.h"

namespace {

constexpr int kMaxPairContacts = 4;

// A geom with a body must take its record from the body, because its own data pointer holds a
// PHGeom; only a space carries the record itself. Any other geom gives nullptr, and NearCallback
// drops the pair.
PHGeomInfo* InfoOf(dGeomID geom) {
  if (dBodyID body = dGeomGetBody(geom)) return static_cast<PHGeomInfo*>(dBodyGetData(body));
  if (dGeomIsSpace(geom)) return static_cast<PHGeomInfo*>(dGeomGetData(geom));
  return nullptr;
}

// A surface value that the solver may be given.
float Surface(float value, float fallback, float low, float high) {
  // Catches NaN first, which would fail both comparisons below and pass through unchanged. With
  // limits 0 and 1 and fallback 0.2, 1.7 gives 1 and NaN gives 0.2.
  if (!std::isfinite(value)) return fallback;
  return value < low ? low : (value > high ? high : value);
}

}  // namespace

// Filters one candidate pair, opens spaces so that their geoms come back here, then handles the
// rest by kind: two rigid bodies get joints, while a pair with a capsule only gets partner records
// and contact counts.
void PHWorld::NearCallback(void* data, dGeomID g1, dGeomID g2) {
  auto* world = static_cast<PHWorld*>(data);
  PHGeomInfo* i1 = InfoOf(g1);
  PHGeomInfo* i2 = InfoOf(g2);
  if (i1 == nullptr || i2 == nullptr || i1->object == nullptr || i2->object == nullptr) return;
  bool meshCollision = false;
  for (PHGeomInfo* info : {i1, i2}) {
    if (info->kind == PHGeomInfo::kRigidBody) {
      if (!static_cast<PHPhysicsObject*>(info->object)->IsSimulated()) return;
    } else {
      meshCollision = static_cast<PHCollisionObject*>(info->object)->UsesMeshCollision();
    }
  }
  const int mode1 = i1->object->GetCollisionMode();
  const int mode2 = i2->object->GetCollisionMode();
  // A capsule's body counts as none, so the code below treats it like fixed geometry: a sleeping
  // rigid body it touches is woken.
  dBodyID b1 = i1->kind == PHGeomInfo::kCapsuleBody ? nullptr : dGeomGetBody(g1);
  dBodyID b2 = i2->kind == PHGeomInfo::kCapsuleBody ? nullptr : dGeomGetBody(g2);
  const bool sameObject = i1->object == i2->object;
  // Within one object its internal flag decides; between objects, NOEXTERNALBODIES on either side
  // ends the pair, even for whole spaces. A g1 that is the world's own space takes the second
  // test.
  if (sameObject && g1 != reinterpret_cast<dGeomID>(world->mSpace)) {
    if ((mode1 & PHYSIC_COLLISION_NOINTERNALBODIES) != 0) return;
  } else if (((mode1 | mode2) & PHYSIC_COLLISION_NOEXTERNALBODIES) != 0) {
    return;
  }
  if (dGeomIsSpace(g1) || dGeomIsSpace(g2)) {
    // Pairs across the two sides come first, then those inside each space. They return through
    // this callback, so world must be passed on as its data.
    dSpaceCollide2(g1, g2, world, &PHWorld::NearCallback);
    if (dGeomIsSpace(g1)) dSpaceCollide(reinterpret_cast<dSpaceID>(g1), world, &PHWorld::NearCallback);
    if (dGeomIsSpace(g2)) dSpaceCollide(reinterpret_cast<dSpaceID>(g2), world, &PHWorld::NearCallback);
    return;
  }
  if (!sameObject) {
    for (PHGeomInfo* info : {i1, i2}) {
      // One body may refuse external contacts although its object allows them, so the body's own
      // mode is asked where there is one.
      const int mode = info->kind == PHGeomInfo::kRigidBody && info->body != nullptr ? info->body->GetCollisionMode()
                                                                                     : info->object->GetCollisionMode();
      if ((mode & PHYSIC_COLLISION_NOEXTERNALBODIES) != 0) return;
    }
  }
  // Each side tests only if its own mode asks for it. collideBits 6 against categoryBits 1 gives 0
  // and drops the pair; categoryBits 2 would pass.
  if ((mode1 & PHYSIC_COLLISION_USECATEGORIES) != 0 && (i2->categoryBits & i1->collideBits) == 0) return;
  if ((mode2 & PHYSIC_COLLISION_USECATEGORIES) != 0 && (i2->collideBits & i1->categoryBits) == 0) return;

  // Two resting bodies make no contact: no need to test their shapes.
  if (i1->kind == PHGeomInfo::kRigidBody && i2->kind == PHGeomInfo::kRigidBody &&
      (b1 == nullptr || !dBodyIsEnabled(b1)) && (b2 == nullptr || !dBodyIsEnabled(b2)))
    return;
  dContact contacts[kMaxPairContacts];
  int count = 1;
  if (!meshCollision) {
    // The stride is a whole dContact, as each geom part lies inside one. In the mesh case this
    // call is skipped: count stays 1 and contacts is unset, so it must not be read.
    count = dCollide(g1, g2, kMaxPairContacts, &contacts[0].geom, sizeof(dContact));
    if (count <= 0) return;
    if (b1 == nullptr && b2 != nullptr && !dBodyIsEnabled(b2)) dBodyEnable(b2);
    if (b2 == nullptr && b1 != nullptr && !dBodyIsEnabled(b1)) dBodyEnable(b1);
  }

  if (i1->kind == PHGeomInfo::kRigidBody && i2->kind == PHGeomInfo::kRigidBody) {
    if (sameObject && i1->body != nullptr && i2->body != nullptr) {
      if ((mode1 & PHYSIC_COLLISION_USECATEGORIES) != 0 &&
          (i2->body->GetCategoryBits() & i1->body->GetCollideBits()) == 0)
        return;
      if ((mode2 & PHYSIC_COLLISION_USECATEGORIES) != 0 &&
          (i2->body->GetCollideBits() & i1->body->GetCategoryBits()) == 0)
        return;
    }
    const bool enabled1 = b1 != nullptr && dBodyIsEnabled(b1);
    const bool enabled2 = b2 != nullptr && dBodyIsEnabled(b2);
    if (!enabled1 && !enabled2) return;
    if (meshCollision) return;
    auto* geom1 = static_cast<PHGeom*>(dGeomGetData(g1));
    auto* geom2 = static_cast<PHGeom*>(dGeomGetData(g2));
    // NORESPONSE on either object leaves out the joints, so the bodies don't push each other, yet
    // a pair of different objects is still registered and can raise events.
    if (((mode1 | mode2) & PHYSIC_COLLISION_NORESPONSE) == 0)
      world->CreateBodyContacts(contacts, count, b1, b2, geom1, geom2);
    if (!sameObject) world->RegisterContactPair(i1->object, i2->object);
    return;
  }
  if (i1->kind == PHGeomInfo::kCapsuleBody && i2->kind == PHGeomInfo::kCapsuleBody) {
    auto* c1 = static_cast<PHCollisionObject*>(i1->object);
    auto* c2 = static_cast<PHCollisionObject*>(i2->object);
    if (!c1->IsStatic() && !c2->IsStatic()) {
      c1->IncrementContactCount(count);
      c2->IncrementContactCount(count);
    }
    const int in1 = c1->AddCollisionInfo(c2, nullptr, nullptr);
    const int in2 = c2->AddCollisionInfo(c1, nullptr, nullptr);
    // A negative index means that there is no record to mark. Only touched records can raise a
    // beginning event.
    if (in1 >= 0) c1->GetCollisionInfo(in1).touched = true;
    if (in2 >= 0) c2->GetCollisionInfo(in2).touched = true;
    return;
  }
  PHGeomInfo* ci = i1->kind == PHGeomInfo::kCapsuleBody ? i1 : i2;
  PHGeomInfo* pi = ci == i1 ? i2 : i1;
  auto* c = static_cast<PHCollisionObject*>(ci->object);
  auto* p = static_cast<PHPhysicsObject*>(pi->object);
  c->IncrementContactCount(count);
  p->Enable();
  const int inP = p->AddCollisionInfo(c, nullptr, nullptr);
  const int inC = c->AddCollisionInfo(nullptr, p, nullptr);
  if (inP >= 0) p->GetCollisionInfo(inP).touched = true;
  if (inC >= 0) c->GetCollisionInfo(inC).touched = true;
}

void PHWorld::CreateBodyContacts(const void* raw, int count, dBodyID body1, dBodyID body2, PHGeom* geom1,
                                 PHGeom* geom2) {
  const auto* contacts = static_cast<const dContact*>(raw);
  float mu = mDefaultFriction, bounce = 0.2f, bounceVelocity = 0.1f;
  if (geom1 != nullptr && geom2 != nullptr) {
    const float f1 = geom1->GetFriction(), f2 = geom2->GetFriction();
    // Harmonic mean, which leans toward the smoother surface: 0.5 and 1.0 give 2 * 0.5 / 1.5,
    // about 0.67, and a zero on one side gives 0. The sum test avoids 0 / 0.
    mu = f1 + f2 > 0.0f ? 2.0f * f1 * f2 / (f1 + f2) : 0.0f;
    bounce = (geom1->GetBounce() + geom2->GetBounce()) / 2.0f;
    bounceVelocity = (geom1->GetBounceVelocity() + geom2->GetBounceVelocity()) / 2.0f;
  }
  mu = Surface(mu, mDefaultFriction, 0.0f, 1e30f);
  bounce = Surface(bounce, 0.2f, 0.0f, 1.0f);
  bounceVelocity = Surface(bounceVelocity, 0.1f, 0.0f, 1e30f);

  PHPhysicsObject* o1 = geom1 != nullptr && geom1->GetBody() != nullptr ? geom1->GetBody()->GetOwner() : nullptr;
  PHPhysicsObject* o2 = geom2 != nullptr && geom2->GetBody() != nullptr ? geom2->GetBody()->GetOwner() : nullptr;
  // A null body ties that end of the joint to the fixed world, so a static owner isn't pushed even
  // if it has an ODE body.
  dBodyID a1 = o1 != nullptr && o1->IsStatic() ? nullptr : body1;
  dBodyID a2 = o2 != nullptr && o2->IsStatic() ? nullptr : body2;
  const bool yielding1 = o1 != nullptr && o1->GetYielding() == 1;
  const bool yielding2 = o2 != nullptr && o2->GetYielding() == 1;
  // With exactly one yielding side, the other end becomes the fixed world: only the yielding body
  // feels the contact, and it is woken to move. Otherwise both ends stay as they are.
  if (yielding1 != yielding2) {
    if (yielding1) {
      a2 = nullptr;
      if (a1 != nullptr) dBodyEnable(a1);
    } else {
      a1 = nullptr;
      if (a2 != nullptr) dBodyEnable(a2);
    }
  }
  for (int i = 0; i < count; ++i) {
    // dCollide fills only the geom part, so the surface values are set here, on a copy, before the
    // joint is made.
    dContact contact = contacts[i];
    contact.surface.mode = dContactBounce;
    contact.surface.mu = mu;
    contact.surface.bounce = bounce;
    contact.surface.bounce_vel = bounceVelocity;
    dJointID joint = dJointCreateContact(mOdeWorld, mContactGroup, &contact);
    dJointAttach(joint, a1, a2);
    PHCollisionContact record;
    record.friction = mu;
    record.bounceVelocity = bounceVelocity;
    record.bounce = bounce;
    record.position = phode::FromOde3(contact.geom.pos);
    record.normal = phode::FromOde3(contact.geom.normal);
    record.depth = static_cast<float>(contact.geom.depth);
    if (a1 != nullptr && geom1 != nullptr) {
      geom1->OfferContact(record, joint);
      dJointSetData(joint, geom1);
    }
    if (a2 != nullptr && geom2 != nullptr) {
      // The joint has room for one data pointer: geom2 gets it only when the first side has no
      // body in the joint.
      if (a1 == nullptr) dJointSetData(joint, geom2);
      PHCollisionContact mirrored = record;
      // ODE's normal points into the first geom. For the second, the point moves along it by the
      // depth and the normal flips: z 10 with normal 1 and depth 2 becomes z 12 with normal -1.
      mirrored.position = record.position + record.normal * record.depth;
      mirrored.normal = -record.normal;
      geom2->OfferContact(mirrored, joint);
    }
    ++mRigidBodyContacts;
    ++mStepContacts;
  }
}

void PHWorld::RegisterContactPair(PHObject* first, PHObject* second) {
  const int in1 = first->AddCollisionInfo(nullptr, second, nullptr);
  const int in2 = second->AddCollisionInfo(nullptr, first, nullptr);
  if (in1 >= 0) first->GetCollisionInfo(in1).touched = true;
  if (in2 >= 0) second->GetCollisionInfo(in2).touched = true;
}

void PHWorld::Fire(int type, PHObject* object, const PHCollisionInfo& info) {
  if (mContactCallback == nullptr) return;
  const bool physics = object->GetKind() == PHObject::kPhysicsObject;
  PHContactEvent event;
  event.type = type;
  event.physicsObject = physics ? object : nullptr;
  event.collisionObject = physics ? nullptr : object;
  event.physicsPartner = info.physicsPartner;
  event.collisionPartner = info.collisionPartner;
  mContactCallback(mContactUser, event);
  // info is read again after the callback has run, so callers pass a local copy, not a list entry
  // that the callback could change. A static collision partner gets a second event with the roles
  // exchanged.
  if (info.collisionPartner != nullptr && info.collisionPartner->IsStatic()) {
    PHContactEvent mirrored;
    mirrored.type = type;
    mirrored.collisionObject = info.collisionPartner;
    mirrored.physicsPartner = physics ? object : nullptr;
    mirrored.collisionPartner = physics ? nullptr : object;
    mContactCallback(mContactUser, mirrored);
  }
}

// Compares the current list with the previous one: with A and B before, and B and C touched now, C
// begins, A ends and B stays silent. An empty current list ends all former partners.
void PHWorld::FireContactEvents(PHCollisionObject* collisionObject, PHPhysicsObject* physicsObject) {
  PHObject* object = collisionObject != nullptr ? static_cast<PHObject*>(collisionObject) : physicsObject;
  if (object == nullptr || mContactCallback == nullptr) return;
  // Copies: a callback may change the lists.
  const int count = object->GetCollisionInfoCount();
  for (int i = 0; i < count && i < object->GetCollisionInfoCount(); ++i) {
    const PHCollisionInfo info = object->GetCollisionInfo(i);
    // The world mesh, a partner for one pass, has no object to report.
    if (info.collisionPartner == nullptr && info.physicsPartner == nullptr) continue;
    if (info.touched && !object->FindPreviousCollisionInfo(info)) Fire(PHContactEvent::kBegan, object, info);
  }
  const int previous = object->GetPreviousCollisionInfoCount();
  for (int i = 0; i < previous && i < object->GetPreviousCollisionInfoCount(); ++i) {
    const PHCollisionInfo info = object->GetPreviousCollisionInfo(i);
    if (!object->FindCollisionInfo(info)) Fire(PHContactEvent::kEnded, object, info);
  }
}

// An object may be rolled several times in one pass. The first roll compares both lists in full;
// later ones only announce new partners and add them. With A kept and then B touched, B begins,
// but A isn't ended for missing from the second list.
void PHWorld::RollContacts(PHObject* object) {
  const bool physics = object->GetKind() == PHObject::kPhysicsObject;
  PHCollisionObject* collisionObject = physics ? nullptr : static_cast<PHCollisionObject*>(object);
  PHPhysicsObject* physicsObject = physics ? static_cast<PHPhysicsObject*>(object) : nullptr;
  if (object->mContactsRolledAt != mContactPasses) {
    FireContactEvents(collisionObject, physicsObject);
    object->KeepTouchedCollisionInfos();
  } else {
    // Copies: a callback may change the lists.
    const int count = object->GetCollisionInfoCount();
    for (int i = 0; i < count && i < object->GetCollisionInfoCount(); ++i) {
      const PHCollisionInfo info = object->GetCollisionInfo(i);
      if (info.collisionPartner == nullptr && info.physicsPartner == nullptr) continue;
      if (info.touched && !object->FindPreviousCollisionInfo(info)) Fire(PHContactEvent::kBegan, object, info);
    }
    object->AddTouchedToPreviousCollisionInfos();
  }
  object->mContactsRolledAt = mContactPasses;
  object->ClearCollisionInfos();
}
