/*
 * Routes engine file access to the active stream manager and builds whole-file reading on top of
 * it. An installed manager takes precedence; without one, a folder manager serves as fallback and
 * is created on first need. Both pointers live in one process-wide state, each holding a
 * reference.
 */
#include "engine/io/visfile.h"

#include <ctime>

#include "engine/io/vfolderstreammanager.h"

namespace {
struct FileState {
  IVFileStreamManager* installed = nullptr;  // one reference
  IVFileStreamManager* fallback = nullptr;   // one reference
};
FileState& TheFileState() {
  // Created at the first call, so the state is ready even when other static objects use files
  // during start-up.
  static FileState s;
  return s;
}
}  // namespace

VFileTime VFileTime::Now() { return FromTime(std::time(nullptr)); }

VFileTime VFileTime::FromTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  VFileTime ft;
  // The C structure counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes
  // January 2024.
  ft.SetTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return ft;
}

IVFileStreamManager* VisFile_cl::GetManager() {
  FileState& s = TheFileState();
  if (s.installed) return s.installed;
  if (!s.fallback) {
    s.fallback = new VFolderStreamManager("");
    s.fallback->AddRef();
  }
  // The caller gets a borrowed pointer, which Reset, SetManager or Init may invalidate by dropping
  // the reference held here.
  return s.fallback;
}

void VisFile_cl::SetManager(IVFileStreamManager* manager) { VAssignRef(TheFileState().installed, manager); }

void VisFile_cl::SetDataDirectory(const char* dir0, const char* dir1) {
  // The directories go to whichever manager is active now; one installed later does not receive
  // them.
  IVFileStreamManager* m = GetManager();
  m->SetDataDirectory(0, dir0 ? dir0 : "");
  m->SetDataDirectory(1, dir1 ? dir1 : "");
}

// Null and empty names are stopped here, before they reach a manager.
IVFileInStream* VisFile_cl::Open(const char* name) { return name && *name ? GetManager()->Open(name) : nullptr; }
IVFileOutStream* VisFile_cl::Create(const char* name) { return name && *name ? GetManager()->Create(name) : nullptr; }
bool VisFile_cl::Exists(const char* name) { return name && *name && GetManager()->Exists(name); }

bool VisFile_cl::ReadWholeFile(const char* name, std::vector<uint8_t>& out, long maxBytes) {
  out.clear();
  IVFileInStream* in = Open(name);
  if (!in) return false;
  long size = in->GetSize();
  bool ok = false;
  // A file larger than maxBytes matches neither branch, so it fails without being read.
  if (size >= 0 && size <= maxBytes) {
    out.resize(static_cast<size_t>(size));
    ok = size == 0 || in->Read(out.data(), size) == size;
  } else if (size < 0) {
    // Unknown size: read in chunks.
    uint8_t buf[65536];
    long n;
    ok = true;
    while ((n = in->Read(buf, sizeof buf)) > 0) {
      out.insert(out.end(), buf, buf + n);
      // Checked after each chunk, so out can briefly exceed the limit by up to one chunk before it
      // is cleared.
      if (static_cast<long>(out.size()) > maxBytes) {
        ok = false;
        break;
      }
    }
  }
  in->Close();
  if (!ok) out.clear();
  return ok;
}

void VisFile_cl::Reset() {
  FileState& s = TheFileState();
  // Drops both managers; the next GetManager call starts again with a new fallback on the current
  // directory.
  SetManager(nullptr);
  if (s.fallback) {
    s.fallback->Release();
    s.fallback = nullptr;
  }
}

void VFileSystemManager::Init(const char* root) {
  FileState& s = TheFileState();
  VFolderStreamManager* m = new VFolderStreamManager(root);
  m->AddRef();
  if (s.fallback) s.fallback->Release();
  // Replaces the fallback alone: an installed manager stays in charge, and data directories set on
  // the old fallback are lost.
  s.fallback = m;
}
