/*
 * Edits a particle effect template layer by layer and shows the result as a live preview in the
 * loaded world. Events come in through OnEvent and Dispatch; Command handles the buttons, and most
 * changes end in Tail, which brings the template, the preview and the controls back in line.
 * mIndex names the layer being edited, and mCurrent points into mTemplate, so it has to be fetched
 * again whenever layers or the template change. File actions run in two steps: RequestFile opens
 * the requester with the starting control as user data, and FileAnswer later uses that control to
 * tell what the answer is for. Going into a sub-effect pushes the current file and layer on
 * mStack, and going back pops them.
 */
#include "tools/particleeditor.h"

#include <new>

#include "app/cameramanager.h"
#include "app/vcamera.h"
#include "app/vworld.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blfilepath.h"
#include "engine/math/visvector.h"
#include "gfx/particleeffect.h"
#include "gfx/particleeffecttemplate.h"
#include "gfx/particlelayer.h"
#include "gfx/particlemanager.h"
#include "tools/xbutton.h"
#include "tools/xcheckbox.h"
#include "tools/xcurvedialog.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xfilerequester.h"
#include "tools/xguimenu.h"
#include "tools/ximagebox.h"
#include "tools/xlabel.h"
#include "tools/xlistbox.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xmessagebox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xwindow.h"

namespace {

// The caption names what the next click does: Open switches it to the hide text, Close back to
// this one.
constexpr const char* kEditorShowCaption = "Show Particle Editor";
constexpr const char* kEditorHideCaption = "Hide Particle Editor";
constexpr int kEditorKeyEnter = 13;
constexpr int kEditorOpenInMod = XFileRequester::kOpen | XFileRequester::kKeepToMod;
constexpr int kEditorSaveInMod = XFileRequester::kSave | XFileRequester::kKeepToMod;

bool WorldIsLoaded() {
  VWorld* world = VWorld::GetInstance();
  return world != nullptr && world->IsMapLoaded();
}

// The camera the preview stands in front of, while a world is loaded.
VCamera* PreviewCamera() {
  CameraManager* cameras = CameraManager::GetExisting();
  if (!WorldIsLoaded() || cameras == nullptr) return nullptr;
  return cameras->GetActiveCamera();
}

// The tool windows go before the particle system at shutdown.
ParticleManager* Particles() { return ParticleManager::GetInstance(); }

// A control that the dialog does not hold is null here; without the check, an event with no sender
// would match it.
bool IsSender(const XEvent& event, const XControl* control) { return control != nullptr && event.sender == control; }

}  // namespace

// The views are not part of the dialog file; the constructor creates one for each rectangle, and
// the index pairs them with mCurveViews. The order is not from top to bottom: the third view is at
// y 207, the fourth at y 130.
const XRect ParticleEditor::kCurveViewRects[kCurveViewCount] = {
    XRect(416.0f, 26.0f, 140.0f, 20.0f), XRect(416.0f, 66.0f, 140.0f, 40.0f), XRect(416.0f, 207.0f, 140.0f, 37.0f),
    XRect(416.0f, 130.0f, 140.0f, 37.0f)};

// Loads the dialog hidden and binds its controls by name. A control that is missing or of another
// type leaves a null pointer, which is why the other methods test these members before use. No
// template or preview exists yet; Open creates them once a world is there.
ParticleEditor::ParticleEditor() {
  const int flags = XWindow::kTitle | XWindow::kMovable | XWindow::kCloseButton;
  mDialog = new (std::nothrow) XDialog(kDialogFile, "Particle Editor", this, flags, -1, -1);
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  if (window != nullptr) window->Show(false);
  if (XGUIMenu* menu = XGUIMenu::GetExisting())
    if (XMenuPopup* tools = menu->GetToolsMenu()) {
      mItem = tools->AddItem(kEditorShowCaption);
      if (mItem != nullptr) mItem->SetListener(this);
    }
  using namespace particlefields;
  for (int r = 0; r < kRadioCount; ++r) {
    mRadioGroups[r] = dynamic_cast<XRadioGroup*>(Control(kRadios[r].group));
    if (mRadioGroups[r] == nullptr) continue;
    // Buttons are added in the order of the choices table, so button c of a group stands for
    // choice c.
    for (int c = 0; c < kRadios[r].count; ++c) mRadioButtons[r].push_back(mRadioGroups[r]->AddButton(kRadios[r].choices[c].caption));
  }
  for (int i = 0; i < kCheckCount; ++i) mChecks[i] = dynamic_cast<XCheckBox*>(Control(kChecks[i].box));
  for (int i = 0; i < kNumericCount; ++i) {
    mBoxes[i] = dynamic_cast<XEditBox*>(Control(kNumerics[i].box));
    if (kNumerics[i].plus != nullptr) mPlus[i] = dynamic_cast<XButton*>(Control(kNumerics[i].plus));
    if (kNumerics[i].minus != nullptr) mMinus[i] = dynamic_cast<XButton*>(Control(kNumerics[i].minus));
  }
  mEmitEmitter = Control("EmitEmitter");
  mEmitterName = dynamic_cast<XLabel*>(Control("EmitterName"));
  mLoadEmitter = dynamic_cast<XButton*>(Control("LoadEmitter"));
  mCopy = dynamic_cast<XButton*>(Control("Copy"));
  mPaste = dynamic_cast<XButton*>(Control("Paste"));
  mEditEmitter = dynamic_cast<XButton*>(Control("EditEmitter"));
  mBackEmitter = dynamic_cast<XButton*>(Control("BackEmitter"));
  mRestart = dynamic_cast<XButton*>(Control("Restart"));
  mLayerList = dynamic_cast<XListBox*>(Control("LayerList"));
  mParticleCount = dynamic_cast<XLabel*>(Control("numparticles"));
  mTextureName = dynamic_cast<XEditBox*>(Control("TexName"));
  mShaderName = dynamic_cast<XEditBox*>(Control("ShaderName"));
  mDelayLabel = Control("DelayLabel");
  mDelayVarianceLabel = Control("DelayVarianceLabel");
  // Nothing has been copied yet; Copy turns this button on.
  if (mPaste != nullptr) mPaste->Activate(false);
  for (int v = 0; v < kCurveViewCount; ++v) {
    mCurveViews[v] = new (std::nothrow) XImageBox(kCurveViewRects[v], kCurveImage);
    if (mCurveViews[v] != nullptr && window != nullptr) window->AddChild(mCurveViews[v]);
  }
  for (int i = 0; i < kNumericCount; ++i)
    if (kNumerics[i].freeInput && mBoxes[i] != nullptr) mBoxes[i]->SetFreeInput(true);
  mTemplate = nullptr;
  mPreview = nullptr;
  mCurrent = nullptr;
  mIndex = 0;
  mClosing = false;
  // The list shows one selected row even before a template exists.
  if (mLayerList != nullptr) mLayerList->Select(mLayerList->AddItem("Layer 0", 0), 0);
  mCurveDialog = new (std::nothrow) XCurveDialog();
  mFileName = "";
  // This comes last because it works on the controls bound above.
  RefreshControls();
}

ParticleEditor::~ParticleEditor() {
  delete mTemplate;
  // mCurrent points into the template, so it is cleared along with it.
  mTemplate = nullptr;
  mCurrent = nullptr;
  ClearStack();
  delete mCurveDialog;
  mCurveDialog = nullptr;
  delete mItem;
  mItem = nullptr;
  // The views sit in the dialog's window, so they are deleted while that window still exists.
  for (XImageBox*& view : mCurveViews) {
    delete view;
    view = nullptr;
  }
  delete mDialog;
  mDialog = nullptr;
}

XControl* ParticleEditor::Control(const char* name) const {
  return mDialog != nullptr ? mDialog->GetControl(name) : nullptr;
}

bool ParticleEditor::IsShown() const {
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  return window != nullptr && window->IsVisible();
}

// The list holds pointers to entries made with new in FileAnswer, so each entry is deleted before
// the nodes are dropped.
void ParticleEditor::ClearStack() {
  for (auto* n = mStack.GetHead(); n != nullptr; n = n->next) delete n->value;
  mStack.Clear();
}

// The order matters: a dead preview is forgotten before anything can use it, and the curve views
// are painted before the curve dialog is asked. While that dialog is open it gets the events and
// Dispatch is not reached, so layers cannot be switched underneath it.
bool ParticleEditor::OnEvent(const XEvent& event) {
  // The preview is the particle manager's: an effect it no longer holds is forgotten.
  if (mPreview != nullptr) {
    ParticleManager* particles = Particles();
    if (particles == nullptr || !particles->IsLive(mPreview)) mPreview = nullptr;
  }
  if (event.type == XEV_PAINT) PaintCurveViews();
  if (mCurveDialog != nullptr && mCurveDialog->IsOpen()) return mCurveDialog->OnEvent(event);
  if (mPreview != nullptr) UpdateParticleCount();
  return Dispatch(event);
}

// Adds up the live particles of the preview's layers: layers with 40 and 25 give "Particle count:
// 65". Without a preview the label keeps its last text.
void ParticleEditor::UpdateParticleCount() {
  if (mParticleCount == nullptr || mPreview == nullptr) return;
  int count = 0;
  for (int i = 0; i < mPreview->GetLayerCount(); ++i)
    if (ParticleLayer* layer = mPreview->GetLayer(i)) count += layer->GetLiveCount();
  mParticleCount->SetCaption(BLString::Printf("Particle count: %d", count).Text());
}

bool ParticleEditor::Dispatch(const XEvent& event) {
  switch (event.type) {
    case XEV_CLICK:
    case XEV_VALUE_CHANGED: return Command(event.sender, event);
    case XEV_SELECT:
    case XEV_ACTIVATED:
      if (IsSender(event, mLayerList)) {
        const int id = mLayerList->GetSelected();
        // Only an id that names an existing layer moves mIndex; Tail then fetches mCurrent for it.
        if (mTemplate != nullptr && id >= 0 && id < mTemplate->GetLayerCount()) mIndex = id;
        return Tail(false);
      }
      // Selections from controls other than the layer list may belong to a parameter, so they are
      // treated like key presses.
      [[fallthrough]];
    case XEV_KEY_DOWN: {
      bool handled = false;
      // The return value tells whether the event belonged to a parameter, and handled carries the
      // answer to pass on.
      if (ParameterEvent(event, &handled)) return handled;
      return false;
    }
    case XEV_CLOSE:
      if (mDialog == nullptr || event.sender != mDialog->GetWindow()) return false;
      // The window stays open for now. mClosing makes the answer to this requester, OK or cancel,
      // close the editor.
      mClosing = true;
      RequestFile(Control("Save"), "Save effect before exit", ".xml", XFileRequester::kSave, true);
      return true;
    case XEV_FILE_OK:
    case XEV_FILE_CANCEL: {
      XFileRequester* requester = XFileRequester::GetExisting();
      if (requester == nullptr) return false;
      // The user data is the control RequestFile was given as starter.
      return FileAnswer(static_cast<XControl*>(requester->GetUserData()), event.type == XEV_FILE_OK);
    }
    default: return false;
  }
}

// Returns at once; the answer arrives later as XEV_FILE_OK or XEV_FILE_CANCEL. The extension also
// gives the pattern, so ".dds" lists "*.dds". With preset, the path of the current effect is
// filled in, after Open.
void ParticleEditor::RequestFile(XControl* starter, const char* caption, const char* extension, int flags,
                                 bool preset) {
  XFileRequester* requester = XFileRequester::GetExisting();
  if (requester == nullptr) return;
  const BLString pattern = BLString("*") + extension;
  requester->Open(this, caption, extension, pattern.Text(), flags, starter);
  if (preset) requester->SetPath(mFileName.Text());
}

// Runs the command of the control that sent the event. It returns false where a command does not
// apply; commands that change the number or order of layers rebuild the list and end in
// Tail(true). A sender that is no command is tried as a parameter at the end.
bool ParticleEditor::Command(XControl* sender, const XEvent& event) {
  if (sender == nullptr) return false;
  if (sender == mItem) {
    if (IsShown()) {
      mClosing = true;
      RequestFile(Control("Save"), "Save effect before exit", ".xml", XFileRequester::kSave, true);
      return true;
    }
    Open();
    return Tail(false);
  }
  // The sender is known not to be null, so a name the dialog lacks, for which Control gives null,
  // cannot match.
  auto is = [this, sender](const char* control) { return sender == Control(control); };
  const int count = mTemplate != nullptr ? mTemplate->GetLayerCount() : 0;
  if (is("moveup") || is("movedown")) {
    const bool up = is("moveup");
    // The first layer cannot go up nor the last one down: with three layers, movedown at index 2
    // stops because 2 >= 3 - 1.
    if (mTemplate == nullptr || (up && mIndex < 1) || (!up && mIndex >= count - 1)) return false;
    const int other = up ? mIndex - 1 : mIndex + 1;
    EmitterLayerDesc* here = mTemplate->GetLayer(mIndex);
    EmitterLayerDesc* there = mTemplate->GetLayer(other);
    if (here == nullptr || there == nullptr) return false;
    // The neighbour is copied by value first, since the next line overwrites its record.
    const EmitterLayerDesc aside = *there;
    mTemplate->SetLayer(other, *here);
    mTemplate->SetLayer(mIndex, aside);
    // mIndex follows the moved layer before the list is rebuilt, because the rebuild selects the
    // row that equals mIndex.
    mIndex = other;
    RebuildLayerList();
    SelectLayer(other);
    return Tail(true);
  }
  if (is("SelectTexture")) {
    RequestFile(sender, "Select particle texture", ".dds", kEditorOpenInMod, false);
    return Tail(false);
  }
  if (is("Save")) {
    RequestFile(sender, "Save effect", ".xml", kEditorSaveInMod, true);
    return Tail(false);
  }
  if (is("Load")) {
    RequestFile(sender, "Load effect", ".xml", kEditorOpenInMod, false);
    return Tail(false);
  }
  if (is("Restart")) return Tail(true);
  if (is("Reset")) {
    if (mTemplate == nullptr || mCurrent == nullptr) return false;
    ResetLayer(mIndex);
    return Tail(true);
  }
  if (is("Repos")) {
    if (mPreview != nullptr)
      if (VCamera* camera = PreviewCamera()) mPreview->SetPosition(camera->GetPosition() + camera->GetDirection() * 1000.0f);
    return Tail(false);
  }
  if (is("NewLayer")) {
    if (mTemplate == nullptr) return false;
    mTemplate->AddLayer();
    RebuildLayerList();
    SelectLayer(mTemplate->GetLayerCount() - 1);
    return Tail(true);
  }
  if (is("DelLayer")) {
    // An effect keeps at least one layer.
    if (mTemplate == nullptr || count <= 1) return false;
    mTemplate->RemoveLayer(mIndex);
    // The layers behind the removed one move up, so removing layer 0 of three leaves mIndex on the
    // former layer 1. If the last one went, no row matches mIndex and RebuildLayerList falls back
    // to layer 0.
    mCurrent = mTemplate->GetLayer(mIndex);
    RebuildLayerList();
    return Tail(true);
  }
  if (is("Copy")) {
    if (mCurrent == nullptr) return false;
    // This copies the record itself and not the pointer, so Paste still works after the layer or
    // the whole template is gone.
    mClipboard = *mCurrent;
    if (mPaste != nullptr) mPaste->Activate(true);
    return Tail(false);
  }
  if (is("Paste")) {
    if (mTemplate == nullptr) return false;
    // Paste adds a layer at the end and fills it; the selected layer is not overwritten.
    mTemplate->AddLayer();
    const int last = mTemplate->GetLayerCount() - 1;
    mTemplate->SetLayer(last, mClipboard);
    RebuildLayerList();
    SelectLayer(last);
    return Tail(true);
  }
  if (sender == mEmitEmitter) {
    SubEffectRules();
    return Tail(true);
  }
  if (is("LoadEmitter")) {
    RequestFile(sender, "Load effect", ".xml", kEditorOpenInMod, false);
    return Tail(false);
  }
  if (is("EditEmitter")) {
    // Needs a sub-effect that is switched on and named, and a file name for the current effect,
    // because BackEmitter reloads it from that file.
    if (mCurrent == nullptr || !mCurrent->subEffectEnabled || mCurrent->subEffect.IsEmpty() || mFileName.IsEmpty())
      return false;
    // The current template is about to be replaced, so saving is offered first; FileAnswer does
    // the switch.
    RequestFile(sender, "Save effect", ".xml", kEditorSaveInMod, true);
    return Tail(false);
  }
  if (is("BackEmitter")) {
    if (mStack.GetHead() == nullptr) return false;
    RequestFile(sender, "Save effect", ".xml", kEditorSaveInMod, true);
    return Tail(false);
  }
  for (int v = 0; v < kCurveViewCount; ++v)
    if (sender == mCurveViews[v]) {
      // A value change from a curve view is not a command; only a click counts.
      if (event.type != XEV_CLICK || !CurveViewClick(sender)) return false;
      return Tail(false);
    }
  bool handled = false;
  if (ParameterEvent(event, &handled)) return handled;
  return false;
}

// Takes over the check box and clears a sub-effect name that may not stay: the effect's own name,
// or one for which PreloadSubEffects reports nesting. The own name is tested first, and
// PreloadSubEffects is then not called for it.
void ParticleEditor::SubEffectRules() {
  XCheckBox* box = dynamic_cast<XCheckBox*>(mEmitEmitter);
  if (mCurrent == nullptr || box == nullptr) return;
  mCurrent->subEffectEnabled = box->IsChecked();
  const bool self = mTemplate != nullptr && !mCurrent->subEffect.IsEmpty() && mCurrent->subEffect == mTemplate->GetName();
  if (mTemplate != nullptr && (self || mTemplate->PreloadSubEffects())) mCurrent->subEffect = "";
  if (mLoadEmitter != nullptr) mLoadEmitter->Activate(box->IsChecked());
  if (mEditEmitter != nullptr) mEditEmitter->Activate(box->IsChecked());
}

// Shows the window even without a world, but then stops before creating a template or a preview. A
// template from an earlier session is kept, so editing goes on where it ended, from layer 0.
void ParticleEditor::Open() {
  if (mItem != nullptr) mItem->SetCaption(kEditorHideCaption);
  if (mDialog != nullptr)
    if (XWindow* window = mDialog->GetWindow()) window->Show(true);
  mClosing = false;
  VCamera* camera = PreviewCamera();
  if (camera == nullptr) return;
  const VisVector_cl position = camera->GetPosition() + VisVector_cl(1000.0f, 0.0f, -1000.0f);
  if (mTemplate == nullptr) {
    mTemplate = new (std::nothrow) ParticleEffectTemplate(BLString(""));
    if (mTemplate == nullptr) return;
    // A new template gets one layer so that SelectLayer(0) has something to select.
    mTemplate->AddLayer();
  }
  CreatePreview(position);
  SelectLayer(0);
}

void ParticleEditor::Close() {
  if (mItem != nullptr) mItem->SetCaption(kEditorShowCaption);
  if (mDialog != nullptr)
    if (XWindow* window = mDialog->GetWindow()) window->Show(false);
  // Only the preview goes; the template, file name and stack stay for the next Open. Without a
  // world the pointer is left to the IsLive check in OnEvent.
  if (WorldIsLoaded() && mPreview != nullptr) DestroyPreview();
}

// Overwrites mPreview, so an effect that is still live has to go through DestroyPreview first.
void ParticleEditor::CreatePreview(const VisVector_cl& position) {
  ParticleManager* particles = Particles();
  if (particles == nullptr || mTemplate == nullptr) return;
  mPreview = particles->CreateEffectFromTemplate(mTemplate);
  if (mPreview != nullptr) mPreview->SetPosition(position);
}

void ParticleEditor::DestroyPreview() {
  if (mPreview == nullptr) return;
  if (ParticleManager* particles = Particles()) particles->DestroyEffect(mPreview);
  mPreview = nullptr;
}

// Shared end of the commands, always returning true. With rebuild the preview is destroyed and
// made anew, which changes to the layer list need; without it the current layer's values go into
// the running effect, which plays on. Without a preview only mCurrent is renewed and the controls
// are not refreshed.
bool ParticleEditor::Tail(bool rebuild) {
  // Fetched again also without a preview: the record may have gone with its layer.
  if (mTemplate != nullptr) mCurrent = mTemplate->GetLayer(mIndex);
  if (mTemplate == nullptr || mPreview == nullptr) return true;
  // The preview gets the layer as the refresh leaves it, so that it shows what is saved.
  if (mCurrent != nullptr) ClampLayer(*mCurrent);
  if (rebuild) {
    // The position is read before the effect is destroyed, so that the new one appears in the same
    // place.
    const VisVector_cl position = mPreview->GetPosition();
    DestroyPreview();
    CreatePreview(position);
  } else if (mCurrent != nullptr) {
    if (ParticleLayer* layer = mPreview->GetLayer(mIndex)) layer->SetParameters(*mCurrent);
    if (mTemplate->GetLayer(mIndex) != mCurrent) mTemplate->SetLayer(mIndex, *mCurrent);
  }
  RefreshControls();
  return true;
}

// Moves mIndex, mCurrent, the list row and the controls together. The index is not checked here;
// callers pass one that fits the template.
void ParticleEditor::SelectLayer(int index) {
  mIndex = index;
  mCurrent = mTemplate != nullptr ? mTemplate->GetLayer(index) : nullptr;
  if (mLayerList != nullptr) mLayerList->SelectByIndex(index, 0);
  RefreshControls();
}

// Fills the list from the template and renumbers priorities by position: layers 0, 1 and 2 get 0,
// -1 and -2. After a swap or a removal this makes the priorities follow the new order.
void ParticleEditor::RebuildLayerList() {
  if (mLayerList == nullptr) return;
  mLayerList->Clear();
  const int count = mTemplate != nullptr ? mTemplate->GetLayerCount() : 0;
  for (int i = 0; i < count; ++i) {
    const int id = mLayerList->AddItem(BLString::Printf("Layer %d", i).Text(), i);
    if (i == mIndex) mLayerList->Select(id, 0);
    if (EmitterLayerDesc* layer = mTemplate->GetLayer(i)) layer->priority = -i;
  }
  // No row matched mIndex, so the selection goes to the first layer.
  if (mLayerList->GetSelected() == -1) SelectLayer(0);
}

// SetDefaults overwrites the record, so type and shape are kept aside and put back at the end; the
// values between replace some of the defaults with the editor's own. The caller ends in
// Tail(true), which makes the preview show them.
void ParticleEditor::ResetLayer(int index) {
  EmitterLayerDesc* layer = mTemplate != nullptr ? mTemplate->GetLayer(index) : nullptr;
  if (layer == nullptr) return;
  const int32_t type = layer->type, shape = layer->shape;
  layer->SetDefaults(index);
  layer->maxParticles = 500;
  layer->priority = 0;
  layer->radius[0] = layer->radius[1] = layer->radius[2] = 10.0f;
  layer->lifetime = 2.0f;
  layer->lifetimeVariation = 0.5f;
  layer->startSize = layer->endSize = 100.0f;
  layer->startSizeVariation = layer->endSizeVariation = 1.0f;
  layer->speedVariation = 1.0f;
  layer->directionVariation[0] = layer->directionVariation[1] = layer->directionVariation[2] = 0.0f;
  layer->texture = "";
  layer->type = type;
  layer->shape = shape;
}

void ParticleEditor::TakeTexturePath() {
  XFileRequester* requester = XFileRequester::GetExisting();
  if (mCurrent == nullptr || requester == nullptr) return;
  mCurrent->texture = requester->GetFileName();
}

// Reports a failure in the log and in a message box; callers use the result to keep the old file
// name or to stop before replacing the template.
bool ParticleEditor::SaveTemplate(const BLString& fileName) {
  if (mTemplate == nullptr) return false;
  if (mTemplate->Save(fileName)) return true;
  LogPrintf("?ParticleEditor: the effect could not be saved as \"%s\"", fileName.Text());
  XMessageBox::Tell(BLString::Printf("The effect could not be saved as \"%s\".", fileName.Text()).Text(),
                    "Save error");
  return false;
}

// Returns a new template that the caller owns, or null after a failure, with mTemplate untouched.
// missingGivesEmpty is for sub-effects: one named in a layer but without a file yet still opens
// for editing.
ParticleEffectTemplate* ParticleEditor::LoadTemplate(const BLString& fileName, bool missingGivesEmpty) {
  BLFileSystem* files = BLFileSystem::GetExisting();
  const bool exists = files != nullptr && files->Exists(BLWString(fileName.Text()), true);
  if (!exists && !missingGivesEmpty) {
    LogPrintf("?ParticleEditor: \"%s\" does not exist; the effect stays as it was", fileName.Text());
    XMessageBox::Tell(BLString::Printf("\"%s\" does not exist.", fileName.Text()).Text(), "Load error");
    return nullptr;
  }
  const BLFilePath path(fileName);
  auto* loaded = new (std::nothrow) ParticleEffectTemplate(path.mName);
  if (loaded == nullptr) return nullptr;
  const bool valid = loaded->Load(fileName);
  // The result of reading counts only for a file that exists; for a missing one the template is
  // returned as it is.
  if (exists && (!valid || !loaded->WasFileRead())) {
    delete loaded;
    LogPrintf("?ParticleEditor: \"%s\" is no effect file; the effect stays as it was", fileName.Text());
    XMessageBox::Tell(BLString::Printf("\"%s\" is no effect file.", fileName.Text()).Text(), "Load error");
    return nullptr;
  }
  return loaded;
}

// Takes ownership of the new template and drops mCurrent, which pointed into the old one. Callers
// then set mIndex, rebuild the list, select a layer and end in Tail(true), so the preview is made
// from the new template.
void ParticleEditor::ReplaceTemplate(ParticleEffectTemplate* loaded) {
  delete mTemplate;
  mTemplate = loaded;
  mCurrent = nullptr;
}

bool ParticleEditor::FileAnswer(XControl* userData, bool accepted) {
  XFileRequester* requester = XFileRequester::GetExisting();
  if (userData == nullptr || requester == nullptr) return false;
  const BLString chosen = requester->GetFileName();
  auto is = [this, userData](const char* control) { return userData == Control(control); };
  if (!accepted) {
    if (is("Save")) {
      if (!mClosing) return false;
      Close();
      return true;
    }
    // Cancelling these two only skips the save; the step into or out of the sub-effect still
    // happens. For the remaining commands cancel ends the matter here.
    if (!is("EditEmitter") && !is("BackEmitter")) return false;
  }
  if (is("SelectTexture")) {
    TakeTexturePath();
    if (mPreview == nullptr) return false;
    if (mCurrent != nullptr)
      if (ParticleLayer* layer = mPreview->GetLayer(mIndex)) layer->SetTexture(mCurrent->texture.Text());
    return Tail(false);
  }
  if (is("Save")) {
    // The name changes only after a successful save, so it goes on naming a file that was really
    // written or loaded.
    if (SaveTemplate(chosen)) mFileName = chosen;
    if (mClosing) {
      Close();
      return true;
    }
    return Tail(false);
  }
  if (is("Load")) {
    ParticleEffectTemplate* loaded = LoadTemplate(chosen, false);
    if (loaded == nullptr) return true;
    ReplaceTemplate(loaded);
    // The entries lead back through the effect that was just replaced, so they mean nothing for
    // the new one.
    ClearStack();
    mFileName = chosen;
    mIndex = 0;
    RebuildLayerList();
    SelectLayer(0);
    return Tail(true);
  }
  if (is("LoadEmitter")) {
    if (mCurrent == nullptr || mTemplate == nullptr) return false;
    const BLString previous = mCurrent->subEffect;
    // The new name goes into the template's own record so that PreloadSubEffects sees it; the
    // previous name is kept to undo this on refusal.
    mCurrent->subEffect = BLFilePath(chosen).mName;
    const bool self = mCurrent->subEffect == mTemplate->GetName();
    if (self || mTemplate->PreloadSubEffects()) {
      LogPrintf("!ParticleEditor: \"%s\" would nest sub-effects; the sub-effect stays \"%s\"", chosen.Text(),
                previous.Text());
      mCurrent->subEffect = previous;
      return false;
    }
    return Tail(true);
  }
  if (is("EditEmitter")) {
    if (mCurrent == nullptr) return false;
    // Saving, loading and allocating all come before the switch, so a failure in any of them
    // leaves the current effect in the editor.
    if (accepted && !SaveTemplate(chosen)) return true;
    // A sub-effect is stored by bare name: "Smoke" becomes "mod:Emitters/Smoke.xml".
    const BLString sub = BLString("mod:Emitters/") + mCurrent->subEffect + ".xml";
    ParticleEffectTemplate* loaded = LoadTemplate(sub, true);
    if (loaded == nullptr) return true;
    auto* entry = new (std::nothrow) StackEntry();
    if (entry == nullptr) {
      delete loaded;
      return true;
    }
    // After a cancelled save the way back leads to the last known file, so changes that were not
    // saved do not return with it.
    entry->fileName = accepted ? chosen : mFileName;
    entry->layer = mIndex;
    mStack.Append(entry);
    mFileName = sub;
    ReplaceTemplate(loaded);
    mIndex = 0;
    RebuildLayerList();
    SelectLayer(0);
    return Tail(true);
  }
  if (is("BackEmitter")) {
    if (accepted && !SaveTemplate(chosen)) return true;
    // Append and GetTail make the list a stack. Leaving layer 2 of effect A for a sub-effect
    // pushes A's file with 2, and this step reloads A and selects layer 2 again.
    auto* top = mStack.GetTail();
    if (top == nullptr) return true;
    StackEntry* entry = top->value;
    mStack.RemoveAt(top);
    ParticleEffectTemplate* loaded = LoadTemplate(entry->fileName, false);
    if (loaded != nullptr) {
      mFileName = entry->fileName;
      ReplaceTemplate(loaded);
      mIndex = entry->layer;
      RebuildLayerList();
      SelectLayer(entry->layer);
    }
    delete entry;
    return Tail(true);
  }
  return false;
}
