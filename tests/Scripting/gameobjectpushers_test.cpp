// GameObject's action pushers from compiled scripts: the refusals (NEWLIST
// under an uninterruptible head, a rigid body, a failed initialisation, the
// target's kind), one record per push while recording, and the moves of a
// firefighter who lays a hose.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Scripting/scripthandles.h"
#include "actions/actioncallback.h"
#include "actions/eaction.h"
#include "actions/eactionbasketdown.h"
#include "actions/eactioncheckfreeconnector.h"
#include "actions/eactioncool.h"
#include "actions/eactionenterbasket.h"
#include "actions/eactioninstall.h"
#include "actions/eactionmovebucket.h"
#include "actions/eactionturnbase.h"
#include "actions/eactionuse.h"
#include "actions/eactionuseequipment.h"
#include "baselib/streams/bitstream.h"
#include "baselib/streams/memoryarchive.h"
#include "physics/phphysicsobject.h"
#include "tests/Scripting/scriptworld.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroleblf.h"
#include "units/vehiclerolerl.h"
#include "world/ebridgeinstallpoint.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace ScriptApi {
namespace {

// The native objects and the script's globals carry the same names, so a push made through the
// script's anna is checked on the native anna. The handles boat, loader and hot stay empty until a
// test fills them, and none is kept invalid for the refusals.
class PusherTest : public ScriptWorldFixture {
 protected:
  void SetUp() override {
    ScriptWorldFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // objects would be added to a world that was not fully set up.
    if (HasFatalFailure()) return;
    // The three objects must be in the scene before the script starts, because its OnLoad looks
    // them up by name.
    anna = Add(new EPerson(), u"Anna");
    truck = Add(new EVehicle(), u"Truck");
    crate = Add(new EGenericObject(ACTOR_OBJECT), u"Crate");
    pid = Start("pushers.script",
                "GameObject Named(const char* name) {\n"
                "  GameObjectList list(name);\n"
                "  return list.GetNumObjects() > 0 ? *list.GetObject(0) : GameObject();\n"
                "}\n"
                "GameObject anna, truck, crate, none, boat, loader, hot;\n"
                "void OnLoad() { anna = Named(\"Anna\"); truck = Named(\"Truck\"); crate = Named(\"Crate\"); }\n");
    ASSERT_GT(pid, 0) << console.All();
  }
  // Plain pointers to objects handed to Add; the fixture itself deletes none of them.
  EPerson* anna = nullptr;
  EVehicle* truck = nullptr;
  EGenericObject* crate = nullptr;
  int pid = 0;
};

TEST_F(PusherTest, NewListWaitsForAnInterruptibleHead) {
  Eval(pid, "anna.PushActionWait(ACTION_APPEND, 5.0f)");
  ASSERT_EQ(anna->GetActionCount(), 1);
  // The two modes tried next would remove the head. With the head uninterruptible the push is
  // refused before the list is touched, so the wait stays alone and current.
  anna->GetActionList()->GetHead()->SetInterruptible(false);
  for (const char* mode : {"ACTION_NEWLIST", "ACTION_REPLACEFIRST"}) {
    Eval(pid, std::string("anna.PushActionNOP(") + mode + ")");
    EXPECT_EQ(anna->GetActionCount(), 1) << mode;
    EXPECT_TRUE(anna->IsCurrentAction("EActionWait")) << mode;
  }
  Eval(pid, "anna.PushActionNOP(ACTION_APPEND)");
  EXPECT_EQ(anna->GetActionCount(), 2) << "appended behind the head";
  EXPECT_TRUE(anna->IsNextAction("EActionNOP"));
  anna->GetActionList()->GetHead()->SetInterruptible(true);
  // With the head interruptible again, the new list drops the wait and the NOP queued behind it,
  // so the count goes from 2 to 1.
  Eval(pid, "anna.PushActionNOP(ACTION_NEWLIST)");
  EXPECT_EQ(anna->GetActionCount(), 1);
  EXPECT_TRUE(anna->IsCurrentAction("EActionNOP"));
  // A value outside the known modes neither queues the action nor clears the list.
  Eval(pid, "anna.PushActionNOP((ActionInsertMode)9)");
  EXPECT_EQ(anna->GetActionCount(), 1) << "no such mode";
}

TEST_F(PusherTest, AFailedInitialisationLeavesTheListAsTheInsertLeftIt) {
  truck->PushActionWait(ACTION_APPEND, 5.0f);
  truck->PushActionWait(ACTION_APPEND, 5.0f);
  // Only a person enters a car: the truck's own push fails in its initialisation.
  Eval(pid, "truck.PushActionEnterCar(ACTION_NEWLIST, &truck)");
  EXPECT_EQ(truck->GetActionCount(), 0) << "the earlier actions ended with the new list";
  // The same target works for a person, so the refusal above came from the owner and not from the
  // car.
  Eval(pid, "anna.PushActionEnterCar(ACTION_APPEND, &truck)");
  EXPECT_TRUE(anna->IsCurrentAction("EActionEnterCar"));
}

TEST_F(PusherTest, TargetsMustBeValidAndOfTheirKind) {
  // The pushes run one after the other without clearing, and the single check after them requires
  // that none got through. They cover a wrong kind of target, an empty handle, a null pointer, an
  // unknown id, an invalid owner and a NaN duration.
  Eval(pid, "anna.PushActionEnterCar(ACTION_APPEND, &crate)");
  Eval(pid, "anna.PushActionEnterCar(ACTION_APPEND, &none)");
  Eval(pid, "anna.PushActionEnterCar(ACTION_APPEND, (Actor*)0)");
  Eval(pid, "anna.PushActionHeal(ACTION_APPEND, &truck)");
  Eval(pid, "anna.PushActionEnterHouse(ACTION_APPEND, &crate)");
  Eval(pid, "anna.PushActionShoot(ACTION_APPEND, 987654)");
  Eval(pid, "none.PushActionWait(ACTION_APPEND, 1.0f)");
  Eval(pid, "anna.PushActionWait(ACTION_APPEND, __builtin_nanf(\"\"))");
  EXPECT_EQ(anna->GetActionCount(), 0);
  // A deleted target: its handle is invalid.
  const int truckId = truck->mID;
  // The id was copied beforehand because the native pointer must not be used once the actor is
  // removed.
  gScene->RemoveActor(truck);
  ASSERT_EQ(gScene->GetActor(truckId), nullptr);
  // The script's handle was filled in OnLoad and is not refreshed. It now names an id without an
  // actor and is refused like an empty one.
  Eval(pid, "anna.PushActionEnterCar(ACTION_APPEND, &truck)");
  EXPECT_EQ(anna->GetActionCount(), 0);
}

TEST_F(PusherTest, ARigidBodyTakesNoPushedAction) {
  auto* body = new PHPhysicsObject();
  body->SetMainBody(0, VisVector_cl(0, 0, 0));
  // Whatever physics object the crate already has is removed before the pointer is overwritten;
  // otherwise nothing would refer to it any more.
  crate->RemovePhysicsObject();
  crate->mPhysicsObject = body;
  // Without this the refusals below could have some other cause, as they depend on the crate
  // counting as a rigid body.
  ASSERT_TRUE(crate->IsPhysicsObject());
  for (const char* mode : {"ACTION_APPEND", "ACTION_INSERT", "ACTION_NEWLIST"})
    Eval(pid, std::string("crate.PushActionNOP(") + mode + ")");
  EXPECT_EQ(crate->GetActionCount(), 0);
  crate->RemovePhysicsObject();
  // The same push now succeeds, which shows that the body alone was the reason for the refusals.
  Eval(pid, "crate.PushActionNOP(ACTION_APPEND)");
  EXPECT_EQ(crate->GetActionCount(), 1);
}

TEST_F(PusherTest, EachSuccessfulPushWritesOneRecordWhileRecording) {
  MemoryArchive stream;
  anna->SetRecording(true, &stream);
  // Measured after recording has started, so anything written at the start is left out of the size
  // of a record.
  const int empty = stream.GetStream()->GetLength();
  Eval(pid, "anna.PushActionWait(ACTION_APPEND, 2.0f)");
  const int one = stream.GetStream()->GetLength();
  EXPECT_GT(one, empty);
  anna->GetActionList()->GetHead()->SetInterruptible(false);
  // Two different refusals follow: a new list under an uninterruptible head, and a target that is
  // no vehicle. Neither may lengthen the stream.
  Eval(pid, "anna.PushActionNOP(ACTION_NEWLIST)");
  Eval(pid, "anna.PushActionEnterCar(ACTION_APPEND, &crate)");
  EXPECT_EQ(stream.GetStream()->GetLength(), one) << "a refused push writes nothing";
  anna->GetActionList()->GetHead()->SetInterruptible(true);
  Eval(pid, "anna.PushActionWait(ACTION_APPEND, 2.0f)");
  // one - empty is the length of the first record. An equal push must add exactly that much, so a
  // doubled or missing record shows up.
  EXPECT_EQ(stream.GetStream()->GetLength() - one, one - empty) << "the same record again";
  // The stream is a local variable, so recording has to stop before it goes out of scope, or anna
  // would go on writing to a dead object.
  anna->SetRecording(false, nullptr);
}

TEST_F(PusherTest, WhileAHoseIsLaidEveryMoveIsTheMoveWithTheHose) {
  Eval(pid, "anna.PushActionMoveWithHose(ACTION_APPEND, Vector(10, 0, 0))");
  EXPECT_TRUE(anna->IsCurrentAction("EActionMoveWithHose")) << "queued without a hose too";
  anna->ClearActions();
  Eval(pid, "anna.PushActionMoveWithHose(ACTION_APPEND, Vector(__builtin_nanf(\"\"), 0, 0))");
  EXPECT_EQ(anna->GetActionCount(), 0);

  crate->SetPositionXYZ(0.0f, 0.0f, 0.0f);
  anna->SetPosition(VisVector_cl(60.0f, 0.0f, 0.0f));
  // From here on anna is laying a hose, with the crate at its other end. This state is what turns
  // the ordinary moves below into hose moves.
  ASSERT_NE(gScene->AddHose(anna, crate, -1), nullptr);
  truck->SetPositionXYZ(300.0f, 40.0f, 0.0f);
  struct Case {
    const char* push;
    float x, y;  // the hose move's point
  };
  // Computed rather than written out, and only once anna and the truck stand in their final
  // places, as the point may depend on both.
  const VisVector_cl truckPoint = truck->GetTargetPoint(anna, 0, nullptr);
  // The cases cover the overloads for a point, an actor and an actor id. The flag of the point
  // overload makes no difference while the hose is laid.
  const Case cases[] = {
      {"anna.PushActionMove(ACTION_APPEND, Vector(200, 10, 0), false)", 200.0f, 10.0f},
      {"anna.PushActionMove(ACTION_APPEND, Vector(200, 10, 0), true)", 200.0f, 10.0f},
      {"anna.PushActionMove(ACTION_APPEND, &truck, TARGET_ANY, false)", truckPoint.x, truckPoint.y},
      {"anna.PushActionMove(ACTION_APPEND, truck.GetID(), TARGET_ANY, false)", truckPoint.x, truckPoint.y},
  };
  for (const Case& c : cases) {
    anna->ClearActions();
    Eval(pid, c.push);
    ASSERT_EQ(anna->GetActionCount(), 1) << c.push;
    ASSERT_TRUE(anna->IsCurrentAction("EActionMoveWithHose")) << c.push;
    ActionCallback info{};
    // GetInfo fills the structure from the queued action; its first two parameters are the x and y
    // of the move. The z is not compared.
    anna->GetActionList()->GetHead()->GetInfo(&info);
    EXPECT_FLOAT_EQ(info.Parameters[0].fValue, c.x) << c.push;
    EXPECT_FLOAT_EQ(info.Parameters[1].fValue, c.y) << c.push;
  }
  EXPECT_FALSE(console.Mentions("cannot be created")) << console.All();
}

// The game's action classes behind the pushers: each push queues its class,
// and a target of the wrong kind, a missing one or a non-finite number queues
// nothing.
TEST_F(PusherTest, EachPushQueuesItsActionClass) {
  // PushActionAskPerson needs a second person as its target. The script has no global for him, so
  // that case looks him up inside a lambda.
  Add(new EPerson(), u"Bert");
  struct Case {
    const char* push;
    // The owner must be the native twin of the handle named in the push text, since its queue is
    // the one that gets cleared and counted.
    EGenericObject* owner;
    const char* action;  // nullptr: nothing is queued
  };
  // Accepted and refused forms of a push often stand side by side. Rules differ between classes:
  // PushActionEvacuate takes a null target but refuses the crate, while PushActionUse takes the
  // crate and refuses an empty handle.
  const Case cases[] = {
      {"anna.PushActionPrepareAim(ACTION_APPEND)", anna, "EActionPrepareAim"},
      {"anna.PushActionAimEnd(ACTION_APPEND)", anna, "EActionAimEnd"},
      {"anna.PushActionAim(ACTION_APPEND, &crate, 500.0f)", anna, "EActionAim"},
      {"anna.PushActionAim(ACTION_APPEND, &crate, __builtin_nanf(\"\"))", anna, nullptr},
      {"anna.PushActionNegotiate(ACTION_APPEND, &crate)", anna, "EActionNegotiate"},
      {"anna.PushActionNegotiate(ACTION_APPEND, &none)", anna, nullptr},
      {"anna.PushActionJumpOnPad(ACTION_APPEND, &crate)", anna, "EActionJumpOnPad"},
      {"anna.PushActionScoutArea(ACTION_APPEND)", anna, "EActionScout"},
      {"anna.PushActionScoutHouse(ACTION_APPEND, &crate)", anna, nullptr},
      {"anna.PushActionJump(ACTION_APPEND, Vector(10, 0, 0))", anna, "EActionJump"},
      {"anna.PushActionJump(ACTION_APPEND, Vector(__builtin_nanf(\"\"), 0, 0))", anna, nullptr},
      {"anna.PushActionTag(ACTION_APPEND, \"mark\")", anna, "EActionTag"},
      {"[]{ GameObject b = Named(\"Bert\"); anna.PushActionAskPerson(ACTION_APPEND, &b); }()", anna, "EActionAskPerson"},
      {"anna.PushActionAskPerson(ACTION_APPEND, &crate)", anna, nullptr},
      {"anna.PushActionOpenDoor(ACTION_APPEND, &crate, 0)", anna, nullptr},
      {"anna.PushActionSendPeople(ACTION_APPEND, 300.0f, Vector(0, 0, 0))", anna, "EActionSendPeople"},
      {"anna.PushActionUse(ACTION_APPEND, &crate)", anna, "EActionUse"},
      {"anna.PushActionUse(ACTION_APPEND, &none)", anna, nullptr},
      {"anna.PushActionUseEquipment(ACTION_APPEND, &crate, 0, 2.0f)", anna, "EActionUseEquipment"},
      {"anna.PushActionUseEquipment(ACTION_APPEND, Vector(10, 0, 0), __builtin_nanf(\"\"))", anna, nullptr},
      {"anna.PushActionBasketDown(ACTION_APPEND, Vector(10, 0, 0))", anna, "EActionBasketDown"},
      {"anna.PushActionTurnBase(ACTION_APPEND, &crate)", anna, "EActionTurnBase"},
      {"anna.PushActionEnterBasket(ACTION_APPEND, &none)", anna, nullptr},
      {"truck.PushActionDeinstall(ACTION_APPEND)", truck, "EActionDeinstall"},
      {"truck.PushActionInstall(ACTION_APPEND, &crate)", truck, "EActionInstall"},
      {"truck.PushActionMoveBucket(ACTION_APPEND, &crate, true)", truck, nullptr},
      {"truck.PushActionEmptyBoat(ACTION_APPEND)", truck, "EActionEmptyBoat"},
      {"truck.PushActionEvacuate(ACTION_APPEND, (Actor*)0)", truck, "EActionEvacuate"},
      {"truck.PushActionEvacuate(ACTION_APPEND, &crate)", truck, nullptr},
      {"truck.PushActionLoadUp(ACTION_APPEND, &crate)", truck, "EActionLoadUp"},
      {"truck.PushActionUnload(ACTION_APPEND)", truck, nullptr},  // it carries nothing: its Init refuses
  };
  for (const Case& c : cases) {
    // Clearing first makes the expected count exactly 1 or 0, whatever the case before left
    // queued.
    c.owner->ClearActions();
    Eval(pid, c.push);
    if (c.action == nullptr) {
      EXPECT_EQ(c.owner->GetActionCount(), 0) << c.push;
    } else {
      EXPECT_EQ(c.owner->GetActionCount(), 1) << c.push;
      EXPECT_TRUE(c.owner->IsCurrentAction(c.action)) << c.push;
    }
  }
  EXPECT_FALSE(console.Mentions("cannot be created")) << console.All();
}

TEST_F(PusherTest, MoveToPointShowsAHiddenTargetOnlyForTheMoment) {
  crate->SetPositionXYZ(40.0f, 50.0f, 0.0f);
  crate->mPlacement = PLACEMENT_NONE;
  crate->mHeight = 6.0f;
  // The target is hidden for the first push and visible for the second. Together they show that
  // the earlier state is restored, and not that the crate is simply hidden afterwards.
  crate->Hide();
  Eval(pid, "anna.PushActionMoveToPoint(ACTION_APPEND, &crate, 2.0f)");
  EXPECT_TRUE(anna->IsCurrentAction("EActionMoveToPoint"));
  EXPECT_TRUE(crate->mHidden) << "hidden again";
  crate->Show();
  Eval(pid, "anna.PushActionMoveToPoint(ACTION_APPEND, &crate, 2.0f)");
  EXPECT_FALSE(crate->mHidden);
  EXPECT_EQ(anna->GetActionCount(), 2);
  Eval(pid, "anna.PushActionMoveToPoint(ACTION_APPEND, &none, 2.0f)");
  // Still the two moves from above: the empty handle added nothing.
  EXPECT_EQ(anna->GetActionCount(), 2);
}

TEST_F(PusherTest, PathsAndCommands) {
  EPath* route = gScene->CreatePath();
  route->SetName(BLWString(u"Route"));
  route->mLaneA.AddVertex(0.0f, 0.0f, 0.0f);
  route->mLaneA.AddVertex(100.0f, 0.0f, 0.0f);
  Eval(pid, "truck.PushActionUsePath(ACTION_APPEND, \"Route\", 3.0f)");
  EXPECT_TRUE(truck->IsCurrentAction("EActionUsePath"));
  // The lambda gives the expression a place for its local PathList, which supplies the path handle
  // for the push.
  Eval(pid, "[]{ PathList l(\"Route\"); truck.PushActionUsePath(ACTION_APPEND, l.GetPath(0), false); }()");
  Eval(pid, "truck.PushActionUsePath(ACTION_APPEND, (Path*)0, true)");
  // Three pushes were made and two are queued: by name and by handle. The null path is refused.
  EXPECT_EQ(truck->GetActionCount(), 2);
  // The target is an empty handle, which PushActionEnterCar would refuse; here the command is
  // queued all the same.
  Eval(pid, "anna.PushActionExecuteCommand(ACTION_APPEND, \"Move\", &none)");
  EXPECT_TRUE(anna->IsCurrentAction("EActionExecuteCommand")) << "without a target";
}

// The superstructure, basket, bucket, cooling and equipment pushers: each
// queues its own class carrying the script's arguments; a vehicle of the
// wrong type or a target the class refuses queues nothing.
TEST_F(PusherTest, SuperstructureAndEquipmentPushersCarryTheScriptsArguments) {
  EVehicle* boat = Add(new EVehicle(), u"Boat");
  // The roles decide what is accepted: the boat may install at the bridge point where the truck is
  // refused, and the loader may move a bucket where the truck may not.
  boat->SetVehicleRole(VehicleRoleBLF::kType);
  EVehicle* loader = Add(new EVehicle(), u"Loader");
  loader->SetVehicleRole(VehicleRoleRL::kType);
  ASSERT_EQ(loader->GetVehicleType(), VehicleRoleRL::kType);
  EBridgeInstallPoint* point = Add(new EBridgeInstallPoint(), u"Bridge");
  EGenericObject* hot = Add(new EGenericObject(ACTOR_OBJECT), u"Hot");
  // This flag is what sets hot apart from the crate, so the two cooling cases differ in their
  // target alone.
  hot->SetFlag(OF_COOLABLE);
  const int crateId = crate->mID, truckId = truck->mID, hotId = hot->mID;
  // The id is put into the script text as a number, which picks the overload taking an id instead
  // of an actor.
  const std::string bridge = std::to_string(point->mID);
  // These objects did not exist when OnLoad ran, so the script's globals for them have to be
  // filled now.
  Eval(pid, "[]{ boat = Named(\"Boat\"); loader = Named(\"Loader\"); hot = Named(\"Hot\"); }()");
  struct Case {
    std::string push;
    EGenericObject* owner;
    const char* action;                  // nullptr: nothing is queued
    // A case without such a check passes nullptr, which leaves the function empty; the loop tests
    // for that before it calls it.
    std::function<bool(EAction*)> holds;  // what the queued action carries
  };
  const Case cases[] = {
      {"truck.PushActionInstall(ACTION_APPEND, &crate)", truck, "EActionInstall",
       [&](EAction* a) { return static_cast<EActionInstall*>(a)->mTargetId == crateId; }},
      {"boat.PushActionInstall(ACTION_APPEND, " + bridge + ")", boat, "EActionInstall",
       [&](EAction* a) { return static_cast<EActionInstall*>(a)->mTargetId == point->mID; }},
      {"truck.PushActionInstall(ACTION_APPEND, " + bridge + ")", truck, nullptr, nullptr},
      {"boat.PushActionInstall(ACTION_APPEND, 987654)", boat, nullptr, nullptr},
      {"truck.PushActionDeinstall(ACTION_APPEND)", truck, "EActionDeinstall", nullptr},
      {"truck.PushActionBasketUp(ACTION_APPEND)", truck, "EActionBasketUp", nullptr},
      {"truck.PushActionBasketDown(ACTION_APPEND, Vector(10, 20, 30))", truck, "EActionBasketDown",
       [](EAction* a) {
         const VisVector_cl& t = static_cast<EActionBasketDown*>(a)->mTarget;
         // Exact comparison works here because 10, 20 and 30 have exact float values and are
         // passed on without arithmetic.
         return t.x == 10.0f && t.y == 20.0f && t.z == 30.0f;
       }},
      {"anna.PushActionEnterBasket(ACTION_APPEND, &truck)", anna, "EActionEnterBasket",
       [&](EAction* a) { return static_cast<EActionEnterBasket*>(a)->mVehicleId == truckId; }},
      {"truck.PushActionTurnBase(ACTION_APPEND, &crate)", truck, "EActionTurnBase",
       [&](EAction* a) { return static_cast<EActionTurnBase*>(a)->mTargetId == crateId; }},
      {"loader.PushActionMoveBucket(ACTION_APPEND, &crate, false)", loader, "EActionMoveBucket",
       [](EAction* a) { return !static_cast<EActionMoveBucket*>(a)->mUp; }},
      {"truck.PushActionMoveBucket(ACTION_APPEND, &crate, false)", truck, nullptr, nullptr},  // no loader
      {"anna.PushActionCool(ACTION_APPEND, &hot)", anna, "EActionCool",
       [&](EAction* a) { return static_cast<EActionCool*>(a)->mTargetId == hotId; }},
      {"anna.PushActionCool(ACTION_APPEND, &crate)", anna, nullptr, nullptr},  // not coolable
      {"anna.PushActionUse(ACTION_APPEND, &crate)", anna, "EActionUse",
       [&](EAction* a) { return static_cast<EActionUse*>(a)->mTargetId == crateId; }},
      {"anna.PushActionCheckFreeConnector(ACTION_APPEND, &truck)", anna, "EActionCheckFreeConnector",
       [&](EAction* a) { return static_cast<EActionCheckFreeConnector*>(a)->mVehicleId == truckId; }},
      {"anna.PushActionCheckFreeConnector(ACTION_APPEND, &none)", anna, nullptr, nullptr},
      {"anna.PushActionUseEquipment(ACTION_APPEND, &crate, 7, 2.5f)", anna, "EActionUseEquipment",
       [&](EAction* a) {
         auto* use = static_cast<EActionUseEquipment*>(a);
         return use->mTargetId == crateId && use->mParam == 7 && use->mDuration == 2.5f;
       }},
      {"anna.PushActionUseEquipment(ACTION_APPEND, Vector(5, 6, 7), 1.5f)", anna, "EActionUseEquipment",
       [](EAction* a) {
         auto* use = static_cast<EActionUseEquipment*>(a);
         // mHasPosition tells the form with a point from the form with a target, which share one
         // class. The duration of 1.5 is the script's last argument.
         return use->mHasPosition && use->mPosition.x == 5.0f && use->mPosition.z == 7.0f && use->mDuration == 1.5f;
       }},
  };
  for (const Case& c : cases) {
    c.owner->ClearActions();
    Eval(pid, c.push);
    if (c.action == nullptr) {
      EXPECT_EQ(c.owner->GetActionCount(), 0) << c.push;
      // A refused push leaves no head to look at, so the rest of the loop is skipped.
      continue;
    }
    // This has to be fatal, because the head is dereferenced right after it.
    ASSERT_EQ(c.owner->GetActionCount(), 1) << c.push;
    EAction* head = c.owner->GetActionList()->GetHead();
    EXPECT_STREQ(head->GetClassName(), c.action) << c.push;
    if (c.holds) {
      EXPECT_TRUE(c.holds(head)) << c.push;
    }
  }
  EXPECT_FALSE(console.Mentions("cannot be created")) << console.All();
}

}  // namespace
}  // namespace ScriptApi
