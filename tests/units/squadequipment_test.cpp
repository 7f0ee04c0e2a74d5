// The squad's hand equipment run by its step: the hand-held water jet aimed,
// drawn from the hand and lifted over what stands in its way; the sound
// front-end's stop of a playing 3-D sample.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "audio/ahelper.h"
#include "audio/audio.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "net/esoundplayer.h"
#include "physics/phcontrol.h"
#include "physics/phworld.h"
#include "tests/units/personfixture.h"
#include "units/personrolesquad.h"
#include "world/escene.h"
#include "world/ewaterjet.h"
#include "world/scenelink.h"

namespace {

const char16_t* const kHouse = u"mod:Prototypes/Houses/Residential/house.z4p";

class SquadEquipment : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    Clock() = 100.0f;
    GetSceneLink().gameTime = [] { return Clock(); };
    gScene->InitTerrain();
    const float bounds[6] = {-16384, -16384, -2000, 16384, 16384, 8000};
    PHControl::GetInstance()->GetWorld()->SetBounds(false, bounds);
  }
  void TearDown() override {
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  static float& Clock() {
    static float clock = 0.0f;
    return clock;
  }
  // One squad step a second later: every stream has its full length.
  static void Step(PersonRoleSquad* role) {
    Clock() += 1.0f;
    role->Think();
  }
  PersonRoleSquad* Firefighter(const VisVector_cl& position) {
    EPerson* fighter = Person(kFirefighter, position);
    auto* role = static_cast<PersonRoleSquad*>(fighter->GetRoleInfo());
    role->mAutoTarget = false;  // nothing of its own accord here
    return role;
  }
};

TEST_F(SquadEquipment, TheJetRunsFromTheHandToItsTargetAndTurnsThePerson) {
  PersonRoleSquad* role = Firefighter(VisVector_cl(0, 0, 0));
  EPerson* fighter = role->mOwner;
  EXPECT_EQ(role->GetWaterJet(), nullptr);
  const VisVector_cl target(0, 600, 0);
  role->StartWaterJet(target, -1);
  ASSERT_NE(role->GetWaterJet(), nullptr);
  EXPECT_TRUE(role->IsWaterJetOn());
  EXPECT_TRUE(role->GetWaterJet()->mActive) << "aimed: the flag set";
  EXPECT_EQ(role->GetWaterJet()->mOwner, fighter);
  EXPECT_FLOAT_EQ(role->mWaterJetAngle, 20.0f);

  // The jet starts at the hand as it was before the step turned the person.
  VisVector_cl hand;
  fighter->GetRightHandPoint(hand);
  Step(role);
  EWaterJet* jet = role->GetWaterJet();
  EXPECT_EQ(jet->mStart, hand);
  EXPECT_EQ(jet->mTarget, target);
  EXPECT_FLOAT_EQ(jet->mLaunchAngle, 20.0f);
  EXPECT_GT(jet->mPointCount, 5) << "the stream reaches out";
  EXPECT_EQ(jet->mHitObject, nullptr);
  // Turned on the ground from the hand towards the target (about +y), the
  // jet's frame pointing there.
  VisVector_cl towards(target.x - hand.x, target.y - hand.y, 0.0f);
  towards.Normalize();
  const VisVector_cl facing = fighter->mRotation.GetColumn(0);
  EXPECT_NEAR(facing.x, towards.x, 1e-3f);
  EXPECT_NEAR(facing.y, towards.y, 1e-3f);
  EXPECT_NEAR(facing.z, 0.0f, 1e-3f);
  EXPECT_GT(facing.y, 0.99f);
  EXPECT_GT(jet->mOrientation.GetColumn(0).y, 0.9f);
  EXPECT_FLOAT_EQ(role->mWaterJetAngle, 20.0f) << "nothing in the way";
  EXPECT_TRUE(jet->mActive);

  // The same aim keeps the jet; a new one puts the arc back to 20.
  role->mWaterJetAngle = 35.0f;
  role->StartWaterJet(target, -1);
  EXPECT_EQ(role->GetWaterJet(), jet);
  EXPECT_FLOAT_EQ(role->mWaterJetAngle, 35.0f);
  role->StartWaterJet(VisVector_cl(600, 0, 0), -1);
  EXPECT_EQ(role->GetWaterJet(), jet);
  EXPECT_FLOAT_EQ(role->mWaterJetAngle, 20.0f);

  role->StopWaterJet();
  EXPECT_EQ(role->GetWaterJet(), nullptr);
  EXPECT_FALSE(role->IsWaterJetOn());
  EXPECT_EQ(role->mWaterJetTargetID, -1);
  Step(role);  // off: nothing is made again
  EXPECT_EQ(role->GetWaterJet(), nullptr);
}

TEST_F(SquadEquipment, AStreamEndingOnAnotherObjectLiftsTheArcTo60) {
  struct Case {
    const char* name;
    bool aimedAtTheWall;  // the house's wall is the jet's target object
    float angleAfter39, angleAfter40;
  };
  const Case cases[] = {{"the stream ends on its target", true, 20.0f, 20.0f},
                        {"the stream ends on another object", false, 59.0f, 60.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PersonRoleSquad* role = Firefighter(VisVector_cl(0, 0, 0));
    // A wall 200 ahead that every arc from the hand up to 60 degrees meets.
    EGenericObject* wall = Prop(kHouse, VisVector_cl(600, 0, 0));
    ASSERT_NE(wall, nullptr);
    role->StartWaterJet(VisVector_cl(300, 0, 40), c.aimedAtTheWall ? wall->mID : -1);
    for (int i = 0; i < 39; ++i) Step(role);
    EWaterJet* jet = role->GetWaterJet();
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->mHitObject, wall);
    EXPECT_FLOAT_EQ(role->mWaterJetAngle, c.angleAfter39);
    Step(role);
    EXPECT_FLOAT_EQ(role->mWaterJetAngle, c.angleAfter40);
    EXPECT_TRUE(jet->mActive);
    EXPECT_FLOAT_EQ(jet->mLaunchAngle, c.angleAfter40 - (c.aimedAtTheWall ? 0.0f : 1.0f))
        << "the jet drew this step's arc with the angle before the lift";
    Step(role);
    if (c.aimedAtTheWall) {
      EXPECT_TRUE(jet->mActive);
      EXPECT_FLOAT_EQ(role->mWaterJetAngle, 20.0f);
    } else {
      // At 60 the flag is cleared after the update without switching the
      // stream off; the next step's switch-on starts it anew.
      EXPECT_FLOAT_EQ(role->mWaterJetAngle, 60.0f);
      EXPECT_FALSE(jet->mActive);
      EXPECT_TRUE(jet->mDirty);
      Step(role);
      EXPECT_TRUE(jet->mActive);
      EXPECT_FLOAT_EQ(jet->mActivationTime, Clock()) << "switched on again: the stream grows anew";
      EXPECT_FLOAT_EQ(role->mWaterJetAngle, 60.0f) << "it goes back to 20 only when re-aimed";
    }
    gScene->RemoveActor(role->mOwner);
    gScene->RemoveActor(wall);
  }
}

TEST_F(SquadEquipment, ASavedJetComesBackWithItsArc) {
  PersonRoleSquad* role = Firefighter(VisVector_cl(0, 0, 0));
  role->StartWaterJet(VisVector_cl(500, 0, 0), 77);
  role->mWaterJetAngle = 42.0f;
  WriteArchive("jet.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(role->SerializeTo(out)); });
  PersonRoleSquad* copy = Firefighter(VisVector_cl(100, 0, 0));
  {
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "jet.sav", 280));
    ASSERT_TRUE(copy->SerializeFrom(in));
  }
  ASSERT_NE(copy->GetWaterJet(), nullptr);
  EXPECT_TRUE(copy->IsWaterJetOn());
  EXPECT_EQ(copy->mWaterJetTarget, VisVector_cl(500, 0, 0));
  EXPECT_EQ(copy->mWaterJetTargetID, 77);
  EXPECT_FLOAT_EQ(copy->mWaterJetAngle, 42.0f) << "the saved arc, not a new aim's 20";
  // A jet saved off removes the one the reader had.
  role->StopWaterJet();
  WriteArchive("off.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(role->SerializeTo(out)); });
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "off.sav", 280));
  ASSERT_TRUE(copy->SerializeFrom(in));
  EXPECT_EQ(copy->GetWaterJet(), nullptr);
  EXPECT_FALSE(copy->IsWaterJetOn());
}

// The host sends the jet's arc; the client shows it moving there step by step
// through the game's replica interpolation, and a host never follows its twin.
TEST_F(SquadEquipment, AClientsJetAngleFollowsTheReceivedOne) {
  PersonRoleSquad* host = Firefighter(VisVector_cl(0, 0, 0));
  PersonRoleSquad* client = Firefighter(VisVector_cl(0, 0, 0));
  gScene->CreateStateCopy(host->mOwner);
  gScene->CreateStateCopy(client->mOwner);
  ASSERT_NE(client->mOwner->mStateTwin, nullptr);
  GetSceneLink().interpolateToward = [](float shown, float received) { return shown + (received - shown) * 0.5f; };
  host->StartWaterJet(VisVector_cl(500, 0, 0), -1);
  host->mWaterJetAngle = 40.0f;
  MemoryArchive stream;
  EXPECT_EQ(host->WriteNetUpdate(&stream, 1), 1);
  ASSERT_TRUE(client->ReadNetUpdate(&stream));
  EXPECT_TRUE(client->IsWaterJetOn());
  EXPECT_FLOAT_EQ(client->mWaterJetAngle, 20.0f) << "shown: still the twin's earlier value";
  FakeGame::Mode() = 2;  // a client
  client->OnObjectPathStep();
  EXPECT_FLOAT_EQ(client->mWaterJetAngle, 30.0f);
  client->OnObjectPathStep();
  EXPECT_FLOAT_EQ(client->mWaterJetAngle, 35.0f);
  FakeGame::Mode() = 0;  // the host's own angle is its own
  host->mWaterJetAngle = 55.0f;
  host->OnObjectPathStep();
  EXPECT_FLOAT_EQ(host->mWaterJetAngle, 55.0f);
}

// ---------------------------------------------------------------- sounds

class SquadSounds : public SquadEquipment {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 0);
    SquadEquipment::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Audio::InitializeLoopback(22050));
  }
  void TearDown() override {
    DestroyAudio();
    SquadEquipment::TearDown();
  }
  static bool Playing(int handle) { return AHelper::GetExisting()->IsSamplePlaying(handle); }
};

TEST_F(SquadSounds, TheFrontEndStopsAPlaying3DSample) {
  ESoundPlayer* sounds = ESoundPlayer::GetInstance();
  const int bark = sounds->PlaySample3D(BLWString(u"mod:Audio/FX/animals/doggy01.wav"), 10, 20, 0, true);
  const int other = sounds->PlaySample3D(BLWString(u"mod:Audio/FX/animals/doggy01.wav"), 50, 20, 0, true);
  ASSERT_GT(bark, 0);
  ASSERT_EQ(bark % 2, 0) << "a 3-D handle is even";
  ASSERT_TRUE(Playing(bark));
  sounds->StopSample(bark);
  EXPECT_FALSE(Playing(bark));
  EXPECT_TRUE(Playing(other)) << "only the handle named";
  sounds->StopSample(0);
  sounds->StopSample(12345);
  EXPECT_TRUE(Playing(other)) << "no sound and an unknown handle stop nothing";
  sounds->StopSample(other);
  EXPECT_FALSE(Playing(other));
}

TEST_F(SquadSounds, TheDogsBarkStopsOnceItLeavesTheFind) {
  EPerson* dog = Person(u"mod:Prototypes/Persons/Animals/rescuedog.z4p", VisVector_cl(0, 0, 0));
  dog->SetRole(ROLE_SQUAD, false);
  auto* role = static_cast<PersonRoleSquad*>(dog->GetRoleInfo());
  EPerson* victim = Person(kCivilian, VisVector_cl(120, 0, 0));
  victim->mState = EPerson::PERSONSTATE_INJURED;
  role->mDogTargetID = victim->mID;
  role->mDogState = 5;
  role->Think();
  ASSERT_EQ(role->mDogState, 6);
  role->Think();
  const int bark = role->mBarkSound;
  ASSERT_GT(bark, 0);
  EXPECT_TRUE(Playing(bark));
  role->Think();
  EXPECT_TRUE(Playing(bark)) << "barking at the find";
  EXPECT_EQ(role->mBarkSound, bark);
  // The find goes away: back to searching, and the next step stops the bark.
  victim->SetPosition(VisVector_cl(5000, 0, 0));
  role->Think();
  EXPECT_EQ(role->mDogState, 3);
  EXPECT_TRUE(Playing(bark));
  dog->ClearActions();
  role->Think();
  EXPECT_FALSE(Playing(bark));
  EXPECT_EQ(role->mBarkSound, -1);
}

}  // namespace
