// Draws the gallery with the window backend under Xvfb (see tests/engine/run_screenshot.sh) as a
// modal dialog over the screen, with buttons in their four states, a checked toggle, a slider, a
// text edit with its caret, aligned and wrapped texts, the two frames, a model, a list with its
// slider beside it, the software cursor and a tooltip, and compares the picture with the stored
// reference within a tolerance (KV4_UPDATE_REFERENCE=1 writes a new one; KV4_SCREENSHOT_OUT names
// a folder for the picture taken).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/core/visapp.h"
#include "engine/io/vispngwriter.h"
#include "gfx/vbitmap.h"
#include "tests/support/screenshotreference.h"
#include "tests/ui/gallerystage.h"
#include "tests/ui/uifixture.h"
#include "ui/uielementcreator.h"
#include "ui/uilist.h"
#include "ui/uilistelement.h"
#include "ui/uislider.h"
#include "ui/uitogglebutton.h"

namespace {

// The list beside the gallery: twelve items, each row a label.
class ScreenshotList : public UIList {
 public:
  const char* GetElementTypeName() const override { return "UIScreenshotListRow"; }
  int GetItemCount() const override { return 12; }
};

class ScreenshotListRow : public UIListElement {
 public:
  void SetItem(UIList* list, int item, int row, bool selected) override {
    UIListElement::SetItem(list, item, row, selected);
    if (auto* label = dynamic_cast<UIStaticText*>(FindElementById("label"))) {
      label->SetText(BLWString(BLString::Printf("Item %d", item + 1).Text()));
      label->SetColour(selected ? UIRgba(255, 220, 120) : UIRgba(230, 230, 230));
    }
  }
};

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // rows from the top
  const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

class UIScreenshot : public UITest {
 protected:
  void SetUp() override {
    setenv("KV4_VIDEO", "window", 1);
    UITest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_STREQ(Vision::GetBackendName(), "window");
    cvar::ui_novideostream().SetBool(true);  // a decoded frame depends on the decoder's thread
    mApp = new IVisApp_cl();
    mApp->AddRef();
    Vision::SetApplication(mApp);
    mScene = new VisionScene_cl();
    mApp->SetScene(mScene);
    Vision::Renderer.SetScreenBlanking(true, true, VColorRef(40, 44, 52, 255));
    // The game's tooltip style, with the bundled font.
    ui->SetTooltipStyle(u"base:Fonts/default", UIRgba(255, 255, 255), 14, -20, 24, 24, u"base:UI/Game/white4x4.dds",
                        UIRgba(0, 0, 0, 191), 3, 0);
    RegisterUIElementClass("UIScreenshotList", []() -> NamedObject* { return new (std::nothrow) ScreenshotList(); });
    RegisterUIElementClass("UIScreenshotListRow",
                           []() -> NamedObject* { return new (std::nothrow) ScreenshotListRow(); });
  }
  void TearDown() override {
    if (HasFailure() || std::getenv("KV4_SHOW_LOG")) std::printf("%s", console.All().c_str());
    if (mApp != nullptr) {
      mApp->SetScene(nullptr);
      Vision::SetApplication(nullptr);
      mApp->Release();
    }
    UITest::TearDown();
    unsetenv("KV4_VIDEO");
  }
  // One frame of the interface, the scene drawn and shown; the picture read before it is shown.
  Picture Present(double seconds) {
    Frame(seconds);
    if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) main->Activate();
    mScene->OnUpdateScene();
    mScene->OnRenderScene();
    mScene->OnFinishScene();
    Picture p;
    p.width = kScreenWidth;
    p.height = kScreenHeight;
    std::vector<uint8_t> bottomUp(size_t(kScreenWidth) * kScreenHeight * 3);
    EXPECT_TRUE(Vision::Game.WriteScreenToBuffer(0, 0, kScreenWidth, kScreenHeight, bottomUp.data()));
    p.rgb.resize(bottomUp.size());
    for (int y = 0; y < kScreenHeight; ++y)
      std::copy(&bottomUp[size_t(kScreenHeight - 1 - y) * kScreenWidth * 3],
                &bottomUp[size_t(kScreenHeight - y) * kScreenWidth * 3], &p.rgb[size_t(y) * kScreenWidth * 3]);
    Vision::Video.UpdateScreen();
    return p;
  }

  IVisApp_cl* mApp = nullptr;
  VisionScene_cl* mScene = nullptr;
};

void CompareWithReference(const Picture& p) {
  if (const char* folder = std::getenv("KV4_SCREENSHOT_OUT"); folder != nullptr && *folder != 0)
    VisPNGWriter::WriteFile((std::string(folder) + "/ui_gallery.png").c_str(), p.rgb.data(), p.width, p.height, 3);
  ExpectMatchesReference(p.rgb, p.width, p.height, SourcePath("tests/ui/data/screenshot_gallery.png"));
}

// The brightest channel value in a rectangle of the picture (pixels).
int Brightest(const Picture& p, int x0, int y0, int x1, int y1) {
  int best = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      for (int c = 0; c < 3; ++c) best = std::max(best, int(p.At(x, y)[c]));
  return best;
}

TEST_F(UIScreenshot, TheGalleryInEveryStateMatchesItsReferencePicture) {
  uitest::TestModalDialog gallery("base:UI/Samples/gallery.xml");
  gallery.Open(nullptr);
  ASSERT_TRUE(gallery.IsOpen());
  uitest::TestDialog list("save:screenshot_list.xml");
  list.Open(nullptr);  // opened after the modal dialog: above its background
  ASSERT_TRUE(list.IsOpen());
  std::vector<std::unique_ptr<EntityPreviewable>> models;
  gallerystage::ShowModels(gallery, models);
  ASSERT_EQ(models.size(), 1u);

  Find<UIButton>("button_pressed")->Press(0);
  Find<UIToggleButton>("toggle")->SetChecked(true);
  Find<UISlider>("slider")->SetValue(0.3f);
  UIList* rows = Find<UIList>("list");
  ASSERT_NE(rows, nullptr);
  rows->SetSelection(4);
  rows->SetFirstVisible(3);
  UITextEdit* edit = Find<UITextEdit>("edit");
  edit->SetText(u"Gallery");
  edit->BeginInput();
  edit->SetCaret(7);
  PointAt(110, 160);  // over the highlighted button: its tooltip fades in
  Picture p;
  for (int i = 0; i < 74; ++i) p = Present(0.02);  // 1.5 s since the caret moved: it shows
  EXPECT_EQ(ui->GetFocus(), Find<UIButton>("button_highlighted"));
  EXPECT_FLOAT_EQ(ui->GetTooltipFade(), 1.0f);
  EXPECT_EQ(Find<UIButton>("button_pressed")->GetState(), UIS_PRESSED);
  EXPECT_EQ(Find<UIButton>("button_disabled")->GetState(), UIS_DISABLED);
  EXPECT_TRUE(edit->GetCursorImage()->IsVisible());
  EXPECT_TRUE(edit->IsEditing());

  // Probes: the white tooltip text on its dark background right below the cursor, the cursor
  // itself, the modal background darkening the empty screen.
  const int cx = 110 * kScreenWidth / 1024, cy = 160 * kScreenHeight / 768;
  EXPECT_GT(Brightest(p, cx + 24, cy + 24, cx + 140, cy + 44), 200);
  EXPECT_GT(Brightest(p, cx, cy, cx + 6, cy + 12), 200);
  EXPECT_LT(Brightest(p, 10, 560, 200, 590), 40);
  CompareWithReference(p);
  list.Close();
  gallery.Close();
}

}  // namespace
