// The ambulance crew's bundled commands: "Heal" and "Treat" send the doctor to an injured person to
// treat him, "Pickup" sends the stretcher team to lift him and, with him on the stretcher, into a
// vehicle with room for him.
#include <gtest/gtest.h>

#include <string>

#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "actions/eactionenterhouse.h"
#include "actions/eactionliftperson.h"
#include "actions/eactionputincar.h"
#include "actions/eactiontreatperson.h"
#include "tests/Scripting/scriptworld.h"
#include "tests/support/files.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/eopenhouse.h"
#include "world/escene.h"

namespace {

// Loads the three command scripts from the data directory and drives their commands from C++ with
// a small cast of persons and one ambulance. CheckTarget shows which targets a script accepts, and
// PushActions fills the caller's action list, which the tests inspect without ever letting the
// actions run. What an action would have changed, such as who carries whom, is therefore written
// into the persons' fields by hand. The commands depend on the processes started in SetUp, so the
// scheduler has to last until the end of a test.
class CrewCommandsTest : public ScriptWorldFixture {
 protected:
  void SetUp() override {
    ScriptWorldFixture::SetUp();
    if (HasFatalFailure()) return;
    for (const char* name : {"Heal", "Treat", "Pickup"}) {
      const std::string text = ReadFile(SourcePath(std::string("data/base/Scripts/Game/Command/") + name + ".script"));
      // An unreadable or empty file is reported here under its name, before it could show up as a
      // puzzling failure to start.
      ASSERT_FALSE(text.empty()) << name;
      ASSERT_GT(Start(std::string(name) + ".script", text), 0) << name << "\n" << console.All();
    }
    // Doctor and team are plain persons with no role set, so the tests say which targets a command
    // takes and not who may give it.
    doctor = Add(new EPerson(), u"Doctor");
    team = Add(new EPerson(), u"Team");
    patient = Add(new EPerson(), u"Patient");
    patient->mState = EPerson::PERSONSTATE_INJURED;
    healthy = Add(new EPerson(), u"Healthy");
    ambulance = Add(new EVehicle(), u"Ambulance");
  }
  void TearDown() override {
    // The processes own the commands, so they end before the manager is destroyed. The inherited
    // pointer is cleared because its object is gone.
    Scriptscheduler::Destroy();
    scheduler = nullptr;
    ScriptWorldFixture::TearDown();
    GameCommandManager::Destroy();
  }
  static GameCommand* Find(const char* name) {
    GameCommandManager* commands = GameCommandManager::GetExisting();
    return commands != nullptr ? commands->FindCommand(BLString(name)) : nullptr;
  }
  // Looks at the last action only, since a script may queue others, such as the way there, before
  // the one that matters. An empty list gives false.
  template <class T>
  static bool EndsWith(EGenericObject* object) {
    const auto* tail = object->GetActionList()->GetActions().GetTail();
    return tail != nullptr && dynamic_cast<T*>(tail->value) != nullptr;
  }

  EPerson* doctor = nullptr;
  EPerson* team = nullptr;
  EPerson* patient = nullptr;
  EPerson* healthy = nullptr;
  EVehicle* ambulance = nullptr;
};

TEST_F(CrewCommandsTest, TheDoctorsTreatmentsTakeOnlyAnInjuredLivingPersonUncarried) {
  for (const char* name : {"Heal", "Treat"}) {
    SCOPED_TRACE(name);
    GameCommand* command = Find(name);
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->CheckTarget(doctor, patient, -1));
    EXPECT_FALSE(command->CheckTarget(doctor, healthy, -1)) << "not injured";
    EXPECT_FALSE(command->CheckTarget(doctor, doctor, -1)) << "himself";
    EXPECT_FALSE(command->CheckTarget(doctor, ambulance, -1)) << "a vehicle";
    EXPECT_FALSE(command->CheckTarget(doctor, nullptr, -1));
    // Each case changes one field and puts it back, so the next case, and the second command in
    // the loop, starts again with an injured patient whom nobody carries.
    patient->mState = EPerson::PERSONSTATE_DEAD;
    EXPECT_FALSE(command->CheckTarget(doctor, patient, -1)) << "dead";
    patient->mState = EPerson::PERSONSTATE_INJURED;
    // Setting the patient's side of the link is enough for the refusal; the team's
    // mCarriedPersonID stays as it was. -1 means that nobody carries him.
    patient->mCarrierID = team->mID;
    EXPECT_FALSE(command->CheckTarget(doctor, patient, -1)) << "on the stretcher";
    patient->mCarrierID = -1;
  }
}

TEST_F(CrewCommandsTest, HealTreatsToTheFullAndTreatOnlyStabilizes) {
  struct Case {
    const char* command;
    bool stabilize;
  };
  for (const Case& c : {Case{"Heal", false}, Case{"Treat", true}}) {
    SCOPED_TRACE(c.command);
    // Both cases share the doctor, so his list is emptied first and the tail can only come from
    // this case's command.
    doctor->ClearActions();
    Find(c.command)->PushActions(doctor, patient, -1);
    ASSERT_TRUE(EndsWith<EActionTreatPerson>(doctor)) << console.All();
    // The assertion above has established the tail's type, so a static_cast is enough.
    const auto* treat = static_cast<EActionTreatPerson*>(doctor->GetActionList()->GetActions().GetTail()->value);
    EXPECT_EQ(treat->mJustStabilize, c.stabilize);
    EXPECT_EQ(treat->mTargetId, patient->mID);
  }
}

// A patient inside an open house is reached through its entrance: the unit enters the house first.
TEST_F(CrewCommandsTest, APatientInsideAnOpenHouseIsReachedThroughItsEntrance) {
  auto* shop = Add(new EOpenHouse(), u"shop");
  // Being inside is expressed by the house's ID on the person alone; the patient is not moved.
  patient->mEnteredHouseID = shop->mID;
  for (const char* name : {"Heal", "Pickup"}) {
    SCOPED_TRACE(name);
    // Each command gets its own caller, so the house ID given to the doctor in the first round
    // does not affect the team in the second.
    EPerson* caller = std::string(name) == "Heal" ? doctor : team;
    Find(name)->PushActions(caller, patient, -1);
    bool enters = false;
    // The whole list is searched, as entering comes before the treatment or the lifting and is not
    // the tail.
    for (auto* n = caller->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      enters = enters || dynamic_cast<EActionEnterHouse*>(n->value) != nullptr;
    EXPECT_TRUE(enters) << console.All();
    // Already inside: straight to the patient.
    caller->ClearActions();
    // Caller and patient now carry the same house ID, which is the case without a way in.
    caller->mEnteredHouseID = shop->mID;
    Find(name)->PushActions(caller, patient, -1);
    for (auto* n = caller->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      EXPECT_EQ(dynamic_cast<EActionEnterHouse*>(n->value), nullptr);
  }
}

TEST_F(CrewCommandsTest, PickupLiftsAnInjuredPersonThenPutsHimIntoAVehicleWithRoom) {
  GameCommand* pickup = Find("Pickup");
  ASSERT_NE(pickup, nullptr);
  // Room for exactly one patient, the least that lets the ambulance be accepted later.
  ambulance->SetMaxTransports(1, false);
  // An empty stretcher: the injured person, no vehicle.
  EXPECT_TRUE(pickup->CheckTarget(team, patient, -1));
  EXPECT_FALSE(pickup->CheckTarget(team, healthy, -1));
  EXPECT_FALSE(pickup->CheckTarget(team, ambulance, -1)) << "nobody on the stretcher";
  pickup->PushActions(team, patient, -1);
  EXPECT_TRUE(EndsWith<EActionLiftPerson>(team)) << console.All();
  // With the patient on the stretcher: the vehicle with room, no other person.
  team->ClearActions();
  // The lifting was queued but never carried out, so both sides of the link are set here as the
  // finished action would leave them.
  team->mCarriedPersonID = patient->mID;
  patient->mCarrierID = team->mID;
  // The same ambulance was refused above; the only change is that the team now carries someone.
  EXPECT_TRUE(pickup->CheckTarget(team, ambulance, -1));
  EXPECT_FALSE(pickup->CheckTarget(team, healthy, -1)) << "the stretcher is taken";
  pickup->PushActions(team, ambulance, -1);
  EXPECT_TRUE(EndsWith<EActionPutInCar>(team)) << console.All();
  // The queued action has not put anybody into the ambulance, so the refusal below comes from the
  // capacity of 0 and not from a taken place.
  ambulance->SetMaxTransports(0, false);
  EXPECT_FALSE(pickup->CheckTarget(team, ambulance, -1)) << "no room";
}

}  // namespace
