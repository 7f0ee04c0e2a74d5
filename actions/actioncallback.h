#pragma once
// The record the mission's action hooks receive: the action's owner and
// eight parameter words of the action's own choosing. Each word is as wide
// as a pointer, so that a pointer into a running action (pValue) survives
// the way to the script.
#include <cstdint>

class EActor;
class EGenericObject;

union ActionParameters {
  float fValue;
  int iValue;
  bool bValue;
  const char* cValue;
  EActor* aValue;
  void* pValue;
};

static_assert(sizeof(ActionParameters) == sizeof(void*), "a parameter word is pointer-sized");

struct ActionCallback {
  static constexpr int kParameterCount = 8;

  EGenericObject* Owner = nullptr;
  ActionParameters Parameters[kParameterCount];

  // No owner, every parameter word zero.
  ActionCallback() { Clear(); }
  void Clear() {
    Owner = nullptr;
    for (ActionParameters& word : Parameters) word.pValue = nullptr;
  }
};

// What the mission's OnPreAction answers: run the action, drop it unrun,
// abort and clear the whole list.
enum ActionCallbackResult : int32_t { ACTION_CONTINUE = 0, ACTION_SKIP = 1, ACTION_CLEAR = 2 };
