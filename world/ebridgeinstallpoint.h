#pragma once
// EBridgeInstallPoint: a place where a bridge can be laid over water: the
// area over the gap, the two end points on the banks, the bank regions, the
// state of the bridge, the two barricades while the point is taken and the
// circle marker around the first end point.
#include <cstdint>
#include <vector>

#include "world/eactor.h"
#include "world/geometry/orientedbox.h"

class EVirtualObject;
class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;

class EBridgeInstallPoint : public EActor {
 public:
  static constexpr uint32_t kMapVersion = 258;

  EBridgeInstallPoint();
  ~EBridgeInstallPoint() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  bool ReadFromMap(BLFile* file) override;
  VisVector_cl GetTargetPoint(EActor* initiator, int kind, VisVector_cl* direction) override;

  static float GetDeckHeight() { return 39.0f; }
  void UpdateEndPoints();
  void SetArea(const OrientedBox& area);
  void Move(const VisVector_cl& delta);
  void ChangeLength(float dx);
  void Rotate(float degrees);
  void SetBridgeInstalled();
  void SetTaken(bool taken);
  bool IsAreaFree();
  void CreateBarricades();
  void UpdateMarker(bool show, bool allPoints);
  // The marker's circle points (x, y and the ground height), as last built.
  const std::vector<VisVector_cl>& GetMarkerPoints() const { return mMarkerPoints; }
  int GetMarkerBuilds() const { return mMarkerBuilds; }

  OrientedBox mArea;
  bool mBridgeInstalled = false;
  VisVector_cl mEndA;
  VisVector_cl mEndB;
  uint8_t mRegionA = 0;
  uint8_t mRegionB = 0;
  EVirtualObject* mBarricadeA = nullptr;  // the scene's
  EVirtualObject* mBarricadeB = nullptr;  // the scene's
  bool mBridgeInUse = false;
  float mMarkerRadius = 200.0f;
  bool mTaken = false;
  bool mMarkerShown = false;
  bool mMarkerAllPoints = false;
  VisMeshBuffer_cl* mMarkerMesh = nullptr;
  VisMeshBufferObject_cl* mMarker = nullptr;

 private:
  void ReleaseMarker();
  void Unfile();
  void Refile();
  std::vector<VisVector_cl> mMarkerPoints;
  int mMarkerBuilds = 0;
};
