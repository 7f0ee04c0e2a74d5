// The navigator, the object overview and the about window: their menu items, their buttons and
// what they show.
#include <string>

#include "app/registrations/baseregistrations.h"
#include "editor/aboutdialog.h"
#include "editor/navigator.h"
#include "editor/objectoverview.h"
#include "gfx/gamecamera.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xtreeitem.h"
#include "tools/xtreeview.h"

namespace {

// Drives three editor windows by sending them the events that menu items, buttons and tree items
// raise, then checks their state, their captions and the scene. Each test starts from a running
// editor on a newly loaded default map and gets its window from gEditor, and controls are looked
// up by name. Object counts are measured against a value read at the start of the test, so they
// hold however many objects the map brings.
class EditorWindowsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be asked for here
    // before the editor is started.
    if (HasFatalFailure()) return;
    StartEditor();
    ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
  }
  // The dialog must have a control of that name. The caption is copied into a std::string, so that
  // EXPECT_EQ compares the text and not pointers.
  std::string Label(XDialog* dialog, const char* name) { return dialog->GetControl(name)->GetCaption().Text(); }
};

TEST_F(EditorWindowsTest, TheNavigatorStepsTheCameraAndRepeatsEvery20Milliseconds) {
  Navigator* navigator = gEditor->GetNavigator();
  ASSERT_NE(navigator, nullptr);
  for (const char* name : {"Up", "Dn", "Left", "Right", "Bwd", "Fwd", "TurnLeft", "TurnRight"}) {
    // The cast gives null for a missing button as well as for a control of another type, so one
    // check covers both.
    auto* button = dynamic_cast<XButton*>(navigator->GetButton(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->GetFirstRepeatDelay(), 20);
    EXPECT_EQ(button->GetRepeatInterval(), 20);
  }
  Send(navigator->GetMenuItem());
  EXPECT_TRUE(navigator->IsShown());
  EXPECT_STREQ(navigator->GetMenuItem()->GetCaption().Text(), "Hide &Navigator");
  auto* fast = dynamic_cast<XCheckBox*>(navigator->GetDialog()->GetControl("Fast"));
  ASSERT_NE(fast, nullptr);
  fast->SetChecked(true);
  // The box is set before its event goes out, so that the handler finds the new state.
  Send(fast);
  EXPECT_FLOAT_EQ(navigator->GetSpeed(), 4.0f);
  fast->SetChecked(false);
  Send(fast);
  EXPECT_FLOAT_EQ(navigator->GetSpeed(), 1.0f);
  auto* camera = dynamic_cast<GameCamera*>(gScene->GetCamera());
  // With another kind of camera the turning check is skipped and the test goes on.
  if (camera != nullptr) {
    const float yaw = camera->GetOrientation().x;
    Send(navigator->GetButton("TurnLeft"));
    // One step left and one step right must cancel out; the tolerance leaves room for float
    // rounding.
    Send(navigator->GetButton("TurnRight"));
    EXPECT_NEAR(camera->GetOrientation().x, yaw, 1e-4f);
  }
  EXPECT_TRUE(Send(navigator->GetButton("Fwd"), XEV_VALUE_CHANGED)) << "a held button's repeat steps too";
  navigator->OnEvent(XEvent::Ints(XEV_CLOSE, nullptr, 0, 0));
  EXPECT_FALSE(navigator->IsShown());
}

TEST_F(EditorWindowsTest, TheOverviewCountsAndGroupsTheMapsObjects) {
  ObjectOverview* overview = gEditor->GetObjectOverview();
  ASSERT_NE(overview, nullptr);
  ASSERT_NE(overview->GetTree(), nullptr);
  Send(overview->GetMenuItem());
  ASSERT_TRUE(overview->IsShown());
  // With 5 objects in the map, the count must go to 7 after the two boxes and to 6 once one is
  // removed.
  const int before = overview->GetObjectCount();
  EGenericObject* a = MakeBox(VisVector_cl(10.0f, 0.0f, 0.0f));
  EGenericObject* b = MakeBox(VisVector_cl(20.0f, 0.0f, 0.0f));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(overview->GetObjectCount(), before + 2);
  EXPECT_EQ(Label(overview->GetDialog(), "Objects"), std::to_string(before + 2));
  EXPECT_EQ(Label(overview->GetDialog(), "TexMem"), "0 byte, count: 0");
  // Both under one group of their prototype.
  XTreeItem* objects = overview->GetTree()->FindByName("Objects");
  ASSERT_NE(objects, nullptr);
  EXPECT_NE(objects->FindById(a->mID), nullptr);
  EXPECT_NE(objects->FindById(b->mID), nullptr);
  // Taking the object out of the scene does not delete it, so the delete follows, in this order.
  gScene->RemoveActor(b);
  delete b;
  EXPECT_EQ(overview->GetObjectCount(), before + 1);
  // The group item found before the removal is used again, so the tree has to keep it when one of
  // its objects goes.
  EXPECT_EQ(objects->FindById(a->mID) != nullptr, true);
  // The view by name, and back.
  Send(overview->GetDialog()->GetControl("ToggleView"));
  EXPECT_FALSE(overview->IsByPrototype());
  // The button names the view it switches to, not the one shown.
  EXPECT_STREQ(overview->GetDialog()->GetControl("ToggleView")->GetCaption().Text(), "By Prototype");
  EXPECT_EQ(overview->GetObjectCount(), before + 1);
  Send(overview->GetDialog()->GetControl("ToggleView"));
  EXPECT_TRUE(overview->IsByPrototype());
}

// One marked object at a time: activating an item moves the tag marker there; a refresh and the
// close box take it off, also when the marked object has gone meanwhile.
TEST_F(EditorWindowsTest, TheOverviewsMarkerFollowsTheActivatedItem) {
  ObjectOverview* overview = gEditor->GetObjectOverview();
  ASSERT_NE(overview, nullptr);
  Send(overview->GetMenuItem());
  ASSERT_TRUE(overview->IsShown());
  ASSERT_NE(gEditor->GetTagPrototype(), nullptr);
  EGenericObject* a = MakeBox(VisVector_cl(10.0f, 0.0f, 0.0f));
  EGenericObject* b = MakeBox(VisVector_cl(20.0f, 0.0f, 0.0f));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  XTreeView* tree = overview->GetTree();
  // An ASSERT in here leaves only the lambda, and the test itself runs on. The item is looked up
  // anew on each call, so none is held across a refresh.
  auto activate = [&](EGenericObject* object) {
    XTreeItem* item = tree->FindByName("Objects") != nullptr ? tree->FindByName("Objects")->FindById(object->mID) : nullptr;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(overview->OnEvent(XEvent::Ints(XEV_SELECT, tree, int(item->GetHandle()), 0)));
  };
  activate(a);
  EXPECT_EQ(overview->GetMarkedId(), a->mID);
  EXPECT_NE(a->mMarkerEntity, nullptr);
  EXPECT_EQ(gScene->GetSelection().GetCount(), 0) << "without Ctrl only the camera and the marker move";
  activate(b);
  EXPECT_EQ(overview->GetMarkedId(), b->mID);
  EXPECT_EQ(a->mMarkerEntity, nullptr);
  EXPECT_NE(b->mMarkerEntity, nullptr);
  overview->Refresh();
  // An id of 0 means that no object is marked.
  EXPECT_EQ(overview->GetMarkedId(), 0);
  EXPECT_EQ(b->mMarkerEntity, nullptr);
  // The marked object goes; the close box then finds nothing to take the marker from.
  activate(a);
  // The object is deleted while it is still the marked one, so closing must not touch it through
  // an old pointer.
  gScene->RemoveActor(a);
  delete a;
  EXPECT_TRUE(overview->OnEvent(XEvent::Ints(XEV_CLOSE, nullptr, 0, 0)));
  EXPECT_FALSE(overview->IsShown());
  EXPECT_EQ(overview->GetMarkedId(), 0);
}

TEST_F(EditorWindowsTest, TheInfoDumpListsEachPrototypeOnceInTheProgramsFolder) {
  // Three boxes at x = 0, 50 and 100 share one prototype, which the dump must still name only
  // once.
  for (int i = 0; i < 3; ++i) MakeBox(VisVector_cl(float(i) * 50.0f, 0.0f, 0.0f));
  ObjectOverview* overview = gEditor->GetObjectOverview();
  const std::string text = overview->InfoDumpText();
  const std::string box = "Objects/Misc/box.z4p";
  const size_t first = text.find(box);
  ASSERT_NE(first, std::string::npos) << text;
  // The search goes on one character after the first hit, so any second mention would be found.
  EXPECT_EQ(text.find(box, first + 1), std::string::npos) << "once";
  ASSERT_TRUE(overview->WriteInfoDump());
  // Folder and file name are joined without a separator, so fs_execdir has to end in a slash.
  const std::string file = ReadFile(BLWString(cvar::fs_execdir().GetWString()).ToNarrow().Text() + std::string("infodump.txt"));
  // The scene is not changed between building the text and writing the file, so the two must match
  // exactly.
  EXPECT_EQ(file, text);
  EXPECT_TRUE(console.Printed("Dumping info finished!"));
}

TEST_F(EditorWindowsTest, TheAboutWindowShowsHidesAndNeedsAConfiguredPage) {
  AboutDialog* about = gEditor->GetAboutDialog();
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE(about->IsShown());
  Send(about->GetMenuItem());
  EXPECT_TRUE(about->IsShown());
  Send(about->GetDialog()->GetControl("Website"));
  // This holds only while no web page is configured; the button then prints the message to the
  // console.
  EXPECT_TRUE(console.Printed("!About: no web page configured")) << console.All();
  Send(about->GetDialog()->GetControl("Ok"));
  EXPECT_FALSE(about->IsShown());
}

}  // namespace
