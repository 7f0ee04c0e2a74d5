/*
 * Runs registered callbacks in order, with a static pointer that finds the chain without creating
 * it.
 */
#include "baselib/threads/updatechain.h"

UpdateChain::UpdateChain() { sExisting = this; }

UpdateChain::~UpdateChain() {
  // Clears the pointer only if no later chain has replaced it.
  if (sExisting == this) sExisting = nullptr;
}

void UpdateChain::Add(Callback callback) { mCallbacks.Append(callback); }

bool UpdateChain::Remove(Callback callback) { return mCallbacks.Remove(callback); }

int UpdateChain::Run() {
  int result = 0;
  for (list<Callback>::Node* n = mCallbacks.GetHead(); n != nullptr;) {
    // The callback may remove itself: take the next node first.
    list<Callback>::Node* next = n->next;
    // A null entry counts as returning 0.
    result = n->value != nullptr ? n->value() : 0;
    if (result == 1) break;
    n = next;
  }
  return result;
}
