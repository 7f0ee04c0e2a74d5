/*
 * Starts and ends the graphics layer directly, without the shared fixture, and uses a particle
 * effect built without its manager.
 */
#include "gfx/gfx.h"

#include <gtest/gtest.h>

#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "gfx/textmanager.h"
#include "tests/support/recordingconsole.h"

namespace {

TEST(GFX, StartAndEndAreLoggedInPairsAndOwnTheTextManager) {
  RecordingConsole console;
  int application = 0;
  // The address of a local int serves as the application, since the test only needs a distinct
  // non-null pointer to compare.
  EXPECT_TRUE(InitGFX(reinterpret_cast<BLApplication*>(&application)));
  EXPECT_EQ(GetGFXApplication(), reinterpret_cast<BLApplication*>(&application));
  ASSERT_NE(TextManager::GetInstance(), nullptr);
  DestroyGFX();
  EXPECT_TRUE(TextManager::IsDestroyed());
  EXPECT_EQ(GetGFXApplication(), nullptr);
  // The count is exact, so any further message between the two also fails the test.
  ASSERT_EQ(console.printed.size(), 2u);
  EXPECT_EQ(console.printed[0], "Init GFX...");
  EXPECT_EQ(console.printed[1], "Destroy GFX...");
}

TEST(ParticleEffect, StateOfAnEffectWithoutLayers) {
  EXPECT_EQ(ParticleManager::GetInstance()->CreateEffect("fire01"), nullptr);
  ParticleEffect effect("fire01");
  unsigned char buffer[16] = {};
  EXPECT_EQ(effect.WriteState(buffer, sizeof buffer), 0);
  EXPECT_TRUE(effect.ReadState(buffer, 0));
  EXPECT_FALSE(effect.ReadState(buffer, 8));  // not a state this effect wrote
  effect.Stop();
  EXPECT_TRUE(effect.IsStopped());
}

}  // namespace
