#pragma once
// PHObjectListener: told by a physics object that it came to rest or woke
// up. The world objects that own physics objects implement it and install
// themselves with PHPhysicsObject::SetSleepListener.
class PHObjectListener {
 public:
  virtual ~PHObjectListener() = default;
  virtual void OnPhysicsFrozen() = 0;
  virtual void OnPhysicsUnfrozen() = 0;
};
