// The messages dialog: pools numbered on from the run's counter, messages added, edited (moved to
// the end of their pool), deleted (the first equal one), renamed pools filed under the new name,
// the default pool, and the lists built again from the scene after a map load.
#include "editor/messagesdialog.h"

#include <string>
#include <vector>

#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xlistbox.h"
#include "world/scenemaprecords.h"

namespace {

using Strings = std::vector<std::string>;

class MessagesDialogTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
    messages = gEditor->GetMessagesDialog();
    ASSERT_NE(messages, nullptr);
  }
  XControl* Control(const char* name) { return messages->GetDialog()->GetControl(name); }
  XListBox* List(const char* name) { return dynamic_cast<XListBox*>(Control(name)); }
  Strings Texts(const char* name) {
    Strings out;
    for (int k = 0; k < List(name)->GetCount(); ++k) out.emplace_back(List(name)->GetItemTextByIndex(k));
    return out;
  }
  Strings PoolTexts(const char* pool) {
    Strings out;
    auto* node = gScene->mMessageGroups.Find(BLString(pool));
    if (node == nullptr) return out;
    for (auto* t = node->value->mTexts.GetHead(); t != nullptr; t = t->next) out.emplace_back(t->value.ToNarrow().Text());
    return out;
  }
  void Type(const char* box, const char* text) {
    dynamic_cast<XEditBox*>(Control(box))->SetCaption(text);
    Send(Control(box), XEV_SELECT);
  }
  void SelectMessage(int index) {
    List("Messages")->SelectByIndex(index, 0);
    Send(List("Messages"), XEV_SELECT, List("Messages")->GetSelected());
  }

  MessagesDialog* messages = nullptr;
};

TEST_F(MessagesDialogTest, PoolsAndMessagesAreEditedInTheScene) {
  // The menu entry shows and hides the window.
  Send(messages->GetMenuItem());
  EXPECT_TRUE(messages->IsShown());
  Send(messages->GetMenuItem());
  EXPECT_FALSE(messages->IsShown());
  // Three new pools, numbered on; the last one is current.
  for (int k = 0; k < 3; ++k) Send(Control("AddPool"));
  ASSERT_EQ(Texts("Pools").size(), 3u);
  const std::string last = Texts("Pools").back();
  ASSERT_NE(messages->GetCurrentPool(), nullptr);
  EXPECT_EQ(std::string(messages->GetCurrentPool()->mName.Text()), last);
  // Rename: the scene files it under the new name.
  Type("Poolname", "Radio");
  EXPECT_EQ(Texts("Pools").back(), "Radio");
  EXPECT_NE(gScene->mMessageGroups.Find(BLString("Radio")), nullptr);
  EXPECT_EQ(gScene->mMessageGroups.Find(BLString(last.c_str())), nullptr);
  // Two messages; editing the first moves it to the end.
  Send(Control("AddMsg"));
  Type("Message", "Help");
  Send(Control("AddMsg"));
  Type("Message", "Fire");
  EXPECT_EQ(PoolTexts("Radio"), (Strings{"Help", "Fire"}));
  SelectMessage(0);
  EXPECT_EQ(std::string(dynamic_cast<XEditBox*>(Control("Message"))->GetCaption().Text()), "Help");
  Type("Message", "Help me");
  EXPECT_EQ(PoolTexts("Radio"), (Strings{"Fire", "Help me"}));
  EXPECT_EQ(Texts("Messages"), (Strings{"Help me", "Fire"})) << "the entry changes in place";
  // Two equal messages: deleting either removes the first of the pool.
  Send(Control("AddMsg"));
  Type("Message", "FIRE");
  SelectMessage(2);
  Send(Control("DeleteMsg"));
  EXPECT_EQ(PoolTexts("Radio"), (Strings{"Help me", "FIRE"}));
  // The default pool: the box's own state is not consulted; showing the pool checks it.
  Send(Control("DefaultPool"));
  EXPECT_EQ(gScene->mDefaultMessageGroup, BLString("Radio"));
  // Deleting the pool leaves no current pool.
  Send(Control("DeletePool"));
  EXPECT_EQ(messages->GetCurrentPool(), nullptr);
  EXPECT_EQ(gScene->mMessageGroups.Find(BLString("Radio")), nullptr);
  EXPECT_EQ(Texts("Pools").size(), 2u);
  // The counter goes on: the next pool's number is above the last one's.
  Send(Control("AddPool"));
  EXPECT_GT(std::stoi(Texts("Pools").back().substr(7)), std::stoi(last.substr(7)));
}

TEST_F(MessagesDialogTest, AMapLoadBuildsTheListsFromTheScene) {
  Send(Control("AddPool"));
  Send(Control("AddMsg"));
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/pools.z4m")));
  ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
  const size_t defaults = Texts("Pools").size();
  ASSERT_TRUE(gEditor->LoadMap(BLWString(u"mod:/Maps/pools.z4m")));
  EXPECT_EQ(Texts("Pools").size(), defaults + 1);
  ASSERT_NE(messages->GetCurrentPool(), nullptr);
  // A refused map keeps the scene's pools and the lists show them.
  EXPECT_FALSE(gEditor->LoadMap(BLWString(u"mod:/Maps/none.z4m")));
  EXPECT_EQ(Texts("Pools").size(), defaults + 1);
  Send(List("Pools"), XEV_SELECT, List("Pools")->GetIdByIndex(0));
  EXPECT_NE(messages->GetCurrentPool(), nullptr);
}

}  // namespace
