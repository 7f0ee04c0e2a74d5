/*
 * Creates, steps and removes entities and lights and queues debug drawing, working on lists held
 * by VisCore. Both CreateEntity overloads end in PlaceEntity, which gives the entity a slot in
 * m_Entities and then runs InitFunction. RemoveEntity empties the slot at once, but while a pass
 * runs (m_iPassDepth above 0) the object itself waits in m_PendingDelete until the outermost
 * PassGuard ends and RunCleanupPass frees it. Slots are reused, so a number stands for an entity
 * only until its removal.
 */
#include "engine/scene/visgame.h"

#include <algorithm>

#include "engine/scene/visbaseentity.h"
#include "engine/scene/viscontextcamera.h"
#include "engine/core/viscore.h"
#include "engine/core/vresourcemanager.h"
#include "engine/core/visglobals.h"
#include "engine/scene/vislightsource.h"
#include "engine/core/vismessage.h"
#include "engine/model/vismodel.h"
#include "engine/core/visplugin.h"
#include "engine/render/visrendercontext.h"
#include "engine/internal/visstringutil.h"
#include "engine/render/visvideo.h"
#include "engine/scene/visworld.h"
#include "engine/scene/visworldgeometry.h"

namespace {

// Runs a pass over the entities; removals during it are deferred.
struct PassGuard {
  PassGuard() { ++VisCore::Get().m_iPassDepth; }
  // Passes may nest; only the outermost one brings the depth back to 0 and frees what was removed
  // meanwhile.
  ~PassGuard() {
    if (--VisCore::Get().m_iPassDepth == 0) Vision::Game.RunCleanupPass();
  }
};

void DeleteEntity(VisBaseEntity_cl* e) {
  e->FreeVariableStrings();
  delete e;
}

}  // namespace

VType* VisGame_cl::GetClassID(const char* className) const { return VisCore::Get().m_TypeManager.GetType(className); }

VisBaseEntity_cl* VisGame_cl::CreateEntity(const char* className, const VisVector_cl& pos, VisBaseEntity_cl* parent,
                                           const char* modelFile, const char* parameters) {
  // A null or empty class name gives a plain base entity.
  const char* name = className && *className ? className : "VisBaseEntity_cl";
  VType* type = GetClassID(name);
  if (type) return CreateEntity(type, pos, parent, modelFile, parameters);
  // A plug-in class whose objects report a type of another name.
  if (PluginDescriptor* plugin = PluginManager_FindPlugin(name); plugin && plugin->m_pfnCreateInstance) {
    // This way does not go through the VType overload, so it needs the same check of its own.
    if (!VisCore::Get().m_bInitialized) {
      VisReportError("CreateEntity: the engine is not initialised");
      return nullptr;
    }
    VTypedObject* obj = plugin->m_pfnCreateInstance();
    // The created object's type is not known to derive from the entity class, hence the checked
    // cast; a null object fails here too, and deleting null does nothing.
    auto* e = dynamic_cast<VisBaseEntity_cl*>(obj);
    if (!e) {
      VisReportError("CreateEntity: class '%s' is no entity class", name);
      delete obj;
      return nullptr;
    }
    return PlaceEntity(e, pos, parent, modelFile, parameters);
  }
  VisReportError("CreateEntity: unknown entity class '%s'", className ? className : "");
  return nullptr;
}

VisBaseEntity_cl* VisGame_cl::CreateEntity(VType* classId, const VisVector_cl& pos, VisBaseEntity_cl* parent,
                                           const char* modelFile, const char* parameters) {
  VisCore& core = VisCore::Get();
  if (!core.m_bInitialized) {
    VisReportError("CreateEntity: the engine is not initialised");
    return nullptr;
  }
  // Checked before anything is created; the static_cast below relies on it.
  if (!classId || !classId->IsDerivedFrom(V_RUNTIME_CLASS(VisBaseEntity_cl))) {
    VisReportError("CreateEntity: class '%s' is no entity class", classId ? classId->GetName() : "");
    return nullptr;
  }
  VTypedObject* obj = classId->CreateInstance();
  if (!obj) {
    VisReportError("CreateEntity: class '%s' cannot be created", classId->GetName());
    return nullptr;
  }
  return PlaceEntity(static_cast<VisBaseEntity_cl*>(obj), pos, parent, modelFile, parameters);
}

VisBaseEntity_cl* VisGame_cl::PlaceEntity(VisBaseEntity_cl* e, const VisVector_cl& pos, VisBaseEntity_cl* parent,
                                          const char* modelFile, const char* parameters) {
  VisCore& core = VisCore::Get();
  // All of this comes before the entity gets a slot, so a failed model load can delete it without
  // touching the slot lists.
  e->SetPosition(pos);
  e->SetParentEntity(parent);
  if (modelFile && *modelFile && !e->SetModelFile(modelFile)) {
    VisReportError("CreateEntity: model '%s' cannot be loaded", modelFile);
    DeleteEntity(e);
    return nullptr;
  }
  if (parameters && *parameters) e->SetVariablesByString(parameters);
  // Into the first free slot.
  if (!core.m_FreeSlots.empty()) {
    // Takes the slot freed last: after slots 2 and then 5 are freed, the next entity gets 5 and
    // the one after it 2.
    e->m_iSlot = core.m_FreeSlots.back();
    core.m_FreeSlots.pop_back();
    core.m_Entities[size_t(e->m_iSlot)] = e;
  } else {
    e->m_iSlot = int(core.m_Entities.size());
    core.m_Entities.push_back(e);
  }
  core.NoteEntityChanged(e->m_iSlot);
  // Runs last, so InitFunction finds the slot, position, parent, model and parameters already set.
  e->InitFunction();
  return e;
}

void VisGame_cl::RemoveEntity(VisBaseEntity_cl* e) {
  VisCore& core = VisCore::Get();
  if (!e || e->m_bRemoved) return;
  if (e == core.m_pContainer) {
    core.m_pContainer = nullptr;
    DeleteEntity(e);
    return;
  }
  // Set before any callback, so that a nested removal of the same entity returns early and running
  // passes skip it.
  e->m_bRemoved = true;
  for (VisContextCamera_cl* cam : core.m_Cameras) cam->OnEntityRemoved(e);
  // Spares the walk over all entities for one that never had a child.
  if (e->HadChildren())
    for (VisBaseEntity_cl* other : core.m_Entities)
      if (other && other->GetParentEntity() == e) other->SetParentEntity(nullptr);
  // The slot is freed only if it still holds this entity; otherwise another entity's slot could be
  // emptied.
  if (e->m_iSlot >= 0 && size_t(e->m_iSlot) < core.m_Entities.size() && core.m_Entities[size_t(e->m_iSlot)] == e) {
    core.m_Entities[size_t(e->m_iSlot)] = nullptr;
    core.m_FreeSlots.push_back(e->m_iSlot);
    core.NoteEntityChanged(e->m_iSlot);
  } else {
    core.NoteEntityChanged(-1);
  }
  e->DeInitFunction();
  // During a pass the call may come from one of the entity's own methods, so the object has to
  // outlive the return to it.
  if (core.m_iPassDepth > 0) core.m_PendingDelete.push_back(e);
  else DeleteEntity(e);
}

void VisGame_cl::RemoveEntityAndFreeModel(VisBaseEntity_cl* e, int) {
  if (!e || e->m_bRemoved) return;
  VisModelInterface_cl* model = e->GetModel();
  // The extra reference keeps the model alive through the entity's removal, so that it can still
  // be asked for its count afterwards.
  if (model) model->AddRef();
  RemoveEntity(e);
  if (model) {
    model->Release();
    if (model->GetRefCount() == 0) model->EnsureUnloaded();
  }
}

void VisGame_cl::RemoveAllEntities() {
  VisCore& core = VisCore::Get();
  std::vector<VisBaseEntity_cl*> list = core.m_Entities;
  for (VisBaseEntity_cl* e : list)
    if (e) RemoveEntity(e);
  // Within a pass the list keeps its length; the emptied slots stay on the free list for reuse.
  if (core.m_iPassDepth == 0) {
    core.m_Entities.clear();
    core.m_FreeSlots.clear();
  }
}

// Counts slots, empty ones included, and so is the bound for GetEntity. With three entities and
// the middle one removed this gives 3, CountEntities 2.
int VisGame_cl::GetEntityCount() const { return int(VisCore::Get().m_Entities.size()); }

VisBaseEntity_cl* VisGame_cl::GetEntity(int slot) const {
  const auto& v = VisCore::Get().m_Entities;
  return slot >= 0 && size_t(slot) < v.size() ? v[size_t(slot)] : nullptr;
}

int VisGame_cl::CountEntities() const {
  int n = 0;
  for (VisBaseEntity_cl* e : VisCore::Get().m_Entities)
    if (e) ++n;
  return n;
}

VisBaseEntity_cl* VisGame_cl::GetContainerEntity() const { return VisCore::Get().m_pContainer; }

VisLightSource_cl* VisGame_cl::CreateLight(const VisVector_cl& pos, int type, float radius) {
  auto* l = new VisLightSource_cl(type, radius);
  l->SetPosition(pos);
  // A light's slot equals its index in m_Lights; RemoveLight keeps that true by renumbering.
  l->m_iSlot = int(VisCore::Get().m_Lights.size());
  VisCore::Get().m_Lights.push_back(l);
  return l;
}

void VisGame_cl::RemoveLight(VisLightSource_cl* light) {
  auto& v = VisCore::Get().m_Lights;
  auto it = std::find(v.begin(), v.end(), light);
  // A pointer that is not in the list, null included, is ignored and not deleted.
  if (it == v.end()) return;
  v.erase(it);
  // Later lights move down: with lights 0, 1 and 2, removing 1 turns light 2 into 1, so an index
  // must not be kept across a removal.
  for (size_t i = 0; i < v.size(); ++i) v[i]->m_iSlot = int(i);
  delete light;
}

int VisGame_cl::GetLightSourceCount() const { return int(VisCore::Get().m_Lights.size()); }

VisLightSource_cl* VisGame_cl::GetLightSource(int index) const {
  const auto& v = VisCore::Get().m_Lights;
  return index >= 0 && size_t(index) < v.size() ? v[size_t(index)] : nullptr;
}

void VisGame_cl::HandleAllAnimations(float dt) {
  PassGuard guard;
  const auto& v = VisCore::Get().m_Entities;
  // Walks by index and reads the size anew each time, because an entity created during the pass
  // may regrow the vector. One appended at the end is still visited in this pass; one put into a
  // slot already passed is not.
  for (size_t i = 0; i < v.size(); ++i)
    if (VisBaseEntity_cl* e = v[i]; e && !e->m_bRemoved) e->HandleAnimations(dt);
}

void VisGame_cl::RunThinkFunctions() {
  PassGuard guard;
  auto& v = VisCore::Get().m_Entities;
  // Two separate loops, so every pre-think has run before the first think. The status is asked
  // just before each call, so a change made earlier in the pass counts at once.
  for (size_t i = 0; i < v.size(); ++i)
    if (VisBaseEntity_cl* e = v[i]; e && !e->m_bRemoved && e->GetPreThinkFunctionStatus()) e->PreThinkFunction();
  for (size_t i = 0; i < v.size(); ++i)
    if (VisBaseEntity_cl* e = v[i]; e && !e->m_bRemoved && e->GetThinkFunctionStatus()) e->ThinkFunction();
}

void VisGame_cl::RunCleanupPass() {
  VisCore& core = VisCore::Get();
  if (core.m_iPassDepth > 0) return;
  std::vector<VisBaseEntity_cl*> list;
  // The pending list is emptied before anything is deleted, so a cleanup started from a destructor
  // cannot free the same entity twice.
  list.swap(core.m_PendingDelete);
  for (VisBaseEntity_cl* e : list) DeleteEntity(e);
}

void VisGame_cl::DrawSingleLine(const VisVector_cl& a, const VisVector_cl& b, const VColorRef& color, float width) {
  // Only queues the line in the core; nothing is drawn here.
  VisCore::Get().m_Lines.push_back({a, b, color, width});
}

void VisGame_cl::DrawSingleLine2D(float x1, float y1, float x2, float y2, const VColorRef& color, float width) {
  VisCore::Get().m_Lines2D.push_back({x1, y1, x2, y2, color, width});
}

void VisGame_cl::DrawBoundingBox(const VisBoundingBox_cl& box, const VColorRef& color, float width) {
  DrawOrientedBoundingBox(box, VisMatrix3x3_cl(), VisVector_cl(), color, width);
}

void VisGame_cl::DrawOrientedBoundingBox(const VisBoundingBox_cl& box, const VisMatrix3x3_cl& rot, const VisVector_cl& pos,
                                         const VColorRef& color, float width) {
  if (!box.IsValid()) return;
  // Each edge joins two corners whose numbers differ in one bit (1 and 3, 2 and 6): four edges on
  // each of two opposite faces and four between them. This depends on GetCorner numbering its
  // corners one bit per axis.
  static const int kEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                    {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const auto& e : kEdges)
    DrawSingleLine(rot * box.GetCorner(e[0]) + pos, rot * box.GetCorner(e[1]) + pos, color, width);
}

void VisGame_cl::DrawMessage3D(const char* text, const VisVector_cl& pos, int fontSize) {
  VisDebugText_t t;
  t.text = text ? text : "";
  t.world = true;
  t.pos = pos;
  t.color = Vision::Message.GetTextColor();
  // Sizes of 1 and below, negative ones included, give scale 1.
  t.scale = fontSize > 1 ? float(fontSize) : 1.0f;
  VisCore::Get().m_Texts.push_back(std::move(t));
}

bool VisGame_cl::Project2D(const VisVector_cl& pos, float& x, float& y) const {
  VisRenderContext_cl* ctx = VisRenderContext_cl::GetMainRenderContext();
  return ctx && ctx->Project2D(pos, x, y);
}

bool VisGame_cl::WriteScreenToBuffer(int x, int y, int width, int height, unsigned char* rgb) const {
  VisBackend* b = VisCore::Get().Backend();
  if (!b || !rgb || width <= 0 || height <= 0 || !Vision::Video.IsModeSet()) return false;
  return b->ReadScreen(x, y, width, height, rgb);
}

int VisGame_cl::GetWorldSurfaceNameList(char** names, int bufferSize, int* ids) const {
  const VisWorldGeometry_t* g = Vision::World.GetGeometry();
  if (!g) return 0;
  const int n = int(g->handles.size());
  // With both arrays null only the number is returned, so a caller can size the arrays first; each
  // one passed must have room for that many entries.
  if (!names && !ids) return n;
  for (int i = 0; i < n; ++i) {
    const VisSurfaceHandle_cl& h = *g->handles[size_t(i)];
    if (names && names[i] && bufferSize > 0) {
      // Leaves room for the ending zero, which copy does not write: with bufferSize 5, "stone"
      // becomes "ston".
      size_t len = std::min(h.m_sName.size(), size_t(bufferSize - 1));
      h.m_sName.copy(names[i], len);
      names[i][len] = 0;
    }
    if (ids) ids[i] = h.m_iId;
  }
  return n;
}

int VisGame_cl::CountModelInterfaces() const {
  VResourceManager* m = VisCore::Get().m_pModels;
  return m ? m->GetResourceCount() : 0;
}
