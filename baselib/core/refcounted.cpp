/*
 * Releases through a compare-exchange loop that reloads and rechecks the count after a failed
 * exchange, so two racing releases cannot both take the last reference.
 */
#include "baselib/core/refcounted.h"

#include "baselib/console/console.h"

RefCounted::~RefCounted() = default;

int RefCounted::AddRef() { return ++mRefCount; }

int RefCounted::Release() {
  int count = mRefCount.load();
  do {
    if (count < 1) {
      LogPrintf("!RefCounted::Release: object %p released more often than referenced", static_cast<void*>(this));
      return count;
    }
  } while (!mRefCount.compare_exchange_weak(count, count - 1));
  if (count - 1 < 1) OnFinalRelease();
  return count - 1;
}
