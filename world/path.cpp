#include "world/path.h"

Path::Path() = default;

Path::~Path() = default;

// A path has no points yet, so there is nothing to draw.
void Path::DrawHighlighted(bool) {}
