/*
 * Serves reads from strings held in a map, so that code using the file system can be fed bytes
 * without touching the disk. A caller fills the map, and opening a name then hands the file object
 * a pointer to the stored string. Reads and seeks work from that pointer and the position kept in
 * the file object, so the device has no state per open file.
 */
#pragma once
// The file device "mem" of the fuzzers: files in memory by name, read only.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfsdevice.h"

class MemoryDevice : public BLFSDevice {
 public:
  MemoryDevice() : BLFSDevice(u"mem") { Register(); }
  ~MemoryDevice() override = default;

  // Open files point into these strings: an entry must be neither erased nor changed until its
  // files are closed. Adding other names is fine, as std::map keeps its elements in place.
  std::map<std::string, std::string> files;

  const std::string* Find(const BLWString& path) const {
    auto it = files.find(BLString(path.Text()).Text());
    return it != files.end() ? &it->second : nullptr;
  }
  bool Exists(const BLWString& path) override { return Find(path) != nullptr; }
  bool Open(BLFile* file, const BLWString& path, int mode, uint32_t* kind) override {
    const std::string* bytes = Find(path);
    if (mode != BLFM_READ || bytes == nullptr) {
      file->SetError(true);
      return false;
    }
    // The const_cast only fits the handle's type; Read and Seek take it back as const.
    file->SetDeviceHandle(const_cast<std::string*>(bytes));
    file->SetSize(static_cast<int32_t>(bytes->size()));
    file->SetError(false);
    if (kind != nullptr) *kind = 0;
    return true;
  }
  bool Delete(const BLWString&) override { return false; }
  void Close(BLFile* file) override { file->SetDeviceHandle(nullptr); }
  int32_t Read(BLFile* file, void* buffer, int32_t count) override {
    const std::string& bytes = *static_cast<const std::string*>(file->GetDeviceHandle());
    const int64_t at = file->GetPosition();
    const int64_t left = static_cast<int64_t>(bytes.size()) - at;
    // Cut to what is left: with 10 bytes, position 8 and count 4 give 2, and a position at or past
    // the end gives 0.
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(count, std::max<int64_t>(left, 0)));
    if (n > 0) std::memcpy(buffer, bytes.data() + at, static_cast<size_t>(n));
    return n;
  }
  int32_t Write(BLFile*, const void*, int32_t) override { return 0; }
  int32_t Seek(BLFile* file, int32_t offset, int origin) override {
    const std::string& bytes = *static_cast<const std::string*>(file->GetDeviceHandle());
    int64_t target = offset;
    // Origin 1 counts from the end and 2 from the current position, the reverse of SEEK_CUR and
    // SEEK_END. With 10 bytes, offset -3 from the end gives 7.
    if (origin == 1) target = static_cast<int64_t>(bytes.size()) + offset;
    if (origin == 2) target = static_cast<int64_t>(file->GetPosition()) + offset;
    return static_cast<int32_t>(std::clamp<int64_t>(target, 0, static_cast<int64_t>(bytes.size())));
  }
  bool TransformFilename(const BLWString&, BLWString&) override { return false; }
  uint32_t GetKind(const BLWString&, int, uint32_t defaultKind) override { return defaultKind; }
  const char16_t* GetSystemPath(const BLWString&) override { return u""; }
};
