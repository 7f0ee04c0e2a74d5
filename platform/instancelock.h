#pragma once
// Single-instance lock: an exclusive flock on a lock file named after the
// executable. A second holder of the same name fails until the first releases
// it or ends.

#include <string>

namespace platform {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock for the name (the executable's file name without folder).
  // False when another holder has it, or the name or the lock file is unusable.
  bool Acquire(const std::string& name);
  // Takes the lock on the given lock file.
  bool AcquireFile(const std::string& path);
  void Release();
  bool IsHeld() const { return mFd >= 0; }

  // Lock file of a name: in $XDG_RUNTIME_DIR when set, else in /tmp with the
  // user id in the file name. Empty when the name is not a plain file name.
  static std::string LockFilePath(const std::string& name);

 private:
  int mFd = -1;
};

}  // namespace platform
