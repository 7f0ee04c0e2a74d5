// One edit of a prototype from the gallery to its file, as a user makes it: the page loaded, the
// box armed for placing and opened by a double click, its placement, traits and commands, a
// child dragged and named, a light edited and cancelled, Ok; the file read back names the
// dragged child and saves to the same bytes.
#include <string>

#include "app/registrations/worldregistrations.h"
#include "editor/childeditor.h"
#include "editor/childeditorview.h"
#include "editor/commandeditor.h"
#include "editor/lightpreviewview.h"
#include "editor/lightseditor.h"
#include "editor/loadprotodialog.h"
#include "editor/protoobjeditor.h"
#include "editor/prototraitseditor.h"
#include "editor/prototypegallery.h"
#include "editor/prototypegalleryitem.h"
#include "editor/prototypesdialog.h"
#include "gfx/prototypelight.h"
#include "tests/editor/editorfixture.h"
#include "tests/editor/prototypetext.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "tools/xradiogroup.h"
#include "world/prototypechild.h"

namespace {

// Plays a whole editing session through the events the controls would send, with each step
// building on the state the last one left. The Prototype taken from the object editor is one live
// instance: the traits, command, child and light editors are all opened from that editor and their
// results are looked for in it, until Ok writes it out. In hands a dialog an event with the
// control as sender, and MouseIn does the same for mouse input in a preview view. Because the
// steps are chained, ASSERT guards most pointers and windows that later steps rely on.
class PrototypeScenarioTest : public EditorTest {
 protected:
  // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
  // here before going on. The variable is set before StartEditor so that it already holds while
  // the editor starts.
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    cvar::z4_loadbinary().SetInt(0);
    StartEditor();
  }
  // A null control is reported as a test failure and never reaches the listener. For XEV_SELECT on
  // a list, value carries the chosen item; a plain click leaves it 0.
  static bool In(XListener* listener, XControl* control, uint32_t type = XEV_CLICK, int value = 0) {
    EXPECT_NE(control, nullptr);
    return control != nullptr && listener->OnEvent(XEvent::Ints(type, control, value, 0));
  }
  // x and y count from the view's own corner. With a view at (100, 50), the point (256, 192) is
  // sent as (356, 242).
  static void MouseIn(PreviewView* view, uint32_t type, float x, float y) {
    view->OnInput(XEvent::Floats(type, view, view->GetRect().x + x, view->GetRect().y + y));
  }
};

TEST_F(PrototypeScenarioTest, ABoxEditedFromTheGalleryReachesItsFileAndSavesTheSameAgain) {
  PrototypesDialog* dialog = gEditor->GetPrototypesDialog();
  ASSERT_NE(dialog, nullptr);
  // The "Misc" page, loaded five cells a frame.
  XListBox* groups = dialog->GetGroupList();
  In(dialog, groups, XEV_SELECT, groups->GetIdByIndex(groups->FindItem("Misc")));
  PrototypeGallery* misc = dialog->GetCurrentPage();
  ASSERT_NE(misc, nullptr);
  // GetList stays non-null while cells are waiting. The limit of 100 ticks turns a loader that
  // never finishes into a failed search below instead of a hang.
  for (int frame = 0; dialog->GetLoadDialog()->GetList() != nullptr && frame < 100; ++frame)
    dialog->GetLoadDialog()->OnEvent(XEvent::Ints(XEV_FRAME, XGUI::GetDesktop(), 0, 0));
  PrototypeGalleryItem* cell = nullptr;
  // Cells are matched by pointer, so the page has to hold the same instance that BoxPrototype
  // returns. That works only once the page is loaded.
  for (int i = 0; i < misc->GetItemCount(); ++i)
    if (misc->GetItem(i)->GetPrototype() == BoxPrototype()) cell = misc->GetItem(i);
  ASSERT_NE(cell, nullptr);
  const XRect r = cell->GetRect();
  cell->HandleEvent(XEvent::Floats(XIN_LEFT_DOWN, cell, r.x + 10.0f, r.y + 40.0f));
  EXPECT_EQ(gEditor->GetMousePrototype(), BoxPrototype());
  cell->HandleEvent(XEvent::Floats(XIN_DOUBLE_CLICK, cell, r.x + 10.0f, r.y + 40.0f));
  ProtoObjEditor* object = dialog->GetObjectEditor();
  ASSERT_TRUE(object->IsShown());
  Prototype* box = object->GetPrototype();
  ASSERT_EQ(box, BoxPrototype());

  // Placement, traits and two commands, the second moved up.
  auto* placement = dynamic_cast<XRadioGroup*>(object->GetControl("Placement"));
  // Index 1 is chosen here and must come back as mPlacement 1 from the file at the end. Select
  // changes the group; the event after it tells the editor.
  placement->Select(placement->GetButtons()[1]);
  In(object, placement);
  In(object, object->GetControl("TraitsEditor"));
  ProtoTraitsEditor* traits = object->GetTraitsEditor();
  ASSERT_TRUE(traits->IsShown());
  traits->GetUseBox(4)->SetChecked(true);
  In(traits, traits->GetControl("Ok"));
  EXPECT_NE(box->mFlags & OF_CUTABLE, 0);
  In(object, object->GetControl("CommandEditor"));
  CommandEditor* commands = object->GetCommandEditor();
  for (const char* name : {"Climb", "Lift"}) {
    commands->GetNewCommandBox()->SetCaption(name);
    In(commands, commands->GetControl("AssignNew"));
  }
  XListBox* assigned = commands->GetAssignedList();
  // New commands are appended, so the last row is "Lift". Up turns [..., Climb, Lift] into [...,
  // Lift, Climb].
  assigned->SelectByIndex(assigned->GetCount() - 1, 0);
  In(commands, commands->GetControl("Up"));
  In(commands, commands->GetControl("Ok"));
  std::vector<std::string> names;
  for (auto* n = box->mCommands.GetHead(); n != nullptr; n = n->next) names.emplace_back(n->value.Text());
  // With fewer than two names the unsigned size() - 2 below would wrap round. Only the last two
  // are compared, so commands the box already had do not matter.
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[names.size() - 2], "Lift");
  EXPECT_EQ(names.back(), "Climb");

  // A box child, dragged 50 pixels and named "lid".
  In(object, object->GetControl("ChildEditor"));
  auto* children = dynamic_cast<ChildEditor*>(gEditor->FindTool("childeditor.xml"));
  ASSERT_TRUE(children->IsShown());
  auto* childGroups = dynamic_cast<XDropList*>(children->GetControl("ProtoGroupList"));
  In(children, childGroups, XEV_SELECT, childGroups->FindItem("Misc"));
  auto* protoList = dynamic_cast<XListBox*>(children->GetControl("ProtoList"));
  In(children, protoList, XEV_SELECT, protoList->FindItem("Box"));
  In(children, children->GetControl("AddChild"));
  PrototypeChild* lid = children->GetSelectedChild();
  ASSERT_NE(lid, nullptr);
  children->FrameUpdate();
  ChildEditorView* childView = children->GetView();
  MouseIn(childView, XIN_LEFT_DOWN, 256.0f, 192.0f);
  // Five moves of 10 pixels take the pointer from 256 to 306, where it is released. The drag is
  // horizontal, and the file is later checked only for an x that is no longer 0.
  for (int i = 1; i <= 5; ++i) MouseIn(childView, XIN_MOUSE_MOVE, 256.0f + 10.0f * float(i), 192.0f);
  MouseIn(childView, XIN_LEFT_UP, 306.0f, 192.0f);
  children->GetControl("ChildName")->SetCaption("lid");
  In(children, children->GetControl("ChildName"), XEV_SELECT);
  In(children, children->GetControl("Ok"));
  // The reloaded prototype has its own child objects, so the id, not the pointer, finds the lid
  // again.
  const int lidId = lid->mId;

  // The lights: a corner dragged, then Cancel leaves the prototype's bytes.
  const std::u16string beforeLights = SerialisedPrototype(*box);
  In(object, object->GetControl("Lights"));
  auto* lights = dynamic_cast<LightsEditor*>(gEditor->FindTool("lights.xml"));
  ASSERT_TRUE(lights->IsShown());
  auto* lightList = dynamic_cast<XListBox*>(lights->GetControl("List"));
  In(lights, lightList, XEV_SELECT, lightList->GetIdByIndex(0));
  PrototypeLight* light = lights->GetSelectedLight();
  ASSERT_NE(light, nullptr);
  // Set on the light itself rather than through a control. This flag and the dragged corner are
  // the edits that Cancel has to drop.
  light->mRadiate = true;
  lights->FrameUpdate();
  float x, y;
  // Project gives a point relative to the view, which MouseIn then shifts by the view's corner. x
  // and y have no initial value, so the test must stop if the projection fails.
  ASSERT_TRUE(lights->GetView()->Project(light->mCorners[0] + LightPreviewView::Origin(), x, y));
  MouseIn(lights->GetView(), XIN_LEFT_DOWN, x, y);
  MouseIn(lights->GetView(), XIN_MOUSE_MOVE, x + 30.0f, y + 10.0f);
  MouseIn(lights->GetView(), XIN_LEFT_UP, x + 30.0f, y + 10.0f);
  In(lights, lights->GetControl("Cancel"));
  EXPECT_EQ(SerialisedPrototype(*box), beforeLights);

  // Ok saves; the file read back has the dragged "lid", and saving it again gives the same bytes.
  In(object, object->GetControl("Ok"));
  EXPECT_FALSE(object->IsShown());
  const std::string file = ModFile("Prototypes/Objects/Misc/box.z4p");
  const std::string written = ReadFile(file);
  ASSERT_FALSE(written.empty());
  // A second instance built from the file, separate from the edited box, so the values checked
  // below come from what was written.
  Prototype reloaded(box->mCategory, box->mFolder, box->mFileName, true);
  EXPECT_EQ(reloaded.mPlacement, 1);
  const PrototypeChild* read = reloaded.FindChild(lidId);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->mName, BLWString(u"lid"));
  EXPECT_NE(read->mPosition.x, 0.0f);
  ASSERT_TRUE(reloaded.SaveXML());
  // SaveXML has overwritten the same file by now, which is why its first contents were kept in
  // written.
  EXPECT_EQ(ReadFile(file), written);
}

}  // namespace
