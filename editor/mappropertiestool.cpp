/*
 * Routes the events of the dialog and the 3D view into edits of the scene, the config variables
 * and two working polygons. Enter captures the weather, shadow and bloom values and copies the
 * bounds; OnEvent then sends view events to OnViewEvent, step buttons to OnStep, other clicks to
 * OnClick and selections to OnChange. Step changes go straight to their targets, while the
 * polygons wait for "Ok". The StepKind numbers tie kSteppers, GetValue, SetValue and the captured
 * arrays together, so their order matters. The polygon editor holds raw pointers to the two
 * working polygons, which must be cleared before this tool dies.
 */
#include "editor/mappropertiestool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/picking.h"
#include "app/vcamera.h"
#include "app/registrations/renderregistrations.h"
#include "app/registrations/worldregistrations.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "editor/editor.h"
#include "editor/scoringdialog.h"
#include "editor/tools/toolhelpers.h"
#include "gfx/bloom.h"
#include "tools/xcheckbox.h"
#include "tools/xdesktop.h"
#include "tools/xdroplist.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "world/cameraflight.h"
#include "world/escene.h"
#include "world/namedtexture.h"
#include "world/precipitation.h"

using namespace toolhelpers;

// The rows of kSteppers are plain value lists in this field order, so a field moved or inserted
// here changes what each row means.
struct MapPropertiesTool::Stepper {
  const char* minus;
  const char* plus;
  const char* box;
  // A StepKind; it is the index into mStepMinus, mStepPlus and mStepBox, so it has to stay below
  // kStepKinds.
  int kind;
  // The amount for one click (XEV_CLICK); the next field is the amount for XEV_VALUE_CHANGED,
  // which OnEvent treats as the button's repeat.
  float click;
  float repeat;
  // The range OnStep clamps to, in the units of GetValue: percent for the shadows, 0 .. 255 for
  // the fog colours.
  float low;
  float high;
  // Has to end in its conversion letter, because Format looks at the last character to choose
  // between an int and a double argument.
  const char* format;
};

namespace {

using MapProps = MapPropertiesTool;

// One row for each StepKind. The rows are found by their kind and not by their position, but a row
// too few would leave a zeroed entry with null control names that the constructor would still look
// up.
constexpr MapProps::Stepper kSteppers[MapProps::kStepKinds] = {
    {"FM", "FP", "Fog", MapProps::kFog, 0.02f, 0.02f, 0.0f, 1.0f, "%.02g"},
    {"SM", "SP", "Storm", MapProps::kStorm, 0.02f, 0.02f, 0.0f, 1.0f, "%.02g"},
    {"SSM", "SSP", "StormSpeed", MapProps::kStormSpeed, 0.02f, 0.02f, 0.0f, 1.0f, "%.02g"},
    {"RM", "RP", "Rain", MapProps::kRain, 0.02f, 0.02f, 0.0f, 1.0f, "%.02g"},
    {"SNM", "SNP", "Snow", MapProps::kSnow, 0.02f, 0.02f, 0.0f, 1.0f, "%.02g"},
    {"FLM", "FLP", "Flash", MapProps::kFlash, 0.02f, 0.02f, 0.0f, 1.0f, "%.02g"},
    {"FRM", "FRP", "FogRed", MapProps::kFogRed, 5.0f, 5.0f, 0.0f, 255.0f, "%i"},
    {"FGM", "FGP", "FogGreen", MapProps::kFogGreen, 5.0f, 5.0f, 0.0f, 255.0f, "%i"},
    {"FBM", "FBP", "FogBlue", MapProps::kFogBlue, 5.0f, 5.0f, 0.0f, 255.0f, "%i"},
    {"ShadowOM", "ShadowOP", "ShadowObj", MapProps::kShadowObject, 1.0f, 5.0f, 0.0f, 100.0f, "%i"},
    {"ShadowTM", "ShadowTP", "ShadowTerrain", MapProps::kShadowTerrain, 1.0f, 5.0f, 0.0f, 100.0f, "%i"},
    {"BloomPM", "BloomPP", "BloomPasses", MapProps::kBloomPasses, 1.0f, 1.0f, 1.0f, 8.0f, "%i"},
    {"BloomBM", "BloomBP", "BloomBias", MapProps::kBloomBias, 0.01f, 0.1f, -1.0f, 1.0f, "%.2f"},
    {"BloomEM", "BloomEP", "BloomExp", MapProps::kBloomExponent, 0.1f, 1.0f, 0.0f, 16.0f, "%.1f"},
    {"BloomSM", "BloomSP", "BloomScale", MapProps::kBloomScale, 0.05f, 0.5f, 0.0f, 16.0f, "%.2f"},
    {"BloomOM", "BloomOP", "BloomOffset", MapProps::kBloomOffset, 0.1f, 0.2f, 0.0f, 4.0f, "%.1f"},
    {"CurrentMinM", "CurrentMinP", "CurrentMin", MapProps::kCurrentMin, 0.1f, 0.1f, 0.1f, 1.0f, "%.1f"},
    {"CurrentMaxM", "CurrentMaxP", "CurrentMax", MapProps::kCurrentMax, 0.1f, 0.1f, 1.0f, 5.0f, "%.1f"},
};

// The scene's weather kind of a step kind.
constexpr int kWeatherOf[] = {EScene::kFog, EScene::kStorm, -1, EScene::kRain, EScene::kSnow, EScene::kFlash};


// Relies on the five bloom kinds standing together in StepKind, with kBloomPasses first and
// kBloomOffset last.
bool IsBloom(int kind) { return kind >= MapProps::kBloomPasses && kind <= MapProps::kBloomOffset; }

// The default case answers for kBloomOffset and also for each kind that is no bloom kind, so
// callers test with IsBloom first.
ConfigVar& BloomVariable(int kind) {
  switch (kind) {
    case MapProps::kBloomPasses: return cvar::fx_bloomPasses();
    case MapProps::kBloomBias: return cvar::fx_bloomBias();
    case MapProps::kBloomExponent: return cvar::fx_bloomExp();
    case MapProps::kBloomScale: return cvar::fx_bloomScale();
    default: return cvar::fx_bloomOffset();
  }
}

// Anything but kShadowObject yields the terrain variable; callers have already narrowed the kind
// to the two shadows.
ConfigVar& ShadowVariable(int kind) {
  return kind == MapProps::kShadowObject ? cvar::z4_shadow_object() : cvar::z4_shadow_terrain();
}

// The strengths 0 .. 255 as percent and back, both truncated (in whole numbers, so that 100 % is 255).
int ShadowPercent(const ConfigVar& var) { return std::atoi(var.GetString()) * 100 / 255; }
// The round trip can lose one percent: 50 becomes 127, and ShadowPercent turns 127 into 49. OnStep
// has to allow for this when it steps by 1.
int ShadowStrength(int percent) { return percent * 255 / 100; }

// Text after the number is ignored and text without a leading number counts as 0: "12abc" gives
// 12, "abc" gives 0.
int LeadingInt(const BLString& text) { return int(std::strtol(text.Text(), nullptr, 10)); }

// Shows a value in a box and skips a control the layout lacks. The argument type has to match the
// conversion in the format: "%i" takes an int, so 3.9 shows as 3, and the other formats take a
// double.
void Format(XControl* box, const char* format, float value) {
  if (box == nullptr) return;
  if (format[std::char_traits<char>::length(format) - 1] == 'i')
    box->SetCaption(BLString::Printf(format, int(value)).Text());
  else
    box->SetCaption(BLString::Printf(format, double(value)).Text());
}

VCamera* SceneCamera() { return gScene != nullptr ? gScene->GetCamera() : nullptr; }

// The camera location of a list entry's data while the scene still holds it, else null.
CameraFlight* HeldLocation(intptr_t data) {
  // The stored number is compared with the scene's pointers and is not dereferenced, so an entry
  // whose location has left the scene yields null instead of a dangling pointer.
  if (gScene == nullptr) return nullptr;
  for (auto* n = gScene->mCameraLocations.First(); n != nullptr; n = gScene->mCameraLocations.Next(n))
    if (reinterpret_cast<intptr_t>(n->value) == data) return n->value;
  return nullptr;
}

bool ScreenCentreFloor(VisVector_cl& point) {
  // Gives the point a defined start before the pick; OnViewEvent uses the point without looking at
  // the returned result.
  point.Set(0.0f, 0.0f, 0.0f);
  return PickFloorPoint(float(XGUI::GetScreenWidth()) * 0.5f, float(XGUI::GetScreenHeight()) * 0.5f, point);
}

}  // namespace

MapPropertiesTool::MapPropertiesTool() : EditorTool("mapprops.xml", "Map properties", Editor::kModeMapProperties, 19) {
  // The sub-dialogs.
  mEntryExit = std::make_unique<EntryExitEditor>(this);
  // The sub-dialogs are made before the test for mDialog, because OnClick uses mEntryExit and
  // mWaypoints without a null check. Both get this tool as their parent.
  mWaypoints = std::make_unique<MapWaypointEditor>(this);
  mVoice = std::make_unique<VoiceEditor>();
  if (mDialog == nullptr) return;
  if (XControl* name = Control("Mapname")) name->Activate(false);
  // A control that is missing or of another type leaves the pointer null, which is why the later
  // uses of these members test it.
  mAutoInner = dynamic_cast<XCheckBox*>(Control("AutoGenerateInnerBounds"));
  // The inner bounds start out following the outer ones; OnChange clears this check once the inner
  // polygon is edited by hand.
  if (mAutoInner != nullptr) mAutoInner->SetChecked(true);
  mBloomActive = dynamic_cast<XCheckBox*>(Control("BloomActive"));
  mGradients = dynamic_cast<XDropList*>(Control("ShaderTex"));
  mLocations = dynamic_cast<XListBox*>(Control("CamLocations"));
  mLocationName = FreeEditBox(mDialog, "EditCamLocation");
  for (const char* box : {"MapTimeHour", "MapTimeMinute", "MapTimeSecond"}) FreeEditBox(mDialog, box);
  // The step controls are looked up once here, so that OnEvent can match a sender by comparing
  // pointers instead of searching by name for each event.
  for (const Stepper& s : kSteppers) {
    mStepMinus[s.kind] = Control(s.minus);
    mStepPlus[s.kind] = Control(s.plus);
    mStepBox[s.kind] = Control(s.box);
  }
  FreeEditBox(mDialog, "ShadowObj");
  FreeEditBox(mDialog, "ShadowTerrain");
  FillGradientList();
}

// The polygon editor outlives this tool's members as far as its pointers go: it may still refer to
// mOuter, mInner or this tool as listener. Each pointer is cleared only if it is ours, so another
// tool's polygon stays in place.
MapPropertiesTool::~MapPropertiesTool() {
  if (PolygonEditor* outliner = Outliner(); outliner != nullptr) {
    if (outliner->GetPolygon() == &mOuter || outliner->GetPolygon() == &mInner) outliner->SetPolygon(nullptr);
    if (outliner->referencePolygon == &mOuter || outliner->referencePolygon == &mInner)
      outliner->referencePolygon = nullptr;
    if (outliner->listener == this) outliner->listener = nullptr;
  }
}

XControl* MapPropertiesTool::Control(const char* name) const {
  return mDialog != nullptr ? mDialog->GetControl(name) : nullptr;
}

void MapPropertiesTool::FillGradientList() {
  FillWithFileNames(mGradients, u"mod:/textures/timegradients/*");
}

bool MapPropertiesTool::IsVoiceEditorShown() const { return mVoice != nullptr && mVoice->IsShown(); }

void MapPropertiesTool::GetTimeToApply(int out[3]) const {
  for (int i = 0; i < 3; ++i) out[i] = mTime[i];
}

// Out of range parts are clamped one by one and do not carry over: 25:70:10 becomes 23:59:10.
// Neither the scene nor the boxes change here; Enter shows the time and ApplyTime sets it.
void MapPropertiesTool::SetTimeToApply(int hours, int minutes, int seconds) {
  mTime[0] = std::clamp(hours, 0, 23);
  mTime[1] = std::clamp(minutes, 0, 59);
  mTime[2] = std::clamp(seconds, 0, 59);
}

void MapPropertiesTool::ShowCameraStart() {
  if (gScene == nullptr) return;
  const VisVector_cl& p = gScene->mCameraStartPosition;
  const VisVector_cl& o = gScene->mCameraStartOrientation;
  const char* names[6] = {"CamStartPosX", "CamStartPosY", "CamStartPosZ", "CamStartYaw", "CamStartPitch", "CamStartRoll"};
  const float values[6] = {p.x, p.y, p.z, o.x, o.y, o.z};
  // The boxes show whole numbers only. The scene keeps the full values, and "GotoCamStart" reads
  // those and not the boxes.
  for (int i = 0; i < 6; ++i) ShowNumber(Control(names[i]), "%.0f", values[i]);
}

// Reads the live value behind a step kind, in the units its box shows. The ranges are tested in
// the order of StepKind, and what is left at the end can only be one of the two current factors.
float MapPropertiesTool::GetValue(int kind) const {
  if (kind >= kFog && kind <= kFlash) {
    if (gScene == nullptr) return 0.0f;
    // Has to come before the table lookup, since kWeatherOf holds -1 for the storm speed. Without
    // a storm object the speed reads as 0.
    if (kind == kStormSpeed) return gScene->mStorm != nullptr ? gScene->mStorm->GetSpeed() : 0.0f;
    return gScene->GetWeatherIntensity(kWeatherOf[kind]);
  }
  if (kind >= kFogRed && kind <= kFogBlue)
    return gScene != nullptr && gScene->mFog != nullptr ? float(gScene->mFog->GetColorChannel(kind - kFogRed)) : 0.0f;
  if (kind == kShadowObject || kind == kShadowTerrain) return float(ShadowPercent(ShadowVariable(kind)));
  if (kind == kBloomPasses) return float(cvar::fx_bloomPasses().GetInt());
  if (IsBloom(kind)) return BloomVariable(kind).GetFloat();
  // 1.0 lies within the range of both current factors, as the top of kCurrentMin and the bottom of
  // kCurrentMax.
  if (gScene == nullptr) return 1.0f;
  return kind == kCurrentMin ? gScene->mCurrentAgainstFactor : gScene->mCurrentAlongFactor;
}

// The counterpart of GetValue, used by OnStep and Restore. It does not clamp, so the caller has to
// pass a value within the range of the kind. Where the scene, fog or storm object is absent the
// value is dropped.
void MapPropertiesTool::SetValue(int kind, float value) {
  if (kind >= kFog && kind <= kFlash) {
    if (gScene == nullptr) return;
    if (kind == kStormSpeed) {
      if (gScene->mStorm != nullptr) gScene->mStorm->SetSpeed(value);
    } else {
      gScene->SetWeatherIntensity(kWeatherOf[kind], value);
    }
  } else if (kind >= kFogRed && kind <= kFogBlue) {
    // The cast to a byte needs 0 .. 255, which the limits in kSteppers and the captured channel
    // values provide.
    if (gScene != nullptr && gScene->mFog != nullptr) gScene->mFog->SetColorChannel(kind - kFogRed, uint8_t(value));
  } else if (kind == kShadowObject || kind == kShadowTerrain) {
    // The variable stores a strength and not the percent: 100 is written as "255" and 50 as "127".
    ShadowVariable(kind).SetString(BLString::Printf("%d", ShadowStrength(int(value))).Text());
  } else if (kind == kBloomPasses) {
    cvar::fx_bloomPasses().SetInt(int(value));
  } else if (IsBloom(kind)) {
    BloomVariable(kind).SetFloat(value);
  } else if (gScene != nullptr) {
    (kind == kCurrentMin ? gScene->mCurrentAgainstFactor : gScene->mCurrentAlongFactor) = value;
  }
}

// Takes the current value, moves it one step, clamps it, stores it and shows it. The box gets the
// computed value rather than one read back, so a shadow box shows 50 although its variable now
// reads as 49.
bool MapPropertiesTool::OnStep(const Stepper& s, bool plus, bool repeat) {
  const float step = repeat ? s.repeat : s.click;
  float value;
  if (IsBloom(s.kind)) {
    // A step past the end lands on the limit: a bias of 0.95 with a repeat step of 0.1 becomes
    // 1.0.
    value = std::clamp(GetValue(s.kind) + (plus ? step : -step), s.low, s.high);
  } else if (s.kind >= kFogRed && s.kind <= kFogBlue) {
    value = std::clamp(GetValue(s.kind) + (plus ? step : -step), s.low, s.high);
  } else {
    // Shadows: a click reads the typed percent, a repeat the variable.
    value = (s.kind == kShadowObject || s.kind == kShadowTerrain) && !repeat && mStepBox[s.kind] != nullptr
                ? float(LeadingInt(mStepBox[s.kind]->GetCaption()))
                : GetValue(s.kind);
    // The typed percent matters for single steps. From 50 the variable reads 49, so adding 1 to it
    // would give 50 again and the value would stick; the box gives 51. A typed 250 is not raised
    // further and the clamp below brings it to 100.
    if (!plus && value > s.low) value -= step;
    if (plus && value < s.high) value += step;
    value = std::clamp(value, s.low, s.high);
  }
  SetValue(s.kind, value);
  Format(mStepBox[s.kind], s.format, value);
  // The bloom steps leave the button's repeat at its first interval and click on the release.
  return !IsBloom(s.kind);
}

// Does two jobs at once: it shows the live values and records them in mCaptured for Restore.
// Calling it in the middle of an edit would therefore make the edited values the ones "Cancel"
// returns to.
void MapPropertiesTool::FillWeather() {
  for (int kind = kFog; kind <= kFlash; ++kind) {
    // The weather kinds are the first six StepKind values, which is what lets them index the six
    // captured strengths directly.
    mCaptured.weather[kind] = GetValue(kind);
    Format(mStepBox[kind], "%.02f", mCaptured.weather[kind]);
  }
  for (int c = 0; c < 3; ++c) {
    mCaptured.fog[c] = int(GetValue(kFogRed + c));
    Format(mStepBox[kFogRed + c], "%i", float(mCaptured.fog[c]));
  }
  for (int kind : {kShadowObject, kShadowTerrain}) {
    // Kept as the variable's own text, because a trip through percent would alter it: 128 shows as
    // 50, and 50 would be written back as 127.
    mCaptured.shadows[kind - kShadowObject] = ShadowVariable(kind).GetText();
    Format(mStepBox[kind], "%i", GetValue(kind));
  }
  const Bloom* bloom = gBloom;
  // A live bloom object is the source for all the bloom settings; the variables stand in when
  // there is none.
  mCaptured.bloomOn = bloom != nullptr ? bloom->IsEnabled() : cvar::z4_bloom().GetBool();
  mCaptured.passes = bloom != nullptr ? bloom->GetPasses() : cvar::fx_bloomPasses().GetInt();
  mCaptured.bias = bloom != nullptr ? bloom->GetBias() : cvar::fx_bloomBias().GetFloat();
  mCaptured.exponent = bloom != nullptr ? bloom->GetExponent() : cvar::fx_bloomExp().GetFloat();
  mCaptured.scale = bloom != nullptr ? bloom->GetScale() : cvar::fx_bloomScale().GetFloat();
  mCaptured.offset = bloom != nullptr ? bloom->GetOffset() : cvar::fx_bloomOffset().GetFloat();
  Format(mStepBox[kBloomPasses], "%i", float(mCaptured.passes));
  Format(mStepBox[kBloomBias], "%.2f", mCaptured.bias);
  Format(mStepBox[kBloomExponent], "%.2f", mCaptured.exponent);
  Format(mStepBox[kBloomScale], "%.2f", mCaptured.scale);
  Format(mStepBox[kBloomOffset], "%.1f", mCaptured.offset);
  if (mBloomActive != nullptr) mBloomActive->SetChecked(mCaptured.bloomOn);
  Format(mStepBox[kCurrentMin], "%.1f", GetValue(kCurrentMin));
  Format(mStepBox[kCurrentMax], "%.1f", GetValue(kCurrentMax));
}

// Each entry carries its location's address as item data. HeldLocation checks that address against
// the scene before it is used for a jump or a removal.
void MapPropertiesTool::FillLocations() {
  if (mLocations == nullptr) return;
  mLocations->Clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mCameraLocations.First(); n != nullptr; n = gScene->mCameraLocations.Next(n))
    mLocations->AddItem(n->value->mName.Text(), reinterpret_cast<intptr_t>(n->value));
}

void MapPropertiesTool::Enter() {
  Show(true);
  // ToggleBounds decides by whether the polygon editor is shown, so it is hidden here to make the
  // first click open it.
  if (PolygonEditor* outliner = Outliner(); outliner != nullptr && outliner->IsShown()) outliner->Show(false);
  if (gScene != nullptr) {
    // From here on the dialog edits copies. Inner bounds with fewer than three vertices enclose no
    // area, so the working inner polygon then starts as a copy of the outer one.
    mOuter.Copy(gScene->mMapOuterBoundaries);
    mInner.Copy(gScene->mMapInnerBoundaries.GetVertexCount() >= 3 ? gScene->mMapInnerBoundaries
                                                                   : gScene->mMapOuterBoundaries);
  }
  // Runs on each entry, so "Cancel" goes back to the state at the latest entry.
  FillWeather();
  const char* timeBoxes[3] = {"MapTimeHour", "MapTimeMinute", "MapTimeSecond"};
  for (int i = 0; i < 3; ++i) Format(Control(timeBoxes[i]), "%i", float(mTime[i]));
  ShowCameraStart();
  if (mGradients != nullptr) {
    // The selection is cleared first, so that a gradient without a matching file leaves nothing
    // selected. "Ok" then sees a negative selection and keeps the scene's gradient.
    mGradients->Select(-1);
    const char* current = gScene != nullptr && gScene->mTimeGradient != nullptr ? gScene->mTimeGradient->GetName().Text() : "";
    for (int i = 0; i < mGradients->GetCount(); ++i)
      if (SameNoCase(mGradients->GetItemTextByIndex(i), current)) {
        mGradients->SelectByIndex(i);
        break;
      }
  }
  FillLocations();
}

// Takes the working polygon out of the polygon editor's reference before releasing it, then closes
// the voice and waypoint dialogs. The entries and exits dialog is closed by "Ok" and "Cancel"
// instead.
void MapPropertiesTool::Leave() {
  Show(false);
  if (PolygonEditor* outliner = Outliner()) {
    if (outliner->referencePolygon == &mOuter || outliner->referencePolygon == &mInner)
      outliner->referencePolygon = nullptr;
    ReleaseOutliner();
  }
  if (mVoice != nullptr) mVoice->Close();
  if (mWaypoints != nullptr && mWaypoints->IsShown()) mWaypoints->Close();
}

// Replaces the whole inner polygon with the outer one offset by editor_innerborderdist, so points
// set by hand are lost. The undo flag is off only while Offset writes, and afterwards follows the
// outer polygon's flag.
void MapPropertiesTool::RegenerateInner() {
  mInner.mUndoable = false;
  mOuter.Offset(cvar::editor_innerborderdist().GetFloat(), mInner);
  mInner.mUndoable = mOuter.mUndoable;
}

// Opens the polygon editor on the chosen bounds if it is hidden, and closes it if it is shown,
// whichever button was pressed. Going from outer to inner therefore takes two clicks.
void MapPropertiesTool::ToggleBounds(bool outer) {
  PolygonEditor* outliner = Outliner();
  if (outliner == nullptr) return;
  if (!outliner->IsShown()) {
    Polygon& edited = outer ? mOuter : mInner;
    Polygon& other = outer ? mInner : mOuter;
    outliner->SetPolygon(&edited);
    outliner->listener = this;
    outliner->Show(true);
    // The polygon not being edited is drawn grey as a reference; closing sets both back to white.
    other.SetColor(100, 100, 100);
    outliner->referencePolygon = &other;
    return;
  }
  // Both are reset, since the button that closes the editor need not be the one that opened it.
  for (Polygon* polygon : {&mOuter, &mInner}) {
    polygon->SetColor(255, 255, 255);
    polygon->ClearSelection();
  }
  outliner->referencePolygon = nullptr;
  ReleaseOutliner();
}

void MapPropertiesTool::ApplyTime() {
  if (gScene != nullptr) gScene->SetTime(mTime[0], mTime[1], mTime[2]);
}

// Writes the values captured by FillWeather back. The current, the camera start and the camera
// locations are not among them and keep their edits. The boxes are left as they are until Enter
// fills them again.
void MapPropertiesTool::Restore() {
  for (int kind = kFog; kind <= kFlash; ++kind) SetValue(kind, mCaptured.weather[kind]);
  // Follows the weather loop, so each colour channel is written after the fog's strength, and only
  // if the scene holds a fog object by then.
  for (int c = 0; c < 3; ++c) SetValue(kFogRed + c, float(mCaptured.fog[c]));
  if (Bloom* bloom = gBloom) {
    bloom->SetPasses(mCaptured.passes);
    bloom->SetOffset(mCaptured.offset);
    bloom->SetScale(mCaptured.scale);
    bloom->SetExponent(mCaptured.exponent);
    bloom->SetBias(mCaptured.bias);
    bloom->SetEnabled(mCaptured.bloomOn);
  }
  cvar::z4_shadow_object().SetString(mCaptured.shadows[0].Text());
  cvar::z4_shadow_terrain().SetString(mCaptured.shadows[1].Text());
}

// Stores the camera's present place under the first free name: with Unnamed0 and Unnamed1 taken it
// becomes Unnamed2, and a number freed by a removal is used again. The new entry is selected, so
// the name box renames it directly.
void MapPropertiesTool::CaptureLocation() {
  VCamera* camera = SceneCamera();
  if (gScene == nullptr) return;
  BLString name;
  for (int i = 0;; ++i) {
    name = BLString::Printf("Unnamed%i", i);
    if (gScene->FindCameraLocation(name) == nullptr) break;
  }
  CameraFlight* location = gScene->AddCameraLocation(name);
  if (location == nullptr) return;
  if (camera != nullptr) {
    location->mTargetPosition = camera->GetPosition();
    location->mTargetOrientation = camera->GetOrientation();
  }
  if (mLocations != nullptr) mLocations->Select(mLocations->AddItem(name.Text(), reinterpret_cast<intptr_t>(location)), 0);
  if (mLocationName != nullptr) mLocationName->SetCaption(name.Text());
}

void MapPropertiesTool::RemoveLocation() {
  if (mLocations == nullptr || gScene == nullptr) return;
  const int id = mLocations->GetSelected();
  if (id < 0) return;
  CameraFlight* location = HeldLocation(mLocations->GetItemData(id));
  // An entry whose location the scene no longer holds is left alone here; the next FillLocations
  // drops it.
  if (location == nullptr) return;
  // The list entry goes first, so no entry still carries the address once the scene has let go of
  // the location.
  mLocations->DeleteItem(id);
  if (mLocationName != nullptr) mLocationName->SetCaption("");
  gScene->RemoveCameraLocation(location);
}

// Handles the view in a fixed order: the voice grid's placing click first, then the polygon
// editor, then the right button for the current. True means the event is used up.
bool MapPropertiesTool::OnViewEvent(const XEvent& event) {
  VisVector_cl centre;
  ScreenCentreFloor(centre);
  // The current's arrow, every frame of this mode.
  if (gScene != nullptr) {
    const VisVector_cl d = gScene->mCurrentDirection;
    const VisVector_cl q = centre + d * 250.0f;
    // A quarter turn of the direction, for the arrow head. With d = (1, 0) and the centre at 0 the
    // tip is at (250, 0) and the head's ends are at (230, -20) and (230, 20).
    const VisVector_cl side(d.y, -d.x, 0.0f);
    DrawLine3D(centre, q, 255, 255, 255, 2.0f);
    DrawLine3D(q, q - d * 20.0f + side * 20.0f, 255, 255, 255, 2.0f);
    DrawLine3D(q, q - d * 20.0f - side * 20.0f, 255, 255, 255, 2.0f);
  }
  // While the voice editor's "SetPos" is down a click places the voice grid's origin.
  if (event.type == XEV_CLICK && mVoice != nullptr && mVoice->IsShown() && mVoice->IsPlacing()) {
    VisVector_cl floor;
    if (PickFloorPoint(event.GetFloat(), event.GetFloat2(), floor)) mVoice->PlaceAt(floor.x, floor.y, floor.z);
    // The click is used up even if it misses the floor, so that it does not reach the polygon
    // editor while a place is awaited.
    return true;
  }
  if (PolygonEditor* outliner = Outliner(); outliner != nullptr && outliner->IsShown() && outliner->OnEvent(event))
    return true;
  if (event.type == XEV_RIGHT_CLICK || event.type == XEV_DRAG_RIGHT) {
    VisVector_cl cursor(0.0f, 0.0f, 0.0f);
    PickFloorPoint(event.GetFloat(), event.GetFloat2(), cursor);
    // The current points from the screen's centre towards the cursor, flat on the ground: an
    // offset of (300, 400) becomes the direction (0.6, 0.8, 0).
    VisVector_cl direction(cursor.x - centre.x, cursor.y - centre.y, 0.0f);
    // A point on the centre gives no direction: the current keeps its own.
    if (gScene != nullptr && direction.GetLength() > 1e-3f) gScene->mCurrentDirection = direction.GetNormalized();
    return true;
  }
  return false;
}

// Buttons return true as handled, while the two check boxes return false after their effect so the
// click is still reported as open to others.
bool MapPropertiesTool::OnClick(XControl* sender) {
  if (sender == Control("OuterBounds") || sender == Control("InnerBounds")) {
    ToggleBounds(sender == Control("OuterBounds"));
    return true;
  }
  if (sender == Control("EntryExit")) {
    if (mEntryExit->IsShown()) mEntryExit->Close();
    else mEntryExit->Open();
  } else if (sender == Control("MapWaypoints")) {
    if (mWaypoints->IsShown()) mWaypoints->Close();
    else mWaypoints->Open();
  }
  else if (sender == Control("EditVoice")) {
    if (mVoice != nullptr && mVoice->IsShown()) mVoice->Close();
    else if (mVoice != nullptr) mVoice->Open();
  }
  else if (sender == Control("Scoring")) {
    if (ScoringDialog* scoring = gEditor != nullptr ? gEditor->GetScoringDialog() : nullptr) {
      if (scoring->IsShown()) scoring->Close();
      else scoring->Open();
    }
  } else if (sender != nullptr && sender == mAutoInner) {
    // Checking the box rebuilds the inner bounds at once; unchecking it leaves them as they are.
    if (mAutoInner->IsChecked()) RegenerateInner();
    return false;
  } else if (sender != nullptr && sender == mBloomActive) {
    cvar::z4_bloom().SetBool(mBloomActive->IsChecked());
    return false;
  } else if (sender == Control("CaptureCamStart")) {
    if (VCamera* camera = SceneCamera(); camera != nullptr && gScene != nullptr) {
      gScene->SetCameraStartPosition(camera->GetPosition());
      gScene->SetCameraStartOrientation(camera->GetOrientation());
    }
    ShowCameraStart();
  } else if (sender == Control("GotoCamStart")) {
    if (VCamera* camera = SceneCamera(); camera != nullptr && gScene != nullptr) {
      camera->SetPosition(gScene->mCameraStartPosition);
      camera->SetOrientation(gScene->mCameraStartOrientation);
    }
  } else if (sender == Control("CaptureCamLocation")) {
    CaptureLocation();
  } else if (sender == Control("RemoveCamLocation")) {
    RemoveLocation();
  } else if (sender == Control("GotoTime")) {
    ApplyTime();
  } else if (sender == Control("Ok")) {
    if (gScene != nullptr) {
      gScene->mMapOuterBoundaries.Copy(mOuter);
      gScene->mMapInnerBoundaries.Copy(mInner);
    }
    if (mEntryExit->IsShown()) mEntryExit->Close();
    if (mGradients != nullptr && mGradients->GetSelected() >= 0 && gScene != nullptr && gScene->mTimeGradient != nullptr)
      gScene->mTimeGradient->SetTexture(mGradients->GetItemText(mGradients->GetSelected()), kGradientFolder);
    // With the time lock flag set "Ok" leaves the scene's time alone, whereas "GotoTime" applies
    // it regardless of the flag.
    if (gEditor == nullptr || !gEditor->IsHidden(Editor::kTimeLockedFlag)) ApplyTime();
    if (gEditor != nullptr) gEditor->SetMode(Editor::kModeScene);
  } else if (sender == Control("Cancel")) {
    if (mEntryExit->IsShown()) mEntryExit->Close();
    // The working bounds need no undoing, since the next Enter copies them from the scene again.
    Restore();
    if (gEditor != nullptr) gEditor->SetMode(Editor::kModeScene);
  } else {
    return false;
  }
  return true;
}

bool MapPropertiesTool::OnChange(const XEvent& event) {
  XControl* sender = event.sender;
  if (sender != nullptr && sender == OutlinerWindow()) {
    PolygonEditor* outliner = Outliner();
    if (mAutoInner == nullptr || !mAutoInner->IsChecked() || outliner == nullptr) return true;
    // An outer edit carries over to the inner bounds. An inner edit turns the automatic off
    // instead, as the next outer edit would otherwise overwrite the hand-made points.
    if (outliner->GetPolygon() == &mOuter) RegenerateInner();
    else if (outliner->GetPolygon() == &mInner) mAutoInner->SetChecked(false);
    return true;
  }
  const char* timeBoxes[3] = {"MapTimeHour", "MapTimeMinute", "MapTimeSecond"};
  for (int i = 0; i < 3; ++i) {
    if (sender == nullptr || sender != Control(timeBoxes[i])) continue;
    const int typed = LeadingInt(sender->GetCaption());
    mTime[i] = std::clamp(typed, 0, i == 0 ? 23 : 59);
    // The caption is rewritten only if the clamp changed the number, so typing is not disturbed:
    // 75 minutes turn into 59, while a box without a number counts as 0 and keeps its text.
    if (mTime[i] != typed) Format(sender, "%i", float(mTime[i]));
    return true;
  }
  if (sender != nullptr && sender == mLocations) {
    const int id = mLocations->GetSelected();
    // No selection is an ordinary case, for instance after an entry has been removed.
    if (id < 0) return true;
    CameraFlight* location = HeldLocation(mLocations->GetItemData(id));
    if (VCamera* camera = SceneCamera(); camera != nullptr && location != nullptr) {
      camera->SetPosition(location->mTargetPosition);
      camera->SetOrientation(location->mTargetOrientation);
    }
    if (mLocationName != nullptr && location != nullptr) mLocationName->SetCaption(location->mName.Text());
    return true;
  }
  if (sender != nullptr && sender == mLocationName) {
    const int id = mLocations != nullptr ? mLocations->GetSelected() : -1;
    if (id < 0 || gScene == nullptr) {
      // Without a selected location there is nothing to rename, so the typed text is cleared.
      mLocationName->SetCaption("");
      return true;
    }
    // Filed under the new name at once; a name another location holds is not taken.
    auto* location = reinterpret_cast<CameraFlight*>(mLocations->GetItemData(id));
    if (gScene->RenameCameraLocation(location, mLocationName->GetCaption())) mLocations->SetItemText(id, location->mName.Text());
    return true;
  }
  return false;
}

bool MapPropertiesTool::OnEvent(const XEvent& event) {
  // View events arrive with the desktop as their sender and count only while this mode is active.
  if (event.sender != nullptr && event.sender == XGUI::GetDesktop()) {
    if (gEditor == nullptr || gEditor->GetMode() != Editor::kModeMapProperties) return false;
    return OnViewEvent(event);
  }
  // The step buttons are matched before OnClick. The test for a null sender is needed because a
  // button the layout lacks is stored as null and would match it.
  if (event.type == XEV_CLICK || event.type == XEV_VALUE_CHANGED)
    for (const Stepper& s : kSteppers)
      if (event.sender != nullptr && (event.sender == mStepMinus[s.kind] || event.sender == mStepPlus[s.kind]))
        return OnStep(s, event.sender == mStepPlus[s.kind], event.type == XEV_VALUE_CHANGED);
  if (event.type == XEV_CLICK) return OnClick(event.sender);
  if (event.type == XEV_SELECT) return OnChange(event);
  return EditorTool::OnEvent(event);
}
