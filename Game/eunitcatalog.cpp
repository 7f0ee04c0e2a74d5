/*
 * Reads the unit files into three owning lists and answers lookups by walking those lists from the
 * front. A scan collects the file names of a folder, parses each document and passes it to a
 * loader, which appends an entry. Vehicle variants hold raw pointers to crew units and equipment
 * items, and units load with this catalogue at hand, so equipment and personnel are read before
 * vehicles. Lookups return pointers into the lists, which die with DeleteUnits. A revision number
 * tells holders of derived data when the units have changed.
 */
#include "Game/eunitcatalog.h"

#include <algorithm>
#include <atomic>

#include "Game/ecampaign.h"
#include "Game/eorder.h"
#include "Game/game.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"

EUnitCatalog* gUnitCatalog = nullptr;

namespace {

// This order decides the positions in the lists, and with them which unit a first-match lookup
// finds when two departments use the same name or prototype.
constexpr int kScanOrder[] = {0, 2, 1, 3};

bool SameNoCase(const BLWString& a, const BLWString& b) { return BLWStrICmp(a.Text(), b.Text()) == 0; }

// A function-local static, so GetUnitPrototype can return a reference that stays valid even when
// no unit fits.
const EUnitLevel& EmptyPair() {
  static const EUnitLevel pair{0, BLWString(u""), BLWString(u"")};
  return pair;
}

}  // namespace

EUnitCatalog::EUnitCatalog() : mOrder(std::make_unique<EOrder>()) { NextRevision(); }

// The counter is shared by all catalogues, and the increment comes before the read, so the first
// number given is 1 and 0 never stands for a catalogue. Being atomic, it gives two catalogues
// different numbers even when they are built on different threads.
void EUnitCatalog::NextRevision() {
  static std::atomic<uint64_t> last{0};
  mRevision = ++last;
}

EUnitCatalog::~EUnitCatalog() { DeleteUnits(); }

// The result is the position in the table and must keep step with DepartmentFolder: "thw" gives 3,
// whose folder is "TEC/".
int EUnitCatalog::GetDepartmentIndex(const BLWString& name) {
  static const char16_t* const kNames[] = {u"Fire Dept", u"Police", u"Ambulance", u"THW"};
  for (int i = 0; i < 4; ++i)
    if (BLWStrICmp(name.Text(), kNames[i]) == 0) return i;
  return -1;
}

// The trailing slash matters, because callers append the result to a path and CollectUnitFiles
// appends names to that. An unknown department gives no sub-folder at all.
const char16_t* EUnitCatalog::DepartmentFolder(int department) {
  static const char16_t* const kFolders[] = {u"Fire Department/", u"Police/", u"Ambulance/", u"TEC/"};
  return department >= 0 && department < 4 ? kFolders[department] : u"";
}

// The scans only append, so without the deletion first every unit would be in the lists twice.
void EUnitCatalog::Reload() {
  DeleteUnits();
  ScanUnits();
}

// Vehicles go first because their variants point at personnel and equipment; no vehicle is left
// holding pointers to freed entries. The new revision tells holders of older data to drop it, as
// every pointer handed out before is now dangling.
void EUnitCatalog::DeleteUnits() {
  LogPrintf("Deleting units...");
  mVehicles.clear();
  mPersonnel.clear();
  mEquipment.clear();
  NextRevision();
}

// Names one file for each direct sub-folder without checking that it exists; a missing one shows
// up later as a failed LoadFile. The folder must end in a slash.
std::vector<BLWString> EUnitCatalog::CollectUnitFiles(const BLWString& folder) {
  std::vector<BLWString> files;
  BLFileSystem* fs = BLFileSystem::GetExisting();
  BLFSFindHandle* find = fs != nullptr ? fs->FindFirst(folder + u"*.*") : nullptr;
  if (find == nullptr) return files;
  do {
    const BLWString& name = find->GetName();
    // In a do-while loop, continue jumps to the condition, so FindNext still runs and a skipped
    // entry can't stall the loop.
    if (!find->IsDirectory() || name == u"." || name == u".." || BLWStrICmp(name.Text(), u"CVS") == 0) continue;
    const BLWString file = folder + name + u"/unit.xml";
    // Names that differ only in case count as the same file; otherwise one unit could be loaded
    // twice.
    const bool known = std::any_of(files.begin(), files.end(), [&](const BLWString& f) { return SameNoCase(f, file); });
    if (!known) files.push_back(file);
  } while (fs->FindNext(find));
  fs->FindClose(find);
  // Sorting makes the load order, and so the winner among equal names, independent of the order in
  // which the file system lists folders.
  std::sort(files.begin(), files.end(),
            [](const BLWString& a, const BLWString& b) { return BLWStrICmp(a.Text(), b.Text()) < 0; });
  return files;
}

void EUnitCatalog::ScanUnits() {
  LogPrintf("Scanning units...");
  ScanEquipment();
  ScanPersonnel();
  ScanVehicles();
}

void EUnitCatalog::ScanEquipment() {
  LogPrintf("Scanning equipment...");
  for (const BLWString& file : CollectUnitFiles(BLWString(u"mod:Units/Equipment/"))) {
    XmlDocument document(file.Text());
    // A file that can't be read costs only its own entry; it is logged and the scan goes on.
    if (document.LoadFile())
      LoadEquipment(document, file);
    else
      LogPrintf("?ScanEquipment: %S not found or error in file", file.Text());
  }
}

void EUnitCatalog::ScanPersonnel() {
  for (int department : kScanOrder) {
    LogPrintf("Scanning personnel...");
    for (const BLWString& file : CollectUnitFiles(BLWString(u"mod:Units/Personnel/") + DepartmentFolder(department))) {
      XmlDocument document(file.Text());
      if (document.LoadFile())
        LoadPersonnel(document, file, department);
      else
        LogPrintf("?ScanPersonnel: %S not found or error in file", file.Text());
    }
  }
}

void EUnitCatalog::ScanVehicles() {
  for (int department : kScanOrder) {
    LogPrintf("Scanning vehicles...");
    for (const BLWString& file : CollectUnitFiles(BLWString(u"mod:Units/Vehicles/") + DepartmentFolder(department))) {
      XmlDocument document(file.Text());
      if (document.LoadFile())
        LoadVehicle(document, file, department);
      else
        LogPrintf("?ScanVehicles: %S not found or error in file", file.Text());
    }
  }
}

void EUnitCatalog::LoadEquipment(const XmlDocument& document, const BLWString& fileName) {
  const XmlElement* unit = document.FirstChildElement("unit");
  if (unit == nullptr) {
    LogPrintf("%S: errorneous unit definition", fileName.Text());
    LogPrintf("?LoadEquipment: error loading %S", fileName.Text());
    return;
  }
  auto item = std::make_unique<EEquipmentItem>();
  const BLWString folder = unitxml::FolderOf(fileName);
  LogPrintf("Loading equipment %S...", folder.Text());
  // The folder already ends in a slash, so the picture names are simply appended. The text keys
  // are built from the id: "AXE" would give "ID_PURPOSE_AXE".
  if (const char16_t* id = unit->Attribute("id")) {
    item->folder = folder;
    item->name = id;
    item->texts.name = u"ID_DEFAULT";
    item->texts.icon = folder + u"icon";
    item->texts.image = folder + u"unit";
    item->texts.purpose = BLWString(u"ID_PURPOSE_") + item->name;
    item->texts.tooltip = BLWString(u"ID_TOOLTIP_") + item->name;
    item->texts.database = BLWString(u"ID_DATABASE_") + item->name;
    if (const char16_t* prototype = unit->Attribute("prototype")) item->texts.prototype = prototype;
  }
  mEquipment.push_back(std::move(item));
}

// Shared by personnel and vehicles. Department and kind are set before Load, so they are in place
// while the variants are read. When Load fails, the unique_ptr frees the partly read unit and the
// lists and the revision stay as they were.
void EUnitCatalog::LoadUnit(const XmlDocument& document, const BLWString& fileName, int department, bool vehicle) {
  auto unit = std::make_unique<EUnit>();
  unit->department = department;
  unit->isVehicle = vehicle;
  if (!unit->Load(document.FirstChildElement("unit"), fileName, *this)) {
    LogPrintf(vehicle ? "?LoadVehicle: error loading %S" : "?LoadPersonnel: error loading %S", fileName.Text());
    return;
  }
  (vehicle ? mVehicles : mPersonnel).push_back(std::move(unit));
  // Comes after the append, so data kept under the former revision, which lacks this unit, no
  // longer counts as current.
  NextRevision();
}

void EUnitCatalog::LoadPersonnel(const XmlDocument& document, const BLWString& fileName, int department) {
  LoadUnit(document, fileName, department, false);
}

void EUnitCatalog::LoadVehicle(const XmlDocument& document, const BLWString& fileName, int department) {
  LoadUnit(document, fileName, department, true);
}

EEquipmentItem* EUnitCatalog::FindEquipment(const BLWString& name) const {
  for (const auto& item : mEquipment)
    if (SameNoCase(item->name, name)) return item.get();
  return nullptr;
}

EUnit* EUnitCatalog::FindUnitName(const BLWString& name) const {
  for (const auto& unit : mPersonnel)
    if (SameNoCase(unit->name, name)) return unit.get();
  return nullptr;
}

EUnit* EUnitCatalog::FindVehicle(const BLWString& name) const {
  for (const auto& unit : mVehicles)
    if (SameNoCase(unit->name, name)) return unit.get();
  return nullptr;
}

// A unit without a current variant is passed over, and the search goes on to later units of the
// same name.
EUnit* EUnitCatalog::FindVehicleWithVariant(const BLWString& name) const {
  for (const auto& unit : mVehicles)
    if (SameNoCase(unit->name, name) && unit->GetCurrentVariant() != nullptr) return unit.get();
  return nullptr;
}

// Follows the variant that is current now, so the same prototype can lead to another unit, or to
// none, after a mission change.
EUnit* EUnitCatalog::FindVehicleByPrototype(const BLWString& prototype) const {
  for (const auto& unit : mVehicles) {
    const EVehicleVariant* v = unit->GetCurrentVariant();
    if (v != nullptr && SameNoCase(v->prototype, prototype)) return unit.get();
  }
  return nullptr;
}

EUnit* EUnitCatalog::FindPersonnelByPrototype(const BLWString& prototype) const {
  // IsDestroyed is asked first so that GetInstance isn't called on a campaign that is already
  // gone. Without a campaign every unit counts as level 0.
  ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
  for (const auto& unit : mPersonnel) {
    const EPersonnelVariant* v = unit->GetCurrentPersonnelVariant();
    if (v == nullptr) continue;
    const int level = campaign != nullptr ? campaign->GetUnitUpgradeLevel(unit->name) : 0;
    // The entry depends on the upgrade: at level 2, a unit with entries 0 and 1 only is compared
    // by its entry 0.
    const EUnitLevel* entry = v->LevelOrBase(level);
    if (entry == nullptr) continue;
    // The alternative counts only when it is set; otherwise an empty search name would match each
    // entry that has none.
    if (SameNoCase(entry->prototype, prototype) ||
        (!entry->alternative.IsEmpty() && SameNoCase(entry->alternative, prototype)))
      return unit.get();
  }
  return nullptr;
}

// An unknown name becomes -1, which matches no scanned unit, since the scans use departments 0 to
// 3; the list is then empty.
std::vector<EUnit*> EUnitCatalog::GetPersonnelOfDepartment(const BLWString& department) const {
  std::vector<EUnit*> units;
  const int index = GetDepartmentIndex(department);
  for (const auto& unit : mPersonnel)
    if (unit->department == index) units.push_back(unit.get());
  return units;
}

// Free play, except kind 2, ignores upgrades and asks for level 3 if the unit has it, else 2.
// Levels 0 and 3 give 3; levels 0 and 1 ask for 2 and fall back to 0. All other games use the
// campaign's upgrade level. The reference may point into the unit, so it must not be kept past
// DeleteUnits.
const EUnitLevel& EUnitCatalog::GetUnitPrototype(const EUnit* unit) const {
  const EPersonnelVariant* v = unit != nullptr ? unit->GetCurrentPersonnelVariant() : nullptr;
  if (v == nullptr) return EmptyPair();
  int level = 0;
  if (gGame != nullptr && gGame->IsFreeplay() && gGame->GetFreeplayKind() != 2) {
    if (unit->name == u"SHARP SHOOTER")
      level = 2;
    else
      level = v->levels.count(3) != 0 ? 3 : 2;
  } else {
    ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
    level = campaign != nullptr ? campaign->GetUnitUpgradeLevel(unit->name) : 0;
  }
  const EUnitLevel* entry = v->LevelOrBase(level);
  return entry != nullptr ? *entry : EmptyPair();
}

// A variant speed of 45 gives about 50. The fallback of 15 is returned as it stands, without the
// factor.
float EUnitCatalog::GetVehicleSpeed(const BLWString& prototype) const {
  for (const auto& unit : mVehicles) {
    const EVehicleVariant* v = unit->GetCurrentVariant();
    if (v != nullptr && SameNoCase(v->prototype, prototype)) return static_cast<float>(v->speed) * 1.1111112f;
  }
  return 15.0f;
}
