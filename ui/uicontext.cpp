/*
 * Hands executed input actions to the user-interface manager, and drops them while none exists.
 */
#include "ui/uicontext.h"

#include "ui/uimanager.h"

UIContext::UIContext() : ActionContext("UIContext", "ui") {}

UIContext::~UIContext() = default;

void UIContext::OnAction(int actionId, float value) {
  if (UIManager* manager = UIManager::GetExisting()) manager->HandleAction(actionId, value);
}
