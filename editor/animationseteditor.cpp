/*
 * Edits the play mode and speed of the scene's standard animations directly in the scene's
 * objects. The list stores each animation's number, GetSelected turns the selected row back into
 * the animation, and UpdateFields brings the controls in line with it. Clicks change the animation
 * at once; Save writes the set out, and ResetProtos copies the values into the person prototypes.
 * Closing the dialog only hides it and undoes nothing.
 */
#include "editor/animationseteditor.h"

#include "baselib/console/console.h"
#include "editor/prototypeguard.h"
#include "tools/xdialog.h"
#include "tools/xlistbox.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xwindow.h"
#include "world/animationinfo.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"

namespace {
// The index is the value stored in mMode, so the order must not change.
constexpr const char* kModeNames[3] = {"Single", "Looped", "Looped ping-pong"};
}  // namespace

AnimationSetEditor::AnimationSetEditor(XMenuPopup* editMenu)
    : EditorTool("animationseteditor.xml", "AnimationSet Editor", 0, 27) {
  // The menu entry is made before the dialog is tested, so it exists even without a dialog.
  if (editMenu != nullptr) {
    mMenuEntry = editMenu->AddItem(kMenuEntry);
    if (mMenuEntry != nullptr) mMenuEntry->SetListener(this);
  }
  if (mDialog == nullptr) return;
  // The cast gives null for a missing control as well as for one of another kind; the later null
  // tests cover both.
  mList = dynamic_cast<XListBox*>(mDialog->GetControl("AnimationList"));
  mModes = dynamic_cast<XRadioGroup*>(mDialog->GetControl("AnimMode"));
  if (mModes != nullptr)
    for (int mode = 0; mode < 3; ++mode) mModeButtons[mode] = mModes->AddButton(kModeNames[mode]);
  mSpeed = mDialog->GetControl("AnimSpeed");
  mSpeedMinus = mDialog->GetControl("SpeedM");
  mSpeedPlus = mDialog->GetControl("SpeedP");
  mSave = mDialog->GetControl("Save");
  mResetProtos = mDialog->GetControl("ResetProtos");
  // The animation's number is stored as item data because it need not equal the row: with numbers
  // 2, 5 and 9, row 1 stands for 5.
  if (mList != nullptr && gScene != nullptr)
    for (auto* n = gScene->mAnimationsByNumber.First(); n != nullptr; n = gScene->mAnimationsByNumber.Next(n))
      if (n->value != nullptr) mList->AddItem(n->value->mName.Text(), n->key);
  // Without animations there is nothing to save or to push into prototypes, so both buttons are
  // switched off.
  if (mList == nullptr || mList->GetCount() == 0) {
    if (mResetProtos != nullptr) mResetProtos->Activate(false);
    if (mSave != nullptr) mSave->Activate(false);
  }
  EditorTool::Show(false);
  UpdateFields();
}

XControl* AnimationSetEditor::GetControl(const char* name) const {
  return mDialog != nullptr ? mDialog->GetControl(name) : nullptr;
}

// Looks the animation up anew on each call, so no pointer is kept between events. Null means no
// list, no scene, no selected row or no animation under that number.
AnimationInfo* AnimationSetEditor::GetSelected() const {
  if (mList == nullptr || gScene == nullptr) return nullptr;
  const int id = mList->GetSelected();
  if (id < 0) return nullptr;
  return gScene->GetAnimationInfo(int(mList->GetItemData(id)));
}

void AnimationSetEditor::Show() {
  EditorTool::Show(true);
  UpdateFields();
}

// Run after each change of selection and on opening. Without a selection the controls are switched
// off but keep their last contents.
void AnimationSetEditor::UpdateFields() {
  AnimationInfo* animation = GetSelected();
  // The cast gives the braced list a single element type; XRadioGroup* beside XControl* would not
  // compile.
  for (XControl* control : {static_cast<XControl*>(mModes), mSpeed, mSpeedMinus, mSpeedPlus})
    if (control != nullptr) control->Activate(animation != nullptr);
  if (animation == nullptr) return;
  // A mode outside 0 to 2 has no button and leaves the group's choice as it was.
  if (mModes != nullptr && animation->mMode >= 0 && animation->mMode < 3 && mModeButtons[animation->mMode] != nullptr)
    mModes->Select(mModeButtons[animation->mMode]);
  if (mSpeed != nullptr) mSpeed->SetCaption(BLString::Printf("%.1f", double(animation->mSpeed)).Text());
}

bool AnimationSetEditor::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLICK && event.sender != nullptr) {
    AnimationInfo* animation = GetSelected();
    if (event.sender == mMenuEntry) {
      Show();
      return true;
    }
    // The click may come from the group or from one of its buttons, so the sender's parent is
    // tested too. The new mode is read from the group, not from the sender.
    if (mModes != nullptr && (event.sender == mModes || event.sender->GetParent() == mModes)) {
      for (int mode = 0; mode < 3 && animation != nullptr; ++mode)
        if (mModeButtons[mode] != nullptr && mModes->GetSelected() == mModeButtons[mode]) animation->mMode = mode;
      return true;
    }
    if (event.sender == mSpeedMinus || event.sender == mSpeedPlus) {
      if (animation == nullptr) return true;
      // The limit is tested before the step and lies between two steps, so float rounding does no
      // harm: 0.2 still goes down to 0.1, and 0.1 stays.
      if (event.sender == mSpeedMinus && animation->mSpeed > 0.15f) animation->mSpeed -= 0.1f;
      if (event.sender == mSpeedPlus && animation->mSpeed < 2.0f) animation->mSpeed += 0.1f;
      if (mSpeed != nullptr) mSpeed->SetCaption(BLString::Printf("%.1f", double(animation->mSpeed)).Text());
      return true;
    }
    if (event.sender == mSave) {
      // MayWrite is asked before the write starts. If it refuses, nothing is written and this line
      // logs nothing; the message is for a write that failed.
      if (gScene != nullptr && PrototypeGuard::MayWrite() && !gScene->WriteAnimationInfo())
        LogPrintf("?AnimationSet Editor: could not write the animation set");
      return true;
    }
    if (event.sender == mResetProtos) {
      EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
      // The guard comes before the loops, so a refusal leaves the prototypes unchanged in memory
      // as well as on disk.
      if (prototypes == nullptr || gScene == nullptr || !PrototypeGuard::MayWrite()) return true;
      for (int f = 0; f < prototypes->GetNumFolders(Prototype::kPersons); ++f) {
        const BLWString folder = prototypes->GetFolderName(Prototype::kPersons, f);
        for (int i = 0; i < prototypes->GetNumPrototypes(Prototype::kPersons, folder); ++i) {
          Prototype* prototype = prototypes->GetPrototypeAt(Prototype::kPersons, folder, i);
          if (prototype == nullptr) continue;
          prototype->CreatePersistentModel();
          bool changed = false;
          for (auto* n = prototype->mAnimations.First(); n != nullptr; n = prototype->mAnimations.Next(n)) {
            PrototypeAnimation* entry = n->value;
            // An id of -1 marks an animation without a standard one. It keeps its own mode and
            // speed, as does one whose id the scene does not know.
            AnimationInfo* standard =
                entry != nullptr && entry->mStandardId != -1 ? gScene->GetAnimationInfo(entry->mStandardId) : nullptr;
            if (standard == nullptr) continue;
            entry->mMode = standard->mMode;
            entry->mSpeed = standard->mSpeed;
            changed = true;
          }
          // Only prototypes with at least one matching animation are saved, even if the copied
          // values were equal. A failed save is logged and the loop goes on with the next
          // prototype.
          if (changed && !prototype->SaveXML())
            LogPrintf("?AnimationSet Editor: could not save %s", prototype->GetNarrowFileName().Text());
        }
      }
      return true;
    }
    return false;
  }
  // The null test matters when the list is missing: a null sender would otherwise equal a null
  // mList.
  if (event.type == XEV_SELECT && event.sender != nullptr && event.sender == mList) {
    UpdateFields();
    return true;
  }
  if (event.type == XEV_CLOSE) {
    EditorTool::Show(false);
    return true;
  }
  return false;
}
