#pragma once
// PrototypeBackup: the copy of a prototype that a part editor takes when it opens, made and put
// back by the prototype's own class (person, vehicle, open house, or the base), and the restore
// that keeps the placed objects of the prototype going: their animations are taken off and set
// again when the restored prototype still has them, and their light maps are loaded anew.
#include <memory>

class Prototype;

class PrototypeBackup {
 public:
  static std::unique_ptr<Prototype> Make(const Prototype& prototype);
  static void Restore(Prototype& prototype, const Prototype& backup);
  static void RestoreWithObjects(Prototype& prototype, const Prototype& backup);
};
