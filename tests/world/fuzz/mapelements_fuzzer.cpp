// Reads the map block or the save state of one map element, chosen by the
// first byte: bits 0-2 the kind (0 polygon, 1 path, 2 bridge install point,
// 3 ambient polygon, 4 entry/exit point), bit 3 the save state (an archive
// file) instead of the map block. An element that read its block writes it
// back.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "world/ambientpolygon.h"
#include "world/ebridgeinstallpoint.h"
#include "world/entryexitpoint.h"
#include "world/epath.h"
#include "world/polygon.h"

namespace {

template <class Element>
void Map(Element& element, BLFileSystem* fs, const BLWString& in, const BLWString& out) {
  bool read = false;
  if (BLFile* file = fs->Open(in, BLFM_READ, false)) {
    if constexpr (std::is_same_v<Element, Polygon>)
      read = element.ReadMap(file);
    else
      read = element.ReadFromMap(file);
    fs->Close(file);
  }
  if (!read) return;
  if (BLFile* file = fs->Open(out, BLFM_WRITE, false)) {
    if constexpr (std::is_same_v<Element, Polygon>)
      element.WriteMap(file);
    else
      element.WriteToMap(file);
    fs->Close(file);
  }
}

template <class Element>
void Save(Element& element, const BLWString& in) {
  Archive archive;
  if (!archive.OpenRead(in.c_str(), nullptr, nullptr, BLFM_READ, false)) return;
  archive.SetVersion(280);
  element.SerializeFrom(archive);
}

template <class Element>
void Read(bool save, BLFileSystem* fs, const BLWString& in, const BLWString& out) {
  auto element = std::make_unique<Element>();
  if (save)
    Save(*element, in);
  else
    Map(*element, fs, in, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.bin");
  static const LocalInputFile output("output.bin");
  if (size == 0 || !input.Write(data + 1, size - 1)) return 0;
  BLFileSystem* fs = BLFileSystem::GetInstance();
  const BLWString in(input.Path().c_str()), out(output.Path().c_str());
  const bool save = (data[0] & 8) != 0;
  switch (data[0] & 7) {
    case 0: Read<Polygon>(save, fs, in, out); break;
    case 1: Read<EPath>(save, fs, in, out); break;
    case 2: Read<EBridgeInstallPoint>(save, fs, in, out); break;
    case 3: Read<AmbientPolygon>(save, fs, in, out); break;
    case 4: Read<EntryExitPoint>(save, fs, in, out); break;
    default: break;
  }
  return 0;
}
