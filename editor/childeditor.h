#pragma once
// ChildEditor: the modal dialog "Prototype-Childs" over a prototype's children: a group list and
// the object prototypes of the group to pick from, the prototype's children with add, remove,
// copy and paste (the clipboard outlives the dialog), the selected child's name, instantiate
// switch and burn states, and a preview in which the child is dragged. It edits the prototype
// in place; Cancel puts the backup taken at opening back. No file is written here.
#include <memory>
#include <vector>

#include "baselib/strings/blwstring.h"
#include "editor/editortool.h"

class ChildEditorView;
class Prototype;
class PrototypeChild;
class PrototypeThumbnail;
class XCheckBox;
class XControl;
class XDropList;
class XEditBox;
class XListBox;

class ChildEditor : public EditorTool {
 public:
  ChildEditor();
  ~ChildEditor() override;

  // Null ends the editing.
  void SetPrototype(Prototype* prototype);
  // Shown fills the lists and makes the window modal; hidden takes it off the modal list.
  void Show(bool shown);
  bool OnEvent(const XEvent& event) override;
  void FrameUpdate() override;
  // Before a switch of the modification: the prototype, its backup and the clipboard go.
  void Forget();

  Prototype* GetPrototype() const { return mPrototype; }
  Prototype* GetPicked() const { return mPicked; }
  PrototypeChild* GetSelectedChild() const { return mSelected; }
  const BLWString& GetGroup() const { return mGroup; }
  const std::vector<std::unique_ptr<PrototypeChild>>& GetClipboard() const { return mClipboard; }
  ChildEditorView* GetView() const { return mView; }
  PrototypeThumbnail* GetThumbnail() const { return mThumbnail; }

 private:
  void FillGroups();
  void FillPrototypes();
  void FillChildren();
  void UpdateBurnBoxes();
  void UpdateChildFields();
  void ApplyShowModel();
  void ClearClipboard();
  void CopyToClipboard(const PrototypeChild& child, bool clear);
  // Selects the child in the list (no event), in the preview and in the fields.
  void SelectNewChild(PrototypeChild* child);
  void Close(bool keep);
  bool OnClick(const XControl* sender);
  void OnChange(const XControl* sender, int id);

  BLWString mGroup;
  Prototype* mPrototype = nullptr;
  std::unique_ptr<Prototype> mBackup;
  Prototype* mPicked = nullptr;
  PrototypeChild* mSelected = nullptr;
  std::vector<std::unique_ptr<PrototypeChild>> mClipboard;
  ChildEditorView* mView = nullptr;         // owned by the dialog's window
  PrototypeThumbnail* mThumbnail = nullptr;  // owned by the dialog's window
  XDropList* mGroups = nullptr;
  XListBox* mPrototypes = nullptr;
  XListBox* mChildren = nullptr;
  XControl* mAdd = nullptr;
  XControl* mRemove = nullptr;
  XControl* mCopy = nullptr;
  XControl* mCopyAll = nullptr;
  XControl* mPaste = nullptr;
  XCheckBox* mObjectSnap = nullptr;
  XCheckBox* mAngleSnap = nullptr;
  XDropList* mShowModel = nullptr;
  XEditBox* mName = nullptr;
  XCheckBox* mInstantiate = nullptr;
  XControl* mOk = nullptr;
  XControl* mCancel = nullptr;
  XCheckBox* mBurn[3] = {};
};
