#pragma once
// The C++ spelling of a type as script code writes it, for the typed calls
// that the program prepares into scripts (see ScriptHook). A type without a
// spelling cannot be passed: its ScriptTypeName is not defined.

#include <string>

template <class T>
struct ScriptTypeName;

#define KV4_SCRIPT_TYPE_NAME(type, text)                  \
  template <>                                             \
  struct ScriptTypeName<type> {                           \
    static std::string Get() { return text; }             \
  }

KV4_SCRIPT_TYPE_NAME(void, "void");
KV4_SCRIPT_TYPE_NAME(bool, "bool");
KV4_SCRIPT_TYPE_NAME(char, "char");
KV4_SCRIPT_TYPE_NAME(unsigned char, "unsigned char");
KV4_SCRIPT_TYPE_NAME(short, "short");
KV4_SCRIPT_TYPE_NAME(unsigned short, "unsigned short");
KV4_SCRIPT_TYPE_NAME(int, "int");
KV4_SCRIPT_TYPE_NAME(unsigned, "unsigned int");
KV4_SCRIPT_TYPE_NAME(long, "long");
KV4_SCRIPT_TYPE_NAME(unsigned long, "unsigned long");
KV4_SCRIPT_TYPE_NAME(float, "float");
KV4_SCRIPT_TYPE_NAME(double, "double");
KV4_SCRIPT_TYPE_NAME(const char*, "const char*");
KV4_SCRIPT_TYPE_NAME(char*, "char*");
KV4_SCRIPT_TYPE_NAME(void*, "void*");
KV4_SCRIPT_TYPE_NAME(const void*, "const void*");

// Pointers and references to script API classes: the class declares its
// spelling with KV4_SCRIPT_TYPE_NAME(Class, "Class").
template <class T>
struct ScriptTypeName<T*> {
  static std::string Get() { return ScriptTypeName<T>::Get() + "*"; }
};
template <class T>
struct ScriptTypeName<const T*> {
  static std::string Get() { return "const " + ScriptTypeName<T>::Get() + "*"; }
};
template <class T>
struct ScriptTypeName<T&> {
  static std::string Get() { return ScriptTypeName<T>::Get() + "&"; }
};
template <class T>
struct ScriptTypeName<const T&> {
  static std::string Get() { return "const " + ScriptTypeName<T>::Get() + "&"; }
};
