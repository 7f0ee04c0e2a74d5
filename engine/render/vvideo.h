#pragma once
// VVideo: the display's gamma ramp, saved, set and restored through the backend.

class VVideo {
 public:
  static bool SaveGamma();
  // 3 x 256 values (red, green, blue).
  static bool SetGammaRamp(const unsigned short* ramp);
  static bool RestoreGamma();
  // Tables of 256 output levels for red, green and blue, 1.0 the brightest; a level outside 0 to
  // 1 is held at the nearer end, as the display cannot show it.
  static bool SetGammaRamp(const float* red, const float* green, const float* blue);
  // The ramp in force (3 x 256 values); false when the backend cannot tell.
  static bool GetGammaRamp(unsigned short* ramp);
};
