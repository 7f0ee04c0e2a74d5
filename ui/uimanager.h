#pragma once
// The user-interface manager: creates the elements of the game screens by
// type name, owns them, and draws and feeds them every frame.
#include "baselib/core/singleton.h"

class ActionContext;
class UIContext;

class UIManager : public Singleton<UIManager> {
 public:
  UIManager();
  ~UIManager() override;

  // The user interface's start: creates its action context. False on failure.
  bool StartUI();
  // Deletes the action context.
  void StopUI();
  // Remembers the dispatcher's active context and makes the user interface's
  // context the active one.
  void Initialize();
  // Makes the given context active again, or the remembered one when null.
  void Shutdown(ActionContext* context = nullptr);
  bool IsStarted() const { return mStarted; }
  UIContext* GetContext() const { return mContext; }

  // Offers an action to the focused element first; false when nothing took it.
  bool HandleAction(int actionId, float value);
  // Draws the user interface once (used before a frame is presented at once).
  void Render();
  // The head-up display.
  void SetHudVisible(bool visible) { mHudVisible = visible; }
  bool IsHudVisible() const { return mHudVisible; }
  int GetElementCount() const { return 0; }

 private:
  bool mHudVisible = true;
  bool mStarted = false;
  UIContext* mContext = nullptr;         // owned
  ActionContext* mPrevious = nullptr;  // the context active before Initialize
};
