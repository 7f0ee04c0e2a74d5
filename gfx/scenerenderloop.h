#pragma once
// SceneRenderLoop: the render loop of the main view. It fixes the order of the engine's passes,
// the mesh-buffer objects by render order, the heat-haze and water-distortion passes and the
// bloom, keeps a copy of the frame in "SceneTexture" for the distortion effects and draws the
// entities flagged as late after the others.
#include "engine/render/visrendercollection.h"
#include "engine/render/visrenderloop.h"
#include "engine/render/vistextureobject.h"

class VisCompiledEffect_cl;
struct Shader_t;

// What a water-distortion object's owner tells the pass (the object's user data).
class DistortionSource {
 public:
  virtual ~DistortionSource() = default;
  virtual bool IsStill() const = 0;
  virtual float GetDistortionStrength() const = 0;
};

class SceneRenderLoop : public IVisRenderLoop_cl {
 public:
  // Render orders of the game's mesh-buffer objects.
  static constexpr int kOrderHaze = 0x10000000;
  static constexpr int kOrderWater = 2048;

  SceneRenderLoop();
  ~SceneRenderLoop() override;

  void CreateResources();
  void OnDoRenderLoop(void* userData) override;
  // The scene-texture stages of a distortion shader.
  void SetupSceneTextureStages(Shader_t* shader);

  VTextureObject* GetSceneTexture() const { return mSceneTexture; }
  int GetTextureWidth() const { return mTextureWidth; }
  int GetTextureHeight() const { return mTextureHeight; }
  bool IsCopyPending() const { return mCopyPending; }

 private:
  void EntityPass(const VisEntityCollection_cl& entities, bool post, bool late);
  void DistortionPass(const VisMeshBufferObjectCollection_cl& objects);
  void CopyScene();
  void ReleaseResources();

  VisEntityCollection_cl mLate{500, 1024};
  VisEntityCollection_cl mVisible{500, 1024};
  VisEntityCollection_cl mBackToFront{500, 1024};  // the post pass's entities, farthest first
  VisMeshBufferObjectCollection_cl mObjects{500, 1024};
  int mScreenWidth = 0, mScreenHeight = 0, mTextureWidth = 0, mTextureHeight = 0;
  VisCompiledEffect_cl* mHaze = nullptr;
  VisCompiledEffect_cl* mWater = nullptr;
  VisCompiledEffect_cl* mSoftParticles = nullptr;  // handed to the renderer while held
  VTextureObjectPtr mSceneTexture;
  bool mCopyPending = true;
};

// The instance (null when none).
extern SceneRenderLoop* gSceneRenderLoop;
// The per-frame shader callback "HazeUpdate".
void HazeUpdate(Shader_t* shader, float dt);

// The live mesh-buffer objects and visibility objects of the engine.
int CountMeshBufferObjects();
int CountVisibilityObjects();
