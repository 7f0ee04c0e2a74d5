// The materials dialog: rows from the scene, "New" with free "Unnamed" names, names that another
// material holds shown red and not taken, values read as leading numbers, "Explode", "Delete"
// (the fires let go first) and "Save" read back equal.
#include "editor/materialsdialog.h"

#include <filesystem>
#include <string>

#include "baselib/xml/xmldocument.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "world/material.h"

namespace {

class MaterialsDialogTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    // The materials file is the modification's, so that the writes stay in the test's folder.
    std::filesystem::create_directories(ModFile("Specs"));
    std::filesystem::copy_file(SourcePath("data/base/Specs/materials.xml"), ModFile("Specs/materials.xml"));
    gScene->ReadMaterials();
    StartEditor();
    dialog = dynamic_cast<MaterialsDialog*>(gEditor->FindTool("material.xml"));
    ASSERT_NE(dialog, nullptr);
    list = dialog->GetList();
    ASSERT_NE(list, nullptr);
    Send(dialog->GetMenuItem());
    ASSERT_TRUE(dialog->IsShown());
  }
  // The row of the material's name, -1 when none.
  int RowOf(const char* name) const {
    for (int i = 0; i < list->GetRowCount(); ++i)
      if (XColumnListRow* row = list->GetDataRow(i); row != nullptr && row->GetCell(0)->GetCaption() == BLString(name))
        return i;
    return -1;
  }
  XControl* Cell(int row, int column) const { return list->GetDataRow(row)->GetCell(column); }
  void Type(int row, int column, const char* text) {
    Cell(row, column)->SetCaption(text);
    Send(Cell(row, column), XEV_SELECT);
  }
  Material* MaterialAt(int row) const { return dialog->MaterialOfRow(list->GetDataRow(row)->GetId()); }

  MaterialsDialog* dialog = nullptr;
  XColumnList* list = nullptr;
};

TEST_F(MaterialsDialogTest, RowsShowTheScenesMaterialsInOrder) {
  ASSERT_EQ(list->GetRowCount(), gScene->mMaterials.GetCount());
  int i = 0;
  for (auto* n = gScene->mMaterials.First(); n != nullptr; n = gScene->mMaterials.Next(n), ++i) {
    EXPECT_EQ(MaterialAt(i), n->value);
    EXPECT_EQ(Cell(i, 0)->GetCaption(), n->value->mName);
    EXPECT_EQ(Cell(i, 1)->GetCaption(), BLString::Printf("%.1f", double(n->value->mCombustion)));
  }
  // The menu entry closes the shown dialog.
  Send(dialog->GetMenuItem());
  EXPECT_FALSE(dialog->IsShown());
}

TEST_F(MaterialsDialogTest, NewTakesTheNextFreeUnnamedAndDuplicateNamesShowRed) {
  Send(dialog->Control("New"));
  Send(dialog->Control("New"));
  Send(dialog->Control("New"));
  for (const char* name : {"Unnamed", "Unnamed1", "Unnamed2"}) EXPECT_NE(gScene->GetMaterial(BLString(name)), nullptr) << name;
  const int row = RowOf("Unnamed1");
  ASSERT_GE(row, 0);
  Material* material = MaterialAt(row);
  // A held name: red, nothing changes; a free one: black, renamed and filed under it.
  Type(row, 0, "Unnamed2");
  EXPECT_EQ(Cell(row, 0)->GetTextColor(), MaterialsDialog::kRed);
  EXPECT_EQ(material->mName, BLString("Unnamed1"));
  Type(row, 0, "Oil");
  EXPECT_EQ(Cell(row, 0)->GetTextColor(), MaterialsDialog::kBlack);
  EXPECT_EQ(gScene->GetMaterial(BLString("Oil")), material);
  EXPECT_EQ(gScene->GetMaterial(BLString("Unnamed1")), nullptr);
  // Values: the leading number, 0 without one.
  const struct {
    int column;
    const char* text;
    float Material::*field;
    float stored;
  } values[] = {{1, "12.5x", &Material::mCombustion, 12.5f},
                {2, "abc", &Material::mBurnTime, 0.0f},
                {3, "-3", &Material::mMaxTemperature, -3.0f},
                {8, "7e1", &Material::mForceRadius, 70.0f}};
  for (const auto& v : values) {
    Type(RowOf("Oil"), v.column, v.text);
    EXPECT_FLOAT_EQ(material->*v.field, v.stored) << v.text;
  }
  auto* explode = dynamic_cast<XCheckBox*>(Cell(RowOf("Oil"), 9));
  ASSERT_NE(explode, nullptr);
  explode->SetChecked(true);
  Send(explode);
  EXPECT_TRUE(material->mExplodes);
  // "Duplicate" does nothing.
  const int count = gScene->mMaterials.GetCount();
  Send(dialog->Control("Duplicate"));
  EXPECT_EQ(gScene->mMaterials.GetCount(), count);
}

TEST_F(MaterialsDialogTest, SaveWritesWhatIsReadBackAndDeleteTakesTheSelectedOne) {
  Send(dialog->Control("New"));
  const int row = RowOf("Unnamed");
  ASSERT_GE(row, 0);
  Type(row, 0, "Red");
  Type(RowOf("Red"), 5, "3.25");
  Send(dialog->Control("Save"));
  XmlDocument document(u"mod:Specs/materials.xml");
  ASSERT_TRUE(document.LoadFile());
  gScene->TakeMaterials(document);
  Material* red = gScene->GetMaterial(BLString("Red"));
  ASSERT_NE(red, nullptr);
  EXPECT_FLOAT_EQ(red->mCooling, 3.25f);
  // The reload replaced the materials: the rows went with them; shown again they are the new ones.
  dialog->Reset();
  ASSERT_GE(RowOf("Red"), 0);
  EXPECT_EQ(MaterialAt(RowOf("Red")), red);
  // Delete without a selection does nothing; with one the material goes and the file follows.
  list->Select(-1, -1);
  const int count = gScene->mMaterials.GetCount();
  Send(dialog->Control("Delete"));
  EXPECT_EQ(gScene->mMaterials.GetCount(), count);
  list->Select(RowOf("Red"), 0);
  Send(dialog->Control("Delete"));
  EXPECT_EQ(gScene->GetMaterial(BLString("Red")), nullptr);
  EXPECT_EQ(RowOf("Red"), -1);
  XmlDocument after(u"mod:Specs/materials.xml");
  ASSERT_TRUE(after.LoadFile());
  gScene->TakeMaterials(after);
  EXPECT_EQ(gScene->GetMaterial(BLString("Red")), nullptr);
}

}  // namespace
