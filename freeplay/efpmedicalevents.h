#pragma once
// The medical emergencies: a civilian passer-by collapses where he stands and
// has a share of his life left; the run succeeds when he leaves the scene
// (treated and taken away) and fails when his body lies free after the grace
// period. The casualty watch serves the other events that follow one person.
#include "freeplay/fpeventcatalogue.h"

class ArchiveBlockReader;

// One step of the watch over a person of a running event. clearWatched: the
// id becomes -1 when the run ends.
void RunCasualtyWatch(EFPEvent& event, int& watchedId, bool clearWatched);

class EFPMedicalEvent : public EFPListedEvent {
 public:
  EFPMedicalEvent(const char16_t* className, const char16_t* textId, const char* scoreKey, float lifeFactor,
                  bool adultsOnly)
      : EFPListedEvent(className, textId, scoreKey), mLifeFactor(lifeFactor), mAdultsOnly(adultsOnly) {}

  void Reset() override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  bool WriteClassBlock(Archive& archive) override;
  bool ReadClassBlock(ArchiveBlockReader& in, int version) override;
  int GetVictim() const { return mVictim; }
  void CollectOwnActors(std::vector<int>& persons, std::vector<int>& vehicles) const override;

 private:
  float mLifeFactor;
  bool mAdultsOnly;
  int mVictim = -1;
};

// The six classes of the catalogue; null for another class name.
EFPMedicalEvent* CreateMedicalEvent(const char16_t* className);
