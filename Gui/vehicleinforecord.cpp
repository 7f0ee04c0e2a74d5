/*
 * Flattens a vehicle variant into plain values the information window can show without touching
 * the catalogue again. Fill copies the vehicle's own figures first, then walks the personnel list
 * and the equipment list into fixed arrays of kSlots each. Crew entries are looked up further in
 * the unit catalogue and the portrait table, while equipment entries are copied straight from the
 * variant.
 */
#include "Gui/vehicleinforecord.h"

#include "Game/eunit.h"
#include "Game/eunitcatalog.h"
#include "Gui/ingamewindows.h"
#include "Gui/unitportraits.h"

// Starting from a fresh record clears what an earlier Fill left, so a vehicle with a smaller crew
// shows no slots of the previous one.
void VehicleInfoRecord::Fill(const EVehicleVariant& variant) {
  *this = VehicleInfoRecord();
  seats = variant.space;
  loadSpace = variant.loadspace;
  price = variant.price;
  speed = variant.speed;
  direct = (variant.sendmode & 1) != 0;
  withTarget = (variant.sendmode & 2) != 0;
  unitName = variant.name;
  description = variant.texts.purpose;
  icon = variant.texts.icon;
  image = variant.texts.image;
  prototype = variant.prototype;
  int next = 0;
  // next advances only for members that have a unit and a current variant, so used slots stay
  // contiguous: of three members with the second lacking a unit, the third lands in slot 1.
  for (const EVehicleVariant::Crew& member : variant.personnel) {
    if (next >= kSlots) break;
    if (member.unit == nullptr) continue;
    const EPersonnelVariant* person = member.unit->GetCurrentPersonnelVariant();
    if (person == nullptr) continue;
    VehicleInfoCrewSlot& slot = crew[next];
    slot.unitName = person->name;
    slot.description = person->texts.purpose;
    slot.image = person->texts.image;
    slot.tooltip = person->texts.tooltip;
    slot.icon = person->texts.icon;
    if (gUnitCatalog != nullptr) {
      const EUnitLevel& level = gUnitCatalog->GetUnitPrototype(member.unit);
      slot.prototype = level.prototype;
      slot.alternative = level.alternative;
    }
    slot.seats = person->space;
    slot.slot = next;
    slot.price = person->price;
    slot.defaultCount = member.defaultcount;
    // The lookup key is the prototype set just above, so this must follow the catalogue step.
    // Without an entry the portrait texts stay empty.
    if (UnitPortraits* portraits = ingame::Portraits())
      if (const UnitPortrait* portrait = portraits->GetPortrait(slot.prototype)) {
        slot.portraitFolder = portrait->unitFolder;
        slot.portraitName = portrait->name;
      }
    ++next;
  }
  // Keeps the full list size, which may exceed the array: 8 items give a count of 8, but
  // UsedEquipment() limits the loop to 6.
  equipmentCount = static_cast<int32_t>(variant.equipment.size());
  for (int i = 0; i < UsedEquipment(); ++i) {
    const EEquipmentItem* item = variant.equipment[static_cast<size_t>(i)];
    VehicleInfoEquipmentSlot& slot = equipment[i];
    // Numbered before the null check, so unlike the crew a null item keeps its place as an empty
    // slot.
    slot.slot = i;
    if (item == nullptr) continue;
    slot.name = item->name;
    slot.image = item->texts.icon;  // the catalogue names it with its folder
    slot.description = item->texts.purpose;
    slot.tooltip = item->texts.tooltip;
    slot.portrait = item->texts.prototype;
  }
}
