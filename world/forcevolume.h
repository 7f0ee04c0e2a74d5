#pragma once
// ForceVolume: an invisible prism of the map, a ground outline extruded
// upwards by a height, where the force fields that name it (by the volume's
// actor name) act. Its own direction and force only draw the editor's arrow.
#include <cstdint>

#include "baselib/containers/array.h"
#include "world/eactor.h"
#include "world/polygon.h"

class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;

class ForceVolume : public EActor {
 public:
  // The map block's version.
  static constexpr uint32_t kMapVersion = 256;
  static constexpr int kArrowSegments = 10;

  ForceVolume();
  ~ForceVolume() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  bool ReadFromMap(BLFile* file) override;
  // Filed in the scene: the box takes its place in the grid.
  void PostLoad() override { Refile(); }

  // The objects, vehicles and persons whose boxes stand in the prism, in the
  // grid's order.
  void CollectAffected();
  const growarray<EActor*>& GetAffected() const { return mAffected; }
  // Whether the box (minimum, maximum) stands in the prism by the volume's
  // test: an outline edge crosses its ground rectangle, or the outline holds
  // its lower corner, while the height ranges overlap.
  bool Holds(const VisVector_cl& low, const VisVector_cl& high) const;

  // The editor's setters; each records its undo command first.
  void SetPosition(const VisVector_cl& position);
  void SetPolygon(const Polygon& polygon);
  void SetHeight(float height);
  void SetDirection(const VisVector_cl& direction);
  void SetForce(float force);
  void SetDisplay(bool display);
  void Copy(const ForceVolume& other, bool rebuild);

  // The editor visuals, rebuilt when the outline changed (only while no
  // game exists); the box spans the prism.
  void UpdateVisuals();
  void ReleaseVisuals();
  void Draw();

  VisVector_cl mPosition;
  Polygon mPolygon;
  float mHeight = 50.0f;
  VisVector_cl mDirection{0.0f, 0.0f, 1.0f};
  float mForce = 0.0f;
  int32_t mSeenChangeCount = -1;
  bool mDisplay = true;

 private:
  void RecordEdit(const char* property);
  // The box over every point at its height and at its height plus the
  // volume's height.
  void ComputeBox();
  void Refile();

  VisMeshBuffer_cl* mArrowMesh = nullptr;  // each one reference held
  VisMeshBufferObject_cl* mArrow = nullptr;
  VisMeshBuffer_cl* mPrismMesh = nullptr;
  VisMeshBufferObject_cl* mPrism = nullptr;
  growarray<EActor*> mAffected;
};
