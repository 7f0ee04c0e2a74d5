/*
 * Releases a grid cell's overlays and builds the texture names for its letter and row number.
 */
#include "world/voicegridcell.h"

#include "gfx/screenoverlays.h"

namespace {

template <class T>
void Drop(T*& overlay) {
  if (overlay == nullptr) return;
  overlay->Release();
  delete overlay;
  overlay = nullptr;
}

}  // namespace

VoiceGridCell::~VoiceGridCell() {
  Drop(letter);
  Drop(digits[0]);
  Drop(digits[1]);
  Drop(rect);
}

BLWString VoiceGridCell::LetterTexture(int column) { return BLWString::Printf(u"mod:Textures/letter%d.dds", column + 1); }

int VoiceGridCell::DigitCount(int row) { return row >= 9 ? 2 : 1; }

BLWString VoiceGridCell::DigitTexture(int row, int digit) {
  int number = row + 1;
  // Rows count from 0 but show from 1: row 11 shows 12, so digit 0 gives 1 and digit 1 gives 2.
  if (DigitCount(row) == 2) number = digit == 0 ? (row + 1) / 10 : (row + 1) % 10;
  return BLWString::Printf(u"mod:Textures/number%d.dds", number);
}
