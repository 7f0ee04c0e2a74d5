#pragma once
// Shader services of the fixed-function renderer: shader textures, per-frame callbacks and
// the exclusion tags (kept for the application).

#include <string>
#include <vector>

class VTextureObject;

typedef void (*VisShaderCallback_t)(const char* name, void* userData);

class VisShaders_cl {
 public:
  // Loads a texture through the texture manager (the further arguments are accepted for the
  // application's calls and have no effect). Null when missing or damaged.
  VTextureObject* LoadShaderTexture(const char* name, int flags1 = 0, int flags2 = 0, int flags3 = 0,
                                    void* conversionCallback = nullptr, float param = 0.0f);
  // The callback runs once per rendered frame, before the scene is drawn.
  void RegisterShaderCallbackPerFrame(const char* name, VisShaderCallback_t callback, void* userData = nullptr);
  void UnregisterShaderCallbackPerFrame(const char* name);
  int GetShaderCallbackCount() const { return static_cast<int>(m_Callbacks.size()); }
  void RunPerFrameCallbacks();

  void SetShaderExclusionTagString(const char* tags) { m_sExclusionTags = tags ? tags : ""; }
  const char* GetShaderExclusionTagString() const { return m_sExclusionTags.c_str(); }
  // A shader assignment file: true when it exists (its content is not used by this renderer).
  bool LoadAssignmentFile(const char* name, int flags);
  // Advances shader animation time.
  void AnimateShaders(float dt) { m_fTime += dt; }
  float GetAnimationTime() const { return m_fTime; }
  void DeInit();

 private:
  struct Callback {
    std::string name;
    VisShaderCallback_t func;
    void* user;
  };
  std::vector<Callback> m_Callbacks;
  std::string m_sExclusionTags;
  float m_fTime = 0.0f;
};
