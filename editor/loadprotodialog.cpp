/*
 * Works through a prototype list a few rows per frame, so the editor keeps drawing meanwhile.
 * Start sets the list and resets the cursor; each frame event then runs one Step until the cursor
 * passes the last row, after which the list is released and its listener notified.
 */
#include "editor/loadprotodialog.h"

#include <algorithm>

#include "editor/editor.h"
#include "editor/prototypelist.h"
#include "tools/xevent.h"
#include "tools/xlistener.h"
#include "world/eprototypemanager.h"
#include "world/prototype.h"

LoadProtoDialog::LoadProtoDialog() : ProgressDialog(kDialogFile, "Loading Prototypes") {}

bool LoadProtoDialog::Start(PrototypeList* list) {
  if (list == nullptr) return false;
  Begin();
  mList = list;
  mNext = 0;
  return true;
}

float LoadProtoDialog::Step() {
  if (mList == nullptr) return 1.0f;
  const int n = mList->GetItemCount();
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  for (int handled = 0; mNext < n && handled < kItemsPerStep; ++handled, ++mNext) {
    // A skipped row still counts towards the step's quota, because continue runs both increments.
    if (!mList->NeedsLoading(mNext) || prototypes == nullptr) continue;
    Prototype* prototype = prototypes->GetPrototype(mList->GetItemText(mNext).ToWide());
    mList->SetItemPrototype(mNext, prototype);
    if (prototype != nullptr) mList->SetItemText(mNext, prototype->GetName().ToNarrow());
  }
  // A list of no items or one item is done at once. Done only once every item was looked at:
  // the shown fraction reaches 1 one item early (items done / (items - 1)).
  if (n <= 1 || mNext >= n) return 1.0f;
  // With 6 items the first step gives 5 / 5 = 1; the cap keeps that below OnEvent's 0.9999, so the
  // last item gets its own step.
  return std::min(float(mNext) / float(n - 1), 0.999f);
}

bool LoadProtoDialog::OnEvent(const XEvent& event) {
  if (event.type != XEV_FRAME || mList == nullptr) return true;
  const float done = Step();
  if (done > 0.9999f) {
    PrototypeList* list = mList;
    // Cleared before the calls below, so a frame event arriving during them returns at the guard
    // above.
    mList = nullptr;
    list->Refresh(1);
    if (XListener* listener = list->GetListener())
      listener->OnEvent(XEvent::Ints(XEV_SELECT, list->GetControl(), list->GetSelection(), 0));
    End();
    if (gEditor != nullptr && gEditor->IsPaused()) gEditor->Resume();
  }
  ShowProgress(done);
  return true;
}
