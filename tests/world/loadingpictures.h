#pragma once
// The loading screens' pictures: the campaign's town seen from another side
// and at another hour for every mission and mode, drawn by the world driver
// at the title scene's size, halved and written as DXT1 DDS files under
// "UI/Game/loading/".
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "world/dxt1encoder.h"

namespace loadingpictures {

constexpr int kWidth = 512, kHeight = 384;  // the written size: half the drawn one

struct View {
  std::string file;  // under the base folder
  float eye[3];
  float target[3];
  int hour, minute;
};

// The missions' pictures bg_m01 to bg_m20 walk round the town and through the
// day; the modes' pictures have their own views.
inline std::vector<View> Views() {
  std::vector<View> views = {
      {"UI/Game/loading/bg_tutorial.dds", {2600, -2600, 700}, {-600, 400, 150}, 10, 0},
      {"UI/Game/loading/bg_campaign.dds", {-5200, -3600, 1500}, {-800, 700, 200}, 17, 30},
      {"UI/Game/loading/bg_freeplay.dds", {4800, 2600, 1300}, {-1200, -400, 200}, 12, 0},
      {"UI/Game/loading/bg_multiplayer.dds", {-1800, 5200, 1800}, {-1000, -600, 200}, 20, 30},
  };
  constexpr float kPi = 3.14159265f;
  for (int i = 1; i <= 20; ++i) {
    char name[64];
    std::snprintf(name, sizeof(name), "UI/Game/loading/bg_m%02d.dds", i);
    const float angle = float(i) * 137.5f * kPi / 180.0f;  // a new side each time
    const float distance = 3600.0f + 500.0f * float(i % 4);
    const float cx = -1000.0f + 900.0f * std::cos(float(i) * 1.7f), cy = 300.0f + 900.0f * std::sin(float(i) * 1.3f);
    View v;
    v.file = name;
    v.target[0] = cx;
    v.target[1] = cy;
    v.target[2] = 150;
    v.eye[0] = cx + distance * std::cos(angle);
    v.eye[1] = cy + distance * std::sin(angle);
    v.eye[2] = 700.0f + 180.0f * float(i % 5);
    // From the morning through the evening, the later missions later in the day.
    const int minutes = 7 * 60 + 30 + (i - 1) * 40;
    v.hour = minutes / 60;
    v.minute = minutes % 60;
    views.push_back(v);
  }
  return views;
}

// Halves a picture of 2 * kWidth x 2 * kHeight RGB pixels (rows from the top).
inline std::vector<uint8_t> Halve(const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> out(size_t(kWidth) * kHeight * 3);
  const int from = kWidth * 2;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c) {
        const size_t a = (size_t(y * 2) * from + size_t(x * 2)) * 3 + c;
        const int sum = rgb[a] + rgb[a + 3] + rgb[a + size_t(from) * 3] + rgb[a + size_t(from) * 3 + 3];
        out[(size_t(y) * kWidth + x) * 3 + c] = uint8_t((sum + 2) / 4);
      }
  return out;
}

// A DXT1 DDS of kWidth x kHeight RGB pixels (rows from the top), one level.
inline std::vector<uint8_t> DdsDxt1(const std::vector<uint8_t>& rgb) {
  const size_t blocks = size_t(kWidth / 4) * (kHeight / 4);
  std::vector<uint8_t> out(128 + blocks * 8, 0);
  auto put = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(value >> (8 * i));
  };
  std::memcpy(out.data(), "DDS ", 4);
  put(4, 124);
  put(8, 0x81007);  // caps, height, width, pixel format, linear size
  put(12, uint32_t(kHeight));
  put(16, uint32_t(kWidth));
  put(20, uint32_t(blocks * 8));
  put(28, 1);
  put(76, 32);
  put(80, 0x4);  // four-cc
  std::memcpy(&out[84], "DXT1", 4);
  put(108, 0x1000);
  uint8_t texels[16 * 3];
  size_t at = 128;
  for (int by = 0; by < kHeight; by += 4)
    for (int bx = 0; bx < kWidth; bx += 4) {
      for (int y = 0; y < 4; ++y)
        std::memcpy(&texels[y * 12], &rgb[(size_t(by + y) * kWidth + bx) * 3], 12);
      Dxt1Encoder::EncodeBlock(texels, &out[at]);
      at += 8;
    }
  return out;
}

}  // namespace loadingpictures
