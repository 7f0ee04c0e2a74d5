#pragma once
// The particle manager: the live effects and their detail level.
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"

class ParticleEffect;

class ParticleManager : public Singleton<ParticleManager> {
 public:
  ParticleManager();
  ~ParticleManager() override;

  // A live effect of the name ("mod:Emitters/%S.xml"); null when it cannot be
  // made.
  ParticleEffect* CreateEffect(const char* name);
  // Keeps the effect template of the name ready for later effects, loading
  // it on first use; false when it cannot be loaded.
  bool LoadParticleEffect(const char* name);
  // True when the template of the name has been loaded.
  bool IsParticleEffectLoaded(const char* name) const { return mTemplates.Find(BLString(name)) != nullptr; }
  // Removes and deletes the effect.
  void DestroyEffect(ParticleEffect* effect);
  // The per-frame step.
  void Update();
  // The detail level of the manager and of all its effects.
  void SetDetail(int level) { mDetail = level; }
  int GetDetail() const { return mDetail; }

 private:
  int mDetail = 2;
  maptree<BLString, bool> mTemplates;  // the names of the loaded templates
};
