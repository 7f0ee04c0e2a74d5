/*
 * Counts accepted queries in a window that opens at a query's own time: one opened at 5.5 lasts
 * until a query arrives at 6.5 or later.
 */
#include "net/queryratelimit.h"

bool QueryRateLimit::Allow(const std::string& address, double now) {
  // A clock that went back starts a new second as well.
  if (!mStarted || now - mWindowStart >= 1.0 || now < mWindowStart) {
    mStarted = true;
    mWindowStart = now;
    mInAll = 0;
    mPerAddress.clear();
  }
  if (mInAll >= kInAll) return false;
  auto it = mPerAddress.find(address);
  if (it == mPerAddress.end()) {
    if (mPerAddress.size() >= kMaxAddresses) return false;
    it = mPerAddress.emplace(address, 0).first;
  }
  if (it->second >= kPerAddress) return false;
  ++it->second;
  ++mInAll;
  return true;
}
