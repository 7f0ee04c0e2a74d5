/*
 * Supplies shader callbacks that vary repeated copies, sway trees and fade grass by distance.
 * Register binds them by name and stops at the first one that fails. The copy counter and the
 * breeze states are shared by all shaders and last until ResetState clears them.
 */
#include "gfx/shadercallbacks.h"

#include <cmath>
#include <vector>

#include "engine/core/vision.h"
#include "gfx/renderrandom.h"

namespace {

int gCopyCounter = 0;

struct BreezeState {
  const Shader_t* shader;
  bool initialised;
  ShaderCallbacks::Oscillator oscillators[8];
};

std::vector<BreezeState>& BreezeStates() {
  static std::vector<BreezeState> states;
  return states;
}
size_t gLastBreeze = 0;

RenderRandom& BreezeRandom() {
  static RenderRandom random(7);
  return random;
}

float R01(RenderRandom& r) { return static_cast<float>(r.Next()) / 32767.0f; }

}  // namespace

bool ShaderCallbacks::Register() {
  return Vision::Shaders.RegisterShaderCallbackPerPrimitive("CopseCallback", &CopseCallback) &&
         Vision::Shaders.RegisterShaderCallbackPerFrame("BreezeForTrees", &BreezeForTrees) &&
         Vision::Shaders.RegisterShaderCallbackPerFrame("GrassLayerDistFade", &GrassLayerDistFade);
}

int ShaderCallbacks::CopseCallback(int, int, Shader_t* s) {
  const int n = static_cast<int>(std::floor(s->m_fCopyCount + 0.5f));
  // For a count of 2.6, n is 3: three calls ask for another draw, and the fourth resets the
  // counter and ends. The counter is shared, so one primitive must finish before the next starts.
  if (gCopyCounter >= n) {
    gCopyCounter = 0;
    return VIS_PRIMITIVE_DONE;
  }
  ++gCopyCounter;
  // Copy k gets the same values in every frame.
  RenderRandom random(static_cast<uint32_t>(gCopyCounter));
  for (float& v : s->m_CopyScale) v = 1.0f + R01(random);
  for (int i = 0; i < 3; ++i) s->m_CopyRandom[i] = R01(random);
  s->m_CopyRandom[3] = R01(random);
  s->m_CopyRandom[4] = R01(random);
  s->m_bChanged = true;
  return VIS_PRIMITIVE_DRAW_AGAIN;
}

void ShaderCallbacks::Oscillator::Init() {
  *this = Oscillator();
  countdown = minInterval + R01(BreezeRandom()) * (maxInterval - minInterval);
  active = true;
}

void ShaderCallbacks::Oscillator::Advance(float dt) {
  if (!active) return;
  // A long frame counts as 0.2 at most, which bounds the step.
  if (dt > 0.2f) dt = 0.2f;
  countdown -= dt;
  if (countdown <= 0.0f) {
    countdown = minInterval + R01(BreezeRandom()) * (maxInterval - minInterval);
    target += (R01(BreezeRandom()) - 0.5f) * amplitude;
  }
  // For a fixed target the power makes the result independent of how dt is split: smoothing 0.75
  // and dt 0.5 give 1 - 0.25^0.5 = 0.5, so half the gap closes.
  smoothedTarget += (1.0f - std::pow(1.0f - smoothing, dt)) * (target - smoothedTarget);
  target *= std::pow(1.0f - decay, dt);
  velocity += dt * smoothedTarget;
  value += velocity * dt;
  // The square loses the sign, so the branch restores the pull towards zero.
  const float f = value * value * spring * dt;
  if (value >= 0.0f) velocity -= f;
  else velocity += f;
  velocity *= std::pow(1.0f - damping, dt);
}

void ShaderCallbacks::BreezeForTrees(Shader_t* s, float dt) {
  std::vector<BreezeState>& states = BreezeStates();
  BreezeState* state = nullptr;
  for (size_t k = 0; k < states.size() && state == nullptr; ++k) {
    // The search starts after the last hit, so shaders that come in a steady order are found at
    // the first probe.
    const size_t i = (gLastBreeze + 1 + k) % states.size();
    if (states[i].shader == s) {
      state = &states[i];
      gLastBreeze = i;
    }
  }
  if (state == nullptr) {
    states.push_back(BreezeState{s, false, {}});
    gLastBreeze = states.size() - 1;
    state = &states.back();
  }
  if (!state->initialised) {
    for (Oscillator& o : state->oscillators) o.Init();
    state->initialised = true;
  }
  // Breeze value k is the float at byte 200 + 4 k of the original record.
  for (int i = 0; i < 8; ++i) {
    Oscillator& o = state->oscillators[i];
    o.Advance(dt);
    s->m_Breeze[4 * i] = o.value;
    // Each value lands twice: i = 3 fills entries 12 and 5. The two patterns meet only at 0 and 4,
    // where both write the same value.
    s->m_Breeze[i / 2 + 4 * (i % 2)] = o.value;
  }
  s->m_bChanged = true;
}

void ShaderCallbacks::GrassLayerDistFade(Shader_t* s, float) {
  VisContextCamera_cl* camera = Vision::Camera.GetMainCamera();
  const VisVector_cl cam = camera != nullptr ? camera->GetPosition() : VisVector_cl();
  const VisVector_cl ref(s->m_GrassRef[0], s->m_GrassRef[1], s->m_GrassRef[2]);
  const float d = (cam - ref).GetLength();
  float f = 1.0f;
  // With near 10 and far 30, a distance of 20 gives f = 0.5 and a value of 0.55. Equal limits
  // never reach the division.
  if (d <= s->m_fGrassNear) f = 0.0f;
  else if (d < s->m_fGrassFar) f = (d - s->m_fGrassNear) / (s->m_fGrassFar - s->m_fGrassNear);
  const float value = f * 0.9f + 0.1f;
  if (!(s->m_fFadeValue == value)) {
    s->m_fFadeValue = value;
    s->m_bChanged = true;
  }
}

void ShaderCallbacks::ResetState() {
  gCopyCounter = 0;
  BreezeStates().clear();
  gLastBreeze = 0;
}

int ShaderCallbacks::GetCopyCounter() { return gCopyCounter; }
int ShaderCallbacks::GetBreezeStateCount() { return static_cast<int>(BreezeStates().size()); }
