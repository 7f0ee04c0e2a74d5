// The bundled data the fire-fighting and rescue actions play: every sample
// resolves under its name, the extinguisher's effect exists, and the
// firefighter has the extinguisher's and the hose's clips.
#include <gtest/gtest.h>

#include <string>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blwstring.h"
#include "tests/support/files.h"
#include "tests/units/personfixture.h"
#include "units/eperson.h"

namespace firedata_test {

class FireData : public PersonFixture {};

TEST_F(FireData, EverySampleEffectAndClipResolves) {
  BLFileSystem* files = BLFileSystem::GetExisting();
  ASSERT_NE(files, nullptr);
  const char16_t* const samples[] = {
      u"mod:Audio/FX/Vehicles/CarDoorClose.wav", u"mod:Audio/FX/vehicles/HydraulicCarClose.wav",
      u"mod:Audio/FX/Vehicles/Rotor02.wav", u"mod:Audio/FX/Vehicles/Rotor03.wav",
      u"mod:Audio/FX/Vehicles/Thwrotor02.wav", u"mod:Audio/FX/Vehicles/Thwrotor03.wav",
      u"mod:Audio/FX/vehicles/Basket02.wav", u"mod:Audio/FX/vehicles/Winch02.wav",
      u"mod:Audio/FX/vehicles/extinguish01.wav", u"mod:Audio/FX/vehicles/extinguish02.wav",
      u"mod:Audio/FX/vehicles/extinguish03.wav", u"mod:Audio/FX/destruction/doordown01.wav",
      u"mod:Audio/FX/equipment/Cushion01.wav", u"mod:Audio/FX/equipment/jumpon.wav",
      u"mod:Audio/FX/equipment/Shears01.wav", u"mod:Audio/FX/equipment/axe01.wav",
      u"mod:Audio/FX/equipment/chainsaw01.wav", u"mod:Audio/FX/equipment/chainsaw02.wav",
      u"mod:Audio/FX/equipment/fireextinguisher01.wav", u"mod:Audio/FX/equipment/fireextinguisher02.wav",
      u"mod:Audio/FX/equipment/hosecoupling.wav", u"mod:Audio/FX/misc/Hose01.wav",
      u"mod:Audio/FX/misc/reanimation01.wav", u"mod:Audio/FX/misc/scoutlaptop.wav",
      u"mod:Audio/FX/misc/treefall01.wav", u"mod:Audio/FX/misc/treefall02.wav",
  };
  for (const char16_t* sample : samples) EXPECT_TRUE(files->Exists(BLWString(sample))) << BLWString(sample).ToNarrow().Text();
  // The fixture's copy of the data leaves the effects out: read from the bundle.
  EXPECT_NE(ReadFile(SourcePath("data/base/Emitters/useextinguish.xml")).find("<"), std::string::npos);
  EPerson* fighter = Person(kFirefighter, VisVector_cl(0, 0, 0));
  ASSERT_NE(fighter, nullptr);
  for (const char* clip : {"useextinguis", "usehose"}) EXPECT_TRUE(fighter->HasAnimation(BLString(clip))) << clip;
}

}  // namespace firedata_test
