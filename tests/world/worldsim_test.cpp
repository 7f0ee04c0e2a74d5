// The world driver on the small map: its script's answers equal the stored
// ones; the trigger collects the civilian placed in it and the mission hears
// OnTrigger once a step; a revolving door opens in the steps its speed gives
// (1 s at 20 steps a second); and a save at step 100, loaded and run to step
// 200, answers what the unbroken run answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/sanitizer.h"
#include "tests/support/process.h"

namespace worldsimtest {

// The lines of the text from the first line starting with begin up to (not
// with) the first later line starting with end.
std::vector<std::string> Block(const std::vector<std::string>& lines, const std::string& begin,
                               const std::string& end) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& line : lines) {
    if (!in && line.rfind(begin, 0) == 0) {
      in = true;
      continue;
    }
    if (in && line.rfind(end, 0) == 0) break;
    if (in) out.push_back(line);
  }
  return out;
}

// The id of the k-th person the script placed ("person <id>: <kind> at x y"),
// as the script names it with "$k".
std::string Placed(const std::vector<std::string>& lines, int k) {
  int seen = 0;
  for (const std::string& line : lines) {
    if (line.rfind("person ", 0) != 0 || line.find(" at ") == std::string::npos) continue;
    if (++seen == k) return line.substr(7, line.find(':') - 7);
  }
  return "?";
}

class WorldSim : public ::testing::Test {
 public:
  std::string RunScript(const std::string& script, int* code) { return Run(script, code); }

 protected:
  // The driver's answers, without the engine's "?" lines.
  std::string Run(const std::string& script, int* code) {
    const std::string all =
        RunWithInput(dir.Path(), std::string("KV4_SOURCE_DIR=") + SourcePath("") + " " + WORLDSIM_PATH, script, code);
    std::string out;
    for (const std::string& line : Lines(all))
      if (line.rfind("?", 0) != 0) out += line + "\n";
    return out;
  }
  TempDir dir;
};

// The long runs are suites of their own, so that each runs in its own process beside the others.
class WorldSimPersons : public WorldSim {};
class WorldSimRoles : public WorldSim {};
class WorldSimVehicles : public WorldSim {};
class WorldSimSuperstructures : public WorldSim {};

TEST_F(WorldSim, TheTinyScriptAnswersAsStored) {
  int code = -1;
  const std::string out = Run(ReadFile(SourcePath("tests/world/data/worldsim_tiny.script")), &code);
  EXPECT_EQ(code, 0);
  const std::vector<std::string> lines = Lines(out);
  const std::vector<std::string> expected = Lines(ReadFile(SourcePath("tests/world/data/worldsim_tiny.expected")));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(lines, expected) << out;

  // The civilian in the gate, collected from the first step on, heard once a
  // step.
  ASSERT_EQ(Lines(out, "placed civilian ").size(), 1u);
  EXPECT_EQ(Lines(out, "collect gate: 0 fired 0:").size(), 1u);
  const std::vector<std::string> steps = Lines(out, "step ");
  ASSERT_FALSE(steps.empty());
  for (const std::string& step : steps) EXPECT_NE(step.find("(1..1 a step)"), std::string::npos) << step;
  // The group of revolving doors: still opening after 19 steps, open after 20.
  const std::vector<std::string> door = Lines(out, "door 24 205: ");
  ASSERT_GE(door.size(), 3u);
  EXPECT_EQ(door[1], "door 24 205: open, motion opening, angle 89.3");
  EXPECT_EQ(door[2], "door 24 205: open, motion open, angle 90.0");
  // The run after the save and the run after the load answer alike.
  const std::vector<std::string> unbroken = Block(lines, "save: step 100", "load: ");
  const std::vector<std::string> reloaded = Block(lines, "load: step 100", "quit");
  ASSERT_FALSE(unbroken.empty());
  EXPECT_EQ(unbroken, reloaded);
  EXPECT_EQ(unbroken.front(), "step 200: OnTrigger 100 in 100 steps (1..1 a step)");
}

// ---- persons
TEST_F(WorldSimPersons, APersonHurtByFireBleedsToDeathAndAHoseFollowsItsFighter) {
  int code = -1;
  const std::string out = Run(ReadFile(SourcePath("tests/world/data/worldsim_persons.script")), &code);
  EXPECT_EQ(code, 0);
  const std::vector<std::string> lines = Lines(out);
  const std::vector<std::string> expected = Lines(ReadFile(SourcePath("tests/world/data/worldsim_persons.expected")));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(lines, expected) << out;
  // Injured at once, leaving a blood spot, counted once with the hook heard once.
  EXPECT_EQ(Lines(out, "hurt " + Placed(lines, 1) + ": injured").size(), 1u) << out;
  EXPECT_EQ(Lines(out, "spots: 1 blood").size(), 1u) << out;
  EXPECT_EQ(Lines(out, "counters: injured hook 1, killed hook 0, Civil injuries 1, Person injuries 1").size(), 1u)
      << out;
  // The hose from the hydrant: mode 1 beyond 500 from it, mode 2 beyond 500 from relay 1.
  const std::vector<std::string> hoses = Lines(out, "hose 1: ");
  ASSERT_EQ(hoses.size(), 3u) << out;
  EXPECT_NE(hoses[0].find("mode 0"), std::string::npos);
  EXPECT_NE(hoses[1].find("mode 1"), std::string::npos);
  EXPECT_NE(hoses[2].find("mode 2"), std::string::npos);
  // Comatose after the life ran out, dead 30 seconds later, counted as a death.
  const std::vector<std::string> unbroken = Block(lines, "save: step 5000", "load: ");
  ASSERT_GE(unbroken.size(), 5u) << out;
  EXPECT_NE(unbroken[1].find("comatose"), std::string::npos) << unbroken[1];
  EXPECT_NE(unbroken[3].find("dead"), std::string::npos) << unbroken[3];
  EXPECT_NE(unbroken[4].find("Civil deaths 1"), std::string::npos) << unbroken[4];
  // The run after loading the save of step 5,000 answers as the unbroken run.
  const std::vector<std::string> reloaded = Block(lines, "load: step 5000", "select ");
  ASSERT_EQ(reloaded.size(), 4u) << out;
  EXPECT_EQ(std::vector<std::string>(unbroken.begin(), unbroken.begin() + 4), reloaded);
  // Fire energy of 3.5 in one cycle hurts once: by 3.5 less the resistance,
  // and no more in the steps after.
  std::vector<std::string> third;
  for (const std::string& line : Lines(out, "person " + Placed(lines, 3) + ": "))
    if (line.find(" health ") != std::string::npos) third.push_back(line);
  ASSERT_EQ(third.size(), 3u) << out;
  EXPECT_NE(third[0].find("health 1000.0"), std::string::npos) << third[0];
  EXPECT_NE(third[1].find("health 997.0, life 1000.0, reason 1"), std::string::npos) << third[1];
  EXPECT_EQ(third[2], third[1]);
  // The doctor 600 away stays while no injured persons are counted, then
  // queues the walk, the turn and the treatment within 201 steps.
  const std::vector<std::string> doctor = Lines(out, "actions " + Placed(lines, 5) + ": ");
  ASSERT_EQ(doctor.size(), 2u) << out;
  EXPECT_NE(doctor[0].find(": none"), std::string::npos) << doctor[0];
  EXPECT_NE(doctor[1].find("EActionFindPath EActionTurnTo EActionTreatPerson"), std::string::npos) << doctor[1];
  // Atomic contamination reaches the neighbour of resistance 0 within 125,
  // never the one of resistance 1; chemical never spreads.
  EXPECT_NE(Lines(out, "person " + Placed(lines, 7) + ": ").back().find("contaminated yes"), std::string::npos);
  EXPECT_NE(Lines(out, "person " + Placed(lines, 8) + ": ").back().find("contaminated no"), std::string::npos);
  EXPECT_NE(Lines(out, "person " + Placed(lines, 10) + ": ").back().find("contaminated no"), std::string::npos);
}

// ---- roles and spawn points
TEST_F(WorldSimRoles, TheRolesActOfTheirOwnAccordAndTheSpawnPointPopulatesThePath) {
  int code = -1;
  const std::string script = ReadFile(SourcePath("tests/world/data/worldsim_roles.script"));
  const std::string out = Run(script, &code);
  EXPECT_EQ(code, 0);
  const std::vector<std::string> lines = Lines(out);
  const std::vector<std::string> expected = Lines(ReadFile(SourcePath("tests/world/data/worldsim_roles.expected")));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(lines, expected) << out;
  // After the first step: the civilian took the civil-wait point 15 and
  // turns to wait, the gazer is bound to the onlookers' point 16, the taxi
  // user to the taxi stand's point, the dog approaches the injured person,
  // the firefighter with the hose puts out the burning box, the gangster
  // draws on the police officer.
  const std::vector<std::string> first = Block(lines, "step 1:", "roles:");
  auto role = [](const std::vector<std::string>& block, const std::string& id) {
    for (const std::string& line : block)
      if (line.rfind("role " + id + ":", 0) == 0) return line;
    return std::string();
  };
  // The persons the script placed, by their order.
  const std::string walker = Placed(lines, 1), gazer = Placed(lines, 2), taxi = Placed(lines, 3),
                    injured = Placed(lines, 4), dog = Placed(lines, 5), fighter = Placed(lines, 6),
                    gangster = Placed(lines, 7), police = Placed(lines, 8), bear = Placed(lines, 11),
                    prey = Placed(lines, 12), panic = Placed(lines, 14), zombie = Placed(lines, 15),
                    bitten = Placed(lines, 16), runner = Placed(lines, 17), wolf = Placed(lines, 18),
                    walkerBy = Placed(lines, 19);
  // The taxi stand's and the bus stop's own waiting points, as the map's taxi
  // user (37) and bus user (38) are bound to them.
  const std::string taxiPoint = role(first, "37").substr(role(first, "37").rfind(' ') + 1);
  const std::string busPoint = role(first, "38").substr(role(first, "38").rfind(' ') + 1);
  ASSERT_NE(taxiPoint, busPoint) << out;
  EXPECT_NE(role(first, walker).find("EActionTurnTo, actions 2 point 15"), std::string::npos) << out;
  EXPECT_NE(role(first, gazer).find("bound 16"), std::string::npos) << out;
  EXPECT_NE(role(first, taxi).find("bound " + taxiPoint), std::string::npos) << out;
  EXPECT_NE(role(first, dog).find("dog 4 target " + injured), std::string::npos) << out;
  EXPECT_NE(role(first, fighter).find("EActionExtinguish"), std::string::npos) << out;
  EXPECT_NE(role(first, gangster).find("EActionEquipWeapon, actions 3 aim " + police), std::string::npos) << out;
  // By step 400 the dog has walked its found path and barks at its find; the
  // gazer gapes at its point.
  const std::vector<std::string> hundred = Block(lines, "step 100:", "roles:");
  const std::vector<std::string> later = Block(lines, "step 400:", "roles:");
  EXPECT_NE(role(later, gazer).find("arrived"), std::string::npos) << out;
  EXPECT_NE(role(later, dog).find("dog 6 target " + injured), std::string::npos) << out;
  EXPECT_NE(role(hundred, gangster).find("EActionShoot"), std::string::npos) << out;
  // The map's own persons: the civilian at the civil wait, the gazer, the
  // taxi and bus users bound to their stops' points, the sitter on the bench,
  // the wolf going for the sheep.
  EXPECT_NE(role(first, "34").find("point 15"), std::string::npos) << out;
  EXPECT_NE(role(first, "35").find("bound 16"), std::string::npos) << out;
  EXPECT_NE(role(first, "37").find("1/3 normal, EActionWait, actions 3 point " + taxiPoint + " bound " + taxiPoint),
            std::string::npos)
      << out;
  EXPECT_NE(role(first, "38").find("1/4 normal, EActionWait, actions 3 point " + busPoint + " bound " + busPoint),
            std::string::npos)
      << out;
  EXPECT_NE(role(first, "43").find("5/4 normal, EActionFindPath, actions 3 target 42"), std::string::npos) << out;
  EXPECT_NE(role(hundred, "36").find("point 17"), std::string::npos) << out;
  // The polar bear hunts the civilian near it and fights him once there.
  EXPECT_NE(role(first, bear).find("EActionFindPath, actions 1 target " + prey), std::string::npos) << out;
  EXPECT_NE(role(hundred, bear).find("EActionFistFight"), std::string::npos) << out;
  // The zombie bites the civilian beside it, who is a zombie by step 400.
  EXPECT_NE(role(hundred, zombie).find("1/7 normal, EActionZombieBite"), std::string::npos) << out;
  EXPECT_NE(role(hundred, bitten).find("1/0 normal"), std::string::npos) << out;
  EXPECT_NE(role(later, bitten).find("1/7 normal"), std::string::npos) << out;
  // The panic civilian never stands idle.
  for (const auto* block : {&first, &hundred, &later}) {
    const std::string line = role(*block, panic);
    EXPECT_NE(line.find("1/6 normal"), std::string::npos) << line;
    EXPECT_EQ(line.find("idle"), std::string::npos) << line;
  }
  // The unarmed gangster, shot at, flees along his escape path and stops at
  // its gangster stop.
  const std::vector<std::string> points = Lines(out, "point ");
  ASSERT_EQ(points.size(), 1u) << out;
  const std::string stop = points[0].substr(6, points[0].find(':') - 6);
  EXPECT_NE(role(first, runner).find("3/5 normal, EActionMove"), std::string::npos) << out;
  EXPECT_NE(role(first, runner).find("fleeing, point -1"), std::string::npos) << out;
  EXPECT_NE(role(hundred, runner).find("EActionWait, actions 1 aim -1 fleeing, point " + stop), std::string::npos)
      << out;
  // The attacking wolf leaves its path for the civilian beside it and has
  // attacked him by step 100.
  EXPECT_NE(role(hundred, wolf).find("5/10 normal, "), std::string::npos) << out;
  // (How often an animal sounds is the game generator's draw.)
  auto sounds = [](const std::string& line) {
    const size_t at = line.find(" sounds ");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 8);
  };
  EXPECT_NE(role(hundred, wolf).find(" target " + walkerBy + " sounds "), std::string::npos) << out;
  EXPECT_GE(sounds(role(hundred, wolf)), 1) << out;
  // The map's wolf reaches the sheep and attacks (by step 400, along its
  // found path); a sheep, the map's or the placed one, rests in its second
  // pose; the seagulls fly and glide by their draws.
  EXPECT_NE(role(hundred, "43").find("target 42 sounds "), std::string::npos) << out;
  EXPECT_NE(role(hundred, "43").find(" anim attack"), std::string::npos) << out;
  EXPECT_NE(role(later, "43").find("target 42 sounds "), std::string::npos) << out;
  bool secondRest = false, flying = false, gliding = false;
  for (const std::string& line : lines) {
    for (const std::string& sheep : {std::string("42"), Placed(lines, 9)})
      secondRest = secondRest ||
                   (line.rfind("role " + sheep + ":", 0) == 0 && line.find(" anim idle2") != std::string::npos);
    for (const std::string& gull : {std::string("51"), Placed(lines, 10)}) {
      if (line.rfind("role " + gull + ":", 0) != 0) continue;
      flying = flying || line.find(" anim flying") != std::string::npos;
      gliding = gliding || line.find(" anim gliding") != std::string::npos;
    }
  }
  EXPECT_TRUE(secondRest) << out;
  EXPECT_TRUE(flying) << out;
  EXPECT_TRUE(gliding) << out;
  // The panic civilian near the gangster runs about at random (the game's
  // draws, which the map's traffic shares) until the zombies get him: his
  // distance to the gangster changes at every report of the unbroken run
  // while he panics (the reports after the load repeat that run).
  std::vector<std::string> distances, panicRoles;
  for (const std::string& line : lines) {
    if (line.rfind("load: ", 0) == 0) break;
    if (line.rfind("distance " + gangster + " " + panic + ": ", 0) == 0) distances.push_back(line);
    if (line.rfind("role " + panic + ": ", 0) == 0) panicRoles.push_back(line);
  }
  size_t panicking = 0;
  while (panicking < panicRoles.size() && panicking < distances.size() &&
         panicRoles[panicking].find(": 1/6 normal") != std::string::npos)
    ++panicking;
  ASSERT_GE(panicking, 3u) << out;
  auto distance = [&](size_t i) { return std::stoi(distances[i].substr(distances[i].rfind(' ') + 1)); };
  for (size_t i = 1; i < panicking; ++i) EXPECT_NE(distance(i), distance(i - 1)) << distances[i];
  // The police officer in the hostage guard's warning band raises the
  // warning once, however long he stays there.
  const std::vector<std::string> counts = Lines(out, "roles: ");
  ASSERT_FALSE(counts.empty());
  for (const std::string& line : counts) EXPECT_EQ(line, "roles: 1 warnings");
  // The save at step 3,100, loaded and run to step 6,100, answers as the
  // unbroken run; a second run prints the same. (A load starts each running
  // animation anew and keeps path headings to a hundredth: the save falls
  // where that changes nothing that follows.)
  const std::vector<std::string> unbroken = Block(lines, "save: step 3100", "load: ");
  const std::vector<std::string> reloaded = Block(lines, "load: step 3100", "quit");
  ASSERT_FALSE(unbroken.empty());
  EXPECT_EQ(unbroken.front(), "step 6100: OnTrigger 3000 in 3000 steps (1..1 a step)");
  EXPECT_EQ(unbroken, reloaded);
  // The second run checks that the run repeats; under the sanitizers it would only repeat it.
  if (kUnderSanitizer) return;
  int again = -1;
  EXPECT_EQ(Run(script, &again), out);
}

TEST_F(WorldSim, UnknownCommandsAndIdsAreAnswered) {
  int code = -1;
  const std::string out = Run("frobnicate\nopen 1\nfade 99 0.5\nopendoor 24 999\nquit\n", &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Lines(out, "worldsim: unknown command \"frobnicate\"").size(), 1u) << out;
  EXPECT_EQ(Lines(out, "worldsim: no open house 1").size(), 1u) << out;
  EXPECT_EQ(Lines(out, "fade: no liquid 99").size(), 1u) << out;
  EXPECT_EQ(Lines(out, "opendoor 24 999: no such door").size(), 1u) << out;
}

// ---- vehicles
// The value after the key in a drv_list line ("at" gives x, "top" the jump).
float DrvValue(const std::string& line, const std::string& key) {
  const size_t at = line.find(" " + key + " ");
  return at == std::string::npos ? -1e9f : std::stof(line.substr(at + key.size() + 2));
}

// The drv_list line of a vehicle in a block of lines.
std::string DrvLine(const std::vector<std::string>& block, int id) {
  for (const std::string& line : block)
    if (line.rfind("drv " + std::to_string(id) + ":", 0) == 0) return line;
  return std::string();
}

// The k-th drv_list block: the lines after the k-th "step" line up to the next command's answer.
std::vector<std::string> DrvBlock(const std::vector<std::string>& lines, int k) {
  std::vector<std::string> out;
  int seen = 0;
  for (const std::string& line : lines) {
    if (line.rfind("step ", 0) == 0) {
      if (seen++ == k) continue;
      if (seen > k + 1) break;
    }
    if (seen == k + 1 && line.rfind("drv ", 0) == 0) out.push_back(line);
  }
  return out;
}

// The small map's traffic with the seed 1: the loop cars drive their
// standard path, the wheels rolling 1.9 degrees per unit driven; the coupled
// waggons keep their offsets and a burning one brakes the train within half
// a second with the brake's sound; at 549 of 5000 the police car smokes and
// its crew gets out, 300 steps later it is a wreck in its jump, then a burning
// wreck whose jump reached about 44; a save while
// it smokes reads back and runs on as the unbroken run, and two runs answer
// alike.
TEST_F(WorldSimVehicles, TheSmallMapsVehiclesDriveBrakeSmokeAndBurnOut) {
  const std::string script = ReadFile(SourcePath("tests/world/data/worldsim_vehicles.script"));
  auto run = [&](int* code) {
    return RunWithInput(dir.Path(), std::string("KV4_SOURCE_DIR=") + SourcePath("") + " " + WORLDSIM_PATH + " --seed 1",
                        script, code);
  };
  // The answers without the engine's "?" lines (those name the run's folder).
  auto answers = [](const std::string& all) {
    std::string kept;
    for (const std::string& line : Lines(all))
      if (line.rfind("?", 0) != 0 || line.rfind("?no vehicle", 0) == 0 || line.rfind("?drv_", 0) == 0)
        kept += line + "\n";
    return kept;
  };
  int code = -1;
  const std::string quiet = answers(run(&code));
  EXPECT_EQ(code, 0);
  const std::vector<std::string> lines = Lines(quiet);
  EXPECT_EQ(Lines(quiet, "drv_couple 61 ").size(), 2u) << quiet;
  EXPECT_EQ(Lines(quiet, "drv_couple 61 63: coupled, 2 waggons").size(), 1u) << quiet;
  EXPECT_EQ(Lines(quiet, "drv_call 60 crew: seats 2/2").size(), 1u) << quiet;
  // Blocks: 0 after step 20, 1 after the brake, 2 at step 600, 3 one step
  // after the smoke, 4 to 6 the unbroken run, 7 to 9 the run after the load.
  const std::vector<std::string> moving = DrvBlock(lines, 0), braked = DrvBlock(lines, 1), late = DrvBlock(lines, 2);
  // The map's twenty vehicles, the four connectors of its hose truck and the
  // models its two transporters carry.
  ASSERT_EQ(moving.size(), 26u) << quiet;
  ASSERT_EQ(late.size(), 26u) << quiet;
  for (int car : {56, 57, 58}) {
    SCOPED_TRACE(car);
    const std::string line = DrvLine(late, car);
    const float driven = DrvValue(line, "driven");
    EXPECT_GT(driven, 1000.0f) << line;
    EXPECT_NE(line.find(" path loop ") == std::string::npos && line.find(" state stop ") == std::string::npos &&
                  line.find(" halt ") == std::string::npos,
              true)
        << line;
    float expected = std::fmod(1.9f * driven, 360.0f);
    float difference = std::fabs(DrvValue(line, "roll") - expected);
    difference = std::min(difference, 360.0f - difference);
    EXPECT_LT(difference, 1.0f) << line;
  }
  // The waggons keep their offsets from the locomotive while it drives.
  const std::string loco = DrvLine(moving, 61);
  EXPECT_NE(loco.find(" moving"), std::string::npos) << loco;
  EXPECT_GT(DrvValue(loco, "at"), -6000.0f + 200.0f) << loco;
  for (const auto& [waggon, offset] : {std::pair<int, float>{62, -1420.0f}, {63, -2840.0f}}) {
    const std::string line = DrvLine(moving, waggon);
    EXPECT_NEAR(DrvValue(line, "at") - DrvValue(loco, "at"), offset, 1.0f) << line;
  }
  // Ten steps (half a second) after the last waggon caught fire the train
  // stands braked, and stays where it stopped.
  const std::string stopped = DrvLine(braked, 61);
  EXPECT_NE(stopped.find(" braking "), std::string::npos) << stopped;
  EXPECT_EQ(DrvValue(stopped, "speed 15.00 path speed"), 0.0f) << stopped;
  EXPECT_NE(stopped.find(" sound Train05.wav "), std::string::npos) << stopped;
  EXPECT_NE(DrvLine(moving, 61).find(" sound Train06.wav "), std::string::npos) << DrvLine(moving, 61);
  EXPECT_NE(DrvLine(braked, 63).find(" burning"), std::string::npos);
  EXPECT_EQ(DrvValue(DrvLine(late, 61), "at"), DrvValue(stopped, "at"));
  // The police car: smoking with its crew at once, the crew out 150 steps
  // later, a burning wreck that jumped about 44 high 350 steps later.
  EXPECT_EQ(Lines(quiet, "drv_energy 60: energy 0, smoking").size(), 1u) << quiet;
  const std::string smoking = DrvLine(DrvBlock(lines, 3), 60), out150 = DrvLine(DrvBlock(lines, 4), 60),
                    out300 = DrvLine(DrvBlock(lines, 5), 60), wreck = DrvLine(DrvBlock(lines, 6), 60);
  EXPECT_NE(smoking.find(" smoking burning "), std::string::npos) << smoking;
  EXPECT_NE(out150.find(" seats 0/2 "), std::string::npos) << out150;
  EXPECT_NE(out300.find(" flags wreck jumping "), std::string::npos) << out300;
  EXPECT_NE(wreck.find(" wreck "), std::string::npos) << wreck;
  EXPECT_NE(wreck.find(" fire burning "), std::string::npos) << wreck;
  EXPECT_NEAR(DrvValue(wreck, "top"), 44.0f, 1.0f) << wreck;
  // The run after the load answers as the unbroken one.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(DrvBlock(lines, 4 + k), DrvBlock(lines, 7 + k)) << k;
  EXPECT_EQ(Lines(quiet, "?no vehicle 999").size(), 1u);
  EXPECT_EQ(Lines(quiet, "?drv_spawn: no vehicle nothing").size(), 1u);
  // A second run prints the same.
  int again = -1;
  EXPECT_EQ(answers(run(&again)), quiet);
  EXPECT_EQ(again, 0);
}

// The drv_list lines of one vehicle with the step each follows.
std::vector<std::pair<int, std::string>> DrvHistory(const std::vector<std::string>& lines, int id) {
  std::vector<std::pair<int, std::string>> out;
  int step = 0;
  for (const std::string& line : lines) {
    if (line.rfind("step ", 0) == 0) step = std::stoi(line.substr(5));
    if (line.rfind("drv " + std::to_string(id) + ":", 0) == 0) out.emplace_back(step, line);
  }
  return out;
}

// The first step at or after `from` whose line holds the text; -1 for none.
int FirstStepWith(const std::vector<std::pair<int, std::string>>& history, const std::string& text, int from = 0) {
  for (const auto& [step, line] : history)
    if (step >= from && line.find(text) != std::string::npos) return step;
  return -1;
}

// The small map's civil cars with the seed 1, looked at every five steps:
// the taxi takes the civilian waiting at the taxi stand and leaves 2 s
// later; the bus takes the civilian waiting at its stop, lets him out at a
// stop later and takes him again; the delivery driver gets out at the car
// halt, walks the halt's path and gets back in, and the car drives on.
TEST_F(WorldSimVehicles, TheTaxiTheBusAndTheDeliveryCarServeTheirStops) {
  std::string script;
  for (int i = 0; i < 400; ++i) script += "step 5\ndrv_list 56 57 58\n";
  script += "quit\n";
  int code = -1;
  const std::string out =
      RunWithInput(dir.Path(), std::string("KV4_SOURCE_DIR=") + SourcePath("") + " " + WORLDSIM_PATH + " --seed 1",
                   script, &code);
  EXPECT_EQ(code, 0);
  const std::vector<std::string> lines = Lines(out);
  // The taxi: the waiting civilian (37) seated, then 2 s of waiting before it drives.
  const auto taxi = DrvHistory(lines, 56);
  ASSERT_EQ(taxi.size(), 400u) << out;
  const int called = FirstStepWith(taxi, " stop 20 last -1 waiting 1 person 37 ");
  const int seated = FirstStepWith(taxi, " seats 1/1 37 ", called);
  ASSERT_GT(called, 0) << out;
  ASSERT_GT(seated, called) << out;
  const int leaves = FirstStepWith(taxi, " flags moving ", seated);
  EXPECT_GE(leaves - seated, 40) << out;
  EXPECT_LE(leaves - seated, 50) << out;
  // The bus: the civilian (38) of its stop boards, gets out at the stop
  // later (bus state 2) and boards again.
  const auto bus = DrvHistory(lines, 57);
  const int busCalls = FirstStepWith(bus, " state stop 19 last -1 bus 3 count ");
  const int boards = FirstStepWith(bus, " seats 1/8 38 ", busCalls);
  ASSERT_GT(busCalls, 0) << out;
  ASSERT_GT(boards, busCalls) << out;
  const int letOut = FirstStepWith(bus, " state stop 19 last -1 bus 2 ", boards);
  const int alights = FirstStepWith(bus, " seats 0/8 ", boards);
  ASSERT_GT(letOut, boards) << out;
  EXPECT_GE(alights, letOut) << out;
  // The door opens 0.6 s before the passenger gets out.
  EXPECT_LE(alights, letOut + 20) << out;
  EXPECT_GT(FirstStepWith(bus, " seats 1/8 38 ", alights), alights) << out;
  // The delivery car: its driver (114) out at the halt (55), back in later,
  // and the car on its way again.
  const auto car = DrvHistory(lines, 58);
  const int out114 = FirstStepWith(car, " seats 0/1 state halt 55 last -1 car 4 driver 114 ");
  ASSERT_GT(out114, 0) << out;
  const int back = FirstStepWith(car, " seats 1/1 114 state halt -1 last 55 car 0 driver 114 ", out114);
  ASSERT_GT(back, out114) << out;
  EXPECT_GT(FirstStepWith(car, " flags moving seats 1/1 114 ", back), back) << out;
}

}  // namespace worldsimtest

namespace worldsimtest {

// With --refuse-stop the mission refuses every stop: water leaves the fire
// burning, extinguish puts it out all the same; without it water does.
TEST(WorldSimFire, RefusedStopsKeepAFireUnderWaterButNotAgainstExtinguish) {
  const std::string script =
      "ignite 29\nstep 50\nwater fire 29 5000\nstep 5\nwater fire 29 5000\nstep 5\nfires\nextinguish 29\nstep 5\nfires\nquit\n";
  for (const bool refuse : {false, true}) {
    SCOPED_TRACE(refuse ? "refused" : "allowed");
    TempDir dir;
    int code = -1;
    const std::string out =
        RunWithInput(dir.Path(),
                     std::string("KV4_SOURCE_DIR=") + SourcePath("") + " " + WORLDSIM_PATH + (refuse ? " --refuse-stop" : ""),
                     script, &code);
    EXPECT_EQ(code, 0);
    const std::vector<std::string> fire = Lines(out, "fire 29 ");
    ASSERT_EQ(fire.size(), 2u) << out;
    EXPECT_EQ(fire[0].find(": burning,") != std::string::npos, refuse) << fire[0];
    EXPECT_EQ(fire[1].find(": burning,"), std::string::npos) << fire[1];
    EXPECT_EQ(Lines(out, "extinguish 29: out").size(), 1u) << out;
  }
}

// ---- vehicles with superstructures
TEST_F(WorldSimSuperstructures, TheSuperstructuresTakeTheirStepsThroughTheDriver) {
  int code = -1;
  const std::string out = Run(ReadFile(SourcePath("tests/world/data/worldsim_superstructures.script")), &code);
  EXPECT_EQ(code, 0);
  const std::vector<std::string> lines = Lines(out);
  const std::vector<std::string> expected =
      Lines(ReadFile(SourcePath("tests/world/data/worldsim_superstructures.expected")));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(lines, expected) << out;
  // The ladder installed, extended by 2 to its maximum, raised 60 and turned
  // 90 degrees; the mast's light on; the aircraft's drop point set; the
  // crane's hook lowered and the crane stowed again, ready.
  const std::vector<std::string> ladder = Lines(out, "drv 94: ");
  ASSERT_EQ(ladder.size(), 1u) << out;
  EXPECT_NE(ladder[0].find("installed 1 raised 0 elevation -60.0 turn 90.0 extension 1008.0"), std::string::npos)
      << ladder[0];
  EXPECT_EQ(Lines(out, "drv_call 97 light: done, light 1").size(), 1u) << out;
  EXPECT_EQ(Lines(out, "drv_call 100 droppoint: done, drop point 2000 -2800 0 dropped 0").size(), 1u) << out;
  EXPECT_EQ(Lines(out, "drv_call 103 lowerhook: not done, yaw 0.0 pitch 0.0 extension 0.0 rope -4.0").size(), 1u)
      << out;
  EXPECT_EQ(Lines(out, "drv_call 103 stow: done, ").size(), 1u) << out;
  const std::vector<std::string> crane = Lines(out, "drv 103: ");
  ASSERT_EQ(crane.size(), 1u) << out;
  EXPECT_NE(crane[0].find("rope 0.0 load -1 busy 0 aborted 0 supports 0 ready 1 strands 0 action none"), std::string::npos)
      << crane[0];
}

// Each superstructure run against its stored answers; the lines that show
// what the run is about are checked on their own too.
std::string SuperstructureRunStored(WorldSim& sim, const std::string& name, std::string& out) {
  int code = -1;
  out = sim.RunScript(ReadFile(SourcePath("tests/world/data/worldsim_" + name + ".script")), &code);
  const std::vector<std::string> expected = Lines(ReadFile(SourcePath("tests/world/data/worldsim_" + name + ".expected")));
  if (code != 0) return "exit code " + std::to_string(code);
  if (expected.empty()) return "no stored answers";
  return Lines(out) == expected ? "" : "answers differ from the stored ones";
}

std::string SuperstructureStateOf(const std::string& line) {
  const size_t at = line.find(" state ");
  return at == std::string::npos ? line : line.substr(at + 7);
}

TEST_F(WorldSimSuperstructures, TheRoofCannonTurnsLiftsItsArcOverTheHouseAndFindsABurningCrateByItself) {
  std::string out;
  EXPECT_EQ(SuperstructureRunStored(*this, "cannon", out), "") << out;
  const std::vector<std::string> tlf = Lines(out, "drv 94: ");
  ASSERT_EQ(tlf.size(), 9u) << out;
  // 100 degrees at 5 a step: the jet starts in the 21st step, with less than 5 left.
  EXPECT_NE(SuperstructureStateOf(tlf[0]).find("aimed 0 elevation 25.0 auto 0 nozzle 60 327 179 heading 95.0 jet 0"), std::string::npos) << tlf[0];
  EXPECT_NE(SuperstructureStateOf(tlf[1]).find("heading 100.0 jet 0"), std::string::npos) << tlf[1];
  EXPECT_NE(SuperstructureStateOf(tlf[2]).find("aimed 1 elevation 25.0"), std::string::npos) << tlf[2];
  EXPECT_NE(SuperstructureStateOf(tlf[2]).find("jet 1"), std::string::npos) << tlf[2];
  // The house (3) between them lifts the arc by the degree up to 60, then the stream passes.
  EXPECT_NE(SuperstructureStateOf(tlf[3]).find("elevation 26.0"), std::string::npos) << tlf[3];
  EXPECT_NE(SuperstructureStateOf(tlf[3]).find("hit 3"), std::string::npos) << tlf[3];
  EXPECT_NE(SuperstructureStateOf(tlf[4]).find("elevation 60.0"), std::string::npos) << tlf[4];
  EXPECT_NE(SuperstructureStateOf(tlf[7]).find("elevation 60.0"), std::string::npos) << tlf[7];
  EXPECT_NE(SuperstructureStateOf(tlf[7]).find("hit -1"), std::string::npos) << tlf[7];
  // Without a target and with the automatic search the idle engine queues the extinguishing.
  EXPECT_NE(SuperstructureStateOf(tlf[8]).find("auto 1"), std::string::npos) << tlf[8];
  EXPECT_NE(tlf[8].find("action EActionExtinguish"), std::string::npos) << tlf[8];
}

TEST_F(WorldSimSuperstructures, TheLadderRisesTurnsSearchesFromTheBasketAndPutsAHurtOccupantDown) {
  std::string out;
  EXPECT_EQ(SuperstructureRunStored(*this, "ladder", out), "") << out;
  const std::vector<std::string> raised = Lines(out, "drv 94: ");
  ASSERT_EQ(raised.size(), 3u) << out;
  EXPECT_NE(SuperstructureStateOf(raised[0]).find("basket 3270 -3000 230 l4 2830 -3000 230"), std::string::npos) << raised[0];
  EXPECT_NE(SuperstructureStateOf(raised[1]).find("elevation -60.0 turn 0.0 extension 1008.0"), std::string::npos) << raised[1];
  // By hand from the bundled children (base -150 0 150, l1 -200 0 200,
  // segments 420 long stepping 10 along and up, basket 270 0 230): raised by
  // 60 the three upper segments each add (346, 10) turned up by 60, and the
  // basket sits 20 beyond the 420 of l4.
  const double c = std::cos(60.0 * M_PI / 180.0), s = std::sin(60.0 * M_PI / 180.0);
  auto up = [&](double x, double z) { return std::pair<double, double>(x * c - z * s, x * s + z * c); };
  const auto pivot = up(-50, 50), step = up(346, 10), tip = up(420, 0);
  const double l4x = 3000 - 150 + pivot.first + 3 * step.first, l4z = 150 + pivot.second + 3 * step.second;
  char hand[128];
  std::snprintf(hand, sizeof hand, "basket %.0f -3000 %.0f l4 %.0f -3000 %.0f", l4x + tip.first + 20, l4z + tip.second,
                l4x, l4z);
  EXPECT_NE(SuperstructureStateOf(raised[1]).find(hand), std::string::npos) << hand << "\n" << raised[1];
  EXPECT_NE(SuperstructureStateOf(raised[1]).find("basket 3505 -3000 1409 l4 3275 -3000 1046 nozzle 3550 -2990 1332"), std::string::npos)
      << raised[1];
  EXPECT_NE(SuperstructureStateOf(raised[2]).find("turn 30.0"), std::string::npos) << raised[2];
  // A burning crate 340 from the basket stays untouched, one 360 away is taken.
  const std::vector<std::string> actions = Lines(out, "actions 95: ");
  ASSERT_EQ(actions.size(), 2u) << out;
  EXPECT_EQ(actions[0], "actions 95: none");
  EXPECT_EQ(actions[1], "actions 95: EActionCannonExtinguish");
  const std::vector<std::string> low = Lines(out, "drv 112: ");
  ASSERT_EQ(low.size(), 3u) << out;
  EXPECT_NE(SuperstructureStateOf(low[1]).find("occupant 95"), std::string::npos) << low[1];
  EXPECT_NE(SuperstructureStateOf(low[2]).find("occupant -1"), std::string::npos) << "the hurt occupant is out of the basket";
  EXPECT_EQ(Lines(out, "person 95: injured").size(), 1u) << out;
}

TEST_F(WorldSimSuperstructures, TheCraneLiftsBoxTwoCarriesItSetsItDownAndStows) {
  std::string out;
  EXPECT_EQ(SuperstructureRunStored(*this, "crane", out), "") << out;
  const std::vector<std::string> crane = Lines(out, "drv 94: ");
  ASSERT_EQ(crane.size(), 6u) << out;
  EXPECT_NE(SuperstructureStateOf(crane[0]).find("rope 0.0 load -1"), std::string::npos) << crane[0];
  EXPECT_NE(SuperstructureStateOf(crane[0]).find("strands 0"), std::string::npos) << "no rope out, no strands";
  EXPECT_NE(SuperstructureStateOf(crane[1]).find("strands 2"), std::string::npos) << crane[1];
  EXPECT_NE(SuperstructureStateOf(crane[2]).find("rope 0.0 load 2"), std::string::npos) << crane[2];
  EXPECT_NE(SuperstructureStateOf(crane[2]).find("strands 0"), std::string::npos) << crane[2];
  EXPECT_NE(SuperstructureStateOf(crane[4]).find("load -1"), std::string::npos) << "released on landing";
  EXPECT_NE(SuperstructureStateOf(crane[5]).find("yaw 0.0 pitch 0.0 extension 0.0 rope 0.0 load -1 busy 0 aborted 0 supports 1 ready 1 strands 0"),
            std::string::npos)
      << crane[5];
  EXPECT_EQ(Lines(out, "drv_call 94 ready: done").size(), 1u) << out;
  const std::vector<std::string> box = Lines(out, "object 2: ");
  ASSERT_EQ(box.size(), 2u) << out;
  EXPECT_EQ(box[0].substr(0, 27), box[1].substr(0, 27)) << "set down where it was carried";
  EXPECT_NE(box[1].find(", 51.0)"), std::string::npos) << "its router shape stands on the floor: " << box[1];
}

TEST_F(WorldSimSuperstructures, TheWaterCannonTheAircraftTheMastTheDecontaminationAndTheTransportAid) {
  std::string out;
  EXPECT_EQ(SuperstructureRunStored(*this, "aid", out), "") << out;
  // The nearest civilian, not the firefighter nearer still.
  EXPECT_EQ(Lines(out, "drv 94: ").size(), 1u) << out;
  EXPECT_NE(SuperstructureStateOf(Lines(out, "drv 94: ")[0]).find("water 1 target 98"), std::string::npos) << out;
  // The aircraft drops as it crosses its point, once: the civilian there is hurt once.
  const std::vector<std::string> plane = Lines(out, "drv 106: ");
  ASSERT_EQ(plane.size(), 2u) << out;
  EXPECT_NE(SuperstructureStateOf(plane[0]).find("dropped 1"), std::string::npos) << plane[0];
  const std::vector<std::string> below = Lines(out, "person 121: normal");
  ASSERT_EQ(below.size(), 2u) << out;
  EXPECT_NE(below[0].find("health 250.0"), std::string::npos) << below[0];
  EXPECT_NE(below[1].find("health 250.0"), std::string::npos) << "crossing again drops nothing";
  EXPECT_NE(SuperstructureStateOf(Lines(out, "drv 113: ")[0]).find("light 1 mast Light_on"), std::string::npos) << out;
  // Boarded contaminated, out clean after 10 s.
  const std::vector<std::string> dekon = Lines(out, "drv 117: ");
  ASSERT_EQ(dekon.size(), 3u) << out;
  EXPECT_NE(SuperstructureStateOf(dekon[1]).find("cycle 5.00 decontaminating 1 transported 1 contaminated 1"), std::string::npos)
      << dekon[1];
  EXPECT_NE(SuperstructureStateOf(dekon[2]).find("decontaminating 0 transported 1 contaminated 0"), std::string::npos) << dekon[2];
  EXPECT_EQ(Lines(out, "actions 95: EActionLeaveCar").size(), 1u) << out;
  // The menu's ambulance and firefighter ride hidden.
  EXPECT_NE(SuperstructureStateOf(Lines(out, "drv 120: ")[0]).find("vehicles 1 persons 1 hidden 2"), std::string::npos) << out;
}

// Sent on its course across the map, the aircraft drops once over its point,
// flies on beyond the boundary and, 1800 beyond it, goes home: it leaves the
// world (its flight ends that far out because it is as wide as an aircraft).
TEST_F(WorldSimSuperstructures, TheAircraftCrossesTheMapDropsOnceAndLeavesBeyondTheBoundary) {
  std::string out;
  EXPECT_EQ(SuperstructureRunStored(*this, "aircraft", out), "") << out;
  const std::vector<std::string> plane = Lines(out, "drv 94: ");
  ASSERT_EQ(plane.size(), 2u) << "gone after its second listing: " << out;
  EXPECT_NE(SuperstructureStateOf(plane[0]).find("dropped 1 action EActionFlyTo"), std::string::npos) << plane[0];
  float x = 0.0f;
  ASSERT_EQ(std::sscanf(plane[1].c_str(), "drv 94: type 9 VT_FIREFIGHTERS_LF at %f", &x), 1) << plane[1];
  EXPECT_GT(x, 12000.0f) << "beyond the boundary, flying on: " << plane[1];
  EXPECT_NE(plane[1].find("action EActionFlyTo"), std::string::npos) << plane[1];
  const std::vector<std::string> below = Lines(out, "person 95: normal");
  ASSERT_EQ(below.size(), 2u) << out;
  for (const std::string& line : below) EXPECT_NE(line.find("health 250.0"), std::string::npos) << "hurt once: " << line;
}

// ---- helicopters and the getaway car
TEST_F(WorldSimSuperstructures, TheRescueHelicopterHoversAndLetsItsRopeDownAndTheGetawayCarShootsSkidsAndStops) {
  std::string out;
  EXPECT_EQ(SuperstructureRunStored(*this, "craft", out), "") << out;
  const std::vector<std::string> heli = Lines(out, "drv 94: ");
  ASSERT_EQ(heli.size(), 2u) << out;
  for (const std::string& line : heli) {
    const std::string state = SuperstructureStateOf(line);
    EXPECT_NE(state.find("ground 0 above 500"), std::string::npos) << "it keeps its height: " << state;
    EXPECT_NE(state.find("rotor 1"), std::string::npos) << "the rotor loop is attached: " << state;
    float pitch = 99.0f, roll = 99.0f;
    ASSERT_EQ(std::sscanf(state.substr(state.find("wobble ")).c_str(), "wobble %f %f", &pitch, &roll), 2) << state;
    EXPECT_LE(std::fabs(pitch), 3.0f + 0.07f) << state;
    EXPECT_LE(std::fabs(roll), 1.6f + 0.1f) << state;
    EXPECT_NE(state.find("stretcher 1"), std::string::npos) << state;
  }
  // Let down toward 100 above the floor at 200 a second: it stops within 20 of it.
  const std::string down = SuperstructureStateOf(heli[1]);
  float length = 0.0f, end = 0.0f;
  ASSERT_EQ(std::sscanf(down.substr(down.find("length ")).c_str(), "length %f end %f", &length, &end), 2) << down;
  EXPECT_LE(std::fabs(end - 100.0f), 20.0f) << down;
  EXPECT_NE(heli[1].find("action EActionLetDownOnRope"), std::string::npos) << heli[1];
  // Open ground under it allows a landing heading.
  EXPECT_EQ(Lines(out, "drv_call 94 landing: done").size(), 1u) << out;
  // The getaway car on the loop takes its rifle out, shoots and takes it in
  // again; a shot is under way no more.
  EXPECT_EQ(Lines(out, "drv_call 99 rifle: done").size(), 1u) << out;
  EXPECT_EQ(Lines(out, "drv_call 99 shoot: not done, tyres 0 stopped 0 shooting 1").size(), 1u) << out;
  const std::vector<std::string> car = Lines(out, "drv 99: ");
  ASSERT_EQ(car.size(), 2u) << out;
  EXPECT_NE(SuperstructureStateOf(car[0]).find("shooting 0"), std::string::npos) << car[0];
  EXPECT_NE(car[0].find("seats 2/3"), std::string::npos) << car[0];
  EXPECT_NE(car[0].find("path loop"), std::string::npos) << car[0];
  // It drives its loop at the path's speed, though its own top speed is 0
  // until the tyres burst.
  float x0 = 0.0f, y0 = 0.0f, heading = 0.0f, driven = 0.0f;
  ASSERT_EQ(std::sscanf(car[0].c_str(), "drv 99: type 28 VT_GANGSTER_GETAWAY at %f %f %*f heading %f", &x0, &y0, &heading), 3)
      << car[0];
  ASSERT_EQ(std::sscanf(car[0].substr(car[0].find(" driven ")).c_str(), " driven %f", &driven), 1) << car[0];
  EXPECT_GT(driven, 1000.0f) << car[0];
  EXPECT_NE(car[0].find("flags moving"), std::string::npos) << car[0];
  // Burst: it skids off its path within 15 degrees of its heading, stands,
  // parks and lets its two gangsters out.
  EXPECT_NE(Lines(out, "drv_call 99 burst: not done, tyres 1").size(), 0u) << out;
  float x = 0.0f, y = 0.0f;
  ASSERT_EQ(std::sscanf(car[1].c_str(), "drv 99: type 28 VT_GANGSTER_GETAWAY at %f %f", &x, &y), 2) << car[1];
  const float c = std::cos(heading / 57.29578f), s = std::sin(heading / 57.29578f);
  const float along = (x - x0) * c + (y - y0) * s, across = -(x - x0) * s + (y - y0) * c;
  EXPECT_GT(along, 200.0f) << car[1];
  EXPECT_LE(std::fabs(std::atan2(across, along)) * 57.29578f, 15.0f) << car[1];
  EXPECT_NE(car[1].find("flags parking seats 0/3 state tyres 0 stopped 1"), std::string::npos) << car[1];
  EXPECT_NE(car[1].find("path none"), std::string::npos) << car[1];
}

// The small map's getaway car (80) with the two gangsters (82, 83) its map
// block seats in it, in their seats once the map is read: it drives the
// getaway loop with them, bursts its tyres, skids to a stand and lets both
// out.
TEST_F(WorldSimSuperstructures, TheMapsGetawayCarCarriesItsGangstersAlongItsLoopAndLetsThemOut) {
  std::string out;
  EXPECT_EQ(SuperstructureRunStored(*this, "getaway", out), "") << out;
  const std::vector<std::string> car = Lines(out, "drv 80: ");
  ASSERT_EQ(car.size(), 3u) << out;
  EXPECT_NE(car[0].find("seats 2/3 82 83"), std::string::npos) << car[0];
  EXPECT_NE(car[1].find("flags moving seats 2/3 82 83"), std::string::npos) << car[1];
  EXPECT_NE(car[1].find("path getaway loop"), std::string::npos) << car[1];
  EXPECT_NE(car[2].find("flags parking seats 0/3"), std::string::npos) << "both got out: " << car[2];
  EXPECT_NE(car[2].find("stopped 1"), std::string::npos) << car[2];
  EXPECT_NE(car[2].find("path none"), std::string::npos) << car[2];
}

// A landing heading on open ground is 0; with a crate where the helicopter's
// length lies at 0 it is 45; on the house, whose terrain has no landing
// value, there is none (-1). Destroyed with a person on its stretcher, the
// person is killed and the wreck is handed to the physics. The bundled
// lift-arm and television helicopters and the boat transporter.
TEST_F(WorldSimSuperstructures, TheRescueHelicopterTurnsItsLandingAroundACrateAndKillsItsStretcherPersonWhenDestroyed) {
  std::string out;
  EXPECT_EQ(SuperstructureRunStored(*this, "heli", out), "") << out;
  const std::vector<std::string> landing = Lines(out, "drv_call 94 landing: ");
  ASSERT_EQ(landing.size(), 3u) << out;
  EXPECT_NE(landing[0].find("done, ") , std::string::npos) << landing[0];
  EXPECT_NE(landing[0].find(" landing 0 "), std::string::npos) << landing[0];
  EXPECT_NE(landing[1].find(" landing 45 "), std::string::npos) << "the crate blocks heading 0: " << landing[1];
  EXPECT_NE(landing[2].find("not done, "), std::string::npos) << landing[2];
  EXPECT_NE(landing[2].find(" landing -1 "), std::string::npos) << landing[2];
  const std::vector<std::string> heli = Lines(out, "drv 94: ");
  ASSERT_EQ(heli.size(), 3u) << out;
  EXPECT_NE(heli[0].find("stretcher 1 person 97"), std::string::npos) << heli[0];
  EXPECT_NE(heli[0].find("body collision"), std::string::npos) << "flying, no body of the physics: " << heli[0];
  EXPECT_NE(heli[1].find("flags wreck"), std::string::npos) << heli[1];
  EXPECT_NE(heli[1].find("stretcher 0 person 0"), std::string::npos) << "the stretcher is empty: " << heli[1];
  EXPECT_NE(heli[1].find("placement 5 body rigid"), std::string::npos) << "the wreck falls with physics: " << heli[1];
  // 20 physics steps (0.6 s) later it has fallen by about g t^2 / 2.
  float above = 0.0f;
  ASSERT_EQ(std::sscanf(heli[2].substr(heli[2].find(" above ")).c_str(), " above %f", &above), 1) << heli[2];
  EXPECT_LT(above, 450.0f) << heli[2];
  EXPECT_GT(above, 350.0f) << heli[2];
  const std::vector<std::string> person = Lines(out, "person 97: ");
  ASSERT_EQ(person.size(), 3u) << out;
  EXPECT_NE(person[1].find("normal, health 1000.0"), std::string::npos) << person[1];
  EXPECT_NE(person[2].find("health 0.0"), std::string::npos) << person[2];
  EXPECT_NE(person[2].find("reason 3"), std::string::npos) << person[2];
  // The bundled lift-arm helicopter carries its lift arm and strap, and the
  // television helicopter hovers as the others do, its rotor sounding.
  const std::vector<std::string> bh = Lines(out, "drv 103: type 102 ");
  ASSERT_EQ(bh.size(), 1u) << out;
  EXPECT_NE(bh[0].find("above 500"), std::string::npos) << bh[0];
  EXPECT_NE(bh[0].find("rotor 1"), std::string::npos) << bh[0];
  EXPECT_NE(bh[0].find("liftarm 1 strap 1"), std::string::npos) << bh[0];
  const std::vector<std::string> tv = Lines(out, "drv 106: type 29 ");
  ASSERT_EQ(tv.size(), 1u) << out;
  EXPECT_NE(tv[0].find("above 500"), std::string::npos) << tv[0];
  EXPECT_NE(tv[0].find("rotor 1"), std::string::npos) << tv[0];
  // The bundled boat transporter comes loaded, its boat on the bed; away
  // from a landing stage it does not unload and stays commandable.
  const std::vector<std::string> boat = Lines(out, "drv 117: type 13 ");
  ASSERT_EQ(boat.size(), 2u) << out;
  EXPECT_NE(SuperstructureStateOf(boat[0]).find("slide 0 loaded 1 unloaded 0 cargo -1 commandable 1 model at 7000 -3000 120 shown 1"),
            std::string::npos)
      << boat[0];
  EXPECT_EQ(Lines(out, "drv_call 117 unload: not done, slide 0 loaded 1").size(), 1u) << out;
  EXPECT_NE(SuperstructureStateOf(boat[1]).find("loaded 1 unloaded -1 cargo -1 commandable 1"), std::string::npos) << boat[1];
}

TEST_F(WorldSimSuperstructures, TheLoaderTransporterUnloadsBehindItLoadsAgainAndAnAbortLeavesItLoaded) {
  std::string out;
  EXPECT_EQ(SuperstructureRunStored(*this, "craft", out), "") << out;
  const std::vector<std::string> transporter = Lines(out, "drv 124: ");
  ASSERT_EQ(transporter.size(), 4u) << out;
  EXPECT_NE(SuperstructureStateOf(transporter[0]).find("slide 0 loaded 1 unloaded 0 cargo -1 commandable 1 model at 2500 -1500 120 shown 1"),
            std::string::npos)
      << transporter[0];
  // Unloaded: the model hidden, the new loader standing behind, along -x.
  EXPECT_NE(SuperstructureStateOf(transporter[1]).find("slide 0 loaded 0 unloaded 129"), std::string::npos) << transporter[1];
  EXPECT_NE(SuperstructureStateOf(transporter[1]).find("commandable 1 model at 0 0 0 shown 0"), std::string::npos)
      << transporter[1];
  const std::vector<std::string> loader = Lines(out, "drv 129: ");
  ASSERT_EQ(loader.size(), 2u) << out;
  float x = 0.0f, y = 0.0f;
  ASSERT_EQ(std::sscanf(loader[0].c_str(), "drv 129: type 100 VT_THW_FGRR_RL at %f %f", &x, &y), 2) << loader[0];
  EXPECT_LT(x, 2500.0f - 400.0f) << loader[0];
  EXPECT_EQ(y, -1500.0f) << loader[0];
  // Loaded again: the model back on the bed.
  EXPECT_NE(SuperstructureStateOf(transporter[2]).find("slide 0 loaded 1"), std::string::npos) << transporter[2];
  EXPECT_NE(SuperstructureStateOf(transporter[2]).find("model at 2500 -1500 120 shown 1"), std::string::npos)
      << transporter[2];
  // An unload given up half-way: still loaded, commandable, the model shown.
  EXPECT_EQ(Lines(out, "drv_call 124 unload: not done, slide 3 loaded 1").size(), 2u) << out;
  EXPECT_NE(SuperstructureStateOf(transporter[3]).find("slide 0 loaded 1 unloaded -1"), std::string::npos) << transporter[3];
  EXPECT_NE(SuperstructureStateOf(transporter[3]).find("commandable 1 model at 2500 -1500 120 shown 1"), std::string::npos)
      << transporter[3];
}

// ---- the small map's harbour
// The boat transporter of the map stands at its landing stage (74: kind 6,
// radius 800, facing east into the basin); its loaded model keeps through a
// save. Unloading slides the model over mount 1 and mount 2 onto the new boat,
// 0.7 x 800 out along the stage, which takes the model's energy; loading
// takes the boat back; a loading and an unloading given up half-way leave
// the boat and the transporter usable. In the host session each start and
// each abort goes to the clients once. The wheel-loader transporter unloads
// behind itself, onto open ground.
TEST_F(WorldSimSuperstructures, TheBoatTransporterUnloadsAtItsStageLoadsAgainAndItsAbortsLeaveBothUsable) {
  std::string out;
  EXPECT_EQ(SuperstructureRunStored(*this, "harbour", out), "") << out;
  const std::vector<std::string> t = Lines(out, "drv 77: ");
  ASSERT_EQ(t.size(), 10u) << out;
  // Loaded on the map, the model at mount 0 on the bed; still so after a save.
  for (int i : {0, 1})
    EXPECT_NE(SuperstructureStateOf(t[i]).find("slide 0 loaded 1 unloaded 0 cargo -1 commandable 1 model at 8580 -10000 120 shown 1 id 107"),
              std::string::npos)
        << t[i];
  // The slide: towards mount 1 (450 behind on the bed), then mount 2 (900
  // behind, on the stage), then onto the new boat.
  EXPECT_NE(SuperstructureStateOf(t[2]).find("slide 4 loaded 1 unloaded 94"), std::string::npos) << t[2];
  EXPECT_NE(t[2].find("towards 9030 -10000 120"), std::string::npos) << t[2];
  EXPECT_NE(SuperstructureStateOf(t[3]).find("slide 5 "), std::string::npos) << t[3];
  EXPECT_NE(t[3].find("towards 9480 -10000 0 "), std::string::npos) << t[3];
  EXPECT_NE(SuperstructureStateOf(t[4]).find("slide 0 loaded 0 unloaded 94 cargo -1 commandable 1 model at 0 0 0 shown 0"),
            std::string::npos)
      << t[4];
  const std::vector<std::string> boat = Lines(out, "drv 94: ");
  ASSERT_EQ(boat.size(), 3u) << out;
  // 9100 + 0.7 x 800 along the stage's direction, facing it, lying at the stage, with the model's energy.
  EXPECT_EQ(boat[0].rfind("drv 94: type 12 VT_FIREFIGHTERS_FMB at 9660 -10000 10 heading 0 ", 0), 0u) << boat[0];
  EXPECT_NE(boat[0].find("energy 3200/5000"), std::string::npos) << boat[0];
  EXPECT_NE(boat[0].find("state stage 74"), std::string::npos) << boat[0];
  // Loading given up half-way: the boat back where it lay, the model hidden, the transporter empty and commandable.
  EXPECT_NE(SuperstructureStateOf(t[5]).find("slide 6 loaded 0"), std::string::npos) << t[5];
  EXPECT_NE(SuperstructureStateOf(t[6]).find("slide 0 loaded 0 unloaded 94 cargo 94 commandable 1 model at 0 0 0 shown 0"),
            std::string::npos)
      << t[6];
  EXPECT_EQ(boat[1], boat[0]);
  // Loaded again: the model on the bed, the boat gone from the water.
  EXPECT_NE(SuperstructureStateOf(t[7]).find("slide 0 loaded 1 unloaded 94 cargo 94 commandable 1 model at 8580 -10000 120 shown 1"),
            std::string::npos)
      << t[7];
  EXPECT_EQ(boat[2].rfind("drv 94: type 12 VT_FIREFIGHTERS_FMB at 0 0 0 ", 0), 0u) << boat[2];
  // Unloading given up half-way: loaded, commandable, the model back at mount 0.
  EXPECT_NE(SuperstructureStateOf(t[8]).find("slide 4 loaded 1"), std::string::npos) << t[8];
  EXPECT_NE(SuperstructureStateOf(t[9]).find("slide 0 loaded 1 unloaded -1 cargo 94 commandable 1 model at 8580 -10000 120 shown 1"),
            std::string::npos)
      << t[9];
  // Two unloads and two loads started, one of each given up: each sent once.
  const std::vector<std::string> host = Lines(out, "drv_host: ended,");
  ASSERT_EQ(host.size(), 1u) << out;
  for (const char* sent : {" MPStartTFMBUnloadEvent 2", " MPStartTFMBUploadEvent 2", " MPAbortTFMBUnloadEvent 1",
                           " MPAbortTFMBUploadEvent 1"})
    EXPECT_NE(host[0].find(sent), std::string::npos) << sent << "\n" << host[0];
  // The wheel-loader transporter (facing west) puts its loader down behind it, to the east.
  const std::vector<std::string> loader = Lines(out, "drv 106: ");
  ASSERT_EQ(loader.size(), 1u) << out;
  EXPECT_EQ(loader[0].rfind("drv 106: type 100 VT_THW_FGRR_RL at 9340 -11800 ", 0), 0u) << loader[0];
  EXPECT_NE(Lines(out, "drv 78: ").back().find("slide 0 loaded 0 unloaded 106"), std::string::npos) << out;
}

// The install protocol on the map's bridge (5, half length 250: two
// pontoons), step by step as the install action will drive it: the boat
// falls to the water with its splash and engine sound, both pontoons are
// towed into place 200 apart, the bridge is installed and the boat handed to
// the scene. The same run with the world saved and read back at every stage
// it enters comes to the same end.
TEST_F(WorldSimSuperstructures, ThePontoonVehicleLaysItsBridgeAndASaveAtEveryStageGoesOnToTheSameEnd) {
  std::string out;
  EXPECT_EQ(SuperstructureRunStored(*this, "pontoon", out), "") << out;
  const std::vector<std::string> stages = Lines(out, "install 81: stage ");
  ASSERT_EQ(stages.size(), 25u) << out;
  EXPECT_EQ(stages.back().rfind("install 81: stage 18 ", 0), 0u) << stages.back();
  const std::vector<std::string> truck = Lines(out, "drv 81: ");
  ASSERT_EQ(truck.size(), 3u) << out;
  // In the water: the launch point's height is 0.5 x 39 plus the crossing's 10 of height.
  EXPECT_NE(SuperstructureStateOf(truck[1]).find("boat state 3 rope 10.0 active 1 installed 0 splash 1 engine 1 boat 96 at 9720 -8700 30"),
            std::string::npos)
      << truck[1];
  EXPECT_NE(SuperstructureStateOf(truck[2]).find("installed 1 splash 1 engine 0 boat none pontoon -1 point -1"),
            std::string::npos)
      << truck[2];
  EXPECT_EQ(Lines(out, "install 81: boat 96 released into the scene yes, with a rigid body").size(), 1u) << out;
  const std::vector<std::string> laid = Lines(out, "install 81: pontoon ");
  ASSERT_EQ(laid.size(), 2u) << out;
  float a[3] = {}, b[3] = {};
  ASSERT_EQ(std::sscanf(laid[0].c_str(), "install 81: pontoon 1 of 2 laid at %f %f %f", &a[0], &a[1], &a[2]), 3) << laid[0];
  ASSERT_EQ(std::sscanf(laid[1].c_str(), "install 81: pontoon 2 of 2 laid at %f %f %f", &b[0], &b[1], &b[2]), 3) << laid[1];
  EXPECT_NEAR(a[0] - b[0], 200.0f, 0.5f);
  EXPECT_NEAR(a[1] - b[1], 0.0f, 0.5f);
  EXPECT_EQ(a[2], b[2]);
  // Saved and read back at every stage.
  std::string script = ReadFile(SourcePath("tests/world/data/worldsim_pontoon.script"));
  const size_t at = script.find("install 5 ");
  ASSERT_NE(at, std::string::npos);
  script.insert(at + std::strlen("install 5 "), "saves ");
  int code = -1;
  const std::string saved = Run(script, &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Lines(saved, "load: ").size(), stages.size()) << saved;
  EXPECT_EQ(Lines(saved, "load: step ").size(), Lines(saved, "save: step ").size());
  // The same stages at the same steps (the second pontoon may take another
  // id after a load).
  const std::vector<std::string> again = Lines(saved, "install 81: stage ");
  ASSERT_EQ(again.size(), stages.size()) << saved;
  for (size_t i = 0; i < stages.size(); ++i)
    EXPECT_EQ(again[i].substr(0, again[i].find(", pontoon ")), stages[i].substr(0, stages[i].find(", pontoon ")));
  for (const char* what : {"drv 81: ", "object 96: ", "install 81: pontoon ", "install 81: boat "})
    EXPECT_EQ(Lines(saved, what), Lines(out, what)) << what;
}

}  // namespace worldsimtest
