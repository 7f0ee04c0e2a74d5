#pragma once
// The video device: window and screen mode (window backend) or a recorded mode (null backend).

#include <string>

// Results of Init, SetMode and ChangeScreenResolution.
enum VisVideoResult_e {
  VIS_VIDEO_OK = 0,
  VERR_ERROR = -1,
  VERR_NOSCREENMODE = -402,
  VERR_CHANGERESTART = -403,
  VERR_WRONGMODE = -401,
  VERR_NOOPENGL = -1001,
  VERR_NOGLCONTEXT = -1002,
  VERR_NOWINDOW = -2001,
};

struct VisScreenInfo_t {
  std::string m_sVendor;
  std::string m_sRenderer;
  std::string m_sExtensions;
};

typedef void (*VisVideoCallback_t)(int event, void* userData);

class VisBackend;

class VisVideo_cl {
 public:
  int Init(const char* title, const char* iconTitle, VisVideoCallback_t callback);
  // VERR_WRONGMODE: the window has another size than the one asked for; GetXRes and GetYRes
  // give the size it has.
  int SetMode(int width, int height, int colorBits, int depthBits, bool fullscreen, int refreshRate = 0,
              void* windowHandle = nullptr, int flags = 0);
  int ChangeScreenResolution(int width, int height, bool fullscreen, int flags = 0);
  bool IsInitialized() const { return m_bInitialized; }
  bool IsModeSet() const { return m_bModeSet; }
  int GetXRes() const { return m_iWidth; }
  int GetYRes() const { return m_iHeight; }
  bool IsFullscreen() const { return m_bFullscreen; }
  // Vendor, renderer and extension texts of the graphics device (empty on the null backend).
  bool GetGLScreenInfo(VisScreenInfo_t& info) const;
  // The same texts read before the engine starts, through a hidden window of its own. False
  // (info untouched) without a display, with KV4_VIDEO=null or when no OpenGL context can be made.
  static bool ProbeGLScreenInfo(VisScreenInfo_t& info);
  // The size of the display's desktop, read before the engine starts. False without a display
  // or with KV4_VIDEO=null.
  static bool ProbeDesktopSize(int& width, int& height);
  // Shows the frame and starts the next one (one-frame drawings are forgotten).
  void UpdateScreen();
  // Ends the frame without showing it: its one-frame drawings are forgotten, the window keeps
  // the last picture shown.
  void SkipFrame();
  // The refresh rate of the window's display in Hz; 0 when unknown (no window).
  int GetRefreshRate() const;
  // Keeps each frame shown, so that the next one may change only inside a clip.
  void SetKeepFrames(bool keep);
  // The frame drawn now changes only inside the rectangle (pixels of the screen mode, from the
  // top left): the rest shows the frame kept. False when there is none (draw the whole frame).
  bool ClipFrame(int x, int y, int width, int height);
  void DeInit();
  long GetFrameCount() const { return m_iFrames; }

 private:
  void TakeSize(VisBackend* backend, int width, int height, int result);

  bool m_bInitialized = false;
  bool m_bModeSet = false;
  int m_iWidth = 0, m_iHeight = 0;
  bool m_bFullscreen = false;
  long m_iFrames = 0;
};
