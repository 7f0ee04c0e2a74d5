/*
 * Starts the graphics services through the fixture, looks at them while they run, then stops them
 * and checks that they are gone.
 */
#include <gtest/gtest.h>

#include "gfx/gfx.h"
#include "gfx/bitmapmanager.h"
#include "gfx/glhelper2d.h"
#include "gfx/particlemanager.h"
#include "gfx/postprocessormanager.h"
#include "gfx/textmanager.h"
#include "gfx/vtexturecache.h"
#include "gfx/vvideoplayer.h"
#include "tests/gfx/gfxfixture.h"

namespace {

using GfxStartup = GfxFixture;

TEST_F(GfxStartup, StartAndEndAreLoggedInPairsAroundTheServices) {
  int application = 0;
  StartGfx(reinterpret_cast<BLApplication*>(&application));
  EXPECT_EQ(GetGFXApplication(), reinterpret_cast<BLApplication*>(&application));
  EXPECT_NE(GLHelper2D::GetInstance(), nullptr);
  EXPECT_EQ(PostProcessorManager::GetInstance()->GetProcessorCount(), 3);
  EXPECT_NE(GetGFXTimer(), nullptr);
  // Stopping inside the test lets the checks below see the result. StopGfx clears mStarted, so
  // TearDown does not stop a second time.
  StopGfx();
  EXPECT_TRUE(GLHelper2D::IsDestroyed());
  EXPECT_TRUE(PostProcessorManager::IsDestroyed());
  EXPECT_TRUE(VVideoPlayer::IsDestroyed());
  EXPECT_EQ(GetGFXApplication(), nullptr);
  EXPECT_TRUE(console.Printed("Init GFX..."));
  EXPECT_TRUE(console.Printed("Destroy GFX..."));
}

}  // namespace
