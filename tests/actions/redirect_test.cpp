// Traffic redirection: the path the unit faces, the area in front of it, the
// vehicles it turns back and those it leaves alone, and its state read back,
// also without its area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/eactionlist.h"
#include "actions/eactionredirect.h"
#include "actions/eactionredirectcar.h"
#include "actions/eactionusepath.h"
#include "actions/actioncallback.h"
#include "baselib/core/geometry.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/support/recordingconsole.h"
#include "tests/units/vehiclefixture.h"
#include "units/eperson.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/etrigger.h"

namespace redirect_test {

// The answer the mission hook gives about a car: 0 keeps it on its way, anything else lets it be
// turned back. It is a static returned by reference, so a test can change it while the hook is
// installed.
int& RedirectAnswer() {
  static int answer = 1;
  return answer;
}

class Redirect : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    // Set anew for each test, because the static would carry a 0 from an earlier one over.
    RedirectAnswer() = 1;
    GetSceneLink().missionRedirectVehicle = [](EPerson*, EVehicle*) { return RedirectAnswer() != 0; };
  }
  // The hook is held by the scene link and would outlast the fixture, so it is removed before the
  // base tears down.
  void TearDown() override {
    GetSceneLink().missionRedirectVehicle = nullptr;
    FakeGame::Mode() = -1;
    VehicleFixture::TearDown();
  }
  // A straight road along x at y, running towards +x, of the speed.
  EPath* Road(float y, float speed) {
    EPath* road = gScene->CreatePath();
    // The order of the points gives the running direction: Road(-200, 5) runs from (-3000, -200)
    // to (3000, -200). The lanes are updated last, once points and speed are set.
    road->mPoints.AddPoint(VisVector_cl(-3000, y, 0));
    road->mPoints.AddPoint(VisVector_cl(3000, y, 0));
    road->mPathSpeed = speed;
    road->UpdateLanes();
    return road;
  }
  // An officer at the origin facing the heading (radians).
  EPerson* Officer(float heading) {
    // Heading 0 faces +x and pi faces -x.
    EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
    person->SetRotation(HeadingRotation(heading));
    return person;
  }
  // Lists the class names from the head of the queue on, so a test can compare the whole queue,
  // its order included.
  static std::vector<std::string> Actions(EGenericObject* object) {
    std::vector<std::string> names;
    for (auto* n = object->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
};

TEST_F(Redirect, WithoutASlowPathTheActionSaysSoAndEnds) {
  // The pass without a path has to come first, because the road of the second pass stays in the
  // scene. That road is there but too fast at 16, and the outcome is the same.
  for (bool fast : {false, true}) {
    if (fast) Road(-200, 16.0f);
    EPerson* officer = Officer(0.0f);
    // A new console for each pass, so the line of the first cannot satisfy the second.
    RecordingConsole console;
    ASSERT_NE(officer->PushActionRedirect(ACTION_NEWLIST), nullptr);
    EXPECT_EQ(officer->GetActionList()->Update(), UPDATE_DONE) << fast;
    EXPECT_TRUE(console.Mentions("no path found for redirect.")) << fast;
    EXPECT_EQ(officer->mEquipment, 0) << "the sign is put away";
  }
}

TEST_F(Redirect, ThePathRunningAgainstTheOwnersFacingIsChosen) {
  // Two roads at the same distance: one runs +x, the other -x.
  EPath* along = Road(-200, 5.0f);
  EPath* against = gScene->CreatePath();
  against->mPoints.AddPoint(VisVector_cl(3000, 200, 0));
  against->mPoints.AddPoint(VisVector_cl(-3000, 200, 0));
  against->mPathSpeed = 5.0f;
  against->UpdateLanes();
  EPerson* officer = Officer(0.0f);
  // Both roads are 200 away, so the distance cannot decide. Facing +x the officer gets the road
  // running -x, and after half a turn the other one.
  EXPECT_EQ(EActionRedirect::ChoosePath(officer, nullptr), against);
  officer->SetRotation(HeadingRotation(3.14159265f));
  EXPECT_EQ(EActionRedirect::ChoosePath(officer, nullptr), along);
}

TEST_F(Redirect, TheOfficerFacesTheTrafficAndTurnsBackAnOncomingCarOnce) {
  Road(-200, 5.0f);
  // The heading of 0.5 lies off the road's line, so the pi expected below can only come from the
  // action turning him.
  EPerson* officer = Officer(0.5f);
  ASSERT_NE(officer->PushActionRedirect(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(officer->GetActionList()->Update(), UPDATE_RUNNING);
  // The area exists only after the first update. The action is still running, so the pointer stays
  // good for the updates below.
  auto* action = static_cast<EActionRedirect*>(officer->GetActionList()->GetHead());
  ASSERT_NE(action->mTrigger, nullptr);
  EXPECT_EQ(officer->mEquipment, EQUIP_REDIRECTSIGN);
  // The road runs +x: the officer faces -x, into the oncoming traffic.
  EXPECT_NEAR(AngleDifference(MatrixHeading(officer->mRotation), 3.14159265f), 0.0f, 0.01f);
  // A car 250 in front of the officer driving towards it, one driving away.
  EVehicle* oncoming = Vehicle(kCar, VisVector_cl(-250, 0, 0));
  EVehicle* leaving = Vehicle(kCar, VisVector_cl(-250, 150, 0));
  EPath* road = gScene->GetPath(gScene->mPaths.First()->value->mID);
  for (EVehicle* car : {oncoming, leaving}) car->SetObjectPath(road, true, 0.0f, false);
  oncoming->SetRotation(HeadingRotation(0.0f));
  leaving->SetRotation(HeadingRotation(3.14159265f));
  // Cleared last, after path and rotation are set, so whatever is queued afterwards comes from the
  // officer's update.
  oncoming->ClearActions();
  leaving->ClearActions();
  EXPECT_EQ(officer->GetActionList()->Update(), UPDATE_RUNNING);
  EXPECT_EQ(Actions(oncoming), (std::vector<std::string>{"EActionRedirectCar"}));
  EXPECT_TRUE(Actions(leaving).empty());
  // The leaving car is noted as well, although it was not turned back: the ids are those of the
  // cars examined, not of the cars redirected.
  EXPECT_NE(action->mRedirectedIds.Find(leaving->mID), nullptr) << "examined once for good";
  // Turned round later, the leaving car is not examined again.
  leaving->SetRotation(HeadingRotation(0.0f));
  // Emptied so that a second redirection of the same car would show up in the queue.
  oncoming->ClearActions();
  EXPECT_EQ(officer->GetActionList()->Update(), UPDATE_RUNNING);
  EXPECT_TRUE(Actions(leaving).empty());
  EXPECT_TRUE(Actions(oncoming).empty());
}

TEST_F(Redirect, TheMissionMayKeepACarOnItsWay) {
  Road(-200, 5.0f);
  EPerson* officer = Officer(0.0f);
  ASSERT_NE(officer->PushActionRedirect(ACTION_NEWLIST), nullptr);
  // This first step sets up the area; the car is created afterwards and examined in the second
  // step.
  officer->GetActionList()->Update();
  EVehicle* car = Vehicle(kCar, VisVector_cl(-250, 0, 0));
  car->SetObjectPath(gScene->mPaths.First()->value, true, 0.0f, false);
  // Place and heading are those of the car that is turned back in the test before, so the
  // mission's answer alone makes the difference.
  car->SetRotation(HeadingRotation(0.0f));
  car->ClearActions();
  RedirectAnswer() = 0;
  officer->GetActionList()->Update();
  EXPECT_TRUE(Actions(car).empty());
}

TEST_F(Redirect, ALoadedRedirectFindsItsAreaByIdOrBuildsItAgain) {
  Road(-200, 5.0f);
  EPerson* officer = Officer(0.0f);
  ASSERT_NE(officer->PushActionRedirect(ACTION_NEWLIST), nullptr);
  officer->GetActionList()->Update();
  auto* action = static_cast<EActionRedirect*>(officer->GetActionList()->GetHead());
  ASSERT_NE(action->mTrigger, nullptr);
  // Ids put in by hand; no car is near, so the count read back has to be exactly 2.
  action->mRedirectedIds.Insert(77, true);
  action->mRedirectedIds.Insert(12, true);
  MemoryArchive out;
  ASSERT_TRUE(action->SerializeTo(out));
  {
    MemoryArchive in(*out.GetStream());
    EActionRedirect copy;
    ASSERT_TRUE(copy.SerializeFrom(in));
    EXPECT_FALSE(copy.mFirstStep);
    // The scene still holds the area, so loading finds the very same object by its id and builds
    // no second one.
    EXPECT_EQ(copy.mTrigger, action->mTrigger);
    EXPECT_EQ(copy.mRedirectedIds.GetCount(), 2);
    EXPECT_NE(copy.mRedirectedIds.Find(77), nullptr);
    copy.mTrigger = nullptr;  // the original owns the area
  }
  // The area gone: the loaded action builds it again from the owner's pose.
  const int oldId = action->mTrigger->mID;
  gScene->RemoveActor(action->mTrigger);
  // Set to null before the list is cleared, so that the ending action does not reach for an area
  // already removed.
  action->mTrigger = nullptr;
  officer->GetActionList()->Clear();
  MemoryArchive in(*out.GetStream());
  auto* loaded = new EActionRedirect();
  ASSERT_TRUE(loaded->SerializeFrom(in));
  // An id that finds nothing does not fail the loading. The area stays null until the next update
  // builds one, and its new id shows that it is not the old area.
  EXPECT_EQ(loaded->mTrigger, nullptr);
  officer->GetActionList()->Append(loaded);
  EXPECT_EQ(officer->GetActionList()->Update(), UPDATE_RUNNING);
  ASSERT_NE(loaded->mTrigger, nullptr);
  EXPECT_NE(loaded->mTrigger->mID, oldId);
  // Cut short, the block fails.
  const int bits = out.GetSize();
  // The size is counted in bits and rounded up to whole bytes: 100 bits take 13 bytes. The cut
  // archive then gets 8 bits less than was written.
  std::vector<uint8_t> bytes((bits + 7) / 8);
  out.GetData(bytes.data());
  MemoryArchive cut;
  cut.SetData(bytes.data(), bits - 8);
  EActionRedirect damaged;
  EXPECT_FALSE(damaged.SerializeFrom(cut));
}

TEST_F(Redirect, ARedirectedCarsBlockOfVersion276HasNoSkipFlag) {
  EPath* road = Road(-200, 5.0f);
  EVehicle* car = Vehicle(kCar, VisVector_cl(0, -200, 0));
  car->SetObjectPath(road, true, 0.0f, false);
  car->ClearActions();
  EActionRedirectCar* redirect = car->PushActionRedirectCar(ACTION_APPEND, true, true);
  ASSERT_NE(redirect, nullptr);
  for (int version : {276, 277}) {
    MemoryArchive out;
    out.SetVersion(version);
    // Only the base part comes from the real action. The fields after it are written by hand in
    // the order in which they are read, so the older layout can be built too.
    ASSERT_TRUE(redirect->EAction::SerializeTo(out));
    out.Write(true);   // keep the direction
    out.Write(false);  // first step
    out.Write(7);      // rejoin waypoint
    if (version >= 277) out.Write(true);
    MemoryArchive in(*out.GetStream());
    in.SetVersion(version);
    EActionRedirectCar copy;
    ASSERT_TRUE(copy.SerializeFrom(in)) << version;
    EXPECT_EQ(copy.GetOwner(), car);
    EXPECT_TRUE(copy.mDoNotChangePathDirection);
    EXPECT_FALSE(copy.mFirstStep);
    EXPECT_EQ(copy.mRejoinWaypoint, 7);
    // The block of 276 ends before this flag, which then reads as false; in 277 the stored true
    // comes back.
    EXPECT_EQ(copy.mSkipCheckOnFirst, version >= 277) << version;
  }
}

TEST_F(Redirect, UsePathHandsOverTakesAwayAndIgnoresAnUnknownName) {
  EPath* road = Road(-200, 5.0f);
  road->SetName(BLWString(u"main"));
  EVehicle* car = Vehicle(kCar, VisVector_cl(0, -200, 0));
  car->ClearActions();
  ASSERT_NE(car->PushAction<EActionUsePath>(ACTION_APPEND, road, true, 7.0f, false), nullptr);
  EXPECT_EQ(car->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_EQ(car->GetCurrentPath(), road);
  car->ClearActions();
  // The cast keeps the null a path pointer, since a template would deduce a bare nullptr as
  // std::nullptr_t. Using no path takes the current one away.
  EActionUsePath* away = car->PushAction<EActionUsePath>(ACTION_APPEND, static_cast<EPath*>(nullptr), true, 0.0f, false);
  ASSERT_NE(away, nullptr);
  ActionCallback callback;
  away->GetInfo(&callback);
  EXPECT_TRUE(callback.Parameters[2].bValue);
  EXPECT_EQ(car->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_EQ(car->GetCurrentPath(), nullptr);
  auto* unknown = new EActionUsePath();
  // A name that no path carries is still accepted here. The step ends as done and the car remains
  // without a path.
  ASSERT_TRUE(unknown->InitWithName(car, "nowhere", 5.0f, true));
  car->GetActionList()->Append(unknown);
  EXPECT_EQ(car->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_EQ(car->GetCurrentPath(), nullptr);
  auto* named = new EActionUsePath();
  ASSERT_TRUE(named->InitWithName(car, "main", 5.0f, true));
  MemoryArchive out;
  // Saved before it is queued, because the action is finished after its single step.
  ASSERT_TRUE(named->SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  EActionUsePath copy;
  ASSERT_TRUE(copy.SerializeFrom(in));
  // The path was given by name, yet the block brings back the road's id.
  EXPECT_EQ(copy.mPathId, road->mID);
  EXPECT_FALSE(copy.mClear);
  car->GetActionList()->Append(named);
  EXPECT_EQ(car->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_EQ(car->GetCurrentPath(), road);
}

}  // namespace redirect_test
