// The bundled persons' models: low-poly bodies skinned to the persons' skeleton, in the box the
// persons have always had, whose legs swing with the shared set's walk while the head stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/model/visposecache.h"
#include "engine/model/visskeletalanimationset.h"
#include "enginetestenv.h"

namespace {

class PersonBodiesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (HasFatalFailure()) return;
    Vision::File.SetManager(new VFolderStreamManager(SourcePath("data/base").c_str()));
  }
  // The person models under Models/Persons, but the animals'.
  static std::vector<std::string> Models() {
    std::vector<std::string> out;
    const std::filesystem::path root = SourcePath("data/base");
    for (const auto& e : std::filesystem::recursive_directory_iterator(root / "Models/Persons")) {
      std::string ext = e.path().extension().string();
      for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
      const std::string rel = std::filesystem::relative(e.path(), root).generic_string();
      if (ext == ".v3o" && rel.find("/Animals/") == std::string::npos) out.push_back(rel);
    }
    return out;
  }
};

TEST_F(PersonBodiesTest, EveryPersonIsALowPolyBodyOnEveryBoneOfItsSkeleton) {
  const std::vector<std::string> models = Models();
  ASSERT_GE(models.size(), 10u);
  for (const std::string& file : models) {
    VisModelInterface_cl* model = VisModelInterface_cl::Load(file.c_str());
    ASSERT_NE(model, nullptr) << file;
    const VisMeshData_t* mesh = model->GetMeshData();
    ASSERT_NE(mesh, nullptr) << file;
    EXPECT_GE(mesh->GetTriangleCount(), 300) << file;
    EXPECT_LE(mesh->GetTriangleCount(), 1500) << file;
    EXPECT_GE(mesh->m_SubMeshes.size(), 4u) << file << ": a surface per colour";
    ASSERT_TRUE(mesh->IsSkinned()) << file;
    // As drawn (facing +Y): 40 across the shoulders, 24 from the back to the toes.
    EXPECT_TRUE(mesh->m_Box.m_vMin.IsEqual(VisVector_cl(-20, -12, 0), 1e-3f)) << file;
    EXPECT_TRUE(mesh->m_Box.m_vMax.IsEqual(VisVector_cl(20, 12, 180), 1e-3f)) << file;
    for (const char* bone : {"head", "hand_l", "hand_r"})
      EXPECT_GE(model->GetBoneIndex(bone), 0) << file << " " << bone;
    // Each body bone carries a part of the body, and every vertex's weights make one.
    std::vector<int> carried(size_t(model->GetNumOfBones()), 0);
    for (int v = 0; v < mesh->GetVertexCount(); ++v) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) {
        const float w = mesh->m_Weights[size_t(v) * 4 + size_t(k)];
        sum += w;
        if (w >= 0.5f) ++carried[mesh->m_Joints[size_t(v) * 4 + size_t(k)]];
      }
      ASSERT_NEAR(sum, 1.0f, 1e-4f) << file << " vertex " << v;
    }
    for (const char* bone : {"pelvis", "spine", "head", "arm_l", "arm_r", "leg_l", "leg_r", "hand_l", "hand_r"})
      EXPECT_GE(carried[size_t(model->GetBoneIndex(bone))], 8) << file << " " << bone;
  }
}

TEST_F(PersonBodiesTest, APersonFacesTheForwardAxisAndTheWalkSwingsHisLegsAndArms) {
  VisSkeletalAnimationSet_cl* set = VisSkeletalAnimationSet_cl::Load("Models/Persons/adult_anim.v3a");
  ASSERT_NE(set, nullptr);
  for (const std::string& file : Models()) {
    VisBaseEntity_cl* person = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, file.c_str());
    ASSERT_NE(person, nullptr) << file;
    VisModelInterface_cl* model = person->GetModel();
    ASSERT_TRUE(model->AddSkeletalAnimationSet(set)) << file;
    const int id = model->GetAvailableSequenceID();
    ASSERT_TRUE(model->RegisterSequence(id, "walk", VIS_MODELANIM_SKELETAL));
    VisAnimation_cl* walk = person->CreateAnimComponent(VIS_MODELANIM_SKELETAL);
    ASSERT_TRUE(walk->Start(id, VANIM_LOOP));
    walk->SetCurTime(0.0f);  // both legs straight
    ASSERT_TRUE(VisUpdateEntityPose(person));
    const std::vector<float> standing = person->m_pPoseCache->positions;
    walk->SetCurTime(0.25f);  // the left leg forward, the right one back
    ASSERT_TRUE(VisUpdateEntityPose(person));
    const VisMeshData_t* mesh = model->GetMeshData();
    const std::vector<float>& drawn = person->m_pPoseCache->positions;
    const size_t leg = size_t(model->GetBoneIndex("leg_l")), arm = size_t(model->GetBoneIndex("arm_r"));
    const size_t head = size_t(model->GetBoneIndex("head"));
    const size_t left = size_t(model->GetBoneIndex("hand_l")), right = size_t(model->GetBoneIndex("hand_r"));
    float footForward = 0.0f, handForward = 0.0f, headMoved = 0.0f, toes = -1e9f, leftY = 1e9f, rightY = -1e9f;
    for (int v = 0; v < mesh->GetVertexCount(); ++v) {
      const size_t j = mesh->m_Joints[size_t(v) * 4];
      if (mesh->m_Weights[size_t(v) * 4] < 1.0f) continue;
      const VisVector_cl rest = VisGetVec3(standing, size_t(v)), now = VisGetVec3(drawn, size_t(v));
      if (rest.z < 10.0f) toes = std::max(toes, rest.x);
      if (j == left) leftY = std::min(leftY, rest.y);
      if (j == right) rightY = std::max(rightY, rest.y);
      if (j == leg && rest.z < 10.0f) footForward = std::max(footForward, now.x - rest.x);
      if (j == arm) handForward = std::max(handForward, now.x - rest.x);
      if (j == head) headMoved = std::max(headMoved, (now - rest).GetLength());
    }
    // Standing, his toes point along +X, his left hand is on +Y, his right on -Y.
    EXPECT_GT(toes, 8.0f) << file;
    EXPECT_GT(leftY, 10.0f) << file;
    EXPECT_LT(rightY, -10.0f) << file;
    EXPECT_GT(footForward, 30.0f) << file;
    EXPECT_GT(handForward, 5.0f) << file;
    EXPECT_LT(headMoved, 0.01f) << file;
    Vision::Game.RemoveEntity(person);
  }
}

}  // namespace
