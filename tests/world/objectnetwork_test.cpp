// The object's multiplayer change record between a host object and a client
// object, each with its state twin, through a memory stream (no socket): the
// items travel host to client, the classification by urgency, the speed that
// drops to 0 one update late, the truncated position, an unchanged object
// that writes only absent items, and damaged counts that a client refuses.
#include <gtest/gtest.h>

#include "baselib/streams/memoryarchive.h"
#include "router/erouterpath.h"
#include "tests/world/objectfixture.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

class ObjectNetworkTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    host = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(100, 100, 0));
    client = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(100, 100, 0));
    ASSERT_NE(host, nullptr);
    ASSERT_NE(client, nullptr);
    gScene->CreateStateCopy(host);
    gScene->CreateStateCopy(client);
    ASSERT_NE(host->mStateTwin, nullptr);
    ASSERT_NE(client->mStateTwin, nullptr);
  }
  // One update host to client; the host's answer of mode 1.
  int Send() {
    MemoryArchive stream;
    const int result = host->WriteNetUpdate(&stream, 1);
    client->ReadNetUpdate(&stream);
    host->ClearNetChanges();
    return result;
  }
  EGenericObject* host = nullptr;
  EGenericObject* client = nullptr;
};

TEST_F(ObjectNetworkTest, UnchangedObjectWritesOnlyAbsentItems) {
  EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), 0);
  MemoryArchive stream;
  EXPECT_EQ(host->WriteNetUpdate(&stream, 1), 0);
  // Three actor items, 36 object items, one of them (the command states)
  // written as its presence bool only.
  EXPECT_EQ(stream.GetSize(), 3 + 36);
}

TEST_F(ObjectNetworkTest, ClassificationByUrgency) {
  struct Case {
    const char* name;
    void (*change)(EGenericObject*);
    int answer;
  };
  // Each case's twin is copied from the object as it stands.
  const Case cases[] = {
      {"simulated motion", [](EGenericObject* o) {
         o->mPhysicsFrozen = false;
         o->mPosition.x += 600;
       }, 0},
      {"moved 3", [](EGenericObject* o) { o->mPosition.x += 3; }, 1},
      {"moved 600", [](EGenericObject* o) { o->mPosition.x += 600; }, 2},
      {"flags", [](EGenericObject* o) { o->mFlags = OF_USABLE; }, 2},
      {"burn status", [](EGenericObject* o) { o->mBurnStatus = OBS_HALFBURNED; }, 1},
      {"traffic phase", [](EGenericObject* o) { o->mTrafficPhase = 2; }, 1},
      {"owner", [](EGenericObject* o) { o->mPlayer = 2; }, 2},
      {"contents", [](EGenericObject* o) { o->mContents.Add(9); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gScene->CreateStateCopy(host);
    c.change(host);
    EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), c.answer);
    host->mPhysicsFrozen = true;
  }
}

TEST_F(ObjectNetworkTest, ItemsReachTheClient) {
  host->mCarrierID = 12;
  host->mContainerID = 0;
  host->mCurrentSpeed = 4.5f;
  host->mPosition.Set(412.7f, -3.6f, 0.0f);
  host->mRoutePosition = 77.0f;
  host->mFlags = OF_USABLE | OF_CUTABLE;
  host->mLinkedPersonID = 5;
  host->mCarriedObjects.Append(31);
  host->mCommandable = true;
  host->mCanStopAction = false;
  host->mTrafficPhase = 1;
  host->mSelectable = true;
  host->mCanDive = true;
  host->mHydrantInUse = true;
  host->mContents.Add(33);
  host->mHasBlockedPerson = true;
  host->mInsideWater = true;
  host->mCarriedPersonID = 34;
  host->mPlayer = 3;
  host->mParentHouseID = 35;
  host->mContaminationEvent = 2;
  // Carrier set: the host object is no longer movable; the movable items go
  // in a second update.
  EXPECT_EQ(Send(), 1);
  EXPECT_EQ(client->mCarrierID, 12);
  EXPECT_EQ(client->mFlags, OF_USABLE | OF_CUTABLE);
  EXPECT_EQ(client->mLinkedPersonID, 5);
  ASSERT_EQ(client->mCarriedObjects.GetCount(), 1);
  EXPECT_EQ(client->mCarriedObjects.GetHead()->value, 31);
  EXPECT_TRUE(client->mCommandable);
  EXPECT_FALSE(client->mCanStopAction);
  EXPECT_EQ(client->mTrafficPhase, 1);
  EXPECT_TRUE(client->mSelectable);
  EXPECT_TRUE(client->mCanDive);
  EXPECT_TRUE(client->mHydrantInUse);
  ASSERT_EQ(client->mContents.GetCount(), 1);
  EXPECT_EQ(client->mContents[0], 33);
  EXPECT_TRUE(client->mHasBlockedPerson);
  EXPECT_TRUE(client->mInsideWater);
  EXPECT_EQ(client->mCarriedPersonID, 34);
  EXPECT_EQ(client->mPlayer, 3);
  EXPECT_EQ(client->mParentHouseID, 35);
  EXPECT_EQ(client->mContaminationEvent, 2);
  EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), 0);

  host->mCarrierID = -1;
  client->mCarrierID = -1;
  EXPECT_EQ(Send(), 1);
  EXPECT_FLOAT_EQ(client->mCurrentSpeed, 4.5f);
  EXPECT_FLOAT_EQ(client->mRoutePosition, 77.0f);
  // The client moves towards the twin, which holds the truncated position.
  const EGenericObject* twin = static_cast<const EGenericObject*>(client->mStateTwin);
  EXPECT_EQ(twin->mPosition.x, 412.0f);
  EXPECT_EQ(twin->mPosition.y, -3.0f);
}

TEST_F(ObjectNetworkTest, SpeedDropsToZeroOneUpdateLate) {
  host->mCurrentSpeed = 8.0f;
  Send();
  EXPECT_FLOAT_EQ(client->mCurrentSpeed, 8.0f);
  host->mCurrentSpeed = 0.0f;
  Send();
  EXPECT_FLOAT_EQ(client->mCurrentSpeed, 8.0f);
  Send();
  EXPECT_FLOAT_EQ(client->mCurrentSpeed, 0.0f);
}

// The route travels in windows ahead of the distance sent last; a change in
// the part already sent restarts the window at the first differing node.
TEST_F(ObjectNetworkTest, RouteWindowsReachTheClient) {
  ERouterPath* route = host->GetRoutePath();
  ASSERT_NE(route, nullptr);
  route->SetType(ERouterPath::kPolyline);
  for (int i = 0; i <= 100; ++i) route->AddNode(VisVector_cl(float(i) * 100.0f, 0, 0), 0.0f, 0);
  route->SetChanged(true);
  host->mRouteMoving = true;
  EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), 2);
  Send();
  const int first = client->GetRoutePath()->GetNodeCount();
  EXPECT_GT(first, 30);  // about 4000 units ahead
  EXPECT_LT(first, 101);
  EXPECT_EQ(client->GetRoutePath()->GetNode(10).position.x, 1000.0f);
  EXPECT_TRUE(client->mRouteMoving);

  // A node inside the sent part moves: the next window starts there.
  ERouterPath changed;
  changed.SetType(ERouterPath::kPolyline);
  for (int i = 0; i <= 100; ++i) changed.AddNode(VisVector_cl(float(i) * 100.0f, i == 5 ? 50.0f : 0.0f, 0), 0.0f, 0);
  route->CopyFrom(changed);
  route->SetChanged(true);
  Send();
  ASSERT_GT(client->GetRoutePath()->GetNodeCount(), 5);
  EXPECT_EQ(client->GetRoutePath()->GetNode(5).position.y, 50.0f);
  EXPECT_EQ(client->GetRoutePath()->GetNode(4).position.y, 0.0f);
}

TEST_F(ObjectNetworkTest, LightSwitchesAndTheItemsAfterThemReachTheClient) {
  // Eight switches of nine bits each near the end of a short record: the
  // count is checked against the bits that are left, not two bytes a switch.
  for (uint8_t group = 1; group <= 8; ++group) {
    host->mLightChanges.Add(group);
    host->mLightChanges.Add(uint8_t(group % 2));
  }
  host->mPlayer = 3;
  EXPECT_EQ(Send(), 1);
  EXPECT_EQ(client->mPlayer, 3);
}

TEST_F(ObjectNetworkTest, DamagedCountsAreRefused) {
  // Every item absent up to the carried objects, whose count is far beyond
  // the record.
  MemoryArchive stream;
  for (int i = 0; i < 3 + 2 + 6 + 4; ++i) stream.Write(false);
  stream.Write(true);
  stream.Write(1 << 30);
  client->ReadNetUpdate(&stream);
  EXPECT_EQ(client->mCarriedObjects.GetCount(), 0);
  MemoryArchive empty;
  client->ReadNetUpdate(&empty);
  client->ReadNetUpdate(nullptr);
}

}  // namespace
