// EGenericObject: standing on the terrain and on floors by the placement
// mode, tilting with the ground while keeping the heading.
#include <algorithm>
#include <cmath>

#include "app/pickingservices.h"
#include "app/registrations/baseregistrations.h"
#include "baselib/core/geometry.h"
#include "engine/core/visglobals.h"
#include "engine/math/vismath.h"
#include "engine/scene/visphysics.h"
#include "physics/phcollisionobject.h"
#include "physics/phphysicsobject.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/objecttrace.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace {

// Works out where an object stands and how it leans, from its placement mode and the ground below
// it. UpdatePlacement acts while mPlacementDirty is set and hands the object's own pose to
// PlaceByMode, or turns to PlacePhysics in physics mode. ComputePlacementAt runs PlaceByMode on a
// caller's pose instead, with live off. The corner and sampled modes build the box's eight
// corners, pick the face that points down, lean it towards the ground and only then set z.
constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {4, 0, 3, 5}, {7, 6, 2, 1}, {5, 3, 2, 6}, {4, 7, 1, 0}};

// Corners 0 to 3 lie on the box's upper z side, 4 to 7 on its lower one. kFaces refers to them by
// number, so the order in WorldCorners and that table must change together.
struct Corners {
  VisVector_cl p[8];
};

Corners WorldCorners(const VisBoundingBox_cl& box, const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  const VisVector_cl& lo = box.m_vMin;
  const VisVector_cl& hi = box.m_vMax;
  const VisVector_cl local[8] = {{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z},
                                 {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}};
  Corners c;
  for (int i = 0; i < 8; ++i) c.p[i] = position + rotation * local[i];
  return c;
}

// Each row of kFaces runs so that this product points out of the box: for face 1 the edges are +y
// and +x+y, giving -z. A face without area has a zero product, which stays zero because it has no
// direction to normalize.
VisVector_cl FaceNormal(const Corners& c, int face) {
  const VisVector_cl& c0 = c.p[kFaces[face][0]];
  VisVector_cl n = (c.p[kFaces[face][1]] - c0).Cross(c.p[kFaces[face][2]] - c0);
  if (n.GetLength() > 0.0f) n.Normalize();
  return n;
}

// The face whose normal points down most (the first on a tie); face 1 when
// none points down.
int BottomFace(const Corners& c) {
  int best = 1;
  float lowest = 0.0f;
  bool found = false;
  for (int face = 0; face < 6; ++face) {
    const float z = FaceNormal(c, face).z;
    if (z < 0.0f && (!found || z < lowest)) {
      lowest = z;
      best = face;
      found = true;
    }
  }
  return best;
}

// The lift of the origin above the ground by the face it rests on.
float FaceLift(int face, float u, const VisBoundingBox_cl& box) {
  // The origin's distance from the face, scaled by u, the upward part of the face's reversed
  // normal. With m_vMax.x = 50 and face 3 flat on the ground, u is 1 and the lift is 50.
  switch (face) {
    case 0: return u * box.m_vMax.z;
    case 2: return -u * box.m_vMin.x;
    case 3: return u * box.m_vMax.x;
    case 4: return u * box.m_vMax.y;
    case 5: return -u * box.m_vMin.y;
    // Face 1 is the box's own underside: an upright object gets its origin at ground level,
    // whatever m_vMin.z is.
    default: return 0.0f;
  }
}

// The tilt towards the ground normal n: 0.9 of the angle between up and n,
// about their cross axis, keeping the heading (except on the x sides).
void Tilt(VisMatrix3x3_cl& rotation, const VisVector_cl& up, const VisVector_cl& n, int face) {
  // Ground steeper than about 45 degrees (acos of 0.71) causes no tilt. The negated test also
  // returns when n.z is NaN.
  if (!(n.z > 0.71f)) return;
  VisVector_cl axis = up.Cross(n);
  // Parallel vectors give no axis to turn about.
  if (axis.GetLength() <= 0.0f) return;
  axis.Normalize();
  // The turn is multiplied on the right of rotation below, so its axis has to be in the object's
  // own coordinates.
  const VisVector_cl local = rotation.TransposedMul(axis);
  // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp. A 20
  // degree difference becomes an 18 degree turn.
  const float angle = 0.9f * std::acos(std::clamp(up.Dot(n), -1.0f, 1.0f));
  if (!(std::fabs(angle) > 0.001f)) return;
  VisMatrix3x3_cl turn;
  MatrixFromAxisAngle(turn.m, local.x, local.y, local.z, angle);
  const VisMatrix3x3_cl candidate = rotation * turn;
  float h0, p0, r0, h1, p1, r1;
  VisMath_cl::MatrixToEuler(rotation, h0, p0, r0);
  VisMath_cl::MatrixToEuler(candidate, h1, p1, r1);
  rotation = VisMath_cl::EulerToMatrix(face == 2 || face == 3 ? h1 : h0, p1, r1);
}

}  // namespace

bool EGenericObject::PlaceByMode(int mode, VisVector_cl& position, VisMatrix3x3_cl& rotation, bool live) {
  SceneGrid* grid = gScene != nullptr ? &gScene->GetSceneGrid() : nullptr;
  // False means only that there is no scene grid; a mode that leaves the pose as it is still
  // returns true.
  if (grid == nullptr) return false;
  VisBoundingBox_cl box;
  if (mEntity != nullptr) Vision::Physics.GetEntityBoundingBox(mEntity, box);
  const bool emptyBox = !box.IsValid() || box.m_vMin.x > 3e38f;
  switch (mode) {
    case PLACEMENT_AXISALIGNED: {
      position.z = grid->GetTerrainHeight(position.x, position.y) + mHeight;
      VisVector_cl x = rotation.GetColumn(0);
      // Dropping z keeps the heading and removes the lean: (0.6, 0, 0.8) becomes (1, 0, 0). An x
      // axis pointing straight up has no heading left, so world x stands in.
      x.z = 0.0f;
      if (x.GetLength() > 0.0f)
        x.Normalize();
      else
        x.Set(1.0f, 0.0f, 0.0f);
      rotation.SetColumn(0, x);
      // The flat x axis turned 90 degrees to the left, which keeps the three columns a
      // right-handed rotation.
      rotation.SetColumn(1, VisVector_cl(-x.y, x.x, 0.0f));
      rotation.SetColumn(2, VisVector_cl(0.0f, 0.0f, 1.0f));
      return true;
    }
    case PLACEMENT_BOXALIGNED: {
      if (emptyBox) return true;
      const Corners c = WorldCorners(box, position, rotation);
      // d becomes the smallest gap between a corner and the floor. A gap of 30 lowers the object
      // by 30, and a corner 5 below the floor raises it by 5, before mHeight is added. Starting at
      // 20000 limits the drop to that much.
      float d = 20000.0f;
      for (const VisVector_cl& corner : c.p) d = std::min(d, corner.z - grid->GetFloorHeight(corner));
      position.z = position.z - d + mHeight;
      return true;
    }
    case PLACEMENT_ALIGNED_CORNERS:
    case PLACEMENT_ALIGNED_CORNERS_FLOOR: {
      // Turning by hand suspends only the live placement; a computed one goes on.
      if (live && (mRotatingByHand || emptyBox)) return true;
      if (emptyBox) return true;
      const bool floors = mode == PLACEMENT_ALIGNED_CORNERS_FLOOR;
      Corners c = WorldCorners(box, position, rotation);
      if (live) grid->GetTerrainNormal(position.x, position.y);
      // Chosen once, before the tilt, and used to the end, so that the measured and the placed
      // face are the same.
      const int face = BottomFace(c);
      auto ground = [&](const VisVector_cl& p) {
        return floors ? grid->GetFloorHeight(p) : grid->GetTerrainHeight(p.x, p.y);
      };
      VisVector_cl q[4];
      for (int i = 0; i < 4; ++i) {
        q[i] = c.p[kFaces[face][i]];
        q[i].z = ground(q[i]);
      }
      // The four ground points need not lie in one plane, so the normals of the triangles on both
      // sides of the diagonal q[0] to q[2] are added, each weighted by its area. The bottom face
      // runs clockwise seen from above, and the reversed products make n point up.
      VisVector_cl n = (q[3] - q[0]).Cross(q[2] - q[0]) + (q[2] - q[0]).Cross(q[1] - q[0]);
      if (n.GetLength() > 0.0f) n.Normalize();
      const VisVector_cl up = -FaceNormal(c, face);
      Tilt(rotation, up, n, face);
      // The tilt moved the corners, so the ground is measured again under their new places.
      c = WorldCorners(box, position, rotation);
      float h[4], sum = 0.0f, highest = -3.4028235e38f;
      for (int i = 0; i < 4; ++i) {
        h[i] = ground(c.p[kFaces[face][i]]);
        sum += h[i];
        highest = std::max(highest, h[i]);
      }
      // Gentle ground uses the mean of the four heights. On steep ground, where Tilt did nothing,
      // it is halfway between the mean and the highest: heights 0, 0, 100, 100 give (400 + 200) /
      // 8 = 75 instead of 50.
      position.z = n.z > 0.71f ? sum / 4.0f + mHeight : (4.0f * highest + sum) / 8.0f + mHeight;
      position.z += FaceLift(face, up.z, box);
      if (live && cvar::s_debug().GetBool())
        if (auto draw = GetPickingServices().drawLine)
          for (int i = 0; i < 4; ++i)
            draw(q[i].x, q[i].y, q[i].z, q[(i + 1) % 4].x, q[(i + 1) % 4].y, q[(i + 1) % 4].z, 255, 255, 255, 1.0f);
      return true;
    }
    case PLACEMENT_ALIGNED_SAMPLED: {
      if (live && (mRotatingByHand || emptyBox)) return true;
      if (emptyBox) return true;
      const Corners c = WorldCorners(box, position, rotation);
      const int face = BottomFace(c);
      const VisVector_cl c0 = c.p[kFaces[face][0]], c1 = c.p[kFaces[face][1]], c3 = c.p[kFaces[face][3]];
      // A step of 64 units along the edge's horizontal direction; a vertical edge gives a zero
      // step.
      auto step = [](VisVector_cl edge) {
        edge.z = 0.0f;
        if (edge.GetLength() > 0.0f) edge.Normalize();
        return edge * 64.0f;
      };
      const VisVector_cl s1 = step(c1 - c0), s2 = step(c3 - c0);
      // Samples start at the corner and stay within the edge: a length of 200 gives 4 points, at
      // 0, 64, 128 and 192, and a length of 50 gives 1.
      const int n1 = 1 + int(std::floor((c1 - c0).GetLength() / 64.0f));
      const int n2 = 1 + int(std::floor((c3 - c0).GetLength() / 64.0f));
      float highest = -32000.0f;
      VisVector_cl normals;
      // The points' rectangle from its four extreme points, one unit wider on
      // each side for the points' own rounding.
      const VisVector_cl far1 = s1 * float(n1 - 1), far2 = s2 * float(n2 - 1);
      const VisVector_cl ends[4] = {c0, c0 + far1, c0 + far2, c0 + far1 + far2};
      float x0 = ends[0].x, x1 = ends[0].x, y0 = ends[0].y, y1 = ends[0].y;
      // std::min and std::max can pass over a NaN and leave a rectangle that looks valid, so
      // finiteness is tracked apart.
      bool finite = true;
      for (const VisVector_cl& e : ends) {
        finite = finite && std::isfinite(e.x) && std::isfinite(e.y);
        x0 = std::min(x0, e.x), x1 = std::max(x1, e.x), y0 = std::min(y0, e.y), y1 = std::max(y1, e.y);
      }
      VisVector_cl level;
      if (finite && n1 > 0 && n2 > 0 && grid->IsLevelAtZero(x0 - 1.0f, y0 - 1.0f, x1 + 1.0f, y1 + 1.0f, level)) {
        // Every point's height is +0 and its normal the level's: the sums the loop below makes.
        highest = std::max(highest, 0.0f);
        // Added one at a time, since a single multiplication could round differently from the
        // loop.
        for (int k = 0; k < n1 * n2; ++k) normals += level;
      } else {
        for (int i = 0; i < n1; ++i)
          for (int j = 0; j < n2; ++j) {
            const VisVector_cl p = c0 + s1 * float(i) + s2 * float(j);
            VisVector_cl normal;
            highest = std::max(highest, grid->GetTerrainHeightAndNormal(p.x, p.y, normal));
            normals += normal;
          }
      }
      if (normals.GetLength() > 0.0f) normals.Normalize();
      const VisVector_cl up = -FaceNormal(c, face);
      Tilt(rotation, up, normals, face);
      // This mode rests on the highest sample and does not add mHeight.
      position.z = highest + FaceLift(face, up.z, box);
      return true;
    }
    case PLACEMENT_CUSTOM_PLACEMENT:
      if (live && mRotatingByHand) return true;
      // In the editor CustomPlacement starts from mHeight; otherwise it gets the z that was passed
      // in.
      if (live && GetSceneLink().InEditor()) position.z = mHeight;
      CustomPlacement(position, rotation);
      return true;
    case PLACEMENT_PHYSICS: return true;
    default:
      // Without a placement mode mHeight is the absolute z.
      position.z = mHeight;
      return true;
  }
}

int EGenericObject::UpdatePlacement() {
  if (!mPlacementDirty) return 0;
  if (mEntity == nullptr) {
    mPlacementDirty = false;
    return 0;
  }
  // The box has no extent yet. The flag stays set, so a later call tries again.
  if (mBox.m_vMin == mBox.m_vMax) return 0;
  if (mPlacement == PLACEMENT_PHYSICS) {
    PlacePhysics();
  } else {
    const int mode = mPlacement >= PLACEMENT_NONE && mPlacement <= PLACEMENT_ALIGNED_CORNERS_FLOOR ? mPlacement : 0;
    PlaceByMode(mode, mPosition, mRotation, true);
  }
  OnMoved();
  return 0;
}

// The editor's physics placement: the body falls onto what lies below; in a
// game the object only refreshes.
void EGenericObject::PlacePhysics() {
  const SceneLink& link = GetSceneLink();
  if (link.HasGame() || mPhysicsObject == nullptr) return;
  // A plain collision object must first be switched to simulation. mPhysicsObject is read again
  // afterwards, and the cast below relies on the IsPhysicsObject check.
  if (mPhysicsObject->GetKind() == PHObject::kCollisionObject && !EnablePhysicsSimulation(false, true)) return;
  if (!IsPhysicsObject()) return;
  auto* body = static_cast<PHPhysicsObject*>(mPhysicsObject);
  if (!body->IsSimulated()) {
    // Once a lift has built up, the object is no longer put back on the ground before the body is
    // raised.
    if (mPhysicsLift == 0.0f) {
      PlaceByMode(PLACEMENT_ALIGNED_CORNERS, mPosition, mRotation, true);
      if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
    }
    body->SetPosition(body->GetPosition() + VisVector_cl(0.0f, 0.0f, mHeight));
    if (mPhysicsPlaced) {
      mPosition.z += mHeight;
      mPhysicsLift += mHeight;
    } else {
      mPhysicsLift = 0.0f;
    }
    UpdateEditorPhysics();
    if (mPrototype != nullptr && mPrototype->mCollision && !mPrototype->mIsParticle && mType != ACTOR_DETAILPOLYGON &&
        gScene != nullptr)
      gScene->GetSceneGrid().RemoveActor(this, true);
    // The height has gone into the body's position. Left in place, 50 would raise the body by
    // another 50 on the next pass.
    mHeight = 0.0f;
    mPhysicsPlaced = true;
    return;
  }
  SyncTransformFromPhysics();
  UpdateEditorPhysics();
  if (mPrototype != nullptr && mPrototype->mCollision && !mPrototype->mIsParticle && mType != ACTOR_DETAILPOLYGON &&
      gScene != nullptr)
    gScene->GetSceneGrid().RemoveActor(this, true);
}

// Modes not listed here leave the caller's pose unchanged.
void EGenericObject::ComputePlacementAt(VisVector_cl& position, VisMatrix3x3_cl& rotation) {
  if (mBox.m_vMin == mBox.m_vMax) return;
  switch (mPlacement) {
    case PLACEMENT_AXISALIGNED:
    case PLACEMENT_BOXALIGNED:
    case PLACEMENT_ALIGNED_CORNERS:
    case PLACEMENT_ALIGNED_SAMPLED:
    case PLACEMENT_CUSTOM_PLACEMENT: PlaceByMode(mPlacement, position, rotation, false); break;
    default: break;
  }
}

int EGenericObject::SetPlacement(int mode) {
  // mHeight changes meaning with the mode, so it is converted while mPlacement still holds the old
  // one. An absolute 350 over a floor at 300 becomes an offset of 50; going back to no placement
  // takes the current z, so the object stays where it is.
  if (mPlacement == PLACEMENT_NONE && mode != PLACEMENT_NONE && gScene != nullptr)
    mHeight -= gScene->GetSceneGrid().GetFloorHeight(mPosition);
  else if (mPlacement != PLACEMENT_NONE && mode == PLACEMENT_NONE)
    mHeight = mPosition.z;
  mPlacement = mode;
  mPlacementDirty = true;
  UpdatePlacement();
  if (mode == PLACEMENT_PHYSICS)
    EnablePhysics(false);
  else
    SyncPhysicsTransform(false);
  return 0;
}

void EGenericObject::SetHeight(float height) {
  // Kept for the members below, which move by the difference: raising a house from 100 to 130
  // takes a member from 10 to 40.
  const float old = mHeight;
  mHeight = height;
  SyncPhysicsTransform(false);
  UpdateChildTransforms();
  mPlacementDirty = true;
  if (!GetSceneLink().InEditor() || mType != ACTOR_OPEN_HOUSE || gScene == nullptr) return;
  auto& house = static_cast<EOpenHouse&>(*this);
  const int player = 0;
  auto lift = [&](EGenericObject* member) {
    // Members selected by player 0 keep their height. GetObject's result may be null and is
    // skipped here too.
    if (member == nullptr || (member->mSelectionBits & (1u << player)) != 0) return;
    member->SetHeight(member->mHeight + (height - old));
    member->UpdatePlacement();
  };
  for (int i = 0; i < mContents.GetCount(); ++i) lift(gScene->GetObject(mContents[i]));
  for (int i = 0; i < house.GetSquadPersons().GetCount(); ++i) lift(house.GetSquadPersons()[i]);
  for (int i = 0; i < house.GetNonSquadPersons().GetCount(); ++i) lift(house.GetNonSquadPersons()[i]);
}

EOpenHouse* EGenericObject::GetOpenHouseAt(const VisVector_cl& point) { return FindOpenHouseAt(point, this); }

bool EGenericObject::HasCollisionAt(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  return router != nullptr && router->HasCollision(this, position, rotation, 0, 0.0f);
}

// Without a scene or a boundary polygon every position counts as inside.
bool EGenericObject::IsInsideMap() const {
  if (gScene == nullptr) return true;
  const Polygon& boundary = gScene->GetAreaPolygon();
  if (boundary.GetVertexCount() == 0) return true;
  return boundary.IsInside(mPosition.x, mPosition.y);
}

float GetFloorHeight(const VisVector_cl& point) {
  return gScene != nullptr ? gScene->GetSceneGrid().GetFloorHeight(point) : 0.0f;
}

bool EGenericObject::IsMovable() {
  // -1 and 0 are the values for no carrier and no container.
  return mType != ACTOR_HOUSE && mType != ACTOR_OPEN_HOUSE && mCarrierID == -1 && mContainerID == 0;
}

int EGenericObject::GetTerrain() const {
  // The object's own value wins; 0 means it has none and the prototype's class applies.
  if (mTerrain != 0) return mTerrain;
  return mPrototype != nullptr ? mPrototype->mTerrainClass : 0;
}
