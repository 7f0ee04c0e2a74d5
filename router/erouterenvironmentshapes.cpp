// The collision boxes that stand for a world object in the route finder.
#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "engine/math/visboundingbox.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visphysics.h"
#include "router/erouterenvironment.h"
#include "router/routerworld.h"

namespace {

bool IsHelicopterType(int vehicleType) {
  return vehicleType == 16 || vehicleType == 22 || vehicleType == 29 || vehicleType == 102;
}

// Turns a geom's sizes into the half extents of a box around it. Class 4 adds s[0] to the half
// length, so sizes 20 and 100 give half extents of 20, 20 and 70. An unlisted class gets a default
// vector.
VisVector_cl GeomExtents(const RouterGeom& geom) {
  const float* s = geom.size;
  switch (geom.geomClass) {
    case 1: return VisVector_cl(s[0] * 0.5f, s[1] * 0.5f, s[2] * 0.5f);
    case 2: return VisVector_cl(s[0], s[0], s[0]);
    case 3: return VisVector_cl(s[0], s[0], s[1] * 0.5f);
    case 4: return VisVector_cl(s[0], s[0], s[1] * 0.5f + s[0]);
    default: return VisVector_cl();
  }
}

// The behaviour counts only for animals, and an unlisted one falls through to the common size. The
// half height is 55 throughout, which matches the lift of 55 that BuildShapes uses to stand the
// box on the object's position.
VisVector_cl PersonExtents(int role, int behaviour) {
  if (role == RouterWorld::kRoleAnimal) {
    switch (behaviour) {
      case RouterWorld::kBehaviourSheep: return VisVector_cl(40, 40, 55);
      case RouterWorld::kBehaviourCow: return VisVector_cl(70, 70, 55);
      case RouterWorld::kBehaviourHorse: return VisVector_cl(60, 60, 55);
      case RouterWorld::kBehaviourDeer: return VisVector_cl(50, 50, 55);
      case RouterWorld::kBehaviourPolarBear: return VisVector_cl(30, 30, 55);
      default: break;
    }
  }
  return VisVector_cl(14, 14, 55);
}

float Abs(float v) { return v < 0.0f ? -v : v; }

// The pieces every box of one object is made with.
class ShapeBuilder {
 public:
  ShapeBuilder(EGenericObject* object, growarray<ECollisionObject*>& out)
      : mWorld(GetRouterWorld()), mObject(object), mActor(mWorld.ActorOf(object)), mOut(out) {
    mPosition = mWorld.GetPosition(object);
    mRotation = mWorld.GetRotation(object);
  }

  void Add(const VisVector_cl& extents, const VisVector_cl& centre, const VisMatrix3x3_cl& rotation,
           const VisVector_cl& offset, const VisMatrix3x3_cl& localRotation) {
    // The box is allocated here and its pointer goes into the caller's list; the builder keeps no
    // hold on it.
    mOut.Add(new ECollisionBox(extents, centre, rotation, offset, localRotation, mActor, false));
  }

  // A box for a geom at an offset and rotation relative to the object.
  void GeomBox(const RouterGeom& geom, const VisVector_cl& offset, const VisMatrix3x3_cl& localRotation) {
    // The box gets its world pose as well as its offset and rotation relative to the object. With
    // the object at (100, 0, 0) and unrotated, an offset of (0, 0, 50) puts the centre at (100, 0,
    // 50).
    Add(GeomExtents(geom), mPosition + mRotation * offset, mRotation * localRotation, offset, localRotation);
  }

  // The geoms of a description placed with the object.
  void DescriptionBoxes(const growarray<RouterGeom>& geoms, const VisVector_cl& translation) {
    for (int i = 0; i < geoms.GetCount(); ++i)
      if (geoms[i].enabled) GeomBox(geoms[i], geoms[i].position + translation, geoms[i].rotation);
  }

  // The geoms of a child's description carried into the object's frame.
  void ChildGeomBoxes(const RouterHousePart& part) {
    for (int i = 0; i < part.geoms.GetCount(); ++i) {
      const RouterGeom& geom = part.geoms[i];
      if (!geom.enabled) continue;
      // The model translation belongs to the child's frame, so it has to be added before the
      // child's rotation is applied; the child's position is in the object's frame and comes
      // after.
      const VisVector_cl p = geom.position + part.modelTranslation;
      GeomBox(geom, part.childPosition + part.childRotation * p, geom.rotation * part.childRotation);
    }
  }

  // The entity's model box; false without a model.
  static bool EntityBox(VisBaseEntity_cl* entity, VisVector_cl& extents, VisVector_cl& centre) {
    // On false both outputs are left unwritten, so callers have to stop before using them. The
    // centre is relative to the model and is not a world position.
    VisBoundingBox_cl box;
    if (entity == nullptr || !Vision::Physics.GetEntityBoundingBox(entity, box) || !box.IsValid()) return false;
    extents = (box.m_vMax - box.m_vMin) * 0.5f;
    centre = (box.m_vMax + box.m_vMin) * 0.5f;
    return true;
  }

  bool BodyEntityBox() {
    VisBaseEntity_cl* entity = mWorld.GetEntity(mObject);
    VisVector_cl extents, c;
    if (!EntityBox(entity, extents, c)) return false;
    const VisMatrix3x3_cl& e = entity->GetRotationMatrix();
    Add(extents, entity->GetPosition() + mRotation * c, e, c, e * mRotation.GetTransposed());
    return true;
  }

  bool ChildEntityBox(const RouterHousePart& part) {
    VisVector_cl extents, c;
    if (!EntityBox(part.entity, extents, c)) return false;
    const VisMatrix3x3_cl m = part.childRotation * mRotation;
    Add(extents, part.entity->GetPosition() + m * c, m, part.childPosition + part.childRotation * c,
        part.childRotation);
    return true;
  }

  // The constructor initialises mActor through mWorld, so mWorld has to stay declared before it.
  RouterWorld& mWorld;
  EGenericObject* mObject;
  EActor* mActor;
  growarray<ECollisionObject*>& mOut;
  VisVector_cl mPosition;
  VisMatrix3x3_cl mRotation;
};

}  // namespace

// Fills the list with new boxes for one object. Persons and open houses are finished in their own
// branches; for the rest the described geoms are tried first and the physics object is the
// fallback. An object without an actor or without physics leaves the list empty.
void ERouterEnvironment::BuildShapes(EGenericObject* object, growarray<ECollisionObject*>& out) {
  out.Clear();
  RouterWorld& world = GetRouterWorld();
  EActor* actor = world.ActorOf(object);
  if (actor == nullptr || world.GetPhysicsKind(object) == RouterWorld::kPhysicsNone) return;
  ShapeBuilder build(object, out);
  const int type = world.GetActorType(actor);
  const VisMatrix3x3_cl identity;

  if (type == RouterWorld::kActorPerson) {
    VisVector_cl extents = PersonExtents(world.GetRole(object), world.GetBehaviour(object));
    const int linked = world.GetLinkedPersonId(object);
    if (linked != -1) {
      EGenericObject* other = world.GetObject(linked);
      EActor* otherActor = world.ActorOf(other);
      if (otherActor != nullptr && world.GetActorType(otherActor) == RouterWorld::kActorPerson) {
        const VisVector_cl offset = world.GetPositionOffset(other);
        if (offset.y != 0.0f) {
          // Half of the larger horizontal offset is added on both sides. An offset of (30, -40,
          // 10) gives grow = 20, and extents of 14, 14, 55 become 34, 34, 65.
          const float grow = (Abs(offset.x) > Abs(offset.y) ? Abs(offset.x) : Abs(offset.y)) * 0.5f;
          extents += VisVector_cl(grow, grow, Abs(offset.z));
        }
      }
    }
    // The person's rotation is left out, so the box stays aligned with the world axes. While the
    // half height is 55, the lift puts the bottom of the box at the height of the person's
    // position.
    const VisVector_cl lift(0.0f, 0.0f, 55.0f);
    build.Add(extents, build.mPosition + lift, identity, lift, identity);
    return;
  }

  growarray<RouterGeom> geoms;
  VisVector_cl translation;
  const bool described =
      world.GetPhysicsGeoms(object, RouterWorld::kGeomsOfPrototype, geoms, translation) && geoms.GetCount() > 0;

  if (type == RouterWorld::kActorOpenHouse) {
    if (described)
      build.DescriptionBoxes(geoms, translation);
    else
      build.BodyEntityBox();
    growarray<RouterHousePart> parts;
    world.GetHouseParts(object, RouterWorld::kPartWalls, parts);
    for (int i = 0; i < parts.GetCount(); ++i) {
      const RouterHousePart& wall = parts[i];
      if (!wall.active || !wall.hasChild) continue;
      // Wall geoms are placed straight in the house's frame, while door and child geoms are first
      // carried through the child's position and rotation.
      if (wall.hasPhysics)
        build.DescriptionBoxes(wall.geoms, wall.modelTranslation);
      else if (!build.ChildEntityBox(wall))
        LogPrintf("?router add open house: wall has no entity!");
    }
    world.GetHouseParts(object, RouterWorld::kPartDoors, parts);
    for (int i = 0; i < parts.GetCount(); ++i) {
      const RouterHousePart& door = parts[i];
      // Doors in state 2 or 3 get no box and so do not obstruct a route.
      if (!door.active || door.doorState == 2 || door.doorState == 3) continue;
      if (door.hasChild && door.hasPhysics)
        build.ChildGeomBoxes(door);
      else if (!build.ChildEntityBox(door))
        LogPrintf("?router add open house: door has no entity!");
    }
    world.GetHouseParts(object, RouterWorld::kPartChildren, parts);
    for (int i = 0; i < parts.GetCount(); ++i) {
      const RouterHousePart& child = parts[i];
      if (!child.active || !child.hasChild) continue;
      bool made = true;
      if (child.hasPhysics)
        build.ChildGeomBoxes(child);
      else
        made = build.ChildEntityBox(child);
      // The flag goes by the index in the full list of children, skipped ones included. A child
      // with physics counts as made even if all its geoms are disabled.
      if (made)
        world.SetChildRouterFlag(object, i);
      else
        LogPrintf("?router add open house: child has no entity!");
    }
    return;
  }

  if (type == RouterWorld::kActorVehicle) {
    const int vehicleType = world.GetVehicleType(object);
    // Other vehicles pass over their described geoms and go on to the physics kind below.
    if (described && (IsHelicopterType(vehicleType) || vehicleType == 400)) {
      build.DescriptionBoxes(geoms, translation);
      return;
    }
  } else if (described) {
    build.DescriptionBoxes(geoms, translation);
    return;
  }

  const int kind = world.GetPhysicsKind(object);
  if (kind == RouterWorld::kPhysicsCollision) {
    VisVector_cl min, max, p, m;
    VisMatrix3x3_cl q;
    if (!world.GetPhysicsBox(object, min, max, p, q, m)) return;
    // The box's origin is turned by q about m and then moved by p. With p zero, m = (10, 0, 0) and
    // q a half turn about z, the centre is (10, 0, 0) - (-10, 0, 0) = (20, 0, 0).
    build.Add((max - min) * 0.5f, p + m - q * m, q, -m, identity);
  } else if (kind == RouterWorld::kPhysicsRigidBodies) {
    if (world.GetPhysicsGeoms(object, RouterWorld::kGeomsOfPhysicsObject, geoms, translation))
      build.DescriptionBoxes(geoms, translation);
  }
}
