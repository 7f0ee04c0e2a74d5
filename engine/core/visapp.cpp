/*
 * Runs one frame for an application: the scene updates once, is rendered into each enabled extra
 * context and then into the main one, and the screen is shown. The scene and the context slots
 * each hold a reference, dropped in the destructor.
 */
#include "engine/core/visapp.h"

#include "engine/core/visglobals.h"
#include "engine/scene/visionscene.h"
#include "engine/core/visplugin.h"
#include "engine/render/visrendercontext.h"
#include "engine/render/visvideo.h"

IVisApp_cl::IVisApp_cl() = default;

IVisApp_cl::~IVisApp_cl() {
  ReleaseContexts();
  SetScene(nullptr);
}

bool IVisApp_cl::Run() {
  VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext();
  if (main) main->Activate();
  if (m_pScene) {
    m_pScene->OnUpdateScene();
    RenderExtraContexts();
    // The extra contexts leave the last of them active, so the main context has to be activated
    // again before its own pass.
    if (main) main->Activate();
    m_pScene->OnRenderScene();
    m_pScene->OnFinishScene();
  } else {
    Vision::RenderScreenMasks();
  }
  Vision::Video.UpdateScreen();
  return true;
}

VTypedObject* IVisApp_cl::CreatePluginInstance(const char* name) { return PluginManager_CreateInstance(name); }

void IVisApp_cl::SetScene(VisionScene_cl* scene) {
  VAssignRef(m_pScene, scene);
}

void IVisApp_cl::SetContext(int slot, VisRenderContext_cl* context, bool enabled) {
  if (slot < 0 || slot >= MAX_CONTEXTS) return;
  VAssignRef(m_pContexts[slot], context);
  // Slot 3 has the mask bit 8. A null context clears its bit, whatever 'enabled' says.
  const unsigned int bit = 1u << slot;
  if (context && enabled) m_iContextMask |= bit;
  else m_iContextMask &= ~bit;
}

VisRenderContext_cl* IVisApp_cl::GetContext(int slot) const {
  return slot >= 0 && slot < MAX_CONTEXTS ? m_pContexts[slot] : nullptr;
}

int IVisApp_cl::GetNumExtraContexts() const {
  int n = 0;
  for (VisRenderContext_cl* c : m_pContexts)
    if (c) ++n;
  return n;
}

void IVisApp_cl::RenderExtraContexts() {
  if (!m_pScene) return;
  for (int i = 0; i < MAX_CONTEXTS; ++i) {
    // Reversed, the walk starts at slot 31 and ends at 0.
    const int slot = m_bReverseOrder ? MAX_CONTEXTS - 1 - i : i;
    VisRenderContext_cl* c = m_pContexts[slot];
    // Both tests are needed: SetContextMask can set the bit of an empty slot.
    if (!c || !(m_iContextMask & (1u << slot))) continue;
    c->Activate();
    m_pScene->OnRenderScene();
  }
}

void IVisApp_cl::ReleaseContexts() {
  for (VisRenderContext_cl*& c : m_pContexts) {
    if (c) c->Release();
    c = nullptr;
  }
  m_iContextMask = 0;
}
