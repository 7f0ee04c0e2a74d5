// The interpreter's code cache: compiled code kept in a folder between runs,
// taken when it matches, compiled again when stale or damaged.
#include "Scripting/scriptcodecache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Scripting/scriptinterpreter.h"
#include "Scripting/scriptpreludecache.h"
#include "lsansuppressions.h"

// Runs the interpreter against a code cache in a temporary folder and checks what is taken from
// it, what is compiled again and what is reported. Most tests call CodeCacheTest::Start several
// times: each call builds a fresh interpreter on the same folder, loads a generated script,
// evaluates cc::Get() and returns a Seen with the result, the cache counts and the messages.
// Between the calls a test changes the script, its include, the version or the kept files. The
// scripts report construction and destruction of their global object into gCacheNotes, which the
// whole process shares and SetUp clears.
static std::vector<int> gCacheNotes;
// Called by the scripts. C linkage gives it the plain name that the prelude declares, so compiled
// and kept code can both be linked to it.
extern "C" void kv4cachetest_note(int value) { gCacheNotes.push_back(value); }

// Named: the folder's tests share one translation unit.
namespace codecachetest {

// Given to the interpreter at its start, ahead of the scripts, which is why Script() can call the
// function without declaring it.
const char kPrelude[] = "extern \"C\" void kv4cachetest_note(int value);\n";

// A script with a global object (constructor and destructor), a virtual
// call, a static local and a string: the kinds of code whose links differ.
std::string Script(int factor, const std::string& include = std::string()) {
  std::string s;
  if (!include.empty()) s += "#include \"" + include + "\"\n";
  s += "namespace cc {\n";
  s += "struct Base { virtual ~Base() {} virtual int Value() const = 0; };\n";
  s += "struct Six : Base { int Value() const override { return 6; } };\n";
  s += "struct Noted { Noted() { kv4cachetest_note(1); } ~Noted() { kv4cachetest_note(2); } } noted;\n";
  s += "int Counter() { static int n = 0; return ++n; }\n";
  s += "const char* Name() { return \"kept\"; }\n";
  // Get() gives 6 * factor, because Name()[0] - 'k' is 0 as long as the string is linked rightly:
  // factor 7 gives 42. With an include the value of Shared() is added.
  s += "int Get() { Six six; const Base& b = six; return b.Value() * " + std::to_string(factor) + " + Name()[0] - 'k'";
  if (!include.empty()) s += " + Shared()";
  s += "; }\n";
  s += "int Null(int* p)\n{\n  return *p;\n}\n";
  s += "}\n";
  return s;
}

// Keeps errors and cache problems apart, so a test can require that a damaged cache is reported
// while the script still compiles. Diagnostics below error severity are dropped.
class Listener : public ScriptInterpreter::Listener {
 public:
  void OnDiagnostic(const ScriptDiagnostic& d) override {
    if (d.severity == ScriptDiagnostic::Error) errors += d.Format() + "\n";
  }
  void OnCodeCacheProblem(const std::string& line) override { problems.push_back(line); }
  std::string errors;
  std::vector<std::string> problems;
};

// What one run of a fresh interpreter saw.
struct Seen {
  bool loaded = false;
  // Stays -1 when the script does not load or the evaluation fails, a value no test expects from
  // Get().
  long long value = -1;
  ScriptCodeCache::Counts counts;
  ScriptCodeCache::Counts prelude;
  std::vector<std::string> problems;
  std::string errors;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Gives each test a folder of its own under /tmp, so no test finds code kept by another.
class CodeCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X's.
    char name[] = "/tmp/kv4-codecachetest-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root = name;
    // Only named here, not created: the cache has to make the folder itself when it first stores
    // something.
    folder = root + "/code";
    gCacheNotes.clear();
  }
  void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }

  // A fresh interpreter with the cache loads the script and evaluates cc::Get().
  Seen Start(const std::string& text, const char* version = nullptr, const std::string* cache = nullptr) {
    Seen run;
    // Declared before the interpreter, so it is destroyed after it and can still take messages
    // during the shutdown.
    Listener listener;
    ScriptInterpreter interp;
    interp.SetListener(&listener);
    // Set before interp.Start, because the prelude handled there has its compiled header kept in
    // the same folder.
    interp.SetCodeCache((cache ? *cache : folder).c_str(), version);
    std::string error;
    // Not an ASSERT, which GoogleTest allows only in functions returning void.
    EXPECT_TRUE(interp.Start(kPrelude, &error)) << error;
    interp.RegisterSource("cc.script", text.data(), text.size(), "cc.script", 1);
    run.loaded = interp.LoadFile("cc.script");
    ScriptValue v;
    ScriptFaultInfo fault;
    if (run.loaded && interp.Evaluate("cc", "Get()", &v, &fault)) run.value = v.integer;
    // The counts are read after the evaluation, so they include the wrapper compiled for Get() as
    // well as the script file.
    run.counts = interp.CodeCacheCounts();
    run.prelude = interp.PreludeCacheCounts();
    // Destroys the script's global object, which is why the notes read 1, 2 once Start has
    // returned.
    interp.Shutdown();
    run.problems = listener.problems;
    run.errors = listener.errors;
    return run;
  }

  // The files of the folder whose names begin so.
  std::vector<std::string> CacheFiles(const std::string& prefix = std::string()) const {
    std::vector<std::string> files;
    // A folder that does not exist yet gives an empty list, since the complaint of ls is
    // discarded.
    FILE* list = popen(("ls '" + folder + "' 2>/dev/null").c_str(), "r");
    char line[512];
    while (list != nullptr && std::fgets(line, sizeof line, list) != nullptr) {
      std::string name(line);
      if (!name.empty() && name.back() == '\n') name.pop_back();
      const bool prelude = name.rfind("prelude-", 0) == 0;
      // Without a prefix the prelude's files are left out, so the sizes count only scripts and
      // evaluation wrappers. With a prefix only matching names are listed.
      if (prefix.empty() ? !prelude : name.rfind(prefix, 0) == 0) files.push_back(folder + "/" + name);
    }
    if (list != nullptr) pclose(list);
    return files;
  }

  std::string root;
  std::string folder;
};

TEST_F(CodeCacheTest, ASecondRunTakesTheKeptCodeAndRunsItRight) {
  Seen first = Start(Script(7));
  ASSERT_TRUE(first.loaded) << first.errors;
  EXPECT_EQ(first.value, 42);
  EXPECT_EQ(first.counts.hits, 0);
  EXPECT_EQ(first.counts.stored, 2);  // the file and the evaluation's wrapper
  EXPECT_EQ(CacheFiles().size(), 2u);
  EXPECT_EQ(gCacheNotes, (std::vector<int>{1, 2}));

  gCacheNotes.clear();
  Seen second = Start(Script(7));
  ASSERT_TRUE(second.loaded) << second.errors;
  EXPECT_EQ(second.value, 42);
  // The same two entries that the first run stored, the file and the wrapper.
  EXPECT_EQ(second.counts.hits, 2);
  EXPECT_EQ(second.counts.stored, 0);
  EXPECT_TRUE(second.problems.empty());
  // The kept code's global object was built and destroyed as the compiled one's.
  EXPECT_EQ(gCacheNotes, (std::vector<int>{1, 2}));
}

TEST_F(CodeCacheTest, StaleCodeIsCompiledAgainAndRunsTheNewText) {
  const std::string header = root + "/shared.h";
  WriteFile(header, "inline int Shared() { return 100; }\n");
  ASSERT_EQ(Start(Script(7, header)).value, 142);
  ASSERT_EQ(Start(Script(7, header)).counts.hits, 2);

  // The text changed.
  Seen text = Start(Script(8, header));
  // 6 * 8 from the new factor plus 100 from the include. Kept code of the old text would still
  // give 142.
  EXPECT_EQ(text.value, 148);
  EXPECT_GE(text.counts.stored, 1);
  EXPECT_LE(text.counts.hits, 1);  // at most the unchanged wrapper

  // An include changed, the script's own text did not.
  WriteFile(header, "inline int Shared() { return 200; }\n");
  Seen include = Start(Script(8, header));
  EXPECT_EQ(include.value, 248);
  EXPECT_GE(include.counts.stored, 1);
  EXPECT_LE(include.counts.hits, 1);

  // The compiler's version changed: nothing kept is taken, everything is written again.
  Seen version = Start(Script(8, header), "another compiler");
  EXPECT_EQ(version.value, 248);
  EXPECT_EQ(version.counts.hits, 0);
  EXPECT_EQ(version.counts.stored, 2);
  EXPECT_TRUE(version.problems.empty());
  EXPECT_EQ(Start(Script(8, header), "another compiler").counts.hits, 2);
  // The run under the other version replaced the entries instead of adding its own beside them, so
  // the usual version finds nothing it can take.
  EXPECT_EQ(Start(Script(8, header)).counts.hits, 0);
}

TEST_F(CodeCacheTest, ADamagedFileGetsALineIsNeverUsedAndIsWrittenAgain) {
  struct Case {
    const char* name;
    std::string (*damage)(const std::string&);
  } cases[] = {
      {"cut short", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
      {"a byte of the code changed",
       [](const std::string& s) {
         std::string d = s;
         // XOR with a mask that is not zero is sure to change the byte, and the file's length
         // stays the same, so only a check of the contents can notice it.
         d[d.size() - 100] ^= 0x5a;
         return d;
       }},
      {"not a file of code", [](const std::string&) { return std::string("garbage\x01\x02 without a header"); }},
      {"header cut", [](const std::string& s) { return s.substr(0, s.find('\n') + 1); }},
      {"a byte more", [](const std::string& s) { return s + "x"; }},
      {"empty", [](const std::string&) { return std::string(); }},
  };
  for (const Case& c : cases) {
    // Starts each case from an empty folder, so the two entries stored next are known to be whole
    // before they are damaged.
    std::system(("rm -rf '" + folder + "'").c_str());
    ASSERT_EQ(Start(Script(7)).counts.stored, 2) << c.name;
    const std::vector<std::string> files = CacheFiles();
    ASSERT_EQ(files.size(), 2u);
    // Damages the file's entry and the wrapper's alike, hence the 2 in each count below and two
    // problem lines. An empty file counts as damaged too, not as missing.
    for (const std::string& file : files) WriteFile(file, c.damage(ReadFile(file)));

    Seen damaged = Start(Script(7));
    EXPECT_TRUE(damaged.loaded) << c.name << "\n" << damaged.errors;
    EXPECT_EQ(damaged.value, 42) << c.name;
    EXPECT_EQ(damaged.counts.hits, 0) << c.name;
    EXPECT_EQ(damaged.counts.damaged, 2) << c.name;
    EXPECT_EQ(damaged.counts.stored, 2) << c.name;
    ASSERT_EQ(damaged.problems.size(), 2u) << c.name;
    EXPECT_NE(damaged.problems[0].find("is damaged"), std::string::npos) << damaged.problems[0];
    EXPECT_NE(damaged.problems[0].find(folder + "/"), std::string::npos) << damaged.problems[0];
    EXPECT_NE(damaged.problems[0].find("compiled again"), std::string::npos) << damaged.problems[0];

    // Shows that the damaged files were really replaced: both are taken and nothing is reported.
    Seen rebuilt = Start(Script(7));
    EXPECT_EQ(rebuilt.value, 42) << c.name;
    EXPECT_EQ(rebuilt.counts.hits, 2) << c.name;
    EXPECT_TRUE(rebuilt.problems.empty()) << c.name;
  }
}

TEST_F(CodeCacheTest, AFolderThatCannotBeWrittenGetsOneLineAndTheScriptRuns) {
  // A regular file stands where a parent folder is needed, so creating the folder fails whatever
  // rights the user running the tests has.
  WriteFile(root + "/plain", "a file, not a folder\n");
  const std::string unwritable = root + "/plain/code";
  // The second run shows that nothing was kept by the first and that a new interpreter reports the
  // problem again.
  for (int i = 0; i < 2; ++i) {
    Seen run = Start(Script(7), nullptr, &unwritable);
    EXPECT_TRUE(run.loaded) << run.errors;
    EXPECT_EQ(run.value, 42);
    EXPECT_EQ(run.counts.hits, 0);
    // Two entries could not be written, yet one line is printed, so a script with many evaluations
    // does not flood the log.
    EXPECT_EQ(run.counts.unwritable, 2);
    ASSERT_EQ(run.problems.size(), 1u);
    EXPECT_NE(run.problems[0].find("cannot be kept in " + unwritable), std::string::npos) << run.problems[0];
  }
}

TEST_F(CodeCacheTest, AScriptThatDoesNotCompileSaysSoAndKeepsNothing) {
  Seen run = Start("namespace cc {\nint Get() { return missing; }\n}\n");
  EXPECT_FALSE(run.loaded);
  EXPECT_NE(run.errors.find("cc.script:2: error: use of undeclared identifier 'missing'"), std::string::npos)
      << run.errors;
  // Counts no prelude files: the prelude compiles even when the script does not, so its header may
  // have been kept.
  EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(CodeCacheTest, KeptCodeNamesTheLineOfAFaultUnloadsAndLoadsAgain) {
  // Fills the cache. The notes are cleared afterwards because this run has left its own 1 and 2
  // there.
  ASSERT_TRUE(Start(Script(7)).loaded);
  gCacheNotes.clear();
  Listener listener;
  ScriptInterpreter interp;
  interp.SetListener(&listener);
  interp.SetCodeCache(folder.c_str());
  std::string error;
  ASSERT_TRUE(interp.Start(kPrelude, &error)) << error;
  const std::string text = Script(7);
  interp.RegisterSource("cc.script", text.data(), text.size(), "cc.script", 1);
  ASSERT_TRUE(interp.LoadFile("cc.script")) << listener.errors;
  // One and not two, as nothing has been evaluated yet and only the file was loaded.
  EXPECT_EQ(interp.CodeCacheCounts().hits, 1);
  ScriptValue v;
  ScriptFaultInfo fault;
  ASSERT_TRUE(interp.Evaluate("cc", "Counter() + Counter()", &v, &fault));
  // The static local counts 1, then 2, and the sum is 3 whichever call comes first.
  EXPECT_EQ(v.integer, 3);
  // A fault in kept code names its function and line.
  EXPECT_FALSE(interp.Evaluate("cc", "Null(nullptr)", &v, &fault));
  const std::string where = interp.DescribeAddress(fault.instruction);
  EXPECT_NE(where.find("cc::Null(int*) (cc.script:10)"), std::string::npos) << where;

  // Unloaded, its destructor ran; loaded again (a later unit of its own), its state is new.
  ASSERT_TRUE(interp.UnloadFile("cc.script"));
  EXPECT_EQ(gCacheNotes, (std::vector<int>{1, 2}));
  ASSERT_TRUE(interp.LoadFile("cc.script")) << listener.errors;
  ASSERT_TRUE(interp.Evaluate("cc", "Counter()", &v, &fault)) << listener.errors;
  // The static local starts over. Had the old unit's state survived the unload, this would be 3 or
  // more.
  EXPECT_EQ(v.integer, 1);
  ASSERT_TRUE(interp.Evaluate("cc", "Get()", &v, &fault)) << listener.errors;
  EXPECT_EQ(v.integer, 42);
  interp.Shutdown();
  // The second pair comes from the reloaded object, built by the second LoadFile and destroyed by
  // Shutdown.
  EXPECT_EQ(gCacheNotes, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(CodeCacheTest, ThePreludesCompiledHeaderIsKeptCheckedAndMadeAgain) {
  // Preludes are also remembered within the process, so each step that should read the folder
  // first has to forget them, as a new run of the program would start without them.
  ForgetScriptPreludesOfThisRun();
  Seen first = Start(Script(7));
  EXPECT_EQ(first.value, 42);
  EXPECT_EQ(first.prelude.stored, 1);
  const std::vector<std::string> text = CacheFiles("prelude-");
  ASSERT_EQ(text.size(), 2u);  // the text and its compiled header
  // Tells the two files apart by their ending, so the order in which ls gives them does not
  // matter.
  const std::string header = text[0].size() > 2 && text[0].substr(text[0].size() - 2) == ".h" ? text[0] : text[1];
  const std::string compiled = header == text[0] ? text[1] : text[0];

  // A new run reads it.
  ForgetScriptPreludesOfThisRun();
  Seen second = Start(Script(7));
  EXPECT_EQ(second.value, 42);
  EXPECT_EQ(second.prelude.hits, 1);
  EXPECT_EQ(second.prelude.stored, 0);

  // Its text changed by someone: written back, and the header still holds.
  WriteFile(header, "struct Other {};\n");
  ForgetScriptPreludesOfThisRun();
  Seen edited = Start(Script(7));
  EXPECT_EQ(edited.value, 42) << edited.errors;
  // The compiled header still counts as a hit although the text beside it was overwritten, so that
  // text is not what decides whether it is valid.
  EXPECT_EQ(edited.prelude.hits, 1);
  EXPECT_EQ(ReadFile(header).find("kv4cachetest_note") != std::string::npos, true);

  // Damaged: a line, never used, made and kept again.
  std::string bytes = ReadFile(compiled);
  bytes[bytes.size() / 2] ^= 0x21;
  WriteFile(compiled, bytes);
  ForgetScriptPreludesOfThisRun();
  Seen damaged = Start(Script(7));
  EXPECT_EQ(damaged.value, 42) << damaged.errors;
  EXPECT_EQ(damaged.prelude.damaged, 1);
  EXPECT_EQ(damaged.prelude.stored, 1);
  ASSERT_EQ(damaged.problems.size(), 1u);
  EXPECT_NE(damaged.problems[0].find(compiled + " is damaged"), std::string::npos) << damaged.problems[0];
  ForgetScriptPreludesOfThisRun();
  EXPECT_EQ(Start(Script(7)).prelude.hits, 1);

  // An entry that checks out but does not load as a compiled header (another
  // build of the same compiler): made and kept again.
  const std::string entry = compiled.substr(folder.size() + 1, compiled.size() - folder.size() - 1 - 5);
  // Stored through the cache itself, so the entry passes the cache's own checks, and only loading
  // it as a header can fail.
  ScriptCodeCache(folder, ScriptInterpreter::CodeCacheVersion(), nullptr).Store(entry, "not a compiled header");
  ForgetScriptPreludesOfThisRun();
  Seen foreign = Start(Script(7));
  EXPECT_EQ(foreign.value, 42) << foreign.errors;
  // Both counts are 1: the entry was taken as whole, then turned out not to load, and was made and
  // stored anew.
  EXPECT_EQ(foreign.prelude.hits, 1);
  EXPECT_EQ(foreign.prelude.stored, 1);
  ForgetScriptPreludesOfThisRun();
  Seen again = Start(Script(7));
  EXPECT_EQ(again.value, 42);
  EXPECT_EQ(again.prelude.hits, 1);
  EXPECT_EQ(again.prelude.stored, 0);
  // TearDown deletes the folder, so no prelude remembered from it is carried into the next test.
  ForgetScriptPreludesOfThisRun();
}

}  // namespace codecachetest
