#include "Scripting/scriptinterpreter.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "Scripting/scriptbrackets.h"
#include "Scripting/scriptcodecache.h"
#include "Scripting/scriptpreludecache.h"
#include "clang/AST/ASTContext.h"
#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclContextInternals.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/RecursiveASTVisitor.h"
#include "clang/Basic/Diagnostic.h"
#include "clang/Basic/SourceManager.h"
#include "clang/Basic/Version.h"
#include "clang/Frontend/CompilerInstance.h"
#include "clang/Interpreter/Interpreter.h"
#include "clang/Sema/Lookup.h"
#include "clang/Sema/Sema.h"
#include "llvm/Bitcode/BitcodeWriter.h"
#include "llvm/DebugInfo/DWARF/DWARFContext.h"
#include "llvm/Demangle/Demangle.h"
#include "llvm/ExecutionEngine/Orc/Core.h"
#include "llvm/ExecutionEngine/Orc/LLJIT.h"
#include "llvm/ExecutionEngine/Orc/ObjectTransformLayer.h"
#include "llvm/IR/Constants.h"
#include "llvm/IR/DebugInfoMetadata.h"
#include "llvm/IR/IRBuilder.h"
#include "llvm/IR/Module.h"
#include "llvm/Object/ELFObjectFile.h"
#include "llvm/Object/ObjectFile.h"
#include "llvm/Support/TargetSelect.h"

#ifndef KV4_CLANG_RESOURCE_DIR
#define KV4_CLANG_RESOURCE_DIR "/usr/lib/llvm-19/lib/clang/19"
#endif

namespace {

// Declarations every interpreter starts with: the sink that evaluation
// wrappers store their typed result into. A value of a type without an
// overload falls to the built-in comma and leaves the sink empty.
const char kAdapterPrelude[] = R"(
namespace __kv4 {
struct Sink { int kind; long long i; double d; const void* p; };
inline Sink& operator,(Sink& s, bool v) { s.kind = 1; s.i = v; return s; }
inline Sink& operator,(Sink& s, char v) { s.kind = 2; s.i = v; return s; }
inline Sink& operator,(Sink& s, signed char v) { s.kind = 3; s.i = v; return s; }
inline Sink& operator,(Sink& s, unsigned char v) { s.kind = 4; s.i = v; return s; }
inline Sink& operator,(Sink& s, short v) { s.kind = 3; s.i = v; return s; }
inline Sink& operator,(Sink& s, unsigned short v) { s.kind = 4; s.i = v; return s; }
inline Sink& operator,(Sink& s, int v) { s.kind = 3; s.i = v; return s; }
inline Sink& operator,(Sink& s, unsigned v) { s.kind = 4; s.i = v; return s; }
inline Sink& operator,(Sink& s, long v) { s.kind = 3; s.i = v; return s; }
inline Sink& operator,(Sink& s, unsigned long v) { s.kind = 4; s.i = (long long)v; return s; }
inline Sink& operator,(Sink& s, long long v) { s.kind = 3; s.i = v; return s; }
inline Sink& operator,(Sink& s, unsigned long long v) { s.kind = 4; s.i = (long long)v; return s; }
inline Sink& operator,(Sink& s, char16_t v) { s.kind = 4; s.i = v; return s; }
inline Sink& operator,(Sink& s, char32_t v) { s.kind = 4; s.i = v; return s; }
inline Sink& operator,(Sink& s, wchar_t v) { s.kind = 3; s.i = v; return s; }
inline Sink& operator,(Sink& s, float v) { s.kind = 5; s.d = v; return s; }
inline Sink& operator,(Sink& s, double v) { s.kind = 6; s.d = v; return s; }
inline Sink& operator,(Sink& s, long double v) { s.kind = 6; s.d = (double)v; return s; }
inline Sink& operator,(Sink& s, const char* v) { s.kind = 7; s.p = v; return s; }
inline Sink& operator,(Sink& s, const void* v) { s.kind = 8; s.p = v; return s; }
inline Sink& operator,(Sink& s, decltype(nullptr)) { s.kind = 8; s.p = nullptr; return s; }
}
)";

// Errors of one input that reach the listener, and the count at which the
// parser is taken to be stuck.
constexpr int kShownErrors = 20;
constexpr int kRunawayErrors = 1000;

struct ParserRunaway {};

struct Sink {
  int kind;
  long long i;
  double d;
  const void* p;
};

struct Source {
  std::string name;
  std::string text;
  std::string display;
  int firstLine = 1;
};

using Dtor = std::pair<void (*)(void*), void*>;

struct LoadedFile {
  std::string name;
  uint64_t firstUnit = 0;
  std::vector<Dtor> dtors;
};

struct Unit {
  uint64_t id = 0;
  bool templates = false;
  clang::TranslationUnitDecl* tu = nullptr;
  // The code of a unit taken from the code cache, added beside the interpreter's own.
  llvm::orc::ResourceTrackerSP cached;
};

// A namespace a loaded file defined: inputs that reopen it and then fail or
// are undone take its name out of the global lookup (see RestoreNamespaces).
struct FileNamespace {
  uint64_t unit = 0;
  clang::NamespaceDecl* decl = nullptr;
};

// One row of a function's line table: the code from this offset on belongs to the line.
struct LineRow {
  uint64_t offset = 0;
  int line = 0;
};

// The objects compiled for one input. Their line tables are read when a
// fault report first needs one.
struct InputObjects {
  std::vector<std::string> objects;
  bool read = false;
  std::map<std::string, std::vector<LineRow>> lines;  // by symbol, by offset from the function's start
};

struct FunctionPlace {
  uint64_t unit = 0;
  std::string name;
  std::string symbol;
  std::string file;
  int line = 0;  // of the function's declaration
  std::shared_ptr<InputObjects> objects;
};

// The value of an Expected, or false (with the error consumed).
template <class T>
bool Take(llvm::Expected<T> expected, T* value) {
  if (!expected) {
    llvm::consumeError(expected.takeError());
    return false;
  }
  *value = std::move(*expected);
  return true;
}

// The line tables of a compiled object, by function symbol. The object is
// relocatable: each address counts from the start of its section.
std::map<std::string, std::vector<LineRow>> FunctionLines(const llvm::MemoryBuffer& buffer) {
  std::map<std::string, std::vector<LineRow>> result;
  std::unique_ptr<llvm::object::ObjectFile> object;
  if (!Take(llvm::object::ObjectFile::createObjectFile(buffer.getMemBufferRef()), &object)) return result;
  struct Row {
    uint64_t section;
    uint64_t address;
    int line;
  };
  std::vector<Row> rows;
  std::unique_ptr<llvm::DWARFContext> dwarf = llvm::DWARFContext::create(*object);
  for (const auto& unit : dwarf->compile_units()) {
    const llvm::DWARFDebugLine::LineTable* table = dwarf->getLineTableForUnit(unit.get());
    if (!table) continue;
    for (const llvm::DWARFDebugLine::Row& row : table->Rows)
      if (!row.EndSequence && row.Line > 0)
        rows.push_back({row.Address.SectionIndex, row.Address.Address, static_cast<int>(row.Line)});
  }
  for (const llvm::object::SymbolRef& symbol : object->symbols()) {
    llvm::object::SymbolRef::Type type;
    llvm::StringRef name;
    llvm::object::section_iterator section = object->section_end();
    uint64_t start = 0;
    if (!Take(symbol.getType(), &type) || type != llvm::object::SymbolRef::ST_Function) continue;
    if (!Take(symbol.getName(), &name) || !Take(symbol.getSection(), &section) || !Take(symbol.getValue(), &start))
      continue;
    if (section == object->section_end() || !llvm::isa<llvm::object::ELFObjectFileBase>(object.get())) continue;
    const uint64_t size = llvm::object::ELFSymbolRef(symbol).getSize();
    std::vector<LineRow>& lines = result[name.str()];
    // A function lies in one section, so its rows come from one sequence of
    // the table, in address order.
    for (const Row& row : rows)
      if (row.section == section->getIndex() && row.address >= start && row.address < start + size)
        lines.push_back({row.address - start, row.line});
  }
  return result;
}

// The line of the code at an offset into the function; its declaration's
// line when the function has no line table.
int LineAt(const FunctionPlace& place, uint64_t offset) {
  int line = place.line;
  if (!place.objects) return line;
  InputObjects& input = *place.objects;
  if (!input.read) {
    for (const std::string& object : input.objects)
      for (auto& entry : FunctionLines(*llvm::MemoryBuffer::getMemBuffer(object, "", false)))
        input.lines[entry.first] = std::move(entry.second);
    input.objects.clear();
    input.read = true;
  }
  auto lines = input.lines.find(place.symbol);
  if (lines == input.lines.end()) return line;
  for (const LineRow& row : lines->second) {
    if (row.offset > offset) break;
    line = row.line;
  }
  return line;
}

std::string Lower(const char* text) {
  std::string s = text ? text : "";
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The names of a scope path ("a::b": "a", "b"), without empty ones.
std::vector<std::string> ScopeParts(const std::string& scope) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos < scope.size()) {
    size_t end = scope.find("::", pos);
    std::string part = scope.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? scope.size() : end + 2;
    if (!part.empty()) parts.push_back(std::move(part));
  }
  return parts;
}

// A file name as a string literal for #line.
std::string Quoted(const std::string& name) {
  std::string q = "\"";
  for (char c : name) {
    if (c == '"' || c == '\\') q += '\\';
    if (c == '\n' || c == '\r') c = ' ';
    q += c;
  }
  q += '"';
  return q;
}

// Takes the names an undone input declared out of the lookups of namespaces
// (and of the extern "C" table) that outlive it, so that they can be declared
// again. The interpreter itself cleans only the global scope.
void Forget(clang::DeclContext* lookup, clang::NamedDecl* d) {
  if (!lookup) return;
  if (clang::StoredDeclsMap* map = lookup->getLookupPtr()) {
    auto it = map->find(d->getDeclName());
    if (it != map->end() && !it->second.isNull()) it->second.remove(d);
  }
}

void ForgetNames(clang::ASTContext& ctx, clang::DeclContext* dc) {
  for (clang::Decl* d : dc->decls()) {
    if (llvm::isa<clang::LinkageSpecDecl>(d) || llvm::isa<clang::NamespaceDecl>(d))
      ForgetNames(ctx, llvm::cast<clang::DeclContext>(d));
    auto* nd = llvm::dyn_cast<clang::NamedDecl>(d);
    if (!nd || !nd->isFirstDecl()) continue;
    clang::DeclContext* owner = dc->getRedeclContext()->getPrimaryContext();
    if (!llvm::isa<clang::TranslationUnitDecl>(owner)) Forget(owner, nd);
    bool externC = false;
    if (auto* fd = llvm::dyn_cast<clang::FunctionDecl>(nd)) externC = fd->isExternC();
    if (auto* vd = llvm::dyn_cast<clang::VarDecl>(nd)) externC = vd->isExternC();
    if (externC) Forget(ctx.getExternCContextDecl(), nd);
  }
}

// Finds template definitions (and explicit specialisations) in an input:
// code that defines them cannot be undone safely.
class TemplateFinder : public clang::RecursiveASTVisitor<TemplateFinder> {
 public:
  bool found = false;
  bool VisitTemplateDecl(clang::TemplateDecl*) {
    found = true;
    return false;
  }
  bool VisitClassTemplateSpecializationDecl(clang::ClassTemplateSpecializationDecl* d) {
    if (d->getSpecializationKind() == clang::TSK_ExplicitSpecialization) found = true;
    return !found;
  }
  bool VisitFunctionDecl(clang::FunctionDecl* d) {
    if (d->getTemplateSpecializationKind() == clang::TSK_ExplicitSpecialization) found = true;
    return !found;
  }
};

// The symbol that stands for the interpreter's __dso_handle in script code.
const char kDsoSymbol[] = "__kv4_dso_handle";

// The interpreter's __dso_handle is hidden, so addressed relative to the code,
// and a later unit's code may lie more than 2 GB from the unit that defined
// it: the module refers to an exported symbol of that address instead, which
// the linker reaches through an entry of the unit's own (the code stays the
// same from run to run, for the code cache).
void PinDsoHandle(llvm::Module& module, uintptr_t address) {
  llvm::GlobalVariable* handle = module.getNamedGlobal("__dso_handle");
  if (address == 0 || handle == nullptr || !handle->isDeclaration()) return;
  auto* pinned = new llvm::GlobalVariable(module, handle->getValueType(), handle->isConstant(),
                                          llvm::GlobalValue::ExternalLinkage, nullptr, kDsoSymbol);
  pinned->setVisibility(llvm::GlobalValue::DefaultVisibility);
  pinned->setDSOLocal(false);
  handle->replaceAllUsesWith(pinned);
  handle->eraseFromParent();
}

// The key of a module's machine code: a digest of its final form (the
// module's own name, which counts inputs, left out) and the target.
std::string CodeKey(llvm::Module& module) {
  const std::string name = module.getModuleIdentifier();
  const std::string source = module.getSourceFileName();
  module.setModuleIdentifier("");
  module.setSourceFileName("");
  // The bitcode lists every metadata kind the context knows, and the code
  // generator adds this one at its first use: known from the start, the key
  // does not depend on whether code was compiled before.
  module.getContext().getMDKindID("heapallocsite");
  llvm::SmallVector<char, 0> bitcode;
  {
    llvm::raw_svector_ostream out(bitcode);
    llvm::WriteBitcodeToFile(module, out);
  }
  module.setModuleIdentifier(name);
  module.setSourceFileName(source);
  const std::string& triple = module.getTargetTriple();
  bitcode.append(triple.begin(), triple.end());
  return ScriptCodeDigest(bitcode.data(), bitcode.size());
}

// The C++ personality routine reached through a function of the unit's own,
// named by the unit: the reference to a personality goes through a weak DW.ref
// entry of its name, which the JIT shares between units, and a unit mapped more
// than 2 GB from the one that held it failed to link.
void LocalPersonality(llvm::Module& module, uint64_t unit) {
  llvm::Function* outside = module.getFunction("__gxx_personality_v0");
  if (outside == nullptr) return;
  llvm::Function* local = llvm::Function::Create(outside->getFunctionType(), llvm::GlobalValue::InternalLinkage,
                                                 "__kv4_personality_" + std::to_string(unit), module);
  llvm::IRBuilder<> build(llvm::BasicBlock::Create(module.getContext(), "entry", local));
  std::vector<llvm::Value*> args;
  for (llvm::Argument& arg : local->args()) args.push_back(&arg);
  llvm::CallInst* call = build.CreateCall(outside, args);
  call->setTailCall(true);
  if (local->getReturnType()->isVoidTy())
    build.CreateRetVoid();
  else
    build.CreateRet(call);
  for (llvm::Function& f : module)
    if (f.hasPersonalityFn() && f.getPersonalityFn()->stripPointerCasts() == outside) f.setPersonalityFn(local);
}

// Takes the global constructors out of the module's constructor list and
// gives them names of their own, so that the adapter calls them one by one
// under the guard instead of the JIT calling them deep inside its own code.
std::vector<std::string> TakeConstructors(llvm::Module& module, uint64_t unit) {
  std::vector<std::string> names;
  llvm::GlobalVariable* list = module.getNamedGlobal("llvm.global_ctors");
  if (!list) return names;
  std::vector<std::pair<uint64_t, llvm::Function*>> entries;
  if (list->hasInitializer()) {
    if (auto* array = llvm::dyn_cast<llvm::ConstantArray>(list->getInitializer())) {
      for (const llvm::Use& op : array->operands()) {
        auto* entry = llvm::dyn_cast<llvm::ConstantStruct>(op.get());
        if (!entry || entry->getNumOperands() < 2) continue;
        auto* priority = llvm::dyn_cast<llvm::ConstantInt>(entry->getOperand(0));
        auto* fn = llvm::dyn_cast<llvm::Function>(entry->getOperand(1)->stripPointerCasts());
        if (fn) entries.emplace_back(priority ? priority->getZExtValue() : 65535, fn);
      }
    }
  }
  // By priority; entries of the same priority keep their order.
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return entries[a].first != entries[b].first ? entries[a].first < entries[b].first : a < b;
  });
  std::vector<std::pair<uint64_t, llvm::Function*>> sorted;
  for (size_t i : order) sorted.push_back(entries[i]);
  entries.swap(sorted);
  int k = 0;
  for (auto& entry : entries) {
    llvm::Function* fn = entry.second;
    fn->setLinkage(llvm::GlobalValue::ExternalLinkage);
    fn->setVisibility(llvm::GlobalValue::DefaultVisibility);
    fn->setName("__kv4_init_" + std::to_string(unit) + "_" + std::to_string(k++));
    // The debug name too: it would name the input's module, which counts every input.
    if (llvm::DISubprogram* sp = fn->getSubprogram())
      sp->replaceLinkageName(llvm::MDString::get(module.getContext(), fn->getName()));
    names.push_back(fn->getName().str());
  }
  list->eraseFromParent();
  return names;
}

// Interpreters given up after a failure in the middle of an input: their
// state cannot be trusted to be torn down, so they are kept, never used.
std::vector<std::unique_ptr<clang::Interpreter>>* gAbandoned = nullptr;

std::once_flag gTargetsOnce;
std::mutex gLiveLock;
std::map<uintptr_t, ScriptInterpreter::Impl*> gByDsoHandle;

int KV4ScriptAtExit(void (*fn)(void*), void* object, void* dso);

}  // namespace

std::string ScriptDiagnostic::Format() const {
  std::string text = file;
  if (line > 0) text += ":" + std::to_string(line);
  if (!text.empty()) text += ": ";
  text += severity == Error ? "error: " : severity == Warning ? "warning: " : "note: ";
  text += message;
  return text;
}

double ScriptValue::AsDouble() const {
  switch (kind) {
    case Bool:
    case Char:
    case Int: return static_cast<double>(integer);
    case UnsignedInt: return static_cast<double>(static_cast<unsigned long long>(integer));
    case Float:
    case Double: return real;
    case Text:
    case Pointer: return static_cast<double>(reinterpret_cast<uintptr_t>(pointer));
    default: return 0.0;
  }
}

uint32_t ScriptValue::AsWord() const {
  switch (kind) {
    case Float:
    case Double: {
      float f = static_cast<float>(real);
      uint32_t w;
      std::memcpy(&w, &f, sizeof w);
      return w;
    }
    case Text:
    case Pointer: return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
    default: return static_cast<uint32_t>(static_cast<unsigned long long>(integer));
  }
}

struct ScriptInterpreter::Impl {
  class Consumer : public clang::DiagnosticConsumer {
   public:
    explicit Consumer(Impl* owner) : mOwner(owner) {}
    void HandleDiagnostic(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info) override {
      clang::DiagnosticConsumer::HandleDiagnostic(level, info);
      ScriptDiagnostic d;
      if (level == clang::DiagnosticsEngine::Ignored) return;
      d.severity = level >= clang::DiagnosticsEngine::Error     ? ScriptDiagnostic::Error
                   : level == clang::DiagnosticsEngine::Warning ? ScriptDiagnostic::Warning
                                                                : ScriptDiagnostic::Note;
      llvm::SmallString<256> text;
      info.FormatDiagnostic(text);
      d.message = text.str().str();
      if (info.hasSourceManager() && info.getLocation().isValid()) {
        clang::PresumedLoc p = info.getSourceManager().getPresumedLoc(info.getLocation());
        if (p.isValid()) {
          d.file = p.getFilename();
          d.line = static_cast<int>(p.getLine());
          d.column = static_cast<int>(p.getColumn());
        }
      }
      if (d.severity == ScriptDiagnostic::Error) {
        int n = ++mOwner->errors;
        // A parser that keeps reporting errors is going round in circles:
        // the exception takes it out of the input (see Input).
        if (n > kRunawayErrors) throw ParserRunaway();
        if (n == kShownErrors + 1) {
          d.line = 0;
          d.column = 0;
          d.message = "more errors in this input are not shown";
        }
        if (n > kShownErrors + 1) return;
      } else if (mOwner->errors > kShownErrors) {
        return;  // notes and warnings that belong to errors not shown
      }
      mOwner->Report(d);
    }

   private:
    Impl* mOwner;
  };

  Consumer consumer{this};
  std::unique_ptr<clang::Interpreter> interp;
  // What Open builds with, kept here and not in its frame: a fault in the compiler
  // leaves that frame without running its destructors.
  std::vector<const char*> openArgs;
  std::unique_ptr<clang::IncrementalCompilerBuilder> openBuilder;
  Listener* listener = nullptr;
  std::string prelude;
  std::map<std::string, Source> sources;  // by lower-case name
  std::vector<LoadedFile> files;
  std::vector<Unit> units;
  std::vector<Dtor> globalDtors;  // registered while no file is loaded
  std::map<std::string, ScriptCode> evalCache;
  std::map<uintptr_t, FunctionPlace> functions;
  // The objects compiled during the current input.
  std::shared_ptr<InputObjects> pendingObjects;
  std::vector<FileNamespace> namespaces;
  std::unique_ptr<ScriptCodeCache> codeCache;
  std::unique_ptr<ScriptCodeCache> preludeCache;  // the same folder, counted apart
  // The keys of modules compiled now, by the name of their object, to be stored when it comes.
  std::map<std::string, std::string> pendingStore;
  uint64_t nextUnit = 1;
  uint64_t generation = 1;
  uint64_t nextSymbol = 0;
  uintptr_t dsoHandle = 0;
  int executing = 0;
  int errors = 0;
  int rebuilds = 0;

  ~Impl() { Shutdown(); }

  void Report(const ScriptDiagnostic& d) {
    if (listener) listener->OnDiagnostic(d);
  }

  void ReportError(const std::string& file, const std::string& message) {
    ScriptDiagnostic d;
    d.severity = ScriptDiagnostic::Error;
    d.file = file;
    d.message = message;
    Report(d);
  }

  bool Start(std::string* error) {
    if (access(KV4_CLANG_RESOURCE_DIR "/include/stddef.h", R_OK) != 0) {
      if (error)
        *error = "the compiler's resource folder " KV4_CLANG_RESOURCE_DIR
                 " is missing (Debian package libclang-common-19-dev)";
      return false;
    }
    std::call_once(gTargetsOnce, [] {
      llvm::InitializeNativeTarget();
      llvm::InitializeNativeTargetAsmPrinter();
    });
    // The prelude compiled once per process; its text is parsed when that fails.
    const std::string text = prelude.empty() ? std::string() : "#line 1 \"prelude\"\n" + prelude;
    // Unbalanced brackets would keep the compile waiting for more input.
    ScriptBracketFault fault;
    const bool balanced = !text.empty() && CheckScriptBrackets(text.c_str(), 1, &fault);
    std::string compiled = balanced ? PrecompiledScriptPrelude(text, preludeCache.get()) : std::string();
    if (!compiled.empty() && OpenGuarded(compiled, text)) return true;
    // A kept compiled header that does not load is made again.
    if (!compiled.empty() && preludeCache) {
      ForgetPrecompiledScriptPrelude(text, preludeCache.get());
      compiled = PrecompiledScriptPrelude(text, preludeCache.get());
      if (!compiled.empty() && OpenGuarded(compiled, text)) return true;
    }
    return Open(ScriptCompilerArgs(), std::string(), text, error);
  }

  // Opens with a compiled header under the guard: the compiler faults on one
  // that does not load (a kept one of another build), and what it built is left alone.
  bool OpenGuarded(const std::string& compiled, const std::string& text) {
    bool opened = false;
    const std::vector<const char*>& args = ScriptCompilerArgs();
    auto open = [&] { opened = Open(args, compiled, text, nullptr); };
    ScriptFaultInfo fault;
    if (ScriptGuard::Call(open, &fault)) return opened;
    if (interp) {
      if (!gAbandoned) gAbandoned = new std::vector<std::unique_ptr<clang::Interpreter>>();
      gAbandoned->push_back(std::move(interp));
    }
    DropInterpreter();
    return false;
  }

  // A new interpreter with the prelude from its compiled header, or parsed
  // from its text (with its "#line") when there is none.
  bool Open(const std::vector<const char*>& args, const std::string& compiled, const std::string& text,
            std::string* error) {
    openArgs = args;
    if (!compiled.empty()) {
      openArgs.push_back("-include-pch");
      openArgs.push_back(compiled.c_str());
    }
    openBuilder = std::make_unique<clang::IncrementalCompilerBuilder>();
    openBuilder->SetCompilerArgs(openArgs);
    auto ci = openBuilder->CreateCpp();
    if (!ci) {
      if (error) *error = llvm::toString(ci.takeError());
      return false;
    }
    (*ci)->getDiagnostics().setClient(&consumer, false);
    auto created = clang::Interpreter::create(std::move(*ci));
    if (!created) {
      if (error) *error = llvm::toString(created.takeError());
      return false;
    }
    interp = std::move(*created);
    auto jit = interp->getExecutionEngine();
    if (!jit) {
      if (error) *error = llvm::toString(jit.takeError());
      interp.reset();
      return false;
    }
    // Global destructors of script code are registered with us, not with the
    // C library: code that is unloaded must not be called at exit.
    llvm::orc::SymbolMap symbols;
    symbols[jit->mangleAndIntern("__cxa_atexit")] = {llvm::orc::ExecutorAddr::fromPtr(&KV4ScriptAtExit),
                                                     llvm::JITSymbolFlags::Exported};
    if (auto err = jit->getMainJITDylib().define(llvm::orc::absoluteSymbols(std::move(symbols)))) {
      if (error) *error = llvm::toString(std::move(err));
      interp.reset();
      return false;
    }
    // The line tables of each compiled object, for the lines of fault reports.
    jit->getObjTransformLayer().setTransform(
        [this](std::unique_ptr<llvm::MemoryBuffer> object) -> llvm::Expected<std::unique_ptr<llvm::MemoryBuffer>> {
          if (pendingObjects) pendingObjects->objects.push_back(object->getBuffer().str());
          auto pending = pendingStore.find(object->getBufferIdentifier().str());
          if (pending != pendingStore.end()) {
            if (codeCache) codeCache->Store(pending->second, object->getBuffer().str());
            pendingStore.erase(pending);
          }
          return object;
        });
    errors = 0;
    if (auto err = interp->ParseAndExecute(kAdapterPrelude)) {
      if (error) *error = "adapter prelude: " + llvm::toString(std::move(err));
      interp.reset();
      return false;
    }
    auto dso = interp->getSymbolAddress("__dso_handle");
    if (dso) {
      dsoHandle = dso->getValue();
      {
        std::lock_guard<std::mutex> lock(gLiveLock);
        gByDsoHandle[dsoHandle] = this;
      }
      llvm::orc::SymbolMap pinned;
      pinned[jit->mangleAndIntern(kDsoSymbol)] = {llvm::orc::ExecutorAddr(dsoHandle), llvm::JITSymbolFlags::Exported};
      if (auto err = jit->getMainJITDylib().define(llvm::orc::absoluteSymbols(std::move(pinned)))) {
        if (error) *error = llvm::toString(std::move(err));
        DropInterpreter();
        return false;
      }
    } else {
      llvm::consumeError(dso.takeError());
    }
    if (!text.empty() && compiled.empty()) {
      ScriptBracketFault fault;
      if (!CheckScriptBrackets(text.c_str(), 1, &fault)) {
        if (error) *error = "script prelude:" + std::to_string(fault.line) + ": " + fault.message;
        DropInterpreter();
        return false;
      }
      if (auto err = interp->ParseAndExecute(text)) {
        if (error) *error = "script prelude: " + llvm::toString(std::move(err));
        DropInterpreter();
        return false;
      }
    }
    return true;
  }

  void DropInterpreter() {
    if (dsoHandle) {
      std::lock_guard<std::mutex> lock(gLiveLock);
      gByDsoHandle.erase(dsoHandle);
      dsoHandle = 0;
    }
    // The cached units' trackers belong to the interpreter's JIT: they go first.
    units.clear();
    pendingStore.clear();
    interp.reset();
    files.clear();
    evalCache.clear();
    functions.clear();
    namespaces.clear();
    ++generation;
  }

  // Puts the namespaces of loaded files back into the global lookup. An input
  // that reopened such a namespace and failed, or was undone, takes the name
  // out with it: the interpreter removes every global name the input's last
  // declaration of it belongs to.
  void RestoreNamespaces() {
    if (!interp || namespaces.empty()) return;
    clang::TranslationUnitDecl* tu = interp->getASTContext().getTranslationUnitDecl();
    clang::DeclContext* lookup = tu->getPrimaryContext();
    for (const FileNamespace& ns : namespaces) {
      bool found = false;
      for (clang::NamedDecl* d : lookup->lookup(ns.decl->getDeclName()))
        if (llvm::isa<clang::NamespaceDecl>(d)) found = true;
      if (!found) lookup->makeDeclVisibleInContext(ns.decl);
    }
  }

  void RunDtors(std::vector<Dtor>& dtors, const std::string& file) {
    while (!dtors.empty()) {
      Dtor d = dtors.back();
      dtors.pop_back();
      ScriptFaultInfo fault;
      auto call = [&] { d.first(d.second); };
      ++executing;
      bool ok = ScriptGuard::Call(call, &fault);
      --executing;
      if (!ok) ReportError(file, "fault in a global destructor: " + Describe(fault));
    }
  }

  // The global destructors of the first count loaded files (the last first),
  // then those registered while no file was loaded.
  void RunDtorsOfFirst(size_t count) {
    for (size_t i = std::min(count, files.size()); i-- > 0;) RunDtors(files[i].dtors, DisplayOf(files[i].name));
    RunDtors(globalDtors, "");
  }

  void Shutdown() {
    if (!interp) return;
    RunDtorsOfFirst(files.size());
    DropInterpreter();
  }

  std::string DisplayOf(const std::string& name) const {
    auto it = sources.find(Lower(name.c_str()));
    return it == sources.end() ? name : it->second.display;
  }

  std::string Describe(const ScriptFaultInfo& fault) const {
    std::string text = ScriptGuard::Describe(fault);
    std::string where = DescribeAddress(fault.instruction);
    if (!where.empty()) text += " in " + where;
    return text;
  }

  std::string DescribeAddress(const void* instruction) const {
    if (!instruction || functions.empty()) return "";
    uintptr_t pc = reinterpret_cast<uintptr_t>(instruction);
    Dl_info dl;
    if (dladdr(instruction, &dl) != 0 && dl.dli_fname) return "";  // host or library code
    auto it = functions.upper_bound(pc);
    if (it == functions.begin()) return "";
    --it;
    if (pc - it->first > 1024 * 1024) return "";
    std::string text = it->second.name;
    if (!it->second.file.empty()) {
      text += " (" + it->second.file;
      const int line = LineAt(it->second, pc - it->first);
      if (line > 0) text += ":" + std::to_string(line);
      text += ")";
    }
    return text;
  }

  // Everything after a parsed input's module: the symbols it needs that exist
  // nowhere, as demangled names.
  std::vector<std::string> MissingSymbols(llvm::Module& module) {
    std::vector<std::string> missing;
    auto check = [&](const llvm::GlobalValue& g) {
      if (!g.isDeclaration() || g.hasExternalWeakLinkage()) return;
      llvm::StringRef name = g.getName();
      if (name.starts_with("llvm.")) return;
      std::string n = name.str();
      if (dlsym(RTLD_DEFAULT, n.c_str())) return;
      auto addr = interp->getSymbolAddress(name);
      if (addr) return;
      llvm::consumeError(addr.takeError());
      missing.push_back(llvm::demangle(n));
    };
    for (const llvm::Function& f : module.functions())
      if (!f.isIntrinsic()) check(f);
    for (const llvm::GlobalVariable& g : module.globals()) check(g);
    return missing;
  }

  struct Pending {
    std::string name;
    std::string file;
    int line;
  };

  // Parses text as one input, checks its symbols and runs it. The unit is
  // recorded when this succeeds.
  bool Input(const std::string& text, const std::string& display, bool isFile, uint64_t* unitOut) {
    if (!Accepts(text, display)) return false;
    clang::PartialTranslationUnit* ptu = Parse(text, display, isFile);
    if (!ptu) return false;
    if (ptu->TheModule && !SymbolsDefined(*ptu, display)) return false;
    Unit unit{nextUnit++, DefinesTemplates(ptu->TUPart), ptu->TUPart, nullptr};
    std::vector<std::string> inits;
    std::vector<Pending> defined;
    if (ptu->TheModule) {
      PinDsoHandle(*ptu->TheModule, dsoHandle);
      LocalPersonality(*ptu->TheModule, unit.id);
      inits = TakeConstructors(*ptu->TheModule, unit.id);
      defined = DefinedFunctions(*ptu->TheModule);
    }
    std::string key;
    std::string cached;
    if (codeCache && ptu->TheModule) key = CodeKey(*ptu->TheModule);
    const bool hit = !key.empty() && codeCache->Find(key, &cached);
    units.push_back(unit);
    if (isFile) RecordFile(ptu->TUPart, unit.id);
    pendingObjects = std::make_shared<InputObjects>();
    if (!key.empty() && !hit) pendingStore[ptu->TheModule->getModuleIdentifier() + "-jitted-objectbuffer"] = key;
    const bool executed = hit ? ExecuteCached(cached, display) : Execute(*ptu, display);
    if (executed) RecordFunctions(unit.id, defined);
    pendingObjects.reset();
    if (!executed || !RunConstructors(inits, display)) return false;
    if (unitOut) *unitOut = unit.id;
    return true;
  }

  // Whether the interpreter can take the text now: it runs, no global
  // constructors are running, and the text's brackets match (the parser
  // would not come back from an open one).
  bool Accepts(const std::string& text, const std::string& display) {
    if (!interp) {
      ReportError(display, "the interpreter is not running");
      return false;
    }
    if (executing) {
      ReportError(display, "the interpreter cannot take new input while global constructors run");
      return false;
    }
    if (text.find('\0') != std::string::npos) {
      ReportError(display, "the script holds a zero byte");
      return false;
    }
    ScriptBracketFault fault;
    if (!CheckScriptBrackets(text.c_str(), 1, &fault)) {
      ScriptDiagnostic d;
      d.file = display;
      d.line = fault.line > 0 ? fault.line : 0;  // 0: a bracket of a wrapper around the script
      d.message = fault.message;
      Report(d);
      return false;
    }
    return true;
  }

  // The parsed input, or null with its errors reported. A parser that
  // faulted or was stuck cannot be trusted: a new interpreter is started with
  // the files that were loaded before this input.
  clang::PartialTranslationUnit* Parse(const std::string& text, const std::string& display, bool isFile) {
    errors = 0;
    clang::PartialTranslationUnit* parsedUnit = nullptr;
    llvm::Error parseError = llvm::Error::success();
    auto parse = [&] {
      auto parsed = interp->Parse(text);
      if (parsed)
        parsedUnit = &*parsed;
      else
        parseError = parsed.takeError();
    };
    ScriptFaultInfo parseFault;
    if (!ScriptGuard::Call(parse, &parseFault)) {
      llvm::consumeError(std::move(parseError));
      ReportError(display, std::string("the interpreter failed on this input (") +
                               (parseFault.fault == ScriptFault::Exception ? "it does not finish parsing"
                                                                           : ScriptGuard::Describe(parseFault).c_str()) +
                               "); it is restarted");
      if (isFile) files.pop_back();
      Recover();
      return nullptr;
    }
    if (!parsedUnit) {
      llvm::consumeError(std::move(parseError));
      RestoreNamespaces();
      if (errors == 0) ReportError(display, "the script could not be parsed");
    }
    return parsedUnit;
  }

  // False, with the input undone, when it uses symbols that exist nowhere.
  bool SymbolsDefined(clang::PartialTranslationUnit& ptu, const std::string& display) {
    std::vector<std::string> missing = MissingSymbols(*ptu.TheModule);
    if (missing.empty()) return true;
    for (const std::string& m : missing) ReportError(display, "undefined symbol: " + m);
    if (ptu.TUPart) ForgetNames(interp->getASTContext(), ptu.TUPart);
    if (auto err = interp->Undo(1)) llvm::consumeError(std::move(err));
    RestoreNamespaces();
    return false;
  }

  static bool DefinesTemplates(clang::TranslationUnitDecl* tu) {
    if (!tu) return false;
    TemplateFinder finder;
    finder.TraverseDecl(tu);
    return finder.found;
  }

  static std::vector<Pending> DefinedFunctions(llvm::Module& module) {
    std::vector<Pending> defined;
    for (const llvm::Function& f : module.functions()) {
      if (f.isDeclaration()) continue;
      Pending p{f.getName().str(), "", 0};
      if (const llvm::DISubprogram* sp = f.getSubprogram()) {
        p.file = sp->getFilename().str();
        p.line = static_cast<int>(sp->getLine());
      }
      defined.push_back(std::move(p));
    }
    return defined;
  }

  // The loading file's first unit and the namespaces it opens.
  void RecordFile(clang::TranslationUnitDecl* tu, uint64_t unit) {
    files.back().firstUnit = unit;
    if (!tu) return;
    for (clang::Decl* d : tu->decls()) {
      auto* ns = llvm::dyn_cast<clang::NamespaceDecl>(d);
      if (ns && ns->isFirstDecl() && !ns->isAnonymousNamespace()) namespaces.push_back({unit, ns});
    }
  }

  bool Execute(clang::PartialTranslationUnit& ptu, const std::string& display) {
    ScriptFaultInfo fault;
    llvm::Error execError = llvm::Error::success();
    auto run = [&] { execError = interp->Execute(ptu); };
    if (!ScriptGuard::Call(run, &fault)) {
      llvm::consumeError(std::move(execError));
      ReportError(display, "the interpreter failed to load the code: " + ScriptGuard::Describe(fault));
      return false;
    }
    if (execError) {
      ReportError(display, llvm::toString(std::move(execError)));
      return false;
    }
    return true;
  }

  // Adds machine code from the cache in place of the last unit's module.
  bool ExecuteCached(const std::string& code, const std::string& display) {
    auto jit = interp->getExecutionEngine();
    if (!jit) {
      ReportError(display, llvm::toString(jit.takeError()));
      return false;
    }
    llvm::orc::ResourceTrackerSP tracker = jit->getMainJITDylib().createResourceTracker();
    auto object = llvm::MemoryBuffer::getMemBufferCopy(code, "kv4-cached-unit-" + std::to_string(units.back().id));
    if (auto err = jit->addObjectFile(tracker, std::move(object))) {
      ReportError(display, "the kept code did not load: " + llvm::toString(std::move(err)));
      return false;
    }
    units.back().cached = tracker;
    return true;
  }

  // Addresses and line tables of the new functions, for fault reports.
  void RecordFunctions(uint64_t unit, const std::vector<Pending>& defined) {
    for (const Pending& p : defined) {
      auto addr = interp->getSymbolAddress(p.name);
      if (!addr) {
        llvm::consumeError(addr.takeError());
        continue;
      }
      FunctionPlace place{unit, llvm::demangle(p.name), p.name, p.file, p.line, pendingObjects};
      functions[addr->getValue()] = std::move(place);
    }
  }

  // The input's global constructors, one by one under the guard.
  bool RunConstructors(const std::vector<std::string>& inits, const std::string& display) {
    for (const std::string& name : inits) {
      auto addr = interp->getSymbolAddress(name);
      if (!addr) {
        ReportError(display, llvm::toString(addr.takeError()));
        return false;
      }
      auto init = addr->toPtr<void (*)()>();
      auto call = [&] { init(); };
      ScriptFaultInfo fault;
      ++executing;
      bool ok = ScriptGuard::Call(call, &fault);
      --executing;
      if (!ok) {
        ReportError(display, "fault while loading: " + Describe(fault));
        return false;
      }
    }
    return true;
  }

  // Undoes every unit from the first with an id of at least firstUnit.
  void UndoFrom(uint64_t firstUnit) {
    size_t keep = units.size();
    while (keep > 0 && units[keep - 1].id >= firstUnit) --keep;
    unsigned count = static_cast<unsigned>(units.size() - keep);
    if (count > 0) {
      for (size_t i = keep; i < units.size(); ++i) {
        if (units[i].tu) ForgetNames(interp->getASTContext(), units[i].tu);
        if (units[i].cached) {
          if (auto err = units[i].cached->remove()) llvm::consumeError(std::move(err));
          units[i].cached = nullptr;
        }
      }
      if (auto err = interp->Undo(count)) llvm::consumeError(std::move(err));
      units.resize(keep);
    }
    for (auto it = functions.begin(); it != functions.end();)
      it = it->second.unit >= firstUnit ? functions.erase(it) : std::next(it);
    for (auto it = evalCache.begin(); it != evalCache.end();)
      it = it->second.unit >= firstUnit ? evalCache.erase(it) : std::next(it);
    namespaces.erase(std::remove_if(namespaces.begin(), namespaces.end(),
                                    [&](const FileNamespace& ns) { return ns.unit >= firstUnit; }),
                     namespaces.end());
    RestoreNamespaces();
    ++generation;
  }

  bool LoadFile(const char* name) {
    auto it = sources.find(Lower(name));
    if (it == sources.end()) {
      ReportError(name ? name : "", "no such script source");
      return false;
    }
    const Source& src = it->second;
    std::string text = "#line " + std::to_string(src.firstLine) + " " + Quoted(src.display) + "\n" + src.text;
    LoadedFile file;
    file.name = src.name;
    files.push_back(std::move(file));
    size_t index = files.size() - 1;
    uint64_t unit = 0;
    if (!Input(text, src.display, true, &unit)) {
      // Destroy what its constructors built, then discard its code.
      if (index < files.size()) {
        RunDtors(files[index].dtors, src.display);
        uint64_t first = files[index].firstUnit;
        files.resize(index);
        if (first) UndoFrom(first);
      }
      return false;
    }
    return true;
  }

  int FindFile(const char* name) const {
    std::string key = Lower(name);
    for (size_t i = 0; i < files.size(); ++i)
      if (Lower(files[i].name.c_str()) == key) return static_cast<int>(i);
    return -1;
  }

  bool UnloadFile(const char* name) {
    int index = FindFile(name);
    if (index < 0 || !interp) return false;
    if (executing) {
      ReportError(DisplayOf(name), "cannot unload while global constructors run");
      return false;
    }
    for (size_t i = files.size(); i-- > static_cast<size_t>(index);) RunDtors(files[i].dtors, DisplayOf(files[i].name));
    uint64_t first = files[index].firstUnit;
    bool templates = false;
    for (const Unit& u : units)
      if (u.id >= first && u.templates) templates = true;
    if (!templates) {
      files.resize(index);
      UndoFrom(first);
      return true;
    }
    Rebuild(static_cast<size_t>(index));
    return true;
  }

  // Leaves an interpreter that failed in the middle of an input alone (its
  // memory is lost) and starts a new one with every loaded file.
  void Recover() {
    RunDtorsOfFirst(files.size());
    if (!gAbandoned) gAbandoned = new std::vector<std::unique_ptr<clang::Interpreter>>();
    gAbandoned->push_back(std::move(interp));
    Rebuild(files.size());
  }

  // Starts a new interpreter and loads the first keep files again.
  void Rebuild(size_t keep) {
    std::vector<std::string> names;
    for (size_t i = 0; i < keep && i < files.size(); ++i) names.push_back(files[i].name);
    RunDtorsOfFirst(keep);
    DropInterpreter();
    ++rebuilds;
    std::string error;
    if (Start(&error)) {
      for (const std::string& n : names) {
        if (listener) listener->OnReloadFile(n.c_str(), true);
        LoadFile(n.c_str());
        if (listener) listener->OnReloadFile(n.c_str(), false);
      }
    } else {
      ReportError("", "could not restart the interpreter: " + error);
    }
    if (listener) listener->OnRebuilt(names);
  }

  // The identifier of a name that some parsed code used, or null: a look-up
  // never adds one to the table (the table's memory belongs to the compiler's
  // own allocations, not to this file's).
  clang::IdentifierInfo* KnownIdentifier(const std::string& name) const {
    clang::IdentifierTable& table = interp->getASTContext().Idents;
    auto it = table.find(name);
    return it != table.end() ? it->getValue() : nullptr;
  }

  clang::DeclContext* FindScope(const char* scope) const {
    clang::ASTContext& ctx = interp->getASTContext();
    clang::DeclContext* dc = ctx.getTranslationUnitDecl();
    for (const std::string& part : ScopeParts(scope ? scope : "")) {
      clang::DeclContext* next = nullptr;
      clang::IdentifierInfo* id = KnownIdentifier(part);
      if (id == nullptr) return nullptr;
      for (clang::NamedDecl* d : dc->lookup(id)) {
        if (auto* ns = llvm::dyn_cast<clang::NamespaceDecl>(d)) {
          next = ns;
          break;
        }
        if (auto* rd = llvm::dyn_cast<clang::CXXRecordDecl>(d)) {
          if (rd->getDefinition()) {
            next = rd->getDefinition();
            break;
          }
        }
      }
      if (!next) return nullptr;
      dc = next;
    }
    return dc;
  }

  void FillInfo(const clang::FunctionDecl* fd, ScriptFunctionInfo* info) const {
    if (!info) return;
    *info = ScriptFunctionInfo();
    info->returnsVoid = fd->getReturnType()->isVoidType();
    info->parameters = static_cast<int>(fd->getNumParams());
    clang::PrintingPolicy policy(interp->getASTContext().getLangOpts());
    policy.SuppressTagKeyword = true;
    auto spell = [&](clang::QualType t) {
      std::string text = t.getCanonicalType().getAsString(policy);
      text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
      return text;
    };
    info->signature = spell(fd->getReturnType()) + "(";
    for (unsigned i = 0; i < fd->getNumParams(); ++i)
      info->signature += (i ? "," : "") + spell(fd->getParamDecl(i)->getType());
    info->signature += ")";
    if (auto* md = llvm::dyn_cast<clang::CXXMethodDecl>(fd)) {
      info->isVirtual = md->isVirtual();
      info->isStatic = md->isStatic();
      info->isConst = md->isConst();
    }
    clang::PresumedLoc p = interp->getASTContext().getSourceManager().getPresumedLoc(fd->getLocation());
    if (p.isValid()) {
      info->file = p.getFilename();
      info->line = static_cast<int>(p.getLine());
    }
  }

  bool FindFunction(const char* scope, const char* name, ScriptFunctionInfo* info) const {
    if (!interp || !name || !*name) return false;
    clang::DeclContext* dc = FindScope(scope);
    if (!dc) return false;
    clang::IdentifierInfo* id = KnownIdentifier(name);
    if (id == nullptr) return false;
    for (clang::NamedDecl* d : dc->lookup(id)) {
      if (auto* fd = llvm::dyn_cast<clang::FunctionDecl>(d)) {
        FillInfo(fd, info);
        return true;
      }
      if (auto* ft = llvm::dyn_cast<clang::FunctionTemplateDecl>(d)) {
        FillInfo(ft->getTemplatedDecl(), info);
        return true;
      }
    }
    return false;
  }

  bool FindMethod(const char* className, const char* method, ScriptFunctionInfo* info) const {
    if (!interp || !method || !*method) return false;
    auto* rd = llvm::dyn_cast_or_null<clang::CXXRecordDecl>(FindScope(className));
    if (!rd || !className || !*className) return false;
    clang::Sema& sema = interp->getCompilerInstance()->getSema();
    clang::IdentifierInfo* id = KnownIdentifier(method);
    if (id == nullptr) return false;
    clang::LookupResult r(sema, clang::DeclarationName(id), clang::SourceLocation(), clang::Sema::LookupMemberName);
    sema.LookupQualifiedName(r, rd);
    for (clang::NamedDecl* d : r) {
      d = d->getUnderlyingDecl();
      if (auto* md = llvm::dyn_cast<clang::CXXMethodDecl>(d)) {
        FillInfo(md, info);
        if (info) info->inherited = md->getParent()->getCanonicalDecl() != rd->getCanonicalDecl();
        return true;
      }
      if (auto* ft = llvm::dyn_cast<clang::FunctionTemplateDecl>(d)) {
        FillInfo(ft->getTemplatedDecl(), info);
        return true;
      }
    }
    return false;
  }

  static uint64_t Id(const Unit& unit) { return unit.id; }
  static uint64_t Id(uint64_t id) { return id; }

  bool IsLive(uint64_t unit) const {
    return std::binary_search(units.begin(), units.end(), unit,
                              [](const auto& a, const auto& b) { return Id(a) < Id(b); });
  }

  ScriptCode Compile(const std::string& code, const std::string& symbol, const std::string& display) {
    ScriptCode result;
    uint64_t unit = 0;
    if (!Input(code, display, false, &unit)) return result;
    auto addr = interp->getSymbolAddress(symbol);
    if (!addr) {
      ReportError(display, llvm::toString(addr.takeError()));
      return result;
    }
    result.address = addr->toPtr<void*>();
    result.unit = unit;
    return result;
  }
};

namespace {

int KV4ScriptAtExit(void (*fn)(void*), void* object, void* dso) {
  ScriptInterpreter::Impl* impl = nullptr;
  {
    std::lock_guard<std::mutex> lock(gLiveLock);
    auto it = gByDsoHandle.find(reinterpret_cast<uintptr_t>(dso));
    if (it != gByDsoHandle.end()) impl = it->second;
  }
  if (!impl) return 0;  // nothing to run it: better never than into freed code
  // The latest file holds the registration: unloading any file at or before
  // it also unloads it, so the destructor runs before its code goes.
  if (!impl->files.empty())
    impl->files.back().dtors.emplace_back(fn, object);
  else
    impl->globalDtors.emplace_back(fn, object);
  return 0;
}

}  // namespace

ScriptInterpreter::ScriptInterpreter() : mImpl(std::make_unique<Impl>()) {}

ScriptInterpreter::~ScriptInterpreter() = default;

bool ScriptInterpreter::Start(const char* prelude, std::string* error) {
  if (mImpl->interp) {
    if (error) *error = "already started";
    return false;
  }
  mImpl->prelude = prelude ? prelude : "";
  return mImpl->Start(error);
}

void ScriptInterpreter::Shutdown() { mImpl->Shutdown(); }

bool ScriptInterpreter::IsStarted() const { return mImpl->interp != nullptr; }

void ScriptInterpreter::SetCodeCache(const char* folder, const char* version) {
  if (folder == nullptr || *folder == 0) {
    mImpl->codeCache.reset();
    mImpl->preludeCache.reset();
    return;
  }
  Impl* impl = mImpl.get();
  auto report = [impl](const std::string& line) {
    if (impl->listener) impl->listener->OnCodeCacheProblem(line);
  };
  const std::string kept = version != nullptr ? version : CodeCacheVersion();
  mImpl->codeCache = std::make_unique<ScriptCodeCache>(folder, kept, report);
  mImpl->preludeCache = std::make_unique<ScriptCodeCache>(folder, kept, report);
}

ScriptCodeCache::Counts ScriptInterpreter::PreludeCacheCounts() const {
  return mImpl->preludeCache ? mImpl->preludeCache->GetCounts() : ScriptCodeCache::Counts();
}

ScriptCodeCache::Counts ScriptInterpreter::CodeCacheCounts() const {
  return mImpl->codeCache ? mImpl->codeCache->GetCounts() : ScriptCodeCache::Counts();
}

std::string ScriptInterpreter::CodeCacheVersion() {
  return clang::getClangFullVersion() + ", LLVM " + LLVM_VERSION_STRING + ", cache 1";
}

void ScriptInterpreter::SetListener(Listener* listener) { mImpl->listener = listener; }

void ScriptInterpreter::RegisterSource(const char* name, const char* text, size_t size, const char* displayName,
                                       int firstLine) {
  Source src;
  src.name = name ? name : "";
  src.text.assign(text ? text : "", text ? size : 0);
  src.display = displayName && *displayName ? displayName : src.name;
  src.firstLine = firstLine;
  mImpl->sources[Lower(name)] = std::move(src);
}

bool ScriptInterpreter::RemoveSource(const char* name) { return mImpl->sources.erase(Lower(name)) > 0; }

bool ScriptInterpreter::HasSource(const char* name) const { return mImpl->sources.count(Lower(name)) > 0; }

bool ScriptInterpreter::LoadFile(const char* name) {
  if (!mImpl->interp) {
    mImpl->ReportError(name ? name : "", "the interpreter is not running");
    return false;
  }
  if (mImpl->FindFile(name) >= 0) return true;
  return mImpl->LoadFile(name);
}

bool ScriptInterpreter::UnloadFile(const char* name) { return mImpl->UnloadFile(name); }

bool ScriptInterpreter::IsLoaded(const char* name) const { return mImpl->FindFile(name) >= 0; }

int ScriptInterpreter::LoadedFileCount() const { return static_cast<int>(mImpl->files.size()); }

int ScriptInterpreter::RebuildCount() const { return mImpl->rebuilds; }

bool ScriptInterpreter::FindFunction(const char* scope, const char* name, ScriptFunctionInfo* info) const {
  return mImpl->FindFunction(scope, name, info);
}

bool ScriptInterpreter::FindMethod(const char* className, const char* method, ScriptFunctionInfo* info) const {
  return mImpl->FindMethod(className, method, info);
}

ScriptCode ScriptInterpreter::Compile(const char* code, const char* symbol, const char* displayName) {
  return mImpl->Compile(code ? code : "", symbol ? symbol : "", displayName ? displayName : "");
}

std::string ScriptInterpreter::UniqueSymbol(const char* stem) {
  return std::string("__kv4_") + (stem ? stem : "f") + "_" + std::to_string(++mImpl->nextSymbol);
}

std::string ScriptInterpreter::OpenScope(const std::string& scope, int* depth) {
  std::string text;
  for (const std::string& part : ScopeParts(scope)) {
    text += "namespace " + part + " { ";
    ++*depth;
  }
  return text;
}

bool ScriptInterpreter::IsLive(const ScriptCode& code) const { return code.address && mImpl->IsLive(code.unit); }

uint64_t ScriptInterpreter::Generation() const { return mImpl->generation; }

bool ScriptInterpreter::Evaluate(const char* scope, const char* expression, ScriptValue* result,
                                 ScriptFaultInfo* fault) {
  if (result) *result = ScriptValue();
  if (fault) *fault = ScriptFaultInfo();
  std::string expr = expression ? expression : "";
  // A trailing semicolon (call texts end with one) is not part of the expression.
  while (!expr.empty() && (std::isspace(static_cast<unsigned char>(expr.back())) || expr.back() == ';'))
    expr.pop_back();
  size_t start = 0;
  while (start < expr.size() && std::isspace(static_cast<unsigned char>(expr[start]))) ++start;
  expr.erase(0, start);
  if (expr.empty()) {
    mImpl->ReportError("eval", "empty expression");
    return false;
  }
  // On its own, so that no bracket of the text closes one of the wrapper's.
  ScriptBracketFault brackets;
  if (!CheckScriptBrackets(expr.c_str(), 1, &brackets)) {
    ScriptDiagnostic d;
    d.file = "eval";
    d.line = brackets.line;
    d.message = brackets.message;
    mImpl->Report(d);
    return false;
  }
  std::string s = scope ? scope : "";
  std::string key = s + "\n" + expr;
  auto it = mImpl->evalCache.find(key);
  ScriptCode code;
  if (it != mImpl->evalCache.end()) {
    code = it->second;
  } else {
    std::string symbol = UniqueSymbol("eval");
    // Inside each namespace of the scope, so that its names are found unqualified.
    // A void expression falls to the built-in comma, whose unused left side
    // is no fault of the expression's: that warning stays out.
    int depth = 0;
    std::string text = "#pragma clang diagnostic push\n#pragma clang diagnostic ignored \"-Wunused-value\"\n";
    text += OpenScope(s, &depth);
    text += "extern \"C\" void " + symbol + "(::__kv4::Sink* __kv4_sink) { (*__kv4_sink , (\n#line 1 \"eval\"\n" +
            expr + "\n)); }\n";
    if (!s.empty()) text += std::string(static_cast<size_t>(depth), '}') + "\n";
    text += "#pragma clang diagnostic pop\n";
    code = mImpl->Compile(text, symbol, "eval");
    if (!code) return false;
    mImpl->evalCache[key] = code;
  }
  Sink sink{0, 0, 0.0, nullptr};
  auto fn = reinterpret_cast<void (*)(Sink*)>(code.address);
  auto call = [&] { fn(&sink); };
  ScriptFaultInfo info;
  if (!ScriptGuard::Call(call, &info)) {
    if (fault) *fault = info;
    mImpl->ReportError("eval", "fault while evaluating \"" + expr + "\": " + mImpl->Describe(info));
    return false;
  }
  if (result) {
    static const ScriptValue::Kind kinds[] = {ScriptValue::Void,  ScriptValue::Bool,        ScriptValue::Char,
                                              ScriptValue::Int,   ScriptValue::UnsignedInt, ScriptValue::Float,
                                              ScriptValue::Double, ScriptValue::Text,       ScriptValue::Pointer};
    result->kind = sink.kind >= 0 && sink.kind <= 8 ? kinds[sink.kind] : ScriptValue::Other;
    result->integer = sink.i;
    result->real = sink.d;
    result->pointer = sink.p;
  }
  return true;
}

int ScriptInterpreter::EvaluationCacheSize() const { return static_cast<int>(mImpl->evalCache.size()); }

std::string ScriptInterpreter::DescribeAddress(const void* instruction) const {
  return mImpl->DescribeAddress(instruction);
}

std::string ScriptInterpreter::DescribeFault(const ScriptFaultInfo& fault) const { return mImpl->Describe(fault); }

bool ScriptInterpreter::Busy() const { return mImpl->executing > 0; }

const char* ScriptInterpreter::ResourceDir() { return KV4_CLANG_RESOURCE_DIR; }
