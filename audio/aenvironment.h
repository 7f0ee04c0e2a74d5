#pragma once
// The 3-D listener. World coordinates (z is height) go to the device as (x, z, -y). Deferred
// settings of the listener and of the samples and streams wait in their objects until the
// commit, which runs at most 0.2 s late, or in the same frame when a sample asked for it.
#include "baselib/core/singleton.h"

class AEnvironment : public Singleton<AEnvironment> {
 public:
  // The instance while one exists; never creates it.
  static AEnvironment* GetExisting() { return sExisting; }

  // One world unit is 0.02 m; the rolloff factor every 3-D source takes.
  static constexpr float kDistanceFactor = 0.02f;
  static constexpr float kRolloffFactor = 10.0f;
  static constexpr float kDopplerFactor = 1.0f;
  static constexpr double kCommitInterval = 0.2;

  AEnvironment();
  ~AEnvironment() override;

  // False without a device.
  bool Initialize();
  bool IsInitialized() const { return mInitialized; }
  void SetupListenerDefaults();
  bool SetListenerPosition(float x, float y, float z, bool immediate);
  bool SetListenerOrientation(float fx, float fy, float fz, float tx, float ty, float tz, bool immediate);
  // The position last set, in world coordinates.
  bool GetListenerPosition(float& x, float& y, float& z) const;
  // The commit is due after 0.2 s, or at once when a sample asked for it.
  void CommitIfDue();
  // Applies every deferred setting of the listener, the samples and the streams.
  void CommitDeferredSettings();
  void SetCommitPending() { mCommitPending = true; }
  bool IsCommitPending() const { return mCommitPending; }
  void Release();

 private:
  static double Now();

  bool mInitialized = false;
  bool mCommitPending = false;
  double mLastCommit = 0.0;
  float mPosition[3] = {0, 0, 0};
  float mFront[3] = {0, 0, 1};
  float mTop[3] = {0, 1, 0};
  bool mPositionPending = false;
  bool mOrientationPending = false;
  static inline AEnvironment* sExisting = nullptr;
};
