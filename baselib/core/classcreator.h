#pragma once
// A creator knows one class name and makes new objects of that class. A
// derived creator registers itself with ClassRegistry::Register in its own
// constructor; the destructor takes it out of the registry again.

#include "baselib/strings/blstring.h"

class NamedObject;

class ClassCreator {
 public:
  explicit ClassCreator(const char* className);
  virtual ~ClassCreator();
  ClassCreator(const ClassCreator&) = delete;
  ClassCreator& operator=(const ClassCreator&) = delete;

  // A new object of the creator's class; the caller owns it.
  virtual NamedObject* Create() = 0;

  const BLString& GetClassName() const { return mClassName; }

 private:
  BLString mClassName;
};
