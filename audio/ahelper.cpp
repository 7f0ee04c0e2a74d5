#include "audio/ahelper.h"

#include <cmath>
#include <new>

#include "app/registrations/serviceregistrations.h"
#include "audio/aenvironment.h"
#include "audio/asample.h"
#include "audio/asampleslot.h"
#include "audio/asc.h"
#include "baselib/console/console.h"

namespace {

float Distance(const float* a, float x, float y, float z) {
  const float dx = a[0] - x, dy = a[1] - y, dz = a[2] - z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

AHelper::AHelper()
    : m2DVolume(cvar::a_2dvolume().GetFloat()),
      m3DVolume(cvar::a_3dvolume().GetFloat()),
      mMusicVolume(cvar::a_musicvolume().GetFloat()),
      mVideoVolume(cvar::a_videovolume().GetFloat()) {
  sExisting = this;
}

AHelper::~AHelper() {
  DeleteChannels();
  if (sExisting == this) sExisting = nullptr;
}

bool AHelper::Init() {
  if (mChannels == nullptr) mChannels = new (std::nothrow) ASampleSlot[kChannels];
  mCounter = 0;
  mHandles.Clear();
  return mChannels != nullptr;
}

void AHelper::DeleteChannels() {
  delete[] mChannels;
  mChannels = nullptr;
  mHandles.Clear();
}

int AHelper::VolumeToDB(float volume) {
  if (volume < 0.00001f) return -10000;
  if (volume >= 1.0f) return 0;
  return static_cast<int>(600.0 * std::log2(static_cast<double>(volume)));
}

ASampleSlot* AHelper::GetSlot(int channel) const {
  return mChannels != nullptr && channel >= 0 && channel < kChannels ? &mChannels[channel] : nullptr;
}

int AHelper::GetChannel(int handle) const {
  if (handle == 0) return -1;
  auto* n = mHandles.Find(handle);
  return n != nullptr ? n->value : -1;
}

int AHelper::GetBusyChannelCount() const {
  int busy = 0;
  for (int i = 0; mChannels != nullptr && i < kChannels; ++i)
    if (mChannels[i].IsLoaded()) ++busy;
  return busy;
}

int AHelper::FreeChannel() const {
  for (int i = 0; mChannels != nullptr && i < kChannels; ++i)
    if (!mChannels[i].IsLoaded()) return i;
  return -1;
}

int AHelper::ChooseHandle(int handle, int channel) {
  if (handle < 0) handle = ++mCounter;
  // A handle that is mapped already keeps its first channel.
  mHandles.Insert(handle, channel);
  return handle;
}

maptree<int, int>::Node* AHelper::HandleOfChannel(int channel) const {
  for (auto* n = mHandles.First(); n != nullptr; n = mHandles.Next(n))
    if (n->value == channel) return n;
  return nullptr;
}

int AHelper::PlaySample(const BLWString& file, bool looping, int handle) {
  const int channel = FreeChannel();
  if (channel < 0) return 0;
  ASampleSlot& slot = mChannels[channel];
  if (!slot.LoadSample(file, ASC_VOLUME)) return 0;
  ASample* sample = slot.GetSample();
  sample->SetVolume(VolumeToDB(m2DVolume));
  handle = ChooseHandle(handle, channel);
  return sample->Play(looping) ? handle : 0;
}

int AHelper::PlayChain(const BLWString& file, const BLWString* follow, int count, int handle) {
  const int channel = FreeChannel();
  if (channel < 0) return 0;
  ASampleSlot& slot = mChannels[channel];
  if (!slot.LoadSample(file, ASC_VOLUME)) return 0;
  ASample* sample = slot.GetSample();
  sample->SetVolume(VolumeToDB(m2DVolume));
  handle = ChooseHandle(handle, channel);
  for (int i = 0; i < 3; ++i) slot.mFollowUpNames[i] = i < count ? follow[i] : BLWString(u"");
  slot.mFollowUp = true;
  return sample->Play(false) ? handle : 0;
}

int AHelper::PlaySampleChain(const BLWString& file, const BLWString& follow1, int handle) {
  return PlayChain(file, &follow1, 1, handle);
}

int AHelper::PlaySampleChain(const BLWString& file, const BLWString& follow1, const BLWString& follow2, int handle) {
  const BLWString follow[2] = {follow1, follow2};
  return PlayChain(file, follow, 2, handle);
}

int AHelper::PlaySampleChain(const BLWString& file, const BLWString& follow1, const BLWString& follow2,
                             const BLWString& follow3, int handle) {
  const BLWString follow[3] = {follow1, follow2, follow3};
  return PlayChain(file, follow, 3, handle);
}

int AHelper::PlaySample3D(const BLWString& file, float x, float y, float z, bool looping, int handle) {
  const int channel = FreeChannel();
  if (channel < 0) return 0;
  ASampleSlot& slot = mChannels[channel];
  if (!slot.LoadSample(file, ASC_3D | ASC_VOLUME)) return 0;
  ASample* sample = slot.GetSample();
  handle = ChooseHandle(handle, channel);
  sample->SetVolume(VolumeToDB(m3DVolume));
  if (!sample->SetPosition(x, y, z, true) || !sample->Play(looping)) {
    LogPrintf("?AManager::failed to execute PlaySample3D");
    return 0;
  }
  return handle;
}

int AHelper::PlaySample3DAndReplace(const BLWString& file, const BLWString& followUp, float x, float y, float z,
                                    int handle) {
  handle = PlaySample3D(file, x, y, z, false, handle);
  if (handle == 0) return 0;
  if (ASampleSlot* slot = GetSlot(GetChannel(handle))) {
    slot->mFollowUpNames[0] = followUp;
    slot->mFollowUp = true;
  }
  return handle;
}

bool AHelper::ReplaySample3D(int handle, float x, float y, float z, bool looping) {
  if (handle <= 0) return false;
  ASampleSlot* slot = GetSlot(GetChannel(handle));
  ASample* sample = slot != nullptr ? slot->GetSample() : nullptr;
  if (sample == nullptr) return false;
  sample->SetVolume(VolumeToDB(m3DVolume));
  if (!sample->SetPosition(x, y, z, true) || !sample->Play(looping)) {
    LogPrintf("?AManager::failed to execute PlaySample3D");
    return false;
  }
  return true;
}

void AHelper::StopSample(int handle) {
  ASampleSlot* slot = GetSlot(GetChannel(handle));
  if (slot == nullptr) return;
  slot->Stop();
  slot->mFollowUp = false;
}

bool AHelper::IsSamplePlaying(int handle, float x, float y, float z) {
  ASampleSlot* slot = GetSlot(GetChannel(handle));
  ASample* sample = slot != nullptr ? slot->GetSample() : nullptr;
  if (sample == nullptr || !sample->IsPlaying()) return false;
  if (x == 0.0f && y == 0.0f && z == 0.0f) return true;
  float p[3] = {0, 0, 0};
  sample->GetPosition(p[0], p[1], p[2]);
  return Distance(p, x, y, z) < cvar::soundMaxDistance().GetFloat();
}

void AHelper::SetSamplePosition(int handle, float x, float y, float z, bool immediate) {
  ASampleSlot* slot = GetSlot(GetChannel(handle));
  if (ASample* sample = slot != nullptr ? slot->GetSample() : nullptr) sample->SetPosition(x, y, z, immediate);
}

void AHelper::SetSampleVolume(int handle, float volume) {
  if (ASampleSlot* slot = GetSlot(GetChannel(handle))) slot->mChannelVolume = volume;
}

void AHelper::Set2DVolume(float volume, bool store) {
  m2DVolume = volume;
  if (store) cvar::a_2dvolume().SetFloat(volume);
  for (auto* n = mHandles.First(); n != nullptr; n = mHandles.Next(n)) {
    ASampleSlot* slot = GetSlot(n->value);
    ASample* sample = slot != nullptr ? slot->GetSample() : nullptr;
    if (sample != nullptr && !sample->Is3D()) sample->SetVolume(VolumeToDB(volume));
  }
}

void AHelper::Set3DVolume(float volume, bool store) {
  m3DVolume = volume;
  if (store) cvar::a_3dvolume().SetFloat(volume);
  for (auto* n = mHandles.First(); n != nullptr; n = mHandles.Next(n)) {
    ASampleSlot* slot = GetSlot(n->value);
    ASample* sample = slot != nullptr ? slot->GetSample() : nullptr;
    if (sample != nullptr && sample->Is3D()) sample->SetVolume(VolumeToDB(volume));
  }
}

void AHelper::SetMusicVolume(float volume, bool store) {
  mMusicVolume = volume;
  if (store) cvar::a_musicvolume().SetFloat(volume);
}

void AHelper::PauseAll(bool pause) {
  for (auto* n = mHandles.First(); n != nullptr; n = mHandles.Next(n)) {
    ASampleSlot* slot = GetSlot(n->value);
    ASample* sample = slot != nullptr ? slot->GetSample() : nullptr;
    if (sample == nullptr) continue;
    if (pause) {
      if (sample->IsPlaying()) {
        sample->Stop();
        slot->mPaused = true;
      }
    } else if (slot->mPaused) {
      sample->Resume();
      slot->mPaused = false;
    }
  }
  mPaused = pause;
}

bool AHelper::SetListener(const VisVector_cl& position, const VisVector_cl& front, const VisVector_cl& top,
                          bool immediate) {
  AEnvironment* environment = AEnvironment::GetExisting();
  if (environment == nullptr) return false;
  const bool placed = environment->SetListenerPosition(position.x, position.y, 0.0f, immediate);
  const bool turned = environment->SetListenerOrientation(front.x, front.y, front.z, top.x, top.y, top.z, immediate);
  return placed && turned;
}

void AHelper::ReleaseAll() {
  for (int i = 0; mChannels != nullptr && i < kChannels; ++i) mChannels[i].FreeSample();
  mHandles.Clear();
}

void AHelper::ReplaceSample3D(int channel) {
  ASampleSlot& slot = mChannels[channel];
  float p[3] = {0, 0, 0};
  if (ASample* old = slot.GetSample()) old->GetPosition(p[0], p[1], p[2]);
  const BLWString name = slot.mFollowUpNames[0];
  slot.FreeSample();
  slot.mFollowUp = false;
  if (!slot.LoadSample(name, ASC_3D | ASC_VOLUME)) return;
  ASample* sample = slot.GetSample();
  sample->SetVolume(VolumeToDB(m3DVolume));
  if (!sample->SetPosition(p[0], p[1], p[2], true) || !sample->Play(true))
    LogPrintf("?AManager::failed to replace sample");
}

void AHelper::ReplaceSample2D(int channel) {
  ASampleSlot& slot = mChannels[channel];
  const BLWString names[3] = {slot.mFollowUpNames[0], slot.mFollowUpNames[1], slot.mFollowUpNames[2]};
  slot.FreeSample();
  if (!names[1].IsEmpty()) {
    slot.mFollowUpNames[0] = names[1];
    slot.mFollowUpNames[1] = names[2];
    slot.mFollowUpNames[2] = u"";
  } else {
    slot.mFollowUp = false;
  }
  if (!slot.LoadSample(names[0], ASC_VOLUME)) return;
  ASample* sample = slot.GetSample();
  sample->SetVolume(VolumeToDB(m2DVolume));
  if (!sample->Play(false)) LogPrintf("?AManager::failed to replace sample");
}

void AHelper::Update() {
  if (mChannels == nullptr) return;
  float listener[3] = {0, 0, 0};
  if (AEnvironment* environment = AEnvironment::GetExisting())
    environment->GetListenerPosition(listener[0], listener[1], listener[2]);
  const float maxDistance = cvar::soundMaxDistance().GetFloat();
  mHandles.Lock(true);
  for (int i = 0; i < kChannels; ++i) {
    ASampleSlot& slot = mChannels[i];
    if (slot.mPaused) continue;
    ASample* sample = slot.GetSample();
    if (sample == nullptr) continue;
    if (sample->Is3D()) {
      float p[3] = {0, 0, 0};
      sample->GetPosition(p[0], p[1], p[2]);
      if (Distance(listener, p[0], p[1], p[2]) > maxDistance)
        sample->SetVolume(-10000);
      else
        sample->SetVolume(VolumeToDB(m3DVolume * slot.mChannelVolume));
    }
    if (sample->IsPlaying()) continue;
    maptree<int, int>::Node* handle = HandleOfChannel(i);
    if (handle != nullptr && slot.mFollowUp) {
      if (sample->Is3D())
        ReplaceSample3D(i);
      else
        ReplaceSample2D(i);
      // A follow-up that cannot be loaded ends the sound: its handle must not name the
      // channel's next sound.
      if (!slot.IsLoaded()) mHandles.RemoveAt(handle);
      continue;
    }
    // A channel that no handle names (its play was given a handle in use) is freed as well.
    if (handle != nullptr) mHandles.RemoveAt(handle);
    slot.FreeSample();
  }
  mHandles.Lock(false);
}
