// Containers and the manager: the child order, events, windows and pages, the modal dialog, the
// focus by mouse and by Tab, double clicks (two presses on one element), actions, tooltips, the
// cursors, and destroying what the manager points at.
#include <gtest/gtest.h>

#include "app/actioncontext.h"
#include "app/actiondispatcher.h"
#include "app/inputservices.h"
#include "gfx/vbitmap.h"
#include "tests/ui/uifixture.h"
#include "tools/xguimenu.h"
#include "ui/uibox.h"
#include "ui/uibutton.h"
#include "ui/uicontext.h"
#include "ui/uihardwarecursor.h"
#include "ui/uihudregistry.h"
#include "ui/uisensitivearea.h"
#include "ui/uistatictext.h"

using uitest::Heard;
using uitest::TestDialog;
using uitest::TestModalDialog;
using uitest::TestPage;

namespace {

// A button of the tests at (x, y), 64 x 32.
std::string ButtonTag(const char* id, int x, int y, int priority = -2147483647 - 1, const char* extra = "") {
  // The buffer holds 511 characters and snprintf cuts off what goes beyond, so a long extra would
  // leave the tag unclosed. The default priority is the lowest int, written as a subtraction
  // because 2147483648 does not fit an int literal. Tab passes over a button that has it.
  char text[512];
  std::snprintf(text, sizeof text,
                "<Button id=\"%s\" x=\"%d\" y=\"%d\" width=\"64\" height=\"32\" selectionpriority=\"%d\" %s>"
                "<normal image=\"save:grey64x32.dds\"/><highlighted image=\"save:light64x32.dds\"/></Button>",
                id, x, y, priority, extra);
  return text;
}

// The body is pasted in as it is, so it must be well-formed markup. Tests that open several
// windows give the later ones another file name, and often another id too, to tell them apart.
std::string ManagerDialogOf(const std::string& body, const char* id = "d") {
  return std::string("<dialog id=\"") + id + "\" version=\"1\">" + body + "</dialog>";
}

// A sensitive area that counts what the hover update tells it.
class CountingArea : public UISensitiveArea {
 public:
  // The three calls are counted apart because an entry is not also reported as a move: the first
  // point inside an area gives one enter and no move.
  void OnMouseEnter(float, float) override { ++enters; }
  void OnMouseLeave() override { ++leaves; }
  void OnMouseMove(float, float) override { ++moves; }
  int enters = 0, leaves = 0, moves = 0;
};

// Adds nothing to the shared fixture, but gives these tests their own suite name and a base for
// the two fixtures below that change the set-up.
class ManagerTest : public UITest {};

// Both buttons lie at the same place, so the click can reach just one of them. The head of the
// root's child list is the topmost window.
TEST_F(ManagerTest, TheLastOpenedWindowIsAtTheHeadDrawnOnTopAndTakesTheClick) {
  TestDialog* first = Open(ManagerDialogOf(ButtonTag("under", 100, 100)), "first.xml");
  TestDialog* second = Open(ManagerDialogOf(ButtonTag("over", 100, 100), "e"), "second.xml");
  EXPECT_EQ(ui->GetRoot().FirstChild(), second);
  Frame();
  UIButton* under = Find<UIButton>("under");
  UIButton* over = Find<UIButton>("over");
  ASSERT_NE(under, nullptr);
  ASSERT_NE(over, nullptr);
  // A lower order is drawn nearer to the viewer, so the window on top has the smaller number.
  EXPECT_LT(over->GetRecord(UIS_NORMAL).image->GetOrder(), under->GetRecord(UIS_NORMAL).image->GetOrder());
  Click(110, 110);
  EXPECT_EQ(ui->GetFocus(), over);
  // The first state change comes from the mouse giving the button the focus, the second from the
  // press. A button that already has the focus gives one before the press, as the click_control
  // test shows.
  EXPECT_EQ(second->From("over"),
            (std::vector<int>{UIE_STATECHANGED, UIE_STATECHANGED, UIE_PRESSED, UIE_STATECHANGED, UIE_RELEASED}));
  EXPECT_TRUE(first->From("under").empty());
}

TEST_F(ManagerTest, ChildListOperationsKeepTheirOrder) {
  TestDialog* d = Open(ManagerDialogOf("<Box id=\"a\"/><Box id=\"b\"/><Box id=\"c\"/>"));
  // Joins the one-letter ids from head to tail, so the whole child order can be compared as a
  // short string.
  auto order = [&] {
    std::string ids;
    for (UIElement* e : d->GetChildren()) ids += e->GetId().Text();
    return ids;
  };
  UIBox *a = Find<UIBox>("a"), *b = Find<UIBox>("b"), *c = Find<UIBox>("c");
  EXPECT_EQ(order(), "abc");
  d->MoveChildBefore(c, a);
  EXPECT_EQ(order(), "cab");
  d->MoveChildAfter(c, b);
  EXPECT_EQ(order(), "abc");
  // The stranger was never added to the dialog. A move that names it on either side, as the child
  // to move or as the place to go, must leave the list untouched.
  UIBox stranger;
  d->MoveChildBefore(a, &stranger);
  d->MoveChildAfter(&stranger, a);
  EXPECT_EQ(order(), "abc");
  b->BringToFront();
  EXPECT_EQ(order(), "bac");
  EXPECT_TRUE(d->IsDescendant(a));
  EXPECT_FALSE(d->IsDescendant(nullptr));
  EXPECT_FALSE(a->IsDescendant(b));

  float x, y, w, h;
  // A box without children has no extent to report: the position stays at the large value 1e8 and
  // the size is zero, so callers must not take the position as a real one.
  a->GetChildrenBounds(x, y, w, h);
  EXPECT_EQ(x, 1e8f);
  EXPECT_EQ(y, 1e8f);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  a->SetPosition(10, 20);
  a->SetSize(30, 40);
  c->SetPosition(100, 5);
  c->SetSize(10, 10);
  b->SetPosition(50, 50);
  b->SetSize(1, 1);
  b->Hide();  // sleeping children count too
  d->GetChildrenBounds(x, y, w, h);
  // Here a covers 10 to 40 across and 20 to 60 down, and c covers 100 to 110 and 5 to 15. The
  // union starts at (10, 5) and ends at (110, 60), which makes it 100 wide and 55 high.
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 5);
  EXPECT_FLOAT_EQ(w, 100);
  EXPECT_FLOAT_EQ(h, 55);
}

// Closing has a fixed order: the event goes out to the other windows first, and the children are
// removed afterwards. A listener may therefore still look up elements of the closing dialog by id.
TEST_F(ManagerTest, ClosingADialogPostsEventSixWhileItsChildrenAreStillThere) {
  TestDialog* listener = Open(ManagerDialogOf("<Box id=\"l\"/>", "listener"), "listener.xml");
  TestDialog* d = Open(ManagerDialogOf("<Box id=\"kept\"/>"));
  ASSERT_TRUE(d->IsOpen());
  EXPECT_EQ(d->heard.front(), (Heard{UIE_DIALOGOPENED, "d"}));
  bool sawChild = false;
  // The lookup must happen inside the handler. Once Close has returned the child count is zero,
  // and the same search would find nothing.
  listener->onEvent = [&](const UIEvent& e) {
    if (e.GetType() == UIE_DIALOGCLOSED && e.GetSender() == d) sawChild = d->FindElementById("kept") != nullptr;
  };
  d->Close();
  EXPECT_TRUE(sawChild);
  EXPECT_FALSE(d->IsOpen());
  EXPECT_EQ(d->GetChildCount(), 0);
  // The next Open loads the layout again.
  d->Open(nullptr);
  EXPECT_NE(d->FindElementById("kept"), nullptr);
}

TEST_F(ManagerTest, ASleepingChildIsNeitherDrawnPickedNorTabbedButStillGetsEventsAndUpdates) {
  // The priority of 1 puts the button within Tab's reach, so it is sleeping alone that keeps it
  // from being selected below.
  Open(ManagerDialogOf(ButtonTag("sleeper", 100, 100, 1, "sleeping=\"true\"")));
  UIButton* sleeper = Find<UIButton>("sleeper");
  ASSERT_NE(sleeper, nullptr);
  Frame();
  EXPECT_FALSE(sleeper->GetRecord(UIS_NORMAL).image->IsVisible());
  Click(110, 110);
  EXPECT_EQ(ui->GetFocus(), nullptr);
  ui->SelectNextControl();
  EXPECT_EQ(ui->GetFocus(), nullptr);  // Tab with nothing to select leaves the focus empty
  // With the pointer elsewhere the button wakes without the focus, in its normal state, and so the
  // normal image is the one to expect on the screen.
  PointAt(600, 600);
  sleeper->Show();
  Frame();
  EXPECT_TRUE(sleeper->GetRecord(UIS_NORMAL).image->IsVisible());
}

TEST_F(ManagerTest, PressingOverEmptySpaceRemovesTheFocus) {
  Open(ManagerDialogOf(ButtonTag("b", 100, 100)));
  Click(110, 110);
  EXPECT_EQ(ui->GetFocus(), Find<UIButton>("b"));
  Click(600, 600);
  EXPECT_EQ(ui->GetFocus(), nullptr);
  EXPECT_EQ(Find<UIButton>("b")->GetState(), UIS_NORMAL);
}

// The limit itself is excluded: a second press 0.29 s after the first counts, one at 0.30 s does
// not. The gap is measured from press to press, not from the release.
TEST_F(ManagerTest, TwoPressesGiveADoubleClickAt0_29SecondsButNotAt0_3) {
  TestDialog* d = Open(ManagerDialogOf(ButtonTag("b", 100, 100)));
  auto doubles = [&] {
    int n = 0;
    for (const Heard& h : d->heard) n += h.type == UIE_DOUBLECLICK ? 1 : 0;
    return n;
  };
  struct {
    double gap;
    int doubles;
  } cases[] = {{0.29, 1}, {0.30, 0}, {0.05, 1}};
  // For the gap of 0.29 the release comes at t + 0.02, the idle frame of 0.25 leads to t + 0.27,
  // and the last frame of 0.02 polls the second press at t + 0.29.
  for (const auto& c : cases) {
    d->heard.clear();
    Frame(1.0);  // well apart from the previous case
    PointAt(110, 110);
    Button(0, true);      // the first press, at t
    Button(0, false);     // t + 0.02
    Frame(c.gap - 0.04);  // no input
    VisInput_cl::InjectMouseButton(0, true);
    Frame(0.02);  // the second press, at t + gap
    Button(0, false);
    EXPECT_EQ(doubles(), c.doubles) << c.gap;
  }
}

// The manager has to go through the button changes one by one. Comparing the button's state at the
// start and the end of the frame would show no change here, and the click would be lost.
TEST_F(ManagerTest, PressesAndReleasesWithinOneSlowFrameAreAllHeard) {
  // A slow frame polls a quick click, or a whole double click, at once.
  TestDialog* d = Open(ManagerDialogOf(ButtonTag("b", 100, 100)));
  struct {
    int clicks;
    int pressed, released, doubles;
  } cases[] = {{1, 1, 1, 0}, {2, 2, 2, 1}};
  for (const auto& c : cases) {
    Frame(1.0);  // well apart from the previous case
    PointAt(110, 110);
    d->heard.clear();
    // Nothing is polled between these calls, so the presses and releases queue up and arrive
    // together in the one frame that follows. With two clicks that frame must yield two presses,
    // two releases and one double click.
    for (int i = 0; i < c.clicks; ++i) {
      VisInput_cl::InjectMouseButton(0, true);
      VisInput_cl::InjectMouseButton(0, false);
    }
    Frame(0.25);
    int pressed = 0, released = 0, doubles = 0;
    for (const Heard& h : d->heard) {
      pressed += h.type == UIE_PRESSED ? 1 : 0;
      released += h.type == UIE_RELEASED ? 1 : 0;
      doubles += h.type == UIE_DOUBLECLICK ? 1 : 0;
    }
    EXPECT_EQ(pressed, c.pressed) << c.clicks;
    EXPECT_EQ(released, c.released) << c.clicks;
    EXPECT_EQ(doubles, c.doubles) << c.clicks;
    // The releases must be handled after their presses, also within one poll; in the wrong order
    // the button would end up held down.
    EXPECT_NE(Find<UIButton>("b")->GetState(), UIS_PRESSED) << "the button is left pressed";
  }
}

// Time alone does not make a double click: the element of the previous press is compared as well.
// A press on another element starts a new pair, which the third click then completes.
TEST_F(ManagerTest, PressesOnTwoElementsInQuickSuccessionAreNoDoubleClick) {
  TestDialog* d = Open(ManagerDialogOf(ButtonTag("a", 100, 100) + ButtonTag("b", 300, 100)));
  Click(110, 110);
  Click(310, 110);  // 0.06 s later, on the other button
  for (const Heard& h : d->heard) EXPECT_NE(h.type, UIE_DOUBLECLICK) << h.sender;
  Click(310, 110);  // the same button again
  int doubles = 0;
  for (const Heard& h : d->heard)
    if (h.type == UIE_DOUBLECLICK) {
      ++doubles;
      EXPECT_EQ(h.sender, "b");
    }
  EXPECT_EQ(doubles, 1);
}

// The tags are deliberately not in priority order, so the sequence shows that Tab goes by the
// number and not by the place in the layout. The button without a priority appears in neither
// direction.
TEST_F(ManagerTest, TabWrapsFromTheHighestPriorityToTheLowestAndTiesKeepTheirOrder) {
  Open(ManagerDialogOf(ButtonTag("p5", 100, 100, 5) + ButtonTag("p1", 200, 100, 1) + ButtonTag("p3a", 300, 100, 3) +
                       ButtonTag("p3b", 400, 100, 3) + ButtonTag("none", 500, 100)));
  std::vector<std::string> forward, backward;
  for (int i = 0; i < 5; ++i) {
    ui->HandleAction(UIManager::kNextControl, 1.0f);
    forward.push_back(ui->GetFocus()->GetId().Text());
  }
  // Next keeps the first of equal priorities, so p3b is never reached going forward.
  EXPECT_EQ(forward, (std::vector<std::string>{"p1", "p3a", "p5", "p1", "p3a"}));
  // Going back starts at p3a, where the forward run ended. The next lower priority is p1, from
  // there it wraps to p5, then comes p3b as the last of the two with priority 3, then p1.
  for (int i = 0; i < 4; ++i) {
    ui->HandleAction(UIManager::kPrevControl, 1.0f);
    backward.push_back(ui->GetFocus()->GetId().Text());
  }
  // Previous takes the last of equal priorities.
  EXPECT_EQ(backward, (std::vector<std::string>{"p1", "p5", "p3b", "p1"}));
  EXPECT_EQ(ui->GetPointerFocus(), 0);
}

// The pointer rests on one button while Tab selects the other. If the focus were taken from the
// pointer in each frame, the choice made by keyboard would be lost at once.
TEST_F(ManagerTest, AfterTabTheFocusStaysUntilTheMouseMovesOrAButtonChanges) {
  Open(ManagerDialogOf(ButtonTag("under", 100, 100, 1) + ButtonTag("other", 300, 100, 2)));
  PointAt(110, 110);
  EXPECT_EQ(ui->GetFocus(), Find<UIButton>("under"));
  ui->HandleAction(UIManager::kNextControl, 1.0f);
  EXPECT_EQ(ui->GetFocus(), Find<UIButton>("other"));
  Frames(3);
  EXPECT_EQ(ui->GetFocus(), Find<UIButton>("other"));
  // One unit of movement, still over the same button, is enough to hand the focus back to the
  // mouse.
  PointAt(111, 110);
  EXPECT_EQ(ui->GetFocus(), Find<UIButton>("under"));
}

// A positive value of the action is the key going down and a negative one the key coming up. Both
// halves are needed: the first gives the press, the second the release.
TEST_F(ManagerTest, ClickControlPressesAndReleasesTheFocus) {
  TestDialog* d = Open(ManagerDialogOf(ButtonTag("b", 100, 100, 1)));
  ui->HandleAction(UIManager::kNextControl, 1.0f);
  // Selecting the button by Tab has already produced events, so they are dropped to leave just
  // those of the click.
  d->heard.clear();
  ui->HandleAction(UIManager::kClickControl, 1.0f);
  ui->HandleAction(UIManager::kClickControl, -1.0f);
  EXPECT_EQ(d->From("b"), (std::vector<int>{UIE_STATECHANGED, UIE_PRESSED, UIE_STATECHANGED, UIE_RELEASED}));
}

// The result says whether somebody consumed the action. A window that merely hears the event does
// not consume it, so the call returns false with and without a window.
TEST_F(ManagerTest, AnActionNothingTakesReachesTheWindowsAsEventThirteen) {
  EXPECT_FALSE(ui->HandleAction(77, 1.0f));  // no window: nobody consumes it
  TestDialog* d = Open(ManagerDialogOf("<Box id=\"b\"/>"));
  d->heard.clear();
  EXPECT_FALSE(ui->HandleAction(77, -1.0f));
  ASSERT_EQ(d->heard.size(), 1u);
  // The sender is empty because the event comes from no element of the layout.
  EXPECT_EQ(d->heard[0], (Heard{UIE_ACTION, ""}));
  float value = 0;
  int id = 0;
  d->onEvent = [&](const UIEvent& e) {
    // The action's id and value are carried by the derived event class, so a handler has to cast
    // before it can read them.
    if (const auto* a = dynamic_cast<const UIActionEvent*>(&e)) {
      id = a->GetActionId();
      value = a->GetValue();
    }
  };
  ui->HandleAction(78, 0.5f);
  EXPECT_EQ(id, 78);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(ManagerTest, TheNavigationActionsReachTheManagerThroughTheDispatcher) {
  InputServices services = GetInputServices();
  InputServices withActions = services;
  // The services take plain function pointers, so this lambda cannot capture anything and fetches
  // the input manager through its static accessor.
  withActions.registerAction = [](const char* name, void (*handler)(float)) {
    InputManager::GetExisting()->RegisterAction(name, handler);
  };
  SetInputServices(withActions);
  UIManager::RegisterNavigationActions();
  // The previous services are put back as soon as the registration is done, so the replacement
  // does not stay in force for what runs later.
  SetInputServices(services);
  ActionDispatcher* dispatcher = ActionDispatcher::GetInstance();
  EXPECT_STREQ(dispatcher->GetActionName(UIManager::kNextControl), "next_control");
  EXPECT_STREQ(dispatcher->GetActionName(UIManager::kClickControl), "click_control");
  EXPECT_STREQ(dispatcher->GetActionName(UIManager::kPrevControl), "prev_control");
  // The cast gives both sides the same pointer type, so that the base class part of the manager's
  // context is what gets compared.
  EXPECT_EQ(dispatcher->GetContext(), static_cast<ActionContext*>(ui->GetContext()));
  Open(ManagerDialogOf(ButtonTag("b", 100, 100, 1)));
  ActionHandler next = input->GetActionId("next_control");
  ASSERT_NE(next, nullptr);
  // Calling the registered handler directly takes the full path of a key press: from the handler
  // through the dispatcher to the current context, and from there to the manager, which moves the
  // focus.
  next(1.0f);
  EXPECT_EQ(ui->GetFocus(), Find<UIButton>("b"));
}

// The windows are opened in the order below, modal, above. The modal dialog shuts off what was
// opened before it, while a window opened later stays usable by mouse and by Tab.
TEST_F(ManagerTest, UnderAModalDialogClicksMissEverythingHoverIsTheBlockerAndTabStaysInside) {
  Open(ManagerDialogOf(ButtonTag("before", 20, 20, 1)), "before.xml");
  TestModalDialog* modal = Open<TestModalDialog>(
      "<dialog id=\"m\" version=\"1\" x=\"300\" y=\"200\" width=\"400\" height=\"200\" "
      "bgimage=\"base:UI/Game/white4x4.dds\" bgcolor=\"000000:80\">" +
          ButtonTag("in1", 10, 10, 2) + ButtonTag("in2", 100, 10, 3) + "</dialog>",
      "modal.xml");
  Open(ManagerDialogOf(ButtonTag("after", 800, 20, 4), "a"), "after.xml");
  Frame();
  // The background covers the screen, below the dialog's contents.
  VBitmap* background = modal->GetBackground();
  ASSERT_NE(background, nullptr);
  EXPECT_TRUE(background->IsVisible());
  EXPECT_GT(background->GetOrder(), Find<UIButton>("in1")->GetRecord(UIS_NORMAL).image->GetOrder());
  EXPECT_LT(background->GetOrder(), Find<UIButton>("before")->GetRecord(UIS_NORMAL).image->GetOrder());
  float w, h;
  // The size is in screen pixels and covers the whole 800 x 600 screen, although the dialog itself
  // is just 400 x 200 in layout units.
  background->GetTargetSize(w, h);
  EXPECT_FLOAT_EQ(w, 800);
  EXPECT_FLOAT_EQ(h, 600);

  Click(30, 30);
  EXPECT_EQ(ui->GetFocus(), nullptr);
  EXPECT_EQ(ui->GetElementUnderCursor(), nullptr);
  // The hover is a shared blocker object and not null, so code can tell a point shut off by a
  // modal dialog from one with nothing under it.
  EXPECT_EQ(ui->GetHover(), &UISensitiveArea::GetModalBlocker());
  Click(820, 30);  // a window opened after the modal one is above it
  EXPECT_EQ(ui->GetFocus(), Find<UIButton>("after"));

  // The click left the focus on the button with priority 4, the highest, so the first step wraps.
  // It lands on in1 with priority 2, passing over the button with priority 1 that lies under the
  // modal dialog.
  std::vector<std::string> cycle;
  for (int i = 0; i < 4; ++i) {
    ui->HandleAction(UIManager::kNextControl, 1.0f);
    cycle.push_back(ui->GetFocus()->GetId().Text());
  }
  EXPECT_EQ(cycle, (std::vector<std::string>{"in1", "in2", "after", "in1"}));
}

TEST_F(ManagerTest, OpeningAPageClosesTheOtherPages) {
  // The test owns the pages itself, so that it can decide when they are destroyed and check what
  // the manager does with its pointers to them.
  auto first = std::make_unique<TestPage>(Layout("p1.xml", "<page id=\"p1\" version=\"1\"/>"));
  auto second = std::make_unique<TestPage>(Layout("p2.xml", "<page id=\"p2\" version=\"1\"/>"));
  TestDialog* d = Open(ManagerDialogOf("<Box id=\"x\"/>"));
  first->Open(nullptr);
  EXPECT_TRUE(first->IsOpen());
  EXPECT_EQ(ui->GetCurrentPage(), first.get());
  // Drops the events heard so far, so that the search below finds the closing caused by the second
  // page.
  d->heard.clear();
  second->Open(nullptr);
  EXPECT_FALSE(first->IsOpen());
  EXPECT_TRUE(second->IsOpen());
  EXPECT_TRUE(d->IsOpen());  // dialogs stay
  EXPECT_EQ(ui->GetPreviousPage(), first.get());
  EXPECT_EQ(ui->GetCurrentPage(), second.get());
  EXPECT_NE(std::find(d->heard.begin(), d->heard.end(), Heard{UIE_PAGECLOSED, "p1"}), d->heard.end());
  second->Close();
  // The manager keeps plain pointers to the current and the previous page. Destroying a page must
  // clear them, or the two getters would return freed memory.
  first.reset();
  second.reset();
  EXPECT_EQ(ui->GetCurrentPage(), nullptr);
  EXPECT_EQ(ui->GetPreviousPage(), nullptr);
}

// Three pointers of the manager lead into the dialog at the same time: the focus and the element
// under the cursor to the button, and the hover to the area above it. Destroying the dialog must
// clear all three.
TEST_F(ManagerTest, DestroyingADialogWhoseButtonHasFocusAndHoverLeavesNoPointerBehind) {
  auto* d = new TestDialog(Layout("doomed.xml", ManagerDialogOf(ButtonTag("b", 100, 100, 1))));
  d->Open(nullptr);
  auto* area = new CountingArea();
  // The area spans 90 to 190 across and 90 to 150 down and the button 100 to 164 and 100 to 132,
  // so the point (110, 110) lies in both.
  area->SetPosition(90, 90);
  area->SetSize(100, 60);
  d->AddChildFront(area);  // above the button: the pick passes through it
  PointAt(110, 110);
  ASSERT_EQ(ui->GetFocus(), Find<UIButton>("b"));
  ASSERT_EQ(ui->GetHover(), area);
  ASSERT_EQ(ui->GetElementUnderCursor(), Find<UIButton>("b"));
  EXPECT_EQ(area->enters, 1);
  // After this call neither d nor area may be used, so the checks that follow ask the manager
  // alone.
  ui->DestroyElement(d);
  EXPECT_EQ(ui->GetFocus(), nullptr);
  EXPECT_EQ(ui->GetHover(), nullptr);
  EXPECT_EQ(ui->GetElementUnderCursor(), nullptr);
  EXPECT_EQ(ui->GetRoot().GetChildCount(), 0);
  PointAt(120, 120);  // the next hover update finds nothing to tell
  PointAt(130, 130);
  EXPECT_EQ(ui->GetHover(), nullptr);
}

// The dialog closes while the button is still in the middle of sending its press event. Freeing
// the button at once would pull it away under its own running method, so its deletion has to wait.
TEST_F(ManagerTest, AButtonThatClosesItsDialogWhenPressedIsFreedAfterTheEvent) {
  TestDialog* d = Open(ManagerDialogOf(ButtonTag("close", 100, 100, 1)));
  d->onEvent = [&](const UIEvent& e) {
    if (e.GetType() == UIE_PRESSED) d->Close();
  };
  Click(110, 110);
  EXPECT_FALSE(d->IsOpen());
  EXPECT_EQ(ui->GetFocus(), nullptr);
  // The frames run on after the close, with the button gone, to show that nothing still reaches
  // for it.
  Frames(2);
}

// The three points give one call each: the first enters, the second moves within the area, the
// third leaves it.
TEST_F(ManagerTest, TheHoverUpdateTellsAreasOfEnteringMovingAndLeaving) {
  TestDialog* d = Open(ManagerDialogOf("<Box id=\"b\"/>"));
  auto* area = new CountingArea();
  area->SetPosition(100, 100);
  area->SetSize(100, 100);
  d->AddChildFront(area);
  PointAt(150, 150);
  PointAt(160, 150);
  PointAt(500, 500);
  EXPECT_EQ(area->enters, 1);
  EXPECT_EQ(area->moves, 1);
  EXPECT_EQ(area->leaves, 1);
  // A sensitive area takes no click: the pick passes through it.
  UIElement* picked = nullptr;
  EXPECT_FALSE(area->Pick(150, 150, ui->GetRootTransform(), &picked));
}

// An element with canbepicked off takes no focus, yet it still hides what lies below it from the
// hover update. The area comes into reach again where the button does not cover it.
TEST_F(ManagerTest, AnElementThatCannotBePickedStillCoversSensitiveAreasBelowIt) {
  TestDialog* d = Open(ManagerDialogOf(ButtonTag("cover", 100, 100, 1, "canbepicked=\"false\"")));
  auto* area = new CountingArea();
  area->SetPosition(90, 90);
  area->SetSize(100, 60);
  d->AddChild(area);  // below the button
  PointAt(110, 110);
  EXPECT_EQ(ui->GetFocus(), nullptr);
  EXPECT_EQ(ui->GetHover(), nullptr);
  // The button ends at (164, 132) and the area at (190, 150), so this point is inside the area
  // alone.
  PointAt(180, 140);  // beside the button
  EXPECT_EQ(ui->GetHover(), area);
}

class TooltipTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    // A fatal failure in the base set-up returns from that method but does not stop this one, and
    // the manager might not be usable then.
    if (HasFatalFailure()) return;
    ui->SetTooltipStyle(u"base:Fonts/default", UIRgba(255, 255, 255), 14, -20, 24, 24, u"base:UI/Game/white4x4.dds",
                        UIRgba(0, 0, 0, 191), 3, 0);
  }
};

TEST_F(TooltipTest, TheTooltipFadesInOverTheFadeTimeAndOutShowingTheLastText) {
  Open(ManagerDialogOf(ButtonTag("b", 100, 100, 1, "tooltip=\"Press me\"")));
  PointAt(110, 110);
  // The fade takes one second, so 25 frames of 0.02 s bring it to about one half. The tolerance
  // leaves room for the frame that moved the pointer.
  for (int i = 0; i < 25; ++i) Frame(0.02);
  EXPECT_NEAR(ui->GetTooltipFade(), 0.5f, 0.03f);
  EXPECT_TRUE(ui->GetTooltipBackground()->IsVisible());
  EXPECT_EQ(BLString(ui->GetTooltipText().Text()), "Press me");
  // The style gives the background an alpha of 191, which is 0.75 of 255, and the fade scales it:
  // at half fade it is about 0.375.
  EXPECT_NEAR(ui->GetTooltipBackground()->GetTransparencyAlpha(), 0.75f * ui->GetTooltipFade(), 0.01f);
  EXPECT_EQ(ui->GetTooltipBackground()->GetOrder(), UIManager::kTooltipBackgroundOrder);
  Frames(30);
  EXPECT_FLOAT_EQ(ui->GetTooltipFade(), 1.0f);
  PointAt(600, 600);  // the source goes
  Frames(10);
  EXPECT_LT(ui->GetTooltipFade(), 1.0f);
  EXPECT_GT(ui->GetTooltipFade(), 0.0f);
  // The text is kept while fading out, though its source is gone; clearing it at once would leave
  // an empty box on the screen.
  EXPECT_EQ(BLString(ui->GetTooltipText().Text()), "Press me");
  Frames(60);
  EXPECT_FALSE(ui->GetTooltipBackground()->IsVisible());
}

TEST_F(TooltipTest, ATooltipNearTheBottomRightCornerStaysOnTheScreen) {
  Open(ManagerDialogOf(ButtonTag("corner", 950, 730, 1, "tooltip=\"A tooltip that is long enough\"")));
  PointAt(1000, 760);
  Frames(60);
  float x, y, w, h;
  ui->GetTooltipBackground()->GetPos(x, y);
  ui->GetTooltipSize(w, h);
  EXPECT_GT(w, 0);
  // Position and size are in screen pixels, so the far edges must meet the 800 x 600 screen
  // exactly, whatever width the font gives the text.
  EXPECT_FLOAT_EQ(x + w, 800);
  EXPECT_FLOAT_EQ(y + h, 600);
  // Near the top left it sits at the offset from the cursor, less the margin.
  Open(ManagerDialogOf(ButtonTag("left", 0, 0, 1, "tooltip=\"Short\""), "e"), "e.xml");
  PointAt(10, 10);
  Frames(5);
  ui->GetTooltipBackground()->GetPos(x, y);
  const float margin = 3 * 800.0f / 1024.0f;
  // The cursor position and the margin are scaled from layout to screen, the offset of 24 is not:
  // 7.81 + 24 - 2.34 gives about 29.47.
  EXPECT_NEAR(x, 10 * 800.0f / 1024.0f + 24 - margin, 1.0f);
}

TEST_F(TooltipTest, ALongTooltipWrapsAtItsMaximumWidth) {
  Open(ManagerDialogOf(
      ButtonTag("b", 100, 100, 1,
                "tooltip=\"A very long tooltip text that goes on and on well beyond the maximum width of "
                "four hundred and fifty units\"")));
  PointAt(110, 110);
  Frames(3);
  EXPECT_TRUE(ui->IsTooltipWrapped());
  float w, h;
  ui->GetTooltipSize(w, h);
  // The limit of 450 is in layout units, which makes 351.56 pixels on this screen. A wrapped
  // tooltip takes the full width, and its height must exceed two lines of size 14, about 21.9
  // pixels.
  EXPECT_FLOAT_EQ(w, 450 * 800.0f / 1024.0f);
  EXPECT_GT(h, 2 * 14 * 600.0f / 768.0f);
}

// The switch governs the tooltips of selectable elements such as buttons. A tip set by a link
// inside a static text does not depend on it.
TEST_F(TooltipTest, TextTooltipsShowAlsoWithSelectableTooltipsSwitchedOff) {
  cvar::ui_tooltips().SetBool(false);
  Open(ManagerDialogOf(
      "<StaticText id=\"t\" x=\"100\" y=\"100\" width=\"300\" height=\"40\" font=\"base:Fonts/default\" "
      "textHAlign=\"left\" text=\"\xC2\xA7{LinkTip}Linked words\xC2\xA7{} and more\"/>" +
      ButtonTag("b", 100, 300, 1, "tooltip=\"Hidden\"")));
  // The text is aligned to the left and starts at x = 100, so this point falls on the linked words
  // and not on the plain ones after them.
  PointAt(110, 115);
  Frames(10);
  EXPECT_EQ(ui->GetElementUnderCursor(), Find<UIStaticText>("t"));
  EXPECT_EQ(BLString(ui->GetTooltipText().Text()), "LinkTip");
  EXPECT_GT(ui->GetTooltipFade(), 0.0f);
  PointAt(110, 310);
  Frames(60);
  EXPECT_EQ(ui->GetFocus(), Find<UIButton>("b"));
  // The old text remains because the button never replaces it; the fade at zero is what shows that
  // no tooltip is up.
  EXPECT_EQ(BLString(ui->GetTooltipText().Text()), "LinkTip");  // the button's stays off
  EXPECT_FLOAT_EQ(ui->GetTooltipFade(), 0.0f);
}

// The software cursor adds up relative mouse motion by itself, starting at the middle of the 800 x
// 600 screen, and has to do its own clamping: the last valid pixel is (799, 599).
TEST_F(ManagerTest, TheSoftwareCursorMovesByTheMouseAndStaysOnTheScreen) {
  UISoftwareCursor* cursor = Cursor();
  ASSERT_NE(cursor, nullptr);
  EXPECT_FALSE(cursor->IsShown());  // no window yet
  Open(ManagerDialogOf("<Box id=\"b\"/>"));
  EXPECT_TRUE(cursor->IsShown());
  EXPECT_TRUE(VisInput_cl::IsRelativeMouseMode());
  int x, y;
  cursor->GetPosition(x, y);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
  VisInput_cl::InjectMouseMotion(30, -20);
  Frame();
  cursor->GetPosition(x, y);
  EXPECT_EQ(x, 430);
  EXPECT_EQ(y, 280);
  VBitmap* image = cursor->GetImage();
  ASSERT_NE(image, nullptr);
  float px, py;
  image->GetPos(px, py);
  EXPECT_FLOAT_EQ(px, 430);
  EXPECT_EQ(image->GetOrder(), UISoftwareCursor::kImageOrder);
  VisInput_cl::InjectMouseMotion(100000, 100000);
  Frame();
  cursor->GetPosition(x, y);
  EXPECT_EQ(x, 799);
  EXPECT_EQ(y, 599);
  VisInput_cl::InjectMouseMotion(-100000, -100000);
  Frame();
  cursor->GetPosition(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  cursor->Freeze();
  VisInput_cl::InjectMouseMotion(50, 50);
  // Motion that arrives while the cursor is frozen is ignored.
  Frame();
  cursor->GetPosition(x, y);
  EXPECT_EQ(x, 0);
}

TEST_F(ManagerTest, TheSoftwareCursorMovesAsFarAsTheHandAfterASlowFrame) {
  UISoftwareCursor* cursor = Cursor();
  ASSERT_NE(cursor, nullptr);
  Open(ManagerDialogOf("<Box id=\"b\"/>"));
  int x, y;
  cursor->GetPosition(x, y);
  // A frame two seconds after the last poll once carried the cursor four times as far.
  clock.AdvanceSeconds(2.0);
  VisInput_cl::InjectMouseMotion(30, -20);
  Frame();
  int nx, ny;
  cursor->GetPosition(nx, ny);
  // The motion is a distance and must not be multiplied by the frame time, so the cursor moves 30
  // and -20 pixels however long the frame was.
  EXPECT_EQ(nx, x + 30);
  EXPECT_EQ(ny, y - 20);
}

TEST_F(ManagerTest, TheSoftwareCursorShowsOnceAndKeepsItsImageAndHotspotForTheSameFile) {
  UISoftwareCursor* cursor = Cursor();
  ASSERT_NE(cursor, nullptr);
  Open(ManagerDialogOf("<Box id=\"b\"/>"));
  // Opening the window has already shown the cursor, so these calls make three. The two calls of
  // Hide at the end still hide it: showing is a state and not a count.
  cursor->Show();
  cursor->Show();
  EXPECT_TRUE(cursor->GetImage()->IsVisible());
  // The file is the one already in use, so the call returns false and the new hotspot is dropped
  // along with it.
  EXPECT_FALSE(cursor->SetImage(u"base:UI/Game/Icons/cursor/cursor_default01.dds", 5, 5));
  EXPECT_EQ(cursor->GetHotspotX(), 0);
  EXPECT_TRUE(cursor->SetImage(u"save:square8.dds", 4, 4));
  EXPECT_EQ(cursor->GetHotspotX(), 4);
  cursor->SetOverlayOff(false);
  ASSERT_NE(cursor->GetOverlay(), nullptr);
  EXPECT_TRUE(cursor->GetOverlay()->IsVisible());
  // The overlay takes the place of the normal image, so just one of the two is visible at a time.
  EXPECT_FALSE(cursor->GetImage()->IsVisible());
  EXPECT_EQ(cursor->GetOverlay()->GetOrder(), UISoftwareCursor::kOverlayOrder);
  cursor->Hide();
  cursor->Hide();
  EXPECT_FALSE(cursor->IsShown());
  EXPECT_FALSE(cursor->GetOverlay()->IsVisible());
}

class NoSceneTest : public ManagerTest {
 protected:
  void SetUp() override {
    // The flag must be set before the base set-up runs, which reads it to decide whether to start
    // the manager. The tests of this fixture call Initialize themselves, once their own conditions
    // are in place.
    mStartManager = false;
    ManagerTest::SetUp();
  }
};

TEST_F(NoSceneTest, BeforeTheEngineHasASceneTheCursorDrawsNothingAndTriesAgain) {
  // The world has to be gone before the manager starts, so that the cursor meets a missing scene
  // on its first attempt to load its image.
  Vision::UnloadWorld();
  ui->Initialize();
  Open(ManagerDialogOf("<Box id=\"b\"/>"));
  UISoftwareCursor* cursor = Cursor();
  ASSERT_NE(cursor, nullptr);
  Frame();
  EXPECT_EQ(cursor->GetImage(), nullptr);
  // A missing scene is a normal state during start-up, so the cursor must stay silent about it and
  // not report an error.
  EXPECT_FALSE(console.Mentions("software mouse cursor"));
  ASSERT_TRUE(Vision::LoadWorld("base:Maps/empty.v3d"));
  // Closing the window and opening another brings the cursor up afresh, now with a world loaded.
  ui->GetRoot().FirstChild()->Close();
  Open(ManagerDialogOf("<Box id=\"b\"/>"), "again.xml");
  Frame();
  ASSERT_NE(cursor->GetImage(), nullptr);
  EXPECT_TRUE(cursor->GetImage()->IsVisible());
}

TEST_F(NoSceneTest, TheHardwareCursorIsTheSystemPointer) {
  // The variable is set before Initialize because that is where the kind of cursor gets chosen.
  cvar::ui_hardwarecursor().SetBool(true);
  ui->Initialize();
  ASSERT_NE(ui->GetCursor(), nullptr);
  EXPECT_FALSE(ui->GetCursor()->IsSoftware());
  Open(ManagerDialogOf(ButtonTag("b", 100, 100, 1)));
  EXPECT_TRUE(VisInput_cl::IsPointerShown());
  EXPECT_FALSE(VisInput_cl::IsRelativeMouseMode());
  // The system pointer takes screen pixels: 110 in the layout becomes 85 on both axes, which is
  // about 108.8 in layout units and so still on the button.
  VisInput_cl::SetPointerPosition(static_cast<int>(110 * 800 / 1024), static_cast<int>(110 * 600 / 768));
  Frame();
  EXPECT_EQ(ui->GetFocus(), Find<UIButton>("b"));
  ui->GetRoot().FirstChild()->Close();
  EXPECT_FALSE(VisInput_cl::IsPointerShown());
}

// Stands in for the context of the game, to which the dispatcher must return when the interface
// stops.
class GameContext : public ActionContext {
 public:
  GameContext() : ActionContext("GameContextOfTheTest", "game") {}
  void OnAction(int, float) override {}
};

TEST_F(ManagerTest, ShutdownClosesEveryWindowAndRestoresTheContext) {
  TestDialog* a = Open(ManagerDialogOf("<Box id=\"x\"/>"), "a.xml");
  TestDialog* b = Open(ManagerDialogOf("<Box id=\"y\"/>", "e"), "b.xml");
  GameContext game;
  // The stop closes the windows itself, removes the cursor, hands the dispatcher over to the given
  // context and sets the input mode back to 0.
  ui->Shutdown(&game);
  EXPECT_FALSE(a->IsOpen());
  EXPECT_FALSE(b->IsOpen());
  EXPECT_EQ(ui->GetCursor(), nullptr);
  EXPECT_FALSE(ui->IsStarted());
  EXPECT_EQ(ActionDispatcher::GetInstance()->GetContext(), &game);
  EXPECT_EQ(input->GetMode(), 0);
  ui->Render();  // nothing while stopped
  EXPECT_FALSE(ui->HandleAction(UIManager::kNextControl, 1.0f));
}

TEST_F(ManagerTest, TheHudSwitchShowsAndHidesTheRegistry) {
  UIHudRegistry* hud = UIHudRegistry::GetInstance();
  struct Item : UIHudItem {
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
    void Update() override { ++updates; }
    int shows = 0, hides = 0, updates = 0;
  } item;
  hud->Add(&item);
  cvar::hud_visible().SetBool(true);
  EXPECT_TRUE(hud->IsVisible());
  // The item is shown once when the variable turns true and then updated in each frame. The two
  // frames after switching off add no updates, so the count stays at 2.
  Frames(2);
  EXPECT_EQ(hud->GetDepth(), -20000);
  cvar::hud_visible().SetBool(false);
  Frames(2);
  EXPECT_EQ(item.shows, 1);
  EXPECT_EQ(item.hides, 1);
  EXPECT_EQ(item.updates, 2);
  // The item is a local of this test while the registry lives on, so it must be taken out before
  // it goes out of scope.
  hud->Remove(&item);
}

// The manager is deleted at process exit, after the variables: a stop must undo only what a
// start did, and a manager never started must not reach them.
TEST_F(ManagerTest, AStopWithoutAStartLeavesTheHudSwitchAlone) {
  // This first stop matches the start made by the fixture and removes the handler which that start
  // installed.
  ui->StopUI();
  EXPECT_EQ(cvar::hud_visible().GetChangeHandler(), nullptr);
  const ConfigVar::ChangeHandler other = [](ConfigVar&, int, const BLString&) { return true; };
  cvar::hud_visible().SetChangeHandler(other);
  // The second stop has no start to undo. The foreign handler serves as a marker: a stop that
  // clears the variable regardless would remove it.
  ui->StopUI();
  EXPECT_EQ(cvar::hud_visible().GetChangeHandler(), other);
  // The variable outlives the test, so the marker is taken off again by hand.
  cvar::hud_visible().SetChangeHandler(nullptr);
}

// While the tool layer is on, the tool windows own the keyboard: the interface's frames leave the
// input mode at 1; with the layer off they set it back to 0.
TEST_F(ManagerTest, WhileTheToolLayerIsOnTheFramesLeaveTheInputMode) {
  XGUIMenu::Create();
  XGUIMenu* menu = XGUIMenu::GetExisting();
  ASSERT_NE(menu, nullptr);
  menu->SetActive(false);
  menu->SetActive(true);
  ASSERT_EQ(input->GetMode(), 1);
  Frames(3);
  EXPECT_EQ(input->GetMode(), 1);
  menu->SetActive(false);
  // With the layer off the mode is set to 1 by hand, so that the check below can tell that the
  // frames really changed it back.
  input->SetMode(1);
  Frames(3);
  EXPECT_EQ(input->GetMode(), 0);
  XGUIMenu::Destroy();
}

}  // namespace
