/*
 * Keeps callbacks as map keys with their masks as values, so one callback has one mask.
 */
#include "app/engineeventdispatcher.h"

void EngineEventDispatcher::Register(Callback callback, unsigned mask) {
  if (callback == nullptr) return;
  mListeners.Insert(callback, mask);
}

void EngineEventDispatcher::Notify(int event, void* data) {
  // A listener may register another while it is called.
  mListeners.Lock(true);
  // A mask of 17 is called for events 1 and 16, not for 64.
  for (auto* node = mListeners.First(); node != nullptr; node = mListeners.Next(node))
    if ((node->value & static_cast<unsigned>(event)) != 0) node->key(event, data);
  mListeners.Lock(false);
}
