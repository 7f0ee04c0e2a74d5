// The missing-prototype replacer: the walk in id order over objects that stand in for missing
// prototypes, decisions for one object or all of its prototype, replacement keeping the place,
// the error for an unknown replacement, and deletions that take the walk's next object along.
#include "editor/protreplacedialog.h"

#include <string>
#include <vector>

#include "editor/prototypethumbnail.h"
#include "tests/editor/editorfixture.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "tools/xradiogroup.h"
#include "world/prototype.h"

namespace {

// Drives the replacer over objects whose mPrototypeFile names a file that does not exist. Start
// begins the walk and stops at the first such object; Choose picks an action and Execute applies
// it, after which the walk goes on to the next undecided object or ends with IsAsking false. The
// results are read from gScene rather than from the dialog, so they show what really happened to
// the map. DeleteAllGoneThenMeetTheOther is shared by a scene built by hand and one loaded from a
// map, and needs three kGone objects followed by one kOther.
constexpr const char16_t* kGone = u"mod:Prototypes/Objects/Misc/gone.z4p";
constexpr const char16_t* kOther = u"mod:Prototypes/Objects/Misc/other.z4p";

class ProtReplaceDialogTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    replacer = gEditor->GetProtReplaceDialog();
    ASSERT_NE(replacer, nullptr);
  }
  // An object that stands in for a missing prototype, as the map reader leaves it.
  EGenericObject* Missing(const char16_t* file, float x, const char16_t* name) {
    // The object is an ordinary box underneath. Only the file name in mPrototypeFile marks it as
    // standing in for something missing.
    EGenericObject* object = MakeBox(VisVector_cl(x, 0.0f, 0.0f));
    object->mPrototypeFile = BLWString(file);
    object->SetName(BLWString(name));
    return object;
  }
  // Only sets the radio button; nothing happens to the scene before Execute. The row counts from 0
  // and must be one of the six buttons, as the index is not checked.
  void Choose(int row) {
    XRadioGroup* actions = replacer->GetActions();
    ASSERT_NE(actions, nullptr);
    actions->Select(actions->GetButtons()[size_t(row)]);
  }
  void Execute() { replacer->OnEvent(XEvent::Ints(XEV_CLICK, replacer->GetExecuteButton(), 0, 0)); }
  // Goes through the whole scene and compares the full file name, so objects of another missing
  // prototype are not counted.
  int CountMissing(const char16_t* file) const {
    int n = 0;
    for (auto* node = gScene->mObjects.First(); node != nullptr; node = gScene->mObjects.Next(node))
      n += node->value->mPrototypeFile == BLWString(file) ? 1 : 0;
    return n;
  }

  // The walk stands at the three "gone" objects: all deleted, the other one asked next.
  void DeleteAllGoneThenMeetTheOther() {
    const int before = ObjectCount();
    ASSERT_TRUE(replacer->IsAsking());
    // The label shows the file name with a space after each slash, so it differs from kGone.
    EXPECT_EQ(replacer->GetMissingLabel()->GetCaption(), "Missing: mod:Prototypes/ Objects/ Misc/ gone.z4p");
    Choose(3);  // "Delete all objects of this prototype"
    Execute();
    EXPECT_EQ(CountMissing(kGone), 0);
    EXPECT_EQ(ObjectCount(), before - 3);
    ASSERT_TRUE(replacer->IsAsking()) << "the other prototype";
    EXPECT_EQ(replacer->GetMissingLabel()->GetCaption(), "Missing: mod:Prototypes/ Objects/ Misc/ other.z4p");
  }

  ProtReplaceDialog* replacer = nullptr;
};

TEST_F(ProtReplaceDialogTest, AMapWithoutMissingPrototypesAsksNothing) {
  MakeBox(VisVector_cl(0.0f, 0.0f, 0.0f));
  EGenericObject* placeholder = MakeBox(VisVector_cl(10.0f, 0.0f, 0.0f));
  // This name does not count as a missing prototype, so the walk passes the object by and ends
  // without a question.
  placeholder->mPrototypeFile = BLWString(u"Dummy/missing");
  replacer->Start();
  EXPECT_FALSE(replacer->IsAsking());
  EXPECT_EQ(replacer->GetCurrentId(), ProtReplaceDialog::kNoObject);
  EXPECT_NE(EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/empty.z4p")), nullptr);
  // The actions, with the second checked.
  int buttons = 0;
  for (XRadioButton* button : replacer->GetActions()->GetButtons()) buttons += button != nullptr ? 1 : 0;
  // Fatal, because the next check reads the button at index 1.
  ASSERT_EQ(buttons, 6);
  EXPECT_EQ(replacer->GetActions()->GetSelected(), replacer->GetActions()->GetButtons()[1]);
  EXPECT_EQ(replacer->GetThumbnail()->GetCaption(), "Prototype View");
}

TEST_F(ProtReplaceDialogTest, DeletingAllOfOnePrototypeThenAskingAboutTheOther) {
  // These are made before the kOther object, so the walk in id order meets all three first.
  for (int i = 0; i < 3; ++i) Missing(kGone, 100.0f * float(i), u"g");
  Missing(kOther, 500.0f, u"keep me");
  replacer->Start();
  DeleteAllGoneThenMeetTheOther();
  Choose(4);  // "Replace this object with dummy"
  Execute();
  EXPECT_FALSE(replacer->IsAsking());
  // The dummy action leaves the object and its mPrototypeFile as they were. That is why the second
  // Start below asks about it again.
  EXPECT_EQ(CountMissing(kOther), 1) << "kept with its placeholder";
  // The next walk forgets the decisions.
  replacer->Start();
  EXPECT_TRUE(replacer->GetDecisions().empty());
  EXPECT_TRUE(replacer->IsAsking());
}

TEST_F(ProtReplaceDialogTest, DeletingOneObjectAsksAgainAtTheNext) {
  EGenericObject* first = Missing(kGone, 0.0f, u"a");
  EGenericObject* second = Missing(kGone, 100.0f, u"b");
  const int secondId = second->mID;
  replacer->Start();
  // The object made first has the lower id, so the walk starts with it.
  EXPECT_EQ(replacer->GetCurrentId(), first->mID);
  Choose(2);  // "Delete this object"
  Execute();
  ASSERT_TRUE(replacer->IsAsking());
  EXPECT_EQ(replacer->GetCurrentId(), secondId);
  // Row 2 decides for one object only: the second has the same prototype but is still there and
  // gets its own question.
  EXPECT_EQ(CountMissing(kGone), 1);
}

TEST_F(ProtReplaceDialogTest, AReplacementKeepsThePlaceButNotTheId) {
  EGenericObject* object = Missing(kGone, 250.0f, u"lamp");
  object->SetHeight(12.0f);
  // Id and placement are copied now, because the replacement is a new object and the old one is
  // gone afterwards.
  const int oldId = object->mID;
  const int placement = object->mPlacement;
  replacer->Start();
  ASSERT_TRUE(replacer->IsAsking());
  Choose(0);
  // No prototype exists under this name. The error must leave the object in the scene and the walk
  // where it is, so that a second try is possible.
  replacer->GetReplaceBox()->SetCaption("mod:Prototypes/Objects/Misc/nothing.z4p");
  Execute();
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(BoxText(), "Invalid replace prototype chosen");
  AnswerBox(true);
  EXPECT_TRUE(replacer->IsAsking()) << "still on the same object";
  EXPECT_EQ(CountMissing(kGone), 1);
  // A file name typed by hand works as one chosen from the list.
  replacer->GetReplaceBox()->SetCaption("mod:Prototypes/Objects/Misc/barrel.z4p");
  Execute();
  EXPECT_FALSE(replacer->IsAsking());
  EXPECT_EQ(CountMissing(kGone), 0);
  EGenericObject* made = nullptr;
  // The new object has another id, so it is found by its name, which the replacement carries over.
  for (auto* node = gScene->mObjects.First(); node != nullptr; node = gScene->mObjects.Next(node))
    if (node->value->GetWideName() == BLWString(u"lamp")) made = node->value;
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->mID, oldId);
  EXPECT_NE(std::string(made->mPrototype->GetFileName().ToNarrow().Text()).find("barrel"), std::string::npos);
  EXPECT_FLOAT_EQ(made->GetPosition().x, 250.0f);
  EXPECT_FLOAT_EQ(made->mHeight, 12.0f);
  EXPECT_EQ(made->mPlacement, placement);
  // An empty name marks an ordinary object again, so a later walk has nothing to ask about it.
  EXPECT_TRUE(made->mPrototypeFile.Length() == 0);
}

TEST_F(ProtReplaceDialogTest, TheListsFollowTheClassAndGroup) {
  replacer->Start();
  XDropList* classes = replacer->GetClassList();
  ASSERT_NE(classes, nullptr);
  // The list's order is not the category number: entry 0 stands for category 2, and entry 1,
  // chosen next, for category 0.
  EXPECT_EQ(replacer->GetCategory(), 2) << "the first entry is the houses";
  classes->SelectByIndex(1);
  replacer->OnEvent(XEvent::Ints(XEV_SELECT, classes, classes->GetSelected(), 0));
  EXPECT_EQ(replacer->GetCategory(), 0);
  XDropList* groups = replacer->GetGroupList();
  const int misc = groups->FindItem("Misc");
  ASSERT_GE(misc, 0);
  groups->Select(misc);
  replacer->OnEvent(XEvent::Ints(XEV_SELECT, groups, misc, 0));
  XListBox* list = replacer->GetPrototypeList();
  const int boxId = list->FindItem("Box");
  ASSERT_GE(boxId, 0);
  list->Select(boxId, 0);
  // Choosing a prototype fills the replace box with its file name, the same text a user could
  // type, and shows it in the thumbnail.
  replacer->OnEvent(XEvent::Ints(XEV_SELECT, list, boxId, 0));
  EXPECT_STREQ(replacer->GetReplaceBox()->GetCaption().Text(), "mod:Prototypes/Objects/Misc/box.z4p");
  EXPECT_EQ(replacer->GetThumbnail()->GetPrototype(), BoxPrototype());
}

}  // namespace

namespace {

TEST_F(ProtReplaceDialogTest, AMapLoadThroughTheMenuStartsTheReplacerOnTheFixtureMap) {
  ASSERT_TRUE(WriteFile(ModFile("Maps/gone.z4m"), ReadFile(SourcePath("tests/editor/data/maps/gone.z4m"))));
  XControl* loadItem = gEditor->GetMenuItem("&Load map[Ctrl+L]");
  ASSERT_NE(loadItem, nullptr);
  Send(loadItem);
  // A question may come up before the file requester; it is answered with no so that the load can
  // go on.
  if (box->IsOpen()) AnswerBox(false);
  AnswerFile("mod:/Maps/gone.z4m");
  // The shared steps expect exactly these counts. Start is not called here, so their first check
  // also proves that loading the map began the walk.
  ASSERT_EQ(CountMissing(kGone), 3);
  ASSERT_EQ(CountMissing(kOther), 1);
  DeleteAllGoneThenMeetTheOther();
}

}  // namespace
