#pragma once
// PrototypeTable: the prototype table of a map or a save game. Writing, the
// prototypes the objects use, each met once walking them in id order, with
// the file names of their children; reading, the names each taken once, the
// children's names joined, and every prototype loaded.
#include <cstdint>

#include "baselib/containers/array.h"
#include "baselib/containers/maptree.h"
#include "baselib/strings/blwstring.h"

class EGenericObject;
class Prototype;

class PrototypeTable {
 public:
  // The prototypes in the order first met (a null one too, so that the map
  // can group its objects by them) and the names to write: each prototype's
  // file name followed by its children's, duplicates kept.
  static void Collect(const maptree<int32_t, EGenericObject*>& objects, growarray<Prototype*>& prototypes,
                      growarray<BLWString>& names);

  // A name read from the table; a name met before counts once. With
  // withChildren the prototype is loaded at once and its children's names
  // are noted.
  void Add(const BLWString& name, bool withChildren);
  // After the last name: the children's names join; with purge the loaded
  // prototypes that no name needs go first; then every name is loaded,
  // sorted by name or in the order first met.
  void Load(bool purge, bool sorted);

 private:
  maptree<BLWString, bool> mSet;
  growarray<BLWString> mOrder;
  growarray<BLWString> mChildren;
};
