/*
 * Runs one emitter layer of a particle effect: it spawns, ages, moves and bounces particles,
 * writes them as quads into an engine mesh buffer, and saves or restores the whole state. A layer
 * holds either plain particles or one nested effect per slot, so layers and effects recurse down
 * to kMaxDepth. Init sizes the storage and leaves a start pending; the first Update then runs
 * Reset and Start before it simulates. For plain particles Update ends in BuildMesh, which draws
 * from mDrawList, a list of pointers into mParticles. That vector must therefore not be resized
 * while the list is in use.
 */
#include "gfx/particlelayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/registrations/renderregistrations.h"
#include "engine/core/vision.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "gfx/renderrandom.h"
#include "gfx/stateblob.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int kHazeOrder = 268435456;
constexpr int kParticleOrder = 32768;
// The share of its particles' smaller size over which a layer fades in front of a surface.
constexpr float kSoftShare = 0.3f;

// Both helpers draw from one shared generator, so the order of the calls decides which value each
// property gets.
float R1() { return ParticleRandom().Unit(); }
float R2() { return ParticleRandom().Signed(); }

VisVector_cl Vec(const float* v) { return VisVector_cl(v[0], v[1], v[2]); }
void Put(float* v, const VisVector_cl& x) {
  v[0] = x.x, v[1] = x.y, v[2] = x.z;
}

// The low byte of the integer part; a value beyond the integers (a damaged curve) saturates.
uint8_t ColourByte(float v) {
  // Written as a negated range test so that NaN lands here too and gives 0; converting such a
  // value to int would be undefined. Inside the range the low byte wraps instead of clamping: 300
  // becomes 44 and -1 becomes 255.
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return v > 0.0f ? 255 : 0;
  const int i = static_cast<int>(v);
  return static_cast<uint8_t>(i);
}

float Dt() { return ParticleManager::GetInstance()->GetFrameStep(); }

// Whether the visibility object was seen in the last frame; one never tested is scheduled for a
// test.
bool SeenLastFrame(VisVisibilityObject_cl* vis) {
  int state = 0;
  if (vis->WasVisibleLastFrame(state, nullptr) != 0) return true;
  if (state == VIS_VISTEST_NONE) {
    vis->SetVisTestFlags(1);
    vis->ScheduleVisTest();
  }
  // An object just scheduled for its first test counts as unseen for this call.
  return false;
}

}  // namespace

// The setting is static on the engine class, not on one object. BuildEngineObjects passes the
// layer's priority as the second SetOrder argument.
ParticleLayer::ParticleLayer() { VisMeshBufferObject_cl::SetEnableSubOrderSorting(true); }

// The layer owns its sub-effects outright and holds one reference each on the mesh object and the
// buffer, taken with AddRef in BuildEngineObjects.
ParticleLayer::~ParticleLayer() {
  for (ParticleEffect* e : mSubEffects) delete e;
  mSubEffects.clear();
  if (mObject != nullptr) mObject->Release();
  if (mBuffer != nullptr) mBuffer->Release();
}

int ParticleLayer::Depth() const { return mOwner != nullptr ? mOwner->mDepth : 0; }

namespace {

// The priority scaled in float and truncated, as the order always was, plus the offset.
double ExactParticleOrder(int32_t priority, float scale, int32_t offset) {
  // The sum is made in double so that a large offset cannot overflow before the range check.
  // Priority 25 with scale 0.1 and offset 30 gives 2.5, truncated to 2, plus 30, so 32.
  return static_cast<double>(std::trunc(static_cast<float>(priority) * scale)) + offset;
}

// The range is symmetric because callers negate the order for the engine, and the lowest 32-bit
// integer has no positive counterpart.
constexpr double kMaxParticleOrder = 2147483647.0;

}  // namespace

// NaN fails both comparisons and so counts as out of range.
bool ParticleLayer::OrderValueInRange(int32_t priority, float scale, int32_t offset) {
  const double v = ExactParticleOrder(priority, scale, offset);
  return v >= -kMaxParticleOrder && v <= kMaxParticleOrder;
}

int ParticleLayer::OrderValue(int32_t priority, float scale, int32_t offset) {
  double v = ExactParticleOrder(priority, scale, offset);
  if (!(v >= -kMaxParticleOrder)) v = -kMaxParticleOrder;  // also NaN
  if (v > kMaxParticleOrder) v = kMaxParticleOrder;
  return static_cast<int>(v);
}

// A layer without an owner uses its priority unscaled; inside an effect the owner's scale and
// offset place it among the layers around it.
int ParticleLayer::GetOrderValue() const {
  if (mOwner == nullptr) return mDesc.priority;
  return OrderValue(mDesc.priority, mOwner->mPriorityScale, mOwner->mPriorityOffset);
}

bool ParticleLayer::IsVisible() const { return mObject != nullptr && mObject->GetVisibleBitmask() != 0; }

void ParticleLayer::SetVisibleFlag(bool on) {
  if (mObject != nullptr) mObject->SetVisibleBitmask(on ? 0xffffffffu : 0u);
}

// Replaces the mesh object and buffer with new ones for n quads of four vertices. The index buffer
// is filled once here; later frames write vertices and change the primitive count only. The vertex
// format follows mDesc.haze, so mDesc must be set first.
void ParticleLayer::BuildEngineObjects(int n) {
  VisMBVertexDescriptor_t d;
  if (mDesc.haze) {
    d.m_iStride = 40;
    // Three float pairs lie between offset 12 and the colour at 36; BuildMesh fills all three with
    // the same coordinates. The plain format has one pair, with its colour at 20.
    d.m_iPosOfs = 0;
    d.m_iTexCoordOfs = 12;
    d.m_iColorOfs = 36;
  } else {
    d.m_iStride = 24;
    d.m_iPosOfs = 0;
    d.m_iTexCoordOfs = 12;
    d.m_iColorOfs = 20;
  }
  if (mObject != nullptr) mObject->Release();
  if (mBuffer != nullptr) mBuffer->Release();
  mObject = nullptr;
  mBuffer = nullptr;
  // The choice is stored because BuildMesh must count primitives for the layout the buffer was
  // built with, even if the console variable changes later.
  mStripLayout = cvar::r_fastparticles().GetBool();
  // A strip needs 4 indices a quad and 2 more for each join between quads: 4n + 2(n - 1) = 6n - 2,
  // so 10 for two quads. The list takes 6 a quad, so 12.
  const int indices = mStripLayout ? 6 * n - 2 : 6 * n;
  mBuffer = new VisMeshBuffer_cl(d, 4 * n, mStripLayout ? VIS_MB_INDEXEDTRIANGLESTRIP : VIS_MB_TRIANGLELIST, indices,
                                 2 * n, 0, 1);
  mBuffer->AddRef();
  uint16_t* idx = mBuffer->LockIndices(1);
  int w = 0;
  for (int k = 0; k < n && idx != nullptr; ++k) {
    // Indices are 16 bits wide, so n may not exceed 16384 or the vertex numbers would wrap.
    const uint16_t b = static_cast<uint16_t>(4 * k);
    if (mStripLayout) {
      // Repeating the first index of a quad and the last of the one before joins quads with
      // triangles of no area. Two quads give 0 1 3 2 2, then 4 4 5 7 6.
      if (k > 0) idx[w++] = b;
      idx[w++] = b;
      idx[w++] = static_cast<uint16_t>(b + 1);
      idx[w++] = static_cast<uint16_t>(b + 3);
      idx[w++] = static_cast<uint16_t>(b + 2);
      if (k + 1 < n) idx[w++] = static_cast<uint16_t>(b + 2);
    } else {
      const uint16_t q[6] = {uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3), b, uint16_t(b + 1), uint16_t(b + 3)};
      for (uint16_t v : q) idx[w++] = v;
    }
  }
  mBuffer->UnLockIndices();
  mObject = new VisMeshBufferObject_cl(mBuffer);
  mObject->AddRef();
  // The order is negated, so a higher priority becomes a lower number for the engine.
  mObject->SetOrder(mDesc.haze ? kHazeOrder : kParticleOrder, -GetOrderValue());
  // The new object stays hidden until Start calls Show.
  SetVisibleFlag(false);
  mBuffer->SetTransparency(VIS_TRANSP_ADDITIVE);
  mBuffer->SetDepthWrite(false);
  // Haze layers draw through their distortion pass; the others as sprites of the scene.
  mBuffer->SetParticleQuads(!mDesc.haze);
  mBuffer->SetBaseTexture(mDesc.texture.Text());
  mBuffer->SetPrimitiveCount(0);
}

// Reads the record passed in and not mDesc, because SetParameters calls this before it stores the
// new record.
void ParticleLayer::ApplyRenderSettings(const EmitterLayerDesc& r) {
  if (mObject != nullptr) mObject->SetOrder(r.haze ? kHazeOrder : kParticleOrder, -([&] {
    if (mOwner == nullptr) return r.priority;
    return OrderValue(r.priority, mOwner->mPriorityScale, mOwner->mPriorityOffset);
  }()));
  if (mBuffer == nullptr) return;
  mBuffer->SetTransparency(r.blending == 0 ? VIS_TRANSP_ADDITIVE : VIS_TRANSP_ALPHA);
  // Soft against the ground over a share of the particles' size: a small splash stays visible.
  mBuffer->SetSoftDistance(std::max(kSoftShare * std::min(r.startSize, r.endSize), 1.0f));
  mBuffer->SetBaseTexture(r.texture.IsEmpty() ? kDefaultParticleTexture : r.texture.Text());
  if (r.shaderEnabled) {
    // The shader is set only when its name changes. mShaderName must describe the current buffer,
    // which is why Init clears it before building a new one.
    if (!(mShaderName == r.shader)) {
      mShaderName = r.shader;
      mBuffer->SetDefaultEffect(r.shader.Text(), nullptr, nullptr);
    }
  } else if (!mShaderName.IsEmpty()) {
    mBuffer->SetEffect(nullptr);
    mShaderName = "";
  }
}

// Changes a running layer without restarting it: live particles keep their slots and follow the
// new curves from the next Update on.
void ParticleLayer::SetParameters(const EmitterLayerDesc& record) {
  ApplyRenderSettings(record);
  // The storage stays: the particle count, the sub-effect and haze flags keep their values.
  const int32_t maxParticles = mDesc.maxParticles;
  // These fields fix the number of slots, which of the two containers is filled and the vertex
  // stride. Taking them from the record without Init would make the loops and BuildMesh disagree
  // with the allocated storage.
  const bool sub = mDesc.subEffectEnabled, haze = mDesc.haze;
  mDesc = record;
  mDesc.maxParticles = maxParticles;
  mDesc.subEffectEnabled = sub;
  mDesc.haze = haze;
}

void ParticleLayer::SetTexture(const char* name) {
  if (mBuffer != nullptr) mBuffer->SetBaseTexture(name);
}

// Rebuilds the layer from a record and drops what it held. The actual start waits for Update, so
// position and orientation can still be set after Init.
void ParticleLayer::Init(const EmitterLayerDesc& record) {
  mDesc = record;
  // At least one slot is kept, since the strip layout would come to a negative index count for
  // zero quads.
  if (mDesc.maxParticles < 1) mDesc.maxParticles = 1;
  if (mDesc.maxParticles > EmitterLayerDesc::kMaxParticles) mDesc.maxParticles = EmitterLayerDesc::kMaxParticles;
  const int n = mDesc.maxParticles;
  mSlots = n;
  mShaderName = "";
  BuildEngineObjects(n);
  for (ParticleEffect* e : mSubEffects) delete e;
  mSubEffects.clear();
  mParticles.clear();
  if (mDesc.subEffectEnabled) {
    // The slots start as null; Reset, Start or Update creates the effects when they are needed.
    // Only one of mSubEffects and mParticles has entries.
    mSubEffects.assign(static_cast<size_t>(n), nullptr);
    mParticles.shrink_to_fit();
  } else {
    mParticles.assign(static_cast<size_t>(n), Particle());
  }
  mDrawList.clear();
  mDrawList.reserve(static_cast<size_t>(n));
  mDrawLength = 0;
  ApplyRenderSettings(mDesc);
  mAccumulator = mInvisibleTime = mRestartCountdown = mElapsed = 0.0f;
  mCulling = true;
  // This first countdown matters for fullInit layers, because Start leaves it alone for them; for
  // the others Start draws a new one.
  if (mDesc.restartEnabled) mRestartCountdown = R1() * mDesc.restartDelayVariation + mDesc.restartDelay;
  KillParticles();
  mStartPending = true;
}

// Picks a point relative to the layer's centre, before rotation. Shape 2 gives a point on the
// surface of the ellipsoid with the given radii, shape 0 one inside it, and other values one in
// the box. A draw of zero length yields the centre itself rather than a division by zero.
void ParticleLayer::SpawnOffset(VisVector_cl& o) {
  const float rx = mDesc.radius[0], ry = mDesc.radius[1], rz = mDesc.radius[2];
  if (mDesc.shape == 2 || mDesc.shape == 0) {
    // One draw a line: arguments have no order of evaluation.
    const float dz = R2();
    const float dy = R2();
    const float dx = R2();
    VisVector_cl d(dx, dy, dz);
    d = d.GetLength() > 0.0f ? d / d.GetLength() : VisVector_cl();
    float u = 1.0f;
    // The factor shortens the offset for the filled shape: with radii of 10 and u = 0.5 the point
    // lies 5 from the centre.
    if (mDesc.shape == 0) u = R1();
    o = VisVector_cl(d.x * u * rx, d.y * u * ry, d.z * u * rz);
  } else {
    o.y = R2() * ry;
    o.x = R2() * rx;
    o.z = R2() * rz;
  }
}

// Gives a slot fresh values at age 0 but leaves it not alive; the caller sets alive once the
// particle is to run. For type 1 layers Update relies on this to hand an expired slot back.
void ParticleLayer::InitParticle(Particle& p) {
  VisVector_cl o;
  SpawnOffset(o);
  // The position is stored in world space, so a particle already out does not follow the emitter;
  // Translate exists for moving live ones.
  Put(p.position, mEmitter + mRotation * (o + Vec(mDesc.center)));
  p.sizeVariationStart = R2() * mDesc.startSizeVariation;
  p.sizeVariationEnd = R2() * mDesc.endSizeVariation;
  p.size = mDesc.size.Evaluate(0.0f) + p.sizeVariationStart;
  p.age = 0.0f;
  // With lifetime 2, variation 0.5 and a draw of -0.4 the particle lives 1.8.
  p.lifetime = R2() * mDesc.lifetimeVariation + mDesc.lifetime;
  p.alive = false;
  p.expired = false;
  // This is the extra speed reached at the end of life; Update scales it by the fraction of life
  // passed, so particles start at the curve's own speed.
  p.speedVariation = R1() * mDesc.speedVariation;
  Put(p.direction, RandomDirection());
  if (mDesc.rotationEnabled) {
    p.spin = mDesc.randomStartAngle ? R1() * kTwoPi : 0.0f;
    p.spinStart = R2() * mDesc.rotStartVariation + mDesc.rotStartSpeed;
    p.spinEnd = R2() * mDesc.rotEndVariation + mDesc.rotEndSpeed;
  } else {
    p.spin = p.spinStart = p.spinEnd = 0.0f;
  }
  p.colour[0] = ColourByte(mDesc.red.Evaluate(0.0f));
  p.colour[1] = ColourByte(mDesc.green.Evaluate(0.0f));
  p.colour[2] = ColourByte(mDesc.blue.Evaluate(0.0f));
  p.colour[3] = ColourByte(mDesc.alpha.Evaluate(0.0f));
  p.distortion = mDesc.distortEnabled;
  for (int i = 0; i < 3; ++i) {
    p.distort[i] = mDesc.distortStart[i];
    p.inverseDistort[i] = 1.0f - mDesc.distortStart[i];
  }
}

// The result has unit length because the speed curve supplies the magnitude. A layer with
// directionWorld keeps its direction however the emitter is turned.
VisVector_cl ParticleLayer::RandomDirection() {
  const float dx = R2() * mDesc.directionVariation[0] + mDesc.direction[0];
  const float dy = R2() * mDesc.directionVariation[1] + mDesc.direction[1];
  const float dz = R2() * mDesc.directionVariation[2] + mDesc.direction[2];
  VisVector_cl dir(dx, dy, dz);
  if (!mDesc.directionWorld) dir = mRotation * dir;
  return dir.GetNormalized();
}

// The sub-effect sorts around this layer: its offset is the layer's scaled priority and its own
// scale is a tenth of the owner's. A layer of priority 50 at scale 1 gives scale 0.1 and offset
// 50, so an inner layer of priority 20 gets order 52. Depth and scale are set before a template is
// attached, as layers read them from their owner.
ParticleEffect* ParticleLayer::NewSubEffect() {
  auto* e = new ParticleEffect();
  e->mDepth = Depth() + 1;
  if (mOwner != nullptr) {
    e->mPriorityScale = mOwner->mPriorityScale * 0.1f;
    e->mPriorityOffset = OrderValue(mDesc.priority, mOwner->mPriorityScale, 0);
  }
  return e;
}

// The counterpart of InitParticle for a nested effect, with one spin per axis instead of a single
// angle. It too leaves the slot not alive for the caller to switch on.
void ParticleLayer::InitSubEffect(ParticleEffect& e) {
  VisVector_cl o;
  SpawnOffset(o);
  const VisVector_cl point = mEmitter + mRotation * (o + Vec(mDesc.center));
  e.SetPosition(point);
  e.mAge = 0.0f;
  e.mLifetime = R2() * mDesc.lifetimeVariation + mDesc.lifetime;
  e.mSpeedVariation = R1() * mDesc.speedVariation;
  Put(e.mDirection, RandomDirection());
  if (!mDesc.rotationEnabled) {
    for (int i = 0; i < 3; ++i) e.mSpin[i] = e.mSpinStart[i] = e.mSpinEnd[i] = 0.0f;
    e.SetRotation(mAngles);
  } else {
    for (float& s : e.mSpin) s = mDesc.randomStartAngle ? R1() * kTwoPi : 0.0f;
    // The spin is added to the layer's Euler angles, which is why the layer keeps mAngles beside
    // the matrix.
    e.SetRotation(mAngles + Vec(e.mSpin));
    for (float& s : e.mSpinStart) s = R2() * mDesc.rotStartVariation + mDesc.rotStartSpeed;
    for (float& s : e.mSpinEnd) s = R2() * mDesc.rotEndVariation + mDesc.rotEndSpeed;
  }
  e.mDead = false;
  e.mAlive = false;
}

// Puts every slot into its unborn state, and for nested effects creates those still absent and
// resets their layers in turn.
void ParticleLayer::Reset() {
  mDesc.reservedCounter = 0;
  if (!mDesc.subEffectEnabled) {
    for (Particle& p : mParticles) InitParticle(p);
    if (mBuffer != nullptr) mBuffer->SetPrimitiveCount(0);
    return;
  }
  if (mObject != nullptr) mObject->ClearVisibilityBoundingBox();
  ParticleManager* manager = ParticleManager::GetInstance();
  for (ParticleEffect*& slot : mSubEffects) {
    // The depth limit ends the recursion; an effect naming itself as its sub-effect would
    // otherwise create effects without end.
    if (slot == nullptr && !mDesc.subEffect.IsEmpty() && Depth() < kMaxDepth) {
      slot = NewSubEffect();
      slot->AttachTemplate(manager->LoadParticleEffect(mDesc.subEffect));
      slot->SetDetailLevel(manager->GetDetailLevel());
    }
    if (slot == nullptr) continue;
    InitSubEffect(*slot);
    for (int i = 0; i < slot->GetLayerCount(); ++i) slot->GetLayer(i)->Reset();
    slot->mDead = false;
  }
}

// Expired slots stay marked alive so that Update can tell when a type 0 layer has played out. This
// hands them back for new births, which a restart needs.
void ParticleLayer::FreeExpired() {
  if (!mDesc.subEffectEnabled) {
    for (Particle& p : mParticles)
      if (p.expired) p.alive = false;
  } else {
    for (ParticleEffect* e : mSubEffects)
      if (e != nullptr && e->mDead) e->mAlive = false;
  }
}

// Begins emission. Without fullInit the layer starts empty and fills at its birth rate; with it,
// slots are filled at once with particles of random age, as if it had been running for a while.
void ParticleLayer::Start() {
  mStopped = mPaused = false;
  mDesc.reservedCounter = 0;
  mAccumulator = 0.0f;
  Show();
  const int n = mSlots;
  ParticleManager* manager = ParticleManager::GetInstance();
  if (!mDesc.fullInit) {
    mDrawLength = 0;
    mDrawList.assign(static_cast<size_t>(n), nullptr);
    FreeExpired();
    mRestartCountdown = R2() * mDesc.restartDelayVariation + mDesc.restartDelay;
    mElapsed = 0.0f;
    return;
  }
  // Estimates how many particles a running layer holds: lifetime 2, variation 1 and rate 10 give
  // (0.5 + 2) * 10 = 25, limited to the slots there are.
  int count = static_cast<int>((mDesc.lifetimeVariation * 0.5f + mDesc.lifetime) * mDesc.birthRate);
  count = std::clamp(count, 0, n);
  mDrawList.assign(static_cast<size_t>(n), nullptr);
  mDrawLength = mDesc.subEffectEnabled ? 0 : count;
  const VisVector_cl gravity = Vec(mDesc.gravity);
  for (int i = 0; i < count; ++i) {
    if (!mDesc.subEffectEnabled) {
      Particle& p = mParticles[static_cast<size_t>(i)];
      InitParticle(p);
      p.alive = true;
      mDrawList[static_cast<size_t>(i)] = &p;
      // u is the fraction of life already spent; age, colour, size and distortion are all taken at
      // this same point.
      const float u = R1();
      p.age = p.lifetime * u;
      p.colour[0] = ColourByte(mDesc.red.Evaluate(u));
      p.colour[1] = ColourByte(mDesc.green.Evaluate(u));
      p.colour[2] = ColourByte(mDesc.blue.Evaluate(u));
      p.colour[3] = ColourByte(mDesc.alpha.Evaluate(u));
      p.size = mDesc.size.Evaluate(u) + p.sizeVariationStart + (p.sizeVariationEnd - p.sizeVariationStart) * u;
      const float first = mDesc.speed.Evaluate(0.0f);
      const float last = mDesc.speed.Evaluate(1.0f) + p.speedVariation;
      // The speed is taken as changing evenly from first to last over the lifetime. With 4, 2 and
      // a lifetime of 2, a is -1, so at age 1 the particle has moved 4 - 0.5 = 3.5 along its
      // direction, plus gravity's share.
      const float a = p.lifetime != 0.0f ? (last - first) / p.lifetime : 0.0f;
      const VisVector_cl dir = Vec(p.direction);
      const VisVector_cl pos = Vec(p.position) + ((dir * a + gravity) * p.age * 0.5f + dir * first) * p.age;
      Put(p.position, pos);
      // Gravity's velocity is divided by the mean speed, since the direction is multiplied by the
      // speed again in Update. A sum of zero leaves the direction as it was.
      if (last + first != 0.0f) Put(p.direction, dir + gravity * p.age / (last + first) * 2.0f);
      // Replaces the angle from InitParticle, even when randomStartAngle is off.
      if (mDesc.rotationEnabled) p.spin = R1() * 6.28318f;
      if (mDesc.distortEnabled)
        for (int k = 0; k < 3; ++k) p.distort[k] = mDesc.distortStart[k] + (mDesc.distortEnd[k] - mDesc.distortStart[k]) * u;
    } else {
      ParticleEffect*& e = mSubEffects[static_cast<size_t>(i)];
      if (e == nullptr) {
        if (mDesc.subEffect.IsEmpty() || Depth() >= kMaxDepth) continue;
        e = NewSubEffect();
        e->AttachTemplate(manager->LoadParticleEffect(mDesc.subEffect));
        e->SetDetailLevel(manager->GetDetailLevel());
      }
      InitSubEffect(*e);
      e->mAlive = true;
      // InitSubEffect must run first: it draws the lifetime used here and sets the age to 0.
      e->mAge = R1() * e->mLifetime;
      const float first = mDesc.speed.Evaluate(0.0f);
      const float last = mDesc.speed.Evaluate(1.0f) + e->mSpeedVariation;
      const float a = e->mLifetime != 0.0f ? (last - first) / e->mLifetime : 0.0f;
      const VisVector_cl dir = Vec(e->mDirection);
      e->SetPosition(e->GetPosition() + ((dir * a + gravity) * e->mAge * 0.5f + dir * first) * e->mAge);
      if (last + first != 0.0f) Put(e->mDirection, dir + gravity * e->mAge / (last + first) * 2.0f);
      if (mDesc.rotationEnabled) {
        for (float& s : e->mSpin) s = R1() * 6.28318f;
        e->SetRotation(mAngles + Vec(e->mSpin));
      } else {
        e->SetRotation(mAngles);
      }
    }
  }
  mElapsed = 0.0f;
}

// Sets flags only; the next Update sees mStopped and hides the layer.
void ParticleLayer::Stop() {
  mStopped = true;
  for (ParticleEffect* e : mSubEffects)
    if (e != nullptr) e->Stop();
}

// Pausing ends the supply of births while live particles play out; Update stops the layer once no
// slot is taken.
void ParticleLayer::Pause() {
  // A pending start is used up here with Reset alone, so a layer paused before its first Update
  // has empty slots and is not started later by that flag.
  if (mStartPending) {
    Reset();
    mStartPending = false;
  }
  mPaused = true;
  for (ParticleEffect* e : mSubEffects)
    if (e != nullptr) e->Pause();
}

// Does not clear mStopped, so a layer that ran out while paused needs Start to emit again.
void ParticleLayer::Resume() {
  mPaused = false;
  for (ParticleEffect* e : mSubEffects)
    if (e != nullptr) e->Resume();
}

void ParticleLayer::Show() {
  SetVisibleFlag(true);
  for (ParticleEffect* e : mSubEffects)
    if (e != nullptr) e->SetVisible(true);
}

void ParticleLayer::Hide() {
  SetVisibleFlag(false);
  for (ParticleEffect* e : mSubEffects)
    if (e != nullptr) e->SetVisible(false);
  mLiveCount = 0;
}

// Frees the slots but keeps the nested effects allocated for reuse.
void ParticleLayer::KillParticles() {
  for (Particle& p : mParticles) p.alive = false;
  for (ParticleEffect* e : mSubEffects) {
    if (e == nullptr) continue;
    for (int i = 0; i < e->GetLayerCount(); ++i) e->GetLayer(i)->Hide();
    e->mAlive = false;
  }
}

void ParticleLayer::SetPosition(const VisVector_cl& position) {
  // At this value of mEmitter.x the difference to the new position would throw the box far away,
  // so the box is left alone.
  if (mEmitter.x != 1e30f) {
    const VisVector_cl d = position - mEmitter;
    if (mBox.IsValid()) {
      // The box moves with the emitter so that the visibility test already uses the new place
      // before BuildMesh next computes it.
      mBox.m_vMin += d;
      mBox.m_vMax += d;
    }
    if (mObject != nullptr) {
      if (mCulling && mBox.IsValid()) mObject->SetVisibilityBoundingBox(mBox);
      else if (!mCulling) mObject->ClearVisibilityBoundingBox();
    }
  }
  mEmitter = position;
  // Live sub-effects stay on their own paths; only idle ones follow the emitter.
  for (ParticleEffect* e : mSubEffects)
    if (e != nullptr && !e->mAlive) e->SetPosition(position);
}

void ParticleLayer::SetOrientation(const VisMatrix3x3_cl& rotation) {
  SetOrientation(rotation, VisMath_cl::MatrixToEuler(rotation));
}

void ParticleLayer::SetOrientation(const VisMatrix3x3_cl& rotation, const VisVector_cl& angles) {
  mRotation = rotation;
  mAngles = angles;
  for (ParticleEffect* e : mSubEffects)
    if (e != nullptr) e->SetOrientation(rotation);
}

// Unlike SetOrientation this leaves the sub-effects untouched; they take up the new angles when
// they are next initialised or spun.
void ParticleLayer::SetRotation(const VisVector_cl& angles, const VisMatrix3x3_cl& rotation) {
  mAngles = angles;
  mRotation = rotation;
}

// Shifts what is already out without moving the emitter, so later births still appear at mEmitter.
void ParticleLayer::Translate(const VisVector_cl& offset) {
  for (Particle& p : mParticles)
    if (p.alive && !p.expired) Put(p.position, Vec(p.position) + offset);
  for (ParticleEffect* e : mSubEffects)
    if (e != nullptr && !e->mDead) e->SetPosition(e->GetPosition() + offset);
}

void ParticleLayer::SetSubEffectDetail(int level) {
  for (ParticleEffect* e : mSubEffects)
    if (e != nullptr) e->SetDetailLevel(level);
}

// Mode 1 traces against entities, 2 against the world and 3 against both. On a hit only the
// direction changes: it is mirrored at the surface and scaled by the bounce factor. Moving
// (0,0,-1) onto a floor with normal (0,0,1) at factor 0.5 gives (0,0,0.5). The shorter direction
// is not normalised again, and that is what slows the particle.
bool ParticleLayer::Collide(const VisVector_cl& from, const VisVector_cl& to, float* direction) const {
  const int mode = mDesc.collision;
  const unsigned int world = (mode == 2 || mode == 3) ? 0xffffffffu : 0u;
  const unsigned int entities = (mode == 1 || mode == 3) ? 0xffffffffu : 0u;
  VisTraceLineInfo_t info;
  if (Vision::CollisionToolkit.TraceLine(from, to, world, entities, nullptr, nullptr, &info) != 0) return false;
  const VisVector_cl n = info.primitivePlane;
  const VisVector_cl d = Vec(direction);
  Put(direction, (d - n * (2.0f * n.Dot(d))) * cvar::r_particlebounce().GetFloat());
  return true;
}

// Advances the layer by one frame step. True means it is stopped, disabled or ran out while
// paused; false covers a running layer and also one waiting for its start delay or skipped as
// unseen.
bool ParticleLayer::Update() {
  if (mStopped) {
    Hide();
    return true;
  }
  if (mStartPending) {
    // Reset must come before Start, since it marks every slot unborn and would wipe the particles
    // a fullInit start has just placed.
    Reset();
    Start();
    mStartPending = false;
  }
  const float dt = Dt();
  mElapsed += dt;
  if (mElapsed < mDesc.startDelay) return false;
  if (mDesc.type == 0 && mDesc.restartEnabled) {
    mRestartCountdown -= dt;
    if (mRestartCountdown < 0.0f) {
      FreeExpired();
      // Drawn here because Start does not renew the countdown for fullInit layers.
      mRestartCountdown = R2() * mDesc.restartDelayVariation + mDesc.restartDelay;
      if (mDesc.fullInit) {
        Start();
      } else {
        // Restarts by hand instead of through Start, which would empty the draw list while
        // particles of the last round may still be alive.
        mStopped = mPaused = false;
        mDesc.reservedCounter = 0;
        mAccumulator = 0.0f;
        Show();
      }
    }
  }
  if (!mDesc.enabled) {
    Hide();
    return true;
  }
  // A paused layer is exempt, so that it can run out and reach the stop further down even when off
  // screen.
  if (mCulling && mObject != nullptr && mObject->GetVisibilityObject() != nullptr && !mPaused && !mDesc.computeAlways) {
    if (!SeenLastFrame(mObject->GetVisibilityObject())) {
      mInvisibleTime += dt;
      if (mInvisibleTime >= mDesc.stayAlive) {
        if (mDesc.type == 0 && !mDesc.restartEnabled && mInvisibleTime > mDesc.lifetime + mDesc.lifetimeVariation) {
          Stop();
          Hide();
        }
        return false;
      }
    }
  }
  // Each birth costs 1 and the fraction carries over: rate 20 with a step of 0.025 adds 0.5 a
  // frame, so one particle every second frame.
  if (!mPaused) mAccumulator += mDesc.birthRate * dt;
  const VisVector_cl gravity = Vec(mDesc.gravity);
  int alive = 0, expired = 0;
  VisBoundingBox_cl gathered{VisVector_cl(), VisVector_cl()};
  if (!mDesc.subEffectEnabled) {
    const int n = static_cast<int>(mParticles.size());
    for (int i = 0; i < n; ++i) {
      Particle& p = mParticles[static_cast<size_t>(i)];
      if (!p.alive) {
        if (mAccumulator >= 1.0f) {
          InitParticle(p);
          // The list can be shorter than the slot count: Init only reserves it, and a layer paused
          // before its first Update has had no Start to fill it.
          if (mDrawList.size() < static_cast<size_t>(n)) mDrawList.resize(static_cast<size_t>(n), nullptr);
          if (mDrawLength < n) mDrawList[static_cast<size_t>(mDrawLength++)] = &p;
          p.alive = true;
          mAccumulator -= 1.0f;
        }
        // A newborn is neither aged nor moved until the next Update.
        continue;
      }
      ++alive;
      if (p.expired) {
        ++expired;
        // Type 1 layers emit endlessly: this clears alive, and the slot waits for the next birth.
        // Type 0 slots stay expired.
        if (mDesc.type == 1) InitParticle(p);
        continue;
      }
      p.age += dt;
      if (p.age > p.lifetime) {
        // The age is held at the lifetime so that the curves are not evaluated beyond 1. BuildMesh
        // leaves out expired particles, so this last state is not drawn.
        p.age = p.lifetime;
        p.expired = true;
      }
      const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
      // A curve value of 10 with a variation of 4 gives 12 at half of life.
      const float speed = mDesc.speed.Evaluate(t) + t * p.speedVariation;
      p.colour[0] = ColourByte(mDesc.red.Evaluate(t));
      p.colour[1] = ColourByte(mDesc.green.Evaluate(t));
      p.colour[2] = ColourByte(mDesc.blue.Evaluate(t));
      p.colour[3] = ColourByte(mDesc.alpha.Evaluate(t));
      p.size = mDesc.size.Evaluate(t) + p.sizeVariationStart + (p.sizeVariationEnd - p.sizeVariationStart) * t;
      if (mDesc.rotationEnabled) p.spin += (p.spinStart + (p.spinEnd - p.spinStart) * t) * dt;
      if (mDesc.distortEnabled)
        for (int k = 0; k < 3; ++k) p.distort[k] = mDesc.distortStart[k] + (mDesc.distortEnd[k] - mDesc.distortStart[k]) * t;
      const VisVector_cl previous = Vec(p.position);
      VisVector_cl dir = Vec(p.direction);
      Put(p.position, previous + (gravity * dt + dir * speed) * dt);
      // Gravity is folded into the direction divided by the speed, because the next step
      // multiplies by the speed again: gravity -10, step 0.1 and speed 5 change the direction by
      // -0.2, worth -1 in velocity. The floor of 1 avoids dividing by zero.
      Put(p.direction, dir + gravity * dt / std::max(speed, 1.0f));
      if (mDesc.collision != 0) Collide(previous, Vec(p.position), p.direction);
    }
  } else {
    ParticleManager* manager = ParticleManager::GetInstance();
    for (ParticleEffect*& e : mSubEffects) {
      if (e == nullptr || !e->mAlive) {
        if (mAccumulator >= 1.0f) {
          if (e == nullptr) {
            if (Depth() >= kMaxDepth) continue;
            e = NewSubEffect();
          }
          // The template is requested again at each birth, so a reused slot takes what the manager
          // now holds under that name.
          e->ReattachTemplate(manager->LoadParticleEffect(mDesc.subEffect));
          InitSubEffect(*e);
          e->Start();
          e->mAlive = true;
          e->SetDetailLevel(manager->GetDetailLevel());
          mAccumulator -= 1.0f;
        }
        continue;
      }
      ++alive;
      if (e->mDead) {
        ++expired;
        if (mDesc.type == 1) InitSubEffect(*e);
        continue;
      }
      e->mAge += dt;
      if (e->mAge > e->mLifetime) {
        e->mAge = e->mLifetime;
        e->Stop();
        for (int k = 0; k < e->GetLayerCount(); ++k) e->GetLayer(k)->Hide();
        e->mDead = true;
      }
      const float t = e->mLifetime > 0.0f ? e->mAge / e->mLifetime : 1.0f;
      const float speed = mDesc.speed.Evaluate(t) + t * e->mSpeedVariation;
      if (mDesc.rotationEnabled) {
        for (int k = 0; k < 3; ++k) e->mSpin[k] += (e->mSpinStart[k] + (e->mSpinEnd[k] - e->mSpinStart[k]) * t) * dt;
        e->SetRotation(mAngles + Vec(e->mSpin));
      }
      const VisVector_cl previous = e->GetPosition();
      const VisVector_cl dir = Vec(e->mDirection);
      // The effect is moved before its own Update runs, so its layers emit from the new position
      // in this frame.
      e->SetPosition(previous + (gravity * dt + dir * speed) * dt);
      Put(e->mDirection, dir + gravity * dt / std::max(speed, 1.0f));
      if (mDesc.collision != 0) Collide(previous, e->GetPosition(), e->mDirection);
      e->Update();
      if (mObject != nullptr) gathered.ExpandToInclude(e->GetBoundingBox());
    }
  }
  mInvisibleTime = 0.0f;
  // Births that found no free slot are dropped down to one, or a full layer would save them up and
  // release them in a burst.
  if (mAccumulator > 1.0f) mAccumulator = 1.0f;
  // alive counts expired slots as well, so this applies only when no slot is taken at all.
  if (mPaused && alive == 0) {
    mLiveCount = 0;
    Stop();
    Hide();
    return true;
  }
  // A type 0 layer without restart is finished when all the slots counted have expired.
  if (!mDesc.restartEnabled && alive > 0 && alive == expired && mDesc.type == 0) {
    Stop();
    Hide();
  }
  if (!mDesc.subEffectEnabled) {
    mLiveCount = alive - expired;
    BuildMesh();
    return false;
  }
  mLiveCount = 0;
  for (ParticleEffect* e : mSubEffects)
    if (e != nullptr) mLiveCount += e->GetParticleCount();
  if (mObject != nullptr) {
    const VisVector_cl ext = gathered.GetExtent();
    if (ext.x > 0.0f || ext.y > 0.0f || ext.z > 0.0f) {
      if (mCulling) mObject->SetVisibilityBoundingBox(gathered);
      else mObject->ClearVisibilityBoundingBox();
    }
  }
  return false;
}

// Rewrites the vertex buffer from the draw list and refreshes the box used for culling. A layer
// not seen in the last frame writes no vertices; with computeAlways it still gets a new box, so it
// can come into view where its particles are now.
void ParticleLayer::BuildMesh() {
  if (mObject == nullptr || mBuffer == nullptr) return;
  if (mCulling && !IsVisible()) {
    mBuffer->SetPrimitiveCount(0);
    return;
  }
  if (mCulling && mObject->GetVisibilityObject() != nullptr) {
    if (!SeenLastFrame(mObject->GetVisibilityObject())) {
      if (!mDesc.computeAlways) return;
      VisBoundingBox_cl box;
      for (const Particle& p : mParticles) {
        if (!p.alive || p.expired) continue;
        const float h = p.size * 0.5f;
        box.ExpandToInclude(Vec(p.position) - VisVector_cl(h, h, h));
        box.ExpandToInclude(Vec(p.position) + VisVector_cl(h, h, h));
      }
      // With no live particle the object still gets a box two units wide around the emitter, so
      // there is something to test for visibility.
      if (!box.IsValid()) box.Set(mEmitter - VisVector_cl(1, 1, 1), mEmitter + VisVector_cl(1, 1, 1));
      mBox = box;
      mObject->SetVisibilityBoundingBox(mBox);
      return;
    }
  }
  auto* base = static_cast<uint8_t*>(mBuffer->LockVertices(1, 0, -1));
  if (base == nullptr) {
    mBuffer->UnLockVertices();
    return;
  }
  // Camera rotation: the entity the main camera is attached to, else the camera's own.
  VisMatrix3x3_cl c;
  if (VisBaseEntity_cl* entity = Vision::Camera.GetAttachedEntity()) c = entity->GetRotationMatrix();
  else c = Vision::Camera.GetRotationMatrix();
  // a and b span the quad and f is the axis it spins about. Alignment 0 faces the camera, 1 and 2
  // use the emitter's axes, 3 keeps only its first Euler angle, and other values use fixed world
  // axes.
  VisVector_cl a, b, f;
  switch (mDesc.alignment) {
    case 0:
      a = c.GetColumn(2), b = c.GetColumn(1), f = -c.GetColumn(0);
      break;
    case 1:
      a = mRotation.GetColumn(2), b = mRotation.GetColumn(1), f = -mRotation.GetColumn(0);
      break;
    case 2:
      a = mRotation.GetColumn(2), b = -mRotation.GetColumn(0), f = mRotation.GetColumn(1);
      break;
    case 3: {
      const VisVector_cl e = VisMath_cl::MatrixToEuler(mRotation);
      const VisMatrix3x3_cl r = VisMath_cl::EulerToMatrix(e.x, 0.0f, 0.0f);
      a = r.GetColumn(0), b = r.GetColumn(1), f = VisVector_cl(0, 0, 1);
      break;
    }
    default:
      a = VisVector_cl(0, 0, 1), b = VisVector_cl(0, 1, 0), f = VisVector_cl(-1, 0, 0);
      break;
  }
  const int stride = mBuffer->GetDescriptor().m_iStride;
  const int colourOfs = mBuffer->GetDescriptor().m_iColorOfs;
  const bool haze = mDesc.haze;
  const float us[4] = {1, 0, 0, 1}, vs[4] = {0, 0, 1, 1};
  float u[4], v[4];
  for (int k = 0; k < 4; ++k) {
    u[k] = mDesc.flipU ? 1.0f - us[k] : us[k];
    v[k] = mDesc.flipV ? 1.0f - vs[k] : vs[k];
  }
  const int maxQuads = mBuffer->GetVertexCount() / 4;
  int quads = 0;
  VisBoundingBox_cl box;
  // Dead entries are replaced by the last one, and i is not advanced because the entry moved in
  // must be checked too. With five entries and the second dead, the fifth moves to second place
  // and the length becomes 4.
  for (int i = 0; i < mDrawLength;) {
    Particle* p = mDrawList[static_cast<size_t>(i)];
    if (p == nullptr || !p->alive || p->expired) {
      mDrawList[static_cast<size_t>(i)] = mDrawList[static_cast<size_t>(mDrawLength - 1)];
      mDrawList[static_cast<size_t>(mDrawLength - 1)] = nullptr;
      --mDrawLength;
      continue;
    }
    ++i;
    if (quads >= maxQuads) continue;
    const float h = p->size * 0.5f;
    VisVector_cl t = a * h, s = b * h;
    // A distorted particle is stretched along its distort vector, whose length sets the extent;
    // the other side is perpendicular to both that vector and f.
    if (p->distortion) {
      t = -Vec(p->distort);
      const VisVector_cl cross = f.Cross(t);
      s = cross.GetNormalized() * p->size;
    }
    if (mDesc.rotationEnabled) {
      // The spin is kept in radians and converted for the engine call.
      const VisMatrix3x3_cl r = VisMath_cl::MatrixFromAxisAngle(f, VisMath_cl::RadToDeg(p->spin));
      s = r * s;
      t = r * t;
    }
    const VisVector_cl pos = Vec(p->position);
    const VisVector_cl corners[4] = {pos + t - s, pos + t + s, pos - t + s, pos - t - s};
    for (int k = 0; k < 4; ++k) {
      uint8_t* vert = base + static_cast<size_t>((quads * 4 + k) * stride);
      float* fp = reinterpret_cast<float*>(vert);
      fp[0] = corners[k].x, fp[1] = corners[k].y, fp[2] = corners[k].z;
      fp[3] = u[k], fp[4] = v[k];
      if (haze) fp[5] = u[k], fp[6] = v[k], fp[7] = u[k], fp[8] = v[k];
      std::memcpy(vert + colourOfs, p->colour, 4);
    }
    ++quads;
    box.ExpandToInclude(pos - VisVector_cl(h, h, h));
    box.ExpandToInclude(pos + VisVector_cl(h, h, h));
  }
  mBuffer->UnLockVertices();
  if (quads == 0) box.Set(mEmitter - VisVector_cl(1, 1, 1), mEmitter + VisVector_cl(1, 1, 1));
  mBox = box;
  if (mCulling) mObject->SetVisibilityBoundingBox(mBox);
  else mObject->ClearVisibilityBoundingBox();
  // A strip of 6q - 2 indices holds 6q - 4 triangles, joins included: 14 for three quads, against
  // 6 in the list layout. Zero quads would give -4, hence the max.
  mBuffer->SetPrimitiveCount(mStripLayout ? std::max(6 * quads - 4, 0) : 2 * quads);
}

// --- the layer's part of the state blob ---

namespace {
// The bytes WriteParticle puts out for one particle, padding included. ReadState checks the count
// against it, so it must change along with the fields.
constexpr int kParticleRecord = 112;

void WriteParticle(StateBlobWriter& out, const Particle& p) {
  out.Bool(p.alive);
  out.Bool(p.expired);
  out.Zeros(2);
  out.F32s(p.position, 3);
  out.Zeros(4);
  out.Bool(p.distortion);
  out.Zeros(3);
  out.F32s(p.distort, 3);
  out.Zeros(4);
  out.F32(p.spinStart);
  out.F32(p.spinEnd);
  out.F32(p.spin);
  out.F32s(p.inverseDistort, 3);
  out.Zeros(4);
  out.F32(p.size);
  out.Bytes(p.colour, 4);
  out.F32(p.age);
  out.F32(p.sizeVariationStart);
  out.F32(p.sizeVariationEnd);
  out.F32(p.speedVariation);
  out.F32(p.lifetime);
  out.F32s(p.direction, 3);
  out.Zeros(4);
}

// Must read in exactly the order WriteParticle writes, each Skip matching a run of Zeros.
void ReadParticle(StateBlobReader& in, Particle& p) {
  p.alive = in.Bool();
  p.expired = in.Bool();
  in.Skip(2);
  in.F32s(p.position, 3);
  in.Skip(4);
  p.distortion = in.Bool();
  in.Skip(3);
  in.F32s(p.distort, 3);
  in.Skip(4);
  p.spinStart = in.F32();
  p.spinEnd = in.F32();
  p.spin = in.F32();
  in.F32s(p.inverseDistort, 3);
  in.Skip(4);
  p.size = in.F32();
  in.Bytes(p.colour, 4);
  p.age = in.F32();
  p.sizeVariationStart = in.F32();
  p.sizeVariationEnd = in.F32();
  p.speedVariation = in.F32();
  p.lifetime = in.F32();
  in.F32s(p.direction, 3);
  in.Skip(4);
}

void WriteBox(StateBlobWriter& out, const VisBoundingBox_cl& b) {
  out.F32(b.m_vMax.x), out.F32(b.m_vMax.y), out.F32(b.m_vMax.z);
  out.F32(b.m_vMin.x), out.F32(b.m_vMin.y), out.F32(b.m_vMin.z);
}

void ReadBox(StateBlobReader& in, VisBoundingBox_cl& b) {
  b.m_vMax.x = in.F32(), b.m_vMax.y = in.F32(), b.m_vMax.z = in.F32();
  b.m_vMin.x = in.F32(), b.m_vMin.y = in.F32(), b.m_vMin.z = in.F32();
}
}  // namespace

// The order of the writes is the format and ReadState mirrors it. The draw list and the mesh are
// not stored, as they can be rebuilt. The record comes early because reading needs it to size the
// storage.
bool ParticleLayer::WriteState(StateBlobWriter& out) const {
  WriteBox(out, mBox);
  mDesc.WriteState(out);
  out.F32(mAccumulator);
  out.I32(static_cast<int32_t>(mParticles.size()));
  for (const Particle& p : mParticles) WriteParticle(out, p);
  out.I32(static_cast<int32_t>(mSubEffects.size()));
  for (const ParticleEffect* e : mSubEffects) {
    out.Bool(e != nullptr);
    if (e != nullptr) e->WriteState(out);
  }
  out.Bool(mStopped);
  out.Bool(mPaused);
  out.Bool(mCulling);
  out.Bool(mStartPending);
  out.F32(mInvisibleTime);
  out.F32(mElapsed);
  out.F32(mRestartCountdown);
  out.I32(mLiveCount);
  out.F32(mEmitter.x), out.F32(mEmitter.y), out.F32(mEmitter.z);
  out.F32(mAngles.x), out.F32(mAngles.y), out.F32(mAngles.z);
  out.F32s(mRotation.m, 9);
  return !out.Failed();
}

// Restores a layer in place. On failure it returns false with the layer partly filled, so the
// caller must not go on using it as restored.
bool ParticleLayer::ReadState(StateBlobReader& in, int depth) {
  VisBoundingBox_cl box;
  ReadBox(in, box);
  EmitterLayerDesc desc;
  if (!desc.ReadState(in) || in.Failed()) return false;
  // Init resets the timers, flags and box, so it has to run before any of them is read back.
  Init(desc);
  mBox = box;
  mAccumulator = in.F32();
  const int32_t particles = in.I32();
  const int32_t wanted = mDesc.subEffectEnabled ? 0 : mSlots;
  // The count must equal the slots Init made, which keeps the indexing in range, and the records
  // must fit in what is left: 1000 particles need 112000 bytes.
  if (particles != wanted || particles > in.GetRemaining() / kParticleRecord) {
    in.Fail();
    return false;
  }
  for (int i = 0; i < particles; ++i) ReadParticle(in, mParticles[static_cast<size_t>(i)]);
  const int32_t slots = in.I32();
  // Each slot takes at least one byte for its flag, so more slots than bytes left cannot be right.
  if (slots != (mDesc.subEffectEnabled ? mSlots : 0) || slots > in.GetRemaining()) {
    in.Fail();
    return false;
  }
  ParticleManager* manager = ParticleManager::GetInstance();
  for (int i = 0; i < slots; ++i) {
    if (!in.Bool()) continue;
    // Bounds the recursion by the data's own nesting, whatever depth the blob claims.
    if (depth + 1 > kMaxDepth) {
      in.Fail();
      return false;
    }
    ParticleEffect*& e = mSubEffects[static_cast<size_t>(i)];
    if (e == nullptr) e = NewSubEffect();
    if (!e->ReadState(in, depth + 1)) return false;
    e->SetDetailLevel(manager->GetDetailLevel());
  }
  mStopped = in.Bool();
  mPaused = in.Bool();
  mCulling = in.Bool();
  // Replaces the pending start set by Init; otherwise the next Update would reset the particles
  // just restored.
  mStartPending = in.Bool();
  mInvisibleTime = in.F32();
  mElapsed = in.F32();
  mRestartCountdown = in.F32();
  mLiveCount = in.I32();
  // Assigned directly and not through SetPosition, which would shift the box that was already
  // restored in place.
  mEmitter.x = in.F32(), mEmitter.y = in.F32(), mEmitter.z = in.F32();
  mAngles.x = in.F32(), mAngles.y = in.F32(), mAngles.z = in.F32();
  in.F32s(mRotation.m, 9);
  if (in.Failed()) return false;
  // The particles restored alive are drawn again.
  mDrawList.assign(static_cast<size_t>(mSlots), nullptr);
  mDrawLength = 0;
  for (Particle& p : mParticles)
    if (p.alive && !p.expired && mDrawLength < static_cast<int>(mDrawList.size())) mDrawList[static_cast<size_t>(mDrawLength++)] = &p;
  return true;
}
