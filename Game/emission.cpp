#include "Game/emission.h"

#include "world/escene.h"
#include "world/etrigger.h"

EMission* gMission = nullptr;

EMission::EMission() = default;

EMission::~EMission() = default;

void EMission::IncCounter(const BLString& name, int amount) {
  if (auto* node = mCounters.Find(name))
    node->value += amount;
  else
    mCounters.Insert(name, amount);
}

void EMission::DecCounter(const BLString& name, int amount) { IncCounter(name, -amount); }

int EMission::GetCounter(const BLString& name) const {
  auto* node = mCounters.Find(name);
  return node != nullptr ? node->value : 0;
}

void EMission::CheckTriggers() {
  if (mState == 0 && gScene != nullptr) CheckMissionTriggers(*gScene);
}
