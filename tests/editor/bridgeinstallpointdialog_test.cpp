// The bridge install point tool without its pontoon prototype (the bundled data has none): the
// pontoon size it falls back to with its line, the pontoon counts and the length limits, a new
// point one pontoon long, lengthening along the axis within the limits, moves, raises and turns,
// the radius, renaming without re-sorting and delete (the tool deletes).
#include "editor/tools/bridgeinstallpointdialog.h"

#include <cmath>
#include <string>

#include "tests/editor/editorfixture.h"
#include "tools/xlistbox.h"
#include "world/ebridgeinstallpoint.h"

namespace {

class BridgeInstallPointDialogTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    tool = gEditor->GetBridgeInstallPointDialog();
    ASSERT_NE(tool, nullptr);
    gEditor->SetMode(Editor::kModeBridgeInstallPoints);
    list = dynamic_cast<XListBox*>(tool->GetDialog()->GetControl("BridgeIPList"));
    ASSERT_NE(list, nullptr);
  }
  EBridgeInstallPoint* NewPoint() {
    Send(tool->GetDialog()->GetControl("New"));
    return tool->GetCurrent();
  }

  BridgeInstallPointDialog* tool = nullptr;
  XListBox* list = nullptr;
};

TEST_F(BridgeInstallPointDialogTest, AMissingPontoonFallsBackToItsSizeWithALine) {
  EXPECT_FALSE(tool->HasPontoonModels());
  EXPECT_FLOAT_EQ(tool->GetPontoonLength(), 400.0f);
  EXPECT_FLOAT_EQ(tool->GetPontoonWidth(), 200.0f);
  EXPECT_FLOAT_EQ(tool->GetPontoonHeight(), 100.0f);
  EXPECT_EQ(Lines("!Bridge install points: the pontoon prototype "
                  "mod:Prototypes/Vehicles/TEC/fgrb_ponton_dummy_super.z4p is missing"),
            1);
}

TEST_F(BridgeInstallPointDialogTest, PontoonCountsAndLengthLimits) {
  // D = 400: a pontoon adds 388; lengths from 405 to 30 x 388 + 25 = 11665.
  const struct {
    float length;
    int pontoons;
    bool allowed;
  } cases[] = {{400.0f, 1, false},   {404.9f, 1, false},  {405.0f, 1, true},   {775.0f, 1, true},
               {776.0f, 2, true},    {11640.0f, 30, true}, {11665.0f, 30, true}, {11666.0f, 30, false},
               {50000.0f, 30, false}, {100.0f, 0, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(tool->PontoonCount(c.length), c.pontoons) << c.length;
    EXPECT_EQ(tool->IsLengthAllowed(c.length), c.allowed) << c.length;
  }
}

TEST_F(BridgeInstallPointDialogTest, ANewPointIsOnePontoonLongAndLengthensWithinTheLimits) {
  EBridgeInstallPoint* point = NewPoint();
  ASSERT_NE(point, nullptr);
  EXPECT_FLOAT_EQ(point->mArea.mExtents.x, 200.0f);
  EXPECT_FLOAT_EQ(point->mArea.mExtents.y, 100.0f);
  EXPECT_FLOAT_EQ(point->mArea.mExtents.z, 100.0f);
  EXPECT_FLOAT_EQ(point->mMarkerRadius, 200.0f);
  const VisVector_cl c = point->mArea.mCentre;
  // Along the axis (x): +2.5 makes 405, allowed; shortening below is refused.
  const struct {
    float along;
    float halfLength;
  } steps[] = {{2.5f, 202.5f}, {-3.0f, 202.5f}, {188.0f, 390.5f}, {-1.0f, 389.5f}, {20000.0f, 389.5f}};
  VisVector_cl last = c;
  tool->SetLastPoint(last);
  for (const auto& s : steps) {
    last = last + VisVector_cl(s.along, 50.0f, 0.0f);
    tool->LengthenTo(last);
    EXPECT_FLOAT_EQ(point->mArea.mExtents.x, s.halfLength) << s.along;
  }
  EXPECT_EQ(tool->PontoonCount(2.0f * point->mArea.mExtents.x), 2);
}

TEST_F(BridgeInstallPointDialogTest, MovesRaisesTurnsAndTheRadius) {
  EBridgeInstallPoint* point = NewPoint();
  ASSERT_NE(point, nullptr);
  const VisVector_cl c = point->mArea.mCentre;
  tool->SetLastPoint(c);
  tool->MoveTo(c + VisVector_cl(100.0f, -50.0f, 0.0f));
  EXPECT_NEAR(point->mArea.mCentre.x, c.x + 100.0f, 1e-3f);
  EXPECT_NEAR(point->mArea.mCentre.y, c.y - 50.0f, 1e-3f);
  // A quarter turn about the centre.
  const VisVector_cl centre = point->mArea.mCentre;
  tool->SetLastPoint(centre + VisVector_cl(100.0f, 0.0f, 0.0f));
  tool->TurnTo(centre + VisVector_cl(0.0f, 100.0f, 0.0f));
  EXPECT_NEAR(point->mArea.mRotation.m[3], 1.0f, 1e-3f);
  // Raise: the ray straight up from below the last point keeps its distance.
  tool->SetLastPoint(VisVector_cl(centre.x, centre.y, centre.z));
  tool->RaiseBy(VisVector_cl(centre.x, centre.y, centre.z - 100.0f), VisVector_cl(centre.x, centre.y + 1000.0f, centre.z + 900.0f));
  EXPECT_LT(point->mArea.mCentre.z, centre.z);
  tool->SetLastPoint(centre);
  tool->SetRadiusTo(centre + VisVector_cl(300.0f, 400.0f, 0.0f));
  EXPECT_FLOAT_EQ(point->mMarkerRadius, 500.0f);
}

TEST_F(BridgeInstallPointDialogTest, RenamingKeepsTheOrderAndDeleteFreesThePoint) {
  EBridgeInstallPoint* first = NewPoint();
  EBridgeInstallPoint* second = NewPoint();
  ASSERT_NE(first, second);
  tool->SelectInstallPoint(first);
  auto* name = tool->GetDialog()->GetControl("Name");
  name->SetCaption("zzz");
  Send(name, XEV_SELECT);
  EXPECT_EQ(first->GetName(), "zzz");
  EXPECT_EQ(list->GetItemDataByIndex(0), reinterpret_cast<intptr_t>(first));
  EXPECT_STREQ(list->GetItemTextByIndex(0), "zzz");
  Send(tool->GetDialog()->GetControl("Delete"));
  EXPECT_EQ(tool->GetCurrent(), nullptr);
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_EQ(gScene->mBridgeInstallPoints.GetCount(), 1);
  // Every event of the 3-D view runs the preview; without models none is shown.
  tool->SelectInstallPoint(second);
  EXPECT_FALSE(tool->OnEvent(XEvent::Ints(XEV_FRAME, XGUI::GetDesktop(), 0, 0)));
  EXPECT_EQ(tool->GetShownPontoons(), 0);
}

}  // namespace
