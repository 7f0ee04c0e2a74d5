#include "world/egenericobject.h"

#include <gtest/gtest.h>

#include "baselib/strings/blwstring.h"

namespace {

TEST(EGenericObject, NameStartsAsUnnamed) {
  EGenericObject object(ACTOR_OBJECT);
  EXPECT_EQ(object.GetName(), "Unnamed");
  object.SetName(BLWString(u"Engine 1"));
  EXPECT_EQ(object.GetName(), "Engine 1");
  EXPECT_EQ(object.GetActionList()->GetCount(), 0);
}

}  // namespace
