// Reading the parameter files into the controller and its events.
#include <algorithm>

#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "baselib/xml/xmldocument.h"
#include "freeplay/efpevent.h"
#include "freeplay/efreeplay.h"
#include "world/weathermanager.h"

// Reads the free-play XML files into mParameters, the events, the rating and the weather, and
// moves base and bought vehicles in and out of the game's orderable units. LoadParameters parses a
// file afresh and LoadParameterRoot applies it; LoadEventParameters instead layers the kept files
// over a given list of events. With defaults set, the file argument is replaced by the global
// file. That load resets the event history, so more specific files must come after it.
bool EFreeplay::LoadParameters(bool defaults, const char* file) {
  if (defaults) {
    ++mParameterLoads;
    file = FreeplayGlobalParameterFile();
  }
  if (file == nullptr) return false;
  const XmlDocument& document = ParameterFile(file, true);
  if (document.Error() || document.FirstChildElement() == nullptr) {
    // Only the global file must exist; the values stay as they are.
    if (defaults)
      LogPrintf("?Free-play parameters %s not read (%s): the values stay as they were", file,
                document.Error() ? BLWString(document.ErrorDesc()).ToNarrow().Text() : "no root element");
    return false;
  }
  LoadParameterRoot(*document.FirstChildElement(), defaults);
  return true;
}

namespace {

// The "events" element's entries into the events of the list; false when the root has none.
bool ApplyEventElements(const XmlElement& root, bool defaults, const std::vector<std::unique_ptr<EFPEvent>>& list,
                        bool log) {
  const XmlElement* events = root.FirstChildElement("events");
  if (events == nullptr) return false;
  for (const auto& event : list) {
    const BLString name = event->GetClassName().ToNarrow();
    const XmlElement* element = events->FirstChildElement(name.Text());
    // An event without an element of its own keeps the values it has.
    if (element == nullptr) continue;
    if (log) LogPrintf("Loading parameters for event %s", name.Text());
    // LoadParameters must stay first in this condition: placed after the flags, it would be
    // skipped whenever they are false.
    if (!event->LoadParameters(*element, defaults) && defaults && log)
      LogPrintf("LoadParameters() failed for event %s", name.Text());
  }
  return true;
}

}  // namespace

void EFreeplay::LoadEventParameters(const std::vector<std::unique_ptr<EFPEvent>>& events) const {
  // From general to specific, so the later file wins: a value of 30 in the global file and 45 in
  // the kind's file ends as 45.
  const char* files[3] = {FreeplayGlobalParameterFile(), FreeplayKindParameterFile(mKind),
                          FreeplayPlayerCountParameterFile(mKind, mPlayers)};
  for (int i = 0; i < 3; ++i) {
    if (files[i] == nullptr) continue;
    const XmlDocument& document = ParameterFile(files[i], false);
    if (document.Error() || document.FirstChildElement() == nullptr) continue;
    const XmlElement& root = *document.FirstChildElement();
    ApplyEventElements(root, i == 0, events, false);
    // The mission's own event values go over those of the same file's "events"; the global file is
    // not searched for them.
    if (i > 0)
      if (const XmlElement* mission = MissionOfRoot(root)) ApplyEventElements(*mission, false, events, false);
  }
}

// Parses a file once and keeps the document, also after a failed load, until a call with again
// set. That call replaces the document, so references to the old one must not be used any longer.
const XmlDocument& EFreeplay::ParameterFile(const char* file, bool again) const {
  auto kept = std::find_if(mParameterFiles.begin(), mParameterFiles.end(),
                           [file](const auto& entry) { return entry.first == file; });
  if (kept != mParameterFiles.end() && !again) return *kept->second;
  auto document = std::make_shared<XmlDocument>();
  document->LoadFile(file);
  if (kept == mParameterFiles.end()) kept = mParameterFiles.insert(mParameterFiles.end(), {file, nullptr});
  kept->second = std::move(document);
  return *kept->second;
}

const XmlElement* EFreeplay::MissionOfRoot(const XmlElement& root) const {
  const XmlElement* missions = root.FirstChildElement("Missions");
  // A negative index is taken as mission 0.
  return missions != nullptr ? fpparams::FindMission(*missions, GetIndex() < 0 ? 0 : GetIndex()) : nullptr;
}

void EFreeplay::LoadParameterRoot(const XmlElement& root, bool defaults) {
  // The call stands first so that it runs in either case; only the message depends on defaults.
  if (!ApplyEventElements(root, defaults, mEvents, true) && defaults)
    LogPrintf("Event root not found in freeplayparameters.xml");
  if (!defaults) {
    if (const XmlElement* missions = root.FirstChildElement("Missions")) {
      fpparams::LoadMissionParameters(*missions, GetIndex() < 0 ? 0 : GetIndex(),
                                      mParameters.initialEventWaitDuration, mParameters.mission);
      // These copies are refreshed only when a file has a "Missions" element; otherwise they keep
      // their values.
      mQuest = mParameters.mission.quest;
      mCampaignAllowance = mParameters.mission.maxConcurrentEvents;
      mCampaignFinalAllowance = mParameters.mission.finalMaxConcurrentEvents;
    }
    // The mission's own values of its events, over those of the file's "events".
    if (const XmlElement* mission = MissionOfRoot(root)) ApplyEventElements(*mission, false, mEvents, true);
  }
  fpparams::LoadGlobalKeys(root, defaults, mKind, mParameters);
  if (const XmlElement* climate = root.FirstChildElement("climate"))
    if (WeatherManager* weather = WeatherManager::GetInstance()) weather->LoadStates(*climate);
  // Set again after LoadGlobalKeys, which works on the same mParameters, so that in the campaign
  // the mission's wait has the last word.
  if (mKind == FREEPLAY_CAMPAIGN && !defaults && root.FirstChildElement("Missions") != nullptr)
    mParameters.initialEventWaitDuration = mParameters.mission.initialEventWaitDuration;
  // Comes after both the file's and the mission's event values have been applied.
  for (const auto& event : mEvents) event->Reset();
  if (const XmlElement* rating = root.FirstChildElement("Rating"))
    fpparams::LoadRatingParameters(*rating, defaults, cvar::z4_difficulty().GetInt(), mParameters.rating);
  // Gives a distance of 2 as the starting point, which the key below may replace: 5 sets both
  // distance and history size to 5, while 0 or a missing key leaves them alone.
  if (defaults) {
    mHistory.Clear();
    mHistory.SetMaxSize(2);
    mParameters.minEventRepeatDistance = 2;
  }
  int distance = 0;
  if (fpparams::ReadInt(root, "MinEventRepeatDistance", distance) && distance >= 1) {
    mParameters.minEventRepeatDistance = distance;
    mHistory.SetMaxSize(distance);
  }
}

void EFreeplay::OfferBaseUnits() const {
  if (gGame == nullptr || mKind == FREEPLAY_CAMPAIGN) return;
  OrderableUnits& orderable = gGame->GetOrderableUnits();
  // The list is rebuilt from nothing: catalog vehicles are entered with 0, then the base vehicles
  // are added on top.
  orderable.Clear();
  if (gUnitCatalog != nullptr)
    for (const auto& unit : gUnitCatalog->GetVehicles())
      if (const EVehicleVariant* variant = unit->GetCurrentVariant()) orderable.Set(variant->prototype, 0);
  for (const FreeplayBaseVehicle& v : mParameters.baseVehicles) {
    const BLWString prototype = BLString(v.prototype.c_str()).ToWide();
    const int count = orderable.Get(prototype);
    // Adds up repeated prototypes: entries of 2 and 3 give 5. Negative counts on either side are
    // taken as 0.
    orderable.Set(prototype, (count > 0 ? count : 0) + (v.count > 0 ? v.count : 0));
  }
}

std::vector<FreeplayBaseVehicle> EFreeplay::GetBoughtUnitsToSave() const {
  // While the loaded units still wait for HandBackBoughtUnits, the orderable list does not hold
  // them yet, so saving from it would lose them.
  if (mBoughtUnitsPending) return mBoughtUnits;
  std::vector<FreeplayBaseVehicle> bought;
  if (gGame == nullptr) return bought;
  const OrderableUnits& orderable = gGame->GetOrderableUnits();
  std::vector<std::string> written;
  if (gUnitCatalog != nullptr)
    for (const auto& unit : gUnitCatalog->GetVehicles())
      if (const EVehicleVariant* variant = unit->GetCurrentVariant()) {
        FreeplayBaseVehicle entry;
        entry.prototype = variant->prototype.ToNarrow().Text();
        const int count = orderable.Get(variant->prototype);
        entry.count = count > 0 ? count : 0;
        bought.push_back(entry);
        // Remembered so that the loop below adds only prototypes the catalog has not covered, and
        // none twice.
        written.push_back(OrderableUnits::Key(variant->prototype));
      }
  for (const auto& [key, count] : orderable.GetCounts())
    if (count >= 0 && std::find(written.begin(), written.end(), key) == written.end()) {
      FreeplayBaseVehicle entry;
      entry.prototype = key;
      entry.count = count;
      bought.push_back(entry);
    }
  return bought;
}

void EFreeplay::HandBackBoughtUnits() {
  if (!mBoughtUnitsPending) return;
  // Cleared before the tests below, so the hand-back is tried once even if the kind or a
  // multiplayer role rules it out.
  mBoughtUnitsPending = false;
  if (gGame == nullptr || mKind == FREEPLAY_CAMPAIGN || IsHost() || IsClient()) return;
  OrderableUnits& orderable = gGame->GetOrderableUnits();
  // Set replaces the count and does not add to it. This has to follow OfferBaseUnits, which would
  // clear the list again.
  for (const FreeplayBaseVehicle& unit : mBoughtUnits)
    orderable.Set(BLString(unit.prototype.c_str()).ToWide(), unit.count);
}
