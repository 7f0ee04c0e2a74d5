#pragma once
// MaterialsDialog: "Materials", the table of the modification's fire materials, one row a
// material with its values edited in place. "New" makes a material of a free "Unnamed" name,
// "Delete" takes the selected one out, "Save" writes "mod:Specs/materials.xml" (New and Delete
// write it too). A name another material holds shows red and is not taken.
#include <map>

#include "editor/editortool.h"

class Material;
class XColumnList;
class XMenuPopup;

class MaterialsDialog : public EditorTool {
 public:
  static constexpr uint32_t kRed = 0xffff0000u;
  static constexpr uint32_t kBlack = 0xff000000u;

  explicit MaterialsDialog(XMenuPopup* editMenu);

  // Shows the dialog with one row per material of the scene, in its order.
  void Open();
  // The rows go (and come again from the scene while shown): the materials changed elsewhere.
  void Reset();
  bool OnEvent(const XEvent& event) override;

  XControl* GetMenuItem() const { return mItem; }
  XColumnList* GetList() const { return mList; }
  XControl* Control(const char* name) const;
  // The material of a row id while the scene still holds it, else null.
  Material* MaterialOfRow(int rowId) const;

 private:
  void Fill();
  int AddRow(Material* material, bool allCells);
  bool OnCellChange(int rowIndex, int column, XControl* cell);

  XControl* mItem = nullptr;
  XColumnList* mList = nullptr;
  std::map<int, Material*> mRows;  // row id -> the scene's material
};
