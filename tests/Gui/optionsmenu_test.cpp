// The options menu: values read at opening (the nearest window size, odd colour depths, the
// shadow options from the tags), stepping, the live sliders and Cancel, OK writing only what
// changed and saving the configuration, the detail tags, tabs and the test sound's tab.
#include "Gui/cvi3optionsmenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game/emission.h"
#include "Game/game.h"
#include "Gui/frontcontroller.h"
#include "Gui/sysutil.h"
#include "app/gfxfeatureflags.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "app/registrations/serviceregistrations.h"
#include "app/stringsmetalist.h"
#include "baselib/console/configvarmanager.h"
#include "tests/Gui/guifixture.h"
#include "tests/support/narrow.h"
#include "ui/uibox.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uislider.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"
#include "ui/uitogglebutton.h"

namespace {

using M = CVi3OptionsMenu;

// Opens the options menu over a real main menu. The variables and the desktop size it reads belong
// to the whole process, so the fixture saves the screen settings and puts them back.
class OptionsMenuTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    saved[0] = cvar::r_xres().GetInt();
    saved[1] = cvar::r_yres().GetInt();
    saved[2] = cvar::r_colorbits().GetInt();
    savedDesktop[0] = gDesktopWidth;
    savedDesktop[1] = gDesktopHeight;
    // A fixed desktop size makes the list of window sizes the same on every machine.
    gDesktopWidth = 1280;
    gDesktopHeight = 1024;
    // No excluded tags and the feature flag set: the shadow options are then free to be switched,
    // until a test changes one of the two.
    cvar::r_shader_exclusion().SetString("");
    GfxFeatureFlags::Set("Shadows", true);
    ASSERT_TRUE(CreateMainMenu());
  }
  void TearDown() override {
    if (GetOptionsMenu().IsOpen()) GetOptionsMenu().Close();
    // The mission and the global pointer are taken away first, since the interface is still being
    // torn down before the two objects are destroyed at the end.
    if (game != nullptr) {
      game->SetMission(nullptr);
      gGame = nullptr;
    }
    GfxFeatureFlags::Remove("Shadows");
    cvar::r_shader_exclusion().SetString("");
    GuiTest::TearDown();
    cvar::r_xres().SetInt(saved[0]);
    cvar::r_yres().SetInt(saved[1]);
    cvar::r_colorbits().SetInt(saved[2]);
    gDesktopWidth = savedDesktop[0];
    gDesktopHeight = savedDesktop[1];
    mission.reset();
    game.reset();
  }
  M& OpenMenu() {
    M& menu = GetOptionsMenu();
    menu.OpenAndShow();
    EXPECT_TRUE(menu.IsOpen()) << console.All();
    return menu;
  }
  // Hands the button's event straight to the menu, without the mouse, so buttons on a tab that is
  // not showing can be pressed too.
  void Press(M& menu, UIBase* sender) { menu.OnEvent(UIButtonEvent(sender, 0)); }
  // The event carries only its type and the slider, so the value must be in the slider before the
  // event is sent.
  void Move(M& menu, int slider, float value) {
    menu.GetSlider(slider)->SetValue(value);
    menu.OnEvent(UIEvent(UIE_VALUECHANGED, menu.GetSlider(slider)));
  }
  std::string Shown(M& menu, int option) { return Narrow(menu.GetOptionText(option)->GetText()); }
  // Expected texts come from the string table, which keeps the tests independent of the language.
  std::string Localised(const char* id) { return Narrow(StringsMetaList::GetInstance()->GetString(id)); }

  int saved[3] = {};
  int savedDesktop[2] = {};
  // Both stay null except in the test that needs a running mission; TearDown checks for that.
  std::unique_ptr<VI3::Game> game;
  std::unique_ptr<EMission> mission;
};

// The tags are worked out from the three arguments alone, so no fixture is needed. The object
// shadow tag has no separator and the others bring a leading one, hence ";z3_noshadow" when it
// comes first. Detail 1 adds the middle tag, 0 adds the middle and the low one, and -1 counts as
// 0.
TEST(OptionsDetailTags, ShadowsAndDetailLevel) {
  struct Case {
    bool objects, floor;
    int detail;
    const char* tags;
  } const cases[] = {
      {true, true, 2, ""},
      {true, false, 2, ";z3_noshadow"},
      {false, true, 2, "z3_nomodelshadow"},
      {true, true, 1, ";z3_middetail"},
      {false, false, 0, "z3_nomodelshadow;z3_noshadow;z3_middetail;z3_lowdetail"},
      {true, true, -1, ";z3_middetail;z3_lowdetail"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::string(M::DetailTags(c.objects, c.floor, c.detail).Text()), c.tags)
        << c.objects << c.floor << c.detail;
}

TEST_F(OptionsMenuTest, OpeningReadsTheVariablesAndOkStaysOffWithoutAChange) {
  cvar::z4_difficulty().SetInt(7);
  // 1600 x 1200 is larger than the desktop, so the menu settles on the last of its six sizes,
  // index 5.
  cvar::r_xres().SetInt(1600);
  cvar::r_yres().SetInt(1200);
  // The buttons step between 16 and 32, but a 24 found in the configuration is shown as it is.
  cvar::r_colorbits().SetInt(24);
  cvar::z4_scrollspeed().SetFloat(2.0f);
  // A detail level outside 0 to 2 reads as 1, the medium one.
  cvar::z4_detaillevel().SetInt(5);
  M& menu = OpenMenu();
  EXPECT_EQ(menu.GetValue(M::kCampaign), 1) << "other values read as medium";
  EXPECT_EQ(menu.GetValue(M::kScreenResolution), 5) << "the nearest size the desktop takes";
  EXPECT_EQ(Shown(menu, M::kScreenResolution), "1280 x 1024");
  EXPECT_EQ(Shown(menu, M::kColorDepth), "24");
  EXPECT_EQ(menu.GetValue(M::kScrollspeed), 2);
  EXPECT_EQ(menu.GetValue(M::kGfxDetails), 1);
  EXPECT_EQ(Shown(menu, M::kGfxDetails), Localised("ID_STATIC_MEDIUM"));
  EXPECT_EQ(menu.GetSelectedTab(), M::kGameTab);
  EXPECT_FALSE(Find<UIBox>("boxGameOptions")->IsSleeping());
  EXPECT_TRUE(Find<UIBox>("boxSoundOptions")->IsSleeping());
  EXPECT_TRUE(Find<UIGeneralButton>("btnVoice")->IsSleeping());
  // The Ok button is switched in the frame update, so its state is checked only after a frame.
  Frame();
  EXPECT_FALSE(menu.IsChanged());
  EXPECT_TRUE(Find<UIGeneralButton>("btnOk")->IsDisabled());
  // Both colour-depth buttons leave 24 alone.
  Press(menu, menu.GetLeftButton(M::kColorDepth));
  Press(menu, menu.GetRightButton(M::kColorDepth));
  EXPECT_EQ(Shown(menu, M::kColorDepth), "24");
  EXPECT_FALSE(menu.IsChanged());
  // The fixture does not save these three, so the test gives them ordinary values again itself.
  cvar::z4_difficulty().SetInt(1);
  cvar::z4_detaillevel().SetInt(2);
  cvar::z4_scrollspeed().SetFloat(1.0f);
}

TEST_F(OptionsMenuTest, ButtonsStepTheValuesAround) {
  cvar::z4_detaillevel().SetInt(0);
  cvar::r_xres().SetInt(800);
  cvar::r_yres().SetInt(600);
  cvar::r_colorbits().SetInt(16);
  M& menu = OpenMenu();
  // Starting at 0, the first step left wraps round to 2, then come 1 and 0, and then 2 again.
  const int left[] = {2, 1, 0, 2};
  for (int expected : left) {
    Press(menu, menu.GetLeftButton(M::kGfxDetails));
    EXPECT_EQ(menu.GetValue(M::kGfxDetails), expected);
  }
  Press(menu, menu.GetRightButton(M::kGfxDetails));
  EXPECT_EQ(menu.GetValue(M::kGfxDetails), 0);
  // 800 x 600 is the first size, so a step to the left goes to the last one and a step to the
  // right comes back.
  Press(menu, menu.GetLeftButton(M::kScreenResolution));
  EXPECT_EQ(Shown(menu, M::kScreenResolution), "1280 x 1024");
  Press(menu, menu.GetRightButton(M::kScreenResolution));
  EXPECT_EQ(Shown(menu, M::kScreenResolution), "800 x 600");
  Press(menu, menu.GetRightButton(M::kColorDepth));
  EXPECT_EQ(Shown(menu, M::kColorDepth), "32");
  // The starting value is not set here, so the expected text is chosen from what the menu read.
  const int tooltips = menu.GetValue(M::kTooltips);
  Press(menu, menu.GetRightButton(M::kTooltips));
  EXPECT_NE(menu.GetValue(M::kTooltips), tooltips);
  EXPECT_EQ(Shown(menu, M::kTooltips), Localised(tooltips != 0 ? "ID_STATIC_OFF" : "ID_STATIC_ON"));
  EXPECT_TRUE(menu.IsChanged());
  Frame();
  EXPECT_FALSE(Find<UIGeneralButton>("btnOk")->IsDisabled());
  // Cancel writes none of them.
  Press(menu, Find<UIGeneralButton>("btnCancel"));
  EXPECT_FALSE(menu.IsOpen());
  // The stepped options live only in the menu until Ok, so closing with Cancel leaves the
  // variables as they were.
  EXPECT_EQ(cvar::r_colorbits().GetInt(), 16);
  EXPECT_EQ(cvar::z4_detaillevel().GetInt(), 0);
  cvar::z4_detaillevel().SetInt(2);
}

TEST_F(OptionsMenuTest, SlidersActAtOnceAndCancelPutsThemBack) {
  cvar::a_musicvolume().SetFloat(0.3f);
  cvar::a_3dvolume().SetFloat(1.0f);
  cvar::a_2dvolume().SetFloat(0.5f);
  cvar::z4_gamma().SetFloat(1.0f);
  M& menu = OpenMenu();
  // The slider lies 0.5 below the gamma: gamma 1.0 puts it at 0.5, and moving it to 0.2 gives 0.7.
  EXPECT_FLOAT_EQ(menu.GetSlider(M::kBrightness)->GetValue(), 0.5f);
  Move(menu, M::kMusic, 0.8f);
  // Unlike the stepped options, a slider writes its variable with the move, before any Ok.
  EXPECT_FLOAT_EQ(cvar::a_musicvolume().GetFloat(), 0.8f);
  Move(menu, M::kEffects, 0.4f);
  EXPECT_FLOAT_EQ(cvar::a_3dvolume().GetFloat(), 0.4f);
  // One slider drives two variables: the 2D volume gets half of the 3D volume, so 0.4 gives 0.2.
  EXPECT_FLOAT_EQ(cvar::a_2dvolume().GetFloat(), 0.2f);
  Move(menu, M::kBrightness, 0.2f);
  EXPECT_FLOAT_EQ(cvar::z4_gamma().GetFloat(), 0.7f);
  // The effects slider on the game tab plays no test sound.
  EXPECT_EQ(menu.GetTestSoundPlays(), 0);
  EXPECT_TRUE(menu.IsChanged());
  // As the sliders have already written their variables, Cancel must put back the values found at
  // opening.
  Press(menu, Find<UIGeneralButton>("btnCancel"));
  EXPECT_FLOAT_EQ(cvar::a_musicvolume().GetFloat(), 0.3f);
  EXPECT_FLOAT_EQ(cvar::a_3dvolume().GetFloat(), 1.0f);
  EXPECT_FLOAT_EQ(cvar::a_2dvolume().GetFloat(), 0.5f);
  EXPECT_FLOAT_EQ(cvar::z4_gamma().GetFloat(), 1.0f);
  // The menu key reverts as well.
  M& again = OpenMenu();
  Move(again, M::kMusic, 0.9f);
  // CloseWindow is a second way out beside the Cancel button and has to restore the sliders just
  // the same.
  again.CloseWindow();
  EXPECT_FALSE(again.IsOpen());
  EXPECT_FLOAT_EQ(cvar::a_musicvolume().GetFloat(), 0.3f);
}

TEST_F(OptionsMenuTest, OkWritesWhatChangedAndSavesTheConfiguration) {
  cvar::z4_playername().SetString("Alpha");
  // This size is one the menu offers, so opening does not move it to another and Ok must leave it
  // alone.
  cvar::r_xres().SetInt(1024);
  cvar::r_yres().SetInt(768);
  M& menu = OpenMenu();
  Press(menu, Find<UIToggleButton>("btnSelectMultiplayerOptions"));
  EXPECT_EQ(menu.GetSelectedTab(), M::kMultiplayerTab);
  UITextEdit* name = Find<UITextEdit>("editServername");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(Narrow(name->GetText()), "Alpha");
  // A name that differs only in letter case is no change.
  name->SetText(BLWString(u"ALPHA"));
  menu.OnEvent(UIEvent(UIE_TEXTCHANGED, name));
  EXPECT_FALSE(menu.IsChanged());
  // The three characters after the name must not reach the variable.
  name->SetText(BLWString(u"Bravo;=\"x"));
  menu.OnEvent(UIEvent(UIE_TEXTCHANGED, name));
  EXPECT_TRUE(menu.IsChanged());
  Press(menu, Find<UIGeneralButton>("btnOk"));
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_EQ(std::string(cvar::z4_playername().GetString()).find_first_of(";=\""), std::string::npos);
  // Only the first five characters are compared, so the test leaves open whether the others are
  // dropped or replaced.
  EXPECT_EQ(std::string(cvar::z4_playername().GetString()).substr(0, 5), "Bravo");
  EXPECT_EQ(cvar::r_xres().GetInt(), 1024);
  const BLString config = ConfigVarManager::GetInstance()->GetFileName();
  // Searching backwards from position 0 is a test for a prefix: the file must lie in the test's
  // own directory and not among the user's settings.
  EXPECT_EQ(std::string(config.Text()).rfind(dir.Path(), 0), 0u) << config.Text();
  EXPECT_TRUE(std::filesystem::exists(config.Text())) << config.Text();
  cvar::z4_playername().SetString("");
}

TEST_F(OptionsMenuTest, TheScreenResolutionOffersTheWindowSizesTheDesktopTakes) {
  cvar::r_xres().SetInt(1024);
  cvar::r_yres().SetInt(768);
  {
    M& menu = OpenMenu();
    // Six sizes fit the desktop of 1280 x 1024 set by the fixture; the steps below rely on their
    // order.
    ASSERT_EQ(menu.GetScreenSizes().size(), 6u);
    Press(menu, menu.GetRightButton(M::kScreenResolution));
    EXPECT_EQ(Shown(menu, M::kScreenResolution), "1152 x 864");
    Press(menu, menu.GetRightButton(M::kScreenResolution));
    EXPECT_EQ(Shown(menu, M::kScreenResolution), "1280 x 720") << "a wide window";
    Press(menu, Find<UIGeneralButton>("btnOk"));
    EXPECT_EQ(cvar::r_xres().GetInt(), 1280);
    EXPECT_EQ(cvar::r_yres().GetInt(), 720);
  }
  // On a desktop of 800 x 600 only 800 x 600 fits.
  gDesktopWidth = 800;
  gDesktopHeight = 600;
  // The sizes follow the desktop at opening. The 1280 x 720 written above no longer fits, so the
  // menu falls back to the only size left, and both buttons wrap round to it.
  M& menu = OpenMenu();
  EXPECT_EQ(Shown(menu, M::kScreenResolution), "800 x 600");
  Press(menu, menu.GetRightButton(M::kScreenResolution));
  EXPECT_EQ(Shown(menu, M::kScreenResolution), "800 x 600");
  Press(menu, menu.GetLeftButton(M::kScreenResolution));
  EXPECT_EQ(Shown(menu, M::kScreenResolution), "800 x 600");
}

TEST_F(OptionsMenuTest, ShadowOptionsComeFromTheTagsAndTheFeatureFlag) {
  cvar::r_shader_exclusion().SetString(";z3_noshadow");
  {
    M& menu = OpenMenu();
    EXPECT_EQ(menu.GetValue(M::kObjectShadows), 0);
    EXPECT_EQ(menu.GetValue(M::kFloorShadows), 0);
    Press(menu, menu.GetRightButton(M::kObjectShadows));
    Press(menu, menu.GetRightButton(M::kFloorShadows));
    // Detail 2 adds no tag of its own, so with both shadows switched on the written string is
    // empty.
    cvar::z4_detaillevel().SetInt(2);
    Press(menu, Find<UIGeneralButton>("btnOk"));
    EXPECT_EQ(std::string(cvar::r_shader_exclusion().GetString()), "");
    EXPECT_TRUE(cvar::z4_shadow().GetBool());
    EXPECT_FALSE(cvar::z4_fakeshadow().GetBool());
  }
  // Without the feature flag both options read as off and their buttons are locked, although the
  // Ok above has just switched the shadows on.
  GfxFeatureFlags::Remove("Shadows");
  {
    M& menu = OpenMenu();
    EXPECT_EQ(menu.GetValue(M::kObjectShadows), 0);
    EXPECT_EQ(menu.GetValue(M::kFloorShadows), 0);
    EXPECT_TRUE(menu.GetLeftButton(M::kObjectShadows)->IsDisabled());
    EXPECT_TRUE(menu.GetRightButton(M::kFloorShadows)->IsDisabled());
    menu.Close();
  }
}

TEST_F(OptionsMenuTest, ARunningMissionLocksTheDifficulty) {
  game = std::make_unique<VI3::Game>();
  gGame = game.get();
  mission = std::make_unique<EMission>();
  // A mission that is set and not yet decided is what locks the difficulty.
  game->SetMission(mission.get());
  M& menu = OpenMenu();
  EXPECT_TRUE(menu.GetLeftButton(M::kCampaign)->IsDisabled());
  EXPECT_TRUE(menu.GetRightButton(M::kCampaign)->IsDisabled());
  menu.Close();
  // The mission is still set, but it has succeeded. The lock is looked at when the menu opens,
  // which is why it is closed and opened again.
  mission->SetSucceeded();
  M& again = OpenMenu();
  EXPECT_FALSE(again.GetLeftButton(M::kCampaign)->IsDisabled());
  again.Close();
}

TEST_F(OptionsMenuTest, TabsMoveTheirButtonAndShowTheirBox) {
  M& menu = OpenMenu();
  UIToggleButton* game = Find<UIToggleButton>("btnSelectGameOptions");
  UIToggleButton* sound = Find<UIToggleButton>("btnSelectSoundOptions");
  // Taken before the press: the game tab is selected at opening, so its button lies 3 higher than
  // the others. The change lowers it by 3 and raises the sound button by 3.
  const float gameY = game->GetY(), soundY = sound->GetY();
  Press(menu, sound);
  EXPECT_FLOAT_EQ(game->GetY(), gameY + 3.0f);
  EXPECT_FLOAT_EQ(sound->GetY(), soundY - 3.0f);
  EXPECT_TRUE(sound->IsChecked());
  EXPECT_FALSE(game->IsChecked());
  EXPECT_FALSE(Find<UIBox>("boxSoundOptions")->IsSleeping());
  EXPECT_TRUE(Find<UIBox>("boxGameOptions")->IsSleeping());
  menu.Close();
}

TEST_F(OptionsMenuTest, TheLanguageChoiceWaitsForTheNextStart) {
  cvar::s_language().SetWString(u"de");
  // An empty value means that no other language is waiting for the next start.
  cvar::s_nextlanguage().SetWString(u"");
  // The bundled language folders.
  const std::vector<BLWString> languages = M::FindLanguages();
  // The two elements are read right after this, so a wrong count has to end the test here.
  ASSERT_EQ(languages.size(), 2u);
  EXPECT_EQ(Narrow(languages[0]), "de");
  EXPECT_EQ(Narrow(languages[1]), "en");
  {
    M& menu = OpenMenu();
    UIStaticText* note = Find<UIStaticText>("textLanguageNote");
    ASSERT_NE(menu.GetLanguageText(), nullptr);
    ASSERT_NE(note, nullptr);
    // Each language is shown by its own name for itself, not by its folder name.
    EXPECT_EQ(Narrow(menu.GetLanguageText()->GetText()), "Deutsch");
    EXPECT_TRUE(note->IsSleeping());
    EXPECT_FALSE(menu.IsChanged());
    // True steps forward and false steps back.
    Press(menu, menu.GetLanguageButton(true));
    EXPECT_EQ(Narrow(menu.GetLanguageText()->GetText()), "English");
    EXPECT_EQ(Narrow(menu.GetLanguageChoice()), "en");
    EXPECT_FALSE(note->IsSleeping());
    EXPECT_EQ(Narrow(note->GetText()), Localised("ID_OPTION_LANGUAGE_NEXTSTART"));
    EXPECT_TRUE(menu.IsChanged());
    Press(menu, Find<UIGeneralButton>("btnOk"));
    EXPECT_FALSE(menu.IsOpen());
  }
  // The running program keeps its language; the next start takes the choice.
  EXPECT_EQ(Narrow(BLWString(cvar::s_language().GetWString())), "de");
  EXPECT_EQ(Narrow(BLWString(cvar::s_nextlanguage().GetWString())), "en");
  EXPECT_TRUE(std::filesystem::exists(ConfigVarManager::GetInstance()->GetFileName().Text()));
  {
    // The menu shows the choice again; Cancel keeps it.
    M& menu = OpenMenu();
    // The menu opens on the waiting choice and not on the language in use, so one step back leads
    // to Deutsch.
    EXPECT_EQ(Narrow(menu.GetLanguageText()->GetText()), "English");
    Press(menu, menu.GetLanguageButton(false));
    EXPECT_EQ(Narrow(menu.GetLanguageText()->GetText()), "Deutsch");
    Press(menu, Find<UIGeneralButton>("btnCancel"));
    EXPECT_EQ(Narrow(BLWString(cvar::s_nextlanguage().GetWString())), "en");
  }
  {
    // Choosing the language in use again takes the choice back.
    M& menu = OpenMenu();
    Press(menu, menu.GetLanguageButton(false));
    EXPECT_EQ(Narrow(menu.GetLanguageText()->GetText()), "Deutsch");
    EXPECT_TRUE(Find<UIStaticText>("textLanguageNote")->IsSleeping());
    Press(menu, Find<UIGeneralButton>("btnOk"));
  }
  // The choice is cleared and not stored as "de".
  EXPECT_EQ(Narrow(BLWString(cvar::s_nextlanguage().GetWString())), "");
  EXPECT_EQ(Narrow(BLWString(cvar::s_language().GetWString())), "de");
}

}  // namespace
