#pragma once
// The creator of one action class, and the registrar every action class runs
// once at start-up: it builds the class's creator, registers it with the
// class registry and appends it to the action class table, which answers the
// class id.
#include "baselib/core/classcreator.h"

class EActionCreator : public ClassCreator {
 public:
  // Makes a new object of the class; the caller owns it.
  using CreateFunction = NamedObject* (*)();

  EActionCreator(const char* className, CreateFunction create);

  // A new object named after the class, without owner; null (with a log line)
  // while the class has no create function.
  NamedObject* Create() override;

  CreateFunction GetCreateFunction() const { return mCreate; }
  void SetCreateFunction(CreateFunction create) { mCreate = create; }

 private:
  CreateFunction mCreate;
};

// Registers the action class under its name and returns its class id. The
// first call for a name builds the creator (deleted at process exit),
// registers it and appends it to EActionClassTable; a later call for the same
// name (ignoring case) returns the id it already has. A table made anew gets
// the creator the class registry already holds for the name. 0 when the class
// could not be added.
unsigned char EActionRegisterClass(const char* className,
                                   EActionCreator::CreateFunction create = nullptr);

// The create function of an action class built in this library (matched
// ignoring case); null for the others. The registrar gives it to a class
// registered without one.
EActionCreator::CreateFunction FindBuiltInAction(const char* className);

class EAction;

// A new action of a class of EActionClassTable (a class built here is
// registered on first use), named after it, without owner; null for any
// other name. Save games and action records create their actions here.
EAction* CreateActionByName(const char* className);
