#include "actions/eactionlist.h"

#include <gtest/gtest.h>

#include "actions/eaction.h"

namespace {

int gDeleted = 0;

class CountedAction : public EAction {
 public:
  explicit CountedAction(unsigned char id) : mClassId(id) {}
  ~CountedAction() override { ++gDeleted; }
  unsigned char GetClassId() const override { return mClassId; }
  const char* GetClassName() const override { return "EActionTestCounted"; }

 private:
  unsigned char mClassId;
};

TEST(EActionList, KeepsItsActionsHeadFirstAndDeletesThem) {
  gDeleted = 0;
  {
    EActionList list;
    EXPECT_EQ(list.GetCurrentClassId(), 0);
    auto* first = new CountedAction(47);
    auto* second = new CountedAction(72);
    list.Append(first);
    list.Append(second);
    list.Append(nullptr);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetCurrentClassId(), 47);
    EXPECT_EQ(list.GetActions().GetHead()->value, first);
    EXPECT_STREQ(list.GetActions().GetTail()->value->GetClassName(), "EActionTestCounted");
    // Ids grow by one per action made.
    EXPECT_EQ(second->GetId(), first->GetId() + 1);
  }
  EXPECT_EQ(gDeleted, 2);
}

}  // namespace
