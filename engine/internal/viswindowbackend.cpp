// The window backend: an SDL2 window with an OpenGL compatibility context. Static geometry goes
// into buffer objects; animated and small geometry is drawn from client arrays; 2-D overlays
// and debug lines in immediate mode.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/viscore.h"
#include "engine/core/visglobals.h"
#include "engine/internal/visbackend.h"
#include "engine/internal/visglanisotropy.h"
#include "engine/internal/visglblend.h"
#include "engine/internal/visgleffects.h"
#include "engine/internal/vissdllog.h"
#include "engine/render/visrendercontext.h"
#include "engine/render/visrenderer.h"
#include "engine/render/visstarfield.h"
#include "engine/render/vissurface.h"
#include "engine/render/vistextureobject.h"
#include "engine/render/visvideo.h"

namespace {

// Xlib ends the program on any protocol error that no handler takes. The window system refusing a
// request (a mouse confinement to a window it has not placed yet, seen on busy machines) is
// logged, and the program goes on.
struct XErrorEventView {
  // Has the layout of Xlib's XErrorEvent, so Xlib's header is not needed. The order and types of
  // the fields must stay, as the handler reads an event made by Xlib through them.
  int type;
  void* display;
  unsigned long resourceId;
  unsigned long serial;
  unsigned char errorCode, requestCode, minorCode;
};

// Xlib calls this for a protocol error and ignores the value returned. Reports stop after 20 in
// the life of the program, so an error that comes back every frame cannot fill the log.
int LogWindowSystemError(void*, void* event) {
  static int logged = 0;
  const auto* e = static_cast<const XErrorEventView*>(event);
  if (e != nullptr && logged < 20) {
    ++logged;
    VisReportWarning("Video: the window system refused a request (error %d, request %d.%d); going on",
                     int(e->errorCode), int(e->requestCode), int(e->minorCode));
  }
  return 0;
}

// Installs the handler above when SDL drives X11. With another driver, or when the library or its
// function is not found, nothing changes. It must run after SDL's video start, since before that
// there is no current driver to ask for.
void KeepGoingOnWindowSystemErrors() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  // The library SDL already loaded; kept loaded for the program's life.
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (x11 == nullptr) return;
  using Handler = int (*)(void*, void*);
  using SetHandler = Handler (*)(Handler);
  // The handler holds for the whole process, not for one display. The previous handler, which
  // XSetErrorHandler returns, is not kept.
  if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(x11, "XSetErrorHandler"))) set(&LogWindowSystemError);
}

// clang-format off
#define VIS_GL_FUNCTIONS(X)                                                                                \
  X(glViewport) X(glClearColor) X(glClear) X(glEnable) X(glDisable) X(glMatrixMode) X(glLoadIdentity)    \
  X(glLoadMatrixf) X(glMultMatrixf) X(glOrtho) X(glFrustum) X(glDepthMask) X(glDepthFunc) X(glBlendFunc) \
  X(glAlphaFunc) X(glCullFace) X(glFrontFace) X(glPolygonMode) X(glLightfv) X(glLightf) X(glLightModelfv) \
  X(glLightModeli) X(glColorMaterial) X(glColor4ub) X(glColor4f) X(glTexCoord2f) X(glVertex3f)          \
  X(glVertex2f) X(glBegin) X(glEnd) X(glLineWidth) X(glGenTextures) X(glDeleteTextures) X(glBindTexture) \
  X(glTexImage2D) X(glTexParameteri) X(glTexEnvi) X(glEnableClientState) X(glDisableClientState)          \
  X(glVertexPointer) X(glNormalPointer) X(glTexCoordPointer) X(glColorPointer) X(glDrawElements)          \
  X(glDrawArrays) X(glReadPixels) X(glReadBuffer) X(glPixelStorei) X(glFogi) X(glFogf) X(glFogfv)         \
  X(glGetString) X(glShadeModel) X(glPushMatrix) X(glPopMatrix) X(glHint) X(glNormal3f) X(glScissor)      \
  X(glPushAttrib) X(glPopAttrib) X(glCopyTexSubImage2D) X(glPointSize) X(glGetFloatv) X(glTexParameterf)
// clang-format on

struct GLFuncs {
// Takes the type of each pointer from the GL header's own prototype, so the list above needs names
// only. The leading :: names the global function and not the member of the same name.
#define VIS_GL_DECLARE(name) decltype(&::name) name = nullptr;
  VIS_GL_FUNCTIONS(VIS_GL_DECLARE)
#undef VIS_GL_DECLARE
  PFNGLGENBUFFERSPROC glGenBuffers = nullptr;
  PFNGLBINDBUFFERPROC glBindBuffer = nullptr;
  PFNGLBUFFERDATAPROC glBufferData = nullptr;
  PFNGLDELETEBUFFERSPROC glDeleteBuffers = nullptr;
  PFNGLGENERATEMIPMAPPROC glGenerateMipmap = nullptr;
  PFNGLGENQUERIESPROC glGenQueries = nullptr;
  PFNGLDELETEQUERIESPROC glDeleteQueries = nullptr;
  PFNGLBEGINQUERYPROC glBeginQuery = nullptr;
  PFNGLENDQUERYPROC glEndQuery = nullptr;
  PFNGLGETQUERYOBJECTUIVPROC glGetQueryObjectuiv = nullptr;

  // Needs a current context, which SetMode provides before the call. It fails only when a function
  // of the list above is missing. The buffer, mipmap and query functions may stay null, so their
  // users ask HasBuffers or HasQueries or test the pointer first.
  bool Load() {
    bool ok = true;
#define VIS_GL_LOAD(name) \
  name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress(#name)); \
  ok = ok && name;
    VIS_GL_FUNCTIONS(VIS_GL_LOAD)
#undef VIS_GL_LOAD
    glGenBuffers = reinterpret_cast<PFNGLGENBUFFERSPROC>(SDL_GL_GetProcAddress("glGenBuffers"));
    glBindBuffer = reinterpret_cast<PFNGLBINDBUFFERPROC>(SDL_GL_GetProcAddress("glBindBuffer"));
    glBufferData = reinterpret_cast<PFNGLBUFFERDATAPROC>(SDL_GL_GetProcAddress("glBufferData"));
    glDeleteBuffers = reinterpret_cast<PFNGLDELETEBUFFERSPROC>(SDL_GL_GetProcAddress("glDeleteBuffers"));
    glGenerateMipmap = reinterpret_cast<PFNGLGENERATEMIPMAPPROC>(SDL_GL_GetProcAddress("glGenerateMipmap"));
    glGenQueries = reinterpret_cast<PFNGLGENQUERIESPROC>(SDL_GL_GetProcAddress("glGenQueries"));
    glDeleteQueries = reinterpret_cast<PFNGLDELETEQUERIESPROC>(SDL_GL_GetProcAddress("glDeleteQueries"));
    glBeginQuery = reinterpret_cast<PFNGLBEGINQUERYPROC>(SDL_GL_GetProcAddress("glBeginQuery"));
    glEndQuery = reinterpret_cast<PFNGLENDQUERYPROC>(SDL_GL_GetProcAddress("glEndQuery"));
    glGetQueryObjectuiv = reinterpret_cast<PFNGLGETQUERYOBJECTUIVPROC>(SDL_GL_GetProcAddress("glGetQueryObjectuiv"));
    return ok;
  }
  // All four or nothing: geometry that could be put into buffers but not deleted again would be of
  // no use to the cache.
  bool HasBuffers() const { return glGenBuffers && glBindBuffer && glBufferData && glDeleteBuffers; }
  bool HasQueries() const { return glGenQueries && glDeleteQueries && glBeginQuery && glEndQuery && glGetQueryObjectuiv; }
};

// The buffer objects of one static mesh. Cached makes and fills them; ReleaseCache and DeInitVideo
// delete them. A zero in buffers[0] means that they are not made yet, and version is the caller's
// cacheVersion at the last fill.
struct CachedGeometry {
  GLuint buffers[4] = {0, 0, 0, 0};  // positions, normals, uvs, indices
  unsigned int version = 0;
};

// Draws with fixed-function OpenGL into one SDL window and leaves programs and render targets to
// m_Effects. InitVideo must come first, then SetMode, which makes the window and the context;
// until then the drawing calls return at once. Textures and static meshes get their GL objects
// when first drawn. Present ends a frame. GL calls work only on the thread where the context is
// current.
class VisWindowBackend : public VisBackend {
 public:
  ~VisWindowBackend() override { DeInitVideo(); }

  const char* GetName() const override { return "window"; }

  int InitVideo(const char*) override {
    // A repeated call starts nothing twice, so one DeInitVideo is enough to undo it.
    if (m_bVideo) return VIS_VIDEO_OK;
    VisRouteSdlLog();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      VisReportError("Video: %s", SDL_GetError());
      return VERR_NOWINDOW;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
      VisReportError("Video: no OpenGL library (%s)", SDL_GetError());
      // SDL counts the starts of a subsystem. m_bVideo is still false here, so DeInitVideo would
      // not give this one back.
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return VERR_NOOPENGL;
    }
    KeepGoingOnWindowSystemErrors();
    m_bVideo = true;
    return VIS_VIDEO_OK;
  }

  // Undoes SetMode and InitVideo in reverse: GL objects while their context still lives, then the
  // context, the window, the library and the subsystem. Each stage tests its own state, so a
  // partial start is undone too and a second call does nothing.
  void DeInitVideo() override {
    if (m_Context) {
      m_Effects.Release();
      for (auto& kv : m_Textures) {
        GLuint h = kv.first;
        m_GL.glDeleteTextures(1, &h);
        // The engine's texture objects live on without the context. With handle and version at
        // zero, Upload sends their pixels again under the next one.
        kv.second->m_iBackendHandle = 0;
        kv.second->m_iUploadedVersion = 0;
      }
      m_Textures.clear();
      if (m_iKept != 0) m_GL.glDeleteTextures(1, &m_iKept);
      m_iKept = 0;
      m_bKeptValid = m_bClipped = false;
      for (auto& kv : m_Cache)
        if (m_GL.HasBuffers()) m_GL.glDeleteBuffers(4, kv.second.buffers);
      m_Cache.clear();
      SDL_GL_DeleteContext(m_Context);
      m_Context = nullptr;
    }
    if (m_pWindow) {
      SDL_DestroyWindow(m_pWindow);
      m_pWindow = nullptr;
    }
    if (m_bVideo) {
      SDL_GL_UnloadLibrary();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      m_bVideo = false;
    }
  }

  // Creates the window and the context once; a later call only changes the size, so its bit depths
  // have no effect. VERR_WRONGMODE still means a working window, but of another size: if 800 by
  // 600 is asked for and 1024 by 768 comes, the latter is stored.
  int SetMode(int width, int height, int colorBits, int depthBits, bool fullscreen) override {
    if (!m_bVideo) return VERR_NOWINDOW;
    if (m_pWindow) return ChangeResolution(width, height, fullscreen);
    // SDL reads these attributes while it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits > 0 ? depthBits : 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // A 16-bit mode asks for five bits a channel; any other value, 24 and 32 alike, asks for
    // eight.
    const int channel = colorBits == 16 ? 5 : 8;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    Uint32 flags = SDL_WINDOW_OPENGL | (fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
    m_pWindow = SDL_CreateWindow("KV4", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_pWindow) {
      // Retry without the stencil and with a smaller depth buffer.
      SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
      m_pWindow = SDL_CreateWindow("KV4", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    }
    if (!m_pWindow) {
      VisReportError("Video: cannot create a window (%s)", SDL_GetError());
      return VERR_NOWINDOW;
    }
    m_Context = SDL_GL_CreateContext(m_pWindow);
    // The order of the tests matters, as Load needs the context to be current. After a failure
    // both the context and the window are removed, so that a later SetMode starts afresh and does
    // not take the path of ChangeResolution.
    if (!m_Context || SDL_GL_MakeCurrent(m_pWindow, m_Context) != 0 || !m_GL.Load()) {
      VisReportError("Video: no OpenGL context (%s)", SDL_GetError());
      if (m_Context) SDL_GL_DeleteContext(m_Context);
      m_Context = nullptr;
      SDL_DestroyWindow(m_pWindow);
      m_pWindow = nullptr;
      return VERR_NOGLCONTEXT;
    }
    // Swaps do not wait for the display's refresh, so Present does not limit the frame rate.
    SDL_GL_SetSwapInterval(0);
    LoadEffects();
    // Mesa's software rasterizers show a frame by copying the back buffer, which keeps it.
    const GLubyte* renderer = m_GL.glGetString(GL_RENDERER);
    const std::string name = renderer != nullptr ? reinterpret_cast<const char*>(renderer) : "";
    // This chooses between two ways to keep a frame. When true, KeepFrame copies nothing and
    // ClipFrame draws nothing beforehand; when false, the frame goes through the texture m_iKept.
    m_bBackBufferKept = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
    // Anisotropic filtering where the driver has it.
    const GLubyte* extensions = m_GL.glGetString(GL_EXTENSIONS);
    const std::string list = extensions != nullptr ? reinterpret_cast<const char*>(extensions) : "";
    m_fDriverAnisotropy = 1.0f;
    if (list.find("GL_EXT_texture_filter_anisotropic") != std::string::npos ||
        list.find("GL_ARB_texture_filter_anisotropic") != std::string::npos) {
      // Starts at 1, which means no anisotropy, in case the driver writes nothing. An answer that
      // is not finite counts as 1 too.
      GLfloat most = 1.0f;
      m_GL.glGetFloatv(kMaxTextureMaxAnisotropy, &most);
      m_fDriverAnisotropy = std::isfinite(most) ? std::max(most, 1.0f) : 1.0f;
    }
    // A new context may give out texture numbers that an earlier one used, so what was noted for
    // those must not count.
    m_Anisotropy.clear();
    // The window may not get the size asked for (a full screen takes a mode of the display).
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_pWindow, &w, &h);
    // These are pixels of the drawable, which can differ from the window's own units on a scaled
    // display. Viewports, clips and ReadScreen work with them. A size of zero falls back to the
    // one asked for.
    m_iWidth = w > 0 ? w : width;
    m_iHeight = h > 0 ? h : height;
    return (m_iWidth == width && m_iHeight == height) ? VIS_VIDEO_OK : VERR_WRONGMODE;
  }

  // Keeps the context and the textures in it and changes only the window. As in SetMode,
  // VERR_WRONGMODE reports a window that works at another size than the one asked for.
  int ChangeResolution(int width, int height, bool fullscreen) override {
    if (!m_pWindow) return VERR_NOWINDOW;
    // The kept picture belongs to the old window size, so ClipFrame refuses until a whole frame
    // has been presented again.
    m_bKeptValid = false;
    // The size the window system will give: the mode's for a full screen.
    int targetW = width, targetH = height;
    if (fullscreen) {
      // A full screen shows the display's mode nearest to the size.
      SDL_DisplayMode want = {};
      want.w = width;
      want.h = height;
      SDL_DisplayMode mode;
      // SDL answers with a negative number when it cannot tell the display; the first display is
      // taken then.
      const int display = std::max(0, SDL_GetWindowDisplayIndex(m_pWindow));
      if (SDL_GetClosestDisplayMode(display, &want, &mode) == nullptr ||
          SDL_SetWindowDisplayMode(m_pWindow, &mode) != 0)
        return VERR_NOSCREENMODE;
      if (SDL_SetWindowFullscreen(m_pWindow, SDL_WINDOW_FULLSCREEN) != 0) return VERR_NOSCREENMODE;
      // The wait below must look for the mode's size. If 1000 by 700 is asked for and the nearest
      // mode is 1024 by 768, waiting for the former would run to the end of the loop.
      targetW = mode.w;
      targetH = mode.h;
    } else {
      // A full-screen window takes its size from the display mode, so it has to leave full screen
      // before the new size can count.
      if (SDL_SetWindowFullscreen(m_pWindow, 0) != 0) return VERR_NOSCREENMODE;
      SDL_SetWindowSize(m_pWindow, width, height);
      // A larger window moves left and up as far as it must to stay on its display.
      SDL_Rect bounds;
      const int display = std::max(0, SDL_GetWindowDisplayIndex(m_pWindow));
      int x = 0, y = 0;
      SDL_GetWindowPosition(m_pWindow, &x, &y);
      if (SDL_GetDisplayBounds(display, &bounds) == 0) {
        // First the right edge is made to fit, then the left edge wins. On a display 1920 wide
        // that starts at 0, a window at x 1500 and 800 wide moves to 1120. One 2000 wide would go
        // to -80 and ends at 0.
        const int fitX = std::max(bounds.x, std::min(x, bounds.x + bounds.w - width));
        const int fitY = std::max(bounds.y, std::min(y, bounds.y + bounds.h - height));
        if (fitX != x || fitY != y) SDL_SetWindowPosition(m_pWindow, fitX, fitY);
      }
    }
    // The window system takes the new size a little later (on a busy machine up to seconds);
    // what the window has then counts.
    int w = 0, h = 0;
    // At most 300 turns of 10 ms, about three seconds, during which the caller is blocked. SDL
    // learns of the window system's answer while it pumps events, so the pump belongs inside the
    // loop.
    for (int wait = 0; wait < 300; ++wait) {
      SDL_PumpEvents();
      SDL_GL_GetDrawableSize(m_pWindow, &w, &h);
      if (w == targetW && h == targetH) break;
      SDL_Delay(10);
    }
    // After a timeout the size seen last is stored, and the result below tells the caller if it is
    // another than asked for.
    m_iWidth = w > 0 ? w : width;
    m_iHeight = h > 0 ? h : height;
    return (m_iWidth == width && m_iHeight == height) ? VIS_VIDEO_OK : VERR_WRONGMODE;
  }

  void GetWindowSize(int& width, int& height) override {
    width = m_iWidth;
    height = m_iHeight;
  }

  // 0 stands for unknown: there is no window, SDL gives no mode, or the mode states no rate.
  int GetRefreshRate() override {
    SDL_DisplayMode mode;
    if (!m_pWindow || SDL_GetWindowDisplayMode(m_pWindow, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
  }

  void GetScreenInfo(VisScreenInfo_t& info) override {
    // Reset first, so that without a context the caller gets default values and not those of an
    // earlier call.
    info = VisScreenInfo_t();
    if (!m_Context) return;
    auto str = [this](GLenum e) {
      // GL may answer null, for instance when no context is current, and a std::string cannot be
      // built from null.
      const GLubyte* s = m_GL.glGetString(e);
      return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    info.m_sVendor = str(GL_VENDOR);
    info.m_sRenderer = str(GL_RENDERER);
    info.m_sExtensions = str(GL_EXTENSIONS);
  }

  // The renderer's sky behind the view: each row takes the colour of its view ray's elevation,
  // the horizon colour at and below the horizon, the zenith colour from 35 degrees up.
  void DrawSky(const VisViewSetup_t& v) {
    VColorRef zenith, horizon;
    if (!Vision::Renderer.GetSkyGradient(zenith, horizon)) return;
    const GLFuncs& gl = m_GL;
    // Saves the states changed below and the current colour. The matrices are not part of it,
    // which is why BeginView loads its own only after the sky.
    gl.glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDepthMask(GL_FALSE);
    gl.glDisable(GL_LIGHTING);
    gl.glDisable(GL_TEXTURE_2D);
    gl.glDisable(GL_FOG);
    gl.glDisable(GL_BLEND);
    gl.glDisable(GL_ALPHA_TEST);
    gl.glDisable(GL_CULL_FACE);
    gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl.glMatrixMode(GL_PROJECTION);
    // With both matrices at identity the corners below are clip coordinates, so -1 to 1 fills the
    // viewport at any field of view.
    gl.glLoadIdentity();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
    // Tangent of half the vertical angle, as degrees * pi / 360 is half the angle in radians. At
    // 90 degrees ty is 1, and the top row looks 45 degrees above the view direction.
    const float ty = static_cast<float>(std::tan(v.fovY * M_PI / 360.0));
    const VisVector_cl forward = v.camRot.GetColumn(0), up = v.camRot.GetColumn(2);
    const float top = 0.5735764f;  // sin 35 degrees
    constexpr int kRows = 24;
    gl.glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= kRows; ++i) {
      const float y = -1.0f + 2.0f * static_cast<float>(i) / kRows;
      // The ray through the middle of the row stands for the whole row, so both ends of a row get
      // the same colour.
      const VisVector_cl ray = forward + up * (y * ty);
      const float length = ray.GetLength();
      // The z part of a ray of length 1 is the sine of its elevation. It can be compared with top
      // directly, without an arcsine. Rows below the horizon are negative and clamp to 0.
      const float rise = length > 0.0f ? ray.z / length : 0.0f;
      float t = std::clamp(rise / top, 0.0f, 1.0f);
      // Makes the colour change faster near the horizon and slower further up: 0 stays 0, 0.5
      // becomes 0.75 and 1 stays 1.
      t = t * (2.0f - t);
      gl.glColor4f((horizon.r + (zenith.r - horizon.r) * t) / 255.0f, (horizon.g + (zenith.g - horizon.g) * t) / 255.0f,
                   (horizon.b + (zenith.b - horizon.b) * t) / 255.0f, 1.0f);
      gl.glVertex2f(-1.0f, y);
      gl.glVertex2f(1.0f, y);
    }
    gl.glEnd();
    // Must come before glPopAttrib, as the stars rely on depth test, lighting, texture and fog
    // being off. It leaves its own matrices loaded.
    DrawStars(v, zenith);
    gl.glPopAttrib();
  }

  // The view's projection between the planes and its camera: eye space has x right (= -left),
  // y up, z back (= -forward); without the camera's place, what is drawn stays around the eye.
  void LoadView(const VisViewSetup_t& v, double nearPlane, double farPlane, bool placed) {
    const GLFuncs& gl = m_GL;
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
    const double tx = std::tan(v.fovX * M_PI / 360.0), ty = std::tan(v.fovY * M_PI / 360.0);
    // Half the width and height of the view at the near plane. With a horizontal angle of 90
    // degrees and a near plane at 1, it reaches from -1 to 1.
    gl.glFrustum(-nearPlane * tx, nearPlane * tx, -nearPlane * ty, nearPlane * ty, nearPlane, farPlane);
    const VisVector_cl f = v.camRot.GetColumn(0), l = v.camRot.GetColumn(1), u = v.camRot.GetColumn(2);
    const VisVector_cl rows[3] = {-l, u, -f};
    float m[16] = {0};
    for (int r = 0; r < 3; ++r) {
      // GL reads m column by column, so row r of the rotation is spread over m[r], m[4 + r] and
      // m[8 + r].
      m[0 * 4 + r] = rows[r].x;
      m[1 * 4 + r] = rows[r].y;
      m[2 * 4 + r] = rows[r].z;
      // The translation that puts the camera at the origin of eye space: for a point at camPos the
      // row's product and this term cancel to 0.
      m[3 * 4 + r] = placed ? -rows[r].Dot(v.camPos) : 0.0f;
    }
    m[15] = 1.0f;
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadMatrixf(m);
  }

  // The stars as points at their directions, seen through the camera's rotation alone; they fade in
  // as the zenith darkens. The world drawn afterwards covers those behind it.
  void DrawStars(const VisViewSetup_t& v, const VColorRef& zenith) {
    const float visibility = VisStarVisibility(zenith);
    if (visibility <= 0.0f) return;
    const GLFuncs& gl = m_GL;
    // Each direction is scaled to 5 units, so a star straight ahead lies between the planes at 1
    // and 10. As the camera's place is left out, the stars do not shift when the camera moves.
    LoadView(v, 1.0, 10.0, false);
    // The brighter stars a little larger.
    for (int big = 0; big < 2; ++big) {
      // The point size cannot change between glBegin and glEnd, hence two passes. The test in the
      // loop lets each star through in just one of them.
      gl.glPointSize(big ? 2.0f : 1.0f);
      gl.glBegin(GL_POINTS);
      for (const VisStar_t& star : VisGetStarField()) {
        if ((star.brightness > 0.8f) != (big == 1)) continue;
        // Mixes the zenith colour towards a near white instead of blending, which DrawSky has
        // turned off. With a red of 20 and w at 0.5 the star's red is 137.5, and with w near 0 it
        // is lost in the sky.
        const float w = star.brightness * visibility;
        gl.glColor4f((zenith.r + (255 - zenith.r) * w) / 255.0f, (zenith.g + (255 - zenith.g) * w) / 255.0f,
                     (zenith.b + (250 - zenith.b) * w) / 255.0f, 1.0f);
        gl.glVertex3f(star.direction.x * 5.0f, star.direction.y * 5.0f, star.direction.z * 5.0f);
      }
      gl.glEnd();
    }
    gl.glPointSize(1.0f);
  }

  // Clears the view's rectangle, draws the sky, and then loads the camera and the states that the
  // meshes of this view build on. DrawMesh multiplies its model matrix onto the modelview matrix
  // left here, so a view must begin before its meshes are drawn.
  void BeginView(const VisViewSetup_t& v) override {
    if (!m_Context) return;
    m_bFrameDrawn = true;
    const GLFuncs& gl = m_GL;
    const int surfaceHeight = m_Effects.GetTargetHeight(m_iHeight);
    // GL counts y from the bottom and the view from the top. On a surface 600 high, a view at y 50
    // with a height of 200 starts at 350.
    gl.glViewport(v.x, surfaceHeight - v.y - v.height, v.width, v.height);
    // glClear obeys the depth mask: with it off, the depth buffer would keep the values of the
    // previous view.
    gl.glDepthMask(GL_TRUE);
    // Clear only this context's viewport.
    gl.glEnable(GL_SCISSOR_TEST);
    Scissor(v.x, surfaceHeight - v.y - v.height, v.width, v.height);
    if (v.clearColor) {
      gl.glClearColor(v.clear.r / 255.0f, v.clear.g / 255.0f, v.clear.b / 255.0f, 1.0f);
      gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      // Only the main context gets the sky, and only on a cleared view; others show their plain
      // clear colour.
      if (VisRenderContext_cl::GetCurrentContext() == VisRenderContext_cl::GetMainRenderContext()) DrawSky(v);
    } else {
      gl.glClear(GL_DEPTH_BUFFER_BIT);
    }
    EndScissor();
    m_Effects.BeginView(v.nearPlane, v.farPlane);
    LoadView(v, v.nearPlane, v.farPlane, true);
    gl.glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so geometry drawn again at the same place is not rejected by its own
    // first pass.
    gl.glDepthFunc(GL_LEQUAL);
    gl.glShadeModel(GL_SMOOTH);
    gl.glPolygonMode(GL_FRONT_AND_BACK, v.wireframe ? GL_LINE : GL_FILL);
    // A scaled model matrix also changes the length of the normals. GL brings them back to length
    // 1, without which scaled models would be lit too dark or too bright.
    gl.glEnable(GL_NORMALIZE);
    gl.glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    if (v.fogMode != VIS_FOG_NONE) {
      gl.glEnable(GL_FOG);
      const float c[4] = {v.fogColor.r / 255.0f, v.fogColor.g / 255.0f, v.fogColor.b / 255.0f, 1.0f};
      gl.glFogfv(GL_FOG_COLOR, c);
      if (v.fogMode == VIS_FOG_LINEAR) {
        gl.glFogi(GL_FOG_MODE, GL_LINEAR);
        gl.glFogf(GL_FOG_START, v.fogStart);
        gl.glFogf(GL_FOG_END, v.fogEnd);
      } else {
        // Any mode other than none, linear and exp is drawn as squared exponential fog. Both
        // exponential forms use the density and ignore start and end.
        gl.glFogi(GL_FOG_MODE, v.fogMode == VIS_FOG_EXP ? GL_EXP : GL_EXP2);
        gl.glFogf(GL_FOG_DENSITY, v.fogDensity);
      }
    } else {
      gl.glDisable(GL_FOG);
    }
  }

  // Sets up lights, matrix and material, lays an effect's program over them if there is one, and
  // draws from cached buffers or client memory. Matrices, vertex arrays and depth mask are put
  // back at the end. Blending, texture, culling and light states stay as they are, since the next
  // mesh sets its own.
  void DrawMesh(const VisDrawMesh_t& d) override {
    if (!m_Context || d.vertexCount <= 0) return;
    const GLFuncs& gl = m_GL;
    if (d.clipSpace) BeginClipSpace();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glPushMatrix();
    // GL transforms a light's position by the modelview matrix of this moment. Here that is still
    // the camera's alone, as world-space lights need; after the model matrix the lights would move
    // with the mesh.
    SetupLights(d);
    bool mirrored = false;
    if (d.matrix) {
      float m[16];
      // The mesh's matrix lies row by row and GL wants it column by column: d.matrix[3], the x
      // translation, goes to m[12].
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[c * 4 + r] = d.matrix[r * 4 + c];
      gl.glMultMatrixf(m);
      const float* a = d.matrix;
      // A negative determinant, as from a scale of (-1, 1, 1), mirrors the mesh and turns its
      // triangles the other way round. SetupMaterial then swaps the front face, or culling would
      // remove the visible side.
      mirrored = VisMatrix3x3_cl(a[0], a[1], a[2], a[4], a[5], a[6], a[8], a[9], a[10]).GetDeterminant() < 0.0f;
    }
    SetupMaterial(d, mirrored);
    // Begun after SetupMaterial, so that the states of the pass come last. When it returns false,
    // the mesh is drawn with the fixed material already set.
    const bool program = d.effect && m_Effects.BeginPass(*d.effect, d.transparency, d.doubleSided, d.depthWrite);
    if (program) {
      // With a program the texture coordinates go along whenever the mesh has them, even if it has
      // no base texture.
      m_bTextured = d.uvs != nullptr;
      m_Effects.SetLights(d.lights, d.lightCount);
    }
    // Vertex arrays: cached buffers for static geometry, client memory otherwise.
    const CachedGeometry* cache = d.cacheKey && m_GL.HasBuffers() ? Cached(d) : nullptr;
    gl.glEnableClientState(GL_VERTEX_ARRAY);
    // While a buffer is bound, GL takes the pointer as an offset into it, so null means its start.
    // A stride of 0 means packed data, which Cached insists on.
    if (cache) gl.glBindBuffer(GL_ARRAY_BUFFER, cache->buffers[0]);
    gl.glVertexPointer(3, GL_FLOAT, cache ? 0 : d.posStride, cache ? nullptr : d.positions);
    const bool normals = d.lit && d.normals;
    if (normals) {
      gl.glEnableClientState(GL_NORMAL_ARRAY);
      if (cache) gl.glBindBuffer(GL_ARRAY_BUFFER, cache->buffers[1]);
      gl.glNormalPointer(GL_FLOAT, cache ? 0 : d.normalStride, cache ? nullptr : d.normals);
    }
    const bool uvs = d.uvs && m_bTextured;
    if (uvs) {
      gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      if (cache) gl.glBindBuffer(GL_ARRAY_BUFFER, cache->buffers[2]);
      gl.glTexCoordPointer(2, GL_FLOAT, cache ? 0 : d.uvStride, cache ? nullptr : d.uvs);
    }
    if (d.colors) {
      gl.glEnableClientState(GL_COLOR_ARRAY);
      // Vertex colours are not in the cache and come from client memory. With a buffer still
      // bound, GL would take the address in d.colors for an offset.
      if (cache) gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
      gl.glColorPointer(4, GL_UNSIGNED_BYTE, d.colorStride, d.colors);
    }
    if (cache) gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLenum mode = d.primitive == VIS_DRAW_TRIANGLESTRIP ? GL_TRIANGLE_STRIP
                          : d.primitive == VIS_DRAW_LINELIST    ? GL_LINES
                                                                : GL_TRIANGLES;
    if (d.indexCount > 0 && (d.indices32 || d.indices16)) {
      if (cache) {
        // The buffer holds the indices of the whole mesh as 32-bit values, so a part of it begins
        // at a byte offset: firstIndex 30 starts at byte 120.
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cache->buffers[3]);
        gl.glDrawElements(mode, d.indexCount, GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(d.firstIndex) * 4));
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
      } else if (d.indices32) {
        gl.glDrawElements(mode, d.indexCount, GL_UNSIGNED_INT, d.indices32 + d.firstIndex);
      } else {
        gl.glDrawElements(mode, d.indexCount, GL_UNSIGNED_SHORT, d.indices16 + d.firstIndex);
      }
    } else {
      // Without indices firstIndex is the number of the first vertex.
      gl.glDrawArrays(mode, d.firstIndex, d.vertexCount);
    }
    gl.glDisableClientState(GL_VERTEX_ARRAY);
    gl.glDisableClientState(GL_NORMAL_ARRAY);
    gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.glDisableClientState(GL_COLOR_ARRAY);
    if (program) m_Effects.EndPass();
    gl.glPopMatrix();
    gl.glDepthMask(GL_TRUE);
    // The model matrix has been popped above, so the pops here meet the entries that
    // BeginClipSpace pushed.
    if (d.clipSpace) EndClipSpace();
  }

  void DrawLines3D(const VisLineVertex_t* v, int count, float width) override {
    if (!m_Context || count < 2) return;
    const GLFuncs& gl = m_GL;
    Plain();
    gl.glEnable(GL_DEPTH_TEST);
    // The lines are tested against the depth buffer but do not write to it. Geometry in front
    // hides them, while they hide nothing that is drawn later.
    gl.glDepthMask(GL_FALSE);
    Lines(v, count, width, true);
    gl.glDepthMask(GL_TRUE);
    gl.glLineWidth(1.0f);
  }

  void Begin2D(int width, int height) override {
    if (!m_Context) return;
    m_bFrameDrawn = true;
    const GLFuncs& gl = m_GL;
    gl.glViewport(0, 0, m_iWidth, m_iHeight);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
    // Stretches the caller's width by height over the whole window, with y pointing down. On a
    // window 1600 pixels wide, x 400 of a width of 800 lands at pixel 800.
    gl.glOrtho(0, width, height, 0, -1, 1);
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
    gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    Plain();
    // Overlays must neither be hidden by the scene's depth nor fade in its fog. BeginView sets
    // both states again for the next view.
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDisable(GL_FOG);
  }

  void DrawQuads2D(const VisQuad2D_t* q, int count) override {
    if (!m_Context) return;
    // The first quad's effect decides for the whole batch, so quads with different effects must
    // come in separate calls. If the effect cannot begin, the batch is drawn plainly below.
    if (count > 0 && q[0].effect && DrawEffectQuads2D(q, count)) return;
    const GLFuncs& gl = m_GL;
    // No texture has this address, so the first quad sets its states even when it has no texture,
    // which null could not tell apart.
    VTextureObject* boundTex = reinterpret_cast<VTextureObject*>(-1);
    int boundTransp = -1;
    bool open = false;
    for (int i = 0; i < count; ++i) {
      const VisQuad2D_t& a = q[i];
      VTextureObject* tex = a.texture && Upload(a.texture) ? a.texture : nullptr;
      // Sampling parameters cannot change between glBegin and glEnd, so each textured quad gets
      // its own pair. Neighbouring quads without texture and with the same transparency share one.
      if (tex != boundTex || a.transparency != boundTransp || tex) {
        if (open) gl.glEnd();
        open = false;
        if (tex) {
          gl.glEnable(GL_TEXTURE_2D);
          gl.glBindTexture(GL_TEXTURE_2D, tex->m_iBackendHandle);
          gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, a.filtering ? GL_LINEAR : GL_NEAREST);
          gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, a.filtering ? GL_LINEAR : GL_NEAREST);
          gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, a.wrapU ? GL_REPEAT : GL_CLAMP_TO_EDGE);
          gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, a.wrapV ? GL_REPEAT : GL_CLAMP_TO_EDGE);
          gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        } else {
          gl.glDisable(GL_TEXTURE_2D);
        }
        Blend(a.transparency);
        boundTex = tex;
        boundTransp = a.transparency;
      }
      if (!open) {
        gl.glBegin(GL_QUADS);
        open = true;
      }
      gl.glColor4ub(a.color.r, a.color.g, a.color.b, a.color.a);
      for (int k = 0; k < 4; ++k) {
        gl.glTexCoord2f(a.u[k], a.v[k]);
        gl.glVertex2f(a.x[k], a.y[k]);
      }
      if (tex) {
        gl.glEnd();
        open = false;
        // Restore the sampling the texture was made with (render targets have no mipmaps).
        const bool target = tex->IsRenderTarget();
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                           target || !gl.glGenerateMipmap ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, target ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, target ? GL_CLAMP_TO_EDGE : GL_REPEAT);
      }
    }
    if (open) gl.glEnd();
    gl.glDisable(GL_TEXTURE_2D);
    Blend(VIS_TRANSP_NONE);
  }

  // Uses the matrices that are loaded, so a 2-D setup such as Begin2D must come first. Fewer than
  // two vertices make no line.
  void DrawLines2D(const VisLineVertex_t* v, int count, float width) override {
    if (!m_Context || count < 2) return;
    const GLFuncs& gl = m_GL;
    gl.glDisable(GL_TEXTURE_2D);
    Blend(VIS_TRANSP_ALPHA);
    Lines(v, count, width, false);
    gl.glLineWidth(1.0f);
    Blend(VIS_TRANSP_NONE);
  }

  // Each point is drawn against the depth buffer inside a samples-passed
  // query; the results are collected at a later call, never waited for.
  void RunPointQueries(std::vector<VisPointQuery_t>& queries) override {
    const GLFuncs& gl = m_GL;
    if (!m_Context || !gl.HasQueries()) {
      VisRenderer_cl::AnswerWithoutDepth(queries);
      return;
    }
    bool drawing = false;
    for (VisPointQuery_t& q : queries) {
      // A query goes through three states over several calls. With object 0 its point is drawn
      // now, with an object set its result is asked for, and once answered it is left alone. So an
      // answer comes at the earliest in the call after the one that drew the point.
      if (q.answered) continue;
      if (q.object != 0) {
        GLuint available = 0;
        gl.glGetQueryObjectuiv(q.object, GL_QUERY_RESULT_AVAILABLE, &available);
        // Reading a result that is not ready would make the program wait for the graphics card.
        if (!available) continue;
        GLuint samples = 0;
        gl.glGetQueryObjectuiv(q.object, GL_QUERY_RESULT, &samples);
        GLuint object = q.object;
        gl.glDeleteQueries(1, &object);
        q.samples = static_cast<int>(samples);
        q.answered = true;
        continue;
      }
      // The states are set once, for the first point drawn. A call that only collects results
      // changes none.
      if (!drawing) {
        drawing = true;
        gl.glDisable(GL_TEXTURE_2D);
        gl.glDisable(GL_LIGHTING);
        gl.glDepthMask(GL_FALSE);
        gl.glEnable(GL_DEPTH_TEST);
        gl.glDepthFunc(GL_LEQUAL);
        // Transparent black under alpha blending, with depth writes off: the point counts its
        // samples but is not meant to show or to hide anything.
        gl.glColor4ub(0, 0, 0, 0);
        Blend(VIS_TRANSP_ALPHA);
      }
      GLuint object = 0;
      gl.glGenQueries(1, &object);
      q.object = object != 0 ? object : 1;
      gl.glBeginQuery(GL_SAMPLES_PASSED, object);
      gl.glBegin(GL_POINTS);
      gl.glVertex3f(q.x, q.y, q.z);
      gl.glEnd();
      gl.glEndQuery(GL_SAMPLES_PASSED);
    }
    if (drawing) {
      gl.glDepthMask(GL_TRUE);
      Blend(VIS_TRANSP_NONE);
    }
  }

  void Present() override {
    if (!m_pWindow) return;
    // Must come before the swap, after which the back buffer may hold anything. It also needs
    // m_bClipped, which is cleared further down.
    KeepFrame();
    SDL_GL_SwapWindow(m_pWindow);
    SDL_PumpEvents();
    // From here on ReadScreen refuses until something draws into the next frame.
    m_bFrameDrawn = false;
    // A clip lasts for one frame only, so the caller has to ask ClipFrame again for the next one.
    if (m_bClipped) {
      m_bClipped = false;
      m_GL.glDisable(GL_SCISSOR_TEST);
    }
  }

  void SetKeepFrames(bool keep) override {
    m_bKeepFrames = keep;
    // With keeping off, the picture would fall behind the screen, so no clip may build on it.
    if (!keep) m_bKeptValid = false;
  }

  // Limits the coming frame to one rectangle on top of the last frame. Call it before the frame's
  // first drawing, as the kept picture may be drawn over the whole window. On false nothing has
  // changed and the caller must draw the full frame: there is no kept picture, a clip is already
  // set, the size has changed, or a render target is in use.
  bool ClipFrame(int x, int y, int width, int height, int screenWidth, int screenHeight) override {
    if (!m_Context || !m_bKeptValid || m_bClipped || m_iKeptWidth != m_iWidth || m_iKeptHeight != m_iHeight ||
        screenWidth <= 0 || screenHeight <= 0 || m_Effects.IsDrawingToTarget())
      return false;
    // Screen units to window pixels from the bottom, a pixel more on each side.
    const float sx = float(m_iWidth) / float(screenWidth), sy = float(m_iHeight) / float(screenHeight);
    // With a window 1600 pixels wide and a screen width of 800, sx is 2. An x of 10 and a width of
    // 20 then give 19 to 61. Rounding outwards and the extra pixel keep partly covered edges
    // inside.
    const int x0 = std::max(0, int(std::floor(float(x) * sx)) - 1);
    const int x1 = std::min(m_iWidth, int(std::ceil(float(x + width) * sx)) + 1);
    const int y0 = std::max(0, int(std::floor(float(y) * sy)) - 1);
    const int y1 = std::min(m_iHeight, int(std::ceil(float(y + height) * sy)) + 1);
    // After clamping, a rectangle wholly outside the window has no size left.
    if (x1 <= x0 || y1 <= y0) return false;
    m_Clip[0] = x0;
    // y1 is the lower edge counted from the top. In a window 600 high, a y1 of 200 becomes 400
    // from the bottom.
    m_Clip[1] = m_iHeight - y1;
    m_Clip[2] = x1 - x0;
    m_Clip[3] = y1 - y0;
    m_bClipped = true;
    const GLFuncs& gl = m_GL;
    // The kept picture first where a swap leaves no known picture in the back buffer; then every
    // drawing into the window stays inside the rectangle.
    if (!m_bBackBufferKept) DrawKeptFrame();
    gl.glEnable(GL_SCISSOR_TEST);
    gl.glScissor(m_Clip[0], m_Clip[1], m_Clip[2], m_Clip[3]);
    return true;
  }

  void DrawKeptFrame() {
    const GLFuncs& gl = m_GL;
    // The attribute stack does not hold the contents of the matrices, so these are pushed on their
    // own stacks below.
    gl.glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl.glViewport(0, 0, m_iWidth, m_iHeight);
    // The picture has to cover the whole window, not just a box left by earlier drawing. ClipFrame
    // sets the clip right afterwards.
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDisable(GL_BLEND);
    gl.glDisable(GL_ALPHA_TEST);
    gl.glDisable(GL_LIGHTING);
    gl.glDisable(GL_FOG);
    gl.glDisable(GL_CULL_FACE);
    gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glPushMatrix();
    gl.glLoadIdentity();
    gl.glOrtho(0, 1, 0, 1, -1, 1);
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glPushMatrix();
    gl.glLoadIdentity();
    gl.glEnable(GL_TEXTURE_2D);
    gl.glBindTexture(GL_TEXTURE_2D, m_iKept);
    // Takes the colour from the texture alone; with GL_MODULATE the current colour would tint the
    // kept picture.
    gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    gl.glBegin(GL_QUADS);
    gl.glTexCoord2f(0, 0);
    gl.glVertex2f(0, 0);
    gl.glTexCoord2f(1, 0);
    gl.glVertex2f(1, 0);
    gl.glTexCoord2f(1, 1);
    gl.glVertex2f(1, 1);
    gl.glTexCoord2f(0, 1);
    gl.glVertex2f(0, 1);
    gl.glEnd();
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glPopMatrix();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glPopMatrix();
    gl.glPopAttrib();
    m_bTextured = false;
  }

  // x and y count from the bottom left and the rows come bottom first, three bytes a pixel. rgb
  // must have room for width * height * 3 bytes.
  bool ReadScreen(int x, int y, int width, int height, uint8_t* rgb) override {
    // The back buffer is read, so this works only between the first drawing of a frame and its
    // Present.
    if (!m_Context || !m_bFrameDrawn || x < 0 || y < 0 || x + width > m_iWidth || y + height > m_iHeight) return false;
    // Packs the rows without padding: a row of 5 pixels takes 15 bytes and not 16, as the default
    // alignment of 4 would make it.
    m_GL.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    m_GL.glReadBuffer(GL_BACK);
    m_GL.glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return true;
  }

  void ReleaseTexture(VTextureObject* t) override {
    if (!t || !t->m_iBackendHandle) return;
    GLuint h = t->m_iBackendHandle;
    if (m_Context) m_Effects.ForgetTarget(t);
    if (m_Context) m_GL.glDeleteTextures(1, &h);
    // GL may give the number out again, so both maps must forget it. m_Textures would also keep a
    // pointer that DeInitVideo writes through, which is why a texture has to be released before it
    // is destroyed.
    m_Textures.erase(h);
    m_Anisotropy.erase(h);
    t->m_iBackendHandle = 0;
    t->m_iUploadedVersion = 0;
  }

  void ReleaseCache(const void* key) override {
    // The key is an address. Unless its entry is removed when the mesh goes, another mesh at the
    // same address and with the same version would be drawn with the old geometry.
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) return;
    if (m_Context && m_GL.HasBuffers()) m_GL.glDeleteBuffers(4, it->second.buffers);
    m_Cache.erase(it);
  }

  bool SaveGamma() override {
    if (!m_pWindow) return false;
    // One array of 768 entries holds the three channels that SDL takes apart: red from 0, green
    // from 256 and blue from 512.
    m_bGammaSaved = SDL_GetWindowGammaRamp(m_pWindow, m_Gamma, m_Gamma + 256, m_Gamma + 512) == 0;
    return m_bGammaSaved;
  }
  bool SetGammaRamp(const unsigned short* ramp) override {
    return m_pWindow && SDL_SetWindowGammaRamp(m_pWindow, ramp, ramp + 256, ramp + 512) == 0;
  }
  bool RestoreGamma() override { return m_bGammaSaved && SetGammaRamp(m_Gamma); }
  bool GetGammaRamp(unsigned short* ramp) override {
    return m_pWindow && ramp && SDL_GetWindowGammaRamp(m_pWindow, ramp, ramp + 256, ramp + 512) == 0;
  }

 private:
  // The common starting point of lines and overlays, which show bare vertex colours. Depth test
  // and fog are left to the caller.
  void Plain() {
    const GLFuncs& gl = m_GL;
    gl.glDisable(GL_LIGHTING);
    gl.glDisable(GL_TEXTURE_2D);
    gl.glDisable(GL_CULL_FACE);
    gl.glDisable(GL_ALPHA_TEST);
    gl.glDisable(GL_COLOR_MATERIAL);
    Blend(VIS_TRANSP_NONE);
  }

  // Vertex pairs as lines of the given width (2-D lines leave out z).
  void Lines(const VisLineVertex_t* v, int count, float width, bool withZ) {
    const GLFuncs& gl = m_GL;
    // GL refuses a width of 0 or less, so such a width is drawn as 1.
    gl.glLineWidth(width > 0 ? width : 1.0f);
    gl.glBegin(GL_LINES);
    // A single vertex left at the end is dropped: a count of 5 draws two lines.
    for (int i = 0; i + 1 < count; i += 2)
      for (int k = i; k < i + 2; ++k) {
        gl.glColor4ub(v[k].color.r, v[k].color.g, v[k].color.b, v[k].color.a);
        if (withZ) gl.glVertex3f(v[k].x, v[k].y, v[k].z);
        else gl.glVertex2f(v[k].x, v[k].y);
      }
    gl.glEnd();
  }

  void Blend(VIS_TransparencyType transparency) {
    const GLFuncs& gl = m_GL;
    // Switched off first, since the previous draw may have used the alpha test; it comes back on
    // only for its own mode below.
    gl.glDisable(GL_ALPHA_TEST);
    GLenum src = GL_ONE, dst = GL_ZERO;
    if (VisGLBlendFactors(transparency, src, dst)) {
      gl.glEnable(GL_BLEND);
      gl.glBlendFunc(src, dst);
      return;
    }
    gl.glDisable(GL_BLEND);
    if (transparency == VIS_TRANSP_ALPHATEST) {
      gl.glEnable(GL_ALPHA_TEST);
      // Keeps or drops a whole pixel without mixing: an alpha byte of 127 (0.498) is dropped and
      // one of 128 (0.502) is drawn.
      gl.glAlphaFunc(GL_GREATER, 0.5f);
    }
  }

  void SetupLights(const VisDrawMesh_t& d) {
    const GLFuncs& gl = m_GL;
    if (!d.lit) {
      gl.glDisable(GL_LIGHTING);
      return;
    }
    gl.glEnable(GL_LIGHTING);
    const float amb[4] = {d.ambient[0], d.ambient[1], d.ambient[2], 1.0f};
    gl.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, amb);
    // Goes through all eight lights that GL promises, so that those left on by the previous mesh
    // go off. Lights of the mesh past the eighth are not used here.
    for (int i = 0; i < 8; ++i) {
      const GLenum id = GL_LIGHT0 + GLenum(i);
      if (i >= d.lightCount) {
        gl.glDisable(id);
        continue;
      }
      const VisDrawLight_t& l = d.lights[i];
      gl.glEnable(id);
      const float zero[4] = {0, 0, 0, 1};
      const float col[4] = {l.color[0], l.color[1], l.color[2], 1.0f};
      gl.glLightfv(id, GL_AMBIENT, zero);
      gl.glLightfv(id, GL_DIFFUSE, col);
      gl.glLightfv(id, GL_SPECULAR, zero);
      if (l.type == VIS_LIGHT_DIRECTED) {
        // A w of 0 makes the light directional. GL wants the direction towards the light, while
        // l.dir points away from it, hence the minus signs.
        const float p[4] = {-l.dir[0], -l.dir[1], -l.dir[2], 0.0f};
        gl.glLightfv(id, GL_POSITION, p);
        gl.glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
        gl.glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f);
      } else {
        const float p[4] = {l.pos[0], l.pos[1], l.pos[2], 1.0f};
        gl.glLightfv(id, GL_POSITION, p);
        gl.glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
        // Brightness falls as 1 / (1 + 25 * d² / r²): full at the light, about 0.14 at half the
        // radius and about 0.04 at the radius, so the edge is hardly seen. A radius below 1 counts
        // as 1, which also rules out a division by zero.
        const float r = l.radius > 1.0f ? l.radius : 1.0f;
        gl.glLightf(id, GL_QUADRATIC_ATTENUATION, 25.0f / (r * r));
      }
    }
  }

  void SetupMaterial(const VisDrawMesh_t& d, bool mirrored) {
    const GLFuncs& gl = m_GL;
    if (d.lit) {
      // Lighting ignores glColor and the vertex colours unless colour material feeds them in.
      gl.glEnable(GL_COLOR_MATERIAL);
      gl.glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    } else {
      gl.glDisable(GL_COLOR_MATERIAL);
    }
    gl.glColor4ub(d.color.r, d.color.g, d.color.b, d.color.a);
    // A texture that cannot be uploaded leaves the mesh in its plain colour, and without a program
    // DrawMesh sends no texture coordinates then.
    m_bTextured = d.texture && Upload(d.texture);
    if (m_bTextured) {
      gl.glEnable(GL_TEXTURE_2D);
      gl.glBindTexture(GL_TEXTURE_2D, d.texture->m_iBackendHandle);
      gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    } else {
      gl.glDisable(GL_TEXTURE_2D);
    }
    Blend(d.transparency);
    gl.glDepthMask(d.depthWrite ? GL_TRUE : GL_FALSE);
    if (d.doubleSided) {
      gl.glDisable(GL_CULL_FACE);
    } else {
      gl.glEnable(GL_CULL_FACE);
      gl.glCullFace(GL_BACK);
      gl.glFrontFace(mirrored ? GL_CW : GL_CCW);
    }
  }

  // The texture's anisotropy follows the renderer's setting (applied at its next use).
  void ApplyAnisotropy(VTextureObject* t, bool bound) {
    // A driver without the extension does not know the parameter, and setting it would only raise
    // a GL error.
    if (m_fDriverAnisotropy <= 1.0f) return;
    const bool mipmapped = !t->IsNearestFiltering() && m_GL.glGenerateMipmap != nullptr;
    const float wanted = VisTextureAnisotropy(Vision::Renderer.GetMaxAnisotropy(), m_fDriverAnisotropy, mipmapped);
    float& applied = m_Anisotropy[t->m_iBackendHandle];
    // m_Anisotropy remembers what each texture has, so the bind and the call below happen only
    // when the wanted value changes.
    if (applied == wanted) return;
    // The parameter goes to the bound texture. Upload passes true when it has just bound it.
    if (!bound) m_GL.glBindTexture(GL_TEXTURE_2D, t->m_iBackendHandle);
    m_GL.glTexParameterf(GL_TEXTURE_2D, kTextureMaxAnisotropy, wanted);
    applied = wanted;
  }

  // Sees to it that the texture has a GL object with its current pixels, and returns false if it
  // cannot be drawn. The pixels are sent only when the version differs from the one uploaded. The
  // texture need not be bound afterwards, so callers bind it themselves.
  bool Upload(VTextureObject* t) {
    if (t->IsRenderTarget()) return UploadTarget(t);
    if (t->m_iBackendHandle && t->m_iUploadedVersion == t->GetVersion()) {
      ApplyAnisotropy(t, false);
      return true;
    }
    const std::vector<uint8_t>& px = t->GetPixels();
    const int w = t->GetTextureWidth(), h = t->GetTextureHeight();
    // glTexImage2D reads width * height * 4 bytes whatever the vector holds: 64 by 64 needs 16384,
    // and a shorter one would be read past its end.
    if (w <= 0 || h <= 0 || px.size() < size_t(w) * size_t(h) * 4) return false;
    const GLFuncs& gl = m_GL;
    if (!t->m_iBackendHandle) {
      GLuint id = 0;
      gl.glGenTextures(1, &id);
      t->m_iBackendHandle = id;
      // Entered when the object is made, so that DeInitVideo can delete it and reset the texture's
      // handle.
      m_Textures[id] = t;
    }
    gl.glBindTexture(GL_TEXTURE_2D, t->m_iBackendHandle);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    if (t->IsNearestFiltering()) {
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
      if (gl.glGenerateMipmap) {
        // Has to follow glTexImage2D, as the smaller levels are computed from level 0. The filter
        // set next needs all levels, or GL treats the texture as incomplete.
        gl.glGenerateMipmap(GL_TEXTURE_2D);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      } else {
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      }
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    m_Anisotropy[t->m_iBackendHandle] = 1.0f;  // a new texture object samples with none
    ApplyAnisotropy(t, true);
    // Set last: a return further up leaves the old version, so the next draw tries the upload
    // again.
    t->m_iUploadedVersion = t->GetVersion();
    return true;
  }

  // The buffers of the mesh behind cacheKey, filled again when cacheVersion changes. Whoever
  // alters the vertices or indices of a cached mesh must therefore change its version. Null sends
  // DrawMesh back to client memory.
  const CachedGeometry* Cached(const VisDrawMesh_t& d) {
    // The arrays are copied in one piece, so they must be packed: 12 bytes for three floats and 8
    // for two. Indices must be 32 bits wide, as DrawMesh reads the cached ones that way.
    if (d.totalIndexCount <= 0 || d.posStride != 12 || d.normalStride != 12 || d.uvStride != 8 || !d.indices32)
      return nullptr;
    CachedGeometry& c = m_Cache[d.cacheKey];
    if (c.buffers[0] && c.version == d.cacheVersion) return &c;
    const GLFuncs& gl = m_GL;
    if (!c.buffers[0]) gl.glGenBuffers(4, c.buffers);
    const GLsizeiptr n = d.vertexCount;
    std::vector<float> zeros;
    gl.glBindBuffer(GL_ARRAY_BUFFER, c.buffers[0]);
    gl.glBufferData(GL_ARRAY_BUFFER, n * 12, d.positions, GL_STATIC_DRAW);
    gl.glBindBuffer(GL_ARRAY_BUFFER, c.buffers[1]);
    if (d.normals) {
      gl.glBufferData(GL_ARRAY_BUFFER, n * 12, d.normals, GL_STATIC_DRAW);
    } else {
      // Zeros give a mesh without normals a buffer of full length, so an array read from it stays
      // within its bounds.
      zeros.assign(size_t(n) * 3, 0.0f);
      gl.glBufferData(GL_ARRAY_BUFFER, n * 12, zeros.data(), GL_STATIC_DRAW);
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, c.buffers[2]);
    if (d.uvs) {
      gl.glBufferData(GL_ARRAY_BUFFER, n * 8, d.uvs, GL_STATIC_DRAW);
    } else {
      zeros.assign(size_t(n) * 2, 0.0f);
      gl.glBufferData(GL_ARRAY_BUFFER, n * 8, zeros.data(), GL_STATIC_DRAW);
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.buffers[3]);
    // All indices of the mesh go in, not just the range of this draw, so its parts can share one
    // cache entry.
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.totalIndexCount) * 4, d.indices32, GL_STATIC_DRAW);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    c.version = d.cacheVersion;
    return &c;
  }

  // --- programs, render targets, copies and the 2-D batch (VisGLEffects) ---

 public:
  void BeginRenderTarget(VTextureObject* target) override {
    if (!m_Context) return;
    m_Effects.BeginRenderTarget(target);
    // A frame's clip is the window's, not a target's.
    if (m_bClipped && m_Effects.IsDrawingToTarget()) m_GL.glDisable(GL_SCISSOR_TEST);
  }
  void EndRenderTarget(VTextureObject*) override {
    if (!m_Context) return;
    m_Effects.EndRenderTarget();
    // Back in the window, the frame's clip holds again, or the scissor test goes off if there is
    // none.
    EndScissor();
  }
  bool CopyToTexture(VTextureObject* texture, int x, int y, int width, int height) override {
    // In a clipped frame the picture outside the clip is that of the last frame, and so is the copy.
    const bool clipped = m_bClipped && !m_Effects.IsDrawingToTarget();
    return m_Context &&
           m_Effects.CopyToTexture(texture, x, y, width, height, m_iWidth, m_iHeight, clipped ? m_Clip : nullptr);
  }
  void SetPolygonOffset(float factor, float units) override {
    if (m_Context) m_Effects.SetPolygonOffset(factor, units);
  }
  void Begin2DState(int x, int y, int width, int height) override {
    if (!m_Context) return;
    m_bFrameDrawn = true;
    m_GL.glViewport(0, 0, m_iWidth, m_iHeight);
    m_Effects.Begin2DState(x, y, width, height);
    // Goes through Scissor, so a 2-D box can narrow the clip of a frame but not open it.
    Scissor(x, y, width, height);
  }
  void End2DState() override {
    if (m_Context) m_Effects.End2DState();
  }
  void SetScissor2D(int x, int y, int width, int height) override {
    if (m_Context) Scissor(x, y, width, height);
  }
  void Draw2DPrimitive(const Vis2DPrimitive_t& primitive) override {
    if (m_Context) m_Effects.Draw2DPrimitive(primitive);
  }

 private:
  void LoadEffects() {
    // Lends Upload to the effects as a plain callback, with this object passed back in as self. On
    // true the texture has its current pixels and is bound to the active texture unit; on false it
    // is not bound for use.
    m_Effects.Load(
        [](void* self, VTextureObject* t) {
          auto* b = static_cast<VisWindowBackend*>(self);
          if (!b->Upload(t)) return false;
          b->m_GL.glBindTexture(GL_TEXTURE_2D, t->m_iBackendHandle);
          return true;
        },
        this);
  }

  // A scissor box, inside the frame's clip while one holds for the window.
  void Scissor(int x, int y, int width, int height) {
    if (m_bClipped && !m_Effects.IsDrawingToTarget()) {
      // The part that box and clip share: a box from 120 to 220 and a clip from 100 to 150 leave
      // 120 to 150. Without overlap the size becomes 0 and nothing is drawn, as GL refuses
      // negative sizes.
      const int x0 = std::max(x, m_Clip[0]), y0 = std::max(y, m_Clip[1]);
      const int x1 = std::min(x + width, m_Clip[0] + m_Clip[2]), y1 = std::min(y + height, m_Clip[1] + m_Clip[3]);
      m_GL.glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
      return;
    }
    m_GL.glScissor(x, y, width, height);
  }
  // The scissor test off again, or back to the frame's clip.
  void EndScissor() {
    if (m_bClipped && !m_Effects.IsDrawingToTarget()) {
      m_GL.glEnable(GL_SCISSOR_TEST);
      m_GL.glScissor(m_Clip[0], m_Clip[1], m_Clip[2], m_Clip[3]);
      return;
    }
    m_GL.glDisable(GL_SCISSOR_TEST);
  }

  // The frame about to be shown, kept for a next frame that changes only inside a clip.
  void KeepFrame() {
    // Whatever stops the keeping also drops the old picture. Otherwise ClipFrame could build on a
    // frame older than the one shown.
    if (!m_bKeepFrames || !m_Context || m_Effects.IsDrawingToTarget()) {
      m_bKeptValid = false;
      return;
    }
    if (m_bBackBufferKept) {
      // The size is noted although no texture is made, since ClipFrame compares it with the
      // window's.
      m_iKeptWidth = m_iWidth;
      m_iKeptHeight = m_iHeight;
      m_bKeptValid = true;
      return;
    }
    const GLFuncs& gl = m_GL;
    if (m_iKept == 0 || m_iKeptWidth != m_iWidth || m_iKeptHeight != m_iHeight) {
      if (m_iKept == 0) gl.glGenTextures(1, &m_iKept);
      gl.glBindTexture(GL_TEXTURE_2D, m_iKept);
      gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, m_iWidth, m_iHeight, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
      // GL's default filter expects mipmaps, which this texture does not have. At the window's own
      // size, nearest filtering also gives back each pixel unchanged.
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      m_iKeptWidth = m_iWidth;
      m_iKeptHeight = m_iHeight;
      // The new storage has no picture yet, so the copy below takes the whole window even in a
      // clipped frame.
      m_bKeptValid = false;
    } else {
      gl.glBindTexture(GL_TEXTURE_2D, m_iKept);
    }
    gl.glReadBuffer(GL_BACK);
    // After a clipped frame only its rectangle is new.
    if (m_bClipped && m_bKeptValid)
      gl.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, m_Clip[0], m_Clip[1], m_Clip[0], m_Clip[1], m_Clip[2], m_Clip[3]);
    else
      gl.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, m_iWidth, m_iHeight);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    m_bTextured = false;
    m_bKeptValid = true;
  }

  // Overlays in clip space: identity matrices around the draw.
  void BeginClipSpace() {
    // Both matrices are pushed, as clip coordinates must pass through neither. GL promises only
    // two entries on the projection stack, so these calls must not be nested.
    const GLFuncs& gl = m_GL;
    gl.glMatrixMode(GL_PROJECTION);
    gl.glPushMatrix();
    gl.glLoadIdentity();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glPushMatrix();
    gl.glLoadIdentity();
  }
  void EndClipSpace() {
    const GLFuncs& gl = m_GL;
    gl.glMatrixMode(GL_PROJECTION);
    gl.glPopMatrix();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glPopMatrix();
  }

  // A render target gets its GL storage once; the renderer fills it.
  bool UploadTarget(VTextureObject* t) {
    // The picture of a target is made on the graphics card, so its version is not compared as in
    // Upload: new storage would wipe what was rendered.
    if (t->m_iBackendHandle) return true;
    if (t->GetTextureWidth() <= 0 || t->GetTextureHeight() <= 0) return false;
    GLuint id = 0;
    m_GL.glGenTextures(1, &id);
    t->m_iBackendHandle = id;
    m_Textures[id] = t;
    m_GL.glBindTexture(GL_TEXTURE_2D, id);
    m_Effects.AllocateTargetStorage(t);
    t->m_iUploadedVersion = t->GetVersion();
    return true;
  }

  // Screen masks drawn through an effect: every quad with each pass's program.
  bool DrawEffectQuads2D(const VisQuad2D_t* q, int count) {
    const GLFuncs& gl = m_GL;
    if (!m_Effects.BeginPass(*q[0].effect, q[0].transparency, true, false)) return false;
    // Turned off after BeginPass and again after EndPass, so the quads are not tested against the
    // scene and the next 2-D call finds the test off, as Begin2D left it.
    gl.glDisable(GL_DEPTH_TEST);
    gl.glBegin(GL_QUADS);
    for (int i = 0; i < count; ++i) {
      gl.glColor4ub(q[i].color.r, q[i].color.g, q[i].color.b, q[i].color.a);
      for (int k = 0; k < 4; ++k) {
        gl.glTexCoord2f(q[i].u[k], q[i].v[k]);
        gl.glVertex2f(q[i].x[k], q[i].y[k]);
      }
    }
    gl.glEnd();
    m_Effects.EndPass();
    gl.glDisable(GL_DEPTH_TEST);
    Blend(VIS_TRANSP_NONE);
    return true;
  }

  // Has GL objects of its own, so DeInitVideo releases it while the context still lives.
  VisGLEffects m_Effects;
  GLFuncs m_GL;
  bool m_bVideo = false;
  SDL_Window* m_pWindow = nullptr;
  // Null until SetMode succeeds and after DeInitVideo; the drawing methods test it before they
  // call GL.
  SDL_GLContext m_Context = nullptr;
  // The size the window really has, in pixels, which may differ from the one asked for.
  int m_iWidth = 0, m_iHeight = 0;
  // Set by BeginView, Begin2D and Begin2DState and cleared by Present.
  bool m_bFrameDrawn = false;
  // The last frame shown, for a frame that changes only inside a clip (window pixels from the
  // bottom).
  bool m_bKeepFrames = false, m_bKeptValid = false, m_bClipped = false;
  bool m_bBackBufferKept = false;  // a swap leaves the frame shown in the back buffer
  // The texture with the kept frame; stays 0 as long as the back buffer itself keeps it.
  GLuint m_iKept = 0;
  int m_iKeptWidth = 0, m_iKeptHeight = 0;
  // x, y, width and height for glScissor; they count only while m_bClipped is set.
  int m_Clip[4] = {0, 0, 0, 0};
  // Set by SetupMaterial and read by DrawMesh, to decide about sending texture coordinates.
  bool m_bTextured = false;
  // The texture objects by GL number; they are not owned here.
  std::unordered_map<GLuint, VTextureObject*> m_Textures;
  std::unordered_map<const void*, CachedGeometry> m_Cache;
  // The driver's greatest anisotropy (1: none) and what each texture samples with.
  static constexpr GLenum kTextureMaxAnisotropy = 0x84FE, kMaxTextureMaxAnisotropy = 0x84FF;
  float m_fDriverAnisotropy = 1.0f;
  std::unordered_map<GLuint, float> m_Anisotropy;
  Uint16 m_Gamma[768] = {};
  bool m_bGammaSaved = false;
};

}  // namespace

// Only makes the object; the window comes with InitVideo and SetMode. Whoever calls this takes the
// object over.
VisBackend* VisCreateWindowBackend() { return new VisWindowBackend(); }

// Asks for the size of the first display without making a window. As SDL counts the starts of a
// subsystem, the one here ends with this call and leaves an earlier start in force. On failure
// width and height stay as they were.
bool VisWindowProbeDesktopSize(int& width, int& height) {
  VisRouteSdlLog();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_DisplayMode mode;
  const bool ok = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
  if (ok) {
    width = mode.w;
    height = mode.h;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

// Gets the driver's names before the real window exists, through the context of a hidden window of
// one pixel. It returns true once glGetString is found; a text that GL does not give keeps the
// value it had in info.
bool VisWindowProbeScreenInfo(VisScreenInfo_t& info) {
  VisRouteSdlLog();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool ok = false;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_Window* window = SDL_CreateWindow("dummyWindow", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context && SDL_GL_MakeCurrent(window, context) == 0) {
      using GetStringFunc = const GLubyte*(APIENTRY*)(GLenum);
      // Looked up on its own, as the backend's function table is not filled yet when only this
      // probe runs. It answers only while a context is current.
      auto getString = reinterpret_cast<GetStringFunc>(SDL_GL_GetProcAddress("glGetString"));
      if (getString) {
        auto str = [getString](GLenum e, std::string& out) {
          if (const GLubyte* t = getString(e)) out = reinterpret_cast<const char*>(t);
        };
        str(GL_VENDOR, info.m_sVendor);
        str(GL_RENDERER, info.m_sRenderer);
        str(GL_EXTENSIONS, info.m_sExtensions);
        ok = true;
      }
      // Leaves no context current on this thread, so the probe belongs before a backend's SetMode
      // and not between its drawing calls.
      SDL_GL_MakeCurrent(window, nullptr);
    }
    if (context) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}
