/*
 * Asks the platform for its IPv4 interfaces, picks one by its flags and publishes it in console
 * variables. Initialize and Rescan share the same path through Scan, Apply and Choose; when a step
 * finds nothing, the variables keep their earlier values.
 */
#include "net/devicemanager.h"

#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"

namespace Net {

DeviceManager::DeviceManager() = default;

DeviceManager::~DeviceManager() = default;

bool DeviceManager::Initialize() {
  // Set before the scan, so the flag says that a scan was tried, not that it found an adapter.
  mScanned = true;
  if (Scan()) return true;
  LogPrintf("?Net::DeviceManager: no suitable network device found");
  return false;
}

bool DeviceManager::Rescan() { return Scan(); }

int DeviceManager::Choose(const std::vector<platform::NetworkInterface>& interfaces) {
  using platform::IFACE_LOOPBACK;
  using platform::IFACE_POINTTOPOINT;
  using platform::IFACE_UP;
  const int count =
      static_cast<int>(interfaces.size()) < kMaxInterfaces ? static_cast<int>(interfaces.size()) : kMaxInterfaces;
  struct Test {
    unsigned mask;
    unsigned want;
  };
  // The mask names the flags that matter and want their required values: a flag in the mask but
  // missing from want must be clear, as loopback in the second row.
  const Test tests[] = {
      {IFACE_UP | IFACE_POINTTOPOINT | IFACE_LOOPBACK, IFACE_UP | IFACE_POINTTOPOINT},
      {IFACE_UP | IFACE_LOOPBACK, IFACE_UP},
      {IFACE_UP | IFACE_LOOPBACK, IFACE_UP | IFACE_LOOPBACK},
  };
  // Tests run in the outer loop, so preference beats list order: a point-to-point adapter at index
  // 3 wins over a plain one at index 0.
  for (const Test& test : tests)
    for (int i = 0; i < count; ++i)
      if ((interfaces[i].flags & test.mask) == test.want) return i;
  return -1;
}

bool DeviceManager::Apply(const std::vector<platform::NetworkInterface>& interfaces) {
  const int chosen = Choose(interfaces);
  if (chosen < 0) return false;
  const platform::NetworkInterface& record = interfaces[chosen];
  cvar::net_localip().SetString(platform::Ipv4ToText(record.address).c_str());
  cvar::net_devicenetmask().SetString(platform::Ipv4ToText(record.netmask).c_str());
  cvar::net_devicebcastaddr().SetString(platform::Ipv4ToText(record.broadcast).c_str());
  cvar::net_devicebcastsupp().SetBool((record.flags & platform::IFACE_BROADCAST) != 0);
  cvar::net_devicemcastsupp().SetBool((record.flags & platform::IFACE_MULTICAST) != 0);
  cvar::net_deviceppp().SetBool((record.flags & platform::IFACE_POINTTOPOINT) != 0);
  return true;
}

bool DeviceManager::Scan() {
  std::vector<platform::NetworkInterface> interfaces;
  if (!platform::ListIpv4Interfaces(interfaces) || interfaces.empty()) return false;
  return Apply(interfaces);
}

}  // namespace Net
