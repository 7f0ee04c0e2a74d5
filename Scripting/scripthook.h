#pragma once
// A typed call from the program into a method of a global script object,
// prepared once. When the method has exactly the hook's signature (and is
// neither virtual, static nor inherited) the program calls the compiled method
// itself with the object's address; otherwise a small wrapper with the hook's
// signature is compiled into the object's namespace and called instead.
// Arguments pass as typed values (no text is built from them), and a method
// that the script's class does not define is never called.
//
//   ScriptHook<int(float, float, float)> hook;
//   hook.Prepare(interp, "_tool1a0", "CLASS_Tool", "Tool", "OnPlaceObject");
//   int result = 0;
//   hook.Call(&result, &fault, x, y, z);

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

#include "Scripting/scriptguard.h"
#include "Scripting/scriptinterpreter.h"
#include "Scripting/scripttypename.h"

template <class Signature>
class ScriptHook;

template <class R, class... A>
class ScriptHook<R(A...)> {
 public:
  // Prepares object.method(...) inside the scope (a namespace path). False,
  // and nothing is prepared, when the class (scope::className) has no such
  // method or the wrapper does not compile (its diagnostics go to the
  // interpreter's listener).
  bool Prepare(ScriptInterpreter* interp, const std::string& scope, const std::string& className,
               const std::string& object, const std::string& method) {
    Aim(interp, scope, className, object, method);
    return Compile();
  }

  // Like Prepare, but the wrapper is compiled at the first call: for bindings
  // made while the script's global constructors run, when the interpreter
  // cannot take new input.
  void Bind(ScriptInterpreter* interp, const std::string& scope, const std::string& className,
            const std::string& object, const std::string& method) {
    Aim(interp, scope, className, object, method);
    Clear();
    mPending = true;
  }

  // Whether the script's class defines the method (as of the last preparation).
  bool Exists() const { return mExists; }
  // "Object.Method()", for messages.
  std::string Describe() const { return mObjectName + "." + mMethod + "()"; }

  // Whether the method is called without a wrapper.
  bool IsDirect() const { return mDirect != nullptr; }

  // Whether there is code to call. After the interpreter discarded code the
  // call is prepared again.
  bool Ready() {
    if (!mInterp) return false;
    if (mPending) {
      if (mInterp->Busy()) return false;
      mPending = false;
      return Compile();
    }
    if (mInterp->Generation() != mGeneration) {
      if (!mCode || !mInterp->IsLive(mCode)) Compile();
      mGeneration = mInterp->Generation();
    }
    return mCode.address != nullptr;
  }

  // The unguarded call; only after Ready() returned true.
  R Invoke(A... args) {
    if (mDirect) return mDirect(mObject, args...);
    return mWrapper(args...);
  }

  // The guarded call. False when there is nothing to call (result untouched)
  // or the call faulted (fault set).
  bool Call(R* result, ScriptFaultInfo* fault, A... args) {
    if (!Ready()) return false;
    if constexpr (std::is_void_v<R>) {
      (void)result;
      auto call = [&] { Invoke(args...); };
      return ScriptGuard::Call(call, fault);
    } else {
      R value{};
      auto call = [&] { value = Invoke(args...); };
      bool ok = ScriptGuard::Call(call, fault);
      if (ok && result) *result = value;
      return ok;
    }
  }

  void Reset() {
    mInterp = nullptr;
    mPending = false;
    Clear();
  }

 private:
  using Wrapper = R (*)(A...);
  using Direct = R (*)(void*, A...);

  static std::string Spelling() {
    std::string text = ScriptTypeName<R>::Get() + "(";
    bool first = true;
    ((text += (first ? "" : ",") + ScriptTypeName<A>::Get(), first = false), ...);
    text += ")";
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
  }
  template <size_t... I>
  static std::string Parameters(std::index_sequence<I...>) {
    std::string text;
    ((text += (I ? ", " : "") + ScriptTypeName<A>::Get() + " a" + std::to_string(I)), ...);
    return text;
  }
  template <size_t... I>
  static std::string Arguments(std::index_sequence<I...>) {
    std::string text;
    ((text += (I ? ", a" : "a") + std::to_string(I)), ...);
    return text;
  }

  // The method the hook calls.
  void Aim(ScriptInterpreter* interp, const std::string& scope, const std::string& className,
           const std::string& object, const std::string& method) {
    mInterp = interp;
    mScope = scope;
    mClass = className;
    mObjectName = object;
    mMethod = method;
  }

  void Clear() {
    mCode = ScriptCode();
    mWrapper = nullptr;
    mDirect = nullptr;
    mObject = nullptr;
    mExists = false;
  }

  bool Compile() {
    Clear();
    mGeneration = mInterp->Generation();
    std::string qualified = mScope.empty() ? mClass : mScope + "::" + mClass;
    ScriptFunctionInfo info;
    mExists = mInterp->FindMethod(qualified.c_str(), mMethod.c_str(), &info);
    if (!mExists) return false;
    std::string symbol = mInterp->UniqueSymbol("hook");
    int depth = 0;
    std::string text = ScriptInterpreter::OpenScope(mScope, &depth);
    std::string display = mObjectName + "." + mMethod;
    bool direct = info.signature == Spelling() && !info.isVirtual && !info.isStatic && !info.inherited;
    if (direct) {
      // Hands out the method's address and the object's.
      text += "extern \"C\" void " + symbol + "(void** fn, void** obj) { " + ScriptTypeName<R>::Get() + " (" +
              mClass + "::*p)(" + Parameters(std::index_sequence_for<A...>()) + ")" +
              (info.isConst ? " const" : "") + " = &" + mClass + "::" + mMethod +
              "; __builtin_memcpy(fn, &p, sizeof(void*)); *obj = (void*)&" + mObjectName + "; }";
    } else {
      std::string call = mObjectName + "." + mMethod + "(" + Arguments(std::index_sequence_for<A...>()) + ")";
      std::string body;
      if constexpr (std::is_void_v<R>) {
        body = call + ";";
      } else {
        if (info.returnsVoid)
          body = call + "; return " + ScriptTypeName<R>::Get() + "();";
        else
          body = "return (" + ScriptTypeName<R>::Get() + ")(" + call + ");";
      }
      text += "extern \"C\" " + ScriptTypeName<R>::Get() + " " + symbol + "(" +
              Parameters(std::index_sequence_for<A...>()) + ") { " + body + " }";
    }
    text += std::string(static_cast<size_t>(depth), '}');
    mCode = mInterp->Compile(text.c_str(), symbol.c_str(), display.c_str());
    mGeneration = mInterp->Generation();
    if (!mCode) return false;
    if (direct) {
      void* fn = nullptr;
      void* obj = nullptr;
      reinterpret_cast<void (*)(void**, void**)>(mCode.address)(&fn, &obj);
      mDirect = reinterpret_cast<Direct>(fn);
      mObject = obj;
    } else {
      mWrapper = reinterpret_cast<Wrapper>(mCode.address);
    }
    return true;
  }

  ScriptInterpreter* mInterp = nullptr;
  std::string mScope;
  std::string mClass;
  std::string mObjectName;
  std::string mMethod;
  ScriptCode mCode;
  uint64_t mGeneration = 0;
  Wrapper mWrapper = nullptr;
  Direct mDirect = nullptr;
  void* mObject = nullptr;
  bool mExists = false;
  bool mPending = false;
};
