/*
 * Keeps compiled script code in one file per key. A file holds four header lines (a fixed mark,
 * the compiler version, the key, then length and checksum) followed by the raw code. Store writes
 * that layout and Find checks it in the same order, so the two must change together. A damaged
 * file is deleted and counts as a miss, which leads to a fresh compile and a new Store.
 */
#include "Scripting/scriptcodecache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "llvm/Support/xxhash.h"

std::string ScriptCodeDigest(const char* data, size_t size) {
  const llvm::XXH128_hash_t hash =
      llvm::xxh3_128bits(llvm::ArrayRef<uint8_t>(reinterpret_cast<const uint8_t*>(data), size));
  // Two 64-bit halves of 16 hex digits each, padded with zeros, plus the terminator make 33.
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hash.high64),
                static_cast<unsigned long long>(hash.low64));
  return text;
}

namespace {

const char kMagic[] = "kv4 script code";

// The product wraps modulo 2 to the 64th, which is defined for unsigned types. Changing either
// constant makes the files already stored fail their check in Find.
uint64_t Checksum(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

bool ReadWhole(const std::string& file, std::string* text) {
  FILE* in = std::fopen(file.c_str(), "rb");
  if (in == nullptr) return false;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text->append(buffer, n);
  // fread returns 0 at the end and on an error alike; ferror tells them apart.
  const bool ok = !std::ferror(in);
  std::fclose(in);
  return ok;
}

// The next line of the text from pos on, without its end; false at the end.
bool NextLine(const std::string& text, size_t* pos, std::string* line) {
  size_t end = text.find('\n', *pos);
  // A last line without a line end counts as missing, so a header cut off in its fourth line is
  // caught.
  if (end == std::string::npos) return false;
  *line = text.substr(*pos, end - *pos);
  *pos = end + 1;
  return true;
}

}  // namespace

ScriptCodeCache::ScriptCodeCache(std::string folder, std::string version, Reporter reporter)
    : mFolder(std::move(folder)), mVersion(std::move(version)), mReporter(std::move(reporter)) {
  if (!mFolder.empty() && mFolder.back() == '/') mFolder.pop_back();
}

std::string ScriptCodeCache::FileOf(const std::string& key) const { return mFolder + "/" + key + ".code"; }

void ScriptCodeCache::Damaged(const std::string& file, const std::string& why) {
  ++mCounts.damaged;
  std::remove(file.c_str());
  if (mReporter) mReporter("compiled script code " + file + " is damaged (" + why + "); the script is compiled again");
}

bool ScriptCodeCache::Find(const std::string& key, std::string* code) {
  const std::string file = FileOf(key);
  std::string text;
  // A file that is missing or cannot be read is a plain miss, neither reported nor deleted.
  if (!ReadWhole(file, &text)) return false;
  size_t pos = 0;
  std::string magic, version, stored, sizes;
  if (!NextLine(text, &pos, &magic) || magic != kMagic) {
    Damaged(file, "not a file of compiled script code");
    return false;
  }
  if (!NextLine(text, &pos, &version) || !NextLine(text, &pos, &stored) || !NextLine(text, &pos, &sizes)) {
    Damaged(file, "its header is cut short");
    return false;
  }
  // Another compiler's code is stale, not damaged: it is compiled and written again.
  if (version != mVersion) return false;
  if (stored != key) {
    Damaged(file, "it holds the code of another input");
    return false;
  }
  unsigned long long size = 0;
  uint64_t sum = 0;
  char rest = 0;
  // The trailing %c must find nothing: "12 00ff" converts two fields and passes, "12 00ffz"
  // converts three and is refused.
  if (std::sscanf(sizes.c_str(), "%llu %" SCNx64 "%c", &size, &sum, &rest) != 2) {
    Damaged(file, "its length and checksum do not read");
    return false;
  }
  // pos stands just behind the fourth header line, so the rest of the text is the code.
  if (text.size() - pos != size) {
    Damaged(file, "it holds " + std::to_string(text.size() - pos) + " bytes of code, not " + std::to_string(size));
    return false;
  }
  std::string bytes = text.substr(pos);
  if (Checksum(bytes) != sum) {
    Damaged(file, "its checksum does not match");
    return false;
  }
  *code = std::move(bytes);
  ++mCounts.hits;
  return true;
}

void ScriptCodeCache::Store(const std::string& key, const std::string& code) {
  if (mFolder.empty()) return;
  const std::string file = FileOf(key);
  // The process id keeps two programs that store the same key from writing into one temporary
  // file.
  const std::string temporary = file + "." + std::to_string(getpid()) + ".new";
  ::mkdir(mFolder.c_str(), 0755);
  char header[128];
  std::snprintf(header, sizeof header, "%llu %016" PRIx64 "\n", static_cast<unsigned long long>(code.size()),
                Checksum(code));
  const std::string head = std::string(kMagic) + "\n" + mVersion + "\n" + key + "\n" + header;
  // The result of mkdir is not looked at, as the folder usually exists; a folder that could not be
  // made shows up as a failed open.
  FILE* out = std::fopen(temporary.c_str(), "wb");
  bool ok = out != nullptr;
  int error = errno;
  if (ok) {
    ok = std::fwrite(head.data(), 1, head.size(), out) == head.size() &&
         std::fwrite(code.data(), 1, code.size(), out) == code.size();
    if (!ok) error = errno;
    // fclose writes out what is still buffered, so a full disk may only show here. It stands first
    // in the condition so that the file is closed even after a failed write, whose error is then
    // kept.
    if (std::fclose(out) != 0 && ok) {
      ok = false;
      error = errno;
    }
    // The rename replaces the old file in one step, so a reader finds either the old code or the
    // complete new code.
    if (ok && std::rename(temporary.c_str(), file.c_str()) != 0) {
      ok = false;
      error = errno;
    }
    if (!ok) std::remove(temporary.c_str());
  }
  if (ok) {
    ++mCounts.stored;
    return;
  }
  // Each failure is counted, but the reporter hears of the first one only.
  ++mCounts.unwritable;
  if (!mToldUnwritable && mReporter)
    mReporter("compiled script code cannot be kept in " + mFolder + " (" + std::strerror(error) +
              "); scripts are compiled at each start");
  mToldUnwritable = true;
}
