#pragma once
// PHCollisionManager: the physics world's own collider for everything that
// touches a collision mesh. One belongs to each world. This part keeps the
// manager's settings: the contact capacity the world sizes its contact arrays
// by, the default surface of contacts, the trace filter and the debug switch;
// the shape checks and the queries come with the collision meshes.
class PHCollisionManager {
 public:
  static constexpr int kContactCapacity = 256;

  PHCollisionManager();  // friction a tenth of ph_defaultfriction, bounce 0.2, bounce velocity 0.1

  void SetDebugDraw(bool on) { mDebugDraw = on; }
  bool GetDebugDraw() const { return mDebugDraw; }

  void SetDefaultSurface(float friction, float bounce, float bounceVelocity);
  float GetDefaultFriction() const { return mFriction; }
  float GetDefaultBounce() const { return mBounce; }
  float GetDefaultBounceVelocity() const { return mBounceVelocity; }

  void SetTraceFilter(bool first, bool second, bool third);
  bool GetTraceFilter(int index) const { return index >= 0 && index < 3 && mTraceFilter[index]; }

  // While set, the shape checks leave the touched flags of collision infos alone.
  bool suppressTouched = false;

 private:
  bool mDebugDraw = false;
  float mFriction = 30.0f;
  float mBounce = 0.2f;
  float mBounceVelocity = 0.1f;
  bool mTraceFilter[3] = {false, true, false};
};
