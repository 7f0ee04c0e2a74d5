#pragma once
// EBloodSpot: a blood spot on the ground under a wounded person. It grows and
// fades in while its person lies on it, stays for its stay time, then fades
// out; the scene updates it every frame and deletes it when its update says
// so.
#include <cstdint>

#include "engine/math/visvector.h"
#include "world/groundspotquad.h"

class Archive;
class EPerson;

class EBloodSpot {
 public:
  // The states of a spot's life.
  enum State : int32_t { kGrowing = 0, kGrown = 1, kStaying = 2, kFading = 3 };

  EBloodSpot();
  virtual ~EBloodSpot() = default;
  EBloodSpot(const EBloodSpot&) = delete;
  EBloodSpot& operator=(const EBloodSpot&) = delete;

  virtual bool SerializeTo(Archive& archive);
  // False (logged, the spot as it was) for a damaged state.
  virtual bool SerializeFrom(Archive& archive);

  // Turns the axes by a random whole number of degrees; with appearAtOnce
  // the spot has its size at once, else it grows from its current one.
  void Place(EPerson* owner, const VisVector_cl& position, float size, float stayTime, bool appearAtOnce);
  // Once per drawn frame; false: the scene deletes the spot.
  bool Update();
  void Rebuild();

  GroundSpotQuad mQuad;
  float mStayTime = 60.0f;
  float mTargetSize = 48.0f;
  float mSize = 2.0f;
  float mOpacity = 0.0f;
  float mClock = 0.0f;
  float mGrownAt = 0.0f;
  int32_t mState = kGrowing;
  VisVector_cl mCentre;
  VisVector_cl mAxisA{0.0f, 1.0f, 0.0f};
  VisVector_cl mAxisB{1.0f, 0.0f, 0.0f};
  int32_t mOwnerId = -1;
  bool mVisible = true;

 private:
  // The frame's seconds: the game clock's advance, else one game step.
  float Advance();
};
