// What the interface keeps between frames: an unchanged frame places no mask anew and hands every
// text to the text manager again, and each kind of change shows at the very next frame, however
// deep in the tree it is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/render/visscreenmask.h"
#include "gfx/font.h"
#include "gfx/vbitmap.h"
#include "tests/ui/uifixture.h"
#include "ui/uibox.h"
#include "ui/uibutton.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"
#include "ui/uitogglebutton.h"

namespace {

// A dialog with a box in a box holding a bitmap and a text, a button and a toggle button beside.
const char* const kTree = R"(<dialog id="d" version="1">
  <Box id="outer" x="100" y="50" width="600" height="400">
    <Box id="inner" x="20" y="30" width="300" height="200">
      <StaticBitmap id="pic" x="10" y="10" width="32" height="16" image="save:grey64x32.dds"/>
      <StaticText id="label" x="10" y="40" width="200" height="20" font="base:Fonts/default" singleLine="true"
                  textHAlign="center" text="abc"/>
    </Box>
  </Box>
  <Button id="button" x="700" y="500" width="64" height="32">
    <normal image="save:grey64x32.dds" text="Go" font="base:Fonts/default"/>
    <highlighted image="save:light64x32.dds"/>
  </Button>
  <ToggleButton id="toggle" x="850" y="500" width="64" height="32">
    <normal image="save:grey64x32.dds"/>
    <true image="save:dark64x32.dds"/>
  </ToggleButton>
</dialog>)";

class RetainedTest : public UITest {
 public:
  void SetUp() override {
    UITest::SetUp();
    if (HasFatalFailure()) return;
    Open(kTree);
    outer = Find<UIBox>("outer");
    inner = Find<UIBox>("inner");
    pic = Find<UIStaticBitmap>("pic");
    label = Find<UIStaticText>("label");
    button = Find<UIButton>("button");
    toggle = Find<UIToggleButton>("toggle");
    ASSERT_TRUE(outer && inner && pic && label && button && toggle) << console.All();
    Frames(2);
  }
  static VisScreenMask_cl* MaskOf(VBitmap* bitmap) { return bitmap != nullptr ? bitmap->GetScreenMask() : nullptr; }
  VisScreenMask_cl* PicMask() { return MaskOf(pic->GetBitmap()); }
  static bool Visible(VBitmap* bitmap) {
    VisScreenMask_cl* mask = MaskOf(bitmap);
    return mask != nullptr && mask->IsVisible();
  }
  // The glyphs a frame of the interface queues in the default font (before they go to the masks),
  // and the left edge of the left-most (pixels).
  int QueuedGlyphs(float* leftmost = nullptr) {
    ui->Render();
    int glyphs = 0;
    float left = 1e9f;
    Font* font = TextManager::GetInstance()->SetFont(u"base:Fonts/default");
    for (const FontStripSet* set : font->GetActiveStrips())
      for (const FontPage& page : set->pages) {
        const FontFrameList& list = page.lists[page.current];
        glyphs += list.count;
        for (int i = 0; i < list.count; ++i) left = std::min(left, list.frames[static_cast<size_t>(i)].x);
      }
    TextManager::GetInstance()->UpdateScreenMasks();
    if (leftmost != nullptr) *leftmost = left;
    return glyphs;
  }

  UIBox* outer = nullptr;
  UIBox* inner = nullptr;
  UIStaticBitmap* pic = nullptr;
  UIStaticText* label = nullptr;
  UIButton* button = nullptr;
  UIToggleButton* toggle = nullptr;
  int savedOrder = 0;
  float savedLeft = 0.0f;
};

TEST_F(RetainedTest, AnUnchangedFrameLeavesTheMasksAsPlacedAndDrawsEveryTextAgain) {
  VisScreenMask_cl* mask = PicMask();
  ASSERT_NE(mask, nullptr);
  ASSERT_TRUE(mask->IsVisible());
  float x = 0, y = 0;
  mask->GetPos(x, y);
  // "abc" and "Go", frame after frame.
  const int glyphs = QueuedGlyphs();
  EXPECT_EQ(glyphs, 5);
  EXPECT_EQ(QueuedGlyphs(), glyphs);
  // Moved behind the interface's back, the mask stays where it was put: nothing placed it anew.
  mask->SetPos(x + 7.0f, y);
  Frame();
  float now = 0, ignored = 0;
  mask->GetPos(now, ignored);
  EXPECT_FLOAT_EQ(now, x + 7.0f);
  // Once some mask went away, everything is placed anew.
  { VisScreenMask_cl gone; }
  Frame();
  mask->GetPos(now, ignored);
  EXPECT_FLOAT_EQ(now, x);
}

// Each change, made between two frames, against what the next frame shows.
TEST_F(RetainedTest, EveryKindOfChangeShowsAtTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void(RetainedTest&)> change;
    std::function<void(RetainedTest&)> check;
  } const cases[] = {
      {"a deep text changed",
       [](RetainedTest& t) {
         t.QueuedGlyphs(&t.savedLeft);
         t.label->SetText(u"abcdef");
       },
       [](RetainedTest& t) {
         // Centred anew: the longer text starts further left.
         float left = 0.0f;
         EXPECT_EQ(t.QueuedGlyphs(&left), 8);
         EXPECT_LT(left, t.savedLeft - 1.0f);
       }},
      {"a deep text emptied", [](RetainedTest& t) { t.label->SetText(u""); },
       [](RetainedTest& t) { EXPECT_EQ(t.QueuedGlyphs(), 2); }},
      {"a deep bitmap's image changed",
       [](RetainedTest& t) { ASSERT_TRUE(t.pic->SetBitmap(u"save:square16.dds", false)); },
       [](RetainedTest& t) {
         EXPECT_TRUE(Visible(t.pic->GetBitmap()));
         EXPECT_EQ(t.pic->GetBitmap()->GetName(), BLWString(u"save:square16.dds"));
       }},
      {"the outer box moved", [](RetainedTest& t) { t.outer->SetPosition(150.0f, 80.0f); },
       [](RetainedTest& t) {
         float x = 0, y = 0;
         t.PicMask()->GetPos(x, y);
         EXPECT_NEAR(x, (150 + 20 + 10) * kScreenWidth / 1024.0f, 0.01f);
         EXPECT_NEAR(y, (80 + 30 + 10) * kScreenHeight / 768.0f, 0.01f);
       }},
      {"the inner box moved by its content offset", [](RetainedTest& t) { t.inner->SetContentOffset(5.0f, 0.0f); },
       [](RetainedTest& t) {
         float x = 0, y = 0;
         t.PicMask()->GetPos(x, y);
         EXPECT_NEAR(x, (100 + 20 + 10 + 5) * kScreenWidth / 1024.0f, 0.01f);
       }},
      {"the outer box hidden", [](RetainedTest& t) { t.outer->Hide(); },
       [](RetainedTest& t) {
         EXPECT_FALSE(t.PicMask()->IsVisible());
         EXPECT_EQ(t.QueuedGlyphs(), 2);
       }},
      {"the inner box tinted", [](RetainedTest& t) { t.inner->SetModulationColor(UIRgba(255, 0, 0, 255)); },
       [](RetainedTest& t) {
         const VColorRef c = t.PicMask()->GetColor();
         EXPECT_EQ(c.g, 0);
         EXPECT_EQ(c.r, 255);
       }},
      {"the bitmap's colour changed", [](RetainedTest& t) { t.pic->SetColour(UIRgba(0, 0, 255, 128)); },
       [](RetainedTest& t) {
         const VColorRef c = t.PicMask()->GetColor();
         EXPECT_EQ(c.r, 0);
         EXPECT_EQ(c.a, 128);
       }},
      {"the inner box shrunk over the bitmap", [](RetainedTest& t) { t.inner->SetSize(20.0f, 200.0f); },
       [](RetainedTest& t) {
         float w = 0, h = 0;
         t.PicMask()->GetTargetSize(w, h);
         EXPECT_NEAR(w, 10 * kScreenWidth / 1024.0f, 0.01f);
       }},
      {"the text put before the bitmap",
       [](RetainedTest& t) {
         t.savedOrder = t.PicMask()->GetOrder();
         t.inner->BringChildToFront(t.label);
       },
       // The bitmap draws after the text now: one order further back.
       [](RetainedTest& t) { EXPECT_EQ(t.PicMask()->GetOrder(), t.savedOrder + 1); }},
      {"the button highlighted", [](RetainedTest& t) { t.button->Highlight(); },
       [](RetainedTest& t) {
         const UIButton* b = t.button;
         EXPECT_TRUE(Visible(b->GetRecord(UIS_HIGHLIGHTED).image));
         EXPECT_FALSE(Visible(b->GetRecord(UIS_NORMAL).image));
       }},
      {"the toggle checked", [](RetainedTest& t) { t.toggle->SetChecked(true); },
       [](RetainedTest& t) {
         const UIToggleButton* toggle = t.toggle;
         EXPECT_TRUE(Visible(toggle->GetCheckRecord(true).image));
       }},
      {"the button's text changed through its record",
       [](RetainedTest& t) { t.button->GetRecord(UIS_NORMAL).text = u"Gone"; },
       [](RetainedTest& t) { EXPECT_EQ(t.QueuedGlyphs(), 7); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ASSERT_FALSE(HasFatalFailure());
    c.change(*this);
    Frame();
    c.check(*this);
    // And it stays so.
    Frame();
    c.check(*this);
  }
}

TEST_F(RetainedTest, AHiddenParentHidesItsChildrenUntilShownAgain) {
  VisScreenMask_cl* mask = PicMask();
  float x = 0, y = 0;
  mask->GetPos(x, y);
  inner->Hide();
  Frame();
  EXPECT_FALSE(mask->IsVisible());
  EXPECT_EQ(QueuedGlyphs(), 2);
  // A change made while hidden shows once the parent is back.
  label->SetText(u"abcd");
  pic->SetPosition(12.0f, 10.0f);
  Frames(2);
  EXPECT_FALSE(mask->IsVisible());
  inner->Show();
  Frame();
  EXPECT_TRUE(mask->IsVisible());
  float now = 0, ignored = 0;
  mask->GetPos(now, ignored);
  EXPECT_NEAR(now, x + 2 * kScreenWidth / 1024.0f, 0.01f);
  EXPECT_EQ(QueuedGlyphs(), 6);
}

TEST_F(RetainedTest, ABoxMovedOffTheScreenAndBackShowsItsChildrenWhereTheyBelong) {
  VisScreenMask_cl* mask = PicMask();
  float x = 0, y = 0;
  mask->GetPos(x, y);
  // Nothing of the outer box shows: its children are not drawn at all.
  outer->SetSize(0.0f, 400.0f);
  Frame();
  EXPECT_FALSE(mask->IsVisible());
  EXPECT_EQ(QueuedGlyphs(), 2);
  // Changed meanwhile, shown again.
  label->SetText(u"ab");
  Frames(2);
  outer->SetSize(600.0f, 400.0f);
  Frame();
  EXPECT_TRUE(mask->IsVisible());
  float now = 0, ignored = 0;
  mask->GetPos(now, ignored);
  EXPECT_FLOAT_EQ(now, x);
  EXPECT_EQ(QueuedGlyphs(), 4);
}

}  // namespace
