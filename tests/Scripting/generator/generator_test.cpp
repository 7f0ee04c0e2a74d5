// The member-table generator on its fixture tables: the program's virtual
// tables against the slots of the rows, the interpreter's view of the same
// classes (sizes, offsets, virtual calls both ways, static classes, nested
// records), and the tables it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Scripting/scriptinterpreter.h"
#include "tests/Scripting/generator/fixturenatives.h"
#include "tests/support/files.h"

extern const char kFixtureApiPrelude[];
// Returns the number of mismatches and hands each one's text to the callback.
int FixtureApiLayoutMismatches(void (*report)(const char* text));
const void* FixtureApiKeepAlive();

// The compiler's own clean-ups after an abandoned parse are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libclang-cpp.so\n"; }

namespace {

using namespace FixtureApi;

// Stands at file scope because the layout check takes a plain function pointer, and a lambda that
// captured a local vector could not convert to one.
std::vector<std::string> gReports;

// The expected entries follow from the Itanium C++ ABI, where a virtual destructor takes two
// entries: Shape's destructor has 0 and 1, Area 2 and Name 3. Misplaced adds its own from 4 in
// order of declaration, Second and then First, while the rows want First in 4 and Second in 5. A
// new virtual member in Shape would shift the numbers in both messages.
TEST(ScriptApiGenerator, TheVirtualSlotsOfTheRowsAreTheProgramsSaveTheMisplacedOnes) {
  ASSERT_NE(FixtureApiKeepAlive(), nullptr);
  gReports.clear();
  const int count = FixtureApiLayoutMismatches([](const char* text) { gReports.emplace_back(text); });
  ASSERT_EQ(count, 2);
  ASSERT_EQ(gReports.size(), 2u);
  EXPECT_EQ(gReports[0], "Misplaced::First() is in entry 5 of the virtual table, not 4");
  EXPECT_EQ(gReports[1], "Misplaced::Second() is in entry 4 of the virtual table, not 5");
}

// Gathers the text of the errors so that a failed expectation can print it. Nothing clears it
// between evaluations, so a message may also show errors from earlier in the same test.
class Collect : public ScriptInterpreter::Listener {
 public:
  void OnDiagnostic(const ScriptDiagnostic& d) override {
    if (d.severity == ScriptDiagnostic::Error) errors += d.Format() + "\n";
  }
  std::string errors;
};

class GeneratedPrelude : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before Start, so that errors in the prelude itself reach diag and the failure text
    // below.
    interp.SetListener(&diag);
    std::string error;
    ASSERT_TRUE(interp.Start(kFixtureApiPrelude, &error)) << error << diag.errors;
  }
  // GoogleTest runs this even when the assertion in SetUp has failed, so Shutdown is also called
  // after a Start that did not succeed.
  void TearDown() override { interp.Shutdown(); }

  // Evaluates a script expression and gives its result as a double, which holds the ints and
  // floats of these tests exactly, so callers may compare with EXPECT_EQ. An expression without a
  // value needs a comma and a 0 behind it.
  double Value(const std::string& expression) {
    ScriptValue value;
    ScriptFaultInfo fault;
    // An EXPECT and not an ASSERT, since a fatal assertion can't return from a function with a
    // result. After a failure the test goes on with whatever the value holds.
    EXPECT_TRUE(interp.Evaluate("", expression.c_str(), &value, &fault)) << expression << "\n" << diag.errors;
    return value.AsDouble();
  }
  // The expression naming a native object of the type at its address.
  template <class T>
  static std::string At(const char* type, T* object) {
    // The text must fit in 96 characters with its terminator; snprintf cuts a longer type name
    // short, and the expression would no longer parse. The object has to outlive the evaluation,
    // as only its address goes into the script.
    char text[96];
    std::snprintf(text, sizeof text, "((%s*)%p)", type, static_cast<void*>(object));
    return text;
  }
  // The assertion leaves only this helper: after a failed load the calling test still runs its
  // next line.
  void Load(const char* name, const std::string& text) {
    interp.RegisterSource(name, text.c_str(), text.size(), name, 1);
    ASSERT_TRUE(interp.LoadFile(name)) << diag.errors;
  }

  // Declared before the interpreter and so destroyed after it: the listener pointer stays valid
  // for the interpreter's whole life.
  Collect diag;
  ScriptInterpreter interp;
};

// Each pair sets the interpreter's layout, computed from the prelude's declarations, against the
// layout this test was compiled with. No native code is called here.
TEST_F(GeneratedPrelude, SizesAndOffsetsAreTheProgramsOwn) {
  EXPECT_EQ(Value("sizeof(Shape)"), sizeof(Shape));
  EXPECT_EQ(Value("sizeof(Circle)"), sizeof(Circle));
  EXPECT_EQ(Value("sizeof(Word)"), sizeof(Word));
  EXPECT_EQ(Value("sizeof(Record)"), sizeof(Record));
  EXPECT_EQ(Value("__builtin_offsetof(Record, words)"), offsetof(Record, words));
  // The null pointer is never followed, because sizeof does not evaluate its operand.
  EXPECT_EQ(Value("sizeof(((Record*)0)->words) / sizeof(Word)"), 4);
  EXPECT_EQ(Value("sizeof(Outer::Inner)"), sizeof(Outer::Inner));
  EXPECT_EQ(Value("Outer::MODE_B"), 2);
}

TEST_F(GeneratedPrelude, ScriptsCallTheProgramsVirtualMembersInTheirSlots) {
  Circle circle(4, 2.0f);
  const std::string c = At("Circle", &circle);
  // The same address under the base type, which holds because Shape is the sole base and lies at
  // offset 0. A call through it must still reach Circle's override: Area gives 3 * 2 * 2 = 12,
  // where Shape's own would give 0.
  const std::string s = At("Shape", &circle);
  EXPECT_EQ(Value(s + "->Area()"), 12.0);
  EXPECT_EQ(Value(s + "->Name()"), 104);
  EXPECT_EQ(Value(s + "->GetId()"), 4);
  // Grow returns void, so the comma expression supplies a 0 for Value to read. The effect is
  // checked on the program's side, where the radius goes from 2 to 3.
  Value("(" + c + "->Grow(1.0f), 0)");
  EXPECT_EQ(circle.radius, 3.0f);
  Value("(" + c + "->Shrink(0.5f), 0)");
  EXPECT_EQ(circle.radius, 2.5f);
  EXPECT_EQ(Value(c + "->radius"), 2.5);
  // The misplaced class: the script's First is the program's Second.
  Misplaced misplaced;
  // The script calls through entry 4, where the rows put First and the program has Second, so 2
  // comes back and not 1. This shows that the call goes by the slot and not by the name.
  EXPECT_EQ(Value(At("Misplaced", &misplaced) + "->First()"), 2);
}

// The opposite direction: an object built by the script is used through the program's own class
// declarations, so its virtual table must have the entries where compiled code looks for them.
TEST_F(GeneratedPrelude, TheProgramCallsTheScriptsOverrides) {
  Load("square.script",
       "struct Square : Circle {\n"
       "  Square() : Circle(7, 1.0f) {}\n"
       "  float Area() const override { return 42.0f; }\n"
       "  void Grow(float by_) override { radius += 10.0f * by_; }\n"
       "};\n");
  ScriptValue made;
  ScriptFaultInfo fault;
  // Converted to Shape* before void*, so that the cast back from void* below names the very type
  // that went in.
  ASSERT_TRUE(interp.Evaluate("", "(void*)static_cast<Shape*>(new Square())", &made, &fault)) << diag.errors;
  auto* shape = static_cast<Shape*>(const_cast<void*>(made.pointer));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->Area(), 42.0f);
  // The id passed through the program's Circle and Shape constructors, which the script's
  // constructor calls.
  EXPECT_EQ(shape->GetId(), 7);
  auto* circle = static_cast<Circle*>(shape);
  circle->Grow(1.0f);
  // The override adds ten times the argument, 1 + 10 * 1 = 11; the program's Grow would have given
  // 2.
  EXPECT_EQ(circle->radius, 11.0f);
  circle->Shrink(1.0f);  // not overridden: the program's own
  EXPECT_EQ(circle->radius, 10.0f);
  // Has to come before TearDown, while the interpreter that holds the script's class is still
  // running.
  delete shape;  // the script's destructor through the program's virtual table
}

TEST_F(GeneratedPrelude, StaticClassesRecordsAndNestedScopes) {
  EXPECT_EQ(Value("Calc::Twice(21)"), 42);
  EXPECT_EQ(Value("Calc::Half(3.0f)"), 1.5);
  EXPECT_EQ(Value("Calc::LIMIT"), 7);
  Outer::Inner inner{1.5f, 2.0f};
  EXPECT_EQ(Value("Outer::Sum(" + At("Outer::Inner", &inner) + ")"), 3.5);
  Record record;
  // The other two words stay 0 from the constructor, so Sum gives 0 + 0 + 5 + 6 = 11. The script
  // then reads the last word directly, which also checks the stride of the array.
  record.words[2].i = 5;
  record.words[3].i = 6;
  EXPECT_EQ(Value(At("Record", &record) + "->Sum()"), 11);
  EXPECT_EQ(Value(At("Record", &record) + "->words[3].i"), 6);
  // A record made by the script: the program's constructor zeroes every word.
  EXPECT_EQ(Value("Record().Sum()"), 0);
  // A union's members share their storage.
  EXPECT_EQ(Value("[]{ Word w; w.f = 1.0f; return w.i; }()"), 0x3f800000);
}

// ---- refusals

struct Refusal {
  const char* what;
  const char* table;
  const char* message;
};

// Writes the table to a fresh directory as t.api, runs the generator on it and hands back what it
// printed. Errors are merged into the same output file, so a message is found on whichever stream
// it was written. Messages name the table as t.api, which the line checks of the tests rely on.
int RunGenerator(const std::string& table, std::string* output) {
  TempDir dir;
  WriteFile(dir.File("t.api"), table);
  const std::string command = std::string(KV4_PYTHON) + " " + KV4_GENERATE_PY + " --header " + dir.File("h") +
                              " --prelude " + dir.File("p") + " --check " + dir.File("c") + " " + dir.File("t.api") +
                              " > " + dir.File("out") + " 2>&1";
  // The raw status of std::system, not an exit code: compare it with 0 and nothing else.
  const int status = std::system(command.c_str());
  *output = ReadFile(dir.File("out"));
  return status;
}

// B's table is passed first, yet A must be written first in both outputs, since C++ needs a
// complete base class before a class that derives from it.
TEST(ScriptApiGenerator, ADerivedClassMayComeBeforeItsBase) {
  // Tables are read in file-name order: a derived class's table may sort before its base's.
  TempDir dir;
  const char* row = "| Member | Parameters | Result | Notes |\n|---|---|---|---|\n";
  WriteFile(dir.File("b.api"), std::string("## class B : A\nNative: b.h\nFields: `int mB`\n") + row);
  WriteFile(dir.File("c.api"), std::string("## class A\nNative: a.h\nFields: `int mA`\n") + row);
  const std::string command = std::string(KV4_PYTHON) + " " + KV4_GENERATE_PY + " --header " + dir.File("h") +
                              " --prelude " + dir.File("p") + " --check " + dir.File("c") + " " + dir.File("b.api") +
                              " " + dir.File("c.api");
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string check = ReadFile(dir.File("c"));
  const size_t a = check.find("struct Layout_A {"), b = check.find("struct Layout_B : Layout_A {");
  ASSERT_NE(a, std::string::npos) << check;
  ASSERT_NE(b, std::string::npos) << check;
  EXPECT_LT(a, b) << "the base's layout first";
  const std::string header = ReadFile(dir.File("h"));
  EXPECT_LT(header.find("class A {"), header.find("class B : public A {")) << header;
}

TEST(ScriptApiGenerator, RefusesTablesItCannotLayOut) {
  const char* row = "| Member | Parameters | Result | Notes |\n|---|---|---|---|\n";
  // The destructor takes slot 0 and F slot 1, so the first new virtual member of a derived class
  // belongs in slot 2. Slots count the destructor once, unlike the entries of the compiled virtual
  // table.
  const std::string base = std::string("## class A\nNative: a.h\n") + row + "| `~A` |  | `void` | virtual |\n" +
                           "| `F` |  | `int` | virtual; slot 1 |\n\n";
  // Each case breaks one rule against that base: slot 3 leaves 2 empty, slot 1 already belongs to
  // F, and G and H can't both have 2.
  const Refusal refusals[] = {
      {"a virtual member without its slot", "| `G` |  | `int` | virtual |\n", "needs its slot"},
      {"a gap in the slots", "| `G` |  | `int` | virtual; slot 3 |\n", "do not follow on from 2"},
      {"an inherited slot under another name", "| `G` |  | `int` | virtual; slot 1 |\n", "slot 1 is F in the base"},
      {"a slot given twice", "| `G` |  | `int` | virtual; slot 2 |\n| `H` |  | `int` | virtual; slot 2 |\n",
       "slot 2 is given twice"},
  };
  for (const Refusal& r : refusals) {
    std::string output;
    // The status and the text are both checked, so a generator that fails for another reason does
    // not pass.
    EXPECT_NE(RunGenerator(base + "## class B : A\nNative: b.h\n" + row + r.table, &output), 0) << r.what;
    EXPECT_NE(output.find(r.message), std::string::npos) << r.what << ": " << output;
  }
  std::string output;
  // The heading alone is enough, as the fault lies in the name of the base and not in a row.
  EXPECT_NE(RunGenerator(std::string("## class B : Nowhere\nNative: b.h\n"), &output), 0);
  EXPECT_NE(output.find("the base Nowhere is no class of the tables"), std::string::npos) << output;
  EXPECT_NE(RunGenerator(std::string("## struct Nowhere::Inner\nNative: b.h\n"), &output), 0);
  EXPECT_NE(output.find("no scope Nowhere to hold Nowhere::Inner"), std::string::npos) << output;
  EXPECT_NE(
      RunGenerator(std::string("## static class S\nNative: s.h\n") + row + "| `F` |  | `int` | virtual; slot 1 |\n",
                   &output),
      0);
  EXPECT_NE(output.find("a static class has no virtual members"), std::string::npos) << output;
  // The fixture itself is accepted.
  EXPECT_EQ(RunGenerator(ReadFile(SourcePath("tests/Scripting/generator/fixture.api")), &output), 0) << output;
}

// The numbered form of the tables: one malformed fixture per fault, each
// refused with its file and line.
TEST(ScriptApiGenerator, RefusesMalformedNumberedTablesWithTheirLine) {
  const std::string head = "| # | Member | Parameters | Result | Notes |\n|---|---|---|---|---|\n";
  const std::string base = "## class A\nNative: a.h\nFields: `int mA`\nProps: 0x0500\nSlots: ~A, F\nTotal: 3\n\n" + head +
                           "| 1 | `A` | — | `A` | |\n| 2 | `F` | none | `int` | virtual |\n| 3 | `~A` |  | `void` | virtual |\n\n";
  struct Malformed {
    const char* what;
    std::string table;
    // The closing colon belongs to the match, so that a shorter number can't match the start of a
    // longer one.
    const char* line;  // t.api:N
    const char* message;
  };
  // Each table is the accepted base plus one faulty part. The expected line is that of the faulty
  // row or heading line: the second Enum line is 14 + 3 = 17, and a Slots: or Total: line straight
  // after Native: is 16.
  const Malformed cases[] = {
      {"a row of four cells in a table of five", base + "## class B\nNative: b.h\n" + head + "| `G` | — | `int` | |\n",
       "t.api:18:", "has 5 cells, not 4"},
      {"a gap in #", base + "## class B\nNative: b.h\n" + head + "| 1 | `G` | — | `int` | |\n| 3 | `H` | — | `int` | |\n",
       "t.api:18:", "a gap in # of B: row #2 is missing"},
      {"an overload note that disagrees",
       base + "## class B\nNative: b.h\n" + head + "| 1 | `G` | — | `int` | overload 1 of 2 |\n", "t.api:18:",
       "the note says overload 1 of 2, but this is G 1 of 1"},
      {"a default that names nothing of the tables",
       base + "## class B\nNative: b.h\n" + head + "| 1 | `G` | `int mode_ = MODE_NOWHERE` | `int` | |\n",
       "t.api:18:", "names MODE_NOWHERE"},
      {"an enumerator given twice", base + "## global\nNative: e.h\nEnum `E1`: X=1, Y=2\nEnum `E2`: Y=3\n", "t.api:17:",
       "the enumerator Y of E2 is already one of E1"},
      {"an unknown base", base + "## class B : Nowhere\nNative: b.h\n", "t.api:14:", "the base Nowhere is no class"},
      {"a Slots: entry that is not virtual",
       base + "## class B : A\nNative: b.h\nSlots: ~B, F, G\n" + head + "| 1 | `G` | — | `int` | |\n", "t.api:16:",
       "the Slots: entry G is not virtual in B"},
      {"a wrong Total:", base + "## class B\nNative: b.h\nTotal: 2\n" + head + "| 1 | `G` | — | `int` | |\n",
       "t.api:16:", "B has 1 rows, not 2"},
      {"a property word naming a member without its row",
       base + "## class B\nNative: b.h\nProps: 0x0200\n" + head + "| 1 | `G` | — | `int` | |\n", "t.api:16:",
       "says it declares a copy constructor"},
      {"an unregistered member the property word does not name",
       base + "## class B\nNative: b.h\nProps: 0x0100\nUnregistered: copy\n" + head + "| 1 | `B` | — | `B` | |\n",
       "t.api:16:", "unregistered copy member needs its bit in the property word and no row"},
      {"an unregistered member with its row",
       base + "## class B\nNative: b.h\nProps: 0x0900\nUnregistered: assignment\n" + head +
           "| 1 | `B` | — | `B` | |\n| 2 | `operator=` | `const B&` | `B&` | |\n",
       "t.api:16:", "unregistered assignment member needs its bit in the property word and no row"},
      {"an unregistered member that is no copy or assignment",
       base + "## class B\nNative: b.h\nProps: 0x0100\nUnregistered: default\n", "t.api:17:",
       "cannot read the unregistered members"},
      {"a virtual row outside the Slots: line",
       base + "## class B : A\nNative: b.h\nSlots: ~B, F\n" + head + "| 1 | `G` | — | `int` | virtual |\n", "t.api:19:",
       "B::G is virtual but stands in no slot"},
  };
  for (const Malformed& c : cases) {
    std::string output;
    EXPECT_NE(RunGenerator(c.table, &output), 0) << c.what;
    EXPECT_NE(output.find(c.line), std::string::npos) << c.what << ": " << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << c.what << ": " << output;
  }
  // The base table alone is accepted: numbered rows, "—", "none" and an empty cell for no parameters.
  std::string output;
  // Shows that the refusals above come from the appended parts and not from the base they share.
  EXPECT_EQ(RunGenerator(base, &output), 0) << output;
}

// The continued part, with row 2, is read before the part that declares the class. The rows must
// be joined across both files and put in the order of #, and Total: 2 counts them together.
TEST(ScriptApiGenerator, TheNumberedRowsOfAClassMayStandInSeveralTables) {
  TempDir dir;
  const char* head = "| # | Member | Parameters | Result | Notes |\n|---|---|---|---|---|\n";
  WriteFile(dir.File("a.api"), std::string("## class C (continued)\n") + head + "| 2 | `G` | — | `int` | |\n");
  WriteFile(dir.File("b.api"), std::string("## class C\nNative: c.h\nFields: `int mC`\nTotal: 2\n") + head +
                                   "| 1 | `F` | — | `int` | |\n");
  const std::string command = std::string(KV4_PYTHON) + " " + KV4_GENERATE_PY + " --header " + dir.File("h") +
                              " --prelude " + dir.File("p") + " --check " + dir.File("c") + " " + dir.File("a.api") +
                              " " + dir.File("b.api");
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string header = ReadFile(dir.File("h"));
  EXPECT_LT(header.find("int F();"), header.find("int G();")) << header;
}

// The natives' own defaults against the rows': equal values pass in any
// spelling, a differing or missing one is refused with the row's line and
// the header's.
TEST(ScriptApiGenerator, ANativeDefaultDifferingFromItsRowIsRefused) {
  const std::string table =
      "## global\nNative: n.h\nEnum `Bits`: BIT_A=1, BIT_B=2\n\n## class C\nNative: n.h\nFields: `int mC`\n\n"
      "| Member | Parameters | Result | Notes |\n|---|---|---|---|\n"
      "| `Draw` | `unsigned char red_ = 255, float width_ = 100.f, unsigned int bits_ = BIT_A\\|BIT_B` | `void` | |\n"
      "| `Name` | `const char* name_ = NULL` | `void` | |\n";
  struct Case {
    const char* what;
    const char* header;
    const char* message;  // empty: accepted
  };
  // In the first case 0xFF is 255, BIT_B | BIT_A is 3 in either order, and nullptr equals NULL.
  // The second changes the width alone and the third drops one default, so the message must name
  // that parameter with its line in both files. In the last, D's differing Name comes first, which
  // would mislead a search by member name alone.
  const Case cases[] = {
      {"the same values in other spellings",
       "class C {\n public:\n  void Draw(unsigned char red_ = 0xFF, float width_ = 100.0f,\n"
       "            unsigned int bits_ = BIT_B | BIT_A);\n  void Name(const char* name_ = nullptr);\n};\n",
       ""},
      {"another value", "class C {\n public:\n  void Draw(unsigned char red_ = 255, float width_ = 10.0f, unsigned int bits_ = 3);\n"
       "  void Name(const char* name_ = nullptr);\n};\n",
       "t.api:11: the default of width_ in Draw is 100.f, but n.h:3 gives 10.0f"},
      {"a default the native lacks", "class C {\n public:\n  void Draw(unsigned char red_ = 255, float width_ = 100.0f, unsigned int bits_ = 3);\n"
       "  void Name(const char* name_);\n};\n",
       "t.api:12: the default of name_ in Name is NULL, but n.h:4 gives none"},
      {"a member of another class is not compared",
       "class D {\n public:\n  void Name(const char* name_ = \"x\");\n};\nclass C {\n public:\n"
       "  void Draw(unsigned char red_ = 255, float width_ = 100.0f, unsigned int bits_ = 3);\n  void Name(const char* name_ = 0);\n};\n",
       ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir.File("t.api"), table);
    WriteFile(dir.File("n.h"), c.header);
    // Runs inside the directory with relative names, so that messages read t.api:11 and n.h:3
    // without a path in front. The root is that directory too, where the header named by the
    // Native: lines has been written.
    const std::string command = "cd " + dir.Path() + " && " + KV4_PYTHON + " " + KV4_GENERATE_PY +
                                " --header h --prelude p --check c --root . t.api > out 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = ReadFile(dir.File("out"));
    if (*c.message == 0) {
      EXPECT_EQ(status, 0) << c.what << ": " << output;
    } else {
      EXPECT_NE(status, 0) << c.what;
      EXPECT_NE(output.find(c.message), std::string::npos) << c.what << ": " << output;
    }
  }
}

}  // namespace
