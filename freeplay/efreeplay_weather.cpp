// The campaign mission's weather (kind 2): its fog, rain and storm in the scene and its two
// looping weather sounds, which a pause of the game pauses too.
#include "app/registrations/serviceregistrations.h"
#include "audio/ahelper.h"
#include "audio/amanager.h"
#include "audio/astream.h"
#include "freeplay/efreeplay.h"
#include "world/escene.h"
#include "world/precipitation.h"

namespace {

constexpr int kWeatherStreamFlags = 16;
// An intensity of 0.01 or less hides the effect, though the value itself is still passed on.
constexpr float kWeatherOnThreshold = 0.01f;

}  // namespace

void EFreeplay::StopWeatherSounds() {
  // When the audio manager is already destroyed, the streams are still stopped and their pointers
  // cleared, only without being released.
  AManager* audio = AManager::IsDestroyed() ? nullptr : AManager::GetInstance();
  for (AStream*& stream : mWeatherStreams) {
    if (stream == nullptr) continue;
    stream->Stop();
    if (audio != nullptr) audio->ReleaseStream(stream);
    stream = nullptr;
  }
}

void EFreeplay::StartWeatherSounds() {
  // Clears both slots first, so no old stream plays on and a slot with an empty name stays null.
  StopWeatherSounds();
  AManager* audio = AManager::IsDestroyed() ? nullptr : AManager::GetInstance();
  if (audio == nullptr) return;
  for (int i = 0; i < 2; ++i) {
    if (mWeatherSoundNames[i].IsEmpty()) continue;
    mWeatherStreams[i] = audio->CreateStream(mWeatherSoundNames[i], kWeatherStreamFlags);
    if (mWeatherStreams[i] != nullptr) mWeatherStreams[i]->Play(true);
  }
}

void EFreeplay::PauseWeatherSounds(bool pause) {
  for (AStream* stream : mWeatherStreams) {
    if (stream == nullptr) continue;
    if (pause)
      stream->Pause();
    else
      stream->Play(true);
  }
}

void EFreeplay::ApplyMissionWeather() {
  const FreeplayMissionParameters& m = mParameters.mission;
  // The sounds restart only when a name changes; otherwise each call would begin the loops anew.
  // Volumes and scene values are set on every call.
  if (!(m.sounds[0].name == mWeatherSoundNames[0]) || !(m.sounds[1].name == mWeatherSoundNames[1])) {
    mWeatherSoundNames[0] = m.sounds[0].name;
    mWeatherSoundNames[1] = m.sounds[1].name;
    StartWeatherSounds();
  }
  const float music = cvar::a_musicvolume().GetFloat();
  // The two factors multiply before the conversion to decibels: a music volume of 0.5 and a sound
  // volume of 0.4 give 0.2.
  for (int i = 0; i < 2; ++i)
    if (mWeatherStreams[i] != nullptr) mWeatherStreams[i]->SetVolume(AHelper::VolumeToDB(music * m.sounds[i].volume));
  // The sounds are handled above this test, so they work without a scene.
  if (gScene == nullptr) return;
  if (gScene->mFog != nullptr) {
    gScene->mFog->SetIntensity(m.fogIntensity);
    gScene->mFog->SetVisible(m.fogIntensity > kWeatherOnThreshold);
    // The colour is packed with channel 0 in the highest of three bytes: 0x8090A0 gives 0x80, 0x90
    // and 0xA0.
    gScene->mFog->SetColorChannel(0, static_cast<uint8_t>((m.fogColour >> 16) & 0xff));
    gScene->mFog->SetColorChannel(1, static_cast<uint8_t>((m.fogColour >> 8) & 0xff));
    gScene->mFog->SetColorChannel(2, static_cast<uint8_t>(m.fogColour & 0xff));
  }
  if (gScene->mRain != nullptr) {
    gScene->mRain->SetIntensity(m.rainIntensity);
    gScene->mRain->SetVisible(m.rainIntensity > kWeatherOnThreshold);
  }
  if (gScene->mStorm != nullptr) {
    gScene->mStorm->SetIntensity(m.stormIntensity);
    gScene->mStorm->SetVisible(m.stormIntensity > kWeatherOnThreshold);
    gScene->mStorm->SetSpeed(m.stormSpeed);
  }
}
