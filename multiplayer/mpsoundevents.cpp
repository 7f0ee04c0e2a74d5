// The host's sounds, supervisor video and camera shake on a client.
#include "Game/ecommentplayer.h"
#include "Game/ecutscene.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "audio/ahelper.h"
#include "multiplayer/mphostnames.h"
#include "multiplayer/mpmadeevents.h"
#include "multiplayer/mpsender.h"

namespace {

// One gate for the sample names a host sends, so the events that play by name accept the same two
// endings.
bool SafeSample(const BLString& name) { return mpevents::SafeHostFile(name, {".wav", ".ogg"}, "sample"); }

}  // namespace

void MPPlaySample2dEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender) || !SafeSample(mSample)) return;
  // Without an existing AHelper the event is dropped; none is created for it. The handle comes
  // with the event, so a later MPStopSampleEvent can name the same sound.
  if (AHelper* sound = AHelper::GetExisting()) sound->PlaySample(mSample.ToWide(), mLooping, mHandle);
}

void MPPlaySample3dEvent::Execute(int sender) {
  // The sender is tested first, so a refused sender's file name is not looked at.
  if (!mpevents::TakenOnClient(GetName(), sender) || !SafeSample(mSample)) return;
  if (AHelper* sound = AHelper::GetExisting())
    sound->PlaySample3D(mSample.ToWide(), mPosition.x, mPosition.y, mPosition.z, mLooping, mHandle);
}

void MPPlaySample3dByRefEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  // Uses the handle instead of a file name, so there is no name to check here.
  if (AHelper* sound = AHelper::GetExisting()) sound->ReplaySample3D(mHandle, mPosition, mLooping);
}

void MPPlaySample3dAndReplaceEvent::Execute(int sender) {
  // Both names must pass before anything plays: a good sample with a refused follow-up stays
  // silent, rather than starting a sound whose replacement cannot come.
  if (!mpevents::TakenOnClient(GetName(), sender) || !SafeSample(mSample) || !SafeSample(mFollowUp)) return;
  if (AHelper* sound = AHelper::GetExisting())
    sound->PlaySample3DAndReplace(mSample.ToWide(), mFollowUp.ToWide(), mPosition.x, mPosition.y, mPosition.z,
                                  mHandle);
}

void MPStopSampleEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  if (AHelper* sound = AHelper::GetExisting()) sound->StopSample(mHandle);
}

void MPPlaySupervisorVideo::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  // The comment player refuses a name outside the supervisor's videos itself.
  if (ECommentPlayer* comments = ECommentPlayer::GetInstance()) comments->PlayVideo(mVideo.ToWide());
}

void MPStartCamShakeEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  EMission* mission = gGame->GetMission();
  // The shake runs through the mission's cutscene object, so a client without a mission, or whose
  // mission has none, skips it. gGame needs no test, as TakenOnClient has made it.
  if (mission == nullptr || mission->GetCutScene() == nullptr) return;
  mission->GetCutScene()->StartCamShake(mDuration, mStrength, true);
}
