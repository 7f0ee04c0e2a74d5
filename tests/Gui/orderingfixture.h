/*
 * Builds unit XML as strings, loads it into a catalogue held by the fixture and points the global
 * catalogue at it before the browsers are refilled. Personnel and Vehicle write each unit twice,
 * once under campaign key 0 and once for free play, so both modes find an entry. FireBrowser,
 * Entry and OpenInfo then reach the windows that show this data, and ShownText reads a label back
 * as narrow text.
 */
#pragma once
// The ordering screens' tests: the in-game interface over a small unit catalogue of the test's own
// (a fire engine with seats for two and a default crew of three, a hidden unit, the plane and a
// police car), with the mission's money set by the test.
#include <string>

#include "Game/eunitcatalog.h"
#include "Gui/cvi3vehiclebrowser.h"
#include "Gui/cvi3vehicleinfo.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/uivi3vehiclelist.h"
#include "baselib/xml/xmldocument.h"
#include "world/eprototypemanager.h"
#include "tests/Gui/ingamefixture.h"
#include "ui/uistatictext.h"

inline std::string ShownText(const UIStaticText* text) { return text->GetText().ToNarrow().Text(); }

class OrderingTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the lines below would run on a half-built interface.
    if (HasFatalFailure()) return;
    EPrototypeManager::GetInstance()->Scan();
    Personnel("CREW", 300, "crew.z4p", "crew2.z4p");
    Vehicle("ENGINE", 0, 600, 2, 90, 3, "<personnel><unit id=\"CREW\"><defaultcount value=\"3\"/></unit></personnel>",
            "mod:Prototypes/Vehicles/Fire Department/fireengine.z4p");
    Vehicle("HIDDEN", 0, 400, 0, 90, 3, "<hidden value=\"1\"/>");
    Vehicle("LF", 0, 2000, 0, 300, 3, "", "mod:Prototypes/Vehicles/Fire Department/lf.z4p");
    Vehicle("SLOW", 0, 100, 0, 0, 3, "");
    Vehicle("PATROL", 1, 300, 2, 120, 3, "");
    Vehicle("TRUCK", 3, 4000, 0, 60, 3, "");
    gUnitCatalog = &catalog;
    mission->SetIndex(0);
    mission->SetMoney(1000);
    // Refilled last, when the catalogue, the mission index and the money are all in place.
    RefillVehicleBrowsers(false);
  }
  void TearDown() override {
    // The global points at a member of this fixture, so it is cleared before the fixture is
    // destroyed.
    gUnitCatalog = nullptr;
    IngameTest::TearDown();
    EPrototypeManager::Destroy();
  }

  void Personnel(const char* id, int price, const char* prototype, const char* alternative) {
    XmlDocument document;
    std::string xml = std::string("<unit id=\"") + id + "\"><campaign><missions value=\"0\"><prototype name=\"" +
                            "mod:Prototypes/Persons/Test/" + prototype + "\" alternative=\"mod:Prototypes/Persons/Test/" +
                            alternative + "\"/><price value=\"" + std::to_string(price) +
                            "\"/><space value=\"1\"/></missions>";
    // Taken while the campaign element is still open, so the block is exactly the one missions
    // element and can be reused for free play.
    const std::string block = xml.substr(xml.find("<missions"));
    xml += "</campaign><freeplay>" + Freeplay(block) + "</freeplay></unit>";
    document.Parse(BLWString(xml.c_str()).c_str());
    catalog.LoadPersonnel(document, BLWString((std::string("mod:Units/Personnel/Test/") + id + "/unit.xml").c_str()), 0);
  }
  void Vehicle(const char* id, int department, int price, int space, int speed, int sendmode, const std::string& extra,
               std::string prototype = "") {
    // Without a path of its own, a unit gets one from its id: SLOW becomes
    // mod:Prototypes/Vehicles/Test/SLOW.z4p.
    if (prototype.empty()) prototype = std::string("mod:Prototypes/Vehicles/Test/") + id + ".z4p";
    XmlDocument document;
    std::string xml = std::string("<unit id=\"") + id + "\"><campaign><missions value=\"0\"><prototype name=\"" +
                            prototype + "\" alternative=\"\"/><price value=\"" + std::to_string(price) +
                            "\"/><space value=\"" + std::to_string(space) + "\"/><loadspace value=\"0\"/><speed value=\"" +
                            std::to_string(speed) + "\"/><sendmode value=\"" + std::to_string(sendmode) + "\"/>" +
                            extra + "</missions>";
    const std::string block = xml.substr(xml.find("<missions"));
    xml += "</campaign><freeplay>" + Freeplay(block) + "</freeplay></unit>";
    document.Parse(BLWString(xml.c_str()).c_str());
    catalog.LoadVehicle(document, BLWString((std::string("mod:Units/Vehicles/Test/") + id + "/unit.xml").c_str()),
                        department);
  }

  // The same variant for free play's key 22.
  static std::string Freeplay(std::string block) {
    // Replaces only the first match, the key of the missions element at the start of the block; a
    // later value="0", such as the loadspace, stays. The 9 is the length of value="0".
    block.replace(block.find("value=\"0\""), 9, "value=\"22\"");
    return block;
  }

  // Slot 1 is the fire department's browser.
  CVi3VehicleBrowser* FireBrowser() { return ingame::VehicleBrowser(1); }
  CVi3VehicleInfo* Info() { return ingame::VehicleInfo(); }
  VehicleListEntry* Entry(const char16_t* unit) { return FireBrowser()->GetList()->FindEntryByName(BLWString(unit)); }
  // Opens the information window for a fire department unit as a click on its row does.
  void OpenInfo(const char16_t* unit) {
    CVi3VehicleBrowser* browser = FireBrowser();
    browser->ShowAnimated();
    browser->FinishShow();
    VehicleListEntry* entry = Entry(unit);
    // Leaves only this helper when the unit has no row; the calling test runs on unless it checks
    // for the failure.
    ASSERT_NE(entry, nullptr);
    browser->GetList()->SetSelection(entry->index);
    browser->ShowVehicleInfo();
    Info()->FinishShow();
  }

  EUnitCatalog catalog;
};
