#pragma once
// CVi3FreeplayMPScore: the ranking of a multiplayer free play's players once it ended: up to
// four rows with rank, name, score and stars (score / free play's points per star, at most
// five), over the background for the number of players. Continue goes on to the high scores.
#include "ui/uidialog.h"

class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;

class CVi3FreeplayMPScore : public UIDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MissionResult/FreeplayMPScore.xml";

  // Free play's points per star and the finished dialog's way on to the high scores; tests put
  // theirs in, null restores the defaults (no points per star with a log line; the finished
  // dialog's way on to the high scores).
  using PointsPerStarFunction = int (*)();
  using ContinueFunction = void (*)();
  static void SetPointsPerStarFunction(PointsPerStarFunction function);
  static void SetContinueFunction(ContinueFunction function);

  ~CVi3FreeplayMPScore() override;
  bool LoadLayout() override;
  void Clear() override;
  void Show() override;
  bool OnEvent(const UIEvent& event) override;

  struct Row {
    UIElement* box = nullptr;
    UIStaticText* rank = nullptr;
    UIStaticText* name = nullptr;
    UIStaticText* stars = nullptr;
    UIStaticBitmap* star[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  };
  const Row& GetRow(int index) const { return mRows[index & 3]; }
  UIStaticBitmap* GetBackground() const { return mBackground; }

 private:
  UIGeneralButton* mContinue = nullptr;
  UIStaticBitmap* mBackground = nullptr;
  Row mRows[4];
};
