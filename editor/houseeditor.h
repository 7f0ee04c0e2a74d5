#pragma once
// HouseEditor: the modal dialog "House-Editor" over an open-house prototype's parts. Four modes
// (ceiling, walls, doors, objects) each show the prototypes to pick from, the house's parts of
// that kind and the selected part's fields; the preview shows the house with all its parts and
// the jump pad, and drags the selected one. Edits go straight into the prototype; Ok writes the
// jump pad target and the locked flag, Cancel puts back the copy taken at opening and brings the
// placed houses of the prototype in line with it. No file is written here.
#include <map>
#include <memory>
#include <vector>

#include "baselib/strings/blwstring.h"
#include "editor/editortool.h"

class EPrototypeDoor;
class HouseEditorView;
class Prototype;
class PrototypeChild;
class PrototypeOpenHouse;
class PrototypeThumbnail;
class XCheckBox;
class XColumnList;
class XControl;
class XDropList;
class XEditBox;
class XListBox;
class XRadioButton;
class XRadioGroup;

class HouseEditor : public EditorTool {
 public:
  enum Mode { kCeiling = 0, kWalls = 1, kDoors = 2, kObjects = 3 };
  static constexpr int kDoorActions[4] = {0, 16, 17, 18};

  HouseEditor();
  ~HouseEditor() override;

  // Null ends the editing.
  void SetPrototype(PrototypeOpenHouse* prototype);
  // Shown fills the prototype lists and makes the window modal; hidden takes it off the modal list.
  void Show(bool shown);
  void SetMode(int mode);
  bool OnEvent(const XEvent& event) override;
  void FrameUpdate() override;
  // After a new map: the preview's jump pad from its prototype anew.
  void ReloadJumppad();
  // Before a modification switch: nothing of the old prototypes is kept (the jump pad comes
  // back with ReloadJumppad).
  void Forget();
  void FillPrototypeLists();

  PrototypeOpenHouse* GetPrototype() const { return mPrototype; }
  int GetMode() const { return mMode; }
  PrototypeChild* GetSelectedWall() const { return mWall; }
  EPrototypeDoor* GetSelectedDoor() const { return mDoor; }
  PrototypeChild* GetSelectedObject() const { return mObject; }
  HouseEditorView* GetView() const { return mView; }
  PrototypeThumbnail* GetThumbnail() const { return mThumbnail; }
  // The shown flag of the part's id in the visibility map (true without an entry).
  bool IsPartShown(int id) const;
  // The row id of the part in its list, -1 when it has none.
  int RowOfPart(const PrototypeChild* part) const;

 private:
  struct ModeControl {
    XControl* control;
    int mode;  // -1: every mode
  };
  using RowMap = std::map<int, PrototypeChild*>;

  XControl* Find(const char* name, int mode);
  void FillPartList(XColumnList* list, RowMap& rows, int kind);
  void FillPrototypeList(XListBox* list, int category, const BLWString& folder);
  void FillGroups();
  void ShowThumbnailOf(XListBox* list);
  void SetPartShown(const PrototypeChild* part, bool shown);
  void ApplyVisibility(PrototypeChild* part);
  void UpdateDoorControls();
  void UpdateWallName();
  void UpdateObjectName();
  void UpdateJumppadCheck();
  void UpdateCeilingLabel();
  // A new row for the part, the list sorted and the row selected.
  void AddPartRow(XColumnList* list, RowMap& rows, PrototypeChild* part);
  void Close(bool keep);
  bool OnClick(XControl* sender);
  void OnChange(XControl* sender, int value);
  bool OnKey(const XEvent& event);
  bool OnListCell(XControl* sender);
  void OnRadio(XControl* sender);

  PrototypeOpenHouse* mPrototype = nullptr;
  std::unique_ptr<PrototypeOpenHouse> mBackup;
  int mMode = kCeiling;
  PrototypeChild* mCeilingPart = nullptr;
  PrototypeChild* mWall = nullptr;
  EPrototypeDoor* mDoor = nullptr;
  PrototypeChild* mObject = nullptr;
  BLWString mGroup;
  std::map<int, bool> mShown;
  HouseEditorView* mView = nullptr;          // owned by the dialog's window
  PrototypeThumbnail* mThumbnail = nullptr;  // owned by the dialog's window
  std::vector<ModeControl> mModeControls;
  RowMap mWallRows, mDoorRows, mChildRows;

  XControl* mModeButtons[4] = {};
  XListBox* mCeilingList = nullptr;
  XControl* mAssignCeiling = nullptr;
  XControl* mCurrentCeiling = nullptr;
  XListBox* mWallPrototypes = nullptr;
  XColumnList* mWallList = nullptr;
  XControl* mAddWall = nullptr;
  XControl* mRemoveWall = nullptr;
  XControl* mCloneWall = nullptr;
  XEditBox* mWallName = nullptr;
  XControl* mWallNameLabel = nullptr;
  XListBox* mDoorPrototypes = nullptr;
  XColumnList* mDoorList = nullptr;
  XColumnList* mJumppadList = nullptr;
  XControl* mAddDoor = nullptr;
  XControl* mRemoveDoor = nullptr;
  XControl* mCloneDoor = nullptr;
  XRadioGroup* mDoorAxis = nullptr;
  XRadioButton* mAxisButtons[3] = {};
  XEditBox* mAngle = nullptr;
  XRadioGroup* mDoorType = nullptr;
  XRadioButton* mTypeButtons[2] = {};
  XRadioGroup* mDoorAction = nullptr;
  XRadioButton* mActionButtons[4] = {};
  XEditBox* mOpenSound = nullptr;
  XEditBox* mCloseSound = nullptr;
  XEditBox* mDoorGroup = nullptr;
  XCheckBox* mEntrance = nullptr;
  XEditBox* mDoorName = nullptr;
  XControl* mDoorNameLabel = nullptr;
  XDropList* mGroups = nullptr;
  XListBox* mObjectPrototypes = nullptr;
  XColumnList* mChildList = nullptr;
  XControl* mAddChild = nullptr;
  XControl* mRemoveChild = nullptr;
  XControl* mCloneObject = nullptr;
  XControl* mEnableAll = nullptr;
  XControl* mDisableAll = nullptr;
  XEditBox* mChildName = nullptr;
  XControl* mChildNameLabel = nullptr;
  XCheckBox* mObjectSnap = nullptr;
  XCheckBox* mAngleSnap = nullptr;
  XCheckBox* mHideCeiling = nullptr;
  XCheckBox* mInstantiate = nullptr;
  XCheckBox* mBurn[3] = {};
  XControl* mOk = nullptr;
  XControl* mCancel = nullptr;
};
