/*
 * Drives the skeletal and muscle animation components of an entity by stepping time, then checks
 * clip times, blend weights and the vertices that result. The fixture registers three sequences of
 * the walker model under ids 1 to 3, and the tests start them by id. State set on a component
 * reaches the vertices through VisUpdateEntityPose, which the Vertex helper calls before it reads
 * the entity's pose cache. The expected numbers rest on the clip lengths, one second for "walk"
 * and two for "idle", and on the walker's geometry.
 */
#include <gtest/gtest.h>

#include "engine/model/visposecache.h"
#include "enginetestenv.h"

namespace {

class AnimationTest : public EngineTest {
 protected:
  // The base SetUp has to run first, since the entity is created in the engine it prepares. A
  // failed ASSERT here makes GoogleTest skip the test body, so tests can use the three pointers
  // unchecked.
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
    // Updating first is what lets a test set a time and read a vertex without a tick in between.
    // When there is no pose to read, the far-off point makes a position comparison fail instead of
    // reading the cache.
    if (!VisUpdateEntityPose(entity)) return VisVector_cl(-1e9f, 0, 0);
    // Positions are packed as three floats per vertex, so vertex 8 sits at indices 24 to 26.
    const std::vector<float>& p = entity->m_pPoseCache->positions;
    return VisVector_cl(p[size_t(i) * 3], p[size_t(i) * 3 + 1], p[size_t(i) * 3 + 2]);
  }
  VisBaseEntity_cl* entity = nullptr;
  VisModelInterface_cl* model = nullptr;
  VisAnimation_cl* skel = nullptr;
};

TEST_F(AnimationTest, ComponentsAreMadeOncePerKind) {
  // Asking again for a kind that exists hands back the same component, so a caller can't lose a
  // running clip by it.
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
  // IsFinished is also true when nothing was ever started, so it takes IsPlaying to tell an idle
  // component from one with a clip.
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
  // 0.4 + 0.7 = 1.1 runs past the one-second clip, and the time is held at 1.0 rather than
  // wrapped.
  entity->HandleAnimations(0.7f);
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 1.0f);  // held at the end
  EXPECT_TRUE(skel->IsFinished());
  // Speed scales the time; end time cuts the sequence short.
  ASSERT_TRUE(skel->Start(2, VANIM_RESTART, 2.0f, -1.0f, 1.5f));
  // At speed 2, half a second moves the clip by 1.0. The next half would reach 2.0, but the end
  // time stops it at 1.5.
  entity->HandleAnimations(0.5f);
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 1.0f);
  entity->HandleAnimations(0.5f);
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 1.5f);
  EXPECT_TRUE(skel->IsFinished());
}

TEST_F(AnimationTest, LoopingAndPingPong) {
  ASSERT_TRUE(skel->Start(1, VANIM_LOOP));
  // 2.3 seconds are two full rounds of the one-second clip and 0.3 of the third.
  entity->HandleAnimations(2.3f);
  EXPECT_NEAR(skel->GetCurTime(), 0.3f, 1e-5f);
  EXPECT_FALSE(skel->IsFinished());  // a repeating sequence never finishes
  ASSERT_TRUE(skel->Start(1, VANIM_LOOP | VANIM_PINGPONG | VANIM_RESTART));
  // The 0.25 beyond the end is reflected: 1.0 - 0.25 = 0.75, now running backwards. The next 0.5
  // leads to 0.25, and another 0.5 would give -0.25, which is reflected at 0 to 0.25 going
  // forward.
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
  // Starting the sequence that already plays succeeds but leaves its time alone, so code may
  // repeat the call without making the clip jump.
  ASSERT_TRUE(skel->Start(1, VANIM_LOOP));
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 0.5f);
  ASSERT_TRUE(skel->Start(1, VANIM_LOOP | VANIM_RESTART));
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 0.0f);
}

TEST_F(AnimationTest, HaltContinueAndSetTime) {
  EXPECT_FALSE(skel->Halt());  // nothing plays
  ASSERT_TRUE(skel->Start(2));
  entity->HandleAnimations(0.5f);
  // Halt and Continue return whether they changed anything, hence the false on each second call.
  EXPECT_TRUE(skel->Halt());
  EXPECT_FALSE(skel->Halt());
  EXPECT_TRUE(skel->IsHalted());
  entity->HandleAnimations(1.0f);
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 0.5f);
  EXPECT_TRUE(skel->Continue());
  EXPECT_FALSE(skel->Continue());
  entity->HandleAnimations(0.25f);
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 0.75f);
  // The phase is a fraction of the clip's length: 0.5 of the two seconds of "idle" is 1.0.
  EXPECT_TRUE(skel->SetCurrentPhase(0.5f));
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 1.0f);
  // A time past the end is clamped to the length, which also finishes the clip. Setting an earlier
  // time makes it unfinished again.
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
  // The weight is the share of the old pose, so a blend begins at 1 and falls to 0: after 0.125 of
  // 0.25 seconds it is 0.5. Once the blend time is over the source is dropped as well.
  EXPECT_FLOAT_EQ(skel->GetBlendWeight(), 1.0f);
  entity->HandleAnimations(0.125f);
  EXPECT_NEAR(skel->GetBlendWeight(), 0.5f, 1e-5f);
  entity->HandleAnimations(0.2f);
  EXPECT_EQ(skel->GetBlendWeight(), 0.0f);
  EXPECT_EQ(skel->GetBlendSource(), nullptr);
  // No blending when asked not to.
  ASSERT_TRUE(skel->Start(1, VANIM_NOBLEND, 1.0f, 0.25f));
  // The flag wins over the blend time of 0.25 given in the same call.
  EXPECT_EQ(skel->GetBlendWeight(), 0.0f);
}

TEST_F(AnimationTest, SkeletalPoseBendsTheUpperHalf) {
  // Vertex 8 is the top ring's (-10, -10, 200); it hangs on the arm bone at (0, 0, 100).
  EXPECT_TRUE(Vertex(8).IsEqual(VisVector_cl(-10, -10, 200), 1e-3f));
  EXPECT_TRUE(Vertex(0).IsEqual(VisVector_cl(-10, -10, 0), 1e-3f));
  ASSERT_TRUE(skel->Start(1));
  skel->SetCurTime(0.5f);  // 90 degrees about x
  // Relative to the arm bone the vertex is at (-10, -10, 100). A quarter turn about x takes (y, z)
  // to (-z, y), giving (-10, -100, -10), and adding the bone's height of 100 gives z = 90. Vertex
  // 0 doesn't hang on the arm and stays.
  EXPECT_TRUE(Vertex(8).IsEqual(VisVector_cl(-10, -100, 90), 1e-3f));
  EXPECT_TRUE(Vertex(0).IsEqual(VisVector_cl(-10, -10, 0), 1e-3f));
  skel->SetCurTime(0.25f);  // 45 degrees: half-way key interpolation is exact at a key
  const float s = 0.70710678f;
  EXPECT_TRUE(Vertex(8).IsEqual(VisVector_cl(-10, -10 * s - 100 * s, 100 - 10 * s + 100 * s), 1e-3f));
  skel->Stop();
  EXPECT_TRUE(Vertex(8).IsEqual(VisVector_cl(-10, -10, 200), 1e-3f));
}

TEST_F(AnimationTest, AVertexOnTwoBonesTakesTheWeightedMeanAndNormalsTurnWithTheirBones) {
  // Vertex 4 is the middle ring's (-10, -10, 100), half on the root and half on the arm.
  ASSERT_TRUE(skel->Start(1));
  skel->SetCurTime(0.5f);  // the arm turned 90 degrees about x: alone it would take the vertex to (-10, 0, 90)
  // The root leaves the vertex at (-10, -10, 100) and the arm takes it to (-10, 0, 90); half of
  // each gives (-10, -5, 95).
  EXPECT_TRUE(Vertex(4).IsEqual(VisVector_cl(-10, -5, 95), 1e-3f));
  // Read after Vertex has brought the cache up to date, so the normals belong to the turned pose.
  // They are packed like the positions: 12 to 14 is vertex 4.
  const std::vector<float>& n = entity->m_pPoseCache->normals;
  const float s = 0.70710678f;
  // The top ring's normal (-s, -s, 0) turns with the arm; the bottom ring's stays.
  EXPECT_TRUE(VisVector_cl(n[24], n[25], n[26]).IsEqual(VisVector_cl(-s, 0, -s), 1e-3f));
  EXPECT_TRUE(VisVector_cl(n[0], n[1], n[2]).IsEqual(VisVector_cl(-s, -s, 0), 1e-3f));
  // The middle ring's normal is the normalised mean of the two: (-s, -s, 0) and (-s, 0, -s).
  const VisVector_cl mid = VisVector_cl(n[12], n[13], n[14]);
  // The sum of the two normals serves as well as their mean, since normalising removes the factor
  // of two.
  EXPECT_TRUE(mid.IsEqual(VisVector_cl(-2 * s, -s, -s).GetNormalized(), 1e-3f));
  EXPECT_NEAR(mid.GetLength(), 1.0f, 1e-4f);
}

TEST_F(AnimationTest, AnUnchangedPoseKeepsTheDrawnVerticesWithoutWorkingThemOut) {
  ASSERT_TRUE(skel->Start(1, VANIM_LOOP));
  entity->HandleAnimations(0.25f);
  ASSERT_TRUE(Vertex(8).IsEqual(
      VisVector_cl(-10, -10 * 0.70710678f - 100 * 0.70710678f, 100 - 10 * 0.70710678f + 100 * 0.70710678f), 1e-3f));
  // A mark in the cache shows whether the vertices are worked out again.
  entity->m_pPoseCache->positions[0] = 12345.0f;
  EXPECT_EQ(Vertex(0).x, 12345.0f);
  ASSERT_TRUE(skel->Halt());
  // The pose version has to stand still while the pose does and change when it moves; the planted
  // mark shows that the vertices follow the same rule.
  const unsigned int version = entity->GetPoseVersion();
  entity->HandleAnimations(0.1f);  // halted: the pose stands
  EXPECT_EQ(entity->GetPoseVersion(), version);
  EXPECT_EQ(Vertex(0).x, 12345.0f);
  ASSERT_TRUE(skel->Continue());
  entity->HandleAnimations(0.1f);  // playing again: a new pose
  EXPECT_NE(entity->GetPoseVersion(), version);
  EXPECT_TRUE(Vertex(0).IsEqual(VisVector_cl(-10, -10, 0), 1e-3f));
  // A clip played to its end keeps its last pose.
  ASSERT_TRUE(skel->Start(1, 0));
  entity->HandleAnimations(2.0f);
  ASSERT_TRUE(skel->IsFinished());
  // Works out the final pose before the mark is planted. Otherwise the read after the next tick
  // would be the first for that pose and would overwrite the mark.
  Vertex(0);
  entity->m_pPoseCache->positions[0] = 12345.0f;
  entity->HandleAnimations(0.1f);
  EXPECT_EQ(Vertex(0).x, 12345.0f);
}

TEST_F(AnimationTest, AHaltedClipStillFadesItsBlendOut) {
  ASSERT_TRUE(skel->Start(1, VANIM_LOOP));
  skel->SetCurTime(0.5f);
  ASSERT_TRUE(skel->Start(2, 0, 1.0f, 0.5f));  // from the bent arm to "idle", over half a second
  // Halting freezes the clip's time but not the blend, so the pose goes on changing: 0.25 of 0.5
  // seconds brings the weight to 0.5, and the vertices must be worked out again.
  ASSERT_TRUE(skel->Halt());
  const float bent = Vertex(8).y;
  entity->HandleAnimations(0.25f);
  EXPECT_NEAR(skel->GetBlendWeight(), 0.5f, 1e-5f);
  EXPECT_NE(Vertex(8).y, bent);
}

TEST_F(AnimationTest, AModelWithoutBonesOrMorphsIsDrawnFromItsOwnVertices) {
  VisBaseEntity_cl* box = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "box.v3o");
  ASSERT_NE(box, nullptr);
  ASSERT_FALSE(box->GetModel()->GetMeshData()->IsSkinned());
  // False means there is no pose, and the cache pointer stays null, so the result has to be
  // checked before the cache is read.
  EXPECT_FALSE(VisUpdateEntityPose(box));
  EXPECT_EQ(box->m_pPoseCache, nullptr);
  // Nor does a skeletal clip start on it.
  VisAnimation_cl* a = box->CreateAnimComponent(VIS_MODELANIM_SKELETAL);
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->Start(1));
  EXPECT_FALSE(VisUpdateEntityPose(box));
}

TEST_F(AnimationTest, MuscleSequenceMovesTheMorphTarget) {
  VisAnimation_cl* musc = entity->CreateAnimComponent(VIS_MODELANIM_MUSCLE);
  ASSERT_TRUE(musc->Start(3));
  entity->HandleAnimations(0.25f);
  // A quarter of a second in, the morph has lifted the top vertex by 20, from 200 to 220. After
  // half a second it is back at 200 and the clip is done, while the bottom vertex stays put.
  EXPECT_NEAR(Vertex(8).z, 220.0f, 1e-3f);
  EXPECT_NEAR(Vertex(0).z, 0.0f, 1e-3f);
  entity->HandleAnimations(0.25f);
  EXPECT_NEAR(Vertex(8).z, 200.0f, 1e-3f);
  EXPECT_TRUE(musc->IsFinished());
}

TEST_F(AnimationTest, SequencesOfARemovedSetStopPlaying) {
  VisSkeletalAnimationSet_cl* set = VisSkeletalAnimationSet_cl::Load("walker_anim.v3a");
  ASSERT_TRUE(model->AddSkeletalAnimationSet(set));
  // Ids 1 to 3 are taken by the fixture, so the model is asked for a free one.
  const int id = model->GetAvailableSequenceID();
  ASSERT_TRUE(model->RegisterSequence(id, "wave", VIS_MODELANIM_SKELETAL));
  ASSERT_TRUE(skel->Start(id, VANIM_LOOP));
  entity->HandleAnimations(0.75f);  // -60 degrees about x
  // Turning (y, z) = (-10, 100) by -60 degrees about x gives y = -10 * 0.5 + 100 * 0.866, about
  // 81.6.
  EXPECT_NEAR(Vertex(8).y, -10 * 0.5f + 100 * 0.8660254f, 1e-2f);
  // Removing the set must stop components that play from it, and the tick that follows has to cope
  // with the stopped clip and give the rest pose.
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
  // One call moves both entities by the same 0.3 seconds, though they share a model and play
  // different clips.
  Vision::Game.HandleAllAnimations(0.3f);
  EXPECT_FLOAT_EQ(skel->GetCurTime(), 0.3f);
  EXPECT_FLOAT_EQ(a2->GetCurTime(), 0.3f);
}

}  // namespace
