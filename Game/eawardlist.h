#pragma once
// The award definitions of "mod:Specs/awards.xml" and the award a finished mission earns at an
// efficiency.
#include <memory>
#include <vector>

#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

struct EAward {
  struct Condition {
    int missionIndex = 0;
    float minEfficiency = 0.0f;  // 0 .. 1
  };
  BLString id;
  BLWString text;
  BLWString image;
  // 1 ambulance, 2 police, 3 fire, 4 dog, 5 civil protection, 6 special, 0 any other.
  int category = 0;
  std::vector<Condition> conditions;

  static int CategoryOf(const BLString& id);
};

class EAwardList : public Singleton<EAwardList> {
 public:
  static constexpr const char16_t* kFile = u"mod:Specs/awards.xml";

  EAwardList();
  ~EAwardList() override;

  // Clears the definitions and reads the file; false (logged) when it cannot be read.
  bool Load();
  void Reload() { Load(); }
  // The definitions of an award document (Load's reader).
  bool ReadAwards(const class XmlDocument& document);
  void ClearEarned() {}
  int GetCount() const { return static_cast<int>(mAwards.size()); }
  const EAward* GetAward(int position) const {
    return position >= 0 && position < GetCount() ? mAwards[static_cast<size_t>(position)].get() : nullptr;
  }
  // The award the mission earns at the efficiency (0 .. 1), or null. The map's own award (a
  // position in the list, 0 none, and a minimum in percent) is the last resort.
  const EAward* FindAward(int missionIndex, float efficiency, int mapAward = 0, float mapMinimum = 0.0f) const;
  const EAward* FindAwardByCategory(int category) const;
  const EAward* FindAwardById(const BLString& id) const;
  const EAward* GetSpecialAward() const { return mHasSpecial ? &mSpecial : nullptr; }
  int CountAwardsForMission(int missionIndex) const;

 private:
  std::vector<std::unique_ptr<EAward>> mAwards;
  EAward mSpecial;
  bool mHasSpecial = false;
};
