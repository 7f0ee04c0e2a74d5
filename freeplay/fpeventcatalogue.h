#pragma once
// The listed free-play events in the scheduler's order, with their score keys
// and text ids, and the generic event that stands for a kind whose own class
// is not built: it reads its parameters, saves its block and never starts.
#include "freeplay/efpevent.h"

struct FreeplayCatalogueEntry {
  const char16_t* className;
  const char* scoreKey;
  const char16_t* textId;
};

constexpr int kFreeplayListedEvents = 38;
extern const FreeplayCatalogueEntry kFreeplayCatalogue[kFreeplayListedEvents];
// The second catalogue: events the controller holds by name only. They are never scheduled,
// updated or saved, and so stay idle.
constexpr int kFreeplaySecondEvents = 7;
extern const FreeplayCatalogueEntry kFreeplaySecondCatalogue[kFreeplaySecondEvents];

// A listed event: its points are its score key's value.
class EFPListedEvent : public EFPEvent {
 public:
  EFPListedEvent(const char16_t* className, const char16_t* textId, const char* scoreKey)
      : EFPEvent(className, textId), mScoreKey(scoreKey) {}
  int GetScore() override;

 private:
  const char* mScoreKey;
};
