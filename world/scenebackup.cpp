#include "world/scenebackup.h"

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "world/escene.h"

namespace {

// An archive that tells whether its file took every write.
class BackupArchive : public Archive {
 public:
  bool WroteAll() const { return mFile != nullptr && !mFile->HasError(); }
};

}  // namespace

SceneBackup::SceneBackup(EScene& scene) : mScene(scene) {
  BackupArchive archive;
  if (!archive.OpenWrite(kFileName, nullptr, 0, BLFM_WRITE)) {
    LogPrintf("?The running world cannot be kept while a load replaces it: %S cannot be written", kFileName);
    return;
  }
  mKept = mScene.SerializeTo(archive) && archive.WroteAll();
  if (!mKept) LogPrintf("?The running world cannot be kept while a load replaces it: its save stream failed");
}

SceneBackup::~SceneBackup() {
  if (BLFileSystem* files = BLFileSystem::GetExisting())
    if (files->Exists(BLWString(kFileName), false)) files->Delete(BLWString(kFileName), false);
}

bool SceneBackup::Restore() {
  if (!mKept) {
    mScene.Clear();
    return false;
  }
  Archive archive;
  if (archive.OpenRead(kFileName, nullptr, nullptr, BLFM_READ, true) && mScene.ReadSaveStream(archive)) return true;
  mScene.Clear();
  LogPrintf("?The running world could not be put back from %S; the world is left empty", kFileName);
  return false;
}
