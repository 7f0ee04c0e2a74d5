/*
 * Scales an event's frequency by the current time zone and keeps the ids a run gathers: persons,
 * fires and vehicles. The add methods fill the lists, CollectOwnActors hands out the persons and
 * vehicles, and ClearRunLists empties all three. WriteClassBlock and ReadClassBlock carry them
 * through a save game in one fixed order, so the two must change together.
 */
#include "freeplay/efpincidentevent.h"

#include <algorithm>

#include "baselib/streams/archive.h"
#include "freeplay/fptimezone.h"
#include "world/blockreader.h"
#include "world/escene.h"

EFPIncidentEvent::EFPIncidentEvent(const char16_t* className, const char16_t* textId, const char* scoreKey,
                                   int timeZoneFactor, bool mayBeFirst)
    : EFPListedEvent(className, textId, scoreKey), mTimeZoneFactor(timeZoneFactor), mMayBeFirst(mayBeFirst) {}

// An average of 2.0 under a zone factor of 0.5 gives 1.0. An index outside the factor table, -1
// included, or no current zone leaves the average unscaled.
float EFPIncidentEvent::GetFrequency() {
  if (mTimeZoneFactor < 0 || mTimeZoneFactor >= TZ_FACTOR_COUNT || gFreeplay == nullptr) return mAverageFrequency;
  const FreeplayTimeZone* zone = gFreeplay->GetCurrentTimeZone();
  return zone != nullptr ? mAverageFrequency * zone->factors[mTimeZoneFactor] : mAverageFrequency;
}

void EFPIncidentEvent::CollectOwnActors(std::vector<int>& persons, std::vector<int>& vehicles) const {
  mRunPersons.AppendTo(persons);
  for (int id : mOwnVehicles) vehicles.push_back(id);
}

// Negative ids and duplicates are ignored. The cap is the same one ReadIncidentIds enforces, so a
// full list can still be loaded; at 4096 entries further ids are dropped without a sign to the
// caller.
void EFPIncidentEvent::AddOwnFire(int fireId) {
  if (fireId < 0 || mOwnFires.size() >= kMaxSavedFires) return;
  if (std::find(mOwnFires.begin(), mOwnFires.end(), fireId) == mOwnFires.end()) mOwnFires.push_back(fireId);
}

void EFPIncidentEvent::AddOwnVehicle(int vehicleId) {
  if (vehicleId < 0 || mOwnVehicles.size() >= kMaxSavedFires) return;
  if (std::find(mOwnVehicles.begin(), mOwnVehicles.end(), vehicleId) == mOwnVehicles.end())
    mOwnVehicles.push_back(vehicleId);
}

void EFPIncidentEvent::ClearRunLists() {
  mRunPersons.Clear();
  mOwnFires.clear();
  mOwnVehicles.clear();
}

// One metre is 50 world units, so 3 in the element becomes 150. When the read fails, value keeps
// what the caller put there, which lets a default stand.
bool EFPIncidentEvent::ReadMetres(const XmlElement& element, const char* name, float& value) {
  float metres = 0.0f;
  if (!ReadFloatValue(element, name, metres)) return false;
  value = metres * 50.0f;
  return true;
}

namespace {

bool WriteIncidentIds(Archive& a, const std::vector<int>& ids) {
  if (a.Write(static_cast<unsigned int>(ids.size())) == 0) return false;
  for (int id : ids)
    if (a.Write(static_cast<int>(id)) == 0) return false;
  return true;
}

bool ReadIncidentIds(ArchiveBlockReader& in, std::vector<int>& ids, const char* field) {
  uint32_t count = 0;
  if (!in.Count(count, EFPIncidentEvent::kMaxSavedFires, 4, field)) return false;
  // Reads into a temporary list, so a block that breaks off halfway leaves ids as it was.
  std::vector<int> read(count, -1);
  for (int& id : read) {
    int32_t value = -1;
    if (!in.Int(value, field)) return false;
    id = value;
  }
  ids.swap(read);
  return true;
}

}  // namespace

int EFPIncidentEvent::IncidentBlockVersion() const { return static_cast<int>(EScene::kFreeplayIncidentBlockVersion); }

bool EFPIncidentEvent::WriteClassBlock(Archive& a) {
  // An archive older than the block gets nothing, which matches the early return in
  // ReadClassBlock; both tests must use the same version or the stream goes out of step.
  if (a.GetVersion() < IncidentBlockVersion()) return true;
  return WriteIncidentBlock(a) && mRunPersons.Write(a) && WriteIncidentIds(a, mOwnFires) &&
         WriteIncidentIds(a, mOwnVehicles);
}

bool EFPIncidentEvent::ReadClassBlock(ArchiveBlockReader& in, int version) {
  // Earlier streams saved these events with the base block alone.
  if (version < IncidentBlockVersion()) return true;
  return ReadIncidentBlock(in, version) && mRunPersons.Read(in) && ReadIncidentIds(in, mOwnFires, "a fire of the run") &&
         ReadIncidentIds(in, mOwnVehicles, "a vehicle of the run");
}
