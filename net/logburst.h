#pragma once
// LogBurst: one log line per peer and burst of like lines, so that a peer cannot fill the log.
#include <cstddef>
#include <map>
#include <string>

class LogBurst {
 public:
  // A peer's first line is written; its like lines of the next kPeriod seconds are counted.
  static constexpr double kPeriod = 5.0;
  // The most peers counted apart; while as many are in a burst, the others share one count.
  static constexpr size_t kMaxPeers = 256;

  // True when the peer's line at the time (seconds) is to be written; then left holds how many
  // of its lines were left out since its last written one.
  bool Allow(const std::string& peer, double now, int& left);
  // The line's ending for the lines left out: "" for none.
  static std::string LeftOut(int left);

 private:
  struct Burst {
    double start = 0.0;
    int left = 0;
  };
  std::map<std::string, Burst> mPeers;
};
