// worldsim: a bundled map loaded into the real scene (null backend) as a
// single-player game with a recording fake mission, run in fixed steps and
// asked about its areas and buildings through lines on standard input:
//
//   step n                  n fixed steps: the mission's trigger check, the
//                           liquids' fades, the objects' updates, the clock
//   collect                 what every trigger collected at the last step
//   water x y               the grid's height, water coverage and water area
//                           there, and the liquids that hold the point
//   open [house [close]]    the open houses, or open (close) one
//   opendoor house door     open a door of an open house
//   breakdoor house door    break it open for good
//   doors [house]           every door's state, motion and angle
//   lanes                   the streets' lanes
//   fade [liquid speed]     the liquids' opacities, or start a fade
//   save / load             the world stream to and from a file
//   person kind x y         a person of a bundled prototype (civilian,
//                           firefighter, doctor, ...) placed there
//   person id               its condition (an id "$k" names the k-th person
//                           placed by the script, in every person command)
//   hurt id reason amount   damage of the injury reason
//   counters                the mission's counters and the persons' hooks
//   hose person x y         a hydrant placed there and a hose from it to the person
//   hose                    every hose's mode
//   walk id x y             a direct move of the person there
//   select id               the person selected
//   counter name value      a mission counter set ("_" stands for a space)
//   energy id type amount   energy of the type received, without a source
//   contaminate id kind     the person contaminated (0 atomic, 1 chemical,
//                           2 biological)
//   resist id value         its resistance to the three contaminations
//   actions id              the class names of its queued actions
//   behaviour id b          the person's behaviour set (the role's range)
//   search id               a rescue dog sent searching
//   escape id path          the person's escape path named
//   stroll id path          the person's standard path named
//   shotat id shooter       the person's role told it is shot at by the shooter
//   point kind x y radius   a waiting point of the kind made there (catchment
//                           three times the radius)
//   distance a b            the ground distance between two persons
//   boundary x0 y0 x1 y1    the map's (inner) boundary set to that rectangle
//   physics n               n steps of the physics world (the bodies fall)
//   spawn                   every spawn point: countdown, entries, last
//                           prototype and the objects it made
//   roles                   every person's role, behaviour, head action and
//                           its role's state (waiting point, dog, aim and
//                           flight, sounds and animation)
//   quit
//
// and the fire commands of tests/world/firesim.h (ignite, settemp, water,
// extinguish, fires, jet, forces, object, spots) and the vehicle commands of
// tests/world/vehiclesim.h (drv_list, drv_spawn, drv_couple, drv_move,
// drv_energy, drv_damage, drv_door, drv_call). Each step also runs the
// fires' share, the force step and the spawn points; with --refuse-stop the
// mission refuses every fire's stop. The fake mission counts the warnings of
// hostage guards.
//
// Persons take the commands the bundled prototypes assign (a driver table);
// each step ends with one frame that brings the persons' models to their
// positions. On loading, a civilian is placed at the centre of every trigger.
// Every answer is one or more lines on standard output; the engine's "?"
// lines go to standard error.
//
// With --shot <prefix> (the window backend, under xvfb-run) it draws the
// pool and the river, the decal and the detail polygons, then the shop closed
// and opened with its upper floor hidden, then persons standing and lying
// with a life bar, a contamination icon and a hose, then the vehicles at noon
// 200 steps later (a bus door open, the police car smoking, the rtw a wreck),
// then the superstructures at the house (the ladder raised, the roof cannon
// spraying, the crane with box 2 on its hook, the light mast lit), then the
// harbour (a helicopter hovering with rope and stretcher, the loaded boat
// transporter, the laid bridge, the getaway car with its rifle out),
// writes <prefix>water.png, <prefix>ground.png, <prefix>closed.png,
// <prefix>opened.png, <prefix>persons.png, <prefix>vehicles.png,
// <prefix>superstructures.png and <prefix>craft.png and
// compares each with tests/world/data/worldsim_<name>.png
// (KV4_UPDATE_REFERENCE=1 writes them instead); the exit code says whether
// all matched (and the persons' probes). Last it writes the vehicles'
// contact sheet <prefix>gallery.png (every bundled vehicle on its own, five
// a row), the persons', animals' and equipment's <prefix>persons_gallery.png
// the houses' <prefix>houses.png (every house type by day, half burnt
// and lit at night) and the equipment's <prefix>equipment.png (every
// equipment model on its own), which no reference holds.
//
// With --seed n the game's generator starts from n once the map is in.
//
// With --pictures <base folder> (the window backend) it draws the bundled
// units' browser buttons, crew icons and portraits and the info bar's
// civilians into that folder as the layouts read them (with --sheet <png>
// a contact sheet of them too); --check-pictures draws them and compares
// each with the file under data/base, naming every one that differs.
//
// With --title <base folder> it draws the main menu's title
// scene, the campaign's town in the evening, and the loading screens'
// pictures of the town into that folder; --check-title draws them and
// compares them with the bundled pictures.
//
//   worldsim [--map <name>] [--shot <prefix>] [--refuse-stop] [--seed <n>]
//   worldsim --pictures <base folder> [--sheet <png>] | --check-pictures
//   worldsim --title <base folder> | --check-title
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "actions/eaction.h"
#include "actions/eactioncreator.h"
#include "actions/eactionlist.h"
#include "app/cameramanager.h"
#include "app/engineeventdispatcher.h"
#include "app/gammaramp.h"
#include "app/registrations/actionregistrations.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/registerall.h"
#include "app/registrations/renderregistrations.h"
#include "app/vcamera.h"
#include "app/vulpinewrapper.h"
#include "app/vworld.h"
#include "audio/audio.h"
#include "baselib/console/nullconsole.h"
#include "baselib/core/gamerandom.h"
#include "engine/core/vision.h"
#include "engine/io/visimage.h"
#include "engine/io/vispngwriter.h"
#include "engine/math/vismath.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/lightobject.h"
#include "gfx/particlemanager.h"
#include "gfx/shadowpass.h"
#include "physics/phcontrol.h"
#include "physics/phworld.h"
#include "tests/app/appdevices.h"
#include "tests/app/engineshutdown.h"
#include "tests/support/files.h"
#include "tests/support/picturedifference.h"
#include "tests/world/firesim.h"
#include "tests/world/loadingpictures.h"
#include "tests/world/scenefile.h"
#include "tests/world/simrouter.h"
#include "tests/world/vehiclesim.h"
#include "units/eperson.h"
#include "units/personroleanimal.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "units/personrolesquad.h"
#include "world/edoormotion.h"
#include "world/efirehose.h"
#include "world/eopenhouse.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/espawnpoint.h"
#include "world/estreet.h"
#include "world/etrigger.h"
#include "world/liquid.h"
#include "world/mapfile.h"
#include "world/objectlight.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"
#include "world/scenelink.h"
#include "world/terrainmanager.h"
#include "world/waitingpoint.h"

// The command of the driver's table (the game's own class is not linked here).
class GameCommand {
 public:
  std::string mName;
};

namespace worldsim {

constexpr int kShotWidth = 320, kShotHeight = 240;

// The commands the bundled prototypes assign, by name (ignoring case): what
// makes a doctor, a dog leader or a diver of a person.
std::map<std::string, GameCommand>& Commands() {
  static std::map<std::string, GameCommand> commands;
  return commands;
}
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

// Answers go to standard output; the engine's complaints to standard error.
class SimConsole : public NullConsole {
 public:
  void AddLine(const BLString& line) override {
    NullConsole::AddLine(line);
    if (line.Length() > 0 && line.Text()[0] == '?') std::fprintf(stderr, "%s\n", line.Text());
  }
};

// The fake mission: it counts the OnTrigger calls, per step and in all.
struct Mission {
  int calls = 0;
  int stepCalls = 0;
  // The persons' part: the named counters and the hooks heard.
  std::map<std::string, int> counters;
  int injured = 0;
  int killed = 0;
  int warnings = 0;
};
Mission gMission;
bool gRefuseStop = false;
// The game's step counter as the driver counts its steps.
int gStepCounter = 0;

void InstallLink() {
  SceneLink& link = GetSceneLink();
  link = SceneLink();
  // The route finder with the scene's answers and entries.
  InstallSimRouter();
  // The fire cycle of the game: persons react to what hit them once a cycle.
  link.stepCounter = [] { return gStepCounter; };
  link.fireCyclePhase = [] {
    const int cycle = std::max(1, cvar::z4_firesteps().GetInt());
    return gStepCounter % cycle;
  };
  link.gameMode = [] { return 0; };
  link.isMultiplayerMode = [](int mode) { return mode >= 1 && mode <= 12; };
  link.isServerMode = [](int mode) {
    return mode == 1 || mode == 2 || mode == 3 || mode == 7 || mode == 9 || mode == 12;
  };
  link.isServerSessionMode = [](int mode) { return mode == 3 || mode == 7 || mode == 9 || mode == 12; };
  link.isClientMode = [](int mode) {
    return mode == 4 || mode == 5 || mode == 6 || mode == 8 || mode == 10 || mode == 11;
  };
  link.isClientMatchMode = [](int mode) { return mode == 6 || mode == 10 || mode == 11; };
  link.editorExists = [] { return false; };
  link.hasMission = [] { return true; };
  link.missionTrigger = [](const char*, EActor*) {
    ++gMission.calls;
    ++gMission.stepCalls;
  };
  firesim::InstallBurningHooks(link, gRefuseStop);
  // ---- persons
  link.stepLength = [] { return 1.0f / float(std::max(1, cvar::z4_tickspersecond().GetInt())); };
  link.missionCounter = [](const char* name, int amount) { gMission.counters[name] += amount; };
  link.missionCounterValue = [](const char* name, int* value) {
    auto it = gMission.counters.find(name);
    if (it == gMission.counters.end()) return false;
    *value = it->second;
    return true;
  };
  link.missionPersonInjured = [](EGenericObject*) { ++gMission.injured; };
  link.missionPersonKilled = [](EGenericObject*) { ++gMission.killed; };
  link.missionGangsterWarning = [](EGenericObject*) { ++gMission.warnings; };
  for (const char* name :
       {"Move", "Drive", "Pickup", "Treat", "Talk", "Heal", "Extinguish", "Enter", "Dive", "CallDog", "Arrest"})
    Commands()[Lower(name)].mName = name;
  link.findCommand = [](const char* name) -> GameCommand* {
    auto it = Commands().find(Lower(name != nullptr ? name : ""));
    return it != Commands().end() ? &it->second : nullptr;
  };
  link.commandName = [](const GameCommand* command) { return command->mName.c_str(); };
}

const char* PersonStateName(int state) {
  switch (state) {
    case EPerson::PERSONSTATE_NORMAL: return "normal";
    case EPerson::PERSONSTATE_INJURED: return "injured";
    case EPerson::PERSONSTATE_COMATOSE: return "comatose";
    case EPerson::PERSONSTATE_DEAD: return "dead";
    default: return "unknown";
  }
}

// The bundled person prototypes by a short name.
const char16_t* PersonPrototypeFile(const std::string& kind) {
  if (kind == "civilian") return u"mod:Prototypes/Persons/Civil/civilian.z4p";
  if (kind == "firefighter") return u"mod:Prototypes/Persons/Fire Department/firefighter.z4p";
  if (kind == "doctor") return u"mod:Prototypes/Persons/Ambulance/doctor.z4p";
  if (kind == "paramedics") return u"mod:Prototypes/Persons/Ambulance/paramedics.z4p";
  if (kind == "police") return u"mod:Prototypes/Persons/Police/policeman.z4p";
  if (kind == "gangster") return u"mod:Prototypes/Persons/Gangster/gangster.z4p";
  if (kind == "dog") return u"mod:Prototypes/Persons/Animals/rescuedog.z4p";
  if (kind == "sheep") return u"mod:Prototypes/Persons/Animals/sheep.z4p";
  if (kind == "seagull") return u"mod:Prototypes/Persons/Animals/seagull.z4p";
  if (kind == "polarbear") return u"mod:Prototypes/Persons/Animals/polarbear.z4p";
  if (kind == "dogleader") return u"mod:Prototypes/Persons/Police/dogleader.z4p";
  if (kind == "wolf") return u"mod:Prototypes/Persons/Animals/wolf.z4p";
  return nullptr;
}

const char* DoorStateName(int state) {
  switch (state) {
    case EOpenHouse::kDoorClosed: return "closed";
    case EOpenHouse::kDoorOpen: return "open";
    case EOpenHouse::kDoorOpenForGood: return "open for good";
    case EOpenHouse::kDoorLocked: return "locked";
    default: return "unknown";
  }
}

const char* MotionName(int state) {
  switch (state) {
    case EDoorMotion::kClosed: return "closed";
    case EDoorMotion::kOpening: return "opening";
    case EDoorMotion::kClosing: return "closing";
    case EDoorMotion::kOpen: return "open";
    default: return "unknown";
  }
}

const char* KindName(const EActor* actor) {
  switch (actor->mType) {
    case ACTOR_PERSON: return "person";
    case ACTOR_VEHICLE: return "vehicle";
    case ACTOR_OBJECT: return "object";
    default: return "actor";
  }
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

class Sim {
 public:
  explicit Sim(const std::string& folder) : mFolder(folder) {}

  bool Load(const std::string& map) {
    InstallLink();
    gScene->InitTerrain();
    if (!MapFile::Load(BLWString((std::string("base:Maps/") + map + ".z4m").c_str()))) {
      std::printf("worldsim: map %s could not be loaded\n", map.c_str());
      return false;
    }
    // The vehicles' half of the game's start on paths: they take up their
    // standard paths. (The persons' half, a random wait before each path,
    // is left out: the persons' scripts run from the map as it is read.)
    for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n))
      n->value->ApplyStandardPath();
    std::printf("worldsim: map %s: %d actors, %d triggers, %d liquids, %d open houses\n", map.c_str(),
                gScene->GetActorCount(), gScene->mTriggers.GetCount(), gScene->mLiquids.GetCount(), OpenHouseCount());
    Prototype* civilian =
        EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Persons/Civil/civilian.z4p"));
    for (auto* n = gScene->mTriggers.First(); n != nullptr && civilian != nullptr; n = gScene->mTriggers.Next(n)) {
      ETrigger* trigger = n->value;
      const VisVector_cl centre = trigger->GetPolygon().GetCenter();
      EGenericObject* person = gScene->CreateObject(civilian, -1);
      if (person == nullptr) continue;
      person->SetPosition(VisVector_cl(centre.x, centre.y, 0.0f));
      std::printf("placed civilian %d in trigger %s\n", person->mID, trigger->GetName().Text());
    }
    return true;
  }

  // One fixed step in the game's order.
  void Step() {
    ++mStep;
    gStepCounter = mStep;
    gMission.stepCalls = 0;
    CheckMissionTriggers(*gScene);
    mFire.BeforeObjects();
    for (auto* n = gScene->mLiquids.First(); n != nullptr; n = gScene->mLiquids.Next(n)) n->value->UpdateFade();
    // The searches' share of work, as in the game's step.
    if (ERouteFinder* router = ERouteFinder::GetInstance()) router->UpdateStep();
    std::vector<EGenericObject*> objects;
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) objects.push_back(n->value);
    for (EGenericObject* object : objects)
      if (!object->mStatic && object->UpdateStep()) gScene->RemoveActor(object);
    // The spawn points as the game walks them.
    if (ESpawnPoint::StepsInThisMode()) gScene->StepSpawnPoints(GetSceneLink().StepLength());
    gScene->AdvanceTime(1.0f / float(std::max(1, cvar::z4_tickspersecond().GetInt())));
    // One drawn frame a step: the persons' models brought to where the step
    // left them (their hands hold what they carry), their overlays and the
    // hoses following them.
    const float stepLength = GetSceneLink().StepLength();
    for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
      n->value->InterpolateEntityTransform(stepLength);
      // Their animations run on by the step, so that those played once end.
      if (n->value->mEntity != nullptr) n->value->mEntity->HandleAnimations(stepLength);
    }
    gScene->UpdatePersonsFrame();
    mVehicles.AfterStep();
  }

  bool Run(const std::string& line) {
    const std::vector<std::string> w = Words(line);
    if (w.empty()) return true;
    const std::string& c = w[0];
    if (c == "quit") return false;
    if (c == "step") {
      const int n = w.size() > 1 ? std::max(0, std::atoi(w[1].c_str())) : 1;
      const int before = gMission.calls;
      int least = n > 0 ? 1 << 30 : 0, most = 0;
      for (int i = 0; i < n; ++i) {
        Step();
        least = std::min(least, gMission.stepCalls);
        most = std::max(most, gMission.stepCalls);
        SaveAndLoadIfAsked();
      }
      std::printf("step %d: OnTrigger %d in %d steps (%d..%d a step)\n", mStep, gMission.calls - before, n, least,
                  most);
    } else if (c == "collect") {
      for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n)) {
        ETrigger* trigger = n->value;
        std::string list;
        for (int i = 0; i < trigger->mCollected.GetCount(); ++i)
          list += " " + std::to_string(trigger->mCollected[i]->mID) + " (" + KindName(trigger->mCollected[i]) + ")";
        std::printf("collect %s: %d fired %d:%s\n", trigger->GetName().Text(), trigger->mCollected.GetCount(),
                    trigger->mFireCount, list.c_str());
      }
    } else if (c == "water" && w.size() == 3) {
      const float x = float(std::atof(w[1].c_str())), y = float(std::atof(w[2].c_str()));
      std::string liquids;
      for (auto* n = gScene->mLiquids.First(); n != nullptr; n = gScene->mLiquids.Next(n))
        if (n->value->IsActive() && n->value->ContainsPoint(x, y))
          liquids += " " + std::string(n->value->GetName().Text());
      SceneGrid& grid = gScene->GetSceneGrid();
      const int coverage = grid.GetWaterCoverage(x, y, 0.0f);
      const float height = grid.GetTerrainHeight(x, y);
      std::printf("water %s %s: height %.1f, coverage %d, water area %s, liquid%s\n", w[1].c_str(), w[2].c_str(),
                  static_cast<double>(height), coverage, grid.IsWater(x, y, 0.0f, true) ? "yes" : "no",
                  liquids.empty() ? " none" : liquids.c_str());
    } else if (c == "open") {
      if (w.size() == 1) {
        for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
          if (n->value->mType == ACTOR_OPEN_HOUSE) PrintHouse(static_cast<EOpenHouse*>(n->value));
      } else if (EOpenHouse* house = House(w[1])) {
        if (w.size() > 2 && w[2] == "close")
          house->Close(true);
        else
          house->Open(true);
        PrintHouse(house);
      }
    } else if ((c == "opendoor" || c == "breakdoor") && w.size() == 3) {
      if (EOpenHouse* house = House(w[1])) {
        const int door = std::atoi(w[2].c_str());
        if (c == "opendoor")
          house->OpenDoor(door);
        else
          house->BreakDoor(door);
        const EOpenHouse::DoorRecord* record = house->GetDoorRecord(door);
        std::printf("%s %d %d: %s\n", c.c_str(), house->mID, door,
                    record != nullptr ? DoorStateName(record->state) : "no such door");
      }
    } else if (c == "doors") {
      for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
        if (n->value->mType != ACTOR_OPEN_HOUSE) continue;
        if (w.size() > 1 && n->value->mID != std::atoi(w[1].c_str())) continue;
        auto* house = static_cast<EOpenHouse*>(n->value);
        for (auto* d = house->GetDoorRecords().First(); d != nullptr; d = house->GetDoorRecords().Next(d))
          std::printf("door %d %d: %s, motion %s, angle %.1f\n", house->mID, d->key, DoorStateName(d->value.state),
                      MotionName(d->value.motion.GetState()), static_cast<double>(d->value.motion.GetAngle()));
      }
    } else if (c == "lanes") {
      for (auto* n = gScene->mStreets.First(); n != nullptr; n = gScene->mStreets.Next(n)) {
        EStreet* street = n->value;
        std::printf("lanes %s (%s): A%s B%s\n", street->GetName().Text(),
                    street->GetStreetType() == EStreet::kWaterStreet ? "water" : "car",
                    Points(street->GetLaneA()).c_str(), Points(street->GetLaneB()).c_str());
      }
    } else if (c == "fade") {
      if (w.size() == 3) {
        Liquid* liquid = gScene->GetLiquid(std::atoi(w[1].c_str()));
        if (liquid == nullptr) {
          std::printf("fade: no liquid %s\n", w[1].c_str());
          return true;
        }
        liquid->mFadeSpeed = float(std::atof(w[2].c_str()));
      }
      for (auto* n = gScene->mLiquids.First(); n != nullptr; n = gScene->mLiquids.Next(n))
        std::printf("fade %s: opacity %.3f, speed %.3f\n", n->value->GetName().Text(),
                    static_cast<double>(n->value->GetOpacity()), static_cast<double>(n->value->mFadeSpeed));
    } else if (c == "save") {
      const bool ok = WriteSceneFile(SavePath());
      mSavedStep = mStep;
      mSavedRandom = GameRandState();
      mSavedSounds = AnimalSounds();
      mFire.Remember();
      mVehicles.Remember();
      std::printf("save: step %d, %s\n", mStep, ok ? "written" : "failed");
    } else if (c == "load") {
      const bool ok = ReadSceneFile(SavePath());
      if (ok) {
        mStep = mSavedStep;
        gStepCounter = mStep;
        GameSRand(mSavedRandom);
        RestoreAnimalSounds(mSavedSounds);
        mFire.Recall();
        mVehicles.Recall();
      }
      std::printf("load: step %d, %s, %d actors\n", mStep, ok ? "read" : "failed", gScene->GetActorCount());
    } else if (RunPersons(w)) {
    } else if (std::string answer; mFire.Run(w, answer)) {
      std::fputs(answer.c_str(), stdout);
    } else if (std::string said; mVehicles.Run(w, said)) {
      std::fputs(said.c_str(), stdout);
      SaveAndLoadIfAsked();
    } else {
      std::printf("worldsim: unknown command \"%s\"\n", line.c_str());
    }
    return true;
  }

  // A run that asked for it has the world saved and read back between two
  // steps.
  void SaveAndLoadIfAsked() {
    if (!PontoonSaveRequested()) return;
    PontoonSaveRequested() = false;
    Run("save");
    Run("load");
  }

  // ---- persons: true when the words were a person command.
  bool RunPersons(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    if (c == "person" && w.size() == 4) {
      const char16_t* file = PersonPrototypeFile(w[1]);
      Prototype* prototype =
          file != nullptr ? EPrototypeManager::GetInstance()->GetPrototype(BLWString(file)) : nullptr;
      EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
      if (object == nullptr || object->mType != ACTOR_PERSON) {
        std::printf("person: no person of kind %s\n", w[1].c_str());
        return true;
      }
      object->SetPosition(VisVector_cl(float(std::atof(w[2].c_str())), float(std::atof(w[3].c_str())), 0.0f));
      static_cast<EPerson*>(object)->StartIdleAnimation();
      mPlaced.push_back(object->mID);
      std::printf("person %d: %s at %s %s\n", object->mID, w[1].c_str(), w[2].c_str(), w[3].c_str());
    } else if (c == "person" && w.size() == 2) {
      if (EPerson* p = Person(w[1]))
        std::printf("person %d: %s, health %.1f, life %.1f, reason %d, role %d, actions %d, contaminated %s\n", p->mID,
                    PersonStateName(p->GetState()), static_cast<double>(p->mHealth), static_cast<double>(p->mLife),
                    p->mInjuryReason, p->GetRole(), p->GetActionCount(), p->IsContaminated() ? "yes" : "no");
    } else if (c == "hurt" && w.size() == 4) {
      if (EPerson* p = Person(w[1])) {
        p->Hurt(std::atoi(w[2].c_str()), float(std::atof(w[3].c_str())), -1);
        std::printf("hurt %d: %s\n", p->mID, PersonStateName(p->GetState()));
      }
    } else if (c == "counters") {
      std::string list;
      for (const auto& [name, value] : gMission.counters) list += ", " + name + " " + std::to_string(value);
      std::printf("counters: injured hook %d, killed hook %d%s\n", gMission.injured, gMission.killed, list.c_str());
    } else if (c == "hose" && w.size() == 4) {
      EPerson* p = Person(w[1]);
      Prototype* hydrant =
          EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Street/hydrant.z4p"));
      EGenericObject* source = p != nullptr && hydrant != nullptr ? gScene->CreateObject(hydrant, -1) : nullptr;
      if (source != nullptr)
        source->SetPosition(VisVector_cl(float(std::atof(w[2].c_str())), float(std::atof(w[3].c_str())), 0.0f));
      EFireHose* hose = source != nullptr ? gScene->AddHose(p, source, -1) : nullptr;
      std::printf("hose %s: %s\n", p != nullptr ? std::to_string(p->mID).c_str() : w[1].c_str(),
                  hose != nullptr ? "laid" : "not laid");
    } else if (c == "hose") {
      for (auto* n = gScene->mHoses.First(); n != nullptr; n = gScene->mHoses.Next(n)) {
        n->value->Update();
        std::printf("hose %d: person %d, source %d, mode %d\n", n->value->GetId(), n->value->GetPersonId(),
                    n->value->GetSourceId(), n->value->GetMode());
      }
    } else if (c == "walk" && w.size() == 4) {
      if (EPerson* p = Person(w[1])) {
        const VisVector_cl to(float(std::atof(w[2].c_str())), float(std::atof(w[3].c_str())), 0.0f);
        p->PushActionMove(ACTION_NEWLIST, to, true);
        std::printf("walk %d: %d actions\n", p->mID, p->GetActionCount());
      }
    } else if (c == "behaviour" && w.size() == 3) {
      if (EPerson* p = Person(w[1])) {
        const bool set = p->SetBehaviour(std::atoi(w[2].c_str()));
        std::printf("behaviour %d: %s, role %d behaviour %d\n", p->mID, set ? "set" : "refused", p->GetRole(),
                    p->GetBehaviour());
      }
    } else if (c == "search" && w.size() == 2) {
      if (EPerson* p = Person(w[1])) {
        const bool dog = p->GetRole() == ROLE_SQUAD && p->IsRescueDog();
        if (dog) static_cast<PersonRoleSquad*>(p->GetRoleInfo())->mDogState = 3;
        std::printf("search %d: %s\n", p->mID, dog ? "searching" : "no rescue dog");
      }
    } else if ((c == "escape" || c == "stroll") && w.size() == 3) {
      if (EPerson* p = Person(w[1])) {
        BLWString& name = c == "escape" ? p->mEscapePath : p->mStandardPath;
        name = BLWString(w[2].c_str());
        std::printf("%s %d: %s%s\n", c.c_str(), p->mID, w[2].c_str(),
                    gScene->GetPathByName(name) != nullptr ? "" : " (no such path)");
      }
    } else if (c == "shotat" && w.size() == 3) {
      EPerson* p = Person(w[1]);
      EPerson* shooter = Person(w[2]);
      if (p != nullptr && shooter != nullptr && p->GetRoleInfo() != nullptr) {
        p->GetRoleInfo()->OnShotAt(shooter);
        std::printf("shotat %d: by %d, actions %d\n", p->mID, shooter->mID, p->GetActionCount());
      }
    } else if (c == "point" && w.size() == 5) {
      WaitingPoint* point = gScene->CreateWaitingPoint();
      const float radius = float(std::atof(w[4].c_str()));
      point->mKind = std::atoi(w[1].c_str());
      point->SetPosition(VisVector_cl(float(std::atof(w[2].c_str())), float(std::atof(w[3].c_str())), 0.0f));
      point->SetRadius(radius);
      point->SetCatchmentRadius(3.0f * radius);
      point->SetProbability(1.0f);
      point->Rebuild();
      std::printf("point %d: kind %d at %s %s\n", point->mID, point->mKind, w[2].c_str(), w[3].c_str());
    } else if (c == "physics" && w.size() == 2) {
      // The physics world's own steps, which the fixed step leaves out.
      const int steps = std::atoi(w[1].c_str());
      PHControl* control = PHControl::GetInstance();
      for (int i = 0; control != nullptr && i < steps; ++i) control->StepOnce();
      std::printf("physics: %d steps of %d a second\n", control != nullptr ? steps : 0,
                  control != nullptr ? control->GetWorld()->GetStepsPerSecond() : 0);
    } else if (c == "boundary" && w.size() == 5) {
      // The map's boundary as the rectangle of the two corners.
      const float x0 = float(std::atof(w[1].c_str())), y0 = float(std::atof(w[2].c_str()));
      const float x1 = float(std::atof(w[3].c_str())), y1 = float(std::atof(w[4].c_str()));
      Polygon& area = gScene->mMapInnerBoundaries;
      area.RemoveAllPoints();
      for (const auto& [x, y] : {std::pair(x0, y0), std::pair(x1, y0), std::pair(x1, y1), std::pair(x0, y1)})
        area.AddVertex(x, y, 0.0f);
      std::printf("boundary: %d corners, the origin %s\n", gScene->GetAreaPolygon().GetVertexCount(),
                  gScene->GetAreaPolygon().IsInside(0.0f, 0.0f) ? "inside" : "outside");
    } else if (c == "distance" && w.size() == 3) {
      EPerson* a = Person(w[1]);
      EPerson* b = Person(w[2]);
      if (a != nullptr && b != nullptr)
        std::printf("distance %d %d: %.0f\n", a->mID, b->mID,
                    static_cast<double>(std::hypot(a->mPosition.x - b->mPosition.x, a->mPosition.y - b->mPosition.y)));
    } else if (c == "spawn") {
      for (auto* n = gScene->mSpawnPoints.First(); n != nullptr; n = gScene->mSpawnPoints.Next(n)) {
        ESpawnPoint* point = n->value;
        int made = 0;
        for (auto* o = gScene->mObjects.First(); o != nullptr; o = gScene->mObjects.Next(o))
          made += o->value->GetWideName() == point->GetWideName() ? 1 : 0;
        const Prototype* last = point->mLastSpawned;
        std::printf("spawn %d %s: %s, countdown %.2f, %d entries, last %s, made %d\n", point->mID,
                    point->GetName().Text(), point->IsEnabled() ? "enabled" : "disabled",
                    static_cast<double>(point->Countdown()), point->Entries().GetCount(),
                    last != nullptr ? last->GetFileName().ToNarrow().Text() : "none", made);
      }
    } else if (c == "roles") {
      for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) PrintRole(n->value);
      std::printf("roles: %d warnings\n", gMission.warnings);
    } else if (c == "select" && w.size() == 2) {
      if (EPerson* p = Person(w[1])) {
        p->Select();
        std::printf("select %d: %s\n", p->mID, p->IsSelected() ? "selected" : "not selected");
      }
    } else if (c == "counter" && w.size() == 3) {
      std::string name = w[1];
      std::replace(name.begin(), name.end(), '_', ' ');
      gMission.counters[name] = std::atoi(w[2].c_str());
      std::printf("counter %s: %d\n", name.c_str(), gMission.counters[name]);
    } else if (c == "energy" && w.size() == 4) {
      if (EPerson* p = Person(w[1])) {
        p->ReceiveEnergy(std::atoi(w[2].c_str()), float(std::atof(w[3].c_str())), nullptr);
        std::printf("energy %d: %d received\n", p->mID, p->GetReceivedEnergyCount());
      }
    } else if (c == "contaminate" && w.size() == 3) {
      if (EPerson* p = Person(w[1])) {
        p->Contaminate(std::atoi(w[2].c_str()));
        std::printf("contaminate %d: %s\n", p->mID, p->IsContaminated() ? "contaminated" : "clean");
      }
    } else if (c == "resist" && w.size() == 3) {
      if (EPerson* p = Person(w[1])) {
        for (int reason = INJUREREASON_CONTAM_ATOM; reason <= INJUREREASON_CONTAM_BIO; ++reason)
          p->mResistance[reason] = float(std::atof(w[2].c_str()));
        std::printf("resist %d: %s\n", p->mID, w[2].c_str());
      }
    } else if (c == "actions" && w.size() == 2) {
      if (EPerson* p = Person(w[1])) {
        std::string names;
        for (auto* n = p->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
          names += std::string(" ") + n->value->GetClassName();
        std::printf("actions %d:%s\n", p->mID, names.empty() ? " none" : names.c_str());
      }
    } else {
      return false;
    }
    return true;
  }

  EPerson* Person(const std::string& id) {
    int number = std::atoi(id.c_str());
    if (!id.empty() && id[0] == '$') {
      const int k = std::atoi(id.c_str() + 1);
      number = k >= 1 && k <= int(mPlaced.size()) ? mPlaced[size_t(k - 1)] : -1;
    }
    EPerson* person = gScene->GetPerson(number);
    if (person == nullptr) std::printf("worldsim: no person %s\n", id.c_str());
    return person;
  }

  int OpenHouseCount() const {
    int count = 0;
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
      count += n->value->mType == ACTOR_OPEN_HOUSE ? 1 : 0;
    return count;
  }

  EOpenHouse* House(const std::string& id) {
    EGenericObject* object = gScene->GetObject(std::atoi(id.c_str()));
    if (object == nullptr || object->mType != ACTOR_OPEN_HOUSE) {
      std::printf("worldsim: no open house %s\n", id.c_str());
      return nullptr;
    }
    return static_cast<EOpenHouse*>(object);
  }

  int GetStep() const { return mStep; }

 private:
  static void PrintRole(EPerson* p) {
    const PersonRoleInfo* role = p->GetRoleInfo();
    if (role == nullptr) return;
    const EAction* head = p->GetActionList()->GetHead();
    std::string extra;
    switch (role->mType) {
      case ROLE_CIVILIAN: {
        const auto* civilian = static_cast<const PersonRoleCivilian*>(role);
        extra = " point " + std::to_string(role->mWaitingPointID) + " bound " +
                std::to_string(civilian->mWaitingPoint != nullptr ? civilian->mWaitingPoint->mID : -1) +
                (civilian->mAtWaitingPoint ? " arrived" : "");
        break;
      }
      case ROLE_SQUAD: {
        const auto* squad = static_cast<const PersonRoleSquad*>(role);
        if (squad->IsRescueDog())
          extra = " dog " + std::to_string(squad->mDogState) + " target " + std::to_string(squad->mDogTargetID);
        break;
      }
      case ROLE_GANGSTER:
        extra = " aim " + std::to_string(p->mAimTargetID);
        if (role->mFleeing) extra += " fleeing, point " + std::to_string(role->mWaitingPointID);
        break;
      case ROLE_ANIMAL: {
        const auto* animal = static_cast<const PersonRoleAnimal*>(role);
        extra = " target " + std::to_string(animal->mTargetID) + " sounds " + std::to_string(animal->mSoundsPlayed) +
                " anim " + (p->mAnimation != nullptr ? p->mAnimation->GetEffectiveName().Text() : "none");
        break;
      }
      default: break;
    }
    std::printf("role %d: %d/%d %s, %s, actions %d%s\n", p->mID, role->mType, role->GetBehaviour(),
                PersonStateName(p->GetState()), head != nullptr ? head->GetClassName() : "idle", p->GetActionCount(),
                extra.c_str());
  }

  static void PrintHouse(EOpenHouse* house) {
    const ChildModel& ceiling = house->GetCeiling();
    const bool shown = ceiling.mEntity != nullptr && ceiling.mEntity->GetVisibleBitmask() != 0;
    std::printf("open %d: %s, ceiling %s, squad %d\n", house->mID, house->IsOpened() ? "opened" : "closed",
                shown ? "shown" : "hidden", house->GetSquadPersons().GetCount());
  }
  static std::string Points(const Polygon& polygon) {
    std::string out;
    char text[64];
    for (auto* n = polygon.GetVertices().GetHead(); n != nullptr; n = n->next) {
      std::snprintf(text, sizeof text, " (%.0f, %.0f)", static_cast<double>(n->value->x),
                    static_cast<double>(n->value->y));
      out += text;
    }
    return out;
  }
  std::string SavePath() const { return mFolder + "worldsim.z4s"; }
  // The animals' counts of sounds started, by person id: a report figure, not
  // part of the world's state, so the driver keeps it beside the save.
  static std::map<int, int> AnimalSounds() {
    std::map<int, int> sounds;
    if (gScene == nullptr) return sounds;
    for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
      if (n->value != nullptr && n->value->GetRole() == ROLE_ANIMAL)
        sounds[n->value->mID] = static_cast<const PersonRoleAnimal*>(n->value->GetRoleInfo())->mSoundsPlayed;
    return sounds;
  }
  static void RestoreAnimalSounds(const std::map<int, int>& sounds) {
    if (gScene == nullptr) return;
    for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
      if (n->value == nullptr || n->value->GetRole() != ROLE_ANIMAL) continue;
      const auto it = sounds.find(n->value->mID);
      static_cast<PersonRoleAnimal*>(n->value->GetRoleInfo())->mSoundsPlayed = it != sounds.end() ? it->second : 0;
    }
  }

  std::string mFolder;
  int mStep = 0;
  int mSavedStep = 0;
  // The game generator's state at the save: the driver keeps it beside the world.
  unsigned mSavedRandom = 0;
  std::map<int, int> mSavedSounds;
  // The ids of the persons the script placed, in order.
  std::vector<int> mPlaced;
  firesim::FireCommands mFire;
  vehiclesim::VehicleCommands mVehicles;
};

// ---------------------------------------------------------------- pictures

// Three frames of the view on the blank colour; the last one's pixels, bottom row first.
std::vector<uint8_t> RenderOn(VColorRef blank, const VisVector_cl& eye, const VisVector_cl& target) {
  Vision::Renderer.SetScreenBlanking(true, true, blank);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, target));
  std::vector<uint8_t> rgb(size_t(kShotWidth) * kShotHeight * 3);
  VisionScene_cl* scene = new VisionScene_cl();
  scene->AddRef();
  for (int frame = 0; frame < 3; ++frame) {
    gScene->Update();
    scene->OnUpdateScene();
    scene->OnRenderScene();
    scene->OnFinishScene();
    if (frame == 2) Vision::Game.WriteScreenToBuffer(0, 0, kShotWidth, kShotHeight, rgb.data());
    Vision::Video.UpdateScreen();
  }
  scene->Release();
  return rgb;
}

std::vector<uint8_t> Render(const VisVector_cl& eye, const VisVector_cl& target) {
  const std::vector<uint8_t> rgb = RenderOn(VColorRef(90, 120, 170, 255), eye, target);
  std::vector<uint8_t> top(rgb.size());
  for (int y = 0; y < kShotHeight; ++y)
    std::copy(&rgb[size_t(kShotHeight - 1 - y) * kShotWidth * 3], &rgb[size_t(kShotHeight - y) * kShotWidth * 3],
              &top[size_t(y) * kShotWidth * 3]);
  return top;
}

// The mean difference per channel must stay under 2, and under 1 % of the
// pixels may differ by more than 24 in a channel.
bool MatchesReference(const std::vector<uint8_t>& rgb, const std::string& reference) {
  const char* update = std::getenv("KV4_UPDATE_REFERENCE");
  if (update != nullptr && std::string(update) == "1") {
    const bool ok = VisPNGWriter::WriteFile(reference.c_str(), rgb.data(), kShotWidth, kShotHeight, 3);
    std::printf("reference written to %s\n", reference.c_str());
    return ok;
  }
  std::ifstream f(reference, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  VisImage_cl image;
  std::string error;
  if (bytes.empty() || !image.Decode(bytes.data(), bytes.size(), reference.c_str(), error) ||
      image.m_iWidth != kShotWidth || image.m_iHeight != kShotHeight) {
    std::printf("screenshot %s: no usable reference %s\n", reference.c_str(), error.c_str());
    return false;
  }
  const PictureDifference d = ComparePictures(rgb, image, kShotWidth, kShotHeight);
  const double mean = d.mean;
  const int off = d.off;
  std::printf("screenshot %s: mean difference %.3f, %d pixels off\n", reference.c_str(), mean, off);
  return mean < 2.0 && off < kShotWidth * kShotHeight / 100;
}

// Persons on open ground seen from the south: a civilian standing, one
// injured, lying and selected (its red life bar), a contaminated one (its
// icon over the head) and a firefighter holding the hose from a hydrant.
// Besides the reference, probes find the bar's red, the atomic icon's
// yellow, the hose's pale beige (white where the sun lights it), and the civilians' surface lying across
// and standing upright.
bool PersonsShot(Sim& sim, const std::string& prefix) {
  cvar::cheat_alwaysclassified().SetBool(true);  // the injured person's bar shows
  for (const char* line : {"person civilian 800 -5000", "person civilian 1050 -5000", "person civilian 600 -5000",
                           "person firefighter 1350 -5000", "hurt $2 1 1200", "select $2", "contaminate $3 0",
                           "hose $4 1650 -4950", "step 40"})
    sim.Run(line);
  cvar::cheat_alwaysclassified().SetBool(false);
  // The injured one faces north, so that he lies on his side across the view.
  if (EPerson* lying = sim.Person("$2")) lying->SetRotation(VisMath_cl::EulerToMatrix(90, 0, 0));
  const VisVector_cl eye(1000, -5550, 450), target(1000, -5000, 40);
  VCamera own;
  VCamera* kept = gScene->mSceneCamera;
  gScene->mSceneCamera = &own;
  own.SetPosition(eye);
  own.SetOrientation(VisMath_cl::MatrixToEuler(VisMath_cl::MatrixLookAt(eye, target)));
  own.ReInit();  // the overlays project through the camera's entity
  Render(eye, target);
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
    n->value->UpdateScreenOverlay();
  const std::vector<uint8_t> rgb = Render(eye, target);
  gScene->mSceneCamera = kept;
  const std::string file = prefix + "persons.png";
  VisPNGWriter::WriteFile(file.c_str(), rgb.data(), kShotWidth, kShotHeight, 3);
  // The colour probes look below the far houses at the top.
  int red = 0, yellow = 0, hose = 0;
  for (int i = kShotWidth * kShotHeight / 6; i < kShotWidth * kShotHeight; ++i) {
    const uint8_t* p = &rgb[size_t(i) * 3];
    // The bar's blended red, not the firefighter's or the hydrant's deep red.
    if (p[0] > 160 && p[1] > 55 && p[1] < 130 && p[2] > 45 && p[2] < 120) ++red;
    if (p[0] > 180 && p[1] > 160 && p[2] < 80) ++yellow;
    if (p[0] > 190 && p[1] > 185 && p[2] > 150) ++hose;
  }
  // The civilians' jacket (140, 107, 77) or trousers (77, 82, 102), lit or in the shade: the
  // longest run across (the lying body) and down (a standing one).
  auto skin = [&](int x, int y) {
    const uint8_t* p = &rgb[(size_t(y) * kShotWidth + size_t(x)) * 3];
    const bool jacket = p[0] > 40 && std::abs(p[1] - p[0] * 107 / 140) < 12 && std::abs(p[2] - p[0] * 77 / 140) < 12;
    const bool trousers = p[2] > 40 && std::abs(p[0] - p[2] * 77 / 102) < 12 && std::abs(p[1] - p[2] * 82 / 102) < 12;
    return jacket || trousers;
  };
  int across = 0, down = 0;
  for (int y = 0; y < kShotHeight; ++y)
    for (int x = 0, run = 0; x < kShotWidth; ++x) across = std::max(across, run = skin(x, y) ? run + 1 : 0);
  for (int x = 0; x < kShotWidth; ++x)
    for (int y = 0, run = 0; y < kShotHeight; ++y) down = std::max(down, run = skin(x, y) ? run + 1 : 0);
  std::printf("persons: %d bar, %d icon, %d hose pixels; lying %d across, standing %d down\n", red, yellow, hose,
              across, down);
  const bool probes = red > 5 && yellow > 10 && hose > 10 && across > 2 * kShotWidth / 20 && down > kShotHeight / 12;
  return MatchesReference(rgb, SourcePath("tests/world/data/worldsim_persons.png")) && probes;
}

// A bundled superstructure vehicle placed there, turned to the heading.
EVehicle* PlaceSuperstructure(const std::string& kind, const VisVector_cl& at, float heading) {
  const char16_t* file = SuperstructureVehicleFile(kind);
  Prototype* prototype = file != nullptr ? EPrototypeManager::GetInstance()->GetPrototype(BLWString(file)) : nullptr;
  EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
  if (object == nullptr || object->mType != ACTOR_VEHICLE) return nullptr;
  object->SetPositionAndRotation(at, VisMath_cl::EulerToMatrix(heading, 0.0f, 0.0f));
  return static_cast<EVehicle*>(object);
}

// The superstructures at the house, seen from above its south side: the
// ladder raised at the house, the roof cannon spraying a burning crate, the
// crane holding box 2 on its hook and the light mast lit.
bool SuperstructuresShot(Sim& sim, const std::function<void(const char*)>& take) {
  EVehicle* dlk = PlaceSuperstructure("dlk", VisVector_cl(-700, 500, 0), 0.0f);
  EVehicle* tlf = PlaceSuperstructure("tlf", VisVector_cl(650, 350, 0), 90.0f);
  EVehicle* bkf = PlaceSuperstructure("bkf", VisVector_cl(300, -250, 0), 0.0f);
  EVehicle* rw = PlaceSuperstructure("rw", VisVector_cl(-450, 150, 0), 0.0f);
  EGenericObject* box = gScene->GetObject(2);
  if (dlk == nullptr || tlf == nullptr || bkf == nullptr || rw == nullptr || box == nullptr) return false;
  const std::string placed = SpawnCrate({"drv_crate", "650", "800", "0"});
  std::printf("%s", placed.c_str());
  EGenericObject* crate = gScene->GetObject(std::atoi(placed.c_str() + std::strlen("drv_crate: ")));
  for (EVehicle* v : {dlk, tlf, bkf, rw}) v->PushActionWait(ACTION_NEWLIST, 1.0e9f);
  auto call = [](EVehicle* v, std::vector<std::string> w) {
    bool done = false;
    std::string error;
    if (!CallSuperstructure(*v, w, done, error)) std::printf("screenshot: %s\n", error.c_str());
    return done;
  };
  call(dlk, {"install", "1"});
  call(rw, {"light", "1"});
  call(bkf, {"supports", "1"});
  if (crate != nullptr) call(tlf, {"target", std::to_string(crate->mID)});
  int crane = 0;  // aim, grip, lift, then hold
  for (int i = 0; i < 700; ++i) {
    call(dlk, {"extend", "2"});
    if (i < 60) call(dlk, {"elevate", "-1"});
    if (i == 60) call(tlf, {"grow"});
    const std::string id = std::to_string(box->mID);
    if (crane == 0 && call(bkf, {"aim", id})) crane = 1;
    else if (crane == 1 && call(bkf, {"grip", id})) crane = 2;
    if (crane == 2) {
      call(bkf, {"take", id});
      crane = 3;
    } else if (crane == 3 && call(bkf, {"liftclear"})) {
      crane = 4;
    }
    sim.Step();
  }
  std::printf("screenshot superstructures: %s | %s | %s | %s\n", SuperstructureState(*dlk).c_str(),
              SuperstructureState(*tlf).c_str(), SuperstructureState(*bkf).c_str(), SuperstructureState(*rw).c_str());
  take("superstructures");
  return crane == 4;
}

// The harbour from the south-west: the rescue helicopter hovering over its
// landing field with its rope and stretcher let down, the loaded boat
// transporter at its landing stage, the bridge the pontoon vehicle laid, and
// the getaway car with its rifle out.
bool CraftShot(Sim& sim, const std::function<void(const char*)>& take) {
  EVehicle* heli = gScene->GetVehicle(79);
  EVehicle* boats = gScene->GetVehicle(77);
  EVehicle* car = gScene->GetVehicle(80);
  EVehicle* bridge = gScene->GetVehicle(81);
  if (heli == nullptr || boats == nullptr || car == nullptr || bridge == nullptr) return false;
  auto call = [](EVehicle* v, std::vector<std::string> w) {
    bool done = false;
    std::string error;
    if (!CallSuperstructure(*v, w, done, error)) std::printf("screenshot: %s\n", error.c_str());
    return done;
  };
  std::string error;
  const int laid = RunSuperstructureCall(*bridge, {"install", "5"}, 4000, [&] { sim.Step(); }, error);
  call(heli, {"lift", "500"});
  for (int i = 0; i < 200; ++i) {
    call(heli, {"letdown", "7500", "-9000", "100"});
    sim.Step();
  }
  call(car, {"rifle"});
  for (int i = 0; i < 100 && car->GetRole() != nullptr &&
                  static_cast<VehicleRoleGetaway*>(car->GetRole())->mShooting != VehicleRoleGetaway::kShooting;
       ++i) {
    call(car, {"shoot", "79", "1"});
    sim.Step();
  }
  std::printf("screenshot craft: bridge after %d steps %s | %s | %s | %s\n", laid, error.c_str(),
              SuperstructureState(*heli).c_str(), SuperstructureState(*boats).c_str(),
              SuperstructureState(*car).c_str());
  take("craft");
  return laid > 0;
}

// The vehicles' contact sheet: each bundled vehicle on its own off the map, seen
// from its front left at noon, in a sheet of five columns (written beside
// the shots, not compared with a reference); after them each one burnt out
// as a fire leaves it, and last the crashed car's wreck.
bool GalleryShot(const std::string& prefix) {
  static const char16_t* const kVehicles[] = {
      u"Fire Department/fireengine.z4p",
      u"Fire Department/tlf.z4p",
      u"Fire Department/lpf.z4p",
      u"Fire Department/dlk.z4p",
      u"Fire Department/gtf.z4p",
      u"Fire Department/rw.z4p",
      u"Fire Department/dekonp.z4p",
      u"Fire Department/asf.z4p",
      u"Fire Department/lf.z4p",
      u"Fire Department/fmb.z4p",
      u"Fire Department/tfmb.z4p",
      u"Ambulance/rtw.z4p",
      u"Ambulance/transevac.z4p",
      u"Ambulance/rescueheli.z4p",
      u"Police/police.z4p",
      u"Police/waw.z4p",
      u"Police/heli.z4p",
      u"THW/bkf.z4p",
      u"TEC/rl.z4p",
      u"TEC/trl.z4p",
      u"TEC/blf.z4p",
      u"TEC/bh.z4p",
      u"Civil/car.z4p",
      u"Civil/taxi.z4p",
      u"Civil/bus.z4p",
      u"Civil/deliverycar.z4p",
      u"Civil/tvheli.z4p",
      u"Gangster/getaway.z4p",
      u"Train/locomotive.z4p",
      u"Train/waggon.z4p",
  };
  constexpr int kColumns = 5;
  constexpr int kVehicleCount = int(std::size(kVehicles));
  // The vehicles, the burnt ones, the wreck.
  constexpr int kCount = 2 * kVehicleCount + 1;
  constexpr int kRows = (kCount + kColumns - 1) / kColumns;
  const int width = kColumns * kShotWidth;
  std::vector<uint8_t> sheet(size_t(width) * kRows * kShotHeight * 3, 40);
  gScene->SetTime(12, 0, 0);
  for (int i = 0; i < kCount; ++i) {
    const bool wreck = i == kCount - 1;
    // The burnt ones stand west of the whole ones, the wreck south of them.
    const int place = wreck ? kVehicleCount + kColumns - 1 : i % kVehicleCount;
    const float west = i >= kVehicleCount && !wreck ? -33000.0f : 0.0f;
    const VisVector_cl at(-30000.0f + west + 6000.0f * float(place % kColumns),
                          -40000.0f - 6000.0f * float(place / kColumns), 0);
    const BLWString file =
        BLWString(u"mod:Prototypes/Vehicles/") + BLWString(wreck ? u"Civil/car.z4p" : kVehicles[i % kVehicleCount]);
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(file);
    EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
    if (object == nullptr || object->mType != ACTOR_VEHICLE) {
      std::printf("screenshot gallery: no vehicle %s\n", file.ToNarrow().c_str());
      return false;
    }
    object->SetPosition(at);
    if (wreck) {
      // The wreck shows where a vehicle has no burnt body.
      const BLWString burnt = prototype->mFullBurnedModelName;
      prototype->mFullBurnedModelName = BLWString(u"");
      static_cast<EVehicle*>(object)->Destroy();
      prototype->mFullBurnedModelName = burnt;
    } else if (i >= kVehicleCount) {
      static_cast<EVehicle*>(object)->Destroy();
    }
    const VisBoundingBox_cl box = static_cast<EVehicle*>(object)->LocalBox();
    const VisVector_cl size = box.m_vMax - box.m_vMin;
    const float reach = 0.75f * std::max(size.x, std::max(size.y, 1.6f * size.z));
    const VisVector_cl centre = at + (box.m_vMin + box.m_vMax) * 0.5f;
    const std::vector<uint8_t> rgb = Render(centre + VisVector_cl(0.9f * reach, -1.1f * reach, 0.7f * reach), centre);
    const int x0 = (i % kColumns) * kShotWidth, y0 = (i / kColumns) * kShotHeight;
    for (int y = 0; y < kShotHeight; ++y)
      std::copy(&rgb[size_t(y) * kShotWidth * 3], &rgb[size_t(y + 1) * kShotWidth * 3],
                &sheet[(size_t(y0 + y) * width + x0) * 3]);
  }
  const std::string file = prefix + "gallery.png";
  const bool ok = VisPNGWriter::WriteFile(file.c_str(), sheet.data(), width, kRows * kShotHeight, 3);
  std::printf("screenshot gallery: %d vehicles, burnt and whole, and the wreck in %s\n", kVehicleCount, file.c_str());
  return ok;
}

// The persons' contact sheet: the animals, the civilians and gangsters, the units' persons and the
// equipment they carry or lay, each on its own off the map at noon, five a row.
bool PersonsGalleryShot(const std::string& prefix) {
  static const char16_t* const kPrototypes[] = {
      u"Persons/Animals/rescuedog.z4p",
      u"Persons/Animals/wolf.z4p",
      u"Persons/Animals/sheep.z4p",
      u"Persons/Animals/polarbear.z4p",
      u"Persons/Animals/seagull.z4p",
      u"Persons/Civil/civilian.z4p",
      u"Persons/Civil/civilman01.z4p",
      u"Persons/Civil/civiliman01_red.z4p",
      u"Persons/Civil/civiliman01_white.z4p",
      u"Persons/Civil/civiliman01_white2.z4p",
      u"Persons/Civil/civiliman02_blue.z4p",
      u"Persons/Civil/civiliman02_silver.z4p",
      u"Persons/Civil/civiliman03_green.z4p",
      u"Persons/Civil/civiliman03_grey.z4p",
      u"Persons/Civil/civiliman03_red.z4p",
      u"Persons/Civil/civiliman04.z4p",
      u"Persons/Civil/civilwoman02_red.z4p",
      u"Persons/Civil/civilwoman03_blue.z4p",
      u"Persons/Civil/civilwoman03_grey.z4p",
      u"Persons/Civil/civilwoman03_red.z4p",
      u"Persons/Civil/civilwoman03_white.z4p",
      u"Persons/Civil/civilwoman06_red.z4p",
      u"Persons/Civil/civilwoman06_yellow.z4p",
      u"Persons/Civil/civilworker01.z4p",
      u"Persons/Civil/civildocker01.z4p",
      u"Persons/Civil/civildeliveryman.z4p",
      u"Persons/Civil/civilminister01.z4p",
      u"Persons/Civil/streetracer02.z4p",
      u"Persons/Civil/streetracer03.z4p",
      u"Persons/Gangster/gangster.z4p",
      u"Persons/Gangster/gangster02.z4p",
      u"Persons/Fire Department/firefighter.z4p",
      u"Persons/Fire Department/diver.z4p",
      u"Persons/Ambulance/doctor.z4p",
      u"Persons/Ambulance/paramedics_single.z4p",
      u"Persons/Ambulance/paramedics.z4p",
      u"Persons/Police/policeman.z4p",
      u"Persons/Police/dogleader.z4p",
      u"Persons/THW/engineer.z4p",
      u"Objects/Equipment/fireextinguisher.z4p",
      u"Objects/Equipment/firehose01.z4p",
      u"Objects/Equipment/jawsoflife.z4p",
      u"Objects/Equipment/chainsaw.z4p",
      u"Objects/Equipment/fireaxe.z4p",
      u"Objects/Equipment/stretcher.z4p",
      u"Objects/Equipment/kvcase.z4p",
      u"Objects/Equipment/jumppad02.z4p",
      u"Objects/Equipment/roadblock.z4p",
      u"Objects/Equipment/roadblock02.z4p",
      u"Objects/Equipment/scoutlaptop01.z4p",
      u"Objects/Equipment/thwbag.z4p",
      u"Objects/Equipment/rifle.z4p",
      u"Objects/Equipment/gun.z4p",
      u"Objects/Equipment/flashgrenade.z4p",
  };
  constexpr int kColumns = 5;
  constexpr int kCount = int(std::size(kPrototypes));
  constexpr int kRows = (kCount + kColumns - 1) / kColumns;
  const int width = kColumns * kShotWidth;
  std::vector<uint8_t> sheet(size_t(width) * kRows * kShotHeight * 3, 40);
  gScene->SetTime(12, 0, 0);
  int shown = 0;
  for (int i = 0; i < kCount; ++i) {
    const VisVector_cl at(10000.0f + 3000.0f * float(i % kColumns), -40000.0f - 3000.0f * float(i / kColumns), 0);
    const BLWString file = BLWString(u"mod:Prototypes/") + BLWString(kPrototypes[i]);
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(file);
    EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
    if (object == nullptr) {
      std::printf("screenshot persons gallery: no object of %s\n", file.ToNarrow().c_str());
      continue;
    }
    object->SetPosition(at);
    const VisBoundingBox_cl box = object->mBox;  // in the world
    const VisVector_cl size = box.m_vMax - box.m_vMin;
    const float reach = std::max(60.0f, 0.5f * std::max(size.x, std::max(size.y, 1.6f * size.z)));
    const VisVector_cl centre = (box.m_vMin + box.m_vMax) * 0.5f;
    const std::vector<uint8_t> rgb = Render(centre + VisVector_cl(0.9f * reach, -1.1f * reach, 0.7f * reach), centre);
    const int x0 = (i % kColumns) * kShotWidth, y0 = (i / kColumns) * kShotHeight;
    for (int y = 0; y < kShotHeight; ++y)
      std::copy(&rgb[size_t(y) * kShotWidth * 3], &rgb[size_t(y + 1) * kShotWidth * 3],
                &sheet[(size_t(y0 + y) * width + x0) * 3]);
    ++shown;
  }
  const std::string file = prefix + "persons_gallery.png";
  const bool ok = VisPNGWriter::WriteFile(file.c_str(), sheet.data(), width, kRows * kShotHeight, 3);
  std::printf("screenshot persons gallery: %d of %d models in %s\n", shown, kCount, file.c_str());
  return ok && shown == kCount;
}

// The equipment's contact sheet: every model under Models/Objects/Equipment on its own off the map at
// noon, seen from its front left, five a row (written beside the shots, not compared with a reference).
bool EquipmentGalleryShot(const std::string& prefix) {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(SourcePath("data/base/Models/Objects/Equipment")))
    files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  constexpr int kColumns = 5;
  const int count = int(files.size());
  const int rows = (count + kColumns - 1) / kColumns;
  const int width = kColumns * kShotWidth;
  std::vector<uint8_t> sheet(size_t(width) * size_t(rows) * kShotHeight * 3, 40);
  gScene->SetTime(12, 0, 0);
  int shown = 0;
  for (int i = 0; i < count; ++i) {
    const VisVector_cl at(30000.0f + 1000.0f * float(i % kColumns), -40000.0f - 1000.0f * float(i / kColumns), 0);
    const std::string file = "mod:Models/Objects/Equipment/" + files[size_t(i)];
    VisBaseEntity_cl* entity =
        Vision::Game.CreateEntity("VisBaseEntity_cl", at, Vision::Game.GetContainerEntity(), file.c_str());
    VisBoundingBox_cl box;
    if (entity == nullptr || entity->GetModel() == nullptr || !entity->GetModel()->GetModelBoundingBox(box)) {
      std::printf("screenshot equipment: no model %s\n", file.c_str());
      continue;
    }
    const VisVector_cl size = box.m_vMax - box.m_vMin;
    const float reach = std::max(8.0f, 0.65f * std::max(size.x, std::max(size.y, 1.3f * size.z)));
    const VisVector_cl centre = at + (box.m_vMin + box.m_vMax) * 0.5f;
    const std::vector<uint8_t> rgb = Render(centre + VisVector_cl(0.9f * reach, -1.1f * reach, 0.7f * reach), centre);
    Vision::Game.RemoveEntityAndFreeModel(entity, 0);
    const int x0 = (i % kColumns) * kShotWidth, y0 = (i / kColumns) * kShotHeight;
    for (int y = 0; y < kShotHeight; ++y)
      std::copy(&rgb[size_t(y) * kShotWidth * 3], &rgb[size_t(y + 1) * kShotWidth * 3],
                &sheet[(size_t(y0 + y) * width + x0) * 3]);
    ++shown;
  }
  const std::string file = prefix + "equipment.png";
  const bool ok = VisPNGWriter::WriteFile(file.c_str(), sheet.data(), width, rows * kShotHeight, 3);
  std::printf("screenshot equipment: %d of %d models in %s\n", shown, count, file.c_str());
  return ok && shown == count && count > 0;
}

// The houses' contact sheet: each house type on its own off the map, seen
// from its front left, by day, half burnt by day and lit at night, two types
// to a row (written beside the shots, not compared with a reference).
bool HouseGalleryShot(const std::string& prefix) {
  static const char16_t* const kHouses[] = {
      u"Residential/terraced", u"Residential/detached",     u"Residential/flats",      u"Commercial/shophouse",
      u"Commercial/bank",      u"Commercial/petrolstation", u"Public/church",          u"Public/school",
      u"Public/townhall",      u"Public/firestation",       u"Public/policestation",   u"Public/hospital",
      u"Industrial/garage",    u"Industrial/barn",          u"Industrial/factoryhall", u"Residential/house",
  };
  constexpr int kStates = 3, kPerRow = 2, kColumns = kStates * kPerRow;
  constexpr int kCount = int(std::size(kHouses));
  constexpr int kRows = (kCount + kPerRow - 1) / kPerRow;
  const int width = kColumns * kShotWidth;
  std::vector<uint8_t> sheet(size_t(width) * kRows * kShotHeight * 3, 40);
  for (int state = 0; state < kStates; ++state) {
    gScene->SetTime(state == 2 ? 22 : 12, 0, 0);
    for (int i = 0; i < kCount; ++i) {
      const int column = (i % kPerRow) * kStates + state, row = i / kPerRow;
      const VisVector_cl at(-40000.0f + 8000.0f * float(column), -100000.0f - 8000.0f * float(row), 0);
      const BLWString file =
          BLWString(u"mod:Prototypes/Houses/") + BLWString(kHouses[i]) + BLWString(state == 2 ? u"_lit.z4p" : u".z4p");
      Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(file);
      EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
      VisBoundingBox_cl box;
      if (object == nullptr || object->mEntity == nullptr || object->mEntity->GetModel() == nullptr ||
          !object->mEntity->GetModel()->GetModelBoundingBox(box)) {
        std::printf("screenshot houses: no house %s\n", file.ToNarrow().c_str());
        return false;
      }
      object->SetPosition(at);
      if (state == 1) object->SetModelVariant(OBS_HALFBURNED, false);
      const VisVector_cl size = box.m_vMax - box.m_vMin;
      const float reach = 0.7f * std::max(size.x, std::max(size.y, 1.2f * size.z));
      const VisVector_cl centre = at + (box.m_vMin + box.m_vMax) * 0.5f;
      const std::vector<uint8_t> rgb =
          Render(centre + VisVector_cl(-0.8f * reach, -1.2f * reach, 0.8f * reach), centre);
      const int x0 = column * kShotWidth, y0 = row * kShotHeight;
      for (int y = 0; y < kShotHeight; ++y)
        std::copy(&rgb[size_t(y) * kShotWidth * 3], &rgb[size_t(y + 1) * kShotWidth * 3],
                  &sheet[(size_t(y0 + y) * width + x0) * 3]);
    }
  }
  gScene->SetTime(12, 0, 0);
  const std::string file = prefix + "houses.png";
  const bool ok = VisPNGWriter::WriteFile(file.c_str(), sheet.data(), width, kRows * kShotHeight, 3);
  std::printf("screenshot houses: %d house types in %s\n", kCount, file.c_str());
  return ok;
}

// ---------------------------------------------------------------- unit pictures
// The bundled units' button pictures, crew icons and portraits: each model
// alone high above the map at noon, drawn twice on black and on white to
// cut it out, scaled down and laid on the button face of each state.

// One cut-out drawing: straight colour and coverage per pixel, 0..1.
struct Cutout {
  int width = 0, height = 0;
  std::vector<float> rgba;
};

Cutout RenderCutout(const VisVector_cl& eye, const VisVector_cl& target) {
  const std::vector<uint8_t> black = RenderOn(VColorRef(0, 0, 0, 255), eye, target);
  const std::vector<uint8_t> white = RenderOn(VColorRef(255, 255, 255, 255), eye, target);
  Cutout out;
  out.width = kShotWidth;
  out.height = kShotHeight;
  out.rgba.resize(size_t(kShotWidth) * kShotHeight * 4);
  for (int y = 0; y < kShotHeight; ++y)
    for (int x = 0; x < kShotWidth; ++x) {
      const size_t from = (size_t(kShotHeight - 1 - y) * kShotWidth + x) * 3;
      float* to = &out.rgba[(size_t(y) * kShotWidth + x) * 4];
      float seen = 0;
      for (int c = 0; c < 3; ++c) seen += float(int(white[from + c]) - int(black[from + c])) / 255.0f;
      const float alpha = std::clamp(1.0f - seen / 3.0f, 0.0f, 1.0f);
      for (int c = 0; c < 3; ++c) to[c] = alpha > 0.0f ? std::min(1.0f, float(black[from + c]) / 255.0f / alpha) : 0.0f;
      to[3] = alpha;
    }
  return out;
}

// A drawing scaled down to width x height by area: its middle filling the
// picture, or with `whole` all of it, clear round it.
Cutout Shrink(const Cutout& from, int width, int height, bool whole) {
  const float across = float(from.width) / float(width), down = float(from.height) / float(height);
  const float scale = whole ? std::max(across, down) : std::min(across, down);
  const float left = 0.5f * (float(from.width) - scale * float(width));
  const float top = 0.5f * (float(from.height) - scale * float(height));
  Cutout out;
  out.width = width;
  out.height = height;
  out.rgba.assign(size_t(width) * height * 4, 0.0f);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float sum[4] = {0, 0, 0, 0}, weight = 0;
      const float x0 = left + scale * float(x), x1 = x0 + scale, y0 = top + scale * float(y), y1 = y0 + scale;
      for (int sy = std::max(0, int(std::floor(y0))); sy < int(std::ceil(y1)); ++sy)
        for (int sx = std::max(0, int(std::floor(x0))); sx < int(std::ceil(x1)); ++sx) {
          if (sx >= from.width || sy >= from.height) {
            weight += (std::min(x1, float(sx + 1)) - std::max(x0, float(sx))) *
                      (std::min(y1, float(sy + 1)) - std::max(y0, float(sy)));
            continue;
          }
          const float w = (std::min(x1, float(sx + 1)) - std::max(x0, float(sx))) *
                          (std::min(y1, float(sy + 1)) - std::max(y0, float(sy)));
          if (w <= 0.0f) continue;
          const float* p = &from.rgba[(size_t(sy) * from.width + sx) * 4];
          for (int c = 0; c < 3; ++c) sum[c] += w * p[c] * p[3];
          sum[3] += w * p[3];
          weight += w;
        }
      float* to = &out.rgba[(size_t(y) * width + x) * 4];
      if (weight <= 0.0f) continue;
      to[3] = sum[3] / weight;
      for (int c = 0; c < 3; ++c) to[c] = sum[3] > 0.0f ? sum[c] / sum[3] : 0.0f;
    }
  return out;
}

// A button face: a frame of `edge` colour `frame` pixels wide round `face`,
// the picture over it (grey where the button is disabled). Rows top first, RGBA.
std::vector<uint8_t> OnFace(const Cutout& picture, const uint8_t face[3], const uint8_t edge[3], int frame, bool grey) {
  std::vector<uint8_t> rgba(size_t(picture.width) * picture.height * 4);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      uint8_t* to = &rgba[(size_t(y) * picture.width + x) * 4];
      to[3] = 255;
      if (x < frame || y < frame || x >= picture.width - frame || y >= picture.height - frame) {
        std::copy(edge, edge + 3, to);
        continue;
      }
      const float* p = &picture.rgba[(size_t(y) * picture.width + x) * 4];
      float colour[3] = {p[0], p[1], p[2]};
      if (grey) {
        const float luma = 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2];
        for (float& c : colour) c = 0.25f + 0.5f * luma;
      }
      for (int c = 0; c < 3; ++c)
        to[c] = uint8_t(std::lround(255.0f * (p[3] * colour[c]) + (1.0f - p[3]) * float(face[c])));
    }
  return rgba;
}

// An uncompressed 32-bit DDS (B, G, R, A bytes), as the data generators write them.
std::vector<uint8_t> DdsRgba32(int width, int height, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> out(128, 0);
  auto put = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(value >> (8 * i));
  };
  std::memcpy(out.data(), "DDS ", 4);
  put(4, 124);
  put(8, 0x1007);
  put(12, uint32_t(height));
  put(16, uint32_t(width));
  put(28, 1);
  put(76, 32);
  put(80, 0x41);  // RGB with alpha
  put(88, 32);
  put(92, 0xff0000);
  put(96, 0xff00);
  put(100, 0xff);
  put(104, 0xff000000);
  put(108, 0x1000);
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    out.insert(out.end(), {rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]});
  return out;
}

// The pixels of a DDS written by DdsRgba32 (RGBA, rows top first), or nothing.
bool ReadDdsRgba32(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba) {
  std::ifstream f(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto get = [&](size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
  };
  if (bytes.size() < 128 || std::memcmp(bytes.data(), "DDS ", 4) != 0 || get(88) != 32 || get(92) != 0xff0000)
    return false;
  width = int(get(16));
  height = int(get(12));
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096 ||
      bytes.size() < 128 + size_t(width) * size_t(height) * 4)
    return false;
  rgba.resize(size_t(width) * height * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const uint8_t* p = &bytes[128 + i];
    rgba[i] = p[2];
    rgba[i + 1] = p[1];
    rgba[i + 2] = p[0];
    rgba[i + 3] = p[3];
  }
  return true;
}

// One picture file of a unit: where it goes and how it is made.
struct UnitPicture {
  std::string file;  // under data/base
  bool portrait;     // head and shoulders, else the whole model
  int width, height;
  const uint8_t* face;
  const uint8_t* edge;
  int frame;
  bool grey;
};

// The two drawings of one model: the whole of it, and a person's head and shoulders.
struct UnitDrawings {
  Cutout whole, head;
};

bool DrawUnit(const std::string& prototypeFile, int index, UnitDrawings& drawings) {
  const BLWString file = BLWString("mod:Prototypes/") + BLWString(prototypeFile.c_str());
  Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(file);
  EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
  if (object == nullptr || (object->mType != ACTOR_VEHICLE && object->mType != ACTOR_PERSON)) {
    std::printf("unit pictures: no vehicle or person %s\n", file.ToNarrow().c_str());
    return false;
  }
  // High over the far corner of the map, so that only the blanking colour lies behind.
  const VisVector_cl at(-60000.0f + 8000.0f * float(index), -60000.0f, 300000.0f);
  object->SetPosition(at);
  object->SetRotation(VisMath_cl::EulerToMatrix(0, 0, 0));
  VisBoundingBox_cl box;
  if (object->mType == ACTOR_VEHICLE) {
    const VisBoundingBox_cl local = static_cast<EVehicle*>(object)->LocalBox();
    box.m_vMin = at + local.m_vMin;
    box.m_vMax = at + local.m_vMax;
  } else {
    box = object->mBox;
  }
  const VisVector_cl size = box.m_vMax - box.m_vMin;
  const VisVector_cl centre = (box.m_vMin + box.m_vMax) * 0.5f;
  const float reach =
      object->mType == ACTOR_VEHICLE ? 0.58f * std::max(size.x, std::max(size.y, 1.6f * size.z)) : 0.8f * size.z;
  // Persons from lower down, nearer their own eye height.
  const float rise = object->mType == ACTOR_VEHICLE ? 0.7f : 0.3f;
  drawings.whole = RenderCutout(centre + VisVector_cl(0.9f * reach, -1.1f * reach, rise * reach), centre);
  const VisVector_cl head(centre.x, centre.y, box.m_vMax.z - 0.12f * size.z);
  const float near = 0.21f * size.z;
  drawings.head = RenderCutout(head + VisVector_cl(0.9f * near, -1.1f * near, 0.35f * near), head);
  object->SetPosition(VisVector_cl(at.x, at.y, -300000.0f));
  return true;
}

// The units whose pictures the generators leave to the engine: prototype and
// folder under "Units/", and for persons the portrait's name.
struct PictureUnit {
  const char* prototype;
  const char* folder;
  const char* name;  // a person's portrait name, else nullptr
  bool big;          // a vehicle with a portrait ("big.dds")
};

constexpr PictureUnit kPictureUnits[] = {
    {"Vehicles/Fire Department/fireengine.z4p", "Vehicles/Fire Department/FireEngine", nullptr, true},
    {"Vehicles/Fire Department/dlk.z4p", "Vehicles/Fire Department/Ladder", nullptr, true},
    {"Vehicles/Ambulance/rtw.z4p", "Vehicles/Ambulance/Ambulance", nullptr, true},
    {"Vehicles/Fire Department/fmb.z4p", "Vehicles/Fire Department/FMB", nullptr, false},
    {"Vehicles/TEC/rl.z4p", "Vehicles/TEC/RL", nullptr, false},
    {"Persons/Fire Department/firefighter.z4p", "Personnel/Fire Department/Firefighter", "firefighter", false},
    {"Persons/Ambulance/doctor.z4p", "Personnel/Ambulance/Doctor", "doctor", false},
    {"Persons/Ambulance/paramedics_single.z4p", "Personnel/Ambulance/Paramedics", "paramedics", false},
};

// The info bar's civilians: prototype and file under "UI/Game/Infobar/".
constexpr std::pair<const char*, const char*> kCivilianPortraits[] = {
    {"Persons/Civil/civilman01.z4p", "civil_male.dds"},
    {"Persons/Civil/civilwoman02_red.z4p", "civil_female.dds"},
};

// Every picture file with the drawing it is made of; `make` gets each
// file's path under data/base and its pixels.
bool UnitPictures(const std::function<bool(const std::string&, int, int, const std::vector<uint8_t>&)>& make) {
  static const uint8_t kOn[3] = {60, 80, 140}, kOver[3] = {90, 120, 190}, kPressed[3] = {40, 50, 100},
                       kDisabled[3] = {70, 70, 74}, kFaceEdge[3] = {20, 20, 24}, kIconEdge[3] = {20, 20, 30},
                       kPortrait[3] = {70, 80, 100}, kPortraitEdge[3] = {30, 30, 40};
  struct State {
    const char* suffix;
    const uint8_t* face;
    bool grey;
  };
  static const State kStates[] = {
      {"on", kOn, false}, {"ov", kOver, false}, {"cl", kPressed, false}, {"dis", kDisabled, true}};
  gScene->SetTime(12, 0, 0);
  bool ok = true;
  int index = 0;
  auto emit = [&](const std::string& file, const UnitDrawings& drawings, bool whole, int width, int height,
                  const uint8_t* face, const uint8_t* edge, int frame, bool grey) {
    const Cutout small = Shrink(whole ? drawings.whole : drawings.head, width, height, whole);
    ok = make(file, width, height, OnFace(small, face, edge, frame, grey)) && ok;
  };
  for (const PictureUnit& unit : kPictureUnits) {
    UnitDrawings drawings;
    if (!DrawUnit(unit.prototype, index++, drawings)) {
      ok = false;
      continue;
    }
    const std::string folder = std::string("Units/") + unit.folder + "/";
    if (unit.name == nullptr) {
      for (const State& s : kStates)
        emit(folder + "browser_" + s.suffix + ".dds", drawings, true, 64, 48, s.face, kFaceEdge, 2, s.grey);
      for (int s = 0; s < 3; ++s)
        emit(folder + "icon_" + kStates[s].suffix + ".dds", drawings, true, 32, 32, kStates[s].face, kIconEdge, 2,
             false);
      if (unit.big) emit(folder + "big.dds", drawings, true, 64, 64, kPortrait, kPortraitEdge, 2, false);
      continue;
    }
    const std::string name = unit.name;
    for (const State& s : kStates)
      emit(folder + "browser_" + name + "_" + s.suffix + ".dds", drawings, true, 64, 48, s.face, kFaceEdge, 2, s.grey);
    for (int s = 0; s < 3; ++s) {
      const State& state = kStates[s];
      emit(folder + "icon_" + state.suffix + ".dds", drawings, false, 32, 32, state.face, kIconEdge, 2, false);
      emit(folder + "icon_" + name + "_" + state.suffix + ".dds", drawings, false, 32, 32, state.face, kIconEdge, 2,
           false);
      emit(folder + "portr_" + name + "_" + state.suffix + ".dds", drawings, false, 32, 32, state.face, kIconEdge, 2,
           false);
    }
    emit(folder + "big_" + name + ".dds", drawings, false, 64, 64, kPortrait, kPortraitEdge, 2, false);
  }
  for (const auto& [prototype, file] : kCivilianPortraits) {
    UnitDrawings drawings;
    if (!DrawUnit(prototype, index++, drawings)) {
      ok = false;
      continue;
    }
    emit(std::string("UI/Game/Infobar/") + file, drawings, false, 64, 64, kPortrait, kPortraitEdge, 2, false);
  }
  return ok;
}

// Writes every unit picture under `base` (a data/base folder); with a
// `sheet` file also a contact sheet of them.
bool WriteUnitPictures(const std::string& base, const std::string& sheet) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> shown;  // 64-wide pictures for the sheet
  const bool ok = UnitPictures([&](const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
    const std::filesystem::path path = std::filesystem::path(base) / file;
    std::error_code failed;
    std::filesystem::create_directories(path.parent_path(), failed);
    const std::vector<uint8_t> dds = DdsRgba32(width, height, rgba);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(dds.data()), std::streamsize(dds.size()));
    if (!out) {
      std::printf("unit pictures: %s could not be written\n", path.c_str());
      return false;
    }
    std::printf("unit pictures: %s\n", file.c_str());
    if (width == 64 || width == 32) shown.emplace_back(std::to_string(width) + "x" + std::to_string(height), rgba);
    return true;
  });
  if (!ok || sheet.empty()) return ok;
  // Ten cells of 68 x 68 to a row, each picture at twice its size where it is 32 wide.
  constexpr int kCell = 68, kColumns = 10;
  const int rows = (int(shown.size()) + kColumns - 1) / kColumns;
  const int width = kColumns * kCell;
  std::vector<uint8_t> rgb(size_t(width) * rows * kCell * 3, 40);
  for (size_t i = 0; i < shown.size(); ++i) {
    const int w = std::atoi(shown[i].first.c_str());
    const int h = std::atoi(shown[i].first.c_str() + shown[i].first.find('x') + 1);
    const int zoom = w == 32 ? 2 : 1;
    const int x0 = int(i % kColumns) * kCell + 2, y0 = int(i / kColumns) * kCell + 2 + (64 - h * zoom) / 2;
    for (int y = 0; y < h * zoom; ++y)
      for (int x = 0; x < w * zoom; ++x)
        std::copy(&shown[i].second[(size_t(y / zoom) * w + x / zoom) * 4],
                  &shown[i].second[(size_t(y / zoom) * w + x / zoom) * 4 + 3],
                  &rgb[(size_t(y0 + y) * width + x0 + x) * 3]);
  }
  const bool written = VisPNGWriter::WriteFile(sheet.c_str(), rgb.data(), width, rows * kCell, 3);
  std::printf("unit pictures: %zu pictures in %s\n", shown.size(), sheet.c_str());
  return written;
}

// Draws every unit picture again and compares it with the bundled file, as
// the screenshots are compared with their references; names each file that differs.
bool CheckUnitPictures() {
  int differ = 0, checked = 0;
  const bool ok = UnitPictures([&](const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
    ++checked;
    int w = 0, h = 0;
    std::vector<uint8_t> bundled;
    if (!ReadDdsRgba32(SourcePath("data/base/" + file), w, h, bundled) || w != width || h != height) {
      std::printf("unit pictures: %s is missing or not a %d x %d 32-bit picture\n", file.c_str(), width, height);
      ++differ;
      return true;
    }
    long sum = 0;
    int off = 0;
    for (int i = 0; i < width * height; ++i) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = std::abs(int(rgba[size_t(i) * 4 + c]) - int(bundled[size_t(i) * 4 + c]));
        sum += d;
        worst = std::max(worst, d);
      }
      if (worst > 24) ++off;
    }
    const double mean = double(sum) / (double(width) * height * 3);
    if (mean >= 2.0 || off >= std::max(1, width * height / 100)) {
      std::printf("unit pictures: %s differs from the drawing (mean difference %.3f, %d pixels off)\n", file.c_str(),
                  mean, off);
      ++differ;
    }
    return true;
  });
  std::printf("unit pictures: %d of %d files differ\n", differ, checked);
  return ok && differ == 0 && checked > 0;
}

bool NightShot(const std::function<void(const char*, const VisVector_cl&, const VisVector_cl&)>& take);

bool Shots(Sim& sim, const std::string& prefix) {
  bool ok = true;
  auto take = [&](const char* name, const VisVector_cl& eye, const VisVector_cl& target) {
    const std::vector<uint8_t> rgb = Render(eye, target);
    const std::string file = prefix + name + ".png";
    VisPNGWriter::WriteFile(file.c_str(), rgb.data(), kShotWidth, kShotHeight, 3);
    ok = MatchesReference(rgb, SourcePath(std::string("tests/world/data/worldsim_") + name + ".png")) && ok;
  };
  // The pool and the river from the south; the decal and both detail
  // polygons from close by.
  take("water", VisVector_cl(-5800, -600, 1800), VisVector_cl(-5800, 2000, 0));
  take("ground", VisVector_cl(-6900, -900, 700), VisVector_cl(-7200, 700, 0));
  // The shop closed, then opened: its ceiling hidden, its entrance open.
  const VisVector_cl eye(-3200, -900, 1500), target(-3500, 1200, 100);
  take("closed", eye, target);
  EOpenHouse* shop = sim.House("24");
  if (shop == nullptr) return false;
  shop->ShowCeiling(true, true, false);  // held open as a script does
  for (int i = 0; i < 20; ++i) sim.Step();
  take("opened", eye, target);
  const bool persons = PersonsShot(sim, prefix);
  // The vehicles at noon after 200 steps: the cars on the loop with a door
  // of the bus open, the train, the police car smoking and the rtw a wreck.
  EVehicle* police = gScene->GetVehicle(60);
  EVehicle* rtw = gScene->GetVehicle(59);
  EVehicle* bus = gScene->GetVehicle(57);
  if (police == nullptr || rtw == nullptr || bus == nullptr) return false;
  police->Damage(police->mEnergy - 549.0f);
  rtw->Destroy();
  for (int i = 0; i < 200; ++i) sim.Step();
  if (!bus->PlayAnimOpenDoor(2, 1.0f, nullptr)) std::printf("screenshot: the bus opens no door\n");
  for (int i = 0; i < 25; ++i) sim.Step();
  gScene->SetTime(12, 0, 0);
  take("vehicles", VisVector_cl(-6400, -6800, 2600), VisVector_cl(-6400, 1200, 0));
  const bool superstructures = SuperstructuresShot(
      sim, [&](const char* name) { take(name, VisVector_cl(0, -1400, 1700), VisVector_cl(0, 600, 300)); });
  const bool craft =
      CraftShot(sim, [&](const char* name) { take(name, VisVector_cl(7200, -13300, 2000), VisVector_cl(8700, -9800, 0)); });
  const bool gallery = GalleryShot(prefix) && PersonsGalleryShot(prefix);
  const bool houses = HouseGalleryShot(prefix);
  const bool equipment = EquipmentGalleryShot(prefix);
  const bool night = NightShot(take);
  return persons && superstructures && craft && gallery && houses && equipment && night && ok;
}

// ---------------------------------------------------------------- lights at night
// Two street lamps and a rescue vehicle on the open ground south-west of the
// loop at 23:00, a few frames on: the lamps' glow and pools of light, the
// vehicle's head, brake, blue and special lights switched on. The objects go
// again afterwards and the clock goes back to noon.
bool NightShot(const std::function<void(const char*, const VisVector_cl&, const VisVector_cl&)>& take) {
  SceneGrid& grid = gScene->GetSceneGrid();
  auto place = [&](const char16_t* file, float x, float y, float yaw) -> EGenericObject* {
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(file));
    EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
    if (object == nullptr) {
      std::printf("screenshot night: no object %s\n", BLWString(file).ToNarrow().c_str());
      return nullptr;
    }
    object->SetTransform(VisVector_cl(x, y, grid.GetTerrainHeight(x, y)),
                         VisMath_cl::EulerToMatrix(VisVector_cl(yaw, 0.0f, 0.0f)));
    return object;
  };
  std::vector<EGenericObject*> placed;
  for (const float x : {-7100.0f, -6100.0f})
    if (EGenericObject* lamp = place(u"mod:Prototypes/Objects/Street/streetlamp01.z4p", x, -3300.0f, 0.0f))
      placed.push_back(lamp);
  EGenericObject* rw = place(u"mod:Prototypes/Vehicles/Fire Department/rw.z4p", -6600.0f, -3600.0f, 200.0f);
  if (rw != nullptr) placed.push_back(rw);
  const bool complete = placed.size() == 3 && rw->mType == ACTOR_VEHICLE;
  if (complete) {
    rw->EnableHeadLights(true);
    rw->EnableBrakeLights(true);
    rw->EnableBlueLights(true);
    rw->EnableSpecialLights(true);
  }
  gScene->SetTime(23, 0, 0);
  take("night", VisVector_cl(-7000, -4400, 420), VisVector_cl(-6650, -3500, 150));
  int shown = 0, lights = 0;
  for (EGenericObject* object : placed)
    for (int i = 0; i < object->mLights.GetCount(); ++i) {
      ++lights;
      if (object->mLights[i].mObject != nullptr && object->mLights[i].mObject->IsShown()) ++shown;
    }
  std::printf("screenshot night: %d of %d lights shown\n", shown, lights);
  for (EGenericObject* object : placed) gScene->RemoveActor(object);
  gScene->SetTime(12, 0, 0);
  return complete && shown == lights;
}

// ---------------------------------------------------------------- the title scene

// The main menu's title scene: the campaign's town from the south-east in
// the evening sun, drawn as large as the menu's layouts, written as a PNG
// under the base folder that the main menu's layout reads.
constexpr int kTitleWidth = 1024, kTitleHeight = 768;
constexpr const char* kTitleFile = "UI/Game/MainMenu/title.png";

// The campaign's town from eye toward target at the hour given, drawn at the
// title scene's size; rows top first, RGB.
std::vector<uint8_t> RenderView(const VisVector_cl& eye, const VisVector_cl& target, int hour, int minute) {
  gScene->SetTime(hour, minute, 0);
  UpdateSunLight();
  VulpineWrapper::GetInstance()->SetSkyTime(float(hour) + float(minute) / 60.0f);
  Vision::Renderer.SetScreenBlanking(true, true, VColorRef(90, 120, 170, 255));
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, target));
  std::vector<uint8_t> rgb(size_t(kTitleWidth) * kTitleHeight * 3);
  VisionScene_cl* scene = new VisionScene_cl();
  scene->AddRef();
  for (int frame = 0; frame < 10; ++frame) {
    gScene->Update();
    ParticleManager::GetInstance()->Update();
    scene->OnUpdateScene();
    scene->OnRenderScene();
    scene->OnFinishScene();
    if (frame == 9) Vision::Game.WriteScreenToBuffer(0, 0, kTitleWidth, kTitleHeight, rgb.data());
    Vision::Video.UpdateScreen();
  }
  scene->Release();
  std::vector<uint8_t> top(rgb.size());
  for (int y = 0; y < kTitleHeight; ++y)
    std::copy(&rgb[size_t(kTitleHeight - 1 - y) * kTitleWidth * 3], &rgb[size_t(kTitleHeight - y) * kTitleWidth * 3],
              &top[size_t(y) * kTitleWidth * 3]);
  return top;
}

// An evening sky, darker than the light blue of the in-game windows.
std::vector<uint8_t> RenderTitle() {
  return RenderView(VisVector_cl(4200, -4300, 1100), VisVector_cl(-1800, 1600, 250), 18, 45);
}

// A loading picture's DDS file drawn afresh.
std::vector<uint8_t> RenderLoadingPicture(const loadingpictures::View& v) {
  static_assert(kTitleWidth == 2 * loadingpictures::kWidth && kTitleHeight == 2 * loadingpictures::kHeight);
  const std::vector<uint8_t> rgb = RenderView(VisVector_cl(v.eye[0], v.eye[1], v.eye[2]),
                                              VisVector_cl(v.target[0], v.target[1], v.target[2]), v.hour, v.minute);
  return loadingpictures::DdsDxt1(loadingpictures::Halve(rgb));
}

bool WriteTitleScene(const std::string& base) {
  const std::filesystem::path path = std::filesystem::path(base) / kTitleFile;
  std::error_code failed;
  std::filesystem::create_directories(path.parent_path(), failed);
  const std::vector<uint8_t> rgb = RenderTitle();
  if (!VisPNGWriter::WriteFile(path.c_str(), rgb.data(), kTitleWidth, kTitleHeight, 3)) {
    std::printf("title scene: %s could not be written\n", path.c_str());
    return false;
  }
  std::printf("title scene: %s\n", path.c_str());
  for (const loadingpictures::View& v : loadingpictures::Views()) {
    const std::filesystem::path file = std::filesystem::path(base) / v.file;
    std::filesystem::create_directories(file.parent_path(), failed);
    const std::vector<uint8_t> dds = RenderLoadingPicture(v);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(dds.data()), std::streamsize(dds.size()));
    if (!out) {
      std::printf("loading picture: %s could not be written\n", file.c_str());
      return false;
    }
    std::printf("loading picture: %s\n", file.c_str());
  }
  return true;
}

// Decodes a picture file's bytes; false (with the reason printed) when they are no picture of the size.
bool DecodeSized(const std::vector<uint8_t>& bytes, const std::string& name, int width, int height,
                 VisImage_cl& image) {
  std::string error;
  if (bytes.empty() || !image.Decode(bytes.data(), bytes.size(), name.c_str(), error) || image.m_iWidth != width ||
      image.m_iHeight != height) {
    std::printf("%s is missing or not a %d x %d picture %s\n", name.c_str(), width, height, error.c_str());
    return false;
  }
  return true;
}

// Draws the title scene and the loading pictures again and compares them with
// the bundled files as the unit pictures are compared.
bool CheckTitleScene() {
  const std::string file = SourcePath(std::string("data/base/") + kTitleFile);
  std::ifstream f(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  VisImage_cl image;
  if (!DecodeSized(bytes, file, kTitleWidth, kTitleHeight, image)) return false;
  const std::vector<uint8_t> rgb = RenderTitle();
  const PictureDifference d = ComparePictures(rgb, image, kTitleWidth, kTitleHeight);
  std::printf("title scene: mean difference %.3f, %d pixels off\n", d.mean, d.off);
  bool same = d.mean < 2.0 && d.off < kTitleWidth * kTitleHeight / 100;
  for (const loadingpictures::View& v : loadingpictures::Views()) {
    const std::string path = SourcePath("data/base/" + v.file);
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    VisImage_cl reference, drawn;
    const std::vector<uint8_t> fresh = RenderLoadingPicture(v);
    if (!DecodeSized(committed, path, loadingpictures::kWidth, loadingpictures::kHeight, reference) ||
        !DecodeSized(fresh, v.file, loadingpictures::kWidth, loadingpictures::kHeight, drawn)) {
      same = false;
      continue;
    }
    std::vector<uint8_t> drawnRgb;
    for (size_t i = 0; i < drawn.m_Pixels.size(); i += 4)
      drawnRgb.insert(drawnRgb.end(), {drawn.m_Pixels[i], drawn.m_Pixels[i + 1], drawn.m_Pixels[i + 2]});
    const PictureDifference e = ComparePictures(drawnRgb, reference, loadingpictures::kWidth, loadingpictures::kHeight);
    const bool near = e.mean < 2.0 && e.off < loadingpictures::kWidth * loadingpictures::kHeight / 100;
    std::printf("loading picture %s: mean difference %.3f, %d pixels off%s\n", v.file.c_str(), e.mean, e.off,
                near ? "" : " (differs)");
    same = same && near;
  }
  return same;
}

}  // namespace worldsim

int main(int argc, char** argv) {
  std::string map = "tiny", shot, pictures, sheet, title;
  bool checkPictures = false, checkTitle = false;
  int seed = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--map" && i + 1 < argc)
      map = argv[++i];
    else if (arg == "--shot" && i + 1 < argc)
      shot = argv[++i];
    else if (arg == "--refuse-stop")
      worldsim::gRefuseStop = true;
    else if (arg == "--seed" && i + 1 < argc)
      seed = std::atoi(argv[++i]);
    else if (arg == "--pictures" && i + 1 < argc)
      pictures = argv[++i];
    else if (arg == "--sheet" && i + 1 < argc)
      sheet = argv[++i];
    else if (arg == "--check-pictures")
      checkPictures = true;
    else if (arg == "--title" && i + 1 < argc)
      title = argv[++i];
    else if (arg == "--check-title")
      checkTitle = true;
    else {
      std::fprintf(stderr,
                   "usage: worldsim [--map <name>] [--shot <prefix>] [--refuse-stop] [--seed <n>]\n"
                   "       worldsim --pictures <base folder> [--sheet <png>] | --check-pictures\n"
                   "       worldsim --title <base folder> | --check-title\n");
      return 2;
    }
  }
  const bool titleScene = !title.empty() || checkTitle;
  if (titleScene) map = "campaign";
  const bool window = !shot.empty() || !pictures.empty() || checkPictures || titleScene;
  setenv("KV4_VIDEO", window ? "window" : "null", 1);
  // The action classes by name, so that queued actions travel through saves.
  SetActionClassRegistrar([](const char* name) -> unsigned char { return EActionRegisterClass(name); });
  RegisterAll();
  worldsim::SimConsole console;
  Console* previous = Console::GetCurrent();
  Console::SetCurrent(&console);
  int code = 0;
  {
    TempDir dir;
    const std::filesystem::path bundle = SourcePath("data/base");
    std::error_code failed;
    std::filesystem::create_directories(dir.File("base"), failed);
    for (const char* folder :
         {"Models", "Specs", "Prototypes", "Textures", "Audio", "Shaders", "Maps", "Physics", "Emitters"})
      if (!failed)
        std::filesystem::copy(bundle / folder, dir.File(std::string("base/") + folder),
                              std::filesystem::copy_options::recursive, failed);
    if (failed) {
      std::fprintf(stderr, "worldsim: the bundled data in %s could not be copied\n", bundle.c_str());
      return 1;
    }
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    cvar::z4_mod().SetString("");
    if (window) {
      cvar::r_xres().SetInt(titleScene ? worldsim::kTitleWidth : worldsim::kShotWidth);
      cvar::r_yres().SetInt(titleScene ? worldsim::kTitleHeight : worldsim::kShotHeight);
      cvar::r_fullscreen().SetBool(false);
    }
    auto devices = std::make_unique<AppDevices>(true);
    // The sound player on OpenAL's null device, so that started sounds play.
    setenv("ALSOFT_DRIVERS", "null", 0);
    const bool sound = Audio::InitializeLoopback(22050);
    VulpineWrapper* wrapper = VulpineWrapper::GetInstance();
    if (!wrapper->InitVision() || (window && std::string(Vision::GetBackendName()) != "window")) {
      std::printf("worldsim: no %s backend here\n", window ? "window" : "null");
      code = window ? 77 : 1;
    } else if (!wrapper->Start()) {
      code = 1;
    } else {
      if (Vision::Shaders.GetShaderFXLib("base:Shaders/kv4.fxlib") == nullptr)
        Vision::Shaders.LoadShaderFXLibFile2("base:Shaders/kv4.fxlib", "", 1);
      TerrainManager::GetInstance()->Load();
      gScene = new EScene();
      EPrototypeManager::GetInstance()->Scan();
      worldsim::Sim sim(dir.Path());
      const bool loaded = sim.Load(map);
      if (loaded && seed >= 0) GameSRand(static_cast<unsigned>(seed));
      if (!loaded) {
        code = 1;
      } else if (!pictures.empty()) {
        code = worldsim::WriteUnitPictures(pictures, sheet) ? 0 : 1;
      } else if (checkPictures) {
        code = worldsim::CheckUnitPictures() ? 0 : 1;
      } else if (!title.empty()) {
        code = worldsim::WriteTitleScene(title) ? 0 : 1;
      } else if (checkTitle) {
        code = worldsim::CheckTitleScene() ? 0 : 1;
      } else if (!shot.empty()) {
        // Effects step 40 ms a frame, however long the machine takes to draw one.
        ParticleManager::GetInstance()->SetFrameStepOverride(0.04f);
        code = worldsim::Shots(sim, shot) ? 0 : 1;
        ParticleManager::GetInstance()->SetFrameStepOverride(-1.0f);
      } else {
        for (std::string line; std::getline(std::cin, line);) {
          if (!sim.Run(line)) break;
          std::fflush(stdout);
        }
      }
      delete gScene;
      gScene = nullptr;
      RemoveSimRouter();
      EPrototypeManager::Destroy();
      TerrainManager::Destroy();
    }
    GetSceneLink() = SceneLink();
    if (sound) DestroyAudio();
    ShutDownEngineLayer();
    devices.reset();
  }
  Console::SetCurrent(previous);
  return code;
}
