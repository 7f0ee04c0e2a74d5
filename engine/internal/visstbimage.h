#pragma once
// Internal to the engine: the stb_image and stb_image_write entry points we use (their
// implementation is compiled in visstbimage.cpp).

#include <cstddef>
#include <cstdint>
#include <vector>

// RGBA decode of PNG, JPG or TGA data; false when stb refuses it.
bool VisStbDecode(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width, int& height,
                  const char*& reason);
// Width and height from the header without decoding.
bool VisStbInfo(const uint8_t* data, size_t size, int& width, int& height);
bool VisStbEncodePNG(const uint8_t* pixels, int width, int height, int components, std::vector<uint8_t>& out);
