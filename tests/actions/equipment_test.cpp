// Equipment handling: taking equipment out of a police van by its door 2 or
// from a plain object without a door, the reach of 200; putting the road
// block down where it lies 6 s, fading out; nothing laid for a person
// without equipment; an object carried in the hand; the blocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "actions/eactioncreator.h"
#include "actions/eactionequipmenttoobject.h"
#include "actions/eactiongetequipment.h"
#include "actions/eactionlist.h"
#include "actions/eactionremoveequipment.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/core/visglobals.h"
#include "engine/render/viscompiledeffect.h"
#include "engine/render/visshaders.h"
#include "engine/scene/visbaseentity.h"
#include "tests/units/vehiclefixture.h"
#include "units/vehiclerole.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace equipment_test {

// Drives the three equipment actions, taking, putting down and carrying, in a running mission with
// fixed clocks. The fixture fixes a step at 0.05 s and the game time at 12.5, so durations are
// counted as updates and the fade's start time is a known number. Most tests push an action on a
// person, step that person's action list and then look at the person, the scene or the new object.
// The last test steps nothing: it fills actions by hand and sends them through an archive and
// back.
const char16_t* const kKitCrate = u"mod:Prototypes/Objects/Misc/crate.z4p";

class Equipment : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // mission would start on a half-built fixture.
    if (HasFatalFailure()) return;
    RunMission();
    // At 0.05 s a step, 20 updates make one second; the step counts expected below rest on this
    // value.
    GetSceneLink().stepLength = [] { return 0.05f; };
    GetSceneLink().gameTime = [] { return 12.5f; };
  }
  void TearDown() override {
    // The hooks and the mode are held outside the fixture object, so they are put back by hand,
    // before the base takes the rest down; otherwise the next test would start with them.
    GetSceneLink().gameTime = nullptr;
    GetSceneLink().stepLength = nullptr;
    FakeGame::Mode() = -1;
    VehicleFixture::TearDown();
  }
  // Leaves the wanted gap as GetBoundingRadiusDistXYToObject measures it, without knowing either
  // radius. It measures from 1000 out along x, then moves in by the surplus: were the measure 900
  // and the gap 100, the offset would be 1000 - (900 - 100) = 200. The start must lie farther out
  // than the wanted gap.
  static void AtGap(EGenericObject* from, EGenericObject* to, float gap) {
    from->SetPosition(to->mPosition + VisVector_cl(1000, 0, 0));
    const float far = from->GetBoundingRadiusDistXYToObject(to);
    from->SetPosition(to->mPosition + VisVector_cl(1000.0f - (far - gap), 0, 0));
  }
  // Returns the number of updates made before the condition held: 0 if it holds at the start, the
  // limit if it was never seen to hold, so callers check the outcome as well. Only the owner's
  // list is updated; other objects' actions stand still.
  static int StepsUntil(EGenericObject* owner, int most, bool (*done)(EGenericObject*)) {
    int steps = 0;
    while (steps < most && !done(owner)) {
      owner->GetActionList()->Update();
      // The animation moves on by the same 0.05 s as the action, so that a wait for a clip and a
      // wait for time stay in step.
      if (owner->mEntity != nullptr) owner->mEntity->HandleAnimations(0.05f);
      ++steps;
    }
    return steps;
  }
};

// Runs the same timing for both kinds of source, so a plain object must take exactly as long as
// the van.
TEST_F(Equipment, TheAxeComesOutOfThePoliceVanAfterTheDoorAndTheActionEndsHalfASecondLater) {
  const struct {
    const char* what;
    bool vehicle;
    int type;
  } cases[] = {{"a police van", true, 14}, {"a plain object", false, 0}};
  float y = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EGenericObject* source = nullptr;
    if (c.vehicle) {
      EVehicle* van = Vehicle(kCar, VisVector_cl(0, y, 0));
      van->GetRole()->mType = c.type;
      source = van;
    } else {
      source = Create(kKitCrate, VisVector_cl(0, y, 0));
    }
    // The next source stands 2000 away from the last, so the earlier van and person are out of its
    // way.
    y += 2000.0f;
    ASSERT_NE(source, nullptr);
    EPerson* person = Person(kFirefighter, source->mPosition);
    // The person starts with something else in hand, so that the dropping of the old equipment can
    // be seen.
    person->SetEquipment(EQUIP_FIRE_EXTINGUISHER);
    AtGap(person, source, 100.0f);
    EActionGetEquipment* get = person->PushActionGetEquipment(ACTION_NEWLIST, source, EQUIP_FIREAXE);
    ASSERT_NE(get, nullptr);
    EXPECT_FALSE(get->IsInterruptible());
    // This first update is made outside StepsUntil, so the 19 counted below come on top of it: the
    // axe is in hand after the 20th update.
    person->GetActionList()->Update();
    EXPECT_EQ(person->mEquipment, EQUIP_NONE) << "the old equipment goes first";
    // The limit of 60 updates is 3 s; an axe that never came would give 60 and fail the
    // comparison.
    const int taken =
        StepsUntil(person, 60, [](EGenericObject* p) { return static_cast<EPerson*>(p)->mEquipment == EQUIP_FIREAXE; });
    EXPECT_EQ(taken, 19) << "0.9 s after the door";
    int rest = 0;
    // The action stays current for a while after the axe is in hand. Ten updates of 0.05 s are the
    // 0.5 s; an action that never ended would stop the loop at 40.
    while (rest < 40 && person->IsCurrentAction(EActionGetEquipment::kClassName)) {
      person->GetActionList()->Update();
      ++rest;
    }
    EXPECT_EQ(rest, 10) << "0.5 s after";
  }
}

// The push itself succeeds in every row; the refusal comes from the first update. A gap of exactly
// 200 still counts as in reach, 200.5 does not, and the destroyed van stands at 50 so that
// distance can't be the cause.
TEST_F(Equipment, TakingRefusesATargetBeyond200OrADestroyedVehicle) {
  EVehicle* van = Vehicle(kCar, VisVector_cl(0, 0, 0));
  EPerson* person = Person(kFirefighter, VisVector_cl(0, 0, 0));
  const struct {
    float gap;
    bool destroyed;
    int result;
  } cases[] = {{200.0f, false, UPDATE_RUNNING}, {200.5f, false, UPDATE_ABORT}, {50.0f, true, UPDATE_ABORT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    AtGap(person, van, c.gap);
    van->mDestroyed = c.destroyed;
    ASSERT_NE(person->PushActionGetEquipment(ACTION_NEWLIST, van, EQUIP_SHEARS), nullptr);
    EXPECT_EQ(person->GetActionList()->Update(), c.result);
    // The running row leaves a live action behind, so the list is ended and emptied before the
    // next row.
    person->GetActionList()->EndAll(true);
    person->GetActionList()->Clear();
  }
  // With the van whole again, only the missing equipment can explain the null from the next push.
  van->mDestroyed = false;
  EXPECT_EQ(person->PushActionGetEquipment(ACTION_NEWLIST, van, EQUIP_NONE), nullptr);
  EXPECT_EQ(person->PushActionGetEquipment(ACTION_NEWLIST, nullptr, EQUIP_SHEARS), nullptr);
}

TEST_F(Equipment, TheRoadBlockIsLaidDownFadingAndGoesAfterSixSeconds) {
  // The game's effect library, as the game loads it.
  if (Vision::Shaders.GetShaderFXLib("base:Shaders/kv4.fxlib") == nullptr) {
    // Vision::Shaders outlives the test, so the files are copied and loaded only if no earlier
    // test has loaded the library.
    std::filesystem::copy(SourcePath("data/base/Shaders"), dir.File("base/Shaders"),
                          std::filesystem::copy_options::recursive);
    ASSERT_NE(Vision::Shaders.LoadShaderFXLibFile2("base:Shaders/kv4.fxlib", "", 1), nullptr);
  }
  EPerson* person = Person(kFirefighter, VisVector_cl(0, 0, 0));
  person->SetEquipment(EQUIP_ROADBLOCK);
  ASSERT_NE(person->PushActionRemoveEquipment(ACTION_NEWLIST), nullptr);
  const int before = gScene->GetActorCount();
  // Only the person's list runs here, which leaves the block's own queue untouched for the check
  // at the end.
  StepsUntil(person, 100, [](EGenericObject* p) { return !p->HasAnyAction(); });
  EXPECT_EQ(person->mEquipment, EQUIP_NONE);
  ASSERT_EQ(gScene->GetActorCount(), before + 1);
  EGenericObject* block = nullptr;
  // Nothing hands the new block back, so it is searched for by name through the ids; ids without
  // an object give null and are skipped.
  for (int id = 0; id < 100000 && block == nullptr; ++id) {
    EGenericObject* object = gScene->GetObject(id);
    if (object != nullptr && object->GetName() == BLString("roadblock")) block = object;
  }
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->mPlacement, PLACEMENT_NONE);
  ASSERT_NE(block->mEntity, nullptr);
  ASSERT_NE(block->mEntity->GetEffect(), nullptr);
  EXPECT_STREQ(block->mEntity->GetEffect()->GetEffectName(), "Light_Default_Fade");
  // 12.50 is the fixture's game time at the moment of laying, so the fade runs from 12.5 to 17.5.
  EXPECT_STREQ(block->mEntity->GetEffect()->GetParameterText(), "time=12.50;fadetime=5.0;");
  // The fade runs from that time over five seconds.
  const Shader_t* pass = block->mEntity->GetEffect()->GetShader(0);
  ASSERT_NE(pass, nullptr);
  EXPECT_TRUE(pass->m_bFade);
  EXPECT_EQ(pass->m_sPerFrame, "ModelFadeLightUpdate");
  EXPECT_FLOAT_EQ(pass->m_User[2], 12.5f);
  EXPECT_FLOAT_EQ(pass->m_User[3], 5.0f);
  std::vector<std::string> queue;
  // The queue is read from the head, and the order matters: with the deletion ahead of the wait
  // the block would go at once.
  for (auto* n = block->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
    queue.push_back(n->value->GetClassName());
  EXPECT_EQ(queue, (std::vector<std::string>{"EActionWait", "EActionDeleteOwner"}));
}

TEST_F(Equipment, APersonWithoutEquipmentKneelsAndLaysNothing) {
  EPerson* person = Person(kFirefighter, VisVector_cl(0, 0, 0));
  person->SetEquipment(EQUIP_NONE);
  // Empty hands don't stop the push: the action is accepted, runs to its end and adds no actor.
  EActionRemoveEquipment* remove = person->PushActionRemoveEquipment(ACTION_NEWLIST);
  ASSERT_NE(remove, nullptr);
  const int before = gScene->GetActorCount();
  StepsUntil(person, 100, [](EGenericObject* p) { return !p->HasAnyAction(); });
  EXPECT_EQ(gScene->GetActorCount(), before);
  // LayDown is asked directly as well: equipment that has no object to lay gives null.
  EXPECT_EQ(EActionRemoveEquipment::LayDown(EQUIP_MEGAPHONE, VisVector_cl(0, 0, 0), VisMatrix3x3_cl()), nullptr);
}

TEST_F(Equipment, ACarriedObjectFollowsTheHandAndAGoneOneIsPassedOver) {
  EPerson* person = Person(kFirefighter, VisVector_cl(0, 0, 0));
  person->SetEquipment(EQUIP_FIRE_EXTINGUISHER);
  EGenericObject* crate = Create(kKitCrate, VisVector_cl(500, 0, 0));
  ASSERT_NE(crate, nullptr);
  EActionEquipmentToObject* carry = person->PushActionEquipmentToObject(ACTION_NEWLIST, crate);
  ASSERT_NE(carry, nullptr);
  // The placement is cleared by the push already, before any update has run.
  EXPECT_EQ(crate->mPlacement, PLACEMENT_NONE);
  EXPECT_EQ(person->GetActionList()->Update(), UPDATE_RUNNING);
  EXPECT_EQ(carry->mState, 1);
  if (person->mEquipmentEntity != nullptr) {
    // The equipment's own entity is hidden but still gives the hand's place, to which the crate is
    // moved.
    EXPECT_EQ(person->mEquipmentEntity->GetVisibleBitmask(), 0u);
    EXPECT_NEAR((crate->mPosition - person->mEquipmentEntity->GetPosition()).GetLength(), 0.0f, 0.01f);
  }
  // The action knows its object by id. An id that names nothing stands for an object deleted on
  // the way: the action keeps running and must not fail on the missing object.
  carry->mObjectId = 987654;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(person->GetActionList()->Update(), UPDATE_RUNNING);
  EXPECT_EQ(person->PushActionEquipmentToObject(ACTION_NEWLIST, nullptr), nullptr);
  EXPECT_EQ(crate->PushActionEquipmentToObject(ACTION_NEWLIST, person), nullptr) << "only a person carries";
}

TEST_F(Equipment, TheBlocksReadBackAndRefuseDamage) {
  EPerson* person = Person(kFirefighter, VisVector_cl(0, 0, 0));
  EVehicle* van = Vehicle(kCar, VisVector_cl(300, 0, 0));
  // These actions live on the stack and are never put in a list; Init or SetOwner gives them the
  // owner that the block needs.
  EActionGetEquipment get;
  ASSERT_TRUE(get.Init(person, van, EQUIP_CHAINSAW));
  get.mState = 2;
  get.mElapsed = 0.4f;
  get.mDropOld = false;
  EActionRemoveEquipment remove;
  ASSERT_TRUE(remove.SetOwner(person));
  remove.mState = 1;
  remove.mEquipment = EQUIP_ROADBLOCK;
  EActionEquipmentToObject carry;
  ASSERT_TRUE(carry.Init(person, van));
  carry.mState = 1;
  const int version = static_cast<int>(EScene::kSaveStreamVersion);
  for (EAction* action : {static_cast<EAction*>(&get), static_cast<EAction*>(&remove), static_cast<EAction*>(&carry)}) {
    SCOPED_TRACE(action->GetClassName());
    MemoryArchive out;
    out.SetVersion(version);
    ASSERT_TRUE(action->SerializeTo(out));
    const std::vector<uint8_t> bytes = out.GetBytes();
    EAction* copy = CreateActionByName(action->GetClassName());
    ASSERT_NE(copy, nullptr);
    {
      MemoryArchive in(*out.GetStream());
      in.SetVersion(version);
      ASSERT_TRUE(copy->SerializeFrom(in));
    }
    MemoryArchive again;
    again.SetVersion(version);
    ASSERT_TRUE(copy->SerializeTo(again));
    // Writing the copy again and comparing bytes checks all three classes without knowing their
    // fields: a value read wrongly shows up as a different block.
    EXPECT_EQ(again.GetBytes(), bytes);
    delete copy;
    MemoryArchive part;
    part.SetVersion(version);
    // One byte short is the hardest cut to notice, since everything before the last value still
    // reads.
    part.SetData(bytes.data(), static_cast<int>(bytes.size()) - 1);
    // Emptied so that the message looked for below can only come from this read, not from an
    // earlier class.
    console.printed.clear();
    EAction* fresh = CreateActionByName(action->GetClassName());
    EXPECT_FALSE(fresh->SerializeFrom(part));
    EXPECT_TRUE(console.Mentions(std::string("?") + action->GetClassName())) << console.All();
    delete fresh;
  }
}

}  // namespace equipment_test
