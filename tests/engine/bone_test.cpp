#include "engine/model/visbone.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/internal/vismodeldata.h"
#include "engine/internal/visstringutil.h"
#include "engine/model/visposecache.h"
#include "enginetestenv.h"

namespace {

// Bit for bit the same matrix.
bool same(const VisMatrix4x4_cl& a, const VisMatrix4x4_cl& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

class BoneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "walker.v3o");
    ASSERT_NE(entity, nullptr);
  }
  // The drawn vertices in model space.
  std::vector<float> Drawn() {
    EXPECT_TRUE(VisUpdateEntityPose(entity));
    return entity->m_pPoseCache->positions;
  }
  VisBaseEntity_cl* entity = nullptr;
};

TEST_F(BoneTest, BonesKnowTheirParentAndChildren) {
  VisBone_cl root(entity, "ROOT");
  ASSERT_TRUE(root.IsValid());
  EXPECT_STREQ(root.GetBoneName(), "root");
  EXPECT_STREQ(root.GetParentBoneName(), "");
  ASSERT_EQ(root.GetNumOfChildren(), 1);
  EXPECT_STREQ(root.GetChildBoneName(0), "arm");
  EXPECT_STREQ(root.GetChildBoneName(1), "");
  VisBone_cl arm(entity, root.GetChildBoneName(0));
  EXPECT_STREQ(arm.GetParentBoneName(), "root");
  EXPECT_EQ(arm.GetNumOfChildren(), 0);
  EXPECT_FALSE(VisBone_cl(entity, "tail").IsValid());
  VisBaseEntity_cl* bare = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
  EXPECT_FALSE(VisBone_cl(bare, "root").IsValid());
  VisMatrix4x4_cl m;
  EXPECT_FALSE(VisBone_cl(bare, "root").GetGlobalBoneMatrix(m));
}

TEST_F(BoneTest, AWorldJointMatrixReplacesTheBonesPose) {
  const std::vector<float> rest = Drawn();
  VisBone_cl root(entity, "root");
  VisMatrix4x4_cl restMatrix;
  ASSERT_TRUE(root.GetGlobalBoneMatrix(restMatrix));
  EXPECT_EQ(root.GetCustomMatrixUsage(), VisBone_cl::kCustomNone);
  entity->SetPosition(VisVector_cl(100, 0, 0));
  // The bone's world matrix: the rest pose moved 10 units up from where the entity stands.
  VisMatrix4x4_cl world = restMatrix;
  world.SetTranslation(restMatrix.GetTranslation() + VisVector_cl(100, 0, 10));
  root.SetCustomMatrixUsage(VisBone_cl::kCustomWorld);
  root.SetJointMatrix(world);
  VisMatrix4x4_cl joint, global;
  ASSERT_TRUE(root.GetJointMatrix(joint));
  ASSERT_TRUE(root.GetGlobalBoneMatrix(global));
  EXPECT_TRUE(global.GetTranslation().IsEqual(restMatrix.GetTranslation() + VisVector_cl(0, 0, 10), 1e-4f));
  const std::vector<float> posed = Drawn();
  ASSERT_EQ(posed.size(), rest.size());
  bool moved = false;
  for (size_t i = 2; i < posed.size(); i += 3) moved = moved || posed[i] > rest[i] + 1.0f;
  EXPECT_TRUE(moved) << "vertices of the root bone follow it up";
  root.SetCustomMatrixUsage(VisBone_cl::kCustomNone);
  EXPECT_FALSE(root.GetJointMatrix(joint));
  EXPECT_EQ(Drawn(), rest);
}

// A bone's matrix follows the playing skeletal sequence ("idle" lifts the
// root by 10 at 1 s), as the drawn vertices do; stopped, the rest pose again.
TEST_F(BoneTest, TheBonesMatrixFollowsThePlayingSequence) {
  VisModelInterface_cl* model = entity->GetModel();
  ASSERT_TRUE(model->RegisterSequence(2, "idle", VIS_MODELANIM_SKELETAL));
  VisAnimation_cl* skel = entity->CreateAnimComponent(VIS_MODELANIM_SKELETAL);
  ASSERT_NE(skel, nullptr);
  VisBone_cl root(entity, "root"), arm(entity, "arm");
  VisMatrix4x4_cl rootRest, armRest;
  ASSERT_TRUE(root.GetGlobalBoneMatrix(rootRest));
  ASSERT_TRUE(arm.GetGlobalBoneMatrix(armRest));
  entity->SetPosition(VisVector_cl(100, 0, 0));
  ASSERT_TRUE(skel->Start(2, 0));
  entity->HandleAnimations(1.0f);
  VisMatrix4x4_cl rootNow, armNow, world;
  ASSERT_TRUE(root.GetGlobalBoneMatrix(rootNow));
  ASSERT_TRUE(arm.GetGlobalBoneMatrix(armNow));
  EXPECT_TRUE(rootNow.GetTranslation().IsEqual(rootRest.GetTranslation() + VisVector_cl(0, 0, 10), 1e-3f));
  EXPECT_TRUE(armNow.GetTranslation().IsEqual(armRest.GetTranslation() + VisVector_cl(0, 0, 10), 1e-3f))
      << "the child moves with its parent";
  ASSERT_TRUE(arm.GetNormalizedGlobalBoneMatrix(world));
  EXPECT_TRUE(world.GetTranslation().IsEqual(armRest.GetTranslation() + VisVector_cl(100, 0, 10), 1e-3f));
  skel->Stop();
  ASSERT_TRUE(root.GetGlobalBoneMatrix(rootNow));
  EXPECT_TRUE(rootNow.GetTranslation().IsEqual(rootRest.GetTranslation(), 1e-4f));
}

// The bones' matrices are kept from query to query of one pose: asked again,
// and after the sequence moved on or its time was set, a bone answers bit for
// bit what an entity asked for the first time in the same pose answers.
TEST_F(BoneTest, ABoneAskedAgainAnswersAsAFirstQueryOfTheSamePose) {
  VisModelInterface_cl* model = entity->GetModel();
  ASSERT_TRUE(model->RegisterSequence(2, "idle", VIS_MODELANIM_SKELETAL));
  VisAnimation_cl* skel = entity->CreateAnimComponent(VIS_MODELANIM_SKELETAL);
  ASSERT_TRUE(skel->Start(2, VANIM_LOOP));
  auto fresh = [&](const char* bone) {
    // Worked out by the other entity itself, not taken from this one's shared pose.
    VisForgetSharedPoses();
    VisBaseEntity_cl* other = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "walker.v3o");
    VisAnimation_cl* anim = other->CreateAnimComponent(VIS_MODELANIM_SKELETAL);
    EXPECT_TRUE(anim->Start(2, VANIM_LOOP));
    anim->SetCurTime(skel->GetCurTime());
    VisMatrix4x4_cl m;
    EXPECT_TRUE(VisBone_cl(other, bone).GetGlobalBoneMatrix(m));
    Vision::Game.RemoveEntity(other);
    return m;
  };
  VisBone_cl root(entity, "root"), arm(entity, "arm");
  VisMatrix4x4_cl first, again, armNow, before;
  ASSERT_TRUE(root.GetGlobalBoneMatrix(before));
  for (int step = 0; step < 4; ++step) {
    entity->HandleAnimations(0.3f);
    ASSERT_TRUE(root.GetGlobalBoneMatrix(first));
    ASSERT_TRUE(arm.GetGlobalBoneMatrix(armNow));
    ASSERT_TRUE(root.GetGlobalBoneMatrix(again));
    EXPECT_TRUE(same(first, again)) << "step " << step;
    EXPECT_TRUE(same(first, fresh("root"))) << "step " << step;
    EXPECT_TRUE(same(armNow, fresh("arm"))) << "step " << step;
    EXPECT_FALSE(same(first, before)) << "the pose moved on at step " << step;
    before = first;
  }
  ASSERT_TRUE(skel->SetCurTime(0.1f));
  ASSERT_TRUE(root.GetGlobalBoneMatrix(first));
  EXPECT_TRUE(same(first, fresh("root")));
}

// A bone asked for alone gets only its chain of parents worked out: asked in
// any order, children before parents, each answers bit for bit what the whole
// skeleton's matrices of the same pose hold for it.
TEST_F(BoneTest, ABoneAskedAloneAnswersAsTheWholeSkeletonOfThePose) {
  VisModelInterface_cl* model = entity->GetModel();
  ASSERT_TRUE(model->RegisterSequence(2, "idle", VIS_MODELANIM_SKELETAL));
  VisAnimation_cl* skel = entity->CreateAnimComponent(VIS_MODELANIM_SKELETAL);
  ASSERT_TRUE(skel->Start(2, VANIM_LOOP));
  const std::vector<VisBoneData_t>& bones = model->GetBones();
  ASSERT_GT(bones.size(), 1u);
  for (int step = 0; step < 3; ++step) {
    entity->HandleAnimations(0.3f);
    std::vector<VisBonePose_t> pose, blend, mixed;
    VisSampleEntityPose(entity, bones, pose, blend, mixed);
    std::vector<VisMatrix4x4_cl> whole;
    VisAnimEval::GlobalMatrices(bones, pose, whole);
    // The last bone first, then from the first on: the later ones are kept.
    std::vector<size_t> order{bones.size() - 1};
    for (size_t i = 0; i < bones.size(); ++i) order.push_back(i);
    for (size_t i : order) {
      VisMatrix4x4_cl m;
      ASSERT_TRUE(VisBone_cl(entity, bones[i].m_sName.c_str()).GetGlobalBoneMatrix(m));
      EXPECT_TRUE(same(m, whole[i])) << "step " << step << " bone " << bones[i].m_sName;
    }
  }
}

// From pose to pose a bone whose chain of parents keeps its local poses
// keeps its matrix; one whose own pose or a parent's moved is worked out
// again. Asked in changing sets, each answers bit for bit what the whole
// skeleton's matrices of the same pose hold for it: with the root moving
// (the arm only follows) and with the arm turning (the root stays).
TEST_F(BoneTest, ABoneKeepsItsMatrixOnlyWhileItsChainKeepsItsPose) {
  VisModelInterface_cl* model = entity->GetModel();
  ASSERT_TRUE(model->RegisterSequence(2, "idle", VIS_MODELANIM_SKELETAL));
  ASSERT_TRUE(model->RegisterSequence(3, "walk", VIS_MODELANIM_SKELETAL));
  const std::vector<VisBoneData_t>& bones = model->GetBones();
  ASSERT_EQ(bones.size(), 2u);
  struct Case {
    int sequence;
    const char* still;  // the bone whose matrix stays
  } cases[] = {{2, nullptr}, {3, "root"}};
  for (const Case& c : cases) {
    VisBaseEntity_cl* e = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "walker.v3o");
    VisAnimation_cl* skel = e->CreateAnimComponent(VIS_MODELANIM_SKELETAL);
    ASSERT_TRUE(skel->Start(c.sequence, VANIM_LOOP));
    const std::vector<std::vector<const char*>> asks = {{"arm"}, {"root"}, {"root", "arm"}, {"arm", "root"}};
    VisMatrix4x4_cl stillBefore;
    bool haveStill = false;
    for (int step = 0; step < 8; ++step) {
      e->HandleAnimations(0.3f);
      std::vector<VisBonePose_t> pose, blend, mixed;
      VisSampleEntityPose(e, bones, pose, blend, mixed);
      std::vector<VisMatrix4x4_cl> whole;
      VisAnimEval::GlobalMatrices(bones, pose, whole);
      for (const char* name : asks[static_cast<size_t>(step) % asks.size()]) {
        VisBone_cl bone(e, name);
        VisMatrix4x4_cl m;
        ASSERT_TRUE(bone.GetGlobalBoneMatrix(m));
        EXPECT_TRUE(same(m, whole[static_cast<size_t>(bone.GetIndex())])) << c.sequence << " " << step << " " << name;
      }
      if (c.still != nullptr) {
        VisMatrix4x4_cl m;
        ASSERT_TRUE(VisBone_cl(e, c.still).GetGlobalBoneMatrix(m));
        if (haveStill) {
          EXPECT_TRUE(same(m, stillBefore)) << c.sequence << " " << step;
        }
        stillBefore = m;
        haveStill = true;
      }
    }
    Vision::Game.RemoveEntity(e);
  }
}

// While the root rises and falls ("idle") the arm's own pose stays: its own
// matrix is made once, and its answer follows the moving root bit for bit as
// the whole skeleton's matrices of each pose hold it.
TEST_F(BoneTest, ABoneWhoseOwnPoseStaysFollowsItsMovingParentExactly) {
  VisModelInterface_cl* model = entity->GetModel();
  ASSERT_TRUE(model->RegisterSequence(2, "idle", VIS_MODELANIM_SKELETAL));
  const std::vector<VisBoneData_t>& bones = model->GetBones();
  VisBaseEntity_cl* e = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "walker.v3o");
  ASSERT_TRUE(e->CreateAnimComponent(VIS_MODELANIM_SKELETAL)->Start(2, VANIM_LOOP));
  const size_t arm = static_cast<size_t>(VisBone_cl(e, "arm").GetIndex());
  VisMatrix4x4_cl before;
  for (int step = 0; step < 6; ++step) {
    e->HandleAnimations(0.3f);
    std::vector<VisBonePose_t> pose, blend, mixed;
    VisSampleEntityPose(e, bones, pose, blend, mixed);
    std::vector<VisMatrix4x4_cl> whole;
    VisAnimEval::GlobalMatrices(bones, pose, whole);
    VisMatrix4x4_cl m;
    ASSERT_TRUE(VisBone_cl(e, "arm").GetGlobalBoneMatrix(m));
    EXPECT_TRUE(same(m, whole[arm])) << step;
    if (step > 0) {
      EXPECT_FALSE(same(m, before)) << "the root moved the arm " << step;
    }
    before = m;
    EXPECT_TRUE(same(e->m_pPoseCache->locals[arm], VisAnimEval::ComposeTRS(pose[arm]))) << step;
  }
  Vision::Game.RemoveEntity(e);
}

// A bone asks only its chain: its parents are sampled and computed, a bone
// off the chain is not. Asked in changing sets, a bone left out for some poses
// and asked again, while one sequence plays alone or blends over from
// another, answers bit for bit what the whole skeleton's matrices of the same
// pose hold for it.
TEST_F(BoneTest, ABoneLeftOutForSomePosesOrBlendedAnswersAsTheWholeSkeleton) {
  VisModelInterface_cl* model = entity->GetModel();
  ASSERT_TRUE(model->RegisterSequence(2, "idle", VIS_MODELANIM_SKELETAL));
  ASSERT_TRUE(model->RegisterSequence(3, "walk", VIS_MODELANIM_SKELETAL));
  const std::vector<VisBoneData_t>& bones = model->GetBones();
  ASSERT_EQ(bones.size(), 2u);
  const int root = VisBone_cl(entity, "root").GetIndex(), arm = VisBone_cl(entity, "arm").GetIndex();
  ASSERT_EQ(bones[static_cast<size_t>(arm)].m_iParent, root);
  struct Case {
    bool blend;  // walk blends in over idle for 1.1 s
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    VisBaseEntity_cl* e = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "walker.v3o");
    VisAnimation_cl* skel = e->CreateAnimComponent(VIS_MODELANIM_SKELETAL);
    ASSERT_TRUE(skel->Start(2, VANIM_LOOP));
    e->HandleAnimations(0.25f);
    ASSERT_TRUE(skel->Start(3, VANIM_LOOP, -1.0f, c.blend ? 1.1f : -1.0f));
    // The root alone leaves the arm off the chain.
    VisMatrix4x4_cl m;
    ASSERT_TRUE(VisBone_cl(e, "root").GetGlobalBoneMatrix(m));
    EXPECT_EQ(e->m_pPoseCache->globalsDone[static_cast<size_t>(arm)], 0) << c.blend;
    const std::vector<std::vector<const char*>> asks = {{"root"}, {}, {"arm"}, {}, {}, {"arm", "root"}, {"root"}};
    for (int step = 0; step < 14; ++step) {
      e->HandleAnimations(0.15f);
      EXPECT_EQ(skel->GetBlendWeight() > 0.0f, c.blend && step < 7) << step;
      std::vector<VisBonePose_t> pose, blend, mixed;
      VisSampleEntityPose(e, bones, pose, blend, mixed);
      std::vector<VisMatrix4x4_cl> whole;
      VisAnimEval::GlobalMatrices(bones, pose, whole);
      for (const char* name : asks[static_cast<size_t>(step) % asks.size()]) {
        VisBone_cl bone(e, name);
        ASSERT_TRUE(bone.GetGlobalBoneMatrix(m));
        EXPECT_TRUE(same(m, whole[static_cast<size_t>(bone.GetIndex())])) << c.blend << " " << step << " " << name;
      }
    }
    Vision::Game.RemoveEntity(e);
  }
}

// Two entities of one model: while their clips stand at the same times bit
// for bit, a bone the first worked out is taken by the second without its
// chain; otherwise, or once the shared poses are forgotten, the second works
// its chain out itself. Each answer is bit for bit what the whole skeleton's
// matrices of its own pose hold, with one sequence, a blend, a joint matrix on
// the second and the bones asked in either order.
TEST_F(BoneTest, EntitiesAtTheSameClipsShareTheirBonesAndAnswerAsTheWholeSkeleton) {
  VisModelInterface_cl* model = entity->GetModel();
  ASSERT_TRUE(model->RegisterSequence(2, "idle", VIS_MODELANIM_SKELETAL));
  ASSERT_TRUE(model->RegisterSequence(3, "walk", VIS_MODELANIM_SKELETAL));
  const std::vector<VisBoneData_t>& bones = model->GetBones();
  ASSERT_EQ(bones.size(), 2u);
  const size_t root = static_cast<size_t>(VisBone_cl(entity, "root").GetIndex());
  struct Case {
    const char* name;
    float lag;       // the second entity's clip behind the first's
    bool blend;      // walk blends in over idle
    bool joint;      // the second's root takes a world joint matrix
    bool forget;     // the shared poses are forgotten between the two
    const char* firstAsks;
    bool shared;     // the second takes the arm from the first
  } cases[] = {
      {"same times", 0.0f, false, false, false, "arm", true},
      {"same times blended", 0.0f, true, false, false, "arm", true},
      {"the root only first", 0.0f, false, false, false, "root", false},
      {"other times", 0.1f, false, false, false, "arm", false},
      {"other times blended", 0.1f, true, false, false, "arm", false},
      {"joint matrix", 0.0f, false, true, false, "arm", true},
      {"forgotten", 0.0f, false, false, true, "arm", false},
  };
  auto whole = [&](VisBaseEntity_cl* e) {
    std::vector<VisBonePose_t> pose, blend, mixed;
    VisSampleEntityPose(e, bones, pose, blend, mixed);
    std::vector<VisMatrix4x4_cl> matrices;
    VisAnimEval::GlobalMatrices(bones, pose, matrices);
    VisApplyCustomBoneMatrices(e, matrices);
    return matrices;
  };
  for (const Case& c : cases) {
    VisForgetSharedPoses();
    VisBaseEntity_cl* pair[2];
    for (VisBaseEntity_cl*& e : pair) {
      e = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "walker.v3o");
      VisAnimation_cl* skel = e->CreateAnimComponent(VIS_MODELANIM_SKELETAL);
      ASSERT_TRUE(skel->Start(2, VANIM_LOOP));
      e->HandleAnimations(0.25f);
      if (c.blend) {
        ASSERT_TRUE(skel->Start(3, VANIM_LOOP, -1.0f, 1.1f));
      }
    }
    VisBaseEntity_cl* first = pair[0];
    VisBaseEntity_cl* second = pair[1];
    second->SetPosition(VisVector_cl(100, 0, 0));
    if (c.joint) {
      VisBone_cl joint(second, "root");
      VisMatrix4x4_cl m;
      m.SetTranslation(VisVector_cl(100, 0, 20));
      joint.SetCustomMatrixUsage(VisBone_cl::kCustomWorld);
      joint.SetJointMatrix(m);
    }
    for (int step = 0; step < 5; ++step) {
      first->HandleAnimations(0.15f);
      second->HandleAnimations(0.15f);
      if (c.lag > 0.0f) {
        VisAnimation_cl* skel = second->GetAnimComponent(VIS_MODELANIM_SKELETAL);
        ASSERT_TRUE(skel->SetCurTime(first->GetAnimComponent(VIS_MODELANIM_SKELETAL)->GetCurTime() - c.lag));
      }
      if (c.blend) {
        ASSERT_GT(first->GetAnimComponent(VIS_MODELANIM_SKELETAL)->GetBlendWeight(), 0.0f) << c.name;
      }
      VisMatrix4x4_cl m;
      ASSERT_TRUE(VisBone_cl(first, c.firstAsks).GetGlobalBoneMatrix(m));
      EXPECT_TRUE(same(m, whole(first)[static_cast<size_t>(VisBone_cl(first, c.firstAsks).GetIndex())]))
          << c.name << " " << step;
      if (c.forget) VisForgetSharedPoses();
      // The arm first on even steps, the root first on odd ones.
      const std::vector<const char*> asks =
          step % 2 == 0 ? std::vector<const char*>{"arm", "root"} : std::vector<const char*>{"root", "arm"};
      for (const char* name : asks) {
        VisBone_cl bone(second, name);
        ASSERT_TRUE(bone.GetGlobalBoneMatrix(m));
        EXPECT_TRUE(same(m, whole(second)[static_cast<size_t>(bone.GetIndex())])) << c.name << " " << step << " " << name;
        // Asked first, the arm leaves the root off the chain only when it was taken (a
        // joint matrix has every bone worked out).
        if (name == asks.front() && step % 2 == 0 && !c.joint) {
          EXPECT_EQ(second->m_pPoseCache->globalsDone[root] == 0, c.shared) << c.name << " " << step;
        }
      }
    }
    for (VisBaseEntity_cl* e : pair) Vision::Game.RemoveEntity(e);
  }
}

// A bone sampled alone takes its own tracks in track order, as the whole
// skeleton's sampling does, leaving out weights, bones out of range and
// tracks without keys; a copy of the sequence whose tracks are remapped
// samples by its own tracks, not by the index of the one it was copied from.
TEST(BoneSampling, ABoneAloneTakesItsTracksAsTheWholeSkeletonDoes) {
  auto track = [](int bone, int path, std::vector<float> times, std::vector<float> values) {
    VisTrack_t t;
    t.m_iBone = bone;
    t.m_iPath = path;
    t.m_iComponents = path == VIS_TRACK_ROTATION ? 4 : 3;
    t.m_Times = std::move(times);
    t.m_Values = std::move(values);
    return t;
  };
  VisSequenceData_t seq;
  seq.m_Tracks = {track(1, VIS_TRACK_TRANSLATION, {0, 1}, {0, 0, 0, 10, 20, 30}),
                  track(0, VIS_TRACK_ROTATION, {0, 1}, {0, 0, 0, 1, 0, 0, 0.6f, 0.8f}),
                  track(1, VIS_TRACK_TRANSLATION, {0, 2}, {1, 1, 1, 5, 5, 5}),  // the later one wins
                  track(1, VIS_TRACK_SCALE, {}, {}),                             // no keys
                  track(7, VIS_TRACK_TRANSLATION, {0}, {9, 9, 9}),                // no such bone
                  track(2, VIS_TRACK_SCALE, {0, 1}, {1, 1, 1, 2, 2, 2})};
  const size_t bones = 3;
  std::vector<VisBoneData_t> skeleton(bones);
  for (float t : {0.0f, 0.25f, 0.7f, 1.5f}) {
    std::vector<VisBonePose_t> whole;
    VisAnimEval::RestPose(skeleton, whole);
    VisAnimEval::SamplePose(seq, t, whole);
    std::vector<VisBonePose_t> rest;
    VisAnimEval::RestPose(skeleton, rest);
    for (size_t b = 0; b < bones; ++b) {
      VisBonePose_t alone = rest[b];
      VisAnimEval::SampleBone(seq, bones, b, t, alone);
      EXPECT_EQ(std::memcmp(&alone, &whole[b], sizeof alone), 0) << "t " << t << " bone " << b;
    }
  }
  // The copy's translations go to bone 2; the original keeps its own.
  VisSequenceData_t copy = seq;
  for (VisTrack_t& t : copy.m_Tracks)
    if (t.m_iBone == 1) t.m_iBone = 2;
  std::vector<VisBonePose_t> whole;
  VisAnimEval::RestPose(skeleton, whole);
  VisAnimEval::SamplePose(copy, 0.5f, whole);
  VisBonePose_t alone;
  std::vector<VisBonePose_t> rest;
  VisAnimEval::RestPose(skeleton, rest);
  alone = rest[2];
  VisAnimEval::SampleBone(copy, bones, 2, 0.5f, alone);
  EXPECT_EQ(std::memcmp(&alone, &whole[2], sizeof alone), 0);
  EXPECT_FLOAT_EQ(alone.t[0], 2.0f);
  alone = rest[2];
  VisAnimEval::SampleBone(seq, bones, 2, 0.5f, alone);
  EXPECT_FLOAT_EQ(alone.t[0], 0.0f);
}

// A bone's index by name, without case: asked again, among more names than
// the model keeps, and for a name it has not, each answer is the first bone
// of that name.
TEST_F(BoneTest, ABonesIndexByNameIsTheFirstOfThatNameHoweverOftenAsked) {
  const VisModelInterface_cl* model = entity->GetModel();
  const std::vector<VisBoneData_t>& bones = model->GetBones();
  ASSERT_GT(bones.size(), 1u);
  auto first = [&](const std::string& name) {
    for (size_t i = 0; i < bones.size(); ++i)
      if (VisToLower(bones[i].m_sName.c_str()) == VisToLower(name.c_str())) return static_cast<int>(i);
    return -1;
  };
  std::vector<std::string> names;
  for (const VisBoneData_t& bone : bones) {
    names.push_back(bone.m_sName);
    names.push_back(VisToLower(bone.m_sName.c_str()));
  }
  for (int i = 0; i < 12; ++i) names.push_back("no bone " + std::to_string(i));
  names.push_back("ROOT");
  for (int round = 0; round < 3; ++round)
    for (const std::string& name : names) {
      EXPECT_EQ(model->GetBoneIndex(name.c_str()), first(name)) << round << " " << name;
      VisBone_cl bone(entity, name.c_str());
      EXPECT_EQ(bone.IsValid(), first(name) >= 0) << round << " " << name;
    }
  EXPECT_EQ(model->GetBoneIndex(nullptr), -1);
}

}  // namespace
