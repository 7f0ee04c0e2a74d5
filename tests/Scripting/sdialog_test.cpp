// Script dialogs over the tool-window toolkit: clicks and selection changes
// queue in order, members find controls by name and leave controls of
// another type alone, and a script's dialogs go with the script.
#include "Scripting/sdialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Scripting/scriptdialogregistry.h"
#include "Scripting/scriptscheduler.h"
#include "tests/tools/toolkitfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xevent.h"
#include "tools/xlistbox.h"
#include "tools/xtogglebutton.h"
#include "tools/xwindow.h"

namespace ScriptApi {
namespace {

// Controls are inactive unless the file says otherwise.
const char kDialog[] =
    "<dialog w='300' h='260'>"
    "<button name='ok' active='1' caption='OK' x='10' y='10' w='80' h='20'/>"
    "<checkbox name='check' active='1' caption='Check' x='10' y='40' w='80' h='20'/>"
    "<togglebutton name='toggle' active='1' caption='Toggle' x='10' y='70' w='80' h='20'/>"
    "<listbox name='list' active='1' x='100' y='10' w='150' h='80'/>"
    "<droplist name='drop' active='1' caption='one|two' x='100' y='100' w='150' h='20'/>"
    "<editbox name='edit' active='1' x='10' y='130' w='150' h='20'/>"
    "</dialog>";

// Every test starts with one shown dialog that holds a control of each kind, found by the names in
// its XML. Events reach the dialog's listener, which queues clicks and selection changes until
// GetEvent takes them out one at a time. The fixture's own dialog is also counted by the registry,
// so counts in the tests include it.
class SDialogTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so the failure has to be
    // tested here before the toolkit is used.
    if (HasFatalFailure()) return;
    // The file put under the directory save/ is the one opened through the save: prefix.
    Put("save/dialog.xml", kDialog);
    dialog = std::make_unique<SDialog>("save:dialog.xml");
    dialog->Show(true);
  }
  void TearDown() override {
    // The dialog goes first, while the registry and toolkit still exist. The scheduler goes before
    // the registry, because ending a script takes that script's dialogs out of the registry.
    dialog.reset();
    Scriptscheduler::Destroy();
    ScriptDialogRegistry::Destroy();
    ToolkitTest::TearDown();
  }
  std::unique_ptr<SDialog> dialog;
};

TEST_F(SDialogTest, ClicksQueueInOrder) {
  XControl* ok = dialog->GetControl("ok");
  ASSERT_NE(ok, nullptr);
  Frames(20);  // the desktop fades in before it takes input
  // The button's middle on the screen.
  const XRect r = ok->GetRect();
  const int x = static_cast<int>(r.x + r.w / 2), y = static_cast<int>(r.y + r.h / 2);
  Click(x, y);
  Click(x, y);
  // Both clicks are waiting by now; each GetEvent removes the oldest one.
  SDialogEvent event{SDE_NONE, nullptr};
  ASSERT_TRUE(dialog->GetEvent(event));
  EXPECT_EQ(event.id, SDE_CLICKED);
  EXPECT_EQ(event.sender, ok);
  // Cleared so that the second result cannot be left over from the first.
  event = SDialogEvent{SDE_NONE, nullptr};
  ASSERT_TRUE(dialog->GetEvent(event));
  EXPECT_EQ(event.sender, ok);
  // Filled with values that differ from the clicks above, so any write by a GetEvent that finds
  // nothing would be noticed.
  event = SDialogEvent{SDE_CHANGED, desktop};
  EXPECT_FALSE(dialog->GetEvent(event));
  EXPECT_EQ(event.id, SDE_CHANGED) << "no event: nothing changes";
  EXPECT_EQ(event.sender, desktop);
}

TEST_F(SDialogTest, SelectionChangesQueueAndOtherEventsDoNot) {
  // Events are handed straight to the listener, so the test needs no mouse input and no frames. Of
  // the three sent, one may reach the queue.
  XListener* listener = dialog->GetListener();
  XControl* list = dialog->GetControl("list");
  XControl* edit = dialog->GetControl("edit");
  XEvent select;
  select.type = XEV_SELECT;
  select.sender = list;
  listener->OnEvent(select);
  XEvent other;
  // A type that the listener has no script event for, sent from a control that does belong to the
  // dialog.
  other.type = XEV_CLICK + 1;
  other.sender = edit;
  listener->OnEvent(other);
  XEvent fromDesktop;
  fromDesktop.type = XEV_CLICK;
  // The type is right but the sender is not a control of this dialog, so the click is dropped.
  fromDesktop.sender = desktop;
  listener->OnEvent(fromDesktop);
  SDialogEvent event{};
  ASSERT_TRUE(dialog->GetEvent(event));
  EXPECT_EQ(event.id, SDE_CHANGED);
  EXPECT_EQ(event.sender, list);
  // The queue is empty after one event, which proves that the other two were never queued.
  EXPECT_FALSE(dialog->GetEvent(event));
}

TEST_F(SDialogTest, MembersTestTheTypeOfTheControl) {
  // The right types.
  dialog->CheckboxSetChecked("check", true);
  EXPECT_TRUE(dialog->CheckboxIsChecked("check"));
  dialog->TogglebuttonSetDown("toggle", true);
  EXPECT_TRUE(dialog->TogglebuttonIsDown("toggle"));
  // Reads the state from the control itself, so the setter and getter of the dialog cannot merely
  // agree with each other.
  EXPECT_EQ(dynamic_cast<XToggleButton*>(dialog->GetControl("toggle"))->GetDown(), 1);
  const int first = dialog->ListboxAddItem("list", "alpha");
  const int second = dialog->ListboxAddItem("list", "beta");
  EXPECT_GE(first, 0);
  EXPECT_NE(first, second);
  EXPECT_STREQ(dialog->ListboxGetItemText("list", second), "beta");
  // Adding items selects none of them; -1 means no selection.
  EXPECT_EQ(dialog->ListboxGetSelected("list"), -1);
  dialog->ListboxSelect("list", second);
  EXPECT_EQ(dialog->ListboxGetSelected("list"), second);
  dialog->ListboxDeleteItem("list", first);
  // Item numbers are ids, not positions: if they were positions, beta would have moved into
  // alpha's place and its text would come back here.
  EXPECT_EQ(dialog->ListboxGetItemText("list", first), nullptr);
  dialog->ListboxClear("list");
  EXPECT_EQ(dialog->ListboxGetItemText("list", second), nullptr);
  const int three = dialog->DropListAddItem("drop", "three");
  EXPECT_STREQ(dialog->DropListGetItemText("drop", three), "three");
  dialog->DropListSelect("drop", three);
  EXPECT_EQ(dialog->DropListGetSelected("drop"), three);
  dialog->SetCaption("ok", "Fine");
  EXPECT_STREQ(dialog->GetCaption("ok"), "Fine");
  // A control of another type is left alone and gives the default.
  dialog->CheckboxSetChecked("toggle", false);
  EXPECT_TRUE(dialog->TogglebuttonIsDown("toggle"));
  EXPECT_FALSE(dialog->CheckboxIsChecked("list"));
  EXPECT_EQ(dialog->ListboxAddItem("drop", "x"), -1);
  EXPECT_EQ(dialog->DropListAddItem("list", "x"), -1);
  EXPECT_EQ(dialog->ListboxGetSelected("check"), -1);
  EXPECT_FALSE(dialog->TogglebuttonIsDown("check"));
  dialog->ListboxClear("drop");
  // The list box call on the drop list removed nothing: the item added earlier still has its text.
  EXPECT_STREQ(dialog->DropListGetItemText("drop", three), "three");
  // A name no control has.
  EXPECT_EQ(dialog->GetControl("none"), nullptr);
  // An unknown name gives a null text, so a caller has to test the pointer before using it.
  EXPECT_EQ(dialog->GetCaption("none"), nullptr);
  EXPECT_EQ(dialog->DropListGetSelected("none"), -1);
  // Must be harmless, as no control has this name; the next call uses a real one.
  dialog->Show("none", false);
  dialog->Show("ok", false);
  EXPECT_FALSE(dialog->GetControl("ok")->IsVisible());
  dialog->Activate("ok", false);
  EXPECT_FALSE(dialog->GetControl("ok")->IsActive());
}

TEST_F(SDialogTest, TheFileNameIsTheDefaultTitle) {
  ASSERT_NE(dialog->GetDialog(), nullptr);
  EXPECT_EQ(dialog->GetDialog()->GetWindow()->GetCaption(), BLString("save:dialog.xml"));
  // A second dialog from the same file is independent of the first, so the registry counts two
  // until this one leaves scope.
  SDialog titled("save:dialog.xml", "Tools", SDT_TITLE);
  EXPECT_EQ(titled.GetDialog()->GetWindow()->GetCaption(), BLString("Tools"));
  EXPECT_EQ(ScriptDialogRegistry::GetInstance()->GetCount(), 2);
}

// LoadDialog's window flags: as given, or SDT_DEFAULT (a title, movable)
// when a script leaves them out.
TEST_F(SDialogTest, LoadDialogTakesItsFlagsOrTheDefault) {
  Scriptscheduler* scheduler = Scriptscheduler::GetInstance();
  Put("save/flags.script",
      "SDialog* plain = nullptr;\nSDialog* resizable = nullptr;\n"
      "void OnLoad() { plain = LoadDialog(\"save:dialog.xml\", \"Plain\");\n"
      "  resizable = LoadDialog(\"save:dialog.xml\", \"Resizable\", SDT_RESIZE); }\n");
  const int pid = scheduler->RunScript("save:/flags.script", 1, SPP_NORMAL);
  ASSERT_GT(pid, 0);
  // Points into the process's own string, so it may be used only until the process is killed and
  // reaped.
  const char* namespaceName = scheduler->FindProcess(pid)->mNamespaceName.c_str();
  // Fetches a dialog pointer out of the script: for "plain" it evaluates "(long long)plain", since
  // a script value carries integers, and casts the number back to a pointer. It gives -1 when
  // there is no dialog, which matches neither of the expected flags.
  auto flagsOf = [&](const char* name) {
    ScriptValue value;
    ScriptFaultInfo fault;
    EXPECT_TRUE(scheduler->GetInterpreter().Evaluate(namespaceName, (std::string("(long long)") + name).c_str(),
                                                      &value, &fault));
    auto* dialog = reinterpret_cast<SDialog*>(static_cast<intptr_t>(value.integer));
    return dialog != nullptr && dialog->GetDialog() != nullptr ? dialog->GetDialog()->GetWindow()->GetFlags() : -1;
  };
  EXPECT_EQ(flagsOf("plain"), SDT_DEFAULT);
  // Pins the number itself, because the comparison above would hold for any value of the constant.
  EXPECT_EQ(SDT_DEFAULT, 3);
  // Flags that are given replace the default and are not added to it, so title and movable are
  // absent here.
  EXPECT_EQ(flagsOf("resizable"), SDT_RESIZE);
  scheduler->Kill(pid);
  scheduler->Tick();
}

TEST_F(SDialogTest, AScriptsDialogsGoWithTheScript) {
  Scriptscheduler* scheduler = Scriptscheduler::GetInstance();
  // A tool's object: its binding tells the runtime when the script goes.
  Put("save/tool.script",
      "SDialog* dialog = nullptr;\n"
      "object Tool : SystemScript\n{\n};\n"
      "void OnLoad() { dialog = LoadDialog(\"save:dialog.xml\", \"Tool\"); dialog->Show(true); }\n"
      "bool Listed() { return dialog->ListboxAddItem(\"list\", \"x\") >= 0; }\n");
  const int pid = scheduler->RunScript("save:/tool.script", 1, SPP_NORMAL);
  ASSERT_GT(pid, 0);
  // OnLoad has already run when RunScript returns: the script's dialog is counted beside the
  // fixture's.
  EXPECT_EQ(ScriptDialogRegistry::GetInstance()->GetCount(), 2);
  ScriptValue value;
  ScriptFaultInfo fault;
  // Listed() adds an item from inside the script and compares its number with 0. The result 1
  // means the script's dialog was loaded and its list box found; a missing control would give -1
  // and so 0.
  ASSERT_TRUE(scheduler->GetInterpreter().Evaluate(scheduler->FindProcess(pid)->mNamespaceName.c_str(), "Listed()",
                                                   &value, &fault));
  EXPECT_EQ(value.integer, 1);
  scheduler->Kill(pid);
  // Kill alone does not finish the job; the tick reaps the process, and its dialog goes with it.
  scheduler->Tick();
  EXPECT_EQ(ScriptDialogRegistry::GetInstance()->GetCount(), 1) << "only the test's own is left";
}

}  // namespace
}  // namespace ScriptApi
