#pragma once
// RefCounted: the reference-counting base of connections and bitmaps. The
// count starts at 0; a Release that brings it below 1 calls the destroy hook
// once. A Release on a count that is already below 1 is a caller's error: it
// is logged and changes nothing, so the hook never runs twice.
#include <atomic>

class RefCounted {
 public:
  RefCounted() = default;
  virtual ~RefCounted();
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  // The new count.
  virtual int AddRef();
  virtual int Release();
  // Called by the Release that brings the count below 1; empty here.
  virtual void OnFinalRelease() {}

  int GetRefCount() const { return mRefCount.load(); }

 private:
  std::atomic<int> mRefCount{0};
};
