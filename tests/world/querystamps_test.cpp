// The grid's query counter and the actors' stamps, taken and put back around queries.
#include <gtest/gtest.h>

#include "tests/world/objectfixture.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/polygon.h"
#include "world/querystamps.h"
#include "world/scenegrid.h"

namespace {

class QueryStampsTest : public ObjectEngineFixture {
 protected:
  // A road area of 100 units square around the point (areas are what the queries stamp).
  EVirtualObject* At(float x, float y) {
    EVirtualObject* area = gScene->CreateVirtualObject();
    EXPECT_NE(area, nullptr);
    Polygon square;
    square.AddVertex(x - 50.0f, y - 50.0f, 0.0f);
    square.AddVertex(x + 50.0f, y - 50.0f, 0.0f);
    square.AddVertex(x + 50.0f, y + 50.0f, 0.0f);
    square.AddVertex(x - 50.0f, y + 50.0f, 0.0f);
    area->SetPolygon(square);
    area->SetHeight(512.0f);
    area->Refresh();
    return area;
  }
  bool Query() { return gScene->GetSceneGrid().GetActorsInArea(0.0f, 0.0f, 0.0f, 1000.0f, ACTOR_VIRTUAL); }
};

TEST_F(QueryStampsTest, TheCounterAndTheStampsGoBackAndANewActorKeepsNoStampAheadOfTheCounter) {
  SceneGrid& grid = gScene->GetSceneGrid();
  EVirtualObject* first = At(0.0f, 0.0f);
  EVirtualObject* far = At(50000.0f, 50000.0f);  // out of the queries' reach
  ASSERT_TRUE(Query());
  const int32_t counter = grid.GetQueryCounter();
  const int32_t farStamp = far->mQueryStamp;
  ASSERT_EQ(first->mQueryStamp, counter);
  QueryStamps stamps(*gScene);
  EVirtualObject* made = At(100.0f, 0.0f);
  ASSERT_TRUE(Query());
  ASSERT_TRUE(Query());
  ASSERT_EQ(first->mQueryStamp, counter + 2);
  ASSERT_EQ(made->mQueryStamp, counter + 2);
  stamps.Restore();
  EXPECT_EQ(grid.GetQueryCounter(), counter);
  EXPECT_EQ(first->mQueryStamp, counter);
  EXPECT_EQ(far->mQueryStamp, farStamp);
  EXPECT_EQ(made->mQueryStamp, -1);
  // The next query finds all of them again, the one made meanwhile too.
  ASSERT_TRUE(Query());
  EXPECT_EQ(grid.GetResultCount(), 2);
  EXPECT_EQ(made->mQueryStamp, counter + 1);
}

}  // namespace
