#include "world/scenebackup.h"

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "world/escene.h"
#include "world/scenebackupdevice.h"

namespace {

// An archive that tells whether its file took every write.
class BackupArchive : public Archive {
 public:
  bool WroteAll() const { return mFile != nullptr && !mFile->HasError(); }
};

// Writes the scene's save stream to the file; true when every byte went in.
bool WriteBackup(EScene& scene, const char16_t* fileName) {
  BackupArchive archive;
  return archive.OpenWrite(fileName, nullptr, 0, BLFM_WRITE) && scene.SerializeTo(archive) && archive.WroteAll();
}

}  // namespace

SceneBackup::SceneBackup(EScene& scene) : mScene(scene) {
  mKept = WriteBackup(mScene, kFileName);
  if (mKept) return;
  // No room for the file (a read-only folder, a full disk): the world is kept in memory.
  if (BLFileSystem* files = BLFileSystem::GetExisting())
    if (files->Exists(BLWString(kFileName), false)) files->Delete(BLWString(kFileName), false);
  mMemory = std::make_unique<SceneBackupDevice>();
  mKept = WriteBackup(mScene, SceneBackupDevice::kFileName);
  if (mKept) {
    LogPrintf("?%S cannot be written: the running world is kept in memory while a load replaces it", kFileName);
  } else {
    mMemory.reset();
    LogPrintf("?The running world cannot be kept while a load replaces it: its save stream failed");
  }
}

SceneBackup::~SceneBackup() {
  mMemory.reset();
  if (BLFileSystem* files = BLFileSystem::GetExisting())
    if (files->Exists(BLWString(kFileName), false)) files->Delete(BLWString(kFileName), false);
}

bool SceneBackup::Restore() {
  if (!mKept) {
    mScene.Clear();
    return false;
  }
  const char16_t* file = mMemory != nullptr ? SceneBackupDevice::kFileName : kFileName;
  Archive archive;
  if (archive.OpenRead(file, nullptr, nullptr, BLFM_READ, true) && mScene.ReadSaveStream(archive)) return true;
  mScene.Clear();
  LogPrintf("?The running world could not be put back from %S; the world is left empty", file);
  return false;
}
