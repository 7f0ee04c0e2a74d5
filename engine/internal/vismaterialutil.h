#pragma once
// Internal to the engine: surfaces from the materials of a loaded file.

#include <memory>
#include <vector>

struct VisGltfMaterial_t;
class VisSurface_cl;

// Builds surfaces and loads their textures; a missing texture is reported and left out.
void VisMakeSurfaces(const std::vector<VisGltfMaterial_t>& materials, const char* fileName,
                     std::vector<std::unique_ptr<VisSurface_cl>>& out);
