#pragma once
// EngineEventDispatcher: engine-level events (map load begins and ends, screen
// mode changed, user interface started or stopped) reach every listener whose
// mask shares a bit with the event.
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"

class EngineEventDispatcher : public Singleton<EngineEventDispatcher> {
 public:
  // Event numbers: single bits.
  enum : unsigned {
    kMapLoadBegin = 1,
    kMapLoadEnd = 16,  // also after a failed load once the world file was found
    kUserInterface = 32,  // data: one byte, 1 started, 0 stopped
    kScreenModeChanged = 64,
  };

  using Callback = void (*)(int event, void* data);

  EngineEventDispatcher() = default;
  ~EngineEventDispatcher() override = default;

  bool Init() { return true; }
  void DeInit() {}

  // A callback that is already registered keeps its first mask.
  void Register(Callback callback, unsigned mask);
  // Calls every callback whose mask shares a bit with the event.
  void Notify(int event, void* data);

  int GetListenerCount() const { return mListeners.GetCount(); }

 private:
  maptree<Callback, unsigned> mListeners;
};
