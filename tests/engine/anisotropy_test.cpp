// The anisotropy a texture samples with: the renderer's setting within the driver's maximum,
// none without the extension, for textures without mipmaps or for a setting that is no number.
#include <gtest/gtest.h>

#include <limits>

#include "engine/internal/visglanisotropy.h"

namespace {

TEST(TextureAnisotropy, TheSettingWithinWhatTheDriverOffers) {
  struct Case {
    const char* name;
    float wanted, driverMax;
    bool mipmapped;
    float used;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : {Case{"off by default", 1.0f, 16.0f, true, 1.0f},
                        Case{"asked within the driver's range", 8.0f, 16.0f, true, 8.0f},
                        Case{"asked beyond it", 256.0f, 16.0f, true, 16.0f},
                        Case{"below one", 0.25f, 16.0f, true, 1.0f},
                        Case{"no extension", 8.0f, 1.0f, true, 1.0f},
                        Case{"no mipmaps", 8.0f, 16.0f, false, 1.0f},
                        Case{"not a number", nan, 16.0f, true, 1.0f}}) {
    EXPECT_EQ(VisTextureAnisotropy(c.wanted, c.driverMax, c.mipmapped), c.used) << c.name;
  }
}

}  // namespace
