#pragma once
// CVi3OptionsMenu: the settings in four tabs (game, graphics, sound, multiplayer). Volume and
// brightness act while their sliders move and Cancel puts them back; every other change waits
// for OK, which writes the variables, rebuilds the shader detail tags, switches the screen mode
// when a display setting changed and saves the configuration. The language chosen on the game
// tab takes effect at the next start (s_nextlanguage).
#include <vector>

#include "Gui/uitransitiondialog.h"
#include "app/windowsizes.h"
#include "audio/asampleslot.h"
#include "baselib/core/colour.h"
#include "baselib/strings/blwstring.h"

class UIBox;
class UIGeneralButton;
class UISlider;
class UIStaticText;
class UITextEdit;
class UIToggleButton;

class CVi3OptionsMenu : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MainMenu/Options/Optionsmenu.xml";
  static constexpr const char* kTestSound = "mod:Audio/FX/sirens/kvsiren01.wav";

  enum Option {
    kCampaign,
    kTooltips,
    kHighlightNewVehicles,
    kScrollspeed,
    kTutorial,
    kScreenResolution,
    kColorDepth,
    kGfxDetails,
    kParticleDetails,
    kObjectShadows,
    kFloorShadows,
    kOptionCount
  };
  enum Slider { kMusic, kEffects, kVideos, kBrightness, kSliderCount };
  enum Tab { kGameTab, kGfxTab, kSoundTab, kMultiplayerTab, kTabCount };

  CVi3OptionsMenu();
  ~CVi3OptionsMenu() override;

  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  void CloseWindow() override;
  bool OnEvent(const UIEvent& event) override;

  bool IsChanged() const;
  void Apply();
  void Revert();
  // The shader detail tags and shadow variables of the shadow options and the detail level.
  void ApplyDetailSettings();
  void SelectTab(int tab);

  // The shader exclusion tags of the two shadow options and the detail level.
  static BLString DetailTags(bool objectShadows, bool floorShadows, int detailLevel);

  int GetValue(int option) const { return mOptions[option].current; }
  int GetInitialValue(int option) const { return mOptions[option].initial; }
  float GetInitialSlider(int slider) const { return mSliders[slider].initial; }
  UIStaticText* GetOptionText(int option) const { return mOptions[option].text; }
  UIGeneralButton* GetLeftButton(int option) const { return mOptions[option].left; }
  UIGeneralButton* GetRightButton(int option) const { return mOptions[option].right; }
  UISlider* GetSlider(int slider) const { return mSliders[slider].slider; }
  int GetSelectedTab() const;
  // The window sizes the screen resolution steps through: those the desktop takes whole.
  const std::vector<WindowSizes::Size>& GetScreenSizes() const { return mSizes; }
  int GetTestSoundPlays() const { return mTestSoundPlays; }

  // The languages of the folders under the language path ("any" aside) and the language in use,
  // sorted.
  static std::vector<BLWString> FindLanguages();
  // The language chosen on the game tab, its text and its buttons.
  BLWString GetLanguageChoice() const;
  UIStaticText* GetLanguageText() const { return mLanguageText; }
  UIGeneralButton* GetLanguageButton(bool right) const { return right ? mLanguageRight : mLanguageLeft; }

 private:
  struct OptionRecord {
    UIStaticText* text = nullptr;
    UIGeneralButton* left = nullptr;
    UIGeneralButton* right = nullptr;
    int initial = 0;
    int current = 0;
  };
  struct SliderRecord {
    UISlider* slider = nullptr;
    float initial = 0.0f;
  };

  float SliderValue(int slider) const;
  void ShowValue(int option);
  void Step(int option, bool right);
  void ApplyVolume(int slider, float value);
  void ShowLanguage();

  UIGeneralButton* mCancel = nullptr;
  UIGeneralButton* mOk = nullptr;
  UIToggleButton* mTabButtons[kTabCount] = {};
  UIToggleButton* mSelectedTabButton = nullptr;
  UIBox* mTabBoxes[kTabCount] = {};
  Colour mEnabledColour{"ffffffff"};
  Colour mDisabledColour{"ffffffff"};
  OptionRecord mOptions[kOptionCount];
  SliderRecord mSliders[kSliderCount];
  UITextEdit* mServerName = nullptr;
  BLWString mInitialName, mCurrentName;
  UIElement* mVoice[4] = {};
  ASampleSlot mTestSound;
  int mTestSoundPlays = 0;
  bool mAcquired = false;
  std::vector<BLWString> mLanguages;
  int mLanguage = 0, mInitialLanguage = 0;
  UIStaticText* mLanguageText = nullptr;
  UIStaticText* mLanguageNote = nullptr;
  UIGeneralButton* mLanguageLeft = nullptr;
  UIGeneralButton* mLanguageRight = nullptr;
  std::vector<WindowSizes::Size> mSizes = WindowSizes::All();
};
