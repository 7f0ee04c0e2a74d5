#pragma once
// ScoringDialog: "Scoring", the editor of the map's scoring record (the scene's 23 integers:
// seven groups of minimum, maximum and factor, the medal type and the medal score). It works on
// a copy taken when it opens: "Ok" writes the copy to the scene, "Cancel" drops it.
#include <cstdint>
#include <memory>

#include "tools/xlistener.h"

class XControl;
class XDialog;
class XDropList;
class XEditBox;

class ScoringDialog : public XListener {
 public:
  static constexpr int kFields = 23;
  static constexpr int kMedalType = 21;
  static constexpr int kMedalEntries = 16;  // "No medal" and the award list's first 15

  ScoringDialog();
  ~ScoringDialog() override;
  ScoringDialog(const ScoringDialog&) = delete;
  ScoringDialog& operator=(const ScoringDialog&) = delete;

  // Fills from the scene and shows a hidden window; nothing while shown.
  void Open();
  void Close();
  void Fill();
  bool IsShown() const;
  bool OnEvent(const XEvent& event) override;

  XDialog* GetDialog() const { return mDialog.get(); }
  const int32_t* GetCopy() const { return mCopy; }
  // The edit box of field 0..22 but the medal type (21), null for that one.
  XEditBox* GetFieldBox(int field) const { return field >= 0 && field < kFields ? mBoxes[field] : nullptr; }
  XDropList* GetMedalType() const { return mMedalType; }

 private:
  std::unique_ptr<XDialog> mDialog;
  XEditBox* mBoxes[kFields] = {};
  XDropList* mMedalType = nullptr;
  XControl* mOk = nullptr;
  XControl* mCancel = nullptr;
  int32_t mCopy[kFields] = {};
};
