#include <gtest/gtest.h>

#include "engine/model/visposecache.h"
#include "enginetestenv.h"

namespace {

class AnimationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "walker.v3o");
    ASSERT_NE(entity, nullptr);
    model = entity->GetModel();
    ASSERT_TRUE(model->RegisterSequence(1, "walk", VIS_MODELANIM_SKELETAL));
    ASSERT_TRUE(model->RegisterSequence(2, "idle", VIS_MODELANIM_SKELETAL));
    ASSERT_TRUE(model->RegisterSequence(3, "blink", VIS_MODELANIM_MUSCLE));
    skel = entity->CreateAnimComponent(VIS_MODELANIM_SKELETAL);
    ASSERT_NE(skel, nullptr);
  }
  // Model-space position of vertex i as drawn.
  VisVector_cl Vertex(int i) {
    if (!VisUpdateEntityPose(entity)) return VisVector_cl(-1e9f, 0, 0);
    const std::vector<float>& p = entity->m_pPoseCache->positions;
    return VisVector_cl(p[size_t(i) * 3], p[size_t(i) * 3 + 1], p[size_t(i) * 3 + 2]);
  }
  VisBaseEntity_cl* entity = nullptr;
  VisModelInterface_cl* model = nullptr;
  VisAnimation_cl* skel = nullptr;
};

TEST_F(AnimationTest, ComponentsAreMadeOncePerKind) {
  EXPECT_EQ(entity->CreateAnimComponent(VIS_MODELANIM_SKELETAL), skel);
  EXPECT_EQ(entity->GetAnimComponent(VIS_MODELANIM_MUSCLE), nullptr);
  VisAnimation_cl* musc = entity->CreateAnimComponent(VIS_MODELANIM_MUSCLE);
  EXPECT_NE(musc, nullptr);
  EXPECT_NE(musc, skel);
  EXPECT_EQ(entity->CreateAnimComponent(0), nullptr);
  EXPECT_EQ(musc->GetKind(), VIS_MODELANIM_MUSCLE);
}

TEST_F(AnimationTest, StartRefusesUnknownIdsAndOtherKinds) {
  EXPECT_FALSE(skel->Start(9));
  EXPECT_FALSE(skel->Start(3));  // a muscle sequence
  EXPECT_FALSE(skel->IsPlaying());
  EXPECT_TRUE(skel->IsFinished());  // nothing plays
  EXPECT_TRUE(skel->Start(1));
  EXPECT_EQ(skel->GetCurrentSequenceID(), 1);
  EXPECT_STREQ(skel->GetCurrentSequence()->GetName(), "walk");
}

TEST_F(AnimationTest, PlayingOnceRunsToTheEndAndStops) {
  ASSERT_TRUE(skel->Start(1, 0));
  entity->HandleAnimations(0.4f);
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 0.4f);
  EXPECT_NEAR(skel->GetCurrentPhase(), 0.4f, 1e-6f);
  EXPECT_FALSE(skel->IsFinished());
  entity->HandleAnimations(0.7f);
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 1.0f);  // held at the end
  EXPECT_TRUE(skel->IsFinished());
  // Speed scales the time; end time cuts the sequence short.
  ASSERT_TRUE(skel->Start(2, VANIM_RESTART, 2.0f, -1.0f, 1.5f));
  entity->HandleAnimations(0.5f);
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 1.0f);
  entity->HandleAnimations(0.5f);
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 1.5f);
  EXPECT_TRUE(skel->IsFinished());
}

TEST_F(AnimationTest, LoopingAndPingPong) {
  ASSERT_TRUE(skel->Start(1, VANIM_LOOP));
  entity->HandleAnimations(2.3f);
  EXPECT_NEAR(skel->GetCurTime(), 0.3f, 1e-5f);
  EXPECT_FALSE(skel->IsFinished());  // a repeating sequence never finishes
  ASSERT_TRUE(skel->Start(1, VANIM_LOOP | VANIM_PINGPONG | VANIM_RESTART));
  entity->HandleAnimations(1.25f);
  EXPECT_NEAR(skel->GetCurTime(), 0.75f, 1e-5f);
  entity->HandleAnimations(0.5f);
  EXPECT_NEAR(skel->GetCurTime(), 0.25f, 1e-5f);
  entity->HandleAnimations(0.5f);
  EXPECT_NEAR(skel->GetCurTime(), 0.25f, 1e-5f);  // back through 0 and forward again
}

TEST_F(AnimationTest, RestartFlagDecidesWhetherTheSameSequenceStartsOver) {
  ASSERT_TRUE(skel->Start(1, VANIM_LOOP));
  entity->HandleAnimations(0.5f);
  ASSERT_TRUE(skel->Start(1, VANIM_LOOP));
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 0.5f);
  ASSERT_TRUE(skel->Start(1, VANIM_LOOP | VANIM_RESTART));
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 0.0f);
}

TEST_F(AnimationTest, HaltContinueAndSetTime) {
  EXPECT_FALSE(skel->Halt());  // nothing plays
  ASSERT_TRUE(skel->Start(2));
  entity->HandleAnimations(0.5f);
  EXPECT_TRUE(skel->Halt());
  EXPECT_FALSE(skel->Halt());
  EXPECT_TRUE(skel->IsHalted());
  entity->HandleAnimations(1.0f);
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 0.5f);
  EXPECT_TRUE(skel->Continue());
  EXPECT_FALSE(skel->Continue());
  entity->HandleAnimations(0.25f);
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 0.75f);
  EXPECT_TRUE(skel->SetCurrentPhase(0.5f));
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 1.0f);
  EXPECT_TRUE(skel->SetCurTime(7.0f));
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 2.0f);
  EXPECT_TRUE(skel->IsFinished());
  EXPECT_TRUE(skel->SetCurTime(1.0f));
  EXPECT_FALSE(skel->IsFinished());
  skel->Stop();
  EXPECT_FALSE(skel->IsPlaying());
  EXPECT_FALSE(skel->SetCurTime(1.0f));
}

TEST_F(AnimationTest, BlendingFadesTheOldPoseOut) {
  ASSERT_TRUE(skel->Start(1, VANIM_LOOP));
  entity->HandleAnimations(0.5f);
  ASSERT_TRUE(skel->Start(2, 0, 1.0f, 0.25f));
  EXPECT_EQ(skel->GetBlendSource(), model->GetSequence("walk", VIS_MODELANIM_SKELETAL));
  EXPECT_FLOAT_EQ(skel->GetBlendWeight(), 1.0f);
  entity->HandleAnimations(0.125f);
  EXPECT_NEAR(skel->GetBlendWeight(), 0.5f, 1e-5f);
  entity->HandleAnimations(0.2f);
  EXPECT_EQ(skel->GetBlendWeight(), 0.0f);
  EXPECT_EQ(skel->GetBlendSource(), nullptr);
  // No blending when asked not to.
  ASSERT_TRUE(skel->Start(1, VANIM_NOBLEND, 1.0f, 0.25f));
  EXPECT_EQ(skel->GetBlendWeight(), 0.0f);
}

TEST_F(AnimationTest, SkeletalPoseBendsTheUpperHalf) {
  // Vertex 8 is the top ring's (-10, -10, 200); it hangs on the arm bone at (0, 0, 100).
  EXPECT_TRUE(Vertex(8).IsEqual(VisVector_cl(-10, -10, 200), 1e-3f));
  EXPECT_TRUE(Vertex(0).IsEqual(VisVector_cl(-10, -10, 0), 1e-3f));
  ASSERT_TRUE(skel->Start(1));
  skel->SetCurTime(0.5f);  // 90 degrees about x
  EXPECT_TRUE(Vertex(8).IsEqual(VisVector_cl(-10, -100, 90), 1e-3f));
  EXPECT_TRUE(Vertex(0).IsEqual(VisVector_cl(-10, -10, 0), 1e-3f));
  skel->SetCurTime(0.25f);  // 45 degrees: half-way key interpolation is exact at a key
  const float s = 0.70710678f;
  EXPECT_TRUE(Vertex(8).IsEqual(VisVector_cl(-10, -10 * s - 100 * s, 100 - 10 * s + 100 * s), 1e-3f));
  skel->Stop();
  EXPECT_TRUE(Vertex(8).IsEqual(VisVector_cl(-10, -10, 200), 1e-3f));
}

TEST_F(AnimationTest, MuscleSequenceMovesTheMorphTarget) {
  VisAnimation_cl* musc = entity->CreateAnimComponent(VIS_MODELANIM_MUSCLE);
  ASSERT_TRUE(musc->Start(3));
  entity->HandleAnimations(0.25f);
  EXPECT_NEAR(Vertex(8).z, 220.0f, 1e-3f);
  EXPECT_NEAR(Vertex(0).z, 0.0f, 1e-3f);
  entity->HandleAnimations(0.25f);
  EXPECT_NEAR(Vertex(8).z, 200.0f, 1e-3f);
  EXPECT_TRUE(musc->IsFinished());
}

TEST_F(AnimationTest, SequencesOfARemovedSetStopPlaying) {
  VisSkeletalAnimationSet_cl* set = VisSkeletalAnimationSet_cl::Load("walker_anim.v3a");
  ASSERT_TRUE(model->AddSkeletalAnimationSet(set));
  const int id = model->GetAvailableSequenceID();
  ASSERT_TRUE(model->RegisterSequence(id, "wave", VIS_MODELANIM_SKELETAL));
  ASSERT_TRUE(skel->Start(id, VANIM_LOOP));
  entity->HandleAnimations(0.75f);  // -60 degrees about x
  EXPECT_NEAR(Vertex(8).y, -10 * 0.5f + 100 * 0.8660254f, 1e-2f);
  ASSERT_TRUE(model->RemoveSkeletalAnimationSet(set));
  EXPECT_FALSE(skel->IsPlaying());
  entity->HandleAnimations(0.1f);
  EXPECT_TRUE(Vertex(8).IsEqual(VisVector_cl(-10, -10, 200), 1e-3f));
}

TEST_F(AnimationTest, EnginePassAdvancesEveryEntity) {
  VisBaseEntity_cl* other = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "walker.v3o");
  VisAnimation_cl* a2 = other->CreateAnimComponent(VIS_MODELANIM_SKELETAL);
  ASSERT_TRUE(skel->Start(2));
  ASSERT_TRUE(a2->Start(1, VANIM_LOOP));
  Vision::Game.HandleAllAnimations(0.3f);
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 0.3f);
  EXPECT_FLOAT_EQ(a2->GetCurTime(), 0.3f);
}

}  // namespace
