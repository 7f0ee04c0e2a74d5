// Mission scripts: the object's base class makes the mission bound to it,
// the session's running mission; the hooks are typed calls with temporary
// handles and give the mission's defaults when absent; the mission goes with
// the script's object (copies own nothing); a faulting hook is reported, its
// process ends and its mission is lost with the fault as the reason.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "Game/emission.h"
#include "Game/missionhooks.h"
#include "Scripting/missionscriptbinding.h"
#include "Scripting/scriptbindingregistry.h"
#include "Scripting/scriptmission.h"
#include "app/registrations/serviceregistrations.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpevent.h"
#include "freeplay/efreeplay.h"
#include "tests/Scripting/scriptworld.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/espawnpoint.h"

namespace {

// A free-play event that starts whenever the scheduler asks it.
class AlwaysStartingEvent : public EFPEvent {
 public:
  // Enabled from construction, with a weight and a very high frequency, so the free-play scheduler
  // has no cause to pass it over. The free-play test can then wait for a start with a bounded loop
  // instead of depending on chance.
  AlwaysStartingEvent() : EFPEvent(u"EFPAlwaysStarting", u"ID_FREEPLAY_EVENT_TEST") {
    mEnabled = true;
    mWorth = 1.0f;
    mAverageFrequency = 1.0e6f;  // chosen at every step
  }
  // A call made over the limit is refused before the counter moves, so starts counts accepted
  // starts only. An accepted start must also fill in position, here with a fixed point.
  int Start(VisVector_cl& position, bool overLimit) override {
    if (overLimit) return kNotStarted;
    ++starts;
    position = VisVector_cl(10.0f, 20.0f, 0.0f);
    return kStarted;
  }
  int starts = 0;
};

// Builds on the script world fixture: a test writes hook bodies as text, starts them as a process,
// then calls the mission from the C++ side and reads the script's variables back with the Eval
// functions.
class MissionScriptTest : public ScriptWorldFixture {
 protected:
  // Wraps the hook bodies in an object named M, which is why the tests read its fields as M.state
  // or M.kept. The globals go in front of the object, so hooks can assign them and Eval can read
  // them without the M prefix. The result is the process id; the tests take a value above 0 as a
  // successful start.
  int StartMission(const std::string& body, const std::string& globals = "") {
    return Start("mission.script", globals + "object M : MissionScript\n{\n" + body + "};\n");
  }
  // Gives null both when no mission runs and when its hooks are not a script binding, because
  // dynamic_cast yields null for null hooks or another type. Tests that go on to use the result
  // need a running script mission first.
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
  // Only GetMissionState is written in the body, so one hook counts as defined; the inherited ones
  // do not count.
  EXPECT_EQ(binding->CountDefinedHooks(), 1);
  // The script's object owns this mission, not the game. That is why killing the process below is
  // enough to remove it.
  EXPECT_FALSE(mission->IsOwnedByGame());
  // Once the script answers other than 0, the state stays.
  EXPECT_EQ(mission->GetMissionState(), 0);
  // The script's answer goes 0, 2, 0 while the mission reports 0, 2, 2: the first answer other
  // than 0 is latched, and setting the variable back does not reopen the mission.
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
  // With no hook defined, each call below must be answered by the mission itself. The checks pass
  // null arguments on purpose: OnCheckSendToTarget still answers true here, while the scripted
  // version in the next test answers false for null.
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
  // Each hook copies what it received into a global, since the handles are temporary and the test
  // can look only after the call has returned. OnPreAction compares against the id stored by
  // OnTrigger, so OnTrigger has to be called first.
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
  // The owner's id equals the one stored by OnTrigger, word 0 is 7, and word 5 reads as 0 in the
  // script although 9 was set here. All three conditions hold, so the hook answers ACTION_SKIP,
  // which arrives as 1; the default would be 0.
  EXPECT_EQ(mission->OnPreAction("GoTo", info), 1);
  mission->OnTimer("alarm", 2.5f);
  EXPECT_EQ(EvalReal(pid, "timer"), 2.5);
  // The hook accepts x above 10: 20 passes and 1 does not. The null call then shows that a missing
  // target reaches the script as a null pointer, which the hook tests before reading x.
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
  // The script text is escaped twice, once for this C++ literal and once for the script's own
  // string. After both, the script compares with dlg"x and with an id that contains a quote, a
  // closing bracket and an assignment.
  const int pid = StartMission(
      "\tvoid OnClickedElement(const char* d, const char* e) { clicked = StrCompare(d, \"dlg\\\"x\") == 0"
      " && StrCompare(e, \"b\\\"); injected = 1; (\\\"\") == 0; }\n"
      "\tvoid OnTextEditFinished(const char* d, const char* e) { edited = StrCompare(e, \"it's\") == 0; }\n",
      "bool clicked = false; bool edited = false; int injected = 0;\n");
  ASSERT_GT(pid, 0) << console.All();
  EMission* mission = gGame->GetMission();
  ASSERT_NE(mission, nullptr);
  // If the ids were pasted into a source line to be run, the quote in the second one would end the
  // string and the assignment to injected would execute. Passed as arguments they stay plain text,
  // so clicked becomes 1 and injected remains 0.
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
  // The comma expression copies M, deletes the copy and ends in 0, so the whole evaluates to an
  // int. If the copy shared ownership, its destructor would take the mission away while M still
  // lives, and the next check would find another pointer or null.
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
    // The inner scope destroys the writing archive before the same file is opened for reading
    // below.
    Archive out;
    ASSERT_TRUE(out.OpenWrite("save:m.sav", nullptr, 0, BLFM_WRITE));
    EXPECT_TRUE(mission->SerializeTo(out));
  }
  // Overwrites the saved value, so the 41 found after loading can only have come from the file.
  Eval(pid, "M.kept = 0");
  Archive in;
  uint8_t* header = nullptr;
  int size = 0;
  ASSERT_TRUE(in.OpenRead("save:m.sav", &header, &size, BLFM_READ, false));
  // The test must release the header buffer that OpenRead hands out. The pointer starts as null,
  // so the delete is harmless if no header was given.
  delete[] header;
  EXPECT_TRUE(mission->SerializeFrom(in));
  EXPECT_EQ(EvalInt(pid, "M.kept"), 41);
  EXPECT_EQ(EvalInt(pid, "StrCompare(M.name, \"north\")"), 0);
  EXPECT_EQ(mission->GetScriptTexts().GetCount(), 1) << "the text read belongs to the mission";
}

// The mission script's state in every type a serializer writes, through a
// save file and back; a list count that the file's bytes cannot hold fails
// the load and leaves the script's lists and the world as they were.
class MissionSerializerTest : public MissionScriptTest {
 protected:
  // A failed ASSERT in the base SetUp leaves only that function, so the failure has to be checked
  // here before gScene is used. The one-letter names given below are the ones kEveryType looks up,
  // and each must be unique for the lists to hold exactly one entry.
  void SetUp() override {
    MissionScriptTest::SetUp();
    if (HasFatalFailure()) return;
    Add(new EPerson(), u"P");
    Add(new EVehicle(), u"V");
    Add(new EGenericObject(ACTOR_OBJECT), u"O");
    Add(new EOpenHouse(), u"H");
    gScene->CreateFireObject(false)->SetName(BLWString(u"F"));
    gScene->CreatePath()->SetName(BLWString(u"R"));
    gScene->CreateSpawnPoint()->SetName(BLWString(u"S"));
  }
  // The archive is local, so it is destroyed before the caller reads, patches or loads the file.
  // The result is false if the file cannot be opened or if the mission's SerializeTo fails.
  bool Save(const char* file) {
    Archive out;
    if (!out.OpenWrite(file, nullptr, 0, BLFM_WRITE)) return false;
    return gGame->GetMission()->SerializeTo(out);
  }
  bool Load(const char* file) {
    Archive in;
    uint8_t* header = nullptr;
    int size = 0;
    if (!in.OpenRead(file, &header, &size, BLFM_READ, false)) return false;
    delete[] header;
    return gGame->GetMission()->SerializeFrom(in);
  }
};

// Script body with one field per serializable type. Fill gives each a distinct value, Clear wipes
// them, and the two Serialize hooks must list the same types in the same order, because the file
// is read back in sequence. The && chains stop at the first failure. The flag b is written twice
// so that its second copy can be read through ReadBool into rb, and the vector must report 12
// bytes, three floats of four.
const char kEveryType[] =
    "\tint i = 0; unsigned int u = 0; long l = 0; float f = 0; char c = 0; unsigned char uc = 0;\n"
    "\tunsigned short us = 0; bool b = false; bool rb = false; char* text = nullptr; Vector v;\n"
    "\tActor actor; GameObject obj; Person person; Vehicle vehicle; OpenHouse house; FireObject fire;\n"
    "\tSpawnPoint spawn; Path path;\n"
    "\tActorList actors; GameObjectList objects; PersonList persons; VehicleList vehicles;\n"
    "\tFireObjectList fires; OpenHouseList houses; PathList paths;\n"
    "\tint Fill() {\n"
    "\t\ti = -12; u = 4000000000u; l = -70000; f = 2.25f; c = 'c'; uc = 200; us = 60000; b = true;\n"
    "\t\tv = Vector(1.0f, -2.0f, 3.5f);\n"
    "\t\tactors = ActorList(\"P\"); objects = GameObjectList(\"O\"); persons = PersonList(\"P\");\n"
    "\t\tvehicles = VehicleList(\"V\"); fires = FireObjectList(\"F\"); houses = OpenHouseList(\"H\");\n"
    "\t\tpaths = PathList(\"R\");\n"
    "\t\tactor = *actors.GetActor(0); obj = *objects.GetObject(0); person = *persons.GetPerson(0);\n"
    "\t\tvehicle = *vehicles.GetVehicle(0); house = *houses.GetOpenHouse(0); fire = *fires.GetFireObject(0);\n"
    "\t\tspawn = *SpawnPointList(\"S\").GetSpawnPoint(0); path = *paths.GetPath(0);\n"
    "\t\treturn 1;\n"
    "\t}\n"
    "\tint Clear() {\n"
    "\t\ti = 0; u = 0; l = 0; f = 0; c = 0; uc = 0; us = 0; b = false; rb = false; text = nullptr; v = Vector();\n"
    "\t\tactor = Actor(); obj = GameObject(); person = Person(); vehicle = Vehicle(); house = OpenHouse();\n"
    "\t\tfire = FireObject(); spawn = SpawnPoint(); path = Path();\n"
    "\t\tactors = ActorList(); objects = GameObjectList(); persons = PersonList(); vehicles = VehicleList();\n"
    "\t\tfires = FireObjectList(); houses = OpenHouseList(); paths = PathList();\n"
    "\t\treturn 1;\n"
    "\t}\n"
    "\tbool SerializeTo(ScriptSerializer* s) {\n"
    "\t\treturn s->Write(\"north\") > 0 && s->Write(i) > 0 && s->Write(u) > 0 && s->Write(l) > 0 &&\n"
    "\t\t       s->Write(f) > 0 && s->Write(c) > 0 && s->Write(uc) > 0 && s->Write(us) > 0 && s->Write(b) > 0 &&\n"
    "\t\t       s->Write(b) > 0 && s->Write(actor) > 0 && s->Write(obj) > 0 && s->Write(person) > 0 &&\n"
    "\t\t       s->Write(vehicle) > 0 && s->Write(house) > 0 && s->Write(fire) > 0 && s->Write(spawn) > 0 &&\n"
    "\t\t       s->Write(path) > 0 && s->Write(actors) > 0 && s->Write(objects) > 0 && s->Write(persons) > 0 &&\n"
    "\t\t       s->Write(vehicles) > 0 && s->Write(fires) > 0 && s->Write(houses) > 0 && s->Write(paths) > 0 &&\n"
    "\t\t       s->Write(v) == 12;\n"
    "\t}\n"
    "\tbool SerializeFrom(ScriptSerializer* s) {\n"
    "\t\treturn s->Read(text) > 0 && s->Read(i) > 0 && s->Read(u) > 0 && s->Read(l) > 0 &&\n"
    "\t\t       s->Read(f) > 0 && s->Read(c) > 0 && s->Read(uc) > 0 && s->Read(us) > 0 && s->Read(b) > 0 &&\n"
    "\t\t       (rb = s->ReadBool()) && s->Read(actor) > 0 && s->Read(obj) > 0 && s->Read(person) > 0 &&\n"
    "\t\t       s->Read(vehicle) > 0 && s->Read(house) > 0 && s->Read(fire) > 0 && s->Read(spawn) > 0 &&\n"
    "\t\t       s->Read(path) > 0 && s->Read(actors) > 0 && s->Read(objects) > 0 && s->Read(persons) > 0 &&\n"
    "\t\t       s->Read(vehicles) > 0 && s->Read(fires) > 0 && s->Read(houses) > 0 && s->Read(paths) > 0 &&\n"
    "\t\t       s->Read(v) == 12;\n"
    "\t}\n";

TEST_F(MissionSerializerTest, EveryTypeTravelsThroughASaveFile) {
  const int pid = StartMission(kEveryType);
  ASSERT_GT(pid, 0) << console.All();
  ASSERT_EQ(EvalInt(pid, "M.Fill()"), 1) << console.All();
  ASSERT_TRUE(Save("save:every.sav")) << console.All();
  // Without this wipe the values from Fill would still be in the fields, and a load that did
  // nothing would pass every case below.
  ASSERT_EQ(EvalInt(pid, "M.Clear()"), 1);
  ASSERT_TRUE(Load("save:every.sav")) << console.All();
  struct Case {
    const char* expression;
    double value;
  };
  // Expressions are evaluated as doubles, which hold every integer used here exactly; 2.25 is
  // exact as a float too. Sums fold several checks into one: 1 - 2 + 3.5 gives 2.5 for the vector,
  // and three lists of one entry each give 3. The actor was taken from the list of P, so it must
  // have the person's id.
  const Case cases[] = {
      {"StrCompare(M.text, \"north\") == 0", 1},
      {"M.i", -12},
      {"M.u", 4000000000.0},
      {"M.l", -70000},
      {"M.f", 2.25},
      {"M.c == 'c'", 1},
      {"M.uc", 200},
      {"M.us", 60000},
      {"M.b && M.rb", 1},
      {"M.v.x + M.v.y + M.v.z", 2.5},
      {"M.actor.IsValid() && M.actor.GetID() == M.person.GetID()", 1},
      {"M.obj.IsValid() && M.person.IsValid() && M.vehicle.IsValid() && M.house.IsValid()", 1},
      {"M.fire.IsValid() && M.spawn.IsValid() && M.path.IsValid()", 1},
      {"M.actors.GetNumActors() + M.objects.GetNumObjects() + M.persons.GetNumPersons()", 3},
      {"M.vehicles.GetNumVehicles() + M.fires.GetNumFireObjects() + M.houses.GetNumOpenHouses()", 3},
      {"M.paths.GetNumPaths() == 1 && M.paths.GetPath(0)->IsValid()", 1},
      {"M.vehicles.GetVehicle(0)->GetID() == M.vehicle.GetID()", 1},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(EvalReal(pid, c.expression), c.value) << c.expression;
}

TEST_F(MissionSerializerTest, AListCountBeyondItsBytesFailsTheLoad) {
  const int pid = StartMission(kEveryType);
  ASSERT_GT(pid, 0) << console.All();
  ASSERT_EQ(EvalInt(pid, "M.Fill()"), 1);
  ASSERT_TRUE(Save("save:count.sav")) << console.All();
  // The person list's count (after the actor list's count and its one id)
  // raised far beyond the bytes that follow it.
  std::string bytes = Get("save/count.sav");
  const int personId = static_cast<int>(EvalInt(pid, "M.person.GetID()"));
  // Twelve bytes to search for: the words 1, the person's id and 1, each with its lowest byte
  // first. The person list followed by the vehicle list's count has the same shape, but it is
  // written later, and find returns the first match.
  std::string pattern;
  for (uint32_t word : {1u, static_cast<uint32_t>(personId), 1u})
    for (int k = 0; k < 4; ++k) pattern += static_cast<char>((word >> (8 * k)) & 0xff);
  // The actor list (1, id), then the object list's count.
  const size_t at = bytes.find(pattern);
  ASSERT_NE(at, std::string::npos);
  // Offset 8 skips the first two words and lands on the low byte of the third, the object list's
  // count. Setting two bytes to ff turns 1 into 65535, far more ids than the file still holds.
  bytes[at + 8] = '\xff';
  bytes[at + 9] = '\xff';
  Put("save/count.sav", bytes);
  const int actors = gScene->GetActorCount();
  // The list now holds P, while the file was saved with O in it. Both have one entry, so the count
  // alone could not reveal a partly loaded list; the id comparison below can.
  Eval(pid, "M.objects = GameObjectList(\"P\")");
  EXPECT_FALSE(Load("save:count.sav"));
  EXPECT_TRUE(console.Mentions("does not fit the")) << console.All();
  EXPECT_EQ(EvalInt(pid, "M.objects.GetNumObjects()"), 1) << "the list is left as it was";
  EXPECT_EQ(EvalInt(pid, "M.objects.GetObject(0)->GetID() == M.person.GetID()"), 1);
  EXPECT_EQ(gScene->GetActorCount(), actors) << "nothing of the world was touched";
}

// An allocation that finds the heap full, as operator new meets it.
extern "C" void kv4test_mission_heap_full() { throw std::bad_alloc(); }

TEST_F(MissionScriptTest, AHookOutOfMemoryNamesTheScriptThatHoldsIt) {
  // The script declares the throwing function itself and calls it from inside the hook, so the
  // exception has to cross interpreted code. The failure must be caught before it reaches this
  // test, and the report has to name both the script and the hook.
  const int pid =
      StartMission("\tvoid OnTimer(const char* name, float value) { kept[0] = 1; kv4test_mission_heap_full(); }\n",
                   "extern \"C\" void kv4test_mission_heap_full();\nchar kept[4096];\n");
  ASSERT_GT(pid, 0) << console.All();
  gGame->GetMission()->OnTimer("grow", 1.0f);
  EXPECT_TRUE(
      console.Mentions("out of memory (std::bad_alloc); the script base:/Scripts/mission.script holds the "
                       "memory it took"))
      << console.All();
  EXPECT_TRUE(console.Mentions("OnTimer")) << console.All();
}

TEST_F(MissionScriptTest, AFaultingHookIsReportedAndTheGameGoesOn) {
  const int pid = StartMission(
      "\tvoid OnTimer(const char* name, float value) { int* nothing = nullptr; *nothing = 1; }\n"
      "\tfloat GetRating() { return 0.25f; }\n");
  ASSERT_GT(pid, 0) << console.All();
  EMission* mission = gGame->GetMission();
  // Proves that the script's rating is in use before the fault. Only then does the 1.0 read
  // afterwards show that the mission has fallen back to its default.
  EXPECT_EQ(mission->GetRating(), 0.25f);
  mission->OnTimer("boom", 1.0f);
  EXPECT_TRUE(console.Mentions("mission.script:")) << console.All();
  EXPECT_TRUE(console.Mentions("OnTimer")) << console.All();
  // The process has ended: its hooks answer the defaults.
  EXPECT_EQ(mission->GetRating(), 1.0f);
  // A hook call after the process has ended must do nothing rather than enter the script again.
  // The tick that follows lets the scheduler work on the ended process, and the mission has to
  // survive that.
  mission->OnTimer("again", 1.0f);
  scheduler->Tick();
  ASSERT_EQ(gGame->GetMission(), mission) << "the game keeps the mission of a faulted script";
  EXPECT_EQ(mission->GetStoredState(), MISSION_FAILED);
  gGame->ResetSession();
  EXPECT_EQ(gGame->GetMission(), nullptr);
}

TEST_F(MissionScriptTest, AMissionWhoseUpdateFaultsIsLostWithTheFaultAsItsReason) {
  // The first update only counts and the second writes through null. The script also supplies a
  // fail reason of its own, which must not win: the reason checked at the end has to be the
  // fault's.
  const int pid = StartMission(
      "\tint steps = 0;\n"
      "\tvoid Update() { if (++steps == 2) { int* nothing = nullptr; *nothing = 1; } }\n"
      "\tconst char* GetFailReason() { return \"ID_OWN_REASON\"; }\n");
  ASSERT_GT(pid, 0) << console.All();
  EMission* mission = gGame->GetMission();
  ASSERT_NE(mission, nullptr);
  gGame->UpdateMission();
  EXPECT_EQ(mission->GetStoredState(), MISSION_RUNNING);
  screens::ResetHeadless();
  // Drops the earlier output, so the messages found below belong to the faulting update or to what
  // follows it.
  console.printed.clear();
  gGame->UpdateMission();
  EXPECT_TRUE(console.Mentions("Update")) << console.All();
  EXPECT_TRUE(console.Mentions("the mission script failed: ")) << console.All();
  EXPECT_EQ(mission->GetStoredState(), MISSION_FAILED);
  // The faulted process goes; the mission stays with the game for its result screen.
  scheduler->Tick();
  EXPECT_EQ(scheduler->FindInstance(pid), nullptr);
  ASSERT_EQ(gGame->GetMission(), mission);
  // Ownership has moved from the script's object to the game, the reverse of a healthy script
  // mission. Otherwise the mission would disappear with the process removed by the tick above.
  EXPECT_TRUE(mission->IsOwnedByGame());
  gGame->UpdateMission();
  EXPECT_TRUE(console.Mentions("MissionFailed.Show")) << console.All();
  const std::string reason = BLString(mission->GetFailReason().ToNarrow()).Text();
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // reason begins with the prefix. The next check wants the name of the faulting hook somewhere
  // after it.
  EXPECT_EQ(reason.rfind("the mission script failed: ", 0), 0u) << reason;
  EXPECT_NE(reason.find("Update"), std::string::npos) << reason;
  // Ending the game deletes it.
  gGame->ResetSession();
  EXPECT_EQ(gGame->GetMission(), nullptr);
}

TEST_F(MissionScriptTest, AGameThatEndsBeforeTheFaultedScriptGoesDeletesTheMissionOnce) {
  const int pid = StartMission("\tvoid Update() { int* nothing = nullptr; *nothing = 1; }\n");
  ASSERT_GT(pid, 0) << console.All();
  gGame->UpdateMission();
  ASSERT_NE(gGame->GetMission(), nullptr);
  EXPECT_EQ(gGame->GetMission()->GetStoredState(), MISSION_FAILED);
  // The reverse order of the previous test: the game deletes the mission while the faulted process
  // has not yet been ticked away. The tick below then destroys the script's object, which must not
  // delete the mission again.
  gGame->EndGame(true);
  EXPECT_EQ(gGame->GetMission(), nullptr);
  // The script's object goes afterwards and leaves the game's deleted mission alone.
  scheduler->Tick();
  EXPECT_EQ(scheduler->FindInstance(pid), nullptr);
}

TEST_F(MissionScriptTest, MissionMembersActOnTheRunningMission) {
  const int pid = StartMission("");
  ASSERT_GT(pid, 0) << console.All();
  EMission* mission = gGame->GetMission();
  // Adds 3, takes 1 off and reads 2; the comma operator returns only the last value. The next line
  // reads the same counter from C++, showing that the static members work on the running mission
  // and not on a copy.
  EXPECT_EQ(EvalInt(pid, "(Mission::IncCounter(\"X\", 3), Mission::DecCounter(\"X\"), Mission::GetCounter(\"X\"))"), 2);
  EXPECT_EQ(mission->GetCounter("X"), 2);
  EXPECT_EQ(EvalInt(pid, "Mission::StopTimer(\"nothing\")"), 1);
  EXPECT_EQ(EvalInt(pid, "Mission::StartSingleTimer(\"t\", 2.0f)"), 1);
  EXPECT_EQ(EvalInt(pid, "Mission::TimerIsStarted(\"t\")"), 1);
  EXPECT_EQ(EvalInt(pid, "Mission::TimerIsStarted(nullptr)"), 0);
  // One of the two objectives is accomplished next, so each count must be 1 and the question
  // whether all are accomplished must be answered with 0.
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
  // The texts for one efficiency share their first 12 characters and differ after them, so the
  // band is checked by prefix and the repetition by the whole text. The loop compares the previous
  // pointer after the next call, so a returned text has to outlive that call.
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

// Free play runs its kind's mission script beside the controller: the script's
// object binds to the running controller instead of making a mission of its
// own. The controller stays the game's mission (its events start, its money is
// the scripts'), the script's Start runs at the next step and its hooks run;
// a second script finds the hooks taken and says so; the session's end
// deletes the controller after the script.
TEST_F(MissionScriptTest, InFreePlayTheScriptBindsToTheRunningController) {
  auto* freeplay = new EFreeplay();
  // Makes the session responsible for deleting the controller, which is why the test never deletes
  // it and later expects ResetSession to clear gFreeplay.
  freeplay->SetOwnedByGame(true);
  freeplay->Setup(FREEPLAY_ENDLESS);
  // With both waiting times at zero, an event can start within the few updates the loop below
  // allows.
  freeplay->Parameters().initialEventWaitDuration = 0.0f;
  freeplay->Parameters().minDurationBetweenEvents = 0.0f;
  auto owned = std::make_unique<AlwaysStartingEvent>();
  // AddEvent takes over the ownership, so the plain pointer is fetched beforehand to read the
  // counter. It is valid only while the controller lives and must not be used after ResetSession.
  AlwaysStartingEvent* event = owned.get();
  freeplay->AddEvent(std::move(owned));
  freeplay->SetMoney(12345);
  ASSERT_EQ(gGame->GetMission(), freeplay);
  // As the bundled free-play scripts are written.
  const int pid = Start("fp_freeplay.script",
                        "object FreeplayScript : MissionScript\n{\n"
                        "\tint started = 0;\n\tint triggers = 0;\n"
                        "\tvoid Start() { started = Mission::GetMoneyLeft(); }\n"
                        "\tvoid OnTrigger(const char* name, Actor* a) { triggers++; }\n"
                        "};\n");
  ASSERT_GT(pid, 0) << console.All();
  EXPECT_EQ(gGame->GetMission(), freeplay);
  EXPECT_EQ(EvalInt(pid, "Mission::GetMoneyLeft()"), 12345);
  // Starting the process does not run the script's Start, so the field still holds its initial 0.
  // The first Update of the controller runs it, and it then stores the money, 12345.
  EXPECT_EQ(EvalInt(pid, "FreeplayScript.started"), 0);
  // Stops at the first started event; the limit of 100 updates makes a scheduler that never starts
  // one fail the test instead of hanging it.
  for (int i = 0; i < 100 && event->starts == 0; ++i) gGame->GetMission()->Update();
  EXPECT_EQ(EvalInt(pid, "FreeplayScript.started"), 12345) << "Start ran once the object was complete";
  EXPECT_GE(event->starts, 1) << "the controller's scheduler runs";
  gGame->GetMission()->OnTrigger("Zone", nullptr);
  EXPECT_EQ(EvalInt(pid, "FreeplayScript.triggers"), 1);
  freeplay->Update();
  EXPECT_EQ(EvalInt(pid, "FreeplayScript.started"), 12345);

  // The second script still starts and gets its process id; only its claim on the hooks is turned
  // down, with a message that names its object.
  const int second = Start("other.script", "object Other : MissionScript\n{\n};\n");
  ASSERT_GT(second, 0) << console.All();
  EXPECT_TRUE(console.Mentions("Other: free play already runs the hooks of another mission script")) << console.All();
  EXPECT_EQ(gGame->GetMission(), freeplay);
  Kill(second);

  // The controller is deleted while the first script's process is still alive, so its object
  // outlives the mission it was bound to. The Kill below then runs that object's clean-up with the
  // controller already gone.
  gGame->ResetSession();
  EXPECT_EQ(gGame->GetMission(), nullptr);
  EXPECT_EQ(gFreeplay, nullptr) << "the session deleted its controller";
  // The script's object goes after its controller and touches nothing of it.
  Kill(pid);
  EXPECT_EQ(gGame->GetMission(), nullptr);
}
