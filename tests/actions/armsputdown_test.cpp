// A person carried in the arms is put down only in the house he was carried
// in (or outside, if he was outside): the house at his position must be the
// one he entered, else the put-down is refused and he stays carried.
#include <gtest/gtest.h>

#include "actions/eactionunloadperson.h"
#include "baselib/strings/blstring.h"
#include "tests/actions/housefixture.h"

namespace armsputdown_test {

class ArmsPutDown : public HouseFixture {};

TEST_F(ArmsPutDown, TheDropPositionMustBeInTheHouseThePersonEntered) {
  const struct {
    const char* what;
    bool inside;
    bool entered;
    int result;
  } cases[] = {
      {"outside, entered no house", false, false, UPDATE_RUNNING},
      {"inside, entered the shop", true, true, UPDATE_RUNNING},
      {"outside, entered the shop", false, true, UPDATE_ABORT},
      {"inside, entered no house", true, false, UPDATE_ABORT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const VisVector_cl at = c.inside ? behind - outward * 40.0f : front + outward * 300.0f;
    // The carrier stands 80 further in (or out), clear of the person he holds.
    EPerson* carrier = Person(kFirefighter, at + outward * (c.inside ? -80.0f : 80.0f));
    EPerson* person = Person(kCivilian, at);
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(person, nullptr);
    ASSERT_TRUE(carrier->HasAnimation(BLString("putinjuredup")));
    person->mState = EPerson::PERSONSTATE_INJURED;
    carrier->PickUpObject(person);
    person->SetCarriedBy(carrier, false);
    person->SetPosition(at);
    person->SetEnteredHouse(c.entered ? shop : nullptr);
    ASSERT_EQ(person->GetOpenHouseAt(at) == shop, c.inside) << "the case's position";
    console.printed.clear();
    ASSERT_NE(carrier->PushActionUnloadPerson(ACTION_NEWLIST), nullptr);
    EXPECT_EQ(carrier->GetActionList()->Update(), c.result);
    if (c.result == UPDATE_ABORT) {
      EXPECT_TRUE(console.Mentions("?drop position is not in the same house")) << console.All();
      EXPECT_EQ(carrier->mCarriedPersonID, person->mID) << "still carried";
      EXPECT_EQ(person->mCarrierID, carrier->mID);
    } else {
      EXPECT_FALSE(console.Mentions("?drop position")) << console.All();
      ASSERT_NE(carrier->mAnimation, nullptr);
      EXPECT_STREQ(carrier->mAnimation->GetEffectiveName().Text(), "putinjuredup");
    }
    carrier->GetActionList()->EndAll(true);
    carrier->GetActionList()->Clear();
    carrier->ReleaseCarriedObject(person);
    person->SetCarriedBy(nullptr, false);
    person->SetEnteredHouse(nullptr);
    carrier->SetPosition(at + VisVector_cl(0, 5000, 0));
    person->SetPosition(at + VisVector_cl(0, 5000, 0));
  }
}

}  // namespace armsputdown_test
