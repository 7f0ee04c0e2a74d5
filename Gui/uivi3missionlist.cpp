/*
 * Lists campaign missions and binds them to row elements. Fill copies the missions and their
 * scores from the ECampaign singleton into mItems. SetItem then looks its item up through the list
 * and writes the texts, and a press on the row's button goes back to the list as a selection. Fill
 * itself calls no Refresh.
 */
#include "Gui/uivi3missionlist.h"

#include <cmath>

#include "Gui/uivi3wheelevent.h"
#include "baselib/console/console.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

// --- the list

int UIVi3MissionList::Fill(bool specialMissions) {
  mItems.clear();
  if (ECampaign::IsDestroyed()) return -1;
  const ECampaign& campaign = *ECampaign::GetInstance();
  const int n = campaign.CountMissionsToFinal() + campaign.CountSpecialMissions();
  int first = -1;
  // Both kinds of mission are looked up in one run of order numbers, 0 to n - 1, and told apart by
  // the specialMission flag. An order without a mission is skipped.
  for (int k = 0; k < n; ++k) {
    const ECampaignMission* mission = campaign.FindMissionByOrder(k);
    if (mission == nullptr) continue;
    const int score = campaign.GetScore(mission->index);
    // A score of 85 becomes 0.85. Zero is a real result and counts as finished; only a negative
    // score gives the -1 marker.
    const float efficiency = score >= 0 ? static_cast<float>(score) / 100.0f : -1.0f;
    if (specialMissions) {
      // Special missions are listed even when unfinished and then show "-", while the normal list
      // leaves unfinished ones out.
      if (mission->specialMission) mItems.push_back(MissionListItem{*mission, efficiency});
      continue;
    }
    if (mission->specialMission) continue;
    if (efficiency >= 0.0f) mItems.push_back(MissionListItem{*mission, efficiency});
    else if (first < 0) first = mission->index;
  }
  return specialMissions ? -1 : first;
}

const MissionListItem* UIVi3MissionList::GetItem(int item) const {
  if (item < 0 || item >= static_cast<int>(mItems.size())) return nullptr;
  // The pointer leads into mItems, so it holds only until the next Fill or Clear.
  return &mItems[static_cast<size_t>(item)];
}

BLWString UIVi3MissionList::NumberText(const ECampaignMission& mission) {
  if (mission.specialMission) {
    const int lowest = ECampaign::IsDestroyed() ? 0 : ECampaign::GetInstance()->GetLowestSpecialOrder();
    // Special missions count from 1 at the lowest special order: with a lowest order of 20, order
    // 22 gives "PELUNE 03.".
    return BLWString::Printf(u"PELUNE %02d.", mission.order - lowest + 1);
  }
  return BLWString::Printf(u"%02d.", mission.order + 1);
}

BLWString UIVi3MissionList::EfficiencyText(float efficiency) {
  if (efficiency < 0.0f) return BLWString(u"-");
  // Rounds down, so 0.999 shows as 99% and not as 100%.
  return BLWString::Printf(u"%d%%", static_cast<int>(std::floor(efficiency * 100.0f)));
}

void UIVi3MissionList::Clear() {
  mItems.clear();
  UIList::Clear();
}

bool UIVi3MissionList::OnEvent(const UIEvent& event) {
  if (const int step = UIVi3WheelEvent::ScrollStepWithin(event, *this); step != 0) {
    const auto* wheel = dynamic_cast<const UIVi3WheelEvent*>(&event);
    // The event counts as handled even when the amount is not positive; only the scroll is left
    // out.
    if (wheel != nullptr && wheel->GetAmount() > 0.0f) Scroll(step);
    return true;
  }
  return UIList::OnEvent(event);
}

// --- a row

bool UIVi3MissionListElement::Initialize() {
  mSelect = dynamic_cast<UIGeneralButton*>(FindElementById("btnSelect"));
  const char* normal[3] = {"textIndexNormal", "textNameNormal", "textEfficiencyNormal"};
  const char* chosen[3] = {"textIndexSelected", "textNameSelected", "textEfficiencySelected"};
  bool complete = mSelect != nullptr;
  for (int i = 0; i < 3; ++i) {
    mNormalTexts[i] = dynamic_cast<UIStaticText*>(FindElementById(normal[i]));
    mSelectedTexts[i] = dynamic_cast<UIStaticText*>(FindElementById(chosen[i]));
    complete = complete && mNormalTexts[i] != nullptr && mSelectedTexts[i] != nullptr;
  }
  mSelectedBackground = dynamic_cast<UIStaticBitmap*>(FindElementById("bmpSelectedBG"));
  // SetItem uses the six texts without testing each for null, so a layout that lacks one must fail
  // here.
  if (!complete || mSelectedBackground == nullptr) {
    LogPrintf("?UIVi3MissionListElement: the row needs btnSelect, the six index, name and efficiency texts and "
              "bmpSelectedBG");
    return false;
  }
  return UIListElement::Initialize();
}

void UIVi3MissionListElement::Clear() {
  mList = nullptr;
  mSelect = nullptr;
  for (int i = 0; i < 3; ++i) mNormalTexts[i] = mSelectedTexts[i] = nullptr;
  mSelectedBackground = nullptr;
  UIListElement::Clear();
}

void UIVi3MissionListElement::SetItem(UIList* list, int item, int row, bool selected) {
  mList = dynamic_cast<UIVi3MissionList*>(list);
  const MissionListItem* entry = mList != nullptr ? mList->GetItem(item) : nullptr;
  if (entry != nullptr && mSelectedBackground != nullptr) {
    UIStaticText** shown = selected ? mSelectedTexts : mNormalTexts;
    UIStaticText** hidden = selected ? mNormalTexts : mSelectedTexts;
    for (int i = 0; i < 3; ++i) {
      hidden[i]->Hide();
      shown[i]->Show();
    }
    shown[0]->SetText(UIVi3MissionList::NumberText(entry->mission));
    shown[1]->SetTextID(entry->mission.name);
    shown[2]->SetText(UIVi3MissionList::EfficiencyText(entry->efficiency));
    if (selected) mSelectedBackground->Show();
    else mSelectedBackground->Hide();
  }
  // The base call is made even when no entry was found for the item.
  UIListElement::SetItem(list, item, row, selected);
}

bool UIVi3MissionListElement::OnEvent(const UIEvent& event) {
  // The sender is tested for null first, because a null sender would otherwise equal an mSelect
  // that has not been set.
  if (event.GetType() == UIE_PRESSED && event.GetSender() != nullptr && event.GetSender() == mSelect &&
      mList != nullptr) {
    mList->SetSelection(mItem);
    return true;
  }
  return UIListElement::OnEvent(event);
}
