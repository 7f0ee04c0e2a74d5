#pragma once
// ParticleEffect: one live particle effect (an ordered list of layers placed, started and
// stopped together), or one particle of a sub-effect layer. WriteState and ReadState are its
// state blob in save games.
#include <cstdint>
#include <vector>

#include "baselib/strings/blstring.h"
#include "engine/math/visboundingbox.h"
#include "engine/math/vismatrix3x3.h"

class ParticleEffectTemplate;
class ParticleLayer;
class StateBlobReader;
class StateBlobWriter;

class ParticleEffect {
 public:
  static constexpr int kMaxLayers = 256;
  // The part of the blob after the layers.
  static constexpr int kTailSize = 163;

  ParticleEffect();
  // Unregisters a network id; deletes the layers.
  ~ParticleEffect();
  ParticleEffect(const ParticleEffect&) = delete;
  ParticleEffect& operator=(const ParticleEffect&) = delete;

  void AttachTemplate(const ParticleEffectTemplate* effectTemplate);
  void ReattachTemplate(const ParticleEffectTemplate* effectTemplate);
  ParticleLayer* AddLayer();
  void RemoveLayer(ParticleLayer* layer);
  // Null past the end.
  ParticleLayer* GetLayer(int index) const;
  int GetLayerCount() const { return mLayerCount; }

  void SetPosition(const VisVector_cl& position);
  const VisVector_cl& GetPosition() const { return mPosition; }
  void SetRotation(const VisVector_cl& angles);
  void SetOrientation(const VisMatrix3x3_cl& rotation);
  const VisMatrix3x3_cl& GetRotationMatrix() const { return mRotation; }
  const VisVector_cl& GetAngles() const { return mAngles; }
  void Start();
  void Restart();
  void Stop();
  void Pause();
  void Resume();
  void SetVisible(bool visible);
  void SetVisibilityCulling(bool on);
  void SetDetailLevel(int level);
  int GetDetailLevel() const { return mDetail; }
  bool HasEnded() const;
  // True when no layer within the detail level emits any more: stopped, or ended by itself.
  bool IsStopped() const;
  // Pause sets it, Resume clears it.
  bool IsPaused() const { return mPaused; }
  bool IsEnded() const { return mEnded; }
  void Update();
  int GetParticleCount() const;
  const VisBoundingBox_cl& GetBoundingBox() const { return mBox; }
  const BLString& GetTemplateName() const { return mTemplateName; }

  bool HasNetworkId() const { return mNetworkId > 0; }
  int GetNetworkId() const { return mNetworkId; }
  void SetNetworkId(int id);

  // Writes the blob into the buffer; the bytes written, or -1 when it does not fit (nothing
  // usable is stored then).
  int WriteState(uint8_t* buffer, int capacity) const;
  // Replaces layers and state from a blob; the bytes read, or -1 for a damaged blob, which leaves
  // the effect as it was.
  int ReadState(const uint8_t* buffer, int length);
  bool WriteState(StateBlobWriter& out) const;
  bool ReadState(StateBlobReader& in, int depth);

  // Whether the layer is shown and simulated at the effect's detail level.
  bool WithinDetail(const ParticleLayer* layer) const;

  // Sub-effect particle state (an effect that is a particle of a sub-effect layer).
  float mAge = 0, mLifetime = 0, mSpeedVariation = 0;
  float mDirection[3] = {0, 0, 0};
  float mSpin[3] = {0, 0, 0};
  float mSpinStart[3] = {0, 0, 0};
  float mSpinEnd[3] = {0, 0, 0};
  bool mDead = false;
  bool mAlive = true;
  float mPriorityScale = 100.0f;
  int32_t mPriorityOffset = 0;
  bool mFrozen = false;
  bool mAutoDestroy = false;
  int mDepth = 0;  // nesting of sub-effects (0 for a top-level effect)

 private:
  void ClearLayers();

  std::vector<ParticleLayer*> mLayers;
  int mLayerCount = 0;
  VisVector_cl mPosition;
  VisVector_cl mAngles;
  VisMatrix3x3_cl mRotation{0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The Euler angles of the rotation last handed to SetOrientation: an effect
  // turned with its owner is mostly handed the same rotation again.
  struct EulerMemo {
    bool known = false;
    VisMatrix3x3_cl rotation{0, 0, 0, 0, 0, 0, 0, 0, 0};
    VisVector_cl angles;
  };
  EulerMemo mEuler;
  VisBoundingBox_cl mBox;
  bool mCulling = false;
  bool mPaused = false;
  bool mEnded = false;
  int mDetail = 1;
  BLString mTemplateName;
  int mNetworkId = -1;
};
