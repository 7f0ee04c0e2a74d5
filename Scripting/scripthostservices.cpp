/*
 * Holds the one slot table all callers share, created empty on first use.
 */
#include "Scripting/scripthostservices.h"

ScriptHostServices& GetScriptHostServices() {
  static ScriptHostServices services;
  return services;
}
