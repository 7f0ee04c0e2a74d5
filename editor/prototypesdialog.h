#pragma once
// PrototypesDialog: the scene mode's window "Prototypes": the prototypes of the active
// modification by kind (Objects, Houses, Vehicles, Persons) and group, one gallery page per
// group, with the "New group" dialog. It opens the object editor on a prototype and makes new
// prototypes in the shown group.
#include <map>
#include <memory>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "editor/editortool.h"

class LoadProtoDialog;
class ProtoObjEditor;
class Prototype;
class PrototypeGallery;
class XButton;
class XEditBox;
class XListBox;
class XToggleButton;

class PrototypesDialog : public EditorTool {
 public:
  static constexpr int kKindCount = 4;
  static constexpr int kMaxGroupName = 259;

  // Group names ordered without regard to case.
  struct LessNoCase {
    bool operator()(const BLString& a, const BLString& b) const;
  };
  using GroupMap = std::map<BLString, PrototypeGallery*, LessNoCase>;

  PrototypesDialog();
  ~PrototypesDialog() override;

  bool OnEvent(const XEvent& event) override;
  using EditorTool::Show;
  // Shows a hidden window (and the scene mode when the editor has none).
  void Show();
  void Hide();
  void SelectKind(int kind);
  void ShowPrototype(Prototype* prototype);
  void EditPrototype(Prototype* prototype);
  // Null when the folder lists that file already.
  Prototype* CreatePrototype(const BLWString& fileName);
  // False for a name that is not one plain folder name, or a group the category has.
  bool CreateGroup(const BLWString& name);
  void RebuildGroups();
  void RebuildCategory(int category);
  PrototypeGallery* CreateGroupPage(int category, const BLWString& folder);
  void ShowPage(PrototypeGallery* page);
  void LoadPageIfNeeded(PrototypeGallery* page);
  void RefreshPage(PrototypeGallery* page);
  // The object editor renamed the prototype: its page is sorted anew.
  void OnPrototypeRenamed(Prototype* prototype);
  GroupMap& GetGroupMap(int kind);

  // The group name that shows a prototype ("_OpenHouses", "_VehicleParts_wheels", ... or its
  // folder).
  static BLString GroupNameOf(const Prototype& prototype);

  int GetKind() const { return mKind; }
  PrototypeGallery* GetCurrentPage() const { return mPage; }
  PrototypeGallery* FindPage(int kind, const char* group);
  ProtoObjEditor* GetObjectEditor() const { return mObjectEditor.get(); }
  LoadProtoDialog* GetLoadDialog() const { return mLoader.get(); }
  XDialog* GetNewGroupDialog() const { return mNewGroup; }
  XListBox* GetGroupList() const { return mGroupList; }
  XToggleButton* GetKindButton(int kind) const { return kind >= 0 && kind < kKindCount ? mKinds[kind] : nullptr; }
  XButton* GetNewGroupButton() const { return mNewGroupButton; }
  XEditBox* GetNameBox() const { return mName; }

 private:
  void DeletePages(GroupMap& map);
  // A page for a folder of the catalogue with a cell per prototype file.
  void FillPage(PrototypeGallery* page, int category, const BLWString& folder);

  XToggleButton* mKinds[kKindCount] = {};
  XListBox* mGroupList = nullptr;
  XButton* mNewGroupButton = nullptr;
  int mKind = 0;
  int mNewGroupKind = 0;
  XDialog* mNewGroup = nullptr;
  XControl* mOk = nullptr;
  XControl* mCancel = nullptr;
  XEditBox* mName = nullptr;
  GroupMap mGroups[kKindCount];  // by category 0 objects, 1 persons, 2 houses, 3 vehicles
  PrototypeGallery* mPage = nullptr;
  std::unique_ptr<ProtoObjEditor> mObjectEditor;
  std::unique_ptr<LoadProtoDialog> mLoader;
};
