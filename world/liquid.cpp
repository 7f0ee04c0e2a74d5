#include "world/liquid.h"

Liquid::Liquid() = default;

Liquid::~Liquid() = default;

// No surface has been built yet.
void Liquid::RefreshDetail() {}
