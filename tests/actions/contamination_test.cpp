// The contamination sources: the persons exposed within the range and no
// farther, those in a vehicle, carried or already contaminated spared, the
// source riding 50 above its parent, its effect off while it or the parent is
// carried, the end when the parent is gone, the vehicle's gas cloud, and the
// shared block with its refusals.
#include <gtest/gtest.h>

#include <limits>

#include "actions/actioncallback.h"
#include "actions/eactioncontaminationbyobject.h"
#include "actions/eactioncontaminationbyvehicle.h"
#include "actions/eactionlist.h"
#include "baselib/streams/memoryarchive.h"
#include "router/eroutefinder.h"
#include "tests/support/recordingconsole.h"
#include "tests/units/superstructurefixture.h"
#include "tests/world/simrouter.h"
#include "units/eperson.h"
#include "units/vehiclerolerl.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace contamination_test {

class Contamination : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    // A fatal failure in the base set-up returns only from that function, so it is checked here
    // before a mission is started on a half-built fixture.
    if (HasFatalFailure()) return;
    RunMission();
    InstallSimRouter();
  }
  void TearDown() override {
    // The router and the game mode are put back before the base fixture takes down its scene, so
    // the next test does not start with them.
    RemoveSimRouter();
    FakeGame::Mode() = -1;
    SuperstructureFixture::TearDown();
  }
  // A person without resistance to the kind, known to the route finder.
  EPerson* Exposed(const VisVector_cl& at, int kind) {
    EPerson* person = Person(kCivilian, at);
    // The resistances to the kinds lie one after another from the first contamination reason on,
    // so the kind is used as an offset. Zero leaves the random draw as the one thing that can
    // spare the person.
    person->mResistance[INJUREREASON_CONTAM_ATOM + kind] = 0.0f;
    if (ERouteFinder* router = ERouteFinder::GetInstance()) router->AddObject(person);
    return person;
  }
  // A few steps: a draw of exactly zero spares a person without resistance once.
  static void Steps(EGenericObject* owner, int count = 4) {
    // Updates the whole list, so an action that ends is taken out as it would be in the game.
    for (int i = 0; i < count; ++i) owner->GetActionList()->Update();
  }
};

TEST_F(Contamination, TheSourceExposesThePersonsWithinItsRangeOnly) {
  EGenericObject* source = Crate(VisVector_cl(0, 0, 0), false);
  const int kind = CONTAMINATION_CHEMICAL;
  EPerson* inside = Exposed(source->mPosition + VisVector_cl(150, 0, 0), kind);
  // This person and the next are moved to their exact places further down, once they exist.
  EPerson* atRange = Exposed(source->mPosition + VisVector_cl(0, 0, 0), kind);
  EPerson* beyond = Exposed(source->mPosition + VisVector_cl(0, 0, 0), kind);
  EPerson* outside = Exposed(source->mPosition + VisVector_cl(250, 0, 0), kind);
  // The distance is sqrt(190 * 190 * 2), about 268.7, although each coordinate alone is below 200.
  EPerson* corner = Exposed(source->mPosition + VisVector_cl(190, 190, 0), kind);  // in the square, not the circle
  EPerson* riding = Exposed(source->mPosition + VisVector_cl(0, 100, 0), kind);
  // The id alone marks the person as riding; no vehicle with it is created. Without it the person
  // would be exposed at a distance of 100, and the same goes for the carried one.
  riding->mEnteredCarID = 4242;
  EPerson* carried = Exposed(source->mPosition + VisVector_cl(0, -100, 0), kind);
  carried->mCarrierID = 4343;
  // Exactly at the range (in space, from the source's point) and just beyond it.
  atRange->SetPosition(source->mPosition + VisVector_cl(-120, -160, 0));
  beyond->SetPosition(source->mPosition + VisVector_cl(-120.5f, 160, 0));
  ASSERT_FLOAT_EQ((atRange->mPosition - source->mPosition).GetLength(), 200.0f);
  if (ERouteFinder* router = ERouteFinder::GetInstance()) {
    // The route finder was told the old places when the persons were added, so it is told about
    // the move as well.
    router->UpdateObject(atRange);
    router->UpdateObject(beyond);
  }
  // Without a parent the source stays where it stands, and the callback below reports the parent's
  // id as -1.
  auto* action = source->PushActionContaminationByObject(ACTION_NEWLIST, nullptr, kind, 200.0f);
  ASSERT_NE(action, nullptr);
  Steps(source);
  EXPECT_TRUE(inside->IsContaminatedWith(kind));
  EXPECT_TRUE(atRange->IsContaminatedWith(kind)) << "exactly at the range";
  EXPECT_FALSE(beyond->IsContaminated()) << "half a unit beyond it";
  EXPECT_FALSE(outside->IsContaminated());
  EXPECT_FALSE(corner->IsContaminated());
  EXPECT_FALSE(riding->IsContaminated()) << "in a vehicle";
  EXPECT_FALSE(carried->IsContaminated()) << "carried";
  EXPECT_TRUE(action->mEffectOn);
  ActionCallback info;
  action->GetInfo(&info);
  EXPECT_EQ(info.Parameters[0].iValue, -1);
  EXPECT_EQ(info.Parameters[1].iValue, kind);
  EXPECT_FLOAT_EQ(info.Parameters[2].fValue, 200.0f);
  EXPECT_EQ(info.Parameters[3].iValue, 1);
  // An already contaminated person is not exposed to another kind.
  EXPECT_FALSE(inside->IsContaminatedWith(0));
  auto* other = source->PushActionContaminationByObject(ACTION_NEWLIST, nullptr, 0, 200.0f);
  ASSERT_NE(other, nullptr);
  Steps(source);
  EXPECT_FALSE(inside->IsContaminatedWith(0));
}

TEST_F(Contamination, ACarriedSourceOrParentStopsTheEffectAndAGoneParentEndsTheAction) {
  EGenericObject* parent = Crate(VisVector_cl(0, 0, 0), false);
  EGenericObject* source = Crate(VisVector_cl(500, 0, 0), false);
  // 80 from the parent but 420 from the source's own starting place, which is outside the range of
  // 200. The person can be exposed only after the source has moved to its parent.
  EPerson* person = Exposed(parent->mPosition + VisVector_cl(80, 0, 0), 0);
  auto* action = source->PushActionContaminationByObject(ACTION_NEWLIST, parent, 0, 200.0f);
  ASSERT_NE(action, nullptr);
  // A carried parent stops the exposure but not the following: the position checks below hold
  // while the effect is off.
  parent->mCarrierID = 999;
  Steps(source);
  EXPECT_FALSE(action->mEffectOn);
  EXPECT_FALSE(person->IsContaminated()) << "nobody is exposed while the parent is carried";
  EXPECT_NEAR(source->mPosition.x, parent->mPosition.x, 0.01f) << "it follows the parent";
  EXPECT_NEAR(source->mPosition.z, parent->mPosition.z + EActionContaminationByObject::kAbove, 0.01f);
  parent->mCarrierID = -1;
  Steps(source);
  EXPECT_TRUE(action->mEffectOn);
  EXPECT_TRUE(person->IsContaminated());
  source->mCarrierID = 998;
  // One step is enough here, as the flag does not depend on a random draw.
  Steps(source, 1);
  EXPECT_FALSE(action->mEffectOn);
  // The source is set free first, so that the missing parent is the one thing left that can end
  // the action.
  source->mCarrierID = -1;
  gScene->RemoveActor(parent);
  EXPECT_EQ(source->GetActionList()->Update(), UPDATE_DONE_FINAL);
}

// Init() is called directly, to see its answer without a list. The kinds 0 to 2 are accepted, and
// the range must be a finite number.
TEST_F(Contamination, OnlyPlainObjectsAndKnownKindsMakeASource) {
  EGenericObject* source = Crate(VisVector_cl(0, 0, 0), false);
  EPerson* person = Person(kCivilian, VisVector_cl(300, 0, 0));
  EActionContaminationByObject action;
  EXPECT_FALSE(action.Init(source, nullptr, 3, 100.0f));
  EXPECT_FALSE(action.Init(source, nullptr, -1, 100.0f));
  EXPECT_FALSE(action.Init(source, nullptr, 0, std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(action.Init(source, person, 0, 100.0f)) << "a person is no parent";
  EActionContaminationByObject onPerson;
  EXPECT_FALSE(onPerson.Init(person, nullptr, 0, 100.0f));
  // The same object that was refused several times now takes valid values, so a refusal leaves it
  // usable.
  EXPECT_TRUE(action.Init(source, nullptr, 2, 100.0f));
}

TEST_F(Contamination, TheGasCloudFollowsItsVehicleAndResistsNothingWhileTheVehicleIsCarried) {
  EVehicle* vehicle = Make(Design(VehicleRoleRL::kType, {}), VisVector_cl(0, 0, 0));
  EGenericObject* cloud = Crate(VisVector_cl(900, 0, 0), false);
  // Within 300 of the vehicle but more than 900 from where the cloud starts, so an exposure proves
  // that the cloud moved.
  EPerson* person = Exposed(vehicle->mPosition + VisVector_cl(0, 150, 0), 0);
  auto* action = cloud->PushActionContaminationByVehicle(ACTION_NEWLIST, vehicle, 0, 300.0f);
  ASSERT_NE(action, nullptr);
  vehicle->mCarrierID = 77;
  Steps(cloud);
  EXPECT_FALSE(action->mEffectOn);
  EXPECT_FALSE(person->IsContaminated());
  EXPECT_NEAR(cloud->mPosition.x, vehicle->mPosition.x, 0.01f);
  vehicle->mCarrierID = -1;
  Steps(cloud);
  EXPECT_TRUE(action->mEffectOn);
  EXPECT_TRUE(person->IsContaminated());
  gScene->RemoveActor(vehicle);
  // The vehicle is gone from the scene, and the next update must notice that and end the action
  // without using the old pointer.
  EXPECT_EQ(cloud->GetActionList()->Update(), UPDATE_DONE_FINAL);
}

TEST_F(Contamination, TheBlockRoundTripsAndRefusesAKindOrRangeOutOfBounds) {
  EGenericObject* source = Crate(VisVector_cl(0, 0, 0), false);
  EActionContaminationByObject action;
  ASSERT_TRUE(action.Init(source, nullptr, 1, 300.0f));
  // Set by hand, since no parent was given. The id belongs to no object here and must still come
  // back unchanged.
  action.mParentId = 17;
  action.mEffectOn = true;
  MemoryArchive out;
  out.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(action.SerializeTo(out));
  // A marker behind the block: it is read correctly only if SerializeFrom() takes exactly as many
  // bits as SerializeTo() wrote.
  out.Write(static_cast<int>(0x5a5a5a5a));
  MemoryArchive in(*out.GetStream());
  in.SetVersion(int(EScene::kSaveStreamVersion));
  EActionContaminationByObject read;
  ASSERT_TRUE(read.SerializeFrom(in));
  EXPECT_EQ(read.mParentId, 17);
  EXPECT_EQ(read.mKind, 1);
  EXPECT_FLOAT_EQ(read.mRange, 300.0f);
  EXPECT_TRUE(read.mEffectOn);
  int after = 0;
  in.Read(after);
  EXPECT_EQ(after, 0x5a5a5a5a);
  struct Bad {
    const char* what;
    int kind;
    float range;
  };
  const Bad bad[] = {{"kind 3", 3, 100.0f},
                     {"kind -1", -1, 100.0f},
                     {"negative range", 1, -5.0f},
                     {"huge range", 1, 1.0e6f},
                     {"range no number", 1, std::numeric_limits<float>::quiet_NaN()}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    // The members are written past Init(), which would refuse these kinds. Writing the block does
    // not check them, so the refusal tested here is the reader's.
    action.mKind = b.kind;
    action.mRange = b.range;
    MemoryArchive block;
    block.SetVersion(int(EScene::kSaveStreamVersion));
    ASSERT_TRUE(action.SerializeTo(block));
    MemoryArchive blockIn(*block.GetStream());
    blockIn.SetVersion(int(EScene::kSaveStreamVersion));
    // A new console for each case, created after the block was written, so the message found comes
    // from this read.
    RecordingConsole console;
    EActionContaminationByObject refused;
    EXPECT_FALSE(refused.SerializeFrom(blockIn));
    // After a refusal the parent's id is still the default -1, although the block held 17.
    EXPECT_EQ(refused.mParentId, -1);
    EXPECT_TRUE(console.Mentions("?")) << console.All();
  }
}

}  // namespace contamination_test
