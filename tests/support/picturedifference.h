#pragma once
// How far a picture (width * height * 3 bytes, rows from the top) lies from a decoded reference:
// the mean difference per channel and the pixels that differ by more than 24 in a channel.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/io/visimage.h"

struct PictureDifference {
  double mean = 0.0;
  int off = 0;
};

inline PictureDifference ComparePictures(const std::vector<uint8_t>& rgb, const VisImage_cl& reference, int width,
                                         int height) {
  long sum = 0;
  PictureDifference result;
  for (int i = 0; i < width * height; ++i) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(int(rgb[size_t(i) * 3 + c]) - int(reference.m_Pixels[size_t(i) * 4 + c]));
      sum += d;
      worst = std::max(worst, d);
    }
    if (worst > 24) ++result.off;
  }
  result.mean = double(sum) / (double(width) * height * 3);
  return result;
}
