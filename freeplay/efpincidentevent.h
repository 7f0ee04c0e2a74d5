#pragma once
// EFPIncidentEvent: a listed event that keeps the persons of its run (made,
// taken over or hurt by it) and the fire objects it lit, both by id. Its
// class block is its own fields, then those two lists; a stream older than
// the incidents' block holds none of it.
#include <vector>

#include "freeplay/fpeventcatalogue.h"
#include "freeplay/fpincidents.h"

class EFPIncidentEvent : public EFPListedEvent {
 public:
  static constexpr uint32_t kMaxSavedFires = 4096;

  // timeZoneFactor: the factor of the current time zone the frequency takes (-1: none).
  EFPIncidentEvent(const char16_t* className, const char16_t* textId, const char* scoreKey, int timeZoneFactor,
                   bool mayBeFirst);

  float GetFrequency() override;
  bool MayBeFirst() override { return mMayBeFirst; }
  void CollectOwnActors(std::vector<int>& persons, std::vector<int>& vehicles) const override;
  const std::vector<int>* GetOwnFires() const override { return &mOwnFires; }
  bool WriteClassBlock(Archive& archive) final;
  bool ReadClassBlock(ArchiveBlockReader& in, int version) final;

  void AddRunPerson(int personId) { mRunPersons.Add(personId); }
  bool IsRunPerson(int personId) const { return mRunPersons.Contains(personId); }
  void AddOwnFire(int fireId);
  void AddOwnVehicle(int vehicleId);
  const FPRunRoster& GetRunPersons() const { return mRunPersons; }

 protected:
  // The first stream version that holds the class's block.
  virtual int IncidentBlockVersion() const;
  // The class's own fields of the block.
  virtual bool WriteIncidentBlock(Archive&) { return true; }
  virtual bool ReadIncidentBlock(ArchiveBlockReader&, int /*version*/) { return true; }
  // A new run: the lists start empty.
  void ClearRunLists();
  // A metre value read into world units; false when the element lacks it.
  bool ReadMetres(const XmlElement& element, const char* name, float& value);

  FPRunRoster mRunPersons;
  std::vector<int> mOwnFires;
  std::vector<int> mOwnVehicles;

 private:
  int mTimeZoneFactor;
  bool mMayBeFirst;
};

// The controller's event of the class as its type, or null.
template <class TEvent>
TEvent* FPFindEvent(const char16_t* className);

#include "freeplay/efreeplay.h"

template <class TEvent>
TEvent* FPFindEvent(const char16_t* className) {
  return gFreeplay != nullptr ? dynamic_cast<TEvent*>(gFreeplay->FindEventByClass(className)) : nullptr;
}
