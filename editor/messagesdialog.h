#pragma once
// MessagesDialog: "Message Editor", the editor of the map's message pools (the scene's named
// lists of message texts) and of the default pool. "Pools" lists the pools, "Messages" the texts
// of the current one; names, texts and the default change in the scene at once. The lists are
// built again from the scene after every map load the editor runs (Reset, then AddPool for each
// pool).
#include "editor/editortool.h"

struct MessageGroup;
class XCheckBox;
class XEditBox;
class XListBox;
class XMenuPopup;

class MessagesDialog : public EditorTool {
 public:
  explicit MessagesDialog(XMenuPopup* editMenu);

  void Reset();
  void AddPool(MessageGroup* pool);
  void ShowPool(MessageGroup* pool);
  // Reset, then every pool of the scene.
  void Rebuild();
  bool OnEvent(const XEvent& event) override;

  MessageGroup* GetCurrentPool() const { return mCurrent; }
  XControl* GetMenuItem() const { return mItem; }

 private:
  // The pool of a "Pools" entry while the scene still holds it.
  static MessageGroup* Held(intptr_t data);
  static int NextUnnamed();
  bool OnClick(XControl* sender);
  bool OnChange(XControl* sender);

  XControl* mItem = nullptr;
  XControl* mAddPool = nullptr;
  XControl* mDeletePool = nullptr;
  XControl* mAddMessage = nullptr;
  XControl* mDeleteMessage = nullptr;
  XControl* mClose = nullptr;
  XListBox* mPools = nullptr;
  XListBox* mMessages = nullptr;
  XEditBox* mPoolName = nullptr;
  XEditBox* mMessage = nullptr;
  XCheckBox* mDefault = nullptr;
  MessageGroup* mCurrent = nullptr;
};
