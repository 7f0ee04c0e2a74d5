#pragma once
// UIVi3MissionList: the campaign menu's missions, one row each with its number, name and the best
// efficiency reached: the normal campaign's finished missions, or the special missions.
// UIVi3MissionListElement: one row; "btnSelect", the number, name and efficiency texts in a normal
// and a selected form, and "bmpSelectedBG" must all be in the layout.
#include <vector>

#include "Game/ecampaign.h"
#include "ui/uilist.h"
#include "ui/uilistelement.h"

class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;

struct MissionListItem {
  ECampaignMission mission;
  float efficiency = -1.0f;  // percent / 100; negative: never finished
};

class UIVi3MissionList : public UIList {
 public:
  const char* GetTypeName() const override { return "UIVi3MissionList"; }
  const char* GetElementTypeName() const override { return "UIVi3MissionListElement"; }
  int GetItemCount() const override { return static_cast<int>(mItems.size()); }
  bool OnEvent(const UIEvent& event) override;
  void Clear() override;

  // Rebuilds the items; the index of the first normal mission never finished, or -1.
  int Fill(bool specialMissions);
  const MissionListItem* GetItem(int item) const;
  const MissionListItem* GetSelectedItem() const { return GetItem(GetSelection()); }
  // "PELUNE %02d." from the smallest special order, else "%02d." of the order + 1; "%d%%" or "-".
  static BLWString NumberText(const ECampaignMission& mission);
  static BLWString EfficiencyText(float efficiency);

 private:
  std::vector<MissionListItem> mItems;
};

class UIVi3MissionListElement : public UIListElement {
 public:
  const char* GetTypeName() const override { return "UIVi3MissionListElement"; }
  bool Initialize() override;
  void Clear() override;
  void SetItem(UIList* list, int item, int row, bool selected) override;
  bool OnEvent(const UIEvent& event) override;

  UIStaticText* GetText(int which, bool selected) const { return selected ? mSelectedTexts[which] : mNormalTexts[which]; }
  UIStaticBitmap* GetSelectedBackground() const { return mSelectedBackground; }

 private:
  UIVi3MissionList* mList = nullptr;
  UIGeneralButton* mSelect = nullptr;
  UIStaticText* mNormalTexts[3] = {};    // number, name, efficiency
  UIStaticText* mSelectedTexts[3] = {};  // number, name, efficiency
  UIStaticBitmap* mSelectedBackground = nullptr;
};
