// Reads the input as "transaid.xml" (UTF-8) through the TransEvac menu's reader and takes each
// mission's presets into a squad over a small catalogue: the table keeps to its maxima, and a squad
// never holds more than its slots or spends more than its budget.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Game/eunitcatalog.h"
#include "Gui/cvi3transevacmenu.h"
#include "baselib/strings/blstring.h"
#include "baselib/xml/xmldocument.h"

namespace {

EUnitCatalog* MakeCatalog() {
  auto* catalog = new EUnitCatalog();
  XmlDocument person;
  person.Parse(u"<unit id=\"P\"><campaign><missions value=\"0 1 2\"><prototype name=\"p.z4p\" alternative=\"\"/>"
               u"<price value=\"50\"/><space value=\"1\"/></missions></campaign></unit>");
  catalog->LoadPersonnel(person, BLWString(u"mod:Units/Personnel/Fire Department/P/unit.xml"), 0);
  XmlDocument vehicle;
  vehicle.Parse(u"<unit id=\"V\"><campaign><missions value=\"0 1 2\"><prototype name=\"v.z4p\" alternative=\"\"/>"
                u"<price value=\"100\"/><space value=\"2\"/><speed value=\"90\"/></missions></campaign></unit>");
  catalog->LoadVehicle(vehicle, BLWString(u"mod:Units/Vehicles/Fire Department/V/unit.xml"), 0);
  return catalog;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  static EUnitCatalog* catalog = MakeCatalog();
  gUnitCatalog = catalog;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const BLWString wide = BLString(text.c_str()).ToWide();
  XmlDocument document;
  document.Parse(wide.Text());
  TransportAidTable& table = CVi3TransevacMenu::GetTable();
  table.Read(document);
  if (table.GetMissionCount() > TransportAidTable::kMaxMissions) std::abort();
  CVi3TransevacMenu menu;
  for (int mission : {-1, 0, 1, 2}) {
    if (table.GetEntries(mission).size() > static_cast<size_t>(TransportAidTable::kMaxEntries)) std::abort();
    menu.ResetChosen();
    menu.TakePresets(mission, 1000);
    if (menu.GetVehicleCount() > CVi3TransevacMenu::kVehicles || menu.GetPersonCount() > CVi3TransevacMenu::kPersons)
      std::abort();
    if (menu.GetRemainingBudget() < 0 || menu.GetRemainingBudget() > 1000) std::abort();
    menu.Setup(mission);
    if (menu.GetLoad().vehicles.size() > static_cast<size_t>(CVi3TransevacMenu::kVehicles)) std::abort();
  }
  gUnitCatalog = nullptr;
  return 0;
}
