/*
 * Holds an effect's own copy of its library passes and adjusts it by a parameter text.
 * VisParseEffectParameters splits the text into named values and switches, merging them into what
 * earlier texts gave. ApplyParameters then rebuilds the shader defines and writes cull mode,
 * blending, alpha reference, user values and textures into the passes. Values and switches
 * therefore add up over calls, and a later value replaces an earlier one of the same name.
 */
#include "engine/render/viscompiledeffect.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/viscore.h"
#include "engine/core/visglobals.h"
#include "engine/internal/visstringutil.h"
#include "engine/render/visshaderfxlib.h"
#include "engine/render/vistexturemanager.h"

namespace {

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

bool IsName(const std::string& s) {
  // Switch names end up in a #define, so letters, digits and underscores are all that may pass.
  if (s.empty() || s.size() > 63) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Up to four numbers separated by commas; false when it is not such a list.
bool ParseNumbers(const std::string& s, VisEffectParam_t& p) {
  p.count = 0;
  size_t start = 0;
  while (true) {
    size_t end = s.find(',', start);
    const std::string part = Trim(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    // An empty part, as in "1,,2", or a fifth number makes the whole text no list; count and
    // values may be partly filled by then.
    if (part.empty() || p.count >= 4) return false;
    char* stop = nullptr;
    const float v = std::strtof(part.c_str(), &stop);
    // The whole part must be a number, so "2x" fails; the comparison with itself turns away NaN.
    if (stop == part.c_str() || *stop != '\0' || !(v == v)) return false;
    p.values[p.count++] = v;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

}  // namespace

bool VisParseEffectParameters(const char* text, std::vector<VisEffectParam_t>& params,
                              std::vector<std::string>& switches, std::string* error) {
  // A null text is valid and changes nothing.
  if (!text) return true;
  const std::string all(text);
  bool ok = true;
  size_t pos = 0;
  while (pos < all.size()) {
    // A piece ends at the first ";" outside double quotes.
    size_t end = pos;
    bool quoted = false;
    // A quoted ";" does not split: a="x;y";/foo gives the pieces a="x;y" and /foo. A quote left
    // open takes the rest of the text into one piece.
    while (end < all.size() && (quoted || all[end] != ';')) {
      if (all[end] == '"') quoted = !quoted;
      ++end;
    }
    const std::string piece = Trim(all.substr(pos, end - pos));
    pos = end + 1;
    if (piece.empty()) continue;
    if (piece[0] == '/') {
      const std::string name = VisToLower(Trim(piece.substr(1)).c_str());
      if (!IsName(name)) {
        if (error) *error = "bad switch '" + piece + "'";
        ok = false;
        // A bad piece is skipped and parsing goes on, so the good ones still count; error keeps
        // the message of the last bad one.
        continue;
      }
      bool known = false;
      for (const std::string& s : switches) known = known || s == name;
      if (!known) switches.push_back(name);
      continue;
    }
    const size_t eq = piece.find('=');
    VisEffectParam_t p;
    p.name = eq == std::string::npos ? std::string() : VisToLower(Trim(piece.substr(0, eq)).c_str());
    // A piece without "=" has an empty name and is turned away here, so eq is a valid position
    // below.
    if (!IsName(p.name)) {
      if (error) *error = "bad piece '" + piece + "'";
      ok = false;
      continue;
    }
    std::string value = Trim(piece.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      p.text = value.substr(1, value.size() - 2);
    } else if (!ParseNumbers(value, p)) {
      if (value.empty() || value.find('"') != std::string::npos) {
        if (error) *error = "bad value of '" + p.name + "'";
        ok = false;
        continue;
      }
      // ParseNumbers may have stopped midway: "1,2,abc" leaves a count of 2, which has to go
      // because users tell text from numbers by the count.
      p.count = 0;
      p.text = value;
    }
    bool replaced = false;
    for (VisEffectParam_t& q : params)
      if (q.name == p.name) {
        q = p;
        replaced = true;
      }
    if (!replaced) params.push_back(p);
  }
  return ok;
}

VisCompiledEffect_cl::VisCompiledEffect_cl(const VShaderEffect& effect, const VShaderFXLib& library)
    : m_sName(effect.GetEffectName()), m_sLibrary(library.GetFilename()) {
  // The four lists are filled in step, so one pass index serves them all.
  for (int i = 0; i < effect.GetPassCount(); ++i) {
    m_Passes.push_back(effect.GetPass(i).pass);
    m_ParamTextures.push_back(effect.GetPass(i).paramTextures);
    m_ParamUsers.push_back(effect.GetPass(i).paramUsers);
    std::vector<SwitchUser> users;
    for (const auto& u : effect.GetPass(i).switchUsers) users.push_back({u.sw, u.index, u.value});
    m_SwitchUsers.push_back(users);
  }
  for (int i = 0; i < effect.GetFallbackCount(); ++i) m_Fallbacks.emplace_back(effect.GetFallback(i)->GetFallbackName());
}

VisCompiledEffect_cl::~VisCompiledEffect_cl() {
  // The fallback, when set, holds a reference that this object gives back.
  if (m_pFallback) m_pFallback->Release();
}

const VisEffectParam_t* VisCompiledEffect_cl::FindParam(const char* name) const {
  const std::string n = VisToLower(name ? name : "");
  for (const VisEffectParam_t& p : m_Params)
    if (p.name == n) return &p;
  return nullptr;
}

bool VisCompiledEffect_cl::HasSwitch(const char* name) const {
  const std::string n = VisToLower(name ? name : "");
  for (const std::string& s : m_Switches)
    if (s == n) return true;
  return false;
}

bool VisCompiledEffect_cl::ApplyParameters(const char* params) {
  std::string error;
  const bool ok = VisParseEffectParameters(params, m_Params, m_Switches, &error);
  // Null text parses without error, so params is not null here.
  if (!ok) VisReportError("Effect '%s': parameter text '%s': %s", m_sName.c_str(), params, error.c_str());
  if (params) {
    // Joined with ";", the kept text has the same form as a single parameter text.
    if (!m_sParams.empty()) m_sParams += ";";
    m_sParams += params;
  }
  // Rebuilt from the full switch list, which also holds switches of earlier calls; "/glow" yields
  // "#define SW_GLOW 1".
  m_sDefines.clear();
  for (const std::string& s : m_Switches) {
    std::string upper = s;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    m_sDefines += "#define SW_" + upper + " 1\n";
  }
  const VisEffectParam_t* cull = FindParam("cullmode");
  const VisEffectParam_t* alpha = FindParam("alpharef");
  // "blendmode=<source factor>,<destination factor>": the pass blending of the
  // pair; other pairs leave the library's blending.
  const VisEffectParam_t* blendmode = FindParam("blendmode");
  // -1 stands for no known pair, and the passes then keep their blending.
  int blend = -1;
  if (blendmode != nullptr && blendmode->count == 0) {
    const std::string pair = VisToLower(blendmode->text.c_str());
    if (pair == "src_alpha,one_minus_src_alpha")
      blend = 1;
    else if (pair == "one,one" || pair == "src_alpha,one")
      blend = 2;
    else if (pair == "dst_color,zero" || pair == "zero,src_color")
      blend = 3;
    else if (pair == "dst_color,src_color")
      blend = 4;
    else if (pair == "one,zero")
      blend = 0;
  }
  for (size_t i = 0; i < m_Passes.size(); ++i) {
    Shader_t& p = m_Passes[i];
    // A count of 0 means the value is text; a number or an unknown word leaves the culling alone.
    if (cull && cull->count == 0) {
      if (VisStrEqualNoCase(cull->text.c_str(), "none")) p.m_iCull = VIS_CULL_NONE;
      else if (VisStrEqualNoCase(cull->text.c_str(), "back")) p.m_iCull = VIS_CULL_BACK;
      else if (VisStrEqualNoCase(cull->text.c_str(), "front")) p.m_iCull = VIS_CULL_FRONT;
    }
    // Comes after cullmode so that the switch wins: "cullmode=back;/doublesided" ends with no
    // culling.
    if (HasSwitch("doublesided")) p.m_iCull = VIS_CULL_NONE;
    if (blend >= 0) p.m_iBlend = blend;
    if (alpha && alpha->count > 0) p.m_fAlphaRef = alpha->values[0];
    for (const SwitchUser& u : m_SwitchUsers[i])
      if (HasSwitch(u.sw.c_str())) p.m_User[u.index] = u.value;
    // Runs after the switches, so a numeric parameter has the last word on a user value that both
    // set.
    for (const auto& [index, name] : m_ParamUsers[i]) {
      const VisEffectParam_t* v = FindParam(name.c_str());
      if (v && v->count > 0) p.m_User[index] = v->values[0];
    }
    for (const auto& [stage, name] : m_ParamTextures[i]) {
      const VisEffectParam_t* t = FindParam(name.c_str());
      // A parameter that is missing or numeric leaves the pass's own texture in place.
      if (!t || t->text.empty()) continue;
      std::string file = t->text;
      VisForwardSlashes(file);
      p.m_Stages[stage].m_pTexture = Vision::TextureManager.Load2DTexture(file.c_str());
    }
  }
  return ok;
}
