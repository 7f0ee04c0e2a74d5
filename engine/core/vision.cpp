// The engine's global services, start-up and shutdown.
#include <cstdlib>
#include <cstring>

#include "engine/core/visapp.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/viscamera.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "engine/scene/viscontextcamera.h"
#include "engine/core/viscore.h"
#include "engine/internal/visentitybvh.h"
#include "engine/core/viserror.h"
#include "engine/io/visfile.h"
#include "engine/scene/visgame.h"
#include "engine/scene/visheightfield.h"
#include "engine/core/visglobals.h"
#include "engine/scene/vislightsource.h"
#include "engine/math/vismath.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/core/vismessage.h"
#include "engine/scene/visphysics.h"
#include "engine/core/visprofiling.h"
#include "engine/render/visrendercontext.h"
#include "engine/render/visrenderer.h"
#include "engine/render/visrenderpass.h"
#include "engine/render/visrenderloophelper.h"
#include "engine/render/visdraw2d.h"
#include "engine/core/visresource.h"
#include "engine/core/visresourcesystem.h"
#include "engine/core/vresourcemanager.h"
#include "engine/render/visscreenmask.h"
#include "engine/render/visshaders.h"
#include "engine/render/vistexturemanager.h"
#include "engine/core/vistimer.h"
#include "engine/core/vmodule.h"
#include "engine/render/visvideo.h"
#include "engine/scene/visworld.h"

// constinit forces constant initialisation, so the module is ready before any dynamic initialiser
// in another file uses it.
constinit VModule g_VisionEngineModule("Vision");

namespace Vision {
VisGame_cl Game;
VisMath_cl Math;
VisRenderer_cl Renderer;
VisCamera_cl Camera;
VisWorld_cl World;
VisHeightField_cl HeightField;
VisVideo_cl Video;
VisError_cl Error;
VisFile_cl File;
VisShaders_cl Shaders;
VisTextureManager_cl TextureManager;
VisCollisionToolkit_cl CollisionToolkit;
VisTimer_cl Timer;
VisProfiling_cl Profiling;
VisMessage_cl Message;
VisPhysics_cl Physics;
VisResourceSystem_cl ResourceSystem;
VisRenderLoopHelper_cl RenderLoopHelper;
VisDraw2D_cl Draw2D;
}  // namespace Vision

VisCore& VisCore::Get() {
  // Never destroyed: resources released during exit may still ask for it.
  static VisCore* core = new VisCore();
  return *core;
}

// Counts every change but queues each slot only once until the list is taken. Slots 3, 3, 5 raise
// the counter by three and leave 3 and 5 in the queue. A negative slot is counted and not queued.
void VisCore::NoteEntityChanged(int slot) {
  ++m_iEntityChanges;
  if (slot < 0) return;
  // Flags are indexed by slot, so the table grows to reach it: slot 7 on an empty table gives
  // eight entries, all zero.
  if (size_t(slot) >= m_EntityChangeNoted.size()) m_EntityChangeNoted.resize(size_t(slot) + 1, 0);
  if (m_EntityChangeNoted[size_t(slot)]) return;
  m_EntityChangeNoted[size_t(slot)] = 1;
  m_ChangedEntitySlots.push_back(slot);
}

// Hands over the queued slots in the order they were first noted, and lowers their flags so that
// the next change queues them again.
void VisCore::TakeChangedEntitySlots(std::vector<int>& out) {
  // Must come before the swap, which makes the caller's old vector the new queue; stale slots in
  // it would count as changes.
  out.clear();
  out.swap(m_ChangedEntitySlots);
  for (int slot : out) m_EntityChangeNoted[size_t(slot)] = 0;
}

// Until a video mode is set, the screen counts as 800 x 600, so callers get a usable size before
// then.
int VisCore::ScreenWidth() const { return Vision::Video.IsModeSet() ? Vision::Video.GetXRes() : 800; }
int VisCore::ScreenHeight() const { return Vision::Video.IsModeSet() ? Vision::Video.GetYRes() : 600; }

// Ends the frame whether or not it was shown: the queued lines and texts are dropped and the
// per-frame flags lowered, so the next frame starts empty.
void VisCore::EndFrame(bool shown) {
  m_Lines.clear();
  m_Lines2D.clear();
  m_Texts.clear();
  // A frame that was not shown keeps the figures of the last one shown.
  if (shown) m_LastStats = std::move(m_Stats);
  // Has to follow the move above. It also discards the counts of a frame that was not shown, so
  // they don't leak into the next one.
  m_Stats = VisRenderStats_t();
  // Taken from m_LastStats, so a frame that was not shown leaves the profiler's triangle count as
  // it was.
  Vision::Profiling.SetOverallPolygonCount(m_LastStats.triangles);
  VisScreenMask_cl::DeleteRetired();
  m_bViewBegun = false;
  m_bMasksDrawn = false;
  m_bFrameClipped = false;
  Vision::Draw2D.EndFrame();
}

const VisRenderStats_t& VisGetLastRenderStats() { return VisCore::Get().m_LastStats; }

// A variable that is set but empty counts as no display.
bool VisDisplayAvailable() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

namespace Vision {

// Checks the start-up record, picks the backend, registers the managers, creates the main context
// and then applies the settings to the renderer. A second call while the engine runs warns,
// ignores its record and returns true.
bool Init(const VisConfig3_t* config) {
  VisCore& core = VisCore::Get();
  if (core.m_bInitialized) {
    VisReportWarning("Vision::Init: the engine runs already");
    return true;
  }
  VisConfig3_t cfg;
  if (config) {
    // Tested before the core is changed, so a refused record leaves the engine uninitialised and
    // Init can be called again with another one.
    if (config->Word(VISCFG_VERSION) != VisConfig3_t::VERSION || config->Word(VISCFG_SIZE) != VisConfig3_t::SIZE) {
      VisReportError("Vision::Init: start-up record of version %d and size %d (expected %d and %d)",
                     config->Word(VISCFG_VERSION), config->Word(VISCFG_SIZE), int(VisConfig3_t::VERSION),
                     int(VisConfig3_t::SIZE));
      return false;
    }
    cfg = *config;
  }
  core.m_Config = cfg;

  // Only the exact lower-case words override the display test. Any other non-empty value, such as
  // "Null", gives a warning and the detected choice stands.
  const char* video = std::getenv("KV4_VIDEO");
  bool window = VisDisplayAvailable();
  if (video && std::strcmp(video, "null") == 0) window = false;
  else if (video && std::strcmp(video, "window") == 0) window = true;
  else if (video && *video) VisReportWarning("KV4_VIDEO=%s is neither 'null' nor 'window'", video);
  core.m_pBackend.reset(window ? VisCreateWindowBackend() : VisCreateNullBackend());

  core.m_TypeManager.RegisterModule(&g_VisionEngineModule);
  // These two managers are allocated here and deleted in DeInit. TextureManager is a global
  // object, so it is registered by address and only emptied at shutdown.
  core.m_pModels = new VResourceManager("Models");
  core.m_pAnimations = new VResourceManager("Animations");
  ResourceSystem.RegisterManager(core.m_pModels);
  ResourceSystem.RegisterManager(&TextureManager);
  ResourceSystem.RegisterManager(core.m_pAnimations);

  core.m_pMainContext = new VisRenderContext_cl();
  // The core's own reference, given back by the Release in DeInit.
  core.m_pMainContext->AddRef();
  core.m_pCurrentContext = core.m_pMainContext;

  // A fresh renderer drops settings left from an earlier run, so this must come before the setters
  // below.
  Renderer = VisRenderer_cl();
  Renderer.SetFarPlane(float(cfg.Word(VISCFG_CLIPFAR)));
  Renderer.SetPerspective(cfg.Word(VISCFG_PERSPECTIVE));
  Renderer.SetScreenBlanking(cfg.Word(VISCFG_CLEARSCREEN) != 0, true, VColorRef(0, 0, 0, 255));
  Renderer.SetTextureDetail(cfg.Word(VISCFG_TEXDETAIL));
  Renderer.SetObjectLevelOfDetail(cfg.Word(VISCFG_OBJDETAIL));
  Renderer.SetShadows(cfg.Word(VISCFG_OBJ_SHADOWS) != 0, cfg.Word(VISCFG_WORLD_SHADOWS) != 0);
  Renderer.SetCurvedSurfaces(cfg.Word(VISCFG_CS_ENABLED) != 0, cfg.Word(VISCFG_CS_DETAIL),
                             cfg.Word(VISCFG_CS_LIGHTINGDETAIL), cfg.Word(VISCFG_CS_MORPHING) != 0,
                             cfg.Word(VISCFG_CS_COLLISIONACCURACY));
  Renderer.SetHeightfields(true, cfg.Word(VISCFG_HF_USELOD) != 0, cfg.Word(VISCFG_HF_DETAIL),
                           cfg.Word(VISCFG_HF_COLLISIONACCURACY));
  Renderer.SetPerPixelLighting(cfg.Word(VISCFG_MODELLIGHT_PERPIXEL) != 0, cfg.Word(VISCFG_WORLDLIGHT_PERPIXEL) != 0);
  Renderer.SetFastGeomMemory(true, cfg.Word(VISCFG_GEOMEM_KIND), cfg.Word(VISCFG_GEOMEM_SIZE));
  Renderer.SetVisibility(cfg.Word(VISCFG_DEBUG) != 0);

  // Makes the first Update measure from itself, so start-up time does not show up as a long first
  // frame.
  Timer.Reset();
  core.m_bInitialized = true;
  return true;
}

bool IsInitialized() { return VisCore::Get().m_bInitialized; }

// Returns an empty string, not null, while there is no backend.
const char* GetBackendName() {
  VisBackend* b = VisCore::Get().Backend();
  return b ? b->GetName() : "";
}

// Takes the engine down in steps: application, world and scene objects first, then shaders, masks
// and the main context, then the resource managers, and the backend near the end. Does nothing
// when the engine is not running, so a repeated call is harmless.
void DeInit() {
  VisCore& core = VisCore::Get();
  if (!core.m_bInitialized) return;
  SetApplication(nullptr);
  UnloadWorld();
  HeightField.Clear();
  HeightField.SetDefaultTexture(nullptr);
  HeightField.SetSectorTextureCallback(nullptr, nullptr);
  HeightField.SetEffect(nullptr);
  HeightField.ClearLayers();
  Game.RunCleanupPass();
  while (!core.m_Lights.empty()) Game.RemoveLight(core.m_Lights.back());
  core.m_Entities.clear();
  core.m_FreeSlots.clear();
  core.m_pEntityBVH.reset();
  // The queue and its flags must be cleared together. A flag left at 1 without its queue entry
  // would keep that slot from being queued in the next run.
  core.m_ChangedEntitySlots.clear();
  core.m_EntityChangeNoted.clear();
  Shaders.DeInit();
  VisScreenMask_cl::DeleteAll();
  VisMeshBuffer_cl::ReleaseAllTextures();
  Draw2D.Reset();
  core.m_Lines.clear();
  core.m_Lines2D.clear();
  core.m_Texts.clear();
  if (core.m_pMainContext) {
    // Both core pointers are cleared before Release, so code that runs while the context is
    // destroyed cannot reach it through the core.
    VisRenderContext_cl* main = core.m_pMainContext;
    core.m_pMainContext = nullptr;
    core.m_pCurrentContext = nullptr;
    main->Release();
  }
  // Unregistered before deletion, because the resource system holds plain pointers and would
  // otherwise keep dangling ones.
  ResourceSystem.UnregisterManager(core.m_pModels);
  ResourceSystem.UnregisterManager(core.m_pAnimations);
  ResourceSystem.UnregisterManager(&TextureManager);
  core.m_pModels->DeleteAll();
  core.m_pAnimations->DeleteAll();
  TextureManager.DeleteAll();
  delete core.m_pModels;
  core.m_pModels = nullptr;
  delete core.m_pAnimations;
  core.m_pAnimations = nullptr;
  Video.DeInit();
  core.m_pBackend.reset();
  core.m_TypeManager.UnregisterModule(&g_VisionEngineModule);
  core.m_PluginDirs.clear();
  // A frame begun and never presented ends with the engine: its counts name freed masks.
  core.m_Stats = VisRenderStats_t();
  core.m_bMasksDrawn = false;
  core.m_bViewBegun = false;
  // From here on Init can start the engine again.
  core.m_bInitialized = false;
}

void AddPluginDirectory(const char* path) {
  if (path) VisCore::Get().m_PluginDirs.emplace_back(path);
}

VTypeManager* GetTypeManager() { return &VisCore::Get().m_TypeManager; }

VModule* GetEngineModule() { return &g_VisionEngineModule; }

void SetApplication(IVisApp_cl* app) { VAssignRef(VisCore::Get().m_pApp, app); }

IVisApp_cl* GetApplication() { return VisCore::Get().m_pApp; }

void RenderScreenMasks() { VisRenderPass::RenderOverlay(); }

// Passes the scaled frame duration, so slow motion slows the callbacks too.
void UpdateInternalStatusPreRender() { Shaders.RunPerFrameCallbacks(Timer.GetTimeDifference()); }

void UpdateProfiling() { Profiling.Update(); }

}  // namespace Vision
