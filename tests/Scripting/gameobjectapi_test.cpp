// GameObject's members from compiled scripts on a small scene: placement,
// rotation and distances, identity, flags, selection and commands, the
// virtual slots through Actor*, and the fallbacks of invalid handles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Game/screens.h"
#include "Scripting/scripthandles.h"
#include "actions/eactioncreator.h"
#include "actions/eactionmove.h"
#include "tests/Scripting/scriptworld.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace ScriptApi {
namespace {

// Finds an object of the scene by name from scripts.
const char* const kObjectLookup =
    "GameObject Named(const char* name) {\n"
    "  GameObjectList list(name);\n"
    "  return list.GetNumObjects() > 0 ? *list.GetObject(0) : GameObject();\n"
    "}\n";

// Each test adds native objects to the scene first and starts a script afterwards, because a
// script's OnLoad may look the objects up by name. Eval then runs an expression inside that
// script, and the checks compare its result or read the native object's fields directly, so both
// sides of a handle are seen.
class GameObjectApiTest : public ScriptWorldFixture {
 protected:
  // Starts a script with the lookup and the given text; its pid.
  int Script(const std::string& text) {
    // The counter gives each script of a test its own file name: gameobject1.script, then
    // gameobject2.script. The lookup text goes in front, so the test's own text can call Named()
    // without declaring it.
    const int pid = Start("gameobject" + std::to_string(++mCount) + ".script", std::string(kObjectLookup) + text);
    // An ASSERT cannot stand in a function that returns a value, so a failed start is only
    // recorded here, with the console output, and the caller still gets the pid.
    EXPECT_GT(pid, 0) << console.All();
    return pid;
  }
  // The returned pointer lets a test set or check fields behind the script's back. The name is the
  // key by which the script finds the object.
  EGenericObject* Object(const char16_t* name, float x, float y, float z) {
    auto* object = Add(new EGenericObject(ACTOR_OBJECT), name);
    object->SetPositionXYZ(x, y, z);
    return object;
  }
  int mCount = 0;
};

TEST_F(GameObjectApiTest, PositionOfAnObjectWithoutPlacementIsItsStoredHeight) {
  EGenericObject* crate = Object(u"Crate", 10.0f, 20.0f, 0.0f);
  crate->mPlacement = PLACEMENT_NONE;
  // The stored height differs from the z of 0 given above, so a result of 12.5 can only have come
  // from mHeight.
  crate->mHeight = 12.5f;
  const int pid = Script(
      "float Z() { return Named(\"Crate\").GetPosition().z; }\n"
      "float Offset() { return Named(\"Crate\").GetPositionOffset(); }\n"
      "void MoveNaN() { GameObject o = Named(\"Crate\"); o.SetPosition(Vector(__builtin_nanf(\"\"), 1, 1)); }\n"
      "void MoveBy(Actor* a) { a->SetPosition(Vector(7, 8, 9)); }\n"
      "void MoveThroughActor() { GameObject o = Named(\"Crate\"); MoveBy(&o); }\n");
  EXPECT_DOUBLE_EQ(EvalReal(pid, "Z()"), 12.5);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "Offset()"), 12.5);
  // Only the x passed is NaN; y and z are ordinary numbers. The x still being 10 shows that the
  // bad component was not stored.
  Eval(pid, "MoveNaN()");
  EXPECT_EQ(crate->mPosition.x, 10.0f) << "a non-finite position moves nothing";
  // MoveBy sees just an Actor*, so the call is dispatched at run time. Its z of 9 must end up in
  // mHeight, since the crate has no placement.
  Eval(pid, "MoveThroughActor()");
  EXPECT_EQ(crate->mPosition.x, 7.0f) << "GameObject's SetPosition through the virtual slot";
  EXPECT_EQ(crate->mHeight, 9.0f) << "without placement the height follows z";
}

TEST_F(GameObjectApiTest, RotationsAndDirections) {
  EGenericObject* crate = Object(u"Crate", 0.0f, 0.0f, 0.0f);
  const int pid = Script(
      "float r[9];\n"
      "void Read() { Named(\"Crate\").GetRotation(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]); }\n"
      // Turned 90 degrees about z, then tilted about x.
      "void Tilted() { GameObject o = Named(\"Crate\"); o.SetRotationPutInXY(0, -0.8f, 0.6f, 1, 0, 0, 0, 0.6f, 0.8f); "
      "}\n"
      "void Look() { GameObject o = Named(\"Crate\"); o.SetLookatDir(0, 5, 0); }\n"
      "float LookY() { return Named(\"Crate\").GetLookatDir().y; }\n");
  // The matrix passed in has the tilt in its second and third columns, (-0.8, 0, 0.6) and (0.6, 0,
  // 0.8). SetRotationPutInXY drops that tilt and keeps the heading, which leaves the plain quarter
  // turn expected below.
  Eval(pid, "Tilted()");
  // Cleared here so that the count below sees only what Read() prints. Reading r[0] to r[8]
  // afterwards does not call GetRotation again, so one line is expected.
  console.printed.clear();
  Eval(pid, "Read()");
  const double expected[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(EvalReal(pid, "r[" + std::to_string(i) + "]"), expected[i], 1e-6) << i;
  int lines = 0;
  // The comparison gives a bool, which adds 1 for each line that holds the text.
  for (const std::string& line : console.printed) lines += line.find("Rotation of GameObject: ") != std::string::npos;
  EXPECT_EQ(lines, 1) << console.All();
  // The direction passed has length 5 and comes back with y equal to 1, so it is normalised on the
  // way.
  Eval(pid, "Look()");
  EXPECT_NEAR(EvalReal(pid, "LookY()"), 1.0, 1e-6);
  EXPECT_NEAR(crate->mRotation(2, 2), 1.0f, 1e-6f) << "the up axis stays up";
}

TEST_F(GameObjectApiTest, AnOrientedBoxCornerOutsideTheEightIsTheTurnedOrigin) {
  EGenericObject* crate = Object(u"Crate", 100.0f, 0.0f, 0.0f);
  crate->SetRotation(VisMatrix3x3_cl(0, -1, 0, 1, 0, 0, 0, 0, 1));
  // The box is in world coordinates around the crate at x = 100, so relative to the crate it spans
  // -10 to 10 in x and -5 to 5 in y. A corner must be taken relative to the position before it is
  // turned.
  crate->mBox.Set(VisVector_cl(90.0f, -5.0f, 0.0f), VisVector_cl(110.0f, 5.0f, 10.0f));
  const int pid = Script(
      "float x, y, z;\n"
      "void Corner(unsigned int c) { Named(\"Crate\").GetOrientedBBoxPoint(c, x, y, z); }\n");
  Eval(pid, "Corner(8)");
  // p + R(-p) with p = (100, 0, 0) and a quarter turn: (100, -100, 0).
  EXPECT_NEAR(EvalReal(pid, "x"), 100.0, 1e-4);
  // The value follows from treating the missing corner as the world origin: relative to the crate
  // it is (-100, 0, 0), which the quarter turn makes (0, -100, 0) before the position is added
  // back.
  EXPECT_NEAR(EvalReal(pid, "y"), -100.0, 1e-4);
  // Corner 6 is the box maximum (110, 5, 10). Relative to the crate that is (10, 5, 10); the turn
  // maps (x, y) to (-y, x), giving (-5, 10, 10), and adding the position gives (95, 10, 10).
  Eval(pid, "Corner(6)");
  EXPECT_NEAR(EvalReal(pid, "x"), 95.0, 1e-4);
  EXPECT_NEAR(EvalReal(pid, "y"), 10.0, 1e-4);
  EXPECT_NEAR(EvalReal(pid, "z"), 10.0, 1e-4);
}

TEST_F(GameObjectApiTest, DistancesUseTheQuickRootBetweenObjects) {
  Object(u"A", 0.0f, 0.0f, 0.0f);
  Object(u"B", 3.0f, 4.0f, 0.0f);
  const int pid = Script(
      "GameObject a, b, none;\n"
      "void OnLoad() { a = Named(\"A\"); b = Named(\"B\"); }\n");
  struct Case {
    const char* expression;
    double value;
  };
  // The true distance is 5, but the object overloads give 5.125. The squared distance 25 is 16 *
  // 1.5625, and 4 * (1 + 0.5625 / 2) is 5.125. The overload taking coordinates returns the exact
  // 5. A null pointer, an invalid handle on either side or a NaN gives 1e30, so such a target
  // counts as very far away rather than near.
  const Case cases[] = {
      {"a.DistanceXY(&b)", 5.125},  // the approximation, kept as it is
      {"a.DistanceXY(b)", 5.125},
      {"a.Distance(&b)", 5.125},
      {"a.Distance(3, 4, 0)", 5.0},
      {"a.Distance((GameObject*)0)", 1e30},
      {"a.DistanceXY(none)", 1e30},
      {"a.Distance(__builtin_nanf(\"\"), 0, 0)", 1e30},
      {"Named(\"nobody\").Distance(&a)", 1e30},
  };
  // Both sides are compared as floats, because 1e30 has no exact float value and would differ from
  // the double literal.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(static_cast<float>(EvalReal(pid, c.expression)), c.value) << c.expression;
  // Powers of four are exact.
  static_cast<EGenericObject*>(gScene->GetActor(static_cast<int>(EvalInt(pid, "b.GetID()"))))
      ->SetPositionXYZ(16.0f, 0.0f, 0.0f);
  // B was moved natively after the script stored its handle, and the handle sees the new place.
  // The squared distance is now 256, a power of four, so the approximation gives exactly 16.
  EXPECT_FLOAT_EQ(static_cast<float>(EvalReal(pid, "a.Distance(&b)")), 16.0f);
}

TEST_F(GameObjectApiTest, InvalidHandlesGiveTheFallbacks) {
  const int pid = Script(
      "GameObject none;\n"
      "float x = 3, y = 4, z = 5;\n"
      "void Writes() { none.GetModelPosition(x, y, z); none.GetLookatDir(x, y, z); }\n");
  struct Case {
    const char* expression;
    double value;
  };
  // The fallbacks are not all zero, and callers may depend on the difference: an invalid handle
  // reports itself hidden and colliding, its player is -1, and RelativeToWorldPosition hands the
  // vector back unchanged, hence y = 2.
  const Case cases[] = {
      {"none.IsValid()", 0},
      {"none.GetObjectType()", TYPE_UNKNOWN},
      {"none.GetPrototypeName() == 0", 1},
      {"none.GetModelFileName() == 0", 1},
      {"none.GetPositionOffset()", 0},
      {"none.GetPosition().GetLen()", 0},
      {"none.GetLookatDir().GetLen()", 0},
      {"none.IsHidden()", 1},
      {"none.IsSelected()", 0},
      {"none.GetFlags()", 0},
      {"none.IsFlagSet(-1)", 0},
      {"none.AssignCommand(\"Move\")", 0},
      {"none.HasCommand(\"Move\")", 0},
      {"none.GetPlayerMP()", -1},
      {"none.CheckCollision(Vector(1, 2, 3))", 1},
      {"none.GetSpeedFactor(Vector(1, 2, 3))", 0},
      {"none.IsInsideMap()", 0},
      {"none.RelativeToWorldPosition(Vector(1, 2, 3)).y", 2},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(EvalReal(pid, c.expression), c.value) << c.expression;
  // Both calls take x, y and z by reference. The sum 3 + 4 + 5 = 12 would normally change if
  // either of them wrote a zero vector.
  Eval(pid, "Writes()");
  EXPECT_EQ(EvalReal(pid, "x + y + z"), 12.0) << "output references stay as they were";
}

TEST_F(GameObjectApiTest, FlagsSelectionAndCommands) {
  EGenericObject* crate = Object(u"Crate", 0.0f, 0.0f, 0.0f);
  const int pid = Script(
      "GameObject o;\n"
      "void OnLoad() { o = Named(\"Crate\"); }\n");
  Eval(pid, "o.SetFlags(OF_USABLE | OF_PULLABLE)");
  EXPECT_EQ(crate->mFlags, OF_USABLE | OF_PULLABLE);
  EXPECT_EQ(EvalInt(pid, "o.IsFlagSet(OF_LOCKED | OF_USABLE)"), 1) << "any bit of the mask";
  EXPECT_EQ(EvalInt(pid, "o.IsFlagSet(OF_LOCKED)"), 0);
  // Each bit of the mask flips on its own: OF_LOCKED was clear and becomes set, OF_USABLE was set
  // and becomes clear. OF_PULLABLE is outside the mask and stays.
  Eval(pid, "o.ToggleFlag(OF_LOCKED | OF_USABLE)");
  EXPECT_EQ(crate->mFlags, OF_LOCKED | OF_PULLABLE);
  Eval(pid, "o.ToggleFlag(OF_LOCKED | OF_USABLE)");
  EXPECT_EQ(crate->mFlags, OF_USABLE | OF_PULLABLE) << "toggled twice, the word is restored";
  Eval(pid, "o.ClearFlag(OF_USABLE)");
  EXPECT_EQ(EvalInt(pid, "o.GetFlags()"), OF_PULLABLE);
  Eval(pid, "o.ClearFlags()");
  EXPECT_EQ(crate->mFlags, 0);

  crate->mSelectable = true;
  // Select and Deselect are each called twice to show that repeating them is harmless: the scene's
  // selection holds the crate once, and the second Deselect finds nothing left to remove.
  Eval(pid, "o.Select()");
  Eval(pid, "o.Select()");
  EXPECT_EQ(EvalInt(pid, "o.IsSelected()"), 1);
  EXPECT_EQ(gScene->GetSelection().GetCount(), 1) << "selected once";
  Eval(pid, "o.Deselect()");
  Eval(pid, "o.Deselect()");
  EXPECT_EQ(EvalInt(pid, "o.IsSelected()"), 0);
  EXPECT_EQ(gScene->GetSelection().GetCount(), 0);

  console.printed.clear();
  // The return value does not tell whether the command exists. The console message does, and
  // HasCommand still answers 0 afterwards.
  EXPECT_EQ(EvalInt(pid, "o.AssignCommand(\"NoSuchCommand\")"), 1) << "true even for an unknown command";
  EXPECT_TRUE(console.Mentions("Tried to assign unknown command 'NoSuchCommand'")) << console.All();
  EXPECT_EQ(EvalInt(pid, "o.HasCommand(\"NoSuchCommand\")"), 0);
  EXPECT_EQ(EvalInt(pid, "o.GetObjectType()"), TYPE_OBJECT);
  Eval(pid, "o.SetPlayerMP(1)");
  EXPECT_EQ(crate->mPlayer, 0) << "single player: the owner stays";
  // The crate's mPlayer is 0, yet the script reads -1, the same answer an invalid handle gives.
  EXPECT_EQ(EvalInt(pid, "o.GetPlayerMP()"), -1);
}

TEST_F(GameObjectApiTest, TheDumpPrintsPositionAndRotation) {
  Object(u"Crate", 1.0f, 2.0f, 3.0f);
  const int pid = Script("void Dump() { Named(\"Crate\").DumpObjectPositionAndRotation(\"crate\"); }\n");
  console.printed.clear();
  Eval(pid, "Dump()");
  EXPECT_TRUE(console.Mentions("crate.SetPosition(1.000000, 2.000000, 3.000000)")) << console.All();
  // The text checked covers the first five of the nine matrix values, enough to recognise the
  // start of the identity of an unturned crate.
  EXPECT_TRUE(console.Mentions("crate.SetRotation(1.000000, 0.000000, 0.000000, 0.000000, 1.000000")) << console.All();
}

// ---- actions and object paths

TEST_F(GameObjectApiTest, ActionQueriesLookAtTheHeadOfTheQueue) {
  EGenericObject* crate = Object(u"Crate", 0.0f, 0.0f, 0.0f);
  const int pid = Script(
      "GameObject o;\n"
      "void OnLoad() { o = Named(\"Crate\"); }\n");
  EXPECT_EQ(EvalInt(pid, "o.IsIdle()"), 1);
  EXPECT_EQ(EvalInt(pid, "o.CanStopAction()"), 0) << "nothing to stop while idle";
  // The order matters: the NOP becomes the head and the wait stands second. The count sees both,
  // while IsWaiting and IsCurrentAction look at the head alone. The class name is matched without
  // regard to case.
  crate->PushActionNOP(ACTION_APPEND);
  crate->PushActionWait(ACTION_APPEND, 5.0f);
  EXPECT_EQ(EvalInt(pid, "o.GetNumActions()"), 2);
  EXPECT_EQ(EvalInt(pid, "o.HasAnyAction()"), 1);
  EXPECT_EQ(EvalInt(pid, "o.IsWaiting()"), 0) << "the wait is queued behind the head";
  EXPECT_EQ(EvalInt(pid, "o.IsCurrentAction(\"eactionnop\")"), 1);
  Eval(pid, "o.ClearActions()");
  EXPECT_EQ(crate->GetActionCount(), 0);

  // A client answers from the head action's class id that the host sends.
  SceneLink& link = GetSceneLink();
  // The link is held by reference, so the callbacks set below change shared state. This copy is
  // what the last line puts back.
  const SceneLink saved = link;
  link.gameMode = [] { return 4; };
  link.isClientMode = [](int) { return true; };
  crate->PushActionWait(ACTION_APPEND, 5.0f);
  // The local queue holds a wait, but with a replicated id of 0 the client answers that there is
  // no action. So the queue is not consulted in this mode.
  crate->mReplicatedAction = 0;
  EXPECT_EQ(EvalInt(pid, "o.HasAnyAction()"), 0);
  crate->mReplicatedAction = EActionRegisterClass("EActionWait");
  // An id of 0 stands for no action, so the checks that follow would mean nothing without a
  // registered class.
  ASSERT_NE(crate->mReplicatedAction, 0);
  EXPECT_EQ(EvalInt(pid, "o.HasAnyAction()"), 1);
  EXPECT_EQ(EvalInt(pid, "o.IsWaiting()"), 1);
  EXPECT_EQ(EvalInt(pid, "o.GetNumActions()"), 0) << "a client simulates no queue";
  EXPECT_EQ(EvalInt(pid, "GameObject().GetNumActions()"), 0);
  link = saved;
}

TEST_F(GameObjectApiTest, ObjectPaths) {
  EGenericObject* truck = Add(new EVehicle(), u"Truck");
  truck->SetPositionXYZ(0.0f, 0.0f, 500.0f);
  EPath* route = gScene->CreatePath();
  route->SetName(BLWString(u"Route"));
  route->mPathSpeed = 7.0f;
  // The points and lane A run from -500 to -99, while lane B below holds the same points reversed.
  // Which end counts as the arrival therefore depends on the direction of travel.
  for (float x : {-500.0f, -99.0f}) {
    route->mPoints.AddVertex(x, 0.0f, 0.0f);
    route->mLaneA.AddVertex(x, 0.0f, 0.0f);
  }
  route->mLaneB.AddVertex(-99.0f, 0.0f, 0.0f);
  route->mLaneB.AddVertex(-500.0f, 0.0f, 0.0f);
  const int pid = Script(
      "GameObject t;\n"
      "void OnLoad() { t = Named(\"Truck\"); }\n"
      "int PathId() { return t.GetObjectPath().GetID(); }\n"
      "void ByHandle() { PathList l(\"Route\"); t.SetObjectPath(l.GetPath(0), 3.0f, false); }\n");
  EXPECT_EQ(EvalInt(pid, "t.HasObjectPath(0)"), 0);
  EXPECT_EQ(EvalInt(pid, "PathId()"), 0);
  console.printed.clear();
  // The name is given in lower case and still finds the path; the console prints the path's own
  // spelling.
  Eval(pid, "t.SetObjectPath(\"route\")");
  EXPECT_TRUE(console.Printed("setpath Route (id " + std::to_string(route->mID) + ") forward")) << console.All();
  EXPECT_EQ(truck->mObjectPath, route);
  EXPECT_FLOAT_EQ(static_cast<float>(EvalReal(pid, "t.GetCurrentPathSpeed()")), 7.0f) << "speed 0: the path's own";
  EXPECT_EQ(EvalInt(pid, "t.HasObjectPath(0)"), 1) << "a null name: any path";
  EXPECT_EQ(EvalInt(pid, "t.HasObjectPath(\"ROUTE\")"), 1);
  EXPECT_EQ(EvalInt(pid, "t.HasObjectPath(\"Other\")"), 0);
  EXPECT_EQ(EvalInt(pid, "PathId()"), route->mID);
  // 99 units away in XY, 500 above the end: arrived within 100.
  EXPECT_EQ(EvalInt(pid, "t.HasArrived(\"Route\")"), 1);
  EXPECT_EQ(EvalInt(pid, "t.HasArrived(\"Route\", 98.0f)"), 0);
  // A null name matches no path here, unlike in HasObjectPath, where it stands for any.
  EXPECT_EQ(EvalInt(pid, "t.HasArrived(0)"), 0);
  EXPECT_EQ(EvalInt(pid, "t.HasArrived(\"nowhere\")"), 0);
  Eval(pid, "ByHandle()");
  EXPECT_EQ(EvalInt(pid, "t.IsForwardOnPath()"), 0);
  EXPECT_FLOAT_EQ(static_cast<float>(EvalReal(pid, "t.GetCurrentPathSpeed()")), 3.0f);
  EXPECT_EQ(EvalInt(pid, "t.HasArrived(\"Route\")"), 0) << "backward: the backward list's end, 500 away";
  console.printed.clear();
  // An unknown name is not ignored: it replaces the current path with none.
  Eval(pid, "t.SetObjectPath(\"nowhere\")");
  EXPECT_TRUE(console.Printed("setpath (none) forward")) << console.All();
  EXPECT_EQ(truck->mObjectPath, nullptr);
  Eval(pid, "t.SetObjectPath(\"Route\")");
  Eval(pid, "t.RemoveObjectPath()");
  EXPECT_EQ(EvalInt(pid, "t.HasObjectPath(0)"), 0);
  Eval(pid, "t.SetSpeed(__builtin_nanf(\"\"))");
  EXPECT_TRUE(std::isfinite(truck->mSpeed));
}

TEST_F(GameObjectApiTest, GetDestinationWritesTheTargetOfTheCurrentMove) {
  EGenericObject* truck = Add(new EVehicle(), u"Truck");
  truck->SetPositionXYZ(0.0f, 0.0f, 0.0f);
  GameObject handle(truck);
  float x = 1, y = 2, z = 3;
  truck->PushActionWait(ACTION_NEWLIST, 5.0f);
  EXPECT_FALSE(handle.GetDestination(x, y, z));
  EXPECT_EQ(x + y + z, 6.0f) << "a wait has no destination: nothing written";
  // ACTION_NEWLIST drops the wait, so the move is the head that GetDestination reads. The result
  // is false even when the coordinates were written, so a caller can't use it to tell the two
  // cases apart.
  ASSERT_NE(truck->PushAction<EActionMove>(ACTION_NEWLIST, 300.0f, -40.0f, 7.0f, 0), nullptr);
  EXPECT_FALSE(handle.GetDestination(x, y, z)) << "the answer stays false";
  EXPECT_FLOAT_EQ(x, 300.0f);
  EXPECT_FLOAT_EQ(y, -40.0f);
  EXPECT_FLOAT_EQ(z, 7.0f);
  float u = 9, v = 9, w = 9;
  EXPECT_FALSE(GameObject().GetDestination(u, v, w));
  EXPECT_EQ(u + v + w, 27.0f) << "an empty handle writes nothing";
}

TEST_F(GameObjectApiTest, CommandRangeIsMeasuredFromTheCommandTarget) {
  Object(u"Crate", 0.0f, 0.0f, 0.0f);
  const int pid = Script(
      "bool InRange(float d) { return Named(\"Crate\").IsCommandInRange(d); }\n"
      "bool Occludes() { GameObject o = Named(\"Crate\"); return o.OccludesSightLine(o); }\n");
  // The reset leaves no command target, which the first check needs. It is repeated at the end so
  // that the position set below does not stay behind.
  screens::ResetHeadless();
  EXPECT_EQ(EvalInt(pid, "InRange(1e6)"), 0) << "no origin: out of range";
  // The target is exactly 100 from the crate, so 101 is in range and 100 is not: the comparison is
  // strict.
  screens::SetCommandTargetPosition(VisVector_cl(100.0f, 0.0f, 0.0f));
  EXPECT_EQ(EvalInt(pid, "InRange(101)"), 1);
  EXPECT_EQ(EvalInt(pid, "InRange(100)"), 0) << "more than the distance";
  EXPECT_EQ(EvalInt(pid, "InRange(__builtin_nanf(\"\"))"), 0);
  EXPECT_EQ(EvalInt(pid, "GameObject().IsCommandInRange(1e6)"), 0);
  EXPECT_EQ(EvalInt(pid, "Occludes()"), 0) << "no physics object";
  screens::ResetHeadless();
}

}  // namespace
}  // namespace ScriptApi
