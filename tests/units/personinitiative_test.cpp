// What an idle person does of its own accord: an unselected doctor walks to
// the nearest injured person once the mission counts injured persons, also
// with equipment, and leaves the ones it must not treat alone or that lie in
// a fire's heat; a squad vehicle is repaired on its own only above a tenth
// of its energy.
#include <gtest/gtest.h>

#include "actions/eactiontreatperson.h"
#include "actions/eactionturnto.h"
#include "tests/units/personfixture.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/escene.h"

namespace {

// Checks what a person does without an order, in two ways. Some tests step a doctor with Update
// until a treatment appears in its action list; others ask FindInjuredToTreat or
// FindVehicleToRepair directly whom or what it would choose. The stepped tests depend on the
// mission counter "Injured Persons", which the fixture serves from the fake mission's table.
constexpr const char16_t* kDoctor = u"mod:Prototypes/Persons/Ambulance/doctor.z4p";

class PersonInitiative : public PersonFixture {
 protected:
  // Runs the mission and connects the counter query to the fake mission, so that a test steers the
  // doctor by writing to the counters map.
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    GetSceneLink().missionCounterValue = [](const char* name, int* value) {
      auto& counters = FakeMission::Get().counters;
      // Looked up with find, since operator[] would create the counter as a side effect. A missing
      // counter answers false and leaves value untouched.
      auto it = counters.find(name);
      if (it == counters.end()) return false;
      *value = it->second;
      return true;
    };
  }
  // Steps of the doctor alone until it queues its treatment; the steps taken.
  int StepsUntilTreatment(EPerson* doctor, int most) {
    // Only the doctor is updated, so the injured person's condition doesn't move on while the
    // steps are counted. Counting starts at 1, and -1 means that no treatment was queued within
    // the limit.
    for (int step = 1; step <= most; ++step) {
      doctor->Update();
      if (doctor->HasAction(EActionTreatPerson::kClassName)) return step;
    }
    return -1;
  }
};

TEST_F(PersonInitiative, ADoctorQueuesTheTreatmentOfAnInjuredPersonWithin201Steps) {
  EPerson* doctor = Person(kDoctor, VisVector_cl(0, 0, 0));
  ASSERT_TRUE(doctor->IsDoctor());
  doctor->StartIdleAnimation();  // standing idle, as after its last order
  EPerson* injured = Person(kCivilian, VisVector_cl(600, 0, 0));
  injured->Injure(INJUREREASON_SHOT, false, -1);
  ASSERT_TRUE(injured->IsInjured());
  // No injured persons counted: the doctor stays.
  EXPECT_EQ(StepsUntilTreatment(doctor, 250), -1);
  FakeMission::Get().counters["Injured Persons"] = 1;
  // The 250 steps above may have left this timer at any value; zero gives the second count a known
  // start.
  doctor->mGapeTimer2 = 0.0f;
  const int steps = StepsUntilTreatment(doctor, 201);
  // Needed beside the upper bound, because the -1 for no treatment would also pass as at most 201.
  EXPECT_GT(steps, 0);
  EXPECT_LE(steps, 201);
  EXPECT_TRUE(doctor->HasAction(EActionTurnTo::kClassName));
}

TEST_F(PersonInitiative, NoOneIsChosenWhoIsTreatedArrestedAnAnimalOrTooFar) {
  FakeMission::Get().counters["Injured Persons"] = 1;
  // The doctor stands at the origin and the first three candidates 100 units away, each injured
  // but ruled out for one reason. If one of those reasons were ignored, that person would be the
  // nearest and would be returned instead of null.
  EPerson* doctor = Person(kDoctor, VisVector_cl(0, 0, 0));
  EPerson* healed = Person(kCivilian, VisVector_cl(100, 0, 0));
  healed->Injure(INJUREREASON_SHOT, false, -1);
  healed->mHealing = true;
  EPerson* arrested = Person(kCivilian, VisVector_cl(0, 100, 0));
  arrested->Injure(INJUREREASON_SHOT, false, -1);
  arrested->mArrested = true;
  EPerson* animal = Person(kCivilian, VisVector_cl(-100, 0, 0));
  animal->SetRole(ROLE_ANIMAL, false);
  animal->Injure(INJUREREASON_SHOT, false, -1);
  // Injured and otherwise fit for treatment, so its distance of 1500 alone keeps it from being
  // chosen.
  EPerson* far = Person(kCivilian, VisVector_cl(1500, 0, 0));
  far->Injure(INJUREREASON_SHOT, false, -1);
  // Never injured, which shows that being near is not enough.
  EPerson* standing = Person(kCivilian, VisVector_cl(0, -100, 0));
  (void)standing;
  EXPECT_EQ(doctor->FindInjuredToTreat(false), nullptr);
  EPerson* treated = Person(kCivilian, VisVector_cl(200, 200, 0));
  treated->Injure(INJUREREASON_SHOT, false, -1);
  // Someone already being treated is skipped when the argument is true and accepted when it is
  // false, so the same person gives null in one call and a match in the next.
  treated->mTreated = true;
  EXPECT_EQ(doctor->FindInjuredToTreat(true), nullptr);
  EXPECT_EQ(doctor->FindInjuredToTreat(false), treated);
  // The nearest of two.
  EPerson* nearer = Person(kCivilian, VisVector_cl(150, 0, 0));
  nearer->Injure(INJUREREASON_SHOT, false, -1);
  EXPECT_EQ(doctor->FindInjuredToTreat(false), nearer);
}

TEST_F(PersonInitiative, ASelectedDoctorWaitsForItsOrders) {
  FakeMission::Get().counters["Injured Persons"] = 1;
  EPerson* doctor = Person(kDoctor, VisVector_cl(0, 0, 0));
  EPerson* injured = Person(kCivilian, VisVector_cl(300, 0, 0));
  injured->Injure(INJUREREASON_SHOT, false, -1);
  doctor->StartIdleAnimation();
  doctor->Select();
  // The result would mean nothing for a doctor that could not be selected, so the test is reported
  // as skipped, not as failed.
  if (!doctor->IsSelected()) GTEST_SKIP() << "selection needs the game's player";
  EXPECT_EQ(StepsUntilTreatment(doctor, 250), -1);
}

TEST_F(PersonInitiative, AnInjuredPersonInTheHeatOfAFireIsPassedOver) {
  FakeMission::Run();
  FakeMission::Get().counters["Injured Persons"] = 1;
  EPerson* doctor = Person(kDoctor, VisVector_cl(0, 0, 0));
  ASSERT_NE(doctor->GetFireObject(), nullptr) << "a person in a game has its own fire";
  EPerson* beside = Person(kCivilian, VisVector_cl(200, 0, 0));
  beside->Injure(INJUREREASON_SHOT, false, -1);
  EPerson* away = Person(kCivilian, VisVector_cl(-400, 0, 0));
  away->Injure(INJUREREASON_SHOT, false, -1);
  // Checked before the fire exists: at 200 units this person is nearer than the one at 400, so the
  // change of choice below is due to the fire.
  EXPECT_EQ(doctor->FindInjuredToTreat(false), beside);
  // A fire without an owner, burning beside the nearer one.
  EFireObject* fire = gScene->CreateFireObject(false);
  ASSERT_NE(fire, nullptr);
  fire->SetOuterRadius(300.0f);
  fire->SetInnerRadius(50.0f);
  // The fire stands 50 units from the nearer person, well within its outer radius of 300, and 650
  // units from the other, well outside it.
  fire->SetPosition(VisVector_cl(250, 0, 0), VisMatrix3x3_cl());
  fire->Burn();
  ASSERT_TRUE(fire->IsFireBurning());
  // Set after Burn, so that the heat is there at once without stepping the fire.
  fire->mTemperature = 500.0f;
  EXPECT_GT(doctor->GetFireHeatAt(beside->mPosition), 0.0f);
  EXPECT_EQ(doctor->GetFireHeatAt(away->mPosition), 0.0f);
  // The farther person is chosen as soon as there is heat at the nearer one; a fire nearby changes
  // the choice but doesn't stop the search.
  EXPECT_EQ(doctor->FindInjuredToTreat(false), away);
}

TEST_F(PersonInitiative, ADoctorWithEquipmentStillTreatsOnItsOwn) {
  FakeMission::Get().counters["Injured Persons"] = 1;
  EPerson* doctor = Person(kDoctor, VisVector_cl(0, 0, 0));
  // Something in the hand must not hold the doctor back: the same limit of 201 steps applies as
  // without equipment.
  doctor->SetEquipment(EQUIP_KOVRAK_CASE);
  doctor->StartIdleAnimation();
  EPerson* injured = Person(kCivilian, VisVector_cl(300, 0, 0));
  injured->Injure(INJUREREASON_SHOT, false, -1);
  const int steps = StepsUntilTreatment(doctor, 201);
  EXPECT_GT(steps, 0);
  EXPECT_LE(steps, 201);
}

TEST_F(PersonInitiative, ASquadVehicleIsRepairedOnItsOwnOnlyAbove10PercentOfItsEnergy) {
  EPerson* engineer = Person(kFirefighter, VisVector_cl(0, 0, 0));
  EGenericObject* object = Create(u"mod:Prototypes/Vehicles/Ambulance/rtw.z4p", VisVector_cl(400, 0, 0));
  // The type is checked before the static_cast below, which does no check of its own.
  ASSERT_TRUE(object != nullptr && object->mType == ACTOR_VEHICLE);
  auto* vehicle = static_cast<EVehicle*>(object);
  // A precondition: the test is about squad vehicles, so a civil one would make the cases
  // meaningless.
  ASSERT_FALSE(vehicle->IsCivil());
  struct Case {
    float share;
    bool repaired;
  };
  // An intact vehicle needs no repair, half energy does, 0.11 is just above the tenth and still
  // accepted, and 0.05 is below it and left alone.
  for (const Case& c : {Case{1.0f, false}, Case{0.5f, true}, Case{0.11f, true}, Case{0.05f, false}}) {
    SCOPED_TRACE(c.share);
    // Taken as a share of the vehicle's own maximum, so the cases hold whatever energy the
    // prototype has.
    vehicle->mEnergy = c.share * vehicle->mMaxEnergy;
    EXPECT_EQ(engineer->FindVehicleToRepair(), c.repaired ? vehicle : nullptr);
  }
}

}  // namespace
