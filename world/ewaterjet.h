#pragma once
// EWaterJet: the visible water stream of a hose nozzle or a water cannon. Its
// driver gives it a nozzle point, a target, a nozzle rotation and a launch
// angle every frame; the jet arcs from the nozzle towards the target, walks
// the arc in steps of 50 units with line tests through the physics world,
// stops at the first obstacle and shows a ribbon, a row of stream effects and
// a splash where it ends. It puts out nothing; it reports what it hit.
#include <cstdint>
#include <vector>

#include "engine/math/vismatrix3x3.h"

class EGenericObject;
class ParticleEffect;
class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;

class EWaterJet {
 public:
  static constexpr int kMaxPoints = 100;
  static constexpr float kStep = 50.0f;
  // The push a hit rigid body takes along the stream, once per game step.
  static constexpr float kPush = 300.0f;

  // A stopped splash; the path sized to 100 points.
  explicit EWaterJet(EGenericObject* owner);
  ~EWaterJet();
  EWaterJet(const EWaterJet&) = delete;
  EWaterJet& operator=(const EWaterJet&) = delete;

  // Each sets the dirty flag when the value changes.
  void SetStart(const VisVector_cl& start);
  void SetTarget(const VisVector_cl& target);
  void SetOrientation(const VisMatrix3x3_cl& orientation) { mOrientation = orientation; }
  void SetActive(bool active);
  // The stream of this frame.
  void Update();

  // The approximate square root of the bit-pattern method: the float's bits
  // minus 0x3F800000, halved (arithmetic shift), plus 0x3F800000.
  static float FastSquareRoot(float value);
  // The arc's height at the horizontal distance x.
  static float ArcHeight(float x, float tangent, float sine, float speed, float startHeight);

  std::vector<VisVector_cl> mPoints;  // sized kMaxPoints, the first mPointCount valid
  VisVector_cl mStart;
  VisVector_cl mTarget;
  VisMatrix3x3_cl mOrientation;
  ParticleEffect* mSplash = nullptr;
  std::vector<ParticleEffect*> mStreamEffects;
  EGenericObject* mOwner = nullptr;  // not owned
  float mLaunchAngle = 0.1f;
  bool mActive = false;
  int mPointCount = 0;
  bool mHitTest = true;
  float mActivationTime = 0.0f;
  bool mDirty = true;
  EGenericObject* mHitObject = nullptr;  // not owned
  float mBaseWidth = 0.0f;
  float mWidthGrowth = 200.0f;

  VisMeshBuffer_cl* GetMeshBuffer() const { return mMesh; }
  VisMeshBufferObject_cl* GetMeshObject() const { return mMeshObject; }

 private:
  // The point at the step's end on the path; false when the path is full.
  void StorePoint(const VisVector_cl& point);
  void StopStreamEffects();
  void UpdateEffects(float reach, float distance);
  void BuildMesh();
  // Whether the scene's light differs from the one the stream was built in.
  bool LightChanged() const;

  VisMeshBuffer_cl* mMesh = nullptr;              // one reference held
  VisMeshBufferObject_cl* mMeshObject = nullptr;  // one reference held
  int mLastPushStep = -1;
  int mLastTraceStep = -1;  // the game step of the last trace
  float mLight[3] = {1.0f, 1.0f, 1.0f};  // the light the stream's colours were built in
};
