// The terrain dialog: the settings kept per mode with raise and lower equal, typed and stepped
// values clamped, held buttons, the brushes by key, the "&Floor" menu and its floor file
// commands through the file requester.
#include "editor/terraindialog.h"

#include <string>
#include <vector>

#include "editor/terraintool.h"
#include "tests/editor/editorfixture.h"
#include "tools/xmenupopup.h"
#include "tools/xtogglebutton.h"

namespace {

using Strings = std::vector<std::string>;

// Reads and changes the settings both through the dialog's controls and through its setters, so
// the tests can check that the two agree. A fresh dialog starts in raise mode, which the tests
// rely on. File commands take two steps: the menu entry opens the requester, and AnswerFile then
// supplies the path.
class TerrainDialogTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    dialog = &gEditor->GetTerrainTool()->GetTerrainDialog();
  }
  XControl* Control(const char* name) { return dialog->GetDialog()->GetControl(name); }
  XEditBox* Edit(const char* name) { return dynamic_cast<XEditBox*>(Control(name)); }
  std::string Text(const char* name) { return Edit(name)->GetCaption().Text(); }
  // The text takes effect with the select event, not when the caption is set.
  void Type(const char* name, const char* text) {
    Edit(name)->SetCaption(text);
    Send(Edit(name), XEV_SELECT);
  }
  // 1 while the toggle is pressed in, 0 while it is up.
  int Down(const char* name) { return dynamic_cast<XToggleButton*>(Control(name))->GetDown(); }

  TerrainDialog* dialog = nullptr;
};

TEST_F(TerrainDialogTest, SettingsAreKeptPerModeAndRaiseAndLowerStayEqual) {
  EXPECT_EQ(dialog->GetMode(), TerrainDialog::kRaise);
  EXPECT_EQ(Text("StrengthEdit"), "300");
  EXPECT_EQ(Text("SizeEdit"), "10");
  // From "Set" back to "Raise": each shows its own strength.
  Send(Control("Set"));
  EXPECT_EQ(dialog->GetMode(), TerrainDialog::kSet);
  EXPECT_EQ(Text("StrengthEdit"), "20000");
  // The four buttons act as one group with exactly one down. Comparing them together shows the
  // state of all four when the check fails.
  EXPECT_EQ((Strings{std::to_string(Down("Lower")), std::to_string(Down("Raise")), std::to_string(Down("Set")),
                     std::to_string(Down("Soften"))}),
            (Strings{"0", "0", "1", "0"}));
  Send(Control("Raise"));
  EXPECT_EQ(Text("StrengthEdit"), "300");
  // Raise's change reaches lower, and lower's reaches raise; set and soften keep theirs.
  dialog->SetStrength(777);
  // Checked through the stored settings while raise is still the mode, so the value must be copied
  // at once and not only when lower is chosen.
  EXPECT_EQ(dialog->GetSettings(TerrainDialog::kLower).strength, 777);
  dialog->SetMode(TerrainDialog::kLower);
  dialog->SetSize(33);
  EXPECT_EQ(dialog->GetSettings(TerrainDialog::kRaise).size, 33);
  // Set and soften stay apart: neither the 777 nor the 33 may reach them.
  EXPECT_EQ(dialog->GetSettings(TerrainDialog::kSet).strength, 20000);
  EXPECT_EQ(dialog->GetSettings(TerrainDialog::kSoften).size, 10);
  // The brush cursor follows.
  EXPECT_EQ(gEditor->GetBrushCursorSettings().size, 33);
  EXPECT_EQ(gEditor->GetBrushCursorSettings().mode, TerrainDialog::kLower);
}

TEST_F(TerrainDialogTest, TypedAndSteppedValuesAreClampedNeverRefused) {
  // In strength and size, -1 marks the value that the row does not check. The shown text is listed
  // separately because it can differ from the number in use.
  struct Case {
    const char* edit;
    const char* typed;
    int strength, size;
    const char* shown;
  };
  // Sizes run from 1 to 512 and strengths from 0 to 65535. Text without a number counts as 0 but
  // stays as typed, while "-5" is clamped to 0 and rewritten.
  const Case cases[] = {
      {"SizeEdit", "0", -1, 1, "1"},           {"SizeEdit", "700", -1, 512, "512"},
      {"SizeEdit", "77", -1, 77, "77"},        {"StrengthEdit", "70000", 65535, -1, "65535"},
      {"StrengthEdit", "abc", 0, -1, "abc"},     {"StrengthEdit", "-5", 0, -1, "0"},
      {"StrengthEdit", "1234", 1234, -1, "1234"},
  };
  for (const Case& c : cases) {
    // Names the row in the message of any check that fails inside the loop.
    SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
    Type(c.edit, c.typed);
    if (c.strength >= 0) {
      EXPECT_EQ(dialog->GetStrength(), c.strength);
    }
    if (c.size >= 0) {
      EXPECT_EQ(dialog->GetSize(), c.size);
    }
    EXPECT_EQ(Text(c.edit), c.shown);
  }
  // Steps: a click by one, a held button by its milliseconds / 250, at the limits no further.
  dialog->SetStrength(100);
  Send(Control("Strength+"));
  EXPECT_EQ(dialog->GetStrength(), 101);
  // The division drops the remainder: 999 / 250 is 3, so 101 becomes 104. The 200 below gives 0
  // and changes nothing, and 1000 gives 4, back to 100.
  EXPECT_TRUE(Send(Control("Strength+"), XEV_VALUE_CHANGED, 999));
  EXPECT_EQ(dialog->GetStrength(), 104);
  Send(Control("Strength+"), XEV_VALUE_CHANGED, 200);
  EXPECT_EQ(dialog->GetStrength(), 104);
  Send(Control("Strength-"), XEV_VALUE_CHANGED, 1000);
  EXPECT_EQ(dialog->GetStrength(), 100);
  EXPECT_EQ(Text("StrengthEdit"), "100");
  dialog->SetSize(1);
  Send(Control("Size-"));
  EXPECT_EQ(dialog->GetSize(), 1);
  dialog->SetSize(512);
  Send(Control("Size+"));
  EXPECT_EQ(dialog->GetSize(), 512);
  dialog->SetStrength(65535);
  // At the upper limit the step must stop and not wrap round to 0.
  Send(Control("Strength+"));
  EXPECT_EQ(dialog->GetStrength(), 65535);
}

TEST_F(TerrainDialogTest, BrushesAreFoundByTheirWholeKeyWithoutRegardToCase) {
  // The order is by characters and not by number, so "radial16" comes before "radial5".
  EXPECT_EQ(Items(dialog->GetBrushMenu()),
            (Strings{"mod:/Textures/Brushes/radial16_32bit.tga", "mod:/Textures/Brushes/radial5.tga",
                     "mod:/Textures/Brushes/radial64.tga", "mod:/Textures/Brushes/white3.tga"}));
  ASSERT_NE(dialog->GetBrush(), nullptr);
  EXPECT_EQ(dialog->GetBrush()->key, BLString("mod:/Textures/Brushes/radial16_32bit.tga")) << "the first by key";
  EXPECT_TRUE(dialog->SetBrush(BLString("MOD:/textures/BRUSHES/White3.TGA")));
  EXPECT_EQ(dialog->GetBrush()->width, 3);
  // The brush is shared between raise and lower just like the strength and the size.
  EXPECT_EQ(dialog->GetSettings(TerrainDialog::kLower).brush, dialog->GetBrush());
  // The bare file name is not enough; the key includes the folder.
  EXPECT_FALSE(dialog->SetBrush(BLString("white3.tga")));
  EXPECT_EQ(dialog->GetBrush()->width, 3) << "an unknown key changes nothing";
  // A menu entry selects its brush.
  XMenuPopup* menu = dialog->GetBrushMenu();
  // Entries count from 0 in key order, so 2 is "radial64.tga".
  Send(menu->GetItem(2));
  EXPECT_EQ(dialog->GetBrush()->width, 64);
}

TEST_F(TerrainDialogTest, TheFloorMenuLoadsAndSavesFloorFiles) {
  // The "-" entries are separators, and "&" marks the letter that picks an entry from the
  // keyboard.
  EXPECT_EQ(Items(dialog->GetFloorMenu()), (Strings{"Load &texture", "&Import texture", "-", "&Load floor",
                                                    "&Save floor", "-", "Import &floor"}));
  ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
  // A value that needs both bytes, so the file's byte order can be checked.
  gScene->mColorMap[5] = 4321;
  Send(dialog->GetFloorItem("&Save floor"));
  ASSERT_TRUE(requester->IsOpen());
  AnswerFile("mod:/floor.z3tm");
  const std::string bytes = ReadFile(ModFile("floor.z3tm"));
  // The file is the bare heightmap, two bytes for each texel and no header.
  ASSERT_EQ(bytes.size(), gScene->mColorMap.size() * 2);
  // Texel 5 starts at byte 5 * 2 = 10 with its low byte first: 4321 is 0x10E1, so 0xE1 is
  // expected.
  EXPECT_EQ(uint8_t(bytes[10]), 4321 & 0xff);
  // A file one byte short is refused with a "?" line; the heightmap stays.
  WriteFile(ModFile("short.z3tm"), bytes.substr(0, bytes.size() - 1));
  // Now different from the saved 4321, so even a partial load of the short file would show in the
  // comparison.
  gScene->mColorMap[5] = 1;
  const std::vector<uint16_t> before = gScene->mColorMap;
  // Emptied so that only a line printed by this load can satisfy the check.
  console.printed.clear();
  Send(dialog->GetFloorItem("&Load floor"));
  AnswerFile("mod:/short.z3tm");
  EXPECT_EQ(gScene->mColorMap, before);
  EXPECT_TRUE(console.Mentions("?Editor: heightmap")) << console.All();
  // The whole file loads.
  Send(dialog->GetFloorItem("&Load floor"));
  AnswerFile("mod:/floor.z3tm");
  // The 1 written above is replaced by the value from the file.
  EXPECT_EQ(gScene->mColorMap[5], 4321);
}

}  // namespace
