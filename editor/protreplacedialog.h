#pragma once
// ProtReplaceDialog: after a map load, walks the scene's objects in id order and asks, for each
// object that stands in for a missing prototype, whether to give it another prototype, delete it
// or keep the placeholder, for this object or for every object that misses the same prototype.
// Decisions for all are remembered for the rest of the walk.
#include <cstdint>
#include <map>
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "editor/editortool.h"
#include "editor/prototypesdialog.h"

class EGenericObject;
class PrototypeThumbnail;
class XButton;
class XDropList;
class XEditBox;
class XLabel;
class XListBox;
class XRadioButton;
class XRadioGroup;

struct ReplaceDecision {
  enum Action : int { kReplace = 0, kDelete = 1, kKeep = 2 };
  int action = kKeep;
  BLWString replacement;  // kReplace only
};

class ProtReplaceDialog : public EditorTool {
 public:
  static constexpr const char* kEmptyPrototype = "mod:Prototypes/Objects/Misc/empty.z4p";
  static constexpr int kNoObject = INT32_MIN;

  ProtReplaceDialog();

  void Start();
  bool OnEvent(const XEvent& event) override;
  // Whether the object stands in for a missing prototype.
  static bool IsMissing(const EGenericObject& object);

  // The id of the object asked about; kNoObject when the walk has ended.
  int GetCurrentId() const { return mCurrentId; }
  bool IsAsking() const;
  int GetCategory() const { return mCategory; }
  const std::map<BLString, ReplaceDecision, PrototypesDialog::LessNoCase>& GetDecisions() const { return mDecisions; }
  XRadioGroup* GetActions() const { return mActions; }
  XDropList* GetClassList() const { return mClassList; }
  XDropList* GetGroupList() const { return mGroupList; }
  XListBox* GetPrototypeList() const { return mPrototypeList; }
  XEditBox* GetReplaceBox() const { return mReplace; }
  XControl* GetExecuteButton() const { return mExecute; }
  XLabel* GetMissingLabel() const { return mMissing; }
  PrototypeThumbnail* GetThumbnail() const { return mThumbnail; }

 private:
  void Next();
  void Apply(const ReplaceDecision& decision, EGenericObject* object);
  void OnClassChanged();
  void OnGroupChanged();
  void OnPrototypeChosen(const BLWString& fileName);
  void Execute();
  // The object of the id, or the first one after it (id order), or null.
  static EGenericObject* ObjectAtOrAfter(int id);
  static int IdAfter(int id);

  int mCurrentId = kNoObject;
  std::map<BLString, ReplaceDecision, PrototypesDialog::LessNoCase> mDecisions;
  XRadioGroup* mActions = nullptr;
  std::vector<XRadioButton*> mActionButtons;
  XDropList* mClassList = nullptr;
  XDropList* mGroupList = nullptr;
  XListBox* mPrototypeList = nullptr;
  XEditBox* mReplace = nullptr;
  XControl* mExecute = nullptr;
  XLabel* mMissing = nullptr;
  PrototypeThumbnail* mThumbnail = nullptr;  // owned by the window
  int mCategory = 0;
  BLWString mGroup;
  std::vector<BLWString> mListedFiles;  // the file names of the prototype list's entries
};
