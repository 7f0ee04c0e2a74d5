// The floor texture's errors in the tool windows' message box while they run: "Map load error"
// for a floor texture that cannot be opened, "Import error" for a failed import; the log lines
// stay as they were.
#include <gtest/gtest.h>

#include "tests/tools/toolkitfixture.h"
#include "tools/xdialog.h"
#include "tools/xlabel.h"
#include "tools/xmessagebox.h"
#include "tools/xwindow.h"
#include "world/floortextureimport.h"
#include "world/floortextureset.h"

namespace {

class FloorTextureBoxTest : public ToolkitTest {
 protected:
  std::string Caption() const { return box()->GetDialog()->GetWindow()->GetCaption().Text(); }
  std::string Text() const { return box()->GetMessage()->GetCaption().Text(); }
  static XMessageBox* box() { return XMessageBox::GetExisting(); }
};

TEST_F(FloorTextureBoxTest, AFloorTextureThatCannotBeOpenedIsShownInTheBox) {
  ASSERT_NE(box(), nullptr);
  FloorTextureSet set;
  set.Init();
  EXPECT_FALSE(set.Open(BLWString(u"base:Maps/none.zft")));
  ASSERT_TRUE(box()->IsOpen());
  EXPECT_EQ(Caption(), "Map load error");
  EXPECT_EQ(Text(), "Failed to open floor texture \"base:Maps/none.zft\".");
  EXPECT_TRUE(console.Mentions("?Map load error: Failed to open floor texture \"base:Maps/none.zft\"."));
  box()->Close(true);
}

TEST_F(FloorTextureBoxTest, AFailedImportIsShownInTheBox) {
  FloorTextureImport import;
  EXPECT_FALSE(import.Begin(BLWString(u"save:missing.tga"), BLWString(u"save:new.zft"), true));
  ASSERT_TRUE(box()->IsOpen());
  EXPECT_EQ(Caption(), "Import error");
  EXPECT_EQ(Text(), "Failed to open floor texture file");
  EXPECT_TRUE(console.Printed("?Import error: Failed to open floor texture file"));
}

}  // namespace
