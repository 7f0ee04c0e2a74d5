#include "Scripting/scriptpreludecache.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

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
// Prelude text -> its compiled header; empty: it could not be made.
std::map<std::string, std::string> gPrecompiled;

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

std::string CompilePrelude(const std::string& prelude) {
  const std::string& folder = gPreludeFolder.Path();
  if (folder.empty()) return "";
  const std::string stem = folder + "/prelude" + std::to_string(gPrecompiled.size());
  const std::string header = stem + ".h";
  const std::string compiled = stem + ".pch";
  gPreludeFolder.Keep(header);
  gPreludeFolder.Keep(compiled);
  if (!WriteText(header, prelude)) return "";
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
  return made && !definitions ? compiled : "";
}

}  // namespace

const std::vector<const char*>& ScriptCompilerArgs() {
  static const std::vector<const char*> args = {"-resource-dir", KV4_CLANG_RESOURCE_DIR, "-std=c++17", "-O0",
                                                "-gline-tables-only", "-fno-color-diagnostics", "-ferror-limit=0"};
  return args;
}

std::string PrecompiledScriptPrelude(const std::string& prelude) {
  std::lock_guard<std::mutex> lock(gPreludeLock);
  auto found = gPrecompiled.find(prelude);
  if (found != gPrecompiled.end()) return found->second;
  std::string compiled = CompilePrelude(prelude);
  gPrecompiled[prelude] = compiled;
  return compiled;
}
