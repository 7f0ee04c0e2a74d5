#pragma once
// CVi3Quests: the quests page of the base window in campaign free play: up to ten quests, each
// with its solved box and, for those that can be bought, a buy button. The quests belong to free
// play, which puts in the list this panel reads.
#include <vector>

#include "baselib/strings/blwstring.h"

class UIContainer;
class UIElement;
class UIEvent;
class UIGeneralButton;
class UIStaticText;
class UIToggleButton;

struct QuestRecord {
  int kind = 0;  // 1 unit purchase, 2 unit upgrade, 3 information
  BLString textId;
  BLWString unitName;
  int price = 0;
  int value = 0;
  int upgradePrice = 0;
  BLWString upgradeUnit;
  int upgradeLevel = 0;
  bool solved = false;
  bool highlight = false;
};

class CVi3Quests {
 public:
  static constexpr int kRows = 10;
  static constexpr const char* kBuySound = "mod:Audio/FX/misc/points.wav";

  virtual ~CVi3Quests();
  virtual bool OnEvent(const UIEvent& event);
  // Finds the page's elements in the window; true.
  virtual bool Init(UIContainer* window);
  virtual void Update();
  void Refresh();

  // Free play's quests (null: no free play).
  using QuestSource = std::vector<QuestRecord>* (*)();
  static void SetQuestSource(QuestSource source);

  UIStaticText* GetText(int row) const { return row >= 0 && row < kRows ? mTexts[row] : nullptr; }
  UIToggleButton* GetCheck(int row) const { return row >= 0 && row < kRows ? mButtons[row] : nullptr; }
  UIGeneralButton* GetBuy(int row) const { return row >= 0 && row < kRows ? mBuyButtons[row] : nullptr; }

 private:
  void Buy(QuestRecord& quest);
  // The campaign keeps the unit's new level; the persons of its old look in the scene take it.
  static void ApplyUpgrade(const BLWString& unitName, int level);

  UIElement* mBox = nullptr;
  UIToggleButton* mButtons[kRows] = {};
  UIStaticText* mTexts[kRows] = {};
  UIGeneralButton* mBuyButtons[kRows] = {};
};
