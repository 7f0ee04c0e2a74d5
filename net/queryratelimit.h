#pragma once
// QueryRateLimit: how many search queries a host answers, per sender address and in all,
// within each second of its clock. A forged sender cannot turn the host into a flood.
#include <map>
#include <string>

class QueryRateLimit {
 public:
  static constexpr int kPerAddress = 2;
  static constexpr int kInAll = 20;
  // The most addresses remembered within one second; others are refused until it ends.
  static constexpr size_t kMaxAddresses = 1024;

  // True when a query from the address at the time (seconds) may be answered; counts it.
  bool Allow(const std::string& address, double now);

 private:
  double mWindowStart = 0.0;
  bool mStarted = false;
  int mInAll = 0;
  std::map<std::string, int> mPerAddress;
};
