#include "gfx/shaderselection.h"

ShaderSelection::ShaderSelection() = default;

ShaderSelection::~ShaderSelection() = default;
