#pragma once
// EmitterLayerDesc: the parameter record of one particle layer, copied by value (a copy
// duplicates its three texts). ParticleEffectTemplate::ResetLayer gives a new layer its defaults;
// WriteState and ReadState are its part of the effect state blob.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "gfx/particlecurve.h"

class StateBlobReader;
class StateBlobWriter;

struct EmitterLayerDesc {
  static constexpr int kMaxParticles = 16384;  // 16-bit indices of four vertices per quad
  static constexpr int kMaxName = 1023;

  // Texts empty; the other fields are set by ParticleEffectTemplate::ResetLayer (SetDefaults)
  // or by a copy before use.
  EmitterLayerDesc();
  ~EmitterLayerDesc();
  EmitterLayerDesc(const EmitterLayerDesc&) = default;
  EmitterLayerDesc& operator=(const EmitterLayerDesc&) = default;

  // The defaults of a new layer at the index of its template.
  void SetDefaults(int index);

  // The record's blob; false when it does not fit.
  bool WriteState(StateBlobWriter& out) const;
  // False (the record partly overwritten) for a blob that is damaged: too short, a text of 1024
  // bytes or more, a curve of more than ten keys, a particle count above 16384.
  bool ReadState(StateBlobReader& in);

  float birthRate = 100.0f;
  float radius[3] = {0, 0, 0};
  bool enabled = true;
  int32_t priority = 0;
  float startSpeed = 100.0f, endSpeed = 100.0f, speedVariation = 0.0f;
  bool directionWorld = false;
  float direction[3] = {0, 0, 1};
  float directionVariation[3] = {0.2f, 0.2f, 0.2f};
  float gravity[3] = {0, 0, 0};
  bool rotationEnabled = false;
  float rotStartSpeed = 0, rotStartVariation = 0, rotEndSpeed = 0, rotEndVariation = 0;
  bool distortEnabled = false;
  float distortStart[3] = {0, 0, 0};
  float distortEnd[3] = {0, 0, 0};
  uint32_t reserved[3] = {0, 0, 0};
  float startSize = 100.0f, startSizeVariation = 1.0f, endSize = 100.0f, endSizeVariation = 1.0f;
  float lifetime = 2.0f, lifetimeVariation = 1.0f;
  float startDelay = 0.0f;
  int32_t reservedCounter = 0;
  uint8_t startColor[4] = {255, 255, 255, 255};
  uint8_t endColor[4] = {0, 0, 0, 0};
  int32_t type = 1;
  int32_t blending = 0;
  BLString texture;
  int32_t maxParticles = 50;
  int32_t shape = 0;
  int32_t collision = 0;
  bool shaderEnabled = false;
  BLString shader;
  bool restartEnabled = false;
  float restartDelay = 0, restartDelayVariation = 0;
  bool fullInit = false;
  bool computeAlways = true;
  float stayAlive = 0.0f;
  float center[3] = {0, 0, 0};
  bool subEffectEnabled = false;
  BLString subEffect;
  ParticleCurve red, green, blue, alpha;
  int32_t alignment = 0;
  bool randomStartAngle = true;
  ParticleCurve size, speed;
  bool flipU = false, flipV = false;
  int32_t detail = 1;
  bool haze = false;
};

// The default particle texture.
extern const char* const kDefaultParticleTexture;
