// Marks on the ground: blood spots, dirt and burned spots, footprints and
// tyre tracks, their lifetimes on the game clock, their save states, the
// scene's lists and the blood spot's event from host to client.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "baselib/streams/memoryarchive.h"
#include "engine/render/vismeshbufferobject.h"
#include "tests/world/objectfixture.h"
#include "units/eperson.h"
#include "world/ebloodspot.h"
#include "world/edirtspot.h"
#include "world/egroundprint.h"
#include "world/mpscenestateevent.h"

namespace {

// Runs each test in game mode 0 on a clock it moves by hand. The scene link's gameTime is replaced
// by a read of Clock(), so a mark ages by just what a test adds to the clock, never by real time.
class GroundMarks : public ObjectFixture {
 protected:
  // The mode and the clock outlive a single test: others here leave the mode at -1 or 3 and the
  // clock wherever they stopped, so both are set back each time. A fatal failure in the base SetUp
  // only returns from that function, hence the check before the scene link is touched.
  void SetUp() override {
    ObjectFixture::SetUp();
    if (HasFatalFailure()) return;
    FakeGame::Mode() = 0;
    Clock() = 0.0f;
    GetSceneLink().gameTime = [] { return Clock(); };
  }
  // A function-local static, so that the lambda in the scene link can read it without holding a
  // fixture object. It returns a reference, and tests set the time by assigning to it.
  static float& Clock() {
    static float clock = 0.0f;
    return clock;
  }
  // Frames at the clock's steps until the mark says it is finished; the
  // clock at that moment, or -1 when it lives beyond the limit.
  template <class Mark>
  float LifeOf(Mark& mark, float step, float limit) {
    // Starts from the present clock, not from 0, and updates once before the first step. The clock
    // is left at the moment of the end, so a caller that wants a lifetime subtracts its own start.
    // The result is late by up to one step, which is why the checks on it carry a tolerance.
    for (; Clock() <= limit; Clock() += step)
      if (!mark.Update()) return Clock();
    return -1.0f;
  }
};

TEST_F(GroundMarks, ABloodSpotGrowsUnderItsPersonThenStaysAndFades) {
  EPerson* person = new EPerson();
  person->mID = 40;
  person->mPosition.Set(100, 100, 0);
  ASSERT_NE(gScene->InsertActor(person, false), nullptr);
  EBloodSpot spot;
  spot.Place(person, VisVector_cl(100, 100, 0), 32, 60, true);
  EXPECT_EQ(spot.mOwnerId, 40);
  EXPECT_FLOAT_EQ(spot.mSize, 32.0f) << "at once";
  // The last update falls near 9.9 s, just short of full opacity; the five frames after it cross
  // the 10 s mark.
  EXPECT_EQ(spot.mQuad.GetFirst()->GetVisibleBitmask(), 0xffffffffu);
  // It needs 10 s to reach full opacity, then waits while its person lies on it.
  for (Clock() = 0.1f; Clock() < 10.0f; Clock() += 0.1f) ASSERT_TRUE(spot.Update());
  EXPECT_LT(spot.mOpacity, 1.0f);
  for (int i = 0; i < 5; ++i, Clock() += 0.1f) ASSERT_TRUE(spot.Update());
  EXPECT_FLOAT_EQ(spot.mOpacity, 1.0f);
  EXPECT_EQ(spot.mState, EBloodSpot::kGrown);
  // Another 100 s, well beyond the stay time of 60 s: the stay time must not run while the person
  // is on the spot.
  for (int i = 0; i < 100; ++i, Clock() += 1.0f) ASSERT_TRUE(spot.Update());
  EXPECT_EQ(spot.mState, EBloodSpot::kGrown) << "its person still lies on it";
  // The person gets up: 60 s of staying, then 10 s of fading.
  person->mPosition.Set(300, 100, 0);
  const float up = Clock();
  const float end = LifeOf(spot, 0.1f, up + 200.0f);
  EXPECT_NEAR(end - up, 70.0f, 0.5f);
  EXPECT_FLOAT_EQ(spot.mOpacity, 0.0f);
}

TEST_F(GroundMarks, ASpotWithoutItsPersonGrowsNoLonger) {
  EBloodSpot spot;
  // With false as the last argument the spot starts at size 2 instead of the 32 asked for. Having
  // no person it never grows or gains opacity, so its life is the 20 s stay time alone, without
  // the 10 s of fading seen above.
  spot.Place(nullptr, VisVector_cl(0, 0, 0), 32, 20, false);
  EXPECT_FLOAT_EQ(spot.mSize, 2.0f) << "it would grow from its current size";
  const float end = LifeOf(spot, 0.05f, 1000.0f);
  EXPECT_NEAR(end, 20.0f, 0.2f) << "no fade-in: at opacity 0 the fade ends at once";
}

TEST_F(GroundMarks, DirtSpotsLiveTheirDurationAndTenSeconds) {
  EDirtSpot spot;
  spot.Place(nullptr, VisVector_cl(10, 10, 0), 40, 30, "oil01.dds");
  EXPECT_EQ(spot.mTextureName, BLWString(u"DirtSpots\\oil01.dds"));
  EXPECT_FLOAT_EQ(spot.mOpacity, 1.0f);
  // Full opacity from the start means no fade-in: 30 s of duration and 10 s of fading make 40.
  const float end = LifeOf(spot, 0.05f, 1000.0f);
  EXPECT_NEAR(end, 40.0f, 0.2f);
  // Without a name the texture is one of the three burned spots, each about
  // as often as the others.
  std::map<std::wstring, int> seen;
  // Each texture is expected 100 times in 300 draws with a standard deviation of about 8. The
  // bounds of 60 and 140 lie nearly five deviations away, so chance alone hardly ever fails the
  // test.
  for (int i = 0; i < 300; ++i) {
    EDirtSpot burned;
    burned.Place(nullptr, VisVector_cl(), 10, 5, nullptr);
    // The name holds 16-bit characters and wchar_t may be wider, so the range constructor converts
    // them one by one. These names carry no DirtSpots folder, unlike a name given to Place.
    ++seen[std::wstring(burned.mTextureName.c_str(), burned.mTextureName.c_str() + burned.mTextureName.Length())];
  }
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [name, count] : seen) {
    EXPECT_GT(count, 60);
    EXPECT_LT(count, 140);
  }
  EXPECT_TRUE(seen.count(L"burned_spot01.dds") && seen.count(L"burned_spot03.dds"));
}

TEST_F(GroundMarks, PrintsFadeOverTheirLifetime) {
  EGroundPrint print;
  Clock() = 7.0f;
  print.Build(VisVector_cl(0, -64, 0), VisVector_cl(0, 64, 0), 12, BLString("footsteps.tga"), 10.0f, true);
  EXPECT_FLOAT_EQ(print.mBirthTime, 7.0f);
  EXPECT_EQ(print.mVertices[0].a, 255);
  EXPECT_FLOAT_EQ(print.mVertices[0].v, 0.0f);
  EXPECT_FLOAT_EQ(print.mVertices[1].x - print.mVertices[0].x, 24.0f) << "the half-width to each side";
  // Born at 7 with a lifetime of 10, the print is half gone at 12: 255 * 0.5 = 127.5, cut to 127.
  // At 17 the colour is 0 but Update still returns true, so a print gets one frame at 0 before it
  // ends.
  Clock() = 12.0f;
  ASSERT_TRUE(print.Update());
  EXPECT_EQ(print.mVertices[3].r, 127) << "the integer part of 127.5";
  Clock() = 17.0f;
  ASSERT_TRUE(print.Update());
  EXPECT_EQ(print.mVertices[0].a, 0);
  Clock() = 17.05f;
  EXPECT_FALSE(print.Update()) << "deleted at the first update after it reached 0";
  // The other half of the texture for the other foot.
  EGroundPrint other;
  // The texture coordinate advances by 1 along the print whatever its length: from 0.5 to 1.5 over
  // these 100 units, and to 1.5 again over the 128 units of the save test.
  other.Build(VisVector_cl(0, 0, 0), VisVector_cl(100, 0, 0), 5, BLString("footsteps.tga"), 10.0f, false);
  EXPECT_FLOAT_EQ(other.mVertices[0].v, 0.5f);
  EXPECT_FLOAT_EQ(other.mVertices[3].v, 1.5f);
  // Without a game a print ages by one game step per frame.
  FakeGame::Mode() = -1;
  EGroundPrint editor;
  editor.Build(VisVector_cl(0, 0, 0), VisVector_cl(10, 0, 0), 5, BLString("skidmarks.tga"), 1.0f, true);
  int frames = 0;
  while (editor.Update()) ++frames;
  EXPECT_EQ(frames, 20) << "the 20th frame of 0.05 s reaches 0, the next one deletes it";
}

TEST_F(GroundMarks, SavedMarksGoOnFromWhereTheyWere) {
  EGroundPrint print;
  print.Build(VisVector_cl(0, 0, 0), VisVector_cl(0, 128, 0), 10, BLString("footsteps.tga"), 10.0f, false);
  // Halfway through its life the print has faded colours, so the comparison after loading tells
  // saved colours from freshly built ones.
  Clock() = 5.0f;
  print.Update();
  EBloodSpot blood;
  blood.Place(nullptr, VisVector_cl(5, 6, 7), 20, 30, true);
  // State and opacity are set by hand to save a spot in the middle of its life without running it
  // through its growth.
  blood.mState = EBloodSpot::kStaying;
  blood.mOpacity = 0.7f;
  EDirtSpot dirt;
  dirt.Place(nullptr, VisVector_cl(50, 60, 0), 30, 80, "oil01.dds");
  MemoryArchive stream;
  stream.SetVersion(280);
  // The three states share one stream with nothing between them, and && writes them from left to
  // right. They must be read back in that order, and a state that read too much or too little
  // would spoil the next.
  ASSERT_TRUE(print.SerializeTo(stream) && blood.SerializeTo(stream) && dirt.SerializeTo(stream));
  EGroundPrint print2;
  EBloodSpot blood2;
  EDirtSpot dirt2;
  ASSERT_TRUE(print2.SerializeFrom(stream));
  ASSERT_TRUE(blood2.SerializeFrom(stream));
  ASSERT_TRUE(dirt2.SerializeFrom(stream));
  EXPECT_EQ(print2.mTexture, "footsteps.tga");
  EXPECT_FLOAT_EQ(print2.mBirthTime, print.mBirthTime);
  EXPECT_EQ(print2.mVertices[2].a, print.mVertices[2].a) << "the saved colours";
  EXPECT_FLOAT_EQ(print2.mVertices[2].v, 1.5f);
  EXPECT_EQ(blood2.mState, EBloodSpot::kStaying);
  EXPECT_FLOAT_EQ(blood2.mOpacity, 0.7f);
  EXPECT_EQ(blood2.mCentre, VisVector_cl(5, 6, 7));
  EXPECT_FLOAT_EQ(blood2.mQuad.mVertices[1].x, blood.mQuad.mVertices[1].x);
  EXPECT_EQ(dirt2.mTextureName, BLWString(u"DirtSpots\\oil01.dds"));
  EXPECT_FLOAT_EQ(dirt2.mDuration, 80.0f);
  EXPECT_EQ(dirt2.mOwner, nullptr);
  // A damaged state leaves the mark as it was.
  MemoryArchive damaged;
  // The first float is valid and the second is not a number. A reader that stored values as they
  // came could have changed the spot before it met the bad one; the stay time of 12 set below
  // would show that.
  damaged.Write(1.0f);
  damaged.Write(std::nanf(""));
  EBloodSpot kept;
  kept.mStayTime = 12.0f;
  EXPECT_FALSE(kept.SerializeFrom(damaged));
  EXPECT_FLOAT_EQ(kept.mStayTime, 12.0f);
}

TEST_F(GroundMarks, AnArchiveCutInTheLastNameLeavesTheSpot) {
  EDirtSpot dirt;
  dirt.Place(nullptr, VisVector_cl(50, 60, 0), 30, 80, "oil01.dds");
  WriteArchive("dirt.sav", false, 280, [&dirt](Archive& a) { EXPECT_TRUE(dirt.SerializeTo(a)); });
  const std::string whole = Get("dirt.sav");
  // The whole state reads; so does one whose name is empty.
  {
    EDirtSpot read;
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "dirt.sav", 280));
    EXPECT_TRUE(read.SerializeFrom(in));
    EXPECT_EQ(read.mTextureName, BLWString(u"DirtSpots\\oil01.dds"));
  }
  EDirtSpot unnamed;
  unnamed.Place(nullptr, VisVector_cl(1, 2, 0), 30, 80, nullptr);
  // Place without a name picks a burned texture, so the name has to be replaced after it.
  unnamed.mTextureName = BLWString(u"");
  WriteArchive("unnamed.sav", false, 280, [&unnamed](Archive& a) { EXPECT_TRUE(unnamed.SerializeTo(a)); });
  {
    EDirtSpot read;
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "unnamed.sav", 280));
    EXPECT_TRUE(read.SerializeFrom(in));
    EXPECT_EQ(read.mTextureName.Length(), 0);
  }
  // The name's length is read, its characters are not all there: refused,
  // the spot as it was.
  Put("cut.sav", whole.substr(0, whole.size() - 1));
  EDirtSpot kept;
  kept.mDuration = 7.0f;
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "cut.sav", 280));
  EXPECT_FALSE(kept.SerializeFrom(in));
  EXPECT_FLOAT_EQ(kept.mDuration, 7.0f);
  EXPECT_TRUE(console.Mentions("beyond the end of the file")) << console.All();
}

TEST_F(GroundMarks, TheSceneDeletesFinishedMarksAndClearsThem) {
  auto* print = new EGroundPrint();
  print->Build(VisVector_cl(0, 0, 0), VisVector_cl(0, 100, 0), 5, BLString("x.tga"), 1.0f, true);
  gScene->AddPrint(print);
  auto* dirt = new EDirtSpot();
  dirt->Place(nullptr, VisVector_cl(), 10, 100, nullptr);
  gScene->AddDirtSpot(dirt);
  // The print's lifetime is 1 s: it reaches 0 at clock 1.0 and goes at 1.5. The dirt spot has 100
  // s and must outlast the loop, so that Clear meets an unfinished mark. The scene owns both once
  // they are added; the test deletes neither.
  for (Clock() = 0.0f; Clock() < 3.0f; Clock() += 0.5f) gScene->UpdateGroundMarks();
  EXPECT_EQ(gScene->mPrints.GetCount(), 0);
  EXPECT_EQ(gScene->mDirtSpots.GetCount(), 1);
  gScene->Clear();
  EXPECT_EQ(gScene->mDirtSpots.GetCount(), 0);
}

TEST_F(GroundMarks, BloodSpotsReachTheClients) {
  FakeGame::Mode() = 3;
  auto* spot = new EBloodSpot();
  spot->Place(nullptr, VisVector_cl(1, 2, 3), 32, 60, true);
  // Set before AddBloodSpot, which queues the event with the values the spot has at that moment.
  spot->mOwnerId = 77;
  gScene->AddBloodSpot(spot);
  ASSERT_EQ(FakeGame::Queued().size(), 1u);
  auto* event = dynamic_cast<MPAddBloodspotEvent*>(FakeGame::Queued()[0].get());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->mOwnerId, 77);
  EXPECT_EQ(event->mPosition, VisVector_cl(1, 2, 3));
  EXPECT_FLOAT_EQ(event->mSize, 32.0f);
  EXPECT_FLOAT_EQ(event->mStayTime, 60.0f);
  EXPECT_TRUE(event->mAppearAtOnce);
  MemoryArchive stream;
  ASSERT_TRUE(event->Write(stream));
  MPAddBloodspotEvent read;
  ASSERT_TRUE(read.Read(stream));
  EXPECT_EQ(read.mOwnerId, 77);
  EXPECT_FLOAT_EQ(read.mStayTime, 60.0f);
  // On a client, from the host: the spot lies in the scene; the client sends nothing.
  FakeGame::Mode() = 6;
  // The queue holds the event behind the pointer above, so only the copy read from the stream is
  // used from here on. The host's spot is still in the scene, which makes the client's spot number
  // 1 of 2.
  FakeGame::Queued().clear();
  read.Execute(MPEvent::kHost);
  ASSERT_EQ(gScene->mBloodSpots.GetCount(), 2);
  EXPECT_EQ(gScene->mBloodSpots[1]->mCentre, VisVector_cl(1, 2, 3));
  EXPECT_FLOAT_EQ(gScene->mBloodSpots[1]->mSize, 32.0f);
  EXPECT_TRUE(FakeGame::Queued().empty());
  // From anyone else, or on the host, it is refused.
  read.Execute(2);
  FakeGame::Mode() = 3;
  read.Execute(MPEvent::kHost);
  EXPECT_EQ(gScene->mBloodSpots.GetCount(), 2);
}

TEST_F(GroundMarks, BadBloodSpotEventsAreRefused) {
  struct Case {
    const char* what;
    float size, stay, x;
  };
  // One bad value per case, so a case that gets through points at its own check. Not-a-number
  // compares false with everything and infinity is not negative, so a plain test for values below
  // 0 would let both pass.
  const Case cases[] = {
      {"a negative size", -1, 60, 0},
      {"a size that is no number", std::nanf(""), 60, 0},
      {"a negative stay time", 32, -5, 0},
      {"an endless stay time", 32, INFINITY, 0},
      {"a position that is no number", 32, 60, std::nanf("")},
  };
  for (const Case& c : cases) {
    MPAddBloodspotEvent event(3, VisVector_cl(c.x, 0, 0), c.size, c.stay, false);
    MemoryArchive stream;
    // Writing does not check the values; the refusal belongs to the reading side.
    ASSERT_TRUE(event.Write(stream));
    MPAddBloodspotEvent read;
    EXPECT_FALSE(read.Read(stream)) << c.what;
  }
  EXPECT_TRUE(console.Mentions("?MPAddBloodspotEvent refused"));
  // A stream that ends after a single integer must be refused too.
  MemoryArchive cut;
  cut.Write(3);
  MPAddBloodspotEvent read;
  EXPECT_FALSE(read.Read(cut));
}

}  // namespace
