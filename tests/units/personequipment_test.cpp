// A person's equipment: the model of every value in the hands, the hose's
// model chosen only when the value changes, values without a model, the hand
// points of a person without a model, and where the piece sits in the hands.
#include <gtest/gtest.h>

#include <string>

#include <cstring>
#include <vector>

#include "engine/math/vismath.h"
#include "engine/model/visanimation.h"
#include "engine/model/visbone.h"
#include "engine/model/vismodel.h"
#include "engine/model/visposecache.h"
#include "engine/scene/visbaseentity.h"
#include "tests/units/personfixture.h"
#include "world/efirehose.h"
#include "world/escene.h"

namespace {

class PersonEquipment : public PersonFixture {
 protected:
  // The file of the equipment entity's model without its folder, lower case; empty without one.
  static std::string HeldModel(const EPerson* person) {
    if (person->mEquipmentEntity == nullptr || person->mEquipmentEntity->GetModel() == nullptr) return "";
    std::string file = person->mEquipmentEntity->GetModel()->GetModelFileName();
    const size_t slash = file.find_last_of('/');
    if (slash != std::string::npos) file = file.substr(slash + 1);
    for (char& c : file)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return file;
  }
};

TEST_F(PersonEquipment, EveryValueHoldsItsModelAndTheOthersNone) {
  struct Case {
    int value;
    const char* model;  // lower case; empty for none
  };
  const Case cases[] = {
      {EQUIP_FIRE_EXTINGUISHER, "fireextinguisher.v3o"},
      {EQUIP_SHEARS, "jawsoflife.v3o"},
      {EQUIP_CHAINSAW, "chainsaw.v3o"},
      {EQUIP_JUMPPAD, "jumppad01.v3o"},
      {EQUIP_ROADBLOCK, "roadblock.v3o"},
      {EQUIP_FLASHGRENADE, "flashgrenade.v3o"},
      {EQUIP_PISTOL, "gun.v3o"},
      {EQUIP_RIFLE, "rifle.v3o"},
      {EQUIP_FIREHOSE, "firehose01.v3o"},
      {EQUIP_FIREAXE, "fireaxe.v3o"},
      {EQUIP_KOVRAK_CASE, "kvcase.v3o"},
      {EQUIP_STARTERFLAG, "starterflag.v3o"},
      {EQUIP_REDIRECTSIGN, "scoop.v3o"},
      {EQUIP_THW_CASE, "thwbag.v3o"},
      {EQUIP_MEGAPHONE, "megaphone.v3o"},
      {EQUIP_JACKHAMMER, "jackhammer.v3o"},
      {EQUIP_BOTTLE, "bottle.v3o"},
      {EQUIP_LAPTOP, "scoutlaptop01.v3o"},
      {EQUIP_DEALERCASE, "dealerbag.v3o"},
      {EQUIP_TVCAMERA, "tvcamera.v3o"},
      {EQUIP_DUMMYRIFLE, ""},  // held like a rifle, but nothing to see
      {3, ""},                 // no value of the table: stored, no model
      {-1, ""},
  };
  EPerson* fighter = Person(kFirefighter);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    fighter->SetEquipment(c.value);
    EXPECT_EQ(fighter->mEquipment, c.value);
    EXPECT_EQ(HeldModel(fighter), c.model);
  }
  fighter->RemoveEquipment();
  EXPECT_EQ(fighter->mEquipment, int(EQUIP_NONE));
  EXPECT_EQ(fighter->mEquipmentEntity, nullptr);
}

TEST_F(PersonEquipment, TheSameValueTwiceMakesNothingNew) {
  EPerson* fighter = Person(kFirefighter);
  fighter->SetEquipment(EQUIP_FIREAXE);
  ASSERT_NE(fighter->mEquipmentEntity, nullptr);
  VisBaseEntity_cl* held = fighter->mEquipmentEntity;
  held->SetUserData(nullptr);  // a new entity would carry the person again
  fighter->SetEquipment(EQUIP_FIREAXE);
  EXPECT_EQ(fighter->mEquipmentEntity, held);
  EXPECT_EQ(held->GetUserData(), nullptr);
}

TEST_F(PersonEquipment, TheHoseModelIsChosenOnlyWhenTheValueChanges) {
  EGenericObject* hydrant = Create(u"mod:Prototypes/Objects/Street/hydrant.z4p", VisVector_cl(0, 0, 0));
  EPerson* fighter = Person(kFirefighter, VisVector_cl(60, 0, 0));
  ASSERT_NE(hydrant, nullptr);
  fighter->SetEquipment(EQUIP_FIREHOSE);
  EXPECT_EQ(HeldModel(fighter), "firehose01.v3o");
  // Laying the hose sets the value anew: the connected hose's model.
  EFireHose* hose = gScene->AddHose(fighter, hydrant, -1);
  ASSERT_NE(hose, nullptr);
  EXPECT_EQ(HeldModel(fighter), "firehose02.v3o");
  // Setting it again while connected changes nothing; anew after none, the connected model again.
  fighter->SetEquipment(EQUIP_FIREHOSE);
  EXPECT_EQ(HeldModel(fighter), "firehose02.v3o");
  gScene->RemoveHose(hose->GetId(), false);
  EXPECT_EQ(fighter->GetFireHose(), nullptr);
  fighter->SetEquipment(EQUIP_NONE);
  fighter->SetEquipment(EQUIP_FIREHOSE);
  EXPECT_EQ(HeldModel(fighter), "firehose01.v3o");
}

TEST_F(PersonEquipment, WithoutAModelTheValueStaysAndTheHandsAreThePersonsPosition) {
  EPerson* fighter = Person(kFirefighter, VisVector_cl(300, 200, 0));
  VisVector_cl hand;
  fighter->GetRightHandPoint(hand);
  EXPECT_NE(hand, fighter->mPosition) << "the model's hand lies off the person's position";
  VisBaseEntity_cl* entity = fighter->mEntity;
  fighter->mEntity = nullptr;
  fighter->SetEquipment(EQUIP_PISTOL);
  EXPECT_EQ(fighter->mEquipment, int(EQUIP_PISTOL));
  fighter->AttachEquipment();
  fighter->GetRightHandPoint(hand);
  EXPECT_EQ(hand, fighter->mPosition);
  fighter->GetLeftHandPoint(hand);
  EXPECT_EQ(hand, fighter->mPosition);
  fighter->mEntity = entity;
}

// The piece sits at the right hand's grip: a pistol turned as that hand, an
// extinguisher along the line from the right hand to the left.
TEST_F(PersonEquipment, ThePieceSitsInTheRightHandTurnedByItsHold) {
  struct Case {
    int equipment;
    bool bothHands;
  };
  for (const Case& c : {Case{EQUIP_PISTOL, false}, Case{EQUIP_FIRE_EXTINGUISHER, true}}) {
    SCOPED_TRACE(c.equipment);
    EPerson* person = Person(kFirefighter, VisVector_cl(300, 200, 0));
    person->SetEquipment(c.equipment);
    ASSERT_NE(person->mEquipmentEntity, nullptr);
    person->AttachEquipment();
    VisVector_cl left, right;
    VisMatrix3x3_cl hand;
    ASSERT_TRUE(person->GetGripPoint("hand_l", left, nullptr));
    ASSERT_TRUE(person->GetGripPoint("hand_r", right, &hand));
    ASSERT_NE(left, right);
    EXPECT_EQ(person->mEquipmentEntity->GetPosition(), right);
    const VisMatrix3x3_cl held = person->mEquipmentEntity->GetRotationMatrix();
    if (c.bothHands) {
      const VisVector_cl along = (left - right).GetNormalized();
      EXPECT_NEAR((held.GetColumn(0) - along).GetLength(), 0.0f, 1e-5f);
    } else {
      for (int k = 0; k < 3; ++k) EXPECT_EQ(held.GetColumn(k), hand.GetColumn(k)) << k;
    }
  }
}

// Firefighters holding the extinguisher in the same clip at the same time,
// each at its own place and heading, and one a step behind: the ones in step
// take the hand bones the first worked out, the one behind works its own out,
// and every piece sits bit for bit where that person alone would put it.
TEST_F(PersonEquipment, PersonsInTheSameClipHoldTheirPiecesAsEachAloneWould) {
  struct Case {
    float x, heading;
    int late;  // steps started after the first
  };
  const Case cases[] = {{0, 0, 0}, {400, 90, 0}, {-300, 200, 0}, {800, 45, 1}};
  std::vector<EPerson*> persons;
  for (const Case& c : cases) {
    EPerson* person = Person(kFirefighter, VisVector_cl(c.x, 100, 0));
    person->SetRotation(VisMath_cl::EulerToMatrix(c.heading, 0, 0));
    person->SetEquipment(EQUIP_FIRE_EXTINGUISHER);
    ASSERT_NE(person->mEquipmentEntity, nullptr);
    persons.push_back(person);
  }
  struct Held {
    VisVector_cl position;
    VisMatrix3x3_cl rotation;
  };
  auto held = [](const EPerson* person) {
    return Held{person->mEquipmentEntity->GetPosition(), person->mEquipmentEntity->GetRotationMatrix()};
  };
  auto same = [](const Held& a, const Held& b) {
    return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
           std::memcmp(a.rotation.m, b.rotation.m, sizeof a.rotation.m) == 0;
  };
  for (int step = 0; step < 6; ++step) {
    for (size_t i = 0; i < persons.size(); ++i) {
      if (step == cases[i].late) persons[i]->SetAnimation(BLString("useextinguis"), true, false, false);
      persons[i]->mEntity->HandleAnimations(0.05f);
    }
    VisAnimation_cl* clip = persons[0]->mEntity->GetAnimComponent(VIS_MODELANIM_SKELETAL);
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->IsPlaying());
    std::vector<Held> together;
    for (EPerson* person : persons) {
      person->AttachEquipment();
      together.push_back(held(person));
    }
    const int pelvis = VisBone_cl(persons[0]->mEntity, "pelvis").GetIndex();
    ASSERT_GE(pelvis, 0);
    for (size_t i = 1; i < persons.size(); ++i) {
      const bool inStep = cases[i].late == 0;
      EXPECT_EQ(persons[i]->mEntity->m_pPoseCache->globalsDone[static_cast<size_t>(pelvis)] == 0, inStep)
          << "step " << step << " person " << i << ": the chain left to the first only in step";
    }
    for (size_t i = 0; i < persons.size(); ++i) {
      VisForgetSharedPoses();
      persons[i]->mEntity->InvalidatePose();
      persons[i]->AttachEquipment();
      EXPECT_TRUE(same(held(persons[i]), together[i])) << "step " << step << " person " << i;
    }
  }
}

// The hand points follow the model the entity holds now: its own, one
// without hand bones (the position), and its own again, each as the bones
// found by name place them.
TEST_F(PersonEquipment, TheHandPointsFollowTheModelTheEntityHoldsNow) {
  EPerson* fighter = Person(kFirefighter, VisVector_cl(300, 200, 0));
  fighter->SetEquipment(EQUIP_PISTOL);
  ASSERT_NE(fighter->mEntity, nullptr);
  ASSERT_NE(fighter->mEquipmentEntity, nullptr);
  VisModelInterface_cl* own = fighter->mEntity->GetModel();
  VisModelInterface_cl* gun = fighter->mEquipmentEntity->GetModel();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(gun, nullptr);
  auto expectAsByName = [&](const char* when) {
    VisVector_cl byName, point;
    ASSERT_TRUE(fighter->GetGripPoint("hand_r", byName, nullptr)) << when;
    fighter->GetRightHandPoint(point);
    EXPECT_EQ(point, byName) << when;
    ASSERT_TRUE(fighter->GetGripPoint("hand_l", byName, nullptr)) << when;
    fighter->GetLeftHandPoint(point);
    EXPECT_EQ(point, byName) << when;
  };
  expectAsByName("its own model");
  fighter->mEntity->SetModel(gun);
  VisVector_cl point;
  fighter->GetRightHandPoint(point);
  EXPECT_EQ(point, fighter->mPosition) << "a model without hand bones";
  fighter->GetLeftHandPoint(point);
  EXPECT_EQ(point, fighter->mPosition) << "a model without hand bones";
  fighter->mEntity->SetModel(own);
  expectAsByName("its own model again");
}

}  // namespace
