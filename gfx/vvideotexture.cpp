/*
 * Decodes a video file on a thread of its own and copies the frames into an engine texture on the
 * main thread. Initialize prepares the colour map, decoder and renderer, StartPlayback starts
 * ThreadMain, and Update has to run every frame because it supplies the clock the thread waits on.
 * A frame passes from the decoder through the renderer's single buffer to the colour map, guarded
 * by the ready flag. The other signals are atomics, and the sound sink is shared under mSoundLock.
 * DeInit joins the thread before it frees what the thread uses.
 */
#include "gfx/vvideotexture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <cstring>

#include "app/registrations/serviceregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "engine/core/vision.h"
#include "gfx/gfxservices.h"
#include "gfx/videolibrarylog.h"
#include "platform/clock.h"

namespace {

constexpr int kMaxVideoSize = 4096;
constexpr int kIoBuffer = 32768;
// The containers our videos come in; nothing else is probed.
constexpr const char* kFormats = "avi,mpeg,mpegts,mpegvideo,mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,ogg,asf,yuv4mpegpipe";

// Returns what the file delivered, which may be less than asked. Zero and negative results both
// become the end-of-file code, since the library does not take 0 as the end.
int ReadPacket(void* opaque, uint8_t* buffer, int size) {
  auto* file = static_cast<BLFile*>(opaque);
  const int32_t n = file->Read(buffer, size);
  return n > 0 ? n : AVERROR_EOF;
}

// The decoder's seeks on a file of the file system, whose origins are 0 the start, 1 the end
// and 2 the current position.
int64_t SeekFile(void* opaque, int64_t offset, int whence) {
  auto* file = static_cast<BLFile*>(opaque);
  const int32_t here = file->GetPosition();
  // A size query must not move the file, so the position is put back after the seek to the end.
  if (whence == AVSEEK_SIZE) {
    const int32_t size = file->Seek(0, 1);
    file->Seek(here, 0);
    return size;
  }
  // The force flag can be combined with an origin and would make the comparisons below fail.
  whence &= ~AVSEEK_FORCE;
  int64_t target = offset;
  if (whence == SEEK_CUR) target = static_cast<int64_t>(here) + offset;
  else if (whence == SEEK_END) target = static_cast<int64_t>(file->Seek(0, 1)) + offset;
  else if (whence != SEEK_SET) return -1;
  // The file's positions are 32-bit. A target outside 0 to INT32_MAX is refused, and the position
  // is restored because finding the end may already have moved it.
  if (target < 0 || target > INT32_MAX) {
    file->Seek(here, 0);
    return -1;
  }
  return file->Seek(static_cast<int32_t>(target), 0);
}

}  // namespace

// Everything one open video needs. CloseDecoder frees the members, and the null defaults let it do
// so after an open that failed halfway. While ThreadMain runs, the decoding members belong to that
// thread.
struct VideoDecoder {
  BLFile* file = nullptr;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  int videoStream = -1, audioStream = -1;
  SwsContext* scale = nullptr;
  SwrContext* resample = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  std::vector<uint8_t> picture;  // bottom row first, blue-green-red
  std::vector<int16_t> samples;
  int channels = 0, rate = 0;
};

// --- TextureRendererFilter ---

void TextureRendererFilter::SetMediaType(int width, int height) {
  mWidth = width;
  mHeight = height < 0 ? -height : height;
  // Rows are padded to a multiple of 4 bytes: a width of 6 gives 18 bytes, and (18 + 3) & ~3 is
  // 20.
  mStride = (mWidth * 3 + 3) & ~3;
  mBuffer.assign(static_cast<size_t>(mStride) * static_cast<size_t>(mHeight), 0);
}

bool TextureRendererFilter::DoRenderSample(const uint8_t* sample, int bytes) {
  if (sample == nullptr) return false;
  // A set flag means the main thread may be reading the buffer, so the new sample is dropped
  // instead of overwriting it. The acquire here pairs with the release in ConsumeFrame.
  if (mReady.load(std::memory_order_acquire)) {
    ++mDropped;
    return true;
  }
  // The copy is cut to the buffer's size. The flag is set only afterwards, with release order, so
  // that a reader who sees it also sees the whole picture.
  std::memcpy(mBuffer.data(), sample, std::min(static_cast<size_t>(bytes), mBuffer.size()));
  mReady.store(true, std::memory_order_release);
  return true;
}

// --- VVideoTexture ---

VVideoTexture::VVideoTexture() = default;

VVideoTexture::~VVideoTexture() { DeInit(); }

// The tests run on the narrow copy of the name. Empty names and names of 1024 characters or more
// are refused as well.
bool VVideoTexture::IsSafeVideoName(const BLWString& name) {
  const BLString n(name.Text());
  if (n.IsEmpty() || n.Length() >= 1024) return false;
  const char* s = n.Text();
  if (s[0] == '/' || s[0] == '\\') return false;
  if (std::strstr(s, "..") != nullptr) return false;
  // A scheme: letters, digits, "+", "-" or "." before "://" (or ":\\").
  const char* colon = std::strchr(s, ':');
  // A single prefix such as "base:Textures" passes, because the colon is not followed by two
  // slashes. colon[2] is read only when colon[1] is a slash, so the test stays within the string.
  if (colon != nullptr && (colon[1] == '/' || colon[1] == '\\') && (colon[2] == '/' || colon[2] == '\\')) return false;
  // Control characters, that is codes below 32, are refused. The cast keeps characters above 127
  // from counting as negative.
  for (const char* p = s; *p; ++p)
    if (static_cast<unsigned char>(*p) < 32) return false;
  return true;
}

// Builds the decoder step by step: file, I/O context, container, video codec, optional sound, then
// frame, packet and scaler. A failure after the decoder object exists goes through CloseDecoder,
// which frees whatever had been made by then.
bool VVideoTexture::OpenDecoder(const BLWString& fileName, bool withSound) {
  CloseDecoder();
  RouteVideoLibraryLog();
  if (!IsSafeVideoName(fileName)) {
    LogPrintf("?VVideoTexture::InitTextureRenderer(): video name '%S' refused", fileName.Text());
    return false;
  }
  BLFileSystem* fs = BLFileSystem::GetExisting();
  BLFile* file = fs != nullptr ? fs->Open(fileName, BLFM_READ) : nullptr;
  if (file == nullptr) {
    LogPrintf("?VVideoTexture::InitTextureRenderer(): failed to add source filter [%0x]", 0x80040216u);
    return false;
  }
  auto* d = new VideoDecoder();
  // Stored before anything else is opened, so that CloseDecoder can reach the half-built decoder.
  mDecoder = d;
  d->file = file;
  auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBuffer));
  d->io = avio_alloc_context(buffer, kIoBuffer, 0, file, &ReadPacket, nullptr, &SeekFile);
  d->format = avformat_alloc_context();
  if (d->io == nullptr || d->format == nullptr) {
    // Without an I/O context nothing else owns the buffer, so it is freed here; otherwise
    // CloseDecoder frees it through the context.
    if (d->io == nullptr) av_free(buffer);
    LogPrintf("?VVideoTexture::InitTextureRenderer(): failed to create filtergraph [%0x]", 0x8007000Eu);
    CloseDecoder();
    return false;
  }
  d->format->pb = d->io;
  // Marks the I/O context as ours: closing the container leaves it alone, and CloseDecoder frees
  // it separately.
  d->format->flags |= AVFMT_FLAG_CUSTOM_IO;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "format_whitelist", kFormats, 0);
  // Keeps a container that refers to other files or addresses from having the library open them by
  // protocol.
  av_dict_set(&options, "protocol_whitelist", "none", 0);
  const int opened = avformat_open_input(&d->format, nullptr, nullptr, &options);
  // The open leaves the options it did not use in the dictionary, so it is freed on success and on
  // failure.
  av_dict_free(&options);
  if (opened < 0) {
    d->format = nullptr;  // freed by the failed open
    LogPrintf("?VVideoTexture::InitTextureRenderer(): failed to add source filter [%0x]", static_cast<unsigned>(opened));
    CloseDecoder();
    return false;
  }
  if (avformat_find_stream_info(d->format, nullptr) < 0) {
    LogPrintf("?VVideoTexture::InitTextureRenderer(): could not find output pin [%0x]", 0x80040216u);
    CloseDecoder();
    return false;
  }
  d->videoStream = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (d->videoStream < 0) {
    LogPrintf("?VVideoTexture::InitTextureRenderer(): could not find output pin [%0x]", static_cast<unsigned>(d->videoStream));
    CloseDecoder();
    return false;
  }
  const AVCodecParameters* vp = d->format->streams[d->videoStream]->codecpar;
  const AVCodec* vc = avcodec_find_decoder(vp->codec_id);
  d->video = vc != nullptr ? avcodec_alloc_context3(vc) : nullptr;
  // The order matters: the stream's parameters have to be in the context before the codec is
  // opened.
  if (d->video == nullptr || avcodec_parameters_to_context(d->video, vp) < 0 || avcodec_open2(d->video, vc, nullptr) < 0) {
    LogPrintf("?VVideoTexture::InitTextureRenderer(): could not connect pins [%0x]", 0x80040207u);
    CloseDecoder();
    return false;
  }
  // Checked before the picture buffers are made. At the limit of 4096 x 4096 one 24-bit picture
  // already takes 50,331,648 bytes.
  if (d->video->width <= 0 || d->video->height <= 0 || d->video->width > kMaxVideoSize || d->video->height > kMaxVideoSize) {
    LogPrintf("?VVideoTexture::InitTextureRenderer(): video of %d x %d pixels refused", d->video->width, d->video->height);
    CloseDecoder();
    return false;
  }
  // A damaged stream can leave no pixel format (or one the scaler cannot read), which the
  // scaler would not survive.
  if (d->video->pix_fmt == AV_PIX_FMT_NONE || sws_isSupportedInput(d->video->pix_fmt) <= 0) {
    LogPrintf("?VVideoTexture::InitTextureRenderer(): video '%S' has no pixel format that can be shown",
              fileName.Text());
    CloseDecoder();
    return false;
  }
  mHasAudio = false;
  // Sound is optional. A missing stream, an unknown codec or a failing resampler leaves mHasAudio
  // false, and the video plays silently.
  if (withSound) {
    d->audioStream = av_find_best_stream(d->format, AVMEDIA_TYPE_AUDIO, -1, d->videoStream, nullptr, 0);
    if (d->audioStream >= 0) {
      const AVCodecParameters* ap = d->format->streams[d->audioStream]->codecpar;
      const AVCodec* ac = avcodec_find_decoder(ap->codec_id);
      d->audio = ac != nullptr ? avcodec_alloc_context3(ac) : nullptr;
      if (d->audio != nullptr && avcodec_parameters_to_context(d->audio, ap) >= 0 && avcodec_open2(d->audio, ac, nullptr) >= 0) {
        // The output is mono or stereo: a track with 6 channels is mixed down to 2 by the
        // resampler, which also converts the samples to 16 bits.
        d->channels = std::clamp(d->audio->ch_layout.nb_channels, 1, 2);
        d->rate = d->audio->sample_rate > 0 ? d->audio->sample_rate : 22050;
        AVChannelLayout out;
        av_channel_layout_default(&out, d->channels);
        if (swr_alloc_set_opts2(&d->resample, &out, AV_SAMPLE_FMT_S16, d->rate, &d->audio->ch_layout,
                                d->audio->sample_fmt, d->audio->sample_rate, 0, nullptr) >= 0 &&
            swr_init(d->resample) >= 0)
          mHasAudio = true;
        av_channel_layout_uninit(&out);
      }
      if (!mHasAudio) {
        if (d->audio != nullptr) avcodec_free_context(&d->audio);
        // With -1 no packet matches the sound stream, so ThreadMain skips the sound packets.
        d->audioStream = -1;
      }
    }
  }
  d->frame = av_frame_alloc();
  d->packet = av_packet_alloc();
  // Source and target have the same size, so this only converts the pixel format. The flip to
  // bottom row first comes from the negative stride in ThreadMain.
  d->scale = sws_getContext(d->video->width, d->video->height, d->video->pix_fmt, d->video->width, d->video->height,
                            AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (d->frame == nullptr || d->packet == nullptr || d->scale == nullptr) {
    LogPrintf("?VVideoTexture::InitTextureRenderer(): failed to create texture renderer [%0x]", 0x8007000Eu);
    CloseDecoder();
    return false;
  }
  return true;
}

// The decoding thread must have been joined before this runs on its decoder. The container is
// closed before its I/O context, and the file last, because the callbacks read from it.
void VVideoTexture::CloseDecoder() {
  VideoDecoder* d = mDecoder;
  if (d == nullptr) return;
  if (d->scale) sws_freeContext(d->scale);
  if (d->resample) swr_free(&d->resample);
  if (d->frame) av_frame_free(&d->frame);
  if (d->packet) av_packet_free(&d->packet);
  if (d->video) avcodec_free_context(&d->video);
  if (d->audio) avcodec_free_context(&d->audio);
  if (d->format) avformat_close_input(&d->format);
  if (d->io) {
    // Freed through the context and not through the pointer first passed in, because the library
    // may have replaced the buffer.
    av_freep(&d->io->buffer);
    avio_context_free(&d->io);
  }
  if (d->file) BLFileSystem::Close(d->file);
  delete d;
  mDecoder = nullptr;
}

// The renderer is replaced only after the file has opened, and takes its size from the opened
// codec. The object keeps ownership of the returned pointer, which is valid until the next call or
// DeInit.
TextureRendererFilter* VVideoTexture::InitTextureRenderer(const BLWString& file, bool withSound) {
  if (!OpenDecoder(file, withSound)) return nullptr;
  delete mRenderer;
  mRenderer = new TextureRendererFilter();
  mRenderer->SetMediaType(mDecoder->video->width, mDecoder->video->height);
  return mRenderer;
}

// Opens the file completely just to read its size, then releases everything, including any colour
// map set up before. On failure the three outputs are left untouched.
bool VVideoTexture::GetVideoSize(const BLWString& file, int& width, int& height, int& stride) {
  TextureRendererFilter* r = InitTextureRenderer(file, true);
  if (r == nullptr) return false;
  width = r->GetWidth();
  height = r->GetHeight();
  stride = r->GetStride();
  DeInit();
  return true;
}

bool VVideoTexture::Initialize(const BLWString& videoFile, const BLWString& textureName, bool withSound, bool loop) {
  const BLString name(textureName.Text());
  VTextureObject* texture = name.Length() < 1024 ? Vision::TextureManager.Load2DTexture(name.Text()) : nullptr;
  if (texture == nullptr || !Vision::TextureManager.GetInfoFromTextureObject(texture, mColorMap)) {
    LogPrintf("?VVideoTexture::Initialize(): failed to get colormap data of '%S'", textureName.Text());
    return false;
  }
  // The map is treated as 3 bytes per pixel without row padding, whatever format the engine
  // reported. Its size is the texture's, which may differ from the video's.
  mColorMap.m_iBitsPerPixel = 24;
  const size_t bytes = static_cast<size_t>(mColorMap.m_iWidth) * 3 * static_cast<size_t>(mColorMap.m_iHeight);
  mPixels.assign(bytes, 0);
  // The map points into mPixels, so the vector must not be resized while the pointer is set.
  mColorMap.m_pBuffer = mPixels.data();
  if (InitTextureRenderer(videoFile, withSound) == nullptr) {
    LogPrintf("?VVideoTexture::Initialize(): failed to create texture renderer");
    // A null buffer makes ClearTexture and Update leave the texture alone.
    mColorMap.m_pBuffer = nullptr;
    return false;
  }
  mLoop = loop;
  mPlaying = false;
  return true;
}

void VVideoTexture::StartPlayback() {
  if (mDecoder == nullptr) {
    LogPrintf("?VVideoTexture::StartPlayback(): could not run graph [%0x]", 0x80004005u);
    return;
  }
  mPaused = false;
  // While the thread exists, a second call only lifts the pause and does not restart the video.
  if (!mThread.joinable()) {
    // The clock has to be set before the thread starts, since ThreadMain takes its first value as
    // the start of the video.
    mClock.store(platform::ClockSeconds());
    mStop = false;
    mComplete = false;
    if (mHasAudio) {
      std::lock_guard<std::mutex> guard(mSoundLock);
      mSound = gfxservice::CreateVideoSound(mDecoder->rate, mDecoder->channels);
    }
    mThread = std::thread(&VVideoTexture::ThreadMain, this);
  }
  mPlaying = true;
}

void VVideoTexture::StopThread() {
  mStop = true;
  // The join comes before the lock: the thread takes mSoundLock to queue sound, so waiting for it
  // with the lock held could hang. Once it has ended, nothing there can still use the sink deleted
  // below.
  if (mThread.joinable()) mThread.join();
  std::lock_guard<std::mutex> guard(mSoundLock);
  if (mSound != nullptr) {
    mSound->Stop();
    delete mSound;
    mSound = nullptr;
  }
}

void VVideoTexture::StopPlayback() {
  mPlaying = false;
  StopThread();
}

void VVideoTexture::Pause() { mPaused = true; }
void VVideoTexture::Resume() { mPaused = false; }

// Uploads a black picture at once, so that the texture's earlier content does not show until the
// first frame arrives.
void VVideoTexture::ClearTexture() {
  if (mColorMap.m_pBuffer == nullptr) return;
  std::fill(mPixels.begin(), mPixels.end(), 0);
  mColorMap.m_bChanged = true;
  Vision::TextureManager.UpdateColorMap(mColorMap);
}

// Reads packets until told to stop and sends each to the video or sound codec by its stream index.
// Waiting for a video frame's time also holds back the reading, so sound is queued no further
// ahead than the packet order puts it.
void VVideoTexture::ThreadMain() {
  VideoDecoder* d = mDecoder;
  // Frames are shown on the platform clock (as the main thread read it), so that a test's simulated
  // clock paces them.
  double start = mClock.load();
  double pausedFor = 0.0;
  const AVRational videoBase = d->format->streams[d->videoStream]->time_base;
  const int w = d->video->width, h = d->video->height;
  bool reportedOddFrame = false;
  d->picture.assign(static_cast<size_t>(mRenderer->GetStride()) * static_cast<size_t>(h), 0);
  auto present = [&](AVFrame* f) {
    // Converts the timestamp to seconds: 180000 in a time base of 1/90000 is 2.0. A frame without
    // a timestamp gets 0 and is shown without waiting.
    double pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? static_cast<double>(f->best_effort_timestamp) * av_q2d(videoBase) : 0.0;
    if (pts < 0.0) pts = 0.0;
    while (!mStop) {
      if (mPaused) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Paused time is added up in steps of 5 ms and taken off the clock below, so the video
        // continues near where it was paused.
        pausedFor += 0.005;
        continue;
      }
      const double now = mClock.load() - start - pausedFor;
      if (now >= pts) break;
      // Sleeps between 1 and 10 ms: 33 ms to go gives 10, and less than 1 ms gives 1. Short naps
      // let the thread notice a stop or pause quickly.
      std::this_thread::sleep_for(std::chrono::milliseconds(std::max(1, std::min(10, static_cast<int>((pts - now) * 1000.0)))));
    }
    if (mStop) return;
    // The scaler reads frames of the opened size and format only: a damaged stream's other
    // frames are skipped.
    if (f->width != w || f->height != h || f->format != d->video->pix_fmt) {
      if (!reportedOddFrame)
        LogPrintf("?VVideoTexture: a frame of %d x %d pixels (format %d) in a video of %d x %d (format %d); skipped",
                  f->width, f->height, f->format, w, h, static_cast<int>(d->video->pix_fmt));
      reportedOddFrame = true;
      return;
    }
    const int stride = mRenderer->GetStride();
    // Writing starts at the last row and steps backwards, which turns the picture bottom row
    // first. With a stride of 12 and 4 rows, the top row lands at byte 36 and the bottom row at 0.
    uint8_t* last = d->picture.data() + static_cast<size_t>(stride) * static_cast<size_t>(h - 1);
    uint8_t* dst[4] = {last, nullptr, nullptr, nullptr};
    int dstStride[4] = {-stride, 0, 0, 0};
    sws_scale(d->scale, f->data, f->linesize, 0, h, dst, dstStride);
    mRenderer->DoRenderSample(d->picture.data(), static_cast<int>(d->picture.size()));
  };
  auto queueSound = [&](AVFrame* f) {
    // This is an upper bound that includes samples the resampler still holds; n below is the
    // number really written per channel.
    const int out = swr_get_out_samples(d->resample, f->nb_samples);
    if (out <= 0) return;
    d->samples.resize(static_cast<size_t>(out) * static_cast<size_t>(d->channels));
    uint8_t* outBuffers[1] = {reinterpret_cast<uint8_t*>(d->samples.data())};
    const int n = swr_convert(d->resample, outBuffers, out, const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
    // Locked only after the conversion, so that the main thread waits for no more than the
    // queueing.
    std::lock_guard<std::mutex> guard(mSoundLock);
    if (n > 0 && mSound != nullptr) mSound->Queue(d->samples.data(), n);
  };
  auto drain = [&](AVCodecContext* c, bool video) {
    // One packet can yield no frame or several, so frames are taken until the codec has none
    // ready.
    while (!mStop && avcodec_receive_frame(c, d->frame) == 0) {
      if (video) present(d->frame);
      else queueSound(d->frame);
      av_frame_unref(d->frame);
    }
  };
  while (!mStop) {
    const int r = av_read_frame(d->format, d->packet);
    if (r < 0) {
      // A null packet makes the codec hand out the frames it still holds back; without it the last
      // ones would be lost.
      avcodec_send_packet(d->video, nullptr);
      drain(d->video, true);
      // From here the main thread decides: Update asks for a rewind when the video loops, and
      // otherwise stops the thread.
      mComplete = true;
      while (!mStop && !mRewind) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (mStop) break;
      mRewind = false;
      mComplete = false;
      av_seek_frame(d->format, d->videoStream, 0, AVSEEK_FLAG_BACKWARD);
      // After the null packet the codec accepts no more data until it is flushed. The sound codec
      // is flushed too, so that nothing from the end runs into the new start.
      avcodec_flush_buffers(d->video);
      if (d->audio) avcodec_flush_buffers(d->audio);
      // Timestamps begin again, so the start time and the paused time must as well, or the
      // repeated frames would count as late and rush by.
      start = mClock.load();
      pausedFor = 0.0;
      continue;
    }
    if (d->packet->stream_index == d->videoStream) {
      if (avcodec_send_packet(d->video, d->packet) >= 0) drain(d->video, true);
    } else if (d->packet->stream_index == d->audioStream && d->audio != nullptr) {
      if (avcodec_send_packet(d->audio, d->packet) >= 0) drain(d->audio, false);
    }
    av_packet_unref(d->packet);
  }
}

bool VVideoTexture::Update() {
  // Stored before anything can return early: the thread holds a frame back until this value
  // reaches its time.
  mClock.store(platform::ClockSeconds());
  if (mComplete) {
    if (mLoop) mRewind = true;
    else StopPlayback();
  }
  if (mHasAudio) {
    std::lock_guard<std::mutex> guard(mSoundLock);
    if (mSound != nullptr) mSound->SetVolume(std::clamp(cvar::a_videovolume().GetFloat(), 0.0f, 1.0f));
  }
  if (mColorMap.m_pBuffer == nullptr || mRenderer == nullptr) return false;
  if (!mRenderer->IsFrameReady()) return true;
  // A video larger than the texture is cropped and not scaled; a smaller one fills only part of
  // it.
  const int w = std::min(mRenderer->GetWidth(), mColorMap.m_iWidth);
  const int h = std::min(mRenderer->GetHeight(), mColorMap.m_iHeight);
  if (h < 2 || w < 1) {
    mRenderer->ConsumeFrame();
    return false;
  }
  const uint8_t* frame = mRenderer->GetFrame();
  const int stride = mRenderer->GetStride();
  const int row = mColorMap.m_iWidth * 3;
  // Turns the picture top row first. With h = 480, source row 0 goes to row 478 and source row 478
  // to row 0; source row 479, the top one, is not copied.
  for (int i = 0; i <= h - 2; ++i) {
    const uint8_t* src = frame + static_cast<size_t>(i) * static_cast<size_t>(stride);
    uint8_t* dst = mPixels.data() + static_cast<size_t>(h - 2 - i) * static_cast<size_t>(row);
    for (int x = 0; x < w; ++x) {
      // Swaps the first and third byte, from blue-green-red to red-green-blue.
      dst[x * 3 + 0] = src[x * 3 + 2];
      dst[x * 3 + 1] = src[x * 3 + 1];
      dst[x * 3 + 2] = src[x * 3 + 0];
    }
  }
  // Gives the buffer back to the decoding thread, so it must follow the last read of the frame.
  mRenderer->ConsumeFrame();
  ++mFramesCopied;
  mColorMap.m_bChanged = true;
  return Vision::TextureManager.UpdateColorMap(mColorMap);
}

// The thread is joined first because it uses the decoder and the renderer freed below. Works on an
// object that was never initialized and may be repeated, as the destructor relies on.
void VVideoTexture::DeInit() {
  if (mPlaying) StopPlayback();
  StopThread();
  mColorMap = VisTextureManipulationData_t();
  mPixels.clear();
  CloseDecoder();
  delete mRenderer;
  mRenderer = nullptr;
  mComplete = false;
}
