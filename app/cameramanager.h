#pragma once
// CameraManager: the named cameras (it owns them) and the active one.
#include "baselib/strings/blstring.h"
#include "baselib/console/configvar.h"
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"

class VCamera;

class CameraManager : public Singleton<CameraManager> {
 public:
  // Fills the handler slot of cam_collisions.
  CameraManager();
  // Deletes every camera.
  ~CameraManager() override;

  // The manager while it exists; never creates it.
  static CameraManager* GetExisting() { return sExisting; }

  // Deactivates the active camera (when another), activates the given one.
  void SetActiveCamera(VCamera* camera);
  VCamera* GetActiveCamera() const { return mActive; }
  // New entities for every camera (after a map load), then cam_collisions.
  void ReInitAll();
  void SetCollisionsAll(bool on);

  // Files the camera under its name and takes it over; false (the caller
  // keeps it) when the name is taken.
  bool AddCamera(const BLString& name, VCamera* camera);
  VCamera* FindCamera(const BLString& name) const;
  // A new free camera filed under the name, with its entity at once when the
  // engine has a world; the camera filed under the name when it is taken.
  VCamera* AddFreeCamera(const BLString& name);
  int GetCameraCount() const { return mCameras.GetCount(); }
  // A deleted camera is forgotten (as the active one too).
  void OnCameraDeleted(VCamera* camera);

  // Change handler of cam_collisions.
  static bool OnCollisionsChange(ConfigVar& var, int phase, const BLString& text);

 private:
  maptree<BLString, VCamera*> mCameras;
  VCamera* mActive = nullptr;
  static inline CameraManager* sExisting = nullptr;
};
