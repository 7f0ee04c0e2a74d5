/*
 * Turns counts of visible cells into looping sounds that start, stop and change loudness.
 * RegisterSound gives a sound an index shared by the name, volume, slot and count arrays, and the
 * bit of that index marks its cells. Update fetches the counts from the cell counter and hands
 * each slot to PlayAt or StopIfPlaying. A stopped sample keeps its place, so a sound coming back
 * into view goes on from there. While mPaused is set, Update does nothing.
 */
#include "audio/ambientsoundmanager.h"

#include <cmath>

#include "audio/ahelper.h"
#include "audio/asample.h"
#include "audio/asc.h"
#include "audio/audio.h"
#include "baselib/console/console.h"
#include "baselib/core/blinit.h"
#include "baselib/streams/archive.h"
#include "baselib/threads/updatechain.h"

namespace {

AmbientSoundManager* gCurrent = nullptr;

// Without a helper the volume is 0, which makes Update stop every sound.
float TwoDVolume() {
  AHelper* helper = AHelper::GetExisting();
  return helper != nullptr ? helper->Get2DVolume() : 0.0f;
}

void StopIfPlaying(ASampleSlot& slot) {
  ASample* sample = slot.GetSample();
  if (sample != nullptr && sample->IsPlaying()) sample->Stop();
}

}  // namespace

AmbientSoundManager::AmbientSoundManager() { gCurrent = this; }

AmbientSoundManager::~AmbientSoundManager() {
  // A manager made later may have taken gCurrent over; the test leaves that one in place when the
  // older one goes.
  if (gCurrent == this) gCurrent = nullptr;
}

AmbientSoundManager* AmbientSoundManager::GetCurrent() { return gCurrent; }

// Works in hundredths of a decibel: x = 0 gives -5000, x = 0.5 gives ln(1.859) x 5000 - 5000 =
// -1899, and x = 1 gives about 0, which a cap of -700 then lowers.
int AmbientSoundManager::LevelDB(float x, int cap) {
  const int level = static_cast<int>(std::log(1.0f + 1.7182819f * x) * 5000.0f - 5000.0f);
  return level < cap ? level : cap;
}

bool AmbientSoundManager::Init() {
  LoadFireSounds();
  mPaused = false;
  return true;
}

void AmbientSoundManager::LoadFireSounds() {
  for (int k = 1; k <= kFireSounds; ++k) {
    const BLWString file = BLWString::Printf(u"mod:/Audio/Ambient/fire0%i.wav", k);
    // Without a sound device the reference holds nothing, silently.
    if (!mFireSlots[k - 1].LoadSample(file, ASC_VOLUME) && !Audio::IsSoundOff())
      LogPrintf("Couldnt reference sound %S", file.Text());
  }
}

bool AmbientSoundManager::FindSound(const BLString& name, int& bit) const {
  for (int i = 0; i < mCount; ++i) {
    if (mNames[i] != name) continue;
    bit = 1 << i;
    return true;
  }
  return false;
}

// Does not look for duplicates: a name registered twice takes two bits, of which FindSound reports
// the lower. Index 31 yields a negative bit value, so callers must compare with -1 and not test
// the sign.
int AmbientSoundManager::RegisterSound(const BLString& name) {
  if (mCount >= kMaxSounds) return -1;
  const int index = mCount++;
  mNames[index] = name;
  mVolumes[index] = 1.0f;
  BLWString file(u"mod:/Audio/Ambient/");
  file += name.ToWide();
  if (!mSlots[index].LoadSample(file, ASC_VOLUME) && !Audio::IsSoundOff()) return -1;
  return static_cast<int>(1u << index);
}

// Leaves the samples in their slots. Indices start again at 0, so bits handed out earlier no
// longer stand for the same sounds.
void AmbientSoundManager::Clear() {
  StopAll();
  for (int i = 0; i < mCount; ++i) {
    mNames[i] = "";
    mVolumes[i] = 0.0f;
  }
  mCount = 0;
}

void AmbientSoundManager::StopAll() {
  for (ASampleSlot& slot : mSlots) StopIfPlaying(slot);
  for (ASampleSlot& slot : mFireSlots) StopIfPlaying(slot);
  mPaused = false;
}

// Stops the same slots as StopAll, but the flag keeps the next Update from starting them again.
void AmbientSoundManager::PauseAll() {
  for (ASampleSlot& slot : mSlots) StopIfPlaying(slot);
  for (ASampleSlot& slot : mFireSlots) StopIfPlaying(slot);
  mPaused = true;
}

void AmbientSoundManager::ResumeAll() {
  for (ASampleSlot& slot : mSlots)
    if (ASample* sample = slot.GetSample()) sample->Resume();
  for (ASampleSlot& slot : mFireSlots)
    if (ASample* sample = slot.GetSample()) sample->Resume();
  // The loops above resume samples whether or not their cells are in view. The flag must be
  // cleared before Update, which would otherwise return at once and not stop the unwanted ones.
  mPaused = false;
  Update();
}

void AmbientSoundManager::ReleaseSamples() {
  for (ASampleSlot& slot : mSlots) slot.FreeSample();
  for (ASampleSlot& slot : mFireSlots) slot.FreeSample();
}

void AmbientSoundManager::Shutdown() {
  StopAll();
  ReleaseSamples();
}

void AmbientSoundManager::SetVolume(const BLString& name, float volume) {
  for (int i = 0; i < mCount; ++i)
    if (mNames[i] == name) mVolumes[i] = volume;
}

void AmbientSoundManager::PlayAt(ASampleSlot& slot, int hundredthsDb) {
  ASample* sample = slot.GetSample();
  if (sample == nullptr) return;
  if (!sample->IsPlaying()) sample->Play(true);
  sample->SetVolume(hundredthsDb);
}

void AmbientSoundManager::Update() {
  // Nothing while paused, nor once the program is shutting down.
  if (mPaused || (!BLIsRunning() && UpdateChain::GetExisting() != nullptr)) return;
  const float volume2D = TwoDVolume();
  const int db2D = AHelper::VolumeToDB(volume2D);
  if (volume2D == 0.0f) {
    StopAll();
    return;
  }
  int total = 0, fires = 0;
  // Without a counter nothing fills these, and the zeros then stop every sound.
  for (int& count : mCounts) count = 0;
  if (mCounter != nullptr) mCounter->CountAmbientCells(mCounts, mCount, total, fires);
  for (int i = 0; i < mCount; ++i) {
    if (mCounts[i] <= 10 || mVolumes[i] == 0.0f) {
      StopIfPlaying(mSlots[i]);
      continue;
    }
    // The + 1 keeps the share below 1: 50 of 99 cells at volume 1 give 50 / 100 = 0.5, so -1899
    // plus the 2-D level.
    const float share = static_cast<float>(mCounts[i]) / static_cast<float>(total + 1) * mVolumes[i];
    PlayAt(mSlots[i], LevelDB(share, -700) + db2D);
  }
  // The ratio picks at most one fire sound: 30 fires in 99 cells give 0.303, so index 1 plays with
  // x = 30 / 100 = 0.3. The smallest sound has its share doubled.
  const float ratio = total > 0 ? static_cast<float>(fires) / static_cast<float>(total) : 0.0f;
  int playing = -1;
  float x = 0.0f;
  if (ratio > 0.5f) {
    playing = 2;
    x = static_cast<float>(fires) / static_cast<float>(total + 1);
  } else if (ratio > 0.25f) {
    playing = 1;
    x = static_cast<float>(fires) / static_cast<float>(total + 1);
  } else if (ratio > 0.05f) {
    playing = 0;
    x = 2.0f * static_cast<float>(fires) / static_cast<float>(total + 1);
  }
  for (int k = 0; k < kFireSounds; ++k)
    if (k != playing) StopIfPlaying(mFireSlots[k]);
  if (playing >= 0) PlayAt(mFireSlots[playing], LevelDB(x, -500) + db2D);
}

void AmbientSoundManager::Write(Archive& archive) const {
  archive.Write(mCount);
  for (int i = 0; i < mCount; ++i) {
    archive.Write(mNames[i]);
    archive.Write(mVolumes[i]);
  }
}

bool AmbientSoundManager::Read(Archive& archive) {
  int count = 0;
  if (archive.Read(count) <= 0 || count < 0 || count > kMaxSounds) {
    LogPrintf("?AmbientSoundManager::Read(): invalid sound count %i", count);
    return false;
  }
  // Records are read into locals first, so a list that ends early leaves the current volumes
  // untouched.
  BLString names[kMaxSounds];
  float volumes[kMaxSounds] = {};
  for (int i = 0; i < count; ++i) {
    if (archive.Read(names[i]) <= 0 || archive.Read(volumes[i]) <= 0) {
      LogPrintf("?AmbientSoundManager::Read(): the sound records end early");
      return false;
    }
  }
  for (int i = 0; i < count; ++i) SetVolume(names[i], volumes[i]);
  return true;
}
