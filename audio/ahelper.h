#pragma once
// The sound player: 2-D and 3-D samples on 64 channels, each playing sound known by an integer
// handle (0: none), the user's volumes (2-D, 3-D, music, video), 3-D sounds muted beyond
// soundMaxDistance from the listener, finished channels freed and follow-up samples chained.
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"

class ASampleSlot;

class AHelper : public Singleton<AHelper> {
 public:
  // The instance while one exists; never creates it.
  static AHelper* GetExisting() { return sExisting; }

  static constexpr int kChannels = 64;

  // The volumes come from a_2dvolume, a_3dvolume, a_musicvolume and a_videovolume.
  AHelper();
  ~AHelper() override;

  // Makes the 64 channels and clears the handles; false when memory runs out.
  bool Init();
  void DeleteChannels();
  bool HasChannels() const { return mChannels != nullptr; }

  // Hundredths of a decibel: 600 x log2(volume), -10000 below 0.00001, 0 from 1.0.
  static int VolumeToDB(float volume);

  // Each play answers its handle, or 0. A handle of 0 or more is used as given; a negative one
  // asks for the next automatic handle.
  int PlaySample(const BLWString& file, bool looping, int handle = -1);
  int PlaySampleChain(const BLWString& file, const BLWString& follow1, int handle = -1);
  int PlaySampleChain(const BLWString& file, const BLWString& follow1, const BLWString& follow2, int handle = -1);
  int PlaySampleChain(const BLWString& file, const BLWString& follow1, const BLWString& follow2,
                      const BLWString& follow3, int handle = -1);
  int PlaySample3D(const BLWString& file, float x, float y, float z, bool looping, int handle = -1);
  // Once, at the position.
  int PlaySample3D(const BLWString& file, const VisVector_cl& position, int handle = -1) {
    return PlaySample3D(file, position.x, position.y, position.z, false, handle);
  }
  int PlaySample3DAndReplace(const BLWString& file, const BLWString& followUp, float x, float y, float z,
                             int handle = -1);
  bool ReplaySample3D(int handle, float x, float y, float z, bool looping);
  bool ReplaySample3D(int handle, const VisVector_cl& position, bool looping) {
    return ReplaySample3D(handle, position.x, position.y, position.z, looping);
  }
  void StopSample(int handle);
  // With the zero point: whether the sound plays; otherwise whether it plays closer than
  // soundMaxDistance to the point.
  bool IsSamplePlaying(int handle, float x = 0.0f, float y = 0.0f, float z = 0.0f);
  void SetSamplePosition(int handle, float x, float y, float z, bool immediate);
  // A factor on a 3-D channel's volume, from the next update on.
  void SetSampleVolume(int handle, float volume);

  // store: also write the configuration variable.
  void Set2DVolume(float volume, bool store);
  void Set3DVolume(float volume, bool store);
  void SetMusicVolume(float volume, bool store);
  void SetVideoVolume(float volume) { mVideoVolume = volume; }
  float Get2DVolume() const { return m2DVolume; }
  float Get3DVolume() const { return m3DVolume; }
  float GetMusicVolume() const { return mMusicVolume; }
  float GetVideoVolume() const { return mVideoVolume; }

  void PauseAll(bool pause);
  bool IsPaused() const { return mPaused; }
  // The listener at (position.x, position.y, 0), facing front with top up.
  bool SetListener(const VisVector_cl& position, const VisVector_cl& front, const VisVector_cl& top, bool immediate);
  // Automatic handles go on at -999.
  void ResetHandleCounter() { mCounter = -1000; }
  // Frees every channel and forgets every handle.
  void ReleaseAll();
  void Update();

  // The channel of a handle, -1 when it has none.
  int GetChannel(int handle) const;
  ASampleSlot* GetSlot(int channel) const;
  int GetHandleCount() const { return mHandles.GetCount(); }
  int GetBusyChannelCount() const;

 private:
  int ChooseHandle(int handle, int channel);
  int FreeChannel() const;
  int PlayChain(const BLWString& file, const BLWString* follow, int count, int handle);
  void ReplaceSample3D(int channel);
  void ReplaceSample2D(int channel);
  // The handle mapped to a channel, or null.
  maptree<int, int>::Node* HandleOfChannel(int channel) const;

  int mCounter = 0;
  maptree<int, int> mHandles;
  ASampleSlot* mChannels = nullptr;
  float m2DVolume;
  float m3DVolume;
  float mMusicVolume;
  float mVideoVolume;
  bool mPaused = false;
  static inline AHelper* sExisting = nullptr;
};
