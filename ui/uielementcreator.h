#pragma once
// The creator of one element class, registered under the class's type name with the class
// registry, so that layouts create elements by tag; the framework's own classes and the game's
// are registered through it.
#include "baselib/core/classcreator.h"

class UIElementCreator : public ClassCreator {
 public:
  using CreateFunction = NamedObject* (*)();

  UIElementCreator(const char* className, CreateFunction create);
  // A new element named after its class.
  NamedObject* Create() override;

 private:
  CreateFunction mCreate;
};

// Registers an element class once per run (the creator lives until the process ends). False
// when the name is taken by another creator.
bool RegisterUIElementClass(const char* className, UIElementCreator::CreateFunction create);
