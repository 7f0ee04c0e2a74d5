/*
 * Decodes an Ogg Vorbis file from a copy in memory. OpenStream and OpenMemory fill the byte buffer
 * and hand over to OpenPrecached, which gives vorbisfile four callbacks with the decoder itself as
 * their source. When vorbisfile then needs compressed bytes, it comes back through ReadBytes,
 * SeekBytes and Tell, which share the buffer and one read position. A non-null mVorbis marks an
 * open stream, and the playback methods test it first.
 */
#include "audio/adecoderogg.h"

#include <vorbis/vorbisfile.h>

#include <cstring>
#include <new>

#include "audio/audiolog.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"

namespace {

// Answers in whole items, as fread does: with size 1 and 100 bytes left, a request for 4096
// returns 100. The test for size 0 also keeps the division valid.
size_t ReadCallback(void* buffer, size_t size, size_t count, void* source) {
  auto* decoder = static_cast<ADecoderOGG*>(source);
  if (!decoder->HasData() || size == 0) return 0;
  return decoder->ReadBytes(buffer, size * count) / size;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
  auto* decoder = static_cast<ADecoderOGG*>(source);
  if (!decoder->HasData()) return -1;
  return decoder->SeekBytes(offset, whence);
}

// The buffer belongs to the decoder and is freed in Close, so closing the source merely rewinds
// it.
int CloseCallback(void* source) {
  auto* decoder = static_cast<ADecoderOGG*>(source);
  if (!decoder->HasData()) return -1;
  decoder->Rewind();
  return 0;
}

long TellCallback(void* source) {
  auto* decoder = static_cast<ADecoderOGG*>(source);
  if (!decoder->HasData()) return -1;
  return decoder->Tell();
}

const ov_callbacks kCallbacks = {ReadCallback, SeekCallback, CloseCallback, TellCallback};

}  // namespace

ADecoderOGG::ADecoderOGG(bool) : ADecoder(true) {}

ADecoderOGG::~ADecoderOGG() { Close(); }

void ADecoderOGG::Close() {
  // Must run before the buffer is cleared, because ov_clear calls CloseCallback, which looks at
  // it. Close may be repeated: with nothing open it just resets the fields.
  if (mVorbis != nullptr) ov_clear(mVorbis.get());
  mVorbis.reset();
  mData.clear();
  // clear() alone keeps the capacity, which can be as much as the 64 MiB limit.
  mData.shrink_to_fit();
  mPosition = 0;
  mChannels = mRate = mBits = 0;
}

size_t ADecoderOGG::ReadBytes(void* destination, size_t bytes) {
  // The position stays within the buffer, since SeekBytes refuses targets outside it and reads are
  // clipped here, so this unsigned subtraction does not wrap.
  const size_t left = mData.size() - mPosition;
  if (bytes > left) bytes = left;
  if (bytes > 0) std::memcpy(destination, mData.data() + mPosition, bytes);
  mPosition += bytes;
  return bytes;
}

int ADecoderOGG::SeekBytes(int64_t offset, int whence) {
  int64_t target;
  switch (whence) {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = static_cast<int64_t>(mPosition) + offset; break;
    case SEEK_END: target = static_cast<int64_t>(mData.size()) + offset; break;
    default: return 0;
  }
  // A target equal to the size is allowed, because vorbisfile seeks to the end to learn the
  // length. A refused seek leaves the position as it was.
  if (target < 0 || target > static_cast<int64_t>(mData.size())) return -1;
  mPosition = static_cast<size_t>(target);
  return 0;
}

long ADecoderOGG::Tell() const { return static_cast<long>(mPosition); }

bool ADecoderOGG::OpenStream(const BLWString& file) {
  Close();
  BLFileSystem* fs = BLFileSystem::GetExisting();
  BLFile* f = fs != nullptr ? fs->Open(file, BLFM_READ, true) : nullptr;
  if (f == nullptr) {
    AudioErrorPrintf("?ADecoderOGG::OpenStream(): failed to open '%S'", file.Text());
    return false;
  }
  const int32_t size = f->GetSize();
  if (size < 0 || size > kMaxFileSize) {
    AudioErrorPrintf("?ADecoderOGG::OpenStream(): '%S' is larger than 64 MiB and is not read", file.Text());
    BLFileSystem::Close(f);
    return false;
  }
  try {
    mData.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    AudioErrorPrintf("?ADecoderOGG::OpenStream(): failed to precache '%S', out of memory", file.Text());
    BLFileSystem::Close(f);
    Close();
    return false;
  }
  f->Seek(0, 0);
  const int32_t got = size > 0 ? f->Read(mData.data(), size) : 0;
  BLFileSystem::Close(f);
  // A short read cuts the buffer to the bytes that arrived, so the zeros from resize are not taken
  // for file data. A failed read empties it, which OpenPrecached then refuses.
  if (got < size) mData.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return OpenPrecached(file);
}

bool ADecoderOGG::OpenMemory(const uint8_t* bytes, size_t size, const BLWString& name) {
  Close();
  if (size > static_cast<size_t>(kMaxFileSize)) {
    AudioErrorPrintf("?ADecoderOGG::OpenStream(): '%S' is larger than 64 MiB and is not read", name.Text());
    return false;
  }
  // The bytes are copied, so the caller may release its own after the call.
  mData.assign(bytes, bytes + size);
  return OpenPrecached(name);
}

bool ADecoderOGG::OpenPrecached(const BLWString& file) {
  mPosition = 0;
  mVorbis.reset(new (std::nothrow) OggVorbis_File());
  // The callbacks hold this decoder's address, so it must stay in place while the stream is open;
  // the base class forbids copying.
  if (mVorbis == nullptr || mData.empty() || ov_open_callbacks(this, mVorbis.get(), nullptr, 0, kCallbacks) != 0) {
    // A failed open leaves nothing to clear.
    mVorbis.reset();
    AudioErrorPrintf("?ADecoderOGG::OpenStream(): failed to initialize ogg stream of '%S'", file.Text());
    Close();
    return false;
  }
  const vorbis_info* info = ov_info(mVorbis.get(), -1);
  if (info == nullptr) {
    AudioErrorPrintf("?ADecoderOGG::OpenStream(): failed to retrieve information from '%S'", file.Text());
    Close();
    return false;
  }
  if (info->channels != 1 && info->channels != 2) {
    AudioErrorPrintf("?ADecoderOGG::OpenStream(): '%S' has %i channels; only mono and stereo play", file.Text(),
                     info->channels);
    Close();
    return false;
  }
  mChannels = info->channels;
  mRate = static_cast<int>(info->rate);
  // Matches the word size of 2 bytes that Read asks of ov_read.
  mBits = 16;
  return true;
}

// -1 means that no stream is open; a seek that fails is logged and still returns 0.
int ADecoderOGG::StreamReset() {
  if (mVorbis == nullptr) return -1;
  const int result = ov_raw_seek(mVorbis.get(), 0);
  switch (result) {
    case 0: break;
    case OV_ENOSEEK: LogPrintf("!ADecoderOGG::StreamReset(): Bitstream is not seekable."); break;
    case OV_EBADLINK:
      LogPrintf(
          "!ADecoderOGG::StreamReset(): Invalid stream section supplied to libvorbisfile, or the requested link is "
          "corrupt.");
      break;
    case OV_EINVAL:
      LogPrintf(
          "!ADecoderOGG::StreamReset(): Invalid argument value; possibly called with an OggVorbis_File structure that "
          "isn't open.");
      break;
    case OV_EFAULT:
      LogPrintf("!ADecoderOGG::StreamReset(): Internal logic fault; indicates a bug or heap/stack corruption.");
      break;
    case OV_EREAD: LogPrintf("!ADecoderOGG::StreamReset(): A read from media returned an error."); break;
    default: LogPrintf("!ADecoderOGG:StreamReset(): unknown error"); break;
  }
  return 0;
}

// ov_read may deliver less than asked, so the loop goes on until size bytes are there or the
// stream ends. For 10000 bytes the requests are 4096, 4096 and 1808 if each is met in full.
int ADecoderOGG::Read(int size, void* destination) {
  if (mVorbis == nullptr) return -1;
  char* out = static_cast<char*>(destination);
  int delivered = 0;
  long last = 0;
  while (delivered < size) {
    const int want = size - delivered < kChunk ? size - delivered : kChunk;
    int section = 0;
    // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples.
    last = ov_read(mVorbis.get(), out + delivered, want, 0, 2, 1, &section);
    // 0 is the end of the stream and leaves a short count; a negative value is an error.
    if (last <= 0) break;
    delivered += static_cast<int>(last);
  }
  // An error outweighs the bytes already decoded in this call: their count is not returned.
  if (last == OV_HOLE || last == OV_EBADLINK) {
    LogPrintf("!ADecoderOGG:Read(): error reading corrupt bitstream");
    return -1;
  }
  if (last < 0) return static_cast<int>(last);
  return delivered;
}

bool ADecoderOGG::GetPosition(double& seconds) const {
  if (mVorbis == nullptr) return false;
  seconds = ov_time_tell(mVorbis.get());
  return true;
}

bool ADecoderOGG::Seek(double seconds) { return mVorbis != nullptr && ov_time_seek(mVorbis.get(), seconds) == 0; }

double ADecoderOGG::GetLength() const { return mVorbis != nullptr ? ov_time_total(mVorbis.get(), -1) : 0.0; }
