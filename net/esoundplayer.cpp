/*
 * Numbers each new sound, starts it through AHelper and, for broadcast sounds on a host, repeats
 * the call through the installed Mirror entries. Broadcast and local plays draw on one shared
 * counter, and the parity of the handle later tells StopSample and PlaySample3DByRef whether the
 * clients know the sound. The mirror is called only after the play succeeded here.
 */
#include "net/esoundplayer.h"

#include "audio/ahelper.h"
#include "audio/unitvoices.h"

namespace {

// Lives outside the singleton, so it can be set before the front-end exists and outlasts it.
ESoundPlayer::Mirror gMirror;

// Looked up again for each call and checked for null: without a helper, plays answer 0 and stops
// do nothing on this machine.
AHelper* Helper() { return AHelper::GetExisting(); }

// Without the entry (a library used alone) broadcast plays still play.
bool GameExists() { return gMirror.gameExists == nullptr || gMirror.gameExists(); }

// Voices take the local path, so they get odd handles and are not mirrored to clients.
int VoiceLocal(const BLWString& file, bool looping) {
  ESoundPlayer* player = ESoundPlayer::GetInstance();
  return player != nullptr ? player->PlayLocalSample(file, looping) : 0;
}

int Voice3D(const BLWString& file, float x, float y, float z, bool looping) {
  ESoundPlayer* player = ESoundPlayer::GetInstance();
  return player != nullptr ? player->PlaySample3D(file, x, y, z, looping) : 0;
}

// A play's result: the handle, or 0 for a failure of any kind.
int Played(int result) { return result > 0 ? result : 0; }

}  // namespace

void ESoundPlayer::SetMirror(const Mirror& mirror) { gMirror = mirror; }

const ESoundPlayer::Mirror& ESoundPlayer::GetMirror() { return gMirror; }

// Resets the helper's counter as Reset does, while mCount starts at 1: the first handle is 2 for a
// broadcast play or 3 for a local one.
ESoundPlayer::ESoundPlayer() {
  if (AHelper* helper = Helper()) helper->ResetHandleCounter();
}

ESoundPlayer::~ESoundPlayer() = default;

// An empty hostSession entry counts as not being a host, so nothing is mirrored.
bool ESoundPlayer::Mirrored() { return gMirror.hostSession != nullptr && gMirror.hostSession(); }

int ESoundPlayer::PlaySample(const BLWString& file, bool looping) {
  if (!GameExists()) return 0;
  // The number is used up even if the play then fails, so handles may have gaps.
  const int handle = NextBroadcast();
  AHelper* helper = Helper();
  const int result = helper != nullptr ? Played(helper->PlaySample(file, looping, handle)) : 0;
  // Clients receive the handle the play returned here, so a later stop or replay can name the same
  // sound on both sides.
  if (result > 0 && Mirrored() && gMirror.play2d != nullptr) gMirror.play2d(file, looping, result);
  return result;
}

int ESoundPlayer::PlaySample3D(const BLWString& file, float x, float y, float z, bool looping) {
  if (!GameExists()) return 0;
  const int handle = NextBroadcast();
  AHelper* helper = Helper();
  const int result = helper != nullptr ? Played(helper->PlaySample3D(file, x, y, z, looping, handle)) : 0;
  if (result > 0 && Mirrored() && gMirror.play3d != nullptr) gMirror.play3d(file, x, y, z, looping, result);
  return result;
}

// Takes no new number: the replay keeps the handle it was given.
int ESoundPlayer::PlaySample3DByRef(int handle, float x, float y, float z, bool looping) {
  if (!GameExists()) return 0;
  AHelper* helper = Helper();
  if (helper == nullptr || !helper->ReplaySample3D(handle, x, y, z, looping)) return 0;
  // An odd handle was never sent to clients, so its replay stays on this machine.
  if (IsBroadcastHandle(handle) && Mirrored() && gMirror.play3dByRef != nullptr)
    gMirror.play3dByRef(handle, x, y, z, looping);
  return handle;
}

int ESoundPlayer::PlaySample3DAndReplace(const BLWString& file, const BLWString& followUp, float x, float y,
                                         float z) {
  if (!GameExists()) return 0;
  const int handle = NextBroadcast();
  AHelper* helper = Helper();
  const int result =
      helper != nullptr ? Played(helper->PlaySample3DAndReplace(file, followUp, x, y, z, handle)) : 0;
  if (result > 0 && Mirrored() && gMirror.play3dAndReplace != nullptr)
    gMirror.play3dAndReplace(file, followUp, x, y, z, result);
  return result;
}

void ESoundPlayer::StopSample(int handle) {
  // 0 is even and would pass as a broadcast handle, so without this return a host would mirror a
  // stop for it.
  if (handle == 0) return;  // no play answers 0
  if (AHelper* helper = Helper()) helper->StopSample(handle);
  // The game check guards only the mirroring; the stop above works without a game.
  if (GameExists() && IsBroadcastHandle(handle) && Mirrored() && gMirror.stop != nullptr) gMirror.stop(handle);
}

int ESoundPlayer::PlayLocalSample(const BLWString& file, bool looping) {
  // Both kinds share the counter: at 5, a broadcast play gets 10 and the local play after it 13.
  const int handle = NextLocal();
  AHelper* helper = Helper();
  return helper != nullptr ? Played(helper->PlaySample(file, looping, handle)) : 0;
}

// The whole chain runs under one handle and uses one call number, as do the longer sequences.
int ESoundPlayer::PlayLocalSequence2(const BLWString& first, const BLWString& second) {
  const int handle = NextLocal();
  AHelper* helper = Helper();
  return helper != nullptr ? Played(helper->PlaySampleChain(first, second, handle)) : 0;
}

int ESoundPlayer::PlayLocalSequence3(const BLWString& first, const BLWString& second, const BLWString& third) {
  const int handle = NextLocal();
  AHelper* helper = Helper();
  return helper != nullptr ? Played(helper->PlaySampleChain(first, second, third, handle)) : 0;
}

int ESoundPlayer::PlayLocalSequence4(const BLWString& first, const BLWString& second, const BLWString& third,
                                     const BLWString& fourth) {
  const int handle = NextLocal();
  AHelper* helper = Helper();
  return helper != nullptr ? Played(helper->PlaySampleChain(first, second, third, fourth, handle)) : 0;
}

int ESoundPlayer::PlayLocalSample3D(const BLWString& file, float x, float y, float z, bool looping) {
  const int handle = NextLocal();
  AHelper* helper = Helper();
  return helper != nullptr ? Played(helper->PlaySample3D(file, x, y, z, looping, handle)) : 0;
}

int ESoundPlayer::PlayLocalSample3DAndReplace(const BLWString& file, const BLWString& followUp, float x, float y,
                                              float z) {
  const int handle = NextLocal();
  AHelper* helper = Helper();
  return helper != nullptr ? Played(helper->PlaySample3DAndReplace(file, followUp, x, y, z, handle)) : 0;
}

// Does not look at the parity: a broadcast handle can be replayed here too, without the clients
// being told.
int ESoundPlayer::PlayLocalSample3DByRef(int handle, float x, float y, float z, bool looping) {
  AHelper* helper = Helper();
  return helper != nullptr && helper->ReplaySample3D(handle, x, y, z, looping) ? handle : 0;
}

void ESoundPlayer::StopLocalSample(int handle) {
  if (AHelper* helper = Helper()) helper->StopSample(handle);
}

void ESoundPlayer::Reset() {
  // Handles given out before the reset can come up again for other sounds, so callers must not
  // keep them across it.
  mCount = 1;
  if (AHelper* helper = Helper()) helper->ResetHandleCounter();
}

void ESoundPlayer::InstallVoicePlayer() {
  UnitVoices::Player player;
  // Plain functions that fetch the singleton when a voice plays: installing them does not need the
  // front-end to exist, and without it they answer 0.
  player.playLocal = VoiceLocal;
  player.play3D = Voice3D;
  UnitVoices::SetPlayer(player);
}
