// The voice grid editor: opening shows the overlay's grid and the scene's values, the steppers
// (1 a click, 5 a repeat) and typed values keep the spacing at least 1 and the size in 1..26,
// and the origin placed shows in "LabelPos".
#include <string>

#include "editor/mappropertiestool.h"
#include "editor/voiceeditor.h"
#include "tests/editor/editorfixture.h"
#include "world/voicegridoverlay.h"

namespace {

class VoiceEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    props = dynamic_cast<MapPropertiesTool*>(gEditor->GetModeTool(Editor::kModeMapProperties));
    ASSERT_NE(props, nullptr);
    voice = props->GetVoiceEditor();
    ASSERT_NE(voice, nullptr);
    gScene->mVoiceGridCell = 1200.0f;
    gScene->mVoiceGridColumns = 10;
    gScene->mVoiceGridRows = 10;
  }
  std::string Text(const char* name) const { return voice->GetControl(name)->GetCaption().Text(); }
  MapPropertiesTool* props = nullptr;
  VoiceEditor* voice = nullptr;
};

TEST_F(VoiceEditorTest, OpenShowsTheGridAndTheScenesValuesAndCloseHidesBoth) {
  ASSERT_NE(gScene->GetVoiceGrid(), nullptr);
  Send(props->Control("EditVoice"));
  EXPECT_TRUE(voice->IsShown());
  EXPECT_TRUE(gScene->GetVoiceGrid()->IsVisible());
  EXPECT_EQ(Text("SizeX"), "10");
  EXPECT_EQ(Text("Spacing"), "1200.000000");
  voice->PlaceAt(150.25f, -30.0f, 12.0f);
  EXPECT_EQ(Text("LabelPos"), "150.2, -30.0");
  EXPECT_FLOAT_EQ(gScene->mVoiceGridOriginZ, 12.0f);
  Send(voice->GetControl("BtnOK"));
  EXPECT_FALSE(voice->IsShown());
  EXPECT_FALSE(gScene->GetVoiceGrid()->IsVisible());
  Send(props->Control("EditVoice"));
  EXPECT_TRUE(voice->IsShown());
  Send(props->Control("EditVoice"));
  EXPECT_FALSE(gScene->GetVoiceGrid()->IsVisible());
}

TEST_F(VoiceEditorTest, SteppersAndTypedValuesKeepTheirRanges) {
  voice->Open();
  struct Case {
    const char* button;
    uint32_t type;
    int columns, rows;
    float spacing;
  };
  // From 10 x 10 and 1200, one after another.
  const Case cases[] = {
      {"SizeXP", XEV_CLICK, 11, 10, 1200.0f},          {"SizeXP", XEV_VALUE_CHANGED, 16, 10, 1200.0f},
      {"SizeXP", XEV_VALUE_CHANGED, 21, 10, 1200.0f},  {"SizeXP", XEV_VALUE_CHANGED, 26, 10, 1200.0f},
      {"SizeXP", XEV_CLICK, 26, 10, 1200.0f},          {"SizeYM", XEV_VALUE_CHANGED, 26, 5, 1200.0f},
      {"SizeYM", XEV_VALUE_CHANGED, 26, 1, 1200.0f},   {"SizeYM", XEV_CLICK, 26, 1, 1200.0f},
      {"SizeYP", XEV_CLICK, 26, 2, 1200.0f},           {"SpacingM", XEV_CLICK, 26, 2, 1199.0f},
      {"SpacingP", XEV_VALUE_CHANGED, 26, 2, 1204.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.type == XEV_CLICK ? " click" : " repeat"));
    Send(voice->GetControl(c.button), c.type);
    EXPECT_EQ(gScene->mVoiceGridColumns, c.columns);
    EXPECT_EQ(gScene->mVoiceGridRows, c.rows);
    EXPECT_FLOAT_EQ(gScene->mVoiceGridCell, c.spacing);
  }
  EXPECT_EQ(Text("SizeX"), "26");
  EXPECT_EQ(Text("SizeY"), "2");
  // Typed: clamped to 1..26, a spacing below 1 becomes 1.
  struct Typed {
    const char* box;
    const char* text;
  };
  for (const Typed& t : {Typed{"SizeX", "40"}, Typed{"SizeY", "0"}, Typed{"Spacing", "0.25"}}) {
    voice->GetControl(t.box)->SetCaption(t.text);
    Send(voice->GetControl(t.box), XEV_SELECT);
  }
  EXPECT_EQ(gScene->mVoiceGridColumns, 26);
  EXPECT_EQ(gScene->mVoiceGridRows, 1);
  EXPECT_FLOAT_EQ(gScene->mVoiceGridCell, 1.0f);
  EXPECT_EQ(Text("Spacing"), "1.000000");
  voice->GetControl("SizeX")->SetCaption("7");
  Send(voice->GetControl("SizeX"), XEV_SELECT);
  EXPECT_EQ(gScene->mVoiceGridColumns, 7);
}

// A map load hides the overlay; the scene's next frame shows it again while the editor is open.
TEST_F(VoiceEditorTest, TheFrameKeepsTheGridShownWhileTheEditorIsOpen) {
  voice->Open();
  gScene->GetVoiceGrid()->SetVisible(0);
  gScene->Update();
  EXPECT_TRUE(gScene->GetVoiceGrid()->IsVisible());
  voice->Close();
  gScene->Update();
  EXPECT_FALSE(gScene->GetVoiceGrid()->IsVisible());
}

}  // namespace
