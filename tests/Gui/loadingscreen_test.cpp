/*
 * Checks how the loading screen chooses its picture, redraws its progress bar, starts afresh for
 * each load and records clicks on its buttons. The picture test calls a static function and needs
 * no interface. The other tests create the main menu first, then take the screen from
 * gLoadingScreen and drive it through ShowForMission, calls made while it is open, and Close. They
 * reuse that one screen for a second load where they check that nothing is left over from the
 * first.
 */
#include "Gui/cvi3loadingscreen.h"

#include <gtest/gtest.h>

#include "Gui/frontcontroller.h"
#include "tests/Gui/guifixture.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

using LoadingScreenTest = GuiTest;

// Each row gives the five arguments of BackgroundFor and the expected path. Mission -1 leaves the
// choice to the kind, and a tutorial number of 0 or more goes before the mission's own picture:
// mission 5 with tutorial 5 gives bg_tutorial, not bg_m05.
TEST(LoadingScreenBackground, TheMissionOrTheKindChoosesThePicture) {
  struct Case {
    // In the order of BackgroundFor's parameters, so the rows can be read as calls.
    int mission, kind, tutorial, final, special;
    const char16_t* file;
  } const cases[] = {
      {0, 2, -1, 99999, 0, u"mod:ui/game/loading/bg_campaign.dds"},
      {3, 0, -1, 10, 0, u"mod:ui/game/loading/bg_m03.dds"},
      {-1, 7, -1, 99999, 0, u""},  // keeps the free-play picture Show set
      {-1, 0, -1, 99999, 0, u"mod:ui/game/loading/bg_freeplay.dds"},
      {-1, 1, -1, 99999, 0, u"mod:ui/game/loading/bg_freeplay.dds"},
      {-1, 3, -1, 99999, 0, u"mod:ui/game/loading/bg_multiplayer.dds"},
      {-1, 4, -1, 99999, 0, u"mod:ui/game/loading/bg_multiplayer.dds"},
      {5, 0, 5, 10, 0, u"mod:ui/game/loading/bg_tutorial.dds"},
      {0, 0, 0, 10, 0, u"mod:ui/game/loading/bg_tutorial.dds"},
      {12, 0, -1, 10, 0, u"mod:ui/game/loading/bg_m12.dds"},   // final + 2
      {13, 2, -1, 10, 0, u"mod:ui/game/loading/bg_campaign.dds"},  // past the missions
      {14, 2, -1, 10, 2, u"mod:ui/game/loading/bg_m14.dds"},   // special missions count
  };
  for (const Case& c : cases)
    EXPECT_EQ(CVi3LoadingScreen::BackgroundFor(c.mission, c.kind, c.tutorial, c.final, c.special), BLWString(c.file))
        << c.mission << " " << c.kind;
}

// Counts the frames drawn for progress. Small steps are skipped, but a full bar is drawn even
// after a small step.
TEST_F(LoadingScreenTest, ProgressDrawsOnlyWhatChangesAndAlwaysTheEnd) {
  ASSERT_TRUE(CreateMainMenu());
  CVi3LoadingScreen* screen = gLoadingScreen;
  // Closed: nothing happens, nothing is drawn.
  screen->SetProgress(0.5f);
  EXPECT_EQ(screen->GetProgressFrames(), 0);

  screen->ShowForMission(-1, 0);
  ASSERT_TRUE(screen->IsOpen());
  EXPECT_TRUE(screen->IsCreated());
  EXPECT_EQ(screen->GetProgressFrames(), 1);  // the empty bar of Show
  auto* bar = Find<UIStaticBitmap>("progressbar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->GetWidth(), 0.0f);
  EXPECT_FLOAT_EQ(bar->GetImageWidth(), 1.0f);  // never below one unit

  // The frames are running totals that include the one from Show. From 0.5 to 0.505 nothing is
  // drawn and the width stays 400; from 0.995 to 1.0 the step is as small, yet it draws, and so
  // does a repeated 1.0. The widths follow a full bar of 800 units: 0.995 gives 796.
  struct Step {
    float fraction;
    int frames;
    float width;
  } const steps[] = {{0.005f, 1, 0.0f}, {0.5f, 2, 400.0f}, {0.505f, 2, 400.0f}, {0.995f, 3, 796.0f},
                     {1.0f, 4, 800.0f}, {1.0f, 5, 800.0f}};
  for (const Step& s : steps) {
    screen->SetProgress(s.fraction);
    EXPECT_EQ(screen->GetProgressFrames(), s.frames) << s.fraction;
    EXPECT_FLOAT_EQ(bar->GetWidth(), s.width) << s.fraction;
  }
  screen->Close();
  EXPECT_FALSE(screen->IsCreated());
  // Taken after Close, so the comparison covers only the call made on the closed screen.
  const int frames = screen->GetProgressFrames();
  screen->SetProgress(0.25f);
  EXPECT_EQ(screen->GetProgressFrames(), frames);
}

// The first load sets everything that could be left behind: briefing, save texts and a bar at 0.7.
// The texts are seen awake first, so that finding them asleep in the second load shows a reset.
TEST_F(LoadingScreenTest, EveryShowingStartsEmptyWithoutTheSaveTexts) {
  ASSERT_TRUE(CreateMainMenu());
  CVi3LoadingScreen* screen = gLoadingScreen;
  screen->ShowForMission(3, 0);
  EXPECT_EQ(screen->GetBackgroundFile(), BLWString(u"mod:ui/game/loading/bg_m03.dds"));
  EXPECT_FALSE(ui->GetCursor()->IsShown());
  screen->SetBriefing("ID_REALLY_QUIT");
  EXPECT_EQ(Find<UIStaticText>("briefing")->GetTextID(), BLWString(u"ID_REALLY_QUIT"));
  screen->SetSaveGameInfo(BLWString(u"My save"), BLWString(u"16.12.2026 07:00"));
  EXPECT_FALSE(Find<UIStaticText>("name")->IsSleeping());
  EXPECT_EQ(Find<UIStaticText>("name")->GetText(), BLWString(u"My save"));
  EXPECT_FALSE(Find<UIStaticText>("creationTime")->IsSleeping());
  EXPECT_FALSE(Find<UIStaticText>("textMessage")->IsSleeping());
  screen->SetProgress(0.7f);
  screen->Close();
  EXPECT_TRUE(ui->GetCursor()->IsShown());

  screen->ShowForMission(-1, 7);
  EXPECT_EQ(screen->GetBackgroundFile(), BLWString(u"mod:ui/game/loading/bg_freeplay.dds"));
  EXPECT_FLOAT_EQ(Find<UIStaticBitmap>("progressbar")->GetWidth(), 0.0f);
  EXPECT_TRUE(Find<UIStaticText>("name")->IsSleeping());
  EXPECT_TRUE(Find<UIStaticText>("creationTime")->IsSleeping());
  EXPECT_TRUE(Find<UIStaticText>("textMessage")->IsSleeping());
  EXPECT_TRUE(Find<UIGeneralButton>("btnContinue")->IsSleeping());
  screen->Close();
}

// The clicks go through the mouse, at a point 10 units in from the button's top left corner.
// Revealing the continue button also brings back the cursor that the loading screen hides.
TEST_F(LoadingScreenTest, TheButtonsAreRevealedAndRecordTheirClicks) {
  ASSERT_TRUE(CreateMainMenu());
  CVi3LoadingScreen* screen = gLoadingScreen;
  screen->ShowForMission(-1, 0);
  screen->ShowContinueButton(true);
  EXPECT_TRUE(ui->GetCursor()->IsShown());
  auto* button = Find<UIGeneralButton>("btnContinue");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->IsSleeping());
  float x = 0, y = 0;
  button->GetScreenPosition(x, y);
  Click(x + 10, y + 10);
  EXPECT_TRUE(screen->WasContinuePressed());
  EXPECT_FALSE(screen->WasCancelPressed());
  screen->ShowContinueButton(false);
  EXPECT_TRUE(button->IsSleeping());
  screen->ShowCancelButton();
  Find<UIGeneralButton>("btnCancel")->GetScreenPosition(x, y);
  Click(x + 10, y + 10);
  EXPECT_TRUE(screen->WasCancelPressed());
  screen->Close();
  // A new load clears both.
  screen->ShowForMission(-1, 0);
  // Both were true before Close, so these checks would catch a flag carried into the next load.
  EXPECT_FALSE(screen->WasContinuePressed());
  EXPECT_FALSE(screen->WasCancelPressed());
  screen->Close();
}

}  // namespace
