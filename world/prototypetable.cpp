/*
 * Gathers the prototypes a set of objects uses for writing; for reading, takes names through Add
 * and then loads them in Load. mSet answers whether a name is known and gives the sorted walk,
 * while mOrder keeps the order of arrival, so a new name has to enter both.
 */
#include "world/prototypetable.h"

#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/prototype.h"

void PrototypeTable::Collect(const maptree<int32_t, EGenericObject*>& objects, growarray<Prototype*>& prototypes,
                             growarray<BLWString>& names) {
  for (auto* n = objects.First(); n != nullptr; n = objects.Next(n)) {
    Prototype* prototype = n->value->mPrototype;
    bool met = false;
    // Null is compared like any other value, so objects without a prototype add one null entry and
    // no name.
    for (int i = 0; i < prototypes.GetCount() && !met; ++i) met = prototypes[i] == prototype;
    if (met) continue;
    prototypes.Add(prototype);
    if (prototype == nullptr) continue;
    names.Add(prototype->mFileName);
    prototype->CollectChildPrototypes(names);
  }
}

void PrototypeTable::Add(const BLWString& name, bool withChildren) {
  if (mSet.Find(name) != nullptr) return;
  mSet.Insert(name, true);
  mOrder.Add(name);
  if (!withChildren) return;
  if (EPrototypeManager* manager = EPrototypeManager::GetInstance())
    if (Prototype* prototype = manager->GetPrototype(name)) prototype->CollectChildPrototypes(mChildren);
}

void PrototypeTable::Load(bool purge, bool sorted) {
  for (int i = 0; i < mChildren.GetCount(); ++i)
    if (mSet.Find(mChildren[i]) == nullptr) {
      mSet.Insert(mChildren[i], true);
      mOrder.Add(mChildren[i]);
    }
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  if (manager == nullptr) return;
  // The children's names must be in mSet by now, or their prototypes would count as unused.
  if (purge) manager->PurgeUnused(mSet);
  if (sorted) {
    for (auto* n = mSet.First(); n != nullptr; n = mSet.Next(n)) manager->GetPrototype(n->key);
  } else {
    for (int i = 0; i < mOrder.GetCount(); ++i) manager->GetPrototype(mOrder[i]);
  }
}
