#pragma once
// VVideoTexture: plays a video file into an engine texture. A decoding thread reads the file
// through the virtual file system (our own I/O callbacks: no path, URL or protocol reaches the
// decoder), converts each frame to 24-bit rows and hands it to the renderer, which keeps the
// newest one; the main thread copies it into the texture's colour map once per frame. The sound
// goes to the sound service's sink (silent without one).
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/render/vistexturemanager.h"

class VideoSoundSink;
struct VideoDecoder;

// The renderer's side of the hand-over: one frame buffer, bottom row first, blue-green-red bytes
// (a 24-bit picture of the size the stream reports), and the ready flag.
class TextureRendererFilter {
 public:
  TextureRendererFilter() = default;
  ~TextureRendererFilter() = default;

  // Width and height (the height as its absolute value); the stride is width x 3 rounded up to 4.
  void SetMediaType(int width, int height);
  // The decoding thread: drops the sample while a frame waits, else copies stride x height bytes
  // and sets the flag. False for a null sample.
  bool DoRenderSample(const uint8_t* sample, int bytes);
  bool IsFrameReady() const { return mReady.load(std::memory_order_acquire); }
  // The main thread: the frame, only while the flag is set; then ConsumeFrame clears it.
  const uint8_t* GetFrame() const { return mBuffer.data(); }
  void ConsumeFrame() { mReady.store(false, std::memory_order_release); }

  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  int GetStride() const { return mStride; }
  long GetDroppedCount() const { return mDropped.load(); }

 private:
  int mWidth = 0, mHeight = 0, mStride = 0;
  std::vector<uint8_t> mBuffer;
  std::atomic<bool> mReady{false};
  std::atomic<long> mDropped{0};
};

class VVideoTexture {
 public:
  VVideoTexture();
  ~VVideoTexture();
  VVideoTexture(const VVideoTexture&) = delete;
  VVideoTexture& operator=(const VVideoTexture&) = delete;

  // The colour map of the texture, a zeroed pixel buffer and the decoder; false (reported) when
  // one of them cannot be had.
  bool Initialize(const BLWString& videoFile, const BLWString& textureName, bool withSound, bool loop);
  TextureRendererFilter* InitTextureRenderer(const BLWString& videoFile, bool withSound);
  bool GetVideoSize(const BLWString& videoFile, int& width, int& height, int& stride);
  void StartPlayback();
  void StopPlayback();
  void Pause();
  void Resume();
  void ClearTexture();
  // Once per frame: the clock for the decoding thread, the end of the video, the sound volume and a
  // new frame; whether the texture is up to date.
  bool Update();
  void DeInit();

  bool IsPlaying() const { return mPlaying; }
  bool IsPaused() const { return mPaused; }
  bool HasAudio() const { return mHasAudio; }
  TextureRendererFilter* GetRenderer() const { return mRenderer; }
  const VisTextureManipulationData_t& GetColorMap() const { return mColorMap; }
  long GetFramesCopied() const { return mFramesCopied; }

  // A video name that names a device path: no scheme ("x://"), no "..", no leading slash.
  static bool IsSafeVideoName(const BLWString& name);

 private:
  void ThreadMain();
  void StopThread();
  bool OpenDecoder(const BLWString& file, bool withSound);
  void CloseDecoder();

  VideoDecoder* mDecoder = nullptr;
  TextureRendererFilter* mRenderer = nullptr;
  bool mHasAudio = false;
  bool mLoop = false;
  bool mPlaying = false;
  VisTextureManipulationData_t mColorMap;
  std::vector<uint8_t> mPixels;
  std::thread mThread;
  std::atomic<bool> mStop{false};
  std::atomic<bool> mPaused{false};
  std::atomic<bool> mComplete{false};
  std::atomic<bool> mRewind{false};
  // The platform clock as the main thread read it last (StartPlayback, Update): the decoding
  // thread paces the frames by it and never reads the clock itself, so that a simulated clock
  // moves with the program's own frames only.
  std::atomic<double> mClock{0.0};
  VideoSoundSink* mSound = nullptr;
  std::mutex mSoundLock;
  long mFramesCopied = 0;
};
