/*
 * Keeps two sets of tables, the unscaled levels and the levels times z4_gamma, so that a change of
 * the variable always scales from the original and errors do not add up. Load changes only the
 * unscaled set; Apply must follow before the display shows it.
 */
#include "app/gammaramp.h"

#include <cstdint>
#include <vector>

#include "app/registrations/appregistrations.h"
#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "engine/render/vvideo.h"

// The display's ramp has to be saved before Apply overwrites it.
GammaRamp::GammaRamp() {
  sExisting = this;
  VVideo::SaveGamma();
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < kSize; ++i) {
      mTables[c][i] = static_cast<float>(i) / 255.0f;
      mApplied[c][i] = mTables[c][i];
    }
  Apply();
  cvar::z4_gamma().SetChangeHandler(&GammaRamp::OnGammaChange);
}

// The handler stays in z4_gamma, so the pointer is cleared to make later changes do nothing.
GammaRamp::~GammaRamp() {
  VVideo::RestoreGamma();
  if (sExisting == this) sExisting = nullptr;
}

void GammaRamp::Load() {
  LogPrintf("Loading gamma ramp...");
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  if (!Vision::TextureManager.LoadTextureFileToBuffer(kFileName, rgba, width, height)) {
    LogPrintf("?Could not load gamma ramp");
    return;
  }
  if (width != kSize || height != 1) {
    LogPrintf("?ERROR: gamma.tga must be 256x1");
    return;
  }
  if (rgba.size() < static_cast<size_t>(kSize) * 4) {
    LogPrintf("?Could not load gamma ramp");
    return;
  }
  // Pixels are four bytes each and the fourth is skipped. A byte of 51 becomes 0.2, which Apply
  // turns into 0.3 at a z4_gamma of 1.5.
  for (int i = 0; i < kSize; ++i)
    for (int c = 0; c < 3; ++c) mTables[c][i] = static_cast<float>(rgba[static_cast<size_t>(i) * 4 + c]) / 255.0f;
}

void GammaRamp::Apply() {
  const float scale = cvar::z4_gamma().GetFloat();
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < kSize; ++i) mApplied[c][i] = mTables[c][i] * scale;
  VVideo::SetGammaRamp(mApplied[0], mApplied[1], mApplied[2]);
}

bool GammaRamp::OnGammaChange(ConfigVar&, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter)
    if (GammaRamp* ramp = GetExisting()) ramp->Apply();
  return true;
}
