/*
 * Keeps one copied table of script callbacks, replaced whole each time.
 */
#include "app/scriptservices.h"

namespace {
ScriptServices gScriptServices;
}  // namespace

void SetScriptServices(const ScriptServices& services) { gScriptServices = services; }
const ScriptServices& GetScriptServices() { return gScriptServices; }
