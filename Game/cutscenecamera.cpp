/*
 * Cutscene calls drive the scene's camera, which is looked up anew for each call, so a changed
 * scene or camera is followed. Without one, reads work on default values and writes do nothing. An
 * installed camera takes precedence over this one.
 */
#include "Game/cutscenecamera.h"

#include <cmath>

#include "app/vcamera.h"
#include "engine/math/vismath.h"
#include "gfx/gamecamera.h"
#include "world/escene.h"

namespace {

// The scene's camera: its position and its angles.
class SceneCutSceneCamera : public CutSceneCamera {
 public:
  // In the world: the strategy camera's x, y and the height it goes to.
  VisVector_cl GetPosition() override {
    VCamera* camera = Camera();
    if (camera == nullptr) return VisVector_cl();
    VisVector_cl position = camera->GetPosition();
    if (auto* game = dynamic_cast<GameCamera*>(camera)) game->GetPosition(position);
    return position;
  }
  void SetPosition(const VisVector_cl& position) override {
    if (VCamera* camera = Camera()) camera->SetPosition(position);
  }
  VisVector_cl GetAngles() override {
    VCamera* camera = Camera();
    return camera != nullptr ? camera->GetOrientation() : VisVector_cl();
  }
  void SetAngles(const VisVector_cl& angles) override {
    if (VCamera* camera = Camera()) camera->SetOrientation(angles);
  }
  VisMatrix3x3_cl GetRotation() override { return VisMath_cl::EulerToMatrix(GetAngles()); }
  void SetRotation(const VisMatrix3x3_cl& rotation) override { SetAngles(VisMath_cl::MatrixToEuler(rotation)); }

 private:
  static VCamera* Camera() { return gScene != nullptr ? gScene->GetCamera() : nullptr; }
};

}  // namespace

void CutSceneCamera::MoveRelative(const VisVector_cl& delta) {
  // The heading is in degrees. At 90, c is about 0 and s is 1, so a delta of (10, 0, 0) moves the
  // camera 10 along y; the height is added unturned.
  const float heading = GetAngles().x * 3.14159265f / 180.0f;
  const float c = std::cos(heading), s = std::sin(heading);
  VisVector_cl p = GetPosition();
  p.x += c * delta.x - s * delta.y;
  p.y += s * delta.x + c * delta.y;
  p.z += delta.z;
  SetPosition(p);
}

CutSceneCamera* CutSceneCamera::Get() {
  if (sInstalled != nullptr) return sInstalled;
  // Built on the first call that finds nothing installed.
  static SceneCutSceneCamera scene;
  return &scene;
}
