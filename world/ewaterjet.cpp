/*
 * Turns a nozzle point, a target and a launch angle into a chain of points along an arc, then into
 * a ribbon mesh and particle effects. Update drives it all: it lets the reach grow after
 * activation, walks the arc with line tests, stores the points up to the first obstacle and hands
 * them to UpdateEffects and BuildMesh. At full length it skips the work unless the aim changed, a
 * new game step calls for another trace or the scene's light moved. mPoints leaves out the nozzle
 * itself, which BuildMesh puts in front.
 */
#include "world/ewaterjet.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "app/registrations/baseregistrations.h"
#include "engine/core/vision.h"
#include "engine/math/vismath.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/visparticlequads.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "gfx/shaderselection.h"
#include "physics/phbody.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontrol.h"
#include "physics/phgeom.h"
#include "physics/phphysicsobject.h"
#include "physics/phtraceresult.h"
#include "physics/phworld.h"
#include "world/egenericobject.h"
#include "world/scenelink.h"

namespace {

constexpr int kWaterStreamEffect = 59;  // "Water stream"

// The offsets set in BuildMesh must match this layout: position at 0, colour at 12, texture
// coordinates at 16. The normal fills bytes 24 to 35 and stays zero, as JetVertex clears the whole
// vertex.
struct WaterJetVertex {
  float x, y, z;
  uint8_t r, g, b, a;
  float u, v;
  float nx, ny, nz;
};
static_assert(sizeof(WaterJetVertex) == 36, "a stream vertex holds 36 bytes");

// The scene's light on the stream, 0..1 a channel (full without an engine).
void StreamLight(float out[3]) {
  if (Vision::IsInitialized())
    VisParticleQuads_cl::SceneLight(out);
  else
    out[0] = out[1] = out[2] = 1.0f;
}

WaterJetVertex JetVertex(const VisVector_cl& p, uint8_t alpha, float u, float v, const uint8_t colour[3]) {
  WaterJetVertex out{};
  out.x = p.x;
  out.y = p.y;
  out.z = p.z;
  out.r = colour[0];
  out.g = colour[1];
  out.b = colour[2];
  out.a = alpha;
  out.u = u;
  out.v = v;
  return out;
}

ParticleManager* JetParticles() { return ParticleManager::GetInstance(); }

}  // namespace

EWaterJet::EWaterJet(EGenericObject* owner) : mPoints(kMaxPoints), mOwner(owner) {
  if (ParticleManager* particles = JetParticles()) {
    mSplash = particles->CreateEffect("splash");
    // The splash stays stopped until UpdateEffects restarts it near full reach. Without a particle
    // manager it is null, which the other methods check for.
    if (mSplash != nullptr) mSplash->Stop();
  }
}

// Effects go back through the manager that made them. The mesh object is released before the mesh
// it draws; both releases match the AddRef calls in BuildMesh.
EWaterJet::~EWaterJet() {
  if (ParticleManager* particles = JetParticles()) {
    if (mSplash != nullptr) particles->DestroyEffect(mSplash);
    for (ParticleEffect* effect : mStreamEffects)
      if (effect != nullptr) particles->DestroyEffect(effect);
  }
  if (mMeshObject != nullptr) mMeshObject->Release();
  if (mMesh != nullptr) mMesh->Release();
}

void EWaterJet::SetStart(const VisVector_cl& start) {
  if (start.x != mStart.x || start.y != mStart.y || start.z != mStart.z) mDirty = true;
  mStart = start;
}

void EWaterJet::SetTarget(const VisVector_cl& target) {
  if (target.x != mTarget.x || target.y != mTarget.y || target.z != mTarget.z) mDirty = true;
  mTarget = target;
}

// Switching off hides the mesh and stops the effects but frees nothing, so the next activation
// reuses them. Switching on restarts the growth from the nozzle by taking a new activation time.
void EWaterJet::SetActive(bool active) {
  if (active == mActive) return;
  mActive = active;
  mDirty = true;
  if (active) {
    if (mMeshObject != nullptr) mMeshObject->SetVisibleBitmask(0xffffffffu);
    mActivationTime = GetSceneLink().GameTime();
    return;
  }
  if (mMeshObject != nullptr) mMeshObject->SetVisibleBitmask(0);
  if (mSplash != nullptr) mSplash->Stop();
  StopStreamEffects();
}

// Halves the exponent by shifting the bits. For 4.0, 0x40800000 becomes 0x40000000, exactly 2.0;
// for 2.0 the result is 1.5, about 6 percent high. Infinity gives a large finite number, which
// Update relies on when the drop is zero.
float EWaterJet::FastSquareRoot(float value) {
  int32_t bits = std::bit_cast<int32_t>(value);
  bits = ((bits - 0x3F800000) >> 1) + 0x3F800000;
  return std::bit_cast<float>(bits);
}

// A speed of zero would divide by zero, so the arc becomes a straight line then. The sine must not
// be zero either; Update sees to that by its smallest angle.
float EWaterJet::ArcHeight(float x, float tangent, float sine, float speed, float startHeight) {
  if (speed > 0.0f) return x * tangent - 9.81f * x * x / (2.0f * speed * speed * sine * sine) + startHeight;
  return x * tangent + startHeight;
}

// Used for hits. Plain path points are simply left out once the path is full, but a hit has to be
// kept because the splash sits on the last point.
void EWaterJet::StorePoint(const VisVector_cl& point) {
  if (mPointCount < kMaxPoints)
    mPoints[size_t(mPointCount++)] = point;
  else
    mPoints[kMaxPoints - 1] = point;  // a full path: the final hit takes the last slot
}

void EWaterJet::StopStreamEffects() {
  for (ParticleEffect* effect : mStreamEffects)
    if (effect != nullptr) effect->Stop();
}

void EWaterJet::Update() {
  if (!mActive) {
    if (mSplash != nullptr) mSplash->Stop();
    return;
  }
  const SceneLink& link = GetSceneLink();
  const float dx = mTarget.x - mStart.x, dy = mTarget.y - mStart.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // The reach grows from 0 to the full distance in a sixth of a unit of game time: after 0.05 it
  // is 0.3 of d. std::min returns d itself at the end, so the exact comparison below works.
  const float r = std::min(d, d * 6.0f * (link.GameTime() - mActivationTime));
  if (r == d) {
    // At full length the arc changes only when aimed anew, but what stands in
    // it can move: with hit tests it is traced again once per game step, so a
    // body that moves into the stream is seen (returning here unless dirty
    // would miss it until the next aim).
    const bool retrace = mHitTest && link.StepCounter() != mLastTraceStep;
    if (!mDirty && !retrace) {
      // The stream takes the scene's light as the time of day moves on.
      if (mPointCount > 0 && LightChanged()) BuildMesh();
      return;
    }
    // Cleared only at full length. While the jet grows the flag stays set, so the first update at
    // full reach still traces the complete arc.
    mDirty = false;
  }
  mLastTraceStep = link.StepCounter();
  VisVector_cl step;
  // Avoids dividing by a dx near zero. Otherwise the angle comes from absolute values and the
  // signs are put back below: dx -300 and dy 400 give a step of (30, 40), then (-30, 40).
  if (std::fabs(dx) < 0.01f) {
    step.Set(0.0f, kStep, 0.0f);
  } else {
    const float phi = std::atan(std::fabs(dy) / std::fabs(dx));
    step.Set(kStep * std::cos(phi), kStep * std::sin(phi), 0.0f);
  }
  if (mStart.x > mTarget.x) step.x = -step.x;
  if (mStart.y > mTarget.y) step.y = -step.y;
  const float angle = std::max(mLaunchAngle, 0.1f) * 0.017453292f;
  const float t = std::tan(angle), n = std::sin(angle);
  // Picks the speed at which the arc comes down on the target. w is how far the straight launch
  // line passes above it: with r 1000, 45 degrees, start z 100 and target z 0, w is 1100. At x = r
  // the drop in ArcHeight then works out as w, giving 1000 + 100 - 1100 = 0, apart from the error
  // of the approximate root. With w 0 the speed is huge and the arc practically straight.
  const float w = std::max(0.0f, t * r + mStart.z - mTarget.z);
  const float q = FastSquareRoot(9.81f / (2.0f * w));
  const float speed = (r / n) * q;

  mPointCount = 0;
  mHitObject = nullptr;
  PHWorld* world = PHControl::GetCurrent() != nullptr ? PHControl::GetCurrent()->GetWorld() : nullptr;
  VisVector_cl previous = mStart;
  const float reach = std::floor(r);
  for (float x = 0.0f;; x += kStep) {
    VisVector_cl c = mStart + step * (x / kStep);
    const bool last = x > reach;
    // Pulls the last point back to the reach. With r 120 and d 1000 the walk gets to x 150, 30 too
    // far, and 30 * 0.02 takes off 0.6 of a step, leaving 120 units from the nozzle.
    if (last) c -= step * ((x - r) * 0.02f);
    c.z = ArcHeight(x, t, n, speed, mStart.z);
    bool ended = last;
    bool stored = false;
    // At x = 0 the segment has no length, so tests start with the first full step.
    if (mHitTest && x > 0.0f && world != nullptr) {
      if (cvar::s_debug().GetBool() && Vision::IsInitialized())
        Vision::Game.DrawSingleLine(previous, c, VColorRef(255, 0, 0, 255), 2.0f);
      PHTraceResult hit;
      if (world->TraceLine(previous, c, false, hit, nullptr, nullptr, 3, false, true, false)) {
        if (hit.hitGeom != nullptr) {
          // A body without an owner still stops the stream, but mHitObject is then null.
          PHBody* body = hit.hitGeom->GetBody();
          PHPhysicsObject* physics = body != nullptr ? body->GetOwner() : nullptr;
          mHitObject = physics != nullptr ? static_cast<EGenericObject*>(physics->GetOwner()) : nullptr;
          // Once per game step rather than on every trace: the push follows
          // the game's steps and does not grow with the frame rate.
          if (body != nullptr && !link.IsMultiplayer() && link.StepCounter() != mLastPushStep) {
            mLastPushStep = link.StepCounter();
            body->AddForceAtPosition(hit.hitPoint, (c - previous).GetNormalized() * kPush);
          }
          StorePoint(hit.hitPoint);
          stored = ended = true;
        } else if (hit.hitObject != nullptr) {
          EGenericObject* object = static_cast<EGenericObject*>(hit.hitObject->GetOwner());
          const VisBaseEntity_cl* entity = hit.hitObject->GetEntity();
          // The jet must not be stopped by its own carrier: the owner, objects whose parent house
          // is the owner, and entities that point back to it are passed through. After such a hit
          // the walk goes on as if the segment were free.
          const bool ignored = object == nullptr || object == mOwner ||
                               (mOwner != nullptr && object->mParentHouseID == mOwner->mID) ||
                               (entity != nullptr && entity->GetUserData() == mOwner);
          if (!ignored) {
            mHitObject = object;
            StorePoint(hit.hitPoint);
            stored = ended = true;
          }
        } else {
          mHitObject = nullptr;
          StorePoint(hit.hitPoint);
          stored = ended = true;
        }
      }
    }
    // Past 5000 units, or 100 points, free points are no longer stored, yet the walk and its hit
    // tests go on.
    if (!stored && x > 0.0f && mPointCount < kMaxPoints) mPoints[size_t(mPointCount++)] = c;
    if (ended) break;
    previous = c;
    // Keeps the walk from stepping beyond the target: at full length with d 120 it ends at x 100.
    // A target nearer than one step therefore leaves no points at all.
    if (x + kStep > d) break;
  }

  if (mPointCount == 0) {
    // Paused rather than stopped, so that UpdateEffects can resume it once there is a path again.
    if (mSplash != nullptr) mSplash->Pause();
    if (mMeshObject != nullptr) mMeshObject->SetVisibleBitmask(0);
    StopStreamEffects();
    return;
  }
  UpdateEffects(r, d);
  BuildMesh();
}

// Needs at least one point, which Update makes sure of before the call.
void EWaterJet::UpdateEffects(float reach, float distance) {
  const VisVector_cl& end = mPoints[size_t(mPointCount - 1)];
  if (mSplash != nullptr) {
    mSplash->SetPosition(end);
    if (mSplash->IsPaused()) mSplash->Resume();
    // A stopped splash of continuous layers never ends by itself.
    if ((mSplash->HasEnded() || mSplash->IsStopped()) && reach >= 0.9f * distance) mSplash->Restart();
  }
  const size_t wanted = size_t(std::ceil(float(mPointCount) * 0.33f));
  if (mStreamEffects.size() < wanted) mStreamEffects.resize(wanted, nullptr);
  ParticleManager* particles = JetParticles();
  size_t i = 0;
  // One effect sits on every third point and looks at the next one. With 10 points these start at
  // 0, 3 and 6; the limit of count - 1 keeps index 3 * i + 1 valid.
  for (; 3 * int(i) < mPointCount - 1; ++i) {
    if (i >= mStreamEffects.size()) mStreamEffects.push_back(nullptr);
    ParticleEffect*& effect = mStreamEffects[i];
    if (effect == nullptr && particles != nullptr) effect = particles->CreateEffect("waterjet01");
    if (effect == nullptr) continue;
    const VisVector_cl& from = mPoints[3 * i];
    const VisVector_cl& to = mPoints[3 * i + 1];
    effect->SetPosition(from);
    effect->SetOrientation(VisMath_cl::MatrixLookAt(from, to));
    if (effect->HasEnded() || effect->IsStopped()) effect->Restart();
  }
  // Effects beyond a shortened path are stopped but kept for when it grows again.
  for (; i < mStreamEffects.size(); ++i)
    if (mStreamEffects[i] != nullptr) mStreamEffects[i]->Stop();
}

// Compares with the light of the last build, not of the last frame, so slow changes add up until
// they pass 0.02 and the colours are renewed.
bool EWaterJet::LightChanged() const {
  float light[3];
  StreamLight(light);
  for (int k = 0; k < 3; ++k)
    if (std::fabs(light[k] - mLight[k]) > 0.02f) return true;
  return false;
}

void EWaterJet::BuildMesh() {
  if (mMesh == nullptr) {
    VisMBVertexDescriptor_t layout;
    layout.m_iStride = sizeof(WaterJetVertex);
    layout.m_iPosOfs = 0;
    layout.m_iColorOfs = 12;
    layout.m_iTexCoordOfs = 16;
    mMesh = new VisMeshBuffer_cl(layout, 0, VIS_MB_TRIANGLELIST);
    mMesh->AddRef();
    mMesh->SetTransparency(VIS_TRANSP_ALPHA);
    mMesh->SetDepthWrite(false);
    if (Vision::IsInitialized()) {
      mMesh->SetBaseTexture("mod:Textures/wstream");
      if (!ShaderSelection::IsDestroyed())
        if (ShaderSelection* effects = ShaderSelection::GetInstance())
          mMesh->SetEffect(effects->GetEffect(kWaterStreamEffect, 0));
    }
  }
  StreamLight(mLight);
  uint8_t c[3];
  for (int k = 0; k < 3; ++k) c[k] = uint8_t(std::clamp(mLight[k] * 255.0f + 0.5f, 0.0f, 255.0f));
  const auto V = [&c](const VisVector_cl& p, uint8_t alpha, float u, float v) { return JetVertex(p, alpha, u, v, c); };
  const int count = mPointCount;
  // Each point ends one segment of 8 triangles, or 24 vertices: 10 points make 240 vertices and 80
  // primitives. The count passed to SetPrimitiveCount must follow the same numbers.
  mMesh->AllocateVertices(count * 24, 0);
  auto* out = static_cast<WaterJetVertex*>(mMesh->LockVertices());
  const VisVector_cl up(0.0f, 0.0f, 1.0f);
  const VisVector_cl axis = mOrientation.GetColumn(1);
  const VisVector_cl side(axis.x, axis.y, 0.0f);
  for (int k = 0; k < count && out != nullptr; ++k) {
    const VisVector_cl& p = k == 0 ? mStart : mPoints[size_t(k - 1)];
    const VisVector_cl& q = mPoints[size_t(k)];
    // The width at the end of segment k equals that at the start of k + 1, so the segments join
    // without a gap. With base 0, growth 200 and 10 points the first one widens from the minimum
    // 7.5 to 20.
    const float wp = std::max(7.5f, mBaseWidth + mWidthGrowth * float(k) / float(count));
    const float wq = std::max(7.5f, mBaseWidth + mWidthGrowth * float(k + 1) / float(count));
    const float up0 = float(k) / float(count), up1 = float(k + 1) / float(count);
    // The centre line is opaque and the outer edges have alpha 0, so the stream fades outwards.
    // Four strips, up, down and to both sides, form a cross that shows from the side as well as
    // from above.
    const WaterJetVertex pc = V(p, 255, up0, 0.5f), qc = V(q, 255, up1, 0.5f);
    // clang-format off
    const WaterJetVertex triangles[24] = {
        pc, V(p + up * wp, 0, up0, 1.0f), V(q + up * wq, 0, up1, 1.0f),
        pc, V(q + up * wq, 0, up1, 1.0f), qc,
        pc, V(p - side * wp, 0, up0, 0.0f), V(q - side * wq, 0, up1, 0.0f),
        pc, qc, V(q - side * wq, 0, up1, 0.0f),
        V(p - up * wp, 0, up0, 0.0f), pc, qc,
        V(p - up * wp, 0, up0, 0.0f), V(q - up * wq, 0, up1, 0.0f), qc,
        V(p + side * wp, 0, up0, 1.0f), V(q + side * wq, 0, up1, 1.0f), qc,
        V(p + side * wp, 0, up0, 1.0f), pc, qc,
    };
    // clang-format on
    std::memcpy(out + size_t(k) * 24, triangles, sizeof triangles);
    if (k == count - 1 && mSplash != nullptr) mSplash->SetOrientation(mOrientation);
  }
  if (out != nullptr) mMesh->UnLockVertices();
  mMesh->SetPrimitiveCount(count * 8);
  if (mMeshObject == nullptr) {
    mMeshObject = new VisMeshBufferObject_cl(mMesh);
    mMeshObject->AddRef();
    mMeshObject->SetOrder(0x8000, 100000);
  }
  // Needed on every build, since Update hides the object when a path comes out empty.
  mMeshObject->SetVisibleBitmask(0xffffffffu);
}
