#pragma once
// The unit catalogue: one "unit.xml" per unit under "mod:Units/" (equipment items, personnel
// and vehicle units in department folders), read at start-up and again after a modification
// switch or a map load.
#include <cstdint>
#include <memory>
#include <vector>

#include "Game/eunit.h"
#include "baselib/strings/blwstring.h"

struct EOrder;
class XmlDocument;

class EUnitCatalog {
 public:
  EUnitCatalog();
  virtual ~EUnitCatalog();
  EUnitCatalog(const EUnitCatalog&) = delete;
  EUnitCatalog& operator=(const EUnitCatalog&) = delete;

  // Equipment, then personnel, then vehicles of the departments 0, 2, 1, 3.
  void ScanUnits();
  void Reload();
  void DeleteUnits();

  // Department names "Fire Dept", "Police", "Ambulance", "THW" (any case); -1 otherwise.
  static int GetDepartmentIndex(const BLWString& name);
  static const char16_t* DepartmentFolder(int department);

  EEquipmentItem* FindEquipment(const BLWString& name) const;
  EUnit* FindUnitName(const BLWString& name) const;
  EUnit* FindVehicle(const BLWString& name) const;
  EUnit* FindVehicleWithVariant(const BLWString& name) const;
  EUnit* FindVehicleByPrototype(const BLWString& prototype) const;
  EUnit* FindPersonnelByPrototype(const BLWString& prototype) const;
  std::vector<EUnit*> GetPersonnelOfDepartment(const BLWString& department) const;

  // The prototype and alternative to spawn for a personnel unit now; an entry of empty names
  // when nothing fits.
  const EUnitLevel& GetUnitPrototype(const EUnit* unit) const;
  // The current variant's speed times 1.1111112 of the first vehicle using the prototype; 15.
  float GetVehicleSpeed(const BLWString& prototype) const;

  const std::vector<std::unique_ptr<EEquipmentItem>>& GetEquipment() const { return mEquipment; }
  const std::vector<std::unique_ptr<EUnit>>& GetPersonnel() const { return mPersonnel; }
  const std::vector<std::unique_ptr<EUnit>>& GetVehicles() const { return mVehicles; }
  int GetCount() const { return static_cast<int>(mEquipment.size() + mPersonnel.size() + mVehicles.size()); }
  // Changes whenever units are loaded or deleted; no two catalogues of a run share a revision,
  // so what is kept of a catalogue under its revision never outlives it.
  uint64_t GetRevision() const { return mRevision; }

  // The loaders of one file (also for tests that hand a document).
  void LoadEquipment(const XmlDocument& document, const BLWString& fileName);
  void LoadPersonnel(const XmlDocument& document, const BLWString& fileName, int department);
  void LoadVehicle(const XmlDocument& document, const BLWString& fileName, int department);
  // The "unit.xml" names of a folder's sub-folders without ".", ".." and "CVS", in
  // case-insensitive order.
  static std::vector<BLWString> CollectUnitFiles(const BLWString& folder);

 private:
  void ScanEquipment();
  void ScanPersonnel();
  void ScanVehicles();
  void LoadUnit(const XmlDocument& document, const BLWString& fileName, int department, bool vehicle);
  void NextRevision();

  std::vector<std::unique_ptr<EEquipmentItem>> mEquipment;
  std::vector<std::unique_ptr<EUnit>> mPersonnel;
  std::vector<std::unique_ptr<EUnit>> mVehicles;
  std::unique_ptr<EOrder> mOrder;
  uint64_t mRevision = 0;
};

// The unit catalogue; null before the game module's start and after its end.
extern EUnitCatalog* gUnitCatalog;
