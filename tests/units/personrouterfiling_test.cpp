// A unit's sync of its transform to the route finder: the same pose in the
// same step with nothing filed since files nothing again; a new step, a new
// pose, a changed moving flag, a filing in between or a plain object file
// the boxes again, where the pose puts them.
#include <gtest/gtest.h>

#include <functional>

#include "router/ecollisionbox.h"
#include "router/erouterenvironment.h"
#include "tests/units/personfixture.h"
#include "tests/world/simrouter.h"
#include "world/escene.h"

namespace {

constexpr const char16_t* kFilingBox = u"mod:Prototypes/Objects/Misc/box.z4p";

int& Step() {
  static int step = 1;
  return step;
}

class PersonRouterFiling : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    InstallSimRouter();
    Step() = 1;
    GetSceneLink().stepCounter = [] { return Step(); };
  }
  void TearDown() override {
    GetSceneLink().stepCounter = nullptr;
    RemoveSimRouter();
    PersonFixture::TearDown();
  }
  static ERouterEnvironment& Environment() { return ERouteFinder::GetInstance()->GetEnvironment(); }
  static uint32_t Serial() { return Environment().GetFilingSerial(); }
};

TEST_F(PersonRouterFiling, TheSamePoseInTheSameStepIsFiledOnce) {
  EPerson* civilian = Person();
  ASSERT_NE(civilian, nullptr);
  EGenericObject* crate = Prop(kFilingBox, VisVector_cl(2000, 0, 0));
  ASSERT_NE(crate, nullptr);
  ERouteFinder::GetInstance()->ReregisterObject(civilian);
  ERouteFinder::GetInstance()->ReregisterObject(crate);
  ASSERT_TRUE(civilian->mRouterRegistered);
  ECollisionObject* shape = ERouteFinder::GetInstance()->GetCollisionBox(civilian);
  ECollisionBox* box = shape != nullptr ? shape->AsBox() : nullptr;
  ASSERT_NE(box, nullptr);

  struct Case {
    const char* name;
    std::function<void()> between;  // before the second sync
    bool filedAgain;
  };
  const Case cases[] = {
      {"the same pose and step", [] {}, false},
      {"the next step", [] { ++Step(); }, true},
      {"moved", [&] { civilian->mPosition.x += 300.0f; }, true},
      {"turned", [&] { civilian->mRotation = VisMatrix3x3_cl(0, -1, 0, 1, 0, 0, 0, 0, 1); }, true},
      {"the moving flag changed", [&] { civilian->mMoving = !civilian->mMoving; }, true},
      {"another shape filed", [&] { crate->SyncPhysicsTransform(false); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    civilian->SyncPhysicsTransform(false);
    c.between();
    const uint32_t before = Serial();
    civilian->SyncPhysicsTransform(false);
    EXPECT_EQ(Serial() != before, c.filedAgain);
    // Filed where the pose puts it, in this step, with the kind the flag gives.
    EXPECT_EQ(box->mFiledStep, uint32_t(Step()));
    EXPECT_FLOAT_EQ(box->GetBox().mCentre.x, civilian->mPosition.x);
    EXPECT_EQ(box->GetKind(), civilian->mMoving ? ECollisionObject::kMoving : ECollisionObject::kStanding);
  }
}

TEST_F(PersonRouterFiling, APlainObjectIsFiledEveryTime) {
  EGenericObject* crate = Prop(kFilingBox, VisVector_cl(2000, 0, 0));
  ASSERT_NE(crate, nullptr);
  ERouteFinder::GetInstance()->ReregisterObject(crate);
  ASSERT_TRUE(crate->mRouterRegistered);
  crate->SyncPhysicsTransform(false);
  const uint32_t before = Serial();
  crate->SyncPhysicsTransform(false);
  EXPECT_NE(Serial(), before);
}

}  // namespace
