/*
 * Exercises the interpreter from start to shutdown: loading files, evaluating expressions,
 * compiling hooks, looking up functions, catching faults and unloading. Most tests use a fixture
 * that starts an interpreter with a small prelude and a listener, register a text, load it and
 * then evaluate expressions in its namespace. What scripts do is seen through their results,
 * through the diagnostics the listener collects and through gRecorded, a global list that scripts
 * fill by calling a host function. Files form a sequence: unloading one also takes those loaded
 * after it, and sometimes the interpreter is rebuilt and the remaining files start afresh.
 */
#include "Scripting/scriptinterpreter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "Scripting/scriptpreludecache.h"
#include "lsansuppressions.h"

// Host functions that test scripts call; the executable exports its symbols.
static std::vector<int> gRecorded;
// C linkage keeps the symbol name plain, so the declaration in the prelude resolves to this
// function. Scripts call it from constructors and destructors to leave a trace of what ran and in
// which order.
extern "C" void kv4test_record(int value) { gRecorded.push_back(value); }
// The exception starts in host code and has to pass through script frames before it is caught.
extern "C" void kv4test_throw() { throw std::runtime_error("thrown by the host"); }

// Declared alike for the host and in the prelude.
struct HostBase {
  // The prelude repeats this class. Both must keep the same virtual methods in the same order,
  // because the host calls script overrides through this declaration and would otherwise reach the
  // wrong entry of the virtual table.
  virtual ~HostBase() {}
  virtual int Hook(int x) { return x; }
};

namespace {

// Definitions in this text must agree with the host's own above; only the functions and the class
// that the test scripts use are in it.
const char kPrelude[] = R"(
extern "C" void kv4test_record(int value);
extern "C" void kv4test_throw();
struct HostBase { virtual ~HostBase() {} virtual int Hook(int x) { return x; } };
)";

// Keeps what the interpreter reports, sorted by kind, so that tests can check messages, reloads
// and rebuilds after the fact.
class Collect : public ScriptInterpreter::Listener {
 public:
  void OnDiagnostic(const ScriptDiagnostic& d) override {
    if (d.severity == ScriptDiagnostic::Error) errors.push_back(d);
    if (d.severity == ScriptDiagnostic::Warning) warnings.push_back(d);
  }
  void OnReloadFile(const char* name, bool before) override {
    // The callback also comes with before set to false; taking only the other case keeps one entry
    // for a reloaded file.
    if (before) reloaded.push_back(name);
  }
  void OnRebuilt(const std::vector<std::string>& files) override { rebuilt.push_back(files); }
  std::vector<ScriptDiagnostic> errors;
  std::vector<ScriptDiagnostic> warnings;
  std::vector<std::string> reloaded;
  std::vector<std::vector<std::string>> rebuilt;
  // Joins the errors only. Warnings are checked through their own list.
  std::string All() const {
    std::string s;
    for (const auto& d : errors) s += d.Format() + "\n";
    return s;
  }
};

class ScriptInterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list is global and would otherwise still hold values from the test before.
    gRecorded.clear();
    interp.SetListener(&diag);
    std::string error;
    ASSERT_TRUE(interp.Start(kPrelude, &error)) << error;
  }

  // Registers the text under the name that also serves as the file name in messages, then loads
  // it. firstLine is the number given to the first line of the text.
  bool Load(const char* name, const std::string& text, int firstLine = 1) {
    interp.RegisterSource(name, text.data(), text.size(), name, firstLine);
    return interp.LoadFile(name);
  }

  // For expressions that must work. The expectation does not end the test, so after a failure the
  // caller goes on with a default value.
  ScriptValue Eval(const char* scope, const char* expr) {
    ScriptValue v;
    ScriptFaultInfo fault;
    EXPECT_TRUE(interp.Evaluate(scope, expr, &v, &fault)) << expr << "\n" << diag.All();
    return v;
  }

  // The counterpart of Eval for expressions that must fail; it hands back the fault for closer
  // checks.
  ScriptFaultInfo Fault(const char* scope, const char* expr) {
    ScriptValue v;
    ScriptFaultInfo fault;
    EXPECT_FALSE(interp.Evaluate(scope, expr, &v, &fault)) << expr;
    return fault;
  }

  // Declared before interp, so the listener is destroyed after the interpreter that reports to it.
  Collect diag;
  ScriptInterpreter interp;
};

// A call of a void function has no value to hand over; evaluating it warns
// of nothing.
TEST_F(ScriptInterpreterTest, AVoidCallIsEvaluatedWithoutAWarning) {
  ASSERT_TRUE(Load("void.script", "void Nothing() {}\n")) << diag.All();
  Eval("", "Nothing()");
  EXPECT_TRUE(diag.warnings.empty()) << diag.warnings.front().Format();
  Eval("", "1 + 2");
  EXPECT_TRUE(diag.warnings.empty());
}

TEST_F(ScriptInterpreterTest, EvaluationResultsAreTyped) {
  struct Case {
    const char* expr;
    ScriptValue::Kind kind;
    double value;
    // The value as one 32-bit word: integers keep their low bits, so -7 becomes 0xfffffff9, and
    // floating values give the bits of a float. The double 2.25 is narrowed first, which gives
    // 0x40100000.
    uint32_t word;
  };
  const Case cases[] = {
      {"1+2", ScriptValue::Int, 3.0, 3},
      {"-7", ScriptValue::Int, -7.0, 0xfffffff9u},
      {"0.5f", ScriptValue::Float, 0.5, 0x3f000000u},
      {"2.25", ScriptValue::Double, 2.25, 0x40100000u},
      {"true", ScriptValue::Bool, 1.0, 1},
      {"3 > 4", ScriptValue::Bool, 0.0, 0},
      {"'a'", ScriptValue::Char, 97.0, 97},
      {"4000000000u", ScriptValue::UnsignedInt, 4000000000.0, 4000000000u},
      {"(void)0", ScriptValue::Void, 0.0, 0},
      {"nullptr", ScriptValue::Pointer, 0.0, 0},
  };
  for (const Case& c : cases) {
    ScriptValue v = Eval("", c.expr);
    EXPECT_EQ(v.kind, c.kind) << c.expr;
    EXPECT_DOUBLE_EQ(v.AsDouble(), c.value) << c.expr;
    EXPECT_EQ(v.AsWord(), c.word) << c.expr;
  }
  ScriptValue text = Eval("", "\"abc\"");
  EXPECT_EQ(text.kind, ScriptValue::Text);
  // Text comes back as a pointer to the characters, not as a copy in the ScriptValue.
  EXPECT_STREQ(static_cast<const char*>(text.pointer), "abc");
}

TEST_F(ScriptInterpreterTest, VoidCallsRunAndEvaluationsAreCachedByText) {
  ASSERT_TRUE(Load("counter", "namespace A { int counter = 0; void Bump() { ++counter; } }")) << diag.All();
  // Taken as a difference, so evaluations cached before this point do not matter.
  int before = interp.EvaluationCacheSize();
  EXPECT_EQ(Eval("A", "Bump()").kind, ScriptValue::Void);
  EXPECT_EQ(Eval("A", "Bump();").kind, ScriptValue::Void);  // a trailing semicolon is the same text
  // Both calls ran, although the second found its code in the cache: what is kept is the compiled
  // expression, not its result.
  EXPECT_EQ(Eval("A", "counter").integer, 2);
  EXPECT_EQ(Eval("", "A::counter").integer, 2);
  // Four evaluations make three entries. The two spellings of Bump share one, while counter in A
  // and A::counter in the outer scope differ in text and scope.
  EXPECT_EQ(interp.EvaluationCacheSize(), before + 3);
}

TEST_F(ScriptInterpreterTest, TwoFilesDefineTheSameNamesSideBySide) {
  ASSERT_TRUE(Load("a", "namespace _a1 { int Value() { return 1; } struct Obj : HostBase { int Hook(int x) override { return x + 1; } } obj; }"));
  ASSERT_TRUE(Load("b", "namespace _b2 { int Value() { return 2; } struct Obj : HostBase { int Hook(int x) override { return x + 2; } } obj; }"));
  EXPECT_EQ(Eval("_a1", "Value()").integer, 1);
  EXPECT_EQ(Eval("_b2", "Value()").integer, 2);
  // The host calls script overrides of its own virtual methods directly.
  auto* a = static_cast<HostBase*>(const_cast<void*>(Eval("", "(const void*)static_cast<HostBase*>(&_a1::obj)").pointer));
  // The conversion to HostBase happens inside the script, where the class is known, so the untyped
  // pointer already addresses the base part and can be cast back here.
  auto* b = static_cast<HostBase*>(const_cast<void*>(Eval("", "(const void*)static_cast<HostBase*>(&_b2::obj)").pointer));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Hook(10), 11);
  EXPECT_EQ(b->Hook(10), 12);
}

TEST_F(ScriptInterpreterTest, ErrorsNameFileAndLineAndTheRuntimeGoesOn) {
  struct Case {
    const char* text;
    // The number of the text's first line. With 0, a header line in front is not counted: in the
    // s3 case the faulty third line is reported as 2.
    int firstLine;
    int line;
    const char* words;
  };
  const Case cases[] = {
      {"namespace s1 {\nint f() { return 3 }\n}", 1, 2, "expected ';'"},
      {"namespace s2 {\nvoid g() {\n  int* p = 3.5;\n}\n}", 1, 3, "cannot initialize"},
      {"namespace s3 { const int PROCESS_ID=1;\nint x = 1;\nint y = undeclared_name; }", 0, 2, "undeclared"},
      // The parser would never return from input that ends inside a bracket.
      {"namespace s4 {\n void h() {\n  int a[] = { (1) };\n  /* { */ const char* s = \"(\";", 1, 1, "'{' is not closed"},
      {"#line 10\nint f(int a,\n", 1, 10, "'(' is not closed"},
      // Crossed or stray brackets would take the parser out of the file's scope.
      {"namespace s5 {\nvoid h() {\n  int v = ( { 1 );\n}\n}", 1, 3, "')' does not match the '{' of line 3"},
      {"namespace s6 {\nint a[2] = { 1, 2 ];\n}", 1, 2, "']' does not match the '{' of line 2"},
      {"namespace s7 {\n}\n}\n", 1, 3, "'}' closes no bracket"},
  };
  // One interpreter takes the bad inputs in turn, which also shows that one failure does not spoil
  // the next load.
  for (const Case& c : cases) {
    // Leftovers from the previous case would make errors[0] the wrong message.
    diag.errors.clear();
    EXPECT_FALSE(Load("bad.script", c.text, c.firstLine)) << c.text;
    ASSERT_FALSE(diag.errors.empty()) << c.text;
    EXPECT_EQ(diag.errors[0].file, "bad.script") << c.text;
    EXPECT_EQ(diag.errors[0].line, c.line) << c.text;
    EXPECT_NE(diag.errors[0].message.find(c.words), std::string::npos) << diag.All();
    EXPECT_FALSE(interp.IsLoaded("bad.script"));
    // Unloaded names, also extern "C" ones, can be defined again.
    EXPECT_TRUE(Load("good", "namespace g { int Twice(int x) { return 2 * x; } }\n"
                             "extern \"C\" int kv4test_after_error() { return 42; }")) << diag.All();
    // The function has C linkage and so one name for the whole program. It can be defined again in
    // the next round only because the file is unloaded below.
    EXPECT_EQ(Eval("", "kv4test_after_error()").integer, 42);
    EXPECT_EQ(Eval("g", "Twice(4)").integer, 8);
    interp.UnloadFile("good");
  }
}

TEST_F(ScriptInterpreterTest, InputsThatReopenANamespaceMayFailOrGo) {
  ASSERT_TRUE(Load("a", "namespace na { int x = 3; void F(int) {} }"));
  // A failed evaluation inside the namespace.
  ScriptValue v;
  ScriptFaultInfo fault;
  // F needs an int, so this does not compile; the half-processed input must not take the namespace
  // na with it.
  EXPECT_FALSE(interp.Evaluate("na", "F()", &v, &fault));
  EXPECT_EQ(Eval("na", "x").integer, 3);
  // A later file, then a hook compiled into the first file's namespace; the
  // hook's input goes when the later file is unloaded.
  ASSERT_TRUE(Load("b", "namespace nb { int y = 4; }"));
  // The function has C linkage, so its name must not meet that of another hook.
  std::string sym = interp.UniqueSymbol("hook");
  ScriptCode hook =
      interp.Compile(("namespace na { extern \"C\" int " + sym + "() { return x; } }").c_str(), sym.c_str(), "h");
  ASSERT_TRUE(hook);
  // The hook was compiled after b was loaded and therefore goes with it, although its code belongs
  // to the namespace of a.
  ASSERT_TRUE(interp.UnloadFile("b"));
  EXPECT_FALSE(interp.IsLive(hook));
  EXPECT_TRUE(interp.FindFunction("na", "F"));
  EXPECT_EQ(Eval("na", "x + 1").integer, 4);
  EXPECT_EQ(Eval("", "na::x").integer, 3);
}

TEST_F(ScriptInterpreterTest, MissingSymbolsAreFoundBeforeAnythingRuns) {
  // The comma operator would record 1 before the missing function is called, so an empty list
  // shows that symbols are resolved before initialisers run.
  EXPECT_FALSE(Load("m", "namespace m { int NotDefinedAnywhere(int); int v = (kv4test_record(1), NotDefinedAnywhere(2)); }"));
  ASSERT_FALSE(diag.errors.empty());
  EXPECT_NE(diag.All().find("undefined symbol: m::NotDefinedAnywhere(int)"), std::string::npos) << diag.All();
  EXPECT_TRUE(gRecorded.empty());  // the constructor never ran
  EXPECT_FALSE(interp.IsLoaded("m"));
  EXPECT_TRUE(Load("m2", "namespace m2 { int Defined(int x) { return x; } }"));
}

TEST_F(ScriptInterpreterTest, UnloadTakesTheFileAndEveryLaterFile) {
  const char* names[] = {"f1", "f2", "f3"};
  // File i defines namespace n1, n2 or n3 with an object whose destructor records that number.
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i + 1);
    std::string text = "namespace n" + n + " { struct D { ~D() { kv4test_record(" + n + "); } } d; int Id() { return " +
                       n + "; } }";
    ASSERT_TRUE(Load(names[i], text)) << diag.All();
  }
  ScriptFunctionInfo info;
  EXPECT_TRUE(interp.FindFunction("n3", "Id", &info));
  // Kept to see it change: holders of looked-up code can compare generations to notice an unload.
  uint64_t generation = interp.Generation();
  EXPECT_TRUE(interp.UnloadFile("f2"));
  EXPECT_EQ(gRecorded, (std::vector<int>{3, 2}));  // destructors of the later file first
  EXPECT_TRUE(interp.IsLoaded("f1"));
  EXPECT_FALSE(interp.IsLoaded("f2"));
  EXPECT_FALSE(interp.IsLoaded("f3"));
  EXPECT_NE(interp.Generation(), generation);
  EXPECT_FALSE(interp.FindFunction("n3", "Id"));
  EXPECT_EQ(Eval("n1", "Id()").integer, 1);
  // Already gone together with f2, so there is nothing left to unload.
  EXPECT_FALSE(interp.UnloadFile("f3"));
  // Plain code like this is taken back in place; the interpreter itself stays.
  EXPECT_EQ(interp.RebuildCount(), 0);
  // The names can be loaded again.
  ASSERT_TRUE(Load("f2", "namespace n2 { int Id() { return 22; } }")) << diag.All();
  EXPECT_EQ(Eval("n2", "Id()").integer, 22);
  interp.Shutdown();
  // Shutdown adds just the 1 of the first file, since the new f2 has no object with a destructor.
  EXPECT_EQ(gRecorded, (std::vector<int>{3, 2, 1}));
}

// Shows the costlier way of unloading: a file that used a template is removed by rebuilding the
// interpreter and loading the remaining files again.
TEST_F(ScriptInterpreterTest, UnloadingTemplatesRebuildsAndReloadsTheRest) {
  ASSERT_TRUE(Load("plain", "namespace p { struct C { C() { kv4test_record(10); } ~C() { kv4test_record(11); } } c; int V() { return 5; } }"));
  ASSERT_TRUE(Load("tmpl", "namespace t { struct K { template <class T> T Twice(T a) { return a * 2; } }; int W() { return K().Twice(21); } }"));
  // Calls the instantiated template, 21 * 2 = 42, so there is code of it to get rid of.
  EXPECT_EQ(Eval("t", "W()").integer, 42);
  ASSERT_TRUE(interp.UnloadFile("tmpl"));
  EXPECT_EQ(interp.RebuildCount(), 1);
  EXPECT_EQ(diag.reloaded, (std::vector<std::string>{"plain"}));
  // 10 from the first load, 11 when the old interpreter goes, 10 from the reload.
  EXPECT_EQ(gRecorded, (std::vector<int>{10, 11, 10}));  // destroyed and built again
  EXPECT_TRUE(interp.IsLoaded("plain"));
  EXPECT_FALSE(interp.IsLoaded("tmpl"));
  EXPECT_EQ(Eval("p", "V()").integer, 5);
  // Defining the same template again is safe now.
  ASSERT_TRUE(Load("tmpl", "namespace t { struct K { template <class T> T Twice(T a) { return a * 3; } }; int W() { return K().Twice(21); } }"));
  // 21 * 3 = 63; a leftover of the first instantiation would still give 42.
  EXPECT_EQ(Eval("t", "W()").integer, 63);
}

TEST_F(ScriptInterpreterTest, FaultsEndTheCallAndNameTheFunction) {
  ASSERT_TRUE(Load("faulty.script", R"(namespace fz {
int Null(int* p) { return *p; }
int Late(int* p)
{
  int sum = 0;
  for (int i = 0; i < 3; ++i)
    sum += i;
  return sum + *p;
}
int Divide(int a, int b) { return a / b; }
int Deep(int n) { volatile char pad[512]; pad[0] = (char)n; return Deep(n + 1) + pad[0]; }
void Forever() { for (volatile int i = 0; ; ++i) {} }
void Throw() { throw 7; }
void HostThrow() { kv4test_throw(); }
})")) << diag.All();
  ScriptFaultInfo f = Fault("fz", "Null(nullptr)");
  EXPECT_EQ(f.fault, ScriptFault::NullAccess);
  std::string where = interp.DescribeAddress(f.instruction);
  EXPECT_NE(where.find("fz::Null(int*)"), std::string::npos) << where;
  EXPECT_NE(where.find("faulty.script:2"), std::string::npos) << where;
  EXPECT_NE(diag.All().find("null pointer access in fz::Null"), std::string::npos) << diag.All();
  // The faulting line, not the function's first.
  where = interp.DescribeAddress(Fault("fz", "Late(nullptr)").instruction);
  EXPECT_NE(where.find("fz::Late(int*) (faulty.script:8)"), std::string::npos) << where;

  EXPECT_EQ(Fault("fz", "Divide(1, 0)").fault, ScriptFault::DivisionByZero);
  // The volatile array and the addition after the recursive call keep a frame on the stack for
  // each level, so the recursion cannot be turned into a loop.
  EXPECT_EQ(Fault("fz", "Deep(0)").fault, ScriptFault::StackOverflow);
  EXPECT_EQ(Fault("fz", "Throw()").fault, ScriptFault::Exception);
  ScriptFaultInfo host = Fault("fz", "HostThrow()");
  EXPECT_EQ(host.fault, ScriptFault::Exception);
  EXPECT_EQ(host.what, "thrown by the host");
  // The limit is shared by the whole program, so it is remembered here and put back after the
  // endless loop has been stopped.
  int limit = ScriptGuard::GetTimeLimit();
  ScriptGuard::SetTimeLimit(100);
  EXPECT_EQ(Fault("fz", "Forever()").fault, ScriptFault::Timeout);
  ScriptGuard::SetTimeLimit(limit);
  // Still usable, also the same calls that faulted.
  EXPECT_EQ(Eval("fz", "Divide(6, 3)").integer, 2);
  // A fault leaves the cached expression usable: repeating it reports the same fault again.
  EXPECT_EQ(Fault("fz", "Null(nullptr)").fault, ScriptFault::NullAccess);
}

TEST_F(ScriptInterpreterTest, AFaultInAGlobalConstructorRefusesTheFile) {
  // The globals are built in order: p is null, r records 1, then v reads through p and faults. r
  // is destroyed again, which records 2.
  EXPECT_FALSE(Load("ctor", "namespace c { int* p = nullptr; struct R { R() { kv4test_record(1); } ~R() { kv4test_record(2); } } r; int v = *p; }"));
  EXPECT_NE(diag.All().find("fault while loading: null pointer access"), std::string::npos) << diag.All();
  EXPECT_EQ(gRecorded, (std::vector<int>{1, 2}));  // what was built is destroyed
  EXPECT_FALSE(interp.IsLoaded("ctor"));
  EXPECT_FALSE(interp.FindFunction("", "c"));
  // The refused file leaves nothing behind that would keep a later one from loading.
  EXPECT_TRUE(Load("after", "namespace c2 { int v = 3; }"));
  EXPECT_EQ(Eval("c2", "v").integer, 3);
}

TEST_F(ScriptInterpreterTest, LookupsFindFunctionsAndMethodsWithTheirShape) {
  ASSERT_TRUE(Load("look.script", R"(namespace lk {
void OnLoad() {}
struct Base { int OnThink() { return 1; } };
struct CLASS_Obj : Base {
  void OnPlaceObject(float x, float y, float z) {}
};
CLASS_Obj Obj;
})")) << diag.All();
  ScriptFunctionInfo info;
  ASSERT_TRUE(interp.FindFunction("lk", "OnLoad", &info));
  EXPECT_TRUE(info.returnsVoid);
  // OnLoad follows the line that opens the namespace, which has number 1.
  EXPECT_EQ(info.line, 2);
  EXPECT_EQ(info.file, "look.script");
  EXPECT_FALSE(interp.FindFunction("lk", "OnUnload"));
  // An unknown scope is an ordinary miss, not an error.
  EXPECT_FALSE(interp.FindFunction("nowhere", "OnLoad"));
  ASSERT_TRUE(interp.FindMethod("lk::CLASS_Obj", "OnPlaceObject", &info));
  EXPECT_TRUE(info.returnsVoid);
  EXPECT_EQ(info.parameters, 3);
  // The method is declared in Base, yet the lookup starts from the derived class.
  ASSERT_TRUE(interp.FindMethod("lk::CLASS_Obj", "OnThink", &info));  // inherited
  EXPECT_FALSE(info.returnsVoid);
  EXPECT_FALSE(interp.FindMethod("lk::CLASS_Obj", "OnFloorClicked"));
  EXPECT_FALSE(interp.FindMethod("lk::Missing", "OnThink"));
}

// Looking up a name that no code used yet finds nothing and leaves the
// compiler's identifiers alone: code loaded afterwards declares it and is
// found under it.
TEST_F(ScriptInterpreterTest, NamesNoCodeUsedYetAreFoundOnceCodeDeclaresThem) {
  ASSERT_TRUE(Load("first.script", "namespace fr { struct S {}; }")) << diag.All();
  // The misses cover a function, a method, a class and a scope, because each part of a name may be
  // unknown.
  EXPECT_FALSE(interp.FindFunction("fr", "NotYetSeenFunction"));
  EXPECT_FALSE(interp.FindMethod("fr::S", "NotYetSeenMethod"));
  EXPECT_FALSE(interp.FindMethod("fr::NotYetSeenClass", "NotYetSeenMethod"));
  EXPECT_FALSE(interp.FindFunction("NotYetSeenScope", "NotYetSeenFunction"));
  // Enough names for several blocks of the compiler's identifier memory.
  for (int i = 0; i < 400; ++i)
    EXPECT_FALSE(interp.FindFunction("fr", ("NotYetSeenAtAll" + std::to_string(i)).c_str()));
  ASSERT_TRUE(Load("second.script", R"(namespace fr {
void NotYetSeenFunction() {}
struct NotYetSeenClass { int NotYetSeenMethod() { return 2; } };
int NotYetSeenAtAll7(int aFreshParameter) { return aFreshParameter; }
})")) << diag.All();
  // One of the 400 names that the loop above looked up in vain.
  EXPECT_TRUE(interp.FindFunction("fr", "NotYetSeenAtAll7"));
  ScriptFunctionInfo info;
  ASSERT_TRUE(interp.FindFunction("fr", "NotYetSeenFunction", &info));
  EXPECT_EQ(info.file, "second.script");
  ASSERT_TRUE(interp.FindMethod("fr::NotYetSeenClass", "NotYetSeenMethod", &info));
  EXPECT_FALSE(info.returnsVoid);
  // The name is known by now, but through another class; S itself still has no such method.
  EXPECT_FALSE(interp.FindMethod("fr::S", "NotYetSeenMethod"));
}

TEST_F(ScriptInterpreterTest, CompiledCodeLivesWhileItsInputIsLoaded) {
  ASSERT_TRUE(Load("base", "namespace cb { int Seven() { return 7; } }"));
  std::string sym = interp.UniqueSymbol("hook");
  // The hook reopens the namespace of the file, so Seven is found without a qualifier.
  ScriptCode code = interp.Compile(("namespace cb { extern \"C\" int " + sym + "() { return Seven(); } }").c_str(),
                                   sym.c_str(), "hook");
  ASSERT_TRUE(code) << diag.All();
  // The address is untyped; the cast must repeat the signature of the compiled source, here no
  // parameters and an int.
  EXPECT_EQ(reinterpret_cast<int (*)()>(code.address)(), 7);
  EXPECT_TRUE(interp.IsLive(code));
  interp.UnloadFile("base");
  // After this point the address must not be called any more, which is what IsLive is there to
  // tell.
  EXPECT_FALSE(interp.IsLive(code));
  EXPECT_FALSE(interp.Compile("int broken(", "broken", "hook"));
}

TEST_F(ScriptInterpreterTest, ManyErrorsAreCutAndARunawayParserIsReplaced) {
  ASSERT_TRUE(Load("kept", "namespace kp { int state = 1; int V() { return 9; } }"));
  // Changes the state away from its initial 1, so that a fresh load of the file can be told from
  // an untouched one.
  EXPECT_EQ(Eval("kp", "state = 7").integer, 7);
  std::string bad = "namespace many {\n";
  // Thirty lines with one undeclared name each, more than the number of errors shown for one
  // input.
  for (int i = 0; i < 30; ++i) bad += "int v" + std::to_string(i) + " = missing" + std::to_string(i) + ";\n";
  bad += "}\n";
  EXPECT_FALSE(Load("many", bad));
  // Twenty errors and the closing notice that the rest is left out.
  ASSERT_EQ(diag.errors.size(), 21u) << diag.All();
  EXPECT_EQ(diag.errors.back().message, "more errors in this input are not shown");
  // Cutting the list is harmless to the interpreter; only the far longer input below forces a
  // replacement.
  EXPECT_EQ(interp.RebuildCount(), 0);
  // A parser that never stops reporting errors is stopped and replaced.
  diag.errors.clear();
  std::string endless = "namespace endless {\n";
  // 1100 errors in one input make the interpreter give up on the parser instead of waiting for its
  // end.
  for (int i = 0; i < 1100; ++i) endless += "int w" + std::to_string(i) + " = nothing" + std::to_string(i) + ";\n";
  endless += "}\n";
  EXPECT_FALSE(Load("endless", endless));
  EXPECT_NE(diag.All().find("the interpreter failed on this input (it does not finish parsing)"), std::string::npos)
      << diag.All();
  EXPECT_EQ(interp.RebuildCount(), 1);
  EXPECT_TRUE(interp.IsLoaded("kept"));
  EXPECT_FALSE(interp.IsLoaded("endless"));
  EXPECT_EQ(Eval("kp", "V()").integer, 9);
  // The kept file was loaded afresh: its state is the initial one, and the
  // listener was told which files that happened to.
  EXPECT_EQ(Eval("kp", "state").integer, 1);
  EXPECT_EQ(diag.rebuilt, (std::vector<std::vector<std::string>>{{"kept"}}));
}

// The brackets of an expression are checked before it is compiled. An unbalanced one gives a
// single message and, unlike a runaway parser, no rebuild, so the state of loaded files survives.
TEST_F(ScriptInterpreterTest, BracketFaultsOfEvaluationsNeverReachTheParser) {
  ASSERT_TRUE(Load("kept", "namespace kb { int state = 1; }"));
  // A rebuild would load the file again and set this back to 1; the last line of the test still
  // expects 4.
  EXPECT_EQ(Eval("kb", "state = 4").integer, 4);
  struct Case {
    const char* expression;
    const char* message;
  };
  const Case cases[] = {
      {"{", "'{' is not closed before the end of the script"},
      {"(1 + 2", "'(' is not closed before the end of the script"},
      {"state )", "')' closes no bracket"},
      {"( { state )", "')' does not match the '{' of line 1"},
      {"state; } int Escaped() { return 0;", "'}' closes no bracket"},
  };
  for (const Case& c : cases) {
    diag.errors.clear();
    ScriptValue v;
    ScriptFaultInfo fault;
    EXPECT_FALSE(interp.Evaluate("kb", c.expression, &v, &fault)) << c.expression;
    // Exactly one error: had the parser seen the text as well, it would have added its own.
    ASSERT_EQ(diag.errors.size(), 1u) << c.expression << "\n" << diag.All();
    EXPECT_EQ(diag.errors[0].Format(), std::string("eval:1: error: ") + c.message);
  }
  // Brackets in literals and comments do not count.
  EXPECT_EQ(Eval("kb", "sizeof(\"(\") + sizeof('{') /* ) */").integer, 3);
  EXPECT_EQ(interp.RebuildCount(), 0);
  EXPECT_EQ(Eval("kb", "state").integer, 4);
}

TEST(ScriptInterpreterStart, ABadPreludeIsReported) {
  ScriptInterpreter interp;
  Collect diag;
  interp.SetListener(&diag);
  std::string error;
  // The brace is left open, so the text cannot be compiled.
  EXPECT_FALSE(interp.Start("struct Broken {", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(interp.IsStarted());
  // Without a successful start a load is refused instead of working on missing state.
  EXPECT_FALSE(interp.LoadFile("anything"));
}

// A prelude serves every start alike, compiled once (declarations alone) or
// parsed (one with definitions): its macros, enumerators, host functions,
// inline members and virtual classes, and a script's error still names the
// script's own line. A prelude that does not compile is reported with its
// line at every start.
TEST(ScriptInterpreterStart, APreludeStartsAlikeEveryTimeAndABadOneIsReportedEveryTime) {
  // Only declarations, a macro and constants, which is the kind of prelude that can be compiled
  // ahead. The other one adds a class with virtual methods and an inline function with a body.
  const std::string declarations =
      "#define PRELUDE_LIMIT 41\n"
      "extern \"C\" void kv4test_record(int value);\n"
      "enum PreludeColour { PRELUDE_RED = 3 };\n"
      "struct PreludeShape { static constexpr int SIDES = 4; int Area() const; };\n";
  const std::string definitions =
      declarations +
      "struct Counted { virtual ~Counted() {} virtual int Next(int x) const { return x + 1; } };\n"
      "inline int Limit() { return PRELUDE_LIMIT + 1; }\n";
  // The prelude is held by reference, so the two strings above must outlive the table. The
  // expected numbers are 41 + 3 + 4 = 48 and, with Limit() giving 42 and the override adding 2, 44
  // + 3 = 47. Reaching the base method instead would give 46.
  const struct {
    const std::string& prelude;
    const char* text;
    int recorded;
  } cases[] = {
      {declarations, "namespace pc { void Go() { kv4test_record(PRELUDE_LIMIT + PRELUDE_RED + PreludeShape::SIDES); } }\n",
       48},
      {definitions,
       "namespace pc { struct Deeper : Counted { int Next(int x) const override { return x + 2; } };\n"
       "void Go() { Deeper d; const Counted& c = d; kv4test_record(c.Next(Limit()) + PRELUDE_RED); } }\n",
       47},
  };
  EXPECT_FALSE(PrecompiledScriptPrelude(declarations).empty()) << "compiled";
  // An empty result means that there is no compiled form and the text is parsed at the start.
  EXPECT_TRUE(PrecompiledScriptPrelude(definitions).empty()) << "parsed as text";
  for (const auto& c : cases)
    for (int start = 0; start < 3; ++start) {
      // These tests have no fixture, so the list is cleared by hand before each start.
      gRecorded.clear();
      ScriptInterpreter interp;
      Collect diag;
      interp.SetListener(&diag);
      std::string error;
      ASSERT_TRUE(interp.Start(c.prelude.c_str(), &error)) << error;
      interp.RegisterSource("pc.script", c.text, std::strlen(c.text), "pc.script", 1);
      ASSERT_TRUE(interp.LoadFile("pc.script")) << diag.All();
      ScriptValue v;
      ScriptFaultInfo fault;
      ASSERT_TRUE(interp.Evaluate("pc", "Go()", &v, &fault)) << diag.All();
      EXPECT_EQ(gRecorded, std::vector<int>{c.recorded}) << "start " << start;
      const char wrong[] = "namespace pw {\nint F() { return PRELUDE_RED(1); } }\n";
      // One less than the array size, to leave out the terminating zero.
      interp.RegisterSource("pw.script", wrong, sizeof(wrong) - 1, "pw.script", 1);
      EXPECT_FALSE(interp.LoadFile("pw.script"));
      ASSERT_FALSE(diag.errors.empty());
      EXPECT_EQ(diag.errors[0].file, "pw.script");
      EXPECT_EQ(diag.errors[0].line, 2) << diag.All();
      // diag is declared after interp and destroyed before it, so the interpreter is ended here
      // while its listener still exists.
      interp.Shutdown();
    }
  // The second round shows that the failure is reported in full again and not only the first time.
  for (int start = 0; start < 2; ++start) {
    ScriptInterpreter interp;
    Collect diag;
    interp.SetListener(&diag);
    std::string error;
    EXPECT_FALSE(interp.Start("struct Fine {};\nstruct Broken { int x = missing; };\n", &error));
    EXPECT_NE(error.find("script prelude"), std::string::npos) << error;
    ASSERT_FALSE(diag.errors.empty()) << "start " << start;
    EXPECT_EQ(diag.errors[0].file, "prelude");
    EXPECT_EQ(diag.errors[0].line, 2);
    EXPECT_NE(diag.errors[0].message.find("missing"), std::string::npos) << diag.All();
  }
}

}  // namespace
