#pragma once
// ProtoObjEditor: the object editor "Prototype" of one prototype ("proto_obj.xml"), opened by
// the prototype list dialog: name, the three models, placement, the lighting, shadow and
// collision switches, the physics switch, animations (mode, speed, default), terrain types or
// the terrain class, and the editing notes; it opens the part editors. It works on the loaded
// prototype: the switches change it at once and Cancel, Escape and the close box put them back
// from the backup; Ok writes the other fields. Ok and Cancel save the file.
#include <functional>
#include <memory>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "editor/commandeditor.h"
#include "editor/editortool.h"

class Prototype;
class ProtoTraitsEditor;
class XCheckBox;
class XDropList;
class XEditBox;
class XListBox;
class XRadioButton;
class XRadioGroup;
class XStateBox;

class ProtoObjEditor : public EditorTool {
 public:
  static constexpr int kPlacementCount = 7;
  static constexpr int kNoteCount = 6;

  ProtoObjEditor();
  ~ProtoObjEditor() override;

  // Loads every control from the prototype; the window stays as it is.
  void SetPrototype(Prototype* prototype);
  bool OnEvent(const XEvent& event) override;
  // The switches the dialog changes while open, from the backup.
  void RestoreFromBackup();
  // Before a switch of the modification: hidden, the prototype and its backup dropped.
  void Forget();
  // The steps of Ok: the fields written, the file saved, the window hidden.
  void Confirm();

  Prototype* GetPrototype() const { return mPrototype; }
  Prototype* GetBackup() const { return mBackup.get(); }
  CommandEditor* GetCommandEditor() const { return mCommandEditor.get(); }
  ProtoTraitsEditor* GetTraitsEditor() const { return mTraitsEditor.get(); }
  bool IsModelChanged() const { return mModelChanged; }
  // Told after Ok renamed a prototype (not for a change of letter case only).
  void SetOnRenamed(std::function<void(Prototype*)> onRenamed) { mOnRenamed = std::move(onRenamed); }

  // The file in the user's text editor (TextEditorStart); false for a missing file.
  static bool OpenInTextEditor(const BLWString& url);
  static int TerrainClassFromName(const BLString& name);
  static const char* TerrainClassName(int value);
  // The three states of the notes' boxes from "EditingNotes" and back.
  static int NoteState(int32_t notes, int box);
  static int32_t NotesOf(const int* states);

 private:
  void ShowAnimation(const char* name);
  void ShowSpeed(float speed);
  void StepSpeed(bool up);
  void ChooseFile(XControl* button);
  void FileChosen(XControl* button);
  // The placed objects of the prototype take the new model's animations.
  void FollowModelChange();
  void Close(bool restore, bool save, const char* where);
  void EnableCancel();
  bool OnClick(XControl* sender);
  const char* SelectedAnimation() const;

  Prototype* mPrototype = nullptr;
  std::unique_ptr<Prototype> mBackup;
  bool mModelChanged = false;
  std::unique_ptr<CommandEditor> mCommandEditor;
  std::unique_ptr<ProtoTraitsEditor> mTraitsEditor;
  std::function<void(Prototype*)> mOnRenamed;

  XEditBox* mName = nullptr;
  XRadioGroup* mPlacement = nullptr;
  XRadioButton* mPlacements[kPlacementCount] = {};
  XControl* mPhysicsEditor = nullptr;
  XControl* mChildEditor = nullptr;
  XControl* mFireChildEditor = nullptr;
  XControl* mLights = nullptr;
  XControl* mCommands = nullptr;
  XControl* mBridgeEditor = nullptr;
  XControl* mTraits = nullptr;
  XListBox* mAnimations = nullptr;
  XRadioGroup* mMode = nullptr;
  XRadioButton* mModes[3] = {};
  XCheckBox* mDefaultAnim = nullptr;
  XCheckBox* mShadow = nullptr;
  XCheckBox* mRecvShadow = nullptr;
  XCheckBox* mFakeShadow = nullptr;
  XCheckBox* mReflection = nullptr;
  XCheckBox* mAlphaReflections = nullptr;
  XCheckBox* mEnablePhysics = nullptr;
  XCheckBox* mLit = nullptr;
  XCheckBox* mAmbient = nullptr;
  XCheckBox* mPureAmbient = nullptr;
  XCheckBox* mCollision = nullptr;
  XRadioGroup* mCullMode = nullptr;
  XRadioButton* mCulls[3] = {};  // none, back, front
  XControl* mSpeedDown = nullptr;
  XControl* mSpeedUp = nullptr;
  XControl* mSpeed = nullptr;
  XControl* mModelLabels[3] = {};
  XEditBox* mModelFiles[3] = {};
  XControl* mBrowse[3] = {};
  XControl* mEditModel[3] = {};
  XControl* mTerrainLabel = nullptr;
  XDropList* mTerrains[3] = {};
  XControl* mTerrainClassLabel = nullptr;
  XDropList* mTerrainClass = nullptr;
  XControl* mOk = nullptr;
  XControl* mCancel = nullptr;
  XStateBox* mNotes[kNoteCount] = {};
};
