#include "Game/eunitcatalog.h"

EUnitCatalog* gUnitCatalog = nullptr;

namespace {

char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameNoCase(const BLWString& a, const BLWString& b) {
  const char16_t* x = a.Text();
  const char16_t* y = b.Text();
  for (; *x != 0 && *y != 0; ++x, ++y)
    if (FoldAscii(*x) != FoldAscii(*y)) return false;
  return *x == 0 && *y == 0;
}

}  // namespace

EUnitCatalog::EUnitCatalog() = default;

EUnitCatalog::~EUnitCatalog() = default;

// No unit folders are read yet.
void EUnitCatalog::Scan() {}
void EUnitCatalog::Clear() { mUnits.clear(); }

void EUnitCatalog::AddUnit(const EUnit& unit) { mUnits.push_back(unit); }

const EUnit* EUnitCatalog::FindUnitByPrototype(const BLWString& prototypeFile) const {
  if (prototypeFile.IsEmpty()) return nullptr;
  for (const EUnit& unit : mUnits)
    if (SameNoCase(unit.mCurrentVariant.mPrototypeFile, prototypeFile)) return &unit;
  return nullptr;
}

const EUnit* EUnitCatalog::FindUnitByVariantName(const BLWString& name) const {
  for (const EUnit& unit : mUnits)
    if (SameNoCase(unit.mCurrentVariant.mName, name)) return &unit;
  return nullptr;
}

float EUnitCatalog::GetSpeed(const BLWString& prototypeFile) const {
  const EUnit* unit = FindUnitByPrototype(prototypeFile);
  return unit != nullptr ? static_cast<float>(unit->mCurrentVariant.mSpeed) * kSpeedFactor : kDefaultSpeed;
}
