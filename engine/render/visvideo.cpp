/*
 * Passes window and screen mode requests to the backend and remembers their outcome. Init has to
 * succeed before SetMode or ChangeScreenResolution can work, and presenting, clipping and the
 * device queries need a mode that has been set. DeInit takes both states back. The two probes
 * stand apart from this: they use neither the backend nor the object.
 */
#include "engine/render/visvideo.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/viscore.h"
#include "engine/core/visglobals.h"
#include "engine/render/visrendercontext.h"

static bool IsModeSize(int width, int height) { return width > 0 && height > 0 && width <= 16384 && height <= 16384; }

int VisVideo_cl::Init(const char* title, const char* iconTitle, VisVideoCallback_t callback) {
  (void)iconTitle;
  (void)callback;
  VisBackend* b = VisCore::Get().Backend();
  if (!b) return VERR_NOWINDOW;
  // A second Init succeeds without touching the window, so its title is ignored.
  if (m_bInitialized) return VIS_VIDEO_OK;
  int r = b->InitVideo(title ? title : "");
  m_bInitialized = r == VIS_VIDEO_OK;
  return r;
}

int VisVideo_cl::SetMode(int width, int height, int colorBits, int depthBits, bool fullscreen, int refreshRate,
                         void* windowHandle, int flags) {
  (void)refreshRate;
  (void)windowHandle;
  (void)flags;
  VisBackend* b = VisCore::Get().Backend();
  if (!b || !m_bInitialized) return VERR_NOWINDOW;
  if (!IsModeSize(width, height)) return VERR_NOSCREENMODE;
  int r = b->SetMode(width, height, colorBits, depthBits, fullscreen);
  // VERR_WRONGMODE still means a usable window, so the mode counts as set although the caller
  // receives an error code.
  if (r == VIS_VIDEO_OK || r == VERR_WRONGMODE) {
    m_bModeSet = true;
    TakeSize(b, width, height, r);
    m_bFullscreen = fullscreen;
  }
  return r;
}

int VisVideo_cl::ChangeScreenResolution(int width, int height, bool fullscreen, int flags) {
  (void)flags;
  VisBackend* b = VisCore::Get().Backend();
  if (!b || !m_bInitialized) return VERR_NOWINDOW;
  // Before any mode is set there is nothing to change, so the call becomes a full SetMode with 32
  // colour and 24 depth bits.
  if (!m_bModeSet) return SetMode(width, height, 32, 24, fullscreen);
  if (!IsModeSize(width, height)) return VERR_NOSCREENMODE;
  int r = b->ChangeResolution(width, height, fullscreen);
  if (r == VIS_VIDEO_OK || r == VERR_WRONGMODE) {
    TakeSize(b, width, height, r);
    m_bFullscreen = fullscreen;
  }
  return r;
}

void VisVideo_cl::TakeSize(VisBackend* b, int width, int height, int result) {
  // Another mode than the one asked for: the size the window really has.
  int w = 0, h = 0;
  if (result == VERR_WRONGMODE) b->GetWindowSize(w, h);
  // A side the backend did not report stays 0 and falls back to the size asked for. If 1920 x 1080
  // was asked for and the window has 1600 x 900, the latter is stored.
  m_iWidth = w > 0 ? w : width;
  m_iHeight = h > 0 ? h : height;
}

bool VisVideo_cl::ProbeDesktopSize(int& width, int& height) {
  const char* video = std::getenv("KV4_VIDEO");
  if (video && std::strcmp(video, "null") == 0) return false;
  if (!VisDisplayAvailable()) return false;
  return VisWindowProbeDesktopSize(width, height);
}

bool VisVideo_cl::GetGLScreenInfo(VisScreenInfo_t& info) const {
  info = VisScreenInfo_t();
  VisBackend* b = VisCore::Get().Backend();
  if (!b || !m_bModeSet) return false;
  b->GetScreenInfo(info);
  return true;
}

void VisVideo_cl::UpdateScreen() {
  VisCore& core = VisCore::Get();
  if (core.Backend() && m_bModeSet) core.Backend()->Present();
  // Counted even when nothing could be presented, and EndFrame runs as well, so one-frame drawings
  // do not pile up without a window.
  ++m_iFrames;
  core.EndFrame();
}

void VisVideo_cl::SkipFrame() { VisCore::Get().EndFrame(false); }

int VisVideo_cl::GetRefreshRate() const {
  VisBackend* b = VisCore::Get().Backend();
  return b != nullptr && m_bModeSet ? b->GetRefreshRate() : 0;
}

void VisVideo_cl::SetKeepFrames(bool keep) {
  if (VisBackend* b = VisCore::Get().Backend()) b->SetKeepFrames(keep);
}

bool VisVideo_cl::ClipFrame(int x, int y, int width, int height) {
  VisCore& core = VisCore::Get();
  VisBackend* b = core.Backend();
  // The backend also gets the mode's size, against which the rectangle is given. If it refuses,
  // the core's clip stays as it was.
  if (b == nullptr || !m_bModeSet || !b->ClipFrame(x, y, width, height, m_iWidth, m_iHeight)) return false;
  core.m_bFrameClipped = true;
  // The core's clip is stored as edges, not as a size, with two pixels added on each side: x = 10
  // and width = 20 give 8 and 32.
  core.m_FrameClip[0] = float(x) - 2.0f;
  core.m_FrameClip[1] = float(y) - 2.0f;
  core.m_FrameClip[2] = float(x + width) + 2.0f;
  core.m_FrameClip[3] = float(y + height) + 2.0f;
  return true;
}

void VisVideo_cl::DeInit() {
  VisBackend* b = VisCore::Get().Backend();
  if (b && m_bInitialized) b->DeInitVideo();
  m_bInitialized = false;
  m_bModeSet = false;
  m_iWidth = m_iHeight = 0;
}

bool VisVideo_cl::ProbeGLScreenInfo(VisScreenInfo_t& info) {
  const char* video = std::getenv("KV4_VIDEO");
  if (video && std::strcmp(video, "null") == 0) return false;
  if (!VisDisplayAvailable()) return false;
  // Filled locally first, so a failing probe cannot leave the caller's texts half written.
  VisScreenInfo_t probed;
  if (!VisWindowProbeScreenInfo(probed)) return false;
  info = probed;
  return true;
}
