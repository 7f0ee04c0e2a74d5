#pragma once
// ChildActivator: the dialog "Object Properties" over one placed object: which of its
// prototype's children are enabled, its lights, fire objects, burn status, animation, name,
// assigned commands, placement, physics switches and (vehicles) terrain class, with a preview.
// Children, lights, burn status, animation, name, commands and terrain class change at once and
// come back on Cancel; placement, the physics switches and the fire objects wait for Ok. Nothing
// enters the undo history.
#include <map>
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "editor/editortool.h"

class ChildActivatorView;
class EFireObject;
class EGenericObject;
class GameCommand;
class PrototypeChild;
class XCheckBox;
class XColumnList;
class XControl;
class XDropList;
class XEditBox;
class XLabel;
class XListBox;
class XRadioButton;
class XRadioGroup;

class ChildActivator : public EditorTool {
 public:
  static constexpr int kPlacementCount = 7;
  static constexpr const char* kPlacementNames[kPlacementCount] = {
      "None", "Axis aligned", "Bounding box edges", "Aligned corners", "Sampled", "Use physics", "Custom"};
  static constexpr const char* kBurnNames[3] = {"Normal", "Halfburned", "Fullburned"};

  ChildActivator();
  ~ChildActivator() override;

  void SetObject(EGenericObject* object);
  // Shown and modal, or hidden and off the modal list; the fire ring hidden.
  void Show(bool shown);
  bool OnEvent(const XEvent& event) override;
  void FrameUpdate() override;

  static int TerrainClassFromName(const char* name);
  static const char* TerrainClassName(int terrainClass);

  EGenericObject* GetObject() const { return mObject; }
  PrototypeChild* GetSelectedChild() const { return mSelectedChild; }
  ChildActivatorView* GetView() const { return mView; }
  XColumnList* GetChildList() const { return mChildList; }
  XColumnList* GetLightsList() const { return mLightsList; }
  XColumnList* GetFireList() const { return mFireList; }
  XRadioButton* GetPlacementButton(int mode) const {
    return mode >= 0 && mode < kPlacementCount ? mPlacementButtons[mode] : nullptr;
  }
  XRadioButton* GetBurnButton(int index) const { return index >= 0 && index < 3 ? mBurnButtons[index] : nullptr; }
  // The child, light id or fire object of a data row.
  PrototypeChild* ChildOfRow(int row) const;
  int LightOfRow(int row) const;
  EFireObject* FireOfRow(int row) const;

 private:
  void FillChildList();
  void FillLightsList();
  void FillFireList();
  void FillCommandList();
  void UpdatePartVisibility();
  void ApplyBurnStatus(int status);
  void RestoreObject();
  void Close();
  bool OnClick(XControl* sender);
  bool OnChange(XControl* sender, const XEvent& event);
  void MoveCommand(int direction);

  EGenericObject* mObject = nullptr;
  PrototypeChild* mSelectedChild = nullptr;
  ChildActivatorView* mView = nullptr;  // owned by the dialog's window
  std::map<int, PrototypeChild*> mChildRows;
  std::map<int, int> mLightRows;
  std::map<int, EFireObject*> mFireRows;

  // What Cancel puts back.
  int mSavedBurnStatus = 1;
  BLString mSavedAnimation;
  BLWString mSavedName;
  int mSavedTerrain = 0;
  std::vector<BLString> mSavedCommands;
  std::vector<uint8_t> mSavedCommandFlags;
  std::vector<uint8_t> mSavedChildren;
  std::map<int, uint8_t> mSavedLights;
  // The object's stored light states (light id, on), which a map save writes, as they were.
  std::vector<std::pair<int32_t, bool>> mSavedLightStates;
  struct SavedFire {
    EFireObject* fire;
    float energy, smut, smutTarget;
  };
  std::vector<SavedFire> mSavedFires;

  XCheckBox* mHideCeiling = nullptr;
  XColumnList* mChildList = nullptr;
  XControl* mEnableAll = nullptr;
  XControl* mDisableAll = nullptr;
  XRadioGroup* mPlacement = nullptr;
  XRadioButton* mPlacementButtons[kPlacementCount] = {};
  XListBox* mAnimations = nullptr;
  XControl* mOk = nullptr;
  XControl* mCancel = nullptr;
  XEditBox* mName = nullptr;
  XControl* mViewLabel = nullptr;
  XListBox* mCommandList = nullptr;
  XDropList* mAvailCommands = nullptr;
  XControl* mAddCommand = nullptr;
  XControl* mRemoveCommand = nullptr;
  XControl* mCommandUp = nullptr;
  XControl* mCommandDown = nullptr;
  XColumnList* mLightsList = nullptr;
  XControl* mTraitsEditor = nullptr;
  XRadioGroup* mBurnStatus = nullptr;
  XRadioButton* mBurnButtons[3] = {};
  XCheckBox* mEnablePhysics = nullptr;
  XCheckBox* mFrozenAtStartup = nullptr;
  XCheckBox* mStayFrozen = nullptr;
  XControl* mTerrainLabel = nullptr;
  XDropList* mTerrainClass = nullptr;
  XColumnList* mFireList = nullptr;
};
