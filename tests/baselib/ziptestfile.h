#pragma once
// Writes small zip archives for tests, through minizip.
#include <minizip/zip.h>

#include <string>
#include <utility>
#include <vector>

// Members as (name, content); stored (level 0) or deflated. True on success.
inline bool WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members,
                     int level = Z_DEFAULT_COMPRESSION) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) return false;
  bool ok = true;
  for (const auto& [name, content] : members) {
    zip_fileinfo info = {};
    ok = ok && zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   level == 0 ? 0 : Z_DEFLATED, level) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
  }
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}
