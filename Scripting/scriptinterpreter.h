#pragma once
// Our adapter over clang's incremental C++ interpreter. It is the only code
// that includes clang headers; the rest of the script runtime calls this class.
//
// An interpreter starts with a prelude (the script API declarations) that is
// never undone. Script files are registered as in-memory sources and loaded
// one after another; unloading a file also unloads every file loaded after it.
// Every call into script code (global constructors and destructors,
// evaluations) runs under ScriptGuard. Use it from one thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Scripting/scriptcodecache.h"
#include "Scripting/scriptguard.h"

struct ScriptDiagnostic {
  enum Severity { Note, Warning, Error };
  Severity severity = Error;
  std::string file;  // the script's file as its source names it
  int line = 0;      // 0 when the message has no place
  int column = 0;
  std::string message;

  // "file:line: error: message"
  std::string Format() const;
};

// The typed result of an evaluation.
struct ScriptValue {
  enum Kind { Void, Bool, Char, Int, UnsignedInt, Float, Double, Text, Pointer, Other };
  Kind kind = Void;
  long long integer = 0;      // Bool, Char, Int, UnsignedInt (as its bits)
  double real = 0.0;          // Float, Double
  const void* pointer = nullptr;  // Text, Pointer

  // The value as a double: integers converted, addresses as numbers, 0 for no value.
  double AsDouble() const;
  // One 32-bit word: the bits of the value narrowed to float for Float and
  // Double, otherwise the low 32 bits of the integer or the address.
  uint32_t AsWord() const;
};

// A function compiled into the interpreter; valid while its input is loaded.
struct ScriptCode {
  void* address = nullptr;
  uint64_t unit = 0;
  explicit operator bool() const { return address != nullptr; }
};

struct ScriptFunctionInfo {
  bool returnsVoid = false;
  int parameters = 0;
  // Of a method: virtual, static, const, declared in a base class.
  bool isVirtual = false;
  bool isStatic = false;
  bool isConst = false;
  bool inherited = false;
  // Result and parameter types without spaces, e.g. "int(float,constchar*)".
  std::string signature;
  std::string file;
  int line = 0;
};

class ScriptInterpreter {
 public:
  class Listener {
   public:
    virtual ~Listener() = default;
    // Every message of the compiler, and the adapter's own load and fault errors.
    virtual void OnDiagnostic(const ScriptDiagnostic& diagnostic) = 0;
    // Called before and after each file that a rebuild loads again (see UnloadFile).
    virtual void OnReloadFile(const char* name, bool before) {
      (void)name;
      (void)before;
    }
    // Called at the end of a rebuild with the files that were loaded before
    // it. Each has been loaded afresh (or is gone, when that failed): its
    // global state is that of a new load, whatever it was before.
    virtual void OnRebuilt(const std::vector<std::string>& files) { (void)files; }
    // A file of the code cache that was damaged or could not be written.
    virtual void OnCodeCacheProblem(const std::string& line) { (void)line; }
  };

  ScriptInterpreter();
  ~ScriptInterpreter();
  ScriptInterpreter(const ScriptInterpreter&) = delete;
  ScriptInterpreter& operator=(const ScriptInterpreter&) = delete;

  // Creates the interpreter (C++17, -O0, explicit resource directory) and parses
  // the prelude. False with a text in error when that fails.
  bool Start(const char* prelude, std::string* error);
  // Runs the global destructors of every loaded file (the last first) and drops
  // the interpreter. Registered sources stay.
  void Shutdown();
  bool IsStarted() const;
  void SetListener(Listener* listener);

  // Keeps the machine code of every input in the folder between runs, keyed by
  // the input's compiled form (its text with every include and what it refers
  // to) and the compiler's version; an input whose code is there is not
  // compiled again. Set before Start; an empty folder keeps nothing. The
  // version is the compiler's own unless given.
  void SetCodeCache(const char* folder, const char* version = nullptr);
  ScriptCodeCache::Counts CodeCacheCounts() const;
  // The prelude's compiled header, kept in the same folder.
  ScriptCodeCache::Counts PreludeCacheCounts() const;
  static std::string CodeCacheVersion();

  // In-memory sources; names compare without regard to case. The display name
  // is the file that diagnostics name; firstLine is the number of the text's first line.
  void RegisterSource(const char* name, const char* text, size_t size, const char* displayName, int firstLine);
  bool RemoveSource(const char* name);
  bool HasSource(const char* name) const;

  // Checks the registered source's brackets, parses it, checks that every
  // symbol it uses exists and runs its global constructors. False (with diagnostics) when any step fails;
  // nothing of the file stays loaded then.
  bool LoadFile(const char* name);
  // Unloads the file and every file loaded after it, running their global
  // destructors first. When the discarded code defines templates the
  // interpreter is rebuilt and the remaining files are loaded again (their
  // global state starts afresh; the listener hears of it). A parser that
  // faults or gets stuck is replaced the same way.
  bool UnloadFile(const char* name);
  bool IsLoaded(const char* name) const;
  int LoadedFileCount() const;
  // How many times a rebuild has happened; for tests and statistics.
  int RebuildCount() const;

  // Lookups in what is loaded. A scope is a namespace or class path such as
  // "_foo10" or "_foo10::CLASS_Foo"; an empty scope is the global one.
  bool FindFunction(const char* scope, const char* name, ScriptFunctionInfo* info = nullptr) const;
  // A method of the class or its bases.
  bool FindMethod(const char* className, const char* method, ScriptFunctionInfo* info = nullptr) const;

  // Compiles code that defines the extern "C" function symbol and returns its
  // address (null with diagnostics on failure). Use UniqueSymbol for the name.
  ScriptCode Compile(const char* code, const char* symbol, const char* displayName);
  std::string UniqueSymbol(const char* stem);
  // The text that opens each namespace of a scope ("a::b": "namespace a { namespace b { "),
  // for code compiled inside it; depth is how many braces close them.
  static std::string OpenScope(const std::string& scope, int* depth);
  // Whether compiled code is still loaded.
  bool IsLive(const ScriptCode& code) const;
  // Changes whenever compiled code is discarded; a cached ScriptCode needs
  // IsLive only when this has changed since it was checked.
  uint64_t Generation() const;

  // Evaluates an expression inside a scope (see FindFunction) through a
  // compiled wrapper, cached by scope and text. False when its brackets do not
  // match, it does not compile (diagnostics) or it faults (fault set).
  bool Evaluate(const char* scope, const char* expression, ScriptValue* result, ScriptFaultInfo* fault);
  int EvaluationCacheSize() const;

  // "function (file:line)" for an instruction address inside loaded script
  // code, with the line of that instruction; empty when the address is not
  // script code.
  std::string DescribeAddress(const void* instruction) const;
  // The fault's description, with "in function (file:line)" when it happened
  // inside loaded script code.
  std::string DescribeFault(const ScriptFaultInfo& fault) const;

  // Whether global constructors are running (the interpreter cannot take new input then).
  bool Busy() const;

  // The clang resource directory compiled in.
  static const char* ResourceDir();

  struct Impl;

 private:
  std::unique_ptr<Impl> mImpl;
};
