#pragma once
// Compares a picture taken by a screenshot test with its stored reference PNG. Small
// differences of rasterisation are allowed, a wrong picture is not: the mean difference per
// channel must stay under 2 and under 1 % of the pixels may differ by more than 24 in a channel.
// KV4_UPDATE_REFERENCE=1 writes the picture as the new reference instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/visimage.h"
#include "engine/io/vispngwriter.h"
#include "tests/support/picturedifference.h"

// rgb: width * height * 3 bytes, rows from the top. offShare: the share of pixels that may
// differ by more than 24 (more for pictures with particles, whose order of update varies).
inline void ExpectMatchesReference(const std::vector<uint8_t>& rgb, int width, int height, const std::string& refPath,
                                   double offShare = 0.01) {
  const char* update = std::getenv("KV4_UPDATE_REFERENCE");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(VisPNGWriter::WriteFile(refPath.c_str(), rgb.data(), width, height, 3));
    std::printf("reference written to %s\n", refPath.c_str());
    return;
  }
  std::ifstream f(refPath, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty()) << "no reference " << refPath << " (run with KV4_UPDATE_REFERENCE=1)";
  VisImage_cl ref;
  std::string err;
  ASSERT_TRUE(ref.Decode(bytes.data(), bytes.size(), refPath.c_str(), err)) << err;
  ASSERT_EQ(ref.m_iWidth, width);
  ASSERT_EQ(ref.m_iHeight, height);
  ASSERT_EQ(rgb.size(), size_t(width) * height * 3);
  const PictureDifference d = ComparePictures(rgb, ref, width, height);
  const double mean = d.mean;
  const int off = d.off;
  std::printf("screenshot %s: mean difference %.3f, %d pixels off\n", refPath.c_str(), mean, off);
  EXPECT_LT(mean, 2.0);
  EXPECT_LT(off, int(double(width) * height * offShare + 0.5));
}
