// Whether a box can stand anywhere near a point: slots narrower than the
// box hold no free pose, slots just wide enough and open ground do, and
// too large a reach is not judged.
#include "router/targetposes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A car-sized box: 228 by 98 half extents, its centre 35 ahead of the
// placement.
TargetPoses::Footprint Car() {
  TargetPoses::Footprint box;
  box.ex = 228.0f;
  box.ey = 98.0f;
  box.ox = 35.0f;
  return box;
}

TargetPoses::Wall Wall(float cx, float cy, float ex, float ey, float heading = 0.0f) {
  TargetPoses::Wall wall;
  wall.cx = cx;
  wall.cy = cy;
  wall.ux = std::cos(heading);
  wall.uy = std::sin(heading);
  wall.ex = ex;
  wall.ey = ey;
  return wall;
}

// Two walls along x with a slot of the width between them round y = 0,
// and an end wall across it: only a pose along the slot could fit.
void AddSlot(TargetPoses& poses, float width) {
  poses.AddWall(Wall(0.0f, 0.5f * width + 100.0f, 2000.0f, 100.0f));
  poses.AddWall(Wall(0.0f, -0.5f * width - 100.0f, 2000.0f, 100.0f));
}

TEST(TargetPosesTest, SlotsAndOpenGround) {
  struct Case {
    const char* name;
    float slot;  // 0: no walls
    float radius;
    TargetPoses::Result result;
  };
  const Case cases[] = {
      {"open ground", 0.0f, 5.0f, TargetPoses::kSomeFree},
      {"slot narrower than the box", 180.0f, 5.0f, TargetPoses::kNoneFree},
      {"slot far narrower", 120.0f, 5.0f, TargetPoses::kNoneFree},
      {"slot wide enough along it", 220.0f, 5.0f, TargetPoses::kSomeFree},
      {"slot wide enough, the point only", 220.0f, 0.0f, TargetPoses::kSomeFree},
  };
  for (const Case& c : cases) {
    TargetPoses poses(Car());
    if (c.slot > 0.0f) AddSlot(poses, c.slot);
    const float x = 10.0f, y = 0.0f;
    EXPECT_EQ(poses.Judge(&x, &y, 1, c.radius, 100000), c.result) << c.name;
    EXPECT_GT(poses.GetJudged(), 0) << c.name;
  }
}

TEST(TargetPosesTest, AnyPointWithAFreePoseWillDo) {
  TargetPoses poses(Car());
  AddSlot(poses, 150.0f);
  const float xs[2] = {0.0f, 0.0f}, ys[2] = {0.0f, 2000.0f};
  EXPECT_EQ(poses.Judge(xs, ys, 1, 5.0f, 100000), TargetPoses::kNoneFree);
  EXPECT_EQ(poses.Judge(xs, ys, 2, 5.0f, 100000), TargetPoses::kSomeFree);
}

TEST(TargetPosesTest, TooLargeAReachIsNotJudged) {
  TargetPoses poses(Car());
  AddSlot(poses, 150.0f);
  const float x = 0.0f, y = 0.0f;
  EXPECT_EQ(poses.Judge(&x, &y, 1, 500.0f, 20000), TargetPoses::kTooMany);
  EXPECT_EQ(poses.GetJudged(), 0);
}

TEST(TargetPosesTest, ACellIsClosedOnlyWhereEveryPoseOfItMeetsTheWall) {
  // A wall whose edge lies the box's half width beside the placement: the
  // box touches it, the part every pose of the cell covers does not; a
  // wall reaching 10 units further in closes the cell.
  const TargetPoses::Footprint box = Car();
  struct Case {
    float edge;  // the wall's near edge, from the placement across the box
    bool closed;
  };
  const Case cases[] = {{box.ey + 0.5f, false}, {box.ey - 0.5f, false}, {box.ey - 10.0f, true}, {0.0f, true}};
  for (const Case& c : cases) {
    TargetPoses poses(box);
    poses.AddWall(Wall(0.0f, c.edge + 100.0f, 1000.0f, 100.0f));
    EXPECT_EQ(poses.IsCellClosed(2.0f, 2.0f, 0.0f), c.closed) << c.edge;
  }
  // Turned a quarter, the box's length reaches the same wall.
  TargetPoses poses(box);
  poses.AddWall(Wall(0.0f, box.ey + 100.0f + 20.0f, 1000.0f, 100.0f));
  EXPECT_FALSE(poses.IsCellClosed(2.0f, 2.0f, 0.0f));
  EXPECT_TRUE(poses.IsCellClosed(2.0f, 2.0f, 1.5707964f));
}

}  // namespace
