// The scene's frame: the smooth movement follows the game's step timer, not
// the wall clock; the fire sounds stop while ambient sound is off; the mod's
// data-file list does its work every frame; in the editor the display options
// hide kinds and halt animations, named objects show their names and the
// selection its boxes; without a game a compass is drawn.
#include <gtest/gtest.h>

#include <string>
#include <functional>
#include <vector>

#include "app/registrations/engineregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/worldregistrations.h"
#include "audio/ambientsoundmanager.h"
#include "baselib/threads/timer.h"
#include "baselib/threads/timermanager.h"
#include "engine/core/viscore.h"
#include "platform/clock.h"
#include "tests/world/objectfixture.h"
#include "world/escene.h"
#include "world/house.h"
#include "world/object.h"

namespace {

// An object that records how it is moved and animated.
class RecordingObject : public EGenericObject {
 public:
  RecordingObject() : EGenericObject(ACTOR_OBJECT) {}
  void InterpolateEntityTransform(float elapsed) override { steps.push_back(elapsed); }
  bool StopAnimation() override {
    ++stops;
    return true;
  }
  bool ContinueAnimation() override {
    ++continues;
    return true;
  }
  std::vector<float> steps;
  int stops = 0, continues = 0;
};

class SceneFrameTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    previous = platform::SetTimeSource(&clock);
    timer = TimerManager::GetInstance()->CreateTimer(1000);
    sTimer = timer;
  }
  void TearDown() override {
    GetSceneLink().stepTimer = nullptr;
    TimerManager::Destroy();
    sTimer = nullptr;
    platform::SetTimeSource(previous);
    ObjectEngineFixture::TearDown();
  }
  // Named, so that it is no static decoration; its physics moving.
  RecordingObject* AddRecordingObject(const char16_t* name = u"Mover") {
    auto* object = new RecordingObject();
    object->mName = BLWString(name);
    gScene->AddActor(object, false);
    object->mPhysicsFrozen = false;
    return object;
  }
  // A frame after the clock moved by the seconds.
  void Frame(double seconds) {
    clock.AdvanceSeconds(seconds);
    TimerManager::GetInstance()->Tick();
    VisCore::Get().m_Texts.clear();
    gScene->Update();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const VisDebugText_t& t : VisCore::Get().m_Texts) texts.push_back(t.text);
    return texts;
  }

  platform::ManualTimeSource clock{1000000000};
  platform::TimeSource* previous = nullptr;
  Timer* timer = nullptr;
  static inline Timer* sTimer = nullptr;
};

TEST_F(SceneFrameTest, TheSmoothMovementFollowsTheStepTimerForAtMostOneStep) {
  static bool mission = true;
  SceneLink& link = GetSceneLink();
  link.hasMission = [] { return mission; };
  FakeGame::Mode() = 0;
  RecordingObject* object = AddRecordingObject();
  Frame(0.02);
  EXPECT_TRUE(object->steps.empty());  // no step timer: nothing moves
  link.stepTimer = []() -> const Timer* { return sTimer; };
  Frame(0.02);  // the first look at the timer
  Frame(0.02);
  ASSERT_EQ(object->steps.size(), 1u);
  EXPECT_FLOAT_EQ(object->steps[0], 0.02f);
  Frame(0.5);  // one step of 1 / 20 s at most
  ASSERT_EQ(object->steps.size(), 2u);
  EXPECT_FLOAT_EQ(object->steps[1], 0.05f);
  // A paused timer moves nothing, however long the frame.
  timer->Pause();
  Frame(0.02);
  Frame(0.02);
  EXPECT_EQ(object->steps.size(), 2u);
  link.hasMission = nullptr;
}

// A load ends within a frame whose timer has not moved on: that frame still moves the objects by
// a whole step, as the frame after the save did.
TEST_F(SceneFrameTest, AfterALoadTheNextFrameMovesTheObjectsOnByAWholeStep) {
  static bool mission = true;
  SceneLink& link = GetSceneLink();
  link.hasMission = [] { return mission; };
  link.stepTimer = []() -> const Timer* { return sTimer; };
  FakeGame::Mode() = 0;
  RecordingObject* object = AddRecordingObject();
  Frame(0.02);
  Frame(0.02);
  ASSERT_EQ(object->steps.size(), 1u);
  gScene->ResumeInterpolation();
  Frame(0.0);
  ASSERT_EQ(object->steps.size(), 2u);
  EXPECT_FLOAT_EQ(object->steps[1], 0.05f);
  Frame(0.02);  // and on by the timer again
  ASSERT_EQ(object->steps.size(), 3u);
  EXPECT_FLOAT_EQ(object->steps[2], 0.02f);
  link.hasMission = nullptr;
}

TEST_F(SceneFrameTest, TheFireSoundsStopWhileAmbientSoundIsOffAndTheModsFilesStepEveryFrame) {
  static int steps = 0;
  steps = 0;
  GetSceneLink().modDataFilesFrame = [] { ++steps; };
  gScene->mFireSounds->PauseAll();
  cvar::z4_ambientsound().SetBool(false);
  Frame(0.02);
  EXPECT_FALSE(gScene->mFireSounds->IsPaused());  // stopped
  cvar::z4_ambientsound().SetBool(true);
  FakeGame::Mode() = 1;  // a lobby: the rest of the frame waits
  Frame(0.02);
  EXPECT_EQ(steps, 2);
  GetSceneLink().modDataFilesFrame = nullptr;
}

TEST_F(SceneFrameTest, TheEditorsDisplayOptionsHideKindsHaltAnimationsAndShowNames) {
  static unsigned options = 0;
  FakeGame::Editor() = true;
  GetSceneLink().editorDisplayOptions = [] { return options; };
  RecordingObject* box = AddRecordingObject(u"Box");
  RecordingObject* s2 = AddRecordingObject(u"s2_lamp");
  RecordingObject* unnamed = AddRecordingObject(u"Unnamed");
  Frame(0.02);
  EXPECT_FALSE(box->mHidden);
  EXPECT_EQ(box->continues, 1);
  EXPECT_EQ(box->steps, std::vector<float>{0.0f});  // placed where it is
  std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Box"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Unnamed"), 0);

  options = (1u << 31) | (1u << 25) | (1u << 30);  // "s2" objects hidden, animations halted, no names
  Frame(0.02);
  EXPECT_TRUE(s2->mHidden);
  EXPECT_FALSE(box->mHidden);
  EXPECT_EQ(box->stops, 1);
  texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Box"), 0);
  options = 1u << 7;  // every plain object
  Frame(0.02);
  EXPECT_TRUE(box->mHidden);
  EXPECT_TRUE(unnamed->mHidden);
  options = 0;
  Frame(0.02);
  EXPECT_FALSE(box->mHidden);
  EXPECT_FALSE(s2->mHidden);
  FakeGame::Editor() = false;
  GetSceneLink().editorDisplayOptions = nullptr;
}

TEST_F(SceneFrameTest, TheEditorWalksItsObjectsAgainOnlyAfterAChangeAndShowsTheSameEveryFrame) {
  static unsigned options = 0;
  FakeGame::Editor() = true;
  GetSceneLink().editorDisplayOptions = [] { return options; };
  RecordingObject* box = AddRecordingObject(u"Box");
  RecordingObject* resting = AddRecordingObject(u"Unnamed");
  resting->mPhysicsFrozen = true;
  Frame(0.02);
  const EditorFrameLists& lists = gScene->GetEditorFrameLists();
  const uint32_t walks = lists.objectWalks;
  // Steady frames: no walk, yet the name and the moving body every frame.
  for (int i = 0; i < 3; ++i) {
    Frame(0.02);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Box"), 1) << i;
  }
  EXPECT_EQ(lists.objectWalks, walks);
  EXPECT_EQ(box->steps.size(), 4u);
  EXPECT_TRUE(resting->steps.empty());
  EXPECT_EQ(box->continues, 1);
  // Each change is followed in the next frame, as a walk every frame would.
  struct Change {
    const char* what;
    std::function<void()> make;
    std::function<bool()> shown;
  };
  const std::vector<Change> changes = {
      {"renamed into the hidden s2 group", [&] { options = 1u << 31; box->SetName(BLWString(u"s2_box")); },
       [&] { return box->mHidden; }},
      {"renamed out of it", [&] { box->SetName(BLWString(u"Box")); }, [&] { return !box->mHidden; }},
      {"hidden by another hand", [&] { options = 0; box->Hide(); }, [&] { return !box->mHidden; }},
      {"the body woken", [&] { resting->OnPhysicsUnfrozen(); }, [&] { return !resting->steps.empty(); }},
      {"an object added, plain objects hidden",
       [&] { options = 1u << 7; AddRecordingObject(u"Late"); }, [&] { return box->mHidden; }},
  };
  for (const Change& change : changes) {
    const uint32_t before = lists.objectWalks;
    change.make();
    Frame(0.02);
    EXPECT_GT(lists.objectWalks, before) << change.what;
    EXPECT_TRUE(change.shown()) << change.what;
  }
  options = 0;
  FakeGame::Editor() = false;
  GetSceneLink().editorDisplayOptions = nullptr;
}

TEST_F(SceneFrameTest, WithoutAGameACompassIsDrawn) {
  Frame(0.02);
  const std::vector<std::string> texts = Texts();
  for (const char* letter : {"N", "S", "W", "E"})
    EXPECT_EQ(std::count(texts.begin(), texts.end(), letter), 1) << letter;
  FakeGame::Mode() = 0;
  Frame(0.02);
  EXPECT_EQ(Texts().size(), 0u);
}

}  // namespace
