#pragma once
// The records of the script API that describe a running action to the
// mission's action hooks: one parameter word, and the action's owner with
// its eight parameter words.
#include <cstdint>

struct MissionActionInfo;

namespace ScriptApi {

class Actor;
class GameObject;

union ActionParameters {
  float fValue;
  int iValue;
  bool bValue;
  char* cValue;
  Actor* aValue;
  void* pValue;
};

struct ActionCallback {
  // The eight parameters become zero; no owner.
  ActionCallback();
  // The first five parameter words of the action's record (the others stay).
  void CopyParameters(const MissionActionInfo& info);

  GameObject* Owner;
  ActionParameters Parameters[8];
};

}  // namespace ScriptApi
