// What the picture tracker finds changed between frames, and where.
#include "engine/render/vispicturetracker.h"

#include <gtest/gtest.h>

#include "engine/core/viscore.h"
#include "enginetestenv.h"

namespace {

class PictureTrackerTest : public EngineTest {
 protected:
  // The tracker finds a mask once it is constructed, so a test may drop the returned pointer when
  // it doesn't change the mask later.
  VisScreenMask_cl* Mask(float x, float y, float w, float h) {
    VisScreenMask_cl* m = new VisScreenMask_cl();
    m->SetPos(x, y);
    m->SetTargetSize(w, h);
    return m;
  }
  // The changed rectangle is written to the fixture's x, y, w and h. Examining alone doesn't move
  // the baseline: only Accept makes the examined picture the one later frames are compared with.
  VisPictureChange_e Examine() { return tracker.Examine(x, y, w, h); }
  VisPictureTracker_cl tracker;
  int x = 0, y = 0, w = 0, h = 0;
};

TEST_F(PictureTrackerTest, AnUnchangedPictureNeedsNoFrameAfterTheFirst) {
  Mask(10, 20, 100, 50);
  Mask(300, 300, 40, 40);
  EXPECT_EQ(Examine(), VIS_PICTURE_WHOLE);
  tracker.Accept();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Examine(), VIS_PICTURE_SAME) << i;
  // Without an accepted frame everything is new.
  tracker.Reset();
  EXPECT_EQ(Examine(), VIS_PICTURE_WHOLE);
}

TEST_F(PictureTrackerTest, AMovedMaskChangesWhereItWasAndWhereItIs) {
  Mask(10, 20, 100, 50);
  VisScreenMask_cl* moving = Mask(300, 300, 40, 40);
  Examine();
  tracker.Accept();
  moving->SetPos(320, 310);
  ASSERT_EQ(Examine(), VIS_PICTURE_PART);
  // The rectangle joins both places: 300 to 340 and 320 to 360 across give 300 to 360, so 60 wide,
  // and 300 to 340 with 310 to 350 down give 50 high.
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 300);
  EXPECT_EQ(w, 60);
  EXPECT_EQ(h, 50);
  // Not accepted: the same change again.
  EXPECT_EQ(Examine(), VIS_PICTURE_PART);
  tracker.Accept();
  EXPECT_EQ(Examine(), VIS_PICTURE_SAME);
}

TEST_F(PictureTrackerTest, WhatChangesAMask) {
  VisScreenMask_cl* m = Mask(50, 60, 20, 10);
  struct Case {
    const char* what;
    void (*change)(VisScreenMask_cl*);
  } cases[] = {
      {"colour", [](VisScreenMask_cl* k) { k->SetColor(VColorRef(10, 20, 30)); }},
      {"transparency", [](VisScreenMask_cl* k) { k->SetTransparency(VIS_TRANSP_ALPHA, 0.5f); }},
      {"size", [](VisScreenMask_cl* k) { k->SetTargetSize(25, 10); }},
      {"texture range", [](VisScreenMask_cl* k) { k->SetTextureRange(0, 0, 4, 4); }},
      {"order", [](VisScreenMask_cl* k) { k->SetOrder(7); }},
  };
  // The changes pile up on one mask, so each round first accepts the picture as it stands and then
  // sees only its own change. Only the corner is compared, because one case alters the size.
  for (const Case& c : cases) {
    Examine();
    tracker.Accept();
    c.change(m);
    EXPECT_EQ(Examine(), VIS_PICTURE_PART) << c.what;
    EXPECT_EQ(x, 50) << c.what;
    EXPECT_EQ(y, 60) << c.what;
  }
}

TEST_F(PictureTrackerTest, AFramesTextChangesOnlyWhereItsFramesLie) {
  // The mask's own rectangle lies far from its frames, so a result at 400, 100 can only come from
  // the frames.
  VisScreenMask_cl* text = Mask(0, 0, 256, 256);
  VisScreenMaskFrame_t frames[2];
  frames[0].x = 400, frames[0].y = 100, frames[0].width = 8, frames[0].height = 12;
  frames[1].x = 408, frames[1].y = 100, frames[1].width = 8, frames[1].height = 12;
  frames[0].flags[0] = frames[1].flags[0] = 1;
  VisScreenMaskFrameEntry_t entries[2] = {{1, &frames[0]}, {1, &frames[1]}};
  text->SetFrames(entries, 2);
  Examine();
  tracker.Accept();
  frames[1].texX = 16;  // another glyph in the same place
  ASSERT_EQ(Examine(), VIS_PICTURE_PART);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 100);
  // Only the second frame changed, but the area covers both, from 400 to 416.
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 12);
  // The frames and entries are local arrays, so the mask must let go of them before they end.
  text->SetFrames(nullptr, 0);
}

TEST_F(PictureTrackerTest, AHiddenMaskCountsLikeNoneAndTheRestChangesTheWhole) {
  VisScreenMask_cl* m = Mask(50, 60, 20, 10);
  Examine();
  tracker.Accept();
  m->SetVisibleBitmask(0);
  EXPECT_EQ(Examine(), VIS_PICTURE_WHOLE) << "a mask less";
  tracker.Accept();
  m->SetPos(0, 0);  // not drawn: no change
  EXPECT_EQ(Examine(), VIS_PICTURE_SAME);
  // Another screen size, or a line of the frame, changes the whole picture.
  ASSERT_EQ(Vision::Video.ChangeScreenResolution(800, 600, false), VIS_VIDEO_OK);
  EXPECT_EQ(Examine(), VIS_PICTURE_WHOLE);
  tracker.Accept();
  // The line is put straight into the core's list for the frame, without touching a mask.
  VisCore::Get().m_Lines2D.push_back({0, 0, 10, 10, VColorRef(), 1.0f});
  EXPECT_EQ(Examine(), VIS_PICTURE_WHOLE);
}

}  // namespace
