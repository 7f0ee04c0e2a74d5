#pragma once
// The script prelude compiled once per process: a precompiled header of the
// prelude's text, made with the interpreter's own compiler arguments, that
// every later interpreter start loads in place of parsing the text again.
// The files live in a folder of the process's own, removed at exit.
#include <string>
#include <vector>

// The compiler arguments of every script interpreter.
const std::vector<const char*>& ScriptCompilerArgs();

class ScriptCodeCache;

// The precompiled header of the prelude ("#line" directives included), made
// with those arguments on the first call for that text; empty when it cannot
// be made or the prelude defines functions or variables (the caller then
// parses the text itself, which reports its errors). With a code cache the
// header is kept between runs: its text in the cache's folder, its compiled
// form as a cache entry.
std::string PrecompiledScriptPrelude(const std::string& prelude, ScriptCodeCache* kept = nullptr);
// Drops the kept compiled header of the prelude (one that did not load), so
// that the next call makes it afresh.
void ForgetPrecompiledScriptPrelude(const std::string& prelude, ScriptCodeCache* kept);
// Forgets the headers this process made or read, so that the next call reads
// the kept ones as a new run does; for tests.
void ForgetScriptPreludesOfThisRun();
