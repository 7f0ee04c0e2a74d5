#pragma once
// The entries of the unit catalogue: equipment items, personnel and vehicle units, and the
// variants a unit's file gives for the campaign missions and free play.
#include <map>
#include <memory>
#include <vector>

#include "baselib/strings/blwstring.h"

class XmlElement;
class EUnit;

// The display data of a catalogue entry.
struct EUnitTexts {
  BLWString name;       // always "ID_DEFAULT"
  BLWString icon;
  BLWString image;
  BLWString purpose;
  BLWString tooltip;
  BLWString database;
  BLWString prototype;  // equipment items only
};

struct EEquipmentItem {
  BLWString name;
  EUnitTexts texts;
  BLWString folder;  // device and directory, ending in a slash
};

struct EUnitLevel {
  int level = 0;
  BLWString prototype;
  BLWString alternative;
};

// What the variants of both kinds share.
struct EUnitVariant {
  virtual ~EUnitVariant() = default;
  BLWString name;
  int price = 0;
  int space = 0;
  BLWString tag;
  std::vector<int> missions;
  bool hidden = false;
  EUnitTexts texts;
  bool ListsMission(int mission) const;
};

struct EVehicleVariant : EUnitVariant {
  struct Crew {
    EUnit* unit = nullptr;
    int defaultcount = 0;
  };
  BLWString prototype;
  BLWString alternative;
  int loadspace = 0;
  int speed = 0;
  int sendmode = 0;
  std::vector<Crew> personnel;
  std::vector<EEquipmentItem*> equipment;
};

struct EPersonnelVariant : EUnitVariant {
  std::map<int, EUnitLevel> levels;
  // The entry of the level; the level-0 entry when that level has none; null without both.
  const EUnitLevel* LevelOrBase(int level) const;
};

// A personnel or vehicle unit.
class EUnit {
 public:
  BLWString name;
  std::vector<std::unique_ptr<EUnitVariant>> variants;  // owned
  std::map<int, EUnitVariant*> campaignVariants;
  std::map<int, EUnitVariant*> freeplayVariants;
  int department = 0;
  BLWString folder;
  bool isVehicle = false;

  // The variant for the running game: free play by its key, else the running mission's index
  // (-1: the lowest-numbered campaign variant), else the campaign variant of mission 0.
  EUnitVariant* GetCurrentAnyVariant() const;
  EVehicleVariant* GetCurrentVariant() const;
  EPersonnelVariant* GetCurrentPersonnelVariant() const;
  EUnitVariant* GetVariantForMission(int mission, bool freeplay) const;

  bool IsVehicleVisible() const { return IsVisible(); }
  bool IsPersonnelVisible() const { return IsVisible(); }
  bool IsVisibleInMission(int mission) const;
  bool IsOfferedInCampaignMission(int mission) const;
  bool IsUnlockedInCampaignMission(int mission) const;
  bool IsVehicleAvailable() const;
  bool IsPersonnelAvailable() const;
  bool IsVehicleUnlocked() const { return IsUnlocked(); }
  bool IsPersonnelUnlocked() const { return IsUnlocked(); }

  // Reads the unit's file; false (with its line) when the file has no unit or no id.
  bool Load(const XmlElement* unit, const BLWString& fileName, class EUnitCatalog& catalog);

 private:
  bool IsVisible() const;
  bool IsUnlocked() const;
  void LoadVariants(const XmlElement* block, std::map<int, EUnitVariant*>& table, const BLWString& images,
                    EUnitCatalog& catalog);
};

namespace unitxml {

// The mission numbers of a "missions" value: blanks and commas separate, quotes group.
std::vector<int> SplitMissions(const char16_t* value);
// Folder of a file name: its device and directory joined ("%s%s"); images: "%s/%s".
BLWString FolderOf(const BLWString& fileName);
BLWString ImageFolderOf(const BLWString& fileName);

}  // namespace unitxml
