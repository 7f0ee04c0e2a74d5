#include "app/scriptservices.h"

namespace {
ScriptServices gServices;
}  // namespace

void SetScriptServices(const ScriptServices& services) { gServices = services; }
const ScriptServices& GetScriptServices() { return gServices; }
