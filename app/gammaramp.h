#pragma once
// GammaRamp: the display's gamma ramp from the 256 x 1 picture
// "mod:/Textures/gamma.tga" (each pixel the output level of its input level
// for red, green and blue), scaled by z4_gamma. The ramp that was in force
// before is restored when the object goes.
#include "baselib/console/configvar.h"
#include "baselib/core/singleton.h"

class GammaRamp : public Singleton<GammaRamp> {
 public:
  static constexpr int kSize = 256;
  static constexpr const char* kFileName = "mod:/Textures/gamma.tga";

  // Saves the display's ramp, applies the identity and fills the handler slot
  // of z4_gamma.
  GammaRamp();
  // Restores the saved ramp.
  ~GammaRamp() override;

  static GammaRamp* GetExisting() { return sExisting; }

  // Reads the tables from the picture; a picture that cannot be read or is not
  // 256 x 1 leaves them as they are.
  void Load();
  // Hands the tables, times z4_gamma (not clamped), to the display.
  void Apply();

  // Entry i of channel 0 (red), 1 (green) or 2 (blue): before and after scaling.
  float GetEntry(int channel, int i) const { return mTables[channel][i]; }
  float GetApplied(int channel, int i) const { return mApplied[channel][i]; }

  // Change handler of z4_gamma: applies the ramp after every change.
  static bool OnGammaChange(ConfigVar& var, int phase, const BLString& text);

 private:
  float mTables[3][kSize];
  float mApplied[3][kSize];
  static inline GammaRamp* sExisting = nullptr;
};
