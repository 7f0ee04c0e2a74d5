#pragma once
// One force-feedback effect of a game controller: its description with the type-specific
// blocks and the envelope, the device's effect once downloaded, and parameters set and read
// through tagged value lists. Operations answer the result codes below.
#include <cstdint>

#include "input/forcefeedbacktypes.h"

class DeviceGameController;
class ForceFeedbackDriver;

class ForceFeedbackEffect {
 public:
  // Flags: the effect type, the capabilities, the always-set bits and the external bit.
  enum : uint32_t {
    kTypeConstant = 1,
    kTypeRamp = 2,
    kTypeCustom = 4,
    kTypeCondition = 8,
    kTypePeriodic = 16,
    kDeadBand = 32,
    kAttack = 64,
    kFade = 128,
    kSaturation = 256,
    kPosNegSaturation = 512,
    kPosNegCoefficients = 1024,
    kAlwaysSet = 0x7800,
    kExternal = 0x8000,
  };
  // Result codes.
  enum {
    kOk = 0,
    kNotCreated = 3,
    kAlreadyCreated = 4,
    kNoType = 5,
    kCreateFailed = 6,
    kSetParametersFailed = 7,
    kUnloadFailed = 8,
    kDownloadFailed = 9,
    kStartFailed = 10,
    kStopFailed = 11,
    kNotPlaying = 12,
    kStatusFailed = 13,
  };
  // A parameter tag is kParameterTag + n; envelope tags are plain numbers.
  static constexpr uint32_t kParameterTag = 1u << 27;
  enum { kEnvelopeAttackLevel = 1, kEnvelopeAttackTime = 2, kEnvelopeFadeLevel = 5, kEnvelopeFadeTime = 6 };

  ForceFeedbackEffect();
  // Built from what an enumeration reported: flags from the type, plus the always-set bits.
  explicit ForceFeedbackEffect(const ForceFeedbackEffectInfo& info);
  // An effect whose description comes from elsewhere and is used unchanged.
  ForceFeedbackEffect(const ForceFeedbackEffectInfo& info, const ForceFeedbackDescription* external);
  ForceFeedbackEffect(const ForceFeedbackEffect& other);
  ForceFeedbackEffect& operator=(const ForceFeedbackEffect& other);
  virtual ~ForceFeedbackEffect();

  virtual int SetParameters(const ForceFeedbackTag* tags);
  virtual void GetParameters(ForceFeedbackTag* tags) const;
  virtual int SetEnvelope(const ForceFeedbackTag* tags);
  virtual void GetEnvelope(ForceFeedbackTag* tags) const;
  virtual int Download(ForceFeedbackDriver& device);
  virtual int Unload();
  virtual int Start(uint32_t iterations, uint32_t flags);
  virtual int Stop();
  // Called by the controller's poll; does nothing.
  virtual void Update() {}
  virtual int Restart() { return Start(1, 0); }
  virtual int GetStatus() const;
  virtual uint32_t GetFlags() const { return mFlags & 0xFFFF; }

  bool IsCreated() const { return mCreated; }
  bool IsUnloaded() const { return mUnloaded; }
  const BLString& GetName() const { return mName; }
  const ForceFeedbackDescription& GetDescription() const { return *DescriptionInUse(); }

  // The flags of an enumerated effect type and its capability bits.
  static uint32_t FlagsOfEffectType(uint32_t effectType);

  // Enumerates the device's effects of the mask's types (1: constant force); the first one
  // becomes the controller's effect and sets its force-feedback flag. True when the device
  // could be asked.
  static bool EnumerateEffects(ForceFeedbackDriver& device, uint32_t typeMask, DeviceGameController& controller);

 private:
  const ForceFeedbackDescription* DescriptionInUse() const;
  bool IsExternal() const { return (mFlags & kExternal) != 0; }
  void PointAtOwnBlocks();

  uint32_t mFlags = 0;
  bool mCreated = false;
  bool mUnloaded = false;
  int mGuid = 0;
  BLString mName;
  ForceFeedbackEffectInfo mInfo;
  ForceFeedbackDescription mOwn;
  const ForceFeedbackDescription* mExternal = nullptr;
  ForceFeedbackDriver* mDevice = nullptr;
  int mHandle = -1;
  ForceFeedbackConstant mConstant;
  ForceFeedbackRamp mRamp;
  ForceFeedbackCustom mCustom;
  ForceFeedbackPeriodic mPeriodic;
  ForceFeedbackCondition mCondition;
  ForceFeedbackEnvelope mEnvelope;
};
