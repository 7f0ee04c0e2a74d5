/*
 * Runs a spot's life as a state machine stepped once a frame. Place fixes the turn, target size
 * and centre; Update then takes the frame's seconds from Advance, looks the owner up by id and
 * moves the state from growing through grown and staying to fading. Rebuild must follow a change
 * of size, opacity or centre, as it is what lays the ground quad anew. The stay time is measured
 * on mClock, so Advance has to run before the states are looked at.
 */
#include "world/ebloodspot.h"

#include <algorithm>
#include <cmath>

#include "app/registrations/gameregistrations.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/drawrandom.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

constexpr int kBloodEffect = 54;   // "Bloodspot"
constexpr int kBloodEffect2 = 55;  // "Bloodspot2"

// A turn of 90 degrees takes (0, 1, 0) to (-1, 0, 0); z is left as it is.
VisVector_cl TurnAboutZ(const VisVector_cl& v, float degrees) {
  const float a = degrees * 0.017453292f;
  const float c = std::cos(a), s = std::sin(a);
  return VisVector_cl(c * v.x - s * v.y, s * v.x + c * v.y, v.z);
}

float OneGameStep() { return 1.0f / float(std::max(1, cvar::z4_tickspersecond().GetInt())); }

bool FiniteSpotVector(const VisVector_cl& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

EBloodSpot::EBloodSpot() : mQuad(-997, kBloodEffect, kBloodEffect2) {}

void EBloodSpot::Place(EPerson* owner, const VisVector_cl& position, float size, float stayTime, bool appearAtOnce) {
  const float turn = float(DrawRand() % 360);
  mAxisA = TurnAboutZ(mAxisA, turn);
  mAxisB = TurnAboutZ(mAxisB, turn);
  mTargetSize = size;
  if (appearAtOnce) mSize = size;
  mStayTime = stayTime;
  mCentre = position;
  if (owner != nullptr) mOwnerId = owner->mID;
  Rebuild();
  mQuad.Show();
  const SceneLink& link = GetSceneLink();
  // Without this the first Advance would count the whole game time so far as one frame.
  if (link.HasGame()) mClock = link.GameTime();
}

void EBloodSpot::Rebuild() { mQuad.Lay(mCentre, mAxisA * mSize, mAxisB * mSize, mOpacity); }

float EBloodSpot::Advance() {
  const SceneLink& link = GetSceneLink();
  if (!link.HasGame()) {
    mClock += OneGameStep();
    return OneGameStep();
  }
  const float now = link.GameTime();
  float dt = now - mClock;
  // A clock that has gone back counts as one step, so growth and fading do not run in reverse.
  if (dt < 0.0f) dt = OneGameStep();
  mClock = now;
  return dt;
}

bool EBloodSpot::Update() {
  const float dt = Advance();
  const SceneLink& link = GetSceneLink();
  EPerson* person = gScene != nullptr && mOwnerId != -1 ? gScene->GetPerson(mOwnerId) : nullptr;
  if (link.InEditor()) {
    // In the editor the spot follows its person and lives only while that person is shown,
    // bleeding, has the puddle set and is not in the normal state.
    if (person == nullptr || person->mHidden) return false;
    mCentre = person->mPosition;
    Rebuild();
    const bool bleeding = person->IsBleeding();
    if (person->mState == EPerson::PERSONSTATE_NORMAL || !person->mBloodPuddle || !bleeding) return false;
  }
  const bool lying = person != nullptr && (person->mPosition - mCentre).GetLength() <= 5.0f;
  // While the person lies on it, a grown spot is held. If the person is more than 5 units away
  // during growth, the spot stops at its present size and goes on to stay and fade.
  if (mState == kGrown && lying) return true;
  if (mState == kGrowing && !lying) mState = kGrown;
  switch (mState) {
    case kGrowing: {
      // With the default values the size needs (48 - 2) / 5 = 9.2 seconds and the opacity 1 / 0.1
      // = 10, so the opacity decides when growth ends.
      const bool done = mSize >= mTargetSize && mOpacity >= 1.0f;
      if (mSize < mTargetSize) mSize += 5.0f * dt;
      if (mOpacity < 1.0f) mOpacity = std::min(1.0f, mOpacity + 0.1f * dt);
      if (done) mState = kGrown;
      Rebuild();
      return true;
    }
    case kGrown:
      mState = kStaying;
      mGrownAt = mClock;
      Rebuild();
      return true;
    case kStaying:
      if (mClock - mGrownAt > mStayTime) mState = kFading;
      return true;
    default:
      if (mOpacity <= 0.0f) return false;
      mOpacity = std::max(0.0f, mOpacity - 0.1f * dt);
      Rebuild();
      return true;
  }
}

bool EBloodSpot::SerializeTo(Archive& a) {
  a.Write(mStayTime);
  a.Write(mTargetSize);
  a.Write(mSize);
  a.Write(mOpacity);
  a.Write(mClock);
  a.Write(mGrownAt);
  a.Write(static_cast<int>(mState));
  a.Write(mCentre);
  a.Write(mAxisA);
  a.Write(mAxisB);
  mQuad.Write(a);
  a.Write(static_cast<int>(mOwnerId));
  a.Write(mVisible);
  return true;
}

bool EBloodSpot::SerializeFrom(Archive& a) {
  ArchiveBlockReader in(a, "Blood spot");
  float values[6];
  int32_t state = 0, owner = -1;
  VisVector_cl centre, axisA, axisB;
  bool visible = true;
  if (!in.Float(values[0], "the stay time") || !in.Float(values[1], "the target size") ||
      !in.Float(values[2], "the size") || !in.Float(values[3], "the opacity") || !in.Float(values[4], "the clock") ||
      !in.Float(values[5], "the growth time") || !in.Int(state, "the state") || !in.Vector(centre, "the centre") ||
      !in.Vector(axisA, "the axes") || !in.Vector(axisB, "the axes"))
    return false;
  for (float value : values)
    if (!std::isfinite(value)) return in.Fail("a value that is no number");
  if (!FiniteSpotVector(centre) || !FiniteSpotVector(axisA) || !FiniteSpotVector(axisB))
    return in.Fail("a position that is no number");
  if (state < kGrowing || state > kFading) return in.Fail("the state %d", state);
  GroundSpotQuad& quad = mQuad;
  // The quad's Read works on the live vertices, so they are kept here to be put back when it or a
  // later field fails.
  const GroundSpotVertex before[4] = {quad.mVertices[0], quad.mVertices[1], quad.mVertices[2], quad.mVertices[3]};
  if (!quad.Read(in) || !in.Int(owner, "the owner") || !in.Bool(visible, "the visible flag")) {
    std::copy(before, before + 4, quad.mVertices);
    return false;
  }
  mStayTime = values[0];
  mTargetSize = values[1];
  mSize = values[2];
  mOpacity = std::clamp(values[3], 0.0f, 1.0f);
  mClock = values[4];
  mGrownAt = values[5];
  mState = state;
  mCentre = centre;
  mAxisA = axisA;
  mAxisB = axisB;
  mOwnerId = owner;
  mVisible = visible;
  mQuad.Upload();
  mQuad.ApplyEffects();
  if (mVisible)
    mQuad.Show();
  else
    mQuad.Hide();
  return true;
}
