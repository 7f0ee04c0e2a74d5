#pragma once
// ParticleLayer: one running emitter of a particle effect. It keeps a copy of its parameter
// record, a fixed set of particle slots (or, for a sub-effect layer, one ParticleEffect per slot)
// and the engine mesh buffer and object that draw its quads. Update emits, ages and moves the
// particles and builds the mesh; every frame allocates nothing once the layer is built.
#include <vector>

#include "engine/math/visboundingbox.h"
#include "engine/math/vismatrix3x3.h"
#include "gfx/emitterlayerdesc.h"
#include "gfx/particle.h"

class ParticleEffect;
class StateBlobReader;
class StateBlobWriter;
class VisMeshBuffer_cl;
class VisMeshBufferObject_cl;

class ParticleLayer {
 public:
  static constexpr int kMaxDepth = 4;  // sub-effects nest at most this deep

  ParticleLayer();
  virtual ~ParticleLayer();
  ParticleLayer(const ParticleLayer&) = delete;
  ParticleLayer& operator=(const ParticleLayer&) = delete;

  // Builds the layer from a record (also to rebuild it); the first update resets and starts it.
  void Init(const EmitterLayerDesc& record);
  // One step of the frame's particle time; true when the layer has finished.
  virtual bool Update();
  void Reset();
  void Start();
  void Stop();
  void Pause();
  void Resume();
  void Show();
  void Hide();
  void KillParticles();
  void SetPosition(const VisVector_cl& position);
  void SetOrientation(const VisMatrix3x3_cl& rotation);
  // The same with the rotation's Euler angles already worked out by the caller.
  void SetOrientation(const VisMatrix3x3_cl& rotation, const VisVector_cl& angles);
  void SetRotation(const VisVector_cl& angles, const VisMatrix3x3_cl& rotation);
  void Translate(const VisVector_cl& offset);
  void GetParameters(EmitterLayerDesc& out) const { out = mDesc; }
  void SetParameters(const EmitterLayerDesc& record);
  void SetTexture(const char* name);
  void SetSubEffectDetail(int level);
  // Rebuilds the vertices from the draw list and sets the primitive count and the boxes.
  void BuildMesh();

  bool WriteState(StateBlobWriter& out) const;
  // False for a damaged blob (the layer is then in no defined state and must be discarded).
  bool ReadState(StateBlobReader& in, int depth);

  const EmitterLayerDesc& GetDesc() const { return mDesc; }
  const VisBoundingBox_cl& GetBoundingBox() const { return mBox; }
  int GetLiveCount() const { return mLiveCount; }
  int GetSlotCount() const { return mSlots; }
  int GetDrawListLength() const { return mDrawLength; }
  bool IsStopped() const { return mStopped; }
  bool IsPaused() const { return mPaused; }
  bool IsVisible() const;
  bool GetVisibilityCulling() const { return mCulling; }
  void SetVisibilityCulling(bool on) { mCulling = on; }
  const Particle& GetParticle(int i) const { return mParticles[static_cast<size_t>(i)]; }
  Particle& GetParticleForTest(int i) { return mParticles[static_cast<size_t>(i)]; }
  ParticleEffect* GetSubEffect(int i) const { return mSubEffects[static_cast<size_t>(i)]; }
  VisMeshBuffer_cl* GetMeshBuffer() const { return mBuffer; }
  VisMeshBufferObject_cl* GetMeshBufferObject() const { return mObject; }
  const VisVector_cl& GetEmitterPosition() const { return mEmitter; }
  const VisMatrix3x3_cl& GetRotationMatrix() const { return mRotation; }
  void SetOwner(ParticleEffect* owner) { mOwner = owner; }
  ParticleEffect* GetOwner() const { return mOwner; }
  // The order value of the render order (the record's priority through the owner's scale).
  int GetOrderValue() const;
  // A priority through a scale and an offset: whether it lies within the integers, and the value
  // held within them (so that a damaged scale never converts undefined).
  static bool OrderValueInRange(int32_t priority, float scale, int32_t offset);
  static int OrderValue(int32_t priority, float scale, int32_t offset);
  float GetElapsedTime() const { return mElapsed; }
  float GetAccumulator() const { return mAccumulator; }

 private:
  void BuildEngineObjects(int n);
  void ApplyRenderSettings(const EmitterLayerDesc& record);
  void SpawnOffset(VisVector_cl& out);
  // A unit start direction: the layer's direction with its random variation, turned with the
  // emitter unless it is given in world axes.
  VisVector_cl RandomDirection();
  void InitParticle(Particle& p);
  void InitSubEffect(ParticleEffect& e);
  ParticleEffect* NewSubEffect();
  bool Collide(const VisVector_cl& from, const VisVector_cl& to, float* direction) const;
  void FreeExpired();
  int Depth() const;
  void SetVisibleFlag(bool on);

  VisBoundingBox_cl mBox;
  EmitterLayerDesc mDesc;
  float mAccumulator = 0.0f;
  std::vector<Particle> mParticles;
  std::vector<ParticleEffect*> mSubEffects;
  std::vector<Particle*> mDrawList;
  int mDrawLength = 0;
  int mSlots = 0;
  bool mStopped = false, mPaused = false, mCulling = false, mStartPending = false;
  float mInvisibleTime = 0.0f, mElapsed = 0.0f, mRestartCountdown = 0.0f;
  int mLiveCount = 0;
  VisMeshBuffer_cl* mBuffer = nullptr;
  VisMeshBufferObject_cl* mObject = nullptr;
  bool mStripLayout = true;
  VisVector_cl mEmitter{1e30f, 0.0f, 0.0f};
  VisVector_cl mAngles;
  VisMatrix3x3_cl mRotation;
  ParticleEffect* mOwner = nullptr;
  BLString mShaderName;
};
