// Recording and playback: the objects chosen by name, the state and action files step by
// step, the replay of poses and actions against the recording, the end of a playback, and
// damaged or foreign files that stop with a line and leave the world as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/game.h"
#include "Game/gamerecorder.h"
#include "actions/eactionlist.h"
#include "baselib/commands/commandmanager.h"
#include "tests/Game/gamefixture.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"

namespace {

class RecordingTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    VI3::Game::InstallCommands();
  }
  static GameRecorder& R() { return gGame->GetRecorder(); }
  static EGenericObject* Box(const char16_t* name, float x) {
    auto* box = new EGenericObject(ACTOR_OBJECT);
    box->SetName(name);
    EXPECT_NE(gScene->AddActor(box, false), nullptr);
    box->SetPositionAndRotation(VisVector_cl(x, 0.0f, 0.0f), VisMatrix3x3_cl());
    return box;
  }
  static EGenericObject* Object(int id) { return gScene->GetObject(id); }
  static bool Execute(const std::string& line) { return CommandManager::GetInstance()->Execute(line.c_str()); }
  // Records the box for the positions, one step each, pushing a wait in the first step.
  std::vector<VisVector_cl> Record(EGenericObject* box, int steps) {
    std::vector<VisVector_cl> poses;
    EXPECT_TRUE(Execute("z4_recordobj Box1"));
    EXPECT_TRUE(Execute("z4_beginrecord r1"));
    box->PushActionWait(ACTION_APPEND, 5.0f);
    for (int i = 0; i < steps; ++i) {
      box->SetPositionAndRotation(VisVector_cl(100.0f * static_cast<float>(i + 1), 7.0f, 0.0f), box->mRotation);
      poses.push_back(box->GetPosition());
      R().Step();
    }
    EXPECT_TRUE(Execute("z4_endrecord"));
    return poses;
  }
};

TEST_F(RecordingTest, ObjectsAreChosenByNameAsOftenAsTheyAreNamed) {
  Box(u"Box1", 0.0f);
  Box(u"box1", 10.0f);
  Box(u"Other", 20.0f);
  EXPECT_FALSE(Execute("z4_beginrecord r0"));  // nothing chosen
  EXPECT_FALSE(R().IsRecording());
  EXPECT_TRUE(Execute("z4_recordobj Box1"));
  EXPECT_EQ(R().GetObjects().size(), 2u);
  EXPECT_TRUE(Execute("z4_recordobj BOX1"));
  EXPECT_EQ(R().GetObjects().size(), 4u);
  EXPECT_FALSE(Execute("z4_beginrecord ../r1"));
  EXPECT_TRUE(console.Mentions("?The recording \"../r1\" leaves its folder"));
}

TEST_F(RecordingTest, APlaybackReplaysEveryRecordedPoseAndAction) {
  EGenericObject* box = Box(u"Box1", 0.0f);
  const int id = box->mID;
  console.printed.clear();
  const std::vector<VisVector_cl> poses = Record(box, 3);
  EXPECT_FALSE(R().IsRecording());
  EXPECT_FALSE(box->IsRecording());
  EXPECT_TRUE(R().GetObjects().empty());
  box->ClearActions();
  box->SetPositionAndRotation(VisVector_cl(-5.0f, -5.0f, 0.0f), box->mRotation);

  ASSERT_TRUE(Execute("z4_play r1"));
  EXPECT_TRUE(R().IsPlaying());
  // The snapshot took the place of the world's object of that id.
  EGenericObject* played = Object(id);
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->GetPosition().x, 0.0f);
  EXPECT_EQ(played->GetWideName(), BLWString(u"Box1"));
  for (size_t i = 0; i < poses.size(); ++i) {
    R().Step();
    EXPECT_EQ(R().GetRecordedStep(), static_cast<int>(i)) << i;
    EXPECT_EQ(Object(id)->GetPosition().x, poses[i].x) << i;
    EXPECT_EQ(Object(id)->GetPosition().y, poses[i].y) << i;
    // The wait pushed before the first step's end comes back in the first step.
    EXPECT_TRUE(Object(id)->HasAction("EActionWait")) << i;
  }
  EXPECT_TRUE(R().IsPlaying());
  R().Step();  // the end of the file
  EXPECT_FALSE(R().IsPlaying());
  EXPECT_EQ(Object(id)->GetPosition().x, poses.back().x);
  EXPECT_EQ(R().GetObjects().size(), 1u);
  for (const std::string& line : console.printed) EXPECT_NE(line.rfind('?', 0), 0u) << line;
}

TEST_F(RecordingTest, APlayedObjectKeepsItsFireChildWithoutALine) {
  EGenericObject* box = Box(u"Box1", 0.0f);
  const int id = box->mID;
  auto* fire = new EFireObject();
  ASSERT_NE(gScene->AddActor(fire, false), nullptr);
  const int fireId = fire->mID;
  fire->mOwner = box;
  box->mFireChildren.Add(fire);
  console.printed.clear();
  Record(box, 2);
  ASSERT_TRUE(Execute("z4_play r1"));
  // The snapshot's fire took the old one's place and belongs to the snapshot's object.
  EGenericObject* played = Object(id);
  ASSERT_NE(played, nullptr);
  ASSERT_NE(played, box);
  ASSERT_EQ(played->mFireChildren.GetCount(), 1);
  EFireObject* playedFire = played->mFireChildren[0];
  EXPECT_EQ(playedFire, gScene->GetFireObject(fireId));
  EXPECT_NE(playedFire, fire);
  EXPECT_EQ(playedFire->mOwner, played);
  for (const std::string& line : console.printed) EXPECT_NE(line.rfind('?', 0), 0u) << line;
}

TEST_F(RecordingTest, ARecordingHoldsOneSectionPerStep) {
  EGenericObject* box = Box(u"Box1", 0.0f);
  Record(box, 4);
  const std::string actions = Get("save/r1.reca");
  size_t count = 0;
  for (size_t at = actions.find("endstep"); at != std::string::npos; at = actions.find("endstep", at + 1)) ++count;
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(actions.find("EActionWait") < actions.find("endstep"), true);
}

TEST_F(RecordingTest, DamagedRecordingsStopWithALineAndKeepTheWorld) {
  EGenericObject* box = Box(u"Box1", 0.0f);
  const int id = box->mID;
  Record(box, 2);
  const std::string state = Get("save/r1.rec");
  const std::string actions = Get("save/r1.reca");
  // The untagged byte, the header's length and the header.
  const size_t header = 1 + 4 + GameRecorder::kHeaderSize;
  struct Case {
    const char* name;
    std::string state;
    std::string actions;
    bool starts;  // the snapshots read
  };
  std::string badKind = state;
  badKind.replace(badKind.rfind("---"), 3, "xyz");
  std::string badAction = actions;
  badAction.replace(badAction.find("EActionWait"), 11, "EActionNone");
  std::string manyObjects = state;
  manyObjects[header] = '\x7f';
  manyObjects[header + 3] = '\x7f';
  const Case cases[] = {
      {"cut in the snapshot", state.substr(0, header + 20), actions, false},
      {"too many objects", manyObjects, actions, false},
      {"a foreign header", std::string("\0\4\0\0\0\1\0\0\0", 9) + state.substr(header), actions, false},
      {"an unknown pose kind", badKind, actions, true},
      {"an unknown action class", state, badAction, true},
      {"cut in the actions", state, actions.substr(0, header + 5), true},
  };
  for (const Case& c : cases) {
    Put("save/bad.rec", c.state);
    Put("save/bad.reca", c.actions);
    box = Object(id);
    ASSERT_NE(box, nullptr) << c.name;
    box->SetPositionAndRotation(VisVector_cl(-5.0f, 0.0f, 0.0f), box->mRotation);
    console.printed.clear();
    const bool started = Execute("z4_play bad");
    EXPECT_EQ(started, c.starts) << c.name;
    if (!started) {
      EXPECT_EQ(Object(id), box) << c.name;  // the world's object stays
      EXPECT_EQ(box->GetPosition().x, -5.0f) << c.name;
    }
    for (int step = 0; step < 4 && R().IsPlaying(); ++step) R().Step();
    EXPECT_FALSE(R().IsPlaying()) << c.name;
    EXPECT_TRUE(console.Mentions("?")) << c.name << "\n" << console.All();
    if (c.starts) {
      EXPECT_TRUE(console.Mentions("stopped at step")) << c.name << "\n" << console.All();
    }
  }
}

// A step's records are taken in order: the objects before a damaged record take their poses of
// that step, and the playback stops at it with the line of the record and of the step.
TEST_F(RecordingTest, ADamagedRecordStopsThePlaybackAfterTheRecordsBeforeIt) {
  EGenericObject* first = Box(u"Box1", 0.0f);
  EGenericObject* second = Box(u"Box1", 50.0f);
  const int firstId = first->mID, secondId = second->mID;
  EXPECT_TRUE(Execute("z4_recordobj Box1"));
  EXPECT_TRUE(Execute("z4_beginrecord r3"));
  for (int step = 0; step < 2; ++step) {
    for (EGenericObject* box : {first, second})
      box->SetPositionAndRotation(box->GetPosition() + VisVector_cl(0.0f, 10.0f, 0.0f), box->mRotation);
    R().Step();
  }
  EXPECT_TRUE(Execute("z4_endrecord"));
  // The last record (the second box's of step 1) gets an unknown kind.
  std::string state = Get("save/r3.rec");
  state.replace(state.rfind("---"), 3, "xyz");
  Put("save/r3.rec", state);
  console.printed.clear();
  ASSERT_TRUE(Execute("z4_play r3"));
  R().Step();
  EXPECT_EQ(Object(firstId)->GetPosition().y, 10.0f);
  EXPECT_EQ(Object(secondId)->GetPosition().y, 10.0f);
  for (const std::string& line : console.printed) EXPECT_NE(line.rfind('?', 0), 0u) << line;
  R().Step();
  EXPECT_FALSE(R().IsPlaying());
  EXPECT_EQ(Object(firstId)->GetPosition().y, 20.0f);
  EXPECT_EQ(Object(secondId)->GetPosition().y, 10.0f);
  EXPECT_TRUE(console.Mentions("the unknown pose kind \"xyz\"")) << console.All();
  EXPECT_TRUE(console.Mentions("?Playback of save:r3.rec stopped at step 1: a pose record is damaged"))
      << console.All();
}

// The recorder keeps the objects it found between steps: one that leaves the world after a step
// ends the recording or the playback at the next step, with a line.
TEST_F(RecordingTest, AnObjectThatLeavesTheWorldEndsTheRecordingAndThePlayback) {
  EGenericObject* box = Box(u"Box1", 0.0f);
  EGenericObject* other = Box(u"Box1", 50.0f);
  EXPECT_TRUE(Execute("z4_recordobj Box1"));
  EXPECT_TRUE(Execute("z4_beginrecord r2"));
  R().Step();
  ASSERT_TRUE(R().IsRecording());
  gScene->RemoveActor(other);
  console.printed.clear();
  R().Step();
  EXPECT_FALSE(R().IsRecording());
  EXPECT_TRUE(console.Mentions("stopped at step 1: object")) << console.All();
  EXPECT_TRUE(console.Mentions("left the world")) << console.All();

  const int id = box->mID;
  Record(box, 3);
  ASSERT_TRUE(Execute("z4_play r1"));
  R().Step();
  ASSERT_TRUE(R().IsPlaying());
  gScene->RemoveActor(Object(id));
  console.printed.clear();
  R().Step();
  EXPECT_FALSE(R().IsPlaying());
  EXPECT_TRUE(console.Mentions("stopped at step 1: a recorded object left the world")) << console.All();
}

TEST_F(RecordingTest, EndRecordLeavesAPlaybackRunning) {
  EGenericObject* box = Box(u"Box1", 0.0f);
  Record(box, 2);
  ASSERT_TRUE(Execute("z4_play r1"));
  EXPECT_TRUE(Execute("z4_endrecord"));
  EXPECT_TRUE(R().IsPlaying());
  EXPECT_FALSE(Execute("z4_play missing"));
  EXPECT_FALSE(R().IsPlaying());
}

}  // namespace
