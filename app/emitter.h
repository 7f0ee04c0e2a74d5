#pragma once
// Emitter_cl: a target entity that shows a particle effect at its place while
// it is active; switching it on starts the effect anew.
#include "app/targetentity.h"

class ParticleEffect;

class Emitter_cl : public TargetEntity_cl {
  V_DECLARE_CLASS(Emitter_cl)
 public:
  static constexpr int kEmitterFileSize = 260;

  Emitter_cl() = default;
  // Destroys the effect.
  ~Emitter_cl() override;

  void Serialize(VArchive& archive) override;
  VARIABLE_LIST* GetVariableList() override;
  // Creates the effect when active (the game entity's set-up does not run).
  void InitFunction() override;
  // Moves the effect with the entity.
  void ThinkFunction() override;
  void On() override;

  ParticleEffect* GetEffect() const { return mEffect; }

  static void BuildVarList(VARIABLE_LIST* list);
  static void DestroyVarList(VARIABLE_LIST* list) { BaseGameEntity_cl::DestroyVarList(list); }

  int Active = 1;
  char EmitterFile[kEmitterFileSize] = {};

 private:
  // A new effect of EmitterFile at the entity's place (none without a file).
  void CreateEffect();
  void DestroyEffect();

  ParticleEffect* mEffect = nullptr;
};

VArchive& operator>>(VArchive& archive, Emitter_cl*& entity);
