/*
 * Checks variables that offer one value as narrow text, wide text, integer, float and boolean.
 * Setting any form derives the others, by rules that depend on the type chosen at construction. A
 * change is first offered to an optional handler, which can refuse it; once stored, it is reported
 * to the handler and to the manager's listeners. Variables enter the shared manager by name when
 * constructed and leave when destroyed, and the manager prints them and runs the "set" command.
 * The handlers are plain functions that record into globals, so tests using them must reset those
 * first.
 */
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/narrow.h"
#include "tests/support/recordingconsole.h"

namespace {

TEST(ConfigVarForms, EverySetterDerivesTheOtherForms) {
  struct Case {
    const char* what;
    // Builds the variable only when its case runs, because the constructor registers it and all
    // cases use the same name.
    std::function<ConfigVar*()> make;
    std::function<void(ConfigVar&)> set;
    // The text as given is kept, blanks and tail included. SetFloat writes a short form that still
    // marks a float: 20 becomes "20." and 0.00001 becomes "1e-05".
    const char* text;
    // Kept apart from the narrow text because a boolean's two forms can differ: the form it was
    // set through is normalised to "1" or "0", and the other keeps the words. SetString("YES")
    // leaves "1" narrow and "YES" wide.
    const char* wide;
    // Taken from the number at the start of the text and cut towards zero, so "  -3.25xyz" gives
    // -3. Too large a number stops at INT_MAX, and text without a number gives 0.
    int i;
    float f;
    // For other types this follows the integer form: 0.5 is cut to 0 and is false, while 1.5 is
    // true. A boolean variable goes by words instead: "on", "YES" and "Enabled" are true, but
    // "true" and "2" are not.
    bool b;
  };
  const Case cases[] = {
      {"int: SetString abc", [] { return new ConfigVar("t_v", 5); }, [](ConfigVar& v) { v.SetString("abc"); },
       "abc", "abc", 0, 0.0f, false},
      {"int: SetString 2.7", [] { return new ConfigVar("t_v", 5); }, [](ConfigVar& v) { v.SetString("2.7"); },
       "2.7", "2.7", 2, 2.7f, true},
      {"float: SetString with blanks and a tail", [] { return new ConfigVar("t_v", 1.0f); },
       [](ConfigVar& v) { v.SetString("  -3.25xyz"); }, "  -3.25xyz", "  -3.25xyz", -3, -3.25f, true},
      {"SetFloat 0.5", [] { return new ConfigVar("t_v", 5); }, [](ConfigVar& v) { v.SetFloat(0.5f); }, "0.5",
       "0.5", 0, 0.5f, false},
      {"SetFloat 1.5", [] { return new ConfigVar("t_v", 5); }, [](ConfigVar& v) { v.SetFloat(1.5f); }, "1.5",
       "1.5", 1, 1.5f, true},
      {"SetFloat -2.5", [] { return new ConfigVar("t_v", 5); }, [](ConfigVar& v) { v.SetFloat(-2.5f); }, "-2.5",
       "-2.5", -2, -2.5f, true},
      {"SetFloat 20", [] { return new ConfigVar("t_v", 5); }, [](ConfigVar& v) { v.SetFloat(20.0f); }, "20.",
       "20.", 20, 20.0f, true},
      {"SetFloat 0.1", [] { return new ConfigVar("t_v", 5); }, [](ConfigVar& v) { v.SetFloat(0.1f); }, "0.1",
       "0.1", 0, 0.1f, false},
      {"SetFloat tiny", [] { return new ConfigVar("t_v", 5); }, [](ConfigVar& v) { v.SetFloat(1e-5f); }, "1e-05",
       "1e-05", 0, 1e-5f, false},
      {"SetInt", [] { return new ConfigVar("t_v", 1.0f); }, [](ConfigVar& v) { v.SetInt(-7); }, "-7", "-7", -7,
       -7.0f, true},
      {"SetBool", [] { return new ConfigVar("t_v", 5); }, [](ConfigVar& v) { v.SetBool(true); }, "1", "1", 1, 1.0f,
       true},
      {"int: too large", [] { return new ConfigVar("t_v", 5); },
       [](ConfigVar& v) { v.SetString("99999999999"); }, "99999999999", "99999999999", INT_MAX, 99999999999.0f,
       true},
      {"bool: YES", [] { return new ConfigVar("t_v", false); }, [](ConfigVar& v) { v.SetString("YES"); }, "1",
       "YES", 1, 1.0f, true},
      {"bool: true is not on", [] { return new ConfigVar("t_v", true); }, [](ConfigVar& v) { v.SetString("true"); },
       "0", "true", 0, 0.0f, false},
      {"bool: SetString on", [] { return new ConfigVar("t_v", false); }, [](ConfigVar& v) { v.SetString("on"); },
       "1", "on", 1, 1.0f, true},
      {"bool: SetWString on", [] { return new ConfigVar("t_v", false); },
       [](ConfigVar& v) { v.SetWString(u"on"); }, "on", "1", 1, 1.0f, true},
      {"bool: SetWString Enabled", [] { return new ConfigVar("t_v", false); },
       [](ConfigVar& v) { v.SetWString(u"Enabled"); }, "Enabled", "1", 1, 1.0f, true},
      {"bool: SetWString 2", [] { return new ConfigVar("t_v", true); }, [](ConfigVar& v) { v.SetWString(u"2"); },
       "2", "0", 0, 0.0f, false},
      {"string: SetWString non-ASCII", [] { return new ConfigVar("t_v", "x"); },
       [](ConfigVar& v) { v.SetWString(u"\u00e4 12"); }, "\xC3\xA4 12", "\xC3\xA4 12", 0, 0.0f, false},
      {"wide: SetWString number", [] { return new ConfigVar("t_v", u"x"); },
       [](ConfigVar& v) { v.SetWString(u"42abc"); }, "42abc", "42abc", 42, 42.0f, true},
  };
  for (const auto& c : cases) {
    // The loop owns the variable; deleting it at the end of each pass frees the name for the next
    // case.
    ConfigVar* var = c.make();
    c.set(*var);
    EXPECT_STREQ(var->GetString(), c.text) << c.what;
    EXPECT_EQ(Narrow(var->GetWString()), c.wide) << c.what;
    EXPECT_EQ(var->GetInt(), c.i) << c.what;
    EXPECT_FLOAT_EQ(var->GetFloat(), c.f) << c.what;
    EXPECT_EQ(var->GetBool(), c.b) << c.what;
    delete var;
  }
}

TEST(ConfigVarForms, FloatTextReadsBackAsTheSameFloat) {
  // Saved settings pass through text, so the text must carry enough digits to give back exactly
  // the same float, hence the exact comparison. A third has no finite binary form, and 16777217 is
  // already rounded to 16777216 when stored as a float.
  for (float f : {0.0f, 1.0f, -1.0f, 0.1f, 1.0f / 3.0f, 123456.789f, 3.0e38f, -1e-20f, 16777217.0f}) {
    ConfigVar var("t_float", 0.0f);
    var.SetFloat(f);
    ConfigVar copy("t_copy", 0.0f);
    copy.SetString(var.GetString());
    EXPECT_EQ(copy.GetFloat(), f) << var.GetString();
  }
  ConfigVar var("t_float", 0.0f);
  // Text beyond the range of a float is not refused: too large becomes infinity, too small becomes
  // zero.
  var.SetString("1e50");
  EXPECT_TRUE(std::isinf(var.GetFloat()));
  var.SetString("1e-50");
  EXPECT_EQ(var.GetFloat(), 0.0f);
}

TEST(ConfigVarForms, TypedConstructorsStoreTheDefault) {
  ConfigVar f("t_f", 1.25f, CVF_SAVED);
  ConfigVar i("t_i", 3, CVF_READONLY);
  ConfigVar b("t_b", true);
  ConfigVar s("t_s", "text");
  ConfigVar w("t_w", u"wide");
  // Null text is allowed and gives an empty value. The cast is needed because a bare nullptr would
  // fit both the narrow and the wide constructor.
  ConfigVar empty("t_e", static_cast<const char16_t*>(nullptr));
  EXPECT_STREQ(f.GetTypeText(), "f");
  EXPECT_STREQ(f.GetString(), "1.25");
  EXPECT_EQ(f.GetFlags(), static_cast<unsigned>(CVF_SAVED));
  EXPECT_STREQ(i.GetTypeText(), "i");
  EXPECT_EQ(i.GetInt(), 3);
  EXPECT_STREQ(b.GetTypeText(), "b");
  EXPECT_TRUE(b.GetBool());
  EXPECT_STREQ(s.GetTypeText(), "s");
  EXPECT_STREQ(s.GetString(), "text");
  // Wide and narrow text share one type letter; the constructor used cannot be told from it.
  EXPECT_STREQ(w.GetTypeText(), "s");
  EXPECT_STREQ(w.GetString(), "wide");
  EXPECT_STREQ(empty.GetString(), "");
  EXPECT_TRUE(i == 3);
  EXPECT_TRUE(f == 1.25f);
  // Comparing with text ignores case, so "wide" equals "WIDE".
  EXPECT_FALSE(w != u"WIDE");
  EXPECT_TRUE(w != u"other");
}

// One handler call. valueDuringCall is what the variable itself returned at that moment, which
// shows whether the new value had been stored yet.
struct HandlerCall {
  int phase;
  std::string text;
  std::string valueDuringCall;
};
std::vector<HandlerCall> gHandlerCalls;
bool gAllow = true;

// gAllow decides only the question before a change; the call after it returns true regardless.
bool RecordingHandler(ConfigVar& var, int phase, const BLString& text) {
  gHandlerCalls.push_back({phase, text.c_str(), var.GetString()});
  return phase != ConfigVar::kBefore || gAllow;
}

std::vector<std::string> gWideCalls;
// Returns nothing, so it can observe a change but not refuse it.
void RecordingWideHandler(ConfigVar&, int phase, const BLWString& text) {
  gWideCalls.push_back(std::to_string(phase) + ":" + text.ToNarrow().c_str());
}

TEST(ConfigVarHandler, AskedBeforeAndToldAfterTheDefaultNeverReachesIt) {
  gHandlerCalls.clear();
  gAllow = true;
  ConfigVar var("t_handled", 10, 0, RecordingHandler);
  EXPECT_TRUE(gHandlerCalls.empty());  // the default was stored before the handler was attached
  // The handler gets the proposal as text whichever setter is used. Here it sees "2.5" twice:
  // first while the variable still reads "10", then when it reads "2.5".
  EXPECT_TRUE(var.SetFloat(2.5f));
  ASSERT_EQ(gHandlerCalls.size(), 2u);
  EXPECT_EQ(gHandlerCalls[0].phase, ConfigVar::kBefore);
  EXPECT_EQ(gHandlerCalls[0].text, "2.5");
  EXPECT_EQ(gHandlerCalls[0].valueDuringCall, "10");
  EXPECT_EQ(gHandlerCalls[1].phase, ConfigVar::kAfter);
  EXPECT_EQ(gHandlerCalls[1].text, "2.5");
  EXPECT_EQ(gHandlerCalls[1].valueDuringCall, "2.5");
}

TEST(ConfigVarHandler, RefusalKeepsTheOldValue) {
  gHandlerCalls.clear();
  // The constructor below still succeeds with refusal switched on, because the default does not
  // pass through the handler.
  gAllow = false;
  ConfigVar var("t_handled", 10, 0, RecordingHandler);
  gWideCalls.clear();
  var.SetWideChangeHandler(RecordingWideHandler);
  EXPECT_FALSE(var.SetString("20"));
  EXPECT_FALSE(var.SetWString(u"30"));
  EXPECT_EQ(var.GetInt(), 10);
  ASSERT_EQ(gHandlerCalls.size(), 2u);
  EXPECT_EQ(gHandlerCalls[1].text, "30");  // the proposed text of SetWString is the narrowed wide text
  // The wide handler hears nothing of refused changes, whichever setter proposed them.
  EXPECT_TRUE(gWideCalls.empty());
  gAllow = true;
  EXPECT_TRUE(var.SetWString(u"40"));
  // The accepted change leads to exactly one call of the wide handler.
  EXPECT_EQ(gWideCalls, std::vector<std::string>{"0:40"});
}

TEST(ConfigVarHandler, EmptySlotAcceptsEveryChangeAndCanBeFilled) {
  ConfigVar var("t_slot", 1);
  EXPECT_TRUE(var.SetInt(-5));
  gHandlerCalls.clear();
  gAllow = false;
  // A handler attached later takes effect from the next change on; passing null empties the slot
  // again, and changes are accepted without asking.
  var.SetChangeHandler(RecordingHandler);
  EXPECT_FALSE(var.SetInt(6));
  EXPECT_EQ(var.GetInt(), -5);
  var.SetChangeHandler(nullptr);
  EXPECT_TRUE(var.SetInt(6));
  // The flag is shared by the handler tests, so it is put back to accepting.
  gAllow = true;
}

class CountingListener : public ConfigVarListener {
 public:
  // Keeps a copy of the name, since the variable may be gone before the list is checked.
  void OnConfigVarChanged(ConfigVar& var) override { names.push_back(var.GetName()); }
  std::vector<std::string> names;
};

TEST(ConfigVarManagerTest, ListenersHearEveryChange) {
  ConfigVar var("t_heard", 1);
  CountingListener listener;
  // The manager holds a pointer to a local object, so the listener must be removed before the test
  // returns.
  ConfigVarManager::GetInstance()->AddListener(&listener);
  var.SetInt(2);
  var.SetString("3");
  ConfigVarManager::GetInstance()->RemoveListener(&listener);
  var.SetInt(4);
  EXPECT_EQ(listener.names, (std::vector<std::string>{"t_heard", "t_heard"}));
}

TEST(ConfigVarManagerTest, FirstRegistrationOfANameWins) {
  ConfigVarManager* manager = ConfigVarManager::GetInstance();
  // Other variables may be registered in the same program, so counts are compared with this
  // starting value.
  const int before = manager->GetCount();
  {
    ConfigVar first("t_dup", 1);
    {
      // Differs only in case, so it counts as the same name: it is not registered, and the count
      // has risen by one, not two.
      ConfigVar second("T_DUP", 2);
      EXPECT_EQ(manager->Find("t_dup"), &first);
      EXPECT_EQ(manager->Find("T_Dup"), &first);
      EXPECT_EQ(manager->GetCount(), before + 1);
      // The namesake still works as an object.
      second.SetInt(5);
      EXPECT_EQ(second.GetInt(), 5);
    }
    // Destroying the namesake leaves the first registered.
    EXPECT_EQ(manager->Find("t_dup"), &first);
  }
  EXPECT_EQ(manager->Find("t_dup"), nullptr);
  EXPECT_EQ(manager->GetCount(), before);
}

// The first bracket holds the type letter, the second the flags: "r" for read-only, "p" for saved,
// and "-" for one not set. Booleans print as on or off without quotes. Other values are put in
// quotes, and quotes inside them are not escaped.
TEST(ConfigVarListing, LinesShowTypeFlagsAndValue) {
  RecordingConsole console;
  ConfigVarManager* manager = ConfigVarManager::GetInstance();
  ConfigVar b("t_bool", true, CVF_SAVED);
  ConfigVar i("t_int", 5, CVF_READONLY);
  ConfigVar s("t_text", u"a \"b\"", CVF_READONLY | CVF_SAVED);
  ConfigVar secret("t_secret", "hunter2", CVF_SAVED);
  // Hides the value in listings. The row of eight asterisks has a fixed length, so it does not
  // give away how long the text is.
  secret.SetSecret(true);
  manager->PrintVar(b);
  EXPECT_EQ(console.Last(), "[b][-p-] t_bool = on");
  manager->PrintVar(i);
  EXPECT_EQ(console.Last(), "[i][r--] t_int = \"5\"");
  manager->PrintVar(s);
  EXPECT_EQ(console.Last(), "[s][rp-] t_text = \"a \"b\"\"");
  manager->PrintVar(secret);
  EXPECT_EQ(console.Last(), "[s][-p-] t_secret = ********");
}

TEST(SetCommandTest, ListsPrintsSetsAndRefuses) {
  RecordingConsole console;
  ConfigVarManager* manager = ConfigVarManager::GetInstance();
  ConfigVar text("t_set_text", "old");
  ConfigVar locked("t_set_locked", 1, CVF_READONLY);
  ConfigVar secret("t_set_secret", "key", CVF_SAVED);
  secret.SetSecret(true);

  // The cases run in order on one variable, so each starts from the value the last one left; the
  // two refused ones still find "1". One space or comma after the name is dropped and the rest is
  // stored as typed: "  t_set_text  lead" stores " lead", and quotes are kept.
  struct Case {
    const char* args;
    const char* printed;  // last line printed, or null when nothing is printed
    const char* value;    // t_set_text afterwards
  } cases[] = {
      {"t_set_text", "[s][---] t_set_text = \"old\"", "old"},
      {"t_set_text new", nullptr, "new"},
      {"T_SET_TEXT a b  c", nullptr, "a b  c"},
      {"t_set_text \"quoted\" x", nullptr, "\"quoted\" x"},
      {"  t_set_text  lead", nullptr, " lead"},
      {"t_set_text,1", nullptr, "1"},
      {"t_nothing 1", "Couldn't find var 't_nothing'", "1"},
      {"t_set_locked 2", "?t_set_locked is read only.", "1"},
  };
  for (const auto& c : cases) {
    // Cleared each time so that a line from an earlier case cannot pass for this one's.
    console.printed.clear();
    manager->SetCommand(c.args);
    if (c.printed != nullptr)
      EXPECT_EQ(console.Last(), c.printed) << c.args;
    else
      EXPECT_TRUE(console.printed.empty()) << c.args << ": " << console.Last();
    EXPECT_STREQ(text.GetString(), c.value) << c.args;
  }
  EXPECT_EQ(locked.GetInt(), 1);
  // Read-only stops only "set": the setters ignore it.
  EXPECT_TRUE(locked.SetInt(2));

  // Without arguments: every variable in name order, under one hold.
  console.printed.clear();
  console.refreshes = 0;
  manager->SetCommand("");
  // One line for each registered variable, including any that this test did not create.
  EXPECT_EQ(console.printed.size(), static_cast<size_t>(manager->GetCount()));
  EXPECT_EQ(console.refreshes, 1);
  EXPECT_TRUE(console.Printed("[s][-p-] t_set_secret = ********"));
  // Lines begin with type and flags, so the names are searched for inside them. t_set_locked must
  // come before t_set_text although it was created after it.
  size_t lockedAt = 0, textAt = 0;
  for (size_t k = 0; k < console.printed.size(); ++k) {
    if (console.printed[k].find("t_set_locked") != std::string::npos) lockedAt = k;
    if (console.printed[k].find("t_set_text") != std::string::npos) textAt = k;
  }
  EXPECT_LT(lockedAt, textAt);
}

}  // namespace
