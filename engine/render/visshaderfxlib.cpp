#include "engine/render/visshaderfxlib.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <vector>

#include "engine/core/viscore.h"
#include "engine/core/visglobals.h"
#include "engine/internal/visstringutil.h"
#include "engine/io/visfile.h"
#include "engine/render/vistexturemanager.h"

namespace {

bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (end == s.c_str() || *end != '\0' || !(v == v)) return false;
  out = v;
  return true;
}

bool ParseInt(const std::string& s, int lo, int hi, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str() || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseOnOff(const std::string& s, bool& out) {
  if (VisStrEqualNoCase(s.c_str(), "on") || s == "1") {
    out = true;
    return true;
  }
  if (VisStrEqualNoCase(s.c_str(), "off") || s == "0") {
    out = false;
    return true;
  }
  return false;
}

bool Is(const std::string& a, const char* b) { return VisStrEqualNoCase(a.c_str(), b); }

}  // namespace

std::vector<std::string> VisSplitFXWords(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (c == '#') break;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    std::string w;
    if (c == '"') {
      ++i;
      while (i < n && line[i] != '"') w += line[i++];
      if (i < n) ++i;
    } else {
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n' && line[i] != '#')
        w += line[i++];
    }
    words.push_back(w);
  }
  return words;
}

bool VisIsSafeRelativeName(const std::string& name) {
  if (name.empty() || name.size() >= 1024) return false;
  std::string n = name;
  VisForwardSlashes(n);
  if (n[0] == '/' || n.find(':') != std::string::npos) return false;
  size_t start = 0;
  while (start <= n.size()) {
    size_t end = n.find('/', start);
    if (end == std::string::npos) end = n.size();
    if (n.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  for (char c : n)
    if (static_cast<unsigned char>(c) < 32) return false;
  return true;
}

VShaderFXLib::VShaderFXLib(const char* fileName) : m_sFile(fileName ? fileName : "") {}

const VShaderEffect* VShaderFXLib::FindEffect(const char* name) const {
  if (!name) return nullptr;
  for (const VShaderEffect& e : m_Effects)
    if (VisStrEqualNoCase(e.m_sName.c_str(), name)) return &e;
  return nullptr;
}

std::string VShaderFXLib::GetFolder() const { return VisGetDirectory(m_sFile); }

void VShaderFXLib::Error(int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = VisFormatV(format, args);
  va_end(args);
  ++m_iErrors;
  VisReportError("Effect library '%s' (line %d): %s", m_sFile.c_str(), line, text.c_str());
}

int VShaderFXLib::FindProgram(const std::string& name) const {
  for (size_t i = 0; i < m_Programs.size(); ++i)
    if (VisStrEqualNoCase(m_Programs[i].name.c_str(), name.c_str())) return static_cast<int>(i);
  return -1;
}

bool VShaderFXLib::Load() {
  std::vector<uint8_t> bytes;
  if (!Vision::File.ReadWholeFile(m_sFile.c_str(), bytes, 4L * 1024 * 1024)) {
    VisReportError("Effect library '%s' not found or too large", m_sFile.c_str());
    m_bLoaded = false;
    return false;
  }
  return LoadFromText(std::string(bytes.begin(), bytes.end()));
}

bool VShaderFXLib::ParsePassStatement(int line, const std::vector<std::string>& w, VisPassDesc_t& d) {
  Shader_t& p = d.pass;
  const std::string& k = w[0];
  const size_t n = w.size();
  auto need = [&](size_t count) {
    if (n == count) return true;
    Error(line, "'%s' takes %d value(s)", k.c_str(), int(count) - 1);
    return false;
  };
  if (Is(k, "program")) {
    if (!need(2)) return false;
    const int index = FindProgram(w[1]);
    if (index < 0) {
      Error(line, "unknown program '%s'", w[1].c_str());
      return false;
    }
    p.m_iProgram = index;
  } else if (Is(k, "blend")) {
    if (!need(2)) return false;
    static const char* const kNames[] = {"none", "alpha", "additive", "multiply", "modulate2x", "source"};
    int found = -1;
    for (int i = 0; i < 6; ++i)
      if (Is(w[1], kNames[i])) found = i;
    if (found < 0) {
      Error(line, "unknown blending '%s'", w[1].c_str());
      return false;
    }
    p.m_iBlend = found;
  } else if (Is(k, "cull")) {
    if (!need(2)) return false;
    if (Is(w[1], "none")) p.m_iCull = VIS_CULL_NONE;
    else if (Is(w[1], "back")) p.m_iCull = VIS_CULL_BACK;
    else if (Is(w[1], "front")) p.m_iCull = VIS_CULL_FRONT;
    else {
      Error(line, "unknown cull mode '%s'", w[1].c_str());
      return false;
    }
  } else if (Is(k, "depthwrite") || Is(k, "depthtest") || Is(k, "fade") || Is(k, "combiner") || Is(k, "floatconst")) {
    bool on = false;
    if (!need(2)) return false;
    if (!ParseOnOff(w[1], on)) {
      Error(line, "'%s' is on or off", k.c_str());
      return false;
    }
    if (Is(k, "depthwrite")) p.m_bDepthWrite = on;
    else if (Is(k, "depthtest")) p.m_bDepthTest = on;
    else if (Is(k, "fade")) p.m_bFade = on;
    else if (Is(k, "combiner")) p.m_bCombinerMode = on;
    else p.m_bFloatConstMode = on;
  } else if (Is(k, "alphatest")) {
    float ref = 0;
    if (!need(2)) return false;
    if (!ParseFloat(w[1], ref) || ref < 0.0f || ref > 1.0f) {
      Error(line, "alpha test reference '%s' is not in 0..1", w[1].c_str());
      return false;
    }
    p.m_fAlphaRef = ref;
  } else if (Is(k, "specular")) {
    float strength = 0, exponent = 0;
    if (!need(3)) return false;
    if (!ParseFloat(w[1], strength) || !ParseFloat(w[2], exponent) || !(strength >= 0.0f && strength <= 4.0f) ||
        !(exponent >= 1.0f && exponent <= 256.0f)) {
      Error(line, "specular takes a strength 0..4 and an exponent 1..256");
      return false;
    }
    p.m_Specular[0] = strength;
    p.m_Specular[1] = exponent;
  } else if (Is(k, "depthbias")) {
    if (!need(3)) return false;
    if (!ParseFloat(w[1], p.m_fDepthBiasFactor) || !ParseFloat(w[2], p.m_fDepthBiasUnits) ||
        std::fabs(p.m_fDepthBiasFactor) > 64.0f || std::fabs(p.m_fDepthBiasUnits) > 1024.0f) {
      p.m_fDepthBiasFactor = p.m_fDepthBiasUnits = 0.0f;
      Error(line, "depthbias takes a factor within 64 and units within 1024");
      return false;
    }
  } else if (Is(k, "color")) {
    if (!need(5)) return false;
    int c[4];
    for (int i = 0; i < 4; ++i)
      if (!ParseInt(w[size_t(i) + 1], 0, 255, c[i])) {
        Error(line, "colour values are 0..255");
        return false;
      }
    p.m_Color = VColorRef(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]), uint8_t(c[3]));
  } else if (Is(k, "user")) {
    int index = 0;
    float value = 0;
    if (!need(3)) return false;
    if (!ParseInt(w[1], 0, 3, index) || !ParseFloat(w[2], value)) {
      Error(line, "user values are index 0..3 and a number");
      return false;
    }
    p.m_User[index] = value;
  } else if (Is(k, "switchuser")) {
    int index = 0;
    float value = 0;
    if (!need(4)) return false;
    if (!ParseInt(w[2], 0, 3, index) || !ParseFloat(w[3], value)) {
      Error(line, "switchuser takes a switch, an index 0..3 and a number");
      return false;
    }
    d.switchUsers.push_back({VisToLower(w[1].c_str()), index, value});
  } else if (Is(k, "paramuser")) {
    int index = 0;
    if (!need(3)) return false;
    if (!ParseInt(w[2], 0, 3, index)) {
      Error(line, "paramuser takes a parameter name and an index 0..3");
      return false;
    }
    d.paramUsers.emplace_back(index, VisToLower(w[1].c_str()));
  } else if (Is(k, "perframe") || Is(k, "perscene") || Is(k, "perprimitive")) {
    if (!need(2)) return false;
    if (Is(k, "perframe")) p.m_sPerFrame = w[1];
    else if (Is(k, "perscene")) p.m_sPerScene = w[1];
    else p.m_sPerPrimitive = w[1];
  } else if (Is(k, "stage")) {
    int index = 0;
    if (n < 3 || !ParseInt(w[1], 0, Shader_t::MAX_STAGES - 1, index)) {
      Error(line, "stage takes an index 0..%d and a source", Shader_t::MAX_STAGES - 1);
      return false;
    }
    VisShaderStage_t s;
    size_t next = 3;
    const std::string& src = w[2];
    if (Is(src, "base")) {
      s.m_iTextureKind = VIS_STAGE_BASE;
    } else if (Is(src, "texture") || Is(src, "param")) {
      if (n < 4) {
        Error(line, "stage %s needs a name", src.c_str());
        return false;
      }
      s.m_iTextureKind = VIS_STAGE_TEXTURE;
      if (Is(src, "param")) {
        d.paramTextures.emplace_back(index, VisToLower(w[3].c_str()));
      } else {
        const std::string file = w[3];
        const bool hasDevice = file.find(':') != std::string::npos;
        if (!hasDevice && !VisIsSafeRelativeName(file)) {
          Error(line, "texture name '%s' leaves the library's folder", file.c_str());
          return false;
        }
        s.m_pTexture = Vision::TextureManager.Load2DTexture(file.c_str());
      }
      next = 4;
    } else if (Is(src, "shadowmap")) {
      s.m_iTextureKind = VIS_STAGE_SHADOWMAP;
      s.m_iTexGen = VIS_TEXGEN_EYELINEAR;
    } else if (Is(src, "gradient")) {
      s.m_iTextureKind = VIS_STAGE_TEXTURE;
      s.m_iTexGen = VIS_TEXGEN_NORMAL;
    } else if (Is(src, "scene")) {
      s.m_iTextureKind = VIS_STAGE_TEXTURE;
      s.m_iTexGen = VIS_TEXGEN_EYELINEAR;
    } else {
      Error(line, "unknown stage source '%s'", src.c_str());
      return false;
    }
    for (; next < n; next += 2) {
      int v = 0;
      if (next + 1 >= n || !ParseInt(w[next + 1], 0, 255, v)) {
        Error(line, "stage option '%s' needs a number 0..255", w[next].c_str());
        return false;
      }
      if (Is(w[next], "op")) s.m_iOpCode = v;
      else if (Is(w[next], "kind")) s.m_iTextureKind = v;
      else if (Is(w[next], "texgen")) s.m_iTexGen = v;
      else if (Is(w[next], "channel") && v < 4) s.m_iChannel = v;
      else {
        Error(line, "unknown stage option '%s'", w[next].c_str());
        return false;
      }
    }
    p.m_Stages[index] = s;
    if (index + 1 > p.m_iStageCount) p.m_iStageCount = index + 1;
  } else {
    Error(line, "unknown statement '%s'", k.c_str());
    return false;
  }
  return true;
}

bool VShaderFXLib::LoadFromText(const std::string& text) {
  m_Programs.clear();
  m_Effects.clear();
  m_iErrors = 0;
  m_bLoaded = false;
  int lineNo = 0;
  size_t pos = 0;
  bool header = false;
  VShaderEffect* effect = nullptr;
  VisPassDesc_t* pass = nullptr;
  bool skipping = false;  // the body of a refused effect, up to its "end"
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    ++lineNo;
    if (end - pos > MAX_LINE) {
      Error(lineNo, "line longer than %d characters", int(MAX_LINE));
      pos = end + 1;
      continue;
    }
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    bool control = false;
    for (unsigned char c : line) control = control || (c < 32 && c != '\t' && c != '\r');
    if (control) {
      Error(lineNo, "a statement holds control characters");
      continue;
    }
    const std::vector<std::string> w = VisSplitFXWords(line);
    if (w.empty()) continue;
    if (!header) {
      int version = 0;
      if (w.size() != 2 || !Is(w[0], "kv4fxlib") || !ParseInt(w[1], 1, 1000000, version)) {
        Error(lineNo, "not an effect library (the first statement must be 'kv4fxlib %d')", int(FORMAT_VERSION));
        return false;
      }
      if (version > FORMAT_VERSION) {
        Error(lineNo, "format version %d is newer than %d", version, int(FORMAT_VERSION));
        return false;
      }
      header = true;
      continue;
    }
    const std::string& k = w[0];
    if (skipping) {
      skipping = !Is(k, "end") && !Is(k, "effect");
      if (skipping || Is(k, "end")) continue;
    }
    if (Is(k, "program")) {
      if (effect) {
        if (pass) ParsePassStatement(lineNo, w, *pass);
        else Error(lineNo, "'program' inside an effect belongs to a pass");
        continue;
      }
      if (w.size() != 4) {
        Error(lineNo, "program takes a name, a vertex file and a fragment file");
        continue;
      }
      if (!VisIsSafeRelativeName(w[2]) || !VisIsSafeRelativeName(w[3])) {
        Error(lineNo, "program files of '%s' leave the library's folder", w[1].c_str());
        continue;
      }
      if (FindProgram(w[1]) >= 0) {
        Error(lineNo, "program '%s' defined twice", w[1].c_str());
        continue;
      }
      m_Programs.push_back({w[1], GetFolder() + w[2], GetFolder() + w[3]});
    } else if (Is(k, "effect")) {
      if (effect) Error(lineNo, "effect '%s' has no 'end'", effect->m_sName.c_str());
      if (w.size() != 2 || w[1].empty() || w[1].size() >= 256) {
        Error(lineNo, "effect takes one name of 1 to 255 characters");
        effect = nullptr;
        pass = nullptr;
        skipping = true;
        continue;
      }
      if (FindEffect(w[1].c_str()) || int(m_Effects.size()) >= MAX_EFFECTS) {
        Error(lineNo, "effect '%s' defined twice or too many effects", w[1].c_str());
        effect = nullptr;
        pass = nullptr;
        skipping = true;
        continue;
      }
      m_Effects.emplace_back();
      effect = &m_Effects.back();
      effect->m_sName = w[1];
      pass = nullptr;
    } else if (Is(k, "end")) {
      if (!effect) Error(lineNo, "'end' without an effect");
      effect = nullptr;
      pass = nullptr;
    } else if (!effect) {
      Error(lineNo, "'%s' outside an effect", k.c_str());
    } else if (Is(k, "fallback")) {
      if (w.size() != 2) Error(lineNo, "fallback takes one effect name");
      else effect->m_Fallbacks.emplace_back(w[1]);
    } else if (Is(k, "pass")) {
      if (effect->GetPassCount() >= MAX_PASSES) {
        Error(lineNo, "effect '%s' has more than %d passes", effect->m_sName.c_str(), int(MAX_PASSES));
        pass = nullptr;
        continue;
      }
      effect->m_Passes.emplace_back();
      pass = &effect->m_Passes.back();
    } else if (!pass) {
      Error(lineNo, "'%s' before the effect's first pass", k.c_str());
    } else {
      ParsePassStatement(lineNo, w, *pass);
    }
  }
  if (!header) {
    Error(lineNo, "empty file");
    return false;
  }
  if (effect) Error(lineNo, "effect '%s' has no 'end'", effect->m_sName.c_str());
  m_bLoaded = true;
  return true;
}
