/*
 * Passes gamma ramp calls on to the current backend and answers false when there is none or a
 * table is null. The overload taking floats first turns its three tables into one 16-bit ramp.
 */
#include "engine/render/vvideo.h"

#include "engine/core/viscore.h"

bool VVideo::SaveGamma() {
  VisBackend* b = VisCore::Get().Backend();
  return b && b->SaveGamma();
}

bool VVideo::SetGammaRamp(const unsigned short* ramp) {
  VisBackend* b = VisCore::Get().Backend();
  return b && ramp && b->SetGammaRamp(ramp);
}

bool VVideo::RestoreGamma() {
  VisBackend* b = VisCore::Get().Backend();
  return b && b->RestoreGamma();
}

bool VVideo::SetGammaRamp(const float* red, const float* green, const float* blue) {
  if (!red || !green || !blue) return false;
  unsigned short ramp[768];
  const float* tables[3] = {red, green, blue};
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 256; ++i) {
      float v = tables[c][i];
      if (!(v > 0.0f)) v = 0.0f;  // NaN too
      if (v > 1.0f) v = 1.0f;
      // Adding 0.5 rounds to nearest: 0.5 becomes 32768, and 1.0 becomes 65535.5, which the cast
      // cuts to 65535.
      ramp[c * 256 + i] = static_cast<unsigned short>(v * 65535.0f + 0.5f);
    }
  return SetGammaRamp(ramp);
}

bool VVideo::GetGammaRamp(unsigned short* ramp) {
  VisBackend* b = VisCore::Get().Backend();
  return b && ramp && b->GetGammaRamp(ramp);
}
