/*
 * Derives the sun's place, the lamp and sun levels and the shadow strength from the time of day,
 * and brings them into shaders through callbacks. SetTime stores the day fraction and the sun
 * direction and refreshes the levels; the lighting callbacks, registered by the constructor, read
 * them through gLightingManager. They look at a shader's stages to choose what to set: gradient
 * stages get a texture matrix, shadow map stages the shadow setup. The m_User slots carry options
 * and state of a shader, and their meaning differs between callbacks. Write and Read keep the
 * derived values in a fixed order.
 */
#include "gfx/lightingmanager.h"

#include <algorithm>
#include <cmath>

#include "app/profilingrows.h"
#include "app/registrations/renderregistrations.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/textutil.h"
#include "engine/core/vision.h"
#include "gfx/gfxservices.h"
#include "gfx/shadowpass.h"

LightingManager* gLightingManager = nullptr;

namespace lighting {

const float kLampLevels[24] = {1, 1, 1, 1, 1, 1, 0.84f, 0.55f, 0.32f, 0.2f, 0.2f, 0.2f,
                               0.2f, 0.2f, 0.2f, 0.21f, 0.32f, 0.49f, 0.63f, 0.8f, 0.96f, 1, 1, 1};
const float kSunLevels[24] = {0.32f, 0.32f, 0.32f, 0.32f, 0.32f, 0.32f, 0.45f, 0.6f, 0.85f, 1, 1, 1,
                              1, 1, 1, 0.96f, 0.8f, 0.63f, 0.5f, 0.4f, 0.32f, 0.32f, 0.32f, 0.32f};
const float kShadowScales[24] = {0.333f, 0.333f, 0.333f, 0.333f, 0.333f, 0.333f, 0.333f, 0.444f,
                                 0.555f, 0.666f, 0.777f, 0.888f, 1.0f, 0.95f, 0.9f, 0.86f,
                                 0.81f, 0.77f, 0.73f, 0.63f, 0.53f, 0.44f, 0.333f, 0.333f};

}  // namespace lighting

namespace {

constexpr float kPi = 3.14159265f;

// The mask wraps and does not clamp: 300 gives 44, and 256 gives 0.
int NumericLow8(ConfigVar& var) { return BLLeadingInt(var.GetString()) & 0xff; }

bool IsGradient(const VisShaderStage_t& s) { return s.m_iTextureKind == VIS_STAGE_TEXTURE && s.m_iTexGen == VIS_TEXGEN_NORMAL; }
bool IsShadowMap(const VisShaderStage_t& s) { return s.m_iTextureKind == VIS_STAGE_SHADOWMAP; }
bool SecondIsOp8(const Shader_t& s) { return s.m_iStageCount >= 3 && s.m_Stages[1].m_iOpCode == 8; }

void ZeroColumns01(VisShaderStage_t& st) {
  // With both columns zero the first two texture coordinates no longer depend on the normal, so
  // the translation alone picks the texel.
  st.SetColumn(0, 0, 0, 0);
  st.SetColumn(1, 0, 0, 0);
}

// The gradient column of the sun: each eye axis (a row of the inverse eye matrix) against the
// direction towards the sun.
void SunColumn(VisShaderStage_t& st, const float e[16], const VisVector_cl& d) {
  // The stored sun direction points away from the sun. The minus turns it round, so a normal that
  // faces the sun gets a positive coordinate.
  for (int r = 0; r < 3; ++r) st.m_TexMatrix[r * 4] = -(e[r * 4] * d.x + e[r * 4 + 1] * d.y + e[r * 4 + 2] * d.z);
}

VisMatrix3x3_cl MainCameraRotation() {
  VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext();
  VisContextCamera_cl* camera = main != nullptr ? main->GetCamera() : nullptr;
  return camera != nullptr ? camera->GetRotation() : VisMatrix3x3_cl();
}

void GradientStage(VisShaderStage_t& st, const Shader_t& s, const LightingManager& l, bool mainContext) {
  st.m_bInUse = true;
  // A value of exactly 1 selects the highlight look, which replaces the time gradient and returns
  // early.
  if (s.m_User[3] == 1.0f) {
    ZeroColumns01(st);
    const float elapsed = static_cast<float>(Vision::Timer.GetTime()) - GetHighlightClock();
    // A sawtooth that repeats every 2 units of elapsed time: at 2.5 the product is 1250, the
    // remainder 250 and the second coordinate 0.25.
    const int saw = static_cast<int>(elapsed * 500.0f) % 1000;
    st.SetTranslation(1.0f - l.GetDayFraction(), static_cast<float>(saw) * 0.001f);
    if (VTextureObject* t = gfxservice::HighlightTexture()) st.m_pTexture = t;
    return;
  }
  if (mainContext) {
    float e[16];
    lighting::InverseEyeMatrix(MainCameraRotation(), e);
    // User[1] picks the first coordinate: below 0.5 it follows the angle to the sun, below 1 the
    // eye-space z of the normal, and from 1 upwards it is fixed at 1. The second coordinate is the
    // day fraction in all three cases.
    if (s.m_User[1] < 0.5f) {
      for (int i = 0; i < 16; ++i) st.m_TexMatrix[i] = e[i];
      SunColumn(st, e, l.GetSunDirection());
      st.SetColumn(1, 0, 0, 0);
      st.SetTranslation(0.0f, l.GetDayFraction());
    } else if (s.m_User[1] < 1.0f) {
      st.SetColumn(0, 0, 0, 1);
      st.SetColumn(1, 0, 0, 0);
      st.SetTranslation(0.0f, l.GetDayFraction());
    } else {
      ZeroColumns01(st);
      st.SetTranslation(1.0f, l.GetDayFraction());
    }
  } else {
    // Contexts other than the main one get a fixed texel, independent of the camera and the time
    // of day.
    ZeroColumns01(st);
    st.SetTranslation(1.0f, 0.5f);
  }
  if (VTextureObject* t = gfxservice::TimeGradientTexture()) st.m_pTexture = t;
}

void CommonLighting(Shader_t& s, int strength, bool mainContext) {
  LightingManager* l = gLightingManager;
  if (l == nullptr) return;
  // The first matching stage decides this base colour and ends the search, so the order of the
  // stages matters. A fade with User[2] = 0.25 gives 191. The shadow strength enters the colour
  // only when neither constant mode is on; in those modes it goes into the constants as a fraction
  // of 255.
  int c = 255;
  for (int i = 0; i < s.m_iStageCount; ++i) {
    const VisShaderStage_t& st = s.m_Stages[i];
    if (IsGradient(st) && s.m_bFade) {
      c = static_cast<int>((1.0f - s.m_User[2]) * 255.0f);
      break;
    }
    if (st.m_iTextureKind == VIS_STAGE_SHADOWMAP && st.m_iTexGen == VIS_TEXGEN_EYELINEAR) {
      if (!s.m_bCombinerMode && !s.m_bFloatConstMode) c = strength;
      break;
    }
  }
  const uint8_t cb = static_cast<uint8_t>(std::clamp(c, 0, 255));
  const float f = static_cast<float>(strength) / 255.0f;
  if (s.m_bCombinerMode) {
    s.m_CombinerConst[0] = s.m_CombinerConst[1] = s.m_CombinerConst[2] = f;
    s.m_CombinerConst[3] = 0.0f;
    s.m_Color = VColorRef(cb, cb, cb, 255);
  } else if (s.m_bFloatConstMode) {
    s.m_FloatConst[0] = s.m_FloatConst[1] = s.m_FloatConst[2] = f;
    s.m_FloatConst[3] = 0.0f;
    s.m_Color = VColorRef(cb, cb, cb, 255);
  } else {
    s.m_Color = VColorRef(cb, cb, cb, SecondIsOp8(s) ? 0 : 255);
  }
  for (int i = 0; i < s.m_iStageCount; ++i) {
    VisShaderStage_t& st = s.m_Stages[i];
    if (IsShadowMap(st)) {
      SetupShadowStage(&s, i);
      // User[0] marks that the offset is set. While the mark stands, a later change of r_ds_size
      // does not move the offset. A size of 1024 gives about 0.499, and the lower limit of 1
      // prevents a division by zero.
      if (s.m_User[0] < 0.5f) {
        const float shift = 0.5f - 1.0f / static_cast<float>(std::max(cvar::r_ds_size().GetInt(), 1));
        st.SetTranslation(shift, shift);
        s.m_User[0] = 1.0f;
      }
    } else if (IsGradient(st)) {
      GradientStage(st, s, *l, mainContext);
    }
  }
  s.m_bChanged = true;
}

bool MainIsCurrent() { return VisRenderContext_cl::GetCurrentContext() == VisRenderContext_cl::GetMainRenderContext(); }

bool LightingFinite(float v) { return std::isfinite(v); }
bool LightingFinite(const VisVector_cl& v) { return LightingFinite(v.x) && LightingFinite(v.y) && LightingFinite(v.z); }

}  // namespace

namespace lighting {

void InverseEyeMatrix(const VisMatrix3x3_cl& rot, float out[16]) {
  // Eye axes: x to the right (minus the camera's left), y up, z backwards (minus forward).
  const VisVector_cl rows[3] = {-rot.GetColumn(1), rot.GetColumn(2), -rot.GetColumn(0)};
  // Only the nine rotation entries and the last element are filled afterwards, so the matrix
  // carries no translation.
  for (int i = 0; i < 16; ++i) out[i] = 0.0f;
  for (int r = 0; r < 3; ++r) {
    out[r * 4 + 0] = rows[r].x;
    out[r * 4 + 1] = rows[r].y;
    out[r * 4 + 2] = rows[r].z;
  }
  out[15] = 1.0f;
}

// Takes the variable's low byte, dims it around sunrise and sunset, then scales it by the hour for
// shaders with at least three stages whose second one uses operation 8. Without a lighting manager
// both later steps are skipped.
int Strength(const Shader_t& s, bool terrain) {
  int strength = NumericLow8(terrain ? cvar::z4_shadow_terrain() : cvar::z4_shadow_object());
  if (gLightingManager != nullptr) strength = gLightingManager->FadeShadow(strength);
  if (SecondIsOp8(s) && gLightingManager != nullptr)
    strength = static_cast<int>(static_cast<float>(strength) * gLightingManager->GetShadowScale() *
                                cvar::z4_atishadowscale().GetFloat());
  return strength;
}

void ModelLightUpdate(Shader_t* s, float) { CommonLighting(*s, Strength(*s, false), MainIsCurrent()); }

void ModelLightUpdatePerScene(Shader_t* s, VisRenderContext_cl* context) {
  static const int kRow = RegisterProfilingRow("ModelLightUpdatePerScene");
  (void)kRow;
  CommonLighting(*s, Strength(*s, false), context == VisRenderContext_cl::GetMainRenderContext());
}

void TerrainLightUpdate(Shader_t* s, float) {
  // Forces the sun-facing case of GradientStage for terrain, whatever the slot held before.
  s->m_User[1] = 0.0f;
  CommonLighting(*s, Strength(*s, true), MainIsCurrent());
}

// Here User[2] is the game time at which the fade began and User[3] its length, with 0 counting as
// 1. In CommonLighting User[2] is a fade level, and a User[3] of 1 means highlighting.
void ModelFadeLightUpdate(Shader_t* s, float) {
  LightingManager* l = gLightingManager;
  if (l == nullptr) return;
  const int strength = Strength(*s, false);
  int c = 255, alpha = 255;
  for (int i = 0; i < s->m_iStageCount; ++i) {
    const VisShaderStage_t& st = s->m_Stages[i];
    if (IsGradient(st) && s->m_bFade) {
      const float duration = s->m_User[3] != 0.0f ? s->m_User[3] : 1.0f;
      // Begun at 10 with a length of 2, a game time of 10.5 leaves 0.75 and an alpha of 191. Past
      // the end alpha stays at 0; a start still ahead gives more than 255 and is capped after the
      // loop.
      alpha = std::max(0, static_cast<int>((1.0f - (gfxservice::GameTime() - s->m_User[2]) / duration) * 255.0f));
      break;
    }
    if (st.m_iTextureKind == VIS_STAGE_SHADOWMAP && st.m_iTexGen == VIS_TEXGEN_EYELINEAR && !s->m_bCombinerMode) {
      c = strength;
      break;
    }
  }
  alpha = std::min(alpha, 255);
  const uint8_t cb = static_cast<uint8_t>(std::clamp(c, 0, 255));
  if (s->m_bCombinerMode) {
    s->m_CombinerConst[0] = s->m_CombinerConst[1] = s->m_CombinerConst[2] = static_cast<float>(strength) / 255.0f;
    s->m_CombinerConst[3] = 0.0f;
    s->m_Color = VColorRef(cb, cb, cb, static_cast<uint8_t>(alpha));
  } else if (s->m_bFloatConstMode) {
    // In this mode the constants carry the whole result, so alpha goes into the fourth one and
    // m_Color is left alone.
    s->m_FloatConst[0] = s->m_FloatConst[1] = s->m_FloatConst[2] = static_cast<float>(c) / 255.0f;
    s->m_FloatConst[3] = static_cast<float>(alpha) / 255.0f;
  } else {
    s->m_Color = VColorRef(cb, cb, cb, static_cast<uint8_t>(alpha));
  }
  float e[16];
  InverseEyeMatrix(MainCameraRotation(), e);
  for (int i = 0; i < s->m_iStageCount; ++i) {
    VisShaderStage_t& st = s->m_Stages[i];
    if (IsShadowMap(st)) {
      SetupShadowStage(s, i);
      st.SetTranslation(cvar::ds_shiftx().GetFloat(), cvar::ds_shifty().GetFloat());
    } else if (IsGradient(st)) {
      st.m_bInUse = true;
      if (VTextureObject* t = gfxservice::TimeGradientTexture()) st.m_pTexture = t;
      for (int k = 0; k < 16; ++k) st.m_TexMatrix[k] = e[k];
      if (s->m_User[1] < 0.5f) SunColumn(st, e, l->GetSunDirection());
      else st.SetColumn(0, 0, 0, 1);
      st.SetColumn(1, 0, 0, 0);
      // Handing element 12 back keeps the first translation as it is and changes only the second.
      st.SetTranslation(st.m_TexMatrix[12], l->GetDayFraction());
    }
  }
  s->m_bChanged = true;
}

void ModelHighlightUpdate(Shader_t* s, float) {
  LightingManager* l = gLightingManager;
  if (l == nullptr) return;
  // Makes one full turn per second of game time, in steps of a tenth of a degree; the remainder
  // keeps the angle below 360 degrees.
  const int k = static_cast<int>(gfxservice::GameTime() * 3600.0f) % 3600;
  const float b = std::sin(static_cast<float>(k) * 0.1f * kPi / 180.0f);
  const float d = static_cast<float>(l->GetLampLevel()) / 255.0f;
  // Swings between 0.05 and the lamp level. With d = 1, a sine of 0 gives 0.525, which becomes 133
  // of 255.
  float value = (b * 0.5f + 0.5f) * (d - 0.05f) + 0.05f;
  // A stage with operation 7 ends the pulsing: the value is then a steady half of the lamp level.
  for (int i = 0; i < s->m_iStageCount; ++i)
    if (s->m_Stages[i].m_iOpCode == 7) value = d * 0.5f;
  const int v = static_cast<int>(value * 255.0f);
  const uint8_t vb = static_cast<uint8_t>(std::clamp(v, 0, 255));
  if (s->m_bFloatConstMode && !s->m_bCombinerMode) {
    s->m_FloatConst[0] = s->m_FloatConst[1] = s->m_FloatConst[2] = static_cast<float>(v) / 255.0f;
    s->m_FloatConst[3] = s->m_fFloatConst5;
  } else {
    s->m_Color.r = s->m_Color.g = s->m_Color.b = vb;
  }
  float e[16];
  InverseEyeMatrix(MainCameraRotation(), e);
  for (int i = 0; i < s->m_iStageCount; ++i) {
    VisShaderStage_t& st = s->m_Stages[i];
    if (!IsGradient(st)) continue;
    st.m_bInUse = true;
    if (VTextureObject* t = gfxservice::TimeGradientTexture()) st.m_pTexture = t;
    for (int c = 0; c < 16; ++c) st.m_TexMatrix[c] = e[c];
    if (s->m_User[1] < 0.5f) SunColumn(st, e, l->GetSunDirection());
    else st.SetColumn(0, 0, 0, 1);
    st.SetColumn(1, 0, 0, 0);
    st.SetTranslation(st.m_TexMatrix[12], l->GetDayFraction());
  }
  s->m_bChanged = true;
}

void WaitingPointLightUpdate(Shader_t* s, float) {
  const float t = static_cast<float>(Vision::Timer.GetTime());
  // The sine is moved from -1..1 to 0..1 before scaling, so the product fits a byte; time 0 gives
  // 127.
  s->m_Color.a = static_cast<uint8_t>((std::sin(10.0f * t) + 1.0f) * 0.5f * 255.0f);
  s->m_bChanged = true;
}

void DepthTestUpdate(Shader_t* s, VisRenderContext_cl* context) {
  if (context == nullptr || context->GetUserData() == nullptr || s->m_iStageCount < 1) return;
  SetupShadowStage(s, 0);
  // As in CommonLighting, User[0] makes this offset a one-time step.
  if (s->m_User[0] < 0.5f) {
    s->m_Stages[0].SetTranslation(0.4995f, 0.4995f);
    s->m_User[0] = 1.0f;
  }
  s->m_bChanged = true;
}

}  // namespace lighting

LightingManager::LightingManager() {
  // Set before the registrations, so a callback finds the manager from its first call.
  gLightingManager = this;
  Vision::Shaders.RegisterShaderCallbackPerFrame("ModelLightUpdate", &lighting::ModelLightUpdate);
  Vision::Shaders.RegisterShaderCallbackPerFrame("ModelFadeLightUpdate", &lighting::ModelFadeLightUpdate);
  Vision::Shaders.RegisterShaderCallbackPerFrame("ModelHighlightUpdate", &lighting::ModelHighlightUpdate);
  Vision::Shaders.RegisterShaderCallbackPerFrame("TerrainLightUpdate", &lighting::TerrainLightUpdate);
  Vision::Shaders.RegisterShaderCallbackPerFrame("WaitingPointLightUpdate", &lighting::WaitingPointLightUpdate);
  Vision::Shaders.RegisterShaderCallbackPerRenderScene("DepthTestUpdate", &lighting::DepthTestUpdate);
  Vision::Shaders.RegisterShaderCallbackPerRenderScene("ModelLightUpdatePerScene", &lighting::ModelLightUpdatePerScene);
  // Gives the levels their values before the first SetTime, from the initial day fraction.
  UpdateLightLevels();
}

LightingManager::~LightingManager() {
  ReleaseShadowResources(*this);
  if (gLightingManager == this) gLightingManager = nullptr;
}

void LightingManager::SetTime(const VSceneClock& clock) {
  mClock = clock;
  // Only hours and minutes count: 6:30 gives 23400 / 86400, about 0.2708.
  const float f = static_cast<float>(clock.hours * 3600 + clock.minutes * 60) * (1.0f / 86400.0f);
  mDayFraction = f;
  const float r = cvar::z4_sunrise().GetFloat() / 24.0f, s = cvar::z4_sunset().GetFloat() / 24.0f;
  // t runs from 0 to 1 between sunrise and sunset and from 1 to 2 through the night, so each fills
  // half the circle whatever its length. With sunrise at 6 and sunset at 18, noon gives 0.5.
  // Midnight belongs to the night that began at sunset, so its fraction 0 is raised to 1, which
  // gives 1.5 and puts the sine at its lowest.
  float t;
  if (r <= f && f <= s) {
    t = s != r ? (f - r) / (s - r) : 0.0f;
  } else {
    const float fp = f < r ? f + 1.0f : f;
    const float night = r + 1.0f - s;
    t = (night != 0.0f ? (fp - s) / night : 0.0f) + 1.0f;
  }
  const float a = t * kPi;
  mSunPosition = VisVector_cl(-std::cos(a) * cvar::z4_sunx().GetFloat(), std::sin(a) * cvar::z4_suny().GetFloat(),
                              std::sin(a) * cvar::z4_sunz().GetFloat() + static_cast<float>(cvar::z4_sunheight().GetInt()));
  const float len = mSunPosition.GetLength();
  // A sun at the origin has no direction; the length check avoids dividing by zero.
  mSunDirection = len > 0.0f ? -mSunPosition / len : VisVector_cl();
  // Reads mDayFraction, so it has to come after the assignment above.
  UpdateLightLevels();
}

void LightingManager::UpdateLightLevels() {
  const float h = mDayFraction * 24.0f + 0.00833f;
  int i = static_cast<int>(h);
  // A day fraction of 1, which Read accepts, gives hour 24 and is treated as hour 0.
  if (i > 23 || i < 0) i = 0;
  const int j = i == 23 ? 0 : i + 1;
  const float w = h - std::floor(h);
  const float factor = cvar::z4_lightfactor().GetFloat();
  // At 19:30 with a factor of 1, the lamp blends 0.8 and 0.96 with a weight of about 0.508 to
  // 0.881, which is stored as 224.
  const float lamp = (lighting::kLampLevels[i] * (1.0f - w) + lighting::kLampLevels[j] * w) * factor * 255.0f;
  const float sun = (lighting::kSunLevels[i] * (1.0f - w) + lighting::kSunLevels[j] * w) * factor * 255.0f;
  mLampLevel = static_cast<int>(std::min(255.0f, lamp));
  mSunLevel = static_cast<int>(std::min(255.0f, sun));
  // The light factor does not apply here; the scale depends on the hour alone.
  mShadowScale = std::clamp(lighting::kShadowScales[i] * (1.0f - w) + lighting::kShadowScales[j] * w, 0.0f, 1.0f);
}

// Lowers s smoothly to 0 at sunrise and at sunset and raises it again over the same duration;
// outside these windows s is unchanged. With sunset at 18 and a duration of 1, a strength of 100
// at 17:15 gives P(0.75) = 0.84375 and so 84. A duration of 0 leaves s whole, because ratio then
// answers 0 and P(1) is 1.
int LightingManager::FadeShadow(int s) const {
  if (!cvar::z4_shadow_fading().GetBool()) return s;
  const float R = cvar::z4_sunrise().GetFloat(), Rd = cvar::z4_sunrise_duration().GetFloat();
  const float S = cvar::z4_sunset().GetFloat(), Sd = cvar::z4_sunset_duration().GetFloat();
  const float a0 = (R - Rd) / 24.0f, a1 = R / 24.0f, a2 = (R + Rd) / 24.0f;
  const float b0 = (S - Sd) / 24.0f, b1 = S / 24.0f, b2 = (S + Sd) / 24.0f;
  const float f = mDayFraction;
  auto P = [](float x) { return x * x * (3.0f - 2.0f * x); };
  auto ratio = [](float x, float lo, float hi) { return hi != lo ? (x - lo) / (hi - lo) : 0.0f; };
  float v = static_cast<float>(s);
  if (a0 <= f && f <= a1) v = s * P(1.0f - ratio(f, a0, a1));
  else if (a1 <= f && f <= a2) v = s * P(ratio(f, a1, a2));
  else if (b0 <= f && f <= b1) v = s * P(1.0f - ratio(f, b0, b1));
  else if (b1 <= f && f <= b2) v = s * P(ratio(f, b1, b2));
  return static_cast<int>(v);
}

void LightingManager::Write(Archive& ar) const {
  // Read takes the values in this same order, so both have to change together. The clock and the
  // shadow scale are not written; the next SetTime sets them again.
  ar.Write(mSunDirection);
  ar.Write(mSunPosition);
  ar.Write(mShadowEye);
  ar.Write(mShadowTarget);
  ar.Write(mShadowFov);
  ar.Write(mShadowRotation);
  ar.Write(mDayFraction);
  ar.Write(mLampLevel);
  ar.Write(mSunLevel);
}

bool LightingManager::Read(Archive& ar) {
  // Everything is read into locals and checked before a member changes, so a damaged block cannot
  // leave the light half updated. The chained tests stop reading at the first failure.
  VisVector_cl direction, position, eye, target;
  float fov = 0, day = 0;
  VisMatrix3x3_cl rotation;
  int lamp = 0, sun = 0;
  bool ok = ar.Read(direction) > 0 && ar.Read(position) > 0 && ar.Read(eye) > 0 && ar.Read(target) > 0;
  ok = ok && ar.Read(fov) > 0 && ar.Read(rotation) > 0 && ar.Read(day) > 0 && ar.Read(lamp) > 0 && ar.Read(sun) > 0;
  bool finite = LightingFinite(direction) && LightingFinite(position) && LightingFinite(eye) &&
                LightingFinite(target) && LightingFinite(fov);
  for (float v : rotation.m) finite = finite && LightingFinite(v);
  // The day range is tested in negated form, so a NaN, which fails both comparisons, is rejected
  // as well.
  if (!ok || !finite || !(day >= 0.0f && day <= 1.0f) || lamp < 0 || lamp > 255 || sun < 0 || sun > 255) {
    LogPrintf("?LightingManager::Read(): damaged lighting block; the light stays as it was");
    return false;
  }
  mSunDirection = direction;
  mSunPosition = position;
  mShadowEye = eye;
  mShadowTarget = target;
  mShadowFov = fov;
  mShadowRotation = rotation;
  mDayFraction = day;
  mLampLevel = lamp;
  mSunLevel = sun;
  return true;
}
