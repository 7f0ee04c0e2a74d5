// The Audio namespace over the sound front-end, the sound helper, the music
// manager, the video player and the running mission's video textures.
#include "Scripting/audio.h"

#include <cmath>

#include "Game/emission.h"
#include "Game/game.h"
#include "app/registrations/appregistrations.h"
#include "audio/ahelper.h"
#include "audio/musicmanager.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "gfx/vvideoplayer.h"
#include "net/esoundplayer.h"

namespace ScriptApi {
namespace Audio {

namespace {

// Looked up anew for each call, since the mission may be absent. Null makes the texture video
// functions return false.
EMission* AudioMission() { return gGame != nullptr ? gGame->GetMission() : nullptr; }

// Turns a null text into an empty name, which PlaySample3DAndReplace relies on for its unchecked
// second sample.
BLWString WideName(const char* text) { return BLWString(text != nullptr ? text : ""); }

// One NaN or infinite coordinate is enough to reject the position, so none reaches the sound code.
bool IsFinitePosition(const Vector& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

// A null or empty name gives 0, the same value as the handle for nothing played, so a script needs
// only one test.
int PlaySample(const char* File_) {
  if (File_ == nullptr || *File_ == 0) return 0;
  return ESoundPlayer::GetInstance()->PlayLocalSample(WideName(File_), false);
}

int PlaySample3D(const char* File_, const Vector& Pos_, bool looping_) {
  if (File_ == nullptr || *File_ == 0 || !IsFinitePosition(Pos_)) return 0;
  return ESoundPlayer::GetInstance()->PlaySample3D(WideName(File_), Pos_.x, Pos_.y, Pos_.z, looping_);
}

// Takes a handle instead of a file name and returns none. Without an existing helper the call does
// nothing.
void PlaySample3D(int ref_, const Vector& Pos_, bool looping_) {
  if (ref_ == 0 || !IsFinitePosition(Pos_)) return;
  if (AHelper* helper = AHelper::GetExisting()) helper->ReplaySample3D(ref_, Pos_.x, Pos_.y, Pos_.z, looping_);
}

// Only the first sample is required; a null second one is passed on as an empty name.
int PlaySample3DAndReplace(const char* Sample_, const char* Sample2_, const Vector& Pos_) {
  if (Sample_ == nullptr || *Sample_ == 0 || !IsFinitePosition(Pos_)) return 0;
  AHelper* helper = AHelper::GetExisting();
  return helper != nullptr ? helper->PlaySample3DAndReplace(WideName(Sample_), WideName(Sample2_), Pos_.x, Pos_.y, Pos_.z)
                           : 0;
}

// A rejected position leaves the sample where it was.
void UpdatePos(int ref_, const Vector& Pos_, const bool ImmediateUpdate_) {
  if (ref_ == 0 || !IsFinitePosition(Pos_)) return;
  if (AHelper* helper = AHelper::GetExisting()) helper->SetSamplePosition(ref_, Pos_.x, Pos_.y, Pos_.z, ImmediateUpdate_);
}

// Only non-finite values are stopped here; the range is not limited.
void SetVolume(int ref_, float volume_) {
  if (ref_ == 0 || !std::isfinite(volume_)) return;
  if (AHelper* helper = AHelper::GetExisting()) helper->SetSampleVolume(ref_, volume_);
}

// Goes through the sound player, as starting a sample does, and not through the helper that the
// other handle functions use.
void StopSample(int ref_) {
  if (ref_ != 0) ESoundPlayer::GetInstance()->StopSample(ref_);
}

bool IsPlaying(int ref_) {
  AHelper* helper = AHelper::GetExisting();
  // Handle 0 and a missing helper both read as not playing.
  return ref_ != 0 && helper != nullptr && helper->IsSamplePlaying(ref_);
}

// The wait happens inside this call, so the script continues only after the video.
void PlayVideo(const char* File_) {
  if (File_ == nullptr || *File_ == 0) return;
  PlayVideoUntilKey(File_);
}

void SetMusicLevel(float Level_) {
  // A non-finite level leaves the variable at its previous value.
  if (std::isfinite(Level_)) cvar::z4_musiclevel().SetFloat(Level_);
}

float GetMusicLevel() { return cvar::z4_musiclevel().GetFloat(); }

void PlaySoundtrack(const char* Track_, float Level_) {
  // Only null is refused; an empty track name reaches the music manager.
  if (Track_ == nullptr || !std::isfinite(Level_)) return;
  MusicManager::GetInstance()->PlaySoundtrack(BLString(Track_), Level_);
}

void StopSoundtrack() { MusicManager::GetInstance()->StopSoundtrack(); }

bool PlayTextureVideo(const char* Texture_, const char* Video_, bool Loop_) {
  if (Texture_ == nullptr || Video_ == nullptr) return false;
  EMission* mission = AudioMission();
  if (mission == nullptr) return false;
  const BLWString texture = WideName(Texture_);
  // The texture must be added before it can be played, and each failed step ends the call with
  // false. Loop_ is handed over as 1 or 0.
  if (!mission->AddVideoTexture(texture, WideName(Video_), 0, Loop_ ? 1 : 0)) return false;
  if (!mission->PlayVideoTexture(texture)) return false;
  // Answers with the state asked for after the start, so true means the mission reports the video
  // as playing.
  return mission->IsVideoTexturePlaying(texture);
}

bool StopTextureVideo(const char* Texture_) {
  EMission* mission = AudioMission();
  // The mission is tested before it is used; the order of the conditions matters.
  return Texture_ != nullptr && mission != nullptr && mission->StopVideoTexture(WideName(Texture_));
}

bool IsTextureVideoPlaying(const char* Texture_) {
  EMission* mission = AudioMission();
  return Texture_ != nullptr && mission != nullptr && mission->IsVideoTexturePlaying(WideName(Texture_));
}

}  // namespace Audio
}  // namespace ScriptApi
