// Reads the input as the map's conditions block, evaluates what was read,
// and as the conditions' save stream.
#include <cstddef>
#include <cstdint>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "world/conditions.h"
#include "world/scenelink.h"

// The same bytes take two routes through the one shared Conditions instance: first as a map block,
// then as a save stream. Clear follows each, so neither the second reader nor the next input
// starts from what the last one left.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.bin");
  static bool ready = [] {
    SceneLink& link = GetSceneLink();
    link.gameMode = [] { return 0; };
    // Answers 3 for whatever counter is asked, so results depend on the input alone.
    link.missionCounterValue = [](const char*, int* value) {
      *value = 3;
      return true;
    };
    return true;
  }();
  (void)ready;
  if (!input.Write(data, size)) return 0;
  Conditions& conditions = *Conditions::GetInstance();
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (BLFile* file = fs->Open(BLWString(input.Path().c_str()), BLFM_READ, false)) {
    conditions.ReadMap(file);
    fs->Close(file);
    // Evaluated whatever ReadMap made of the block; the answers are dropped, as only running the
    // evaluation matters.
    conditions.AllPositivesHold();
    conditions.AnyNegativeHolds();
  }
  conditions.Clear();
  Archive archive;
  if (archive.OpenRead(BLWString(input.Path().c_str()).c_str(), nullptr, nullptr, BLFM_READ, false)) {
    archive.SetVersion(280);
    conditions.SerializeFrom(archive);
  }
  conditions.Clear();
  return 0;
}
