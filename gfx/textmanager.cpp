#include "gfx/textmanager.h"

TextManager::TextManager() : mFontName("") {}

TextManager::~TextManager() = default;

// No font files are read yet: the name is kept, nothing is drawn.
bool TextManager::SetFont(const char* fontName) {
  mFontName = fontName != nullptr ? fontName : "";
  return false;
}

void TextManager::Print(int, float, float, int, const char*, ...) {}

void TextManager::UpdateScreenMasks() {}
