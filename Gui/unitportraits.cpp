/*
 * Reads portrait elements from an XML file into a table keyed by prototype, each with its bitmaps
 * and text ids. LoadPortraits clears the old table, reads the file through ReadPortraits and then
 * loads the male and female icons; GetPortrait only looks entries up. Folders and tooltip names
 * come from the unit catalogue while reading, so the catalogue must be filled before the load.
 */
#include "Gui/unitportraits.h"

#include "Game/eunit.h"
#include "Game/eunitcatalog.h"
#include "baselib/console/console.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "ui/uibitmaps.h"

namespace {

// Used for the portraits only; the male and female icons go straight to UIGetBitmap. Passing null
// to SetBitmapLoader brings the default back.
UnitPortraits::BitmapLoader sPortraitLoader = UIGetBitmap;

// Folds A to Z only; accented letters stay distinct by case.
char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

BLWString Attribute(const XmlElement& element, const char* name) {
  const char16_t* value = element.Attribute(name);
  return BLWString(value != nullptr ? value : u"");
}

// The unit of a portrait: a vehicle, a person, then a piece of equipment of that name.
bool FindUnit(const BLWString& name, BLWString& folder, BLWString& catalogName) {
  // On failure the output strings are left untouched, so the caller's empty folder keeps meaning
  // that no unit was found.
  if (gUnitCatalog == nullptr || name.IsEmpty()) return false;
  if (EUnit* unit = gUnitCatalog->FindVehicle(name)) {
    folder = unit->folder;
    catalogName = unit->name;
    return true;
  }
  if (EUnit* unit = gUnitCatalog->FindUnitName(name)) {
    folder = unit->folder;
    catalogName = unit->name;
    return true;
  }
  if (EEquipmentItem* item = gUnitCatalog->FindEquipment(name)) {
    folder = item->folder;
    catalogName = item->name;
    return true;
  }
  return false;
}

}  // namespace

void UnitPortraits::SetBitmapLoader(BitmapLoader loader) { sPortraitLoader = loader != nullptr ? loader : UIGetBitmap; }

UnitPortrait::~UnitPortrait() {
  UIReleaseBitmap(portrait2);
  UIReleaseBitmap(portrait);
}

// The shorter of two names with the same start comes first, as its terminator is below any letter:
// "ab" before "ABC". Names equal but for case give false both ways, so a map treats them as one
// key.
bool UnitPortraits::NoCase::operator()(const BLWString& a, const BLWString& b) const {
  const char16_t* x = a.Text();
  const char16_t* y = b.Text();
  for (;; ++x, ++y) {
    const char16_t cx = Fold(*x), cy = Fold(*y);
    if (cx != cy) return cx < cy;
    if (cx == 0) return false;
  }
}

UnitPortraits::~UnitPortraits() { Clear(); }

void UnitPortraits::Clear() {
  mEntries.clear();
  UIReleaseBitmap(mMale);
  UIReleaseBitmap(mFemale);
}

void UnitPortraits::LoadPortraits(const char* file) {
  Clear();
  XmlDocument document(file);
  if (document.LoadFile()) ReadPortraits(document);
  else LogPrintf("?UnitPortraits: \"%s\" cannot be read; no unit has a portrait", file);
  mMale = UIGetBitmap(BLWString(kMaleIcon));
  mFemale = UIGetBitmap(BLWString(kFemaleIcon));
}

void UnitPortraits::ReadPortraits(const XmlDocument& document) {
  const XmlElement* root = document.FirstChildElement();
  if (root == nullptr) {
    LogPrintf("?UnitPortraits: the portraits have no root element; no unit has a portrait");
    return;
  }
  for (const XmlElement* e = root->FirstChildElement("portrait"); e != nullptr; e = e->NextSiblingElement("portrait")) {
    const char16_t* prototype = e->Attribute("prototype");
    if (prototype == nullptr) continue;
    const BLWString key(prototype);
    // The first portrait of a prototype wins. Tested before the limit, so a repeat does not end
    // the reading.
    if (mEntries.count(key) != 0) continue;
    if (static_cast<int>(mEntries.size()) >= kMaxEntries) {
      LogPrintf("?UnitPortraits: \"%s\" holds more than %d portraits; the rest are left out", kFile, kMaxEntries);
      break;
    }
    auto entry = std::make_unique<UnitPortrait>();
    const BLWString unit = Attribute(*e, "unit");
    BLWString catalogName;
    if (FindUnit(unit, entry->unitFolder, catalogName))
      entry->tooltipId = BLWString::Printf(u"ID_TOOLTIP_%s", catalogName.c_str());
    const char16_t* big = e->Attribute("big");
    BLWString file;
    if (big != nullptr) {
      entry->name = BLWString(big);
      if (!entry->unitFolder.IsEmpty()) {
        file = BLWString::Printf(u"%sbig_%s.dds", entry->unitFolder.c_str(), entry->name.c_str());
        entry->portrait = sPortraitLoader(file);
      }
      // The name is tried in the unit's folder first, where "a" becomes big_a.dds, and then as a
      // file path of its own.
      if (entry->portrait == nullptr && !entry->name.IsEmpty()) {
        file = entry->name;
        entry->portrait = sPortraitLoader(file);
      }
    } else if (!entry->unitFolder.IsEmpty()) {
      file = BLWString::Printf(u"%sbig.dds", entry->unitFolder.c_str());
      entry->portrait = sPortraitLoader(file);
    }
    // The same file is loaded a second time so that each pointer has its own load to match its
    // release in the destructor.
    if (entry->portrait != nullptr) entry->portrait2 = sPortraitLoader(file);
    const char16_t* text = e->Attribute("text");
    if (text != nullptr) entry->nameId = BLWString::Printf(u"ID_PORTRAIT_%s", text);
    else if (!unit.IsEmpty()) entry->nameId = BLWString::Printf(u"ID_PORTRAIT_%s", unit.c_str());
    mEntries.emplace(key, std::move(entry));
  }
}

// The table keeps ownership; the pointer is good until Clear or the next load.
const UnitPortrait* UnitPortraits::GetPortrait(const BLWString& prototype) const {
  const auto it = mEntries.find(prototype);
  return it != mEntries.end() ? it->second.get() : nullptr;
}
