#include "Gui/cvi3mainmenuvideo.h"

#include "Gui/frontcontroller.h"
#include "gfx/vvideotexture.h"
#include "ui/uistaticvideo.h"

bool CVi3MainMenuVideo::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  // The target keeps the picture it holds (the bundled one shows the menu's scene) until the
  // video's first frame: the box is never black.
  mVideo = dynamic_cast<UIStaticVideo*>(FindElementById("video"));
  mUseCount = 0;
  return true;
}

void CVi3MainMenuVideo::Clear() {
  mVideo = nullptr;
  UINonModalDialog::Clear();
}

void CVi3MainMenuVideo::Acquire() {
  // Opened on the first use and closed after the last, so no decoder runs behind no menu.
  if (!IsOpen()) Open(nullptr);
  if (mUseCount == 0) {
    Show();
    if (mVideo != nullptr && mVideo->GetVideo() != nullptr) mVideo->GetVideo()->Resume();
  }
  ++mUseCount;
}

void CVi3MainMenuVideo::Release(bool force) {
  if (mUseCount > 0) --mUseCount;
  if (force) mUseCount = 0;
  if (mUseCount == 0) {
    Hide();
    if (mVideo != nullptr && mVideo->GetVideo() != nullptr) mVideo->GetVideo()->Pause();
    if (IsOpen()) Close();
  }
}

void AcquireMenuVideo() {
  if (gMainMenuVideo != nullptr) gMainMenuVideo->Acquire();
}

void ReleaseMenuVideo(bool force) {
  if (gMainMenuVideo != nullptr) gMainMenuVideo->Release(force);
}
