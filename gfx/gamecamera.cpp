/*
 * Places the camera in the world from a stored ground position, a zoom and a probed ground height.
 * The move methods run ProbeGround first, then clamp the zoom and call Apply, which relies on that
 * ground height. A move either jumps to its height or only sets a target, which Update then
 * approaches frame by frame. SetPositionDirect works the other way round and derives the zoom from
 * a place in the world. Write and Read store the state as an untagged sequence of values, so their
 * order has to match.
 */
#include "gfx/gamecamera.h"

#include <cmath>

#include "app/picking.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/core/vision.h"
#include "gfx/gfxservices.h"

namespace {
bool Finite(float v) { return std::isfinite(v); }
bool Finite(const VisVector_cl& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
}  // namespace

GameCamera::GameCamera()
    : mMinHeight(cvar::z4_mincamz().GetFloat()),
      mMaxHeight(cvar::z4_maxcamz().GetFloat()),
      mMinPitch(cvar::z4_mincampitch().GetFloat()),
      mMaxPitch(cvar::z4_maxcampitch().GetFloat()) {}

GameCamera::~GameCamera() = default;

void GameCamera::SetOrientation(const VisVector_cl& angles) { SetOrientation(angles.x, angles.y, angles.z); }

void GameCamera::SetOrientation(float yaw, float pitch, float roll) {
  mOrientation = VisVector_cl(yaw, pitch, roll);
  // The angles are kept in any case, but the engine entity follows only while this camera is
  // active.
  if (mActive && mEntity != nullptr) {
    mEntity->SetOrientation(mOrientation);
    mEntity->UpdateEntityChangedStatus();
  }
}

void GameCamera::Rotate(float yaw, float pitch, float roll) {
  SetOrientation(mOrientation.x + yaw, mOrientation.y + pitch, mOrientation.z + roll);
}

void GameCamera::SetRotation(const VisMatrix3x3_cl& rotation) {
  float h = 0, p = 0, r = 0;
  VisMath_cl::MatrixToEuler(rotation, h, p, r);
  SetOrientation(h, p, r);
}

void GameCamera::GetEntityPosition(VisVector_cl& out) const {
  out = mEntity != nullptr ? mEntity->GetPosition() : VisVector_cl();
}

// Takes the ground height at a point ahead, not under the camera: with m[0] = 1 and m[3] = 0 the
// probe is at (x + 4500, y). When the trace hits nothing, the last ground height stays in use.
int GameCamera::ProbeGround(float x, float y) {
  const VisMatrix3x3_cl rot = GetRotationMatrix();
  const float px = x + rot.m[0] * 4500.0f, py = y + rot.m[3] * 4500.0f;
  int result = 0;
  if (gfxservice::HasScene()) {
    mGroundHeight = gfxservice::SurfaceHeight(VisVector_cl(px, py, 32000.0f));
  } else {
    VisTraceLineInfo_t info;
    if (Vision::CollisionToolkit.TraceLine(VisVector_cl(px, py, 32000.0f), VisVector_cl(px, py, -32000.0f), 0xffffffffu, 0,
                                           nullptr, nullptr, &info) == 0) {
      mGroundHeight = info.touchPoint.z;
      result = 1;
    } else {
      result = 2;
    }
  }
  if (cvar::r_debug().GetBool())
    Vision::Message.Print(1, 200, 200, "%f %f", static_cast<double>(mGroundHeight), static_cast<double>(mStored.z));
  return result;
}

void GameCamera::Apply(float x, float y, float zoom, bool keep) {
  const float height = Floor() + zoom;
  // With keep, the camera holds its eased height and Update carries it to the target; otherwise
  // both are equal and nothing is left to ease. Ground 100, minimum 200 and zoom 300 give a height
  // of 600, or 400 with free height.
  if (keep) {
    VCamera::SetPosition(x, y, mCurrentHeight);
    mTargetHeight = height;
  } else {
    VCamera::SetPosition(x, y, height);
    mTargetHeight = mCurrentHeight = height;
  }
  mStored = VisVector_cl(x, y, zoom);
  mEasedZoom = zoom;
  mHeight = height;
}

bool GameCamera::MoveToZoom(float x, float y, float zoom, bool keep) {
  // Probed at the position being left, not at x and y; MoveTo probes its destination.
  ProbeGround(mStored.x, mStored.y);
  if (zoom < 0.0f) zoom = 0.0f;
  // With limits of 200 and 1000 the zoom runs from 0 to 800, because the floor already contains
  // the minimum. Free height lifts only the upper bound.
  if (!mFreeHeight && zoom > Range()) zoom = Range();
  Apply(x, y, zoom, keep);
  return true;
}

bool GameCamera::MoveTo(float x, float y, float z, bool keep) {
  ProbeGround(x, y);
  // From world height to zoom: z 700 over a floor of 300 is a zoom of 400.
  float w = z - Floor();
  if (w < 0.0f) w = 0.0f;
  if (!mFreeHeight && w > Range()) w = Range();
  Apply(x, y, w, keep);
  return true;
}

bool GameCamera::MoveRelative(float forward, float sideways, float up, bool keep) {
  // The yaw is in degrees. At yaw 90, forward 10 adds 10 to y and sideways 10 takes 10 from x.
  const float a = mOrientation.x * 0.017453292f;
  const float tx = mStored.x + forward * std::cos(a) - sideways * std::sin(a);
  const float ty = mStored.y + forward * std::sin(a) + sideways * std::cos(a);
  return MoveToZoom(tx, ty, mStored.z + up, keep);
}

bool GameCamera::CenterOn(const VisVector_cl& p) {
  VisVector_cl c;
  if (!PickFloorPoint(static_cast<float>(cvar::r_xres().GetInt()) * 0.5f,
                      static_cast<float>(cvar::r_yres().GetInt()) * 0.5f, c))
    c.SetZero();
  // Shifts the camera by the distance from the floor point seen at the screen centre to the wanted
  // one: seen (500, 500) and wanted (800, 450) move it by (300, -50). The z of p is not used.
  return MoveToZoom(mStored.x + p.x - c.x, mStored.y + p.y - c.y, mStored.z, false);
}

void GameCamera::SetPosition(const VisVector_cl& p) { SetPositionDirect(p); }

int GameCamera::SetPositionDirect(const VisVector_cl& p) {
  // The qualified call is needed: plain SetPosition is this class's override, which would call
  // back here without end.
  VCamera::SetPosition(p);
  mCurrentHeight = mTargetHeight = mHeight = p.z;
  // Has to run before the zoom is computed, since Floor reads the ground height stored here. A z
  // of 250 over a floor of 300 gives a zoom of -50.
  const int result = ProbeGround(p.x, p.y);
  // Not clamped: a flight may pass lower or higher; the next move brings the zoom into range.
  mStored = VisVector_cl(p.x, p.y, p.z - Floor());
  mEasedZoom = mStored.z;
  return result;
}

void GameCamera::Update() {
  if (!mEasing) return;
  const float d = mTargetHeight - mCurrentHeight;
  if (std::fabs(d) > 0.001f) {
    const float t = Vision::Timer.GetTimeDifference();
    // Each step leaves 0.8 to the power of 10t of the distance, so the path does not depend on the
    // frame rate: t = 0.1 covers 20 of 100 units, and two steps of 0.05 together cover the same
    // 20.
    mCurrentHeight += (1.0f - std::pow(0.8f, 10.0f * t)) * d;
    if (std::fabs(mTargetHeight - mCurrentHeight) < 0.001f) mCurrentHeight = mTargetHeight;
  }
  // A camera at rest is not moved again: the picture of a paused game stays as it is.
  const VisVector_cl now = VCamera::GetPosition();
  if (now.x != mStored.x || now.y != mStored.y || now.z != mCurrentHeight)
    VCamera::SetPosition(mStored.x, mStored.y, mCurrentHeight);
  // Apply and SetPositionDirect set both to the same zoom; after a Read this takes over the
  // separately saved value.
  mStored.z = mEasedZoom;
}

bool GameCamera::Write(Archive& ar) const {
  ar.Write(mName);
  ar.Write(mActive);
  ar.Write(static_cast<float>(mPerspective));
  ar.Write(mStored);
  ar.Write(mOrientation);
  ar.Write(mHeight);
  ar.Write(mGroundHeight);
  ar.Write(mFreeHeight);
  ar.Write(mMinHeight);
  ar.Write(mMaxHeight);
  ar.Write(mMinPitch);
  ar.Write(mMaxPitch);
  ar.Write(mCurrentHeight);
  ar.Write(mTargetHeight);
  ar.Write(mEasedZoom);
  ar.Write(mEasing);
  return true;
}

bool GameCamera::Read(Archive& ar) {
  BLString name;
  bool active = false, freeHeight = false, easing = false;
  float perspective = 0;
  VisVector_cl position, orientation;
  float f[10] = {};
  // Everything goes into locals first and the first failure stops the chain, so a damaged block
  // cannot leave a half-changed camera. f[0] and f[1] come before the free height flag, the other
  // seven floats after it, as Write puts them.
  bool ok = ar.Read(name) > 0 && name.Length() < 1024 && ar.Read(active) > 0 && ar.Read(perspective) > 0 &&
            ar.Read(position) > 0 && ar.Read(orientation) > 0 && ar.Read(f[0]) > 0 && ar.Read(f[1]) > 0 &&
            ar.Read(freeHeight) > 0;
  for (int i = 2; i < 9 && ok; ++i) ok = ar.Read(f[i]) > 0;
  ok = ok && ar.Read(easing) > 0;
  for (int i = 0; i < 9 && ok; ++i) ok = Finite(f[i]);
  // The perspective is kept as an integer: a value beyond the integers is damage too.
  if (!ok || !Finite(position) || !Finite(orientation) || !Finite(perspective) ||
      std::fabs(perspective) >= 2147483520.0f) {
    LogPrintf("?GameCamera::Read(): damaged camera block; the camera stays as it was");
    return false;
  }
  mName = name;
  mActive = active;
  // The check above keeps this conversion defined: 2147483520 is the largest float below 2 to the
  // power of 31, and a float outside the range of int must not be cast.
  mPerspective = static_cast<int>(perspective);
  mStored = position;
  mOrientation = orientation;
  mHeight = f[0], mGroundHeight = f[1];
  mFreeHeight = freeHeight;
  // The saved limits replace those the constructor took from the console variables.
  mMinHeight = f[2], mMaxHeight = f[3], mMinPitch = f[4], mMaxPitch = f[5];
  mCurrentHeight = f[6], mTargetHeight = f[7], mEasedZoom = f[8];
  // Where the entity goes at its next placement.
  mPosition = VisVector_cl(position.x, position.y, mCurrentHeight);
  mEasing = easing;
  return true;
}

bool GameCamera::OnMinHeightChange(ConfigVar& var, int phase, const BLString&) {
  // A camera created later reads the variable in its constructor. No height is recomputed here, so
  // the new limit shows at the next move.
  if (phase == ConfigVar::kAfter)
    if (GameCamera* camera = gfxservice::CurrentCamera()) camera->SetMinHeight(var.GetFloat());
  return true;
}

bool GameCamera::OnMaxHeightChange(ConfigVar& var, int phase, const BLString&) {
  // A lower maximum likewise does not pull the camera down until a move clamps the zoom.
  if (phase == ConfigVar::kAfter)
    if (GameCamera* camera = gfxservice::CurrentCamera()) camera->SetMaxHeight(var.GetFloat());
  return true;
}
