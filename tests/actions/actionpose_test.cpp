// Turning or placing a unit that may already stand as asked: a settled unit
// keeps its transform and is only marked for placement (and, placed, stops
// interpolating); a new rotation or position, or an entity still on its way
// to the unit's pose, sets the transform.
#include <gtest/gtest.h>

#include "actions/actionpose.h"
#include "engine/math/vismath.h"
#include "tests/units/personfixture.h"

namespace actionpose_test {

const char16_t* const kPoseBox = u"mod:Prototypes/Objects/Misc/box.z4p";

class ActionPose : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // Create would run on a fixture that is only partly set up.
    if (HasFatalFailure()) return;
    box = Create(kPoseBox, VisVector_cl(100, 200, 0));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->mEntity, nullptr);
    box->SetRotation(VisMath_cl::EulerToMatrix(30.0f, 0, 0));
    box->mPlacementDirty = false;
  }
  EGenericObject* box = nullptr;
};

TEST_F(ActionPose, FacingTheWayAlreadyKeepsTheTransformAndAsksForPlacement) {
  const struct {
    const char* name;
    float heading;
    // When true, the entity is pushed off the box's position before the call; `set` is the result
    // expected from FaceRotation.
    bool entityAway;
    bool set;
  } cases[] = {{"the same rotation", 30.0f, false, false},
               {"another rotation", 60.0f, false, true},
               {"the same rotation, the entity on its way", 30.0f, true, true}};
  for (const auto& c : cases) {
    // The second case leaves the box at 60 degrees. Starting again from 30 makes the third case
    // differ from the first only by its displaced entity.
    box->SetRotation(VisMath_cl::EulerToMatrix(30.0f, 0, 0));
    // Cleared after SetRotation, so that the flag found set below comes from FaceRotation itself.
    box->mPlacementDirty = false;
    // Moves the entity alone: it stands at x = 105 while mPosition stays at 100, so a matching
    // rotation is not enough to count as settled.
    if (c.entityAway) box->mEntity->SetPosition(box->mPosition + VisVector_cl(5, 0, 0));
    const VisMatrix3x3_cl rotation = VisMath_cl::EulerToMatrix(c.heading, 0, 0);
    EXPECT_EQ(FaceRotation(*box, rotation), c.set) << c.name;
    EXPECT_TRUE(box->mRotation == rotation) << c.name;
    EXPECT_TRUE(box->mEntity->GetRotationMatrix() == rotation) << c.name;
    EXPECT_TRUE(box->mEntity->GetPosition().IsEqual(box->mPosition, 0.0f)) << c.name << ": the entity stands with the box";
    EXPECT_TRUE(box->mPlacementDirty) << c.name;
  }
}

TEST_F(ActionPose, StandingWhereItStandsStopsTheInterpolationAndAsksForPlacement) {
  const struct {
    const char* name;
    VisVector_cl to;
    bool entityAway;
    bool set;
  } cases[] = {{"the same point", VisVector_cl(100, 200, 0), false, false},
               {"another point", VisVector_cl(110, 200, 0), false, true},
               {"the same point, the entity on its way", VisVector_cl(100, 200, 0), true, true}};
  for (const auto& c : cases) {
    // Without this the third case would start at x = 110 and return true for a new position,
    // hiding whether the entity's offset was noticed.
    box->SetPosition(VisVector_cl(100, 200, 0));
    box->mPlacementDirty = false;
    // Raised before every call, so the check below also proves that StandAt lowers it when it
    // returns false.
    box->mInterpolate = true;
    if (c.entityAway) box->mEntity->SetPosition(box->mPosition + VisVector_cl(0, 5, 0));
    EXPECT_EQ(StandAt(*box, c.to), c.set) << c.name;
    EXPECT_TRUE(box->mPosition.IsEqual(c.to, 0.0f)) << c.name;
    EXPECT_TRUE(box->mEntity->GetPosition().IsEqual(c.to, 0.0f)) << c.name;
    EXPECT_FALSE(box->mInterpolate) << c.name;
    EXPECT_TRUE(box->mPlacementDirty) << c.name;
  }
}

}  // namespace actionpose_test
