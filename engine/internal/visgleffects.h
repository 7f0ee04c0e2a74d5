#pragma once
// Internal to the engine: the window backend's programmable and off-screen parts, kept apart from
// its fixed-function drawing: GLSL programs of effect passes and their uniforms, render targets as
// framebuffer objects (colour or depth), copies of the screen into textures, the polygon offset
// and the 2-D batch's state and primitives. Needs a current GL 2.1 context with framebuffer
// objects; without them the parts it cannot do report false and draw nothing.

#include <map>
#include <string>
#include <unordered_map>

#include "engine/internal/visbackend.h"

class VTextureObject;

class VisGLEffects {
 public:
  // The backend's texture upload: binds the texture's GL name (uploading it when needed).
  using BindTexture = bool (*)(void* backend, VTextureObject* texture);

  // Loads the functions (the context must be current); false when programs are not available.
  bool Load(BindTexture bind, void* backend);
  void Release();
  // Frees the framebuffer drawn into a texture whose backend copy goes (another texture may
  // later live at its address).
  void ForgetTarget(const VTextureObject* texture);
  bool HasPrograms() const { return m_bPrograms; }
  bool HasFramebuffers() const { return m_bFramebuffers; }

  // Prepares drawing with the pass: program, render state, stage textures and uniforms. False
  // (nothing changed) when the program is missing or fails; it is then marked failed.
  bool BeginPass(const VisDrawEffect_t& effect, int transparency, bool doubleSided, bool depthWrite);
  void EndPass();
  // The lights of the draw for the begun pass's program: the first directed light (u_sunDir
  // towards it, u_sunColour; black without one) and up to four point lights (u_pointCount,
  // u_pointPos: world position and radius, u_pointColour).
  void SetLights(const VisDrawLight_t* lights, int count);
  // The render state the backend's blending uses for a transparency type.
  void SetBlend(int transparency);

  // A new view drawn with the planes: the depth copy of the last one no longer holds.
  void BeginView(float nearPlane, float farPlane);
  // Programs that declare "sampler2D s_sceneDepth" read the depth of what the view drew before
  // the pass (copied once a view, at the first such pass; the viewport's pixels from its lower
  // left corner), "vec2 u_depthRange" the view's near and far planes. Where the depth cannot
  // be copied the sampler reads white (the far plane). True when the copy holds.
  bool HasSceneDepth() const { return m_bSceneDepthValid; }

  bool BeginRenderTarget(VTextureObject* target);
  void EndRenderTarget();
  // The height of the surface drawn to (the screen or the bound target).
  int GetTargetHeight(int screenHeight) const { return m_pTarget ? m_iTargetHeight : screenHeight; }
  bool IsDrawingToTarget() const { return m_pTarget != nullptr; }
  // Only the part inside the clip (x, y, width, height; null: all) is copied, to where the whole
  // copy puts it.
  bool CopyToTexture(VTextureObject* texture, int x, int y, int width, int height, int screenWidth, int screenHeight,
                     const int* clip = nullptr);
  void SetPolygonOffset(float factor, float units);
  // Allocates the GL storage of a render-target texture; the caller has generated and bound it.
  void AllocateTargetStorage(VTextureObject* texture);

  void Begin2DState(int x, int y, int width, int height);
  void End2DState();
  void SetScissor2D(int x, int y, int width, int height);
  void Draw2DPrimitive(const Vis2DPrimitive_t& primitive);

 private:
  struct UniformInfo {
    int location;
    unsigned int type;
    int size;
  };
  struct Program {
    unsigned int id = 0;
    std::unordered_map<std::string, UniformInfo> uniforms;
  };
  struct Framebuffer {
    unsigned int fbo = 0, depth = 0;
  };
  Program* GetProgram(const VisDrawEffect_t& effect);
  unsigned int Compile(unsigned int kind, const std::string& defines, const std::string& source, const char* file);
  void SetFloats(const Program& p, const char* name, const float* v, int count);
  void SetInt(const Program& p, const char* name, int value);
  void SetMatrix(const Program& p, const char* name, const float* rowMajor);

  BindTexture m_pBind = nullptr;
  void* m_pBackend = nullptr;
  bool m_bPrograms = false, m_bFramebuffers = false;
  std::map<int, Program> m_Programs;  // by program variant
  std::map<const VTextureObject*, Framebuffer> m_Framebuffers;
  VTextureObject* m_pTarget = nullptr;
  int m_iTargetHeight = 0;
  void ApplyPolygonOffset(float factor, float units);
  bool CopySceneDepth();
  void BindSceneDepth(const Program& p);

  const Program* m_pActive = nullptr;
  int m_iActiveUnits = 0;
  unsigned int m_iWhite = 0;
  // The view's depth copy: its texture and size, whether it holds for the view, whether copies
  // failed (then never tried again), whether the active pass bound it.
  unsigned int m_iSceneDepth = 0;
  int m_iSceneDepthWidth = 0, m_iSceneDepthHeight = 0;
  bool m_bSceneDepthValid = false, m_bSceneDepthFailed = false, m_bSceneDepthBound = false;
  float m_DepthRange[2] = {0.5f, 32000.0f};
  // The renderer's polygon offset, and whether the active pass added its own depth bias to it.
  float m_fOffsetFactor = 0.0f, m_fOffsetUnits = 0.0f;
  bool m_bPassBias = false;
};
