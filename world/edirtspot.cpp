/*
 * Lays a textured patch on the ground, keeps it for a set time and then fades it out. Place fixes
 * centre, turn, size and texture and starts the clock; Update moves the clock, goes from staying
 * to fading and returns false once the patch is used up. The quad's vertices follow from centre,
 * turn, size and opacity through Rebuild, so a change of centre, turn or size shows only after
 * that call. Loading restores the vertices directly instead.
 */
#include "world/edirtspot.h"

#include <algorithm>
#include <cmath>

#include "app/registrations/gameregistrations.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/drawrandom.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

constexpr int kDirtEffect = 56;   // "Dirtspot"
constexpr int kDirtEffect2 = 57;  // "Dirtspot2"

// The step for a scene without a game: 20 ticks give 0.05. The floor of 1 keeps a setting of 0
// from dividing by zero.
float DirtStep() { return 1.0f / float(std::max(1, cvar::z4_tickspersecond().GetInt())); }

bool DestroyedOwner(const EGenericObject* owner) {
  if (owner->mType == ACTOR_VEHICLE) return static_cast<const EVehicle*>(owner)->mDestroyed;
  return owner->mBurnStatus == OBS_FULLBURNED;
}

}  // namespace

EDirtSpot::EDirtSpot() : mQuad(-996, kDirtEffect, kDirtEffect2), mTextureName(u"") {}

void EDirtSpot::Place(EGenericObject* owner, const VisVector_cl& position, float size, float duration,
                      const char* texture) {
  mRotation = VisMath_cl::EulerToMatrix(float(DrawRand() % 360), 0.0f, 0.0f);
  mDuration = duration;
  mOwner = owner;
  mSize = size;
  mCentre = position;
  Rebuild();
  mQuad.Show();
  BLString name;
  // A null and an empty name both lead to one of three burned textures, numbered 1 to 3.
  if (texture != nullptr && texture[0] != 0)
    name.Format("DirtSpots\\%s", texture);
  else
    name.Format("burned_spot0%i.dds", 1 + DrawRand() % 3);
  mTextureName = name.ToWide();
  LoadTexture();
  const SceneLink& link = GetSceneLink();
  if (link.HasGame()) mPlacedAt = mClock = link.GameTime();
}

void EDirtSpot::Rebuild() {
  mQuad.Lay(mCentre, mRotation.GetColumn(0) * mSize, mRotation.GetColumn(1) * mSize, mOpacity);
}

void EDirtSpot::LoadTexture() {
  BLString file;
  file.Format("Textures\\%s", mTextureName.ToNarrow().Text());
  mQuad.SetTexture(file.Text());
}

bool EDirtSpot::Update() {
  const SceneLink& link = GetSceneLink();
  float dt = DirtStep();
  if (link.HasGame()) {
    const float now = link.GameTime();
    dt = now - mClock;
    mClock = now;
  } else {
    mClock += dt;
  }
  // In the editor a spot with an owner follows it and does not fade: it stays while the owner is
  // destroyed and not hidden. A loaded spot has no owner, so it goes by time here too.
  if (link.InEditor() && mOwner != nullptr) {
    if (mOwner->mHidden) return false;
    mCentre = mOwner->mPosition;
    if (!DestroyedOwner(mOwner)) return false;
    Rebuild();
    return true;
  }
  if (mState == kStaying) {
    if (mClock - mPlacedAt < mDuration) return true;
    mState = kFading;
    mOpacity = 1.0f;
  }
  if (mOpacity <= 0.0f) return false;
  // Fading takes 0.1 per unit of game time, so a full spot is gone after 10. The step that reaches
  // 0 still returns true; the next call returns false.
  mOpacity = std::max(0.0f, mOpacity - 0.1f * dt);
  mQuad.SetAlpha(static_cast<uint8_t>(mOpacity * 255.0f));
  mQuad.ShowFirst();
  return true;
}

bool EDirtSpot::SerializeTo(Archive& a) {
  a.Write(mDuration);
  a.Write(mSize);
  a.Write(mOpacity);
  a.Write(mClock);
  a.Write(mPlacedAt);
  a.Write(static_cast<int>(mState));
  a.Write(mCentre);
  a.Write(mRotation);
  mQuad.Write(a);
  a.Write(mTextureName);
  return true;
}

bool EDirtSpot::SerializeFrom(Archive& a) {
  ArchiveBlockReader in(a, "Dirt spot");
  float values[5];
  int32_t state = 0;
  VisVector_cl centre;
  VisMatrix3x3_cl rotation;
  if (!in.Float(values[0], "the duration") || !in.Float(values[1], "the size") ||
      !in.Float(values[2], "the opacity") || !in.Float(values[3], "the clock") ||
      !in.Float(values[4], "the placing time") || !in.Int(state, "the state") || !in.Vector(centre, "the centre") ||
      a.Read(rotation) == 0)
    return false;
  for (float value : values)
    if (!std::isfinite(value)) return in.Fail("a value that is no number");
  for (float value : rotation.m)
    if (!std::isfinite(value)) return in.Fail("a rotation that is no number");
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z))
    return in.Fail("a position that is no number");
  if (state != kStaying && state != kFading) return in.Fail("the state %d", state);
  // A failed read may already have changed the quad's vertices, so they are copied first and put
  // back. The other members are still untouched at that point.
  GroundSpotVertex before[4];
  std::copy(mQuad.mVertices, mQuad.mVertices + 4, before);
  BLWString texture(u"");
  if (!mQuad.Read(in) || !in.Wide(texture, "the texture name")) {
    std::copy(before, before + 4, mQuad.mVertices);
    return false;
  }
  mDuration = values[0];
  mSize = values[1];
  // Keeps the alpha within a byte when Update multiplies by 255.
  mOpacity = std::clamp(values[2], 0.0f, 1.0f);
  mClock = values[3];
  mPlacedAt = values[4];
  mState = state;
  mCentre = centre;
  mRotation = rotation;
  mTextureName = texture;
  mOwner = nullptr;
  mQuad.Upload();
  LoadTexture();
  mQuad.ApplyEffects();
  mQuad.Show();
  return true;
}
