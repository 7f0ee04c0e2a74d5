/*
 * The slot stores an id and looks the sample up again at each use, so a released sample or a
 * destroyed manager gives null and the call does nothing. LoadSample frees first, so a failed load
 * leaves the slot empty.
 */
#include "audio/asampleslot.h"

#include "audio/ahelper.h"
#include "audio/amanager.h"
#include "audio/asample.h"

namespace {
AManager* Manager() { return AManager::GetExisting(); }
}  // namespace

ASampleSlot::ASampleSlot() {
  for (BLWString& name : mFollowUpNames) name = u"";
}

ASampleSlot::~ASampleSlot() { FreeSample(); }

ASample* ASampleSlot::GetSample() const {
  if (mSampleId == 0) return nullptr;
  AManager* manager = Manager();
  return manager != nullptr ? manager->FindSample(mSampleId) : nullptr;
}

bool ASampleSlot::LoadSample(const BLWString& file, int flags) {
  FreeSample();
  AManager* manager = Manager();
  if (manager == nullptr) return false;
  ASample* sample = manager->CreateSample(file, flags);
  mSampleId = sample != nullptr ? sample->GetId() : 0;
  return sample != nullptr;
}

void ASampleSlot::FreeSample() {
  // The lookup needs the id, so it comes before the reset; a sample found also proves the manager
  // exists.
  ASample* sample = GetSample();
  mSampleId = 0;
  if (sample != nullptr) Manager()->ReleaseSample(sample);
}

void ASampleSlot::SetVolume(float volume) {
  if (ASample* sample = GetSample()) sample->SetVolume(AHelper::VolumeToDB(volume));
}

void ASampleSlot::Stop() {
  if (ASample* sample = GetSample()) sample->Stop();
}
