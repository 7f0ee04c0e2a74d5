/*
 * Compresses RGB texels into DXT1 blocks of eight bytes: two 5-6-5 end points and sixteen two-bit
 * indices. EncodeTile cuts the image into blocks, and EncodeBlock tries end points for each of
 * them. Candidates go through Consider, which scores them against the colours from Palette and
 * keeps the smallest squared error. Pairs of the block's own colours come first, then its mean,
 * then a least-squares fit that starts from the best so far. The order of the end points selects
 * the palette mode, so it must stay as it was scored.
 */
#include "world/dxt1encoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Dxt1Encoder {
namespace {

uint16_t Pack565(int r, int g, int b) {
  // Clamping keeps a value out of range from spilling into the neighbouring channel's bits.
  return static_cast<uint16_t>((std::clamp(r, 0, 31) << 11) | (std::clamp(g, 0, 63) << 5) | std::clamp(b, 0, 31));
}

uint16_t Quantise(const uint8_t* c) {
  // Round to the nearest representable value.
  return Pack565((c[0] * 31 + 127) / 255, (c[1] * 63 + 127) / 255, (c[2] * 31 + 127) / 255);
}

// Repeats the top bits in the low ones, so that the full range is reached: 31 becomes 255, 16
// becomes 132 and 0 stays 0.
void Unpack565(uint16_t v, int out[3]) {
  const int r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
  out[0] = (r << 3) | (r >> 2);
  out[1] = (g << 2) | (g >> 4);
  out[2] = (b << 3) | (b >> 2);
}

int Distance(const uint8_t* a, const uint8_t* b) {
  const int dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
  return dr * dr + dg * dg + db * db;
}

struct Candidate {
  uint16_t c0 = 0, c1 = 0;
  uint8_t index[16] = {};
  // Negative means nothing has been scored yet, so the first candidate is taken whatever its
  // error.
  long error = -1;
};

// The error of the end points with each texel on its nearest palette colour;
// in three-colour mode only the first three entries are used, and the mean
// only when strictly nearer than both end points.
long Evaluate(const uint8_t* rgb, uint16_t c0, uint16_t c1, uint8_t index[16]) {
  uint8_t palette[4][3];
  Palette(c0, c1, palette);
  const int entries = c0 > c1 ? 4 : 3;
  long total = 0;
  for (int t = 0; t < 16; ++t) {
    int best = 0, bestDistance = Distance(rgb + t * 3, palette[0]);
    for (int k = 1; k < entries; ++k) {
      const int d = Distance(rgb + t * 3, palette[k]);
      if (d < bestDistance) {
        best = k;
        bestDistance = d;
      }
    }
    index[t] = static_cast<uint8_t>(best);
    total += bestDistance;
  }
  return total;
}

void Consider(const uint8_t* rgb, uint16_t a, uint16_t b, Candidate& best) {
  Candidate c;
  // Both orders give both modes: a > b is the four-colour mode.
  for (int order = 0; order < 2; ++order) {
    c.c0 = order == 0 ? a : b;
    c.c1 = order == 0 ? b : a;
    c.error = Evaluate(rgb, c.c0, c.c1, c.index);
    if (best.error < 0 || c.error < best.error) best = c;
  }
}

// Least-squares end points for the four-colour indices of the candidate.
void Refine(const uint8_t* rgb, Candidate& best) {
  // The weights below are the share of c0 in each four-colour entry and do not fit the
  // three-colour palette.
  if (best.c0 <= best.c1) return;
  static const float kWeight[4] = {1.0f, 0.0f, 2.0f / 3.0f, 1.0f / 3.0f};
  float aa = 0, ab = 0, bb = 0, ax[3] = {0, 0, 0}, bx[3] = {0, 0, 0};
  for (int t = 0; t < 16; ++t) {
    const float w = kWeight[best.index[t]], v = 1.0f - w;
    aa += w * w;
    ab += w * v;
    bb += v * v;
    for (int ch = 0; ch < 3; ++ch) {
      ax[ch] += w * rgb[t * 3 + ch];
      bx[ch] += v * rgb[t * 3 + ch];
    }
  }
  const float det = aa * bb - ab * ab;
  // When all texels share one index the equations have no single solution: sixteen times index 0
  // gives aa 16, ab 0, bb 0.
  if (std::fabs(det) < 1e-6f) return;
  uint8_t e0[3], e1[3];
  for (int ch = 0; ch < 3; ++ch) {
    e0[ch] = static_cast<uint8_t>(std::clamp((ax[ch] * bb - bx[ch] * ab) / det, 0.0f, 255.0f) + 0.5f);
    e1[ch] = static_cast<uint8_t>(std::clamp((bx[ch] * aa - ax[ch] * ab) / det, 0.0f, 255.0f) + 0.5f);
  }
  const uint16_t q0 = Quantise(e0), q1 = Quantise(e1);
  // Equal end points would select the three-colour mode, not the one the fit was made for.
  if (q0 == q1) return;
  // Rounding to 5-6-5 can undo the gain, so the fit has to beat the current best like any other
  // pair.
  Consider(rgb, q0, q1, best);
}

// For every 8-bit value: the pair of end points (5 or 6 bits) whose
// two-thirds point comes nearest to it.
struct SingleColourTable {
  uint8_t a[256], b[256];
  explicit SingleColourTable(int bits) {
    const int levels = 1 << bits;
    for (int v = 0; v < 256; ++v) {
      int best = 1 << 30;
      for (int i = 0; i < levels; ++i)
        for (int j = 0; j < levels; ++j) {
          const int ei = bits == 5 ? (i << 3) | (i >> 2) : (i << 2) | (i >> 4);
          const int ej = bits == 5 ? (j << 3) | (j >> 2) : (j << 2) | (j >> 4);
          // The same integer division as in Palette, so the error found here is the one the
          // decoded colour will have.
          const int e = std::abs((2 * ei + ej) / 3 - v);
          if (e < best) {
            best = e;
            a[v] = static_cast<uint8_t>(i);
            b[v] = static_cast<uint8_t>(j);
          }
        }
    }
  }
};

// End points whose two-thirds point is the block's mean colour: exact for a
// block of one colour.
void ConsiderMean(const uint8_t* rgb, Candidate& best) {
  // Static, so the search over all pairs runs once and not for every block.
  static const SingleColourTable five(5), six(6);
  int sum[3] = {0, 0, 0};
  for (int t = 0; t < 16; ++t)
    for (int ch = 0; ch < 3; ++ch) sum[ch] += rgb[t * 3 + ch];
  // Adding 8 rounds to nearest: a sum of 1000 gives 63, not 62.
  const int m[3] = {(sum[0] + 8) / 16, (sum[1] + 8) / 16, (sum[2] + 8) / 16};
  const uint16_t a = Pack565(five.a[m[0]], six.a[m[1]], five.a[m[2]]);
  const uint16_t b = Pack565(five.b[m[0]], six.b[m[1]], five.b[m[2]]);
  Consider(rgb, a, b, best);
}

}  // namespace

void Palette(uint16_t c0, uint16_t c1, uint8_t palette[4][3]) {
  int a[3], b[3];
  Unpack565(c0, a);
  Unpack565(c1, b);
  for (int ch = 0; ch < 3; ++ch) {
    palette[0][ch] = static_cast<uint8_t>(a[ch]);
    palette[1][ch] = static_cast<uint8_t>(b[ch]);
    // Equal end points fall into the three-colour mode.
    if (c0 > c1) {
      palette[2][ch] = static_cast<uint8_t>((2 * a[ch] + b[ch]) / 3);
      palette[3][ch] = static_cast<uint8_t>((a[ch] + 2 * b[ch]) / 3);
    } else {
      palette[2][ch] = static_cast<uint8_t>((a[ch] + b[ch]) / 2);
      palette[3][ch] = 0;
    }
  }
}

void EncodeBlock(const uint8_t* rgb, uint8_t out[8]) {
  uint16_t colours[16];
  int count = 0;
  for (int t = 0; t < 16; ++t) {
    const uint16_t q = Quantise(rgb + t * 3);
    if (std::find(colours, colours + count, q) == colours + count) colours[count++] = q;
  }
  Candidate best;
  for (int i = 0; i < count; ++i)
    for (int j = i; j < count; ++j) Consider(rgb, colours[i], colours[j], best);
  ConsiderMean(rgb, best);
  // The second pass fits again with the indices the first may have changed.
  for (int pass = 0; pass < 2; ++pass) Refine(rgb, best);
  uint32_t bits = 0;
  // Texel 0 takes the lowest two bits.
  for (int t = 0; t < 16; ++t) bits |= static_cast<uint32_t>(best.index[t] & 3) << (2 * t);
  out[0] = static_cast<uint8_t>(best.c0);
  out[1] = static_cast<uint8_t>(best.c0 >> 8);
  out[2] = static_cast<uint8_t>(best.c1);
  out[3] = static_cast<uint8_t>(best.c1 >> 8);
  for (int k = 0; k < 4; ++k) out[4 + k] = static_cast<uint8_t>(bits >> (8 * k));
}

// Reads 512 by 512 texels, with stride the bytes from row to row, and writes 131072 bytes to out.
void EncodeTile(const uint8_t* rgb, int stride, uint8_t* out) {
  uint8_t block[48];
  for (int by = 0; by < 128; ++by)
    for (int bx = 0; bx < 128; ++bx, out += 8) {
      for (int y = 0; y < 4; ++y)
        std::memcpy(block + y * 12, rgb + static_cast<size_t>(by * 4 + y) * stride + bx * 12, 12);
      EncodeBlock(block, out);
    }
}

}  // namespace Dxt1Encoder
