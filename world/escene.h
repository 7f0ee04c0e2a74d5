#pragma once
// The one container of the world: it owns every actor and object, the scene
// grid and the map-wide state. Created once for the whole run by the program's
// start-up and reached through gScene.
#include "baselib/containers/list.h"
#include "world/scenegrid.h"

class Archive;
class EGenericObject;
class VCamera;

class EScene {
 public:
  EScene();
  ~EScene();
  EScene(const EScene&) = delete;
  EScene& operator=(const EScene&) = delete;

  SceneGrid& GetSceneGrid() { return mGrid; }
  // The scene's camera; the active camera in the game and whenever the
  // editor's tool desktop is shown. Null until the camera manager makes one.
  VCamera* GetCamera() const { return mCamera; }
  // The local player's selection.
  const list<EGenericObject*>& GetSelection() const { return mSelection; }

  // Once per drawn frame, before the engine application's step.
  void FrameUpdate();
  // The world update, once per drawn frame after the scripts' think hooks.
  void Update();
  void DebugDraw();
  void DrawLens();
  void DrawOverlay();

  // Prepares the world for the editor; does nothing while no editor exists.
  void LoadDefaultMap();
  // Loads the floor texture set and the radar texture.
  void SetupStartTextures();
  // Reads the material definitions of the active modification again.
  void ReadMaterials();
  // Lets every liquid and detail polygon refresh itself for the current
  // z4_detaillevel; the world holds none yet.
  void RefreshDetailObjects() {}

  // The world's save stream after the save-game header; false on failure.
  bool SerializeTo(Archive& archive);
  bool SerializeFrom(Archive& archive);

 private:
  SceneGrid mGrid;
  VCamera* mCamera = nullptr;
  list<EGenericObject*> mSelection;
};

// The world container; null before the start-up creates it and after the
// shutdown deletes it.
extern EScene* gScene;
