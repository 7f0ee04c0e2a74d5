#pragma once
// ParticleManager: loads effect files ("mod:Emitters/<name>.xml") into a cache of templates,
// creates live effects from them, owns and updates them once per drawn frame, destroys them on
// request or (auto-destroy) once they have ended, hands out network ids and applies the particle
// detail level. One listener hears of created and destroyed effects.
#include <vector>

#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"

class ParticleEffect;
class ParticleEffectTemplate;
class Timer;

class ParticleEffectListener {
 public:
  virtual ~ParticleEffectListener() = default;
  virtual void OnEffectCreated(ParticleEffect* effect) = 0;
  virtual void OnEffectDestroyed(ParticleEffect* effect) = 0;
};

class ParticleManager : public Singleton<ParticleManager> {
 public:
  ParticleManager();
  ~ParticleManager() override;

  void StartTimer();
  // The cached template or a new one; never null. A refused file gives an empty template that is
  // not cached; an effect that names itself (directly or through its sub-effects) as well.
  ParticleEffectTemplate* LoadParticleEffect(const BLString& name);
  ParticleEffectTemplate* LoadParticleEffect(const char* name) { return LoadParticleEffect(BLString(name)); }
  // True when the template of the name is in the cache.
  bool IsParticleEffectLoaded(const char* name) const { return mTemplates.Find(BLString(name)) != nullptr; }
  bool ReloadParticleEffect(const BLString& name);
  // Never null: an effect whose file is missing has no layers.
  ParticleEffect* CreateEffect(const BLString& name);
  ParticleEffect* CreateEffect(const char* name) { return CreateEffect(BLString(name)); }
  ParticleEffect* CreateEffectFromTemplate(const ParticleEffectTemplate* effectTemplate);
  // Effects that are not live (destroyed already, or sub-effect particles) are left alone.
  void DestroyEffect(ParticleEffect* effect);
  bool IsLive(const ParticleEffect* effect) const { return mLive.Find(const_cast<ParticleEffect*>(effect)) != nullptr; }
  void Update();
  // The particle time step of the frame: the frame timer's seconds since the previous update,
  // at most 0.1, times the engine timer's slow-motion scale.
  float GetFrameStep() const { return mFrameStepOverride >= 0.0f ? mFrameStepOverride : mFrameStep; }
  // Tests and benchmarks: a fixed step (below 0: the timer again).
  void SetFrameStepOverride(float seconds) { mFrameStepOverride = seconds; }
  // After a load: the next frame step is one frame of the engine's forced rate (else its last frame),
  // not the timer's count since the last update, which made it longer than the saved game's.
  void RestartFrameClock();
  void SetDetailLevel(int level);
  int GetDetailLevel() const { return mDetail; }
  void HideAll();
  void ShowAll();
  void Clear();
  int NextNetworkId() { return mNextNetworkId++; }
  ParticleEffect* FindNetworkEffect(int id) const;
  void DestroyNetworkEffects();
  void SetListener(ParticleEffectListener* listener) { mListener = listener; }
  void ClearListener() { mListener = nullptr; }
  void SetBaseDirectory(const BLString& directory) { mBaseDirectory = directory; }
  const BLString& GetBaseDirectory() const { return mBaseDirectory; }

  int GetLiveCount() const { return mLive.GetCount(); }
  int GetTemplateCount() const { return mTemplates.GetCount(); }
  // Engine of the network-id map (ParticleEffect::SetNetworkId and its destructor).
  void RegisterNetworkId(int id, ParticleEffect* effect);
  void UnregisterNetworkId(int id, ParticleEffect* effect);

  // A save or a load notes the effects whose states it writes or reads, in stream order, so that
  // a loaded game updates them in the order of the saved one (they draw from one generator).
  void BeginStateRecord();
  void NoteStateRecord(ParticleEffect* effect);
  void EndStateRecord();
  // For a save: the indices of the noted effects in update order.
  std::vector<int32_t> GetRecordedOrder() const;
  int GetRecordedCount() const { return static_cast<int>(mRecorded.size()); }
  // For a load: the noted effects take the update places the saved order gives them among their
  // own places; false (and nothing changes) when the order does not fit the noted effects.
  bool ApplyRecordedOrder(const std::vector<int32_t>& order);

  // The handler of z4_particledetail: 1 gives level 2, 2 gives level 4, any other value 1.
  static int DetailLevelForSetting(int setting);

 private:
  ParticleEffectTemplate* LoadFile(const BLString& name, bool& refused);

  // The live effects and their creation numbers, and the same in creation order: every walk
  // goes in that order, so the particles' shared generator is drawn alike in every run.
  maptree<ParticleEffect*, int> mLive;
  maptree<int, ParticleEffect*> mOrder;
  int mNextSerial = 0;
  bool mRecording = false;
  std::vector<ParticleEffect*> mRecorded;
  maptree<BLString, ParticleEffectTemplate*> mTemplates;
  std::vector<ParticleEffectTemplate*> mUncached;
  std::vector<BLString> mLoading;
  BLString mBaseDirectory;
  int mDetail = 1;
  Timer* mTimer = nullptr;
  float mFrameStep = 0.0f;
  float mFrameStepOverride = -1.0f;
  bool mFrameClockRestarted = false;
  int mNextNetworkId = 1;
  maptree<int, ParticleEffect*> mNetwork;
  ParticleEffectListener* mListener = nullptr;
};
