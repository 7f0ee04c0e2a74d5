// The editor's listener: menus, toolbar, questions and answers, keys.
#include <new>
#include <vector>

#include "Scripting/scriptscheduler.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "editor/clipboard.h"
#include "editor/editor.h"
#include "editor/tools/decaltool.h"
#include "editor/newmoddialog.h"
#include "editor/editorhooks.h"
#include "editor/editorkeys.h"
#include "editor/editoropener.h"
#include "editor/childactivator.h"
#include "editor/editortool.h"
#include "editor/editortoolbar.h"
#include "editor/objectcommand.h"
#include "editor/previewcache.h"
#include "editor/protreplacedialog.h"
#include "editor/undodialog.h"
#include "editor/undogroup.h"
#include "gfx/lightobject.h"
#include "input/inputmanager.h"
#include "tools/xcheckbox.h"
#include "tools/xcontrol.h"
#include "tools/xdesktop.h"
#include "tools/xfilerequester.h"
#include "tools/xgui.h"
#include "tools/xmessagebox.h"
#include "tools/xmenupopup.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/objectlight.h"

namespace {

// Without an input manager no key counts as held, so the modifier tests below report false instead
// of failing.
bool KeyDown(int key) {
  InputManager* input = InputManager::GetExisting();
  return input != nullptr && input->IsKeyDown(key);
}

// The cast yields null both for a null control and for one that isn't a check box, and both then
// read as unchecked.
bool IsChecked(const XControl* control) {
  const auto* box = dynamic_cast<const XCheckBox*>(control);
  return box != nullptr && box->IsChecked();
}

}  // namespace

using namespace editorkeys;

// The general key code and the codes for the left and right key are tested separately, and one
// held key is enough.
bool editorkeys::ShiftDown() { return KeyDown(kShift) || KeyDown(kLeftShift) || KeyDown(kRightShift); }
bool editorkeys::ControlDown() { return KeyDown(kControl) || KeyDown(kLeftControl) || KeyDown(kRightControl); }
bool editorkeys::AltDown() { return KeyDown(kAlt) || KeyDown(kLeftAlt) || KeyDown(kRightAlt); }
// The two left-hand tests ask for one specific key, so the general code and the right-hand key
// don't satisfy them.
bool editorkeys::LeftAltDown() { return KeyDown(kLeftAlt); }
bool editorkeys::LeftControlDown() { return KeyDown(kLeftControl); }

// The question goes out with the editor as listener, so the answer comes back through OnEvent as
// XEV_MSG_YES or XEV_MSG_NO. userData is the control the question is about, and OnEvent puts it in
// place of the sender. What the answer means also depends on the pending flags that the callers
// set beside this call. Without a message box the question is logged and no answer follows.
void Editor::Ask(const char* text, const char* caption, XControl* userData) {
  if (XMessageBox* box = XGUI::GetMessageBox())
    box->Show(this, text, caption, XMessageBox::kYesNo, userData);
  else
    LogPrintf("!Editor: %s (%s) cannot be asked without the tool windows", text, caption);
}

// The text is logged even when there is no message box. The box gets no listener, so closing it
// sends nothing back to the editor.
void Editor::Tell(const char* text, const char* caption) {
  LogPrintf("?%s: %s", caption, text);
  if (XMessageBox* box = XGUI::GetMessageBox()) box->Show(nullptr, text, caption, XMessageBox::kOk, nullptr);
}

// The requester starts at the current map's path if the map has a name. mSaveItem goes along as
// user data, which lets OnEvent and OnFileChosen recognise the answer as a save, whichever step
// asked for the requester.
void Editor::OpenSaveRequester() {
  XFileRequester* requester = XGUI::GetFileRequester();
  if (requester == nullptr) return;
  if (!mCurrentMapName.IsEmpty()) requester->SetPath(mCurrentMapName.ToNarrow().Text());
  requester->Open(this, "Save map", ".z4m", "*.z4m", 34, mSaveItem);
}

// mLoadItem marks the answer as a load, in the same way as mSaveItem does for saving.
void Editor::OpenLoadRequester() {
  if (XFileRequester* requester = XGUI::GetFileRequester()) requester->Open(this, "Load map", ".z4m", "*.z4m", 33, mLoadItem);
}

// Events pass through in a fixed order: the active tool for those of the 3-D view, then the switch
// for menus and answers, then OnMenuClick for control clicks, and last OnDesktopEvent for whatever
// the view still has left. A true result means the event is used up.
bool Editor::OnEvent(const XEvent& event) {
  XDesktop* desktop = XGUI::GetDesktop();
  // This is settled from the event's own sender before the answers below replace the local sender,
  // so an answer isn't mistaken for input in the view.
  const bool fromDesktop = desktop != nullptr && event.sender == desktop;
  // 1: the 3-D view's events go to the active tool first.
  if (fromDesktop && mActiveTool != nullptr && mActiveTool != this && mActiveTool->OnEvent(event)) return true;
  XControl* sender = event.sender;
  XMessageBox* box = XGUI::GetMessageBox();
  XFileRequester* requester = XGUI::GetFileRequester();
  // The answers name the control they were asked for.
  if ((event.type == XEV_MSG_YES || event.type == XEV_MSG_NO) && box != nullptr)
    sender = static_cast<XControl*>(box->GetUserData());
  // Both file events carry the control that was handed to Open, which is how one requester serves
  // loading, saving, packing and unpacking.
  if ((event.type == XEV_FILE_OK || event.type == XEV_FILE_CANCEL) && requester != nullptr)
    sender = static_cast<XControl*>(requester->GetUserData());

  switch (event.type) {
    case XEV_CLICK:
      // Clicks in the view belong to OnDesktopEvent, so they leave the switch before being
      // compared with menu items.
      if (fromDesktop) break;
      if (sender != nullptr && sender == mCreateModItem) {
        // The menu item works as a toggle: a dialog that is already shown is closed.
        if (auto* dialog = dynamic_cast<NewModDialog*>(FindTool("newmod.xml"))) {
          if (dialog->IsShown()) dialog->Close();
          else dialog->Open();
        }
        return true;
      }
      if (sender != nullptr && (sender == mUnpackItem || sender == mPackItem)) {
        if (requester != nullptr) {
          // The item clicked travels as user data, and OnFileChosen later derives the direction,
          // pack or unpack, from it.
          requester->SetPath("mod:");
          requester->Open(this, sender == mUnpackItem ? "Unpack File" : "Pack File", ".V3O", "*.V3O", 1, sender);
        }
        return true;
      }
      for (XControl* item : mModItems)
        if (sender == item) {
          // The item itself is the user data, so that a Yes can be matched against mModItems again
          // and yield the modification's name.
          Ask("Current map will be closed - sure to switch mod?", "Switch mod?", item);
          return true;
        }
      break;
    case XEV_WHEEL:
      // The wheel is handled here for all senders, and the event still counts as unused
      // afterwards.
      OnWheel(event);
      break;
    case XEV_MSG_YES:
      // Creating a map takes two questions. The first Yes lands here and asks about saving;
      // swapping mNewPending for mNewAfterSavePending makes the next answer count for that second
      // question. The flags are tested before the modification items because they tell which
      // question is open.
      if (mNewPending) {
        Ask("Do you want to save the map first?", "Save first?", sender);
        mNewPending = false;
        mNewAfterSavePending = true;
      } else if (mLoadPending || mNewAfterSavePending) {
        // The pending flag stays set while the requester is open, since OnFileChosen reads it
        // after the save to learn whether to load or to start a new map.
        OpenSaveRequester();
      } else {
        for (XControl* item : mModItems)
          if (sender == item) {
            // Whatever holds prototypes of the old modification lets go first.
            ReleaseModPrototypes();
            // The caption of the menu item serves as the name of the modification.
            if (GetEditorHooks().switchMod != nullptr) GetEditorHooks().switchMod(item->GetCaption().ToWide());
            break;
          }
      }
      return true;
    case XEV_MSG_NO:
      // No to creating a map ends the matter, while No to saving, in the two cases below, goes
      // straight on to loading or to the new map.
      if (mNewPending) {
        mNewPending = false;
        return true;
      }
      if (mLoadPending) {
        OpenLoadRequester();
        mLoadPending = false;
        return true;
      }
      if (mNewAfterSavePending) {
        NewMap();
        mNewAfterSavePending = false;
        return true;
      }
      break;
    case XEV_FILE_OK:
      return OnFileChosen(sender);
    case XEV_FILE_CANCEL:
      // A cancelled requester ends the question it belonged to.
      if (sender == mSaveItem || sender == mLoadItem) {
        mLoadPending = false;
        mNewPending = false;
        mNewAfterSavePending = false;
        return true;
      }
      break;
    default:
      break;
  }
  if (event.type == XEV_CLICK && !fromDesktop && OnMenuClick(sender, event)) return true;
  if (fromDesktop) return OnDesktopEvent(event);
  return false;
}

// The result tells whether the click is used up, not whether something happened: centring the
// camera, the help and several toolbar controls do their work and still return false.
bool Editor::OnMenuClick(XControl* sender, const XEvent& event) {
  (void)event;
  // A control member that is null would compare equal to a null sender, so a null sender has to be
  // turned away before the comparisons start.
  if (sender == nullptr) return false;
  if (sender == mCopyItem || sender == mCopyButton) {
    if (mClipboard != nullptr) mClipboard->Copy();
    return true;
  }
  if (sender == mPasteItem || sender == mPasteButton) {
    if (mClipboard != nullptr) mClipboard->Paste();
    return true;
  }
  // ModeOfItem answers 0 for a control that doesn't select a mode, and the comparisons then go on.
  if (const int mode = ModeOfItem(sender); mode != 0) {
    SetMode(mode);
    return true;
  }
  if (sender == mCenterCameraItem) {
    CenterCamera();
    return false;
  }
  if (sender == mNewItem) {
    // Nothing is created yet. The flag set next tells OnEvent how to read the answer.
    Ask("Do you want to create a new map?", "New Map?", sender);
    mNewPending = true;
    return true;
  }
  if (sender == mLoadItem) {
    Ask("Do you want to save the map first?", "Save first?", sender);
    mLoadPending = true;
    return true;
  }
  if (sender == mSaveItem) {
    OpenSaveRequester();
    return true;
  }
  if (sender == mHelpItem) {
    OpenHelp();
    return false;
  }
  if (auto it = mScriptOfItem.find(sender); it != mScriptOfItem.end()) {
    if (Scriptscheduler* scheduler = Scriptscheduler::GetInstance()) scheduler->RunScript(it->second.Text(), 1, 2);
    return true;
  }
  if (sender == mDeleteButton) {
    DeleteSelection();
    return true;
  }
  if (sender == mPropertiesButton) {
    // The dialog shows the first object of the selection, however many are selected.
    if (gScene != nullptr && gScene->GetSelection().GetHead() != nullptr)
      if (auto* activator = dynamic_cast<ChildActivator*>(FindTool("childactivator.xml"))) {
        activator->SetObject(gScene->GetSelection().GetHead()->value);
        activator->Show(true);
      }
    return true;
  }
  if (sender == mBoundsBox) {
    // The value is taken from the box instead of being flipped, so the box and the scene can't
    // drift apart.
    const bool on = IsChecked(mBoundsBox);
    if (gScene != nullptr) gScene->mMapBoundsBlockCamera = on;
    return true;
  }
  if (sender == mSnapBox) {
    mSnapAngles = IsChecked(mSnapBox);
    // The decal tool is told as well, because this box is also offered in decal mode.
    if (mDecalTool != nullptr) mDecalTool->SetSnap(mSnapAngles);
    return false;
  }
  if (sender == mAutoSaveBox) {
    mAutoSave = IsChecked(mAutoSaveBox);
    return false;
  }
  if (sender == mLoopBox) {
    mHiddenFlags ^= kLoopParticlesFlag;
    return false;
  }
  if (sender == mLightsButton) {
    StepLights();
    return false;
  }
  if (sender == mResetAnglesButton) {
    ResetAngles();
    return true;
  }
  if (sender == mHideShowButton) {
    // The button opens the menu above itself.
    if (mHideShowMenu != nullptr) {
      const XRect r = sender->GetRect();
      // Subtracting the menu's height puts its lower edge on the button's upper edge: a button at
      // y 700 and a menu 500 high give y 200.
      mHideShowMenu->MoveTo(r.x, r.y - mHideShowMenu->GetRect().h);
      mHideShowMenu->Show(!mHideShowMenu->IsVisible());
    }
    return true;
  }
  // The visibility helpers' item has no bit of its own and so isn't in the map; it needs the
  // separate comparison.
  if (mHideShowBits.count(sender) != 0 || (sender == mVisibilityHelpersItem && sender != nullptr)) {
    OnHideShowItem(sender);
    return true;
  }
  return false;
}

// sender is the control given to the requester when it was opened, as resolved by OnEvent. The
// file name is read from the requester itself, and without one it is empty.
bool Editor::OnFileChosen(XControl* sender) {
  XFileRequester* requester = XGUI::GetFileRequester();
  const BLWString file = requester != nullptr ? requester->GetFileName().ToWide() : BLWString(u"");
  if (sender == mLoadItem) {
    // The current name changes only after a successful load, so a failed one leaves the next save
    // pointing at the earlier file.
    if (LoadMap(file))
      mCurrentMapName = file;
    else
      Tell("Could not load map", "Error");
    // Objects that stand in for missing prototypes, whether the load went through or not.
    if (mProtReplaceDialog != nullptr) mProtReplaceDialog->Start();
    return true;
  }
  if (sender == mSaveItem) {
    if (SaveMap(file))
      mCurrentMapName = file;
    else
      Tell("Could not save map", "Error");
    // The save may have been a step on the way to loading or to a new map; the flags say which,
    // and that step is carried out now.
    if (mLoadPending) {
      OpenLoadRequester();
      mLoadPending = false;
    } else if (mNewAfterSavePending) {
      NewMap();
      mNewAfterSavePending = false;
    }
    return true;
  }
  if (sender == mUnpackItem || sender == mPackItem) {
    PackFile(file.ToNarrow(), sender == mPackItem);
    return true;
  }
  return true;
}

// Converts a file in place: its content is read into memory, the file is closed, and the same name
// is opened for writing with the pack flag 1 or 0. A file already in the wanted state is left
// alone with a notice.
void Editor::PackFile(const BLString& fileName, bool pack) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (fs == nullptr) return;
  const BLWString name = fileName.ToWide();
  BLFile* file = fs->Open(name, BLFM_READ, true);
  if (file == nullptr) {
    Tell("Could not open File", "Error");
    return;
  }
  if (!pack && !file->IsPacked()) {
    BLFileSystem::Close(file);
    Tell("The File is already unpacked", "Info");
    return;
  }
  if (pack && file->IsPacked()) {
    BLFileSystem::Close(file);
    Tell("The File is already packed", "Info");
    return;
  }
  const int32_t size = file->GetSize();
  std::vector<char> bytes(size > 0 ? size_t(size) : 0);
  // An empty file skips both Read and Write but is still reopened below, so its packed state can
  // change too.
  const int32_t read = size > 0 ? file->Read(bytes.data(), size) : 0;
  BLFileSystem::Close(file);
  // A short read stops here, before the file is opened for writing, and leaves its content as it
  // was.
  if (read < size) {
    Tell("Could not read File", "Error");
    return;
  }
  BLFile* out = fs->Open(name, BLFM_WRITE, false, pack ? 1u : 0u);
  if (out == nullptr) {
    Tell("Could not write File", "Error");
    return;
  }
  // A partial write is turned into the file's error state, so that one check below covers it
  // together with errors the file noted itself.
  if (size > 0 && out->Write(bytes.data(), size) != size) out->SetError(true);
  out->Close();
  // The state is read after Close, so that an error noted while closing counts, and before the
  // file is handed to BLFileSystem::Close, after which it isn't touched.
  const bool written = !out->HasError();
  BLFileSystem::Close(out);
  if (!written) Tell("Could not write File", "Error");
}

void Editor::OpenHelp() {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  BLWString path;
  if (fs != nullptr) fs->TransformFilename(path, BLWString(kHelpFile));
  // Without a file system the path stays empty, so that case ends in the same message as a file
  // that can't be opened.
  if (path.IsEmpty() || !OpenFileWithDesktop(path.ToNarrow())) {
    const BLString text = BLString::Printf("File %s not found", BLWString(kHelpFile).ToNarrow().Text());
    Tell(text.Text(), "Error");
  }
}

void Editor::StepLights() {
  // Game -> On -> Off -> Game.
  mLightsMode = mLightsMode == 0 ? 2 : mLightsMode == 2 ? 1 : 0;
  // The caption names the mode now in force, not the one the next click brings.
  if (mLightsButton != nullptr)
    mLightsButton->SetCaption(mLightsMode == 2 ? "Lights: On" : mLightsMode == 1 ? "Lights: Off" : "Lights: Game");
  if (gScene == nullptr) return;
  // The mode is passed to the lights of all objects now in the scene; empty light slots are
  // skipped.
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
    if (EGenericObject* object = n->value)
      for (int i = 0; i < object->mLights.GetCount(); ++i)
        if (object->mLights[i].mObject != nullptr) object->mLights[i].mObject->SetEditorMode(mLightsMode);
}

void Editor::DeleteSelection() {
  if (gScene == nullptr || gScene->GetSelection().GetCount() == 0) return;
  // The objects are copied out first because Deselect changes the list being walked. The object
  // carried by the mouse is left out, as it is a preview and not part of the map.
  std::vector<EGenericObject*> selected;
  for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next)
    if (n->value != nullptr && n->value != mMouseObject) selected.push_back(n->value);
  auto* group = new UndoGroup("Delete object");
  // All commands are built before the first object is removed, while each is still in the scene.
  // One group makes the whole deletion a single undo step.
  for (EGenericObject* object : selected) group->AddPart(new ObjectCommand(object, ObjectCommand::kDelete));
  for (EGenericObject* object : selected) {
    object->RemoveEntity();
    gScene->Deselect(object);
    gScene->RemoveActor(object);
  }
  RecordUndo(group);
}

void Editor::ResetAngles() {
  if (gScene == nullptr || gScene->GetSelection().GetCount() == 0) return;
  auto* group = new UndoGroup("Reset angles for objects");
  VisMatrix3x3_cl identity;
  identity.Identity();
  for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next) {
    if (n->value == nullptr) continue;
    // The command is made before the rotation is overwritten; afterwards the old angles could no
    // longer be read from the object.
    group->AddPart(new ObjectCommand(n->value, ObjectCommand::kRotate));
    n->value->SetRotation(identity);
  }
  RecordUndo(group);
}

bool Editor::OnKey(int key) {
  // While the reset dialog is shown it gets each key first, and keys it uses don't reach the
  // editor's shortcuts.
  if (EditorTool* reset = FindTool("ResetToPrototype.xml"); reset != nullptr && reset->IsShown())
    if (reset->OnEvent(XEvent::Ints(XEV_KEY_DOWN, XGUI::GetDesktop(), key, 0))) return true;
  const bool shift = ShiftDown(), control = ControlDown(), alt = AltDown();
  switch (key) {
    case kUp:
    case kDown:
    case kLeft:
    case kRight:
    case kPageUp:
    case kPageDown:
      OnCameraEvent(XEvent::Ints(XEV_KEY_DOWN, nullptr, key, 0));
      return true;
    case 'H':
      // The item's caption changes with each use, so it is looked up under both wordings.
      if (!shift && !control && !alt) OnHideShowItem(FindHideShowItem("Hide &Ceilings") != nullptr ? FindHideShowItem("Hide &Ceilings") : FindHideShowItem("Show &Ceilings"));
      return true;
    case 'P':
      if (control && !shift && !alt) {
        EditorTool* activator = FindTool("childactivator.xml");
        // Goes through the button's own handler, so the shortcut and the button behave alike. An
        // activator that is already open is left as it is.
        if (activator == nullptr || !activator->IsShown()) OnMenuClick(mPropertiesButton, XEvent());
      }
      return true;
    case kNumpad0:
      if (control && !shift && !alt) CaptureCameraLocation();
      return true;
    case kEnter:
      // Switches between noon and midnight: hour 12 becomes 0, and any other hour, such as 7,
      // becomes 12.
      if (shift && gScene != nullptr) gScene->SetTime(gScene->mTime[0] == 12 ? 0 : 12, 0, 0);
      return true;
    case kDelete:
      DeleteSelection();
      return true;
    default:
      return true;
  }
}
