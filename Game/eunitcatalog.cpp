#include "Game/eunitcatalog.h"

EUnitCatalog* gUnitCatalog = nullptr;

EUnitCatalog::EUnitCatalog() = default;

EUnitCatalog::~EUnitCatalog() = default;

// No unit folders are read yet.
void EUnitCatalog::Scan() {}
void EUnitCatalog::Clear() {}
