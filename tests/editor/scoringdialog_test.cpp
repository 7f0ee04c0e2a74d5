// The scoring dialog: it opens on a copy of the scene's record, "Ok" writes the edits, "Cancel"
// drops them; typed texts give their leading integer; the medal type is the selected entry's
// value.
#include "editor/scoringdialog.h"

#include "tests/editor/editorfixture.h"
#include "tools/xdroplist.h"

namespace {

class ScoringDialogTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    scoring = gEditor->GetScoringDialog();
    ASSERT_NE(scoring, nullptr);
    for (int i = 0; i < ScoringDialog::kFields; ++i) gScene->mScoring[i] = 10 * i;
    gScene->mScoring[ScoringDialog::kMedalType] = 2;
  }
  void Type(int field, const char* text) {
    XEditBox* box = scoring->GetFieldBox(field);
    ASSERT_NE(box, nullptr) << field;
    box->SetCaption(text);
    Send(box, XEV_SELECT);
  }
  XControl* Button(const char* name) { return scoring->GetDialog()->GetControl(name); }

  ScoringDialog* scoring = nullptr;
};

TEST_F(ScoringDialogTest, OkWritesTheCopyAndCancelDropsIt) {
  scoring->Open();
  ASSERT_TRUE(scoring->IsShown());
  EXPECT_EQ(std::string(scoring->GetFieldBox(1)->GetCaption().Text()), "10");
  EXPECT_EQ(std::string(scoring->GetFieldBox(22)->GetCaption().Text()), "220");
  EXPECT_EQ(scoring->GetMedalType()->GetSelected(), scoring->GetMedalType()->GetIdByIndex(2));
  EXPECT_EQ(scoring->GetFieldBox(ScoringDialog::kMedalType), nullptr) << "the medal type is the drop list";
  // Cancel: the scene keeps its values, and the next opening shows them again.
  Type(1, "999");
  Send(Button("Cancel"));
  EXPECT_FALSE(scoring->IsShown());
  EXPECT_EQ(gScene->mScoring[1], 10);
  scoring->Open();
  EXPECT_EQ(std::string(scoring->GetFieldBox(1)->GetCaption().Text()), "10");
  // Typed texts: the leading integer, 0 without one.
  struct Case {
    int field;
    const char* text;
    int32_t stored;
  };
  const Case cases[] = {{0, "15abc", 15}, {3, "", 0}, {4, "x7", 0}, {5, "-40", -40}, {22, "75%", 75}};
  for (const Case& c : cases) Type(c.field, c.text);
  scoring->GetMedalType()->SelectByIndex(5);
  Send(scoring->GetMedalType(), XEV_SELECT);
  Send(Button("Ok"));
  EXPECT_FALSE(scoring->IsShown());
  for (const Case& c : cases) EXPECT_EQ(gScene->mScoring[c.field], c.stored) << c.text;
  EXPECT_EQ(gScene->mScoring[ScoringDialog::kMedalType], 5);
  EXPECT_EQ(gScene->mScoring[2], 20) << "untouched fields keep the scene's values";
  // No selection keeps the medal of the copy.
  scoring->Open();
  scoring->GetMedalType()->Select(-1);
  Send(scoring->GetMedalType(), XEV_SELECT);
  EXPECT_EQ(scoring->GetCopy()[ScoringDialog::kMedalType], 5);
  // Opening an open dialog does not refill it.
  Type(0, "123");
  scoring->Open();
  EXPECT_EQ(scoring->GetCopy()[0], 123);
}

}  // namespace
