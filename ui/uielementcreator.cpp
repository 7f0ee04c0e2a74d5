/*
 * Turns a class name and a factory function into a creator the class registry can find, and owns
 * these creators in a private list for the rest of the run.
 */
#include "ui/uielementcreator.h"

#include <memory>
#include <vector>

#include "baselib/core/classregistry.h"
#include "baselib/core/namedobject.h"

UIElementCreator::UIElementCreator(const char* className, CreateFunction create)
    : ClassCreator(className), mCreate(create) {}

NamedObject* UIElementCreator::Create() {
  NamedObject* object = mCreate != nullptr ? mCreate() : nullptr;
  // A null from the factory goes back to the caller as it is.
  if (object != nullptr) object->SetName(GetClassName());
  return object;
}

namespace {

// Deleted at process exit; each takes itself out of the registry then.
std::vector<std::unique_ptr<UIElementCreator>>& Creators() {
  static std::vector<std::unique_ptr<UIElementCreator>> creators;
  return creators;
}

}  // namespace

bool RegisterUIElementClass(const char* className, UIElementCreator::CreateFunction create) {
  ClassRegistry* registry = GetActionClassRegistry();
  if (registry == nullptr || className == nullptr) return false;
  // Only a creator from the list above counts as a repeat; for another one Register() decides.
  if (ClassCreator* existing = registry->FindCreator(className))
    for (const auto& c : Creators())
      if (c.get() == existing) return true;
  auto creator = std::make_unique<UIElementCreator>(className, create);
  if (!registry->Register(creator.get())) return false;
  // Ownership moves to the list only after the registry has accepted; a refused creator is
  // destroyed on return.
  Creators().push_back(std::move(creator));
  return true;
}
