/*
 * Tests the car accident event, which keeps hidden template cars in a pool and plays an accident
 * by copying one of them with its attachments. Reset gathers the templates by name, Start takes
 * one out of the pool and places the copies, and Update watches the copied car and the run's
 * persons until the run is solved or failed and the template goes back. The fixture builds the
 * scene by hand: actors belong to the scene and are found again by id or name. Saving, loading and
 * the matching of place names are covered at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "freeplay/efpcaraccident.h"
#include "freeplay/efpdestructionmarker.h"
#include "freeplay/efprestoremarkers.h"
#include "freeplay/fpincidents.h"
#include "tests/freeplay/incidentfixture.h"
#include "tests/freeplay/seededsetup.h"
#include "units/evehicle.h"
#include "world/object.h"

namespace {

// Adds builders for the named actors that the accident event looks for. They use EXPECT and not
// ASSERT, since gtest's ASSERT macros cannot be used in a function that returns a value.
class CarAccidentTest : public IncidentFixture {
 protected:
  // A car of the name at the point; with a driver name, the driver is trapped in it.
  EVehicle* Car(const char16_t* name, float x, float y, const char16_t* driver = nullptr) {
    auto* car = new EVehicle();
    EXPECT_NE(gScene->AddActor(car, false), nullptr);
    car->SetName(BLWString(name));
    car->SetParking(true);
    Place(car, VisVector_cl(x, y, 0.0f));
    if (driver != nullptr) {
      EPerson* person = PersonAt(u"Persons/Civil/man01.z4p", x, y);
      person->SetName(BLWString(driver));
      person->SetFlag(OF_HIDDEN);
      person->Hide();
      // The car refers to its trapped person by name, not by pointer or id. The name here must
      // therefore equal the one given to the person above, and the flag marks the car as occupied
      // by him.
      car->mEnclosedPerson = BLWString(driver);
      car->SetFlag(OF_PERSON_ENCLOSED);
    }
    return car;
  }
  Object* Thing(const char16_t* name, float x, float y) {
    auto* object = new Object();
    EXPECT_NE(gScene->AddActor(object, false), nullptr);
    object->SetName(BLWString(name));
    Place(object, VisVector_cl(x, y, 0.0f));
    return object;
  }
  EFPEventCarAccident* Accident() { return Event<EFPEventCarAccident>(u"EFPEventCarAccident"); }
  template <class TActor>
  static TActor* Named(const maptree<int32_t, TActor*>& map, const char16_t* name) {
    // Walks the map in its own order and returns the first exact match, case included, or null.
    // Copies carry names of their own, so a search for a copy does not hit its template.
    for (auto* n = map.First(); n != nullptr; n = map.Next(n))
      if (n->value != nullptr && n->value->GetWideName() == BLWString(name)) return n->value;
    return nullptr;
  }
  // Every vehicle and person leaves the scene: the next case starts on an empty town.
  // By id: a vehicle's removal takes its occupants with it.
  static void ClearTown() {
    // Collecting the ids first also keeps the walk away from maps that RemoveActor changes, and an
    // id whose actor has already gone with its vehicle is simply not found.
    std::vector<int32_t> ids;
    for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n)) ids.push_back(n->value->mID);
    for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) ids.push_back(n->value->mID);
    for (int32_t id : ids)
      if (EActor* actor = gScene->GetActor(id)) gScene->RemoveActor(actor);
  }
  std::vector<int> MarkerKinds() const {
    std::vector<int> kinds;
    for (int i = 0; i < freeplay->GetMarkerCount(); ++i) kinds.push_back(freeplay->GetMarker(i)->GetKind());
    return kinds;
  }
};

}  // namespace

// A car enters the pool when its name begins with ccar in any case and somebody is trapped in it.
// ccard and ccars names are attachments: they are hidden but not pooled, even with a driver. ccar2
// has no driver and xccar6 does not begin with the prefix, so both stay visible and unused.
TEST_F(CarAccidentTest, OnlyTrappedCcarVehiclesArePooledAndEveryPieceIsHidden) {
  struct Case {
    const char16_t* name;
    const char16_t* driver;
    bool pooled;
  };
  const Case cases[] = {
      {u"ccar1", u"driver1", true},   {u"CCAR4", u"driver4", true},   {u"ccar2", nullptr, false},
      {u"ccard3", u"driver3", false}, {u"ccars5", u"driver5", false}, {u"xccar6", u"driver6", false},
  };
  std::vector<EVehicle*> cars;
  for (const Case& c : cases)
    cars.push_back(Car(c.name, 2000.0f * static_cast<float>(cars.size() + 1), 0.0f, c.driver));
  Object* debris = Thing(u"ccard1", 2000.0f, 100.0f);
  EFPEventCarAccident* event = Accident();
  ASSERT_NE(event, nullptr);
  event->Reset();
  // The ids are listed in the order in which the cars were made, and the pool must have the same
  // order.
  std::vector<int> expected;
  for (size_t i = 0; i < cars.size(); ++i)
    if (cases[i].pooled) expected.push_back(cars[i]->mID);
  EXPECT_EQ(event->GetPool(), expected);
  for (size_t i = 0; i < cars.size(); ++i) {
    // Five letters tell an attachment from a template: ccard3 gives ccard, while ccar2 gives
    // ccar2. The comparison minds case, which is enough because the attachment names in the table
    // are in lower case.
    const BLWString head = BLWString(cases[i].name).Left(5);
    const bool piece = cases[i].pooled || head == BLWString(u"ccard") || head == BLWString(u"ccars");
    EXPECT_EQ(cars[i]->mHidden, piece) << BLWString(cases[i].name).ToNarrow().Text();
  }
  EXPECT_TRUE(debris->mHidden);
  EXPECT_FALSE(event->HasWaterTest());
}

// The digits after the prefix tie a set together: ccar4 takes ccars4 and ccard4. ccard4x belongs
// to no template here and must not be copied. The hidden originals stay as they are, and the
// copies get a leading underscore and an ending for their part: accident, enclosedperson, debris
// or copy.
TEST_F(CarAccidentTest, StartCopiesTheSetWithItsOwnAttachmentsOnly) {
  EVehicle* templ = Car(u"ccar4", 0.0f, 0.0f, u"driver4");
  EVehicle* smoker = Car(u"ccars4", 0.0f, 2000.0f, u"other4");
  Thing(u"ccard4", 0.0f, -2000.0f);
  Thing(u"ccard4x", 2000.0f, -2000.0f);
  EPerson* walker = PersonAt(u"Persons/Civil/man01.z4p", -2000.0f, 0.0f);
  walker->SetName(BLWString(u"ccard4"));
  EFPEventCarAccident* event = Accident();
  ASSERT_NE(event, nullptr);
  event->Reset();
  ASSERT_EQ(event->GetPool().size(), 1u);
  VisVector_cl at;
  ASSERT_EQ(event->Start(at, false), EFPEvent::kStarted);
  EXPECT_TRUE(event->IsRunning());
  EXPECT_FLOAT_EQ(at.x, 0.0f);
  // The template is out of the pool while its accident runs, so the same one cannot be used twice
  // at a time.
  EXPECT_TRUE(event->GetPool().empty());
  EXPECT_TRUE(templ->mHidden);
  EXPECT_TRUE(smoker->mHidden);

  EVehicle* car = Named(gScene->mVehicles, u"_ccar4accident");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(event->GetAccidentCar(), car->mID);
  EXPECT_EQ(event->GetTemplate(), templ->mID);
  EXPECT_FALSE(car->mHidden);
  EXPECT_TRUE(car->mIncidentVehicle);
  EPerson* trapped = car->GetEnclosedPerson();
  ASSERT_NE(trapped, nullptr);
  EXPECT_EQ(trapped->GetWideName(), BLWString(u"_driver4enclosedperson"));
  EXPECT_GT(trapped->GetState(), 0);
  // The trapped person and the copied walker both count as persons of the run, since its outcome
  // depends on their state.
  EXPECT_TRUE(event->IsRunPerson(trapped->mID));

  EVehicle* smoking = Named(gScene->mVehicles, u"_ccars4accident");
  ASSERT_NE(smoking, nullptr);
  EXPECT_TRUE(smoking->mSmoking);
  EXPECT_NE(Named(gScene->mObjects, u"_ccard4debris"), nullptr);
  EXPECT_EQ(Named(gScene->mObjects, u"_ccard4xdebris"), nullptr);
  EPerson* copy = Named(gScene->mPersons, u"_ccard4copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(event->IsRunPerson(copy->mID));
  // The smoking car's wreck marker, the debris' delete marker.
  std::vector<int> kinds = MarkerKinds();
  // Sorted because only the kinds matter here, not the order in which Start set the markers.
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<int>{MARKER_DELETE_OBJECT, MARKER_WRECK}));
  // One run at a time: nothing is left to choose.
  EXPECT_EQ(event->Start(at, false), EFPEvent::kNotStarted);
}

// The area is a square around the template, not a circle: the car at 590, 590 is about 834 away,
// farther than the one at 620, 0, and yet it blocks the start. Along one axis 590 still blocks and
// 620 does not.
TEST_F(CarAccidentTest, SomeoneWithinTheSafetySquareKeepsATemplateUnused) {
  struct Case {
    float dx, dy;
    bool starts;
  };
  const Case cases[] = {{590.0f, 0.0f, false},
                        {0.0f, -590.0f, false},
                        {590.0f, 590.0f, false},
                        {620.0f, 0.0f, true},
                        {0.0f, 700.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    Car(u"ccar1", 0.0f, 0.0f, u"d");
    // This name does not begin with ccar, so Reset neither pools nor hides the car and it stays a
    // real obstacle.
    Car(u"parked", c.dx, c.dy);
    EFPEventCarAccident* event = Accident();
    ASSERT_NE(event, nullptr);
    event->Reset();
    VisVector_cl at;
    EXPECT_EQ(event->Start(at, false) == EFPEvent::kStarted, c.starts);
    ClearTown();
    // A started run would block the next case, so each case gets a new EFreeplay. The event
    // pointer ends with the old one and is fetched again at the top of the loop.
    freeplay = std::make_unique<EFreeplay>();
    SetupSeeded(*freeplay, 0);
  }
}

// Solved when the rescue has towed the car away and nobody of the run is hurt;
// failed when somebody of the run died, and when the car went otherwise: it
// exploded (its trapped person removed with it, no dead person left) or
// something other than a carrier removed it.
TEST_F(CarAccidentTest, TheRunEndsByTheCarAndItsPersons) {
  enum CarFate { kStays, kTowed, kRemoved, kExploded };
  struct Case {
    const char* what;
    CarFate car;
    int passerState;  // the injured passer-by copied with the accident
    bool driverDies;
    int result;  // -1 still running, 0 failed, 1 solved
  };
  const Case cases[] = {
      {"all treated, car still standing", kStays, EPerson::PERSONSTATE_NORMAL, false, -1},
      {"car towed, passer-by still hurt", kTowed, EPerson::PERSONSTATE_INJURED, false, -1},
      {"car towed, nobody hurt", kTowed, EPerson::PERSONSTATE_NORMAL, false, 1},
      {"the driver died", kStays, EPerson::PERSONSTATE_NORMAL, true, 0},
      {"car removed without a tow, nobody hurt", kRemoved, EPerson::PERSONSTATE_NORMAL, false, 0},
      {"car removed without a tow, passer-by hurt", kRemoved, EPerson::PERSONSTATE_INJURED, false, 0},
      {"car exploded with its driver", kExploded, EPerson::PERSONSTATE_NORMAL, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EVehicle* templ = Car(u"ccar7", 0.0f, 0.0f, u"driver7");
    EPerson* passer = PersonAt(u"Persons/Civil/man01.z4p", 0.0f, -900.0f);
    // Named like an attachment of ccar7, so that Start copies him too and the run has a second
    // person besides the driver.
    passer->SetName(BLWString(u"ccard7"));
    EFPEventCarAccident* event = Accident();
    ASSERT_NE(event, nullptr);
    event->Reset();
    VisVector_cl at;
    ASSERT_EQ(event->Start(at, false), EFPEvent::kStarted);
    EVehicle* car = gScene->GetVehicle(event->GetAccidentCar());
    ASSERT_NE(car, nullptr);
    EPerson* trapped = car->GetEnclosedPerson();
    EPerson* copy = Named(gScene->mPersons, u"_ccard7copy");
    ASSERT_NE(trapped, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_GT(copy->GetState(), 0) << "the copy is hurt";
    // Start makes both persons hurt. Their states are set by hand before the first step, so that
    // the table alone decides who still needs help.
    copy->mState = c.passerState;
    trapped->mState = c.driverDies ? EPerson::PERSONSTATE_DEAD : EPerson::PERSONSTATE_NORMAL;
    event->Update();
    // Counted after the start, so that the accident's own markers do not mix with the one a
    // failure may add.
    const int markersBefore = freeplay->GetMarkerCount();
    if (c.car == kTowed) {
      // The tow truck loads the car, then takes it away.
      car->mCarrierID = templ->mID;
      event->Update();
      EXPECT_TRUE(event->IsRunning());
      gScene->RemoveActor(car);
    } else if (c.car == kRemoved) {
      gScene->RemoveActor(car);
    } else if (c.car == kExploded) {
      car->KillOccupants();
      car->mDestroyed = true;
    }
    event->Update();
    if (c.result == 0) {
      EXPECT_TRUE(event->IsRunning());  // the grace period first
      // A failure is not booked at once. A timer of 0 uses up the grace period, so that the next
      // step ends the run.
      event->SetTimer(0.0f);
      event->Update();
    }
    EXPECT_EQ(event->IsRunning(), c.result < 0);
    if (c.result >= 0) {
      // Solved or failed, the template returns to the pool and can be chosen for a later accident.
      EXPECT_EQ(event->GetPool(), std::vector<int>{templ->mID}) << "the template is back";
      EXPECT_EQ(event->GetAccidentCar(), -1);
    }
    if (c.result == 0) {
      // A failed run leaves a wreck marker only if the car is still in the scene, which is so when
      // the driver died or the car exploded. A removed car leaves nothing to mark. The new marker
      // is the last one, at index markersBefore.
      const bool wreck = c.car == kStays || c.car == kExploded;
      ASSERT_EQ(freeplay->GetMarkerCount(), markersBefore + (wreck ? 1 : 0));
      if (wreck) {
        EXPECT_EQ(freeplay->GetMarker(markersBefore)->GetKind(), MARKER_WRECK);
      }
    }
    ClearTown();
    freeplay = std::make_unique<EFreeplay>();
    SetupSeeded(*freeplay, 0);
  }
}

TEST_F(CarAccidentTest, ARunningAccidentSavesAndLoadsByteForByte) {
  Car(u"ccar9", 0.0f, 0.0f, u"driver9");
  // A second template, so that the pool still has an entry while the first accident runs and the
  // saved list is not empty.
  Car(u"ccar10", 5000.0f, 0.0f, u"driver10");
  EFPEventCarAccident* event = Accident();
  ASSERT_NE(event, nullptr);
  event->Reset();
  VisVector_cl at;
  ASSERT_EQ(event->Start(at, false), EFPEvent::kStarted);
  // Changed before saving, so that the loaded value must come from the block.
  event->mSafetyRadius = 750.0f;
  const std::string bytes = BlockOf(*event);

  EFPEventCarAccident copy;
  // Whatever Reset puts into the pool of the copy has to be replaced by the saved pool, or the
  // comparison below fails.
  copy.Reset();
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  EXPECT_EQ(copy.GetAccidentCar(), event->GetAccidentCar());
  EXPECT_EQ(copy.GetTemplate(), event->GetTemplate());
  EXPECT_EQ(copy.GetPool(), event->GetPool());
  EXPECT_FLOAT_EQ(copy.mSafetyRadius, 750.0f);
  EXPECT_EQ(BlockOf(copy), bytes);

  // Before its own block the event wrote the base block alone; such a stream still reads.
  const int older = static_cast<int>(EScene::kFreeplayCarAccidentBlockVersion) - 1;
  const std::string old = BlockOf(*event, older);
  EXPECT_LT(old.size(), bytes.size());
  EFPEventCarAccident fromOld;
  EXPECT_TRUE(ReadBlock(fromOld, old, older)) << console.All();
  // A block cut short fails.
  EFPEventCarAccident cut;
  EXPECT_FALSE(ReadBlock(cut, bytes.substr(0, bytes.size() - 6)));
}

TEST_F(CarAccidentTest, TheAccidentCarMarkerPutsARebuiltTemplateBackIntoItsPool) {
  EFPEventCarAccident* event = Accident();
  ASSERT_NE(event, nullptr);
  event->Reset();
  ASSERT_TRUE(event->GetPool().empty());
  // Adding the same id twice leaves one entry, so a template cannot get a double chance of being
  // chosen. The id is taken as given: this test puts no vehicle into the scene.
  event->AddTemplate(41);
  event->AddTemplate(41);
  EXPECT_EQ(event->GetPool(), std::vector<int>{41});
  EXPECT_NE(Event<EFPCarAccidentNoWater>(u"EFPCarAccidentNoWater"), nullptr);
  // The factory hands over ownership, hence the unique_ptr.
  std::unique_ptr<EFPEvent> pileUp(CreateCarAccidentEvent(u"EFPEventMassCarambolage"));
  ASSERT_NE(pileUp, nullptr);
  EXPECT_EQ(pileUp->GetTextId(), BLWString(u"ID_FREEPLAY_EVENT_MASS_CARAMBOLAGE"));
}

// The place names the incidents look up: the case of letters does not count, nothing else is
// folded, and a prefix longer than the name never matches.
TEST(IncidentPlaceNames, MatchIgnoringOnlyTheCaseOfLetters) {
  struct Case {
    const char16_t* name;
    const char* text;
    bool is;
    bool begins;
  };
  // A name that equals the text also begins with it, so no row has the first flag without the
  // second. An empty text begins any name but equals only the empty one. An accented letter and an
  // underscore are compared as they are.
  const Case cases[] = {
      {u"ccar1", "CCAR1", true, true},
      {u"CCard1", "ccard", false, true},
      {u"ccar1", "ccard", false, false},
      {u"shop", "shop", true, true},
      {u"sho", "shop", false, false},
      {u"", "shop", false, false},
      {u"bank", "", false, true},
      {u"", "", true, true},
      {u"\u00e9scapepath", "escapepath", false, false},
      {u"escape_path", "escapepath", false, false},
      {u"MOB", "mob", true, true},
      {u"mob2", "mob", false, true},
  };
  for (const Case& c : cases) {
    const BLWString name(c.name);
    EXPECT_EQ(FPNameIs(name, c.text), c.is) << name.ToNarrow().Text() << " / " << c.text;
    EXPECT_EQ(FPNameBegins(name, c.text), c.begins) << name.ToNarrow().Text() << " / " << c.text;
  }
}
