// The small helpers of the world features: colour darkening, the random
// number's range, the rotations and the vector length, the reference-counted
// holders, the voice-grid overlay's switch (and the scene's clearing hiding
// it) and the editor's drawing of entry and exit points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "baselib/core/colour.h"
#include "engine/core/vrefcounter.h"
#include "tests/world/areafixture.h"
#include "world/entryexitpoint.h"
#include "world/geometryhelpers.h"
#include "world/renderholders.h"
#include "world/voicegridoverlay.h"

namespace areahelperstest {

// The amount is taken from red, green and blue alike; if the lowest of them falls below zero, all
// three are raised by that shortfall, so the differences between channels survive and alpha is
// untouched. 0x7F102030 by 191 gives -175, -159 and -143, lifted by 175 to 0, 16 and 32. A colour
// whose lowest channel is already 0 therefore comes back as it was.
TEST(AreaHelpers, DarkenColorLiftsAllChannelsByTheDeficit) {
  struct Case {
    uint32_t colour;
    int amount;
    uint32_t result;
  };
  const Case cases[] = {
      {0xFFC86432u, 64, 0xFF963200u},  // 136, 36, -14 lifted by 14
      {0x80FFFFFFu, 64, 0x80BFBFBFu},  {0x12345678u, 0, 0x12345678u},
      {0xFF000000u, 32, 0xFF000000u},  {0x7F102030u, 191, 0x7F001020u},
      {0xFFFFFFFFu, 255, 0xFF000000u}, {0x00FF8000u, 128, 0x00FF8000u},  // -128 lifted by 128
  };
  for (const Case& c : cases)
    EXPECT_EQ(DarkenColor(c.colour, c.amount), c.result) << std::hex << c.colour << " by " << std::dec << c.amount;
}

// The starting values lie outside the range on the wrong sides, so the first draw replaces both.
TEST(AreaHelpers, RandomFloatStaysWithinZeroAndOne) {
  float low = 2.0f, high = -1.0f;
  for (int i = 0; i < 20000; ++i) {
    const float r = RandomFloat();
    low = std::min(low, r);
    high = std::max(high, r);
  }
  EXPECT_GE(low, 0.0f);
  EXPECT_LE(high, 1.0f + 1e-6f);
  // Bounds alone would pass for a generator that returns a constant. With 20000 even draws,
  // missing the lowest or highest hundredth is practically impossible.
  EXPECT_LT(low, 0.01f);
  EXPECT_GT(high, 0.99f);
}

// Row 0 at 90 degrees is (0, -1, 0), which turns the x axis onto the y axis when the matrix is
// applied to a column vector.
TEST(AreaHelpers, RotationsAboutTheVerticalAxis) {
  struct Case {
    float degrees;
    float rows[9];
  };
  const Case cases[] = {
      {0.0f, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {90.0f, {0, -1, 0, 1, 0, 0, 0, 0, 1}},
      {180.0f, {-1, 0, 0, 0, -1, 0, 0, 0, 1}},
      {-90.0f, {0, 1, 0, -1, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    VisMatrix3x3_cl degrees, radians;
    // Both functions fill the caller's matrix and return a reference to that same matrix, hence
    // the comparison of addresses.
    EXPECT_EQ(&RotationMatrixZDegrees(c.degrees, degrees), &degrees);
    EXPECT_EQ(&RotationMatrixZ(c.degrees * 0.017453292f, radians), &radians);
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column) {
        EXPECT_NEAR(degrees(row, column), c.rows[3 * row + column], 1e-6f) << row << column;
        EXPECT_NEAR(radians(row, column), c.rows[3 * row + column], 1e-6f) << row << column;
      }
  }
  // 9 + 16 + 144 is 169, whose root is exactly 13, so no tolerance is needed.
  EXPECT_EQ(GetVectorLength(VisVector_cl(3, 4, 12)), 13.0f);
  EXPECT_EQ(GetVectorLength(VisVector_cl(0, 0, 0)), 0.0f);
}

// Reports its own destruction through a counter that the test owns, which must outlive the object.
struct Counted : VRefCounter {
  explicit Counted(int* deaths) : deaths(deaths) {}
  ~Counted() override { ++*deaths; }
  int* deaths;
};

TEST(AreaHelpers, HoldersTakeTheNewReferenceBeforeTheOldGoes) {
  int deaths = 0;
  auto* a = new Counted(&deaths);
  auto* b = new Counted(&deaths);
  {
    RefPtr<Counted> holder(a);
    EXPECT_EQ(a->GetRefCount(), 1);
    // Releasing first would drop the count from 1 to 0 and delete the object just before it is
    // taken again.
    holder = a;  // the held object: kept alive, count unchanged
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_EQ(deaths, 0);
    ManagedResourcePtr<Counted> other(b);
    // b is now held by both holder and other, while a loses its only reference.
    holder = b;
    EXPECT_EQ(deaths, 1);  // a went with its last reference
    EXPECT_EQ(b->GetRefCount(), 2);
    other = nullptr;
    EXPECT_EQ(other.GetPtr(), nullptr);
    EXPECT_EQ(b->GetRefCount(), 1);
  }
  // The end of the block destroyed holder, which had the last reference to b.
  EXPECT_EQ(deaths, 2);
  EXPECT_FALSE(SetMeshBufferEffect(nullptr, nullptr));
  EXPECT_FALSE(SetMeshObjectEffect(nullptr, nullptr));
}

class AreaHelpersEngine : public AreaFixture {};

TEST_F(AreaHelpersEngine, OnlyFlagOneShowsTheVoiceGridAndClearingHidesIt) {
  VoiceGridOverlay* overlay = gScene->GetVoiceGrid();
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->IsVisible());
  struct Case {
    int flag;
    bool visible;
  };
  // Each hiding flag follows a 1, so the overlay is visible beforehand and the change can be seen.
  for (const Case& c : {Case{1, true}, Case{2, false}, Case{1, true}, Case{0, false}, Case{1, true}, Case{-1, false}}) {
    EXPECT_NE(overlay->SetVisible(c.flag), nullptr);
    EXPECT_EQ(overlay->IsVisible(), c.visible) << c.flag;
  }
  overlay->SetVisible(1);
  gScene->Clear();
  EXPECT_FALSE(gScene->GetVoiceGrid()->IsVisible());
}

// The drawing hooks below capture nothing and record into these statics, which outlive a case and
// so are cleared before each one.
struct Drawn {
  static std::vector<std::vector<VisVector_cl>>& Lines() {
    static std::vector<std::vector<VisVector_cl>> lines;
    return lines;
  }
  static std::vector<std::pair<VisVector_cl, uint32_t>>& Circles() {
    static std::vector<std::pair<VisVector_cl, uint32_t>> circles;
    return circles;
  }
};

TEST(AreaHelpers, EntryAndExitPointsDrawCirclesLineAndArrow) {
  // There is no fixture here, so the test installs the fake game before it sets the hooks.
  FakeGame::Install();
  SceneLink& link = GetSceneLink();
  link.drawLine3D = [](const VisVector_cl& a, const VisVector_cl& b, int, int, int, float width) {
    EXPECT_EQ(width, 2.0f);
    Drawn::Lines().push_back({a, b});
  };
  link.drawCircle3D = [](const VisVector_cl& centre, const VisVector_cl& radius, const VisVector_cl& axis,
                         uint32_t colour) {
    EXPECT_EQ(radius, VisVector_cl(150, 0, 0));
    EXPECT_EQ(axis, VisVector_cl(0, 0, 1));
    Drawn::Circles().push_back({centre, colour});
  };
  struct Case {
    int kind, length;
    bool selected;
    uint32_t colour;
    float ahead;  // where the line ends, along the direction
  };
  // For kind 0 the line reaches mLength ahead of the position, even when that is 0; for kind 1 it
  // ends 140 ahead whatever the length.
  const Case cases[] = {
      {0, 1400, false, 0x8040FF40u, 1400}, {0, 1400, true, 0xFF80FF80u, 1400}, {0, 0, false, 0x8040FF40u, 0},
      {1, 1400, false, 0x80FF4040u, 140},  {1, 0, true, 0xFFFF8080u, 140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " length " << c.length);
    Drawn::Lines().clear();
    Drawn::Circles().clear();
    EntryExitPoint point;
    point.mKind = c.kind;
    point.mLength = c.length;
    point.mPosition = VisVector_cl(100, 200, 0);
    point.mDirection = VisVector_cl(0, 1, 0);
    point.DrawEditor(c.selected);
    ASSERT_EQ(Drawn::Circles().size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Drawn::Circles()[i].first, VisVector_cl(100, 200, 100.0f * i));
      EXPECT_EQ(Drawn::Circles()[i].second, c.colour);
    }
    ASSERT_EQ(Drawn::Lines().size(), 3u);
    const VisVector_cl end(100, 200 + c.ahead, 0);
    // The line starts 140 behind the position: 200 - 140 = 60 along y.
    EXPECT_EQ(Drawn::Lines()[0][0], VisVector_cl(100, 60, 0));
    EXPECT_EQ(Drawn::Lines()[0][1], end);
    // The arrow head: 20 back, 20 to each side (side = (D.y, -D.x, 0)).
    EXPECT_EQ(Drawn::Lines()[1][0], end + VisVector_cl(20, -20, 0));
    EXPECT_EQ(Drawn::Lines()[2][0], end + VisVector_cl(-20, -20, 0));
    EXPECT_EQ(Drawn::Lines()[1][1], end);
  }
  FakeGame::Uninstall();
}

}  // namespace areahelperstest
