#include "audio/amanager.h"

#include <AL/al.h>

#include <new>
#include <vector>

#include "audio/adecoder.h"
#include "audio/ahelper.h"
#include "audio/amixer.h"
#include "audio/asample.h"
#include "audio/asc.h"
#include "audio/astream.h"
#include "audio/audiolog.h"
#include "audio/pcm.h"

AManager::AManager() { sExisting = this; }

AManager::~AManager() {
  Shutdown();
  if (sExisting == this) sExisting = nullptr;
}

bool AManager::Initialize() {
  mInitialized = true;
  return true;
}

void AManager::Shutdown() {
  if (!mInitialized) return;
  ReleaseAllStreams();
  ReleaseAllSamples();
  mInitialized = false;
}

bool AManager::DeviceReady() {
  AMixer* mixer = AMixer::GetExisting();
  return mixer != nullptr && mixer->IsInitialized();
}

std::shared_ptr<ASampleBuffer> AManager::LoadBuffer(const BLWString& file, bool mono, const char* prefix) {
  std::unique_ptr<ADecoder> decoder(ADecoder::CreateFromURL(file, false));
  if (decoder == nullptr) {
    AudioErrorPrintf("?AManager::%s(): no decoder found for '%S'", prefix, file.Text());
    return nullptr;
  }
  if (!decoder->Open(file)) {
    AudioErrorPrintf("?AManager::%s(): failed to decode file '%S'", prefix, file.Text());
    return nullptr;
  }
  const int size = decoder->GetTotalSize();
  if (size <= 0) {
    AudioErrorPrintf("?AManager::%s(): decoder supports streaming only for '%S'", prefix, file.Text());
    decoder->Close();
    return nullptr;
  }
  std::vector<uint8_t> pcm;
  try {
    pcm.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    AudioErrorPrintf("?AManager::%s(): failed to create sound buffer for '%S'", prefix, file.Text());
    return nullptr;
  }
  decoder->Reset();
  const int got = decoder->Read(size, pcm.data());
  const int bits = decoder->GetBits();
  int channels = decoder->GetChannels();
  const int rate = decoder->GetRate();
  decoder->Close();
  if (got < 0) {
    AudioErrorPrintf("?AManager::%s(): failed to load sample data of '%S'", prefix, file.Text());
    return nullptr;
  }
  pcm::FillSilence(pcm.data() + got, pcm.size() - static_cast<size_t>(got), bits);
  if (mono && channels == 2) {
    pcm::FoldToMono(pcm, bits);
    channels = 1;
  }
  auto buffer = std::make_shared<ASampleBuffer>();
  if (!buffer->IsValid()) {
    AudioErrorPrintf("?AManager::%s(): failed to create sound buffer for '%S'", prefix, file.Text());
    return nullptr;
  }
  alGetError();
  alBufferData(buffer->GetId(), pcm::Format(channels, bits), pcm.data(), static_cast<ALsizei>(pcm.size()), rate);
  if (alGetError() != AL_NO_ERROR) {
    AudioErrorPrintf("?AManager::%s(): failed to load sample data of '%S'", prefix, file.Text());
    return nullptr;
  }
  return buffer;
}

ASample* AManager::CreateSample(const BLWString& file, int flags) {
  if (!DeviceReady()) return nullptr;
  const bool want3D = (flags & ASC_3D) != 0;
  std::shared_ptr<ASampleBuffer> buffer;
  bool duplicate = false;
  for (auto* n = mSamples.First(); n != nullptr; n = mSamples.Next(n)) {
    const ASample* master = n->value;
    if (master->GetFileName() != file || (master->GetFlags() & ASC_FX) != 0) continue;
    if (want3D && !master->Is3D()) continue;
    buffer = master->GetBuffer();
    duplicate = buffer != nullptr;
    break;
  }
  if (!duplicate) buffer = LoadBuffer(file, want3D, "CreateSample");
  if (buffer == nullptr) return nullptr;
  ASample* sample = new (std::nothrow) ASample(NextId(), flags, duplicate, file, buffer);
  if (sample == nullptr || !sample->IsValid()) {
    AudioErrorPrintf("?AManager::CreateSample(): failed to create sound buffer for '%S'", file.Text());
    delete sample;
    return nullptr;
  }
  if (want3D && !sample->SetDefaults3D())
    AudioErrorPrintf("!ASample::CreateSample(): failed to set all 3d paramters, sample '%S' [0x%08X]", file.Text(),
                     static_cast<unsigned>(alGetError()));
  mSamples.Insert(sample->GetId(), sample);
  return sample;
}

ASample* AManager::FindSample(int id) const {
  auto* n = mSamples.Find(id);
  return n != nullptr ? n->value : nullptr;
}

bool AManager::SampleRestore(ASample* sample) {
  if (sample == nullptr || !sample->IsValid()) return false;
  std::shared_ptr<ASampleBuffer> buffer = LoadBuffer(sample->GetFileName(), sample->Is3D(), "SampleRestore");
  if (buffer == nullptr || !sample->ReplaceBuffer(buffer)) return false;
  if ((sample->GetFlags() & ASC_VOLUME) != 0) {
    if (AHelper* helper = AHelper::GetExisting())
      sample->SetVolume(AHelper::VolumeToDB(sample->Is3D() ? helper->Get3DVolume() : helper->Get2DVolume()));
  }
  return true;
}

void AManager::RestoreAll() {
  for (auto* n = mSamples.First(); n != nullptr; n = mSamples.Next(n))
    if (!n->value->IsDuplicate()) SampleRestore(n->value);
}

void AManager::ReleaseSample(ASample*& sample) {
  if (sample == nullptr) return;
  auto* n = mSamples.Find(sample->GetId());
  if (n != nullptr && n->value == sample) {
    mSamples.RemoveAt(n);
    delete sample;
  }
  sample = nullptr;
}

void AManager::ReleaseAllSamples() {
  mSamples.Lock(true);
  for (auto* n = mSamples.First(); n != nullptr; n = mSamples.Next(n)) {
    delete n->value;
    mSamples.RemoveAt(n);
  }
  mSamples.Lock(false);
}

AStream* AManager::CreateStream(const BLWString& file, int flags) {
  if (mStreams.GetCount() >= kMaxStreams) {
    AudioErrorPrintf("?AManager::CreateStream(): %i streams play already; '%S' is not made", kMaxStreams, file.Text());
    return nullptr;
  }
  AStream* stream = new (std::nothrow) AStream(NextId(), file, flags);
  if (stream == nullptr) return nullptr;
  if (!stream->Prepare()) {
    delete stream;
    return nullptr;
  }
  if ((flags & ASC_VOLUME) != 0) stream->SetVolume(-10000);
  mStreams.Insert(stream->GetId(), stream);
  return stream;
}

void AManager::ReleaseStream(AStream*& stream) {
  if (stream == nullptr) return;
  auto* n = mStreams.Find(stream->GetId());
  if (n != nullptr && n->value == stream) {
    mStreams.RemoveAt(n);
    stream->Release();
    delete stream;
  }
  stream = nullptr;
}

void AManager::ReleaseAllStreams() {
  mStreams.Lock(true);
  for (auto* n = mStreams.First(); n != nullptr; n = mStreams.Next(n)) {
    delete n->value;
    mStreams.RemoveAt(n);
  }
  mStreams.Lock(false);
}

void AManager::PollStreams() {
  if (mStreams.GetCount() == 0) return;
  // The streams after the last one served come first, then those before it.
  for (int round = 0; round < 2; ++round) {
    for (auto* n = mStreams.First(); n != nullptr; n = mStreams.Next(n)) {
      if ((round == 0) != (n->key > mLastPolled)) continue;
      if (!n->value->WantsRefill()) continue;
      mLastPolled = n->key;
      n->value->HandleNotification();
      return;
    }
  }
}

void AManager::CommitDeferred() {
  for (auto* n = mSamples.First(); n != nullptr; n = mSamples.Next(n)) n->value->Commit();
  for (auto* n = mStreams.First(); n != nullptr; n = mStreams.Next(n)) n->value->Commit();
}
