#pragma once
// The quads a screen mask is drawn with: its rectangle, or one per frame of its frame list. A
// rectangle and a frame turn about their top-left corner by their angle, counter-clockwise on
// the screen (as the UI's transforms turn their points).
#include <vector>

#include "engine/internal/visbackend.h"

class VisScreenMask_cl;

void VisMaskQuads(VisScreenMask_cl* mask, std::vector<VisQuad2D_t>& out);
