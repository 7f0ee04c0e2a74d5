// The world's ODE side of objects: bodies, geoms, masses and spaces of
// physics objects, their joints, the capsule bodies of collision objects and
// the body operations of PHBody. Nothing that ODE would refuse reaches it:
// sizes, masses and poses are checked first.
#include <algorithm>

#include "baselib/console/console.h"
#include "baselib/core/blerror.h"
#include "physics/phbody.h"
#include "physics/phcollisionobject.h"
#include "physics/phgeom.h"
#include "physics/phjoint.h"
#include "physics/phlimits.h"
#include "physics/phphysicsobject.h"
#include "physics/phtext.h"
#include "physics/phworldode.h"

namespace {

// Null both for a null body and for one not built in ODE; the body operations at the end of the
// file rely on this to do nothing for such bodies.
dBodyID Ode(const PHBody* body) { return body != nullptr ? body->GetOdeBody() : nullptr; }

// The mass distribution of a geom of density 1 in ODE's terms; false for a geom that has none.
bool GeomMass(const PHGeom* geom, dMass& mass) {
  // Zeroed first, so a class without a distribution leaves a zero mass and not stale numbers.
  dMassSetZero(&mass);
  switch (geom->GetClass()) {
    case PHGeom::kBox: {
      float w, h, l;
      static_cast<const PHBoxGeom*>(geom)->GetSize(w, h, l);
      dMassSetBox(&mass, 1, w, h, l);
      return true;
    }
    case PHGeom::kSphere:
      dMassSetSphere(&mass, 1, static_cast<const PHSphereGeom*>(geom)->GetRadius());
      return true;
    case PHGeom::kCylinder: {
      float r, l;
      static_cast<const PHCylinderGeom*>(geom)->GetSize(r, l);
      // Direction 3 is the z axis, the one ODE's capsule geom lies along, so the mass and the
      // shape agree for capsules.
      dMassSetCylinder(&mass, 1, 3, r, l);
      return true;
    }
    case PHGeom::kCapsule: {
      float r, l;
      static_cast<const PHCapsuleGeom*>(geom)->GetSize(r, l);
      dMassSetCapsule(&mass, 1, 3, r, l);
      return true;
    }
    default: return false;
  }
}

// The geom's distribution scaled to mass, turned by its local rotation (not a
// sphere's) and moved to its local position.
void PlacedGeomMass(const PHGeom* geom, float mass, const VisVector_cl& position, dMass& out) {
  // The result is not looked at: geom must be one of the four classes with a mass, since
  // dMassAdjust divides by the mass it finds. Both callers leave out geoms that IsUsable turns
  // down.
  GeomMass(geom, out);
  dMassAdjust(&out, mass);
  if (geom->GetClass() != PHGeom::kSphere) {
    dMatrix3 r;
    phode::ToOde(phode::SafeRotation(geom->GetLocalRotation()), r);
    dMassRotate(&out, r);
  }
  // Moved last, because dMassRotate turns about the frame's origin: turning after the move would
  // swing the centre of mass away from position.
  dMassTranslate(&out, position.x, position.y, position.z);
}

// The shape is put into space at once. Its class must be one that GeomMass knows too; another
// class gives null, which the caller hands straight on to ODE.
dGeomID CreateShape(const PHGeom* geom, dSpaceID space) {
  switch (geom->GetClass()) {
    case PHGeom::kBox: {
      float w, h, l;
      static_cast<const PHBoxGeom*>(geom)->GetSize(w, h, l);
      return dCreateBox(space, w, h, l);
    }
    case PHGeom::kSphere: return dCreateSphere(space, static_cast<const PHSphereGeom*>(geom)->GetRadius());
    case PHGeom::kCylinder: {
      float r, l;
      static_cast<const PHCylinderGeom*>(geom)->GetSize(r, l);
      // A cylinder collides as the box around it, while its mass stays that of a true cylinder:
      // radius 1 and length 4 give a box of 2 by 2 by 4.
      return dCreateBox(space, 2 * r, 2 * r, l);
    }
    case PHGeom::kCapsule: {
      float r, l;
      static_cast<const PHCapsuleGeom*>(geom)->GetSize(r, l);
      return dCreateCapsule(space, r, l);
    }
    default: return nullptr;
  }
}

// The one way here to set a whole pose on an ODE body; position and rotation pass through
// SafeVector and SafeRotation first.
void PlaceOdeBody(dBodyID body, const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  const VisVector_cl p = phode::SafeVector(position);
  dBodySetPosition(body, p.x, p.y, p.z);
  dMatrix3 r;
  phode::ToOde(phode::SafeRotation(rotation), r);
  dBodySetRotation(body, r);
}

// The unit vector of an axis, scaled first so that huge components do not
// overflow; false for a zero or non-finite axis.
bool UnitAxis(const VisVector_cl& axis, VisVector_cl& unit) {
  if (!phode::Finite(axis)) return false;
  const float largest = std::fmax(std::fabs(axis.x), std::fmax(std::fabs(axis.y), std::fabs(axis.z)));
  if (!(largest > 1e-30f)) return false;
  // Dividing by the largest component keeps the squares in GetLength within float range: (3e30,
  // 4e30, 0) becomes (0.75, 1, 0) of length 1.25, and so (0.6, 0.8, 0).
  const VisVector_cl scaled = axis / largest;
  unit = scaled / scaled.GetLength();
  return phode::Finite(unit);
}

}  // namespace

// ---------------------------------------------------------------- physics objects

VisVector_cl PHWorld::ComputeCentreOfMass(const PHBody* body) {
  const PHPhysicsObject* owner = body->GetOwner();
  // The divisor scales each part alike, so apart from rounding it does not move the centre. Masses
  // 1 at x = 0 and 3 at x = 4 give x = 3 with either value.
  const float divisor = owner != nullptr && owner->GetNumBodies() > 1 ? 10.0f : 100.0f;
  dMass total;
  dMassSetZero(&total);
  for (int g = 0; g < body->GetNumGeoms(); ++g) {
    const PHGeom* geom = body->GetGeom(g);
    if (!geom->IsUsable()) continue;
    dMass part;
    PlacedGeomMass(geom, geom->GetMass() / divisor, geom->GetLocalPosition(), part);
    dMassAdd(&total, &part);
  }
  // With no usable mass the centre is the body's origin, so BuildODEObject shifts nothing.
  if (!(total.mass > 0)) return VisVector_cl();
  return phode::FromOde3(total.c);
}

// Gives an object its ODE bodies, shapes and masses, then its joints. A second call does nothing
// until DestroyODEObject has run, so handles are not overwritten.
void PHWorld::BuildODEObject(PHPhysicsObject* object) {
  if (object == nullptr || object->HasOdeSide() || object->GetNumBodies() == 0) return;
  dSpaceID space;
  // Two or more bodies get a space of their own inside mSpace; a single body goes into its host's
  // space if there is one, else into mSpace directly.
  if (object->GetNumBodies() >= 2)
    space = dSimpleSpaceCreate(mSpace);
  else if (object->GetHostObject() != nullptr && object->GetHostObject()->GetOdeSpace() != nullptr)
    space = object->GetHostObject()->GetOdeSpace();
  else
    space = mSpace;
  const bool oneBody = object->GetNumBodies() == 1;
  for (int b = 0; b < object->GetNumBodies(); ++b) {
    PHBody* body = object->GetBody(b);
    dBodyID odeBody = dBodyCreate(mOdeWorld);
    PHGeomInfo& info = body->GetGeomInfo();
    info.object = object;
    info.body = body;
    info.kind = PHGeomInfo::kRigidBody;
    info.categoryBits = object->GetCategoryBits();
    info.collideBits = object->GetCollideBits();
    // ODE keeps the pointer and not a copy, so the PHGeomInfo must stay in place as long as the
    // ODE body lives.
    dBodySetData(odeBody, &info);
    // Each body in turn sets the data of the shared space, so the last one's info stands: its
    // object and bits hold for the whole object, its body field only for that last body.
    if (space != mSpace && !oneBody) dGeomSetData(reinterpret_cast<dGeomID>(space), &info);
    // Taken before the loop below, which moves the very local positions this is computed from.
    const VisVector_cl centre = ComputeCentreOfMass(body);
    dMass total;
    dMassSetZero(&total);
    for (int g = 0; g < body->GetNumGeoms(); ++g) {
      PHGeom* geom = body->GetGeom(g);
      if (!geom->IsUsable()) {
        LogPrintf("?PHWorld: geom %d (class %d) of body \"%s\" of \"%s\" has a size or mass the simulation cannot "
                  "hold; it is left out",
                  g, geom->GetClass(), PHText(body->GetName()), PHText(object->GetName()));
        continue;
      }
      // A single body gets its centre of mass at its origin, and the model translation takes up
      // the same offset further down. With the centre at z 2, a geom at z 3 goes to z 1. Building
      // again with the same geoms finds a centre near zero, so the shift does not add up.
      if (oneBody) geom->SetLocalPosition(geom->GetLocalPosition() - centre);
      dGeomID shape = CreateShape(geom, space);
      // The geom must have its body before the offsets are set: ODE accepts an offset only for a
      // geom attached to a body.
      dGeomSetBody(shape, odeBody);
      // A physics geom carries its PHGeom as data; capsules of collision objects carry null
      // instead, and both kinds have their PHGeomInfo on the body.
      dGeomSetData(shape, geom);
      const VisVector_cl& local = geom->GetLocalPosition();
      dGeomSetOffsetPosition(shape, local.x, local.y, local.z);
      if (geom->GetClass() != PHGeom::kSphere) {
        dMatrix3 r;
        phode::ToOde(phode::SafeRotation(geom->GetLocalRotation()), r);
        dGeomSetOffsetRotation(shape, r);
      }
      geom->SetOdeGeom(shape);
      dMass part;
      // The simulation works with a hundredth of the geom's mass, for one body or several: 250
      // becomes 2.5.
      PlacedGeomMass(geom, geom->GetMass() * 0.01f, local, part);
      dMassAdd(&total, &part);
    }
    body->SetOdeBody(odeBody);
    if (oneBody) object->SetModelTranslation(object->GetModelTranslation() + centre);
    // Without a usable total the body keeps the default mass ODE gave it at creation.
    if (total.mass > 0 && std::isfinite(total.mass)) {
      // ODE holds the centre of mass at the body's origin.
      dMassTranslate(&total, -total.c[0], -total.c[1], -total.c[2]);
      // Clears what rounding leaves after the move, as dBodySetMass wants the centre at exactly
      // the origin. For several bodies only the mass is moved here; their geoms stay where they
      // are.
      total.c[0] = total.c[1] = total.c[2] = 0;
      dBodySetMass(odeBody, &total);
    }
    PlaceOdeBody(odeBody, body->GetPosition(), body->GetRotation());
    // The previous pose starts equal to the current one, so a new body shows no motion before its
    // first step.
    body->SetPreviousPosition(body->GetPosition());
    body->SetPreviousRotation(body->GetRotation());
    const VisVector_cl v = phode::SafeVector(body->GetStoredLinearVelocity());
    const VisVector_cl w = phode::SafeVector(body->GetStoredAngularVelocity());
    const VisVector_cl f = phode::SafeVector(body->GetStoredForce());
    dBodySetLinearVel(odeBody, v.x, v.y, v.z);
    dBodySetAngularVel(odeBody, w.x, w.y, w.z);
    dBodySetForce(odeBody, f.x, f.y, f.z);
    if (body->GetRestingFlag()) dBodyDisable(odeBody);
  }
  object->SetOdeSpace(space);
  object->SetHasOdeSide(true);
  for (int b = 0; b < object->GetNumBodies(); ++b) {
    PHBody* body = object->GetBody(b);
    for (int j = 0; j < body->GetNumJoints(); ++j) {
      PHJoint* joint = body->GetJoint(j);
      // Joints wait until the object's bodies exist. A joint listed with two bodies is met twice
      // and made once. If its other body belongs to an object not built yet, MakeOdeJoint
      // declines, and the build of that object picks the joint up.
      if (joint->GetOdeJoint() == nullptr) MakeOdeJoint(joint);
    }
  }
}

// Takes the ODE side away and leaves bodies, geoms and joints ready for another BuildODEObject.
// Does nothing for an object without one.
void PHWorld::DestroyODEObject(PHPhysicsObject* object) {
  if (object == nullptr || !object->HasOdeSide()) return;
  dSpaceID space = object->GetOdeSpace();
  bool spaceGone = false;
  if (space != nullptr && space != mSpace && object->GetHostObject() == nullptr && object->GetNumBodies() >= 2) {
    // Destroying a space destroys the geoms in it as well, ODE's default; spaceGone keeps the loop
    // below from destroying them a second time.
    dSpaceDestroy(space);
    spaceGone = true;
  }
  for (int b = 0; b < object->GetNumBodies(); ++b) {
    PHBody* body = object->GetBody(b);
    // The body's joints lose their ODE joints; the joints themselves stay with the bodies.
    for (int j = 0; j < body->GetNumJoints(); ++j) {
      PHJoint* joint = body->GetJoint(j);
      // dBodyDestroy would only detach the joints, so they are destroyed here. Clearing both
      // handles keeps the joint's other body from destroying them again and tells a later build to
      // make them anew.
      if (joint->GetOdeMotor() != nullptr) dJointDestroy(joint->GetOdeMotor());
      if (joint->GetOdeJoint() != nullptr) dJointDestroy(joint->GetOdeJoint());
      joint->SetOdeMotor(nullptr);
      joint->SetOdeJoint(nullptr);
    }
    for (int g = 0; g < body->GetNumGeoms(); ++g) {
      PHGeom* geom = body->GetGeom(g);
      if (geom->GetOdeGeom() != nullptr && !spaceGone) dGeomDestroy(geom->GetOdeGeom());
      geom->SetOdeGeom(nullptr);
    }
    if (dBodyID odeBody = body->GetOdeBody()) {
      // Keep what the body did for a later build.
      body->SetLinearVelocity(phode::FromOde3(dBodyGetLinearVel(odeBody)));
      body->SetAngularVelocity(phode::FromOde3(dBodyGetAngularVel(odeBody)));
      // Comes after the reads above, since ODE hands out pointers into the body itself. The
      // velocities are kept; no force is read back.
      dBodyDestroy(odeBody);
      body->SetOdeBody(nullptr);
    }
  }
  object->SetOdeSpace(nullptr);
  object->SetHasOdeSide(false);
}

// ---------------------------------------------------------------- joints

void PHWorld::RemoveJointBetween(PHBody* first, PHBody* second) {
  // Removes and deletes the first joint found between the two bodies, in either order. A null
  // second stands for the world and matches a joint without a second body.
  if (first == nullptr) return;
  for (int i = 0; i < first->GetNumJoints(); ++i) {
    PHJoint* joint = first->GetJoint(i);
    const bool match = second != nullptr ? (joint->GetFirstBody() == second || joint->GetSecondBody() == second)
                                         : joint->GetSecondBody() == nullptr;
    if (!match) continue;
    // Both bodies list the joint by pointer, so it must leave both lists before it is deleted. The
    // return then ends the loop, whose list has just changed.
    first->RemoveJoint(joint);
    if (second != nullptr) second->RemoveJoint(joint);
    if (joint->GetOdeMotor() != nullptr) dJointDestroy(joint->GetOdeMotor());
    if (joint->GetOdeJoint() != nullptr) dJointDestroy(joint->GetOdeJoint());
    delete joint;
    return;
  }
}

// Lists the joint with its bodies and makes its ODE joint if both bodies are built. The world
// deletes joints it replaces, so a joint must come from new. A result of false can still leave the
// joint listed with its bodies.
bool PHWorld::AddJoint(PHJoint* joint) {
  if (joint == nullptr) return false;
  PHBody* a = joint->GetFirstBody();
  PHBody* s = joint->GetSecondBody();
  if (a == nullptr) {
    BLError error("The bodies have to be set in the joint first. Only parameter 2 can be NULL", 2, nullptr, -1);
    return false;
  }
  // An earlier joint between the two bodies goes; the joint itself may be listed already.
  bool listed = false;
  for (int i = 0; i < a->GetNumJoints(); ++i) listed = listed || a->GetJoint(i) == joint;
  for (int i = 0; i < a->GetNumJoints(); ++i) {
    PHJoint* other = a->GetJoint(i);
    if (other == joint) continue;
    // The same rule as in RemoveJointBetween: two bodies share at most one joint, and a body has
    // at most one joint to the world.
    const bool match = s != nullptr ? (other->GetFirstBody() == s || other->GetSecondBody() == s)
                                    : other->GetSecondBody() == nullptr;
    if (!match) continue;
    a->RemoveJoint(other);
    if (s != nullptr) s->RemoveJoint(other);
    if (other->GetOdeMotor() != nullptr) dJointDestroy(other->GetOdeMotor());
    if (other->GetOdeJoint() != nullptr) dJointDestroy(other->GetOdeJoint());
    delete other;
    // One removal is enough because each AddJoint keeps the pair down to one joint, and going on
    // would walk a list that just changed.
    break;
  }
  if (!listed) {
    a->AddJoint(joint);
    if (s != nullptr) s->AddJoint(joint);
  }
  // Bodies not built yet are no error: the joint stays listed, and BuildODEObject makes its ODE
  // side later.
  if (Ode(a) == nullptr || (s != nullptr && Ode(s) == nullptr)) return false;
  return MakeOdeJoint(joint);
}

// The joints of objects belong to no ODE joint group: a joint in a group
// cannot be destroyed alone, and replacing or removing one must take it out.
bool PHWorld::MakeOdeJoint(PHJoint* joint) {
  PHBody* a = joint->GetFirstBody();
  PHBody* s = joint->GetSecondBody();
  if (a == nullptr || Ode(a) == nullptr || (s != nullptr && Ode(s) == nullptr)) return false;
  // An earlier ODE joint goes first, so adding a joint again does not hold the bodies twice. The
  // handles are cleared before the checks, so a refusal below leaves no pointer to a destroyed
  // joint.
  if (joint->GetOdeMotor() != nullptr) dJointDestroy(joint->GetOdeMotor());
  if (joint->GetOdeJoint() != nullptr) dJointDestroy(joint->GetOdeJoint());
  joint->SetOdeJoint(nullptr);
  joint->SetOdeMotor(nullptr);
  const VisMatrix3x3_cl ra = phode::SafeRotation(a->GetRotation());
  VisVector_cl axis, axis2;
  // The axes are given relative to the first body and turned into world directions, as ODE takes
  // them; the anchor is used as a world position unchanged.
  const bool axisOk = UnitAxis(ra * joint->GetAxis(), axis);
  const bool axis2Ok = UnitAxis(ra * joint->GetAxis2(), axis2);
  const VisVector_cl& anchor = joint->GetAnchor();
  // Only the first problem found is logged. Hinge-2 axes count as parallel when the sine of the
  // angle between them is below 1e-4. An unknown kind with a placement in range fails without a
  // message.
  const char* problem = nullptr;
  const short kind = joint->GetKind();
  if (!PHInRange(anchor) || !PHInRange(joint->GetFirstPosition()) || !PHInRange(joint->GetSecondPosition()) ||
      !PHInRange(joint->GetFirstRotation()) || !PHInRange(joint->GetSecondRotation()) || !PHInRange(joint->stopLo) ||
      !PHInRange(joint->stopHi))
    problem = "its placement or stops are out of range";
  else if (kind == PHJoint::kHinge && !axisOk)
    problem = "its axis is zero";
  else if (kind == PHJoint::kHinge2 && s == nullptr)
    problem = "a hinge-2 joint needs two bodies";
  else if (kind == PHJoint::kHinge2 && (!axisOk || !axis2Ok || axis.Cross(axis2).GetLength() < 1e-4f ||
                                        !std::isfinite(joint->stopLo2) || !std::isfinite(joint->stopHi2)))
    problem = "its axes are zero or parallel";
  else if (kind != PHJoint::kBall && kind != PHJoint::kHinge && kind != PHJoint::kHinge2 && kind != PHJoint::kFixed)
    return false;
  if (problem != nullptr) {
    LogPrintf("?PHWorld::AddJoint: the joint (kind %d) of body \"%s\" cannot be simulated: %s", kind,
              PHText(a->GetName()), problem);
    return false;
  }
  // ODE records anchors, axes and the fixed pose relative to where the bodies stand at that
  // moment, so they are first put into the poses the joint was defined for.
  PlaceOdeBody(Ode(a), joint->GetFirstPosition(), joint->GetFirstRotation());
  if (s != nullptr) PlaceOdeBody(Ode(s), joint->GetSecondPosition(), joint->GetSecondRotation());
  dBodyID b1 = Ode(a);
  dBodyID b2 = Ode(s);
  dJointID made = nullptr;
  switch (kind) {
    case PHJoint::kBall:
      made = dJointCreateBall(mOdeWorld, nullptr);
      // Attached before the anchor is set, because the setter works the anchor out relative to the
      // attached bodies; the other kinds keep the same order. A null b2 joins the body to the
      // world.
      dJointAttach(made, b1, b2);
      dJointSetBallAnchor(made, anchor.x, anchor.y, anchor.z);
      break;
    case PHJoint::kHinge:
      made = dJointCreateHinge(mOdeWorld, nullptr);
      dJointAttach(made, b1, b2);
      dJointSetHingeAnchor(made, anchor.x, anchor.y, anchor.z);
      dJointSetHingeAxis(made, axis.x, axis.y, axis.z);
      dJointSetHingeParam(made, dParamLoStop, joint->stopLo);
      dJointSetHingeParam(made, dParamHiStop, joint->stopHi);
      break;
    case PHJoint::kHinge2: {
      made = dJointCreateHinge2(mOdeWorld, nullptr);
      dJointAttach(made, b1, b2);
      dJointSetHinge2Anchor(made, anchor.x, anchor.y, anchor.z);
      const dReal a1[3] = {axis.x, axis.y, axis.z};
      const dReal a2[3] = {axis2.x, axis2.y, axis2.z};
      dJointSetHinge2Axes(made, a1, a2);
      dJointSetHinge2Param(made, dParamLoStop, joint->stopLo);
      dJointSetHinge2Param(made, dParamHiStop, joint->stopHi);
      // The motor only adds limits for the turn about axis2: its target speed and largest force
      // are 0, so it drives nothing. In Euler mode axis 0 must be fixed to the first body and axis
      // 2 to the second; ODE derives axis 1.
      dJointID motor = dJointCreateAMotor(mOdeWorld, nullptr);
      dJointAttach(motor, b1, b2);
      dJointSetAMotorMode(motor, dAMotorEuler);
      dJointSetAMotorNumAxes(motor, 1);
      dJointSetAMotorAxis(motor, 0, 1, axis2.x, axis2.y, axis2.z);
      dJointSetAMotorAxis(motor, 2, 2, axis.x, axis.y, axis.z);
      dJointSetAMotorParam(motor, dParamLoStop, joint->stopLo2);
      dJointSetAMotorParam(motor, dParamHiStop, joint->stopHi2);
      dJointSetAMotorParam(motor, dParamVel, 0);
      dJointSetAMotorParam(motor, dParamFMax, 0);
      dJointSetAMotorParam(motor, dParamBounce, 0);
      // Kept on the joint so that it is destroyed along with the ODE joint; every place that
      // removes one takes both.
      joint->SetOdeMotor(motor);
      break;
    }
    case PHJoint::kFixed:
      made = dJointCreateFixed(mOdeWorld, nullptr);
      dJointAttach(made, b1, b2);
      // Freezes the relative pose the bodies have now, which is why they were placed before.
      dJointSetFixed(made);
      break;
    default: break;
  }
  joint->SetOdeJoint(made);
  // The ODE bodies were moved to the joint's poses above; here each body is given its own pose
  // again.
  a->SetPosition(a->GetPosition());
  a->SetRotation(a->GetRotation());
  a->SetWorldStepValue(8);
  if (s != nullptr) {
    s->SetPosition(s->GetPosition());
    s->SetRotation(s->GetRotation());
    s->SetWorldStepValue(8);
  }
  return true;
}

// ---------------------------------------------------------------- collision objects

bool PHWorld::SetCollisionShape(PHCollisionObject* object, int index, bool withoutProbe) {
  // Switches the object to another capsule record: box, position, heading, probe against the
  // world, then a new capsule body. If the probe fails the former state is put back and the result
  // is false.
  if (object == nullptr || index < 0 || index >= PHCollisionObject::kMaxCapsules) return false;
  const float oldBox[3] = {object->GetBoxWidth(), object->GetBoxHeight(), object->GetBoxLength()};
  const int oldIndex = object->GetCurrentCapsuleIndex();
  const VisVector_cl oldPosition = object->GetPosition();
  const VisMatrix3x3_cl oldRotation = object->GetRotation();
  // A copy, not a reference: the index changes on the next line, and both the shift and the way
  // back need the old record.
  const PHCapsuleRecord old = object->GetCurrentCapsule();
  object->SetCurrentCapsuleIndex(index);
  const PHCapsuleRecord record = object->GetCurrentCapsule();
  object->SetBox(record.diameter, record.diameter2, record.height);
  // With the same orientation mode and a capsule body in place only the index and the box change;
  // shift, probe and rebuild are skipped.
  if (record.orientationMode == old.orientationMode && object->GetCapsuleBody() != nullptr) return true;

  float dz = 0.0f;
  // SetBox stores diameter, second diameter and height in that order, so these are the old
  // record's height and second diameter as the box held them.
  const float lOld = oldBox[2], hOld = oldBox[1];
  if (old.orientationMode == 0 && record.orientationMode == 2)
    dz = -(lOld - record.height) / 2.0f;
  else if (old.orientationMode == 0 && record.orientationMode == 1)
    dz = -(lOld - record.diameter) / 2.0f;
  else if (old.orientationMode == 2 && record.orientationMode == 0)
    dz = (record.height - lOld) / 2.0f;
  else if (old.orientationMode == 2 && record.orientationMode == 1)
    dz = -(lOld - record.diameter) / 2.0f;
  else if (old.orientationMode == 1 && (record.orientationMode == 0 || record.orientationMode == 2))
    dz = (record.height - hOld) / 2.0f;
  // The shift is half the change in upright size, which keeps the underside of a box centred on
  // the position level: from mode 0 at length 180 to mode 2 at height 100, dz is -40.
  VisVector_cl position = object->GetPosition();
  position.z += dz;
  object->SetPosition(position, true);

  VisVector_cl forward = object->GetForward();
  // Only the heading is kept; with z up in the new basis the object is upright whatever its tilt
  // was.
  forward.z = 0.0f;
  // An object facing straight up or down keeps a heading along x instead of no rotation at all.
  if (forward.Normalize() < 1e-6f) forward.Set(1.0f, 0.0f, 0.0f);
  VisMatrix3x3_cl heading;
  BasisFromDirection(heading, forward, VisVector_cl(0, 0, 1));
  object->SetRotation(heading);
  object->UpdateBox();

  if (!withoutProbe && mWorldMesh != nullptr) {
    if (PHCapsuleBody* capsule = object->GetCapsuleBody()) {
      // ODE's capsule length leaves out the two round ends: height 180 and radius 30 give 120. The
      // capsule takes the new size and pose before the probe.
      const float length = record.height - 2.0f * record.radius;
      if (record.radius > 0.0f && length >= 0.0f && std::isfinite(length))
        dGeomCapsuleSetParams(capsule->geom, record.radius, length);
      if (record.orientationMode == 1) {
        object->Pitch(0);
        dMatrix3 r;
        phode::ToOde(phode::SafeRotation(object->GetRotation()), r);
        dBodySetRotation(capsule->body, r);
        FileCollisionObject(object, false);
      }
      const VisVector_cl p = phode::SafeVector(object->GetPosition());
      dBodySetPosition(capsule->body, p.x, p.y, p.z);
    }
    // On failure the saved index, box, position and rotation go back first, then the capsule's
    // size and pose, the box corners and the grid cells, so that the object and its ODE body agree
    // again.
    if (!TestCollisionObjectFit(object, 0.2f)) {
      object->SetCurrentCapsuleIndex(oldIndex);
      object->SetBox(oldBox[0], oldBox[1], oldBox[2]);
      object->SetPosition(oldPosition, true);
      object->SetRotation(oldRotation);
      if (PHCapsuleBody* capsule = object->GetCapsuleBody()) {
        const float length = old.height - 2.0f * old.radius;
        if (old.radius > 0.0f && length >= 0.0f && std::isfinite(length))
          dGeomCapsuleSetParams(capsule->geom, old.radius, length);
        PlaceOdeBody(capsule->body, oldPosition, oldRotation);
      }
      object->UpdateBox();
      FileCollisionObject(object, false);
      return false;
    }
  }
  // The body is built anew from the new record. If BuildCapsuleBody refuses the size the object
  // has no capsule, and CollideCollisionObjectWithObjects then finds no contacts for it.
  if (old.type == PHCapsuleRecord::kCapsule) {
    DestroyCapsuleBody(object);
    BuildCapsuleBody(object, record);
  }
  // The step now starts from the new position, so the shift by dz is not measured as movement.
  object->SetStepStartPosition(object->GetPosition());
  object->Pitch(0);
  return true;
}

// Expects an object without a capsule body, since SetCapsuleBody would overwrite the pointer;
// SetCollisionShape destroys the old one first.
void PHWorld::BuildCapsuleBody(PHCollisionObject* object, const PHCapsuleRecord& record) {
  const float length = record.height - 2.0f * record.radius;
  // The negated comparisons also refuse NaN. Radius 30 needs a height of at least 60: 60 leaves
  // length 0 and passes, 50 leaves -10 and is refused.
  if (!(record.radius > 0.0f) || !(length >= 0.0f) || !std::isfinite(record.radius) || !std::isfinite(length) ||
      record.radius > 1e6f || length > 1e6f) {
    LogPrintf("?PHWorld: a capsule of radius %g and height %g cannot be simulated", record.radius, record.height);
    return;
  }
  auto* capsule = new PHCapsuleBody;
  capsule->body = dBodyCreate(mOdeWorld);
  capsule->geom = dCreateCapsule(mSpace, record.radius, length);
  dMass mass;
  dMassSetCapsule(&mass, 1, 3, record.radius, length);
  // The capsule weighs 10 whatever its size; only the distribution comes from its shape.
  dMassAdjust(&mass, 10);
  dGeomSetBody(capsule->geom, capsule->body);
  dGeomSetData(capsule->geom, nullptr);
  dBodySetMass(capsule->body, &mass);
  dBodyEnable(capsule->body);
  const VisVector_cl p = phode::SafeVector(object->GetPosition());
  dBodySetPosition(capsule->body, p.x, p.y, p.z);
  capsule->info.object = object;
  // No PHBody stands behind a capsule, so whoever reads this info must look at kind before using
  // body.
  capsule->info.body = nullptr;
  capsule->info.kind = PHGeomInfo::kCapsuleBody;
  capsule->info.categoryBits = object->GetCategoryBits();
  capsule->info.collideBits = object->GetCollideBits();
  dBodySetData(capsule->body, &capsule->info);
  object->SetCapsuleBody(capsule);
  object->SavePose();
}

void PHWorld::DestroyCapsuleBody(PHCollisionObject* object) {
  PHCapsuleBody* capsule = object->GetCapsuleBody();
  if (capsule == nullptr) return;
  // The capsule record goes last because the ODE body's data points at its info. The cleared
  // pointer makes a second call do nothing.
  if (capsule->geom != nullptr) dGeomDestroy(capsule->geom);
  if (capsule->body != nullptr) dBodyDestroy(capsule->body);
  delete capsule;
  object->SetCapsuleBody(nullptr);
}

void PHWorld::SyncCollisionBody(PHCollisionObject* object) {
  PHCapsuleBody* capsule = object != nullptr ? object->GetCapsuleBody() : nullptr;
  if (capsule == nullptr) return;
  const VisVector_cl* corners = object->GetWorldBoxCorners();
  // The capsule goes to the midpoint of box corners 0 and 6, not to the object's position.
  PlaceOdeBody(capsule->body, (corners[0] + corners[6]) * 0.5f, object->GetRotation());
  // The object leads and the capsule follows: without speed left over, the next step does not
  // carry it away by itself.
  dBodySetLinearVel(capsule->body, 0, 0, 0);
}

// ---------------------------------------------------------------- body operations

namespace {

// A value out of range is logged and refused, so ODE keeps the value it had; what only names it in
// the log.
bool Usable(const VisVector_cl& v, const char* what) {
  if (PHInRange(v)) return true;
  LogPrintf("?PHWorld: a %s out of range (%g %g %g) was not given to the simulation", what, v.x, v.y, v.z);
  return false;
}

}  // namespace

void PHWorld::SetBodyPosition(PHBody* body, const VisVector_cl& p) {
  if (dBodyID b = Ode(body); b != nullptr && Usable(p, "body position")) dBodySetPosition(b, p.x, p.y, p.z);
}

void PHWorld::SetBodyRotation(PHBody* body, const VisMatrix3x3_cl& r) {
  // Unlike the vectors, a rotation is not refused here: SafeRotation supplies what is set.
  if (dBodyID b = Ode(body)) {
    dMatrix3 m;
    phode::ToOde(phode::SafeRotation(r), m);
    dBodySetRotation(b, m);
  }
}

void PHWorld::SetBodyLinearVelocity(PHBody* body, const VisVector_cl& v) {
  if (dBodyID b = Ode(body); b != nullptr && Usable(v, "velocity")) dBodySetLinearVel(b, v.x, v.y, v.z);
}

void PHWorld::SetBodyAngularVelocity(PHBody* body, const VisVector_cl& v) {
  if (dBodyID b = Ode(body); b != nullptr && Usable(v, "velocity")) dBodySetAngularVel(b, v.x, v.y, v.z);
}

void PHWorld::SetBodyForce(PHBody* body, const VisVector_cl& f) {
  // Replaces the force gathered so far, whereas AddBodyForceAtPosition adds to it. ODE clears both
  // force and torque after each step.
  if (dBodyID b = Ode(body); b != nullptr && Usable(f, "force")) dBodySetForce(b, f.x, f.y, f.z);
}

VisVector_cl PHWorld::GetBodyLinearVelocity(const PHBody* body) {
  dBodyID b = Ode(body);
  return b != nullptr ? phode::FromOde3(dBodyGetLinearVel(b)) : VisVector_cl();
}

VisVector_cl PHWorld::GetBodyAngularVelocity(const PHBody* body) {
  dBodyID b = Ode(body);
  return b != nullptr ? phode::FromOde3(dBodyGetAngularVel(b)) : VisVector_cl();
}

VisVector_cl PHWorld::GetBodyForce(const PHBody* body) {
  dBodyID b = Ode(body);
  return b != nullptr ? phode::FromOde3(dBodyGetForce(b)) : VisVector_cl();
}

// Copies the body's motion out of ODE, with the same fields that ApplyHeldMotion writes back. On
// false, m is left untouched.
bool PHWorld::GetBodyMotion(const PHBody* body, PHBodyMotion& m) {
  dBodyID b = Ode(body);
  if (b == nullptr) return false;
  const dReal* p = dBodyGetPosition(b);
  const dReal* q = dBodyGetQuaternion(b);
  const dReal* v = dBodyGetLinearVel(b);
  const dReal* w = dBodyGetAngularVel(b);
  const dReal* f = dBodyGetForce(b);
  const dReal* t = dBodyGetTorque(b);
  for (int i = 0; i < 3; ++i) {
    m.position[i] = p[i];
    m.linear[i] = v[i];
    m.angular[i] = w[i];
    m.force[i] = f[i];
    m.torque[i] = t[i];
  }
  for (int i = 0; i < 4; ++i) m.quaternion[i] = q[i];
  return true;
}

void PHWorld::ApplyHeldMotion(PHBody* body) {
  VisVector_cl storedPosition;
  PHQuaternion storedQuaternion;
  // The stored pose needs no ODE body, so it is handed over before the check for one.
  if (body->TakeHeldStoredPose(storedPosition, storedQuaternion)) body->SetStoredPose(storedPosition, storedQuaternion);
  dBodyID b = Ode(body);
  PHBodyMotion m;
  // The order matters: without an ODE body the held motion is not taken, and stays with the body
  // for a later call.
  if (b == nullptr || !body->TakeHeldMotion(m)) return;
  const bool enabled = dBodyIsEnabled(b) != 0;
  dBodySetPosition(b, m.position[0], m.position[1], m.position[2]);
  dQuaternion q = {m.quaternion[0], m.quaternion[1], m.quaternion[2], m.quaternion[3]};
  dBodySetQuaternion(b, q);
  // Setting normalises the quaternion once more, which can move its last bits: the saved one is
  // ODE's own as its step left it, and the rotation is made from it as the step makes it.
  auto* own = const_cast<dReal*>(dBodyGetQuaternion(b));
  for (int i = 0; i < 4; ++i) own[i] = m.quaternion[i];
  dQtoR(own, const_cast<dReal*>(dBodyGetRotation(b)));
  dBodySetLinearVel(b, m.linear[0], m.linear[1], m.linear[2]);
  dBodySetAngularVel(b, m.angular[0], m.angular[1], m.angular[2]);
  dBodySetForce(b, m.force[0], m.force[1], m.force[2]);
  dBodySetTorque(b, m.torque[0], m.torque[1], m.torque[2]);
  // Whether the body was enabled is noted before the writes, and a sleeping body is put back to
  // sleep after them.
  if (!enabled) dBodyDisable(b);
}

PHQuaternion PHWorld::GetBodyQuaternion(const PHBody* body) {
  PHQuaternion q;
  dBodyID b = Ode(body);
  if (b == nullptr) {
    // A w of 0 stands for no ODE body here, not for the identity, whose w is 1.
    q.w = 0.0f;
    return q;
  }
  const dReal* o = dBodyGetQuaternion(b);
  // ODE stores w first, then x, y and z.
  q.w = static_cast<float>(o[0]);
  q.x = static_cast<float>(o[1]);
  q.y = static_cast<float>(o[2]);
  q.z = static_cast<float>(o[3]);
  return q;
}

bool PHWorld::IsBodyDisabled(const PHBody* body) {
  dBodyID b = Ode(body);
  // A body without an ODE side counts as disabled.
  return b == nullptr || !dBodyIsEnabled(b);
}

void PHWorld::DisableBody(PHBody* body) {
  if (dBodyID b = Ode(body)) dBodyDisable(b);
}

void PHWorld::EnableBody(PHBody* body) {
  if (dBodyID b = Ode(body)) dBodyEnable(b);
}

void PHWorld::StopBody(PHBody* body) {
  dBodyID b = Ode(body);
  // Bodies of a static owner are left alone; a body without an owner is stopped.
  if (b == nullptr || (body->GetOwner() != nullptr && body->GetOwner()->IsStatic())) return;
  dBodySetAngularVel(b, 0, 0, 0);
  dBodySetLinearVel(b, 0, 0, 0);
  // Torque and force go too, or what has gathered since the last step would set the body moving
  // again in the next one.
  dBodySetTorque(b, 0, 0, 0);
  dBodySetForce(b, 0, 0, 0);
}

void PHWorld::AddBodyForceAtPosition(PHBody* body, const VisVector_cl& position, const VisVector_cl& force) {
  dBodyID b = Ode(body);
  if (b == nullptr || !Usable(position, "force position") || !Usable(force, "force")) return;
  // The position is in world coordinates; away from the centre of mass the force also turns the
  // body.
  dBodyAddForceAtPos(b, force.x, force.y, force.z, position.x, position.y, position.z);
}

void PHWorld::PullBodyPose(PHBody* body) {
  dBodyID b = Ode(body);
  if (b == nullptr) return;
  // The current pose becomes the previous one before the new pose is pulled. Calling this twice
  // for one step would make both the same.
  body->SetPreviousPosition(body->GetPosition());
  body->SetPreviousRotation(body->GetRotation());
  body->SetPulledPose(phode::FromOde3(dBodyGetPosition(b)), phode::FromOde(dBodyGetRotation(b)));
}

void PHWorld::DampBody(PHBody* body, float linearFactor, float angularFactor) {
  dBodyID b = Ode(body);
  if (b == nullptr) return;
  dMass mass;
  dBodyGetMass(b, &mass);
  const float m = static_cast<float>(mass.mass);
  if (linearFactor * 0.1f > 0.0f) {
    const VisVector_cl v = phode::FromOde3(dBodyGetLinearVel(b));
    // The mass cancels out, so heavy and light bodies slow alike: factor 2, mass 5 and speed 10
    // give a force of 10 against the motion, a slowing of 2 per second.
    const VisVector_cl f = v * (-(linearFactor * 0.1f) * m);
    dBodyAddForce(b, f.x, f.y, f.z);
  }
  if (angularFactor * 0.1f > 0.0f && m > 0.0f) {
    // Uses only the direction of the spin, so the braking does not grow with its speed: factor 2
    // and mass 5 give 0.2 * 5 / 5 = 0.2. The division is why the mass must be above 0.
    const VisVector_cl w = phode::FromOde3(dBodyGetAngularVel(b)).GetNormalized() *
                           (-(angularFactor * 0.1f) * 5.0f / m);
    const dReal* i = mass.I;
    // Inertia times w gives the torque. ODE's matrix rows are four numbers long, so they start at
    // 0, 4 and 8.
    dBodyAddTorque(b, i[0] * w.x + i[1] * w.y + i[2] * w.z, i[4] * w.x + i[5] * w.y + i[6] * w.z,
                   i[8] * w.x + i[9] * w.y + i[10] * w.z);
  }
}

void PHWorld::DampBodySpin(PHBody* body, float factor) {
  dBodyID b = Ode(body);
  if (b == nullptr || !(factor > 0.0f)) return;
  dMass mass;
  dBodyGetMass(b, &mass);
  // In contrast to DampBody this grows with the spin and does not divide by the mass: factor 0.5
  // at a spin of 4 gives -2.
  const VisVector_cl w = phode::FromOde3(dBodyGetAngularVel(b)) * -factor;
  const dReal* i = mass.I;
  dBodyAddTorque(b, i[0] * w.x + i[1] * w.y + i[2] * w.z, i[4] * w.x + i[5] * w.y + i[6] * w.z,
                 i[8] * w.x + i[9] * w.y + i[10] * w.z);
}

float PHWorld::GetBodyOdeMass(const PHBody* body) {
  dBodyID b = Ode(body);
  if (b == nullptr) return 0.0f;
  dMass mass;
  dBodyGetMass(b, &mass);
  // The simulated mass, not the sum of the geoms' own: geoms of 100 and 150 built by
  // BuildODEObject give 2.5.
  return static_cast<float>(mass.mass);
}
