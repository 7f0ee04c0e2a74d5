// GameObject's fire, equipment, carrying, bridge, range-query and trigger
// members from compiled scripts on small scenes.
#include <gtest/gtest.h>

#include <string>

#include "Scripting/scripthandles.h"
#include "app/registrations/gameregistrations.h"
#include "physics/phbody.h"
#include "physics/phcollisionobject.h"
#include "physics/phphysicsobject.h"
#include "tests/Scripting/scriptworld.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efirehose.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/objectlight.h"
#include "world/scenegrid.h"

namespace ScriptApi {
namespace {

// Tests put actors into the fixture's scene, compile a short script through Script(), then
// alternate between writing native members and evaluating script expressions on the same actors.
// Scripts look up their handles by name once, in OnLoad or a global's initializer, so the actors
// must be added and named before Script() runs. Script globals keep their values between
// evaluations, which lets one evaluation set a vector and the next read it. The default-made
// handle none, present in every script here, shows which neutral value a member returns without an
// object.
class GameObjectStateTest : public ScriptWorldFixture {
 protected:
  // Puts the Named() helper and the empty handle none in front of the given text. Named() returns
  // an invalid GameObject for an unknown name, so a misspelled name compiles and shows up later as
  // neutral results. A failed compile is reported with EXPECT only, so the test goes on with the
  // bad pid.
  int Script(const std::string& text) {
    const int pid = Start("state" + std::to_string(++mCount) + ".script",
                          "GameObject Named(const char* name) {\n"
                          "  GameObjectList list(name);\n"
                          "  return list.GetNumObjects() > 0 ? *list.GetObject(0) : GameObject();\n"
                          "}\n"
                          "GameObject none;\n" +
                              text);
    EXPECT_GT(pid, 0) << console.All();
    return pid;
  }
  // An object standing at (x, y) with a box of 2 units each way, filed in the grid.
  EGenericObject* Placed(const char16_t* name, float x, float y) {
    auto* object = Add(new EGenericObject(ACTOR_OBJECT), name);
    object->SetPositionXYZ(x, y, 0.0f);
    // The box is written straight into the member. For (50, 0) it runs from 48 to 52 in x, -2 to 2
    // in y and 0 to 4 in height.
    object->mBox.Set(VisVector_cl(x - 2.0f, y - 2.0f, 0.0f), VisVector_cl(x + 2.0f, y + 2.0f, 4.0f));
    object->mRadiusXY = 0.0f;
    // Taken out and filed again because position and box changed after Add; the range queries work
    // on what the grid holds.
    gScene->GetSceneGrid().RemoveActor(object, true);
    gScene->GetSceneGrid().AddActor(object);
    return object;
  }
  // Links a new fire object in both directions by hand, owner pointer and child list. The order of
  // the calls fixes the script's child index: the first one added is 0.
  EFireObject* FireChild(EGenericObject* owner, const char16_t* name) {
    EFireObject* fire = gScene->CreateFireObject(false);
    fire->SetName(BLWString(name));
    fire->mOwner = owner;
    owner->mFireChildren.Add(fire);
    return fire;
  }
  // Raised before each use, so the scripts are named state1.script, state2.script and so on, and
  // two in one test would not share a name.
  int mCount = 0;
};

TEST_F(GameObjectStateTest, FireChildrenAndTheBurningState) {
  EGenericObject* barn = Placed(u"Barn", 0.0f, 0.0f);
  EVehicle* truck = Add(new EVehicle(), u"Truck");
  const int pid = Script(
      "GameObject barn, truck;\n"
      "void OnLoad() { barn = Named(\"Barn\"); truck = Named(\"Truck\"); }\n");
  EXPECT_EQ(EvalInt(pid, "none.GetBurningStatus()"), OBS_NORMAL);
  // With no children the condition "all children burn or are burned out" holds for the empty list,
  // so an untouched barn answers 1. The full-burned status below turns that into 0.
  EXPECT_EQ(EvalInt(pid, "barn.IsCompletelyBurning()"), 1) << "no fire children";
  barn->mBurnStatus = OBS_FULLBURNED;
  EXPECT_EQ(EvalInt(pid, "barn.IsCompletelyBurning()"), 0);
  barn->mBurnStatus = OBS_NORMAL;
  EFireObject* roof = FireChild(barn, u"Roof");
  EFireObject* door = FireChild(barn, u"Door");
  EXPECT_EQ(EvalInt(pid, "barn.GetNumFireChilds()"), 2);
  // Both new children are neither burning nor out of energy, so the empty-list answer no longer
  // applies.
  EXPECT_EQ(EvalInt(pid, "barn.IsCompletelyBurning()"), 0);
  // The two children meet the condition in different ways: the roof burns, the door has no energy
  // left. The door therefore counts as done here but is still not burning when asked by name.
  roof->mBurning = true;
  door->mEnergy = 0.0f;
  EXPECT_EQ(EvalInt(pid, "barn.IsCompletelyBurning()"), 1) << "burning or burned out";
  // Child names are compared without regard to case: "ROOF" finds Roof, and "door" below finds
  // Door.
  EXPECT_EQ(EvalInt(pid, "barn.IsFireObjectBurning(\"ROOF\")"), 1);
  EXPECT_EQ(EvalInt(pid, "barn.IsFireObjectBurning(\"Door\")"), 0);
  EXPECT_EQ(EvalInt(pid, "barn.GetFireChild(\"door\").GetID()"), door->mID);
  EXPECT_EQ(EvalInt(pid, "barn.GetFireChild(1).GetID()"), door->mID);
  // Two children make 0 and 1 the valid indices. One below, one above and an unknown name each
  // give an invalid handle instead of a failure.
  EXPECT_EQ(EvalInt(pid, "barn.GetFireChild(-1).IsValid()"), 0);
  EXPECT_EQ(EvalInt(pid, "barn.GetFireChild(2).IsValid()"), 0);
  EXPECT_EQ(EvalInt(pid, "barn.GetFireChild(\"cellar\").IsValid()"), 0);
  roof->mActive = true;
  door->mActive = false;
  EXPECT_EQ(EvalInt(pid, "barn.GetNumActiveFireChilds()"), 1);
  // The truck was given no fire child, so its 1 does not come from a list; it follows mDestroyed
  // and drops to 0 once that is set.
  EXPECT_EQ(EvalInt(pid, "truck.GetNumActiveFireChilds()"), 1) << "an intact vehicle";
  truck->mDestroyed = true;
  EXPECT_EQ(EvalInt(pid, "truck.GetNumActiveFireChilds()"), 0);
  // Nothing is asserted after these two calls; an unknown material and a 0 argument only have to
  // return and leave the script usable for the evaluations that follow.
  Eval(pid, "barn.AddExplosionForceField(\"NoSuchMaterial\")");
  Eval(pid, "barn.AddExplosionForceField(0)");
  Eval(pid, "barn.SetContaminationArea(CONTAMINATION_CHEMICAL, 300.0f)");
  EXPECT_TRUE(barn->mContaminationArea);
  EXPECT_EQ(barn->mContaminationKind, CONTAMINATION_CHEMICAL);
  Eval(pid, "barn.RemoveContaminationArea()");
  EXPECT_FALSE(barn->mContaminationArea);
}

TEST_F(GameObjectStateTest, EquipmentCarryingAndBridges) {
  EPerson* anna = Add(new EPerson(), u"Anna");
  EVehicle* truck = Add(new EVehicle(), u"Truck");
  EGenericObject* box = Placed(u"Box", 0.0f, 0.0f);
  EGenericObject* crate = Placed(u"Crate", 50.0f, 0.0f);
  // Both helpers fetch a new list on each call, so they see what the test changes natively in
  // between. CarriedValid() does not check its index; it is called with 0 and 1 on a list of two.
  const int pid = Script(
      "GameObject anna, truck;\n"
      "void OnLoad() { anna = Named(\"Anna\"); truck = Named(\"Truck\"); }\n"
      "int Carried() { return truck.GetCarriedObjects().GetNumObjects(); }\n"
      "bool CarriedValid(int i) { GameObjectList l = truck.GetCarriedObjects(); return l.GetObject(i)->IsValid(); }\n");
  Eval(pid, "anna.SetEquipment(EQUIP_FIREAXE)");
  EXPECT_EQ(anna->mEquipment, EQUIP_FIREAXE);
  EXPECT_EQ(EvalInt(pid, "anna.GetEquipment()"), EQUIP_FIREAXE);
  EXPECT_EQ(EvalInt(pid, "anna.IsEquipped()"), 1);
  // The call on a vehicle is accepted without effect. A vehicle and an invalid handle both read
  // EQUIP_NONE, so a script cannot tell them apart by this value.
  Eval(pid, "truck.SetEquipment(EQUIP_FIREAXE)");
  EXPECT_EQ(EvalInt(pid, "truck.GetEquipment()"), EQUIP_NONE) << "persons only";
  EXPECT_EQ(EvalInt(pid, "none.GetEquipment()"), EQUIP_NONE);

  // Carried objects are stored as ids, not pointers, so an entry can outlive the object it names.
  truck->mCarriedObjects.Append(box->mID);
  truck->mCarriedObjects.Append(crate->mID);
  EXPECT_EQ(EvalInt(pid, "truck.IsCarryingObjects()"), 1);
  EXPECT_EQ(EvalInt(pid, "Carried()"), 2);
  // Removing the box leaves its id in the list. Entry 0 becomes an invalid handle and the crate
  // keeps index 1, so a script has to test IsValid() on each entry and not rely on the count.
  gScene->RemoveActor(box);
  EXPECT_EQ(EvalInt(pid, "Carried()"), 2) << "the count stays";
  EXPECT_EQ(EvalInt(pid, "CarriedValid(0)"), 0);
  EXPECT_EQ(EvalInt(pid, "CarriedValid(1)"), 1);
  EXPECT_EQ(EvalInt(pid, "anna.IsCarried()"), 0);
  EXPECT_EQ(EvalInt(pid, "anna.IsPulling()"), 0);

  // Without an object the bridge reads as in use, the answer that keeps a script from trying to
  // use it, while a real vehicle with no install point reads as not in use.
  EXPECT_EQ(EvalInt(pid, "none.IsBridgeInUse()"), 1);
  EXPECT_EQ(EvalInt(pid, "truck.IsBridgeInUse()"), 0) << "no install point";
  // The value for "none" differs by member: -1 for the install point and the parent house, 0 for
  // the hose id.
  EXPECT_EQ(EvalInt(pid, "truck.GetBridgeInstallPoint()"), -1);
  EXPECT_EQ(EvalInt(pid, "none.GetParentHouseID()"), -1);
  EXPECT_EQ(EvalInt(pid, "truck.GetFirehoseID()"), 0);
  EXPECT_EQ(EvalInt(pid, "truck.GetHydrant().IsValid()"), 0);
  EXPECT_EQ(EvalInt(pid, "truck.RemoveWaitingPoint()"), 0) << "none to remove";
}

TEST_F(GameObjectStateTest, TheHoseSegmentsAndTheirGuidePoints) {
  EGenericObject* hydrant = Placed(u"Hydrant", 0.0f, 0.0f);
  EPerson* fighter = Add(new EPerson(), u"Fighter");
  fighter->SetPosition(VisVector_cl(60.0f, 0.0f, 0.0f));
  const int pid = Script("GameObject fighter = Named(\"Fighter\");\nVector a, b(7, 7, 7);\n");
  EXPECT_EQ(EvalInt(pid, "fighter.GetNumFirehoseWaypoints(100, 0)"), 0) << "no hose";
  EFireHose* hose = gScene->AddHose(fighter, hydrant, -1);
  ASSERT_NE(hose, nullptr);
  // The fighter without a model holds no nozzle: the hose keeps mode 0 and
  // finds no segment by a point, as the world's own answer says; the guide
  // points reach the script as the hose holds them.
  for (float x = 80.0f; x <= 700.0f; x += 20.0f) {
    // From 80 to 700 in steps of 20 makes 32 moves. Update() follows each one, so the hose sees a
    // walk and not a single jump of 640 units from the start at 60.
    fighter->SetPosition(VisVector_cl(x, 0.0f, 0.0f));
    hose->Update();
  }
  // Compared with the hose's own answer and not a fixed number, so this checks only that the
  // script passes the arguments and result through.
  EXPECT_EQ(EvalInt(pid, "fighter.GetNumFirehoseWaypoints(100, 0)"), hose->GetNumWaypoints(100.0f, 0.0f));
  // The square root of -1 is NaN; a non-finite argument gives 0, like an invalid handle.
  EXPECT_EQ(EvalInt(pid, "fighter.GetNumFirehoseWaypoints(Math::sqrt(-1.0f), 0)"), 0);
  EXPECT_EQ(EvalInt(pid, "none.GetNumFirehoseWaypoints(100, 0)"), 0);
  VisVector_cl first, second;
  ASSERT_TRUE(hose->GetWaypoints(1, first, second));
  // The comma expression resets a and makes the call in one evaluation, so a vector the call
  // failed to write would still show 9.
  Eval(pid, "(a = Vector(9, 9, 9), fighter.GetFirehoseWaypoints(1, a, b))");
  EXPECT_FLOAT_EQ(float(EvalReal(pid, "a.x")), first.x);
  EXPECT_FLOAT_EQ(float(EvalReal(pid, "b.y")), second.y);
  // Another index leaves the vectors.
  Eval(pid, "(b = Vector(7, 7, 7), fighter.GetFirehoseWaypoints(3, a, b))");
  // 7 + 7 + 7 = 21 shows that b was not written.
  EXPECT_EQ(EvalReal(pid, "b.x + b.y + b.z"), 21.0);
}

TEST_F(GameObjectStateTest, RangeQueriesWorkByGridCells) {
  // Near lies 3 units from Centre and Next 10, while Far is 2000 units off on both axes and stays
  // outside every radius used here.
  Placed(u"Centre", 1000.0f, 1000.0f);
  const int near = Placed(u"Near", 1003.0f, 1000.0f)->mID;
  const int next = Placed(u"Next", 1010.0f, 1000.0f)->mID;
  Placed(u"Far", 3000.0f, 3000.0f);
  EFireObject* fire = gScene->CreateFireObject(false);
  // The fire stands one unit from Centre, so its absence from Fires() cannot be put down to
  // distance.
  fire->SetPosition(VisVector_cl(1001.0f, 1000.0f, 0.0f), fire->mFireRotation);
  const int pid = Script(
      "GameObject c;\n"
      "void OnLoad() { c = Named(\"Centre\"); }\n"
      "int InRange(float r) { return c.GetObjectsInRange(r).GetNumObjects(); }\n"
      "int Fires() { return c.GetObjectsInRange(500, ACTOR_FIREOBJECT).GetNumObjects(); }\n"
      "int Named2() { return c.GetObjectsWithNameInRange(500, \"NEXT\").GetNumObjects(); }\n"
      "int Closest(float m) { return c.GetClosestObjectInRange(500, m).GetID(); }\n");
  // The two are Near and Next, found even with radius 0; Centre is not in its own result.
  EXPECT_EQ(EvalInt(pid, "InRange(0)"), 2) << "the same cell counts, whatever the distance";
  EXPECT_EQ(EvalInt(pid, "Fires()"), 0) << "only model kinds become objects";
  EXPECT_EQ(EvalInt(pid, "Named2()"), 1);
  EXPECT_EQ(EvalInt(pid, "c.GetClosestObjectInRange(500).GetID()"), near);
  EXPECT_EQ(EvalInt(pid, "Closest(5)"), next) << "3 units away is skipped with a minimum of 5";
  EXPECT_EQ(EvalInt(pid, "none.GetObjectsInRange(500).GetNumObjects()"), 0);
  EXPECT_EQ(EvalInt(pid, "c.GetObjectsInRange(__builtin_nanf(\"\")).GetNumObjects()"), 0) << "a non-finite radius";
  EXPECT_EQ(EvalInt(pid, "none.GetClosestObjectInRange(500).IsValid()"), 0);
}

TEST_F(GameObjectStateTest, TriggersByTheirHandles) {
  ETrigger* trigger = gScene->CreateTrigger();
  trigger->SetName(BLWString(u"Yard"));
  Add(new EVehicle(), u"Truck");
  // The trigger is fetched through ActorList and wrapped in a GameObject. Yard() does not check
  // the list's count, so the trigger has to exist before Off() is evaluated.
  const int pid = Script(
      "GameObject truck;\n"
      "void OnLoad() { truck = Named(\"Truck\"); }\n"
      "GameObject Yard() { ActorList l(\"Yard\"); return GameObject(l.GetActor(0)); }\n"
      "bool Off() { GameObject y = Yard(); return y.DeactivateTrigger(); }\n");
  EXPECT_EQ(EvalInt(pid, "truck.ActivateTrigger()"), 0) << "no trigger";
  EXPECT_EQ(EvalInt(pid, "truck.IsCollidingWithTrigger(&truck)"), 0) << "a handle of no trigger";
  EXPECT_EQ(EvalInt(pid, "Off()"), 1);
  EXPECT_FALSE(trigger->IsActive());
  // The trigger is off by now and was given no polygon; an unknown name gives the same 0.
  EXPECT_EQ(EvalInt(pid, "truck.IsTriggering(\"Yard\")"), 0);
  EXPECT_EQ(EvalInt(pid, "truck.IsTriggering(\"Nowhere\")"), 0);
}

TEST_F(GameObjectStateTest, AnimationLinesLightsAndChildren) {
  EVehicle* truck = Add(new EVehicle(), u"Truck");
  ObjectLight brake;
  // The truck is built without a prototype, so a light is added by hand for the brake light
  // switches to act on.
  brake.mType = 1;
  truck->mLights.Add(brake);
  const int pid = Script(
      "GameObject truck;\n"
      "void OnLoad() { truck = Named(\"Truck\"); }\n");
  console.printed.clear();
  Eval(pid, "none.SetAnimation(\"Wave\")");
  EXPECT_TRUE(console.Printed("set animation Wave")) << "printed for an invalid handle too\n" << console.All();
  // An invalid handle counts as finished, so a script that waits for the end of an animation does
  // not wait forever.
  EXPECT_EQ(EvalInt(pid, "none.IsAnimationFinished()"), 1);
  EXPECT_EQ(EvalInt(pid, "truck.IsBrakeLightEnabled()"), 0);
  Eval(pid, "truck.EnableBreakLights(true)");
  EXPECT_EQ(EvalInt(pid, "truck.IsBrakeLightEnabled()"), 1) << "the old spelling does the same";
  // Switched on by one spelling and off by the other, which shows that both act on the same state.
  Eval(pid, "truck.EnableBrakeLights(false)");
  EXPECT_EQ(EvalInt(pid, "truck.IsBrakeLightEnabled()"), 0);
  EXPECT_EQ(EvalInt(pid, "truck.IsBlueLightEnabled()"), 0);
  EXPECT_EQ(EvalInt(pid, "none.GetBlinkerStatus()"), BLT_NONE);
  // Without a prototype an object has no children.
  EXPECT_EQ(EvalInt(pid, "truck.HasChild(\"Door\")"), 0);
  EXPECT_EQ(EvalInt(pid, "truck.IsChildEnabled(\"Door\")"), 0);
  EXPECT_EQ(EvalInt(pid, "truck.IsChildEnabled(3)"), 0);
  // A missing child's name is a null pointer and not an empty text, so a script must test it
  // before use.
  EXPECT_EQ(EvalInt(pid, "truck.GetChildName(3) == 0"), 1);
  EXPECT_EQ(EvalInt(pid, "none.GetChildName(3) == 0"), 1);
  // A missing child yields the zero vector, which looks the same as a child at the origin;
  // HasChild() tells them apart.
  EXPECT_DOUBLE_EQ(EvalReal(pid, "truck.GetChildPosition(\"Door\").GetLen()"), 0.0);
}

TEST_F(GameObjectStateTest, PhysicsOfABodyAndOfACollisionObject) {
  EGenericObject* crate = Placed(u"Crate", 0.0f, 0.0f);
  EGenericObject* wall = Placed(u"Wall", 500.0f, 0.0f);
  auto* body = new PHPhysicsObject();
  body->AddBody(new PHBody());
  body->SetMainBody(0, VisVector_cl(0, 0, 0));
  // The old physics object is removed before the pointer is overwritten, since afterwards nothing
  // here could reach it. The crate gets an object with one body, the wall a plain collision
  // object.
  crate->RemovePhysicsObject();
  crate->mPhysicsObject = body;
  wall->RemovePhysicsObject();
  wall->mPhysicsObject = new PHCollisionObject();
  const int pid = Script(
      "GameObject crate, wall;\n"
      "Vector v(7, 8, 9);\n"
      "void OnLoad() { crate = Named(\"Crate\"); wall = Named(\"Wall\"); }\n");
  const int ticks = cvar::z4_tickspersecond().GetInt();
  Eval(pid, "crate.SetPhysicsVelocity(1, 0, 0)");
  // The velocity is given per step and kept per second: 1 becomes 1 times the ticks per second,
  // both here and in the body itself at the end of the test.
  EXPECT_EQ(EvalInt(pid, "crate.GetPhysicsLinearVelocity(0, v)"), 1);
  EXPECT_FLOAT_EQ(static_cast<float>(EvalReal(pid, "v.x")), static_cast<float>(ticks)) << "per step, times the steps";
  Eval(pid, "v.Set(7, 8, 9)");
  // With one body only index 0 is valid. The failed call must leave v alone, and 7 + 8 + 9 = 24
  // proves it.
  EXPECT_EQ(EvalInt(pid, "crate.GetPhysicsLinearVelocity(1, v)"), 0) << "one past the bodies";
  EXPECT_DOUBLE_EQ(EvalReal(pid, "v.x + v.y + v.z"), 24.0) << "the vector stays";
  EXPECT_EQ(EvalInt(pid, "wall.GetPhysicsLinearVelocity(0, v)"), 0);
  const float floatage = body->GetFloatageFactor();
  // Each call multiplies the present factor, so two calls with 2 give 4 times the start value;
  // repeating the call is not harmless.
  Eval(pid, "crate.SetFloatage(2.0f)");
  Eval(pid, "crate.SetFloatage(2.0f)");
  EXPECT_FLOAT_EQ(body->GetFloatageFactor(), floatage * 4.0f);
  EXPECT_EQ(EvalInt(pid, "crate.IsPhysicsSimulationEnabled()"), 1);
  EXPECT_EQ(EvalInt(pid, "wall.IsPhysicsSimulationEnabled()"), 0);
  // The return value does not tell whether the switch worked; GetOBBCollision() does.
  EXPECT_EQ(EvalInt(pid, "wall.ActivateOBBCollision()"), 0) << "false even when switched on";
  EXPECT_EQ(EvalInt(pid, "wall.GetOBBCollision()"), 1);
  EXPECT_EQ(EvalInt(pid, "crate.GetOBBCollision()"), 0);
  Eval(pid, "wall.DisableCollisionResponse()");
  // The mode is a set of bits, so only the one bit is tested and the others may have any value.
  EXPECT_NE(wall->mPhysicsObject->GetCollisionMode() & PHYSIC_COLLISION_NORESPONSE, 0);
  EXPECT_EQ(EvalInt(pid, "crate.StartPhysicsEvent(5)"), 1);
  EXPECT_EQ(EvalInt(pid, "wall.StartPhysicsEvent(5)"), 0);
  // An invalid handle reads as frozen, and switching its simulation on reports failure.
  EXPECT_EQ(EvalInt(pid, "none.IsPhysicsFreezed()"), 1);
  EXPECT_EQ(EvalInt(pid, "none.EnablePhysicsSimulation()"), 0);
  EXPECT_EQ(EvalInt(pid, "crate.SetCollisionResponseByForces()"), 0);
  Eval(pid, "crate.SetPhysicsVelocity(__builtin_nanf(\"\"), 0, 0)");
  EXPECT_FLOAT_EQ(body->GetBody(0)->GetLinearVelocity().x, static_cast<float>(ticks))
      << "a non-finite speed is refused";
}

}  // namespace
}  // namespace ScriptApi
