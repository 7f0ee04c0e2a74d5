/*
 * Streams PCM directly from an open WAV file and remembers just where its sample data lies.
 * StreamOpen checks the header and has FindDataChunk locate the samples; Reset and Read then work
 * within mDataStart and mDataSize. Read takes its place from the file's own position, so moving
 * that position moves the playback.
 */
#include "audio/adecoderwav.h"

#include <cstring>
#include <vector>

#include "audio/audiolog.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"

namespace {

// The RIFF header of 12 bytes, the chunk header of 8 and the 16 basic format bytes.
constexpr int kHeaderSize = 36;
constexpr int kMaxRate = 384000;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  // Widened before the shift, since a top byte of 128 or more shifted by 24 would not fit an int.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

ADecoderWAV::~ADecoderWAV() { Close(); }

void ADecoderWAV::Close() {
  if (mFile != nullptr) BLFileSystem::Close(mFile);
  mFile = nullptr;
  mChannels = mRate = mBits = 0;
  mDataStart = -1;
  mDataSize = 0;
}

// The format must hold exactly one %S, for the file name. Close also resets the fields that
// StreamOpen has set so far.
bool ADecoderWAV::Fail(const char* format, const BLWString& file) {
  AudioErrorPrintf(format, file.Text());
  Close();
  return false;
}

int32_t ADecoderWAV::FindDataChunk(int32_t& size) {
  // The tag is searched byte by byte, wherever it stands after the header.
  std::vector<uint8_t> window;
  uint8_t block[4096];
  int32_t windowStart = mFile->GetPosition();
  for (;;) {
    const int32_t got = mFile->Read(block, sizeof block);
    if (got <= 0) return -1;
    window.insert(window.end(), block, block + got);
    // A match needs 8 bytes in the window, the tag and its size.
    for (size_t i = 0; i + 8 <= window.size(); ++i) {
      if (std::memcmp(&window[i], "data", 4) != 0) continue;
      size = static_cast<int32_t>(U32(&window[i + 4]));
      // The offset of the first sample byte: a tag directly after the 36-byte header gives 36 + 0
      // + 8 = 44.
      return windowStart + static_cast<int32_t>(i) + 8;
    }
    // Keep the last seven bytes: a tag and its size may straddle two blocks.
    if (window.size() > 7) {
      // Moves with the dropped bytes, so that windowStart + i stays a file offset: a full first
      // block read at 36 leaves it at 4125.
      windowStart += static_cast<int32_t>(window.size() - 7);
      window.erase(window.begin(), window.end() - 7);
    }
  }
}

bool ADecoderWAV::StreamOpen(const BLWString& file) {
  Close();
  BLFileSystem* fs = BLFileSystem::GetExisting();
  mFile = fs != nullptr ? fs->Open(file, BLFM_READ, true) : nullptr;
  if (mFile == nullptr) return Fail("?ADecoderWAV::StreamOpen(): failed to open '%S'", file);
  uint8_t h[kHeaderSize];
  if (mFile->Read(h, kHeaderSize) != kHeaderSize)
    return Fail("?ADecoderWAV::StreamOpen(): '%S' has invalid header size", file);
  if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0 || std::memcmp(h + 12, "fmt ", 4) != 0)
    return Fail("?ADecoderWAV::StreamOpen(): invalid magic in '%S'", file);
  const int format = U16(h + 20);
  mChannels = U16(h + 22);
  // A rate above the limit becomes 0, which the format check below refuses.
  mRate = static_cast<int>(U32(h + 24) > static_cast<uint32_t>(kMaxRate) ? 0 : U32(h + 24));
  mBits = U16(h + 34);
  bool pcm = format == 1;
  if (format == 0xFFFE && U32(h + 16) >= 40) {
    // The extensible form names its data format by the first two bytes of its sub-format.
    uint8_t extension[10];
    pcm = mFile->Read(extension, sizeof extension) == sizeof extension && U16(extension + 8) == 1;
    // Back to the end of the basic header, so the search starts at the same place for both forms.
    mFile->Seek(kHeaderSize, 0);
  }
  if (!pcm || (mChannels != 1 && mChannels != 2) || (mBits != 8 && mBits != 16) || mRate <= 0)
    return Fail("?ADecoderWAV::StreamOpen(): unsupported format in '%S'", file);
  int32_t size = 0;
  const int32_t start = FindDataChunk(size);
  if (start < 0 || size <= 0) return Fail("?ADecoderWAV::StreamOpen(): couldn't find 'data' chunk in '%S'", file);
  // Data beyond the end of the file is not there: the chunk is cut to what the file holds,
  // and to whole sample frames.
  const int32_t available = mFile->GetSize() - start;
  if (size > available) size = available;
  // For 16-bit stereo a frame is 4 bytes, so 1003 becomes 1000. The format check above keeps the
  // divisor from being 0.
  size -= size % GetBlockAlign();
  if (size <= 0) return Fail("?ADecoderWAV::StreamOpen(): couldn't find 'data' chunk in '%S'", file);
  mDataStart = start;
  mDataSize = size;
  mFile->Seek(mDataStart, 0);
  return true;
}

int ADecoderWAV::Reset() {
  if (mFile == nullptr) return -1;
  mFile->Seek(mDataStart, 0);
  return 0;
}

int ADecoderWAV::Read(int size, void* destination) {
  if (mFile == nullptr) return -1;
  // Bytes up to the end of the data chunk; without this limit, chunks that follow it would be read
  // as sound.
  const int32_t left = mDataStart + mDataSize - mFile->GetPosition();
  if (size > left) size = left > 0 ? left : 0;
  if (size <= 0) return 0;
  return mFile->Read(destination, size);
}
