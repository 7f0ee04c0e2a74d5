// libFuzzer target: the TGA reader on arbitrary bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/visimage.h"
#include "engine/io/vistgareader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VisImage_cl img;
  std::string err;
  if (VisTGAReader::Read(data, size, img, err)) {
    // Four elements per pixel; the factors are widened first so that the product is not formed in
    // int.
    if (img.m_Pixels.size() != size_t(img.m_iWidth) * size_t(img.m_iHeight) * 4) std::abort();
  } else if (err.empty() || img.IsValid() || !img.m_Pixels.empty()) {
    // A refused input must leave a message and an image without pixels.
    std::abort();
  }
  return 0;
}
