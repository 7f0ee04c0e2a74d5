// Gates: map objects named "gate..." that play "open" while the trigger of
// their name fires and "close" once it stops.
#include "freeplay/efreeplay.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/etrigger.h"

namespace {

// Pairs map objects with triggers of the same lowercased name and turns trigger firings into
// animations. CollectGates rebuilds the list from the scene, NoteGateTrigger merely sets a flag,
// and UpdateGates compares that flag with the gate's open state, plays an animation on a change
// and clears the flag. A gate thus stays open only while its trigger is noted again before each
// update.
BLWString FreeplayLowerName(const BLWString& name) {
  BLWString lower(name);
  lower.ToLower();
  return lower;
}

bool FreeplayIsGateName(const BLWString& lower) { return lower.Left(4) == u"gate"; }

}  // namespace

void EFreeplay::CollectGates() {
  mGates.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
    if (n->value == nullptr) continue;
    const BLWString name = FreeplayLowerName(n->value->GetWideName());
    if (!FreeplayIsGateName(name)) continue;
    for (auto* t = gScene->mTriggers.First(); t != nullptr; t = gScene->mTriggers.Next(t)) {
      if (t->value == nullptr || FreeplayLowerName(t->value->GetWideName()) != name) continue;
      Gate gate;
      gate.name = name;
      gate.objectId = n->value->mID;
      mGates.push_back(gate);
      // One matching trigger is enough; going on would file the gate once per trigger of that
      // name.
      break;
    }
  }
}

void EFreeplay::NoteGateTrigger(const char* trigger) {
  if (trigger == nullptr) return;
  const BLWString name = FreeplayLowerName(BLWString(trigger));
  if (!FreeplayIsGateName(name)) return;
  for (Gate& gate : mGates)
    if (gate.name == name) {
      gate.fired = true;
      return;
    }
}

void EFreeplay::UpdateGates() {
  for (Gate& gate : mGates) {
    EGenericObject* object = gScene != nullptr && gate.objectId >= 0 ? gScene->GetObject(gate.objectId) : nullptr;
    if (gate.fired && !gate.open && object != nullptr) {
      object->SetAnimation(BLString("open"), true, true, false);
      gate.open = true;
    } else if (!gate.fired && gate.open && object != nullptr) {
      object->SetAnimation(BLString("close"), true, true, false);
      gate.open = false;
    }
    // Cleared even when the object was not found; open then keeps its old value.
    gate.fired = false;
  }
}
