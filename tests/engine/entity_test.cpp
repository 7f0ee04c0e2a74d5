/*
 * Exercises the entity life cycle through the engine's public calls: class lookup by name,
 * creation, parameter text, think passes, messages, archives, plug-ins and removal. TestEntity_cl
 * counts the callbacks it receives, and the tests compare those counters with what the engine
 * reports about its entity slots. EntityTest registers the class's module after the engine is up
 * and resets the shared destruction counter, so each test starts counting from zero. Counters that
 * must outlive an entity are static, since the object itself is gone by the time they are read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/viscore.h"
#include "enginetestenv.h"

// An application entity class with variables of every kind, registered in its own module.
constinit VModule g_TestModule("EngineTests");

// Records each callback instead of acting on it; the one exception is ThinkFunction, which can
// remove another entity in the middle of a pass.
class TestEntity_cl : public VisBaseEntity_cl {
  V_DECLARE_CLASS(TestEntity_cl)
 public:
  int Count = 3;
  float Scale = 1.0f;
  int Mode = 1;
  int Active = 1;
  // The size must agree with the "16" given to the EmitterFile variable in GetVariableList, which
  // is what limits how much text is copied in.
  char Label[16] = {};
  char* Target = nullptr;

  int inits = 0, deinits = 0, thinks = 0, prethinks = 0;
  // Starts at -1, an id the tests do not send, so a message that never arrived can be told from
  // one that did.
  int lastMsg = -1;
  intptr_t lastA = 0, lastB = 0;
  // Used once: ThinkFunction clears it after the removal, so a later pass does not touch the
  // pointer to the removed entity.
  VisBaseEntity_cl* removeInThink = nullptr;
  // Static because the tests read it after the entity has been deleted. It counts every instance,
  // including the sample that GetVariableList makes.
  static int s_Destroyed;
  static int s_PreThinks;

  ~TestEntity_cl() override { ++s_Destroyed; }
  void InitFunction() override { ++inits; }
  void DeInitFunction() override { ++deinits; }
  void PreThinkFunction() override {
    ++prethinks;
    ++s_PreThinks;
  }
  void ThinkFunction() override {
    ++thinks;
    if (removeInThink) {
      Vision::Game.RemoveEntity(removeInThink);
      removeInThink = nullptr;
    }
  }
  void MessageFunction(int id, intptr_t a, intptr_t b) override {
    lastMsg = id;
    lastA = a;
    lastB = b;
  }
  // Builds the list on the first call and returns the same one afterwards; the check for a first
  // element is what stops the variables being added twice. The base class's variables go in first,
  // then this class's own. The local sample exists just to measure member offsets, and its
  // destructor raises s_Destroyed when the block ends.
  VARIABLE_LIST* GetVariableList() override {
    static VARIABLE_LIST list;
    if (!list.GetFirst()) {
      VisBaseEntity_cl_BuildVarList(&list);
      TestEntity_cl s;
      // The offset is taken relative to the VisBaseEntity_cl part of the object. The default text
      // repeats the member's initialiser and has to be changed along with it.
      list.Add(Variable::NewVariable("Count", "a count", VULPTYPE_INT, VGetMemberOffset<VisBaseEntity_cl>(s, s.Count), "3", nullptr));
      list.Add(Variable::NewVariable("Scale", "a factor", VULPTYPE_FLOAT, VGetMemberOffset<VisBaseEntity_cl>(s, s.Scale), "1", nullptr));
      // A choice is stored as its position in the slash-separated list: Never is 0, BBox 1 and
      // Polygons 2. The default BBox therefore agrees with Mode = 1.
      list.Add(Variable::NewVariable("Mode", "Mode", VULPTYPE_ENUM, VGetMemberOffset<VisBaseEntity_cl>(s, s.Mode), "BBox", "Never/BBox/Polygons"));
      list.Add(Variable::NewVariable("Active", "Active", VULPTYPE_BOOL, VGetMemberOffset<VisBaseEntity_cl>(s, s.Active), "TRUE", nullptr));
      // The variable's name differs from the member's, so parameter texts have to say EmitterFile
      // and not Label.
      list.Add(Variable::NewVariable("EmitterFile", "a file", VULPTYPE_STRING, VGetMemberOffset<VisBaseEntity_cl>(s, s.Label), "", "16"));
      list.Add(Variable::NewVariable("Target", "Target", VULPTYPE_VSTRING, VGetMemberOffset<VisBaseEntity_cl>(s, s.Target), "", nullptr));
    }
    return &list;
  }
};
int TestEntity_cl::s_Destroyed = 0;
int TestEntity_cl::s_PreThinks = 0;
V_REGISTER_CLASS(TestEntity_cl, VisBaseEntity_cl, &g_TestModule)

class NotAnEntity_cl : public VTypedObject {
  V_DECLARE_CLASS(NotAnEntity_cl)
};
V_REGISTER_CLASS(NotAnEntity_cl, VTypedObject, &g_TestModule)

namespace {

// Adds the test module to a running engine for each test and takes it out again afterwards.
class EntityTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(Vision::GetTypeManager()->RegisterModule(&g_TestModule));
    {
      TestEntity_cl built;  // builds the variable list (with its own sample instance) up front
      built.GetVariableList();
    }
    // Has to follow the block above: on the first run both the sample and built have been
    // destroyed by now, which leaves the counter at 2; on later runs it is just built.
    TestEntity_cl::s_Destroyed = 0;
  }
  void TearDown() override {
    // The module is taken out last, so the class is still registered while the engine shuts down.
    EngineTest::TearDown();
    Vision::GetTypeManager()->UnregisterModule(&g_TestModule);
  }
  // Returns null when the class cannot be created, as the cast passes null through. The tests rely
  // on the fixed position (1, 2, 3).
  TestEntity_cl* MakeTest(const char* params = nullptr) {
    return static_cast<TestEntity_cl*>(Vision::Game.CreateEntity("TestEntity_cl", VisVector_cl(1, 2, 3), nullptr, nullptr, params));
  }
};

TEST_F(EntityTest, TypesAreFoundByNameThroughRegisteredModules) {
  // Written in lower case on purpose: the lookup ignores case.
  VType* t = Vision::Game.GetClassID("testentity_cl");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->IsDerivedFrom(V_RUNTIME_CLASS(VisBaseEntity_cl)));
  EXPECT_TRUE(t->IsDerivedFrom(V_RUNTIME_CLASS(VisObject3D_cl)));
  EXPECT_FALSE(V_RUNTIME_CLASS(VisBaseEntity_cl)->IsDerivedFrom(t));
  EXPECT_EQ(Vision::Game.GetClassID("VisBaseEntity_cl"), V_RUNTIME_CLASS(VisBaseEntity_cl));
  EXPECT_EQ(t->GetModule(), &g_TestModule);
  // With its module gone the class can be neither looked up nor created, and the failed creation
  // reports an error naming it.
  Vision::GetTypeManager()->UnregisterModule(&g_TestModule);
  EXPECT_EQ(Vision::Game.GetClassID("TestEntity_cl"), nullptr);
  EXPECT_EQ(MakeTest(), nullptr);
  EXPECT_TRUE(msgs.AnyErrorContains("TestEntity_cl"));
  // Put back so that the class is known again for the rest of the test and TearDown has a module
  // to unregister.
  Vision::GetTypeManager()->RegisterModule(&g_TestModule);
  // Only entity classes make entities.
  EXPECT_EQ(Vision::Game.CreateEntity("NotAnEntity_cl", VisVector_cl()), nullptr);
}

TEST_F(EntityTest, CreationRunsInitAndRemovalDeInit) {
  TestEntity_cl* e = MakeTest();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->inits, 1);
  EXPECT_TRUE(e->GetPosition().IsEqual(VisVector_cl(1, 2, 3), 0));
  EXPECT_TRUE(e->IsOfType("VisBaseEntity_cl"));
  EXPECT_STREQ(e->GetClassTypeName(), "TestEntity_cl");
  EXPECT_EQ(Vision::Game.CountEntities(), 1);
  EXPECT_EQ(Vision::Game.GetEntity(0), e);
  // Outside a think pass the entity is deleted at once, so the counter is already 1 on the next
  // line.
  Vision::Game.RemoveEntity(e);
  EXPECT_EQ(TestEntity_cl::s_Destroyed, 1);
  EXPECT_EQ(Vision::Game.CountEntities(), 0);
  EXPECT_EQ(Vision::Game.GetEntity(0), nullptr);  // the slot stays, empty
  EXPECT_EQ(Vision::Game.GetEntityCount(), 1);
  // Removing null must do nothing; the check is that the call returns.
  Vision::Game.RemoveEntity(nullptr);
}

TEST_F(EntityTest, EmptySlotsAreReused) {
  VisBaseEntity_cl* a = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
  VisBaseEntity_cl* b = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
  VisBaseEntity_cl* c = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
  Vision::Game.RemoveEntity(b);
  EXPECT_EQ(Vision::Game.GetEntity(1), nullptr);
  // The new entity takes the freed slot 1 instead of a fourth one, so a and c keep their indices
  // and the slot count stays at 3.
  VisBaseEntity_cl* d = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
  EXPECT_EQ(Vision::Game.GetEntity(0), a);
  EXPECT_EQ(Vision::Game.GetEntity(1), d);
  EXPECT_EQ(Vision::Game.GetEntity(2), c);
  EXPECT_EQ(Vision::Game.GetEntityCount(), 3);
}

// A removed parent lets go of its children; an entity that never was a parent leaves the
// others' parents alone (and its removal does not look for children).
TEST_F(EntityTest, ARemovedParentLetsGoOfItsChildren) {
  VisBaseEntity_cl* parent = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
  VisBaseEntity_cl* child = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), parent);
  VisBaseEntity_cl* sibling = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), parent);
  VisBaseEntity_cl* alone = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
  EXPECT_TRUE(parent->HadChildren());
  EXPECT_FALSE(child->HadChildren());
  // Neither this removal nor the sibling's may clear the child's parent; that happens only when
  // the parent itself goes.
  Vision::Game.RemoveEntity(alone);
  EXPECT_EQ(child->GetParentEntity(), parent);
  Vision::Game.RemoveEntity(sibling);
  EXPECT_EQ(child->GetParentEntity(), parent);
  Vision::Game.RemoveEntity(parent);
  EXPECT_EQ(child->GetParentEntity(), nullptr);
  Vision::Game.RemoveEntity(child);
}

TEST_F(EntityTest, TransformsKeepAnglesAndMatrixInStep) {
  VisBaseEntity_cl* e = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
  e->SetOrientation(30, 20, 10);
  EXPECT_TRUE(e->GetRotationMatrix().IsEqual(VisMath_cl::EulerToMatrix(30, 20, 10), 1e-6f));
  EXPECT_TRUE(e->GetDirection().IsEqual(VisMath_cl::EulerToMatrix(30, 20, 10).GetColumn(0), 1e-6f));
  e->SetRotationMatrix(VisMath_cl::EulerToMatrix(-45, 5, 0));
  // The tolerance is wider than for the matrix checks because the angles are recovered from the
  // matrix by calculation.
  EXPECT_TRUE(e->GetOrientation().IsEqual(VisVector_cl(-45, 5, 0), 1e-3f));
  e->SetPosition(5, 6, 7);
  e->IncPosition(VisVector_cl(1, 1, 1));
  EXPECT_TRUE(e->GetPosition().IsEqual(VisVector_cl(6, 7, 8), 0));
  // Both at once: the angles follow the new matrix and traces see the change.
  const unsigned int changes = VisCore::Get().m_iEntityChanges;
  e->SetTransform(VisVector_cl(1, 2, 3), VisMath_cl::EulerToMatrix(60, 0, 0));
  EXPECT_TRUE(e->GetPosition().IsEqual(VisVector_cl(1, 2, 3), 0));
  EXPECT_TRUE(e->GetOrientation().IsEqual(VisVector_cl(60, 0, 0), 1e-3f));
  // Compared for inequality only, so the test does not depend on how many steps one SetTransform
  // adds.
  EXPECT_NE(VisCore::Get().m_iEntityChanges, changes);
  // Moves the entity to the position that the box figures below are worked out from.
  e->SetPosition(6, 7, 8);
  // The world box follows the transform.
  ASSERT_TRUE(e->SetModelFile("box.v3o"));
  e->SetOrientation(90, 0, 0);
  VisBoundingBox_cl bb;
  e->GetCurrentVisBoundingBox(bb);
  // The model's box reaches 50 to each side in x and y and from 0 to 100 in z, so a quarter turn
  // leaves its extent unchanged. Around (6, 7, 8) this gives 6 - 50 = -44, 7 - 50 = -43 and 8 + 0
  // = 8; the maximum is 56, 57 and 108.
  EXPECT_TRUE(bb.m_vMin.IsEqual(VisVector_cl(-44, -43, 8), 1e-3f));
  EXPECT_TRUE(bb.m_vMax.IsEqual(VisVector_cl(56, 57, 108), 1e-3f));
}

TEST_F(EntityTest, VariablesFromTheParameterText) {
  // Covers the loose spelling the parser accepts: blanks around the separators, a name in other
  // case, "emitter file" for EmitterFile, and a quoted value whose semicolon does not end the
  // entry.
  TestEntity_cl* e = MakeTest("Count=12; scale=0.5 ;Mode=Polygons;Active=FALSE;emitter file=\"fire; big.xml\";Target=door1");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Count, 12);
  EXPECT_FLOAT_EQ(e->Scale, 0.5f);
  EXPECT_EQ(e->Mode, 2);
  EXPECT_EQ(e->Active, 0);
  EXPECT_STREQ(e->Label, "fire; big.xml");
  ASSERT_NE(e->Target, nullptr);
  EXPECT_STREQ(e->Target, "door1");
  EXPECT_TRUE(msgs.warnings.empty());
  EXPECT_EQ(e->GetVariable("Active"), "FALSE");
  // An enum reads back as its number and not as the name of the choice, whereas the bool above
  // reads back as text.
  EXPECT_EQ(e->GetVariable("Mode"), "2");

  // Values that do not fit are refused with a warning and leave the member alone.
  msgs.Clear();
  // Each of the four entries fails in its own way: not a number, not a listed choice, no such
  // variable, and no equals sign. That makes the four warnings counted below.
  EXPECT_FALSE(e->SetVariablesByString("Count=many;Mode=Sometimes;Unknown=1;noequals"));
  EXPECT_EQ(e->Count, 12);
  EXPECT_EQ(e->Mode, 2);
  EXPECT_EQ(msgs.warnings.size(), 4u);
  // A text longer than its array is cut to fit, with the terminator.
  EXPECT_TRUE(e->SetVariable("EmitterFile", "0123456789abcdefghij"));
  EXPECT_STREQ(e->Label, "0123456789abcde");
  // The owned string is replaced and freed with the entity.
  EXPECT_TRUE(e->SetVariable("Target", "door2"));
  EXPECT_STREQ(e->Target, "door2");
  Vision::Game.RemoveEntity(e);
}

TEST_F(EntityTest, ThinkPassesAndDeferredRemoval) {
  TestEntity_cl* a = MakeTest();
  TestEntity_cl* b = MakeTest();
  TestEntity_cl* c = MakeTest();
  c->SetThinkFunctionStatus(false);
  c->SetPreThinkFunctionStatus(false);
  // a was created before b, so its think asks for the removal before b's turn comes.
  a->removeInThink = b;  // removed while the pass runs
  TestEntity_cl::s_PreThinks = 0;
  Vision::Game.RunThinkFunctions();
  EXPECT_EQ(a->thinks, 1);
  EXPECT_EQ(a->prethinks, 1);
  // b is counted although a removes it during the same call, so its pre-think still ran.
  EXPECT_EQ(TestEntity_cl::s_PreThinks, 2);  // a and b; c is switched off
  EXPECT_EQ(c->thinks, 0);
  EXPECT_EQ(c->prethinks, 0);
  // b went after the pass, without its think running.
  EXPECT_EQ(TestEntity_cl::s_Destroyed, 1);
  EXPECT_EQ(Vision::Game.CountEntities(), 2);
  // a has cleared removeInThink, so this pass removes nothing and a simply thinks again.
  Vision::Game.RunThinkFunctions();
  EXPECT_EQ(a->thinks, 2);
}

TEST_F(EntityTest, MessagesReachTheTarget) {
  TestEntity_cl* e = MakeTest();
  // The first value needs more than 16 bits and the second is negative, so a cut to a shorter or
  // unsigned type on the way would show.
  VisBase_cl::SendMsg(e, 7, 0x10002, -3);
  EXPECT_EQ(e->lastMsg, 7);
  EXPECT_EQ(e->lastA, 0x10002);
  EXPECT_EQ(e->lastB, -3);
  // A message to null is dropped; returning from the call is the whole check.
  VisBase_cl::SendMsg(nullptr, 1, 0, 0);
}

TEST_F(EntityTest, ArchiveRoundTrip) {
  VisBaseEntity_cl* e = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(10, 20, 30), nullptr, "box.v3o");
  e->SetOrientation(45, 0, 0);
  e->SetObjectKey("crate7");
  e->SetVisibleBitmask(5);
  std::vector<uint8_t> buf;
  {
    // The second argument chooses the direction: false writes to the buffer and true reads from
    // it. Reads must follow the order of the writes, since the test asks for each value by type.
    VArchive ar(&buf, false);
    ar << int32_t(-7) << 2.5f;
    ar.WriteString("hello");
    ar.WriteObject(e);
    ar.WriteObject(e);  // the second time as a reference
    ar.WriteObject(nullptr);
    EXPECT_FALSE(ar.HasError());
  }
  VArchive in(&buf, true);
  int32_t i = 0;
  float f = 0;
  std::string s;
  in >> i >> f;
  ASSERT_TRUE(in.ReadString(s));
  EXPECT_EQ(i, -7);
  EXPECT_EQ(f, 2.5f);
  EXPECT_EQ(s, "hello");
  VTypedObject* o = in.ReadObject(V_RUNTIME_CLASS(VisBaseEntity_cl));
  ASSERT_NE(o, nullptr);
  auto* copy = static_cast<VisBaseEntity_cl*>(o);
  EXPECT_TRUE(copy->GetPosition().IsEqual(VisVector_cl(10, 20, 30), 0));
  EXPECT_NEAR(copy->GetOrientation().x, 45.0f, 1e-4f);
  EXPECT_STREQ(copy->GetObjectKey(), "crate7");
  EXPECT_EQ(copy->GetVisibleBitmask(), 5u);
  ASSERT_NE(copy->GetModel(), nullptr);
  EXPECT_STREQ(copy->GetModel()->GetFilename(), "box.v3o");
  // The reference resolves to the very object read before, not to a second copy.
  EXPECT_EQ(in.ReadObject(), o);
  EXPECT_EQ(in.ReadObject(), nullptr);
  EXPECT_FALSE(in.HasError());
  // Reading past the end is an error with zeroed values.
  int32_t more = 99;
  in >> more;
  // Starts from 99 so that the zero can only have come from the failed read.
  EXPECT_EQ(more, 0);
  EXPECT_TRUE(in.HasError());
  // The copy came from the archive and not from CreateEntity, so the test deletes it itself.
  delete copy;
}

TEST_F(EntityTest, ArchiveRefusesDamagedObjects) {
  std::vector<uint8_t> buf;
  {
    VArchive ar(&buf, false);
    // An object starts with a 32-bit tag. Tag 1 announces a new object and is followed by its
    // class name; tag 2, used further down, is followed by the number of an object already read.
    ar << int32_t(1);
    ar.WriteString("NoSuchClass_cl");
  }
  VArchive in(&buf, true);
  EXPECT_EQ(in.ReadObject(), nullptr);
  EXPECT_TRUE(in.HasError());
  EXPECT_TRUE(msgs.AnyErrorContains("NoSuchClass_cl"));

  std::vector<uint8_t> buf2;
  {
    VArchive ar(&buf2, false);
    ar << int32_t(1);
    ar.WriteString("VisBaseEntity_cl");
  }
  VArchive in2(&buf2, true);
  // The class exists, but a VisBaseEntity_cl is not a TestEntity_cl, so the reader returns null
  // rather than an object the caller would cast wrongly.
  EXPECT_EQ(in2.ReadObject(V_RUNTIME_CLASS(TestEntity_cl)), nullptr);  // not of the expected type

  std::vector<uint8_t> buf3 = {2, 0, 0, 0, 5, 0, 0, 0};  // a reference to an object never read
  VArchive in3(&buf3, true);
  EXPECT_EQ(in3.ReadObject(), nullptr);
  EXPECT_TRUE(in3.HasError());

  // The length is stored low byte first and reads as 0x7fffffff, with no characters behind it.
  std::vector<uint8_t> buf4 = {0xff, 0xff, 0xff, 0x7f};  // a string claiming 2 GB
  VArchive in4(&buf4, true);
  std::string s;
  EXPECT_FALSE(in4.ReadString(s));
  EXPECT_TRUE(s.empty());
}

TEST_F(EntityTest, PluginsCreateByName) {
  // A name of its own: the plug-in stays for the rest of the run, and one named after the class
  // would make the class for CreateEntity while its module is unregistered.
  static PluginDescriptor d;
  std::strcpy(d.m_szName, "TestEntityPlugin");
  d.m_pfnCreateInstance = &TestEntity_cl::CreateObject;
  // The second half covers a repeated run in the same process, where the static descriptor is
  // still registered from before. Either way the next call must refuse it as a duplicate.
  EXPECT_TRUE(PluginManager_AddPlugin(&d) || PluginManager_FindPlugin("TestEntityPlugin") == &d);
  EXPECT_FALSE(PluginManager_AddPlugin(&d));
  VTypedObject* o = PluginManager_CreateInstance("testentityplugin");
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->IsOfType(V_RUNTIME_CLASS(TestEntity_cl)));
  // An instance made through the plug-in belongs to the caller.
  delete o;
  EXPECT_EQ(PluginManager_CreateInstance("nothing"), nullptr);
}

TEST_F(EntityTest, RemoveAndFreeModelLetsAnUnusedModelGo) {
  VisBaseEntity_cl* a = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "box.v3o");
  VisBaseEntity_cl* b = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "box.v3o");
  // Kept to ask about the model after both entities are gone; unloading frees its contents but
  // leaves this object there to answer IsLoaded.
  VisModelInterface_cl* m = a->GetModel();
  Vision::Game.RemoveEntityAndFreeModel(a, 0);
  EXPECT_TRUE(m->IsLoaded());  // b still uses it
  Vision::Game.RemoveEntityAndFreeModel(b, 0);
  EXPECT_FALSE(m->IsLoaded());
}

}  // namespace
