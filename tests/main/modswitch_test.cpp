// A modification switch that does not come from the editor's menu (the program start's and the
// mods menu's ModManager::SwitchTo, the console's "switchmod") still empties what the editor holds
// of the old prototypes: the mouse object, the clipboard, the preview cache and the history.
#include <functional>
#include <string>

#include "baselib/commands/commandmanager.h"
#include "editor/clipboard.h"
#include "editor/objectcommand.h"
#include "editor/previewcache.h"
#include "main/moddatafilelist.h"
#include "main/modmanager.h"
#include "tests/editor/editorfixture.h"

namespace {

class ModSwitchReleaseTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    WriteFile(dir.File("mods/Other/z4mod.info"), "<z4mod><mod name=\"Other Mod\"/></z4mod>");
    ModManager::Destroy();
    ModDataFileList::Destroy();
    ModManager::GetInstance()->Scan();
    CommandManager::GetInstance()->SetHandler("switchmod", ModManager::SwitchModCommand);
    StartEditor();
    ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
  }
  void TearDown() override {
    StopEditor();
    ModManager::Destroy();
    ModDataFileList::Destroy();
    EditorTest::TearDown();
  }
  // The box prototype held by all four holders.
  void HoldTheBoxEverywhere() {
    EGenericObject* copied = MakeBox(VisVector_cl(100.0f, 50.0f, 0.0f));
    ASSERT_NE(copied, nullptr);
    gScene->Select(copied);
    gEditor->GetClipboard()->Copy();
    gScene->ClearSelection(false);
    EGenericObject* placed = MakeBox(VisVector_cl(300.0f, 50.0f, 0.0f));
    ASSERT_NE(placed, nullptr);
    gEditor->RecordUndo(new ObjectCommand(placed, ObjectCommand::kPlace));
    gEditor->SetMousePrototype(BoxPrototype());
    gEditor->GetPreviewCache()->Acquire(BoxPrototype());
    ASSERT_EQ(gEditor->GetClipboard()->GetEntries().size(), 1u);
    ASSERT_EQ(gEditor->GetClipboard()->GetEntries()[0].prototype, BoxPrototype());
    ASSERT_NE(gEditor->GetMouseObject(), nullptr);
    ASSERT_EQ(gEditor->GetPreviewCache()->GetEntryCount(), 1);
    ASSERT_FALSE(gEditor->GetUndoHistory().GetNames().empty());
  }
};

struct ModSwitchPath {
  const char* name;
  std::function<void()> run;
};

TEST_F(ModSwitchReleaseTest, EverySwitchPathLeavesNoOldPrototypeInTheEditor) {
  const ModSwitchPath paths[] = {
      {"SwitchTo", [] { ModManager::GetInstance()->SwitchTo(BLWString(u"Other")); }},
      {"switchmod", [] { CommandManager::GetInstance()->Execute("switchmod editortest"); }},
      {"SwitchTo by display name", [] { ModManager::GetInstance()->SwitchTo(BLWString(u"Other Mod")); }},
  };
  const std::string expected[] = {"Other", "editortest", "Other"};
  for (size_t i = 0; i < std::size(paths); ++i) {
    SCOPED_TRACE(paths[i].name);
    HoldTheBoxEverywhere();
    if (HasFatalFailure()) return;
    paths[i].run();
    EXPECT_EQ(std::string(cvar::z4_mod().GetText().Text()), expected[i]);
    EXPECT_TRUE(gEditor->GetClipboard()->GetEntries().empty());
    EXPECT_EQ(gEditor->GetMousePrototype(), nullptr);
    EXPECT_EQ(gEditor->GetMouseObject(), nullptr);
    EXPECT_EQ(gEditor->GetPreviewCache()->GetEntryCount(), 0);
    EXPECT_TRUE(gEditor->GetUndoHistory().GetNames().empty());
  }
}

// A switch to the modification already active with nothing to switch keeps what the editor holds.
TEST_F(ModSwitchReleaseTest, NoSwitchKeepsTheClipboard) {
  cvar::z4_mod().SetString("");
  HoldTheBoxEverywhere();
  if (HasFatalFailure()) return;
  ModManager::GetInstance()->SwitchTo(BLWString(u"nothing"));
  EXPECT_EQ(gEditor->GetClipboard()->GetEntries().size(), 1u);
  EXPECT_EQ(gEditor->GetPreviewCache()->GetEntryCount(), 1);
}

}  // namespace
