/*
 * Fills a particle layer record with its defaults and turns it into a flat binary blob and back.
 * The blob carries no field names or tags, so WriteState and ReadState have to handle the same
 * fields in the same order and width; a field added to one side alone shifts everything after it.
 * Texts and curves go through helper pairs that store a count before the data, and the readers
 * check that count before they fill fixed-size arrays. Both directions report failure through
 * their return value.
 */
#include "gfx/emitterlayerdesc.h"

#include "gfx/stateblob.h"

const char* const kDefaultParticleTexture = "base:/textures/particles/default.dds";

namespace {

void WriteText(StateBlobWriter& out, const BLString& text) {
  out.I32(text.Length());
  out.Bytes(text.Text(), text.Length());
}

// The length is checked before anything is copied, because the bytes go into a stack buffer that
// 1023 bytes and the terminator just fill.
bool ReadText(StateBlobReader& in, BLString& text) {
  const int32_t n = in.I32();
  if (n < 0 || n > EmitterLayerDesc::kMaxName || n > in.GetRemaining()) {
    in.Fail();
    return false;
  }
  char buffer[EmitterLayerDesc::kMaxName + 1];
  in.Bytes(buffer, n);
  buffer[n] = 0;
  // The text is assigned as a C string, which would end at an inner zero byte and lose the rest,
  // so such a block counts as damaged.
  for (int i = 0; i < n; ++i)
    if (buffer[i] == 0) {
      in.Fail();
      return false;
    }
  text = buffer;
  return true;
}

// Only the keys in use are stored: a curve of three keys takes a count, a scale and three floats.
void WriteCurve(StateBlobWriter& out, const ParticleCurve& c) {
  out.I32(c.count);
  out.F32(c.scale);
  out.F32s(c.keys, c.count);
}

// At least one key is required. A refused count leaves the curve untouched; after an accepted one,
// keys beyond the count keep their earlier values.
bool ReadCurve(StateBlobReader& in, ParticleCurve& c) {
  const int32_t n = in.I32();
  if (n < 1 || n > ParticleCurve::kMaxKeys) {
    in.Fail();
    return false;
  }
  c.count = n;
  c.scale = in.F32();
  in.F32s(c.keys, n);
  return !in.Failed();
}

}  // namespace

EmitterLayerDesc::EmitterLayerDesc() : texture(""), shader(""), subEffect("") {}

EmitterLayerDesc::~EmitterLayerDesc() = default;

void EmitterLayerDesc::SetDefaults(int index) {
  *this = EmitterLayerDesc();
  // Set after the assignment of the whole record, which would wipe it. Later layers get lower
  // values: index 0 gives 0, index 3 gives -3.
  priority = -index;
  texture = kDefaultParticleTexture;
  red.scale = green.scale = blue.scale = 255.0f;
  alpha.scale = 255.0f;
  alpha.count = 3;
  alpha.keys[0] = 0.1f, alpha.keys[1] = 0.96f, alpha.keys[2] = 0.3f;
  size.scale = speed.scale = 200.0f;
  size.count = speed.count = 2;
  size.keys[0] = size.keys[1] = 0.5f;
  speed.keys[0] = speed.keys[1] = 0.5f;
}

bool EmitterLayerDesc::WriteState(StateBlobWriter& out) const {
  out.F32(birthRate);
  out.F32s(radius, 3);
  out.Bool(enabled);
  out.I32(priority);
  out.F32(startSpeed);
  out.F32(endSpeed);
  out.F32(speedVariation);
  out.Bool(directionWorld);
  out.F32s(direction, 3);
  out.F32s(directionVariation, 3);
  out.F32s(gravity, 3);
  out.Bool(rotationEnabled);
  out.F32(rotStartSpeed);
  out.F32(rotStartVariation);
  out.F32(rotEndSpeed);
  out.F32(rotEndVariation);
  out.Bool(distortEnabled);
  out.F32s(distortStart, 3);
  out.F32s(distortEnd, 3);
  for (uint32_t r : reserved) out.U32(r);
  out.F32(startSize);
  out.F32(startSizeVariation);
  out.F32(endSize);
  out.F32(endSizeVariation);
  out.F32(lifetime);
  out.F32(lifetimeVariation);
  out.F32(startDelay);
  out.I32(reservedCounter);
  out.Bytes(startColor, 4);
  out.Bytes(endColor, 4);
  out.I32(type);
  out.I32(blending);
  WriteText(out, texture);
  out.I32(maxParticles);
  out.I32(shape);
  out.I32(collision);
  out.Bool(shaderEnabled);
  // ReadState skips these three bytes; dropping them on one side would misplace the shader text
  // and all that follows.
  out.Zeros(3);
  WriteText(out, shader);
  out.Bool(restartEnabled);
  out.F32(restartDelay);
  out.F32(restartDelayVariation);
  out.Bool(fullInit);
  out.Bool(computeAlways);
  out.F32(stayAlive);
  out.F32s(center, 3);
  out.Bool(subEffectEnabled);
  WriteText(out, subEffect);
  WriteCurve(out, red);
  WriteCurve(out, green);
  WriteCurve(out, blue);
  WriteCurve(out, alpha);
  out.I32(alignment);
  out.Bool(randomStartAngle);
  WriteCurve(out, size);
  WriteCurve(out, speed);
  out.Bool(flipU);
  out.Bool(flipV);
  out.I32(detail);
  out.Bool(haze);
  return !out.Failed();
}

bool EmitterLayerDesc::ReadState(StateBlobReader& in) {
  birthRate = in.F32();
  in.F32s(radius, 3);
  enabled = in.Bool();
  priority = in.I32();
  startSpeed = in.F32();
  endSpeed = in.F32();
  speedVariation = in.F32();
  directionWorld = in.Bool();
  in.F32s(direction, 3);
  in.F32s(directionVariation, 3);
  in.F32s(gravity, 3);
  rotationEnabled = in.Bool();
  rotStartSpeed = in.F32();
  rotStartVariation = in.F32();
  rotEndSpeed = in.F32();
  rotEndVariation = in.F32();
  distortEnabled = in.Bool();
  in.F32s(distortStart, 3);
  in.F32s(distortEnd, 3);
  for (uint32_t& r : reserved) r = in.U32();
  startSize = in.F32();
  startSizeVariation = in.F32();
  endSize = in.F32();
  endSizeVariation = in.F32();
  lifetime = in.F32();
  lifetimeVariation = in.F32();
  startDelay = in.F32();
  reservedCounter = in.I32();
  in.Bytes(startColor, 4);
  in.Bytes(endColor, 4);
  type = in.I32();
  blending = in.I32();
  if (!ReadText(in, texture)) return false;
  maxParticles = in.I32();
  // This marks the reader as failed but reading goes on, and the method returns false later. 16384
  // quads of four vertices use the indices 0 to 65535, the full 16-bit range.
  if (maxParticles > kMaxParticles) in.Fail();
  shape = in.I32();
  collision = in.I32();
  shaderEnabled = in.Bool();
  in.Skip(3);
  if (!ReadText(in, shader)) return false;
  restartEnabled = in.Bool();
  restartDelay = in.F32();
  restartDelayVariation = in.F32();
  fullInit = in.Bool();
  computeAlways = in.Bool();
  stayAlive = in.F32();
  in.F32s(center, 3);
  subEffectEnabled = in.Bool();
  if (!ReadText(in, subEffect)) return false;
  if (!ReadCurve(in, red) || !ReadCurve(in, green) || !ReadCurve(in, blue) || !ReadCurve(in, alpha)) return false;
  alignment = in.I32();
  randomStartAngle = in.Bool();
  if (!ReadCurve(in, size) || !ReadCurve(in, speed)) return false;
  flipU = in.Bool();
  flipV = in.Bool();
  detail = in.I32();
  haze = in.Bool();
  return !in.Failed();
}
