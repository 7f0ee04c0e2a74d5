#pragma once
// Dxt1Encoder: compresses 4 x 4 texel blocks of RGB colour into standard
// 8-byte DXT1 blocks. Pairs of the block's own colours are tried as end
// points in both block modes (four colours, and three colours whose third is
// the mean), each texel taking its nearest palette colour; the best pair is
// then refined by a least-squares fit of the end points to the chosen
// indices. Index 3 of the three-colour mode (transparent black) is never used.
#include <cstdint>

namespace Dxt1Encoder {

// rgb: 16 texels of 3 bytes, rows from the top; out: the 8-byte block.
void EncodeBlock(const uint8_t* rgb, uint8_t out[8]);
// A tile of 512 x 512 RGB texels (rows from the top) into 128 x 128 blocks,
// block rows from the top and blocks left to right.
void EncodeTile(const uint8_t* rgb, int stride, uint8_t* out);
// The decoded palette of a block's two 5:6:5 end points, as the decoders of
// the format compute it (4 colours of 3 bytes).
void Palette(uint16_t c0, uint16_t c1, uint8_t palette[4][3]);

}  // namespace Dxt1Encoder
