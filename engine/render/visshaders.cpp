#include "engine/render/visshaders.h"

#include "engine/io/visfile.h"
#include "engine/core/visglobals.h"
#include "engine/internal/visstringutil.h"
#include "engine/render/vistexturemanager.h"

VTextureObject* VisShaders_cl::LoadShaderTexture(const char* name, int, int, int, void*, float) {
  return Vision::TextureManager.Load2DTexture(name);
}

void VisShaders_cl::RegisterShaderCallbackPerFrame(const char* name, VisShaderCallback_t callback, void* userData) {
  if (!callback) return;
  for (Callback& c : m_Callbacks)
    if (VisStrEqualNoCase(c.name.c_str(), name ? name : "")) {
      c.func = callback;
      c.user = userData;
      return;
    }
  m_Callbacks.push_back({name ? name : "", callback, userData});
}

void VisShaders_cl::UnregisterShaderCallbackPerFrame(const char* name) {
  for (size_t i = 0; i < m_Callbacks.size(); ++i)
    if (VisStrEqualNoCase(m_Callbacks[i].name.c_str(), name ? name : "")) {
      m_Callbacks.erase(m_Callbacks.begin() + long(i));
      return;
    }
}

void VisShaders_cl::RunPerFrameCallbacks() {
  std::vector<Callback> copy = m_Callbacks;
  for (const Callback& c : copy) c.func(c.name.c_str(), c.user);
}

bool VisShaders_cl::LoadAssignmentFile(const char* name, int) { return Vision::File.Exists(name); }

void VisShaders_cl::DeInit() {
  m_Callbacks.clear();
  m_sExclusionTags.clear();
  m_fTime = 0.0f;
}
