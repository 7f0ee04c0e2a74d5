#pragma once
// The script API's Audio namespace: samples through the sound front-end
// (handles: odd 2-D, even 3-D, 0 nothing played), the music level and
// soundtracks, full-screen videos and the mission's videos on textures.
#include "Scripting/vector.h"

namespace ScriptApi {
namespace Audio {

int PlaySample(const char* File_);
int PlaySample3D(const char* File_, const Vector& Pos_, bool looping_ = false);
// The handle's sample again at the position.
void PlaySample3D(int ref_, const Vector& Pos_, bool looping_ = false);
int PlaySample3DAndReplace(const char* Sample_, const char* Sample2_, const Vector& Pos_);
void UpdatePos(int ref_, const Vector& Pos_, const bool ImmediateUpdate_ = false);
void SetVolume(int ref_, float volume_);
void StopSample(int ref_);
bool IsPlaying(int ref_);
// Full screen until it ends or space or the left button is pressed; at once
// for a file that does not play.
void PlayVideo(const char* File_);
// The configuration variable z4_musiclevel.
void SetMusicLevel(float Level_);
float GetMusicLevel();
void PlaySoundtrack(const char* Track_, float Level_ = 0.0f);
void StopSoundtrack();
// False for a missing name, without a mission or when the video does not start.
bool PlayTextureVideo(const char* Texture_, const char* Video_, bool Loop_ = true);
bool StopTextureVideo(const char* Texture_);
bool IsTextureVideoPlaying(const char* Texture_);

}  // namespace Audio
}  // namespace ScriptApi
