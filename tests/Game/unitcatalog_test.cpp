// The unit catalogue: the scan of the unit folders (order, "CVS", damaged files), the variants
// of the campaign and free play, the prototype of a personnel unit by upgrade level, the speed,
// and the availability questions.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "Game/ecampaign.h"
#include "Game/emission.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "baselib/xml/xmldocument.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/files.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"

namespace {

// Narrow text compares with plain literals and prints readably when an expectation fails.
std::string N(const BLWString& text) { return std::string(text.ToNarrow().Text()); }

// Each test gets its own empty catalogue and a created campaign. Nothing is read until the test
// has written its unit files and calls Reload.
class UnitCatalogTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A failed ASSERT in the base's SetUp only returns from that function, so it has to be checked
    // here before the campaign is created.
    if (HasFatalFailure()) return;
    ECampaign::Create();
  }
  void TearDown() override {
    ECampaign::Destroy();
    GameFixture::TearDown();
  }
  // A file written below "base/Units/" is read back as "mod:Units/...". The body goes in
  // unchecked, so a test can also write damaged XML.
  void Unit(const std::string& folder, const std::string& body) {
    Put("base/Units/" + folder + "/unit.xml", "<?xml version=\"1.0\" ?>\n" + body + "\n");
  }
  // Equipment, two firefighters' units, a police unit and a fire engine that lists both.
  void Tree() {
    Unit("Equipment/Stretcher", "<unit id=\"STRETCHER\" prototype=\"mod:Prototypes/Objects/Equipment/stretcher.z4p\"/>");
    // The campaign variant covers mission 0 with an entry for level 2 only; the free-play variant
    // has levels 2 and 3. Tests use this difference to tell which variant answered.
    Unit("Personnel/Fire Department/firefighter",
         "<unit id=\"FIREFIGHTER\"><campaign>"
         "<missions value=\"0\"><prototype name=\"ff0.z4p\" alternative=\"\"/>"
         "<prototypes><prototype name=\"ff2.z4p\" alternative=\"ff2b.z4p\" level=\"2\"/></prototypes>"
         "<price value=\"100\"/><space value=\"1\"/></missions></campaign>"
         "<freeplay><missions value=\"22\"><prototype name=\"ff0.z4p\"/>"
         "<prototypes><prototype name=\"ff2.z4p\" level=\"2\"/><prototype name=\"ff3.z4p\" level=\"3\"/></prototypes>"
         "</missions></freeplay></unit>");
    // This file is well formed and has an id, so its absence after a scan can only come from the
    // folder's name.
    Unit("Personnel/Fire Department/CVS", "<unit id=\"NEVER\"/>");
    // Mission 0 is left out and there is no free-play block, so this unit has no current variant
    // when no mission runs, nor in free play.
    Unit("Personnel/Police/Officer",
         "<unit id=\"OFFICER\"><campaign><missions value=\"1 2\"><prototype name=\"cop.z4p\"/></missions>"
         "</campaign></unit>");
    // Mission 3 stands in both campaign blocks to test which one wins. NOBODY and NOTHING are
    // defined nowhere and test references that lead to no unit.
    Unit("Vehicles/Fire Department/Engine",
         "<unit id=\"ENGINE\"><campaign>"
         "<missions value=\"0, 3\"><prototype name=\"engine.z4p\" alternative=\"engine_b.z4p\"/>"
         "<price value=\"500\"/><space value=\"2\"/><loadspace value=\"1\"/><speed value=\"90\"/>"
         "<sendmode value=\"2\"/><tag name=\"old\"/>"
         "<personnel><unit id=\"FIREFIGHTER\"><defaultcount value=\"2\"/></unit><unit id=\"OFFICER\"/>"
         "<unit id=\"NOBODY\"/></personnel>"
         "<equipment><unit id=\"STRETCHER\"/><unit id=\"NOTHING\"/></equipment></missions>"
         "<missions value=\"3 5\"><prototype name=\"engine5.z4p\"/><hidden value=\"1\"/></missions>"
         "</campaign><freeplay><missions value=\"22\"><prototype name=\"engine.z4p\"/><speed value=\"45\"/>"
         "</missions></freeplay></unit>");
  }
  EUnitCatalog& Catalog() { return catalog; }
  EUnitCatalog catalog;
};

TEST_F(UnitCatalogTest, ScanReadsEveryKindInItsOrderAndSkipsCvs) {
  Tree();
  // Three kinds of damage follow: XML that does not parse, a unit without an id, and a root that
  // is not a unit. None of them may count as a vehicle or stop the scan.
  Unit("Vehicles/Ambulance/broken", "<unit id=\"X\"");
  Unit("Vehicles/Police/noid", "<unit/>");
  Unit("Vehicles/TEC/norootunit", "<other/>");
  Catalog().Reload();
  // The sizes are asserted because the lines below index into the lists.
  ASSERT_EQ(Catalog().GetEquipment().size(), 1u);
  ASSERT_EQ(Catalog().GetPersonnel().size(), 2u);
  ASSERT_EQ(Catalog().GetVehicles().size(), 1u);
  // Names are found regardless of case, as "stretcher" shows below, so the lower-case spelling is
  // not the reason for the null.
  EXPECT_EQ(Catalog().FindUnitName(u"never"), nullptr);
  // Fire brigade before police: departments 0, 2, 1, 3.
  EXPECT_EQ(N(Catalog().GetPersonnel()[0]->name), "FIREFIGHTER");
  // Index 1 is the police, although it is read after department 2: a department's number is not
  // its place in the scan.
  EXPECT_EQ(Catalog().GetPersonnel()[1]->department, 1);
  EXPECT_TRUE(console.Mentions("Scanning units..."));
  EXPECT_TRUE(console.Mentions("?ScanVehicles: mod:Units/Vehicles/Ambulance/broken/unit.xml not found or error in file"));
  // A missing id prints two lines: the cause here, then the failed load with the same path.
  EXPECT_TRUE(console.Mentions("mod:Units/Vehicles/Police/noid/unit.xml: missing unit id"));
  EXPECT_TRUE(console.Mentions("?LoadVehicle: error loading mod:Units/Vehicles/Police/noid/unit.xml"));
  EXPECT_TRUE(console.Mentions("mod:Units/Vehicles/TEC/norootunit/unit.xml: errorneous unit definition"));
  // An unknown reference is reported and left out, but the vehicle itself stays: the count above
  // is still 1.
  EXPECT_TRUE(console.Mentions("ENGINE refers to unknown personnel unit NOBODY"));
  EXPECT_TRUE(console.Mentions("ENGINE refers to unknown equipment item NOTHING"));

  const EEquipmentItem* item = Catalog().FindEquipment(u"stretcher");
  ASSERT_NE(item, nullptr);
  // The folder keeps its closing slash, and the icon's path is that folder plus "icon". The
  // database text is "ID_DATABASE_" plus the id, while the prototype is taken from the file as
  // written.
  EXPECT_EQ(N(item->folder), "mod:Units/Equipment/Stretcher/");
  EXPECT_EQ(N(item->texts.icon), "mod:Units/Equipment/Stretcher/icon");
  EXPECT_EQ(N(item->texts.database), "ID_DATABASE_STRETCHER");
  EXPECT_EQ(N(item->texts.prototype), "mod:Prototypes/Objects/Equipment/stretcher.z4p");

  Catalog().DeleteUnits();
  EXPECT_EQ(Catalog().GetCount(), 0);
  EXPECT_TRUE(console.Mentions("Deleting units..."));
}

// What is kept of a catalogue under its revision: a new one whenever units are read or deleted
// (a reload in the same place too), the same after a file that gives no unit, none shared by two
// catalogues.
TEST_F(UnitCatalogTest, TheRevisionChangesWhenUnitsAreReadOrDeleted) {
  Tree();
  // Even a catalogue that has read nothing has a revision, which serves as the starting point for
  // the comparisons.
  const uint64_t empty = Catalog().GetRevision();
  Catalog().Reload();
  const uint64_t read = Catalog().GetRevision();
  EXPECT_NE(read, empty);
  XmlDocument broken;
  broken.Parse(u"<other/>");
  // The root is not a unit, so nothing is added. The revision must stay, or data kept under it
  // would be dropped for no change.
  Catalog().LoadVehicle(broken, BLWString(u"mod:Units/Vehicles/TEC/broken/unit.xml"), 3);
  EXPECT_EQ(Catalog().GetRevision(), read);
  // The files are the same as before, yet the units are read anew, so equal content does not bring
  // the old revision back.
  Catalog().Reload();
  EXPECT_NE(Catalog().GetRevision(), read);
  Catalog().DeleteUnits();
  const uint64_t deleted = Catalog().GetRevision();
  EXPECT_NE(deleted, read);
  // Both catalogues hold no units at this point and still differ: the revision identifies a state
  // of one catalogue, not its content.
  EUnitCatalog other;
  EXPECT_NE(other.GetRevision(), deleted);
  EXPECT_NE(other.GetRevision(), empty);
}

TEST_F(UnitCatalogTest, UnitFilesLoadInCaseInsensitiveOrderOfTheirFolders) {
  // A plain byte order would put "C" before "a" and "b". The shared id does no harm, since only
  // paths are collected, and the lower-case "cvs" is skipped like "CVS".
  for (const char* name : {"b", "C", "a", "cvs"}) Unit(std::string("Equipment/") + name, "<unit id=\"x\"/>");
  const std::vector<BLWString> files = EUnitCatalog::CollectUnitFiles(u"mod:Units/Equipment/");
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(N(files[0]), "mod:Units/Equipment/a/unit.xml");
  EXPECT_EQ(N(files[1]), "mod:Units/Equipment/b/unit.xml");
  EXPECT_EQ(N(files[2]), "mod:Units/Equipment/C/unit.xml");
}

TEST_F(UnitCatalogTest, AVehicleVariantHoldsItsFieldsCrewAndTexts) {
  Tree();
  Catalog().Reload();
  const EUnit* engine = Catalog().FindVehicle(u"engine");
  ASSERT_NE(engine, nullptr);
  // One variant for each missions block, in file order: two from the campaign, then the one from
  // free play.
  ASSERT_EQ(engine->variants.size(), 3u);
  // Mission 3 is listed by both blocks: the first one keeps it.
  EXPECT_EQ(engine->GetVariantForMission(3, false), engine->variants[0].get());
  EXPECT_EQ(engine->GetVariantForMission(5, false), engine->variants[1].get());
  // The flag chooses between campaign and free-play variants before the number counts: 22 is found
  // with true and not with false.
  EXPECT_EQ(engine->GetVariantForMission(22, true), engine->variants[2].get());
  EXPECT_EQ(engine->GetVariantForMission(22, false), nullptr);
  // No mission and no free play is set, so this is the variant for mission 0, the first block.
  const EVehicleVariant* v = engine->GetCurrentVariant();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(N(v->prototype), "engine.z4p");
  EXPECT_EQ(N(v->alternative), "engine_b.z4p");
  EXPECT_EQ(v->price, 500);
  EXPECT_EQ(v->space, 2);
  EXPECT_EQ(v->loadspace, 1);
  EXPECT_EQ(v->speed, 90);
  EXPECT_EQ(v->sendmode, 2);
  EXPECT_FALSE(v->hidden);
  EXPECT_EQ(v->missions, (std::vector<int>{0, 3}));
  // Three crew entries are listed and two remain, because NOBODY was dropped. The order of the
  // file is kept.
  ASSERT_EQ(v->personnel.size(), 2u);
  EXPECT_EQ(v->personnel[0].defaultcount, 2);
  // OFFICER has no defaultcount element, and a missing count reads as 0.
  EXPECT_EQ(v->personnel[1].defaultcount, 0);
  // The crew entry points at the catalogue's own unit, not at a copy, so it can be compared by
  // address.
  EXPECT_EQ(v->personnel[1].unit, Catalog().FindUnitName(u"OFFICER"));
  ASSERT_EQ(v->equipment.size(), 1u);
  // The tag "old" is added with an underscore to the icon, the image and the tooltip. Vehicle
  // paths begin with "mod:/Units", with a slash that the equipment's paths do not have.
  EXPECT_EQ(N(v->texts.icon), "mod:/Units/Vehicles/Fire Department/Engine/icon_old");
  EXPECT_EQ(N(v->texts.image), "mod:/Units/Vehicles/Fire Department/Engine/unit_old");
  EXPECT_EQ(N(v->texts.tooltip), "ID_TOOLTIP_ENGINE_old");
  EXPECT_EQ(N(v->texts.name), "ID_DEFAULT");
  // The list holds the variants by their base type, so a field of vehicles needs the cast.
  EXPECT_TRUE(static_cast<const EVehicleVariant*>(engine->variants[1].get())->hidden);
  // This block has no tag, so its text ID ends with the unit's id.
  EXPECT_EQ(N(engine->variants[1]->texts.purpose), "ID_PURPOSE_ENGINE");
  EXPECT_EQ(Catalog().FindVehicleByPrototype(u"ENGINE.z4p"), engine);
  EXPECT_EQ(Catalog().FindVehicleWithVariant(u"ENGINE"), engine);
}

TEST_F(UnitCatalogTest, TheCurrentVariantFollowsTheRunningGame) {
  Tree();
  Catalog().Reload();
  const EUnit* engine = Catalog().FindVehicle(u"ENGINE");
  const EUnit* officer = Catalog().FindUnitName(u"OFFICER");
  // Neither mission nor free play: mission 0.
  EXPECT_EQ(engine->GetCurrentVariant(), engine->variants[0].get());
  // OFFICER lists only missions 1 and 2, so mission 0 finds nothing and the result is null, not
  // some other variant.
  EXPECT_EQ(officer->GetCurrentPersonnelVariant(), nullptr);
  gGame->SetMission(Mission());
  Mission()->SetIndex(5);
  // Mission 5 is only in the second block, which is hidden; the unit therefore has a variant and
  // is still not visible.
  EXPECT_EQ(engine->GetCurrentVariant(), engine->variants[1].get());
  EXPECT_FALSE(engine->IsVehicleVisible());
  Mission()->SetIndex(-1);  // the lowest-numbered campaign variant
  EXPECT_EQ(engine->GetCurrentVariant(), engine->variants[0].get());
  // With index -1 OFFICER gets its variant for missions 1 and 2, although it had none while no
  // mission was set.
  EXPECT_EQ(officer->GetCurrentPersonnelVariant(), officer->variants[0].get());
  // The mission is still set, yet free play takes precedence. OFFICER has no free-play block and
  // so has no variant here.
  gGame->SetFreeplay(true, 1);  // free play, not the campaign's: mission 22
  EXPECT_EQ(engine->GetCurrentVariant(), engine->variants[2].get());
  EXPECT_EQ(officer->GetCurrentPersonnelVariant(), nullptr);
  gGame->SetFreeplay(false, 0);
}

TEST_F(UnitCatalogTest, SpeedIsTheVariantsTimesTheFactorElseFifteen) {
  Tree();
  Catalog().Reload();
  // The speed of 90 becomes about 100 and the 45 of free play about 50. The expectation repeats
  // the float product, so the values can be compared exactly.
  EXPECT_EQ(Catalog().GetVehicleSpeed(u"engine.z4p"), 90.0f * 1.1111112f);
  // A prototype that belongs to no vehicle gets the fixed 15, without the factor.
  EXPECT_EQ(Catalog().GetVehicleSpeed(u"nothing.z4p"), 15.0f);
  gGame->SetFreeplay(true, 1);
  EXPECT_EQ(Catalog().GetVehicleSpeed(u"engine.z4p"), 45.0f * 1.1111112f);
  gGame->SetFreeplay(false, 0);
}

TEST_F(UnitCatalogTest, APersonnelUnitSpawnsTheEntryOfItsUpgradeLevel) {
  Tree();
  Catalog().Reload();
  const EUnit* ff = Catalog().FindUnitName(u"FIREFIGHTER");
  ECampaign& campaign = *ECampaign::GetInstance();
  struct Case {
    int level;
    const char* prototype;
    const char* alternative;
  };
  EXPECT_EQ(Catalog().FindPersonnelByPrototype(u"ff0.z4p"), ff);
  // At level 0 only the base entry names the unit; the level-2 prototypes are not searched.
  EXPECT_EQ(Catalog().FindPersonnelByPrototype(u"ff2b.z4p"), nullptr);
  // Levels only rise; a level without its own entry spawns the level-0 one.
  for (const Case& c : {Case{0, "ff0.z4p", ""}, Case{1, "ff0.z4p", ""}, Case{2, "ff2.z4p", "ff2b.z4p"},
                        Case{3, "ff0.z4p", ""}}) {
    campaign.SetUnitUpgradeLevel(u"FIREFIGHTER", c.level);
    EXPECT_EQ(N(Catalog().GetUnitPrototype(ff).prototype), c.prototype) << c.level;
    EXPECT_EQ(N(Catalog().GetUnitPrototype(ff).alternative), c.alternative) << c.level;
    // At level 2 the alternative names the unit too.
    if (c.level == 2) {
      EXPECT_EQ(Catalog().FindPersonnelByPrototype(u"ff2b.z4p"), ff);
      // The lookup follows the current level, so at level 2 the base prototype no longer leads to
      // the unit.
      EXPECT_EQ(Catalog().FindPersonnelByPrototype(u"ff0.z4p"), nullptr);
    }
  }
  // Free play outside the campaign: level 3 when the variant has it.
  gGame->SetFreeplay(true, 1);
  EXPECT_EQ(N(Catalog().GetUnitPrototype(ff).prototype), "ff3.z4p");
  gGame->SetFreeplay(false, 0);
  // A null unit and a unit without a current variant are both accepted: neither has an entry to
  // take a prototype from.
  EXPECT_EQ(N(Catalog().GetUnitPrototype(nullptr).prototype), "");
  EXPECT_EQ(N(Catalog().GetUnitPrototype(Catalog().FindUnitName(u"OFFICER")).prototype), "");
}

TEST_F(UnitCatalogTest, FreePlayAndSpecialMissionsTakeTheCataloguesUpgradeLevel) {
  Tree();
  // This unit has no free-play block, and its id contains a space. It lists entries for levels 2
  // and 3 so that its expected level can be told from its highest entry.
  Unit("Personnel/Police/Sharpshooter",
       "<unit id=\"SHARP SHOOTER\"><campaign><missions value=\"0 6 7\"><prototype name=\"ss0.z4p\"/>"
       "<prototypes><prototype name=\"ss2.z4p\" level=\"2\"/><prototype name=\"ss3.z4p\" level=\"3\"/>"
       "</prototypes></missions></campaign></unit>");
  // Mission 6 is an ordinary mission and 7 a special one; apart from their order they differ only
  // in that mark.
  Put("base/Specs/campaign.xml",
      "<?xml version=\"1.0\" ?>\n<campaign version=\"1\">\n<mission index=\"6\" order=\"0\" />\n"
      "<mission index=\"7\" order=\"1\" specialMission=\"1\" />\n</campaign>\n");
  ECampaign& campaign = *ECampaign::GetInstance();
  ASSERT_TRUE(campaign.LoadCampaign());
  Catalog().Reload();
  // The fixture's catalogue becomes the global one for this test. It is a member of the fixture,
  // so the pointer must be cleared before the fixture goes.
  gUnitCatalog = &Catalog();
  // Only FIREFIGHTER is raised in the campaign. An expected 1 and 0 therefore mean the campaign's
  // own levels, a 3 and 2 the catalogue's.
  campaign.SetUnitUpgradeLevel(u"FIREFIGHTER", 1);
  struct Case {
    const char* what;
    bool freeplay;
    int kind;
    int mission;
    int firefighter, sharpshooter, officer;
  };
  // Special missions and free play of kinds 0 and 1 take the catalogue's level, while kind 2
  // belongs to the campaign and keeps the campaign's. SHARP SHOOTER gives 2 although it lists an
  // entry for level 3, so the answer is not simply the highest entry.
  for (const Case& c :
       {Case{"no game kind", false, 0, -1, 1, 0, 0}, Case{"a campaign mission", false, 0, 6, 1, 0, 0},
        Case{"a special mission", false, 0, 7, 3, 2, 0}, Case{"free play", true, 0, -1, 3, 2, 0},
        Case{"a challenge", true, 1, -1, 3, 2, 0}, Case{"the campaign's free play", true, 2, -1, 1, 0, 0}}) {
    gGame->SetFreeplay(c.freeplay, c.kind);
    Mission()->SetIndex(c.mission);
    // Index -1 stands for no mission at all in this table, so the game gets a null mission instead
    // of one with that number.
    gGame->SetMission(c.mission >= 0 ? Mission() : nullptr);
    EXPECT_EQ(campaign.GetUnitUpgradeLevel(u"FIREFIGHTER"), c.firefighter) << c.what;
    EXPECT_EQ(campaign.GetUnitUpgradeLevel(u"sharp shooter"), c.sharpshooter) << c.what;
    EXPECT_EQ(campaign.GetUnitUpgradeLevel(u"OFFICER"), c.officer) << c.what << ": no level entries";
    EXPECT_EQ(campaign.GetUnitUpgradeLevel(u"NOBODY"), 0) << c.what;
  }
  // A free-play crew member finds its unit by the level-3 prototype it was spawned from.
  gGame->SetFreeplay(true, 0);
  gGame->SetMission(nullptr);
  EXPECT_EQ(Catalog().FindPersonnelByPrototype(u"ff3.z4p"), Catalog().FindUnitName(u"FIREFIGHTER"));
  gGame->SetFreeplay(false, 0);
  gUnitCatalog = nullptr;
}

TEST_F(UnitCatalogTest, AvailabilityAndUnlockFollowTheMissionAndTheScores) {
  Tree();
  Catalog().Reload();
  const EUnit* engine = Catalog().FindVehicle(u"ENGINE");
  EXPECT_FALSE(engine->IsVehicleAvailable());  // no running mission
  gGame->SetMission(Mission());
  struct Case {
    int mission;
    bool available;
  };
  // Mission 0 in the list makes the variant available everywhere it is current.
  for (const Case& c : {Case{-1, true}, Case{0, true}, Case{3, true}, Case{5, false}}) {
    Mission()->SetIndex(c.mission);
    EXPECT_EQ(engine->IsVehicleAvailable(), c.available) << c.mission;
  }
  // These questions take the mission as an argument. The loop left the running mission at 5, and 3
  // is still answered from its own block; 4 is in no block.
  EXPECT_TRUE(engine->IsVisibleInMission(3));
  EXPECT_FALSE(engine->IsVisibleInMission(5));
  EXPECT_TRUE(engine->IsOfferedInCampaignMission(3));
  EXPECT_FALSE(engine->IsOfferedInCampaignMission(4));
  Mission()->SetIndex(3);
  // No score for the mission yet: unlocked.
  EXPECT_TRUE(engine->IsVehicleUnlocked());
  EXPECT_TRUE(engine->IsUnlockedInCampaignMission(3));
  // A negative number is no campaign mission, so nothing counts as unlocked for it.
  EXPECT_FALSE(engine->IsUnlockedInCampaignMission(-1));
  // Free play outside the campaign: the orderable table decides.
  gGame->SetFreeplay(true, 1);
  EXPECT_FALSE(engine->IsVehicleAvailable());
  // The table is keyed by the prototype's name, not the unit's id. Having an entry is enough: even
  // the value 0 makes the vehicle available.
  gGame->GetOrderableUnits().Set(u"engine.z4p", 0);
  EXPECT_TRUE(engine->IsVehicleAvailable());
  // Available and unlocked are separate answers: here the vehicle can be ordered and yet does not
  // count as unlocked.
  EXPECT_FALSE(engine->IsVehicleUnlocked());
  gGame->SetFreeplay(false, 0);
  gGame->SetMission(nullptr);
}

TEST_F(UnitCatalogTest, DepartmentsByNameAndFolder) {
  Tree();
  Catalog().Reload();
  struct Case {
    const char16_t* name;
    int index;
  };
  // Names are matched regardless of case. Department 3 is called "THW" while its folder is "TEC/",
  // so the folder's name is not accepted as a department and gives -1.
  for (const Case& c : {Case{u"Fire Dept", 0}, Case{u"police", 1}, Case{u"AMBULANCE", 2}, Case{u"THW", 3},
                        Case{u"TEC", -1}, Case{u"", -1}})
    EXPECT_EQ(EUnitCatalog::GetDepartmentIndex(c.name), c.index);
  EXPECT_EQ(BLWString(EUnitCatalog::DepartmentFolder(3)), BLWString(u"TEC/"));
  const std::vector<EUnit*> police = Catalog().GetPersonnelOfDepartment(u"Police");
  ASSERT_EQ(police.size(), 1u);
  EXPECT_EQ(N(police[0]->name), "OFFICER");
  // An unknown department gives an empty list, so callers can loop over the result without a
  // check.
  EXPECT_TRUE(Catalog().GetPersonnelOfDepartment(u"nothing").empty());
}

TEST_F(UnitCatalogTest, TheBundledTreeLoadsWithoutAnError) {
  CopyTree(SourcePath("data/base/Units"), dir.File("base/Units"));
  CopyTree(SourcePath("data/base/Prototypes"), dir.File("base/Prototypes"));
  // The prototypes are scanned before the units are read, since a unit naming an unknown prototype
  // would be reported as "Prototype not found".
  EPrototypeManager::GetInstance()->Scan();
  // Only messages from the reload may count, so those of the prototype scan are removed first.
  console.printed.clear();
  Catalog().Reload();
  // Fragments of the error lines: "?Scan" and "?Load" cover files that could not be read or gave
  // no unit, the others bad references and wrong roots.
  for (const char* fault : {"?Scan", "?Load", "refers to unknown", "Prototype not found", "unit definition"})
    EXPECT_FALSE(console.Mentions(fault)) << console.All();
  const EUnit* engine = Catalog().FindVehicle(u"FIRE ENGINE");
  ASSERT_NE(engine, nullptr);
  const EVehicleVariant* v = engine->GetCurrentVariant();
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->personnel.size(), 1u);
  EXPECT_EQ(v->personnel[0].unit, Catalog().FindUnitName(u"FIREFIGHTER"));
  EXPECT_EQ(v->personnel[0].defaultcount, 2);
  EXPECT_EQ(v->space, 2);
  ASSERT_EQ(v->equipment.size(), 1u);
  // Here the prototype is looked up by its full path, the form the bundled files use.
  EXPECT_EQ(Catalog().FindPersonnelByPrototype(u"mod:Prototypes/Persons/Fire Department/firefighter.z4p"),
            Catalog().FindUnitName(u"FIREFIGHTER"));
  // The ambulance comes with a doctor and a stretcher team and has room for one patient.
  const EUnit* ambulance = Catalog().FindVehicle(u"AMBULANCE");
  ASSERT_NE(ambulance, nullptr);
  const EVehicleVariant* a = ambulance->GetCurrentVariant();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->personnel.size(), 2u);
  EXPECT_EQ(a->personnel[0].unit, Catalog().FindUnitName(u"DOCTOR"));
  EXPECT_EQ(a->personnel[1].unit, Catalog().FindUnitName(u"PARAMEDICS"));
  EXPECT_EQ(a->space, 2);
  EXPECT_EQ(a->loadspace, 1);
  EXPECT_EQ(Catalog().FindPersonnelByPrototype(u"mod:Prototypes/Persons/Ambulance/paramedics.z4p"),
            Catalog().FindUnitName(u"PARAMEDICS"));
}

// Free play orders every unit at its top level: the bundled fire engine's crew is then still a
// firefighter who puts out fires, with an extinguisher the engine carries.
TEST_F(UnitCatalogTest, InFreePlayTheBundledFireEnginesCrewFightsFires) {
  CopyTree(SourcePath("data/base/Units"), dir.File("base/Units"));
  CopyTree(SourcePath("data/base/Prototypes"), dir.File("base/Prototypes"));
  EPrototypeManager::GetInstance()->Scan();
  Catalog().Reload();
  // Kind 0 is free play outside the campaign, so the crew's prototypes come from the catalogue's
  // upgrade level and not from the campaign's.
  gGame->SetFreeplay(true, 0);
  const EUnit* engine = Catalog().FindVehicle(u"FIRE ENGINE");
  ASSERT_NE(engine, nullptr);
  const EVehicleVariant* v = engine->GetCurrentVariant();
  ASSERT_NE(v, nullptr);
  Prototype* vehicle = EPrototypeManager::GetInstance()->GetPrototype(v->prototype);
  ASSERT_NE(vehicle, nullptr);
  EXPECT_NE(vehicle->mFlags & OF_HAS_FIRE_EXTINGUISHER, 0);
  // An empty crew would let the loop below pass without checking anything.
  ASSERT_FALSE(v->personnel.empty());
  for (const auto& member : v->personnel) {
    const BLWString& name = Catalog().GetUnitPrototype(member.unit).prototype;
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(name);
    ASSERT_NE(prototype, nullptr) << N(name);
    for (const char* command : {"GetExtinguisher", "Extinguish"})
      EXPECT_NE(prototype->mCommands.Find(BLString(command)), nullptr) << N(name) << " " << command;
    // The way back must work as well: the prototype a member is spawned from has to lead to that
    // same unit.
    EXPECT_EQ(Catalog().FindPersonnelByPrototype(name), member.unit) << N(name);
  }
  gGame->SetFreeplay(false, 0);
}

// A mission of the campaign takes the variant listed for its own number: every bundled unit lists
// each mission of the bundled campaign, so that a mission started from it offers every department.
TEST_F(UnitCatalogTest, TheBundledTreeOffersEveryUnitInEachBundledCampaignMission) {
  CopyTree(SourcePath("data/base/Units"), dir.File("base/Units"));
  CopyTree(SourcePath("data/base/Prototypes"), dir.File("base/Prototypes"));
  EPrototypeManager::GetInstance()->Scan();
  Catalog().Reload();
  const std::string campaign = ReadFile(SourcePath("data/base/Specs/campaign.xml"));
  const std::regex index("<mission index=\"(-?[0-9]+)\"");
  // Starts with -1, so a mission without a campaign number is tested along with the numbered ones.
  std::vector<int> missions{-1};
  // The first group of each match is the number itself, with its sign if it has one.
  for (auto it = std::sregex_iterator(campaign.begin(), campaign.end(), index); it != std::sregex_iterator(); ++it)
    missions.push_back(std::stoi((*it)[1]));
  // If the pattern matched nothing, only the -1 would be left and the test would prove nothing
  // about the campaign.
  ASSERT_GT(missions.size(), 1u);
  ASSERT_FALSE(Catalog().GetVehicles().empty());
  gGame->SetMission(Mission());
  for (int mission : missions) {
    // Adds the mission's number to every failure inside the loop, since the expectations
    // themselves print only the unit.
    SCOPED_TRACE(mission);
    Mission()->SetIndex(mission);
    for (const auto& unit : Catalog().GetVehicles()) {
      EXPECT_NE(unit->GetCurrentVariant(), nullptr) << N(unit->name);
      EXPECT_TRUE(unit->IsVehicleAvailable()) << N(unit->name);
    }
    for (const auto& unit : Catalog().GetPersonnel()) EXPECT_TRUE(unit->IsPersonnelAvailable()) << N(unit->name);
  }
}

TEST(UnitXml, MissionNumbersSplitLikeACommandLine) {
  // Blanks and commas separate alike, and a run of them counts as one: ",," adds no number.
  EXPECT_EQ(unitxml::SplitMissions(u"1 2,3 ,, 4"), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(unitxml::SplitMissions(u""), std::vector<int>{});
  // A word that is not a number is not skipped but read as 0, so it puts mission 0 into the list.
  EXPECT_EQ(unitxml::SplitMissions(u"x 7"), (std::vector<int>{0, 7}));
}

}  // namespace
