#pragma once
// MapPropertiesTool: the editor's mode "&Map properties" ("mapprops.xml"). Its dialog holds the
// settings of the whole map: the outer and inner bounds (edited as working copies with the
// polygon editor), the weather, the two shadow strengths, the bloom, the time-of-day gradient and
// the time to apply, the camera start and the named camera locations, and the water current. Most
// values reach the scene or their variables at once; "Ok" writes the bounds, the gradient and the
// time, "Cancel" puts back the weather, shadows and bloom taken when the mode was entered. It
// opens the entries and exits, map waypoints, scoring and voice grid dialogs.
#include <memory>

#include "editor/editortool.h"
#include "editor/entryexiteditor.h"
#include "editor/mapwaypointeditor.h"
#include "editor/voiceeditor.h"
#include "engine/math/visvector.h"
#include "world/polygon.h"

class XCheckBox;
class XControl;
class XDropList;
class XListBox;

class MapPropertiesTool : public EditorTool {
 public:
  // What a stepper button pair changes.
  enum StepKind {
    kFog, kStorm, kStormSpeed, kRain, kSnow, kFlash,
    kFogRed, kFogGreen, kFogBlue,
    kShadowObject, kShadowTerrain,
    kBloomPasses, kBloomBias, kBloomExponent, kBloomScale, kBloomOffset,
    kCurrentMin, kCurrentMax,
    kStepKinds
  };
  static constexpr const char* kGradientFolder = "Textures/Timegradients/";
  // A pair of step buttons and the box that shows their value.
  struct Stepper;

  MapPropertiesTool();
  ~MapPropertiesTool() override;

  void Enter() override;
  void Leave() override;
  bool OnEvent(const XEvent& event) override;

  // The files of "mod:/textures/timegradients/*", sorted.
  void FillGradientList();
  void ShowCameraStart();
  bool IsVoiceEditorShown() const;
  // The time the map gets on "Ok" and "GotoTime", and that the map file stores in the editor.
  void GetTimeToApply(int out[3]) const;
  void SetTimeToApply(int hours, int minutes, int seconds);

  Polygon& GetWorkingOuter() { return mOuter; }
  Polygon& GetWorkingInner() { return mInner; }
  XControl* Control(const char* name) const;
  EntryExitEditor* GetEntryExitEditor() const { return mEntryExit.get(); }
  MapWaypointEditor* GetMapWaypointEditor() const { return mWaypoints.get(); }
  VoiceEditor* GetVoiceEditor() const { return mVoice.get(); }

 private:
  bool OnViewEvent(const XEvent& event);
  bool OnStep(const Stepper& stepper, bool plus, bool repeat);
  bool OnClick(XControl* sender);
  bool OnChange(const XEvent& event);
  void ToggleBounds(bool outer);
  void RegenerateInner();
  void FillWeather();
  void ShowStep(int kind);
  float GetValue(int kind) const;
  void SetValue(int kind, float value);
  void Restore();
  void ApplyTime();
  void CaptureLocation();
  void RemoveLocation();
  void FillLocations();

  Polygon mOuter;
  Polygon mInner;
  std::unique_ptr<EntryExitEditor> mEntryExit;
  std::unique_ptr<MapWaypointEditor> mWaypoints;
  std::unique_ptr<VoiceEditor> mVoice;
  XCheckBox* mAutoInner = nullptr;
  XCheckBox* mBloomActive = nullptr;
  XDropList* mGradients = nullptr;
  XListBox* mLocations = nullptr;
  XControl* mLocationName = nullptr;
  XControl* mStepMinus[kStepKinds] = {};
  XControl* mStepPlus[kStepKinds] = {};
  XControl* mStepBox[kStepKinds] = {};
  int mTime[3] = {12, 0, 0};

  // Taken by Enter for "Cancel".
  struct Captured {
    float weather[6] = {};
    int fog[3] = {};
    BLString shadows[2];
    bool bloomOn = false;
    int passes = 1;
    float bias = 0.0f, exponent = 0.0f, scale = 0.0f, offset = 0.0f;
  } mCaptured;
};
