/*
 * Ties a context's registration with the dispatcher to its lifetime and passes its input context
 * name on when activated.
 */
#include "app/actioncontext.h"

#include "app/actiondispatcher.h"
#include "app/inputservices.h"

ActionContext::ActionContext(const char* name, const char* inputContextName)
    : mName(name != nullptr ? name : ""), mInputContextName(inputContextName != nullptr ? inputContextName : "") {
  // The names are already set here, which matters because registration reads GetName.
  if (ActionDispatcher* dispatcher = ActionDispatcher::GetInstance()) dispatcher->RegisterContext(this);
}

ActionContext::~ActionContext() {
  // Tested before GetInstance, for a context that outlives the dispatcher.
  if (!ActionDispatcher::IsDestroyed())
    if (ActionDispatcher* dispatcher = ActionDispatcher::GetInstance()) dispatcher->UnregisterContext(this);
}

void ActionContext::Activate() {
  if (GetInputServices().setCurrentContext != nullptr) GetInputServices().setCurrentContext(mInputContextName);
}
