// The bundled persons' models: low-poly bodies skinned to the persons' skeleton, in the box the
// persons have always had, whose legs swing with the shared set's walk while the head stays; the
// animals on the same bone names, by their own shapes, walking on their legs with the shared set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/model/visposecache.h"
#include "engine/model/visskeletalanimationset.h"
#include "engine/render/vissurface.h"
#include "enginetestenv.h"

namespace {

class PersonBodiesTest : public EngineTest {
 protected:
  // Assertions in the base SetUp only leave that function, so a fatal failure there is asked for
  // here before the engine is touched. The file manager is then rooted at data/base, the same root
  // that Models() makes its names relative to, so those names can be passed to Load as they are.
  void SetUp() override {
    EngineTest::SetUp();
    if (HasFatalFailure()) return;
    Vision::File.SetManager(new VFolderStreamManager(SourcePath("data/base").c_str()));
  }
  // The person models under Models/Persons, but the animals'.
  static std::vector<std::string> Models() {
    // The paths come in the order the directory iterator gives them, which the standard leaves
    // open, so the tests may not depend on which person comes first.
    std::vector<std::string> out;
    const std::filesystem::path root = SourcePath("data/base");
    for (const auto& e : std::filesystem::recursive_directory_iterator(root / "Models/Persons")) {
      std::string ext = e.path().extension().string();
      // The cast keeps tolower defined for characters above 127, which are negative where char is
      // signed. Lowering the extension lets ".V3O" count as a model too.
      for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
      // The generic form has forward slashes on each platform. The search for "/Animals/" below
      // and the names handed to the engine both rely on that.
      const std::string rel = std::filesystem::relative(e.path(), root).generic_string();
      if (ext == ".v3o" && rel.find("/Animals/") == std::string::npos) out.push_back(rel);
    }
    return out;
  }
};

TEST_F(PersonBodiesTest, EveryPersonIsALowPolyBodyOnEveryBoneOfItsSkeleton) {
  const std::vector<std::string> models = Models();
  // Without this floor an empty or misplaced folder would let the loop below run zero times and
  // the test pass.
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
    // These three bones are asked for by name on their own, apart from the count of what each bone
    // carries further down.
    for (const char* bone : {"head", "hand_l", "hand_r"})
      EXPECT_GE(model->GetBoneIndex(bone), 0) << file << " " << bone;
    // Each body bone carries a part of the body, and every vertex's weights make one.
    std::vector<int> carried(size_t(model->GetNumOfBones()), 0);
    // Weights and joints are parallel arrays with four slots for each vertex, so influence k of
    // vertex v lies at v * 4 + k in both. Vertex 3, for instance, owns the slots 12 to 15.
    for (int v = 0; v < mesh->GetVertexCount(); ++v) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) {
        const float w = mesh->m_Weights[size_t(v) * 4 + size_t(k)];
        sum += w;
        // A vertex is counted for a bone that has at least half of it. Weights of 0.7 and 0.3
        // count for the first bone only, while an even 0.5 and 0.5 split counts for both, so the
        // counts may add up to more than the vertices.
        if (w >= 0.5f) ++carried[mesh->m_Joints[size_t(v) * 4 + size_t(k)]];
      }
      // Fatal on purpose: one bad vertex ends the test, where a plain expectation could print a
      // line for each vertex of the mesh.
      ASSERT_NEAR(sum, 1.0f, 1e-4f) << file << " vertex " << v;
    }
    for (const char* bone : {"pelvis", "spine", "head", "arm_l", "arm_r", "leg_l", "leg_r", "hand_l", "hand_r"})
      EXPECT_GE(carried[size_t(model->GetBoneIndex(bone))], 8) << file << " " << bone;
  }
}

// Poses each person twice with the same clip, at 0 and at 0.25, and compares the same vertex in
// both poses. The limits are distances in the engine's units, so they depend on the persons being
// 180 high.
TEST_F(PersonBodiesTest, APersonFacesTheForwardAxisAndTheWalkSwingsHisLegsAndArms) {
  VisSkeletalAnimationSet_cl* set = VisSkeletalAnimationSet_cl::Load("Models/Persons/adult_anim.v3a");
  ASSERT_NE(set, nullptr);
  for (const std::string& file : Models()) {
    VisBaseEntity_cl* person = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, file.c_str());
    ASSERT_NE(person, nullptr) << file;
    VisModelInterface_cl* model = person->GetModel();
    // The walk comes from the shared set, so the set has to be on the model before the sequence is
    // registered by the clip's name.
    ASSERT_TRUE(model->AddSkeletalAnimationSet(set)) << file;
    // A free id is asked for instead of a fixed one, so the walk can't collide with a sequence the
    // model already has.
    const int id = model->GetAvailableSequenceID();
    ASSERT_TRUE(model->RegisterSequence(id, "walk", VIS_MODELANIM_SKELETAL));
    VisAnimation_cl* walk = person->CreateAnimComponent(VIS_MODELANIM_SKELETAL);
    ASSERT_TRUE(walk->Start(id, VANIM_LOOP));
    walk->SetCurTime(0.0f);  // both legs straight
    ASSERT_TRUE(VisUpdateEntityPose(person));
    // This has to be a copy. The next pose update writes to the same cache, and a reference would
    // then compare the step with itself and find no movement. The second pose can be read by
    // reference, as no update follows it.
    const std::vector<float> standing = person->m_pPoseCache->positions;
    walk->SetCurTime(0.25f);  // the left leg forward, the right one back
    ASSERT_TRUE(VisUpdateEntityPose(person));
    const VisMeshData_t* mesh = model->GetMeshData();
    const std::vector<float>& drawn = person->m_pPoseCache->positions;
    const size_t leg = size_t(model->GetBoneIndex("leg_l")), arm = size_t(model->GetBoneIndex("arm_r"));
    const size_t head = size_t(model->GetBoneIndex("head"));
    const size_t left = size_t(model->GetBoneIndex("hand_l")), right = size_t(model->GetBoneIndex("hand_r"));
    // Each value starts where the first matching vertex will replace it, except the movements,
    // which start at zero so that only forward motion counts. The hands keep their innermost
    // point, the least y on the left and the greatest on the right, so the limits below hold for
    // the whole hand.
    float footForward = 0.0f, handForward = 0.0f, headMoved = 0.0f, toes = -1e9f, leftY = 1e9f, rightY = -1e9f;
    for (int v = 0; v < mesh->GetVertexCount(); ++v) {
      const size_t j = mesh->m_Joints[size_t(v) * 4];
      // Only vertices bound wholly to the joint in their first slot are measured. Those blended
      // between two bones move by a mixture and would blur what a single bone does.
      if (mesh->m_Weights[size_t(v) * 4] < 1.0f) continue;
      const VisVector_cl rest = VisGetVec3(standing, size_t(v)), now = VisGetVec3(drawn, size_t(v));
      if (rest.z < 10.0f) toes = std::max(toes, rest.x);
      if (j == left) leftY = std::min(leftY, rest.y);
      if (j == right) rightY = std::max(rightY, rest.y);
      // The foot is picked by its height in the standing pose, not in the step, where it may be
      // lifted. A sole vertex going from x = 5 to x = 40 gives 35, which passes the limit of 30.
      if (j == leg && rest.z < 10.0f) footForward = std::max(footForward, now.x - rest.x);
      if (j == arm) handForward = std::max(handForward, now.x - rest.x);
      // The head is measured by the full distance in each direction, so a nod or a bob of the body
      // would show here as well as a step forward.
      if (j == head) headMoved = std::max(headMoved, (now - rest).GetLength());
    }
    // Standing, his toes point along +X, his left hand is on +Y, his right on -Y.
    EXPECT_GT(toes, 8.0f) << file;
    // The box is drawn facing +Y but the posed body faces +X, a quarter turn that takes (x, y) to
    // (y, -x). Toes drawn at y = 12 come to x = 12, and a left hand drawn at x = -20 comes to y =
    // 20.
    EXPECT_GT(leftY, 10.0f) << file;
    EXPECT_LT(rightY, -10.0f) << file;
    EXPECT_GT(footForward, 30.0f) << file;
    EXPECT_GT(handForward, 5.0f) << file;
    EXPECT_LT(headMoved, 0.01f) << file;
    Vision::Game.RemoveEntity(person);
  }
}

// The animals: the shape each is told by (as drawn, facing +Y) and its own clips.
struct AnimalCase {
  const char* file;
  // The range the standing height must fall in, measured on the posed vertices. The stored box
  // can't serve for this, as it is the persons' box, 180 high, for each animal.
  float minHeight, maxHeight;
  // Chooses the expected outline, long for a walker and broad for spread wings, and whether the
  // right hand bone must move in the walk.
  bool fourLegs;
};
constexpr AnimalCase kAnimals[] = {
    {"Models/Persons/Animals/rescuedog.v3o", 45, 80, true}, {"Models/Persons/Animals/wolf.v3o", 60, 100, true},
    {"Models/Persons/Animals/sheep.v3o", 65, 100, true},    {"Models/Persons/Animals/polarbear.v3o", 110, 170, true},
    {"Models/Persons/Animals/seagull.v3o", 25, 45, false},
};

// The entity's vertices as posed at a time of the named clip (own or the shared set's).
std::vector<float> Posed(VisBaseEntity_cl* e, const char* clip, float time) {
  VisModelInterface_cl* model = e->GetModel();
  // Each call registers the clip under a new free id and adds a component of its own, so the same
  // clip can be asked for at several times on one entity.
  const int id = model->GetAvailableSequenceID();
  // Failure is told by an empty result, because the fatal assertions of the test library can't be
  // used in a function that returns a value. Callers check for empty before they index by vertex.
  if (!model->RegisterSequence(id, clip, VIS_MODELANIM_SKELETAL)) return {};
  VisAnimation_cl* anim = e->CreateAnimComponent(VIS_MODELANIM_SKELETAL);
  if (!anim->Start(id, VANIM_LOOP)) return {};
  anim->SetCurTime(time);
  if (!VisUpdateEntityPose(e)) return {};
  // Returned by value, so a pose stays as it was when a later call poses the same entity again.
  return e->m_pPoseCache->positions;
}

// Holds the animals to the same triangle, weight and bone rules as the persons, since they have to
// work with the persons' clips and placement.
TEST_F(PersonBodiesTest, EveryAnimalIsALowPolyBodyOfItsOwnShapeOnThePersonsBones) {
  for (const AnimalCase& c : kAnimals) {
    VisModelInterface_cl* model = VisModelInterface_cl::Load(c.file);
    ASSERT_NE(model, nullptr) << c.file;
    const VisMeshData_t* mesh = model->GetMeshData();
    ASSERT_NE(mesh, nullptr) << c.file;
    EXPECT_GE(mesh->GetTriangleCount(), 300) << c.file;
    EXPECT_LE(mesh->GetTriangleCount(), 1500) << c.file;
    EXPECT_GE(mesh->m_SubMeshes.size(), 4u) << c.file << ": a surface per colour";
    ASSERT_TRUE(mesh->IsSkinned()) << c.file;
    // Stored in the persons' box, which its placement and collision keep (the skin draws its shape).
    EXPECT_TRUE(mesh->m_Box.m_vMin.IsEqual(VisVector_cl(-20, -12, 0), 1e-3f)) << c.file;
    EXPECT_TRUE(mesh->m_Box.m_vMax.IsEqual(VisVector_cl(20, 12, 180), 1e-3f)) << c.file;
    std::vector<int> carried(size_t(model->GetNumOfBones()), 0);
    for (int v = 0; v < mesh->GetVertexCount(); ++v) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) {
        const float w = mesh->m_Weights[size_t(v) * 4 + size_t(k)];
        sum += w;
        if (w >= 0.5f) ++carried[mesh->m_Joints[size_t(v) * 4 + size_t(k)]];
      }
      ASSERT_NEAR(sum, 1.0f, 1e-4f) << c.file << " vertex " << v;
    }
    for (const char* bone : {"pelvis", "spine", "head", "arm_l", "arm_r", "leg_l", "leg_r", "hand_l", "hand_r"}) {
      // Fatal, because the index is used on the next line: a bone not found would be negative and
      // turn into a huge position in the vector.
      ASSERT_GE(model->GetBoneIndex(bone), 0) << c.file << " " << bone;
      EXPECT_GE(carried[size_t(model->GetBoneIndex(bone))], 8) << c.file << " " << bone;
    }
  }
}

// Takes three poses of each animal, standing, in mid-step and dead, and reads its outline, its
// direction and its movement from the posed vertices alone.
TEST_F(PersonBodiesTest, AnAnimalFacesTheForwardAxisWalksOnItsLegsAndLiesDownDead) {
  VisSkeletalAnimationSet_cl* set = VisSkeletalAnimationSet_cl::Load("Models/Persons/adult_anim.v3a");
  ASSERT_NE(set, nullptr);
  for (const AnimalCase& c : kAnimals) {
    VisBaseEntity_cl* animal = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, c.file);
    ASSERT_NE(animal, nullptr) << c.file;
    VisModelInterface_cl* model = animal->GetModel();
    ASSERT_TRUE(model->AddSkeletalAnimationSet(set)) << c.file;
    const VisMeshData_t* mesh = model->GetMeshData();
    const std::vector<float> standing = Posed(animal, "walk", 0.0f);
    const std::vector<float> stepping = Posed(animal, "walk", 0.25f);
    const std::vector<float> dead = Posed(animal, "dead", 0.5f);
    ASSERT_FALSE(standing.empty() || stepping.empty() || dead.empty()) << c.file;
    const size_t head = size_t(model->GetBoneIndex("head")), pelvis = size_t(model->GetBoneIndex("pelvis"));
    const size_t leg = size_t(model->GetBoneIndex("leg_l")), paw = size_t(model->GetBoneIndex("hand_r"));
    float headX = -1e9f, rumpX = 1e9f, footForward = 0.0f, pawMoved = 0.0f, standingTop = 0.0f, deadTop = 0.0f;
    VisBoundingBox_cl drawn;
    // The box starts empty, so that the first vertex sets both corners and the size is that of the
    // animal, not of the animal and the origin.
    drawn.SetInvalid();
    for (int v = 0; v < mesh->GetVertexCount(); ++v) {
      const size_t j = mesh->m_Joints[size_t(v) * 4];
      const VisVector_cl rest = VisGetVec3(standing, size_t(v)), now = VisGetVec3(stepping, size_t(v));
      drawn.ExpandToInclude(rest);
      standingTop = std::max(standingTop, rest.z);
      deadTop = std::max(deadTop, VisGetVec3(dead, size_t(v)).z);
      // The outline and the two heights above take in each vertex. From here on only those bound
      // wholly to one bone count, as the lines below speak of single bones.
      if (mesh->m_Weights[size_t(v) * 4] < 1.0f) continue;
      if (j == head) headX = std::max(headX, rest.x);
      if (j == pelvis) rumpX = std::min(rumpX, rest.x);
      // The absolute value accepts a step either way, unlike the persons' test, which expects the
      // left leg forward at this time.
      if (j == leg && rest.z < 5.0f) footForward = std::max(footForward, std::fabs(now.x - rest.x));
      if (j == paw) pawMoved = std::max(pawMoved, (now - rest).GetLength());
    }
    // Standing, it is drawn by its own shape, along the forward axis +X, on the ground.
    const VisVector_cl size = drawn.m_vMax - drawn.m_vMin;
    // For the wolf, as an example, a standing height of 80 lies within 60 to 100 and passes.
    EXPECT_GE(size.z, c.minHeight) << c.file;
    EXPECT_LE(size.z, c.maxHeight) << c.file;
    EXPECT_NEAR(drawn.m_vMin.z, 0.0f, 0.5f) << c.file << ": stands on the ground";
    // A four-legged animal that is 30 wide must be more than 42 long. For the bird the two sides
    // change places, as its spread wings are the longer one.
    if (c.fourLegs)
      EXPECT_GT(size.x, 1.4f * size.y) << c.file << ": longer than wide";
    else
      EXPECT_GT(size.y, 1.4f * size.x) << c.file << ": the wings spread";
    // Its head is ahead along +X; walking, the hind and the fore legs swing; dead, it lies low.
    EXPECT_GT(headX, rumpX + 20.0f) << c.file;
    EXPECT_GT(footForward, 3.0f) << c.file;
    // The bird's hand bones lie in its wings, which need not move while it walks.
    if (c.fourLegs) {
      EXPECT_GT(pawMoved, 3.0f) << c.file;
    }
    // Compares the highest points of the two poses. An animal standing 80 high must stay below 68
    // when dead.
    EXPECT_LT(deadTop, 0.85f * standingTop) << c.file;
    Vision::Game.RemoveEntity(animal);
  }
}

TEST_F(PersonBodiesTest, TheSeagullFlapsItsWingsAndTheSheepGrazes) {
  VisBaseEntity_cl* gull =
      Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "Models/Persons/Animals/seagull.v3o");
  ASSERT_NE(gull, nullptr);
  // No shared set is added in this test, so the clips have to be found on the models as they were
  // loaded.
  const std::vector<float> up = Posed(gull, "flying", 0.0f), down = Posed(gull, "flying", 0.3f);
  ASSERT_FALSE(up.empty() || down.empty());
  float tipUp = -1e9f, tipDown = -1e9f;
  const VisMeshData_t* mesh = gull->GetModel()->GetMeshData();
  const size_t tip = size_t(gull->GetModel()->GetBoneIndex("hand_l"));
  for (int v = 0; v < mesh->GetVertexCount(); ++v) {
    // Skips what isn't bound wholly to the tip of the left wing, so that both maxima are taken
    // over the same vertices and their difference is the stroke of the wing.
    if (mesh->m_Joints[size_t(v) * 4] != tip || mesh->m_Weights[size_t(v) * 4] < 1.0f) continue;
    tipUp = std::max(tipUp, VisGetVec3(up, size_t(v)).z);
    tipDown = std::max(tipDown, VisGetVec3(down, size_t(v)).z);
  }
  EXPECT_GT(tipUp, tipDown + 20.0f);
  Vision::Game.RemoveEntity(gull);

  VisBaseEntity_cl* sheep =
      Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "Models/Persons/Animals/sheep.v3o");
  ASSERT_NE(sheep, nullptr);
  const std::vector<float> grazing = Posed(sheep, "idle2", 0.5f);
  ASSERT_FALSE(grazing.empty());
  mesh = sheep->GetModel()->GetMeshData();
  const size_t head = size_t(sheep->GetModel()->GetBoneIndex("head"));
  // The lowest point of the head is sought, which is the muzzle when the neck is bent down.
  float lowest = 1e9f;
  for (int v = 0; v < mesh->GetVertexCount(); ++v)
    if (mesh->m_Joints[size_t(v) * 4] == head && mesh->m_Weights[size_t(v) * 4] >= 1.0f)
      lowest = std::min(lowest, VisGetVec3(grazing, size_t(v)).z);
  EXPECT_LT(lowest, 25.0f) << "the muzzle down at the grass, a third of its height";
  Vision::Game.RemoveEntity(sheep);
}

// The passers-by and gangsters: each prototype its own model, each model its own colours (the
// surfaces' colours in order tell the clothes, the hair and the headgear apart).
TEST_F(PersonBodiesTest, EveryPasserByAndGangsterLooksOfHisOwn) {
  const std::filesystem::path root = SourcePath("data/base");
  // Captures what stands between "mod:" and the closing quote. The raw string has the delimiter re
  // because the pattern itself holds a bracket followed by a quote, which would end a plain raw
  // string.
  const std::regex modelName(R"re(ModelName="mod:([^"]+)")re");
  // Keyed by the prototype's file name, so the checks below run in sorted order whatever order the
  // folders are listed in.
  std::map<std::string, std::string> modelOf;
  for (const char* folder : {"Prototypes/Persons/Civil", "Prototypes/Persons/Gangster"})
    for (const auto& e : std::filesystem::directory_iterator(root / folder)) {
      const std::string name = e.path().filename().string();
      if (name == "civilian.z4p" || name == "fmb_dummy.z4p") continue;  // the plain civilian and the boat's load
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      // Kept in a named string, since the match holds iterators into it and is read after the
      // search.
      const std::string body = text.str();
      std::smatch m;
      ASSERT_TRUE(std::regex_search(body, m, modelName)) << name;
      modelOf[name] = m[1];
    }
  ASSERT_GE(modelOf.size(), 25u);
  // Each map remembers the first prototype that had a model or a look. A second emplace with the
  // same key fails and leaves the first entry, so the message can name the earlier owner.
  std::map<std::string, std::string> byModel, byLook;
  for (const auto& [prototype, file] : modelOf) {
    EXPECT_TRUE(byModel.emplace(file, prototype).second)
        << prototype << " shares " << file << " with " << byModel[file];
    VisModelInterface_cl* model = VisModelInterface_cl::Load(file.c_str());
    ASSERT_NE(model, nullptr) << file;
    // The key joins the colours in surface order, as in "255,0,0;0,0,255;". The separators keep
    // 1,11 apart from 11,1, and the same colours in another order make another look. Alpha is left
    // out.
    std::string look;
    for (int i = 0; i < model->GetSurfaceCount(); ++i) {
      const VColorRef& c = model->GetSurface(i)->GetColor();
      look += std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ";";
    }
    EXPECT_TRUE(byLook.emplace(look, prototype).second) << prototype << " looks like " << byLook[look];
  }
}

}  // namespace
