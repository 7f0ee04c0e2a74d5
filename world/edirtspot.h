#pragma once
// EDirtSpot: a burned or dirty patch on the ground that a destroyed object or
// a wrecked vehicle leaves. It shows at once, stays for its duration, then
// fades out; the scene updates it every frame and deletes it when its update
// says so.
#include <cstdint>

#include "baselib/strings/blwstring.h"
#include "engine/math/vismatrix3x3.h"
#include "world/groundspotquad.h"

class Archive;
class EGenericObject;

class EDirtSpot {
 public:
  enum State : int32_t { kStaying = 0, kFading = 1 };

  EDirtSpot();
  virtual ~EDirtSpot() = default;
  EDirtSpot(const EDirtSpot&) = delete;
  EDirtSpot& operator=(const EDirtSpot&) = delete;

  virtual bool SerializeTo(Archive& archive);
  // False (logged, the spot as it was) for a damaged state.
  virtual bool SerializeFrom(Archive& archive);

  // A random turn about the vertical; the texture "DirtSpots\<name>", or
  // without a name one of the burned spots.
  void Place(EGenericObject* owner, const VisVector_cl& position, float size, float duration, const char* texture);
  // Once per drawn frame; false: the scene deletes the spot.
  bool Update();
  void Rebuild();
  // The texture "Textures\" + the name.
  void LoadTexture();

  GroundSpotQuad mQuad;
  float mDuration = 60.0f;
  float mPlacedAt = 0.0f;
  float mClock = 0.0f;
  float mOpacity = 1.0f;
  float mSize = 0.0f;
  int32_t mState = kStaying;
  EGenericObject* mOwner = nullptr;  // not saved
  VisVector_cl mCentre;
  VisMatrix3x3_cl mRotation;
  BLWString mTextureName;
};
