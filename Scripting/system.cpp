/*
 * Thin wrappers give scripts access to the console, the clock, configuration variables, command
 * lines and the host's graphics services. The four output functions share one formatting step and
 * differ in the console call and the prefix they use. Variables are looked up by name on every
 * call, and setters turn an unknown name into a command text. Nothing is stored here between
 * calls.
 */
#include "Scripting/system.h"

#include <signal.h>

#include <chrono>
#include <cstdarg>
#include <thread>

#include "Scripting/scripthostservices.h"
#include "baselib/strings/blformat.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/console.h"
#include "platform/clock.h"
#include "platform/process.h"

namespace ScriptApi {
namespace System {

namespace {

constexpr int kTextSize = 1024;

// The buffer must hold kTextSize characters. It is terminated first, so a null format gives an
// empty text. Starting and ending the argument list is left to the caller.
void FormatText(char* out, const char* fmt, va_list args) {
  out[0] = '\0';
  if (fmt) BLVFormat(out, kTextSize, fmt, args);
}

// A null name and a missing manager look the same to callers as an unknown variable.
ConfigVar* Find(const char* name) {
  if (!name) return nullptr;
  ConfigVarManager* m = ConfigVarManager::GetInstance();
  return m ? m->Find(name) : nullptr;
}

// Both the host's function and the text it returns may be null; scripts then get an empty string.
const char* Text(const char* (*source)()) {
  const char* text = source ? source() : nullptr;
  return text ? text : "";
}

}  // namespace

void Print(const char* Fmt, ...) {
  char text[kTextSize];
  va_list args;
  va_start(args, Fmt);
  FormatText(text, Fmt, args);
  va_end(args);
  // The finished text goes in as an argument, not as the format, so a percent sign in it, as in
  // "100%", is not interpreted a second time.
  Console::GetCurrent()->Print("!%s", text);
}

void Error(const char* Fmt, ...) {
  char text[kTextSize];
  va_list args;
  va_start(args, Fmt);
  FormatText(text, Fmt, args);
  va_end(args);
  Console::GetCurrent()->PrintLog("?%s", text);
}

void Log(const char* Fmt, ...) {
  char text[kTextSize];
  va_list args;
  va_start(args, Fmt);
  FormatText(text, Fmt, args);
  va_end(args);
  Console::GetCurrent()->PrintLog("!%s", text);
}

void LogFile(const char* Fmt, ...) {
  char text[kTextSize];
  va_list args;
  va_start(args, Fmt);
  FormatText(text, Fmt, args);
  va_end(args);
  Console::GetCurrent()->LogOnly("!%s", text);
}

void Break() {
  // Without a debugger the trap would end the program.
  if (platform::IsDebuggerAttached()) raise(SIGTRAP);
}

// Zero and negative times return at once.
void Sleep(int Time) {
  if (Time > 0) std::this_thread::sleep_for(std::chrono::milliseconds(Time));
}

unsigned int GetTickCount() {
  // The divisor is the number of clock ticks in a millisecond: at a frequency of 1,000,000 it is
  // 1000, and 5,000,000 ticks give 5000.
  return static_cast<unsigned int>(platform::ClockTicks() / (platform::kClockFrequency / 1000));
}

int GetEnvInt(const char* Name) {
  ConfigVar* v = Find(Name);
  return v ? v->GetInt() : 0;
}

// Null tells a missing variable from one whose text is empty.
const char* GetEnvString(const char* Name) {
  ConfigVar* v = Find(Name);
  return v ? v->GetString() : nullptr;
}

float GetEnvFloat(const char* Name) {
  ConfigVar* v = Find(Name);
  return v ? v->GetFloat() : 0.0f;
}

bool SetEnv(const char* Name, int Value) {
  if (ConfigVar* v = Find(Name)) return v->SetInt(Value);
  // For an unknown variable "x" and the value 5, the command text is "x 5".
  ConfigVarManager::GetInstance()->SetCommand(BLString::Printf("%s %i", Name ? Name : "", Value));
  return true;
}

bool SetEnv(const char* Name, const char* Value) {
  if (ConfigVar* v = Find(Name)) return v->SetString(Value ? Value : "");
  ConfigVarManager::GetInstance()->SetCommand(BLString::Printf("%s %s", Name ? Name : "", Value ? Value : ""));
  return true;
}

bool SetEnv(const char* Name, float Value) {
  if (ConfigVar* v = Find(Name)) return v->SetFloat(Value);
  // The value is written in decimal notation, so 0.5 becomes "0.500000".
  ConfigVarManager::GetInstance()->SetCommand(BLString::Printf("%s %f", Name ? Name : "", static_cast<double>(Value)));
  return true;
}

bool Execute(const char* Line) { return CommandManager::GetInstance()->Execute(Line ? Line : ""); }

const char* GetGFXVendorString() { return Text(GetScriptHostServices().gfxVendor); }

const char* GetGFXExtensionsString() { return Text(GetScriptHostServices().gfxExtensions); }

const char* GetGFXRendererString() { return Text(GetScriptHostServices().gfxRenderer); }

void SetGFXFeatureFlag(const char* FlagName_, bool Value_) {
  // The host may leave this function unset; the call then has no effect.
  if (FlagName_ && GetScriptHostServices().setGfxFeatureFlag) GetScriptHostServices().setGfxFeatureFlag(FlagName_, Value_);
}

}  // namespace System
}  // namespace ScriptApi
