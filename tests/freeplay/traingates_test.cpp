// The railway crossings' gates through the train's block, with the engine on the null backend and
// the bundled prototypes: a gate read back stands as it was saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visionscene.h"
#include "freeplay/efptrainobserver.h"
#include "units/evehicle.h"
#include "tests/support/files.h"
#include "tests/world/enginefixture.h"
#include "world/egenericobject.h"
#include "world/prototypeanimation.h"

namespace {

class TrainGatesTest : public WorldEngineFixture {
 protected:
  void SetUp() override {
    WorldEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    TerrainManager::GetInstance()->Load();
    MakeScene();
    manager()->Scan();
    std::filesystem::create_directories(dir.File("save"));
  }
  EGenericObject* Gate(const char16_t* prototype, const char16_t* name, float y) {
    EGenericObject* gate = gScene->CreateObject(Get(prototype), -1);
    EXPECT_NE(gate, nullptr);
    if (gate == nullptr) return nullptr;
    gate->SetName(BLWString(name));
    gate->SetPosition(VisVector_cl(1000.0f, y, 0.0f));
    return gate;
  }
  std::string BlockOf(EFPObserver& observer) {
    {
      Archive out;
      EXPECT_TRUE(out.OpenWrite("save:train.sav", nullptr, 0, BLFM_WRITE));
      out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
      EXPECT_TRUE(observer.SerializeTo(out));
    }
    return ReadFile(dir.File("save/train.sav"), "<missing>");
  }
  bool ReadBlock(EFPObserver& into, const std::string& bytes) {
    WriteFile(dir.File("save/read.sav"), bytes);
    Archive in;
    uint8_t* header = nullptr;
    int size = 0;
    if (!in.OpenRead("save:read.sav", &header, &size, BLFM_READ, false)) return false;
    delete[] header;
    in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    return into.SerializeFrom(in);
  }
};

// A box standing in for a gate has none of the gates' animations. Scanned by the train, saved and
// read back after the loading free play's set-up has scanned the map again, it keeps the animation
// it plays and its time (the missing "Opened" left it none, and the block wrote its time as 0).
TEST_F(TrainGatesTest, AGateWithoutTheGatesAnimationsKeepsItsOwnAndItsTimeThroughTheBlock) {
  EGenericObject* gateA = Gate(u"mod:Prototypes/Objects/Misc/box.z4p", u"railgate_a0_x", 100.0f);
  EGenericObject* gateB = Gate(u"mod:Prototypes/Objects/Misc/box.z4p", u"railgate_b0_x", -100.0f);
  ASSERT_NE(gateA, nullptr);
  ASSERT_NE(gateB, nullptr);
  EFPObserverTrain train(nullptr, BLWString(u"_x"), 25.0f);
  ASSERT_TRUE(train.GetCrossing(0).IsComplete());
  VisionScene_cl::HandleAnimations(0.25f);
  gateA->mEntity->HandleAnimations(0.2f);
  for (EGenericObject* gate : {gateA, gateB}) {
    ASSERT_NE(gate->mAnimation, nullptr);
    EXPECT_EQ(gate->mAnimation->GetEffectiveName(), "wobble");
  }
  const float timeA = gateA->GetAnimationTime();
  const float timeB = gateB->GetAnimationTime();
  ASSERT_GT(timeB, 0.0f);
  ASSERT_NE(timeA, timeB);
  const std::string bytes = BlockOf(train);

  EFPObserverTrain setUp(nullptr, BLWString(u"_x"), 25.0f);
  std::unique_ptr<EFPObserver> read(EFPObserver::Create(OBSERVER_TRAIN));
  ASSERT_NE(read, nullptr);
  ASSERT_TRUE(ReadBlock(*read, bytes)) << console.All();
  for (EGenericObject* gate : {gateA, gateB}) {
    ASSERT_NE(gate->mAnimation, nullptr);
    EXPECT_EQ(gate->mAnimation->GetEffectiveName(), "wobble");
  }
  EXPECT_FLOAT_EQ(gateA->GetAnimationTime(), timeA);
  EXPECT_FLOAT_EQ(gateB->GetAnimationTime(), timeB);
  EXPECT_EQ(BlockOf(*read), bytes);
}

// A stand-in gate whose own block came back before the train's (as in a save game) goes on as it
// played: the train's block sets its time only where it differs, keeping its animation's speed and
// direction (a restart played a ping-pong animation on its way back forward, at the speed 1).
TEST_F(TrainGatesTest, AStandInGateGoesOnAtItsSpeedAndInItsDirectionAfterTheTrainsBlock) {
  EGenericObject* gateA = Gate(u"mod:Prototypes/Objects/Misc/box.z4p", u"railgate_a0_x", 100.0f);
  EGenericObject* gateB = Gate(u"mod:Prototypes/Objects/Misc/box.z4p", u"railgate_b0_x", -100.0f);
  EGenericObject* alike = Gate(u"mod:Prototypes/Objects/Misc/box.z4p", u"bystander", 300.0f);
  ASSERT_NE(gateA, nullptr);
  ASSERT_NE(gateB, nullptr);
  ASSERT_NE(alike, nullptr);
  EFPObserverTrain train(nullptr, BLWString(u"_x"), 25.0f);
  ASSERT_TRUE(train.GetCrossing(0).IsComplete());
  const float length = gateA->GetAnimationLength();
  ASSERT_GT(length, 0.0f);
  for (EGenericObject* box : {gateA, alike}) box->mEntity->HandleAnimations(1.25f * length);
  ASSERT_FLOAT_EQ(gateA->GetAnimationTime(), alike->GetAnimationTime());
  ASSERT_LT(gateA->GetAnimationTime(), length);
  const std::string bytes = BlockOf(train);
  std::unique_ptr<EFPObserver> read(EFPObserver::Create(OBSERVER_TRAIN));
  ASSERT_TRUE(ReadBlock(*read, bytes)) << console.All();
  for (float step : {0.05f, 0.05f, 0.1f}) {
    gateA->mEntity->HandleAnimations(step);
    alike->mEntity->HandleAnimations(step);
    EXPECT_FLOAT_EQ(gateA->GetAnimationTime(), alike->GetAnimationTime()) << step;
  }
}

// A load's set-up makes the train's observer again over the loaded cars: they stay where and as
// they were saved, and the grid's query counter keeps the saved value (placing the cars again
// queried the grid, and the loaded game's queries ran ahead of the saved game's).
TEST_F(TrainGatesTest, ALoadsObserverLeavesTheLoadedCarsAndTheGridAlone) {
  EVehicle* cars[2] = {};
  for (int i = 0; i < 2; ++i) {
    EGenericObject* object = gScene->CreateObject(Get(u"mod:Prototypes/Vehicles/Civil/car.z4p"), -1);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->mType, ACTOR_VEHICLE);
    cars[i] = static_cast<EVehicle*>(object);
    cars[i]->SetName(BLWString(u"train_x"));
    cars[i]->SetPosition(VisVector_cl(-300.0f * static_cast<float>(i), 0.0f, 0.0f));
  }
  EFPObserverTrain first(cars[0], BLWString(u"_x"), 25.0f);
  ASSERT_EQ(first.GetCarCount(), 2);
  // Under way when the game was saved.
  for (EVehicle* car : cars) car->SetPosition(car->GetPosition() + VisVector_cl(500.0f, 0.0f, 0.0f));
  const VisVector_cl saved[2] = {cars[0]->GetPosition(), cars[1]->GetPosition()};
  const int32_t counter = gScene->GetSceneGrid().GetQueryCounter();
  gScene->mLoadingSave = true;
  EFPObserverTrain loaded(cars[0], BLWString(u"_x"), 25.0f);
  gScene->mLoadingSave = false;
  EXPECT_EQ(loaded.GetCarCount(), 2);
  EXPECT_EQ(gScene->GetSceneGrid().GetQueryCounter(), counter);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cars[i]->GetPosition(), saved[i]);
    EXPECT_EQ(cars[i]->mPlacement, PLACEMENT_CUSTOM_PLACEMENT);
  }
}

}  // namespace
