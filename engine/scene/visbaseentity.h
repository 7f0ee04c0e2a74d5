#pragma once
// The engine's base entity: a placed object with a model, animation components, visibility
// and trace settings and per-frame callbacks. Applications derive their entity classes from it.

#include <memory>
#include <string>

#include "engine/math/visboundingbox.h"
#include "engine/math/vcolorref.h"
#include "engine/scene/visobject3d.h"

class VARIABLE_LIST;
class VisAnimation_cl;
class VisCompiledEffect_cl;
class VisModelInterface_cl;
struct VisPoseCache_t;

// Trace accuracy: how line traces test the entity.
enum VisTraceAccuracy_e {
  VIS_TRACEACC_NOCOLLISION = 0,
  VIS_TRACEACC_AABOX = 1,
  VIS_TRACEACC_OBOX = 2,
  VIS_TRACEACC_POLYGONS = 3,  // and every value above
};

class VisBaseEntity_cl : public VisObject3D_cl {
  V_DECLARE_CLASS(VisBaseEntity_cl)
 public:
  VisBaseEntity_cl();
  ~VisBaseEntity_cl() override;

  // --- callbacks (run by the engine) ---
  virtual void InitFunction() {}
  virtual void DeInitFunction() {}
  virtual void PreThinkFunction() {}
  virtual void ThinkFunction() {}
  // The class's variables (the base class has none).
  virtual VARIABLE_LIST* GetVariableList();
  static void VisBaseEntity_cl_BuildVarList(VARIABLE_LIST* list);
  void Serialize(VArchive& ar) override;

  // --- model ---
  // Replaces the model (null or "" removes it); false (no model) when it cannot be loaded.
  bool SetModelFile(const char* fileName);
  void SetModel(VisModelInterface_cl* model);
  VisModelInterface_cl* GetModel() const { return m_pModel; }
  bool HasModel() const { return m_pModel != nullptr; }

  // --- animation ---
  // Component 1 plays muscle, component 2 skeletal sequences; created once.
  VisAnimation_cl* CreateAnimComponent(int kind);
  VisAnimation_cl* GetAnimComponent(int kind) const;
  void RemoveAnimComponents();
  // Advances the components by dt and updates the pose (dt 0 applies a new start at once).
  void HandleAnimations(float dt);
  // Incremented whenever the pose may have changed.
  unsigned int GetPoseVersion() const { return m_iPoseVersion; }
  void InvalidatePose() { ++m_iPoseVersion; }
  void SetAnimationLODDistance(float d) { m_fAnimLODDistance = d; }
  float GetAnimationLODDistance() const { return m_fAnimLODDistance; }

  // --- variables ---
  bool SetVariable(const char* name, const char* value);
  std::string GetVariable(const char* name);
  // "name=value;name2=value2" (values may be in double quotes). Unknown names are reported
  // unless 'quiet'; returns true when every assignment was applied.
  bool SetVariablesByString(const char* text, bool quiet = false);
  // Frees the strings the variable system owns (before destruction).
  void FreeVariableStrings();

  // --- state and switches ---
  void SetVisibleBitmask(unsigned int mask) { m_iVisibleMask = mask; }
  unsigned int GetVisibleBitmask() const { return m_iVisibleMask; }
  void SetThinkFunctionStatus(bool on) { m_bThink = on; }
  bool GetThinkFunctionStatus() const { return m_bThink; }
  void SetPreThinkFunctionStatus(bool on) { m_bPreThink = on; }
  bool GetPreThinkFunctionStatus() const { return m_bPreThink; }
  void SetTraceAccuracy(int acc);
  int GetTraceAccuracy() const { return m_iTraceAccuracy; }
  void SetTraceBitmask(unsigned int mask);
  unsigned int GetTraceBitmask() const { return m_iTraceMask; }
  // Model-space box used by traces instead of the model's box (null: the model's box).
  void SetCustomTraceBBox(const VisBoundingBox_cl* box);
  bool GetCustomTraceBBox(VisBoundingBox_cl& box) const;
  // Model-space box for traces: the custom one or the model's.
  bool GetTraceBoundingBox(VisBoundingBox_cl& box) const;
  // World-space box: the one set by SetCurrentVisBoundingBox, else the model box placed in the world.
  void SetCurrentVisBoundingBox(const VisBoundingBox_cl& box);
  void GetCurrentVisBoundingBox(VisBoundingBox_cl& box) const;
  void SetLightInfluenceBitMask32(unsigned int mask) { m_iLightMask = mask; }
  unsigned int GetLightInfluenceBitMask32() const { return m_iLightMask; }
  void SetAmbientColor(const VColorRef& c) { m_AmbientColor = c; m_bAmbientSet = true; }
  bool GetAmbientColor(VColorRef& c) const { c = m_AmbientColor; return m_bAmbientSet; }
  void SetCastShadows(bool on) { m_bCastShadows = on; }
  bool GetCastShadows() const { return m_bCastShadows; }
  void SetBlockCoronas(bool on, int mode) { m_bBlockCoronas = on; m_iCoronaMode = mode; }
  bool GetBlockCoronas(int* mode = nullptr) const { if (mode) *mode = m_iCoronaMode; return m_bBlockCoronas; }
  void SetCacheability(bool on) { m_bCacheable = on; }
  bool GetCacheability() const { return m_bCacheable; }
  void SetUpdateOnAnimation(bool on) { m_bUpdateOnAnimation = on; }
  void SetFarClipDistance(float d) { m_fFarClip = d; }
  float GetFarClipDistance() const { return m_fFarClip; }
  void SetReceivesNoWorldShadows(bool on) { m_bNoWorldShadows = on; }
  bool GetReceivesNoWorldShadows() const { return m_bNoWorldShadows; }
  void SetTranslucencyWriteToZBuffer(bool on) { m_bTranslucentZWrite = on; }
  void SetExcludeFromVisTest(bool on) { m_bExcludeFromVisTest = on; }
  bool GetExcludeFromVisTest() const { return m_bExcludeFromVisTest; }
  void SetPrimarySortingKey(signed char key) { m_iSortingKey = key; }
  signed char GetPrimarySortingKey() const { return m_iSortingKey; }
  void SetEntityFlags(unsigned int flags) { m_iEntityFlags = flags; }
  unsigned int GetEntityFlags() const { return m_iEntityFlags; }
  // Drawn in front of everything else (markers).
  void SetAlwaysInForeGround(bool on) { m_bAlwaysInForeground = on; }
  bool GetAlwaysInForeGround() const { return m_bAlwaysInForeground; }

  // Joint matrices keep their scale (on) or have their axes made orthonormal
  // (off, the default) before they pose the skeleton.
  void SetObjectNoMatrixRenormalization(bool on) {
    m_bNoMatrixRenormalization = on;
    InvalidatePose();
  }
  bool GetObjectNoMatrixRenormalization() const { return m_bNoMatrixRenormalization; }

  void SetParentEntity(VisBaseEntity_cl* parent) {
    m_pParent = parent;
    if (parent != nullptr) parent->m_bHadChildren = true;
  }
  VisBaseEntity_cl* GetParentEntity() const { return m_pParent; }
  // Set once another entity took this one as its parent: only such an entity's removal looks for
  // children to let go.
  bool HadChildren() const { return m_bHadChildren; }

  // The effect every part of the model is drawn with (one reference held); null: the surfaces'
  // own fixed-function look.
  void SetEffect(VisCompiledEffect_cl* effect);
  VisCompiledEffect_cl* GetEffect() const { return m_pEffect; }
  // Whether the model has opaque parts (drawn before the base pass ends) or translucent ones.
  bool HasPreBasepassShaders() const;
  bool HasPostBasepassShaders() const;
  // Whether the entity was drawn in the main render context in the last frame.
  bool WasVisibleLastFrame() const;

  // Marks position, rotation or model as changed (traces and drawing see the change).
  void UpdateEntityChangedStatus();
  // True between RemoveEntity and the actual deletion.
  bool IsRemoved() const { return m_bRemoved; }

  // Engine internals.
  long m_iLastVisibleFrame = -10;  // the video frame count when the main context drew it
  int m_iSlot = -1;
  bool m_bRemoved = false;
  std::unique_ptr<VisPoseCache_t> m_pPoseCache;

 protected:
  void OnObject3DChanged() override;

 private:
  VisModelInterface_cl* m_pModel = nullptr;  // one reference held
  VisCompiledEffect_cl* m_pEffect = nullptr;  // one reference held
  std::unique_ptr<VisAnimation_cl> m_pAnim[2];
  unsigned int m_iPoseVersion = 1;
  unsigned int m_iVisibleMask = 0xffffffffu;
  unsigned int m_iTraceMask = 0xffffffffu;
  unsigned int m_iLightMask = 1;
  unsigned int m_iEntityFlags = 0;
  int m_iTraceAccuracy = VIS_TRACEACC_OBOX;
  bool m_bThink = true, m_bPreThink = true;
  bool m_bHasCustomTraceBox = false;
  VisBoundingBox_cl m_CustomTraceBox;
  bool m_bHasVisBox = false;
  VisBoundingBox_cl m_VisBox;
  VColorRef m_AmbientColor;
  bool m_bAmbientSet = false;
  bool m_bCastShadows = true;
  bool m_bBlockCoronas = false;
  int m_iCoronaMode = 0;
  bool m_bCacheable = false;
  bool m_bUpdateOnAnimation = true;
  float m_fFarClip = 0.0f;
  bool m_bNoWorldShadows = false;
  bool m_bTranslucentZWrite = false;
  bool m_bExcludeFromVisTest = false;
  bool m_bNoMatrixRenormalization = false;
  signed char m_iSortingKey = 0;
  float m_fAnimLODDistance = 0.0f;
  bool m_bAlwaysInForeground = false;
  VisBaseEntity_cl* m_pParent = nullptr;
  bool m_bHadChildren = false;
};
