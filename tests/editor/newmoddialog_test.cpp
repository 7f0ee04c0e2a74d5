// The create-modification dialog: a new name makes its folders and description and offers the
// switch; an empty name, a name that is no plain folder name and an existing one are refused with
// their boxes and make nothing; the list is read again after every attempt but the empty one.
#include "editor/newmoddialog.h"

#include <filesystem>
#include <string>
#include <vector>

#include "editor/editorhooks.h"
#include "tests/editor/editorfixture.h"

namespace {

int gRescans = 0;
std::string gModsFolder;
std::vector<BLWString> gSwitched;

std::vector<EditorModEntry> ListMods() {
  std::vector<EditorModEntry> mods;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(gModsFolder, ignored))
    if (entry.is_directory()) mods.push_back({BLString(entry.path().filename().string().c_str()).ToWide(), BLWString()});
  return mods;
}

class NewModDialogTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    saved = GetEditorHooks();
    gRescans = 0;
    gSwitched.clear();
    gModsFolder = dir.File("mods");
    GetEditorHooks().listMods = &ListMods;
    GetEditorHooks().rescanMods = [] { ++gRescans; };
    GetEditorHooks().switchMod = [](const BLWString& name) { gSwitched.push_back(name); };
    StartEditor();
    dialog = dynamic_cast<NewModDialog*>(gEditor->FindTool("newmod.xml"));
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override {
    StopEditor();
    GetEditorHooks() = saved;
    EditorTest::TearDown();
  }
  bool CreateNamed(const char* name) {
    dialog->Open();
    dialog->GetNameBox()->SetCaption(name);
    return Send(dialog->GetDialog()->GetControl("Create"));
  }
  std::vector<std::string> ModFolders() {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(gModsFolder)) out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  EditorHooks saved;
  NewModDialog* dialog = nullptr;
};

TEST_F(NewModDialogTest, ANewNameMakesTheModificationAndOffersTheSwitch) {
  // The menu item opens the dialog with an empty name.
  Send(gEditor->GetMenuItem("Create a new mod..."));
  ASSERT_TRUE(dialog->IsShown());
  EXPECT_TRUE(dialog->GetNameBox()->GetCaption().IsEmpty());
  EXPECT_EQ(NewModDialog::FolderOf(BLString("Test Mod")).ToNarrow(), BLString((gModsFolder + "/Test Mod").c_str()));
  CreateNamed("Test Mod");
  const std::string folder = gModsFolder + "/Test Mod";
  for (const char* sub : {"Save", "Maps", "Audio"}) EXPECT_TRUE(std::filesystem::is_directory(folder + "/" + sub)) << sub;
  // The description is the project's XML text: UTF-16 with its byte-order mark.
  const std::string bytes = ReadFile(folder + "/z4mod.info");
  ASSERT_GT(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\xff\xfe"));
  std::string info;
  for (size_t k = 2; k + 1 < bytes.size(); k += 2) info += bytes[k];
  EXPECT_NE(info.find("<z4mod>"), std::string::npos) << info;
  EXPECT_NE(info.find("<mod name=\"Test Mod\" author=\"Unknown\" major=\"1\" minor=\"3\""), std::string::npos) << info;
  EXPECT_EQ(info.find("<?xml"), std::string::npos) << "no declaration";
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(gRescans, 1);
  // The menu has the entry and the switch is asked for; No keeps everything.
  XControl* item = gEditor->FindModItem(BLString("Test Mod"));
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(BoxText(), "Current map will be closed - sure to switch mod?");
  box->Close(false);
  EXPECT_TRUE(gSwitched.empty());
  // The same name again: the folder exists, the "Error" box, the list read again.
  CreateNamed("Test Mod");
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(BoxText(), "The name Test Mod is not a valid modification name.\n"
                       "A modification with the same name probably already exists");
  box->Close(true);
  EXPECT_EQ(gRescans, 2);
  EXPECT_TRUE(dialog->IsShown()) << "a refusal keeps the dialog open";
}

TEST_F(NewModDialogTest, NamesThatAreNoPlainFolderNameAreRefusedAndMakeNothing) {
  const std::vector<std::string> before = ModFolders();
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"", "Please enter a name for the new modification"},
      {"../x", "The name ../x is not a valid modification name."},
      {"a/b", "The name a/b is not a valid modification name."},
      {"..", "The name .. is not a valid modification name."},
      {"a\\b", "The name a\\b is not a valid modification name."},
      {"tab\there", "is not a valid modification name."},
      {"12345678901234567890123456789012345678901234567890123456789012345", "is not a valid modification name."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(dialog->IsValidName(BLString(c.name)));
    CreateNamed(c.name);
    ASSERT_TRUE(box->IsOpen());
    EXPECT_NE(BoxText().find(c.text), std::string::npos) << BoxText();
    box->Close(true);
    EXPECT_EQ(ModFolders(), before);
    EXPECT_FALSE(std::filesystem::exists(dir.File("x")));
  }
  EXPECT_EQ(gRescans, int(std::size(cases)) - 1) << "all but the empty name read the list again";
  EXPECT_TRUE(NewModDialog::IsValidName(BLString("1234567890123456789012345678901234567890123456789012345678901234")));
  EXPECT_TRUE(gSwitched.empty());
}

}  // namespace
