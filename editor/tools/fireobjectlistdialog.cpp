/*
 * Keeps three things in step: a list box of fire objects, the current fire and the separate fire
 * tool. Each row's data is the fire's raw pointer, so rows are found by identity and a row has to
 * go before its fire is deleted. OnEvent is the entry point: it handles picks in the view, offers
 * view events to the fire tool, then passes clicks to OnClick and selections to OnChange.
 * FireObjectPresenceCommand also calls AddFireObject and RemoveFireObject, so neither of them
 * records a command itself.
 */
#include "editor/tools/fireobjectlistdialog.h"

#include "app/picking.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/fireobjectdialog.h"
#include "editor/tools/fireobjectpresencecommand.h"
#include "editor/tools/toolhelpers.h"
#include "engine/core/vision.h"
#include "gfx/gamecamera.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xevent.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xwindow.h"
#include "world/efireobject.h"
#include "world/escene.h"

using namespace toolhelpers;

FireObjectListDialog::FireObjectListDialog() : EditorTool("burning.xml", "Fire-Objects", Editor::kModeBurningObjects, 3) {
  // Without a dialog the control pointers keep their null defaults, and dynamic_cast yields null
  // for a control of another type, so code that uses mList or mName has to allow for null.
  if (mDialog == nullptr) return;
  if (XWindow* window = mDialog->GetWindow()) window->MoveTo(2.0f, 20.0f);
  mNew = mDialog->GetControl("New");
  mDelete = mDialog->GetControl("Delete");
  mClone = mDialog->GetControl("Clone");
  mGoto = mDialog->GetControl("Goto");
  mList = dynamic_cast<XListBox*>(mDialog->GetControl("ObjectList"));
  mName = FreeEditBox(mDialog, "ObjectName");
}

FireObjectListDialog::~FireObjectListDialog() = default;

// Null while there is no editor; callers test the result before use.
FireObjectDialog* FireObjectListDialog::FireTool() const {
  return gEditor != nullptr ? gEditor->GetFireObjectDialog() : nullptr;
}

void FireObjectListDialog::Enter() { Show(true); }

// Also runs when the dialog window is closed. The list loses its selection, but mCurrent stays as
// it is.
void FireObjectListDialog::Leave() {
  Show(false);
  if (FireObjectDialog* tool = FireTool()) {
    tool->StopEffects();
    tool->Show(false);
    tool->SetFireObject(nullptr);
  }
  if (mList != nullptr) mList->Select(-1, 0);
}

// Compares pointers, not names, so two fires of the same name stay apart. A result of -1 covers a
// null fire, a missing list and a fire without a row, which lets callers use it as a test for
// being listed.
int FireObjectListDialog::IndexOf(const EFireObject* fire) const {
  if (mList == nullptr || fire == nullptr) return -1;
  for (int i = 0; i < mList->GetCount(); ++i)
    if (mList->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(fire)) return i;
  return -1;
}

void FireObjectListDialog::AddFireObject(EFireObject* fire) {
  if (fire == nullptr || mList == nullptr) return;
  const int id = mList->AddItem(fire->GetName().Text(), reinterpret_cast<intptr_t>(fire));
  mCurrent = fire;
  mList->Select(id, 0);
  // A presence command can get here while this dialog is hidden; the fire is then listed and
  // current, but the fire tool is not opened.
  if (IsShown())
    if (FireObjectDialog* tool = FireTool()) {
      tool->SetFireObject(fire);
      tool->ShowDialog();
    }
  if (mName != nullptr) mName->SetCaption(fire->GetName().Text());
}

// Unlike RemoveFireObject, this makes no scene call and picks no neighbour as the new current
// fire. The type check has to come before the static_cast, which holds only for fire objects.
void FireObjectListDialog::Forget(EActor* actor) {
  if (actor == nullptr || actor->mType != ACTOR_FIREOBJECT || mList == nullptr) return;
  auto* fire = static_cast<EFireObject*>(actor);
  const int index = IndexOf(fire);
  // A fire that RemoveFireObject has already taken off the list stops here, so a second notice
  // about it changes nothing.
  if (index < 0) return;
  mList->DeleteItem(mList->GetIdByIndex(index));
  if (fire != mCurrent) return;
  mCurrent = nullptr;
  mList->Select(-1, 0);
  if (mName != nullptr) mName->SetCaption("");
  if (FireObjectDialog* tool = FireTool(); tool != nullptr && tool->GetFireObject() == fire) {
    tool->SetFireObject(nullptr);
    tool->Show(false);
  }
}

void FireObjectListDialog::RemoveFireObject(EFireObject* fire) {
  const int index = IndexOf(fire);
  // An index of 0 or more also proves that mList and fire are not null, so both are used below
  // without a test.
  if (index < 0) return;
  mList->DeleteItem(mList->GetIdByIndex(index));
  fire->SetRingVisible(false);
  if (fire == mCurrent) {
    mCurrent = nullptr;
    const int count = mList->GetCount();
    if (count > 0) {
      // After the deletion the same index names the row that followed. Removing row 1 of 4 selects
      // the new row 1; removing row 3 of 4 leaves a count of 3, so the choice falls back to row 2.
      const int next = index < count ? index : count - 1;
      mList->SelectByIndex(next, 0);
      mCurrent = reinterpret_cast<EFireObject*>(mList->GetItemDataByIndex(next));
    } else {
      mList->Select(-1, 0);
    }
    if (IsShown())
      if (FireObjectDialog* tool = FireTool()) {
        tool->SetFireObject(mCurrent);
        if (mCurrent == nullptr) {
          tool->StopEffects();
          tool->Show(false);
        }
      }
  }
  // The fire tool lets go of the fire in any case: the scene no longer has it.
  if (FireObjectDialog* tool = FireTool(); tool != nullptr && tool->GetFireObject() == fire) tool->SetFireObject(nullptr);
  // The editor's scene keeps what it removes: a command puts it back or deletes it.
  if (gScene != nullptr && gScene->GetActor(fire->mID) == fire) gScene->RemoveActor(fire);
}

// Drops pointers only: no fire is taken out of the scene or deleted here.
void FireObjectListDialog::Clear() {
  if (FireObjectDialog* tool = FireTool(); tool != nullptr) {
    tool->StopEffects();
    tool->Show(false);
    tool->SetFireObject(nullptr);
  }
  if (mList != nullptr) mList->Clear();
  if (mName != nullptr) mName->SetCaption("");
  mCurrent = nullptr;
}

// Brings the row and the name box in line with the fire but leaves the fire tool alone; ChooseFire
// is the one that opens it. It is called again after a sort, because sorting can move the fire to
// another index.
void FireObjectListDialog::SelectFireObject(EFireObject* fire) {
  if (fire == nullptr || mList == nullptr) return;
  mCurrent = fire;
  const int index = IndexOf(fire);
  mList->SelectByIndex(index >= 0 ? index : mList->GetCount() - 1, 0);
  if (mName != nullptr) mName->SetCaption(fire->GetName().Text());
}

void FireObjectListDialog::GotoFireObject(EFireObject* fire) {
  auto* camera = gScene != nullptr ? dynamic_cast<GameCamera*>(gScene->GetCamera()) : nullptr;
  if (fire == nullptr || camera == nullptr) return;
  VisVector_cl position;
  camera->GetPosition(position);
  // The x axis stands in as the view direction when there is no engine camera.
  VisVector_cl view(1.0f, 0.0f, 0.0f);
  if (VisContextCamera_cl* engineCamera = Vision::Camera.GetMainCamera())
    view = engineCamera->GetRotation().GetColumn(0);
  const float h = position.z;
  const VisVector_cl& centre = fire->GetFirePosition();
  // The camera keeps its height and backs away from the fire, against the view direction, by 1.4
  // times that height. At height 10, looking along +x, a fire at x 100 puts the camera at x 86. A
  // view tilted up or down has shorter x and y parts, so the distance shrinks with the tilt.
  camera->MoveTo(centre.x - 1.4f * h * view.x, centre.y - 1.4f * h * view.y, h, false);
}

EFireObject* FireObjectListDialog::FireAt(float screenX, float screenY) const {
  if (gScene == nullptr) return nullptr;
  VisVector_cl start, end;
  GetPickRay(screenX, screenY, start, end);
  for (auto* n = gScene->mFireObjects.First(); n != nullptr; n = gScene->mFireObjects.Next(n)) {
    EFireObject* fire = n->value;
    // A fire without a row is passed over, so a pick cannot choose one that the list is unable to
    // select.
    if (fire == nullptr || IndexOf(fire) < 0) continue;
    if (PointLineDistance(fire->GetFirePosition(), start, end) <= fire->mOuterRadius) return fire;
  }
  return nullptr;
}

// A null fire only clears mCurrent; the fire tool and the name box keep what they show.
void FireObjectListDialog::ChooseFire(EFireObject* fire) {
  mCurrent = fire;
  if (fire == nullptr) return;
  if (FireObjectDialog* tool = FireTool()) {
    tool->SetFireObject(fire);
    tool->ShowDialog();
  }
  if (mName != nullptr) mName->SetCaption(fire->GetName().Text());
}

bool FireObjectListDialog::OnEvent(const XEvent& event) {
  // The Shift pick comes before the fire tool sees the event, otherwise the tool could consume the
  // click for the fire it is already editing. A pick that hits nothing falls through to the
  // handling below.
  if (event.type == XEV_CLICK && editorkeys::ShiftDown()) {
    if (EFireObject* hit = FireAt(event.GetFloat(), event.GetFloat2())) {
      ChooseFire(hit);
      if (mList != nullptr) mList->SelectByIndex(IndexOf(hit), 0);
      return true;
    }
  }
  const bool fromDesktop = event.sender != nullptr && event.sender == XGUI::GetDesktop();
  FireObjectDialog* tool = FireTool();
  // Only events sent by the desktop are offered to the fire tool, and one it does not consume goes
  // on to the tests below.
  if (fromDesktop && mCurrent != nullptr && tool != nullptr && tool->IsShown() && tool->OnEvent(event)) return true;
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    Leave();
    if (gEditor != nullptr) gEditor->SetMode(Editor::kModeScene);
    return true;
  }
  if (event.type == XEV_CLICK) return OnClick(event.sender);
  if (event.type == XEV_SELECT) return OnChange(event);
  return false;
}

bool FireObjectListDialog::OnClick(XControl* sender) {
  // A null sender would compare equal to a button pointer that is itself null, so it is dropped
  // before the comparisons.
  if (sender == nullptr || gScene == nullptr) return true;
  if (sender == mNew) {
    EFireObject* fire = gScene->CreateFireObject(false);
    if (fire == nullptr) return true;
    // Without a material name the fire burns with the fallback, and its map block names it: a map
    // saved before and after a reload holds the same bytes.
    fire->RefreshMaterial();
    mCurrent = fire;
    RecordCommand(new FireObjectPresenceCommand("Create fire object", fire, FireObjectPresenceCommand::kInScene));
    VisVector_cl target(0.0f, 0.0f, 0.0f);
    TraceCameraView(target);
    fire->SetPosition(target, VisMatrix3x3_cl());
    AddFireObject(fire);
    // AddFireObject has already selected the row, but sorting can move it, so the fire is selected
    // again by its pointer.
    if (mList != nullptr) mList->Sort(true);
    SelectFireObject(fire);
    return true;
  }
  if (mCurrent == nullptr) return true;
  if (sender == mDelete) {
    // The pointer is copied because RemoveFireObject moves mCurrent on to a neighbouring row or to
    // null.
    EFireObject* fire = mCurrent;
    // The command owns the fire from here.
    RecordCommand(new FireObjectPresenceCommand("Delete fire object", fire, FireObjectPresenceCommand::kOutOfScene));
    RemoveFireObject(fire);
  } else if (sender == mClone) {
    EFireObject* source = mCurrent;
    EFireObject* fire = gScene->CreateFireObject(false);
    if (fire == nullptr) return true;
    RecordCommand(new FireObjectPresenceCommand("Clone fire object", fire, FireObjectPresenceCommand::kInScene));
    // The clone's name is the source's with an underscore added: "Camp" becomes "Camp_", and a
    // clone of that "Camp__".
    fire->SetName(BLString::Printf("%s_", source->GetName().Text()).ToWide());
    fire->SetPosition(source->GetFirePosition(), source->GetFireRotation());
    // The outer radius first: the inner one may not pass it.
    fire->SetOuterRadius(source->mOuterRadius);
    fire->SetInnerRadius(source->mInnerRadius);
    fire->SetOuterRadius(source->mOuterRadius);
    fire->SetMaterial(source->GetMaterialName());
    for (const FireEmitter& e : source->GetSmallEmitters()) fire->AddSmallEmitter(e.mEffect, e.mOffset, e.mAngles);
    for (const FireEmitter& e : source->GetLargeEmitters()) fire->AddLargeEmitter(e.mEffect, e.mOffset, e.mAngles);
    mCurrent = fire;
    AddFireObject(fire);
    if (mList != nullptr) mList->Sort(true);
    SelectFireObject(fire);
  } else if (sender == mGoto) {
    GotoFireObject(mCurrent);
  }
  return true;
}

bool FireObjectListDialog::OnChange(const XEvent& event) {
  XControl* sender = event.sender;
  if (sender == nullptr) return true;
  if (sender == mList) {
    // The event carries an item id, not a row index, hence GetItemData below instead of
    // GetItemDataByIndex. An id of -1 means no selection: the name box is emptied and mCurrent
    // stays.
    if (event.GetInt() == -1) {
      if (mName != nullptr) mName->SetCaption("");
      return true;
    }
    ChooseFire(reinterpret_cast<EFireObject*>(mList->GetItemData(event.GetInt())));
  } else if (sender == mName && mCurrent != nullptr && mList != nullptr) {
    const BLString text = mName->GetText();
    mCurrent->SetName(text.ToWide());
    // The row is found by pointer, so it does not matter that its text still holds the old name.
    // Sorting follows the new text, and the fire is then selected at its new place.
    const int index = IndexOf(mCurrent);
    if (index >= 0) mList->SetItemTextByIndex(index, text.Text());
    mList->Sort(true);
    SelectFireObject(mCurrent);
  }
  return true;
}
