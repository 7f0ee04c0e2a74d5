// The script dialog of the game screens: made from a layout file, asleep and
// listed; presses on its elements and Enter in its text edits reach the
// running mission and then the elements' own handling.
#include "Gui/uiscriptdialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/emission.h"
#include "Game/game.h"
#include "Gui/frontcontroller.h"
#include "tests/ui/uifixture.h"
#include "ui/uitextedit.h"
#include "ui/uitogglebutton.h"

namespace {

// Stands in for a mission's script and notes which dialog and element each call names, as in
// "click quiz sure".
class ElementHooks : public MissionHooks {
 public:
  bool OnClickedElement(const char* dialog, const char* element) override {
    heard.push_back(std::string("click ") + dialog + " " + element);
    // Returning true does not keep the press from the element: the toggle button still switches
    // afterwards.
    return true;
  }
  bool OnTextEditFinished(const char* dialog, const char* element) override {
    heard.push_back(std::string("enter ") + dialog + " " + element);
    return true;
  }
  std::vector<std::string> heard;
};

// The clicks in the tests rely on these places: the text edit covers 100 to 300 across and the
// button 400 to 464, both from 100 to 132 down.
const char* kLayout = R"(<dialog id="quiz" version="1" width="600" height="400">
  <TextEdit id="answer" x="100" y="100" width="200" height="32" font="base:Fonts/default"
            cursorimage="save:caret2x16.dds" selectionpriority="1"><normal image="save:grey64x32.dds"/></TextEdit>
  <ToggleButton id="sure" x="400" y="100" width="64" height="32">
    <normal image="save:grey64x32.dds"/>
  </ToggleButton>
</dialog>)";

// Builds a game with a running mission around the dialogs, since their presses are reported to the
// mission of the global game.
class ScriptDialogTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    if (HasFatalFailure()) return;
    game = std::make_unique<VI3::Game>();
    gGame = game.get();
    auto owned = std::make_unique<ElementHooks>();
    // The mission takes ownership of the hooks, so this plain pointer is good for as long as the
    // mission lives.
    hooks = owned.get();
    mission = std::make_unique<EMission>(std::move(owned));
    game->SetMission(mission.get());
  }
  void TearDown() override {
    // Walks over a copy, because Destroy takes the dialog out of the list that would otherwise be
    // iterated.
    for (UIScriptDialog* dialog : std::vector<UIScriptDialog*>(UIScriptDialog::List())) UIScriptDialog::Destroy(dialog);
    // The game is null if SetUp stopped early. The mission is detached before it is destroyed, so
    // the game is not left pointing at it.
    if (game != nullptr) game->SetMission(nullptr);
    mission.reset();
    gGame = nullptr;
    game.reset();
    UITest::TearDown();
  }

  std::unique_ptr<VI3::Game> game;
  std::unique_ptr<EMission> mission;
  ElementHooks* hooks = nullptr;
};

TEST_F(ScriptDialogTest, ADialogIsMadeAsleepAndListedAndGoesOutOfTheList) {
  UIScriptDialog* dialog = UIScriptDialog::Create(Layout("quiz.xml", kLayout).c_str());
  ASSERT_NE(dialog, nullptr);
  EXPECT_STREQ(dialog->GetTypeName(), "UIScriptDialog");
  EXPECT_EQ(dialog->GetFile(), BLString("save:quiz.xml"));
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_TRUE(dialog->IsSleeping());
  ASSERT_EQ(UIScriptDialog::List().size(), 1u);
  // A second dialog that is awake, so hiding and resuming can be checked on one of each kind.
  UIScriptDialog* shown = UIScriptDialog::Create(Layout("other.xml", "<dialog id=\"other\" version=\"1\"/>").c_str());
  ASSERT_NE(shown, nullptr);
  shown->Show();
  // The screens' own windows hide and come back: only what was awake wakes.
  HideIngameGui();
  EXPECT_TRUE(dialog->IsSleeping());
  EXPECT_TRUE(shown->IsSleeping());
  ResumeIngameGui();
  EXPECT_TRUE(dialog->IsSleeping());
  EXPECT_FALSE(shown->IsSleeping());
  UIScriptDialog::Destroy(dialog);
  ASSERT_EQ(UIScriptDialog::List().size(), 1u);
  EXPECT_EQ(UIScriptDialog::List()[0], shown);
  // The end of a game empties the list; the dialog stays with its owner.
  UIScriptDialog::ClearList();
  EXPECT_TRUE(UIScriptDialog::List().empty());
  EXPECT_TRUE(shown->IsOpen());
  // No longer listed, so TearDown would not find this dialog; it has to be destroyed here.
  UIScriptDialog::Destroy(shown);
  EXPECT_EQ(Find<UITextEdit>("answer"), nullptr);
}

TEST_F(ScriptDialogTest, ALayoutThatDoesNotLoadGivesNoDialog) {
  // Covers a file that breaks off in the middle of a tag and, below, one that does not exist.
  // Neither may leave a half-made dialog in the list.
  EXPECT_EQ(UIScriptDialog::Create(Layout("broken.xml", "<dialog id=\"b\" version=\"1\"><TextEdit").c_str()), nullptr);
  EXPECT_EQ(UIScriptDialog::Create("save:none.xml"), nullptr);
  EXPECT_TRUE(UIScriptDialog::List().empty());
}

TEST_F(ScriptDialogTest, PressesAndEnterReachTheMissionAndTheElements) {
  UIScriptDialog* dialog = UIScriptDialog::Create(Layout("quiz.xml", kLayout).c_str());
  ASSERT_NE(dialog, nullptr);
  dialog->Show();
  Frame();
  UIToggleButton* sure = Find<UIToggleButton>("sure");
  ASSERT_NE(sure, nullptr);
  Click(410, 116);
  EXPECT_EQ(hooks->heard, (std::vector<std::string>{"click quiz sure"}));
  EXPECT_TRUE(sure->IsChecked()) << "the button's own handling ran too";

  hooks->heard.clear();
  // Just inside the left edge of the text edit. The click is reported and also starts the editing,
  // which the typing needs.
  Click(102, 116);
  UITextEdit* answer = Find<UITextEdit>("answer");
  ASSERT_NE(answer, nullptr);
  EXPECT_TRUE(answer->IsEditing());
  Type("12");
  // 13 is the Enter key. The typed characters themselves are not reported, so the list holds the
  // click and the finished entry alone.
  Tap(13);
  EXPECT_EQ(hooks->heard, (std::vector<std::string>{"click quiz answer", "enter quiz answer"}));
}

}  // namespace
