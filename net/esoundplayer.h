#pragma once
// The sound front-end of multiplayer games: local 2-D sounds get odd handles (2n + 1), 3-D
// sounds even ones (2n) so that a host can name them to its clients. Its reset makes the
// sound player's own automatic handles run negative. It also plays the units' voices.
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class ESoundPlayer : public Singleton<ESoundPlayer> {
 public:
  ESoundPlayer();
  ~ESoundPlayer() override;

  // An odd handle, or 0: a 2-D sound on this machine only.
  int PlayLocalSample(const BLWString& file, bool looping);
  void StopLocalSample(int handle);
  // An even handle, or 0.
  int PlaySample3D(const BLWString& file, float x, float y, float z, bool looping);
  // Stops the sample of a handle on this machine; 0 and unknown handles do nothing.
  void StopSample(int handle);
  // Handles start again; the player's automatic handles continue at -999.
  void Reset();
  // The units' voices play through this front-end.
  static void InstallVoicePlayer();

 private:
  int mLocalCount = 0;
  int m3DCount = 0;
};
