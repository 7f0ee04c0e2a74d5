// Reads the input as a prototype file, once XML first and once binary first: a file that loads
// is saved, loaded back and saved again, and the two saves must be the same bytes; a file that
// does not load gets the loader's "?" line and is never saved over.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/editor/editorsession.h"
#include "world/prototype.h"

namespace {

constexpr const char16_t* kFile = u"mod:Prototypes/Objects/Fuzz/input.z4p";

void RoundTrip(EditorSession& s, const uint8_t* data, size_t size, int loadBinary) {
  const std::filesystem::path path = s.ModFile("Prototypes/Objects/Fuzz/input.z4p");
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  if (!EditorSession::Write(path, data, size)) return;
  cvar::z4_loadbinary().SetInt(loadBinary);
  Prototype first(0, BLWString(u"Fuzz"), BLWString(kFile), true);
  if (first.mLoadFailed) {
    // Refused: the file stays as it was.
    if (first.SaveXML()) __builtin_trap();
    if (EditorSession::Read(path) != std::string(reinterpret_cast<const char*>(data), size)) __builtin_trap();
    return;
  }
  cvar::z4_loadbinary().SetInt(0);
  if (!first.SaveXML()) return;
  const std::string saved = EditorSession::Read(path);
  Prototype second(0, BLWString(u"Fuzz"), BLWString(kFile), true);
  if (second.mLoadFailed) __builtin_trap();
  if (!second.SaveXML()) __builtin_trap();
  if (EditorSession::Read(path) != saved) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EditorSession& s = EditorSession::Get("editor_prototype_roundtrip_fuzzer");
  RoundTrip(s, data, size, 0);
  RoundTrip(s, data, size, 2);
  cvar::z4_loadbinary().SetInt(2);
  return 0;
}
