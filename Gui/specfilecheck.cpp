/*
 * Folds a fixed list of files into one 32-bit value and compares it with a stored key. The check
 * reads the key first, then feeds each file whole to the digest, which mixes it byte by byte into
 * four state words. The verdict of a completed comparison goes to a console variable as well as to
 * the caller.
 */
#include "Gui/specfilecheck.h"

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blwstring.h"

// The digest depends on this order: moving, adding or dropping a name changes the result and calls
// for a new key.
const char* const SpecFileDigest::kFiles[kFileCount] = {
    "animationinfo.xml", "audiocommands.xml",      "audioscreams.xml",     "awards.xml",
    "campaign.xml",      "campaign_params.xml",    "fp_params_challenge.xml", "fp_params_challenge_mp.xml",
    "fp_params_endless.xml", "fp_params_endless_mp.xml", "freeplaybase.xml", "freeplaybase_mp.xml",
    "freeplayparameters.xml", "materials.xml",     "metastrings.xml",      "missioninfos.xml",
    "portraits.xml",     "terrain.xml",            "transaid.xml",         "vehicles.xml"};

namespace {

// Both markers lie above 0xFF, so no file byte can pass for the end of a file or of the whole set.
constexpr uint32_t kEndOfFile = 0x100;
constexpr uint32_t kFinal = 0x200;
// The largest Specs file read.
constexpr int32_t kMaxFileBytes = 64 * 1024 * 1024;

uint32_t RotateLeft1(uint32_t v) { return (v << 1) | (v >> 31); }

// The whole file, or false when it cannot be opened or read.
bool ReadWhole(const BLWString& name, std::vector<uint8_t>& bytes) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  BLFile* file = fs != nullptr ? fs->Open(name, BLFM_READ) : nullptr;
  if (file == nullptr) return false;
  const int32_t size = file->GetSize();
  // The size is checked before the buffer grows, so a negative or oversized value never reaches
  // resize.
  bool ok = !file->HasError() && size >= 0 && size <= kMaxFileBytes;
  if (ok) {
    bytes.resize(static_cast<size_t>(size));
    // An empty file succeeds without a read; a short read counts as a failure.
    ok = size == 0 || file->Read(bytes.data(), size) == size;
  }
  BLFileSystem::Close(file);
  return ok;
}

}  // namespace

// The state works as a shift register: the oldest word leaves and is combined with the input, the
// others move down, and the new word enters at the end. mState[1] is read after the shift, so it
// is the word that stood at index 2.
void SpecFileDigest::Mix(uint32_t data) {
  const uint32_t t = mState[0] ^ (data * 0x9E3779B1u);
  mState[0] = mState[1];
  mState[1] = mState[2];
  mState[2] = mState[3];
  const uint32_t n = (t ^ 0x5BD1E995u) * 0x85EBCA6Bu + (mState[1] ^ 0x27D4EB2Fu) * 0xC2B2AE35u + 0x165667B1u;
  mState[3] = RotateLeft1(n);
}

void SpecFileDigest::AddFile(const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) Mix(data[i]);
  // Without this step, bytes moved from the start of one file to the end of the previous one would
  // leave the digest unchanged.
  Mix(kEndOfFile);
}

uint32_t SpecFileDigest::Final() const {
  // The closing step runs on a copy, so a second call gives the same value.
  SpecFileDigest copy = *this;
  copy.Mix(kFinal);
  return copy.mState[3] ^ copy.mState[0];
}

bool CheckSpecificationFiles() {
  const BLWString language(cvar::s_language().GetWString());
  if (language != BLWString(u"de") && language != BLWString(u"en") && language != BLWString(u"fr")) {
    cvar::z4_xmlcheckpassed().SetBool(true);
    return true;
  }
  const BLWString folder = BLWString::Printf(u"%s%sspecs/", cvar::fs_execdir().GetWString(),
                                             cvar::fs_basepath().GetWString());
  std::vector<uint8_t> key;
  if (!ReadWhole(folder + u"xml.key", key) || key.size() < 4) {
    // Without its key the file set is unknown: publishing stays closed.
    cvar::z4_xmlcheckpassed().SetBool(false);
    LogPrintf("?CheckSpecificationFiles: '%Sxml.key' cannot be read", folder.c_str());
    return false;
  }
  // The key is stored lowest byte first: the bytes 78 56 34 12 (hex) give 0x12345678 on any host.
  const uint32_t expected = static_cast<uint32_t>(key[0]) | static_cast<uint32_t>(key[1]) << 8 |
                            static_cast<uint32_t>(key[2]) << 16 | static_cast<uint32_t>(key[3]) << 24;
  SpecFileDigest digest;
  // One buffer serves all files; ReadWhole resizes it to the exact length, so nothing of a longer
  // file before it is digested.
  std::vector<uint8_t> bytes;
  for (const char* name : SpecFileDigest::kFiles) {
    if (!ReadWhole(folder + BLWString(name), bytes)) {
      LogPrintf("?CheckSpecificationFiles: '%S%s' cannot be read", folder.c_str(), name);
      return false;
    }
    digest.AddFile(bytes.data(), bytes.size());
  }
  const bool passed = digest.Final() == expected;
  cvar::z4_xmlcheckpassed().SetBool(passed);
  if (!passed) LogPrintf("?CheckSpecificationFiles: the Specs files do not match 'xml.key'");
  return passed;
}
