/*
 * Draws the weather around the camera: rain or hail, fog, snow, clouds and lightning. SetIntensity
 * clamps the strength and switches the object on or off, and OnVisibleChanged passes a switch on
 * to meshes and particles. Update then runs with the current view, rewrites the mesh vertices and
 * adjusts the particle effects. Rain and snow remember the intensity they last applied in a value
 * shared by their class, so small changes do not touch the emitters. The clouds' texture is moved
 * by a static shader callback, which finds the storm through sCurrent and its speed through a
 * published global.
 */
#include "world/precipitation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/registrations/worldregistrations.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/core/vision.h"
#include "engine/render/viscompiledeffect.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/vissurface.h"
#include "gfx/emitterlayerdesc.h"
#include "gfx/particleeffect.h"
#include "gfx/particlelayer.h"
#include "gfx/particlemanager.h"
#include "gfx/shaderselection.h"
#include "world/archiveblock.h"
#include "world/blockreader.h"
#include "world/drawrandom.h"

namespace {

// Base of the meshes' order; CreateMesh adds 0 for fog, 1 for clouds, 2 for lightning and 3 for
// rain.
constexpr int kRenderGroup = 0x200000;
// How far before the camera the full-screen quads lie, and the half sizes
// of the view there.
constexpr float kQuadDistance = 20.0f;
// With the distance also at 20, a half width of 20 spans 90 degrees; 20 to 15 is the 4:3 shape.
constexpr float kQuadHalfWidth = 20.0f;
constexpr float kQuadHalfHeight = 15.0f;

// Written by Storm::Update and read by the shader callback, which gets no storm passed in.
float gPublishedStormSpeed = 0.0f;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The first layer's first parameter (its birth rate) of an effect.
void SetEmission(ParticleEffect* effect, float emission) {
  if (effect == nullptr || effect->GetLayerCount() == 0) return;
  ParticleLayer* layer = effect->GetLayer(0);
  if (layer == nullptr) return;
  // The whole set is read, changed in one field and written back, so the layer's other parameters
  // survive.
  EmitterLayerDesc desc;
  layer->GetParameters(desc);
  desc.birthRate = emission;
  layer->SetParameters(desc);
}

VisVector_cl PrecipitationColumn(const VisMatrix3x3_cl& m, int column) { return m.GetColumn(column); }

// A point of the screen (-1 .. 1 in x and y) on the plane before the camera.
VisVector_cl ScreenPoint(const WeatherView& view, float sx, float sy) {
  // Column 0 leads away from the camera; column 1 is scaled by -sx, so a positive sx goes against
  // that axis. With an identity rotation at the origin, (1, 1) becomes (20, -20, 15).
  return view.mPosition + PrecipitationColumn(view.mRotation, 0) * kQuadDistance +
         PrecipitationColumn(view.mRotation, 1) * (-sx * kQuadHalfWidth) +
         PrecipitationColumn(view.mRotation, 2) * (sy * kQuadHalfHeight);
}

void SetVertex(WeatherVertex& v, const VisVector_cl& p, float u, float t, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  v.mPosition[0] = p.x;
  v.mPosition[1] = p.y;
  v.mPosition[2] = p.z;
  v.mTexCoord[0] = u;
  v.mTexCoord[1] = t;
  v.mColour[0] = r;
  v.mColour[1] = g;
  v.mColour[2] = b;
  v.mColour[3] = a;
}

// The gradient quad of fog and clouds: four rows of two vertices.
void WriteGradient(WeatherVertex* v, const WeatherView& view, const int alphas[4], float intensity, const uint8_t rgb[3],
                   float scale) {
  const float cx = view.mPosition.x, cy = view.mPosition.y;
  for (int row = 0; row < 4; ++row) {
    const float sy = -1.0f + static_cast<float>(row) * (2.0f / 3.0f);
    // Clamped before the cast, since a float outside the byte's range has no defined conversion. A
    // row of 255 at intensity 0.5 gives 127.
    const uint8_t a = static_cast<uint8_t>(std::clamp(static_cast<float>(alphas[row]) * intensity, 0.0f, 255.0f));
    // The camera's position goes into the texture coordinates, so the pattern slides as the camera
    // travels although the quad stays before it. At a scale of 8192, a camera x of 4096 gives u =
    // -1.5.
    const float t = 2.0f - cy / scale + static_cast<float>(row) / 3.0f;
    const float u = cx / scale - 2.0f;
    SetVertex(v[row * 2], ScreenPoint(view, -1.0f, sy), u, t, rgb[0], rgb[1], rgb[2], a);
    SetVertex(v[row * 2 + 1], ScreenPoint(view, 1.0f, sy), u + 1.0f, t, rgb[0], rgb[1], rgb[2], a);
  }
}

// An effect's state in a stream: whether it is there, then its blob. One too large for a load's
// buffer is left out (the effect starts anew after a load).
bool WriteEffect(Archive& a, const ParticleEffect* effect, const char* what) {
  std::vector<uint8_t> blob;
  int n = -1;
  if (effect != nullptr) {
    blob.resize(Archive::kScratchSize);
    n = effect->WriteState(blob.data(), static_cast<int>(blob.size()));
    if (n < 0)
      LogPrintf("?%s: a particle state of more than %d bytes is not stored; the effect starts anew after a load",
                what, Archive::kScratchSize);
  }
  // A missing effect, an empty state and one that did not fit all leave n at 0 or below; false is
  // stored then and no blob follows.
  if (a.Write(n > 0) == 0) return false;
  return n <= 0 || a.Write(static_cast<const void*>(blob.data()), n) != 0;
}

// The state into the effect; without an effect the blob is passed over.
bool ReadEffect(ArchiveBlockReader& in, ParticleEffect* effect, const char* what) {
  bool present = false;
  if (!in.Bool(present, what)) return false;
  if (!present) return true;
  std::vector<uint8_t> blob;
  if (!ReadDataBlock(in.GetArchive(), blob)) return in.Fail("cut off in %s", what);
  const int length = static_cast<int>(blob.size());
  if (length > Archive::kScratchSize)
    return in.Fail("%s: a particle state of %d bytes (at most %d)", what, length, Archive::kScratchSize);
  if (effect == nullptr) return true;
  // The effect has to use up the blob exactly; a different count means the state does not belong
  // to it.
  if (effect->ReadState(blob.data(), length) != length)
    return in.Fail("%s: the particle state of %d bytes is damaged", what, length);
  return true;
}

// Infinities and NaN are refused. A NaN as last applied intensity would make every later
// comparison with it false, and the emission would never be set again.
bool ReadFinite(ArchiveBlockReader& in, float& value, const char* field) {
  if (!in.Float(value, field)) return false;
  return std::isfinite(value) || in.Fail("%s is not a number", field);
}

}  // namespace

// ---------------------------------------------------------------- common

WeatherObject::~WeatherObject() {
  // Gives back the references taken in CreateMesh, the object's before that of the mesh it draws.
  if (mObject != nullptr) mObject->Release();
  if (mMesh != nullptr) mMesh->Release();
  mObject = nullptr;
  mMesh = nullptr;
}

void WeatherObject::SetIntensity(float intensity) {
  mIntensity = Clamp01(intensity);
  // 0.01 itself still counts as off. The meshes of rain, fog and clouds need 0.02, so between the
  // two values the object is on while its mesh stays hidden.
  SetVisible(mIntensity > 0.01f);
}

void WeatherObject::SetVisible(bool shown) {
  // The hook runs on a real change only, so setting the same intensity again does not restart the
  // particles.
  if (shown == mShown) return;
  mShown = shown;
  OnVisibleChanged();
}

bool WeatherObject::IsMeshShown() const { return mObject != nullptr && mObject->GetVisibleBitmask() != 0; }

void WeatherObject::CreateMesh(int vertices, int order, int primitiveType) {
  VisMBVertexDescriptor_t layout;
  layout.m_iStride = sizeof(WeatherVertex);
  // The offsets must match WeatherVertex: three position floats fill bytes 0 to 11, two texture
  // coordinates 12 to 19, and the colour starts at 20.
  layout.m_iPosOfs = 0;
  layout.m_iTexCoordOfs = 12;
  layout.m_iColorOfs = 20;
  mMesh = new VisMeshBuffer_cl(layout, vertices, primitiveType);
  mMesh->AddRef();
  mMesh->SetTransparency(VIS_TRANSP_ALPHA);
  mMesh->SetDepthWrite(false);
  mObject = new VisMeshBufferObject_cl(mMesh);
  mObject->AddRef();
  mObject->SetOrder(kRenderGroup + order);
  // Hidden until an update or a flash shows it, as the vertices have no contents yet.
  ShowMesh(false);
}

void WeatherObject::ShowMesh(bool shown) {
  if (mObject != nullptr) mObject->SetVisibleBitmask(shown ? 0xffffffffu : 0u);
}

WeatherVertex* WeatherObject::LockVertices() {
  return mMesh != nullptr ? static_cast<WeatherVertex*>(mMesh->LockVertices()) : nullptr;
}

void WeatherObject::UnlockVertices() {
  if (mMesh != nullptr) mMesh->UnLockVertices();
}

// ---------------------------------------------------------------- rain and hail

bool Rain::sDropsPlaced = false;

// The intensity last applied to the splash, one value for all rains. The start value 100 lies
// outside 0 to 1, so the first comparison in Update always exceeds 0.05.
float& Rain::LastApplied() {
  static float last = 100.0f;
  return last;
}

Rain::Rain() {
  // The value is shared, but a new rain (the next map's) applies its first update too.
  LastApplied() = 100.0f;
  CreateMesh(kDrops * 3, 3, VIS_MB_TRIANGLELIST);
  if (ParticleManager* particles = ParticleManager::GetInstance()) {
    particles->LoadParticleEffect("hailsplash_2emit");
    mRainSplash = particles->CreateEffect("rainsplash");
    mHailSplash = particles->CreateEffect("hailsplash");
    for (ParticleEffect* effect : {mRainSplash, mHailSplash})
      if (effect != nullptr) effect->Stop();
  }
}

Rain::~Rain() {
  // The splashes go back through the manager, and only while one exists.
  if (ParticleManager* particles = ParticleManager::GetInstance()) {
    if (mRainSplash != nullptr) particles->DestroyEffect(mRainSplash);
    if (mHailSplash != nullptr) particles->DestroyEffect(mHailSplash);
  }
  mRainSplash = mHailSplash = nullptr;
}

// ReadRunState expects this same order: three flags, two floats, then both splash states.
bool Rain::WriteRunState(Archive& a) const {
  a.Write(mHail);
  a.Write(mRainSplashRunning);
  a.Write(mHailSplashRunning);
  a.Write(mSplashEmission);
  a.Write(LastApplied());
  return WriteEffect(a, mRainSplash, "the rain's splash") && WriteEffect(a, mHailSplash, "the hail's splash");
}

bool Rain::ReadRunState(ArchiveBlockReader& in) {
  bool hail = false, rain = false, hailRunning = false;
  float emission = 0.0f, last = 0.0f;
  if (!in.Bool(hail, "the hail switch") || !in.Bool(rain, "the rain's splash") ||
      !in.Bool(hailRunning, "the hail's splash") || !ReadFinite(in, emission, "the splash emission") ||
      !ReadFinite(in, last, "the rain's last intensity") || !ReadEffect(in, mRainSplash, "the rain's splash") ||
      !ReadEffect(in, mHailSplash, "the hail's splash"))
    return false;
  // The members are set once all reads have succeeded. The running flags are copied without a call
  // of Start or Stop.
  mHail = hail;
  mRainSplashRunning = rain;
  mHailSplashRunning = hailRunning;
  mSplashEmission = emission;
  LastApplied() = last;
  return true;
}

void Rain::StartSplash(bool hail, bool on) {
  bool& running = hail ? mHailSplashRunning : mRainSplashRunning;
  ParticleEffect* effect = hail ? mHailSplash : mRainSplash;
  if (effect != nullptr && on != running) {
    if (on)
      effect->Start();
    else
      effect->Stop();
  }
  // Kept even when the effect is missing, so the flag shows what was asked for. Start and Stop are
  // called only when it changes.
  running = on;
}

void Rain::OnVisibleChanged() {
  ShowMesh(mShown);
  if (mShown) {
    StartSplash(mHail, true);
  } else {
    // Both kinds are stopped, whichever is chosen at the moment.
    StartSplash(false, false);
    StartSplash(true, false);
  }
}

void Rain::SetHail(bool hail) {
  mHail = hail;
  if (mIntensity < 0.01f) {
    StartSplash(false, false);
    StartSplash(true, false);
    return;
  }
  // The other kind stops first, so rain and hail never splash together.
  StartSplash(!hail, false);
  StartSplash(hail, true);
}

void Rain::Update(const WeatherView& view) {
  if (!mShown) return;
  const VisVector_cl f = PrecipitationColumn(view.mRotation, 0);
  const VisVector_cl splashAt = view.mPosition + f * 800.0f + VisVector_cl(0.0f, 0.0f, 100.0f);
  float& last = LastApplied();
  // Steps of up to 0.05 are ignored to spare the emitter. From 0.5, a change to 0.53 does nothing,
  // while 0.6 sets an emission of 240 and becomes the new reference.
  if (std::fabs(mIntensity - last) > 0.05f) {
    mSplashEmission = mIntensity * 400.0f;
    SetEmission(mHail ? mHailSplash : mRainSplash, mSplashEmission);
    if (last < 0.01f) StartSplash(mHail, true);
    if (mIntensity < 0.01f) StartSplash(mHail, false);
    last = mIntensity;
  }
  if (ParticleEffect* effect = mHail ? mHailSplash : mRainSplash) effect->SetPosition(splashAt);
  UpdateMesh(view);
}

void Rain::UpdateMesh(const WeatherView& view) {
  if (mIntensity < 0.02f) {
    ShowMesh(false);
    mVisibleDrops = 0;
    return;
  }
  ShowMesh(true);
  if (!sDropsPlaced) {
    sDropsPlaced = true;
    for (Drop& d : mDrops) {
      d.x = 1000.0f - 2000.0f * DrawRandUnit();
      d.y = 1000.0f - 2000.0f * DrawRandUnit();
      d.z = -2000.0f * DrawRandUnit();
      // The mask leaves 0 to 7, so the first offsets lie between 5 and 12; drops that start again
      // further down get -4 to 3.
      d.r4 = static_cast<float>(12 - (DrawRand() & 7));
      d.r5 = static_cast<float>(12 - (DrawRand() & 7));
    }
  }
  const float dt = view.mFrameTime;
  const VisVector_cl c2 = PrecipitationColumn(view.mRotation, 1), c3 = PrecipitationColumn(view.mRotation, 2);
  // Drops up to this index are visible: at 0.5 those from 0 to 500, as far as kDrops reaches. The
  // others fall along with alpha 0 and are already spread out when the rain grows.
  const int lit = static_cast<int>(std::floor(mIntensity * 1000.0f));
  const uint8_t alpha = mHail ? 196 : 96;
  WeatherVertex* v = LockVertices();
  mVisibleDrops = 0;
  for (int i = 0; i < kDrops; ++i) {
    Drop& d = mDrops[i];
    d.x += 50.0f * dt;
    d.z -= 2000.0f * dt;
    // A drop that has fallen through starts again near the top, at a random depth so that drops do
    // not return in one sheet.
    if (d.z < -2000.0f) {
      d.x = 1000.0f - 2000.0f * DrawRandUnit();
      d.y = 1000.0f - 2000.0f * DrawRandUnit();
      d.z = -500.0f * DrawRandUnit();
      d.r4 = static_cast<float>((DrawRand() & 7) - 4);
      d.r5 = static_cast<float>((DrawRand() & 7) - 4);
    }
    const uint8_t a = i <= lit ? alpha : 0;
    if (a != 0) ++mVisibleDrops;
    // Without a vertex buffer the drops still move and are counted; only the writing is skipped.
    if (v == nullptr) continue;
    WeatherVertex* t = v + i * 3;
    const VisVector_cl p(d.x, d.y, d.z);
    if (mHail) {
      // Hail is spanned along two axes of the camera and therefore faces it.
      SetVertex(t[0], p + c2 * 20.0f, 1.0f, 0.0f, 255, 255, 255, a);
      SetVertex(t[1], p + c3 * 20.0f, 0.0f, 1.0f, 255, 255, 255, a);
      SetVertex(t[2], p, 0.0f, 0.0f, 255, 255, 255, a);
    } else {
      // Rain is a tall wedge in world directions: two corners 580 above, narrowing to a tip that
      // is shifted by 20 in x.
      SetVertex(t[0], VisVector_cl(d.x + d.r4, d.y + d.r5, d.z + 580.0f), 0.0f, 0.0f, 255, 255, 255, a);
      SetVertex(t[1], VisVector_cl(d.x - d.r4 + 4.0f, d.y - d.r5, d.z + 580.0f), 1.0f, 0.0f, 255, 255, 255, a);
      SetVertex(t[2], VisVector_cl(d.x + 20.0f, d.y, d.z), 0.5f, 1.0f, 255, 255, 255, a);
    }
  }
  UnlockVertices();
  // The drops are relative to this position, so the field travels with the camera. Their depth of
  // 0 to -2000 covers 500 above to 1500 below a point 2000 ahead.
  if (mObject != nullptr)
    mObject->SetPosition(view.mPosition + PrecipitationColumn(view.mRotation, 0) * 2000.0f +
                         VisVector_cl(0.0f, 0.0f, 500.0f));
}

// ---------------------------------------------------------------- fog

Fog::Fog() {
  CreateMesh(8, 0, VIS_MB_TRIANGLESTRIP);
}

void Fog::Update(const WeatherView& view) {
  if (!mShown) return;
  if (mIntensity < 0.02f) {
    ShowMesh(false);
    return;
  }
  ShowMesh(true);
  // One alpha for each row, from sy = -1 up to sy = 1, before the intensity is applied.
  static const int kAlphas[4] = {60, 140, 200, 255};
  if (WeatherVertex* v = LockVertices()) WriteGradient(v, view, kAlphas, mIntensity, mColour, 8192.0f);
  UnlockVertices();
}

// ---------------------------------------------------------------- snow

float& Snow::LastApplied() {
  // As for the rain, 100 is out of range and forces the first update to apply its value.
  static float last = 100.0f;
  return last;
}

Snow::Snow() {
  LastApplied() = 100.0f;
  if (ParticleManager* particles = ParticleManager::GetInstance()) mEffect = particles->CreateEffect("snow");
  if (mEffect != nullptr) mEffect->Stop();
}

Snow::~Snow() {
  if (mEffect != nullptr)
    if (ParticleManager* particles = ParticleManager::GetInstance()) particles->DestroyEffect(mEffect);
  mEffect = nullptr;
}

bool Snow::WriteRunState(Archive& a) const {
  a.Write(mRunning);
  a.Write(mEmission);
  a.Write(LastApplied());
  return WriteEffect(a, mEffect, "the snow");
}

bool Snow::ReadRunState(ArchiveBlockReader& in) {
  bool running = false;
  float emission = 0.0f, last = 0.0f;
  if (!in.Bool(running, "the snow's run") || !ReadFinite(in, emission, "the snow's emission") ||
      !ReadFinite(in, last, "the snow's last intensity") || !ReadEffect(in, mEffect, "the snow"))
    return false;
  mRunning = running;
  mEmission = emission;
  LastApplied() = last;
  return true;
}

void Snow::OnVisibleChanged() {
  // Follows the switch even without an effect, so WriteRunState stores the state that was asked
  // for.
  mRunning = mShown;
  if (mEffect == nullptr) return;
  if (mShown)
    mEffect->Start();
  else
    mEffect->Stop();
}

void Snow::Update(const WeatherView& view) {
  if (!mShown) return;
  const VisVector_cl at = view.mPosition + PrecipitationColumn(view.mRotation, 0) * cvar::snowoffs().GetFloat() +
                          VisVector_cl(0.0f, 0.0f, cvar::snowzoffs().GetFloat());
  float& last = LastApplied();
  // The same threshold as for rain, with 150 at full strength: an intensity of 0.4 gives an
  // emission of 60.
  if (std::fabs(mIntensity - last) > 0.05f) {
    mEmission = mIntensity * 150.0f;
    SetEmission(mEffect, mEmission);
    if (last < 0.01f) {
      mRunning = true;
      if (mEffect != nullptr) mEffect->Start();
    }
    if (mIntensity < 0.01f) {
      mRunning = false;
      if (mEffect != nullptr) mEffect->Stop();
    }
    last = mIntensity;
  }
  if (mEffect == nullptr) return;
  // The snow field follows the camera with a slight lag.
  const VisVector_cl moved = at - mEffect->GetPosition();
  // The distance has to be taken before this call, or it would be zero. Of a step of 100 the layer
  // is carried 95.
  mEffect->SetPosition(at);
  if (ParticleLayer* layer = mEffect->GetLayerCount() > 0 ? mEffect->GetLayer(0) : nullptr)
    layer->Translate(moved * 0.95f);
}

// ---------------------------------------------------------------- clouds

// The clouds' effect in the effect library.
constexpr int kCloudEffect = 30;

Storm::Storm() {
  CreateMesh(8, 1, VIS_MB_TRIANGLESTRIP);
  // The callback is static and works on the storm created last.
  sCurrent = this;
  if (Vision::IsInitialized()) Vision::Shaders.RegisterShaderCallbackPerFrame("ChangeScrollSpeed", &ChangeScrollSpeed);
}

Storm::~Storm() {
  // A newer storm may have taken the place already, and it must stay current when the older one
  // goes.
  if (sCurrent == this) sCurrent = nullptr;
}

void Storm::ChangeScrollSpeed(Shader_t* pass, float dt) {
  Storm* storm = sCurrent;
  if (pass == nullptr || storm == nullptr || storm->mEffect == nullptr) return;
  int index = -1;
  // The pass is recognised by its address among the effect's first two shaders; its index picks
  // the pair of speeds.
  for (int i = 0; i < 2 && i < storm->mEffect->GetShaderCount(); ++i)
    if (storm->mEffect->GetShader(i) == pass) index = i;
  if (index < 0 || pass->m_iStageCount < 1) return;
  float speeds[4];
  ScrollSpeeds(PublishedSpeed(), storm->mViewDirection, speeds);
  VisShaderStage_t& stage = pass->m_Stages[0];
  const float u = stage.m_TexMatrix[12] + speeds[index * 2] * dt;
  const float v = stage.m_TexMatrix[13] + speeds[index * 2 + 1] * dt;
  // Only the fraction is kept, so the offset stays small and precise however long the clouds run.
  // 1.03 becomes 0.03 and -0.02 becomes 0.98.
  stage.SetTranslation(u - std::floor(u), v - std::floor(v));
  pass->m_bChanged = true;
}

float Storm::PublishedSpeed() { return gPublishedStormSpeed; }

void Storm::ScrollSpeeds(float speed, const VisVector_cl& viewDirection, float out[4]) {
  // Height is dropped, so looking up or down does not slow the clouds; a view straight up or down
  // gives no direction and all speeds are 0. Looking along +x at speed 1, the two layers get v
  // speeds of -0.88 and -0.57 and no movement in u.
  VisVector_cl d(viewDirection.x, viewDirection.y, 0.0f);
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  const float dx = length > 0.0f ? d.x / length : 0.0f;
  const float dy = length > 0.0f ? d.y / length : 0.0f;
  out[0] = -speed * dy;
  out[1] = -0.88f * speed * dx;
  out[2] = -0.9f * speed * dy;
  out[3] = -0.57f * speed * dx;
}

void Storm::Update(const WeatherView& view) {
  // Speed and direction are published before the test for visibility, so the callback has current
  // values for a hidden storm too.
  gPublishedStormSpeed = mSpeed;
  mViewDirection = PrecipitationColumn(view.mRotation, 0);
  // The clouds' effect, once the effect library is there.
  if (mEffect == nullptr && mMesh != nullptr)
    if (ShaderSelection* effects = ShaderSelection::GetExisting()) {
      // Asked for again in each update until the library delivers the effect.
      mEffect = effects->GetEffect(kCloudEffect, 0);
      if (mEffect != nullptr) mMesh->SetEffect(mEffect);
    }
  if (!mShown) return;
  if (mIntensity < 0.02f) {
    ShowMesh(false);
    return;
  }
  ShowMesh(true);
  static const int kAlphas[4] = {128, 220, 240, 255};
  static const uint8_t kWhite[3] = {255, 255, 255};
  if (WeatherVertex* v = LockVertices()) WriteGradient(v, view, kAlphas, mIntensity, kWhite, 4096.0f);
  UnlockVertices();
}

bool Storm::SerializeTo(Archive& archive) const {
  return archive.Write(mIntensity) != 0 && archive.Write(mSpeed) != 0;
}

bool Storm::SerializeFrom(Archive& archive) {
  float intensity = 0.0f, speed = 0.0f;
  if (archive.Read(intensity) == 0 || archive.Read(speed) == 0) return false;
  // Both values are read before either is set, so a short stream changes nothing. The intensity
  // goes in directly, without switching the visibility.
  mIntensity = Clamp01(intensity);
  mSpeed = speed;
  return true;
}

// ---------------------------------------------------------------- lightning

Flash::Flash() { CreateMesh(4, 2, VIS_MB_TRIANGLESTRIP); }

void Flash::OnVisibleChanged() {
  // Switching on shows nothing yet; the mesh appears only with a flash. Switching off ends a
  // running flash and restores the default length.
  if (mShown) return;
  ShowMesh(false);
  mFlashing = false;
  mLength = kDefaultLength;
}

void Flash::Start(int length, int64_t now) {
  SetVisible(true);
  mFlashing = true;
  ShowMesh(true);
  mStart = now;
  // At least 1, because Update divides by it.
  mLength = std::max(1, length);
}

void Flash::Update(const WeatherView& view) {
  if (!mShown) return;
  const int64_t now = view.mNow;
  // An expired flash ends before the draw below, so a new one can begin in the same update.
  if (mFlashing && now - mStart >= mLength) {
    mFlashing = false;
    ShowMesh(false);
    mLength = kDefaultLength;
  }
  // The limit grows with the intensity: at 0.5 it is 109.2, so a draw of up to 109 starts a flash.
  // A number is drawn only while no flash runs and the intensity is above 0.02. There is one draw
  // per update, so more updates mean more chances.
  if (!mFlashing && mIntensity > 0.02f && mIntensity * 218.44667f > static_cast<float>(DrawRand())) {
    ShowMesh(true);
    mFlashing = true;
    mStart = now;
  }
  if (mFlashing) {
    // The share of the flash that has passed. With a length of 200, after 50 it is 0.25 and c is
    // 191; colour and alpha fade together. The clamp also covers a start time that lies after now.
    const float x = Clamp01(static_cast<float>(now - mStart) / static_cast<float>(mLength));
    const uint8_t c = static_cast<uint8_t>((1.0f - x) * 255.0f);
    if (WeatherVertex* v = LockVertices()) {
      SetVertex(v[0], ScreenPoint(view, -1.0f, 1.0f), 0.0f, 1.0f, c, c, c, c);
      SetVertex(v[1], ScreenPoint(view, 1.0f, 1.0f), 1.0f, 1.0f, c, c, c, c);
      SetVertex(v[2], ScreenPoint(view, -1.0f, -1.0f), 0.0f, 0.0f, c, c, c, c);
      SetVertex(v[3], ScreenPoint(view, 1.0f, -1.0f), 1.0f, 0.0f, c, c, c, c);
    }
    UnlockVertices();
  } else if (mIntensity < 0.02f) {
    ShowMesh(false);
  }
}

bool Flash::SerializeTo(Archive& archive) const {
  return archive.Write(mIntensity) != 0 && archive.Write(mFlashing) != 0 &&
         archive.Write(static_cast<int>(mStart)) != 0 && archive.Write(mLength) != 0;
}

bool Flash::SerializeFrom(Archive& archive) {
  float intensity = 0.0f;
  bool flashing = false;
  int start = 0, length = 0;
  if (archive.Read(intensity) == 0 || archive.Read(flashing) == 0 || archive.Read(start) == 0 ||
      archive.Read(length) == 0)
    return false;
  // Reached only when all four values were read; until then the flash is unchanged.
  mIntensity = Clamp01(intensity);
  mFlashing = flashing;
  mStart = start;
  // A stored length of 0 or less would divide by zero in the fade.
  mLength = length > 0 ? length : kDefaultLength;
  return true;
}
