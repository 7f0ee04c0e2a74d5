// Compressed DDS textures decode to the same pixels as the compression
// library's whole-image call, at block and odd sizes, fixtures and bundled textures.
#include <gtest/gtest.h>
#include <squish.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/visimage.h"
#include "tests/support/files.h"

namespace {

// Reads four bytes as a little-endian value. Each byte goes through uint8_t first, because where
// char is signed a byte such as 0x80 would sign-extend and set every higher bit. The caller makes
// sure that at + 3 lies inside the string.
uint32_t U32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

// The library's own decoding of a DXT file, or false for another format.
bool LibraryPixels(const std::string& bytes, std::vector<uint8_t>* rgba, int* width, int* height) {
  // The magic and the header of a DDS file take 128 bytes together, so past this check the reads
  // at 12, 16 and 84 are in range.
  if (bytes.size() < 128) return false;
  const std::string fourCC = bytes.substr(84, 4);
  int flags = 0;
  if (fourCC == "DXT1")
    flags = squish::kDxt1;
  else if (fourCC == "DXT2" || fourCC == "DXT3")
    flags = squish::kDxt3;
  else if (fourCC == "DXT4" || fourCC == "DXT5")
    flags = squish::kDxt5;
  else
    return false;
  *height = int(U32(bytes, 12));
  *width = int(U32(bytes, 16));
  // The size_t cast comes first, so the product is not formed in int.
  rgba->assign(size_t(*width) * *height * 4, 0);
  squish::DecompressImage(rgba->data(), *width, *height, bytes.data() + 128, flags);
  return true;
}

TEST(DdsBlocks, CompressedTexturesDecodeAsTheLibraryDecodesThem) {
  std::vector<std::string> files = {SourcePath("tests/engine/fuzz/dds/dxt1_8x8.dds"),
                                    SourcePath("tests/engine/fuzz/dds/dxt5_6x6.dds")};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SourcePath("data")))
    if (entry.is_regular_file() && entry.path().extension() == ".dds") files.push_back(entry.path().string());
  int compared = 0;
  for (const std::string& file : files) {
    const std::string bytes = ReadFile(file);
    std::vector<uint8_t> expected;
    int width = 0, height = 0;
    if (!LibraryPixels(bytes, &expected, &width, &height)) continue;
    VisImage_cl image;
    std::string error;
    ASSERT_TRUE(image.Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "x.dds", error))
        << file << ": " << error;
    ASSERT_EQ(image.m_iWidth, width) << file;
    ASSERT_EQ(image.m_iHeight, height) << file;
    // Compared as a bool, so a mismatch names the file without printing pixel data, and the
    // remaining files are still compared.
    EXPECT_TRUE(image.m_Pixels == expected) << file;
    ++compared;
  }
  // Files of other formats are skipped above, so without this count the test could pass having
  // compared nothing.
  EXPECT_GE(compared, 2);
}

}  // namespace
