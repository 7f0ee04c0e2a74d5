#include "gfx/gfx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/console.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "gfx/textmanager.h"

namespace {

std::vector<std::string> gLines;
void RememberLine(const BLString& line) { gLines.emplace_back(line.c_str() ? line.c_str() : ""); }

TEST(GFX, StartAndEndAreLoggedInPairsAndOwnTheTextManager) {
  Console::GetCurrent()->SetLineCallback(RememberLine);
  gLines.clear();
  int application = 0;
  EXPECT_TRUE(InitGFX(reinterpret_cast<BLApplication*>(&application)));
  EXPECT_EQ(GetGFXApplication(), reinterpret_cast<BLApplication*>(&application));
  ASSERT_NE(TextManager::GetInstance(), nullptr);
  DestroyGFX();
  Console::GetCurrent()->SetLineCallback(nullptr);
  EXPECT_TRUE(TextManager::IsDestroyed());
  EXPECT_EQ(GetGFXApplication(), nullptr);
  ASSERT_EQ(gLines.size(), 2u);
  EXPECT_EQ(gLines[0], "Init GFX...");
  EXPECT_EQ(gLines[1], "Destroy GFX...");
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
