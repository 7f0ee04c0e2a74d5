/*
 * Copies a prototype as its concrete class and writes such a copy back. Make picks the class by
 * category and confirms it with a cast, so the members of a derived class are not sliced off;
 * Restore picks it by casting both sides. RestoreWithObjects wraps Restore for a prototype with
 * objects in gScene: it notes their animations by name, takes them off, restores, and sets the
 * names that still exist.
 */
#include "editor/prototypebackup.h"

#include <map>

#include "baselib/strings/blstring.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"
#include "world/prototypeopenhouse.h"
#include "world/prototypeperson.h"
#include "world/prototypevehicle.h"

std::unique_ptr<Prototype> PrototypeBackup::Make(const Prototype& prototype) {
  switch (prototype.mCategory) {
    case Prototype::kPersons:
      if (auto* person = dynamic_cast<const PrototypePerson*>(&prototype)) return std::make_unique<PrototypePerson>(*person);
      break;
    case Prototype::kVehicles:
      if (auto* vehicle = dynamic_cast<const PrototypeVehicle*>(&prototype))
        return std::make_unique<PrototypeVehicle>(*vehicle);
      break;
    case Prototype::kOpenHouses:
      if (auto* house = dynamic_cast<const PrototypeOpenHouse*>(&prototype))
        return std::make_unique<PrototypeOpenHouse>(*house);
      break;
    default: break;
  }
  // Reached by the categories without a class of their own here, and when the cast shows that the
  // category and the class disagree; the copy then holds the base part.
  return std::make_unique<Prototype>(prototype);
}

void PrototypeBackup::Restore(Prototype& prototype, const Prototype& backup) {
  auto* person = dynamic_cast<PrototypePerson*>(&prototype);
  auto* vehicle = dynamic_cast<PrototypeVehicle*>(&prototype);
  auto* house = dynamic_cast<PrototypeOpenHouse*>(&prototype);
  // A derived CopyFrom runs when both sides are of that class. Otherwise the qualified call at the
  // end copies the base members alone.
  if (auto* from = dynamic_cast<const PrototypePerson*>(&backup); person != nullptr && from != nullptr)
    person->CopyFrom(*from);
  else if (auto* fromVehicle = dynamic_cast<const PrototypeVehicle*>(&backup); vehicle != nullptr && fromVehicle != nullptr)
    vehicle->CopyFrom(*fromVehicle);
  else if (auto* fromHouse = dynamic_cast<const PrototypeOpenHouse*>(&backup); house != nullptr && fromHouse != nullptr)
    house->CopyFrom(*fromHouse);
  else
    prototype.Prototype::CopyFrom(backup);
}

void PrototypeBackup::RestoreWithObjects(Prototype& prototype, const Prototype& backup) {
  std::map<int, BLString> animations;
  if (gScene != nullptr)
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
      EGenericObject* object = n->value;
      if (object == nullptr || object->mPrototype != &prototype) continue;
      // Names are kept, not pointers, because the animation is looked up again in the restored
      // prototype. An object whose animation is gone stays on "none".
      const BLString name = object->mAnimation != nullptr ? object->mAnimation->GetEffectiveName() : BLString("none");
      object->SetAnimation(BLString("none"), true, false, false);
      animations.emplace(n->key, name);
    }
  Restore(prototype, backup);
  if (gScene == nullptr) return;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
    EGenericObject* object = n->value;
    if (object == nullptr || object->mPrototype != &prototype) continue;
    auto it = animations.find(n->key);
    if (it != animations.end() && prototype.FindAnimation(it->second) != nullptr)
      object->SetAnimation(it->second, true, false, false);
    object->LoadLightMaps();
  }
}
