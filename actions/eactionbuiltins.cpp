// The action classes this library builds, by class name.
#include "baselib/strings/blstring.h"

#include "actions/eactioncreator.h"
#include "actions/eactioncrossbridge.h"
#include "actions/eactionenterhouse.h"
#include "actions/eactionfindpath.h"
#include "actions/eactionflyto.h"
#include "actions/eactionmove.h"
#include "actions/eactionnop.h"
#include "actions/eactionwait.h"

namespace {

template <class T>
NamedObject* Make() {
  return new T();
}

struct BuiltIn {
  const char* name;
  EActionCreator::CreateFunction create;
};

const BuiltIn kBuiltIns[] = {
    {EActionWait::kClassName, &Make<EActionWait>},
    {EActionNOP::kClassName, &Make<EActionNOP>},
    {EActionMove::kClassName, &Make<EActionMove>},
    {EActionFindPath::kClassName, &Make<EActionFindPath>},
    {EActionFlyTo::kClassName, &Make<EActionFlyTo>},
    {EActionEnterHouse::kClassName, &Make<EActionEnterHouse>},
    {EActionLeaveHouse::kClassName, &Make<EActionLeaveHouse>},
    {EActionCrossBridge::kClassName, &Make<EActionCrossBridge>},
};

}  // namespace

EActionCreator::CreateFunction FindBuiltInAction(const char* className) {
  if (className == nullptr) return nullptr;
  for (const BuiltIn& entry : kBuiltIns)
    if (BLString(entry.name) == className) return entry.create;
  return nullptr;
}
