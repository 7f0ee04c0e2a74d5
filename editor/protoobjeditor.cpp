/*
 * Edits one prototype through a dialog whose controls are looked up once, in the constructor.
 * SetPrototype takes a backup copy and fills the controls; after that OnEvent sends user input on
 * to OnClick and the small handlers. Switches and animation settings go straight into the
 * prototype, while name, models, placement, terrain and notes wait in the controls until Confirm
 * reads them. Closing goes through Close, which can restore the backup, save the file or both
 * before it hides the window. Mutable state is shared through mPrototype, mBackup and
 * mModelChanged, so SetPrototype has to run before the other steps have anything to work on.
 */
#include "editor/protoobjeditor.h"

#include <cstring>
#include <iterator>
#include <string>
#include <map>

#include "baselib/console/console.h"
#include "editor/bridgeeditor.h"
#include "editor/childeditor.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/firechildeditor.h"
#include "editor/houseeditor.h"
#include "editor/physicseditor.h"
#include "editor/vehicleeditor.h"
#include "editor/lightseditor.h"
#include "editor/prototypeguard.h"
#include "editor/prototraitseditor.h"
#include "editor/texteditorstart.h"
#include "physics/phprototypeobject.h"
#include "physics/physicsobject.h"
#include "tools/xcheckbox.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xfilerequester.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xstatebox.h"
#include "tools/xwindow.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypeopenhouse.h"
#include "world/prototypevehicle.h"
#include "world/prototypeanimation.h"
#include "world/terrainmanager.h"
#include "world/terraintype.h"

namespace {

// The position in this array is the value kept in Prototype::mPlacement, so a reordering would
// change the meaning of stored prototypes. SetPrototype also addresses "Use physics" by its index
// 5.
constexpr const char* kObjPlacementNames[ProtoObjEditor::kPlacementCount] = {
    "None", "Axis aligned", "Bounding box edges", "Aligned corners", "Sampled", "Use physics", "Custom"};
// The index is the animation mode that SetAnimationMode receives: 0 single, 1 looped, 2 ping-pong.
constexpr const char* kObjModeNames[3] = {"Single", "Looped", "Looped ping-pong"};
// The cull buttons in the order they are added, and the "ShadowCull" value of each.
constexpr const char* kObjCullNames[3] = {"none", "back", "front"};
// Button index and stored value differ, so both directions go through this table. Button 1,
// "back", stores 0, and a stored 1 selects button 2, "front".
constexpr int kObjCullValues[3] = {2, 0, 1};
// In these name arrays index 0 is the normal model, 1 the half burned and 2 the fully burned one.
// SetPrototype and Confirm list the model names of the prototype in the same order.
constexpr const char* kObjModelFields[3] = {"ModelFile", "HBModelFile", "FBModelFile"};
constexpr const char* kObjModelLabels[3] = {"LabelModelFile", "LabelHBModelFile", "LabelFBModelFile"};
constexpr const char* kObjBrowseButtons[3] = {"Browse", "HBBrowse", "FBBrowse"};
constexpr const char* kObjEditButtons[3] = {"EditModel", "EditHBModel", "EditFBModel"};
constexpr const char* kObjTerrainLists[3] = {"TerrainPropertyNormal", "TerrainPropertyHalfBurned",
                                          "TerrainPropertyFullBurned"};

struct ObjTerrainClassRow {
  int value;
  const char* name;
};
// The names the list offers, in its order; "Animal" is a name only.
constexpr ObjTerrainClassRow kObjTerrainClasses[] = {{1, "Car"},      {2, "Truck"},    {3, "Offroad"}, {4, "Track"},
                                               {5, "Boat"},     {6, "Ship"},     {7, "Diver"},   {8, "Airplane"},
                                               {9, "Civilian"}, {10, "Squad"}};

// The helpers accept null because a control the dialog lacks, or one of another type than the
// dynamic_cast asks for, leaves its pointer null.
void ObjActivate(XControl* control, bool active) {
  if (control != nullptr) control->Activate(active);
}

void ObjShow(XControl* control, bool shown) {
  if (control != nullptr) control->Show(shown);
}

void ObjCheck(XCheckBox* box, bool checked) {
  if (box != nullptr) box->SetChecked(checked);
}

bool ObjChecked(const XCheckBox* box) { return box != nullptr && box->IsChecked(); }

// The index of the control in the array, or -1.
template <size_t N, typename T>
int ObjIndexIn(T* const (&controls)[N], const XControl* control) {
  // Null is turned away first, so a missing sender or selection gives -1 and cannot be taken for
  // an empty slot of the array.
  if (control == nullptr) return -1;
  for (size_t i = 0; i < N; ++i)
    if (controls[i] != nullptr && static_cast<const XControl*>(controls[i]) == control) return int(i);
  return -1;
}

// The name of the animation the object plays ("none" for none).
BLString ObjPlayedAnimation(const EGenericObject& object) {
  return object.mAnimation != nullptr ? object.mAnimation->GetEffectiveName() : BLString("none");
}

}  // namespace

ProtoObjEditor::ProtoObjEditor() : EditorTool("proto_obj.xml", "Prototype", 0, 27) {
  // The two part editors are created before the dialog is tested, so they exist even when the
  // dialog could not be loaded.
  mCommandEditor = std::make_unique<CommandEditor>();
  mTraitsEditor = std::make_unique<ProtoTraitsEditor>();
  if (mDialog == nullptr) return;
  if (XWindow* window = mDialog->GetWindow()) window->Show(false);
  auto get = [this](const char* name) { return mDialog->GetControl(name); };
  mName = dynamic_cast<XEditBox*>(get("Name"));
  mPlacement = dynamic_cast<XRadioGroup*>(get("Placement"));
  mPhysicsEditor = get("PhysicsEditor");
  mChildEditor = get("ChildEditor");
  mFireChildEditor = get("FireChildEditor");
  mLights = get("Lights");
  mCommands = get("CommandEditor");
  mBridgeEditor = get("BridgeEditor");
  mTraits = get("TraitsEditor");
  mAnimations = dynamic_cast<XListBox*>(get("Animations"));
  mMode = dynamic_cast<XRadioGroup*>(get("Mode"));
  // The radio buttons are added here, and their pointers are kept in index order. That lets
  // ObjIndexIn turn a selected button back into a mode number.
  if (mMode != nullptr)
    for (int i = 0; i < 3; ++i) mModes[i] = mMode->AddButton(kObjModeNames[i]);
  mDefaultAnim = dynamic_cast<XCheckBox*>(get("DefaultAnim"));
  mShadow = dynamic_cast<XCheckBox*>(get("Shadow"));
  mRecvShadow = dynamic_cast<XCheckBox*>(get("RecvShadow"));
  mFakeShadow = dynamic_cast<XCheckBox*>(get("FakeShadow"));
  mReflection = dynamic_cast<XCheckBox*>(get("Reflection"));
  mAlphaReflections = dynamic_cast<XCheckBox*>(get("AlphaReflections"));
  mEnablePhysics = dynamic_cast<XCheckBox*>(get("EnablePhysics"));
  mLit = dynamic_cast<XCheckBox*>(get("Lit"));
  // The box shows the stored value but is inactive, and nothing in this class activates it later.
  ObjActivate(mLit, false);
  mAmbient = dynamic_cast<XCheckBox*>(get("Ambient"));
  mPureAmbient = dynamic_cast<XCheckBox*>(get("pureAmbient"));
  mCollision = dynamic_cast<XCheckBox*>(get("Collision"));
  mCullMode = dynamic_cast<XRadioGroup*>(get("cullmode"));
  if (mCullMode != nullptr)
    for (int i = 0; i < 3; ++i) mCulls[i] = mCullMode->AddButton(kObjCullNames[i]);
  mSpeedDown = get("SP-");
  mSpeedUp = get("SP+");
  mSpeed = get("Speed");
  for (int i = 0; i < 3; ++i) {
    mModelLabels[i] = get(kObjModelLabels[i]);
    mModelFiles[i] = dynamic_cast<XEditBox*>(get(kObjModelFields[i]));
    if (mModelFiles[i] != nullptr) mModelFiles[i]->SetFreeInput(true);
  }
  for (int i = 0; i < 3; ++i) mBrowse[i] = get(kObjBrowseButtons[i]);
  for (int i = 0; i < 3; ++i) mEditModel[i] = get(kObjEditButtons[i]);
  mTerrainLabel = get("TerrainPropertyLabel");
  TerrainManager* terrains = TerrainManager::GetInstance();
  for (int i = 0; i < 3; ++i) {
    mTerrains[i] = dynamic_cast<XDropList*>(get(kObjTerrainLists[i]));
    if (mTerrains[i] == nullptr) continue;
    mTerrains[i]->Clear();
    // Without a terrain manager the lists stay empty, but they are still kept as controls.
    if (terrains == nullptr) continue;
    const auto& types = terrains->GetTypes();
    for (auto* n = types.First(); n != nullptr; n = types.Next(n))
      if (n->value != nullptr) mTerrains[i]->AddItem(n->value->mName.Text(), 0);
  }
  mTerrainClassLabel = get("TerrainClassLabel");
  mTerrainClass = dynamic_cast<XDropList*>(get("TerrainClass"));
  mOk = get("Ok");
  mCancel = get("Cancel");
  if (mPlacement != nullptr)
    for (int i = 0; i < kPlacementCount; ++i) mPlacements[i] = mPlacement->AddButton(kObjPlacementNames[i]);
  // The control names count from 1 and the array from 0: mNotes[0] is "Completed1" and mNotes[5]
  // is "Completed6".
  for (int i = 0; i < kNoteCount; ++i)
    mNotes[i] = dynamic_cast<XStateBox*>(get(BLString::Printf("Completed%i", i + 1).Text()));
}

// Defaulted here and not in the header, because the unique_ptr members need the complete types
// Prototype and ProtoTraitsEditor to delete them, and the header only declares those.
ProtoObjEditor::~ProtoObjEditor() = default;

bool ProtoObjEditor::OpenInTextEditor(const BLWString& url) { return TextEditorStart::Open(url); }

// A name outside the table, "none" and "Animal" included, gives 0.
int ProtoObjEditor::TerrainClassFromName(const BLString& name) {
  for (const ObjTerrainClassRow& row : kObjTerrainClasses)
    if (name == BLString(row.name)) return row.value;
  return 0;
}

const char* ProtoObjEditor::TerrainClassName(int value) {
  for (const ObjTerrainClassRow& row : kObjTerrainClasses)
    if (row.value == value) return row.name;
  return value == 13 ? "Animal" : "none";
}

// Each box owns two bits: bit 16 + box stands for state 1 and bit box for state 2. With notes
// 0x00010002, box 0 gives 1 and box 1 gives 2, and the other boxes give 0. Both bits set together
// would give 3.
int ProtoObjEditor::NoteState(int32_t notes, int box) {
  const uint32_t bits = uint32_t(notes);
  return int((bits >> (16 + box)) & 1u) + 2 * int((bits >> box) & 1u);
}

// The inverse of NoteState for the states 0, 1 and 2: {1, 2, 0, 0, 0, 0} gives (1 << 16) | (1 <<
// 1) = 0x00010002. Any other state sets no bit. The array must hold kNoteCount entries.
int32_t ProtoObjEditor::NotesOf(const int* states) {
  uint32_t notes = 0;
  for (int i = 0; i < kNoteCount; ++i) {
    if (states[i] == 1) notes |= 1u << (16 + i);
    if (states[i] == 2) notes |= 1u << i;
  }
  return int32_t(notes);
}

// SetPrototype leaves Cancel inactive, so the handlers of edits call this to make it available
// after the first change.
void ProtoObjEditor::EnableCancel() { ObjActivate(mCancel, true); }

void ProtoObjEditor::ShowSpeed(float speed) {
  // One decimal hides the rounding left by repeated steps of 0.1: 0.8999999 is shown as 0.9.
  if (mSpeed != nullptr) mSpeed->SetCaption(BLString::Printf("%.1f", double(speed)).Text());
}

// The controls of one animation entry: mode and speed active for a real entry.
void ProtoObjEditor::ShowAnimation(const char* name) {
  const bool none = name == nullptr || BLString(name) == BLString("none");
  // The cast gives the list one common element type; mMode is an XRadioGroup and the others are
  // plain XControl pointers.
  for (XControl* control : {static_cast<XControl*>(mMode), mSpeed, mSpeedDown, mSpeedUp}) ObjActivate(control, !none);
  if (none || mPrototype == nullptr) return;
  const int mode = mPrototype->GetAnimationMode(BLString(name));
  // The mode is an index into mModes, so a value outside 0 to 2 leaves the selected button as it
  // was.
  if (mMode != nullptr && mode >= 0 && mode < 3) mMode->Select(mModes[mode]);
  ShowSpeed(mPrototype->GetAnimationSpeed(BLString(name)));
}

const char* ProtoObjEditor::SelectedAnimation() const {
  // The result is null when there is no list; the callers test for that before they build a string
  // from it.
  return mAnimations != nullptr ? mAnimations->GetItemText(mAnimations->GetSelected()) : nullptr;
}

// Loads the dialog in one pass. With null it only drops the backup, clears the change flag and
// deactivates Cancel, and the controls keep their old contents.
void ProtoObjEditor::SetPrototype(Prototype* p) {
  mPrototype = p;
  mBackup.reset();
  // The copy has to be made before the user can touch a switch, since the switches write into the
  // prototype itself and RestoreFromBackup has no other source for the old values.
  if (p != nullptr) mBackup = std::make_unique<Prototype>(*p);
  ObjActivate(mCancel, false);
  mModelChanged = false;
  if (p == nullptr) return;
  if (XControl* file = GetControl("FileLabel")) file->SetCaption(p->mFileName.ToNarrow().Text());
  if (mName != nullptr) mName->SetCaption(p->mName.ToNarrow().Text());
  const BLWString* models[3] = {&p->mModelName, &p->mHalfBurnedModelName, &p->mFullBurnedModelName};
  for (int i = 0; i < 3; ++i)
    if (mModelFiles[i] != nullptr) mModelFiles[i]->SetCaption(models[i]->ToNarrow().Text());
  const bool burnedModels = p->mCategory != Prototype::kPersons && p->mCategory != Prototype::kVehicles;
  for (int i = 1; i < 3; ++i) {
    ObjActivate(mModelFiles[i], burnedModels);
    ObjActivate(mBrowse[i], burnedModels);
    ObjActivate(mEditModel[i], burnedModels);
  }
  const bool house = p->mCategory == Prototype::kHouses || p->mCategory == Prototype::kOpenHouses;
  // "Use physics" can be picked only when the prototype has physics and is not a house of either
  // kind.
  ObjActivate(mPlacements[5], p->mPhysics != nullptr && !house);
  // mPlacement is used as an array index, so a value out of range selects nothing instead of
  // reading past the buttons.
  if (mPlacement != nullptr && p->mPlacement >= 0 && p->mPlacement < kPlacementCount)
    mPlacement->Select(mPlacements[p->mPlacement]);
  for (int i = 0; i < kNoteCount; ++i)
    if (mNotes[i] != nullptr) mNotes[i]->SetState(NoteState(p->mEditingNotes, i));
  ObjShow(mBridgeEditor, p->mFolder == BLWString(u"Bridges"));

  // Animations: "none", then the entries; the default one selected.
  ObjCheck(mDefaultAnim, false);
  // Start with mode and speed inactive; they come alive below only if a default animation is found
  // among the entries.
  ShowAnimation(nullptr);
  if (mAnimations != nullptr) {
    mAnimations->Clear();
    const int none = mAnimations->AddItem("none", 0);
    bool matched = false;
    for (auto* n = p->mAnimations.First(); n != nullptr; n = p->mAnimations.Next(n)) {
      if (n->value == nullptr) continue;
      const BLString name = n->value->GetEffectiveName();
      const int id = mAnimations->AddItem(name.Text(), 0);
      // Only the first entry with the default's name is selected; a second one of the same name is
      // listed but changes nothing.
      if (!matched && name == p->mDefaultAnimation) {
        matched = true;
        mAnimations->Select(id, 0);
        ObjCheck(mDefaultAnim, true);
        ShowAnimation(name.Text());
      }
    }
    // No entry carries the default's name, so "none" counts as the default: it is selected and the
    // default box is checked.
    if (!matched) {
      mAnimations->Select(none, 0);
      ObjCheck(mDefaultAnim, true);
      if (mMode != nullptr) mMode->Select(mModes[0]);
    }
  }

  ObjCheck(mShadow, p->mCastShadow);
  ObjCheck(mRecvShadow, p->mReceiveShadow);
  // A prototype with alpha reflection cannot have its shadow receiving changed here. OnClick
  // applies the same rule when the alpha box is toggled, and the two must agree; pure ambient and
  // ambient are paired in the same way.
  ObjActivate(mRecvShadow, !p->mAlphaReflection);
  ObjCheck(mFakeShadow, p->mFakeShadow);
  ObjCheck(mReflection, p->mReflection);
  ObjCheck(mAlphaReflections, p->mAlphaReflection);
  ObjCheck(mLit, p->mLit);
  ObjCheck(mAmbient, p->mAmbient);
  ObjActivate(mAmbient, !p->mPureAmbient);
  ObjCheck(mPureAmbient, p->mPureAmbient);
  ObjCheck(mCollision, p->mCollision);
  const bool physics = p->mPhysics != nullptr && p->mCategory != Prototype::kPersons && !house;
  ObjActivate(mEnablePhysics, physics);
  // The test of physics comes first because it covers the null check of mPhysics.
  ObjCheck(mEnablePhysics, physics && p->mPhysics->mEnabled);
  if (mCullMode != nullptr) {
    XRadioButton* cull = nullptr;
    // Looks the stored value up in reverse: mShadowCull 0 matches entry 1, the "back" button. An
    // unknown value leaves the selection alone.
    for (int i = 0; i < 3; ++i)
      if (kObjCullValues[i] == p->mShadowCull) cull = mCulls[i];
    if (cull != nullptr) mCullMode->Select(cull);
  }

  // Terrain: types per burn state for objects, the class for vehicles.
  const bool object = p->mCategory == Prototype::kObjects, vehicle = p->mCategory == Prototype::kVehicles;
  // This condition is applied after burnedModels, so it decides for the edit boxes of the burned
  // models, while the browse and edit buttons keep the earlier result.
  const bool burnedLabels = p->mCategory == Prototype::kObjects || house;
  for (int i = 1; i < 3; ++i) {
    ObjActivate(mModelLabels[i], burnedLabels);
    ObjActivate(mModelFiles[i], burnedLabels);
  }
  ObjShow(mTerrainLabel, object);
  for (int i = 0; i < 3; ++i) {
    ObjShow(mTerrains[i], object);
    if (!object || mTerrains[i] == nullptr) continue;
    // An empty terrain name skips the search, and both an empty and an unknown name end at the
    // first item of the list.
    const int id = p->GetTerrainName(i).Length() > 0 ? mTerrains[i]->FindItem(p->GetTerrainName(i).Text()) : -1;
    if (id >= 0)
      mTerrains[i]->Select(id);
    else
      mTerrains[i]->SelectByIndex(0);
  }
  ObjShow(mTerrainClassLabel, vehicle);
  ObjShow(mTerrainClass, vehicle);
  // The class list is filled anew on each load of a vehicle; the Clear keeps the names from piling
  // up.
  if (vehicle && mTerrainClass != nullptr) {
    mTerrainClass->Clear();
    for (const ObjTerrainClassRow& row : kObjTerrainClasses) mTerrainClass->AddItem(row.name, 0);
    const int id = mTerrainClass->FindItem(TerrainClassName(p->mTerrainClass));
    if (id >= 0)
      mTerrainClass->Select(id);
    else
      mTerrainClass->SelectByIndex(0);
  }
}

// Neither restores nor saves. With mPrototype null, Confirm, StepSpeed and RestoreFromBackup
// return without effect, so a late event cannot reach a prototype that is gone.
void ProtoObjEditor::Forget() {
  Show(false);
  mPrototype = nullptr;
  mBackup.reset();
  mModelChanged = false;
}

// Puts back just the fields that the dialog writes at once. Name, models, placement, terrain and
// notes are absent because only Confirm writes them. A new switch that changes the prototype
// directly has to be added here too, or Cancel would leave its change in place.
void ProtoObjEditor::RestoreFromBackup() {
  if (mPrototype == nullptr || mBackup == nullptr) return;
  Prototype& p = *mPrototype;
  const Prototype& b = *mBackup;
  p.mCollision = b.mCollision;
  p.mLit = b.mLit;
  p.mCastShadow = b.mCastShadow;
  p.mReceiveShadow = b.mReceiveShadow;
  p.mShadowCull = b.mShadowCull;
  p.mAmbient = b.mAmbient;
  p.mPureAmbient = b.mPureAmbient;
  p.mFakeShadow = b.mFakeShadow;
  p.mReflection = b.mReflection;
  p.mAlphaReflection = b.mAlphaReflection;
  // Physics may be missing on either side, so the flag is copied only when both have it.
  if (p.mPhysics != nullptr && b.mPhysics != nullptr) p.mPhysics->mEnabled = b.mPhysics->mEnabled;
  if (p.mPhysicsTemplate != nullptr && b.mPhysicsTemplate != nullptr)
    p.mPhysicsTemplate->SetEnabled(b.mPhysicsTemplate->IsEnabled());
  for (auto* n = p.mAnimations.First(); n != nullptr; n = p.mAnimations.Next(n)) {
    if (n->value == nullptr) continue;
    const BLString name = n->value->GetEffectiveName();
    // Entries are matched by name and not by position. One that the backup does not know gets mode
    // 0 and speed 1.0.
    const PrototypeAnimation* saved = b.FindAnimation(name);
    n->value->mMode = saved != nullptr ? saved->mMode : 0;
    n->value->mSpeed = saved != nullptr ? saved->mSpeed : 1.0f;
  }
  p.mDefaultAnimation = b.mDefaultAnimation;
}

void ProtoObjEditor::StepSpeed(bool up) {
  EnableCancel();
  const char* name = SelectedAnimation();
  if (mPrototype == nullptr || name == nullptr || BLString(name) == BLString("none")) return;
  float speed = mPrototype->GetAnimationSpeed(BLString(name));
  if (up && speed < 2.0f) speed += 0.1f;
  // The limit lies between two steps, so rounding does not matter: 0.2 still goes down to 0.1, and
  // a speed near 0.1, such as 0.1000001, stays.
  if (!up && speed > 0.15f) speed -= 0.1f;
  mPrototype->SetAnimationSpeed(BLString(name), speed);
  ShowSpeed(speed);
}

// Opens the shared file requester for one of the three model fields. The button is handed over as
// user data, which is how FileChosen later knows which field was meant.
void ProtoObjEditor::ChooseFile(XControl* button) {
  const int field = ObjIndexIn(mBrowse, button);
  XFileRequester* requester = XFileRequester::GetExisting();
  if (field < 0 || mPrototype == nullptr || requester == nullptr) return;
  const BLString text = mModelFiles[field] != nullptr ? mModelFiles[field]->GetCaption() : BLString();
  if (mPrototype->mIsParticle) {
    // A particle prototype has a requester for its main field only.
    if (field != 0) return;
    requester->Open(this, "Select particle effect", ".xml", "*.xml", 33, button);
    // A particle field holds a bare name, so folder and extension are added for the requester:
    // "smoke" becomes "mod:Emitters/smoke.xml".
    requester->SetPath(text.Length() > 0 ? BLString::Printf("mod:Emitters/%s.xml", text.Text()).Text() : "mod:Emitters/");
  } else {
    requester->Open(this, "Select model", ".v3o", "*.v3o", 17, button);
    requester->SetPath(text.Length() > 0 ? text.Text() : "mod:Models/");
  }
  EnableCancel();
}

// Puts the chosen path into the edit box only; the prototype gets it in Confirm, so closing by
// Cancel needs no undo for it.
void ProtoObjEditor::FileChosen(XControl* button) {
  const int field = ObjIndexIn(mBrowse, button);
  XFileRequester* requester = XFileRequester::GetExisting();
  if (field < 0 || requester == nullptr || mModelFiles[field] == nullptr) return;
  std::string path = requester->GetFileName().Text();
  if (field == 0) {
    // Only the main model sets the flag, which makes Confirm call FollowModelChange.
    mModelChanged = true;
    if (mPrototype != nullptr && mPrototype->mIsParticle) {
      // Takes off what ChooseFile added: "mod:Emitters/smoke.xml" becomes "smoke.xml" and then
      // "smoke". The folder goes first, so a dot in a folder name cannot be mistaken for the
      // extension.
      const size_t slash = path.find_last_of('/');
      if (slash != std::string::npos) path.erase(0, slash + 1);
      const size_t dot = path.find_last_of('.');
      if (dot != std::string::npos) path.erase(dot);
    }
  }
  mModelFiles[field]->SetCaption(path.c_str());
}

// Works in three steps: note what each placed object plays and stop it, refresh the prototype's
// animations, then start the noted ones again. The order matters, because an object points to its
// animation and should not hold an old one during the refresh.
void ProtoObjEditor::FollowModelChange() {
  if (mPrototype == nullptr) return;
  std::map<int, BLString> played;
  if (gScene != nullptr)
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
      if (n->value == nullptr || n->value->mPrototype != mPrototype) continue;
      const BLString name = ObjPlayedAnimation(*n->value);
      n->value->SetAnimation(BLString("none"), true, false, false);
      // The scene's key identifies the object, so the second walk finds the name again for each
      // object.
      played.emplace(n->key, name);
    }
  mPrototype->PrototypeAnimations(nullptr, true);
  if (gScene == nullptr) return;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
    if (n->value == nullptr || n->value->mPrototype != mPrototype) continue;
    auto it = played.find(n->key);
    // An animation that no longer exists under its old name is not restarted, and the object stays
    // at "none".
    if (it != played.end() && mPrototype->FindAnimation(it->second) != nullptr)
      n->value->SetAnimation(it->second, true, false, false);
  }
}

// The restore comes before the save, so Cancel writes the restored switches to the file. The
// window is hidden even when saving fails; the failure is only logged, with where naming the
// button.
void ProtoObjEditor::Close(bool restore, bool save, const char* where) {
  if (restore) RestoreFromBackup();
  // The tests run from left to right, so SaveXML is not called without a prototype or when the
  // guard forbids writing.
  if (save && mPrototype != nullptr && PrototypeGuard::MayWrite() && !mPrototype->SaveXML())
    LogPrintf("?ProtoObjEditor: Could not save Prototype in %s.", where);
  Show(false);
  mModelChanged = false;
}

void ProtoObjEditor::Confirm() {
  Prototype* p = mPrototype;
  if (p == nullptr) return;
  // -1 stands for no selected button, and the prototype then keeps its placement.
  const int placement = ObjIndexIn(mPlacements, mPlacement != nullptr ? mPlacement->GetSelected() : nullptr);
  if (placement >= 0) p->mPlacement = placement;
  int states[kNoteCount] = {};
  for (int i = 0; i < kNoteCount; ++i) states[i] = mNotes[i] != nullptr ? mNotes[i]->GetState() : 0;
  p->mEditingNotes = NotesOf(states);
  BLWString* models[3] = {&p->mModelName, &p->mHalfBurnedModelName, &p->mFullBurnedModelName};
  for (int i = 0; i < 3; ++i)
    if (mModelFiles[i] != nullptr) *models[i] = mModelFiles[i]->GetCaption().ToWide();
  // The narrow copies of model and object name have to be renewed right after the wide ones, or
  // the two forms would differ.
  p->mModelNameNarrow = p->mModelName.ToNarrow();
  if (p->mCategory == Prototype::kObjects)
    for (int i = 0; i < 3; ++i) {
      const char* text = mTerrains[i] != nullptr ? mTerrains[i]->GetItemText(mTerrains[i]->GetSelected()) : nullptr;
      p->SetTerrain(i, BLString(text != nullptr ? text : ""));
    }
  if (p->mCategory == Prototype::kVehicles && mTerrainClass != nullptr) {
    const char* text = mTerrainClass->GetItemText(mTerrainClass->GetSelected());
    p->mTerrainClass = TerrainClassFromName(BLString(text != nullptr ? text : ""));
  }
  // Kept before the name is overwritten, since the rename callback at the end depends on the
  // comparison.
  const BLWString oldName = p->mName;
  if (mName != nullptr) {
    p->mName = mName->GetCaption().ToWide();
    p->mNameNarrow = p->mName.ToNarrow();
  }
  // This must come after the model names are written and before Close, which clears mModelChanged
  // and saves the prototype.
  if (mModelChanged) FollowModelChange();
  Close(false, true, "Ok");
  if (p->mName != oldName && mOnRenamed) mOnRenamed(p);
}

// Finds the sender by comparing pointers and returns true on each path. The branches above the
// null test of p check it themselves or do not need it, which lets Cancel hide the window without
// a prototype; the branches below it rely on p.
bool ProtoObjEditor::OnClick(XControl* sender) {
  Prototype* p = mPrototype;
  if (sender == nullptr) return true;
  if (sender == mSpeedDown || sender == mSpeedUp) {
    StepSpeed(sender == mSpeedUp);
  } else if (sender == mDefaultAnim) {
    if (p == nullptr) return true;
    if (const char* name = SelectedAnimation()) p->SetDefaultAnimation(BLString(name));
    EnableCancel();
  } else if (sender == mMode || ObjIndexIn(mModes, sender) >= 0) {
    if (p == nullptr) return true;
    const char* name = SelectedAnimation();
    // The sender can be the group or one of its buttons, so the mode is read from the group's
    // selection.
    const int mode = ObjIndexIn(mModes, mMode != nullptr ? mMode->GetSelected() : nullptr);
    if (name != nullptr && mode >= 0) p->SetAnimationMode(BLString(name), mode);
    EnableCancel();
  } else if (sender == mPlacement || ObjIndexIn(mPlacements, sender) >= 0) {
    // Only Cancel is enabled here; Confirm reads the placement from the group.
    EnableCancel();
  } else if (ObjIndexIn(mBrowse, sender) >= 0) {
    ChooseFile(sender);
  } else if (const int edit = ObjIndexIn(mEditModel, sender); edit >= 0) {
    // The path comes from the edit box, so a file that was just chosen can be opened before Ok.
    const BLString text = mModelFiles[edit] != nullptr ? mModelFiles[edit]->GetCaption() : BLString();
    if (text.Length() > 0) OpenInTextEditor(text.ToWide());
  } else if (sender == mOk) {
    Confirm();
  } else if (sender == mCancel) {
    Close(true, true, "Cancel");
  } else if (p == nullptr) {
    return true;
  } else if (sender == mChildEditor) {
    // The same button leads to different editors: open houses and vehicles have their own, and the
    // other categories use the general child editor. The dynamic_cast makes sure that the object
    // really is of the class its category suggests.
    if (p->mCategory == Prototype::kOpenHouses) {
      if (auto* house = gEditor != nullptr ? dynamic_cast<HouseEditor*>(gEditor->FindTool("HouseEditor.xml")) : nullptr)
        if (auto* openHouse = dynamic_cast<PrototypeOpenHouse*>(p)) {
          house->SetPrototype(openHouse);
          house->Show(true);
        }
    } else if (p->mCategory == Prototype::kVehicles) {
      if (auto* vehicle = gEditor != nullptr ? dynamic_cast<VehicleEditor*>(gEditor->FindTool("VehicleEditor.xml")) : nullptr)
        if (auto* prototype = dynamic_cast<PrototypeVehicle*>(p)) {
          vehicle->Open(prototype);
          vehicle->Show(true);
        }
    } else if (auto* children = gEditor != nullptr ? dynamic_cast<ChildEditor*>(gEditor->FindTool("childeditor.xml")) : nullptr) {
      children->SetPrototype(p);
      children->Show(true);
    }
  } else if (sender == mFireChildEditor) {
    if (auto* fires = gEditor != nullptr ? dynamic_cast<FireChildEditor*>(gEditor->FindTool("FireChildEditor.xml")) : nullptr) {
      fires->SetPrototype(p);
      fires->Show(true);
    }
  } else if (sender == mBridgeEditor) {
    if (auto* bridge = gEditor != nullptr ? dynamic_cast<BridgeEditor*>(gEditor->FindTool("bridgeedit.xml")) : nullptr) {
      bridge->SetPrototype(p);
      bridge->Show(true);
    }
  } else if (sender == mLights) {
    if (auto* lights = gEditor != nullptr ? dynamic_cast<LightsEditor*>(gEditor->FindTool("lights.xml")) : nullptr) {
      lights->Open(p);
      lights->Show(true);
    }
  } else if (sender == mPhysicsEditor) {
    if (auto* physics = gEditor != nullptr ? dynamic_cast<PhysicsEditor*>(gEditor->FindTool("PhysicsEditor.xml")) : nullptr) {
      physics->SetTarget(p);
      physics->Show(true);
    }
  } else if (sender == mCommands) {
    if (mCommandEditor != nullptr) mCommandEditor->Open(p);
  } else if (sender == mTraits) {
    if (mTraitsEditor != nullptr) mTraitsEditor->Open(p);
  } else if (sender == mShadow || sender == mRecvShadow || sender == mFakeShadow || sender == mReflection ||
             sender == mLit || sender == mAmbient || sender == mCollision) {
    // The two arrays run in parallel: fields[i] belongs to boxes[i]. A new switch needs an entry
    // at the same place in both, and also in the condition above.
    bool* fields[] = {&p->mCastShadow, &p->mReceiveShadow, &p->mFakeShadow, &p->mReflection,
                      &p->mLit,        &p->mAmbient,       &p->mCollision};
    XCheckBox* boxes[] = {mShadow, mRecvShadow, mFakeShadow, mReflection, mLit, mAmbient, mCollision};
    for (size_t i = 0; i < std::size(boxes); ++i)
      if (sender == boxes[i]) *fields[i] = ObjChecked(boxes[i]);
    EnableCancel();
  } else if (sender == mAlphaReflections) {
    p->mAlphaReflection = ObjChecked(mAlphaReflections);
    ObjActivate(mRecvShadow, !p->mAlphaReflection);
    EnableCancel();
  } else if (sender == mPureAmbient) {
    p->mPureAmbient = ObjChecked(mPureAmbient);
    ObjActivate(mAmbient, !p->mPureAmbient);
    EnableCancel();
  } else if (sender == mEnablePhysics) {
    // The enabled flag is held both by the physics object and by its template, so both are set to
    // the same value.
    if (p->mPhysics != nullptr) p->mPhysics->mEnabled = ObjChecked(mEnablePhysics);
    if (p->mPhysicsTemplate != nullptr) p->mPhysicsTemplate->SetEnabled(ObjChecked(mEnablePhysics));
    EnableCancel();
  } else if (sender == mCullMode || ObjIndexIn(mCulls, sender) >= 0) {
    const int cull = ObjIndexIn(mCulls, mCullMode != nullptr ? mCullMode->GetSelected() : nullptr);
    // Translates the button index to the stored value: button 0, "none", stores 2.
    if (cull >= 0) p->mShadowCull = kObjCullValues[cull];
    EnableCancel();
  } else if (ObjIndexIn(mNotes, sender) >= 0) {
    EnableCancel();
  }
  return true;
}

bool ProtoObjEditor::OnEvent(const XEvent& event) {
  switch (event.type) {
    case XEV_SELECT:
      if (event.sender != nullptr && event.sender == mAnimations && mPrototype != nullptr) {
        ObjCheck(mDefaultAnim, false);
        // The event carries the id of the selected item, so the text is looked up by that id and
        // not through SelectedAnimation.
        const char* name = mAnimations->GetItemText(event.GetInt());
        ShowAnimation(name);
        if (name != nullptr && BLString(name) == mPrototype->mDefaultAnimation) ObjCheck(mDefaultAnim, true);
      } else if (event.sender != nullptr &&
                 (event.sender == mTerrainClass || event.sender == mName || ObjIndexIn(mTerrains, event.sender) >= 0)) {
        EnableCancel();
      }
      // Selections are passed on as clicks as well, so a radio group that reports a selection
      // reaches its branch in OnClick.
      return OnClick(event.sender);
    case XEV_CLICK: return OnClick(event.sender);
    case XEV_VALUE_CHANGED:
      // The speed buttons step on this event as well as on a click.
      if (event.sender != nullptr && (event.sender == mSpeedDown || event.sender == mSpeedUp)) {
        StepSpeed(event.sender == mSpeedUp);
        return true;
      }
      return false;
    case XEV_KEY_UP:
      if (event.GetInt() == 27) {
        // Escape restores without saving, so the file is not touched and the empty text is not
        // used.
        Close(true, false, "");
        return true;
      }
      // Enter does the work of Ok, yet the event is still reported as not handled.
      if (event.GetInt() == editorkeys::kEnter) Confirm();
      return false;
    case XEV_CLOSE: Close(true, false, ""); return true;
    case XEV_FILE_OK:
      // The user data is the browse button that ChooseFile passed to Open.
      if (XFileRequester* requester = XFileRequester::GetExisting())
        FileChosen(static_cast<XControl*>(requester->GetUserData()));
      return true;
    default: return false;
  }
}
