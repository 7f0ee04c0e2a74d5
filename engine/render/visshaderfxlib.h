#pragma once
// A shader effect library: a text file of our own format naming GLSL programs and effects made
// of passes. The library keeps the effect descriptions; VisShaders_cl::CreateEffect turns one
// with a parameter text into a VisCompiledEffect_cl.
//
// Format, one statement per line, blanks between words, "#" to the end of a line is a comment,
// double quotes group words:
//   kv4fxlib 1                                   first statement, the format version
//   program <name> <vertex file> <fragment file> files relative to the library's folder
//   effect <name>                                starts an effect; "end" closes it
//     fallback <effect name>                     tried when the effect's program fails
//     pass                                       starts a pass of the effect
//       program <name>
//       blend none|alpha|additive|multiply|modulate2x|source
//       cull none|back|front
//       depthwrite on|off   depthtest on|off     alphatest <reference 0..1>
//       color <r> <g> <b> <a>   user <index 0..3> <value>   fade on|off
//       combiner on|off   floatconst on|off
//       stage <index 0..3> base|texture <file>|param <name>|shadowmap|gradient|scene
//             [op <n>] [kind <n>] [texgen <n>] [channel <n>]
//       perframe|perscene|perprimitive <callback name>
//       switchuser <switch> <index 0..3> <value>  the user value when the switch is given
//       paramuser <parameter> <index 0..3>        the user value from a numeric parameter
//   end
// A statement that cannot be read is reported with its file and line and skipped; so is an effect
// that cannot be taken (a second one of a name), with its body up to its "end".

#include <string>
#include <vector>

#include "engine/render/visshaderpass.h"

struct VisShaderProgramDesc_t {
  std::string name;
  std::string vertexFile, fragmentFile;
};

struct VisPassDesc_t {
  Shader_t pass;                 // the template; m_iProgram indexes the library's programs
  struct SwitchUser {
    std::string sw;
    int index;
    float value;
  };
  std::vector<SwitchUser> switchUsers;
  // Stages whose texture comes from a text parameter ("param <name>"): stage index and name.
  std::vector<std::pair<int, std::string>> paramTextures;
  // User values from numeric parameters ("paramuser <name> <index>"): index and name.
  std::vector<std::pair<int, std::string>> paramUsers;
};

class VEffectFallback {
 public:
  explicit VEffectFallback(std::string name) : m_sName(std::move(name)) {}
  const char* GetFallbackName() const { return m_sName.c_str(); }

 private:
  std::string m_sName;
};

class VShaderEffect {
 public:
  const char* GetEffectName() const { return m_sName.c_str(); }
  int GetFallbackCount() const { return static_cast<int>(m_Fallbacks.size()); }
  const VEffectFallback* GetFallback(int i) const {
    return i >= 0 && i < GetFallbackCount() ? &m_Fallbacks[size_t(i)] : nullptr;
  }
  int GetPassCount() const { return static_cast<int>(m_Passes.size()); }
  const VisPassDesc_t& GetPass(int i) const { return m_Passes[size_t(i)]; }

 private:
  friend class VShaderFXLib;
  std::string m_sName;
  std::vector<VEffectFallback> m_Fallbacks;
  std::vector<VisPassDesc_t> m_Passes;
};

class VShaderFXLib {
 public:
  enum { FORMAT_VERSION = 1, MAX_EFFECTS = 4096, MAX_PASSES = 8, MAX_LINE = 4096 };

  explicit VShaderFXLib(const char* fileName);

  const char* GetFilename() const { return m_sFile.c_str(); }
  bool IsLoaded() const { return m_bLoaded; }
  int GetEffectCount() const { return static_cast<int>(m_Effects.size()); }
  const VShaderEffect* GetEffectByIndex(int i) const {
    return i >= 0 && i < GetEffectCount() ? &m_Effects[size_t(i)] : nullptr;
  }
  // Names compare without regard to case.
  const VShaderEffect* FindEffect(const char* name) const;
  int GetProgramCount() const { return static_cast<int>(m_Programs.size()); }
  const VisShaderProgramDesc_t& GetProgram(int i) const { return m_Programs[size_t(i)]; }

  // Reads the library's file through the engine's file manager; false (reported) when it is
  // missing or not a library. Statements that cannot be read are reported and skipped.
  bool Load();
  // The same from a text (tests, tools).
  bool LoadFromText(const std::string& text);
  // Errors reported by the last load.
  int GetErrorCount() const { return m_iErrors; }
  // The folder of the library's file, with its device ("base:Shaders/").
  std::string GetFolder() const;

 private:
  void Error(int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
  bool ParsePassStatement(int line, const std::vector<std::string>& w, VisPassDesc_t& pass);
  int FindProgram(const std::string& name) const;

  std::string m_sFile;
  bool m_bLoaded = false;
  int m_iErrors = 0;
  std::vector<VisShaderProgramDesc_t> m_Programs;
  std::vector<VShaderEffect> m_Effects;
};

// Splits a line into words: blanks separate, double quotes group, "#" ends the line.
std::vector<std::string> VisSplitFXWords(const std::string& line);
// A file name of a library statement: relative, without "..", without a device or a leading
// slash; "\" counts as "/".
bool VisIsSafeRelativeName(const std::string& name);
