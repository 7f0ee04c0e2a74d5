/*
 * Carries the render settings from the console variables to the engine's renderer.
 * InstallRenderSettingHandlers ties each variable to a handler, which is called with kBefore to
 * judge the proposed text, where false refuses it, and with kAfter to pass the stored value on.
 * Most handlers send nothing until the wrapper is live, so a value set before that stays in its
 * variable. Settings that the engine takes as a group share one Apply function, which reads the
 * whole group from the variables.
 */
#include "app/rendersettings.h"

#include <cstring>

#include "app/registrations/engineregistrations.h"
#include "app/registrations/rangehandlers.h"
#include "app/vulpinewrapper.h"
#include "app/vworld.h"
#include "baselib/console/console.h"
#include "engine/core/vision.h"

namespace rendersettings {

namespace {

// Can be null, so each use below stands behind IsStarted, IsLive or a null test of its own.
VulpineWrapper* Wrapper() { return VulpineWrapper::GetExisting(); }

bool IsStarted() { return Wrapper() != nullptr && Wrapper()->IsStarted(); }
bool IsLive() { return Wrapper() != nullptr && Wrapper()->IsLive(); }

// False both when there is no world and when the world has no map.
bool IsMapLoaded() {
  VWorld* world = VWorld::GetInstance();
  return world != nullptr && world->IsMapLoaded();
}

// The engine takes the five values in one call, so a change to one variable sends the other four
// again as they stand. It reads the variables and not the proposed text, so it belongs in the
// kAfter phase.
void ApplyCurvedSurfaces() {
  Vision::Renderer.SetCurvedSurfaces(cvar::r_cs_enabled().GetBool(), cvar::r_cs_detail().GetInt(),
                                     cvar::r_cs_lightingdetail().GetInt(), cvar::r_cs_morphing().GetBool(),
                                     cvar::r_cs_collisionaccuracy().GetInt());
}

// The first argument is fixed at true, where ApplyCurvedSurfaces passes r_cs_enabled; no variable
// here controls it.
void ApplyHeightfields() {
  Vision::Renderer.SetHeightfields(true, cvar::r_hf_uselod().GetBool(), cvar::r_hf_detail().GetInt(),
                                   cvar::r_hf_collisionaccuracy().GetInt());
}

void ApplySpecularity() {
  Vision::Renderer.SetSpecularity(cvar::r_light_specular().GetBool(), cvar::r_light_specdetail().GetInt(), 0);
}

void ApplyShadows() { Vision::Renderer.SetShadows(cvar::r_obj_shadows().GetBool(), cvar::r_world_shadows().GetBool()); }

void ApplyPerPixelLighting() {
  Vision::Renderer.SetPerPixelLighting(cvar::r_modellight_perpixel().GetBool(), cvar::r_worldlight_perpixel().GetBool());
}

// Silent until the wrapper has started or has set its screen mode. The second null test is needed
// because IsStarted is false both for a missing wrapper and for one that has not started.
void RestartHint() {
  if (IsStarted() || (Wrapper() != nullptr && Wrapper()->IsScreenModeSet()))
    LogPrintf("App must be restarted to make the change take effect");
}

}  // namespace

// Gives 1, 2 and 4 for the locations 0, 1 and 2, one bit each. Any other value also gives 4, but
// the range check of r_geomem_loc refuses those beforehand.
int GeometryMemoryKind(int location) { return location == 0 ? 1 : location == 1 ? 2 : 4; }

// Joins the two tag texts with a semicolon: "a" and "b" become "a;b". The semicolon is added even
// if one side is empty. The work is done on a local copy, so the caller's renderer tags stay as
// they were.
void ApplyShaderExclusion(const BLString& rendererTags, const char* exclusion) {
  BLString tags = rendererTags;
  tags += ";";
  tags += exclusion;
  Vision::Shaders.SetShaderExclusionTagString(tags.Text());
}

bool ClearScreen(ConfigVar& var, int phase, const BLString&) {
  // A started wrapper is enough here, while most handlers wait for a live one.
  if (phase == ConfigVar::kBefore || !IsStarted()) return true;
  const Colour& c = Wrapper()->GetClearColor();
  // Only red, green and blue come from the wrapper's clear colour; the fourth component is fixed
  // at 255.
  const VColorRef colour(c.GetRed(), c.GetGreen(), c.GetBlue(), 255);
  const bool on = var.GetBool();
  Vision::Renderer.SetScreenBlanking(on, on, colour);
  return true;
}

bool FullScreen(ConfigVar&, int phase, const BLString&) {
  // Changes the screen mode at once, whereas the resolution and depth settings only print a hint
  // through VideoModeHint.
  if (phase == ConfigVar::kAfter && IsLive()) Wrapper()->ChangeScreenMode();
  return true;
}

// Shared by r_xres, r_yres, r_colorbits, r_depthbits and r_stencil, so the message takes its name
// from the variable passed in.
bool VideoModeHint(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter && IsLive()) ConPrintf("%s: Use 'restartvideo' to make the change take effect.\n", var.GetName());
  return true;
}

bool Fov(ConfigVar& var, int phase, const BLString& text) {
  // The pattern of the settings with a range: the check phase judges the proposed text and its
  // answer is returned directly. The variable is read only afterwards, because during the check
  // the new value exists only in text.
  if (phase == ConfigVar::kBefore) return range::r_fov(var, phase, text);
  if (IsLive()) Vision::Renderer.SetPerspective(var.GetInt());
  return true;
}

bool HardwareOcclusion(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter && IsLive()) Vision::Renderer.SetUseHardwareOcclusion(var.GetBool());
  return true;
}

bool ShaderExclusion(ConfigVar& var, int phase, const BLString&) {
  // The renderer's own tags are sent again with each change, so the user's exclusions are added to
  // them and do not replace them.
  if (phase == ConfigVar::kAfter && IsLive()) ApplyShaderExclusion(Wrapper()->GetRendererString(), var.GetString());
  return true;
}

bool ClipNear(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter && IsLive()) Vision::Renderer.SetNearPlane(var.GetFloat());
  return true;
}

bool ClipFar(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter && IsLive()) Vision::Renderer.SetFarPlane(var.GetFloat());
  return true;
}

bool TextureBits(ConfigVar& var, int phase, const BLString& text) {
  if (phase == ConfigVar::kBefore) return range::r_tex_bits(var, phase, text);
  if (IsLive()) {
    ConPrintf("!TODO: unload/reload world\n");
    Vision::Renderer.SetInternalTextureColorBits(var.GetInt());
  }
  return true;
}

// Takes any value and sends nothing to the renderer; used for r_tex_filter and r_light_volumetric.
bool Accept(ConfigVar&, int, const BLString&) { return true; }

bool TextureDetail(ConfigVar& var, int phase, const BLString& text) {
  if (phase == ConfigVar::kBefore) return range::r_tex_detail(var, phase, text);
  if (IsLive()) {
    ConPrintf("!TODO: unload/reload world\n");
    Vision::Renderer.SetTextureDetail(var.GetInt());
  }
  return true;
}

bool TextureMipBias(ConfigVar& var, int phase, const BLString& text) {
  if (phase == ConfigVar::kBefore) return range::r_tex_mipbias(var, phase, text);
  if (IsLive()) Vision::Renderer.SetTextureLODBias(var.GetFloat());
  return true;
}

bool TextureAnisotropic(ConfigVar& var, int phase, const BLString& text) {
  if (phase == ConfigVar::kBefore) return range::r_tex_anisotropic(var, phase, text);
  if (IsLive()) Vision::Renderer.SetMaxAnisotropy(var.GetFloat());
  return true;
}

bool ObjectDetail(ConfigVar& var, int phase, const BLString& text) {
  if (phase == ConfigVar::kBefore) return range::r_obj_detail(var, phase, text);
  if (IsLive()) Vision::Renderer.SetObjectLevelOfDetail(var.GetInt());
  return true;
}

bool ObjectShadows(ConfigVar&, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter && IsLive()) {
    // Sends both shadow switches, since the engine takes them together. The note about reloading
    // is printed for object shadows only; WorldShadows makes the same call without it.
    ApplyShadows();
    ConPrintf("!r_obj_shadows: map must be reloaded\n");
  }
  return true;
}

bool WorldShadows(ConfigVar&, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter && IsLive()) ApplyShadows();
  return true;
}

bool SelfShadowing(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter && IsLive()) Vision::Renderer.SetAllowModelSelfShadowing(var.GetBool());
  return true;
}

bool ModelLightDetail(ConfigVar& var, int phase, const BLString& text) {
  if (phase == ConfigVar::kBefore) return range::r_modellight_detail(var, phase, text);
  if (IsLive()) Vision::Renderer.SetModelLightingDetail(var.GetInt());
  return true;
}

bool Debug(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter && IsLive()) {
    // One variable drives two renderer switches, so r_debug turns both on or both off.
    Vision::Renderer.SetVisibility(var.GetBool());
    Vision::Renderer.SetShowShadowSilhouettes(var.GetBool());
  }
  return true;
}

bool Wireframe(ConfigVar& var, int phase, const BLString&) {
  // Goes to the renderer whatever state the wrapper is in; there is no IsLive test as in the
  // handlers around it.
  if (phase == ConfigVar::kAfter) Vision::Renderer.SetHardwareLineMode(var.GetBool());
  return true;
}

// Serves both the world and the model variable. Either change sends the pair, and the message
// names the one that was changed.
bool PerPixelLighting(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter && IsLive()) {
    ApplyPerPixelLighting();
    ConPrintf("!%s: map must be reloaded\n", var.GetName());
  }
  return true;
}

bool CurvedSurfaces(ConfigVar& var, int phase, const BLString& text) {
  if (phase == ConfigVar::kBefore) {
    // The address tells which variable is being changed, which relies on each accessor returning
    // the same object on every call. r_cs_enabled and r_cs_morphing match none of the tests and
    // are accepted with any text. A new ranged variable of this group needs its own test here, or
    // its values go unchecked.
    if (&var == &cvar::r_cs_detail()) return range::r_cs_detail(var, phase, text);
    if (&var == &cvar::r_cs_lightingdetail()) return range::r_cs_lightingdetail(var, phase, text);
    if (&var == &cvar::r_cs_collisionaccuracy()) return range::r_cs_collisionaccuracy(var, phase, text);
    return true;
  }
  if (IsLive()) ApplyCurvedSurfaces();
  return true;
}

bool CoronaScale(ConfigVar& var, int phase, const BLString&) {
  // Needs a loaded map besides a live wrapper; without one the new value stays in the variable and
  // is not sent.
  if (phase == ConfigVar::kAfter && IsLive() && IsMapLoaded()) Vision::Renderer.EnableCoronaDistanceScale(var.GetBool());
  return true;
}

bool CoronaFade(ConfigVar&, int phase, const BLString&) {
  // Shared by the fade switch and its two distances, which go to the engine in one call. The
  // distances are passed on as set, with no check phase of their own.
  if (phase == ConfigVar::kAfter && IsLive() && IsMapLoaded())
    Vision::Renderer.SetCoronaFadeOutDistance(cvar::r_cr_distfade().GetBool(), cvar::r_cr_distfadestart().GetFloat(),
                                              cvar::r_cr_distfadeend().GetFloat());
  return true;
}

bool Heightfields(ConfigVar& var, int phase, const BLString& text) {
  if (phase == ConfigVar::kBefore) {
    // The same choice by address as in CurvedSurfaces; r_hf_uselod has no range and is accepted.
    if (&var == &cvar::r_hf_detail()) return range::r_hf_detail(var, phase, text);
    if (&var == &cvar::r_hf_collisionaccuracy()) return range::r_hf_collisionaccuracy(var, phase, text);
    return true;
  }
  if (IsLive()) ApplyHeightfields();
  return true;
}

bool Specularity(ConfigVar& var, int phase, const BLString& text) {
  if (phase == ConfigVar::kBefore) {
    // Only the detail has a range; r_light_specular falls through and is accepted.
    if (&var == &cvar::r_light_specdetail()) return range::r_light_specdetail(var, phase, text);
    return true;
  }
  if (IsLive()) ApplySpecularity();
  return true;
}

bool DepthFog(ConfigVar& var, int phase, const BLString& text) {
  if (phase == ConfigVar::kBefore) {
    // All seven variables installed with this handler have a range, so the return after these
    // tests is reached only by a variable added later without one.
    if (&var == &cvar::r_df_type()) return range::r_df_type(var, phase, text);
    if (&var == &cvar::r_df_start()) return range::r_df_start(var, phase, text);
    if (&var == &cvar::r_df_end()) return range::r_df_end(var, phase, text);
    if (&var == &cvar::r_df_exp()) return range::r_df_exp(var, phase, text);
    if (&var == &cvar::r_df_red()) return range::r_df_red(var, phase, text);
    if (&var == &cvar::r_df_green()) return range::r_df_green(var, phase, text);
    if (&var == &cvar::r_df_blue()) return range::r_df_blue(var, phase, text);
    return true;
  }
  // ApplyDepthFog has its own conditions.
  if (Wrapper() != nullptr) Wrapper()->ApplyDepthFog();
  return true;
}

bool GeometryMemory(ConfigVar& var, int phase, const BLString& text) {
  if (phase == ConfigVar::kBefore) {
    if (&var == &cvar::r_geomem_loc()) return range::r_geomem_loc(var, phase, text);
    if (&var == &cvar::r_geomem_size()) return range::r_geomem_size(var, phase, text);
    return true;
  }
  // Converts the size to bytes: 32 in r_geomem_size becomes 32 * 1048576 = 33554432. Location and
  // size go together, so changing either sends both, and the call is made whatever state the
  // wrapper is in.
  Vision::Renderer.SetFastGeomMemory(true, GeometryMemoryKind(cvar::r_geomem_loc().GetInt()),
                                     cvar::r_geomem_size().GetInt() * 1048576);
  // Comes after the engine call and prints only if the wrapper is already up, when the change
  // needs a restart to show.
  RestartHint();
  return true;
}

bool UseVbo(ConfigVar&, int phase, const BLString&) {
  // Nothing is sent to the renderer; the stored value and the hint are all that a change brings
  // about.
  if (phase == ConfigVar::kAfter) RestartHint();
  return true;
}

}  // namespace rendersettings

// Pairs each variable with its handler in one table. A handler shared by a group appears once for
// each variable, and the variable passed to it at the call tells the entries apart. A variable
// added to a group with ranges needs a row here and, if it has limits, a test in the group's check
// phase.
void InstallRenderSettingHandlers() {
  using namespace rendersettings;
  struct Entry {
    // A reference, so that the handler is set on the variable itself and not on a copy.
    ConfigVar& var;
    ConfigVar::ChangeHandler handler;
  };
  const Entry entries[] = {
      {cvar::r_clearscreen(), ClearScreen},
      {cvar::r_fullscreen(), FullScreen},
      {cvar::r_xres(), VideoModeHint},
      {cvar::r_yres(), VideoModeHint},
      {cvar::r_colorbits(), VideoModeHint},
      {cvar::r_depthbits(), VideoModeHint},
      {cvar::r_stencil(), VideoModeHint},
      {cvar::r_fov(), Fov},
      {cvar::r_hwocclusion(), HardwareOcclusion},
      {cvar::r_shader_exclusion(), ShaderExclusion},
      {cvar::r_clipnear(), ClipNear},
      {cvar::r_clipfar(), ClipFar},
      {cvar::r_tex_bits(), TextureBits},
      {cvar::r_tex_filter(), Accept},
      {cvar::r_tex_detail(), TextureDetail},
      {cvar::r_tex_mipbias(), TextureMipBias},
      {cvar::r_tex_anisotropic(), TextureAnisotropic},
      {cvar::r_obj_detail(), ObjectDetail},
      {cvar::r_obj_shadows(), ObjectShadows},
      {cvar::r_world_shadows(), WorldShadows},
      {cvar::r_obj_selfshadowing(), SelfShadowing},
      {cvar::r_modellight_detail(), ModelLightDetail},
      {cvar::r_debug(), Debug},
      {cvar::r_wireframe(), Wireframe},
      {cvar::r_worldlight_perpixel(), PerPixelLighting},
      {cvar::r_modellight_perpixel(), PerPixelLighting},
      {cvar::r_cs_enabled(), CurvedSurfaces},
      {cvar::r_cs_morphing(), CurvedSurfaces},
      {cvar::r_cs_detail(), CurvedSurfaces},
      {cvar::r_cs_lightingdetail(), CurvedSurfaces},
      {cvar::r_cs_collisionaccuracy(), CurvedSurfaces},
      {cvar::r_cr_distscale(), CoronaScale},
      {cvar::r_cr_distfade(), CoronaFade},
      {cvar::r_cr_distfadestart(), CoronaFade},
      {cvar::r_cr_distfadeend(), CoronaFade},
      {cvar::r_hf_uselod(), Heightfields},
      {cvar::r_hf_detail(), Heightfields},
      {cvar::r_hf_collisionaccuracy(), Heightfields},
      {cvar::r_light_volumetric(), Accept},
      {cvar::r_light_specular(), Specularity},
      {cvar::r_light_specdetail(), Specularity},
      {cvar::r_df_type(), DepthFog},
      {cvar::r_df_start(), DepthFog},
      {cvar::r_df_end(), DepthFog},
      {cvar::r_df_exp(), DepthFog},
      {cvar::r_df_red(), DepthFog},
      {cvar::r_df_green(), DepthFog},
      {cvar::r_df_blue(), DepthFog},
      {cvar::r_geomem_loc(), GeometryMemory},
      {cvar::r_geomem_size(), GeometryMemory},
      {cvar::r_usevbo(), UseVbo},
  };
  for (const Entry& e : entries) e.var.SetChangeHandler(e.handler);
}
