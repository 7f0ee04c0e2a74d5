/*
 * Runs the lights dialog for one prototype. Open takes a snapshot, builds the scene and lists the
 * lights; OnClick and OnChange then edit the light objects in place, and Refresh copies their
 * state back into the controls. Update draws the guide lines and has the view render while the
 * scene is placed. Cancel puts the snapshot back. List entries, selections and the view hold raw
 * pointers to lights and polygons, so these must be dropped or rebuilt whenever such an object
 * goes.
 */
#include "editor/lightseditor.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "editor/editorkeys.h"
#include "editor/editorresources.h"
#include "editor/lightpreviewview.h"
#include "editor/previewentity.h"
#include "editor/prototypebackup.h"
#include "editor/smutscenetracer.h"
#include "engine/core/vision.h"
#include "engine/scene/visgame.h"
#include "gfx/prototypelight.h"
#include "tools/xcheckbox.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xwindow.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/prototypeopenhouse.h"

namespace {

// The index in these three tables is the colour component, 0 to 2 for red, green and blue, as
// ColourShift expects.
constexpr const char* kLightColourBoxes[3] = {"ColorR", "ColorG", "ColorB"};
constexpr const char* kLightColourMinus[3] = {"R-", "G-", "B-"};
constexpr const char* kLightColourPlus[3] = {"R+", "G+", "B+"};
// The index here is the bit number in mBurnStatus; kLightShowModels follows the same order.
constexpr const char* kLightBurnBoxes[3] = {"BSNormal", "BSHalfburned", "BSFullburned"};
constexpr const char* kLightShowModels[3] = {"Normal", "Halfburned", "Fullburned"};
// The index is the value stored in mLightVisibility, so reordering the names would change what
// existing lights mean.
constexpr const char* kLightVisibilities[3] = {"always", "at night", "random at night"};

// Gives 16, 8 and 0 for red, green and blue; the top byte is never addressed.
int ColourShift(int component) { return 16 - 8 * component; }

int ColourComponent(uint32_t colour, int component) { return int((colour >> ColourShift(component)) & 0xFFu); }

void SetColourComponent(uint32_t& colour, int component, int value) {
  const int shift = ColourShift(component);
  // Only the chosen byte changes: 0xFF102030 with component 1 and value 300 is clamped to 255 and
  // becomes 0xFF10FF30.
  colour = (colour & ~(0xFFu << shift)) | (uint32_t(std::clamp(value, 0, 255)) << shift);
}

void LightActivate(XControl* control, bool on) {
  if (control != nullptr) control->Activate(on);
}

bool LightChecked(const XControl* control) {
  // A missing control, or one that is not a check box, reads as unchecked.
  const auto* box = dynamic_cast<const XCheckBox*>(control);
  return box != nullptr && box->IsChecked();
}

void LightCheck(XControl* control, bool on) {
  if (auto* box = dynamic_cast<XCheckBox*>(control)) box->SetChecked(on);
}

// The entry whose text equals the name (ignoring case), or no selection.
void LightSelectText(XDropList* list, const BLString& name) {
  if (list != nullptr) list->Select(list->FindItem(name.Text()));
}

}  // namespace

LightsEditor::LightsEditor() : EditorTool("lights.xml", "Lights", 0, 27) {
  if (mDialog == nullptr) return;
  // A control that is missing or of another class becomes null through the cast, so these fields
  // are tested before use.
  mList = dynamic_cast<XListBox*>(GetControl("List"));
  mEditModes = dynamic_cast<XRadioGroup*>(GetControl("EditMode"));
  for (int i = 0; i < 3; ++i) {
    mColour[i] = dynamic_cast<XEditBox*>(GetControl(kLightColourBoxes[i]));
    mColourMinus[i] = GetControl(kLightColourMinus[i]);
    mColourPlus[i] = GetControl(kLightColourPlus[i]);
    mBurn[i] = dynamic_cast<XCheckBox*>(GetControl(kLightBurnBoxes[i]));
  }
  mVisibility = dynamic_cast<XRadioGroup*>(GetControl("Visibility"));
  mLightType = dynamic_cast<XDropList*>(GetControl("Lighttype"));
  mLightmaps = dynamic_cast<XDropList*>(GetControl("LightmapList"));
  mCoronas = dynamic_cast<XDropList*>(GetControl("CoronaList"));
  mShowModel = dynamic_cast<XDropList*>(GetControl("ShowModel"));
  mPolygons = dynamic_cast<XListBox*>(GetControl("PolyList"));
  if (mVisibility != nullptr)
    for (int i = 0; i < 3; ++i) mVisibilityButtons[i] = mVisibility->AddButton(kLightVisibilities[i]);
  if (mEditModes != nullptr) {
    // Button 0 is light mode and button 1 polygon mode, the same numbers as the view's Mode
    // values.
    mModeButtons[0] = mEditModes->AddButton("Light");
    mModeButtons[1] = mEditModes->AddButton("Polygon");
  }
  for (XDropList* list : {mLightType, mShowModel})
    if (list != nullptr) list->Clear();
  if (mLightType != nullptr)
    for (const char* name : kTypeNames) mLightType->AddItem(name, 0);
  if (mShowModel != nullptr) {
    for (const char* name : kLightShowModels) mShowModel->AddItem(name, 0);
    mShowModel->SelectByIndex(0);
  }
  LightActivate(GetControl("PasteLight"), false);
  if (XControl* ceiling = GetControl("HideCeiling")) ceiling->Show(false);
  LightCheck(GetControl("HideChildren"), false);
  if (XWindow* window = mDialog->GetWindow()) {
    window->Show(false);
    const XRect rect(5.0f, 5.0f, 420.0f, 315.0f);
    mView = new LightPreviewView(rect);
    window->AddChild(mView);
    mView->SetRect(rect);
    mView->SetTracer([this](const VisVector_cl& start, const VisVector_cl& end, VisVector_cl& point) {
      // Input arrives while the scene is hidden, so it is placed for the trace and hidden again,
      // whether or not something was hit.
      mScene.Place(LightPreviewView::Origin());
      SmutSceneTracer tracer(mScene);
      const VisBaseEntity_cl* entity = nullptr;
      const bool hit = tracer.Trace(start, end, false, point, entity);
      mScene.Hide();
      return hit;
    });
  }
  mNextLightNumber = 0;
  RefreshTextureLists();
  SetEditMode(0);
}

LightsEditor::~LightsEditor() {
  ClearClipboard();
  mSnapshot.reset();
}

void LightsEditor::RefreshTextureLists() {
  EditorResources::RefillFileNames(mLightmaps, u"mod:/Textures/lightmaps/*.*", true);
  EditorResources::RefillFileNames(mCoronas, u"mod:/Textures/coronas/*.*", true);
}

// Lets go of everything that points into the prototype, which the caller can then destroy. Unlike
// Close with keep false, it does not call Revert.
void LightsEditor::Forget() {
  if (IsShown()) Show(false);
  mPrototype = nullptr;
  mSnapshot.reset();
  mSelectedLight = nullptr;
  mSelectedPolygon = nullptr;
  if (mView != nullptr) {
    mView->SetLight(nullptr);
    mView->SetPolygon(nullptr);
  }
  if (mList != nullptr) mList->Clear();
  mScene.Clear();
  ClearClipboard();
}

void LightsEditor::Open(Prototype* prototype) {
  mPrototype = prototype;
  mSnapshot.reset();
  // Taken before any edit is possible, since this is the state that Cancel returns to.
  if (prototype != nullptr) mSnapshot = PrototypeBackup::Make(*prototype);
  // The entries carry pointers to the former prototype's lights, so they go before the new ones
  // are listed.
  if (mList != nullptr) mList->Clear();
  if (prototype != nullptr)
    mScene.Build(prototype, true);
  else
    mScene.Clear();
  if (mView != nullptr) {
    mView->SetLight(nullptr);
    mView->SetPolygon(nullptr);
    mView->ResetCamera();
  }
  mSelectedLight = nullptr;
  mSelectedPolygon = nullptr;
  mNextLightNumber = 0;
  if (prototype != nullptr)
    for (int i = 0; i < prototype->mLights.GetCount(); ++i) ListLight(prototype->mLights[i]);
  // ListLight selects each entry it adds; this undoes it, to match the null mSelectedLight.
  if (mList != nullptr) mList->Select(-1, 0);
  // The scene has just been rebuilt, so the burn state chosen in the list must be set again.
  ApplyShownModel();
  const bool house = prototype != nullptr && prototype->mCategory == Prototype::kOpenHouses;
  if (XControl* ceiling = GetControl("HideCeiling")) {
    ceiling->Show(house);
    LightCheck(ceiling, false);
  }
  LightCheck(GetControl("HideChildren"), false);
  for (XDropList* list : {mLightType, mLightmaps, mCoronas})
    if (list != nullptr) list->Select(-1);
  SetEditMode(0);
  Refresh();
}

void LightsEditor::Show(bool shown) { ShowModal(shown); }

void LightsEditor::ListLight(PrototypeLight* light) {
  if (mList == nullptr || light == nullptr) return;
  // The number only counts up until the next Open: with Light 0 to Light 2 listed and Light 1
  // removed, the next one is Light 3, so names do not repeat. The entry's data is the light's
  // address, by which it is found again.
  const int id = mList->AddItem(BLString::Printf("Light %i", mNextLightNumber).Text(), reinterpret_cast<intptr_t>(light));
  mList->Select(id, 0);
  ++mNextLightNumber;
}

void LightsEditor::SelectLight(PrototypeLight* light) {
  mSelectedLight = light;
  mSelectedPolygon = nullptr;
  if (mView != nullptr) {
    mView->SetLight(light);
    // SetLight has just picked the light's first polygon in the view; this takes it back, so that
    // the view agrees with mSelectedPolygon.
    mView->SetPolygon(nullptr);
  }
}

void LightsEditor::SetEditMode(int mode) {
  mEditMode = mode;
  if (mView != nullptr) mView->SetMode(mode);
  // A mode other than 1 shows as the light button.
  if (mEditModes != nullptr) mEditModes->Select(mModeButtons[mode == 1 ? 1 : 0]);
  LightActivate(mCoronas, mode == 0);
  LightActivate(GetControl("CoronaLabel"), mode == 0);
}

void LightsEditor::ApplyShownModel() {
  if (mShowModel == nullptr) return;
  const char* text = mShowModel->GetItemText(mShowModel->GetSelected());
  for (int i = 0; text != nullptr && i < 3; ++i)
    if (BLString(text) == BLString(kLightShowModels[i])) mScene.SetBurnState(1 << i);
}

void LightsEditor::SetChildrenShown(bool shown) {
  if (mPrototype == nullptr) return;
  for (int i = 0; i < mPrototype->mChildren.GetCount(); ++i) mScene.SetPartVisible(mPrototype->mChildren[i], shown);
}

void LightsEditor::Refresh() {
  PrototypeLight* light = mSelectedLight;
  const bool polygonMode = mEditMode == 1;
  // With nothing selected the boxes show white in polygon mode and black in light mode.
  uint32_t colour = polygonMode ? (mSelectedPolygon != nullptr ? mSelectedPolygon->mColour : 0xFFFFFFFFu)
                                : (light != nullptr ? light->mColour : 0u);
  for (int i = 0; i < 3; ++i)
    if (mColour[i] != nullptr) mColour[i]->SetCaption(BLString::Printf("%i", ColourComponent(colour, i)).Text());
  if (light != nullptr) {
    LightCheck(GetControl("Radiation"), light->mRadiate);
    LightCheck(GetControl("Corona"), light->mCorona);
    LightCheck(GetControl("Billboarded"), light->mBillboard);
    LightCheck(GetControl("Darken"), light->mDarkLight);
    LightCheck(GetControl("BrightLight"), light->mBrightLight);
    LightCheck(GetControl("LitPolyTextured"), mSelectedPolygon != nullptr && mSelectedPolygon->mTextured);
    if (XControl* c = GetControl("FFreq")) c->SetCaption(BLString::Printf("%.2f", double(light->mFlashFrequency)).Text());
    if (XControl* c = GetControl("FOffs")) c->SetCaption(BLString::Printf("%.2f", double(light->mFlashOffset)).Text());
    if (XControl* c = GetControl("CSize")) c->SetCaption(BLString::Printf("%.1f", double(light->mCoronaSize)).Text());
    // One list serves two purposes: the light's own map in light mode, the selected polygon's
    // texture in polygon mode.
    if (!polygonMode)
      LightSelectText(mLightmaps, light->mLightMap);
    else if (mSelectedPolygon != nullptr)
      LightSelectText(mLightmaps, mSelectedPolygon->mTexture);
    LightSelectText(mCoronas, light->mCoronaTexture);
    LightCheck(GetControl("CapIntensity"), light->mCapIntensity);
    if (light->mCapIntensity)
      if (XControl* c = GetControl("ILimit")) c->SetCaption(BLString::Printf("%.2f", double(light->mIntensityLimit)).Text());
    // The range test keeps an odd stored value from indexing past the three buttons.
    if (mVisibility != nullptr && light->mLightVisibility >= 0 && light->mLightVisibility < 3)
      mVisibility->Select(mVisibilityButtons[light->mLightVisibility]);
    if (mLightType != nullptr) mLightType->SelectByIndex(light->mLightType);
    for (int i = 0; i < 3; ++i) LightCheck(mBurn[i], (light->mBurnStatus & (1 << i)) != 0);
    if (mPolygons != nullptr) {
      // Rebuilt on each refresh, since the entries hold polygon addresses that go stale when a
      // polygon is deleted.
      mPolygons->Clear();
      for (size_t k = 0; k < light->mLitPolygons.size(); ++k) {
        const int id = mPolygons->AddItem(BLString::Printf("polygon%d", int(k)).Text(),
                                          reinterpret_cast<intptr_t>(light->mLitPolygons[k]));
        if (light->mLitPolygons[k] == mSelectedPolygon) mPolygons->Select(id, 0);
      }
    }
  }
  // From here on light may be null; the conditions below test selected first, so that light is not
  // read without a selection.
  const bool selected = light != nullptr;
  LightActivate(GetControl("CopyLightAll"), mList != nullptr && mList->GetCount() > 0);
  for (const char* name : {"CopyLight", "R-", "R+", "G-", "G+", "B-", "B+", "ColorR", "ColorG", "ColorB", "FFreq", "FOffs",
                           "CapIntensity", "Lighttype"})
    LightActivate(GetControl(name), selected);
  const bool corona = selected && light->mCorona;
  for (const char* name : {"S-", "S+", "CSize", "CoronaSize"}) LightActivate(GetControl(name), corona);
  for (const char* name : {"Radiation", "Corona", "Billboarded"}) LightActivate(GetControl(name), selected && !polygonMode);
  for (const char* name : {"BrightLight", "Darken", "LitPolyTextured", "PolyList", "AddPoly", "RemovePoly", "ClonePolyLight"})
    LightActivate(GetControl(name), selected && polygonMode);
  // In light mode a map can be chosen if the light radiates, is a billboard or darkens; in polygon
  // mode a selected polygon is enough.
  LightActivate(mLightmaps, polygonMode ? selected && mSelectedPolygon != nullptr
                                        : selected && (light->mRadiate || light->mBillboard || light->mDarkLight));
  LightActivate(mCoronas, !polygonMode && corona);
  // The visibility choice applies to lights of type 0 alone.
  LightActivate(mVisibility, selected && light->mLightType == 0);
  // Persons and vehicles get no burn state boxes, and neither does an empty selection.
  const bool burnStates = selected && mPrototype != nullptr && mPrototype->mCategory != Prototype::kPersons &&
                          mPrototype->mCategory != Prototype::kVehicles;
  for (XCheckBox* box : mBurn) LightActivate(box, burnStates);
  for (const char* name : {"ILimit", "ILimit-", "ILimit+"}) LightActivate(GetControl(name), selected && light->mCapIntensity);
}

void LightsEditor::Update() {
  if (mPrototype == nullptr || !IsShown()) return;
  const VisVector_cl origin = LightPreviewView::Origin();
  // Scene and lines must be in place before mView->Frame, which renders at once; Hide at the end
  // takes the scene out again.
  mScene.Place(origin);
  if (PrototypeLight* light = mSelectedLight) {
    const uint32_t c = light->mColour;
    const VColorRef colour(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255);
    if (mEditMode == 0 && (light->mRadiate || light->mBillboard))
      for (int i = 0; i < 4; ++i)
        Vision::Game.DrawSingleLine(light->mCorners[i] + origin, light->mCorners[(i + 1) % 4] + origin, colour, 3.0f);
    if (mEditMode == 0 && light->mCorona) {
      const VisVector_cl at = VisVector_cl(light->mOffset[0], light->mOffset[1], light->mOffset[2]) + origin;
      const VColorRef cross(255, 255, 220, 255);
      for (int axis = 0; axis < 3; ++axis) {
        VisVector_cl d(0.0f, 0.0f, 0.0f);
        // Three lines, each reaching 40 units both ways from the corona, make a cross 80 units
        // wide.
        d[axis] = 40.0f;
        Vision::Game.DrawSingleLine(at - d, at + d, cross, 2.0f);
      }
    }
    if (mEditMode == 1 && light->mPolygon)
      for (const LightPolygon* polygon : light->mLitPolygons) {
        const std::vector<VisVector_cl>& p = polygon->mPoints;
        const VColorRef pc(uint8_t(polygon->mColour >> 16), uint8_t(polygon->mColour >> 8), uint8_t(polygon->mColour), 255);
        // Written as k + 1 < size, because size() - 1 would wrap round to a huge number for an
        // empty polygon.
        for (size_t k = 0; k + 1 < p.size(); ++k) Vision::Game.DrawSingleLine(p[k] + origin, p[k + 1] + origin, pc, 3.0f);
        // The closing edge is drawn for three points or more, and left out if the last point
        // already equals the first.
        if (p.size() > 2 && !(p.front() == p.back())) Vision::Game.DrawSingleLine(p.back() + origin, p.front() + origin, pc, 3.0f);
      }
  }
  const PreviewBox box = mScene.GetBoundingBox();
  // The box is relative to the scene, so its centre needs the origin added, while its diagonal
  // does not.
  if (mView != nullptr) mView->Frame((box.max - box.min).GetLength(), (box.min + box.max) * 0.5f + origin);
  mScene.Hide();
}

void LightsEditor::Revert() {
  if (mPrototype != nullptr && mSnapshot != nullptr) PrototypeBackup::RestoreWithObjects(*mPrototype, *mSnapshot);
}

void LightsEditor::ClearClipboard() {
  mClipboard.clear();
  LightActivate(GetControl("PasteLight"), false);
}

void LightsEditor::CopyToClipboard(const PrototypeLight& light, bool clear) {
  if (clear) ClearClipboard();
  // The clipboard owns its copy, so pasting still works after the source light was removed.
  mClipboard.push_back(std::make_unique<PrototypeLight>(light));
  LightActivate(GetControl("PasteLight"), true);
}

PrototypeLight* LightsEditor::PasteClipboard() {
  PrototypeLight* last = nullptr;
  for (const auto& entry : mClipboard) {
    // The entries stay in the clipboard and can be pasted again. The caller must have checked
    // mPrototype; the last light added is returned to become the selection.
    last = mPrototype->AddLight(entry.get());
    ListLight(last);
  }
  return last;
}

uint32_t* LightsEditor::EditedColour() {
  if (mSelectedLight == nullptr) return nullptr;
  if (mEditMode == 0) return &mSelectedLight->mColour;
  if (mSelectedPolygon == nullptr) return nullptr;
  // Raised as soon as the pointer is handed out, so a polygon counts as changed even if the caller
  // then leaves the colour alone. The light's own colour raises nothing.
  ++mSelectedLight->mRevision;
  return &mSelectedPolygon->mColour;
}

void LightsEditor::StepColour(int component, int step) {
  uint32_t* colour = EditedColour();
  if (colour == nullptr) return;
  const int value = ColourComponent(*colour, component);
  // SetColourComponent clamps the last step: 253 plus 5 becomes 255.
  if ((step > 0 && value < 255) || (step < 0 && value > 0)) SetColourComponent(*colour, component, value + step);
}

void LightsEditor::ChangeColour(int component, int value) {
  uint32_t* colour = EditedColour();
  if (colour == nullptr) return;
  // Typing 300 stores 255, and the box is then corrected to 255. Text without a number counts as
  // 0.
  SetColourComponent(*colour, component, value);
  // An emptied box stays empty.
  if (mColour[component] != nullptr && !mColour[component]->GetCaption().IsEmpty())
    mColour[component]->SetCaption(BLString::Printf("%i", ColourComponent(*colour, component)).Text());
}

void LightsEditor::Close(bool keep) {
  if (!keep) Revert();
  // The next Open reads this list through ApplyShownModel, so it starts with the normal model.
  if (mShowModel != nullptr) mShowModel->SelectByIndex(0);
  Show(false);
}

// Handles a button or check box; repeat selects the larger steps of a held button. Branches that
// reach the end call Refresh, the others return early. The order matters: Ok and Cancel work
// without a prototype, and those after the null test on light may use it freely.
bool LightsEditor::OnClick(XControl* sender, bool repeat) {
  if (sender == GetControl("Ok")) {
    Close(true);
    return true;
  }
  if (sender == GetControl("Cancel")) {
    Close(false);
    return true;
  }
  if (mPrototype == nullptr) return true;
  PrototypeLight* light = mSelectedLight;
  const bool shift = editorkeys::ShiftDown();
  if (sender == GetControl("Add")) {
    // The selected light, or null, is handed to AddLight; whatever colour results is then replaced
    // by kAddedColour.
    PrototypeLight* added = mPrototype->AddLight(light);
    added->mColour = kAddedColour;
    ListLight(added);
    SelectLight(added);
  } else if (sender == GetControl("Remove")) {
    if (light == nullptr) return true;
    for (int i = 0; mList != nullptr && i < mList->GetCount(); ++i)
      if (mList->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(light)) {
        // The entry goes before the light does, and SelectLight(nullptr) follows, so that the
        // Refresh below does not read a removed light.
        mList->DeleteItem(mList->GetIdByIndex(i));
        break;
      }
    mPrototype->RemoveLight(light);
    SelectLight(nullptr);
  } else if (sender == GetControl("CopyLight")) {
    if (light != nullptr) CopyToClipboard(*light, true);
    return true;
  } else if (sender == GetControl("CopyLightAll")) {
    // Cleared once here, then filled with clear set to false; clearing per light would keep just
    // the last.
    ClearClipboard();
    for (int i = 0; mList != nullptr && i < mList->GetCount(); ++i)
      if (auto* entry = reinterpret_cast<PrototypeLight*>(mList->GetItemDataByIndex(i))) CopyToClipboard(*entry, false);
    return true;
  } else if (sender == GetControl("PasteLight")) {
    if (mClipboard.empty()) return true;
    SelectLight(PasteClipboard());
  } else if (mEditModes != nullptr && (sender == mEditModes || sender == mModeButtons[0] || sender == mModeButtons[1])) {
    // The sender may be the group or one of its buttons, so the mode is read from the group's
    // selection.
    SetEditMode(mEditModes->GetSelected() == mModeButtons[1] ? 1 : 0);
  } else if (sender == GetControl("HideCeiling")) {
    auto* house = dynamic_cast<PrototypeOpenHouse*>(mPrototype);
    if (house != nullptr && house->mCeiling != nullptr) mScene.SetPartVisible(house->mCeiling, !LightChecked(sender));
    return false;
  } else if (sender == GetControl("HideChildren")) {
    SetChildrenShown(!LightChecked(sender));
    return false;
  } else if (light == nullptr) {
    return true;
  } else if (sender == GetControl("FFreq-") || sender == GetControl("FFreq+") || sender == GetControl("FOffs-") ||
             sender == GetControl("FOffs+")) {
    const bool frequency = sender == GetControl("FFreq-") || sender == GetControl("FFreq+");
    const bool up = sender == GetControl("FFreq+") || sender == GetControl("FOffs+");
    float& value = frequency ? light->mFlashFrequency : light->mFlashOffset;
    const float high = frequency ? 50.0f : 10.0f;
    if (up && value < high)
      value += repeat ? 0.1f : 0.05f;
    else if (!up && value >= (repeat ? 0.1f : 0.049f))
      value = std::max(0.0f, value - (repeat ? 0.1f : 0.05f));
  } else if (sender == GetControl("S-") || sender == GetControl("S+")) {
    const float step = shift ? (repeat ? 15.0f : 5.0f) : (repeat ? 5.0f : 0.5f);
    // A step that would leave the range 0 to 256 is skipped, not shortened: with a step of 5, a
    // size of 254 stays 254.
    if (sender == GetControl("S+") && light->mCoronaSize <= 256.0f - step) light->mCoronaSize += step;
    if (sender == GetControl("S-") && light->mCoronaSize >= step) light->mCoronaSize -= step;
  } else if (sender == GetControl("ILimit-") || sender == GetControl("ILimit+")) {
    const bool up = sender == GetControl("ILimit+");
    float& value = light->mIntensityLimit;
    if (!repeat) {
      const float step = shift ? 0.05f : 0.01f;
      // A single click is clamped, so 0.985 plus 0.01 gives 0.99. Held steps below are skipped
      // instead when they would pass 0 or 1.
      value = std::clamp(value + (up ? step : -step), 0.01f, 0.99f);
    } else {
      const float step = shift ? 0.1f : 0.05f;
      if (up && value <= 1.0f - step) value += step;
      if (!up && value >= step) value -= step;
    }
  } else if (sender == GetControl("Radiation") || sender == GetControl("Corona") || sender == GetControl("Billboarded") ||
             sender == GetControl("BrightLight") || sender == GetControl("CapIntensity")) {
    // The two arrays run in parallel, so a new flag needs its name at the same place. Refresh
    // follows, because several of these flags decide which controls are active.
    bool* flags[] = {&light->mRadiate, &light->mCorona, &light->mBillboard, &light->mBrightLight, &light->mCapIntensity};
    const char* names[] = {"Radiation", "Corona", "Billboarded", "BrightLight", "CapIntensity"};
    for (int i = 0; i < 5; ++i)
      if (sender == GetControl(names[i])) *flags[i] = LightChecked(sender);
  } else if (sender == GetControl("Darken")) {
    light->mDarkLight = LightChecked(sender);
    ++light->mRevision;
    return false;
  } else if (mVisibility != nullptr &&
             (sender == mVisibility || std::find(std::begin(mVisibilityButtons), std::end(mVisibilityButtons), sender) !=
                                           std::end(mVisibilityButtons))) {
    for (int i = 0; i < 3; ++i)
      if (mVisibility->GetSelected() == mVisibilityButtons[i]) light->mLightVisibility = i;
    return true;
  } else if (std::find(std::begin(mBurn), std::end(mBurn), sender) != std::end(mBurn)) {
    // Each box owns one bit: unchecking box 0 turns a status of 5 into 4 and leaves the others as
    // they are.
    for (int i = 0; i < 3; ++i)
      if (sender == mBurn[i]) light->mBurnStatus = LightChecked(sender) ? (light->mBurnStatus | (1 << i)) : (light->mBurnStatus & ~(1 << i));
    return false;
  } else if (sender == GetControl("AddPoly")) {
    // The light's list holds a raw pointer, and RemovePoly deletes it by hand. The polygon becomes
    // the view's target, so that points can be added by clicking.
    auto* polygon = new LightPolygon();
    polygon->mTexture = BLString("rectangle2.tga");
    light->mLitPolygons.push_back(polygon);
    ++light->mRevision;
    mSelectedPolygon = polygon;
    if (mView != nullptr) mView->SetPolygon(polygon);
  } else if (sender == GetControl("RemovePoly")) {
    // The selected polygon must be found in this light's list before it is deleted. Afterwards
    // both the editor's and the view's pointers are cleared, or the next frame would use freed
    // memory.
    auto it = std::find(light->mLitPolygons.begin(), light->mLitPolygons.end(), mSelectedPolygon);
    if (mSelectedPolygon == nullptr || it == light->mLitPolygons.end()) return true;
    delete *it;
    light->mLitPolygons.erase(it);
    ++light->mRevision;
    mSelectedPolygon = nullptr;
    if (mView != nullptr) mView->SetPolygon(nullptr);
  } else if (sender == GetControl("ClonePolyLight")) {
    if (mSelectedPolygon == nullptr) return true;
    auto* copy = new LightPolygon(*mSelectedPolygon);
    light->mLitPolygons.push_back(copy);
    ++light->mRevision;
    mSelectedPolygon = copy;
    if (mView != nullptr) mView->SetPolygon(copy);
  } else if (sender == GetControl("LitPolyTextured")) {
    if (mSelectedPolygon == nullptr) return true;
    mSelectedPolygon->mTextured = LightChecked(sender);
    ++light->mRevision;
    return false;
  } else {
    const int step = repeat ? 5 : 1;
    bool stepped = false;
    for (int i = 0; i < 3; ++i) {
      if (sender != mColourMinus[i] && sender != mColourPlus[i]) continue;
      StepColour(i, sender == mColourPlus[i] ? step : -step);
      stepped = true;
    }
    // Any sender not matched above ends here, without a refresh.
    if (!stepped) return true;
  }
  Refresh();
  return true;
}

bool LightsEditor::OnChange(XControl* sender, int id) {
  // Handled before the prototype test, since it concerns the scene's burn state and not the light.
  if (sender == mShowModel) {
    ApplyShownModel();
    return true;
  }
  if (mPrototype == nullptr) return false;
  if (sender == mList) {
    // A negative id means that nothing is selected; otherwise the entry's data is the light's
    // address stored by ListLight.
    SelectLight(id < 0 ? nullptr : reinterpret_cast<PrototypeLight*>(mList->GetItemData(id)));
    SetEditMode(mEditMode);
    Refresh();
    return true;
  }
  PrototypeLight* light = mSelectedLight;
  for (int i = 0; i < 3; ++i)
    if (sender == mColour[i]) {
      if (light != nullptr) ChangeColour(i, std::atoi(mColour[i]->GetCaption().Text()));
      return true;
    }
  if (light == nullptr) return true;
  if (sender == mLightType) {
    if (id < 0) return true;
    for (int i = 0; i < mLightType->GetCount(); ++i)
      if (mLightType->GetIdByIndex(i) == id) light->mLightType = i;
  } else if (sender == mLightmaps) {
    const char* text = id >= 0 ? mLightmaps->GetItemText(id) : nullptr;
    if (text == nullptr) return false;
    if (mEditMode == 0) {
      light->mLightMap = BLString(text);
    } else if (mSelectedPolygon != nullptr) {
      mSelectedPolygon->mTexture = BLString(text);
      // A polygon's texture raises the revision, as its colour does; the light's own map does not.
      ++light->mRevision;
    }
    return false;
  } else if (sender == mCoronas) {
    const char* text = id >= 0 ? mCoronas->GetItemText(id) : nullptr;
    if (text != nullptr) light->mCoronaTexture = BLString(text);
    return false;
  } else if (sender == mPolygons) {
    mSelectedPolygon = id < 0 ? nullptr : reinterpret_cast<LightPolygon*>(mPolygons->GetItemData(id));
    if (mView != nullptr) mView->SetPolygon(mSelectedPolygon);
  } else {
    return false;
  }
  Refresh();
  return true;
}

bool LightsEditor::OnEvent(const XEvent& event) {
  switch (event.type) {
    case XEV_CLICK: return event.sender != nullptr && OnClick(event.sender, false);
    // A value change is taken as a held button, which gives OnClick its repeat steps.
    case XEV_VALUE_CHANGED: return event.sender != nullptr && OnClick(event.sender, true);
    case XEV_SELECT: return event.sender != nullptr && OnChange(event.sender, event.GetInt());
    case XEV_KEY_DOWN:
    case XEV_KEY_UP:
      return mView != nullptr &&
             mView->OnInput(XEvent::Ints(event.type == XEV_KEY_DOWN ? XIN_KEY_DOWN : XIN_KEY_UP, nullptr, event.GetInt(), 0));
    default: return false;
  }
}
