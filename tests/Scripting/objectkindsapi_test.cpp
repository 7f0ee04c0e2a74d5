// The FireObject, Path and SpawnPoint members from compiled scripts on small
// scenes: their fallbacks, the point lists of paths and the weighted spawn.
#include <gtest/gtest.h>

#include <string>

#include "Scripting/scripthandles.h"
#include "baselib/core/gamerandom.h"
#include "tests/Scripting/scriptworld.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/epath.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/espawnpoint.h"
#include "world/prototype.h"

namespace ScriptApi {
namespace {

// Runs small compiled scripts against a live scene and checks both sides of the API: the number a
// script expression yields and the native object it acted on. Script starts a script text and
// hands back its pid, which Eval, EvalInt and EvalReal take to run further expressions inside that
// script, where globals keep their values between calls. Scene objects have to exist and carry
// their names before the script looks them up, because handles are found by name.
class ObjectKindsApiTest : public ScriptWorldFixture {
 protected:
  // The counter gives each script its own file name, "kinds1.script" for the first. A
  // value-returning function cannot use ASSERT, so a script that fails to start is reported with
  // the console text and the pid is still returned.
  int Script(const std::string& text) {
    const int pid = Start("kinds" + std::to_string(++mCount) + ".script", text);
    EXPECT_GT(pid, 0) << console.All();
    return pid;
  }
  // Starts again at 0 in every test, as gtest builds a new fixture object for each.
  int mCount = 0;
};

// Returns a copy of the first match, so the handle does not depend on the local list, and a
// default handle when the name finds nothing.
const char* const kFireLookup =
    "FireObject Fire(const char* name) {\n"
    "  FireObjectList list(name);\n"
    "  return list.GetNumFireObjects() > 0 ? *list.GetFireObject(0) : FireObject();\n"
    "}\n";

TEST_F(ObjectKindsApiTest, FireObjects) {
  EFireObject* fire = gScene->CreateFireObject(false);
  fire->SetName(BLWString(u"Barn"));
  fire->AddSmallEmitter(BLString("fx_small"), VisVector_cl(0, 0, 10), VisVector_cl(0, 0, 90));
  // An actor that is no fire, for the conversion that FromVehicle tries.
  Add(new EVehicle(), u"Truck");
  const int pid =
      Script(std::string(kFireLookup) +
             "FireObject f, none;\n"
             "void OnLoad() { f = Fire(\"Barn\"); }\n"
             "bool FromVehicle() { ActorList l(\"Truck\"); FireObject v(l.GetActor(0)); return v.IsValid(); }\n"
             "float XThroughActor() { Actor* a = &f; a->SetPosition(Vector(40, 0, 0)); return a->GetPosition().x; }\n");
  // An unbound handle reads as a fire with full energy: 1.0, neither burned nor burning.
  EXPECT_DOUBLE_EQ(EvalReal(pid, "none.GetEnergy()"), 1.0);
  EXPECT_EQ(EvalInt(pid, "none.IsBurned()"), 0);
  EXPECT_EQ(EvalInt(pid, "none.IsBurning()"), 0);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "none.GetMaxMaterialTemperature()"), 0.0);
  // Wrapping an actor of another kind gives an invalid handle instead of a fire handle on a
  // vehicle.
  EXPECT_EQ(EvalInt(pid, "FromVehicle()"), 0);
  EXPECT_EQ(EvalInt(pid, "f.IsValid()"), 1);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "XThroughActor()"), 40.0) << "FireObject's own position members";
  EXPECT_EQ(fire->GetFirePosition().x, 40.0f);

  Eval(pid, "f.Small()");
  // The state after the first start is kept and compared, so the second call has to leave it
  // exactly as it was.
  const int started = fire->GetSmallState();
  Eval(pid, "f.Small()");
  EXPECT_EQ(fire->GetSmallState(), started) << "a running set starts once";
  Eval(pid, "f.StopSmall()");
  EXPECT_EQ(fire->GetSmallState(), EFireObject::kStopped);

  // Zero energy alone makes the fire count as burned; Restart brings back 1.0 and with it the
  // unburned state.
  Eval(pid, "f.SetEnergy(0)");
  EXPECT_EQ(EvalInt(pid, "f.IsBurned()"), 1);
  Eval(pid, "f.Restart()");
  EXPECT_DOUBLE_EQ(EvalReal(pid, "f.GetEnergy()"), 1.0);
  EXPECT_EQ(EvalInt(pid, "f.IsBurned()"), 0);
  // Relies on the Restart above having left the energy at 1.0. A stored NaN would compare unequal
  // to everything and fail the next check.
  Eval(pid, "f.SetEnergy(__builtin_nanf(\"\"))");
  EXPECT_EQ(fire->mEnergy, 1.0f) << "a non-finite energy is refused";

  fire->mActive = true;
  Eval(pid, "f.SetActive(true)");
  EXPECT_TRUE(fire->mActive);
  Eval(pid, "f.SetActive(false)");
  EXPECT_FALSE(fire->mActive);
  Eval(pid, "f.SetTemperature(250)");
  EXPECT_EQ(fire->mTemperature, 250.0f);
}

const char* const kPathLookup =
    "Path Named(const char* name) {\n"
    "  PathList list(name);\n"
    "  return list.GetNumPaths() > 0 ? *list.GetPath(0) : Path();\n"
    "}\n";

TEST_F(ObjectKindsApiTest, PathsMeasureTheirCentreLine) {
  // An open square: three sides of it, the fourth closes only as a loop.
  EPath* path = gScene->CreatePath();
  path->SetName(BLWString(u"Square"));
  // The order of the corners makes the sides: along y = 0, up x = 100, back along y = 100. The
  // side on x = 0 is the open one.
  const float corners[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (const auto& c : corners) {
    path->mPoints.AddVertex(c[0], c[1], 0.0f);
    // Lane A lies one unit higher in y than the centre points, so a result shows which list was
    // read: GetPoint(1).y gives 1 from the lane, while the distance of 50 below comes from the
    // centre points, as the lane would give 49.
    path->mLaneA.AddVertex(c[0], c[1] + 1.0f, 0.0f);
  }
  EPath* empty = gScene->CreatePath();
  empty->SetName(BLWString(u"Empty"));
  const int pid = Script(std::string(kPathLookup) +
                         "Path p, e, none;\n"
                         "void OnLoad() { p = Named(\"Square\"); e = Named(\"Empty\"); }\n");
  // 10 units beside the missing side, 50 from the two sides next to it.
  EXPECT_NEAR(EvalReal(pid, "p.GetDistance(Vector(10, 50, 0))"), 50.0, 1e-4) << "no closing side";
  Eval(pid, "p.SetPathType(PATH_LOOP)");
  EXPECT_EQ(EvalInt(pid, "p.GetPathType()"), PATH_LOOP);
  EXPECT_NEAR(EvalReal(pid, "p.GetDistance(Vector(10, 50, 0))"), 10.0, 1e-4) << "the closing side counts";
  // Back to the open form, so that the checks below do not see the closing side.
  Eval(pid, "p.SetPathType(PATH_FORWARD)");

  EXPECT_EQ(EvalInt(pid, "p.GetNumPoints()"), 4);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "p.GetPoint(1).y"), 1.0);
  // Valid indices run from 0 to 3. Outside them a point falls back to the zero vector and an ID to
  // -1.
  EXPECT_DOUBLE_EQ(EvalReal(pid, "p.GetPoint(4).GetLen()"), 0.0) << "one past the end";
  EXPECT_EQ(EvalInt(pid, "p.GetPointID(4)"), -1);
  EXPECT_EQ(EvalInt(pid, "p.GetPointID(-1)"), -1);
  EXPECT_EQ(EvalInt(pid, "p.GetPointID(2)"), path->mLaneA.GetPoint(2)->id);
  // Corner 2 of the lane is (100, 101), about 12 units away; the next nearest is about 90 away.
  EXPECT_EQ(EvalInt(pid, "p.GetNearestPointIndex(Vector(90, 95, 0))"), 2);
  // The nearest point may lie within a side: x = 50 is the middle of the first one, where a search
  // among corners would give 0 or 100.
  EXPECT_DOUBLE_EQ(EvalReal(pid, "p.GetNearestPoint(Vector(50, -20, 0)).x"), 50.0);

  EXPECT_EQ(EvalInt(pid, "none.GetOnFinishDeleteObject()"), 1);
  EXPECT_EQ(EvalInt(pid, "none.GetPointID(0)"), -1);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "none.GetDistance(Vector(1, 1, 1))"), 0.0);
  Eval(pid, "p.SetOnFinishDeleteObject(false)");
  EXPECT_FALSE(path->mOnFinishDeleteObject);

  // Earlier output is dropped, so the message found below must come from the call on the empty
  // path.
  console.printed.clear();
  // A valid handle on a path without points also falls back, but unlike the unbound handle it is
  // checked for a console message.
  EXPECT_EQ(EvalInt(pid, "e.GetNearestPointIndex(Vector(0, 0, 0))"), -1);
  EXPECT_TRUE(console.Mentions("path \"Empty\" has no points.")) << console.All();
  EXPECT_EQ(EvalInt(pid, "e.GetNumPoints()"), 0);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "e.GetStartPosition().GetLen()"), 0.0);
}

TEST_F(ObjectKindsApiTest, SpawnPointsChooseByWeightOverTheGameGeneratorsRange) {
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  Prototype* box = manager->NewPrototype(Prototype::kObjects, BLWString(u"Misc"),
                                         BLWString(u"mod:Prototypes/Objects/Misc/scriptbox.z4p"));
  Prototype* barrel = manager->NewPrototype(Prototype::kObjects, BLWString(u"Misc"),
                                            BLWString(u"mod:Prototypes/Objects/Misc/scriptbarrel.z4p"));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(barrel, nullptr);
  ESpawnPoint* point = gScene->CreateSpawnPoint();
  point->SetName(BLWString(u"Corner"));
  point->mPosition = VisVector_cl(500.0f, 500.0f, 0.0f);
  // Weights 1 and 3 give the box 1 / (1 + 3) of the draws, which is 100 of the 400 below.
  point->AddEntry(box, 1.0f);
  point->AddEntry(barrel, 3.0f);
  ESpawnPoint* bare = gScene->CreateSpawnPoint();
  bare->SetName(BLWString(u"Bare"));
  // A fixed seed before the first draw keeps the counts from changing by chance between runs.
  GameSRand(11);
  const int pid = Script(
      "SpawnPoint Named(const char* name) {\n"
      "  SpawnPointList list(name);\n"
      "  return list.GetNumSpawnPoints() > 0 ? *list.GetSpawnPoint(0) : SpawnPoint();\n"
      "}\n"
      "SpawnPoint s, b, none;\n"
      "void OnLoad() { s = Named(\"Corner\"); b = Named(\"Bare\"); }\n"
      "int Spawn(int n) { int ok = 0; for (int i = 0; i < n; ++i) ok += s.SpawnSingleObject(\"made\").IsValid(); "
      "return ok; }\n"
      "float x, y, z;\n");
  Eval(pid, "s.SetEnabled(false)");
  EXPECT_FALSE(point->IsEnabled());
  const int spawned = 400;
  // Spawn adds up IsValid of each returned handle, so a single failed spawn lowers the sum.
  EXPECT_EQ(EvalInt(pid, "Spawn(" + std::to_string(spawned) + ")"), spawned) << "a disabled point still spawns";
  int boxes = 0, total = 0;
  // Only objects named "made" count, and comparing the prototype pointer tells which entry was
  // drawn.
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
    if (n->value->GetWideName() != BLWString(u"made")) continue;
    ++total;
    boxes += n->value->mPrototype == box;
    // Spawning leaves the object away from the point's own x of 500.
    EXPECT_NE(n->value->mPosition.x, 500.0f) << "not moved to the point";
  }
  EXPECT_EQ(total, spawned);
  // The allowed range is 61 to 139 around the expected 100. The standard deviation is about 8.7,
  // so 40 is more than four of them.
  EXPECT_GT(boxes, spawned / 4 - 40) << "about a quarter";
  EXPECT_LT(boxes, spawned / 4 + 40) << "about a quarter";
  EXPECT_EQ(EvalInt(pid, "b.SpawnSingleObject(\"x\").IsValid()"), 0) << "no entries";
  EXPECT_EQ(EvalInt(pid, "none.SpawnSingleObject(\"x\").IsValid()"), 0);
  // The three script globals are output references; 500 + 500 shows that x and y were written.
  Eval(pid, "s.GetPosition(x, y, z)");
  EXPECT_DOUBLE_EQ(EvalReal(pid, "x + y"), 1000.0);
}

TEST_F(ObjectKindsApiTest, AnEntryOfWeightZeroBetweenOthersIsNeverChosen) {
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  Prototype* kinds[3];
  const char16_t* files[3] = {u"mod:Prototypes/Objects/Misc/scriptfirst.z4p",
                              u"mod:Prototypes/Objects/Misc/scriptnever.z4p",
                              u"mod:Prototypes/Objects/Misc/scriptlast.z4p"};
  for (int i = 0; i < 3; ++i) {
    kinds[i] = manager->NewPrototype(Prototype::kObjects, BLWString(u"Misc"), BLWString(files[i]));
    ASSERT_NE(kinds[i], nullptr);
  }
  ESpawnPoint* point = gScene->CreateSpawnPoint();
  point->SetName(BLWString(u"Gate"));
  point->AddEntry(kinds[0], 1.0f);
  // On a running sum of the weights this entry covers nothing, from 1 to 1, so a draw falling
  // exactly on that border is what could still pick it.
  point->AddEntry(kinds[1], 0.0f);
  point->AddEntry(kinds[2], 1.0f);
  GameSRand(3);
  const int pid = Script(
      "int Spawn(int n) { SpawnPointList l(\"Gate\"); SpawnPoint s = *l.GetSpawnPoint(0); int ok = 0;\n"
      "  for (int i = 0; i < n; ++i) ok += s.SpawnSingleObject(\"gate\").IsValid(); return ok; }\n");
  EXPECT_EQ(EvalInt(pid, "Spawn(200)"), 200);
  int counts[3] = {0, 0, 0};
  // No name filter is needed, since an object of any other prototype adds 0 to all three counts.
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
    for (int i = 0; i < 3; ++i) counts[i] += n->value->mPrototype == kinds[i];
  EXPECT_EQ(counts[1], 0) << "weight 0 in the middle";
  // Each of the outer entries expects 100 of the 200 draws, so 50 is a wide margin.
  EXPECT_GT(counts[0], 50);
  EXPECT_GT(counts[2], 50);
}

}  // namespace
}  // namespace ScriptApi
