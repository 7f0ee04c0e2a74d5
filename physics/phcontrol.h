#pragma once
// The physics controller: owns the physics world. Created on first use (also
// by a physics setting that the configuration file assigns at start-up).
#include "baselib/core/singleton.h"

class PHWorld;

class PHControl : public Singleton<PHControl> {
 public:
  PHControl();  // creates the world
  ~PHControl() override;

  PHWorld* GetWorld() const { return mWorld; }

 private:
  PHWorld* mWorld = nullptr;  // owned
};

// Creates the physics world and its step clock.
void InitPhysics();
// Shuts the physics world down and deletes it.
void DestroyPhysics();
