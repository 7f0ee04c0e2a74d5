/*
 * Runs the options dialog on top of the configuration variables. LoadLayout finds the controls and
 * records an initial and a current value for each setting; OnEvent then changes only the current
 * ones, and Apply writes the differences back when OK is released. Music, effects and brightness
 * are the exception: their sliders write to the variables while they move, so cancelling has to go
 * through Revert, which restores the initial values. The detail and shadow choices end up in a
 * shader exclusion string, from which the next LoadLayout reads the shadow settings back. Clear
 * forgets the controls but keeps the recorded values.
 */
#include "Gui/cvi3optionsmenu.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Game/emission.h"
#include "Game/game.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/frontcontroller.h"
#include "Gui/screenbuttons.h"
#include "Gui/sysutil.h"
#include "app/gfxfeatureflags.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "app/registrations/serviceregistrations.h"
#include "app/stringsmetalist.h"
#include "app/vulpinewrapper.h"
#include "audio/ahelper.h"
#include "audio/asample.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "baselib/filesystem/blfssettings.h"
#include "gfx/bloom.h"
#include "gfx/scenelighting.h"
#include "gfx/shaderselection.h"
#include "input/inputmanager.h"
#include "ui/uibox.h"
#include "ui/uidefine.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uislider.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"
#include "ui/uitogglebutton.h"
#include "world/escene.h"

namespace {

constexpr int kTestSoundFlags = 16;

// The position in this table is the option's index, so the order must match the values array in
// LoadLayout. Each name is also part of element ids: "Tooltips" leads to "textTooltips",
// "btnTooltipsLeft" and "btnTooltipsRight".
const char* const kOptionNames[CVi3OptionsMenu::kOptionCount] = {
    "Campaign", "Tooltips",        "HighlightNewVehicles", "Scrollspeed",   "Tutorial",     "ScreenResolution",
    "ColorDepth", "GfxDetails", "ParticleDetails",      "ObjectShadows", "FloorShadows"};
// The order must match the sliders array in LoadLayout, which is read with the same index.
const char* const kSliderNames[CVi3OptionsMenu::kSliderCount] = {"sliderVolumeMusic", "sliderVolumeFX",
                                                                 "sliderVolumeVideos", "sliderBrightness"};
// Each name yields two ids, such as "btnSelectGfxOptions" for the tab button and "boxGfxOptions"
// for its page.
const char* const kTabNames[CVi3OptionsMenu::kTabCount] = {"GameOptions", "GfxOptions", "SoundOptions",
                                                           "MultiplayerOptions"};

// These options hold 0, 1 or 2 and wrap around. The two options that are neither three-way nor
// on/off are the resolution, an index into mSizes, and the colour depth, which holds the bit count
// itself.
bool IsThreeWay(int option) {
  return option == CVi3OptionsMenu::kCampaign || option == CVi3OptionsMenu::kScrollspeed ||
         option == CVi3OptionsMenu::kGfxDetails || option == CVi3OptionsMenu::kParticleDetails;
}

bool IsOnOff(int option) {
  return option == CVi3OptionsMenu::kTooltips || option == CVi3OptionsMenu::kHighlightNewVehicles ||
         option == CVi3OptionsMenu::kTutorial || option == CVi3OptionsMenu::kObjectShadows ||
         option == CVi3OptionsMenu::kFloorShadows;
}

const char* ThreeWayText(int option, int value) {
  static const char* const campaign[3] = {"ID_OPTION_CAMPAIGN_EASY", "ID_OPTION_CAMPAIGN_MEDIUM",
                                          "ID_OPTION_CAMPAIGN_HART"};
  static const char* const scroll[3] = {"ID_OPTION_SCROLLSPEED_SLOW", "ID_OPTION_SCROLLSPEED_MEDIUM",
                                        "ID_OPTION_SCROLLSPEED_FAST"};
  static const char* const detail[3] = {"ID_STATIC_LOW", "ID_STATIC_MEDIUM", "ID_STATIC_HIGH"};
  // A value outside 0 to 2 falls back to the middle text, which keeps the array access in range.
  const int v = value < 0 || value > 2 ? 1 : value;
  if (option == CVi3OptionsMenu::kCampaign) return campaign[v];
  if (option == CVi3OptionsMenu::kScrollspeed) return scroll[v];
  return detail[v];
}

// Brings a stored setting into 0 to 2, with anything unexpected becoming the middle: 7 and -1 both
// give 1.
int ThreeWay(int value) { return value == 0 || value == 2 ? value : 1; }

// Sorts a free speed value into three steps and reverses the speeds table in Apply: 0.5, 1.0 and
// 2.0 give 0, 1 and 2. A hand-set 0.7 shows as medium and is kept as long as the option is not
// changed.
int ScrollIndex(float speed) {
  if (speed <= 0.5f) return 0;
  if (speed <= 1.0f) return 1;
  return 2;
}

// A plain substring search. It can tell the two shadow tags apart because "z3_noshadow" does not
// occur inside "z3_nomodelshadow".
bool Contains(const char* text, const char* tag) { return text != nullptr && std::strstr(text, tag) != nullptr; }

// Letter case of ASCII folded.
bool SameNoCase(const BLWString& a, const BLWString& b) {
  const char16_t* p = a.Text();
  const char16_t* q = b.Text();
  // Adding 32 turns an ASCII capital into its small letter; other characters are compared as they
  // are.
  auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (; *p != 0 && *q != 0; ++p, ++q)
    if (fold(*p) != fold(*q)) return false;
  // At least one text has ended here, so they are equal only if both have: "de" and "deu" differ.
  return *p == *q;
}

// The language that the next start uses.
BLWString NextLanguage() {
  // An empty next language means that no change is waiting, so the current language stays.
  const char16_t* next = cvar::s_nextlanguage().GetWString();
  return BLWString(next[0] != 0 ? next : cvar::s_language().GetWString());
}

bool IsLanguageFolder(const BLWString& name) {
  // The leading dot test drops "." and ".." as well as hidden folders, and "any" is not offered as
  // a language.
  if (name.IsEmpty() || name[0] == u'.' || SameNoCase(name, BLWString(u"any"))) return false;
  for (const char16_t* p = name.Text(); *p != 0; ++p)
    if (!((*p >= u'a' && *p <= u'z') || (*p >= u'A' && *p <= u'Z') || (*p >= u'0' && *p <= u'9') || *p == u'_' ||
          *p == u'-'))
      return false;
  return true;
}

// The feature is read only after Exists has confirmed it; an unknown feature counts as no shadows.
bool ShadowsAvailable() { return GfxFeatureFlags::Exists("Shadows") && GfxFeatureFlags::Get("Shadows"); }

Colour DefineColour(UIContainer& dialog, const char* name) {
  if (UIDefine* define = dialog.FindDefine(BLString(name), true)) {
    // The attributes are walked one by one so that "color" is found in any letter case. Without it
    // the result is opaque white.
    for (int i = 0; i < define->GetAttributeCount(); ++i) {
      BLWString attribute, value;
      define->GetAttribute(i, attribute, value);
      if (SameNoCase(attribute, BLWString(u"color"))) return Colour(value.Text());
    }
  }
  return Colour(static_cast<uint8_t>(255), 255, 255, 255);
}

}  // namespace

CVi3OptionsMenu::CVi3OptionsMenu() { mTestSound.LoadSample(BLWString(kTestSound), kTestSoundFlags); }

CVi3OptionsMenu::~CVi3OptionsMenu() {
  mTestSound.FreeSample();
  // LoadLayout sets mAcquired and Clear resets it, so the menu video is released here only if
  // Clear has not already done so.
  if (mAcquired) ReleaseMenuVideo(false);
}

// The tags add up, so the lowest level also carries the middle one. Both shadows off at level 0
// gives "z3_nomodelshadow;z3_noshadow;z3_middetail;z3_lowdetail"; both on at level 2 gives an
// empty string.
BLString CVi3OptionsMenu::DetailTags(bool objectShadows, bool floorShadows, int detailLevel) {
  BLString tags;
  if (!objectShadows) tags = "z3_nomodelshadow";
  if (!floorShadows) tags += ";z3_noshadow";
  if (detailLevel < 2) tags += ";z3_middetail";
  if (detailLevel <= 0) tags += ";z3_lowdetail";
  return tags;
}

bool CVi3OptionsMenu::LoadLayout() {
  // Leaving here acquires nothing, so a failed load needs no release of the menu video.
  if (!LoadFromFile(kLayout)) return false;
  auto button = [this](const BLString& id) { return dynamic_cast<UIGeneralButton*>(FindElementById(id)); };
  mCancel = button("btnCancel");
  mOk = button("btnOk");
  for (int t = 0; t < kTabCount; ++t) {
    mTabButtons[t] = dynamic_cast<UIToggleButton*>(FindElementById(BLString::Printf("btnSelect%s", kTabNames[t])));
    mTabBoxes[t] = dynamic_cast<UIBox*>(FindElementById(BLString::Printf("box%s", kTabNames[t])));
  }
  // Reset before SelectTab runs at the end, which would otherwise move the previously selected
  // button.
  mSelectedTabButton = nullptr;
  mEnabledColour = DefineColour(*this, "defRadioBtnTextColorEnabled");
  mDisabledColour = DefineColour(*this, "defRadioBtnTextColorDisabled");
  for (int o = 0; o < kOptionCount; ++o) {
    OptionRecord& r = mOptions[o];
    r.text = dynamic_cast<UIStaticText*>(FindElementById(BLString::Printf("text%s", kOptionNames[o])));
    r.left = button(BLString::Printf("btn%sLeft", kOptionNames[o]));
    r.right = button(BLString::Printf("btn%sRight", kOptionNames[o]));
  }
  for (int s = 0; s < kSliderCount; ++s) mSliders[s].slider = dynamic_cast<UISlider*>(FindElementById(kSliderNames[s]));

  // The values at opening; the window sizes the desktop takes.
  mSizes = WindowSizes::Fitting(gDesktopWidth, gDesktopHeight);
  const char* exclusion = cvar::r_shader_exclusion().GetString();
  const bool shadows = ShadowsAvailable();
  // Listed in option order. mSizes must be filled before this, as the resolution is an index into
  // it. Object shadows count as on only if neither shadow tag is excluded, floor shadows if
  // "z3_noshadow" is not: an exclusion of "z3_nomodelshadow" alone gives object shadows 0 and
  // floor shadows 1.
  const int values[kOptionCount] = {
      ThreeWay(cvar::z4_difficulty().GetInt()),
      cvar::ui_tooltips().GetBool() ? 1 : 0,
      cvar::z4_highlightnewvehicles().GetBool() ? 1 : 0,
      ScrollIndex(cvar::z4_scrollspeed().GetFloat()),
      cvar::z4_tutorialenabled().GetBool() ? 1 : 0,
      WindowSizes::Nearest(mSizes, cvar::r_xres().GetInt(), cvar::r_yres().GetInt()),
      cvar::r_colorbits().GetInt(),
      ThreeWay(cvar::z4_detaillevel().GetInt()),
      ThreeWay(cvar::z4_particledetail().GetInt()),
      shadows && !Contains(exclusion, "z3_noshadow") && !Contains(exclusion, "z3_nomodelshadow") ? 1 : 0,
      shadows && !Contains(exclusion, "z3_noshadow") ? 1 : 0,
  };
  for (int o = 0; o < kOptionCount; ++o) {
    // Both start out equal, so IsChanged reports nothing until the player changes something.
    mOptions[o].initial = mOptions[o].current = values[o];
    ShowValue(o);
  }
  // The brightness slider runs 0.5 below the gamma value, so a gamma of 1.2 puts it at 0.7;
  // ApplyVolume adds the 0.5 again. The effects slider reads the 3D volume alone, because
  // ApplyVolume derives the 2D volume from it.
  const float sliders[kSliderCount] = {cvar::a_musicvolume().GetFloat(), cvar::a_3dvolume().GetFloat(),
                                       cvar::a_videovolume().GetFloat(), cvar::z4_gamma().GetFloat() - 0.5f};
  for (int s = 0; s < kSliderCount; ++s) {
    mSliders[s].initial = sliders[s];
    if (mSliders[s].slider != nullptr) mSliders[s].slider->SetValue(sliders[s]);
  }

  // The difficulty stays while a mission runs.
  const bool running = gGame != nullptr && gGame->GetMission() != nullptr &&
                       gGame->GetMission()->GetMissionState() == MISSION_RUNNING;
  SetButtonEnabled(mOptions[kCampaign].left, !running);
  SetButtonEnabled(mOptions[kCampaign].right, !running);
  if (mOptions[kCampaign].text != nullptr) mOptions[kCampaign].text->SetColour(running ? mDisabledColour : mEnabledColour);
  // Without the shadow feature both options were set to 0 above, and locking the buttons keeps
  // them there.
  for (int o : {kObjectShadows, kFloorShadows}) {
    SetButtonEnabled(mOptions[o].left, shadows);
    SetButtonEnabled(mOptions[o].right, shadows);
  }

  mLanguageText = dynamic_cast<UIStaticText*>(FindElementById("textLanguage"));
  mLanguageNote = dynamic_cast<UIStaticText*>(FindElementById("textLanguageNote"));
  mLanguageLeft = button("btnLanguageLeft");
  mLanguageRight = button("btnLanguageRight");
  mLanguages = FindLanguages();
  const BLWString next = NextLanguage();
  mLanguage = 0;
  for (size_t i = 0; i < mLanguages.size(); ++i)
    if (SameNoCase(mLanguages[i], next)) mLanguage = static_cast<int>(i);
  // Taken after the search, so a language that is not in the list falls back to index 0 without
  // counting as a change.
  mInitialLanguage = mLanguage;
  ShowLanguage();

  mServerName = dynamic_cast<UITextEdit*>(FindElementById("editServername"));
  mInitialName = mCurrentName = BLWString(cvar::z4_playername().GetString());
  if (mServerName != nullptr) {
    mServerName->ClearReplaceOnType();
    // Room for three punctuation marks, the 31 control characters from 1 to 31 and the terminator.
    // The loop fills places 3 to 33, and place 34 ends the string.
    char16_t forbidden[3 + 31 + 1] = {u'"', u';', u'='};
    for (int c = 1; c < 32; ++c) forbidden[2 + c] = static_cast<char16_t>(c);
    forbidden[34] = 0;
    mServerName->SetForbiddenChars(BLWString(forbidden));
    mServerName->SetText(mCurrentName);
  }
  const char* voice[4] = {"btnVoice", "textVoiceOnOff", "btnVoiceOnOffLeft", "btnVoiceOnOffRight"};
  for (int i = 0; i < 4; ++i) {
    mVoice[i] = dynamic_cast<UIElement*>(FindElementById(voice[i]));
    // The voice controls are looked up only to be hidden.
    if (mVoice[i] != nullptr) mVoice[i]->Hide();
  }
  SelectTab(kGameTab);
  AcquireMenuVideo();
  // Remembers that one release is owed, which Clear or the destructor then performs once.
  mAcquired = true;
  return true;
}

// Drops the element pointers before the base class clears the dialog, so that none of them is left
// pointing at a removed element. Code that runs afterwards finds null and copes with it:
// SliderValue, for one, returns the initial value.
void CVi3OptionsMenu::Clear() {
  if (!mTestSound.IsLoaded()) mTestSound.LoadSample(BLWString(kTestSound), kTestSoundFlags);
  mCancel = mOk = nullptr;
  for (int t = 0; t < kTabCount; ++t) {
    mTabButtons[t] = nullptr;
    mTabBoxes[t] = nullptr;
  }
  mSelectedTabButton = nullptr;
  for (OptionRecord& r : mOptions) r.text = nullptr, r.left = r.right = nullptr;
  for (SliderRecord& s : mSliders) s.slider = nullptr;
  mServerName = nullptr;
  for (UIElement*& e : mVoice) e = nullptr;
  mLanguageText = mLanguageNote = nullptr;
  mLanguageLeft = mLanguageRight = nullptr;
  UITransitionDialog::Clear();
  if (mAcquired) ReleaseMenuVideo(false);
  // Without this reset the destructor would release the menu video a second time.
  mAcquired = false;
}

void CVi3OptionsMenu::ShowValue(int option) {
  UIStaticText* text = mOptions[option].text;
  if (text == nullptr) return;
  const int v = mOptions[option].current;
  if (IsThreeWay(option)) {
    text->SetTextID(BLWString(ThreeWayText(option, v)));
  } else if (IsOnOff(option)) {
    text->SetTextID(BLWString(v != 0 ? u"ID_STATIC_ON" : u"ID_STATIC_OFF"));
  } else if (option == kScreenResolution) {
    // Here the value is an index, so the size is looked up; the colour depth below prints its
    // value directly.
    text->SetText(BLWString::Printf(u"%d x %d", mSizes[v].width, mSizes[v].height));
  } else {
    text->SetText(BLWString::Printf(u"%d", v));
  }
}

std::vector<BLWString> CVi3OptionsMenu::FindLanguages() {
  std::vector<BLWString> languages;
  const BLWString current(cvar::s_language().GetWString());
  // The current language is offered even when no folder for it is found.
  if (IsLanguageFolder(current)) languages.push_back(current);
  BLFileSystem* fs = BLFileSystem::GetExisting();
  const BLWString pattern = BLFSSettings::ExecDir() + BLFSSettings::BasePath() + BLFSSettings::LangPath() + u"*.*";
  if (BLFSFindHandle* handle = fs != nullptr ? fs->FindFirst(pattern, false) : nullptr) {
    do {
      const BLWString name = handle->GetName();
      // In a do loop, continue jumps to the condition, so FindNext still moves on and a skipped
      // entry cannot stall the search.
      if (!handle->IsDirectory() || !IsLanguageFolder(name)) continue;
      // The comparison ignores letter case, so a folder "DE" is not added next to the language
      // "de".
      if (std::none_of(languages.begin(), languages.end(), [&](const BLWString& l) { return SameNoCase(l, name); }))
        languages.push_back(name);
    } while (fs->FindNext(handle));
    fs->FindClose(handle);
  }
  // mLanguage is an index into this sorted list, so it has to be looked up after the sort, as
  // LoadLayout does.
  std::sort(languages.begin(), languages.end(),
            [](const BLWString& a, const BLWString& b) { return BLString(a) < BLString(b); });
  return languages;
}

BLWString CVi3OptionsMenu::GetLanguageChoice() const {
  // An empty list has no valid index; the language of the next start is then reported as the
  // choice.
  if (mLanguage < 0 || mLanguage >= static_cast<int>(mLanguages.size())) return NextLanguage();
  return mLanguages[static_cast<size_t>(mLanguage)];
}

// The language by its own name ("ID_OPTION_LANGUAGE_DE"), or its code without one; the note says
// when the choice waits for the next start.
void CVi3OptionsMenu::ShowLanguage() {
  const BLWString code = GetLanguageChoice();
  if (mLanguageText != nullptr) {
    BLWString upper = code;
    upper.ToUpper();
    const BLString id = BLString("ID_OPTION_LANGUAGE_") + BLString(upper);
    const BLWString name = TranslateString(id.Text());
    // A translation equal to the id is taken to mean that there is none, and the plain code is
    // shown.
    mLanguageText->SetText(name == BLWString(id) ? code : name);
  }
  if (mLanguageNote != nullptr) {
    if (SameNoCase(code, BLWString(cvar::s_language().GetWString()))) {
      mLanguageNote->Hide();
    } else {
      mLanguageNote->SetTextID(BLWString(u"ID_OPTION_LANGUAGE_NEXTSTART"));
      mLanguageNote->Show();
    }
  }
}

// Steps wrap at both ends. Adding 2 modulo 3 is one step back without a negative number: 0 becomes
// 2. Left from the first of five sizes gives (0 + 4) % 5 = 4. For on/off options both buttons do
// the same.
void CVi3OptionsMenu::Step(int option, bool right) {
  int& v = mOptions[option].current;
  if (IsThreeWay(option)) v = right ? (v + 1) % 3 : (v + 2) % 3;
  else if (IsOnOff(option)) v = v != 0 ? 0 : 1;
  else if (option == kScreenResolution) {
    const int count = static_cast<int>(mSizes.size());
    v = right ? (v + 1) % count : (v + count - 1) % count;
  } else if (option == kColorDepth)
    v = v == 16 ? 32 : v == 32 ? 16 : v;
  ShowValue(option);
}

// A slider missing from the layout reports its initial value and so never counts as changed.
float CVi3OptionsMenu::SliderValue(int slider) const {
  const UISlider* s = mSliders[slider].slider;
  return s != nullptr ? s->GetValue() : mSliders[slider].initial;
}

// Gives -1 when no tab is selected or the selected tab has no button in the layout.
int CVi3OptionsMenu::GetSelectedTab() const {
  for (int t = 0; t < kTabCount; ++t)
    if (mTabButtons[t] != nullptr && mTabButtons[t] == mSelectedTabButton) return t;
  return -1;
}

void CVi3OptionsMenu::SelectTab(int tab) {
  if (tab < 0 || tab >= kTabCount) return;
  // The selected button sits 3 units higher than the others. The old one is lowered before the new
  // one is raised, so selecting the same tab twice ends at the same height: 97 goes to 100 and
  // back to 97.
  if (mSelectedTabButton != nullptr) mSelectedTabButton->SetY(mSelectedTabButton->GetY() + 3.0f);
  mSelectedTabButton = mTabButtons[tab];
  if (mSelectedTabButton != nullptr) mSelectedTabButton->SetY(mSelectedTabButton->GetY() - 3.0f);
  for (int t = 0; t < kTabCount; ++t) {
    if (mTabButtons[t] != nullptr) mTabButtons[t]->SetChecked(t == tab);
    if (mTabBoxes[t] != nullptr) {
      if (t == tab) mTabBoxes[t]->Show();
      else mTabBoxes[t]->Hide();
    }
  }
  if (tab == kMultiplayerTab && mServerName != nullptr) mServerName->BeginInput();
}

// Compares with the values at opening, so stepping an option away and back again counts as
// unchanged.
bool CVi3OptionsMenu::IsChanged() const {
  for (const OptionRecord& r : mOptions)
    if (r.current != r.initial) return true;
  if (!SameNoCase(mCurrentName, mInitialName)) return true;
  if (mLanguage != mInitialLanguage) return true;
  // The tolerance keeps tiny rounding differences in a slider's value from counting as a change.
  for (int s = 0; s < kSliderCount; ++s)
    if (std::fabs(SliderValue(s) - mSliders[s].initial) > 0.001f) return true;
  return false;
}

void CVi3OptionsMenu::Update() {
  UITransitionDialog::Update();
  // Checked on each update, so the OK button follows the settings, including a return to the
  // initial ones.
  SetButtonEnabled(mOk, IsChanged());
}

void CVi3OptionsMenu::CloseWindow() {
  // Closing the window acts like Cancel: slider changes that are already in effect are taken back
  // first.
  Revert();
  Close();
}

void CVi3OptionsMenu::ApplyVolume(int slider, float value) {
  switch (slider) {
    case kMusic:
      cvar::a_musicvolume().SetFloat(value);
      // The main menu's theme is told to take up the new volume, if the main menu exists.
      if (gMainMenu != nullptr) gMainMenu->RefreshThemeVolume();
      break;
    case kEffects:
      cvar::a_3dvolume().SetFloat(value);
      // The 2D volume is kept at half the slider: 0.8 gives 0.8 for 3D and 0.4 for 2D.
      cvar::a_2dvolume().SetFloat(value * 0.5f);
      break;
    case kVideos:
      cvar::a_videovolume().SetFloat(value);
      break;
    case kBrightness:
      cvar::z4_gamma().SetFloat(value + 0.5f);
      break;
    default:
      break;
  }
}

// Only sliders write to the variables before OK, so the options, the name and the language need no
// undoing.
void CVi3OptionsMenu::Revert() {
  for (int s = 0; s < kSliderCount; ++s) ApplyVolume(s, mSliders[s].initial);
}

void CVi3OptionsMenu::Apply() {
  // The input devices are given up for the whole of Apply, including the screen mode change, and
  // taken back as the last step.
  if (InputManager* input = InputManager::GetExisting()) input->UnacquireDevices();
  auto changed = [this](int option) { return mOptions[option].current != mOptions[option].initial; };
  if (changed(kCampaign)) cvar::z4_difficulty().SetInt(mOptions[kCampaign].current);
  if (changed(kTooltips)) cvar::ui_tooltips().SetBool(mOptions[kTooltips].current != 0);
  if (changed(kHighlightNewVehicles))
    cvar::z4_highlightnewvehicles().SetBool(mOptions[kHighlightNewVehicles].current != 0);
  // Writing only on a change preserves a configured speed that is not one of the three steps.
  if (changed(kScrollspeed)) {
    const float speeds[3] = {0.5f, 1.0f, 2.0f};
    cvar::z4_scrollspeed().SetFloat(speeds[mOptions[kScrollspeed].current]);
  }
  if (changed(kTutorial)) cvar::z4_tutorialenabled().SetBool(mOptions[kTutorial].current != 0);
  for (int s : {kMusic, kEffects, kVideos})
    if (std::fabs(SliderValue(s) - mSliders[s].initial) > 0.001f) ApplyVolume(s, SliderValue(s));
  if (changed(kGfxDetails)) {
    // Must be set before the call below, which reads the detail level from the variable and not
    // from mOptions.
    cvar::z4_detaillevel().SetInt(mOptions[kGfxDetails].current);
    ApplyDetailSettings();
  }
  if (changed(kScreenResolution)) {
    cvar::r_xres().SetInt(mSizes[mOptions[kScreenResolution].current].width);
    cvar::r_yres().SetInt(mSizes[mOptions[kScreenResolution].current].height);
  }
  if (std::fabs(SliderValue(kBrightness) - mSliders[kBrightness].initial) > 0.001f)
    ApplyVolume(kBrightness, SliderValue(kBrightness));
  if (changed(kColorDepth)) {
    cvar::r_colorbits().SetInt(mOptions[kColorDepth].current);
    // The texture depth follows the screen's colour depth.
    cvar::r_tex_bits().SetInt(mOptions[kColorDepth].current);
  }
  if (changed(kParticleDetails)) {
    cvar::z4_particledetail().SetInt(mOptions[kParticleDetails].current);
    ApplyDetailSettings();
  }
  if (!SameNoCase(mCurrentName, mInitialName)) cvar::z4_playername().SetWString(mCurrentName.Text());
  if (mLanguage != mInitialLanguage) {
    // The texts, layouts and files of the running program stay in their language until the next start.
    const BLWString chosen = GetLanguageChoice();
    const bool same = SameNoCase(chosen, BLWString(cvar::s_language().GetWString()));
    // Choosing the running language clears the waiting one. With "de" running, choosing "en"
    // stores "en"; choosing "de" later stores an empty string, and NextLanguage falls back to
    // "de".
    cvar::s_nextlanguage().SetWString(same ? u"" : chosen.Text());
  }
  // Runs even when the detail level is unchanged, because the two shadow options are written
  // nowhere else.
  ApplyDetailSettings();
  // Comes after the variables are written, and one call covers several changes at once.
  if (changed(kScreenResolution) || changed(kColorDepth) || changed(kFloorShadows) || changed(kObjectShadows) ||
      changed(kGfxDetails))
    if (VulpineWrapper* wrapper = VulpineWrapper::GetExisting()) wrapper->ChangeScreenMode();
  // Saved after the last variable is written, so the stored configuration holds the whole set of
  // choices.
  if (ConfigVarManager* config = ConfigVarManager::GetInstance()) config->Save();
  if (InputManager* input = InputManager::GetExisting()) input->AcquireDevices();
}

void CVi3OptionsMenu::ApplyDetailSettings() {
  const int d = cvar::z4_detaillevel().GetInt();
  const bool objectShadows = mOptions[kObjectShadows].current != 0;
  const bool floorShadows = mOptions[kFloorShadows].current != 0;
  // Real and fake shadows exclude each other. With floor shadows off, the fake ones appear from
  // detail level 1 upwards, and level 0 has neither.
  if (floorShadows) {
    cvar::z4_shadow().SetBool(true);
    cvar::z4_fakeshadow().SetBool(false);
  } else {
    cvar::z4_shadow().SetBool(false);
    cvar::z4_fakeshadow().SetBool(d > 0);
  }
  if (gScene != nullptr && gScene->GetLighting() != nullptr) {
    Bloom& bloom = gScene->GetLighting()->GetBloom();
    // Bloom needs the highest detail level as well as the feature. There may be no scene, and then
    // this step is skipped.
    const bool on = d > 1 && GfxFeatureFlags::Exists("Bloom") && GfxFeatureFlags::Get("Bloom");
    bloom.SetEnabled(on);
    if (on) bloom.Reinitialize();
  }
  // Set before the shaders are freed, so that the ones chosen afterwards follow the new tags.
  cvar::r_shader_exclusion().SetString(DetailTags(objectShadows, floorShadows, d).Text());
  if (ShaderSelection* shaders = ShaderSelection::GetExisting()) shaders->FreeAll();
  // Emptying the cache took every entity's effect: the objects choose theirs again.
  if (gScene != nullptr) gScene->RefreshObjectLighting();
}

bool CVi3OptionsMenu::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  switch (event.GetType()) {
    case UIE_RELEASED:
      // Controls missing from the layout are null, so a null sender would match one of them in the
      // comparisons below.
      if (sender == nullptr) break;
      if (sender == mCancel) {
        Revert();
        Close();
        return true;
      }
      if (sender == mOk) {
        Apply();
        Close();
        return true;
      }
      for (int o = 0; o < kOptionCount; ++o) {
        if (sender == mOptions[o].left || sender == mOptions[o].right) {
          // Reaching this point means left or right matched, so the one comparison gives the
          // direction.
          Step(o, sender == mOptions[o].right);
          return true;
        }
      }
      if ((sender == mLanguageLeft || sender == mLanguageRight) && !mLanguages.empty()) {
        const int count = static_cast<int>(mLanguages.size());
        // Adding count - 1 steps back and wraps: with four languages, left from 0 gives 3. The
        // test for an empty list above prevents a modulo by zero.
        mLanguage = (mLanguage + (sender == mLanguageRight ? 1 : count - 1)) % count;
        ShowLanguage();
        return true;
      }
      for (int t = 0; t < kTabCount; ++t) {
        if (sender == mTabButtons[t]) {
          SelectTab(t);
          return true;
        }
      }
      break;
    case UIE_TEXTCHANGED:
      if (sender != nullptr && sender == mServerName) {
        // The name is only noted here; Apply writes it to the configuration.
        mCurrentName = mServerName->GetText();
        return true;
      }
      break;
    case UIE_VALUECHANGED:
      if (sender == nullptr) break;
      // Music, effects and brightness take effect while being dragged. The video volume has no
      // branch here and is written by Apply.
      if (sender == mSliders[kMusic].slider) {
        ApplyVolume(kMusic, SliderValue(kMusic));
        return true;
      }
      if (sender == mSliders[kEffects].slider) {
        ApplyVolume(kEffects, SliderValue(kEffects));
        ASample* sample = mTestSound.GetSample();
        // The test sound gives an example of the new effects volume. It starts only if it is not
        // already playing, so dragging does not restart it over and over, and only while the sound
        // page is awake.
        if (sample != nullptr && !sample->IsPlaying() && mTabBoxes[kSoundTab] != nullptr &&
            !mTabBoxes[kSoundTab]->IsSleeping()) {
          sample->Play(false);
          ++mTestSoundPlays;
          const AHelper* player = AHelper::GetExisting();
          // Without an audio helper the sample plays at full volume, 1.0 before the conversion to
          // decibels.
          sample->SetVolume(AHelper::VolumeToDB(player != nullptr ? player->Get2DVolume() : 1.0f));
        }
        return true;
      }
      if (sender == mSliders[kBrightness].slider) {
        ApplyVolume(kBrightness, SliderValue(kBrightness));
        return true;
      }
      break;
    default:
      break;
  }
  // Events that no branch above has handled go on to the base dialog.
  return UITransitionDialog::OnEvent(event);
}
