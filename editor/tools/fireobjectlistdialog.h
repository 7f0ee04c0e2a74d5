#pragma once
// FireObjectListDialog: the tool of the burning-objects mode. It lists the map's free-standing fire
// objects by name, creates, deletes, clones and renames them (creation, deletion and cloning as
// FireObjectPresenceCommands), moves the camera to one and picks one with Shift and a click. The
// chosen fire is edited in the fire object tool, which hears the 3-D view's events while its
// dialog is shown.
#include "editor/editortool.h"

class EActor;
class EFireObject;
class FireObjectDialog;
class XEditBox;
class XListBox;

class FireObjectListDialog : public EditorTool {
 public:
  FireObjectListDialog();
  ~FireObjectListDialog() override;

  void Enter() override;
  void Leave() override;
  bool OnEvent(const XEvent& event) override;

  // Listed at the end (unsorted) and current; the fire tool takes it while this dialog is shown.
  void AddFireObject(EFireObject* fire);
  // Off the list and out of the scene (not deleted); nothing for a fire not listed.
  void RemoveFireObject(EFireObject* fire);
  // Off the list only: the scene removed the actor.
  void Forget(EActor* actor);
  void Clear();
  void SelectFireObject(EFireObject* fire);
  void GotoFireObject(EFireObject* fire);
  // The first fire of the list, in the scene's order of ids, whose outer radius the ray through
  // the screen point touches; null when none does.
  EFireObject* FireAt(float screenX, float screenY) const;

  EFireObject* GetCurrent() const { return mCurrent; }
  XListBox* GetList() const { return mList; }

 private:
  FireObjectDialog* FireTool() const;
  bool OnClick(XControl* sender);
  bool OnChange(const XEvent& event);
  void ChooseFire(EFireObject* fire);
  int IndexOf(const EFireObject* fire) const;

  XControl* mNew = nullptr;
  XControl* mDelete = nullptr;
  XControl* mClone = nullptr;
  XControl* mGoto = nullptr;
  XListBox* mList = nullptr;
  XEditBox* mName = nullptr;
  EFireObject* mCurrent = nullptr;  // the scene's or a command's
};
