/*
 * Shows a video through a screen mask whose texture the video frames are written into. PlayVideo
 * measures the file, places the mask and starts playback; Update must then run once per frame, and
 * Stop tears both objects down. PlayVideoUntilKey drives those calls itself and blocks its caller
 * meanwhile.
 */
#include "gfx/vvideoplayer.h"

#include "app/registrations/engineregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "engine/core/vision.h"
#include "gfx/gfxservices.h"
#include "gfx/textmanager.h"
#include "gfx/vvideotexture.h"
#include "platform/clock.h"

const char16_t* const VVideoPlayer::kBufferSurface = u"base:Textures\\Buffer\\videoplayer.dds";

namespace {

constexpr int kKeyInput = 14;
constexpr int kButtonInput = 15;

bool KeyOrButtonPending() {
  const int kind = gfxservice::PendingInputKind();
  return kind == kKeyInput || kind == kButtonInput;
}

bool VideoFileExists(const BLWString& name) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  return fs != nullptr && fs->Exists(name, true);
}

}  // namespace

VVideoPlayer::VVideoPlayer() = default;

VVideoPlayer::~VVideoPlayer() { Stop(); }

bool VVideoPlayer::IsPlaying() const { return mTexture != nullptr && mTexture->IsPlaying(); }

// A 1920 x 1080 video on a 1280 x 1024 screen gets height 720 and y 152. A 640 x 480 video on 1920
// x 1080 gets height 1440 and y -180, so its top and bottom fall off the screen. Without a video
// size the whole screen is filled.
void VVideoPlayer::FitToScreen(int videoWidth, int videoHeight, float screenWidth, float screenHeight, float& width,
                               float& height, float& y) {
  width = screenWidth;
  height = videoWidth > 0 && videoHeight > 0
               ? screenWidth / (static_cast<float>(videoWidth) / static_cast<float>(videoHeight))
               : screenHeight;
  y = screenHeight * 0.5f - height * 0.5f;
}

bool VVideoPlayer::PlayVideo(const BLWString& file, bool loop) {
  Stop();
  if (!VVideoTexture::IsSafeVideoName(file)) {
    LogPrintf("?VVideoPlayer::PlayVideo(): video name '%S' refused", file.Text());
    return false;
  }
  if (!VideoFileExists(file)) {
    LogPrintf("!VVideoPlayer::PlayVideo(): file '%S' not found", file.Text());
    return false;
  }
  const BLWString surface(kBufferSurface);
  if (!VideoFileExists(surface)) {
    LogPrintf("!VVideoPlayer::PlayVideo(): can't find buffer surface '%S'", surface.Text());
    return false;
  }
  mTexture = new VVideoTexture();
  int w = 0, h = 0, stride = 0;
  // The size is needed before the mask can be placed. GetVideoSize closes the file again, so
  // Initialize below opens it a second time.
  if (!mTexture->GetVideoSize(file, w, h, stride)) {
    delete mTexture;
    mTexture = nullptr;
    return false;
  }
  const BLString surfaceName(surface.Text());
  mMask = new VisScreenMask_cl(surfaceName.Text());
  mMask->SetOrder(-40000);
  float tw = 0, th = 0, y = 0;
  FitToScreen(w, h, static_cast<float>(cvar::r_xres().GetInt()), static_cast<float>(cvar::r_yres().GetInt()), tw, th, y);
  mMask->SetTargetSize(tw, th);
  mMask->SetPos(0.0f, y);
  mMask->SetFiltering(true);
  mMask->SetVisibleBitmask(0xffffffffu);
  // The range ends one row early because VVideoTexture::Update fills only h - 1 rows of the colour
  // map.
  mMask->SetTextureRange(0.0f, 1.0f, static_cast<float>(w), static_cast<float>(h - 1));
  if (mTexture->Initialize(file, surface, true, loop)) {
    mTexture->ClearTexture();
    mTexture->StartPlayback();
    return true;
  }
  mMask->Unload();
  mMask = nullptr;
  delete mTexture;
  mTexture = nullptr;
  return false;
}

void VVideoPlayer::Stop() {
  if (mTexture != nullptr) {
    mTexture->DeInit();
    delete mTexture;
    mTexture = nullptr;
  }
  if (mMask != nullptr) {
    // The mask is touched only while the engine reports it as live; the pointer is cleared either
    // way.
    if (VisScreenMask_cl::IsLive(mMask)) {
      mMask->SetVisibleBitmask(0);
      mMask->Unload();
    }
    mMask = nullptr;
  }
}

void VVideoPlayer::Update() {
  if (mTexture == nullptr) return;
  mTexture->Update();
  // At the end of a video that does not loop, the texture's Update has just stopped playback, so
  // the mask and the texture go in the same frame.
  if (!mTexture->IsPlaying()) Stop();
}

void PlayVideoUntilKey(const BLWString& file) {
  VVideoPlayer* player = VVideoPlayer::GetInstance();
  if (player == nullptr || !player->PlayVideo(file, false)) return;
  if (TextManager* text = TextManager::GetInstance()) text->RecycleStrips();
  bool running = gfxservice::FrameStep();
  // Input that is already pending, such as the key press that led here, must drain first, or it
  // would end the video at once.
  while (running && KeyOrButtonPending()) {
    platform::SleepMilliseconds(1);
    running = gfxservice::FrameStep();
  }
  gfxservice::SetToolLayerActive(false);
  while (player->IsPlaying() && running) {
    player->Update();
    if (TextManager* text = TextManager::GetInstance()) text->UpdateScreenMasks();
    Vision::RenderScreenMasks();
    Vision::Video.UpdateScreen();
    platform::SleepMilliseconds(0);
    if (KeyOrButtonPending()) {
      player->Stop();
      break;
    }
    running = gfxservice::FrameStep();
  }
  player->Update();
}

void PlayVideoUntilKey(const char* file) { PlayVideoUntilKey(BLWString(file != nullptr ? file : "")); }
