#pragma once
// The transport-aid menu and its table ("mod:Specs/transaid.xml").
class CVi3TransevacMenu {
 public:
  // Reads the transport-aid table again; false when nothing was read.
  static bool ReloadTransportAid(const char* file);
};
