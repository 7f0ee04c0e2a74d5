// The fire hose a fire fighter lays from a hydrant: its modes as he walks
// away, the guide points of its relay points, its save block, and what
// becomes of it when the person or the source leaves the scene; the one
// hanging piece close to the source and the upright flag of older saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "world/efirehose.h"
#include "world/escene.h"

namespace {

class FireHose : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    hydrant = Create(u"mod:Prototypes/Objects/Street/hydrant.z4p", VisVector_cl(0, 0, 0));
    fighter = Person(kFirefighter, VisVector_cl(60, 0, 0));
    ASSERT_NE(hydrant, nullptr);
    ASSERT_NE(fighter, nullptr);
  }

  // The fire fighter walks along x to the point in steps of 20, the hose
  // following every frame; the modes it went through.
  std::vector<int> WalkTo(EFireHose* hose, float x) {
    std::vector<int> modes;
    float at = fighter->mPosition.x;
    while (at < x) {
      at = std::min(at + 20.0f, x);
      fighter->SetPosition(VisVector_cl(at, 0, 0));
      fighter->AttachEquipment();
      hose->Update();
      if (modes.empty() || modes.back() != hose->GetMode()) modes.push_back(hose->GetMode());
    }
    return modes;
  }

  EGenericObject* hydrant = nullptr;
  EPerson* fighter = nullptr;
};

TEST_F(FireHose, LayingTheHoseHandsTheFighterItsNozzle) {
  EFireHose* hose = gScene->AddHose(fighter, hydrant, -1);
  ASSERT_NE(hose, nullptr);
  EXPECT_EQ(gScene->GetHose(hose->GetId()), hose);
  EXPECT_EQ(fighter->GetFireHose(), hose);
  EXPECT_EQ(fighter->mEquipment, int(EQUIP_FIREHOSE));
  EXPECT_NE(fighter->mEquipmentEntity, nullptr);
  EXPECT_TRUE(hydrant->mHydrantInUse);
  EXPECT_EQ(hose->GetPerson(), fighter);
  EXPECT_EQ(hose->GetSource(), hydrant);
  // A second hose of the same id is refused.
  EPerson* other = Person(kFirefighter, VisVector_cl(-60, 0, 0));
  EXPECT_EQ(gScene->AddHose(other, hydrant, hose->GetId()), nullptr);
  EXPECT_TRUE(console.Mentions("exists"));
}

TEST_F(FireHose, TheModeRisesBeyond500FromTheSourceAndAgainBeyond500FromRelay1) {
  EFireHose* hose = gScene->AddHose(fighter, hydrant, -1);
  ASSERT_NE(hose, nullptr);
  hose->Update();
  EXPECT_EQ(hose->GetMode(), 0);
  EXPECT_EQ(WalkTo(hose, 450.0f), std::vector<int>{0});
  EXPECT_EQ(hose->GetNumWaypoints(300.0f, 0.0f), 0);
  EXPECT_EQ(WalkTo(hose, 700.0f), (std::vector<int>{0, 1}));
  const VisVector_cl relay1 = hose->GetRelayPoint(1);
  EXPECT_GT((relay1 - hydrant->mPosition).GetLength(), 300.0f);
  EXPECT_EQ(hose->GetNumWaypoints(100.0f, 0.0f), 1);
  // Relay 1 stays where it froze. The nozzle is in the fighter's hand, ahead
  // of its position.
  const float hand = hose->GetNozzle().x - fighter->mPosition.x;
  WalkTo(hose, relay1.x + 480.0f - hand);
  EXPECT_EQ(hose->GetMode(), 1);
  EXPECT_EQ(hose->GetRelayPoint(1), relay1);
  WalkTo(hose, relay1.x + 560.0f - hand);
  EXPECT_EQ(hose->GetMode(), 2);
  EXPECT_TRUE(hose->IsStripVisible(EFireHose::kStripSection3));
  EXPECT_TRUE(hose->IsCouplingVisible(1));
  const float run = EFireHose::GetTextureRun();
  EXPECT_GE(run, 0.0f);
  EXPECT_LT(run, 1.0f);
}

TEST_F(FireHose, GuidePointsExistForRelay1And2Only) {
  EFireHose* hose = gScene->AddHose(fighter, hydrant, -1);
  ASSERT_NE(hose, nullptr);
  hose->Update();
  WalkTo(hose, 700.0f);
  VisVector_cl first(-1, -1, -1), second(-1, -1, -1);
  for (int which : {0, 3, -1, 1000000}) {
    SCOPED_TRACE(which);
    EXPECT_FALSE(hose->GetWaypoints(which, first, second));
    EXPECT_EQ(first, VisVector_cl(-1, -1, -1));  // untouched
  }
  EXPECT_TRUE(hose->GetWaypoints(1, first, second));
  // Around relay 1: 100 before it, 150 beyond it along the first section.
  const VisVector_cl relay1 = hose->GetRelayPoint(1);
  auto flat = [&](const VisVector_cl& p) { return std::hypot(p.x - relay1.x, p.y - relay1.y); };
  EXPECT_NEAR(flat(first), 100.0f, 2.0f);  // the direction also climbs a little
  EXPECT_NEAR(flat(second), 150.0f, 2.0f);
  EXPECT_LT(first.x, relay1.x);
  EXPECT_GT(second.x, relay1.x);
  EXPECT_TRUE(hose->GetWaypoints(2, first, second));
}

TEST_F(FireHose, AHoseGoesWithItsPersonOrItsSource) {
  EFireHose* hose = gScene->AddHose(fighter, hydrant, -1);
  ASSERT_NE(hose, nullptr);
  const int id = hose->GetId();
  gScene->RemoveActor(fighter);
  EXPECT_EQ(gScene->GetHose(id), nullptr);
  EXPECT_FALSE(hydrant->mHydrantInUse);
  EXPECT_EQ(hydrant->mFireHose, nullptr);

  EPerson* second = Person(kFirefighter, VisVector_cl(60, 0, 0));
  hose = gScene->AddHose(second, hydrant, -1);
  ASSERT_NE(hose, nullptr);
  const int next = hose->GetId();
  EXPECT_NE(next, id);
  gScene->RemoveActor(hydrant);
  EXPECT_EQ(gScene->GetHose(next), nullptr);
  EXPECT_EQ(second->GetFireHose(), nullptr);
}

TEST_F(FireHose, HosesDeletedWithTheirSceneLeaveNoLinksBehind) {
  ASSERT_NE(gScene->AddHose(fighter, hydrant, -1), nullptr);
  // As while the scene is deleted: the global scene is already gone.
  EScene* scene = gScene;
  gScene = nullptr;
  scene->DeleteHoses();
  gScene = scene;
  EXPECT_EQ(fighter->GetFireHose(), nullptr);
  EXPECT_EQ(hydrant->mFireHose, nullptr);
  gScene->RemoveActor(fighter);  // reads the person's hose link
}

TEST_F(FireHose, RemovingTheHoseGivesTheNozzleBackOrNot) {
  EFireHose* hose = gScene->AddHose(fighter, hydrant, -1);
  ASSERT_NE(hose, nullptr);
  gScene->RemoveHose(hose->GetId(), true);
  EXPECT_EQ(fighter->GetFireHose(), nullptr);
  EXPECT_EQ(fighter->mEquipment, int(EQUIP_FIREHOSE));
  EXPECT_FALSE(hydrant->mHydrantInUse);
  gScene->RemoveHose(12345, true);  // no such hose: nothing
}

TEST_F(FireHose, TheSaveBlockRoundTripsAndRefusesAnUnknownMode) {
  EFireHose* hose = gScene->AddHose(fighter, hydrant, -1);
  ASSERT_NE(hose, nullptr);
  hose->Update();
  WalkTo(hose, 700.0f);
  ASSERT_EQ(hose->GetMode(), 1);
  WriteArchive("hose.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(hose->SerializeTo(out)); });
  {
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "hose.sav", 280));
    EFireHose read(-1);
    ASSERT_TRUE(read.SerializeFrom(in));
    EXPECT_EQ(in.GetBytesLeft(), 0);
    EXPECT_EQ(read.GetId(), hose->GetId());
    EXPECT_EQ(read.GetMode(), 1);
    EXPECT_EQ(read.GetPersonId(), fighter->mID);
    EXPECT_EQ(read.GetSourceId(), hydrant->mID);
    EXPECT_EQ(read.GetRelayPoint(1), hose->GetRelayPoint(1));
    EXPECT_EQ(read.GetNozzle(), hose->GetNozzle());
    // The read hose took the fighter and the hydrant: they go back to theirs.
    hose->SetPerson(fighter);
    hose->SetSource(hydrant);
  }
  // Every cut fails cleanly.
  const std::string whole = ReadFile("hose.sav");
  for (size_t cut = 8; cut < whole.size(); cut += 41) {
    WriteFile("cut.sav", whole.substr(0, cut));
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "cut.sav", 280));
    EFireHose read(-1);
    EXPECT_FALSE(read.SerializeFrom(in)) << cut;
  }
}

TEST_F(FireHose, CloseToItsSourceTheHoseHangsInOnePiece) {
  EFireHose* hose = gScene->AddHose(fighter, hydrant, -1);
  ASSERT_NE(hose, nullptr);
  hose->Update();
  ASSERT_LT((hose->GetNozzle() - hose->GetConnection()).GetLength(), 150.0f);
  EXPECT_FALSE(hose->IsStripVisible(EFireHose::kStripSection1));
  WalkTo(hose, 350.0f);
  ASSERT_GE((hose->GetNozzle() - hose->GetConnection()).GetLength(), 150.0f);
  EXPECT_TRUE(hose->IsStripVisible(EFireHose::kStripSection1));
}

TEST_F(FireHose, AStreamOlderThan263HasNoUprightFlagAndReadsUpright) {
  EFireHose* hose = gScene->AddHose(fighter, hydrant, -1);
  ASSERT_NE(hose, nullptr);
  hose->Update();
  hose->mUpright = false;
  WriteArchive("hose.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(hose->SerializeTo(out)); });
  {
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "hose.sav", 280));
    EFireHose read(-1);
    ASSERT_TRUE(read.SerializeFrom(in));
    EXPECT_FALSE(read.mUpright);
    hose->SetPerson(fighter);
    hose->SetSource(hydrant);
  }
  const std::string whole = ReadFile("hose.sav");
  WriteFile("old.sav", whole.substr(0, whole.size() - 1));  // without the flag's byte
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "old.sav", 262));
  EFireHose read(-1);
  ASSERT_TRUE(read.SerializeFrom(in));
  EXPECT_EQ(in.GetBytesLeft(), 0);
  EXPECT_TRUE(read.mUpright);
  hose->SetPerson(fighter);
  hose->SetSource(hydrant);
}

}  // namespace
