// Input contexts: registration by name without regard to case, switching,
// destroying the active context.
#include "app/actiondispatcher.h"

#include <string>
#include <vector>

#include "app/actioncontext.h"
#include "app/registrations/registerall.h"
#include "tests/app/fakeinput.h"
#include "tests/support/recordingconsole.h"
#include <gtest/gtest.h>

namespace {

// Builds input contexts on the stack and hands them to the one dispatcher. Construction registers
// a context, destruction takes it out again, and SetContext passes activity from one to the next.
// Activations and deactivations are noted in this list in the order they come.
std::vector<std::string> gEvents;

class TestContext : public ActionContext {
 public:
  TestContext(const char* name, const char* input) : ActionContext(name, input) {}
  void OnAction(int, float) override {}
  void Activate() override {
    ActionContext::Activate();
    gEvents.push_back("activate " + std::string(GetName().c_str()));
  }
  void Deactivate() override { gEvents.push_back("deactivate " + std::string(GetName().c_str())); }
};

class ActionDispatcherTest : public ::testing::Test {
 protected:
  // The event list is global, so it is emptied before each test.
  void SetUp() override {
    RegisterAll();
    gEvents.clear();
  }
  static ActionDispatcher& Dispatcher() { return *ActionDispatcher::GetInstance(); }
  // Members outlive the contexts in a test's body, so messages from their destructors are still
  // recorded.
  RecordingConsole console;
  FakeInput input;
};

TEST_F(ActionDispatcherTest, NamesDifferingOnlyInCaseAreOneContext) {
  TestContext first("Game", "game");
  {
    // The refused twin's own destructor finds it unknown although its name matches, so removal
    // goes by the object and not by the name.
    TestContext second("GAME", "other");
    EXPECT_TRUE(console.Printed("!ActionDispatcher::RegisterContext(): context \"GAME\" already registered"));
    EXPECT_EQ(Dispatcher().FindContext("game"), &first);
  }
  // The refused twin going away leaves the registered context in place.
  EXPECT_EQ(Dispatcher().FindContext("game"), &first);
  EXPECT_TRUE(console.Printed("?ActionDispatcher::UnregisterContext(): unknown context \"GAME\""));
}

TEST_F(ActionDispatcherTest, SetContextSwitchesAndReactivatesTheSameContext) {
  TestContext a("A", "input_a");
  TestContext b("B", "input_b");
  Dispatcher().SetContext(&a);
  EXPECT_EQ(input.context, "input_a");
  Dispatcher().SetContext(&b);
  // Setting the active context again runs a full deactivation and activation.
  Dispatcher().SetContext(&b);
  Dispatcher().SetContext(nullptr);  // changes nothing
  EXPECT_EQ(Dispatcher().GetContext(), &b);
  EXPECT_TRUE(b.IsActive());
  EXPECT_FALSE(a.IsActive());
  EXPECT_EQ(input.context, "input_b");
  const std::vector<std::string> expected = {"activate A", "deactivate A", "activate B", "deactivate B", "activate B"};
  EXPECT_EQ(gEvents, expected);
}

TEST_F(ActionDispatcherTest, DestroyingTheActiveContextLeavesNoneActive) {
  // Compared with a count taken first, as the shared dispatcher may already hold contexts.
  const int before = Dispatcher().GetContextCount();
  {
    TestContext a("Temp", "t");
    EXPECT_EQ(Dispatcher().GetContextCount(), before + 1);
    Dispatcher().SetContext(&a);
  }
  // Otherwise the dispatcher would keep a pointer to a destroyed context.
  EXPECT_EQ(Dispatcher().GetContext(), nullptr);
  EXPECT_EQ(Dispatcher().GetContextCount(), before);
}

}  // namespace
