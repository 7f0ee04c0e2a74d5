#pragma once
// A sound slot: one sample to play. Stopping and deleting the slot releases
// its sample.
#include "baselib/strings/blstring.h"

class ASampleSlot {
 public:
  // Flags of LoadSample.
  static constexpr int kVolume = 1;
  static constexpr int k3D = 16;

  ASampleSlot();
  virtual ~ASampleSlot();
  ASampleSlot(const ASampleSlot&) = delete;
  ASampleSlot& operator=(const ASampleSlot&) = delete;

  // Loads the sample; false when it cannot be played.
  bool LoadSample(const char* fileName, int flags);
  void Stop();
  bool IsLoaded() const { return false; }
};
