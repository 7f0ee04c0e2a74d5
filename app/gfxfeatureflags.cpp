/*
 * Stores named switches in one map that is created on first use, so flags can be set during static
 * initialization too.
 */
#include "app/gfxfeatureflags.h"

#include "baselib/containers/maptree.h"

namespace {

maptree<BLString, bool>& Flags() {
  static maptree<BLString, bool> flags;
  return flags;
}

}  // namespace

namespace GfxFeatureFlags {

void Set(const char* name, bool value) {
  if (name == nullptr) return;
  auto* node = Flags().Insert(BLString(name), value);
  // Writing the value again makes the new setting hold even if Insert returned a node that already
  // existed.
  if (node != nullptr) node->value = value;
}

bool Get(const char* name) {
  auto* node = name != nullptr ? Flags().Find(BLString(name)) : nullptr;
  return node != nullptr && node->value;
}

// Tells a flag set to false from one never set, which Get cannot.
bool Exists(const char* name) { return name != nullptr && Flags().Find(BLString(name)) != nullptr; }

void Remove(const char* name) {
  if (name != nullptr) Flags().Remove(BLString(name));
}

void RemoveAll() { Flags().Clear(); }

int Count() { return Flags().GetCount(); }

}  // namespace GfxFeatureFlags
