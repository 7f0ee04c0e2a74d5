#include "baselib/console/logfilewriter.h"

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "baselib/strings/blformat.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/console.h"
#include "platform/files.h"

namespace {

constexpr int kLineSize = 1024;

// Set once the old log has been deleted: a writer created again later (after
// shutdown) must not delete the log of this run.
std::atomic<bool> gLogStarted{false};

// A log past fs_logfilemax kilobytes moves to its old copy, replacing the
// one before.
void RotateIfFull(const BLString& path) {
  const ConfigVar* limit = ConfigVarManager::GetInstance()->Find("fs_logfilemax");
  if (limit == nullptr || limit->GetInt() <= 0) return;
  static std::mutex rotating;
  const std::lock_guard<std::mutex> lock(rotating);
  std::error_code error;
  const auto size = std::filesystem::file_size(path.Text(), error);
  if (error || size <= static_cast<std::uintmax_t>(limit->GetInt()) * 1024u) return;
  platform::RenameFile(path, LogFileWriter::GetOldPath());
}

}  // namespace

LogFileWriter::LogFileWriter() {
  if (gLogStarted.exchange(true)) return;
  const BLString path = GetPath();
  if (path.IsEmpty()) return;
  platform::RemoveFile(path);
  platform::RemoveFile(GetOldPath());
}

bool LogFileWriter::IsValidFileName(const char* name) {
  if (name == nullptr || name[0] == 0 || name[0] == '/' || name[0] == '\\') return false;
  // No ".." part between separators.
  for (const char* p = name; *p != 0;) {
    const char* end = p;
    while (*end != 0 && *end != '/' && *end != '\\') ++end;
    if (end - p == 2 && p[0] == '.' && p[1] == '.') return false;
    p = *end != 0 ? end + 1 : end;
  }
  return true;
}

BLString LogFileWriter::GetPath() {
  ConfigVarManager* vars = ConfigVarManager::GetInstance();
  const ConfigVar* file = vars->Find("fs_logfile");
  if (file == nullptr || !IsValidFileName(file->GetString())) return BLString();
  const ConfigVar* folder = vars->Find("fs_execdir");
  BLString path = BLString::Printf("%s%s", folder != nullptr ? folder->GetString() : "", file->GetString());
  path.Replace('\\', '/');
  return path;
}

BLString LogFileWriter::GetOldPath() {
  const BLString path = GetPath();
  return path.IsEmpty() ? path : BLString::Printf("%s.old", path.Text());
}

void LogFileWriter::Write(const char* format, ...) {
  // An error raised while writing (exhausted memory) must not write again.
  static thread_local bool writing = false;
  if (writing) return;
  writing = true;
  const BLString path = GetPath();
  if (!path.IsEmpty()) {
    char line[kLineSize + 1];
    va_list args;
    va_start(args, format);
    BLVFormat(line, kLineSize, format, args);
    va_end(args);
    const size_t length = std::strlen(line);
    line[length] = '\n';
    platform::AppendToFile(path, line, length + 1);
    RotateIfFull(path);
  }
  writing = false;
}

void LogFileWriter::AppendLine(const char* line) {
  const BLString path = GetPath();
  if (path.IsEmpty() || line == nullptr) return;
  const BLString text = BLString::Printf("%s\n", line);
  platform::AppendToFile(path, text.Text(), static_cast<size_t>(text.Length()));
}

bool LogFileWriter::OnLogFileChange(ConfigVar&, int phase, const BLString& text) {
  if (phase != ConfigVar::kBefore || text.IsEmpty() || IsValidFileName(text)) return true;
  ConPrintf("?fs_logfile: '%s' is not a file name inside the program's folder", text.c_str());
  return false;
}
