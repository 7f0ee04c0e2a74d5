// actdriver: a bundled map in the real scene (null backend) as a
// single-player game whose fake mission answers the action hooks, run in
// fixed steps and driven through lines on standard input:
//
//   create name kind x y [heading]   an object of a bundled prototype
//                                    (civilian, firefighter, box, beam, car,
//                                    rw, lf, police, doctor, engineer, diver,
//                                    gangster, wolf, rescueheli, bkf, dlk,
//                                    policecar, transevac, asf, bh, fmb, tree,
//                                    bush) placed
//                                    there under the name
//   burn name [off]                  the object's fires burn (or go out)
//   equip name value                 the person's equipment value
//   fires name                       the object's fires: how many, how many
//                                    burn, the heat handed to them and each
//                                    one's cause id
//   push name class mode args...     an action pushed on the object by its
//                                    push function (mode: append, insert,
//                                    afterfirst, beforelast, newlist,
//                                    replacefirst, or 0 to 5); the classes
//                                    and their arguments are in kPushes
//   take name id | near x y | named n  a map object named by its map id,
//                                    the unnamed object nearest the point,
//                                    or the newest unnamed one of the scene
//                                    name n
//   board transport unit             a vehicle or person put in a slot of
//                                    the transport evacuation
//   obstacle name                    the object's shapes given to the route
//                                    finder (what the crane's reach tests)
//   step [n]                         n fixed steps of every object, each
//                                    followed by a frame of the step's length
//                                    that runs the animations and, on the
//                                    program's clock, the effects on
//   height name z                    the object held at that height where
//                                    it stands, without placement (a
//                                    hovering helicopter)
//   paths                            the map's persons and vehicles set out
//                                    on their paths, as at a mission's start
//   physics [off]                    from now on each step also runs the
//                                    physics world's steps of its length
//                                    (thrown bottles fly and land)
//   show name                        the object's pose, head action, queue
//                                    length, visibility and animation
//   hook pre|post class answer       the mission's answer to OnPreAction or
//                                    OnPostAction for the class ("*": any)
//   hooks                            the hooks heard so far, by kind, the
//                                    last command the fake table ran, the
//                                    last action tag, the last object
//                                    loaded up and the last car stolen
//   shots                            the steps of the shots the mission
//                                    heard, every shooter's
//   gap a b                          the distance in x and y between the
//                                    two objects' bounding circles
//   route name                       the head path search's kind (street or
//                                    local) and its three legs' lengths
//   window name [from]               the object's window entry point (for
//                                    the vehicle from)
//   super name                       the vehicle's superstructure state (the
//                                    ladder's set-up, pose and basket)
//   model name                       the object's model file, without
//                                    its folder
//   classes                          the classes push knows (a move's
//                                    arguments: x y z, or a target name,
//                                    its target kind and parameter)
//   save / load                      the world stream to and from a file
//   injure name life [state]         the person injured (or comatose, or
//                                    dead), with that life
//   life name                        the person's life, maximum, state and
//                                    health
//   behaviour name                   the person's behaviour number and
//                                    whether it is a zombie
//   message group text...            the scene's message group, made the
//                                    default one, with this text
//   ticker                           the last line in the player's ticker
//   expect text                      the last answer line holds the text
//   quit                             "N passed, N failed"
//
// Every answer is one line on standard output, the last of a run the count
// of expectations; the exit code is the number that failed (at most 100).
// Names in arguments are the names given to create.
//
// With --roundtrip K the world is saved at the end of step K, the scene is
// wiped and read back from the save, and the run goes on: the answers after
// that equal those of the plain run.
//
//   actdriver [--map <name>] [--roundtrip <K>] [--seed <n>]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eaction.h"
#include "actions/eactioncreator.h"
#include "actions/eactionbasketdown.h"
#include "actions/eactioncheckfreeconnector.h"
#include "actions/eactioncool.h"
#include "actions/eactionmovewithhose.h"
#include "actions/eactionbasketup.h"
#include "actions/eactionbecomegangster.h"
#include "actions/eactiondeinstall.h"
#include "actions/eactionenterbasket.h"
#include "actions/eactioninstall.h"
#include "actions/eactionmovebucket.h"
#include "actions/eactiontreechopped.h"
#include "actions/eactionturnbase.h"
#include "actions/eactionuse.h"
#include "actions/eactionuseequipment.h"
#include "actions/eactionbomb.h"
#include "actions/eactionlist.h"
#include "actions/eactionfindpath.h"
#include "actions/eactionevade.h"
#include "actions/eactionflyto.h"
#include "actions/eactionhelifollow.h"
#include "actions/eactionstartflightwithcar.h"
#include "actions/eactionfightperson.h"
#include "actions/eactionplantbomb.h"
#include "actions/eactionpickpocketing.h"
#include "actions/eactionsendpeople.h"
#include "actions/eactionflashexplosion.h"
#include "actions/eactioncheckmolotov.h"
#include "actions/eactioninstall.h"
#include "actions/eactiondeinstall.h"
#include "actions/eactionmove.h"
#include "actions/eactionmovetopoint.h"
#include "actions/eactionredirect.h"
#include "actions/eactionredirectcar.h"
#include "actions/eactionreturntobase.h"
#include "actions/eactionturnto.h"
#include "actions/eactionusepath.h"
#include "actions/eactionwait.h"
#include "app/cameramanager.h"
#include "baselib/threads/timermanager.h"
#include "gfx/particlemanager.h"
#include "platform/clock.h"
#include "app/engineeventdispatcher.h"
#include "app/gammaramp.h"
#include "app/registrations/actionregistrations.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/registerall.h"
#include "app/vulpinewrapper.h"
#include "app/vworld.h"
#include "baselib/console/nullconsole.h"
#include "baselib/core/gamerandom.h"
#include "engine/core/vision.h"
#include "engine/math/vismath.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visionscene.h"
#include "tests/actions/actionworld.h"
#include "tests/app/appdevices.h"
#include "tests/support/files.h"
#include "tests/world/scenefile.h"
#include "tests/world/simrouter.h"
#include "physics/phcontrol.h"
#include "physics/phworld.h"
#include "tests/world/worldsimsuperstructures.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroletransevac.h"
#include "world/eprototypemanager.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/waitingpoint.h"
#include "world/estoppingpoint.h"
#include "world/ebridgeinstallpoint.h"
#include "world/eopenhouse.h"
#include "world/mapfile.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"
#include "world/scenelink.h"
#include "world/scenemaprecords.h"
#include "world/terrainmanager.h"

// The command of the fake command table (the game's own class is not linked
// here): every command pushes a wait of one second tagged with its name.
class GameCommand {
 public:
  // Equals the key the command is stored under in Mission::commands. The commandName hook hands
  // out a pointer into this string, so it must not change once InstallLink has filled the table.
  std::string mName;
};

namespace actdriver {

// Console lines that begin with a question mark are copied to standard error, which keeps standard
// output for the answer lines while problems still show up.
class DriverConsole : public NullConsole {
 public:
  void AddLine(const BLString& line) override {
    NullConsole::AddLine(line);
    // The length is tested first, so the first character of an empty line is not looked at.
    if (line.Length() > 0 && line.Text()[0] == '?') std::fprintf(stderr, "%s\n", line.Text());
  }
};

// The fake mission's answers and what it heard.
struct Mission {
  // Answers by action class name, with "*" as the entry for classes that have none of their own.
  // Filled by the hook command and read by Answer.
  std::map<std::string, int> pre, post;
  // Counters under the keys "pre", "post" and "abort". They are read with operator[], so a hook
  // that was not heard yet counts as 0.
  std::map<std::string, int> heard;
  // findCommand gives out pointers to these values. A std::map keeps its elements in place when
  // others are added, so the pointers stay good.
  std::map<std::string, GameCommand> commands;
  std::string lastCommand;
  std::string lastTag;
  std::string lastTicker;
  // An object id, or -1 for none, which NameOf prints as "none". An id is kept instead of a
  // pointer because the object may be gone by the time the hooks command asks.
  int lastLoaded = -1;
  int lastStolen = -1;
  // One entry per hit reported to the mission, so several hits within one step repeat that step's
  // number.
  std::vector<int> shotSteps;
};
// Shared by the link's hooks, which write it, and the commands, which set the answers and print
// what was heard. Reading a saved world back does not rewind it, so the counts run on across a
// round trip.
Mission gMission;

// An entry for the exact class wins over "*", and without either the answer is 0. After "hook pre
// * 2" and "hook pre EActionMove 0", a move gets 0 and every other class gets 2.
int Answer(const std::map<std::string, int>& answers, const char* className) {
  auto it = answers.find(className);
  if (it == answers.end()) it = answers.find("*");
  return it != answers.end() ? it->second : 0;
}

// The driver's step, as the world's step counter tells it.
int& DriverStep() {
  // Returned by reference because Step and Read write it, while the function given to the scene
  // link reads it.
  static int step = 0;
  return step;
}

// The shared test link is installed first and the driver's own hooks are then assigned on top. In
// the other order the shared set-up could replace them. Load calls this before the map is read, so
// the hooks are in place while the map loads.
void InstallLink() {
  ActionWorld::InstallLink([] { return DriverStep(); });
  SceneLink& link = GetSceneLink();
  // The count is raised whatever the answer, so the hooks command also shows classes that no hook
  // line named.
  link.onPreAction = [](const char* className, ActionCallback*) {
    ++gMission.heard["pre"];
    return Answer(gMission.pre, className);
  };
  link.onPostAction = [](const char* className, ActionCallback*) {
    ++gMission.heard["post"];
    return Answer(gMission.post, className);
  };
  // Aborts are counted and get no configurable answer, which is why the hook command takes just
  // pre and post.
  link.onAbortAction = [](const char*, ActionCallback*) { ++gMission.heard["abort"]; };
  // A null text is stored as an empty string, which the ticker command prints as "none".
  link.tickerMessageToPlayer = [](EGenericObject*, const char* text) { gMission.lastTicker = text != nullptr ? text : ""; };
  link.missionActionTag = [](const char* tag) { gMission.lastTag = tag != nullptr ? tag : ""; };
  link.missionLoadUp = [](EGenericObject* object) { gMission.lastLoaded = object != nullptr ? object->mID : -1; };
  link.missionVehicleStolen = [](EVehicle* vehicle) { gMission.lastStolen = vehicle != nullptr ? vehicle->mID : -1; };
  // The shooter, the target and the point are ignored. The step number alone is noted, so the
  // shots command can show the rhythm of fire.
  link.missionHit = [](EGenericObject*, EGenericObject*, const VisVector_cl*) {
    gMission.shotSteps.push_back(DriverStep());
    return true;
  };
  // The unit catalogue knows the boat transporter's fire boat.
  link.unitPrototypes = [](const BLWString& unit, BLWString& prototype, BLWString& second) {
    // Any other unit is unknown to this catalogue, and the two output strings are then left
    // untouched.
    if (unit != BLWString(u"FMB")) return false;
    prototype = BLWString(u"mod:Prototypes/Vehicles/Fire Department/fmb.z4p");
    second = BLWString(u"");
    return true;
  };
  // operator[] creates each entry, and the name is then stored in the value too, because the hooks
  // receive the command without its key.
  for (const char* name : {"Move", "Extinguish", "Pickup", "GoHome", "Repair"}) gMission.commands[name].mName = name;
  // A null or unknown name yields null, so a script can test a command that does not exist by
  // using a name outside this list.
  link.findCommand = [](const char* name) -> GameCommand* {
    auto it = gMission.commands.find(name != nullptr ? name : "");
    return it != gMission.commands.end() ? &it->second : nullptr;
  };
  link.commandName = [](const GameCommand* command) { return command->mName.c_str(); };
  // Any target is accepted as long as there is one; the command's name and the child number do not
  // matter.
  link.commandCheckTarget = [](GameCommand*, EGenericObject*, EActor* target, int) { return target != nullptr; };
  // The text is noted before the wait is pushed, so the hooks command shows the call even if the
  // push is refused. A Move on object 12 with child 0 reads "Move 12 0", and a call without target
  // has -1 in the middle.
  link.commandPushActions = [](GameCommand* command, EGenericObject* caller, EActor* target, int child) {
    gMission.lastCommand = command->mName + " " + std::to_string(target != nullptr ? target->mID : -1) + " " +
                           std::to_string(child);
    // The tag makes the wait recognisable as this command's action. The pointer is tested because
    // the push may return null.
    if (EActionWait* wait = caller->PushActionWait(ACTION_APPEND, 1.0f)) wait->SetTag(command->mName.c_str());
  };
  link.commandPushActionsWithPosition = [](GameCommand* command, EGenericObject* caller, const VisVector_cl& p) {
    // The casts cut towards zero: a point at 12.9, -0.5 is noted as "at 12 0".
    gMission.lastCommand = command->mName + " at " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y));
    if (EActionWait* wait = caller->PushActionWait(ACTION_APPEND, 1.0f)) wait->SetTag(command->mName.c_str());
  };
}

// Splits at white space, with runs of blanks counting as one and no quoting. A blank line gives an
// empty list, and no word in the result is ever empty. Commands that take free text therefore join
// the words again with single blanks.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Kinds are matched exactly, including case. Null for an unknown kind makes create answer that it
// has no such object. A kind added here should be added to the list at the head of the file too.
const char16_t* PrototypeFile(const std::string& kind) {
  if (kind == "civilian") return u"mod:Prototypes/Persons/Civil/civilian.z4p";
  if (kind == "firefighter") return u"mod:Prototypes/Persons/Fire Department/firefighter.z4p";
  if (kind == "box") return u"mod:Prototypes/Objects/Misc/box.z4p";
  if (kind == "car") return u"mod:Prototypes/Vehicles/Civil/car.z4p";
  if (kind == "rw") return u"mod:Prototypes/Vehicles/Fire Department/rw.z4p";
  if (kind == "lf") return u"mod:Prototypes/Vehicles/Fire Department/lf.z4p";
  if (kind == "police") return u"mod:Prototypes/Persons/Police/policeman.z4p";
  if (kind == "engineer") return u"mod:Prototypes/Persons/THW/engineer.z4p";
  if (kind == "rescueheli") return u"mod:Prototypes/Vehicles/Ambulance/rescueheli.z4p";
  if (kind == "doctor") return u"mod:Prototypes/Persons/Ambulance/doctor.z4p";
  if (kind == "bkf") return u"mod:Prototypes/Vehicles/THW/bkf.z4p";
  if (kind == "dlk") return u"mod:Prototypes/Vehicles/Fire Department/dlk.z4p";
  if (kind == "diver") return u"mod:Prototypes/Persons/Fire Department/diver.z4p";
  if (kind == "gangster") return u"mod:Prototypes/Persons/Gangster/gangster.z4p";
  if (kind == "wolf") return u"mod:Prototypes/Persons/Animals/wolf.z4p";
  if (kind == "policecar") return u"mod:Prototypes/Vehicles/Police/police.z4p";
  if (kind == "transevac") return u"mod:Prototypes/Vehicles/Ambulance/transevac.z4p";
  if (kind == "asf") return u"mod:Prototypes/Vehicles/Fire Department/asf.z4p";
  if (kind == "bh") return u"mod:Prototypes/Vehicles/TEC/bh.z4p";
  if (kind == "fmb") return u"mod:Prototypes/Vehicles/Fire Department/fmb.z4p";
  if (kind == "beam") return u"mod:Prototypes/Objects/Misc/beam.z4p";
  if (kind == "tree") return u"mod:Prototypes/Objects/Trees/tree01.z4p";
  if (kind == "bush") return u"mod:Prototypes/Objects/Bushes/bush01.z4p";
  return nullptr;
}

// A word outside the table goes through atoi, so "3" is mode 3. A misspelled word becomes mode 0
// and is not reported as an error.
int ModeNumber(const std::string& word) {
  static const std::map<std::string, int> modes = {{"append", ACTION_APPEND},         {"insert", ACTION_INSERT},
                                                   {"afterfirst", ACTION_INSERTAFTERFIRST},
                                                   {"beforelast", ACTION_INSERTBEFORELAST},
                                                   {"newlist", ACTION_NEWLIST},       {"replacefirst", ACTION_REPLACEFIRST}};
  auto it = modes.find(word);
  return it != modes.end() ? it->second : std::atoi(word.c_str());
}

// Declared ahead because the two function types below take a Driver, while the class in turn
// declares tables of those types.
class Driver;

// One push: the object, the mode and the words after them; whether an action
// was made.
using Push = std::function<bool(Driver&, EGenericObject*, int, const std::vector<std::string>&)>;
// One command line: its words; false ends the run.
using Command = std::function<bool(Driver&, const std::vector<std::string>&)>;

// Reads one command line at a time through Run, looks it up in Commands and answers through Say.
// Objects are known by the names in mNames, which lead to ids that Object resolves afresh for each
// command. Step moves the world, the manual clock and, if switched on, the physics together, so a
// run does not depend on real time.
class Driver {
 public:
  // The manual clock is put in place before the particle timer starts, so that the timer begins on
  // the clock Step moves and not on the real one. The previous source is kept for the destructor.
  Driver(const std::string& folder, int roundtrip) : mFolder(folder), mRoundtrip(roundtrip) {
    mPreviousClock = platform::SetTimeSource(&mClock);
    if (ParticleManager* particles = ParticleManager::GetInstance()) particles->StartTimer();
  }
  // The platform was given the address of mClock, which ends with this object, so the old source
  // has to be back before then.
  ~Driver() { platform::SetTimeSource(mPreviousClock); }
  // A copy would have a clock of its own that the platform does not point to, and its destructor
  // would reset the time source a second time.
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // The link is installed before the map is loaded. A false return ends the run in main, so the
  // commands can count on the map having been loaded.
  bool Load(const std::string& map) {
    InstallLink();
    if (!ActionWorld::LoadMap(map)) {
      Say("actdriver: map " + map + " could not be loaded");
      return false;
    }
    Say("actdriver: map " + map + ": " + std::to_string(gScene->GetActorCount()) + " actors");
    return true;
  }

  // The answer line, remembered for expect.
  void Say(const std::string& line) {
    // Kept for the expect command. Output that must not become the subject of the next expect is
    // printed directly and not through here.
    mLast = line;
    std::printf("%s\n", line.c_str());
  }

  // Resolves the stored id on each call. An object deleted in the meantime gives null, and after
  // the world was wiped and read back the name leads to the new object, where a stored pointer
  // would dangle.
  EGenericObject* Object(const std::string& name) {
    auto it = mNames.find(name);
    return it != mNames.end() && gScene != nullptr ? gScene->GetObject(it->second) : nullptr;
  }
  // The object nearest to the point in x and y that has no name yet.
  EGenericObject* Nearest(float x, float y) {
    // Takes the first unnamed object as the best so far and replaces it by nearer ones. Null comes
    // back when every object of the scene has a name.
    EGenericObject* best = nullptr;
    float bestDistance = 0.0f;
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
      EGenericObject* object = n->value;
      bool named = false;
      // Compares with every name given so far, so repeated "take ... near" lines at one point pick
      // a different object each time.
      for (const auto& entry : mNames) named = named || entry.second == object->mID;
      if (named) continue;
      // Squared distances are enough for the comparison and need no root: offsets of 3 and 4 give
      // 25. The height is left out. Of two equally near objects the first in the list stays,
      // because the test is strictly less.
      const float dx = object->mPosition.x - x, dy = object->mPosition.y - y, distance = dx * dx + dy * dy;
      if (best == nullptr || distance < bestDistance) {
        best = object;
        bestDistance = distance;
      }
    }
    return best;
  }
  // The newest object of the scene name (what a thrower names its bottle,
  // grenade or stone) that has no name in the driver yet.
  EGenericObject* Named(const std::string& sceneName) {
    // Goes through the whole list, since the newest object is told by the highest id and not by
    // its place in the list.
    EGenericObject* newest = nullptr;
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
      EGenericObject* object = n->value;
      bool named = false;
      for (const auto& entry : mNames) named = named || entry.second == object->mID;
      // Objects already named are skipped, so after taking one bottle, a second take of the same
      // scene name reaches the next one down.
      if (!named && object->GetName() == sceneName.c_str() && (newest == nullptr || object->mID > newest->mID))
        newest = object;
    }
    return newest;
  }
  // The open house of the word's name (see take), or null.
  EOpenHouse* House(const std::vector<std::string>& w, size_t i) {
    // A missing word, an unknown name and an object of another type all give null. The type is
    // checked before the static_cast, which would not notice a wrong one.
    EGenericObject* object = i < w.size() ? Object(w[i]) : nullptr;
    return object != nullptr && object->mType == ACTOR_OPEN_HOUSE ? static_cast<EOpenHouse*>(object) : nullptr;
  }
  // The fallback stands for a missing word alone. A word that is present but not a number is read
  // by atof as 0, so "EActionAim append target x" aims with 0 and not with 2500.
  float Number(const std::vector<std::string>& w, size_t i, float fallback = 0.0f) const {
    return i < w.size() ? float(std::atof(w[i].c_str())) : fallback;
  }
  // A word that is present is true for "1" or "true" and false for anything else, even where the
  // fallback is true. "yes" is therefore false.
  bool Flag(const std::vector<std::string>& w, size_t i, bool fallback = false) const {
    return i < w.size() ? (w[i] == "1" || w[i] == "true") : fallback;
  }

  // Runs one game step in a fixed order: counter, objects, physics, animation frame, clock, timers
  // and particles, then a round trip if it is due. Changing the order changes which step an event
  // is seen in, and with it the answers of existing scripts.
  void Step() {
    ++mStep;
    // Copied before the objects are updated, so hooks heard during the update, such as a shot's,
    // record the number of the step now running.
    DriverStep() = mStep;
    ActionWorld::UpdateObjects();
    if (mPhysics) StepPhysics();
    // One drawn frame a step, as long as the step (animations played once end), and the
    // effects on the program's clock, which moves by the step.
    ActionWorld::Frame();
    // The clock moves before the timers and particles are asked to update, because they would
    // otherwise see no time pass since the last step.
    mClock.AdvanceSeconds(GetSceneLink().StepLength());
    if (TimerManager* timers = TimerManager::GetInstance()) timers->Tick();
    if (ParticleManager* particles = ParticleManager::GetInstance()) particles->Update();
    // Comes last so that the save holds the whole step. The counter is already at 1 on the first
    // step, so -1 and 0 do not match. A load that goes back before step K lets the round trip
    // happen again when K is reached once more.
    if (mStep == mRoundtrip) Roundtrip();
  }

  // The physics world's steps that fit in the game's step, as the frame
  // runs them on the physics clock.
  static void StepPhysics() {
    // Without a physics control the step simply passes, so switching physics on has no effect
    // then.
    PHControl* control = PHControl::GetInstance();
    if (control == nullptr) return;
    // At least 1, because the value is a divisor on the next line.
    const int milliseconds = std::max(1, control->GetWorld()->GetStepMilliseconds());
    // Rounded to the nearest whole count and at least one. A game step of 0.1 s with physics steps
    // of 20 ms gives 100 / 20 = 5, and 0.05 s with 20 ms gives 2.5, which lround takes away from
    // zero to 3.
    const int steps = std::max(1, int(std::lround(GetSceneLink().StepLength() * 1000.0f / float(milliseconds))));
    for (int i = 0; i < steps; ++i) control->StepOnce();
  }

  // Besides writing the world to the file, notes the step number and the state of the random
  // numbers in the driver. Read needs both to let the run continue as if it had not been
  // interrupted.
  bool Save() {
    const bool ok = WriteSceneFile(SavePath());
    mSavedStep = mStep;
    mSavedRandom = GameRandState();
    return ok;
  }
  // Step and random state are put back after a successful read, so that a failed one leaves the
  // driver's count alone. The random state comes after the world has been read, which undoes any
  // numbers drawn while reading.
  bool Read() {
    const bool ok = ReadSceneFile(SavePath());
    if (ok) {
      mStep = mSavedStep;
      // The scene link reads this copy of the counter, so it has to go back together with mStep.
      DriverStep() = mStep;
      GameSRand(mSavedRandom);
    }
    return ok;
  }
  // Saved, wiped and read back; says nothing, so that the answers equal the
  // plain run's.
  void Roundtrip() {
    // Read is skipped when the save failed. The failure goes to standard error, because an extra
    // answer line would make the output differ from the plain run's and would replace the line
    // expect looks at.
    if (!Save() || !Read()) std::fprintf(stderr, "?actdriver: the round trip at step %d failed\n", mStep);
  }

  // Gives the pose with two decimals, the head action's class or "idle", the queue length,
  // visibility and animation. Scripts match parts of this text with expect, so a changed wording
  // or order breaks them. The buffer bounds the text, and a longer one is cut at 255 characters.
  std::string Show(EGenericObject* object) const {
    const VisVector_cl& p = object->mPosition;
    // The first Euler angle is the heading, the same place create puts it in when it builds the
    // rotation.
    const float heading = VisMath_cl::MatrixToEuler(object->mRotation).x;
    EAction* head = object->GetActionList()->GetHead();
    char text[256];
    std::snprintf(text, sizeof text, "at %.2f %.2f %.2f, heading %.2f, %s, actions %d, %s, anim %s",
                  static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z),
                  static_cast<double>(heading), head != nullptr ? head->GetClassName() : "idle",
                  object->GetActionCount(), object->mHidden ? "hidden" : "shown",
                  object->mAnimation != nullptr ? object->mAnimation->GetEffectiveName().Text() : "none");
    return text;
  }
  // A person's life, whole numbers, its state and its health.
  static std::string Life(const EPerson* person) {
    // Indexed by the person's state number, so the order has to follow that of the state values. A
    // number outside the four prints "?".
    static const char* const states[] = {"normal", "injured", "comatose", "dead"};
    const int state = person->mState;
    char text[128];
    // Rounded to the nearest whole number, so 49.6 prints as 50 and a life of 0.4 prints as 0
    // whatever the state says.
    std::snprintf(text, sizeof text, "%d of %d, %s, health %d of %d", static_cast<int>(std::lround(person->mLife)),
                  static_cast<int>(std::lround(person->mMaxLife)), state >= 0 && state < 4 ? states[state] : "?",
                  static_cast<int>(std::lround(person->mHealth)), static_cast<int>(std::lround(person->mMaxHealth)));
    return text;
  }

  // Both tables are built on the first call and shared afterwards. They are members of Driver so
  // that a command's function can look up pushes and use the driver's helpers by short names.
  static const std::map<std::string, Push>& Pushes();
  static const std::map<std::string, Command>& Commands();

  bool Run(const std::string& line) {
    const std::vector<std::string> w = Words(line);
    // Blank lines and lines whose first word begins with # give no answer, so they can sit between
    // a command and its expect.
    if (w.empty() || w[0][0] == '#') return true;
    auto it = Commands().find(w[0]);
    if (it == Commands().end()) {
      // An unknown command is answered and the run goes on. The answer becomes the last line, so a
      // following expect fails on it visibly.
      Say("actdriver: unknown command \"" + line + "\"");
      return true;
    }
    // False comes from quit alone and ends the reading loop in main.
    return it->second(*this, w);
  }

  // One file serves the save command and the round trip alike, so the later of the two overwrites
  // the earlier, and a load reads whichever came last.
  std::string SavePath() const { return mFolder + "/actdriver.z4s"; }
  // The name given to the object of the id, or "none".
  std::string NameOf(int id) const {
    // Searches by id in the alphabetical order of the names. An object that was given two names is
    // reported under the first of them.
    for (const auto& entry : mNames)
      if (entry.second == id) return entry.first;
    // An id without a name is printed as a number, which still identifies an object of the map
    // that no script line took.
    return id == -1 ? "none" : std::to_string(id);
  }

  std::string mFolder;
  // The program's clock: it moves only by the steps.
  platform::ManualTimeSource mClock{platform::MonotonicTicks()};
  // What SetTimeSource returned in the constructor; handed back to the platform by the destructor.
  platform::TimeSource* mPreviousClock = nullptr;
  // The step after which the world is saved and read back, or -1 for a run without that.
  int mRoundtrip = -1;
  int mStep = 0;
  // The driver's part of a save, held in memory and not in the world file: it belongs to the
  // latest Save of this process.
  int mSavedStep = 0;
  unsigned mSavedRandom = 0;
  // Names to object ids. Entries stay when an object is deleted, and Object then returns null,
  // which show reports as "gone". Giving a name again moves it to the new object.
  std::map<std::string, int> mNames;
  std::string mLast;
  bool mPhysics = false;
  // Counted by expect. Main prints both and makes the exit code from the failures.
  int mPassed = 0;
  int mFailed = 0;
};

// Turns the pointer a push function returns, of whatever action type, into the bool that Push has
// to return. Null means the push was refused, and the push command prints it that way.
template <class TAction>
bool Made(TAction* action) {
  return action != nullptr;
}

// The push of every class, with its arguments after the mode.
const std::map<std::string, Push>& Driver::Pushes() {
  // Each function gets the driver, the object, the queue mode and the words after the mode, so
  // w[0] is the first argument of the action. Missing words turn into null, an empty string, zero
  // or the default given on the spot. An unknown object name also becomes null and is passed on,
  // which lets a script see how the action takes a missing target.
  static const std::map<std::string, Push> pushes = {
      {"EActionWait", [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionWait(m, d.Number(w, 0))); }},
      {"EActionNOP",
       [](Driver&, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionNOP(m, w.empty() ? nullptr : w[0].c_str()));
       }},
      {"EActionDeleteOwner", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionDeleteOwner(m)); }},
      {"EActionExecuteCommand",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         if (w.empty()) return false;
         // A second word "at" selects the form with a position: "Move at 10 20" reads its numbers
         // from words 2 and 3. An object named "at" can therefore not be a target here.
         if (w.size() > 1 && w[1] == "at")
           return Made(o->PushActionExecuteCommand(m, w[0].c_str(), VisVector_cl(d.Number(w, 2), d.Number(w, 3), 0)));
         // The other form takes a target's name, a child number and a flag that is true when left
         // out. With the command's name alone the target is null.
         return Made(o->PushActionExecuteCommand(m, w[0].c_str(), w.size() > 1 ? d.Object(w[1]) : nullptr,
                                                 int(d.Number(w, 2)), d.Flag(w, 3, true)));
       }},
      {"EActionRotateTarget",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionRotateTarget(m, w.empty() ? nullptr : d.Object(w[0]), d.Number(w, 1), d.Number(w, 2),
                                               d.Number(w, 3), d.Number(w, 4)));
       }},
      {"EActionSwitchAnim",
       [](Driver&, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionSwitchAnim(m, BLString(w.empty() ? "" : w[0].c_str())));
       }},
      {"EActionInterruptAnim",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         const BLString name(w.empty() ? "" : w[0].c_str());
         // Time and flag are passed when a second word is there. With the name alone the call
         // leaves both to the push function.
         if (w.size() > 1) return Made(o->PushActionInterruptAnim(m, name, d.Number(w, 1), d.Flag(w, 2)));
         return Made(o->PushActionInterruptAnim(m, name));
       }},
      {"EActionShowHide", [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionShowHide(m, d.Flag(w, 0, true))); }},
      {"EActionAppear", [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionAppear(m, d.Number(w, 0))); }},
      {"EActionDisappear",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionDisappear(m, d.Number(w, 0), d.Number(w, 1), d.Flag(w, 2)));
       }},
      {"EActionEnableEffect", [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionEnableEffect(m, d.Flag(w, 0))); }},
      {"EActionEmitParticles",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionEmitParticles(m, w.empty() ? "" : w[0].c_str(), d.Number(w, 1)));
       }},
      {"EActionLightOn", [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionLightOn(m, d.Flag(w, 0))); }},
      {"EActionFindPath",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // A first word that names an object means a path to that object, with two whole numbers
         // after it. Otherwise the words are coordinates, so a misspelled name is read as x = 0.
         if (w.size() > 0 && d.Object(w[0]) != nullptr)
           return Made(o->PushActionFindPathToObject(m, d.Object(w[0]), int(d.Number(w, 1)), int(d.Number(w, 2))));
         return Made(o->PushActionFindPath(m, d.Number(w, 0), d.Number(w, 1), d.Number(w, 2)));
       }},
      {"EActionMove",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushEActionMove(m, d.Number(w, 0), d.Number(w, 1), d.Number(w, 2)));
       }},
      {"EActionEvade",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionEvade(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionTurnTo",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // The same choice as for the path search: a known name turns towards the object, with one
         // number after it, and anything else is read as coordinates with the height fixed at 0.
         if (w.size() > 0 && d.Object(w[0]) != nullptr) return Made(o->PushActionTurnTo(m, d.Object(w[0]), d.Number(w, 1)));
         return Made(o->PushAction<EActionTurnTo>(m, d.Number(w, 0), d.Number(w, 1), 0.0f, d.Number(w, 2)));
       }},
      {"EActionMoveToPoint",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionMoveToPoint(m, w.empty() ? nullptr : d.Object(w[0]), d.Number(w, 1), d.Number(w, 2)));
       }},
      {"EActionUsePath",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // Built by hand, because the path's name is handed over in an initialisation that can
         // fail. Until the action list has accepted it the action belongs to this function.
         auto* action = new EActionUsePath();
         // Nothing has been queued yet at this point, so a failed initialisation has to delete the
         // action here.
         if (!action->InitWithName(o, w.empty() ? "" : w[0].c_str(), d.Number(w, 1), d.Flag(w, 2, true))) {
           delete action;
           return false;
         }
         // On success the list owns the action. When the list refuses it, it is still this
         // function's and is deleted below.
         if (o->GetActionList()->Insert(m, action)) return true;
         delete action;
         return false;
       }},
      {"EActionFlyTo",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionFlyTo(m, d.Number(w, 0), d.Number(w, 1), d.Number(w, 2), d.Flag(w, 3), d.Number(w, 4)));
       }},
      {"EActionHeliFollow",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionHeliFollow(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionRedirect", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionRedirect(m)); }},
      {"EActionRedirectCar",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // The push function belongs to EVehicle, so the type is checked before the cast. Other
         // objects get "refused" without a call.
         if (o->mType != ACTOR_VEHICLE) return false;
         return Made(static_cast<EVehicle*>(o)->PushActionRedirectCar(m, d.Flag(w, 0), d.Flag(w, 1)));
       }},
      {"EActionReturnToBase",
       [](Driver&, EGenericObject* o, int m, const auto&) {
         if (o->mType != ACTOR_VEHICLE) return false;
         return Made(static_cast<EVehicle*>(o)->PushActionReturnToBase(m));
       }},
      // Police, gangster and technical unit actions.
      {"EActionShoot",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // A missing third value is passed as -1 and not as 0, so the action can tell it from a
         // number that was given.
         return Made(o->PushActionShoot(m, w.empty() ? nullptr : d.Object(w[0]), d.Number(w, 1, -1.0f)));
       }},
      {"EActionEquipWeapon",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionEquipWeapon(m, d.Flag(w, 0) ? 1 : 0));
       }},
      {"EActionAim",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionAim(m, w.empty() ? nullptr : d.Object(w[0]), d.Number(w, 1, 2500.0f)));
       }},
      {"EActionAimEnd", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionAimEnd(m)); }},
      {"EActionFistFight",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionFistFight(m, w.empty() ? nullptr : d.Object(w[0]), d.Flag(w, 1) ? 1 : 0, 1.0f));
       }},
      {"EActionBomb",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushAction<EActionBomb>(m, d.Number(w, 0), int(d.Number(w, 1, -1.0f))));
       }},
      {"EActionBecomeGangster",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushAction<EActionBecomeGangster>(m, int(d.Number(w, 0, 1.0f)), d.Flag(w, 1), d.Flag(w, 2, true)));
       }},
      {"EActionTag",
       [](Driver&, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionTag(m, w.empty() ? "" : w[0].c_str())); }},
      {"EActionNegotiate",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionNegotiate(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionAskPerson",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionAskPerson(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      // Linking, arresting and throwing.
      {"EActionLinkPerson",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionLinkPerson(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionUnlinkPerson",
       [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionUnlinkPerson(m)); }},
      {"EActionArrestPerson",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionArrest(m, w.empty() ? nullptr : d.Object(w[0]), d.Flag(w, 1)));
       }},
      {"EActionThrow",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionThrow(m, VisVector_cl(d.Number(w, 0), d.Number(w, 1), 0.0f)));
       }},
      {"EActionThrowMolotov",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // The target point is given in x and y with the height fixed at 0. The two numbers after
         // it default to 4000 and 250, the same values EActionCheckMolotov uses below, so keep the
         // two in step.
         return Made(o->PushActionThrowMolotov(m, VisVector_cl(d.Number(w, 0), d.Number(w, 1), 0.0f),
                                               d.Number(w, 2, 4000.0f), d.Number(w, 3, 250.0f), -1));
       }},
      {"EActionHalt",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionHalt(m, d.Number(w, 0, 800.0f), int(d.Number(w, 1, 1.0f))));
       }},
      {"EActionExamineVehicle",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionExamineVehicle(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionZombieBite",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionZombieBite(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionPull",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionPull(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionStopPulling",
       [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionStopPulling(m)); }},
      {"EActionPush",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionPush(m, w.empty() ? nullptr : d.Object(w[0]), d.Number(w, 1, 200.0f)));
       }},
      {"EActionThrowStone",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionThrowStone(m, d.Number(w, 0), d.Number(w, 1), 0.0f, d.Number(w, 2, 10.0f)));
       }},
      // Stun, carrying, repair, crane, contamination, diving and the helicopters' rescues.
      {"EActionSetStunned", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionSetStunned(m)); }},
      {"EActionPickUp",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionPickUp(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionDrop", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionDrop(m)); }},
      {"EActionRepair",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionRepair(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionLiftWithCrane",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionLiftWithCrane(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      // A name, or the map id of a bridge install point.
      {"EActionInstall",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // Given names are tried first. Only if the word names no object is it read as a map id,
         // so an object named "12" hides the install point with id 12.
         EGenericObject* target = w.empty() ? nullptr : d.Object(w[0]);
         if (target == nullptr && !w.empty() && gScene != nullptr)
           if (EBridgeInstallPoint* point = gScene->GetBridgeInstallPoint(std::atoi(w[0].c_str())))
             return Made(o->PushActionInstall(m, point));
         // Reached with a null target when the word fits neither an object nor an install point;
         // the push function then decides.
         return Made(o->PushActionInstall(m, target));
       }},
      {"EActionDeinstall", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionDeinstall(m)); }},
      {"EActionDropWithCrane",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionDropWithCrane(m, d.Number(w, 0), d.Number(w, 1), d.Number(w, 2)));
       }},
      {"EActionContaminationByObject",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // The optional object is the third word, after the two numbers. A "-" there stands for
         // none, as does leaving the word out.
         EGenericObject* parent = w.size() > 2 && w[2] != "-" ? d.Object(w[2]) : nullptr;
         return Made(o->PushActionContaminationByObject(m, parent, int(d.Number(w, 0)), d.Number(w, 1, 200.0f)));
       }},
      {"EActionContaminationByVehicle",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         EGenericObject* vehicle = w.size() > 2 && w[2] != "-" ? d.Object(w[2]) : nullptr;
         return Made(o->PushActionContaminationByVehicle(m, vehicle, int(d.Number(w, 0)), d.Number(w, 1, 200.0f)));
       }},
      {"EActionDive",
       [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionDive(m, d.Number(w, 0, 5.0f))); }},
      {"EActionLetDownEngineer",
       [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionLetDownEngineer(m)); }},
      {"EActionLiftWithRope",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionLiftWithRope(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionEvacuatePerson",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionEvacuatePerson(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionLetDownOnRope",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionLetDownOnRope(m, d.Number(w, 0), d.Number(w, 1), d.Number(w, 2)));
       }},
      {"EActionUnfastenPerson",
       [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionUnfastenPerson(m)); }},
      // The rest of the police, gangster, animal and transport actions.
      {"EActionPrepareAim", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionPrepareAim(m)); }},
      {"EActionFightPerson",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushAction<EActionFightPerson>(m, w.empty() ? nullptr : d.Object(w[0]), d.Flag(w, 1),
                                                       d.Number(w, 2, 1.0f), d.Flag(w, 3)));
       }},
      {"EActionPlantBomb",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // Without a second word the string passed is empty, not null, because the constructor
         // argument comes from c_str or a literal.
         return Made(o->PushAction<EActionPlantBomb>(m, w.empty() ? nullptr : d.Object(w[0]),
                                                     w.size() > 1 ? w[1].c_str() : "", d.Number(w, 2, 10.0f),
                                                     d.Flag(w, 3), -1));
       }},
      {"EActionPickpocketing",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushAction<EActionPickpocketing>(m, w.empty() ? nullptr : d.Object(w[0]),
                                                         w.size() > 1 ? w[1].c_str() : "", d.Flag(w, 2)));
       }},
      {"EActionSendPeople",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushAction<EActionSendPeople>(m, d.Number(w, 0, 500.0f),
                                                      VisVector_cl(d.Number(w, 1), d.Number(w, 2), 0.0f)));
       }},
      {"EActionFlashExplosion",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushAction<EActionFlashExplosion>(m, d.Number(w, 0, 4.0f)));
       }},
      {"EActionCheckMolotov",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushAction<EActionCheckMolotov>(m, d.Number(w, 0, 4000.0f), d.Number(w, 1, 250.0f), -1));
       }},
      {"EActionWolfAttack",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionWolfAttack(m, w.empty() ? nullptr : d.Object(w[0]), int(d.Number(w, 1))));
       }},
      // Map actors by their map id: the pack's area, the getaway's path.
      {"EActionWolfpackWait",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // The area is an actor of the map and not an object with a driver name, so it is looked
         // up by id. Without a word no lookup is made and the area is null.
         EActor* area = gScene != nullptr && !w.empty() ? gScene->GetActor(int(d.Number(w, 0, -1.0f))) : nullptr;
         return Made(o->PushActionWolfpackWait(m, area, int(d.Number(w, 1, 1.0f))));
       }},
      {"EActionStartFlightWithCar",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // The first word is the car by its driver name and the second the path by its map id, two
         // different ways of naming in one line.
         EActor* path = gScene != nullptr && w.size() > 1 ? gScene->GetActor(int(d.Number(w, 1, -1.0f))) : nullptr;
         return Made(o->PushAction<EActionStartFlightWithCar>(m, w.empty() ? nullptr : d.Object(w[0]), path, -1));
       }},
      {"EActionLoadUp",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionLoadUp(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionUnload",
       [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionUnload(m, int(d.Number(w, 0, -1.0f)))); }},
      {"EActionPutInCar",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionPutInCar(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionPutInBase", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionPutInBase(m)); }},
      {"EActionUnloadPerson", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionUnloadPerson(m)); }},
      {"EActionEmptyBoat",
       [](Driver&, EGenericObject* o, int m, const auto&) {
         if (o->mType != ACTOR_VEHICLE) return false;
         return Made(static_cast<EVehicle*>(o)->PushActionEmptyBoat(m));
       }},
      {"EActionUnloadTransEvac",
       [](Driver&, EGenericObject* o, int m, const auto&) {
         if (o->mType != ACTOR_VEHICLE) return false;
         return Made(static_cast<EVehicle*>(o)->PushActionUnloadTransEvac(m));
       }},
      // Houses, doors, jumps and the bridge: houses by name (see take),
      // the other map actors by their map id.
      {"EActionEnterHouse",
       [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionEnterHouse(m, d.House(w, 0))); }},
      {"EActionLeaveHouse",
       [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionLeaveHouse(m, d.House(w, 0))); }},
      {"EActionUpdateEnteredHouse",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // The house is the first word, though the push function takes it last: "house 100 200"
         // gives the point 100, 200 and then the house.
         return Made(o->PushActionUpdateEnteredHouse(m, VisVector_cl(d.Number(w, 1), d.Number(w, 2), 0.0f), d.House(w, 0)));
       }},
      {"EActionOpenDoor",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionOpenDoor(m, d.House(w, 0), int(d.Number(w, 1))));
       }},
      {"EActionDoorSplinter",
       [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionDoorSplinter(m, int(d.Number(w, 0)))); }},
      {"EActionEvacuate",
       [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionEvacuate(m, d.House(w, 0))); }},
      {"EActionJumppadBlowup",
       [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionJumppadBlowup(m, d.House(w, 0))); }},
      {"EActionLeaveHouseByJumppad",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionLeaveHouseByJumppad(m, d.House(w, 0), w.size() > 1 ? d.Object(w[1]) : nullptr));
       }},
      {"EActionJump",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionJump(m, d.Number(w, 0), d.Number(w, 1), d.Number(w, 2), d.Flag(w, 3)));
       }},
      {"EActionJumpOnPad",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionJumpOnPad(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionScout",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // No word means scouting the area and any word means scouting a house. An unknown house
         // name does not fall back to the area; it gives the house form a null house.
         return Made(w.empty() ? o->PushActionScoutArea(m) : o->PushActionScoutHouse(m, d.House(w, 0)));
       }},
      {"EActionCrossBridge",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         EBridgeInstallPoint* bridge = gScene != nullptr ? gScene->GetBridgeInstallPoint(int(d.Number(w, 0, -1.0f))) : nullptr;
         return Made(o->PushActionCrossBridge(m, bridge));
       }},
      {"EActionBusWait",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         EActor* stop = gScene != nullptr ? gScene->GetActor(int(d.Number(w, 0, -1.0f))) : nullptr;
         // An actor of another type is dropped to null, since the static_cast below would turn it
         // into a stopping point without a check.
         if (stop != nullptr && stop->mType != ACTOR_STOPPINGPOINT) stop = nullptr;
         if (o->mType != ACTOR_VEHICLE) return false;
         return Made(static_cast<EVehicle*>(o)->PushActionBusWait(m, static_cast<EStoppingPoint*>(stop)));
       }},
      {"EActionCheckSeat",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         EActor* point = gScene != nullptr ? gScene->GetActor(int(d.Number(w, 0, -1.0f))) : nullptr;
         // As with the bus stop, an id that belongs to another kind of actor counts as no waiting
         // point.
         if (point != nullptr && point->mType != ACTOR_WAITINGPOINT) point = nullptr;
         return Made(o->PushActionCheckSeat(m, static_cast<WaitingPoint*>(point)));
       }},
      // Extinguishing and the cannons.
      {"EActionExtinguish",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionExtinguish(m, w.empty() ? nullptr : d.Object(w[0]), d.Number(w, 1, 10.0f)));
       }},
      {"EActionCannonExtinguish",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionCannonExtinguish(m, w.empty() ? nullptr : d.Object(w[0]), d.Number(w, 1, 10.0f), d.Flag(w, 2)));
       }},
      {"EActionAirExtinguish",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionAirExtinguish(m, d.Number(w, 0), d.Number(w, 1), d.Number(w, 2)));
       }},
      {"EActionUseCannon", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionUseCannon(m)); }},
      {"EActionStopUseCannon", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionStopUseCannon(m)); }},
      {"EActionWaterOn", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionWaterOn(m)); }},
      {"EActionWaterOff", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionWaterOff(m)); }},
      // Boarding, seats and standing up.
      {"EActionEnterCar",
       [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionEnterCar(m, w.empty() ? nullptr : d.Object(w[0]))); }},
      {"EActionLeaveCar",
       [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionLeaveCar(m, w.empty() ? nullptr : d.Object(w[0]))); }},
      {"EActionStandUp", [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionStandUp(m, d.Number(w, 0, 1.0f))); }},
      // Dogs.
      {"EActionGetDog",
       [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionGetDog(m, w.empty() ? nullptr : d.Object(w[0]))); }},
      {"EActionCallDog",
       [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionCallDog(m, w.empty() ? nullptr : d.Object(w[0]))); }},
      {"EActionMoveWithDog",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionMoveWithDog(m, d.Number(w, 0), d.Number(w, 1), d.Number(w, 2)));
       }},
      {"EActionDogSearch", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionDogSearch(m)); }},
      {"EActionDogDig", [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionDogDig(m, d.Number(w, 0, 2.0f))); }},
      // Victims, lifting and equipment.
      {"EActionCheckVictim",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionCheckVictim(m, w.empty() ? nullptr : d.Object(w[0]), d.Number(w, 1, 2.0f)));
       }},
      {"EActionWaveHelp", [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionWaveHelp(m, d.Number(w, 0, 2.0f))); }},
      {"EActionLiftPerson",
       [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionLiftPerson(m, w.empty() ? nullptr : d.Object(w[0]))); }},
      {"EActionLiftDown",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionLiftDown(m, d.Number(w, 0), d.Number(w, 1, 50.0f), d.Flag(w, 2, true)));
       }},
      {"EActionGetEquipment",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionGetEquipment(m, w.empty() ? nullptr : d.Object(w[0]), int(d.Number(w, 1))));
       }},
      {"EActionRemoveEquipment", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionRemoveEquipment(m)); }},
      {"EActionEquipmentToObject",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionEquipmentToObject(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionPlanate",
       [](Driver& d, EGenericObject* o, int m, const auto& w) { return Made(o->PushActionPlanate(m, w.empty() ? nullptr : d.Object(w[0]))); }},
      {"EActionTreatPerson",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionTreatPerson(m, w.empty() ? nullptr : d.Object(w[0]), d.Flag(w, 1), false));
       }},
      {"EActionEnterBasket",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionEnterBasket(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionBasketUp", [](Driver&, EGenericObject* o, int m, const auto&) { return Made(o->PushActionBasketUp(m)); }},
      {"EActionTurnBase",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionTurnBase(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
      {"EActionBasketDown",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionBasketDown(m, VisVector_cl(d.Number(w, 0), d.Number(w, 1), d.Number(w, 2))));
       }},
      {"EActionCool",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         EGenericObject* target = w.empty() ? nullptr : d.Object(w[0]);
         // The target is required here: && stops at a null one, so the push function is not called
         // and the answer is "refused".
         return target != nullptr && Made(o->PushActionCool(m, target));
       }},
      {"EActionMoveWithHose",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionMoveWithHose(m, d.Number(w, 0), d.Number(w, 1), d.Number(w, 2)));
       }},
      {"EActionCheckFreeConnector",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         EGenericObject* vehicle = w.empty() ? nullptr : d.Object(w[0]);
         // A missing vehicle is refused before the push, as with cooling.
         return vehicle != nullptr && Made(o->PushActionCheckFreeConnector(m, vehicle));
       }},
      {"EActionMoveBucket",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // The object argument is fixed at null, so a script sets nothing but the flag, which is
         // true when left out.
         return Made(o->PushActionMoveBucket(m, nullptr, d.Flag(w, 0, true)));
       }},
      {"EActionTreeChopped",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // Without arguments the vector is 1, 0, 0, so the action still gets one with a length.
         return Made(o->PushActionTreeChopped(m, VisVector_cl(d.Number(w, 0, 1.0f), d.Number(w, 1), 0.0f)));
       }},
      {"EActionUseEquipment",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         // Target, a whole number and a decimal one, in that order. Both numbers are 0 when left
         // out.
         return Made(o->PushActionUseEquipment(m, w.empty() ? nullptr : d.Object(w[0]),
                                               static_cast<int>(d.Number(w, 1)), d.Number(w, 2)));
       }},
      {"EActionUse",
       [](Driver& d, EGenericObject* o, int m, const auto& w) {
         return Made(o->PushActionUse(m, w.empty() ? nullptr : d.Object(w[0])));
       }},
  };
  return pushes;
}

const std::map<std::string, Command>& Driver::Commands() {
  // Here w holds the whole line, so w[0] is the command itself and its arguments start at w[1]. A
  // function checks the word count before it indexes, answers through Say and returns true to go
  // on. Wrong input is answered as well, so the expect after it fails instead of matching an older
  // line.
  static const std::map<std::string, Command> commands = {
      {"quit", [](Driver&, const auto&) { return false; }},
      {"create",
       [](Driver& d, const auto& w) {
         // Five words are needed before the kind is even looked at: create, name, kind, x and y.
         // Fewer words, an unknown kind, a prototype that is not found and a failed creation all
         // end in the one answer below.
         const char16_t* file = w.size() >= 5 ? PrototypeFile(w[2]) : nullptr;
         Prototype* prototype = file != nullptr ? EPrototypeManager::GetInstance()->GetPrototype(BLWString(file)) : nullptr;
         EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
         if (object == nullptr) {
           d.Say("create: no object of kind " + (w.size() > 2 ? w[2] : std::string("?")));
           return true;
         }
         // Placed at height 0, with the heading as the first Euler angle. A missing heading is 0.
         object->SetPositionAndRotation(VisVector_cl(d.Number(w, 3), d.Number(w, 4), 0.0f),
                                        VisMath_cl::EulerToMatrix(d.Number(w, 5), 0.0f, 0.0f));
         // The id is read from the finished object. A name that was in use now means the new
         // object, and the old one stays in the scene without a name.
         d.mNames[w[1]] = object->mID;
         d.Say("create " + w[1] + ": " + w[2] + " " + d.Show(object));
         return true;
       }},
      {"board",
       [](Driver& d, const auto& w) {
         EGenericObject* transport = w.size() >= 3 ? d.Object(w[1]) : nullptr;
         EGenericObject* unit = w.size() >= 3 ? d.Object(w[2]) : nullptr;
         // Null unless the transport is a vehicle whose role is the transport evacuation's. The
         // type check comes first because GetRole belongs to EVehicle.
         auto* role = transport != nullptr && transport->mType == ACTOR_VEHICLE
                          ? dynamic_cast<VehicleRoleTransEvac*>(static_cast<EVehicle*>(transport)->GetRole())
                          : nullptr;
         // Stays false for a missing object, a wrong transport or a unit that is neither vehicle
         // nor person; otherwise it is the role's own answer, for example when there is no room.
         bool added = false;
         if (role != nullptr && unit != nullptr && unit->mType == ACTOR_VEHICLE)
           added = role->AddVehicle(static_cast<EVehicle*>(unit));
         else if (role != nullptr && unit != nullptr && unit->mType == ACTOR_PERSON)
           added = role->AddPerson(static_cast<EPerson*>(unit));
         // The counts follow when the transport has the right role, even if the unit did not get
         // in, so a script can tell a full transport from a wrong one.
         d.Say("board " + (w.size() > 2 ? w[2] : std::string()) + ": " + (added ? "in" : "not in") +
               (role != nullptr ? ", vehicles " + std::to_string(role->GetNumVehicles()) + ", persons " +
                                      std::to_string(role->GetNumPersons())
                                : std::string()));
         return true;
       }},
      {"obstacle",
       [](Driver& d, const auto& w) {
         EGenericObject* object = w.size() >= 2 ? d.Object(w[1]) : nullptr;
         ERouteFinder* router = ERouteFinder::GetInstance();
         // Both the object and the route finder have to exist. The answer says whether the object
         // was handed over, not what the route finder made of it.
         const bool added = object != nullptr && router != nullptr;
         if (added) router->AddObject(object);
         d.Say("obstacle " + (w.size() > 1 ? w[1] : std::string()) + ": " + (added ? "added" : "not added"));
         return true;
       }},
      {"take",
       [](Driver& d, const auto& w) {
         EGenericObject* object = nullptr;
         // The keyword forms need their full number of words. A short "take a near 5" falls
         // through to the last form, where atoi reads "near" as id 0.
         if (w.size() >= 5 && w[2] == "near")
           object = d.Nearest(d.Number(w, 3), d.Number(w, 4));
         else if (w.size() >= 4 && w[2] == "named")
           object = d.Named(w[3]);
         else if (w.size() >= 3 && gScene != nullptr)
           object = gScene->GetObject(std::atoi(w[2].c_str()));
         if (object == nullptr) {
           d.Say("take: no object of id " + (w.size() > 2 ? w[2] : std::string("?")));
           return true;
         }
         // Taking by id may give a second name to an object that has one; the near and named forms
         // skip such objects.
         d.mNames[w[1]] = object->mID;
         d.Say("take " + w[1] + ": " + d.Show(object));
         return true;
       }},
      {"push",
       [](Driver& d, const auto& w) {
         EGenericObject* object = w.size() >= 4 ? d.Object(w[1]) : nullptr;
         // With fewer than four words the search is skipped and the end iterator stands for "no
         // class", so both mistakes share one answer.
         auto push = w.size() >= 4 ? Pushes().find(w[2]) : Pushes().end();
         if (object == nullptr || push == Pushes().end()) {
           d.Say("push: no object or no class in \"" + (w.size() > 1 ? w[1] : std::string()) + "\"");
           return true;
         }
         // The words after the mode. "push a EActionWait append 2" gives the single argument "2",
         // which the wait reads as w[0].
         const std::vector<std::string> args(w.begin() + 4, w.end());
         const bool made = push->second(d, object, ModeNumber(w[3]), args);
         // The queue length is taken after the push, so a script can see whether the mode added to
         // the queue or replaced it.
         d.Say("push " + w[1] + " " + w[2] + ": " + (made ? "made" : "refused") + ", actions " +
               std::to_string(object->GetActionCount()));
         return true;
       }},
      {"step",
       [](Driver& d, const auto& w) {
         // A negative count is raised to 0. "step 0" and a word that is no number make no step and
         // still answer with the current step.
         const int n = w.size() > 1 ? std::max(0, std::atoi(w[1].c_str())) : 1;
         for (int i = 0; i < n; ++i) d.Step();
         d.Say("step " + std::to_string(d.mStep));
         return true;
       }},
      {"show",
       [](Driver& d, const auto& w) {
         if (w.size() < 2) return true;
         EGenericObject* object = d.Object(w[1]);
         // "gone" covers a deleted object and a name that was not given alike.
         d.Say("show " + w[1] + ": " + (object != nullptr ? d.Show(object) : std::string("gone")));
         return true;
       }},
      {"hook",
       [](Driver& d, const auto& w) {
         // The kind has to be checked here, because the choice below treats everything that is not
         // "pre" as "post".
         if (w.size() < 4 || (w[1] != "pre" && w[1] != "post")) {
           d.Say("hook: pre|post class answer");
           return true;
         }
         (w[1] == "pre" ? gMission.pre : gMission.post)[w[2]] = std::atoi(w[3].c_str());
         d.Say("hook " + w[1] + " " + w[2] + ": " + w[3]);
         return true;
       }},
      {"classes",
       [](Driver& d, const auto&) {
         std::string names = "classes:";
         for (const auto& entry : Pushes()) names += " " + entry.first;
         d.Say(names);
         return true;
       }},
      {"hooks",
       [](Driver& d, const auto&) {
         // The loaded object and the stolen car are printed by driver name where they have one,
         // otherwise by id, or as "none" if nothing was heard.
         d.Say("hooks: pre " + std::to_string(gMission.heard["pre"]) + ", post " +
               std::to_string(gMission.heard["post"]) + ", abort " + std::to_string(gMission.heard["abort"]) +
               ", command " + (gMission.lastCommand.empty() ? "none" : gMission.lastCommand) + ", tag " +
               (gMission.lastTag.empty() ? "none" : gMission.lastTag) + ", loaded " + d.NameOf(gMission.lastLoaded) +
               ", stolen " + d.NameOf(gMission.lastStolen));
         return true;
       }},
      {"gap",
       [](Driver& d, const auto& w) {
         EGenericObject* a = w.size() >= 3 ? d.Object(w[1]) : nullptr;
         EGenericObject* b = w.size() >= 3 ? d.Object(w[2]) : nullptr;
         // Holds the answer for a missing object from the start; the distance overwrites it when
         // both are there.
         char text[64] = "no objects";
         if (a != nullptr && b != nullptr)
           std::snprintf(text, sizeof text, "%.2f", static_cast<double>(a->GetBoundingRadiusDistXYToObject(b)));
         d.Say("gap: " + std::string(text));
         return true;
       }},
      {"route",
       [](Driver& d, const auto& w) {
         EGenericObject* object = w.size() >= 2 ? d.Object(w[1]) : nullptr;
         // Looks at the head of the queue alone. The answer is "none" when the object is missing
         // or idle, or when the path search stands further back or is already done.
         auto* find = object != nullptr ? dynamic_cast<EActionFindPath*>(object->GetActionList()->GetHead()) : nullptr;
         if (find == nullptr) {
           d.Say("route " + (w.size() > 1 ? w[1] : std::string()) + ": none");
           return true;
         }
         char line[200];
         std::snprintf(line, sizeof line, "route %s: %s, legs %.0f %.0f %.0f", w[1].c_str(),
                       find->mStreetRoute ? "street" : "local", double(find->mStartLeg.GetLength()),
                       double(find->mMainPath.GetLength()), double(find->mFinalLeg.GetLength()));
         d.Say(line);
         return true;
       }},
      {"window",
       [](Driver& d, const auto& w) {
         EGenericObject* object = w.size() >= 2 ? d.Object(w[1]) : nullptr;
         EGenericObject* from = w.size() >= 3 ? d.Object(w[2]) : nullptr;
         if (object == nullptr) {
           d.Say("window: no object");
           return true;
         }
         // Without a second name the point is asked for with a null visitor.
         const VisVector_cl at = object->GetTargetPoint(from, TARGET_ENTRY_WINDOW, nullptr);
         char line[160];
         std::snprintf(line, sizeof line, "window %s: at %.2f %.2f %.2f", w[1].c_str(), at.x, at.y, at.z);
         d.Say(line);
         return true;
       }},
      // The open house a person is in, and whether a ladder's basket stands at that house's window.
      {"house",
       [](Driver& d, const auto& w) {
         EGenericObject* object = w.size() >= 2 ? d.Object(w[1]) : nullptr;
         if (object == nullptr || object->mType != ACTOR_PERSON) {
           d.Say("house: no person");
           return true;
         }
         const EOpenHouse* house = static_cast<EPerson*>(object)->GetEnteredHouse();
         std::string line = "house " + w[1] + ": ";
         if (house == nullptr)
           line += "none";
         else
           line += "in " + std::to_string(house->mID) + ", basket at window " + (house->mLadderBasketAtHouse ? "1" : "0");
         d.Say(line);
         return true;
       }},
      {"super",
       [](Driver& d, const auto& w) {
         EGenericObject* object = w.size() >= 2 ? d.Object(w[1]) : nullptr;
         // Left empty for anything that is not a vehicle, and an empty state prints as "none".
         const std::string state = object != nullptr && object->mType == ACTOR_VEHICLE
                                       ? worldsim::SuperstructureState(*static_cast<EVehicle*>(object))
                                       : std::string();
         d.Say("super " + (w.size() > 1 ? w[1] : std::string()) + ": " + (state.empty() ? "none" : state));
         return true;
       }},
      {"model",
       [](Driver& d, const auto& w) {
         EGenericObject* object = w.size() >= 2 ? d.Object(w[1]) : nullptr;
         // "gone" means no such object, and "none" an object without an entity or model. Neither
         // holds a separator, so find_last_of returns npos, adding 1 wraps to 0 and the word is
         // printed whole. A path such as "dir/box.mdl" is cut to "box.mdl".
         std::string file = object == nullptr ? "gone" : "none";
         if (object != nullptr && object->mEntity != nullptr && object->mEntity->GetModel() != nullptr)
           file = object->mEntity->GetModel()->GetModelFileName();
         // The file's name alone: the device's spelling differs between writers.
         d.Say("model " + (w.size() > 1 ? w[1] : std::string()) + ": " + file.substr(file.find_last_of(":/") + 1));
         return true;
       }},
      {"height",
       [](Driver& d, const auto& w) {
         EGenericObject* object = w.size() >= 3 ? d.Object(w[1]) : nullptr;
         if (object == nullptr) {
           d.Say("height: name z");
           return true;
         }
         // Held there as a flight holds a helicopter: no placement on the ground.
         const VisVector_cl& p = object->mPosition;
         object->SetPlacement(PLACEMENT_NONE);
         // The height value and the position's z get the same number, while x and y keep the place
         // where the object stands.
         object->SetHeight(d.Number(w, 2));
         object->SetPosition(VisVector_cl(p.x, p.y, d.Number(w, 2)));
         d.Say("height " + w[1] + ": " + d.Show(object));
         return true;
       }},
      {"paths",
       [](Driver& d, const auto&) {
         gScene->StartObjectPaths();
         d.Say("paths: started");
         return true;
       }},
      {"physics",
       [](Driver& d, const auto& w) {
         // Any word but "off" switches physics on, and so does no word at all. The switch takes
         // effect with the next step.
         d.mPhysics = w.size() < 2 || w[1] != "off";
         d.Say(std::string("physics: ") + (d.mPhysics ? "on" : "off"));
         return true;
       }},
      {"shots",
       [](Driver& d, const auto&) {
         // Three hits, two of them in step 12, read "shots: 3 at 12 12 30". Without a hit the line
         // is "shots: 0".
         std::string steps;
         for (int step : gMission.shotSteps) steps += " " + std::to_string(step);
         d.Say("shots: " + std::to_string(gMission.shotSteps.size()) + (steps.empty() ? "" : " at" + steps));
         return true;
       }},
      {"save",
       [](Driver& d, const auto&) {
         const bool ok = d.Save();
         // The step is printed with the result, so a script can check which moment a later load
         // should return to.
         d.Say("save: step " + std::to_string(d.mStep) + ", " + (ok ? "written" : "failed"));
         return true;
       }},
      {"load",
       [](Driver& d, const auto&) {
         // Read comes first, so a successful load prints the step of the save, and a failed one
         // the step the run had reached.
         const bool ok = d.Read();
         d.Say("load: step " + std::to_string(d.mStep) + ", " + (ok ? "read" : "failed"));
         return true;
       }},
      {"injure",
       [](Driver& d, const auto& w) {
         EGenericObject* object = w.size() >= 3 ? d.Object(w[1]) : nullptr;
         if (object == nullptr || object->mType != ACTOR_PERSON) {
           d.Say("injure: no person in \"" + (w.size() > 1 ? w[1] : std::string()) + "\"");
           return true;
         }
         auto* person = static_cast<EPerson*>(object);
         const std::string state = w.size() > 3 ? w[3] : std::string("injured");
         // "dead" and "comatose" are recognised; every other word, and no word, means injured.
         // "normal" would thus injure the person as well.
         person->mState = state == "dead"       ? EPerson::PERSONSTATE_DEAD
                          : state == "comatose" ? EPerson::PERSONSTATE_COMATOSE
                                                : EPerson::PERSONSTATE_INJURED;
         // State and life are written straight to the fields, one after the other, and neither is
         // derived from the other. A script can set up combinations such as dead with life left.
         person->mLife = d.Number(w, 2);
         d.Say("injure " + w[1] + ": " + d.Life(person));
         return true;
       }},
      {"burn",
       [](Driver& d, const auto& w) {
         EGenericObject* object = w.size() >= 2 ? d.Object(w[1]) : nullptr;
         if (object == nullptr) {
           d.Say("burn: no object in \"" + (w.size() > 1 ? w[1] : std::string()) + "\"");
           return true;
         }
         const bool on = w.size() < 3 || w[2] != "off";
         // Both flags of each fire are set alike. The number in the answer is that of all fire
         // children, and an object without any answers "0 fires".
         for (int i = 0; i < object->mFireChildren.GetCount(); ++i)
           if (EFireObject* fire = object->mFireChildren[i]) fire->mActive = fire->mBurning = on;
         d.Say("burn " + w[1] + ": " + std::to_string(object->mFireChildren.GetCount()) + (on ? " fires on" : " fires off"));
         return true;
       }},
      {"fires",
       [](Driver& d, const auto& w) {
         EGenericObject* object = w.size() >= 2 ? d.Object(w[1]) : nullptr;
         if (object == nullptr) {
           d.Say("fires: no object in \"" + (w.size() > 1 ? w[1] : std::string()) + "\"");
           return true;
         }
         // Only fires that burn are counted here, while the heat and the cause ids are gathered
         // from every fire of the object.
         int burning = 0;
         float heat = 0.0f;
         std::string starters;
         for (int i = 0; i < object->mFireChildren.GetCount(); ++i)
           if (EFireObject* fire = object->mFireChildren[i]) {
             burning += fire->IsFireBurning() ? 1 : 0;
             heat += fire->mReceivedEnergy;
             // One id per fire in the order of the children, so the list shows repeated causes
             // too.
             starters += " " + std::to_string(fire->mStarter);
           }
         d.Say("fires " + w[1] + ": " + std::to_string(object->mFireChildren.GetCount()) + ", burning " +
               std::to_string(burning) + ", heat " + std::to_string(static_cast<int>(std::lround(heat))) +
               ", causes" + (starters.empty() ? std::string(" none") : starters));
         return true;
       }},
      {"equip",
       [](Driver& d, const auto& w) {
         EGenericObject* object = w.size() >= 3 ? d.Object(w[1]) : nullptr;
         if (object == nullptr || object->mType != ACTOR_PERSON) {
           d.Say("equip: no person in \"" + (w.size() > 1 ? w[1] : std::string()) + "\"");
           return true;
         }
         // The equipment is given as a number, and a word reads as 0. The answer repeats the word
         // as typed, not the value the person holds.
         static_cast<EPerson*>(object)->SetEquipment(std::atoi(w[2].c_str()));
         d.Say("equip " + w[1] + ": " + w[2]);
         return true;
       }},
      {"life",
       [](Driver& d, const auto& w) {
         EGenericObject* object = w.size() >= 2 ? d.Object(w[1]) : nullptr;
         d.Say("life " + (w.size() > 1 ? w[1] : std::string()) + ": " +
               (object != nullptr && object->mType == ACTOR_PERSON ? d.Life(static_cast<EPerson*>(object))
                                                                   : std::string("no person")));
         return true;
       }},
      {"behaviour",
       [](Driver& d, const auto& w) {
         EGenericObject* object = w.size() >= 2 ? d.Object(w[1]) : nullptr;
         std::string text = "no person";
         if (object != nullptr && object->mType == ACTOR_PERSON) {
           const auto* person = static_cast<const EPerson*>(object);
           text = std::to_string(person->GetBehaviour()) + (person->IsZombie() ? ", zombie" : ", no zombie");
         }
         d.Say("behaviour " + (w.size() > 1 ? w[1] : std::string()) + ": " + text);
         return true;
       }},
      {"message",
       [](Driver& d, const auto& w) {
         // Needs a group and at least one word of text. Without a scene the answer is the same
         // usage line.
         MessageGroup* group = w.size() >= 3 && gScene != nullptr ? gScene->AddMessageGroup(BLString(w[1].c_str())) : nullptr;
         if (group == nullptr) {
           d.Say("message: group text...");
           return true;
         }
         std::string text;
         // The words are joined with single blanks, so several blanks in the input line shrink to
         // one.
         for (size_t i = 2; i < w.size(); ++i) text += (i > 2 ? " " : "") + w[i];
         group->mTexts.Append(BLString(text.c_str()).ToWide());
         gScene->SetDefaultMessageGroup(group->mName);
         // Follows the change of the default group, so that the persons are judged by the group
         // just set.
         gScene->UpdatePersonsAskable();
         d.Say("message " + w[1] + ": " + std::to_string(group->mTexts.GetCount()) + " texts");
         return true;
       }},
      {"ticker",
       [](Driver& d, const auto&) {
         d.Say("ticker: " + (gMission.lastTicker.empty() ? std::string("none") : gMission.lastTicker));
         return true;
       }},
      {"expect",
       [](Driver& d, const auto& w) {
         // Joined with single blanks like a message, so an answer that holds two blanks in a row
         // cannot be matched across them.
         std::string text;
         for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
         // A plain search for part of the line: "expect actions 1" also matches "actions 12". An
         // expect without text passes on any line.
         if (d.mLast.find(text) != std::string::npos) {
           ++d.mPassed;
         } else {
           ++d.mFailed;
           // Printed past Say, so the last answer stays as it was and several expects in a row can
           // test the same line.
           std::printf("expect failed: \"%s\" not in \"%s\"\n", text.c_str(), d.mLast.c_str());
         }
         return true;
       }},
  };
  return commands;
}

}  // namespace actdriver

// Reads the options, sets up console, world and driver, loads the map and then runs the lines of
// standard input until quit or the end of the input. The result is 2 for wrong options, 1 when the
// world or the map is not available, and otherwise the number of failed expectations.
int main(int argc, char** argv) {
  std::string map = "tiny";
  // -1 stands for "not given" in both. Any negative seed is treated that way later.
  int roundtrip = -1, seed = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option needs a word after it. As the last argument, "--map" matches none of the branches
    // and ends in the usage line.
    if (arg == "--map" && i + 1 < argc)
      map = argv[++i];
    else if (arg == "--roundtrip" && i + 1 < argc)
      roundtrip = std::atoi(argv[++i]);
    else if (arg == "--seed" && i + 1 < argc)
      seed = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: actdriver [--map <name>] [--roundtrip <K>] [--seed <n>]\n");
      return 2;
    }
  }
  actdriver::DriverConsole console;
  // The driver's console is a local variable, so the previous one is kept and set again before the
  // function returns.
  Console* previous = Console::GetCurrent();
  Console::SetCurrent(&console);
  int code = 0;
  {
    // The inner block ends the driver and then the world while the driver's console is still
    // current. The driver is declared after the world, so it goes first and gives the clock back
    // before the world is taken down.
    ActionWorld world;
    if (!world.Ready()) {
      std::printf("actdriver: no null backend here\n");
      code = 1;
    } else {
      actdriver::Driver driver(world.Folder(), roundtrip);
      if (!driver.Load(map)) {
        code = 1;
      } else {
        // Seeded after the map is loaded, so numbers drawn while loading do not shift the run.
        // Without a seed it is 1 and not the time, which makes two runs of the same script give
        // the same answers.
        GameSRand(seed >= 0 ? static_cast<unsigned>(seed) : 1u);
        for (std::string line; std::getline(std::cin, line);) {
          if (!driver.Run(line)) break;
          // Flushed after every line, because standard output is usually buffered when it goes to
          // a pipe, and a program that drives this one would wait for its answer.
          std::fflush(stdout);
        }
        std::printf("%d passed, %d failed\n", driver.mPassed, driver.mFailed);
        // Capped because POSIX systems keep just eight bits of an exit code: 256 failures would
        // otherwise read as 0, a success.
        code = std::min(driver.mFailed, 100);
      }
    }
  }
  // Has to come before the return, as the current console would otherwise point to an object that
  // no longer exists.
  Console::SetCurrent(previous);
  return code;
}
