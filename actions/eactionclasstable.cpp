/*
 * Numbers action classes by the order in which they are added and finds them again by name or by
 * number.
 */
#include "actions/eactionclasstable.h"

#include "baselib/core/classcreator.h"
#include "baselib/console/console.h"

EActionClassTable::EActionClassTable() = default;

EActionClassTable::~EActionClassTable() = default;

unsigned char EActionClassTable::Add(ClassCreator* creator) {
  if (creator == nullptr) return 0;
  // The limit keeps the count within one byte: the 255th creator gets id 255, while a 256th would
  // wrap round to 0, the value for no class.
  if (mCreators.GetCount() >= kMaxClasses) {
    LogPrintf("?EActionClassTable::Add(\"%s\"): more than %d action classes\n",
              creator->GetClassName().c_str(), kMaxClasses);
    return 0;
  }
  if (!mCreators.PushBack(creator)) return 0;
  return static_cast<unsigned char>(mCreators.GetCount());
}

unsigned char EActionClassTable::Find(const char* className) const {
  if (className == nullptr) return 0;
  for (int i = 0; i < mCreators.GetCount(); ++i)
    if (mCreators[i]->GetClassName() == className) return static_cast<unsigned char>(i + 1);
  return 0;
}

ClassCreator* EActionClassTable::GetCreator(unsigned char classId) const {
  // Id 1 is index 0, so the last valid id equals the count.
  if (classId == 0 || classId > mCreators.GetCount()) return nullptr;
  return mCreators[classId - 1];
}
