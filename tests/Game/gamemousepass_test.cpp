// The per-step mouse pass: which command a click would give and which picture the cursor shows,
// what is highlighted under the cursor, and an armed command's reach over a unit group.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Game/mousescreens.h"
#include "Game/screens.h"
#include "app/registrations/serviceregistrations.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uimanager.h"
#include "ui/uisoftwarecursor.h"
#include "units/eperson.h"

namespace {

using Game = VI3::Game;

// Checks what the player sees before clicking: which offered command wins, the cursor picture, the
// hint, the hovered id and the highlights. The static choosers are run over tables. MousePassTest
// puts offered commands and a target into the headless mouse screens, calls UpdateMouseWorld for
// one pass and reads the cursor, the screens and the persons. Changes to that input show only
// after the next pass. The fixture owns the commands, while the screens hold plain pointers to
// them.
class AcceptingHooks : public CommandHooks {
 public:
  // Accepts without looking at its arguments, so no command in these tests drops out because of
  // its target.
  bool CheckTarget(EGenericObject*, EActor*, int, bool& result) override {
    result = true;
    return true;
  }
};

std::unique_ptr<GameCommand> Command(const char* name, int priority) {
  auto command = std::make_unique<GameCommand>(BLString(name), std::make_unique<AcceptingHooks>(), true);
  command->mPriority = priority;
  return command;
}

TEST(GameMousePass, TheOfferedCommandOfTheHighestPriorityWinsAndTheFirstOfEqualOnes) {
  // Called for its effect, as the result is dropped, and before the first command is built.
  GameCommandManager::GetInstance();
  auto a = Command("PassA", 5), b = Command("PassB", 7), c = Command("PassC", 7), low = Command("PassLow", -100000);
  // On equal priority the order of the offer decides: B before C gives B, C before B gives C. A
  // priority of -100000 still wins when it stands alone, so there is no lower bound that hides a
  // command.
  const struct {
    std::vector<GameCommand*> offered;
    GameCommand* chosen;
  } rows[] = {{{a.get(), b.get()}, b.get()}, {{b.get(), a.get()}, b.get()}, {{b.get(), c.get()}, b.get()},
              {{c.get(), b.get()}, c.get()}, {{low.get()}, low.get()},      {{}, nullptr}};
  for (const auto& r : rows) EXPECT_EQ(Game::ChooseOfferedCommand(r.offered), r.chosen) << r.offered.size();
}

TEST(GameMousePass, AWorldClickTakesTheCommandTheClickSystemChooses) {
  GameCommandManager::GetInstance();
  auto a = Command("ClickA", 5), b = Command("ClickB", 7), flagged = Command("ClickFlagged", 1);
  flagged->mActivationByLeftClick = true;
  const std::vector<GameCommand*> two = {a.get(), b.get()}, three = {a.get(), flagged.get(), b.get()};
  // Without the left click system the highest priority wins for either button. With it, the other
  // button takes the first offered command, A with 5 before B with 7. The left button takes the
  // flagged one despite its priority of 1, or a command that is offered alone; two unflagged ones
  // give null.
  const struct {
    std::vector<GameCommand*> offered;
    bool leftClickSystem, leftButton;
    GameCommand* chosen;
  } rows[] = {{two, false, false, b.get()},       {two, false, true, b.get()}, {two, true, false, a.get()},
              {three, true, true, flagged.get()}, {two, true, true, nullptr},  {{a.get()}, true, true, a.get()},
              {{}, false, false, nullptr}};
  for (const auto& r : rows)
    EXPECT_EQ(Game::ChooseClickCommand(r.offered, r.leftClickSystem, r.leftButton), r.chosen)
        << r.offered.size() << r.leftClickSystem << r.leftButton;
}

TEST(GameMousePass, AVisibleTextHoldsMoreThanBlanks) {
  // Only the space counts as blank; a tab is already visible text.
  const struct {
    const char16_t* text;
    bool visible;
  } rows[] = {{u"", false}, {u"   ", false}, {u" a", true}, {u"a", true}, {u"\t", true}};
  for (const auto& r : rows) EXPECT_EQ(Game::HasVisibleText(BLWString(r.text)), r.visible) << Narrow(BLWString(r.text));
}

class MousePassTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    GameCommandManager::GetInstance();
    mousescreens::ResetHeadless();
    mHardware = cvar::ui_hardwarecursor().GetBool();
    // Has to come before Initialize, since the tests need the interface to create a software
    // cursor whose picture can be read.
    cvar::ui_hardwarecursor().SetBool(false);
    UIManager::GetInstance()->Initialize();
    cursor = dynamic_cast<UISoftwareCursor*>(UIManager::GetInstance()->GetCursor());
    ASSERT_NE(cursor, nullptr);
    cursor->SetPosition(400, 300);
  }
  // The armed command and the offered list are plain pointers into the fixture's commands, so both
  // are cleared before those are freed.
  void TearDown() override {
    screens::SetCurrentCommand(nullptr);
    mousescreens::ResetHeadless();
    commands.clear();
    UIManager::GetInstance()->Shutdown();
    cvar::ui_hardwarecursor().SetBool(mHardware);
    GameFixture::TearDown();
  }
  // The pointer stays valid when the vector grows, since only the owning pointers move and not the
  // commands.
  GameCommand* Make(const char* name, int priority) {
    commands.push_back(Command(name, priority));
    return commands.back().get();
  }
  EPerson* Person(bool selectable) {
    auto* person = new EPerson();
    person->mSelectable = selectable;
    // A fatal assertion cannot be used in a function that returns a value, so a failure here is
    // only recorded.
    EXPECT_NE(gScene->AddActor(person, false), nullptr);
    return person;
  }
  std::string Picture() const { return Narrow(cursor->GetImageFile()); }

  UISoftwareCursor* cursor = nullptr;
  std::vector<std::unique_ptr<GameCommand>> commands;
  bool mHardware = false;
};

TEST_F(MousePassTest, WithTheHardwareCursorTheWorldChangesNothing) {
  // Switched on only after SetUp made the software cursor, so its picture can still be read to
  // show that the pass left it alone.
  cvar::ui_hardwarecursor().SetBool(true);
  mousescreens::Headless().offered = {Make("PassMove", 1)};
  const std::string before = Picture();
  gGame->UpdateMouseWorld();
  EXPECT_EQ(Picture(), before);
  // -1 stands for no object under the cursor.
  EXPECT_EQ(gGame->GetHoveredId(), -1);
}

TEST_F(MousePassTest, TheOfferedCommandOfTheHighestPriorityGivesTheCursorAndTheHint) {
  EPerson* person = Person(true);
  GameCommand* low = Make("PassLow", 5);
  GameCommand* high = Make("PassHigh", 7);
  mousescreens::Headless().offered = {low, high};
  mousescreens::Headless().target = person;
  gGame->UpdateMouseWorld();
  // The lower priority is offered first, so the choice cannot come from the order of the list.
  EXPECT_EQ(Picture(), Narrow(high->GetCursor()));
  EXPECT_TRUE(cursor->IsOverlayOff()) << "the cursor is active";
  EXPECT_EQ(mousescreens::Headless().infoHint, BLString("PassHigh"));
  EXPECT_EQ(gGame->GetHoveredId(), person->mID);
  EXPECT_TRUE(person->mHighlighted);
  // A command that hides its info text leaves the hint empty.
  high->mInfotextVisible = false;
  gGame->UpdateMouseWorld();
  EXPECT_EQ(mousescreens::Headless().infoHint, BLString(""));
}

TEST_F(MousePassTest, AnArmedCommandShowsItsPictureActiveOverATargetAndInactiveElsewhere) {
  EPerson* person = Person(true);
  GameCommand* armed = Make("PassArmed", 0);
  screens::SetCurrentCommand(armed);
  mousescreens::Headless().armedTarget = true;
  mousescreens::Headless().target = person;
  gGame->UpdateMouseWorld();
  EXPECT_EQ(Picture(), Narrow(armed->GetCursor()));
  EXPECT_TRUE(cursor->IsOverlayOff());
  EXPECT_EQ(gGame->GetHoveredId(), person->mID);
  EXPECT_TRUE(person->mHighlighted);
  EXPECT_EQ(mousescreens::Headless().infoHint, BLString("PassArmed"));

  // The headless target is still the person. Losing the armed target alone makes the cursor
  // inactive and takes away the hover and the highlight, while the picture stays.
  mousescreens::Headless().armedTarget = false;
  gGame->UpdateMouseWorld();
  EXPECT_EQ(Picture(), Narrow(armed->GetCursor()));
  EXPECT_FALSE(cursor->IsOverlayOff()) << "no target: the cursor is inactive";
  EXPECT_EQ(gGame->GetHoveredId(), -1);
  EXPECT_FALSE(person->mHighlighted);
}

// A command is offered as well, but the target mode comes first and gives both the picture and the
// hint.
TEST_F(MousePassTest, TheOrderTargetModeShowsTheSendToCursorInactiveWhereNoPointIsFound) {
  gGame->SetOrderTargetMode(true);
  mousescreens::Headless().offered = {Make("PassMove", 1)};
  gGame->UpdateMouseWorld();
  EXPECT_EQ(Picture(), Narrow(Game::kSendToCursor));
  EXPECT_EQ(mousescreens::Headless().infoHint, BLString("ID_TOOLTIP_SEND_TARGET"));
  EXPECT_FALSE(cursor->IsOverlayOff()) << "without a world no point lies under the cursor";
}

TEST_F(MousePassTest, WithNothingOfferedAndNothingHitTheDefaultPointerShowsAndNothingIsHovered) {
  EPerson* person = Person(true);
  mousescreens::Headless().offered = {Make("PassMove", 1)};
  mousescreens::Headless().target = person;
  gGame->UpdateMouseWorld();
  // The first pass must really have hovered the person, or the loss of the highlight below would
  // prove nothing.
  ASSERT_EQ(gGame->GetHoveredId(), person->mID);
  mousescreens::Headless().offered.clear();
  mousescreens::Headless().target = nullptr;
  gGame->UpdateMouseWorld();
  EXPECT_EQ(Picture(), Narrow(Game::kDefaultCursor));
  EXPECT_EQ(gGame->GetHoveredId(), -1);
  EXPECT_FALSE(person->mHighlighted) << "the object the cursor left loses its highlight";
}

TEST_F(MousePassTest, WhileTheInputIsLockedTheCursorOffersNothingAndHighlightsNothing) {
  EPerson* person = Person(true);
  GameCommand* offered = Make("PassLocked", 3);
  mousescreens::Headless().offered = {offered};
  mousescreens::Headless().target = person;
  gGame->UpdateMouseWorld();
  ASSERT_EQ(gGame->GetHoveredId(), person->mID);

  // A cutscene locks the input: a click would select nothing, so no selection or command shows.
  gGame->SetInputLock(true);
  gGame->UpdateMouseWorld();
  EXPECT_EQ(Picture(), Narrow(Game::kDefaultCursor));
  EXPECT_EQ(gGame->GetHoveredId(), -1);
  EXPECT_FALSE(person->mHighlighted);

  // Offer and target were left in place, so one pass after unlocking brings picture and hover
  // back.
  gGame->SetInputLock(false);
  gGame->UpdateMouseWorld();
  EXPECT_EQ(Picture(), Narrow(offered->GetCursor()));
  EXPECT_EQ(gGame->GetHoveredId(), person->mID);

  // Paused by the player where orders are allowed while paused, the cursor still offers them.
  const int difficulty = cvar::z4_difficulty().GetInt();
  // Difficulty 0 is the case in which a paused player may still give orders.
  cvar::z4_difficulty().SetInt(0);
  gGame->Pause(true);
  // The pause locks the input too, so the lock alone cannot decide what the cursor offers; the
  // pass has to tell a pause by the player from a cutscene.
  ASSERT_TRUE(gGame->IsInputLocked());
  gGame->UpdateMouseWorld();
  EXPECT_EQ(Picture(), Narrow(offered->GetCursor()));
  EXPECT_EQ(gGame->GetHoveredId(), person->mID);
  gGame->Resume();
  cvar::z4_difficulty().SetInt(difficulty);
}

TEST_F(MousePassTest, AnArmedCommandShowsItsReachOverItsUnitGroupUntilItIsDisarmed) {
  EPerson* caller = Person(true);
  EPerson* first = Person(true);
  EPerson* second = Person(true);
  EPerson* outside = Person(true);
  gScene->AddToGroup(first, 2);
  gScene->AddToGroup(second, 2);
  ASSERT_TRUE(gScene->Select(caller, false));
  GameCommand* reach = Make("PassReach", 0);
  // The reach comes from the command's group number. The fourth person is in no group and shows
  // that the others are not simply all highlighted.
  reach->mTargetGroup = 2;
  screens::SetCurrentCommand(reach);
  gGame->UpdateMouseWorld();
  EXPECT_TRUE(first->mHighlighted);
  EXPECT_TRUE(second->mHighlighted);
  EXPECT_FALSE(outside->mHighlighted);
  EXPECT_EQ(gGame->GetSendToTargets(), (std::vector<int32_t>{first->mID, second->mID}));
  // The next pass finds them again while the command stays armed.
  gGame->UpdateMouseWorld();
  // The list is built anew in each pass; were the ids only added, there would be 4 by now.
  EXPECT_EQ(gGame->GetSendToTargets().size(), 2u);
  screens::SetCurrentCommand(nullptr);
  // Disarming by itself changes no person. This pass empties the list and takes the highlight off
  // those that were in it.
  gGame->UpdateMouseWorld();
  EXPECT_TRUE(gGame->GetSendToTargets().empty());
  EXPECT_FALSE(first->mHighlighted);
  EXPECT_FALSE(second->mHighlighted);
}

}  // namespace
