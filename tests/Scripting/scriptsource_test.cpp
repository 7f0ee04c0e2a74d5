// Source preparation: the tokens of a prepared text and the rewriting of
// object declarations, then prepared scripts loaded for real.
#include <gtest/gtest.h>

#include <string>

#include "Scripting/scriptinstance.h"
#include "Scripting/scripttoken.h"
#include "scriptfixture.h"

namespace {

TEST(ScriptTokens, CommentsStringsAndDirectives) {
  struct Case {
    const char* text;
    std::vector<std::string> texts;  // token texts, in order
  };
  const Case cases[] = {
      // A block comment ends at the first "*" right before "/".
      {"a /* b * / c **/ d", {"a", "d"}},
      // An escaped quote does not end a string literal.
      {"\"x\\\"y\" z", {"\"x\\\"y\"", "z"}},
      // Directives vanish with their line end; a backslash continues them.
      {"#define A 1 \\\n  2\nb", {"b"}},
      {"a\n#pragma x\nb", {"a", "\n", "b"}},
      {"f(x);~", {"f", "(", "x", ")", ";", "~"}},
      {"a / b", {"a", "/", "b"}},
      // Character literals, digit separators and raw strings are one token each.
      {"c = '{'; q = '\\''", {"c", "=", "'{'", ";", "q", "=", "'\\''"}},
      {"n = 1'000'000 + x'", {"n", "=", "1'000'000", "+", "x", "'"}},
      {"r = R\"d()\" (\")d\";", {"r", "=", "R\"d()\" (\")d\"", ";"}},
      // An unterminated literal ends at its line end.
      {"s = \"(\nt", {"s", "=", "\"(", "\n", "t"}},
  };
  for (const Case& c : cases) {
    std::vector<ScriptToken> tokens = TokenizeScript(c.text);
    std::vector<std::string> texts;
    for (const ScriptToken& t : tokens)
      if (!t.text.empty()) texts.push_back(t.text);
    EXPECT_EQ(texts, c.texts) << c.text;
  }
  std::vector<ScriptToken> t = TokenizeScript("x /* one\ntwo */ y\n#include \"z\"\nw");
  ASSERT_GE(t.size(), 4u);
  EXPECT_EQ(t[1].text, "y");
  EXPECT_EQ(t[1].leading, " /* one\ntwo */ ");
  EXPECT_EQ(t[1].line, 1);  // where its leading starts
  EXPECT_EQ(t[2].kind, STK_OTHER);
  EXPECT_EQ(t[3].text, "w");
  EXPECT_EQ(t[3].line, 4);  // the dropped directive line counts
  // Text lines count from the first line's number; #line renumbers them.
  t = TokenizeScript("a\n/* x\n */ b\n#line 20\nc\n# 7 \"f\"\nd", 10);
  std::vector<std::pair<std::string, int>> lines;
  for (const ScriptToken& token : t)
    if (token.kind == STK_WORD) lines.emplace_back(token.text, token.textLine);
  EXPECT_EQ(lines, (std::vector<std::pair<std::string, int>>{{"a", 10}, {"b", 12}, {"c", 20}, {"d", 7}}));
}

TEST(ScriptRewrite, TableOfCases) {
  struct Case {
    const char* in;
    bool ok;
    const char* out;
  };
  const Case cases[] = {
      // No objects: unchanged, directives dropped, a line end appended.
      // Directive lines vanish; a #line keeps the next line's number.
      {"P\n#include \"vi3script.h\"\nint a;\n", true, "P\n#line 2\nint a;\n\n"},
      // An empty object body: the generated constructor and the global object.
      {"P\nobject Foo : MissionScript\n{\n};\n", true,
       "P\n#line 1\nclass CLASS_Foo :  public  MissionScript\n{\npublic:\n#line 2\n\n\n"
       "\tCLASS_Foo() : MissionScript(\"CLASS_Foo\", \"Foo\") { }\n#line 3\n};\n\nCLASS_Foo Foo;\n#line 4\n\n"},
      // A constructor in the body gets the base initialiser; the destructor only
      // the prefix; private: vanishes inside the body.
      {"P\nobject Foo : MissionScript\n{\n\tFoo()\n\t{\n\t}\n\t~Foo() {}\nprivate:\n\tint x;\n};\n", true,
       "P\n#line 1\nclass CLASS_Foo :  public  MissionScript\n{\npublic:\n#line 2\n\n"
       "\tCLASS_Foo()\n : MissionScript(\"CLASS_Foo\", \"Foo\")\t{\n\t}\n\t~CLASS_Foo() {}\n\n\tint x;\n};\n\n"
       "CLASS_Foo Foo;\n#line 10\n\n"},
      // A declared constructor defined outside: the global object follows its definition;
      // protected: stays outside the body.
      {"P\nobject Tool : EditorScript {\n\tTool();\n\tprotected: int n;\n};\nTool::Tool()\n{\n}\nprotected:\n", true,
       "P\n#line 1\nclass CLASS_Tool :  public  EditorScript {\n\npublic:\n#line 2\n\tCLASS_Tool();\n int n;\n};\n"
       "CLASS_Tool::CLASS_Tool()\n : EditorScript(\"CLASS_Tool\", \"Tool\"){\n}\n\nCLASS_Tool Tool;\n#line 8\n"
       "protected:\n\n"},
      // The word template outside comments and strings, in any case, aborts.
      {"P\n/* template */ const char* s = \"template\";\n// Template\nint Templates;\n", true,
       "P\n/* template */ const char* s = \"template\";\n// Template\nint Templates;\n\n"},
      {"P\nTemPlate<class T> int f;\n", false, nullptr},
      {"P\ntemplate<class T> T f(T a) { return a; }\n", false, nullptr},
      // An object header that ends early.
      {"P\nobject Foo", false, nullptr},
      {"P\nobject Foo : Base", false, nullptr},
  };
  for (const Case& c : cases) {
    BLString text(c.in);
    EXPECT_EQ(Scriptscheduler::RewriteObjects(text, "_ns"), c.ok) << c.in;
    if (c.ok) {
      EXPECT_EQ(std::string(text.c_str()), c.out) << c.in;
    }
  }
}

TEST(ScriptRewrite, LongTextsStayWhole) {
  std::string body = "P\n";
  for (int i = 0; i < 2000; ++i) body += "int v" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
  BLString text(body.c_str());
  ASSERT_TRUE(Scriptscheduler::RewriteObjects(text, "_ns"));
  EXPECT_EQ(std::string(text.c_str()), body + "\n");
}

class ScriptSourceTest : public ScriptFixture {};

TEST_F(ScriptSourceTest, NamesAndPreparedTextOfAStart) {
  int pid = Scriptscheduler::GetNextPid();
  int tick = Scriptscheduler::GetTickCounter();
  ASSERT_GT(Start("foo.script", "int Answer() { return PROCESS_ID; }\n"), 0) << console.All();
  ScriptProcess* p = scheduler->FindProcess(pid);
  ASSERT_NE(p, nullptr);
  char ns[64], src[128];
  std::snprintf(ns, sizeof ns, "_foo%x%x", pid, tick);
  std::snprintf(src, sizeof src, "base:/Scripts/foo.script%x%x", pid, tick);
  EXPECT_EQ(std::string(p->mNamespaceName.c_str()), ns);
  EXPECT_EQ(std::string(p->mSourceName.c_str()), src);
  EXPECT_EQ(std::string(p->mInstance->GetName().c_str()), ns);
  EXPECT_EQ(EvalInt(pid, "Answer()"), pid);
  EXPECT_EQ(Scriptscheduler::GetNextPid(), pid + 1);
}

TEST_F(ScriptSourceTest, ObjectScriptsLoadAndDiagnosticsNameTheFileLine) {
  // A script written with an include, an object and a constructor: it loads
  // and its global object exists.
  const char* good =
      "#include \"vi3script.h\"\n"
      "object Greeter : SystemScript\n"
      "{\n"
      "\tGreeter()\n"
      "\t{\n"
      "\t\tcount = 5;\n"
      "\t}\n"
      "private:\n"
      "\tint count;\n"
      "public:\n"
      "\tint Count() { return count; }\n"
      "};\n";
  int pid = Start("greeter.script", good);
  ASSERT_GT(pid, 0) << console.All();
  EXPECT_EQ(EvalInt(pid, "Greeter.Count()"), 5);

  // Errors placed on known lines of files with objects and directives: the
  // message names the file and that line.
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"#include \"a.h\"\n#include \"b.h\"\nint x = missing1;\n", 3},
      {"object A : SystemScript\n{\n\tvoid OnThink()\n\t{\n\t\tmissing2();\n\t}\n};\n", 5},
      {"object B : SystemScript {\n\tB() {}\n};\nint y = missing3;\n", 4},
      {"object C : SystemScript\n{\n};\n\nvoid F()\n{\n\tmissing4 = 1;\n}\n", 7},
      {"object D : SystemScript\n{\n\tD();\n};\nD::D()\n{\n}\nint z = missing5;\n", 8},
  };
  int n = 0;
  for (const Case& c : cases) {
    console.printed.clear();
    std::string name = "bad" + std::to_string(n++) + ".script";
    EXPECT_EQ(Start(name, c.text), 0) << c.text;
    std::string where = "base:/Scripts/" + name + ":" + std::to_string(c.line) + ": error:";
    EXPECT_TRUE(console.Mentions(where)) << where << "\n" << console.All();
    EXPECT_TRUE(console.Printed("?Could not load script base:/Scripts/" + name)) << console.All();
  }
  // The runtime goes on.
  EXPECT_EQ(EvalInt(pid, "Greeter.Count()"), 5);
}

TEST_F(ScriptSourceTest, UnbalancedOrCrossedBracketsAreRefusedWithFileAndLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"void F()\n{\n\tif (1) {\n}\n", 2, "'{' is not closed before the end of the script"},
      {"int a = (1 +\n  2;\n", 1, "'(' is not closed before the end of the script"},
      {"void F()\n{\n\tint v = ( { 1 );\n}\n", 3, "')' does not match the '{' of line 3"},
      {"void G()\n{\n\tint a[2] = { (1 };\n}\n", 3, "'}' does not match the '(' of line 3"},
      {"int b[2] = { 1, 2 ];\n", 1, "']' does not match the '{' of line 1"},
      {"int c = 1;\n}\nint d = 2;\n", 2, "'}' closes no bracket"},
  };
  int n = 0;
  for (const Case& c : cases) {
    console.printed.clear();
    std::string name = "brackets" + std::to_string(n++) + ".script";
    EXPECT_EQ(Start(name, c.text), 0) << c.text;
    std::string expected = "?base:/Scripts/" + name + ":" + std::to_string(c.line) + ": error: " + c.message;
    EXPECT_TRUE(console.Printed(expected)) << expected << "\n" << console.All();
  }
  EXPECT_EQ(scheduler->GetInterpreter().RebuildCount(), 0);
  // Brackets in comments, directives and literals do not count.
  EXPECT_GT(Start("fine.script",
                  "#define OPEN (\n// )\n/* } */\nconst char* s = \"(\\\"\";\nchar c = '{';\nchar q = '\\'';\n"
                  "const char* r = R\"x(}\")x\";\nint n = 1'000'000;\nint a[2] = { (1), [](){ return 2; }() };\n"),
            0)
      << console.All();
}

TEST_F(ScriptSourceTest, RefusalsAndMissingFiles) {
  EXPECT_EQ(Start("t.script", "template <class T> T Id(T a) { return a; }\n"), 0);
  EXPECT_TRUE(console.Printed("!Usage of \"template\" not allowed in scripts. Script aborted.")) << console.All();
  EXPECT_EQ(scheduler->RunScript("base:/Scripts/nothere.script", 1, SPP_NORMAL), 0);
  EXPECT_TRUE(console.Printed("?Script file not found: base:/Scripts/nothere.script")) << console.All();
  EXPECT_EQ(Start("zero.script", std::string("int a;\0int b;", 13)), 0);
  EXPECT_TRUE(console.Mentions("zero byte")) << console.All();
  EXPECT_EQ(scheduler->GetProcesses().GetCount(), 0);
}

TEST_F(ScriptSourceTest, TwoFilesWithTheSameNamesRunSideBySide) {
  const char* text = "int value = PROCESS_ID * 10;\nobject Same : SystemScript { };\nint Get() { return value; }\n";
  int a = Start("same.script", text);
  int b = Start("same.script", text);
  ASSERT_GT(a, 0) << console.All();
  ASSERT_GT(b, 0) << console.All();
  EXPECT_EQ(EvalInt(a, "Get()"), a * 10);
  EXPECT_EQ(EvalInt(b, "Get()"), b * 10);
  ScriptValue v;
  ScriptFaultInfo fault;
  ASSERT_TRUE(scheduler->GetInterpreter().Evaluate(scheduler->FindProcess(a)->mNamespaceName.c_str(), "value = 1", &v,
                                                   &fault));
  EXPECT_EQ(EvalInt(a, "Get()"), 1);
  EXPECT_EQ(EvalInt(b, "Get()"), b * 10);
}

TEST_F(ScriptSourceTest, CachedStartsReuseTheCacheWhileTheFileIsUnchanged) {
  Put("Missions/m1.script", "int Id() { return PROCESS_ID; }\n");
  int first = scheduler->RunCachedScript(u"base:/Missions/m1.script", 1, SPP_NORMAL);
  ASSERT_GT(first, 0) << console.All();
  ASSERT_GE(Get("Missions/m1.pscript").size(), 16u);
  std::string ns1 = scheduler->FindProcess(first)->mNamespaceName.c_str();

  // While the first process is loaded its cached names are taken: the second
  // start prepares the text anew under fresh names and caches those.
  int second = scheduler->RunCachedScript(u"base:/Missions/m1.script", 1, SPP_NORMAL);
  ASSERT_GT(second, 0) << console.All();
  std::string ns2 = scheduler->FindProcess(second)->mNamespaceName.c_str();
  EXPECT_NE(ns2, ns1);
  EXPECT_EQ(EvalInt(second, "Id()"), second);
  ASSERT_TRUE(scheduler->Kill(second));
  ASSERT_TRUE(scheduler->Kill(first));
  Ticks(1);  // both reaped

  // The file is unchanged: the cached text with its names and PROCESS_ID.
  int third = scheduler->RunCachedScript(u"base:/Missions/m1.script", 1, SPP_NORMAL);
  ASSERT_GT(third, 0) << console.All();
  EXPECT_EQ(std::string(scheduler->FindProcess(third)->mNamespaceName.c_str()), ns2);
  EXPECT_EQ(EvalInt(third, "Id()"), second);
  ASSERT_TRUE(scheduler->Kill(third));
  Ticks(1);

  // A changed file is prepared again and the cache written again.
  std::string before = Get("Missions/m1.pscript");
  Put("Missions/m1.script", "int Id() { return PROCESS_ID + 1000; }\n");
  int fourth = scheduler->RunCachedScript(u"base:/Missions/m1.script", 1, SPP_NORMAL);
  ASSERT_GT(fourth, 0) << console.All();
  EXPECT_EQ(EvalInt(fourth, "Id()"), fourth + 1000);
  EXPECT_NE(Get("Missions/m1.pscript"), before);
  ASSERT_TRUE(scheduler->Kill(fourth));
  Ticks(1);

  // A damaged cache file is ignored.
  Put("Missions/m1.pscript", std::string("\x01\x02\x03\x04\xff\xff\xff\x7f", 8));
  int fifth = scheduler->RunCachedScript(u"base:/Missions/m1.script", 1, SPP_NORMAL);
  ASSERT_GT(fifth, 0) << console.All();
  EXPECT_EQ(EvalInt(fifth, "Id()"), fifth + 1000);
}

}  // namespace
