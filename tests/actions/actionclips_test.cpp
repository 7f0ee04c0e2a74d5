// The clips the persons' actions play by name: each is in the adults' shared
// set, so every adult person finds it, and it starts on a person's entity.
#include <gtest/gtest.h>

#include "baselib/strings/blstring.h"
#include "tests/units/personfixture.h"
#include "units/eperson.h"
#include "world/prototypeanimation.h"

namespace actionclips_test {

class ActionClips : public PersonFixture {};

TEST_F(ActionClips, EveryClipAPersonsActionPlaysResolvesAndStartsOnAdults) {
  const char* const clips[] = {
      // work loops
      "holdobj2", "kneelrifleidle", "mg_lie01", "mg_shoot01", "pistolshoot", "pistoltarget",
      "shootrifle", "targetrifle", "standrifle", "scout_work", "treatinjured1", "treatinjured2", "paramedictreat",
      "useobjmidloop", "usesaw", "usescissors", "victim_roping", "engineer_roping",
      "demonstrate", "findperson", "useextinguis", "usehose", "disarm_mine",
      // played once at a stage
      "kneeldown", "standup", "standup3", "sitdown", "scout_sitdown", "scout_standup", "kneelrifle",
      "putobj", "putobj_b", "putobj2", "putobj2_b", "putobj03", "putobj03_b", "getheavyobj", "putheavyobj",
      "opendoor", "carenter", "jump", "jump02", "sendvehicle", "talkto", "talkmegaphone", "defib",
      "paramedictreat_up", "paramedictreat_down", "diverdown", "diverup", "fistfight01", "fistfight02",
      "fistfightend01", "fistfightend02", "streetfight01", "streetfight02", "getblended", "useaxe", "useaxe2",
      "useaxedoor", "useaxedoor2", "useobjmid", "getinjuredup02", "putinjuredup02"};
  const char16_t* const persons[] = {kFirefighter, kCivilian};
  for (const char16_t* file : persons) {
    EPerson* person = Person(file, VisVector_cl(0, 0, 0));
    ASSERT_NE(person, nullptr);
    for (const char* clip : clips) {
      const BLString name(clip);
      EXPECT_TRUE(person->HasAnimation(name)) << clip;
      person->SetAnimation(name, true, false, false);
      ASSERT_NE(person->mAnimation, nullptr) << clip << " did not start";
      EXPECT_STREQ(person->mAnimation->GetEffectiveName().Text(), clip);
    }
  }
}

}  // namespace actionclips_test
