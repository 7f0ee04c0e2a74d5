#pragma once
// A compiled effect: the passes of a library effect with the values of a parameter text.
// "name=value;" pieces become uniforms u_<name> (up to four numbers separated by commas, or a
// text in double quotes or a bare word); "/flag;" pieces become switches. Known pieces also set
// the render state: "cullmode=none|back|front;", "/doublesided;" (no culling), "alpharef=x;",
// and every text parameter named by a "param" stage of the pass gives that stage its texture.

#include <string>
#include <vector>

#include "engine/core/vrefcounter.h"
#include "engine/render/visshaderpass.h"

struct VisEffectParam_t {
  std::string name;   // lower case
  float values[4] = {0, 0, 0, 0};
  int count = 0;      // numbers given; 0 for a text
  std::string text;
};

class VShaderEffect;
class VShaderFXLib;

class VisCompiledEffect_cl : public VRefCounter {
 public:
  // The passes of the library's effect; their programs still index the library's table until
  // VisShaders_cl resolves them.
  VisCompiledEffect_cl(const VShaderEffect& effect, const VShaderFXLib& library);
  ~VisCompiledEffect_cl() override;

  const char* GetEffectName() const { return m_sName.c_str(); }
  const char* GetParameterText() const { return m_sParams.c_str(); }
  const char* GetLibraryFile() const { return m_sLibrary.c_str(); }
  int GetShaderCount() const { return static_cast<int>(m_Passes.size()); }
  Shader_t* GetShader(int i) { return i >= 0 && i < GetShaderCount() ? &m_Passes[size_t(i)] : nullptr; }
  const Shader_t* GetShader(int i) const { return i >= 0 && i < GetShaderCount() ? &m_Passes[size_t(i)] : nullptr; }
  const std::vector<VisEffectParam_t>& GetParams() const { return m_Params; }
  const VisEffectParam_t* FindParam(const char* name) const;
  bool HasSwitch(const char* name) const;
  const std::vector<std::string>& GetSwitches() const { return m_Switches; }
  // "#define SW_<FLAG> 1" lines of the switches.
  const std::string& GetDefines() const { return m_sDefines; }
  // The names of the effect's fallbacks, in order.
  const std::vector<std::string>& GetFallbackNames() const { return m_Fallbacks; }

  // Applies a parameter text; false (reported) for pieces that cannot be read, which are skipped.
  bool ApplyParameters(const char* params);

  // Engine internals: the fallback drawn when this effect's program fails (one reference).
  VisCompiledEffect_cl* m_pFallback = nullptr;
  bool m_bFallbackTried = false;

 private:
  std::string m_sName, m_sParams, m_sLibrary, m_sDefines;
  std::vector<Shader_t> m_Passes;
  std::vector<std::vector<std::pair<int, std::string>>> m_ParamTextures;  // per pass
  std::vector<std::vector<std::pair<int, std::string>>> m_ParamUsers;     // per pass
  struct SwitchUser {
    std::string sw;
    int index;
    float value;
  };
  std::vector<std::vector<SwitchUser>> m_SwitchUsers;  // per pass
  std::vector<VisEffectParam_t> m_Params;
  std::vector<std::string> m_Switches;
  std::vector<std::string> m_Fallbacks;
};

// Splits a parameter text into its pieces; false when a piece could not be read (it is left out).
bool VisParseEffectParameters(const char* text, std::vector<VisEffectParam_t>& params,
                              std::vector<std::string>& switches, std::string* error = nullptr);
