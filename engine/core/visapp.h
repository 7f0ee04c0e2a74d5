#pragma once
// The engine application: the scene object and the render contexts an application runs each
// frame. Applications subclass it (Vision::SetApplication).

#include "engine/core/vrefcounter.h"

class VisionScene_cl;
class VisRenderContext_cl;
class VTypedObject;

class IVisApp_cl : public VRefCounter {
 public:
  enum { MAX_CONTEXTS = 32 };
  IVisApp_cl();
  ~IVisApp_cl() override;

  // One frame. The default runs the scene's update, render and finish passes on the main
  // context and shows the frame; it returns true while the application should go on.
  virtual bool Run();
  virtual void OnEngineEvent(int event, int paramA, int paramB) { (void)event; (void)paramA; (void)paramB; }
  // A plug-in class instance by name (PluginManager_CreateInstance).
  virtual VTypedObject* CreatePluginInstance(const char* name);

  void SetScene(VisionScene_cl* scene);
  VisionScene_cl* GetScene() const { return m_pScene; }
  // Extra render contexts in 32 slots; the mask enables slots.
  void SetContext(int slot, VisRenderContext_cl* context, bool enabled = true);
  VisRenderContext_cl* GetContext(int slot) const;
  void SetContextMask(unsigned int mask) { m_iContextMask = mask; }
  unsigned int GetContextMask() const { return m_iContextMask; }
  int GetNumExtraContexts() const;
  void SetReverseContextOrder(bool on) { m_bReverseOrder = on; }
  bool GetReverseContextOrder() const { return m_bReverseOrder; }
  // Activates each enabled context in slot order (reversed when set) and renders the scene in it.
  void RenderExtraContexts();
  void ReleaseContexts();

 protected:
  VisionScene_cl* m_pScene = nullptr;  // one reference held
  VisRenderContext_cl* m_pContexts[MAX_CONTEXTS] = {};
  unsigned int m_iContextMask = 0;
  bool m_bReverseOrder = false;
};
