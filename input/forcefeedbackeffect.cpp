#include "input/forcefeedbackeffect.h"

#include <vector>

#include "input/devicegamecontroller.h"
#include "input/forcefeedbackdriver.h"

namespace {

// The parameter numbers of the tags.
enum {
  kFirst = 1,
  kRampStart = 2,
  kRampEnd = 3,
  kDirection = 4,
  kDuration = 5,
  kCustomData = 6,
  kCustomSamples = 7,
  kConditionOffset = 8,
  kPeriodicMagnitude = 9,
  kPeriodicOffset = 10,
  kPeriodicPhase = 11,
  kPeriodicPeriod = 12,
  kPositiveSaturation = 13,
  kNegativeSaturation = 14,
  kPositiveCoefficient = 15,
  kNegativeCoefficient = 16,
  kDeadBand = 17,
  kCoordinateFlags = 18,
  kAxisCount = 19,
  kAxes = 20,
  kGain = 21,
  kSamplePeriod = 22,
  kTriggerButton = 23,
  kTriggerRepeat = 24,
  kStartDelay = 25,
  kCustomPeriod = 26,
};

constexpr uint32_t kEnvelopeSize = 20;
constexpr uint32_t kDescriptionSize = 56;

}  // namespace

ForceFeedbackEffect::ForceFeedbackEffect() = default;

ForceFeedbackEffect::ForceFeedbackEffect(const ForceFeedbackEffectInfo& info)
    : mFlags(FlagsOfEffectType(info.effectType) | kAlwaysSet), mGuid(info.guid), mName(info.name), mInfo(info) {}

ForceFeedbackEffect::ForceFeedbackEffect(const ForceFeedbackEffectInfo& info, const ForceFeedbackDescription* external)
    : mFlags(FlagsOfEffectType(info.effectType) | kAlwaysSet | kExternal),
      mGuid(info.guid),
      mName(info.name),
      mInfo(info),
      mExternal(external) {}

ForceFeedbackEffect::ForceFeedbackEffect(const ForceFeedbackEffect& other) { *this = other; }

ForceFeedbackEffect& ForceFeedbackEffect::operator=(const ForceFeedbackEffect& other) {
  if (this == &other) return *this;
  mFlags = other.mFlags;
  mCreated = other.mCreated;
  mUnloaded = other.mUnloaded;
  mGuid = other.mGuid;
  mName = other.mName;
  mInfo = other.mInfo;
  mOwn = other.mOwn;
  mExternal = other.mExternal;
  mDevice = other.mDevice;
  mHandle = other.mHandle;
  mConstant = other.mConstant;
  mRamp = other.mRamp;
  mCustom = other.mCustom;
  mPeriodic = other.mPeriodic;
  mCondition = other.mCondition;
  mEnvelope = other.mEnvelope;
  // The own description points at this copy's blocks, not the other's.
  if (mOwn.envelope == &other.mEnvelope) mOwn.envelope = &mEnvelope;
  if (mOwn.typeSpecific != nullptr) PointAtOwnBlocks();
  return *this;
}

ForceFeedbackEffect::~ForceFeedbackEffect() = default;

uint32_t ForceFeedbackEffect::FlagsOfEffectType(uint32_t effectType) {
  uint32_t flags = 0;
  switch (effectType & 0xFF) {
    case FFT_CONSTANTFORCE: flags = kTypeConstant; break;
    case FFT_RAMPFORCE: flags = kTypeRamp; break;
    case FFT_PERIODIC: flags = kTypePeriodic; break;
    case FFT_CONDITION: flags = kTypeCondition; break;
    case FFT_CUSTOMFORCE: flags = kTypeCustom; break;
    default: break;
  }
  if (effectType & FFT_DEADBAND) flags |= kDeadBand;
  if (effectType & FFT_FFATTACK) flags |= kAttack;
  if (effectType & FFT_FFFADE) flags |= kFade;
  if (effectType & FFT_SATURATION) flags |= kSaturation;
  if (effectType & FFT_POSNEGSATURATION) flags |= kPosNegSaturation;
  if (effectType & FFT_POSNEGCOEFFICIENTS) flags |= kPosNegCoefficients;
  return flags;
}

const ForceFeedbackDescription* ForceFeedbackEffect::DescriptionInUse() const {
  return IsExternal() && mExternal != nullptr ? mExternal : &mOwn;
}

void ForceFeedbackEffect::PointAtOwnBlocks() {
  if (mFlags & kTypeConstant) {
    mOwn.typeSpecificSize = sizeof(ForceFeedbackConstant);
    mOwn.typeSpecific = &mConstant;
  } else if (mFlags & kTypeRamp) {
    mOwn.typeSpecificSize = sizeof(ForceFeedbackRamp);
    mOwn.typeSpecific = &mRamp;
  } else if (mFlags & kTypePeriodic) {
    mOwn.typeSpecificSize = sizeof(ForceFeedbackPeriodic);
    mOwn.typeSpecific = &mPeriodic;
  } else if (mFlags & kTypeCondition) {
    mOwn.typeSpecificSize = sizeof(ForceFeedbackCondition);
    mOwn.typeSpecific = &mCondition;
  } else if (mFlags & kTypeCustom) {
    mOwn.typeSpecificSize = sizeof(ForceFeedbackCustom);
    mOwn.typeSpecific = &mCustom;
  } else {
    mOwn.typeSpecificSize = 0;
    mOwn.typeSpecific = nullptr;
  }
}

int ForceFeedbackEffect::SetParameters(const ForceFeedbackTag* tags) {
  unsigned groups = 0;
  for (const ForceFeedbackTag* t = tags; t != nullptr && t->tag != 0; ++t) {
    if (t->tag <= kParameterTag) continue;
    const uint32_t n = t->tag - kParameterTag;
    const int32_t v = static_cast<int32_t>(t->value);
    const uint32_t u = static_cast<uint32_t>(t->value);
    switch (n) {
      case kFirst:
        if (mFlags & kTypeConstant)
          mConstant.magnitude = v;
        else if (mFlags & kTypeRamp)
          mRamp.start = v;
        else if (mFlags & kTypeCustom)
          mCustom.channels = u;
        else
          break;
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kRampStart:
        mRamp.start = v;
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kRampEnd:
        mRamp.end = v;
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kDirection:
        mOwn.direction = reinterpret_cast<int32_t*>(t->value);
        groups |= ForceFeedbackDriver::kDirection;
        break;
      case kDuration:
        mOwn.duration = u;
        groups |= ForceFeedbackDriver::kDuration;
        break;
      case kCustomData:
        mCustom.forceData = reinterpret_cast<int32_t*>(t->value);
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kCustomSamples:
        mCustom.sampleCount = u;
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kCustomPeriod:
        mCustom.samplePeriod = u;
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kConditionOffset:
        mCondition.offset = v;
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kPositiveCoefficient:
        mCondition.positiveCoefficient = v;
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kNegativeCoefficient:
        mCondition.negativeCoefficient = v;
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kPositiveSaturation:
        mCondition.positiveSaturation = u;
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kNegativeSaturation:
        mCondition.negativeSaturation = u;
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kDeadBand:
        mCondition.deadBand = v;
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kPeriodicMagnitude:
        mPeriodic.magnitude = u;
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kPeriodicOffset:
        mPeriodic.offset = v;
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kPeriodicPhase:
        mPeriodic.phase = u;
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kPeriodicPeriod:
        mPeriodic.period = u;
        groups |= ForceFeedbackDriver::kTypeSpecific;
        break;
      case kCoordinateFlags:
        mOwn.flags = u;
        groups |= ForceFeedbackDriver::kDirection;
        break;
      case kAxisCount:
        mOwn.axisCount = u;
        groups |= ForceFeedbackDriver::kAxes;
        break;
      case kAxes:
        mOwn.axes = reinterpret_cast<uint32_t*>(t->value);
        groups |= ForceFeedbackDriver::kAxes;
        break;
      case kGain:
        mOwn.gain = u;
        groups |= ForceFeedbackDriver::kGain;
        break;
      case kSamplePeriod:
        mOwn.samplePeriod = u;
        groups |= ForceFeedbackDriver::kSamplePeriod;
        break;
      case kTriggerButton:
        mOwn.triggerButton = u;
        groups |= ForceFeedbackDriver::kTriggerButton;
        break;
      case kTriggerRepeat:
        mOwn.triggerRepeatInterval = u;
        groups |= ForceFeedbackDriver::kTriggerRepeatInterval;
        break;
      case kStartDelay:
        mOwn.startDelay = u;
        groups |= ForceFeedbackDriver::kStartDelay;
        break;
      default: break;
    }
  }
  if (!mCreated || mDevice == nullptr) return kOk;
  static const unsigned kOrder[] = {ForceFeedbackDriver::kTypeSpecific,
                                    ForceFeedbackDriver::kAxes,
                                    ForceFeedbackDriver::kDirection,
                                    ForceFeedbackDriver::kDuration,
                                    ForceFeedbackDriver::kGain,
                                    ForceFeedbackDriver::kSamplePeriod,
                                    ForceFeedbackDriver::kStartDelay,
                                    ForceFeedbackDriver::kTriggerButton,
                                    ForceFeedbackDriver::kTriggerRepeatInterval};
  for (unsigned group : kOrder) {
    if ((groups & group) == 0) continue;
    if (!mDevice->SetParameters(mHandle, *DescriptionInUse(), group)) return kSetParametersFailed;
  }
  return kOk;
}

void ForceFeedbackEffect::GetParameters(ForceFeedbackTag* tags) const {
  for (ForceFeedbackTag* t = tags; t != nullptr && t->tag != 0; ++t) {
    if (t->tag <= kParameterTag) continue;
    switch (t->tag - kParameterTag) {
      case kFirst:
        if (mFlags & kTypeConstant)
          t->value = mConstant.magnitude;
        else if (mFlags & kTypeRamp)
          t->value = mRamp.start;
        else if (mFlags & kTypeCustom)
          t->value = mCustom.channels;
        break;
      case kRampStart: t->value = mRamp.start; break;
      case kRampEnd: t->value = mRamp.end; break;
      case kDirection: t->value = reinterpret_cast<intptr_t>(mOwn.direction); break;
      case kDuration: t->value = mOwn.duration; break;
      case kCustomData: t->value = reinterpret_cast<intptr_t>(mCustom.forceData); break;
      case kCustomSamples: t->value = mCustom.sampleCount; break;
      case kCustomPeriod: t->value = mCustom.samplePeriod; break;
      case kConditionOffset: t->value = mCondition.offset; break;
      case kPositiveCoefficient: t->value = mCondition.positiveCoefficient; break;
      case kNegativeCoefficient: t->value = mCondition.negativeCoefficient; break;
      case kPositiveSaturation: t->value = mCondition.positiveSaturation; break;
      case kNegativeSaturation: t->value = mCondition.negativeSaturation; break;
      case kDeadBand: t->value = mCondition.deadBand; break;
      case kPeriodicMagnitude: t->value = mPeriodic.magnitude; break;
      case kPeriodicOffset: t->value = mPeriodic.offset; break;
      case kPeriodicPhase: t->value = mPeriodic.phase; break;
      case kPeriodicPeriod: t->value = mPeriodic.period; break;
      case kCoordinateFlags: t->value = mOwn.flags; break;
      case kAxisCount: t->value = mOwn.axisCount; break;
      case kAxes: t->value = reinterpret_cast<intptr_t>(mOwn.axes); break;
      case kGain: t->value = mOwn.gain; break;
      case kSamplePeriod: t->value = mOwn.samplePeriod; break;
      case kTriggerButton: t->value = mOwn.triggerButton; break;
      case kTriggerRepeat: t->value = mOwn.triggerRepeatInterval; break;
      case kStartDelay: t->value = mOwn.startDelay; break;
      default: break;
    }
  }
}

int ForceFeedbackEffect::SetEnvelope(const ForceFeedbackTag* tags) {
  for (const ForceFeedbackTag* t = tags; t != nullptr && t->tag != 0; ++t) {
    const uint32_t u = static_cast<uint32_t>(t->value);
    switch (t->tag) {
      case kEnvelopeAttackLevel: mEnvelope.attackLevel = u; break;
      case kEnvelopeAttackTime: mEnvelope.attackTime = u; break;
      case kEnvelopeFadeLevel: mEnvelope.fadeLevel = u; break;
      case kEnvelopeFadeTime: mEnvelope.fadeTime = u; break;
      default: break;
    }
  }
  mEnvelope.size = kEnvelopeSize;
  if (mCreated && mDevice != nullptr && !mDevice->SetParameters(mHandle, mOwn, ForceFeedbackDriver::kEnvelope))
    return kSetParametersFailed;
  return kOk;
}

void ForceFeedbackEffect::GetEnvelope(ForceFeedbackTag* tags) const {
  for (ForceFeedbackTag* t = tags; t != nullptr && t->tag != 0; ++t) {
    switch (t->tag) {
      case kEnvelopeAttackLevel: t->value = mEnvelope.attackLevel; break;
      case kEnvelopeAttackTime: t->value = mEnvelope.attackTime; break;
      case kEnvelopeFadeLevel: t->value = mEnvelope.fadeLevel; break;
      case kEnvelopeFadeTime: t->value = mEnvelope.fadeTime; break;
      default: break;
    }
  }
}

int ForceFeedbackEffect::Download(ForceFeedbackDriver& device) {
  if (mCreated) return kAlreadyCreated;
  if (!IsExternal()) {
    mOwn.size = kDescriptionSize;
    mOwn.envelope = (mFlags & (kAttack | kFade)) != 0 ? &mEnvelope : nullptr;
    PointAtOwnBlocks();
    if (mOwn.typeSpecific == nullptr) return kNoType;
  }
  if (mUnloaded && mDevice == &device && mHandle >= 0) {
    if (!device.Download(mHandle)) return kDownloadFailed;
    mUnloaded = false;
  } else {
    const int handle = device.CreateEffect(mInfo, *DescriptionInUse());
    if (handle < 0) return kCreateFailed;
    mHandle = handle;
    mDevice = &device;
    mUnloaded = false;
  }
  mCreated = true;
  return kOk;
}

int ForceFeedbackEffect::Unload() {
  if (!mCreated || mDevice == nullptr) return kNotCreated;
  if (!mDevice->Unload(mHandle)) return kUnloadFailed;
  mCreated = false;
  mUnloaded = true;
  return kOk;
}

int ForceFeedbackEffect::Start(uint32_t iterations, uint32_t flags) {
  if (!mCreated || mDevice == nullptr) return kNotCreated;
  return mDevice->Start(mHandle, iterations, flags) ? kOk : kStartFailed;
}

int ForceFeedbackEffect::Stop() {
  if (!mCreated || mDevice == nullptr) return kNotCreated;
  return mDevice->Stop(mHandle) ? kOk : kStopFailed;
}

int ForceFeedbackEffect::GetStatus() const {
  if (!mCreated || mDevice == nullptr) return kNotPlaying;
  uint32_t status = 0;
  if (!mDevice->GetStatus(mHandle, status)) return kStatusFailed;
  return status != 0 ? 1 : kNotPlaying;
}

bool ForceFeedbackEffect::EnumerateEffects(ForceFeedbackDriver& device, uint32_t typeMask,
                                           DeviceGameController& controller) {
  std::vector<ForceFeedbackEffectInfo> effects;
  if (!device.EnumEffects(typeMask, effects)) return false;
  if (!effects.empty()) {
    controller.SetForceFeedback(true);
    controller.GetEffect() = ForceFeedbackEffect(effects.front());
  }
  return true;
}
