#include "net/network.h"

#include <string>

#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/console.h"
#include "platform/process.h"

namespace {

bool sStarted = false;

void SetText(const char* name, const char* value) {
  if (ConfigVarManager* vars = ConfigVarManager::GetInstance())
    if (ConfigVar* var = vars->Find(name)) var->SetString(value);
}

}  // namespace

bool InitNetwork() {
  LogPrintf("Init Network...\n");
  // POSIX sockets need no start-up of their own.
  std::string host;
  if (platform::HostName(host)) SetText("net_localhostname", host.c_str());
  sStarted = true;
  return true;
}

void DestroyNetwork() {
  LogPrintf("Destroy Network...\n");
  sStarted = false;
}

bool IsNetworkStarted() { return sStarted; }
