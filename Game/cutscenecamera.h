#pragma once
// The camera as the cutscene moves it: position (x, y and the world height),
// the three angles (heading, pitch, roll in degrees), the rotation, moves in
// the heading frame and the height limits. The default one drives the
// scene's camera; tests install their own.
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

class CutSceneCamera {
 public:
  virtual ~CutSceneCamera() = default;

  virtual VisVector_cl GetPosition() = 0;
  virtual void SetPosition(const VisVector_cl& position) = 0;
  virtual VisVector_cl GetAngles() = 0;
  virtual void SetAngles(const VisVector_cl& angles) = 0;
  virtual VisMatrix3x3_cl GetRotation() = 0;
  virtual void SetRotation(const VisMatrix3x3_cl& rotation) = 0;
  // Forward along the heading, sideways to the left of it, up.
  virtual void MoveRelative(const VisVector_cl& delta);
  // The height the camera keeps above the ground (its zoom).
  virtual float GetZoomHeight() { return GetPosition().z; }
  virtual float GetMinHeight() { return mMinHeight; }
  virtual float GetMaxHeight() { return mMaxHeight; }
  virtual void SetMinHeight(float height) { mMinHeight = height; }
  virtual void SetMaxHeight(float height) { mMaxHeight = height; }

  // The camera in use: the installed one, else the scene's.
  static CutSceneCamera* Get();
  static void Install(CutSceneCamera* camera) { sInstalled = camera; }

 private:
  float mMinHeight = 500.0f;
  float mMaxHeight = 3500.0f;
  static inline CutSceneCamera* sInstalled = nullptr;
};
