#pragma once
// The sample and stream manager: makes samples (sharing the decoded data of one file between
// all its samples), reloads them, releases them, and keeps the streams, refilling at most one
// per frame (in turn, so that none of them runs dry while the others are served).
#include <memory>

#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class ADecoder;
class ASample;
class ASampleBuffer;
class AStream;

class AManager : public Singleton<AManager> {
 public:
  // The instance while one exists; never creates it.
  static AManager* GetExisting() { return sExisting; }

  static constexpr int kMaxStreams = 32;

  AManager();
  ~AManager() override;

  bool Initialize();
  bool IsInitialized() const { return mInitialized; }
  // Releases every stream, then every sample.
  void Shutdown();

  // Null without a device (quietly) or when the file cannot become a sample (logged).
  ASample* CreateSample(const BLWString& file, int flags);
  ASample* FindSample(int id) const;
  bool SampleRestore(ASample* sample);
  void RestoreAll();
  void ReleaseSample(ASample*& sample);
  void ReleaseAllSamples();
  int GetSampleCount() const { return mSamples.GetCount(); }

  AStream* CreateStream(const BLWString& file, int flags);
  void ReleaseStream(AStream*& stream);
  void ReleaseAllStreams();
  int GetStreamCount() const { return mStreams.GetCount(); }
  // Refills the next stream (in id order, starting after the last one served) that wants it.
  void PollStreams();
  void Update() { PollStreams(); }
  // Applies the deferred 3-D settings of every sample and stream.
  void CommitDeferred();

  // The decoded file in a new device buffer; 3-D data is folded to mono. Null (logged with
  // the prefix) on failure.
  static std::shared_ptr<ASampleBuffer> LoadBuffer(const BLWString& file, bool mono, const char* prefix);

 private:
  static bool DeviceReady();
  int NextId() { return ++mNextId; }

  maptree<int, ASample*> mSamples;
  maptree<int, AStream*> mStreams;
  int mNextId = 0;
  int mLastPolled = 0;
  bool mInitialized = false;
  static inline AManager* sExisting = nullptr;
};
