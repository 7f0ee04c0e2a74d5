// The null backend: no window and no GL; every call only leaves its data in the engine.
#include "engine/visbackend.h"
#include "engine/visvideo.h"

namespace {

// Stands in for a renderer where nothing can be shown. Setup and mode changes report VIS_VIDEO_OK,
// so callers carry on as with a real device, while drawing and release calls drop their arguments.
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
  // Returns false because there is no picture; the caller's buffer is left unwritten.
  bool ReadScreen(int, int, int, int, uint8_t*) override { return false; }
  void ReleaseTexture(VTextureObject*) override {}
  void ReleaseCache(const void*) override {}
};

}  // namespace

// The caller owns the returned object.
VisBackend* VisCreateNullBackend() { return new VisNullBackend(); }
