// The look of an object as data: the lighting variant and key chosen from
// the prototype's switches, the burn state and the occlusion counter, given
// to the entity's surfaces and the children's; highlighting and explicit
// effects; darkening; the light records with their group switches and the
// changes sent to clients; the fake shadow.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/prototypelight.h"
#include "tests/world/objectfixture.h"
#include "units/evehicle.h"
#include "world/escene.h"
#include "world/prototype.h"

namespace {

// Changes prototype switches, burn state or counters on real objects, calls the matching update
// and reads the result back as plain numbers. mLightingVariant and mLightingState hold the choice
// stored on the object, while mLookNumber and mLookKey hold what was last passed to the surfaces,
// so the two pairs can differ. The later tests follow the light records through switching and
// rebuilding, and the fake shadow down to its vertices. The switches sit on the prototype, so a
// change shows on an object only after its next update.
constexpr uint32_t kCullBack = 1u << 28;
// mShadowCull 0 selects bit 28 and 1 selects bit 29; with 2 neither bit is set.
constexpr uint32_t kCullFront = 1u << 29;

class ObjectLighting : public ObjectEngineFixture {};

TEST_F(ObjectLighting, TheVariantFollowsThePrototypesSwitchesAndTheBurnState) {
  struct Case {
    bool cast, receive, reflection, alpha;
    int burn;
    int variant;
  };
  // An unburnt object gets 1 when casting and receiving agree, 2 when it only receives and 3 when
  // it only casts; reflection adds 3 to that. Alpha reflection counts only with receiving and then
  // gives 15, even over reflection, so cast and alpha alone stay at 3. Fully burnt objects use 7
  // to 9, and alpha adds 3: receiving only is 8, with alpha 11. Half burnt with alpha is 15, as
  // when unburnt.
  const Case cases[] = {
      {true, true, false, false, OBS_NORMAL, 1},      {false, false, false, false, OBS_NORMAL, 1},
      {false, true, false, false, OBS_NORMAL, 2},     {true, false, false, false, OBS_NORMAL, 3},
      {true, true, true, false, OBS_NORMAL, 4},       {false, true, true, false, OBS_NORMAL, 5},
      {true, false, true, false, OBS_NORMAL, 6},      {true, true, false, true, OBS_NORMAL, 15},
      {false, true, true, true, OBS_NORMAL, 15},      {true, false, false, true, OBS_NORMAL, 3},
      {true, false, true, true, OBS_NORMAL, 6},       {true, true, false, false, OBS_FULLBURNED, 7},
      {false, true, false, false, OBS_FULLBURNED, 8}, {true, false, false, false, OBS_FULLBURNED, 9},
      {true, true, false, true, OBS_FULLBURNED, 10},  {false, true, false, true, OBS_FULLBURNED, 11},
      {true, false, false, true, OBS_FULLBURNED, 12}, {true, true, false, true, OBS_HALFBURNED, 15},
  };
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  Prototype* p = box->mPrototype;
  for (const Case& c : cases) {
    p->mCastShadow = c.cast;
    p->mReceiveShadow = c.receive;
    p->mReflection = c.reflection;
    p->mAlphaReflection = c.alpha;
    box->mBurnStatus = c.burn;
    box->UpdateLighting();
    EXPECT_EQ(box->mLightingVariant, c.variant) << c.cast << c.receive << c.reflection << c.alpha << " " << c.burn;
    EXPECT_EQ(box->mLookNumber, c.variant);
    // Shadow casting: bit 1 of the visibility mask goes without it and comes
    // for a caster that does not receive.
    const bool shadowBit = (box->mEntity->GetVisibleBitmask() & 2u) != 0;
    if (!c.cast) {
      EXPECT_FALSE(shadowBit) << c.variant;
    }
    // An object that both casts and receives meets neither condition, so its bit is left open and
    // only GetCastShadows is compared.
    if (c.cast && !c.receive) {
      EXPECT_TRUE(shadowBit) << c.variant;
    }
    EXPECT_EQ(box->mEntity->GetCastShadows(), c.cast);
  }
}

TEST_F(ObjectLighting, TheKeyCarriesAmbientCullingAndOneBurnTextureForLife) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  Prototype* p = box->mPrototype;
  // The index is read from the object instead of being expected as a fixed number; the loop then
  // shows that no update changes it.
  const int texture = box->mLightingVariantId;
  ASSERT_GE(texture, 0);
  ASSERT_LE(texture, 2);
  // Index 0 gives bit 27, 1 gives bit 26 and 2 gives bit 25, the same three bits that are masked
  // out of the children's keys when they are darkened.
  const uint32_t textureBit = 1u << (27 - texture);
  // mAmbient alone sets bit 31 and mPureAmbient sets bit 24; with both on, only bit 24 is set. In
  // the third row, with texture 1, the key is 0x01000000 | 0x04000000 = 0x05000000.
  const struct {
    bool ambient, pure;
    int cull;
    uint32_t key;
  } cases[] = {{false, false, 0, kCullBack}, {true, false, 1, (1u << 31) | kCullFront},
               {true, true, 2, 1u << 24}, {false, true, 0, (1u << 24) | kCullBack}};
  for (const auto& c : cases) {
    p->mAmbient = c.ambient;
    p->mPureAmbient = c.pure;
    p->mShadowCull = c.cull;
    box->UpdateLighting();
    // Compared as unsigned, because bit 31 is the sign bit of a 32-bit int.
    EXPECT_EQ(uint32_t(box->mLightingState), c.key | textureBit);
    EXPECT_EQ(box->mLookKey, c.key | textureBit);
    EXPECT_EQ(box->mLightingVariantId, texture);
  }
  // Put back by hand, since the switches belong to the prototype and not to this box.
  p->mAmbient = p->mPureAmbient = false;
  p->mShadowCull = 0;
}

TEST_F(ObjectLighting, OcclusionChangesThePassedVariantOnly) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  // Occlusion maps 1 to 13, 3 to 14, 15 to 16, 4 to 17 and 6 to 18 on the way to the surfaces. The
  // stored variant keeps its unoccluded number, so nothing has to be worked back when the counter
  // falls.
  const struct {
    bool reflection, alpha, receive;
    int stored, passed;
  } cases[] = {{false, false, true, 1, 13}, {true, false, true, 4, 17}, {false, true, true, 15, 16},
               {false, false, false, 3, 14}, {true, false, false, 6, 18}};
  // At 4 the counter counts as occluded; at 3, tried after the loop, it does not.
  box->mLightingValue = 4;
  for (const auto& c : cases) {
    box->mPrototype->mReflection = c.reflection;
    box->mPrototype->mAlphaReflection = c.alpha;
    box->mPrototype->mReceiveShadow = c.receive;
    box->UpdateLighting();
    EXPECT_EQ(box->mLightingVariant, c.stored);
    EXPECT_EQ(box->mLookNumber, c.passed);
  }
  // The last row's switches still hold, reflection without receiving, so the stored 6 is now
  // passed on instead of 18.
  box->mLightingValue = 3;
  box->UpdateLighting();
  EXPECT_EQ(box->mLookNumber, 6);
  box->mPrototype->mReflection = box->mPrototype->mAlphaReflection = false;
  box->mPrototype->mReceiveShadow = true;
}

TEST_F(ObjectLighting, ChildrenNeverUseTheBurntOrAlphaVariants) {
  EGenericObject* crate = Create(u"mod:Prototypes/Objects/Misc/crate.z4p");
  ASSERT_NE(crate, nullptr);
  crate->SetChildEnabledById(301, true);
  ChildModel* lid = crate->FindChildModel(301);
  ASSERT_TRUE(lid != nullptr && lid->mEntity != nullptr);
  // The burnt and alpha variants fall back by their shadow behaviour: 7, 10 and 15 to 1, 8 and 11
  // to 2, 9 and 12 to 3. Others, such as 4 and the occluded 13, reach the child unchanged.
  const struct {
    int variant, child;
  } cases[] = {{7, 1}, {10, 1}, {15, 1}, {8, 2}, {11, 2}, {9, 3}, {12, 3}, {4, 4}, {13, 13}};
  for (const auto& c : cases) {
    crate->ApplyLightingVariant(c.variant, 5);
    EXPECT_EQ(crate->mLookNumber, c.variant);
    EXPECT_EQ(lid->mLookNumber, c.child) << c.variant;
    EXPECT_EQ(lid->mLookKey, 5u);
  }
  // 0 means the stored variant and key; -1 the key 0.
  crate->ApplyLightingVariant(0, 0);
  EXPECT_EQ(crate->mLookNumber, crate->mLightingVariant);
  EXPECT_EQ(crate->mLookKey, uint32_t(crate->mLightingState));
  // The key 0 is already taken as the sign for the stored key, so a real key of 0 has to be asked
  // for with -1.
  crate->ApplyLightingVariant(2, -1);
  EXPECT_EQ(crate->mLookKey, 0u);
}

TEST_F(ObjectLighting, HighlightAddsItsBitUnlessAnEffectIsSetByName) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  box->SetHighlighted(true);
  EXPECT_EQ(box->mLookKey, uint32_t(box->mLightingState) | (1u << 23));
  box->SetHighlighted(false);
  // Taking the highlight off must bring back exactly the stored key, with no trace of bit 23.
  EXPECT_EQ(box->mLookKey, uint32_t(box->mLightingState));
  // The name ends up in mEffectOptions and the parameters in mEffectOptions2; from here the look
  // number is 0, so no variant is in force.
  box->SetEffect("Glass", "alpha=0.5");
  EXPECT_EQ(box->mEffectOptions, "Glass");
  EXPECT_EQ(box->mLookNumber, 0);
  box->SetHighlighted(true);
  // The request is dropped altogether: not even the flag is set while a named effect is in force.
  EXPECT_FALSE(box->mHighlighted);
  box->SetEffect(nullptr, nullptr);  // both kept
  EXPECT_EQ(box->mEffectOptions2, "alpha=0.5");
}

TEST_F(ObjectLighting, DarkeningLevelsAndTheChildrensKeys) {
  EGenericObject object(ACTOR_OBJECT);
  // The level is the value times 16 when fully burnt and times 8 otherwise, cut to a whole number:
  // 0.3 x 16 = 4.8 gives 4, 0.07 x 16 = 1.12 gives 1, and half burnt 0.5 x 8 gives 4.
  const struct {
    float value;
    int burn;
    int level;
  } cases[] = {{1.0f, OBS_FULLBURNED, 16}, {1.0f, OBS_NORMAL, 8}, {0.5f, OBS_HALFBURNED, 4},
               {0.0f, OBS_NORMAL, 0}, {0.3f, OBS_FULLBURNED, 4}, {0.07f, OBS_FULLBURNED, 1}};
  for (const auto& c : cases) {
    object.mBurnStatus = c.burn;
    EXPECT_EQ(object.DarkeningLevel(c.value), c.level) << c.value;
  }
  EGenericObject* crate = Create(u"mod:Prototypes/Objects/Misc/crate.z4p");
  ASSERT_NE(crate, nullptr);
  crate->SetChildEnabledById(301, true);
  crate->SetChildrenDarkening(1.0f);
  // Level 8, no burn textures on children.
  EXPECT_EQ(crate->FindChildModel(301)->mLookKey, (uint32_t(crate->mLightingState) | 8u) & ~(7u << 25));
}

TEST_F(ObjectLighting, LightGroupsAndTheirChangesForTheClients) {
  EGenericObject* car = Create(u"mod:Prototypes/Vehicles/Civil/car.z4p");
  ASSERT_NE(car, nullptr);
  ASSERT_EQ(car->mLights.GetCount(), 2);  // a head light (3) and a brake light (1)
  EXPECT_FALSE(car->IsBrakeLightEnabled());
  car->EnableBrakeLights(true);
  EXPECT_TRUE(car->IsBrakeLightEnabled());
  EXPECT_EQ(car->mLightChanges.GetCount(), 0);  // no session: nothing to send
  // Mode 3 is not among the replica modes of the fake link, and with it set the light switches
  // start to file changes.
  FakeGame::Mode() = 3;
  car->EnableHeadLights(true);
  // The head light call files the brake light's 1 as well as its own 3, though the brake light was
  // switched before the session.
  ASSERT_EQ(car->mLightChanges.GetCount(), 2);
  EXPECT_EQ(car->mLightChanges[0], 3);
  EXPECT_EQ(car->mLightChanges[1], 1);
  // No blue light on the car: nothing matches and nothing is sent.
  car->EnableBlueLights(true);
  EXPECT_FALSE(car->IsBlueLightEnabled());
  EXPECT_EQ(car->mLightChanges.GetCount(), 2);
  EXPECT_FALSE(car->IsSpecialLightEnabled());
  EXPECT_EQ(car->GetBlinkerStatus(), 0);

  EGenericObject* traffic = Create(u"mod:Prototypes/Objects/Traffic/trafficlight.z4p");
  ASSERT_NE(traffic, nullptr);
  // The 2 becomes the pattern of every light record of the object; it does not pick out one light.
  traffic->EnableTrafficLight(2);
  for (int i = 0; i < traffic->mLights.GetCount(); ++i) EXPECT_EQ(traffic->mLights[i].mPattern, 2);
}

TEST_F(ObjectLighting, ASwitchedOffLightStaysOffWhenTheVariantRebuildsTheLights) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  box->SetLightEnabled(3, false);
  EXPECT_FALSE(box->mLights[0].mOn);
  box->SetModelVariant(OBS_HALFBURNED, false);
  ASSERT_EQ(box->mLights.GetCount(), 1);
  EXPECT_FALSE(box->mLights[0].mOn);
  // The light's mask holds normal and half burnt only.
  box->SetModelVariant(OBS_FULLBURNED, false);
  EXPECT_EQ(box->mLights.GetCount(), 0);
  // The switched state is kept by light id apart from the records, so the entry for 3 still says
  // off although no light is left in mLights.
  EXPECT_FALSE(box->mLightStates.Find(3)->value);
  // The lights share their blinking phases and get the fixed periods.
  EGenericObject* car = Create(u"mod:Prototypes/Vehicles/Civil/car.z4p");
  ASSERT_EQ(car->mLights.GetCount(), 2);
  EXPECT_EQ(car->mLights[0].mPhases[0], car->mLights[1].mPhases[0]);
  EXPECT_EQ(car->mLights[0].mPeriods[1], 19);
  EXPECT_GE(car->mLights[0].mFraction, 0.0f);
}

TEST_F(ObjectLighting, TheFakeShadowWhileFakeShadowsAreOn) {
  cvar::z4_fakeshadow().SetBool(true);
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(50, 60, 0));
  ASSERT_NE(box, nullptr);
  box->UpdateFakeShadow();
  ASSERT_NE(box->mFakeShadow, nullptr);
  ASSERT_NE(box->mFakeShadow2, nullptr);
  EXPECT_EQ(box->mFakeShadow->GetOrder(), 8);
  EXPECT_EQ(box->mFakeShadow->GetSubOrder(), -1999);
  EXPECT_EQ(box->mFakeShadow2->GetOrder(), 0x8000);
  EXPECT_EQ(box->mFakeShadowLook[0], 50);
  EXPECT_EQ(box->mFakeShadowLook[1], 51);
  // The shadow stands 0.2 above the object's z of 0, and its vertices carry another 0.3 of their
  // own, which keeps the quad off the ground plane.
  EXPECT_EQ(box->mFakeShadow->GetPosition(), VisVector_cl(50, 60, 0.2f));
  // The box is 100 wide: s = 100 x 0.7.
  EXPECT_FLOAT_EQ(box->mShadowBox.m_vMax.x, 70.0f);
  // Hiding the object clears the shadow's mask at once, with no UpdateFakeShadow in between; the
  // shadow object itself stays.
  box->SetFlag(OF_HIDDEN);
  EXPECT_EQ(box->mFakeShadow->GetVisibleBitmask(), 0u);
  cvar::z4_fakeshadow().SetBool(false);
  // The shadow is dropped by this update, which also has to reset the pointer to null.
  box->UpdateFakeShadow();
  EXPECT_EQ(box->mFakeShadow, nullptr);
}

TEST_F(ObjectLighting, TheFakeShadowShrinksWithItsIntensityAndHugeBoxesGetNone) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(50, 60, 0));
  ASSERT_NE(box, nullptr);
  // The quad's four corners at half size s = 100 x intensity x 0.7; at 0 all
  // four lie on the centre.
  const struct {
    float intensity, half;
  } cases[] = {{0.0f, 0.0f}, {-2.0f, 0.0f}, {0.5f, 35.0f}, {1.0f, 70.0f}, {3.0f, 70.0f}};
  for (const auto& c : cases) {
    box->SetFakeShadow(c.intensity);
    ASSERT_NE(box->mFakeShadowMesh, nullptr);
    const auto* v = static_cast<const unsigned char*>(box->mFakeShadowMesh->LockVertices());
    ASSERT_NE(v, nullptr);
    const float expected[4][2] = {{-c.half, -c.half}, {c.half, -c.half}, {-c.half, c.half}, {c.half, c.half}};
    for (int i = 0; i < 4; ++i) {
      float position[3];
      // A vertex takes 24 bytes and begins with its position as three floats. Copying them out
      // avoids reading floats through a byte pointer.
      std::memcpy(position, v + i * 24, sizeof position);
      EXPECT_FLOAT_EQ(position[0], expected[i][0]) << c.intensity << " corner " << i;
      EXPECT_FLOAT_EQ(position[1], expected[i][1]) << c.intensity << " corner " << i;
      EXPECT_FLOAT_EQ(position[2], 0.3f);
    }
    // Pairs with LockVertices above, before the next row calls SetFakeShadow again.
    box->mFakeShadowMesh->UnLockVertices();
    EXPECT_FLOAT_EQ(box->mShadowBox.m_vMax.x, c.half) << c.intensity;
  }
  // Without an entity the actor's box counts: beyond a half size of 1000 (a
  // box about 1428 wide at intensity 1) no shadow is made.
  EGenericObject wide(ACTOR_OBJECT);
  // The box is 1440 wide, so intensity 1 gives a half size of 1440 x 0.7 = 1008, just over the
  // limit, while 0.5 gives 504 and a shadow is made.
  wide.mBox.Set(VisVector_cl(-720, -10, 0), VisVector_cl(720, 10, 10));
  wide.SetFakeShadow(1.0f);
  EXPECT_EQ(wide.mFakeShadowMesh, nullptr);
  EXPECT_EQ(wide.mFakeShadow, nullptr);
  wide.mPosition = VisVector_cl(0, 0, 0);
  wide.SetFakeShadow(0.5f);
  ASSERT_NE(wide.mFakeShadow, nullptr);
  EXPECT_FLOAT_EQ(wide.mShadowBox.m_vMax.x, 1440.0f * 0.5f * 0.7f);
  // Standing at x = 0, y = 0 the shadow stays hidden; elsewhere it shows.
  EXPECT_EQ(wide.mFakeShadow->GetVisibleBitmask(), 0u);
  // An x of 10 is enough although y is still 0: both have to be 0 for the shadow to stay hidden.
  // The call after the move decides this anew.
  wide.mPosition = VisVector_cl(10, 0, 0);
  wide.SetFakeShadow(0.5f);
  EXPECT_NE(wide.mFakeShadow->GetVisibleBitmask(), 0u);
}

}  // namespace

namespace {

TEST_F(ObjectLighting, TheScenesRefreshGivesEveryObjectItsVariantAgain) {
  EGenericObject* a = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  EGenericObject* b = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The refresh is asked of the scene, so the object must be registered there under its id.
  ASSERT_EQ(gScene->GetObject(a->mID), a);
  a->UpdateLighting();
  // Taken from the first box but expected of both, since they share the prototype and neither is
  // burnt.
  const int variant = a->mLightingVariant;
  // No variant is -1, so a right number afterwards can only come from the refresh, both in the
  // stored field and in the one passed on.
  for (EGenericObject* o : {a, b}) o->mLightingVariant = o->mLookNumber = -1;
  gScene->RefreshObjectLighting();
  for (EGenericObject* o : {a, b}) {
    EXPECT_EQ(o->mLightingVariant, variant);
    EXPECT_EQ(o->mLookNumber, variant);
  }
}

}  // namespace
