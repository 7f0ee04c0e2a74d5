#pragma once
// Creates objects by class name. One registry per process, created on first
// use (also by creators registering during static initialisation, whatever
// the order of the files) and deleted only at process exit.

#include "baselib/strings/blstring.h"
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"

class ClassCreator;
class NamedObject;

class ClassRegistry : public Singleton<ClassRegistry> {
 public:
  ClassRegistry();
  ~ClassRegistry() override;

  // The registry when it exists, without creating it.
  static ClassRegistry* GetExisting() { return sExisting; }

  // Adds the creator under its class name unless the name (ignoring case) is
  // taken: the first registration wins. True when it was added.
  bool Register(ClassCreator* creator);
  // Takes the creator out, when it is the one registered under its name.
  // While the creators are being walked the removal waits for the walk's end.
  void Unregister(ClassCreator* creator);

  // A new object of the named class (ignoring case), owned by the caller;
  // null for an unknown name.
  NamedObject* Create(const char* className);
  ClassCreator* FindCreator(const char* className) const;

  // Console listings: every class name in name order; every object entry.
  void ListClasses();
  void ListObjects();

 private:
  struct ObjectEntry {
    BLString first;
    BLString second;
    NamedObject* object;  // owned
  };

  maptree<BLString, ClassCreator*> mCreators;
  maptree<BLString, ObjectEntry*> mObjects;  // nothing adds entries

  static inline ClassRegistry* sExisting = nullptr;
};

// The process's class registry, created on first use.
ClassRegistry* GetActionClassRegistry();
