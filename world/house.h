#pragma once
// House: a building of the world that cannot be entered. Its map block
// follows the generic object's with a version of its own.
#include "world/egenericobject.h"

class House : public EGenericObject {
 public:
  static constexpr uint32_t kMapVersion = 257;

  House();
  explicit House(Prototype* prototype);
  ~House() override;

  bool WriteToMap(BLFile* file) override;
  // As Object's: the base block, the version, then the house enters the scene.
  bool ReadFromMap(BLFile* file) override;
};
