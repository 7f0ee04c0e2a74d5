/*
 * Loads models and animation sets from the test data and checks what they hold, how their
 * sequences are found, and how long they and their textures live. Loading a file again gives the
 * same object, and loading a model takes no reference; entities, model surfaces and smart pointers
 * do. An object without references stays known to its resource manager, which can unload its data
 * or purge it altogether. The fixture's msgs collects the errors that the tests with damaged files
 * look for.
 */
#include <gtest/gtest.h>


#include "enginetestenv.h"
#include "tests/support/files.h"

namespace {

class ModelTest : public EngineTest {};

TEST_F(ModelTest, BoxModelGeometryAndSurfaces) {
  VisModelInterface_cl* box = VisModelInterface_cl::Load("box.v3o");
  ASSERT_NE(box, nullptr);
  // Names are compared without regard to case, and the second load finds the object already there.
  EXPECT_EQ(VisModelInterface_cl::Load("Box.V3O"), box);
  VisBoundingBox_cl bb;
  ASSERT_TRUE(box->GetModelBoundingBox(bb));
  EXPECT_TRUE(bb.m_vMin.IsEqual(VisVector_cl(-50, -50, 0), 1e-5f));
  EXPECT_TRUE(bb.m_vMax.IsEqual(VisVector_cl(50, 50, 100), 1e-5f));
  // 24 drawn vertices (4 per face) weld into the 8 corners; 12 triangles.
  ASSERT_EQ(box->GetNumOfCompactVertices(), 8);
  ASSERT_EQ(box->GetNumOfCompactTriangles(), 12);
  std::vector<VisVector_cl> v(8);
  // Three indices per triangle, so 12 triangles need 36 ints. The limit passed to the copy and its
  // result count triangles, not indices.
  std::vector<int> t(36);
  EXPECT_EQ(box->CopyCompactModelVertices(v.data(), 8), 8);
  EXPECT_EQ(box->CopyCompactModelTriangles(t.data(), 12), 12);
  EXPECT_EQ(box->CopyCompactModelTriangles(t.data(), 5), 5);  // capped by the caller's room
  // The loop below uses these indices on v without a check of its own.
  for (int i : t) EXPECT_LT(i, 8);
  int up = 0;
  for (int i = 0; i < 12; ++i) {
    VisVector_cl n = (v[size_t(t[i * 3 + 1])] - v[size_t(t[i * 3])]).Cross(v[size_t(t[i * 3 + 2])] - v[size_t(t[i * 3])]);
    // On a cube a normal's z is 1, 0 or -1, so 0.8 picks out just the triangles facing up.
    if (n.GetNormalized().z > 0.8f) ++up;
  }
  EXPECT_EQ(up, 2);  // the top face, counter-clockwise seen from outside
  ASSERT_EQ(box->GetSurfaceCount(), 1);
  EXPECT_STREQ(box->GetSurface(0)->GetName(), "BoxSurface");
  ASSERT_NE(box->GetSurface(0)->GetBaseTexture(), nullptr);
  EXPECT_EQ(box->GetSurface(0)->GetBaseTexture()->GetTextureWidth(), 32);
  EXPECT_EQ(box->GetSurfaceByName("boxsurface"), box->GetSurface(0));
  EXPECT_FALSE(box->HasTranslucentSurfaces());
  EXPECT_EQ(box->GetNumOfBones(), 0);
  // Without bones the name is an empty string, not null.
  EXPECT_STREQ(box->GetRootBoneName(), "");
  EXPECT_EQ(box->GetSequenceCount(VIS_MODELANIM_SKELETAL), 0);
}

TEST_F(ModelTest, SequencesByKindAndName) {
  VisModelInterface_cl* m = VisModelInterface_cl::Load("walker.v3o");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetNumOfBones(), 2);
  EXPECT_STREQ(m->GetRootBoneName(), "root");
  EXPECT_EQ(m->GetBoneIndex("ARM"), 1);
  EXPECT_EQ(m->GetMorphTargetCount(), 1);
  ASSERT_EQ(m->GetSequenceCount(VIS_MODELANIM_SKELETAL), 2);
  ASSERT_EQ(m->GetSequenceCount(VIS_MODELANIM_MUSCLE), 1);
  EXPECT_STREQ(m->GetSequenceName(VIS_MODELANIM_SKELETAL, 0), "walk");
  EXPECT_STREQ(m->GetSequenceName(VIS_MODELANIM_SKELETAL, 1), "idle");
  EXPECT_STREQ(m->GetSequenceName(VIS_MODELANIM_MUSCLE, 0), "blink");
  // An index past the last sequence of that kind gives null, so a caller can tell it from a name.
  EXPECT_EQ(m->GetSequenceName(VIS_MODELANIM_MUSCLE, 1), nullptr);
  EXPECT_EQ(m->GetSequenceCount(3), 0);

  VisAnimSequence_cl* walk = m->GetSequence("WALK", VIS_MODELANIM_SKELETAL);
  ASSERT_NE(walk, nullptr);
  EXPECT_FLOAT_EQ(walk->GetLength(), 1.0f);
  EXPECT_EQ(walk->GetKeyCount(), 5);
  EXPECT_EQ(walk->GetType(), VIS_MODELANIM_SKELETAL);
  // Lengths are in seconds and belong to each sequence: the model has no common one.
  EXPECT_FLOAT_EQ(m->GetSequence("idle", VIS_MODELANIM_SKELETAL)->GetLength(), 2.0f);
  EXPECT_FLOAT_EQ(m->GetSequence("blink", VIS_MODELANIM_MUSCLE)->GetLength(), 0.5f);
  EXPECT_EQ(m->GetSequence("blink", VIS_MODELANIM_SKELETAL), nullptr);  // kind matters
  EXPECT_EQ(m->GetSequence("run", VIS_MODELANIM_SKELETAL), nullptr);
}

TEST_F(ModelTest, SequenceIdsAreHandedOutAndRegistered) {
  VisModelInterface_cl* m = VisModelInterface_cl::Load("walker.v3o");
  ASSERT_NE(m, nullptr);
  // Gives the lowest free id, counting from 1. Asking reserves nothing; only RegisterSequence
  // takes an id.
  EXPECT_EQ(m->GetAvailableSequenceID(), 1);
  EXPECT_TRUE(m->RegisterSequence(1, "walk", VIS_MODELANIM_SKELETAL));
  EXPECT_EQ(m->GetAvailableSequenceID(), 2);
  // A refused call changes nothing: id 1 still means "walk" further down.
  EXPECT_FALSE(m->RegisterSequence(1, "idle", VIS_MODELANIM_SKELETAL));  // taken
  EXPECT_FALSE(m->RegisterSequence(0, "idle", VIS_MODELANIM_SKELETAL));  // 0 is never an id
  EXPECT_FALSE(m->RegisterSequence(2, "walk", VIS_MODELANIM_MUSCLE));    // no muscle "walk"
  EXPECT_TRUE(m->RegisterSequence(3, "blink", VIS_MODELANIM_MUSCLE));
  // Id 2 was refused above and so is still free, though 3 is taken.
  EXPECT_EQ(m->GetAvailableSequenceID(), 2);  // the gap is filled first
  EXPECT_EQ(m->GetSequenceByID(1), m->GetSequence("walk", VIS_MODELANIM_SKELETAL));
  m->UnregisterSequence(1);
  EXPECT_EQ(m->GetSequenceByID(1), nullptr);
  // An unregistered id goes back into use at once and, being the lowest, is the next one offered.
  EXPECT_EQ(m->GetAvailableSequenceID(), 1);
}

TEST_F(ModelTest, SkeletalAnimationSetsFitByBones) {
  VisModelInterface_cl* m = VisModelInterface_cl::Load("walker.v3o");
  VisModelInterface_cl* box = VisModelInterface_cl::Load("box.v3o");
  VisSkeletalAnimationSet_cl* set = VisSkeletalAnimationSet_cl::Load("walker_anim");  // ".v3a" is added
  VisSkeletalAnimationSet_cl* other = VisSkeletalAnimationSet_cl::Load("other_anim.v3a");
  ASSERT_NE(m, nullptr);
  ASSERT_NE(set, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(set->IsLoaded());
  EXPECT_EQ(set->GetSequenceCount(), 2);
  // The set fits the model whose bones it animates; the box has no bones at all.
  // AddSkeletalAnimationSet below turns away a set that does not fit.
  EXPECT_TRUE(set->IsCompatibleWith(m));
  EXPECT_FALSE(set->IsCompatibleWith(box));
  EXPECT_FALSE(other->IsCompatibleWith(m));
  EXPECT_FALSE(m->AddSkeletalAnimationSet(other));

  ASSERT_TRUE(m->AddSkeletalAnimationSet(set));
  // Adding a set twice reports success but adds nothing: one set, one reference, and the sequence
  // count is 2 of the model's own plus 2 of the set.
  EXPECT_TRUE(m->AddSkeletalAnimationSet(set));  // once only
  EXPECT_EQ(m->GetSkeletalAnimationSetCount(), 1);
  EXPECT_EQ(set->GetRefCount(), 1);
  ASSERT_EQ(m->GetSequenceCount(VIS_MODELANIM_SKELETAL), 4);
  ASSERT_NE(m->GetSequence("wave", VIS_MODELANIM_SKELETAL), nullptr);
  EXPECT_FLOAT_EQ(m->GetSequence("wave", VIS_MODELANIM_SKELETAL)->GetLength(), 1.5f);
  // The model's own sequence of a name comes first.
  EXPECT_FLOAT_EQ(m->GetSequence("walk", VIS_MODELANIM_SKELETAL)->GetLength(), 1.0f);

  // Registered before the set goes, to show that removing a set also clears the ids of its
  // sequences. Otherwise id 5 would lead to a sequence the model no longer has.
  ASSERT_TRUE(m->RegisterSequence(5, "wave", VIS_MODELANIM_SKELETAL));
  EXPECT_TRUE(m->RemoveSkeletalAnimationSet(set));
  EXPECT_EQ(m->GetSequenceByID(5), nullptr);
  EXPECT_EQ(m->GetSequenceCount(VIS_MODELANIM_SKELETAL), 2);
  // Falling to zero references does not delete the set, so the pointer still serves the call
  // below.
  EXPECT_EQ(set->GetRefCount(), 0);
  EXPECT_FALSE(m->RemoveSkeletalAnimationSet(set));
}

TEST_F(ModelTest, EmptyModelLoadsWithoutVertices) {
  VisModelInterface_cl* m = VisModelInterface_cl::Load("empty.v3o");
  ASSERT_NE(m, nullptr);
  VisBoundingBox_cl bb;
  // False means there is no box, and bb is left empty. Callers have to look at the result before
  // they use the limits, which are the extreme float values.
  EXPECT_FALSE(m->GetModelBoundingBox(bb));
  EXPECT_FALSE(bb.IsValid());
  EXPECT_EQ(m->GetNumOfCompactVertices(), 0);
  VisBaseEntity_cl* e = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "empty.v3o");
  // A model without vertices is still a model, so unlike with the damaged files below the entity
  // is created.
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(Vision::Physics.GetEntityBoundingBox(e, bb));
  EXPECT_EQ(bb.m_vMin.x, 3.4028235e38f);
  EXPECT_EQ(bb.m_vMax.x, -3.4028235e38f);
}

// Damaged model files: a message, no model, no entity, no crash.
TEST_F(ModelTest, DamagedModelsAreRefused) {
  const std::string good = ReadFile(EngineDataDir() + "/box.v3o");
  // Makes a damaged copy of the good file. If the text to replace is not found the test fails, as
  // the copy would then be undamaged. It uses EXPECT because ASSERT can't return from a function
  // that has a result.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    size_t p = s.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos) s.replace(p, from.size(), to);
    return s;
  };
  struct Case {
    const char* what;
    // A string with its own length, since one of the cases contains zero bytes.
    std::string text;
  } cases[] = {
      {"cut in half", good.substr(0, good.size() / 2)},
      {"not json", "this is no model"},
      {"binary garbage", std::string("glTF\x02\0\0\0\xff\xff\xff\xff", 12)},
      {"wrong version", replaced("\"version\": \"2.0\"", "\"version\": \"7.0\"")},
      {"accessor out of range", replaced("\"indices\": ", "\"indices\": 40 + 0 * ")},
      {"node cycle", replaced("\"nodes\": [\n  {", "\"nodes\": [\n  {\"children\": [0], ")},
      {"buffer too short", replaced("\"byteLength\": ", "\"byteLength\": 4000000")},
  };
  TempDir dir;
  int i = 0;
  for (const Case& c : cases) {
    // A new name for each case, so that no resource known from an earlier one can answer for it.
    const std::string rel = "kv4_damaged_model_" + std::to_string(i++) + ".v3o";
    const std::string name = dir.File(rel);
    WriteFile(name, c.text);
    // Cleared for each case, or an earlier case's error would satisfy the check below.
    msgs.Clear();
    VFolderStreamManager* mgr = new VFolderStreamManager(dir.Path().c_str());
    // Has to be set before the load: rel is relative to the temporary folder, which this manager
    // serves.
    Vision::File.SetManager(mgr);
    EXPECT_EQ(VisModelInterface_cl::Load(rel.c_str()), nullptr) << c.what;
    EXPECT_FALSE(msgs.errors.empty()) << c.what;
    // A model that can't be loaded means no entity either, rather than one without a model.
    EXPECT_EQ(Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, rel.c_str()), nullptr) << c.what;
    // Takes the temporary folder out again; damaged.v3o below does not lie in it.
    Vision::File.SetManager(nullptr);
    std::remove(name.c_str());
  }
  // The stored damaged fixture: an index accessor reaching past its buffer.
  msgs.Clear();
  EXPECT_EQ(VisModelInterface_cl::Load("damaged.v3o"), nullptr);
  EXPECT_TRUE(msgs.AnyErrorContains("past the end"));
  // None of the refused creations left an entity behind.
  EXPECT_EQ(Vision::Game.CountEntities(), 0);
}

TEST_F(ModelTest, ResourcesAreCountedUnloadedAndPurged) {
  VResourceManager* models = Vision::ResourceSystem.GetResourceManagerByName("Models");
  VResourceManager* textures = Vision::ResourceSystem.GetResourceManagerByName("textures");
  ASSERT_NE(models, nullptr);
  ASSERT_NE(textures, nullptr);
  EXPECT_EQ(Vision::ResourceSystem.GetResourceManagerByName("Sounds"), nullptr);

  VisBaseEntity_cl* a = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "box.v3o");
  VisBaseEntity_cl* b = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "box.v3o");
  ASSERT_TRUE(a && b);
  VisModelInterface_cl* box = a->GetModel();
  EXPECT_EQ(b->GetModel(), box);
  // One reference for each entity. The texture has just one, from the shared model's surface,
  // however many entities show the model.
  EXPECT_EQ(box->GetRefCount(), 2);
  VTextureObject* tex = box->GetSurface(0)->GetBaseTexture();
  EXPECT_EQ(tex->GetRefCount(), 1);  // the model's surface

  // Referenced resources stay.
  EXPECT_EQ(models->PurgeUnusedResources(), 0);
  // The first argument is the time in seconds a resource must have gone unused; true as the second
  // also purges what was unloaded.
  EXPECT_EQ(models->UnloadUnusedResources(0, false), 0);
  Vision::Game.RemoveEntity(a);
  EXPECT_EQ(box->GetRefCount(), 1);
  Vision::Game.RemoveEntity(b);
  EXPECT_EQ(box->GetRefCount(), 0);
  EXPECT_TRUE(box->IsLoaded());  // kept until unloaded or purged

  // Unloading frees the data but keeps the resource known; it loads again on request.
  EXPECT_EQ(models->UnloadUnusedResources(0, false), 1);
  EXPECT_FALSE(box->IsLoaded());
  EXPECT_EQ(models->UnloadUnusedResources(0, false), 0);  // nothing left to unload
  // Unloading the model dropped its surface and with it the texture's reference; the texture
  // object itself remains.
  EXPECT_EQ(tex->GetRefCount(), 0);
  // The same object is filled again, so a pointer kept across an unload still holds. Across a
  // purge it does not.
  EXPECT_EQ(VisModelInterface_cl::Load("box.v3o"), box);
  EXPECT_TRUE(box->IsLoaded());

  // Purging deletes unreferenced resources and counts them.
  EXPECT_EQ(models->PurgeUnusedResources(), 1);
  // The box is deleted by now; only its name may be used from here on.
  EXPECT_EQ(models->FindResource("box.v3o"), nullptr);
  // Textures come after the models, since a loaded model's surface holds its texture and would
  // keep it from the purge. The count is a lower bound because other unused textures may go too.
  EXPECT_GE(textures->PurgeUnusedResources(), 1);
  EXPECT_EQ(textures->FindResource("box.dds"), nullptr);
}

// A holder's reference keeps a purge off the resource; one still held when the engine shuts
// down is unloaded there and deleted by its last reference.
TEST_F(ModelTest, AHeldTextureOutlivesPurgesAndTheEngine) {
  VResourceManager* textures = Vision::ResourceSystem.GetResourceManagerByName("Textures");
  ASSERT_NE(textures, nullptr);
  VTextureObjectPtr held = Vision::TextureManager.Load2DTexture("box.dds");
  ASSERT_NE(held.GetPtr(), nullptr);
  EXPECT_EQ(held->GetRefCount(), 1);
  // No waiting time and purging switched on: the strongest form of the call still has to pass over
  // a held texture.
  textures->UnloadUnusedResources(0, true);
  textures->PurgeUnusedResources();
  EXPECT_EQ(textures->FindResource("box.dds"), held.GetPtr());
  EXPECT_TRUE(held->IsLoaded());

  Vision::DeInit();
  EXPECT_FALSE(held->IsLoaded());
  EXPECT_EQ(held->GetRefCount(), 1);
  // Let go while the engine is down, so deleting the texture must work without its manager.
  held = nullptr;  // the last reference deletes it
  // The lookup below needs a running engine again, and the new one must not know the old texture.
  ASSERT_TRUE(Vision::Init());
  EXPECT_EQ(Vision::TextureManager.FindResource("box.dds"), nullptr);
}

// The time in seconds that FakeClock reports. The test moves it by hand and so never has to wait.
double g_FakeNow = 1000.0;
double FakeClock(void*) { return g_FakeNow; }

TEST_F(ModelTest, UnloadWaitsForTheTimeout) {
  // Set before the entity exists, so that every time noted for the model comes from the fake
  // clock.
  Vision::Timer.SetClock(&FakeClock, nullptr);
  VResourceManager* models = Vision::ResourceSystem.GetResourceManagerByName("Models");
  VisBaseEntity_cl* e = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "box.v3o");
  ASSERT_NE(e, nullptr);
  // Moved on before the release, so the unused time counts from 1010: 10 s at 1020 is under the
  // limit of 15, 16 s at 1026 is over it.
  g_FakeNow = 1010.0;
  Vision::Game.RemoveEntityAndFreeModel(e);  // frees the data at once: nothing else uses it
  VisModelInterface_cl* box = static_cast<VisModelInterface_cl*>(models->FindResource("box.v3o"));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->IsLoaded());
  // Loaded again because a resource already unloaded is passed over and would not be counted
  // below.
  ASSERT_TRUE(box->EnsureLoaded());
  g_FakeNow = 1020.0;
  EXPECT_EQ(models->UnloadUnusedResources(15, true), 0);  // unused for 10 s only
  g_FakeNow = 1026.0;
  EXPECT_EQ(models->UnloadUnusedResources(15, true), 1);  // and purged
  EXPECT_EQ(models->FindResource("box.v3o"), nullptr);
  // Hands the timer back its own clock; on the fake one time would stand still for later tests.
  Vision::Timer.SetClock(nullptr, nullptr);
}

}  // namespace
