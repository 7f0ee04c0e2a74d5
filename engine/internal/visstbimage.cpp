/*
 * Wraps stb's picture code in calls that fill std::vector, so callers never hold memory that stb
 * must free. Decoding gives four bytes a pixel whatever the file holds, and encoding gathers the
 * PNG piece by piece through AppendBytes. Everything works on memory, as stb's own file functions
 * are compiled out.
 */
#include "engine/internal/visstbimage.h"

#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wshadow"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

bool VisStbDecode(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width, int& height,
                  const char*& reason) {
  // stb takes the length as an int, so a size above 2147483647 would change its value in the cast
  // below.
  if (size > 0x7fffffff) {
    reason = "file too large";
    return false;
  }
  int w = 0, h = 0, comp = 0;
  stbi_uc* p = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &comp, 4);
  if (!p) {
    reason = stbi_failure_reason();
    if (!reason) reason = "cannot decode";
    return false;
  }
  // The 4 passed to stb asks for RGBA, so the size does not depend on comp: 2 by 3 pixels give 24
  // bytes. The copy must come before stbi_image_free.
  rgba.assign(p, p + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(p);
  width = w;
  height = h;
  return true;
}

bool VisStbInfo(const uint8_t* data, size_t size, int& width, int& height) {
  if (size > 0x7fffffff) return false;
  int comp = 0;
  return stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &comp) != 0;
}

static void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const uint8_t* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

bool VisStbEncodePNG(const uint8_t* pixels, int width, int height, int components, std::vector<uint8_t>& out) {
  out.clear();
  // The last argument is the distance between rows in bytes, so the rows must lie packed, without
  // padding.
  return stbi_write_png_to_func(AppendBytes, &out, width, height, components, pixels, width * components) != 0;
}
