// EVehicle: the siren, the own siren file, the brake lights' timer, the
// unit-number badge and the energy bar over the vehicle on the screen.
#include <algorithm>

#include "app/registrations/appregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/vcamera.h"
#include "app/vgeometryhelper.h"
#include "audio/ahelper.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "engine/core/visglobals.h"
#include "engine/model/vismodel.h"
#include "engine/render/visrenderer.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "gfx/gamecamera.h"
#include "gfx/screenoverlays.h"
#include "net/esoundplayer.h"
#include "units/evehicle.h"
#include "units/vehicletype.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// Plays the vehicle's siren and attached sounds by handle and draws a number badge and an energy
// bar over it in screen space. A value above 0 in mSiren stands for a running siren: PlaySiren
// starts one only when there is none, and UpdateSirenPosition moves it or resets the handle once
// the sample has ended. SetUnitNumber builds the badge icons, DrawStatusOverlay creates the bar on
// demand, and both are placed at the point ComputeScreenAnchor finds. The release methods delete
// these objects and null their pointers, which the drawing code tests.
bool StartsWithFolded(const char16_t* text, const char* prefix) {
  for (; *prefix != 0; ++text, ++prefix) {
    char16_t c = *text;
    // Only the text is folded, so the prefix must be given in lower case. A text shorter than the
    // prefix mismatches at its terminating 0, which ends the loop before it reads further.
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    if (c != char16_t(*prefix)) return false;
  }
  return true;
}

// Inside "mod:" or "base:", no "..", no absolute path after the device.
bool SirenNameSafe(const BLWString& name) {
  const char16_t* text = name.c_str();
  int start = 0;
  if (StartsWithFolded(text, "mod:"))
    start = 4;
  else if (StartsWithFolded(text, "base:"))
    start = 5;
  else
    return false;
  const int length = name.Length();
  // Two separators directly behind the prefix are refused, in either slash style or a mix of both.
  if (start < length && (text[start] == u'/' || text[start] == u'\\') && start + 1 < length &&
      (text[start + 1] == u'/' || text[start + 1] == u'\\'))
    return false;
  // Starts behind the prefix so that the prefix's own colon is not counted. Two dots in a row are
  // refused anywhere, even inside a name such as "a..b".
  for (int i = start; i < length; ++i) {
    if (text[i] == u':' ) return false;
    if (text[i] == u'.' && i + 1 < length && text[i + 1] == u'.') return false;
  }
  return true;
}

}  // namespace

// An empty name is accepted and means that the vehicle has no siren of its own. A refused name is
// stored as empty, which has the same effect.
void EVehicle::SetSirenFile(const BLWString& file) {
  if (file.Length() == 0 || SirenNameSafe(file)) {
    mSirenFile = file;
    return;
  }
  LogPrintf("?Vehicle %d: the siren file \"%S\" lies outside mod: and base:; the type's siren is used", mID,
            file.c_str());
  mSirenFile = BLWString(u"");
}

// The vehicle's own file wins if it exists; otherwise the type's file is used. An empty result
// means silence, which PlaySiren checks for.
BLWString EVehicle::SirenFileToPlay() const {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (mSirenFile.Length() > 0 && fs != nullptr && fs->Exists(mSirenFile)) return mSirenFile;
  bool onlyIfPresent = false;
  const char* siren = vehicletype::SirenFile(GetVehicleType(), &onlyIfPresent);
  if (siren == nullptr) return BLWString(u"");
  const BLWString file(siren);
  // Some types name a file that may be absent; for those, a missing file or file system gives no
  // siren. For the others the name is returned unchecked.
  if (onlyIfPresent && (fs == nullptr || !fs->Exists(file))) return BLWString(u"");
  return file;
}

void EVehicle::PlaySiren() {
  // The handle test keeps repeated calls from stacking sirens on top of each other.
  if (mSiren > 0 || !IsBlueLightEnabled()) return;
  const BLWString file = SirenFileToPlay();
  if (file.Length() == 0) return;
  if (ESoundPlayer* player = ESoundPlayer::GetInstance()) {
    const int handle = player->PlaySample3D(file, mPosition.x, mPosition.y, mPosition.z, false);
    // Without a positive handle mSiren keeps its old value, so a later call can try again.
    if (handle > 0) mSiren = handle;
  }
}

void EVehicle::UpdateSirenPosition() {
  if (mSiren <= 0) return;
  AHelper* sounds = AHelper::GetExisting();
  if (sounds == nullptr || !sounds->IsSamplePlaying(mSiren)) {
    // Forgetting the ended sample lets PlaySiren start the next one; the siren is played without
    // looping.
    mSiren = -1;
    return;
  }
  sounds->SetSamplePosition(mSiren, mPosition.x, mPosition.y, mPosition.z, false);
}

int EVehicle::StartAttachedSound(const char* file, bool looping) {
  ESoundPlayer* player = ESoundPlayer::GetInstance();
  if (player == nullptr) return -1;
  const int handle = player->PlaySample3D(BLWString(file), mPosition.x, mPosition.y, mPosition.z, looping);
  // A handle of 0 is turned into -1, the value StopTrainSound takes for no sound. Only a started
  // sample is attached to the vehicle.
  if (handle == 0) return -1;
  AttachSound(handle);
  return handle;
}

void EVehicle::StopTrainSound() {
  if (mTrainSound == -1) return;
  // Detached while the handle is still known; resetting the field afterwards makes a second call
  // do nothing.
  UnattachSound(mTrainSound);
  if (AHelper* sounds = AHelper::GetExisting()) sounds->StopSample(mTrainSound);
  mTrainSound = -1;
}

void EVehicle::ReleaseOverlays() {
  ReleaseBadge();
  delete mEnergyBarFill;
  mEnergyBarFill = nullptr;
  delete mEnergyBarFrame;
  mEnergyBarFrame = nullptr;
}

// Nulling each pointer after its delete allows repeated calls and lets HideBadge and the drawing
// code see that there is no badge.
void EVehicle::ReleaseBadge() {
  for (ScreenIconQuad*& icon : mNumberIcons) {
    delete icon;
    icon = nullptr;
  }
  delete mVoiceIcon;
  mVoiceIcon = nullptr;
  delete mBadgeFrame;
  mBadgeFrame = nullptr;
}

// Rebuilds the badge only when the number changes, so the textures are not created anew for an
// unchanged number. The old icons go first, which also means that a number outside 1..99 leaves
// the vehicle without a badge.
void EVehicle::SetUnitNumber(int32_t number) {
  if (number == mVoiceNumber) return;
  mVoiceNumber = number;
  ReleaseBadge();
  if (number < 1 || number > 99 || !Vision::IsInitialized()) return;
  auto digit = [](int d) {
    return new ScreenIconQuad(BLWString(BLString::Printf("mod:Textures/number%d.dds", d).Text()), kOverlayOrder, -1);
  };
  if (number < 10) {
    mNumberIcons[0] = digit(number);
  } else {
    // 42 gives icons for 4 and 2, while 7 fills the first place alone; an empty second place is
    // how the drawing code recognises a single digit.
    mNumberIcons[0] = digit(number / 10);
    mNumberIcons[1] = digit(number % 10);
  }
  mVoiceIcon = new ScreenIconQuad(BLWString(u"mod:Textures/voice_vehicle.dds"), kOverlayOrder, -1);
  mBadgeFrame = new ScreenRect(true, kOverlayOrder, -1);
}

// Finds the pixel above the vehicle where badge and bar hang, and the pixel of its middle for the
// connecting line. False means no usable anchor, and the outputs must then not be used.
bool EVehicle::ComputeScreenAnchor(float& x, float& y, float& midX, float& midY, bool& midOnScreen) const {
  if (mEntity == nullptr || gScene == nullptr || !Vision::IsInitialized()) return false;
  VCamera* camera = gScene->GetCamera();
  if (camera == nullptr) return false;
  VisBoundingBox_cl box;
  VisModelInterface_cl* model = mEntity->GetModel();
  if (model == nullptr || !model->GetModelBoundingBox(box)) return false;
  VisVector_cl eye = camera->GetPosition();
  // A game camera supplies its smoothed position, which then replaces the plain one as the eye for
  // the projections below.
  if (auto* game = dynamic_cast<GameCamera*>(camera)) game->GetSmoothedPosition(eye);
  const VisMatrix3x3_cl view = camera->GetRotationMatrix();
  float fovX = 90.0f, fovY = 67.5f;
  Vision::Renderer.GetFinalFOV(fovX, fovY);
  const float width = static_cast<float>(cvar::r_xres().GetInt());
  const float height = static_cast<float>(cvar::r_yres().GetInt());
  const VisVector_cl at = mEntity->GetPosition();
  const VisMatrix3x3_cl turn = mEntity->GetRotationMatrix();
  // The model box is in the entity's own space, so each point is turned and moved into the world
  // before projection.
  auto world = [&](float lx, float ly, float lz) { return at + turn * VisVector_cl(lx, ly, lz); };
  const float cx = 0.5f * (box.m_vMin.x + box.m_vMax.x), cy = 0.5f * (box.m_vMin.y + box.m_vMax.y);
  float topX = 0.0f, topY = 0.0f;
  if (!VGeometryHelper::ProjectToScreen(world(cx, cy, box.m_vMax.z), eye, view, fovX, fovY, topX, topY)) return false;
  float top = topY;
  // The two bits of the counter pick min or max in x and y, giving the four upper corners. The
  // smallest projected y is the highest on the screen, so the overlay clears the corner that
  // sticks up most; a corner that cannot be projected is skipped.
  for (int corner = 0; corner < 4; ++corner) {
    float px = 0.0f, py = 1e30f;
    if (VGeometryHelper::ProjectToScreen(world((corner & 1) ? box.m_vMax.x : box.m_vMin.x,
                                               (corner & 2) ? box.m_vMax.y : box.m_vMin.y, box.m_vMax.z),
                                         eye, view, fovX, fovY, px, py))
      top = std::min(top, py);
  }
  // The projection yields fractions of the screen: 0.5 at a width of 1920 becomes pixel 960.
  x = topX * width;
  y = top * height;
  float mx = 0.0f, my = 0.0f;
  // A hidden middle does not fail the call; it only tells the caller to leave out the line.
  midOnScreen = VGeometryHelper::ProjectToScreen(world(cx, cy, 0.5f * (box.m_vMin.z + box.m_vMax.z)), eye, view,
                                                 fovX, fovY, mx, my);
  midX = mx * width;
  midY = my * height;
  return true;
}

// While healthy, the bar is green and shows energy: 150 of 200 gives 0.75. When smoking or at a
// tenth of the energy or less, it turns red and counts down with the smoke time instead: 4 gives
// (10 - 4) * 0.1 = 0.6.
void EVehicle::StatusBarLook(float& fraction, uint8_t frame[3], uint8_t fill[3]) const {
  const bool healthy = !mSmoking && mEnergy > 0.1f * mMaxEnergy;
  if (healthy) {
    fraction = mMaxEnergy > 0.0f ? mEnergy / mMaxEnergy : 0.0f;
  } else {
    fraction = (10.0f - mSmokeTime) * 0.1f;
  }
  // Smoke times above 10 would give a negative length, so the value is held within 0..1.
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  const uint8_t green[2][3] = {{40, 140, 40}, {80, 250, 80}};
  const uint8_t red[2][3] = {{140, 40, 40}, {250, 80, 80}};
  for (int i = 0; i < 3; ++i) {
    frame[i] = healthy ? green[0][i] : red[0][i];
    fill[i] = healthy ? green[1][i] : red[1][i];
  }
}

void EVehicle::HideStatusBar() {
  if (mEnergyBarFrame != nullptr) mEnergyBarFrame->Hide();
  if (mEnergyBarFill != nullptr) mEnergyBarFill->Hide();
}

void EVehicle::HideBadge() {
  for (ScreenIconQuad* icon : mNumberIcons)
    if (icon != nullptr) icon->Hide();
  if (mVoiceIcon != nullptr) mVoiceIcon->Hide();
  if (mBadgeFrame != nullptr) mBadgeFrame->Hide();
}

void EVehicle::DrawStatusOverlay() {
  if (mEntity == nullptr) return;
  const SceneLink& link = GetSceneLink();
  const bool game = link.HasGame();
  const bool voice = cvar::z4_voiceactive().GetBool();
  const bool visible = IsInSight();
  if (mHidden || !voice) HideBadge();
  if (game && (mHidden || !IsSelected() || !visible)) HideStatusBar();
  if (mHidden || !visible || !Vision::IsInitialized()) return;
  // Created on first use, after the check that the engine is running; later calls reuse both
  // rectangles.
  if (mEnergyBarFrame == nullptr) mEnergyBarFrame = new ScreenRect(true, kOverlayOrder, -1);
  if (mEnergyBarFill == nullptr) mEnergyBarFill = new ScreenRect(false, kOverlayOrder, -1);
  float m = 0.0f, v = 0.0f, midX = 0.0f, midY = 0.0f;
  bool midOnScreen = false;
  if (!ComputeScreenAnchor(m, v, midX, midY, midOnScreen)) {
    HideBadge();
    HideStatusBar();
    return;
  }
  if (voice && mVoiceNumber >= 1 && mVoiceNumber <= 99 && mVoiceIcon != nullptr && mNumberIcons[0] != nullptr) {
    const bool two = mNumberIcons[1] != nullptr;
    mVoiceIcon->SetRect(m - 38.0f, v - 23.0f, m + 26.0f, v - 7.0f, 220, 226, 0, 255);
    mNumberIcons[0]->SetRect(m + 23.0f, v - 23.0f, m + 31.0f, v - 7.0f, 220, 226, 0, 255);
    if (two) mNumberIcons[1]->SetRect(m + 31.0f, v - 23.0f, m + 39.0f, v - 7.0f, 220, 226, 0, 255);
    if (mBadgeFrame != nullptr) {
      // The frame lies one pixel outside the icons and ends at m + 40 for two digits or m + 32 for
      // one. With m = 400 and two digits it spans 361 to 440.
      mBadgeFrame->SetRect(m - 39.0f, v - 24.0f, two ? m + 40.0f : m + 32.0f, v - 6.0f, 220, 226, 0, 255);
      mBadgeFrame->Show();
    }
    mVoiceIcon->Show();
    for (ScreenIconQuad* icon : mNumberIcons)
      if (icon != nullptr) icon->Show();
    if (midOnScreen) Vision::Game.DrawSingleLine2D(m, v - 7.0f, midX, midY, VColorRef(220, 226, 0, 255));
  }
  // In the editor the bar does not depend on selection; it shows unless the display options have
  // this bit set. An absent options callback counts as the bit being clear.
  const bool editorBar =
      !game && link.InEditor() && (link.editorDisplayOptions == nullptr || (link.editorDisplayOptions() & 32768u) == 0);
  if (!((game && IsSelected()) || editorBar)) {
    HideStatusBar();
    return;
  }
  float fraction = 0.0f;
  uint8_t frame[3], fill[3];
  StatusBarLook(fraction, frame, fill);
  mEnergyBarFrame->SetRect(m - 21.0f, v - 5.0f, m + 21.0f, v, frame[0], frame[1], frame[2], 150);
  // The fill is inset by one pixel and at most 40 wide, growing from the left: at 0.75 it runs
  // from m - 20 to m + 10.
  mEnergyBarFill->SetRect(m - 20.0f, v - 4.0f, m - 20.0f + 40.0f * fraction, v - 1.0f, fill[0], fill[1], fill[2], 170);
  mEnergyBarFrame->Show();
  mEnergyBarFill->Show();
}
