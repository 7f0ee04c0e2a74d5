/*
 * Shows the players of a finished multiplayer free play in order of rank, with name, score and
 * stars. LoadLayout collects the elements of four rows once, and each Show fills them again from
 * the game's current player data. Two replaceable functions supply the points per star and the
 * step after Continue, which by default returns to the finished dialog's ContinueToHighscores.
 * That dialog must have stored its result before then.
 */
#include "Gui/cvi3freeplaympscore.h"

#include <cmath>

#include "Game/game.h"
#include "Gui/cvi3freeplayfinished.h"
#include "Gui/freeplayendscreens.h"
#include "Gui/freeplayresult.h"
#include "baselib/console/console.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

int NoPointsPerStar() { return 0; }
void OnToTheHighscores() { GetFreeplayFinished().ContinueToHighscores(); }

// Neither pointer is ever null, as the setters put the defaults back for null; both are called
// without a test.
CVi3FreeplayMPScore::PointsPerStarFunction sPointsPerStar = NoPointsPerStar;
CVi3FreeplayMPScore::ContinueFunction sContinue = OnToTheHighscores;

void ScoreShow(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

}  // namespace

void CVi3FreeplayMPScore::SetPointsPerStarFunction(PointsPerStarFunction function) {
  sPointsPerStar = function != nullptr ? function : NoPointsPerStar;
}

void CVi3FreeplayMPScore::SetContinueFunction(ContinueFunction function) {
  sContinue = function != nullptr ? function : OnToTheHighscores;
}

CVi3FreeplayMPScore::~CVi3FreeplayMPScore() = default;

bool CVi3FreeplayMPScore::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mContinue = dynamic_cast<UIGeneralButton*>(FindElementById("btnContinue"));
  mBackground = dynamic_cast<UIStaticBitmap*>(FindElementById("bmpBackground"));
  // Rows are the boxes player0 to player3. The ids inside are the same in each row, so the search
  // has to start at the row's container and not at the dialog. A box that is absent or no
  // container leaves the row's texts and stars null.
  for (int i = 0; i < 4; ++i) {
    Row& row = mRows[i];
    UIBase* box = FindElementById(BLString::Printf("player%d", i));
    UIContainer* container = box != nullptr ? box->AsContainer() : nullptr;
    row.box = box != nullptr ? box->AsElement() : nullptr;
    if (container == nullptr) continue;
    row.rank = dynamic_cast<UIStaticText*>(container->FindElementById(BLString("textRank")));
    row.name = dynamic_cast<UIStaticText*>(container->FindElementById(BLString("textName")));
    row.stars = dynamic_cast<UIStaticText*>(container->FindElementById(BLString("textStars")));
    for (int s = 0; s < 5; ++s)
      row.star[s] = dynamic_cast<UIStaticBitmap*>(container->FindElementById(BLString::Printf("bmpStar%d", s)));
  }
  return true;
}

void CVi3FreeplayMPScore::Clear() {
  mContinue = nullptr;
  mBackground = nullptr;
  for (Row& row : mRows) row = Row();
  UIDialog::Clear();
}

void CVi3FreeplayMPScore::Show() {
  UIDialog::Show();
  int scores[4] = {0, 0, 0, 0};
  bool occupied[4] = {false, false, false, false};
  if (gGame != nullptr)
    for (int i = 0; i < 4; ++i) {
      GamePlayer& player = gGame->GetPlayer(i);
      occupied[i] = player.IsOccupied();
      // Rounds to the nearest whole number, halves away from zero: 1249.5 becomes 1250.
      scores[i] = static_cast<int>(std::lround(player.GetScore()));
    }
  const std::vector<int> ranked = freeplayresult::RankPlayers(scores, occupied);
  const int perStar = sPointsPerStar();
  // The row index is the place and ranked[i] the player's slot. With ranked = {2, 0}, row 0 shows
  // slot 2 as rank 1, row 1 shows slot 0 as rank 2, and rows 2 and 3 are hidden.
  for (int i = 0; i < 4; ++i) {
    Row& row = mRows[i];
    const bool used = i < static_cast<int>(ranked.size());
    ScoreShow(row.box, used);
    // A used row that lacks one of its texts keeps its box visible but is not filled. Star
    // pictures need no test here, because ScoreShow accepts null.
    if (!used || row.rank == nullptr || row.name == nullptr || row.stars == nullptr) continue;
    const int slot = ranked[static_cast<size_t>(i)];
    row.rank->SetText(BLString::Printf("%d", i + 1).ToWide());
    row.name->SetText(gGame->GetPlayer(slot).GetName());
    row.stars->SetText(BLString::Printf("%d", scores[slot]).ToWide());
    const int stars = freeplayresult::StarCount(scores[slot], perStar);
    // With 3 stars, pictures 0 to 2 are shown and 3 and 4 hidden. Hiding matters because an
    // earlier Show may have left them visible.
    for (int s = 0; s < 5; ++s) ScoreShow(row.star[s], s < stars);
  }
  // The picture follows the game's player count and not the number of ranked rows: 3 players give
  // background_mp_3.dds.
  if (mBackground != nullptr && gGame != nullptr)
    mBackground->SetBitmap(
        BLString::Printf("base:UI/Game/MissionResult/background_mp_%d.dds", gGame->GetNumPlayers()).ToWide(), false);
}

bool CVi3FreeplayMPScore::OnEvent(const UIEvent& event) {
  if (event.GetType() == UIE_RELEASED && event.GetSender() != nullptr && event.GetSender() == mContinue) {
    Hide();
    sContinue();
    return true;
  }
  return UIDialog::OnEvent(event);
}
