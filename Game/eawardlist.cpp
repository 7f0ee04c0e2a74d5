/*
 * Award definitions are read from XML into a list, and the lookups pick one for a finished
 * mission, a category or an id. The award with the id "special" is kept outside the list, so it
 * has no position, is not part of GetCount and is reached through GetSpecialAward. The list owns
 * its awards: a pointer to one of them ends with the next Load or ReadAwards.
 */
#include "Game/eawardlist.h"

#include <strings.h>

#include <map>

#include "Game/ecampaign.h"
#include "baselib/console/console.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "world/specxml.h"

int EAward::CategoryOf(const BLString& id) {
  // The category is the position in this table plus one, compared without case: "Police" is at
  // position 1 and gives 2.
  static const char* const kNames[] = {"ambulance", "police", "fire", "dog", "civil protection", "special"};
  for (int i = 0; i < 6; ++i)
    if (strcasecmp(id.Text(), kNames[i]) == 0) return i + 1;
  return 0;
}

EAwardList::EAwardList() = default;
EAwardList::~EAwardList() = default;

bool EAwardList::Load() {
  // Clearing comes before reading, so a failed load leaves an empty list and not the old one.
  mAwards.clear();
  mHasSpecial = false;
  XmlDocument document(kFile);
  if (!document.LoadFile()) {
    LogPrintf("?Could not load awards.xml");
    return false;
  }
  return ReadAwards(document);
}

bool EAwardList::ReadAwards(const XmlDocument& document) {
  mAwards.clear();
  mHasSpecial = false;
  const XmlElement* root = document.FirstChildElement();
  if (root == nullptr) {
    LogPrintf("?No root element found in awards.xml");
    return false;
  }
  for (const XmlElement* e = root->FirstChildElement("award"); e != nullptr; e = e->NextSiblingElement("award")) {
    if (e->Attribute("id") == nullptr) {
      LogPrintf("?Award without id");
      continue;
    }
    auto award = std::make_unique<EAward>();
    award->id = SpecText(*e, "id");
    award->category = EAward::CategoryOf(award->id);
    const char16_t* text = e->Attribute("text");
    const char16_t* image = e->Attribute("image");
    if (text == nullptr) {
      LogPrintf("?Award '%S' without text", BLWString(e->Attribute("id")).c_str());
      continue;
    }
    if (image == nullptr) {
      LogPrintf("?Award '%S' without image", BLWString(e->Attribute("id")).c_str());
      continue;
    }
    award->text = text;
    award->image = image;
    // The special award needs no conditions, so those of its element are not read. A second one in
    // the file replaces the first.
    if (strcasecmp(award->id.Text(), "special") == 0) {
      mSpecial = *award;
      mHasSpecial = true;
      continue;
    }
    for (const XmlElement* c = e->FirstChildElement("condition"); c != nullptr; c = c->NextSiblingElement("condition")) {
      EAward::Condition condition;
      float percent = 0.0f;
      if (!SpecInt(*c, "missionindex", &condition.missionIndex)) {
        LogPrintf("?Condition without missionindex in award '%s'", award->id.Text());
        continue;
      }
      if (!SpecFloat(*c, "minefficiency", &percent)) {
        LogPrintf("?Condition without minefficiency in award '%s'", award->id.Text());
        continue;
      }
      // The file gives percent while efficiencies run from 0 to 1: 75 becomes 0.75.
      condition.minEfficiency = percent * 0.01f;
      award->conditions.push_back(condition);
    }
    // Such an award is only reported. It stays in the list, where its id, category or position
    // still finds it.
    if (award->conditions.empty()) LogPrintf("?Award '%s' without conditions", award->id.Text());
    mAwards.push_back(std::move(award));
  }
  // These checks only log and change nothing. Conditions are counted, so a mission named twice in
  // one award is reported by both checks.
  std::map<int, int> perMission;
  for (const auto& award : mAwards) {
    std::map<int, int> inAward;
    for (const EAward::Condition& c : award->conditions) {
      ++perMission[c.missionIndex];
      if (++inAward[c.missionIndex] > 1)
        LogPrintf("?Mission #%d duplicate in award '%s'", c.missionIndex, award->id.Text());
    }
  }
  for (const auto& [mission, count] : perMission)
    if (count != 1) LogPrintf("?Mission #%d has %d awards", mission, count);
  return true;
}

const EAward* EAwardList::FindAward(int missionIndex, float efficiency, int mapAward, float mapMinimum) const {
  // The final mission with all medals is decided first, whatever the efficiency. Then the first
  // fitting condition in file order wins, not the strictest: with award A from 0.5 listed before B
  // from 0.9, an efficiency of 0.95 earns A. The map's award comes last, its minimum of 80 meaning
  // 0.8.
  ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
  if (campaign != nullptr && missionIndex == campaign->GetFinalMissionIndex() && campaign->HasAllMedals())
    return GetSpecialAward();
  for (const auto& award : mAwards)
    for (const EAward::Condition& c : award->conditions)
      if (c.missionIndex == missionIndex && efficiency >= c.minEfficiency) return award.get();
  if (mapAward != 0 && efficiency >= mapMinimum * 0.01f) return GetAward(mapAward);
  return nullptr;
}

const EAward* EAwardList::FindAwardByCategory(int category) const {
  // The list never holds category 6, because ReadAwards stores the special award apart.
  if (category == 6) return GetSpecialAward();
  for (const auto& award : mAwards)
    if (award->category == category) return award.get();
  return nullptr;
}

const EAward* EAwardList::FindAwardById(const BLString& id) const {
  if (strcasecmp(id.Text(), "special") == 0) return GetSpecialAward();
  for (const auto& award : mAwards)
    if (strcasecmp(award->id.Text(), id.Text()) == 0) return award.get();
  return nullptr;
}

int EAwardList::CountAwardsForMission(int missionIndex) const {
  int count = 0;
  for (const auto& award : mAwards)
    for (const EAward::Condition& c : award->conditions) count += c.missionIndex == missionIndex ? 1 : 0;
  return count;
}
