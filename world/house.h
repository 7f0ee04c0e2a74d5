#pragma once
// House: a building of the world that cannot be entered. Its map block
// follows the generic object's with a version of its own; a turntable ladder
// that extinguishes on it goes to its nearest outside fire.
#include "world/egenericobject.h"

class EFireObject;

class House : public EGenericObject {
 public:
  static constexpr uint32_t kMapVersion = 257;

  House();
  explicit House(Prototype* prototype);
  ~House() override;

  bool WriteToMap(BLFile* file) override;
  // As Object's: the base block, the version, then the house enters the scene.
  bool ReadFromMap(BLFile* file) override;
  // TARGET_DLK_EXTINGUISH for an object, vehicle or person: the nearest
  // outside fire child within 1400, burning ones first; else the base's.
  VisVector_cl GetTargetPoint(EActor* initiator, int kind, VisVector_cl* outDirection) override;
};

// The fire child of the object nearest to the initiator among those without
// the inside flag: the nearest burning one within 1400, else the nearest one
// that does not burn within 1400; null for none.
EFireObject* NearestOutsideFire(const growarray<EFireObject*>& fires, const VisVector_cl& from);
