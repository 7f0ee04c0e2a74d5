#pragma once
// The unit catalogue: one "unit.xml" per unit under "mod:Units/".
#include <cstdint>
#include <vector>

#include "baselib/strings/blwstring.h"

// The variant of a unit that the running game uses.
struct EUnitVariant {
  BLWString mName;
  BLWString mPrototypeFile;
  int32_t mSpace = 0;      // passengers
  int32_t mLoadSpace = 0;  // transports
  int32_t mSpeed = 0;
};

struct EUnit {
  BLWString mName;
  EUnitVariant mCurrentVariant;
};

class EUnitCatalog {
 public:
  // The speed of a vehicle whose prototype no unit names.
  static constexpr float kDefaultSpeed = 15.0f;
  // A unit's speed value to the vehicle's speed.
  static constexpr float kSpeedFactor = 1.1111112f;

  EUnitCatalog();
  virtual ~EUnitCatalog();
  EUnitCatalog(const EUnitCatalog&) = delete;
  EUnitCatalog& operator=(const EUnitCatalog&) = delete;

  // Scans the unit folders under "mod:Units/".
  void Scan();
  // Empties the catalogue.
  void Clear();
  // Adds a unit read from its folder.
  void AddUnit(const EUnit& unit);
  int GetCount() const { return static_cast<int>(mUnits.size()); }
  // The names of the personnel units of the department (none while no unit is read).
  void GetPersonnelOfDepartment(const BLWString& department, std::vector<BLWString>& out) const {
    (void)department;
    out.clear();
  }
  // The first unit whose current variant names the prototype file (letters
  // compared without case), or null.
  const EUnit* FindUnitByPrototype(const BLWString& prototypeFile) const;
  // The unit whose current variant has the name (without case), or null.
  const EUnit* FindUnitByVariantName(const BLWString& name) const;
  // The speed of that unit times kSpeedFactor; kDefaultSpeed when no unit
  // names the prototype.
  float GetSpeed(const BLWString& prototypeFile) const;

 private:
  std::vector<EUnit> mUnits;
};

// The unit catalogue; null before the game module's start and after its end.
extern EUnitCatalog* gUnitCatalog;
