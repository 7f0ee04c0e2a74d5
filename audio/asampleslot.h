#pragma once
// A sound slot: how any part of the system owns a sample (the player's channels, the ambient
// and fire sounds, the menus' sounds). Freeing the slot or deleting it releases its sample.
// The slot holds the sample's id: a sample the manager released in the meantime is gone from
// the slot too.
#include "audio/asc.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class ASample;

class ASampleSlot {
 public:
  ASampleSlot();
  virtual ~ASampleSlot();
  ASampleSlot(const ASampleSlot&) = delete;
  ASampleSlot& operator=(const ASampleSlot&) = delete;

  // Releases the current sample, then makes one of the file with the ASC flags; false when
  // none could be made. Flags and names of the slot stay.
  bool LoadSample(const BLWString& file, int flags);
  void FreeSample();
  // A linear volume, when the slot holds a sample.
  void SetVolume(float volume);
  void Stop();
  bool IsLoaded() const { return GetSample() != nullptr; }
  ASample* GetSample() const;

  bool mAutoRelease = true;
  bool mPaused = false;
  bool mFollowUp = false;
  BLWString mFollowUpNames[3];
  float mChannelVolume = 1.0f;

 private:
  int mSampleId = 0;
};
