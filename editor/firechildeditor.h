#pragma once
// FireChildEditor: the modal dialog "Prototype Fire-Childs" over a prototype's fire children:
// the list with add, remove, copy, copy all and paste (the clipboard outlives the dialog), each
// one's name, material, smut texture, in-house and unlink switches, its small and large
// effects, and the preview in which they are moved and sized. The prototype changes in place;
// Ok keeps the changes and projects every smut patch, Cancel puts back the copy taken at
// opening. No file is written here.
#include <memory>
#include <vector>

#include "editor/editortool.h"

class FireChildView;
class Prototype;
class PrototypeFireChild;
class XCheckBox;
class XControl;
class XDropList;
class XEditBox;
class XListBox;
class XRadioButton;
class XRadioGroup;
struct FireEmitter;

class FireChildEditor : public EditorTool {
 public:
  static constexpr const char* kModeNames[4] = {"FireObject", "Small Effect", "Large Effect", "Smut Patch"};

  FireChildEditor();
  ~FireChildEditor() override;

  void SetPrototype(Prototype* prototype);
  // Shown and modal, or hidden and off the modal list.
  void Show(bool shown);
  bool OnEvent(const XEvent& event) override;
  void FrameUpdate() override;
  // The smut textures and the particle effects of the active modification.
  void FillResourceLists();

  Prototype* GetPrototype() const { return mPrototype; }
  PrototypeFireChild* GetSelected() const { return mSelected; }
  FireChildView* GetView() const { return mView; }
  const Prototype* GetBackup() const { return mBackup.get(); }
  const std::vector<std::unique_ptr<PrototypeFireChild>>& GetClipboard() const { return mClipboard; }
  XRadioButton* GetModeButton(int mode) const { return mode >= 0 && mode < 4 ? mModeButtons[mode] : nullptr; }

 private:
  int SelectedMode() const;
  void FillFireChildList();
  void FillEffectList();
  void UpdateEffectSelection();
  void FillMaterialList();
  void SelectSmutTexture();
  void ApplyShowModel();
  void ShowRadius(float radius, const char* format);
  void ShowSelected();
  void CopyToClipboard(const PrototypeFireChild& fireChild, bool clear);
  void ClearClipboard();
  PrototypeFireChild* PasteClipboard();
  void Close(bool keep);
  std::vector<FireEmitter>* EffectsOfMode() const;
  FireEmitter* SelectedEffectEntry() const;
  bool OnClick(const XControl* sender);
  bool OnChange(const XControl* sender, const XEvent& event);

  Prototype* mPrototype = nullptr;
  std::unique_ptr<Prototype> mBackup;
  PrototypeFireChild* mSelected = nullptr;
  FireChildView* mView = nullptr;  // owned by the dialog's window
  std::vector<std::unique_ptr<PrototypeFireChild>> mClipboard;

  XListBox* mFireChildList = nullptr;
  XEditBox* mName = nullptr;
  XControl* mAdd = nullptr;
  XControl* mRemove = nullptr;
  XControl* mCopy = nullptr;
  XControl* mCopyAll = nullptr;
  XControl* mPaste = nullptr;
  XControl* mDefaultSize = nullptr;
  XDropList* mMaterial = nullptr;
  XDropList* mSmutTexture = nullptr;
  XRadioGroup* mEditMode = nullptr;
  XRadioButton* mModeButtons[4] = {};
  XDropList* mShowModel = nullptr;
  XDropList* mEffects = nullptr;
  XListBox* mEffectList = nullptr;
  XControl* mAddEffect = nullptr;
  XControl* mRemoveEffect = nullptr;
  XEditBox* mSmutRadius = nullptr;
  XCheckBox* mInhouse = nullptr;
  XCheckBox* mUnlink = nullptr;
  XCheckBox* mAngleSnap = nullptr;
  XCheckBox* mShowChildren = nullptr;
  XControl* mOk = nullptr;
  XControl* mCancel = nullptr;
  XControl* mPreview = nullptr;
};
