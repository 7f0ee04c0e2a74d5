// What an idle person does of its own accord: an unselected doctor walks to
// the nearest injured person once the mission counts injured persons, and
// leaves the ones it must not treat alone.
#include <gtest/gtest.h>

#include "actions/eactiontreatperson.h"
#include "actions/eactionturnto.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"

namespace {

constexpr const char16_t* kDoctor = u"mod:Prototypes/Persons/Ambulance/doctor.z4p";

class PersonInitiative : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    GetSceneLink().missionCounterValue = [](const char* name, int* value) {
      auto& counters = FakeMission::Get().counters;
      auto it = counters.find(name);
      if (it == counters.end()) return false;
      *value = it->second;
      return true;
    };
  }
  // Steps of the doctor alone until it queues its treatment; the steps taken.
  int StepsUntilTreatment(EPerson* doctor, int most) {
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
  doctor->mGapeTimer2 = 0.0f;
  const int steps = StepsUntilTreatment(doctor, 201);
  EXPECT_GT(steps, 0);
  EXPECT_LE(steps, 201);
  EXPECT_TRUE(doctor->HasAction(EActionTurnTo::kClassName));
}

TEST_F(PersonInitiative, NoOneIsChosenWhoIsTreatedArrestedAnAnimalOrTooFar) {
  FakeMission::Get().counters["Injured Persons"] = 1;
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
  EPerson* far = Person(kCivilian, VisVector_cl(1500, 0, 0));
  far->Injure(INJUREREASON_SHOT, false, -1);
  EPerson* standing = Person(kCivilian, VisVector_cl(0, -100, 0));
  (void)standing;
  EXPECT_EQ(doctor->FindInjuredToTreat(false), nullptr);
  EPerson* treated = Person(kCivilian, VisVector_cl(200, 200, 0));
  treated->Injure(INJUREREASON_SHOT, false, -1);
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
  if (!doctor->IsSelected()) GTEST_SKIP() << "selection needs the game's player";
  EXPECT_EQ(StepsUntilTreatment(doctor, 250), -1);
}

}  // namespace
