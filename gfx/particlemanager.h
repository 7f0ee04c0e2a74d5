#pragma once
// The particle manager: the live effects and their detail level.
#include "baselib/core/singleton.h"

class ParticleEffect;

class ParticleManager : public Singleton<ParticleManager> {
 public:
  ParticleManager();
  ~ParticleManager() override;

  // A live effect of the name ("mod:Emitters/%S.xml"); null when it cannot be
  // made.
  ParticleEffect* CreateEffect(const char* name);
  // Removes and deletes the effect.
  void DestroyEffect(ParticleEffect* effect);
  // The per-frame step.
  void Update();
  // The detail level of the manager and of all its effects.
  void SetDetail(int level) { mDetail = level; }
  int GetDetail() const { return mDetail; }

 private:
  int mDetail = 2;
};
