// Element geometry: combining transforms and their clip rectangles, alignment, the attributes
// of position and size, rotation, the placement of screen masks with their texel ranges and
// snapping, and picking with pick masks.
#include <gtest/gtest.h>

#include "engine/render/visscreenmask.h"
#include "gfx/bitmapmanager.h"
#include "gfx/vbitmap.h"
#include "tests/ui/uifixture.h"
#include "ui/uibitmaps.h"
#include "ui/uibox.h"
#include "ui/uistaticbitmap.h"
#include "ui/uivirtualscreen.h"

namespace {

// Checks layout arithmetic by comparing numbers, never pictures: a test sets up a UITransform or
// opens a small layout, then reads back offsets, clips, mask placement or pick results. Tests that
// draw share one bitmap, whose screen mask keeps the state the last DrawBitmap left in it. Lengths
// given to the interface are virtual units on a 1024 x 768 screen, while masks are placed in
// pixels of 800 x 600, so the expected mask numbers carry a factor of 0.78125.
class GeometryTest : public UITest {
 protected:
  // The bitmap goes back before the base class takes down its own set-up. Tests that never call
  // Bitmap() arrive here with a null pointer, so the release has to accept one.
  void TearDown() override {
    UIReleaseBitmap(bitmap);
    UITest::TearDown();
  }
  // A 64 x 32 bitmap of the tests' pictures.
  VBitmap* Bitmap() {
    // Loaded on the first call only, so the single release in TearDown balances it. The tests then
    // use the member directly, which is null until this has run; hence the ASSERT on Bitmap() at
    // their start.
    if (bitmap == nullptr) bitmap = UIGetBitmap(BLWString(u"save:grey64x32.dds"));
    return bitmap;
  }
  // Position and size are in screen pixels, the left to bottom range is in texels of the image,
  // and the angle is in degrees.
  struct Placed {
    float x, y, w, h, left, top, right, bottom, angle;
    bool visible;
  };
  // Takes a copy of the mask's state, so it must be called again after each DrawBitmap whose
  // result is to be checked.
  static Placed Read(VBitmap* b) {
    Placed p{};
    b->GetPos(p.x, p.y);
    b->GetTargetSize(p.w, p.h);
    b->GetTextureRange(p.left, p.top, p.right, p.bottom);
    p.angle = b->GetScreenMask()->GetRotationAngle();
    p.visible = b->IsVisible();
    return p;
  }
  VBitmap* bitmap = nullptr;
};

TEST_F(GeometryTest, TheVirtualScreenMapsToPixelsOfTheCurrentSize) {
  EXPECT_FLOAT_EQ(VirtualToScreenX(1024.0f), 800.0f);
  EXPECT_FLOAT_EQ(VirtualToScreenY(768.0f), 600.0f);
  EXPECT_FLOAT_EQ(ScreenToVirtualX(400.0f), 512.0f);
  EXPECT_FLOAT_EQ(ScreenToVirtualY(300.0f), 384.0f);
  // The conversions read the resolution at each call: with 1600 pixels across, 512 of 1024 units
  // give 800.
  cvar::r_xres().SetInt(1600);
  EXPECT_FLOAT_EQ(VirtualToScreenX(512.0f), 800.0f);
  cvar::r_xres().SetInt(0);  // a broken size divides by one pixel, not by zero
  EXPECT_TRUE(std::isfinite(ScreenToVirtualX(10.0f)));
  // The resolution is a global setting that would leak into later tests. The checks above are
  // EXPECTs, which do not return on failure, so this line is reached even when one fails.
  cvar::r_xres().SetInt(kScreenWidth);
}

// A clip is stored relative to its transform's own origin. The child's clip covers 10 to 60 across
// in the parent, whose clip ends at 40, so 10 to 40 remains: x 0 and width 30 in the child's
// frame. Downwards 20 to 70 lies wholly inside 0 to 100, so the height stays 50. The parent's
// rotation is added to the child's but does not turn the child's offset, which is a plain sum.
TEST_F(GeometryTest, CombineAddsOffsetsAndRotationsIntersectsClipsAndModulatesColours) {
  UITransform child, parent;
  child.SetPosition(10, 20);
  child.SetClip(0, 0, 50, 50);
  child.SetColor(UIRgba(255, 128, 0, 255));
  child.SetRotation(10);
  parent.SetPosition(100, 100);
  parent.SetClip(0, 0, 40, 100);
  parent.SetColor(UIRgba(128, 255, 255, 128));
  parent.SetRotation(5);
  // Gives the child bounds that are not empty, without which the check for a reset after Combine
  // would prove nothing.
  child.ExtendBounds(0, 0, 10, 10);
  child.Combine(parent);
  EXPECT_FLOAT_EQ(child.GetOffsetX(), 110);
  EXPECT_FLOAT_EQ(child.GetOffsetY(), 120);
  EXPECT_FLOAT_EQ(child.GetClipX(), 0);
  EXPECT_FLOAT_EQ(child.GetClipY(), 0);
  EXPECT_FLOAT_EQ(child.GetClipWidth(), 30);
  EXPECT_FLOAT_EQ(child.GetClipHeight(), 50);
  EXPECT_FLOAT_EQ(child.GetRotation(), 15);
  // Each channel is multiplied and divided by 255: red 255 * 128 / 255 = 128, blue 0 * 255 / 255 =
  // 0.
  EXPECT_EQ(child.GetColor(), UIRgba(128, 128, 0, 128));
  float w, h;
  child.GetBoundsSize(w, h);  // the bounds start empty again
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);

  // Apart rectangles leave an empty clip.
  UITransform apart;
  apart.SetPosition(500, 500);
  apart.SetClip(0, 0, 10, 10);
  apart.Combine(parent);
  EXPECT_TRUE(apart.IsClipEmpty());
}

TEST_F(GeometryTest, TranslateMovesTheOriginAndKeepsTheClipOnTheScreen) {
  UITransform t;
  t.SetPosition(10, 10);
  t.SetClip(0, 0, 100, 50);
  // The clip moves against the origin by the same amount, so its screen corner stays put: -20 + 30
  // = 10 across and 15 - 5 = 10 down.
  t.Translate(-30, 5);
  EXPECT_FLOAT_EQ(t.GetOffsetX(), -20);
  EXPECT_FLOAT_EQ(t.GetOffsetY(), 15);
  EXPECT_FLOAT_EQ(t.GetClipX(), 30);
  EXPECT_FLOAT_EQ(t.GetClipY(), -5);
  float x, y;
  t.TransformPoint(0, 0, x, y);
  EXPECT_FLOAT_EQ(x, -20);
  EXPECT_FLOAT_EQ(y, 15);
  EXPECT_TRUE(t.Contains(10, 10));  // the clip's old corner
  EXPECT_FALSE(t.Contains(9, 10));
}

TEST_F(GeometryTest, AlignmentsPlaceAnItemInABox) {
  // The box is 100 x 100 at (10, 20). Centred, x is 10 + (100 - 30) / 2 = 45 and y is 20 + (100 -
  // 10) / 2 = 65; at the far side, x is 10 + 100 - 30 = 80 and y is 20 + 100 - 10 = 110. Value 3
  // ignores the item's size and takes the box's.
  struct {
    int ah, av;
    float x, y, w, h;
  } cases[] = {{0, 0, 10, 20, 30, 10}, {1, 1, 45, 65, 30, 10}, {2, 2, 80, 110, 30, 10}, {3, 3, 10, 20, 100, 100}};
  for (const auto& c : cases) {
    float x = 10, y = 20, w = 30, h = 10;
    UIAlign(x, y, w, h, 100, 100, c.ah, c.av);
    EXPECT_FLOAT_EQ(x, c.x) << c.ah;
    EXPECT_FLOAT_EQ(y, c.y) << c.av;
    EXPECT_FLOAT_EQ(w, c.w) << c.ah;
    EXPECT_FLOAT_EQ(h, c.h) << c.av;
  }
  // Words for both axes share one set of values and their case does not matter. An unknown word
  // such as "sideways" counts as centred.
  struct {
    const char16_t* word;
    int value;
  } words[] = {{u"min", 0}, {u"LEFT", 0},  {u"top", 0},    {u"center", 1}, {u"Middle", 1},
               {u"max", 2}, {u"right", 2}, {u"bottom", 2}, {u"fit", 3},    {u"sideways", 1}};
  for (const auto& w : words) EXPECT_EQ(UIElement::ParseAlignment(w.word), w.value) << BLString(w.word).Text();
}

// Attributes take effect in the order they are written, so swapping them in a layout changes the
// result. With x read first the width is 50 - 10 = 40; with xend read first it is 50 - 0 = 50, and
// the later x moves the box without resizing it.
TEST_F(GeometryTest, XendAndYendGiveTheSizeFromThePositionReadSoFar) {
  Open(R"(<dialog id="d" version="1">
    <Box id="before" xend="50" yend="40" x="10" y="5"/>
    <Box id="after" x="10" y="5" xend="50" yend="40"/>
    <Box id="unsized"/>
  </dialog>)");
  UIBox* before = Find<UIBox>("before");
  UIBox* after = Find<UIBox>("after");
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_FLOAT_EQ(before->GetWidth(), 50);  // computed from x = 0
  EXPECT_FLOAT_EQ(before->GetHeight(), 40);
  EXPECT_FLOAT_EQ(after->GetWidth(), 40);
  EXPECT_FLOAT_EQ(after->GetHeight(), 35);
  EXPECT_FLOAT_EQ(Find<UIBox>("unsized")->GetWidth(), 3024);  // no size: the screen and more
  EXPECT_FLOAT_EQ(Find<UIBox>("unsized")->GetHeight(), 2768);
}

TEST_F(GeometryTest, DrawBitmapPlacesTheVisiblePartInPixelsWithItsTexelRange) {
  ASSERT_NE(Bitmap(), nullptr);
  UITransform t;
  t.SetPosition(100, 100);
  t.SetClip(0, 0, 200, 100);
  // 100 units are 78.125 pixels, and 64 x 32 units are 50 x 25 pixels. Without snapping the
  // fractions are kept.
  t.DrawBitmap(bitmap, 0, 0, 64, 32, UIRgba(255, 255, 255), false);
  Placed p = Read(bitmap);
  EXPECT_TRUE(p.visible);
  EXPECT_FLOAT_EQ(p.x, 78.125f);
  EXPECT_FLOAT_EQ(p.y, 78.125f);
  EXPECT_FLOAT_EQ(p.w, 50);
  EXPECT_FLOAT_EQ(p.h, 25);
  EXPECT_FLOAT_EQ(p.left, 0);
  EXPECT_FLOAT_EQ(p.right, 64);
  EXPECT_FLOAT_EQ(p.bottom, 32);

  // Cut by the clip on the left: the texels of the right half show, from the clip's edge.
  t.DrawBitmap(bitmap, -32, 0, 64, 32, UIRgba(255, 255, 255), false);
  p = Read(bitmap);
  EXPECT_FLOAT_EQ(p.x, 78.125f);
  EXPECT_FLOAT_EQ(p.w, 25);
  EXPECT_FLOAT_EQ(p.left, 32);
  EXPECT_FLOAT_EQ(p.right, 64);

  // With an image size, the drawn rectangle spreads that many texels.
  bitmap->SetImageSize(16, 8);
  t.DrawBitmap(bitmap, 0, 0, 64, 32, UIRgba(255, 255, 255), false);
  p = Read(bitmap);
  EXPECT_FLOAT_EQ(p.right, 16);
  EXPECT_FLOAT_EQ(p.bottom, 8);

  // Wholly outside the clip, or with an empty clip: hidden.
  t.DrawBitmap(bitmap, 300, 0, 64, 32, UIRgba(255, 255, 255), false);
  EXPECT_FALSE(bitmap->IsVisible());
  // Draws inside the clip again, so that the hidden state checked below comes from the empty clip
  // and not from the draw before.
  t.DrawBitmap(bitmap, 0, 0, 64, 32, UIRgba(255, 255, 255), false);
  t.SetClip(0, 0, 0, 100);
  t.DrawBitmap(bitmap, 0, 0, 64, 32, UIRgba(255, 255, 255), false);
  EXPECT_FALSE(bitmap->IsVisible());
}

// Snapping works on the edges rather than on the width, so what is left of a narrow mask depends
// on where it lies.
TEST_F(GeometryTest, SnappingRoundsToPixelsAndCanShrinkATinyMaskToNothing) {
  ASSERT_NE(Bitmap(), nullptr);
  UITransform t;
  t.SetPosition(10.5f, 0);  // 8.203125 pixels
  // Without a limit from the clip, only snapping can change the size or hide the mask.
  t.SetUnlimitedClip();
  t.DrawBitmap(bitmap, 0, 0, 20.48f, 10.24f, UIRgba(255, 255, 255), true);  // 16 x 8 pixels
  Placed p = Read(bitmap);
  EXPECT_TRUE(p.visible);
  EXPECT_FLOAT_EQ(p.x, 8);
  EXPECT_FLOAT_EQ(p.w, 16);
  EXPECT_FLOAT_EQ(p.h, 8);

  t.SetPosition(1.0f, 0);                                              // 0.78125 pixels, rounded up to 1
  // The left edge at 0.78125 and the right edge at 1.64 * 0.78125 = 1.28125 pixels both round to
  // 1, which leaves a width of 0 and hides the mask. Unsnapped, the same rectangle is half a pixel
  // wide and shows.
  t.DrawBitmap(bitmap, 0, 0, 0.64f, 10, UIRgba(255, 255, 255), true);  // half a pixel wide
  EXPECT_FALSE(bitmap->IsVisible());
  t.DrawBitmap(bitmap, 0, 0, 0.64f, 10, UIRgba(255, 255, 255), false);
  EXPECT_TRUE(bitmap->IsVisible());
}

TEST_F(GeometryTest, TheMaskTakesTheColourModulatedByTheTransform) {
  ASSERT_NE(Bitmap(), nullptr);
  UITransform t;
  t.SetUnlimitedClip();
  t.SetColor(UIRgba(255, 0, 255, 128));
  // The transform's colour multiplies the one passed in: red 128 * 255 / 255 = 128, green 255 * 0
  // / 255 = 0, alpha 255 * 128 / 255 = 128.
  t.DrawBitmap(bitmap, 0, 0, 10, 10, UIRgba(128, 255, 255, 255), false);
  const VColorRef c = bitmap->GetScreenMask()->GetColor();
  EXPECT_EQ(c, VColorRef(128, 0, 255, 128));
}

TEST_F(GeometryTest, ARotatedTransformTurnsMasksAndPicksInItsOwnFrame) {
  ASSERT_NE(Bitmap(), nullptr);
  UITransform t;
  t.SetPosition(200, 200);
  t.SetClip(0, 0, 50, 10);
  t.SetRotation(90);
  float x, y;
  t.TransformPoint(10, 0, x, y);  // the local x axis points up the screen
  EXPECT_NEAR(x, 200, 1e-4);
  EXPECT_NEAR(y, 190, 1e-4);
  float lx, ly;
  // The inverse of the turn above: the point lies 5 right of and 20 above the origin, which is 20
  // along the local x axis and 5 along the local y axis.
  t.InverseTransformPoint(205, 180, lx, ly);
  EXPECT_NEAR(lx, 20, 1e-4);
  EXPECT_NEAR(ly, 5, 1e-4);
  EXPECT_TRUE(t.Contains(205, 180));
  // In the local frame this point is (0, 20), past the clip's height of 10. Unturned it would be
  // (20, 0), inside 50 x 10.
  EXPECT_FALSE(t.Contains(220, 200));  // inside the unrotated rectangle only
  t.DrawBitmap(bitmap, 0, 0, 50, 10, UIRgba(255, 255, 255), false);
  EXPECT_FLOAT_EQ(Read(bitmap).angle, 90);
}

TEST_F(GeometryTest, AChildOutsideItsParentIsNotShownAndAnEmptyContainerHidesItsChildrenOnce) {
  Open(R"(<dialog id="d" version="1" width="400" height="300">
    <StaticBitmap id="inside" x="10" y="10" image="save:square8.dds"/>
    <StaticBitmap id="outside" x="500" y="10" image="save:square8.dds"/>
    <Box id="box" x="0" y="100" width="100" height="100">
      <StaticBitmap id="boxed" x="10" y="10" image="save:square8.dds"/>
    </Box>
  </dialog>)");
  // Visibility is decided while a frame is drawn, so a frame has to run after loading and after
  // each change of size before the bitmaps are asked.
  Frame();
  UIStaticBitmap* inside = Find<UIStaticBitmap>("inside");
  UIStaticBitmap* outside = Find<UIStaticBitmap>("outside");
  UIStaticBitmap* boxed = Find<UIStaticBitmap>("boxed");
  ASSERT_NE(inside, nullptr);
  ASSERT_NE(outside, nullptr);
  EXPECT_TRUE(inside->GetBitmap()->IsVisible());
  EXPECT_FALSE(outside->GetBitmap()->IsVisible());
  EXPECT_TRUE(boxed->GetBitmap()->IsVisible());
  UIBox* box = Find<UIBox>("box");
  // A width of 0 empties the box's clip. The box then hides its children's pictures and notes that
  // in AreVisualsShown(); giving the width back must make them show again.
  box->SetSize(0, 100);
  Frame();
  EXPECT_FALSE(boxed->GetBitmap()->IsVisible());
  EXPECT_FALSE(box->AreVisualsShown());
  box->SetSize(100, 100);
  Frame();
  EXPECT_TRUE(boxed->GetBitmap()->IsVisible());
}

// Without alignment words the box takes the parent's whole size. With them it keeps its own size
// and only its position is computed: x (400 - 100) / 2 = 150, y 300 - 50 = 250.
TEST_F(GeometryTest, AdjustToParentTakesTheParentsSizeOrAlignsWithinIt) {
  Open(R"(<dialog id="d" version="1" width="400" height="300">
    <Box id="fit" width="10" height="10" adjustToParent="true"/>
    <Box id="centred" width="100" height="50" adjustToParent="true" alignH="center" alignV="bottom" x="7"/>
  </dialog>)");
  UIBox* fit = Find<UIBox>("fit");
  UIBox* centred = Find<UIBox>("centred");
  ASSERT_NE(fit, nullptr);
  // Loaded before the dialog was attached, so realigned by the dialog's size change.
  UIDialog* d = fit->GetParent()->AsWindow() != nullptr ? static_cast<UIDialog*>(fit->GetParent()) : nullptr;
  ASSERT_NE(d, nullptr);
  d->SetSize(400, 300);
  EXPECT_FLOAT_EQ(fit->GetX(), 0);
  EXPECT_FLOAT_EQ(fit->GetWidth(), 400);
  EXPECT_FLOAT_EQ(fit->GetHeight(), 300);
  EXPECT_FLOAT_EQ(centred->GetX(), 150);  // "x" does not count
  EXPECT_FLOAT_EQ(centred->GetY(), 250);
  EXPECT_FLOAT_EQ(centred->GetWidth(), 100);
}

TEST_F(GeometryTest, PickMasksNarrowPickingToTheImagesBrightPixels) {
  Open(R"(<dialog id="d" version="1">
    <StaticBitmap id="half" x="100" y="100" width="16" height="8" image="save:square8.dds"
                  pickmask="save:lefthalf16x8.dds"/>
    <StaticBitmap id="threshold" x="100" y="200" width="4" height="1" image="save:square8.dds"
                  pickmask="save:threshold4x1.dds"/>
    <StaticBitmap id="larger" x="100" y="300" width="32" height="16" image="save:square8.dds"
                  pickmask="save:lefthalf16x8.dds"/>
  </dialog>)");
  // Points are in screen units, and a mask pixel is found from the distance to the element's
  // corner. For "half", 106.9 falls on column 7, the last one set, and 108 on column 8, the first
  // one clear. For "larger", 120 is column 20 of an image only 16 wide.
  struct {
    const char* id;
    float x, y;
    bool hit;
  } cases[] = {
      {"half", 101, 101, true},
      {"half", 106.9f, 107, true},
      {"half", 108, 101, false},
      {"half", 115, 101, false},
      {"threshold", 100.2f, 200.2f, false},  // 127: clear
      {"threshold", 101.2f, 200.2f, true},   // 128: set (mask pixels are rounded)
      {"larger", 105, 305, true},
      {"larger", 120, 305, false},  // beyond the image: clear
  };
  for (const auto& c : cases) {
    UIElement* element = Find<UIStaticBitmap>(c.id);
    ASSERT_NE(element, nullptr);
    UITransform parent;
    // Pick expects the transform of the element's parent and applies the element's own position
    // itself.
    element->GetParent()->GetScreenTransform(parent);
    // Starts at null for each case, so the last check also shows that a miss leaves the result
    // untouched or null.
    UIElement* result = nullptr;
    EXPECT_EQ(element->Pick(c.x, c.y, parent, &result), c.hit) << c.id << " " << c.x << "," << c.y;
    EXPECT_EQ(result, c.hit ? element : nullptr);
  }
  // Through the root, the container in between is passed by.
  UIElement* result = nullptr;
  EXPECT_TRUE(ui->GetRoot().Pick(101, 101, ui->GetRootTransform(), &result));
  EXPECT_EQ(result, Find<UIStaticBitmap>("half"));
}

// A mask that fails does not fail the layout: both boxes are still created, just without mask
// bits. The file named by "huge" loads in the test above, so there it is the element's width of
// 9000 that gets the mask refused.
TEST_F(GeometryTest, APickMaskThatCannotBeReadOrIsTooLargeIsReportedAndIgnored) {
  Open(R"(<dialog id="d" version="1">
    <Box id="missing" width="16" height="8" pickmask="save:nothing.dds"/>
    <Box id="huge" width="9000" height="8" pickmask="save:lefthalf16x8.dds"/>
  </dialog>)");
  ASSERT_NE(Find<UIBox>("missing"), nullptr);
  ASSERT_NE(Find<UIBox>("huge"), nullptr);
  EXPECT_FALSE(Find<UIBox>("missing")->GetPickMask().HasBits());
  EXPECT_FALSE(Find<UIBox>("huge")->GetPickMask().HasBits());
  // The failure is reported twice, once where the file is opened and once where the mask is given
  // up.
  EXPECT_TRUE(console.Printed("?UISelectable::ActivationMask: Could not open 'save:nothing.dds'")) << console.All();
  EXPECT_TRUE(console.Printed("?Could not load pick mask 'save:nothing.dds'"));
  EXPECT_TRUE(console.Mentions("out of range"));
}

}  // namespace
