// EScene: the world's per-frame work (weather, time of day, floor tiles,
// smooth object movement, view tests, debug lines), the clock step of the
// game and the traffic-light junctions.
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_set>
#include <vector>

#include "app/picking.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/worldregistrations.h"
#include "app/vcamera.h"
#include "audio/ambientsoundmanager.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"
#include "baselib/threads/timer.h"
#include "engine/core/visglobals.h"
#include "engine/core/vismessage.h"
#include "engine/input/visinput.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "engine/scene/visgame.h"
#include "gfx/scenelighting.h"
#include "platform/clock.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerole.h"
#include "world/detailpolygon.h"
#include "world/ebridgeinstallpoint.h"
#include "world/efireobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"
#include "world/floortextureset.h"
#include "world/mpupdatescenetimeevent.h"
#include "world/precipitation.h"
#include "world/prototype.h"
#include "world/scenelens.h"
#include "world/scenelink.h"
#include "world/voicegridoverlay.h"
#include "world/trafficjunction.h"
#include "world/waitingpoint.h"

namespace {

constexpr int kDay = 86400;
constexpr int kHalfDay = 43200;
// Windows key codes of the keypad keys and Shift.
constexpr int kKeypadPlus = 0x6B;
constexpr int kKeypadMinus = 0x6D;
constexpr int kShift = 0x10;

int64_t FrameNowMilliseconds() { return platform::ClockTicks() / (platform::ClockFrequency() / 1000); }

// The game modes in which the simulation runs.
bool SimulationRuns(int mode) {
  return mode == 0 || mode == 3 || mode == 6 || mode == 9 || mode == 10 || mode == 11 || mode == 12;
}

int ToSeconds(const int32_t t[3]) { return (t[0] * 60 + t[1]) * 60 + t[2]; }

void FromSeconds(int seconds, int32_t t[3]) {
  seconds %= kDay;
  if (seconds < 0) seconds += kDay;
  t[0] = seconds / 3600;
  t[1] = seconds / 60 % 60;
  t[2] = seconds % 60;
}

// "sethail": an integer, not 0 switches hail on.
bool SetHailCommand(const BLString& arguments) {
  if (gScene == nullptr || gScene->mRain == nullptr) return false;
  gScene->mRain->SetHail(BLLeadingInt(arguments.Text()) != 0);
  return true;
}

}  // namespace

void EScene::InstallFrameCommands() {
  if (CommandManager* commands = CommandManager::GetInstance()) commands->SetHandler("sethail", SetHailCommand);
}

// ---------------------------------------------------------------- the clock

int EScene::TimeDifference(const int32_t a[3], const int32_t b[3]) {
  int d = (a[0] - b[0]) * 3600 + (a[1] - b[1]) * 60 + (a[2] - b[2]);
  if (d < -kHalfDay) d += kDay;
  if (d > kHalfDay) d -= kDay;
  return d;
}

void EScene::AdvanceTime(float seconds) {
  const float x = static_cast<float>(mTimeSpeed) * seconds + mTimeFraction;
  mTimeFraction = x;
  // A step so long that it does not fit an int is taken modulo the day.
  const double whole = std::floor(static_cast<double>(x));
  if (!std::isfinite(whole)) {
    mTimeFraction = 0.0f;
    return;
  }
  long long n = static_cast<long long>(whole);
  if (n == 0) return;
  mTimeFraction -= static_cast<float>(whole);
  n %= kDay;
  if (n < 0) n += kDay;
  if (mTimeCatchingUp) {
    const int g = TimeDifference(mTime, mTargetTime);
    if (n < g) {
      FromSeconds(ToSeconds(mTargetTime) + static_cast<int>(n), mTargetTime);
      n = 0;
    } else {
      mTimeCatchingUp = false;
      n -= g;
    }
  }
  FromSeconds(ToSeconds(mTime) + static_cast<int>(n), mTime);
  UpdateLighting();
}

bool EScene::SetTime(int hours, int minutes, int seconds) {
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) {
    LogPrintf("?EScene::SetTime: %d:%d:%d is no time of day", hours, minutes, seconds);
    return false;
  }
  mTime[0] = hours;
  mTime[1] = minutes;
  mTime[2] = seconds;
  mTimeFraction = 0.0f;
  mTimeCatchingUp = false;
  UpdateLighting();
  return true;
}

bool EScene::SetHour(int hours) {
  if (hours < 0 || hours > 23) return false;
  return SetTime(hours, mTime[1], mTime[2]);
}

void EScene::SetTargetTime(int hours, int minutes, int seconds) {
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) {
    LogPrintf("?EScene::SetTargetTime: %d:%d:%d is no time of day", hours, minutes, seconds);
    return;
  }
  mTargetTime[0] = hours;
  mTargetTime[1] = minutes;
  mTargetTime[2] = seconds;
  mTimeCatchingUp = false;
  if (TimeDifference(mTime, mTargetTime) > 0) {
    // Ahead of the target: the clock waits until the target has caught up.
    mTimeCatchingUp = true;
    return;
  }
  mTime[0] = hours;
  mTime[1] = minutes;
  mTime[2] = seconds;
  mTimeFraction = 0.0f;
  UpdateLighting();
}

void EScene::UpdateLighting() {
  if (mLighting != nullptr) mLighting->SetClock(mTime[0], mTime[1], mTime[2]);
  // The editor's time fields follow the clock unless the time is locked.
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorSetMapTime != nullptr &&
      (link.editorDisplayOptions == nullptr || (link.editorDisplayOptions() & 0x4000000u) == 0))
    link.editorSetMapTime(mTime);
}

// ---------------------------------------------------------------- traffic lights

void EScene::UpdateTrafficLights() {
  for (auto* n = mTrafficLightGroups.First(); n != nullptr; n = mTrafficLightGroups.Next(n)) {
    TrafficJunction* junction = n->value;
    if (junction == nullptr) continue;
    auto* current = junction->mLights.Find(junction->mCurrent);
    if (current == nullptr || current->value == nullptr) continue;
    EGenericObject* light = current->value;
    if (GetActor(light->mID) != light) continue;
    if (light->mTrafficPhase != 3) {
      light->UpdateTrafficLight();
      continue;
    }
    for (auto* l = junction->mLights.First(); l != nullptr; l = junction->mLights.Next(l))
      if (l->value != nullptr) l->value->UpdateTrafficLight();
  }
}

// ---------------------------------------------------------------- the frame

void EScene::ShowWeather(bool shown) {
  Rain* rain = mRain;
  if (rain != nullptr) rain->SetVisible(shown && rain->GetIntensity() > 0.01f);
  for (WeatherObject* object : {static_cast<WeatherObject*>(mFog), static_cast<WeatherObject*>(mSnow),
                                static_cast<WeatherObject*>(mStorm), static_cast<WeatherObject*>(mFlash)})
    if (object != nullptr) object->SetVisible(shown && object->GetIntensity() > 0.01f);
}

// The frame's work before the engine application's step lives in Update,
// which the application's step calls.
void EScene::FrameUpdate() {}

// The frame's steps, in order. The fire hoses' rope simulation runs in
// UpdatePersonsFrame, the ground spots (footprints, blood and dirt spots) are
// aged and deleted in UpdateGroundMarks, the waiting points' signs follow the
// selection in UpdateSelectionSigns. Steps whose subsystems are not built yet:
// - the camera: the engine's scene update moves every camera, the scene's too;
// - persons' and vehicles' own per-frame steps beside the smooth movement;
// - in the editor: the physics bodies drawn while mShowPhysics is on, the
//   persons' label markers, the two further name texts of persons and
//   vehicles, the particle emitters refreshed (bits 12 and 27) and the voice
//   tool's overlay;
// - in the game: the voice-control overlay that follows the selection;
// - the traffic lights run on the game's step (game state), not here.
void EScene::Update() {
  const SceneLink& link = GetSceneLink();
  const bool game = link.HasGame();
  const bool editor = link.InEditor();
  if (link.modDataFilesFrame != nullptr) link.modDataFilesFrame();
  // The fires of the editor and the marks on the ground, in every mode.
  UpdateEditorFires();
  UpdateGroundMarks();
  UpdateFireLights();
  if (game && !SimulationRuns(link.GameMode())) return;
  const int64_t now = FrameNowMilliseconds();
  static int64_t lastFrame = -1;
  const float frameTime = lastFrame < 0 ? 0.0f : static_cast<float>(now - lastFrame) * 0.001f;
  lastFrame = now;
  const unsigned options = editor && link.editorDisplayOptions != nullptr ? link.editorDisplayOptions() : 0u;

  if (cvar::r_debug().GetBool()) mGrid.DebugDraw();
  if (cvar::z4_showmousepos().GetBool()) ShowMousePosition();

  if (editor) {
    ShowEditorKinds(options);
    ShowWeather((options & 8u) == 0);
    UpdateAutosave(now);
    UpdateAreaDisplay(options);
    // The voice grid shows while the voice editor is open, also after a map load hid it.
    if (link.editorVoiceEditorShown != nullptr && link.editorVoiceEditorShown() && mVoiceGrid != nullptr &&
        !mVoiceGrid->IsVisible()) {
      mVoiceGrid->Build(*this);
      mVoiceGrid->SetVisible(1);
    }
  }

  // Weather: fog, storm, rain and hail, snow, flash.
  WeatherView view;
  if (mSceneCamera != nullptr) {
    view.mPosition = mSceneCamera->GetPosition();
    view.mRotation = mSceneCamera->GetRotationMatrix();
  }
  view.mFrameTime = frameTime;
  view.mNow = now;
  if (mFog != nullptr) mFog->Update(view);
  if (mStorm != nullptr) mStorm->Update(view);
  if (mRain != nullptr) mRain->Update(view);
  if (mSnow != nullptr) mSnow->Update(view);
  if (mFlash != nullptr) mFlash->Update(view);

  if (mFirstFrame) {
    mFirstFrame = false;
    mTimeFraction = 0.0f;
    mTimeCatchingUp = false;
    UpdateLighting();
  }

  if (editor) {
    const bool shift = VisInput_cl::IsKeyDown(kShift);
    if (VisInput_cl::IsKeyDown(kKeypadPlus)) AdvanceTime(frameTime * (shift ? 6000.0f : 600.0f));
    if (VisInput_cl::IsKeyDown(kKeypadMinus)) AdvanceTime(frameTime * (shift ? -6000.0f : -600.0f));
    if (Vision::IsInitialized())
      Vision::Message.Print(1, 5, cvar::r_yres().GetInt() - 40, "%02i:%02i:%02i", mTime[0], mTime[1], mTime[2]);
  }

  if (mTerrainTextures != nullptr) mTerrainTextures->Update();

  if (cvar::z4_showcampos().GetBool() && mSceneCamera != nullptr && Vision::IsInitialized()) {
    const VisVector_cl p = mSceneCamera->GetPosition(), o = mSceneCamera->GetOrientation();
    Vision::Message.Print(1, 5, 200, "Camera position: %f %f %f", static_cast<double>(p.x), static_cast<double>(p.y),
                          static_cast<double>(p.z));
    Vision::Message.Print(1, 5, 220, "Camera orientation (y/p/r): %f %f %f", static_cast<double>(o.x),
                          static_cast<double>(o.y), static_cast<double>(o.z));
  }

  if (game && link.hasMission != nullptr && link.hasMission()) {
    UpdateCameraFlight();
    if (link.IsServerSession()) {
      if (std::abs(TimeDifference(mTime, mLastSentTime)) >= 60) {
        if (link.queueEventForClients != nullptr)
          link.queueEventForClients(new MPUpdateSceneTimeEvent(mTime[0], mTime[1], mTime[2]));
        for (int i = 0; i < 3; ++i) mLastSentTime[i] = mTime[i];
      }
    }
    InterpolateObjects();
  }

  UpdatePersonsFrame();
  if (editor)
    UpdateEditorObjects(options, frameTime);
  else
    UpdateObjectLights();

  UpdateGridViewArea();
  if (mFireSounds != nullptr) {
    if (cvar::z4_ambientsound().GetBool())
      mFireSounds->Update();
    else
      mFireSounds->StopAll();
  }
  if (cvar::z4_doocclusion().GetBool()) UpdateOcclusion();

  if (game) {
    UpdateSelectionSigns();
    if (link.hasMission != nullptr && link.hasMission() && link.missionCutsceneFrame != nullptr)
      link.missionCutsceneFrame();
    return;
  }
  DrawCompass();
}

void EScene::InterpolateObjects() {
  // The game's step timer, not the wall clock: a paused game moves nothing.
  const SceneLink& link = GetSceneLink();
  const Timer* timer = link.stepTimer != nullptr ? link.stepTimer() : nullptr;
  if (timer == nullptr || timer->GetResolution() <= 0) return;
  const int ticks = timer->GetTicks();
  // After a load a whole step (unless paused), before the first frame nothing.
  int d = mLastStepTimer < 0 ? 0 : ticks - mLastStepTimer;
  if (mLastStepTimer == kResumeStepTimer && !timer->IsPaused()) d = std::numeric_limits<int>::max();
  mLastStepTimer = ticks;
  if (d <= 0) return;
  // Never more than the real length of one step.
  const float tps = static_cast<float>(std::max(1, cvar::z4_tickspersecond().GetInt()));
  const float speed = std::max(0.01f, cvar::z4_gamespeed().GetFloat());
  const float dt = std::min(static_cast<float>(d) / static_cast<float>(timer->GetResolution()), 1.0f / (speed * tps));
  const int count = std::min(mUpdateObjects.GetCount(), 16384);
  for (int i = 0; i < count; ++i) {
    EGenericObject* object = mUpdateObjects[i];
    if (object == nullptr) break;
    object->InterpolateEntityTransform(dt);
  }
}

void EScene::ResumeInterpolation() { mLastStepTimer = kResumeStepTimer; }

void EScene::ShowMousePosition() {
  if (!Vision::IsInitialized()) return;
  const SceneLink& link = GetSceneLink();
  float mx = 0.0f, my = 0.0f;
  if (link.cursorPosition != nullptr) link.cursorPosition(mx, my);
  VisVector_cl floor;
  if (PickFloorPoint(mx, my, floor))
    Vision::Message.Print(1, 400, 20, "%i %i %i", static_cast<int>(floor.x), static_cast<int>(floor.y),
                          static_cast<int>(floor.z));
  VisVector_cl start, end;
  GetPickRay(mx, my, start, end);
  VisTraceLineInfo_t hit;
  if (Vision::CollisionToolkit.TraceLine(start, end, 0xffffffffu, 0xffffffffu, nullptr, nullptr, &hit) != 0 ||
      hit.colliderEntity == nullptr)
    return;
  EGenericObject* object = GetObjectFromEntity(hit.colliderEntity);
  if (object == nullptr) return;
  const BLWString prototype = object->mPrototype != nullptr ? object->mPrototype->GetFileName() : BLWString(u"");
  if (IsNamedObject(*object))
    Vision::Message.Print(1, 400, 40, "%i %s(%s)", object->mID, object->GetWideName().ToNarrow().Text(),
                          prototype.ToNarrow().Text());
  else
    Vision::Message.Print(1, 400, 40, "%i (%s)", object->mID, prototype.ToNarrow().Text());
  const VisVector_cl& p = object->mPosition;
  Vision::Message.Print(1, 400, 60, object->mMoving ? "%i %i %i (moving)" : "%i %i %i", static_cast<int>(p.x),
                        static_cast<int>(p.y), static_cast<int>(p.z));
}

bool EScene::IsNamedObject(const EActor& actor) {
  static const BLWString unnamed(u"Unnamed");
  const BLWString& name = actor.GetWideName();
  // Most names differ from it in the first letter already.
  const char16_t* text = name.c_str();
  if (text == nullptr || text[0] == 0) return false;
  return (text[0] | 0x20) != u'u' || name != unnamed;
}

void EScene::ShowEditorKinds(unsigned options) {
  // Display bits 8, 9, 10 and 11 hide detail polygons,
  // virtual objects, triggers and waiting points.
  auto show = [](EActor* actor, bool hidden) {
    if (actor == nullptr || actor->mHidden == hidden) return;
    if (hidden)
      actor->Hide();
    else
      actor->Show();
  };
  // The fire objects (bit 1) are shown and hidden with their rings (UpdateEditorFires).
  for (auto* n = mDetailPolygons.First(); n != nullptr; n = mDetailPolygons.Next(n))
    show(n->value, (options & (1u << 8)) != 0);
  for (auto* n = mVirtualObjects.First(); n != nullptr; n = mVirtualObjects.Next(n))
    show(n->value, (options & (1u << 9)) != 0);
  for (auto* n = mTriggers.First(); n != nullptr; n = mTriggers.Next(n)) show(n->value, (options & (1u << 10)) != 0);
  for (auto* n = mWaitingPoints.First(); n != nullptr; n = mWaitingPoints.Next(n))
    show(n->value, (options & (1u << 11)) != 0);
}

void EScene::WalkEditorObjects(unsigned options, bool engine) {
  EditorFrameLists& f = mEditorFrame;
  ++f.objectWalks;
  f.named.clear();
  f.lit.clear();
  f.moving.clear();
  f.shown.clear();
  const bool halted = (options & (1u << 25)) != 0;
  // First the kind's hiding, then what those shown need. By kind: plain objects (bit 7, and bit
  // 31 for those named "s2..."; particle objects stay as they are), houses and open houses
  // (bit 6), vehicles (bit 5), persons (bit 4).
  for (auto* n = mObjects.First(); n != nullptr; n = mObjects.Next(n)) {
    EGenericObject* object = n->value;
    if (object == nullptr) continue;
    bool byKind = true, hidden = false;
    switch (object->mType) {
      case ACTOR_OBJECT: {
        if (object->mPrototype != nullptr && object->mPrototype->mIsParticle) {
          byKind = false;
          break;
        }
        hidden = (options & (1u << 7)) != 0;
        if (!hidden && (options & (1u << 31)) != 0) {
          const BLWString& name = object->GetWideName();
          hidden = name.Length() >= 2 && (name[0] | 0x20) == u's' && name[1] == u'2';
        }
        break;
      }
      case ACTOR_HOUSE:
      case ACTOR_OPEN_HOUSE: hidden = (options & (1u << 6)) != 0; break;
      case ACTOR_VEHICLE: hidden = (options & (1u << 5)) != 0; break;
      case ACTOR_PERSON: hidden = (options & (1u << 4)) != 0; break;
      default: byKind = false; break;
    }
    if (byKind && hidden != object->mHidden) {
      if (hidden)
        object->Hide();
      else
        object->Show();
    }
    if (object->mHidden) continue;
    if (engine && IsNamedObject(*object)) f.named.push_back({object, byKind});
    if (!object->IsPhysicsFreezed() && object->mType != ACTOR_VEHICLE && object->mType != ACTOR_PERSON)
      f.moving.push_back(object);
    f.shown.push_back(object);
    if (halted)
      object->StopAnimation();
    else
      object->ContinueAnimation();
  }
  ListLitObjects(f.shown, f.lit);
  f.objectsValid = true;
  f.objectOptions = options;
  f.engine = engine;
  // What the walk itself changed is part of what it shows.
  f.objectChanges = EActor::GetDisplayChanges();
}

void EScene::UpdateEditorObjects(unsigned options, float frameTime) {
  if ((options & (1u << 29)) == 0)
    for (auto* n = mFireObjects.First(); n != nullptr; n = mFireObjects.Next(n))
      if (n->value != nullptr) n->value->Think(frameTime);
  const bool engine = Vision::IsInitialized();
  const bool showNames = cvar::z4_showobjnames().GetBool() && engine;
  EditorFrameLists& f = mEditorFrame;
  if (!f.objectsValid || f.objectOptions != options || f.engine != engine ||
      f.objectChanges != EActor::GetDisplayChanges()) {
    WalkEditorObjects(options, engine);
  } else if ((options & (1u << 25)) != 0) {
    // Halted: an animation started since is halted too.
    for (EGenericObject* object : f.shown) object->StopAnimation();
    f.objectChanges = EActor::GetDisplayChanges();
  }
  // Every frame: the names, the light maps and the bodies that move.
  for (const EditorFrameLists::Named& entry : f.named) {
    EGenericObject* object = entry.object;
    if (entry.byKind && (options & (1u << 30)) == 0) {
      const float height = object->mBoxEmpty ? 0.0f : object->mBox.m_vMax.z - object->mBox.m_vMin.z;
      Vision::Message.DrawMessage3D(object->GetWideName().ToNarrow().Text(),
                                    object->mPosition + VisVector_cl(0.0f, 0.0f, height));
    }
    if (showNames) Vision::Message.DrawMessage3D(object->GetWideName().ToNarrow().Text(), object->mPosition);
  }
  for (EGenericObject* object : f.lit) object->UpdateLightMaps(false);
  for (EGenericObject* object : f.moving) object->InterpolateEntityTransform(0.0f);
  if (engine)
    for (auto* n = mSelections[0].GetHead(); n != nullptr; n = n->next)
      if (n->value != nullptr) n->value->DrawBoundingBox(0, 255, 0);
}

// Vehicles, and the objects whose prototype carries lights, each once: a vehicle's parts are
// refreshed with their vehicle.
void EScene::ListLitObjects(const std::vector<EGenericObject*>& shown, std::vector<EGenericObject*>& lit) {
  lit.clear();
  std::unordered_set<const EGenericObject*> parts;
  for (EGenericObject* object : shown) {
    if (object->mType != ACTOR_VEHICLE) continue;
    lit.push_back(object);
    const VehicleRole* role = static_cast<const EVehicle*>(object)->GetRole();
    if (role != nullptr)
      for (auto* n = role->mAuxObjects.GetHead(); n != nullptr; n = n->next)
        if (n->value != object) parts.insert(n->value);
  }
  for (EGenericObject* object : shown)
    if (object->mType != ACTOR_VEHICLE && object->mPrototype != nullptr && object->mPrototype->mLights.GetCount() > 0 &&
        parts.count(object) == 0)
      lit.push_back(object);
}

void EScene::UpdateObjectLights() {
  if (!mLitObjectsValid || mLitObjectsChanges != EActor::GetDisplayChanges()) {
    std::vector<EGenericObject*> shown;
    for (auto* n = mObjects.First(); n != nullptr; n = mObjects.Next(n))
      if (n->value != nullptr && !n->value->mHidden) shown.push_back(n->value);
    ListLitObjects(shown, mLitObjects);
    mLitObjectsValid = true;
    mLitObjectsChanges = EActor::GetDisplayChanges();
  }
  for (EGenericObject* object : mLitObjects) object->UpdateLightMaps(false);
}

void EScene::DrawCompass() {
  if (!Vision::IsInitialized() || mSceneCamera == nullptr) return;
  // North (+y) and east (+x) as the camera sees them: its second axis points left, its third up.
  const VisMatrix3x3_cl& rotation = mSceneCamera->GetRotationMatrix();
  const VisVector_cl left = rotation.GetColumn(1), up = rotation.GetColumn(2);
  const float cx = static_cast<float>(cvar::r_xres().GetInt() - 100);
  const float cy = static_cast<float>(cvar::r_yres().GetInt() - 100);
  const float nx = -left.y * 50.0f, ny = -up.y * 50.0f;
  const float ex = -left.x * 50.0f, ey = -up.x * 50.0f;
  const VColorRef white(255, 255, 255, 255);
  Vision::Game.DrawSingleLine2D(cx - nx, cy - ny, cx + nx, cy + ny, white);
  Vision::Game.DrawSingleLine2D(cx - ex, cy - ey, cx + ex, cy + ey, white);
  Vision::Message.Print(1, static_cast<int>(cx + nx), static_cast<int>(cy + ny), "N");
  Vision::Message.Print(1, static_cast<int>(cx - nx), static_cast<int>(cy - ny), "S");
  Vision::Message.Print(1, static_cast<int>(cx - ex), static_cast<int>(cy - ey), "W");
  Vision::Message.Print(1, static_cast<int>(cx + ex), static_cast<int>(cy + ey), "E");
}

void EScene::UpdateSelectionSigns() {
  UpdateOpenHouseHighlights();
  UpdateLandingStageRings();
  const SceneLink& link = GetSceneLink();
  bool bridgeLayer = false;
  for (auto* n = GetSelection().GetHead(); n != nullptr; n = n->next)
    if (n->value != nullptr && n->value->mType == ACTOR_VEHICLE &&
        static_cast<const EVehicle*>(n->value)->GetVehicleType() == 2)
      bridgeLayer = true;
  const char* command = link.currentCommandName != nullptr ? link.currentCommandName() : nullptr;
  const bool install = command != nullptr && std::strcmp(command, "Install") == 0;
  for (auto* n = mBridgeInstallPoints.First(); n != nullptr; n = mBridgeInstallPoints.Next(n)) {
    EBridgeInstallPoint* point = n->value;
    if (point == nullptr) continue;
    if (point->mBridgeInUse || !bridgeLayer)
      point->UpdateMarker(false, false);
    else
      point->UpdateMarker(true, install);
    if (link.radarBridgePointActive != nullptr)
      link.radarBridgePointActive(point->GetPosition(), !point->mBridgeInUse && bridgeLayer);
  }
}

void EScene::UpdateAutosave(int64_t now) {
  const SceneLink& link = GetSceneLink();
  if (mLastAutosave < 0) mLastAutosave = now;
  const bool on = link.editorAutosaveOn != nullptr && link.editorAutosaveOn();
  if (!on) {
    mLastAutosave = now;
    return;
  }
  if (now - mLastAutosave <= 600000 || (link.inputActive != nullptr && link.inputActive())) return;
  const BLWString file = cvar::z4_autosave_filepath().GetWText();
  const bool saved = link.editorSaveMap != nullptr && link.editorSaveMap(file);
  if (saved)
    LogPrintf("Autosave map to %S done! (%.0f)", file.Text(), static_cast<double>(now) / 1000.0);
  else
    LogPrintf("?Autosave map to %S failed; the old file is kept", file.Text());
  mLastAutosave = now;
}

void EScene::DrawDebug() {
  const SceneLink& link = GetSceneLink();
  const unsigned options = link.editorDisplayOptions != nullptr ? link.editorDisplayOptions() : 0u;
  if (link.InEditor()) DrawAreaDebug(options);
  const bool paths =
      (link.HasGame() && cvar::z4_showpaths().GetBool()) || (link.InEditor() && (options & (1u << 13)) == 0);
  if (!paths) return;
  if (link.InEditor() && link.editorPathToolShown != nullptr && link.editorPathToolShown()) return;
  for (auto* n = mPaths.First(); n != nullptr; n = mPaths.Next(n))
    if (n->value != nullptr) n->value->DrawHighlighted(false);
}

void EScene::DebugDraw() { DrawDebug(); }

void EScene::DrawLens() {
  // After the scene is drawn: this frame's corona lights ask the renderer,
  // last frame's answers are read.
  TestCoronas();
  // The scene's switch (set by scripts and the console, kept in saves) rules the lens.
  if (mLensFlare != nullptr) mLensFlare->SetActive(mLensFlareActive);
  if (mLensFlare == nullptr || !mLensFlareActive || !Vision::IsInitialized()) return;
  float mx = 0.0f, my = 0.0f;
  const SceneLink& link = GetSceneLink();
  if (link.cursorPosition != nullptr) link.cursorPosition(mx, my);
  mLensFlare->Present(mx, my, static_cast<float>(cvar::r_xres().GetInt()), static_cast<float>(cvar::r_yres().GetInt()));
}

void EScene::DrawOverlay() {}
