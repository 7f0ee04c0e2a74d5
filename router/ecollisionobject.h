#pragma once
// The base of every collision shape of the route finder: an id unique in the
// run, a kind, the owner, the ground outline and one speed factor per router
// terrain class. Boxes follow world objects; areas stand for virtual objects.
// Facts about the owner that do not change during its life (its actor type,
// its object, its special kind, its vehicle type) are kept with the shape.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "engine/math/visvector.h"
#include "router/convexpolygon.h"

class Archive;
class ECollisionBox;
class ECollisionVObject;
class EActor;
class EGenericObject;

class ECollisionObject {
 public:
  // Kinds.
  static constexpr int kStatic = 0;
  static constexpr int kStanding = 2;  // a vehicle or person standing
  static constexpr int kMoving = 3;    // a vehicle or person moving
  static constexpr int kArea = 4;      // the area of a virtual object
  // Read ids above this are refused: the id counter could not go on.
  static constexpr int32_t kMaxShapeId = 0x7ff00000;

  // The next id; the speed factors from the owner's terrain; the kind.
  ECollisionObject(EActor* owner, bool detached);
  // For reading: id 0, no owner, not detached, empty outline.
  ECollisionObject();
  ECollisionObject(const ECollisionObject&) = default;
  ECollisionObject& operator=(const ECollisionObject&) = default;
  virtual ~ECollisionObject();

  // Id, kind, owner id (-1 for none), outline, the 16 factors, detached.
  virtual bool SerializeTo(Archive& archive) const;
  // The owner is looked up among the scene's actors (none when not found);
  // the id counter rises to the read id. An id or kind out of range is
  // refused.
  virtual bool SerializeFrom(Archive& archive);
  // Follows the owner's moving flag.
  virtual void Refresh() { UpdateKind(); }
  // The ground outline; a box rebuilds it first when it is dirty.
  virtual ConvexPolygon& GetOutline() { return mOutline; }
  virtual bool ContainsPoint(const VisVector_cl& point);
  virtual VisVector_cl GetMin() = 0;
  virtual VisVector_cl GetMax() = 0;
  virtual uint32_t GetPlacementStamp() const { return 0; }
  virtual void DebugDraw() {}
  // 0 without owner or detached; vehicles and persons 3 while moving, else 2;
  // virtual objects 4; others 0.
  virtual void UpdateKind();
  virtual ECollisionBox* AsBox() { return nullptr; }
  virtual ECollisionVObject* AsArea() { return nullptr; }

  // The factors of the owner's terrain record (zeros without one).
  void RefreshTerrain(EActor* owner);
  // The factor of the object's terrain class for objects, houses, vehicles
  // and persons; 0 for others and for none.
  float GetSpeedFactor(EGenericObject* object) const;
  bool HasSameSpeedFactors(const ECollisionObject& other) const;
  // All eight corners of the box lie in this shape.
  bool ContainsShape(ECollisionBox& box);
  float GetOutlineDistance(const VisVector_cl& point);
  // 0 when the outline contains a or b in x-y, else the smallest x-y distance
  // of the segment to an outline edge; 1e30 without corners.
  float GetSegmentDistance(const VisVector_cl& a, const VisVector_cl& b);
  // A static box of an unnamed plain object or house that nothing uses.
  bool IsMergeable();

  int32_t GetId() const { return mId; }
  int GetKind() const { return mKind; }
  bool IsDetached() const { return mDetached; }
  EActor* GetOwner() const { return mOwner; }
  EGenericObject* GetOwnerObject() const { return mOwnerObject; }
  int GetOwnerType() const { return mOwnerType; }
  int GetOwnerSpecialKind() const { return mOwnerSpecialKind; }
  int GetOwnerVehicleType() const { return mOwnerVehicleType; }
  // The owner is a virtual object whose terrain stops cars and carries boats,
  // ships or divers.
  bool IsWaterArea() const { return mWaterArea; }
  float GetFactor(int terrainClass) const {
    return terrainClass >= 0 && terrainClass < 16 ? mFactors[terrainClass] : 0.0f;
  }
  const float* GetFactors() const { return mFactors; }
  const BLString& GetTerrainName() const { return mTerrainName; }
  int32_t mQueryStamp = 0;    // the grid queries' visit mark
  int32_t mQuerySlot = -1;    // while gathering candidates: its place among them, -1 for none
  uint32_t mGatherStamp = 0;  // the local searches' mark while gathering
  // The local search's mark of the sweep that last judged the shape near its
  // move, and that judgement.
  uint32_t mSweepStamp = 0;
  bool mSweepNear = false;
  // The local search's mark of the Compute call that last sorted the shape
  // for its sweeps (by the query filters, owner, terrain and kind, which do
  // not change during a call), and that sorting.
  uint32_t mSortStamp = 0;
  uint8_t mSortClass = 0;
  // The cell rectangle the grids filed the shape in (x0, y0, x1, y1), so
  // that it leaves exactly those cells; none while x0 is -1. With it the
  // bounds the shape had then (a filed shape is filed again whenever it
  // moves) and whether it is a box.
  int mFiledCells[4] = {-1, -1, -1, -1};
  // The world's step counter when the obstacle grid last filed the shape:
  // the step it appeared or last moved in.
  uint32_t mFiledStep = 0;
  VisVector_cl mFiledMin;
  VisVector_cl mFiledMax;
  bool mFiledBox = false;

  // The last id handed out.
  static int32_t GetIdCounter() { return sIdCounter; }
  // A loaded game's counter, so that the shapes made after it get the ids
  // they got in the game that was saved.
  static void SetIdCounter(int32_t counter) { sIdCounter = counter; }
  // The id, kind and filing step the shape had in the game that was saved
  // (a load makes the shapes anew); the caller keeps the ids unique.
  void RestoreRecord(int32_t id, int kind, uint32_t filedStep) {
    mId = id;
    mKind = kind;
    mFiledStep = filedStep;
  }

 protected:
  // Reads the owner's lasting facts again (after the owner changed).
  void CacheOwnerFacts();
  void UpdateWaterArea();
  void CopyFactorsFrom(const ECollisionObject& other);

  int32_t mId = 0;
  int mKind = kStatic;
  bool mDetached = false;
  EActor* mOwner = nullptr;
  EGenericObject* mOwnerObject = nullptr;
  int mOwnerType = 0;
  int mOwnerSpecialKind = 0;
  int mOwnerVehicleType = -1;
  bool mWaterArea = false;
  ConvexPolygon mOutline;
  float mFactors[16] = {};
  BLString mTerrainName;

  static int32_t sIdCounter;
};
