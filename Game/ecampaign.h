#pragma once
// The campaign: its missions from "mod:/Specs/campaign.xml", the player's progress (best score
// per mission, solved quests, medals, unit upgrade levels, tutorial done) and the total score of
// the score file. It starts a campaign mission and answers the screens' questions about it.
#include <map>
#include <string>
#include <vector>

#include "Game/maskedint.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

struct ECampaignMission {
  BLWString name{u"UNKNOWN"};
  BLString narrowName{"UNKNOWN"};
  int index = 1;
  int order = 0;
  BLWString map{u"mod:/Maps/default/default.z4m"};
  BLWString script{u"mod:/Scripts/Game/Mission/empty.script"};
  BLWString video;
  int budget = 999999;
  bool final = false;
  bool tutorial = false;
  bool transevac = false;
  int transevacBudget = 10000;
  bool hasCampaign = false;
  bool specialMission = false;
};

class ECampaign : public Singleton<ECampaign> {
 public:
  static constexpr int kMedals = 7;
  // The highest mission index the campaign file may give (its arrays are sized by it).
  static constexpr int kMaxMissionIndex = 9999;
  static constexpr const char16_t* kCampaignFile = u"mod:/Specs/campaign.xml";
  static constexpr const char16_t* kProgressFile = u"mod:Save/campaignprogress.xml";
  static constexpr const char16_t* kScoreFile = u"base:Save/score.sav";

  ECampaign();
  ~ECampaign() override;

  // Reads the campaign file, then the progress; false (logged) when the file is missing or has no
  // root element, the campaign then empty.
  bool LoadCampaign();
  // LoadCampaign and the score file, at the game start and after a modification change.
  void ReloadCampaign() {
    LoadCampaign();
    LoadScore();
  }
  // The missions of a campaign document (LoadCampaign's reader).
  bool ReadCampaign(const class XmlDocument& document);
  bool LoadProgress();
  bool SaveProgress() const;
  void ResetProgress();
  // The progress read from a document (the reader's part of LoadProgress).
  void ReadProgress(const class XmlDocument& document);
  // The score file: the total score tied to this machine with an integrity word.
  bool LoadScore();
  bool SaveScore() const;
  // The file's three words for a total on a machine; false when the words do not belong together.
  static void EncodeScore(uint32_t machine, int32_t total, uint32_t words[3]);
  static bool DecodeScore(uint32_t machine, const uint32_t words[3], int32_t& total);
  static uint32_t MachineWord();
  int32_t GetTotalScore() const { return mTotalScore.Get(); }
  void SetTotalScore(int32_t score) { mTotalScore.Set(score); }

  int GetEntryCount() const { return static_cast<int>(mEntries.size()); }
  const ECampaignMission* GetEntry(int position) const {
    return position >= 0 && position < GetEntryCount() ? &mEntries[static_cast<size_t>(position)] : nullptr;
  }
  // The entry of the index; null for -1 or none.
  const ECampaignMission* FindMission(int index) const;
  const ECampaignMission* FindMissionByOrder(int order) const;
  const ECampaignMission* GetCurrentEntry() const { return FindMission(mCurrentMission); }
  int GetFinalMissionIndex() const { return mFinalMission; }

  // The current mission's score becomes the larger of the stored and the new one.
  void SetScore(int score);
  int GetScore(int index) const;
  bool IsUnplayed(int index) const { return GetScore(index) < 0; }
  void SetMedal(int type);
  bool HasMedal(int type) const { return type >= 0 && type < kMedals && mMedals[type]; }
  // The medals of types 1 to 5.
  bool HasAllMedals() const;
  void SetQuestSolved(int index);
  bool IsQuestSolved(int index) const;
  bool HasProgress() const;
  int GetNextMissionIndex() const;
  int GetMissionAfterCurrent() const;
  int GetTutorialMission() const;
  int CountMissionsToFinal() const;
  int CountSpecialMissions() const;
  int GetLowestSpecialOrder() const;
  int GetUnitUpgradeLevel(const BLWString& unit) const;
  void SetUnitUpgradeLevel(const BLWString& unit, int level);
  bool IsTutorialDone() const { return mTutorialDone; }
  void SetTutorialDone(bool done) { mTutorialDone = done; }
  bool IsFurtherCampaignStarted() const { return mFurtherCampaign; }
  void SetFurtherCampaignStarted(bool started) { mFurtherCampaign = started; }

  // Starts the campaign mission; false (nothing touched) when there is none of the index.
  // The loading screen with the mission's picture and text, the briefing voice (until it ends,
  // the Return key is held or the player continues), the mission and its map, the money, the
  // briefing texts; false for an index without entry.
  bool StartMission(int missionIndex, int flag);
  // "base:/Video/outro.mpg" full screen, then the main menu.
  void PlayOutro();
  static constexpr int kReturnKey = 0x0d;
  // Resets the current campaign state.
  void ResetCurrent() { mCurrentMission = -1; }
  int GetCurrentMission() const { return mCurrentMission; }
  void SetCurrentMission(int index) { mCurrentMission = index; }
  // The budget of the current mission (999999 without one).
  int GetCurrentBudget() const;
  // Every score 100, every quest solved, every medal, the departments' personnel at level 3,
  // the tutorial done.
  void UnlockAll();

 private:
  int SlotOf(int index) const;

  std::vector<ECampaignMission> mEntries;
  int mCurrentMission = -1;
  int mFinalMission = 99999;
  bool mMedals[kMedals] = {};
  std::vector<int> mScores;
  std::vector<bool> mQuests;
  // Unit names folded to lower case.
  std::map<std::string, int> mUpgrades;
  bool mTutorialDone = false;
  bool mFurtherCampaign = false;
  MaskedInt mTotalScore;
};
