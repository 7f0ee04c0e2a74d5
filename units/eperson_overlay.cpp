// EPerson: the indicators over a person on the screen: the contamination
// icon, the gangster symbol and, for a selected person whose condition the
// player knows, a health bar in a frame.
#include <algorithm>

#include "app/registrations/engineregistrations.h"
#include "app/vcamera.h"
#include "app/vgeometryhelper.h"
#include "engine/core/visglobals.h"
#include "engine/model/vismodel.h"
#include "engine/render/visrenderer.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/gamecamera.h"
#include "gfx/screenoverlays.h"
#include "units/eperson.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// False without a game or without the callback, so outside a game the icons are not held back for
// a cutscene.
bool CutsceneRuns() {
  const SceneLink& link = GetSceneLink();
  return link.HasGame() && link.missionCutsceneRunning != nullptr && link.missionCutsceneRunning();
}

}  // namespace

// Gives the pixel position the indicators hang from: x from the projected mCentre, y from the
// highest projected corner of the model box's top face. On false, x and y are left as the caller
// set them, so callers have to test the result.
bool EPerson::ComputeScreenAnchor(float& x, float& y) {
  if (mEntity == nullptr || gScene == nullptr || !Vision::IsInitialized()) return false;
  VCamera* camera = gScene->GetCamera();
  if (camera == nullptr) return false;
  VisVector_cl eye = camera->GetPosition();
  if (auto* game = dynamic_cast<GameCamera*>(camera)) game->GetSmoothedPosition(eye);
  const VisMatrix3x3_cl view = camera->GetRotationMatrix();
  float fovX = 90.0f, fovY = 67.5f;
  Vision::Renderer.GetFinalFOV(fovX, fovY);
  const float width = static_cast<float>(cvar::r_xres().GetInt());
  const float height = static_cast<float>(cvar::r_yres().GetInt());
  float cx = 0.0f, cy = 0.0f;
  if (!VGeometryHelper::ProjectToScreen(mCentre, eye, view, fovX, fovY, cx, cy)) return false;
  VisBoundingBox_cl box;
  VisModelInterface_cl* model = mEntity->GetModel();
  if (model == nullptr || !model->GetModelBoundingBox(box)) return false;
  const VisVector_cl at = mEntity->GetPosition();
  float top = 1e30f;
  // Bit 0 of the corner number picks max or min x and bit 1 max or min y, so corner 1 is max x
  // with min y and corner 3 is max x with max y.
  for (int corner = 0; corner < 4; ++corner) {
    const VisVector_cl p(at.x + ((corner & 1) ? box.m_vMax.x : box.m_vMin.x),
                         at.y + ((corner & 2) ? box.m_vMax.y : box.m_vMin.y), at.z + box.m_vMax.z);
    // The result of the projection is not tested here. The huge start value keeps a corner for
    // which py is not written from winning the minimum.
    float px = 0.0f, py = 1e30f;
    VGeometryHelper::ProjectToScreen(p, eye, view, fovX, fovY, px, py);
    top = std::min(top, py);
  }
  // When no corner supplied a height, the height of the projected centre stands in.
  if (top > 1e29f) top = cy;
  // The projected values are fractions of the screen: cx 0.5 at a width of 1920 gives x 960.
  x = cx * width;
  y = top * height;
  return true;
}

void EPerson::PlaceGangsterIcon() {
  float x = 0.0f, y = 0.0f;
  if (mGangsterIcon == nullptr || !ComputeScreenAnchor(x, y)) return;
  // A 16 by 16 square that ends 4 pixels above the anchor, where the frame of the health bar
  // begins: with y 300 it spans 280 to 296.
  mGangsterIcon->SetRect(x - 8.0f, y - 20.0f, x + 8.0f, y - 4.0f, 255, 255, 255, 255);
  mGangsterIcon->Show();
}

// Hides first and shows again further down, so an early return leaves hidden what no longer
// applies.
void EPerson::UpdateScreenOverlay() {
  const SceneLink& link = GetSceneLink();
  const bool game = link.HasGame();
  const bool visible = IsInSight();
  // Applies in a game only; without one, the bars are decided by the editor's display options
  // below.
  if (game && (mHidden || !IsSelected() || !mClassified || !visible)) {
    if (mLifeBarFrame != nullptr) mLifeBarFrame->Hide();
    if (mLifeBar != nullptr) mLifeBar->Hide();
  }
  if (mContaminationIcon != nullptr) mContaminationIcon->Hide();
  if (mGangsterIcon != nullptr) mGangsterIcon->Hide();
  if (mHidden) return;
  const bool cutscene = CutsceneRuns();
  // A person in sight who is neither classified nor contaminated can still show the gangster
  // symbol, but gets no bar.
  if ((!mClassified && !IsContaminated()) || !visible) {
    if (visible && !cutscene) PlaceGangsterIcon();
    return;
  }
  if (!Vision::IsInitialized()) return;
  // The two rectangles are made when first needed and then reused on later calls.
  if (mLifeBarFrame == nullptr) mLifeBarFrame = new ScreenRect(true, 2097152, -1);
  if (mLifeBar == nullptr) mLifeBar = new ScreenRect(false, 2097152, -1);
  float x = 0.0f, y = 0.0f;
  // Off the screen (or behind the camera) nothing shows: the icons keep no stale place.
  if (!ComputeScreenAnchor(x, y)) {
    mLifeBarFrame->Hide();
    mLifeBar->Hide();
    return;
  }
  // Both icons take the same place. During a cutscene they are still moved, but stay hidden.
  for (ScreenIconQuad* icon : {mContaminationIcon, mGangsterIcon}) {
    if (icon == nullptr) continue;
    icon->SetRect(x - 8.0f, y - 20.0f, x + 8.0f, y - 4.0f, 255, 255, 255, 255);
    if (!cutscene) icon->Show();
  }
  // Bit 32768 of the display options switches the bars off; without the callback they stay on.
  const bool editorBars =
      !game && link.InEditor() && (link.editorDisplayOptions == nullptr || (link.editorDisplayOptions() & 32768u) == 0);
  if (!(mClassified && ((game && IsSelected()) || editorBars))) {
    mLifeBarFrame->Hide();
    mLifeBar->Hide();
    return;
  }
  float fraction = 0.0f;
  uint8_t red = 80, green = 250, blue = 80;
  if (mState == PERSONSTATE_NORMAL) {
    // A maximum of zero counts as an empty bar instead of being divided by.
    fraction = mMaxHealth != 0.0f ? mHealth / mMaxHealth : 0.0f;
  } else {
    fraction = GetLifeFraction();
    red = 250;
    green = mState == PERSONSTATE_INJURED ? 80 : 128;
    blue = mState == PERSONSTATE_INJURED ? 80 : 128;
  }
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  mLifeBarFrame->SetRect(x - 8.0f, y - 4.0f, x + 8.0f, y + 1.0f, 0, 0, 0, 128);
  // The fill has 14 pixels at most, one pixel inside the frame on the left and right: fraction 0.5
  // runs from x - 7 to x. The clamp above keeps it from leaving the frame.
  mLifeBar->SetRect(x - 7.0f, y - 3.0f, x - 7.0f + 14.0f * fraction, y, red, green, blue, 170);
  mLifeBarFrame->Show();
  mLifeBar->Show();
}

// Works in the editor only. The icon is hidden before the anchor is computed, so a person off the
// screen does not keep the icon at its last place.
void EPerson::DrawOverlay() {
  if (!GetSceneLink().InEditor() || mContaminationIcon == nullptr) return;
  mContaminationIcon->Hide();
  float x = 0.0f, y = 0.0f;
  if (!ComputeScreenAnchor(x, y)) return;
  mContaminationIcon->SetRect(x - 8.0f, y - 20.0f, x + 8.0f, y - 4.0f, 255, 255, 255, 255);
  mContaminationIcon->Show();
}
