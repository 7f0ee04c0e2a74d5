#pragma once
// Where a search should end and when a unit counts as arrived: the base of
// the point, multi-point, object and visible-object targets. Saved with the
// searches and recreated by type code.
#include "engine/math/vismatrix3x3.h"

class Archive;
class EGenericObject;

class ERouterTarget {
 public:
  // Type codes.
  static constexpr int kPoint = 1;
  static constexpr int kMultiPoint = 2;
  static constexpr int kObject = 3;
  static constexpr int kVisibleObject = 4;

  explicit ERouterTarget(int type) : mType(type) {}
  virtual ~ERouterTarget();

  // The type code first.
  virtual bool SerializeTo(Archive& archive) const;
  // Reads the type code and refuses one other than the target's own.
  virtual bool SerializeFrom(Archive& archive);
  // A new target of the same class, owned by the caller.
  virtual ERouterTarget* Clone() const = 0;
  virtual bool IsReached(EGenericObject* owner, const VisVector_cl& position, const VisMatrix3x3_cl& rotation) = 0;
  // The searches' measure of how far a point is from the target.
  virtual float GetDistance(const VisVector_cl& point) const = 0;
  virtual int GetNumPoints() const = 0;
  virtual VisVector_cl GetPoint(int index) const = 0;
  virtual void SetPoint(int index, const VisVector_cl& point);
  virtual bool HasDirection(int index) const = 0;
  // Radians.
  virtual float GetDirection(int index) const = 0;
  // 0 none, 1 arrive facing the target object, 2 facing away from it.
  virtual int GetApproachMode(int index) const = 0;
  virtual void SetTolerance(float tolerance);

  int GetType() const { return mType; }

 protected:
  ERouterTarget(const ERouterTarget&) = default;
  ERouterTarget& operator=(const ERouterTarget&) = default;
  // The pose's heading is within 10 degrees of the direction.
  static bool HeadingFits(const VisMatrix3x3_cl& rotation, float direction);
  // The height of the owner's bounding box.
  static float OwnerHeight(EGenericObject* owner);

  int mType;
};

// An empty target of the code (1 to 4) for reading; null for another code.
ERouterTarget* CreateRouterTarget(int type);
