// The vehicle's map block through its version gates (256 to 264 and 293
// with its seated persons; the unwritten 265 to 292 and the newer 294
// refused), the written block read back, bad seated-person lists, the save block tagged and untagged
// in streams of version 278 (no siren file) and 279, counts beyond their
// bounds, a hostile siren file, every cut of a save block failing, and a restored vehicle's parking and
// lights as saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/vehiclefixture.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototypevehicle.h"

namespace {

// The vehicle's part of a map block of version v with recognisable values.
std::string VehicleBody(int32_t v) {
  // Field order here is the block's own order, so a reader that takes one field too many or too
  // few shifts everything behind it. For v = 261 the result is the version, two floats, a byte, a
  // byte, two narrow paths and a narrow name; for v = 263 the strings turn wide and two-byte-safe
  // fields stay as they were, with the float of 262 behind the name.
  std::string b = I32(v);
  if (v < 257) return b + Narrow8("old");
  if (v == 257) return b;
  // Only the two paths go through this helper. The name does not exist before 260, so it picks its
  // string form with its own gates further down.
  auto path = [&](const std::string& s) { return v >= 263 ? Wide16(s) : Narrow8(s); };
  b += F32(1234) + F32(4321) + std::string(1, '\0');
  // Present in 258 to 260 only. A reader that kept expecting it in 261, or missed it in 260, would
  // be four bytes out for all that follows.
  if (v <= 260) b += I32(0x7f7f7f7f);  // the obsolete value
  b += std::string(1, '\0') + path("loop") + path("second");
  if (v >= 260 && v <= 262) b += Narrow8("Trapped");
  if (v >= 263) b += Wide16("Trapped");
  if (v >= 262) b += F32(7);
  if (v >= 264) b += F32(3);
  // The count comes first, then one id for each person: 12 bytes in all.
  // ABadSeatedPersonListIsRefusedNamingTheVehicle cuts exactly these 12 off, so the list has to
  // stay the last thing in the block and that number has to follow any change here.
  if (v >= 293) b += I32(2) + I32(41) + I32(42);
  return b;
}

// Helpers that build a map block in two halves, the generic object's part written by the real code
// and the vehicle's part made by VehicleBody, and read the joined bytes into a new vehicle. A
// vehicle that Read returns stays in the scene until the test removes it.
class VehicleBlocks : public VehicleFixture {
 protected:
  std::string GenericPart() {
    EVehicle* car = Vehicle();
    BLFile* out = fs()->Open(u"generic.bin", BLFM_WRITE);
    // The qualified name bypasses the virtual call, so only the base class's part is written and a
    // vehicle body of any version can be appended to it.
    EXPECT_TRUE(car->EGenericObject::WriteToMap(out));
    BLFileSystem::Close(out);
    gScene->RemoveActor(car);
    return ReadFile("generic.bin");
  }

  EVehicle* Read(const std::string& bytes, int* left = nullptr) {
    BLFile* file = OpenBytes("vehicle.bin", bytes);
    EXPECT_NE(file, nullptr);
    auto* vehicle = new EVehicle();
    const bool read = vehicle->ReadFromMap(file);
    // Taken before the file is closed, and on failure too. Zero after a good read means that the
    // reader used up exactly the bytes of its version.
    if (left != nullptr) *left = file->GetSize() - file->GetPosition();
    BLFileSystem::Close(file);
    if (read) return vehicle;
    // A failed read can stop before or after the vehicle has joined the scene. If the scene holds
    // it, the scene has to let it go, since a plain delete would leave a dangling pointer there;
    // otherwise it is still ours to delete. Comparing the pointer as well as the id keeps another
    // actor under the same id from being removed.
    if (gScene->GetActor(vehicle->mID) == vehicle)
      gScene->RemoveActor(vehicle);
    else
      delete vehicle;
    return nullptr;
  }

  // A car with a value in every field the save block carries.
  EVehicle* Dressed() {
    EVehicle* car = Vehicle(kCar, VisVector_cl(200, 100, 0));
    car->SetVehicleRole(24);
    car->SetMaxTransports(2, false);
    // One entry for each of the three seats. The person sits between two zeros, so a round trip
    // that packed or shifted the list would not compare equal.
    car->mPassengers = {0, 41, 0};
    car->mTransports = {0, 43};
    car->mEnergy = 1234.0f;
    car->mRocking = true;
    car->mRockTime = 1.5f;
    car->mStandardPath = BLWString(u"loop");
    car->mSecondPath = BLWString(u"second");
    car->mEnclosedPerson = BLWString(u"Trapped");
    car->mMapPassengers = {77, 78};
    car->mPendingDamage = 8.0f;
    car->mRepairing = true;
    car->mHitByFlightShot = true;
    car->mBrakeLightTime = 0.25f;
    car->mSmokeLevelDuration = 2.5f;
    car->mSmokeLayerBase = {1.0f, 2.0f};
    car->mIncidentVehicle = true;
    car->mIncident = 7;
    car->SetSirenFile(BLWString(u"mod:Audio/FX/sirens/own.wav"));
    Waggon(car, 55, VisVector_cl(-500, 0, 0));
    return car;
  }
  static void Waggon(EVehicle* car, int id, const VisVector_cl& offset) {
    EVehicle::Waggon waggon;
    waggon.mId = id;
    waggon.mOffset = offset;
    car->mWaggons.Append(waggon);
    // The count is a field apart from the list, so it is brought into line after each append; the
    // save test checks both.
    car->mNumWaggons = car->mWaggons.GetCount();
  }
};

TEST_F(VehicleBlocks, EveryMapVersionFrom256To264And293ReadsItsFieldsAndTheOthersAreRefused) {
  const std::string generic = GenericPart();
  std::vector<int32_t> versions;
  // 256 to 264 are read and 265 is the first number of the gap. The next line adds the gap's last
  // number, 292, the one valid version behind it, and 294 just past the newest, so each boundary
  // is tested from both sides.
  for (int32_t v = 256; v <= 265; ++v) versions.push_back(v);
  for (int32_t v : {292, 293, 294}) versions.push_back(v);
  for (int32_t v : versions) {
    SCOPED_TRACE(v);
    // Without this a message left by one refused version would satisfy the checks of the next.
    console.printed.clear();
    int left = -1;
    EVehicle* vehicle = Read(generic + VehicleBody(v), &left);
    if (v == 265 || v == 292 || v == 294) {
      EXPECT_EQ(vehicle, nullptr);
      EXPECT_TRUE(console.Mentions("?Invalid actor version"));
      EXPECT_TRUE(console.Mentions(v == 294 ? "newer than 293" : "between 264 and 293")) << console.All();
      continue;
    }
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(vehicle->mMaxPassengers, 3);  // sized from the prototype
    // 256 and 257 carry none of the vehicle's fields, so what is checked here comes from
    // initialisation and not from the block.
    if (v <= 257) {
      EXPECT_EQ(vehicle->mEnergy, 5000.0f);
      EXPECT_TRUE(vehicle->IsParking());  // parked from its initialisation
      EXPECT_FALSE(vehicle->mDestroyed);
      gScene->RemoveActor(vehicle);
      continue;
    }
    EXPECT_EQ(vehicle->mEnergy, 1234.0f);
    EXPECT_EQ(vehicle->mMaxEnergy, 4321.0f);
    EXPECT_FALSE(vehicle->IsParking());
    EXPECT_EQ(vehicle->mStandardPath, BLWString(u"loop"));
    EXPECT_EQ(vehicle->mSecondPath, BLWString(u"second"));
    // Each gate is checked from both sides: below its version the field must hold its default,
    // from that version on the value VehicleBody wrote.
    EXPECT_EQ(vehicle->mEnclosedPerson, BLWString(v >= 260 ? u"Trapped" : u""));
    EXPECT_EQ(vehicle->mResistanceShot, v >= 262 ? 7.0f : 0.0f);  // an empty vehicle has none before
    EXPECT_EQ(vehicle->mSmokeLevelDuration, v >= 264 ? 3.0f : 2.0f);
    EXPECT_EQ(vehicle->mMapPassengers, v >= 293 ? std::vector<int32_t>({41, 42}) : std::vector<int32_t>());
    EXPECT_EQ(vehicle->GetNumPassengers(), 0);  // seated only by the map's reading in a game
    gScene->RemoveActor(vehicle);
  }
}

TEST_F(VehicleBlocks, TheWrittenMapBlockReadsBackAlike) {
  EVehicle* car = Dressed();
  car->SetParking(true);
  BLFile* out = fs()->Open(u"car.bin", BLFM_WRITE);
  ASSERT_TRUE(car->WriteToMap(out));
  BLFileSystem::Close(out);
  const std::string bytes = ReadFile("car.bin");
  // The written car is gone before its bytes are read, so the checks below can only concern the
  // vehicle made from the block.
  gScene->RemoveActor(car);
  int left = -1;
  EVehicle* read = Read(bytes, &left);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(read->mEnergy, 1234.0f);
  EXPECT_TRUE(read->IsParking());
  EXPECT_EQ(read->mStandardPath, BLWString(u"loop"));
  EXPECT_EQ(read->mEnclosedPerson, BLWString(u"Trapped"));
  EXPECT_EQ(read->mSmokeLevelDuration, 2.5f);
  EXPECT_EQ(read->mMapPassengers, std::vector<int32_t>({77, 78}));
  EXPECT_EQ(read->GetVehicleType(), 0);  // the prototype's type, not the one set
}

// A seated-person list beyond the seats' bound or the bytes left, or with an
// id that names no person, refuses the block and names the vehicle.
TEST_F(VehicleBlocks, ABadSeatedPersonListIsRefusedNamingTheVehicle) {
  const std::string generic = GenericPart();
  const std::string head = VehicleBody(293);
  // Drops the count 2 and the ids 41 and 42, three values of four bytes, leaving a valid block of
  // version 293 that ends just where the list begins.
  const std::string before = head.substr(0, head.size() - 12);
  struct Case {
    const char* name;
    std::string list;
    const char* message;
  };
  // Each case breaks one rule alone. The 65 seats come with all their 260 bytes and nonzero ids,
  // so only the bound on seats can refuse them; a count of 3 needs 12 bytes where 8 are left; the
  // last case has two of the count's four bytes.
  const Case cases[] = {
      {"65 seats", I32(65) + std::string(65 * 4, '\1'), "the passengers"},
      {"beyond the bytes left", I32(3) + I32(41) + I32(42), "the passengers"},
      {"a negative count", I32(-1), "the passengers"},
      {"id 0", I32(2) + I32(41) + I32(0), "id 0 names no person"},
      {"cut in the count", std::string(2, '\0'), "the passengers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.printed.clear();
    EXPECT_EQ(Read(generic + before + c.list), nullptr);
    EXPECT_TRUE(console.Mentions(c.message)) << console.All();
    EXPECT_TRUE(console.Mentions("?")) << console.All();
  }
  console.printed.clear();
  // A count of zero is the valid edge: the same head is accepted, which shows that the refusals
  // above came from the lists.
  EVehicle* none = Read(generic + before + I32(0));
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->mMapPassengers.empty());
  gScene->RemoveActor(none);
}

TEST_F(VehicleBlocks, TheSaveBlockRoundTripsTaggedAndUntaggedIn278And279) {
  for (int version : {278, 279}) {
    for (bool tagged : {false, true}) {
      // Packs both loop values into one number: 2791 is version 279, tagged.
      SCOPED_TRACE(version * 10 + tagged);
      EVehicle* car = Dressed();
      WriteArchive("car.sav", tagged, version, [&](Archive& out) { EXPECT_TRUE(car->SerializeTo(out)); });
      Archive in;
      ASSERT_TRUE(OpenArchive(in, "car.sav", version));
      EVehicle read;
      ASSERT_TRUE(read.SerializeFrom(in));
      EXPECT_EQ(in.GetBytesLeft(), 0);
      // The save block carries the type set on the vehicle, whereas the map block falls back to
      // the prototype's.
      EXPECT_EQ(read.GetVehicleType(), 24);
      EXPECT_EQ(read.mPassengers, car->mPassengers);
      EXPECT_EQ(read.mTransports, car->mTransports);
      EXPECT_EQ(read.mMaxTransports, 2);
      EXPECT_EQ(read.mEnergy, 1234.0f);
      EXPECT_TRUE(read.mRocking);
      EXPECT_EQ(read.mRockTime, 1.5f);
      EXPECT_EQ(read.mStandardPath, BLWString(u"loop"));
      EXPECT_EQ(read.mSecondPath, BLWString(u"second"));
      EXPECT_EQ(read.mEnclosedPerson, BLWString(u"Trapped"));
      EXPECT_EQ(read.mPendingDamage, 8.0f);
      EXPECT_TRUE(read.mRepairing);
      EXPECT_TRUE(read.mHitByFlightShot);
      EXPECT_EQ(read.mBrakeLightTime, 0.25f);
      EXPECT_EQ(read.mSmokeLevelDuration, 2.5f);
      EXPECT_EQ(read.mSmokeLayerBase, car->mSmokeLayerBase);
      EXPECT_TRUE(read.mIncidentVehicle);
      EXPECT_EQ(read.mIncident, 7);
      ASSERT_EQ(read.mNumWaggons, 1);
      EXPECT_EQ(read.mWaggons.GetHead()->value.mId, 55);
      EXPECT_EQ(read.mWaggons.GetHead()->value.mOffset, VisVector_cl(-500, 0, 0));
      // A stream of version 278 has no place for the siren file, so it comes back empty although
      // the car had one.
      EXPECT_EQ(read.mSirenFile, BLWString(version >= 279 ? u"mod:Audio/FX/sirens/own.wav" : u""));
      // Removed only now, because several checks above compare against the car itself.
      gScene->RemoveActor(car);
    }
  }
}

// A restored game's vehicle keeps its parking and each light's switches as saved: parked (lights off), left
// unparked by a map block (the parked lights it was made with stay off) and driving with its headlights on.
TEST_F(VehicleBlocks, ARestoredVehicleKeepsItsParkingAndItsLightsAsSaved) {
  enum State { kParked, kUnparkedByAMap, kDriving };
  for (State state : {kParked, kUnparkedByAMap, kDriving}) {
    SCOPED_TRACE(int(state));
    EVehicle* car = Vehicle(kCar, VisVector_cl(200, 100, 0));
    ASSERT_EQ(car->mLights.GetCount(), 2);  // the headlights and the brake lights
    if (state == kUnparkedByAMap) {
      // This direct write is all that sets the case apart from kDriving: there SetParking(false)
      // meets a car that still counts as parked, here one that is already unparked.
      car->mParking = false;  // as a map block of an unparked vehicle leaves it
      car->SetParking(false);
    } else if (state == kDriving) {
      car->SetParking(false);
    }
    std::vector<std::pair<bool, bool>> saved;  // each light's switch and headlight group
    for (int i = 0; i < car->mLights.GetCount(); ++i) saved.push_back({car->mLights[i].mOn, car->mLights[i].Group(3)});
    WriteArchive("car.sav", true, 279, [&](Archive& out) { EXPECT_TRUE(car->SerializeTo(out)); });
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "car.sav", 279));
    EVehicle read;
    gScene->mLoadingSave = true;
    const bool ok = read.SerializeFrom(in);
    // Cleared before the result is asserted, since a failing ASSERT leaves the test at once and
    // the scene would go on as if a save were loading.
    gScene->mLoadingSave = false;
    ASSERT_TRUE(ok);
    EXPECT_EQ(read.mParking, state == kParked);
    ASSERT_EQ(read.mLights.GetCount(), 2);
    for (int i = 0; i < read.mLights.GetCount(); ++i) {
      EXPECT_EQ(read.mLights[i].mOn, saved[size_t(i)].first) << "light " << i;
      EXPECT_EQ(read.mLights[i].Group(3), saved[size_t(i)].second) << "light " << i;
    }
    // Saving the restored vehicle again and comparing whole files also covers fields that have no
    // check of their own. It needs both archives written with the same tagging and version.
    WriteArchive("again.sav", true, 279, [&](Archive& out) { EXPECT_TRUE(read.SerializeTo(out)); });
    EXPECT_TRUE(ReadFile("again.sav") == ReadFile("car.sav")) << "saved again, the block differs";
    gScene->RemoveActor(car);
  }
}

TEST_F(VehicleBlocks, EveryCutOfASaveBlockFailsAndCountsBeyondTheirBoundsAreRefused) {
  EVehicle* car = Dressed();
  WriteArchive("whole.sav", false, 279, [&](Archive& out) { EXPECT_TRUE(car->SerializeTo(out)); });
  const std::string whole = ReadFile("whole.sav");
  Archive probe;
  ASSERT_TRUE(OpenArchive(probe, "whole.sav", 279));
  const int body = probe.GetBytesLeft();
  // What the archive has consumed on opening. Cuts stay beyond it, so OpenArchive still succeeds
  // and the failure has to come from SerializeFrom.
  const size_t header = whole.size() - static_cast<size_t>(body);
  // Starts one byte short of the whole and goes down in steps of 7 through the second half of the
  // body. With a header of 20 and a body of 200 the cuts are 219, 212 and so on to 121. As 7 is
  // odd, they fall at changing offsets within four-byte values.
  for (size_t cut = whole.size() - 1; cut > header + body / 2; cut -= 7) {
    SCOPED_TRACE(cut);
    WriteFile("cut.sav", whole.substr(0, cut));
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "cut.sav", 279));
    EVehicle read;
    EXPECT_FALSE(read.SerializeFrom(in));
  }
  // A passenger count beyond the seats is refused before anything is made.
  car->mPassengers.assign(65, 0);
  WriteArchive("many.sav", false, 279, [&](Archive& out) { EXPECT_TRUE(car->SerializeTo(out)); });
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "many.sav", 279));
  EVehicle read;
  EXPECT_FALSE(read.SerializeFrom(in));
  EXPECT_TRUE(console.Mentions("passenger seats"));
}

TEST_F(VehicleBlocks, ASirenFileOutsideTheDataDevicesIsRefused) {
  EVehicle* car = Vehicle();
  // Absolute paths, climbing out with "..", a device other than the two allowed, a double slash
  // after the device, and a drive letter. The car starts with no siren file, so an empty field
  // afterwards means that nothing was stored.
  for (const char16_t* hostile : {u"/etc/passwd", u"mod:../../secret.wav", u"local:/x.wav", u"mod://abs.wav",
                                  u"base:Audio/../../x.wav", u"c:\\x.wav"}) {
    car->SetSirenFile(BLWString(hostile));
    EXPECT_EQ(car->mSirenFile, BLWString(u""));
  }
  EXPECT_TRUE(console.Mentions("lies outside mod: and base:"));
  // The counterpart that must pass: the device's name is accepted with a capital, and the path is
  // kept as it was spelled.
  car->SetSirenFile(BLWString(u"Base:Audio/FX/sirens/mine.wav"));
  EXPECT_EQ(car->mSirenFile, BLWString(u"Base:Audio/FX/sirens/mine.wav"));
}

}  // namespace

namespace {

// The vehicle fuzzers' seed files start with the byte that picks the
// prototype; the rest is the block.
std::string VehicleSeedBlock(const std::string& folder, const std::string& name) {
  const std::string bytes = ReadFile(SourcePath("tests/units/fuzz/" + folder + "/" + name));
  // substr(1) throws on an empty string, so an empty read is handed back as it is and the caller's
  // check for an empty block reports it.
  return bytes.empty() ? bytes : bytes.substr(1);
}

TEST_F(VehicleBlocks, TheFuzzersSeedsAreWholeSaveBlocksOfEveryController) {
  struct Case {
    const char* name;
    int32_t type;
  };
  const Case cases[] = {{"car", 0},      {"taxi", 25},    {"bus", 26},     {"delivery", 27},
                        {"heli", 16},    {"liftarm", 102}, {"getaway", 28}, {"tfmb", 13},
                        {"trl", 101},    {"fmb", 12},     {"rl", 100},     {"blf", 2}};
  for (const Case& c : cases) {
    // The prototype the seed names, as the fuzzer files it.
    Prototype* prototype = EPrototypeManager::GetInstance()->NewPrototype(
        Prototype::kVehicles, BLWString(u"Fuzz"), BLWString((std::string("fuzz") + c.name + ".z4p").c_str()));
    ASSERT_NE(prototype, nullptr);
    // The cast holds because the prototype was just made as kVehicles. The type has to be set
    // before the block is read, so that the prototype already has the seed's type by then.
    static_cast<PrototypeVehicle*>(prototype)->mTaskType = c.type;
    // Appended to the name, these give car.sav and cartagged.sav, the two forms of each seed.
    for (const char* form : {".sav", "tagged.sav"}) {
      SCOPED_TRACE(std::string(c.name) + form);
      const std::string block = VehicleSeedBlock("vehiclesave", std::string(c.name) + form);
      ASSERT_FALSE(block.empty());
      WriteFile("seed.sav", block);
      Archive in;
      ASSERT_TRUE(OpenArchive(in, "seed.sav", 279));
      EVehicle* car = Bare();
      EXPECT_TRUE(car->SerializeFrom(in)) << console.All();
      EXPECT_EQ(car->GetVehicleType(), c.type);
      EXPECT_FLOAT_EQ(car->mEnergy, 549.0f);
      EXPECT_EQ(car->mNumWaggons, 1);
      EXPECT_EQ(car->mStandardPath, BLWString(u"loop"));
      gScene->RemoveActor(car);
    }
  }
}

TEST_F(VehicleBlocks, TheFuzzersMapSeedsReadInEveryVersion) {
  for (const char* name : {"car264.bin", "taxi261.bin", "bus257.bin"}) {
    SCOPED_TRACE(name);
    const std::string block = VehicleSeedBlock("vehiclemap", name);
    ASSERT_FALSE(block.empty());
    int left = -1;
    // Unlike the blocks made by VehicleBody, a seed already holds the generic part, so it goes to
    // Read without GenericPart in front.
    EVehicle* vehicle = Read(block, &left);
    ASSERT_NE(vehicle, nullptr) << console.All();
    EXPECT_EQ(left, 0);
    gScene->RemoveActor(vehicle);
  }
}

}  // namespace
