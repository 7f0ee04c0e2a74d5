/*
 * Checks how typed calls from the program reach the methods of a script's global object, and what
 * comes back when a call succeeds, faults or has no target. The fixture starts an interpreter and
 * loads one script; a test then prepares a ScriptHook with the signature it wants and calls it
 * through Call, which reports success and fills a result, or through Invoke, which returns the
 * value directly. A hook can be called once Prepare has succeeded and until its script is
 * unloaded.
 */
#include "Scripting/scripthook.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class Errors : public ScriptInterpreter::Listener {
 public:
  void OnDiagnostic(const ScriptDiagnostic& d) override {
    if (d.severity == ScriptDiagnostic::Error) text += d.Format() + "\n";
  }
  std::string text;
};

class ScriptHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    interp.SetListener(&errors);
    std::string error;
    ASSERT_TRUE(interp.Start("", &error)) << error;
    const char* script = R"(namespace _tool1 {
struct CLASS_Tool {
  int placed = 0;
  int OnPlaceObject(float x, float y, float z) { placed = (int)(x + 10 * y + 100 * z); return placed; }
  void OnObjectPlaced() { ++placed; }
  float Rating() { return 0.5f; }
  double Precise() { return 2.25; }
  bool Check(int childID) { return childID == 7; }
  int Length(const char* text) { return __builtin_strlen(text); }
  int Crash(int* p) { return *p; }
};
CLASS_Tool Tool;
})";
    interp.RegisterSource("tool", script, std::strlen(script), "tool.script", 1);
    ASSERT_TRUE(interp.LoadFile("tool")) << errors.text;
  }

  template <class Sig>
  bool Prepare(ScriptHook<Sig>& hook, const char* method) {
    return hook.Prepare(&interp, "_tool1", "CLASS_Tool", "Tool", method);
  }

  Errors errors;
  ScriptInterpreter interp;
};

TEST_F(ScriptHookTest, TypedCallsPassValuesAndResults) {
  ScriptHook<int(float, float, float)> place;
  ASSERT_TRUE(Prepare(place, "OnPlaceObject")) << errors.text;
  int result = 0;
  ScriptFaultInfo fault;
  EXPECT_TRUE(place.Call(&result, &fault, 1.0f, 2.0f, 3.0f));
  // 1 + 10 * 2 + 100 * 3 = 321, so arguments passed in another order would give another number.
  EXPECT_EQ(result, 321);

  // A void method called by a hook with a result gives the default.
  ScriptHook<int()> placed;
  ASSERT_TRUE(Prepare(placed, "OnObjectPlaced")) << errors.text;
  // 99 is neither the default nor an earlier result, so the 0 below shows that Call wrote it.
  result = 99;
  EXPECT_TRUE(placed.Call(&result, &fault));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(place.IsDirect());
  // The method returns void but the hook's signature says int, so this hook is not direct; place
  // matches its method exactly.
  EXPECT_FALSE(placed.IsDirect());
  EXPECT_EQ(place.Invoke(0.0f, 0.0f, 0.0f), 0);

  ScriptHook<float()> rating;
  ASSERT_TRUE(Prepare(rating, "Rating"));
  float f = 0;
  EXPECT_TRUE(rating.Call(&f, &fault));
  EXPECT_EQ(f, 0.5f);
  ScriptHook<float()> precise;
  ASSERT_TRUE(Prepare(precise, "Precise"));
  EXPECT_EQ(precise.Invoke(), 2.25f);
  ScriptHook<bool(int)> check;
  ASSERT_TRUE(Prepare(check, "Check"));
  EXPECT_TRUE(check.Invoke(7));
  EXPECT_FALSE(check.Invoke(8));
  // The calls work on the global object itself.
  EXPECT_TRUE(place.Call(&result, &fault, 5.0f, 0.0f, 0.0f));
  // Read by evaluation instead of through a hook: the call above stored 5 + 0 + 0 in the object.
  ScriptValue v;
  ASSERT_TRUE(interp.Evaluate("_tool1", "Tool.placed", &v, &fault));
  EXPECT_EQ(v.integer, 5);
}

TEST_F(ScriptHookTest, TextArgumentsAreValuesNotCode) {
  ScriptHook<int(const char*)> length;
  ASSERT_TRUE(Prepare(length, "Length"));
  // Pasted into source text, the quotes would end the literal and the rest would be code; an
  // unchanged length shows that the text arrived as data.
  const char* hostile = "\"); System::Execute(\"quit\"); (\"";
  int result = 0;
  EXPECT_TRUE(length.Call(&result, nullptr, hostile));
  EXPECT_EQ(result, static_cast<int>(std::strlen(hostile)));
}

TEST_F(ScriptHookTest, MissingMethodsAreNeverCalled) {
  ScriptHook<int(float, float, float)> clicked;
  EXPECT_FALSE(Prepare(clicked, "OnFloorClicked"));
  EXPECT_FALSE(clicked.Exists());
  // Must survive, because a Call that fails leaves the result alone.
  int result = 42;
  EXPECT_FALSE(clicked.Call(&result, nullptr, 1.0f, 2.0f, 3.0f));
  EXPECT_EQ(result, 42);
  EXPECT_TRUE(errors.text.empty()) << errors.text;
}

TEST_F(ScriptHookTest, FaultsAndUnloadedCode) {
  ScriptHook<int(int*)> crash;
  ASSERT_TRUE(Prepare(crash, "Crash"));
  int result = 5;
  ScriptFaultInfo fault;
  EXPECT_FALSE(crash.Call(&result, &fault, nullptr));
  EXPECT_EQ(fault.fault, ScriptFault::NullAccess);
  EXPECT_NE(interp.DescribeAddress(fault.instruction).find("CLASS_Tool::Crash"), std::string::npos);
  EXPECT_EQ(result, 5);

  ScriptHook<bool(int)> check;
  ASSERT_TRUE(Prepare(check, "Check"));
  interp.UnloadFile("tool");
  EXPECT_FALSE(check.Ready());
  EXPECT_FALSE(check.Call(nullptr, nullptr, 7));
}

}  // namespace
