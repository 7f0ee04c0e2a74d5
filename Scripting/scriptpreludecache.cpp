#include "Scripting/scriptpreludecache.h"

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "Scripting/scriptcodecache.h"

#include "clang/AST/ASTConsumer.h"
#include "clang/AST/ASTContext.h"
#include "clang/AST/RecursiveASTVisitor.h"
#include "clang/Basic/Diagnostic.h"
#include "clang/Frontend/CompilerInstance.h"
#include "clang/Frontend/FrontendActions.h"
#include "clang/Frontend/FrontendOptions.h"
#include "clang/Frontend/MultiplexConsumer.h"
#include "clang/Interpreter/Interpreter.h"

#ifndef KV4_CLANG_RESOURCE_DIR
#define KV4_CLANG_RESOURCE_DIR "/usr/lib/llvm-19/lib/clang/19"
#endif

namespace {

// A folder of the process's own for the headers and their compiled forms.
class PreludeFolder {
 public:
  ~PreludeFolder() {
    for (const std::string& file : mFiles) std::remove(file.c_str());
    if (!mPath.empty()) rmdir(mPath.c_str());
  }
  const std::string& Path() {
    if (mPath.empty()) {
      const char* tmp = std::getenv("TMPDIR");
      std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/kv4-script-XXXXXX";
      if (mkdtemp(pattern.data()) != nullptr) mPath = pattern;
    }
    return mPath;
  }
  void Keep(const std::string& file) { mFiles.push_back(file); }

 private:
  std::string mPath;
  std::vector<std::string> mFiles;
};

std::mutex gPreludeLock;
PreludeFolder gPreludeFolder;
// Prelude text and kept folder -> its compiled header; empty: it could not be made.
std::map<std::string, std::string> gPrecompiled;
// The keys of those made from a kept text.
std::set<std::string> gFromKeptText;

// The modification time of every kept prelude text: its compiled header
// checks the text's time, and the text may be written again by another run.
constexpr time_t kKeptTextTime = 946684800;  // 2000-01-01

std::string MemoKey(const std::string& prelude, const ScriptCodeCache* kept) {
  return kept ? prelude + '\0' + kept->Folder() + '\0' + kept->Version() : prelude;
}

// The name of the prelude's kept text and compiled header: a digest of the
// text, the compiler's arguments and version, and the folder (the compiled
// header names its text by its place).
std::string KeptName(const std::string& prelude, const ScriptCodeCache& kept) {
  std::string material = prelude + '\0' + kept.Folder() + '\0' + kept.Version();
  for (const char* arg : ScriptCompilerArgs()) {
    material += '\0';
    material += arg;
  }
  return "prelude-" + ScriptCodeDigest(material.data(), material.size());
}

std::string ReadText(const std::string& file) {
  std::string text;
  FILE* in = std::fopen(file.c_str(), "rb");
  if (in == nullptr) return text;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
  std::fclose(in);
  return text;
}

// Finds a function body or a variable definition (constexpr ones aside):
// the interpreter does not emit the definitions of a precompiled header, so
// a prelude that has them is parsed as text.
class PreludeDefinitions : public clang::ASTConsumer, public clang::RecursiveASTVisitor<PreludeDefinitions> {
 public:
  explicit PreludeDefinitions(bool& found) : mFound(found) {}
  void HandleTranslationUnit(clang::ASTContext& context) override { TraverseDecl(context.getTranslationUnitDecl()); }
  bool shouldVisitImplicitCode() const { return true; }
  bool shouldVisitTemplateInstantiations() const { return true; }
  bool VisitFunctionDecl(clang::FunctionDecl* function) {
    if (function->doesThisDeclarationHaveABody()) mFound = true;
    return !mFound;
  }
  bool VisitVarDecl(clang::VarDecl* variable) {
    if (variable->hasGlobalStorage() && !variable->isConstexpr() &&
        variable->isThisDeclarationADefinition() == clang::VarDecl::Definition)
      mFound = true;
    return !mFound;
  }

 private:
  bool& mFound;
};

class PreludeHeaderAction : public clang::GeneratePCHAction {
 public:
  explicit PreludeHeaderAction(bool& definitions) : mDefinitions(definitions) {}

 protected:
  std::unique_ptr<clang::ASTConsumer> CreateASTConsumer(clang::CompilerInstance& compiler,
                                                        llvm::StringRef file) override {
    std::unique_ptr<clang::ASTConsumer> writer = clang::GeneratePCHAction::CreateASTConsumer(compiler, file);
    if (!writer) return nullptr;
    std::vector<std::unique_ptr<clang::ASTConsumer>> consumers;
    consumers.push_back(std::move(writer));
    consumers.push_back(std::make_unique<PreludeDefinitions>(mDefinitions));
    return std::make_unique<clang::MultiplexConsumer>(std::move(consumers));
  }

 private:
  bool& mDefinitions;
};

bool WriteText(const std::string& file, const std::string& text) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fclose(out) == 0 && written;
}

// The prelude's text in the kept folder, written (through a new file moved
// into place) when it is missing or differs, with the fixed time.
bool KeepText(const std::string& header, const std::string& prelude) {
  struct utimbuf times = {kKeptTextTime, kKeptTextTime};
  struct stat status;
  if (ReadText(header) == prelude && stat(header.c_str(), &status) == 0 && status.st_mtime == kKeptTextTime)
    return true;
  // The time set before the move: a run that reads the text sees it whole and at its time.
  const std::string temporary = header + "." + std::to_string(getpid()) + ".new";
  ::mkdir(header.substr(0, header.rfind('/')).c_str(), 0755);
  if (!WriteText(temporary, prelude) || utime(temporary.c_str(), &times) != 0 ||
      std::rename(temporary.c_str(), header.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

std::string CompilePrelude(const std::string& prelude, ScriptCodeCache* kept, bool* fromKeptText) {
  const std::string& folder = gPreludeFolder.Path();
  if (folder.empty()) return "";
  const std::string stem = folder + "/prelude" + std::to_string(gPrecompiled.size());
  std::string header = stem + ".h";
  const std::string compiled = stem + ".pch";
  gPreludeFolder.Keep(compiled);
  const std::string name = kept ? KeptName(prelude, *kept) : std::string();
  if (kept && KeepText(kept->Folder() + "/" + name + ".h", prelude)) {
    header = kept->Folder() + "/" + name + ".h";
    *fromKeptText = true;
    std::string bytes;
    if (kept->Find(name, &bytes)) return WriteText(compiled, bytes) ? compiled : "";
  } else {
    kept = nullptr;
    gPreludeFolder.Keep(header);
    if (!WriteText(header, prelude)) return "";
  }
  clang::IgnoringDiagConsumer quiet;  // the text's own parse reports its errors
  clang::IncrementalCompilerBuilder builder;
  builder.SetCompilerArgs(ScriptCompilerArgs());
  auto ci = builder.CreateCpp();
  if (!ci) {
    llvm::consumeError(ci.takeError());
    return "";
  }
  clang::CompilerInstance& compiler = **ci;
  compiler.getDiagnostics().setClient(&quiet, false);
  clang::FrontendOptions& options = compiler.getFrontendOpts();
  options.Inputs.clear();
  options.Inputs.emplace_back(header, clang::InputKind(clang::Language::CXX).getHeader());
  options.OutputFile = compiled;
  options.ProgramAction = clang::frontend::GeneratePCH;
  bool definitions = false;
  PreludeHeaderAction action(definitions);
  const bool made = compiler.ExecuteAction(action) && !compiler.getDiagnostics().hasErrorOccurred();
  if (!made || definitions) return "";
  if (kept) kept->Store(name, ReadText(compiled));
  return compiled;
}

}  // namespace

const std::vector<const char*>& ScriptCompilerArgs() {
  static const std::vector<const char*> args = {"-resource-dir", KV4_CLANG_RESOURCE_DIR, "-std=c++17", "-O0",
                                                "-gline-tables-only", "-fno-color-diagnostics", "-ferror-limit=0"};
  return args;
}

std::string PrecompiledScriptPrelude(const std::string& prelude, ScriptCodeCache* kept) {
  std::lock_guard<std::mutex> lock(gPreludeLock);
  const std::string key = MemoKey(prelude, kept);
  auto found = gPrecompiled.find(key);
  // A kept header's text is checked at every use: the header does not load without it.
  if (found != gPrecompiled.end() && gFromKeptText.count(key) != 0 && !found->second.empty() &&
      !KeepText(kept->Folder() + "/" + KeptName(prelude, *kept) + ".h", prelude))
    found->second.clear();
  if (found != gPrecompiled.end()) return found->second;
  bool fromKeptText = false;
  std::string compiled = CompilePrelude(prelude, kept, &fromKeptText);
  gPrecompiled[key] = compiled;
  if (fromKeptText) gFromKeptText.insert(key);
  return compiled;
}

void ForgetPrecompiledScriptPrelude(const std::string& prelude, ScriptCodeCache* kept) {
  std::lock_guard<std::mutex> lock(gPreludeLock);
  gPrecompiled.erase(MemoKey(prelude, kept));
  gFromKeptText.erase(MemoKey(prelude, kept));
  if (kept) std::remove(kept->FileOf(KeptName(prelude, *kept)).c_str());
}

void ForgetScriptPreludesOfThisRun() {
  std::lock_guard<std::mutex> lock(gPreludeLock);
  gPrecompiled.clear();
  gFromKeptText.clear();
}
