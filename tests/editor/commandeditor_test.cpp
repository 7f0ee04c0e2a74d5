// The command editor of a prototype: the known commands in name order, add without duplicates,
// remove, up and down, Cancel exact to the order, and the list given to the placed objects.
#include "editor/commandeditor.h"

#include <memory>
#include <string>
#include <vector>

#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "tests/editor/editorfixture.h"
#include "tools/xlistbox.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "baselib/xml/xmlstring.h"
#include "world/prototype.h"

namespace {

// Works on a prototype of its own and a CommandEditor created directly, without starting the whole
// editor. The tests press buttons through Click and then read the prototype, not only the list
// boxes.
class CommandEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    manager = GameCommandManager::GetInstance();
    // Registered out of name order and in mixed case. The sorted list expected later puts
    // "extinguish" between "Drive" and "Pickup", which holds only if case is ignored; by character
    // code it would come last.
    for (const char* name : {"Pickup", "extinguish", "Drive", "Arrest"}) {
      commands.push_back(std::make_unique<GameCommand>(BLString(name), nullptr, false));
      manager->RegisterCommand(commands.back().get());
    }
    SceneLink& link = GetSceneLink();
    link.findCommand = [](const char* name) { return GameCommandManager::GetInstance()->FindCommand(BLString(name)); };
    link.commandName = [](const GameCommand* command) { return command->GetName().Text(); };
    // Not in name order either, so the assigned list can be seen to keep the prototype's order.
    prototype.AddCommand(BLString("Pickup"));
    prototype.AddCommand(BLString("Drive"));
    editor = std::make_unique<CommandEditor>();
  }
  // The editor goes first, while the commands and the prototype it was opened on still exist.
  // Destroying the manager lets the next test register its commands in a new one.
  void TearDown() override {
    editor.reset();
    commands.clear();
    GameCommandManager::Destroy();
    EditorTest::TearDown();
  }
  void Click(const char* name) { editor->OnEvent(XEvent::Ints(XEV_CLICK, editor->GetControl(name), 0, 0)); }
  // Sets the selection without sending an event; the button handlers read it from the list when
  // they are clicked.
  void SelectAssigned(const char* name) {
    XListBox* list = editor->GetAssignedList();
    list->Select(list->FindItem(name), 0);
  }
  // Reads the prototype itself, which shows that an edit takes effect at once and not only on Ok.
  std::vector<std::string> Assigned() const {
    std::vector<std::string> names;
    for (auto* n = prototype.mCommands.GetHead(); n != nullptr; n = n->next) names.emplace_back(n->value.Text());
    return names;
  }
  // The prototype as its file would hold it.
  static std::u16string Serialised(Prototype& p) {
    XmlDocument document("serialised");
    auto* root = static_cast<XmlElement*>(document.InsertEndChild(XmlElement("Prototype")));
    p.WriteXML(root);
    XmlString out;
    document.Print(out, 0);
    return std::u16string(out.c_str());
  }
  static std::vector<std::string> Items(const XListBox* list) {
    std::vector<std::string> names;
    for (int i = 0; i < list->GetCount(); ++i) names.emplace_back(list->GetItemTextByIndex(i));
    return names;
  }

  GameCommandManager* manager = nullptr;
  // Owns the commands; the manager is handed plain pointers to them.
  std::vector<std::unique_ptr<GameCommand>> commands;
  Prototype prototype{0, BLWString(u"Objects"), BLWString(u"cmd"), BLWString(u"mod:Prototypes/cmd.z4p")};
  std::unique_ptr<CommandEditor> editor;
};

TEST_F(CommandEditorTest, OpeningListsTheKnownAndTheAssignedCommands) {
  editor->Open(&prototype);
  EXPECT_TRUE(editor->IsShown());
  EXPECT_EQ(Items(editor->GetCommandList()), (std::vector<std::string>{"Arrest", "Drive", "extinguish", "Pickup"}));
  EXPECT_EQ(Items(editor->GetAssignedList()), (std::vector<std::string>{"Pickup", "Drive"}));
}

// Every step starts from the list the previous one left, so the order of the clicks matters up to
// Cancel. The last part opens the editor again on the restored prototype.
TEST_F(CommandEditorTest, EditsChangeThePrototypeAndCancelRestoresTheOrder) {
  const std::u16string opened = Serialised(prototype);
  // Makes sure that the text compared after Cancel really contains the commands; two empty texts
  // would be equal too.
  ASSERT_NE(opened.find(u"Pickup"), std::u16string::npos);
  editor->Open(&prototype);
  XListBox* known = editor->GetCommandList();
  known->Select(known->FindItem("Arrest"), 0);
  Click("Add");
  // "Drive" is already assigned, and the box offers it in capitals. The list must stay at three
  // names.
  known->Select(known->FindItem("Drive"), 0);
  editor->GetNewCommandBox()->SetCaption("DRIVE");
  Click("AssignNew");
  EXPECT_EQ(Assigned(), (std::vector<std::string>{"Pickup", "Drive", "Arrest"})) << "no duplicate in any case";
  SelectAssigned("Arrest");
  Click("Up");
  EXPECT_EQ(Assigned(), (std::vector<std::string>{"Pickup", "Arrest", "Drive"}));
  // The selection moves along with the entry, which is why the next two clicks on Up need no new
  // selection.
  EXPECT_STREQ(editor->GetAssignedList()->GetItemText(editor->GetAssignedList()->GetSelected()), "Arrest");
  Click("Up");
  Click("Up");  // already first
  EXPECT_EQ(Assigned(), (std::vector<std::string>{"Arrest", "Pickup", "Drive"}));
  SelectAssigned("Drive");
  // Down has no room to move "Drive". The check after Remove shows it still behind "Arrest".
  Click("Down");  // already last
  SelectAssigned("Pickup");
  Click("Remove");
  EXPECT_EQ(Assigned(), (std::vector<std::string>{"Arrest", "Drive"}));
  // An empty name adds nothing, so the count stays at 2.
  editor->GetNewCommandBox()->SetCaption("");
  Click("AssignNew");
  EXPECT_EQ(Assigned().size(), 2u);
  Click("Cancel");
  EXPECT_FALSE(editor->IsShown());
  EXPECT_EQ(Assigned(), (std::vector<std::string>{"Pickup", "Drive"}));
  // Compares the whole XML, so a change by the editor to any other written field would show as
  // well.
  EXPECT_EQ(Serialised(prototype), opened) << "Cancel gives back the prototype as it was";
  // Ok keeps the edits.
  editor->Open(&prototype);
  SelectAssigned("Drive");
  Click("Up");
  Click("Ok");
  EXPECT_EQ(Assigned(), (std::vector<std::string>{"Drive", "Pickup"}));
}

TEST_F(CommandEditorTest, AssignToAllReplacesThePlacedObjectsCommands) {
  Prototype* box = BoxPrototype();
  ASSERT_NE(box, nullptr);
  EGenericObject* a = MakeBox(VisVector_cl(0.0f, 0.0f, 0.0f));
  EGenericObject* b = MakeBox(VisVector_cl(100.0f, 0.0f, 0.0f));
  ASSERT_NE(a, nullptr);
  // Given to a directly and absent from the prototype, so it can disappear only if the object's
  // list is replaced rather than extended.
  a->AssignCommand(BLString("extinguish"), true);
  editor->Open(box);
  const std::vector<BLString> before = [&] {
    std::vector<BLString> names;
    for (auto* n = box->mCommands.GetHead(); n != nullptr; n = n->next) names.push_back(n->value);
    return names;
  }();
  XListBox* known = editor->GetCommandList();
  known->Select(known->FindItem("Arrest"), 0);
  Click("Add");
  // Runs before Ok or Cancel: the objects get the list as edited so far, including "Arrest".
  Click("assigntoall");
  for (EGenericObject* object : {a, b}) {
    EXPECT_TRUE(object->HasCommand(BLString("Arrest")));
    EXPECT_FALSE(object->HasCommand(BLString("extinguish"))) << "replaced, also what was set by hand";
  }
  Click("Cancel");
  // Cancel takes "Arrest" back from the prototype only; what was handed to placed objects is
  // outside its reach.
  EXPECT_EQ(box->mCommands.GetCount(), int(before.size()));
  EXPECT_TRUE(a->HasCommand(BLString("Arrest"))) << "the objects keep what they were given";
}

}  // namespace
