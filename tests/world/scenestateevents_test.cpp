// The scene-state and physics events: each travels through a memory stream
// with its fields; a selection of more ids than the stream holds is refused;
// events taken only from the host (or only on the host) are refused from
// anyone else, with a log line.
#include <gtest/gtest.h>

#include "baselib/streams/memoryarchive.h"
#include "tests/world/objectfixture.h"
#include "world/mpphysicsevent.h"
#include "world/mpscenestateevent.h"

namespace {

class SceneStateEventsTest : public ObjectFixture {};

TEST_F(SceneStateEventsTest, EventsCarryTheirFields) {
  const int ids[3] = {4, 5, 6};
  MPSelectionChangedEvent selection(ids, 3);
  MPChangeWeatherEvent weather(BLWString(u"Thunderstorm"));
  MPApplyBodyForceEvent force(12);
  force.mBody = 2;
  force.mForce.Set(1, 2, 3);
  force.mPoint.Set(4, 5, 6);
  MPFreezePhysicsEvent freeze(13);
  freeze.mPosition.Set(7, 8, 9);
  freeze.mRotation.z = 0.5f;
  MemoryArchive stream;
  ASSERT_TRUE(selection.Write(stream));
  ASSERT_TRUE(weather.Write(stream));
  ASSERT_TRUE(force.Write(stream));
  ASSERT_TRUE(freeze.Write(stream));
  MPSelectionChangedEvent selectionRead;
  MPChangeWeatherEvent weatherRead;
  MPApplyBodyForceEvent forceRead;
  MPFreezePhysicsEvent freezeRead;
  ASSERT_TRUE(selectionRead.Read(stream));
  ASSERT_TRUE(weatherRead.Read(stream));
  ASSERT_TRUE(forceRead.Read(stream));
  ASSERT_TRUE(freezeRead.Read(stream));
  EXPECT_EQ(selectionRead.mIds, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(weatherRead.mState, BLWString(u"Thunderstorm"));
  EXPECT_EQ(forceRead.mObjectId, 12);
  EXPECT_EQ(forceRead.mBody, 2);
  EXPECT_EQ(forceRead.mPoint.z, 6.0f);
  EXPECT_EQ(freezeRead.mPosition.y, 8.0f);
  EXPECT_EQ(freezeRead.mRotation.z, 0.5f);
  EXPECT_EQ(MPEnablePhysicsEvent().GetType(), 28);
  EXPECT_EQ(MPApplyBodyForceEvent().GetType(), 35);
  EXPECT_EQ(MPAddFirehoseEvent().GetType(), 58);
  EXPECT_EQ(MPRemoveFirehoseEvent().GetType(), 59);
  EXPECT_EQ(MPAddBloodspotEvent().GetType(), 81);
}

TEST_F(SceneStateEventsTest, OversizedSelectionIsRefused) {
  MemoryArchive stream;
  stream.Write(1 << 20);
  stream.Write(1);
  MPSelectionChangedEvent event;
  EXPECT_FALSE(event.Read(stream));
  EXPECT_TRUE(event.mIds.empty());
}

TEST_F(SceneStateEventsTest, EventsFromTheWrongSideAreRefused) {
  FakeGame::Mode() = 6;  // a client
  MPSelectionChangedEvent selection;
  selection.Execute(2);
  EXPECT_TRUE(console.Mentions("MPSelectionChangedEvent refused"));
  FakeGame::Mode() = 3;  // the host
  MPChangeWeatherEvent weather(BLWString(u"Rain"));
  weather.Execute(1);
  EXPECT_TRUE(console.Mentions("MPChangeWeatherEvent refused"));
  MPAddFirehoseEvent hose;
  hose.Execute(MPEvent::kHost);
  EXPECT_TRUE(console.Mentions("MPAddFirehoseEvent refused"));
}

}  // namespace
