// The Game namespace of the script API called from scripts: lists by kind
// and prefix, the mode gate of ExecuteCommand, the bounded GetGameString,
// help texts, the session's tests and switches, the scene's time and the
// lens that a remote player's request leaves alone, map loads, emitters and
// ambient sounds.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Game/game.h"
#include "Game/mpscreens.h"
#include "Game/screens.h"
#include "Scripting/scriptgame.h"
#include "freeplay/efpevent.h"
#include "freeplay/efreeplay.h"
#include "tests/Scripting/scriptworld.h"
#include "units/personroleinfo.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "gfx/particlemanager.h"
#include "audio/ambientsoundmanager.h"
#include "world/ambientpolygon.h"
#include "world/escene.h"
#include "world/scenelens.h"
#include "world/scenelink.h"
#include "world/etrigger.h"
#include "world/waitingpoint.h"
#include "world/ebridgeinstallpoint.h"

namespace {

// Script expressions run against the live gGame and gScene, and their results are compared with
// fixed values or with what the native objects hold afterwards. SetUp starts one script whose
// globals and helpers the tests share through pid. Many tests walk a table of expressions over a
// scene built beforehand; some expressions change that scene, so the rows' order counts. Tests
// that change the game mode, the scene link or the particle folder put them back before they end.
class GameScriptTest : public ScriptWorldFixture {
 protected:
  // The base class comes first because Start() needs its scene and console. A fatal failure inside
  // the base SetUp only leaves that function, so it has to be asked for here before going on.
  void SetUp() override {
    ScriptWorldFixture::SetUp();
    if (HasFatalFailure()) return;
    // The 8 bytes of text are the target for GetGameString, and h, m and s start at -1 so that a
    // GetTime that wrote nothing would show. FirstId() and LastId() return -1 for an empty list.
    pid = Start("game.script",
                "char text[8];\nint h = -1, m = -1, s = -1;\n"
                "int FirstId(ActorList l) { return l.GetNumActors() > 0 ? l.GetActor(0)->GetID() : -1; }\n"
                "int LastId(ActorList l) { return l.GetNumActors() > 0 ? l.GetActor(l.GetNumActors() - 1)->GetID() : -1; }\n");
    // Fatal on purpose: a failure in SetUp keeps gtest from running the test body with a useless
    // pid.
    ASSERT_GT(pid, 0) << console.All();
  }
  template <class T>
  T* AddWithId(T* actor, int id, const char16_t* name) {
    // The id is set before Add so that the scene files the actor under it; lookups such as
    // GetActor(30) and the polygon search by id depend on this.
    actor->mID = id;
    return Add(actor, name);
  }
  int pid = 0;
};

TEST_F(GameScriptTest, ListsByKindNameAndPrefixInAscendingIdOrder) {
  // Added as 40, 12, 30, so a list in order of adding would start with 40. The expected first id
  // of 12 can only come from ordering by id.
  AddWithId(new EVehicle(), 40, u"TruckB");
  AddWithId(new EVehicle(), 12, u"TruckA");
  AddWithId(new EPerson(), 30, u"Walker");
  // An empty prefix matches every object, so its expected count is taken from the native list
  // while the table is built; a null prefix matches none. Prefix and name are compared without
  // regard to case. Walker has no role set, so neither firefighters nor doctors are found.
  const struct {
    const char* expression;
    long long result;
  } cases[] = {
      {"Game::GetActors(ACTOR_VEHICLE).GetNumActors()", 2},
      {"FirstId(Game::GetActors(ACTOR_VEHICLE))", 12},
      {"LastId(Game::GetActors(ACTOR_VEHICLE))", 40},
      // A kind is compared, never a mask.
      {"Game::GetActors((ActorType)(ACTOR_PERSON | ACTOR_VEHICLE)).GetNumActors()", 0},
      {"Game::GetNumActors((ActorType)(ACTOR_PERSON | ACTOR_VEHICLE))", 0},
      {"Game::GetNumActors(ACTOR_UNKNOWN)", 0},
      {"Game::GetNumActors(ACTOR_VEHICLE)", 2},
      {"Game::GetNumActors(ACTOR_PERSON)", 1},
      {"Game::GetGameObjectsWithPrefix(\"truck\").GetNumObjects()", 2},
      {"Game::GetGameObjectsWithPrefix(\"\").GetNumObjects()", ScriptApi::Game::GetGameObjects().GetNumObjects()},
      {"Game::GetGameObjectsWithPrefix(nullptr).GetNumObjects()", 0},
      {"Game::GetActor(30).IsValid() && Game::GetActor(30).HasName(\"walker\")", 1},
      {"Game::GetActor(31).IsValid()", 0},
      {"Game::GetFirefighters().GetNumPersons() + Game::GetDoctors().GetNumPersons()", 0},
      // By the object's kind, also in ascending id order.
      {"Game::GetGameObjects(TYPE_VEHICLE).GetNumObjects()", 2},
      {"Game::GetGameObjects(TYPE_VEHICLE).GetObject(0)->GetID()", 12},
      {"Game::GetGameObjects(TYPE_VEHICLE).GetObject(1)->GetID()", 40},
      {"Game::GetGameObjects(TYPE_PERSON).GetObject(0)->GetID()", 30},
      {"Game::GetGameObjects(TYPE_HOUSE).GetNumObjects()", 0},
      {"Game::GetGameObjects((GameObjectType)77).GetNumObjects()", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(EvalInt(pid, c.expression), c.result) << c.expression;
}

TEST_F(GameScriptTest, ExecuteCommandRunsOnlyInItsModes) {
  AddWithId(new EVehicle(), 5, u"Engine");
  struct Case {
    int mode;
    bool allowed;
  };
  // Modes 0, 3 and 12 let the command through; 6, 7 and 8 stop it.
  for (const Case& c : {Case{0, true}, Case{3, true}, Case{7, false}, Case{6, false}, Case{12, true}, Case{8, false}}) {
    gGame->SetGameMode(c.mode);
    // Cleared on each pass, or a message from an earlier mode would satisfy the checks of this
    // one.
    console.printed.clear();
    // The result is 0 in every mode because the command does not exist. Only the console shows
    // which way the call went: an unknown-command message means it passed the gate, the
    // multiplayer message means it was held there.
    EXPECT_EQ(EvalInt(pid, "Game::ExecuteCommand(\"NoSuchCommand\", VehicleList(\"Engine\").GetVehicle(0))"), 0);
    EXPECT_EQ(console.Mentions("?Unknown GameObject command 'NoSuchCommand'"), c.allowed) << c.mode << console.All();
    EXPECT_EQ(console.Printed("Game::ExecuteCommand() not allowed in multiplayer mode"), !c.allowed)
        << c.mode << console.All();
  }
  gGame->SetGameMode(0);
  console.printed.clear();
  // Mode 0 would allow the command, so the silence here comes from the null caller alone.
  EXPECT_EQ(EvalInt(pid, "Game::ExecuteCommand(\"NoSuchCommand\", nullptr)"), 0);
  EXPECT_FALSE(console.Mentions("NoSuchCommand")) << "no caller: nothing looked up";
}

TEST_F(GameScriptTest, GetGameStringNeverWritesPastItsBuffer) {
  // The buffer is longer than any size passed below and filled with a marker, so a write past the
  // given size would show up without leaving the array.
  char buffer[12];
  std::memset(buffer, '#', sizeof buffer);
  // A missing id is its own text: "ABCDEFG" has 7 bytes and a terminator.
  EXPECT_FALSE(ScriptApi::Game::GetGameString("ABCDEFG", buffer, 7));
  EXPECT_EQ(buffer[0], '#') << "nothing copied";
  // 7 characters and the terminator fill exactly 8 bytes, indices 0 to 7; the marker at index 8
  // must survive.
  EXPECT_TRUE(ScriptApi::Game::GetGameString("ABCDEFG", buffer, 8));
  EXPECT_STREQ(buffer, "ABCDEFG");
  EXPECT_EQ(buffer[8], '#');
  // A null id and sizes without room for a terminator are refused. The -5 matters because it would
  // become a huge number if it were taken as unsigned.
  EXPECT_FALSE(ScriptApi::Game::GetGameString(nullptr, buffer, 8));
  EXPECT_FALSE(ScriptApi::Game::GetGameString("A", buffer, 0));
  EXPECT_FALSE(ScriptApi::Game::GetGameString("A", buffer, -5));
  // From a script, into its own array.
  EXPECT_EQ(EvalInt(pid, "Game::GetGameString(\"LONGER_THAN_EIGHT\", text, sizeof text)"), 0);
  // SHORT needs 6 of the 8 bytes, while the id before it has 17 characters and cannot fit.
  // StrCompare gives 0 for equal texts.
  EXPECT_EQ(EvalInt(pid, "Game::GetGameString(\"SHORT\", text, sizeof text) && StrCompare(text, \"SHORT\") == 0"), 1);
}

TEST_F(GameScriptTest, SessionTestsAndSwitches) {
  // Exactly one of the four answers is 1 in each row. Without the free-play flag the session is a
  // mission; with it, kinds 0 and 1 are free play and kind 2 is a campaign. The rows of kinds 3
  // and 4 also use modes 3 and 6, so they do not show which of the two makes a game multiplayer.
  const struct {
    bool freeplay;
    int kind;
    int mode;
    long long isFreeplay, isCampaign, isMission, isMultiplayer;
  } cases[] = {
      {false, 0, 0, 0, 0, 1, 0}, {true, 0, 0, 1, 0, 0, 0}, {true, 1, 0, 1, 0, 0, 0},
      {true, 2, 0, 0, 1, 0, 0},  {true, 3, 3, 0, 0, 0, 1}, {true, 4, 6, 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    // Kind and mode are both set for each row because gGame keeps the values of the row before.
    gGame->SetFreeplay(c.freeplay, c.kind);
    gGame->SetGameMode(c.mode);
    EXPECT_EQ(EvalInt(pid, "Game::IsFreeplay()"), c.isFreeplay) << c.kind;
    EXPECT_EQ(EvalInt(pid, "Game::IsCampaign()"), c.isCampaign) << c.kind;
    EXPECT_EQ(EvalInt(pid, "Game::IsMission()"), c.isMission) << c.kind;
    EXPECT_EQ(EvalInt(pid, "Game::IsMultiplayer()"), c.isMultiplayer) << c.kind;
    EXPECT_EQ(EvalInt(pid, "(int)Game::GetGameMode()"), c.mode);
  }
  gGame->SetFreeplay(false, 0);
  gGame->SetGameMode(0);
  // The null that follows must leave the counter as it was, so the name read back is still
  // Countdown.
  Eval(pid, "Game::SetNavigatorCounter(\"Countdown\"), Game::SetNavigatorCounter(nullptr)");
  EXPECT_EQ(EvalInt(pid, "StrCompare(Game::GetNavigatorCounter(), \"Countdown\")"), 0);
  Eval(pid, "Game::ScheduleMissionStart(4, true)");
  EXPECT_EQ(gGame->GetPendingMission(), 4);
  EXPECT_TRUE(gGame->GetPendingMissionFlag());
  // At 50 units to the metre this is 2.5 x 50 = 125 plus 100 / 50 = 2.
  EXPECT_DOUBLE_EQ(EvalReal(pid, "Game::MetersToUnits(2.5f) + Game::UnitsToMeters(100)"), 127.0);
  console.printed.clear();
  gGame->SetStepCounter(77);
  // Asking for the tick also writes a console line, which is why the console was cleared before.
  EXPECT_EQ(EvalInt(pid, "Game::GetTick()"), 77);
  EXPECT_TRUE(console.Printed("Game-Tick: 77")) << console.All();
  // GetTime writes into the script's own globals through its arguments; the next evaluation reads
  // them back.
  Eval(pid, "Game::SetTime(14, 30, 5), Game::GetTime(h, m, s)");
  // Packs the three values into one number: 14 x 10000 + 30 x 100 + 5 = 143005, so one comparison
  // covers them all.
  EXPECT_EQ(EvalInt(pid, "h * 10000 + m * 100 + s"), 143005);
  Eval(pid, "Game::SetTimeSpeed(12)");
  EXPECT_EQ(EvalInt(pid, "Game::GetTimeSpeed()"), 12);
}

TEST_F(GameScriptTest, MapLoadsAndEmittersOfTheSession) {
  // A null path and an empty one are both refused, and joining them with || needs both to be 0.
  EXPECT_EQ(EvalInt(pid, "Game::LoadMap(nullptr) || Game::LoadMap(\"\")"), 0);
  EXPECT_EQ(EvalInt(pid, "Game::LoadMap(\"mod:/Maps/nowhere.z4m\")"), 0);
  EXPECT_TRUE(console.Printed("?Could not open map mod:/Maps/nowhere.z4m")) << console.All();
  // Has to be asked before GetInstance(), which creates the manager if there is none. The answer
  // decides at the end whether this test may destroy it.
  const bool ownParticles = ParticleManager::IsDestroyed();
  ParticleManager* particles = ParticleManager::GetInstance();
  const BLString folder = particles->GetBaseDirectory();
  particles->SetBaseDirectory("base:Emitters/");  // the fixture has no "mod" device
  // The file name without its extension is the effect name used in the script, found in the base
  // directory set above.
  Put("base/Emitters/sparks.xml",
      "<?xml version=\"1.0\" ?>\n<effect version=\"0.1\">\n  <layer>\n    <birthrate value=\"100\"/>\n"
      "    <maxparticles count=\"1\"/>\n    <lifetime time=\"0.5\" variation=\"0\"/>\n"
      "    <TexName TexName=\"base:/Textures/Particles/ring.dds\"/>\n    <Type Type=\"0\"/>\n"
      "  </layer>\n</effect>\n");
  // Effects are counted from the present number, so any that already run do not disturb the
  // checks.
  const int before = gGame->GetEffectCount();
  Eval(pid, "Game::PlayEmitter(\"no_such_effect\", Vector(0, 0, 0))");
  // Uses the effect that does exist, so the refusal can only be due to the non-finite position.
  Eval(pid, "Game::PlayEmitter(\"sparks\", Vector(__builtin_nanf(\"\"), 0, 0))");
  EXPECT_EQ(gGame->GetEffectCount(), before);
  Eval(pid, "Game::PlayEmitter(\"sparks\", Vector(10, 20, 30))");
  EXPECT_EQ(gGame->GetEffectCount(), before + 1) << console.All();
  // Restored even when the manager is destroyed next, since otherwise it lives on for other tests
  // with the wrong folder.
  particles->SetBaseDirectory(folder);
  if (ownParticles) ParticleManager::Destroy();
}

TEST_F(GameScriptTest, AmbientSoundsByPolygonAndBySound) {
  // The sound name is set after the polygon is already in the scene, which is early enough because
  // sounds are only assigned by RebuildAmbientSounds() below.
  const auto ambient = [this](int id, const char16_t* name, const char16_t* sound) {
    auto* polygon = AddWithId(new AmbientPolygon(), id, name);
    polygon->mSoundName = sound;
    return polygon;
  };
  // Two polygons share the name Birds, and id 9 is added before id 5. This tells "lowest id" from
  // "first added" in the calls that take only a name.
  ambient(9, u"Birds", u"birds02.wav");
  ambient(5, u"Birds", u"birds01.wav");
  ambient(7, u"Sea", u"waves.wav");
  // The scene gets a manager only if it has none, and the flag makes sure the end of the test
  // deletes only what was made here.
  const bool ownSounds = gScene->mFireSounds == nullptr;
  if (ownSounds) gScene->mFireSounds = new AmbientSoundManager();
  // Polygons and manager must both be in place by now, as this is the step that registers the
  // sounds.
  gScene->RebuildAmbientSounds();
  AmbientSoundManager& sounds = *gScene->mFireSounds;
  // Looks the sound up by file name on each call, so it follows a rebuild. It returns -1 for a
  // sound that is not registered, which a real volume of 0 cannot be mistaken for.
  const auto volume = [&sounds](const char* name) {
    for (int i = 0; i < sounds.GetSoundCount(); ++i)
      if (sounds.GetName(i) == BLString(name)) return sounds.GetVolume(i);
    return -1.0f;
  };
  ASSERT_GE(volume("birds01.wav"), 0.0f) << "every sound registers without a device";
  Eval(pid, "Game::SetAmbientSoundVolumeByName(\"birds\", 0.25f)");  // the first polygon: id 5
  EXPECT_FLOAT_EQ(volume("birds01.wav"), 0.25f);
  // The other polygon of the same name keeps its volume: the call changes one match, not all.
  EXPECT_NE(volume("birds02.wav"), 0.25f);
  Eval(pid, "Game::SetAmbientSoundVolumeBySound(\"waves.wav\", 0.5f)");
  // The NaN comes after a good value, so the 0.5 still read below shows it was ignored.
  Eval(pid, "Game::SetAmbientSoundVolumeBySound(\"waves.wav\", __builtin_nanf(\"\"))");
  EXPECT_FLOAT_EQ(volume("waves.wav"), 0.5f);
  // An unknown name must leave all three polygons in the scene.
  Eval(pid, "Game::StopAmbientSound(\"nowhere\")");
  EXPECT_EQ(gScene->mAmbientPolygons.GetCount(), 3);
  // Removes one polygon per call, again the one with the lowest id. Polygon 9 stays although it
  // has the same name, and its sound is still registered after the reassignment.
  Eval(pid, "Game::StopAmbientSound(\"Birds\")");
  EXPECT_EQ(gScene->mAmbientPolygons.Find(5), nullptr);
  EXPECT_NE(gScene->mAmbientPolygons.Find(9), nullptr);
  EXPECT_EQ(volume("birds01.wav"), -1.0f) << "the sounds are assigned again";
  EXPECT_GE(volume("birds02.wav"), 0.0f);
  if (ownSounds) {
    delete gScene->mFireSounds;
    // Cleared after the delete so that the scene does not keep a pointer to freed memory.
    gScene->mFireSounds = nullptr;
  }
}

TEST_F(GameScriptTest, HelpTextDurationAndTheLens) {
  // A text of 20 characters by default: 20 x 0.2 + 5 seconds.
  Eval(pid, "Game::ShowHelpText(\"TWENTY_CHARACTERS_ID\")");
  EXPECT_FLOAT_EQ(gGame->GetHelpSeconds(), 9.0f);
  // A duration given by the script replaces the one worked out from the length.
  Eval(pid, "Game::ShowHelpText(\"TWENTY_CHARACTERS_ID\", 2.0f)");
  EXPECT_FLOAT_EQ(gGame->GetHelpSeconds(), 2.0f);
  Eval(pid, "Game::ActivateSceneLens(true)");
  // The scene's flag and the lens's own state are separate, and one call has to change both.
  EXPECT_TRUE(gScene->mLensFlareActive);
  EXPECT_TRUE(gScene->GetLens()->IsActive()) << "the lens that is drawn";
  // A remote player's request in a multiplayer game changes nothing.
  gGame->SetGameMode(3);
  // The local index plus one is certain to be another player. Until EndRemoteRequest(), script
  // calls count as made for that player.
  gGame->BeginRemoteRequest(VisVector_cl(0.0f, 0.0f, 0.0f), gGame->GetLocalPlayerIndex() + 1);
  Eval(pid, "Game::ActivateSceneLens(false)");
  EXPECT_TRUE(gScene->mLensFlareActive);
  gGame->EndRemoteRequest();
  // The game is still in mode 3 here and the same call now works, so it was the remote request and
  // not the mode that held it back.
  Eval(pid, "Game::ActivateSceneLens(false)");
  EXPECT_FALSE(gScene->mLensFlareActive);
  EXPECT_FALSE(gScene->GetLens()->IsActive());
  gGame->SetGameMode(0);
}

TEST_F(GameScriptTest, ExistsTestsReadTheMissionsCounters) {
  // The link is shared state outside the fixture's scene, so the whole of it is copied here and
  // put back before the last check.
  const SceneLink saved = GetSceneLink();
  // Stands in for the mission's counters. Returning false for a name means there is no such
  // counter, which the tests must read as "nothing exists" and not as an error.
  GetSceneLink().missionCounterValue = [](const char* name, int* value) {
    const std::string n = name;
    if (n == "Persons") *value = 3;
    else if (n == "Injured Persons") *value = 3;
    else if (n == "Coolable_Objects") *value = 1;
    else if (n == "Objects with shears") *value = 2;
    else if (n == "nb Objects with shears") *value = 0;
    else return false;
    return true;
  };
  // With 3 persons and 3 injured, 3 - 3 leaves nobody unhurt. The two shears counters hold 2 and
  // 0, so the plain and the "normal" question must give different answers. 131072 | 4 is 131076,
  // which equals no single flag and finds no counter.
  const struct {
    const char* expression;
    long long result;
  } cases[] = {
      {"Game::ExistsNonInjuredPerson()", 0},  // 3 persons, 3 injured
      {"Game::ExistsInjuredPerson()", 1},
      {"Game::ExistsCoolableobject()", 1},
      {"Game::ExistsCutableObject()", 0},
      {"Game::ExistsObjectWithFlagSet(131072)", 1},       // OF_HAS_SHEARS
      {"Game::ExistsNormalObjectWithFlagSet(131072)", 0},
      {"Game::ExistsObjectWithFlagSet(1)", 0},            // OF_PERSON_ENCLOSED has no counter
      {"Game::ExistsObjectWithFlagSet(131072 | 4)", 0},   // a combination
  };
  for (const auto& c : cases) EXPECT_EQ(EvalInt(pid, c.expression), c.result) << c.expression;
  GetSceneLink() = saved;
  EXPECT_EQ(EvalInt(pid, "Game::ExistsInjuredPerson()"), 0) << "no counters: nothing exists";
}

TEST_F(GameScriptTest, FreeVehiclesByTypeAndPlaces) {
  EVehicle* engine = AddWithId(new EVehicle(), 8, u"Engine");
  engine->SetVehicleRole(ScriptApi::VT_FIREFIGHTERS_LF);
  // Gives the engine 4 places with nobody aboard, so a request for 4 succeeds and one for 5 fails
  // in the table below.
  engine->SetMaxPassengers(4, false);
  EVehicle* taxi = AddWithId(new EVehicle(), 9, u"Taxi");
  taxi->SetVehicleRole(ScriptApi::VT_TAXI);
  taxi->SetMaxPassengers(4, false);
  // With several types any one of them is enough: there is no bus, but the taxi answers for the
  // pair. The squad variant refuses that same pair because the taxi does not count for it, and
  // succeeds once the engine's type is among those listed.
  const struct {
    const char* expression;
    long long result;
  } cases[] = {
      {"Game::ExistsFreeVehicle(VT_FIREFIGHTERS_LF, 4, 0)", 1},
      {"Game::ExistsFreeVehicle(VT_FIREFIGHTERS_LF, 5, 0)", 0},
      {"Game::ExistsFreeVehicle(VT_FIREFIGHTERS_LF, 1, 1)", 0},
      {"Game::ExistsFreeVehicle(VT_BUS, VT_TAXI, 2, 0)", 1},
      {"Game::ExistsFreeSquadVehicle(VT_BUS, VT_TAXI, 2, 0)", 0},
      {"Game::ExistsFreeSquadVehicle(VT_BUS, VT_POLICE_SW, VT_TAXI, VT_FIREFIGHTERS_LF, 1, 0)", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(EvalInt(pid, c.expression), c.result) << c.expression;
  // Role and places are unchanged, so being destroyed is alone what rules the engine out.
  engine->mDestroyed = true;
  EXPECT_EQ(EvalInt(pid, "Game::ExistsFreeVehicle(VT_FIREFIGHTERS_LF, 1, 0)"), 0);
}

TEST_F(GameScriptTest, TriggersWaitingPointsAndHiddenObjects) {
  // The two names differ only in case and so count as the same name for the script.
  for (const char16_t* name : {u"Yard", u"yard"}) {
    ETrigger* trigger = Add(new ETrigger(), name);
    // Places the squares apart: Yard covers x from 0 to 1000, yard from 5000 to 6000. The point at
    // 5500 lies only in the second, and 3000 lies in neither.
    const float x = name[0] == u'Y' ? 0.0f : 5000.0f;
    trigger->GetPolygon().AddVertex(x, 0.0f, 0.0f);
    trigger->GetPolygon().AddVertex(x + 1000.0f, 0.0f, 0.0f);
    trigger->GetPolygon().AddVertex(x + 1000.0f, 1000.0f, 0.0f);
    trigger->GetPolygon().AddVertex(x, 1000.0f, 0.0f);
  }
  WaitingPoint* stage = Add(new WaitingPoint(), u"Stage");
  Add(new EVehicle(), u"Crate");
  // The rows run in order: the position tests come before the triggers are switched off, and
  // hiding comes before showing. The comma rows make the call and then read the state it left.
  const struct {
    const char* expression;
    long long result;
  } cases[] = {
      // Every trigger of the name is tried.
      {"Game::IsInTrigger(\"YARD\", Vector(500, 500, 0))", 1},
      {"Game::IsInTrigger(\"Yard\", Vector(5500, 500, 0))", 1},
      {"Game::IsInTrigger(\"Yard\", Vector(3000, 500, 0))", 0},
      {"Game::IsInTrigger(\"Danger\", Vector(500, 500, 0))", 0},
      {"Game::IsInTrigger(nullptr, Vector(500, 500, 0))", 0},
      {"Game::DeactivateTrigger(\"yard\")", 1},
      {"Game::DeactivateWaitingPoint(\"Stage\")", 1},
      {"Game::ActivateWaitingPoint(\"Nowhere\")", 0},
      {"(Game::HideObjects(Game::GetGameObjects(\"Crate\")), Game::GetGameObjects(\"Crate\").GetObject(0)->IsHidden())", 1},
      {"(Game::ShowObjects(Game::GetGameObjects(\"Crate\")), Game::GetGameObjects(\"Crate\").GetObject(0)->IsHidden())", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(EvalInt(pid, c.expression), c.result) << c.expression;
  EXPECT_TRUE(console.Printed("WaitingPoint Stage deactivated")) << console.All();
  EXPECT_FALSE(stage->IsActive());
  // A single DeactivateTrigger("yard") must have switched off both triggers.
  for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n)) EXPECT_FALSE(n->value->IsActive());
}

TEST_F(GameScriptTest, InjuredCountLandingStagesAndBridgePoints) {
  // Lying is the plain case. Each of the others differs from it in one point: Dead by state,
  // Carried by the ambulance entered, Dog by role.
  EPerson* lying = Add(new EPerson(), u"Lying");
  lying->SetRole(ROLE_CIVILIAN, false);
  lying->mState = EPerson::PERSONSTATE_INJURED;
  EPerson* dead = Add(new EPerson(), u"Dead");
  dead->SetRole(ROLE_CIVILIAN, false);
  dead->mState = EPerson::PERSONSTATE_DEAD;
  EPerson* carried = Add(new EPerson(), u"Carried");
  carried->SetRole(ROLE_CIVILIAN, false);
  carried->mState = EPerson::PERSONSTATE_INJURED;
  EVehicle* ambulance = Add(new EVehicle(), u"Ambulance");
  ambulance->SetVehicleRole(ScriptApi::VT_AMBULANCE_RTW);
  carried->SetEnteredCar(ambulance);
  EPerson* dog = Add(new EPerson(), u"Dog");
  dog->SetRole(ROLE_ANIMAL, false);
  dog->mState = EPerson::PERSONSTATE_INJURED;
  EXPECT_EQ(EvalInt(pid, "Game::GetNumInjuredPersonNotOnTransport()"), 2);
  // The same four people: the argument narrows the count from two to one.
  EXPECT_EQ(EvalInt(pid, "Game::GetNumInjuredPersonNotOnTransport(true)"), 1);

  // Joined with || so that one comparison shows that neither kind of stage is found in a scene
  // without waiting points.
  EXPECT_EQ(EvalInt(pid, "Game::ExistsFreeLandingStage(true) || Game::ExistsFreeLandingStage(false)"), 0);
  WaitingPoint* stage = Add(new WaitingPoint(), u"Stage");
  stage->mKind = WaitingPoint::kFmbLandingStage;
  EXPECT_EQ(EvalInt(pid, "Game::ExistsFreeLandingStage(false)"), 1);
  EXPECT_EQ(EvalInt(pid, "Game::ExistsFreeLandingStage(true)"), 0) << "kind 7 is no TFMB stage";
  // An inactive stage is not free, even though its kind still matches.
  stage->SetActive(false);
  EXPECT_EQ(EvalInt(pid, "Game::ExistsFreeLandingStage(false)"), 0);

  EXPECT_EQ(EvalInt(pid, "Game::ExistsFreeBridgeInstallPoint()"), 0);
  EBridgeInstallPoint* point = Add(new EBridgeInstallPoint(), u"Bridge");
  EXPECT_EQ(EvalInt(pid, "Game::ExistsFreeBridgeInstallPoint()"), 1);
  // A point with its bridge already in place is taken and no longer counts as free.
  point->mBridgeInstalled = true;
  EXPECT_EQ(EvalInt(pid, "Game::ExistsFreeBridgeInstallPoint()"), 0);
  // An unknown trigger name and a null one both mean nobody is inside.
  EXPECT_EQ(EvalInt(pid, "Game::IsSquadInTrigger(\"Nowhere\") || Game::IsCivilianInTrigger(nullptr)"), 0);
}

}  // namespace

// A script's own free-play events: ids from 1000000 on the controller's
// count, an entry and its end in the incident list, the score booked only
// under a modification; neutral without free play, on a client and below the
// script range.
TEST_F(GameScriptTest, ScriptEventsOfFreePlay) {
  EXPECT_EQ(EvalInt(pid, "Game::ShowEvent(\"ID_SCRIPT_EVENT\", Vector(10, 20, 0))"), -1) << "no free play";
  EXPECT_EQ(EvalInt(pid, "Game::IsPositionAcceptable(Vector(10, 20, 0))"), 0);
  // The controller is never handed to the script API; creating it is enough for the Game calls
  // below to find it.
  auto freeplay = std::make_unique<EFreeplay>();
  auto area = std::make_unique<EFPEvent>(u"EFPScriptArea", u"ID_AREA");
  // The area covers 0 to 100 in x and y, the bounds that IsPositionAcceptable is tested against
  // further down.
  area->SetAreaBox(VisVector_cl(0, 0, -100), VisVector_cl(100, 100, 100));
  freeplay->AddEvent(std::move(area));
  freeplay->SetScore(300);
  // Empties the incident list so that the entries can be counted from zero.
  screens::ResetHeadlessMP();
  // Read before the first ShowEvent because each event moves the counter on. With a counter of 0
  // the ids would be 1000000 and then 1000001.
  const int first = freeplay->GetRunCounter() + 1000000;
  EXPECT_EQ(EvalInt(pid, "Game::ShowEvent(\"ID_SCRIPT_EVENT\", Vector(10, 20, 0))"), first);
  EXPECT_EQ(EvalInt(pid, "Game::ShowEvent(\"ID_SCRIPT_OTHER\", Vector(30, 40, 0))"), first + 1);
  // A missing name and a non-finite position give -1 and must add no entry, which the size of 2
  // below confirms.
  EXPECT_EQ(EvalInt(pid, "Game::ShowEvent((const char*)0, Vector(10, 20, 0))"), -1);
  EXPECT_EQ(EvalInt(pid, "Game::ShowEvent(\"ID_NAN\", Vector(__builtin_nanf(\"\"), 0, 0))"), -1);
  // A reference and not a copy, so the later checks see the changes SetEventFinished makes to the
  // same entries.
  const auto& incidents = screens::HeadlessMP().incidents;
  // Fatal because the entries are indexed from here on.
  ASSERT_EQ(incidents.size(), 2u);
  EXPECT_EQ(incidents[0].nameId, BLWString(u"ID_SCRIPT_EVENT"));
  EXPECT_EQ(incidents[0].number, first);

  // One below the first script id, so the call must not touch any incident.
  EXPECT_EQ(EvalInt(pid, "Game::SetEventFinished(999999, true, 50)"), 0);
  EXPECT_FALSE(incidents[0].finished);
  // Emptied so that the text read below must have been written by the next call.
  screens::Headless().scoreText = BLString();
  // The 0 is no sign of failure; a script cannot learn from it whether the event was found.
  EXPECT_EQ(EvalInt(pid, "Game::SetEventFinished(" + std::to_string(first) + ", true, 50)"), 0) << "always false";
  EXPECT_TRUE(incidents[0].finished && incidents[0].succeeded);
  EXPECT_EQ(incidents[0].points, 50);
  EXPECT_EQ(freeplay->GetScore(), 300) << "no modification: nothing booked";
  EXPECT_STREQ(screens::Headless().scoreText.Text(), "300") << "but shown";
  // A failed event is closed as well: finished is set and succeeded stays false.
  Eval(pid, "Game::SetEventFinished(" + std::to_string(first + 1) + ", false, 7)");
  EXPECT_TRUE(incidents[1].finished);
  EXPECT_FALSE(incidents[1].succeeded);

  // 50 lies inside the area's 0 to 100, 150 lies outside, and an infinite coordinate is refused.
  EXPECT_EQ(EvalInt(pid, "Game::IsPositionAcceptable(Vector(50, 50, 0))"), 1);
  EXPECT_EQ(EvalInt(pid, "Game::IsPositionAcceptable(Vector(150, 50, 0))"), 0);
  EXPECT_EQ(EvalInt(pid, "Game::IsPositionAcceptable(Vector(50, __builtin_inff(), 0))"), 0);

  gGame->SetGameMode(6);
  EXPECT_EQ(EvalInt(pid, "Game::ShowEvent(\"ID_SCRIPT_EVENT\", Vector(10, 20, 0))"), -1) << "a client";
  gGame->SetGameMode(0);
  // The refused call in mode 6 added no entry.
  EXPECT_EQ(incidents.size(), 2u);
}

// The stretcher teams in the caller's player's selection, and the switch of
// the session's selection by the mouse.
TEST_F(GameScriptTest, SelectedStretcherTeamsAndTheSelectionSwitch) {
  EPerson* team = Add(new EPerson(), u"Team");
  team->SetRole(ROLE_SQUAD, false);
  // The role is set first because the role info is used here without a check.
  team->GetRoleInfo()->mIsParamedicTeam = true;
  EPerson* injured = Add(new EPerson(), u"Injured");
  // A lambda called on the spot, so the whole question is one expression. It looks the team up
  // again each time, and the same text can be asked after every native change.
  const char* ask =
      "[]{ GameObject team = *GameObjectList(\"Team\").GetObject(0); "
      "return Game::IsParamedicWithInjuredInSelection(&team); }()";
  // The answer needs three things together: the team is selected, it carries someone and it is
  // marked as a paramedic team. The steps below have one of them missing at a time.
  gScene->Select(team);
  EXPECT_EQ(EvalInt(pid, ask), 0) << "carrying nobody";
  // The carried person is known by id; nothing is set on the injured person for the answer to
  // change.
  team->mCarriedPersonID = injured->mID;
  EXPECT_EQ(EvalInt(pid, ask), 1);
  gScene->Deselect(team);
  EXPECT_EQ(EvalInt(pid, ask), 0) << "not selected";
  // Selected again so that only the cleared team mark can cause the next 0.
  gScene->Select(team);
  team->GetRoleInfo()->mIsParamedicTeam = false;
  EXPECT_EQ(EvalInt(pid, ask), 0) << "no stretcher team";
  EXPECT_EQ(EvalInt(pid, "Game::IsParamedicWithInjuredInSelection((GameObject*)0)"), 0);
  team->mCarriedPersonID = -1;

  Eval(pid, "Game::SetObjectsSelectable(false)");
  EXPECT_FALSE(gGame->IsDragRectangleEnabled());
  EXPECT_FALSE(gGame->IsDragRectangleShown());
  Eval(pid, "Game::SetObjectsSelectable(true)");
  EXPECT_TRUE(gGame->IsDragRectangleEnabled());
}

