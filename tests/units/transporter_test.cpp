// The fire-boat and wheel-loader transporters: the model at mount 0, the
// unloading and loading slides over the mounts, aborts that leave both
// vehicles usable, the loading vehicle gone before it is taken up, the
// host's events and the client's unload, the model id sent once, the save
// block in the middle of a slide, and a saved model id of a foreign vehicle.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actions/eaction.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/superstructurefixture.h"
#include "units/mptransporterevents.h"
#include "units/vehicleroletfmb.h"
#include "units/vehicleroletrl.h"
#include "world/eprototypemanager.h"
#include "world/waitingpoint.h"

namespace {

// Both kinds of transporter run through their common base role here. StartLoadUnload begins a
// sequence, each Update of the role moves it on through mState, and state 0 means idle again. In
// between, a model on the transporter slides over the mounts and is exchanged for a real vehicle,
// one hidden while the other shows.
class Transporters : public SuperstructureFixture {
 protected:
  // The order matters: the model files must exist before LoadUnlisted reads them, and the
  // prototypes must be loaded before a Transporter() is made, since its role creates the model at
  // once.
  void SetUp() override {
    SuperstructureFixture::SetUp();
    // Both transport models and the carried units are the bundled car.
    const std::string car = ReadFile(SourcePath("data/base/Prototypes/Vehicles/Civil/car.z4p"));
    Put("base/Prototypes/Vehicles/Fire Department/fmb_anim.z4p", car);
    Put("base/Prototypes/Vehicles/TEC/fgr_rb_dozer.z4p", car);
    for (const char16_t* file : {VehicleRoleTFMB::kModel, VehicleRoleTRL::kModel})
      EPrototypeManager::GetInstance()->LoadUnlisted(::Prototype::kVehicles, BLWString(file));
    // RL and FMB are the names that can be turned into a vehicle when unloading; both give the
    // bundled car.
    GetSceneLink().unitPrototypes = [](const BLWString& unit, BLWString& prototype, BLWString& second) {
      if (unit != BLWString(u"RL") && unit != BLWString(u"FMB")) return false;
      prototype = BLWString(kCar);
      second = BLWString(u"");
      return true;
    };
  }

  // With the defaults the transporter starts loaded. A smaller count of children or another first
  // name gives one that starts without a model. The mounts lie at x = 0, -300 and -500, the last
  // one 100 lower, so a slide runs backwards and then down.
  EVehicle* Transporter(int type, int children = 3, const char16_t* first = nullptr) {
    const bool boat = type == VehicleRoleTFMB::kType;
    const char16_t* names[3] = {boat ? u"FMB" : u"RL", boat ? u"FMB1" : u"RL1", boat ? u"FMB2" : u"RL2"};
    if (first != nullptr) names[0] = first;
    const VisVector_cl places[3] = {VisVector_cl(0, 0, 100), VisVector_cl(-300, 0, 100), VisVector_cl(-500, 0, 0)};
    std::vector<Child> list;
    for (int i = 0; i < children; ++i) list.push_back({names[i], kBox, places[i]});
    EVehicle* vehicle = Make(Design(type, list), VisVector_cl(2000, 2000, 0));
    EXPECT_EQ(vehicle->GetVehicleType(), type);
    return vehicle;
  }
  static VehicleRoleTransporter& Role(EVehicle* vehicle) {
    return *static_cast<VehicleRoleTransporter*>(vehicle->GetRole());
  }
  // Runs the transporter until its sequence is idle again; the steps.
  static int RunToIdle(EVehicle* vehicle, int limit = 2000) {
    // The limit ends a sequence that does not come to rest. Reaching it is no failure in itself,
    // so the callers check the state or the load afterwards.
    int steps = 0;
    while (Role(vehicle).mState != 0 && steps < limit) {
      vehicle->GetRole()->Update();
      ++steps;
    }
    return steps;
  }
  static bool Hidden(EGenericObject* object) { return object->IsFlagSet(OF_HIDDEN); }
};

TEST_F(Transporters, ThreeNamedChildrenStartLoadedWithTheModelAtMountZero) {
  for (int type : {VehicleRoleTFMB::kType, VehicleRoleTRL::kType}) {
    EVehicle* vehicle = Transporter(type);
    VehicleRoleTransporter& t = Role(vehicle);
    ASSERT_NE(t.GetModel(), nullptr) << type;
    EXPECT_TRUE(t.IsLoaded());
    EXPECT_EQ(t.mModelId, t.GetModel()->mID);
    EXPECT_FALSE(t.GetModel()->GetCommandableFlag());
    EXPECT_EQ(t.mUnitName, BLWString(type == VehicleRoleTFMB::kType ? u"FMB" : u"RL"));
    // Mount 0 lies at (0, 0, 100), straight above the origin, so a quarter turn leaves the model's
    // place as it is; the turn shows in its rotation alone.
    vehicle->SetRotation(Rz(90.0f));
    t.Update();
    Expect(t.GetModel()->mPosition, vehicle->mPosition + Rz(90.0f) * VisVector_cl(0, 0, 100));
    Expect(t.GetModel()->mRotation, Rz(90.0f));
    gScene->RemoveActor(vehicle);
  }
  // Two children, or a first child of another name: no model, empty.
  for (EVehicle* vehicle : {Transporter(VehicleRoleTFMB::kType, 2), Transporter(VehicleRoleTRL::kType, 3, u"X")}) {
    // The first of these has the right names but one mount too few, the second has three mounts
    // but the first is called X. Either condition alone leaves the transporter empty.
    EXPECT_EQ(Role(vehicle).GetModel(), nullptr);
    EXPECT_FALSE(Role(vehicle).IsLoaded());
    gScene->RemoveActor(vehicle);
  }
}

TEST_F(Transporters, UnloadingSlidesTheModelOverTheMountsOntoTheNewVehicle) {
  EVehicle* vehicle = Transporter(VehicleRoleTRL::kType);
  VehicleRoleTransporter& t = Role(vehicle);
  EVehicle* model = t.GetModel();
  ASSERT_NE(model, nullptr);
  // An unusual energy marks the load: it must show up on the new vehicle and be back on the model
  // after the loading.
  model->mEnergy = 321.0f;
  ASSERT_TRUE(t.StartLoadUnload(false, nullptr));
  // The start takes the transporter out of the player's command and makes the new vehicle at once,
  // but hidden; it appears at the end of the slide.
  EXPECT_EQ(t.mState, 3);
  EXPECT_FALSE(vehicle->GetCommandableFlag());
  EVehicle* unloaded = gScene->GetVehicle(t.mUnloadId);
  ASSERT_NE(unloaded, nullptr);
  EXPECT_TRUE(Hidden(unloaded));
  EXPECT_EQ(unloaded->mEnergy, 321.0f);
  // Behind the transporter, along its negative x axis.
  EXPECT_LT(unloaded->mPosition.x, vehicle->mPosition.x);
  bool passedFirst = false, passedSecond = false;
  VisVector_cl landed;
  for (int step = 0; step < 2000 && t.mState != 0; ++step) {
    // The state is noted before the step because the step itself changes it. The pair of old and
    // new state tells which mount the model has just reached.
    const int before = t.mState;
    vehicle->GetRole()->Update();
    // The change from 4 to 5 happens at mount 1, x = -300, and from 5 to 6 at mount 2, x = -500. A
    // step may stop a little off the mount, hence the tolerance of 12.
    if (before == 4 && t.mState == 5) passedFirst = std::fabs(model->mPosition.x - (vehicle->mPosition.x - 300)) < 12;
    // Kept at the change from 6 to 7, while the model has just come down, for the comparison with
    // the new vehicle after the loop.
    if (before == 6 && t.mState == 7) landed = model->mPosition;
    if (before == 5 && t.mState == 6) passedSecond = std::fabs(model->mPosition.x - (vehicle->mPosition.x - 500)) < 12;
  }
  EXPECT_TRUE(passedFirst);
  EXPECT_TRUE(passedSecond);
  EXPECT_EQ(t.mState, 0);
  EXPECT_FALSE(t.IsLoaded());
  // The exchange is complete when both sides have changed: the new vehicle is seen and can be
  // commanded, the model is hidden, and the transporter obeys again.
  EXPECT_FALSE(Hidden(unloaded));
  EXPECT_TRUE(unloaded->GetCommandableFlag());
  EXPECT_TRUE(Hidden(model));
  EXPECT_TRUE(vehicle->GetCommandableFlag());
  // The model came down on the new vehicle before the swap.
  EXPECT_LT(std::fabs(landed.x - unloaded->mPosition.x), 12.0f);
  // Loading takes it back.
  ASSERT_TRUE(t.StartLoadUnload(true, unloaded));
  RunToIdle(vehicle);
  EXPECT_TRUE(t.IsLoaded());
  // The vehicle taken up may be out of sight in one of three ways: flagged hidden, without an
  // entity, or with an entity whose visible bitmask is 0.
  EXPECT_TRUE(unloaded->IsFlagSet(OF_HIDDEN) || unloaded->mEntity == nullptr ||
              unloaded->mEntity->GetVisibleBitmask() == 0u);
  Expect(model->mPosition, vehicle->mPosition + VisVector_cl(0, 0, 100), 0.5f);
  EXPECT_EQ(model->mEnergy, 321.0f);
  gScene->RemoveActor(unloaded);
  gScene->RemoveActor(vehicle);
}

TEST_F(Transporters, AnAbortHalfWayThroughLoadingLeavesBothUsable) {
  for (int type : {VehicleRoleTFMB::kType, VehicleRoleTRL::kType}) {
    EVehicle* vehicle = Transporter(type);
    VehicleRoleTransporter& t = Role(vehicle);
    // Empty it first: the unload vehicle is a ready car.
    EVehicle* car = Vehicle(kCar, vehicle->mPosition - VisVector_cl(600, 0, 0));
    // Clearing the flag by hand gives an empty transporter without running an unload first. The
    // car stands 600 behind it, ready to be taken up.
    t.mLoaded = false;
    ASSERT_TRUE(t.StartLoadUnload(true, car));
    // Steps until state 5 or for 40 steps, whichever comes first. The check that follows makes
    // sure that the sequence still runs, since an abort in state 0 would do nothing and prove
    // nothing.
    for (int i = 0; i < 40 && t.mState != 5; ++i) t.Update();
    ASSERT_NE(t.mState, 0) << type;
    // The boat transporter's abort is called through its own type with the car, the other one with
    // null. Even without the pointer the car must come back into view, so the role has to know it
    // from the start of the loading.
    if (type == VehicleRoleTFMB::kType)
      static_cast<VehicleRoleTFMB&>(t).AbortUpload(car);
    else
      t.AbortUpload(nullptr);
    EXPECT_EQ(t.mState, 0);
    // An aborted loading ends as empty: the car is seen and selectable again and the model is
    // hidden. An aborted unloading ends as loaded, as the host test shows.
    EXPECT_FALSE(t.IsLoaded());
    EXPECT_FALSE(Hidden(car));
    EXPECT_TRUE(car->mSelectable);
    EXPECT_TRUE(Hidden(t.GetModel()));
    EXPECT_TRUE(vehicle->GetCommandableFlag());
    t.AbortUpload(car);  // idle: nothing
    gScene->RemoveActor(car);
    gScene->RemoveActor(vehicle);
  }
}

TEST_F(Transporters, AVehicleGoneBeforeItIsTakenUpAbortsToEmpty) {
  EVehicle* vehicle = Transporter(VehicleRoleTRL::kType);
  VehicleRoleTransporter& t = Role(vehicle);
  t.mLoaded = false;
  EVehicle* car = Vehicle(kCar, vehicle->mPosition - VisVector_cl(600, 0, 0));
  ASSERT_TRUE(t.StartLoadUnload(true, car));
  // Removed before the first step, so the role gets no call about it and has to notice the loss
  // while it runs.
  gScene->RemoveActor(car);
  // The limit is far below that of a full slide, so the sequence must give up early. Nothing was
  // taken up, and the transporter ends empty.
  RunToIdle(vehicle, 100);
  EXPECT_EQ(t.mState, 0);
  EXPECT_FALSE(t.IsLoaded());
  EXPECT_TRUE(Hidden(t.GetModel()));
  EXPECT_TRUE(vehicle->GetCommandableFlag());
  gScene->RemoveActor(vehicle);
}

TEST_F(Transporters, AHostQueuesEachStartAndAbortOnceAndAClientUnloadsWithoutAVehicle) {
  EVehicle* vehicle = Transporter(VehicleRoleTRL::kType);
  VehicleRoleTransporter& t = Role(vehicle);
  // The transporter's events among those the scene queues.
  auto queued = [] {
    // Types 39 to 46 are those of the transporter's events, and the cast is valid for these alone.
    // The pointers stay owned by the queue.
    std::vector<MPTransporterEvent*> events;
    for (auto& event : FakeGame::Queued())
      if (event->GetType() >= 39 && event->GetType() <= 46) events.push_back(static_cast<MPTransporterEvent*>(event.get()));
    return events;
  };
  // Mode 3 plays the host and mode 6, further down, a client. The role decides by it whether a
  // start or an abort is queued for the others.
  FakeGame::Mode() = 3;
  ASSERT_TRUE(t.StartLoadUnload(false, nullptr));
  ASSERT_EQ(queued().size(), 1u);
  MPTransporterEvent* start = queued()[0];
  EXPECT_EQ(start->GetType(), MPStartTRLUnloadEvent::kType);
  EXPECT_EQ(start->mTransporterId, vehicle->mID);
  EXPECT_EQ(start->mOtherId, t.mUnloadId);
  // Three steps put the abort into a running sequence. The count then goes from 1 to 2, so the
  // steps themselves queued nothing.
  for (int i = 0; i < 3; ++i) t.Update();
  t.AbortUnload();
  ASSERT_EQ(queued().size(), 2u);
  EXPECT_EQ(queued()[1]->GetType(), MPAbortTRLUnloadEvent::kType);
  EXPECT_TRUE(t.IsLoaded());
  EXPECT_TRUE(vehicle->GetCommandableFlag());
  // The record of a start carries both ids, an abort the transporter's.
  MemoryArchive stream;
  ASSERT_TRUE(start->Write(stream));
  // Made with -1 for both ids, so the id found after reading must have come from the stream.
  std::unique_ptr<MPTransporterEvent> read(MakeTransporterEvent(MPStartTRLUnloadEvent::kType, -1, -1));
  ASSERT_TRUE(read->Read(stream));
  EXPECT_EQ(read->mTransporterId, vehicle->mID);
  // One above the last type, 46: there is no event to make, and null is returned.
  EXPECT_EQ(MakeTransporterEvent(47, 1, 2), nullptr);
  // A client: the host's start event without a vehicle unloads from state 3
  // towards the fallback target and shows nothing at the swap.
  FakeGame::Mode() = 6;
  std::unique_ptr<MPTransporterEvent> event(MakeTransporterEvent(MPStartTRLUnloadEvent::kType, vehicle->mID, -1));
  // The sender decides: the same event from 1 leaves the transporter idle, and from the host it
  // starts the unload.
  event->Execute(1);  // not the host
  EXPECT_EQ(t.mState, 0);
  event->Execute(MPEvent::kHost);
  EXPECT_EQ(t.mState, 3);
  // With -1 in the event there is no vehicle to show, and the client makes none itself; the slide
  // still runs to its end and leaves the transporter empty.
  EXPECT_EQ(t.mUnloadId, -1);
  RunToIdle(vehicle);
  EXPECT_FALSE(t.IsLoaded());
  // The count is still that of the host's part, so the client queued no event of its own.
  EXPECT_EQ(queued().size(), 2u);
  FakeGame::Mode() = 0;
  gScene->RemoveActor(vehicle);
}

TEST_F(Transporters, TheModelIdGoesOnceAndOnlyInAFullUpdate) {
  EVehicle* vehicle = Transporter(VehicleRoleTRL::kType);
  VehicleRoleTransporter& t = Role(vehicle);
  // Mode 0 without a stream just asks what is waiting, and 2 is the answer while the model's id is
  // unsent. Mode 2 holds the id back and leaves it waiting; mode 1 sends it, after which the
  // answer is 0.
  EXPECT_EQ(t.WriteNetUpdate(nullptr, 0), 2);
  MemoryArchive light;
  EXPECT_EQ(t.WriteNetUpdate(&light, 2), 0);
  EXPECT_EQ(light.GetSize(), 1);  // a clear presence bit
  EXPECT_EQ(t.WriteNetUpdate(nullptr, 0), 2);
  MemoryArchive full;
  EXPECT_EQ(t.WriteNetUpdate(&full, 1), 1);
  EXPECT_EQ(t.WriteNetUpdate(nullptr, 0), 0);
  MemoryArchive again;
  EXPECT_EQ(t.WriteNetUpdate(&again, 1), 0);
  // A client's transporter takes the model by its id.
  EVehicle* client = Transporter(VehicleRoleTRL::kType, 2);
  ASSERT_TRUE(Role(client).ReadNetUpdate(&light));
  EXPECT_EQ(Role(client).GetModel(), nullptr);
  ASSERT_TRUE(Role(client).ReadNetUpdate(&full));
  EXPECT_EQ(Role(client).GetModel(), t.GetModel());
  MemoryArchive cut;
  // The presence bit announces an id, but the stream ends there, so the update must be refused.
  cut.Write(true);
  EXPECT_FALSE(Role(client).ReadNetUpdate(&cut));
  gScene->RemoveActor(client);
  gScene->RemoveActor(vehicle);
}

TEST_F(Transporters, ASaveInTheMiddleOfASlideGoesOnToTheSameEnd) {
  EVehicle* vehicle = Transporter(VehicleRoleTRL::kType);
  VehicleRoleTransporter& t = Role(vehicle);
  ASSERT_TRUE(t.StartLoadUnload(false, nullptr));
  // Thirty steps bring the unload into the slide, past its starting state 3, so the block has to
  // carry a sequence under way.
  for (int i = 0; i < 30; ++i) t.Update();
  ASSERT_GE(t.mState, 4);
  MemoryArchive stream;
  stream.SetVersion(EScene::kSaveStreamVersion);
  ASSERT_TRUE(t.SerializeTo(stream));
  const int bits = stream.GetSize();
  const int32_t modelId = t.mModelId;
  const int32_t state = t.mState;
  // Read into the same transporter, as a load of the save does.
  ASSERT_TRUE(t.SerializeFrom(stream));
  EXPECT_EQ(t.mModelId, modelId);
  EXPECT_EQ(t.mState, state);
  // The state read back must be complete enough for the sequence to go on from it and still
  // exchange the model for the vehicle.
  RunToIdle(vehicle);
  EXPECT_FALSE(t.IsLoaded());
  EVehicle* unloaded = gScene->GetVehicle(t.mUnloadId);
  ASSERT_NE(unloaded, nullptr);
  EXPECT_FALSE(Hidden(unloaded));
  // Cut blocks fail.
  MemoryArchive whole;
  whole.SetVersion(EScene::kSaveStreamVersion);
  ASSERT_TRUE(t.SerializeTo(whole));
  // The size is in bits, so it is rounded up to bytes with one to spare: 9 bits give 16 / 8 = 2,
  // plus 1.
  std::vector<uint8_t> bytes(size_t(whole.GetSize() + 7) / 8 + 1);
  whole.GetData(bytes.data());
  // Steps of 17 bits, two bytes and one bit, so the cuts fall at changing places within a byte: 0,
  // 17, 34 and so on.
  for (int cut = 0; cut < bits; cut += 17) {
    MemoryArchive part;
    part.SetVersion(EScene::kSaveStreamVersion);
    part.SetData(bytes.data(), cut);
    EXPECT_FALSE(t.SerializeFrom(part)) << cut;
  }
  gScene->RemoveActor(unloaded);
  gScene->RemoveActor(vehicle);
}

TEST_F(Transporters, ASavedModelIdOfAnotherVehicleLeavesNoModel) {
  EVehicle* vehicle = Transporter(VehicleRoleTRL::kType);
  VehicleRoleTransporter& t = Role(vehicle);
  EVehicle* stranger = Vehicle(kCar, VisVector_cl(0, 5000, 0));
  // The id of an ordinary car is put in place of the model's, and the block is written with it.
  t.mModelId = stranger->mID;
  MemoryArchive stream;
  stream.SetVersion(EScene::kSaveStreamVersion);
  ASSERT_TRUE(t.SerializeTo(stream));
  EVehicle* other = Transporter(VehicleRoleTRL::kType, 2);
  // The read as a whole succeeds. Just the model is refused: the id goes back to -1, a message
  // says why, and the car is not attached to the transporter.
  ASSERT_TRUE(other->GetRole()->SerializeFrom(stream));
  EXPECT_EQ(Role(other).GetModel(), nullptr);
  EXPECT_EQ(Role(other).mModelId, -1);
  EXPECT_NE(console.All().find("is not a transport model"), std::string::npos);
  EXPECT_EQ(stranger->mContainerID, 0);
  gScene->RemoveActor(other);
  gScene->RemoveActor(stranger);
  gScene->RemoveActor(vehicle);
}

TEST_F(Transporters, TheBoatTransportersLandingStagesAndItsFacing) {
  EVehicle* vehicle = Transporter(VehicleRoleTFMB::kType);
  auto& t = static_cast<VehicleRoleTFMB&>(Role(vehicle));
  EXPECT_FALSE(t.CanUnload());
  struct Case {
    int kind;
    bool active;
    float radius;
    bool stage;
  };
  // The point lies 300 from the transporter. The first two cases fail by kind and by being
  // inactive; the last two show that a radius of exactly 300 still reaches it and 299 does not.
  for (const Case& c : {Case{WaitingPoint::kFmbLandingStage, true, 500.0f, false},
                        Case{WaitingPoint::kTfmbLandingStage, false, 500.0f, false},
                        Case{WaitingPoint::kTfmbLandingStage, true, 300.0f, true},
                        Case{WaitingPoint::kTfmbLandingStage, true, 299.0f, false}}) {
    auto* point = new WaitingPoint(vehicle->mPosition + VisVector_cl(300, 0, 0), c.radius);
    point->mKind = c.kind;
    point->SetActive(c.active);
    gScene->AddActor(point, false);
    EXPECT_EQ(t.GetLandingStage() == point, c.stage) << c.kind << " " << c.active << " " << c.radius;
    gScene->RemoveActor(point);
  }
  // A stage whose direction points the transporter's way: no unload, no
  // message, the actions cleared.
  auto* stage = new WaitingPoint(vehicle->mPosition + VisVector_cl(300, 0, 0), 400.0f);
  stage->mKind = WaitingPoint::kTfmbLandingStage;
  stage->SetActive(true);
  gScene->AddActor(stage, false);
  // The stage is in reach, 300 within a radius of 400, so the refusal that follows is owed to its
  // direction.
  ASSERT_TRUE(t.CanUnload());
  // This is the length of the whole console text; the same length afterwards shows that nothing
  // was printed.
  const size_t lines = console.All().size();
  EXPECT_FALSE(t.StartLoadUnload(false, nullptr, stage->mID));
  EXPECT_EQ(t.mState, 0);
  EXPECT_EQ(console.All().size(), lines);
  gScene->RemoveActor(stage);
  gScene->RemoveActor(vehicle);
}

// An unload without a named unload point (the scripts' default of -1) goes
// to the stage the transporter stands at.
TEST_F(Transporters, AnUnloadWithoutAPointUsesTheStageTheBoatTransporterStandsAt) {
  EVehicle* vehicle = Transporter(VehicleRoleTFMB::kType);
  auto& t = static_cast<VehicleRoleTFMB&>(Role(vehicle));
  auto* stage = new WaitingPoint(vehicle->mPosition + VisVector_cl(-300, 0, 0), 400.0f);
  stage->mKind = WaitingPoint::kTfmbLandingStage;
  stage->SetActive(true);
  // This direction runs along the negative x axis, against the transporter's own, and the unload
  // is accepted, unlike at the stage of the test before.
  stage->SetDirection(VisVector_cl(-1, 0, 0));
  gScene->AddActor(stage, false);
  ASSERT_TRUE(t.CanUnload());
  // The third argument is left out, so the role has to find the stage by the transporter's place.
  ASSERT_TRUE(t.StartLoadUnload(false, nullptr));
  EXPECT_EQ(t.mState, 3);
  EXPECT_NE(gScene->GetVehicle(t.mUnloadId), nullptr) << "the boat is made at the stage";
  RunToIdle(vehicle);
  EXPECT_FALSE(t.IsLoaded());
  gScene->RemoveActor(stage);
  gScene->RemoveActor(vehicle);
}

}  // namespace
