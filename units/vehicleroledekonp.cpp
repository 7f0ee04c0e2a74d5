/*
 * Runs a timed decontamination cycle for the persons a vehicle carries, with a progress bar on
 * screen and a sound. StartDecontamination resets the clock, Update advances it, and EndCycle
 * treats the persons, sends them out and clears bar and sound. mDecontaminating gates all of this,
 * and the bar is made on first drawing and deleted when no longer needed. Saves and network
 * updates carry the clock and the flag, while the bar is rebuilt from them.
 */
#include "units/vehicleroledekonp.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/registrations/engineregistrations.h"
#include "app/vcamera.h"
#include "app/vgeometryhelper.h"
#include "audio/ahelper.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/core/visglobals.h"
#include "engine/render/visrenderer.h"
#include "engine/scene/visgame.h"
#include "gfx/gamecamera.h"
#include "gfx/screenoverlays.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/roleblockreader.h"
#include "world/escene.h"
#include "world/scenelink.h"

VehicleRoleDekonP::VehicleRoleDekonP(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {}

VehicleRoleDekonP::~VehicleRoleDekonP() { ReleaseBar(); }

VehicleRoleDekonP::Bar VehicleRoleDekonP::BarAt(float x, float y, float cycleTime) {
  // The cap at 1 keeps the fill inside the frame when the cycle runs over. At x = 100 and half a
  // cycle, the frame spans 79 to 121 and the fill 80 to 100.
  const float fraction = std::min(cycleTime / kCycle, 1.0f);
  return Bar{{x - 21.0f, y - 5.0f, x + 21.0f, y + 5.0f}, {x - 20.0f, y - 4.0f, x - 20.0f + 40.0f * fraction, y + 4.0f}};
}

// Setting the pointers to null allows repeated calls and makes DrawBar create new rectangles.
void VehicleRoleDekonP::ReleaseBar() {
  for (ScreenRect** rect : {&mBar, &mFrame}) {
    if (*rect != nullptr) (*rect)->Release();
    delete *rect;
    *rect = nullptr;
  }
}

void VehicleRoleDekonP::StopSound() {
  if (mSound != 0)
    if (AHelper* sounds = AHelper::GetExisting()) sounds->StopSample(mSound);
  // The id is cleared even without a sound helper, as 0 stands for no sound throughout this role.
  mSound = 0;
}

int VehicleRoleDekonP::StartSound() {
  ESoundPlayer* player = ESoundPlayer::GetInstance();
  if (player == nullptr) return 0;
  const VisVector_cl& at = mOwner->mPosition;
  return player->PlaySample3D(BLString(kSound).ToWide(), at.x, at.y, at.z, true);
}

void VehicleRoleDekonP::StartDecontamination() {
  mCycleTime = 0.0f;
  mDecontaminating = true;
  AHelper* sounds = AHelper::GetExisting();
  // Restarting during a cycle resets the clock but keeps a sound that still plays, so no second
  // one is laid over it.
  if (mSound != 0 && sounds != nullptr && sounds->IsSamplePlaying(mSound)) return;
  mSound = StartSound();
}

bool VehicleRoleDekonP::Update() {
  if (mOwner->mDestroyed || !mDecontaminating) return true;
  mCycleTime += GetSceneLink().StepLength();
  const bool onPath = mOwner->mObjectPath != nullptr;
  // The clock also runs while the vehicle follows a path, but the cycle cannot end there. If the
  // time is up on the way, the first update without a path ends it.
  if (mCycleTime > kCycle && !onPath) {
    EndCycle();
    return true;
  }
  if (onPath) {
    for (ScreenRect* rect : {mBar, mFrame})
      if (rect != nullptr) rect->Hide();
    return true;
  }
  if (mCycleTime <= kCycle) DrawBar(true);
  return true;
}

void VehicleRoleDekonP::EndCycle() {
  const SceneLink& link = GetSceneLink();
  const bool freeplay = link.HasGame() && link.isFreeplay != nullptr && link.isFreeplay();
  const int event = freeplay && link.freeplayBirdFluId != nullptr ? link.freeplayBirdFluId() : -1;
  // Works on a copy, because sending persons out may change the vehicle's own list during the
  // loop.
  const std::vector<int32_t> transported = mOwner->mTransports;
  for (int32_t id : transported) {
    EPerson* person = gScene != nullptr && id > 0 ? gScene->GetPerson(id) : nullptr;
    if (person == nullptr) continue;
    for (int kind = 0; kind < 3; ++kind) person->Decontaminate(kind);
    // A blocked person is decontaminated and counted like the others but gets no order to leave.
    if ((person->mFlags & OF_BLOCKED) == 0) person->PushActionLeaveCar(ACTION_NEWLIST, mOwner);
    // In freeplay the person's link to the current event is removed, but only if it is that very
    // event.
    if (freeplay && event >= 0 && person->mContaminationEvent == event) person->mContaminationEvent = -1;
    if (link.IsServer() && link.addCommandStatistic != nullptr) link.addCommandStatistic(mOwner->mPlayer, kDeconStatistic);
  }
  ReleaseBar();
  mDecontaminating = false;
  StopSound();
}

bool VehicleRoleDekonP::OnOwnerMoved() {
  if (!mDecontaminating) {
    // This also removes a bar left over after ReadNetUpdate cleared the flag, as that method does
    // not touch the bar.
    ReleaseBar();
    return true;
  }
  DrawBar(false);
  return true;
}

bool VehicleRoleDekonP::Anchor(float& x, float& y) const {
  if (!Vision::IsInitialized()) return false;
  VisVector_cl point = mOwner->mCentre;
  // A box 3 high puts the bar 1.8 above mCentre.
  point.z += 0.6f * (mOwner->mBox.m_vMax.z - mOwner->mBox.m_vMin.z);
  VCamera* camera = gScene != nullptr ? gScene->GetCamera() : nullptr;
  if (camera == nullptr) return Vision::Game.Project2D(point, x, y);
  VisVector_cl eye = camera->GetPosition();
  // The smoothed position exists only on GameCamera; other cameras keep the plain one.
  if (auto* game = dynamic_cast<GameCamera*>(camera)) game->GetSmoothedPosition(eye);
  float fovX = 90.0f, fovY = 67.5f;
  Vision::Renderer.GetFinalFOV(fovX, fovY);
  float u = 0.0f, v = 0.0f;
  if (!VGeometryHelper::ProjectToScreen(point, eye, camera->GetRotationMatrix(), fovX, fovY, u, v)) return false;
  // The projection gives fractions of the screen: 0.5 at a width of 1920 becomes pixel 960.
  x = u * static_cast<float>(cvar::r_xres().GetInt());
  y = v * static_cast<float>(cvar::r_yres().GetInt());
  return true;
}

void VehicleRoleDekonP::DrawBar(bool project) {
  (void)project;
  if (!Vision::IsInitialized()) return;
  if (mBar == nullptr) mBar = new ScreenRect(false, 2097152, -1);
  if (mFrame == nullptr) mFrame = new ScreenRect(true, 2097152, -1);
  float x = 0.0f, y = 0.0f;
  // If the point cannot be projected, the old rectangles are hidden, or they would stay at their
  // last place.
  if (!Anchor(x, y)) {
    mBar->Hide();
    mFrame->Hide();
    return;
  }
  const Bar bar = BarAt(x, y, mCycleTime);
  mFrame->SetRect(bar.frame[0], bar.frame[1], bar.frame[2], bar.frame[3], 130, 130, 235, 255);
  mBar->SetRect(bar.fill[0], bar.fill[1], bar.fill[2], bar.fill[3], 0, 0, 220, 255);
  mFrame->Show();
  mBar->Show();
}

bool VehicleRoleDekonP::SerializeTo(Archive& a) {
  a.Write(mCycleTime);
  a.Write(mDecontaminating);
  return a.Write(static_cast<int>(mSound)) != 0;
}

bool VehicleRoleDekonP::SerializeFrom(Archive& a) {
  RoleBlockReader in(a, *mOwner, "VehicleRoleDekonP");
  int32_t sound = 0;
  if (!in.Float(mCycleTime, "the cycle time") || !in.Bool(mDecontaminating, "the cycle flag") ||
      !in.Int(sound, "the sound"))
    return false;
  if (CopyingState()) {
    mSound = sound;
    return true;
  }
  // A sound id means nothing after loading, so it only tells that a sound was playing and a new
  // one is started. A state copy keeps the id as it is.
  mSound = sound != 0 ? StartSound() : 0;
  return true;
}

int VehicleRoleDekonP::WriteNetUpdate(MemoryArchive* stream, int mode) {
  auto* twin = static_cast<VehicleRoleDekonP*>(TwinRole());
  if (twin == nullptr) return 0;
  const bool stateDue = mDecontaminating != twin->mDecontaminating;
  const bool timeDue = std::fabs(mCycleTime - twin->mCycleTime) > 0.5f;
  // As a query, a changed flag ranks as 2 and clock drift beyond 0.5 as 1. Nothing is written in
  // this mode.
  if (mode == 0) return stateDue ? 2 : (timeDue ? 1 : 0);
  if (stream == nullptr) return 0;
  stream->Write(stateDue);
  if (stateDue) {
    // The assignment inside the call sends the value and records it in the twin at once, so the
    // next comparison starts from what was sent.
    stream->Write(twin->mDecontaminating = mDecontaminating);
    mOwner->mNetStaleness = 0;
  }
  stream->Write(timeDue);
  if (timeDue) {
    stream->Write(twin->mCycleTime = mCycleTime);
    mOwner->mNetStaleness = 0;
    return 1;
  }
  return stateDue ? 1 : 0;
}

// Mirrors the layout of WriteNetUpdate: each flag tells whether its value follows, and a value not
// sent leaves the member unchanged.
bool VehicleRoleDekonP::ReadNetUpdate(MemoryArchive* stream) {
  if (stream == nullptr) return false;
  RoleBlockReader in(*stream, *mOwner, "VehicleRoleDekonP update");
  bool present = false;
  if (!in.Bool(present, "the cycle flag")) return false;
  if (present && !in.Bool(mDecontaminating, "the cycle")) return false;
  if (!in.Bool(present, "the time flag")) return false;
  if (present && !in.Float(mCycleTime, "the cycle time")) return false;
  return true;
}
