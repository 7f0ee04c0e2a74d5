// EScene: the named camera locations and the flights of the scene camera.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/registrations/gameregistrations.h"
#include "app/vcamera.h"
#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"
#include "platform/clock.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// The frequency is turned into ticks per millisecond first: at 10,000,000 ticks a second, the
// ticks are divided by 10,000.
int64_t NowMilliseconds() { return platform::ClockTicks() / (platform::ClockFrequency() / 1000); }

// Turns an easing time in seconds into a share of the flight. A base of 0.8 in a flight of 4
// seconds gives 0.2; in one of 1 second it is capped at 0.5, so that the two ends together never
// exceed the whole flight.
float Share(float duration, float base, bool on) {
  if (!on || !(duration > 0.0f)) return 0.0f;
  return std::min(0.5f, base / duration);
}

}  // namespace

// An exact match wins; failing that, the first name in the map's order that differs only in case.
CameraFlight* EScene::FindCameraLocation(const BLString& name) const {
  if (auto* n = mCameraLocations.Find(name)) return n->value;
  for (auto* n = mCameraLocations.First(); n != nullptr; n = mCameraLocations.Next(n))
    if (BLStrICmp(n->key.Text(), name.Text()) == 0) return n->value;
  return nullptr;
}

// A name that exists in another case returns that location instead of a new one. The map owns the
// locations, so one it does not accept is deleted here.
CameraFlight* EScene::AddCameraLocation(const BLString& name) {
  if (CameraFlight* existing = FindCameraLocation(name)) return existing;
  auto* location = new CameraFlight();
  location->mName = name;
  if (mCameraLocations.Insert(name, location) == nullptr) {
    delete location;
    return nullptr;
  }
  return location;
}

// Fails if the location is not in the map or the name belongs to another one. Changing only the
// case, as from "Gate" to "gate", is allowed, since the holder found is then the location itself.
bool EScene::RenameCameraLocation(CameraFlight* location, const BLString& name) {
  decltype(mCameraLocations.First()) node = nullptr;
  for (auto* n = mCameraLocations.First(); n != nullptr; n = mCameraLocations.Next(n))
    if (n->value == location) node = n;
  if (node == nullptr) return false;
  CameraFlight* holder = FindCameraLocation(name);
  if (holder != nullptr && holder != location) return false;
  if (std::strcmp(node->key.Text(), name.Text()) != 0) {
    // The new key goes in before the old one is taken out, so a failed insert leaves the location
    // under its old name.
    if (mCameraLocations.Insert(name, location) == nullptr) return false;
    mCameraLocations.RemoveAt(node);
  }
  location->mName = name;
  return true;
}

bool EScene::RemoveCameraLocation(CameraFlight* location) {
  for (auto* n = mCameraLocations.First(); n != nullptr; n = mCameraLocations.Next(n)) {
    if (n->value != location) continue;
    if (location == mCurrentFlight) mCurrentFlight = nullptr;
    // A location can be queued several times; each entry must go before the delete, or
    // UpdateCameraFlight would later start a deleted flight.
    while (mFlights.Remove(location)) {
    }
    mCameraLocations.RemoveAt(n);
    delete location;
    return true;
  }
  return false;
}

void EScene::DeleteCameraLocations() {
  // The nodes stay until Clear(), so the walk can go on after each value is deleted. Scripted
  // flights remain queued.
  for (auto* n = mCameraLocations.First(); n != nullptr; n = mCameraLocations.Next(n)) {
    if (n->value == mCurrentFlight) mCurrentFlight = nullptr;
    while (mFlights.Remove(n->value)) {
    }
    delete n->value;
  }
  mCameraLocations.Clear();
}

// Queues a flight that no name refers to. The queue deletes it when it ends or is cleared, so the
// returned pointer is good only until then.
CameraFlight* EScene::StartCameraTransition(const VisVector_cl& position, const VisVector_cl& orientation,
                                            float duration, bool smoothEnd, bool smoothStart) {
  auto* flight = new CameraFlight();
  flight->mName = "";
  flight->mTargetPosition = position;
  flight->mTargetOrientation = orientation;
  // A flight of no length (or none at all) jumps at the first step.
  flight->mDuration = duration > 0.0f ? duration : 0.001f;
  flight->mDeleteWhenDone = true;
  flight->mAbsoluteShares = true;
  flight->mEaseOut = Share(flight->mDuration, 0.8f, smoothEnd);
  flight->mEaseIn = Share(flight->mDuration, 0.8f, smoothStart);
  mFlights.Append(flight);
  return flight;
}

bool EScene::StartTransitionToLocation(const BLString& name, float duration, bool smoothEnd, bool smoothStart) {
  CameraFlight* location = FindCameraLocation(name);
  if (location == nullptr) {
    ConPrintf("%s not found!", name.Text());
    return false;
  }
  // The settings are kept in the location itself. Queuing it again therefore changes the duration
  // of an entry already waiting or under way.
  location->mDeleteWhenDone = false;
  location->mDuration = duration > 0.0f ? duration : 0.001f;
  location->mEaseOut = Share(location->mDuration, 1.0f, smoothEnd);
  location->mEaseIn = Share(location->mDuration, 1.0f, smoothStart);
  location->mAbsoluteShares = true;
  mFlights.Append(location);
  return true;
}

bool EScene::FlyToLocation(const BLString& name) {
  CameraFlight* location = FindCameraLocation(name);
  if (location == nullptr) {
    LogPrintf("%s not found!", name.Text());
    return false;
  }
  location->mDuration = 3.0f;
  location->mEaseOut = 0.0f;
  // One second of speeding up out of three, and no slowing down at the end.
  location->mEaseIn = std::min(0.5f, 1.0f / 3.0f);
  location->mAbsoluteShares = true;
  location->mDeleteWhenDone = false;
  mFlights.Append(location);
  return true;
}

// Jumps at once and leaves the queue alone; a flight under way sets the camera again at its next
// step.
bool EScene::SetCameraToLocation(const BLString& name) {
  CameraFlight* location = FindCameraLocation(name);
  if (location == nullptr) {
    ConPrintf("%s not found!", name.Text());
    return false;
  }
  if (mSceneCamera != nullptr) {
    mSceneCamera->SetPosition(location->mTargetPosition);
    mSceneCamera->SetOrientation(location->mTargetOrientation);
  }
  return true;
}

// Scripted flights belong to the queue: they go with it (a location stays).
void EScene::ClearCameraFlights() {
  for (auto* n = mFlights.GetHead(); n != nullptr; n = n->next) {
    CameraFlight* flight = n->value;
    if (flight == nullptr || !flight->mDeleteWhenDone) continue;
    // The same flight may be queued more than once. Later entries are emptied so that it is
    // deleted once.
    for (auto* later = n->next; later != nullptr; later = later->next)
      if (later->value == flight) later->value = nullptr;
    delete flight;
  }
  mFlights.Clear();
  mCurrentFlight = nullptr;
}

// Moves the camera one step along the flight at the head of the queue. The call that picks a
// flight only records the start and the clock; movement begins with the next call.
void EScene::UpdateCameraFlight() {
  if (mCurrentFlight == nullptr) {
    mFlightElapsed = 0.0f;
    mFlightClock = -1;
    if (mFlights.GetHead() == nullptr) return;
    CameraFlight* flight = mFlights.GetHead()->value;
    mCurrentFlight = flight;
    if (mSceneCamera != nullptr) {
      mFlightStartPosition = mSceneCamera->GetPosition();
      mFlightStartOrientation = mSceneCamera->GetOrientation();
    }
    const float start[3] = {mFlightStartOrientation.x, mFlightStartOrientation.y, mFlightStartOrientation.z};
    const float target[3] = {flight->mTargetOrientation.x, flight->mTargetOrientation.y, flight->mTargetOrientation.z};
    float correction[3];
    for (int i = 0; i < 3; ++i) {
      const float d = target[i] - start[i];
      // Turns the short way round. From 10 to 350 degrees the difference is 340, so -360 is added
      // and the camera turns by -20 to -10; from 350 to 10 it goes on to 370.
      correction[i] = d > 180.0f ? -360.0f : (d < -180.0f ? 360.0f : 0.0f);
    }
    flight->mCorrection.Set(correction[0], correction[1], correction[2]);
    const float s = std::min(0.5f, flight->mEaseIn), e = std::min(0.5f, flight->mEaseOut);
    mFlightEaseIn = s;
    mFlightEaseOut = e;
    // Factors of the two curved ends and the slope of the straight middle. With both shares 0.2
    // the ends get 0.5 / 0.2 = 2.5 and cover 2.5 * 0.04 = 0.1 of the way each, which leaves 0.8
    // over 0.6 of the time: a slope of 1.333. Halfway through, the blend is 0.3 * 1.333 + 0.1 =
    // 0.5.
    mFlightBlend[0] = s > 0.01f ? 0.5f / s : 0.0f;
    mFlightBlend[1] = e > 0.01f ? 0.5f / e : 0.0f;
    const float middle = 1.0f - s - e;
    mFlightBlend[2] = middle > 0.0f ? (1.0f - mFlightBlend[0] * s * s - mFlightBlend[1] * e * e) / middle : 0.0f;
  }
  CameraFlight* flight = mCurrentFlight;
  const int64_t now = NowMilliseconds();
  if (mFlightClock < 0) {
    mFlightClock = now;
    return;
  }
  const float dt = static_cast<float>(now - mFlightClock) * 0.001f * cvar::z4_gamespeed().GetFloat();
  // Set before the check below, so that time spent at a game speed of 0 is not made up for
  // afterwards.
  mFlightClock = now;
  if (!(dt > 0.0f)) return;
  mFlightElapsed += dt;
  bool ended = false;
  if (mFlightElapsed >= flight->mDuration) {
    mFlightElapsed = flight->mDuration;
    ended = true;
  }
  const float f = mFlightElapsed / flight->mDuration;
  const float s = mFlightEaseIn, e = mFlightEaseOut;
  const float c1 = mFlightBlend[0], c2 = mFlightBlend[1], c3 = mFlightBlend[2];
  float b;
  if (f < s && c1 > 0.0f)
    b = c1 * f * f;
  else if (f < 1.0f - e)
    b = (f - s) * c3 + c1 * s * s;
  else if (c2 > 0.0f)
    b = 1.0f - (1.0f - f) * (1.0f - f) * c2;
  else
    b = 1.0f;
  // The last step lands on the target exactly, free of rounding.
  if (ended) b = 1.0f;
  const VisVector_cl position = mFlightStartPosition + (flight->mTargetPosition - mFlightStartPosition) * b;
  const VisVector_cl orientation =
      mFlightStartOrientation + (flight->mCorrection + flight->mTargetOrientation - mFlightStartOrientation) * b;
  if (mSceneCamera != nullptr) {
    mSceneCamera->SetPosition(position);
    mSceneCamera->SetOrientation(orientation);
  }
  if (!ended) return;
  // Dequeued before it is deleted, and the current flight cleared before the mission is told, so
  // that its handler can queue or clear flights.
  mFlights.Remove(flight);
  if (flight->mDeleteWhenDone) delete flight;
  mCurrentFlight = nullptr;
  const SceneLink& link = GetSceneLink();
  if (link.missionCameraFlightDone != nullptr) link.missionCameraFlightDone();
}
