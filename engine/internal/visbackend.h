#pragma once
// Internal to the engine: the interface of the two backends. The renderer (visrenderpass.cpp)
// turns the scene into these calls; the null backend only counts them, the window backend
// draws them with OpenGL.

#include <cstdint>
#include <vector>

#include "engine/math/vcolorref.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/render/visrenderer.h"
#include "engine/render/vissurface.h"
#include "engine/scene/vislightsource.h"
#include "engine/scene/visworld.h"

class VTextureObject;
struct Shader_t;
struct VisEffectParam_t;
struct VisProgramVariant_t;
struct VisScreenInfo_t;

// A pass of an effect to draw with: the backend runs the pass's program (compiling it on first
// use; a program that fails is marked failed and the fixed-function path draws instead).
struct VisDrawEffect_t {
  const Shader_t* pass = nullptr;
  VisProgramVariant_t* program = nullptr;
  int variant = -1;
  const std::vector<VisEffectParam_t>* params = nullptr;
  VTextureObject* channels[4] = {nullptr, nullptr, nullptr, nullptr};
  int sourceTransparency = 0;  // the blending of a pass that takes it from the source
  float model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // row by row
  float cameraPos[3] = {0, 0, 0};
  float time = 0.0f;
  float softDistance = 0.0f;  // u_softDistance; 0: the pass's first user value
};

// A primitive of the 2-D batch: vertices in clip space drawn with identity matrices.
struct Vis2DVertex_t {
  float x, y, u, v;
  VColorRef color;
};
struct Vis2DPrimitive_t {
  int mode = 0;  // 0 lines, 1 quads
  const Vis2DVertex_t* vertices = nullptr;
  int count = 0;
  VTextureObject* texture = nullptr;  // null: untextured
  bool additive = false;              // added to the picture instead of blended by alpha
};

// What a mesh record's vertices or indices form.
enum VisDrawPrimitive_e : int {
  VIS_DRAW_TRIANGLELIST = 0,
  VIS_DRAW_TRIANGLESTRIP = 1,
  VIS_DRAW_LINELIST = 2,
};

struct VisViewSetup_t {
  int x = 0, y = 0, width = 0, height = 0;
  bool clearColor = true;
  VColorRef clear{0, 0, 0, 255};
  float fovX = 90.0f, fovY = 73.74f, nearPlane = 0.5f, farPlane = 32000.0f;
  VisVector_cl camPos;
  VisMatrix3x3_cl camRot;  // column 0 forward, 1 left, 2 up
  VisDepthFogMode_e fogMode = VIS_FOG_NONE;
  float fogStart = 0, fogEnd = 0, fogDensity = 0;
  VColorRef fogColor;
  bool wireframe = false;
};

struct VisDrawLight_t {
  VisLightSourceType_e type = VIS_LIGHT_POINT;
  float pos[3] = {0, 0, 0};
  float dir[3] = {0, 0, -1};
  float color[3] = {1, 1, 1};
  float radius = 0;
};

struct VisDrawMesh_t {
  // Static geometry is identified by key and version so that a backend may keep it in buffers.
  const void* cacheKey = nullptr;
  unsigned int cacheVersion = 0;
  int vertexCount = 0;
  const float* positions = nullptr; int posStride = 12;
  const float* normals = nullptr; int normalStride = 12;
  const float* uvs = nullptr; int uvStride = 8;
  const uint8_t* colors = nullptr; int colorStride = 4;
  const uint32_t* indices32 = nullptr;
  const uint16_t* indices16 = nullptr;
  int indexCount = 0;    // 0: draw the vertices in order
  int totalIndexCount = 0;  // size of the whole index array (cached geometry)
  int firstIndex = 0;    // first index (or vertex) used
  VisDrawPrimitive_e primitive = VIS_DRAW_TRIANGLELIST;
  VTextureObject* texture = nullptr;
  VColorRef color;
  VIS_TransparencyType transparency = VIS_TRANSP_NONE;
  bool doubleSided = false;
  bool lit = true;
  bool depthWrite = true;
  const float* matrix = nullptr;  // 4x4 row by row, model to world; null for world space
  const VisDrawLight_t* lights = nullptr;
  int lightCount = 0;
  float ambient[3] = {0.35f, 0.35f, 0.35f};
  const VisDrawEffect_t* effect = nullptr;
  bool clipSpace = false;  // positions in clip space: no camera, no projection
  float softDistance = 0.0f;  // soft particles: where they begin to fade; 0: the effect's own
};

struct VisLineVertex_t {
  float x, y, z;
  VColorRef color;
};

struct VisQuad2D_t {
  float x[4], y[4];  // corners: top left, top right, bottom right, bottom left
  float u[4], v[4];
  VColorRef color;
  VTextureObject* texture = nullptr;
  VIS_TransparencyType transparency = VIS_TRANSP_NONE;
  bool filtering = true, wrapU = false, wrapV = false;
  const VisDrawEffect_t* effect = nullptr;
};

class VisBackend {
 public:
  virtual ~VisBackend() = default;
  virtual const char* GetName() const = 0;
  virtual int InitVideo(const char* title) = 0;
  virtual void DeInitVideo() = 0;
  virtual int SetMode(int width, int height, int colorBits, int depthBits, bool fullscreen) = 0;
  virtual int ChangeResolution(int width, int height, bool fullscreen) = 0;
  // The size the window really has (after VERR_WRONGMODE another than the one asked for).
  virtual void GetWindowSize(int& width, int& height) { width = height = 0; }
  virtual void GetScreenInfo(VisScreenInfo_t& info) = 0;
  // The refresh rate of the window's display in Hz; 0 when unknown.
  virtual int GetRefreshRate() { return 0; }
  // Whether each frame shown is kept for a next frame that changes only inside a clip.
  virtual void SetKeepFrames(bool keep) { (void)keep; }
  // The frame drawn from now on changes only inside the rectangle (screen units of the size
  // given, from the top left): the window starts from the frame kept and every drawing into it
  // stays inside. False (and nothing done) without a kept frame of the window's size.
  virtual bool ClipFrame(int x, int y, int width, int height, int screenWidth, int screenHeight) {
    (void)x, (void)y, (void)width, (void)height, (void)screenWidth, (void)screenHeight;
    return false;
  }

  virtual void BeginView(const VisViewSetup_t& view) = 0;
  virtual void DrawMesh(const VisDrawMesh_t& mesh) = 0;
  virtual void DrawLines3D(const VisLineVertex_t* v, int count, float width) = 0;
  virtual void Begin2D(int width, int height) = 0;
  virtual void DrawQuads2D(const VisQuad2D_t* quads, int count) = 0;
  virtual void DrawLines2D(const VisLineVertex_t* v, int count, float width) = 0;
  virtual void Present() = 0;
  // The frame being drawn, before Present shows it: RGB, rows from the bottom. False once the
  // frame was shown (what a buffer holds after the swap is undefined).
  virtual bool ReadScreen(int x, int y, int width, int height, uint8_t* rgb) = 0;

  // Issues the queries not issued yet against the frame drawn so far and
  // answers those whose results have arrived. Without a depth buffer every
  // point counts as visible (one sample), answered at the next call.
  virtual void RunPointQueries(std::vector<VisPointQuery_t>& queries) { VisRenderer_cl::AnswerWithoutDepth(queries); }
  // Render targets: drawing goes into the texture between the two calls.
  virtual void BeginRenderTarget(VTextureObject* target) = 0;
  virtual void EndRenderTarget(VTextureObject* target) = 0;
  // Copies the screen rectangle (lower left corner x, y, in pixels from the bottom) into the
  // texture; the part inside the screen lands with its top row at the texture's top row.
  virtual bool CopyToTexture(VTextureObject* texture, int x, int y, int width, int height) = 0;
  virtual void SetPolygonOffset(float factor, float units) = 0;
  // The 2-D batch: the state is saved by Begin2DState and restored by End2DState.
  virtual void Begin2DState(int scissorX, int scissorY, int scissorWidth, int scissorHeight) = 0;
  virtual void End2DState() = 0;
  virtual void SetScissor2D(int x, int y, int width, int height) = 0;
  virtual void Draw2DPrimitive(const Vis2DPrimitive_t& primitive) = 0;

  virtual void ReleaseTexture(VTextureObject* texture) = 0;
  virtual void ReleaseCache(const void* key) = 0;
  virtual bool SaveGamma() { return false; }
  virtual bool SetGammaRamp(const unsigned short* ramp) { (void)ramp; return false; }
  virtual bool RestoreGamma() { return false; }
  // The ramp in force (3 x 256 values); false when the backend cannot tell.
  virtual bool GetGammaRamp(unsigned short* ramp) { (void)ramp; return false; }
};

VisBackend* VisCreateNullBackend();
VisBackend* VisCreateWindowBackend();
// True when DISPLAY or WAYLAND_DISPLAY names a display.
bool VisDisplayAvailable();
// Reads the graphics device's texts through a hidden 1 x 1 window with its own OpenGL context,
// before any backend exists. False (info untouched) when no context can be made.
bool VisWindowProbeScreenInfo(VisScreenInfo_t& info);
// The size of the first display's desktop, before any backend exists. False without one.
bool VisWindowProbeDesktopSize(int& width, int& height);
