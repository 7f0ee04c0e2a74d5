// Throwing: the forces of the grenade and the lob, the flash grenade's throw
// and its fuse, the molotov bottle's burst among fires, the stone's life,
// and the blocks (the molotov's and the stone's in their earlier layouts).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncheckmolotov.h"
#include "actions/eactionflashexplosion.h"
#include "actions/eactionlist.h"
#include "actions/eactionthrow.h"
#include "actions/eactionthrowmolotov.h"
#include "actions/eactionthrowstone.h"
#include "actions/thrownobject.h"
#include "app/registrations/actionregistrations.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/escene.h"

namespace throwing_test {

const char16_t* const kThrowPolice = u"mod:Prototypes/Persons/Police/policeman.z4p";
const char16_t* const kThrowCar = u"mod:Prototypes/Vehicles/Civil/car.z4p";

class Throwing : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    GetSceneLink().stepLength = [] { return 0.25f; };
  }
  void TearDown() override {
    cvar::cheat_zoraze().SetBool(false);
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // The scene's object of the name, null for none.
  static EGenericObject* Named(const char16_t* name) {
    for (int id = 0; id < 5000; ++id) {
      EGenericObject* object = gScene->GetObject(id);
      if (object != nullptr && object->GetWideName() == BLWString(name)) return object;
    }
    return nullptr;
  }
  static std::vector<std::string> Queue(EGenericObject* object) {
    std::vector<std::string> names;
    for (auto* n = object->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
  // Steps the list until its head is no longer the class (at most the bound).
  static void RunWhile(EGenericObject* owner, const char* className, int bound) {
    for (int i = 0; i < bound && owner->IsCurrentAction(className); ++i) owner->GetActionList()->Update();
  }
};

TEST(ThrowForces, TheGrenadeAndTheLobFollowTheirCaps) {
  const VisVector_cl start(0, 0, 0);
  struct Case {
    float distance;
    float grenade;
    float lob;
  } cases[] = {
      {400.0f, 172.0f, 250.0f * 20.0f},
      {1000.0f, std::sqrt(1000.0f) * 8.6f, 250.0f * std::sqrt(1000.0f)},
      {2000.0f, std::sqrt(1000.0f) * 8.6f, 250.0f * std::sqrt(1200.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    const VisVector_cl grenade = FlashGrenadeThrowForce(start, VisVector_cl(c.distance, 0, 0));
    EXPECT_NEAR(grenade.x, c.grenade, 0.01f);
    EXPECT_NEAR(grenade.z, c.grenade, 0.01f) << "lifted by the speed";
    const VisVector_cl lob = LobThrowForce(start, VisVector_cl(0, c.distance, 0), 1200.0f);
    EXPECT_NEAR(lob.y, c.lob, 0.05f);
    EXPECT_NEAR(lob.z, 15.0f * 0.2f * c.lob / 250.0f, 0.01f);
  }
  // A target right at the start gives no force and no division by zero.
  const VisVector_cl none = LobThrowForce(start, start, 700.0f);
  EXPECT_TRUE(std::isfinite(none.x) && std::isfinite(none.z));
}

TEST_F(Throwing, AFlashGrenadeIsThrownOnlyWithTheGrenadeInHand) {
  EPerson* police = Person(kThrowPolice, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(police->PushActionThrow(ACTION_NEWLIST, VisVector_cl(400, 0, 0)), nullptr);
  EXPECT_EQ(police->GetActionList()->Update(), UPDATE_ABORT) << "no grenade in hand";
  police->SetEquipment(EQUIP_FLASHGRENADE);
  auto* thrown = police->PushActionThrow(ACTION_NEWLIST, VisVector_cl(400, 0, 0));
  ASSERT_NE(thrown, nullptr);
  RunWhile(police, "EActionThrow", 40);
  EXPECT_TRUE(police->IsIdle());
  EXPECT_EQ(police->mEquipment, EQUIP_NONE) << "the thrower lets go of the grenade";
  EGenericObject* grenade = Named(u"grenade");
  ASSERT_NE(grenade, nullptr);
  EXPECT_EQ(Queue(grenade), std::vector<std::string>{"EActionFlashExplosion"});
  ActionCallback record;
  grenade->GetActionList()->GetHead()->GetInfo(&record);
  EXPECT_FLOAT_EQ(record.Parameters[0].fValue, 4.0f);
}

TEST_F(Throwing, TheGrenadeFlashesAfterItsFuseAndLeavesTenSecondsLater) {
  EPerson* police = Person(kThrowPolice, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  police->SetEquipment(EQUIP_FLASHGRENADE);
  ASSERT_NE(police->PushActionThrow(ACTION_NEWLIST, VisVector_cl(400, 0, 0)), nullptr);
  RunWhile(police, "EActionThrow", 40);
  EGenericObject* grenade = Named(u"grenade");
  ASSERT_NE(grenade, nullptr);
  auto* fuse = dynamic_cast<EActionFlashExplosion*>(grenade->GetActionList()->GetHead());
  ASSERT_NE(fuse, nullptr);
  int steps = 0;
  while (!grenade->mHidden && steps < 100) {
    EXPECT_EQ(fuse->Update(), UPDATE_RUNNING);
    ++steps;
  }
  EXPECT_EQ(steps, 16) << "4 s of 0.25 s steps";
  steps = 0;
  while (fuse->Update() == UPDATE_RUNNING && steps < 100) ++steps;
  EXPECT_EQ(steps + 1, 40) << "10 s after the flash it leaves the world";
}

TEST_F(Throwing, WithTheCheatTheFlashWrecksTheVehiclesWithinItsRadius) {
  EPerson* police = Person(kThrowPolice, VisVector_cl(0, 0, 0));
  EGenericObject* near = Create(kThrowCar, VisVector_cl(250, 0, 0));
  EGenericObject* far = Create(kThrowCar, VisVector_cl(-900, 0, 0));
  ASSERT_NE(police, nullptr);
  if (near == nullptr || far == nullptr || near->mType != ACTOR_VEHICLE) GTEST_SKIP() << "no civil car prototype";
  police->SetEquipment(EQUIP_FLASHGRENADE);
  ASSERT_NE(police->PushActionThrow(ACTION_NEWLIST, VisVector_cl(0, 0, 0)), nullptr);
  RunWhile(police, "EActionThrow", 40);
  EGenericObject* grenade = Named(u"grenade");
  ASSERT_NE(grenade, nullptr);
  grenade->RemovePhysicsObject();
  grenade->SetPosition(VisVector_cl(0, 0, 0));
  auto* fuse = dynamic_cast<EActionFlashExplosion*>(grenade->GetActionList()->GetHead());
  ASSERT_NE(fuse, nullptr);
  cvar::cheat_zoraze().SetBool(true);
  fuse->mElapsed = 3.9f;
  fuse->Update();
  EXPECT_TRUE(grenade->mHidden);
  EXPECT_TRUE(static_cast<EVehicle*>(near)->mDestroyed || static_cast<EVehicle*>(near)->mEnergy <= 0.0f);
  EXPECT_FALSE(static_cast<EVehicle*>(far)->mDestroyed);
}

TEST_F(Throwing, ABottleBurstsAtItsContactAndLightsTheFiresInRange) {
  EGenericObject* bottle = Create(u"mod:Prototypes/Objects/Equipment/bottle.z4p", VisVector_cl(0, 0, 0));
  ASSERT_NE(bottle, nullptr);
  EFireObject* inRange = gScene->CreateFireObject(false);
  EFireObject* outOfRange = gScene->CreateFireObject(false);
  ASSERT_NE(inRange, nullptr);
  ASSERT_NE(outOfRange, nullptr);
  inRange->SetPosition(VisVector_cl(200, 0, 0), VisMatrix3x3_cl());
  outOfRange->SetPosition(VisVector_cl(600, 0, 0), VisMatrix3x3_cl());
  auto* check = bottle->PushAction<EActionCheckMolotov>(ACTION_NEWLIST, 4000.0f, 250.0f, 7);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(bottle->GetActionList()->Update(), UPDATE_RUNNING);
  EXPECT_EQ(check->mState, 0) << "no contact yet";
  bottle->mHadContact = true;
  bottle->GetActionList()->Update();
  EXPECT_EQ(check->mState, 1);
  EXPECT_GT(inRange->mReceivedEnergy, 0.0f);
  EXPECT_EQ(inRange->mStarter, 7) << "the fire takes the cause id";
  EXPECT_EQ(outOfRange->mReceivedEnergy, 0.0f);
  int steps = 0;
  while (bottle->HasAnyAction() && steps < 400) {
    bottle->GetActionList()->Update();
    ++steps;
  }
  EXPECT_FALSE(bottle->HasAnyAction()) << "the bottle goes once its explosion has ended";
}

TEST_F(Throwing, AThrownStoneWaitsItsLifeAndIsRemoved) {
  EPerson* thrower = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(thrower, nullptr);
  auto* throwing = thrower->PushActionThrowStone(ACTION_NEWLIST, 300.0f, 0.0f, 0.0f, 10.0f);
  ASSERT_NE(throwing, nullptr);
  RunWhile(thrower, "EActionThrowStone", 40);
  EGenericObject* stone = Named(u"stone");
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(Queue(stone), (std::vector<std::string>{"EActionWait", "EActionDeleteOwner"}));
  ActionCallback record;
  stone->GetActionList()->GetHead()->GetInfo(&record);
  EXPECT_EQ(thrower->mEquipment, EQUIP_NONE);
}

TEST_F(Throwing, AMolotovThrowHandsTheBottleItsBurst) {
  EPerson* thrower = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(thrower, nullptr);
  ASSERT_NE(thrower->PushActionThrowMolotov(ACTION_NEWLIST, VisVector_cl(300, 0, 0), 3000.0f, 200.0f, 4), nullptr);
  RunWhile(thrower, "EActionThrowMolotov", 40);
  EGenericObject* bottle = Named(u"molotov");
  ASSERT_NE(bottle, nullptr);
  auto* check = dynamic_cast<EActionCheckMolotov*>(bottle->GetActionList()->GetHead());
  ASSERT_NE(check, nullptr);
  EXPECT_FLOAT_EQ(check->mPower, 3000.0f);
  EXPECT_FLOAT_EQ(check->mRadius, 200.0f);
  EXPECT_EQ(check->mCauseId, 4);
}

TEST_F(Throwing, TheBlocksReadBackAndDamagedOnesFail) {
  EPerson* police = Person(kThrowPolice, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  EActionThrow grenade;
  ASSERT_TRUE(grenade.Init(police, 1, 2, 3));
  grenade.mState = 3;
  grenade.mGrenadeId = 77;
  grenade.mElapsed = 1.5f;
  EActionCheckMolotov check;
  ASSERT_TRUE(check.Init(police, 2500.0f, 125.0f, 9));
  check.mState = 1;
  EActionFlashExplosion fuse;
  fuse.mFuse = 4.0f;
  fuse.mElapsed = 2.0f;
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(grenade.SerializeTo(out));
  ASSERT_TRUE(check.SerializeTo(out));
  ASSERT_TRUE(fuse.SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  EActionThrow grenade2;
  EActionCheckMolotov check2;
  EActionFlashExplosion fuse2;
  ASSERT_TRUE(grenade2.SerializeFrom(in));
  ASSERT_TRUE(check2.SerializeFrom(in));
  ASSERT_TRUE(fuse2.SerializeFrom(in));
  EXPECT_EQ(grenade2.mTargetPoint, VisVector_cl(1, 2, 3));
  EXPECT_EQ(grenade2.mState, 3);
  EXPECT_EQ(grenade2.mGrenadeId, 77);
  EXPECT_FLOAT_EQ(grenade2.mElapsed, 1.5f);
  EXPECT_FLOAT_EQ(check2.mPower, 2500.0f);
  EXPECT_FLOAT_EQ(check2.mRadius, 125.0f);
  EXPECT_EQ(check2.mState, 1);
  EXPECT_EQ(check2.mCauseId, 9);
  EXPECT_FLOAT_EQ(fuse2.mFuse, 4.0f);
  EXPECT_FLOAT_EQ(fuse2.mElapsed, 2.0f);
  // Every cut of the blocks fails.
  const std::vector<uint8_t> bytes = out.GetBytes();
  for (int cut : {8, out.GetSize() / 2, out.GetSize() - 8}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    part.SetData(bytes.data(), cut);
    EActionThrow a;
    EActionCheckMolotov b;
    EActionFlashExplosion c;
    EXPECT_FALSE(a.SerializeFrom(part) && b.SerializeFrom(part) && c.SerializeFrom(part));
  }
}

TEST_F(Throwing, TheMolotovAndStoneBlocksKeepTheirEarlierLayouts) {
  // The molotov's earlier block: point, an object id, value, range, flag.
  MemoryArchive old;
  old.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  old.Write(VisVector_cl(5, 6, 7));
  old.Write(static_cast<int>(4242));
  old.Write(4000.0f);
  old.Write(250.0f);
  old.Write(static_cast<int>(-1));
  old.Write(VisVector_cl(8, 9, 10));
  old.Write(12.0f);
  MemoryArchive in(*old.GetStream());
  in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  EActionThrowMolotov molotov;
  ASSERT_TRUE(molotov.SerializeFrom(in));
  EXPECT_EQ(molotov.mTargetPoint, VisVector_cl(5, 6, 7));
  EXPECT_EQ(molotov.mState, 0) << "the earlier object id starts the throw";
  EXPECT_FLOAT_EQ(molotov.mPower, 4000.0f);
  EXPECT_EQ(molotov.mCauseId, -1);
  EActionThrowStone stone;
  ASSERT_TRUE(stone.SerializeFrom(in));
  EXPECT_EQ(stone.mTargetPoint, VisVector_cl(8, 9, 10));
  EXPECT_FLOAT_EQ(stone.mLifeDuration, 12.0f);
  // Written and read again, both stay the same size as before.
  MemoryArchive again;
  again.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  molotov.mState = 2;
  ASSERT_TRUE(molotov.SerializeTo(again));
  ASSERT_TRUE(stone.SerializeTo(again));
  EXPECT_EQ(again.GetSize(), old.GetSize());
  MemoryArchive back(*again.GetStream());
  back.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  EActionThrowMolotov molotov2;
  ASSERT_TRUE(molotov2.SerializeFrom(back));
  EXPECT_EQ(molotov2.mState, 2);
}

}  // namespace throwing_test
