#pragma once
// VehicleEditor: the modal dialog "Vehicle-Editor" over a vehicle prototype's wheels, doors and
// superstructures: one mode per kind with its prototypes to add, the vehicle's parts, copy and
// paste through a clipboard that outlives the dialog, the door's fields, a wheel set of four, and
// a preview in which parts are dragged. Edits go straight into the prototype; Cancel puts back the
// copy taken at opening. No file is written here.
#include <memory>
#include <utility>
#include <vector>

#include "editor/editortool.h"

class EPrototypeDoor;
class Prototype;
class PrototypeChild;
class PrototypeThumbnail;
class PrototypeVehicle;
class VehicleEditorView;
class XCheckBox;
class XControl;
class XEditBox;
class XListBox;
class XRadioButton;
class XRadioGroup;

class VehicleEditor : public EditorTool {
 public:
  enum Kind { kDoors = 0, kWheels = 1, kSupers = 2 };

  VehicleEditor();
  ~VehicleEditor() override;

  // Null ends the editing.
  void Open(PrototypeVehicle* prototype);
  // Shown fills the part prototype lists and makes the window modal.
  void Show(bool shown);
  void SetMode(int mode);
  bool OnEvent(const XEvent& event) override;
  void FrameUpdate() override;
  // Before a switch of the modification: the prototype, its backup and the clipboard go.
  void Forget();

  PrototypeVehicle* GetPrototype() const { return mPrototype; }
  int GetMode() const { return mMode; }
  PrototypeChild* GetSelected(int kind) const { return mSelected[kind]; }
  VehicleEditorView* GetView() const { return mView; }
  PrototypeThumbnail* GetThumbnail() const { return mThumbnail; }
  // The clipboard's parts of a kind, in their order.
  std::vector<const PrototypeChild*> GetClipboard(int kind) const;

 private:
  struct KindControls {
    XListBox* prototypes = nullptr;
    XListBox* parts = nullptr;
    XControl* add = nullptr;
    XControl* remove = nullptr;
    XControl* copy = nullptr;
    XControl* copyAll = nullptr;
    XControl* paste = nullptr;
    XEditBox* name = nullptr;
    XControl* nameLabel = nullptr;
  };

  XControl* Find(const char* name, int mode);
  void FillPrototypeList(XListBox* list, const char16_t* folder);
  void FillPartList(int kind);
  void UpdateKindControls(int kind);
  void UpdateDoorControls();
  void UpdateThumbnail();
  PrototypeChild* AddPart(int kind, Prototype* prototype);
  void RemovePart(int kind, PrototypeChild* part);
  void ListNewPart(int kind, PrototypeChild* part, const char* text);
  void CopyPart(int kind, const PrototypeChild& part, bool replace);
  static void CopyFields(int kind, const PrototypeChild& from, PrototypeChild& to);
  PrototypeChild* Paste(int kind);
  void ClearClipboard(int kind);
  void RestorePrototype();
  void Close();
  bool OnClick(XControl* sender);
  void OnChange(XControl* sender, int value);
  void OnKey(const XEvent& event);

  int mMode = kWheels;
  PrototypeVehicle* mPrototype = nullptr;
  std::unique_ptr<PrototypeVehicle> mBackup;
  PrototypeChild* mSelected[3] = {};
  std::vector<std::pair<int, std::unique_ptr<PrototypeChild>>> mClipboard;
  VehicleEditorView* mView = nullptr;        // owned by the dialog's window
  PrototypeThumbnail* mThumbnail = nullptr;  // owned by the dialog's window
  std::vector<std::pair<XControl*, int>> mModeControls;
  KindControls mKinds[3];
  XControl* mViewLabel = nullptr;
  XControl* mModeButtons[3] = {};
  XControl* mAddWheelSet = nullptr;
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
  XCheckBox* mObjectSnap = nullptr;
  XCheckBox* mAngleSnap = nullptr;
  XControl* mOk = nullptr;
  XControl* mCancel = nullptr;
  XControl* mEditChilds = nullptr;
};
