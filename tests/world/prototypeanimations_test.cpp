// With the engine: the standard animations of the persons' shared set, the
// set-up of prototype animations against their models, the persistent
// models, and the bundled prototypes read back identically from either form.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/core/vision.h"
#include "tests/support/files.h"
#include "tests/world/enginefixture.h"
#include "tests/world/prototypedescription.h"
#include "world/animationinfo.h"
#include "world/namedtexture.h"
#include "world/prototypeanimation.h"

namespace {

// The adult set's sequences in the bundled table.
int AdultSetCount() {
  const std::string table = ReadFile(SourcePath("data/base/Specs/animationinfo.xml"));
  int count = 0;
  // The space after the tag name keeps a wrapping "<animations>" tag out of the count, as its next
  // letter is an s. Each search starts one character past the last hit, so the loop moves on and
  // ends at npos; an empty text gives 0.
  for (size_t at = table.find("<animation "); at != std::string::npos; at = table.find("<animation ", at + 1)) ++count;
  return count;
}

class WorldEngine : public WorldEngineFixture {
 protected:
  // A fatal assertion inside the base set-up leaves that function but not this one, so the check
  // stops the rest from running on a half-built fixture. The terrain and the scene come before the
  // scan, so that prototypes loaded afterwards find the scene's animation table to link to.
  void SetUp() override {
    WorldEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    TerrainManager::GetInstance()->Load();
    MakeScene();
    manager()->Scan();
  }
};

TEST_F(WorldEngine, TheSceneNumbersTheSequencesOfTheAdultSet) {
  // The ten standard ones keep their numbers; the persons' chosen ones follow.
  ASSERT_EQ(gScene->GetAnimationInfoCount(), AdultSetCount());
  // The position in this array is the number expected in the scene's table. "run" stands at 2, the
  // value the person test below expects as the standard id of a linked entry, so reordering the
  // names breaks both tests.
  const char* names[] = {"idle",  "walk",  "run", "wave", "kneel", "carry", "layingwounded01", "layingwounded02",
                         "layingwounded03", "layingcont"};
  for (int i = 0; i < 10; ++i) {
    const AnimationInfo* info = gScene->GetAnimationInfo(i);
    ASSERT_NE(info, nullptr) << i;
    EXPECT_EQ(info->mName, names[i]) << i;
    EXPECT_EQ(info->mSequenceType, VIS_MODELANIM_SKELETAL);
    EXPECT_FALSE(info->mMuscle);
  }
  // The table holds "run" in small letters; asking for "RUN" shows that the lookup by name ignores
  // case. These lookups are dereferenced without a null check, so a missing name would crash here
  // instead of failing an expectation.
  EXPECT_FLOAT_EQ(gScene->FindAnimationInfo(BLString("RUN"))->mSpeed, 1.5f);
  EXPECT_EQ(gScene->FindAnimationInfo(BLString("carry"))->mMode, 2);
  EXPECT_EQ(gScene->FindAnimationInfo(BLString("wave"))->mMode, 0);
  // Number 10 is the first after the ten standard sequences (0 to 9), so this pins where the
  // further ones begin.
  EXPECT_EQ(gScene->GetAnimationInfo(10)->mName, "idlefemale");
  // The collapse, the reactions and the gestures play once, so that their ends are seen.
  for (const char* once : {"becomeunconsc", "becomeunconsc2", "becomeshot", "cough", "idle02", "idle11_f"}) {
    const AnimationInfo* info = gScene->FindAnimationInfo(BLString(once));
    ASSERT_NE(info, nullptr) << once;
    EXPECT_EQ(info->mMode, 0) << once;
  }
  EXPECT_EQ(gScene->mMaterials.GetCount(), 8);  // the bundled table, with the gas and bomb blasts
  EXPECT_EQ(gScene->mMissionInfos.GetCount(), 3);
  EXPECT_FALSE(console.Mentions("?Could not load adult animation set"));
  EXPECT_NE(gScene->mTimeGradient->GetTexture(), nullptr);
  EXPECT_NE(gScene->mHighlightTexture->GetTexture(), nullptr);
}

TEST_F(WorldEngine, TheAdultSetFitsModelsThatHaveTheBonesItAnimates) {
  VisSkeletalAnimationSet_cl* set = gScene->mAdultAnimationSet;
  ASSERT_NE(set, nullptr);
  VisModelInterface_cl* firefighter =
      VisModelInterface_cl::Load("mod:Models/Persons/Fire Department/firefighternorm.V3O");
  VisModelInterface_cl* civilian = VisModelInterface_cl::Load("mod:Models/Persons/Civil/civilian.v3o");
  VisModelInterface_cl* box = VisModelInterface_cl::Load("mod:Models/Objects/Misc/box.v3o");
  ASSERT_NE(firefighter, nullptr);
  EXPECT_EQ(firefighter->GetBoneIndex("ik_target"), -1);  // carried by the set, animated by none
  EXPECT_GE(firefighter->GetBoneIndex("helmet"), 0);      // the model's own
  // The set carries a bone the firefighter lacks (ik_target), and the model has one of its own
  // (helmet). Neither may spoil the match: what counts is that the animated bones are there, which
  // is why the box fails.
  EXPECT_TRUE(set->IsCompatibleWith(firefighter));
  EXPECT_TRUE(set->IsCompatibleWith(civilian));
  EXPECT_FALSE(set->IsCompatibleWith(box));
}

// The clip names the program's sources start, queue or ask for by a written name.
std::set<std::string> ClipsTheCodeNames() {
  // Group 4 is the clip name; groups 2 and 3 are an optional action constant and an optional
  // BLString wrapper. SetAnimation(BLString("run") gives "run", while a name passed in a variable
  // is not seen. The pattern itself contains a bracket followed by a quote, which would end a
  // plain raw string, hence the "re" delimiter.
  const std::regex call(
      R"re((SetAnimation|HasAnimation|PushActionSwitchAnim|PushActionInterruptAnim)\((ACTION_[A-Z]+, )?(BLString\()?"([A-Za-z0-9_]+)")re");
  std::set<std::string> names;
  for (const char* folder :
       {"actions", "app", "editor", "freeplay", "Game", "main", "multiplayer", "Scripting", "ui", "units", "world"}) {
    const std::filesystem::path root = SourcePath(folder);
    // The directory iterator throws on a path that does not exist, so an absent folder is passed
    // over first.
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      // The regex iterator keeps positions inside this string, so the text must be a named local
      // that outlives the loop below. The set then folds repeated names into one.
      const std::string text = ReadFile(entry.path().string());
      for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) names.insert((*it)[4]);
    }
  }
  return names;
}

// Names from the table and the sources are sorted into three groups: clips of certain persons,
// clips of no person, and the rest, which every person must have. A clip name newly written in the
// sources therefore falls to every person until it is entered in one of the two lists here.
TEST_F(WorldEngine, EveryClipTheCodeOrATableAsksForIsInTheModelOfEveryPersonThatCanPlayIt) {
  // Clips of one kind of person, and the prototypes that play them.
  const std::string animals = "mod:Prototypes/Persons/Animals/";
  // Each clip maps to the prototypes that must have it. "bark" is asked of the rescue dog and
  // dog01 and of no other person, unless the animation table names it too.
  const std::map<std::string, std::vector<std::string>> own = {
      {"attack", {animals + "wolf.z4p", animals + "polarbear.z4p", animals + "dog01.z4p"}},
      {"bark", {animals + "rescuedog.z4p", animals + "dog01.z4p"}},
      {"dead",
       {animals + "rescuedog.z4p", animals + "sheep.z4p", animals + "seagull.z4p", animals + "polarbear.z4p",
        animals + "wolf.z4p"}},
      {"flying", {animals + "seagull.z4p"}},
      {"gliding", {animals + "seagull.z4p"}},
      {"getinjuredup",
       {"mod:Prototypes/Persons/Ambulance/paramedics_single.z4p",
        "mod:Prototypes/Persons/Fire Department/firefighter.z4p"}},
      {"putinjuredup",
       {"mod:Prototypes/Persons/Ambulance/paramedics_single.z4p",
        "mod:Prototypes/Persons/Fire Department/firefighter.z4p"}},
      {"paramedicget", {"mod:Prototypes/Persons/Ambulance/paramedics.z4p"}},
      {"paramedicput", {"mod:Prototypes/Persons/Ambulance/paramedics.z4p"}},
      {"hostage_down", {"mod:Prototypes/Persons/Civil/civilian.z4p"}},
      {"hostage_kneel", {"mod:Prototypes/Persons/Civil/civilian.z4p"}},
      {"hostage_up", {"mod:Prototypes/Persons/Civil/civilian.z4p"}},
      {"sit", {"mod:Prototypes/Persons/Civil/civilian.z4p"}},
      {"standup2", {"mod:Prototypes/Persons/Civil/civilian.z4p"}},
      {"wavehelp", {"mod:Prototypes/Persons/Civil/civilian.z4p"}},
  };
  // Clips the code starts on vehicles and equipment ("none" stops a clip).
  const std::set<std::string> notPersons = {
      "Light_on", "blowup", "bulldoze",    "close",       "closing", "dlk_support_in", "dlk_support_out",
      "fall",     "fly",    "in",          "laydown",     "none",    "open",           "opening",
      "out",      "pickup", "put",         "reset",       "rollout", "shoot",          "stand",
      "start",    "stop",   "supports_in", "supports_out"};
  // The adult set's clips, which every person plays.
  const std::string table = ReadFile(SourcePath("data/base/Specs/animationinfo.xml"));
  // Filled in two steps: first the names in the table, then the names from the sources that
  // neither list claims. "open" is in the vehicle list and stays out; "sit" has its own entry and
  // is checked for the civilian alone.
  std::set<std::string> everyone;
  const std::regex entry(R"re(<animation name="([^"]+)")re");
  for (std::sregex_iterator it(table.begin(), table.end(), entry), end; it != end; ++it) everyone.insert((*it)[1]);
  // The lower bounds here and below guard against an empty result: with a file unread or a pattern
  // that matches nothing, the loops would have nothing to check and the test would pass.
  ASSERT_GE(everyone.size(), 100u);
  const std::set<std::string> code = ClipsTheCodeNames();
  ASSERT_GE(code.size(), 50u);
  for (const std::string& name : code)
    if (!notPersons.count(name) && !own.count(name)) everyone.insert(name);

  // Loading on scan has to be on before the scan, so that the walk below meets loaded prototypes
  // with their models. It is switched off again once the pointers are collected.
  manager()->SetLoadOnScan(true);
  manager()->Scan();
  std::vector<Prototype*> persons;
  manager()->ForEach([&persons](Prototype* p) {
    // Persons without a persistent model are left out, because the check below reads the model's
    // sequences through that pointer.
    if (p->mCategory == Prototype::kPersons && p->mPersistentModel != nullptr) persons.push_back(p);
  });
  manager()->SetLoadOnScan(false);
  ASSERT_GE(persons.size(), 30u);
  // The prototype plays the clip: its entry names a sequence of its model.
  auto plays = [](Prototype* p, const std::string& name) {
    // An entry in the prototype's table is not enough: its sequence id must also resolve in the
    // model. The null test comes first and short-circuits, so a missing entry yields false.
    const PrototypeAnimation* a = p->FindAnimation(BLString(name.c_str()));
    return a != nullptr && p->mPersistentModel->GetModel()->GetSequenceByID(a->mSequenceId) != nullptr;
  };
  for (Prototype* p : persons) {
    // Sets up the entries against the model if that has not happened yet; without it the sequence
    // ids could not be relied on. False means that finished work is not repeated.
    p->PrototypeAnimations(nullptr, false);
    const std::string file = Narrow(p->mFileName);
    for (const std::string& name : everyone) EXPECT_TRUE(plays(p, name)) << file << " lacks " << name;
    // And every clip its own table lists.
    for (auto* n = p->mAnimations.First(); n != nullptr; n = p->mAnimations.Next(n))
      EXPECT_TRUE(plays(p, n->key.Text())) << file << " lists " << n->key.Text() << " without its sequence";
  }
  for (const auto& [name, files] : own)
    for (const std::string& file : files) {
      // These prototypes are fetched by file name and need not be among the persons collected
      // above, so the set-up is asked for here as well.
      Prototype* p = manager()->GetPrototype(BLString(file.c_str()).ToWide());
      ASSERT_NE(p, nullptr) << file;
      p->PrototypeAnimations(nullptr, false);
      EXPECT_TRUE(plays(p, name)) << file << " lacks " << name;
    }
  // Set-up drops an entry whose sequence the model lacks and reports it, so the loop over a
  // prototype's own table sees the survivors alone. This line catches the dropped ones.
  EXPECT_FALSE(console.Mentions("is no longer valid"));
}

TEST_F(WorldEngine, PersonAnimationsLinkToTheStandardOnes) {
  Prototype* civilian = Get(u"mod:Prototypes/Persons/Civil/civilian.z4p");
  ASSERT_NE(civilian, nullptr);
  ASSERT_NE(civilian->mPersistentModel, nullptr);
  EXPECT_TRUE(civilian->mAnimationsReady);
  // The set's sequences (with the lying poses), the model's own muscle
  // sequence and its six skeletal ones (sitting, waving for help, the
  // hostage's poses).
  EXPECT_EQ(civilian->mAnimations.GetCount(), AdultSetCount() + 7);
  for (const char* own : {"sit", "standup2", "wavehelp", "hostage_down", "hostage_kneel", "hostage_up",
                          "layingwounded01", "layingwounded02", "layingwounded03", "layingcont"})
    EXPECT_NE(civilian->FindAnimation(BLString(own)), nullptr) << own;
  const PrototypeAnimation* run = civilian->FindAnimation(BLString("run"));
  ASSERT_NE(run, nullptr);
  // The entry points to number 2 of the scene's table and keeps no name of its own. Its speed of
  // 1.5 comes from there, as the first test shows for "run".
  EXPECT_EQ(run->mStandardId, 2);
  EXPECT_TRUE(run->mName.IsEmpty());
  EXPECT_FLOAT_EQ(run->mSpeed, 1.5f);  // the standard animation's
  const PrototypeAnimation* blink = civilian->FindAnimation(BLString("blink"));
  ASSERT_NE(blink, nullptr);
  EXPECT_EQ(blink->mKind, VIS_MODELANIM_MUSCLE);
  EXPECT_FLOAT_EQ(blink->mSpeed, 2.0f);  // the file's
  // Counts how often each sequence id occurs. As many different ids as there are entries means
  // that no two clips share a sequence; an id of 0 or below fails in the loop.
  std::map<int, int> ids;
  for (auto* n = civilian->mAnimations.First(); n != nullptr; n = civilian->mAnimations.Next(n)) {
    EXPECT_GT(n->value->mSequenceId, 0) << n->key.Text();
    ++ids[n->value->mSequenceId];
  }
  EXPECT_EQ(int(ids.size()), AdultSetCount() + 7);
  VisModelInterface_cl* model = civilian->mPersistentModel->GetModel();
  EXPECT_NE(model->GetSequenceByID(run->mSequenceId), nullptr);

  Prototype* firefighter = Get(u"mod:Prototypes/Persons/Fire Department/firefighter.z4p");
  ASSERT_NE(firefighter, nullptr);
  EXPECT_FLOAT_EQ(firefighter->GetAnimationSpeed(BLString("run")), 2.0f);  // the file overrides the standard
}

TEST_F(WorldEngine, ObjectAnimationsKeepTheFilesModesAndDropWhatTheModelLacks) {
  // The box model has "wobble" but not "fly", so one file shows both an entry that is kept and one
  // that is dropped. The scan that follows is what makes the new file known.
  Put("base/Prototypes/Objects/Misc/lost.z4p",
      "<Prototype ModelName=\"mod:Models/Objects/Misc/box.v3o\"><animations>"
      "<animation name=\"fly\" mode=\"1\"/><animation name=\"wobble\" mode=\"0\" speed=\"3\"/></animations></Prototype>");
  manager()->Scan();
  Prototype* box = Get(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->mAnimationsReady);  // no persons: set up when an object asks
  box->PrototypeAnimations(nullptr, false);
  EXPECT_TRUE(box->mAnimationsReady);
  EXPECT_EQ(box->GetAnimationMode(BLString("wobble")), 2);
  EXPECT_FLOAT_EQ(box->GetAnimationSpeed(BLString("wobble")), 1.5f);

  Prototype* lost = Get(u"mod:Prototypes/Objects/Misc/lost.z4p");
  lost->PrototypeAnimations(nullptr, false);
  EXPECT_EQ(lost->FindAnimation(BLString("fly")), nullptr);
  EXPECT_TRUE(console.Printed("!Animation fly is no longer valid"));
  EXPECT_FLOAT_EQ(lost->GetAnimationSpeed(BLString("wobble")), 3.0f);
  // The value 4 is a marker that differs from the file's 3 and the standard-looking 1.5 of the
  // other box. If either call below read the file's value again, the speed would fall back to 3.
  lost->SetAnimationSpeed(BLString("wobble"), 4.0f);
  lost->PrototypeAnimations(nullptr, false);  // done already: nothing changes
  EXPECT_FLOAT_EQ(lost->GetAnimationSpeed(BLString("wobble")), 4.0f);
  lost->PrototypeAnimations(nullptr, true);  // forced: runs again and keeps the entry's values
  EXPECT_FLOAT_EQ(lost->GetAnimationSpeed(BLString("wobble")), 4.0f);
  // One entry, "wobble": the forced run neither doubles it nor brings "fly" back.
  EXPECT_EQ(lost->mAnimations.GetCount(), 1);
}

TEST_F(WorldEngine, PersistentModels) {
  Prototype* box = Get(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box->mPersistentModel, nullptr);
  // The persistent model exists to be asked, not seen: no visibility bits, no think function, and
  // a place far from the origin. Its user data leads back to the prototype.
  EXPECT_EQ(box->mPersistentModel->GetVisibleBitmask(), 0u);
  EXPECT_FALSE(box->mPersistentModel->GetThinkFunctionStatus());
  EXPECT_EQ(box->mPersistentModel->GetUserData(), box);
  EXPECT_EQ(box->mPersistentModel->GetPosition(), VisVector_cl(-65500, 65500, -65500));
  // A second call returns the model already there, so it is not made twice.
  EXPECT_EQ(box->CreatePersistentModel(), box->mPersistentModel);

  // Three special cases: a model file that does not exist still gives a persistent model and a
  // message, a particle prototype gets none, and a person built on the box cannot take the adult
  // set.
  Put("base/Prototypes/Objects/Misc/ghost.z4p", "<Prototype ModelName=\"mod:Models/none.v3o\"/>");
  Put("base/Prototypes/Objects/Misc/smoke.z4p", "<Prototype isparticle=\"1\" ModelName=\"smoke\"/>");
  Put("base/Prototypes/Persons/Civil/boxman.z4p", "<Prototype ModelName=\"mod:Models/Objects/Misc/box.v3o\"/>");
  manager()->Scan();
  Prototype* ghost = Get(u"mod:Prototypes/Objects/Misc/ghost.z4p");
  ASSERT_NE(ghost->mPersistentModel, nullptr);
  EXPECT_TRUE(console.Printed("!Model not found: mod:Models/none.v3o"));
  EXPECT_EQ(Get(u"mod:Prototypes/Objects/Misc/smoke.z4p")->mPersistentModel, nullptr);
  // The result is not needed; the call is made for the message that loading this person prints.
  Get(u"mod:Prototypes/Persons/Civil/boxman.z4p");
  EXPECT_TRUE(console.Printed("?Cannot add default animation set to : incompatible bone structure?"));
  FakeGame::Editor() = true;  // the editor makes its models itself
  // The scan makes the prototypes load afresh under the editor flag, and the box is fetched anew
  // instead of through the earlier pointer.
  manager()->Scan();
  EXPECT_EQ(Get(u"mod:Prototypes/Objects/Misc/box.z4p")->mPersistentModel, nullptr);
}

TEST_F(WorldEngine, BothFormsGiveIdenticalPrototypes) {
  std::map<std::string, std::string> bundled, binary, text;
  manager()->SetLoadOnScan(true);
  // Each call scans again with loading on, so the descriptions come from the files as they now
  // stand and not from objects kept from the round before. The file name is the key, so a
  // prototype missing from one round shows up as a difference.
  auto describeAll = [this](std::map<std::string, std::string>& out) {
    manager()->Scan();
    manager()->ForEach([&out](Prototype* p) { out[Narrow(p->mFileName)] = Describe(*p); });
  };
  describeAll(bundled);
  ASSERT_GE(bundled.size(), 18u);
  manager()->SaveAll();  // binary
  describeAll(binary);
  // With the variable at 0 the same save writes XML, and the scan after it reads that form. It
  // must change after the binary round has been described and before the second save.
  cvar::z4_loadbinary().SetInt(0);
  manager()->SaveAll();  // XML
  describeAll(text);
  manager()->SetLoadOnScan(false);
  EXPECT_EQ(binary, bundled);
  EXPECT_EQ(text, binary);
  // Equal maps could also be equal in being empty texts; finding the leading "name " shows that
  // each description was really written.
  for (const auto& [file, description] : text) EXPECT_NE(description.find("name "), std::string::npos) << file;
  EXPECT_FALSE(console.Mentions("cannot be read"));
}

}  // namespace
