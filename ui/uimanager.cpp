#include "ui/uimanager.h"

#include <new>

#include "app/actiondispatcher.h"
#include "ui/uicontext.h"

UIManager::UIManager() = default;

UIManager::~UIManager() { StopUI(); }

bool UIManager::StartUI() {
  if (mContext == nullptr) mContext = new (std::nothrow) UIContext;
  return mContext != nullptr && mContext->Init();
}

void UIManager::StopUI() {
  if (mContext == nullptr) return;
  mContext->Shutdown();
  delete mContext;  // unregisters it from the dispatcher
  mContext = nullptr;
}

void UIManager::Initialize() {
  mStarted = true;
  ActionDispatcher* dispatcher = ActionDispatcher::GetInstance();
  if (dispatcher == nullptr) return;
  mPrevious = dispatcher->GetContext();
  if (mContext != nullptr) dispatcher->SetContext(mContext);
}

void UIManager::Shutdown(ActionContext* context) {
  if (!mStarted) return;
  mStarted = false;
  ActionContext* restored = context != nullptr ? context : mPrevious;
  mPrevious = nullptr;
  if (ActionDispatcher* dispatcher = ActionDispatcher::GetInstance())
    if (restored != nullptr) dispatcher->SetContext(restored);
}

// No element has the focus yet.
bool UIManager::HandleAction(int, float) { return false; }

// No elements exist yet.
void UIManager::Render() {}
