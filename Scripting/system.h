#pragma once
// The script API's System namespace: console and log output, a debugger
// break, sleeping, the tick count, configuration variables by name, console
// command lines and the graphics texts and feature flags.

namespace ScriptApi {
namespace System {

// Printf-style; the text is cut to 1023 characters.
void Print(const char* Fmt, ...);    // console only, as a warning line
void Error(const char* Fmt, ...);    // console and log, as an error line
void Log(const char* Fmt, ...);      // console and log, as a warning line
void LogFile(const char* Fmt, ...);  // log file only, as a warning line
// Stops in an attached debugger; nothing without one.
void Break();
// Blocks the main thread (the whole program) for the milliseconds given.
void Sleep(int Time);
// Milliseconds of the monotonic clock.
unsigned int GetTickCount();
// Values of a configuration variable; 0, null or 0.0 when there is none.
int GetEnvInt(const char* Name);
const char* GetEnvString(const char* Name);
float GetEnvFloat(const char* Name);
// Sets the variable and returns the setter's answer; without such a variable
// the text "name value" goes to the command "set" and the result is true.
bool SetEnv(const char* Name, int Value);
bool SetEnv(const char* Name, const char* Value);
bool SetEnv(const char* Name, float Value);
// Runs a console command line; its result.
bool Execute(const char* Line);
const char* GetGFXVendorString();
const char* GetGFXExtensionsString();
const char* GetGFXRendererString();
void SetGFXFeatureFlag(const char* FlagName_, bool Value_);

}  // namespace System
}  // namespace ScriptApi
