// Mission scripts: the object's base class makes the mission bound to it,
// the session's running mission; the hooks are typed calls with temporary
// handles and give the mission's defaults when absent; the mission goes with
// the script's object (copies own nothing); a faulting hook is reported and
// the game goes on.
#include <gtest/gtest.h>

#include <string>

#include "Game/emission.h"
#include "Game/missionhooks.h"
#include "Scripting/missionscriptbinding.h"
#include "Scripting/scriptbindingregistry.h"
#include "Scripting/scriptmission.h"
#include "app/registrations/serviceregistrations.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "tests/Scripting/scriptworld.h"
#include "units/evehicle.h"
#include "world/escene.h"

namespace {

class MissionScriptTest : public ScriptWorldFixture {
 protected:
  int StartMission(const std::string& body, const std::string& globals = "") {
    return Start("mission.script", globals + "object M : MissionScript\n{\n" + body + "};\n");
  }
  MissionScriptBinding* Binding() {
    EMission* mission = gGame->GetMission();
    return mission != nullptr ? dynamic_cast<MissionScriptBinding*>(mission->GetHooks()) : nullptr;
  }
};

TEST_F(MissionScriptTest, TheScriptsObjectMakesTheRunningMission) {
  const int pid = StartMission("\tint state = 0;\n\tint GetMissionState() { return state; }\n");
  ASSERT_GT(pid, 0) << console.All();
  EMission* mission = gGame->GetMission();
  ASSERT_NE(mission, nullptr);
  MissionScriptBinding* binding = Binding();
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(binding->GetKind(), SBK_MISSION);
  EXPECT_EQ(binding->GetObjectName(), "M");
  EXPECT_EQ(binding->GetScriptInstance(), scheduler->FindInstance(pid));
  EXPECT_EQ(binding->CountDefinedHooks(), 1);
  EXPECT_FALSE(mission->IsOwnedByGame());
  // Once the script answers other than 0, the state stays.
  EXPECT_EQ(mission->GetMissionState(), 0);
  Eval(pid, "M.state = 2");
  EXPECT_EQ(mission->GetMissionState(), 2);
  Eval(pid, "M.state = 0");
  EXPECT_EQ(mission->GetMissionState(), 2);
  // The object owns the mission: it goes with the process.
  Kill(pid);
  EXPECT_EQ(gGame->GetMission(), nullptr);
  EXPECT_TRUE(ScriptBindingRegistry::GetInstance()->GetList(SBK_MISSION).empty());
}

TEST_F(MissionScriptTest, WithoutHooksTheDefaultsHold) {
  ASSERT_GT(StartMission(""), 0) << console.All();
  EMission* mission = gGame->GetMission();
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(Binding()->CountDefinedHooks(), 0);
  EXPECT_EQ(mission->GetRating(), 1.0f);
  EXPECT_TRUE(mission->OnCheckCommand("Move", nullptr, nullptr));
  EXPECT_TRUE(mission->OnCheckSendToTarget(nullptr));
  EXPECT_FALSE(mission->IsTutorial());
  MissionActionInfo info;
  EXPECT_EQ(mission->OnPreAction("GoTo", info), 0);
  EXPECT_EQ(mission->GetFailComment(), BLWString(u"UNKNOWN"));
  EXPECT_EQ(mission->GetMissionState(), 0);
}

TEST_F(MissionScriptTest, HooksGetTemporaryHandlesOfTheWorldsObjects) {
  auto* truck = Add(new EVehicle(), u"Truck");
  const int pid = StartMission(
      "\tvoid OnTrigger(const char* name, Actor* a) { triggered = a->GetID(); valid = a->IsValid();"
      " same = StrCompare(name, \"Zone\") == 0; }\n"
      "\tint OnPreAction(const char* action, ActionCallback* cb) {\n"
      "\t\treturn cb->Owner->GetID() == triggered && cb->Parameters[0].iValue == 7"
      " && cb->Parameters[5].iValue == 0 ? ACTION_SKIP : ACTION_CONTINUE; }\n"
      "\tvoid OnTimer(const char* name, float value) { timer = value; }\n"
      "\tbool OnCheckSendToTarget(Vector* v) { return v != nullptr && v->x > 10.0f; }\n"
      "\tconst char* GetSuccessComment(Mission::MissionScoring* s) {"
      " return s->Efficiency > 0.5f ? \"GOOD\" : \"BAD\"; }\n"
      "\tvoid OnVehicleBrowserOpened(OrderGroupID group) { browser = group; }\n",
      "int triggered = 0; bool valid = false; bool same = false; float timer = 0; int browser = -1;\n");
  ASSERT_GT(pid, 0) << console.All();
  EMission* mission = gGame->GetMission();
  ASSERT_NE(mission, nullptr);
  mission->OnTrigger("Zone", truck);
  EXPECT_EQ(EvalInt(pid, "triggered"), truck->mID);
  EXPECT_EQ(EvalInt(pid, "valid"), 1);
  EXPECT_EQ(EvalInt(pid, "same"), 1);
  MissionActionInfo info;
  info.owner = truck;
  info.parameters[0] = 7;
  info.parameters[5] = 9;  // only the first five words reach the script
  EXPECT_EQ(mission->OnPreAction("GoTo", info), 1);
  mission->OnTimer("alarm", 2.5f);
  EXPECT_EQ(EvalReal(pid, "timer"), 2.5);
  const VisVector_cl far(20.0f, 0.0f, 0.0f), near(1.0f, 0.0f, 0.0f);
  EXPECT_TRUE(mission->OnCheckSendToTarget(&far));
  EXPECT_FALSE(mission->OnCheckSendToTarget(&near));
  EXPECT_FALSE(mission->OnCheckSendToTarget(nullptr));
  MissionScoring scoring;
  scoring.Efficiency = 0.9f;
  EXPECT_EQ(mission->GetSuccessComment(scoring), BLWString(u"GOOD"));
  mission->OnVehicleBrowserOpened(2);
  EXPECT_EQ(EvalInt(pid, "browser"), 2);
}

// The dialog hooks take the two ids as arguments: a quote in an id reaches the script as text
// and runs nothing.
TEST_F(MissionScriptTest, DialogHooksGetIdsWithQuotesIntact) {
  const int pid = StartMission(
      "\tvoid OnClickedElement(const char* d, const char* e) { clicked = StrCompare(d, \"dlg\\\"x\") == 0"
      " && StrCompare(e, \"b\\\"); injected = 1; (\\\"\") == 0; }\n"
      "\tvoid OnTextEditFinished(const char* d, const char* e) { edited = StrCompare(e, \"it's\") == 0; }\n",
      "bool clicked = false; bool edited = false; int injected = 0;\n");
  ASSERT_GT(pid, 0) << console.All();
  EMission* mission = gGame->GetMission();
  ASSERT_NE(mission, nullptr);
  mission->OnClickedElement("dlg\"x", "b\"); injected = 1; (\"");
  mission->OnTextEditFinished("dlg", "it's");
  EXPECT_EQ(EvalInt(pid, "clicked"), 1) << console.All();
  EXPECT_EQ(EvalInt(pid, "edited"), 1) << console.All();
  EXPECT_EQ(EvalInt(pid, "injected"), 0);
}

TEST_F(MissionScriptTest, ACopyOwnsNothing) {
  const int pid = StartMission("\tint GetMissionState() { return 0; }\n", "MissionScript* copy = nullptr;\n");
  ASSERT_GT(pid, 0) << console.All();
  EMission* mission = gGame->GetMission();
  ASSERT_NE(mission, nullptr);
  Eval(pid, "(copy = new MissionScript(M), delete copy, 0)");
  EXPECT_EQ(gGame->GetMission(), mission) << "deleting a copy leaves the mission";
  EXPECT_EQ(Binding()->GetKind(), SBK_MISSION);
  Kill(pid);
  EXPECT_EQ(gGame->GetMission(), nullptr);
}

TEST_F(MissionScriptTest, TheScriptsStateTravelsWithTheSave) {
  const int pid = StartMission(
      "\tint kept = 0; char* name = nullptr;\n"
      "\tbool SerializeTo(ScriptSerializer* s) { s->Write(kept); s->Write(\"north\"); return true; }\n"
      "\tbool SerializeFrom(ScriptSerializer* s) { return s->Read(kept) > 0 && s->Read(name) > 0; }\n");
  ASSERT_GT(pid, 0) << console.All();
  EMission* mission = gGame->GetMission();
  Eval(pid, "M.kept = 41");
  {
    Archive out;
    ASSERT_TRUE(out.OpenWrite("save:m.sav", nullptr, 0, BLFM_WRITE));
    EXPECT_TRUE(mission->SerializeTo(out));
  }
  Eval(pid, "M.kept = 0");
  Archive in;
  uint8_t* header = nullptr;
  int size = 0;
  ASSERT_TRUE(in.OpenRead("save:m.sav", &header, &size, BLFM_READ, false));
  delete[] header;
  EXPECT_TRUE(mission->SerializeFrom(in));
  EXPECT_EQ(EvalInt(pid, "M.kept"), 41);
  EXPECT_EQ(EvalInt(pid, "StrCompare(M.name, \"north\")"), 0);
  EXPECT_EQ(mission->GetScriptTexts().GetCount(), 1) << "the text read belongs to the mission";
}

TEST_F(MissionScriptTest, AFaultingHookIsReportedAndTheGameGoesOn) {
  const int pid = StartMission(
      "\tvoid OnTimer(const char* name, float value) { int* nothing = nullptr; *nothing = 1; }\n"
      "\tfloat GetRating() { return 0.25f; }\n");
  ASSERT_GT(pid, 0) << console.All();
  EMission* mission = gGame->GetMission();
  EXPECT_EQ(mission->GetRating(), 0.25f);
  mission->OnTimer("boom", 1.0f);
  EXPECT_TRUE(console.Mentions("mission.script:")) << console.All();
  EXPECT_TRUE(console.Mentions("OnTimer")) << console.All();
  // The process has ended: its hooks answer the defaults.
  EXPECT_EQ(mission->GetRating(), 1.0f);
  mission->OnTimer("again", 1.0f);
  scheduler->Tick();
  EXPECT_EQ(gGame->GetMission(), nullptr) << "the ended script's object took its mission along";
}

TEST_F(MissionScriptTest, MissionMembersActOnTheRunningMission) {
  const int pid = StartMission("");
  ASSERT_GT(pid, 0) << console.All();
  EMission* mission = gGame->GetMission();
  EXPECT_EQ(EvalInt(pid, "(Mission::IncCounter(\"X\", 3), Mission::DecCounter(\"X\"), Mission::GetCounter(\"X\"))"), 2);
  EXPECT_EQ(mission->GetCounter("X"), 2);
  EXPECT_EQ(EvalInt(pid, "Mission::StopTimer(\"nothing\")"), 1);
  EXPECT_EQ(EvalInt(pid, "Mission::StartSingleTimer(\"t\", 2.0f)"), 1);
  EXPECT_EQ(EvalInt(pid, "Mission::TimerIsStarted(\"t\")"), 1);
  EXPECT_EQ(EvalInt(pid, "Mission::TimerIsStarted(nullptr)"), 0);
  Eval(pid, "(Mission::AddObjective(\"o1\"), Mission::AddObjective(\"o2\", \"open\"), 0)");
  Eval(pid, "(Mission::SetObjectiveAccomplished(\"o1\", true), 0)");
  EXPECT_EQ(EvalInt(pid, "Mission::GetNumObjectivesAccomplished()"), 1);
  EXPECT_EQ(EvalInt(pid, "Mission::GetNumObjectivesNotAccomplished()"), 1);
  EXPECT_EQ(EvalInt(pid, "Mission::AllObjectivesAccomplished()"), 0);
  Eval(pid, "(Mission::SetMoney(1234), 0)");
  EXPECT_EQ(mission->GetMoney(), 1234);
  Eval(pid, "(Mission::StartCountDown(3), 0)");
  EXPECT_EQ(EvalInt(pid, "Mission::GetCountDownSeconds()"), 3);
  gGame->SetStepCounter(45);
  EXPECT_EQ(EvalInt(pid, "Mission::GetMissionTime()"), 2);
}

TEST_F(MissionScriptTest, TheDefaultCommentNeverRepeats) {
  const char* previous = ScriptApi::Mission::GetDefaultCommentForEfficiency(0.9f);
  EXPECT_EQ(std::string(previous).substr(0, 12), "SUPERV_RES01");
  for (int i = 0; i < 20; ++i) {
    const char* next = ScriptApi::Mission::GetDefaultCommentForEfficiency(0.9f);
    EXPECT_STRNE(next, previous);
    EXPECT_EQ(BLWString(cvar::s_lastDefaultSuccessVideo().GetWString()), BLString(next).ToWide());
    previous = next;
  }
  EXPECT_EQ(std::string(ScriptApi::Mission::GetDefaultCommentForEfficiency(0.29f)).substr(0, 12), "SUPERV_RES05");
  EXPECT_EQ(std::string(ScriptApi::Mission::GetDefaultCommentForEfficiency(0.7f)).substr(0, 12), "SUPERV_RES02");
}

}  // namespace
