#pragma once
// The unit catalogue: one "unit.xml" per unit under "mod:Units/".
#include <vector>

#include "baselib/strings/blwstring.h"

class EUnitCatalog {
 public:
  EUnitCatalog();
  virtual ~EUnitCatalog();
  EUnitCatalog(const EUnitCatalog&) = delete;
  EUnitCatalog& operator=(const EUnitCatalog&) = delete;

  // Scans the unit folders under "mod:Units/".
  void Scan();
  // Empties the catalogue.
  void Clear();
  int GetCount() const { return 0; }
  // The names of the personnel units of the department (none while no unit is read).
  void GetPersonnelOfDepartment(const BLWString& department, std::vector<BLWString>& out) const {
    (void)department;
    out.clear();
  }
};

// The unit catalogue; null before the game module's start and after its end.
extern EUnitCatalog* gUnitCatalog;
