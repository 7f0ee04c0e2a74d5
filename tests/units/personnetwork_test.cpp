// The person's multiplayer change record from a host person to a client
// person through a memory stream: the urgency of each change with the health
// and life thresholds, the items and the role's part reaching the client,
// and values a client refuses.
#include <gtest/gtest.h>

#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "units/personrolecivilian.h"
#include "world/escene.h"
#include "world/prototypeanimation.h"

namespace {

// Carries changes from a host person to a client person through a stream in memory. Each person
// has a state twin, a copy against which WriteNetUpdate compares the current values; its answer is
// the urgency, from 0 for nothing due to 2 for the most urgent seen here. Tests change the host,
// then either ask for the urgency with a null stream or let Send carry the record to the client. A
// twin has to be refreshed before a change can be measured by itself.
class PersonNetwork : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    host = Person(kCivilian, VisVector_cl(100, 100, 0));
    client = Person(kCivilian, VisVector_cl(100, 100, 0));
    Twins();
  }
  // The twins are the basis of all comparisons, so this must run again whenever host or client is
  // replaced by another person.
  void Twins() {
    gScene->CreateStateCopy(host);
    gScene->CreateStateCopy(client);
    ASSERT_NE(host->mStateTwin, nullptr);
    ASSERT_NE(client->mStateTwin, nullptr);
  }
  int Send() {
    MemoryArchive stream;
    const int result = host->WriteNetUpdate(&stream, 1);
    client->ReadNetUpdate(&stream);
    // Comes after the record is written: it brings the host's twin up to date, so that the next
    // record starts from what was just sent. Cleared earlier, there would be no difference left to
    // write.
    host->ClearNetChanges();
    return result;
  }
  EPerson* host = nullptr;
  EPerson* client = nullptr;
};

TEST_F(PersonNetwork, AnUnchangedPersonIsNotDue) {
  // With a null stream nothing is written and just the urgency is returned, so the question can be
  // asked without sending.
  EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), 0);
  EXPECT_EQ(Send(), 0);
}

TEST_F(PersonNetwork, HealthAndLifeChangesByTheirThresholds) {
  // The answers mark the steps: a loss of 4 health is not due, 10 gives 1 and 30 gives 2; for life
  // 6 gives 1 and 25 gives 2.
  const struct {
    const char* name;
    float health;
    float life;
    int answer;
  } cases[] = {
      {"health less than 5", 996.0f, 1000.0f, 0}, {"health by 10", 990.0f, 1000.0f, 1},
      {"health by 30", 970.0f, 1000.0f, 2},       {"life by 6", 1000.0f, 994.0f, 1},
      {"life by 25", 1000.0f, 975.0f, 2},         {"health to almost nothing", 0.05f, 1000.0f, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host->mHealth = 1000.0f;
    host->mLife = 1000.0f;
    // The twin is taken at full health and life, before the case's values are set, so the
    // difference measured is the case's alone and nothing carries over from the case before.
    gScene->CreateStateCopy(host);
    host->mHealth = c.health;
    host->mLife = c.life;
    EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), c.answer);
  }
}

TEST_F(PersonNetwork, UrgencyOfTheOtherItems) {
  const struct {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*change)(EPerson*);
    int answer;
  } cases[] = {
      {"arrest", [](EPerson* p) { p->mArrested = true; }, 2},
      {"state", [](EPerson* p) { p->mState = EPerson::PERSONSTATE_INJURED; }, 2},
      {"equipment", [](EPerson* p) { p->mEquipment = EQUIP_PISTOL; }, 2},
      {"idle animation", [](EPerson* p) { p->mIdleAnimation = !p->mIdleAnimation; }, 1},
      {"right hand", [](EPerson* p) { p->mRightHandModel = BLWString(u"Equipment/bottle.V3O"); }, 1},
      {"contamination", [](EPerson* p) { p->mContamination[1] = true; }, 1},
      {"evasion", [](EPerson* p) { p->mResorting = 2; }, 2},
      {"injury reason", [](EPerson* p) { p->mInjuryReason = INJUREREASON_FIRE; }, 2},
      {"role's flight", [](EPerson* p) { p->GetRoleInfo()->mFleeing = true; }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each value that a case sets to something fixed is put back here, or the next twin would be
    // compared with leftovers. The idle flag needs no reset: its case flips whatever value is
    // there, and the twin is copied just before.
    host->mArrested = false;
    host->mState = EPerson::PERSONSTATE_NORMAL;
    host->mEquipment = EQUIP_NONE;
    host->mRightHandModel = BLWString(u"");
    host->mContamination[1] = false;
    host->mResorting = 0;
    host->mInjuryReason = INJUREREASON_UNKNOWN;
    host->GetRoleInfo()->mFleeing = false;
    gScene->CreateStateCopy(host);
    // Exactly one item differs from the twin at this point, so the answer is the urgency of that
    // item.
    c.change(host);
    EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), c.answer);
  }
}

TEST_F(PersonNetwork, ChangedItemsReachTheClient) {
  host->mState = EPerson::PERSONSTATE_INJURED;
  host->mHealth = 0.0f;
  host->mLife = 640.0f;
  host->mInjuryReason = INJUREREASON_SHOT;
  host->mArrested = true;
  host->mTreated = true;
  host->mContamination[0] = true;
  host->GetRoleInfo()->mFleeing = true;
  // The record holds many changes at once, and the exact urgency is left to the tests above; here
  // it matters that something was due and that the values arrive.
  EXPECT_GE(Send(), 1);
  EXPECT_EQ(client->GetState(), EPerson::PERSONSTATE_INJURED);
  EXPECT_EQ(client->mHealth, 0.0f);
  EXPECT_EQ(client->mLife, 640.0f);
  EXPECT_EQ(client->mInjuryReason, INJUREREASON_SHOT);
  EXPECT_TRUE(client->mArrested);
  EXPECT_TRUE(client->mTreated);
  // The host set entry 0 of its contamination list, and the client answers for it through
  // CONTAMINATION_ATOMIC.
  EXPECT_TRUE(client->IsContaminatedWith(CONTAMINATION_ATOMIC));
  EXPECT_TRUE(client->IsFleeing());
  // Sent once: the host's twin now agrees.
  EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), 0);
  // A small change of life still travels in the next record.
  host->mLife = 634.0f;
  // 640 to 634 is a loss of 6, which has the lower urgency of 1, yet the exact value reaches the
  // client. The comparison is with the 640 sent before, not with the first twin.
  EXPECT_EQ(Send(), 1);
  EXPECT_EQ(client->mLife, 634.0f);
}

TEST_F(PersonNetwork, AHostileRightHandNameFromThePeerIsEmptied) {
  // A relative path that climbs out of its folder, in place of a model name.
  host->mRightHandModel = BLWString(u"../../../etc/passwd");
  Send();
  // The client takes over neither the name nor an entity for it, and the console message tells
  // that the name was refused.
  EXPECT_EQ(client->mRightHandModel.Length(), 0);
  EXPECT_EQ(client->mRightHandEntity, nullptr);
  EXPECT_TRUE(console.Mentions("right-hand model"));
}

TEST_F(PersonNetwork, ACutRecordLeavesTheClientAsItWas) {
  host->mState = EPerson::PERSONSTATE_INJURED;
  host->mLife = 500.0f;
  MemoryArchive whole;
  host->WriteNetUpdate(&whole, 1);
  // An empty record, a record of nothing at all.
  MemoryArchive empty;
  client->ReadNetUpdate(&empty);
  client->ReadNetUpdate(nullptr);
  // Neither an archive without content nor a null stream changes anything: the client keeps the
  // normal state and the full life it was created with, although the host is injured with a life
  // of 500.
  EXPECT_EQ(client->GetState(), EPerson::PERSONSTATE_NORMAL);
  EXPECT_EQ(client->mLife, 1000.0f);
}

TEST_F(PersonNetwork, TheIdleFlagStartsTheClientsIdleAnimationOnlyWhenItTurnsOn) {
  // Men, whose idle animation is the model's own "idle".
  host = Person(kFirefighter, VisVector_cl(0, 300, 0));
  client = Person(kFirefighter, VisVector_cl(100, 300, 0));
  Twins();
  // The client starts in another animation with its idle flag off, so that a change to idle can be
  // seen and must come from the record.
  client->SetAnimation(BLString("walk"), true, false, false);
  ASSERT_NE(client->mAnimation, nullptr);
  ASSERT_FALSE(client->mIdleAnimation);
  host->mIdleAnimation = true;
  EXPECT_EQ(Send(), 1);
  EXPECT_TRUE(client->mIdleAnimation);
  ASSERT_NE(client->mAnimation, nullptr);
  // Remembered so that it can be compared after the flag has been turned off; the name must then
  // be the same.
  const BLString idle = client->mAnimation->GetEffectiveName();
  EXPECT_EQ(idle, BLString("idle"));
  // Turned off, the flag alone follows: the animation stays.
  host->mIdleAnimation = false;
  EXPECT_EQ(Send(), 1);
  EXPECT_FALSE(client->mIdleAnimation);
  ASSERT_NE(client->mAnimation, nullptr);
  EXPECT_EQ(client->mAnimation->GetEffectiveName(), idle);
}

}  // namespace
