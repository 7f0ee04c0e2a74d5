// The selectable state machine with its events and activation masks, the buttons (fallbacks to
// the normal state, sounds on rising states, blinking, tutorial mode), the toggle button and the
// slider.
#include <gtest/gtest.h>

#include "audio/ahelper.h"
#include "audio/audio.h"
#include "baselib/threads/timer.h"
#include "engine/render/visscreenmask.h"
#include "gfx/vbitmap.h"
#include "tests/ui/uifixture.h"
#include "ui/uibutton.h"
#include "ui/uicontainer.h"
#include "ui/uislider.h"
#include "ui/uistaticbitmap.h"
#include "ui/uitogglebutton.h"

using uitest::Heard;
using uitest::TestDialog;

namespace {

// The body goes in as it is, without escaping, so it must be well-formed XML. It may hold several
// sibling elements, as the layout-mistake test does.
std::string DialogOf(const std::string& body) { return "<dialog id=\"d\" version=\"1\">" + body + "</dialog>"; }

// Covers x 100 to 164 and y 100 to 132 in layout units. There is deliberately no disabled image:
// the animated-blink test expects that record's image to be null.
const char* const kButton = R"(<Button id="b" x="100" y="100" width="64" height="32" selectionpriority="1">
    <normal image="save:grey64x32.dds" text="Label" font="base:Fonts/default"/>
    <highlighted image="save:light64x32.dds"/>
    <pressed image="save:dark64x32.dds" text="Down" font="base:Fonts/default"/>
  </Button>)";

// Load opens a layout and hands back element "b". Events then drains what "b" has posted since the
// last drain, so a test alternates between acting on the element and calling Events. The slider
// tests build on the same pair.
class ButtonTest : public UITest {
 protected:
  // Returns null when the layout yields no button called "b". Tests whose elements have other ids
  // ignore the result and look them up with Find.
  UIButton* Load(const std::string& body = kButton) {
    dialog = Open(DialogOf(body));
    // Whatever was posted while the dialog opened is dropped here, so the expected event lists
    // start with the test's first action.
    dialog->heard.clear();
    return Find<UIButton>("b");
  }
  // Filters by sender "b" but empties the whole list, events of other elements included. A second
  // call without an action in between returns nothing, so call it once per check.
  std::vector<int> Events() {
    std::vector<int> types = dialog->From("b");
    dialog->heard.clear();
    return types;
  }
  // Null until Load has run. Each Load replaces it, so a test that opens several dialogs must
  // close the current one before loading the next.
  TestDialog* dialog = nullptr;
};

// One button runs through the whole table, and each row starts in the state the row before it
// left. Inserting, removing or moving a row therefore changes what the following rows must expect.
TEST_F(ButtonTest, TheStateTableAndItsEvents) {
  UIButton* b = Load();
  ASSERT_NE(b, nullptr);
  struct Step {
    const char* what;
    // A plain function pointer, so the lambdas in the table can't capture anything; they reach the
    // button through their parameter.
    void (*act)(UIButton*);
    int state;
    std::vector<int> events;
  } steps[] = {
      {"highlight", [](UIButton* x) { x->Highlight(); }, UIS_HIGHLIGHTED, {UIE_STATECHANGED}},
      {"highlight again", [](UIButton* x) { x->Highlight(); }, UIS_HIGHLIGHTED, {}},
      {"press", [](UIButton* x) { x->Press(0); }, UIS_PRESSED, {UIE_STATECHANGED, UIE_PRESSED}},
      {"press again", [](UIButton* x) { x->Press(0); }, UIS_PRESSED, {}},
      {"release", [](UIButton* x) { x->Release(0); }, UIS_HIGHLIGHTED, {UIE_STATECHANGED, UIE_RELEASED}},
      {"right press", [](UIButton* x) { x->Press(1); }, UIS_HIGHLIGHTED, {UIE_RIGHTPRESSED}},
      {"middle press", [](UIButton* x) { x->Press(2); }, UIS_HIGHLIGHTED, {UIE_MIDDLEPRESSED}},
      {"right release", [](UIButton* x) { x->Release(1); }, UIS_HIGHLIGHTED, {UIE_RELEASED}},
      {"unhighlight", [](UIButton* x) { x->Unhighlight(); }, UIS_NORMAL, {UIE_STATECHANGED}},
      {"press from normal",
       [](UIButton* x) { x->Press(0); },
       UIS_PRESSED,
       {UIE_STATECHANGED, UIE_STATECHANGED, UIE_PRESSED}},
      // From pressed, Unhighlight releases first: event 2 before the state goes normal.
      {"unhighlight pressed",
       [](UIButton* x) { x->Unhighlight(); },
       UIS_NORMAL,
       {UIE_STATECHANGED, UIE_RELEASED, UIE_STATECHANGED}},
      {"release from normal", [](UIButton* x) { x->Release(0); }, UIS_HIGHLIGHTED, {UIE_STATECHANGED, UIE_RELEASED}},
      {"disable", [](UIButton* x) { x->Disable(); }, UIS_DISABLED, {UIE_STATECHANGED}},
      {"disable again", [](UIButton* x) { x->Disable(); }, UIS_DISABLED, {}},
      {"highlight disabled", [](UIButton* x) { x->Highlight(); }, UIS_DISABLED, {}},
      {"unhighlight disabled", [](UIButton* x) { x->Unhighlight(); }, UIS_DISABLED, {}},
      {"mouse on disabled",
       [](UIButton* x) {
         // Both mouse handlers are tried in one row: neither may change the state or post an event
         // while the button is disabled.
         x->OnLeftButtonDown(0, 0);
         x->OnDoubleClick(0, 0);
       },
       UIS_DISABLED,
       {}},
      // The keyboard path presses a disabled element.
      {"press disabled", [](UIButton* x) { x->Press(0); }, UIS_PRESSED, {UIE_STATECHANGED, UIE_PRESSED}},
      {"release", [](UIButton* x) { x->Release(0); }, UIS_HIGHLIGHTED, {UIE_STATECHANGED, UIE_RELEASED}},
      {"enable enabled", [](UIButton* x) { x->Enable(); }, UIS_HIGHLIGHTED, {}},
      {"disable", [](UIButton* x) { x->Disable(); }, UIS_DISABLED, {UIE_STATECHANGED}},
      {"enable", [](UIButton* x) { x->Enable(); }, UIS_NORMAL, {UIE_STATECHANGED}},
      {"double click", [](UIButton* x) { x->OnDoubleClick(0, 0); }, UIS_NORMAL, {UIE_DOUBLECLICK}},
  };
  for (const Step& s : steps) {
    s.act(b);
    EXPECT_EQ(b->GetState(), s.state) << s.what;
    // Draining inside the loop is what ties the events to their row; without it the lists would
    // pile up from row to row.
    EXPECT_EQ(Events(), s.events) << s.what;
  }
}

TEST_F(ButtonTest, EnableInTheLayoutSetsTheStateWithoutEventsAndADisabledOneIsNoTabStop) {
  UIButton* b = Load(R"(<Button id="b" x="0" y="0" width="10" height="10" enable="false" selectionpriority="4">
      <normal image="save:grey64x32.dds"/></Button>)");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetState(), UIS_DISABLED);
  EXPECT_TRUE(dialog->heard.empty());
  // The dialog's sole control is disabled, so there is nothing to select and the focus stays null.
  // The same call after Enable reaches the button, which shows that the state is looked up at
  // selection time.
  ui->SelectNextControl();
  EXPECT_EQ(ui->GetFocus(), nullptr);
  b->Enable();
  ui->SelectNextControl();
  EXPECT_EQ(ui->GetFocus(), b);
}

// Two probe points tell the masks apart. (2, 6) lies in the left half and the bottom half, (12, 2)
// in the right half and the top half, so their answers swap when the top-half mask takes over from
// the left-half hotspot.
TEST_F(ButtonTest, ActivationMasksNarrowThePickAndAStatesOwnMaskReplacesTheHotspot) {
  UIButton* b = Load(R"(<Button id="b" x="100" y="100" width="16" height="8" hotspot="save:lefthalf16x8.dds">
      <normal image="save:grey64x32.dds"/>
      <pressed activationMask="save:tophalf16x8.dds"/>
    </Button>)");
  ASSERT_NE(b, nullptr);
  UITransform parent;
  b->GetParent()->GetScreenTransform(parent);
  // Takes offsets from the button's top left corner and adds its layout position of 100, 100.
  auto pick = [&](float x, float y) { return b->Pick(100 + x, 100 + y, parent, nullptr); };
  EXPECT_TRUE(pick(2, 6));    // left half
  EXPECT_FALSE(pick(12, 2));  // right half
  b->Highlight();             // highlighted has no mask: the hotspot serves
  EXPECT_TRUE(pick(2, 6));
  EXPECT_FALSE(pick(12, 2));
  // The layout gives the highlighted state no mask, yet the count is 1: the hotspot is counted for
  // a state that lacks its own.
  EXPECT_EQ(b->GetMaskCount(UIS_HIGHLIGHTED), 1);
  b->Press(0);  // pressed has its own: only that one counts
  EXPECT_TRUE(pick(12, 2));
  EXPECT_FALSE(pick(2, 6));
  EXPECT_FALSE(pick(20, 2));  // outside the rectangle
}

TEST_F(ButtonTest, WithoutMasksTheRectangleDecides) {
  UIButton* b = Load();
  UITransform parent;
  b->GetParent()->GetScreenTransform(parent);
  // The right edge is exclusive: with x = 100 and width 64, 163 is the last whole position inside
  // and 164 is already out.
  EXPECT_TRUE(b->Pick(163, 131, parent, nullptr));
  EXPECT_FALSE(b->Pick(164, 131, parent, nullptr));
  EXPECT_FALSE(b->Pick(99, 100, parent, nullptr));
}

TEST_F(ButtonTest, AStateWithoutImageOrTextShowsTheNormalOnes) {
  UIButton* b = Load(R"(<Button id="b" x="100" y="100" width="64" height="32">
      <normal image="save:grey64x32.dds" text="Label" font="base:Fonts/default"/>
      <highlighted textColor="ff0000"/>
      <pressed image="save:dark64x32.dds"/>
    </Button>)");
  ASSERT_NE(b, nullptr);
  // The image pointers are fetched once and stay in use across the state changes; what changes is
  // which of them is visible.
  VBitmap* normal = b->GetRecord(UIS_NORMAL).image;
  VBitmap* pressed = b->GetRecord(UIS_PRESSED).image;
  Frame();
  EXPECT_TRUE(normal->IsVisible());
  b->Highlight();
  Frame();
  EXPECT_TRUE(normal->IsVisible());  // the highlighted state has none of its own
  b->Press(0);
  Frame();
  EXPECT_FALSE(normal->IsVisible());
  EXPECT_TRUE(pressed->IsVisible());
  EXPECT_LT(pressed->GetOrder(), normal->GetOrder() + 10);
}

TEST_F(ButtonTest, TheSizeComesFromTheNormalImageWhenTheLayoutGivesNone) {
  UIButton* b = Load(R"(<Button id="b" x="0" y="0"><normal image="save:grey64x32.dds"/></Button>)");
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->GetWidth(), 64);
  EXPECT_FLOAT_EQ(b->GetHeight(), 32);
  // The layout has no pressed element at all, yet its record also takes the 64 of the normal
  // image.
  EXPECT_FLOAT_EQ(b->GetRecord(UIS_PRESSED).width, 64);
  float w, h;
  EXPECT_TRUE(b->GetNormalImageSize(w, h));
  EXPECT_FLOAT_EQ(w, 64);
}

TEST_F(ButtonTest, LayoutMistakesOfButtonsAreReported) {
  // All four mistakes sit in one dialog, so this also shows that a rejected button doesn't take
  // its siblings with it: "fontless" is still found between two rejected ones.
  Load(R"(<Button id="noimage" x="0" y="0" width="5" height="5"><normal image="save:nothing.dds"/></Button>
    <Button id="thin" x="0" y="0" width="5" height="5"><normal textHeight="0.0001"/></Button>
    <Button id="fontless" x="0" y="0" width="5" height="5"><pressed text="T"/></Button>
    <Button id="blinkmask" x="0" y="0" width="5" height="5"><blinking activationMask="save:square8.dds"/></Button>)");
  EXPECT_EQ(Find<UIButton>("noimage"), nullptr);
  EXPECT_EQ(Find<UIButton>("thin"), nullptr);
  EXPECT_NE(Find<UIButton>("fontless"), nullptr);  // a warning only
  EXPECT_EQ(Find<UIButton>("blinkmask"), nullptr);
  // The messages for the three rejected buttons begin with "?", the one for the button that
  // survives begins with "!".
  EXPECT_TRUE(console.Printed("?Could not create bitmap 'save:nothing.dds'")) << console.All();
  EXPECT_TRUE(console.Printed("?Invalid textHeight 0.000100 in UIButton 'thin'")) << console.All();
  EXPECT_TRUE(console.Printed("!Text without font in state 'pressed' of UIButton 'fontless'")) << console.All();
  EXPECT_TRUE(console.Printed("?Unknown attribute 'activationMask' in UIButton 'blinkmask'")) << console.All();
}

TEST_F(ButtonTest, StateChildrenAreDrawnWithTheirStateAndFallBackToTheNormalOnes) {
  UIButton* b = Load(R"(<Button id="b" x="100" y="100" width="64" height="32">
      <normal image="save:grey64x32.dds"><StaticBitmap id="mark" x="4" y="4" image="save:square8.dds"/></normal>
      <pressed><StaticBitmap id="down" x="4" y="4" image="save:square16.dds"/></pressed>
    </Button>)");
  ASSERT_NE(b, nullptr);
  UIContainer* normal = b->GetRecord(UIS_NORMAL).children;
  UIContainer* pressed = b->GetRecord(UIS_PRESSED).children;
  ASSERT_EQ(normal->GetChildCount(), 1);
  ASSERT_EQ(pressed->GetChildCount(), 1);
  // The casts are unchecked and rely on the layout putting a StaticBitmap first in each state. The
  // count assertions above make sure that there is a first child.
  auto* mark = static_cast<UIStaticBitmap*>(normal->FirstChild());
  auto* down = static_cast<UIStaticBitmap*>(pressed->FirstChild());
  Frame();
  EXPECT_TRUE(mark->GetBitmap()->IsVisible());
  float x, y;
  mark->GetBitmap()->GetPos(x, y);
  // A child's position is relative to the button: 100 + 4 = 104 layout units. The layout is 1024
  // units wide on an 800 pixel screen, which gives 81.25 pixels.
  EXPECT_FLOAT_EQ(x, 104 * 800.0f / 1024.0f);
  b->Highlight();  // no children of its own: the normal ones
  Frame();
  EXPECT_TRUE(mark->GetBitmap()->IsVisible());
  b->Press(0);
  Frame();
  EXPECT_TRUE(down->GetBitmap()->IsVisible());
  b->Release(0);  // the pressed state's children are hidden as it goes
  // No Frame runs between Release and this check, so the hiding has to happen in the state change
  // itself and can't wait for the next drawing.
  EXPECT_FALSE(down->GetBitmap()->IsVisible());
}

TEST_F(ButtonTest, OnlyARisingStatePlaysItsSound) {
  // Has to succeed before the sounds can be counted; the loopback output is closed again by
  // DestroyAudio at the end of the test.
  ASSERT_TRUE(Audio::InitializeLoopback(22050));
  UIButton* b = Load(R"(<Button id="b" x="100" y="100" width="64" height="32">
      <normal image="save:grey64x32.dds" sound="base:Audio/fx/UI/hover.wav"/>
      <highlighted sound="base:Audio/fx/UI/hover.wav"/>
      <pressed sound="base:Audio/fx/UI/click.wav"/>
    </Button>)");
  AHelper* player = AHelper::GetExisting();
  ASSERT_NE(player, nullptr);
  auto handles = [&] { return player->GetHandleCount(); };
  // Sounds are measured as handles added since this point. Normal and highlighted name the same
  // file, so the count shows that a sound started but not which state's it was.
  const int start = handles();
  b->Highlight();
  EXPECT_EQ(handles(), start + 1);
  b->Press(0);
  EXPECT_EQ(handles(), start + 2);
  // The highlighted state has a sound in the layout, so an unchanged count here proves that the
  // direction of the change decides, not a missing sound.
  b->Release(0);  // pressed -> highlighted: lower
  EXPECT_EQ(handles(), start + 2);
  b->Unhighlight();  // highlighted -> normal: lower
  EXPECT_EQ(handles(), start + 2);
  b->Disable();
  b->Enable();  // disabled -> normal: higher, with its sound
  EXPECT_EQ(handles(), start + 3);
  DestroyAudio();
}

TEST_F(ButtonTest, ABlinkingButtonIsHighlighted0_7SecondsOfEverySecond) {
  UIButton* b = Load();
  VBitmap* normal = b->GetRecord(UIS_NORMAL).image;
  VBitmap* light = b->GetRecord(UIS_HIGHLIGHTED).image;
  // Moves the pointer well off the button, so that hovering can't highlight it and spoil the blink
  // pattern.
  PointAt(600, 600);
  b->SetBlinking(true, false);
  EXPECT_TRUE(b->IsBlinking());
  std::string pattern;
  // Frames of 0.1 s from the start of a second of the UI clock.
  const int ticks = ui->GetClock()->GetTicks();
  // Ticks are milliseconds. At 1340, for example, the step is (1000 - 340) / 1000 = 0.66 s and the
  // clock lands on 2000. On an exact multiple of 1000 a full second passes, which gives the same
  // phase.
  Frame(static_cast<double>(1000 - ticks % 1000) / 1000.0);
  for (int i = 0; i < 10; ++i) {
    // Sampled before the clock moves on, so round i sees phase i x 0.1: rounds 0 to 6 fall in the
    // highlighted part, 7 to 9 in the normal part. A '.' in the pattern would mean that neither
    // image was drawn.
    pattern += light->IsVisible() ? 'H' : (normal->IsVisible() ? 'n' : '.');
    Frame(0.1);
  }
  EXPECT_EQ(pattern, "HHHHHHHnnn");
  // Pressing stops the blinking.
  b->Press(0);
  EXPECT_FALSE(b->IsBlinking());
}

TEST_F(ButtonTest, ABlinkingImageIsDrawnInTheOnPhase) {
  UIButton* b = Load(R"(<Button id="b" x="100" y="100" width="64" height="32">
      <normal image="save:grey64x32.dds"/><blinking image="save:square16.dds" x="0" y="0" width="16" height="16"/>
    </Button>)");
  VBitmap* blink = b->GetRecord(UIGeneralButton::kBlinkingRecord).image;
  ASSERT_NE(blink, nullptr);
  PointAt(600, 600);
  b->SetBlinking(true, false);
  const int ticks = ui->GetClock()->GetTicks();
  // Stops 0.1 s into a second, clear of the phase boundary. The later step of 0.7 s reaches phase
  // 0.8, which lies in the off part.
  Frame(static_cast<double>(1000 - ticks % 1000) / 1000.0 + 0.1);
  EXPECT_TRUE(blink->IsVisible());
  EXPECT_TRUE(b->GetRecord(UIS_NORMAL).image->IsVisible());
  Frame(0.7);
  EXPECT_FALSE(blink->IsVisible());
  b->Reset();
  EXPECT_FALSE(b->IsBlinking());
}

TEST_F(ButtonTest, TheAnimatedBlinkPutsTheEffectOnTheImagesAndTakesItOffAgain) {
  UIButton* b = Load();
  b->SetBlinking(true, true);
  ASSERT_TRUE(b->IsBlinkEffectApplied()) << console.All();
  VisScreenMask_cl* mask = b->GetRecord(UIS_NORMAL).image->GetScreenMask();
  ASSERT_NE(mask->GetEffect(), nullptr);
  EXPECT_STREQ(mask->GetEffect()->GetEffectName(), "BlinkButton");
  // A state without an image is legal here, so putting the effect on and taking it off must both
  // cope with a null image.
  EXPECT_EQ(b->GetRecord(UIS_DISABLED).image, nullptr);
  b->SetBlinking(false, false);  // the effect goes whatever the caller says
  EXPECT_FALSE(b->IsBlinkEffectApplied());
  EXPECT_EQ(mask->GetEffect(), nullptr);
  // The grey level of the effect's colour pulses between 63 and 102.
  int low = 255, high = 0;
  // 200 samples, 0.01 apart, cover times from 0 to 1.99.
  for (int i = 0; i < 200; ++i) {
    const int g = UIBlinkGrey(i * 0.01f);
    low = std::min(low, g);
    high = std::max(high, g);
  }
  EXPECT_EQ(low, 63);
  EXPECT_GE(high, 101);  // 102 at the exact peak, which float sampling may miss by a hair
  EXPECT_LE(high, 102);
}

TEST_F(ButtonTest, InTutorialModeOnlyBlinkingOrTutorialButtonsTakeTheMouse) {
  Load(R"(<Button id="plain" x="100" y="100" width="64" height="32"><normal image="save:grey64x32.dds"/></Button>
    <Button id="tutor" x="200" y="100" width="64" height="32"><normal image="save:grey64x32.dds"/></Button>)");
  UIButton* plain = Find<UIButton>("plain");
  UIButton* tutor = Find<UIButton>("tutor");
  tutor->SetTutorialEnabled(true);
  ui->EnableTutorialMode();
  // The click lands on "plain", which neither blinks nor is marked for the tutorial, so it must
  // give no focus and post no event at all.
  Click(110, 110);
  EXPECT_EQ(ui->GetFocus(), nullptr);
  EXPECT_TRUE(dialog->From("plain").empty());
  Click(210, 110);
  EXPECT_EQ(ui->GetFocus(), tutor);
  // Searches the list instead of comparing it whole, because a click also posts state changes and
  // a release.
  EXPECT_NE(std::find(dialog->heard.begin(), dialog->heard.end(), Heard{UIE_PRESSED, "tutor"}), dialog->heard.end());
  plain->SetBlinking(true, false);
  dialog->heard.clear();
  Click(110, 110);
  EXPECT_NE(std::find(dialog->heard.begin(), dialog->heard.end(), Heard{UIE_PRESSED, "plain"}), dialog->heard.end());
  EXPECT_FALSE(plain->IsBlinking());  // the press ends the blinking, and with it the focus
  EXPECT_EQ(ui->GetFocus(), nullptr);
  ui->DisableTutorialMode();
}

TEST_F(ButtonTest, AToggleFlipsOnLeftPressWithoutAnEventOfItsOwnAndDrawsItsCheckRecord) {
  Load(R"(<ToggleButton id="b" x="100" y="100" width="64" height="32">
      <normal image="save:grey64x32.dds"/>
      <false image="save:square8.dds" width="8" height="8"/>
      <true image="save:square16.dds" width="16" height="16"/>
    </ToggleButton>)");
  UIToggleButton* t = Find<UIToggleButton>("b");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->IsToggleButton());
  Frame();
  EXPECT_TRUE(t->GetCheckRecord(false).image->IsVisible());
  Click(110, 110);
  EXPECT_TRUE(t->IsChecked());
  Frame();
  EXPECT_FALSE(t->GetCheckRecord(false).image->IsVisible());
  EXPECT_TRUE(t->GetCheckRecord(true).image->IsVisible());
  // The click highlights, presses and releases: two state changes and the press on the way down,
  // one state change and the release on the way up. Nothing in the list stands for the flip
  // itself.
  EXPECT_EQ(Events(),
            (std::vector<int>{UIE_STATECHANGED, UIE_STATECHANGED, UIE_PRESSED, UIE_STATECHANGED, UIE_RELEASED}));
  Click(110, 110, 1);  // the right button leaves it
  EXPECT_TRUE(t->IsChecked());
  t->SetChecked(false);
  EXPECT_FALSE(t->IsChecked());
  EXPECT_TRUE(Events().size() == 2);  // the right press's 7 and its release; SetChecked posts nothing
  // In tutorial mode the flag still flips, before the tutorial check refuses the press.
  ui->EnableTutorialMode();
  ui->SetFocus(t);
  // Calls the handler directly, past the picking that a Click goes through. SetChecked(false)
  // above matters: the flag has to start at false for the flip to show.
  t->OnLeftButtonDown(0, 0);
  EXPECT_TRUE(t->IsChecked());
  EXPECT_NE(t->GetState(), UIS_PRESSED);
  ui->DisableTutorialMode();
}

class SliderTest : public ButtonTest {
 protected:
  // Both arguments are raw attribute text pasted into the tag, so quotes must come with them. The
  // slider spans x 100 to 300 and y 100 to 120, with end pieces 10 units wide.
  UISlider* LoadSlider(const char* extra = "", const char* knob = "knobWidth=\"16\"") {
    Load(std::string("<Slider id=\"b\" x=\"100\" y=\"100\" width=\"200\" height=\"20\" ") + knob + " " + extra +
         R"(>
          <normal image="save:square16.dds" background="save:wide32x8.dds">
            <left image="save:square8.dds" width="10"/><right image="save:square8.dds" width="10"/>
          </normal>
        </Slider>)");
    return Find<UISlider>("b");
  }
};

TEST_F(SliderTest, ClickingTheTrackJumpsTheKnobAndDraggingKeepsTheGrabOffset) {
  UISlider* s = LoadSlider();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->GetExtent(), 200);
  // Knob travel: 200 - 16 = 184, centred at 8 + value x 184 from the left.
  Click(100 + 8 + 0.25f * 184, 110);
  EXPECT_NEAR(s->GetValue(), 0.25f, 0.01f);
  EXPECT_NE(std::find(dialog->heard.begin(), dialog->heard.end(), Heard{UIE_VALUECHANGED, "b"}), dialog->heard.end());
  float cx, cy;
  s->GetKnobCentre(cx, cy);
  // One pixel is 1024 / 800 = 1.28 layout units, so the tolerance of 0.7 allows slightly more than
  // half a pixel.
  EXPECT_NEAR(cx, 8 + 0.25f * 184, 0.7f);  // the pointer moves in whole pixels
  // Grab the knob 5 units right of its centre and drag by 46: the value moves by 46 / 184.
  PointAt(100 + cx + 5, 110);
  Button(0, true);
  // Pressing on the knob itself must not recentre it under the pointer: the 5 units of offset
  // would otherwise already shift the value by 5 / 184, about 0.027.
  EXPECT_NEAR(s->GetValue(), 0.25f, 0.01f);
  PointAt(100 + cx + 5 + 46, 110);
  EXPECT_NEAR(s->GetValue(), 0.5f, 0.01f);
  // Far past the track's end at 300 and off the slider altogether, yet the drag continues because
  // the button is still held.
  PointAt(900, 110);  // clamped
  EXPECT_FLOAT_EQ(s->GetValue(), 1.0f);
  Button(0, false);
}

TEST_F(SliderTest, ValuesAreClampedAndTheSameValuePostsNothing) {
  UISlider* s = LoadSlider();
  ASSERT_NE(s, nullptr);
  // Clamping comes before the comparison with the old value: 2 becomes 1, which differs from 0 and
  // posts one event. The later SetValue(1) then changes nothing and stays silent.
  s->SetValue(2.0f);
  EXPECT_FLOAT_EQ(s->GetValue(), 1.0f);
  EXPECT_EQ(Events(), (std::vector<int>{UIE_VALUECHANGED}));
  s->SetValue(1.0f);
  s->SetValue(-1.0f);
  EXPECT_FLOAT_EQ(s->GetValue(), 0.0f);
  EXPECT_EQ(Events(), (std::vector<int>{UIE_VALUECHANGED}));
  // NaN must neither reach the value nor count as a change.
  s->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(s->GetValue(), 0.0f);
  EXPECT_TRUE(Events().empty());
  // The size is a fraction of the extent: 0.5 x 200 = 100. A fraction of 0 doesn't make the knob
  // vanish but stops at a width of 8.
  s->SetKnobSize(0);
  EXPECT_FLOAT_EQ(s->GetKnobWidth(), 8);
  s->SetKnobSize(0.5f);
  EXPECT_FLOAT_EQ(s->GetKnobWidth(), 100);
}

TEST_F(SliderTest, AKnobAsLongAsTheExtentCannotBeMovedByTheMouse) {
  UISlider* s = LoadSlider("extent=\"16\"");
  ASSERT_NE(s, nullptr);
  // The travel is 16 - 16 = 0, so a pointer position can't be turned into a value by dividing by
  // it. The click must leave the value at 0.
  Click(250, 110);
  EXPECT_FLOAT_EQ(s->GetValue(), 0.0f);
}

TEST_F(SliderTest, ADisabledSliderStillTakesTheValueFromAClick) {
  UISlider* s = LoadSlider("enable=\"false\"");
  ASSERT_NE(s, nullptr);
  // (200 - 100 - 8) / 184 = 92 / 184 = 0.5. The value follows the pointer although the state stays
  // disabled throughout.
  Click(200, 110);
  EXPECT_NEAR(s->GetValue(), 0.5f, 0.02f);
  EXPECT_EQ(s->GetState(), UIS_DISABLED);
}

TEST_F(SliderTest, TheTrackIsDrawnAroundTheKnob) {
  UISlider* s = LoadSlider();
  ASSERT_NE(s, nullptr);
  Frame();
  const UISlider::Track& t = s->GetTrack(UIS_NORMAL);
  float x, y, w, h;
  t.last.image->GetPos(x, y);
  // The right end piece is 10 wide and ends with the track, so it starts at 200 - 10 = 190 from
  // the slider's left edge.
  EXPECT_FLOAT_EQ(x, (100 + 190) * 800.0f / 1024.0f);
  t.background->GetTargetSize(w, h);
  // The background spans the full 200 units; the end pieces don't shorten it.
  EXPECT_FLOAT_EQ(w, 200 * 800.0f / 1024.0f);
  // A lower order means nearer to the viewer.
  EXPECT_LT(s->GetRecord(UIS_NORMAL).image->GetOrder(), t.background->GetOrder());  // the knob on top
}

TEST_F(SliderTest, LayoutMistakesOfSlidersAreReported) {
  struct {
    const char* attributes;
    const char* line;
  } cases[] = {
      {"knobWidth=\"16\" extent=\"0\"", "?UISlider 'b': Invalid extent 0.000000"},
      {"knobWidth=\"16\" minknobsize=\"0.5\"", "?UISlider 'b': Invalid minKnobSize 0.500000"},
      {"knobWidth=\"-1\"", "?UISlider 'b': Invalid knob width -1.000000"},
      {"knobWidth=\"16\" orientation=\"diagonal\"", "?UISlider 'b': Invalid orientation 'diagonal'"},
      {"", "?UISlider 'b': Explicit knob width required"},
      {"orientation=\"v\" knobWidth=\"5\"", "?UISlider 'b': Explicit knob height required"},
  };
  for (const auto& c : cases) {
    // Without this a message from an earlier case could satisfy the check of a later one.
    console.printed.clear();
    Load(std::string("<Slider id=\"b\" x=\"0\" y=\"0\" width=\"200\" height=\"20\" ") + c.attributes +
         "><normal/></Slider>");
    // A rejected slider is absent from the dialog, while the dialog itself still opens and has to
    // be closed before the next case.
    EXPECT_EQ(Find<UISlider>("b"), nullptr) << c.attributes;
    EXPECT_TRUE(console.Printed(c.line)) << c.attributes << "\n" << console.All();
    dialog->Close();
  }
}

}  // namespace
