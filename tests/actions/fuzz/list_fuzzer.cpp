// Reads a saved action list from the input as an archive file (tagged or
// not, as its first byte says) in stream version 276, into a list that
// already holds an action; a list read whole is written in the current
// version, as a save writes it, and read again.
#include <cstddef>
#include <cstdint>

#include "actions/eactionlist.h"
#include "actions/eactionwait.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "world/escene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.sav");
  if (!input.Write(data, size)) return 0;
  Archive archive;
  if (!archive.OpenRead(BLWString(input.Path().c_str()).c_str(), nullptr, nullptr, BLFM_READ, false)) return 0;
  archive.SetVersion(276);
  EActionList list;
  list.Insert(ACTION_APPEND, new EActionWait());
  const int before = list.GetCount();
  if (!list.SerializeFrom(archive)) {
    // A refused block leaves the list as it was.
    if (list.GetCount() != before) __builtin_trap();
    return 0;
  }
  MemoryArchive copy;
  copy.SetVersion(EScene::kSaveStreamVersion);
  list.SerializeTo(copy);
  EActionList twin;
  if (!twin.SerializeFrom(copy) || twin.GetCount() != list.GetCount()) __builtin_trap();
  return 0;
}
