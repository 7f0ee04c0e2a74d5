#pragma once
// The change handlers of the render settings: each refuses a value out of its
// range in the check phase (through the range handlers of the registrations)
// and pushes the new value into the running engine in the apply phase. The
// engine counts as running while the engine wrapper is started and has a
// screen mode; some settings act earlier (see the handlers).
#include "baselib/console/configvar.h"

// Fills the handler slots of the render settings (and replaces the plain
// range handlers with ones that also apply the value).
void InstallRenderSettingHandlers();

namespace rendersettings {

// The engine's kind of fast geometry memory for a value of r_geomem_loc.
int GeometryMemoryKind(int location);
// The renderer's tags, ";" and the exclusion text as the engine's shader
// exclusion tags.
void ApplyShaderExclusion(const BLString& rendererTags, const char* exclusion);

bool ClearScreen(ConfigVar& var, int phase, const BLString& text);
bool FullScreen(ConfigVar& var, int phase, const BLString& text);
// r_xres, r_yres, r_colorbits, r_depthbits and r_stencil.
bool VideoModeHint(ConfigVar& var, int phase, const BLString& text);
bool Fov(ConfigVar& var, int phase, const BLString& text);
bool HardwareOcclusion(ConfigVar& var, int phase, const BLString& text);
bool ShaderExclusion(ConfigVar& var, int phase, const BLString& text);
bool ClipNear(ConfigVar& var, int phase, const BLString& text);
bool ClipFar(ConfigVar& var, int phase, const BLString& text);
bool TextureBits(ConfigVar& var, int phase, const BLString& text);
bool Accept(ConfigVar& var, int phase, const BLString& text);
bool TextureDetail(ConfigVar& var, int phase, const BLString& text);
bool TextureMipBias(ConfigVar& var, int phase, const BLString& text);
bool TextureAnisotropic(ConfigVar& var, int phase, const BLString& text);
bool ObjectDetail(ConfigVar& var, int phase, const BLString& text);
bool ObjectShadows(ConfigVar& var, int phase, const BLString& text);
bool WorldShadows(ConfigVar& var, int phase, const BLString& text);
bool SelfShadowing(ConfigVar& var, int phase, const BLString& text);
bool ModelLightDetail(ConfigVar& var, int phase, const BLString& text);
bool Debug(ConfigVar& var, int phase, const BLString& text);
bool Wireframe(ConfigVar& var, int phase, const BLString& text);
bool PerPixelLighting(ConfigVar& var, int phase, const BLString& text);
bool CurvedSurfaces(ConfigVar& var, int phase, const BLString& text);
bool CoronaScale(ConfigVar& var, int phase, const BLString& text);
bool CoronaFade(ConfigVar& var, int phase, const BLString& text);
bool Heightfields(ConfigVar& var, int phase, const BLString& text);
bool Specularity(ConfigVar& var, int phase, const BLString& text);
bool DepthFog(ConfigVar& var, int phase, const BLString& text);
bool GeometryMemory(ConfigVar& var, int phase, const BLString& text);
bool UseVbo(ConfigVar& var, int phase, const BLString& text);

}  // namespace rendersettings
