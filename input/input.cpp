#include "input/input.h"

#include "baselib/console.h"
#include "input/inputmanager.h"

bool Input::Initialize(int) {
  LogPrintf("Init Input...\n");
  InputManager::Create();
  return InputManager::GetInstance() != nullptr;
}

void DestroyInput() {
  LogPrintf("Destroy Input...\n");
  InputManager::Destroy();
}
