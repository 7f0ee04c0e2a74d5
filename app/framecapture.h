#pragma once
// The frame capture of "-video": while the "D" key is held, every drawn frame
// is written as "<z4_moviepath><n>.tga" and the clocks advance by exactly one
// movie frame per drawn frame; otherwise they follow real time.
#include <cstdint>
#include <vector>

class FrameCapture {
 public:
  // One capture step, once per frame.
  void Capture();
  int GetFrameCounter() const { return mCounter; }

  // The 18-byte header and the pixels of an uncompressed 24-bit Targa
  // picture from rows as the screen read gives them (red, green, blue).
  static std::vector<uint8_t> EncodeTarga(const uint8_t* rgb, int width, int height);

 private:
  int mCounter = 0;
  std::vector<uint8_t> mScreen;
};

FrameCapture& GetFrameCapture();
