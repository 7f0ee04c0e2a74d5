#pragma once
// Internal to the engine: the engine's state shared by its classes.

#include <memory>
#include <string>
#include <vector>

#include "engine/internal/visbackend.h"
#include "engine/core/visconfig.h"
#include "engine/core/vtypemanager.h"
#include "engine/math/visvector.h"

class IVisApp_cl;
class VisBaseEntity_cl;
class VisContextCamera_cl;
class VisLightSource_cl;
class VisRenderContext_cl;
class VResourceManager;
class VisEntityBVH;
class VModule;

extern VModule g_VisionEngineModule;

struct VisDebugLine_t {
  VisVector_cl a, b;
  VColorRef color;
  float width;
};

struct VisDebugLine2D_t {
  float x1, y1, x2, y2;
  VColorRef color;
  float width;
};

struct VisDebugText_t {
  std::string text;
  bool world = false;  // centred at pos; else top left at (x, y)
  VisVector_cl pos;
  float x = 0, y = 0;
  VColorRef color;
  float scale = 1.0f;
};

// One helper call of a render loop: its name and the order group it drew (0 for none).
struct VisPassRecord_t {
  const char* name;
  int order;
};

// What the last rendered frame drew (both backends count the same way).
struct VisRenderStats_t {
  int views = 0;
  int worldPrimitives = 0;
  int terrainSectors = 0;  // height-field sectors drawn
  int terrainLayers = 0;   // ground layers drawn over them
  int terrainLayerTriangles = 0;  // the triangles of those layers
  int terrainSkirts = 0;   // strips of ground beyond its edge drawn
  int entities = 0;
  int meshObjects = 0;
  int sortedParticleQuads = 0;  // alpha-blended particle quads drawn back to front
  int masks = 0;
  int lines = 0;
  int texts = 0;
  int triangles = 0;
  std::vector<const void*> maskOrder;  // screen masks in the order drawn
  std::vector<const void*> blendedOrder;  // entities whose blended parts were drawn, in order
  int effectDraws = 0;     // primitives drawn through an effect's program
  int maskFrames = 0;      // frame-list quads of screen masks
  int copies = 0;          // CopyToTexture calls
  int targetViews = 0;     // views drawn into render targets
  int draw2DCalls = 0, draw2DVertices = 0;
  int drawCalls = 0;  // calls that draw into the backend: meshes, line sets, 2-D batches
  long draw2DBytes = 0;
  std::vector<VisPassRecord_t> passLog;  // render-loop helper calls, in order
};

class VisCore {
 public:
  static VisCore& Get();

  bool m_bInitialized = false;
  std::unique_ptr<VisBackend> m_pBackend;
  VisConfig3_t m_Config;
  VTypeManager m_TypeManager;
  std::vector<std::string> m_PluginDirs;
  IVisApp_cl* m_pApp = nullptr;  // one reference held

  VisRenderContext_cl* m_pMainContext = nullptr;
  VisRenderContext_cl* m_pCurrentContext = nullptr;
  std::vector<VisContextCamera_cl*> m_Cameras;

  // Entities and lights.
  std::vector<VisBaseEntity_cl*> m_Entities;
  std::vector<int> m_FreeSlots;
  int m_iPassDepth = 0;
  std::vector<VisBaseEntity_cl*> m_PendingDelete;
  VisBaseEntity_cl* m_pContainer = nullptr;
  std::vector<VisLightSource_cl*> m_Lights;
  unsigned int m_iEntityChanges = 1;  // bumped by every entity change seen by traces
  // The slots of the entities changed since the trace hierarchy last looked, each once (flagged
  // in m_EntityChangeNoted until taken).
  std::vector<int> m_ChangedEntitySlots;
  std::vector<uint8_t> m_EntityChangeNoted;
  std::unique_ptr<VisEntityBVH> m_pEntityBVH;
  // Counts a change of the entity in the slot (-1: one not in the list) for the traces.
  void NoteEntityChanged(int slot);
  // Hands over the changed slots and forgets them.
  void TakeChangedEntitySlots(std::vector<int>& out);

  VResourceManager* m_pModels = nullptr;
  VResourceManager* m_pAnimations = nullptr;

  // One-frame drawings.
  std::vector<VisDebugLine_t> m_Lines;
  std::vector<VisDebugLine2D_t> m_Lines2D;
  std::vector<VisDebugText_t> m_Texts;

  // The view of the current render context, set by its ClearScreen.
  VisViewSetup_t m_CurrentView;
  bool m_bViewBegun = false;
  bool m_bMasksDrawn = false;  // the masks of this frame were drawn by a render loop
  // The frame changes only inside this rectangle (screen units: left, top, right, bottom).
  bool m_bFrameClipped = false;
  float m_FrameClip[4] = {0, 0, 0, 0};

  VisRenderStats_t m_Stats;      // the frame being drawn
  VisRenderStats_t m_LastStats;  // the last presented frame

  // Screen size (the video mode, or 800 x 600 before any mode is set).
  int ScreenWidth() const;
  int ScreenHeight() const;
  VisBackend* Backend() { return m_pBackend.get(); }
  void EndFrame(bool shown = true);
};

// Report helpers.
void VisReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void VisReportWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Test and tool access: the counts of the last presented frame.
const VisRenderStats_t& VisGetLastRenderStats();
