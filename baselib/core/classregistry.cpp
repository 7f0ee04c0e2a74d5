/*
 * Creators are kept in a map by class name, and Create looks one up and lets it build the object.
 * The registry does not own the creators: they take themselves out through Unregister when
 * destroyed. Object entries, in contrast, are deleted together with their objects by the
 * destructor.
 */
#include "baselib/core/classregistry.h"

#include "baselib/core/classcreator.h"
#include "baselib/console/console.h"
#include "baselib/core/namedobject.h"

ClassRegistry::ClassRegistry() { sExisting = this; }

ClassRegistry::~ClassRegistry() {
  // Cleared first, so that a creator destroyed from here on finds no registry and does not reach
  // into maps being torn down.
  if (sExisting == this) sExisting = nullptr;
  for (auto* node = mObjects.First(); node; node = mObjects.Next(node)) {
    delete node->value->object;
    delete node->value;
  }
  mObjects.Clear();
  mCreators.Clear();
}

bool ClassRegistry::Register(ClassCreator* creator) {
  if (!creator) return false;
  if (mCreators.Find(creator->GetClassName())) return false;
  // Insert returning null is reported as a failed registration.
  return mCreators.Insert(creator->GetClassName(), creator) != nullptr;
}

void ClassRegistry::Unregister(ClassCreator* creator) {
  if (!creator) return;
  auto* node = mCreators.Find(creator->GetClassName());
  // A creator that lost to an earlier one of the same name leaves that one alone.
  if (node && node->value == creator) mCreators.RemoveAt(node);
}

ClassCreator* ClassRegistry::FindCreator(const char* className) const {
  auto* node = mCreators.Find(BLString(className ? className : ""));
  return node ? node->value : nullptr;
}

NamedObject* ClassRegistry::Create(const char* className) {
  ClassCreator* creator = FindCreator(className);
  // Null can also come from the creator itself, not just from an unknown name.
  return creator ? creator->Create() : nullptr;
}

void ClassRegistry::ListClasses() {
  // The lock holds back removals during the walk, so the current node stays usable for Next; it
  // must be paired with Lock(false).
  mCreators.Lock(true);
  for (auto* node = mCreators.First(); node; node = mCreators.Next(node)) {
    ConPrintf("%s", node->key.c_str());
  }
  mCreators.Lock(false);
}

void ClassRegistry::ListObjects() {
  mObjects.Lock(true);
  for (auto* node = mObjects.First(); node; node = mObjects.Next(node)) {
    ConPrintf("%s %s;", node->value->first.c_str(), node->value->second.c_str());
  }
  mObjects.Lock(false);
}

ClassRegistry* GetActionClassRegistry() { return ClassRegistry::GetInstance(); }
