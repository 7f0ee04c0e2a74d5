// The members of EditorScript called from an editor script's object: the
// terrain tool's mode mapping, the painting bracket, the bitmaps, the mouse
// prototype and object and map loading through a fake editor's entries; the
// neutral answers without the editor; placing and the radius tests on the
// scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripting/editorscript.h"
#include "Scripting/scripthostservices.h"
#include "tests/Scripting/scriptworld.h"
#include "units/evehicle.h"
#include "world/escene.h"

namespace {

// What the fake editor was asked, in order.
std::vector<std::string> gEditorCalls;
// What the fake's editorRunning answers. One test turns it off while the other entries stay
// installed, which shows that the members ask it before they use them.
bool gEditorPresent = true;
// What the fake reports as the object at the mouse, null for none. It is not owned here; the tests
// point it at a vehicle of the scene.
EActor* gEditorMouseObject = nullptr;

// Fills the shared host services with entries that append one line per call to gEditorCalls. The
// tests compare the whole list, so a missing call, an extra one and a wrong order all fail. The
// lambdas capture nothing and work on the globals above.
void InstallFakeEditor() {
  ScriptHostServices& host = GetScriptHostServices();
  host.editorRunning = [] { return gEditorPresent; };
  host.editorTerrainMode = [](int mode) { gEditorCalls.push_back("mode " + std::to_string(mode)); };
  host.editorTerrainBrushStrength = [](int v) { gEditorCalls.push_back("strength " + std::to_string(v)); };
  host.editorTerrainBrushSize = [](int v) { gEditorCalls.push_back("size " + std::to_string(v)); };
  host.editorTerrainBrush = [](const char* name) { gEditorCalls.push_back(std::string("brush ") + name); };
  host.editorBeginTerrainEdit = [] { gEditorCalls.push_back("begin"); };
  host.editorTerrainPaint = [](int x, int y) { gEditorCalls.push_back("paint " + std::to_string(x) + "," + std::to_string(y)); };
  host.editorTerrainBitmap = [](int x, int y, int w, int h, const unsigned short* heights, int operation) {
    // The last height is logged to show that the array arrived in full: 3 x 2 reads heights[5] =
    // 6, 1 x 1 reads heights[0] = 1. The index needs w and h to be at least 1, which holds because
    // the members refuse other sizes before they get here.
    gEditorCalls.push_back("bitmap " + std::to_string(operation) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                           std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(heights[w * h - 1]));
  };
  host.editorEndTerrainEdit = [] { gEditorCalls.push_back("end"); };
  // A made-up address that is only passed around and compared, never read through.
  host.editorMousePrototype = []() -> void* { return reinterpret_cast<void*>(0x1234); };
  host.editorSetMousePrototype = [](void* p) { gEditorCalls.push_back(p != nullptr ? "proto set" : "proto cleared"); };
  host.editorMouseObject = [] { return gEditorMouseObject; };
  host.editorLoadMap = [](const char* map) { gEditorCalls.push_back(std::string("load ") + map); };
}

// Starts one script with a global object Tool, on which the tests call the members of
// EditorScript. The fake is in place before the script starts, and its record is emptied for each
// test.
class EditorScriptMembersTest : public ScriptWorldFixture {
 protected:
  void SetUp() override {
    ScriptWorldFixture::SetUp();
    if (HasFatalFailure()) return;
    gEditorCalls.clear();
    gEditorPresent = true;
    gEditorMouseObject = nullptr;
    // Whether an edit is open is static state of EditorScript, so one left open by an earlier test
    // would otherwise carry over.
    ScriptApi::EditorScript::ResetTerrainPainting();
    InstallFakeEditor();
    // heights has six entries, enough for 3 x 2 and 2 x 3. NearNamed reaches the form of
    // IsObjectInRadius that takes an object, and gives false if no actor has the name.
    pid = Start("tool.script",
                "unsigned short heights[6] = {1, 2, 3, 4, 5, 6};\n"
                "object Tool : EditorScript\n{\n"
                "\tint placed = 0;\n"
                "};\n"
                "bool NearNamed(EditorScript& tool, const char* name, float r)\n{\n"
                "\tActorList l(name);\n"
                "\treturn l.GetNumActors() > 0 && tool.IsObjectInRadius(*l.GetActor(0), r);\n}\n");
    ASSERT_GT(pid, 0) << console.All();
  }
  void TearDown() override {
    // A default-constructed table replaces the shared one, which drops all the fake's entries at
    // once.
    GetScriptHostServices() = ScriptHostServices();
    ScriptApi::EditorScript::ResetTerrainPainting();
    gEditorMouseObject = nullptr;
    ScriptWorldFixture::TearDown();
  }
  int pid = 0;
};

TEST_F(EditorScriptMembersTest, ModesMapToTheTerrainToolsOwn) {
  for (const char* mode : {"TERRAIN_RAISE", "TERRAIN_LOWER", "TERRAIN_SOFTEN", "TERRAIN_SET", "(ETEditMode)4",
                           "(ETEditMode)-1"})
    Eval(pid, std::string("Tool.ChangeTerrainMode(") + mode + ")");
  // Six calls leave four lines: the values 4 and -1 name no mode and are dropped. The logged
  // numbers are the terrain tool's, for instance 1 for TERRAIN_RAISE and 0 for TERRAIN_LOWER.
  EXPECT_EQ(gEditorCalls, (std::vector<std::string>{"mode 1", "mode 0", "mode 3", "mode 2"}));
  gEditorCalls.clear();
  Eval(pid, "Tool.SetTerrainBrushStrength(300), Tool.SetTerrainBrushSize(16), Tool.SetTerrainBrush(\"round\"), "
            "Tool.SetTerrainBrush(nullptr)");
  // The strength of 300 is passed on unchanged, and a null brush name does not reach the editor.
  EXPECT_EQ(gEditorCalls, (std::vector<std::string>{"strength 300", "size 16", "brush round"}));
}

TEST_F(EditorScriptMembersTest, PaintingHappensOnlyInsideOneEdit) {
  Eval(pid, "Tool.TerrainPaint(1, 2)");
  Eval(pid, "Tool.CopyTerrainBitmap(0, 0, 3, 2, heights)");
  Eval(pid, "Tool.EndTerrainPaint()");
  EXPECT_TRUE(gEditorCalls.empty()) << "nothing before BeginTerrainPaint";
  Eval(pid, "Tool.BeginTerrainPaint()");
  // A second begin inside an open edit does nothing, hence the single "begin" in the list below.
  Eval(pid, "Tool.BeginTerrainPaint()");
  Eval(pid, "Tool.TerrainPaint(4, 5)");
  Eval(pid, "Tool.CopyTerrainBitmap(1, 2, 3, 2, heights)");
  Eval(pid, "Tool.AddTerrainBitmap(0, 0, 2, 3, heights)");
  Eval(pid, "Tool.SubtractTerrainBitmap(0, 0, 1, 1, heights)");
  // Empty, negative or null bitmaps are refused.
  Eval(pid, "Tool.CopyTerrainBitmap(0, 0, 0, 2, heights)");
  // -3 times -2 is 6, a valid-looking count, so each side has to be checked and not just the
  // product.
  Eval(pid, "Tool.CopyTerrainBitmap(0, 0, -3, -2, heights)");
  Eval(pid, "Tool.CopyTerrainBitmap(0, 0, 3, 2, nullptr)");
  // 100000 x 100000 is 10,000,000,000, more than a 32-bit int holds, so the size has to be refused
  // before it is multiplied as an int.
  Eval(pid, "Tool.CopyTerrainBitmap(0, 0, 100000, 100000, heights)");
  Eval(pid, "Tool.EndTerrainPaint()");
  Eval(pid, "Tool.EndTerrainPaint()");
  // The number after "bitmap" is the operation: 2 for copying, 1 for adding, 0 for subtracting.
  // The second EndTerrainPaint leaves no line, as the edit was already closed.
  EXPECT_EQ(gEditorCalls, (std::vector<std::string>{"begin", "paint 4,5", "bitmap 2 1,2 3x2 6", "bitmap 1 0,0 2x3 6",
                                                    "bitmap 0 0,0 1x1 1", "end"}));
  EXPECT_FALSE(ScriptApi::EditorScript::IsTerrainPainting());
}

TEST_F(EditorScriptMembersTest, WithoutTheEditorEveryMemberIsNeutral) {
  gEditorPresent = false;
  EVehicle* truck = Add(new EVehicle(), u"Truck");
  // With an object at the mouse, the invalid handle expected below can only come from the editor
  // not running.
  gEditorMouseObject = truck;
  Eval(pid, "Tool.ChangeTerrainMode(TERRAIN_RAISE), Tool.BeginTerrainPaint(), Tool.TerrainPaint(1, 1), "
            "Tool.EndTerrainPaint(), Tool.LoadMap(\"mod:/Maps/a.z4m\"), Tool.SetMousePrototype(nullptr)");
  EXPECT_TRUE(gEditorCalls.empty());
  // PlaceObject gets the address 1, which is no prototype, so the member has to give up before it
  // looks at it.
  const struct {
    const char* expression;
    long long result;
  } cases[] = {
      {"Tool.GetMousePrototype() == nullptr", 1},
      {"Tool.GetMouseObject().IsValid()", 0},
      {"Tool.PlaceObject((void*)1, 0, 0, 0).IsValid()", 0},
      {"Tool.IsObjectInRadius(0, 0, 0, 1000)", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(EvalInt(pid, c.expression), c.result) << c.expression;
  // No editor entries at all: the same.
  GetScriptHostServices() = ScriptHostServices();
  // Now even editorRunning is unset, so the members have to cope with empty entries as well as
  // with a "no".
  EXPECT_EQ(EvalInt(pid, "Tool.GetMouseObject().IsValid() || Tool.GetMousePrototype() != nullptr"), 0);
}

TEST_F(EditorScriptMembersTest, MouseObjectPrototypeAndMaps) {
  EXPECT_EQ(EvalInt(pid, "(long)Tool.GetMousePrototype()"), 0x1234);
  EXPECT_EQ(EvalInt(pid, "Tool.GetPrototype(\"anything\") == nullptr"), 1);
  EXPECT_EQ(EvalInt(pid, "Tool.GetMouseObject().IsValid()"), 0);
  EVehicle* truck = Add(new EVehicle(), u"Truck");
  gEditorMouseObject = truck;
  EXPECT_EQ(EvalInt(pid, "Tool.GetMouseObject().GetID()"), truck->mID);
  Eval(pid, "Tool.SetMousePrototype(Tool.GetMousePrototype()), Tool.LoadMap(\"mod:/Maps/a.z4m\"), Tool.LoadMap(nullptr)");
  // Two lines for three calls: LoadMap with a null name is dropped. The comma operator works from
  // left to right, which fixes the order.
  EXPECT_EQ(gEditorCalls, (std::vector<std::string>{"proto set", "load mod:/Maps/a.z4m"}));
  // Placing needs a prototype.
  EXPECT_EQ(EvalInt(pid, "Tool.PlaceObject(nullptr, 0, 0, 0).IsValid()"), 0);
}

// An actor filed in the scene grid over a 20 x 20 box around the point.
EVehicle* FileInGrid(EVehicle* actor, float x, float y) {
  actor->SetPositionXYZ(x, y, 0.0f);
  // For a point at (1000, 1000) the box runs from 990 to 1010 on both axes.
  actor->mBox.m_vMin = VisVector_cl(x - 10.0f, y - 10.0f, 0.0f);
  actor->mBox.m_vMax = VisVector_cl(x + 10.0f, y + 10.0f, 10.0f);
  gScene->GetSceneGrid().AddActor(actor);
  return actor;
}

TEST_F(EditorScriptMembersTest, RadiusTestsFindFiledActorsOfAnyKind) {
  EVehicle* truck = FileInGrid(Add(new EVehicle(), u"Truck"), 1000.0f, 1000.0f);
  EXPECT_EQ(EvalInt(pid, "Tool.IsObjectInRadius(1000, 1000, 0, 50)"), 1);
  EXPECT_EQ(EvalInt(pid, "Tool.IsObjectInRadius(-20000, -20000, 0, 50)"), 0);
  // A radius that is not a number finds nothing, although the truck stands right at the point.
  EXPECT_EQ(EvalInt(pid, "Tool.IsObjectInRadius(1000, 1000, 0, __builtin_nanf(\"\"))"), 0);
  // The mouse object does not count.
  gEditorMouseObject = truck;
  EXPECT_EQ(EvalInt(pid, "Tool.IsObjectInRadius(1000, 1000, 0, 50)"), 0);
  // Cleared again, so that the next 0 comes from leaving out the actor's own cells and not from
  // the rule for the mouse object.
  gEditorMouseObject = nullptr;
  // An actor's own cells do not count; another actor within the radius does.
  EXPECT_EQ(EvalInt(pid, "NearNamed(Tool, \"Truck\", 100)"), 0);
  // The van stands 40 from the truck, well within 100, and its box starts at 1030, clear of the
  // truck's edge at 1010.
  FileInGrid(Add(new EVehicle(), u"Van"), 1040.0f, 1000.0f);
  EXPECT_EQ(EvalInt(pid, "NearNamed(Tool, \"Truck\", 100)"), 1);
  EXPECT_EQ(EvalInt(pid, "NearNamed(Tool, \"Nobody\", 100)"), 0);
}

}  // namespace
