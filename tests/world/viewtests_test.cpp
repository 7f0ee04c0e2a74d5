// The view tests: the occlusion counter of units crossing 3 in both
// directions, the units left out of the test, and the corona queries
// answered a frame later.
#include <gtest/gtest.h>

#include <vector>

#include "app/vcamera.h"
#include "engine/core/visglobals.h"
#include "engine/render/visrenderer.h"
#include "tests/world/worldfixture.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/coronalight.h"
#include "world/escene.h"

namespace {

int gHit = 0;
std::vector<EGenericObject*> gTraced;

struct Lamp : CoronaLight {
  VisVector_cl GetCoronaPosition() const override { return VisVector_cl(100, 0, 50); }
  void SetCoronaVisible(bool visible) override { answers.push_back(visible); }
  std::vector<bool> answers;
};

class ViewTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    MakeScene();
    gScene->mSceneCamera = &camera;
    camera.SetPosition(VisVector_cl(0, 0, 1000));
    gHit = 0;
    gTraced.clear();
    GetSceneLink().traceOcclusion = [](const VisVector_cl&, const VisVector_cl&, EGenericObject* unit) {
      gTraced.push_back(unit);
      return gHit;
    };
  }
  void TearDown() override {
    if (gScene != nullptr) gScene->mSceneCamera = nullptr;
    WorldFixture::TearDown();
  }
  EVehicle* Unit() {
    auto* vehicle = static_cast<EVehicle*>(gScene->AddActor(new EVehicle(), false));
    vehicle->SetVehicleRole(8);
    vehicle->mSelectable = true;
    vehicle->mRadius = 200;
    return vehicle;
  }
  static void Frames(int hit, int count) {
    gHit = hit;
    for (int i = 0; i < count; ++i) gScene->UpdateOcclusion();
  }
  VCamera camera;
};

TEST_F(ViewTest, AUnitCountsAsHiddenFromTheFourthHiddenFrameUntilFourFreeFrames) {
  EVehicle* unit = Unit();
  Frames(2, 3);
  EXPECT_EQ(unit->mLightingValue, 3);  // not hidden yet
  const VisVector_cl offset = unit->mOcclusionOffset;
  Frames(2, 1);
  EXPECT_EQ(unit->mLightingValue, 4);
  EXPECT_EQ(unit->mOcclusionOffset, offset);  // a hiding point is kept
  Frames(2, 5);
  EXPECT_EQ(unit->mLightingValue, 4);  // at most 4
  Frames(0, 1);
  EXPECT_EQ(unit->mLightingValue, 3);  // shown again after one free frame from the top
  EXPECT_EQ(unit->mOcclusionOffset, VisVector_cl(0, 0, 0));
  Frames(0, 5);
  EXPECT_EQ(unit->mLightingValue, 0);
}

TEST_F(ViewTest, AHitOnAnotherUnitChangesNoCounterButDropsThePoint) {
  EVehicle* unit = Unit();
  Frames(2, 2);
  Frames(1, 3);
  EXPECT_EQ(unit->mLightingValue, 2);
  EXPECT_EQ(unit->mOcclusionOffset, VisVector_cl(0, 0, 0));
}

TEST_F(ViewTest, UnitsOutOfTheTestAreShownAtOnce) {
  EVehicle* unit = Unit();
  EVehicle* car = Unit();
  car->SetVehicleRole(0);
  EVehicle* flagged = Unit();
  flagged->mDestroyed = true;
  auto* squad = static_cast<EPerson*>(gScene->AddActor(new EPerson(), false));
  squad->SetRole(ROLE_SQUAD, false);
  squad->mSelectable = true;
  auto* injured = static_cast<EPerson*>(gScene->AddActor(new EPerson(), false));
  injured->SetRole(ROLE_SQUAD, false);
  injured->mSelectable = true;
  injured->mState = EPerson::PERSONSTATE_INJURED;
  Frames(2, 4);
  EXPECT_EQ(gTraced.size(), 8u);  // the unit and the squad member, four frames each
  EXPECT_EQ(squad->mLightingValue, 4);
  EXPECT_EQ(car->mLightingValue, 0);
  // Its energy falls to a tenth while it is hidden: shown at once.
  unit->mEnergy = unit->mMaxEnergy * 0.1f;
  Frames(2, 1);
  EXPECT_EQ(unit->mLightingValue, 0);
}

TEST_F(ViewTest, ACoronaIsAnsweredAFrameLaterAndOnlyWhileItsLightAsks) {
  Lamp lamp, quiet;
  gScene->AddCoronaLight(&lamp);
  gScene->AddCoronaLight(&quiet);
  gScene->AddCoronaLight(&lamp);  // once per frame
  gScene->TestCoronas();
  EXPECT_TRUE(lamp.answers.empty());
  EXPECT_TRUE(gScene->mCoronaLights.GetHead() == nullptr);
  // Next frame only one of them asks again.
  gScene->AddCoronaLight(&lamp);
  gScene->TestCoronas();
  EXPECT_EQ(lamp.answers, std::vector<bool>{true});
  EXPECT_TRUE(quiet.answers.empty());
  gScene->AddCoronaLight(&lamp);
  gScene->TestCoronas();
  EXPECT_EQ(lamp.answers.size(), 2u);
  // A light that goes is never told again, though its query was pending.
  gScene->AddCoronaLight(&lamp);
  gScene->RemoveCoronaLight(&lamp);
  gScene->TestCoronas();
  gScene->TestCoronas();
  EXPECT_EQ(lamp.answers.size(), 2u);
  EXPECT_EQ(Vision::Renderer.GetPendingPointQueries(), 0);
}

TEST_F(ViewTest, ObjectIdsOnlyForFiledObjects) {
  EVehicle* unit = Unit();
  EVehicle loose;
  EXPECT_EQ(gScene->GetObjectId(unit), unit->mID);
  EXPECT_EQ(gScene->GetObjectId(&loose), -1);
  EXPECT_EQ(gScene->GetObjectId(nullptr), -1);
}

}  // namespace
