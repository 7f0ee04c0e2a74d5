/*
 * Shows the scene's materials as a table and puts cell edits straight into the Material objects.
 * One column table serves both directions: AddRow prints the fields it points to, and OnCellChange
 * parses a cell back into the same field. mRows ties a row id to a material pointer owned by the
 * scene, and event handlers go through MaterialOfRow, which checks that pointer against the scene
 * first. List and mRows have to be emptied and filled together, as Fill and Reset do. Edited
 * numbers reach the file only when Save, New or Delete writes it.
 */
#include "editor/materialsdialog.h"

#include <cstdlib>
#include <iterator>

#include "tools/xcheckbox.h"
#include "tools/xcolumnlayout.h"
#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xeditbox.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "world/escene.h"
#include "world/material.h"

namespace {

// The member pointer lets one loop fill the number cells and one line store them, so a further
// number column needs only a table entry and a new kExplodeColumn.
struct Column {
  float left;
  const char* caption;
  float Material::*field;  // null for the name and the explode box
};

constexpr Column kColumns[] = {
    {0.0f, "Name", nullptr},
    {0.18f, "Combustion", &Material::mCombustion},
    {0.28f, "BurnTime", &Material::mBurnTime},
    {0.41f, "MaxTemp", &Material::mMaxTemperature},
    {0.51f, "ChargeTime", &Material::mChargeTime},
    {0.62f, "Cooling", &Material::mCooling},
    {0.72f, "Resistance", &Material::mHeatResistance},
    {0.80f, "BlastForce", &Material::mForce},
    {0.88f, "BlastRadius", &Material::mForceRadius},
    {0.96f, "Explode", nullptr},
};
// Must stay the index of the last entry in kColumns. Columns 1 to 8 are taken as number fields and
// their member pointer is used without a null check.
constexpr int kExplodeColumn = 9;

}  // namespace

MaterialsDialog::MaterialsDialog(XMenuPopup* editMenu) : EditorTool("material.xml", "Materials", 0, 27) {
  if (editMenu != nullptr) {
    mItem = editMenu->AddItem("M&aterials[Ctrl+Shift+A]");
    if (mItem != nullptr) mItem->SetListener(this);
  }
  mList = dynamic_cast<XColumnList*>(Control("list"));
  if (mList != nullptr)
    for (int i = 0; i < int(std::size(kColumns)); ++i)
      mList->SetColumn(i, kColumns[i].left, i == kExplodeColumn ? XColumnLayout::kCheckBox : XColumnLayout::kEditBox,
                       kColumns[i].caption);
}

XControl* MaterialsDialog::Control(const char* name) const {
  return mDialog != nullptr ? mDialog->GetControl(name) : nullptr;
}

// The stored pointer is only compared with the scene's entries, never followed, so a row whose
// material is already deleted yields null.
Material* MaterialsDialog::MaterialOfRow(int rowId) const {
  auto it = mRows.find(rowId);
  if (it == mRows.end() || gScene == nullptr) return nullptr;
  for (auto* n = gScene->mMaterials.First(); n != nullptr; n = gScene->mMaterials.Next(n))
    if (n->value == it->second) return n->value;
  return nullptr;
}

// With allCells false only the name is filled in and the other cells stay as the list made them.
// Returns the row id, or -1 when no row could be made.
int MaterialsDialog::AddRow(Material* material, bool allCells) {
  if (mList == nullptr) return -1;
  const int id = mList->AddRow();
  XColumnListRow* row = mList->FindRow(id);
  if (row == nullptr) return -1;
  mRows[id] = material;
  if (XControl* name = row->GetCell(0)) {
    if (auto* box = dynamic_cast<XEditBox*>(name)) box->SetFreeInput(true);
    name->SetCaption(material->mName.Text());
  }
  if (!allCells) return id;
  // One decimal is shown: a field of 1.26 appears as 1.3 but keeps 1.26 until a change event of
  // that cell stores its text.
  for (int c = 1; c < kExplodeColumn; ++c)
    if (XControl* cell = row->GetCell(c)) cell->SetCaption(BLString::Printf("%.1f", double(material->*kColumns[c].field)).Text());
  if (auto* box = dynamic_cast<XCheckBox*>(row->GetCell(kExplodeColumn))) box->SetChecked(material->mExplodes);
  return id;
}

void MaterialsDialog::Fill() {
  if (mList != nullptr) mList->Clear();
  mRows.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mMaterials.First(); n != nullptr; n = gScene->mMaterials.Next(n)) AddRow(n->value, true);
}

void MaterialsDialog::Open() {
  Show(true);
  Fill();
}

// While hidden, the rows are only dropped, since Open fills them afresh.
void MaterialsDialog::Reset() {
  if (IsShown()) {
    Fill();
  } else {
    if (mList != nullptr) mList->Clear();
    mRows.clear();
  }
}

bool MaterialsDialog::OnCellChange(int rowIndex, int column, XControl* cell) {
  XColumnListRow* row = mList->GetDataRow(rowIndex);
  Material* material = row != nullptr ? MaterialOfRow(row->GetId()) : nullptr;
  if (material == nullptr || gScene == nullptr) return true;
  if (column == 0) {
    const BLString name = cell->GetCaption();
    Material* holder = gScene->GetMaterial(name);
    // Finding the material itself under the name is no clash, so retyping its own name turns a red
    // cell black again.
    if (holder != nullptr && holder != material) {
      cell->SetTextColor(kRed);
      return true;
    }
    cell->SetTextColor(kBlack);
    gScene->RefileMaterial(material, name);
    return true;
  }
  // strtod reads the leading number: "2.5x" stores 2.5, while an empty or non-numeric text stores
  // 0.
  if (column < kExplodeColumn) material->*kColumns[column].field = float(std::strtod(cell->GetCaption().Text(), nullptr));
  return true;
}

bool MaterialsDialog::OnEvent(const XEvent& event) {
  XControl* sender = event.sender;
  const bool closeBox = event.type == XEV_CLOSE && mDialog != nullptr && sender == mDialog->GetWindow();
  if (closeBox || (event.type == XEV_CLICK && sender != nullptr && sender == mItem)) {
    if (IsShown()) Show(false);
    else Open();
    return true;
  }
  // FindCell gives a row's position, not its id; GetDataRow turns the position into the row whose
  // id mRows knows.
  int rowIndex = -1, column = -1;
  const bool cell = mList != nullptr && mList->FindCell(sender, &rowIndex, &column);
  if (event.type == XEV_SELECT) {
    if (cell && column < kExplodeColumn) return OnCellChange(rowIndex, column, sender);
    return true;
  }
  if (event.type != XEV_CLICK) return false;
  if (sender == nullptr || gScene == nullptr) return true;
  if (sender == Control("New")) {
    // Tries "Unnamed", then "Unnamed1", "Unnamed2" and so on until the scene has no material of
    // that name.
    BLString name("Unnamed");
    for (int i = 1; gScene->GetMaterial(name) != nullptr; ++i) name = BLString::Printf("Unnamed%i", i);
    Material* material = gScene->AddMaterial(name);
    if (material == nullptr) return true;
    // A material that already has a row gets no second one.
    bool listed = false;
    for (const auto& [id, held] : mRows) listed = listed || held == material;
    if (!listed) AddRow(material, false);
    gScene->WriteMaterials();
  } else if (sender == Control("Save")) {
    gScene->WriteMaterials();
  } else if (sender == Control("Delete")) {
    XColumnListRow* row = mList != nullptr ? mList->GetDataRow(mList->GetSelectedRow()) : nullptr;
    Material* material = row != nullptr ? MaterialOfRow(row->GetId()) : nullptr;
    if (material == nullptr) return true;
    // Taken out of the scene first, so that the fires' new lookup can't find it again; the object
    // itself is freed only after that.
    gScene->RemoveMaterialByPointer(material);
    // The fires holding it look theirs up again before it goes.
    gScene->RefreshFireMaterials();
    delete material;
    gScene->WriteMaterials();
    // Rebuilding also drops the mRows entry that still holds the freed pointer.
    Fill();
  } else if (cell && column == kExplodeColumn) {
    XColumnListRow* row = mList->GetDataRow(rowIndex);
    auto* box = dynamic_cast<XCheckBox*>(sender);
    if (Material* material = row != nullptr ? MaterialOfRow(row->GetId()) : nullptr; material != nullptr && box != nullptr)
      material->mExplodes = box->IsChecked();
  }
  return true;
}
