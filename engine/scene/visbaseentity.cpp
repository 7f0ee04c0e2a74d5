/*
 * Implements the entity's model, animation, variable, trace and archive handling. A model change
 * goes through SetModel, which swaps the reference, tells the animation components and makes the
 * old pose invalid. Model changes, the trace mask and box setters and the base class's change hook
 * end in UpdateEntityChangedStatus, which hands the entity's slot to the engine core. Variables
 * are found by name through the virtual GetVariableList, so a derived class's own list serves the
 * same text functions.
 */
#include "engine/scene/visbaseentity.h"

#include "engine/model/visanimation.h"
#include "engine/io/visarchive.h"
#include "engine/core/viscore.h"
#include "engine/model/vismodel.h"
#include "engine/model/visposecache.h"
#include "engine/internal/visstringutil.h"
#include "engine/core/visvariable.h"
#include "engine/core/visglobals.h"
#include "engine/render/viscompiledeffect.h"
#include "engine/render/vissurface.h"
#include "engine/render/visvideo.h"
#include "engine/internal/vismodeldata.h"

V_REGISTER_CLASS(VisBaseEntity_cl, VisObject3D_cl, &g_VisionEngineModule)

VisBaseEntity_cl::VisBaseEntity_cl() = default;

VisBaseEntity_cl::~VisBaseEntity_cl() {
  // The components go while the model is still referenced. Left to the implicit destruction of
  // members, they would go after this body, when the reference had been given up.
  m_pAnim[0].reset();
  m_pAnim[1].reset();
  if (m_pModel) m_pModel->Release();
  m_pModel = nullptr;
  SetEffect(nullptr);
}

void VisBaseEntity_cl::SetEffect(VisCompiledEffect_cl* effect) { VAssignRef(m_pEffect, effect); }

// The frame in progress and the one before it both count: an entity drawn at frame count 99 is
// visible at 100 (99 + 1 >= 100) but no longer at 101. The initial -10 keeps a new entity
// invisible even at count 0.
bool VisBaseEntity_cl::WasVisibleLastFrame() const { return m_iLastVisibleFrame + 1 >= Vision::Video.GetFrameCount(); }

namespace {
// Whether any part of the model is (or is not) blended.
bool HasParts(const VisModelInterface_cl* model, bool blended) {
  if (!model) return false;
  const VisMeshData_t* mesh = model->GetMeshData();
  if (!mesh) return false;
  for (const VisSubMesh_t& sm : mesh->m_SubMeshes) {
    // A submesh whose surface index is out of range counts as opaque, so it still belongs to one
    // of the two groups.
    const VisSurface_cl* s = sm.m_iSurface < model->GetSurfaceCount() ? model->GetSurface(sm.m_iSurface) : nullptr;
    const int t = s ? s->GetTransparencyType() : VIS_TRANSP_NONE;
    // Alpha-tested parts are grouped with the opaque ones. A model with parts of both kinds
    // answers true to both questions.
    const bool isBlended = t != VIS_TRANSP_NONE && t != VIS_TRANSP_ALPHATEST;
    if (isBlended == blended) return true;
  }
  return false;
}
}  // namespace

bool VisBaseEntity_cl::HasPreBasepassShaders() const { return HasParts(m_pModel, false); }
bool VisBaseEntity_cl::HasPostBasepassShaders() const { return HasParts(m_pModel, true); }

VARIABLE_LIST* VisBaseEntity_cl::GetVariableList() {
  // Built on the first call and shared by the entities that use this implementation; it is not
  // deleted, so pointers to its variables stay valid.
  static VARIABLE_LIST* list = [] {
    auto* l = new VARIABLE_LIST();
    VisBaseEntity_cl_BuildVarList(l);
    return l;
  }();
  return list;
}

void VisBaseEntity_cl::VisBaseEntity_cl_BuildVarList(VARIABLE_LIST*) {}

bool VisBaseEntity_cl::SetModelFile(const char* fileName) {
  // Removing the model counts as success, unlike a failed load, which also ends without a model.
  if (!fileName || !*fileName) {
    SetModel(nullptr);
    return true;
  }
  VisModelInterface_cl* model = VisModelInterface_cl::Load(fileName);
  SetModel(model);
  return model != nullptr;
}

void VisBaseEntity_cl::SetModel(VisModelInterface_cl* model) {
  // Setting the same model again keeps the running animations and the cached pose.
  if (model == m_pModel) return;
  VAssignRef(m_pModel, model);
  // The components are told only after m_pModel holds the new model, so that they find it through
  // the entity. The cached pose belongs to the old model and must go before anyone asks for a pose
  // again.
  for (auto& a : m_pAnim)
    if (a) a->OnModelChanged();
  m_pPoseCache.reset();
  InvalidatePose();
  UpdateEntityChangedStatus();
}

VisAnimation_cl* VisBaseEntity_cl::CreateAnimComponent(int kind) {
  // This check keeps kind - 1 inside the two slots.
  if (kind != VIS_MODELANIM_MUSCLE && kind != VIS_MODELANIM_SKELETAL) return nullptr;
  auto& slot = m_pAnim[kind - 1];
  if (!slot) slot = std::make_unique<VisAnimation_cl>(this, kind);
  return slot.get();
}

VisAnimation_cl* VisBaseEntity_cl::GetAnimComponent(int kind) const {
  if (kind != VIS_MODELANIM_MUSCLE && kind != VIS_MODELANIM_SKELETAL) return nullptr;
  return m_pAnim[kind - 1].get();
}

void VisBaseEntity_cl::RemoveAnimComponents() {
  m_pAnim[0].reset();
  m_pAnim[1].reset();
  InvalidatePose();
}

void VisBaseEntity_cl::HandleAnimations(float dt) {
  for (auto& a : m_pAnim)
    if (a) a->Advance(dt);
  if (dt == 0.0f) InvalidatePose();
}

bool VisBaseEntity_cl::SetVariable(const char* name, const char* value) {
  VARIABLE_LIST* list = GetVariableList();
  Variable* v = list ? list->Find(name) : nullptr;
  return v && v->SetValue(this, value);
}

std::string VisBaseEntity_cl::GetVariable(const char* name) {
  VARIABLE_LIST* list = GetVariableList();
  Variable* v = list ? list->Find(name) : nullptr;
  return v ? v->GetValue(this) : std::string();
}

static std::string TrimVarText(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return std::string();
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// Splits at semicolons and line ends outside quotes and applies each piece in order. For example,
// a=1; b="x;y" sets a to 1 and b to x;y. A failed piece does not stop the later ones, and earlier
// ones stay applied; the result only tells whether all succeeded.
bool VisBaseEntity_cl::SetVariablesByString(const char* text, bool quiet) {
  if (!text) return true;
  bool all = true;
  std::string entry;
  bool quoted = false;
  auto apply = [&](const std::string& raw) {
    std::string e = TrimVarText(raw);
    // Blank pieces are no error, so a trailing semicolon or an empty line is fine.
    if (e.empty()) return;
    // The first '=' divides name and value, so a value may itself contain '='.
    size_t eq = e.find('=');
    if (eq == std::string::npos) {
      if (!quiet) VisReportWarning("Entity '%s': assignment '%s' without '='", GetClassTypeName(), e.c_str());
      all = false;
      return;
    }
    std::string name = TrimVarText(e.substr(0, eq));
    std::string value = TrimVarText(e.substr(eq + 1));
    // Quotes come off after trimming, so blanks inside them survive. The length test keeps a lone
    // quote from being taken for a pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!SetVariable(name.c_str(), value.c_str())) {
      if (!quiet)
        VisReportWarning("Entity '%s': variable '%s' cannot take '%s'", GetClassTypeName(), name.c_str(), value.c_str());
      all = false;
    }
  };
  for (const char* p = text; *p; ++p) {
    if (*p == '"') quoted = !quoted;
    if ((*p == ';' || *p == '\n') && !quoted) {
      apply(entry);
      entry.clear();
    } else {
      entry += *p;
    }
  }
  // The last piece has no separator behind it.
  apply(entry);
  return all;
}

void VisBaseEntity_cl::FreeVariableStrings() {
  VARIABLE_LIST* list = GetVariableList();
  for (Variable* v = list ? list->GetFirst() : nullptr; v; v = v->m_pNext) v->FreeValue(this);
}

// Traces read the accuracy as they meet the entity; its box in the trace tree does not
// depend on it, so the tree is not told.
void VisBaseEntity_cl::SetTraceAccuracy(int acc) { m_iTraceAccuracy = acc; }

void VisBaseEntity_cl::SetTraceBitmask(unsigned int mask) {
  m_iTraceMask = mask;
  UpdateEntityChangedStatus();
}

void VisBaseEntity_cl::SetCustomTraceBBox(const VisBoundingBox_cl* box) {
  m_bHasCustomTraceBox = box != nullptr;
  if (box) m_CustomTraceBox = *box;
  UpdateEntityChangedStatus();
}

bool VisBaseEntity_cl::GetCustomTraceBBox(VisBoundingBox_cl& box) const {
  if (!m_bHasCustomTraceBox) return false;
  box = m_CustomTraceBox;
  return true;
}

bool VisBaseEntity_cl::GetTraceBoundingBox(VisBoundingBox_cl& box) const {
  if (m_bHasCustomTraceBox) {
    box = m_CustomTraceBox;
    // An invalid custom box yields false; it does not fall back to the model's box.
    return box.IsValid();
  }
  if (!m_pModel) {
    box = VisBoundingBox_cl();
    return false;
  }
  return m_pModel->GetModelBoundingBox(box);
}

void VisBaseEntity_cl::SetCurrentVisBoundingBox(const VisBoundingBox_cl& box) {
  // The box is kept in world space as given and does not follow the entity, so whoever sets it
  // must set it again after a move.
  m_VisBox = box;
  m_bHasVisBox = true;
}

void VisBaseEntity_cl::GetCurrentVisBoundingBox(VisBoundingBox_cl& box) const {
  if (m_bHasVisBox) {
    box = m_VisBox;
    return;
  }
  VisBoundingBox_cl local;
  if (m_pModel) m_pModel->GetModelBoundingBox(local);
  box = local.Transformed(m_Rotation, m_vPosition);
}

void VisBaseEntity_cl::UpdateEntityChangedStatus() { VisCore::Get().NoteEntityChanged(m_iSlot); }

void VisBaseEntity_cl::OnObject3DChanged() { UpdateEntityChangedStatus(); }

void VisBaseEntity_cl::Serialize(VArchive& ar) {
  if (ar.IsSaving()) {
    // The loading half below reads these fields in the same order and with the same widths; a
    // change here needs the matching change there.
    ar << m_vPosition << GetOrientation();
    ar.WriteString(m_pModel ? m_pModel->GetFilename() : "");
    ar.WriteString(m_sObjectKey.c_str());
    ar << m_iVisibleMask << static_cast<int32_t>(m_iTraceAccuracy) << m_iLightMask << m_bCastShadows;
    return;
  }
  VisVector_cl pos, ori;
  std::string model, key;
  uint32_t vis = 0, light = 0;
  int32_t acc = 0;
  bool shadows = false;
  ar >> pos >> ori;
  ar.ReadString(model, 4096);
  ar.ReadString(key, 4096);
  ar >> vis >> acc >> light >> shadows;
  // Everything was read into locals first, so a broken archive leaves the entity as it was.
  if (ar.HasError()) return;
  SetPosition(pos);
  SetOrientation(ori);
  SetObjectKey(key.c_str());
  m_iVisibleMask = vis;
  m_iTraceAccuracy = acc;
  m_iLightMask = light;
  m_bCastShadows = shadows;
  // A model that cannot be loaded only brings a warning; the other loaded values stay. An empty
  // name leaves the present model alone.
  if (!model.empty() && !SetModelFile(model.c_str()))
    VisReportWarning("Entity '%s': model '%s' of the archive is missing", GetClassTypeName(), model.c_str());
}
