#pragma once
// The script prelude compiled once per process: a precompiled header of the
// prelude's text, made with the interpreter's own compiler arguments, that
// every later interpreter start loads in place of parsing the text again.
// The files live in a folder of the process's own, removed at exit.
#include <string>
#include <vector>

// The compiler arguments of every script interpreter.
const std::vector<const char*>& ScriptCompilerArgs();

// The precompiled header of the prelude ("#line" directives included), made
// with those arguments on the first call for that text; empty when it cannot
// be made or the prelude defines functions or variables (the caller then
// parses the text itself, which reports its errors).
std::string PrecompiledScriptPrelude(const std::string& prelude);
