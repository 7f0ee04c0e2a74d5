#pragma once
// GameCamera: the strategy camera. It hovers at a height over the ground ahead of it, is moved
// by panning, zooming and turning, eases its height changes over several frames and keeps its
// state in the scene's files. After a move the z of the stored position is the zoom: the height
// above the floor (the ground, plus the minimum height unless the free height flag is set). The
// position it gives and takes as a camera (GetPosition, SetPosition) is its place in the world.
#include "app/vcamera.h"

class Archive;
class ConfigVar;

class GameCamera : public VCamera {
 public:
  GameCamera();
  ~GameCamera() override;

  // Per frame: the eased height moves towards the target.
  void Think() override { Update(); }
  void Update();
  bool IsActive() const override { return mActive; }
  // A placement in the world (flights, cutscenes, a saved game): the entity goes there at once
  // and the zoom becomes its height above the floor, so that the next move goes on from there.
  void SetPosition(const VisVector_cl& position) override;
  void SetPosition(float x, float y, float z) override { SetPosition(VisVector_cl(x, y, z)); }
  void SetOrientation(const VisVector_cl& angles) override;
  void SetOrientation(float yaw, float pitch, float roll) override;
  void Rotate(const VisVector_cl& delta) { Rotate(delta.x, delta.y, delta.z); }
  void Rotate(float yaw, float pitch, float roll);
  void SetRotation(const VisMatrix3x3_cl& rotation);
  bool MoveRelative(const VisVector_cl& delta, bool keep) { return MoveRelative(delta.x, delta.y, delta.z, keep); }
  bool MoveRelative(float forward, float sideways, float up, bool keep);
  bool MoveToZoom(float x, float y, float zoom, bool keep);
  bool MoveToZoom(const VisVector_cl& p, bool keep) { return MoveToZoom(p.x, p.y, p.z, keep); }
  bool MoveTo(float x, float y, float z, bool keep);
  bool MoveTo(const VisVector_cl& p, bool keep) { return MoveTo(p.x, p.y, p.z, keep); }
  bool CenterOn(const VisVector_cl& ground);
  // A placement in the world, as SetPosition: 0 when the scene answered the ground probe, 1 after
  // an engine trace, 2 when nothing was hit.
  int SetPositionDirect(const VisVector_cl& position);
  bool Write(Archive& archive) const;
  // False (nothing changed, reported) for a block that cannot be read or holds numbers that are
  // not finite or a name of 1024 bytes or more.
  bool Read(Archive& archive);

  // x, y and the target height; x, y and the eased height; the engine entity's position.
  using VCamera::GetPosition;
  void GetPosition(VisVector_cl& out) const { out = VisVector_cl(mStored.x, mStored.y, mHeight); }
  void GetSmoothedPosition(VisVector_cl& out) const { out = VisVector_cl(mStored.x, mStored.y, mCurrentHeight); }
  void GetEntityPosition(VisVector_cl& out) const;
  // The stored position: x, y and the zoom.
  const VisVector_cl& GetPositionRef() const { return mStored; }

  float GetGroundHeight() const { return mGroundHeight; }
  float GetCurrentHeight() const { return mCurrentHeight; }
  float GetTargetHeight() const { return mTargetHeight; }
  float GetMinHeight() const { return mMinHeight; }
  float GetMaxHeight() const { return mMaxHeight; }
  void SetMinHeight(float h) { mMinHeight = h; }
  void SetMaxHeight(float h) { mMaxHeight = h; }
  float GetMinPitch() const { return mMinPitch; }
  float GetMaxPitch() const { return mMaxPitch; }
  void SetMinPitch(float p) { mMinPitch = p; }
  void SetMaxPitch(float p) { mMaxPitch = p; }
  void SetFreeHeight(bool on) { mFreeHeight = on; }
  bool GetFreeHeight() const { return mFreeHeight; }
  void SetEasing(bool on) { mEasing = on; }

  // Change handlers of z4_mincamz and z4_maxcamz.
  static bool OnMinHeightChange(ConfigVar& var, int phase, const BLString& text);
  static bool OnMaxHeightChange(ConfigVar& var, int phase, const BLString& text);

 private:
  int ProbeGround(float x, float y);
  float Floor() const { return mGroundHeight + (mFreeHeight ? 0.0f : mMinHeight); }
  float Range() const { return mMaxHeight - mMinHeight; }
  void Apply(float x, float y, float zoom, bool keep);

  VisVector_cl mStored;
  float mHeight = 0.0f;
  float mGroundHeight = 0.0f;
  bool mFreeHeight = false;
  float mMinHeight, mMaxHeight, mMinPitch, mMaxPitch;
  float mCurrentHeight = 0.0f, mTargetHeight = 0.0f, mEasedZoom = 0.0f;
  bool mEasing = true;
};
