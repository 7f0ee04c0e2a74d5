/*
 * Shows a list of quests row by row and sells those that have a price. The list is fetched afresh
 * from the registered source for each refresh and each click, and row i always stands for quest i.
 * A purchase takes the mission's money and marks the quest solved in the source's own list, which
 * the next refresh displays. An upgrade also changes the persons already in the scene.
 */
#include "Gui/cvi3quests.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Game/ecampaign.h"
#include "Game/emission.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Gui/cvi3vehiclebrowser.h"
#include "Gui/ingamewindows.h"
#include "app/stringsmetalist.h"
#include "baselib/strings/textutil.h"
#include "net/esoundplayer.h"
#include "ui/uicontainer.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"
#include "ui/uitogglebutton.h"
#include "units/eperson.h"
#include "world/escene.h"
#include "world/prototype.h"

namespace {

CVi3Quests::QuestSource sQuestSource = nullptr;

std::vector<QuestRecord>* QuestList() { return sQuestSource != nullptr ? sQuestSource() : nullptr; }

// Without a mission the money counts as 0, so quests with a positive price show a disabled button.
int QuestMoney() {
  EMission* mission = gGame != nullptr ? gGame->GetMission() : nullptr;
  return mission != nullptr ? mission->GetMoney() : 0;
}

void QuestShown(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

// Upgrades keep their price in a field of their own; the other kinds use the plain price.
int QuestPrice(const QuestRecord& q) { return q.kind == 2 ? q.upgradePrice : q.price; }

}  // namespace

void CVi3Quests::SetQuestSource(QuestSource source) { sQuestSource = source; }

CVi3Quests::~CVi3Quests() = default;

bool CVi3Quests::Init(UIContainer* window) {
  // A missing window counts as success and leaves the element pointers as they were.
  if (window == nullptr) return true;
  UIBase* box = window->FindElementById("boxQuests");
  mBox = box != nullptr ? box->AsElement() : nullptr;
  for (int i = 0; i < kRows; ++i) {
    mTexts[i] = dynamic_cast<UIStaticText*>(window->FindElementById(BLString::Printf("q_text%d", i)));
    mButtons[i] = dynamic_cast<UIToggleButton*>(window->FindElementById(BLString::Printf("q_button%d", i)));
    // The box only displays the solved state, so the player must not be able to toggle it.
    if (mButtons[i] != nullptr) mButtons[i]->Disable();
    mBuyButtons[i] = dynamic_cast<UIGeneralButton*>(window->FindElementById(BLString::Printf("q_buy%d", i)));
  }
  return true;
}

void CVi3Quests::Update() {
  // No work is done while the page's box sleeps or was not found.
  if (mBox != nullptr && !mBox->IsSleeping()) Refresh();
}

void CVi3Quests::Refresh() {
  std::vector<QuestRecord>* quests = QuestList();
  StringsMetaList* strings = StringsMetaList::GetInstance();
  const int money = QuestMoney();
  float y = 5.0f;
  for (int i = 0; i < kRows; ++i) {
    UIStaticText* text = mTexts[i];
    UIToggleButton* check = mButtons[i];
    UIGeneralButton* buy = mBuyButtons[i];
    // Rows past the end of the list are hidden and add nothing to y.
    if (quests == nullptr || i >= static_cast<int>(quests->size())) {
      for (UIElement* e : {static_cast<UIElement*>(text), static_cast<UIElement*>(check), static_cast<UIElement*>(buy)})
        QuestShown(e, false);
      continue;
    }
    const QuestRecord& q = (*quests)[static_cast<size_t>(i)];
    // Information quests show their value, the other kinds what they cost.
    const int number = q.kind == 3 ? q.value : QuestPrice(q);
    const BLWString format = strings != nullptr ? strings->GetString(q.textId.ToWide().Text()) : q.textId.ToWide();
    // The text's one placeholder takes the number; a text without one shows unchanged.
    BLString narrow = format.ToNarrow();
    // The number is put in by hand, so a text from the string table is never used as a format
    // itself. With 250, "Cost: %5d$" has its percent sign at 6, the scan skips the 5 and stops at
    // the d at 8, and the result is "Cost: 250$". A first placeholder of another type, such as %s,
    // stays as written.
    const char* at = std::strstr(narrow.Text(), "%");
    BLString shown = narrow;
    if (at != nullptr) {
      const size_t pos = static_cast<size_t>(at - narrow.Text());
      // The length test in the loop is needed because strchr also finds the terminating zero of
      // its set.
      size_t end = pos + 1;
      while (end < static_cast<size_t>(narrow.Length()) && std::strchr("0123456789.-", narrow.Text()[end]) != nullptr) ++end;
      if (end < static_cast<size_t>(narrow.Length()) && (narrow.Text()[end] == 'd' || narrow.Text()[end] == 'i'))
        shown = BLString(std::string(narrow.Text(), pos).c_str()) + BLString::Printf("%d", number) +
                BLString(narrow.Text() + end + 1);
    }
    if (text != nullptr) {
      text->SetText(shown.ToWide());
      text->Show();
    }
    if (check != nullptr) {
      check->SetChecked(q.solved);
      check->Show();
    }
    if (buy != nullptr) {
      // An unsolved quest blinks only if its record asks for highlighting.
      buy->SetBlinking(!q.solved && q.highlight, true);
      if (q.kind == 1 || q.kind == 2) {
        QuestShown(buy, !q.solved);
        // Money is compared on each refresh, so the button follows the mission's balance; exactly
        // the price is enough.
        if (money < QuestPrice(q)) {
          buy->Disable();
          buy->SetTooltip(BLWString(u"ID_CAMP_QUESTBUY_TIPP"));
        } else {
          buy->Enable();
          buy->SetTooltip(BLWString(u""));
        }
      } else {
        buy->Hide();
      }
    }
    // Elements of a row share one y, set even for a hidden buy button.
    for (UIElement* e : {static_cast<UIElement*>(text), static_cast<UIElement*>(check), static_cast<UIElement*>(buy)})
      if (e != nullptr) e->SetY(y);
    const float textHeight = text != nullptr ? text->GetTextHeight() : 0.0f;
    const float checkHeight = check != nullptr ? check->GetHeight() : 0.0f;
    // The taller of text and box sets the row's height: from y 5, a text of 32 beside a box of 20
    // puts the next row at 5 + 32 + 4 = 41.
    y += std::max(textHeight, checkHeight) + 4.0f;
  }
}

void CVi3Quests::Buy(QuestRecord& quest) {
  EMission* mission = gGame != nullptr ? gGame->GetMission() : nullptr;
  // A solved quest is refused here, so a second press cannot charge twice.
  if (mission == nullptr || quest.solved) return;
  if (quest.kind == 1) {
    if (mission->GetMoney() < quest.price) return;
    // The unit becomes available in each of the four browser slots that exists.
    for (int slot = 0; slot < 4; ++slot)
      if (CVi3VehicleBrowser* browser = ingame::VehicleBrowser(slot)) browser->SetUnitAvailable(quest.unitName, true);
    mission->SetMoney(mission->GetMoney() - quest.price);
  } else if (quest.kind == 2) {
    // The button is disabled below the price; the money never goes below it either.
    if (mission->GetMoney() < quest.upgradePrice) return;
    mission->SetMoney(mission->GetMoney() - quest.upgradePrice);
  } else {
    return;
  }
  if (ESoundPlayer* sound = ESoundPlayer::GetInstance()) sound->PlayLocalSample(BLString(kBuySound).ToWide(), false);
  // The reference points into the source's list, so the mark outlasts this call and hides the
  // button at the next refresh.
  quest.solved = true;
  if (quest.kind == 2) ApplyUpgrade(quest.upgradeUnit, quest.upgradeLevel);
}

void CVi3Quests::ApplyUpgrade(const BLWString& unitName, int level) {
  ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
  if (gUnitCatalog == nullptr || campaign == nullptr) return;
  // Unit names and prototype files are compared without regard to case.
  auto same = [](const BLWString& a, const BLWString& b) { return BLWStrICmp(a.Text(), b.Text()) == 0; };
  for (const auto& unit : gUnitCatalog->GetPersonnel()) {
    if (!same(unit->name, unitName)) continue;
    // The old level must be read before the new one is stored, because it tells which look the
    // persons in the scene still have.
    const int old = campaign->GetUnitUpgradeLevel(unit->name);
    campaign->SetUnitUpgradeLevel(unit->name, level);
    const EPersonnelVariant* variant = unit->GetCurrentPersonnelVariant();
    const EUnitLevel* before = variant != nullptr ? variant->LevelOrBase(old) : nullptr;
    const EUnitLevel* after = variant != nullptr ? variant->LevelOrBase(level) : nullptr;
    // The campaign already has the new level at this point; only the change to living persons is
    // skipped.
    if (before == nullptr || after == nullptr || gScene == nullptr) continue;
    for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
      EPerson* person = n->value;
      if (person == nullptr || person->mPrototype == nullptr) continue;
      const BLWString file = person->mPrototype->GetFileName();
      // A person belongs to the unit if its prototype file is the old level's main or alternative
      // look; the main one wins if both are the same.
      const bool main = same(file, before->prototype);
      const bool alternative = !main && before->alternative.Length() > 0 && same(file, before->alternative);
      if (!main && !alternative) continue;
      person->SetUpgradeLevel(level);
      // The look a person had stays its kind: the alternative becomes the new alternative.
      const BLWString& next = alternative && after->alternative.Length() > 0 ? after->alternative : after->prototype;
      // A person whose look does not change between the levels keeps its prototype and only takes
      // the level.
      if (next.Length() > 0 && !same(next, file)) person->ChangePrototype(next);
    }
  }
}

bool CVi3Quests::OnEvent(const UIEvent& event) {
  if (event.GetType() != UIE_PRESSED || event.GetSender() == nullptr) return false;
  // The row's index picks the quest, as in Refresh. The press counts as handled even if nothing
  // could be bought.
  for (int i = 0; i < kRows; ++i)
    if (mBuyButtons[i] != nullptr && event.GetSender() == mBuyButtons[i]) {
      std::vector<QuestRecord>* quests = QuestList();
      if (quests != nullptr && i < static_cast<int>(quests->size())) Buy((*quests)[static_cast<size_t>(i)]);
      return true;
    }
  return false;
}
