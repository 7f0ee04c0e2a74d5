#pragma once
// UIVi3ModList: the installed modifications, one row each with its icon and name. A
// modification that needs a newer program is listed but its row cannot be selected.
// UIVi3ModListElement: one row; its children "btnSelect", "bmpIcon", "textNameNormal",
// "textNameSelected" and "bmpSelectedBG" must all be in the layout.
#include <vector>

#include "Gui/modslink.h"
#include "ui/uilist.h"
#include "ui/uilistelement.h"

class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;

class UIVi3ModList : public UIList {
 public:
  static constexpr const char* kDefaultIcon = "base:UI/Game/MainMenu/mm_icon_moddefault.dds";

  const char* GetTypeName() const override { return "UIVi3ModList"; }
  const char* GetElementTypeName() const override { return "UIVi3ModListElement"; }
  int GetItemCount() const override { return static_cast<int>(mItems.size()); }
  bool OnEvent(const UIEvent& event) override;
  void Clear() override;

  // Every installed modification, in the manager's order.
  void Fill();
  // The entry of an item, or null.
  const GuiModEntry* GetEntry(int item) const;
  // The selected entry, or null.
  const GuiModEntry* GetSelectedEntry() const { return GetEntry(GetSelection()); }

 private:
  std::vector<GuiModEntry> mItems;
};

class UIVi3ModListElement : public UIListElement {
 public:
  const char* GetTypeName() const override { return "UIVi3ModListElement"; }
  bool Initialize() override;
  void Clear() override;
  void SetItem(UIList* list, int item, int row, bool selected) override;
  bool OnEvent(const UIEvent& event) override;

  UIGeneralButton* GetSelectButton() const { return mSelect; }
  UIStaticBitmap* GetIcon() const { return mIcon; }
  UIStaticText* GetNormalName() const { return mNameNormal; }
  UIStaticText* GetSelectedName() const { return mNameSelected; }
  UIStaticBitmap* GetSelectedBackground() const { return mSelectedBackground; }

 private:
  UIVi3ModList* mList = nullptr;
  UIGeneralButton* mSelect = nullptr;
  UIStaticBitmap* mIcon = nullptr;
  UIStaticText* mNameNormal = nullptr;
  UIStaticText* mNameSelected = nullptr;
  UIStaticBitmap* mSelectedBackground = nullptr;
  BLWString mShownIcon;
};
