/*
 * Loads one unit's variants from its XML and answers which variant holds now and whether it is
 * offered. Load builds two tables from mission number to variant, one for the campaign and one for
 * free play; variants owns the objects and the tables only point to them. Questions about the
 * present go through GetCurrentAnyVariant, which picks table and number from gGame and the
 * campaign, while those about a given mission use GetVariantForMission. A missing entry gives
 * null, and the yes or no questions then answer no.
 */
#include "Game/eunit.h"

#include <algorithm>
#include <cstdlib>

#include "Game/ecampaign.h"
#include "Game/emission.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "baselib/commands/commandargs.h"
#include "baselib/console/console.h"
#include "baselib/strings/blfilepath.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/xmlelement.h"
#include "world/eprototypemanager.h"

namespace {

constexpr int kFreeplayMission = 22;
constexpr int kCampaignFreeplay = 2;

const XmlElement* Child(const XmlElement* parent, const char* name) {
  return parent != nullptr ? parent->FirstChildElement(name) : nullptr;
}

// The base library's wide-to-integer conversion of the element's "value" (0 when not a number).
int IntValue(const XmlElement* e) {
  const char16_t* text = e != nullptr ? e->Attribute("value") : nullptr;
  return text != nullptr ? BLLeadingInt(BLWString(text).ToNarrow().Text()) : 0;
}

BLWString Attr(const XmlElement* e, const char* name) {
  const char16_t* text = e != nullptr ? e->Attribute(name) : nullptr;
  return text != nullptr ? BLWString(text) : BLWString(u"");
}

void Precache(const BLWString& name) {
  if (name.IsEmpty()) return;
  if (EPrototypeManager* prototypes = EPrototypeManager::GetInstance()) prototypes->PrecacheSinglePrototype(name);
}

// The campaign's score entry of the mission is negative: not scored yet.
bool NotScored(int mission) {
  // Without a campaign the answer is false, so nothing counts as newly unlocked then.
  ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
  return campaign != nullptr && campaign->GetScore(mission) < 0;
}

void FillTexts(EUnitTexts& texts, const BLWString& images, const BLWString& id, const BLWString& tag, bool hasTag) {
  // hasTag decides, not the text of the tag: a tag element with an empty name still adds the
  // underscore. For the id crane and the tag big the tooltip becomes ID_TOOLTIP_crane_big.
  const BLWString suffix = hasTag ? BLWString::Printf(u"_%ls", tag.Text()) : BLWString(u"");
  texts.name = u"ID_DEFAULT";
  texts.icon = BLWString::Printf(u"%lsicon%ls", images.Text(), suffix.Text());
  texts.image = BLWString::Printf(u"%lsunit%ls", images.Text(), suffix.Text());
  texts.database = BLWString::Printf(u"ID_DATABASE_%ls%ls", id.Text(), suffix.Text());
  texts.tooltip = BLWString::Printf(u"ID_TOOLTIP_%ls%ls", id.Text(), suffix.Text());
  texts.purpose = BLWString::Printf(u"ID_PURPOSE_%ls%ls", id.Text(), suffix.Text());
}

// One "missions" block of a unit's file.
void LoadVariant(EUnitVariant& v, const XmlElement* block, const BLWString& images, bool vehicle,
                 EUnitCatalog& catalog) {
  const char16_t* value = block->Attribute("value");
  // Such a variant lists no missions, so LoadVariants enters it in no table and no lookup by
  // mission finds it.
  if (value == nullptr) return;
  for (int mission : unitxml::SplitMissions(value)) v.missions.push_back(mission);
  // The casts rely on LoadVariants having made the object by the same vehicle flag.
  EVehicleVariant* car = vehicle ? static_cast<EVehicleVariant*>(&v) : nullptr;
  EPersonnelVariant* person = vehicle ? nullptr : static_cast<EPersonnelVariant*>(&v);
  if (const XmlElement* p = Child(block, "prototype")) {
    const BLWString name = Attr(p, "name"), alternative = Attr(p, "alternative");
    if (car != nullptr) {
      car->prototype = name;
      car->alternative = alternative;
    } else if (person->levels.find(0) == person->levels.end()) {
      // The single prototype serves as level 0 unless one is there. Entries of the prototypes
      // block come later and replace a level of the same number, 0 included.
      person->levels[0] = EUnitLevel{0, name, alternative};
    }
    Precache(name);
    Precache(alternative);
  }
  if (person != nullptr)
    for (const XmlElement* p = Child(Child(block, "prototypes"), "prototype"); p != nullptr;
         p = p->NextSiblingElement("prototype")) {
      int level = 0;
      if (const char16_t* text = p->Attribute("level")) level = BLLeadingInt(BLWString(text).ToNarrow().Text());
      const BLWString name = Attr(p, "name"), alternative = Attr(p, "alternative");
      Precache(name);
      Precache(alternative);
      person->levels[level] = EUnitLevel{level, name, alternative};
    }
  if (const XmlElement* e = Child(block, "price")) v.price = IntValue(e);
  if (const XmlElement* e = Child(block, "space")) v.space = IntValue(e);
  if (car != nullptr) {
    if (const XmlElement* e = Child(block, "loadspace")) car->loadspace = IntValue(e);
    if (const XmlElement* e = Child(block, "hidden")) car->hidden = IntValue(e) > 0;
    if (const XmlElement* e = Child(block, "sendmode")) car->sendmode = IntValue(e);
    if (const XmlElement* e = Child(block, "speed")) car->speed = IntValue(e);
  }
  const XmlElement* tag = Child(block, "tag");
  if (tag != nullptr) v.tag = Attr(tag, "name");
  FillTexts(v.texts, images, v.name, v.tag, tag != nullptr);
  if (car == nullptr) return;
  for (const XmlElement* u = Child(Child(block, "personnel"), "unit"); u != nullptr; u = u->NextSiblingElement("unit")) {
    const BLWString id = Attr(u, "id");
    // The lookup happens at once, so personnel has to be in the catalogue before the vehicles that
    // name it. An unknown id is logged and left out; the rest of the vehicle still loads.
    EUnit* crew = catalog.FindUnitName(id);
    if (crew == nullptr) {
      LogPrintf("%S refers to unknown personnel unit %S", v.name.Text(), id.Text());
      continue;
    }
    car->personnel.push_back({crew, IntValue(Child(u, "defaultcount"))});
  }
  for (const XmlElement* u = Child(Child(block, "equipment"), "unit"); u != nullptr; u = u->NextSiblingElement("unit")) {
    const BLWString id = Attr(u, "id");
    EEquipmentItem* item = catalog.FindEquipment(id);
    if (item == nullptr) {
      LogPrintf("%S refers to unknown equipment item %S", v.name.Text(), id.Text());
      continue;
    }
    car->equipment.push_back(item);
  }
}

}  // namespace

bool EUnitVariant::ListsMission(int mission) const {
  return std::find(missions.begin(), missions.end(), mission) != missions.end();
}

// Falls back to level 0, not to the nearest lower one: with levels 0 and 2 stored, asking for 3
// gives level 0. Null comes back only when level 0 is absent too.
const EUnitLevel* EPersonnelVariant::LevelOrBase(int level) const {
  auto found = levels.find(level);
  if (found == levels.end()) found = levels.find(0);
  return found != levels.end() ? &found->second : nullptr;
}

EUnitVariant* EUnit::GetCurrentAnyVariant() const {
  if (gGame != nullptr && gGame->IsFreeplay()) {
    // Campaign free play uses the entry of the campaign's next mission, or 0 without a campaign;
    // the other kinds share the one entry 22.
    int key = kFreeplayMission;
    if (gGame->GetFreeplayKind() == kCampaignFreeplay) {
      ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
      key = campaign != nullptr ? campaign->GetNextMissionIndex() : 0;
    }
    const auto found = freeplayVariants.find(key);
    return found != freeplayVariants.end() ? found->second : nullptr;
  }
  if (gGame != nullptr && gGame->GetMission() != nullptr) {
    const int key = gGame->GetMission()->GetIndex();
    // For index -1 the entry with the lowest mission number stands in, as the map is sorted.
    if (key == -1) return campaignVariants.empty() ? nullptr : campaignVariants.begin()->second;
    const auto found = campaignVariants.find(key);
    return found != campaignVariants.end() ? found->second : nullptr;
  }
  // Outside a mission entry 0 counts. Inside one there is no fallback to it.
  const auto found = campaignVariants.find(0);
  return found != campaignVariants.end() ? found->second : nullptr;
}

EVehicleVariant* EUnit::GetCurrentVariant() const {
  return isVehicle ? static_cast<EVehicleVariant*>(GetCurrentAnyVariant()) : nullptr;
}

EPersonnelVariant* EUnit::GetCurrentPersonnelVariant() const {
  return isVehicle ? nullptr : static_cast<EPersonnelVariant*>(GetCurrentAnyVariant());
}

EUnitVariant* EUnit::GetVariantForMission(int mission, bool freeplay) const {
  const std::map<int, EUnitVariant*>& table = freeplay ? freeplayVariants : campaignVariants;
  const auto found = table.find(mission);
  return found != table.end() ? found->second : nullptr;
}

bool EUnit::IsVisible() const {
  const EUnitVariant* v = GetCurrentAnyVariant();
  return v != nullptr && !v->hidden;
}

bool EUnit::IsVisibleInMission(int mission) const {
  const EUnitVariant* v = GetVariantForMission(mission, false);
  return v != nullptr && !v->hidden;
}

bool EUnit::IsOfferedInCampaignMission(int mission) const {
  const EUnitVariant* v = GetVariantForMission(mission, false);
  return v != nullptr && !v->hidden && gGame != nullptr && v->ListsMission(mission);
}

// Unlocked means offered in a mission that has no score yet. Once the score is 0 or more, the unit
// is no longer reported.
bool EUnit::IsUnlockedInCampaignMission(int mission) const {
  if (!IsOfferedInCampaignMission(mission)) return false;
  const EUnitVariant* v = GetVariantForMission(mission, false);
  return mission >= 0 && !v->missions.empty() && NotScored(mission);
}

bool EUnit::IsUnlocked() const {
  const EUnitVariant* v = GetCurrentAnyVariant();
  if (v == nullptr || v->hidden || gGame == nullptr || gGame->IsFreeplay() || gGame->GetMission() == nullptr)
    return false;
  const int index = gGame->GetMission()->GetIndex();
  return index >= 0 && !v->missions.empty() && NotScored(index) && v->ListsMission(index);
}

// Where free play counts the base's stock, a count of 0 still passes here, while
// EOrderStack::InternalPush drops the order at 0: the vehicle stays on offer though none is left.
// In a mission, index -1 lets any variant through that is not hidden, and one that lists mission 0
// passes whatever the index.
bool EUnit::IsVehicleAvailable() const {
  const EVehicleVariant* v = GetCurrentVariant();
  if (v == nullptr || v->hidden || gGame == nullptr) return false;
  if (gGame->IsFreeplay() && gGame->GetFreeplayKind() != kCampaignFreeplay)
    return gGame->GetOrderableUnits().Get(v->prototype) >= 0;
  if (gGame->GetMission() == nullptr) return false;
  const int index = gGame->GetMission()->GetIndex();
  return index == -1 || v->ListsMission(index) || v->ListsMission(0);
}

bool EUnit::IsPersonnelAvailable() const {
  const EPersonnelVariant* v = GetCurrentPersonnelVariant();
  if (v == nullptr || v->hidden || gGame == nullptr) return false;
  // Unlike vehicles, people are not checked against a stock in this free play, so a variant that
  // is not hidden is enough.
  if (gGame->IsFreeplay() && gGame->GetFreeplayKind() != kCampaignFreeplay) return true;
  if (gGame->GetMission() == nullptr) return false;
  const int index = gGame->GetMission()->GetIndex();
  return index == -1 || v->ListsMission(index) || v->ListsMission(0);
}

void EUnit::LoadVariants(const XmlElement* block, std::map<int, EUnitVariant*>& table, const BLWString& images,
                         EUnitCatalog& catalog) {
  for (const XmlElement* m = Child(block, "missions"); m != nullptr; m = m->NextSiblingElement("missions")) {
    std::unique_ptr<EUnitVariant> variant;
    if (isVehicle)
      variant = std::make_unique<EVehicleVariant>();
    else
      variant = std::make_unique<EPersonnelVariant>();
    // The name has to be set before LoadVariant runs, which builds the text ids and its log lines
    // from it.
    variant->name = name;
    // Taken before the move. The object stays where it is when variants grows, so the tables can
    // keep this pointer.
    EUnitVariant* v = variant.get();
    variants.push_back(std::move(variant));
    LoadVariant(*v, m, images, isVehicle, catalog);
    // emplace keeps an existing entry, so the first block wins: after blocks for missions 1 2 and
    // 2 3, mission 2 stays with the first.
    for (int mission : v->missions) table.emplace(mission, v);
  }
}

bool EUnit::Load(const XmlElement* unit, const BLWString& fileName, EUnitCatalog& catalog) {
  // The old variants and the tables pointing to them go together, before the tests that can fail.
  // A failed load therefore leaves a unit without variants, not one with old ones.
  variants.clear();
  campaignVariants.clear();
  freeplayVariants.clear();
  if (unit == nullptr) {
    LogPrintf("%S: errorneous unit definition", fileName.Text());
    return false;
  }
  const BLWString where = unitxml::FolderOf(fileName);
  LogPrintf(isVehicle ? "Loading vehicle %S..." : "Loading personnel %S...", where.Text());
  const char16_t* id = unit->Attribute("id");
  if (id == nullptr) {
    LogPrintf("%S: missing unit id", fileName.Text());
    return false;
  }
  name = id;
  folder = where;
  const BLWString images = unitxml::ImageFolderOf(fileName);
  LoadVariants(Child(unit, "campaign"), campaignVariants, images, catalog);
  LoadVariants(Child(unit, "freeplay"), freeplayVariants, images, catalog);
  return true;
}

namespace unitxml {

std::vector<int> SplitMissions(const char16_t* value) {
  std::vector<int> missions;
  CommandArgsW args(value);
  // atoi gives 0 for a word that is not a number, so such a word lists mission 0.
  for (int i = 0; i < args.GetCount(); ++i) missions.push_back(std::atoi(args.GetArg(i).ToNarrow().Text()));
  return missions;
}

BLWString FolderOf(const BLWString& fileName) {
  const BLWFilePath path(fileName);
  return path.mDevice + path.mDirectory;
}

// Differs from FolderOf by the slash after the device: if mDevice is "mod:" and mDirectory is
// "Units/", FolderOf gives "mod:Units/" and this gives "mod:/Units/".
BLWString ImageFolderOf(const BLWString& fileName) {
  const BLWFilePath path(fileName);
  return path.mDevice + BLWString(u"/") + path.mDirectory;
}

}  // namespace unitxml
