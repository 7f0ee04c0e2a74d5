// Reads the input as a save game's header (exactly its packed size; shorter inputs are padded
// with zeros, the rest is the world's stream and ignored), as the save list does: the version
// test, the texts of its time and play time, the comment's end, and, when the list would use
// it, the thumbnail's copy into a row's 64 x 48 buffer of 3 and of 4 bytes a pixel.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Gui/uivi3savegamelist.h"
#include "Gui/uivi3savegametexture.h"
#include "app/savegame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(SaveGameHeader::kSize, 0);
  std::memcpy(bytes.data(), data, size < bytes.size() ? size : bytes.size());
  SaveGameEntry entry;
  entry.header.FromBytes(bytes.data());
  if (entry.header.version != SaveGameHeader::kVersion) return 0;
  entry.header.comment[SaveGameHeader::kCommentChars - 1] = 0;
  entry.MakeTexts();
  if (!entry.HasUsableThumbnail()) return 0;
  const SaveGameHeader& h = entry.header;
  for (int targetBytes : {3, 4}) {
    std::vector<uint8_t> target(static_cast<size_t>(SaveGameHeader::kThumbnailWidth) *
                                    SaveGameHeader::kThumbnailHeight * static_cast<size_t>(targetBytes),
                                255);
    UIVi3SaveGameTexture::CopyPixels(h.thumbnail, h.thumbnailWidth, h.thumbnailHeight, h.thumbnailBytesPerPixel,
                                     target.data(), SaveGameHeader::kThumbnailWidth,
                                     SaveGameHeader::kThumbnailHeight, targetBytes);
  }
  return 0;
}
