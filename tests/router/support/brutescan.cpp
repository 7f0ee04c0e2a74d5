/*
 * Decides whether a shape would collide by walking the whole shape map, dropping candidates
 * through a chain of filters and running the exact overlap test on those left. The moving object's
 * type, terrain and id are read once from the global router world and steer the filters. The first
 * overlap ends the walk with true. A boat that hits nothing must still have most of its outline
 * corners in water it can use, or the answer is true as well.
 */
#include "tests/router/support/brutescan.h"

#include <vector>

#include "router/ecollisionbox.h"
#include "router/erouterenvironment.h"
#include "router/routerconstants.h"
#include "router/routerworld.h"

namespace {

bool IsObjectType(int type) {
  return type == RouterWorld::kActorObject || type == RouterWorld::kActorHouse || type == RouterWorld::kActorVehicle ||
         type == RouterWorld::kActorPerson;
}

// The exact test belongs to boxes, so whichever side is a box runs it against the other; two
// shapes that are both no box never overlap here.
bool Overlap(ECollisionObject* shape, ECollisionObject* s) {
  if (ECollisionBox* box = shape->AsBox()) return box->Intersects(*s);
  if (ECollisionBox* other = s->AsBox()) return other->Intersects(*shape);
  return false;
}

}  // namespace

bool BruteHasCollision(ERouterEnvironment& environment, EGenericObject* object, ECollisionObject* shape, uint32_t flags,
                       bool useClass, int terrainClass) {
  RouterWorld& world = GetRouterWorld();
  EActor* actor = world.ActorOf(object);
  const int type = actor != nullptr ? world.GetActorType(actor) : 0;
  const int terrain = IsObjectType(type) ? world.GetTerrain(object) : -1;
  const int id = actor != nullptr ? world.GetId(actor) : -1;
  const bool boat =
      type == RouterWorld::kActorVehicle && (terrain == router::TERRAIN_SHIP || terrain == router::TERRAIN_BOAT);
  std::vector<char> wet;
  if (boat) {
    // The outline must be current before its corners are counted: wet gets one slot per corner and
    // is indexed by corner further down.
    if (ECollisionBox* box = shape->AsBox()) box->RebuildOutline();
    wet.assign(static_cast<size_t>(shape->GetOutline().GetCornerCount()), 0);
  }
  // The grid files an area in the cells its outline covers and a box in the
  // cells of its bounds: a shape is a candidate when those meet the tested
  // shape's cells; the bounds test below is that, in world units.
  const VisVector_cl min = shape->GetMin(), max = shape->GetMax();
  ERouterGrid& grid = environment.GetGrid();
  int qx0, qy0, qx1, qy1;
  grid.GetCellRange(min, max, qx0, qy0, qx1, qy1);
  auto& shapes = environment.GetShapeMap();
  for (auto* node = shapes.First(); node != nullptr; node = shapes.Next(node)) {
    for (int k = 0; k < node->value.shapes.GetCount(); ++k) {
      ECollisionObject* s = node->value.shapes[k];
      int x0, y0, x1, y1;
      grid.GetCellRange(s->GetMin(), s->GetMax(), x0, y0, x1, y1);
      // Cell ranges include both ends: with the tested shape in columns 2 to 4, a shape in 4 to 6
      // stays a candidate and one in 5 to 6 is dropped.
      if (x1 < qx0 || x0 > qx1 || y1 < qy0 || y0 > qy1) continue;
      if (actor != nullptr && s->GetOwner() == actor) continue;
      EGenericObject* owner = s->GetOwnerObject();
      const int ownerType = s->GetOwnerType();
      // A drowning person stays an obstacle even when moving shapes are ignored.
      if ((flags & RCF_IGNORE_MOVING) && s->GetKind() == ECollisionObject::kMoving &&
          !(ownerType == RouterWorld::kActorPerson && owner != nullptr && world.IsDrowning(owner)))
        continue;
      if (owner != nullptr && (IsObjectType(ownerType) || ownerType == RouterWorld::kActorOpenHouse) &&
          world.IsPhysicsMoving(owner))
        continue;
      bool flying = false;
      if (flags & RCF_FLYING_ONLY) {
        const int v = s->GetOwnerVehicleType();
        flying = ownerType == RouterWorld::kActorVehicle && owner != nullptr &&
                 (v == 16 || v == 22 || v == 29 || v == 102) && !world.IsOnGround(owner);
        if (!flying) continue;
      }
      // An airborne vehicle found under RCF_FLYING_ONLY skips these filters, the terrain factor
      // included, and goes straight to the overlap test.
      if (!flying) {
        if (ownerType == RouterWorld::kActorPerson && owner != nullptr && world.IsArrested(owner)) continue;
        if (ownerType == RouterWorld::kActorObject && (flags & RCF_IGNORE_ROADBLOCKS) &&
            s->GetOwnerSpecialKind() == RouterWorld::kSpecialRoadBlock)
          continue;
        if (ownerType == RouterWorld::kActorObject && (flags & RCF_IGNORE_BULLDOZABLE) && owner != nullptr &&
            (world.GetObjectFlags(owner) & RouterWorld::kFlagBulldozable))
          continue;
        if (ownerType == RouterWorld::kActorPerson && owner != nullptr) {
          if ((flags & RCF_IGNORE_IDLE_CIVILIANS) && world.IsIdleCivilian(owner)) continue;
          if ((flags & RCF_IGNORE_CARRIERS) && object != nullptr && id != -1 && world.GetCarriedObjectId(owner) == id)
            continue;
        }
        if (ownerType == RouterWorld::kActorVirtualObject) {
          if ((flags & RCF_IGNORE_WATER) && s->IsWaterArea()) continue;
          // Marks add up over several water areas, so a boat lying across two of them can have its
          // corners covered jointly.
          if (boat && s->GetFactor(terrain) > 0.0f) {
            const ConvexPolygon& outline = shape->GetOutline();
            for (int i = 0; i < outline.GetCornerCount(); ++i)
              if (!wet[i] && world.IsInsidePolygon(s->GetOwner(), outline.GetCorner(i).x, outline.GetCorner(i).y))
                wet[i] = 1;
          }
        }
        // A factor above zero means the terrain can pass the shape. Without a class or a known
        // terrain the factor is 0, so the shape blocks.
        const float f = useClass ? s->GetFactor(terrainClass) : (terrain >= 0 ? s->GetFactor(terrain) : 0.0f);
        if (f > 0.0f) continue;
      }
      if (Overlap(shape, s)) return true;
    }
  }
  if (!boat) return false;
  int n = 0;
  for (char w : wet) n += w ? 1 : 0;
  // Wet corners need a strict majority: of 4 corners, 3 wet give false (no collision), while 2 wet
  // give true. An outline without corners also gives true.
  return !(n > static_cast<int>(wet.size()) - n);
}
