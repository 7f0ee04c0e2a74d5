#pragma once
// The base of every world thing that carries a model.
#include "world/eactor.h"

class EActionList;
class Path;

// The main loop's frame share: 1 / the frames drawn per game step. Every
// model-carrying object adds it to its render interpolation factor once per
// drawn frame.
extern float MainLoopFrameShare;

class EGenericObject : public EActor {
 public:
  EGenericObject();
  ~EGenericObject() override;

  // The object's action list; null while the object has none.
  EActionList* GetActionList() const { return mActionList; }
  // The path the object follows; null when it follows none.
  Path* GetCurrentPath() const { return mCurrentPath; }

  // Once per drawn frame: adds the frame share to the render interpolation
  // factor, capped at 1.
  void InterpolateEntityTransform();
  float GetInterpolationFactor() const { return mInterpolation; }
  void ResetInterpolation() { mInterpolation = 0.0f; }

 protected:
  EActionList* mActionList = nullptr;  // not owned here
  Path* mCurrentPath = nullptr;        // not owned
  float mInterpolation = 0.0f;
};
