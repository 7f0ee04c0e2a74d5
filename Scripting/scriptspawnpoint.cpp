// SpawnPoint's members: switching a spawn point and spawning one object on demand.
#include "Scripting/scripthandles.h"
#include "baselib/core/gamerandom.h"
#include "baselib/strings/blwstring.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/espawnpoint.h"

namespace ScriptApi {

namespace {

// The entry of a draw of the game's generator (0 .. GAME_RAND_MAX) by the weights; the last
// entry when the walk reaches it.
int ChooseSpawnEntry(const growarray<SpawnEntry>& entries, int draw) {
  const int count = entries.GetCount();
  if (count <= 1) return count - 1;
  float sum = 0.0f;
  for (int i = 0; i < count; ++i) sum += entries[i].weight;
  float r = static_cast<float>(draw) * sum / static_cast<float>(GAME_RAND_MAX);
  int chosen = 0;
  while (chosen < count - 1 && r > entries[chosen].weight) {
    r -= entries[chosen].weight;
    ++chosen;
  }
  return chosen;
}

}  // namespace

void SpawnPoint::SetEnabled(bool enabled_) {
  if (IsValid()) mSpawnPoint->SetEnabled(enabled_);
}

GameObject SpawnPoint::SpawnSingleObject(const char* name_) {
  if (!IsValid() || gScene == nullptr || mSpawnPoint->Entries().GetCount() == 0) return GameObject();
  const int entry = ChooseSpawnEntry(mSpawnPoint->Entries(), GameRand());
  EGenericObject* object = gScene->CreateObject(mSpawnPoint->Entries()[entry].prototype, -1);
  if (object == nullptr) return GameObject();
  object->SetName(BLWString(name_ != nullptr ? name_ : ""));
  object->DisablePhysicsSimulation(false);
  return GameObject(object);
}

}  // namespace ScriptApi
