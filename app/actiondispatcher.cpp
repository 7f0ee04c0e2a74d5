/*
 * Keeps contexts by name and actions by id, and passes an action's id and value to the one active
 * context. Contexts add and remove themselves from their constructor and destructor, and
 * SetContext switches between them. Handlers are stored and handed to the input services, but
 * Execute does not call them.
 */
#include "app/actiondispatcher.h"

#include "app/actioncontext.h"
#include "app/inputservices.h"
#include "baselib/console/console.h"

ActionDispatcher::ActionDispatcher() = default;

// The contexts stay with their owners; only the registry goes.
ActionDispatcher::~ActionDispatcher() {
  mContexts.Clear();
  mActions.Clear();
}

void ActionDispatcher::RegisterContext(ActionContext* context) {
  if (context == nullptr) return;
  const BLString& name = context->GetName();
  if (mContexts.Find(name) != nullptr) {
    LogPrintf("!ActionDispatcher::RegisterContext(): context \"%s\" already registered", name.c_str());
    return;
  }
  mContexts.Insert(name, context);
  DebugLogPrintf("ActionDispatcher: context \"%s\" registered", name.c_str());
}

void ActionDispatcher::UnregisterContext(ActionContext* context) {
  if (context == nullptr) return;
  const BLString& name = context->GetName();
  auto* node = mContexts.Find(name);
  // The pointer is compared too: a context refused as a duplicate must not remove the registered
  // one of the same name when it is destroyed.
  if (node == nullptr || node->value != context) {
    LogPrintf("?ActionDispatcher::UnregisterContext(): unknown context \"%s\"", name.c_str());
    return;
  }
  if (mActive == context || context->IsActive()) {
    // When called from the ActionContext destructor this reaches the base's empty Deactivate, as
    // the derived part is already gone.
    context->Deactivate();
    context->SetActiveFlag(false);
    if (mActive == context) mActive = nullptr;
  }
  mContexts.RemoveAt(node);
  DebugLogPrintf("ActionDispatcher: context \"%s\" unregistered", name.c_str());
}

void ActionDispatcher::SetContext(ActionContext* context) {
  if (context == nullptr) return;
  // The old context is deactivated before the new one starts. Setting the active context again
  // runs its Deactivate and then its Activate.
  if (mActive != nullptr) {
    mActive->Deactivate();
    mActive->SetActiveFlag(false);
    mActive = nullptr;
  }
  // Set before Activate, so GetContext already returns the new context inside that call.
  mActive = context;
  context->SetActiveFlag(true);
  context->Activate();
}

ActionContext* ActionDispatcher::FindContext(const char* name) const {
  auto* node = mContexts.Find(BLString(name != nullptr ? name : ""));
  return node != nullptr ? node->value : nullptr;
}

bool ActionDispatcher::Add(int id, const char* name, ActionHandler handler) {
  if (name == nullptr || *name == '\0' || handler == nullptr) return false;
  if (mActions.Find(id) != nullptr) {
    LogPrintf("!ActionDispatcher::Add(): action %d already registered", id);
    return false;
  }
  mActions.Insert(id, Action{BLString(name), handler});
  // Without this service the action is still recorded and true returned.
  if (GetInputServices().registerAction != nullptr) GetInputServices().registerAction(name, handler);
  return true;
}

void ActionDispatcher::Execute(int id, float value) {
  // The id is not checked against mActions, so one that was not added reaches the context too.
  if (mActive != nullptr) mActive->OnAction(id, value);
}

const char* ActionDispatcher::GetActionName(int id) const {
  auto* node = mActions.Find(id);
  // The text belongs to the registry and must not be kept beyond it.
  return node != nullptr ? node->value.name.Text() : nullptr;
}
