// What a vehicle shows and sounds besides its body: the siren chosen by type
// or by its own file, the unit-number badge's digits, the energy bar's look,
// the effect numbers of the wheels and doors by the detail class, and the
// hidden vehicle's overlays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/visresource.h"
#include "engine/render/vismeshbuffer.h"
#include "gfx/screenoverlays.h"
#include "tests/units/vehiclefixture.h"
#include "units/vehicletype.h"
#include "world/escene.h"

namespace {

// Sets a vehicle's type, unit number, energy and lighting variant and reads back what it would
// then play or draw. Siren and badge are compared by file name, the energy bar by its fraction and
// colours, the wheels and doors by look number and visibility bitmask. The table tests run all
// their rows on one vehicle, so each row also has to undo what the row before it left behind.
// RunMission is called only by the visibility test; the others need no running game.
class VehicleOverlays : public VehicleFixture {
 protected:
  static std::string Texture(const ScreenIconQuad* icon) {
    if (icon == nullptr || icon->GetMeshBuffer() == nullptr || icon->GetMeshBuffer()->GetBaseTexture() == nullptr)
      return "<none>";
    return icon->GetMeshBuffer()->GetBaseTexture()->GetFilename();
  }
};

TEST_F(VehicleOverlays, TheSirenFollowsTheTypeUnlessTheVehicleHasItsOwnFile) {
  EVehicle* car = Vehicle();
  struct Case {
    int type;
    const char* siren;
  };
  // Types share files: 5 and 13 play the first siren, 14 and 300 the second. The rows of 1, 3 and
  // 101 need Kvsiren03.wav on disk, so the loop must run before the test removes that file.
  const Case cases[] = {
      {5, "mod:Audio/FX/sirens/Kvsiren01.wav"}, {13, "mod:Audio/FX/sirens/Kvsiren01.wav"},
      {10, "mod:Audio/FX/sirens/Kvsiren05.wav"}, {14, "mod:Audio/FX/sirens/Kvsiren02.wav"},
      {300, "mod:Audio/FX/sirens/Kvsiren02.wav"}, {20, "mod:Audio/FX/sirens/Kvsiren04.wav"},
      {9, ""}, {0, ""}, {25, ""}, {400, ""},
      {1, "mod:Audio/FX/sirens/Kvsiren03.wav"}, {3, "mod:Audio/FX/sirens/Kvsiren03.wav"},
      {101, "mod:Audio/FX/sirens/Kvsiren03.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    car->SetVehicleRole(c.type);
    EXPECT_EQ(car->SirenFileToPlay().ToNarrow(), BLString(c.siren));
  }
  // Without its siren file a technical-relief vehicle stays silent.
  ASSERT_TRUE(std::filesystem::remove(dir.File("base/Audio/fx/sirens/Kvsiren03.wav")));
  // Type 2 is in no row above, so its siren is first asked for when the file is already gone.
  car->SetVehicleRole(2);
  EXPECT_EQ(car->SirenFileToPlay().ToNarrow(), BLString(""));
  // An own file that exists wins, even for a type without a siren; one that
  // does not exist leaves the type's.
  car->SetVehicleRole(9);
  // The file is written before the vehicle is given its name, because only an existing own file
  // replaces the type's siren.
  Put("base/Audio/FX/sirens/own.wav", "RIFF");
  car->SetSirenFile(BLWString(u"mod:Audio/FX/sirens/own.wav"));
  EXPECT_EQ(car->SirenFileToPlay().ToNarrow(), BLString("mod:Audio/FX/sirens/own.wav"));
  car->SetVehicleRole(5);
  car->SetSirenFile(BLWString(u"mod:Audio/FX/sirens/gone.wav"));
  EXPECT_EQ(car->SirenFileToPlay().ToNarrow(), BLString("mod:Audio/FX/sirens/Kvsiren01.wav"));
}

TEST_F(VehicleOverlays, TheBadgeShowsOneOrTwoDigitsAndNoneOutsideOneTo99) {
  EVehicle* car = Vehicle();
  struct Case {
    int number;
    const char* first;
    const char* second;
  };
  // The tens go to the first icon and the ones to the second: 42 gives number4 and number2, while
  // 7 uses the first icon alone. The row of 0 follows 99, so icons left over from the earlier
  // number would be noticed.
  const Case cases[] = {
      {7, "mod:Textures/number7.dds", "<none>"},
      {42, "mod:Textures/number4.dds", "mod:Textures/number2.dds"},
      {10, "mod:Textures/number1.dds", "mod:Textures/number0.dds"},
      {99, "mod:Textures/number9.dds", "mod:Textures/number9.dds"},
      {0, "<none>", "<none>"},
      {100, "<none>", "<none>"},
      {-1, "<none>", "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    car->SetUnitNumber(c.number);
    // The number is stored as given even when it gets no badge, as with 100 or -1.
    EXPECT_EQ(car->mVoiceNumber, c.number);
    EXPECT_EQ(Texture(car->mNumberIcons[0]), c.first);
    EXPECT_EQ(Texture(car->mNumberIcons[1]), c.second);
    const bool badge = c.number >= 1 && c.number <= 99;
    EXPECT_EQ(Texture(car->mVoiceIcon), badge ? "mod:Textures/voice_vehicle.dds" : "<none>");
    EXPECT_EQ(car->mBadgeFrame != nullptr, badge);
  }
  // The same number again keeps the overlays it has.
  car->SetUnitNumber(42);
  // The last row left the vehicle without icons, so the call above has just made them. An equal
  // pointer after the second call shows that they were not rebuilt.
  ScreenIconQuad* first = car->mNumberIcons[0];
  car->SetUnitNumber(42);
  EXPECT_EQ(car->mNumberIcons[0], first);
}

TEST_F(VehicleOverlays, TheEnergyBarIsGreenByEnergyAndRedByTheSmokeCountdown) {
  EVehicle* car = Vehicle();
  struct Case {
    const char* name;
    float energy;
    bool smoking;
    float smokeTime;
    float fraction;
    bool green;
  };
  // The limit of a tenth is strict: 501 of 5000 is still green, 500 is red. A red bar measures the
  // smoke time instead of the energy: level 4 leaves 0.6, level 10 leaves 0, and 12 is held at 0
  // rather than going negative. Smoking turns the bar red even at 3000, well above the tenth.
  const Case cases[] = {
      {"full", 5000.0f, false, 0.0f, 1.0f, true},
      {"half", 2500.0f, false, 0.0f, 0.5f, true},
      {"just above a tenth", 501.0f, false, 0.0f, 501.0f / 5000.0f, true},
      {"a tenth is red", 500.0f, false, 0.0f, 1.0f, false},
      {"smoking at level 0", 3000.0f, true, 0.0f, 1.0f, false},
      {"smoking at level 4", 3000.0f, true, 4.0f, 0.6f, false},
      {"smoking at level 10", 3000.0f, true, 10.0f, 0.0f, false},
      {"beyond the countdown", 3000.0f, true, 12.0f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    car->mEnergy = c.energy;
    car->mMaxEnergy = 5000.0f;
    car->mSmoking = c.smoking;
    car->mSmokeTime = c.smokeTime;
    // No row expects -1, so a call that leaves the fraction untouched fails.
    float fraction = -1.0f;
    uint8_t frame[3], fill[3];
    car->StatusBarLook(fraction, frame, fill);
    EXPECT_NEAR(fraction, c.fraction, 1e-5f);
    const uint8_t greenFrame[3] = {40, 140, 40}, greenFill[3] = {80, 250, 80};
    const uint8_t redFrame[3] = {140, 40, 40}, redFill[3] = {250, 80, 80};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(frame[i], c.green ? greenFrame[i] : redFrame[i]);
      EXPECT_EQ(fill[i], c.green ? greenFill[i] : redFill[i]);
    }
  }
}

TEST_F(VehicleOverlays, WheelsAndDoorsTakeTheirEffectsByTheDetailClass) {
  EVehicle* car = Vehicle();
  // Without wheels or doors the loops below would pass without checking anything.
  ASSERT_GT(car->mWheels.GetCount(), 0);
  ASSERT_GT(car->mDoors.GetCount(), 0);
  struct Case {
    int detail;
    int variant;
    int wheel;
    int door;
  };
  // The wheel's number depends on the detail alone: 3 at details 0 and 3, 14 at detail 4. A door
  // takes the variant's own number, except at detail 4, where 1, 3, 4 and 6 become 13, 14, 17 and
  // 18 and 2 stays 2.
  const Case cases[] = {
      {0, 1, 3, 1},  {3, 3, 3, 3},   {0, 6, 3, 6},   {4, 1, 14, 13}, {4, 3, 14, 14},
      {4, 4, 14, 17}, {4, 6, 14, 18}, {4, 2, 14, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "detail " << c.detail << ", variant " << c.variant);
    // The detail has to be in place before the variant is applied, or the row would be judged by
    // the detail of the row before.
    car->mLightingValue = c.detail;
    car->ApplyLightingVariant(c.variant, -1);
    for (auto* n = car->mWheels.First(); n != nullptr; n = car->mWheels.Next(n)) {
      EXPECT_NE(n->value.mEntity, nullptr);
      EXPECT_EQ(n->value.mLookNumber, c.wheel);
    }
    for (auto* n = car->mDoors.First(); n != nullptr; n = car->mDoors.Next(n)) {
      EXPECT_NE(n->value.mEntity, nullptr);
      EXPECT_EQ(n->value.mLookNumber, c.door);
    }
  }
}

TEST_F(VehicleOverlays, AHiddenVehicleHidesItsBarAndADeactivatedOneItsParts) {
  RunMission();
  EVehicle* car = Vehicle(kCar, VisVector_cl(100, 100, 0));
  car->mEnergyBarFrame = new ScreenRect(true, EVehicle::kOverlayOrder, -1);
  car->mEnergyBarFill = new ScreenRect(false, EVehicle::kOverlayOrder, -1);
  // Both parts are shown first, so that finding them hidden below is the work of Hide.
  car->mEnergyBarFrame->Show();
  car->mEnergyBarFill->Show();
  car->Hide();
  EXPECT_FALSE(car->mEnergyBarFrame->IsShown());
  EXPECT_FALSE(car->mEnergyBarFill->IsShown());
  // Shown again before it is deactivated, so the empty bitmasks at the end cannot be left over
  // from Hide.
  car->Show();
  for (auto* n = car->mWheels.First(); n != nullptr; n = car->mWheels.Next(n)) {
    ASSERT_NE(n->value.mEntity, nullptr);
    EXPECT_NE(n->value.mEntity->GetVisibleBitmask(), 0u);
  }
  car->Deactivate();
  for (auto* map : {&car->mDoors, &car->mWheels})
    for (auto* n = map->First(); n != nullptr; n = map->Next(n)) {
      ASSERT_NE(n->value.mEntity, nullptr);
      EXPECT_EQ(n->value.mEntity->GetVisibleBitmask(), 0u);
    }
}

}  // namespace
