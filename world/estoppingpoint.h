#pragma once
// EStoppingPoint: a bus stop, taxi stand or car halt beside a road: three
// rectangles around its position and turn (the trigger area on the road side
// in which passing vehicles notice it, the halt area, the wait area). Only
// the trigger area is kept as a polygon. In a game a bus stop or taxi stand
// makes its waiting point in the middle of the wait area when the map loads.
#include <cstdint>

#include "engine/math/vismatrix3x3.h"
#include "world/eactor.h"
#include "world/polygon.h"

class EPath;
class WaitingPoint;

class EStoppingPoint : public EActor {
 public:
  static constexpr uint32_t kMapVersion = 258;
  enum Kind : int32_t { kBusStop = 0, kTaxiStand = 1, kCarHalt = 2 };

  EStoppingPoint();
  ~EStoppingPoint() override;

  bool SerializeTo(Archive& archive) override;
  // A cut or damaged state leaves the stop as it was (logged).
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  // Every version up to 258; newer ones are refused with "?Invalid stopping
  // point version" (and the version numbers).
  bool ReadFromMap(BLFile* file) override;

  // The trigger area and its centre from the position and the turn.
  void RebuildTriggerArea();
  // Each stores its value and rebuilds the areas.
  void SetPosition(const VisVector_cl& position) {
    mPointPosition = position;
    RebuildTriggerArea();
  }
  void SetRotation(const VisMatrix3x3_cl& rotation) {
    mRotation = rotation;
    RebuildTriggerArea();
  }
  bool IsInTriggerArea(const VisVector_cl& point) const { return mTriggerArea.IsInside(point.x, point.y); }
  void DrawEditor(bool selected) const;

  // The stop's axes: X along the road, Y across it towards the wait area.
  VisVector_cl GetAxisX() const { return mRotation.GetColumn(0); }
  VisVector_cl GetAxisY() const { return mRotation.GetColumn(1); }
  const Polygon& GetTriggerArea() const { return mTriggerArea; }
  // The waiting point and the path (null when they went).
  WaitingPoint* GetWaitingPoint() const;
  EPath* GetPath() const;

  VisVector_cl mPointPosition;
  VisVector_cl mTriggerCentre;
  VisMatrix3x3_cl mRotation;
  bool mFree = true;
  int32_t mKind = kBusStop;
  bool mRandomHalt = true;
  int32_t mWaitingPointId = -1;
  int32_t mPathId = -1;

 private:
  void CreateWaitingPoint();

  Polygon mTriggerArea;
};
