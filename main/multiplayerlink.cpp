/*
 * Turns sound calls into events and queues them on the game for its clients. InstallSoundMirror
 * hands ESoundPlayer a table of the functions here, two that report the state and five that send.
 * They read gGame at call time, so the table stays valid while games come and go.
 */
#include "main/multiplayerlink.h"

#include "Game/game.h"
#include "multiplayer/mpmadeevents.h"
#include "net/esoundplayer.h"

namespace {

bool GameExists() { return gGame != nullptr; }

bool HostSession() { return gGame != nullptr && gGame->IsServerSessionMode(); }

// Takes over the event: the game gets the pointer, and without a game it is deleted here, so
// callers must not touch it afterwards.
void Queue(MPEvent* event) {
  if (gGame != nullptr)
    gGame->QueueEventForClients(event);
  else
    delete event;
}

void Play2d(const BLWString& file, bool looping, int handle) {
  auto* event = new MPPlaySample2dEvent();
  event->mSample = file.ToNarrow();
  event->mLooping = looping;
  event->mHandle = handle;
  Queue(event);
}

void Play3d(const BLWString& file, float x, float y, float z, bool looping, int handle) {
  auto* event = new MPPlaySample3dEvent();
  event->mSample = file.ToNarrow();
  event->mPosition = VisVector_cl(x, y, z);
  event->mLooping = looping;
  event->mHandle = handle;
  Queue(event);
}

// Sends the handle in place of a file name, so the event means something only to a receiver that
// already knows that handle.
void Play3dByRef(int handle, float x, float y, float z, bool looping) {
  auto* event = new MPPlaySample3dByRefEvent();
  event->mHandle = handle;
  event->mPosition = VisVector_cl(x, y, z);
  event->mLooping = looping;
  Queue(event);
}

void Play3dAndReplace(const BLWString& file, const BLWString& followUp, float x, float y, float z, int handle) {
  auto* event = new MPPlaySample3dAndReplaceEvent();
  event->mSample = file.ToNarrow();
  event->mFollowUp = followUp.ToNarrow();
  event->mPosition = VisVector_cl(x, y, z);
  event->mHandle = handle;
  Queue(event);
}

void Stop(int handle) {
  auto* event = new MPStopSampleEvent();
  event->mHandle = handle;
  Queue(event);
}

}  // namespace

void InstallSoundMirror() {
  ESoundPlayer::Mirror mirror;
  mirror.gameExists = GameExists;
  mirror.hostSession = HostSession;
  mirror.play2d = Play2d;
  mirror.play3d = Play3d;
  mirror.play3dByRef = Play3dByRef;
  mirror.play3dAndReplace = Play3dAndReplace;
  mirror.stop = Stop;
  ESoundPlayer::SetMirror(mirror);
}
