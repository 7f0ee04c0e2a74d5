#pragma once
// An object to come near: its id (the object itself is looked up by id when
// needed, so a target never holds a pointer to an object that has left), a
// copy of its first router box, its position, the radius by which the unit
// must come near the box and the approach mode.
#include "router/ecollisionbox.h"
#include "router/eroutertarget.h"

class EObjectTarget : public ERouterTarget {
 public:
  // For reading (the visible target passes its own code).
  EObjectTarget();
  // The box is a copy of the object's first router box; an object without
  // one gets a box of no size at its position.
  EObjectTarget(EGenericObject* object, float radius, int approachMode = 0);

  bool SerializeTo(Archive& archive) const override;
  bool SerializeFrom(Archive& archive) override;
  // A target for the object found again by id, with its current box and
  // position; when it is gone, a copy of the id, box and position.
  ERouterTarget* Clone() const override;
  bool IsReached(EGenericObject* owner, const VisVector_cl& position, const VisMatrix3x3_cl& rotation) override;
  // The 3-D distance to the position less the radius, plus 10 x the height
  // above when it exceeds 100 and twice the radius; never below 0.
  float GetDistance(const VisVector_cl& point) const override;
  int GetNumPoints() const override { return 1; }
  VisVector_cl GetPoint(int) const override { return mPosition; }
  void SetPoint(int, const VisVector_cl& point) override { mPosition = point; }
  bool HasDirection(int) const override { return false; }
  float GetDirection(int) const override { return 0.0f; }
  int GetApproachMode(int) const override { return mApproachMode; }

  // The from point moved towards the box until it lies 0.95 x radius +
  // margin from it; the position for radius 0 or a point already as near.
  VisVector_cl GetApproachPoint(const VisVector_cl& from, float margin) const;

  int GetObjectId() const { return mObjectId; }
  // The target object, or null when it is gone.
  EGenericObject* GetObject() const;
  const ECollisionBox& GetBox() const { return mBox; }
  float GetRadius() const { return mRadius; }

 protected:
  EObjectTarget(int type, EGenericObject* object, float radius, int approachMode);
  explicit EObjectTarget(int type);
  // The clone's fields: taken anew from the object, or copied when it is gone.
  void CloneInto(EObjectTarget& clone) const;
  // The offset of the object's bounding-box centre from its position.
  static VisVector_cl CentreOffset(EGenericObject* object);

  int mObjectId = -1;
  ECollisionBox mBox;
  VisVector_cl mPosition;
  float mRadius = 0.0f;
  int mApproachMode = 0;

 private:
  void TakeFrom(EGenericObject* object);
};
