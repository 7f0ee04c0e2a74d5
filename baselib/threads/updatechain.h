#pragma once
// UpdateChain: the per-frame callbacks of the services, called in
// registration order once per frame. A callback returning exactly 1 stops the
// chain for that frame and ends the main loop.
#include "baselib/containers/list.h"
#include "baselib/core/singleton.h"

class UpdateChain : public Singleton<UpdateChain> {
 public:
  using Callback = int (*)();

  UpdateChain();
  ~UpdateChain() override;

  // The chain when it exists; never creates it.
  static UpdateChain* GetExisting() { return sExisting; }

  // Appends; the same function may be added twice.
  void Add(Callback callback);
  // Removes the first entry of that function; false when there is none.
  bool Remove(Callback callback);
  // Calls the callbacks from first to last and stops after the first that
  // returns 1. The result of the last callback called; 0 for an empty chain.
  int Run();
  int GetCount() const { return mCallbacks.GetCount(); }

 private:
  list<Callback> mCallbacks;
  static inline UpdateChain* sExisting = nullptr;
};
