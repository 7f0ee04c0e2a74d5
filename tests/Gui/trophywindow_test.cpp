// The trophy window: one award over its picture, closed by its button.
#include <gtest/gtest.h>

#include <string>

#include "Game/eawardlist.h"
#include "Gui/cvi3trophywindow.h"
#include "gfx/vbitmap.h"
#include "tests/Gui/guifixture.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

class TrophyWindowTest : public GuiTest {};

TEST_F(TrophyWindowTest, TheAwardShowsItsTextOverItsPictureUntilClose) {
  CVi3TrophyWindow trophy;
  EAward award;
  award.text = BLWString(u"ID_STATIC_AWARD_FIRE");
  award.image = BLWString(u"base:UI/Game/Art/button_pressed.dds");
  trophy.ShowAward(award);
  ASSERT_TRUE(trophy.IsOpen());
  EXPECT_FALSE(trophy.IsSleeping());
  ASSERT_NE(trophy.GetText(), nullptr);
  EXPECT_EQ(Narrow(trophy.GetText()->GetTextID()), "ID_STATIC_AWARD_FIRE");
  ASSERT_NE(trophy.GetBackground()->GetBitmap(), nullptr);
  EXPECT_NE(Narrow(trophy.GetBackground()->GetBitmap()->GetName()).find("button_pressed.dds"), std::string::npos);
  // Modal: a click far from it still lands in it.
  UIElement* picked = nullptr;
  EXPECT_TRUE(trophy.Pick(5, 5, ui->GetRootTransform(), &picked));
  // Only a press on the close button hides it.
  EXPECT_FALSE(trophy.OnEvent(UIEvent(UIE_PRESSED, nullptr)));
  EXPECT_FALSE(trophy.IsSleeping());
  EXPECT_TRUE(trophy.OnEvent(UIEvent(UIE_PRESSED, trophy.GetClose())));
  EXPECT_TRUE(trophy.IsSleeping());
  // A second award opens it again with its own text.
  award.text = BLWString(u"ID_STATIC_AWARD_POLICE");
  award.image = BLWString();
  trophy.ShowAward(award);
  EXPECT_FALSE(trophy.IsSleeping());
  EXPECT_EQ(Narrow(trophy.GetText()->GetTextID()), "ID_STATIC_AWARD_POLICE");
  trophy.Close();
}

}  // namespace
