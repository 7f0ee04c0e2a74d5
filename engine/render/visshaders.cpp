/*
 * Turns named effect descriptions into ref-counted compiled effects, and runs the callbacks their
 * passes name. Libraries are loaded first; CreateEffect then finds a description, applies the
 * parameter text and ties each pass to a program variant, an index into m_Variants shared by all
 * passes with the same files and defines. The registry keeps one reference on every effect it
 * creates, and that list is what the per-frame and per-scene runs walk. At draw time
 * ResolveDrawable swaps an effect with a failed variant for a fallback, which it creates on
 * demand.
 */
#include "engine/render/visshaders.h"

#include <algorithm>

#include "engine/core/viscore.h"
#include "engine/core/visglobals.h"
#include "engine/internal/visstringutil.h"
#include "engine/io/visfile.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/visscreenmask.h"
#include "engine/render/vistexturemanager.h"
#include "engine/scene/visbaseentity.h"

namespace {

bool ReadSource(const std::string& file, std::string& out) {
  std::vector<uint8_t> bytes;
  if (!Vision::File.ReadWholeFile(file.c_str(), bytes, 1024L * 1024)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

// Variants whose program compiles (the sources are there and no backend refused them).
bool Drawable(VisCompiledEffect_cl* e) {
  // A pass without a program (m_iProgram below 0) does not count against the effect, so one made
  // only of such passes is drawable. A variant index that is no longer in the registry counts as
  // failed.
  if (!e || e->GetShaderCount() == 0) return false;
  for (int i = 0; i < e->GetShaderCount(); ++i) {
    const Shader_t* p = e->GetShader(i);
    if (p->m_iProgram < 0) continue;
    const VisProgramVariant_t* v = Vision::Shaders.GetProgramVariant(int(p->m_iVariant));
    if (!v || v->failed) return false;
  }
  return true;
}

}  // namespace

VisShaders_cl::VisShaders_cl() = default;

VisShaders_cl::~VisShaders_cl() {
  // Process exit: the compiled effects may outlive the textures, so only forget them.
  m_Effects.clear();
}

VTextureObject* VisShaders_cl::LoadShaderTexture(const char* name, int, int, int, void*, float) {
  return Vision::TextureManager.Load2DTexture(name);
}

VisShaders_cl::Callback* VisShaders_cl::FindCallback(const char* name) {
  if (!name || !*name) return nullptr;
  for (Callback& c : m_Callbacks)
    if (VisStrEqualNoCase(c.name.c_str(), name)) return &c;
  return nullptr;
}

VisShaders_cl::Callback& VisShaders_cl::CallbackSlot(const char* name) {
  // The returned reference points into m_Callbacks, so it holds only until the next callback is
  // added or removed.
  if (Callback* c = FindCallback(name)) return *c;
  m_Callbacks.push_back(Callback());
  m_Callbacks.back().name = name;
  return m_Callbacks.back();
}

bool VisShaders_cl::RegisterShaderCallbackPerFrame(const char* name, VisShaderCallbackPerFrame_t callback) {
  if (!name || !*name || !callback) return false;
  Callback& c = CallbackSlot(name);
  // Clearing the whole slot leaves a name with one kind of function: registering "wave" per frame
  // and later per scene keeps only the per-scene function.
  c = Callback();
  c.name = name;
  c.perFrame = callback;
  return true;
}

bool VisShaders_cl::RegisterShaderCallbackPerRenderScene(const char* name, VisShaderCallbackPerScene_t callback) {
  if (!name || !*name || !callback) return false;
  Callback& c = CallbackSlot(name);
  c = Callback();
  c.name = name;
  c.perScene = callback;
  return true;
}

bool VisShaders_cl::RegisterShaderCallbackPerPrimitive(const char* name, VisShaderCallbackPerPrimitive_t callback) {
  if (!name || !*name || !callback) return false;
  Callback& c = CallbackSlot(name);
  c = Callback();
  c.name = name;
  c.perPrimitive = callback;
  return true;
}

void VisShaders_cl::UnregisterShaderCallback(const char* name) {
  // A null name is compared as "", which matches nothing because registration refuses empty names.
  // Passes that still name a removed callback simply run without it.
  for (size_t i = 0; i < m_Callbacks.size(); ++i)
    if (VisStrEqualNoCase(m_Callbacks[i].name.c_str(), name ? name : "")) {
      m_Callbacks.erase(m_Callbacks.begin() + long(i));
      return;
    }
}

void VisShaders_cl::RunPerFrameCallbacks(float dt) {
  // A callback may create effects; walk a copy that keeps each effect alive.
  std::vector<VisCompiledEffect_cl*> effects = m_Effects;
  for (VisCompiledEffect_cl* e : effects) e->AddRef();
  for (VisCompiledEffect_cl* e : effects)
    for (int i = 0; i < e->GetShaderCount(); ++i) {
      Shader_t* p = e->GetShader(i);
      if (p->m_sPerFrame.empty()) continue;
      // Looked up by name on every run, so registering or removing a callback also takes effect
      // for effects that exist already. Effects created by a callback are not in the copy and get
      // their first call on the next run.
      if (Callback* c = FindCallback(p->m_sPerFrame.c_str()); c && c->perFrame) c->perFrame(p, dt);
    }
  for (VisCompiledEffect_cl* e : effects) e->Release();
}

void VisShaders_cl::RunPerSceneCallbacks(VisRenderContext_cl* context) {
  // The copy reuses the last call's buffer (a call made from a callback gets a new one).
  static std::vector<VisCompiledEffect_cl*> spare;
  std::vector<VisCompiledEffect_cl*> effects;
  effects.swap(spare);
  effects.assign(m_Effects.begin(), m_Effects.end());
  for (VisCompiledEffect_cl* e : effects) e->AddRef();
  for (VisCompiledEffect_cl* e : effects)
    for (int i = 0; i < e->GetShaderCount(); ++i) {
      Shader_t* p = e->GetShader(i);
      if (p->m_sPerScene.empty()) continue;
      if (Callback* c = FindCallback(p->m_sPerScene.c_str()); c && c->perScene) c->perScene(p, context);
    }
  for (VisCompiledEffect_cl* e : effects) e->Release();
  // clear() keeps the capacity, so handing the buffer back spares the next call an allocation.
  effects.clear();
  spare.swap(effects);
}

int VisShaders_cl::DrawWithPrimitiveCallback(Shader_t* shader, void (*draw)(void* user), void* user, int argument1,
                                             int argument2) {
  // An unregistered name, or one registered for another kind of callback, draws once like a pass
  // that names none.
  Callback* c = shader && !shader->m_sPerPrimitive.empty() ? FindCallback(shader->m_sPerPrimitive.c_str()) : nullptr;
  if (!c || !c->perPrimitive) {
    draw(user);
    return 1;
  }
  int drawn = 0;
  while (drawn < VIS_PRIMITIVE_MAX_DRAWS) {
    // The callback is asked before each drawing, so answers of 8, 8, 4 draw twice and return 2,
    // and a first answer of 4 draws nothing and returns 0. The cap ends the loop for a callback
    // that never stops answering 8.
    if (c->perPrimitive(argument1, argument2, shader) != VIS_PRIMITIVE_DRAW_AGAIN) break;
    draw(user);
    ++drawn;
  }
  return drawn;
}

VShaderFXLib* VisShaders_cl::LoadShaderFXLibFromText(const char* file, const std::string& text) {
  if (!file || !*file) return nullptr;
  auto lib = std::make_unique<VShaderFXLib>(file);
  // Parsing goes into a new object, so a refused text leaves a loaded library of the same name in
  // place.
  if (!lib->LoadFromText(text)) return nullptr;
  return AddLibrary(std::move(lib));
}

VShaderFXLib* VisShaders_cl::LoadShaderFXLibFile2(const char* file, const char*, int) {
  if (!file || !*file) return nullptr;
  auto lib = std::make_unique<VShaderFXLib>(file);
  if (!lib->Load()) return nullptr;
  return AddLibrary(std::move(lib));
}

VShaderFXLib* VisShaders_cl::AddLibrary(std::unique_ptr<VShaderFXLib> lib) {
  const char* file = lib->GetFilename();
  VShaderFXLib* result = lib.get();
  for (auto& old : m_Libraries)
    if (VisStrEqualNoCase(old->GetFilename(), file)) {
      // The new library takes over the old one's position, which keeps the search order of
      // CreateEffect. The old object is destroyed here, so pointers to it end with this call.
      old = std::move(lib);
      return result;
    }
  m_Libraries.push_back(std::move(lib));
  return result;
}

bool VisShaders_cl::FreeShaderFXLib(VShaderFXLib* library) {
  if (!library) {
    const bool any = !m_Libraries.empty();
    m_Libraries.clear();
    return any;
  }
  for (size_t i = 0; i < m_Libraries.size(); ++i)
    if (m_Libraries[i].get() == library) {
      m_Libraries.erase(m_Libraries.begin() + long(i));
      return true;
    }
  return false;
}

VShaderFXLib* VisShaders_cl::GetShaderFXLib(const char* file) const {
  if (!file) return nullptr;
  std::string wanted = file;
  VisForwardSlashes(wanted);
  for (const auto& lib : m_Libraries) {
    std::string name = lib->GetFilename();
    VisForwardSlashes(name);
    if (VisStrEqualNoCase(name.c_str(), wanted.c_str())) return lib.get();
  }
  return nullptr;
}

int VisShaders_cl::RegisterVariant(const std::string& vertexFile, const std::string& fragmentFile,
                                   const std::string& defines) {
  for (size_t i = 0; i < m_Variants.size(); ++i) {
    const VisProgramVariant_t& v = *m_Variants[i];
    // Defines must match exactly, file names without regard to case. Variants are only appended
    // until DeInit, so the index stored in a pass stays valid.
    if (v.defines == defines && VisStrEqualNoCase(v.vertexFile.c_str(), vertexFile.c_str()) &&
        VisStrEqualNoCase(v.fragmentFile.c_str(), fragmentFile.c_str()))
      return static_cast<int>(i);
  }
  auto v = std::make_unique<VisProgramVariant_t>();
  v->vertexFile = vertexFile;
  v->fragmentFile = fragmentFile;
  v->defines = defines;
  if (!ReadSource(vertexFile, v->vertexSource) || !ReadSource(fragmentFile, v->fragmentSource)) {
    VisReportError("Shader program '%s' / '%s' not found", vertexFile.c_str(), fragmentFile.c_str());
    // The failed variant is stored as well, so later effects with the same files and defines find
    // it without reading the files or reporting the error again.
    v->failed = true;
  }
  m_Variants.push_back(std::move(v));
  return static_cast<int>(m_Variants.size()) - 1;
}

VisCompiledEffect_cl* VisShaders_cl::CreateEffect(const char* name, const char* params, int, VShaderFXLib* library) {
  if (!name || !*name) return nullptr;
  const VShaderEffect* effect = nullptr;
  const VShaderFXLib* from = nullptr;
  if (library) {
    effect = library->FindEffect(name);
    from = library;
  } else {
    for (const auto& lib : m_Libraries)
      if ((effect = lib->FindEffect(name)) != nullptr) {
        from = lib.get();
        break;
      }
  }
  if (!effect) return nullptr;
  auto* compiled = new VisCompiledEffect_cl(*effect, *from);
  // Must come before the loop below: the defines that select the variant depend on the parameter
  // text.
  compiled->ApplyParameters(params);
  for (int i = 0; i < compiled->GetShaderCount(); ++i) {
    Shader_t* p = compiled->GetShader(i);
    if (p->m_iProgram < 0 || p->m_iProgram >= from->GetProgramCount()) {
      p->m_iProgram = -1;
      continue;
    }
    const VisShaderProgramDesc_t& desc = from->GetProgram(p->m_iProgram);
    p->m_iVariant = static_cast<unsigned int>(RegisterVariant(desc.vertexFile, desc.fragmentFile, compiled->GetDefines()));
  }
  // This reference belongs to the registry. The caller gets none of its own and must add one to
  // keep the effect beyond DeleteAllEffects.
  compiled->AddRef();
  m_Effects.push_back(compiled);
  ++m_iCreated;
  return compiled;
}

VisCompiledEffect_cl* VisShaders_cl::CreateShaderInstance(const char* name, const char* params) {
  return CreateEffect(name, params, 0, nullptr);
}

bool VisShaders_cl::AssignFXToEntity(const char* name, const char* params, VisBaseEntity_cl* entity,
                                     VShaderFXLib* library, void*) {
  if (!entity) return false;
  VisCompiledEffect_cl* effect = CreateEffect(name, params, 1, library);
  if (!effect) return false;
  entity->SetEffect(effect);
  return true;
}

bool VisShaders_cl::AssignFXToScreenMask(const char* name, const char* params, VisScreenMask_cl* mask,
                                         VShaderFXLib* library) {
  if (!mask) return false;
  VisCompiledEffect_cl* effect = CreateEffect(name, params, 1, library);
  // Set even when null: a failed creation takes the mask's former effect away, whereas
  // AssignFXToEntity leaves the entity as it was.
  mask->SetEffect(effect);
  return effect != nullptr;
}

VisCompiledEffect_cl* VisShaders_cl::ResolveDrawable(VisCompiledEffect_cl* effect) {
  // Looks at no more than 8 effects, the given one included. Each fallback is a new compiled
  // effect, so two effects naming each other would otherwise extend the chain without end.
  for (int depth = 0; effect && depth < 8; ++depth) {
    if (Drawable(effect)) return effect;
    if (!effect->m_bFallbackTried) {
      // Set before the attempt, so creation is tried once per effect even when no library has a
      // fallback.
      effect->m_bFallbackTried = true;
      for (const std::string& name : effect->GetFallbackNames()) {
        VisCompiledEffect_cl* f = CreateEffect(name.c_str(), effect->GetParameterText());
        if (!f) continue;
        // The first name that can be created is taken, whether or not its program works; the next
        // round checks that and goes on to its own fallbacks if need be. The failed effect holds
        // the reference to its fallback.
        VAssignRef(effect->m_pFallback, f);
        break;
      }
    }
    effect = effect->m_pFallback;
  }
  return nullptr;
}

void VisShaders_cl::DeleteAllObjectShaders(int) {
  for (VisBaseEntity_cl* e : VisCore::Get().m_Entities)
    if (e) e->SetEffect(nullptr);
}

void VisShaders_cl::DeleteAllSurfaceShaders(int) {
  std::vector<VisMeshBuffer_cl*> buffers;
  VisMeshBuffer_cl::GetAllBuffers(buffers);
  for (VisMeshBuffer_cl* b : buffers) b->SetEffect(nullptr);
}

void VisShaders_cl::DeleteAllPrimitiveShaders() {
  std::vector<VisScreenMask_cl*> masks;
  VisScreenMask_cl::GetMasksInDrawOrder(masks);
  for (VisScreenMask_cl* m : masks) m->SetEffect(nullptr);
}

void VisShaders_cl::DeleteAllEffects(int, int) {
  std::vector<VisCompiledEffect_cl*> effects;
  // The list is emptied before the first Release. Effects still referenced elsewhere live on, but
  // the per-frame and per-scene callbacks no longer reach them.
  effects.swap(m_Effects);
  for (VisCompiledEffect_cl* e : effects) e->Release();
}

bool VisShaders_cl::LoadAssignmentFile(const char* name, int) { return Vision::File.Exists(name); }

void VisShaders_cl::DeInit() {
  // Users drop their effects first, then the registry its own references; the variants go after
  // that because passes refer to them by index.
  DeleteAllObjectShaders(0);
  DeleteAllSurfaceShaders(0);
  DeleteAllPrimitiveShaders();
  DeleteAllEffects(1, 0);
  m_Libraries.clear();
  m_Variants.clear();
  m_Callbacks.clear();
  m_sExclusionTags.clear();
  m_fTime = 0.0f;
  m_iCreated = 0;
}
