/*
 * Edits the scene's scoring values through a private copy. Fill loads mCopy from gScene and shows
 * it in the controls, select events from the boxes and the medal list change the copy, and a click
 * on Ok writes it back. Field numbers index the scene record, mCopy and the box names alike, so
 * their orders must agree.
 */
#include "editor/scoringdialog.h"

#include <cstdlib>
#include <new>

#include "baselib/strings/blstring.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xwindow.h"
#include "world/escene.h"

namespace {

// The edit boxes in the record's order; the medal type (field 21) is the drop list.
constexpr const char* kFieldBoxes[ScoringDialog::kFields] = {
    "InjMin",    "InjMax",    "InjFac",    "DeathMin", "DeathMax", "DeathFac",  "BurntHMin", "BurntHMax",
    "BurntHFac", "BurntVMin", "BurntVMax", "BurntVFac", "BurntOMin", "BurntOMax", "BurntOFac", "TimeMin",
    "TimeMax",   "TimeFac",   "BudgetMin", "BudgetMax", "BudgetFac", nullptr,     "MedalScore"};

// The leading decimal integer of the text; 0 when it does not begin with one.
int32_t LeadingInteger(const char* text) {
  const long value = std::strtol(text, nullptr, 10);
  // Clamps where long is wider than 32 bits: "3000000000" becomes 2147483647. The lowest value is
  // written as a difference because 2147483648 does not fit an int.
  return value > 2147483647L ? 2147483647 : value < -2147483647L - 1 ? -2147483647 - 1 : int32_t(value);
}

}  // namespace

ScoringDialog::ScoringDialog() {
  mDialog.reset(new (std::nothrow) XDialog("base:UI/Dialogs/scoring.xml", "Scoring", this, 19, -1, -1));
  if (mDialog == nullptr) return;
  // Slot 21 has no box name, so its pointer stays null.
  for (int i = 0; i < kFields; ++i)
    if (kFieldBoxes[i] != nullptr) mBoxes[i] = dynamic_cast<XEditBox*>(mDialog->GetControl(kFieldBoxes[i]));
  mMedalType = dynamic_cast<XDropList*>(mDialog->GetControl("MedalType"));
  mOk = mDialog->GetControl("Ok");
  mCancel = mDialog->GetControl("Cancel");
  if (mMedalType != nullptr) {
    // The layout's list comes with one empty entry; only the named ones stay.
    mMedalType->Clear();
    mMedalType->AddItem("No medal", 0);
    for (int i = 1; i < kMedalEntries; ++i) mMedalType->AddItem(BLString::Printf("Medal %i", i).Text(), i);
  }
  if (mDialog->GetWindow() != nullptr) mDialog->GetWindow()->Show(false);
}

ScoringDialog::~ScoringDialog() = default;

bool ScoringDialog::IsShown() const {
  return mDialog != nullptr && mDialog->GetWindow() != nullptr && mDialog->GetWindow()->IsVisible();
}

void ScoringDialog::Fill() {
  // Without a scene the copy keeps its earlier values, and these are shown.
  if (gScene != nullptr)
    for (int i = 0; i < kFields; ++i) mCopy[i] = gScene->mScoring[i];
  for (int i = 0; i < kFields; ++i)
    if (mBoxes[i] != nullptr) mBoxes[i]->SetCaption(BLString::Printf("%i", mCopy[i]).Text());
  if (mMedalType != nullptr) mMedalType->SelectByData(mCopy[kMedalType]);
}

void ScoringDialog::Open() {
  // Returning while shown protects edits in progress, which Fill would overwrite.
  if (IsShown() || mDialog == nullptr || mDialog->GetWindow() == nullptr) return;
  Fill();
  mDialog->GetWindow()->Show(true);
}

void ScoringDialog::Close() {
  if (IsShown()) mDialog->GetWindow()->Show(false);
}

bool ScoringDialog::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLICK) {
    if (event.sender != nullptr && event.sender == mOk) {
      // Edits reach the scene here and nowhere else in this class; Cancel merely hides the window,
      // and the next Open reloads the copy.
      if (gScene != nullptr)
        for (int i = 0; i < kFields; ++i) gScene->mScoring[i] = mCopy[i];
      Close();
    } else if (event.sender != nullptr && event.sender == mCancel) {
      Close();
    }
    return true;
  }
  if (event.type != XEV_SELECT) return false;
  if (event.sender != nullptr && event.sender == mMedalType) {
    if (mMedalType->GetSelected() >= 0) mCopy[kMedalType] = int(mMedalType->GetItemData(mMedalType->GetSelected()));
    return true;
  }
  // The null test also keeps an event without a sender from matching the empty slot 21.
  for (int i = 0; i < kFields; ++i)
    if (mBoxes[i] != nullptr && event.sender == mBoxes[i]) mCopy[i] = LeadingInteger(mBoxes[i]->GetCaption().Text());
  return true;
}
