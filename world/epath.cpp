#include "world/epath.h"

EPath::EPath() : EActor(ACTOR_PATH) {}

EPath::~EPath() = default;

// A path has no points yet, so there is nothing to draw.
void EPath::DrawHighlighted(bool) {}
