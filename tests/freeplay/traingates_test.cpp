// The railway crossings' gates through the train's block, with the engine on the null backend and
// the bundled prototypes: a gate read back stands as it was saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "engine/model/visanimation.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visionscene.h"
#include "freeplay/efptrainobserver.h"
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

// Read back, a gate without the gates' animations goes on as its own block left it: at its
// animation's speed and, in the backward half of its ping-pong loop, backward.
TEST_F(TrainGatesTest, AGateReadBackGoesOnAtItsOwnSpeedAndTheWayItRan) {
  EGenericObject* gateA = Gate(u"mod:Prototypes/Objects/Misc/box.z4p", u"railgate_a0_x", 100.0f);
  EGenericObject* gateB = Gate(u"mod:Prototypes/Objects/Misc/box.z4p", u"railgate_b0_x", -100.0f);
  ASSERT_NE(gateA, nullptr);
  ASSERT_NE(gateB, nullptr);
  EFPObserverTrain train(nullptr, BLWString(u"_x"), 25.0f);
  ASSERT_TRUE(train.GetCrossing(0).IsComplete());
  VisionScene_cl::HandleAnimations(0.05f);
  ASSERT_NE(gateA->mAnimation, nullptr);
  VisAnimation_cl* swing = gateA->mEntity->GetAnimComponent(gateA->mAnimation->mKind);
  ASSERT_NE(swing, nullptr);
  for (int i = 0; i < 1000 && swing->GetDirection() > 0; ++i) gateA->mEntity->HandleAnimations(0.05f);
  gateA->mEntity->HandleAnimations(0.05f);
  ASSERT_LT(swing->GetDirection(), 0);
  const float speed = swing->GetSpeed();
  const float time = gateA->GetAnimationTime();
  const std::string bytes = BlockOf(train);
  std::unique_ptr<EFPObserver> read(EFPObserver::Create(OBSERVER_TRAIN));
  ASSERT_TRUE(ReadBlock(*read, bytes)) << console.All();
  VisAnimation_cl* after = gateA->mEntity->GetAnimComponent(gateA->mAnimation->mKind);
  ASSERT_NE(after, nullptr);
  EXPECT_FLOAT_EQ(gateA->GetAnimationTime(), time);
  EXPECT_FLOAT_EQ(after->GetSpeed(), speed);
  EXPECT_LT(after->GetDirection(), 0);
}

}  // namespace
