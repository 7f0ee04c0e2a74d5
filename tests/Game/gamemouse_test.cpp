// The mouse in the world: double clicks, the drag threshold and the rectangle's vertices, the
// kinds Shift selects, clicks on empty ground and the order-target clicks.
#include <gtest/gtest.h>

#include "Game/game.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/serviceregistrations.h"
#include "tests/Game/gamefixture.h"
#include "ui/uimanager.h"
#include "ui/uisoftwarecursor.h"
#include "units/eperson.h"

namespace {

using Game = VI3::Game;

// Checks the mouse rules at two levels. Static functions of Game are called with tables of values
// for click timing, drag distance, rectangle geometry and unit names. GameMouseTest then sends
// clicks through a live gGame and gScene and reads back the selection, the target mode and the
// waiting orders. The click memory is static and outlives the game, so the fixture clears it after
// each test.
TEST(GameMouse, DoubleClicksNeedLessThan400Milliseconds) {
  // The times are subtracted as unsigned numbers, so a counter that wraps still works: 0x40 -
  // 0xFFFFFF00 is 0x140, or 320 ms. A click dated earlier, 2000 to 1000, becomes a huge gap, and a
  // gap of 0 is not a double click either.
  const struct {
    uint32_t previous, now;
    bool twice;
  } rows[] = {{1000, 1399, true},  {1000, 1400, false}, {1000, 1000, false},
              {1000, 1001, true},  {0xFFFFFF00u, 0x40u, true}, {2000, 1000, false}};
  for (const auto& r : rows) EXPECT_EQ(Game::IsDoubleClick(r.previous, r.now), r.twice) << r.previous << " " << r.now;
}

TEST(GameMouse, ADragOfMoreThanTwoPixelsSelectsByRectangle) {
  // Each axis is measured by itself and in both directions. Moving 2 and 2 pixels stays a click
  // although the diagonal is about 2.8, while 3 pixels on one axis make a rectangle.
  const struct {
    float x1, y1, x2, y2;
    bool rectangle;
  } rows[] = {{100, 100, 102, 102, false}, {100, 100, 103, 100, true}, {100, 100, 100, 97, true},
              {100, 100, 98, 102, false},  {0, 0, 0, 0, false}};
  for (const auto& r : rows)
    EXPECT_EQ(Game::DragExceedsClick(r.x1, r.y1, r.x2, r.y2), r.rectangle) << r.x2 << " " << r.y2;
}

TEST(GameMouse, TheDragRectangleIsAStripOfTenVertices) {
  Game::DragVertex v[10];
  Game::BuildDragVertices(256.0f, 192.0f, 768.0f, 576.0f, 1024.0f, 768.0f, v);
  // Pixels become screen coordinates from -1 to 1 with y upwards: 256 / 1024 * 2 - 1 = -0.5 and 1
  // - 192 / 768 * 2 = 0.5. Every corner gives a pair of vertices 0.005 apart on both axes, and the
  // first pair is repeated to close the outline, so 4 * 2 + 2 = 10.
  const float expected[10][2] = {{-0.5f, 0.5f},    {-0.495f, 0.505f}, {0.5f, 0.5f},   {0.495f, 0.505f},
                                 {0.5f, -0.5f},    {0.495f, -0.505f}, {-0.5f, -0.5f}, {-0.495f, -0.505f},
                                 {-0.5f, 0.5f},    {-0.495f, 0.505f}};
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(v[i].x, expected[i][0], 1e-6f) << i;
    EXPECT_NEAR(v[i].y, expected[i][1], 1e-6f) << i;
    EXPECT_FLOAT_EQ(v[i].z, -0.95f);
    EXPECT_EQ(v[i].colour[0], 50);
    EXPECT_EQ(v[i].colour[1], 255);
    EXPECT_EQ(v[i].colour[2], 50);
    EXPECT_EQ(v[i].colour[3], 170);
  }
}

TEST(GameMouse, ShiftTakesTheSameNameOrTheSameNameBeforeItsLastFiveCharacters) {
  // Cutting "_lv01" and "_lv02" leaves "ff_fighter" twice. Names of exactly five characters are
  // cut to nothing and therefore match each other, while the shorter "abc" and "abd" are still
  // told apart.
  const struct {
    const char16_t* a;
    const char16_t* b;
    bool same;
  } rows[] = {{u"ff_fighter", u"ff_fighter", true},      {u"ff_fighter_lv01", u"ff_fighter_lv02", true},
              {u"ff_fighter_lv01", u"ff_medic_lv01", false}, {u"abc", u"abd", false},
              {u"abcde", u"fghij", true}};
  for (const auto& r : rows) EXPECT_EQ(Game::SameUnitKind(BLWString(r.a), BLWString(r.b)), r.same);
}

class GameMouseTest : public GameFixture {
 protected:
  void TearDown() override {
    Game::ResetClickMemory();
    cvar::z4_leftclicksystem().SetBool(false);
    GameFixture::TearDown();
  }
};

TEST_F(GameMouseTest, AClickOnEmptyGroundClearsTheSelection) {
  EPerson* person = new EPerson();
  person->mSelectable = true;
  ASSERT_NE(gScene->AddActor(person, false), nullptr);
  ASSERT_TRUE(gScene->Select(person, false));
  ASSERT_EQ(gScene->GetSelection().GetCount(), 1);
  // The click reports true although it hit nobody, and it leaves no drag running.
  EXPECT_TRUE(gGame->OnWorldClick(500.0f, 400.0f));
  EXPECT_EQ(gScene->GetSelection().GetCount(), 0);
  EXPECT_FALSE(gGame->IsDragActive());
}

// One click ends the target mode and uses up the waiting order, so a second click would find
// nothing to give a target to.
TEST_F(GameMouseTest, AClickWithTheLeftClickSystemGivesTheWaitingOrdersTheirTarget) {
  cvar::z4_leftclicksystem().SetBool(true);
  gGame->GetOrderStack().PushPending(EOrder());
  gGame->SetOrderTargetMode(true);
  EXPECT_TRUE(gGame->OnWorldClick(10.0f, 10.0f));
  EXPECT_FALSE(gGame->IsOrderTargetMode());
  EXPECT_FALSE(gGame->GetOrderStack().HasPendingOrders());
}

// The mode is held in the game and in the navigator screen; cancelling has to end both, or the
// screen would go on asking for a target.
TEST_F(GameMouseTest, CancellingTheTargetSelectionDropsTheWaitingOrders) {
  gGame->GetOrderStack().PushPending(EOrder());
  gGame->SetOrderTargetMode(true);
  gGame->CancelTargetSelection(true);
  EXPECT_FALSE(gGame->IsOrderTargetMode());
  EXPECT_FALSE(gGame->GetOrderStack().HasPendingOrders());
  EXPECT_TRUE(screens::Headless().navigatorTargetMode == false);
}

// The pick ray and the projection measure the window in pixels; the interface's 1024 x 768
// units are the layouts' only.
TEST_F(GameMouseTest, TheWorldAndTheCameraReadTheCursorInWindowPixels) {
  // A cursor scaled to 1024 units would show in the last row, where 1279 would become about 1023.
  // In the 1024 x 768 row both measures agree.
  const struct {
    int width, height, x, y;
  } rows[] = {{800, 600, 400, 425}, {1024, 768, 700, 500}, {1280, 720, 1279, 0}};
  const bool hardware = cvar::ui_hardwarecursor().GetBool();
  // The position is set through the software cursor, so the hardware one is switched off before
  // the interface creates its cursor.
  cvar::ui_hardwarecursor().SetBool(false);
  UIManager* ui = UIManager::GetInstance();
  ui->Initialize();
  auto* cursor = dynamic_cast<UISoftwareCursor*>(ui->GetCursor());
  ASSERT_NE(cursor, nullptr);
  for (const auto& r : rows) {
    cvar::r_xres().SetInt(r.width);
    cvar::r_yres().SetInt(r.height);
    cursor->SetPosition(r.x, r.y);
    float x = -1.0f, y = -1.0f;
    Game::GetCursorPixels(x, y);
    EXPECT_FLOAT_EQ(x, static_cast<float>(r.x)) << r.width;
    EXPECT_FLOAT_EQ(y, static_cast<float>(r.y)) << r.width;
    const Game::CameraInput in = gGame->ReadCameraInput();
    EXPECT_FLOAT_EQ(in.cursorX, static_cast<float>(r.x)) << r.width;
    EXPECT_FLOAT_EQ(in.cursorY, static_cast<float>(r.y)) << r.width;
  }
  ui->Shutdown();
  cvar::r_xres().SetInt(800);
  cvar::r_yres().SetInt(600);
  cvar::ui_hardwarecursor().SetBool(hardware);
}

}  // namespace
