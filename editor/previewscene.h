#pragma once
// PreviewScene: what shows one prototype in a preview, far from any map. This is the least the
// preview-image cache needs: it remembers the prototype it was built for and whether it is built
// and shown; the entities of the model and its parts come with the prototype editors.
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

class Prototype;

struct PreviewBox {
  VisVector_cl min{0.0f, 0.0f, 0.0f};
  VisVector_cl max{0.0f, 0.0f, 0.0f};
};

class PreviewScene {
 public:
  // lights: the lights editor's build (with the prototype's lights); the cache passes false.
  bool Build(Prototype* prototype, bool lights);
  // Back to unbuilt; the next picture builds again.
  void Unload();
  bool IsBuilt() const { return mBuilt; }
  Prototype* GetPrototype() const { return mPrototype; }
  // The box around the model and its parts (empty while nothing is built).
  PreviewBox GetBoundingBox() const { return mBox; }
  void Show(const VisVector_cl& position, const VisMatrix3x3_cl& cameraRotation);
  void Hide() { mShown = false; }
  bool IsShown() const { return mShown; }
  const VisVector_cl& GetShownAt() const { return mShownAt; }

 private:
  Prototype* mPrototype = nullptr;
  bool mBuilt = false;
  bool mShown = false;
  VisVector_cl mShownAt{0.0f, 0.0f, 0.0f};
  PreviewBox mBox;
};
