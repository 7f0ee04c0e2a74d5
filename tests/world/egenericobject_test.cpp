#include "world/egenericobject.h"

#include <gtest/gtest.h>

#include "baselib/strings/blwstring.h"

namespace {

TEST(EGenericObject, InterpolationAddsTheFrameShareUpToOne) {
  const float saved = MainLoopFrameShare;
  EGenericObject object(ACTOR_OBJECT);
  MainLoopFrameShare = 0.25f;
  object.InterpolateEntityTransform();
  object.InterpolateEntityTransform();
  EXPECT_FLOAT_EQ(object.GetInterpolationFactor(), 0.5f);
  MainLoopFrameShare = 0.4f;
  object.InterpolateEntityTransform();
  object.InterpolateEntityTransform();
  EXPECT_EQ(object.GetInterpolationFactor(), 1.0f);
  MainLoopFrameShare = saved;
}

TEST(EGenericObject, NameStartsAsUnnamed) {
  EGenericObject object(ACTOR_OBJECT);
  EXPECT_EQ(object.GetName(), "Unnamed");
  object.SetName(BLWString(u"Engine 1"));
  EXPECT_EQ(object.GetName(), "Engine 1");
  EXPECT_EQ(object.GetActionList()->GetCount(), 0);
}

}  // namespace
