// The clips the actions play by name: the persons' are in the adults' shared
// set, so every adult person finds each and it starts on a person's entity;
// those the actions start on vehicles, their parts and laid equipment are
// their models' own, listed by their prototypes, and the clips played once
// end after their fixed length while the loops go on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/strings/blstring.h"
#include "engine/scene/visbaseentity.h"
#include "tests/units/personfixture.h"
#include "units/eperson.h"
#include "world/prototype.h"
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

TEST_F(ActionClips, EveryClipAnActionStartsOnAVehicleAPartOrEquipmentResolvesWithItsLength) {
  struct Clip {
    const char* name;
    int mode;  // 0 once, 1 loop
  };
  struct Case {
    const char16_t* file;
    std::vector<Clip> clips;
  };
  const std::vector<Clip> flight = {{"start", 0}, {"fly", 1}, {"stop", 0}, {"stand", 1}};
  const std::vector<Clip> arms = {{"getinjuredup", 0}, {"putinjuredup", 0}};
  const Case cases[] = {
      // The helicopters' take-off, flight and landing.
      {u"mod:Prototypes/Vehicles/Police/heli.z4p", flight},
      {u"mod:Prototypes/Vehicles/Ambulance/rescueheli.z4p", flight},
      {u"mod:Prototypes/Vehicles/Civil/tvheli.z4p", flight},
      {u"mod:Prototypes/Vehicles/TEC/bh.z4p", flight},
      // The supports of the turntable ladder, the crane truck and the pontoon vehicle's crane.
      {u"mod:Prototypes/Vehicles/Fire Department/dlk.z4p", {{"dlk_support_out", 0}, {"dlk_support_in", 0}}},
      {u"mod:Prototypes/Vehicles/THW/bkf.z4p", {{"supports_out", 0}, {"supports_in", 0}}},
      {u"mod:Prototypes/Vehicles/TEC/blf.z4p", {{"out", 0}, {"in", 0}, {"put", 0}, {"reset", 0}}},
      // The wheel loader's shovel.
      {u"mod:Prototypes/Vehicles/TEC/rl.z4p", {{"pickup", 0}, {"laydown", 0}, {"bulldoze", 1}}},
      // Parts: the lift arm, the ladder's basket and cannon, the light mast, the getaway car's rifle.
      {u"mod:Prototypes/Vehicles/Craft/liftarm.z4p", {{"out", 0}, {"in", 0}}},
      {u"mod:Prototypes/Vehicles/Parts/basket.z4p", {{"dlk_basket_up", 0}, {"dlk_basket_down", 0}}},
      {u"mod:Prototypes/Vehicles/Parts/basket_cannon.z4p", {{"dlk_basket_up", 0}, {"dlk_basket_down", 0}}},
      {u"mod:Prototypes/Vehicles/Parts/spotlight.z4p", {{"Light_on", 0}, {"Light_off", 0}}},
      {u"mod:Prototypes/Vehicles/Craft/rifle.z4p", {{"take out", 0}, {"shoot", 0}, {"take in", 0}}},
      // Laid equipment: the jump pads, the doctor's case, the scout's laptop, the road block.
      {u"mod:Prototypes/Objects/Equipment/jumppad01.z4p", {{"blowup", 0}}},
      {u"mod:Prototypes/Objects/Equipment/jumppad02.z4p", {{"fall", 0}, {"blownup", 0}, {"packup", 0}}},
      {u"mod:Prototypes/Objects/Equipment/kvcase.z4p", {{"opening", 0}, {"closing", 0}}},
      {u"mod:Prototypes/Objects/Equipment/scoutlaptop01.z4p", {{"open", 0}}},
      {u"mod:Prototypes/Objects/Equipment/roadblock.z4p", {{"rollout", 0}}},
      // The units that carry in their arms.
      {kFirefighter, arms},
      {u"mod:Prototypes/Persons/Ambulance/paramedics_single.z4p", arms},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    EGenericObject* object = Create(c.file, VisVector_cl(x, 0, 0));
    x += 2000.0f;
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->mEntity, nullptr);
    for (const Clip& clip : c.clips) {
      SCOPED_TRACE(object->mPrototype->GetNarrowName().Text() + std::string(": ") + clip.name);
      const BLString name(clip.name);
      ASSERT_TRUE(object->HasAnimation(name));
      EXPECT_EQ(object->mPrototype->FindAnimation(name)->mMode, clip.mode) << "the prototype's mode";
      object->SetAnimation(name, true, false, false);
      ASSERT_NE(object->mAnimation, nullptr) << "did not start";
      EXPECT_STREQ(object->mAnimation->GetEffectiveName().Text(), clip.name);
      // A second in steps of 0.05: once clips end with it, not before; loops go on.
      int steps = 0;
      while (steps < 40 && !object->IsAnimationFinished()) {
        object->mEntity->HandleAnimations(0.05f);
        ++steps;
      }
      if (clip.mode == 0) {
        EXPECT_GE(steps, 19);
        EXPECT_LE(steps, 30);
      } else {
        EXPECT_EQ(steps, 40);
      }
    }
  }
}

}  // namespace actionclips_test
