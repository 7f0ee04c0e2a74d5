/*
 * Plays a video in a sliding window and closes it when the video ends or is stopped. Playback
 * waits until the window has fully arrived, and Update slides it out once no video is set. The
 * video is only borrowed: the pointer is dropped here, never deleted.
 */
#include "Gui/cvi3supervisor.h"

#include "Game/game.h"
#include "Gui/cvi3mpalarm.h"
#include "Gui/ingamewindows.h"
#include "gfx/vvideotexture.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"

CVi3Supervisor::~CVi3Supervisor() = default;

bool CVi3Supervisor::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mOpenClose = dynamic_cast<UIGeneralButton*>(FindElementById("btnOpenClose"));
  SetSlide(808.0f, 436.0f, 1024.0f, 436.0f, 0.3f);
  return true;
}

void CVi3Supervisor::Clear() {
  mOpenClose = nullptr;
  UITransitionDialog::Clear();
}

void CVi3Supervisor::ShowVideo(VVideoTexture* video) {
  mVideo = video;
  // A window already in place gets no FinishShow, so playback starts here.
  if (IsVisible() && !IsAnimating()) {
    mPlaying = true;
    if (mVideo != nullptr) mVideo->StartPlayback();
    return;
  }
  // Until playback starts this stays false, so that Update does not take the waiting video for a
  // finished one.
  mPlaying = false;
  ShowAnimated();
  if (mVideo != nullptr) mVideo->ClearTexture();
}

void CVi3Supervisor::StopVideo() {
  if (mVideo != nullptr) mVideo->StopPlayback();
  // Dropping the pointer is what makes the next Update hide the window.
  mVideo = nullptr;
  mPlaying = false;
}

void CVi3Supervisor::PauseVideo() {
  if (mVideo != nullptr) mVideo->Pause();
}

void CVi3Supervisor::ResumeVideo() {
  if (mVideo != nullptr) mVideo->Resume();
}

namespace {

// The multiplayer alarm window that shares the place, while it is up in a multiplayer game.
CVi3MPAlarm* SupervisorVisibleAlarm() {
  if (gGame == nullptr || !gGame->IsMultiplayerMode()) return nullptr;
  CVi3MPAlarm* alarm = ingame::MPAlarm();
  return alarm != nullptr && alarm->IsVisible() ? alarm : nullptr;
}

}  // namespace

// In a multiplayer game the window takes the alarm window's place at once.
void CVi3Supervisor::ShowAnimated() {
  Show();
  CVi3MPAlarm* alarm = SupervisorVisibleAlarm();
  if (alarm == nullptr) {
    UITransitionDialog::ShowAnimated();
    return;
  }
  // With the alarm up both windows skip their slides and swap in one step.
  FinishShow();
  alarm->FinishHide();
}

void CVi3Supervisor::HideAnimated() {
  if (SupervisorVisibleAlarm() != nullptr) FinishHide();
  else UITransitionDialog::HideAnimated();
}

void CVi3Supervisor::FinishShow() {
  UITransitionDialog::FinishShow();
  if (mVideo != nullptr) {
    mPlaying = true;
    mVideo->StartPlayback();
  }
}

void CVi3Supervisor::Update() {
  UITransitionDialog::Update();
  // Both tests are needed: a video that is not playing has ended only if it was started.
  if (mVideo != nullptr && mPlaying && !mVideo->IsPlaying()) {
    mVideo = nullptr;
    mPlaying = false;
  }
  if (mVideo == nullptr && IsVisible()) HideAnimated();
}

bool CVi3Supervisor::OnEvent(const UIEvent& event) {
  // The button closes on release, by way of StopVideo, rather than hiding the window directly.
  if (event.GetType() == UIE_RELEASED && event.GetSender() != nullptr && event.GetSender() == mOpenClose) {
    StopVideo();
    return true;
  }
  return UITransitionDialog::OnEvent(event);
}
