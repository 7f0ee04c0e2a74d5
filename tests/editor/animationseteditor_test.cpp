// The animation set editor: the standard animations listed by number, the mode buttons, the
// speed steps and their limits, Save behind the modification guard, and no file written without
// a modification.
#include "editor/animationseteditor.h"

#include <filesystem>

#include "tests/editor/editorfixture.h"
#include "tools/xlistbox.h"
#include "tools/xradiogroup.h"
#include "world/animationinfo.h"

namespace {

// Drives the editor by handing events straight to its OnEvent, so no test depends on mouse
// positions or on how the GUI routes input.
class AnimationSetEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    gScene->ReadAnimationInfo();
    StartEditor();
    editor = dynamic_cast<AnimationSetEditor*>(gEditor->FindTool("animationseteditor.xml"));
    ASSERT_NE(editor, nullptr);
  }
  void Click(XControl* control) { editor->OnEvent(XEvent::Ints(XEV_CLICK, control, 0, 0)); }
  // Selects the entry in the list, then sends the matching XEV_SELECT with the item's id by hand,
  // so that the editor takes the entry before GetSelected is read.
  AnimationInfo* Select(const char* name) {
    XListBox* list = editor->GetAnimationList();
    list->Select(list->FindItem(name), 0);
    editor->OnEvent(XEvent::Ints(XEV_SELECT, list, list->GetSelected(), 0));
    return editor->GetSelected();
  }

  AnimationSetEditor* editor = nullptr;
};

TEST_F(AnimationSetEditorTest, ModesAndSpeedsChangeTheStandardAnimations) {
  ASSERT_GT(editor->GetAnimationList()->GetCount(), 0);
  EXPECT_FALSE(editor->IsShown());
  Click(editor->GetMenuEntry());
  EXPECT_TRUE(editor->IsShown());
  EXPECT_FALSE(editor->GetControl("SpeedP")->IsActive()) << "nothing selected";
  AnimationInfo* kneel = Select("kneel");
  ASSERT_NE(kneel, nullptr);
  EXPECT_TRUE(editor->GetControl("SpeedP")->IsActive());
  // The loaded data must give "kneel" mode 0 and speed 0.8; the speed steps below count down from
  // there.
  EXPECT_EQ(editor->GetModeGroup()->GetSelected(), editor->GetModeButton(0));
  EXPECT_EQ(editor->GetControl("AnimSpeed")->GetCaption(), "0.8");
  // The click event carries no button, so the new one has to be selected in the group before the
  // event is sent.
  editor->GetModeGroup()->Select(editor->GetModeButton(2));
  Click(editor->GetModeGroup());
  EXPECT_EQ(kneel->mMode, 2);
  // Seven steps of 0.1 lead from 0.8 to 0.1; the eighth click meets the lower limit and changes
  // nothing.
  struct Step {
    const char* button;
    const char* shown;
  } const steps[] = {{"SpeedM", "0.7"}, {"SpeedM", "0.6"}, {"SpeedM", "0.5"}, {"SpeedM", "0.4"},
                     {"SpeedM", "0.3"}, {"SpeedM", "0.2"}, {"SpeedM", "0.1"}, {"SpeedM", "0.1"}};
  for (const Step& step : steps) {
    Click(editor->GetControl(step.button));
    EXPECT_EQ(editor->GetControl("AnimSpeed")->GetCaption(), step.shown);
  }
  // The upper limit looks at the speed before the step: 1.95 is still below 2, so it rises to
  // 2.05, and only the next click is ignored.
  kneel->mSpeed = 1.95f;
  Click(editor->GetControl("SpeedP"));
  EXPECT_NEAR(kneel->mSpeed, 2.05f, 1e-5f);
  Click(editor->GetControl("SpeedP"));
  EXPECT_NEAR(kneel->mSpeed, 2.05f, 1e-5f) << "from 2 on nothing";
  // The close box hides; opening again shows the selected entry's fields.
  editor->OnEvent(XEvent::Ints(XEV_CLOSE, editor->GetDialog()->GetWindow(), 0, 0));
  EXPECT_FALSE(editor->IsShown());
  Click(editor->GetMenuEntry());
  EXPECT_EQ(editor->GetModeGroup()->GetSelected(), editor->GetModeButton(2));
}

TEST_F(AnimationSetEditorTest, SaveWritesTheSetOnlyInAModification) {
  const std::string file = ModFile("Specs/animationinfo.xml");
  cvar::z4_mod().SetString("");
  Click(editor->GetControl("Save"));
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(BoxText(), "Please select a modification package first.");
  AnswerBox(true);
  Click(editor->GetControl("ResetProtos"));
  ASSERT_TRUE(box->IsOpen());
  AnswerBox(true);
  // One check covers both buttons: each box was confirmed, and still no file may exist.
  EXPECT_FALSE(std::filesystem::exists(file));
  cvar::z4_mod().SetString(kMod);
  // Created here so that the test doesn't rely on Save to make the directory.
  std::filesystem::create_directories(ModFile("Specs"));
  Select("run")->mSpeed = 1.7f;
  Click(editor->GetControl("Save"));
  EXPECT_FALSE(box->IsOpen());
  ASSERT_TRUE(std::filesystem::exists(file));
  // Read back from the modification's file.
  Select("run")->mSpeed = 1.0f;
  // The speed in memory was set to 1.0 just before, so 1.7 can come only from the file. The entry
  // is then looked up by name again instead of through a pointer obtained before the read.
  gScene->ReadAnimationInfo();
  ASSERT_NE(gScene->FindAnimationInfo(BLString("run")), nullptr);
  EXPECT_FLOAT_EQ(gScene->FindAnimationInfo(BLString("run"))->mSpeed, 1.7f);
}

}  // namespace
