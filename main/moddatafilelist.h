#pragma once
// ModDataFileList: the checksum of the active modification's multiplayer
// data (multiplayer maps, prototypes, the Specs folder files), hashed in the
// background a slice per frame and completed in the foreground when a lobby
// is prepared.
#include <cstdint>

#include "app/filesethash.h"
#include "baselib/core/singleton.h"

class ModDataFileList : public Singleton<ModDataFileList> {
 public:
  ModDataFileList();
  ~ModDataFileList() override;

  // Collects the files anew and starts the work from the beginning.
  void Rebuild();
  // Once per frame from the world's per-frame update.
  void Update();
  // Completes the checksum behind the loading screen (showing the text of
  // the id) and returns it.
  int32_t Result(const char* textId);

  FileSetHash& GetHash() { return mHash; }

 private:
  FileSetHash mHash;
};
