// The indicators over a person in a running game: the health bar of a
// selected person whose condition is known, its width by health or life,
// the contamination icon without a bar, and the icons a cutscene hides.
#include <gtest/gtest.h>

#include "app/registrations/engineregistrations.h"
#include "app/vcamera.h"
#include "engine/math/vismath.h"
#include "gfx/screenoverlays.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"

namespace {

// The callback installed in SetUp captures nothing, so the flag it reports lives in a static that
// both sides reach through this function. The value outlasts a test, which is why SetUp clears it.
bool& OverlayCutscene() {
  static bool running = false;
  return running;
}

class PersonOverlay : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so this one has to stop
    // by itself before it touches the scene.
    if (HasFatalFailure()) return;
    RunMission();
    OverlayCutscene() = false;
    GetSceneLink().missionCutsceneRunning = [] { return OverlayCutscene(); };
    // The scene gets a pointer to a camera that is a member of this fixture. The former pointer is
    // kept so that TearDown can put it back before the member is destroyed.
    kept = gScene->mSceneCamera;
    gScene->mSceneCamera = &camera;
    // The camera looks along +y and slightly down from y = -600. A person at y = -1200 is
    // therefore behind it, and one at x = 5000 is far outside the view to the side.
    const VisVector_cl eye(0, -600, 200), target(0, 0, 80);
    camera.SetPosition(eye);
    camera.SetOrientation(VisMath_cl::MatrixToEuler(VisMath_cl::MatrixLookAt(eye, target)));
    camera.ReInit();
  }
  void TearDown() override {
    if (gScene != nullptr) gScene->mSceneCamera = kept;
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // A selected person whose condition the player knows, in front of the camera.
  EPerson* Watched() {
    EPerson* person = Person();
    person->Select();
    person->mClassified = true;
    return person;
  }
  // The drawn bar's width in pixels; -1 while it is hidden or missing.
  static float BarWidth(const EPerson* person) {
    if (person->mLifeBar == nullptr || !person->mLifeBar->IsShown()) return -1.0f;
    float left, right, y, z;
    person->mLifeBar->GetVertex(0, left, y, z);
    person->mLifeBar->GetVertex(2, right, y, z);
    // The vertices' x runs over 2 units for the whole screen width, so half the resolution turns a
    // difference into pixels: at 1024 pixels a span of 14/512 gives 14.
    return (right - left) * float(cvar::r_xres().GetInt() / 2);
  }

  VCamera camera;
  VCamera* kept = nullptr;
};

// A full bar is 14 pixels. Normal persons are measured by health (500 of 1000 gives 7), injured
// ones by life (250 of 1000 gives 3.5), and comatose ones by how far life is above -30: (30 - 15)
// / 30 * 14 = 7.
TEST_F(PersonOverlay, TheBarFollowsHealthThenLife) {
  struct Case {
    const char* name;
    int state;
    float health, life, width;
  };
  for (const Case& c : {Case{"healthy", EPerson::PERSONSTATE_NORMAL, 1000.0f, 1000.0f, 14.0f},
                        Case{"half health", EPerson::PERSONSTATE_NORMAL, 500.0f, 1000.0f, 7.0f},
                        Case{"injured at a quarter", EPerson::PERSONSTATE_INJURED, 0.0f, 250.0f, 3.5f},
                        Case{"comatose at -15", EPerson::PERSONSTATE_COMATOSE, 0.0f, -15.0f, 7.0f},
                        Case{"comatose at -30", EPerson::PERSONSTATE_COMATOSE, 0.0f, -30.0f, 0.0f}}) {
    SCOPED_TRACE(c.name);
    EPerson* person = Watched();
    person->mState = c.state;
    person->mHealth = c.health;
    person->mLife = c.life;
    person->UpdateScreenOverlay();
    ASSERT_NE(person->mLifeBarFrame, nullptr);
    // The frame stays even at life -30. The bar is then expected at width 0, which is not the -1
    // of a hidden one.
    EXPECT_TRUE(person->mLifeBarFrame->IsShown());
    EXPECT_NEAR(BarWidth(person), c.width, 0.01f);
  }
}

TEST_F(PersonOverlay, OnlyASelectedClassifiedPersonHasABar) {
  EPerson* person = Watched();
  person->UpdateScreenOverlay();
  // A bar must be there first; otherwise the -1 below could also mean that none was ever made.
  ASSERT_GT(BarWidth(person), 0.0f);
  person->mClassified = false;
  person->UpdateScreenOverlay();
  EXPECT_EQ(BarWidth(person), -1.0f);
  // Known again, so that the missing selection is the only reason left for hiding the bar.
  person->mClassified = true;
  person->Deselect();
  ASSERT_FALSE(person->IsSelected());
  person->UpdateScreenOverlay();
  EXPECT_EQ(BarWidth(person), -1.0f);
}

TEST_F(PersonOverlay, AContaminatedUnclassifiedPersonShowsItsIconButNoBar) {
  EPerson* person = Watched();
  person->mClassified = false;
  // With no resistance of its own, the person cannot hold the contamination off; the assertion
  // below confirms that the icon was made.
  person->mResistance[INJUREREASON_CONTAM_CHEM] = 0.0f;
  person->Contaminate(CONTAMINATION_CHEMICAL);
  ASSERT_NE(person->mContaminationIcon, nullptr);
  person->UpdateScreenOverlay();
  EXPECT_TRUE(person->mContaminationIcon->IsShown());
  EXPECT_EQ(BarWidth(person), -1.0f);
}

TEST_F(PersonOverlay, ACutsceneHidesTheIconsButNotTheBar) {
  EPerson* person = Watched();
  person->mResistance[INJUREREASON_CONTAM_CHEM] = 0.0f;
  person->Contaminate(CONTAMINATION_CHEMICAL);
  ASSERT_NE(person->mContaminationIcon, nullptr);
  OverlayCutscene() = true;
  person->UpdateScreenOverlay();
  EXPECT_FALSE(person->mContaminationIcon->IsShown());
  EXPECT_NEAR(BarWidth(person), 14.0f, 0.01f);
  // The same icon has to come back at the next update, so a cutscene may hide it but not end the
  // contamination's display.
  OverlayCutscene() = false;
  person->UpdateScreenOverlay();
  EXPECT_TRUE(person->mContaminationIcon->IsShown());
}

TEST_F(PersonOverlay, APersonBehindTheCameraShowsNoBar) {
  EPerson* person = Watched();
  person->SetPosition(VisVector_cl(0, -1200, 0));
  person->UpdateScreenOverlay();
  EXPECT_EQ(BarWidth(person), -1.0f);
}

// Shown once in view, then out of it: the icon goes, it does not stay where it was.
TEST_F(PersonOverlay, TheIconLeavesTheScreenWithItsPerson) {
  struct Case {
    const char* name;
    VisVector_cl at;
  };
  for (const Case& c : {Case{"behind the camera", VisVector_cl(0, -1200, 0)},
                        Case{"off to the side", VisVector_cl(5000, 0, 0)}}) {
    SCOPED_TRACE(c.name);
    EPerson* person = Watched();
    person->mResistance[INJUREREASON_CONTAM_CHEM] = 0.0f;
    person->Contaminate(CONTAMINATION_CHEMICAL);
    ASSERT_NE(person->mContaminationIcon, nullptr);
    person->SetPosition(VisVector_cl(0, 0, 0));
    person->UpdateScreenOverlay();
    // Without this check an icon that was never shown would pass the test.
    ASSERT_TRUE(person->mContaminationIcon->IsShown());
    person->SetPosition(c.at);
    person->UpdateScreenOverlay();
    EXPECT_FALSE(person->mContaminationIcon->IsShown());
  }
}

}  // namespace
