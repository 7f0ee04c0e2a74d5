#pragma once
// Net::DeviceManager: picks the one network adapter the game uses and
// publishes its address, netmask, broadcast address and capabilities in the
// read-only variables net_localip, net_devicenetmask, net_devicebcastaddr,
// net_devicebcastsupp, net_devicemcastsupp and net_deviceppp.
//
// The choice, in the system's order of the first 32 IPv4 interfaces: the first
// that is up, point-to-point and not loopback; else the first up and not
// loopback; else the first up loopback.
#include <vector>

#include "baselib/core/singleton.h"
#include "platform/socket.h"

namespace Net {

class DeviceManager : public Singleton<DeviceManager> {
 public:
  // Interfaces beyond this count are not looked at.
  static constexpr int kMaxInterfaces = 32;

  DeviceManager();
  ~DeviceManager() override;

  // Scans; logs "?Net::DeviceManager: no suitable network device found" and
  // answers false when no adapter qualifies.
  bool Initialize();
  // Scans again without a message.
  bool Rescan();
  void Shutdown() { mScanned = false; }
  bool IsScanned() const { return mScanned; }

  // The index of the adapter to use among the interfaces, -1 for none.
  static int Choose(const std::vector<platform::NetworkInterface>& interfaces);
  // Chooses among the interfaces and writes the variables; false (nothing
  // written) when none qualifies.
  static bool Apply(const std::vector<platform::NetworkInterface>& interfaces);

 private:
  bool Scan();

  bool mScanned = false;
};

}  // namespace Net
