/*
 * Loads a vehicle's state into the controls of a dialog and writes it back when Ok is clicked.
 * Open stores the vehicle, fills the controls and makes the window modal; until Ok the edited
 * values live in the controls alone. OnEvent leads back: stepper buttons change captions through
 * Step, Ok runs Write and then Close, Cancel runs Close without Write. The dialog lives as long as
 * the editor and is hidden between uses.
 */
#include "editor/traitseditorvehicle.h"
#include "editor/tools/toolhelpers.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "tools/xcheckbox.h"
#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xwindow.h"
#include "units/evehicle.h"
#include "world/epath.h"
#include "world/escene.h"

namespace {

struct VehicleFlagBox {
  const char* name;
  int32_t flag;
};
// The plain flags, which Open shows in one loop. A new row appears in Open at once, but Write
// saves it only if its name is also in one of Write's two name lists.
constexpr VehicleFlagBox kVehicleFlagBoxes[] = {
    {"Blocked", OF_BLOCKED},    {"Coolable", OF_COOLABLE},     {"Transportable", OF_TRANSPORTABLE},
    {"Usable", OF_USABLE},      {"Shootable", OF_SHOOTABLE},   {"Recoverable", OF_RECOVERABLE},
};

XCheckBox* VehicleBox(const XDialog* dialog, const char* name) {
  return dialog != nullptr ? dynamic_cast<XCheckBox*>(dialog->GetControl(name)) : nullptr;
}

// A missing box counts as unchecked, while VehicleWriteFlag leaves the flag alone in that case.
bool VehicleChecked(const XDialog* dialog, const char* name) {
  const XCheckBox* box = VehicleBox(dialog, name);
  return box != nullptr && box->IsChecked();
}

void VehicleWriteFlag(EVehicle& vehicle, int32_t flag, const XCheckBox* box) {
  if (box == nullptr) return;
  if (box->IsChecked())
    vehicle.SetFlag(flag);
  else
    vehicle.ClearFlag(flag);
}

// Item 0 is "none" and the scene's paths follow from index 1, so the search for the stored name
// starts there. A name that no path has ends on "none", and Ok then stores an empty name.
void FillPathList(XDropList* list, const BLWString& stored) {
  if (list == nullptr) return;
  list->Clear();
  list->AddItem("none", 0);
  if (gScene != nullptr)
    for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n))
      if (n->value != nullptr) list->AddItem(n->value->GetWideName().ToNarrow().Text(), 0);
  const BLString name = stored.ToNarrow();
  for (int i = 1; i < list->GetCount(); ++i)
    if (toolhelpers::SameNoCase(list->GetItemTextByIndex(i), name.Text())) {
      list->SelectByIndex(i);
      return;
    }
  list->SelectByIndex(0);
}

// Without a list, a selection or a text the stored name is kept.
void ReadPathList(const XDropList* list, BLWString& stored) {
  if (list == nullptr || list->GetSelected() < 0) return;
  const char* text = list->GetItemText(list->GetSelected());
  if (text == nullptr) return;
  stored = toolhelpers::SameNoCase(text, "none") ? BLWString(u"") : BLString(text).ToWide();
}

}  // namespace

TraitsEditor_Vehicle::TraitsEditor_Vehicle() {
  // A failed allocation leaves mDialog null instead of throwing, hence the null checks in the
  // other methods.
  mDialog = new (std::nothrow) XDialog(kDialogFile, "Traits Editor", this, 19, -1, -1);
  if (mDialog == nullptr) return;
  if (mDialog->GetWindow() != nullptr) mDialog->GetWindow()->Show(false);
  mEquipment = dynamic_cast<XColumnList*>(mDialog->GetControl("Equipment"));
  TraitsEditors::SetUpEquipment(mEquipment, mRowIds);
  if (auto* resistance = dynamic_cast<XEditBox*>(mDialog->GetControl("ResistanceShot"))) resistance->SetFreeInput(true);
}

// The window leaves the desktop's modal windows before the dialog is deleted, so the desktop does
// not keep a window whose dialog is gone.
TraitsEditor_Vehicle::~TraitsEditor_Vehicle() {
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr)
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->RemoveModal(mDialog->GetWindow());
  delete mDialog;
}

XControl* TraitsEditor_Vehicle::GetControl(const char* name) const {
  return mDialog != nullptr ? mDialog->GetControl(name) : nullptr;
}

// Rows count from 1 as in the flag formula, mRowIds from 0: row 8 uses mRowIds[7].
XCheckBox* TraitsEditor_Vehicle::GetEquipmentBox(int row) const {
  if (mEquipment == nullptr || row < 1 || row > TraitsEditors::kEquipmentRows) return nullptr;
  XColumnListRow* r = mEquipment->FindRow(mRowIds[row - 1]);
  return r != nullptr ? dynamic_cast<XCheckBox*>(r->GetCell(0)) : nullptr;
}

bool TraitsEditor_Vehicle::IsShown() const {
  return mDialog != nullptr && mDialog->GetWindow() != nullptr && mDialog->GetWindow()->IsVisible();
}

void TraitsEditor_Vehicle::Open(EVehicle* vehicle) {
  if (vehicle == nullptr || mDialog == nullptr) return;
  mVehicle = vehicle;
  FillPathList(dynamic_cast<XDropList*>(mDialog->GetControl("StandardPath")), vehicle->mStandardPath);
  FillPathList(dynamic_cast<XDropList*>(mDialog->GetControl("EscapePath")), vehicle->mSecondPath);
  for (const VehicleFlagBox& row : kVehicleFlagBoxes)
    if (XCheckBox* box = VehicleBox(mDialog, row.name)) box->SetChecked(vehicle->IsFlagSet(row.flag));
  if (XCheckBox* box = VehicleBox(mDialog, "PersonEnclosed")) box->SetChecked(vehicle->IsFlagSet(OF_PERSON_ENCLOSED));
  if (XCheckBox* box = VehicleBox(mDialog, "Visible")) box->SetChecked(!vehicle->mHidden);
  // The box is set even when it is hidden for a vehicle that is not civil: Write reads it either
  // way and so hands the parking state back unchanged.
  if (XCheckBox* box = VehicleBox(mDialog, "Parking")) {
    box->SetChecked(vehicle->IsParking());
    box->Show(vehicle->IsCivil());
  }
  if (XCheckBox* box = VehicleBox(mDialog, "Wreck")) box->SetChecked(vehicle->mDestroyed);
  // Row 1 tests bit 16 (65536), row 8 bit 23.
  for (int r = 1; r <= TraitsEditors::kEquipmentRows; ++r)
    if (XCheckBox* box = GetEquipmentBox(r))
      box->SetChecked(vehicle->IsFlagSet(int32_t(1u << (TraitsEditors::kEquipmentBitBase + r))));
  if (XControl* energy = mDialog->GetControl("EnergyValue"))
    energy->SetCaption(BLString::Printf("%4.0f", double(vehicle->mEnergy)).Text());
  if (XControl* resistance = mDialog->GetControl("ResistanceShot"))
    resistance->SetCaption(BLString::Printf("%.1f", double(vehicle->mResistanceShot)).Text());
  if (auto* enclosed = dynamic_cast<XDropList*>(mDialog->GetControl("EnclosedPerson"))) {
    enclosed->Clear();
    for (const BLString& name : TraitsEditors::InjuredPersonNames()) enclosed->AddItem(name.Text(), 0);
    // A stale name shows no entry; only Ok clears it from the vehicle.
    enclosed->Select(enclosed->FindItem(vehicle->mEnclosedPerson.ToNarrow().Text()));
  }
  // Reads the box, not the vehicle, so it must follow the setting of PersonEnclosed above. OnEvent
  // repeats this step when the box is clicked.
  const bool enclosedOn = VehicleChecked(mDialog, "PersonEnclosed");
  for (const char* name : {"EnclosedPersonLabel", "EnclosedPerson"})
    if (XControl* control = mDialog->GetControl(name)) control->Activate(enclosedOn);
  if (XControl* smoke = mDialog->GetControl("SmokeD"))
    smoke->SetCaption(BLString::Printf("%.1f", double(vehicle->mSmokeLevelDuration)).Text());
  if (XWindow* window = mDialog->GetWindow()) {
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->AddModal(window);
    window->Show(true);
  }
}

void TraitsEditor_Vehicle::Close() {
  mVehicle = nullptr;
  if (XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr) {
    window->Show(false);
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->RemoveModal(window);
  }
}

// The caption is the only store of the value, so the step starts from its text; text that is no
// number counts as 0. Energy 480 with a step of 50 and a limit of 500 gives 530 and ends at 500.
void TraitsEditor_Vehicle::Step(const char* field, float step, float low, float high, const char* format) {
  XControl* control = mDialog != nullptr ? mDialog->GetControl(field) : nullptr;
  if (control == nullptr) return;
  float value = float(std::atof(control->GetCaption().Text())) + step;
  // The negated tests also catch NaN, which fails every comparison and so becomes low.
  if (!(value > low)) value = low;
  if (!(value < high)) value = high;
  control->SetCaption(BLString::Printf(format, double(value)).Text());
}

// Needs mVehicle and mDialog; OnEvent checks both before the call.
void TraitsEditor_Vehicle::Write() {
  EVehicle& vehicle = *mVehicle;
  // The other three flags are written after Show or Hide, so their boxes have the last word should
  // those calls touch them.
  for (const char* name : {"Blocked", "Coolable", "Transportable"})
    for (const VehicleFlagBox& row : kVehicleFlagBoxes)
      if (toolhelpers::SameNoCase(row.name, name)) VehicleWriteFlag(vehicle, row.flag, VehicleBox(mDialog, row.name));
  if (XCheckBox* visible = VehicleBox(mDialog, "Visible")) {
    if (visible->IsChecked())
      vehicle.Show();
    else
      vehicle.Hide();
  }
  for (const char* name : {"Usable", "Shootable", "Recoverable"})
    for (const VehicleFlagBox& row : kVehicleFlagBoxes)
      if (toolhelpers::SameNoCase(row.name, name)) VehicleWriteFlag(vehicle, row.flag, VehicleBox(mDialog, row.name));
  auto* enclosed = dynamic_cast<XDropList*>(mDialog->GetControl("EnclosedPerson"));
  if (VehicleChecked(mDialog, "PersonEnclosed")) {
    vehicle.SetFlag(OF_PERSON_ENCLOSED);
    // A selected entry gives the name. With nothing selected, the old name stays if the list still
    // has it and is emptied if not.
    if (enclosed != nullptr && enclosed->GetSelected() >= 0)
      vehicle.mEnclosedPerson = BLString(enclosed->GetItemText(enclosed->GetSelected())).ToWide();
    else if (enclosed != nullptr && enclosed->FindItem(vehicle.mEnclosedPerson.ToNarrow().Text()) < 0)
      vehicle.mEnclosedPerson = BLWString(u"");
  } else {
    vehicle.ClearFlag(OF_PERSON_ENCLOSED);
    vehicle.mEnclosedPerson = BLWString(u"");
  }
  for (int r = 1; r <= TraitsEditors::kEquipmentRows; ++r)
    VehicleWriteFlag(vehicle, int32_t(1u << (TraitsEditors::kEquipmentBitBase + r)), GetEquipmentBox(r));
  if (XControl* resistance = mDialog->GetControl("ResistanceShot"))
    vehicle.mResistanceShot = float(std::atof(resistance->GetCaption().Text()));
  // MakeOperational comes before SetDestroyed below, so the Wreck box has the last word even when
  // the energy is not zero.
  if (XControl* energy = mDialog->GetControl("EnergyValue")) {
    vehicle.mEnergy = float(std::atof(energy->GetCaption().Text()));
    if (vehicle.mEnergy != 0.0f) vehicle.MakeOperational();
  }
  vehicle.SetParking(VehicleChecked(mDialog, "Parking"));
  vehicle.SetDestroyed(VehicleChecked(mDialog, "Wreck"));
  ReadPathList(dynamic_cast<XDropList*>(mDialog->GetControl("StandardPath")), vehicle.mStandardPath);
  ReadPathList(dynamic_cast<XDropList*>(mDialog->GetControl("EscapePath")), vehicle.mSecondPath);
  // A duration under 0.01, such as the 0 read from an empty field, is stored as 0.01.
  if (XControl* smoke = mDialog->GetControl("SmokeD")) {
    const float duration = float(std::atof(smoke->GetCaption().Text()));
    vehicle.mSmokeLevelDuration = duration < 0.01f ? 0.01f : duration;
  }
}

// True means handled. As sender is not null here, a control missing from the dialog cannot match a
// comparison below.
bool TraitsEditor_Vehicle::OnEvent(const XEvent& event) {
  if (event.sender == nullptr || mDialog == nullptr) return false;
  const XControl* sender = event.sender;
  // A click takes the small step, a value change from the same button the large one: 1 or 50 for
  // energy, 0.1 or 1 for smoke.
  if (event.type == XEV_CLICK || event.type == XEV_VALUE_CHANGED) {
    const bool held = event.type == XEV_VALUE_CHANGED;
    const float maxEnergy = mVehicle != nullptr ? mVehicle->mMaxEnergy : 0.0f;
    if (sender == mDialog->GetControl("EnergyM")) {
      Step("EnergyValue", held ? -50.0f : -1.0f, 0.0f, maxEnergy, "%4.0f");
      return true;
    }
    if (sender == mDialog->GetControl("EnergyP")) {
      Step("EnergyValue", held ? 50.0f : 1.0f, 0.0f, maxEnergy, "%4.0f");
      return true;
    }
    if (sender == mDialog->GetControl("SmokeM")) {
      Step("SmokeD", held ? -1.0f : -0.1f, 0.1f, 100.0f, "%.1f");
      return true;
    }
    if (sender == mDialog->GetControl("SmokeP")) {
      Step("SmokeD", held ? 1.0f : 0.1f, 0.1f, 100.0f, "%.1f");
      return true;
    }
  }
  if (event.type != XEV_CLICK) return false;
  if (sender == mDialog->GetControl("PersonEnclosed")) {
    const bool on = VehicleChecked(mDialog, "PersonEnclosed");
    for (const char* name : {"EnclosedPersonLabel", "EnclosedPerson"})
      if (XControl* control = mDialog->GetControl(name)) control->Activate(on);
    return true;
  }
  if (sender == mDialog->GetControl("Cancel")) {
    Close();
    return true;
  }
  // Write must come first, because Close sets mVehicle to null.
  if (sender == mDialog->GetControl("Ok")) {
    if (mVehicle != nullptr) Write();
    Close();
    return true;
  }
  return false;
}
