// The script API's game dialog on the interface: loading through the game
// screens' entries (a fake that keeps the list of script dialogs), showing,
// and reading and setting elements by id and type.
#include "Scripting/gamedialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/screens.h"
#include "Game/screenservices.h"
#include "Scripting/scriptscheduler.h"
#include "tests/ui/uifixture.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"
#include "ui/uitogglebutton.h"

namespace {

// Holds the dialogs made through the fake screen services, standing in for the game's list of
// script dialogs. The fixture installs CreateListed and DestroyListed as the services' entries, so
// a GameDialog that loads, reloads or ends changes this list, and the tests read ownership from
// its size. The elements themselves are real ones on the interface, checked both through
// GameDialog and directly through Find.
std::vector<UIDialog*> gListed;

// A dialog that did not open is deleted and never listed, and the caller gets null. One that
// opened is hidden before it is handed out, which is why a loaded dialog sleeps until Show(true).
UIDialog* CreateListed(const char* file) {
  auto* dialog = new uitest::TestDialog(file);
  dialog->Open(nullptr);
  if (!dialog->IsOpen()) {
    delete dialog;
    return nullptr;
  }
  dialog->Hide();
  gListed.push_back(dialog);
  return dialog;
}

// Takes the dialog off the list while the pointer is still good, closes it if it is open, and then
// has the UI manager destroy it.
void DestroyListed(UIDialog* dialog) {
  gListed.erase(std::remove(gListed.begin(), gListed.end(), dialog), gListed.end());
  if (dialog->IsOpen()) dialog->Close();
  UIManager::GetExisting()->DestroyElement(dialog);
}

// One element of each type the dialog members handle, so any of them can serve as the wrong type
// for the others.
const char* kLayout = R"(<dialog id="quiz" version="1" width="400" height="300">
  <StaticText id="question" x="0" y="0" width="200" height="20" font="base:Fonts/default" text="How many?"/>
  <TextEdit id="answer" x="0" y="40" width="200" height="20" font="base:Fonts/default" cursorimage="save:caret2x16.dds"/>
  <ToggleButton id="sure" x="0" y="80" width="64" height="32">
    <normal image="save:grey64x32.dds"/>
  </ToggleButton>
</dialog>)";

class GameDialogTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    if (HasFatalFailure()) return;
    // Keeps the services as they were and changes two entries in a copy; the rest stay in force,
    // and TearDown puts the old set back.
    mPrevious = GetScreenServices();
    ScreenServices services = mPrevious;
    services.createScriptDialog = CreateListed;
    services.destroyScriptDialog = DestroyListed;
    SetScreenServices(services);
    file = Layout("quiz.xml", kLayout);
  }
  void TearDown() override {
    // The scheduler goes while the fake services are still installed, so a dialog released by a
    // script at this point would still reach DestroyListed. The UI is torn down last.
    Scriptscheduler::Destroy();
    SetScreenServices(mPrevious);
    gListed.clear();
    UITest::TearDown();
  }

  std::string file;

 private:
  ScreenServices mPrevious;
};

// The inner block ends the GameDialog's life before the last checks, which look at what its
// destructor leaves.
TEST_F(GameDialogTest, ALoadedDialogSleepsUntilShownAndGoesWithItsObject) {
  {
    GameDialog dialog;
    EXPECT_EQ(dialog.GetDialog(), nullptr);
    ASSERT_TRUE(dialog.Load(file.c_str())) << console.All();
    ASSERT_EQ(gListed.size(), 1u);
    UIDialog* window = dialog.GetDialog();
    EXPECT_EQ(gListed[0], window);
    EXPECT_TRUE(window->IsSleeping());
    dialog.Show(true);
    EXPECT_FALSE(window->IsSleeping());
    // With an id, Show acts on that one element and leaves the window itself as it is.
    dialog.Show("question", false);
    EXPECT_TRUE(Find<UIStaticText>("question")->IsSleeping());
    dialog.Show("question", true);
    EXPECT_FALSE(Find<UIStaticText>("question")->IsSleeping());
    dialog.Show("nothing", false);
    EXPECT_TRUE(console.Mentions("did not find element nothing")) << console.All();
    dialog.Show(false);
    EXPECT_TRUE(window->IsSleeping());

    // A second load replaces the first dialog.
    ASSERT_TRUE(dialog.Load(file.c_str()));
    // Still one entry: the first dialog was destroyed through the service, and the one listed now
    // is the one the object holds.
    ASSERT_EQ(gListed.size(), 1u);
    EXPECT_EQ(gListed[0], dialog.GetDialog());
  }
  EXPECT_TRUE(gListed.empty()) << "the destructor deletes the dialog";
  EXPECT_EQ(Find<UIStaticText>("question"), nullptr);
}

TEST_F(GameDialogTest, WhatDoesNotLoadLeavesNoDialog) {
  GameDialog dialog;
  ASSERT_TRUE(dialog.Load(file.c_str()));
  // A failed load does not fall back to the dialog held before: GetDialog gives null and the list
  // is empty.
  EXPECT_FALSE(dialog.Load("save:none.xml"));
  EXPECT_TRUE(console.Mentions("Dialog not found: save:none.xml")) << console.All();
  EXPECT_EQ(dialog.GetDialog(), nullptr);
  EXPECT_TRUE(gListed.empty()) << "the dialog held before went";
  // The layout breaks off inside a tag, so the file exists but cannot be parsed.
  const std::string broken = Layout("broken.xml", "<dialog id=\"b\" version=\"1\"><StaticText");
  EXPECT_FALSE(dialog.Load(broken.c_str()));
  EXPECT_FALSE(dialog.Load(nullptr));
  EXPECT_TRUE(gListed.empty());
  // Without a dialog every member does nothing and gives its default.
  dialog.Show(true);
  EXPECT_STREQ(dialog.StaticText_GetText("question"), "");
  EXPECT_FALSE(dialog.StaticText_SetText("question", "x"));
  EXPECT_STREQ(dialog.TextEdit_GetText("answer"), "");
  EXPECT_FALSE(dialog.TextEdit_SetText("answer", "x"));
  EXPECT_FALSE(dialog.Togglebutton_GetValue("sure"));
  EXPECT_FALSE(dialog.Togglebutton_SetValue("sure", true));
}

TEST_F(GameDialogTest, ElementsAreReadAndSetByTheirType) {
  GameDialog dialog;
  ASSERT_TRUE(dialog.Load(file.c_str()));
  EXPECT_STREQ(dialog.StaticText_GetText("question"), "How many?");
  // The bytes C3 A4 are UTF-8 for U+00E4. The element holds the wide character and the getter
  // gives the same two bytes back, so the text is converted both ways.
  EXPECT_TRUE(dialog.StaticText_SetText("question", "Wie viele? \xC3\xA4"));
  EXPECT_EQ(Find<UIStaticText>("question")->GetText(), BLWString(u"Wie viele? \u00e4"));
  EXPECT_STREQ(dialog.StaticText_GetText("question"), "Wie viele? \xC3\xA4");
  EXPECT_TRUE(dialog.TextEdit_SetText("answer", "12"));
  EXPECT_STREQ(dialog.TextEdit_GetText("answer"), "12");
  EXPECT_TRUE(dialog.Togglebutton_SetValue("sure", true));
  EXPECT_TRUE(Find<UIToggleButton>("sure")->IsChecked());
  EXPECT_TRUE(dialog.Togglebutton_GetValue("sure"));
}

TEST_F(GameDialogTest, AMissingElementOrOneOfAnotherTypeGivesTheDefaultAndALine) {
  GameDialog dialog;
  ASSERT_TRUE(dialog.Load(file.c_str()));
  // Pairs the console line a call must print with a call that returns true when it got the
  // member's default.
  struct Case {
    const char* line;
    bool (*call)(GameDialog&);
  };
  // The defaults differ: StaticText_GetText gives an empty text, while TextEdit_GetText gives null
  // here, though it gives an empty text when no dialog is loaded. A null must not reach
  // std::string, so those cases compare the pointer.
  const Case cases[] = {
      {"StaticText_GetText: did not find element nope",
       [](GameDialog& d) { return std::string(d.StaticText_GetText("nope")).empty(); }},
      {"StaticText_GetText: answer is not a <statictext>",
       [](GameDialog& d) { return std::string(d.StaticText_GetText("answer")).empty(); }},
      {"StaticText_SetText: did not find element nope",
       [](GameDialog& d) { return !d.StaticText_SetText("nope", "x"); }},
      {"StaticText_SetText: sure is not a <statictext>",
       [](GameDialog& d) { return !d.StaticText_SetText("sure", "x"); }},
      {"TextEdit_GetText: did not find element nope",
       [](GameDialog& d) { return d.TextEdit_GetText("nope") == nullptr; }},
      {"TextEdit_GetText: question is not a <textedit>",
       [](GameDialog& d) { return d.TextEdit_GetText("question") == nullptr; }},
      {"TextEdit_SetText: did not find element nope", [](GameDialog& d) { return !d.TextEdit_SetText("nope", "x"); }},
      {"TextEdit_SetText: sure is not a <textedit>", [](GameDialog& d) { return !d.TextEdit_SetText("sure", "x"); }},
      {"Togglebutton_GetValue: did not find element nope",
       [](GameDialog& d) { return !d.Togglebutton_GetValue("nope"); }},
      {"Togglebutton_GetValue: answer is not a <togglebutton>",
       [](GameDialog& d) { return !d.Togglebutton_GetValue("answer"); }},
      {"Togglebutton_SetValue: did not find element nope",
       [](GameDialog& d) { return !d.Togglebutton_SetValue("nope", true); }},
      {"Togglebutton_SetValue: question is not a <togglebutton>",
       [](GameDialog& d) { return !d.Togglebutton_SetValue("question", true); }},
  };
  for (const Case& c : cases) {
    // Emptied before each call, so a line printed by an earlier case cannot satisfy this one.
    console.printed.clear();
    EXPECT_TRUE(c.call(dialog)) << c.line;
    EXPECT_TRUE(console.Mentions(c.line)) << c.line << "\n" << console.All();
  }
  // Nothing was changed on the way.
  EXPECT_EQ(Find<UIStaticText>("question")->GetText(), BLWString(u"How many?"));
  EXPECT_FALSE(Find<UIToggleButton>("sure")->IsChecked());
}

TEST_F(GameDialogTest, CopiesAreRefusedAndOwnNothing) {
  GameDialog dialog;
  ASSERT_TRUE(dialog.Load(file.c_str()));
  {
    // Both ways of copying print a line and leave the target without a dialog. The inner block
    // ends both copies, so the check after it would notice if either had destroyed the original's
    // dialog.
    GameDialog copy(dialog);
    EXPECT_EQ(copy.GetDialog(), nullptr);
    EXPECT_TRUE(console.Mentions("GameDialog copy constructor not supported"));
    GameDialog other;
    other = dialog;
    EXPECT_EQ(other.GetDialog(), nullptr);
    EXPECT_TRUE(console.Mentions("GameDialog = operator not supported"));
  }
  EXPECT_EQ(gListed.size(), 1u) << "the copies' end left the dialog alone";
  EXPECT_STREQ(dialog.StaticText_GetText("question"), "How many?");
}

TEST_F(GameDialogTest, AScriptLoadsShowsAndReadsItsDialog) {
  Scriptscheduler* scheduler = Scriptscheduler::GetInstance();
  // The script's global board owns the dialog; OnLoad loads it, shows it and sets the question.
  Put("save/quiz.script",
      "GameDialog board;\n"
      "object Tool : SystemScript\n{\n};\n"
      "void OnLoad() { board.Load(\"save:quiz.xml\"); board.Show(true); board.StaticText_SetText(\"question\", "
      "\"Sure?\"); }\n"
      "bool Sure() { return board.Togglebutton_GetValue(\"sure\"); }\n");
  const int pid = scheduler->RunScript("save:/quiz.script", 1, SPP_NORMAL);
  ASSERT_GT(pid, 0) << console.All();
  // No Tick is needed before this: OnLoad has already run when RunScript returns.
  ASSERT_EQ(gListed.size(), 1u) << console.All();
  EXPECT_FALSE(gListed[0]->IsSleeping());
  EXPECT_EQ(Find<UIStaticText>("question")->GetText(), BLWString(u"Sure?"));
  // Set on the element itself, so the script's answer has to come from the live interface.
  Find<UIToggleButton>("sure")->SetChecked(true);
  ScriptValue value;
  ScriptFaultInfo fault;
  // Sure() is looked up in the namespace of this process, where the script's board lives.
  ASSERT_TRUE(scheduler->GetInterpreter().Evaluate(scheduler->FindProcess(pid)->mNamespaceName.c_str(), "Sure()",
                                                   &value, &fault));
  EXPECT_EQ(value.integer, 1);
  // The list is checked after Kill and one Tick, by which time the script's globals, and board
  // with them, are gone.
  scheduler->Kill(pid);
  scheduler->Tick();
  EXPECT_TRUE(gListed.empty()) << "the script's dialog went with the script";
}

}  // namespace
