// The presentation of a running game that is not simulation: the fade, the help-text line, the
// sound listener, the game camera by keys, mouse and screen edges, the jump to an entry point,
// the squad jumps and the height centring.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/cameracontrol.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "Game/screenextent.h"
#include "Game/vehicletypes.h"
#include "app/picking.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/serviceregistrations.h"
#include "app/stringsmetalist.h"
#include "app/vulpinewrapper.h"
#include "audio/ahelper.h"
#include "engine/core/vision.h"
#include "engine/math/vismath.h"
#include "engine/render/visscreenmask.h"
#include "gfx/gamecamera.h"
#include "gfx/gfxservices.h"
#include "gfx/textmanager.h"
#include "input/devicemouse.h"
#include "input/inputmanager.h"
#include "ui/uimanager.h"
#include "ui/uimousecursor.h"
#include "units/evehicle.h"
#include "world/entryexitpoint.h"
#include "world/escene.h"
#include "world/polygon.h"
#include "world/scenegrid.h"

namespace VI3 {

namespace {

constexpr float kDegToRad = 0.017453292f;

GameCamera* Camera() { return gfxservice::CurrentCamera(); }

// The camera area of a map without one: the terrain, beyond which there is no world.
const Polygon& TerrainSquare() {
  // The square is built on the first call and never deleted, so the returned reference stays valid
  // for the rest of the run.
  static Polygon* square = [] {
    auto* p = new Polygon();
    const float h = SceneGrid::kHalfExtent;
    p->AddVertex(-h, -h, 0.0f);
    p->AddVertex(h, -h, 0.0f);
    p->AddVertex(h, h, 0.0f);
    p->AddVertex(-h, h, 0.0f);
    return p;
  }();
  return *square;
}

// The camera's height in the world (its stored z is the zoom above the floor).
float WorldHeight(const GameCamera& camera) {
  VisVector_cl p;
  camera.GetPosition(p);
  return p.z;
}


// The floor point under a screen point; failing a floor, the pick ray at height 0; failing
// that, the camera's own x and y at height 0.
VisVector_cl FloorUnder(float x, float y, const GameCamera& camera) {
  VisVector_cl point;
  if (PickFloorPoint(x, y, point)) return point;
  if (PickPointAtHeight(x, y, 0.0f, point)) return point;
  const VisVector_cl& p = camera.GetPositionRef();
  return VisVector_cl(p.x, p.y, 0.0f);
}

// The world point a corner of the view shows, for the camera area: the floor under it, else the
// point of its pick ray at height -780. A ray that does not come down to that height (a corner
// showing the sky) shows no point: the line's point behind the camera is none of the view's.
bool AreaCornerPoint(float x, float y, VisVector_cl& out) {
  if (PickFloorPoint(x, y, out)) return true;
  VisVector_cl start, end;
  GetPickRay(x, y, start, end);
  // For a ray from z 1000 down to z -31000, t is (-780 - 1000) / -32000, about 0.056, so the point
  // lies close to the camera end. The test below also demands end.z < start.z, which keeps a level
  // ray from dividing by zero.
  const float h = -780.0f;
  // The ray reaches the height between its two ends (32,000 units apart), going down.
  if (!(start.z >= h && end.z <= h && end.z < start.z)) return false;
  const float t = (h - start.z) / (end.z - start.z);
  out = start + (end - start) * t;
  return true;
}

// Owned here but tested with IsLive before each reuse, since the mask can be destroyed elsewhere;
// FadeMask then makes a new one.
VisScreenMask_cl* gFadeMask = nullptr;

// Returns null until the engine is initialized, so callers must test the result. A new mask starts
// hidden, and whoever wants it on screen sets the visible bitmask.
VisScreenMask_cl* FadeMask() {
  if (gFadeMask != nullptr && VisScreenMask_cl::IsLive(gFadeMask)) return gFadeMask;
  gFadeMask = nullptr;
  if (!Vision::IsInitialized()) return nullptr;
  gFadeMask = new VisScreenMask_cl("base:/Textures/black.dds");
  gFadeMask->SetPos(0.0f, 0.0f);
  gFadeMask->SetTargetSize(ScreenW(), ScreenH());
  gFadeMask->SetOrder(-40000);
  gFadeMask->SetVisibleBitmask(0);
  return gFadeMask;
}

}  // namespace

// A pause in which orders are allowed does not count as frozen, but a running cut scene does in
// either case.
bool Game::IsGameFrozen() const {
  if (mPaused && !mOrdersWhilePaused) return true;
  return mMission != nullptr && mMission->IsCutSceneRunning();
}

// ---- fade

void Game::StartFadeIn() {
  mFadeStart = InputClockMs();
  // The sign of the state is the direction: negative runs the transparency from 1 to 0, positive
  // from 0 to 1. A magnitude of 2 means not yet timed: the first UpdateFade halves it to 1 and
  // stamps the start again, so time spent between this call and that update does not shorten the
  // fade.
  mFadeState = -2;
  mFadeShown = true;
  mFadeTransparency = 1.0f;
  if (VisScreenMask_cl* mask = FadeMask()) {
    mask->SetTransparency(2, 1.0f);
    mask->SetVisibleBitmask(0xffffffffu);
  }
  mStepCounter = 0;
}

// Only the sign of the given state counts. A fade that was under way (1 or -1) comes back as 2 or
// -2 and so runs again from its beginning. The mask is left alone here; UpdateFade shows it.
void Game::RestoreFade(int state) {
  if (state > 0)
    mFadeState = 2;
  else if (state < 0)
    mFadeState = -2;
  else
    mFadeState = 0;
}

void Game::UpdateFade() {
  if (mFadeState == 0) return;
  const uint32_t now = InputClockMs();
  if (mFadeState == -2 || mFadeState == 2) {
    mFadeState = mFadeState / 2;
    mFadeStart = now;
  }
  int64_t t = static_cast<int64_t>(now - mFadeStart);
  VisScreenMask_cl* mask = FadeMask();
  // The positive direction first holds for 2000 ms and then ramps for 2000 ms, four seconds in
  // all; the negative one ramps at once. Taking the hold off t lets both share the code below.
  if (mFadeState == 1) {
    if (t < 2000) {
      if (!mFadeShown && mask != nullptr) mask->SetVisibleBitmask(0xffffffffu);
      mFadeShown = true;
      return;
    }
    t -= 2000;
  }
  // Both directions end the same way, with state 0 and the mask hidden, after which UpdateFade
  // returns at its first line.
  if (t >= 2000) {
    mFadeState = 0;
    mFadeShown = false;
    if (mask != nullptr) mask->SetVisibleBitmask(0);
    return;
  }
  const float f = 0.0005f * static_cast<float>(t);
  // 500 ms into the negative direction f is 0.25 and the transparency 0.75. In the positive
  // direction 3000 ms after the start, t is 1000 after the hold and the transparency 0.5.
  mFadeTransparency = mFadeState < 0 ? 1.0f - f : f;
  if (mask != nullptr) {
    mask->SetTransparency(2, mFadeTransparency);
    if (!mask->IsVisible()) mask->SetVisibleBitmask(0xffffffffu);
  }
  mFadeShown = true;
}

void Game::OnScreenResized() {
  // The mask takes its size from the screen only when it is created, so a later change of
  // resolution has to be passed on.
  if (VisScreenMask_cl* mask = FadeMask()) mask->SetTargetSize(ScreenW(), ScreenH());
}

// ---- help text

void Game::SetHelpText(const BLWString& textId, float seconds) {
  // Once the string table is gone the id itself becomes the text. A new call replaces both the
  // text and the time left of the one before.
  mHelpText = StringsMetaList::IsDestroyed() ? textId : StringsMetaList::GetInstance()->GetString(textId.c_str());
  mHelpSeconds = seconds;
}

int Game::DrawHelpText(float elapsed) {
  if (mHelpSeconds <= 0.0f) return 0;
  // The text is opaque until its last second and then fades with the time left: 0.5 s gives 127.
  // This value is also the return value, with 0 meaning that no text is active.
  const int alpha = mHelpSeconds >= 1.0f ? 255 : static_cast<int>(255.0f * mHelpSeconds);
  if (Vision::IsInitialized() && !TextManager::IsDestroyed()) {
    TextManager* text = TextManager::GetInstance();
    text->SetFont(BLWString(u"base:Fonts/small"));
    text->SetCharSpacing(-20.0f);
    text->SetTextScale(1.0f);
    const float w = ScreenW();
    text->SetColor(VColorRef(255, 255, 255, static_cast<uint8_t>(alpha)));
    text->DrawText(mHelpText, -32000, 50.0f, 40.0f, w - 100.0f, 0.0f, 0.0f, -1e12f, -1e12f, 0.0f);
    // The same text again in black, one pixel to the right and down, with the same alpha so that
    // both copies fade together.
    text->SetColor(VColorRef(0, 0, 0, static_cast<uint8_t>(alpha)));
    text->DrawText(mHelpText, -31000, 51.0f, 41.0f, w - 99.0f, 0.0f, 0.0f, -1e12f, -1e12f, 0.0f);
  }
  // Elapsed time is divided by the game speed, so at speed 2 a frame of 0.1 takes 0.05 off the
  // text. The floor of 0.001 prevents a division by zero. The countdown runs even when nothing
  // could be drawn.
  const float speed = std::max(0.001f, cvar::z4_gamespeed().GetFloat());
  mHelpSeconds -= elapsed / speed;
  if (mHelpSeconds < 0.0f) mHelpSeconds = 0.0f;
  return alpha;
}

// ---- sound listener

void Game::UpdateSoundListener(bool immediate) {
  GameCamera* camera = Camera();
  AHelper* sound = AHelper::GetExisting();
  if (camera == nullptr || sound == nullptr) return;
  const VisMatrix3x3_cl rotation = camera->GetRotationMatrix();
  const VisVector_cl forward = rotation.GetColumn(0), up = rotation.GetColumn(2);
  // The listener sits on the view's centre ray, below the camera by 70% of its zoom plus minimum
  // height. With world height 3000, zoom 1500 and minimum 500, h is 3000 - 0.7 * 2000 = 1600. If
  // the ray misses that height, the point the camera looks at serves instead.
  const float h = WorldHeight(*camera) - 0.7f * (camera->GetPositionRef().z + camera->GetMinHeight());
  VisVector_cl position;
  if (!PickPointAtHeight(ScreenW() * 0.5f, ScreenH() * 0.5f, h, position)) TraceCameraView(position);
  sound->SetListener(position, forward, up, immediate);
}

// ---- the camera

void Game::ZoomLimits(float maxHeight, float minHeight, float maxPitch, float minPitch, float pitch, float& upper,
                      float& lower) {
  // The limits are zoom values, heights less minHeight, and shrink as the view flattens. With
  // heights 500 to 4000 and pitches 30 to 90, a pitch of 90 gives 500 to 3500 and a pitch of 30
  // gives 0 to 1500. The sines of both pitch limits are divisors and must not be zero.
  const float s = std::fabs(std::sin(pitch * kDegToRad));
  upper = maxHeight / std::sin(maxPitch * kDegToRad) * s - minHeight;
  lower = minHeight / std::sin(minPitch * kDegToRad) * s - minHeight;
}

// Gathers one frame's input so that UpdateCamera works from a single snapshot. Where a manager or
// the mouse is absent, the fields keep their CameraInput defaults.
Game::CameraInput Game::ReadCameraInput() const {
  CameraInput in;
  in.screenWidth = ScreenW();
  in.screenHeight = ScreenH();
  if (UIManager* ui = UIManager::GetExisting()) {
    GetCursorPixels(in.cursorX, in.cursorY);
    in.overInterface = ui->GetElementUnderCursor() != nullptr;
  }
  if (InputManager* input = InputManager::GetExisting()) {
    if (DeviceMouse* mouse = input->GetSystemMouse()) {
      in.mouseDX = static_cast<float>(mouse->GetLastX());
      in.mouseDY = static_cast<float>(mouse->GetLastY());
      in.wheel = static_cast<float>(mouse->GetLastWheel());
      in.leftButton = mouse->IsButtonDown(0);
      in.middleButton = mouse->IsButtonDown(2);
    }
    in.alt = input->IsKeyDown(0x12) || input->IsKeyDown(0xA4);
    in.shift = input->IsKeyDown(0x10);
  }
  in.mouseSpeed = static_cast<float>(cvar::s_mousespeed().GetInt());
  return in;
}

void Game::UpdateCamera(float dt) { UpdateCamera(dt, ReadCameraInput()); }

// The order matters: keys or following first, then mouse and screen edges, then the zoom, and the
// camera area last so that it corrects the result of the moves before it.
void Game::UpdateCamera(float dt, const CameraInput& in) {
  GameCamera* camera = Camera();
  if (camera == nullptr) return;
  // The height eases once a frame (the engine's think pass runs only in the editor).
  camera->Update();
  CameraControl& c = GetCameraControl();
  // Orders during a pause override the input lock; otherwise the lock zeroes all five key speeds.
  const bool keysAllowed = !mInputLock || mOrdersWhilePaused;
  const float yaw = keysAllowed && c.rotation ? c.yawSpeed : 0.0f;
  const float pitch = keysAllowed && c.rotation ? c.pitchSpeed : 0.0f;
  const float zoom = keysAllowed && c.zMovement ? c.zoomSpeed : 0.0f;
  const float forward = keysAllowed && c.xyMovement ? c.forwardSpeed : 0.0f;
  const float side = keysAllowed && c.xyMovement ? c.sideSpeed : 0.0f;
  const bool frozen = IsGameFrozen();

  // Following replaces key movement for the frame. Passing mJumpTarget as the id centres on the
  // same unit again instead of stepping on; while it is -1, Jump picks a unit and stores it there.
  if (!mPaused && (c.followingVehicle || c.followingIdleVehicle)) {
    if (c.followingVehicle) JumpToNextVehicle(mJumpTarget);
    if (c.followingIdleVehicle) JumpToNextIdleVehicle(mJumpTarget);
  } else if (!frozen || mOrdersWhilePaused) {
    if (std::fabs(yaw) > 0.01f || std::fabs(pitch) > 0.01f) OrbitCamera(yaw * dt, pitch * dt);
    // The dead zone is tested on the speeds before dt is applied, so it does not depend on the
    // frame rate.
    if (VisVector_cl(forward, side, zoom).GetLength() > 0.01f) MoveCamera(forward * dt, side * dt, zoom * dt);
  }

  mScrollEdgeBits = 0;
  float edgeX = 0.0f, edgeY = 0.0f;
  const bool mouseAllowed = !(mPaused && cvar::z4_difficulty().GetInt() != 0);
  if (mouseAllowed) {
    if ((in.middleButton || in.alt) && !frozen && c.rotation) {
      // The first frame of an orbit only freezes the cursor and ignores that frame's mouse
      // movement; turning starts with the next.
      if (!c.orbiting) {
        c.orbiting = true;
        if (UIManager* ui = UIManager::GetExisting())
          if (ui->GetCursor() != nullptr) ui->GetCursor()->Freeze();
      } else {
        // A mouse speed of 2500 gives a factor of 2.5, and anything below 1000 counts as 1. The
        // screen size divides and then multiplies back, so a movement of 4 reaches OrbitCamera as
        // 10 at any resolution.
        const float k = std::max(1.0f, in.mouseSpeed * 0.001f);
        const float dyaw = std::trunc(in.mouseDX * k) / in.screenWidth * 2.0f;
        const float dpitch = std::trunc(in.mouseDY * k) / in.screenHeight * 2.0f;
        OrbitCamera(dyaw * in.screenWidth * 0.5f, dpitch * in.screenHeight * 0.5f);
      }
    } else {
      if (in.leftButton && mDragActive && mDragEnabled) {
        VisVector_cl second;
        // When the cursor is over no floor, the corner keeps its last valid point.
        if (PickFloorPoint(in.cursorX, in.cursorY, second)) mDragCorners[1] = second;
        UpdateDragRectangle();
      }
      // Undoes the Freeze made when the orbit began; without it the cursor would stay frozen after
      // the button or Alt is released.
      if (c.orbiting) {
        c.orbiting = false;
        if (UIManager* ui = UIManager::GetExisting())
          if (ui->GetCursor() != nullptr) ui->GetCursor()->Unfreeze();
      }
      if (!frozen && c.xyMovement) {
        // Bits 1, 2, 4 and 8 stand for right, left, top and bottom, matching IsHeld indices 0 to
        // 3. Left wins over right and top over bottom. The bits are published only when no
        // direction is held, though a held direction still scrolls.
        uint8_t bits = 0;
        if (in.cursorX <= 1.0f || c.IsHeld(1)) {
          edgeY = 1.0f;
          bits |= 2;
        } else if (in.cursorX >= in.screenWidth - 2.0f || c.IsHeld(0)) {
          edgeY = -1.0f;
          bits |= 1;
        }
        if (in.cursorY <= 1.0f || c.IsHeld(2)) {
          edgeX = 1.0f;
          bits |= 4;
        } else if (in.cursorY >= in.screenHeight - 2.0f || c.IsHeld(3)) {
          edgeX = -1.0f;
          bits |= 8;
        }
        if (!c.AnyDirectionHeld()) mScrollEdgeBits = bits;
      }
    }
  }

  // The wheel.
  const float cameraPitch = camera->GetOrientation().y;
  float upper = 0.0f, lower = 0.0f;
  ZoomLimits(camera->GetMaxHeight(), camera->GetMinHeight(), camera->GetMaxPitch(), camera->GetMinPitch(), cameraPitch,
             upper, lower);
  float w = (frozen || !c.zMovement || in.overInterface) ? 0.0f : in.wheel;
  const float z = camera->GetPositionRef().z;
  const float d = z - w;
  // A positive wheel value lowers the camera. A notch that would by itself cross a limit is
  // dropped whole.
  if ((w > 0.0f && (d < 0.0f || d < lower)) || (w < 0.0f && d > upper)) w = 0.0f;
  mPendingZoom += w;
  // Notches add up, so their sum is clamped as well. At z 1000 with a lower limit of 200, a
  // pending 700 plus a notch of 300 makes 1000, which is cut to 800.
  if (mPendingZoom < 0.0f && z - mPendingZoom > upper) mPendingZoom = z - upper;
  if (mPendingZoom > 0.0f && z - mPendingZoom < lower) mPendingZoom = z - lower;

  // Zoom easing.
  float step = 0.0f;
  if (std::fabs(mPendingZoom) > 1.0f) {
    // Speed is three times the pending distance per second, but at least 1000, so the tail does
    // not crawl. With 600 pending and dt 0.02 the step is 36 and 564 remain. A step that
    // overshoots flips the sign, and the rest is then set to zero.
    float size = std::max(1000.0f, std::fabs(3.0f * mPendingZoom));
    step = std::copysign(size, mPendingZoom) * dt;
    const float before = mPendingZoom;
    mPendingZoom -= step;
    if ((before > 0.0f) != (mPendingZoom > 0.0f)) mPendingZoom = 0.0f;
  } else {
    mPendingZoom = 0.0f;
  }

  // During a cut scene the pending zoom has still been eased away above, but neither scrolling,
  // zoom nor the camera area moves the camera.
  if (mMission != nullptr && mMission->IsCutSceneRunning()) return;

  const float speed = static_cast<float>(cvar::z4_scrollspeed().GetInt());
  // Scrolling waits for the first second of game time. The test on mCameraMovement keeps the
  // camera gliding after the cursor has left the edge.
  if (mClock.GetGameTime() > 1.0f && (edgeX != 0.0f || edgeY != 0.0f || mCameraMovement.GetLength() > 0.0f)) {
    const float scale = 0.3f * (WorldHeight(*camera) - camera->GetGroundHeight());
    // Half of the old movement is gone after 0.1 s at any frame rate: one frame of 0.1 keeps 0.5,
    // and two of 0.05 keep 0.707 each, again 0.5. The scale above makes scrolling faster the
    // higher the camera stands.
    const float cf = 1.0f - std::pow(0.5f, 10.0f * dt);
    mCameraMovement.x = mCameraMovement.x * (1.0f - cf) + edgeX * scale * cf;
    mCameraMovement.y = mCameraMovement.y * (1.0f - cf) + edgeY * scale * cf;
    mCameraMovement.z = mCameraMovement.z * (1.0f - cf);
    const float factor = dt * speed * (in.shift ? 4.0f : 1.0f);
    camera->MoveRelative(mCameraMovement.x * factor, mCameraMovement.y * factor, 0.0f, true);
    // Halving alone would take very long to reach zero, so a tiny rest is cleared to end the
    // glide.
    if (mCameraMovement.GetLength() < 0.001f) mCameraMovement = VisVector_cl(0.0f, 0.0f, 0.0f);
  }

  if (step != 0.0f) {
    float m = step * 2.0f * speed * (in.shift ? 4.0f : 1.0f);
    const float left = std::fabs(mPendingZoom);
    // The move is capped at what is still pending: a step of 36 at scroll speed 20 gives 1440, cut
    // to 564 if that is what remains.
    if (std::fabs(m) > left) m = std::copysign(left, m);
    const VisMatrix3x3_cl r = VisMath_cl::EulerToMatrix(0.0f, cameraPitch, camera->GetOrientation().z);
    // Column 0 is the view direction, so zooming travels along the line of sight and not straight
    // up or down.
    const VisVector_cl axis = r.GetColumn(0);
    camera->MoveRelative(axis.x * m, axis.y * m, axis.z * m, false);
  }

  // The camera area.
  if (gScene == nullptr) return;
  const Polygon& area = gScene->GetAreaPolygon().GetVertexCount() >= 3 ? gScene->GetAreaPolygon() : TerrainSquare();
  if (!gScene->mMapBoundsBlockCamera || cvar::s_debug().GetBool()) return;
  const VisVector_cl centre = area.GetCenter();
  const float corners[4][2] = {{50.0f, 50.0f},
                               {in.screenWidth - 50.0f, 50.0f},
                               {50.0f, in.screenHeight - 50.0f},
                               {in.screenWidth - 50.0f, in.screenHeight - 50.0f}};
  bool moved = false;
  for (const auto& corner : corners) {
    VisVector_cl p;
    if (!AreaCornerPoint(corner[0], corner[1], p)) continue;
    if (area.IsInside(p.x, p.y)) continue;
    float t = 0.0f;
    int edge = -1;
    // The edge is the one crossed on the way from the area's centre to the corner point, and the
    // closest point is sought on that edge alone.
    if (!area.FindFirstCrossedEdge(centre.x, centre.y, p.x, p.y, t, edge)) continue;
    const PolygonVertex* a = area.GetPoint(edge);
    const PolygonVertex* b = area.GetPoint((edge + 1) % area.GetVertexCount());
    if (a == nullptr || b == nullptr) continue;
    VisVector_cl closest;
    SegmentClosestPoint(closest, a->Position(), b->Position(), p);
    // The camera keeps its height above the floor: its world height is not known yet while it
    // stands where the map's start camera put it, and taking it then dropped it to the floor.
    const VisVector_cl& pos = camera->GetPositionRef();
    // The camera shifts by as much as the corner point lies outside: a corner showing x 10500 past
    // an edge at x 10000 moves it by -500.
    camera->MoveToZoom(pos.x + closest.x - p.x, pos.y + closest.y - p.y, pos.z, true);
    moved = true;
  }
  // 0x80 marks an edge scroll that the area pushed back; it is set only together with a direction
  // bit.
  if (moved && mScrollEdgeBits != 0) mScrollEdgeBits |= 0x80;
}

// ---- the jump to an entry point

bool Game::CameraToEntryPoint() {
  GameCamera* camera = Camera();
  if (camera == nullptr || gScene == nullptr || gScene->mEntryExitPoints.GetCount() == 0) return false;
  VisVector_cl look;
  TraceCameraView(look);
  // An entry point the jump may choose. The target lies mLength along its direction, and kind 2 is
  // for helicopters, 1 for boats and 0 for other vehicles.
  struct Candidate {
    const EntryExitPoint* point;
    VisVector_cl target;
    int kind;
  };
  std::vector<Candidate> candidates;
  int nearest = -1;
  float nearestDistance = 0.0f;
  for (auto* n = gScene->mEntryExitPoints.GetHead(); n != nullptr; n = n->next) {
    const EntryExitPoint* point = n->value;
    if (point->mKind != 0) continue;
    const int kind = EntryPointKind(*point);
    const float length = static_cast<float>(point->mLength);
    VisVector_cl target = point->mPosition + point->mDirection * length;
    bool takes = false;
    SceneGrid& grid = gScene->GetSceneGrid();
    if (grid.GetActorsInArea(target.x, target.y, target.z, length, ACTOR_VEHICLE)) {
      for (int i = 0; i < grid.GetResultCount() && !takes; ++i) {
        EVehicle* vehicle = dynamic_cast<EVehicle*>(grid.GetResult(i));
        if (vehicle == nullptr || vehicle->IsCivil()) continue;
        const int type = vehicle->GetVehicleType();
        if (IsHelicopterType(type) != (kind == 2)) continue;
        // A boat is refused at kind 0 and any other vehicle at kind 1. Kind 0 then also wants the
        // point's own vehicle type, unless the point admits all squad vehicles.
        if (IsBoatType(type) ? kind == 0 : kind == 1) continue;
        if (kind == 0 && type != point->mVehicleType && point->mVehicleType != kAllSquadVehicles) continue;
        const VisVector_cl v = vehicle->GetPosition();
        const float dx = v.x - point->mPosition.x, dy = v.y - point->mPosition.y;
        // The search is centred on the target, but this distance is measured from the entry point
        // itself. With length 1000 a vehicle counts up to 1200 from the point.
        takes = std::sqrt(dx * dx + dy * dy) <= 1.2f * length;
      }
    }
    // With no fitting vehicle nearby, a matching order on the stack is enough to make the point a
    // candidate.
    if (!takes) takes = mOrderStack.HasOrderForEntry(kind, point->mVehicleType);
    if (!takes) continue;
    target.z = grid.GetTerrainHeight(target.x, target.y);
    const float distance = (target - look).GetLength();
    if (nearest < 0 || distance < nearestDistance) {
      nearest = static_cast<int>(candidates.size());
      nearestDistance = distance;
    }
    candidates.push_back({point, target, kind});
  }
  Candidate goal{nullptr, VisVector_cl(), 0};
  if (candidates.empty()) {
    // With no candidate only freeplay goes on, to the first entry point of kind 0 in the list.
    if (!mFreeplay) return false;
    for (auto* n = gScene->mEntryExitPoints.GetHead(); n != nullptr && goal.point == nullptr; n = n->next)
      if (n->value->mKind == 0 && EntryPointKind(*n->value) == 0)
        goal = {n->value, n->value->mPosition + n->value->mDirection * static_cast<float>(n->value->mLength), 0};
    if (goal.point == nullptr) return false;
  } else if (nearestDistance > 200.0f) {
    goal = candidates.front();
  } else {
    // Already looking at a candidate, within 200 units, the jump goes to the next and wraps round:
    // from index 2 of three, (2 + 1) % 3 is 0. From farther away it starts at the first.
    goal = candidates[(static_cast<size_t>(nearest) + 1) % candidates.size()];
  }
  VisVector_cl g = goal.target;
  g.z = gScene->GetSceneGrid().GetSurfaceHeight(g);
  // A copy, because the moves below change the camera and this position is needed for the
  // comparison and for going back.
  const VisVector_cl before = camera->GetPositionRef();
  const float beforeHeight = WorldHeight(*camera);
  const VisVector_cl v = look - VisVector_cl(before.x, before.y, beforeHeight);
  VisVector_cl orientation = camera->GetOrientation();
  if (goal.kind == 2) {
    orientation.y = camera->GetMaxPitch();
    camera->MoveTo(g.x - 0.3f * v.x, g.y - 0.3f * v.y, g.z + 2000.0f, false);
  } else {
    // v runs from the camera to the point it looks at, so standing at the goal minus v shows the
    // goal where the old point was, at the same zoom.
    camera->MoveToZoom(g.x - v.x, g.y - v.y, before.z, false);
  }
  const VisVector_cl after = camera->GetPositionRef();
  // A move of 200 units or less counts as no jump: the camera goes back, its orientation is
  // untouched and the mission is not told.
  if ((after - before).GetLength() > 200.0f) {
    camera->SetOrientation(orientation);
    if (mMission != nullptr) mMission->OnJumpToEntryPoint();
    return true;
  }
  camera->MoveToZoom(before.x, before.y, before.z, false);
  return false;
}

// ---- squad jumps

namespace {

// Needs a scene, which Jump has checked. An area with fewer than three vertices sets no limit.
bool Qualifies(EGenericObject* unit, bool idle) {
  if (unit == nullptr || !unit->IsCommandable() || unit->mHidden) return false;
  if (idle && !unit->IsIdle()) return false;
  const VisVector_cl p = unit->GetPosition();
  const Polygon& area = gScene->GetAreaPolygon();
  return area.GetVertexCount() < 3 || area.IsInside(p.x, p.y);
}

// Searches from the unit behind the given one, or from the first if that is null or not in the
// map. It does not wrap: null at the end is what lets Jump pass from vehicles to persons.
template <class T>
EGenericObject* NextQualifying(maptree<int32_t, T*>& units, EGenericObject* after, bool idle) {
  auto* n = units.First();
  if (after != nullptr)
    for (auto* m = units.First(); m != nullptr; m = units.Next(m))
      if (m->value == after) {
        n = units.Next(m);
        break;
      }
  for (; n != nullptr; n = units.Next(n))
    if (Qualifies(n->value, idle)) return n->value;
  return nullptr;
}

}  // namespace

static bool PlaceOnGround(GameCamera& camera, EGenericObject& unit) {
  const VisVector_cl f = FloorUnder(ScreenW() * 0.5f, ScreenH() * 0.5f, camera);
  const VisVector_cl p = camera.GetPositionRef();
  const VisVector_cl u = unit.GetPosition();
  // Moves the camera by the offset from the floor point at the screen centre to the unit. With the
  // camera at x 100, the floor point at 400 and the unit at 1000, it goes to 700.
  camera.MoveToZoom(u.x + p.x - f.x, u.y + p.y - f.y, p.z, false);
  return true;
}

// An explicit id is taken without the Qualifies test; -1 steps to the unit after the target,
// vehicles first and then persons. On success the target is updated, so repeated calls walk
// through the squad.
static bool Jump(Game& game, int id, bool idle, int& target) {
  GameCamera* camera = Camera();
  if (camera == nullptr || gScene == nullptr) return false;
  EGenericObject* unit = nullptr;
  if (id != -1) {
    unit = gScene->GetObject(id);
    if (unit == nullptr) return false;
  } else {
    EGenericObject* current = target != -1 ? gScene->GetObject(target) : nullptr;
    const bool onPerson = current != nullptr && current->mType == ACTOR_PERSON;
    if (!onPerson) unit = NextQualifying(gScene->mVehicles, current, idle);
    if (unit == nullptr) unit = NextQualifying(gScene->mPersons, onPerson ? current : nullptr, idle);
    if (unit == nullptr) {
      // Past the last person the target is cleared and this call fails; the next one starts again
      // at the first vehicle.
      target = -1;
      return false;
    }
  }
  (void)game;
  EVehicle* vehicle = unit->mType == ACTOR_VEHICLE ? dynamic_cast<EVehicle*>(unit) : nullptr;
  if (vehicle != nullptr && IsFlyingHelicopter(*vehicle)) {
    VisVector_cl g;
    if (vehicle->mEntity != nullptr)
      g = vehicle->mEntity->GetPosition();
    else
      g = vehicle->GetPosition();
    g.z = gScene->GetSceneGrid().GetSurfaceHeight(g);
    VisVector_cl look;
    TraceCameraView(look);
    VisVector_cl stored;
    camera->GetPosition(stored);
    const VisVector_cl v = look - stored;
    VisVector_cl orientation = camera->GetOrientation();
    orientation.y = camera->GetMaxPitch();
    // A flying helicopter is framed from 2000 above the surface below it at the steepest pitch, so
    // only 0.3 of the old horizontal offset is kept.
    camera->MoveTo(g.x - 0.3f * v.x, g.y - 0.3f * v.y, g.z + 2000.0f, false);
    camera->SetOrientation(orientation);
  } else {
    PlaceOnGround(*camera, *unit);
  }
  target = unit->mID;
  return true;
}

bool Game::JumpToNextVehicle(int id) { return Jump(*this, id, false, mJumpTarget); }
bool Game::JumpToNextIdleVehicle(int id) { return Jump(*this, id, true, mJumpTarget); }

void Game::CenterCameraHeight() {
  GameCamera* camera = Camera();
  if (camera == nullptr) return;
  const VisVector_cl f = FloorUnder(ScreenW() * 0.5f, ScreenH() * 0.5f, *camera);
  float upper = 0.0f, lower = 0.0f;
  ZoomLimits(camera->GetMaxHeight(), camera->GetMinHeight(), camera->GetMaxPitch(), camera->GetMinPitch(),
             camera->GetOrientation().y, upper, lower);
  upper -= f.z;
  lower -= f.z;
  // The middle of the zoom range, as a height in the world above the camera's floor.
  const float zoom = (upper + lower) * 0.5f;
  // Zoom counts from the ground plus the minimum height, so both are added back for a world
  // height. With ground 0, minimum 500 and zoom 2000 the plane is at 2500.
  const float planeZ = camera->GetGroundHeight() + camera->GetMinHeight() + zoom;
  const VisVector_cl& p = camera->GetPositionRef();
  const VisVector_cl start(p.x, p.y, WorldHeight(*camera));
  const float dz = f.z - start.z;
  if (std::fabs(dz) < 0.0005f) return;
  // Slides the camera along its line to the floor point, which therefore stays in the centre. From
  // height 4000 over a floor at 0 to a plane at 2500, t is -1500 / -4000 = 0.375. The check above
  // avoids dividing by a dz near zero.
  const float t = (planeZ - start.z) / dz;
  camera->MoveToZoom(start.x + (f.x - start.x) * t, start.y + (f.y - start.y) * t, zoom, false);
}

}  // namespace VI3
