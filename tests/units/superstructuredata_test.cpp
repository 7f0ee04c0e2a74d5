// The bundled vehicles with superstructures: each makes its type's
// controller, and the controllers that build parts find every child.
#include <gtest/gtest.h>

#include <string>

#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/superstructurefixture.h"
#include "world/eprototypemanager.h"
#include "engine/scene/visbaseentity.h"
#include "units/vehiclerolebkf.h"
#include "units/vehicleroleblf.h"
#include "units/vehicleroledlk.h"
#include "units/vehiclerolegtf.h"
#include "units/vehicleroleheli.h"
#include "units/vehiclerolerw.h"
#include "units/vehicleroletransevac.h"

namespace {

// Adds nothing to its base but a suite name of its own. The inherited SetUp has already started a
// mission, so each test can place vehicles in gScene at once.
class SuperstructureData : public SuperstructureFixture {};

TEST_F(SuperstructureData, EveryBundledVehicleMakesItsController) {
  // Each row pairs a bundled prototype file with the type number that both the vehicle and its
  // controller must report.
  struct Case {
    const char16_t* file;
    int type;
  } const cases[] = {
      {u"mod:Prototypes/Vehicles/Fire Department/tlf.z4p", 8},
      {u"mod:Prototypes/Vehicles/Fire Department/lpf.z4p", 11},
      {u"mod:Prototypes/Vehicles/Fire Department/lf.z4p", 9},
      {u"mod:Prototypes/Vehicles/Fire Department/dlk.z4p", 6},
      {u"mod:Prototypes/Vehicles/Fire Department/gtf.z4p", 200},
      {u"mod:Prototypes/Vehicles/Fire Department/rw.z4p", 7},
      {u"mod:Prototypes/Vehicles/Fire Department/dekonp.z4p", 5},
      {u"mod:Prototypes/Vehicles/Police/waw.z4p", 18},
      {u"mod:Prototypes/Vehicles/Ambulance/transevac.z4p", 400},
      {u"mod:Prototypes/Vehicles/THW/bkf.z4p", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BLWString(c.file).ToNarrow().c_str());
    EVehicle* vehicle = Vehicle(c.file, VisVector_cl(0, 0, 0));
    // A missing vehicle or controller ends the whole test, since the lines below dereference it. A
    // wrong number only marks its row as failed and the loop goes on.
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->GetVehicleType(), c.type);
    ASSERT_NE(vehicle->GetRole(), nullptr);
    EXPECT_EQ(vehicle->GetRole()->mType, c.type);
  }
  // Asked once after the loop, so it covers all ten vehicles but lies outside the trace that names
  // a file.
  EXPECT_FALSE(console.Mentions("has no child"));
}

TEST_F(SuperstructureData, TheLadderAndTheCraneFindAllTheirParts) {
  // The cast is unchecked: it relies on this file making the ladder's controller, as the test
  // above establishes by type number.
  auto& ladder = *static_cast<VehicleRoleDLK*>(
      Vehicle(u"mod:Prototypes/Vehicles/Fire Department/dlk.z4p", VisVector_cl(0, 0, 0))->GetRole());
  for (int part = 0; part < VehicleRoleDLK::kPartCount; ++part) EXPECT_NE(ladder.GetPart(part), nullptr) << part;
  EXPECT_FLOAT_EQ(ladder.GetLength(0), 420.0f);
  auto& crane =
      *static_cast<VehicleRoleBKF*>(Vehicle(u"mod:Prototypes/Vehicles/THW/bkf.z4p", VisVector_cl(0, 0, 0))->GetRole());
  for (int part = 0; part < VehicleRoleBKF::kPartCount; ++part) EXPECT_NE(crane.GetPart(part), nullptr) << part;
  // These figures come from the bundled crane, so a change to its data has to be matched here.
  // Reach and extension differ by 420 (652 - 232).
  EXPECT_FLOAT_EQ(crane.GetMaxExtension(), 232.0f);
  EXPECT_FLOAT_EQ(crane.GetMaxReach(), 652.0f);
  Expect(crane.mHookOffset, VisVector_cl(380, 0, -60));
}

// The bundled helicopters fall as a rigid body once destroyed, and the
// pontoon vehicle's work boat once released; neither is one before.
TEST_F(SuperstructureData, TheWreckAndTheReleasedBoatAreBodiesOfThePhysics) {
  for (const char16_t* file : {u"mod:Prototypes/Vehicles/Ambulance/rescueheli.z4p",
                               u"mod:Prototypes/Vehicles/Police/heli.z4p", u"mod:Prototypes/Vehicles/Civil/tvheli.z4p",
                               u"mod:Prototypes/Vehicles/TEC/bh.z4p"}) {
    SCOPED_TRACE(BLWString(file).ToNarrow().c_str());
    EVehicle* heli = Vehicle(file, VisVector_cl(0, 0, 500));
    ASSERT_NE(heli, nullptr);
    // No type number is compared for the helicopters, so a dynamic_cast proves the controller's
    // class instead.
    ASSERT_NE(dynamic_cast<VehicleRoleHeli*>(heli->GetRole()), nullptr);
    EXPECT_EQ(heli->GetRigidBody(), nullptr) << "a flying helicopter is no body";
    // Called directly on the controller, without any damage first. The body was null just before,
    // so the one found afterwards stems from this call.
    heli->GetRole()->OnDestroyed();
    EXPECT_EQ(heli->mPlacement, PLACEMENT_PHYSICS);
    EXPECT_NE(heli->GetRigidBody(), nullptr) << "the wreck falls";
    // The next helicopter is placed at the same spot, so the wreck is taken out of the scene
    // first.
    gScene->RemoveActor(heli);
  }
  EVehicle* truck = Vehicle(u"mod:Prototypes/Vehicles/TEC/blf.z4p", VisVector_cl(0, 0, 0));
  auto& blf = *static_cast<VehicleRoleBLF*>(truck->GetRole());
  ASSERT_NE(blf.GetBoat(), nullptr);
  EXPECT_EQ(blf.GetBoat()->GetRigidBody(), nullptr);
  EGenericObject* boat = blf.ReleaseBoat();
  ASSERT_NE(boat, nullptr);
  EXPECT_NE(boat->GetRigidBody(), nullptr);
}

// The pontoon vehicle's rope hangs from the crane's bone as its sequence
// moves it: "out" brings the crane down from 60 degrees up to its rest,
// 110 beyond the bone at (-480, 0, 300).
TEST_F(SuperstructureData, TheCraneTipFollowsTheCranesSequence) {
  EVehicle* truck = Vehicle(u"mod:Prototypes/Vehicles/TEC/blf.z4p", VisVector_cl(0, 0, 0));
  auto& blf = *static_cast<VehicleRoleBLF*>(truck->GetRole());
  ASSERT_NE(truck->mEntity, nullptr);
  blf.SetRopeTarget(100.0f);
  blf.Update();
  // At rest the tip lies straight out along negative x: -480 - 110 = -590, at the bone's own
  // height of 300.
  Expect(blf.mCraneTip, VisVector_cl(-590, 0, 300), 0.05f);
  truck->SetAnimation(BLString("out"), true, true, false);
  // A time step of zero poses the bones at the start of the sequence without advancing it. Update
  // has to follow, because mCraneTip is compared only after the controller has read the new pose.
  truck->mEntity->HandleAnimations(0.0f);
  blf.Update();
  // At 60 degrees the 110 splits into 110 * cos 60 = 55 along x and 110 * sin 60 = 95.26 upwards,
  // which gives (-535, 0, 395.26).
  Expect(blf.mCraneTip, VisVector_cl(-480.0f - 55.0f, 0, 300.0f + 110.0f * 0.8660254f), 0.05f);
  truck->mEntity->HandleAnimations(1.0f);
  blf.Update();
  Expect(blf.mCraneTip, VisVector_cl(-590, 0, 300), 0.05f);
}

TEST_F(SuperstructureData, TheConnectorsTheMastAndTheTurbineAreThere) {
  // The three vehicles stay in the scene together, so they stand 2000 apart.
  auto& gtf = *static_cast<VehicleRoleGTF*>(
      Vehicle(u"mod:Prototypes/Vehicles/Fire Department/gtf.z4p", VisVector_cl(0, 0, 0))->GetRole());
  auto& rw = *static_cast<VehicleRoleRW*>(
      Vehicle(u"mod:Prototypes/Vehicles/Fire Department/rw.z4p", VisVector_cl(2000, 0, 0))->GetRole());
  auto& evac = *static_cast<VehicleRoleTransEvac*>(
      Vehicle(u"mod:Prototypes/Vehicles/Ambulance/transevac.z4p", VisVector_cl(4000, 0, 0))->GetRole());
  EXPECT_EQ(gtf.GetNumFreeConnectors(), 4);
  EXPECT_NE(rw.GetMast(), nullptr);
  EXPECT_NE(evac.GetTurbine(), nullptr);
}

// The vehicle fuzzers' seeds of the superstructure kinds: the byte that picks
// the prototype, then a whole save block or network record.
std::string SuperstructureSeedBlock(const std::string& folder, const std::string& name) {
  const std::string bytes = ReadFile(SourcePath("tests/units/fuzz/" + folder + "/" + name));
  // substr(1) on an empty string would throw, so an empty read is handed back as it is and the
  // caller's ASSERT_FALSE reports it.
  return bytes.empty() ? bytes : bytes.substr(1);
}

// The name serves twice: as the stem of the seed files and, after "fuzz", in the prototype's file
// name.
struct SeedKind {
  const char* name;
  int32_t type;
};
const SeedKind kSeedKinds[] = {{"bkf", 1},  {"dekonp", 5}, {"dlk", 6},  {"rw", 7},   {"tlf", 8},        {"lf", 9},
                               {"flb", 10}, {"lpf", 11},   {"waw", 18}, {"gtf", 200}, {"transevac", 400}};

Prototype* FuzzPrototype(const SeedKind& kind) {
  Prototype* prototype = EPrototypeManager::GetInstance()->NewPrototype(
      Prototype::kVehicles, BLWString(u"Fuzz"), BLWString((std::string("fuzz") + kind.name + ".z4p").c_str()));
  // The type is set before any vehicle is built from the prototype, as the vehicle's controller
  // depends on it. The downcast holds because kVehicles was asked for. A null prototype is passed
  // on for the caller to assert.
  if (prototype != nullptr) static_cast<PrototypeVehicle*>(prototype)->mTaskType = kind.type;
  return prototype;
}

TEST_F(SuperstructureData, TheFuzzersSeedsAreWholeBlocksOfEveryController) {
  for (const SeedKind& kind : kSeedKinds) {
    SCOPED_TRACE(kind.name);
    Prototype* prototype = FuzzPrototype(kind);
    ASSERT_NE(prototype, nullptr);
    // The form is appended directly to the name, so "dlk" reads dlk.sav and then dlktagged.sav.
    for (const char* form : {".sav", "tagged.sav"}) {
      SCOPED_TRACE(form);
      const std::string block = SuperstructureSeedBlock("vehiclesave", std::string(kind.name) + form);
      ASSERT_FALSE(block.empty());
      // The archive is opened from a file, so the block without its first byte is written out;
      // each pass reuses the same name.
      WriteFile("seed.sav", block);
      Archive in;
      ASSERT_TRUE(OpenArchive(in, "seed.sav", 279));
      // Bare() is given neither the prototype nor the kind, so the type expected below has to come
      // out of the block itself.
      EVehicle* vehicle = Bare();
      EXPECT_TRUE(vehicle->SerializeFrom(in)) << console.All();
      EXPECT_EQ(vehicle->GetVehicleType(), kind.type);
      EXPECT_EQ(vehicle->mNumWaggons, 1) << "the rows after the controller's part";
      gScene->RemoveActor(vehicle);
    }
    const std::string record = SuperstructureSeedBlock("vehiclenet", std::string(kind.name) + ".bin");
    ASSERT_FALSE(record.empty());
    // Unlike the save block, the record is read into a vehicle already built from the prototype,
    // with its controller in place.
    EVehicle* vehicle = static_cast<EVehicle*>(gScene->AddActor(new EVehicle(prototype), false));
    MemoryArchive stream;
    // The length is passed in bits, hence the 8: a record of 40 bytes gives 320. The record is
    // declared before the stream and so outlives it.
    stream.SetData(reinterpret_cast<const uint8_t*>(record.data()), static_cast<int>(record.size() * 8));
    vehicle->ReadNetUpdate(&stream);
    // The outcome of the read is judged by console text alone, so rewording either message means
    // changing the strings here too.
    EXPECT_FALSE(console.Mentions("the controller's part")) << "the record reads past the controller's part";
    EXPECT_FALSE(console.Mentions(" update of vehicle")) << "no controller refuses its part";
    gScene->RemoveActor(vehicle);
  }
}

}  // namespace
