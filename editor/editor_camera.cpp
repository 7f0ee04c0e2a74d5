// The editor's view of the world through the scene's strategy camera: edge scrolling, the wheel,
// the arrow and page keys, the middle-button orbit, centring, captured locations; and the
// free-flight camera while the tool layer is hidden.
#include <algorithm>
#include <cmath>

#include "app/cameramanager.h"
#include "app/picking.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "baselib/console/console.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "engine/core/visglobals.h"
#include "engine/core/vistimer.h"
#include "engine/math/vismath.h"
#include "gfx/gamecamera.h"
#include "tools/xgui.h"
#include "tools/xguimenu.h"
#include "tools/xmousestate.h"
#include "world/cameraflight.h"
#include "world/escene.h"
#include "world/polygon.h"

using namespace editorkeys;

namespace {


GameCamera* SceneCamera() { return gScene != nullptr ? dynamic_cast<GameCamera*>(gScene->GetCamera()) : nullptr; }

// The free-flight state of the whole run.
struct FreeFlight {
  float yawRate = 0.0f, pitchRate = 0.0f;
  VisVector_cl velocity{0.0f, 0.0f, 0.0f};
  float speed = 1.0f;
};
FreeFlight gFlight;

VCamera* FreeCamera() {
  CameraManager* cameras = CameraManager::GetExisting();
  return cameras != nullptr ? cameras->FindCamera("Free") : nullptr;
}

// Rodrigues' rotation of v about the unit axis by degrees.
VisVector_cl RotateAbout(const VisVector_cl& v, const VisVector_cl& axis, float degrees) {
  const float a = degrees / kDegreesPerRadian;
  const float c = std::cos(a), s = std::sin(a);
  return v * c + axis.Cross(v) * s + axis * (axis.Dot(v) * (1.0f - c));
}

bool ToolLayerHidden() {
  XGUIMenu* menu = XGUIMenu::GetExisting();
  return menu != nullptr && !menu->IsActive();
}

}  // namespace

void Editor::UpdateCamera() {
  XMouseState* mouse = XGUI::GetMouseState();
  GameCamera* camera = SceneCamera();
  if (mouse == nullptr || camera == nullptr) return;
  if (mouse->IsButtonDown(2) || IsPaused()) return;
  mLastWheel = mouse->GetWheel();
  const int x = mouse->GetX(), y = mouse->GetY();
  const int w = XGUI::GetScreenWidth(), h = XGUI::GetScreenHeight();
  const float s = x <= 1 ? 1.0f : x >= w - 2 ? -1.0f : 0.0f;
  const float f = y <= 1 ? 1.0f : y >= h - 2 ? -1.0f : 0.0f;
  if (f == 0.0f && s == 0.0f && mCameraVelocity.GetLength() == 0.0f) return;
  const float dt = Vision::Timer.GetTimeDifference();
  VisVector_cl position;
  camera->GetPosition(position);
  const float speed = (position.z - camera->GetGroundHeight()) * dt * 0.3f;
  const VisVector_cl target(f * speed, s * speed, 0.0f);
  const float k = std::pow(0.5f, 10.0f * dt);
  mCameraVelocity = mCameraVelocity * k + target * (1.0f - k);
  const VisVector_cl step = ShiftDown() ? mCameraVelocity * 4.0f : mCameraVelocity;
  camera->MoveRelative(step, false);
  if (mCameraVelocity.GetLength() <= 0.001f) mCameraVelocity.Set(0.0f, 0.0f, 0.0f);
  PushCameraIntoBounds(*camera);
}

void Editor::PushCameraIntoBounds(GameCamera& camera) {
  if (gScene == nullptr || !gScene->mMapBoundsBlockCamera) return;
  const Polygon& bounds = gScene->GetAreaPolygon();
  const int count = bounds.GetVertexCount();
  if (count == 0) return;
  const VisVector_cl centre = bounds.GetCenter();
  const float w = float(XGUI::GetScreenWidth()), h = float(XGUI::GetScreenHeight());
  const float corners[4][2] = {{50.0f, 50.0f}, {w - 50.0f, 50.0f}, {50.0f, h - 50.0f}, {w - 50.0f, h - 50.0f}};
  for (const auto& corner : corners) {
    VisVector_cl p(0.0f, 0.0f, 0.0f);
    PickFloorPoint(corner[0], corner[1], p);
    if (bounds.IsInside(p.x, p.y)) continue;
    float u = 0.0f;
    int edge = -1;
    if (!bounds.FindFirstCrossedEdge(p.x, p.y, centre.x, centre.y, u, edge) || edge < 0 || edge >= count) continue;
    const PolygonVertex* a = bounds.GetPoint(edge);
    const PolygonVertex* b = bounds.GetPoint((edge + 1) % count);
    if (a == nullptr || b == nullptr) continue;
    VisVector_cl e(b->x - a->x, b->y - a->y, 0.0f);
    if (bounds.IsCounterClockwise() == 1) e = e * -1.0f;
    VisVector_cl n(e.y, -e.x, 0.0f);
    if (n.GetLength() == 0.0f) continue;
    n.Normalize();
    const float d = (p - centre).GetLength();
    VisVector_cl position;
    camera.GetPosition(position);
    camera.MoveTo(position.x + n.x * d * u * 0.3f, position.y + n.y * d * u * 0.3f, position.z, false);
  }
}

void Editor::OnWheel(const XEvent& event) {
  GameCamera* camera = SceneCamera();
  if (camera == nullptr) return;
  float delta = float(event.GetInt() - mLastWheel);
  const VisVector_cl angles = camera->GetOrientation();
  const float s = std::fabs(std::sin(angles.y / kDegreesPerRadian));
  const float upper = s * (cvar::z4_maxcamz().GetFloat() / std::sin(cvar::z4_maxcampitch().GetFloat() / kDegreesPerRadian)) -
                      cvar::z4_mincamz().GetFloat();
  const float lower = s * (cvar::z4_mincamz().GetFloat() / std::sin(cvar::z4_mincampitch().GetFloat() / kDegreesPerRadian)) -
                      cvar::z4_mincamz().GetFloat();
  const float height = camera->GetPositionRef().z - delta;
  if (height < 0.0f && delta > 0.0f) {
    delta = 0.0f;
  } else if (!camera->GetFreeHeight()) {
    if (height > upper && delta < 0.0f) delta = 0.0f;
    if (height < lower && delta > 0.0f) delta = 0.0f;
  }
  const VisMatrix3x3_cl view = VisMath_cl::EulerToMatrix(0.0f, angles.y, angles.z);
  VisVector_cl move = view.GetColumn(0) * (2.0f * delta);
  if (ShiftDown()) move = move * 4.0f;
  if (move.GetLength() != 0.0f) camera->MoveRelative(move, false);
  mLastWheel = event.GetInt();
}

bool Editor::OnCameraEvent(const XEvent& event) {
  GameCamera* camera = SceneCamera();
  if (event.type == XEV_KEY_DOWN) {
    if (camera == nullptr) return true;
    switch (event.GetInt()) {
      case kUp: camera->MoveRelative(40.0f, 0.0f, 0.0f, false); break;
      case kDown: camera->MoveRelative(-40.0f, 0.0f, 0.0f, false); break;
      case kLeft:
        if (ShiftDown()) camera->Rotate(2.0f, 0.0f, 0.0f);
        else camera->MoveRelative(0.0f, 40.0f, 0.0f, false);
        break;
      case kRight:
        if (ShiftDown()) camera->Rotate(-2.0f, 0.0f, 0.0f);
        else camera->MoveRelative(0.0f, -40.0f, 0.0f, false);
        break;
      case kPageUp: camera->MoveRelative(0.0f, 0.0f, 40.0f, false); break;
      case kPageDown: camera->MoveRelative(0.0f, 0.0f, -40.0f, false); break;
      default: break;
    }
    return true;
  }
  const float x = event.GetFloat(), y = event.GetFloat2();
  const float w = float(XGUI::GetScreenWidth()), h = float(XGUI::GetScreenHeight());
  if (event.type == XEV_MIDDLE_CLICK) {
    mLastMouseX = x;
    mLastMouseY = y;
    VisVector_cl pivot;
    if (PickFloorPoint(w / 2.0f, h / 2.0f, pivot)) {
      mPivot = pivot;
      Pause();
    }
    return true;
  }
  if (event.type == XEV_DRAG_MIDDLE) {
    if (camera == nullptr) return true;
    const float dx = (x - mLastMouseX) / w * 2.0f, dy = (y - mLastMouseY) / h * 2.0f;
    mLastMouseX = x;
    mLastMouseY = y;
    VisVector_cl r = camera->GetPosition() - mPivot;
    if (std::fabs(dx) > 0.001f) r = RotateAbout(r, VisVector_cl(0.0f, 0.0f, 1.0f), dx * kDegreesPerRadian);
    const float length = r.GetLength();
    if (length > 0.0f) {
      const float a = std::acos(std::clamp(r.z / length, -1.0f, 1.0f)) * kDegreesPerRadian;
      const bool bounded = gScene != nullptr && gScene->mMapBoundsBlockCamera;
      const float lowest = bounded ? 90.0f - cvar::z4_maxcampitch().GetFloat() : 0.0f;
      const float highest = 90.0f - cvar::z4_mincampitch().GetFloat();
      const float next = a + dy * kDegreesPerRadian;
      if (next > lowest && next < highest && std::fabs(dy) > 0.001f) {
        VisVector_cl axis = r.Cross(VisVector_cl(0.0f, 0.0f, 1.0f));
        if (axis.GetLength() > 0.0f) {
          axis.Normalize();
          r = RotateAbout(r, axis, dy * kDegreesPerRadian);
        }
      }
    }
    const VisVector_cl position = mPivot + r;
    camera->SetPosition(position);
    const VisVector_cl angles = VisMath_cl::MatrixToEuler(VisMath_cl::MatrixLookAt(position, mPivot));
    camera->SetOrientation(angles.x, angles.y, angles.z);
    return true;
  }
  if (event.type == XEV_MIDDLE_UP) {
    Resume();
    return false;
  }
  return false;
}

bool Editor::MoveCameraOver(float x, float y) {
  GameCamera* camera = SceneCamera();
  if (camera == nullptr) return false;
  VisVector_cl position;
  camera->GetPosition(position);
  return camera->MoveTo(x, y, position.z, false);
}

void Editor::CenterCamera() {
  GameCamera* camera = SceneCamera();
  if (camera == nullptr || gScene == nullptr) return;
  const int n = gScene->mColorMapHeight;
  float h = 0.0f;
  const size_t index = size_t(n / 2) * size_t(n) + size_t(n / 2);
  if (n > 0 && index < gScene->mColorMap.size()) h = float(gScene->mColorMap[index]) / 65535.0f * 8192.0f;
  camera->MoveTo(0.0f, 0.0f, h + 1000.0f, false);
}

void Editor::CaptureCameraLocation() {
  GameCamera* camera = SceneCamera();
  if (camera == nullptr || gScene == nullptr) return;
  BLString name;
  for (int i = 0;; ++i) {
    name = BLString::Printf("Unnamed%i", i);
    if (gScene->FindCameraLocation(name) == nullptr) break;
  }
  if (CameraFlight* location = gScene->AddCameraLocation(name)) {
    camera->GetPosition(location->mTargetPosition);
    location->mTargetOrientation = camera->GetOrientation();
  }
  LogPrintf("Captured camera location '%s'", name.Text());
}

void Editor::ApplyFreeCamera(VCamera* camera) {
  if (camera == nullptr) return;
  camera->AddOrientation(gFlight.yawRate, gFlight.pitchRate, 0.0f);
  const VisMatrix3x3_cl rotation = camera->GetRotationMatrix();
  const VisVector_cl move = rotation.GetColumn(0) * gFlight.velocity.y + rotation.GetColumn(1) * gFlight.velocity.x +
                            rotation.GetColumn(2) * gFlight.velocity.z;
  camera->SetPosition(camera->GetPosition() + move);
}

void Editor::UpdateBrushCursor() {
  if (mBrushCursor == nullptr) return;
  XMouseState* mouse = XGUI::GetMouseState();
  if (mMode != kModeTerrain || mBrushSettings.masksDown || ToolLayerHidden() || mouse == nullptr) {
    mBrushCursor->Hide();
    return;
  }
  mBrushCursor->Update(mBrushSettings, gScene != nullptr ? gScene->mColorMapWidth : 0, float(mouse->GetX()),
                       float(mouse->GetY()));
}

void Editor::OnForward(float value) { gFlight.velocity.y += 2.0f * gFlight.speed * value; }
void Editor::OnBackward(float value) { gFlight.velocity.y -= 2.0f * gFlight.speed * value; }
void Editor::OnLeft(float value) { gFlight.velocity.x += 2.0f * gFlight.speed * value; }
void Editor::OnRight(float value) { gFlight.velocity.x -= 2.0f * gFlight.speed * value; }
void Editor::OnLookLeft(float value) { gFlight.yawRate += value; }
void Editor::OnLookRight(float value) { gFlight.yawRate -= value; }
void Editor::OnLookUp(float value) { gFlight.pitchRate -= value; }
void Editor::OnLookDown(float value) { gFlight.pitchRate += value; }

void Editor::OnFast(float value) {
  if (value > 0.0f) {
    gFlight.speed = 4.0f;
    gFlight.velocity = gFlight.velocity * 4.0f;
  } else {
    gFlight.speed = 1.0f;
    gFlight.velocity = gFlight.velocity * 0.25f;
  }
}

void Editor::OnWireframe(float value) {
  if (value > 0.0f) cvar::r_wireframe().SetInt(cvar::r_wireframe().GetInt() != 0 ? 0 : 1);
}

void Editor::OnCameraHome(float value) {
  if (value <= 0.0f || gEditor == nullptr || !ToolLayerHidden()) return;
  GameCamera* game = SceneCamera();
  VCamera* free = FreeCamera();
  if (game == nullptr || free == nullptr) return;
  VisVector_cl position;
  game->GetEntityPosition(position);
  free->SetPosition(position);
  free->SetOrientation(game->GetOrientation());
}

void Editor::OnCameraEnd(float value) {
  if (value <= 0.0f || gEditor == nullptr || !ToolLayerHidden()) return;
  GameCamera* game = SceneCamera();
  VCamera* free = FreeCamera();
  if (game == nullptr || free == nullptr) return;
  const VisVector_cl& position = free->GetPosition();
  game->MoveTo(position.x, position.y, position.z, false);
}
