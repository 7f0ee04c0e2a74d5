#pragma once
// SceneBackup: the running world kept in the save stream's form in a file of
// its own (in memory when the file cannot be written) while a map or a save
// game is read into the scene, so that a load that fails puts the world back
// and the running game goes on as it was.
#include <memory>

#include "baselib/strings/blwstring.h"

class EScene;
class SceneBackupDevice;

class SceneBackup {
 public:
  static constexpr const char16_t* kFileName = u"base:~running_world.z4s";

  // Writes the scene's save stream, to memory when the file fails; IsKept
  // tells whether that worked.
  explicit SceneBackup(EScene& scene);
  // Removes the file.
  ~SceneBackup();
  SceneBackup(const SceneBackup&) = delete;
  SceneBackup& operator=(const SceneBackup&) = delete;

  bool IsKept() const { return mKept; }
  // Reads the kept world back into the scene; false when nothing was kept or
  // the read failed (the scene is then empty).
  bool Restore();

 private:
  EScene& mScene;
  bool mKept = false;
  std::unique_ptr<SceneBackupDevice> mMemory;  // holds the stream when the file could not be written
};
