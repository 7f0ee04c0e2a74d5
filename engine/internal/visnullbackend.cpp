// The null backend: no window and no GL; every call only leaves its data in the engine, which
// counts and records what would have been drawn.
#include <cstring>

#include "engine/core/viscore.h"
#include "engine/internal/visbackend.h"
#include "engine/render/visrendercontext.h"
#include "engine/render/vistextureobject.h"
#include "engine/scene/viscontextcamera.h"
#include "engine/render/visvideo.h"

namespace {

// Setup calls report success and drawing calls do nothing, so the engine runs its usual course.
// ReadScreen returns false, as there are no pixels to give. Only the pose of render targets and
// the gamma ramp are kept as real data.
class VisNullBackend : public VisBackend {
 public:
  const char* GetName() const override { return "null"; }
  int InitVideo(const char*) override { return VIS_VIDEO_OK; }
  void DeInitVideo() override {}
  int SetMode(int, int, int, int, bool) override { return VIS_VIDEO_OK; }
  int ChangeResolution(int, int, bool) override { return VIS_VIDEO_OK; }
  void GetScreenInfo(VisScreenInfo_t& info) override { info = VisScreenInfo_t(); }
  void BeginView(const VisViewSetup_t&) override {}
  void DrawMesh(const VisDrawMesh_t&) override {}
  void DrawLines3D(const VisLineVertex_t*, int, float) override {}
  void Begin2D(int, int) override {}
  void DrawQuads2D(const VisQuad2D_t*, int) override {}
  void DrawLines2D(const VisLineVertex_t*, int, float) override {}
  void Present() override {}
  bool ReadScreen(int, int, int, int, uint8_t*) override { return false; }
  // Keeps the pose and field of view of the context drawing into the target.
  void BeginRenderTarget(VTextureObject* target) override {
    VisRenderContext_cl* context = VisCore::Get().m_pCurrentContext;
    // Without a target or a current context nothing is recorded, and the target keeps the values
    // of its last render.
    if (!target || !context) return;
    // A context without a camera leaves the old pose in place, but its field of view is still
    // written below.
    if (VisContextCamera_cl* camera = context->GetCamera()) {
      target->m_LastRender.m_vPosition = camera->GetPosition();
      target->m_LastRender.m_Rotation = camera->GetRotation();
    }
    context->GetFinalFOV(target->m_LastRender.m_fFovX, target->m_LastRender.m_fFovY);
  }
  void EndRenderTarget(VTextureObject*) override {}
  bool CopyToTexture(VTextureObject*, int, int, int, int) override { return true; }
  void SetPolygonOffset(float, float) override {}
  void Begin2DState(int, int, int, int) override {}
  void End2DState() override {}
  void SetScissor2D(int, int, int, int) override {}
  void Draw2DPrimitive(const Vis2DPrimitive_t&) override {}
  void ReleaseTexture(VTextureObject*) override {}
  void ReleaseCache(const void*) override {}
  // The gamma ramp is kept as data: identity at first.
  bool SaveGamma() override {
    std::memcpy(m_Saved, m_Ramp, sizeof m_Ramp);
    m_bSaved = true;
    return true;
  }
  bool SetGammaRamp(const unsigned short* ramp) override {
    if (!ramp) return false;
    std::memcpy(m_Ramp, ramp, sizeof m_Ramp);
    return true;
  }
  // Before the first SaveGamma this returns false without touching the ramp, so the zeros in
  // m_Saved are not applied.
  bool RestoreGamma() override { return m_bSaved && SetGammaRamp(m_Saved); }
  bool GetGammaRamp(unsigned short* ramp) override {
    if (!ramp) return false;
    std::memcpy(ramp, m_Ramp, sizeof m_Ramp);
    return true;
  }

  VisNullBackend() {
    // Three runs of 256 entries, one run for each channel. i * 257 spreads a byte over 16 bits: 0
    // gives 0, 128 gives 32896 and 255 gives 65535.
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < 256; ++i) m_Ramp[c * 256 + i] = static_cast<unsigned short>(i * 257);
  }

 private:
  // Entry i of channel c is at c * 256 + i; callers pass ramps of the same 768 entries.
  unsigned short m_Ramp[768];
  unsigned short m_Saved[768] = {};
  bool m_bSaved = false;
};

}  // namespace

// Allocated with new; whoever calls this takes the object over.
VisBackend* VisCreateNullBackend() { return new VisNullBackend(); }
