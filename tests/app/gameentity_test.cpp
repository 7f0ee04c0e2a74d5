/*
 * Checks the game entity classes from their registration through creation, switching and archives
 * to removal. Most tests create an entity through the world from a class name and a parameter
 * string, then compare its members with what reached the engine or the physics and graphics fakes.
 * Target entities pass their state and a position on to the entity they name, and emitters build
 * on them to drive a particle effect. The archive tests write entities into a byte vector and read
 * them back into objects that the test itself owns.
 */
#include "app/gameentity.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/emitter.h"
#include "app/gameenginemodule.h"
#include "app/targetentity.h"
#include "engine/core/visplugin.h"
#include "engine/core/visvariable.h"
#include "engine/io/visarchive.h"
#include "tests/app/enginelayerfixture.h"
#include "tests/support/recordingconsole.h"

namespace {

using GameEntityTest = EngineLayerFixture;

// Parameters are written as "Name=value;Name=value" and are applied during creation. The
// dynamic_cast gives null both when creation fails and when the entity is of another class, so
// callers check the result before using it.
template <class T>
T* Create(const char* className, const char* params = nullptr, const char* model = nullptr) {
  return dynamic_cast<T*>(VWorld::GetInstance()->CreateEntity(className, VisVector_cl(), nullptr, model, params));
}

// Each name is followed from the plugin manager to its descriptor, then to an object and a
// variable list made through the descriptor's function pointers.
TEST_F(GameEntityTest, SixClassesAreRegisteredWithTheEngine) {
  const char* names[] = {"VBaseCameraEntity", "VCamEntity", "GameEntity_cl", "Emitter_cl", "BaseGameEntity_cl",
                         "TargetEntity_cl"};
  for (const char* name : names) {
    PluginDescriptor* d = PluginManager_FindPlugin(name);
    ASSERT_NE(d, nullptr) << name;
    // Pointers are compared, so both lookups must lead to the same descriptor and not to an equal
    // copy.
    EXPECT_EQ(d, GetGameEngineDescriptor(name));
    EXPECT_STREQ(d->m_szClassName, name);
    EXPECT_STREQ(d->m_szDescription, "");
    EXPECT_EQ(d->m_iFlags, std::string(name) == "TargetEntity_cl" ? 1024 : 0) << name;
    // The create function hands over a new object, which the test owns and deletes in each pass.
    std::unique_ptr<VTypedObject> object(d->m_pfnCreateInstance());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsOfType("BaseGameEntity_cl")) << name;
    VARIABLE_LIST list;
    d->m_pfnBuildVarList(&list);
    const int built = list.GetCount();
    // The list itself is a local, so the destroy function has to empty it without deleting it. The
    // count is therefore taken beforehand.
    d->m_pfnDestroyVarList(&list);
    EXPECT_EQ(list.GetCount(), 0);
    // Emitter_cl's 14 include the Target variable of TargetEntity_cl, from which it derives. The
    // two camera classes and BaseGameEntity_cl build empty lists.
    const int expected = std::string(name) == "GameEntity_cl" ? 11 : std::string(name) == "TargetEntity_cl" ? 12
                         : std::string(name) == "Emitter_cl" ? 14 : 0;
    EXPECT_EQ(built, expected) << name;
  }
  // Own engine types for four classes; the camera entities report the base's.
  EXPECT_NE(Vision::Game.GetClassID("Emitter_cl"), nullptr);
  EXPECT_EQ(Vision::Game.GetClassID("VCamEntity"), nullptr);
  EXPECT_TRUE(V_RUNTIME_CLASS(Emitter_cl)->IsDerivedFrom(V_RUNTIME_CLASS(TargetEntity_cl)));
  EXPECT_EQ(V_RUNTIME_CLASS(GameEntity_cl)->GetModule(), GetGameEngineModule());
}

TEST_F(GameEntityTest, VariablesAreBoundToTheirMembers) {
  // The temporary entity is gone after this statement while the list is used further on, so the
  // list must not belong to a single object.
  VARIABLE_LIST* list = GameEntity_cl().GetVariableList();
  struct Case {
    const char* name;
    const char* description;
    int type;
    const char* def;
    const char* extra;
  };
  // For the variables with choices, the extra text lists them separated by slashes, and a choice's
  // place, counted from 0, is the number stored in the member.
  const Case cases[] = {
      {"HasPhysics", "HasPhysics", 4, "TRUE", ""},
      {"IgnoreSound", "Ignore entity sound", 4, "FALSE", ""},
      {"AIBlock", "AI blocking mode", 3, "BBox", "Never/BBox/Polygons"},
      {"BlockCoronas", "Corona blocking mode", 3, "Oriented_BBox", "NonBlocking/Axis_Aligned_BBox/Oriented_BBox/Polygons"},
      {"FarClipping", "Far clipping distance (0=never)", 0, "0", ""},
      {"AmbientLuminance", "Ambient luminance (-1=dont override)", 0, "-1", ""},
      {"User_Data", "#DIALOG(VEdit_Entity_User_Data)", 8, "", "260"},
  };
  for (const Case& c : cases) {
    Variable* v = list->Find(c.name);
    ASSERT_NE(v, nullptr) << c.name;
    EXPECT_STREQ(v->GetDescription(), c.description);
    EXPECT_EQ(v->GetType(), c.type) << c.name;
    EXPECT_STREQ(v->GetDefaultValue(), c.def) << c.name;
    EXPECT_STREQ(v->GetExtra(), c.extra) << c.name;
  }
  GameEntity_cl* e = Create<GameEntity_cl>("GameEntity_cl", "AIBlock=Polygons;FarClipping=700;User_Data=props/a.xml");
  ASSERT_NE(e, nullptr);
  // Polygons is the third of "Never/BBox/Polygons", so the member holds 2.
  EXPECT_EQ(e->AIBlock, 2);
  EXPECT_EQ(e->FarClipping, 700);
  EXPECT_STREQ(e->User_Data, "props/a.xml");
  // The value must also reach the engine's clip distance, not just the member.
  EXPECT_FLOAT_EQ(e->GetFarClipDistance(), 700.0f);

  Emitter_cl emitter;
  // This emitter never enters the world; its variable list is available all the same.
  VARIABLE_LIST* emitterList = emitter.GetVariableList();
  ASSERT_NE(emitterList->Find("Target"), nullptr);
  EXPECT_EQ(emitterList->Find("Target")->GetType(), 64);
  ASSERT_NE(emitterList->Find("EmitterFile"), nullptr);
  EXPECT_STREQ(emitterList->Find("EmitterFile")->GetDefaultValue(), "default");
  EXPECT_STREQ(emitterList->Find("Active")->GetDescription(), "Active");
}

TEST_F(GameEntityTest, InitialisationAppliesTheSwitches) {
  GameEntity_cl* e = Create<GameEntity_cl>(
      "GameEntity_cl", "Invisible=TRUE;NoReceiveSunlight=TRUE;AmbientLuminance=300;BlockCoronas=Polygons");
  ASSERT_NE(e, nullptr);
  // Invisible clears every bit of the mask, while the plain entity below keeps all 32 set.
  EXPECT_EQ(e->GetVisibleBitmask(), 0u);
  EXPECT_EQ(e->GetLightInfluenceBitMask32(), 256u);
  VColorRef ambient;
  EXPECT_TRUE(e->GetAmbientColor(ambient));
  // A luminance of 300 is more than a colour channel holds, so each channel ends at 255.
  EXPECT_EQ(ambient, VColorRef(255, 255, 255, 255));
  int mode = -1;
  EXPECT_TRUE(e->GetBlockCoronas(&mode));
  // The member's choice is not the engine's mode: Polygons is choice 3 but becomes mode 7, while
  // the default Oriented_BBox, choice 2, becomes mode 2.
  EXPECT_EQ(mode, 7);
  EXPECT_FALSE(e->GetCastShadows());
  EXPECT_EQ(e->GetTraceAccuracy(), 0);
  EXPECT_TRUE(e->GetCacheability());
  EXPECT_TRUE(e->GetReceivesNoWorldShadows());  // ReceiveWorldShadows TRUE

  GameEntity_cl* plain = Create<GameEntity_cl>("GameEntity_cl");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetVisibleBitmask(), 0xffffffffu);
  EXPECT_EQ(plain->GetLightInfluenceBitMask32(), 1u);
  // The default luminance of -1 sets no ambient colour, so the getter answers false.
  EXPECT_FALSE(plain->GetAmbientColor(ambient));
  EXPECT_TRUE(plain->GetBlockCoronas(&mode));
  EXPECT_EQ(mode, 2);

  struct Case {
    int value;
    bool on;
    int mode;
  };
  // The order counts: 3 comes last and leaves mode 7, which the value 4 tried after the loop must
  // then leave alone.
  for (const Case c : {Case{0, false, 0}, Case{1, true, 1}, Case{3, true, 7}}) {
    plain->BlockCoronas = c.value;
    // InitFunction can run again on a living entity and applies the changed member anew.
    plain->InitFunction();
    EXPECT_EQ(plain->GetBlockCoronas(&mode), c.on) << c.value;
    // The mode is written even when the getter answers false: for value 0 it goes from the earlier
    // 2 to 0.
    EXPECT_EQ(mode, c.mode) << c.value;
  }
  // A value outside the choices keeps the engine's setting.
  plain->BlockCoronas = 4;
  plain->InitFunction();
  EXPECT_TRUE(plain->GetBlockCoronas(&mode));
  EXPECT_EQ(mode, 7);
}

TEST_F(GameEntityTest, ModelPropertiesAreReadFromTheirFile) {
  // The console is in place before the entities are created, because the messages come while their
  // property files load.
  RecordingConsole console;
  Put("base/props.xml",
      "<modelproperties version=\"1\"><physics collision_mode=\"3\" friction=\"120\" bounce=\"0.5\"/>"
      "</modelproperties>");
  Put("base/newer.xml", "<modelproperties version=\"2\"><physics collision_mode=\"4\"/></modelproperties>");
  Put("base/broken.xml",
      "<modelproperties version=\"1\"><physics friction=\"nan\" collision_mode=\"2\"/></modelproperties>");
  // The file put at base/props.xml is addressed as "base:props.xml".
  GameEntity_cl* read = Create<GameEntity_cl>("GameEntity_cl", "User_Data=base:props.xml");
  ASSERT_NE(read, nullptr);
  const ModelProperties& p = *read->GetModelProperties();
  EXPECT_EQ(p.physics.collisionMode, 3);
  EXPECT_FLOAT_EQ(p.physics.friction, 120.0f);
  EXPECT_FLOAT_EQ(p.physics.bounce, 0.5f);
  EXPECT_FLOAT_EQ(p.physics.bounceVelocity, 0.1f);  // not in the file

  GameEntity_cl* newer = Create<GameEntity_cl>("GameEntity_cl", "User_Data=base:newer.xml");
  // A file of a newer version is not used at all: its collision mode 4 is ignored and the default
  // 1 stays.
  EXPECT_EQ(newer->GetModelProperties()->physics.collisionMode, 1);
  EXPECT_TRUE(console.Mentions("version 2 of \"base:newer.xml\" is newer than 1"));

  GameEntity_cl* broken = Create<GameEntity_cl>("GameEntity_cl", "User_Data=base:broken.xml");
  // A bad number costs only its own attribute. Friction keeps its default of 300, yet the
  // collision mode that follows in the same element is still read as 2.
  EXPECT_FLOAT_EQ(broken->GetModelProperties()->physics.friction, 300.0f);
  EXPECT_EQ(broken->GetModelProperties()->physics.collisionMode, 2);
  EXPECT_TRUE(console.Mentions("\"friction\" in \"base:broken.xml\" is not a number"));
}

// The properties' file name comes from User_Data or, without it, from the model. With neither
// there is no name, and the entity has no properties.
TEST_F(GameEntityTest, ModelPropertiesNeedAName) {
  GameEntity_cl* none = Create<GameEntity_cl>("GameEntity_cl");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->GetModelProperties(), nullptr);
  EXPECT_FALSE(none->LoadModelProperties());

  GameEntity_cl* named = Create<GameEntity_cl>("GameEntity_cl", "User_Data=nowhere/props.xml");
  ASSERT_NE(named, nullptr);
  // A named file that cannot be found still gives a properties object, filled with the defaults
  // checked below.
  ASSERT_NE(named->GetModelProperties(), nullptr);
  EXPECT_STREQ(named->GetModelPropertiesFile().c_str(), "nowhere/props.xml");
  const ModelProperties& p = *named->GetModelProperties();
  EXPECT_EQ(p.physics.collisionMode, 1);
  EXPECT_FLOAT_EQ(p.physics.friction, 300.0f);
  EXPECT_FLOAT_EQ(p.physics.bounce, 0.2f);
  EXPECT_EQ(p.physics.networkPriority, -1);
  EXPECT_FLOAT_EQ(p.entitySound.maxRollOff, 150.0f);
  EXPECT_EQ(p.sounds[3].hasSource, 0);

  GameEntity_cl* modelled = Create<GameEntity_cl>("GameEntity_cl", nullptr, "box.v3o");
  ASSERT_NE(modelled, nullptr);
  ASSERT_NE(modelled->GetModelProperties(), nullptr);
  // The name is the model's with "base:" before it and ".xml" after it.
  EXPECT_STREQ(modelled->GetModelPropertiesFile().c_str(), "base:box.v3o.xml");
  // Physics is asked with each entity's collision mode (0 without properties);
  // without collision data in the model it answers no object.
  EXPECT_EQ(physics.entityRequests, std::vector<int>({0, 1, 1}));
  EXPECT_EQ(modelled->GetPhysicsObject(), nullptr);
  // Leaving the engine frees the properties.
  Vision::Game.RemoveEntity(modelled);
}

TEST_F(GameEntityTest, AModelWithCollisionDataKeepsItsPhysicsObject) {
  // This has to be set before the entity is created, since the object is requested during creation
  // and the fake answers null by default.
  physics.entityObjects = true;
  GameEntity_cl* modelled = Create<GameEntity_cl>("GameEntity_cl", nullptr, "box.v3o");
  ASSERT_NE(modelled, nullptr);
  ASSERT_NE(modelled->GetPhysicsObject(), nullptr);
  EXPECT_EQ(FakePhysics::Of(modelled->GetPhysicsObject())->entity, modelled);
  EXPECT_EQ(FakePhysics::Of(modelled->GetPhysicsObject())->collisionMode, 1);
  Vision::Game.RemoveEntity(modelled);
}

// Each coordinate comes back as an even whole number, cut towards zero and held within 65534
// either way: 10.5 gives 10, -3 gives -2, -9 gives -8 and 70000 gives 65534.
TEST_F(GameEntityTest, TargetPositionsTravelInTwoParameters) {
  intptr_t a = 0, b = 0;
  TargetEntity_cl::PackPosition(VisVector_cl(10.5f, -3.0f, 70000.0f), a, b);
  EXPECT_EQ(TargetEntity_cl::UnpackPosition(a, b), VisVector_cl(10, -2, 65534));
  TargetEntity_cl::PackPosition(VisVector_cl(-70000.0f, 100.0f, -9.0f), a, b);
  EXPECT_EQ(TargetEntity_cl::UnpackPosition(a, b), VisVector_cl(-65534, 100, -8));
}

TEST_F(GameEntityTest, TargetsSwitchEachOtherAlongAChain) {
  // The targets and the keys set below differ in case, "Second" against "second" and "third"
  // against "THIRD", so the match must ignore case.
  auto* first = Create<TargetEntity_cl>("TargetEntity_cl", "Target=Second");
  auto* second = Create<TargetEntity_cl>("TargetEntity_cl", "Target=third");
  auto* third = Create<TargetEntity_cl>("TargetEntity_cl");
  auto* loose = Create<TargetEntity_cl>("TargetEntity_cl");
  ASSERT_TRUE(first && second && third && loose);
  // The keys are given only after all entities exist, so a target has to be looked up when the
  // switch happens, not at creation.
  second->SetObjectKey("second");
  third->SetObjectKey("THIRD");
  // Only the first entity gets the position; the third must receive it through the second. All
  // three numbers are even, so packing would not change them.
  first->SetTargetPosition(VisVector_cl(100, 200, 50));
  first->On();
  EXPECT_TRUE(first->IsOn());
  EXPECT_TRUE(second->IsOn());
  EXPECT_TRUE(third->IsOn());
  EXPECT_EQ(third->GetTargetPosition(), VisVector_cl(100, 200, 50));
  // On again does nothing; Off passes along the chain too.
  first->On();
  first->Off();
  EXPECT_FALSE(second->IsOn());
  EXPECT_FALSE(third->IsOn());
  // An empty target sends nothing.
  loose->On();
  EXPECT_TRUE(loose->IsOn());
  EXPECT_FALSE(first->IsOn());
  // Two entities that target each other stop once both are on.
  first->SetObjectKey("first");
  // The new target closes a ring from third to first to second and back to third. On must return
  // although the switch comes round to an entity that is already on.
  third->SetVariable("Target", "first");
  third->On();
  EXPECT_TRUE(first->IsOn());
}

TEST_F(GameEntityTest, EntitiesGoThroughArchives) {
  auto* game = Create<GameEntity_cl>("GameEntity_cl", "AIBlock=Never;FarClipping=50;User_Data=u.xml;Invisible=TRUE");
  auto* target = Create<TargetEntity_cl>("TargetEntity_cl", "Target=door");
  auto* emitter = Create<Emitter_cl>("Emitter_cl", "EmitterFile=smoke;Active=FALSE");
  ASSERT_TRUE(game && target && emitter);
  target->SetTargetPosition(VisVector_cl(1, 2, 3));
  target->On();
  std::vector<uint8_t> bytes;
  {
    // The second argument picks the direction, false for writing and true for reading. The block
    // ends the writer before the bytes are read.
    VArchive out(&bytes, false);
    out.WriteObject(game);
    out.WriteObject(target);
    out.WriteObject(emitter);
    ASSERT_FALSE(out.HasError());
  }
  VArchive in(&bytes, true);
  GameEntity_cl* g = nullptr;
  TargetEntity_cl* t = nullptr;
  Emitter_cl* e = nullptr;
  in >> g >> t >> e;
  ASSERT_FALSE(in.HasError());
  // The owners take the objects before the next ASSERT, which may return early, so whatever was
  // read is still deleted.
  std::unique_ptr<GameEntity_cl> gOwned(g);
  std::unique_ptr<TargetEntity_cl> tOwned(t);
  std::unique_ptr<Emitter_cl> eOwned(e);
  ASSERT_TRUE(g && t && e);
  EXPECT_EQ(g->AIBlock, 0);
  EXPECT_EQ(g->FarClipping, 50);
  EXPECT_EQ(g->Invisible, 1);
  EXPECT_STREQ(g->User_Data, "u.xml");
  EXPECT_NE(g->GetModelProperties(), nullptr);
  EXPECT_STREQ(t->GetTarget(), "door");
  EXPECT_TRUE(t->IsOn());
  // Odd coordinates come back exactly, so the archive keeps the full position and not the even
  // numbers of the packed form.
  EXPECT_EQ(t->GetTargetPosition(), VisVector_cl(1, 2, 3));
  EXPECT_EQ(e->Active, 0);
  EXPECT_STREQ(e->EmitterFile, "smoke");
  // The emitter was written while inactive, and reading it back starts no effect.
  EXPECT_EQ(e->GetEffect(), nullptr);
  // The variables' strings are freed by an explicit call while the objects still exist; the owners
  // delete them at the end of the test.
  g->FreeVariableStrings();
  t->FreeVariableStrings();
  e->FreeVariableStrings();

  // A class that does not fit is refused.
  VArchive again(&bytes, true);
  Emitter_cl* wrong = nullptr;
  // A new reader starts at the first object again, which is the GameEntity_cl and so cannot become
  // an Emitter_cl.
  again >> wrong;
  EXPECT_EQ(wrong, nullptr);
}

TEST_F(GameEntityTest, EmptyTextsAndDamagedArchivesLeaveTheMembers) {
  auto* blank = Create<GameEntity_cl>("GameEntity_cl", "FarClipping=9");
  ASSERT_NE(blank, nullptr);
  std::vector<uint8_t> bytes;
  {
    VArchive out(&bytes, false);
    // Serialize is called directly here, not through WriteObject, so the members are read into an
    // entity that already exists and has values of its own.
    blank->Serialize(out);
  }
  GameEntity_cl copy;
  std::snprintf(copy.User_Data, sizeof copy.User_Data, "%s", "mine.xml");
  {
    VArchive in(&bytes, true);
    copy.Serialize(in);
    EXPECT_FALSE(in.HasError());
  }
  EXPECT_EQ(copy.FarClipping, 9);
  // The written entity had no User_Data, and an empty text in the stream does not overwrite the
  // one already there, while FarClipping is taken over.
  EXPECT_STREQ(copy.User_Data, "mine.xml");

  // A stream cut short stops reading and changes nothing of the game entity.
  GameEntity_cl cutCopy;
  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 12);
  VArchive in(&cut, true);
  cutCopy.Serialize(in);
  EXPECT_TRUE(in.HasError());
  // The written value was 9, so the 0 shows that no part of the damaged stream got into the
  // member.
  EXPECT_EQ(cutCopy.FarClipping, 0);
}

TEST_F(GameEntityTest, EmittersSwitchOnAnew) {
  auto* emitter = Create<Emitter_cl>("Emitter_cl", "Active=FALSE;EmitterFile=smoke");
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->Active, 0);
  emitter->On();
  EXPECT_EQ(emitter->Active, 1);
  // An emitter keeps its state in Active, so IsOn, which a plain target entity sets, stays false
  // after On.
  EXPECT_FALSE(emitter->IsOn());
  // Think moves an effect only when there is one.
  emitter->ThinkFunction();
}

TEST_F(GameEntityTest, EmittersShowTheirEffectAtTheirPlace) {
  auto* emitter = Create<Emitter_cl>("Emitter_cl", "EmitterFile=smoke");
  ASSERT_NE(emitter, nullptr);
  // Without an Active parameter the emitter starts active, so its effect exists as soon as it is
  // created.
  ASSERT_NE(emitter->GetEffect(), nullptr);
  // This pointer stays valid when On adds a second record below, because a deque's push_back does
  // not move the elements it already holds.
  FakeEffect* effect = FakeGraphics::Of(emitter->GetEffect());
  EXPECT_EQ(effect->file, "smoke");
  emitter->SetPosition(VisVector_cl(4, 5, 6));
  emitter->SetOrientation(VisVector_cl(10, 0, 0));
  // The effect gets the entity's new place and angles in the think step.
  emitter->ThinkFunction();
  EXPECT_EQ(effect->position, VisVector_cl(4, 5, 6));
  EXPECT_EQ(effect->angles, VisVector_cl(10, 0, 0));
  // Switching it on starts a new effect in place of the old one.
  emitter->On();
  EXPECT_TRUE(effect->destroyed);
  ASSERT_EQ(graphics.effects.size(), 2u);
  // The emitter must now hold the newest record, not the destroyed one.
  EXPECT_EQ(FakeGraphics::Of(emitter->GetEffect()), &graphics.effects.back());

  // Read back inactive with an effect: the effect is there, stopped.
  std::vector<uint8_t> bytes;
  // The member is changed directly, without a call that would stop the effect, so the emitter is
  // written as inactive while it still has one.
  emitter->Active = 0;
  {
    VArchive out(&bytes, false);
    emitter->Serialize(out);
  }
  Emitter_cl copy;
  {
    VArchive in(&bytes, true);
    copy.Serialize(in);
  }
  ASSERT_NE(copy.GetEffect(), nullptr);
  // Contrast this with an emitter written without an effect, which reads back with none: here the
  // copy gets its own effect and stops it at once.
  EXPECT_TRUE(FakeGraphics::Of(copy.GetEffect())->stopped);
  Vision::Game.RemoveEntity(emitter);
}

}  // namespace
