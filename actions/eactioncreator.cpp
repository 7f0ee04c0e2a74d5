/*
 * Maps action class names to one-byte ids and makes action objects by name. The registrar enters
 * one creator per name in both the class table and the class registry, and a creator may start
 * without a create function and receive it later. CreateActionByName relies on this: it registers
 * a built-in class on demand, finds its creator through the table and has it make the object.
 */
#include "actions/eactioncreator.h"

#include <memory>
#include <vector>

#include "actions/eaction.h"
#include "actions/eactionclasstable.h"
#include "baselib/core/classregistry.h"
#include "baselib/console/console.h"
#include "baselib/core/namedobject.h"

EActionCreator::EActionCreator(const char* className, CreateFunction create)
    : ClassCreator(className), mCreate(create) {}

NamedObject* EActionCreator::Create() {
  if (mCreate == nullptr) {
    LogPrintf("?%s: action class not available\n", GetClassName().c_str());
    return nullptr;
  }
  NamedObject* object = mCreate();
  if (object != nullptr) object->SetName(GetClassName());
  return object;
}

namespace {

// The creators built by the registrar, deleted at process exit (each takes
// itself out of the class registry then).
std::vector<std::unique_ptr<EActionCreator>>& Creators() {
  static std::vector<std::unique_ptr<EActionCreator>> creators;
  return creators;
}

}  // namespace

unsigned char EActionRegisterClass(const char* className, EActionCreator::CreateFunction create) {
  if (className == nullptr || className[0] == '\0') return 0;
  EActionClassTable* table = EActionClassTable::GetInstance();
  if (table == nullptr) return 0;
  if (create == nullptr) create = FindBuiltInAction(className);
  // Id 0 means the name is not in the table. For a known name only a missing create function is
  // filled in; one already set is never replaced here.
  if (unsigned char id = table->Find(className)) {
    auto* existing = dynamic_cast<EActionCreator*>(table->GetCreator(id));
    if (existing != nullptr && existing->GetCreateFunction() == nullptr) existing->SetCreateFunction(create);
    return id;
  }

  ClassRegistry* registry = GetActionClassRegistry();
  // A table made anew (its singleton destroyed) takes the creator the class registry still holds, so
  // that table and registry name the same creator.
  if (auto* known = registry != nullptr ? dynamic_cast<EActionCreator*>(registry->FindCreator(className)) : nullptr) {
    if (known->GetCreateFunction() == nullptr) known->SetCreateFunction(create);
    return table->Add(known);
  }
  auto& creators = Creators();
  creators.push_back(std::make_unique<EActionCreator>(className, create));
  // The list owns the creator, while registry and table get the plain pointer. Growth of the
  // vector moves only the owning pointers, so the creator's address stays valid.
  EActionCreator* creator = creators.back().get();
  if (registry != nullptr) registry->Register(creator);
  return table->Add(creator);
}

EAction* CreateActionByName(const char* className) {
  EActionClassTable* table = EActionClassTable::GetInstance();
  if (table == nullptr || className == nullptr || className[0] == '\0') return nullptr;
  // Only names with a built-in create function are registered here, so asking for an unknown name
  // adds no entry to the table.
  if (table->Find(className) == 0 && FindBuiltInAction(className) != nullptr) EActionRegisterClass(className);
  ClassCreator* creator = table->GetCreator(table->Find(className));
  NamedObject* made = creator != nullptr ? creator->Create() : nullptr;
  // An object that is not an EAction is deleted here rather than leaked; otherwise the caller
  // takes over the new action.
  EAction* action = dynamic_cast<EAction*>(made);
  if (action == nullptr) delete made;
  return action;
}
