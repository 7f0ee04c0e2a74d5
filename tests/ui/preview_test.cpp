// The model preview: its render target and context, the visibility bits that keep previews
// apart and are used again, showing, turning, pausing and clearing an object.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "baselib/xml/xmldocument.h"
#include "engine/core/vision.h"
#include "gfx/vbitmap.h"
#include "tests/ui/entitypreviewable.h"
#include "tests/ui/uifixture.h"
#include "ui/uimodelpreview.h"
#include "ui/uipreviewable.h"

namespace {

// The fixture owns each preview through a unique_ptr, so the raw pointers handed to a test stay
// valid while the vector grows, until TearDown or until the test erases the entry.
class PreviewTest : public UITest {
 protected:
  // The previews go first, while the base fixture is still set up. Their bits are counted for the
  // whole class, so one left alive would shift the 256 and 512 that another test expects.
  void TearDown() override {
    previews.clear();
    UITest::TearDown();
  }
  // A preview loaded from a tag (not opened).
  UIModelPreview* Make(const char* attributes = "") {
    auto preview = std::make_unique<UIModelPreview>();
    // The extra attributes are spliced in before the closing "/>". Each call writes the same file
    // again, which is harmless because it is loaded at once.
    const std::string file = Layout("preview.xml", std::string("<ModelPreview id=\"p\" x=\"10\" y=\"10\" width=\"200\" "
                                                               "height=\"150\" ") +
                                                       attributes + "/>");
    XmlDocument document;
    EXPECT_TRUE(document.LoadFile(file.c_str()));
    // A refused tag gives nullptr, and the local unique_ptr frees the preview, so previews holds
    // loaded ones only.
    if (!preview->LoadElement(*document.FirstChildElement())) return nullptr;
    previews.push_back(std::move(preview));
    return previews.back().get();
  }
  // The result is a local of the test body and so is destroyed before TearDown clears the
  // previews.
  std::unique_ptr<EntityPreviewable> Model() {
    VisBaseEntity_cl* e = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0), nullptr,
                                                    "base:Models/Objects/Street/hydrant.v3o");
    EXPECT_NE(e, nullptr);
    return std::make_unique<EntityPreviewable>(e);
  }
  // Only for an opened preview: before OnOpen the render context is null.
  static long Rendered(UIModelPreview* p) { return p->GetRenderContext()->GetRenderTarget()->m_iRenderedCount; }
  std::vector<std::unique_ptr<UIModelPreview>> previews;
};

TEST_F(PreviewTest, TwoPreviewsUseTheirOwnBitsAndDoNotSeeEachOthersModels) {
  UIModelPreview* a = Make();
  UIModelPreview* b = Make();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The tag gives a width of 200 and no renderwidth; the target's size is separate from the size
  // on screen.
  EXPECT_EQ(a->GetRenderWidth(), 256);
  a->OnOpen();
  b->OnOpen();
  // Bits are handed out from 1 << 8 upwards, in the order of opening, not of loading.
  EXPECT_EQ(a->GetVisibilityBit(), 256u);
  EXPECT_EQ(b->GetVisibilityBit(), 512u);
  auto first = Model(), second = Model();
  a->SetPreviewObject(first.get(), 2.0f, 0.5f, 0.5f, 30.0f);
  b->SetPreviewObject(second.get(), 2.0f, 0.5f, 0.5f, 0.0f);
  EXPECT_EQ(first->Entity()->GetVisibleBitmask(), 256u);
  EXPECT_EQ(second->Entity()->GetVisibleBitmask(), 512u);
  // 256 and 512 share no bit, so neither context's filter lets the other preview's model through.
  EXPECT_EQ(a->GetRenderContext()->GetRenderFilterMask() & second->Entity()->GetVisibleBitmask(), 0u);
  EXPECT_EQ(b->GetRenderContext()->GetRenderFilterMask() & first->Entity()->GetVisibleBitmask(), 0u);
  EXPECT_EQ(a->GetRenderContext()->GetRenderTarget(), a->GetTarget()->GetScreenMask()->GetTextureObject());
  // The scenes lie apart in depth, the camera above and in front of the object.
  EXPECT_FLOAT_EQ(first->Entity()->GetPosition().x, 0);
  EXPECT_LT(second->Entity()->GetPosition().z, first->Entity()->GetPosition().z);
  EXPECT_LT(a->GetCamera()->GetPosition().y, 0);
  // No frame has run here: setting the object renders by itself.
  EXPECT_GE(Rendered(a), 1);
}

TEST_F(PreviewTest, AnObjectShownBeforeOpeningIsOnlyStored) {
  UIModelPreview* p = Make();
  auto model = Model();
  // A value below the bits previews use, so it shows whether OnOpen touches the entity.
  model->Entity()->SetVisibleBitmask(1);
  p->SetPreviewObject(model.get(), 2, 0.5f, 0.5f, 0);
  EXPECT_EQ(p->GetPreviewObject(), model.get());
  EXPECT_EQ(p->GetRenderContext(), nullptr);
  p->OnOpen();
  EXPECT_EQ(model->Entity()->GetVisibleBitmask(), 1u);  // not shown until it is set again
  // Setting the same object a second time must not be skipped as unchanged, or it would never get
  // the bit.
  p->SetPreviewObject(model.get(), 2, 0.5f, 0.5f, 0);
  EXPECT_EQ(model->Entity()->GetVisibleBitmask(), p->GetVisibilityBit());
}

TEST_F(PreviewTest, TheModelTurnsTwelveDegreesASecondAndAPausedOneKeepsItsPicture) {
  auto* dialog = Open(R"(<dialog id="d" version="1"><ModelPreview id="p" x="10" y="10" width="200" height="150"/>
                       </dialog>)");
  UIModelPreview* p = Find<UIModelPreview>("p");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->GetRenderContext(), nullptr);  // opened with its dialog
  auto model = Model();
  p->SetPreviewObject(model.get(), 2, 0.5f, 0.5f, 10);
  Frame();
  const long before = Rendered(p);
  Frames(50, 0.02);  // one second
  // Starts at 10 and turns 12 in 50 * 0.02 s. The tolerance of 0.5 degrees covers about 0.04 s,
  // enough for the single frame before.
  EXPECT_NEAR(p->GetLastAngle(), 10 + 12, 0.5f);
  EXPECT_GT(Rendered(p), before);
  p->Pause();
  const long paused = Rendered(p);
  Frames(25, 0.02);
  EXPECT_EQ(Rendered(p), paused);
  EXPECT_NEAR(p->GetLastAngle(), 22, 0.5f);
  p->Resume();
  Frame();
  // The clock runs on during the pause: 1 s turning, 0.5 s paused and 0.04 s for the two single
  // frames give 10 + 18.48 degrees.
  EXPECT_NEAR(p->GetLastAngle(), 10 + 12 * 1.54f, 0.6f);  // where the elapsed time puts it
  EXPECT_TRUE(p->GetTarget()->IsVisible());
  dialog->Close();
}

TEST_F(PreviewTest, ClearingRendersAnEmptyPictureAndHidingStopsTheContext) {
  UIModelPreview* p = Make();
  p->OnOpen();
  auto model = Model();
  p->SetPreviewObject(model.get(), 2, 0.5f, 0.5f, 0);
  const long before = Rendered(p);
  p->ClearPreviewObject();
  // The three renders happen inside ClearPreviewObject, without a frame in between.
  EXPECT_EQ(Rendered(p), before + 3);
  EXPECT_EQ(p->GetPreviewObject(), nullptr);
  p->HideVisuals();
  // A mask of 0 matches no object's bits, so the context stays but has nothing to draw.
  EXPECT_EQ(p->GetRenderContext()->GetRenderFilterMask(), 0u);
  EXPECT_FALSE(p->GetTarget()->IsVisible());
  UITransform screen;
  screen.SetUnlimitedClip();
  p->Render(screen, 0);  // drawn again: its bit again
  EXPECT_EQ(p->GetRenderContext()->GetRenderFilterMask(), p->GetVisibilityBit());
}

TEST_F(PreviewTest, ThePreviewsShareTwentyFourBitsAndDestroyedOnesAreUsedAgain) {
  // The previews must stay alive in the vector, since a destroyed one gives its bit back. 24 of
  // them fill bits 8 to 31, which is 0xFFFFFF00.
  for (int i = 0; i < 24; ++i) {
    UIModelPreview* p = Make();
    ASSERT_NE(p, nullptr);
    p->OnOpen();
    ASSERT_NE(p->GetVisibilityBit(), 0u) << i;
  }
  EXPECT_EQ(UIModelPreview::GetUsedBits(), 0xFFFFFF00u);
  UIModelPreview* extra = Make();
  extra->OnOpen();
  EXPECT_EQ(extra->GetVisibilityBit(), 0u);
  EXPECT_EQ(extra->GetRenderContext(), nullptr);  // stays empty, with a line
  EXPECT_TRUE(console.Mentions("every visibility bit is in use")) << console.All();
  auto model = Model();
  extra->SetPreviewObject(model.get(), 1, 1, 1, 0);  // does nothing visible
  UITransform screen;
  screen.SetUnlimitedClip();
  // The number passed in comes back unchanged, as nothing was drawn.
  EXPECT_EQ(extra->Render(screen, 5), 5);
  // Read before the erase, which destroys the preview.
  const unsigned int freed = previews[3]->GetVisibilityBit();
  previews.erase(previews.begin() + 3);
  EXPECT_EQ(UIModelPreview::GetUsedBits() & freed, 0u);
  UIModelPreview* next = Make();
  next->OnOpen();
  // All other bits are still taken, so the freed one is the only one left to give.
  EXPECT_EQ(next->GetVisibilityBit(), freed);
}

TEST_F(PreviewTest, RenderSizesAreChecked) {
  // A size out of range fails the whole tag, so Make returns nullptr; 0 is refused in the same way
  // below.
  EXPECT_EQ(Make("renderwidth=\"5000\""), nullptr);
  EXPECT_TRUE(console.Printed("?UIModelPreview 'p': Invalid number '5000' in attribute 'renderwidth'"))
      << console.All();
  EXPECT_EQ(Make("renderheight=\"0\""), nullptr);
  UIModelPreview* p = Make("renderwidth=\"64\" renderheight=\"32\"");
  ASSERT_NE(p, nullptr);
  p->OnOpen();
  EXPECT_EQ(p->GetRenderContext()->GetRenderTarget()->GetTextureWidth(), 64);
}

}  // namespace
