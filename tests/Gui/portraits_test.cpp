// The portrait table: the first entry of a prototype wins (any case), an entry of only a
// prototype and a text, elements without a prototype skipped, the bundled file, a damaged file,
// the pictures the screens name for each bundled unit and equipment item, the pictures and texts of
// the bundled awards, and the loading screen's and result screen's pictures.
#include "Gui/unitportraits.h"

#include <gtest/gtest.h>

#include <vector>

#include "Game/eawardlist.h"
#include "Game/ecampaign.h"
#include "Game/eunit.h"
#include "Game/eunitcatalog.h"
#include "Gui/cvi3loadingscreen.h"
#include "Gui/missionresultrows.h"
#include "baselib/filesystem/blfilesystem.h"
#include "app/stringsmetalist.h"
#include "baselib/xml/xmldocument.h"
#include "world/eprototypemanager.h"
#include "tests/Gui/guifixture.h"
#include "tests/support/narrow.h"

namespace {

class PortraitsTest : public GuiTest {};

TEST_F(PortraitsTest, TheFirstEntryOfAPrototypeWins) {
  XmlDocument document;
  document.Parse(u"<portraits><portrait prototype=\"Car\" text=\"FIRST\"/><portrait text=\"SKIPPED\"/>"
                 u"<portrait prototype=\"CAR\" text=\"SECOND\"/><portrait prototype=\"Dog\" unit=\"HOUND\"/>"
                 u"<portrait prototype=\"Bare\"/></portraits>");
  UnitPortraits table;
  table.ReadPortraits(document);
  EXPECT_EQ(table.GetCount(), 3);
  struct Case {
    const char16_t* prototype;
    const char* nameId;
  } const cases[] = {{u"car", "ID_PORTRAIT_FIRST"}, {u"Car", "ID_PORTRAIT_FIRST"}, {u"dog", "ID_PORTRAIT_HOUND"},
                     {u"Bare", ""}};
  for (const Case& c : cases) {
    const UnitPortrait* p = table.GetPortrait(BLWString(c.prototype));
    ASSERT_NE(p, nullptr) << Narrow(BLWString(c.prototype));
    EXPECT_EQ(Narrow(p->nameId), c.nameId);
    EXPECT_EQ(p->portrait, nullptr);
    EXPECT_EQ(p->portrait2, nullptr);
    EXPECT_TRUE(p->tooltipId.IsEmpty());
  }
  EXPECT_EQ(table.GetPortrait(BLWString(u"SKIPPED")), nullptr);
}

TEST_F(PortraitsTest, TheBundledTableAndADamagedFile) {
  UnitPortraits table;
  table.LoadPortraits();
  EXPECT_GE(table.GetCount(), 4) << console.All();
  EXPECT_NE(table.GetPortrait(BLWString(u"mod:Prototypes/Vehicles/Ambulance/rtw.z4p")), nullptr);
  EXPECT_NE(table.GetMaleIcon(), nullptr);
  EXPECT_NE(table.GetFemaleIcon(), nullptr);
  for (const char* bad : {"<portraits><portrait prototype=\"A\"", "", "not xml at all <<"}) {
    Put("save/bad.xml", bad);
    console.printed.clear();
    table.LoadPortraits("save:bad.xml");
    EXPECT_EQ(table.GetCount(), 0) << bad;
    EXPECT_TRUE(console.Mentions("?UnitPortraits")) << console.All();
    // The civilian icons load in any case.
    EXPECT_NE(table.GetMaleIcon(), nullptr);
  }
}

// The browsers, the squad menu, the crew buttons and the info bar's seats name a unit's pictures
// from its folder and, for personnel, from its portrait's own name, the vehicle information window
// an equipment item's icons from the item: each bundled unit and item has them all.
TEST_F(PortraitsTest, EveryPictureTheScreensNameForABundledUnitExists) {
  EPrototypeManager::GetInstance()->Scan();
  EUnitCatalog catalog;
  catalog.ScanUnits();
  EUnitCatalog* previous = gUnitCatalog;
  gUnitCatalog = &catalog;
  UnitPortraits table;
  table.LoadPortraits();
  BLFileSystem* files = BLFileSystem::GetExisting();
  ASSERT_NE(files, nullptr);
  std::vector<BLWString> names;
  for (const auto& unit : catalog.GetVehicles()) {
    for (const char16_t* state : {u"on", u"ov", u"cl", u"dis"})
      names.push_back(BLWString::Printf(u"%sbrowser_%s.dds", unit->folder.c_str(), state));
    for (const char16_t* state : {u"on", u"ov", u"cl"})
      names.push_back(BLWString::Printf(u"%sicon_%s.dds", unit->folder.c_str(), state));
  }
  int named = 0;
  for (const auto& unit : catalog.GetPersonnel()) {
    const UnitPortrait* portrait = table.GetPortrait(catalog.GetUnitPrototype(unit.get()).prototype);
    ASSERT_NE(portrait, nullptr) << Narrow(unit->name);
    EXPECT_NE(portrait->portrait, nullptr) << Narrow(unit->name);
    if (portrait->name.IsEmpty()) continue;
    ++named;
    const char16_t* folder = portrait->unitFolder.c_str();
    const char16_t* name = portrait->name.c_str();
    for (const char16_t* state : {u"on", u"ov", u"cl", u"dis"})
      names.push_back(BLWString::Printf(u"%sbrowser_%s_%s.dds", folder, name, state));
    for (const char16_t* state : {u"on", u"ov", u"cl"}) {
      names.push_back(BLWString::Printf(u"%sicon_%s_%s.dds", folder, name, state));
      names.push_back(BLWString::Printf(u"%sportr_%s_%s.dds", folder, name, state));
    }
  }
  // The vehicle information window's equipment buttons: the item's icon in three states.
  for (const auto& item : catalog.GetEquipment()) {
    EXPECT_FALSE(item->texts.icon.IsEmpty()) << Narrow(item->name);
    for (const char16_t* suffix : {u".dds", u"_active.dds", u"_down.dds"})
      names.push_back(item->texts.icon + suffix);
  }
  EXPECT_GT(named, 0);
  EXPECT_FALSE(catalog.GetVehicles().empty());
  EXPECT_FALSE(catalog.GetEquipment().empty());
  for (const BLWString& name : names) EXPECT_TRUE(files->Exists(name)) << Narrow(name);
  gUnitCatalog = previous;
  EPrototypeManager::Destroy();
}

// The trophy window and the result screens show an award's picture and text: each award of the
// bundled file, the special award among them, has both.
TEST_F(PortraitsTest, EveryPictureAndTextTheBundledAwardsNameExists) {
  EAwardList awards;
  ASSERT_TRUE(awards.Load()) << console.All();
  ASSERT_NE(awards.GetSpecialAward(), nullptr);
  std::vector<const EAward*> named{awards.GetSpecialAward()};
  for (int i = 0; i < awards.GetCount(); ++i) named.push_back(awards.GetAward(i));
  EXPECT_GT(named.size(), 1u);
  BLFileSystem* files = BLFileSystem::GetExisting();
  ASSERT_NE(files, nullptr);
  for (const EAward* award : named) {
    ASSERT_NE(award, nullptr);
    EXPECT_FALSE(award->image.IsEmpty()) << award->id.Text();
    EXPECT_TRUE(files->Exists(award->image)) << award->id.Text() << ": " << Narrow(award->image);
    EXPECT_FALSE(award->text.IsEmpty()) << award->id.Text();
    // A text the tables lack comes back as its id.
    EXPECT_NE(StringsMetaList::GetInstance()->GetString(award->text.Text()), award->text)
        << award->id.Text() << ": " << Narrow(award->text);
  }
}

// The loading screen shows a picture for every mission of the bundled campaign and for every kind
// of game; the result screen a medal for every award category and a mark for every rating.
TEST_F(PortraitsTest, EveryPictureTheLoadingAndResultScreensNameExists) {
  ECampaign* campaign = ECampaign::GetInstance();
  ASSERT_TRUE(campaign->LoadCampaign()) << console.All();
  ASSERT_GT(campaign->GetEntryCount(), 0);
  const int tutorial = campaign->GetTutorialMission(), final = campaign->GetFinalMissionIndex(),
            special = campaign->CountSpecialMissions();
  std::vector<BLWString> names;
  for (int i = 0; i < campaign->GetEntryCount(); ++i)
    names.push_back(CVi3LoadingScreen::BackgroundFor(campaign->GetEntry(i)->index, 2, tutorial, final, special));
  // Each kind of game without a mission of its own.
  for (int kind = 0; kind <= 4; ++kind) names.push_back(CVi3LoadingScreen::BackgroundFor(-1, kind, -1, 0, 0));
  for (int category = 1; category <= 6; ++category) {
    const missionresult::Medal* medal = missionresult::FindMedal(category);
    ASSERT_NE(medal, nullptr) << category;
    names.push_back(BLWString(medal->bitmap));
  }
  for (float rating : {0.0f, 0.5f, 1.0f}) names.push_back(missionresult::MakeRatingBar(rating, 100.0f).mark);
  BLFileSystem* files = BLFileSystem::GetExisting();
  ASSERT_NE(files, nullptr);
  for (const BLWString& name : names) {
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_TRUE(files->Exists(name)) << Narrow(name);
  }
}

}  // namespace
