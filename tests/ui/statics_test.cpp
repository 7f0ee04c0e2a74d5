// Static texts, static bitmaps, nine-part frames and static videos.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "gfx/font.h"
#include "gfx/vbitmap.h"
#include "gfx/vvideotexture.h"
#include "tests/ui/uifixture.h"
#include "ui/uimultiimage.h"
#include "ui/uimultiimagebitmap.h"
#include "ui/uimultiimagecenterbitmap.h"
#include "ui/uimultiimagecontents.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"
#include "ui/uistaticvideo.h"
#include "ui/uivirtualscreen.h"

using uitest::TestDialog;

namespace {

std::string StaticsDialogOf(const std::string& body) { return "<dialog id=\"d\" version=\"1\">" + body + "</dialog>"; }

class StaticsTest : public UITest {
 protected:
  // The left-most glyph frame queued at an order (pixels), or a large value without one.
  static float LeftmostGlyph(int order) {
    float left = 1e9f;
    Font* font = TextManager::GetInstance()->SetFont(u"base:Fonts/default");
    for (const FontStripSet* set : font->GetActiveStrips()) {
      if (set->order != order) continue;
      for (const FontPage& page : set->pages) {
        const FontFrameList& list = page.lists[page.current];
        for (int i = 0; i < list.count; ++i) left = std::min(left, list.frames[static_cast<size_t>(i)].x);
      }
    }
    return left;
  }
  // The interface drawn without the texts' hand-over, so that the frames stay where the tests can
  // read them.
  void RenderOnly() { ui->Render(); }
};

TEST_F(StaticsTest, ATextWithoutSizeTakesItsDrawnOneLineWidthAndHeight) {
  Open(StaticsDialogOf(R"(<StaticText id="t" x="10" y="10" font="base:Fonts/default" text="Width of me"/>)"));
  UIStaticText* t = Find<UIStaticText>("t");
  ASSERT_NE(t, nullptr);
  TextManager* text = TextManager::GetInstance();
  text->SetFont(u"base:Fonts/default");
  text->SetTextScale(600.0f / 768.0f);
  text->SetCharSpacing(0);
  EXPECT_NEAR(t->GetWidth(), ScreenToVirtualX(text->GetTextWidth(u"Width of me")), 0.01f);
  EXPECT_NEAR(t->GetHeight(), ScreenToVirtualY(text->GetTextHeight()), 0.01f);
  EXPECT_GT(t->GetWidth(), 20.0f);
  EXPECT_NEAR(t->GetTextWidth(), t->GetWidth(), 0.01f);
}

TEST_F(StaticsTest, TextIdsAreLookedUpAndSetTextClearsTheId) {
  Open(StaticsDialogOf(
      R"(<StaticText id="t" width="200" height="20" font="base:Fonts/default" text="ID_NOT_IN_TABLES"/>)"));
  UIStaticText* t = Find<UIStaticText>("t");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(BLString(t->GetText().Text()), "ID_NOT_IN_TABLES");  // the id itself when no table has it
  EXPECT_EQ(BLString(t->GetTextID().Text()), "ID_NOT_IN_TABLES");
  t->SetText(u"Plain");
  EXPECT_TRUE(t->GetTextID().IsEmpty());
  EXPECT_EQ(BLString(t->GetText().Text()), "Plain");
}

TEST_F(StaticsTest, AlignmentsPlaceTheLineAndAOneLineLayoutIsDrawnAligned) {
  Open(StaticsDialogOf(R"(
    <StaticText id="left" x="100" y="100" width="400" height="30" font="base:Fonts/default" textHAlign="left"
                singleLine="true" text="Hi"/>
    <StaticText id="centre" x="100" y="200" width="400" height="30" font="base:Fonts/default" textHAlign="center"
                singleLine="true" text="Hi"/>
    <StaticText id="right" x="100" y="300" width="400" height="30" font="base:Fonts/default" textHAlign="right"
                singleLine="true" text="Hi"/>
    <StaticText id="wrapping" x="100" y="400" width="400" height="30" font="base:Fonts/default" textHAlign="center"
                text="Hi"/>)"));
  RenderOnly();
  // The children draw in list order from -30000 on.
  const float left = LeftmostGlyph(-30000), centre = LeftmostGlyph(-29999), right = LeftmostGlyph(-29998);
  const float wrapping = LeftmostGlyph(-29997);
  const float width = Find<UIStaticText>("left")->GetDrawnWidth();
  EXPECT_NEAR(left, 100 * 800.0f / 1024.0f, 1.0f);
  EXPECT_NEAR(centre, (100 + (400 - width) / 2) * 800.0f / 1024.0f, 1.5f);
  EXPECT_NEAR(right, (500 - width) * 800.0f / 1024.0f, 1.5f);
  EXPECT_NEAR(wrapping, centre, 0.01f);  // laid out in one line: drawn like the single line
}

TEST_F(StaticsTest, WrapTextStoresTheLaidOutTextAndDrawsItLineByLine) {
  Open(StaticsDialogOf(
      R"(<StaticText id="t" x="0" y="0" width="120" height="200" font="base:Fonts/default" text=""/>)"));
  UIStaticText* t = Find<UIStaticText>("t");
  float height = 0;
  int lines = 0;
  t->WrapText(u"one two three four five six seven", height, lines);
  EXPECT_GT(lines, 1);
  EXPECT_TRUE(t->IsSingleLine());
  EXPECT_NE(t->GetText().Find(u'\n'), -1);
  EXPECT_NEAR(height, t->GetTextHeight(), 0.5f);
}

TEST_F(StaticsTest, ATextWithoutFontFailsToLoad) {
  Open(StaticsDialogOf(R"(<StaticText id="t" width="10" height="10" text="x"/>)"));
  EXPECT_EQ(Find<UIStaticText>("t"), nullptr);
  EXPECT_TRUE(console.Printed("UIStaticText: No font defined for 't'")) << console.All();
}

TEST_F(StaticsTest, ABitmapThatCannotBeLoadedKeepsThePreviousOneAndTheElementStillLoads) {
  Open(StaticsDialogOf(R"(<StaticBitmap id="b" x="0" y="0" image="save:square8.dds"/>
                   <StaticBitmap id="none" x="0" y="0" width="5" height="5" image="save:nothing.dds"/>)"));
  UIStaticBitmap* b = Find<UIStaticBitmap>("b");
  UIStaticBitmap* none = Find<UIStaticBitmap>("none");
  ASSERT_NE(b, nullptr);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->GetBitmap(), nullptr);
  EXPECT_TRUE(console.Printed("!UIStaticBitmap::ChangeBitmap: failed to load 'save:nothing.dds'")) << console.All();
  Frame();  // draws nothing without a bitmap
  VBitmap* shown = b->GetBitmap();
  EXPECT_FLOAT_EQ(b->GetWidth(), 8);                 // the texture's size
  EXPECT_TRUE(b->SetBitmap(u"SAVE:square8", true));  // the same file: kept
  EXPECT_EQ(b->GetBitmap(), shown);
  EXPECT_FALSE(b->SetBitmap(u"save:nothing.dds", true));
  EXPECT_EQ(b->GetBitmap(), shown);
  EXPECT_TRUE(console.Printed("!UIStaticBitmap::SetBitmap: failed to load 'save:nothing.dds'"));
  EXPECT_TRUE(b->SetBitmap(u"save:square16.dds", true));
  EXPECT_NE(b->GetBitmap(), shown);
  EXPECT_FALSE(shown->IsVisible());
}

TEST_F(StaticsTest, WithoutFullSizeTheElementShowsItsOwnSizeInTexelsWithItTheWholeTexture) {
  Open(StaticsDialogOf(R"(<StaticBitmap id="own" x="0" y="0" width="32" height="16" image="save:grey64x32.dds"/>
                   <StaticBitmap id="full" x="0" y="100" width="32" height="16" image="save:grey64x32.dds"
                                 fullsize="true"/>)"));
  Frame();
  float l, t, r, b;
  Find<UIStaticBitmap>("own")->GetBitmap()->GetTextureRange(l, t, r, b);
  EXPECT_FLOAT_EQ(r, 32);
  EXPECT_FLOAT_EQ(b, 16);
  Find<UIStaticBitmap>("full")->GetBitmap()->GetTextureRange(l, t, r, b);
  EXPECT_FLOAT_EQ(r, 64);
  EXPECT_FLOAT_EQ(b, 32);
}

const char* const kFrame = R"(<MultiImage id="f" x="0" y="0" width="%d" height="%d">
    <contents topOffset="4" leftOffset="5" bottomOffset="6" rightOffset="7"/>
    <topRow><bone image="save:square8.dds"/><flesh image="save:square8.dds"/>
            <flesh image="save:square8.dds" amount="300"/><bone image="save:square16.dds"/></topRow>
    <bottomRow><bone image="save:square16.dds"/><flesh image="save:square8.dds" amount="0"/>
               <bone image="save:square8.dds"/></bottomRow>
    <leftColumn><flesh image="save:square8.dds"/></leftColumn>
    <rightColumn><bone image="save:tall8x32.dds"/><flesh image="save:square8.dds"/></rightColumn>
    <background image="save:square8.dds" fullsize="true" %s/>
  </MultiImage>)";

std::string FrameOf(int width, int height, const char* background = "") {
  char text[2048];
  std::snprintf(text, sizeof text, kFrame, width, height, background);
  return StaticsDialogOf(text);
}

TEST_F(StaticsTest, FleshPiecesShareWhatTheBonesLeaveByTheirAmounts) {
  Open(FrameOf(224, 200));
  UIMultiImage* f = Find<UIMultiImage>("f");
  ASSERT_NE(f, nullptr);
  const auto& top = f->GetList(UIMultiImage::kTopRow);
  ASSERT_EQ(top.size(), 4u);
  // 224 - 8 - 16 = 200 to share: 100 and 300 parts.
  EXPECT_FLOAT_EQ(top[1]->GetWidth(), 50);
  EXPECT_FLOAT_EQ(top[2]->GetWidth(), 150);
  EXPECT_FLOAT_EQ(top[1]->GetX(), 8);
  EXPECT_FLOAT_EQ(top[2]->GetX(), 58);
  EXPECT_FLOAT_EQ(top[3]->GetX(), 208);
  const auto& bottom = f->GetList(UIMultiImage::kBottomRow);
  EXPECT_FLOAT_EQ(bottom[1]->GetWidth(), 8);  // amount 0 keeps its own size
  EXPECT_FLOAT_EQ(bottom[0]->GetY(), 200 - 16);
  const auto& right = f->GetList(UIMultiImage::kRightColumn);
  EXPECT_FLOAT_EQ(right[0]->GetY(), 16);  // below the last top piece
  EXPECT_FLOAT_EQ(right[1]->GetHeight(), 200 - 16 - 8 - 32);
  EXPECT_FLOAT_EQ(right[0]->GetX(), 224 - 8);
  UIMultiImageContents* contents = f->GetContents();
  ASSERT_NE(contents, nullptr);
  EXPECT_FLOAT_EQ(contents->GetX(), 5);
  EXPECT_FLOAT_EQ(contents->GetWidth(), 224 - 5 - 7);
  EXPECT_FLOAT_EQ(f->GetContentsHeight(), 200 - 4 - 6);
  f->SetContentsSize(100, 50);
  EXPECT_FLOAT_EQ(f->GetLayoutWidth(), 112);
  EXPECT_FLOAT_EQ(f->GetLayoutHeight(), 60);
}

TEST_F(StaticsTest, AFrameAskedForLessThanItsBonesNeedIsLaidOutAtTheMinimum) {
  Open(FrameOf(10, 10));
  UIMultiImage* f = Find<UIMultiImage>("f");
  ASSERT_NE(f, nullptr);
  // Widths: top bones 8 + 16, bottom bones 16 + 8; heights: right bones 32 + 16 + 8.
  EXPECT_FLOAT_EQ(f->GetLayoutWidth(), 24);
  EXPECT_FLOAT_EQ(f->GetLayoutHeight(), 56);
  EXPECT_FLOAT_EQ(f->GetList(UIMultiImage::kTopRow)[1]->GetWidth(), 0);
}

TEST_F(StaticsTest, BackgroundOffsetsNotGivenComeFromTheCornerPiecesGivenOnesStay) {
  Open(FrameOf(224, 200));
  UIMultiImageCenterBitmap* b = Find<UIMultiImage>("f")->GetBackground();
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->mTop, 8);     // the first top piece's height
  EXPECT_FLOAT_EQ(b->mLeft, 8);    // its width, as it is a bone
  EXPECT_FLOAT_EQ(b->mBottom, 8);  // the last bottom piece's height
  EXPECT_FLOAT_EQ(b->mRight, 8);
  EXPECT_FLOAT_EQ(b->GetX(), 8);
  EXPECT_FLOAT_EQ(b->GetWidth(), 224 - 16);
  Find<UIMultiImage>("f")->GetParent()->AsWindow()->Close();
  Open(FrameOf(224, 200, "topOffset=\"2\" rightOffset=\"3\""), "given.xml");
  b = Find<UIMultiImage>("f")->GetBackground();
  EXPECT_FLOAT_EQ(b->mTop, 2);
  EXPECT_FLOAT_EQ(b->mRight, 3);
  EXPECT_FLOAT_EQ(b->mLeft, 8);
}

TEST_F(StaticsTest, WithVideoStreamsOffAVideoLoadsAndShowsNothing) {
  cvar::ui_novideostream().SetBool(true);
  Open(StaticsDialogOf(R"(<StaticVideo id="v" x="0" y="0" width="160" height="120" source="base:UI/Samples/gallery.avi"
                                buffer="base:UI/Samples/video_buffer.dds"/>)"));
  UIStaticVideo* v = Find<UIStaticVideo>("v");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetVideo(), nullptr);
  Frame();
  ASSERT_NE(v->GetTarget(), nullptr);
  EXPECT_FALSE(v->GetTarget()->IsVisible());
}

TEST_F(StaticsTest, AVideoWithoutItsBufferFailsToLoad) {
  Open(StaticsDialogOf(R"(<StaticVideo id="v" width="160" height="120" source="base:UI/Samples/gallery.avi"
                                buffer="save:nothing.dds"/>
                   <StaticVideo id="w" width="160" height="120" source="save:nothing.avi"
                                buffer="base:UI/Samples/video_buffer.dds"/>)"));
  EXPECT_EQ(Find<UIStaticVideo>("v"), nullptr);
  EXPECT_EQ(Find<UIStaticVideo>("w"), nullptr);
  EXPECT_TRUE(console.Printed("?UIStaticVideo::OnLoad(): failed to create target buffer from 'save:nothing.dds'"))
      << console.All();
}

TEST_F(StaticsTest, AVideoPlaysWhileShownAndAHiddenOneDoesNotAdvance) {
  Open(StaticsDialogOf(R"(<StaticVideo id="v" x="0" y="0" width="160" height="120" source="base:UI/Samples/gallery.avi"
                                buffer="base:UI/Samples/video_buffer.dds" sleeping="true"/>)"));
  UIStaticVideo* v = Find<UIStaticVideo>("v");
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->GetVideo(), nullptr);
  EXPECT_TRUE(v->GetVideo()->IsPlaying());
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Frame(0.05);
  }
  EXPECT_EQ(v->GetVideo()->GetFramesCopied(), 0);
  v->Show();
  for (int i = 0; i < 200 && v->GetVideo()->GetFramesCopied() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Frame(0.05);
  }
  EXPECT_GT(v->GetVideo()->GetFramesCopied(), 0);
  EXPECT_TRUE(v->GetTarget()->IsVisible());
  v->GetParent()->AsWindow()->Close();
}

}  // namespace
