#include "net/logburst.h"

#include <iterator>

namespace {

const char* const kOtherPeers = "";

bool Ended(double start, double now) { return now < start || now - start >= LogBurst::kPeriod; }

}  // namespace

bool LogBurst::Allow(const std::string& peer, double now, int& left) {
  left = 0;
  auto it = mPeers.find(peer);
  if (it == mPeers.end()) {
    // Peers whose burst ended with nothing left out are forgotten first.
    if (mPeers.size() >= kMaxPeers)
      for (auto old = mPeers.begin(); old != mPeers.end();)
        old = Ended(old->second.start, now) && old->second.left == 0 ? mPeers.erase(old) : std::next(old);
    const std::string& key = mPeers.size() >= kMaxPeers ? std::string(kOtherPeers) : peer;
    it = mPeers.find(key);
    if (it == mPeers.end()) {
      mPeers.emplace(key, Burst{now, 0});
      return true;
    }
  }
  Burst& burst = it->second;
  if (!Ended(burst.start, now)) {
    ++burst.left;
    return false;
  }
  left = burst.left;
  burst = Burst{now, 0};
  return true;
}

std::string LogBurst::LeftOut(int left) {
  return left > 0 ? " (" + std::to_string(left) + " like lines before it left out)" : std::string();
}
