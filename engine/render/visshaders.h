#pragma once
// Shader services: shader textures, the effect libraries and the effects compiled from them,
// the shader callbacks named by effect passes, and the exclusion tags.
//
// Callbacks are registered by name; a pass names them in its library (perframe, perscene,
// perprimitive). The engine calls a per-frame callback once per frame for every live pass that
// names it, a per-scene callback once per rendered scene and render context, and a per-primitive
// callback before every drawing of a primitive with the pass: it draws the primitive again while
// the callback answers VIS_PRIMITIVE_DRAW_AGAIN and stops when it answers VIS_PRIMITIVE_DONE.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/viscompiledeffect.h"
#include "engine/render/visshaderfxlib.h"

class VTextureObject;
class VisRenderContext_cl;
class VisScreenMask_cl;
class VisBaseEntity_cl;

typedef void (*VisShaderCallbackPerFrame_t)(Shader_t* shader, float dt);
typedef void (*VisShaderCallbackPerScene_t)(Shader_t* shader, VisRenderContext_cl* context);
typedef int (*VisShaderCallbackPerPrimitive_t)(int argument1, int argument2, Shader_t* shader);

enum { VIS_PRIMITIVE_DONE = 4, VIS_PRIMITIVE_DRAW_AGAIN = 8, VIS_PRIMITIVE_MAX_DRAWS = 64 };

// One GLSL program with the defines of a set of switches; the backends compile it on first use.
struct VisProgramVariant_t {
  std::string vertexFile, fragmentFile, defines;
  std::string vertexSource, fragmentSource;
  bool failed = false;  // the sources are missing or did not compile
};

class VisShaders_cl {
 public:
  VisShaders_cl();
  ~VisShaders_cl();

  // Loads a texture through the texture manager (the further arguments are accepted for the
  // application's calls and have no effect). Null when missing or damaged.
  VTextureObject* LoadShaderTexture(const char* name, int flags1 = 0, int flags2 = 0, int flags3 = 0,
                                    void* conversionCallback = nullptr, float param = 0.0f);

  // False for an empty name or a null function; a name registered again replaces the function.
  bool RegisterShaderCallbackPerFrame(const char* name, VisShaderCallbackPerFrame_t callback);
  bool RegisterShaderCallbackPerRenderScene(const char* name, VisShaderCallbackPerScene_t callback);
  bool RegisterShaderCallbackPerPrimitive(const char* name, VisShaderCallbackPerPrimitive_t callback);
  void UnregisterShaderCallback(const char* name);
  int GetShaderCallbackCount() const { return static_cast<int>(m_Callbacks.size()); }
  void RunPerFrameCallbacks(float dt);
  void RunPerSceneCallbacks(VisRenderContext_cl* context);
  // How often the primitive is drawn with the pass (1 without a per-primitive callback); calls
  // draw(user) that often, letting the callback change the pass before each drawing. The
  // callback gets the two arguments (the height field's sector number, 0 elsewhere).
  int DrawWithPrimitiveCallback(Shader_t* shader, void (*draw)(void* user), void* user, int argument1 = 0,
                                int argument2 = 0);

  // Effect libraries. Loading a file that is loaded already replaces it. Null (reported) when
  // the file cannot be read as a library.
  VShaderFXLib* LoadShaderFXLibFile2(const char* file, const char* tags = "", int flags = 1);
  // A library read from a text under the given file name (tests, tools); null when refused.
  VShaderFXLib* LoadShaderFXLibFromText(const char* file, const std::string& text);
  // Null frees every library; false when there was nothing to free.
  bool FreeShaderFXLib(VShaderFXLib* library);
  VShaderFXLib* GetShaderFXLib(const char* file) const;
  int GetShaderFXLibCount() const { return static_cast<int>(m_Libraries.size()); }
  // Null outside 0 .. count - 1.
  VShaderFXLib* GetShaderFXLibByIndex(int i) const {
    return i >= 0 && i < GetShaderFXLibCount() ? m_Libraries[size_t(i)].get() : nullptr;
  }

  // A new compiled effect of the named effect (searched in the given library, or in every
  // library in load order) with the parameter text; null when no library has the effect.
  VisCompiledEffect_cl* CreateEffect(const char* name, const char* params, int flags = 1,
                                     VShaderFXLib* library = nullptr);
  // A single-pass instance for a special pass (the depth fills): CreateEffect without flags.
  VisCompiledEffect_cl* CreateShaderInstance(const char* name, const char* params = nullptr);
  // Gives the entity a new compiled effect of the named effect with the parameter text (such as
  // "Light_Default_Fade" with "time=%.2f;fadetime=%.1f;"); false (the entity unchanged) when no
  // library has the effect. The last argument is accepted for the application's calls.
  bool AssignFXToEntity(const char* name, const char* params, VisBaseEntity_cl* entity,
                        VShaderFXLib* library = nullptr, void* unused = nullptr);
  // Gives the screen mask the effect; false when it cannot be made.
  bool AssignFXToScreenMask(const char* name, const char* params, VisScreenMask_cl* mask,
                            VShaderFXLib* library = nullptr);
  // The effect to draw for a compiled effect: itself, or the first of its fallbacks whose program
  // compiles; null when none does (the fixed-function path draws then).
  VisCompiledEffect_cl* ResolveDrawable(VisCompiledEffect_cl* effect);

  // Drops the effects of every entity, of every mesh buffer, of every screen mask, and the
  // registry's own references.
  void DeleteAllObjectShaders(int flags);
  void DeleteAllSurfaceShaders(int flags);
  void DeleteAllPrimitiveShaders();
  void DeleteAllEffects(int flags1, int flags2);
  // Compiled effects the registry holds (those the per-frame and per-scene callbacks reach).
  int GetLiveEffectCount() const { return static_cast<int>(m_Effects.size()); }
  VisCompiledEffect_cl* GetLiveEffect(int i) const { return m_Effects[size_t(i)]; }
  long GetCreatedEffectCount() const { return m_iCreated; }

  int GetProgramVariantCount() const { return static_cast<int>(m_Variants.size()); }
  VisProgramVariant_t* GetProgramVariant(int i) {
    return i >= 0 && i < GetProgramVariantCount() ? m_Variants[size_t(i)].get() : nullptr;
  }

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
    VisShaderCallbackPerFrame_t perFrame = nullptr;
    VisShaderCallbackPerScene_t perScene = nullptr;
    VisShaderCallbackPerPrimitive_t perPrimitive = nullptr;
  };
  Callback* FindCallback(const char* name);
  Callback& CallbackSlot(const char* name);
  VShaderFXLib* AddLibrary(std::unique_ptr<VShaderFXLib> library);
  int RegisterVariant(const std::string& vertexFile, const std::string& fragmentFile, const std::string& defines);

  std::vector<Callback> m_Callbacks;
  std::vector<std::unique_ptr<VShaderFXLib>> m_Libraries;
  std::vector<VisCompiledEffect_cl*> m_Effects;  // one reference each
  std::vector<std::unique_ptr<VisProgramVariant_t>> m_Variants;
  long m_iCreated = 0;
  std::string m_sExclusionTags;
  float m_fTime = 0.0f;
};
