/*
 * Pays free play income into the mission's money up to the budget maximum and opens a window
 * naming the amount that fits. ShowEarning works out the amount before anything is shown, so no
 * window opens when nothing can be added. The close button hides the window and leaves the money
 * as it is.
 */
#include "Gui/cvi3earning.h"

#include <algorithm>
#include <string>

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/localtext.h"
#include "Gui/freeplaypricing.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"

bool CVi3Earning::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mClose = dynamic_cast<UIGeneralButton*>(FindElementById("btnClose"));
  mMessage = dynamic_cast<UIStaticText*>(FindElementById("textMessage"));
  return true;
}

void CVi3Earning::Clear() {
  mClose = nullptr;
  mMessage = nullptr;
  UITransitionDialog::Clear();
}

int64_t CVi3Earning::ShowEarning() {
  EMission* mission = gGame != nullptr ? gGame->GetMission() : nullptr;
  if (mission == nullptr) return 0;
  const FreeplayPricing pricing = freeplaypricing::Get();
  const int64_t money = mission->GetMoney();
  // With 9,900 in hand, earnings of 500 and a maximum of 10,000 the target is 10,000 and the
  // earning 100. Money above the maximum makes the earning negative, and the early return then
  // leaves it uncut.
  const int64_t target = std::min<int64_t>(money + pricing.Earnings, pricing.MaxBudget);
  const int64_t earning = target - money;
  if (earning < 1) return 0;
  // A client's money comes with the host's game state.
  if (!gGame->IsClientMode()) mission->SetMoney(freeplaypricing::ClampMoney(target));
  ShowAnimated();
  BringToFront();
  if (mMessage != nullptr)
    mMessage->SetText(localtext::FormatId("ID_FREEPLAY_EARNING", {BLWString(std::to_string(earning).c_str())}));
  gGame->SetOrderTargetMode(false);
  return earning;
}

bool CVi3Earning::OnEvent(const UIEvent& event) {
  if (event.GetType() == UIE_RELEASED && event.GetSender() != nullptr && event.GetSender() == mClose) {
    HideAnimated();
    return true;
  }
  return UITransitionDialog::OnEvent(event);
}

namespace freeplaywindows {
CVi3Earning& Earning() {
  static CVi3Earning* window = new CVi3Earning();
  return *window;
}
}  // namespace freeplaywindows
