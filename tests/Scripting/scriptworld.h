#pragma once
// Test fixture of the script API over the world: the game session's fixture
// (registrations, devices, a scene and a game) with the script scheduler, so
// that scripts run against the world and the running mission.
#include <string>

#include "Scripting/scriptscheduler.h"
#include "baselib/console/configvar.h"
#include "tests/Game/gamefixture.h"
#include "world/eactor.h"

class ScriptWorldFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    scheduler = Scriptscheduler::GetInstance();
    ASSERT_NE(scheduler, nullptr);
  }

  void TearDown() override {
    // Scripts go first: their objects' destructors reach the game.
    Scriptscheduler::Destroy();
    scheduler = nullptr;
    GameFixture::TearDown();
  }

  // Starts base:/Scripts/<name> with the text; the process id (0 when it
  // did not start).
  int Start(const std::string& name, const std::string& text, int priority = SPP_NORMAL) {
    Put("base/Scripts/" + name, text);
    return scheduler->RunScript(("base:/Scripts/" + name).c_str(), 1, priority);
  }

  ScriptValue Eval(int pid, const std::string& expression) {
    ScriptValue v;
    ScriptFaultInfo fault;
    ScriptProcess* p = scheduler->FindProcess(pid);
    EXPECT_NE(p, nullptr) << expression;
    if (p == nullptr) return v;
    EXPECT_TRUE(scheduler->GetInterpreter().Evaluate(p->mNamespaceName.c_str(), expression.c_str(), &v, &fault))
        << expression << "\n"
        << console.All();
    return v;
  }
  long long EvalInt(int pid, const std::string& expression) { return Eval(pid, expression).integer; }
  double EvalReal(int pid, const std::string& expression) { return Eval(pid, expression).AsDouble(); }

  // Ends the process and reaps it (its objects' destructors run).
  void Kill(int pid) {
    scheduler->Kill(pid);
    scheduler->Tick();
  }

  // An actor filed in the scene with a name.
  template <class T>
  T* Add(T* actor, const char16_t* name = u"") {
    actor->SetName(BLWString(name));
    gScene->AddActor(actor, false);
    return actor;
  }

  Scriptscheduler* scheduler = nullptr;
};
