// Trains: coupling and uncoupling waggons, the running sounds only with
// waggons, the waggons following at their offsets (an only one held back
// where it collides), and the brake of a train whose waggon burns, within
// half a second and with the brake's sound (the sound player on OpenAL's
// null device).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "audio/ahelper.h"
#include "audio/asample.h"
#include "audio/asampleslot.h"
#include "audio/audio.h"
#include "tests/units/vehiclefixture.h"
#include "tests/world/simrouter.h"
#include "world/epath.h"
#include "world/escene.h"

namespace {

constexpr const char16_t* kLocomotive = u"mod:Prototypes/Vehicles/Train/locomotive.z4p";
constexpr const char16_t* kWaggon = u"mod:Prototypes/Vehicles/Train/waggon.z4p";

class Trains : public VehicleFixture {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 0);
    VehicleFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    ASSERT_TRUE(Audio::InitializeLoopback(22050));
  }
  void TearDown() override {
    DestroyAudio();
    VehicleFixture::TearDown();
  }

  // A locomotive on a straight railway east, with the waggons behind it.
  EVehicle* Train(int waggons) {
    EPath* rail = gScene->CreatePath();
    for (int i = 0; i < 5; ++i) rail->mPoints.AddPoint(VisVector_cl(-2000.0f + 2000.0f * float(i), 0.0f, 0.0f));
    rail->mPathType = PATH_FORWARD;
    rail->UpdateLanes();
    EVehicle* loco = Vehicle(kLocomotive, VisVector_cl(0, 0, 0));
    for (int i = 0; i < waggons; ++i)
      loco->AddTrainWaggon(Vehicle(kWaggon, VisVector_cl(-1420.0f * float(i + 1), 0.0f, 0.0f)));
    loco->SetObjectPath(rail, true, 0.0f, false);
    return loco;
  }

  static void Steps(EVehicle* loco, int count) {
    for (int i = 0; i < count; ++i) loco->UpdateStep();
  }

  // The file (without its folder) the handle plays, or "" when it plays none.
  static std::string Playing(int handle) {
    AHelper* sounds = AHelper::GetExisting();
    if (handle <= 0 || sounds == nullptr || !sounds->IsSamplePlaying(handle)) return std::string();
    const ASampleSlot* slot = sounds->GetSlot(sounds->GetChannel(handle));
    if (slot == nullptr || slot->GetSample() == nullptr) return std::string();
    const std::string file = slot->GetSample()->GetFileName().ToNarrow().Text();
    return file.substr(file.find_last_of("/\\:") + 1);
  }
};

TEST_F(Trains, WaggonsCoupleOnceForEveryCallAndUncoupleOneAtATime) {
  EVehicle* loco = Vehicle(kLocomotive, VisVector_cl(0, 0, 0));
  EVehicle* waggon = Vehicle(kWaggon, VisVector_cl(-1420, 0, 0));
  EXPECT_FALSE(loco->AddTrainWaggon(nullptr));
  EXPECT_TRUE(loco->AddTrainWaggon(waggon));
  EXPECT_TRUE(loco->AddTrainWaggon(waggon));
  EXPECT_EQ(loco->mNumWaggons, 2);
  EXPECT_EQ(waggon->GetContainerObject(), loco);
  EXPECT_TRUE(loco->RemoveTrainWaggon(waggon));
  EXPECT_EQ(loco->mNumWaggons, 1);
  EXPECT_TRUE(loco->RemoveTrainWaggon(waggon));
  EXPECT_EQ(loco->mNumWaggons, 0);
  EXPECT_EQ(waggon->GetContainerObject(), nullptr);
  EXPECT_FALSE(loco->RemoveTrainWaggon(waggon)) << "no longer coupled";
  EXPECT_FALSE(loco->RemoveTrainWaggon(nullptr));
}

TEST_F(Trains, OnlyALocomotiveWithWaggonsSoundsAsItDrives) {
  EVehicle* alone = Train(0);
  Steps(alone, 5);
  EXPECT_TRUE(alone->mMoving);
  EXPECT_EQ(alone->mTrainSound, -1);
  EVehicle* pulling = Train(2);
  Steps(pulling, 5);
  EXPECT_TRUE(pulling->mMoving);
  EXPECT_EQ(Playing(pulling->mTrainSound), "Train06.wav");
}

TEST_F(Trains, WaggonsFollowTheLocomotiveAtTheirOffsets) {
  for (const int waggons : {1, 2}) {
    SCOPED_TRACE(waggons);
    EVehicle* loco = Train(waggons);
    Steps(loco, 20);
    ASSERT_GT(loco->mPosition.x, 0.0f);
    for (auto* n = loco->mWaggons.GetHead(); n != nullptr; n = n->next) {
      auto* waggon = static_cast<EVehicle*>(gScene->GetActor(n->value.mId));
      ASSERT_NE(waggon, nullptr);
      EXPECT_TRUE(waggon->mMoving);
      // Behind the locomotive on the straight track: several waggons at
      // their coupled offsets, an only one hitched at twice its offset
      // shortened by half the locomotive's length.
      const float half = 0.5f * (loco->mBox.m_vMax.x - loco->mBox.m_vMin.x);
      const float gap = waggons == 1 ? 2.0f * (-n->value.mOffset.x - half) : -n->value.mOffset.x;
      EXPECT_NEAR(waggon->mPosition.y, loco->mPosition.y, 1.0f);
      EXPECT_NEAR(loco->mPosition.x - waggon->mPosition.x, gap, 2.0f);
    }
    gScene->RemoveActor(loco);
  }
}

TEST_F(Trains, AnOnlyWaggonThatCollidesWithNoFreeSpotNearStaysWhereItIs) {
  struct Router {
    Router() { InstallSimRouter(); }
    ~Router() { RemoveSimRouter(); }
  } router;
  EVehicle* loco = Train(1);
  auto* waggon = static_cast<EVehicle*>(gScene->GetActor(loco->mWaggons.GetHead()->value.mId));
  ASSERT_NE(waggon, nullptr);
  const VisVector_cl start = waggon->mPosition;
  // A box across the waggon's middle: no place within 50 clears it.
  EGenericObject* box = Prop(u"mod:Prototypes/Objects/Misc/box.z4p", start);
  ASSERT_NE(box, nullptr);
  for (EGenericObject* object : {static_cast<EGenericObject*>(loco), static_cast<EGenericObject*>(waggon), box})
    ERouteFinder::GetInstance()->UpdateObject(object);
  Steps(loco, 10);
  EXPECT_GT(loco->mPosition.x, 0.0f);
  EXPECT_EQ(waggon->mPosition, start);
  EXPECT_FALSE(waggon->mMoving);
  // Without the box it follows again.
  gScene->RemoveActor(box);
  Steps(loco, 1);
  EXPECT_GT(waggon->mPosition.x, start.x);
  EXPECT_TRUE(waggon->mMoving);
}

TEST_F(Trains, ABurningWaggonBrakesTheTrainWithinHalfASecondWithTheBrakesSound) {
  for (const int waggons : {1, 2}) {
    SCOPED_TRACE(waggons);
    EVehicle* loco = Train(waggons);
    Steps(loco, 5);
    ASSERT_GT(loco->mPathSpeed, 0.0f);
    const int running = loco->mTrainSound;
    ASSERT_FALSE(Playing(running).empty());
    auto* last = static_cast<EVehicle*>(gScene->GetActor(loco->mWaggons.GetTail()->value.mId));
    ASSERT_NE(last, nullptr);
    last->Damage(last->mEnergy);  // out of service: it smokes and burns
    ASSERT_TRUE(last->IsBurning());
    Steps(loco, 10);  // half a second
    EXPECT_TRUE(loco->mTrainBraking);
    EXPECT_EQ(loco->mPathSpeed, 0.0f);
    EXPECT_EQ(Playing(running), "") << "the running sound stopped";
    EXPECT_EQ(Playing(loco->mTrainSound), "Train05.wav");
    const VisVector_cl stopped = loco->mPosition;
    Steps(loco, 20);
    EXPECT_EQ(loco->mPosition, stopped);
  }
}

}  // namespace
