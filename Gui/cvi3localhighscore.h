#pragma once
// CVi3LocalHighscore: the ten best entries of a free play's high-score list with the new one
// highlighted, and the one way on that fits: the main menu, the lobby finish of a match, or
// the question whether to publish the score.
#include "Game/maskedint.h"
#include "baselib/core/colour.h"
#include "ui/uimodaldialog.h"

class EHighscoreList;
class UIElement;
class UIGeneralButton;
class UIStaticText;

class CVi3LocalHighscore : public UIModalDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MissionResult/ShowLocalHighscore.xml";
  static constexpr int kRows = 10;

  struct Row {
    UIElement* box = nullptr;
    UIStaticText* rank = nullptr;
    UIStaticText* name = nullptr;
    UIStaticText* score = nullptr;
    UIStaticText* time = nullptr;
    UIStaticText* date = nullptr;
  };

  ~CVi3LocalHighscore() override;
  bool LoadLayout() override;
  void Clear() override;
  bool OnEvent(const UIEvent& event) override;

  // The list's entries (rank counts from 1; 0 highlights none); the two values go on to the
  // publish question unchanged.
  void Show(const EHighscoreList* list, int highlightedRank, int first, int second);
  using UIModalDialog::Show;

  const Row& GetRow(int index) const { return mRows[index < 0 ? 0 : index >= kRows ? kRows - 1 : index]; }
  UIStaticText* GetTitle() const { return mTitle; }
  UIGeneralButton* GetMainMenuButton() const { return mMainMenu; }
  UIGeneralButton* GetLobbyButton() const { return mLobby; }
  UIGeneralButton* GetContinueButton() const { return mContinue; }
  const Colour& GetHighlightColour() const { return mHighlight; }
  const Colour& GetNormalColour() const { return mNormal; }

 private:
  UIStaticText* mTitle = nullptr;
  UIGeneralButton* mMainMenu = nullptr;
  UIGeneralButton* mLobby = nullptr;
  UIGeneralButton* mContinue = nullptr;
  Row mRows[kRows];
  Colour mHighlight = Colour(static_cast<uint8_t>(255), 255, 255, 255);
  Colour mNormal = Colour(static_cast<uint8_t>(255), 255, 255, 255);
  MaskedInt mFirst;
  MaskedInt mSecond;
};
