// FFmpeg's functions that the video texture calls, loaded from FFmpeg's libraries when the first
// of them is called. The libraries are not linked: they pull in more than a hundred shared
// libraries, whose loading every process would pay at its start, also one that plays no video.
// Each function here has FFmpeg's own name and signature and forwards to the library's; while
// the libraries cannot be loaded (logged once), it fails as FFmpeg fails: no object, an error
// code, or nothing done. This file is compiled alone with hidden symbols, so the libraries'
// own calls between each other never reach these.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/version_major.h>
#include <libavformat/avformat.h>
#include <libavformat/version_major.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/macros.h>
#include <libavutil/mem.h>
#include <libavutil/version.h>
#include <libswresample/swresample.h>
#include <libswresample/version_major.h>
#include <libswscale/swscale.h>
#include <libswscale/version_major.h>
}

#include <dlfcn.h>

#include <cerrno>
#include <mutex>
#include <string>

#include "platform/log.h"

namespace videolibrary {

// The values index both kLibraryNames and gHandles, so their order must match the order of the
// names. kLibraryCount has to stay last, since it sizes both arrays and bounds the loading loop. A
// new library needs an entry before it and a name at the same position. An entry without a name
// would leave a null pointer in the table, and dlopen with null does not fail but returns a handle
// for the main program, so the mistake would only show up later, in the lookups.
enum Library { kFormat, kCodec, kScale, kResample, kUtil, kLibraryCount };

// The names the build's headers were made for: the major version is the library's.
constexpr const char* kLibraryNames[kLibraryCount] = {"libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
                                                      "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
                                                      "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
                                                      "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
                                                      "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR)};

// Null until the loading in Symbol has run, and null afterwards for a library that could not be
// loaded. The array is written only inside the call_once there and read only after it, so it needs
// no lock of its own. The handles are not closed: each wrapper keeps a function pointer into its
// library in a static variable, and dlclose could leave that pointer dangling.
void* gHandles[kLibraryCount] = {};

// Loads all libraries on the first call (on whichever thread makes it); a library that cannot
// be loaded is logged and stays missing for the process.
void* Symbol(Library library, const char* name) {
  static std::once_flag once;
  // Threads that arrive while the first one is still loading wait here until it has finished, and
  // then see the filled handles. A failed dlopen is a null result and not an exception, so the
  // lambda still returns normally, the flag counts as done, and no later call tries the libraries
  // again.
  std::call_once(once, [] {
    // The loop goes on after a failure, so each library stands or falls by itself. If only
    // libswscale is missing, gHandles[kScale] is null and the sws_ functions fail, while demuxing
    // and decoding calls still reach their libraries.
    for (int i = 0; i < kLibraryCount; ++i) {
      // The name has no slash, so the dynamic linker searches its usual library paths. With a
      // header major version of 61 the first name is "libavformat.so.61"; another major version is
      // not accepted, because callers are compiled against the struct layouts of these headers.
      // RTLD_NOW resolves the library's functions at once, so an unresolved one shows up here as a
      // null handle and not in the middle of playback. RTLD_LOCAL keeps the symbols out of the
      // global scope, which is why each function is fetched through its handle.
      gHandles[i] = dlopen(kLibraryNames[i], RTLD_NOW | RTLD_LOCAL);
      if (gHandles[i] == nullptr) {
        // dlerror clears the message as it returns it, so it is called once and the pointer kept;
        // a second call would give null. The null test below matters because adding a null pointer
        // to a std::string is undefined.
        const char* why = dlerror();
        platform::LibraryLog("FFmpeg", (std::string("cannot load ") + kLibraryNames[i] +
                                        ", videos will not play: " + (why != nullptr ? why : "unknown error"))
                                           .c_str());
      }
    }
  });
  // Nothing is logged here, since the failed load has already been reported. The test must come
  // before dlsym: on Linux a null handle has the meaning of RTLD_DEFAULT, and the search would
  // then run through the global scope instead of failing.
  if (gHandles[library] == nullptr) return nullptr;
  // A search through a handle covers that library and the ones it depends on, but not the main
  // program. It therefore finds FFmpeg's function and not the wrapper of the same name, which
  // would end up calling itself.
  void* symbol = dlsym(gHandles[library], name);
  // The library is there but lacks this one function. Only its wrapper fails then: without
  // av_read_frame, that call returns AVERROR(ENOSYS), while the other functions of libavformat
  // keep working.
  if (symbol == nullptr) {
    platform::LibraryLog("FFmpeg", (std::string("no function ") + name + " in " + kLibraryNames[library]).c_str());
  }
  // The wrapper stores this result in its static variable, null included. Each function is thus
  // looked up once per process, and a missing one is logged once, however often it is called.
  return symbol;
}

}  // namespace videolibrary

// Defines FFmpeg's function <name> (its own signature <params>) as a call of the library's,
// with <args> the parameters' names, and <failed> the result while it is missing.
#define KV4_VIDEO_FUNCTION(library, result, name, params, args, failed)                               \
  result name params {                                                                                \
    static const auto real = reinterpret_cast<decltype(&name)>(videolibrary::Symbol(library, #name)); \
    if (real == nullptr) return failed;                                                               \
    return real args;                                                                                 \
  }

using videolibrary::kCodec;
using videolibrary::kFormat;
using videolibrary::kResample;
using videolibrary::kScale;
using videolibrary::kUtil;

extern "C" {

// libavformat
KV4_VIDEO_FUNCTION(kFormat, AVFormatContext*, avformat_alloc_context, (void), (), nullptr)
KV4_VIDEO_FUNCTION(kFormat, int, avformat_open_input,
                   (AVFormatContext * *ps, const char* url, const AVInputFormat* fmt, AVDictionary** options),
                   (ps, url, fmt, options), AVERROR(ENOSYS))
KV4_VIDEO_FUNCTION(kFormat, int, avformat_find_stream_info, (AVFormatContext * ic, AVDictionary** options),
                   (ic, options), AVERROR(ENOSYS))
KV4_VIDEO_FUNCTION(kFormat, int, av_find_best_stream,
                   (AVFormatContext * ic, enum AVMediaType type, int wanted, int related, const AVCodec** decoder,
                    int flags),
                   (ic, type, wanted, related, decoder, flags), AVERROR(ENOSYS))
KV4_VIDEO_FUNCTION(kFormat, int, av_read_frame, (AVFormatContext * s, AVPacket* pkt), (s, pkt), AVERROR(ENOSYS))
KV4_VIDEO_FUNCTION(kFormat, int, av_seek_frame, (AVFormatContext * s, int stream, int64_t timestamp, int flags),
                   (s, stream, timestamp, flags), AVERROR(ENOSYS))
KV4_VIDEO_FUNCTION(kFormat, void, avformat_close_input, (AVFormatContext * *s), (s), void())
KV4_VIDEO_FUNCTION(kFormat, AVIOContext*, avio_alloc_context,
                   (unsigned char* buffer, int size, int writeFlag, void* opaque,
                    int (*readPacket)(void*, uint8_t*, int), int (*writePacket)(void*, uint8_t*, int),
                    int64_t (*seek)(void*, int64_t, int)),
                   (buffer, size, writeFlag, opaque, readPacket, writePacket, seek), nullptr)
KV4_VIDEO_FUNCTION(kFormat, void, avio_context_free, (AVIOContext * *s), (s), void())

// libavcodec
KV4_VIDEO_FUNCTION(kCodec, const AVCodec*, avcodec_find_decoder, (enum AVCodecID id), (id), nullptr)
KV4_VIDEO_FUNCTION(kCodec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec), nullptr)
KV4_VIDEO_FUNCTION(kCodec, void, avcodec_free_context, (AVCodecContext * *context), (context), void())
KV4_VIDEO_FUNCTION(kCodec, int, avcodec_parameters_to_context, (AVCodecContext * codec, const AVCodecParameters* par),
                   (codec, par), AVERROR(ENOSYS))
KV4_VIDEO_FUNCTION(kCodec, int, avcodec_open2, (AVCodecContext * context, const AVCodec* codec, AVDictionary** options),
                   (context, codec, options), AVERROR(ENOSYS))
KV4_VIDEO_FUNCTION(kCodec, int, avcodec_send_packet, (AVCodecContext * context, const AVPacket* packet),
                   (context, packet), AVERROR(ENOSYS))
KV4_VIDEO_FUNCTION(kCodec, int, avcodec_receive_frame, (AVCodecContext * context, AVFrame* frame), (context, frame),
                   AVERROR(ENOSYS))
KV4_VIDEO_FUNCTION(kCodec, void, avcodec_flush_buffers, (AVCodecContext * context), (context), void())
KV4_VIDEO_FUNCTION(kCodec, AVPacket*, av_packet_alloc, (void), (), nullptr)
KV4_VIDEO_FUNCTION(kCodec, void, av_packet_free, (AVPacket * *packet), (packet), void())
KV4_VIDEO_FUNCTION(kCodec, void, av_packet_unref, (AVPacket * packet), (packet), void())

// libswscale
KV4_VIDEO_FUNCTION(kScale, int, sws_isSupportedInput, (enum AVPixelFormat format), (format), 0)
KV4_VIDEO_FUNCTION(kScale, SwsContext*, sws_getContext,
                   (int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH, enum AVPixelFormat dstFormat,
                    int flags, SwsFilter* srcFilter, SwsFilter* dstFilter, const double* param),
                   (srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param), nullptr)
KV4_VIDEO_FUNCTION(kScale, int, sws_scale,
                   (SwsContext * c, const uint8_t* const srcSlice[], const int srcStride[], int srcSliceY,
                    int srcSliceH, uint8_t* const dst[], const int dstStride[]),
                   (c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride), AVERROR(ENOSYS))
KV4_VIDEO_FUNCTION(kScale, void, sws_freeContext, (SwsContext * context), (context), void())

// libswresample
KV4_VIDEO_FUNCTION(kResample, int, swr_alloc_set_opts2,
                   (SwrContext * *ps, AVChannelLayout* outLayout, enum AVSampleFormat outFormat, int outRate,
                    AVChannelLayout* inLayout, enum AVSampleFormat inFormat, int inRate, int logOffset,
                    void* logContext),
                   (ps, outLayout, outFormat, outRate, inLayout, inFormat, inRate, logOffset, logContext),
                   AVERROR(ENOSYS))
KV4_VIDEO_FUNCTION(kResample, int, swr_init, (SwrContext * s), (s), AVERROR(ENOSYS))
KV4_VIDEO_FUNCTION(kResample, int, swr_get_out_samples, (SwrContext * s, int inSamples), (s, inSamples),
                   AVERROR(ENOSYS))
KV4_VIDEO_FUNCTION(kResample, int, swr_convert,
                   (SwrContext * s, uint8_t** out, int outCount, const uint8_t** in, int inCount),
                   (s, out, outCount, in, inCount), AVERROR(ENOSYS))
KV4_VIDEO_FUNCTION(kResample, void, swr_free, (SwrContext * *s), (s), void())

// libavutil
KV4_VIDEO_FUNCTION(kUtil, void*, av_malloc, (size_t size), (size), nullptr)
KV4_VIDEO_FUNCTION(kUtil, void, av_free, (void* pointer), (pointer), void())
KV4_VIDEO_FUNCTION(kUtil, void, av_freep, (void* pointer), (pointer), void())
KV4_VIDEO_FUNCTION(kUtil, int, av_dict_set, (AVDictionary * *dictionary, const char* key, const char* value, int flags),
                   (dictionary, key, value, flags), AVERROR(ENOSYS))
KV4_VIDEO_FUNCTION(kUtil, void, av_dict_free, (AVDictionary * *dictionary), (dictionary), void())
KV4_VIDEO_FUNCTION(kUtil, AVFrame*, av_frame_alloc, (void), (), nullptr)
KV4_VIDEO_FUNCTION(kUtil, void, av_frame_free, (AVFrame * *frame), (frame), void())
KV4_VIDEO_FUNCTION(kUtil, void, av_frame_unref, (AVFrame * frame), (frame), void())
KV4_VIDEO_FUNCTION(kUtil, void, av_channel_layout_default, (AVChannelLayout * layout, int channels), (layout, channels),
                   void())
KV4_VIDEO_FUNCTION(kUtil, void, av_channel_layout_uninit, (AVChannelLayout * layout), (layout), void())
KV4_VIDEO_FUNCTION(kUtil, int, av_log_get_level, (void), (), AV_LOG_QUIET)
KV4_VIDEO_FUNCTION(kUtil, void, av_log_set_callback, (void (*callback)(void*, int, const char*, va_list)), (callback),
                   void())
KV4_VIDEO_FUNCTION(kUtil, int, av_log_format_line2,
                   (void* ptr, int level, const char* fmt, va_list vl, char* line, int lineSize, int* printPrefix),
                   (ptr, level, fmt, vl, line, lineSize, printPrefix), AVERROR(ENOSYS))

}  // extern "C"
